#pragma once

#include <string>

namespace plandor {

struct TAppState;
struct TSurfaces;
class TCadDraw;

// The export commands after their save dialog: `path` is the dialog's answer, empty when it was
// cancelled (then nothing happens). The format follows the extension: .dxf DXF, .cdl CDL,
// .igs/.iges IGES, .svg SVG, anything else DXF; every file carries the unit system as its export
// unit. Each command returns true when the file was written. A file that cannot be written is
// reported on the status line with its path ("Could not write PATH: TEXT"), and the report stays
// there through any calculation the command runs afterwards.

// Status-line text of a failed write.
std::string ExportFailureText(const std::string& path, int systemError);

// Which drawing a flat CAD export writes.
enum class TFlatSurface { Pattern, Sheet };

// Writes a copy of the flat pattern (layers 5-7 left out) or of the sheet (layers 5-8 left out)
// with its coordinates in display units; the surface itself is not touched.
bool FlatCadExport(TAppState& app, TSurfaces& surfaces, TFlatSurface which, const std::string& path);

// A modified cone or a cylinder drawn again at 150 divisions per edge for the file; then the
// Calculate command restores the drawing as the user had it.
bool ModifiedFlatCadExport(TAppState& app, TSurfaces& surfaces, const std::string& path);

// "Save Flat Pattern CAD": the modified export for modified cones and cylinders, the flat export
// of the pattern otherwise, then Calculate (not quiet).
bool SaveFlatPatternCad(TAppState& app, TSurfaces& surfaces, const std::string& path);

// The sheet tab's "Save CAD": the flat export of the sheet, then a quiet Calculate.
bool SaveSheetCad(TAppState& app, TSurfaces& surfaces, const std::string& path);

// "Save 3D CAD" of a cone or cylinder: the wire model of its two rims and the generators between
// them, model point (x, y, z) written as (x, z, -y) so that the CAD Z axis is the height. Other
// layouts say on the status line that they have no 3D export yet.
bool Save3DCad(TAppState& app, TSurfaces& surfaces, const std::string& path);
// The wire model alone, into `draw` (in inches, model frame turned as written).
void DrawConeWireModel(const TAppState& app, TCadDraw& draw);

// Samples per edge of a modified cone or cylinder drawn for a flat CAD file.
inline constexpr int kFlatCadExportDivisions = 150;

// Paper, orientation and line width of the full-size PDF.
struct TPdfOptions {
    int paper = 0;  // index into the paper table, 0 Letter ... 13 11x17
    bool landscape = false;
    int lineWidth = 1;  // 0 thin, 1 medium, 2 thick (points)
    std::string title;  // the main window's caption
};
// The options as the settings window holds them (PDFCombo, LandscapeRadio, LineThin/Medium/Thick).
TPdfOptions PdfOptionsFromForm(const TAppState& app);

// Results of the full-size PDF command.
enum class TPdfResult { Written, Cancelled, TooManyPages, NotDeveloped, WriteFailed };

// "Save Flat Pattern PDF": the pattern regenerated at print sampling (fine-sampling flag set,
// 360 or 100 divisions per turn) on a surface of its own, tiled over pages; the page count or the
// tile-limit message goes to the status line before the file is written. The window's pattern,
// result panel, circle division count and flag are as before afterwards. The viewer step is the
// caller's.
TPdfResult SaveFlatPatternPdf(TAppState& app, TSurfaces& surfaces, const TPdfOptions& options,
                              const std::string& path);

}  // namespace plandor
