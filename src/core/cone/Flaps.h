#pragma once

#include <array>
#include <vector>

#include "core/pattern/FlatPattern.h"

namespace plandor {

// An overlap flap as drawn: its side line's two ends and the flap edge's two ends, in order
// round the flap.
using TFlap = std::array<TFlatPoint, 4>;

// True when the two flaps of a piece overlap: a pattern so nearly closed that the flaps reach
// across the gap between its side lines, where neither can be cut.
bool FlapsCross(const TFlap& a, const TFlap& b);

// The status-line warning for such flaps.
TEngineMessage FlapsCrossNote();

// Extents of the strokes that are cut (outline, flaps, side cuts), arcs by their true reach.
TPatternExtents CutExtents(const TFlatPattern& pattern);

}  // namespace plandor
