#pragma once

#include <ostream>
#include <string>

namespace plandor {

enum class CliExit : int;

// The folder of the running program (from /proc/self/exe); empty when it cannot be told.
std::string ProgramDir();

// --manual: the manual's path on `out`, or a reason on `err` and Usage when it is not installed.
CliExit PrintManualPath(std::ostream& out, std::ostream& err);

}  // namespace plandor
