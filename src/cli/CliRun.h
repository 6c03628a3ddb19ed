#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace plandor {

struct TAppState;
struct TSurfaces;

// Exit codes besides the calculation's own result codes (0, 1, 3).
inline constexpr int kExitUsage = 2;    // bad usage, or a file that cannot be read or written
inline constexpr int kExitStopped = 4;  // a check stopped the calculation: reported, nothing developed

// The settings keys the command line takes (with Units from a settings file).
bool IsCliSettingKey(std::string_view key);
// Applies one settings key as the settings window would hold it. strict: a value that is not of the
// key's kind is refused (command line); otherwise it leaves the setting as it was (settings file).
bool ApplySettingKey(TAppState& state, TSurfaces& surfaces, std::string_view key, const std::string& value,
                     bool strict);

// The whole command: arguments to exit status. Results go to `out`, messages and reasons to `err`.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace plandor
