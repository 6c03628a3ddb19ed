#pragma once

namespace plandor {

class TCadDraw;
class TFlatPattern;
struct TSurfaces;

// Fits the view to everything the surface shows now, marks and their letters included: the
// extents are measured afresh, since a surface only widens them as elements arrive and would
// otherwise fit an earlier, larger drawing (or one in other units).
void FitDrawing(TCadDraw& draw);

// Draws the window's flat pattern on CadDraw1, fitted, and keeps where its dimension letters stand.
void ShowFlatPattern(TSurfaces& surfaces, const TFlatPattern& pattern);

}  // namespace plandor
