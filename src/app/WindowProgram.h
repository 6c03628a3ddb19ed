#pragma once

#include <string>
#include <vector>

#include "app/LayoutFileForm.h"

namespace plandor {

struct TAppState;
struct TSurfaces;

// The window program's command line: `plandor [--help] [--version] [LAYOUT_FILE]` (the GUI
// toolkit's own options are taken out before this sees the arguments).
struct TWindowArguments {
    bool help = false;
    bool version = false;
    std::string layoutFile;  // empty: none
    std::string error;       // not empty: bad usage, said in one line
};
TWindowArguments ParseWindowArguments(const std::vector<std::string>& args);

// What `plandor --help` prints; the manual page is made from it.
std::string WindowHelpText();

// Loads the layout file named on the command line and calculates quietly, as Load Definition
// does; a file that cannot be opened is named on the status line.
LayoutLoad OpenCommandLineLayout(TAppState& app, TSurfaces& surfaces, TLayoutFileState& files,
                                 const std::string& path);

}  // namespace plandor
