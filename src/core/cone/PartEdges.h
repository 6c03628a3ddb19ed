#pragma once

#include <vector>

#include "core/input/LayoutDefinition.h"
#include "core/pattern/FlatPattern.h"
#include "core/solid/SolidModel.h"
#include "core/solid/Vec3.h"

namespace plandor {

// The edges of a cone-layout part in double precision: the same points the solid places (ends
// sampled at equal polar angles, an elliptical end stretched to its width, a tilted end reached
// along the generators), point k at k * 360 / n degrees around the part.
struct TPartEdges {
    std::vector<TVec3> top;
    std::vector<TVec3> bottom;
    bool hasApex = false;  // the generators meet (a cone, not a cylinder)
    TVec3 apex;
};
TPartEdges PartEdges(const SolidInputs& in, int n);

// Why the part cannot be made: an end plane that meets the other end inside the part or runs
// through or past the apex, so that some generator has no length or points the wrong way.
// Nothing when every generator runs from the bottom up to the top, short of the apex.
TEngineMessage CheckEndPlanes(const SolidInputs& in);

}  // namespace plandor
