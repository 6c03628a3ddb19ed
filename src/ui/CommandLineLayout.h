#pragma once

#include <string>

namespace plandor {

class TMainWindow;
struct TAppState;
struct TSurfaces;

// Opens the layout file named on the program's command line as Load Definition would, once the
// window has been activated (calculations wait for that), and shows the result.
void OpenLayoutWhenActive(TMainWindow& window, TAppState& app, TSurfaces& surfaces, const std::string& path);

}  // namespace plandor
