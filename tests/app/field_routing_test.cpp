/*
 * Tests how committed edits in the main form's fields reach the cone record. FieldChange reads the
 * field's text, stores the value into the T3DCone member picked by the field's tag and the shown
 * input page, converts it to inches, and then rewrites or keeps the text. Each test builds its own
 * Fixture, which holds a RecordingMessenger, a TAppState bound to it and TSurfaces, so messages
 * and state never carry over between cases. The later tests drive the layout combo box, the
 * calculate command, the side radio buttons and the spin boxes. Those tests set Form.Ready
 * themselves, and they check that ChangeSuppressed silences edits but does not stop the calculate
 * command.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/FieldRouting.h"
#include "app/MainFormControls.h"
#include "app/AppState.h"
#include "app/Surfaces.h"

namespace plandor {
namespace {

// The two number formats used here, decimal separator first: point decimals and comma decimals.
TNumberFormat Dot() { return {".", ","}; }
TNumberFormat Comma() { return {",", "."}; }

// Declaration order matters: messages is declared before app, so it is constructed first, and
// app's constructor is handed a reference to an object that already exists.
struct Fixture {
    explicit Fixture(TNumberFormat format = Dot()) : app(messages, std::move(format)) {}
    // Types text into a field and commits it, as the window does.
    void Edit(const char* field, const char* text) {
        // Setting the text first and then calling FieldChange follows a commit in the window, so
        // FieldChange sees only what was typed.
        app.Form[field].text = text;
        FieldChange(app, field);
    }
    RecordingMessenger messages;
    TAppState app;
    TSurfaces surfaces;
};

// One routing expectation: the page and units in force, the record member the tag should fill, the
// value stored there in inches, and the field text afterwards.
struct RouteCase {
    const char* field;
    const char* typed;
    int page;   // input page shown (0 cone, 1 square to round)
    int units;  // 0 in, 1 cm, 2 mm
    // A pointer to member lets the one parameterised test check any double member of the record;
    // it is compared as a float because the reader's values are floats.
    double T3DCone::*member;
    float stored;
    const char* textAfter;
};

class TagRoutes : public testing::TestWithParam<RouteCase> {};

// Page and units are set before the edit because both the target record and the conversion depend
// on them. For example, SquareHeight "254" on page 1 in mm stores 254 / 25.4 = 10 in, and the text
// stays "254".
TEST_P(TagRoutes, StoreIntoTheRecordAndRewriteTheFieldAsTheTagSays) {
    const RouteCase& c = GetParam();
    Fixture f;
    f.app.Form["DimTabControl"].value = c.page;
    f.app.Units = c.units;
    f.Edit(c.field, c.typed);
    // A message of any kind fails the case, so none of these inputs may be reported as a bad
    // number.
    EXPECT_FLOAT_EQ(f.app.Cone.*c.member, c.stored);
    EXPECT_EQ(f.app.Form[c.field].text, c.textAfter);
    EXPECT_TRUE(f.messages.messages.empty());
}

// The expected values trace the conversions: YClearenceEdit "10" cm stores 10 / 2.54 = 3.937 in,
// Overlap "1" stores half, 0.5, and ConeTopAngle "45" is clamped to 30 with the field rewritten to
// "30".
INSTANTIATE_TEST_SUITE_P(
    FieldChange, TagRoutes,
    testing::Values(
        // tag 1: height, into the record of the layout whose inputs are shown; expression replaced
        RouteCase{"ConeHeight", "3*2.5", 0, 0, &T3DCone::Cone_Height, 7.5f, "7.5"},
        RouteCase{"SquareHeight", "254", 1, 2, &T3DCone::square_height, 10.0f, "254"},
        // tag 2: top diameter, likewise; centimetres to inches
        RouteCase{"ConeTopDiameter", "2.54", 0, 1, &T3DCone::Cone_Top_Diameter, 1.0f, "2.54"},
        RouteCase{"SquareTopDiameter", "12", 1, 0, &T3DCone::square_top_dia, 12.0f, "12"},
        // tags 3, 5, 20: tilts clamped to -30..30, the field shows the stored angle
        RouteCase{"ConeTopAngle", "45", 0, 2, &T3DCone::CONE_TOP_ANGLE, 30.0f, "30"},
        RouteCase{"BottomAngle", "-12.5", 0, 0, &T3DCone::CONE_BOTTOM_ANGLE, -12.5f, "-12.5"},
        RouteCase{"SquareTopAngle", "-40", 1, 0, &T3DCone::Square_Top_Angle, -30.0f, "-30"},
        // tags 4, 7, 8, 9
        RouteCase{"ConeBottomDiameter", "20", 0, 0, &T3DCone::Cone_Bottom_Diameter, 20.0f, "20"},
        RouteCase{"TopEllipseWidth", "25.4", 0, 2, &T3DCone::Top_Ellipse_Width, 1.0f, "25.4"},
        RouteCase{"BottomEllipseWidth", "8", 0, 0, &T3DCone::Bottom_Ellipse_Width, 8.0f, "8"},
        RouteCase{"SideLength", "-0.001", 0, 0, &T3DCone::Side_Length, 0.01f, "0.01"},
        // tag 10: plain evaluation, degrees never converted, no check
        RouteCase{"SideAngle", "90-30", 2, 2, &T3DCone::Side_Angle, 60.0f, "60"},
        RouteCase{"SideAngle", "abc", 0, 0, &T3DCone::Side_Angle, 0.0f, "0"},
        // tags 11..15: the text stays as typed; the overlap record holds half
        RouteCase{"XClearenceEdit", "1/2", 0, 0, &T3DCone::X_Clearence, 0.5f, "1/2"},
        RouteCase{"YClearenceEdit", "10", 0, 1, &T3DCone::Y_Clearence, 3.93700787f, "10"},
        RouteCase{"SheetWidth", "48", 0, 0, &T3DCone::Sheet_Width, 48.0f, "48"},
        RouteCase{"SheetHeight", "96", 0, 0, &T3DCone::Sheet_Height, 96.0f, "96"},
        RouteCase{"Overlap", "1", 0, 0, &T3DCone::Overlap_Side_Amount, 0.5f, "1"},
        // tags 16..19; the shifts are signed
        RouteCase{"SquareWidth", "30", 1, 0, &T3DCone::square_Bottom_width, 30.0f, "30"},
        RouteCase{"SquareLength", "40", 1, 0, &T3DCone::square_bottom_length, 40.0f, "40"},
        RouteCase{"ConeTopXShift", "-2", 0, 0, &T3DCone::Cone_X_Top_Shift, -2.0f, "-2"},
        RouteCase{"SquareTopXShift", "-3", 1, 0, &T3DCone::square_x_top_shift, -3.0f, "-3"},
        RouteCase{"SquareTopYShift", "-1.5", 1, 0, &T3DCone::square_y_top_shift, -1.5f, "-1.5"}));

// ConeTopXShift shares tag 18 with SquareTopXShift, so the shown page alone decides the record: on
// page 1 the value 4 lands in square_x_top_shift and Cone_X_Top_Shift stays 0.
TEST(FieldChange, SharedTagsFollowTheShownInputPage) {
    Fixture f;
    f.app.Form["DimTabControl"].value = 1;  // square to round shown: tag 18 goes to the square record
    f.Edit("ConeTopXShift", "4");
    EXPECT_FLOAT_EQ(f.app.Cone.square_x_top_shift, 4);
    EXPECT_FLOAT_EQ(f.app.Cone.Cone_X_Top_Shift, 0);
}

// Under the comma format "2,5*2" evaluates to 5, and because it contains "*" the text is replaced
// by "5". A point is accepted as a decimal too, but it is written back as "1,25".
TEST(FieldChange, CommaDecimalSeparatorReadsAndWritesTheLocaleForm) {
    Fixture f(Comma());
    f.Edit("ConeHeight", "2,5*2");
    EXPECT_FLOAT_EQ(f.app.Cone.Cone_Height, 5);
    EXPECT_EQ(f.app.Form["ConeHeight"].text, "5");
    f.Edit("ConeTopDiameter", "1.25");  // a point is read too, and written back the locale's way
    EXPECT_FLOAT_EQ(f.app.Cone.Cone_Top_Diameter, 1.25f);
    EXPECT_EQ(f.app.Form["ConeTopDiameter"].text, "1,25");
}

// Each rejected text must give exactly one message, titled with the field's caption and carrying
// the typed text as its body. Both the text and the record's earlier 7 must be left alone.
TEST(FieldChange, BadNumberShowsTheMessageAndKeepsTextAndRecord) {
    for (const char* bad : {"1.000,5", "LN(0)", "1E39", "sqrt(4)"}) {
        SCOPED_TRACE(bad);
        Fixture f;
        f.app.Cone.Cone_Height = 7;
        f.Edit("ConeHeight", bad);
        ASSERT_EQ(f.messages.messages.size(), 1u);
        EXPECT_EQ(f.messages.messages[0].title, "Bad Number in Height");
        EXPECT_EQ(f.messages.messages[0].body, bad);
        // Regression: a rejected text was stored as 0 and overwritten by "0".
        EXPECT_EQ(f.app.Form["ConeHeight"].text, bad);
        EXPECT_FLOAT_EQ(f.app.Cone.Cone_Height, 7);
    }
}

// The reading rules stay (1/0 stores 0, -250 the smallest size), but the status line says what
// was stored, with the field's caption; a window would stop the typing.
TEST(FieldChange, ChangedValuesAreStoredAndSaidOnTheStatusLine) {
    // shown is the field text after the edit. SheetWidth keeps "-48" as typed, because tags 11..15
    // never rewrite the text, even though the status line reports the raised value.
    const struct {
        const char* field;
        const char* text;
        const char* shown;
        const char* status;
    } cases[] = {
        {"ConeBottomDiameter", "1/0", "0", "Mathematical error in Bottom Diameter: 1/0 reads as 0"},
        {"ConeTopDiameter", "-250", "0.01", "Top Diameter: -250 raised to the smallest size, 0.01 in"},
        {"SheetWidth", "-48", "-48", "Sheet Width: -48 raised to the smallest size, 0.01 in"},
        {"ConeTopAngle", "45", "30", "Top Angle: 45 limited to 30 deg"},
        {"ConeHeight", "12", "12", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Fixture f;
        f.Edit(c.field, c.text);
        EXPECT_TRUE(f.messages.messages.empty());
        EXPECT_EQ(f.app.Form[c.field].text, c.shown);
        EXPECT_EQ(f.app.Form.Status(), c.status);
    }
    // The table cannot show that 1/0 overwrites an earlier value, so this case starts from 9 and
    // expects 0 to be stored.
    Fixture f;
    f.app.Cone.Cone_Bottom_Diameter = 9;
    f.Edit("ConeBottomDiameter", "1/0");
    EXPECT_FLOAT_EQ(f.app.Cone.Cone_Bottom_Diameter, 0);
}

// A status set with keep=true outlives the first edit only; the next edit clears it.
TEST(FieldChange, StatusLineIsClearedHonouringTheKeepFlag) {
    Fixture f;
    f.app.Form.SetStatus("Cone became a cylinder", /*keep=*/true);
    f.Edit("ConeHeight", "10");
    EXPECT_EQ(f.app.Form.Status(), "Cone became a cylinder");
    f.Edit("ConeHeight", "11");
    EXPECT_EQ(f.app.Form.Status(), "");
}

// With ChangeSuppressed set, nothing is stored, the "3*4" text is not rewritten and the earlier
// status stays.
TEST(FieldChange, SuppressedEditsChangeNothing) {
    Fixture f;
    f.app.Form.SetStatus("report");
    f.app.Form.ChangeSuppressed = true;
    f.Edit("ConeHeight", "3*4");
    EXPECT_FLOAT_EQ(f.app.Cone.Cone_Height, 0);
    EXPECT_EQ(f.app.Form["ConeHeight"].text, "3*4");
    EXPECT_EQ(f.app.Form.Status(), "report");
}

// Fields tagged 0 are not routed by FieldChange. Their records stay 0, "2*3" is not replaced, and
// there is no message and no status change.
TEST(FieldChange, UntaggedFieldsWaitForACalculation) {
    Fixture f;
    f.app.Form.SetStatus("report");
    for (const char* field : {"SpiralODEdit", "SpiralPitchEdit", "BigPipeDiaEdit", "PipeOffsetEdit",
                              "ThicknessEdit", "SegmentAngleEdit", "TopCutWidthEdit"})
        f.Edit(field, "2*3");
    EXPECT_FLOAT_EQ(f.app.Spiral.Spiral_OD, 0);
    EXPECT_FLOAT_EQ(f.app.Spiral.Spiral_Pitch, 0);
    EXPECT_FLOAT_EQ(f.app.Pipe.Pipe_Big_OD, 0);
    EXPECT_FLOAT_EQ(f.app.Cone.thickness, 0);
    EXPECT_EQ(f.app.Form["SpiralODEdit"].text, "2*3");
    EXPECT_EQ(f.app.Form.Status(), "report");
    EXPECT_TRUE(f.messages.messages.empty());
}

// Combo index 2 selects kLayoutSpiral and input page 2, and clears the status. An index of -1
// leaves the layout as it was, and a suppressed change leaves both the layout and the page alone.
TEST(LayoutComboBoxChange, SelectsLayoutTypeAndInputPage) {
    Fixture f;
    f.app.Form.SetStatus("old");
    f.app.Form["LayoutComboBox"].value = 2;
    LayoutComboBoxChange(f.app, f.surfaces);
    EXPECT_EQ(f.app.LayoutType, kLayoutSpiral);
    EXPECT_EQ(f.app.Form["DimTabControl"].value, 2);
    EXPECT_EQ(f.app.Form.Status(), "");

    f.app.Form["LayoutComboBox"].value = -1;  // no item selected: nothing switches
    LayoutComboBoxChange(f.app, f.surfaces);
    EXPECT_EQ(f.app.LayoutType, kLayoutSpiral);

    f.app.Form.ChangeSuppressed = true;
    f.app.Form["LayoutComboBox"].value = 3;
    LayoutComboBoxChange(f.app, f.surfaces);
    EXPECT_EQ(f.app.LayoutType, kLayoutSpiral);
    EXPECT_EQ(f.app.Form["DimTabControl"].value, 2);
}

// Steps the bends label by delta and clamps it to 4..10, so 4 - 1 stays 4 and 10 + 1 stays 10.
TEST(StepBendsPerCorner, StaysWithinFourToTen) {
    struct Case {
        const char* shown;
        int delta;
        const char* after;
    };
    for (const Case& c : {Case{"4", -1, "4"}, Case{"4", +1, "5"}, Case{"10", +1, "10"}, Case{"10", -1, "9"}}) {
        Fixture f;
        f.app.Form["NumberOfBendsLabel"].text = c.shown;
        StepBendsPerCorner(f.app, c.delta);
        EXPECT_EQ(f.app.Form["NumberOfBendsLabel"].text, c.after) << c.shown << " " << c.delta;
    }
}

}  // namespace
}  // namespace plandor

namespace plandor {
namespace {

// Only a bottom diameter and a height are given, so the calculation reports too few dimensions
// exactly once. It also clears the ChangeSuppressed flag left set.
TEST(CalculateCommand, RunsEvenAfterSuppressionWasLeftSetAndReportsMissingDimensions) {
    RecordingMessenger messages;
    TAppState app(messages);
    TSurfaces surfaces;
    app.Form.Ready = true;
    app.Form.ChangeSuppressed = true;  // left set by a command the user cannot see
    app.Form["ConeBottomDiameter"].text = "20";
    app.Form["ConeHeight"].text = "10";
    CalculateCommand(app, surfaces);
    EXPECT_FALSE(app.Form.ChangeSuppressed);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Must have at least one dia and two other dims.");
}

// A layout change runs a quiet calculation. With three dimensions it shows RegularDataDisplay, and
// once the top diameter is emptied it shows no message.
TEST(LayoutComboBoxChange, CalculatesQuietly) {
    RecordingMessenger messages;
    TAppState app(messages);
    TSurfaces surfaces;
    app.Form.Ready = true;
    app.Form["ConeTopDiameter"].text = "10";
    app.Form["ConeBottomDiameter"].text = "20";
    app.Form["ConeHeight"].text = "10";
    app.Form["LayoutComboBox"].value = 0;
    LayoutComboBoxChange(app, surfaces);
    EXPECT_TRUE(app.Form["RegularDataDisplay"].visible);

    app.Form["ConeTopDiameter"].text = "";  // too few now; a quiet calculation shows no message
    LayoutComboBoxChange(app, surfaces);
    EXPECT_TRUE(messages.messages.empty());
}

// Each radio button is checked in turn. dim_side takes that button's tag (Inside 2, Outside 1,
// Middle 0), and the sum of the checked flags proves exactly one stays checked.
TEST(DimensionSideChange, TheCheckedRadioButtonsTagIsTheSide) {
    RecordingMessenger messages;
    TAppState app(messages);
    for (auto [radio, side] : {std::pair{"InsideRadio", 2}, {"OutsideRadio", 1}, {"MiddleRadio", 0}}) {
        DimensionSideChange(app, radio);
        EXPECT_EQ(app.Cone.dim_side, side) << radio;
        EXPECT_EQ(app.Form["InsideRadio"].checked + app.Form["OutsideRadio"].checked + app.Form["MiddleRadio"].checked, 1);
        EXPECT_TRUE(app.Form[radio].checked);
    }
}

}  // namespace
}  // namespace plandor

namespace plandor {
namespace {

// The label is padded to eight characters with one decimal. It reads "---" for the 3-bend cone and
// stays empty when an empty height leaves nothing developed.
TEST(BendConeSpinBoxChange, ShowsTheAngleBetweenBendLines) {
    struct Case {
        int layout;
        double bends;
        const char* height;  // an empty height leaves the cone undeveloped
        const char* label;
    };
    for (const Case& c : {Case{kLayoutCone, 3, "10", "---"}, Case{kLayoutCone, 5, "10", "    60.0"},
                          Case{kLayoutSquareToRound, 6, "10", "    15.0"}, Case{kLayoutCone, 5, "", ""}}) {
        RecordingMessenger messages;
        TAppState app(messages);
        TSurfaces surfaces;
        app.Form.Ready = true;
        app.LayoutType = c.layout;
        app.Form["DimTabControl"].value = c.layout;
        app.Form["ConeTopDiameter"].text = "10";
        app.Form["ConeBottomDiameter"].text = "20";
        app.Form["ConeHeight"].text = c.height;
        // The square fields are filled so the square-to-round case has its own dimensions.
        for (const char* square : {"SquareTopDiameter", "SquareWidth", "SquareHeight"}) app.Form[square].text = "10";
        app.Form["BendConeSpinBox"].value = c.bends;
        BendConeSpinBoxChange(app, surfaces);
        EXPECT_EQ(app.Form["BendAngleLabel"].text, c.label) << c.layout << " " << c.bends << " " << c.height;
        EXPECT_TRUE(messages.messages.empty());  // quiet
    }
}

// Only two dimensions are given, so a calculation that is not quiet must report. Suppressed, the
// seam change reports nothing; unsuppressed, it gives one message.
TEST(SeamSpinBoxChange, RecalculatesTheConeAsAskedAndNothingWhenSuppressed) {
    RecordingMessenger messages;
    TAppState app(messages);
    TSurfaces surfaces;
    app.Form.Ready = true;
    app.Form["ConeBottomDiameter"].text = "20";  // too few dimensions: not quiet, so it says so
    app.Form["ConeHeight"].text = "10";
    app.Form.ChangeSuppressed = true;
    SeamSpinBoxChange(app, surfaces);
    EXPECT_TRUE(messages.messages.empty());
    app.Form.ChangeSuppressed = false;
    SeamSpinBoxChange(app, surfaces);
    EXPECT_EQ(messages.messages.size(), 1u);
}

}  // namespace
}  // namespace plandor
