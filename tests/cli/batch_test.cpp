/*
 * Tests the batch mode, where each line of input is one job written as a JSON object.
 * BatchJobArguments turns such a line into the argument list of the single command, or into a
 * reason why it is no job. RunCliBatch reads the lines from a stream and writes one JSON result
 * per job on its output stream. Each job's messages go to the error stream, headed by "job N:",
 * and the batch returns the highest exit status of its jobs. RunBatch and RunSingle drive both
 * commands through in-memory streams, so a job and the same single command can be compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../ScratchDir.h"
#include "../TestFiles.h"
#include "cli/CliBatch.h"
#include "cli/CliRun.h"

namespace plandor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_files::ReadAll;
using testing_files::WriteAll;

// One batch run: its exit status, the raw output and error text, and each output line parsed as
// JSON.
struct BatchOutput {
    int code = -1;
    std::vector<json> results;
    std::string out;
    std::string err;
};

// Feeds the text as the batch's input and parses every output line on its own. json::parse throws
// on any line that is not one JSON document, a blank line included, so this fails the test unless
// the output holds one JSON value per line.
BatchOutput RunBatch(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    BatchOutput r;
    // The batch's return value is converted to int so it compares with the plain exit numbers the
    // tests expect.
    r.code = static_cast<int>(RunCliBatch(in, out, err));
    r.out = out.str();
    r.err = err.str();
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) r.results.push_back(json::parse(line));
    return r;
}

// Runs the single command the way main would, with "plandor-cli" inserted as argv[0]. The argv
// pointers point into the by-value args, which lives until RunCli returns. The error text is
// copied out only when a place for it is given.
std::pair<int, std::string> RunSingle(std::vector<std::string> args, std::string* err = nullptr) {
    args.insert(args.begin(), "plandor-cli");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    std::ostringstream out, errStream;
    const int code = RunCli(static_cast<int>(argv.size()), argv.data(), out, errStream);
    if (err) *err = errStream.str();
    return {code, out.str()};
}

// Each test gets a scratch folder named after the test. dir is a reference into scratch, so
// scratch must stay declared before it: members are initialised in declaration order.
class BatchTest : public ::testing::Test {
  protected:
    std::string Path(const std::string& name) const { return scratch / name; }
    testing_files::ScratchDir scratch{std::string("batch_test_") +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    const fs::path& dir = scratch.path();
};

// A regular cone: top 10, bottom 20, height 10, in inches by default, with the bottom given as a
// string to show both forms are accepted. The slant is sqrt(5² + 10²) = 11.1803, and the large
// radius is 11.1803 × 10 / (10 − 5) = 22.3607, the LargeRadius the tests look for.
const char* const kConeJob = R"({"set": {"TopDiameter": 10, "BottomDiameter": "20", "ConeHeight": 10}})";

// Checks the mapping from job members to options: a boolean becomes 1, numbers keep their text
// (7.5), and outputs.layout becomes --save-layout. --json is always added, and the layout file is
// always last, after "--".
TEST(BatchJob, MembersBecomeTheSingleCommandsArguments) {
    const auto args = BatchJobArguments(
        R"({"layout": "-a.layout", "type": "cone", "units": "mm", "settings": "s.ini",)"
        R"( "set": {"TopDiameter": "12+3/8", "ConeHeight": 7.5}, "option": {"ShowBends": true, "PDFSize": 5},)"
        R"( "outputs": {"flat": "a.dxf", "layout": "b.layout", "elements": "e.json"},)"
        R"( "paper": "A4", "orientation": "landscape", "line": "thin"})");
    // Index 0 of the variant is the argument list, index 1 the refusal text, which is printed if
    // the job was wrongly refused.
    ASSERT_EQ(args.index(), 0u) << std::get<1>(args);
    // The layout file comes last, after "--", so a name starting with a dash stays a file name.
    const std::vector<std::string> expected = {"--type",        "cone",
                                               "--units",       "mm",
                                               "--settings",    "s.ini",
                                               "--set",         "TopDiameter=12+3/8",
                                               "--set",         "ConeHeight=7.5",
                                               "--option",      "ShowBends=1",
                                               "--option",      "PDFSize=5",
                                               "--flat",        "a.dxf",
                                               "--save-layout", "b.layout",
                                               "--elements",    "e.json",
                                               "--paper",       "A4",
                                               "--orientation", "landscape",
                                               "--line",        "thin",
                                               "--json",        "--",
                                               "-a.layout"};
    EXPECT_EQ(std::get<0>(args), expected);
    // An empty object is still a job, asking only for the JSON report.
    EXPECT_EQ(std::get<0>(BatchJobArguments("{}")), std::vector<std::string>{"--json"});
}

// Each line here must be refused, and the reason must contain the expected words. The cases cover
// text that is not JSON, JSON that is not an object, unknown keys, wrong value types and too much
// nesting.
TEST(BatchJob, LinesThatAreNoJobSayWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"set": {"TopDiameter": 10})", "not JSON"},
        {R"(["--set", "TopDiameter=10"])", "not a JSON object"},
        {R"("cone")", "not a JSON object"},
        {R"({"colour": "red"})", "unknown key \"colour\""},
        {R"({"type": 1})", "\"type\" is not a string"},
        {R"({"set": ["TopDiameter=10"]})", "\"set\" is not an object"},
        {R"({"set": {"TopDiameter": [10]}})", "TopDiameter: not a string, number or boolean"},
        {R"({"option": {"ShowBends": null}})", "ShowBends: not a string, number or boolean"},
        {R"({"outputs": {"dxf": "a.dxf"}})", "unknown output \"dxf\""},
        {R"({"outputs": {"flat": true}})", "flat is not a string"},
        {R"({"set": {"a": {"b": {"c": {"d": {}}}}}})", "nested too deeply"},
    };
    // The line goes into every failure message, so the case that failed can be told.
    for (const auto& [line, reason] : cases) {
        const auto answer = BatchJobArguments(line);
        ASSERT_EQ(answer.index(), 1u) << line;
        EXPECT_NE(std::get<1>(answer).find(reason), std::string::npos)
            << line << " -> " << std::get<1>(answer);
    }
    // Brackets inside strings are text, not nesting.
    EXPECT_EQ(BatchJobArguments(R"({"set": {"MaterialName": "[[[[[[{{{{"}})").index(), 0u);
}

TEST_F(BatchTest, OneResultPerJobInOrderAndTheWorstStatus) {
    const std::string input = std::string(kConeJob) + "\n" +            // 1 done
                              "not json\n" +                            // 2 no job
                              "\n" +                                    // 3 blank: skipped
                              R"({"set": {"ConeHeigth": 4}})" + "\n" +  // 4 refused key
                              R"({"set": {"TopDiameter": 10, "SideLength": 5, "ConeHeight": 10}})"
                              "\r\n" +  // 5 stopped
                              R"({"set": {"TopDiameter": 10}})" +
                              "\n" +  // 6 not enough
                              std::string(kConeJob).insert(1, R"("outputs": {"flat": ")" + Path("no/a.dxf") +
                                                                  R"("}, )");  // 7 unwritable, no newline
    const BatchOutput r = RunBatch(input);
    // Seven lines, one blank, give six results.
    ASSERT_EQ(r.results.size(), 6u) << r.out;
    const int expectedJobs[] = {1, 2, 4, 5, 6, 7};
    // 0 done, 2 no job or refused, 4 calculation stopped, 1 too few sizes. Job 7 is 2 because of
    // its file.
    const int expectedExits[] = {0, 2, 2, 4, 1, 2};
    for (std::size_t i = 0; i < r.results.size(); ++i) {
        EXPECT_EQ(r.results[i]["job"], expectedJobs[i]);
        EXPECT_EQ(r.results[i]["exit"], expectedExits[i]) << r.results[i].dump();
        // A result carries "error" exactly when its job ended with status 2.
        EXPECT_EQ(r.results[i].contains("error"), expectedExits[i] == 2) << r.results[i].dump();
    }
    // The highest of {0, 2, 2, 4, 1, 2} is 4.
    EXPECT_EQ(r.code, 4);  // the highest single-job status
    // 22.3607 is the large radius worked out at kConeJob.
    EXPECT_EQ(r.results[0]["labels"]["LargeRadius"], "22.3607");
    EXPECT_EQ(r.results[1]["error"], "not a job: not JSON");
    EXPECT_EQ(r.results[2]["error"], "--set ConeHeigth=4: not KEY=VALUE with a layout-file key");
    EXPECT_EQ(r.results[3]["messages"][0]["title"], "Length is shorter than height");
    // The job that could not write its file still reports its calculation.
    EXPECT_EQ(r.results[5]["result"], 0);
    EXPECT_NE(r.results[5]["error"].get<std::string>().find("Could not write"), std::string::npos);
    // The jobs' messages, as the single command prints them, headed by their line.
    EXPECT_NE(r.err.find("job 4: plandor-cli: --set ConeHeigth=4"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("job 5: Length is shorter than height\n"), std::string::npos) << r.err;
    // A job that printed nothing to the error stream gets no heading there either.
    EXPECT_EQ(r.err.find("job 1:"), std::string::npos) << r.err;

    // Two good jobs, the last one without a newline, give 0, and so does an input with no jobs at
    // all.
    EXPECT_EQ(RunBatch(std::string(kConeJob) + "\n" + kConeJob).code, 0);
    EXPECT_EQ(RunBatch("").code, 0);
}

// A job must give the same report and the same files, byte for byte, as the single command with
// the same options.
TEST_F(BatchTest, AJobGivesWhatTheSingleCommandGives) {
    const std::string job =
        R"({"units": "mm", "set": {"TopDiameter": 250, "BottomDiameter": 500, "ConeHeight": 300},)"
        R"( "option": {"ShowBends": 1}, "outputs": {"flat": ")" +
        Path("batch.dxf") + R"(", "dims": ")" + Path("batch.txt") + R"("}})";
    const BatchOutput batch = RunBatch(job + "\n");
    ASSERT_EQ(batch.code, 0) << batch.err;
    // "-u" is the short form of the "units" member's option.
    const auto [code, out] = RunSingle({"-u", "mm", "--set", "TopDiameter=250", "--set", "BottomDiameter=500",
                                        "--set", "ConeHeight=300", "--option", "ShowBends=1", "--flat",
                                        Path("single.dxf"), "--dims", Path("single.txt"), "--json"});
    ASSERT_EQ(code, 0);
    json result = batch.results.at(0);
    // "job" and "exit" appear only in batch results, so they are removed before comparing.
    result.erase("job");
    result.erase("exit");
    EXPECT_EQ(result, json::parse(out));
    // The check that the file is not empty follows, so this equality cannot pass on two empty
    // reads.
    EXPECT_EQ(ReadAll(Path("batch.dxf")), ReadAll(Path("single.dxf")));
    EXPECT_FALSE(ReadAll(Path("batch.dxf")).empty());
    EXPECT_EQ(ReadAll(Path("batch.txt")), ReadAll(Path("single.txt")));
}

// Every `from` in `text` replaced by `to`. (GCC 12 warns falsely inside <regex> in the sanitizer
// build, so no regex here.)
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes past the inserted text, so a `to` that contains `from` is not scanned
    // again and the loop ends.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A job's files and result, the PDF's creation time left out.
std::string Outputs(const BatchOutput& r, const fs::path& dir) {
    // The last result, with its job number removed because that number differs between the two
    // runs compared.
    json result = r.results.back();
    result.erase("job");
    std::string pdf = ReadAll(dir / "job.pdf");
    // The creation time differs on every run, so the text from "/CreationDate (" up to the next
    // ')' is cut out.
    if (const auto at = pdf.find("/CreationDate ("); at != std::string::npos)
        pdf.erase(at, pdf.find(')', at) + 1 - at);
    // The result and all four files are joined into one string, so a single comparison covers
    // everything the job produced.
    return result.dump() + ReadAll(dir / "job.dxf") + ReadAll(dir / "job.txt") + ReadAll(dir / "job.layout") +
           pdf;
}

// A job run alone and the same job run after a hundred others must give identical outputs. Any
// state one job leaves behind for the next would show up as a difference.
TEST_F(BatchTest, NothingLeaksFromOneJobToTheNext) {
    const std::string job =
        R"({"set": {"TopDiameter": 10, "BottomDiameter": 20, "ConeHeight": 10, "Overlap": 0.5},)"
        R"( "outputs": {"flat": ")" +
        Path("job.dxf") + R"(", "dims": ")" + Path("job.txt") + R"(", "pdf": ")" + Path("job.pdf") +
        R"(", "layout": ")" + Path("job.layout") + R"("}})";
    const BatchOutput alone = RunBatch(job + "\n");
    ASSERT_EQ(alone.code, 0) << alone.err;
    // The reference, taken from the job run alone.
    const std::string expected = Outputs(alone, dir);

    // A hundred jobs that change every kind of state a run has: units, settings, options,
    // modified cones and cylinders, other layout types, stops, files of their own.
    const char* const variants[] = {
        R"({"units": "mm", "set": {"TopDiameter": 250, "BottomDiameter": 500, "ConeHeight": 300, "SeamAngle": 40}})",
        R"({"units": "cm", "option": {"ShowBends": 1, "ShowSeam": 1, "ShowSideCut": 1, "ShowThickness": 1,)"
        R"( "MaterialMass": 3, "MaterialName": "Steel", "PDFSize": 5, "PDFOrientation": 1, "PDFLineThickness": 2},)"
        R"( "set": {"TopDiameter": 30, "BottomDiameter": 60, "ConeHeight": 40, "MaterialThickness": 0.25, "Bends": 12}})",
        R"({"set": {"TopDiameter": 10, "BottomDiameter": 20, "ConeHeight": 10, "TopShift": 3}})",
        R"({"set": {"TopDiameter": 10, "BottomDiameter": 10, "ConeHeight": 10, "TopAngle": 20}})",
        R"({"set": {"TopDiameter": 10, "SideLength": 5, "ConeHeight": 10}})",
        R"({"set": {"TopDiameter": "1/0", "BottomDiameter": 20, "ConeHeight": 10}})",
        R"({"type": "square", "set": {"SquareWidth": 20, "SquareLength": 30, "SquareHeight": 15, "SquareTopDiameter": 10}})",
        R"({"type": "spiral", "set": {"SpiralOD": 12, "SpiralID": 3, "SpiralPitch": 9}})",
        R"({"set": {"TopDiameter": 10, "BottomDiameter": 20, "ConeHeight": 10, "SheetWidth": 60, "SheetHeight": 100,)"
        R"( "SegmentAngle": 90}, "outputs": {"sheet": "SHEET", "solid": "SOLID"}, "paper": "A3", "line": "thick"})",
        "not a job",
    };
    std::string input;
    const std::string sheet = Path("other-sheet.dxf"), solid = Path("other-solid.igs");
    // The list has 10 variants, so each one runs 10 times in the 100 jobs.
    for (int i = 0; i < 100; ++i) {
        std::string v = variants[i % std::size(variants)];
        // SHEET and SOLID become paths in the scratch folder, so those jobs write files other than
        // the job.* files being compared.
        input += Replaced(Replaced(v, "SHEET", sheet), "SOLID", solid) + "\n";
    }
    const BatchOutput after = RunBatch(input + job + "\n");
    ASSERT_EQ(after.results.size(), 101u);
    // The last job must succeed even after variants that stopped, failed or were no job.
    ASSERT_EQ(after.results.back()["exit"], 0) << after.err;
    EXPECT_EQ(Outputs(after, dir), expected);
}

// The huge line is kMaxBatchLine 'x's plus its JSON wrapping, so it is longer than the limit.
TEST_F(BatchTest, InputIsReadInBoundedLines) {
    // A line past the limit is answered as no job, without keeping it whole, and the next runs.
    std::string huge = R"({"set": {"MaterialName": ")" + std::string(kMaxBatchLine, 'x') + R"("}})";
    const BatchOutput r = RunBatch(huge + "\n" + kConeJob + "\n");
    ASSERT_EQ(r.results.size(), 2u);
    EXPECT_EQ(r.results[0]["job"], 1);
    EXPECT_NE(r.results[0]["error"].get<std::string>().find("longer than"), std::string::npos);
    EXPECT_EQ(r.results[1]["job"], 2);
    EXPECT_EQ(r.results[1]["exit"], 0);
    // The batch status is 2, taken from the refused long line, even though job 2 succeeded.
    EXPECT_EQ(r.code, 2);
}

// Runs --batch through the single command's argument parser, reading jobs from a file.
TEST_F(BatchTest, CommandLine) {
    WriteAll(Path("jobs.jsonl"), std::string(kConeJob) + "\n" + kConeJob + "\n");
    std::string err;
    const auto [code, out] = RunSingle({"--batch", Path("jobs.jsonl")}, &err);
    EXPECT_EQ(code, 0) << err;
    // Two jobs give exactly two output lines.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2);
    // The result's keys come in the order job, exit, result, and the search for the last match
    // finds the second job's line.
    EXPECT_EQ(out.rfind(R"({"job":2,"exit":0,"result":0,)", std::string::npos) != std::string::npos, true)
        << out;

    // --batch refuses any other option: status 2, the one-line reason, and nothing on the output
    // stream.
    const auto [mixed, mixedOut] = RunSingle({"--batch", Path("jobs.jsonl"), "--json"}, &err);
    EXPECT_EQ(mixed, 2);
    EXPECT_EQ(err, "plandor-cli: --batch takes no other option: give them in each job\n");
    EXPECT_EQ(mixedOut, "");
    // A batch file that does not exist is also status 2.
    const auto [missing, missingOut] = RunSingle({"--batch", Path("none.jsonl")}, &err);
    EXPECT_EQ(missing, 2);
    EXPECT_NE(err.find("cannot read batch file"), std::string::npos) << err;
}

}  // namespace
}  // namespace plandor
