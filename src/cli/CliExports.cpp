/*
 * Writes the files asked for after the run's calculation, each through the command the window
 * uses, and turns each failure into a one-line reason taken from the form's status. After every
 * export that runs, `restore` is called, so the next export starts from the run's own calculation
 * and not from the one that command left. A failed file sets the result to Usage but does not stop
 * the exports after it.
 */
#include "cli/CliExports.h"

#include <algorithm>
#include <string_view>

#include "app/AppState.h"
#include "app/DimensionFileCommand.h"
#include "app/ExportCommands.h"
#include "app/Surfaces.h"
#include "cli/CliRun.h"
#include "output/LayoutFile.h"

namespace plandor {

namespace {

// A name's position in this table is the paper index stored in the PDF options, so the order must
// follow the paper table: "A4" is at position 5 and gives `options.paper = 5`.
constexpr const char* kPaperNames[] = {"Letter", "A0", "A1", "A2", "A3", "A4",    "A5",
                                       "B1",     "B2", "B3", "B4", "B5", "Legal", "11x17"};

// Returns Usage so that a caller can report and set its exit status in one assignment.
CliExit Failed(std::ostream& err, const std::string& option, const std::string& reason) {
    err << "plandor-cli: " << option << ": " << reason << '\n';
    return CliExit::Usage;
}

}  // namespace

std::span<const char* const> CliPaperNames() {
    return kPaperNames;
}

CliExit RunCliExports(TAppState& state, TSurfaces& surfaces, const TLayoutFileState& files,
                      const TCliExports& exports, bool developed, std::ostream& err,
                      const std::function<void()>& restore) {
    if (!exports.Any()) return CliExit::Done;
    // Nothing developed is not an export failure: Done is returned and the calculation's own
    // status carries the exit code.
    if (!developed) {
        err << "plandor-cli: nothing was developed, no file written\n";
        return CliExit::Done;  // the calculation's own exit status says why
    }
    CliExit exitCode = CliExit::Done;
    if (!exports.dims.empty() && !HasDimensionFile(state)) {
        // Nothing is wrong with the file or the part: there is only nothing to list.
        err << "plandor-cli: --dims: a plain cylinder has no dimension file; nothing written\n";
    } else if (!exports.dims.empty()) {
        const bool written = DimensionFileCommand(state, surfaces, files.CurrentLayoutName, exports.dims);
        // A failed write with a status is a failure; without one it is only a note and the exit
        // status stays Done.
        if (!written && !state.Form.Status().empty())
            exitCode = Failed(err, "--dims " + exports.dims, state.Form.Status());
        else if (!written)
            err << "plandor-cli: --dims: this layout has no dimension file\n";
        restore();
    }
    // An empty path skips the export without calling `restore`; a failure still lets the exports
    // after it run.
    auto cad = [&](const char* option, const std::string& path, auto command) {
        if (path.empty()) return;
        if (!command(state, surfaces, path))
            exitCode = Failed(err, std::string(option) + " " + path, state.Form.Status());
        restore();
    };
    cad("--flat", exports.flat, SaveFlatPatternCad);
    cad("--sheet", exports.sheet, SaveSheetCad);
    cad("--solid", exports.solid, Save3DCad);

    if (!exports.pdf.empty()) {
        TPdfOptions options = PdfOptionsFromForm(state);
        options.title = files.Caption;
        // A paper name not in the table, the empty one included, leaves the paper that
        // PdfOptionsFromForm took from the form.
        const auto paper = std::find(std::begin(kPaperNames), std::end(kPaperNames), exports.paper);
        if (paper != std::end(kPaperNames)) options.paper = static_cast<int>(paper - std::begin(kPaperNames));
        if (!exports.orientation.empty()) options.landscape = exports.orientation == "landscape";
        // "thin" gives 0, "thick" gives 2, and any other value, "medium" included, gives 1.
        if (!exports.line.empty())
            options.lineWidth = exports.line == "thin" ? 0 : exports.line == "thick" ? 2 : 1;
        const TPdfResult result = SaveFlatPatternPdf(state, surfaces, options, exports.pdf);
        // On success the status the PDF command left is printed; on failure an empty status is
        // replaced by "nothing to print".
        if (result == TPdfResult::Written)
            err << "status: " << state.Form.Status() << '\n';
        else
            exitCode = Failed(err, "--pdf " + exports.pdf,
                              state.Form.Status().empty() ? "nothing to print" : state.Form.Status());
        restore();
    }
    return exitCode;
}

}  // namespace plandor
