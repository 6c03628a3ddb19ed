#pragma once

#include <vector>

#include "core/input/LayoutDefinition.h"
#include "core/pipe/PipeIntersection.h"
#include "core/solid/SolidModel.h"

namespace plandor {

// The branch's two rings at the stretch-out's stations (n + 1 points, the seam repeated at the
// end) in the solid's model frame, unscaled inches: the main pipe's axis is the model's Y axis, the
// branch leaves it towards +X (leaning down, to +Y, when it meets the main pipe at an angle) and
// its offset lies along -Z. `cut` lies on the main pipe's surface (x^2 + z^2 = (D/2)^2), `freeEnd`
// on the plane square to the branch axis; the distance from freeEnd[i] to cut[i] is the
// stretch-out's ordinate at station i.
struct TPipeRings {
    std::vector<TVec3> cut;
    std::vector<TVec3> freeEnd;
};
TPipeRings PipeRings(const TPipeBranch& branch, int divisions);

// The solid of a developed branch: the main pipe (SpiralPipe) upright through the origin, as long
// as 2.5 D or as the branch reaches along it, and the branch (Mesh1, pipe material) from the
// saddle curve on the main pipe to its free end. The model is scaled as the layout's rule says.
// Nothing is built for a record that does not develop.
void build_pipe_model(TSolidModel& model, const T3DPipe& pipe);

// The 3D wire model of the branch in CAD coordinates (inches; CAD Z along the main pipe's axis, so
// that model point (x, y, z) is written (x, z, -y) as for the cones): element i from the free end
// to the cut for every station, then the free-end ring and the cut ring.
struct TPipeWireLine {
    TVec3 a;
    TVec3 b;
};
std::vector<TPipeWireLine> PipeWireModel(const T3DPipe& pipe);

}  // namespace plandor
