/*
 * Checks the sheet area and weight of a cone and a spiral, the weight label's text for each unit
 * system, material and number format, and when the thickness panel and its side choices show.
 * CalcBench tests enter fields as text, calculate and read the label; the others call cone_weight,
 * spiral_weight and WeightLabelText directly.
 */
#include "app/WeightPanel.h"
#include "core/sheet/Weight.h"

#include <gtest/gtest.h>

#include <numbers>

#include "calculate_fixture.h"

namespace plandor {
namespace {

using testing::CalcBench;

// A cone 12 and 21 across and 12 high, 0.25 thick with the thickness box ticked, shared by the
// calculated tests.
CalcBench& WeightCone(CalcBench& b) {
    b.Set("ConeTopDiameter", "12").Set("ConeBottomDiameter", "21").Set("ConeHeight", "12");
    b.Set("ThicknessEdit", "0.25").Check("ThicknessCheckBox");
    return b;
}

TEST(Weight, SteelConeInInches) {
    CalcBench b;
    WeightCone(b).Calc();
    EXPECT_NEAR(cone_area(b.state.Cone), 664.334, 1e-3);
    // 47.0515 is 664.334 sq in × 0.25 in × 0.2833, the weight per cubic inch used when no material
    // is given.
    EXPECT_NEAR(cone_weight(b.state.Cone, {}), 47.0515, 1e-4);
    EXPECT_EQ(b.Text("WeightLabel"), "Area 664.334 = 47.0515 lb each Steel");
    EXPECT_TRUE(b.state.Form["ThicknessDisplay"].visible);
    EXPECT_TRUE(b.state.Form["OutsideRadio"].visible);
}

TEST(Weight, LabelTextByUnitSystemAndMaterial) {
    const TNumberFormat comma{",", "."};
    EXPECT_EQ(WeightLabelText(664.334, 47.0515, 0, {}, {}), "Area 664.334 = 47.0515 lb each Steel");
    // Unit system 1 shows the 100 sq in area as 645.16 and the 10 lb weight as 4.5359 kg; system 2
    // shows 64516 and uses the comma decimal separator.
    EXPECT_EQ(WeightLabelText(100, 10, 1, {}, {}), "Area 645.16 = 4.5359 kg each Steel");
    EXPECT_EQ(WeightLabelText(100, 10, 2, {}, comma), "Area 64516 = 4,5359 kg each Steel");
    EXPECT_EQ(WeightLabelText(1, 0, 0, {0.1f, "Aluminium"}, {}), "Area 1 = 0 lb each Aluminium");
}

TEST(Weight, DensityAndThickness) {
    T3DCone c;
    c.Cone_Top_Diameter = 12;
    c.Cone_Bottom_Diameter = 21;
    c.Cone_Height = 12;
    EXPECT_EQ(cone_weight(c, {}), 0);  // no thickness
    c.thickness = 0.25f;
    EXPECT_NEAR(cone_weight(c, {0.1f, ""}), 664.334 * 0.25 * 0.1, 1e-3);
    EXPECT_NEAR(cone_weight(c, {-1, ""}), 47.0515, 1e-4);  // not positive: steel

    T3DSpiral s;
    s.Flat_Large_Radius = 10;
    s.Flat_Small_Radius = 5;
    s.Flat_Angle = 270;
    s.thickness = 0.5f;
    // 270° of an annulus between radii 10 and 5: 0.75 × π × (100 − 25).
    EXPECT_NEAR(spiral_area(s), 0.75 * std::numbers::pi * 75, 1e-9);
    EXPECT_NEAR(spiral_weight(s, {}), 0.75 * std::numbers::pi * 75 * 0.5 * 0.2833, 1e-9);
}

TEST(Weight, ModifiedConeShowsNoWeightAndNoPanel) {
    CalcBench b;
    WeightCone(b).Set("ConeTopXShift", "1").Calc();
    EXPECT_EQ(b.Text("WeightLabel"), "---");
    EXPECT_FALSE(b.state.Form["ThicknessDisplay"].visible);
}

TEST(Weight, SpiralHidesTheSideChoice) {
    CalcBench b;
    b.state.LayoutType = kLayoutSpiral;
    b.Check("ThicknessCheckBox");
    show_thickness_panel(b.state, true);
    EXPECT_TRUE(b.state.Form["ThicknessDisplay"].visible);
    EXPECT_FALSE(b.state.Form["MiddleRadio"].visible);
    EXPECT_FALSE(b.state.Form["DimensionsFromCaption"].visible);
}

}  // namespace
}  // namespace plandor
