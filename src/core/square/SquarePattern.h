#pragma once

#include "core/input/LayoutDefinition.h"
#include "core/pattern/FlatPattern.h"
#include "core/square/SquareTable.h"

namespace plandor {

class TDimensionListing;

// A developed square-to-round transition, or the message that stopped it.
//
// The pattern is one closed outline, drawn in this order: the first seam up from its foot on the
// +X side, the top edge from the seam through entries 1, 2, … (half chords at the seams, every
// other chord between consecutive top points), the closing seam down, and the bottom edge back
// from the closing seam's foot through the corners to the first seam's foot. The bend lines
// follow, each from its corner to its top point, in listing order (entries 1, 2, …, 4·B - 1, 0;
// a half pattern ends with entry 2·B), then the grey frame along the extents.
//
// Each seam runs from the middle of the +X (or, for a half pattern, -X) side's twin chord square
// to that side, so the two pieces of the side add up to its length and both seams have the seam's
// true length. The first side's corner (+W/2, -L/2) sits at the origin, the side runs along +X
// and the pattern lies above it.
struct TSquareDevelopment {
    TFlatPattern pattern;
    TSquareTable table;     // the bend lines developed, for the listing and the solid
    TSquareInputs inputs;   // as used: a half pattern the top did not allow is off here
    double flatWidth = 0;   // Width X: the frame's size
    double flatHeight = 0;  // Height Y
    double area = 0;        // one whole transition: the developed triangles, square inches
    TEngineMessage error;   // what stopped the development
    TEngineMessage note;    // status line: the half pattern was switched off
    explicit operator bool() const { return !error; }
};

// Develops the transition: the full pattern, or half of it (from the +X seam to the middle of the
// -X side) when asked and the top is neither shifted nor tilted. Stops with "Not Enough
// Dimensions" for missing sizes and with the construction's message when a triangle cannot be
// laid (circles that miss each other or share their centre).
TSquareDevelopment develop_square_pattern(const TSquareInputs& in);

// The record's development: its inputs (SquareInputs) with the half-pattern option.
TSquareDevelopment develop_square_pattern(const T3DCone& cone, bool halfPattern);

// The dimension file of this layout: the bend angles in listing order (entry 1, the bend at 0° on
// the +X side, first; entry 0 last), then the true-length table shops lay the pattern out from:
// each bend line's corner (A..D), true length and the chord to the next top point.
void write_square_bend_angles(TDimensionListing& out, const TSquareTable& table);

}  // namespace plandor
