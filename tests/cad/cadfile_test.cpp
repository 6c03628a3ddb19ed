/*
 * Tests for the CAD file layer: coordinate formatting and parsing, choosing a format from a file
 * name, line splitting, and saving and loading drawings in DXF, CDL and IGES. The disk tests share
 * a fixture holding a drawing with a line, an arc and a point plus a private temporary folder, and
 * check round trips through real files. They also check that a failed load leaves the drawing
 * unchanged and that a failed save leaves no partial or temporary file behind.
 */
#include "cad/CadFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "cad/CadDraw.h"
#include "cadfile_fixtures.h"

namespace plandor {
namespace {

using testing::Add;
using testing::ReadAll;
using testing::TempFolder;
using testing::WriteAll;

TEST(CadFileNumbers, FormatCoordDropsZerosAndTheLeadingDigit) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.5, "12.5"},
        {3, "3.0"},
        {0.25, ".25"},
        {-0.25, "-.25"},
        {0, ".0"},
        {1234.56789, "1234.5679"},
        {10, "10.0"},
        {-12.5, "-12.5"},
        {-0.00001, ".0"},
        {0.00005, ".0001"},
        {1e9, "1000000000.0"},
        {-1.04, "-1.04"},
    };
    // Values are rounded to 4 decimals, a leading zero before the point is dropped, and trailing
    // zeros are trimmed but one digit is kept after the point; -0.00001 rounds to zero and is
    // written without a sign.
    for (const auto& c : cases) EXPECT_EQ(FormatCoord(c.value), c.text) << c.value;
}

TEST(CadFileNumbers, ParseAcceptsOnlyWholeFiniteNumbersWithAPoint) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.5", 1.5},  {"  -2.25 ", -2.25}, {"+3", 3},  {".5", 0.5}, {"1.", 1},
        {"1E3", 1000}, {"1,5", 0},          {"", 0},    {"abc", 0},  {"nan", 0},
        {"inf", 0},    {"1e400", 0},        {"+-1", 0}, {"0x10", 0}, {"1.5x", 0},
    };
    // Any text that is not a whole, finite decimal number parses as 0, including a comma as the
    // decimal mark, hex, trailing junk and values that overflow.
    for (const auto& c : cases) EXPECT_EQ(ParseCadNumber(c.text), c.value) << c.text;
    // Values outside the int range are clamped to the nearest int limit.
    EXPECT_EQ(RoundToInt(1e300), 2147483647);
    EXPECT_EQ(RoundToInt(-1e300), -2147483647 - 1);
}

TEST(CadFileDispatch, ExtensionChoosesTheFormat) {
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"a.dxf", kCadTypeDxf},  {"A.DXF", kCadTypeDxf},   {"b.cdl", kCadTypeCdl},
        {"c.igs", kCadTypeIges}, {"c.IGES", kCadTypeIges}, {"d.svg", kCadTypeSvg},
        {"e.txt", kCadTypeDxf},  {"noext", kCadTypeDxf},   {"dir.cdl/file", kCadTypeDxf},
    };
    // The extension is compared without regard to case and taken from the last path component
    // only; anything unrecognised, or no extension at all, means DXF.
    for (const auto& c : cases) EXPECT_EQ(CadTypeForFileName(c.name), c.type) << c.name;
}

TEST(CadFileLines, OneTrailingCarriageReturnIsStripped) {
    TCadLineReader in("a\r\nb\n\r\r\nlast");
    std::string_view line;
    std::vector<std::string> lines;
    while (in.Next(line)) lines.emplace_back(line);
    // The line "\r\r" loses only its last carriage return, and a final line with no newline is
    // still returned.
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "\r", "last"}));
}

class CadFileOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        TElements& e = draw.Elements();
        // The line ends at x = 10.5 and the point has coordinates (0.25, -0.25), so the checks
        // below can see fractional values survive each format.
        Add(e, etLine, {{0, 0, 0, 10.5, 0, 0}}, 0xFFFF0000, 2);
        Add(e, etArc, {{1, 2, 0, 3, 10, 100}}, 0xFF0000FF, 1);
        Add(e, etPoint, {{0.25, -0.25, 0, 0, 0, 0}}, 0xFFFFFF00, 4);
    }
    TCadDraw draw;
    TempFolder folder;
};

TEST_F(CadFileOnDisk, EveryFormatRoundTripsThroughAFile) {
    for (const char* name : {"x.dxf", "x.cdl", "x.igs"}) {
        const std::string path = folder / name;
        TCadDraw target;
        draw.CadSettings().cad_type = CadTypeForFileName(name);
        // Saving also records the path as the drawing's file name.
        ASSERT_TRUE(SaveToFile(draw, path)) << name;
        EXPECT_EQ(draw.CadSettings().cdl_filename, path);
        target.CadSettings().cad_type = CadTypeForFileName(name);
        ASSERT_TRUE(LoadFromFile(target, path)) << name;
        ASSERT_EQ(target.Elements().Count(), 3) << name;
        EXPECT_EQ(target.Elements()[0].Etype(), etLine);
        EXPECT_DOUBLE_EQ(target.Elements()[0].GetCoord(4), 10.5);
        EXPECT_EQ(target.Elements()[1].Etype(), etArc);
        // The arc's coordinate 6 is compared with a 1e-3 tolerance instead of exactly, so it may
        // come back slightly off in some formats.
        EXPECT_NEAR(target.Elements()[1].GetCoord(6), 100, 1e-3) << name;
        EXPECT_DOUBLE_EQ(target.Elements()[2].GetCoord(2), -0.25);
        EXPECT_EQ(target.CadSettings().cdl_filename, path);
    }
}

// Guards against LoadFromFile emptying the drawing before finding that the file cannot be read.
TEST_F(CadFileOnDisk, AFileThatCannotBeReadChangesNothing) {
    draw.CadSettings().cad_type = kCadTypeDxf;
    draw.CadSettings().cdl_filename = "before";
    draw.CadSettings().arc_view[2].used = true;
    EXPECT_EQ(LoadFromFile(draw, folder / "missing.dxf").Status, TFileStatus::NotFound);
    // A missing parent folder also reports NotFound.
    EXPECT_EQ(LoadFromFile(draw, folder / "missing/deeper.dxf").Status, TFileStatus::NotFound);
    const TFileResult directory = LoadFromFile(draw, folder.Path());
    EXPECT_EQ(directory.Status, TFileStatus::Failed);
    EXPECT_EQ(directory.SystemError, EISDIR);
    // After the three failed loads, the elements, the file name and the arc plane flag are all
    // unchanged.
    EXPECT_EQ(draw.Elements().Count(), 3);
    EXPECT_EQ(draw.CadSettings().cdl_filename, "before");
    EXPECT_TRUE(draw.CadSettings().arc_view[2].used);
}

TEST_F(CadFileOnDisk, LoadReplacesTheDrawingAndResetsTheArcPlanes) {
    const std::string path = folder / "two.cdl";
    // This file holds a single CDL LINE record.
    ASSERT_TRUE(WriteAll(path, "LINE   1,2,3,4,5,6,12,2,0,1\n"));
    TSettings& s = draw.CadSettings();
    s.cad_type = 7;  // anything unknown reads CDL and becomes CDL
    s.merge_cad = true;
    s.current_plot_window = 3;
    s.arc_view[1].ax = 5;
    ASSERT_TRUE(LoadFromFile(draw, path));
    EXPECT_EQ(draw.Elements().Count(), 1);
    EXPECT_EQ(s.cad_type, kCadTypeCdl);
    EXPECT_FALSE(s.merge_cad);
    EXPECT_EQ(s.current_plot_window, 3);
    // Loading resets the arc planes: plane 1 gets ax = 1 and is marked used, and planes 2 to 4 are
    // marked unused.
    EXPECT_EQ(s.arc_view[1].ax, 1);
    EXPECT_TRUE(s.arc_view[1].used);
    for (int v = 2; v <= 4; ++v) EXPECT_FALSE(s.arc_view[v].used) << v;
    // max_x is 4, the larger of the line's two x values, 1 and 4.
    EXPECT_DOUBLE_EQ(s.max_x, 4);  // extents recomputed
}

// Guards against a failed save truncating or half-writing the target.
TEST_F(CadFileOnDisk, AFailedSaveLeavesNoFileAndKeepsTheOldOne) {
    draw.CadSettings().cad_type = kCadTypeDxf;
    const TFileResult missing = SaveToFile(draw, folder / "no/such/folder/x.dxf");
    EXPECT_EQ(missing.Status, TFileStatus::NotFound);
    EXPECT_EQ(missing.SystemError, ENOENT);
    // The save does not create any of the missing folders.
    EXPECT_FALSE(std::filesystem::exists(folder / "no"));

    // A target whose folder is a plain file cannot be written, whoever runs the test.
    const std::string blocker = folder / "blocker";
    ASSERT_TRUE(WriteAll(blocker, "keep"));
    EXPECT_FALSE(SaveToFile(draw, blocker + "/x.dxf"));
    EXPECT_EQ(ReadAll(blocker), "keep");

    // A save over an existing file replaces it whole.
    const std::string path = folder / "x.dxf";
    ASSERT_TRUE(WriteAll(path, std::string(100000, 'z')));
    ASSERT_TRUE(SaveToFile(draw, path));
    const std::string bytes = ReadAll(path);
    EXPECT_EQ(bytes.find('z'), std::string::npos);
    // The file ends with the DXF EOF marker followed by CRLF and one extra newline.
    EXPECT_EQ(bytes.substr(bytes.size() - 6), "EOF\r\n\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);  // no temporary left
}

}  // namespace
}  // namespace plandor
