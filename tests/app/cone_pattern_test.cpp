#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calculate_fixture.h"
#include "app/ConeSolverForm.h"
#include "core/input/ValueFormat.h"
#include "core/pattern/PatternMarks.h"

namespace plandor {
namespace {

using testing::CalcBench;

constexpr double kDeg = 57.2957795131;

// Reference cone T 10, B 20, H 10.
CalcBench& ReferenceCone(CalcBench& b) {
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
    return b;
}

bool Near(double a, double b, double tol = 1e-6) {
    return std::fabs(a - b) <= tol;
}

// True when a line element joins the two points, in either direction.
bool Joins(const TElement& e, TFlatPoint p, TFlatPoint q, double tol = 1e-6) {
    const double x1 = e.GetCoord(1), y1 = e.GetCoord(2), x2 = e.GetCoord(4), y2 = e.GetCoord(5);
    return (Near(x1, p.x, tol) && Near(y1, p.y, tol) && Near(x2, q.x, tol) && Near(y2, q.y, tol)) ||
           (Near(x1, q.x, tol) && Near(y1, q.y, tol) && Near(x2, p.x, tol) && Near(y2, p.y, tol));
}

int CountJoining(const std::vector<TElement>& lines, TFlatPoint p, TFlatPoint q) {
    int n = 0;
    for (const auto& e : lines) n += Joins(e, p, q);
    return n;
}

TEST(RegularConePattern, OutlineAndMarksOfTheReferenceCone) {
    CalcBench b;
    ReferenceCone(b).Calc();
    const T3DCone& c = b.state.Cone;
    const double R = c.Flat_Large_Radius, r = c.Flat_Small_Radius, a0 = 90 - c.Flat_Angle / 2.0,
                 a1 = 90 + c.Flat_Angle / 2.0;

    const auto arcs = b.Flat(etArc, 1, kWhite);
    ASSERT_EQ(arcs.size(), 2u);
    for (const auto& arc : arcs) {
        EXPECT_TRUE(Near(arc.GetCoord(4), R, 1e-4) || Near(arc.GetCoord(4), r, 1e-4));
        EXPECT_NEAR(arc.GetCoord(5), a0, 1e-9);
        EXPECT_NEAR(arc.GetCoord(6), a1, 1e-9);
    }
    const auto sides = b.Flat(etLine, 1, kWhite);
    ASSERT_EQ(sides.size(), 2u);
    const TFlatPoint po = Polar(R, a0), pi = Polar(r, a0);
    EXPECT_EQ(CountJoining(sides, po, pi), 1);
    EXPECT_EQ(CountJoining(sides, {-po.x, po.y}, {-pi.x, pi.y}), 1);
    EXPECT_NEAR(c.Outer_Cord, 2 * po.x, 1e-4);
    EXPECT_NEAR(c.Inner_Cord, 2 * pi.x, 1e-4);
    EXPECT_NEAR(c.Flat_Height_Y, R - pi.y, 1e-4);

    // Angle mark: two light-green arcs on layer 5 halfway between the radii; letters and
    // arrowheads in cyan; nothing on the decoration layers without the settings.
    const auto mark = b.Flat(etArc, 5, kLightGreen);
    ASSERT_EQ(mark.size(), 2u);
    EXPECT_NEAR(mark[0].GetCoord(4), r + (R - r) / 2, 1e-4);
    EXPECT_NEAR(mark[0].GetCoord(6), 85, 1e-9);
    EXPECT_NEAR(mark[1].GetCoord(5), 95, 1e-9);
    // Layer 5: the height mark's four lines and the "A"; every arrowhead moves to layer 7, so the
    // "Y", the width mark's four lines and the "X" follow it there.
    EXPECT_EQ(b.Flat(etLine, 5, kCyan).size(), 4u + 3);
    EXPECT_EQ(b.Flat(etLine, 7, kCyan).size(), 4u * 2 + 3 + 4 + 2);
    for (int layer : {2, 3, 4, 8}) EXPECT_TRUE(b.Flat(0, layer).empty()) << layer;
}

TEST(RegularConePattern, WideSegmentMeasuresBelowTheApex) {
    // Short, wide cone: one piece of about 341 degrees.
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "40").Set("ConeHeight", "5").Calc();
    const T3DCone& c = b.state.Cone;
    ASSERT_GT(c.Flat_Angle, 180);
    const TFlatPoint po = Polar(c.Flat_Large_Radius, 90 - c.Flat_Angle / 2.0);
    EXPECT_NEAR(c.Flat_Height_Y, std::fabs(po.y) + c.Flat_Large_Radius, 1e-4);
    EXPECT_NEAR(c.Flat_Width_X, 2 * c.Flat_Large_Radius, 1e-4);
    // The width mark runs along y = 0 out to the full radius.
    const double R = c.Flat_Large_Radius;
    EXPECT_EQ(CountJoining(b.Flat(etLine, -1, kCyan), {R, 0}, {R - R / 1.3, 0}), 1);
    EXPECT_EQ(CountJoining(b.Flat(etLine, -1, kCyan), {-R, 0}, {R / 1.3 - R, 0}), 1);
}

TEST(RegularConePattern, BendLinesNeedFourBendsAndTheSetting) {
    const struct {
        int bends;
        bool setting;
        size_t lines;
    } cases[] = {{3, true, 0}, {4, true, 4}, {7, true, 7}, {4, false, 0}, {1000000000, true, kMaxBendLines}};
    for (const auto& k : cases) {
        CalcBench b;
        ReferenceCone(b).Check("ConeBendLinesCheckBox", k.setting);
        b.state.Form["BendConeSpinBox"].value = k.bends;
        b.Calc();
        const auto bends = b.Flat(etLine, 4, kGreen);
        ASSERT_EQ(bends.size(), k.lines) << k.bends;
        if (k.bends > kMaxBendLines) continue;  // a runaway count is bounded, not honoured
        const T3DCone& c = b.state.Cone;
        const double a0 = 90 - c.Flat_Angle / 2.0, step = c.Flat_Angle / (k.bends + 1.0);
        for (size_t i = 0; i < bends.size(); ++i) {
            const double a = a0 + (i + 1) * step;
            EXPECT_TRUE(Joins(bends[i], Polar(c.Flat_Small_Radius, a), Polar(c.Flat_Large_Radius, a), 1e-4));
        }
    }
}

TEST(RegularConePattern, SeamLineOnlyForAPositiveAngle) {
    for (double seam : {0.0, 90.0}) {
        CalcBench b;
        ReferenceCone(b).Check("SeamLineCheckBox");
        b.state.Form["SeamSpinBox"].value = seam;
        b.Calc();
        const auto lines = b.Flat(etLine, -1, kYellow);
        if (seam == 0) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        const T3DCone& c = b.state.Cone;
        const double a = 90 - c.Flat_Angle / 2.0 + seam * c.Full_Flat_Angle / 360;
        EXPECT_TRUE(Joins(lines[0], Polar(c.Flat_Small_Radius, a), Polar(c.Flat_Large_Radius, a), 1e-4));
        EXPECT_EQ(lines[0].Layer(), 3);  // the seam layer, not the outline's when no bend lines come before it
        EXPECT_TRUE(b.state.Form["SeamDisplay"].visible);
    }
}

TEST(RegularConePattern, SideCuts) {
    const struct {
        const char* topWidth;
        const char* bottomWidth;
        const char* topArc;
        bool drawn;
        const char* shownTopWidth;
    } cases[] = {
        {"5", "10", "", true, "5"},
        {"10", "10", "", false, "10"},           // as wide as the top: too big
        {"", "10", "15.70796327", false, "10"},  // arc of half the circle -> chord T
        {"5", "", "", false, "5"},               // one width alone draws nothing
    };
    for (const auto& k : cases) {
        CalcBench b;
        ReferenceCone(b).Check("SideCutsCheckBox");
        b.Set("TopCutWidthEdit", k.topWidth)
            .Set("BottomCutWidthEdit", k.bottomWidth)
            .Set("TopArcLengthEdit", k.topArc);
        b.Calc();
        const auto cuts = b.Flat(etLine, 3, kCyan);
        EXPECT_EQ(b.Text("TopCutWidthEdit"), k.shownTopWidth);
        if (!k.drawn) {
            EXPECT_TRUE(cuts.empty()) << k.topWidth;
            const bool bothGiven = b.state.Cone.Top_Cut_Width > 0 && b.state.Cone.Bot_Cut_Width > 0;
            EXPECT_EQ(b.state.Form.Status(), bothGiven ? "Side Cut Width is Too Big" : "");
            continue;
        }
        ASSERT_EQ(cuts.size(), 2u);
        const T3DCone& c = b.state.Cone;
        EXPECT_NEAR(c.top_cut_angle, 150, 1e-4);  // 180 - arcsin(5 / 10)
        EXPECT_NEAR(c.bot_cut_angle, 180 - std::asin(0.5) * kDeg, 1e-4);
        const double a0 = 90 - c.Flat_Angle / 2.0, m = c.Flat_Angle / 360;
        EXPECT_TRUE(Joins(cuts[0], Polar(c.Flat_Small_Radius, a0 + m * c.top_cut_angle),
                          Polar(c.Flat_Large_Radius, a0 + m * c.bot_cut_angle), 1e-4));
        EXPECT_TRUE(Joins(cuts[1], Polar(c.Flat_Small_Radius, a0 + m * (360 - c.top_cut_angle)),
                          Polar(c.Flat_Large_Radius, a0 + m * (360 - c.bot_cut_angle)), 1e-4));
    }
}

// Regression: below 10 degrees the angle mark's arc from the side edge to 85 swept nearly a
// full circle round the apex.
TEST(RegularConePattern, AngleMarkOnlyWhereItFits) {
    for (const char* segment : {"5", "45"}) {
        CalcBench b;
        ReferenceCone(b).Set("SegmentAngleEdit", segment).Calc();
        const auto mark = b.Flat(etArc, 5, kLightGreen);
        if (b.state.Cone.Flat_Angle <= 10) {
            EXPECT_TRUE(mark.empty());
        } else {
            ASSERT_EQ(mark.size(), 2u);
            for (const auto& arc : mark) EXPECT_LT(ArcSweep(arc.GetCoord(5), arc.GetCoord(6)), 90) << segment;
        }
    }
}

TEST(RegularConePattern, OverlapFlapsAndTheirResults) {
    CalcBench b;
    ReferenceCone(b).Set("Overlap", "1").Calc();
    const T3DCone& c = b.state.Cone;
    ASSERT_FLOAT_EQ(c.Overlap_Side_Amount, 0.5f);
    const auto flaps = b.Flat(etLine, 2, kRed);
    ASSERT_EQ(flaps.size(), 6u);  // each flap's edge and its two end lines
    const TDPoint ol = c.overlap_large_rad_point, os = c.overlap_small_rad_point;
    EXPECT_EQ(CountJoining(flaps, {ol.x, ol.y}, {os.x, os.y}), 1);
    EXPECT_EQ(CountJoining(flaps, {-ol.x, ol.y}, {-os.x, os.y}), 1);
    // The flap edge lies half the overlap outside the side edge, parallel to it.
    const double a0 = (90 - c.Flat_Angle / 2.0) / kDeg;
    const double nx = std::sin(a0), ny = -std::cos(a0);  // outward normal of the right side edge
    EXPECT_NEAR(ol.x * nx + ol.y * ny, 0.5, 1e-4);
    EXPECT_NEAR(os.x * nx + os.y * ny, 0.5, 1e-4);
    EXPECT_NEAR(c.Overlap_Outer_Cord, 2 * ol.x, 1e-4);
    EXPECT_NEAR(c.Overlap_Inner_Cord, 2 * os.x, 1e-4);
    EXPECT_NEAR(c.Overlap_Cone_Width, 2 * ol.x, 1e-4);
    EXPECT_EQ(b.Text("WidthX"), FormatValue(c.Overlap_Cone_Width, b.state.Format));
}

// Regression: the height with flaps was R - |E'|, which shrinks instead of grows when the flap
// corner lies below the apex (a segment just under a half circle).
TEST(RegularConePattern, OverlapHeightUsesTheRealExtent) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "21.5").Set("ConeHeight", "10");
    b.Set("Overlap", "1").Calc();
    const T3DCone& c = b.state.Cone;
    ASSERT_LT(c.Flat_Angle, 180);
    ASSERT_LT(c.overlap_small_rad_point.y, 0);
    EXPECT_NEAR(c.Overlap_Cone_Height, c.Flat_Large_Radius - c.overlap_small_rad_point.y, 1e-4);
    EXPECT_GT(c.Overlap_Cone_Height, c.Flat_Large_Radius);
}

TEST(RegularConePattern, PrintFormIsChordsInsideAGreyFrame) {
    CalcBench b;
    ReferenceCone(b).Set("Overlap", "1").Calc();
    const T3DCone shown = b.state.Cone;
    const TConeDevelopment d = DevelopConeForOutput(b.state, {.form = PatternStyle::FullSize});
    ASSERT_TRUE(d);
    DrawPattern(b.surfaces.CadDraw1, d.pattern, PatternStyle::FullSize);
    const T3DCone& c = d.cone;
    // The window's figures stay: the frame with its flaps is wider than the segment.
    EXPECT_EQ(b.state.Cone.Flat_Width_X, shown.Flat_Width_X);
    EXPECT_GT(c.Flat_Width_X, shown.Flat_Width_X);
    EXPECT_TRUE(b.Flat(etArc).empty());
    for (int layer : {5, 7}) EXPECT_TRUE(b.Flat(0, layer).empty());
    const auto chords = b.Flat(etLine, 1, kWhite);
    const double outerLength = 2 * std::numbers::pi * c.Flat_Large_Radius * c.Flat_Angle / 360;
    const double innerLength = 2 * std::numbers::pi * c.Flat_Small_Radius * c.Flat_Angle / 360;
    size_t shortOnes = 0;
    for (const auto& e : chords)
        shortOnes += std::hypot(e.GetCoord(4) - e.GetCoord(1), e.GetCoord(5) - e.GetCoord(2)) <= 0.201;
    EXPECT_EQ(shortOnes, std::round(outerLength / 0.2) + std::round(innerLength / 0.2));
    EXPECT_EQ(chords.size(), shortOnes + 2);  // and the two side lines
    const auto frame = b.Flat(etLine, 8, kGrey);
    ASSERT_EQ(frame.size(), 4u);
    const TSettings& s = b.surfaces.CadDraw1.CadSettings();
    EXPECT_NEAR(c.Flat_Width_X, s.max_x - s.min_x, 1e-4);
    EXPECT_NEAR(c.Flat_Height_Y, s.max_y - s.min_y, 1e-4);
    EXPECT_NEAR(c.Flat_Width_X, 2 * c.overlap_large_rad_point.x, 1e-3);  // the flaps are the widest part
}

TEST(RegularConePattern, ImpossibleRadiiOrAngleDrawNothing) {
    const struct {
        float large, small, angle;
        const char* message;
    } cases[] = {{10, 10, 90, "Error: Small radius is larger than big radius"},
                 {10, 12, 90, "Error: Small radius is larger than big radius"},
                 {10, 5, 0, "Error: Flat angle is less than 1 degree"}};
    for (const auto& k : cases) {
        CalcBench b;
        b.state.Cone.Flat_Large_Radius = k.large;
        b.state.Cone.Flat_Small_Radius = k.small;
        b.state.Cone.Flat_Angle = k.angle;
        EXPECT_FALSE(DrawRegularConePattern(b.state, b.surfaces));
        ASSERT_EQ(b.messages.messages.size(), 1u);
        EXPECT_EQ(b.messages.messages[0].title, k.message);
        EXPECT_TRUE(b.Flat().empty());
    }
}

TEST(PatternMarks, ArrowHeadsAndLetters) {
    TFlatPattern arrows;
    AddArrowHead(arrows, 30, 15, ArrowDirection::Up, 5, 5);  // size 15 / 15 = 1
    AddArrowHead(arrows, 30, 15, ArrowDirection::Left, 0, 0);
    TCadDraw draw;
    DrawPattern(draw, arrows);
    const auto& items = draw.Elements().Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(Joins(items[0], {6, 4}, {5, 5}));
    EXPECT_TRUE(Joins(items[1], {4, 4}, {5, 5}));
    EXPECT_TRUE(Joins(items[2], {1, -1}, {0, 0}));
    EXPECT_TRUE(Joins(items[3], {1, 1}, {0, 0}));
    for (const auto& e : items) {
        EXPECT_EQ(e.Layer(), 7);
        EXPECT_EQ(e.LineColor(), kCyan);
    }
    TFlatPattern marks;
    for (char ch : {'X', 'Y', 'A', 'Q'})
        AddLetter(marks, PatternRole::DimensionArrow, 36, 18, ch, 0, 0);  // size 1
    TCadDraw letters;
    DrawPattern(letters, marks);
    EXPECT_EQ(letters.Elements().Count(), 2 + 3 + 3);
    EXPECT_TRUE(Joins(letters.Elements()[7], {0.5, 0}, {-0.5, 0}));  // the bar of the "A"
}

}  // namespace
}  // namespace plandor
