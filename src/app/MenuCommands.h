#pragma once

#include <string>
#include <vector>

namespace plandor {

struct TAppState;
struct TSurfaces;
struct TLayoutFileState;
class FileDialogs;
class SystemViewer;

// "Save Definition": the inputs are read as for a calculation; when they are good, the save dialog
// proposes the layout's name in AppFolder and asks before replacing a file. True when saved; the
// status line then says "Saved <file>".
bool SaveDefinitionCommand(TAppState& app, TLayoutFileState& files, FileDialogs& dialogs);

// "Load Definition": unsaved edits are asked about first (ConfirmUnsavedEdits), then the open
// dialog in AppFolder; the chosen file is loaded and calculated quietly. True when a file was loaded.
bool LoadDefinitionCommand(TAppState& app, TSurfaces& surfaces, TLayoutFileState& files,
                           FileDialogs& dialogs);

// "Clear Data": empties the inputs of the current layout type. Edits count again at once: the
// flag the clearing sets to keep its own rewrites out is cleared here, not at some later mouse-up.
void ClearDataCommand(TAppState& app);

// "Index" of the Help menu: the manual "PlandorHelp.pdf" from AppFolder, else from the first of
// `programFolders` (beside the program, then its installation: `ManualFoldersBeside`) that has it,
// in the system's viewer; or a message naming every path looked at when none has it.
void HelpCommand(TAppState& app, const TLayoutFileState& files, SystemViewer& viewer,
                 const std::vector<std::string>& programFolders = {});

// A mouse button released anywhere on the window: edits count again.
void WindowMouseUp(TAppState& app);

// The window's width or height after a resize: 399 pixels or less becomes 410.
int ResizedExtent(int extent);

}  // namespace plandor
