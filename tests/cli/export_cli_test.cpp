// Files written by plandor-cli's export options, opened by programs we did not write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../TestFiles.h"
#include "ShellCommand.h"

namespace plandor {
namespace {

namespace fs = std::filesystem;

using testing_shell::Have;
using testing_shell::Outcome;
using testing_shell::Shell;

// The whole number after `label` (blanks skipped), or "" when the label is missing. (GCC 12 warns
// falsely inside <regex> in the sanitizer build, so no regex here.)
std::string NumberAfter(const std::string& text, const std::string& label) {
    // Only the first occurrence of the label counts. Blanks after it are skipped, and then the run
    // of digits is returned. For example, "status: 3 A4 Pages" with label "status:" gives "3". A
    // label at the very end of the text gives "" because `at` becomes npos. A non-digit right
    // after the blanks gives an empty substring. Digits that run to the end make `end` npos, and
    // substr then takes the rest of the text.
    auto at = text.find(label);
    if (at == std::string::npos) return "";
    at = text.find_first_not_of(' ', at + label.size());
    const auto end = text.find_first_not_of("0123456789", at);
    // `at` is checked only here; when it is npos, `end` is npos too, so the subtraction is never
    // used.
    return at == std::string::npos ? "" : text.substr(at, end - at);
}

class ExportCli : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each test gets its own directory, named from the process id and the test's name. Tests
        // in other processes and other tests in this run therefore never share files.
        dir = fs::temp_directory_path() / ("plandor-export-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run with the same pid and test name, so existence
        // checks only see files this test wrote.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Every file a test writes or reads goes through this, so all of it sits under `dir` and is
    // removed by TearDown.
    std::string P(const std::string& name) const { return (dir / name).string(); }
    // Every run starts from a cone with top 10, bottom 20 and height 10, and the test's arguments
    // follow. Tests that pass their own `--set` for one of these names depend on the later value
    // taking effect.
    static Outcome Cli(const std::string& args) {
        return Shell(std::string(PLANDOR_CLI) +
                     " --set TopDiameter=10 --set BottomDiameter=20 --set ConeHeight=10 " + args);
    }
    fs::path dir;
};

// For each path, the script audits the file, prints any audit errors, and exits 1 if there are
// any. Otherwise it prints the base name, `$INSUNITS` and the sorted count of model-space entity
// types, e.g. "flat.dxf 4 [('ARC', 2), ('LINE', 8)]". Other tests append more Python after it, so
// this part always runs first on the same argv.
const char kEzdxf[] = R"PY(
import sys, ezdxf
for path in sys.argv[1:]:
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for e in auditor.errors: print("audit error:", path, e.message)
    if auditor.has_errors: sys.exit(1)
    kinds = {}
    for e in doc.modelspace(): kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1
    print(path.rsplit("/", 1)[1], doc.header.get("$INSUNITS"), sorted(kinds.items()))
)PY";

TEST_F(ExportCli, DxfFilesReadAndAuditCleanlyInEzdxf) {
    // Skipped rather than failed when python3 or its ezdxf module is absent.
    if (!Have("/usr/bin/python3") || Shell("/usr/bin/python3 -c 'import ezdxf'").code != 0)
        GTEST_SKIP() << "python3-ezdxf missing";
    // One run writes the flat pattern, the sheet and the wire model, in millimetres with bend
    // lines shown at 6 bends on a 200 x 100 sheet.
    const Outcome cone =
        Cli("--units mm --option ShowBends=1 --set Bends=6 --set SheetWidth=200 "
            "--set SheetHeight=100 --flat " +
            P("flat.dxf") + " --sheet " + P("sheet.dxf") + " --solid " + P("solid.dxf"));
    ASSERT_EQ(cone.code, 0) << cone.output;
    // No `--units` is given here. The check expects `$INSUNITS` 1 in this file, so the run's
    // default unit gives an inch drawing.
    const Outcome shifted = Cli("--set TopShift=2 --flat " + P("shifted.dxf"));
    ASSERT_EQ(shifted.code, 0) << shifted.output;
    // The temporary ofstream is destroyed at the end of the statement, so the script is flushed
    // and closed before python3 reads it.
    std::ofstream(P("check.py")) << kEzdxf;
    const Outcome check = Shell("/usr/bin/python3 " + P("check.py") + " " + P("flat.dxf") + " " +
                                P("sheet.dxf") + " " + P("solid.dxf") + " " + P("shifted.dxf"));
    // A failed audit stops the test here, before the substring checks look for lines the script
    // never printed.
    ASSERT_EQ(check.code, 0) << check.output;
    // Millimetres carry $INSUNITS 4; the 3D wire model of 40 points per rim is 120 lines.
    EXPECT_NE(check.output.find("flat.dxf 4 [('ARC', 2), ('LINE', 8)]"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("solid.dxf 4 [('LINE', 120)]"), std::string::npos) << check.output;
    // Only the prefix is pinned for the sheet, because its arc count is not fixed by this test.
    EXPECT_NE(check.output.find("sheet.dxf 4 [('ARC', "), std::string::npos) << check.output;
    // Because the counts are sorted by type name, a list that opens with LINE means the shifted
    // cone has no ARC or any other type that sorts before LINE.
    EXPECT_NE(check.output.find("shifted.dxf 1 [('LINE', "), std::string::npos) << check.output;
}

// LibreCAD prints a DXF at its real size only when it understands the unit the file declares: a
// cylinder 2 in across (6.283 in unrolled) by 4 in, once in inches and once in millimetres, must
// come out 6.28 x 4 in on its PDF page both times (about 126 x 81 pixels at 20 dpi, the line
// included). A unit it ignored would make the inch drawing 25.4 times too small.
TEST_F(ExportCli, LibreCadOpensDxfAndHonoursItsUnit) {
    if (!Have("librecad") || !Have("pdftoppm") || !Have("convert"))
        GTEST_SKIP() << "librecad, poppler-utils or imagemagick missing";
    // In inches: a cylinder of diameter 2 unrolls to 2π ≈ 6.283 wide, with height 4.
    ASSERT_EQ(Cli("--set TopDiameter=2 --set BottomDiameter=2 --set ConeHeight=4 --flat " + P("in.dxf")).code,
              0);
    // The same cylinder in millimetres: 50.8 = 2 x 25.4 and 101.6 = 4 x 25.4.
    ASSERT_EQ(
        Cli("--units mm --set TopDiameter=50.8 --set BottomDiameter=50.8 --set ConeHeight=101.6 --flat " +
            P("mm.dxf"))
            .code,
        0);
    for (const char* name : {"in", "mm"}) {
        const std::string dxf = P(std::string(name) + ".dxf"), pdf = P(std::string(name) + ".pdf");
        const Outcome print =
            Shell("QT_QPA_PLATFORM=offscreen timeout 120 librecad dxf2pdf -c -o " + pdf + " " + dxf);
        ASSERT_EQ(print.code, 0) << name << print.output;
        // `-singlefile` names the image P(name) + ".png" with no page suffix, which the next
        // command reads.
        const Outcome render = Shell("pdftoppm -r 20 -png -gray -singlefile " + pdf + " " + P(name));
        ASSERT_EQ(render.code, 0) << name << render.output;
        // Negating turns the drawn lines bright. The threshold and trim shrink the image to the
        // box around them, and the width and height are printed. At 20 dpi, 6.283 in gives 125.7
        // px and 4 in gives 80 px, plus the width of the line.
        const Outcome box = Shell("convert " + P(std::string(name) + ".png") +
                                  " -negate -threshold 10% -trim -format '%w %h' info:-");
        ASSERT_EQ(box.code, 0) << box.output;
        int w = 0, h = 0;
        std::istringstream(box.output) >> w >> h;
        // A tolerance of 2 px absorbs rounding and line width; a 25.4-fold scale error would be
        // far outside it.
        EXPECT_NEAR(w, 126, 2) << name << ": " << box.output;
        EXPECT_NEAR(h, 81, 2) << name << ": " << box.output;
    }
}

TEST_F(ExportCli, PdfPassesQpdfAndRendersWithPoppler) {
    if (!Have("qpdf") || !Have("pdftoppm") || !Have("pdfinfo"))
        GTEST_SKIP() << "qpdf or poppler-utils missing";
    // A4 landscape with thick lines, so both the page size and the page count can be checked
    // against outside tools.
    const Outcome run = Cli("--paper a4 --orientation landscape --line thick --pdf " + P("cone.pdf"));
    ASSERT_EQ(run.code, 0) << run.output;
    // The page count is taken from the run's own output and then matched against the full status
    // wording and against pdfinfo.
    const std::string pages = NumberAfter(run.output, "status:");
    ASSERT_FALSE(pages.empty()) << run.output;
    EXPECT_NE(run.output.find("status: " + pages + " A4 Pages"), std::string::npos) << run.output;
    const Outcome qpdf = Shell("qpdf --check " + P("cone.pdf"));
    EXPECT_EQ(qpdf.code, 0) << qpdf.output;
    EXPECT_NE(qpdf.output.find("No syntax or stream encoding errors"), std::string::npos) << qpdf.output;
    const Outcome info = Shell("pdfinfo " + P("cone.pdf"));
    EXPECT_EQ(NumberAfter(info.output, "Pages:"), pages) << "the status line counts the pages written";
    // 841.89 x 595.28 points is A4 (297 x 210 mm) with the long side across, which shows the
    // orientation was applied.
    EXPECT_NE(info.output.find("841.89 x 595.28 pts"), std::string::npos) << info.output;
    // Only page 1 is rendered at 20 dpi to keep the test quick.
    const Outcome render = Shell("pdftoppm -r 20 -f 1 -l 1 -png " + P("cone.pdf") + " " + P("page"));
    EXPECT_EQ(render.code, 0) << render.output;
    // pdftoppm pads the page number in the file name by a varying number of digits, so either name
    // is accepted.
    EXPECT_TRUE(fs::exists(P("page-1.png")) || fs::exists(P("page-01.png")));
}

TEST_F(ExportCli, SvgParsesAndRenders) {
    if (!Have("rsvg-convert") || !Have("xmllint")) GTEST_SKIP() << "rsvg-convert or xmllint missing";
    // The upper-case ".SVG" extension must still produce a file that xmllint and rsvg accept.
    const Outcome run = Cli("--units cm --flat " + P("flat.svg") + " --solid " + P("solid.SVG"));
    ASSERT_EQ(run.code, 0) << run.output;
    for (const char* name : {"flat.svg", "solid.SVG"}) {
        // `--noout` only parses, so the exit status alone says whether the file is well-formed
        // XML.
        const Outcome xml = Shell("xmllint --noout " + P(name));
        EXPECT_EQ(xml.code, 0) << name << xml.output;
        const Outcome render = Shell("rsvg-convert -o " + P(std::string(name) + ".png") + " " + P(name));
        EXPECT_EQ(render.code, 0) << name << render.output;
    }
    // The whole SVG is read into one string for a plain substring search.
    std::ifstream in(P("flat.svg"));
    std::stringstream s;
    s << in.rdbuf();
    // Looks for an attribute value ending in "cm", the unit chosen with `--units cm`.
    EXPECT_NE(s.str().find("cm\""), std::string::npos) << "sized in the unit system's unit";
}

TEST_F(ExportCli, UnwritablePathExitsTwoWithThePathAndLeavesNoFile) {
    // Every file-writing option must fail the same way on a path whose directory does not exist.
    for (const char* option : {"--flat", "--sheet", "--solid", "--pdf", "--dims"}) {
        const std::string target = P("missing/out.file");
        const Outcome run = Cli(std::string(option) + " " + target);
        // Exit status 2, and the message names the path it could not write.
        EXPECT_EQ(run.code, 2) << option << run.output;
        EXPECT_NE(run.output.find(target), std::string::npos) << option << run.output;
        // The CLI must not create the missing directory to make the write succeed.
        EXPECT_FALSE(fs::exists(P("missing"))) << option;
    }
    // The exact wording is pinned for `--flat`: the option, the path, and the reason.
    const Outcome run = Cli("--flat " + P("missing/out.dxf"));
    EXPECT_NE(run.output.find("plandor-cli: --flat " + P("missing/out.dxf") + ": Could not write " +
                              P("missing/out.dxf") + ": FILE NOT FOUND"),
              std::string::npos)
        << run.output;
}

TEST_F(ExportCli, DimsWritesTheListingOfAShiftedCone) {
    // The dimension listing of a shifted cone is written with no layout file loaded.
    const Outcome run = Cli("--set TopShift=2 --dims " + P("shifted.txt"));
    ASSERT_EQ(run.code, 0) << run.output;
    std::ifstream in(P("shifted.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GT(lines.size(), 40u) << "a point per division and edge";
    // The first line holds the layout's name, which is empty here because no layout file was
    // loaded.
    EXPECT_EQ(lines[0], "") << "no layout file loaded: an empty layout name";
    EXPECT_EQ(lines[1], "Flat Pattern Coordinates");
}

TEST_F(ExportCli, NothingIsExportedWhenNothingWasDeveloped) {
    // Only a top diameter is given, and without the fixture's other dimensions nothing is
    // developed. The expected result is exit status 1 and no file written.
    const Outcome run = Shell(std::string(PLANDOR_CLI) + " --set TopDiameter=10 --flat " + P("none.dxf"));
    EXPECT_EQ(run.code, 1) << run.output;
    EXPECT_FALSE(fs::exists(P("none.dxf")));
}

TEST_F(ExportCli, BadPdfOptionsAreUsageErrors) {
    // Each bad value must be refused as a usage error before anything is drawn, so no PDF appears.
    for (const char* bad : {"--paper A7", "--orientation sideways", "--line bold"}) {
        const Outcome run = Cli(std::string(bad) + " --pdf " + P("x.pdf"));
        EXPECT_EQ(run.code, 2) << bad;
        EXPECT_FALSE(fs::exists(P("x.pdf"))) << bad;
    }
}

// A tilted, shifted square-to-round at 6 bends per corner in millimetres, every file type.
Outcome SquareCli(const std::string& args) {
    // A fixed square-to-round in millimetres; the caller's options are appended after the
    // dimensions.
    return Shell(std::string(PLANDOR_CLI) +
                 " --type square --units mm --set SquareTopDiameter=254 --set SquareWidth=508"
                 " --set SquareLength=406 --set SquareHeight=300 --set SquareTopXShift=30"
                 " --set SquareTopYShift=-20 --set SquareTopAngle=-25 --set BendsPerCorner=6 " +
                 args);
}

TEST_F(ExportCli, SquareToRoundFilesOpenInEzdxfQpdfPopplerAndRsvg) {
    // Skipped as a whole unless every outside tool is present, since all of them are checked
    // below.
    if (!Have("/usr/bin/python3") || Shell("/usr/bin/python3 -c 'import ezdxf'").code != 0 || !Have("qpdf") ||
        !Have("pdftoppm") || !Have("pdfinfo") || !Have("rsvg-convert") || !Have("xmllint"))
        GTEST_SKIP() << "python3-ezdxf, qpdf, poppler-utils, rsvg-convert or xmllint missing";
    const Outcome run = SquareCli("--flat " + P("flat.dxf") + " --solid " + P("solid.dxf") + " --pdf " +
                                  P("sq.pdf") + " --dims " + P("sq.txt"));
    ASSERT_EQ(run.code, 0) << run.output;
    // The SVGs are written in a second run with the same dimensions, after the DXF, PDF and
    // dimension files.
    const Outcome svg = SquareCli("--flat " + P("flat.svg") + " --solid " + P("solid.svg"));
    ASSERT_EQ(svg.code, 0) << svg.output;
    // 6 bends per corner x 4 corners gives 24 bends, so the listing must number a 24th bend angle.
    EXPECT_NE(testing_files::ReadAll(P("sq.txt")).find("(24) Bend Angle="), std::string::npos);

    // Appended after kEzdxf, so the audit and entity counts run first. This second loop then
    // counts LINEs per layer.
    std::ofstream(P("check.py")) << kEzdxf << R"PY(
for path in sys.argv[1:]:
    doc = ezdxf.readfile(path)
    layers = {}
    for e in doc.modelspace().query("LINE"): layers[e.dxf.layer] = layers.get(e.dxf.layer, 0) + 1
    print(path.rsplit("/", 1)[1], "layers", sorted(layers.items()))
)PY";
    const Outcome check = Shell("/usr/bin/python3 " + P("check.py") + " " + P("flat.dxf") + " " + P("solid.dxf"));
    ASSERT_EQ(check.code, 0) << check.output;
    // 24 bend lines on the bend layer, the outline (24 + 8) on the cut layer, the frame; the wire
    // model: 24 chords, 4 sides, 24 bend lines and two points.
    EXPECT_NE(check.output.find("flat.dxf 4 [('LINE', 60)]"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("solid.dxf 4 [('LINE', 52), ('POINT', 2)]"), std::string::npos) << check.output;
    // The per-layer counts add up to the 60 LINEs counted above: 32 on layer 1, 24 on layer 4 and
    // 4 on layer 8.
    EXPECT_NE(check.output.find("flat.dxf layers [('1', 32), ('4', 24), ('8', 4)]"), std::string::npos)
        << check.output;

    const Outcome qpdf = Shell("qpdf --check " + P("sq.pdf"));
    EXPECT_EQ(qpdf.code, 0) << qpdf.output;
    const Outcome info = Shell("pdfinfo " + P("sq.pdf"));
    // The page count pdfinfo reads must equal the count on the CLI's status line.
    EXPECT_EQ(NumberAfter(info.output, "Pages:"), NumberAfter(run.output, "status:")) << info.output;
    EXPECT_EQ(Shell("pdftoppm -r 10 -f 1 -l 1 -png " + P("sq.pdf") + " " + P("page")).code, 0);

    for (const char* name : {"flat.svg", "solid.svg"}) {
        EXPECT_EQ(Shell("xmllint --noout " + P(name)).code, 0) << name;
        const Outcome render = Shell("rsvg-convert -o " + P(std::string(name) + ".png") + " " + P(name));
        EXPECT_EQ(render.code, 0) << name << render.output;
    }
}

// A spiral flight's files, in millimetres, opened by programs we did not write: the flat ring and
// the wire model of its helices (whose radii and rise fold back into the flight), the tiled PDF,
// the SVG, and the dimension file.
TEST_F(ExportCli, SpiralFlightFilesOpenInTheirClients) {
    // `-u mm` must select millimetres, since the DXF check below expects `$INSUNITS` 4. The
    // trailing blank lets each run append its options directly.
    const std::string flight = std::string(PLANDOR_CLI) +
                               " --type spiral -u mm --set SpiralOD=533.4 --set SpiralID=203.2"
                               " --set SpiralPitch=304.8 ";
    const Outcome run = Shell(flight + "--flat " + P("flat.dxf") + " --solid " + P("solid.dxf") + " --pdf " +
                              P("flight.pdf") + " --dims " + P("dims.txt"));
    ASSERT_EQ(run.code, 0) << run.output;
    ASSERT_EQ(Shell(flight + "--flat " + P("flat.svg")).code, 0);

    // Each client's checks run only when that client is installed; the dimension-file check at the
    // end always runs.
    if (Have("/usr/bin/python3") && Shell("/usr/bin/python3 -c 'import ezdxf'").code == 0) {
        // The appended script reads the wire model (argv[2]). It collects every line end's
        // distance from the y axis, rounded to 0.001, and the spread of its y values. The radii
        // 101.6 and 266.7 are 203.2 / 2 and 533.4 / 2, and the rise 304.8 is the pitch.
        std::ofstream(P("check.py")) << kEzdxf << R"PY(
import math
doc = ezdxf.readfile(sys.argv[2])
radii, ys = set(), []
for e in doc.modelspace().query("LINE"):
    for p in (e.dxf.start, e.dxf.end):
        radii.add(round(math.hypot(p.x, p.z), 3)); ys.append(p.y)
print("radii", sorted(radii), "rise", round(max(ys) - min(ys), 3))
)PY";
        const Outcome check = Shell("/usr/bin/python3 " + P("check.py") + " " + P("flat.dxf") + " " + P("solid.dxf"));
        ASSERT_EQ(check.code, 0) << check.output;
        // The ring (two arcs, two radial edges) without its marks; 41 rungs and two 40-piece helices.
        EXPECT_NE(check.output.find("flat.dxf 4 [('ARC', 2), ('LINE', 2)]"), std::string::npos) << check.output;
        // 121 LINEs = 41 rungs + 2 x 40 helix pieces.
        EXPECT_NE(check.output.find("solid.dxf 4 [('LINE', 121)]"), std::string::npos) << check.output;
        EXPECT_NE(check.output.find("radii [101.6, 266.7] rise 304.8"), std::string::npos) << check.output;
    }
    if (Have("qpdf") && Have("pdfinfo") && Have("pdftoppm")) {
        const Outcome qpdf = Shell("qpdf --check " + P("flight.pdf"));
        EXPECT_EQ(qpdf.code, 0) << qpdf.output;
        const std::string pages = NumberAfter(run.output, "status:");
        EXPECT_EQ(pages, "9") << run.output;  // the 22.2 x 22.1 in ring over Letter tiles
        EXPECT_EQ(NumberAfter(Shell("pdfinfo " + P("flight.pdf")).output, "Pages:"), pages);
        EXPECT_EQ(Shell("pdftoppm -r 10 -f 1 -l 1 -png " + P("flight.pdf") + " " + P("page")).code, 0);
    }
    if (Have("rsvg-convert") && Have("xmllint")) {
        EXPECT_EQ(Shell("xmllint --noout " + P("flat.svg")).code, 0);
        const Outcome render = Shell("rsvg-convert -o " + P("flat.png") + " " + P("flat.svg"));
        EXPECT_EQ(render.code, 0) << render.output;
    }
    std::ifstream dims(P("dims.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(dims, line);) lines.push_back(line);
    // Exactly 13 lines, with the title on the second line and the unit name on the third.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[1], "Spiral Flight Cutting Dimensions");
    EXPECT_EQ(lines[2], "Millimeters");
}

// The spiral page's results and exit statuses through --json: the record filled, the conveyor
// counted, no NaN or inf whatever was typed, and the status of each way a flight is refused.
TEST_F(ExportCli, SpiralJsonAndExitStatuses) {
    if (!Have("/usr/bin/python3")) GTEST_SKIP() << "python3 missing";
    // `parse_constant` is called for NaN, Infinity and -Infinity in the JSON, so any of them makes
    // the script fail. It prints the result, panel title, large radius, flat angle and conveyor
    // flight count, or None when there is no conveyor.
    std::ofstream(P("read_result.py")) << R"PY(
import json, sys
def refuse(name): raise ValueError("not a number: " + name)
j = json.loads(sys.stdin.read(), parse_constant=refuse)
s = j["spiral"]
print(j["result"], j["panel_title"], round(s["Flat_Large_Radius"], 4), round(s["Flat_Angle"], 2),
      s.get("conveyor", {}).get("flights"))
)PY";
    const struct {
        const char* sets;
        int code;
        // Matched as a prefix of the script's output.
        const char* printed;  // the start of what the script prints
    } cases[] = {
        {"--set SpiralOD=21 --set SpiralID=8 --set SpiralPitch=12 --set SpiralLength=120", 0,
         "0 Spiral Flight Dimensions 11.1175 345.58 10"},
        {"--set SpiralOD=21 --set SpiralID=8", 1, "1 "},
        {"--set SpiralOD=21 --set SpiralID=21 --set SpiralPitch=12", 4, "0 "},
        {"--set SpiralOD=21 --set SpiralID=8 --set SpiralPitch=abc", 3, "3 "},
        {"--set SpiralOD=1E30 --set SpiralID=8 --set SpiralPitch=12", 4, "0 "},
        {"--set SpiralOD=21 --set SpiralID=8 --set SpiralPitch=21E6", 4, "0 "},
    };
    for (const auto& k : cases) {
        // The exit status is written to a file by `echo $?`. The Shell outcome's code would belong
        // to the last command in the line, not to the CLI.
        const Outcome run = Shell(std::string(PLANDOR_CLI) + " --type spiral --json " + k.sets + " > " +
                                  P("out.json") + " 2> " + P("err.txt") + "; echo $? > " + P("code"));
        std::ifstream codeFile(P("code"));
        // Stays -1 if the status file could not be read, which fails the comparison.
        int code = -1;
        codeFile >> code;
        EXPECT_EQ(code, k.code) << k.sets << run.output;
        // The JSON is parsed for refused runs too: each must still print a complete record with no
        // NaN or infinity.
        const Outcome parsed = Shell("/usr/bin/python3 " + P("read_result.py") + " < " + P("out.json"));
        EXPECT_EQ(parsed.code, 0) << k.sets << parsed.output;
        // `rfind(prefix, 0) == 0` is a starts-with test. For the three exit-4 cases the record's
        // result field prints 0, while the exit status is 4.
        EXPECT_EQ(parsed.output.rfind(k.printed, 0), 0u) << k.sets << ": " << parsed.output;
    }
}

}  // namespace
}  // namespace plandor
