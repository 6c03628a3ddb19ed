// The pipe layout through plandor-cli: its report, its exit statuses, a sweep of bad inputs, and its
// files opened by programs we did not write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../TestFiles.h"
#include "ShellCommand.h"
#include "cli/CliRun.h"

namespace plandor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_files::ReadAll;

struct RunOutput {
    // Stays -1 unless RunCli returns.
    int code = -1;
    std::string out;
    std::string err;
};

// The CLI runs in this process through RunCli, with string streams in place of stdout and stderr.
// The `argv` pointers point into `args`, which is a copy that outlives the call.
RunOutput RunPipe(std::vector<std::string> args) {
    // Every run is a pipe layout; the program name takes argv[0].
    args.insert(args.begin(), {"plandor-cli", "--type", "pipe"});
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    RunOutput r;
    r.code = RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

using testing_shell::Have;
using testing_shell::Outcome;
using testing_shell::Shell;

// "nan" or "inf" as a word of its own, in any case ("Info" is no infinity).
bool HasNonFinite(const std::string& text) {
    // Works on a lower-case copy so that "NaN", "-INF" and "nan" all match.
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"nan", "inf"}) {
        // Searching again from at + 1 visits every occurrence, so a rejected "info" does not hide
        // a later "inf".
        for (size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
            // Only letters count as word characters here. For example, "-nan" and "inf," match,
            // while "Info" is rejected because an 'o' follows.
            const bool before = at > 0 && std::isalpha(static_cast<unsigned char>(lower[at - 1]));
            // Both words are three letters, so at + 3 is the character just after the match.
            const bool after = at + 3 < lower.size() && std::isalpha(static_cast<unsigned char>(lower[at + 3]));
            if (!before && !after) return true;
        }
    }
    return false;
}

class PipeCli : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pipe_cli_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string P(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

// A tee whose main pipe is 12 across and branch 6 across, with the branch offset 1 from the
// centre.
const std::vector<std::string> kTee = {"--set", "PipeBigOD=12", "--set", "PipeSmallOD=6", "--set", "PipeOffset=1"};

// The base comes first and the test's own options after it. Cases such as PipeOffset=-4 depend on
// the later `--set` overriding the tee's value.
std::vector<std::string> With(std::vector<std::string> more, const std::vector<std::string>& base = kTee) {
    more.insert(more.begin(), base.begin(), base.end());
    return more;
}

TEST_F(PipeCli, ReportsTheBranchAndItsElementLengths) {
    const RunOutput r = RunPipe(With({"--json", "--set", "MaterialThickness=0.25", "--elements", P("el.json")}));
    ASSERT_EQ(r.code, 0) << r.err;
    const json j = json::parse(r.out);
    EXPECT_EQ(j["layout_type"], "pipe");
    EXPECT_EQ(j["panel_title"], "Pipe Intersection Dimensions");
    // 18.8496 is π x 6, the branch's circumference, to four decimals.
    EXPECT_EQ(j["labels"]["WidthX"], "18.8496");
    EXPECT_EQ(j["labels"]["ShortestElement"], "6.0004");
    EXPECT_EQ(j["labels"]["LongestElement"], "7.5279");
    EXPECT_EQ(j["labels"]["WeightLabel"], "Area 122.526 = 8.6779 lb each Steel");
    EXPECT_EQ(j["pipe"]["Pipe_Angle"], 90.0);
    EXPECT_NEAR(j["pipe"]["Pipe_Big_OD"].get<double>(), 12, 1e-6);
    const json& lengths = j["elements_lengths"];
    // 41 element lengths. The last equals the first, since the stretch-out closes on the element
    // it started from.
    ASSERT_EQ(lengths.size(), 41u);
    EXPECT_NEAR(lengths[0].get<double>(), 12 - std::sqrt(35.0), 1e-9);
    EXPECT_NEAR(lengths[40].get<double>(), lengths[0].get<double>(), 1e-12);
    // The flat elements: 40 curve pieces, two seams and the free-end edge, all on the outline layer.
    const json el = json::parse(ReadAll(P("el.json")));
    ASSERT_EQ(el["flat"].size(), 43u);
    // Every flat element is on layer 1, including the seams and the free-end edge.
    for (const json& e : el["flat"]) EXPECT_EQ(e["layer"], 1);

    // The same branch typed in millimetres reports the same record in inches.
    const RunOutput mm = RunPipe({"--units", "mm", "--json", "--set", "PipeBigOD=304.8", "--set", "PipeSmallOD=152.4",
                              "--set", "PipeOffset=25.4", "--set", "PipeAngle=45"});
    ASSERT_EQ(mm.code, 0) << mm.err;
    const json m = json::parse(mm.out);
    // The field keeps the text as typed, while the record holds the number.
    EXPECT_EQ(m["fields"]["PipeAngleEdit"], "45");
    EXPECT_EQ(m["pipe"]["Pipe_Angle"], 45.0);
    // 6π in is the 152.4 mm branch's circumference, reported in inches.
    EXPECT_NEAR(m["pipe"]["Flat_Width_X"].get<double>(), 6 * M_PI, 1e-5);
    EXPECT_EQ(m["elements_lengths"].size(), 41u);
}

// The calculation's result codes are the exit statuses; a refusal stops with its message.
TEST_F(PipeCli, ExitStatusesAndMessages) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        int code;
        std::string message;  // the first message window's text, "" for none
    } cases[] = {
        {"empty page", {}, 3, ""},
        {"one diameter", {"--set", "PipeBigOD=12"}, 1, "Not Enough Dimensions"},
        {"branch larger", {"--set", "PipeBigOD=6", "--set", "PipeSmallOD=12"}, 4,
         "Error: Small pipe is larger than Main pipe"},
        {"outside the main pipe", With({"--set", "PipeOffset=-4"}), 4, "Error: Small pipe is not within Main pipe"},
        {"angle too flat", With({"--set", "PipeAngle=14.9"}), 4, "Error: Branch angle must be from 15 to 90 degrees"},
        {"unreadable offset", With({"--set", "PipeOffset=abc"}), 3, "Bad number in Offset Dist"},
        {"unreadable angle", With({"--set", "PipeAngle=1/0"}), 3, "Bad number in Branch Angle"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<std::string> args = k.args;
        // Every case also asks for a flat DXF, to show that a refused branch writes no file.
        args.insert(args.end(), {"--json", "--flat", P("flat.dxf")});
        const RunOutput r = RunPipe(args);
        EXPECT_EQ(r.code, k.code) << r.err;
        // The JSON record is printed and must parse even when the run is refused.
        const json j = json::parse(r.out);
        if (k.message.empty()) {
            EXPECT_TRUE(j["messages"].empty()) << j["messages"];
        } else {
            ASSERT_FALSE(j["messages"].empty());
            const json& m = j["messages"][0];
            EXPECT_EQ(m["title"], k.message) << m;
        }
        EXPECT_FALSE(fs::exists(P("flat.dxf")));  // nothing is written without a branch
        // A refused run reports no element lengths.
        EXPECT_TRUE(j["elements_lengths"].empty());
    }
}

// Every field of the page with every kind of bad value, and the sizes and angles at and past their
// limits: a message or a drawn branch, never a crash, NaN or infinity in the report or a file.
TEST_F(PipeCli, BadInputSweep) {
    std::vector<std::vector<std::string>> runs;
    // 5 fields x 7 bad values gives 35 runs, each on top of the valid tee.
    for (const char* key : {"PipeBigOD", "PipeSmallOD", "PipeOffset", "PipeAngle", "MaterialThickness"})
        for (const char* value : {"abc", "1/0", "1E30", "-5", "0", "3E38*10", "1e-30"})
            runs.push_back(With({"--set", std::string(key) + "=" + value}));
    // Sizes and angles at and just past their limits. Offsets of 3 and -3.0001 put the branch's
    // radius-3 edge at, and 0.0001 past, the main pipe's radius of 6. The angles 0, 90.1, 180 and
    // -45 lie outside 15 to 90 degrees.
    for (const std::vector<std::string>& geometry : std::vector<std::vector<std::string>>{
             {"--set", "PipeSmallOD=12", "--set", "PipeOffset=0"},
             {"--set", "PipeSmallOD=12.0001"},
             {"--set", "PipeOffset=3"},
             {"--set", "PipeOffset=-3.0001"},
             {"--set", "PipeAngle=0"},
             {"--set", "PipeAngle=90.1"},
             {"--set", "PipeAngle=180"},
             {"--set", "PipeAngle=-45"},
             {"--set", "PipeAngle=15", "--set", "PipeSmallOD=12", "--set", "PipeOffset=0"},
             {"--set", "PipeBigOD=24.057", "--set", "PipeSmallOD=1.04856", "--set", "PipeOffset=11.50422"},
             {"--set", "PipeBigOD=99999", "--set", "PipeSmallOD=99999", "--set", "PipeOffset=0"}})
        runs.push_back(With(geometry));
    const std::vector<std::string> files = {"flat.dxf", "flat.cdl", "flat.igs", "flat.svg",
                                            "solid.dxf", "solid.cdl", "solid.igs", "dims.txt"};
    for (size_t n = 0; n < runs.size(); ++n) {
        std::string trace;
        for (const auto& a : runs[n]) trace += a + " ";
        SCOPED_TRACE(trace);
        // Outputs from the previous run are deleted, so existence checks below reflect only this
        // run.
        for (const auto& f : files) fs::remove(P(f));
        fs::remove(P("flat.pdf"));
        std::vector<std::string> args = runs[n];
        // Each run writes the dimensions, wire model and PDF together.
        args.insert(args.end(), {"--json", "--dims", P("dims.txt"), "--solid", P("solid.dxf"), "--pdf", P("flat.pdf")});
        const RunOutput r = RunPipe(args);
        // 2: a branch too large for the full-size PDF's 60 pages, which says so.
        const bool tooManyPages = r.err.find("Too Many Pages") != std::string::npos;
        // Any of the calculation's statuses is allowed. Status 2 is allowed only for the
        // page-limit refusal, which still leaves a developed branch.
        EXPECT_TRUE(r.code == 0 || r.code == 1 || r.code == 3 || r.code == 4 || (r.code == 2 && tooManyPages))
            << r.code << r.err;
        json j;
        ASSERT_NO_THROW(j = json::parse(r.out)) << r.out;
        EXPECT_FALSE(HasNonFinite(r.out)) << r.out;
        // A branch counts as developed when it reports element lengths. That must hold exactly for
        // exit 0 and for the too-many-pages refusal.
        const bool developed = !j["elements_lengths"].empty();
        EXPECT_EQ(developed, r.code == 0 || tooManyPages);
        // The wire model is written whenever the branch developed, even when the PDF was refused.
        EXPECT_EQ(fs::exists(P("solid.dxf")), developed);
        if (!developed) continue;
        // Each other format is written in its own run with the same inputs. Files named "flat"
        // take `--flat` and the rest take `--solid`.
        for (const char* more : {"flat.dxf", "flat.cdl", "flat.igs", "flat.svg", "solid.cdl", "solid.igs"}) {
            const RunOutput w = RunPipe(With({std::string(fs::path(more).stem() == "flat" ? "--flat" : "--solid"), P(more)},
                                         runs[n]));
            EXPECT_EQ(w.code, 0) << more << w.err;
        }
        for (const auto& f : files) {
            // By now all eight files exist: dims.txt and solid.dxf from the first run, the rest
            // from the runs just above.
            ASSERT_TRUE(fs::exists(P(f))) << f;
            EXPECT_FALSE(HasNonFinite(ReadAll(P(f)))) << f;
        }
        // A PDF may refuse a branch too large for its pages; otherwise it carries no NaN either.
        if (fs::exists(P("flat.pdf"))) {
            EXPECT_EQ(ReadAll(P("flat.pdf")).find("nan"), std::string::npos);
        }
    }
}

// The files of a branch, read by ezdxf: the flat pattern's ordinate at every station is the 3D
// element of the wire model at that station, every element ends on the main pipe's surface, and
// the stretch-out is as wide as the branch's circumference; in inches and in millimetres, square
// and at 45 degrees, to the four decimals the files carry.
const char kFoldBack[] = R"PY(
import sys, math, ezdxf
flat, solid, D, d, units = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5])
for path in (flat, solid):
    doc = ezdxf.readfile(path)
    if doc.audit().has_errors: sys.exit("audit errors in " + path)
    if doc.header.get("$INSUNITS") != units: sys.exit("%s: $INSUNITS %s" % (path, doc.header.get("$INSUNITS")))
lines = [e for e in ezdxf.readfile(solid).modelspace() if e.dxftype() == "LINE"]
n = (len(lines) + 2) // 3
elements = [(l.dxf.start, l.dxf.end) for l in lines[:n]]
axis = elements[0][0] - elements[0][1]
axis = axis / axis.magnitude
worst = {"on main pipe": 0, "parallel": 0, "free end square": 0}
for a, b in elements:
    worst["on main pipe"] = max(worst["on main pipe"], abs(math.hypot(b.x, b.y) - D / 2))
    worst["parallel"] = max(worst["parallel"], ((a - b).normalize().cross(axis)).magnitude)
    worst["free end square"] = max(worst["free end square"], abs((a - elements[0][0]).dot(axis)))
step = math.pi * d / (n - 1)
xs, ordinate = [], {}
for e in ezdxf.readfile(flat).modelspace():
    for p in (e.dxf.start, e.dxf.end):
        xs.append(p.x)
        if p.y > 0: ordinate[round(p.x / step)] = p.y
worst["width"] = abs(max(xs) - min(xs) - math.pi * d)
worst["ordinates"] = max(abs(ordinate[i] - (a - b).magnitude) for i, (a, b) in enumerate(elements))
print(n, len(ordinate), " ".join("%s=%.2e" % kv for kv in sorted(worst.items())))
# The files carry four decimals: each end of a line is off by up to 5e-5 in each coordinate.
if len(ordinate) != n or max(worst.values()) > 2.5e-4: sys.exit(1)
)PY";

TEST_F(PipeCli, FilesFoldBackInEzdxf) {
    if (!Have("/usr/bin/python3") || Shell("/usr/bin/python3 -c 'import ezdxf'").code != 0)
        GTEST_SKIP() << "python3-ezdxf missing";
    // The script receives the flat file, the solid file, the main and branch diameters as typed,
    // and the expected `$INSUNITS`.
    std::ofstream(P("foldback.py")) << kFoldBack;
    const struct {
        const char* units;
        const char *D, *d, *e, *angle;
        const char* insunits;  // the files' unit: 1 inches, 4 millimetres, 5 centimetres
    } cases[] = {{"in", "12", "6", "1", "", "1"},
                 {"in", "12", "6", "0", "45", "1"},
                 {"mm", "609.6", "300", "-120", "60", "4"},
                 {"cm", "30", "30", "0", "90", "5"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.units) + " " + k.D + " " + k.d + " " + k.e + " " + k.angle);
        // Each case is typed in its own unit, and the diameters passed to the script are those
        // same values.
        const RunOutput r = RunPipe({"--units", k.units, "--set", std::string("PipeBigOD=") + k.D, "--set",
                                 std::string("PipeSmallOD=") + k.d, "--set", std::string("PipeOffset=") + k.e,
                                 "--set", std::string("PipeAngle=") + k.angle, "--flat", P("flat.dxf"),
                                 "--solid", P("solid.dxf")});
        ASSERT_EQ(r.code, 0) << r.err;
        const Outcome check = Shell("/usr/bin/python3 " + P("foldback.py") + " " + P("flat.dxf") + " " +
                                    P("solid.dxf") + " " + k.D + " " + k.d + " " + k.insunits);
        EXPECT_EQ(check.code, 0) << check.output;
        // The script prints the number of elements first. 41 elements come from 121 solid LINEs
        // ((121 + 2) / 3), and all 41 stations carry a flat ordinate.
        EXPECT_EQ(check.output.substr(0, 6), "41 41 ") << check.output;
    }
}

// The full-size PDF passes qpdf's check and has the pages the status line counted; the SVG renders.
TEST_F(PipeCli, PdfAndSvgOpenInQpdfPopplerAndRsvg) {
    if (!Have("qpdf") || !Have("pdfinfo") || !Have("pdftotext") || !Have("rsvg-convert"))
        GTEST_SKIP() << "qpdf, poppler-utils or rsvg-convert missing";
    // A 30-degree branch, so the PDF holds a branch that is not square to the main pipe.
    const RunOutput r = RunPipe(With({"--set", "PipeAngle=30", "--json", "--pdf", P("flat.pdf")}));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string status = json::parse(r.out)["status"];
    const Outcome qpdf = Shell("qpdf --check " + P("flat.pdf"));
    EXPECT_EQ(qpdf.code, 0) << qpdf.output;
    const Outcome info = Shell("pdfinfo " + P("flat.pdf"));
    ASSERT_EQ(info.code, 0) << info.output;
    const auto at = info.output.find("Pages:");
    ASSERT_NE(at, std::string::npos);
    // stoi skips the blanks after "Pages:" and stops at the end of the number, so `pages` holds
    // only the digits.
    const std::string pages = std::to_string(std::stoi(info.output.substr(at + 6)));
    // With no paper option the status names Letter pages.
    EXPECT_EQ(status, pages + " Letter Pages");
    const Outcome text = Shell("pdftotext " + P("flat.pdf") + " -");
    // The tile label of the first page must be present as real text in the PDF.
    EXPECT_NE(text.output.find("Row: 1 Col: 1"), std::string::npos) << text.output;

    // The same tee read in millimetres, so the SVG is drawn in that unit.
    ASSERT_EQ(RunPipe(With({"--units", "mm", "--flat", P("flat.svg")})).code, 0);
    const Outcome render = Shell("rsvg-convert -o " + P("flat.png") + " " + P("flat.svg"));
    EXPECT_EQ(render.code, 0) << render.output;
    // A zero-length PNG would pass the exit-status check, so its size is checked too.
    EXPECT_GT(fs::file_size(P("flat.png")), 0u);
}

}  // namespace
}  // namespace plandor
