#pragma once

#include <cstdint>

#include "cad/CadDraw.h"
#include "core/pattern/FlatPattern.h"

namespace plandor {

// How a pattern is put on a surface: as the window shows it, or for the full-size template, which
// leaves the dimension lines and the angle mark out (the arrowheads stay, so the page tiles still
// cover them).
enum class PatternStyle { Screen, FullSize };

// Colours of the flat patterns, ARGB.
inline constexpr uint32_t kWhite = 0xFFFFFFFF;
inline constexpr uint32_t kRed = 0xFFFF0000;
inline constexpr uint32_t kCyan = 0xFF00FFFF;
inline constexpr uint32_t kGreen = 0xFF00FF00;
inline constexpr uint32_t kYellow = 0xFFFFFF00;
inline constexpr uint32_t kLightGreen = 0xFF90EE90;
inline constexpr uint32_t kGrey = 0xFF808080;

// Colour (ARGB) and layer of each role; the layers are what CAD files carry and what exports hide.
struct TRoleStyle {
    uint32_t color = 0;
    int layer = 1;
    bool fullSize = true;  // drawn in the full-size style
};
const TRoleStyle& RoleStyle(PatternRole role);

// Layers of the flat patterns; CAD files carry them, and the exports and the full-size print
// leave the marks out by them.
inline constexpr int kOutlineLayer = 1;
inline constexpr int kOverlapLayer = 2;
inline constexpr int kSideCutLayer = 3;
inline constexpr int kBendLayer = 4;
inline constexpr int kDimensionLayer = 5;
inline constexpr int kTileLayer = 6;  // the page tiles of the full-size print
inline constexpr int kArrowLayer = 7;
inline constexpr int kFrameLayer = 8;

// Replaces what `draw` holds by the pattern's strokes in the given style, then fits the view to them.
void DrawPattern(TCadDraw& draw, const TFlatPattern& pattern, PatternStyle style = PatternStyle::Screen);

}  // namespace plandor
