#pragma once

#include "core/solid/SolidModel.h"
#include "core/square/SquareTable.h"

namespace plandor {

// The solid builders' inputs of a square-to-round: the bottom size is the width, 4·B points
// round the top.
SolidInputs SquareSolidInputs(const TSquareInputs& in, int units);

// The transition's solid: the end planes placed, then (unless skipMesh) the quad strip with the
// top points as the top list and their corners as the bottom list, Fastest normals. The fan of a
// corner makes quads whose two bottom points coincide; a twin pair's quad is its side face.
// Returns the true-length table in unscaled inches (empty with skipMesh).
TSquareTable build_square_model(TSolidModel& model, const TSquareInputs& in, int units,
                                bool skipMesh = false);

}  // namespace plandor
