#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "GeometryTestUtil.h"
#include "geometry/CadCalc.h"

namespace plandor {
namespace {

using testing::Circle;
using testing::Dist;
using testing::Line;
using testing::PointNear;

TEST(CircleIntersection, NearerPointToTheReference) {
    TCadCalc calc;
    TDPoint p;
    EXPECT_EQ(calc.Point2Arcs(Circle(0, 0, 5), Circle(8, 0, 5), {4, 10, 0}, p), 0);
    EXPECT_TRUE(PointNear(p, 4, 3));
    EXPECT_EQ(calc.Point2Arcs(Circle(0, 0, 5), Circle(8, 0, 5), {4, -10, 0}, p), 0);
    EXPECT_TRUE(PointNear(p, 4, -3));
    // Equally near: the second intersection.
    EXPECT_EQ(calc.Point2Arcs(Circle(0, 0, 5), Circle(8, 0, 5), {0, 0, 0}, p), 0);
    EXPECT_TRUE(PointNear(p, 4, -3));

    TDPoint p1, p2;
    EXPECT_EQ(calc.Points2Arcs(TDArc{{0, 0, 7}, 5, 0, 360}, Circle(8, 0, 5), p1, p2), 0);
    EXPECT_TRUE(PointNear(p1, 4, 3));
    EXPECT_TRUE(PointNear(p2, 4, -3));
    EXPECT_EQ(p1.z, 7);  // the first circle's z
    EXPECT_EQ(p2.z, 7);
}

TEST(CircleIntersection, PointsLieOnBothCircles) {
    TCadCalc calc;
    const struct {
        TDArc a, b;
    } cases[] = {
        {Circle(0, 0, 5), Circle(3, 4, 4)},
        {Circle(5000, -3000, 12.5), Circle(5010, -2995, 7.25)},  // far from the origin
        {Circle(-2, 1, 3), Circle(-2, 4, 2)},                    // centres one above the other
        {Circle(0, 0, 10), Circle(9, 0, 1)},                     // touching from inside
        {Circle(0, 0, 1), Circle(2, 0, 1)},                      // touching from outside
        {Circle(1, 1, 1e-3), Circle(1.0015, 1.0005, 1e-3)},
    };
    for (const auto& c : cases) {
        TDPoint p1, p2;
        ASSERT_EQ(calc.Points2Arcs(c.a, c.b, p1, p2), 0) << c.b.Center.x;
        for (const TDPoint& p : {p1, p2}) {
            EXPECT_NEAR(Dist(p, c.a.Center), c.a.r, 1e-9 * (1 + c.a.r)) << c.b.Center.x;
            EXPECT_NEAR(Dist(p, c.b.Center), c.b.r, 1e-9 * (1 + c.b.r)) << c.b.Center.x;
        }
    }
}

TEST(CircleIntersection, CirclesThatDoNotMeet) {
    // Regression: one circle inside the other gave code 0 and the point (50, +-48.99) on neither.
    TCadCalc calc;
    const struct {
        TDArc a, b;
        int code;
    } cases[] = {
        {Circle(0, 0, 10), Circle(1, 0, 1), 905},  // inside, apart along x
        {Circle(0, 0, 10), Circle(0, 1, 1), 905},  // inside, apart along y
        {Circle(0, 0, 1), Circle(3, 1, 10), 905},  // the first inside the second
        {Circle(0, 0, 1), Circle(2.0002, 0, 1), 905},
        {Circle(0, 0, 1), Circle(0, 2.0002, 1), 905},
        {Circle(0, 0, 1), Circle(300000, 0, 1), 905},  // beyond the distance guard
        {Circle(0, 0, 1), Circle(0, 0, 1), 906},
        {Circle(3, 3, 1), Circle(3, 3, 2), 906},  // concentric wins over "inside"
    };
    for (const auto& c : cases) {
        TDPoint p{-7, -7, -7}, p1 = p, p2 = p;
        EXPECT_EQ(calc.Point2Arcs(c.a, c.b, {0, 0, 0}, p), c.code) << c.b.Center.x << "," << c.b.Center.y;
        EXPECT_EQ(calc.Points2Arcs(c.a, c.b, p1, p2), c.code);
        EXPECT_EQ(p.x, -7);  // untouched on failure
        EXPECT_EQ(p1.x, -7);
    }
}

TEST(CircleIntersection, OneToleranceInBothOrientations) {
    // Regression: unit circles 2.00005 apart met along x but gave 904 along y, and took the
    // absolute value of the negative discriminant, which moved the touching point off the axis.
    TCadCalc calc;
    TDPoint p1, p2;
    ASSERT_EQ(calc.Points2Arcs(Circle(0, 0, 1), Circle(2.00005, 0, 1), p1, p2), 0);
    EXPECT_TRUE(PointNear(p1, 1.000025, 0, 1e-12));
    EXPECT_TRUE(PointNear(p2, 1.000025, 0, 1e-12));
    ASSERT_EQ(calc.Points2Arcs(Circle(0, 0, 1), Circle(0, 2.00005, 1), p1, p2), 0);
    EXPECT_TRUE(PointNear(p1, 0, 1.000025, 1e-12));
    EXPECT_TRUE(PointNear(p2, 0, 1.000025, 1e-12));
    // Exactly touching: the touching point itself, with no sideways offset.
    ASSERT_EQ(calc.Points2Arcs(Circle(0, 0, 1), Circle(2, 0, 1), p1, p2), 0);
    EXPECT_TRUE(PointNear(p1, 1, 0, 1e-12));
    // Inside, within the tolerance of touching.
    ASSERT_EQ(calc.Points2Arcs(Circle(0, 0, 10), Circle(0, 8.99995, 1), p1, p2), 0);
    EXPECT_TRUE(PointNear(p1, 0, 10, 1e-4));
}

TEST(CircleIntersection, RandomPairsMeetOrReport905) {
    // Whatever the placement: either both points lie on both circles, or the circles really are
    // apart or nested (code 905); never a success with points on neither.
    TCadCalc calc;
    std::mt19937 rng(20261215);
    std::uniform_real_distribution<double> centre(-50, 50), radius(0.01, 30);
    int met = 0, apart = 0;
    for (int i = 0; i < 5000; ++i) {
        const TDArc a = Circle(centre(rng), centre(rng), radius(rng));
        const TDArc b = Circle(a.Center.x + centre(rng) / 2, a.Center.y + centre(rng) / 2, radius(rng));
        const double d = Dist(a.Center, b.Center);
        TDPoint p1, p2;
        const int code = calc.Points2Arcs(a, b, p1, p2);
        if (d > a.r + b.r + 1e-4 || d < std::fabs(a.r - b.r) - 1e-4) {
            EXPECT_EQ(code, 905) << i;
            ++apart;
        } else if (d < a.r + b.r - 1e-4 && d > std::fabs(a.r - b.r) + 1e-4) {
            ASSERT_EQ(code, 0) << i;
            for (const TDPoint& p : {p1, p2}) {
                EXPECT_NEAR(Dist(p, a.Center), a.r, 1e-7) << i;
                EXPECT_NEAR(Dist(p, b.Center), b.r, 1e-7) << i;
            }
            ++met;
        }
    }
    EXPECT_GT(met, 1000);
    EXPECT_GT(apart, 1000);
}

TEST(LineIntersection, SlopesAndParallels) {
    TCadCalc calc;
    TDPoint p{0, 0, 5};
    EXPECT_EQ(calc.Point2Lines(Line(0, 0, 2, 2), Line(0, 2, 2, 0), p), 0);
    EXPECT_TRUE(PointNear(p, 1, 1, 1e-12));
    EXPECT_EQ(p.z, 0);
    // A vertical line stands in as a very steep one.
    EXPECT_EQ(calc.Point2Lines(Line(5, 0, 5, 10), Line(0, 3, 10, 3), p), 0);
    EXPECT_TRUE(PointNear(p, 5, 3, 1e-5));
    p = {-7, -7, 0};
    EXPECT_EQ(calc.Point2Lines(Line(0, 0, 1, 1), Line(0, 1, 1, 2), p), 902);
    EXPECT_EQ(calc.Point2Lines(Line(0, 0, 1, 0), Line(5, 1, 2, 1), p), 902);
    EXPECT_EQ(p.x, -7);
}

TEST(ClosestPoints, FootOnLineAndCirclePoint) {
    TCadCalc calc;
    TDPoint q;
    EXPECT_EQ(calc.GetClosestPointLine(Line(0, 0, 4, 4), {0, 4, 0}, q), 0);
    EXPECT_TRUE(PointNear(q, 2, 2, 1e-6));
    EXPECT_EQ(calc.GetClosestPointLine(Line(-5, 1, 5, 1), {2, 7, 0}, q), 0);
    EXPECT_TRUE(PointNear(q, 2, 1, 1e-5));
    EXPECT_EQ(calc.GetClosestPointLine(Line(3, 3, 3, 3), {0, 0, 0}, q), 903);  // no direction

    EXPECT_EQ(calc.GetClosestPointArc(Circle(1, 1, 2), {1, 5, 0}, q), 0);
    EXPECT_TRUE(PointNear(q, 1, 3, 1e-6));
}

TEST(LineCircle, ReferencePicksTheIntersection) {
    TCadCalc calc;
    const struct {
        TDLine line;
        TDPoint ref;
        double x, y;
    } cases[] = {
        {Line(-10, 0, 10, 0), {10, 1, 0}, 5, 0},
        {Line(-10, 0, 10, 0), {-10, 1, 0}, -5, 0},
        {Line(10, 0, -10, 0), {-10, 1, 0}, -5, 0},  // direction of the line does not matter
        {Line(-10, 3, 10, 3), {4, 10, 0}, 4, 3},
        {Line(-10, 3, 10, 3), {-4, 10, 0}, -4, 3},
        // Regression: a reference nearer to the mirror image of an intersection across the
        // diameter parallel to the line selected that image, a point off the line.
        {Line(-1, -11, 1, 9), {0, 10, 0}, 0.59643, 4.96430},
        {Line(-1, -11, 1, 9), {0, -10, 0}, -0.39841, -4.98410},
        {Line(-10, 5, 10, 5), {1, 1, 0}, 0, 5},   // tangent
        {Line(-10, 5, 10, 5), {0, -9, 0}, 0, 5},  // tangent, reference beyond the centre
    };
    for (const auto& c : cases) {
        TDPoint p;
        EXPECT_EQ(calc.PointLineArc(c.line, Circle(0, 0, 5), c.ref, p), 0);
        EXPECT_TRUE(PointNear(p, c.x, c.y, 2e-4)) << c.ref.x << "," << c.ref.y;
    }
    // A line that misses still gives a point of the circle (and code 0).
    TDPoint p;
    EXPECT_EQ(calc.PointLineArc(Line(-10, 8, 10, 8), Circle(0, 0, 5), {0, 8, 0}, p), 0);
    EXPECT_NEAR(std::hypot(p.x, p.y), 5, 1e-9);
}

TEST(LineCircle, RandomSecantsGiveAPointOnTheLine) {
    // With the reference near one intersection, the result is that intersection, on line and circle.
    TCadCalc calc;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-20, 20), angle(0, 2 * 3.14159265358979), unit(0, 1);
    for (int i = 0; i < 2000; ++i) {
        const TDArc c = Circle(coord(rng), coord(rng), 1 + 10 * unit(rng));
        const double t = angle(rng), u = angle(rng);
        // A chord between two circle points, extended both ways.
        const TDPoint a{c.Center.x + c.r * std::cos(t), c.Center.y + c.r * std::sin(t), 0};
        const TDPoint b{c.Center.x + c.r * std::cos(u), c.Center.y + c.r * std::sin(u), 0};
        if (Dist(a, b) < 0.05 * c.r) continue;
        const TDLine line{{2 * a.x - b.x, 2 * a.y - b.y, 0}, {2 * b.x - a.x, 2 * b.y - a.y, 0}};
        const TDPoint ref{a.x + 0.1 * (a.x - c.Center.x), a.y + 0.1 * (a.y - c.Center.y), 0};
        TDPoint p;
        EXPECT_EQ(calc.PointLineArc(line, c, ref, p), 0);
        EXPECT_TRUE(PointNear(p, a.x, a.y, 1e-4)) << i;
    }
}

TEST(Lines, FromPointsAnglesAndOffsets) {
    TCadCalc calc;
    TDLine l;
    EXPECT_EQ(calc.Line2Points({1, 1, 1}, {1, 1, 1}, l), 903);
    EXPECT_EQ(calc.Line2Points({1, 1, 1}, {2, 1, 1}, l), 0);
    EXPECT_EQ(l.Point2.x, 2);

    EXPECT_EQ(calc.LinePointAngle({1, 1, 7}, l, 90, 2), 0);
    EXPECT_TRUE(PointNear(l.Point1, 1, 1));
    EXPECT_TRUE(PointNear(l.Point2, 1, 3, 1e-8));
    EXPECT_EQ(l.Point1.z, 0);

    EXPECT_EQ(calc.LineOffset(Line(0, 0, 10, 0), {5, 3, 0}, l, 2), 0);
    EXPECT_TRUE(PointNear(l.Point1, 0, 2, 1e-5));
    EXPECT_TRUE(PointNear(l.Point2, 10, 2, 1e-5));
    EXPECT_EQ(calc.LineOffset(Line(0, 0, 10, 10), {0, 10, 0}, l, std::sqrt(2.0)), 0);
    EXPECT_TRUE(PointNear(l.Point1, -1, 1, 1e-5));

    EXPECT_EQ(calc.LineParPoint({5, -3, 0}, Line(0, 0, 10, 0), l), 0);
    EXPECT_TRUE(PointNear(l.Point1, 0, -3, 1e-5));
    EXPECT_TRUE(PointNear(l.Point2, 10, -3, 1e-5));

    EXPECT_EQ(calc.LinePerpPoint({5, 3, 0}, Line(0, 0, 10, 0), l), 0);
    EXPECT_TRUE(PointNear(l.Point1, 5, 3));
    EXPECT_TRUE(PointNear(l.Point2, 5, 0, 1e-5));

    // Tangent with a direction: touches at the circle point 90 degrees on.
    EXPECT_EQ(calc.LineTanAngle(Circle(0, 0, 2), l, 0, 5), 0);
    EXPECT_TRUE(PointNear(l.Point1, 0, 2, 1e-8));
    EXPECT_TRUE(PointNear(l.Point2, 5, 2, 1e-8));
}

TEST(Lines, TangentFromAPoint) {
    TCadCalc calc;
    TDLine l;
    ASSERT_EQ(calc.LineTangentPoint({0, 10, 0}, {10, 0, 0}, Circle(0, 0, 5), l), 0);
    EXPECT_TRUE(PointNear(l.Point1, 10, 0));
    EXPECT_TRUE(PointNear(l.Point2, 2.5, 5 * std::sqrt(3.0) / 2, 1e-9));
    ASSERT_EQ(calc.LineTangentPoint({0, -10, 0}, {10, 0, 0}, Circle(0, 0, 5), l), 0);
    EXPECT_TRUE(PointNear(l.Point2, 2.5, -5 * std::sqrt(3.0) / 2, 1e-9));
    // Tangent from a point on the circle is that point.
    ASSERT_EQ(calc.LineTangentPoint({0, 10, 0}, {0, 5, 0}, Circle(0, 0, 5), l), 0);
    EXPECT_TRUE(PointNear(l.Point2, 0, 5, 1e-9));
    EXPECT_EQ(calc.LineTangentPoint({0, 10, 0}, {1, 1, 0}, Circle(0, 0, 5), l), 908);  // inside
    // Regression: the guarded distance read 0 for a point far away and called it inside.
    ASSERT_EQ(calc.LineTangentPoint({0, 10, 0}, {200000, 0, 0}, Circle(0, 0, 5), l), 0);
    EXPECT_NEAR(std::hypot(l.Point2.x, l.Point2.y), 5, 1e-6);
    EXPECT_GT(l.Point2.y, 4.99);
}

}  // namespace
}  // namespace plandor
