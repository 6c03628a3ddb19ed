/*
 * Draws the flat rectangle of a plain cylinder into CadDraw1. It clears the drawing, hides the
 * regular-data display and sizes the piece from the end perimeter and the segment angle. It then
 * stores the flat and plot extents in the cone record and draws the outline centred on the origin,
 * the cyan Y and X marks, and red flap lines when there is an overlap. The record's width and
 * height are written before the marks because the arrowheads and letters scale from them.
 */
#include "core/CylinderPattern.h"

#include "core/ConeSolver.h"
#include "core/PatternMarks.h"

namespace plandor {

void DrawCylinderPattern(TAppState& state, TSurfaces& surfaces) {
    TCadDraw& draw = surfaces.CadDraw1;
    T3DCone& c = state.Cone;
    draw.Elements().Clear();
    state.Form["RegularDataDisplay"].visible = false;

    const double W = CylinderPerimeter(c);
    const double s = c.segment_angle;
    // A positive segment angle takes that share of the perimeter: W = 30 and s = 90 give w = 7.5.
    // Zero or a negative angle keeps the whole perimeter.
    const double w = s > 0 ? W * s / 360 : W;
    const double H = c.Cone_Height, o = c.Overlap_Side_Amount;
    // g and u place the extension lines of the marks outside the piece, and q is the length of the
    // short stems at the Y arrows.
    const double e = w / 2, h = H / 2, g = H / 5, u = e / 4, q = h / 4;

    c.Flat_Width_X = static_cast<float>(w);
    c.Flat_Height_Y = static_cast<float>(H);
    c.Overlap_Cone_Width = static_cast<float>(2 * o + w);
    c.Overlap_Cone_Height = static_cast<float>(H);
    c.x_min_plot_extents = static_cast<float>(-e);
    c.x_max_plot_extents = static_cast<float>(e);
    c.y_min_plot_extents = static_cast<float>(-h);
    c.y_max_plot_extents = static_cast<float>(h);

    SetPen(draw, kWhite, 1);
    PatternLine(draw, e, h, -e, h);
    PatternLine(draw, e, -h, -e, -h);
    PatternLine(draw, e, h, e, -h);
    PatternLine(draw, -e, h, -e, -h);

    // These are the float copies just stored; arrowheads and letters scale from their smaller
    // value.
    const double Wx = c.Flat_Width_X, Hy = c.Flat_Height_Y;
    SetPen(draw, kCyan, 5);
    PatternLine(draw, e + g, h, e + u, h);
    PatternLine(draw, e + g, -h, e + u, -h);
    PatternLine(draw, e + u, h, e + u, h - q);
    PatternLine(draw, e + u, -h, e + u, -h + q);
    DrawArrowHead(draw, Wx, Hy, 1, e + u, h);
    DrawArrowHead(draw, Wx, Hy, 2, e + u, -h);
    DrawLetter(draw, Wx, Hy, 'Y', e + u, 0);

    // The width mark spans the piece with its overlap.
    const double xr = e + o, xl = -e - o, y = -h - u;
    SetPen(draw, kCyan);
    PatternLine(draw, xr, -h - g, xr, y);
    PatternLine(draw, xl, -h - g, xl, y);
    PatternLine(draw, xr, y, xr - u, y);
    PatternLine(draw, xl, y, xl + u, y);
    DrawArrowHead(draw, Wx, Hy, 3, xr, y);
    DrawArrowHead(draw, Wx, Hy, 4, xl, y);
    DrawLetter(draw, Wx, Hy, 'X', 0, y);

    // With no overlap the flap edges would lie on the outline, so they are drawn only for o > 0.
    if (o > 0) {
        SetPen(draw, kRed, 2);
        PatternLine(draw, xr, h, xr, -h);
        PatternLine(draw, xl, h, xl, -h);
    }
    draw.ZoomAll();
}

}  // namespace plandor
