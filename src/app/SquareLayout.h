#pragma once

#include <string>
#include <string_view>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/Surfaces.h"
#include "core/square/SquarePattern.h"

namespace plandor {

class TCadDraw;

// The square-to-round path of the calculation, after the inputs were read: the sizes checked,
// the half pattern switched off (with a note on the status line) when the top is shifted or
// tilted, the solid built, the pattern developed and drawn, and the results shown ("Square to
// Round Dimensions", Width X, Height Y, the area of one transition and its weight). The bends per
// corner are clamped to 4..10 and NumberOfBendsLabel shows the value used. A development that
// stops shows its message and leaves the flat surface empty.
CalcResult SquarePath(TAppState& state, TSurfaces& surfaces, bool quiet);

// The current record developed for an output of its own (full-size print, dimension file, the
// command line's report) with the window's half-pattern choice; the record, the window and the
// surfaces stay as they are. A stop comes back in the development's error.
TSquareDevelopment DevelopSquareForOutput(const TAppState& state);

// The full-size form of the pattern into `flat` (no dimension lines); false, with the message
// shown, when the record cannot be developed.
bool DrawSquareForPrint(TAppState& state, TCadDraw& flat);

// The transition's 3D wire model in inches, model point (x, y, z) written as (x, z, -y): the top
// chords, the rectangle's four sides, every bend line, and the points (0, 0, 0) and the top centre
// (Xs, Ys, H). False, with a note on the status line, when the record holds no transition.
bool DrawSquareWireModel(TAppState& state, TCadDraw& draw);

// The dimension file of this layout after its save dialog (an empty path: cancelled): the bend
// angles and the true-length table of the record's transition. A file that cannot be written is
// reported on the status line. True when the file was written.
bool SquareDimensionFile(TAppState& state, std::string_view layoutName, const std::string& path);

}  // namespace plandor
