/*
 * Compares TCadCalc's measuring and helper functions with hand-computed values. The tests cover
 * error texts, angle normalisation, direction and vertex angles, guarded and unguarded distances,
 * arc spans and lengths, arc midpoints and end points, points on circles, midpoints, rectangle
 * overlap, and the pluggable expression evaluator. Most tests are tables of inputs run through one
 * rule, and each failure is labelled with the input that produced it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "GeometryTestUtil.h"
#include "geometry/CadCalc.h"

namespace plandor {
namespace {

using testing::Line;
using testing::PointNear;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(CadCalcMeasure, VersionAndErrorTexts) {
    TCadCalc calc;
    EXPECT_EQ(calc.Version(), "3.0.0.0");
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "Undefined"},
        {-1, "Undefined"},
        {901, "Undefined"},
        {902, "PARALLEL LINES"},
        {903, "UNDEFINED LINE"},
        {904, "ARC DOES NOT INTERSECT"},
        {905, "RADIUS DOES NOT INTERSECT"},
        {906, "CONCENTRIC CIRCLES"},
        {907, "CAN'T ALLOCATE MEMORY"},
        {908, "3 POINTS ON SAME LINE"},
        {909, "Undefined"},
    };
    for (const auto& c : cases) EXPECT_EQ(calc.CalcErr(c.code), c.text) << c.code;
}

TEST(CadCalcMeasure, FixAngleBringsIntoRangeAndEnds) {
    TCadCalc calc;
    const struct {
        double in, out;
    } cases[] = {{0, 0},
                 {360, 0},
                 {725, 5},
                 {-30, 330},
                 {-360, 0},
                 {-720.5, 359.5},
                 {359.9999943, 359.9999943},
                 // A tiny negative angle must not come out as 360 itself.
                 {-1e-20, 0}};
    for (const auto& c : cases) EXPECT_NEAR(calc.FixAngle(c.in), c.out, 1e-9) << c.in;
    // Regression: normalising by repeated +-360 never ended for huge or infinite angles.
    for (const double huge : {1e300, -1e300, 1e17, kInf, -kInf, kNaN}) {
        const double a = calc.FixAngle(huge);
        EXPECT_GE(a, 0) << huge;
        EXPECT_LT(a, 360) << huge;
    }
}

TEST(CadCalcMeasure, GetAngleFollowsTheNudgedQuadrantRule) {
    TCadCalc calc;
    // The table expects each axis direction to be moved off the axis by this nudge. The +x
    // direction gives 360 - nudge, about 359.9999943, which the last check of this test states
    // directly; diagonals come out exact, and coincident points give 0.
    const double nudge = std::atan(1e-7) * kDegPerRad;
    const struct {
        double x2, y2, angle;
    } cases[] = {
        {1, 0, 360 - nudge},  // exactly right: just under 360, not 0
        {-1, 0, 180 + nudge}, {0, 1, 90 + nudge}, {0, -1, 270 - nudge},
        {1, 1, 45},           {-1, 1, 135},       {-1, -1, 225},
        {1, -1, 315},         {0, 0, 0},          {std::sqrt(3.0), 1, 30},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(calc.GetAngle(0, 0, c.x2, c.y2), c.angle, 1e-7) << c.x2 << "," << c.y2;
        // The same offsets from (10,-20) must give the same angle, so only the difference between
        // the points matters.
        EXPECT_NEAR(calc.GetAngle(10, -20, 10 + c.x2, -20 + c.y2), c.angle, 1e-7);
        // Exact equality: GetAngle2Points and GetAngleLine must return precisely what GetAngle
        // returns for the same coordinates.
        EXPECT_EQ(calc.GetAngle2Points({0, 0, 0}, {c.x2, c.y2, 0}), calc.GetAngle(0, 0, c.x2, c.y2));
        EXPECT_EQ(calc.GetAngleLine(Line(0, 0, c.x2, c.y2)), calc.GetAngle(0, 0, c.x2, c.y2));
    }
    EXPECT_NEAR(calc.GetAngle(0, 0, 1, 0), 359.9999943, 1e-7);
}

TEST(CadCalcMeasure, AngleOfLineIsExactOnTheAxes) {
    TCadCalc calc;
    const struct {
        double x2, y2, angle;
    } cases[] = {{1, 1, 45},   {-1, -1, 225}, {-1, 1, 135}, {1, -1, 315}, {0, 3, 90},
                 {0, -3, 270}, {-2, 0, 180},  {2, 0, 0},    {0, 0, 0}};
    // Unlike GetAngle, AngleOfLine puts axis directions exactly on 0, 90, 180 and 270, and gives 0
    // for a zero-length line.
    for (const auto& c : cases) EXPECT_NEAR(calc.AngleOfLine(Line(0, 0, c.x2, c.y2)), c.angle, 1e-6);
}

TEST(CadCalcMeasure, VertexAngle) {
    TCadCalc calc;
    EXPECT_NEAR(calc.GetVertexAngle(1, 0, 0, 0, 0, 0, 0, 1, 0), 90, 1e-9);
    // The argument order is arm end, vertex, arm end. Here the arms are (1,0,0) and (0,0,3) from
    // the vertex (1,5,1), so the angle is 90.
    EXPECT_NEAR(calc.GetVertexAngle(2, 5, 1, 1, 5, 1, 1, 5, 4), 90, 1e-9);  // 3D, away from the origin
    EXPECT_NEAR(calc.GetVertexAngle(1, 1, 0, 0, 0, 0, 1, 0, 0), 45, 1e-6);
    EXPECT_EQ(calc.GetVertexAngle(0, 0, 0, 0, 0, 0, 1, 0, 0), 0);  // zero-length arm
}

TEST(CadCalcMeasure, VertexAngleOfCollinearArmsIsNeverNaN) {
    // Regression: rounding pushed the cosine of these parallel arms just past +-1 and arccos gave NaN.
    TCadCalc calc;
    const struct {
        double x, y, z, k;
    } arms[] = {
        {0.1, 0.1, 0.3, 2}, {0.1, 0.1, 0.1, 3}, {0.1, 0.1, 0.7, 3}, {0.1, 0.1, 1.1, 7}, {0.1, 0.2, 0.3, 1.5}};
    for (const auto& a : arms) {
        // Scaling an arm by k or -k keeps the arms parallel, so the expected angles are exactly 0
        // and 180, and never NaN.
        EXPECT_NEAR(calc.GetVertexAngle(a.x, a.y, a.z, 0, 0, 0, a.k * a.x, a.k * a.y, a.k * a.z), 0, 1e-5);
        EXPECT_NEAR(calc.GetVertexAngle(a.x, a.y, a.z, 0, 0, 0, -a.k * a.x, -a.k * a.y, -a.k * a.z), 180,
                    1e-5);
    }
}

TEST(CadCalcMeasure, DistancesAndTheirGuards) {
    TCadCalc calc;
    EXPECT_DOUBLE_EQ(calc.Distance(1, 1, 4, 5), 5);
    // Distance returns 0 once a coordinate difference passes 100000: exactly 100000 is measured,
    // while 100001 reads as 0, and so does NaN.
    EXPECT_EQ(calc.Distance(0, 0, 100001, 0), 0);  // beyond the guard along x
    EXPECT_EQ(calc.Distance(0, 0, 0, -100001), 0);
    EXPECT_DOUBLE_EQ(calc.Distance(0, 0, 100000, 0), 100000);
    EXPECT_EQ(calc.Distance(0, 0, kNaN, 0), 0);
    EXPECT_DOUBLE_EQ(calc.Distance2Points({1, 1, 9}, {4, 5, -9}), 5);  // z ignored
    EXPECT_DOUBLE_EQ(calc.Distance3D({0, 0, 0}, {1, 2, 2}), 3);
    EXPECT_DOUBLE_EQ(calc.Distance3D({0, 0, 0}, {300000, 0, 0}), 300000);  // no guard in 3D
    EXPECT_DOUBLE_EQ(calc.GetLineLength(TDLine{{1, 1, 1}, {2, 3, 3}}), 3);
}

TEST(CadCalcMeasure, ArcSpanLengthMiddleAndEnds) {
    TCadCalc calc;
    const struct {
        double sa, ea, span;
    } spans[] = {{10, 100, 90}, {300, 30, 90}, {45, 45, 360}, {0, 360, 360}, {90, 0, 270}};
    // The span runs counterclockwise from sa to ea. From 300 to 30 it wraps through 0 for 90
    // degrees, equal angles give a full 360, and 90 to 0 gives 270.
    for (const auto& s : spans)
        EXPECT_DOUBLE_EQ(calc.GetArcAngle(s.sa, s.ea), s.span) << s.sa << ".." << s.ea;
    // Length is radius times span in radians: 2 x pi/2 = pi. A radius of -2 with the 300-to-30
    // span also gives pi, so the radius's magnitude is used.
    EXPECT_NEAR(calc.GetArcLength(2, 0, 90), std::numbers::pi, 1e-12);
    EXPECT_NEAR(calc.GetArcLength(-2, 300, 30), std::numbers::pi, 1e-12);

    // The middle of an arc crossing 0 degrees, with the arc's z.
    const TDPoint mid = calc.MidArc(TDArc{{1, 1, 5}, 2, 300, 30});
    // The 300-to-30 arc's middle is at 345 degrees, that is -15 degrees, on radius 2 about (1,1).
    EXPECT_TRUE(PointNear(mid, 1 + 2 * std::cos(-15 * std::numbers::pi / 180),
                          1 + 2 * std::sin(-15 * std::numbers::pi / 180), 1e-8));
    EXPECT_EQ(mid.z, 5);

    double sx = 0, sy = 0, ex = 0, ey = 0;
    // Returns 1 and writes the points at sa and ea: (3,1) at 0 degrees and (1,3) at 90 degrees. A
    // radius of 0 returns 0 and writes nothing.
    EXPECT_EQ(calc.GetArcEndPoints(TDArc{{1, 1, 0}, 2, 0, 90}, sx, sy, ex, ey), 1);
    EXPECT_NEAR(sx, 3, 1e-9);
    EXPECT_NEAR(sy, 1, 1e-9);
    EXPECT_NEAR(ex, 1, 1e-8);
    EXPECT_NEAR(ey, 3, 1e-9);
    double u[4] = {7, 7, 7, 7};
    EXPECT_EQ(calc.GetArcEndPoints(TDArc{{1, 1, 0}, 0, 0, 90}, u[0], u[1], u[2], u[3]), 0);
    for (const double v : u) EXPECT_EQ(v, 7);  // radius 0 writes nothing
}

TEST(CadCalcMeasure, PointsOnCirclesAndMidpoints) {
    TCadCalc calc;
    TDPoint p;
    EXPECT_EQ(calc.PointArcAngle(TDArc{{2, 3, 4}, 5, 0, 360}, p, 90), 0);
    EXPECT_TRUE(PointNear(p, 2, 8, 1e-8));
    EXPECT_EQ(p.z, 4);
    calc.PointArcAngle(TDArc{{2, 3, 4}, 0, 0, 360}, p, 45);  // radius 0: the origin, not the centre
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 0);

    // The arguments are x1, y1, z1, x2, y2, z2, so (2,4,6) and (4,8,10) average to (3,6,8).
    const TDPoint m = calc.MidPoint(2, 4, 6, 4, 8, 10);
    EXPECT_EQ(m.x, 3);
    EXPECT_EQ(m.y, 6);
    EXPECT_EQ(m.z, 8);
    const TDPoint m2 = calc.MidPoint2Points({-1, -1, 0}, {1, 3, 2});
    EXPECT_TRUE(PointNear(m2, 0, 1));
    EXPECT_EQ(m2.z, 1);

    TDPoint q{0, 0, 9};
    calc.PointCenterArc(TDArc{{5, 6, 7}, 1, 0, 360}, q);
    EXPECT_TRUE(PointNear(q, 5, 6));
    // PointXYZ overwrites all three coordinates and returns 1.
    EXPECT_EQ(calc.PointXYZ(q, 1, 2, 3), 1);
    EXPECT_EQ(q.z, 3);
}

TEST(CadCalcMeasure, LineInRectUsesStrictOverlap) {
    TCadCalc calc;
    // Read from the cases, the rectangle's corners are (10,10) and (20,20). The segment's bounding
    // box, taken from either corner order, must overlap it strictly, so touching an edge alone
    // does not count.
    const TFloatRect r{10, 10, 20, 20};
    const struct {
        TFloatPoint p1, p2;
        bool overlaps;
    } cases[] = {
        {{0, 0}, {15, 15}, true},   {{25, 25}, {12, 12}, true},  // corners given in either order
        {{12, 12}, {13, 13}, true},                              // inside
        {{0, 0}, {30, 30}, true},                                // around
        {{0, 0}, {10, 15}, false},                               // touches the left edge only
        {{20, 0}, {30, 30}, false},                              // touches the right edge only
        {{0, 21}, {30, 30}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc.LineInRect(r, c.p1, c.p2), c.overlaps)
            << c.p1.X << "," << c.p1.Y << " " << c.p2.X << "," << c.p2.Y;
}

TEST(CadCalcMeasure, ParseUsesTheHandedInEvaluator) {
    TCadCalc calc;
    // With no evaluator set, Parse returns 0. After SetParser, the text is handed to the given
    // callable and its result is returned.
    EXPECT_EQ(calc.Parse("2+3"), 0);
    calc.SetParser([](std::string_view text) { return text == "2+3" ? 5.0 : -1.0; });
    EXPECT_EQ(calc.Parse("2+3"), 5);
}

}  // namespace
}  // namespace plandor
