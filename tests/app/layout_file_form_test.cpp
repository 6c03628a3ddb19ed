/*
 * Tests saving a layout to a file with a [DIMENSIONS] section and loading it back. It also tests
 * applying a single key and clearing inputs by layout type. Each test drives a TAppState, whose
 * Form maps component names to their text, value, checked and visible flags, together with a
 * TLayoutFileState that holds the app folder, the current file and the window caption. Results are
 * checked by reading the written text back or by comparing form fields before and after. A load
 * takes an optional callback that stands in for the recalculation, so tests can count it or check
 * the state it sees.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../TestFiles.h"
#include "app/AppState.h"
#include "app/LayoutFileForm.h"
#include "app/UnitFields.h"
#include "core/input/Units.h"
#include "output/IniFile.h"

namespace plandor {
namespace {

using testing_files::ReadAll;
using testing_files::WriteAll;

namespace fs = std::filesystem;

// Gives each test an empty folder of its own, a messenger that records messages, and a fresh
// application state bound to it.
class LayoutFileFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep parallel processes and separate tests from sharing
        // files, and remove_all clears anything an interrupted earlier run left behind.
        dir = fs::temp_directory_path() / ("layout_file_form_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The trailing slash matters because paths are built by appending a bare name to
        // AppFolder, as in AppFolder + "pump.pdf".
        files.AppFolder = dir.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
    RecordingMessenger messenger;
    // Members are constructed in declaration order, so messenger must stay declared above state,
    // which keeps a reference to it.
    TAppState state{messenger};
    TLayoutFileState files;
};

TEST_F(LayoutFileFormTest, NewFileListsTheKeysInOrderThenUnits) {
    state.Form["ConeTopDiameter"].text = "10";
    state.Form["ConeHeight"].text = "12,5";
    state.Form["SeamSpinBox"].value = 45;
    state.Form["BendConeSpinBox"].value = 3;  // three bends or fewer are stored as none
    state.Form["HalfPatternCheckBox"].checked = true;
    state.Form["NumberOfBendsLabel"].text = "6";
    state.Form["InsideRadio"].checked = true;
    state.Form["MiddleRadio"].checked = false;
    state.Form["SpiralODEdit"].text = "3*4";
    // The form shows millimetres and the thickness is held in internal units, while the file
    // stores the thickness in inches.
    state.Units = kUnitsMillimeters;
    state.Cone.thickness = ToInternal(3, kUnitsMillimeters);
    // Saving also sets the current file and the caption from the resolved path; the last checks of
    // this test cover that.
    ASSERT_TRUE(SaveLayoutFile(state, files, "job.layout"));  // no folder: saved into AppFolder

    const std::string text = ReadAll(dir / "job.layout");
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "[DIMENSIONS]");
    std::vector<std::string> keys;
    std::map<std::string, std::string> values;
    while (std::getline(lines, line)) {
        const auto eq = line.find('=');
        ASSERT_NE(eq, std::string::npos) << line;
        keys.push_back(line.substr(0, eq));
        values[keys.back()] = line.substr(eq + 1);
    }
    // The 41 program keys come in LayoutFileKeys order, followed by Units and LayoutType.
    ASSERT_EQ(keys.size(), 43u);
    for (size_t i = 0; i < 41; ++i) EXPECT_EQ(keys[i], LayoutFileKeys()[i]);
    EXPECT_EQ(keys[41], "Units");
    EXPECT_EQ(keys[42], "LayoutType");
    // Lines end in a bare newline only, whatever the platform.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(values["TopDiameter"], "10");
    EXPECT_EQ(values["ConeHeight"], "12,5");  // the field's text as it stands
    // A field that was never set is written with an empty value, not left out.
    EXPECT_EQ(values["SegmentAngle"], "");
    EXPECT_EQ(values["SeamAngle"], "45");
    EXPECT_EQ(values["Bends"], "0");
    EXPECT_EQ(values["SquareHalfPattern"], "1");
    EXPECT_EQ(values["BendsPerCorner"], "6");
    // With InsideRadio checked and MiddleRadio cleared, the side is stored as 2.
    EXPECT_EQ(values["ThicknessSide"], "2");
    EXPECT_EQ(values["MaterialThickness"], "0.118110236220473");  // inches: 3 mm / 25.4, in double precision
    EXPECT_EQ(values["ShowSideCut"], "0");
    EXPECT_EQ(values["SpiralOD"], "3*4");
    // The unit system is stored as its number; millimetres give 2 here.
    EXPECT_EQ(values["Units"], "2");

    // A bare name resolves to AppFolder plus the name, and the caption shows only the file name.
    EXPECT_EQ(files.CurrentLayoutFile, Path("job.layout"));
    EXPECT_EQ(files.Caption, "Plandor [job.layout]");
}

TEST_F(LayoutFileFormTest, RoundTripRestoresEveryInputAndRecalculatesQuietly) {
    state.Units = kUnitsMillimeters;
    const char* fields[] = {"ConeTopDiameter", "ConeBottomDiameter", "ConeHeight",   "SideAngle",
                            "Overlap",         "SheetWidth",         "SquareLength", "SegmentAngleEdit",
                            "PipeOffsetEdit",  "TopArcLengthEdit"};
    int i = 0;
    // Each field gets a different text ("1.5", "2.5" and so on), so a key read into the wrong
    // field would show up.
    for (const char* f : fields) state.Form[f].text = std::to_string(++i) + ".5";
    state.Form["SeamSpinBox"].value = 90;
    state.Form["BendConeSpinBox"].value = 5;
    state.Form["ThicknessCheckBox"].checked = true;
    state.Form["SideCutsCheckBox"].checked = true;
    state.Form["OutsideRadio"].checked = true;
    state.Form["MiddleRadio"].checked = false;
    state.Cone.thickness = ToInternal(3, kUnitsMillimeters);
    const std::string path = Path("pump.base.layout");
    ASSERT_TRUE(SaveLayoutFile(state, files, path));
    // The layout name stops at the first dot, so "pump.base.layout" gives "pump", and the default
    // output name is built from it.
    EXPECT_EQ(files.CurrentLayoutName, "pump");
    EXPECT_EQ(DefaultOutputFileName(files, "pdf"), files.AppFolder + "pump.pdf");

    TAppState loaded(messenger);
    loaded.Units = kUnitsMillimeters;
    TLayoutFileState other;
    int calculations = 0;
    // The callback must run exactly once, and only after change suppression is lifted, so the
    // recalculation treats the loaded values as real edits.
    EXPECT_EQ(LoadLayoutFile(loaded, other, path,
                             [&] {
                                 ++calculations;
                                 EXPECT_FALSE(loaded.Form.ChangeSuppressed);
                             }),
              LayoutLoad::Loaded);
    EXPECT_EQ(calculations, 1);
    for (const char* f : fields) EXPECT_EQ(loaded.Form[f].text, state.Form[f].text) << f;
    EXPECT_EQ(loaded.Form["SeamSpinBox"].value, 90);
    EXPECT_EQ(loaded.Form["BendConeSpinBox"].value, 5);
    EXPECT_EQ(loaded.Form["ThicknessEdit"].text, "3");  // stored in inches, shown in millimetres
    EXPECT_TRUE(loaded.Form["ThicknessCheckBox"].checked);
    EXPECT_TRUE(loaded.Form["ThicknessDisplay"].visible);
    EXPECT_TRUE(loaded.Form["SideCutDisplay"].visible);
    EXPECT_TRUE(loaded.Form["OutsideRadio"].checked);
    EXPECT_FALSE(loaded.Form["MiddleRadio"].checked);
    // Checking OutsideRadio gives the cone a dim_side of 1.
    EXPECT_EQ(loaded.Cone.dim_side, 1);
    EXPECT_EQ(other.CurrentLayoutFile, path);
    EXPECT_EQ(other.Caption, "Plandor [pump.base.layout]");
    // The file's units match the state's units, so no note is left on the status line.
    EXPECT_EQ(loaded.Form.Status(), "");
    EXPECT_FALSE(loaded.Form.ChangeSuppressed);
}

// Saving and loading showed the thickness panel for the square-to-round, which has no weight, and
// for modified cones, whose weight is not worked out; a pipe branch has its weight.
TEST_F(LayoutFileFormTest, ThicknessPanelOnlyForLayoutsWithAWeight) {
    // Each row gives a layout type, a top shift (a nonzero shift makes a modified cone), the Use
    // Thickness option, and whether the thickness panel is expected on show.
    struct Case {
        int type;
        float topShift;
        bool useThickness;
        bool shown;
    } cases[] = {
        {kLayoutCone, 0, true, true},   {kLayoutCone, 2, true, false}, {kLayoutSquareToRound, 0, true, true},
        {kLayoutSpiral, 0, true, true}, {kLayoutPipe, 0, true, true}, {kLayoutCone, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " shift " << c.topShift);
        TAppState run(messenger);
        run.LayoutType = c.type;
        run.Cone.Cone_X_Top_Shift = c.topShift;
        run.Form["ThicknessCheckBox"].checked = c.useThickness;
        // The panel starts in the opposite state, so the check proves that the save set it rather
        // than finding it already right.
        run.Form["ThicknessDisplay"].visible = !c.shown;
        ASSERT_TRUE(SaveLayoutFile(run, files, Path("t.layout")));
        EXPECT_EQ(run.Form["ThicknessDisplay"].visible, c.shown) << "save";

        // It is flipped again before the load for the same reason.
        run.Form["ThicknessDisplay"].visible = !c.shown;
        ASSERT_EQ(LoadLayoutFile(run, files, Path("t.layout")), LayoutLoad::Loaded);
        EXPECT_EQ(run.Form["ThicknessDisplay"].visible, c.shown) << "load";
        // A flight and a transition are made to their sizes whichever side is measured.
        if (c.shown) {
            EXPECT_EQ(run.Form["OutsideRadio"].visible, c.type == kLayoutCone || c.type == kLayoutPipe);
        }
    }
}

// Saving merges into the existing file, so other sections and unknown keys survive and only the
// program's keys change.
TEST_F(LayoutFileFormTest, RewriteKeepsForeignSectionsAndKeys) {
    const std::string path = Path("keep.layout");
    WriteAll(path, "[Extra]\nnote=hello\n[DIMENSIONS]\nConeHeight=1\nMyKey=mine\n");
    state.Form["ConeHeight"].text = "7";
    ASSERT_TRUE(SaveLayoutFile(state, files, path));
    const TIniFile ini = TIniFile::Parse(ReadAll(path));
    EXPECT_EQ(ini.ReadString("Extra", "note", ""), "hello");
    EXPECT_EQ(ini.ReadString("DIMENSIONS", "MyKey", ""), "mine");
    EXPECT_EQ(ini.ReadString("DIMENSIONS", "ConeHeight", ""), "7");
}

// Comma decimals become points in most fields when loaded.
TEST_F(LayoutFileFormTest, CommaFileUnderPointSeparator) {
    const std::string path = Path("comma.layout");
    WriteAll(path,
             "[DIMENSIONS]\nTopDiameter=12,5\nSquareWidth=1,25\nSegmentAngle=22,5\n"
             "MaterialThickness=0,5\nSpiralOD=12,5\nPipeOffset=1,5\n");
    ASSERT_EQ(LoadLayoutFile(state, files, path), LayoutLoad::Loaded);
    EXPECT_EQ(state.Form["ConeTopDiameter"].text, "12.5");
    EXPECT_EQ(state.Form["SquareWidth"].text, "1.25");
    EXPECT_EQ(state.Form["SegmentAngleEdit"].text, "22.5");
    EXPECT_EQ(state.Form["ThicknessEdit"].text, "0.5");
    EXPECT_EQ(state.Form["SpiralODEdit"].text, "12,5");  // spiral and pipe come back as stored
    EXPECT_EQ(state.Form["PipeOffsetEdit"].text, "1,5");
}

// A file with no usable [DIMENSIONS] section must still reset every field it governs to its
// default.
TEST_F(LayoutFileFormTest, MissingAndOddValuesTakeDefaults) {
    // Start from a state a load must overwrite.
    state.Form["ConeHeight"].text = "99";
    state.Form["SquareHeight"].text = "99";
    state.Form["SheetWidth"].text = "48";
    state.Form["HalfPatternCheckBox"].checked = true;
    state.Form["ThicknessCheckBox"].checked = true;
    state.Form["SideCutsCheckBox"].checked = true;
    state.Form["InsideRadio"].checked = true;
    state.Form["SeamSpinBox"].value = 30;
    state.Form["NumberOfBendsLabel"].text = "8";
    const std::string path = Path("empty.layout");
    // A stray line, control bytes and an unclosed section header leave the parser with no keys at
    // all.
    WriteAll(path, "garbage line\n\x01\x02[DIMENSIONS\n");
    ASSERT_EQ(LoadLayoutFile(state, files, path), LayoutLoad::Loaded);
    EXPECT_EQ(state.Form["ConeHeight"].text, "");
    EXPECT_EQ(state.Form["SquareHeight"].text, "");
    EXPECT_EQ(state.Form["SheetWidth"].text, "");
    EXPECT_EQ(state.Form["SeamSpinBox"].value, 0);
    // The bends per corner fall back to 4 in both the label and the cone.
    EXPECT_EQ(state.Form["NumberOfBendsLabel"].text, "4");
    EXPECT_EQ(state.Cone.Bends_Per_Corner, 4);
    EXPECT_FALSE(state.Form["HalfPatternCheckBox"].checked);
    EXPECT_FALSE(state.Form["ThicknessCheckBox"].checked);
    EXPECT_TRUE(state.Form["SideCutsCheckBox"].checked);  // kept when the key is missing
    // With the side key missing, the middle side is chosen and the inside choice is cleared.
    EXPECT_TRUE(state.Form["MiddleRadio"].checked);
    EXPECT_FALSE(state.Form["InsideRadio"].checked);

    // Each row writes a file holding only that key, so every other key falls back to its default
    // on that load.
    struct Case {
        const char* key;
        const char* value;
        const char* component;
        double expected;  // the component's value, or its text as a number
    } cases[] = {
        {"SeamAngle", "45.5", "SeamSpinBox", 0},  // a decimal part counts as missing
        {"SeamAngle", "720", "SeamSpinBox", 360},
        {"Bends", "7", "BendConeSpinBox", 7},
        {"Bends", "99999999", "BendConeSpinBox", 360},
        {"BendsPerCorner", "1", "NumberOfBendsLabel", 4},  // clamped: 1 would index outside the tables
        {"BendsPerCorner", "12", "NumberOfBendsLabel", 10},
        {"BendsPerCorner", "7", "NumberOfBendsLabel", 7},
        {"ThicknessSide", "7", "MiddleRadio", 1},
        {"ThicknessSide", "2", "InsideRadio", 1},
    };
    for (const auto& c : cases) {
        // The file is rewritten on every pass, so no key carries over from the row before.
        WriteAll(path, std::string("[DIMENSIONS]\n") + c.key + "=" + c.value + "\n");
        ASSERT_EQ(LoadLayoutFile(state, files, path), LayoutLoad::Loaded);
        const Component& comp = state.Form[c.component];
        // The value is read according to the component's kind: a label's text is parsed as a
        // number, a radio button's checked flag gives 0 or 1, and other kinds give their value.
        const double got = comp.kind == ComponentKind::Label         ? std::stod(comp.text)
                           : comp.kind == ComponentKind::RadioButton ? double(comp.checked)
                                                                     : comp.value;
        EXPECT_EQ(got, c.expected) << c.key << "=" << c.value;
    }
    // The last row stored ThicknessSide=2, so the cone ends up on side 2.
    EXPECT_EQ(state.Cone.dim_side, 2);
}

// A missing file is an expected case: Missing is returned with no message, no status text and no
// calculation, and the fields stay as they were.
TEST_F(LayoutFileFormTest, MissingFileChangesNothingSilently) {
    state.Form["ConeHeight"].text = "5";
    EXPECT_EQ(LoadLayoutFile(state, files, Path("none.layout"), [] { FAIL() << "no calculation"; }),
              LayoutLoad::Missing);
    EXPECT_EQ(state.Form["ConeHeight"].text, "5");
    EXPECT_EQ(state.Form.Status(), "");
    EXPECT_FALSE(state.Form.ChangeSuppressed);
    EXPECT_TRUE(messenger.messages.empty());
}

// Guards against clearing every field before finding that the file cannot be read.
TEST_F(LayoutFileFormTest, UnreadableFileChangesNothingAndSaysSo) {
    state.Form["ConeHeight"].text = "5";
    // A directory with the layout's name exists but cannot be opened as a file, so the load
    // reaches the open and fails there.
    fs::create_directories(dir / "folder.layout");
    EXPECT_EQ(LoadLayoutFile(state, files, Path("folder.layout"), [] { FAIL() << "no calculation"; }),
              LayoutLoad::Unreadable);
    EXPECT_EQ(state.Form["ConeHeight"].text, "5");
    EXPECT_NE(state.Form.Status().find("Could not open layout file"), std::string::npos);
    EXPECT_FALSE(state.Form.ChangeSuppressed);
    // A failed load leaves the current file unset.
    EXPECT_EQ(files.CurrentLayoutFile, "");
}

// Guards against a failed save passing silently or touching the caption and current file.
TEST_F(LayoutFileFormTest, FailedSaveReportsAndKeepsEverything) {
    // The first, good save sets the current file and caption that the failed saves must leave
    // untouched.
    ASSERT_TRUE(SaveLayoutFile(state, files, Path("good.layout")));
    const std::string before = ReadAll(dir / "good.layout");
    // A missing folder makes the write fail, which yields one message and a false result.
    EXPECT_FALSE(SaveLayoutFile(state, files, Path("no/such/folder/x.layout")));
    ASSERT_EQ(messenger.messages.size(), 1u);
    EXPECT_NE(messenger.messages[0].body.find("Could not save the layout file"), std::string::npos);
    EXPECT_EQ(files.CurrentLayoutFile, Path("good.layout"));
    EXPECT_EQ(files.Caption, "Plandor [good.layout]");

    // A target that exists but cannot be read is not overwritten with the program's keys alone.
    fs::create_directories(dir / "dir.layout");
    EXPECT_FALSE(SaveLayoutFile(state, files, Path("dir.layout")));
    // The directory must still be there afterwards, and the earlier good file unchanged.
    EXPECT_TRUE(fs::is_directory(dir / "dir.layout"));
    EXPECT_EQ(ReadAll(dir / "good.layout"), before);
    EXPECT_EQ(files.CurrentLayoutFile, Path("good.layout"));
}

// Guards against a millimetre file read silently as inches (25.4 times too large).
TEST_F(LayoutFileFormTest, OtherUnitSystemIsReportedAndSurvivesTheRecalculation) {
    state.Units = kUnitsMillimeters;
    state.Form["ConeHeight"].text = "254";
    ASSERT_TRUE(SaveLayoutFile(state, files, Path("mm.layout")));
    state.Units = kUnitsInches;
    // The callback clears the status line, yet the units note must still be there afterwards, so
    // the note is written after the recalculation.
    LoadLayoutFile(state, files, Path("mm.layout"), [&] { state.Form.ClearStatus(); });
    EXPECT_EQ(state.Form["ConeHeight"].text, "254");
    EXPECT_EQ(state.Form.Status(), "Layout file was saved in Millimeters; its values are read as Inches");

    state.Units = kUnitsMillimeters;  // same units, or a file from before the key: no note
    LoadLayoutFile(state, files, Path("mm.layout"));
    EXPECT_EQ(state.Form.Status(), "");
}

// The command line's --set changes the controls of its key and nothing else.
TEST_F(LayoutFileFormTest, OneKeyChangesItsOwnControlsAlone) {
    state.Form["ConeHeight"].text = "5";
    state.Form["ThicknessCheckBox"].checked = true;
    state.Form["SideCutsCheckBox"].checked = true;
    state.Form["SideCutDisplay"].visible = false;
    state.Form["NumberOfBendsLabel"].text = "8";
    EXPECT_TRUE(ApplyLayoutKey(state, "TopDiameter", "1,5"));
    EXPECT_EQ(state.Form["ConeTopDiameter"].text, "1.5");
    EXPECT_EQ(state.Form["ConeHeight"].text, "5");
    EXPECT_TRUE(state.Form["ThicknessCheckBox"].checked);
    EXPECT_EQ(state.Form["NumberOfBendsLabel"].text, "8");
    EXPECT_FALSE(state.Form["SideCutDisplay"].visible);

    // A side-cut value that is no number keeps the check box, and the panel follows it.
    EXPECT_TRUE(ApplyLayoutKey(state, "ShowSideCut", "x"));
    EXPECT_TRUE(state.Form["SideCutsCheckBox"].checked);
    EXPECT_TRUE(state.Form["SideCutDisplay"].visible);
    // Units is not a key this function applies, so it returns false.
    EXPECT_FALSE(ApplyLayoutKey(state, "Units", "1"));
}

// The layout type picks which inputs are cleared, and clearing leaves change suppression on.
TEST_F(LayoutFileFormTest, ClearInputsByLayoutType) {
    for (const char* f : {"ConeHeight", "ThicknessEdit", "SquareWidth", "SpiralODEdit", "PipeOffsetEdit",
                          "SheetWidth", "SegmentAngleEdit"})
        state.Form[f].text = "1";
    state.Form["SeamSpinBox"].value = 10;
    // Square-to-round clears only its own fields; the cone's height stays.
    ClearLayoutInputs(state, kLayoutSquareToRound);
    EXPECT_TRUE(state.Form.ChangeSuppressed);
    EXPECT_EQ(state.Form["SquareWidth"].text, "");
    EXPECT_EQ(state.Form["ConeHeight"].text, "1");
    // The spiral clears its diameter and also the thickness.
    ClearLayoutInputs(state, kLayoutSpiral);
    EXPECT_EQ(state.Form["SpiralODEdit"].text, "");
    EXPECT_EQ(state.Form["ThicknessEdit"].text, "");
    // kAllLayoutTypes clears every layout's fields and resets the seam angle to 0.
    ClearLayoutInputs(state, kAllLayoutTypes);
    EXPECT_EQ(state.Form["ConeHeight"].text, "");
    EXPECT_EQ(state.Form["PipeOffsetEdit"].text, "");
    EXPECT_EQ(state.Form["SeamSpinBox"].value, 0);
    EXPECT_EQ(state.Form["SheetWidth"].text, "1");  // sheet and segment angle are left alone
    EXPECT_EQ(state.Form["SegmentAngleEdit"].text, "1");
}

}  // namespace
}  // namespace plandor
