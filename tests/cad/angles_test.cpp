#include "cad/Angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cad/CadDraw.h"
#include "cad/Elements.h"

namespace plandor {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A zero difference becomes 1e-7 with the start raised, so axis directions land just beside the axis.
TEST(Angles, VectorAngleFollowsTheDirectionRule) {
    constexpr double k = kDegPerRad;
    struct Case {
        double x2, y2, expected;
    };
    const Case cases[] = {
        {10, 0, 360 - std::atan(1e-7 / 10) * k},   // right: just under 360
        {-10, 0, 180 + std::atan(1e-7 / 10) * k},  // left: just over 180
        {0, 10, 180 - std::atan(10 / 1e-7) * k},   // up: just over 90
        {0, -10, 180 + std::atan(10 / 1e-7) * k},  // down: just under 270
        {1, 1, std::atan(1.0) * k},
        {-1, 1, 180 - std::atan(1.0) * k},
        {-1, -1, 180 + std::atan(1.0) * k},
        {1, -1, 360 - std::atan(1.0) * k},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(VectorAngle(0, 0, c.x2, c.y2), c.expected, 1e-12) << c.x2 << "," << c.y2;
        EXPECT_NEAR(VectorAngle(10, -20, 10 + c.x2, -20 + c.y2), c.expected, 1e-9) << c.x2 << "," << c.y2;
    }
    EXPECT_GT(VectorAngle(0, 0, 0, 10), 90);
    EXPECT_LT(VectorAngle(0, 0, 0, -10), 270);
    EXPECT_GT(VectorAngle(0, 0, 10, 0), 359.999);
    EXPECT_LT(VectorAngle(0, 0, 10, 0), 360);
    EXPECT_EQ(VectorAngle(0, 0, kNaN, 1), 0);
    EXPECT_EQ(VectorAngle(0, 0, kInf, 1), 0);
}

// Guards against normalising by repeated +-360, which never ends for huge or infinite angles.
TEST(Angles, NormalizeAngleUsesRemaindersAndRejectsNonFinite) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {{0, 0},    {360, 0},       {725, 5},  {-90, 270},
                          {-720, 0}, {359.5, 359.5}, {kInf, 0}, {kNaN, 0}};
    for (const Case& c : cases) EXPECT_NEAR(NormalizeAngle(c.in), c.out, 1e-9) << c.in;
    for (double big : {1e300, -1e300, 1e17, -1e-300}) {
        const double r = NormalizeAngle(big);
        EXPECT_GE(r, 0) << big;
        EXPECT_LT(r, 360) << big;
    }
}

TEST(Angles, ArcSweepIsCounterClockwise) {
    EXPECT_EQ(ArcSweep(10, 30), 20);
    EXPECT_EQ(ArcSweep(350, 10), 20);
    EXPECT_EQ(ArcSweep(45, 45), 360);
}

// Guards the figure every pattern is computed with.
TEST(Angles, ConversionsUseTheOneFigure) {
    EXPECT_EQ(DegToRad(90), 90 / 57.2957795131);
    EXPECT_EQ(RadToDeg(1), 57.2957795131);
}

// Guards the coordinates of rotated elements (the modified patterns): the rotation measures a
// point's direction with its own shorter figure, and measuring with kDegPerRad moves the copy.
TEST(Angles, RotationMeasuresDirectionsWithItsOwnFigure) {
    TCadDraw cad;
    cad.MakePoint(3, 4, 0);
    RotateElement(cad.Elements(), 0, 1, 0, 0, 30);
    ASSERT_EQ(cad.Elements().Count(), 2);
    const TElement& copy = cad.Elements()[1];
    const double kept = (std::atan(4.0 / 3.0) * 57.29577951 + 30) / 57.2957795131;
    EXPECT_EQ(copy.GetCoord(1), 5 * std::cos(kept));
    EXPECT_EQ(copy.GetCoord(2), 5 * std::sin(kept));
    const double unified = DegToRad(VectorAngle(0, 0, 3, 4) + 30);
    EXPECT_NE(copy.GetCoord(1), 5 * std::cos(unified));
}

}  // namespace
}  // namespace plandor
