#pragma once

#include <cstdint>

#include "core/cone/ConeSolver.h"
#include "core/input/LayoutDefinition.h"

namespace plandor {

struct TAppState;

// Quantities several layouts share, taken from the square-to-round inputs while that layout is
// current and from the cone inputs otherwise.
bool IsSquareToRound(const TAppState& app);
double TopDiameter(const TAppState& app);
double BottomSize(const TAppState& app);
double LayoutHeight(const TAppState& app);
double TopXShift(const TAppState& app);
double TopYShift(const TAppState& app);
double TopTilt(const TAppState& app);

// Bend lines asked for by the bends control: its whole part when that is 4 or more, else 0.
int32_t BendCount(const TAppState& app);

}  // namespace plandor
