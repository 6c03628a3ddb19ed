#pragma once

#include <cerrno>
#include <string>
#include <string_view>

#include "cad/Canvas.h"
#include "output/PrintPDF.h"

namespace plandor {

// A printer canvas that draws into PDF pages through TPrintPDF. Canvas units are PDF points with
// the origin at the top-left corner of the page and y downwards. Every primitive carries its own
// colour, width and dash inside q/Q, so it does not disturb the writer's own lines and text.
// All text is set in the one declared font (Helvetica); widths use its standard metrics.
// PDF 1.4 pages here have no transparency: a fill with opacity below 1 is blended with white,
// which is what it looks like on paper.
class TPdfCanvas : public TPrinterCanvas {
  public:
    TPdfCanvas(float pageWidthPoints, float pageHeightPoints);

    // The underlying writer: set the file name and info strings before BeginDoc.
    TPrintPDF& Writer() { return FPdf; }
    const TPrintPDF& Writer() const { return FPdf; }

    void BeginDoc(std::string_view title) override;
    void NewPage();
    void EndDoc() override;  // writes the file when a name is set; see Result
    // The outcome of the last EndDoc: Failed with EINVAL until a begun document has been ended.
    const TFileResult& Result() const { return FResult; }
    double PageWidth() const override { return FPdf.CanvasWidth(); }
    double PageHeight() const override { return FPdf.CanvasHeight(); }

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
    std::string Point(double x, double y) const;  // canvas point as "x y" in page space
    bool BeginStroke(const TStroke& stroke);      // false: nothing to draw (invisible colour)
    void ArcPath(TCanvasPoint c, double rx, double ry, double startAngle, double sweepAngle, bool moveFirst);

    TPrintPDF FPdf;
    TFileResult FResult = TFileResult::Failure(EINVAL);
};

}  // namespace plandor
