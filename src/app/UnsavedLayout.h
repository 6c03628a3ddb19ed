#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plandor {

struct TAppState;
struct TSurfaces;
struct TLayoutFileState;
class FileDialogs;

// The layout as it stands is the one not to warn about (the window marks it when it first opens;
// loading and saving a layout file mark it themselves).
void MarkLayoutClean(const TAppState& app, TLayoutFileState& files);

// True when a field or option of the layout differs from the layout as last loaded, saved or
// first shown. The unit system and the layout type shown are settings, not edits of the layout.
bool HasUnsavedEdits(const TAppState& app, const TLayoutFileState& files);

// The question asked before unsaved edits would be lost.
inline constexpr const char* kUnsavedBody = "Your changes will be lost if you don't save them.";
// "Save changes to pump.layout?", or "Save changes to the layout?" before any file.
std::string UnsavedQuestion(const TLayoutFileState& files);

// Before the window closes or another layout replaces this one: with unsaved edits, asks the
// question with Save / Discard / Cancel. Save runs Save Definition. True when the caller may go
// on: no unsaved edits, Discard, or a save that wrote the file; false for Cancel and for a save
// that was cancelled or failed (then nothing is to be closed or loaded).
bool ConfirmUnsavedEdits(TAppState& app, TLayoutFileState& files, FileDialogs& dialogs);

// The window is to close (Quit, its close box): the question above, then the settings file when
// there is an application folder to keep it in. False when the window is to stay.
bool QuitCommand(TAppState& app, TLayoutFileState& files, FileDialogs& dialogs);

// The File menu's recent layouts as captions, in order: "&1 pump.layout" ... (a file name two
// entries share is shown with its folder; "&" doubled so that it shows).
std::vector<std::string> RecentLayoutCaptions(const TLayoutFileState& files);

// Picks recent layout `index`: a file that is gone is taken off the list and the status line says
// so; otherwise unsaved edits are asked about, then the file is loaded and calculated quietly as
// Load Definition does. True when loaded.
bool OpenRecentLayoutCommand(TAppState& app, TSurfaces& surfaces, TLayoutFileState& files,
                             FileDialogs& dialogs, std::size_t index);

// After a save that wrote `path`: "Saved <path>" on the status line, with a note the save left
// there (the page count of a PDF) after it.
void ShowSaved(TAppState& app, const std::string& path);

}  // namespace plandor
