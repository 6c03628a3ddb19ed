/*
 * Moves the program's settings between the settings window, the application state and the settings
 * file. SettingsDocumentOfForm gathers a document from the window's controls, the layout fields
 * and the picked material. ApplySettingsDocument pushes a document's present members back into
 * controls, unit system, layout type, material and the layout-file record. LoadSettings reads the
 * file into a document, applies it, sets the display panels and may open the last layout file
 * under change suppression. SaveSettings merges the gathered document into the file as read, so
 * the file's other keys survive the rewrite.
 */
#include "app/SettingsFileForm.h"

#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/LayoutFileForm.h"
#include "app/MainFormControls.h"
#include "app/MaterialChoice.h"
#include "app/SettingsCommands.h"
#include "app/Surfaces.h"
#include "core/input/ErrorText.h"
#include "output/IniFile.h"

namespace plandor {

namespace {

// The settings window's controls of the document's members.
constexpr const char* kUnitsCombo = "UnitsComboBox";
constexpr const char* kPaperCombo = "PDFCombo";
constexpr const char* kLineRadios[] = {"LineThin", "LineMedium", "LineThick"};  // 0, 1, 2
constexpr const char* kPortraitRadio = "PortraitRadio";
constexpr const char* kLandscapeRadio = "LandscapeRadio";
constexpr const char* kLoadLastFileBox = "LoadLastFileCheckBox";
constexpr const char* kShowBendsBox = "ConeBendLinesCheckBox";
constexpr const char* kShowSeamBox = "SeamLineCheckBox";
constexpr const char* kShowSideCutBox = "SideCutsCheckBox";
constexpr const char* kShowThicknessBox = "ThicknessCheckBox";
constexpr const char* kLayoutCombo = "LayoutComboBox";

// A selector value outside 0..3, such as -1 when nothing is chosen, keeps the state's current
// layout type; 2.0 gives 2.
int SelectorLayoutType(const TAppState& state) {
    const double index = state.Form[kLayoutCombo].value;
    return index >= 0 && index <= 3 ? static_cast<int>(index) : state.LayoutType;
}

// Each panel follows its own checkbox; the thickness panel has its own rule in
// ApplyThicknessPanel.
void ApplyDisplayPanels(TAppState& state) {
    TFormState& f = state.Form;
    f["BendDisplay"].visible = f[kShowBendsBox].checked;
    f["SeamDisplay"].visible = f[kShowSeamBox].checked;
    f["SideCutDisplay"].visible = f[kShowSideCutBox].checked;
    ApplyThicknessPanel(state);
}

// Only asks whether stat succeeds, so a path that exists but cannot be read still counts as
// present.
bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

TSettingsDocument SettingsDocumentOfForm(const TAppState& state, const TLayoutFileState& files) {
    const TFormState& f = state.Form;
    TSettingsDocument d;
    d.Units = static_cast<int>(f[kUnitsCombo].value);
    d.PDFSize = static_cast<int>(f[kPaperCombo].value);
    d.LayoutType = SelectorLayoutType(state);
    d.LayoutFile = files.CurrentLayoutFile;
    d.RecentLayouts = files.RecentLayouts;
    d.LoadLastFile = f[kLoadLastFileBox].checked;
    d.ShowBends = f[kShowBendsBox].checked;
    d.ShowSeam = f[kShowSeamBox].checked;
    // Thin gives 0, else Thick gives 2, else 1, so Medium or no radio checked both give 1.
    d.PDFLineThickness = f[kLineRadios[0]].checked ? 0 : f[kLineRadios[2]].checked ? 2 : 1;
    // Landscape is stored as 2, anything else as 1.
    d.PDFOrientation = f[kLandscapeRadio].checked ? 2 : 1;
    d.ShowThickness = f[kShowThicknessBox].checked;
    d.ShowSideCut = f[kShowSideCutBox].checked;
    // As a layout file holds them.
    const TLayoutDocument layout = LayoutDocumentOfForm(state);
    d.ThicknessSide = layout.ThicknessSide;
    d.MaterialThickness = layout.MaterialThickness;
    // With no material picked, the document's mass and name stay empty, so a save leaves the
    // file's values.
    if (const auto material = PickedMaterial(state)) {
        d.MaterialMass = material->MaterialMass;
        d.MaterialName = material->MaterialName;
    }
    return d;
}

void ApplySettingsDocument(TAppState& state, TSurfaces& surfaces, TLayoutFileState& files,
                           const TSettingsDocument& d) {
    TFormState& f = state.Form;
    auto check = [&](const char* box, const std::optional<bool>& on) {
        if (on) f[box].checked = *on;
    };
    // Units go first because the material thickness below is shown in the selected unit system.
    if (d.Units) SelectUnits(state, *d.Units);
    if (d.PDFSize) f[kPaperCombo].value = *d.PDFSize;
    if (d.PDFLineThickness) {
        // Any value other than 0 or 2 selects the middle radio, e.g. 7 checks "LineMedium"; the
        // loop leaves exactly one radio checked.
        const int w = *d.PDFLineThickness == 0 || *d.PDFLineThickness == 2 ? *d.PDFLineThickness : 1;
        for (int i = 0; i < 3; ++i) f[kLineRadios[i]].checked = i == w;
    }
    if (d.LayoutFile) files.CurrentLayoutFile = *d.LayoutFile;
    if (d.RecentLayouts) files.RecentLayouts = *d.RecentLayouts;
    check(kLoadLastFileBox, d.LoadLastFile);
    check(kShowBendsBox, d.ShowBends);
    check(kShowSeamBox, d.ShowSeam);
    check(kShowSideCutBox, d.ShowSideCut);
    if (d.PDFOrientation) {
        // Only 2 means landscape; every other value checks portrait.
        f[kPortraitRadio].checked = *d.PDFOrientation != 2;
        f[kLandscapeRadio].checked = *d.PDFOrientation == 2;
    }
    check(kShowThicknessBox, d.ShowThickness);
    if (d.ThicknessSide) CheckThicknessSide(state, *d.ThicknessSide);
    if (d.MaterialThickness) {
        ShowMaterialThickness(state, *d.MaterialThickness);
        // The record holds the thickness too, so a save before any calculation keeps it.
        const auto inches = TIniFile::ParseFloat(*d.MaterialThickness, state.Format.DecimalChar());
        // Text that does not parse, or a value beyond float range such as 1e39, sets the thickness
        // to 0.
        const bool fits = inches && std::fabs(*inches) <= std::numeric_limits<float>::max();
        state.Cone.thickness = fits ? *inches : 0.0;
    }
    if (d.MaterialMass) surfaces.Material.MaterialMass = *d.MaterialMass;
    if (d.MaterialName) surfaces.Material.MaterialName = *d.MaterialName;
    // The material display is refreshed once, whichever of mass and name arrived.
    if (d.MaterialMass || d.MaterialName) ShowMaterialChoice(state, surfaces.Material);
    if (d.LayoutType) {
        // The spiral and pipe pages have no result panels of their own to fill.
        if (*d.LayoutType == kLayoutSpiral || *d.LayoutType == kLayoutPipe) HideResultPanels(state);
        SelectLayoutType(state, *d.LayoutType);
    }
}

// The document starts empty and only the one key is read into it, so applying it changes nothing
// else.
SettingValue ApplySettingsKey(TAppState& state, TSurfaces& surfaces, TLayoutFileState& files,
                              std::string_view key, const std::optional<std::string>& value) {
    TSettingsDocument d;
    const SettingValue read = ReadSettingsKey(d, key, value, state.Format);
    ApplySettingsDocument(state, surfaces, files, d);
    return read;
}

SettingsLoad LoadSettings(TAppState& state, TSurfaces& surfaces, TLayoutFileState& files,
                          const std::function<void()>& calculateQuietly) {
    const std::string path = SettingsFilePath(files.AppFolder);
    // Returns before touching any control, so the window keeps its built-in defaults.
    if (!Exists(path)) return SettingsLoad::Missing;
    TIniFile ini;
    if (const TFileResult read = ini.LoadFromFile(path); !read) {
        state.Form.SetStatus(
            "Could not read the settings file " + path + ": " + SystemErrorText(read.SystemError), true);
        return SettingsLoad::Unreadable;
    }

    ApplySettingsDocument(state, surfaces, files, ReadSettingsDocument(ini, state.Format));
    ApplyDisplayPanels(state);

    // Change handlers stay suppressed while the last layout loads, so its fields do not count as
    // user edits.
    if (state.Form[kLoadLastFileBox].checked && !files.CurrentLayoutFile.empty()) {
        state.Form.ChangeSuppressed = true;
        std::string layout = files.CurrentLayoutFile;
        // A bare name with no '/' is appended directly to AppFolder, e.g. "duct.lay" becomes
        // AppFolder + "duct.lay".
        if (layout.find('/') == std::string::npos) layout = files.AppFolder + layout;
        if (Exists(layout)) {
            if (LoadLayoutFile(state, files, layout, calculateQuietly) == LayoutLoad::Loaded) {
                // A note the load made (another unit system, say) stays beside the file name, and
                // both outlast the selection of the layout type that follows at start-up.
                const std::string note = state.Form.Status();
                // E.g. "file=/home/u/duct.lay  <note>", the note and its two spaces only when the
                // load left a status.
                state.Form.SetStatus("file=" + layout + (note.empty() ? "" : "  " + note), true);
            }
        }
    }
    // Cleared after every successful read, whether or not a layout was opened.
    state.Form.ChangeSuppressed = false;
    return SettingsLoad::Loaded;
}

bool SaveSettings(TAppState& state, const TLayoutFileState& files) {
    const std::string path = SettingsFilePath(files.AppFolder);

    // An existing file that cannot be read is not replaced: the keys added by hand would be lost.
    TIniFile ini;
    // A file that does not exist leaves the document empty, and the text in the save-failure
    // message differs.
    const bool existed = Exists(path);
    const TFileResult read = existed ? ini.LoadFromFile(path) : TFileResult{};
    if (!read) {
        state.Messages.ShowMessageWindow("Settings",
                                         "Could not read the settings file " + path + ": " +
                                             SystemErrorText(read.SystemError) + ". Nothing was saved.",
                                         0);
        return false;
    }
    // Merged into the document as read, so keys and sections the program does not write stay in
    // place.
    WriteSettingsDocument(SettingsDocumentOfForm(state, files), ini);
    // The panels follow the settings even when the write below fails.
    ApplyDisplayPanels(state);

    if (const TFileResult written = ini.SaveToFile(path); !written) {
        state.Messages.ShowMessageWindow("Settings",
                                         "Could not save the settings file " + path + ": " +
                                             SystemIOErrorText(written.SystemError) +
                                             (existed ? ". The file was left as it was." : "."),
                                         0);
        return false;
    }
    return true;
}

}  // namespace plandor
