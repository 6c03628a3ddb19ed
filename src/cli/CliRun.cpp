#include "cli/CliRun.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <system_error>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/LayoutFileForm.h"
#include "app/MainFormControls.h"
#include "app/ResultFigures.h"
#include "app/SettingsCommands.h"
#include "app/SettingsFileForm.h"
#include "app/Surfaces.h"
#include "cad/AtomicFile.h"
#include "cli/CliBatch.h"
#include "cli/CliJson.h"
#include "cli/CliManual.h"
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
// In the order of the layout types.
constexpr const char* kTypeNames[] = {"cone", "square", "spiral", "pipe"};

// Prints every message as the window would show it, and keeps it for the JSON report.
class StreamMessenger : public RecordingMessenger {
  public:
    explicit StreamMessenger(std::ostream& err) : FErr(err) {}
    int ShowMessageWindow(const std::string& title, const std::string& body, int messageType,
                          const std::string& caption) override {
        const int answer = RecordingMessenger::ShowMessageWindow(title, body, messageType, caption);
        if (muted) {
            messages.pop_back();  // answered as it would be, reported by the caller if at all
        } else {
            Print(title, body);
        }
        return answer;
    }
    void ShowInfoWindow(const std::string& title, const std::string& body) override {
        if (muted) return;
        Print(title, body);
        RecordingMessenger::ShowInfoWindow(title, body);
    }
    bool muted = false;  // while the run's calculation is made again, or a caller reports for itself

  private:
    void Print(const std::string& title, const std::string& body) {
        FErr << (title.empty() ? body : body.empty() ? title : title + ": " + body) << '\n';
    }
    std::ostream& FErr;
};

CliExit Usage(std::ostream& err, const std::string& reason) {
    err << kProgram << ": " << reason << '\n';
    return CliExit::Usage;
}

std::optional<std::pair<std::string, std::string>> SplitAssignment(const std::string& text) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return std::nullopt;
    return std::pair{text.substr(0, eq), text.substr(eq + 1)};
}

// One run of the program without a window.
struct TCliRun {
    explicit TCliRun(std::ostream& err) : messenger(err), state(messenger) {}
    StreamMessenger messenger;
    TAppState state;
    TSurfaces surfaces;
    TLayoutFileState files;
    std::string loadNote;  // what the load said about the layout file, kept through the calculation
};

// The window as it would stand before the user's Calculate: its settings, the unit system, the
// layout file and the values typed. False after a usage error has been reported.
bool SetUpInputs(const TCliRequest& request, TCliRun& run, std::ostream& err) {
    TAppState& state = run.state;
    state.Form.Ready = true;  // as after the window's first activation
    SelectLayoutType(state, request.layoutType);
    SelectUnits(state, kUnitsInches);

    if (!request.settingsFile.empty()) {
        TIniFile ini;
        if (const TFileResult read = ini.LoadFromFile(request.settingsFile); !read) {
            Usage(err, "cannot read settings file " + request.settingsFile + ": " +
                           SystemErrorText(read.SystemError));
            return false;
        }
        // As the program reads its settings file: a bad value gives the key's default.
        for (std::string_view key : kSettingKeys)
            if (const auto v = ini.ReadValue(kSettingsSection, key))
                ApplySettingsKey(state, run.surfaces, run.files, key, v);
        if (const auto v = ini.ReadValue(kSettingsSection, "Units"))
            ApplySettingsKey(state, run.surfaces, run.files, "Units", v);
    }
    if (request.units) SelectUnits(state, *request.units);

    if (!request.layoutFile.empty()) {
        struct stat info {};
        if (::stat(request.layoutFile.c_str(), &info) != 0) {
            Usage(err, "cannot read layout file " + request.layoutFile + ": " + SystemErrorText(errno));
            return false;
        }
        if (LoadLayoutFile(state, run.files, request.layoutFile) != LayoutLoad::Loaded) {
            Usage(err, state.Form.Status());
            return false;
        }
        run.loadNote = state.Form.Status();
        // The load switched to the type the file records; a type given on the command line wins.
        if (request.layoutTypeGiven) SelectLayoutType(state, request.layoutType);
    }
    for (const auto& [key, value] : request.layoutValues) ApplyLayoutKey(state, key, value);
    // A value typed on the command line that the settings file would replace by its default is a
    // mistake worth stopping for.
    for (const auto& [key, value] : request.settingValues)
        if (ApplySettingsKey(state, run.surfaces, run.files, key, value) != SettingValue::Applied) {
            Usage(err, "--option " + key + "=" + value + ": not a valid value");
            return false;
        }
    return true;
}

}  // namespace

bool IsCliSettingKey(std::string_view key) {
    return std::find(std::begin(kSettingKeys), std::end(kSettingKeys), key) != std::end(kSettingKeys);
}

std::variant<TCliRequest, CliExit> ParseCliRequest(int argc, const char* const* argv, std::ostream& out,
                                                   std::ostream& err) {
    CLI::App app{"Develops a layout from a layout file and key values, without a window.", kProgram};
    TCliRequest request;
    std::string type = "cone", units = "in";
    std::vector<std::string> sets, options;
    app.add_option("LAYOUT_FILE", request.layoutFile, "layout file to load first");
    auto* typeOption = app.add_option("-t,--type", type,
                                      "layout type (default: the layout file's, else cone)")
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
    app.add_option("--settings", request.settingsFile, "read those keys and Units from a settings file");
    app.add_flag("--json", request.json, "print one JSON object with the results on stdout");
    app.add_option("--elements", request.elementsFile, "write the flat-pattern and sheet elements as JSON");
    app.add_option("--save-layout", request.saveLayout, "write the layout file after the calculation");
    TCliExports& exports = request.exports;
    app.add_option("--dims", exports.dims,
                   "Dimension File: the pattern's coordinate listing, a square-to-round's bend angles and "
                   "true lengths, or a pipe branch's ordinate table");
    app.add_option("--flat", exports.flat,
                   "Save Flat Pattern CAD (format by extension: .dxf .cdl .igs/.iges .svg, else DXF)");
    app.add_option("--sheet", exports.sheet, "the sheet tab's Save CAD");
    app.add_option("--solid", exports.solid,
                   "Save 3D CAD: the wire model (cones, cylinders, square-to-round, spiral flights, pipe branches)");
    app.add_option("--pdf", exports.pdf, "Save Flat Pattern PDF, full size, tiled");
    const auto paperNames = CliPaperNames();
    app.add_option(
           "--paper", exports.paper,
           "Letter, A0, A1, A2, A3, A4, A5, B1, B2, B3, B4, B5, Legal, 11x17 (default: the PDFSize setting)")
        ->transform(
            CLI::IsMember(std::vector<std::string>(paperNames.begin(), paperNames.end()), CLI::ignore_case));
    app.add_option("--orientation", exports.orientation, "portrait|landscape")
        ->check(CLI::IsMember({"portrait", "landscape"}));
    app.add_option("--line", exports.line, "thin|medium|thick")
        ->check(CLI::IsMember({"thin", "medium", "thick"}));
    std::string batch;
    auto* batchOption = app.add_option("--batch", batch,
                                       "run one JSON job per line of FILE (- or none: standard input) and "
                                       "print one JSON result per line; takes no other option")
                            ->type_name("[FILE|-]")
                            ->expected(0, 1);
    bool manual = false;
    app.add_flag("--manual", manual, "print where the user manual is and exit (status 2 when it is missing)");
    app.set_version_flag("--version", std::string(kProgram) + " " + PLANDOR_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return CliExit::Done;
    } catch (const CLI::CallForVersion&) {
        out << kProgram << " " << PLANDOR_VERSION << '\n';
        return CliExit::Done;
    } catch (const CLI::ParseError& e) {
        return Usage(err, e.what());
    }
    if (manual) return PrintManualPath(out, err);
    if (batchOption->count() > 0) {
        for (const CLI::Option* other : app.get_options())
            if (other != batchOption && other->count() > 0)
                return Usage(err, "--batch takes no other option: give them in each job");
        request.batch = batch.empty() ? "-" : batch;
        return request;
    }

    request.layoutType = static_cast<int>(std::find(std::begin(kTypeNames), std::end(kTypeNames), type) -
                                          std::begin(kTypeNames));
    request.layoutTypeGiven = typeOption->count() > 0;
    if (unitsOption->count() > 0)
        request.units = units == "cm" ? kUnitsCentimeters : units == "mm" ? kUnitsMillimeters : kUnitsInches;
    // Every assignment is checked here, so bad usage never half-runs.
    const auto& keys = LayoutFileKeys();
    for (const std::string& s : sets) {
        const auto kv = SplitAssignment(s);
        if (!kv || std::find(keys.begin(), keys.end(), kv->first) == keys.end())
            return Usage(err, "--set " + s + ": not KEY=VALUE with a layout-file key");
        request.layoutValues.push_back(*kv);
    }
    for (const std::string& s : options) {
        const auto kv = SplitAssignment(s);
        if (!kv || !IsCliSettingKey(kv->first))
            return Usage(err, "--option " + s + ": not KEY=VALUE with a settings key");
        request.settingValues.push_back(*kv);
    }
    return request;
}

CliExit RunCliRequest(const TCliRequest& request, std::ostream& out, std::ostream& err) {
    TCliRun run(err);
    if (!SetUpInputs(request, run, err)) return CliExit::Usage;
    TAppState& state = run.state;
    TSurfaces& surfaces = run.surfaces;

    // The user's Calculate command.
    state.Form.ClearStatus();
    ResetOutputs(state, surfaces);
    state.Form.ChangeSuppressed = false;
    const TFormState typed = state.Form;
    const CalcResult result = Calculate(state, surfaces, false);
    // In the window the load's own quiet recalculation uses up the note's keep flag; here the
    // note stays unless the calculation has something to say.
    if (state.Form.Status().empty() && !run.loadNote.empty()) state.Form.SetStatus(run.loadNote);
    const std::string status = state.Form.Status();
    if (!status.empty()) err << "status: " << status << '\n';

    const bool developed = PatternDeveloped(surfaces);
    // The calculation's result codes are exit statuses as they are.
    CliExit exit = static_cast<CliExit>(static_cast<int>(result));
    if (result == CalcResult::Done && !developed && (!run.messenger.messages.empty() || !status.empty()))
        exit = CliExit::Stopped;

    // The same inputs give the same calculation; what an export says stays on the status line.
    auto restore = [&] {
        const std::string note = state.Form.Status();
        run.messenger.muted = true;
        state.Form = typed;
        ResetOutputs(state, surfaces);
        Calculate(state, surfaces, false);
        run.messenger.muted = false;
        if (!note.empty()) state.Form.SetStatus(note);
    };
    if (const CliExit written = RunCliExports(state, surfaces, run.files, request.exports,
                                              exit == CliExit::Done && developed, err, restore);
        written != CliExit::Done)
        exit = written;
    // The status line as the exports leave it (the PDF's page count); saving the layout clears it.
    const std::string finalStatus = state.Form.Status();

    // A file the run cannot write is reported as the exports report theirs: one line, the option,
    // the path and the reason.
    if (!request.saveLayout.empty()) {
        if (result == CalcResult::BadField) {
            err << kProgram << ": layout file not saved: a field could not be read\n";
        } else {
            run.messenger.muted = true;
            const bool saved = SaveLayoutFile(state, run.files, request.saveLayout);
            run.messenger.muted = false;
            if (!saved) exit = Usage(err, "--save-layout " + request.saveLayout + ": " + state.Form.Status());
        }
    }
    // A stopped run has no drawing of its inputs: an empty or earlier one would be a wrong file.
    if (!request.elementsFile.empty() && !developed) {
        err << kProgram << ": --elements " << request.elementsFile << " not written: nothing was developed\n";
    } else if (!request.elementsFile.empty()) {
        const nlohmann::ordered_json elements = {{"flat", ElementsJson(surfaces.CadDraw1.Elements())},
                                                 {"sheet", ElementsJson(surfaces.CadDraw2.Elements())}};
        if (const TFileResult written = WriteFileAtomic(request.elementsFile, JsonText(elements, -1));
            !written)
            exit = Usage(
                err, "--elements " + request.elementsFile + ": " + SystemIOErrorText(written.SystemError));
    }
    if (request.json)
        out << JsonText(ResultJson(state, result, finalStatus, run.messenger.messages, surfaces.Material),
                        request.jsonIndent);
    return exit;
}

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    const auto parsed = ParseCliRequest(argc, argv, out, err);
    if (const CliExit* answered = std::get_if<CliExit>(&parsed)) return static_cast<int>(*answered);
    if (const auto& batch = std::get<TCliRequest>(parsed).batch)
        return static_cast<int>(RunCliBatchFile(*batch, out, err));
    return static_cast<int>(RunCliRequest(std::get<TCliRequest>(parsed), out, err));
}

}  // namespace plandor
