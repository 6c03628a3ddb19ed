/*
 * Tests the export commands by building a cone through CalcBench, calculating it, and writing CAD,
 * IGES, SVG or PDF files into a temporary folder made for each test. Each file is then read back
 * with the program's own reader or scanned as bytes. Loaded and the two MaxX helpers reduce a
 * drawing to its set of layers and the largest x it reaches, so a file can be compared with the
 * window's drawing in CadDraw1 or CadDraw2 after unit conversion. Many tests also check that an
 * export leaves the live state as it found it: element counts, CircleDivisions back at 40,
 * FineSampling off and the result panel visible. kCommands holds every command, so the failure and
 * cancel tests run each one the same way.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "../TestFiles.h"
#include "calculate_fixture.h"
#include "app/ExportCommands.h"
#include "cad/CadFile.h"
#include "output/FullSizePrint.h"

namespace plandor {
namespace {

using testing_files::ReadAll;
using testing_files::WriteAll;

using testing::CalcBench;
namespace fs = std::filesystem;

// The folder name joins the process id with the running test's name, so separate test processes
// and separate tests never share a folder. It is emptied before it is created, so leftovers from
// an aborted run go, and it is deleted again on destruction.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("plandor-export-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    // Returns a std::string so the result can be passed straight to the export functions as a
    // path.
    std::string operator/(const std::string& name) const { return (path / name).string(); }
};

// A cone with top diameter 10, bottom diameter 20 and height 10, used by most tests; it returns
// the bench so more Set calls can follow.
CalcBench& Cone(CalcBench& b) {
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
    return b;
}

// The drawing a written file holds, read back by our own reader (the real clients check the same
// files from the command line).
struct Loaded {
    TCadDraw draw;
    explicit Loaded(const std::string& path, int type = kCadTypeDxf) {
        // The CAD type must be set before LoadFromFile, because it selects which reader parses the
        // file; DXF is the default.
        draw.SetCadType(type);
        EXPECT_TRUE(LoadFromFile(draw, path)) << path;
    }
    std::set<int> Layers() const {
        std::set<int> out;
        for (const TElement& e : draw.Elements().Items()) out.insert(e.Layer());
        return out;
    }
    // Unlike the free MaxX below, this keeps deleted elements and every layer. Line ends are
    // compared by coordinates 1 and 4, and for an arc coordinate 4 is added to coordinate 1.
    double MaxX() const {
        // Starting at -1e300 means an empty drawing gives a value below any real coordinate, so
        // checks such as a positive result fail instead of passing by chance.
        double m = -1e300;
        for (const TElement& e : draw.Elements().Items()) {
            if (e.Etype() == etLine) m = std::max({m, e.GetCoord(1), e.GetCoord(4)});
            if (e.Etype() == etArc) m = std::max(m, e.GetCoord(1) + e.GetCoord(4));
        }
        return m;
    }
};

// The same measure as Loaded::MaxX, but only for live elements on one layer.
double MaxX(const TCadDraw& draw, int layer) {
    double m = -1e300;
    for (const TElement& e : draw.Elements().Items()) {
        if (e.Deleted() || e.Layer() != layer) continue;
        if (e.Etype() == etLine) m = std::max({m, e.GetCoord(1), e.GetCoord(4)});
        if (e.Etype() == etArc) m = std::max(m, e.GetCoord(1) + e.GetCoord(4));
    }
    return m;
}

TEST(ExportCommands, FlatPatternInDisplayUnitsWithoutMarkLayersAndLiveDrawingUntouched) {
    CalcBench b;
    Cone(b).Check("ConeBendLinesCheckBox").Set("BendConeSpinBox", "5");
    // The numeric value is set as well as the typed text, so the form carries 5 in both forms.
    b.state.Form["BendConeSpinBox"].value = 5;
    b.state.Units = 2;  // millimetres; the fields were typed as such
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    const int before = b.surfaces.CadDraw1.Elements().Count();
    // This is measured in the drawing's own units before the export; the file must hold the same
    // value times 25.4.
    const double outlineInches = MaxX(b.surfaces.CadDraw1, 1);
    ASSERT_GT(outlineInches, 0);
    TempDir dir;

    ASSERT_TRUE(SaveFlatPatternCad(b.state, b.surfaces, dir / "cone.dxf")) << b.state.Form.Status();
    Loaded file(dir / "cone.dxf");
    EXPECT_EQ(file.Layers(), (std::set<int>{1, 4})) << "marks and arrowheads (layers 5, 7) stay out";
    EXPECT_NEAR(file.MaxX(), outlineInches * 25.4, 1e-3);
    // In a DXF header, $INSUNITS with group code 70 and value 4 declares millimetres.
    EXPECT_NE(ReadAll(dir / "cone.dxf").find("$INSUNITS\n70\n4\n"), std::string::npos);
    // The export must neither add nor drop elements in the window's drawing, nor scale it: the
    // outline still matches to 1e-9.
    EXPECT_EQ(b.surfaces.CadDraw1.Elements().Count(), before);
    EXPECT_NEAR(MaxX(b.surfaces.CadDraw1, 1), outlineInches, 1e-9);

    // The sheet: the nested pieces, converted, and nothing from layers 5 to 8.
    b.Set("SheetWidth", "2000").Set("SheetHeight", "1000");
    // Recalculating with a sheet size fills the nested sheet in CadDraw2 for the sheet export.
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    ASSERT_FALSE(b.Sheet(etArc).empty());
    ASSERT_TRUE(SaveSheetCad(b.state, b.surfaces, dir / "sheet.igs"));
    Loaded sheet(dir / "sheet.igs", kCadTypeIges);
    EXPECT_TRUE(sheet.draw.CadSettings().metric_machine) << "IGES unit follows the unit system";
    // The IGES file is compared against layer 1 of CadDraw2 converted to millimetres, with a
    // looser tolerance than the DXF check.
    EXPECT_NEAR(sheet.MaxX(), MaxX(b.surfaces.CadDraw2, 1) * 25.4, 1e-2);
    EXPECT_FALSE(b.Sheet(etArc).empty()) << "the quiet calculation restores the sheet";
}

TEST(ExportCommands, FormatFollowsTheExtension) {
    CalcBench b;
    Cone(b);
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    TempDir dir;
    const char* dxf = "  0\nSECTION\n";
    // Each name is paired with the prefix the file must start with. An empty prefix means the file
    // must contain no DXF section at all, as for .cdl. Extensions match in any case, and .txt or
    // no extension falls back to DXF.
    const std::pair<std::string, std::string> cases[] = {
        {"a.dxf", dxf},
        {"b.DXF", dxf},
        {"c.cdl", ""},
        {"d.igs", dir / "d.igs"},
        {"e.IGES", dir / "e.IGES"},  // the start card holds the name
        {"f.svg", "<?xml"},
        {"g.txt", dxf},
        {"noextension", dxf},
    };
    for (const auto& [name, start] : cases) {
        ASSERT_TRUE(FlatCadExport(b.state, b.surfaces, TFlatSurface::Pattern, dir / name)) << name;
        const std::string bytes = ReadAll(dir / name);
        if (!start.empty()) {
            // rfind(start, 0) == 0 is a prefix test: it only finds start at position 0.
            EXPECT_EQ(bytes.rfind(start, 0), 0u) << name << ": " << bytes.substr(0, 80);
        } else {
            EXPECT_EQ(bytes.find("SECTION"), std::string::npos) << name;
        }
    }
}

// Each command, run against a path it cannot write.
struct Command {
    const char* name;
    // Each command is wrapped as a bool, so the loops can treat them alike; for the PDF, only
    // TPdfResult::Written counts as success.
    std::function<bool(CalcBench&, const std::string&)> run;
};
const Command kCommands[] = {
    {"flat", [](CalcBench& b, const std::string& p) { return SaveFlatPatternCad(b.state, b.surfaces, p); }},
    {"sheet", [](CalcBench& b, const std::string& p) { return SaveSheetCad(b.state, b.surfaces, p); }},
    {"solid", [](CalcBench& b, const std::string& p) { return Save3DCad(b.state, b.surfaces, p); }},
    {"modified",
     [](CalcBench& b, const std::string& p) { return ModifiedFlatCadExport(b.state, b.surfaces, p); }},
    {"pdf",
     [](CalcBench& b, const std::string& p) {
         return SaveFlatPatternPdf(b.state, b.surfaces, PdfOptionsFromForm(b.state), p) ==
                TPdfResult::Written;
     }},
};

TEST(ExportCommands, FailedWriteReturnsFalseLeavesNoFileAndReportsThePath) {
    TempDir dir;
    // This file stays the only regular file in the folder; the count at the end depends on that.
    const std::string plainFile = dir / "plain";
    std::ofstream(plainFile) << "x";
    struct Target {
        std::string path;
        std::string text;
    };
    std::vector<Target> targets = {
        {dir / "missing/part.dxf", "FILE NOT FOUND"},  // a folder that does not exist
        {plainFile + "/part.dxf", "PATH NOT FOUND"},   // a file on the way
    };
    const std::string readOnly = dir / "readonly";
    fs::create_directories(readOnly);
    // Owner read and execute without write, so no file can be created inside.
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    // When the process can still write there, for example as root, this case is skipped, because
    // the write would succeed.
    if (::access(readOnly.c_str(), W_OK) != 0)  // root writes anywhere
        targets.push_back({readOnly + "/part.dxf", "FILE ACCESS DENIED"});

    for (const Command& command : kCommands) {
        for (const Target& t : targets) {
            CalcBench b;
            // The modified export is run on a cone with a top shift of 2; every other command is
            // run on an unshifted cone.
            Cone(b).Set("ConeTopXShift", std::string(command.name) == "modified" ? "2" : "0");
            ASSERT_EQ(b.Calc(), CalcResult::Done);
            EXPECT_FALSE(command.run(b, t.path)) << command.name << " " << t.path;
            // The status must name the exact path followed by the reader-facing error text for
            // that case.
            EXPECT_EQ(b.state.Form.Status(), "Could not write " + t.path + ": " + t.text) << command.name;
            EXPECT_FALSE(fs::exists(t.path));
        }
    }
    // Write permission is restored first so the directory walk and TempDir's cleanup can enter and
    // delete the folder.
    fs::permissions(readOnly, fs::perms::owner_all);
    std::size_t left = 0;
    // Any regular file besides the plain one would be a partial or temporary file left by a failed
    // write.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path)) left += entry.is_regular_file();
    EXPECT_EQ(left, 1u) << "no temporary file left behind";
}

TEST(ExportCommands, CancelledDialogWritesNothing) {
    for (const Command& command : kCommands) {
        CalcBench b;
        Cone(b);
        ASSERT_EQ(b.Calc(), CalcResult::Done);
        // An empty path, as a cancelled save dialog gives, must make every command return false.
        EXPECT_FALSE(command.run(b, "")) << command.name;
    }
}

// Regression: the rims started at index 0 and read point -1, and closed twice.
TEST(ExportCommands, WireModelRimsStartAtTheSecondPointAndCloseOnce) {
    const struct {
        const char* top;
        const char* shift;
        const char* tilt;
    } cases[] = {{"10", "0", "0"}, {"10", "3", "3"}, {"20", "0", "10"}};  // the last a cut cylinder
    for (const auto& [top, shift, tilt] : cases) {
        CalcBench b;
        Cone(b).Set("ConeTopDiameter", top).Set("ConeTopXShift", shift).Set("ConeTopAngle", tilt);
        ASSERT_EQ(b.Calc(), CalcResult::Done);
        TCadDraw wire;
        DrawConeWireModel(b.state, wire);
        // The wire model has n elements per rim and n generators, so 3n elements in all; with 40
        // divisions that is 120.
        const int n = b.state.CircleDivisions;
        ASSERT_EQ(wire.Elements().Count(), 3 * n) << shift;

        // Every point is on one of the rims, each rim is one closed loop: every point joins
        // exactly two rim neighbours and one generator.
        std::map<std::tuple<double, double, double>, int> degree;
        int rim = 0, generators = 0;
        for (const TElement& e : wire.Elements().Items()) {
            ASSERT_EQ(e.LineColor(), 0xFF00FF00u);
            const double z1 = e.GetCoord(3), z2 = e.GetCoord(6);
            // No element may have zero length.
            EXPECT_GT(std::hypot(e.GetCoord(4) - e.GetCoord(1), e.GetCoord(5) - e.GetCoord(2), z2 - z1),
                      1e-6);
            // Each end must lie within 3 of height 0 or height 10; the top tilt moves the top
            // rim's z, but only by a little.
            for (double z : {z1, z2})
                EXPECT_LT(std::min(std::fabs(z), std::fabs(z - 10)), 3.0) << "z is height";
            (std::fabs(z1 - z2) < 2 ? rim : generators) += 1;
            // Points are keyed by exact coordinates, so neighbouring elements must share
            // bit-identical endpoints to be joined.
            ++degree[{e.GetCoord(1), e.GetCoord(2), z1}];
            ++degree[{e.GetCoord(4), e.GetCoord(5), z2}];
        }
        EXPECT_EQ(rim, 2 * n);
        EXPECT_EQ(generators, n);
        EXPECT_EQ(degree.size(), static_cast<std::size_t>(2 * n));
        // 2n distinct points, each joined by exactly three elements, proves each rim closes once
        // and no point is skipped.
        for (const auto& [point, count] : degree) EXPECT_EQ(count, 3);
    }
}

TEST(ExportCommands, SolidFileIsTheWireModelInDisplayUnits) {
    CalcBench b;
    Cone(b);
    // Units 1 is centimetres, as the message below states, and the height of 10 must reach the
    // file unchanged.
    b.state.Units = 1;
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    TempDir dir;
    ASSERT_TRUE(Save3DCad(b.state, b.surfaces, dir / "solid.dxf"));
    Loaded file(dir / "solid.dxf");
    // 40 is the default CircleDivisions, so 3 * 40 elements.
    ASSERT_EQ(file.draw.Elements().Count(), 3 * 40);
    double top = 0;
    for (const TElement& e : file.draw.Elements().Items())
        top = std::max({top, e.GetCoord(3), e.GetCoord(6)});
    EXPECT_NEAR(top, 10, 1e-3) << "the height typed in centimetres";
}

TEST(ExportCommands, ModifiedPatternIsWrittenAt150DivisionsAndTheDrawingRestored) {
    CalcBench b;
    Cone(b).Set("ConeTopXShift", "2");
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    const int before = b.surfaces.CadDraw1.Elements().Count();
    TempDir dir;
    ASSERT_TRUE(SaveFlatPatternCad(b.state, b.surfaces, dir / "shifted.dxf")) << b.state.Form.Status();
    Loaded file(dir / "shifted.dxf");
    int outline = 0;
    for (const TElement& e : file.draw.Elements().Items()) outline += e.Layer() == 1 && e.Etype() == etLine;
    // At 150 divisions, the outline's two edges give at least 300 lines on layer 1.
    EXPECT_GE(outline, 2 * 150);
    EXPECT_LT(before, 2 * 150) << "the live drawing has the coarser outline";
    EXPECT_EQ(b.state.CircleDivisions, 40);
    // The division count and the window's drawing are both restored after the finer export.
    EXPECT_EQ(b.surfaces.CadDraw1.Elements().Count(), before);
}

int PdfPages(const std::string& pdf) {
    int pages = 0;
    // Each "/Type /Page" match is counted unless its first 12 characters read "/Type /Pages",
    // which marks the page tree and not a page. For example, one "/Type /Pages" and two "/Type
    // /Page" give 2.
    for (auto p = pdf.find("/Type /Page"); p != std::string::npos; p = pdf.find("/Type /Page", p + 1))
        pages += pdf.compare(p, 12, "/Type /Pages") != 0;
    return pages;
}

TEST(ExportCommands, FullSizePdfPagesMatchTheStatusAndSamplingIsRestored) {
    CalcBench b;
    Cone(b).Check("SeamLineCheckBox");
    b.state.Form["SeamSpinBox"].value = 30;
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    TempDir dir;
    TPdfOptions options = PdfOptionsFromForm(b.state);
    options.title = "Plandor [cone]";
    ASSERT_EQ(SaveFlatPatternPdf(b.state, b.surfaces, options, dir / "cone.pdf"), TPdfResult::Written);
    const std::string status = b.state.Form.Status();
    // The status is expected to read "<pages> Letter Pages", and everything from its first space
    // on must be " Letter Pages".
    ASSERT_EQ(status.substr(status.find(' ')), " Letter Pages");
    // std::stoi reads only the leading number, here the page count.
    const int pages = std::stoi(status);
    EXPECT_GT(pages, 1);
    EXPECT_EQ(PdfPages(ReadAll(dir / "cone.pdf")), pages);
    EXPECT_EQ(b.state.CircleDivisions, 40);
    // The fine sampling used for printing must be switched off again afterwards.
    EXPECT_FALSE(b.surfaces.FineSampling);

    // A5 landscape, thick lines: the same pattern needs more, smaller pages.
    options.paper = 6;
    options.landscape = true;
    options.lineWidth = 2;
    ASSERT_EQ(SaveFlatPatternPdf(b.state, b.surfaces, options, dir / "a5.pdf"), TPdfResult::Written);
    EXPECT_GT(std::stoi(b.state.Form.Status()), pages);
}

// Regression: the window's pattern was left in its print form after the PDF (chords, no
// dimension marks, page tiles drawn over it, result panel hidden).
TEST(ExportCommands, FullSizePdfLeavesTheWindowsPatternAsItWas) {
    // A snapshot of each element's type, layer, deleted flag and six coordinates, compared exactly
    // before and after the PDF.
    auto shown = [](const TCadDraw& draw) {
        std::vector<std::vector<double>> out;
        for (const TElement& e : draw.Elements().Items()) {
            std::vector<double> row = {double(e.Etype()), double(e.Layer()), double(e.Deleted())};
            for (int i = 1; i <= 6; ++i) row.push_back(e.GetCoord(i));
            out.push_back(row);
        }
        return out;
    };
    // An empty shift leaves the cone regular; a shift of 2 makes it modified.
    for (const char* shift : {"", "2"}) {  // a regular and a modified cone
        SCOPED_TRACE(shift);
        CalcBench b;
        Cone(b).Set("ConeTopXShift", shift);
        ASSERT_EQ(b.Calc(), CalcResult::Done);
        const auto before = shown(b.surfaces.CadDraw1);
        // A copy of the cone, so the flat pattern's width and height can be compared after the
        // export.
        const T3DCone cone = b.state.Cone;
        ASSERT_TRUE(b.state.Form["RegularDataDisplay"].visible);
        TempDir dir;
        ASSERT_EQ(SaveFlatPatternPdf(b.state, b.surfaces, PdfOptionsFromForm(b.state), dir / "p.pdf"),
                  TPdfResult::Written);
        EXPECT_GT(PdfPages(ReadAll(dir / "p.pdf")), 0);
        EXPECT_EQ(shown(b.surfaces.CadDraw1), before);
        EXPECT_TRUE(b.state.Form["RegularDataDisplay"].visible);
        EXPECT_EQ(b.state.Cone.Flat_Width_X, cone.Flat_Width_X);
        EXPECT_EQ(b.state.Cone.Flat_Height_Y, cone.Flat_Height_Y);
        EXPECT_EQ(b.state.CircleDivisions, 40);
    }
}

TEST(ExportCommands, FullSizePdfOfTooManyPagesIsRefusedWithoutAFile) {
    CalcBench b;
    // A cone ten times the usual size, whose full-size print needs more pages than the export
    // allows.
    b.Set("ConeTopDiameter", "100").Set("ConeBottomDiameter", "200").Set("ConeHeight", "100");
    ASSERT_EQ(b.Calc(), CalcResult::Done);
    TempDir dir;
    EXPECT_EQ(SaveFlatPatternPdf(b.state, b.surfaces, PdfOptionsFromForm(b.state), dir / "big.pdf"),
              TPdfResult::TooManyPages);
    // The refusal is reported through the status, and no file may be created.
    EXPECT_EQ(b.state.Form.Status(), TooManyPagesStatus());
    EXPECT_FALSE(fs::exists(dir / "big.pdf"));
    EXPECT_EQ(b.state.CircleDivisions, 40);
}

}  // namespace
}  // namespace plandor
