#pragma once

#include <array>
#include <vector>

#include "core/pattern/FlatPattern.h"

namespace plandor {

// An overlap flap as drawn: its side line's two ends and the flap edge's two ends, in order
// round the flap.
using TFlap = std::array<TFlatPoint, 4>;

// Draws the flap beside the side line from `sideA` to `sideB`: its edge, the side line moved out to
// `edgeA`-`edgeB`, and the two end lines joining the edge to the side line's ends, so that the flap
// and the piece form a closed outline for the cutting table. Returns the flap as drawn.
TFlap AddFlap(TFlatPattern& pattern, TFlatPoint sideA, TFlatPoint sideB, TFlatPoint edgeA, TFlatPoint edgeB);

// True when the two flaps of a piece overlap: a pattern so nearly closed that the flaps reach
// across the gap between its side lines, where neither can be cut.
bool FlapsCross(const TFlap& a, const TFlap& b);

// The status-line warning for such flaps.
TEngineMessage FlapsCrossNote();

// Extents of the strokes that are cut (outline, flaps, side cuts), arcs by their true reach.
TPatternExtents CutExtents(const TFlatPattern& pattern);

}  // namespace plandor
