/*
 * Checks how the settings file is read and written across runs of the program, each run being a
 * fresh Session over one temporary AppFolder. The fixture gives every test its own folder, named
 * from the process id and the test name, and deletes it afterwards. A test either writes
 * Plandor.ini by hand or saves it from one Session, then loads it into a new Session and checks
 * the form controls, the state fields, the surfaces and the recorded messages. ApplySettingsKey is
 * the single per-key reader, and its Applied, Defaulted or NotASetting verdict is checked
 * directly.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "../TestFiles.h"
#include "app/AppState.h"
#include "app/SettingsFileForm.h"
#include "app/Surfaces.h"
#include "output/LayoutFile.h"

namespace plandor {
namespace {

using testing_files::ReadAll;
using testing_files::WriteAll;

namespace fs = std::filesystem;

// One run of the program: its own state, surfaces and file names over a shared AppFolder.
struct Session {
    // The messenger is declared before the app state, so it is constructed first and already
    // exists when the app state is built from it.
    explicit Session(const std::string& appFolder, TNumberFormat format = {})
        : app(messages, std::move(format)) {
        // AppFolder is where Plandor.ini is looked for, and a bare layout file name is resolved
        // against it.
        files.AppFolder = appFolder;
    }
    RecordingMessenger messages;
    TAppState app;
    TSurfaces surfaces;
    TLayoutFileState files;
};

class SettingsFileFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Removing the folder before creating it clears leftovers from an earlier run that died
        // before TearDown.
        dir = fs::temp_directory_path() / ("settings_file_form_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The trailing slash lets later checks join folder and a file name with no separator, as
        // in folder + "pump.layout".
        folder = dir.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path SettingsPath() const { return dir / "Plandor.ini"; }

    fs::path dir;
    std::string folder;
};

// With no file the load reports Missing, the designed defaults (medium line, portrait) stay
// checked, no file appears and nothing is said.
TEST_F(SettingsFileFormTest, MissingFileKeepsDesignedDefaultsAndWritesNothing) {
    Session run(folder);
    EXPECT_EQ(LoadSettings(run.app, run.surfaces, run.files), SettingsLoad::Missing);
    EXPECT_TRUE(run.app.Form["LineMedium"].checked);
    EXPECT_TRUE(run.app.Form["PortraitRadio"].checked);
    EXPECT_FALSE(fs::exists(SettingsPath()));
    EXPECT_TRUE(run.messages.messages.empty());
}

// A fresh state saves every key in a fixed order with its default value, which the exact text pins
// down.
TEST_F(SettingsFileFormTest, NewFileListsItsKeysInOrder) {
    Session run(folder);
    ASSERT_TRUE(SaveSettings(run.app, run.files));
    EXPECT_EQ(ReadAll(SettingsPath()),
              "[Plandor]\nUnits=0\nPDFSize=0\nLayoutType=0\nLayoutFile=\nLoadLastFile=0\nShowBends=0\n"
              "ShowSeam=0\nPDFLineThickness=1\nPDFOrientation=1\nShowThickness=0\nThicknessSide=0\n"
              "MaterialThickness=0\nShowSideCut=0\n");
}

// Every setting is moved off its default in one run, so each one has to survive the save and the
// next run's load.
TEST_F(SettingsFileFormTest, EverySettingComesBackInTheNextRun) {
    {
        Session run(folder);
        TFormState& f = run.app.Form;
        f["UnitsComboBox"].value = 2;
        f["PDFCombo"].value = 5;
        f["LayoutComboBox"].value = 1;
        f["LineMedium"].checked = false;
        f["LineThick"].checked = true;
        f["PortraitRadio"].checked = false;
        f["LandscapeRadio"].checked = true;
        for (const char* box :
             {"ConeBendLinesCheckBox", "SeamLineCheckBox", "SideCutsCheckBox", "ThicknessCheckBox"})
            f[box].checked = true;
        f["MiddleRadio"].checked = false;
        f["InsideRadio"].checked = true;
        run.app.Cone.thickness = 0.25f;
        run.files.CurrentLayoutFile = "/somewhere/pump.layout";
        ASSERT_TRUE(SaveSettings(run.app, run.files));
    }
    Session next(folder);
    ASSERT_EQ(LoadSettings(next.app, next.surfaces, next.files), SettingsLoad::Loaded);
    const TFormState& f = next.app.Form;
    EXPECT_EQ(next.app.Units, 2);
    EXPECT_EQ(f["UnitsComboBox"].value, 2);
    // The units choice also drives the unit captions of the dimension fields, mm for units 2.
    EXPECT_EQ(f["ConeTopDiameterUnit"].text, "mm");
    EXPECT_EQ(f["PDFCombo"].value, 5);
    EXPECT_EQ(next.app.LayoutType, 1);
    EXPECT_EQ(f["LayoutComboBox"].value, 1);
    // The layout type also selects the dimension tab, and the Inside radio maps to dim_side 2.
    EXPECT_EQ(f["DimTabControl"].value, 1);
    EXPECT_TRUE(f["LineThick"].checked && !f["LineMedium"].checked && !f["LineThin"].checked);
    EXPECT_TRUE(f["LandscapeRadio"].checked && !f["PortraitRadio"].checked);
    EXPECT_TRUE(f["InsideRadio"].checked && !f["MiddleRadio"].checked);
    EXPECT_EQ(next.app.Cone.dim_side, 2);
    EXPECT_EQ(f["ThicknessEdit"].text, "6.35");  // stored in inches, shown in millimetres
    EXPECT_FLOAT_EQ(next.app.Cone.thickness, 0.25f);
    EXPECT_EQ(next.files.CurrentLayoutFile, "/somewhere/pump.layout");
    // Load Last File was never checked, so it stays off, and loading leaves change handling
    // switched back on.
    EXPECT_FALSE(f["LoadLastFileCheckBox"].checked);
    EXPECT_TRUE(f["BendDisplay"].visible);
    EXPECT_TRUE(f["SeamDisplay"].visible);
    EXPECT_TRUE(f["SideCutDisplay"].visible);
    EXPECT_FALSE(next.app.Form.ChangeSuppressed);
}

// A load before any calculation must not turn the stored thickness into 0 at the next save.
TEST_F(SettingsFileFormTest, ThicknessSurvivesARunWithoutCalculation) {
    // The file holds only the thickness; loading without any calculation and saving again must
    // write back 0.125 unchanged.
    WriteAll(SettingsPath(), "[Plandor]\nMaterialThickness=0.125\n");
    Session run(folder);
    LoadSettings(run.app, run.surfaces, run.files);
    ASSERT_TRUE(SaveSettings(run.app, run.files));
    EXPECT_NE(ReadAll(SettingsPath()).find("MaterialThickness=0.125\n"), std::string::npos);
}

TEST_F(SettingsFileFormTest, OddValuesReadAsTheirDefaults) {
    struct Case {
        const char* line;
        const char* control;  // the control that must be on afterwards
    };
    // Out-of-range or unreadable values fall back to the default control: line thickness 7 or x
    // gives Medium and 0 gives Thin, orientation 0 gives Portrait, thickness side 5 gives Middle
    // and 1 gives Outside, and ShowSeam=yes turns nothing on.
    const Case cases[] = {
        {"PDFLineThickness=7", "LineMedium"},   {"PDFLineThickness=0", "LineThin"},
        {"PDFLineThickness=x", "LineMedium"},   {"PDFOrientation=0", "PortraitRadio"},
        {"PDFOrientation=2", "LandscapeRadio"}, {"ThicknessSide=5", "MiddleRadio"},
        {"ThicknessSide=1", "OutsideRadio"},    {"ShowSeam=yes", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteAll(SettingsPath(), std::string("[Plandor]\n") + c.line + "\n");
        Session run(folder);
        ASSERT_EQ(LoadSettings(run.app, run.surfaces, run.files), SettingsLoad::Loaded);
        if (c.control) {
            EXPECT_TRUE(run.app.Form[c.control].checked);
        }
        // No case writes ShowSeam=1, so the seam box stays off in every one.
        EXPECT_FALSE(run.app.Form["SeamLineCheckBox"].checked);
    }

    struct Index {
        const char* line;
        int layoutType, units, paper;
    };
    // LayoutType accepts 0 to 3, Units accepts 1 but not -3 or 7, and PDFSize accepts 13 but not
    // 20 or the non-integer 1.5; every refusal reads as 0 in both the state and its combo box.
    const Index indexes[] = {
        {"LayoutType=9", 0, 0, 0}, {"LayoutType=-1", 0, 0, 0}, {"LayoutType=3", 3, 0, 0},
        {"Units=-3", 0, 0, 0},     {"Units=7", 0, 0, 0},       {"Units=1", 0, 1, 0},
        {"PDFSize=20", 0, 0, 0},   {"PDFSize=13", 0, 0, 13},   {"PDFSize=1.5", 0, 0, 0},
    };
    for (const Index& c : indexes) {
        SCOPED_TRACE(c.line);
        WriteAll(SettingsPath(), std::string("[Plandor]\n") + c.line + "\n");
        Session run(folder);
        LoadSettings(run.app, run.surfaces, run.files);
        EXPECT_EQ(run.app.LayoutType, c.layoutType);
        EXPECT_EQ(run.app.Form["LayoutComboBox"].value, c.layoutType);
        EXPECT_EQ(run.app.Units, c.units);
        EXPECT_EQ(run.app.Form["PDFCombo"].value, c.paper);
    }
}

// The command line refuses what the settings file replaces by a default: both ask this one reader.
TEST_F(SettingsFileFormTest, EachValueIsAppliedOrDefaultedAndSaysWhich) {
    struct Case {
        const char* key;
        std::optional<std::string> value;
        SettingValue expected;
    };
    // Units 3, PDFSize 14 and PDFOrientation 0 are outside the accepted sets, an absent value is
    // Defaulted, an empty MaterialName is Applied, and a key the reader does not know is
    // NotASetting.
    const Case cases[] = {
        {"Units", "2", SettingValue::Applied},
        {"Units", "3", SettingValue::Defaulted},
        {"PDFSize", "13", SettingValue::Applied},
        {"PDFSize", "14", SettingValue::Defaulted},
        {"PDFOrientation", "2", SettingValue::Applied},
        {"PDFOrientation", "0", SettingValue::Defaulted},
        {"PDFLineThickness", "thick", SettingValue::Defaulted},
        {"ShowSeam", "1", SettingValue::Applied},
        {"ShowSeam", "maybe", SettingValue::Defaulted},
        {"ShowSeam", std::nullopt, SettingValue::Defaulted},
        {"MaterialMass", "0.1", SettingValue::Applied},
        {"MaterialMass", "-1", SettingValue::Defaulted},
        {"MaterialName", "", SettingValue::Applied},
        {"LayoutType", "4", SettingValue::Defaulted},
        {"Colour", "1", SettingValue::NotASetting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value.value_or("(missing)"));
        Session run(folder);
        EXPECT_EQ(ApplySettingsKey(run.app, run.surfaces, run.files, c.key, c.value), c.expected);
    }
    Session run(folder);
    // A defaulted value still replaces what was there: the mass of 0.5 becomes 0, and the checked
    // seam box is cleared by "maybe".
    run.surfaces.Material.MaterialMass = 0.5f;
    ApplySettingsKey(run.app, run.surfaces, run.files, "MaterialMass", "-1");
    EXPECT_EQ(run.surfaces.Material.MaterialMass, 0.0f);  // the default density
    run.app.Form["SeamLineCheckBox"].checked = true;
    ApplySettingsKey(run.app, run.surfaces, run.files, "ShowSeam", "maybe");
    EXPECT_FALSE(run.app.Form["SeamLineCheckBox"].checked);
}

TEST_F(SettingsFileFormTest, HandAddedMaterialAndUnknownKeysSurviveEverySave) {
    // The hand-written file carries a comment line, an unknown key and a second section, all of
    // which saving must keep.
    WriteAll(SettingsPath(),
             "; written by hand\n[Plandor]\nMaterialName=Aluminium\nMaterialMass=0.0975\nTheme=dark\n"
             "[Other]\nKeep=1\n");
    Session run(folder);
    LoadSettings(run.app, run.surfaces, run.files);
    EXPECT_EQ(run.surfaces.Material.MaterialName, "Aluminium");
    EXPECT_FLOAT_EQ(run.surfaces.Material.MaterialMass, 0.0975f);
    run.app.Form["UnitsComboBox"].value = 1;
    // Saving twice checks that the kept lines also survive a rewrite of a file this program
    // already wrote.
    ASSERT_TRUE(SaveSettings(run.app, run.files));
    ASSERT_TRUE(SaveSettings(run.app, run.files));
    const std::string text = ReadAll(SettingsPath());
    for (const char* kept : {"; written by hand\n", "MaterialName=Aluminium\n", "MaterialMass=0.0975\n",
                             "Theme=dark\n", "[Other]\nKeep=1\n", "Units=1\n"})
        EXPECT_NE(text.find(kept), std::string::npos) << kept;
}

TEST_F(SettingsFileFormTest, CommaSeparatorWritesAndReadsTheThickness) {
    // The state's number format uses a comma, so the thickness is written as 0,5 and must read
    // back as 0.5.
    const TNumberFormat comma{",", "."};
    {
        Session run(folder, comma);
        run.app.Cone.thickness = 0.5f;
        ASSERT_TRUE(SaveSettings(run.app, run.files));
        EXPECT_NE(ReadAll(SettingsPath()).find("MaterialThickness=0,5\n"), std::string::npos);
    }
    Session next(folder, comma);
    LoadSettings(next.app, next.surfaces, next.files);
    EXPECT_FLOAT_EQ(next.app.Cone.thickness, 0.5f);
}

// Every layout has a weight, so the thickness panel follows Use Thickness whatever the layout; the
// side it is measured from is a choice of the cones and the pipe only.
TEST_F(SettingsFileFormTest, ThicknessPanelFollowsTheLayoutType) {
    // Layout types 0 to 3 all show the thickness panel when ShowThickness is 1, the Outside choice
    // is visible only for types 0 and 3, and a save does not hide the panel.
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        WriteAll(SettingsPath(), "[Plandor]\nShowThickness=1\nLayoutType=" + std::to_string(type) + "\n");
        Session run(folder);
        LoadSettings(run.app, run.surfaces, run.files);
        EXPECT_TRUE(run.app.Form["ThicknessDisplay"].visible);
        EXPECT_EQ(run.app.Form["OutsideRadio"].visible, type == 0 || type == 3);
        SaveSettings(run.app, run.files);
        EXPECT_TRUE(run.app.Form["ThicknessDisplay"].visible);
    }
}

TEST_F(SettingsFileFormTest, LastLayoutFileByBareNameIsReloaded) {
    // LayoutFile holds a bare name found in AppFolder; the callback counts calculations, and
    // exactly one must run after the reload.
    WriteAll(dir / "pump.layout", "[DIMENSIONS]\nTopDiameter=10\nConeHeight=12\n");
    WriteAll(SettingsPath(), "[Plandor]\nLoadLastFile=1\nLayoutFile=pump.layout\n");
    Session run(folder);
    int calculations = 0;
    LoadSettings(run.app, run.surfaces, run.files, [&] { ++calculations; });
    EXPECT_EQ(run.app.Form["ConeTopDiameter"].text, "10");
    EXPECT_EQ(run.app.Form["ConeHeight"].text, "12");
    EXPECT_EQ(calculations, 1);
    EXPECT_EQ(run.app.Form.Status(), "file=" + folder + "pump.layout");
    EXPECT_EQ(run.files.CurrentLayoutFile, folder + "pump.layout");
    EXPECT_FALSE(run.app.Form.ChangeSuppressed);
}

TEST_F(SettingsFileFormTest, GoneLastLayoutFileLoadsNothingAndSaysNothing) {
    // A remembered layout file that no longer exists runs no calculation, sets no status and shows
    // no message.
    WriteAll(SettingsPath(), "[Plandor]\nLoadLastFile=1\nLayoutFile=gone.layout\n");
    Session run(folder);
    int calculations = 0;
    LoadSettings(run.app, run.surfaces, run.files, [&] { ++calculations; });
    EXPECT_EQ(calculations, 0);
    EXPECT_EQ(run.app.Form.Status(), "");
    EXPECT_TRUE(run.messages.messages.empty());
    EXPECT_FALSE(run.app.Form.ChangeSuppressed);
}

TEST_F(SettingsFileFormTest, FailedWriteIsReportedAndTheProgramGoesOn) {
    // Saving into a folder that does not exist returns false and posts one message instead of
    // throwing.
    Session run((dir / "no" / "such" / "folder").string() + "/");
    EXPECT_FALSE(SaveSettings(run.app, run.files));
    ASSERT_EQ(run.messages.messages.size(), 1u);
    EXPECT_NE(run.messages.messages[0].body.find("Could not save the settings file"), std::string::npos);

    // A settings file that exists but cannot be read is not replaced.
    fs::create_directories(SettingsPath());
    Session blocked(folder);
    EXPECT_FALSE(SaveSettings(blocked.app, blocked.files));
    EXPECT_EQ(blocked.messages.messages.size(), 1u);
    EXPECT_TRUE(fs::is_directory(SettingsPath()));
    EXPECT_EQ(LoadSettings(blocked.app, blocked.surfaces, blocked.files), SettingsLoad::Unreadable);
}

}  // namespace
}  // namespace plandor
