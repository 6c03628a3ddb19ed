#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/Surfaces.h"
#include "core/pipe/PipeIntersection.h"

namespace plandor {

class TCadDraw;

// The pipe page's field of the branch angle; empty means a square tee (90 degrees).
inline constexpr const char* kBranchAngleField = "PipeAngleEdit";

// The pipe page's path of the calculation driver: reads the page's own fields (main and branch
// diameter, offset, branch angle, thickness) into the record, then develops the branch's
// stretch-out, builds the solid and fills the results ("Pipe Intersection Dimensions"), or says why
// not. A field that cannot be read, or a page with neither diameter, hides the results (BadField);
// one diameter given is NotEnough, with its message unless quiet.
CalcResult PipePath(TAppState& state, TSurfaces& surfaces, bool quiet);

// The current record developed again for an output of its own (full-size print, dimension file,
// the command line's report), leaving the record and the window as they are; a stop is shown in a
// message window.
TPipeDevelopment DevelopPipeForOutput(TAppState& state, PatternStyle form);

// The full-size form (the cut curve in 100 pieces) into `flat`; false when the record holds no
// branch.
bool DrawPipeForPrint(TAppState& state, TCadDraw& flat);

// The 3D wire model of "Save 3D CAD" into `draw`, in inches: each element from the free end to the
// main pipe's surface, then the two rings. False, with a note on the status line, when the record
// holds no branch.
bool DrawPipeWireModel(TAppState& state, TCadDraw& draw);

// The dimension file of this layout after its save dialog (empty path: cancelled): the ordinate
// table of the stretch-out. A file that cannot be written is reported on the status line.
bool PipeDimensionFile(TAppState& state, std::string_view layoutName, const std::string& path);

// Element lengths (inches) at the stations of the record's stretch-out, in station order; empty
// when the record holds no branch.
std::vector<double> PipeElementLengths(const TAppState& state);

}  // namespace plandor
