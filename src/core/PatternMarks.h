#pragma once

#include <cstdint>

#include "cad/CadDraw.h"
#include "core/LayoutDefinition.h"

namespace plandor {

// Colours of the flat patterns, ARGB.
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kRed = 0xFFFF0000;
inline constexpr uint32_t kCyan = 0xFF00FFFF;
inline constexpr uint32_t kGreen = 0xFF00FF00;
inline constexpr uint32_t kYellow = 0xFFFFFF00;
inline constexpr uint32_t kLightGreen = 0xFF90EE90;
inline constexpr uint32_t kGrey = 0xFF808080;

// Pen of the next elements: colour, and the layer when one is given.
void SetPen(TCadDraw& draw, uint32_t color, int layer = -1);
// A line or an arc (view 1, z 0) with the current pen.
void PatternLine(TCadDraw& draw, double x1, double y1, double x2, double y2);
void PatternArc(TCadDraw& draw, double cx, double cy, double r, double startAngle, double endAngle);

// The grey frame (layer 8) along the surface's freshly computed extents; its width and height
// become the cone record's `Flat_Width_X` and `Flat_Height_Y`.
void DrawExtentsFrame(TCadDraw& draw, T3DCone& cone);

// Point at distance rho in the direction phi (degrees).
struct TFlatPoint {
    double x = 0;
    double y = 0;
};
TFlatPoint Polar(double rho, double phiDegrees);

// Stroked dimension marks, sized from the pattern's width and height. Kinds: 1 up, 2 down,
// 3 right, 4 left. An arrowhead puts the surface on layer 7.
void DrawArrowHead(TCadDraw& draw, double width, double height, int kind, double x, double y);
// "X", "Y" or "A" as strokes; any other letter draws nothing.
void DrawLetter(TCadDraw& draw, double width, double height, char letter, double x, double y);

}  // namespace plandor
