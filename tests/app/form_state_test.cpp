/*
 * Checks the component table from FormComponents and the fresh TFormState built from it: unique
 * names, the tags FieldChange routes by, the start-up texts, check states and unit labels, and
 * that an unknown name throws std::out_of_range. The last test shows that two TAppState objects
 * share no form, record or number format.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/AppState.h"
#include "app/FormState.h"

namespace plandor {
namespace {

TEST(FormComponents, NamesAreUnique) {
    // A duplicate would silently merge two controls into one state entry.
    std::set<std::string> seen;
    // insert returns false in second when the name was already seen, and the repeated name is then
    // printed.
    for (const auto& c : FormComponents()) EXPECT_TRUE(seen.insert(c.name).second) << c.name;
}

// Tag 0 marks fields FieldChange leaves for a calculation. Tags 1, 2 and 18 are shared by a cone
// field and a square field, and the shown page picks the record.
TEST(FormComponents, FieldTagsRouteEdits) {
    const TFormState form;
    const std::pair<const char*, int> tags[] = {
        {"ConeHeight", 1},         {"SquareHeight", 1},
        {"ConeTopDiameter", 2},    {"SquareTopDiameter", 2},
        {"ConeTopAngle", 3},       {"ConeBottomDiameter", 4},
        {"BottomAngle", 5},        {"TopEllipseWidth", 7},
        {"BottomEllipseWidth", 8}, {"SideLength", 9},
        {"SideAngle", 10},         {"XClearenceEdit", 11},
        {"YClearenceEdit", 12},    {"SheetWidth", 13},
        {"SheetHeight", 14},       {"Overlap", 15},
        {"SquareWidth", 16},       {"SquareLength", 17},
        {"ConeTopXShift", 18},     {"SquareTopXShift", 18},
        {"SquareTopYShift", 19},   {"SquareTopAngle", 20},
        {"SpiralODEdit", 0},       {"PipeOffsetEdit", 0},
        {"SegmentAngleEdit", 0},   {"ThicknessEdit", 0},
        {"TopCutWidthEdit", 0},    {"BottomArcLengthEdit", 0},
    };
    for (const auto& [name, tag] : tags) {
        EXPECT_EQ(form[name].kind, ComponentKind::Field) << name;
        EXPECT_EQ(form[name].tag, tag) << name;
    }
}

TEST(FormComponents, StartUpState) {
    const TFormState form;
    EXPECT_EQ(form["NumberOfBendsLabel"].text, "4");
    EXPECT_TRUE(form["MiddleRadio"].checked);
    EXPECT_FALSE(form["OutsideRadio"].checked);
    EXPECT_EQ(form["OutsideRadio"].tag, 1);
    EXPECT_EQ(form["InsideRadio"].tag, 2);
    EXPECT_EQ(form["WeightLabel"].text, "---");
    EXPECT_EQ(form["Label7"].text, "-");
    EXPECT_TRUE(form["LineMedium"].checked);
    EXPECT_TRUE(form["PortraitRadio"].checked);
    EXPECT_FALSE(form["RegularDataDisplay"].visible);
    EXPECT_EQ(form["SeamSpinBox"].value, 0);
    // Every length field starts with its unit label reading "in".
    for (auto field : LengthFieldNames()) {
        EXPECT_EQ(form[field].kind, ComponentKind::Field) << field;
        EXPECT_EQ(form[UnitLabelName(field)].text, "in") << field;
    }
    // An unknown name throws instead of quietly adding an entry, even on a const form.
    EXPECT_THROW((void)form["NoSuchControl"], std::out_of_range);
}

// Each state gets its own messenger, and b gets comma decimals. Bends_Per_Corner starts at 4,
// matching the "4" in NumberOfBendsLabel.
TEST(AppState, TwoStatesAreIndependent) {
    RecordingMessenger m1, m2;
    TAppState a(m1), b(m2, {",", "."});
    a.Form["ConeHeight"].text = "12";
    a.Cone.Cone_Height = 12;
    EXPECT_EQ(b.Form["ConeHeight"].text, "");
    EXPECT_EQ(b.Cone.Cone_Height, 0);
    EXPECT_EQ(b.Format.DecimalSeparator, ",");
    EXPECT_EQ(a.Cone.Bends_Per_Corner, 4);
}

}  // namespace
}  // namespace plandor
