#pragma once

#include "core/cone/ConeDevelopment.h"

namespace plandor {

// The developed segment of a regular cone from its solved record: outline, decorations, overlap
// and, on screen, the dimension marks. The full-size form differs: a cutting table follows
// lines, so the arcs become chords of at most kPrintChordLength, the marks are left out and a
// grey frame marks the piece's extents. Stops when the developed radii or angle cannot make a
// pattern.
TConeDevelopment DevelopRegularCone(const T3DCone& cone, const TConeDecorations& decorations,
                                    PatternStyle form = PatternStyle::Screen);

// Why the record's developed radii and angle make no pattern; nothing when they do.
TEngineMessage CheckRegularConeRadii(const T3DCone& cone);

// top_cut_angle and bot_cut_angle from the cut widths.
void ComputeCutAngles(T3DCone& cone);

}  // namespace plandor
