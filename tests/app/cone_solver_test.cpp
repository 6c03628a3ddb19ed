/*
 * Checks the cone solver through CalcBench: each test types field texts, runs Calc, then reads the
 * solved T3DCone in state.Cone, the displayed texts and colours, the message list and the drawn
 * flat and sheet elements. Any sufficient set of three values must rebuild the reference cone.
 * Impossible or extreme sets must leave one message and nothing drawn. Diameters within the shop
 * tolerance must become a cylinder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

#include "calculate_fixture.h"
#include "app/ConeSolverForm.h"

namespace plandor {
namespace {

using testing::CalcBench;

// The cone T 10, B 20, H 10 and its developed values.
constexpr double kAngle = 63.4349488, kSlant = 11.1803399, kLarge = 22.3606798, kFull = 160.9968944,
                 kWidth = 44.1078329;

// The constants follow from radii 5 and 10 and height 10. The wall rises 10 over a run of 5, so
// the side angle is atan 2 = 63.4349 and the slant is sqrt(25 + 100) = 11.1803. The large radius
// is 11.1803 × 10 / 5 = 22.3607 and the flat angle is 360 × 10 / 22.3607 = 160.9969.
TEST(ConeSolver, ReferenceConeDevelopsToItsKnownValues) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    const T3DCone& c = b.state.Cone;
    EXPECT_NEAR(c.Side_Angle, kAngle, 1e-4);
    EXPECT_NEAR(c.Side_Length, kSlant, 1e-4);
    EXPECT_NEAR(c.Flat_Large_Radius, kLarge, 1e-4);
    EXPECT_NEAR(c.Flat_Small_Radius, kSlant, 1e-4);
    EXPECT_NEAR(c.Full_Flat_Angle, kFull, 1e-4);
    EXPECT_NEAR(c.Flat_Width_X, kWidth, 1e-4);
    EXPECT_EQ(b.Text("SideAngle"), "63.4349");
    EXPECT_EQ(b.Text("SideLength"), "11.1803");
    EXPECT_EQ(b.Text("LargeRadius"), "22.3607");
    EXPECT_EQ(b.Text("AngleA"), "160.9969");
    EXPECT_EQ(b.Text("WidthX"), "44.1078");
    // Given values black, computed ones blue.
    EXPECT_EQ(b.state.Form["ConeTopDiameter"].color, kFieldUsedColor);
    EXPECT_EQ(b.state.Form["ConeHeight"].color, kFieldUsedColor);
    EXPECT_EQ(b.state.Form["SideAngle"].color, kFieldComputedColor);
    EXPECT_EQ(b.state.Form["SideLength"].color, kFieldComputedColor);
    EXPECT_TRUE(b.messages.messages.empty());
}

// Every sufficient combination of three values of the reference cone must give the cone back.
struct Combination {
    // Each member is the text typed into that field; an empty one is left blank for the solver to
    // derive.
    const char* top;
    const char* bottom;
    const char* height;
    const char* angle;
    const char* length;
};

class CompletionCases : public ::testing::TestWithParam<Combination> {};

TEST_P(CompletionCases, RebuildTheReferenceCone) {
    const Combination& k = GetParam();
    CalcBench b;
    b.Set("ConeTopDiameter", k.top).Set("ConeBottomDiameter", k.bottom).Set("ConeHeight", k.height);
    b.Set("SideAngle", k.angle).Set("SideLength", k.length);
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    const T3DCone& c = b.state.Cone;
    EXPECT_NEAR(c.Cone_Top_Diameter, 10, 1e-3);
    EXPECT_NEAR(c.Cone_Bottom_Diameter, 20, 1e-3);
    EXPECT_NEAR(c.Cone_Height, 10, 1e-3);
    EXPECT_NEAR(c.Flat_Large_Radius, kLarge, 1e-3);
    EXPECT_FALSE(c.is_cylinder);
    EXPECT_TRUE(b.messages.messages.empty());
    // The computed fields received the solved values.
    EXPECT_NEAR(std::stod(b.Text("ConeTopDiameter")), 10, 1e-3);
    EXPECT_NEAR(std::stod(b.Text("ConeBottomDiameter")), 20, 1e-3);
    EXPECT_NEAR(std::stod(b.Text("ConeHeight")), 10, 1e-3);
}

// The two cases without a note give the angle and the length with one diameter: A B L and A T L.
INSTANTIATE_TEST_SUITE_P(AllRules, CompletionCases,
                         ::testing::Values(Combination{"10", "20", "", "63.43494882", ""},  // A B T
                                           Combination{"", "20", "10", "63.43494882", ""},  // A B H
                                           Combination{"10", "", "10", "63.43494882", ""},  // A T H
                                           Combination{"", "20", "", "63.43494882", "11.18033989"},
                                           Combination{"10", "", "", "63.43494882", "11.18033989"},
                                           Combination{"", "20", "10", "", "11.18033989"},    // H B L
                                           Combination{"10", "", "10", "", "11.18033989"},    // H T L
                                           Combination{"10", "20", "", "", "11.18033989"}));  // B T L

// tan 45 × (20 − 10) / 2 = 5, so the blank height becomes 5, displayed without decimals and
// coloured as computed.
TEST(ConeSolver, SideAngleCompletesTheHeightAndMarksItComputed) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("SideAngle", "45");
    b.Calc();
    EXPECT_NEAR(b.state.Cone.Cone_Height, 5, 1e-4);
    EXPECT_EQ(b.Text("ConeHeight"), "5");
    EXPECT_EQ(b.state.Form["ConeHeight"].color, kFieldComputedColor);
    EXPECT_TRUE(b.state.Cone.Side_Angle_Used);
}

// A slant of 4 cannot span the radial run of (20 − 10) / 2 = 5, so one message is raised and no
// flat pattern is drawn.
TEST(ConeSolver, SideTooShortForTheDiametersKeepsTheHeight) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("SideLength", "4");
    b.Calc();
    ASSERT_FALSE(b.messages.messages.empty());
    EXPECT_EQ(b.messages.messages[0].title, "Length does not reach bottom dia and top dia");
    EXPECT_EQ(b.state.Cone.Cone_Height, 0);  // the empty height field read as 0 stays so
    EXPECT_TRUE(b.Flat().empty());
}

// Calc still returns Done here: this error goes to the status line, not the message list.
TEST(ConeSolver, TopLargerThanBottomStopsOnTheStatusLine) {
    CalcBench b;
    b.Set("ConeTopDiameter", "20").Set("ConeBottomDiameter", "10").Set("ConeHeight", "10");
    EXPECT_EQ(b.Calc(), CalcResult::Done);
    EXPECT_EQ(b.state.Form.Status(), "ERROR: Top Dia is Larger Than Bottom Dia.");
    EXPECT_TRUE(b.Flat().empty());
}

// A difference of 0.02 over height 10 tapers by atan(0.01 / 10) ≈ 0.057°, under 0.5°, so the
// bottom diameter becomes 20. Each locale uses the other separator for thousands, so both the
// typed 20,02 and the status follow the decimal comma.
TEST(ConeSolver, NearlyStraightConeBecomesACylinderInEitherLocale) {
    for (const char* decimal : {".", ","}) {
        CalcBench b(TNumberFormat{decimal, decimal == std::string(".") ? "," : "."});
        b.Set("ConeTopDiameter", "20").Set("ConeBottomDiameter", std::string("20") + decimal + "02");
        b.Set("ConeHeight", "10");
        b.Calc();
        EXPECT_TRUE(b.state.Cone.is_cylinder);
        EXPECT_EQ(b.state.Cone.Cone_Bottom_Diameter, 20.0f);
        EXPECT_EQ(b.state.Form.Status(),
                  std::string("Cone taper is less than 0") + decimal + "5 degrees. Making Cylinder.");
        EXPECT_EQ(b.Text("RegularDataTitle"), "Cylinder Dimensions");
    }
}

// Diameters become one cylinder only within the shop's tolerance (1/32 in, or 0.8 mm in a metric
// unit); a small taper over a tall part is the cone it is, however few degrees it has.
TEST(ConeSolver, CylinderOnlyWithinTheShopTolerance) {
    // In inches, differences of 0.03 and 0.04 straddle 1/32 = 0.03125. Unit 2 straddles 0.8 with
    // 0.7 and 0.9, and unit 1 straddles 0.08 with 0.07 and 0.09. The height-0.5 case tapers by
    // atan(0.015 / 0.5) ≈ 1.7°, well over 0.5°, yet is still a cylinder.
    struct Case {
        int units;
        const char *T, *B, *H;
        bool cylinder;
    };
    const Case cases[] = {
        {0, "23.31", "25.42", "160.6", false},  // 0.38 degrees, 2.11 in apart
        {0, "12", "12.1", "20", false},
        {0, "12", "12.03", "20", true},
        {0, "12", "12.04", "20", false},
        {0, "12", "12.03", "0.5", true},  // a steep taper within the tolerance is still a cylinder
        {2, "300", "300.7", "500", true},
        {2, "300", "300.9", "500", false},
        {1, "30", "30.07", "50", true},
        {1, "30", "30.09", "50", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.T) + " / " + c.B + " units " + std::to_string(c.units));
        CalcBench b;
        b.state.Units = c.units;
        b.Set("ConeTopDiameter", c.T).Set("ConeBottomDiameter", c.B).Set("ConeHeight", c.H).Calc();
        EXPECT_EQ(b.state.Cone.is_cylinder, c.cylinder);
        EXPECT_EQ(b.Text("RegularDataTitle"), c.cylinder ? "Cylinder Dimensions" : "Regular Cone Dimensions");
        EXPECT_EQ(b.state.Form.Status().find("Making Cylinder") != std::string::npos, c.cylinder);
        EXPECT_FALSE(b.Flat().empty());
    }
}

// The top shift of 3 is set to 0 both in the model and in its field.
TEST(ConeSolver, CylinderDropsItsTopShift) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "10").Set("ConeHeight", "20");
    b.Set("ConeTopXShift", "3");
    b.Calc();
    EXPECT_TRUE(b.state.Cone.is_cylinder);
    EXPECT_EQ(b.state.Cone.Cone_X_Top_Shift, 0);
    EXPECT_EQ(b.Text("ConeTopXShift"), "0");
    EXPECT_FALSE(b.Flat().empty());  // a shift alone leaves a plain cylinder
}

// The reference cone fits bottom = top + 2 H / tan(angle), since 10 + 20 / 2 = 20. An angle of 150
// gives 10 + 20 / tan 150° ≈ −24.6, and from a bottom of 10 an angle of 30 gives a top of 10 −
// 34.6 ≈ −24.6.
TEST(ConeSolver, NonPositiveSolvedDiameterIsNamed) {
    // A side angle that runs the far edge past the axis.
    const struct {
        Combination in;
        const char* message;
    } cases[] = {{{"10", "", "10", "150", ""}, "Calculated Bottom Dia is <= 0"},
                 {{"", "10", "10", "30", ""}, "Calculated Top Dia is <= 0"}};
    for (const auto& k : cases) {
        CalcBench b;
        b.Set("ConeTopDiameter", k.in.top)
            .Set("ConeBottomDiameter", k.in.bottom)
            .Set("ConeHeight", k.in.height);
        b.Set("SideAngle", k.in.angle);
        b.Calc();
        ASSERT_EQ(b.messages.messages.size(), 1u) << k.message;
        EXPECT_EQ(b.messages.messages[0].title, k.message);
        EXPECT_TRUE(b.Flat().empty());
    }
}

// Regression: a side shorter than the height gave arccos of more than 1, and the NaN reached the
// pattern and the nesting counts.
TEST(ConeSolver, SideShorterThanHeightIsRefused) {
    for (const char* diameter : {"ConeBottomDiameter", "ConeTopDiameter"}) {
        CalcBench b;
        b.Set(diameter, "20").Set("ConeHeight", "10").Set("SideLength", "5");
        b.Set("SheetWidth", "48").Set("SheetHeight", "96");
        b.Calc();
        ASSERT_EQ(b.messages.messages.size(), 1u) << diameter;
        EXPECT_EQ(b.messages.messages[0].title, "Length is shorter than height");
        EXPECT_TRUE(b.Flat().empty());
        EXPECT_TRUE(b.Sheet().empty());
        EXPECT_TRUE(std::isfinite(b.state.Cone.Side_Angle));
    }
}

// Regression: a side angle of 90 with different diameters made the height about 1e13.
TEST(ConeSolver, AbsurdSizesAreRefusedNotDrawn) {
    // At 90° the run per unit of rise is zero while the diameters differ by 10, and 1E30 and 2E30
    // are beyond any drawing; both give the one message.
    const Combination cases[] = {{"10", "20", "", "90", ""}, {"1E30", "2E30", "10", "", ""}};
    for (const auto& k : cases) {
        CalcBench b;
        b.Set("ConeTopDiameter", k.top).Set("ConeBottomDiameter", k.bottom).Set("ConeHeight", k.height);
        b.Set("SideAngle", k.angle).Set("SheetWidth", "48").Set("SheetHeight", "96");
        b.Calc();
        ASSERT_EQ(b.messages.messages.size(), 1u) << k.top;
        EXPECT_EQ(b.messages.messages[0].title, "Calculated dimensions are too large");
        EXPECT_TRUE(b.Flat().empty());
        EXPECT_TRUE(b.Sheet().empty());
    }
}

// 25.527 is the perimeter of an ellipse with axes 10 and 6. A zero short axis falls back to a
// circle of diameter 10, with perimeter 10π.
TEST(ConeSolver, EllipseHelpers) {
    EXPECT_NEAR(EllipsePerimeter(10, 6), 25.527, 1e-3);
    EXPECT_NEAR(EllipsePerimeter(10, 0), std::numbers::pi * 10, 1e-12);
    EXPECT_NEAR(EquivalentRoundDiameter(10, 6), 25.527 / std::numbers::pi, 1e-3);
    EXPECT_EQ(EquivalentRoundDiameter(10, 0), 10);
}

// The developed width is the ellipse's perimeter, not the round 10π = 31.4159.
TEST(ConeSolver, EllipticalCylinderKeepsTheEllipsePerimeter) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "10").Set("ConeHeight", "20");
    b.Set("TopEllipseWidth", "6").Set("BottomEllipseWidth", "6");
    b.Calc();
    ASSERT_TRUE(b.state.Cone.is_cylinder);
    EXPECT_NEAR(b.state.Cone.Flat_Width_X, 25.527, 1e-3);
}

}  // namespace
}  // namespace plandor
