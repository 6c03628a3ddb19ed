#include "ui/QtPrintTarget.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainterPath>
#include <QPolygonF>
#include <QPrintDialog>
#include <algorithm>

namespace plandor {

namespace {
QColor ColorOf(TAlphaColor argb) {
    return QColor::fromRgba(argb);
}

QPen PenOf(const TStroke& stroke) {
    QPen pen(ColorOf(stroke.color));
    pen.setWidthF(std::max(0.0f, stroke.width));
    pen.setCapStyle(Qt::FlatCap);
    switch (stroke.dash) {
        case TDashStyle::Solid:
            pen.setStyle(Qt::SolidLine);
            break;
        case TDashStyle::Dot:
            pen.setStyle(Qt::DotLine);
            break;
        case TDashStyle::DashDot:
            pen.setStyle(Qt::DashDotLine);
            break;
        case TDashStyle::DashDotDot:
            pen.setStyle(Qt::DashDotDotLine);
            break;
    }
    return pen;
}

QRectF RectOf(const TCanvasRect& r) {
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)).normalized();
}

QPolygonF PolygonOf(std::span<const TCanvasPoint> points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const auto& p : points) polygon << QPointF(p.x, p.y);
    return polygon;
}

QString TextOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
}  // namespace

TQPrinterCanvas::~TQPrinterCanvas() {
    if (FPainter.isActive()) FPainter.end();
}

void TQPrinterCanvas::BeginDoc(std::string_view title) {
    FPrinter.setDocName(TextOf(title));
    FFailed = !FPainter.begin(&FPrinter);
    if (!FFailed) FPainter.setRenderHint(QPainter::Antialiasing);
}

void TQPrinterCanvas::EndDoc() {
    if (FPainter.isActive()) FFailed = !FPainter.end() || FFailed;
}

double TQPrinterCanvas::PageWidth() const {
    return FPrinter.width();
}
double TQPrinterCanvas::PageHeight() const {
    return FPrinter.height();
}

QFont TQPrinterCanvas::FontOf(const TFont& font) const {
    QFont f(QString::fromStdString(font.Family));
    const double dpi = FPrinter.logicalDpiY() > 0 ? FPrinter.logicalDpiY() : 72;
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
    // The canvas measures angles clockwise on the page; Qt measures them counter-clockwise.
    const QRectF box(center.x - radiusX, center.y - radiusY, 2 * radiusX, 2 * radiusY);
    QPainterPath path;
    path.arcMoveTo(box, -startAngle);
    path.arcTo(box, -startAngle, -sweepAngle);
    FPainter.setPen(PenOf(stroke));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawPath(path);
}

void TQPrinterCanvas::DrawEllipse(const TCanvasRect& box, const TStroke& stroke) {
    if (!FPainter.isActive()) return;
    FPainter.setPen(PenOf(stroke));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawEllipse(RectOf(box));
}

void TQPrinterCanvas::DrawRect(const TCanvasRect& box, const TStroke& stroke) {
    if (!FPainter.isActive()) return;
    FPainter.setPen(PenOf(stroke));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawRect(RectOf(box));
}

void TQPrinterCanvas::FillRect(const TCanvasRect& box, TAlphaColor color) {
    if (!FPainter.isActive()) return;
    FPainter.fillRect(RectOf(box), ColorOf(color));
}

void TQPrinterCanvas::DrawPolygon(std::span<const TCanvasPoint> points, const TStroke& stroke) {
    if (!FPainter.isActive()) return;
    FPainter.setPen(PenOf(stroke));
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawPolygon(PolygonOf(points));
}

void TQPrinterCanvas::FillPolygon(std::span<const TCanvasPoint> points, TAlphaColor color, double opacity) {
    if (!FPainter.isActive()) return;
    FPainter.save();
    FPainter.setOpacity(std::clamp(opacity, 0.0, 1.0));
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(ColorOf(color));
    FPainter.drawPolygon(PolygonOf(points));
    FPainter.restore();
}

void TQPrinterCanvas::FillText(const TCanvasRect& box, std::string_view text, const TFont& font,
                               TAlphaColor color) {
    if (!FPainter.isActive()) return;
    FPainter.setFont(FontOf(font));
    FPainter.setPen(ColorOf(color));
    FPainter.drawText(RectOf(box), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, TextOf(text));
}

double TQPrinterCanvas::TextWidth(std::string_view text, const TFont& font) {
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
    FCanvas.reset();
    if (!FPrinter) FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!FDialogStep(*FPrinter)) return nullptr;
    FCanvas = std::make_unique<TQPrinterCanvas>(*FPrinter);
    return FCanvas.get();
}

double TQtPrintTarget::Resolution() const {
    return FPrinter ? FPrinter->resolution() : 0;
}

bool TQtPrintTarget::Finish() {
    const bool ok = FCanvas && !FCanvas->Failed();
    FCanvas.reset();
    return ok;
}

std::string ShortDateToday() {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

}  // namespace plandor
