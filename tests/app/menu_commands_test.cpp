#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/ExportMenuCommands.h"
#include "app/FieldRouting.h"
#include "app/FileDialogs.h"
#include "app/KeyboardCommands.h"
#include "app/LayoutFileForm.h"
#include "app/MainFormControls.h"
#include "app/MenuCommands.h"
#include "app/SettingsCommands.h"
#include "app/SettingsFileForm.h"
#include "app/UnsavedLayout.h"
#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/Surfaces.h"
#include "core/input/Units.h"
#include "output/IniFile.h"
#include "output/LayoutFile.h"

namespace plandor {
namespace {

namespace fs = std::filesystem;

// Answers each dialog with the next scripted path and keeps what it was asked.
class ScriptedDialogs : public FileDialogs {
  public:
    // One logged question; for an open dialog, start holds the folder and suffix stays empty.
    struct Ask {
        std::string title, filter, suffix, start;
        bool overwritePrompt = false;
    };
    std::string OpenFile(const std::string& title, const std::string& filter,
                         const std::string& folder) override {
        asked.push_back({title, filter, "", folder});
        return Next();
    }
    std::string SaveFile(const std::string& title, const std::string& filter,
                         const std::string& defaultSuffix, const std::string& proposedPath,
                         bool overwritePrompt) override {
        asked.push_back({title, filter, defaultSuffix, proposedPath, overwritePrompt});
        return Next();
    }
    std::vector<std::string> answers;
    std::vector<Ask> asked;

  private:
    // Answers are consumed first in, first out; once they run out, an empty string is returned,
    // which the commands take as a cancel.
    std::string Next() {
        if (answers.empty()) return {};
        std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
};

// Records each path it is asked to open instead of opening it.
class RecordingViewer : public SystemViewer {
  public:
    void Open(const std::string& path) override { opened.push_back(path); }
    std::vector<std::string> opened;
};

// Each row fixes the exact filter string, and for save dialogs the default suffix too. A
// comma-separated list makes one entry per extension. Extensions joined by "." and "-" share a
// single entry. An empty name leaves only All Files. The saved suffix is the first extension
// without its dot.
TEST(DialogFilters, BuiltFromNameAndExtensionInTheDialogsForm) {
    struct Case {
        bool save;
        const char* name;
        const char* extension;
        const char* filter;
        const char* suffix;  // save dialogs only
    };
    const Case cases[] = {
        {false, "CAD", "dxf,cdl", "CAD Files (*.dxf);;CAD Files (*.cdl);;All Files (*)", ""},
        {false, "CAD", ".dxf-.cdl", "CAD Files (*.dxf *.cdl);;All Files (*)", ""},
        {false, "", "dxf", "All Files (*)", ""},
        {false, "layout", "layout", "layout Files (*.layout);;All Files (*)", ""},
        {true, "layout", "layout", "layout Files (*.layout);;All Files (*)", "layout"},
        {true, "Dim", "txt", "Dim Files (*.txt);;All Files (*)", "txt"},
        {true, "PDF", ".pdf", "PDF Files (*.pdf);;All Files (*)", "pdf"},
        {true, "CAD", "dxf,cdl,igs", "CAD (*.dxf);;CAD (*.cdl);;CAD (*.igs);;All Files (*)", "dxf"},
        {true, "*", "", "All Files (*)", ""},
        {true, "*", "*", "All Files (*);;All Files (*)", "*"},  // listed twice, as the rule has it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.extension);
        if (c.save) {
            const TSaveFilter f = SaveDialogFilter(c.name, c.extension);
            EXPECT_EQ(f.filter, c.filter);
            EXPECT_EQ(f.defaultSuffix, c.suffix);
        } else {
            EXPECT_EQ(OpenDialogFilter(c.name, c.extension), c.filter);
        }
    }
}

TEST(DialogFilters, SaveDialogProposesAndReturnsNamesWithTheSuffix) {
    ScriptedDialogs dialogs;
    // The answers are used in order by the four calls below.
    dialogs.answers = {"/tmp/jobs/plan", "/tmp/jobs.v2/plan", "/tmp/jobs/plan.dat", ""};
    // The proposed path gains ".txt" ("/home/u/pump" becomes "/home/u/pump.txt"), and so does the
    // returned "/tmp/jobs/plan".
    EXPECT_EQ(AskSaveFile(dialogs, "Save Dimension File", "Dim", "txt", "/home/u/pump", false),
              "/tmp/jobs/plan.txt");
    EXPECT_EQ(dialogs.asked[0].start, "/home/u/pump.txt");
    EXPECT_EQ(dialogs.asked[0].suffix, "txt");
    // A dot in a folder name is not an extension; one the user typed is kept.
    EXPECT_EQ(AskSaveFile(dialogs, "t", "Dim", "txt", "/home/u/pump.txt", false), "/tmp/jobs.v2/plan.txt");
    EXPECT_EQ(dialogs.asked[1].start, "/home/u/pump.txt");
    // "/tmp/jobs/plan.dat" already has an extension, so it comes back unchanged.
    EXPECT_EQ(AskSaveFile(dialogs, "t", "Dim", "txt", "pump", false), "/tmp/jobs/plan.dat");
    EXPECT_EQ(AskSaveFile(dialogs, "t", "Dim", "txt", "pump", false), "");  // cancelled
}

// Gives each test its own folder, a form that is ready to calculate, drawing surfaces, layout-file
// state and scripted dialogs.
class MenuCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("menu_commands_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        files.AppFolder = dir.string() + "/";
        app.Form.Ready = true;
    }
    void TearDown() override { fs::remove_all(dir); }
    // A window ready for calculations with the 10 / 20 / 10 cone typed in.
    static void TypeCone(TAppState& a) {
        a.Form.Ready = true;
        a.Form["ConeTopDiameter"].text = "10";
        a.Form["ConeBottomDiameter"].text = "20";
        a.Form["ConeHeight"].text = "10";
    }
    void TypeCone() { TypeCone(app); }

    fs::path dir;
    RecordingMessenger messages;
    TAppState app{messages};
    TSurfaces surfaces;
    TLayoutFileState files;
    ScriptedDialogs dialogs;
};

TEST_F(MenuCommandsTest, SaveDefinitionAsksBeforeReplacingAndAddsTheSuffix) {
    TypeCone();
    dialogs.answers = {files.AppFolder + "pump"};
    ASSERT_TRUE(SaveDefinitionCommand(app, files, dialogs));
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Save Layout File");
    EXPECT_EQ(dialogs.asked[0].filter, "layout Files (*.layout);;All Files (*)");
    EXPECT_EQ(dialogs.asked[0].suffix, "layout");
    // With no layout file named yet, the dialog proposes "layout.layout" in the app folder.
    EXPECT_EQ(dialogs.asked[0].start, files.AppFolder + "layout.layout");
    EXPECT_TRUE(dialogs.asked[0].overwritePrompt);
    EXPECT_TRUE(fs::exists(dir / "pump.layout"));
    EXPECT_EQ(files.CurrentLayoutFile, files.AppFolder + "pump.layout");
    EXPECT_EQ(files.Caption, "Plandor [pump.layout]");

    // Cancelling the next one writes nothing and keeps the name.
    EXPECT_FALSE(SaveDefinitionCommand(app, files, dialogs));
    // The second call finds no answer left, which counts as a cancel, and proposes the file saved
    // before.
    EXPECT_EQ(dialogs.asked[1].start, files.AppFolder + "pump.layout");
    EXPECT_EQ(files.CurrentLayoutFile, files.AppFolder + "pump.layout");
}

TEST_F(MenuCommandsTest, SaveDefinitionWithABadFieldAsksNothing) {
    TypeCone();
    // "10+" does not parse, so the command reports it and stops before any dialog opens.
    app.Form["ConeHeight"].text = "10+";
    dialogs.answers = {files.AppFolder + "pump"};
    EXPECT_FALSE(SaveDefinitionCommand(app, files, dialogs));
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_FALSE(fs::exists(dir / "pump.layout"));
    EXPECT_FALSE(messages.messages.empty());
}

TEST_F(MenuCommandsTest, SavedLayoutLoadsBackAndCalculates) {
    TypeCone();
    // The first answer serves the save and the second serves the load.
    dialogs.answers = {files.AppFolder + "pump.layout", files.AppFolder + "pump.layout"};
    ASSERT_TRUE(SaveDefinitionCommand(app, files, dialogs));
    ClearDataCommand(app);
    EXPECT_EQ(app.Form["ConeTopDiameter"].text, "");
    messages.answer = mrNo;  // the cleared fields are unsaved edits: discard them
    ASSERT_TRUE(LoadDefinitionCommand(app, surfaces, files, dialogs));
    EXPECT_EQ(dialogs.asked[1].title, "Load Layout File");
    // The load dialog opens in the app folder.
    EXPECT_EQ(dialogs.asked[1].start, files.AppFolder);
    EXPECT_EQ(dialogs.asked[1].filter, "layout Files (*.layout);;All Files (*)");
    EXPECT_EQ(app.Form["ConeTopDiameter"].text, "10");
    EXPECT_EQ(app.Form["ConeHeight"].text, "10");
    EXPECT_TRUE(app.Form["RegularDataDisplay"].visible);  // the quiet calculation ran
    // The calculation also drew the pattern onto the first CAD surface.
    EXPECT_FALSE(surfaces.CadDraw1.Elements().Items().empty());

    dialogs.answers.clear();
    EXPECT_FALSE(LoadDefinitionCommand(app, surfaces, files, dialogs));  // cancelled: nothing changes
    EXPECT_EQ(app.Form["ConeTopDiameter"].text, "10");
}

// A transition has a weight: loading or saving shows its thickness panel as its calculation does,
// without the side choice.
TEST_F(MenuCommandsTest, ThicknessPanelOfSquareToRoundAfterSaveAndLoad) {
    app.LayoutType = kLayoutSquareToRound;
    // The combo box and the tab are set to the same type, as a page switch would leave them.
    app.Form["LayoutComboBox"].value = app.Form["DimTabControl"].value = kLayoutSquareToRound;
    app.Form["ThicknessCheckBox"].checked = true;
    app.Form["SquareTopDiameter"].text = "10";
    app.Form["SquareWidth"].text = "20";
    app.Form["SquareLength"].text = "20";
    app.Form["SquareHeight"].text = "10";
    // The save adds ".layout" to "sq", so the second answer names the file it wrote.
    dialogs.answers = {files.AppFolder + "sq", files.AppFolder + "sq.layout"};
    ASSERT_TRUE(SaveDefinitionCommand(app, files, dialogs));
    EXPECT_TRUE(app.Form["ThicknessDisplay"].visible);
    app.Form.Ready = false;  // no calculation to tidy up after the load
    ASSERT_TRUE(LoadDefinitionCommand(app, surfaces, files, dialogs));
    EXPECT_TRUE(app.Form["ThicknessDisplay"].visible);
    // The side choice (OutsideRadio) stays hidden for the transition.
    EXPECT_FALSE(app.Form["OutsideRadio"].visible);
}

// Clear Data used to leave edits suppressed until some mouse-up.
TEST_F(MenuCommandsTest, ClearDataEmptiesTheCurrentLayoutAndEditsCountAgain) {
    TypeCone();
    app.Form["SpiralODEdit"].text = "30";
    ClearDataCommand(app);
    EXPECT_EQ(app.Form["ConeTopDiameter"].text, "");
    EXPECT_EQ(app.Form["ConeHeight"].text, "");
    // Only the current layout's fields are cleared, so the spiral's diameter survives on the cone
    // page.
    EXPECT_EQ(app.Form["SpiralODEdit"].text, "30");
    EXPECT_FALSE(app.Form.ChangeSuppressed);
    app.Form["ConeHeight"].text = "12";
    // Suppression is off again, so the edit reaches the cone model.
    FieldChange(app, "ConeHeight");
    EXPECT_FLOAT_EQ(app.Cone.Cone_Height, 12.0f);
}

TEST_F(MenuCommandsTest, HelpOpensTheManualOrNamesTheMissingPath) {
    RecordingViewer viewer;
    // The space, semicolon and "$(x)" in the folder must pass through unchanged into the viewer
    // path and into the message.
    files.AppFolder = dir.string() + "/my docs; $(x)/";
    HelpCommand(app, files, viewer);
    EXPECT_TRUE(viewer.opened.empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Can't Find Help File ");
    // The message title ends in a space, and the body is the full path that was looked for.
    EXPECT_EQ(messages.messages[0].body, files.AppFolder + "PlandorHelp.pdf");

    fs::create_directories(files.AppFolder);
    std::ofstream(files.AppFolder + "PlandorHelp.pdf") << "%PDF-1.4\n";
    HelpCommand(app, files, viewer);
    ASSERT_EQ(viewer.opened.size(), 1u);
    EXPECT_EQ(viewer.opened[0], files.AppFolder + "PlandorHelp.pdf");
    // The second call finds the file, opens it and adds no message.
    EXPECT_EQ(messages.messages.size(), 1u);
}

// Changing "Use Thickness" or "Show Cone Side Cuts" used to leave the drawing as it was.
TEST_F(MenuCommandsTest, SettingsWindowRecalculatesWhenTheDrawingDependsOnTheChange) {
    struct Case {
        const char* what;
        std::function<void(TAppState&)> change;
        bool calculates;
    };
    const Case cases[] = {
        {"nothing", [](TAppState&) {}, false},
        {"paper size", [](TAppState& a) { a.Form["PDFCombo"].value = 5; }, false},
        {"bend lines", [](TAppState& a) { a.Form["ConeBendLinesCheckBox"].checked = true; }, true},
        {"seam line", [](TAppState& a) { a.Form["SeamLineCheckBox"].checked = true; }, true},
        {"side cuts", [](TAppState& a) { a.Form["SideCutsCheckBox"].checked = true; }, true},
        {"thickness", [](TAppState& a) { a.Form["ThicknessCheckBox"].checked = true; }, true},
        {"units", [](TAppState& a) { a.Form["UnitsComboBox"].value = 2; }, true},
    };
    // Each row starts from fresh state with a stale status; RegularDataDisplay becomes visible
    // only when a calculation ran.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMessenger m;
        TAppState a(m);
        TSurfaces s;
        TypeCone(a);
        a.Form.SetStatus("old");
        SettingsItemClick(a, s, [&] { c.change(a); });
        EXPECT_EQ(a.Form["RegularDataDisplay"].visible, c.calculates);
        // Closing the window clears the status in every row, whether or not a calculation ran.
        EXPECT_EQ(a.Form.Status(), "");
    }
}

// Closing the settings window left results on show that a later edit had made stale.
TEST_F(MenuCommandsTest, SettingsWindowRecalculatesWhenTheResultsNoLongerMatchTheInputs) {
    struct Case {
        const char* what;
        std::function<void(TAppState&)> change;  // made after the last calculation
        bool calculates;
    };
    const Case cases[] = {
        {"nothing", [](TAppState&) {}, false},
        {"a committed edit",
         [](TAppState& a) {
             a.Form["ConeHeight"].text = "20";
             FieldChange(a, "ConeHeight");
         },
         true},
        {"an edit made by the program itself",
         [](TAppState& a) {
             a.Form.ChangeSuppressed = true;
             a.Form["ConeHeight"].text = "20";
             FieldChange(a, "ConeHeight");
             a.Form.ChangeSuppressed = false;
         },
         true},
        {"the side of the thickness", [](TAppState& a) { DimensionSideChange(a, "InsideRadio"); }, true},
        {"the paper size", [](TAppState& a) { a.Form["PDFCombo"].value = 5; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingMessenger m;
        TAppState a(m);
        TSurfaces s;
        TypeCone(a);
        CalculateCommand(a, s);
        // For top 10, bottom 20 and height 10, the slant is sqrt(5² + 10²) = 11.1803; scaled by 10
        // / (10 − 5) this gives a large radius of 22.3607.
        ASSERT_EQ(a.Form["LargeRadius"].text, "22.3607");
        a.Form["LargeRadius"].text = "as shown";  // tells whether a calculation ran since
        c.change(a);
        // The change is made before the window opens, so the empty callback tests only the
        // staleness check.
        SettingsItemClick(a, s, [] {});
        EXPECT_EQ(a.Form["LargeRadius"].text != "as shown", c.calculates);
        // Once calculated again the results match: the next visit leaves them alone.
        a.Form["LargeRadius"].text = "as shown";
        SettingsItemClick(a, s, [] {});
        EXPECT_EQ(a.Form["LargeRadius"].text, "as shown");
    }
    // A calculation skipped while edits are suppressed records nothing: the results stay stale.
    RecordingMessenger m;
    TAppState a(m);
    TSurfaces s;
    TypeCone(a);
    CalculateCommand(a, s);
    a.Form["ConeHeight"].text = "20";
    a.Form.ChangeSuppressed = true;
    Calculate(a, s, true);
    a.Form.ChangeSuppressed = false;
    SettingsItemClick(a, s, [] {});
    // At height 20 the slant is sqrt(5² + 20²) = 20.6155.
    EXPECT_EQ(a.Form["LargeRadius"].text, "41.2311");  // slant 20.6155, twice over for a 10/20 cone
    EXPECT_EQ(a.Cone.Cone_Height, 20.0f);
}

TEST_F(MenuCommandsTest, SettingsUnitsTakeEffectWhenTheWindowCloses) {
    SettingsItemClick(app, surfaces, [&] { app.Form["UnitsComboBox"].value = 1; });
    // The units take effect when the window closes; value 1 gives the "cm" labels.
    EXPECT_EQ(app.Units, 1);
    EXPECT_EQ(app.Form["ConeHeightUnit"].text, "cm");
}

TEST_F(MenuCommandsTest, SettingsOkWritesTheFileAndShowsTheSeamPanelOnlyForTheCone) {
    app.Form["SeamLineCheckBox"].checked = true;
    // SettingsOkClick writes Plandor.ini into the app folder.
    SettingsOkClick(app, files);
    EXPECT_TRUE(fs::exists(dir / "Plandor.ini"));  // written although nothing changed
    EXPECT_TRUE(app.Form["SeamDisplay"].visible);
    EXPECT_TRUE(app.Form["SeamSpinBox"].visible);

    app.LayoutType = kLayoutSquareToRound;
    SettingsOkClick(app, files);
    EXPECT_FALSE(app.Form["SeamDisplay"].visible);
    // For the transition the seam panel is hidden, while the spin box itself stays visible.
    EXPECT_TRUE(app.Form["SeamSpinBox"].visible);
}

TEST_F(MenuCommandsTest, FlatCadDialogFollowsTheConeKind) {
    TypeCone();
    CalculateCommand(app, surfaces);
    // No answers are queued, so both dialogs are cancelled and only the questions are checked.
    SaveFlatPatternCadCommand(app, surfaces, files, dialogs);  // cancelled
    // A top shift makes a modified cone, and the dialog's title and filter label change with it.
    app.Form["ConeTopXShift"].text = "2";
    CalculateCommand(app, surfaces);
    SaveFlatPatternCadCommand(app, surfaces, files, dialogs);
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].title, "Save 2D CAD");
    EXPECT_EQ(dialogs.asked[0].filter, "CAD (*.dxf);;CAD (*.cdl);;CAD (*.igs);;All Files (*)");
    EXPECT_EQ(dialogs.asked[0].start, files.AppFolder + "layout.dxf");
    EXPECT_TRUE(dialogs.asked[0].overwritePrompt);
    EXPECT_EQ(dialogs.asked[1].title, "Save Flat CAD");
    EXPECT_EQ(dialogs.asked[1].filter, "2D Cad (*.dxf);;2D Cad (*.cdl);;2D Cad (*.igs);;All Files (*)");
}

TEST_F(MenuCommandsTest, PatternPdfAsksOnlyWhenThePagesAreWithinTheLimit) {
    RecordingViewer viewer;
    app.Form["ConeTopDiameter"].text = "100";
    app.Form["ConeBottomDiameter"].text = "200";
    app.Form["ConeHeight"].text = "100";
    // The 100 / 200 / 100 cone needs more pages than the limit allows, so the command returns
    // false before any dialog opens.
    CalculateCommand(app, surfaces);
    EXPECT_FALSE(SaveFlatPatternPdfCommand(app, surfaces, files, dialogs, viewer));
    EXPECT_TRUE(dialogs.asked.empty());

    TypeCone();
    CalculateCommand(app, surfaces);
    EXPECT_FALSE(SaveFlatPatternPdfCommand(app, surfaces, files, dialogs, viewer));  // cancelled
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Save Pattern PDF");
    EXPECT_EQ(dialogs.asked[0].start, files.AppFolder + "layout.pdf");
    EXPECT_TRUE(viewer.opened.empty());

    // The answer gains ".pdf", and the saved file opens in the viewer.
    dialogs.answers = {files.AppFolder + "cone"};
    EXPECT_TRUE(SaveFlatPatternPdfCommand(app, surfaces, files, dialogs, viewer));
    EXPECT_EQ(viewer.opened, std::vector<std::string>{files.AppFolder + "cone.pdf"});
    EXPECT_TRUE(fs::exists(dir / "cone.pdf"));
}

TEST(AboutWindow, VersionFromThePlatformElseTheBuild) {
    // The platform's version wins when it is present; otherwise the build's is used, after "Ver."
    // and two spaces.
    EXPECT_EQ(AboutVersionText("2.1.0", "0.1.0"), "Ver.  2.1.0");
    EXPECT_EQ(AboutVersionText("", "0.1.0"), "Ver.  0.1.0");
}

TEST(WindowRules, SmallWindowsGrowTo410) {
    // An extent under 400 grows to 410, while 400 and above are kept.
    for (auto [given, kept] : {std::pair{300, 410}, {0, 410}, {399, 410}, {400, 400}, {1180, 1180}})
        EXPECT_EQ(ResizedExtent(given), kept) << given;
}


TEST_F(MenuCommandsTest, UnsavedEditsAreChangesSinceTheLastLoadOrSave) {
    // Before MarkLayoutClean takes a snapshot there is nothing to compare against, so nothing
    // counts as edited.
    EXPECT_FALSE(HasUnsavedEdits(app, files));  // nothing to compare with before the window opens
    MarkLayoutClean(app, files);
    EXPECT_FALSE(HasUnsavedEdits(app, files));
    app.Form["SheetWidth"].text = "48";
    EXPECT_TRUE(HasUnsavedEdits(app, files));
    // The comparison is against the snapshot's values, so undoing an edit clears it.
    app.Form["SheetWidth"].text.clear();  // typed back as it was
    EXPECT_FALSE(HasUnsavedEdits(app, files));
    app.Form["HalfPatternCheckBox"].checked = true;  // an option counts as a field does
    EXPECT_TRUE(HasUnsavedEdits(app, files));
    app.Form["HalfPatternCheckBox"].checked = false;
    // The unit system and the page shown are settings, not edits of the layout.
    SelectUnits(app, kUnitsMillimeters);
    SelectLayoutType(app, kLayoutSpiral);
    EXPECT_FALSE(HasUnsavedEdits(app, files));
    SelectUnits(app, kUnitsInches);
    SelectLayoutType(app, kLayoutCone);

    TypeCone();
    EXPECT_TRUE(HasUnsavedEdits(app, files));
    // A successful save takes a new snapshot.
    ASSERT_TRUE(SaveLayoutFile(app, files, files.AppFolder + "pump.layout"));
    EXPECT_FALSE(HasUnsavedEdits(app, files));
    app.Form["ConeHeight"].text = "12";
    EXPECT_TRUE(HasUnsavedEdits(app, files));
    ASSERT_EQ(LoadLayoutFile(app, files, files.AppFolder + "pump.layout",
                             [&] { Calculate(app, surfaces, /*quiet=*/true); }),
              LayoutLoad::Loaded);
    // The snapshot is taken after the load's callback, so values the calculation wrote back do not
    // count as edits.
    EXPECT_FALSE(HasUnsavedEdits(app, files));  // what the calculation wrote back counts as loaded
}

TEST_F(MenuCommandsTest, UnsavedEditsAskSaveDiscardOrCancel) {
    // Each row gives the answer to the question, the save dialog's answer, whether the command may
    // go on and whether a file was written.
    struct Case {
        int answer;
        std::string savePath;  // the save dialog's answer; empty: cancelled
        bool goesOn, saved;
    };
    const Case cases[] = {
        {mrCancel, "", false, false},
        {mrNo, "", true, false},
        {mrYes, "pump", true, true},
        {mrYes, "", false, false},  // the save was cancelled: nothing is to be lost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        fs::remove(dir / "pump.layout");
        // Reset the file state, the messages and the snapshot so that each row starts from a
        // clean, unnamed layout.
        files = {};
        files.AppFolder = dir.string() + "/";
        messages.messages.clear();
        ClearDataCommand(app);
        MarkLayoutClean(app, files);
        EXPECT_TRUE(ConfirmUnsavedEdits(app, files, dialogs));  // nothing changed: nothing asked
        EXPECT_TRUE(messages.messages.empty());

        TypeCone();
        messages.answer = c.answer;
        // An empty dialog answer cancels the save, so even "Yes" then stops the command.
        dialogs.answers = {c.savePath.empty() ? "" : files.AppFolder + c.savePath};
        EXPECT_EQ(ConfirmUnsavedEdits(app, files, dialogs), c.goesOn);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].title, "Save changes to the layout?");
        EXPECT_EQ(messages.messages[0].body, kUnsavedBody);
        EXPECT_EQ(messages.messages[0].type, 7);  // Save / Discard / Cancel
        EXPECT_EQ(fs::exists(dir / "pump.layout"), c.saved);
        // Only a completed save clears the unsaved state.
        EXPECT_EQ(HasUnsavedEdits(app, files), !c.saved);
        if (c.saved) {
            EXPECT_EQ(app.Form.Status(), "Saved " + files.AppFolder + "pump.layout");
        }
    }
    // Once a file is named, the question names it.
    files.CurrentLayoutFile = files.AppFolder + "pump.layout";
    // The question shows only the file name, not the folder.
    EXPECT_EQ(UnsavedQuestion(files), "Save changes to pump.layout?");
}

TEST_F(MenuCommandsTest, QuitAndLoadGoOnOnlyPastTheQuestion) {
    MarkLayoutClean(app, files);
    TypeCone();
    messages.answer = mrCancel;
    // Cancel stops the quit before the settings file is written.
    EXPECT_FALSE(QuitCommand(app, files, dialogs));
    EXPECT_FALSE(fs::exists(SettingsFilePath(files.AppFolder)));  // nothing done on the way out
    // It also stops the load before its open dialog.
    EXPECT_FALSE(LoadDefinitionCommand(app, surfaces, files, dialogs));
    EXPECT_TRUE(dialogs.asked.empty());  // no open dialog after Cancel
    EXPECT_EQ(app.Form["ConeHeight"].text, "10");

    messages.answer = mrNo;
    // Discarding lets the quit go on, and it writes the settings file.
    EXPECT_TRUE(QuitCommand(app, files, dialogs));
    EXPECT_TRUE(fs::exists(SettingsFilePath(files.AppFolder)));
}

TEST_F(MenuCommandsTest, LayoutFileRecordsItsTypeAndALoadSwitchesToIt) {
    SelectLayoutType(app, kLayoutSquareToRound);
    app.Form["SquareTopDiameter"].text = "10";
    app.Form["SquareWidth"].text = "20";
    app.Form["SquareHeight"].text = "10";
    const std::string square = files.AppFolder + "transition.layout";
    ASSERT_TRUE(SaveLayoutFile(app, files, square));
    TIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(square));
    // Square-to-round is stored as "1" under LayoutType.
    EXPECT_EQ(ini.ReadValue(kLayoutSection, "LayoutType"), "1");

    SelectLayoutType(app, kLayoutCone);
    // The load switches the layout type, the combo box and the tab to the file's type before the
    // fields are checked.
    ASSERT_EQ(LoadLayoutFile(app, files, square, [&] { Calculate(app, surfaces, true); }), LayoutLoad::Loaded);
    EXPECT_EQ(app.LayoutType, kLayoutSquareToRound);
    EXPECT_EQ(app.Form["LayoutComboBox"].value, kLayoutSquareToRound);
    EXPECT_EQ(app.Form["DimTabControl"].value, kLayoutSquareToRound);
    EXPECT_EQ(app.Form["SquareTopDiameter"].text, "10");

    // A file without the key (or with a type no program has) loads on the page shown.
    for (const char* type : {"", "7"}) {
        SCOPED_TRACE(type);
        ini.WriteString(kLayoutSection, "LayoutType", type);
        ASSERT_TRUE(ini.SaveToFile(square));
        SelectLayoutType(app, kLayoutPipe);
        ASSERT_EQ(LoadLayoutFile(app, files, square), LayoutLoad::Loaded);
        EXPECT_EQ(app.LayoutType, kLayoutPipe);
    }
}

TEST_F(MenuCommandsTest, RecentLayoutsKeepTheLastEightOnceAndOutliveTheRun) {
    // The list keeps the newest first and caps at kMaxRecentLayouts. After ten adds it holds p10
    // down to p3. Adding p5 again moves it to the front, giving p5, p10, p9, p8, p7, p6, p4, p3.
    for (int i = 1; i <= 10; ++i) AddRecentLayout(files, "/jobs/p" + std::to_string(i) + ".layout");
    AddRecentLayout(files, "/jobs/p5.layout");  // again: moves to the top, not listed twice
    ASSERT_EQ(files.RecentLayouts.size(), kMaxRecentLayouts);
    EXPECT_EQ(files.RecentLayouts.front(), "/jobs/p5.layout");
    EXPECT_EQ(files.RecentLayouts[1], "/jobs/p10.layout");
    EXPECT_EQ(files.RecentLayouts.back(), "/jobs/p3.layout");

    files.RecentLayouts = {"/a/pump.layout", "/b/pump.layout", "/a/R&D.layout", "/a/x|y.layout"};
    // Captions are numbered &1 onward. Names shared by two entries keep the full path; others show
    // only the file name, with "&" doubled so it stays literal.
    EXPECT_EQ(RecentLayoutCaptions(files),
              (std::vector<std::string>{"&1 /a/pump.layout", "&2 /b/pump.layout", "&3 R&&D.layout",
                                        "&4 x|y.layout"}));

    // Kept in the settings file; a path the key cannot hold is left out.
    ASSERT_TRUE(SaveSettings(app, files));
    TLayoutFileState next;
    next.AppFolder = files.AppFolder;
    ASSERT_EQ(LoadSettings(app, surfaces, next), SettingsLoad::Loaded);
    // The "|" path cannot be stored under the settings key, so the save leaves it out.
    EXPECT_EQ(next.RecentLayouts,
              (std::vector<std::string>{"/a/pump.layout", "/b/pump.layout", "/a/R&D.layout"}));
}

TEST_F(MenuCommandsTest, RecentLayoutLoadsOrSaysTheFileIsGone) {
    TypeCone();
    const std::string pump = files.AppFolder + "pump.layout";
    ASSERT_TRUE(SaveLayoutFile(app, files, pump));
    EXPECT_EQ(files.RecentLayouts, std::vector<std::string>{pump});
    const std::string gone = files.AppFolder + "gone.layout";
    files.RecentLayouts.insert(files.RecentLayouts.begin(), gone);

    ClearDataCommand(app);
    messages.answer = mrNo;  // discard the clearing
    // The missing file is dropped from the list and reported on the status line before any
    // question, so nothing is asked.
    EXPECT_FALSE(OpenRecentLayoutCommand(app, surfaces, files, dialogs, 0));
    EXPECT_EQ(app.Form.Status(), "Layout file " + gone + " is gone; it was taken off the recent layouts");
    EXPECT_EQ(files.RecentLayouts, std::vector<std::string>{pump});
    EXPECT_TRUE(messages.messages.empty());  // nothing asked for a file that cannot be loaded

    // After removal, index 0 is the saved pump file; the cleared fields bring one question, and
    // then the load and calculation run.
    EXPECT_TRUE(OpenRecentLayoutCommand(app, surfaces, files, dialogs, 0));
    EXPECT_EQ(messages.messages.size(), 1u);  // the cleared fields were asked about
    EXPECT_EQ(app.Form["ConeHeight"].text, "10");
    EXPECT_TRUE(app.Form["RegularDataDisplay"].visible);  // and calculated
}

TEST_F(MenuCommandsTest, EverySaveNamesItsFileOnTheStatusLine) {
    TypeCone();
    CalculateCommand(app, surfaces);
    struct Case {
        const char* name;
        std::function<bool()> save;
    };
    RecordingViewer viewer;
    // "flat.svg" goes through the flat-pattern CAD command as "flat.dxf" does, with only the
    // extension differing.
    const Case cases[] = {
        {"layout.layout", [&] { return SaveDefinitionCommand(app, files, dialogs); }},
        {"flat.dxf", [&] { return SaveFlatPatternCadCommand(app, surfaces, files, dialogs); }},
        {"sheet.cdl", [&] { return SaveSheetCadCommand(app, surfaces, files, dialogs); }},
        {"wire.igs", [&] { return Save3DCadCommand(app, surfaces, files, dialogs); }},
        {"flat.svg", [&] { return SaveFlatPatternCadCommand(app, surfaces, files, dialogs); }},
        {"pattern.pdf", [&] { return SaveFlatPatternPdfCommand(app, surfaces, files, dialogs, viewer); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = files.AppFolder + c.name;
        dialogs.answers = {path};
        ASSERT_TRUE(c.save());
        // The status must begin with "Saved " followed by the path; more may follow.
        EXPECT_EQ(app.Form.Status().rfind("Saved " + path, 0), 0u) << app.Form.Status();
    }
    // A failure keeps saying why.
    const std::string folder = files.AppFolder + "folder.dxf";
    // A directory at the target path makes the write fail.
    fs::create_directory(folder);
    dialogs.answers = {folder};
    EXPECT_FALSE(SaveFlatPatternCadCommand(app, surfaces, files, dialogs));
    EXPECT_EQ(app.Form.Status().rfind("Could not write " + folder, 0), 0u) << app.Form.Status();
}

TEST_F(MenuCommandsTest, Save3DCadProposesTheLayoutsNameWith3d) {
    TypeCone();
    CalculateCommand(app, surfaces);
    Save3DCadCommand(app, surfaces, files, dialogs);  // cancelled
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // With no layout named, the proposal is "layout-3d.dxf"; once a layout name is shown, that
    // name takes its place.
    EXPECT_EQ(dialogs.asked[0].start, files.AppFolder + "layout-3d.dxf");
    ShowLayoutFileName(files, "hopper.layout");
    Save3DCadCommand(app, surfaces, files, dialogs);
    EXPECT_EQ(dialogs.asked[1].start, files.AppFolder + "hopper-3d.dxf");
}

TEST(Mnemonics, EveryCaptionOfAMenuTakesALetterOfItsOwn) {
    struct Case {
        std::vector<std::string> captions, marked;
    };
    // Each row gives the captions and the marks expected. A letter already used is skipped without
    // regard to case, so "S&ettings" and "S&ave" are chosen. When no letter is left, as for "a",
    // the caption gets no mark.
    const Case cases[] = {
        {{"File", "View", "Help"}, {"&File", "&View", "&Help"}},
        // Word starts first, then any letter or digit; "&" given stays, "&&" is no mnemonic.
        {{"Save Definition", "Save 3D CAD", "Settings", "&Quit", "R&&D"},
         {"&Save Definition", "Save 3D &CAD", "S&ettings", "&Quit", "&R&&D"}},
        {{"Save", "", "Save"}, {"&Save", "", "S&ave"}},  // a separator has none
        {{"A", "a"}, {"&A", "a"}},                      // nothing left: no mnemonic
    };
    for (const Case& c : cases) {
        const std::vector<std::string> marked = WithMnemonics(c.captions);
        EXPECT_EQ(marked, c.marked);
    }
    // MnemonicOf reads "&&" as a literal ampersand, so "R&&D" has none, and in "R&&&D" the third
    // "&" marks "D".
    EXPECT_EQ(MnemonicOf("Save &Flat"), 'F');
    EXPECT_EQ(MnemonicOf("R&&D"), 0);
    EXPECT_EQ(MnemonicOf("R&&&D"), 'D');
}

}  // namespace
}  // namespace plandor
