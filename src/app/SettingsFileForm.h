#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "output/SettingsFile.h"

namespace plandor {

struct TAppState;
struct TSurfaces;
struct TLayoutFileState;

// The settings file and the program: the document to and from the settings window's controls,
// the unit system, the layout type and the material, and the load and save of the file.

// The document as a save writes it; the material's mass and name only when the settings window
// picks a material (MaterialChoice.h), else the file's stay as they stand.
TSettingsDocument SettingsDocumentOfForm(const TAppState& state, const TLayoutFileState& files);

// Sets the controls, the unit system, the layout type, the last layout file and the material from
// the document's members (a member left empty changes nothing), the unit system first: the
// material thickness is shown in it. Display panels are left alone (LoadSettings applies them once
// all keys are read).
void ApplySettingsDocument(TAppState& state, TSurfaces& surfaces, TLayoutFileState& files,
                           const TSettingsDocument& document);

// One settings key as a load applies it, read by ReadSettingsKey, and what became of its value.
SettingValue ApplySettingsKey(TAppState& state, TSurfaces& surfaces, TLayoutFileState& files,
                              std::string_view key, const std::optional<std::string>& value);

enum class SettingsLoad { Loaded, Missing, Unreadable };

// Reads the settings file in AppFolder into the settings controls, the unit system, the layout
// type and the material; a missing file leaves the designed defaults. When "Load Last File on
// Startup" is set and the last layout file still exists, it is loaded (ending with
// `calculateQuietly`) and named on the status line. Leaves the change-suppression flag clear.
SettingsLoad LoadSettings(TAppState& state, TSurfaces& surfaces, TLayoutFileState& files,
                          const std::function<void()>& calculateQuietly = {});

// Writes the settings file whole, keeping every key and section the program does not know, and
// shows or hides the bend, seam, side-cut and thickness panels by their settings. A failure is
// shown in a message window and leaves the old file as it was; the program goes on. True when the
// file was written.
bool SaveSettings(TAppState& state, const TLayoutFileState& files);

}  // namespace plandor
