#include <gtest/gtest.h>

#include <cmath>

#include "GeometryTestUtil.h"
#include "geometry/CadCalc.h"

namespace plandor {
namespace {

using testing::Circle;
using testing::Dist;
using testing::Line;
using testing::PointNear;

// Distance from a point to the infinite line through l.
double DistToLine(const TDPoint& p, const TDLine& l) {
    const double ux = l.Point2.x - l.Point1.x, uy = l.Point2.y - l.Point1.y;
    return std::fabs(ux * (p.y - l.Point1.y) - uy * (p.x - l.Point1.x)) / std::hypot(ux, uy);
}

TEST(ArcsFromData, CentreWithRadiusPointLineOrCircle) {
    TCadCalc calc;
    TDArc a;
    EXPECT_EQ(calc.ArcCenterRad({1, 2, 3}, a, 4, 10, 20), 0);
    EXPECT_TRUE(PointNear(a.Center, 1, 2));
    EXPECT_EQ(a.r, 4);
    EXPECT_EQ(a.sa, 10);
    EXPECT_EQ(a.ea, 20);

    EXPECT_EQ(calc.ArcCenterPoint({0, 0, 0}, {3, 4, 0}, a, 0, 90), 0);
    EXPECT_DOUBLE_EQ(a.r, 5);

    EXPECT_EQ(calc.ArcCenterTanLine({2, 3, 0}, Line(-5, 0, 5, 0), a, 0, 360), 0);
    EXPECT_NEAR(a.r, 3, 1e-6);
    EXPECT_EQ(calc.ArcCenterTanLine({2, 0, 0}, Line(-5, 0, 5, 0), a, 0, 360), 0);
    EXPECT_EQ(a.r, 0);  // centre on the line

    // Touching another circle: from outside when it is nearer than the reference, else from inside.
    EXPECT_EQ(calc.ArcCenterTanArc({100, 0, 0}, {10, 0, 0}, Circle(0, 0, 2), a, 0, 360), 0);
    EXPECT_DOUBLE_EQ(a.r, 12);
    EXPECT_EQ(calc.ArcCenterTanArc({9, 0, 0}, {10, 0, 0}, Circle(0, 0, 2), a, 0, 360), 0);
    EXPECT_DOUBLE_EQ(a.r, 8);
    // A centre inside the other circle gets a positive radius, not a negative one.
    EXPECT_EQ(calc.ArcCenterTanArc({3, 0, 0}, {3, 0, 0}, Circle(0, 0, 10), a, 0, 360), 0);
    EXPECT_DOUBLE_EQ(a.r, 7);

    EXPECT_EQ(calc.ArcBetween2Points({0, 0, 0}, {4, 0, 2}, a, 0, 360), 0);
    EXPECT_TRUE(PointNear(a.Center, 2, 0));
    EXPECT_DOUBLE_EQ(a.r, 4);
}

TEST(ArcsFromData, ThreePoints) {
    TCadCalc calc;
    TDArc a;
    ASSERT_EQ(calc.Arc3Points({1, 0, 2}, {0, 1, 0}, {-1, 0, 0}, a, 5, 6), 0);
    EXPECT_TRUE(PointNear(a.Center, 0, 0, 1e-12));
    EXPECT_NEAR(a.r, 1, 1e-12);
    EXPECT_EQ(a.Center.z, 2);
    EXPECT_EQ(a.sa, 5);
    ASSERT_EQ(calc.Arc3Points({107, 3, 0}, {104, 7, 0}, {99, 3, 0}, a, 0, 360), 0);
    EXPECT_TRUE(PointNear(a.Center, 103, 3.125, 1e-9));

    const struct {
        TDPoint p1, p2, p3;
    } degenerate[] = {
        {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}},
        {{0, 0, 0}, {2, 2, 0}, {1, 1.0005, 0}},  // within 0.001 rad of collinear
        // Regression: the first point between the others differs by a half turn and was taken
        // for a real circle with a zero determinant (code 0, nothing written).
        {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}},
        {{0, 0, 0}, {1, 1e-9, 0}, {-1, 0, 0}},
        // Regression: coincident points wrote nothing and reported success.
        {{1, 1, 0}, {1, 1, 0}, {3, 0, 0}},
        {{1, 1, 0}, {3, 0, 0}, {3, 0, 0}},
    };
    for (const auto& c : degenerate) {
        TDArc untouched{{-7, -7, -7}, -7, -7, -7};
        EXPECT_EQ(calc.Arc3Points(c.p1, c.p2, c.p3, untouched, 0, 360), 908) << c.p2.x << "," << c.p2.y;
        EXPECT_EQ(untouched.r, -7);
    }
}

TEST(ArcsFromData, ThroughTwoPointsWithRadius) {
    TCadCalc calc;
    TDArc a1, a2;
    ASSERT_EQ(calc.ArcThrough2Points({0, 0, 0}, {2, 0, 0}, a1, a2, std::sqrt(2.0), 0, 180), 0);
    EXPECT_TRUE(PointNear(a1.Center, 1, 1, 1e-12));
    EXPECT_TRUE(PointNear(a2.Center, 1, -1, 1e-12));
    EXPECT_EQ(a1.ea, 180);
    // Just within the 1e-4 slack: both centres at the midpoint.
    ASSERT_EQ(calc.ArcThrough2Points({0, 0, 0}, {2.00005, 0, 0}, a1, a2, 1, 0, 180), 0);
    EXPECT_TRUE(PointNear(a1.Center, 1.000025, 0, 1e-12));
    EXPECT_EQ(calc.ArcThrough2Points({0, 0, 0}, {2.0002, 0, 0}, a1, a2, 1, 0, 180), -1);
    EXPECT_EQ(calc.ArcThrough2Points({1, 1, 0}, {1, 1, 0}, a1, a2, 1, 0, 180), 906);
    // Points beyond the distance guard are still too far apart.
    EXPECT_EQ(calc.ArcThrough2Points({0, 0, 0}, {300000, 0, 0}, a1, a2, 1, 0, 180), -1);
}

TEST(Fillets, BetweenTwoLines) {
    TCadCalc calc;
    TDArc a;
    ASSERT_EQ(calc.ArcTan2Lines(Line(0, 0, 10, 0), Line(0, 0, 0, 10), {5, 5, 0}, {5, 5, 0}, a, 1, 0, 90), 0);
    EXPECT_TRUE(PointNear(a.Center, 1, 1, 1e-5));
    EXPECT_EQ(a.r, 1);
    // The side points choose the quadrant.
    ASSERT_EQ(calc.ArcTan2Lines(Line(0, 0, 10, 0), Line(0, 0, 0, 10), {5, -5, 0}, {-5, 5, 0}, a, 2, 0, 90),
              0);
    EXPECT_TRUE(PointNear(a.Center, -2, -2, 1e-5));
    EXPECT_EQ(calc.ArcTan2Lines(Line(0, 0, 10, 0), Line(0, 5, 10, 5), {1, 1, 0}, {1, 1, 0}, a, 1, 0, 90),
              902);
}

TEST(Fillets, LineAndPoint) {
    TCadCalc calc;
    TDArc a;
    ASSERT_EQ(calc.ArcTanLinePoint(Line(-10, 0, 10, 0), {0, 1, 0}, {5, 1, 0}, a, 1, 0, 360), 0);
    EXPECT_TRUE(PointNear(a.Center, 1, 1, 1e-5));
    ASSERT_EQ(calc.ArcTanLinePoint(Line(-10, 0, 10, 0), {0, 1, 0}, {-5, 1, 0}, a, 1, 0, 360), 0);
    EXPECT_TRUE(PointNear(a.Center, -1, 1, 1e-5));
    ASSERT_EQ(calc.ArcTanLinePoint(Line(-10, 0, 10, 0), {2, 3, 0}, {0, 0, 0}, a, 2, 0, 360), 0);
    EXPECT_NEAR(DistToLine(a.Center, Line(-10, 0, 10, 0)), 2, 1e-5);
    EXPECT_NEAR(Dist(a.Center, {2, 3, 0}), 2, 1e-5);
    EXPECT_EQ(calc.ArcTanLinePoint(Line(-10, 0, 10, 0), {0, 3, 0}, {0, 0, 0}, a, 1, 0, 360),
              904);  // > 2r away
    EXPECT_EQ(calc.ArcTanLinePoint(Line(-10, 0, 10, 0), {0, 300000, 0}, {0, 0, 0}, a, 1, 0, 360), 904);
}

TEST(Fillets, LineAndCircle) {
    TCadCalc calc;
    TDArc a;
    const TDLine line = Line(-10, 0, 10, 0);
    ASSERT_EQ(calc.ArcTanLineArc(line, Circle(3, 4, 2), {0, 0, 0}, {0, 5, 0}, a, 2, 0, 90), 0);
    EXPECT_TRUE(PointNear(a.Center, 3 - std::sqrt(12.0), 2, 1e-5));
    EXPECT_NEAR(Dist(a.Center, {3, 4, 0}), 4, 1e-5);  // touches the circle from outside
    EXPECT_EQ(a.r, 2);
    EXPECT_EQ(calc.ArcTanLineArc(line, Circle(0, 20, 2), {0, 0, 0}, {0, 5, 0}, a, 1, 0, 90), 904);
}

TEST(Fillets, TwoCirclesAndCircleWithPoint) {
    TCadCalc calc;
    TDArc a;
    ASSERT_EQ(calc.ArcTan2Arcs(Circle(0, 0, 1), Circle(4, 0, 1), {0, 5, 0}, {4, 5, 0}, a, 1.5, 0, 180), 0);
    EXPECT_TRUE(PointNear(a.Center, 2, 1.5, 1e-9));
    ASSERT_EQ(calc.ArcTan2Arcs(Circle(0, 0, 1), Circle(4, 0, 1), {0, -5, 0}, {4, -5, 0}, a, 1.5, 0, 180), 0);
    EXPECT_TRUE(PointNear(a.Center, 2, -1.5, 1e-9));
    EXPECT_EQ(calc.ArcTan2Arcs(Circle(0, 0, 1), Circle(10, 0, 1), {0, 5, 0}, {4, 5, 0}, a, 1, 0, 180), 905);

    ASSERT_EQ(calc.ArcTanArcPoint(Circle(0, 0, 2), {3, 0, 0}, {3, 5, 0}, a, 1, 0, 360), 0);
    EXPECT_NEAR(Dist(a.Center, {3, 0, 0}), 1, 1e-9);
    EXPECT_NEAR(Dist(a.Center, {0, 0, 0}), 3, 1e-9);
    EXPECT_GT(a.Center.y, 0);
    EXPECT_EQ(calc.ArcTanArcPoint(Circle(0, 0, 2), {30, 0, 0}, {3, 5, 0}, a, 1, 0, 360), 905);
}

TEST(TangentCircles, ThreeLines) {
    TCadCalc calc;
    TDArc a;
    // Triangle (0,0) (4,0) (0,3): incircle of radius 1 at (1,1).
    const TDLine l1 = Line(0, 0, 4, 0), l2 = Line(4, 0, 0, 3), l3 = Line(0, 3, 0, 0);
    ASSERT_EQ(calc.ArcTan3Lines(l1, l2, l3, {1, 1, 0}, a, 0, 360), 0);
    EXPECT_TRUE(PointNear(a.Center, 1, 1, 1e-12));
    EXPECT_NEAR(a.r, 1, 1e-12);
    // An excircle, chosen by the reference: tangent to all three lines.
    ASSERT_EQ(calc.ArcTan3Lines(l1, l2, l3, {10, 10, 0}, a, 0, 360), 0);
    EXPECT_GT(a.r, 1);
    for (const TDLine& l : {l1, l2, l3}) EXPECT_NEAR(DistToLine(a.Center, l), a.r, 1e-9);
    // Two parallels and a crossing line still have tangent circles; three parallels do not.
    ASSERT_EQ(calc.ArcTan3Lines(Line(0, 0, 1, 0), Line(0, 2, 1, 2), Line(5, -1, 5, 3), {0, 1, 0}, a, 0, 360),
              0);
    EXPECT_TRUE(PointNear(a.Center, 4, 1, 1e-12));
    EXPECT_EQ(calc.ArcTan3Lines(Line(0, 0, 1, 0), Line(0, 2, 1, 2), Line(0, 5, 3, 5), {0, 1, 0}, a, 0, 360),
              -1);
    // Three lines through one point.
    EXPECT_EQ(calc.ArcTan3Lines(Line(0, 0, 1, 0), Line(0, 0, 1, 1), Line(0, 0, 0, 1), {0, 1, 0}, a, 0, 360),
              904);
}

TEST(TangentLines, CommonTangentOfTwoCircles) {
    TCadCalc calc;
    TDLine l;
    ASSERT_EQ(calc.LineTan2Arcs(Circle(0, 0, 1), Circle(5, 0, 1), {0, 2, 0}, {5, 2, 0}, l), 0);
    EXPECT_TRUE(PointNear(l.Point1, 0, 1, 1e-12));
    EXPECT_TRUE(PointNear(l.Point2, 5, 1, 1e-12));
    // A crossing tangent, from above on the first to below on the second.
    ASSERT_EQ(calc.LineTan2Arcs(Circle(0, 0, 1), Circle(5, 0, 2), {0, 1, 0}, {5, -2, 0}, l), 0);
    EXPECT_NEAR(Dist(l.Point1, {0, 0, 0}), 1, 1e-12);
    EXPECT_NEAR(Dist(l.Point2, {5, 0, 0}), 2, 1e-12);
    EXPECT_NEAR(DistToLine({0, 0, 0}, l), 1, 1e-9);
    EXPECT_NEAR(DistToLine({5, 0, 0}, l), 2, 1e-9);
    EXPECT_GT(l.Point1.y, 0);
    EXPECT_LT(l.Point2.y, 0);

    EXPECT_EQ(calc.LineTan2Arcs(Circle(1, 1, 1), Circle(1, 1, 3), {0, 0, 0}, {0, 0, 0}, l), 906);
    EXPECT_EQ(calc.LineTan2Arcs(Circle(0, 0, 5), Circle(1, 0, 1), {0, 0, 0}, {0, 0, 0}, l), 904);  // inside
}

}  // namespace
}  // namespace plandor
