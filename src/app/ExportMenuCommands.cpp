/*
 * The export menu commands, each run in the same order: clear the status line, ask for a path
 * through the save dialog with a name proposed from the layout file, pass the answer to the export
 * command, and announce a written file. A cancelled dialog gives an empty path, and the export
 * commands treat that as nothing to do. The PDF command calls the export twice. The first call,
 * with an empty path, only develops and tiles the pattern to report the page count, and the file
 * is asked for only if that succeeded.
 */
#include "app/ExportMenuCommands.h"

#include <string>

#include "app/ExportCommands.h"
#include "app/FileDialogs.h"
#include "app/AppState.h"
#include "app/LayoutQueries.h"
#include "app/UnsavedLayout.h"
#include "output/LayoutFile.h"

namespace plandor {

namespace {

// Passed to the dialog as its extension list, so only DXF, CDL and IGES are offered.
constexpr const char* kCadExtensions = "dxf,cdl,igs";

std::string AskCadFile(FileDialogs& dialogs, const TLayoutFileState& files, const char* title,
                       const char* filter, const char* suffix = "") {
    // The suffix goes after the default name, so the 3D command proposes the layout's name with
    // "-3d". The dialog asks before replacing a file.
    return AskSaveFile(dialogs, title, filter, kCadExtensions, DefaultOutputFileName(files, "") + suffix,
                       /*overwritePrompt=*/true);
}

// A successful save says so on the status line.
bool Saved(TAppState& app, bool written, const std::string& path) {
    if (written) ShowSaved(app, path);
    return written;
}

}  // namespace

bool SaveFlatPatternCadCommand(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                               FileDialogs& dialogs) {
    app.Form.ClearStatus();
    // The same test SaveFlatPatternCad uses to choose the modified export, so the dialog's title
    // matches the export that will run.
    const bool modified = app.LayoutType == kLayoutCone && (app.Cone.is_cylinder || IsModifiedCone(app.Cone));
    const std::string path = modified ? AskCadFile(dialogs, files, "Save Flat CAD", "2D Cad")
                                      : AskCadFile(dialogs, files, "Save 2D CAD", "CAD");
    return Saved(app, SaveFlatPatternCad(app, surfaces, path), path);
}

bool SaveSheetCadCommand(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                         FileDialogs& dialogs) {
    app.Form.ClearStatus();
    const std::string path = AskCadFile(dialogs, files, "Save 2D CAD", "CAD");
    return Saved(app, SaveSheetCad(app, surfaces, path), path);
}

bool Save3DCadCommand(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                      FileDialogs& dialogs) {
    app.Form.ClearStatus();
    // The wire model is proposed beside the flat pattern's files under a name of its own.
    const std::string path = AskCadFile(dialogs, files, "Save 3D CAD", "3D CAD", "-3d");
    return Saved(app, Save3DCad(app, surfaces, path), path);
}

bool SaveFlatPatternPdfCommand(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                               FileDialogs& dialogs, SystemViewer& viewer) {
    app.Form.ClearStatus();
    // A pattern that needs too many pages is refused before anyone is asked for a file name.
    if (SaveFlatPatternPdf(app, surfaces, PdfOptionsFromForm(app), "") != TPdfResult::Cancelled) return false;
    const std::string path =
        AskSaveFile(dialogs, "Save Pattern PDF", "PDF", "pdf", DefaultOutputFileName(files, "pdf"),
                    /*overwritePrompt=*/true);
    if (path.empty()) return false;
    // The options are read again, and the window caption is added as the document title, which the
    // first pass did not need.
    TPdfOptions options = PdfOptionsFromForm(app);
    options.title = files.Caption;
    // The pattern is developed again for the real write; a write failure has already put its text
    // with the path on the status line.
    if (SaveFlatPatternPdf(app, surfaces, options, path) != TPdfResult::Written) return false;
    ShowSaved(app, path);
    // The viewer opens only a file that was written.
    viewer.Open(path);
    return true;
}

}  // namespace plandor
