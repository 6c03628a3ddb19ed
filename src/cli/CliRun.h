#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/CliExports.h"
#include "core/input/LayoutDefinition.h"

namespace plandor {

// The process's exit status. The calculation's own result codes pass through as they are.
enum class CliExit : int {
    Done = 0,
    NotEnough = 1,  // the calculation found too few dimensions
    Usage = 2,      // bad usage, or a file that cannot be read or written
    BadField = 3,   // a field could not be read
    Stopped = 4,    // a check stopped the calculation: reported, nothing developed
};

// The settings keys the command line takes (with Units from a settings file).
bool IsCliSettingKey(std::string_view key);

// What the command line asks for, every assignment checked for its key.
struct TCliRequest {
    std::string layoutFile;  // loaded first; empty: none
    int layoutType = kLayoutCone;
    bool layoutTypeGiven = false;  // -t given: it wins over the layout type a layout file records
    std::optional<int> units;  // -u; empty: inches, or the settings file's
    std::vector<std::pair<std::string, std::string>> layoutValues;   // --set, layout-file keys
    std::vector<std::pair<std::string, std::string>> settingValues;  // --option, settings keys
    std::string settingsFile;
    std::string elementsFile;
    std::string saveLayout;
    bool json = false;
    TCliExports exports;
    std::optional<std::string> batch;  // --batch: a job file, "-" for standard input
    int jsonIndent = 2;                // --json's indent; -1: one line, as batch results are
};

// The arguments as a request. Help and version are printed on `out`, a usage error on `err`; for
// those the exit status comes back instead, and nothing has run.
std::variant<TCliRequest, CliExit> ParseCliRequest(int argc, const char* const* argv, std::ostream& out,
                                                   std::ostream& err);

// Loads and applies the request's inputs, calculates, writes the files asked for and reports.
// Results go to `out`, messages and reasons to `err`.
CliExit RunCliRequest(const TCliRequest& request, std::ostream& out, std::ostream& err);

// The whole command: arguments to the process's exit status.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace plandor
