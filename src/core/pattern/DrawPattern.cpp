#include "core/pattern/DrawPattern.h"

namespace plandor {

namespace {

// Indexed by PatternRole.
constexpr TRoleStyle kRoleStyles[] = {
    {kWhite, kOutlineLayer},                // Outline
    {kRed, kOverlapLayer},                  // Overlap
    {kCyan, kSideCutLayer},                 // SideCut
    {kGreen, kBendLayer},                   // BendLine
    {kYellow, kSideCutLayer},               // Seam
    {kCyan, kDimensionLayer, false},        // DimensionLine
    {kCyan, kArrowLayer},                   // DimensionArrow
    {kLightGreen, kDimensionLayer, false},  // AngleMark
    {kGrey, kFrameLayer},                   // Frame
};
static_assert(std::size(kRoleStyles) == static_cast<size_t>(PatternRole::Frame) + 1);

}  // namespace

const TRoleStyle& RoleStyle(PatternRole role) {
    return kRoleStyles[static_cast<size_t>(role)];
}

void DrawPattern(TCadDraw& draw, const TFlatPattern& pattern, PatternStyle style) {
    draw.Elements().Clear();
    TSettings& pen = draw.CadSettings();
    for (const TPatternStroke& s : pattern.Strokes()) {
        const TRoleStyle& look = RoleStyle(s.role);
        if (style == PatternStyle::FullSize && !look.fullSize) continue;
        pen.CurrentColor = look.color;
        pen.current_layer = look.layer;
        if (s.isArc)
            draw.MakeArc(1, s.arc.cx, s.arc.cy, 0, s.arc.r, s.arc.start, s.arc.end);
        else
            draw.MakeLine(s.line.x1, s.line.y1, 0, s.line.x2, s.line.y2, 0);
    }
    // Measured afresh: the surface only ever widens its extents as elements arrive, and the view
    // must fit this pattern, not the larger one drawn before it.
    draw.SetExtents();
    draw.ZoomAll();
}

}  // namespace plandor
