#pragma once

#include <vector>

#include "core/input/LayoutDefinition.h"
#include "core/solid/SolidModel.h"

namespace plandor {

// Points of one turn of a helix of the given radius about the model's vertical axis, rising one
// pitch: kSpiralHelixPoints points, the last closing the turn, point i at angle 360 i / 40 and
// y = -(i + 1) P / 40 (the model's Y points down). Inches, true size.
inline constexpr int kSpiralHelixPoints = 41;
std::vector<TPoint3D> spiral_helix(double radius, double pitch);

// The solid builders' inputs of a flight (the scale rule and the camera read the outer diameter
// and the pitch).
SolidInputs SpiralSolidInputs(const T3DSpiral& spiral, int units);

// Two consecutive turns of the flight on its shaft: the blade between the inner helix (radius
// ID/2) and the outer helix (OD/2) as an open quad strip in Mesh1, a copy in Mesh2 one pitch
// along, both turned so the axis lies across the view, and the shaft SpiralPipe (ID wide, two
// pitches long) under them. The outlines are the inner (top) and outer (bottom) helix. A flight
// larger than 50 or smaller than 2 in outer diameter or pitch is scaled by model_scale.
void build_spiral_model(TSolidModel& model, const T3DSpiral& spiral, int units);

}  // namespace plandor
