/*
 * Tests the single command through RunCli, with its arguments, output and error streams held in
 * memory. The arguments are parsed into a TCliRequest of typed values. The layout is calculated,
 * files are written on request, and with --json a report goes to the output stream, while messages
 * and the status line go to the error stream. The exit status tells the outcome apart: 0 done, 1
 * too few sizes, 2 usage or file error, 3 a bad number, 4 a stopped calculation. Each test works
 * in its own temporary folder. One test runs the built program itself, through PLANDOR_CLI.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../TestFiles.h"
#include "cli/CliRun.h"

namespace plandor {
namespace {

using testing_files::ReadAll;
using testing_files::WriteAll;

namespace fs = std::filesystem;
using nlohmann::json;

// One run's exit status and streams. result() parses the output again on each call and throws
// unless the run printed JSON, so it is only used with --json.
struct RunOutput {
    int code = -1;
    std::string out;
    std::string err;
    json result() const { return json::parse(out); }
};

// Builds argv with "plandor-cli" as argv[0]. The pointers stay valid because args lives until
// RunCli returns.
RunOutput RunArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "plandor-cli");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    RunOutput r;
    r.code = RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The folder name holds the process id and the test name, so concurrent test processes and
// different tests never share files.
class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("cli_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears whatever an earlier run left under the same name before the test starts.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

// A regular cone: top 10, bottom 20, height 10, in inches by default.
const std::vector<std::string> kCone = {"--set", "TopDiameter=10", "--set", "BottomDiameter=20",
                                        "--set", "ConeHeight=10"};

// Puts the base arguments first and `more` after them. Without a base given, the cone above is
// used.
std::vector<std::string> With(std::vector<std::string> more, const std::vector<std::string>& base = kCone) {
    more.insert(more.begin(), base.begin(), base.end());
    return more;
}

TEST_F(CliTest, RegularConeResultsThroughJson) {
    const RunOutput r = RunArgs(With({"--json"}));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const json j = r.result();
    EXPECT_EQ(j["result"], 0);
    EXPECT_EQ(j["layout_type"], "cone");
    // With no -u and no settings file, the report is in inches.
    EXPECT_EQ(j["units"], "in");
    EXPECT_EQ(j["status"], "");
    EXPECT_TRUE(j["messages"].empty());
    EXPECT_EQ(j["panel_title"], "Regular Cone Dimensions");
    // The large radius is 11.1803 × 10 / 5 = 22.3607. The pattern angle is 360 × 10 / 22.3607 =
    // 160.9969°, and the chord across that arc is 2 × 22.3607 × sin(80.498°) = 44.1078.
    EXPECT_EQ(j["labels"]["LargeRadius"], "22.3607");
    EXPECT_EQ(j["labels"]["WidthX"], "44.1078");
    // SideAngle is atan(10 / 5) = 63.4349° and SideLength is sqrt(5² + 10²) = 11.1803. Neither was
    // given, and both are written back into the fields.
    EXPECT_EQ(j["fields"]["SideAngle"], "63.4349");  // solved values written back
    EXPECT_EQ(j["fields"]["SideLength"], "11.1803");
    EXPECT_EQ(j["fields"]["ConeTopDiameter"], "10");
    EXPECT_NEAR(j["cone"]["Full_Flat_Angle"].get<double>(), 160.9969, 1e-4);
    EXPECT_NEAR(j["cone"]["Side_Angle"].get<double>(), 63.4349, 1e-4);
    EXPECT_TRUE(j["cone"]["overlap_large_rad_point"].is_array());
    EXPECT_EQ(j["cone"]["overlap_large_rad_point"].size(), 3u);
    // The exact count makes adding or dropping a field of the cone record fail here.
    EXPECT_EQ(j["cone"].size(), 65u);  // every field of the cone record
    EXPECT_TRUE(j["spiral"].contains("Spiral_Pitch"));
    EXPECT_TRUE(j["pipe"].contains("Pipe_Offset"));
    // Five fields carry a colour, and each colour is an 8-character string.
    ASSERT_EQ(j["field_colors"].size(), 5u);
    // a given value and a solved one are told apart by colour
    EXPECT_NE(j["field_colors"]["ConeTopDiameter"], j["field_colors"]["SideAngle"]);
    EXPECT_EQ(j["field_colors"]["ConeTopDiameter"].get<std::string>().size(), 8u);
}

// Each case gives arguments, the expected exit status and words that must appear on the error
// stream. Note the two rejections of Units: it is refused both as a --set key and as an --option
// key.
TEST_F(CliTest, ExitStatusTellsFailureFromSuccess) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string stderrHas;
    } cases[] = {
        {{"--set", "TopDiameter=10"}, 1, "Must have at least one dia and two other dims."},
        {With({"--set", "TopDiameter=abc"}), 3, "Bad number in Top Diameter"},
        {{"--set", "BottomDiameter=20", "--set", "ConeHeight=10", "--set", "SideLength=5"}, 4, "shorter"},
        {With({"--set", "Units=2"}), 2, "--set Units=2"},
        {With({"--set", "ConeHeight"}), 2, "--set ConeHeight"},
        {With({"--option", "ShowSeam=maybe"}), 2, "ShowSeam=maybe"},
        {With({"--option", "PDFSize=14"}), 2, "PDFSize=14"},
        {With({"--option", "Units=1"}), 2, "Units=1"},
        {With({"-t", "triangle"}), 2, "--type"},
        {With({"-u", "ft"}), 2, "--units"},
        {With({"no-such.layout"}), 2, "cannot read layout file no-such.layout"},
        {With({"--settings", "no-such.ini"}), 2, "cannot read settings file"},
    };
    for (const auto& c : cases) {
        const RunOutput r = RunArgs(c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.stderrHas), std::string::npos) << r.err;
        // Usage and file errors print a single line, which the newline count checks.
        if (c.code == 2) {
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;  // one-line reason
        }
    }
}

// Checks the parsed request without running anything. Here spiral is type 2 and mm is unit system
// 2.
TEST(CliRequest, ArgumentsBecomeTypedValues) {
    const char* argv[] = {"plandor-cli", "job.layout",   "-t",       "spiral",     "-u",    "mm",
                          "--set",       "SpiralOD=a=b", "--option", "ShowSeam=1", "--json"};
    std::ostringstream out, err;
    const auto parsed = ParseCliRequest(static_cast<int>(std::size(argv)), argv, out, err);
    ASSERT_TRUE(std::holds_alternative<TCliRequest>(parsed)) << err.str();
    const TCliRequest& request = std::get<TCliRequest>(parsed);
    EXPECT_EQ(request.layoutFile, "job.layout");
    EXPECT_EQ(request.layoutType, 2);
    EXPECT_EQ(request.units, 2);
    ASSERT_EQ(request.layoutValues.size(), 1u);
    EXPECT_EQ(request.layoutValues[0].first, "SpiralOD");
    // Only the first '=' splits key from value, so "SpiralOD=a=b" keeps "a=b" as its value.
    EXPECT_EQ(request.layoutValues[0].second, "a=b");  // split at the first "=" only
    ASSERT_EQ(request.settingValues.size(), 1u);
    EXPECT_EQ(request.settingValues[0].first, "ShowSeam");
    EXPECT_TRUE(request.json);

    // Without -u the settings file's unit system is not overridden.
    const char* bare[] = {"plandor-cli"};
    // Without -u the units member converts to false, so the settings file's units are left as they
    // are.
    EXPECT_FALSE(std::get<TCliRequest>(ParseCliRequest(1, bare, out, err)).units);
    // A successful parse prints nothing on either stream.
    EXPECT_EQ(out.str() + err.str(), "");
}

// Guards against a calculation that stopped being reported as success to a batch job.
TEST_F(CliTest, StoppedCalculationExitsFourWithItsReportOnStderr) {
    // A side length of 5 is shorter than the height of 10, so the calculation stops.
    const RunOutput r =
        RunArgs({"--set", "BottomDiameter=20", "--set", "ConeHeight=10", "--set", "SideLength=5", "--json"});
    EXPECT_EQ(r.code, 4);
    const json j = r.result();
    EXPECT_EQ(j["result"], 0);  // the driver itself says done
    ASSERT_EQ(j["messages"].size(), 1u);
    const std::string title = j["messages"][0]["title"], body = j["messages"][0]["body"];
    EXPECT_NE((title + body).find("shorter than height"), std::string::npos);
    // The error stream repeats the message as "title: body", or as whichever part is not empty.
    EXPECT_EQ(r.err, (title.empty() ? body : body.empty() ? title : title + ": " + body) + "\n");
}

// Asks for a sheet of 60 × 100 and writes the drawing elements of both the flat pattern and the
// sheet.
TEST_F(CliTest, ElementsOfBothSurfaces) {
    const std::string file = Path("elements.json");
    const RunOutput r =
        RunArgs(With({"--set", "SheetWidth=60", "--set", "SheetHeight=100", "--elements", file, "--json"}));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.result()["labels"]["SheetLabel"].get<std::string>().find("60 X 100"), std::string::npos);
    const json e = json::parse(ReadAll(file));
    ASSERT_FALSE(e["flat"].empty());
    ASSERT_FALSE(e["sheet"].empty());
    bool outline = false;
    for (const auto& el : e["flat"]) {
        // Every element has six numbers in "c", an 8-character colour, and all the other keys
        // listed.
        ASSERT_EQ(el["c"].size(), 6u);
        EXPECT_EQ(el["color"].get<std::string>().size(), 8u);
        for (const char* key : {"type", "layer", "linetype", "view", "deleted", "text"})
            EXPECT_TRUE(el.contains(key));
        // outline arcs on layer 1 carry the large radius in inches
        if (el["type"] == 3 && el["layer"] == 1 && std::abs(el["c"][3].get<double>() - 22.3607) < 1e-3)
            outline = true;
    }
    // An arc (type 3) on layer 1 with c[3] equal to 22.3607 must be among the flat elements.
    EXPECT_TRUE(outline);

    // A folder that does not exist gives status 2 and a line naming the option and the path.
    const RunOutput bad = RunArgs(With({"--elements", Path("no/such/dir/e.json")}));
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("plandor-cli: --elements " + Path("no/such/dir/e.json") + ": FILE NOT FOUND\n"),
              std::string::npos)
        << bad.err;
}

// Saves a layout typed in mm, then loads it with the units it was saved in, then without them, and
// finally with a settings file.
TEST_F(CliTest, LayoutFileRoundTripUnitsAndSettings) {
    const std::string file = Path("job.layout");
    ASSERT_EQ(RunArgs(With({"-u", "mm", "--set", "Overlap=2", "--save-layout", file})).code, 0);
    const std::string saved = ReadAll(file);
    EXPECT_NE(saved.find("TopDiameter=10\n"), std::string::npos);
    // The saved file holds the solved SideAngle, not only the values typed in.
    EXPECT_NE(saved.find("SideAngle=63.4349\n"), std::string::npos);  // saved after the calculation
    EXPECT_NE(saved.find("Units=2\n"), std::string::npos);

    // Loaded in the units it was typed in: the same part, no note.
    RunOutput r = RunArgs({file, "-u", "mm", "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    json j = r.result();
    EXPECT_EQ(j["fields"]["Overlap"], "2");
    // The report's cone record is in inches: 20 mm / 25.4 = 0.7874.
    EXPECT_NEAR(j["cone"]["Cone_Bottom_Diameter"].get<double>(), 20 / 25.4, 1e-5);
    EXPECT_EQ(j["status"], "");

    // Loaded in inches: said on the status line, not silently 25.4 times larger.
    r = RunArgs({file, "--json"});
    j = r.result();
    EXPECT_NE(j["status"].get<std::string>().find("saved in Millimeters"), std::string::npos);
    // The same note appears on the error stream, after "status: ".
    EXPECT_NE(r.err.find("status: Layout file was saved in Millimeters"), std::string::npos);

    // Settings file keys and Units; command-line options win.
    const std::string ini = Path("Plandor.ini");
    std::ofstream(ini)
        << "[Plandor]\nUnits=1\nMaterialName=Copper\nMaterialMass=0.32\nShowSeam=1\nShowBends=0\n";
    r = RunArgs(
        {file, "--settings", ini, "--option", "ShowBends=1", "--option", "MaterialName=Brass", "--json"});
    j = r.result();
    // The settings file's Units=1 gives cm, but the --option MaterialName=Brass beats the file's
    // Copper.
    EXPECT_EQ(j["units"], "cm");
    EXPECT_NE(j["labels"]["WeightLabel"].get<std::string>().find("Brass"), std::string::npos);
    r = RunArgs({file, "--settings", ini, "-u", "in", "--json"});
    // -u beats the settings file's Units.
    EXPECT_EQ(r.result()["units"], "in");
}

// The command line read a bad value in a settings file otherwise than the program does (an
// out-of-range paper size became the last size instead of Letter).
TEST_F(CliTest, SettingsFileValuesMeanWhatTheyMeanToTheProgram) {
    const std::string ini = Path("Plandor.ini");
    std::ofstream(ini) << "[Plandor]\nPDFSize=20\nMaterialMass=-1\nShowThickness=1\n";
    RunOutput r = RunArgs(
        With({"--settings", ini, "--set", "MaterialThickness=0.25", "--pdf", Path("p.pdf"), "--json"}));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find(" Letter Pages"), std::string::npos) << r.err;
    const std::string weight = r.result()["labels"]["WeightLabel"];
    EXPECT_NE(weight.find(" lb each Steel"), std::string::npos) << weight;  // default density, not -1

    // The same values typed as options are refused before anything is written.
    for (const char* option : {"PDFSize=20", "MaterialMass=-1", "PDFOrientation=0"}) {
        r = RunArgs(With({"--option", option, "--pdf", Path("q.pdf")}));
        EXPECT_EQ(r.code, 2) << option;
        EXPECT_NE(r.err.find(std::string("--option ") + option + ": not a valid value"), std::string::npos);
        EXPECT_FALSE(fs::exists(Path("q.pdf")));
    }
}

// A folder where the layout file should be saved gives status 2 and "Is a directory", and the
// folder stays.
TEST_F(CliTest, SavingOverAFolderFailsCleanly) {
    fs::create_directories(dir / "taken.layout");
    const RunOutput r = RunArgs(With({"--save-layout", Path("taken.layout")}));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("plandor-cli: --save-layout " + Path("taken.layout") + ": Is a directory\n"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(fs::is_directory(dir / "taken.layout"));
}

// Regression: a stopped run wrote an empty drawing as --elements and reported the figures and the
// area of the part before. The inputs are the user's, so the layout file is still written.
TEST_F(CliTest, StoppedRunWritesNoDrawingButKeepsTheLayout) {
    // A top of 20 over a bottom of 10 stops the calculation.
    const std::string elements = Path("e.json"), layout = Path("stop.layout");
    const RunOutput r = RunArgs({"--set", "TopDiameter=20", "--set", "BottomDiameter=10", "--set", "ConeHeight=10",
                                 "--elements", elements, "--save-layout", layout, "--json"});
    EXPECT_EQ(r.code, 4) << r.err;
    EXPECT_FALSE(fs::exists(elements));
    // The elements file is not written, and the error stream says why.
    EXPECT_NE(r.err.find("plandor-cli: --elements " + elements + " not written: nothing was developed\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(ReadAll(layout).find("TopDiameter=20\n"), std::string::npos);
    const json labels = r.result()["labels"];
    // The figures of the stopped run are empty, and the weight label is "---".
    for (const char* figure : {"LargeRadius", "WidthX", "HeightY", "BoundingBoxLabel", "SheetLabel"})
        EXPECT_EQ(labels[figure], "") << figure;
    EXPECT_EQ(labels["WeightLabel"], "---");
}

// A value that is not a finite number, or a field that cannot be read anywhere in the run, stops
// the calculation with exit 3 and writes nothing; a lower-case exponent is a number.
TEST_F(CliTest, EveryUnreadableFieldIsABadNumber) {
    const struct {
        std::vector<std::string> set;
        const char* field;
    } bad[] = {
        {{"ConeHeight=1E309"}, "Height"},
        {{"ConeHeight=1/0"}, "Height"},
        {{"ConeHeight=0/0"}, "Height"},
        {{"ConeHeight=10^400"}, "Height"},
        {{"SegmentAngle=abc"}, "Segment Angle"},
        {{"SegmentAngle=1E39"}, "Segment Angle"},
        {{"SegmentAngle=1/0"}, "Segment Angle"},
        {{"ShowSideCut=1", "TopArcLength=abc", "BottomArcLength=20"}, "Top Arc Length"},
    };
    for (const auto& c : bad) {
        std::vector<std::string> args = {"--flat", Path("out.dxf"), "--json"};
        // Each KEY=VALUE becomes its own --set pair, after the output options.
        for (const std::string& kv : c.set) args.insert(args.end(), {"--set", kv});
        const RunOutput r = RunArgs(With(args));
        EXPECT_EQ(r.code, 3) << c.set[0] << "\n" << r.err;
        EXPECT_NE(r.err.find(std::string("Bad number in ") + c.field), std::string::npos) << r.err;
        // The message appears once in the report, not once for each place the field is read.
        EXPECT_EQ(r.result()["messages"].size(), 1u) << c.set[0];  // said once
        EXPECT_FALSE(fs::exists(Path("out.dxf"))) << c.set[0];
    }
    // 1e1, 2e1 and 1e1 are the cone 10, 20, 10, so the large radius is again 22.3607.
    const RunOutput lower = RunArgs(
        {"--set", "TopDiameter=1e1", "--set", "BottomDiameter=2e1", "--set", "ConeHeight=1e1", "--json"});
    ASSERT_EQ(lower.code, 0) << lower.err;
    EXPECT_EQ(lower.result()["labels"]["LargeRadius"], "22.3607");
}

// No text crashes the JSON report: bytes that are not UTF-8 come out replaced.
TEST_F(CliTest, TextThatIsNotUtf8IsReplacedInTheJson) {
    // The byte \xff is not UTF-8, so it is no number: status 3.
    const RunOutput r =
        RunArgs(With({"--set", "TopDiameter=\xff", "--option", "MaterialName=St\xe4hl", "--json"}));
    EXPECT_EQ(r.code, 3);
    const json j = r.result();
    // The field comes back as U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(j["fields"]["ConeTopDiameter"], "\xef\xbf\xbd");
}

// A settings file written in Latin-1 (an older editor) and one with a byte-order mark are read as
// their author meant; nothing but a number in range is taken as the density.
TEST_F(CliTest, SettingsFilesInOtherEncodingsAndAbsurdDensities) {
    // 0xE4 is 'ä' in Latin-1. The second file starts with the UTF-8 byte-order mark EF BB BF.
    WriteAll(Path("latin1.ini"), "[Plandor]\nMaterialName=St\xe4hl\nMaterialMass=0.25\n");
    WriteAll(Path("bom.ini"), "\xef\xbb\xbf[Plandor]\nMaterialName=Kupfer\nShowThickness=1\n");
    RunOutput r = RunArgs(With({"--settings", Path("latin1.ini"), "--json"}));
    ASSERT_EQ(r.code, 0) << r.err;
    // The Latin-1 name comes out as UTF-8, 'ä' becoming C3 A4.
    EXPECT_NE(r.result()["labels"]["WeightLabel"].get<std::string>().find("St\xc3\xa4hl"), std::string::npos);
    r = RunArgs(With({"--settings", Path("bom.ini"), "--json"}));
    ASSERT_EQ(r.code, 0) << r.err;
    // The byte-order mark does not spoil the first line of the file.
    EXPECT_NE(r.result()["labels"]["WeightLabel"].get<std::string>().find("Kupfer"), std::string::npos);

    // A density of 1E39 typed as an option is refused with status 2.
    r = RunArgs(With({"--option", "MaterialMass=1E39", "--json"}));
    EXPECT_EQ(r.code, 2);
    WriteAll(Path("huge.ini"), "[Plandor]\nMaterialMass=1E39\n");
    // The same density in a settings file is not taken, the run succeeds, and neither INF nor NAN
    // is printed.
    r = RunArgs(With({"--settings", Path("huge.ini"), "--json"}));
    ASSERT_EQ(r.code, 0) << r.err;
    for (const std::string& text : {r.out, r.err}) {
        EXPECT_EQ(text.find("INF"), std::string::npos) << text;
        EXPECT_EQ(text.find("NAN"), std::string::npos) << text;
    }
    // Huge sizes must not print INF in the report either.
    r = RunArgs(With({"-u", "mm", "--set", "MaterialThickness=1E39", "--json"}));
    EXPECT_EQ(r.out.find("INF"), std::string::npos) << r.out;
    r = RunArgs(
        {"--set", "TopDiameter=1E30", "--set", "BottomDiameter=20", "--set", "ConeHeight=10", "--json"});
    EXPECT_EQ(r.out.find("INF"), std::string::npos) << r.out;
}

// Only regular files are read, and only an absent target, a regular file or a link (which is
// replaced, not followed) is written: a FIFO would hang the run, a device would be replaced.
TEST_F(CliTest, FifosAreNeitherReadNorReplaced) {
    // The FIFO is made once and then offered to every option that reads or writes a file. Each
    // must refuse it with status 2 and "Not a regular file", and the FIFO must remain.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--settings", Path("fifo")},
                                                 {Path("fifo")},
                                                 {"--flat", Path("fifo")},
                                                 {"--elements", Path("fifo")},
                                                 {"--save-layout", Path("fifo")},
                                                 {"--pdf", Path("fifo")}}) {
        const RunOutput r = RunArgs(With(args));
        EXPECT_EQ(r.code, 2) << args[0] << "\n" << r.err;
        EXPECT_NE(r.err.find("Not a regular file"), std::string::npos) << args[0] << "\n" << r.err;
        EXPECT_TRUE(fs::is_fifo(Path("fifo"))) << args[0];
    }
    // One wording for a folder, whichever way it is named.
    for (const std::string& folder : {dir.string(), dir.string() + "/."}) {
        const RunOutput r = RunArgs(With({"--flat", folder}));
        EXPECT_EQ(r.code, 2) << r.err;
        EXPECT_NE(r.err.find("Is a directory"), std::string::npos) << r.err;
    }
}

// A plain cylinder has no dimension file: that is said, and is no file error.
TEST_F(CliTest, PlainCylinderDimsIsNoFailure) {
    // Top and bottom are both 10, so the part is a plain cylinder.
    const RunOutput r = RunArgs({"--set", "TopDiameter=10", "--set", "BottomDiameter=10", "--set",
                                 "ConeHeight=20", "--dims", Path("d.txt"), "--flat", Path("f.dxf")});
    // --dims writes nothing and only prints a note. The exit stays 0, and the flat DXF is still
    // written.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("--dims: a plain cylinder has no dimension file"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Path("d.txt")));
    EXPECT_TRUE(fs::exists(Path("f.dxf")));
}

// The report gives the status line as the run ends, after every export has had its say.
TEST_F(CliTest, JsonStatusIsTheLastStatusLine) {
    // After the PDF export, the status mentions its pages. The report's status equals the last
    // "status: " line on the error stream.
    const RunOutput r = RunArgs(With({"--pdf", Path("a.pdf"), "--json"}));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string status = r.result()["status"];
    EXPECT_NE(status.find("Pages"), std::string::npos) << status;
    EXPECT_NE(r.err.find("status: " + status), std::string::npos) << r.err;
}

// Runs the built program as its own process, with stderr discarded, and reads the JSON it prints.
TEST(CliProcessTest, BinaryPrintsJsonAndExitStatus) {
    const std::string cmd =
        std::string(PLANDOR_CLI) +
        " --set TopDiameter=10 --set BottomDiameter=20 --set ConeHeight=10 --json 2>/dev/null";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // AngleA is the same 160.9969° as the cone record's Full_Flat_Angle.
    EXPECT_EQ(json::parse(out)["labels"]["AngleA"], "160.9969");

    // std::system returns a wait status, so WEXITSTATUS takes the exit code from it: 2 for an
    // unknown option, 0 for --version.
    const int usage = std::system((std::string(PLANDOR_CLI) + " --bogus 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(usage), 2);
    const int version = std::system((std::string(PLANDOR_CLI) + " --version >/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(version), 0);
}

// Square to round: top diameter 10, width 20, height 10, with no length given.
const std::vector<std::string> kSquare = {"--type", "square",         "--set", "SquareTopDiameter=10",
                                          "--set",  "SquareWidth=20", "--set", "SquareHeight=10"};

// The straight-line distance between two [x, y, z] arrays, used to check each table length.
double Dist3(const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(), a[1].get<double>() - b[1].get<double>(),
                      a[2].get<double>() - b[2].get<double>());
}

// The square-to-round report: the true-length table in table order and the listing's bend angles,
// in inches whatever the unit system.
TEST_F(CliTest, SquareToRoundReportsItsTrueLengthsAndBendAngles) {
    const RunOutput r =
        RunArgs(With({"--set", "SquareTopXShift=1", "--set", "SquareTopAngle=10", "--json"}, kSquare));
    ASSERT_EQ(r.code, 0) << r.err;
    const json j = r.result();
    EXPECT_EQ(j["layout_type"], "square");
    EXPECT_EQ(j["panel_title"], "Square to Round Dimensions");
    EXPECT_EQ(j["labels"]["WeightLabel"].get<std::string>().rfind("Area ", 0), 0u);
    const json& table = j["square"]["true_lengths"];
    // With this setup the table has 16 entries.
    ASSERT_EQ(table.size(), 16u);
    for (size_t i = 0; i < table.size(); ++i) {
        const json& e = table[i];
        EXPECT_EQ(e["index"], i);
        // Each length must be the distance from its top point to its corner.
        EXPECT_NEAR(e["length"].get<double>(), Dist3(e["top"], e["corner"]), 1e-4) << i;
        EXPECT_EQ(e["corner"][1], 0);
        // Corners lie on y = 0 and top points lie below y = −8.
        EXPECT_LT(e["top"][1].get<double>(), -8) << "the top is up, at y = -H in the model frame";
    }
    // Entry 1 is the first bend past +X, on the corner (+W/2, +L/2); entry 0 on (+W/2, -L/2).
    EXPECT_EQ(table[1]["corner"], json::array({10, 0, 10}));
    EXPECT_EQ(table[0]["corner"], json::array({10, 0, -10}));
    const json& angles = j["square"]["bend_angles"];
    ASSERT_EQ(angles.size(), 16u);
    // Every bend angle must lie above 90° and at most 180°.
    for (const json& a : angles) EXPECT_TRUE(a.get<double>() > 90 && a.get<double>() <= 180) << a;

    // The same part typed in millimetres reports the same inches.
    const RunOutput mm = RunArgs({"--type", "square", "--units", "mm", "--set", "SquareTopDiameter=254",
                                  "--set", "SquareWidth=508", "--set", "SquareHeight=254", "--set",
                                  "SquareTopXShift=25.4", "--set", "SquareTopAngle=10", "--json"});
    ASSERT_EQ(mm.code, 0) << mm.err;
    const json mmTable = mm.result()["square"]["true_lengths"];
    ASSERT_EQ(mmTable.size(), table.size());
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_NEAR(mmTable[i]["length"].get<double>(), table[i]["length"].get<double>(), 1e-4) << i;
}

// 25 bends per corner is reduced to 10. The table then has 40 entries, and 10 × 4 = 40.
TEST_F(CliTest, SquareToRoundKeysRoundTripAndBendsAreClamped) {
    const std::string file = Path("t.layout"), elements = Path("e.json");
    const RunOutput saved =
        RunArgs(With({"--set", "BendsPerCorner=25", "--set", "SquareHalfPattern=1", "--set",
                      "SquareLength=12", "--save-layout", file, "--elements", elements, "--json"},
                     kSquare));
    ASSERT_EQ(saved.code, 0) << saved.err;
    EXPECT_EQ(saved.result()["cone"]["Bends_Per_Corner"], 10);
    EXPECT_EQ(saved.result()["square"]["true_lengths"].size(), 40u);
    int bends = 0;
    const json flat = json::parse(ReadAll(elements))["flat"];
    // Counts the elements on layer 4.
    for (const auto& el : flat) bends += el["layer"] == 4;
    EXPECT_EQ(bends, 20) << "half of a centred transition: two corners' bend lines";
    const std::string text = ReadAll(file);
    // The saved layout holds the reduced value, 10, not the 25 that was typed.
    EXPECT_NE(text.find("BendsPerCorner=10"), std::string::npos) << text;
    EXPECT_NE(text.find("SquareHalfPattern=1"), std::string::npos) << text;

    // Reloading the saved file gives the same square report and labels.
    const RunOutput loaded = RunArgs({file, "--type", "square", "--json"});
    ASSERT_EQ(loaded.code, 0) << loaded.err;
    EXPECT_EQ(loaded.result()["square"], saved.result()["square"]);
    EXPECT_EQ(loaded.result()["labels"], saved.result()["labels"]);

    // Too few sizes: the message, exit 1 and an empty report.
    const RunOutput none = RunArgs({"--type", "square", "--set", "SquareWidth=20", "--json"});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(none.result()["square"]["true_lengths"].empty());
    EXPECT_TRUE(none.result()["square"]["bend_angles"].empty());
}

// A square layout is saved with Units=0 and LayoutType=1. Loading it opens a square unless --type
// says otherwise.
TEST_F(CliTest, LayoutFileOpensAsItsTypeUnlessTypeIsGiven) {
    const std::string file = Path("t.layout");
    ASSERT_EQ(RunArgs(With({"--save-layout", file}, kSquare)).code, 0);
    EXPECT_NE(ReadAll(file).find("Units=0\nLayoutType=1\n"), std::string::npos) << ReadAll(file);
    EXPECT_EQ(RunArgs({file, "--json"}).result()["layout_type"], "square");
    EXPECT_EQ(RunArgs({file, "--type", "cone", "--json"}).result()["layout_type"], "cone");
}

}  // namespace
}  // namespace plandor
