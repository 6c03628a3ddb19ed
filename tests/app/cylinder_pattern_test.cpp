#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calculate_fixture.h"
#include "core/pattern/DrawPattern.h"

namespace plandor {
namespace {

using testing::CalcBench;

CalcBench& Cylinder(CalcBench& b) {
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "10").Set("ConeHeight", "20");
    return b;
}

struct Box {
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
};
Box BoxOf(const std::vector<TElement>& lines) {
    Box b;
    for (const auto& e : lines) {
        for (int i : {1, 4}) {
            b.x0 = std::min(b.x0, e.GetCoord(i));
            b.x1 = std::max(b.x1, e.GetCoord(i));
            b.y0 = std::min(b.y0, e.GetCoord(i + 1));
            b.y1 = std::max(b.y1, e.GetCoord(i + 1));
        }
    }
    return b;
}

TEST(CylinderPattern, RectangleCentredOnTheOrigin) {
    CalcBench b;
    Cylinder(b).Calc();
    const auto outline = b.Flat(etLine, 1, kWhite);
    ASSERT_EQ(outline.size(), 4u);
    const Box box = BoxOf(outline);
    const double half = 5 * std::numbers::pi;
    EXPECT_NEAR(box.x0, -half, 1e-4);
    EXPECT_NEAR(box.x1, half, 1e-4);
    EXPECT_NEAR(box.y0, -10, 1e-6);
    EXPECT_NEAR(box.y1, 10, 1e-6);
    EXPECT_EQ(b.Text("WidthX"), "31.4159");
    EXPECT_EQ(b.Text("HeightY"), "20");
    EXPECT_EQ(b.Text("RegularDataTitle"), "Cylinder Dimensions");
    EXPECT_FALSE(b.state.Form["LargeRadius"].visible);
    EXPECT_FALSE(b.state.Form["AngleA"].visible);
    EXPECT_FALSE(b.state.Form["SheetDataDisplay"].visible);
    // Marks: "X" and "Y" with four arrowheads, no decorations and no nesting.
    EXPECT_EQ(b.Flat(etLine, 5, kCyan).size(), 4u);
    EXPECT_EQ(b.Flat(etLine, 7, kCyan).size(), 4u * 2 + 3 + 4 + 2);
    EXPECT_TRUE(b.Sheet().empty());
}

// Regression: the cylinder's result display emptied the segment angle it had just used, so the
// next Calculate developed the whole perimeter instead of the segment.
TEST(CylinderPattern, SegmentAngleGivesTheSameWidthEveryTime) {
    CalcBench b;
    Cylinder(b).Set("SegmentAngleEdit", "90");
    for (int run = 0; run < 3; ++run) {
        b.Calc();
        EXPECT_NEAR(b.state.Cone.Flat_Width_X, 7.854, 1e-3) << run;
        EXPECT_EQ(b.Text("WidthX"), "7.854");
        EXPECT_FALSE(b.state.Form["SegmentAngleEdit"].visible);
    }
}

TEST(CylinderPattern, OverlapWidensTheWidthMarkAndAddsTwoFlaps) {
    CalcBench b;
    Cylinder(b).Set("Overlap", "1").Calc();
    const double e = 5 * std::numbers::pi;
    const auto flaps = b.Flat(etLine, 2, kRed);
    ASSERT_EQ(flaps.size(), 6u);  // each flap's edge and its two end lines
    const Box box = BoxOf(flaps);
    EXPECT_NEAR(box.x0, -e - 0.5, 1e-4);
    EXPECT_NEAR(box.x1, e + 0.5, 1e-4);
    EXPECT_NEAR(box.y1 - box.y0, 20, 1e-6);
    // The width mark's extension lines stand at the flap edges (on layer 7, after the height
    // mark's arrowheads).
    int atFlaps = 0;
    for (const auto& l : b.Flat(etLine, 7, kCyan))
        atFlaps += std::fabs(std::fabs(l.GetCoord(1)) - (e + 0.5)) < 1e-4 && l.GetCoord(1) == l.GetCoord(4);
    EXPECT_EQ(atFlaps, 2);
    EXPECT_NEAR(b.state.Cone.Overlap_Cone_Width, 2 * e + 1, 1e-4);
    EXPECT_EQ(b.Text("WidthX"), "32.4159");
}

TEST(CylinderPattern, TiltedCylinderIsDrawnAsACutCylinder) {
    CalcBench b;
    Cylinder(b).Set("ConeTopAngle", "10").Calc();
    EXPECT_TRUE(b.state.Cone.is_cylinder);
    EXPECT_FALSE(b.Flat(0, 1, kWhite).empty());
    EXPECT_EQ(b.Flat(0, 8, kGrey).size(), 4u);  // framed, not dimensioned
}

}  // namespace
}  // namespace plandor
