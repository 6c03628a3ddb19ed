/*
 * Drives Calculate through CalcBench by filling form fields, then checks result codes, messages,
 * shown panels, written-back texts and drawn surfaces. Each test builds a fresh bench, so no state
 * carries over between tests. Repeated Calc calls on one bench check that a run's write-back feeds
 * the next run without changing the result. The cases cover the readiness and suppression guards,
 * missing and unreadable inputs, regular and modified cones, square-to-round sizes, the thickness
 * adjustment, and hostile text in every numeric field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "app/ConeSolverForm.h"
#include "calculate_fixture.h"
#include "core/input/ValueFormat.h"
#include "core/sheet/Nesting.h"

namespace plandor {
namespace {

using testing::CalcBench;

// Top 10, bottom 20, height 10: the radius grows by 5 over a height of 10, so the slant is
// sqrt(125) = 11.1803 and the side angle is atan2(10, 5) = 63.43494882 degrees.
CalcBench& ReferenceCone(CalcBench& b) {
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
    return b;
}

// Done is returned although nothing is read: the top diameter stays 0 and nothing is drawn.
TEST(Calculate, DoesNothingBeforeTheWindowIsReady) {
    CalcBench b;
    b.state.Form.Ready = false;
    ReferenceCone(b);
    EXPECT_EQ(b.Calc(), CalcResult::Done);
    EXPECT_TRUE(b.Flat().empty());
    EXPECT_EQ(b.state.Cone.Cone_Top_Diameter, 0);
}

// A suppressed change also reports Done with no input read and nothing drawn.
TEST(Calculate, SuppressedChangesReturnAtOnce) {
    CalcBench b;
    ReferenceCone(b);
    b.state.Form.ChangeSuppressed = true;
    EXPECT_EQ(b.Calc(), CalcResult::Done);
    EXPECT_TRUE(b.Flat().empty());
    EXPECT_EQ(b.state.Cone.Cone_Top_Diameter, 0);
}

// One diameter and only one other dimension falls short of the rule in the message; quiet keeps
// the NotEnough result but drops the message.
TEST(Calculate, NotEnoughDimensionsIsSaidOnlyWhenAsked) {
    for (bool quiet : {false, true}) {
        CalcBench b;
        b.Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
        EXPECT_EQ(b.Calc(quiet), CalcResult::NotEnough);
        EXPECT_TRUE(b.Flat().empty());
        if (quiet) {
            EXPECT_TRUE(b.messages.messages.empty());
        } else {
            ASSERT_EQ(b.messages.messages.size(), 1u);
            EXPECT_EQ(b.messages.messages[0].title, "Must have at least one dia and two other dims.");
            EXPECT_NE(b.messages.messages[0].body.find("Top Diameter or a Bottom Diameter"), std::string::npos)
                << b.messages.messages[0].body;
        }
    }
}

// This text is not a number in the bench's default format, so the run stops with one message
// naming the field and leaves the results panel hidden.
TEST(Calculate, UnreadableFieldStopsWithCode3) {
    CalcBench b;
    ReferenceCone(b).Set("ConeHeight", "1.000,5");
    EXPECT_EQ(b.Calc(), CalcResult::BadField);
    ASSERT_EQ(b.messages.messages.size(), 1u);
    EXPECT_EQ(b.messages.messages[0].title, "Bad number in Height");
    EXPECT_FALSE(b.state.Form["RegularDataDisplay"].visible);
    EXPECT_TRUE(b.Flat().empty());
}

TEST(Calculate, RegularConeShowsItsPanelsAndResults) {
    CalcBench b;
    ReferenceCone(b).Check("ConeBendLinesCheckBox").Check("SeamLineCheckBox").Check("SideCutsCheckBox");
    b.Set("SheetWidth", "48").Set("SheetHeight", "96").Set("ConeTopAngle", "");
    EXPECT_EQ(b.Calc(), CalcResult::Done);
    const TFormState& f = b.state.Form;
    EXPECT_EQ(b.Text("RegularDataTitle"), "Regular Cone Dimensions");
    for (const char* shown :
         {"RegularDataDisplay", "SheetDataDisplay", "SeamDisplay", "SeamSpinBox", "BendDisplay",
          "SideCutDisplay", "LargeRadius", "InnerCord", "SegmentAngleEdit"})
        EXPECT_TRUE(f[shown].visible) << shown;
    EXPECT_FALSE(f["ThicknessDisplay"].visible);  // "Use Thickness" is off
    // Flat small radius = slant x top radius / (bottom radius - top radius) = 11.1803 x 5 / 5 =
    // 11.1803.
    EXPECT_EQ(b.Text("SmallRadius"), "11.1803");
    EXPECT_EQ(b.Text("OuterCord"), FormatValue(b.state.Cone.Outer_Cord, b.state.Format));
    EXPECT_NE(b.Text("SheetLabel"), "");
    EXPECT_TRUE(b.state.Form.Status().empty());
}

// The first run writes back the side angle and the other solved values, so clearing the top
// diameter and side length still leaves enough to solve the top diameter again.
TEST(Calculate, ClearedDiameterIsSolvedAndShownAsComputed) {
    CalcBench b;
    ReferenceCone(b).Calc();
    // Height, bottom and the side angle written back by the first run remain.
    b.Set("ConeTopDiameter", "").Set("SideLength", "").Calc();
    EXPECT_EQ(b.Text("ConeTopDiameter"), "10");
    EXPECT_EQ(b.state.Form["ConeTopDiameter"].color, kFieldComputedColor);
    EXPECT_EQ(b.state.Form["ConeBottomDiameter"].color, kFieldUsedColor);
}

// A top shift of 2 turns the reference cone into a modified cone.
TEST(Calculate, ModifiedConeIsDrawnWithItsOwnPanel) {
    CalcBench b;
    ReferenceCone(b).Calc();
    b.Set("ConeTopXShift", "2").Set("SheetWidth", "48").Set("SheetHeight", "96");
    EXPECT_EQ(b.Calc(), CalcResult::Done);
    EXPECT_FALSE(b.Flat().empty());
    EXPECT_TRUE(b.Sheet().empty());  // modified cones are not nested
    EXPECT_EQ(b.state.Form.Status(), "");
    EXPECT_EQ(b.Text("RegularDataTitle"), "Modified Cone Dimensions");
    EXPECT_FALSE(b.state.Form["LargeRadius"].visible);
    EXPECT_TRUE(b.state.Form["AngleA"].visible);
    EXPECT_EQ(b.Text("AngleA"), FormatValue(b.state.Cone.Flat_Angle, b.state.Format));
    EXPECT_EQ(b.Text("WidthX"), FormatValue(b.state.Cone.Flat_Width_X, b.state.Format));
    // The segment angle belongs to the regular panel and is left empty here.
    EXPECT_EQ(b.Text("SegmentAngleEdit"), "");
    EXPECT_FALSE(b.surfaces.Solid.Mesh1.vertices.empty());
}

// Top size and height without a width are not enough; the loop checks that quiet only hides the
// first message.
TEST(Calculate, SquareToRoundNeedsItsThreeSizes) {
    for (bool quiet : {false, true}) {
        CalcBench b;
        b.state.LayoutType = kLayoutSquareToRound;
        b.Set("SquareTopDiameter", "10").Set("SquareHeight", "10");
        EXPECT_EQ(b.Calc(quiet), CalcResult::NotEnough);
        EXPECT_EQ(b.messages.messages.size(), quiet ? 0u : 1u);
        if (!quiet) {
            EXPECT_EQ(b.messages.messages[0].title, "Not Enough Dimensions");
        }
        b.Set("SquareWidth", "0.001");  // given, but below the smallest size
        EXPECT_EQ(b.Calc(true), CalcResult::NotEnough);
        // A size that is given but too small is still reported when quiet, so a message is
        // expected even in the quiet pass.
        EXPECT_EQ(b.messages.messages.back().title, "Not Enough Dimensions");
    }
}

// The width text is an expression (3*4 = 12); a length of 0 takes that width and is written back
// as "12".
TEST(Calculate, SquareLengthOfZeroTakesTheWidth) {
    CalcBench b;
    b.Set("SquareWidth", "3*4").Set("SquareLength", "0");
    ASSERT_TRUE(ReadAllInputs(b.state));
    EXPECT_EQ(b.state.Cone.square_bottom_length, 12);
    EXPECT_EQ(b.Text("SquareLength"), "12");
}

// Regression: the thickness adjustment ran before solving with the side angle as typed, so the
// first Calculate ignored the thickness, the second (after the write-back filled SideAngle)
// applied it, and solved diameters written back were adjusted again at every run.
TEST(Calculate, ThicknessAdjustsOnceWithTheSolvedAngle) {
    // Both diameters with the outside or the inside face, then top diameter plus the reference
    // side angle, so the angle is once solved and once typed.
    const struct {
        const char* top;
        const char* bottom;
        const char* angle;
        int side;
    } cases[] = {{"10", "20", "", 1}, {"10", "20", "", 2}, {"10", "", "63.43494882", 1}};
    for (const auto& k : cases) {
        CalcBench b;
        b.Set("ConeTopDiameter", k.top).Set("ConeBottomDiameter", k.bottom).Set("ConeHeight", "10");
        b.Set("SideAngle", k.angle).Set("ThicknessEdit", "0.25");
        b.Check(k.side == 1 ? "OutsideRadio" : "InsideRadio").Check("MiddleRadio", false);
        // Outside: the middle of the material lies t/2 inwards, perpendicular to the side.
        const double shift = (k.side == 1 ? -1 : 1) * 0.25 * std::sin(std::atan2(10.0, 5.0));
        // Three runs check that the adjustment is neither skipped on the first run nor repeated,
        // while the field texts keep their typed values.
        for (int run = 0; run < 3; ++run) {
            b.Calc();
            EXPECT_NEAR(b.state.Cone.Cone_Top_Diameter, 10 + shift, 1e-4) << run;
            EXPECT_NEAR(b.state.Cone.Cone_Bottom_Diameter, 20 + shift, 1e-4) << run;
            EXPECT_EQ(b.Text("ConeTopDiameter"), "10");
            EXPECT_EQ(b.Text("ConeBottomDiameter"), "20");
        }
    }
}

// Equal diameters make the side vertical, sin(90 degrees) = 1, so the full 0.25 comes off the
// diameter: 9.75, and the flat width is pi x 9.75 = 30.631.
TEST(Calculate, CylinderWallIsAdjustedByTheWholeHalfThickness) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "10").Set("ConeHeight", "20");
    b.Set("ThicknessEdit", "0.25").Check("OutsideRadio").Check("MiddleRadio", false);
    for (int run = 0; run < 2; ++run) {
        b.Calc();
        EXPECT_NEAR(b.state.Cone.Flat_Width_X, std::numbers::pi * 9.75, 1e-4);
        EXPECT_EQ(b.Text("ConeTopDiameter"), "10");
    }
}

// Every numeric field with texts a user (or a script) may type: a message or a quiet result,
// never a crash, a hang or a value that is not a number in the results.
TEST(Calculate, BadTextsInEveryFieldEndCleanly) {
    const char* fields[] = {"ConeTopDiameter",    "ConeBottomDiameter", "ConeHeight",     "ConeTopXShift",
                            "ConeTopAngle",       "BottomAngle",        "SideAngle",      "SideLength",
                            "TopEllipseWidth",    "BottomEllipseWidth", "Overlap",        "SheetWidth",
                            "SheetHeight",        "XClearenceEdit",     "YClearenceEdit", "TopCutWidthEdit",
                            "BottomCutWidthEdit", "SegmentAngleEdit",   "ThicknessEdit",  "TopArcLengthEdit"};
    // Sixty nested parentheses around one number test deep expression nesting.
    const std::string deep = std::string(60, '(') + "1" + std::string(60, ')');
    // Empty, non-numeric, overflowing, negative, division by zero, a logarithm of zero, deep
    // nesting, huge values of both signs, and zero.
    const std::string texts[] = {"", "abc", "1E999", "-5", "1/0", "LN(0)", deep, "1E30", "-1E30", "0"};
    for (const char* field : fields) {
        for (const std::string& text : texts) {
            CalcBench b;
            ReferenceCone(b).Set("SheetWidth", "48").Set("SheetHeight", "96").Set("Overlap", "0.5");
            b.Check("ConeBendLinesCheckBox").Check("SideCutsCheckBox").Check("ThicknessCheckBox");
            b.Set(field, text);
            const CalcResult result = b.Calc();
            // Any of the three normal outcomes passes; what matters is that the run ends.
            EXPECT_TRUE(result == CalcResult::Done || result == CalcResult::NotEnough ||
                        result == CalcResult::BadField);
            const T3DCone& c = b.state.Cone;
            // The solved model must stay finite whatever the field held.
            for (float v : {c.Flat_Large_Radius, c.Flat_Small_Radius, c.Flat_Angle, c.Flat_Width_X,
                            c.Flat_Height_Y, c.Cone_Top_Diameter, c.Cone_Bottom_Diameter, c.Cone_Height})
                EXPECT_TRUE(std::isfinite(v)) << field << " = " << text;
            // Each drawn element's six coordinates must also be finite.
            for (const auto& e : b.surfaces.CadDraw1.Elements().Items())
                for (int i = 1; i <= 6; ++i)
                    EXPECT_TRUE(std::isfinite(e.GetCoord(i))) << field << " = " << text;
            // Each drawn piece: two arcs, two side lines and two flaps of three lines.
            EXPECT_LE(b.surfaces.CadDraw2.Elements().Count(), 10 * 2 * kMaxDrawnSegments + 20);
        }
    }
}

}  // namespace
}  // namespace plandor
