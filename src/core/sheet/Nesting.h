#pragma once

#include <string>
#include <vector>

#include "cad/CadDraw.h"
#include "core/input/LayoutDefinition.h"
#include "core/pattern/FlatPattern.h"

namespace plandor {

// More pieces than this are counted but not drawn: a sheet typed in the wrong unit can hold
// millions, and the drawing would only be a grey blur.
inline constexpr int kMaxDrawnSegments = 2000;

// Where one segment reaches relative to its own centre (the apex), overlap flaps included.
struct TSegmentExtent {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};
TSegmentExtent SegmentExtent(double S, double L, double A, const T3DCone& cone);

// Pieces on the sheet as entered and turned (the second only for a sheet that is not square), or
// why nothing was nested, and what the nesting said on the way, in order.
struct TNesting {
    int first = 0;
    int second = 0;
    std::string problem;
    std::vector<TEngineMessage> messages;
};

// Counts and draws the segments of the developed regular cone on the sheet surface.
TNesting nest_segments(const T3DCone& cone, TCadDraw& sheet);
// One arrangement on a sheet a wide and b high, its right edge at x = off; returns its count.
int fill_sheet(const T3DCone& cone, TCadDraw& draw, double a, double b, double S, double L, double A,
               double Wx, double Hn, double off, std::vector<TEngineMessage>& messages);
void draw_nested_segment(const T3DCone& cone, TCadDraw& draw, double S, double L, double A, double cx,
                         double cy);
void draw_sheet_outline(TCadDraw& draw, double width, double height, double off);

}  // namespace plandor
