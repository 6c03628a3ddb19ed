#pragma once

namespace plandor {

struct TAppState;
struct TSurfaces;
struct TLayoutFileState;
class FileDialogs;
class SystemViewer;

// The export menu items and the sheet's "Save CAD" button: the save dialog with its title, filter
// and proposed name, then the export command. Every dialog asks before replacing a file, and a
// file written is named on the status line ("Saved <file>").

// "Save Flat Pattern CAD": "Save Flat CAD" / "2D Cad" for a modified cone or a cylinder, otherwise
// "Save 2D CAD" / "CAD"; DXF, CDL or IGES.
bool SaveFlatPatternCadCommand(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                               FileDialogs& dialogs);
// The sheet's "Save CAD".
bool SaveSheetCadCommand(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                         FileDialogs& dialogs);
// "Save 3D CAD": proposes "<layout>-3d", the layout file's name (or "layout") with "-3d".
bool Save3DCadCommand(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                      FileDialogs& dialogs);
// "Save Flat Pattern PDF": the full-size pattern; a written file is opened in the system's viewer.
bool SaveFlatPatternPdfCommand(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                               FileDialogs& dialogs, SystemViewer& viewer);

}  // namespace plandor
