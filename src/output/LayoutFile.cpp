#include "output/LayoutFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <span>
#include <system_error>

#include "cad/AtomicFile.h"
#include "core/AppState.h"
#include "core/ErrorText.h"
#include "core/Units.h"
#include "core/ValueFormat.h"
#include "core/Weight.h"
#include "output/IniFile.h"

namespace plandor {

namespace {

// Text keys and their fields, in the order a load reads them.
struct TextKey {
    const char* key;
    const char* field;
};
constexpr TextKey kConeTextKeys[] = {
    {"TopDiameter", "ConeTopDiameter"},
    {"ConeHeight", "ConeHeight"},
    {"TopAngle", "ConeTopAngle"},
    {"BottomAngle", "BottomAngle"},
    {"BottomDiameter", "ConeBottomDiameter"},
    {"TopShift", "ConeTopXShift"},
    {"TopEllipseWidth", "TopEllipseWidth"},
    {"BottomEllipseWidth", "BottomEllipseWidth"},
    {"SideLength", "SideLength"},
    {"SideAngle", "SideAngle"},
    {"SheetWidth", "SheetWidth"},
    {"SheetHeight", "SheetHeight"},
    {"XClearance", "XClearenceEdit"},
    {"YClearance", "YClearenceEdit"},
    {"TopCutWidth", "TopCutWidthEdit"},
    {"BottomCutWidth", "BottomCutWidthEdit"},
    {"TopArcLength", "TopArcLengthEdit"},
    {"BottomArcLength", "BottomArcLengthEdit"},
    {"Overlap", "Overlap"},
};
constexpr TextKey kSquareTextKeys[] = {
    {"SegmentAngle", "SegmentAngleEdit"},   {"SquareTopDiameter", "SquareTopDiameter"},
    {"SquareHeight", "SquareHeight"},       {"SquareTopAngle", "SquareTopAngle"},
    {"SquareLength", "SquareLength"},       {"SquareWidth", "SquareWidth"},
    {"SquareTopXShift", "SquareTopXShift"}, {"SquareTopYShift", "SquareTopYShift"},
};
// Stored and loaded as they stand, without the decimal-separator normalisation.
constexpr TextKey kRawTextKeys[] = {
    {"SpiralOD", "SpiralODEdit"},    {"SpiralID", "SpiralIDEdit"},        {"SpiralPitch", "SpiralPitchEdit"},
    {"PipeBigOD", "BigPipeDiaEdit"}, {"PipeSmallOD", "SmallPipeDiaEdit"}, {"PipeOffset", "PipeOffsetEdit"},
};

// The bend-count spin box takes 0..360; the counter of the square-to-round 4..10.
constexpr int kMaxBends = 360;
constexpr int kMinBendsPerCorner = 4;
constexpr int kMaxBendsPerCorner = 10;

const char* FieldOfTextKey(std::string_view key, bool& normalized) {
    for (std::span<const TextKey> list :
         {std::span<const TextKey>(kConeTextKeys), std::span<const TextKey>(kSquareTextKeys)})
        for (const TextKey& k : list)
            if (key == k.key) {
                normalized = true;
                return k.field;
            }
    for (const TextKey& k : kRawTextKeys)
        if (key == k.key) {
            normalized = false;
            return k.field;
        }
    return nullptr;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int ThicknessSideOfRadios(const TAppState& state) {
    if (state.Form["OutsideRadio"].checked) return 1;
    if (state.Form["InsideRadio"].checked) return 2;
    return 0;
}

std::optional<int> WholeNumber(const std::optional<std::string>& value) {
    return value ? TIniFile::ParseInteger(*value) : std::nullopt;
}

bool ParseBool(const std::optional<std::string>& value, bool def) {
    const auto n = WholeNumber(value);
    return n ? *n != 0 : def;
}

}  // namespace

const std::vector<std::string_view>& LayoutFileKeys() {
    static const std::vector<std::string_view> keys = {
        "SegmentAngle",       "ConeHeight",      "TopDiameter",     "TopAngle",          "BottomDiameter",
        "BottomAngle",        "SeamAngle",       "Bends",           "TopShift",          "TopEllipseWidth",
        "BottomEllipseWidth", "SideLength",      "SideAngle",       "SheetWidth",        "SheetHeight",
        "XClearance",         "YClearance",      "Overlap",         "TopCutWidth",       "BottomCutWidth",
        "TopArcLength",       "BottomArcLength", "SquareHeight",    "SquareTopDiameter", "SquareTopAngle",
        "SquareWidth",        "SquareLength",    "SquareTopXShift", "SquareTopYShift",   "SquareHalfPattern",
        "BendsPerCorner",     "SpiralOD",        "SpiralID",        "SpiralPitch",       "PipeBigOD",
        "PipeSmallOD",        "PipeOffset",      "ShowThickness",   "ThicknessSide",     "MaterialThickness",
        "ShowSideCut",
    };
    return keys;
}

std::string NormalizeDecimalSeparator(std::string_view text, std::string_view decimalSeparator) {
    std::string out(text);
    if (decimalSeparator == ",")
        std::replace(out.begin(), out.end(), '.', ',');
    else if (decimalSeparator == ".")
        std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

void ShowLayoutFileName(TLayoutFileState& files, std::string_view name) {
    files.Caption = "Plandor [" + std::string(name) + "]";
    files.CurrentLayoutName = std::string(name.substr(0, name.find('.')));
}

std::string DefaultOutputFileName(const TLayoutFileState& files, std::string_view extension) {
    std::string name =
        files.AppFolder + (files.CurrentLayoutName.empty() ? "layout" : files.CurrentLayoutName);
    if (!extension.empty()) name += "." + std::string(extension);
    return name;
}

void ApplyThicknessPanel(TAppState& state) {
    show_thickness_panel(state, state.LayoutType != kLayoutSquareToRound && state.LayoutType != kLayoutPipe);
}

void ClearLayoutInputs(TAppState& state, int layoutType) {
    static const std::vector<const char*> fields[4] = {
        {"ConeHeight", "ConeTopDiameter", "ConeTopAngle", "ConeBottomDiameter", "BottomAngle",
         "ConeTopXShift", "SideAngle", "SideLength", "TopEllipseWidth", "BottomEllipseWidth", "Overlap",
         "TopCutWidthEdit", "BottomCutWidthEdit", "TopArcLengthEdit", "BottomArcLengthEdit", "ThicknessEdit"},
        {"SquareWidth", "SquareLength", "SquareTopAngle", "SquareTopDiameter", "SquareTopXShift",
         "SquareTopYShift", "SquareHeight"},
        {"SpiralODEdit", "SpiralIDEdit", "SpiralPitchEdit", "ThicknessEdit"},
        {"BigPipeDiaEdit", "SmallPipeDiaEdit", "PipeOffsetEdit"},
    };
    state.Form.ChangeSuppressed = true;
    for (int type = 0; type < 4; ++type) {
        if (layoutType != kAllLayoutTypes && layoutType != type) continue;
        for (const char* name : fields[type]) state.Form[name].text.clear();
        if (type == 0) state.Form["SeamSpinBox"].value = state.Form["BendConeSpinBox"].value = 0;
    }
}

void WriteLayoutIni(TAppState& state, TIniFile& ini) {
    const TFormState& form = state.Form;
    const char sep = state.Format.DecimalChar();
    const char* s = kLayoutSection;
    for (std::string_view key : LayoutFileKeys()) {
        bool normalized = false;
        if (const char* field = FieldOfTextKey(key, normalized)) {
            ini.WriteString(s, key, form[field].text);
        } else if (key == "SeamAngle") {
            ini.WriteString(s, key, TIniFile::FormatFloat(std::trunc(form["SeamSpinBox"].value), sep));
        } else if (key == "Bends") {
            const double bends = std::trunc(form["BendConeSpinBox"].value);
            ini.WriteString(s, key, TIniFile::FormatFloat(bends <= 3 ? 0.0 : bends, sep));
        } else if (key == "SquareHalfPattern") {
            ini.WriteBool(s, key, form["HalfPatternCheckBox"].checked);
        } else if (key == "BendsPerCorner") {
            const auto shown = TIniFile::ParseInteger(form["NumberOfBendsLabel"].text);
            ini.WriteInteger(s, key, shown.value_or(state.Cone.Bends_Per_Corner));
        } else if (key == "ShowThickness") {
            ini.WriteBool(s, key, form["ThicknessCheckBox"].checked);
        } else if (key == "ThicknessSide") {
            ini.WriteInteger(s, key, ThicknessSideOfRadios(state));
        } else if (key == "MaterialThickness") {
            ini.WriteFloat(s, key, static_cast<double>(state.Cone.thickness), sep);
            ApplyThicknessPanel(state);
        } else if (key == "ShowSideCut") {
            ini.WriteBool(s, key, form["SideCutsCheckBox"].checked);
            state.Form["SideCutDisplay"].visible = form["SideCutsCheckBox"].checked;
        }
    }
    ini.WriteInteger(s, kLayoutUnitsKey, state.Units);
}

bool ApplyLayoutKey(TAppState& state, std::string_view key, const std::optional<std::string>& value) {
    TFormState& form = state.Form;
    const std::string& sep = state.Format.DecimalSeparator;
    bool normalized = false;
    if (const char* field = FieldOfTextKey(key, normalized)) {
        const std::string text = value.value_or("");
        form[field].text = normalized ? NormalizeDecimalSeparator(text, sep) : text;
    } else if (key == "SeamAngle") {
        form["SeamSpinBox"].value = std::clamp(WholeNumber(value).value_or(0), 0, 360);
    } else if (key == "Bends") {
        form["BendConeSpinBox"].value = std::clamp(WholeNumber(value).value_or(0), 0, kMaxBends);
    } else if (key == "BendsPerCorner") {
        // Fewer than 4 would index outside the corner tables later.
        const int n = std::clamp(WholeNumber(value).value_or(4), kMinBendsPerCorner, kMaxBendsPerCorner);
        form["NumberOfBendsLabel"].text = std::to_string(n);
        state.Cone.Bends_Per_Corner = n;
    } else if (key == "SquareHalfPattern") {
        form["HalfPatternCheckBox"].checked = ParseBool(value, false);
    } else if (key == "ShowSideCut") {
        const bool on = ParseBool(value, form["SideCutsCheckBox"].checked);
        form["SideCutsCheckBox"].checked = on;
        form["SideCutDisplay"].visible = on;
    } else if (key == "MaterialThickness") {
        std::string text = NormalizeDecimalSeparator(value.value_or(""), sep);
        if (state.Units != kUnitsInches)
            if (const auto inches = TIniFile::ParseFloat(text, state.Format.DecimalChar()))
                text = FormatValue(ToDisplay(static_cast<float>(*inches), state.Units), state.Format);
        form["ThicknessEdit"].text = text;
    } else if (key == "ShowThickness") {
        form["ThicknessCheckBox"].checked = ParseBool(value, false);
        ApplyThicknessPanel(state);
    } else if (key == "ThicknessSide") {
        const int side = WholeNumber(value).value_or(0);
        // Any other value checks Middle, and the layout definition says middle as well.
        const int stored = side == 1 || side == 2 ? side : 0;
        form["OutsideRadio"].checked = stored == 1;
        form["InsideRadio"].checked = stored == 2;
        form["MiddleRadio"].checked = stored == 0;
        state.Cone.dim_side = stored;
    } else {
        return false;
    }
    return true;
}

void ApplyLayoutIni(TAppState& state, const TIniFile& ini) {
    ClearLayoutInputs(state, kAllLayoutTypes);
    auto apply = [&](std::string_view key) {
        ApplyLayoutKey(state, key, ini.ReadValue(kLayoutSection, key));
    };
    for (const TextKey& k : kConeTextKeys) apply(k.key);
    apply("SeamAngle");
    apply("Bends");
    for (const TextKey& k : kSquareTextKeys) apply(k.key);
    apply("BendsPerCorner");
    apply("SquareHalfPattern");
    for (const TextKey& k : kRawTextKeys) apply(k.key);
    apply("ShowSideCut");
    apply("MaterialThickness");
    apply("ShowThickness");
    apply("ThicknessSide");
}

bool SaveLayoutFile(TAppState& state, TLayoutFileState& files, const std::string& fileName) {
    state.Form.ClearStatus();
    const std::string path = FolderOf(fileName).empty() ? files.AppFolder + fileName : fileName;

    // Keys and sections of an existing file are kept; a file that exists but cannot be read is
    // not overwritten, since its foreign content would be lost.
    TIniFile ini;
    struct stat info {};
    int err = 0;
    if (::stat(path.c_str(), &info) == 0 && !ini.LoadFromFile(path, &err)) {
        state.Messages.ShowMessageWindow(
            "Save Layout File",
            "Could not read the existing file " + path + ": " + SystemErrorText(err) + ". Nothing was saved.",
            0);
        return false;
    }
    WriteLayoutIni(state, ini);
    if (!ini.SaveToFile(path, &err)) {
        state.Messages.ShowMessageWindow("Save Layout File",
                                         "Could not save the layout file " + path + ": " +
                                             SystemErrorText(err) + ". The file was left as it was.",
                                         0);
        return false;
    }
    ShowLayoutFileName(files, NameOf(path));
    files.CurrentLayoutFile = path;
    return true;
}

LayoutLoad LoadLayoutFile(TAppState& state, TLayoutFileState& files, const std::string& fileName,
                          const std::function<void()>& calculateQuietly) {
    state.Form.ChangeSuppressed = true;
    state.Form.ClearStatus();
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0) {
        state.Form.ChangeSuppressed = false;
        return LayoutLoad::Missing;
    }
    // Read the whole file before touching a field, so a file that cannot be read changes nothing.
    TIniFile ini;
    int err = 0;
    if (!S_ISREG(info.st_mode)) err = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    if (err != 0 || !ini.LoadFromFile(fileName, &err)) {
        state.Form.ChangeSuppressed = false;
        state.Form.SetStatus(
            "Could not open layout file " + fileName + ": " + SystemErrorText(err) + "; nothing was loaded",
            true);
        return LayoutLoad::Unreadable;
    }

    ApplyLayoutIni(state, ini);
    state.Form.ChangeSuppressed = false;
    ShowLayoutFileName(files, NameOf(fileName));
    files.CurrentLayoutFile = fileName;

    // The texts are taken in the units now in force; a file typed in other units says so, and the
    // note survives the recalculation's clearing of the status line.
    const auto savedUnits = WholeNumber(ini.ReadValue(kLayoutSection, kLayoutUnitsKey));
    if (savedUnits && ValidUnits(*savedUnits) == *savedUnits && *savedUnits != state.Units)
        state.Form.SetStatus("Layout file was saved in " + std::string(UnitLongName(*savedUnits)) +
                                 "; its values are read as " + std::string(UnitLongName(state.Units)),
                             true);
    if (calculateQuietly) calculateQuietly();
    return LayoutLoad::Loaded;
}

}  // namespace plandor
