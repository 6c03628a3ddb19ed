/*
 * Checks the unit conversions and labels, the layout-type queries that choose between cone and
 * square fields, the modified-cone tests, the bend count and the diameter change for sheet
 * thickness. Tests needing application state build a TAppState on a RecordingMessenger and set its
 * Units, LayoutType, Form entries or Cone fields directly before calling the function under test.
 */
#include "app/UnitFields.h"
#include "core/input/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/AppState.h"
#include "app/FieldReaders.h"
#include "app/LayoutQueries.h"

namespace plandor {
namespace {

TEST(Units, Conversions) {
    // Millimetres go to inches by 1/25.4 and centimetres by 1/2.54; inches pass through unchanged,
    // so EXPECT_EQ can compare exactly.
    EXPECT_DOUBLE_EQ(ToInternal(10.0, kUnitsMillimeters), 10 * 0.0393700787401575);
    EXPECT_DOUBLE_EQ(ToInternal(10.0, kUnitsCentimeters), 10 * 0.393700787401575);
    EXPECT_EQ(ToInternal(10.0, kUnitsInches), 10.0);
    EXPECT_DOUBLE_EQ(ToDisplay(1.0, kUnitsMillimeters), 25.4);
    EXPECT_DOUBLE_EQ(ToDisplay(1.0, kUnitsCentimeters), 2.54);
    // A negative length survives the round trip from mm to inches and back, so the two conversions
    // invert each other.
    EXPECT_DOUBLE_EQ(ToDisplay(ToInternal(-7.3, kUnitsMillimeters), kUnitsMillimeters), -7.3);
    // An index outside the table means inches.
    for (int32_t bad : {-1, 3, 7}) {
        EXPECT_EQ(ToInternal(10.0, bad), 10.0);
        EXPECT_EQ(UnitShortLabel(bad), "in");
    }
    EXPECT_EQ(UnitShortLabel(kUnitsCentimeters), "cm");
    EXPECT_EQ(UnitShortLabel(kUnitsMillimeters), "mm");
    EXPECT_EQ(UnitLongName(kUnitsInches), "Inches");
    EXPECT_EQ(UnitLongName(kUnitsCentimeters), "Centimeters");
    EXPECT_EQ(UnitLongName(kUnitsMillimeters), "Millimeters");
    // Any out-of-range layout type, above or below, becomes the cone, while a valid one such as 3,
    // the pipe, is kept.
    EXPECT_EQ(ValidLayoutType(7), kLayoutCone);
    EXPECT_EQ(ValidLayoutType(-1), kLayoutCone);
    EXPECT_EQ(ValidLayoutType(3), kLayoutPipe);
}

// Changing Units does not rewrite the field text: together, reading and converting give "10" as
// about 0.3937 in while Units is millimetres, and as 10 in once Units is inches.
TEST(Units, ChangingTheUnitReinterpretsTheSameText) {
    RecordingMessenger messages;
    TAppState app(messages);
    app.Units = kUnitsMillimeters;
    app.Form["ConeHeight"].text = "10";
    EXPECT_FLOAT_EQ(ToInternal(app, ReadFieldOnEdit(app, "ConeHeight")), 0.393700787401575f);
    app.Units = kUnitsInches;
    EXPECT_FLOAT_EQ(ToInternal(app, *ReadFieldForCalculation(app, "ConeHeight")), 10.0f);
    EXPECT_EQ(app.Form["ConeHeight"].text, "10");
}

TEST(Units, RefreshUnitLabelsWritesTheShortLabel) {
    RecordingMessenger messages;
    TAppState app(messages);
    app.Units = kUnitsCentimeters;
    RefreshUnitLabels(app);
    // Every name from LengthFieldNames has a unit label, named through UnitLabelName, that must
    // show the short label for the current units.
    for (auto field : LengthFieldNames()) EXPECT_EQ(app.Form[UnitLabelName(field)].text, "cm") << field;
    EXPECT_EQ(app.Form["ThicknessEditUnit"].text, "cm");
}

// Cone, spiral and pipe all read the Cone_* fields and report no Y shift although
// square_y_top_shift is set; only square-to-round reads the square_* fields, and the distinct
// values show which set each query used.
TEST(LayoutQueries, SharedQuantitiesFollowTheLayoutType) {
    RecordingMessenger messages;
    TAppState app(messages);
    T3DCone& c = app.Cone;
    c.Cone_Top_Diameter = 1, c.Cone_Bottom_Diameter = 2, c.Cone_Height = 3, c.Cone_X_Top_Shift = 4;
    c.CONE_TOP_ANGLE = 5;
    c.square_top_dia = 11, c.square_Bottom_width = 12, c.square_height = 13, c.square_x_top_shift = 14;
    c.square_y_top_shift = 15, c.Square_Top_Angle = 16;
    for (int32_t type : {kLayoutCone, kLayoutSpiral, kLayoutPipe}) {
        app.LayoutType = type;
        EXPECT_EQ(TopDiameter(app), 1);
        EXPECT_EQ(BottomSize(app), 2);
        EXPECT_EQ(LayoutHeight(app), 3);
        EXPECT_EQ(TopXShift(app), 4);
        EXPECT_EQ(TopYShift(app), 0);
        EXPECT_EQ(TopTilt(app), 5);
    }
    app.LayoutType = kLayoutSquareToRound;
    EXPECT_EQ(TopDiameter(app), 11);
    EXPECT_EQ(BottomSize(app), 12);
    EXPECT_EQ(LayoutHeight(app), 13);
    EXPECT_EQ(TopXShift(app), 14);
    EXPECT_EQ(TopYShift(app), 15);
    EXPECT_EQ(TopTilt(app), 16);
}

TEST(LayoutQueries, ModifiedConeAndShiftedSquareTop) {
    T3DCone c;
    EXPECT_FALSE(IsModifiedCone(c));
    c.Top_Ellipse_Width = 3;  // regression: an elliptical end alone was classed as a regular cone
    c.Bottom_Ellipse_Width = 2;
    EXPECT_TRUE(IsModifiedCone(c));
    EXPECT_TRUE(IsEllipticalTop(c));
    EXPECT_TRUE(IsEllipticalBottom(c));
    // Each cone shift or angle, even as small as -1e-6, marks the cone modified without marking
    // the square top shifted.
    for (double T3DCone::*field :
         {&T3DCone::Cone_X_Top_Shift, &T3DCone::CONE_TOP_ANGLE, &T3DCone::CONE_BOTTOM_ANGLE}) {
        T3DCone m;
        m.*field = -1e-6f;
        EXPECT_TRUE(IsModifiedCone(m));
        EXPECT_FALSE(IsShiftedSquareTop(m));
    }
    // Conversely, a square shift or top angle marks the square top shifted but not the cone
    // modified; each case starts from a fresh T3DCone so only one field is set.
    for (double T3DCone::*field :
         {&T3DCone::square_x_top_shift, &T3DCone::square_y_top_shift, &T3DCone::Square_Top_Angle}) {
        T3DCone m;
        m.*field = 2;
        EXPECT_TRUE(IsShiftedSquareTop(m));
        EXPECT_FALSE(IsModifiedCone(m));
    }
}

// Anything below 4, negative or NaN gives 0, a fraction is truncated (5.7 gives 5) and a value
// past the int32 range saturates at its maximum.
TEST(LayoutQueries, BendCount) {
    RecordingMessenger messages;
    TAppState app(messages);
    const std::pair<double, int32_t> cases[] = {
        {0, 0},
        {3, 0},
        {3.9, 0},
        {4, 4},
        {5.7, 5},
        {12, 12},
        {-6, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e12, std::numeric_limits<int32_t>::max()},
    };
    for (const auto& [value, count] : cases) {
        app.Form["BendConeSpinBox"].value = value;
        EXPECT_EQ(BendCount(app), count) << value;
    }
}

// Both diameters gain thickness × cos(side angle + 90°) on the outside and thickness × cos(side
// angle − 90°) on the inside; at 60° outside that is 0.5 × cos 150° ≈ −0.433, taking the top from
// 10 to about 9.567.
TEST(LayoutQueries, ThicknessAdjustment) {
    struct Case {
        float thickness;
        int32_t side;
        float sideAngle;
        double change;  // added to both diameters
    };
    const Case cases[] = {
        {0.5f, 1, 90, -0.5},  // outside of a cylinder: OD - t
        {0.5f, 2, 90, 0.5},   // inside: ID + t
        {0.5f, 0, 90, 0},     // middle
        {0.5f, 1, 60, 0.5 * std::cos(150 / 57.2957795131)},
        {0.5f, 2, 60, 0.5 * std::cos(-30 / 57.2957795131)},
        {0.5f, 1, 0, 0.5 * std::cos(90 / 57.2957795131)},  // side angle left empty: nothing
        {0.01f, 1, 90, 0},                                 // 0.01 or less: ignored
        {0.0f, 2, 90, 0},
        {-1.0f, 2, 90, 0},
        {0.5f, 7, 90, 0},  // unknown side: as middle
    };
    for (const auto& c : cases) {
        T3DCone cone;
        cone.Cone_Top_Diameter = 10, cone.Cone_Bottom_Diameter = 20;
        cone.thickness = c.thickness, cone.dim_side = c.side, cone.Side_Angle = c.sideAngle;
        cone.Top_Ellipse_Width = 6;  // an elliptical top: its short axis moves with the long one
        AdjustDiametersForThickness(cone);
        EXPECT_FLOAT_EQ(cone.Cone_Top_Diameter, static_cast<float>(10 + c.change))
            << c.thickness << ' ' << c.side;
        EXPECT_FLOAT_EQ(cone.Cone_Bottom_Diameter, static_cast<float>(20 + c.change))
            << c.thickness << ' ' << c.side;
        EXPECT_FLOAT_EQ(cone.Top_Ellipse_Width, static_cast<float>(6 + c.change)) << c.thickness << ' ' << c.side;
        EXPECT_EQ(cone.Bottom_Ellipse_Width, 0);  // a round end stays round
    }
}

}  // namespace
}  // namespace plandor
