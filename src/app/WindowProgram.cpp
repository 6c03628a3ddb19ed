/*
 * Parses the window program's arguments, supplies its help text, and loads a layout named on the
 * command line. Parsing is one pass. After "--", every argument, with a dash or without, is taken
 * as a file name. A later bad argument overwrites an earlier error, so only the last one is
 * reported.
 */
#include "app/WindowProgram.h"

#include <sys/stat.h>

#include <cerrno>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/Surfaces.h"
#include "core/input/ErrorText.h"

namespace plandor {

TWindowArguments ParseWindowArguments(const std::vector<std::string>& args) {
    TWindowArguments parsed;
    bool optionsEnded = false;
    for (const std::string& a : args) {
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (a == "-h" || a == "--help")) {
            parsed.help = true;
        } else if (!optionsEnded && (a == "-v" || a == "--version")) {
            parsed.version = true;
        } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
            parsed.error = "unknown option " + a;
        } else if (parsed.layoutFile.empty()) {
            parsed.layoutFile = a;
        } else {
            parsed.error = "one layout file at a time: " + a;
        }
    }
    return parsed;
}

std::string WindowHelpText() {
    return "Usage: plandor [OPTION]... [LAYOUT_FILE]\n"
           "Develops the flat patterns of sheet-metal parts (cones, square-to-round transitions,\n"
           "spiral flights and pipe intersections) in a window; LAYOUT_FILE, a .layout file saved\n"
           "by Save Definition, is loaded and calculated at start.\n"
           "\n"
           "Options:\n"
           "  -h, --help       print this help and exit\n"
           "  -v, --version    print the version and exit\n"
           "\n"
           "The standard options of Qt programs (-platform, -style, -display, ...) are taken too.\n"
           "plandor-cli runs the same calculation without a window.\n";
}

LayoutLoad OpenCommandLineLayout(TAppState& app, TSurfaces& surfaces, TLayoutFileState& files,
                                 const std::string& path) {
    const LayoutLoad loaded = LoadLayoutFile(app, files, path, [&] { Calculate(app, surfaces, /*quiet=*/true); });
    // Load Definition only offers files that are there; a name typed on a command line may not be.
    if (loaded == LayoutLoad::Missing) {
        struct stat info {};
        // The reason comes from a fresh stat call; if that call now succeeds, ENOENT is reported
        // instead.
        const int error = ::stat(path.c_str(), &info) != 0 ? errno : ENOENT;
        app.Form.SetStatus(
            "Could not open layout file " + path + ": " + SystemErrorText(error) + "; nothing was loaded", true);
    }
    // The loader's outcome is returned unchanged, so the caller still sees Missing after the
    // status line is set.
    return loaded;
}

}  // namespace plandor
