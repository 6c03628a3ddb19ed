#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plandor {

struct TAppState;
struct TSurfaces;
struct TLayoutFileState;

inline constexpr const char* kSettingsSection = "Plandor";

// The program's own folder: `documentsFolder` (the user's documents folder, which the caller asks
// the platform for) + "Plandor/". `appFolder` always receives that path, ending with "/"; the
// folder and any missing parents are created. False, with the errno, when it cannot be made.
bool MakeAppFolder(std::string_view documentsFolder, std::string& appFolder, int* errorNumber = nullptr);

// AppFolder + "Plandor.ini".
std::string SettingsFilePath(const std::string& appFolder);

// What became of one settings value.
enum class SettingValue {
    Applied,     // the value was of the key's kind and within its range
    Defaulted,   // missing, of the wrong kind or out of range: the key's default was applied
    NotASetting  // the key is not a settings key; nothing changed
};

// One settings key as a load applies it to the controls, the layout definition and the material.
// Every reader of settings (the settings file, the command line) goes through here, so a value
// means the same wherever it comes from. Display panels are left alone (LoadSettings applies them
// once all keys are read).
SettingValue ApplySettingsKey(TAppState& state, TSurfaces& surfaces, TLayoutFileState& files,
                              std::string_view key, const std::optional<std::string>& value);

enum class SettingsLoad { Loaded, Missing, Unreadable };

// Reads the settings file in AppFolder into the settings controls, the unit system, the layout
// type and the material; a missing file leaves the designed defaults. When "Load Last File on
// Startup" is set and the last layout file still exists, it is loaded (ending with
// `calculateQuietly`) and named on the status line. Leaves the change-suppression flag clear.
SettingsLoad LoadSettings(TAppState& state, TSurfaces& surfaces, TLayoutFileState& files,
                          const std::function<void()>& calculateQuietly = {});

// Writes the settings file whole, keeping every key and section the program does not know
// (MaterialMass and MaterialName among them), and shows or hides the bend, seam, side-cut and
// thickness panels by their settings. A failure is shown in a message window and leaves the old
// file as it was; the program goes on. True when the file was written.
bool SaveSettings(TAppState& state, const TLayoutFileState& files);

}  // namespace plandor
