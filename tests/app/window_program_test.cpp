/*
 * Checks the window program's command-line parsing, opening a layout file named on the command
 * line, and where the help command looks for the manual. The fixture gives each test its own
 * scratch folder, a ready form and a RecordingMessenger, so messages and the status line can be
 * read back; RecordingViewer records the path help would open instead of opening it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../ScratchDir.h"
#include "app/AppState.h"
#include "app/FileDialogs.h"
#include "app/Manual.h"
#include "app/MenuCommands.h"
#include "app/Messenger.h"
#include "app/Surfaces.h"
#include "app/WindowProgram.h"
#include "output/LayoutFile.h"

namespace plandor {
namespace {

namespace fs = std::filesystem;

// -h keeps a file given with it, -- ends options so a dash-led name is a file, a lone - is a file
// name, an unknown option is an error, and of two files the first is kept with an error naming the
// second.
TEST(WindowArguments, HelpVersionAndOneLayoutFile) {
    const struct {
        std::vector<std::string> args;
        bool help, version;
        const char* layout;
        const char* error;
    } cases[] = {
        {{}, false, false, "", ""},
        {{"hopper.layout"}, false, false, "hopper.layout", ""},
        {{"--help"}, true, false, "", ""},
        {{"-h", "hopper.layout"}, true, false, "hopper.layout", ""},
        {{"--version"}, false, true, "", ""},
        {{"-v"}, false, true, "", ""},
        {{"--", "-odd name.layout"}, false, false, "-odd name.layout", ""},
        {{"--frobnicate"}, false, false, "", "unknown option --frobnicate"},
        {{"a.layout", "b.layout"}, false, false, "a.layout", "one layout file at a time: b.layout"},
        {{"-"}, false, false, "-", ""},
    };
    for (const auto& c : cases) {
        const TWindowArguments a = ParseWindowArguments(c.args);
        EXPECT_EQ(a.help, c.help) << testing::PrintToString(c.args);
        EXPECT_EQ(a.version, c.version) << testing::PrintToString(c.args);
        EXPECT_EQ(a.layoutFile, c.layout) << testing::PrintToString(c.args);
        EXPECT_EQ(a.error, c.error) << testing::PrintToString(c.args);
    }
    EXPECT_EQ(WindowHelpText().rfind("Usage: plandor [OPTION]... [LAYOUT_FILE]\n", 0), 0u);
}

class CommandLineLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override { app.Form.Ready = true; }
    // scratch is declared before dir because dir refers to its path, and messages before app
    // because app is built on it; members initialise in declaration order.
    testing_files::ScratchDir scratch{std::string("window_program_") +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    const fs::path& dir = scratch.path();
    RecordingMessenger messages;
    TAppState app{messages};
    TSurfaces surfaces;
    TLayoutFileState files;
};

TEST_F(CommandLineLayoutTest, ALayoutFileIsLoadedAndCalculated) {
    const fs::path file = dir / "hopper.layout";
    std::ofstream(file) << "[DIMENSIONS]\nTopDiameter=10\nBottomDiameter=20\nConeHeight=10\n";
    EXPECT_EQ(OpenCommandLineLayout(app, surfaces, files, file.string()), LayoutLoad::Loaded);
    EXPECT_EQ(app.Form["ConeTopDiameter"].text, "10");
    // Diameters of 10 and 20 with a height of 10 give a side length of sqrt(5² + 10²) ≈ 11.1803,
    // so the file was solved as well as loaded.
    EXPECT_EQ(app.Form["SideLength"].text, "11.1803");  // solved, so calculated
    EXPECT_GT(surfaces.CadDraw1.Elements().Count(), 0);
    EXPECT_EQ(files.CurrentLayoutFile, file.string());
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(CommandLineLayoutTest, AFileThatCannotBeOpenedIsNamedOnTheStatusLine) {
    const fs::path missing = dir / "none.layout";
    EXPECT_EQ(OpenCommandLineLayout(app, surfaces, files, missing.string()), LayoutLoad::Missing);
    EXPECT_EQ(app.Form.Status(),
              "Could not open layout file " + missing.string() + ": No such file or directory; nothing was loaded");
    // Passing the directory itself gives Unreadable rather than Missing, and neither attempt draws
    // anything.
    EXPECT_EQ(OpenCommandLineLayout(app, surfaces, files, dir.string()), LayoutLoad::Unreadable);
    EXPECT_NE(app.Form.Status().find("nothing was loaded"), std::string::npos);
    EXPECT_EQ(surfaces.CadDraw1.Elements().Count(), 0);
}

class RecordingViewer : public SystemViewer {
  public:
    void Open(const std::string& path) override { opened.push_back(path); }
    std::vector<std::string> opened;
};

TEST_F(CommandLineLayoutTest, HelpFindsTheManualBesideTheProgramOrInItsInstallation) {
    // An installed tree: DIR/usr/bin/plandor and DIR/usr/share/doc/plandor/PlandorHelp.pdf.
    const fs::path bin = dir / "usr" / "bin", docs = dir / "usr" / "share" / "doc" / "plandor";
    fs::create_directories(bin);
    fs::create_directories(docs);
    files.AppFolder = (dir / "Plandor").string() + "/";
    fs::create_directories(files.AppFolder);
    // The second of the two folders found beside the bin folder is the installed documentation
    // folder.
    const auto folders = ManualFoldersBeside(bin.string());
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[1], docs.string());

    RecordingViewer viewer;
    HelpCommand(app, files, viewer, folders);
    ASSERT_EQ(messages.messages.size(), 1u);
    // With no manual anywhere, the one message lists every candidate path: the AppFolder first,
    // then the bin folder, then the documentation folder.
    EXPECT_EQ(messages.messages[0].body, files.AppFolder + "PlandorHelp.pdf\n" + (bin / "PlandorHelp.pdf").string() +
                                             "\n" + (docs / "PlandorHelp.pdf").string());

    // The installed one; then the build folder's copy beside the program; then the user's own.
    const std::pair<fs::path, fs::path> steps[] = {{docs / "PlandorHelp.pdf", docs / "PlandorHelp.pdf"},
                                                   {bin / "PlandorHelp.pdf", bin / "PlandorHelp.pdf"},
                                                   {fs::path(files.AppFolder) / "PlandorHelp.pdf",
                                                    fs::path(files.AppFolder) / "PlandorHelp.pdf"}};
    // Copies are created from the lowest priority upward, and each new copy is the one opened, so
    // AppFolder beats bin, which beats the documentation folder.
    for (const auto& [made, opened] : steps) {
        std::ofstream(made) << "%PDF-1.4\n";
        HelpCommand(app, files, viewer, folders);
        ASSERT_FALSE(viewer.opened.empty());
        EXPECT_EQ(viewer.opened.back(), opened.string());
    }
    // Once a manual is found, the help command opens it without adding a message.
    EXPECT_EQ(messages.messages.size(), 1u);
    // A folder of that name is no manual.
    EXPECT_EQ(FindManual({(dir / "x").string()}), "");
    fs::create_directories(dir / "x" / "PlandorHelp.pdf");
    EXPECT_EQ(FindManual({(dir / "x").string()}), "");
}

}  // namespace
}  // namespace plandor
