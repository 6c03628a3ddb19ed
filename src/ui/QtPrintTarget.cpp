/*
 * Prints through a QPrinter: TQtPrintTarget asks for a printer with a dialog and hands out a
 * TQPrinterCanvas that paints on it. The order is Ask, then BeginDoc, the drawing calls and EndDoc
 * on the canvas, then Finish, which reports whether painting succeeded and releases the canvas.
 * Drawing calls do nothing while the painter is not active, so a failed start leaves the page
 * blank and shows up in Finish.
 */
#include "ui/QtPrintTarget.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPrintDialog>

#include "ui/QtPaint.h"

namespace plandor {

using namespace qtpaint;

TQPrinterCanvas::~TQPrinterCanvas() {
    // A painter left open is ended here so the print job is closed.
    if (FPainter.isActive()) FPainter.end();
}

void TQPrinterCanvas::BeginDoc(std::string_view title) {
    FPrinter.setDocName(TextOf(title));
    // A failed start is remembered, and every drawing call below then does nothing.
    FFailed = !FPainter.begin(&FPrinter);
    if (!FFailed) FPainter.setRenderHint(QPainter::Antialiasing);
}

void TQPrinterCanvas::EndDoc() {
    // A failure at the start stays recorded even when ending succeeds.
    if (FPainter.isActive()) FFailed = !FPainter.end() || FFailed;
}

double TQPrinterCanvas::PageWidth() const {
    // Page sizes are in the printer's device pixels.
    return FPrinter.width();
}
double TQPrinterCanvas::PageHeight() const {
    return FPrinter.height();
}

QFont TQPrinterCanvas::FontOf(const TFont& font) const {
    QFont f(QString::fromStdString(font.Family));
    const double dpi = FPrinter.logicalDpiY() > 0 ? FPrinter.logicalDpiY() : 72;
    // The size is taken as printer dots: 12 at 600 dpi gives 12 * 72 / 600 = 1.44 points; a
    // printer reporting no resolution is taken as 72 dpi, where dots equal points.
    f.setPointSizeF(font.Size > 0 ? font.Size * 72 / dpi : 10);
    return f;
}

void TQPrinterCanvas::Clear(TAlphaColor color) {
    if (!FPainter.isActive()) return;
    FPainter.fillRect(QRectF(0, 0, PageWidth(), PageHeight()), ColorOf(color));
}

void TQPrinterCanvas::DrawLine(TCanvasPoint a, TCanvasPoint b, const TStroke& stroke) {
    if (!FPainter.isActive()) return;
    FPainter.setPen(PenOf(stroke));
    FPainter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
}

void TQPrinterCanvas::DrawArc(TCanvasPoint center, double radiusX, double radiusY, double startAngle,
                              double sweepAngle, const TStroke& stroke) {
    if (!FPainter.isActive()) return;
    Arc(FPainter, center, radiusX, radiusY, startAngle, sweepAngle, stroke);
}

void TQPrinterCanvas::DrawEllipse(const TCanvasRect& box, const TStroke& stroke) {
    if (!FPainter.isActive()) return;
    Ellipse(FPainter, box, stroke);
}

void TQPrinterCanvas::DrawRect(const TCanvasRect& box, const TStroke& stroke) {
    if (!FPainter.isActive()) return;
    Rect(FPainter, box, stroke);
}

void TQPrinterCanvas::FillRect(const TCanvasRect& box, TAlphaColor color) {
    if (!FPainter.isActive()) return;
    FPainter.fillRect(RectOf(box), ColorOf(color));
}

void TQPrinterCanvas::DrawPolygon(std::span<const TCanvasPoint> points, const TStroke& stroke) {
    if (!FPainter.isActive()) return;
    Polygon(FPainter, points, stroke);
}

void TQPrinterCanvas::FillPolygon(std::span<const TCanvasPoint> points, TAlphaColor color, double opacity) {
    if (!FPainter.isActive()) return;
    FilledPolygon(FPainter, points, color, opacity);
}

void TQPrinterCanvas::FillText(const TCanvasRect& box, std::string_view text, const TFont& font,
                               TAlphaColor color) {
    if (!FPainter.isActive()) return;
    Text(FPainter, box, text, FontOf(font), color);
}

double TQPrinterCanvas::TextWidth(std::string_view text, const TFont& font) {
    // Measured with the printer as device, so widths are in its dots, like the drawing
    // coordinates.
    return QFontMetricsF(FontOf(font), &FPrinter).horizontalAdvance(TextOf(text));
}

double TQPrinterCanvas::TextHeight(std::string_view, const TFont& font) {
    return QFontMetricsF(FontOf(font), &FPrinter).height();
}

TQtPrintTarget::TQtPrintTarget(QWidget* parent)
    : FParent(parent), FDialogStep([this](QPrinter& printer) {
          QPrintDialog dialog(&printer, FParent);
          return dialog.exec() == QDialog::Accepted;
      }) {}

TQtPrintTarget::~TQtPrintTarget() = default;

TPrinterCanvas* TQtPrintTarget::Ask() {
    // Any canvas from an earlier print is released first, ending its painter before the printer is
    // used again.
    FCanvas.reset();
    // The printer is created once and kept, so settings chosen in the dialog carry over to the
    // next print.
    if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A cancelled dialog returns null and leaves no canvas.
    if (!FDialogStep(*FPrinter)) return nullptr;
    FCanvas = std::make_unique<TQPrinterCanvas>(*FPrinter);
    return FCanvas.get();
}

double TQtPrintTarget::Resolution() const {
    // 0 until the first Ask creates the printer.
    return FPrinter ? FPrinter->resolution() : 0;
}

bool TQtPrintTarget::Finish() {
    // False when no canvas was handed out or painting failed; the canvas is released either way.
    const bool ok = FCanvas && !FCanvas->Failed();
    FCanvas.reset();
    return ok;
}

std::string ShortDateToday() {
    // Today's date in the system locale's short format.
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

}  // namespace plandor
