// The square-to-round layout through the window's commands: the calculation, the +/- counter and
// the half-pattern box, and every file the layout writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../TestFiles.h"
#include "app/DimensionFileCommand.h"
#include "app/ExportCommands.h"
#include "app/MainFormControls.h"
#include "app/SquareLayout.h"
#include "app/UnitFields.h"
#include "cad/CadFile.h"
#include "calculate_fixture.h"
#include "core/input/Units.h"
#include "core/input/ValueFormat.h"

namespace plandor {
namespace {

using testing::CalcBench;
namespace fs = std::filesystem;

// A bench on the square-to-round page with W x L, H and D typed (display units).
struct Square : CalcBench {
    explicit Square(int units = kUnitsInches, const char* w = "20", const char* l = "16", const char* h = "10",
                    const char* d = "10") {
        state.LayoutType = kLayoutSquareToRound;
        state.Units = units;
        Set("SquareWidth", w).Set("SquareLength", l).Set("SquareHeight", h).Set("SquareTopDiameter", d);
        Set("NumberOfBendsLabel", "4");
    }
    size_t BendLines() const { return Flat(etLine, kBendLayer).size(); }
};

// A folder of its own for the files a test writes.
struct Folder {
    fs::path path = fs::temp_directory_path() /
                    ("plandor-square-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

bool Finite(const TElement& e) {
    for (int i = 1; i <= 6; ++i)
        if (!std::isfinite(e.GetCoord(i))) return false;
    return true;
}

TEST(SquareLayout, CalculateDrawsThePatternTheSolidAndTheResults) {
    for (int units : {kUnitsInches, kUnitsMillimeters}) {
        SCOPED_TRACE(units);
        Square b(units);
        ASSERT_EQ(b.Calc(), CalcResult::Done);
        EXPECT_EQ(b.state.Form.Status(), "");
        EXPECT_TRUE(b.messages.messages.empty());

        // The one closed outline (seams, 4B - 1 chords, two half chords, five bottom pieces), the
        // bend lines on their own layer, the frame.
        EXPECT_EQ(b.Flat(etLine, kOutlineLayer).size(), 16u + 8u);
        EXPECT_EQ(b.BendLines(), 16u);
        EXPECT_EQ(b.Flat(etLine, kFrameLayer).size(), 4u);
        EXPECT_EQ(b.state.CircleDivisions, 16);
        EXPECT_EQ(b.surfaces.Solid.Mesh1.vertices.size(), 4u * 16u);

        const TSquareDevelopment d = develop_square_pattern(b.state.Cone, false);
        ASSERT_TRUE(d);
        EXPECT_EQ(b.Text("RegularDataTitle"), "Square to Round Dimensions");
        EXPECT_TRUE(b.state.Form["RegularDataDisplay"].visible);
        EXPECT_EQ(b.Text("WidthX"), FormatValue(ToDisplay(b.state, d.flatWidth), b.state.Format));
        EXPECT_EQ(b.Text("HeightY"), FormatValue(ToDisplay(b.state, d.flatHeight), b.state.Format));
        for (const char* hidden : {"LargeRadius", "AngleA", "InnerCord", "Overlap", "SegmentAngleEdit"})
            EXPECT_FALSE(b.state.Form[hidden].visible) << hidden;
        // No thickness typed: the area of one transition and no weight, but what it needs.
        const std::string weight = b.Text("WeightLabel");
        EXPECT_EQ(weight.rfind("Area ", 0), 0u) << weight;
        const std::string unit = units == kUnitsInches ? "in" : "mm";
        EXPECT_NE(weight.find(" sq " + unit + "; enter a thickness for weight (Steel)"), std::string::npos) << weight;
        // The sizes typed in millimetres are the part's.
        const double inch = units == kUnitsInches ? 1 : 25.4;
        EXPECT_NEAR(b.state.Cone.square_bottom_length * inch, 16, 1e-4);
    }
}

TEST(SquareLayout, WeightTakesTheThicknessAndTheSideChoiceStaysHidden) {
    Square b;
    b.Check("ThicknessCheckBox").Set("ThicknessEdit", "0.125");
    b.surfaces.Material.MaterialMass = 0.1f;
    b.surfaces.Material.MaterialName = "Zinc";
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    const TSquareDevelopment d = develop_square_pattern(b.state.Cone, false);
    EXPECT_EQ(b.Text("WeightLabel"),
              WeightLabelText(d.area, d.area * 0.125 * 0.1f, kUnitsInches, b.surfaces.Material, b.state.Format));
    EXPECT_NE(b.Text("WeightLabel").find(" lb each Zinc"), std::string::npos);
    EXPECT_TRUE(b.state.Form["ThicknessDisplay"].visible);
    for (const char* side : {"OutsideRadio", "MiddleRadio", "InsideRadio"})
        EXPECT_FALSE(b.state.Form[side].visible) << side;
}

// The half pattern only for a centred, level top; otherwise it is switched off by the path itself
// and the status line says so.
TEST(SquareLayout, HalfPatternOnlyForACentredLevelTop) {
    struct Case {
        const char* field;
        const char* value;
        size_t bends;
        bool stillHalf;
    };
    for (const Case& c : {Case{"SquareTopXShift", "0", 8, true}, Case{"SquareTopXShift", "2", 16, false},
                          Case{"SquareTopYShift", "-1", 16, false}, Case{"SquareTopAngle", "10", 16, false}}) {
        SCOPED_TRACE(std::string(c.field) + "=" + c.value);
        Square b;
        b.Check("HalfPatternCheckBox").Set(c.field, c.value);
        ASSERT_EQ(b.Calc(), CalcResult::Done);
        EXPECT_EQ(b.BendLines(), c.bends);
        EXPECT_EQ(b.state.Form["HalfPatternCheckBox"].checked, c.stillHalf);
        EXPECT_EQ(b.state.Form.Status(), c.stillHalf ? "" : kHalfPatternOff);
    }
}

// The counter recalculates with its new value, and a half pattern checked again on a tilted top
// is switched off by that re-run too.
TEST(SquareLayout, PlusAndMinusRecalculateAndSwitchAHalfPatternOff) {
    Square b;
    b.Set("SquareTopAngle", "15");
    BendsPerCornerButtonClick(b.state, b.surfaces, +1);
    EXPECT_EQ(b.Text("NumberOfBendsLabel"), "5");
    EXPECT_EQ(b.BendLines(), 20u);
    b.Check("HalfPatternCheckBox");
    BendsPerCornerButtonClick(b.state, b.surfaces, +1);
    EXPECT_EQ(b.BendLines(), 24u);
    EXPECT_FALSE(b.state.Form["HalfPatternCheckBox"].checked);
    EXPECT_EQ(b.state.Form.Status(), kHalfPatternOff);
    BendsPerCornerButtonClick(b.state, b.surfaces, -1);
    EXPECT_EQ(b.BendLines(), 20u);
    EXPECT_EQ(b.state.Form.Status(), "");
}

TEST(SquareLayout, BendsPerCornerAreClampedAndTheValueUsedIsShown) {
    const std::map<std::string, int> cases = {{"12", 10}, {"1", 4}, {"0", 4}, {"-3", 4}, {"abc", 4}, {"7", 7}};
    for (const auto& [text, used] : cases) {
        SCOPED_TRACE(text);
        Square b;
        b.Set("NumberOfBendsLabel", text);
        ASSERT_EQ(b.Calc(), CalcResult::Done);
        EXPECT_EQ(b.Text("NumberOfBendsLabel"), std::to_string(used));
        EXPECT_EQ(b.state.Cone.Bends_Per_Corner, used);
        EXPECT_EQ(b.BendLines(), size_t(4 * used));
    }
}

TEST(SquareLayout, DimensionFileListsBendAnglesAndTrueLengths) {
    Square b;
    b.Set("NumberOfBendsLabel", "10").Set("SquareTopXShift", "1.5");
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    Folder dir;
    ASSERT_TRUE(DimensionFileCommand(b.state, b.surfaces, "job", dir / "bends.txt"));
    const auto lines = Lines(testing_files::ReadAll(dir / "bends.txt"));
    ASSERT_GE(lines.size(), 6u + 40u);
    EXPECT_EQ(lines[0], "job");
    EXPECT_EQ(lines[1], "Bend Angles For Square to Round");
    EXPECT_EQ(lines[2], "Inches");
    int angles = 0, lengths = 0;
    for (const std::string& line : lines) {
        angles += line.find(") Bend Angle=") != std::string::npos;
        lengths += line.find(") Corner=") != std::string::npos;
    }
    EXPECT_EQ(angles, 40);
    EXPECT_EQ(lengths, 40);
    EXPECT_EQ(lines[6].rfind("(1) Bend Angle=", 0), 0u);
    EXPECT_EQ(lines[45].rfind("(40) Bend Angle=", 0), 0u);

    EXPECT_FALSE(DimensionFileCommand(b.state, b.surfaces, "job", ""));
    EXPECT_FALSE(DimensionFileCommand(b.state, b.surfaces, "job", dir / "missing/bends.txt"));
    EXPECT_FALSE(b.state.Form.Status().empty());
    EXPECT_FALSE(fs::exists(dir.path / "missing"));
}

// The wire model: 4B top chords, the rectangle's four sides (a fan's corners are one point, so no
// line of no length), 4B bend lines of their true length, the origin and the top centre; written
// in the unit system with the file's unit set to it.
TEST(SquareLayout, Save3DCadWritesTheWireModelInDisplayUnits) {
    Square b(kUnitsMillimeters, "508", "406.4", "254", "254");
    b.Set("SquareTopXShift", "25.4").Set("SquareTopAngle", "20");
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    Folder dir;
    ASSERT_TRUE(Save3DCad(b.state, b.surfaces, dir / "solid.dxf"));
    ASSERT_TRUE(Save3DCad(b.state, b.surfaces, dir / "solid.igs"));
    EXPECT_NE(testing_files::ReadAll(dir / "solid.dxf").find("$INSUNITS\n70\n4\n"), std::string::npos);

    TCadDraw file;
    file.SetCadType(kCadTypeDxf);
    ASSERT_TRUE(LoadFromFile(file, dir / "solid.dxf"));
    const auto lines = CalcBench::Live(file, etLine), points = CalcBench::Live(file, etPoint);
    ASSERT_EQ(lines.size(), 16u + 4u + 16u);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].GetCoord(1), 25.4, 1e-3);
    EXPECT_NEAR(points[1].GetCoord(3), 254, 1e-3);

    const TSquareTable t = build_square_table(SquareInputs(b.state.Cone));
    std::vector<double> expected, written;  // bend line lengths, mm
    for (const TSquarePoint& e : t.points) expected.push_back(e.length * 25.4);
    double top = 0;
    for (const TElement& e : lines) {
        const double len = std::hypot(e.GetCoord(4) - e.GetCoord(1), e.GetCoord(5) - e.GetCoord(2),
                                      e.GetCoord(6) - e.GetCoord(3));
        EXPECT_GT(len, 0.01) << "no line of no length (a twin chord is 0.04 mm)";
        const bool bend = (e.GetCoord(3) == 0) != (e.GetCoord(6) == 0);
        if (bend) written.push_back(len);
        top = std::max({top, e.GetCoord(3), e.GetCoord(6)});
    }
    std::sort(expected.begin(), expected.end());
    std::sort(written.begin(), written.end());
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < written.size(); ++i) EXPECT_NEAR(written[i], expected[i], 1e-3) << i;
    EXPECT_NEAR(top, 254 + 127 * std::sin(20 * M_PI / 180), 0.01) << "the tilted top's high side, CAD Z up";

    TCadDraw iges;
    iges.SetCadType(kCadTypeIges);
    ASSERT_TRUE(LoadFromFile(iges, dir / "solid.igs"));
    EXPECT_TRUE(iges.CadSettings().metric_machine) << "the IGES unit follows the unit system";
}

TEST(SquareLayout, FlatCadOutlineIsOneClosedContourAndBendLinesAreOnTheirLayer) {
    Square b(kUnitsCentimeters);
    b.Set("SquareTopYShift", "2").Set("SquareTopAngle", "-30");
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    Folder dir;
    ASSERT_TRUE(SaveFlatPatternCad(b.state, b.surfaces, dir / "flat.dxf"));
    TCadDraw file;
    file.SetCadType(kCadTypeDxf);
    ASSERT_TRUE(LoadFromFile(file, dir / "flat.dxf"));
    // Each bend line in the file is its true length in centimetres.
    const auto bends = CalcBench::Live(file, etLine, kBendLayer);
    ASSERT_EQ(bends.size(), 16u);
    const TSquareTable t = build_square_table(SquareInputs(b.state.Cone));
    for (int i = 0; i < 16; ++i) {
        const TElement& e = bends[size_t(i)];
        EXPECT_NEAR(std::hypot(e.GetCoord(4) - e.GetCoord(1), e.GetCoord(5) - e.GetCoord(2)), t[i + 1].length * 2.54,
                    1e-3)
            << "bend line of entry " << (i + 1) % 16;
    }
    const auto outline = CalcBench::Live(file, etLine, kOutlineLayer);
    ASSERT_EQ(outline.size(), 24u);
    // Every end of an outline line meets exactly one other end: one closed chain (or several, which
    // the count of pieces below rules out together with the joint walk).
    std::map<std::pair<long, long>, int> ends;
    auto key = [](double x, double y) { return std::pair{std::lround(x * 1e4), std::lround(y * 1e4)}; };
    for (const TElement& e : outline) {
        ++ends[key(e.GetCoord(1), e.GetCoord(2))];
        ++ends[key(e.GetCoord(4), e.GetCoord(5))];
    }
    for (const auto& [at, count] : ends) EXPECT_EQ(count, 2) << at.first << "," << at.second;
    for (size_t i = 0; i < outline.size(); ++i) {
        const TElement &a = outline[i], &z = outline[(i + 1) % outline.size()];
        EXPECT_EQ(key(a.GetCoord(4), a.GetCoord(5)), key(z.GetCoord(1), z.GetCoord(2))) << "joint " << i;
    }
    EXPECT_EQ(b.BendLines(), 16u) << "the window's pattern is drawn again after the export";
}

TEST(SquareLayout, FullSizePdfIsTheDevelopmentAndLeavesTheWindowAlone) {
    Square b;
    b.Set("NumberOfBendsLabel", "6");
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    const int drawn = b.surfaces.CadDraw1.Elements().Count();
    const std::string width = b.Text("WidthX");
    Folder dir;
    EXPECT_EQ(SaveFlatPatternPdf(b.state, b.surfaces, {}, dir / "p.pdf"), TPdfResult::Written);
    EXPECT_NE(b.state.Form.Status().find(" Letter Pages"), std::string::npos) << b.state.Form.Status();
    EXPECT_EQ(testing_files::ReadAll(dir / "p.pdf").rfind("%PDF-1.4", 0), 0u);
    EXPECT_EQ(b.surfaces.CadDraw1.Elements().Count(), drawn);
    EXPECT_EQ(b.Text("WidthX"), width);
    EXPECT_EQ(b.state.CircleDivisions, 24);
}

// Every field of the page with text that is not a size a part can have: a message or a drawn
// pattern, never a value that is not a number on the surface or in a label.
TEST(SquareLayout, BadInputNeverGivesNaNInfOrACrash) {
    const char* fields[] = {"SquareWidth",     "SquareLength",    "SquareHeight",  "SquareTopDiameter",
                            "SquareTopXShift", "SquareTopYShift", "SquareTopAngle"};
    const char* values[] = {"abc", "1/0", "1E30", "-5", "0", "1e12", "-1e12", "45", "-90", "1e-9", "500"};
    for (const char* field : fields)
        for (const char* value : values) {
            SCOPED_TRACE(std::string(field) + "=" + value);
            Square b;
            b.Set(field, value).Set("NumberOfBendsLabel", "10").Check("HalfPatternCheckBox");
            const CalcResult r = b.Calc();
            EXPECT_TRUE(r == CalcResult::Done || r == CalcResult::NotEnough || r == CalcResult::BadField);
            for (const char* label : {"WidthX", "HeightY", "WeightLabel", "BoundingBoxLabel"}) {
                const std::string& text = b.Text(label);
                EXPECT_EQ(text.find("nan"), std::string::npos) << label << ": " << text;
                EXPECT_EQ(text.find("inf"), std::string::npos) << label << ": " << text;
            }
            for (const TElement& e : b.Flat()) ASSERT_TRUE(Finite(e));
            for (const TPoint3D& v : b.surfaces.Solid.Mesh1.vertices)
                ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
            // A drawn pattern or a message that says why not.
            EXPECT_TRUE(!b.Flat().empty() || !b.messages.messages.empty() || !b.state.Form.Status().empty());
        }
}

// Sizes beyond 1e5 in stop with their message, as a stopped calculation: nothing is drawn.
TEST(SquareLayout, SizesTooLargeToMakeStopTheCalculation) {
    Square b(kUnitsMillimeters);
    b.Set("SquareTopXShift", "2540001");
    EXPECT_EQ(b.Calc(), CalcResult::Done);
    ASSERT_EQ(b.Bodies(), std::vector<std::string>{"Calculated dimensions are too large"});
    EXPECT_TRUE(b.Flat().empty());
}

// Tilts beyond 30 degrees are taken as 30, and the record says what was used.
TEST(SquareLayout, TiltIsClampedToThirtyDegrees) {
    Square b;
    b.Set("SquareTopAngle", "-45");
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    EXPECT_EQ(b.state.Cone.Square_Top_Angle, -30);
    TSquareInputs in = SquareInputs(b.state.Cone);
    in.tilt = -30;
    EXPECT_NEAR(b.state.Cone.Flat_Width_X, develop_square_pattern(in).flatWidth, 1e-4);
}

}  // namespace
}  // namespace plandor
