#pragma once

#include "core/cone/ConeDevelopment.h"

namespace plandor {

// The developed wall of a plain cylinder: a rectangle as wide as the perimeter (or its segment's
// share) and as high as the cylinder, with its dimension marks, overlap and bend lines (evenly
// across the width, from the bottom edge to the top).
TConeDevelopment DevelopCylinder(const T3DCone& cone, const TConeDecorations& decorations = {});

}  // namespace plandor
