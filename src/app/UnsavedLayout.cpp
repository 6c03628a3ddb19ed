/*
 * Tracks whether the form's layout differs from a snapshot taken when it was last loaded, saved or
 * first shown. Quitting and opening a recent layout are guarded by a Save/Discard/Cancel question
 * built on that comparison. Until MarkLayoutClean has taken a snapshot, no edits are reported. The
 * recent-layout captions and the saved note on the status line are built here too.
 */
#include "app/UnsavedLayout.h"

#include <sys/stat.h>

#include <algorithm>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/LayoutFileForm.h"
#include "app/MenuCommands.h"
#include "app/SettingsFileForm.h"
#include "output/LayoutFile.h"

namespace plandor {

namespace {

// The message window with Save, Discard and Cancel.
constexpr int kSaveDiscardCancel = 7;

// Doubles every ampersand so the menu shows it: "A&B" becomes "A&&B". The search resumes two
// characters past the insert, so it skips both the new and the old ampersand.
std::string ShownInMenu(std::string text) {
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 2))
        text.insert(at, 1, '&');
    return text;
}

}  // namespace

void MarkLayoutClean(const TAppState& app, TLayoutFileState& files) {
    files.CleanLayout = LayoutDocumentOfForm(app);
}

bool HasUnsavedEdits(const TAppState& app, const TLayoutFileState& files) {
    if (!files.CleanLayout) return false;
    TLayoutDocument now = LayoutDocumentOfForm(app);
    // Units and layout type are copied from the snapshot, so a change of either alone compares
    // equal.
    now.Units = files.CleanLayout->Units;
    now.LayoutType = files.CleanLayout->LayoutType;
    return now != *files.CleanLayout;
}

std::string UnsavedQuestion(const TLayoutFileState& files) {
    return "Save changes to " +
           (files.CurrentLayoutFile.empty() ? std::string("the layout") : FileNameOf(files.CurrentLayoutFile)) +
           "?";
}

bool ConfirmUnsavedEdits(TAppState& app, TLayoutFileState& files, FileDialogs& dialogs) {
    if (!HasUnsavedEdits(app, files)) return true;
    switch (app.Messages.ShowMessageWindow(UnsavedQuestion(files), kUnsavedBody, kSaveDiscardCancel)) {
        // Whether the caller may go on rests on the save itself; a cancelled save dialog or a
        // failed write stops it.
        case mrYes: return SaveDefinitionCommand(app, files, dialogs);
        case mrNo: return true;
        default: return false;  // Cancel, or the window closed by its close box
    }
}

bool QuitCommand(TAppState& app, TLayoutFileState& files, FileDialogs& dialogs) {
    if (!ConfirmUnsavedEdits(app, files, dialogs)) return false;
    // Without an application folder (a window made for a test) there is nowhere to keep settings.
    if (!files.AppFolder.empty()) SaveSettings(app, files);
    return true;
}

std::vector<std::string> RecentLayoutCaptions(const TLayoutFileState& files) {
    std::vector<std::string> captions;
    const std::vector<std::string>& recent = files.RecentLayouts;
    for (std::size_t i = 0; i < recent.size(); ++i) {
        const std::string name = FileNameOf(recent[i]);
        // A file name that appears more than once in the list is shown with its full path, so the
        // entries can be told apart.
        const bool shared = std::count_if(recent.begin(), recent.end(), [&](const std::string& other) {
                                return FileNameOf(other) == name;
                            }) > 1;
        captions.push_back("&" + std::to_string(i + 1) + " " + ShownInMenu(shared ? recent[i] : name));
    }
    return captions;
}

bool OpenRecentLayoutCommand(TAppState& app, TSurfaces& surfaces, TLayoutFileState& files,
                             FileDialogs& dialogs, std::size_t index) {
    app.Form.ClearStatus();
    if (index >= files.RecentLayouts.size()) return false;
    const std::string path = files.RecentLayouts[index];
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // The entry is removed before returning, so later entries move down one index.
        files.RecentLayouts.erase(files.RecentLayouts.begin() + static_cast<std::ptrdiff_t>(index));
        app.Form.SetStatus("Layout file " + path + " is gone; it was taken off the recent layouts");
        return false;
    }
    if (!ConfirmUnsavedEdits(app, files, dialogs)) return false;
    return LoadLayoutFile(app, files, path, [&] { Calculate(app, surfaces, /*quiet=*/true); }) ==
           LayoutLoad::Loaded;
}

void ShowSaved(TAppState& app, const std::string& path) {
    const std::string note = app.Form.Status();
    // A note already on the status line is kept after the saved path, two spaces apart.
    app.Form.SetStatus("Saved " + path + (note.empty() ? "" : "  " + note));
}

}  // namespace plandor
