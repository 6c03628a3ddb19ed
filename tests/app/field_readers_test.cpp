#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/AppState.h"
#include "app/FieldHelp.h"
#include "app/FieldReaders.h"

namespace plandor {
namespace {

const TNumberFormat kFormats[] = {{".", ","}, {",", "."}};

// The text with "." written as the locale decimal separator.
std::string Localised(std::string text, const TNumberFormat& format) {
    if (format.DecimalSeparator == ",")
        for (char& c : text)
            if (c == '.') c = ',';
    return text;
}

struct EditCase {
    const char* field;
    const char* text;
    float value;
    bool badNumber;
    const char* status = "";  // what the status line says; "." in it is the locale separator
};

TEST(ReadFieldOnEdit, ValuesBoundsAndMessages) {
    const EditCase cases[] = {
        {"ConeHeight", "", 0, false},
        {"ConeHeight", "12.5", 12.5f, false},
        {"ConeHeight", "1,5", 1.5f, false},
        {"ConeHeight", "3*25.4", 76.2f, false},
        {"ConeHeight", "0", 0, false},
        {"ConeHeight", "   ", 0, false},
        // Below 0.01 but not 0: the smallest size, and the status line says so.
        {"ConeHeight", "-0.001", 0.01f, false, "Height: -0.001 raised to the smallest size, 0.01 in"},
        {"ConeHeight", "0.004", 0.01f, false, "Height: 0.004 raised to the smallest size, 0.01 in"},
        {"SideLength", "-5", 0.01f, false, "Side Length: -5 raised to the smallest size, 0.01 in"},
        {"ConeTopDiameter", "-250", 0.01f, false, "Top Diameter: -250 raised to the smallest size, 0.01 in"},
        {"SegmentAngleEdit", "400", 400, false},
        {"ConeTopAngle", "45", 30, false, "Top Angle: 45 limited to 30 deg"},
        {"BottomAngle", "-45", -30, false, "Bottom Angle: -45 limited to -30 deg"},
        {"SquareTopAngle", "12.5", 12.5f, false},
        {"ConeTopAngle", "-0.001", -0.001f, false},  // tilts have no lower bound of 0.01
        // Code 6: 0, reported as the mathematical error it is.
        {"ConeHeight", "1/0", 0, false, "Mathematical error in Height: 1/0 reads as 0"},
        {"ConeTopDiameter", "1/0", 0, false, "Mathematical error in Top Diameter: 1/0 reads as 0"},
        {"ConeHeight", "LN(0)", 0, true},  // code 5
        {"ConeHeight", "abc", 0, true},
        {"ConeHeight", "1.000,5", 0, true},
        {"SquareWidth", "sqrt(4)", 0, true},
    };
    for (const auto& format : kFormats) {
        for (const auto& c : cases) {
            RecordingMessenger messages;
            TAppState app(messages, format);
            app.Form[c.field].text = c.text;
            EXPECT_FLOAT_EQ(ReadFieldOnEdit(app, c.field), c.value) << c.field << " \"" << c.text << '"';
            EXPECT_EQ(app.Form[c.field].text, c.text) << "the edit reader never rewrites the field";
            // The status line gives the value used in the locale's format, the typed text as typed.
            std::string status = c.status;
            if (const auto used = status.rfind("0.01 in"); used != std::string::npos)
                status.replace(used, 7, Localised("0.01 in", format));
            EXPECT_EQ(app.Form.Status(), status) << c.field << " \"" << c.text << '"';
            if (c.badNumber) {
                ASSERT_EQ(messages.messages.size(), 1u) << c.text;
                EXPECT_EQ(messages.messages[0].title, "Bad Number in " + FieldCaption(c.field));
                EXPECT_EQ(messages.messages[0].body, c.text);
                EXPECT_EQ(messages.messages[0].type, 0);
            } else {
                EXPECT_TRUE(messages.messages.empty()) << c.text;
            }
        }
    }
}

// A report of the reading rules is said again by the next calculation, once, unless the field was
// read since without one.
TEST(ReadFieldOnEdit, ReportIsShownAgainByTheNextCalculation) {
    RecordingMessenger messages;
    TAppState app(messages);
    app.Form["ConeTopDiameter"].text = "-250";
    ReadFieldOnEdit(app, "ConeTopDiameter");
    app.Form.ClearStatus();
    ShowReadingNote(app);
    EXPECT_EQ(app.Form.Status(), "Top Diameter: -250 raised to the smallest size, 0.01 in");
    app.Form.ClearStatus();
    ShowReadingNote(app);
    EXPECT_EQ(app.Form.Status(), "");

    ReadFieldOnEdit(app, "ConeTopDiameter");
    app.Form["ConeTopDiameter"].text = "25";
    ReadFieldOnEdit(app, "ConeTopDiameter");
    app.Form.ClearStatus();
    ShowReadingNote(app);
    EXPECT_EQ(app.Form.Status(), "");
}

TEST(ReadFieldOnEdit, SignedFieldsKeepNegativeValues) {
    // Regression: the 0.01 lower bound turned every shift to the left into 0.01.
    for (const char* field : {"ConeTopXShift", "SquareTopXShift", "SquareTopYShift", "PipeOffsetEdit"}) {
        for (const auto& [text, value] :
             {std::pair{"-2", -2.0f}, {"-0.005", -0.005f}, {"0.004", 0.004f}, {"-3*1,5", -4.5f}}) {
            RecordingMessenger messages;
            TAppState app(messages, kFormats[1]);
            app.Form[field].text = text;
            EXPECT_FLOAT_EQ(ReadFieldOnEdit(app, field), value) << field << ' ' << text;
            EXPECT_TRUE(messages.messages.empty());
        }
    }
}

TEST(ReadFieldOnEdit, ValueBeyondFloatIsABadNumber) {
    // Regression: "1E39" fits a double but became infinity in the float record field.
    for (const char* field : {"ConeHeight", "ConeTopXShift", "ConeTopAngle"}) {
        for (const char* text : {"1E39", "-1E39", "1E30*1E30"}) {
            RecordingMessenger messages;
            TAppState app(messages);
            app.Form[field].text = text;
            const float v = ReadFieldOnEdit(app, field);
            EXPECT_EQ(v, 0) << field << ' ' << text;
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].title, "Bad Number in " + FieldCaption(field));
        }
    }
    RecordingMessenger messages;
    TAppState app(messages);
    app.Form["ConeHeight"].text = "3E38";
    EXPECT_FLOAT_EQ(ReadFieldOnEdit(app, "ConeHeight"), 3e38f);
}

struct CalcCase {
    const char* text;  // "." stands for the locale decimal separator
    bool ok;
    float value;
    const char* textAfter;  // likewise
};

TEST(ReadFieldForCalculation, NormalisesWritesBackAndReports) {
    const CalcCase cases[] = {
        {"", true, 0, ""},
        {"12.5", true, 12.5f, "12.5"},
        {"3*25.4", true, 76.2f, "76.2"},  // an expression with "*" is replaced by its value
        {"10/4", true, 2.5f, "2.5"},
        {"50+26.2", true, 76.2f, "50+26.2"},  // other texts stay as typed
        {"1/0", false, 0, "1/0"},  // not a finite number: bad, not an empty field
        {"LN(0)", false, 0, "LN(0)"},
        {"1E309", false, 0, "1E309"},
        {"-5", true, -5, "-5"},  // no bound
        {"2*0.00001", true, 0.00002f, "0"},
        {"abc", false, 0, "abc"},
        {"2*", false, 0, "2*"},
    };
    for (const auto& format : kFormats) {
        for (const auto& c : cases) {
            RecordingMessenger messages;
            TAppState app(messages, format);
            const std::string text = Localised(c.text, format);
            app.Form["ConeHeight"].text = text;
            const auto r = ReadFieldForCalculation(app, "ConeHeight");
            ASSERT_EQ(r.has_value(), c.ok) << text;
            if (c.ok) {
                EXPECT_FLOAT_EQ(*r, c.value) << text;
            }
            EXPECT_EQ(app.Form["ConeHeight"].text, Localised(c.textAfter, format)) << text;
            if (c.ok) {
                EXPECT_TRUE(messages.messages.empty()) << text;
            } else {
                ASSERT_EQ(messages.messages.size(), 1u);
                EXPECT_EQ(messages.messages[0].title, "Bad number in Height");
                EXPECT_EQ(messages.messages[0].body, text);
            }
        }
    }
}

TEST(ReadFieldForCalculation, SeparatorFollowsTheLocale) {
    RecordingMessenger messages;
    TAppState point(messages, kFormats[0]);
    point.Form["SheetWidth"].text = "1,5+1";
    EXPECT_FLOAT_EQ(*ReadFieldForCalculation(point, "SheetWidth"), 2.5f);
    EXPECT_EQ(point.Form["SheetWidth"].text, "1.5+1");

    TAppState comma(messages, kFormats[1]);
    comma.Form["SheetWidth"].text = "1.5+1";
    EXPECT_FLOAT_EQ(*ReadFieldForCalculation(comma, "SheetWidth"), 2.5f);
    EXPECT_EQ(comma.Form["SheetWidth"].text, "1,5+1");

    // "1.000,5" becomes "1,000,5" under a comma locale: two numbers in a row.
    comma.Form["SheetWidth"].text = "1.000,5";
    EXPECT_FALSE(ReadFieldForCalculation(comma, "SheetWidth"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].body, "1,000,5");
}

TEST(ReadFieldForCalculation, ValueBeyondFloatIsABadNumber) {
    // Regression: an out-of-range value must stop the calculation, not store infinity.
    RecordingMessenger messages;
    TAppState app(messages);
    app.Form["ConeHeight"].text = "1E20*1E20";
    EXPECT_FALSE(ReadFieldForCalculation(app, "ConeHeight"));
    EXPECT_EQ(app.Form["ConeHeight"].text, "1E20*1E20");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Bad number in Height");
}

}  // namespace
}  // namespace plandor
