#pragma once

#include "core/cone/ConeDevelopment.h"

namespace plandor {

// The developed wall of a plain cylinder: a rectangle as wide as the perimeter (or its segment's
// share) and as high as the cylinder, with its dimension marks and overlap.
TConeDevelopment DevelopCylinder(const T3DCone& cone);

}  // namespace plandor
