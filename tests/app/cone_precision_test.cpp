// Cone figures solved and developed from the values as typed, to the last digits: a near-cylinder's
// flat radii hang on the small difference of its two diameters, so a rounding of the diameters on
// the way from the field to the pattern moves them by inches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "calculate_fixture.h"
#include "cad/Elements.h"
#include "core/cone/ConeSolver.h"
#include "core/input/Units.h"
#include "core/input/ValueFormat.h"
#include "core/pattern/DrawPattern.h"

namespace plandor {
namespace {

using testing::CalcBench;

// A full regular frustum from first principles, inches and degrees: the slant height, the radii
// of the two arcs (each end's distance from the apex along a generator) and the developed angle.
struct ExactFrustum {
    double slant, large, small, angle;
};
ExactFrustum Exact(double top, double bottom, double height) {
    const double run = (bottom - top) / 2;
    const double slant = std::hypot(height, run);
    const double large = slant * (bottom / 2) / run;
    return {slant, large, slant * (top / 2) / run, 360 * (bottom / 2) / large};
}

void ExpectRelative(double got, double want, const char* what) {
    EXPECT_LE(std::fabs(got - want), 1e-6 * std::fabs(want)) << what << ": " << got << " against " << want;
}

// The part the shop reported: 155.3279 / 155.3569 x 1.4036 in. Its diameters agree within a
// shop's tolerance, so the calculation rolls it as a cylinder; the cone's own sizing still gives
// the exact large radius of 7519.68 in (7517.87 once the diameters were rounded to single
// precision).
TEST(ConePrecision, SizingKeepsTheLastDigitsOfANearCylinder) {
    T3DCone c;
    c.Cone_Top_Diameter = 155.3279;
    c.Cone_Bottom_Diameter = 155.3569;
    c.Cone_Height = 1.4036;
    ASSERT_FALSE(SizeCone(c, [] {}, [] { return 0.0; }));
    const ExactFrustum x = Exact(155.3279, 155.3569, 1.4036);
    ExpectRelative(c.Flat_Large_Radius, x.large, "large radius");
    ExpectRelative(c.Flat_Small_Radius, x.small, "small radius");
    ExpectRelative(c.Side_Length, x.slant, "side length");
    ExpectRelative(c.Flat_Angle, x.angle, "developed angle");
    EXPECT_EQ(FormatFixed(c.Flat_Large_Radius, 2, {}), "7519.68");
}

// A diameter, a side length and a side angle: the height is the side's rise, L sin(a), whatever the
// angle. At a square side (90 degrees) the side's run is a rounding remnant, and tan(a) times that
// remnant gave 249.9877 for a 250 side.
TEST(ConePrecision, HeightFromASideLengthAndAngleIsTheSidesRise) {
    struct Case {
        bool top;  // the diameter given is the top's (else the bottom's)
        double diameter, side, angle, otherDiameter;
    } cases[] = {
        {true, 250, 250, 90, 250},
        {false, 250, 250, 90, 250},
        {true, 10, 12, 60, 22},
        {false, 24, 12, 60, 12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << (k.top ? "top " : "bottom ") << k.diameter << ", side " << k.side
                                        << " at " << k.angle);
        T3DCone c;
        (k.top ? c.Cone_Top_Diameter : c.Cone_Bottom_Diameter) = k.diameter;
        c.Side_Length = k.side;
        c.Side_Angle = k.angle;
        ASSERT_TRUE(SolveCone(c, ".").solved);
        EXPECT_NEAR(c.Cone_Height, k.side * std::sin(k.angle * std::numbers::pi / 180), 1e-9);
        EXPECT_NEAR(k.top ? c.Cone_Bottom_Diameter : c.Cone_Top_Diameter, k.otherDiameter, 1e-9);
    }
}

// From the typed fields to the record, the labels and the drawn arcs, in every unit system.
TEST(ConePrecision, NearCylindersAndLargeConesMatchTheExactFigures) {
    struct Case {
        const char* name;
        int32_t units;
        const char *top, *bottom, *height;
    };
    const Case cases[] = {
        {"near-cylinder just beyond 1/32 in of taper", kUnitsInches, "155.3279", "155.3669", "1.4036"},
        {"tank shell of 600 in", kUnitsInches, "600.0001", "600.0451", "240.0003"},
        {"near-cylinder in millimetres", kUnitsMillimeters, "3000.0001", "3000.9", "5000.0007"},
        {"short ring in centimetres", kUnitsCentimeters, "45.5551", "45.6352", "0.7337"},
        {"large cone of 35,000 in", kUnitsInches, "35000.0007", "35100.0003", "12000.0001"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CalcBench b;
        b.state.Units = k.units;
        b.Set("ConeTopDiameter", k.top).Set("ConeBottomDiameter", k.bottom).Set("ConeHeight", k.height);
        b.Calc();
        ASSERT_TRUE(b.messages.messages.empty()) << b.messages.messages[0].title;
        const T3DCone& c = b.state.Cone;
        ASSERT_FALSE(c.is_cylinder);

        const ExactFrustum x = Exact(ToInternal(std::stod(k.top), k.units), ToInternal(std::stod(k.bottom), k.units),
                                     ToInternal(std::stod(k.height), k.units));
        ExpectRelative(c.Side_Length, x.slant, "side length");
        ExpectRelative(c.Flat_Large_Radius, x.large, "large radius");
        ExpectRelative(c.Flat_Small_Radius, x.small, "small radius");
        ExpectRelative(c.Flat_Angle, x.angle, "developed angle");
        ExpectRelative(c.Flat_Width_X, 2 * x.large * std::sin(x.angle / 2 * std::numbers::pi / 180), "width X");
        EXPECT_EQ(b.Text("LargeRadius"), FormatValue(ToDisplay(x.large, k.units), {}));
        EXPECT_EQ(b.Text("SmallRadius"), FormatValue(ToDisplay(x.small, k.units), {}));

        // The outline's two arcs are drawn with the exact radii.
        const auto arcs = b.Flat(etArc, 1, kWhite);
        ASSERT_EQ(arcs.size(), 2u);
        const double large = std::max(arcs[0].GetCoord(4), arcs[1].GetCoord(4));
        const double small = std::min(arcs[0].GetCoord(4), arcs[1].GetCoord(4));
        ExpectRelative(large, x.large, "drawn large arc");
        ExpectRelative(small, x.small, "drawn small arc");
    }
}

}  // namespace
}  // namespace plandor
