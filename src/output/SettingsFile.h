#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad/AtomicFile.h"

namespace plandor {

class TIniFile;
struct TNumberFormat;

inline constexpr const char* kSettingsSection = "Plandor";

// The program's own folder: `documentsFolder` (the user's documents folder, which the caller asks
// the platform for) + "Plandor/". `appFolder` always receives that path, ending with "/"; the
// folder and any missing parents are created. A failure, with the errno, when it cannot be made.
TFileResult MakeAppFolder(std::string_view documentsFolder, std::string& appFolder);

// AppFolder + "Plandor.ini".
std::string SettingsFilePath(const std::string& appFolder);

// What a settings file holds, member by key. Reading a file sets every member; a document read
// from one key holds that key alone, and a member left empty is neither written nor applied.
struct TSettingsDocument {
    std::optional<int> Units;               // 0 inches, 1 centimetres, 2 millimetres
    std::optional<int> PDFSize;             // paper: 0..13, Letter ... 11x17
    std::optional<int> PDFLineThickness;    // 0 thin, 1 medium, 2 thick
    std::optional<int> PDFOrientation;      // 1 portrait, 2 landscape
    std::optional<std::string> LayoutFile;  // the layout file last saved or loaded
    std::optional<bool> LoadLastFile, ShowBends, ShowSeam, ShowSideCut, ShowThickness;
    std::optional<int> ThicknessSide;              // 0 middle, 1 outside, 2 inside
    std::optional<std::string> MaterialThickness;  // inches, as the file holds the number
    // Written only when the settings window picks a material, so a save otherwise keeps them as
    // they stand (a file edited by hand among them).
    std::optional<double> MaterialMass;  // pounds per cubic inch; 0: steel's
    std::optional<std::string> MaterialName;
    std::optional<int> LayoutType;
    // The File menu's recent layouts, the latest first: one key, the paths joined by "|". A path
    // holding "|" or a line break is not kept; reading takes at most kMaxRecentLayouts.
    std::optional<std::vector<std::string>> RecentLayouts;
};

// What became of one settings value.
enum class SettingValue {
    Applied,     // the value was of the key's kind and within its range
    Defaulted,   // missing, of the wrong kind or out of range: the key's default was taken
    NotASetting  // the key is not a settings key; nothing changed
};

// The one reader of a settings value (the settings file and the command line both come here, so a
// value means the same wherever it comes from): one key as a file gives it (nullopt: the file
// lacks it) into `document`.
SettingValue ReadSettingsKey(TSettingsDocument& document, std::string_view key,
                             const std::optional<std::string>& value, const TNumberFormat& format);
// Every settings key of the file's settings section.
TSettingsDocument ReadSettingsDocument(const TIniFile& ini, const TNumberFormat& format);
// The document's members into `ini`; other keys and sections stay.
void WriteSettingsDocument(const TSettingsDocument& document, TIniFile& ini);

}  // namespace plandor
