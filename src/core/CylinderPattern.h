#pragma once

#include "core/AppState.h"
#include "core/Surfaces.h"

namespace plandor {

// The developed rectangle of a plain cylinder in CadDraw1, with its width and height marks.
void DrawCylinderPattern(TAppState& state, TSurfaces& surfaces);

}  // namespace plandor
