#pragma once

#include "core/AppState.h"
#include "core/Surfaces.h"

namespace plandor {

// More pieces than this are counted but not drawn: a sheet typed in the wrong unit can hold
// millions, and the drawing would only be a grey blur.
inline constexpr int kMaxDrawnSegments = 2000;

// Where one segment reaches relative to its own centre (the apex), overlap flaps included.
struct TSegmentExtent {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
TSegmentExtent SegmentExtent(double S, double L, double A, const T3DCone& cone);

// Counts and draws the segments of the developed regular cone on the sheet, as entered and turned;
// returns the larger count.
int nest_segments(TAppState& state, TSurfaces& surfaces);
// One arrangement on a sheet a wide and b high, its right edge at x = off; returns its count.
int fill_sheet(TAppState& state, TSurfaces& surfaces, double a, double b, double S, double L, double A,
               double Wx, double Hn, double off);
void draw_nested_segment(const T3DCone& cone, TCadDraw& draw, double S, double L, double A, double cx,
                         double cy);
void draw_sheet_outline(TCadDraw& draw, double width, double height, double off);

}  // namespace plandor
