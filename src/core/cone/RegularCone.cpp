#include "core/cone/RegularCone.h"

#include <algorithm>
#include <cmath>

#include "cad/Angles.h"
#include "core/cone/ConeSolver.h"
#include "core/cone/Flaps.h"
#include "core/pattern/PatternMarks.h"

namespace plandor {

namespace {

using Role = PatternRole;

// The segment's working values: radii, angle, and the corners (replaced by the overlap corners
// once the overlap is added, as the dimension marks measure the piece with its flaps).
struct TSegment {
    double R = 0, r = 0, theta = 0, a0 = 0, a1 = 0;
    TFlatPoint outer, inner;  // right-hand corners: (A, t) and (H, E)
};

TSegment SegmentOf(const T3DCone& c) {
    TSegment s;
    s.R = c.Flat_Large_Radius;
    s.r = c.Flat_Small_Radius;
    s.theta = c.Flat_Angle;
    s.a0 = 90 - s.theta / 2;
    s.a1 = 90 + s.theta / 2;
    s.outer = Polar(s.R, s.a0);
    s.inner = Polar(s.r, s.a0);
    return s;
}

void AddDecorations(TFlatPattern& p, T3DCone& c, const TConeDecorations& d, std::vector<TEngineMessage>& notes) {
    const double R = c.Flat_Large_Radius, r = c.Flat_Small_Radius, theta = c.Flat_Angle;
    const double a0 = 90 - theta / 2;

    const int n = std::min(d.bendLines, kMaxBendLines);
    if (n >= 4) {
        const double step = theta / (n + 1);
        for (int i = 1; i <= n; ++i) {
            const TFlatPoint a = Polar(r, a0 + i * step), b = Polar(R, a0 + i * step);
            p.Line(Role::BendLine, a.x, a.y, b.x, b.y);
        }
    }

    // The seam angle is measured around the whole cone from the piece's first side: a segment
    // holds the seams up to its own angle, and one beyond it lies on another piece.
    if (d.seamLine && c.Seam_Angle > 0) {
        if (c.segment_angle > 0 && c.Seam_Angle > c.segment_angle) {
            notes.push_back(TEngineMessage::Status("Seam Angle is beyond the Segment Angle: no seam line drawn"));
        } else {
            const double phi = c.Seam_Angle * c.Full_Flat_Angle / 360.0;
            const TFlatPoint a = Polar(r, a0 + phi), b = Polar(R, a0 + phi);
            p.Line(Role::Seam, a.x, a.y, b.x, b.y);
        }
    }

    if (d.sideCuts) {
        ComputeCutAngles(c);
        auto m = [&](double x) { return x * theta / 360; };
        TFlatPoint a = Polar(r, a0 + m(c.top_cut_angle)), b = Polar(R, a0 + m(c.bot_cut_angle));
        p.Line(Role::SideCut, a.x, a.y, b.x, b.y);
        a = Polar(r, a0 + m(360 - c.top_cut_angle));
        b = Polar(R, a0 + m(360 - c.bot_cut_angle));
        p.Line(Role::SideCut, a.x, a.y, b.x, b.y);
    }
}

// Side lines, decorations and overlap, shared by both forms; leaves the segment's corners on the
// overlap outline when there is one, and sets the overlap results.
void AddSidesDecorationsOverlap(TFlatPattern& p, T3DCone& c, const TConeDecorations& d, TSegment& s,
                                std::vector<TEngineMessage>& notes) {
    p.Line(Role::Outline, s.outer.x, s.outer.y, s.inner.x, s.inner.y);
    p.Line(Role::Outline, -s.outer.x, s.outer.y, -s.inner.x, s.inner.y);
    AddDecorations(p, c, d, notes);

    // The piece's height without its flaps: for more than half a circle the outer corners are
    // its lowest points.
    const double height = s.theta > 180 ? std::fabs(s.outer.y) + s.R : s.R - s.inner.y;
    if (c.Overlap_Side_Amount > 0) {
        const TDPoint& ol = c.overlap_large_rad_point;
        const TDPoint& os = c.overlap_small_rad_point;
        c.Overlap_Inner_Cord = 2 * os.x;
        c.Overlap_Outer_Cord = 2 * ol.x;
        const TFlap right = AddFlap(p, s.outer, s.inner, {ol.x, ol.y}, {os.x, os.y});
        const TFlap left = AddFlap(p, {-s.outer.x, s.outer.y}, {-s.inner.x, s.inner.y}, {-ol.x, ol.y}, {-os.x, os.y});
        if (FlapsCross(right, left)) notes.push_back(FlapsCrossNote());
        // Everything that is cut, flaps included, also where a flap reaches across to the other
        // side of a nearly closed cone.
        const TPatternExtents e = CutExtents(p);
        c.Overlap_Cone_Width = e.maxX - e.minX;
        c.Overlap_Cone_Height = e.maxY - e.minY;
        s.outer = {ol.x, ol.y};
        s.inner = {os.x, os.y};
    }
    c.Flat_Height_Y = height;
}

// The height mark on the right, the width mark below and the angle mark inside the segment. The
// height mark's letter and the whole width mark lie on the arrowheads' layer.
void AddDimensionMarks(TFlatPattern& p, const T3DCone& c, const TSegment& s) {
    const double W = c.Flat_Width_X, Hy = c.Flat_Height_Y;
    const double R = s.R, A = s.outer.x, t = s.outer.y, H = s.inner.x, E = s.inner.y;

    double N, mid;
    if (s.theta > 180) {
        N = 1.3 * std::max(A, R);
        mid = (R + t) / 2;
        p.Line(Role::DimensionLine, A, t, 1.1 * N, t);
        p.Line(Role::DimensionLine, 0, R, 1.1 * N, R);
        p.Line(Role::DimensionLine, N, t, N, mid - R / 6);
        p.Line(Role::DimensionLine, N, R, N, mid + R / 8);
        AddArrowHead(p, W, Hy, ArrowDirection::Up, N, R);
        AddArrowHead(p, W, Hy, ArrowDirection::Down, N, t);
    } else {
        N = 1.5 * A;
        mid = E + (R - E) / 2;
        p.Line(Role::DimensionLine, H, E, 1.1 * N, E);
        p.Line(Role::DimensionLine, 0, R, 1.1 * N, R);
        p.Line(Role::DimensionLine, N, R, N, R - (R - E) / 4);
        p.Line(Role::DimensionLine, N, E, N, E + (R - E) / 4);
        AddArrowHead(p, W, Hy, ArrowDirection::Up, N, R);
        AddArrowHead(p, W, Hy, ArrowDirection::Down, N, E);
    }
    AddLetter(p, Role::DimensionArrow, W, Hy, 'Y', N, mid);

    double a, b;
    if (s.theta > 180) {
        p.Line(Role::DimensionArrow, R, 0, R - R / 1.3, 0);
        p.Line(Role::DimensionArrow, -R, 0, R / 1.3 - R, 0);
        AddArrowHead(p, W, Hy, ArrowDirection::Right, R, 0);
        b = 0;
        a = -R;
    } else {
        b = E - 0.2 * R;
        p.Line(Role::DimensionArrow, -A, t, -A, b);
        p.Line(Role::DimensionArrow, A, t, A, b);
        p.Line(Role::DimensionArrow, -A, b, -2 * A / 3, b);
        p.Line(Role::DimensionArrow, A, b, 2 * A / 3, b);
        AddArrowHead(p, W, Hy, ArrowDirection::Right, A, b);
        a = -A;
    }
    AddArrowHead(p, W, Hy, ArrowDirection::Left, a, b);
    AddLetter(p, Role::DimensionArrow, W, Hy, 'X', 0, b);

    // The angle mark's two arcs run from the side edges to 5 degrees short of the middle; a segment
    // of 10 degrees or less has no room for them (an arc from above 85 to 85 would go all round).
    if (s.theta > 10) {
        const double rm = s.r + (s.R - s.r) / 2;
        p.Arc(Role::AngleMark, 0, 0, rm, s.a0, 85);
        p.Arc(Role::AngleMark, 0, 0, rm, 95, s.a1);
        AddLetter(p, Role::DimensionLine, W, Hy, 'A', 0, rm);
    }
}

}  // namespace

TConeDevelopment DevelopRegularCone(const T3DCone& cone, const TConeDecorations& decorations,
                                    PatternStyle form) {
    TConeDevelopment out;
    out.cone = cone;
    T3DCone& c = out.cone;
    TFlatPattern& p = out.pattern;
    if ((out.error = CheckRegularConeRadii(c))) return out;
    TSegment s = SegmentOf(c);
    c.Inner_Cord = 2 * s.inner.x;
    c.Outer_Cord = 2 * s.outer.x;

    if (form == PatternStyle::FullSize) {
        p.ArcAsChords(Role::Outline, s.R, s.a0, s.a1);
        p.ArcAsChords(Role::Outline, s.r, s.a0, s.a1);
    } else {
        p.Arc(Role::Outline, 0, 0, s.R, s.a0, s.a1);
        p.Arc(Role::Outline, 0, 0, s.r, s.a0, s.a1);
    }
    AddSidesDecorationsOverlap(p, c, decorations, s, out.notes);
    if (form == PatternStyle::FullSize) {
        const TPatternExtents e = p.FrameExtents();
        c.Flat_Width_X = std::fabs(e.maxX - e.minX);
        c.Flat_Height_Y = std::fabs(e.maxY - e.minY);
    } else {
        AddDimensionMarks(p, c, s);
    }
    return out;
}

TEngineMessage CheckRegularConeRadii(const T3DCone& c) {
    if (!(c.Flat_Small_Radius < c.Flat_Large_Radius))
        return TEngineMessage::Window("Error: Small radius is larger than big radius");
    // A taper too small for a cylinder can give a sector of less than a degree (a tall part of
    // nearly equal ends): it is still that cone, and is developed; only no angle at all is refused.
    if (!(c.Flat_Angle > 0)) return TEngineMessage::Window("Error: Flat angle is less than 1 degree");
    return {};
}

void ComputeCutAngles(T3DCone& c) {
    // The cut's edge meets its end circle on the far side, where the half-width is the height:
    // 180 - arcsin(width / diameter).
    auto angle = [](double width, double diameter) {
        if (!(diameter > 0)) return 180.0;
        const double half = width / 2, radius = diameter / 2;
        const double x = -std::sqrt(std::max(0.0, radius * radius - half * half));
        return VectorAngle(0, 0, x, half);
    };
    c.top_cut_angle = angle(c.Top_Cut_Width, c.Cone_Top_Diameter);
    c.bot_cut_angle = angle(c.Bot_Cut_Width, c.Cone_Bottom_Diameter);
}

}  // namespace plandor
