/*
 * Draws the flat development of a regular cone into the flat-pattern surface in one of two forms.
 * The screen form uses true arcs and dimension marks; the print form splits arcs into short chords
 * and frames the extents. Both forms take the developed radii and angle already on the cone
 * record, reject unusable ones, write the chords, then draw the side lines, bend, seam and
 * side-cut lines, and the optional overlap flaps, which fill the record's overlap figures and
 * Flat_Height_Y. The segment is symmetric about the y axis, from 90 - theta/2 to 90 + theta/2
 * degrees, so each left-hand line is its right-hand twin with x negated. Side cuts read and
 * rewrite form fields through CheckSideCuts before ComputeCutAngles turns the widths into angles.
 */
#include "core/RegularCone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/ConeSolver.h"
#include "core/Evaluator.h"
#include "core/LayoutQueries.h"
#include "core/PatternMarks.h"
#include "core/Units.h"
#include "core/ValueFormat.h"

namespace plandor {

namespace {

// The segment's working values: radii, angle, and the corners (replaced by the overlap corners
// once the overlap is drawn, as the dimension marks measure the piece with its flaps).
struct TSegment {
    // a0 and a1 are the segment's edge directions in degrees, for example theta 120 gives a0 30
    // and a1 150.
    double R = 0, r = 0, theta = 0, a0 = 0, a1 = 0;
    TFlatPoint outer, inner;  // right-hand corners: (A, t) and (H, E)
};

// The negated comparisons also reject NaN radii or angles, as any comparison with NaN is false.
bool CheckRadii(TAppState& state, const TSegment& s) {
    if (!(s.r < s.R)) {
        state.Messages.ShowMessageWindow("Error: Small radius is larger than big radius", "", 0);
        return false;
    }
    if (!(s.theta >= 1)) {
        state.Messages.ShowMessageWindow("Error: Flat angle is less than 1 degree", "", 0);
        return false;
    }
    return true;
}

// The corners lie on the a0 edge; for theta 90 and R 10, a0 is 45 and the outer corner is about
// (7.07, 7.07).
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

// Side lines, decorations and overlap, shared by both forms; leaves the segment's corners on the
// overlap outline when there is one, and sets the overlap results.
void DrawSidesDecorationsOverlap(TAppState& state, TCadDraw& draw, TSegment& s) {
    // Expects the arcs already drawn and the overlap points already on the record; only mirrors
    // and records them here.
    T3DCone& c = state.Cone;
    SetPen(draw, kWhite, 1);
    PatternLine(draw, s.outer.x, s.outer.y, s.inner.x, s.inner.y);
    PatternLine(draw, -s.outer.x, s.outer.y, -s.inner.x, s.inner.y);
    DrawPatternDecorations(state, draw);

    if (c.Overlap_Side_Amount > 0) {
        const TDPoint& ol = c.overlap_large_rad_point;
        const TDPoint& os = c.overlap_small_rad_point;
        SetPen(draw, kRed, 2);
        PatternLine(draw, ol.x, ol.y, os.x, os.y);
        PatternLine(draw, -ol.x, ol.y, -os.x, os.y);
        // The overlap points are right-hand, so each full chord is twice their x.
        c.Overlap_Inner_Cord = static_cast<float>(2 * os.x);
        c.Overlap_Outer_Cord = static_cast<float>(2 * ol.x);
        // The piece's real extent with its flaps: the flaps reach below the inner corner, and
        // when the segment is near a half circle that lowest point lies below the apex.
        const bool wide = s.theta > 180;
        // Past 180 degrees the outer arc crosses 0 degrees, so its rightmost point is (R, 0) and
        // the outer corner, below the x axis, is the lowest; for theta 240, a0 is -30, the outer
        // corner y is -0.5R and the height is 1.5R.
        const double right = std::max({wide ? s.R : s.outer.x, ol.x, os.x});
        const double low = std::min({wide ? s.outer.y : s.inner.y, ol.y, os.y});
        c.Overlap_Cone_Width = static_cast<float>(2 * right);
        c.Overlap_Cone_Height = static_cast<float>(s.R - low);
        s.outer = {ol.x, ol.y};
        s.inner = {os.x, os.y};
    }
    // Uses the corners after any overlap swap; narrow case: R 10, r 4, theta 90 gives inner y
    // about 2.83 and height about 7.17.
    c.Flat_Height_Y = static_cast<float>(s.theta > 180 ? std::fabs(s.outer.y) + s.R : s.R - s.inner.y);
}

// Sizes arrowheads and letters from Flat_Width_X and Flat_Height_Y, so DrawSidesDecorationsOverlap
// must run first to set the height.
void DrawDimensionMarks(TAppState& state, TCadDraw& draw, const TSegment& s) {
    const T3DCone& c = state.Cone;
    const double W = c.Flat_Width_X, Hy = c.Flat_Height_Y;
    const double R = s.R, A = s.outer.x, t = s.outer.y, H = s.inner.x, E = s.inner.y;

    SetPen(draw, kCyan, 5);
    double N, mid;
    if (s.theta > 180) {
        N = 1.3 * std::max(A, R);
        mid = (R + t) / 2;
        PatternLine(draw, A, t, 1.1 * N, t);
        PatternLine(draw, 0, R, 1.1 * N, R);
        PatternLine(draw, N, t, N, mid - R / 6);
        PatternLine(draw, N, R, N, mid + R / 8);
        DrawArrowHead(draw, W, Hy, 1, N, R);
        DrawArrowHead(draw, W, Hy, 2, N, t);
    } else {
        N = 1.5 * A;
        mid = E + (R - E) / 2;
        PatternLine(draw, H, E, 1.1 * N, E);
        PatternLine(draw, 0, R, 1.1 * N, R);
        PatternLine(draw, N, R, N, R - (R - E) / 4);
        PatternLine(draw, N, E, N, E + (R - E) / 4);
        DrawArrowHead(draw, W, Hy, 1, N, R);
        DrawArrowHead(draw, W, Hy, 2, N, E);
    }
    DrawLetter(draw, W, Hy, 'Y', N, mid);

    SetPen(draw, kCyan);
    double a, b;
    // A wide segment is measured across its full diameter on y = 0; a narrow one between its outer
    // corners on a line b, 0.2R below the inner corner, reached by vertical extension lines.
    if (s.theta > 180) {
        PatternLine(draw, R, 0, R - R / 1.3, 0);
        PatternLine(draw, -R, 0, R / 1.3 - R, 0);
        DrawArrowHead(draw, W, Hy, 3, R, 0);
        b = 0;
        a = -R;
    } else {
        b = E - 0.2 * R;
        PatternLine(draw, -A, t, -A, b);
        PatternLine(draw, A, t, A, b);
        PatternLine(draw, -A, b, -2 * A / 3, b);
        PatternLine(draw, A, b, 2 * A / 3, b);
        DrawArrowHead(draw, W, Hy, 3, A, b);
        a = -A;
    }
    DrawArrowHead(draw, W, Hy, 4, a, b);
    DrawLetter(draw, W, Hy, 'X', 0, b);

    // The angle mark's two arcs run from the side edges to 5 degrees short of the middle; a segment
    // of 10 degrees or less has no room for them (an arc from above 85 to 85 would go all round).
    if (s.theta > 10) {
        // The angle mark and its letter sit at the middle radius between the two arcs.
        const double rm = s.r + (s.R - s.r) / 2;
        SetPen(draw, kLightGreen, 5);
        PatternArc(draw, 0, 0, rm, s.a0, 85);
        PatternArc(draw, 0, 0, rm, 95, s.a1);
        DrawLetter(draw, W, Hy, 'A', 0, rm);
    }
}

// Chord count is the arc length over kPrintChordLength, rounded and held to 1..kMaxPrintChords;
// rho 10 over 90 degrees is 15.71 long, giving 79 chords. The first and last points fall exactly
// on a0 and a1, so the chords meet the side lines.
void ArcAsChords(TCadDraw& draw, double rho, double a0, double a1) {
    const double length = 2 * std::numbers::pi * rho * ((a1 - a0) / 360);
    const double wanted = std::round(length / kPrintChordLength);
    const int n = static_cast<int>(std::clamp(wanted, 1.0, double(kMaxPrintChords)));
    TFlatPoint previous = Polar(rho, a0);
    for (int k = 1; k <= n; ++k) {
        const TFlatPoint p = Polar(rho, a0 + k * (a1 - a0) / n);
        PatternLine(draw, previous.x, previous.y, p.x, p.y);
        previous = p;
    }
}

}  // namespace

// The surface is cleared before the check, so a rejected segment leaves it empty; the chords are
// written before the overlap swaps the corners, so they are the bare segment's.
bool DrawRegularConePattern(TAppState& state, TSurfaces& surfaces) {
    TCadDraw& draw = surfaces.CadDraw1;
    T3DCone& c = state.Cone;
    draw.Elements().Clear();
    state.Form["RegularDataDisplay"].visible = false;
    TSegment s = SegmentOf(c);
    if (!CheckRadii(state, s)) return false;
    c.Inner_Cord = static_cast<float>(2 * s.inner.x);
    c.Outer_Cord = static_cast<float>(2 * s.outer.x);

    SetPen(draw, kWhite, 1);
    PatternArc(draw, 0, 0, s.R, s.a0, s.a1);
    PatternArc(draw, 0, 0, s.r, s.a0, s.a1);
    DrawSidesDecorationsOverlap(state, draw, s);
    DrawDimensionMarks(state, draw, s);
    draw.ZoomAll();
    return true;
}

// DrawExtentsFrame, called last, overwrites the Flat_Height_Y just set and also sets Flat_Width_X,
// from the drawn extents including flaps.
bool DrawRegularConePatternForPrint(TAppState& state, TSurfaces& surfaces) {
    TCadDraw& draw = surfaces.CadDraw1;
    T3DCone& c = state.Cone;
    draw.Elements().Clear();
    state.Form["RegularDataDisplay"].visible = false;
    TSegment s = SegmentOf(c);
    if (!CheckRadii(state, s)) return false;
    c.Inner_Cord = static_cast<float>(2 * s.inner.x);
    c.Outer_Cord = static_cast<float>(2 * s.outer.x);

    SetPen(draw, kWhite, 1);
    ArcAsChords(draw, s.R, s.a0, s.a1);
    ArcAsChords(draw, s.r, s.a0, s.a1);
    DrawSidesDecorationsOverlap(state, draw, s);

    DrawExtentsFrame(draw, c);
    draw.ZoomAll();
    return true;
}

// Rebuilds the angles from the record instead of a TSegment, so a cylinder, which has no segment,
// draws its lines across the width between the plot extents.
void DrawPatternDecorations(TAppState& state, TCadDraw& draw) {
    T3DCone& c = state.Cone;
    const TFormState& f = state.Form;
    const double R = c.Flat_Large_Radius, r = c.Flat_Small_Radius, theta = c.Flat_Angle;
    const double a0 = 90 - theta / 2;
    const double W = c.Flat_Width_X;

    const int n = std::min(BendCount(state), kMaxBendLines);
    if (n >= 4 && (c.is_cylinder || f["ConeBendLinesCheckBox"].checked)) {
        SetPen(draw, kGreen, 4);
        if (c.is_cylinder) {
            // Evenly spaced and centred: W 100 with 4 bends gives d 20 and lines at -30, -10, 10
            // and 30.
            const double d = W / (n + 1);
            for (int i = 1; i <= n; ++i)
                PatternLine(draw, i * d - W / 2, c.y_min_plot_extents, i * d - W / 2, c.y_max_plot_extents);
        } else {
            const double step = theta / (n + 1);
            for (int i = 1; i <= n; ++i) {
                const TFlatPoint p = Polar(r, a0 + i * step), q = Polar(R, a0 + i * step);
                PatternLine(draw, p.x, p.y, q.x, q.y);
            }
        }
    }

    if (f["SeamLineCheckBox"].checked && !c.is_cylinder && c.Seam_Angle > 0) {
        // The seam is scaled by Full_Flat_Angle, not Flat_Angle; Seam_Angle 90 with a full flat
        // angle of 120 puts it 30 degrees from the a0 edge.
        const double phi = c.Seam_Angle * c.Full_Flat_Angle / 360.0;
        SetPen(draw, kYellow);
        const TFlatPoint p = Polar(r, a0 + phi), q = Polar(R, a0 + phi);
        PatternLine(draw, p.x, p.y, q.x, q.y);
    }

    // CheckSideCuts may rewrite the width fields; only a true result leads to the angles being
    // computed and drawn.
    if (CheckSideCuts(state)) {
        ComputeCutAngles(c);
        SetPen(draw, kCyan, 3);
        if (c.is_cylinder) {
            auto m = [&](double x) { return x * W / 360; };
            for (double x : {m(c.top_cut_angle) - W / 2, m(360 - c.top_cut_angle) - W / 2})
                PatternLine(draw, x, c.y_min_plot_extents, x, c.y_max_plot_extents);
        } else {
            auto m = [&](double x) { return x * theta / 360; };
            // The inner arc belongs to the top end and the outer to the bottom, so each cut runs
            // from the top angle to the bottom angle, mirrored by 360 minus each.
            TFlatPoint p = Polar(r, a0 + m(c.top_cut_angle)), q = Polar(R, a0 + m(c.bot_cut_angle));
            PatternLine(draw, p.x, p.y, q.x, q.y);
            p = Polar(r, a0 + m(360 - c.top_cut_angle));
            q = Polar(R, a0 + m(360 - c.bot_cut_angle));
            PatternLine(draw, p.x, p.y, q.x, q.y);
        }
    }
}

// Returns true only when the checkbox is set and both widths are positive and below their
// diameters; a width too big sets a status and returns false.
bool CheckSideCuts(TAppState& state) {
    TFormState& f = state.Form;
    T3DCone& c = state.Cone;
    if (!f["SideCutsCheckBox"].checked) return false;
    auto plain = [&](const char* field) {
        return ToInternal(state, static_cast<float>(EvaluatePlain(f[field].text, state.Format)));
    };

    const float topArc = plain("TopArcLengthEdit"), bottomArc = plain("BottomArcLengthEdit");
    if (topArc > 0 || bottomArc > 0) {
        // An arc length becomes the chord of that arc on its end circle; a diameter of 0 has none.
        auto chord = [&](const char* arcField, float arc, double diameter, float& width,
                         const char* widthField) {
            if (f[arcField].text.empty() || !(diameter > 0)) return;
            // Arc length over diameter is half the arc's angle, so the chord is d sin(arc / d);
            // diameter 10 and arc 7.854 give about 7.07.
            width = static_cast<float>(std::fabs(diameter * std::sin(arc / diameter)));
            f[widthField].text = FormatValue(ToDisplay(state, width), state.Format);
        };
        chord("TopArcLengthEdit", topArc, c.Cone_Top_Diameter, c.Top_Cut_Width, "TopCutWidthEdit");
        chord("BottomArcLengthEdit", bottomArc, c.Cone_Bottom_Diameter, c.Bot_Cut_Width,
              "BottomCutWidthEdit");
    }
    // The widths are read back from the fields, so a field's rounded text, not the computed chord,
    // is what is used.
    c.Top_Cut_Width = plain("TopCutWidthEdit");
    c.Bot_Cut_Width = plain("BottomCutWidthEdit");
    if (c.Top_Cut_Width > 0 && c.Bot_Cut_Width > 0) {
        if (c.Top_Cut_Width < c.Cone_Top_Diameter && c.Bot_Cut_Width < c.Cone_Bottom_Diameter) return true;
        state.Form.SetStatus("Side Cut Width is Too Big");
    }
    return false;
}

void ComputeCutAngles(T3DCone& c) {
    // The cut's edge meets its end circle on the far side, where the half-width is the height:
    // 180 - arcsin(width / diameter).
    auto angle = [](double width, double diameter) {
        // A non-positive diameter gives 180; a width larger than the diameter clamps the root to
        // 0, giving 90.
        if (!(diameter > 0)) return 180.0;
        const double half = width / 2, radius = diameter / 2;
        const double x = -std::sqrt(std::max(0.0, radius * radius - half * half));
        // Width 6 on diameter 10: half 3, radius 5, x -4, so the angle is about 143.13 degrees.
        return DirectionAngle(0, 0, x, half);
    };
    c.top_cut_angle = static_cast<float>(angle(c.Top_Cut_Width, c.Cone_Top_Diameter));
    c.bot_cut_angle = static_cast<float>(angle(c.Bot_Cut_Width, c.Cone_Bottom_Diameter));
}

}  // namespace plandor
