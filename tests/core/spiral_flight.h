#pragma once

#include "core/input/LayoutDefinition.h"

namespace plandor::testing {

// A spiral record with its three sizes typed (inches).
inline T3DSpiral Flight(float od, float id, float pitch) {
    T3DSpiral s;
    s.Spiral_OD = od;
    s.Spiral_ID = id;
    s.Spiral_Pitch = pitch;
    return s;
}

}  // namespace plandor::testing
