// What the user is told: fields named by their captions, tooltips, the bodies of the "Not Enough"
// messages, the unit change's question and conversion, the settings window's material.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../ScratchDir.h"
#include "app/AppState.h"
#include "app/EngineMessages.h"
#include "app/FieldHelp.h"
#include "app/LayoutFileForm.h"
#include "output/LayoutFile.h"
#include "app/MaterialChoice.h"
#include "app/SettingsCommands.h"
#include "app/SettingsFileForm.h"
#include "app/UnitChange.h"
#include "core/input/Units.h"
#include "calculate_fixture.h"
#include "output/IniFile.h"

namespace plandor {
namespace {

using testing::CalcBench;

// Every input field the window has (every field component but the settings window's) has an
// entry: a caption, a sentence and a tooltip with its unit and the expressions it takes.
TEST(FieldHelp, EveryInputFieldHasACaptionAndATooltip) {
    std::set<std::string> fields;
    const TFormState form;
    for (const auto& [name, component] : form.All())
        if (component.kind == ComponentKind::Field) fields.insert(name);
    std::set<std::string> described;
    for (const TFieldHelp& h : FieldHelpTable()) described.insert(std::string(h.name));
    EXPECT_EQ(fields, described);

    for (const std::string& field : fields) {
        SCOPED_TRACE(field);
        const TFieldHelp* help = FindFieldHelp(field);
        ASSERT_NE(help, nullptr);
        const std::string inches = FieldToolTip(field, 0), millimetres = FieldToolTip(field, 2);
        EXPECT_EQ(inches.rfind(FieldCaption(field) + ": ", 0), 0u) << inches;
        EXPECT_NE(inches.find("expression"), std::string::npos) << inches;
        if (help->kind == TFieldKind::Length) {
            EXPECT_NE(inches.find("Inches (in)"), std::string::npos) << inches;
            EXPECT_NE(millimetres.find("Millimeters (mm)"), std::string::npos) << millimetres;
        } else {
            EXPECT_NE(inches.find("degrees"), std::string::npos) << inches;
            EXPECT_EQ(inches, millimetres);
        }
    }
    EXPECT_EQ(FieldCaption("ConeTopDiameter"), "Top Diameter");
    EXPECT_EQ(FieldCaption("XClearenceEdit"), "X Clearance");
    EXPECT_EQ(FieldCaption("NotAField"), "NotAField");
    EXPECT_EQ(FieldToolTip("NotAField", 0), "");
    // The lengths a unit change converts: every length field of the pages and panels.
    const auto lengths = LengthInputFields();
    for (const char* field : {"ConeTopDiameter", "SheetWidth", "XClearenceEdit", "Overlap", "ThicknessEdit",
                              "TopArcLengthEdit", "PipeOffsetEdit", "SpiralLengthEdit"})
        EXPECT_NE(std::find(lengths.begin(), lengths.end(), field), lengths.end()) << field;
    for (const char* field : {"SideAngle", "ConeTopAngle", "SegmentAngleEdit", "PipeAngleEdit"})
        EXPECT_EQ(std::find(lengths.begin(), lengths.end(), field), lengths.end()) << field;
}

// Every "Not Enough" window says what to enter on the page shown, naming the fields as the page
// does; the cone's solver says why a side angle of 90 is not enough.
TEST(MessageBody, NotEnoughSaysWhatToEnter) {
    const struct {
        const char* what;
        int layout;
        std::vector<std::pair<const char*, const char*>> fields;
        const char* title;
        const char* bodyHas;
    } cases[] = {
        {"cylinder from its diameters and angle", kLayoutCone,
         {{"ConeTopDiameter", "250"}, {"ConeBottomDiameter", "250"}, {"SideAngle", "90"}}, "Not Enough Data Input",
         "A Side Angle of 90 is a cylinder"},
        {"one diameter and one more", kLayoutCone, {{"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}},
         "Must have at least one dia and two other dims.", "Enter a Top Diameter or a Bottom Diameter and two more"},
        {"square without its width", kLayoutSquareToRound, {{"SquareTopDiameter", "10"}, {"SquareHeight", "10"}},
         "Not Enough Dimensions", "Enter the Top Diameter, the Bottom Width and the Height"},
        {"spiral without its pitch", kLayoutSpiral, {{"SpiralODEdit", "21"}, {"SpiralIDEdit", "8"}},
         "Not Enough Dimensions", "Enter the Outside Diameter, the Inside Diameter and the Pitch"},
        {"pipe with one diameter", kLayoutPipe, {{"BigPipeDiaEdit", "12"}}, "Not Enough Dimensions",
         "Enter both the Main Pipe Dia and the Small Pipe Dia"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CalcBench b;
        b.state.LayoutType = c.layout;
        b.state.Form["DimTabControl"].value = c.layout;
        for (const auto& [field, text] : c.fields) b.Set(field, text);
        b.Calc();
        ASSERT_FALSE(b.messages.messages.empty());
        const auto& shown = b.messages.messages.back();
        EXPECT_EQ(shown.title, c.title);
        EXPECT_NE(shown.body.find(c.bodyHas), std::string::npos) << shown.body;
    }
    // Any other title keeps its own (empty) body.
    CalcBench b;
    EXPECT_EQ(MessageBody(b.state, "Length is shorter than height"), "");
}

// Changing the unit system asks before converting; Yes converts every length entered by the unit
// factors (sheet and clearances included) and leaves angles, empty and unreadable fields alone.
TEST(UnitChange, SettingsAskAndConvertOnYes) {
    const struct {
        int answer;
        const char* diameter;
        const char* sheetWidth;
        const char* clearance;
    } cases[] = {
        {mrYes, "254", "1219.2", "6.35"},
        {mrNo, "10", "48", "0.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        CalcBench b;
        b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "4*5").Set("ConeHeight", "10");
        b.Set("SegmentAngleEdit", "90").Set("SheetWidth", "48").Set("SheetHeight", "96").Set("XClearenceEdit", "0.25");
        b.Set("ThicknessEdit", "0.125");
        b.messages.answer = c.answer;
        SettingsItemClick(b.state, b.surfaces, [&] { b.state.Form["UnitsComboBox"].value = 2; });
        ASSERT_EQ(b.messages.messages.size(), 1u);
        EXPECT_EQ(b.messages.messages[0].title, "Convert the entered dimensions to millimetres?");
        EXPECT_EQ(b.messages.messages[0].type, 1);  // Yes / No
        EXPECT_EQ(b.state.Units, 2);
        EXPECT_EQ(b.Text("ConeTopDiameter"), c.diameter);
        EXPECT_EQ(b.Text("SheetWidth"), c.sheetWidth);
        EXPECT_EQ(b.Text("XClearenceEdit"), c.clearance);
        EXPECT_EQ(b.Text("SegmentAngleEdit"), "90");
        EXPECT_EQ(b.Text("ConeHeightUnit"), "mm");
        if (c.answer == mrYes) {
            EXPECT_EQ(b.Text("ConeBottomDiameter"), "508");
            EXPECT_EQ(b.Text("SheetHeight"), "2438.4");
            EXPECT_EQ(b.Text("ThicknessEdit"), "3.175");
        }
    }
}

TEST(UnitChange, ConversionRoundTripsAndFollowsTheLocale) {
    CalcBench b(TNumberFormat{",", "."});
    b.Set("ConeTopDiameter", "1").Set("ConeHeight", "2,5").Set("SheetWidth", "0").Set("Overlap", "abc");
    EXPECT_TRUE(ConvertLengthFields(b.state, kUnitsMillimeters, kUnitsInches));
    EXPECT_EQ(b.Text("ConeTopDiameter"), "0,0393700787402");
    EXPECT_EQ(b.Text("ConeHeight"), "0,0984251968504");
    EXPECT_EQ(b.Text("SheetWidth"), "0");
    EXPECT_EQ(b.Text("Overlap"), "abc");  // unreadable: left for its own message
    ConvertLengthFields(b.state, kUnitsInches, kUnitsCentimeters);
    EXPECT_EQ(b.Text("ConeTopDiameter"), "0,1");
    EXPECT_EQ(b.Text("ConeHeight"), "0,25");
    ConvertLengthFields(b.state, kUnitsCentimeters, kUnitsInches);
    ConvertLengthFields(b.state, kUnitsInches, kUnitsMillimeters);
    EXPECT_EQ(b.Text("ConeTopDiameter"), "1");
    EXPECT_EQ(b.Text("ConeHeight"), "2,5");
}

TEST(UnitChange, NothingEnteredAsksNothing) {
    CalcBench b;
    b.Set("SideAngle", "60").Set("SheetWidth", "0");
    SettingsItemClick(b.state, b.surfaces, [&] { b.state.Form["UnitsComboBox"].value = 1; });
    EXPECT_TRUE(b.messages.messages.empty());
    EXPECT_EQ(b.state.Units, 1);
}

// The material picked in the settings window gives the weight and its name and is written to
// the settings file's material keys, which load back into the selector.
TEST(MaterialChoice, PickedMaterialWeighsTheConeAndIsSaved) {
    testing_files::ScratchDir dir("material_choice_test");
    TLayoutFileState files;
    files.AppFolder = dir.path().string() + "/";

    CalcBench b;
    b.Set("ConeTopDiameter", "12").Set("ConeBottomDiameter", "21").Set("ConeHeight", "12");
    b.Set("ThicknessEdit", "0.25").Check("ThicknessCheckBox");
    b.Calc();
    EXPECT_TRUE(b.Text("WeightLabel").ends_with(" = 47.0515 lb each Steel")) << b.Text("WeightLabel");
    EXPECT_EQ(b.state.Form["MaterialComboBox"].value, -1);  // nothing picked: the default's name shows
    ASSERT_TRUE(SaveSettings(b.state, files));
    TIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(SettingsFilePath(files.AppFolder)));
    EXPECT_FALSE(ini.ReadValue(kSettingsSection, "MaterialName"));  // nothing picked, nothing written

    SettingsItemClick(b.state, b.surfaces, [&] {
        b.state.Form["MaterialComboBox"].value = 2;  // "Aluminium"
        SettingsOkClick(b.state, files);
    });
    EXPECT_EQ(b.surfaces.Material.MaterialName, "Aluminium");
    // 664.334 sq in x 0.25 in x 0.0975 lb per cubic inch
    EXPECT_TRUE(b.Text("WeightLabel").ends_with(" = 16.1931 lb each Aluminium")) << b.Text("WeightLabel");
    ASSERT_TRUE(ini.LoadFromFile(SettingsFilePath(files.AppFolder)));
    EXPECT_EQ(ini.ReadValue(kSettingsSection, "MaterialName"), "Aluminium");
    EXPECT_NEAR(std::stod(ini.ReadValue(kSettingsSection, "MaterialMass").value_or("0")), 0.0975, 1e-7);

    CalcBench fresh;
    ASSERT_EQ(LoadSettings(fresh.state, fresh.surfaces, files), SettingsLoad::Loaded);
    EXPECT_EQ(fresh.surfaces.Material.MaterialName, "Aluminium");
    EXPECT_NEAR(fresh.surfaces.Material.MaterialMass, 0.0975, 1e-7);
    EXPECT_EQ(fresh.state.Form["MaterialComboBox"].value, 2);

    // A material of the file's own that the list does not hold stays, its name on the selector.
    ini.WriteString(kSettingsSection, "MaterialName", "Brass");
    ini.WriteString(kSettingsSection, "MaterialMass", "0.307");
    ASSERT_TRUE(ini.SaveToFile(SettingsFilePath(files.AppFolder)));
    CalcBench brass;
    LoadSettings(brass.state, brass.surfaces, files);
    EXPECT_EQ(brass.state.Form["MaterialComboBox"].value, -1);
    EXPECT_EQ(brass.state.Form["MaterialComboBox"].text, "Brass");
    ASSERT_TRUE(SaveSettings(brass.state, files));
    ASSERT_TRUE(ini.LoadFromFile(SettingsFilePath(files.AppFolder)));
    EXPECT_EQ(ini.ReadValue(kSettingsSection, "MaterialName"), "Brass");
    EXPECT_EQ(ini.ReadValue(kSettingsSection, "MaterialMass"), "0.307");  // as the file had it
}

}  // namespace
}  // namespace plandor
