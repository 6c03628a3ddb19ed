#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plandor {

enum class CliExit : int;

// The longest job line read; a longer one is answered as not a job and skipped to its end.
inline constexpr std::size_t kMaxBatchLine = 1 << 20;

// A job line as the single-job command's arguments (program name left out, "--json" last), or
// the reason the line is not a job. A job is one JSON object:
//   {"type": "cone", "units": "mm", "layout": FILE, "settings": FILE,
//    "set": {"TopDiameter": "250", ...}, "option": {"ShowBends": 1, ...},
//    "outputs": {"flat": FILE, "sheet": FILE, "solid": FILE, "pdf": FILE, "dims": FILE,
//                "elements": FILE, "layout": FILE},
//    "paper": "A4", "orientation": "landscape", "line": "thin"}
// Every member may be left out; values of "set" and "option" are strings, numbers or booleans
// (true and false are 1 and 0, as in the layout and settings files).
std::variant<std::vector<std::string>, std::string> BatchJobArguments(std::string_view line);

// Runs every job of `in` (one per line; blank lines are skipped) in order, each in a state of its
// own exactly as `plandor-cli ARGS --json` would run it, and writes one result line per job on
// `out`: {"job": LINE_NUMBER, "exit": STATUS, ...the --json object...}, or for a line that is not
// a job, or a job the command refuses, {"job": N, "exit": 2, "error": REASON}. A job's messages go
// to `err` as the single command prints them, each line headed "job N: ". The answer is Done
// when every job was, else the highest status of a job.
CliExit RunCliBatch(std::istream& in, std::ostream& out, std::ostream& err);

// --batch FILE, "-" for standard input.
CliExit RunCliBatchFile(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace plandor
