#pragma once

#include "core/AppState.h"
#include "core/Surfaces.h"

namespace plandor {

// Draws a modified cone or a cylinder again with `divisions` samples per edge for a CAD file (150
// for the flat CAD export): a cylinder with no tilt as the plain rectangle, a cylinder with a
// tilted end as the cut cylinder, anything else as the modified cone. CircleDivisions is 40 again
// afterwards. False when nothing could be drawn.
bool RedrawModifiedPatternForExport(TAppState& state, TSurfaces& surfaces, int divisions);

inline constexpr int kFlatCadExportDivisions = 150;

}  // namespace plandor
