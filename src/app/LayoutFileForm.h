#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "output/LayoutFile.h"

namespace plandor {

struct TAppState;

// A layout file and the main window: the document to and from the window's controls, and the
// Save and Load of a layout file with what they show.

// The document as a save writes it: the fields' texts as they stand, the spin boxes, check boxes
// and thickness side, the material thickness of the record and the unit system in force.
TLayoutDocument LayoutDocumentOfForm(const TAppState& state);

// The file name of `path`, without its folder.
std::string FileNameOf(const std::string& path);

// Sets the controls and records from the document's members as a load does (a member left empty
// changes nothing): the thickness field shows the thickness in the units in force, the side-cut
// and thickness panels follow their check boxes. The document's unit system is not applied.
void ApplyLayoutDocument(TAppState& state, const TLayoutDocument& document);

// One key as a load sets it; nullopt gives the key's default. False for a key that is not a
// layout key.
bool ApplyLayoutKey(TAppState& state, std::string_view key, const std::optional<std::string>& value);

// A material thickness in inches, as a file holds it, into the thickness field in the units in
// force; a text that is no number is shown as it stands.
void ShowMaterialThickness(TAppState& state, const std::string& inches);
// Checks the radio button of a thickness side (0 middle, 1 outside, 2 inside) and measures the
// dimensions to that side.
void CheckThicknessSide(TAppState& state, int side);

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

// Saves beside nothing else: the old file is replaced only by a complete new one. A failure shows
// a message, leaves the old file, the caption and CurrentLayoutFile as they were and returns false.
bool SaveLayoutFile(TAppState& state, TLayoutFileState& files, const std::string& fileName);

enum class LayoutLoad { Loaded, Missing, Unreadable };
// Missing: nothing happens. Unreadable: nothing is changed and the status line says why. Loaded:
// the inputs come from the file, then `calculateQuietly` runs (the quiet Calculate).
LayoutLoad LoadLayoutFile(TAppState& state, TLayoutFileState& files, const std::string& fileName,
                          const std::function<void()>& calculateQuietly = {});

}  // namespace plandor
