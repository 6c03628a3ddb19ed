#include "app/ExportMenuCommands.h"

#include <string>

#include "app/ExportCommands.h"
#include "app/FileDialogs.h"
#include "app/AppState.h"
#include "app/LayoutQueries.h"
#include "output/LayoutFile.h"

namespace plandor {

namespace {

constexpr const char* kCadExtensions = "dxf,cdl,igs";

std::string AskCadFile(FileDialogs& dialogs, const TLayoutFileState& files, const char* title,
                       const char* filter) {
    return AskSaveFile(dialogs, title, filter, kCadExtensions, DefaultOutputFileName(files, ""),
                       /*overwritePrompt=*/true);
}

}  // namespace

bool SaveFlatPatternCadCommand(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                               FileDialogs& dialogs) {
    app.Form.ClearStatus();
    const bool modified = app.LayoutType == kLayoutCone && (app.Cone.is_cylinder || IsModifiedCone(app.Cone));
    const std::string path = modified ? AskCadFile(dialogs, files, "Save Flat CAD", "2D Cad")
                                      : AskCadFile(dialogs, files, "Save 2D CAD", "CAD");
    return SaveFlatPatternCad(app, surfaces, path);
}

bool SaveSheetCadCommand(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                         FileDialogs& dialogs) {
    app.Form.ClearStatus();
    return SaveSheetCad(app, surfaces, AskCadFile(dialogs, files, "Save 2D CAD", "CAD"));
}

bool Save3DCadCommand(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                      FileDialogs& dialogs) {
    app.Form.ClearStatus();
    return Save3DCad(app, surfaces, AskCadFile(dialogs, files, "Save 3D CAD", "3D CAD"));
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
    TPdfOptions options = PdfOptionsFromForm(app);
    options.title = files.Caption;
    if (SaveFlatPatternPdf(app, surfaces, options, path) != TPdfResult::Written) return false;
    viewer.Open(path);
    return true;
}

}  // namespace plandor
