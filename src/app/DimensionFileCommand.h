#pragma once

#include <string>
#include <string_view>

namespace plandor {

struct TAppState;
struct TSurfaces;

// The "Dimension File" command after its save dialog: `chosenPath` is the dialog's answer (empty
// when it was cancelled), `layoutName` the current layout name, which opens the file. A cone is
// developed with its listing at 40 divisions (the modified-cone development, also for a regular
// cone; a cylinder with a tilted end through the cut-cylinder development; a plain cylinder writes
// nothing) and the whole file is written at once; then the cone is calculated again as the user
// would. A file that cannot be written is reported on the status line, and the report outlives
// that calculation. A square-to-round lists its bend angles and true lengths (no calculation
// follows). A spiral flight lists its
// cutting sizes; the pipe layout only says it has no dimension file. Returns
// true when a file was written.
bool DimensionFileCommand(TAppState& app, TSurfaces& surfaces, std::string_view layoutName,
                          const std::string& chosenPath);

// False when the current part has no dimension file to write: a plain cylinder (its stretch-out
// is a rectangle of the figures the panel shows) or a cone whose sizes are not all given.
bool HasDimensionFile(const TAppState& app);

}  // namespace plandor
