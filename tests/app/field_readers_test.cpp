#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/AppState.h"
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
};

TEST(ReadFieldOnEdit, ValuesBoundsAndMessages) {
    const EditCase cases[] = {
        {"ConeHeight", "", 0, false},
        {"ConeHeight", "12.5", 12.5f, false},
        {"ConeHeight", "1,5", 1.5f, false},
        {"ConeHeight", "3*25.4", 76.2f, false},
        {"ConeHeight", "0", 0, false},
        {"ConeHeight", "   ", 0, false},
        {"ConeHeight", "-0.001", 0.01f, false},  // below 0.01 but not 0: the smallest size
        {"ConeHeight", "0.004", 0.01f, false},
        {"SideLength", "-5", 0.01f, false},
        {"SegmentAngleEdit", "400", 400, false},
        {"ConeTopAngle", "45", 30, false},
        {"BottomAngle", "-45", -30, false},
        {"SquareTopAngle", "12.5", 12.5f, false},
        {"ConeTopAngle", "-0.001", -0.001f, false},  // tilts have no lower bound of 0.01
        {"ConeHeight", "1/0", 0, false},             // code 6: 0 without a message
        {"ConeHeight", "LN(0)", 0, true},            // code 5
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
            if (c.badNumber) {
                ASSERT_EQ(messages.messages.size(), 1u) << c.text;
                EXPECT_EQ(messages.messages[0].title, std::string("Bad Number in ") + c.field);
                EXPECT_EQ(messages.messages[0].body, c.text);
                EXPECT_EQ(messages.messages[0].type, 0);
            } else {
                EXPECT_TRUE(messages.messages.empty()) << c.text;
            }
        }
    }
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
            EXPECT_EQ(messages.messages[0].title, std::string("Bad Number in ") + field);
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
                EXPECT_EQ(messages.messages[0].title, "Bad number in ConeHeight");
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
    EXPECT_EQ(messages.messages[0].title, "Bad number in ConeHeight");
}

}  // namespace
}  // namespace plandor
