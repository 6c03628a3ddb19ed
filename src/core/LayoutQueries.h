#pragma once

#include <cstdint>

#include "core/LayoutDefinition.h"

namespace plandor {

struct TAppState;

// Quantities several layouts share, taken from the square-to-round inputs while that layout is
// current and from the cone inputs otherwise.
bool IsSquareToRound(const TAppState& app);
float TopDiameter(const TAppState& app);
float BottomSize(const TAppState& app);
float LayoutHeight(const TAppState& app);
float TopXShift(const TAppState& app);
float TopYShift(const TAppState& app);
float TopTilt(const TAppState& app);

// A modified cone has its top shifted, an end tilted or an elliptical end; otherwise it is regular.
bool IsModifiedCone(const T3DCone& cone);
bool IsShiftedSquareTop(const T3DCone& cone);
bool IsEllipticalTop(const T3DCone& cone);
bool IsEllipticalBottom(const T3DCone& cone);

// Bend lines asked for by the bends control: its whole part when that is 4 or more, else 0.
int32_t BendCount(const TAppState& app);

// Moves the cone diameters to the middle of the material when they were measured to its outside
// or inside. Runs once after all inputs are read for a calculation.
void AdjustDiametersForThickness(T3DCone& cone);

}  // namespace plandor
