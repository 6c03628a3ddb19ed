/*
 * Develops a plain cylinder's wall as a rectangle centred on the origin, as wide as the end's
 * perimeter or the segment's share of it and as high as the cylinder. The sizes and plot extents
 * are written into a copy of the cone record, and the pattern gets outline, bend lines, height and
 * width marks and flaps.
 */
#include "core/cone/CylinderPattern.h"

#include <algorithm>

#include "cad/Angles.h"
#include "core/cone/ConeSolver.h"
#include "core/cone/Flaps.h"
#include "core/pattern/PatternMarks.h"

namespace plandor {

TConeDevelopment DevelopCylinder(const T3DCone& cone, const TConeDecorations& decorations) {
    using Role = PatternRole;
    TConeDevelopment out;
    out.cone = cone;
    T3DCone& c = out.cone;
    TFlatPattern& p = out.pattern;

    const double W = CylinderPerimeter(c);
    const double s = c.segment_angle;
    // A segment angle of 0 or less takes the whole perimeter; perimeter 100 with s = 90 gives w =
    // 25.
    const double w = s > 0 ? W * s / 360 : W;
    const double H = c.Cone_Height, o = c.Overlap_Side_Amount;
    // The marks are sized from the piece: extension lines reach out to g = H/5 beyond an edge, and
    // u = e/4 sets both the dimension line's offset and each arrow leg's length.
    const double e = w / 2, h = H / 2, g = H / 5, u = e / 4, q = h / 4;

    c.Flat_Width_X = w;
    c.Flat_Height_Y = H;
    // The overlap counts on both sides: w = 25 with o = 1 gives 27.
    c.Overlap_Cone_Width = 2 * o + w;
    c.Overlap_Cone_Height = H;
    c.x_min_plot_extents = -e;
    c.x_max_plot_extents = e;
    c.y_min_plot_extents = -h;
    c.y_max_plot_extents = h;

    p.Line(Role::Outline, e, h, -e, h);
    p.Line(Role::Outline, e, -h, -e, -h);
    p.Line(Role::Outline, e, h, e, -h);
    p.Line(Role::Outline, -e, h, -e, -h);

    const int bends = std::min(decorations.bendLines, kMaxBendLines);
    // Fewer than four bend lines draw none; four over w = 25 give spacing 5 and lines at -7.5,
    // -2.5, 2.5 and 7.5.
    if (bends >= 4) {
        const double d = w / (bends + 1);
        for (int i = 1; i <= bends; ++i) p.Line(Role::BendLine, i * d - e, -h, i * d - e, h);
    }

    // The height mark on the right; its letter and the whole width mark lie on the arrowheads' layer.
    const double Wx = c.Flat_Width_X, Hy = c.Flat_Height_Y;
    p.Line(Role::DimensionLine, e + g, h, e + u, h);
    p.Line(Role::DimensionLine, e + g, -h, e + u, -h);
    p.Line(Role::DimensionLine, e + u, h, e + u, h - q);
    p.Line(Role::DimensionLine, e + u, -h, e + u, -h + q);
    AddArrowHead(p, Wx, Hy, ArrowDirection::Up, e + u, h);
    AddArrowHead(p, Wx, Hy, ArrowDirection::Down, e + u, -h);
    AddLetter(p, Role::DimensionArrow, Wx, Hy, 'Y', e + u, 0);

    // The width mark spans the piece with its overlap.
    const double xr = e + o, xl = -e - o, y = -h - u;
    // The width mark's ends sit at the flap edges, so the X figure includes the overlap.
    p.Line(Role::DimensionArrow, xr, -h - g, xr, y);
    p.Line(Role::DimensionArrow, xl, -h - g, xl, y);
    p.Line(Role::DimensionArrow, xr, y, xr - u, y);
    p.Line(Role::DimensionArrow, xl, y, xl + u, y);
    AddArrowHead(p, Wx, Hy, ArrowDirection::Right, xr, y);
    AddArrowHead(p, Wx, Hy, ArrowDirection::Left, xl, y);
    AddLetter(p, Role::DimensionArrow, Wx, Hy, 'X', 0, y);

    // Each flap is its side line moved out by o to the width mark's ends.
    if (o > 0) {
        AddFlap(p, {e, h}, {e, -h}, {xr, h}, {xr, -h});
        AddFlap(p, {-e, h}, {-e, -h}, {xl, h}, {xl, -h});
    }
    return out;
}

}  // namespace plandor
