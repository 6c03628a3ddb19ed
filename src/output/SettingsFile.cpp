#include "output/SettingsFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/AppState.h"
#include "core/Calculate.h"
#include "core/ErrorText.h"
#include "core/Surfaces.h"
#include "core/Units.h"
#include "core/Weight.h"
#include "output/IniFile.h"
#include "output/LayoutFile.h"

namespace plandor {

namespace {

constexpr int kPaperSizes = 14;  // Letter ... 11x17

std::optional<int> WholeNumber(const std::optional<std::string>& value) {
    return value ? TIniFile::ParseInteger(*value) : std::nullopt;
}

void CheckOne(TAppState& state, std::initializer_list<const char*> radios, const char* on) {
    for (const char* r : radios) state.Form[r].checked = std::string_view(r) == on;
}

void SelectLayoutType(TAppState& state, int type) {
    // The spiral and pipe pages have no result panels of their own to fill.
    if (type == kLayoutSpiral || type == kLayoutPipe) HideResultPanels(state);
    state.LayoutType = type;
    state.Form["LayoutComboBox"].value = type;
    state.Form["DimTabControl"].value = type;
}

int SelectorLayoutType(const TAppState& state) {
    const double index = state.Form["LayoutComboBox"].value;
    return index >= 0 && index <= 3 ? static_cast<int>(index) : state.LayoutType;
}

void ApplyDisplayPanels(TAppState& state) {
    TFormState& f = state.Form;
    f["BendDisplay"].visible = f["ConeBendLinesCheckBox"].checked;
    f["SeamDisplay"].visible = f["SeamLineCheckBox"].checked;
    f["SideCutDisplay"].visible = f["SideCutsCheckBox"].checked;
    ApplyThicknessPanel(state);
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

bool MakeAppFolder(std::string_view documentsFolder, std::string& appFolder, int* errorNumber) {
    appFolder = std::string(documentsFolder);
    if (!appFolder.empty() && appFolder.back() != '/') appFolder += '/';
    appFolder += "Plandor/";
    std::error_code ec;
    std::filesystem::create_directories(appFolder, ec);
    if (!ec && std::filesystem::is_directory(appFolder, ec)) return true;
    if (errorNumber) *errorNumber = ec ? ec.value() : ENOTDIR;
    return false;
}

std::string SettingsFilePath(const std::string& appFolder) {
    return appFolder + "Plandor.ini";
}

SettingValue ApplySettingsKey(TAppState& state, TSurfaces& surfaces, TLayoutFileState& files,
                              std::string_view key, const std::optional<std::string>& value) {
    TFormState& f = state.Form;
    const auto whole = WholeNumber(value);
    const auto number = [&]() -> std::optional<double> {
        if (!value) return std::nullopt;
        return TIniFile::ParseFloat(NormalizeDecimalSeparator(*value, state.Format.DecimalSeparator),
                                    state.Format.DecimalChar());
    };
    auto within = [&](int low, int high) { return whole && *whole >= low && *whole <= high; };
    auto result = [](bool valid) { return valid ? SettingValue::Applied : SettingValue::Defaulted; };
    auto flag = [&](const char* box) {
        f[box].checked = whole && *whole != 0;
        return result(whole.has_value());
    };

    if (key == "Units") {
        state.Units = within(kUnitsInches, kUnitsMillimeters) ? *whole : kUnitsInches;
        f["UnitsComboBox"].value = state.Units;
        RefreshUnitLabels(state);
        return result(within(kUnitsInches, kUnitsMillimeters));
    }
    if (key == "PDFSize") {
        f["PDFCombo"].value = within(0, kPaperSizes - 1) ? *whole : 0;
        return result(within(0, kPaperSizes - 1));
    }
    if (key == "PDFLineThickness") {
        const int w = within(0, 2) ? *whole : 1;
        CheckOne(state, {"LineThin", "LineMedium", "LineThick"},
                 w == 0   ? "LineThin"
                 : w == 2 ? "LineThick"
                          : "LineMedium");
        return result(within(0, 2));
    }
    if (key == "PDFOrientation") {
        CheckOne(state, {"PortraitRadio", "LandscapeRadio"}, whole == 2 ? "LandscapeRadio" : "PortraitRadio");
        return result(within(1, 2));
    }
    if (key == "LayoutFile") {
        files.CurrentLayoutFile = value.value_or("");
        return result(value.has_value());
    }
    if (key == "LoadLastFile") return flag("LoadLastFileCheckBox");
    if (key == "ShowBends") return flag("ConeBendLinesCheckBox");
    if (key == "ShowSeam") return flag("SeamLineCheckBox");
    if (key == "ShowSideCut") return flag("SideCutsCheckBox");
    if (key == "ShowThickness") return flag("ThicknessCheckBox");
    if (key == "ThicknessSide") {
        ApplyLayoutKey(state, key, value);
        return result(within(0, 2));
    }
    if (key == "MaterialThickness") {
        ApplyLayoutKey(state, key, value);
        // The record holds the thickness too, so a save before any calculation keeps it.
        const auto inches = number();
        state.Cone.thickness = inches ? static_cast<float>(*inches) : 0.0f;
        return result(inches.has_value());
    }
    if (key == "MaterialMass") {
        // Nothing above 0 means the default density.
        const auto mass = number();
        const bool valid = mass && *mass >= 0;
        surfaces.Material.MaterialMass = valid ? static_cast<float>(*mass) : 0.0f;
        return result(valid);
    }
    if (key == "MaterialName") {
        surfaces.Material.MaterialName = value.value_or("");
        return result(value.has_value());
    }
    if (key == "LayoutType") {
        SelectLayoutType(state, within(kLayoutCone, kLayoutPipe) ? *whole : kLayoutCone);
        return result(within(kLayoutCone, kLayoutPipe));
    }
    return SettingValue::NotASetting;
}

SettingsLoad LoadSettings(TAppState& state, TSurfaces& surfaces, TLayoutFileState& files,
                          const std::function<void()>& calculateQuietly) {
    const std::string path = SettingsFilePath(files.AppFolder);
    if (!Exists(path)) return SettingsLoad::Missing;
    TIniFile ini;
    int err = 0;
    if (!ini.LoadFromFile(path, &err)) {
        state.Form.SetStatus("Could not read the settings file " + path + ": " + SystemErrorText(err), true);
        return SettingsLoad::Unreadable;
    }

    // Units first: the material thickness is shown in them.
    for (std::string_view key :
         {"Units", "PDFSize", "PDFLineThickness", "LayoutFile", "LoadLastFile", "ShowBends", "ShowSeam",
          "ShowSideCut", "PDFOrientation", "ShowThickness", "ThicknessSide", "MaterialThickness",
          "MaterialMass", "MaterialName", "LayoutType"})
        ApplySettingsKey(state, surfaces, files, key, ini.ReadValue(kSettingsSection, key));
    ApplyDisplayPanels(state);

    if (state.Form["LoadLastFileCheckBox"].checked && !files.CurrentLayoutFile.empty()) {
        state.Form.ChangeSuppressed = true;
        std::string layout = files.CurrentLayoutFile;
        if (layout.find('/') == std::string::npos) layout = files.AppFolder + layout;
        if (Exists(layout)) {
            if (LoadLayoutFile(state, files, layout, calculateQuietly) == LayoutLoad::Loaded) {
                // A note the load made (another unit system, say) stays beside the file name, and
                // both outlast the selection of the layout type that follows at start-up.
                const std::string note = state.Form.Status();
                state.Form.SetStatus("file=" + layout + (note.empty() ? "" : "  " + note), true);
            }
        }
    }
    state.Form.ChangeSuppressed = false;
    return SettingsLoad::Loaded;
}

bool SaveSettings(TAppState& state, const TLayoutFileState& files) {
    const std::string path = SettingsFilePath(files.AppFolder);
    TFormState& f = state.Form;
    const char* s = kSettingsSection;

    // An existing file that cannot be read is not replaced: the keys added by hand would be lost.
    TIniFile ini;
    int err = 0;
    if (Exists(path) && !ini.LoadFromFile(path, &err)) {
        state.Messages.ShowMessageWindow(
            "Settings",
            "Could not read the settings file " + path + ": " + SystemErrorText(err) + ". Nothing was saved.",
            0);
        return false;
    }
    ini.WriteInteger(s, "Units", std::max(0, static_cast<int>(f["UnitsComboBox"].value)));
    const int paper = static_cast<int>(f["PDFCombo"].value);
    ini.WriteInteger(s, "PDFSize", paper >= 0 && paper < kPaperSizes ? paper : 0);
    ini.WriteInteger(s, "LayoutType", SelectorLayoutType(state));
    ini.WriteString(s, "LayoutFile", files.CurrentLayoutFile);
    ini.WriteBool(s, "LoadLastFile", f["LoadLastFileCheckBox"].checked);
    ini.WriteBool(s, "ShowBends", f["ConeBendLinesCheckBox"].checked);
    ini.WriteBool(s, "ShowSeam", f["SeamLineCheckBox"].checked);
    ini.WriteInteger(s, "PDFLineThickness", f["LineThin"].checked ? 0 : f["LineThick"].checked ? 2 : 1);
    ini.WriteInteger(s, "PDFOrientation", f["LandscapeRadio"].checked ? 2 : 1);
    ini.WriteBool(s, "ShowThickness", f["ThicknessCheckBox"].checked);
    ini.WriteInteger(s, "ThicknessSide", f["OutsideRadio"].checked ? 1 : f["InsideRadio"].checked ? 2 : 0);
    ini.WriteFloat(s, "MaterialThickness", static_cast<double>(state.Cone.thickness),
                   state.Format.DecimalChar());
    ini.WriteBool(s, "ShowSideCut", f["SideCutsCheckBox"].checked);
    ApplyDisplayPanels(state);

    if (!ini.SaveToFile(path, &err)) {
        state.Messages.ShowMessageWindow("Settings",
                                         "Could not save the settings file " + path + ": " +
                                             SystemErrorText(err) + ". The file was left as it was.",
                                         0);
        return false;
    }
    return true;
}

}  // namespace plandor
