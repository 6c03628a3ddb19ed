// The golden corpus: every case of cases.txt run through plandor-cli again (by run_case.sh, as
// regenerate.sh runs it) and each output compared byte for byte with expected/<case>/.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "../TestFiles.h"

namespace plandor {
namespace {

using testing_files::ReadAll;
namespace fs = std::filesystem;

const fs::path kGolden = fs::path(PLANDOR_SOURCE_DIR) / "tests" / "golden";

struct GoldenCase {
    std::string name;
    std::string solid;  // the extension --solid writes
    std::vector<std::string> args;
};

// GoogleTest names a failing case by this rather than by the object's bytes.
void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << c.name;
}

// cases.txt as regenerate.sh reads it: NAME<TAB>SOLID_EXTENSION<TAB>ARGUMENTS, arguments split at
// blanks; blank lines and lines starting with '#' are skipped.
std::vector<GoldenCase> ReadCases() {
    std::vector<GoldenCase> cases;
    std::ifstream in(kGolden / "cases.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        GoldenCase c;
        std::string rest;
        std::getline(fields, c.name, '\t');
        std::getline(fields, c.solid, '\t');
        std::getline(fields, rest);
        std::istringstream words(rest);
        for (std::string w; words >> w;) c.args.push_back(w);
        cases.push_back(std::move(c));
    }
    return cases;
}

std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    if (fs::is_directory(dir))
        for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// Runs run_case.sh without a shell in between, so no argument is re-split or expanded.
int RunCase(const GoldenCase& c, const fs::path& out) {
    std::vector<std::string> argv = {"bash", (kGolden / "run_case.sh").string(), PLANDOR_CLI, out.string(),
                                     c.solid};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execvp("bash", raw.data());
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Excerpt(const std::string& line, std::size_t column) {
    const std::size_t from = column > 60 ? column - 60 : 0;
    std::string text = line.substr(from, 120);
    return (from > 0 ? "..." : "") + text + (from + 120 < line.size() ? "..." : "");
}

// Where two texts first part: the line number, and both lines around the first differing column.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    const std::size_t at = static_cast<std::size_t>(mismatch.first - expected.begin());
    const std::size_t lineStart = at == 0 ? 0 : expected.rfind('\n', at - 1) + 1;  // npos + 1 == 0
    const std::size_t lineNumber = 1 + std::count(expected.begin(), expected.begin() + lineStart, '\n');
    auto lineAt = [&](const std::string& text) {
        const std::size_t end = text.find('\n', lineStart);
        return text.substr(lineStart, end == std::string::npos ? std::string::npos : end - lineStart);
    };
    const std::size_t column = at - lineStart;
    std::ostringstream s;
    s << "first difference at line " << lineNumber << ", column " << column + 1 << " (byte " << at << ")\n"
      << "  expected: " << (at >= expected.size() ? "<end of file>" : Excerpt(lineAt(expected), column))
      << "\n"
      << "  actual:   " << (at >= actual.size() ? "<end of file>" : Excerpt(lineAt(actual), column));
    return s.str();
}

class GoldenCorpus : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenCorpus, EveryOutputMatchesItsGoldenFile) {
    const GoldenCase& c = GetParam();
    const fs::path expected = kGolden / "expected" / c.name;
    const fs::path actual =
        fs::temp_directory_path() / ("plandor-golden-" + std::to_string(::getpid())) / c.name;
    fs::remove_all(actual);
    ASSERT_TRUE(fs::is_directory(expected)) << c.name << ": no expected/" << c.name << "; run regenerate.sh";
    ASSERT_EQ(RunCase(c, actual), 0) << c.name << ": run_case.sh failed";

    const std::set<std::string> want = FileNames(expected), got = FileNames(actual);
    for (const std::string& name : want)
        if (!got.count(name)) ADD_FAILURE() << c.name << "/" << name << ": expected, but not written";
    for (const std::string& name : got)
        if (!want.count(name)) ADD_FAILURE() << c.name << "/" << name << ": written, but has no golden file";
    for (const std::string& name : want) {
        if (!got.count(name)) continue;
        const std::string e = ReadAll(expected / name), a = ReadAll(actual / name);
        if (e != a)
            ADD_FAILURE() << c.name << "/" << name
                          << " differs from its golden file: " << FirstDifference(e, a);
    }
    if (HasFailure()) {
        std::cout << "outputs of " << c.name << " kept in " << actual << '\n';
    } else {
        fs::remove_all(actual);
        std::error_code notEmpty;
        fs::remove(actual.parent_path(), notEmpty);  // the run's folder, once no case is left in it
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCorpus, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

// A case left out of expected/ or a folder left behind by a removed case is a corpus out of step
// with cases.txt.
TEST(GoldenCorpusFiles, ExpectedFoldersAreExactlyTheListedCases) {
    std::set<std::string> listed;
    for (const GoldenCase& c : ReadCases()) {
        EXPECT_TRUE(listed.insert(c.name).second) << c.name << " is listed twice";
        EXPECT_FALSE(c.solid.empty() || c.args.empty()) << c.name << ": no solid extension or no arguments";
    }
    EXPECT_FALSE(listed.empty());
    const std::set<std::string> folders = FileNames(kGolden / "expected");
    for (const std::string& name : listed)
        EXPECT_TRUE(folders.count(name)) << "no expected/" << name << "; run regenerate.sh";
    for (const std::string& name : folders)
        EXPECT_TRUE(listed.count(name)) << "expected/" << name << " belongs to no case of cases.txt";
}

}  // namespace
}  // namespace plandor
