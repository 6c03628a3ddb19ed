#pragma once

#include <QPainter>
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>

#include "app/DataSheet.h"

class QWidget;

namespace plandor {

// A canvas on a printer's pages, in the printer's device units: text sizes are device units too
// (a size of resolution / 72 is one point), so the data sheet's grid lands on paper as computed.
class TQPrinterCanvas : public TPrinterCanvas {
  public:
    explicit TQPrinterCanvas(QPrinter& printer) : FPrinter(printer) {}
    ~TQPrinterCanvas() override;

    // Names the job and opens the painter; Failed() tells when the printer refused the document.
    void BeginDoc(std::string_view title) override;
    void EndDoc() override;
    bool Failed() const { return FFailed; }
    double PageWidth() const override;
    double PageHeight() const override;

    void Clear(TAlphaColor color) override;
    void DrawLine(TCanvasPoint a, TCanvasPoint b, const TStroke& stroke) override;
    void DrawArc(TCanvasPoint center, double radiusX, double radiusY, double startAngle, double sweepAngle,
                 const TStroke& stroke) override;
    void DrawEllipse(const TCanvasRect& box, const TStroke& stroke) override;
    void DrawRect(const TCanvasRect& box, const TStroke& stroke) override;
    void FillRect(const TCanvasRect& box, TAlphaColor color) override;
    void DrawPolygon(std::span<const TCanvasPoint> points, const TStroke& stroke) override;
    void FillPolygon(std::span<const TCanvasPoint> points, TAlphaColor color, double opacity) override;
    void FillText(const TCanvasRect& box, std::string_view text, const TFont& font,
                  TAlphaColor color) override;
    double TextWidth(std::string_view text, const TFont& font) override;
    double TextHeight(std::string_view text, const TFont& font) override;

  private:
    QFont FontOf(const TFont& font) const;

    QPrinter& FPrinter;
    QPainter FPainter;
    bool FFailed = false;
};

// The platform print dialog over a high-resolution printer, kept for the run so the dialog shows
// the last choices. The dialog step can be replaced (tests accept it with a PDF file as output).
class TQtPrintTarget : public PrintTarget {
  public:
    using DialogStep = std::function<bool(QPrinter&)>;
    explicit TQtPrintTarget(QWidget* parent);
    ~TQtPrintTarget() override;

    TPrinterCanvas* Ask() override;
    double Resolution() const override;
    bool Finish() override;
    void SetDialogStep(DialogStep step) { FDialogStep = std::move(step); }

  private:
    QWidget* FParent;
    std::unique_ptr<QPrinter> FPrinter;  // made at the first dialog: it may ask the print system
    DialogStep FDialogStep;
    std::unique_ptr<TQPrinterCanvas> FCanvas;
};

// Today's date in the system's short date format.
std::string ShortDateToday();

}  // namespace plandor
