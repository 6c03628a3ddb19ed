/*
 * Finds the running program's folder from /proc/self/exe and prints the path of the manual found
 * in the folders beside it. When there is none, it lists every path it looked at.
 */
#include "cli/CliManual.h"

#include <unistd.h>

#include "app/Manual.h"
#include "cli/CliRun.h"

namespace plandor {

std::string ProgramDir() {
    std::string path(4096, '\0');
    // readlink writes no terminator. A length equal to the buffer may be a cut-off path, so that
    // case is treated as not known.
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(n));
    // The trailing slash is kept: "/opt/p/bin/plandor-cli" gives "/opt/p/bin/". A path with no
    // slash gives npos + 1 = 0, an empty folder.
    return path.substr(0, path.rfind('/') + 1);
}

CliExit PrintManualPath(std::ostream& out, std::ostream& err) {
    const auto folders = ManualFoldersBeside(ProgramDir());
    const std::string manual = FindManual(folders);
    if (manual.empty()) {
        err << "plandor-cli: no " << kManualName << " beside the program";
        for (const std::string& folder : folders) err << " (" << ManualPathIn(folder) << ")";
        err << '\n';
        return CliExit::Usage;
    }
    out << manual << '\n';
    return CliExit::Done;
}

}  // namespace plandor
