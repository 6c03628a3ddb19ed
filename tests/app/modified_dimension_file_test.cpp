/*
 * Tests the command that writes a layout's flat pattern coordinates to a text file and then
 * recalculates the layout. Each test sets sizes on a CalcBench, calculates, runs
 * DimensionFileCommand on a path in its own temporary directory, and reads the file back line by
 * line. The command returns false whenever no file is written. These cases also check its
 * status-line text and that a pattern is still drawn afterwards.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calculate_fixture.h"
#include "app/DimensionFileCommand.h"
#include "core/input/ErrorText.h"
#include "core/pattern/DrawPattern.h"

namespace plandor {
namespace {

using testing::CalcBench;
namespace fs = std::filesystem;

// The folder name joins the run's random seed and the current test's name, so tests never share a
// folder. The destructor deletes the folder and everything in it. It reads current_test_info, so
// it must be built inside a running test.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("plandor-dims-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

std::vector<std::string> ReadLines(const fs::path& p) {
    // Binary mode keeps the bytes as written. getline splits only on '\n', so a '\r' would stay at
    // the end of each string and break the exact line compares.
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The regular cone used by several tests: top 10, bottom 20, height 10.
CalcBench& Cone(CalcBench& b) {
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
    return b;
}

// A regular cone is listed through the modified-cone development at 40 divisions, the layout's
// name first, and the normal pattern is drawn again afterwards.
TEST(DimensionFile, ConeListingFramedAndPatternRedrawn) {
    TempDir dir;
    CalcBench b;
    Cone(b).Calc();
    const fs::path file = dir.path / "cone.txt";
    EXPECT_TRUE(DimensionFileCommand(b.state, b.surfaces, "job12", file.string()));
    const auto lines = ReadLines(file);
    // The 91 lines are 5 heading lines, 42 top lines (start, 1..40, end), 2 separator lines and 42
    // bottom lines. The apex is 20 above the bottom, so the top edge's distance is sqrt(5² + 10²)
    // = 11.18.
    ASSERT_EQ(lines.size(), 91u);
    EXPECT_EQ(lines[0], "job12");
    EXPECT_EQ(lines[1], "Flat Pattern Coordinates");
    EXPECT_EQ(lines[5].rfind("start angle=0.00 deg,  dist=11.18,", 0), 0u);
    EXPECT_EQ(lines[44].rfind("(39) ", 0), 0u);
    EXPECT_EQ(lines[45].rfind("(40) ", 0), 0u);
    EXPECT_EQ(lines[46].rfind("end ", 0), 0u);
    EXPECT_EQ(b.Text("RegularDataTitle"), "Regular Cone Dimensions");  // recalculated
    EXPECT_FALSE(b.Flat(etArc).empty());
}

TEST(DimensionFile, UnsavedLayoutStartsWithAnEmptyLineAndCutCylinderHasItsHeading) {
    TempDir dir;
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "10").Set("ConeHeight", "20").Set("ConeTopAngle", "15");
    b.Calc();
    const fs::path file = dir.path / "cyl.txt";
    EXPECT_TRUE(DimensionFileCommand(b.state, b.surfaces, "", file.string()));
    const auto lines = ReadLines(file);
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[4], "Top edge of cylinder - from material bottom");
}

// Regression: the status-line report of a file that could not be made was cleared by the
// command's closing calculation.
TEST(DimensionFile, UnwritableFileReportedAndKeptVisible) {
    TempDir dir;
    for (const char* which : {"cone", "cylinder"}) {
        SCOPED_TRACE(which);
        CalcBench b;
        if (std::string(which) == "cone")
            Cone(b);
        else  // its recalculation writes a status-line note of its own
            b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "10.01").Set("ConeHeight", "20").Set("BottomAngle", "5");
        b.Calc();
        // The missing-folder directory is never created, so the open fails with ENOENT. That
        // report must survive the command's closing recalculation.
        const fs::path file = dir.path / "missing-folder" / "x.txt";
        EXPECT_FALSE(DimensionFileCommand(b.state, b.surfaces, "", file.string()));
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(b.state.Form.Status(), SystemIOErrorText(ENOENT));
        EXPECT_FALSE(b.Flat().empty());  // the pattern is still drawn
    }
}

TEST(DimensionFile, LayoutsWithoutAListingWriteNothing) {
    TempDir dir;
    const fs::path file = dir.path / "none.txt";
    {
        CalcBench b;
        b.state.LayoutType = kLayoutSpiral;  // a flight not calculated yet
        EXPECT_FALSE(DimensionFileCommand(b.state, b.surfaces, "", file.string()));
        EXPECT_TRUE(b.messages.messages.empty());
        EXPECT_EQ(b.state.Form.Status(), "Calculate the spiral flight before saving its dimension file.");
    }
    {
        CalcBench b;
        b.state.LayoutType = kLayoutPipe;  // a branch not calculated yet
        EXPECT_FALSE(DimensionFileCommand(b.state, b.surfaces, "", file.string()));
        EXPECT_TRUE(b.messages.messages.empty());
        EXPECT_EQ(b.state.Form.Status(), "Calculate the pipe intersection before saving its dimension file.");
    }
    {
        CalcBench b;  // a plain cylinder
        b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "10").Set("ConeHeight", "20").Calc();
        EXPECT_FALSE(DimensionFileCommand(b.state, b.surfaces, "", file.string()));
    }
    {
        CalcBench b;  // nothing calculated yet: no sizes to develop
        EXPECT_FALSE(DimensionFileCommand(b.state, b.surfaces, "", file.string()));
    }
    EXPECT_FALSE(fs::exists(file));
}

TEST(DimensionFile, CancelledDialogStillRecalculates) {
    CalcBench b;
    Cone(b).Calc();
    // Clearing the drawing first proves that the elements found afterwards were redrawn by the
    // command. An empty path stands for the cancelled dialog.
    b.surfaces.CadDraw1.Elements().Clear();
    EXPECT_FALSE(DimensionFileCommand(b.state, b.surfaces, "", ""));
    EXPECT_FALSE(b.Flat().empty());
}

}  // namespace
}  // namespace plandor
