#pragma once

#include <functional>
#include <string>

namespace plandor {

struct TAppState;
struct TSurfaces;
struct TLayoutFileState;

// The "Settings" menu command: `showSettings` runs the settings window modally. Afterwards the
// drawing is calculated again, quietly, when a setting it depends on changed (bend lines, seam
// line, side cuts, use of thickness, the unit system) or when the results on show were calculated
// from other inputs than the window now holds.
void SettingsItemClick(TAppState& app, TSurfaces& surfaces, const std::function<void()>& showSettings);

// The settings window closes, by OK or its close box: the unit system follows its selector. A
// new unit system asks whether to convert the lengths entered (UnitChange.h).
void SettingsWindowClosed(TAppState& app);

// Makes `units` (an invalid one gives inches) the unit system, in the selector and the unit labels.
void SelectUnits(TAppState& app, int units);

// OK in the settings window: the settings file is written (even when nothing changed), the seam
// controls are shown and the seam panel only for the cone with "Show Cone Seam Line" checked.
void SettingsOkClick(TAppState& app, const TLayoutFileState& files);

// "Ver.  " and the version: the one the platform reports, else the build's.
std::string AboutVersionText(const std::string& platformVersion, const std::string& appVersion);

}  // namespace plandor
