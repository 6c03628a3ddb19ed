#pragma once

#include <vector>

#include "core/input/LayoutDefinition.h"
#include "core/pattern/DrawPattern.h"
#include "core/pattern/FlatPattern.h"

namespace plandor {

// What is drawn on a cone-family pattern besides its outline.
struct TConeDecorations {
    int bendLines = 0;      // bend lines across the pattern: 0, or 4 and more
    bool seamLine = false;  // the seam line at the record's Seam_Angle, when that is above 0
    bool sideCuts = false;  // side cuts at the record's cut widths, which were checked
};

// A modified cone's drawn edges, top and bottom: entry k is the station k * 360 / n degrees around
// the part (n + 1 entries, the last one closing the pattern at the seam), a point of the exact
// development. Bend, seam and side-cut lines are placed on them at their exact angles.
struct TEdgeTables {
    std::vector<TFlatPoint> top;
    std::vector<TFlatPoint> bottom;
};

// A development of the cone family: the pattern and the record with the figures the development
// works out (flat sizes, chords, overlap extents, cut angles, the modified cone's flat angle), or
// the message that stopped it.
struct TConeDevelopment {
    TFlatPattern pattern;
    T3DCone cone;
    TEngineMessage error;
    std::vector<TEngineMessage> notes;  // warnings about a pattern that was drawn
    TEdgeTables tables;  // a modified cone's drawn edges
    explicit operator bool() const { return !error; }
};

// Most samples per edge a development takes from a caller's division count.
inline constexpr int kMaxEdgeDivisions = 20000;
// A bends count from a file or script is drawn with at most one line per degree.
inline constexpr int kMaxBendLines = 360;

}  // namespace plandor
