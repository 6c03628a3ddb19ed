/*
 * Turns the program's drawing calls into PDF page operators through TPrintPDF. Coordinates are
 * flipped from the y-down canvas to PDF's y-up page. Each call first checks that its inputs are
 * finite and its colour visible, then wraps its operators in q/Q, so colour, width and dash never
 * carry over to the next call. Strokes open through BeginStroke, whose q the caller must close
 * with Q; fills and text open and close their own. BeginDoc sets the result to a failure that only
 * EndDoc replaces, so a document that is never ended reports failure.
 */
#include "output/PdfCanvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plandor {

namespace {

// Advance widths of Helvetica (1/1000 em) for the printable ASCII range 32..126.
constexpr short kHelveticaWidths[95] = {
    278,  278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  //  !"#$%&'()*+,-./
    556,  556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0-9 :;<=>?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @A-O
    667,  778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P-Z [\]^_
    333,  556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // `a-o
    556,  556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};      // p-z {|}~

std::string Colour(TAlphaColor c, const char* op, double opacity = 1) {
    const double a = opacity;
    auto channel = [&](int shift) {
        const double v = ((c >> shift) & 0xFF) / 255.0;
        return TPrintPDF::F3(a * v + (1 - a));  // blended with white paper
    };
    return channel(16) + " " + channel(8) + " " + channel(0) + " " + op;
}

// Only alpha zero counts. Any other alpha is drawn fully opaque.
bool Invisible(TAlphaColor c) {
    return (c >> 24) == 0;
}

}  // namespace

TPdfCanvas::TPdfCanvas(float pageWidthPoints, float pageHeightPoints) {
    FPdf.SetPageSize(pageWidthPoints, pageHeightPoints);
}

void TPdfCanvas::BeginDoc(std::string_view title) {
    FPdf.SetTitle(std::string(title));
    FPdf.BeginDoc();
    // Stays a failure until EndDoc stores the writer's real result.
    FResult = TFileResult::Failure(EINVAL);
}

void TPdfCanvas::NewPage() {
    FPdf.NewPage();
}

void TPdfCanvas::EndDoc() {
    FResult = FPdf.EndDoc();
}

// The canvas measures y down from the top. On a 792-point page, y = 100 becomes 692.
std::string TPdfCanvas::Point(double x, double y) const {
    return TPrintPDF::F4(x) + " " + TPrintPDF::F4(FPdf.CanvasHeight() - y);
}

// Returns false without emitting anything for an invisible colour, and the caller then must not
// emit Q. On true, one q is open. A negative width is treated as 0.
bool TPdfCanvas::BeginStroke(const TStroke& stroke) {
    if (Invisible(stroke.color)) return false;
    const double w = std::max(0.0, static_cast<double>(stroke.width));
    FPdf.Operator("q");
    FPdf.Operator(Colour(stroke.color, "RG"));
    FPdf.Operator(TPrintPDF::F4(w) + " w");
    // Dash lengths scale with the width but never below width 1. At width 0.5 the dot pattern is
    // [1 2]; at width 3 it is [3 6].
    const double u = std::max(1.0, w);
    auto d = [&](double k) { return TPrintPDF::F4(k * u); };
    switch (stroke.dash) {
        case TDashStyle::Solid:
            break;
        case TDashStyle::Dot:
            FPdf.Operator("[" + d(1) + " " + d(2) + "] 0 d");
            break;
        case TDashStyle::DashDot:
            FPdf.Operator("[" + d(4) + " " + d(2) + " " + d(1) + " " + d(2) + "] 0 d");
            break;
        case TDashStyle::DashDotDot:
            FPdf.Operator("[" + d(4) + " " + d(2) + " " + d(1) + " " + d(2) + " " + d(1) + " " + d(2) +
                          "] 0 d");
            break;
    }
    return true;
}

void TPdfCanvas::Clear(TAlphaColor color) {
    if (Invisible(color)) return;
    FillRect({0, 0, PageWidth(), PageHeight()}, color);
}

void TPdfCanvas::DrawLine(TCanvasPoint a, TCanvasPoint b, const TStroke& stroke) {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
    if (!BeginStroke(stroke)) return;
    FPdf.Operator(Point(a.x, a.y) + " m");
    FPdf.Operator(Point(b.x, b.y) + " l");
    FPdf.Operator("S");
    FPdf.Operator("Q");
}

// Cubic Bezier pieces of at most 90 degrees; angles clockwise on the canvas (y down).
void TPdfCanvas::ArcPath(TCanvasPoint c, double rx, double ry, double startAngle, double sweepAngle,
                         bool moveFirst) {
    constexpr double rad = std::numbers::pi / 180;
    // For example, a 270 degree sweep takes 3 pieces of 90, and a 100 degree sweep takes 2 pieces
    // of 50. A zero sweep still emits one empty piece.
    const int pieces = std::clamp(static_cast<int>(std::ceil(std::fabs(sweepAngle) / 90)), 1, 8);
    const double step = sweepAngle / pieces * rad;
    // The usual control-point distance for a circular piece, scaled by rx and ry for an ellipse.
    // Control points lie along the tangent (-rx sin t, ry cos t) at each end.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double t = startAngle * rad;
    auto at = [&](double a) { return TCanvasPoint{c.x + rx * std::cos(a), c.y + ry * std::sin(a)}; };
    if (moveFirst) {
        const auto p = at(t);
        FPdf.Operator(Point(p.x, p.y) + " m");
    }
    for (int i = 0; i < pieces; ++i, t += step) {
        const auto p0 = at(t), p3 = at(t + step);
        const TCanvasPoint p1{p0.x - k * rx * std::sin(t), p0.y + k * ry * std::cos(t)};
        const TCanvasPoint p2{p3.x + k * rx * std::sin(t + step), p3.y - k * ry * std::cos(t + step)};
        FPdf.Operator(Point(p1.x, p1.y) + " " + Point(p2.x, p2.y) + " " + Point(p3.x, p3.y) + " c");
    }
}

void TPdfCanvas::DrawArc(TCanvasPoint center, double radiusX, double radiusY, double startAngle,
                         double sweepAngle, const TStroke& stroke) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radiusX) ||
        !std::isfinite(radiusY) || !std::isfinite(startAngle) || !std::isfinite(sweepAngle))
        return;
    // Clamped so that a full turn needs at most 4 pieces.
    sweepAngle = std::clamp(sweepAngle, -360.0, 360.0);
    if (!BeginStroke(stroke)) return;
    ArcPath(center, radiusX, radiusY, startAngle, sweepAngle, true);
    FPdf.Operator("S");
    FPdf.Operator("Q");
}

void TPdfCanvas::DrawEllipse(const TCanvasRect& box, const TStroke& stroke) {
    // fabs lets a box with swapped corners draw the same ellipse.
    DrawArc({(box.left + box.right) / 2, (box.top + box.bottom) / 2}, std::fabs(box.right - box.left) / 2,
            std::fabs(box.bottom - box.top) / 2, 0, 360, stroke);
}

void TPdfCanvas::DrawRect(const TCanvasRect& box, const TStroke& stroke) {
    const TCanvasPoint corners[] = {
        {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    DrawPolygon(corners, stroke);
}

void TPdfCanvas::FillRect(const TCanvasRect& box, TAlphaColor color) {
    const TCanvasPoint corners[] = {
        {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
    FillPolygon(corners, color, 1);
}

void TPdfCanvas::DrawPolygon(std::span<const TCanvasPoint> points, const TStroke& stroke) {
    // "s" closes the path back to the first point before stroking.
    if (points.size() < 2) return;
    for (const auto& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (!BeginStroke(stroke)) return;
    FPdf.Operator(Point(points[0].x, points[0].y) + " m");
    for (std::size_t i = 1; i < points.size(); ++i) FPdf.Operator(Point(points[i].x, points[i].y) + " l");
    FPdf.Operator("s");  // closed
    FPdf.Operator("Q");
}

void TPdfCanvas::FillPolygon(std::span<const TCanvasPoint> points, TAlphaColor color, double opacity) {
    // A NaN or non-positive opacity draws nothing, and opacity above 1 is capped.
    if (points.size() < 3 || Invisible(color) || !(opacity > 0)) return;
    for (const auto& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    FPdf.Operator("q");
    FPdf.Operator(Colour(color, "rg", std::min(opacity, 1.0)));
    FPdf.Operator(Point(points[0].x, points[0].y) + " m");
    for (std::size_t i = 1; i < points.size(); ++i) FPdf.Operator(Point(points[i].x, points[i].y) + " l");
    // Closed, then filled with the non-zero winding rule.
    FPdf.Operator("h");
    FPdf.Operator("f");
    FPdf.Operator("Q");
}

void TPdfCanvas::FillText(const TCanvasRect& box, std::string_view text, const TFont& font,
                          TAlphaColor color) {
    if (Invisible(color) || text.empty() || !(font.Size > 0)) return;
    if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.bottom)) return;
    // Baseline so that Helvetica's capitals (0.718 em) sit centred in the box.
    const double baseline = (box.top + box.bottom) / 2 + 0.718 * font.Size / 2;
    FPdf.Operator("q");
    FPdf.Operator(Colour(color, "rg"));
    FPdf.Operator("BT");
    FPdf.Operator("/F1 " + TPrintPDF::F3(font.Size) + " Tf");
    FPdf.Operator(Point(box.left, baseline) + " Td");
    FPdf.Operator(TPrintPDF::PageString(text) + " Tj");
    FPdf.Operator("ET");
    FPdf.Operator("Q");
}

double TPdfCanvas::TextWidth(std::string_view text, const TFont& font) {
    // Measured on the characters as they will be set (WinAnsi, "?" for what it lacks).
    const std::string set = TPrintPDF::PageString(text);
    double units = 0;
    // Skips the first and last bytes, the literal string's parentheses. After a backslash, a digit
    // starts a three-digit octal escape, and i += 2 steps past its other two digits.
    for (std::size_t i = 1; i + 1 < set.size(); ++i) {
        auto c = static_cast<unsigned char>(set[i]);
        if (c == '\\') {  // escapes: "\(", "\)", "\\" or an octal control character
            c = static_cast<unsigned char>(set[++i]);
            if (c >= '0' && c <= '7') {
                i += 2;
                continue;  // control characters have no width
            }
        }
        // Bytes outside 32..126 count as 556. "Ab" gives 667 + 556 = 1223, which is 12.23 points
        // at size 10.
        units += (c >= 32 && c <= 126) ? kHelveticaWidths[c - 32] : 556;
    }
    return units * font.Size / 1000;
}

double TPdfCanvas::TextHeight(std::string_view, const TFont& font) {
    // At size 10 this gives 9.25 points.
    return (718.0 + 207.0) / 1000 * font.Size;  // ascender to descender
}

}  // namespace plandor
