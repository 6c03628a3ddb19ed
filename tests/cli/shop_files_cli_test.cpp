// What a shop's programs see in our flat files: flaps that close the outline, read by ezdxf and
// lxml; an SVG outline that shows on white paper, drawn by rsvg-convert; and a Width X that is the
// width of what is cut.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../ScratchDir.h"
#include "ShellCommand.h"

namespace plandor {
namespace {

using testing_shell::Have;
using testing_shell::Outcome;
using testing_shell::Shell;

class ShopFiles : public ::testing::Test {
  protected:
    std::string P(const std::string& name) const { return dir / name; }
    static Outcome Cli(const std::string& args) { return Shell(std::string(PLANDOR_CLI) + " " + args); }
    static bool HavePython(const char* module) {
        return Have("/usr/bin/python3") && Shell(std::string("/usr/bin/python3 -c 'import ") + module + "'").code == 0;
    }
    testing_files::ScratchDir dir{std::string("plandor_shop_files_") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// Groups the overlap layer's lines into flaps by shared ends (within 1e-4) and checks that each is
// three lines whose two open ends are the ends of one outline line, its side edge. Prints
// "<file> flaps N" when all close, or what is open.
const char kFlaps[] = R"PY(
import sys, math
TOL = 1e-4
def same(p, q): return math.hypot(p[0] - q[0], p[1] - q[1]) < TOL
def flaps(name, flap_lines, outline_lines):
    groups = []
    for l in flap_lines:
        joined = [g for g in groups if any(same(p, q) for m in g for p in m for q in l)]
        merged = [l] + [m for g in joined for m in g]
        groups = [g for g in groups if g not in joined] + [merged]
    bad = 0
    for g in groups:
        ends = [p for l in g for p in l if sum(same(p, q) for m in g for q in m) == 1]
        side = [o for o in outline_lines if len(ends) == 2 and
                ((same(o[0], ends[0]) and same(o[1], ends[1])) or (same(o[0], ends[1]) and same(o[1], ends[0])))]
        if len(g) != 3 or len(ends) != 2 or not side:
            bad += 1
            print(name, "open flap:", len(g), "lines,", len(ends), "open ends", ends[:4])
    if not bad: print(name, "flaps", len(groups))

def dxf(path):
    import ezdxf
    msp = ezdxf.readfile(path).modelspace()
    lines = lambda layer: [((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y))
                           for e in msp.query("LINE") if e.dxf.layer == layer]
    flaps(path.rsplit("/", 1)[1], lines("2"), lines("1"))
    print(path.rsplit("/", 1)[1], "arcs", len(msp.query("ARC")))

def svg(path):
    from lxml import etree
    ns = "{http://www.w3.org/2000/svg}"
    root = etree.parse(path).getroot()
    def lines(layer):
        g = root.find(ns + "g[@id='layer-%s']" % layer)
        return [] if g is None else [((float(l.get("x1")), float(l.get("y1"))), (float(l.get("x2")), float(l.get("y2"))))
                                     for l in g.findall(ns + "line")]
    flaps(path.rsplit("/", 1)[1], lines("2"), lines("1"))

for path in sys.argv[1:]:
    (svg if path.endswith(".svg") else dxf)(path)
)PY";

TEST_F(ShopFiles, EveryFlapClosesOnItsSideEdgeInDxfAndSvg) {
    if (!HavePython("ezdxf") || !HavePython("lxml")) GTEST_SKIP() << "python3-ezdxf or python3-lxml missing";
    const struct {
        const char* name;
        const char* args;
    } parts[] = {
        {"cone", "--set TopDiameter=10 --set BottomDiameter=20 --set ConeHeight=10"},
        {"segment", "--set TopDiameter=10 --set BottomDiameter=20 --set ConeHeight=10 --set SegmentAngle=90"},
        {"cylinder", "--set TopDiameter=10 --set BottomDiameter=10 --set ConeHeight=20"},
        {"cut", "--set TopDiameter=10 --set BottomDiameter=10 --set ConeHeight=20 --set TopAngle=30"},
        {"modified", "--set TopDiameter=10 --set BottomDiameter=20 --set ConeHeight=10 --set TopShift=2"},
    };
    std::string files, expected;
    for (const auto& part : parts) {
        const std::string dxf = std::string(part.name) + ".dxf", svg = std::string(part.name) + ".svg";
        const Outcome run = Cli(std::string(part.args) + " --units mm --set Overlap=1 --flat " + P(dxf));
        ASSERT_EQ(run.code, 0) << part.name << run.output;
        ASSERT_EQ(Cli(std::string(part.args) + " --set Overlap=1 --flat " + P(svg)).code, 0) << part.name;
        files += " " + P(dxf) + " " + P(svg);
        expected += dxf + " flaps 2\n";
        expected += svg + " flaps 2\n";
    }
    // The sheet: every nested piece's two flaps, the clearance keeping neighbours' flaps apart.
    ASSERT_EQ(Cli(std::string(parts[0].args) + " --set Overlap=1 --set SheetWidth=60 --set SheetHeight=100 "
                                               "--set XClearance=0.25 --set YClearance=0.25 --sheet " +
                  P("sheet.dxf"))
                  .code,
              0);
    std::ofstream(P("flaps.py")) << kFlaps;
    const Outcome check = Shell("/usr/bin/python3 " + P("flaps.py") + files + " " + P("sheet.dxf"));
    ASSERT_EQ(check.code, 0) << check.output;
    for (const auto& part : parts) {
        for (const char* ext : {".dxf", ".svg"}) {
            const std::string want = std::string(part.name) + ext + " flaps 2\n";
            EXPECT_NE(check.output.find(want), std::string::npos) << want << check.output;
        }
    }
    // Two arcs and two flaps a piece.
    std::istringstream lines(check.output);
    int sheetFlaps = -1, sheetArcs = -2;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("sheet.dxf flaps ", 0) == 0) sheetFlaps = std::stoi(line.substr(16));
        if (line.rfind("sheet.dxf arcs ", 0) == 0) sheetArcs = std::stoi(line.substr(15));
    }
    EXPECT_GT(sheetArcs, 0) << check.output;
    EXPECT_EQ(sheetFlaps, sheetArcs) << check.output;
}

// The outline is white on the black screen; on a white page it must still be seen. rsvg-convert
// draws the SVG over white and the page has dark ink where the outline runs.
TEST_F(ShopFiles, SvgOutlineShowsOnWhite) {
    if (!Have("rsvg-convert") || !Have("xmllint") || !Have("convert"))
        GTEST_SKIP() << "rsvg-convert, xmllint or imagemagick missing";
    ASSERT_EQ(Cli("--set TopDiameter=10 --set BottomDiameter=20 --set ConeHeight=10 --flat " + P("flat.svg")).code, 0);
    EXPECT_EQ(Shell("xmllint --noout " + P("flat.svg")).code, 0);
    const Outcome render = Shell("rsvg-convert -b white -d 20 -p 20 -o " + P("flat.png") + " " + P("flat.svg"));
    ASSERT_EQ(render.code, 0) << render.output;
    const Outcome dark = Shell("convert " + P("flat.png") +
                               " -colorspace Gray -threshold 90% -negate -format '%[fx:round(mean*w*h)]' info:-");
    ASSERT_EQ(dark.code, 0) << dark.output;
    // The outline of a 44 x 21 in segment at 20 dpi: its 0.01 in strokes shade some 2,000 pixels
    // at least a tenth grey; white on white shades none.
    EXPECT_GT(std::stoi(dark.output), 1000) << dark.output;
}

// Width X and the bounding box measure the same thing: what is cut, flaps included, as ezdxf
// measures the outline and flap layers of the flat file. (A segment of 90 degrees with a flap of
// 4 once showed 15.39 against 15.86.)
const char kBox[] = R"PY(
import sys, ezdxf
from ezdxf import bbox
msp = ezdxf.readfile(sys.argv[1]).modelspace()
box = bbox.extents(e for e in msp if e.dxf.layer in ("1", "2"))
print("%.4f %.4f" % (box.size.x, box.size.y))
)PY";

TEST_F(ShopFiles, WidthXAndTheBoundingBoxAreTheCutOutlinesSize) {
    if (!HavePython("ezdxf")) GTEST_SKIP() << "python3-ezdxf missing";
    std::ofstream(P("box.py")) << kBox;
    for (const char* args : {"--set SegmentAngle=90 --set Overlap=4", "--set Overlap=1", "--set SegmentAngle=120"}) {
        SCOPED_TRACE(args);
        const Outcome run = Cli(std::string("--set TopDiameter=10 --set BottomDiameter=20 --set ConeHeight=10 ") +
                                args + " --json --flat " + P("flat.dxf"));
        ASSERT_EQ(run.code, 0) << run.output;
        const Outcome box = Shell("/usr/bin/python3 " + P("box.py") + " " + P("flat.dxf"));
        ASSERT_EQ(box.code, 0) << box.output;
        double w = 0, h = 0;
        std::istringstream(box.output) >> w >> h;
        auto label = [&](const std::string& name) {
            const auto at = run.output.find("\"" + name + "\":");
            if (at == std::string::npos) return std::string();
            const auto open = run.output.find('"', at + name.size() + 3);
            return run.output.substr(open + 1, run.output.find('"', open + 1) - open - 1);
        };
        EXPECT_NEAR(std::stod(label("WidthX")), w, 1e-3) << run.output;
        EXPECT_NEAR(std::stod(label("HeightY")), h, 1e-3) << run.output;
        const std::string boxLabel = label("BoundingBoxLabel");
        const auto x = boxLabel.find(" X ");
        ASSERT_NE(x, std::string::npos) << boxLabel;
        EXPECT_NEAR(std::stod(boxLabel.substr(0, x)), w, 0.006) << boxLabel;
        EXPECT_NEAR(std::stod(boxLabel.substr(x + 3)), h, 0.006) << boxLabel;
    }
}

}  // namespace
}  // namespace plandor
