#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace plandor {

// Exit codes besides the calculation's own result codes (0, 1, 3).
inline constexpr int kExitUsage = 2;    // bad usage, or a file that cannot be read or written
inline constexpr int kExitStopped = 4;  // a check stopped the calculation: reported, nothing developed

// The settings keys the command line takes (with Units from a settings file).
bool IsCliSettingKey(std::string_view key);

// The whole command: arguments to exit status. Results go to `out`, messages and reasons to `err`.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace plandor
