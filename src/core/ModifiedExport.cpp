/*
 * Redraws a cone or cylinder pattern at the given division count for export, choosing the pattern
 * kind from the cylinder flag and the tilt flags.
 */
#include "core/ModifiedExport.h"

#include "core/Calculate.h"
#include "core/CutCylinder.h"
#include "core/CylinderPattern.h"
#include "core/ModifiedCone.h"

namespace plandor {

bool RedrawModifiedPatternForExport(TAppState& state, TSurfaces& surfaces, int divisions) {
    state.CircleDivisions = divisions;
    bool drawn = true;
    // The plain rectangle reports no result, so that case stays true.
    if (!state.Cone.is_cylinder)
        drawn = DrawModifiedConePattern(state, surfaces);
    else if (ModificationFlags(state, false) & (4 | 8 | 16))
        drawn = DrawCutCylinderPattern(state, surfaces);
    else
        DrawCylinderPattern(state, surfaces);
    // This runs on failure too.
    state.CircleDivisions = 40;
    return drawn;
}

}  // namespace plandor
