#include "app/Manual.h"

#include <sys/stat.h>

#include <filesystem>

// The installed documentation folder relative to the installed programs' folder; the build sets
// it from its install directories.
#ifndef PLANDOR_MANUAL_FROM_BIN
#define PLANDOR_MANUAL_FROM_BIN "../share/doc/plandor"
#endif

namespace plandor {

std::vector<std::string> ManualFoldersBeside(const std::string& programDir) {
    if (programDir.empty()) return {};
    const std::filesystem::path dir(programDir);
    return {dir.string(), (dir / PLANDOR_MANUAL_FROM_BIN).lexically_normal().string()};
}

std::string ManualPathIn(const std::string& folder) {
    if (folder.empty() || folder.back() == '/') return folder + kManualName;
    return folder + "/" + kManualName;
}

std::string FindManual(const std::vector<std::string>& folders) {
    for (const std::string& folder : folders) {
        const std::string path = ManualPathIn(folder);
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return path;
    }
    return {};
}

}  // namespace plandor
