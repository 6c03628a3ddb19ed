#pragma once

#include "core/AppState.h"
#include "core/Surfaces.h"

namespace plandor {

// The developed segment of a regular cone in CadDraw1, with decorations, overlap and dimension
// marks. False when the developed radii or angle cannot make a pattern (a message says why).
bool DrawRegularConePattern(TAppState& state, TSurfaces& surfaces);
// The same outline for full-size output: arcs as short chords, no marks, a grey frame.
bool DrawRegularConePatternForPrint(TAppState& state, TSurfaces& surfaces);

// Bend lines, seam line and side cuts of a regular cone or a cylinder.
void DrawPatternDecorations(TAppState& state, TCadDraw& draw);

// True when side cuts are to be drawn; fills the cut widths (from the arc lengths when given).
bool CheckSideCuts(TAppState& state);
// top_cut_angle and bot_cut_angle from the cut widths.
void ComputeCutAngles(T3DCone& cone);

// Longest chord of the print form's arcs, and the most chords one arc is split into.
inline constexpr double kPrintChordLength = 0.2;
inline constexpr int kMaxPrintChords = 20000;
// A bends count from a file or script is drawn with at most one line per degree.
inline constexpr int kMaxBendLines = 360;

}  // namespace plandor
