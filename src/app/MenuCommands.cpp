/*
 * Menu commands and window events of the main form: saving and loading layout definitions through
 * the file dialogs, clearing inputs, opening the manual, mouse-up and resize. Save reads every
 * input before any dialog appears, so a bad field stops it early. Load asks about unsaved edits
 * before its dialog and hands the loader a quiet calculation as a callback.
 */
#include "app/MenuCommands.h"

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/FileDialogs.h"
#include "app/LayoutFileForm.h"
#include "app/Manual.h"
#include "app/Surfaces.h"
#include "app/UnsavedLayout.h"

namespace plandor {

namespace {
// A resized width or height of 399 or less is replaced by 410; for example, 399 becomes 410 while
// 400 stays 400.
constexpr int kSmallestExtent = 399;
constexpr int kRestoredExtent = 410;
}  // namespace

bool SaveDefinitionCommand(TAppState& app, TLayoutFileState& files, FileDialogs& dialogs) {
    // Bad inputs stop the save before the dialog opens.
    if (!ReadAllInputs(app)) return false;
    const std::string path = AskSaveFile(dialogs, "Save Layout File", "layout", "layout",
                                         DefaultOutputFileName(files, "layout"), /*overwritePrompt=*/true);
    // An empty path means the dialog was cancelled.
    if (path.empty()) return false;
    if (!SaveLayoutFile(app, files, path)) return false;
    ShowSaved(app, files.CurrentLayoutFile);
    return true;
}

bool LoadDefinitionCommand(TAppState& app, TSurfaces& surfaces, TLayoutFileState& files,
                           FileDialogs& dialogs) {
    app.Form.ClearStatus();
    if (!ConfirmUnsavedEdits(app, files, dialogs)) return false;
    const std::string path = AskOpenFile(dialogs, "Load Layout File", "layout", "layout", files.AppFolder);
    if (path.empty()) return false;
    // The loader is given the quiet calculation as a callback and decides itself whether and when
    // to run it.
    const LayoutLoad result =
        LoadLayoutFile(app, files, path, [&] { Calculate(app, surfaces, /*quiet=*/true); });
    // Any load outcome other than Loaded counts as failure.
    return result == LayoutLoad::Loaded;
}

void ClearDataCommand(TAppState& app) {
    ClearLayoutInputs(app, app.LayoutType);
    app.Form.ChangeSuppressed = false;
}

void HelpCommand(TAppState& app, const TLayoutFileState& files, SystemViewer& viewer,
                 const std::vector<std::string>& programFolders) {
    // AppFolder comes first, so a manual there is preferred over copies beside the program.
    std::vector<std::string> folders{files.AppFolder};
    folders.insert(folders.end(), programFolders.begin(), programFolders.end());
    if (const std::string manual = FindManual(folders); !manual.empty()) {
        viewer.Open(manual);
        return;
    }
    std::string paths;
    // Builds one path per line with no leading newline, listing every place searched in search
    // order.
    for (const std::string& folder : folders) paths += (paths.empty() ? "" : "\n") + ManualPathIn(folder);
    // Message type 0 is the OK/warning window.
    app.Messages.ShowMessageWindow("Can't Find Help File ", paths, 0);
}

void WindowMouseUp(TAppState& app) {
    app.Form.ChangeSuppressed = false;
}

int ResizedExtent(int extent) {
    return extent <= kSmallestExtent ? kRestoredExtent : extent;
}

}  // namespace plandor
