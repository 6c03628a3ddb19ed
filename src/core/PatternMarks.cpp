/*
 * Drawing helpers for patterns in a TCadDraw. They set the pen, draw lines and arcs at z = 0,
 * frame the drawn extents, turn polar positions into flat points, and draw arrowheads and letters
 * sized from the pattern. Lines and arcs use whatever colour and layer are current, so SetPen
 * comes before them. DrawArrowHead and DrawLetter set their own cyan pen, which stays current
 * after they return.
 */
#include "core/PatternMarks.h"

#include <algorithm>
#include <cmath>

#include "core/ConeSolver.h"

namespace plandor {

void SetPen(TCadDraw& draw, uint32_t color, int layer) {
    draw.CadSettings().CurrentColor = color;
    // A negative layer changes only the colour and keeps the current layer.
    if (layer >= 0) draw.CadSettings().current_layer = layer;
}

void PatternLine(TCadDraw& draw, double x1, double y1, double x2, double y2) {
    draw.MakeLine(x1, y1, 0, x2, y2, 0);
}

void PatternArc(TCadDraw& draw, double cx, double cy, double r, double startAngle, double endAngle) {
    draw.MakeArc(1, cx, cy, 0, r, startAngle, endAngle);
}

void DrawExtentsFrame(TCadDraw& draw, T3DCone& cone) {
    // The extents are recomputed from the drawn elements before they are read. The frame is drawn
    // after that, and the record's flat width and height become the frame's size.
    draw.SetExtents();
    const TSettings& e = draw.CadSettings();
    const double x0 = e.min_x, y0 = e.min_y, x1 = e.max_x, y1 = e.max_y;
    SetPen(draw, kGrey, 8);
    PatternLine(draw, x0, y0, x1, y0);
    PatternLine(draw, x1, y0, x1, y1);
    PatternLine(draw, x1, y1, x0, y1);
    PatternLine(draw, x0, y1, x0, y0);
    cone.Flat_Width_X = static_cast<float>(std::fabs(x1 - x0));
    cone.Flat_Height_Y = static_cast<float>(std::fabs(y1 - y0));
}

// phi is in degrees: Polar(2, 90) gives about (0, 2).
TFlatPoint Polar(double rho, double phi) {
    return {rho * std::cos(phi / kConeDegPerRad), rho * std::sin(phi / kConeDegPerRad)};
}

void DrawArrowHead(TCadDraw& draw, double width, double height, int kind, double x, double y) {
    // Each leg reaches e along both axes, with e set to 1/15 of the smaller size: width 30 and
    // height 12 give e = 0.8. Kind 1 points up, 2 down, 3 right and 4 left. Any other kind draws
    // nothing but still leaves the pen set.
    const double e = std::min(width, height) / 15;
    SetPen(draw, kCyan, 7);
    double ax = 0, ay = 0, bx = 0, by = 0;
    switch (kind) {
        case 1:
            ax = x + e, ay = y - e, bx = x - e, by = y - e;
            break;
        case 2:
            ax = x + e, ay = y + e, bx = x - e, by = y + e;
            break;
        case 3:
            ax = x - e, ay = y - e, bx = x - e, by = y + e;
            break;
        case 4:
            ax = x + e, ay = y - e, bx = x + e, by = y + e;
            break;
        default:
            return;
    }
    PatternLine(draw, ax, ay, x, y);
    PatternLine(draw, bx, by, x, y);
}

void DrawLetter(TCadDraw& draw, double width, double height, char letter, double x, double y) {
    // The half-size u is 1/18 of the smaller size. An unlisted letter draws nothing but leaves the
    // cyan pen current.
    const double u = std::min(width, height) / 18;
    SetPen(draw, kCyan);
    switch (letter) {
        case 'X':
            PatternLine(draw, x + u, y + u, x - u, y - u);
            PatternLine(draw, x - u, y + u, x + u, y - u);
            break;
        case 'Y':
            PatternLine(draw, x + u, y + u, x, y);
            PatternLine(draw, x - u, y + u, x, y);
            PatternLine(draw, x, y, x, y - u);
            break;
        case 'A':
            PatternLine(draw, x + u, y - u, x, y + u);
            PatternLine(draw, x - u, y - u, x, y + u);
            PatternLine(draw, x + u / 2, y, x - u / 2, y);
            break;
        default:
            break;
    }
}

}  // namespace plandor
