#include "cli/CliRun.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <vector>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/LayoutFileForm.h"
#include "app/SettingsFileForm.h"
#include "app/Surfaces.h"
#include "app/UnitFields.h"
#include "cad/AtomicFile.h"
#include "cli/CliExports.h"
#include "cli/CliJson.h"
#include "core/input/ErrorText.h"
#include "core/input/Units.h"
#include "output/IniFile.h"

#ifndef PLANDOR_VERSION
#define PLANDOR_VERSION "0"
#endif

namespace plandor {

namespace {

constexpr const char* kProgram = "plandor-cli";
constexpr std::string_view kSettingKeys[] = {"ShowBends",     "ShowSeam",       "ShowSideCut",
                                             "ShowThickness", "MaterialMass",   "MaterialName",
                                             "PDFSize",       "PDFOrientation", "PDFLineThickness"};

// Prints every message as the window would show it, and keeps it for the JSON report.
class StreamMessenger : public RecordingMessenger {
  public:
    explicit StreamMessenger(std::ostream& err) : FErr(err) {}
    int ShowMessageWindow(const std::string& title, const std::string& body, int messageType,
                          const std::string& caption) override {
        Print(title, body);
        return RecordingMessenger::ShowMessageWindow(title, body, messageType, caption);
    }
    void ShowInfoWindow(const std::string& title, const std::string& body) override {
        Print(title, body);
        RecordingMessenger::ShowInfoWindow(title, body);
    }

  private:
    void Print(const std::string& title, const std::string& body) {
        FErr << (title.empty() ? body : body.empty() ? title : title + ": " + body) << '\n';
    }
    std::ostream& FErr;
};

int Usage(std::ostream& err, const std::string& reason) {
    err << kProgram << ": " << reason << '\n';
    return kExitUsage;
}

std::optional<std::pair<std::string, std::string>> SplitAssignment(const std::string& text) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    return std::pair{text.substr(0, eq), text.substr(eq + 1)};
}

void SelectLayoutType(TAppState& state, int type) {
    state.LayoutType = type;
    state.Form["LayoutComboBox"].value = type;
    state.Form["DimTabControl"].value = type;
}

void SelectUnits(TAppState& state, int units) {
    state.Units = ValidUnits(units);
    state.Form["UnitsComboBox"].value = state.Units;
    RefreshUnitLabels(state);
}

bool Developed(const TSurfaces& surfaces) {
    const auto items = surfaces.CadDraw1.Elements().Items();
    return std::any_of(items.begin(), items.end(), [](const TElement& e) { return !e.Deleted(); });
}

}  // namespace

bool IsCliSettingKey(std::string_view key) {
    return std::find(std::begin(kSettingKeys), std::end(kSettingKeys), key) != std::end(kSettingKeys);
}

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Develops a layout from a layout file and key values, without a window.", kProgram};
    std::string layoutFile, type = "cone", units = "in", settingsFile, elementsFile, saveLayout;
    std::vector<std::string> sets, options;
    bool json = false;
    app.add_option("LAYOUT_FILE", layoutFile, "layout file to load first");
    app.add_option("-t,--type", type, "layout type (default cone)")
        ->check(CLI::IsMember({"cone", "square", "spiral", "pipe"}));
    auto* unitsOption = app.add_option("-u,--units", units, "unit system (default in)")
                            ->check(CLI::IsMember({"in", "cm", "mm"}));
    app.add_option("--set", sets, "a layout-file key, applied after LAYOUT_FILE; repeatable")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false)
        ->take_all();
    app.add_option(
           "--option", options,
           "a settings key: ShowBends, ShowSeam, ShowSideCut, ShowThickness, MaterialMass, MaterialName, "
           "PDFSize, PDFOrientation, PDFLineThickness; repeatable")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false)
        ->take_all();
    app.add_option("--settings", settingsFile, "read those keys and Units from a settings file");
    app.add_flag("--json", json, "print one JSON object with the results on stdout");
    app.add_option("--elements", elementsFile, "write the flat-pattern and sheet elements as JSON");
    app.add_option("--save-layout", saveLayout, "write the layout file after the calculation");
    TCliExports exports;
    app.add_option("--dims", exports.dims, "Dimension File: the pattern's coordinate listing");
    app.add_option("--flat", exports.flat,
                   "Save Flat Pattern CAD (format by extension: .dxf .cdl .igs/.iges .svg, else DXF)");
    app.add_option("--sheet", exports.sheet, "the sheet tab's Save CAD");
    app.add_option("--solid", exports.solid,
                   "Save 3D CAD (cones and cylinders now; other layouts with their issue)");
    app.add_option("--pdf", exports.pdf, "Save Flat Pattern PDF, full size, tiled");
    int paperCount = 0;
    const char* const* paperNames = CliPaperNames(paperCount);
    app.add_option(
           "--paper", exports.paper,
           "Letter, A0, A1, A2, A3, A4, A5, B1, B2, B3, B4, B5, Legal, 11x17 (default: the PDFSize setting)")
        ->transform(
            CLI::IsMember(std::vector<std::string>(paperNames, paperNames + paperCount), CLI::ignore_case));
    app.add_option("--orientation", exports.orientation, "portrait|landscape")
        ->check(CLI::IsMember({"portrait", "landscape"}));
    app.add_option("--line", exports.line, "thin|medium|thick")
        ->check(CLI::IsMember({"thin", "medium", "thick"}));
    app.set_version_flag("--version", std::string(kProgram) + " " + PLANDOR_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << kProgram << " " << PLANDOR_VERSION << '\n';
        return 0;
    } catch (const CLI::ParseError& e) {
        return Usage(err, e.what());
    }

    // Check every assignment before anything runs, so bad usage never half-runs.
    std::vector<std::pair<std::string, std::string>> layoutValues, settingValues;
    const auto& keys = LayoutFileKeys();
    for (const std::string& s : sets) {
        const auto kv = SplitAssignment(s);
        if (!kv || std::find(keys.begin(), keys.end(), kv->first) == keys.end())
            return Usage(err, "--set " + s + ": not KEY=VALUE with a layout-file key");
        layoutValues.push_back(*kv);
    }
    for (const std::string& s : options) {
        const auto kv = SplitAssignment(s);
        if (!kv || !IsCliSettingKey(kv->first))
            return Usage(err, "--option " + s + ": not KEY=VALUE with a settings key");
        settingValues.push_back(*kv);
    }

    StreamMessenger messenger(err);
    TAppState state(messenger);
    TSurfaces surfaces;
    TLayoutFileState files;
    state.Form.Ready = true;  // as after the window's first activation
    const char* types[] = {"cone", "square", "spiral", "pipe"};
    SelectLayoutType(
        state, static_cast<int>(std::find(std::begin(types), std::end(types), type) - std::begin(types)));
    SelectUnits(state, kUnitsInches);

    if (!settingsFile.empty()) {
        TIniFile ini;
        int errorNumber = 0;
        if (!ini.LoadFromFile(settingsFile, &errorNumber))
            return Usage(err,
                         "cannot read settings file " + settingsFile + ": " + SystemErrorText(errorNumber));
        // As the program reads its settings file: a bad value gives the key's default.
        for (std::string_view key : kSettingKeys)
            if (const auto v = ini.ReadValue(kSettingsSection, key))
                ApplySettingsKey(state, surfaces, files, key, v);
        if (const auto v = ini.ReadValue(kSettingsSection, "Units"))
            ApplySettingsKey(state, surfaces, files, "Units", v);
    }
    if (unitsOption->count() > 0)
        SelectUnits(state, units == "cm"   ? kUnitsCentimeters
                           : units == "mm" ? kUnitsMillimeters
                                           : kUnitsInches);

    std::string loadNote;  // what the load said about the file, kept through the calculation
    if (!layoutFile.empty()) {
        struct stat info {};
        if (::stat(layoutFile.c_str(), &info) != 0)
            return Usage(err, "cannot read layout file " + layoutFile + ": " + SystemErrorText(errno));
        if (LoadLayoutFile(state, files, layoutFile) != LayoutLoad::Loaded)
            return Usage(err, state.Form.Status());
        loadNote = state.Form.Status();
    }
    for (const auto& [key, value] : layoutValues) ApplyLayoutKey(state, key, value);
    // A value typed on the command line that the settings file would replace by its default is a
    // mistake worth stopping for.
    for (const auto& [key, value] : settingValues)
        if (ApplySettingsKey(state, surfaces, files, key, value) != SettingValue::Applied)
            return Usage(err, "--option " + key + "=" + value + ": not a valid value");

    // The user's Calculate command.
    state.Form.ClearStatus();
    ResetOutputs(state, surfaces);
    state.Form.ChangeSuppressed = false;
    const int result = Calculate(state, surfaces, false);
    // In the window the load's own quiet recalculation uses up the note's keep flag; here the
    // note stays unless the calculation has something to say.
    if (state.Form.Status().empty() && !loadNote.empty()) state.Form.SetStatus(loadNote);
    const std::string status = state.Form.Status();
    if (!status.empty()) err << "status: " << status << '\n';

    int exitCode = result;
    if (result == kCalcDone && !Developed(surfaces) && (!messenger.messages.empty() || !status.empty()))
        exitCode = kExitStopped;

    if (const int written =
            RunCliExports(state, surfaces, files, exports, exitCode == kCalcDone && Developed(surfaces), err))
        exitCode = written;

    if (!saveLayout.empty()) {
        if (result == kCalcBadField)
            err << kProgram << ": layout file not saved: a field could not be read\n";
        else if (!SaveLayoutFile(state, files, saveLayout))
            exitCode = kExitUsage;
    }
    if (!elementsFile.empty()) {
        const nlohmann::ordered_json elements = {{"flat", ElementsJson(surfaces.CadDraw1.Elements())},
                                                 {"sheet", ElementsJson(surfaces.CadDraw2.Elements())}};
        int errorNumber = 0;
        if (!WriteFileAtomic(elementsFile, elements.dump() + "\n", &errorNumber))
            exitCode = Usage(err, "cannot write " + elementsFile + ": " + SystemErrorText(errorNumber));
    }
    if (json) out << ResultJson(state, result, status, messenger.messages).dump(2) << '\n';
    return exitCode;
}

}  // namespace plandor
