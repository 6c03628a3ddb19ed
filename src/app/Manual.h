#pragma once

#include <string>
#include <vector>

namespace plandor {

// The user manual's file name.
inline constexpr const char* kManualName = "PlandorHelp.pdf";

// Where a program in `programDir` looks for the manual besides the user's application folder:
// its own folder (a build folder, where the build puts a copy), then the documentation folder of
// an installation, found from the program's folder so that a moved or DESTDIR tree works too.
std::vector<std::string> ManualFoldersBeside(const std::string& programDir);

// The manual in the first of `folders` that holds it as a regular file; empty when none does.
std::string FindManual(const std::vector<std::string>& folders);

// The manual's path in `folder`, with one separator between them.
std::string ManualPathIn(const std::string& folder);

}  // namespace plandor
