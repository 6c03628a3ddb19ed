// Our DXF files through an independent reader (ezdxf): read, audited, units and entities as written.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cad/Dxf.h"
#include "cadfile_fixtures.h"

namespace plandor {
namespace {

using testing::Add;
using testing::RunCommand;
using testing::TempFolder;
using testing::WriteAll;

const char kCheck[] = R"PY(
import sys, ezdxf
failed = False
for path in sys.argv[1:]:
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for e in auditor.errors: print("audit error:", e.message)
    for f in auditor.fixes: print("audit fix:", f.message)
    failed = failed or auditor.has_errors
    out = [doc.dxfversion, str(doc.header.get("$INSUNITS"))]
    for e in doc.modelspace():
        d = e.dxf
        if e.dxftype() == "LINE": out.append("LINE %s %d %g,%g,%g %g,%g,%g" % (d.layer, d.color, *d.start, *d.end))
        elif e.dxftype() == "ARC": out.append("ARC %s %d %g,%g,%g r%g %g-%g" % (d.layer, d.color, *d.center, d.radius, d.start_angle, d.end_angle))
        elif e.dxftype() == "CIRCLE": out.append("CIRCLE %s %d %g,%g,%g r%g" % (d.layer, d.color, *d.center, d.radius))
        elif e.dxftype() == "POINT": out.append("POINT %s %d %g,%g,%g" % (d.layer, d.color, *d.location))
        else: out.append("other " + e.dxftype())
    print("|".join(out))
sys.exit(1 if failed else 0)
)PY";

TEST(DxfClient, EzdxfReadsAndAuditsOurFilesInEveryUnit) {
    TempFolder folder;
    const std::string script = folder / "check.py";
    ASSERT_TRUE(WriteAll(script, kCheck));
    std::string paths, expected;
    const char* units[] = {"1", "5", "4"};
    for (int unit = 0; unit <= 2; ++unit) {
        TElements e;
        TSettings s;
        s.number_unit = unit;
        Add(e, etLine, {{0, 0, 0, 1234.5678, -0.25, 3}}, 0xFFFF0000, 1);
        Add(e, etArc, {{1, 2, 0, 3, 350, 10}}, 0xFF0000FF, 4);
        Add(e, etArc, {{-1, -2, 0.5, 0.75, 0, 0}}, 0xFF00FF00, 254);
        Add(e, etCircle, {{5, 5, 0, 2, 0, 0}}, 0xFF000000, 3);
        Add(e, etPoint, {{0.25, -0.25, 0, 0, 0, 0}}, 0xFFC0C0C0, 8);
        const std::string path = folder / ("u" + std::to_string(unit) + ".dxf");
        ASSERT_TRUE(WriteAll(path, WriteDxf(e, s)));
        paths += " " + path;
        expected += std::string("AC1009|") + units[unit] +
                    "|LINE 1 1 0,0,0 1234.57,-0.25,3"
                    "|ARC 4 5 1,2,0 r3 350-10"
                    "|ARC 254 3 -1,-2,0.5 r0.75 0-360"
                    "|CIRCLE 3 3 5,5,0 r2"
                    "|POINT 8 15 0.25,-0.25,0\n";
    }
    // The Debian interpreter, which has the packaged ezdxf, whatever python3 comes first on PATH.
    std::string output;
    EXPECT_EQ(RunCommand("/usr/bin/python3 " + script + paths, output), 0) << output;
    EXPECT_EQ(output, expected);
}

// The sector of a cone near a cylinder (R = 7518 in): as ezdxf computes the arcs' ends from the
// angles we wrote, each meets the end of a side line within 1e-4 in; a closed contour for a
// cutting program. Four decimals of a degree left them 0.0065 in apart.
const char kGaps[] = R"PY(
import sys, ezdxf, math
doc = ezdxf.readfile(sys.argv[1])
lines = [(e.dxf.start, e.dxf.end) for e in doc.modelspace().query("LINE")]
ends = [p for l in lines for p in l]
worst = 0
for a in doc.modelspace().query("ARC"):
    for p in (a.start_point, a.end_point):
        worst = max(worst, min(math.dist((p.x, p.y), (q.x, q.y)) for q in ends))
print("%.6f" % worst)
)PY";

TEST(DxfClient, ArcEndsMeetTheirLinesAtLargeRadii) {
    TempFolder folder;
    const std::string script = folder / "gaps.py";
    ASSERT_TRUE(WriteAll(script, kGaps));
    TElements e;
    TSettings s;
    const double R = 7518, r = 7481.25, a0 = 89.87654321987, a1 = 90.12345678013;
    const double k = 3.14159265358979323846 / 180;
    Add(e, etArc, {{0, 0, 0, R, a0, a1}}, 0xFFFFFFFF, 1);
    Add(e, etArc, {{0, 0, 0, r, a0, a1}}, 0xFFFFFFFF, 1);
    for (double a : {a0, a1})
        Add(e, etLine, {{r * std::cos(a * k), r * std::sin(a * k), 0, R * std::cos(a * k), R * std::sin(a * k), 0}},
            0xFFFFFFFF, 1);
    const std::string path = folder / "sector.dxf";
    ASSERT_TRUE(WriteAll(path, WriteDxf(e, s)));
    std::string output;
    ASSERT_EQ(RunCommand("/usr/bin/python3 " + script + " " + path, output), 0) << output;
    EXPECT_LT(std::stod(output), 1e-4) << output;
}

}  // namespace
}  // namespace plandor
