#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plandor {

struct TAppState;
class TIniFile;

// File names the program keeps for the whole run, and the main window's caption that follows them.
struct TLayoutFileState {
    std::string AppFolder;          // ends with "/"; where names without a folder go
    std::string CurrentLayoutFile;  // full path of the layout file last saved or loaded
    std::string CurrentLayoutName;  // its file name cut before the first dot
    std::string Caption = "Plandor by Varnel Software";
};

inline constexpr const char* kLayoutSection = "DIMENSIONS";

// The keys of a layout file in the order a new file lists them.
const std::vector<std::string_view>& LayoutFileKeys();
// Written after them so a file remembers the unit system its texts were typed in; older readers
// skip it as an unknown key.
inline constexpr const char* kLayoutUnitsKey = "Units";

// Every "." made "," when the decimal separator is ",", every "," made "." when it is ".".
std::string NormalizeDecimalSeparator(std::string_view text, std::string_view decimalSeparator);

// Caption "Plandor [name]" and CurrentLayoutName = name cut before its first dot.
void ShowLayoutFileName(TLayoutFileState& files, std::string_view name);

// AppFolder + (CurrentLayoutName or "layout") + "." + extension (no dot for an empty extension).
std::string DefaultOutputFileName(const TLayoutFileState& files, std::string_view extension);

// The thickness panel as a load or save of the settings or a layout leaves it: "Use Thickness" on
// and a layout with a weight (a cone or cylinder that is not modified, or a spiral flight); never
// for the square-to-round or the pipe intersection.
void ApplyThicknessPanel(TAppState& state);

// Empties the input fields of one layout type, or of all four for kAllLayoutTypes, and sets the
// change-suppression flag (the caller clears it).
inline constexpr int kAllLayoutTypes = -1;
void ClearLayoutInputs(TAppState& state, int layoutType);

// Writes the layout keys into `ini` (other keys and sections stay) and re-applies the thickness
// and side-cut panels.
void WriteLayoutIni(TAppState& state, TIniFile& ini);
// Sets the fields, controls and records from `ini` after clearing the inputs, as a load does. No
// calculation, no file name; leaves the change-suppression flag set.
void ApplyLayoutIni(TAppState& state, const TIniFile& ini);
// One key as a load would set it; nullopt gives the key's default. False for a key that is not
// a layout key.
bool ApplyLayoutKey(TAppState& state, std::string_view key, const std::optional<std::string>& value);

// Saves beside nothing else: the old file is replaced only by a complete new one. A failure shows
// a message, leaves the old file, the caption and CurrentLayoutFile as they were and returns false.
bool SaveLayoutFile(TAppState& state, TLayoutFileState& files, const std::string& fileName);

enum class LayoutLoad { Loaded, Missing, Unreadable };
// Missing: nothing happens. Unreadable: nothing is changed and the status line says why. Loaded:
// the inputs come from the file, then `calculateQuietly` runs (the quiet Calculate).
LayoutLoad LoadLayoutFile(TAppState& state, TLayoutFileState& files, const std::string& fileName,
                          const std::function<void()>& calculateQuietly = {});

}  // namespace plandor
