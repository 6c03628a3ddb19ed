#include <gtest/gtest.h>

#include <cmath>

#include "cad/CadDraw.h"
#include "core/cone/CylinderPattern.h"
#include "core/cone/ModifiedCone.h"
#include "core/cone/RegularCone.h"
#include "core/pattern/DrawPattern.h"

namespace plandor {
namespace {

// The cone T 10, B 20, H 10 as the solver leaves it for the regular development.
T3DCone ReferenceCone() {
    T3DCone c;
    c.Cone_Top_Diameter = 10;
    c.Cone_Bottom_Diameter = 20;
    c.Cone_Height = 10;
    c.Flat_Large_Radius = 22.3606798f;
    c.Flat_Small_Radius = 11.1803399f;
    c.Flat_Angle = c.Full_Flat_Angle = 160.9968944f;
    c.Flat_Width_X = 44.1078329f;
    return c;
}

// Turning and moving a value must give the figures the surface gives the same elements: the
// modified patterns were turned on the surface before they became values.
TEST(FlatPattern, TurnAndShiftMatchTheSurface) {
    TFlatPattern p;
    p.Line(PatternRole::Outline, 1, 2, 7.5, -3.25);
    p.Line(PatternRole::BendLine, -4, 0, 0, 9);
    p.Arc(PatternRole::AngleMark, 2, 2, 3, 10, 80);

    TCadDraw surface;
    DrawPattern(surface, p);
    TElements& e = surface.Elements();
    e.AddToGroup(0);
    e.RotateGroup(1, false, 33.7, 0, 0);
    e.ClearDeleted();
    e.AddToGroup(0);
    e.ShiftGroup(1, false, 5, -2, 0);
    e.ClearDeleted();

    p.Turn(33.7);
    p.Shift(5, -2);
    TCadDraw drawn;
    DrawPattern(drawn, p);
    ASSERT_EQ(drawn.Elements().Count(), e.Count());
    for (int i = 0; i < e.Count(); ++i) {
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(drawn.Elements()[i].Coords().c[k], e[i].Coords().c[k]) << i << k;
        EXPECT_EQ(drawn.Elements()[i].Layer(), e[i].Layer());
    }
    surface.SetExtents();
    const TPatternExtents x = p.Extents();
    EXPECT_EQ(x.minX, surface.CadSettings().min_x);
    EXPECT_EQ(x.maxY, surface.CadSettings().max_y);
}

// Roles carry the pens: the layers are what CAD files hold and what the exports hide, and the
// full-size style leaves the dimension lines and the angle mark out.
TEST(FlatPattern, RolesGiveColourAndLayerAndTheFullSizeStyleDropsDimensionLines) {
    const struct {
        PatternRole role;
        uint32_t color;
        int layer;
    } table[] = {{PatternRole::Outline, kWhite, 1},       {PatternRole::Overlap, kRed, 2},
                 {PatternRole::SideCut, kCyan, 3},        {PatternRole::BendLine, kGreen, 4},
                 {PatternRole::Seam, kYellow, 3},         {PatternRole::DimensionLine, kCyan, 5},
                 {PatternRole::DimensionArrow, kCyan, 7}, {PatternRole::AngleMark, kLightGreen, 5},
                 {PatternRole::Frame, kGrey, 8}};
    TFlatPattern p;
    for (const auto& row : table) p.Line(row.role, 0, 0, 1, 1);
    TCadDraw screen, print;
    DrawPattern(screen, p);
    DrawPattern(print, p, PatternStyle::FullSize);
    ASSERT_EQ(screen.Elements().Count(), int(std::size(table)));
    for (size_t i = 0; i < std::size(table); ++i) {
        EXPECT_EQ(screen.Elements()[int(i)].LineColor(), table[i].color);
        EXPECT_EQ(screen.Elements()[int(i)].Layer(), table[i].layer);
    }
    EXPECT_EQ(print.Elements().Count(), int(std::size(table)) - 2);
    for (const TElement& e : print.Elements().Items()) EXPECT_NE(e.Layer(), kDimensionLayer);
}

// One construction, two forms: the full-size segment has the screen's side lines, bends and
// flaps, its arcs as chords, no marks and a frame, and reports the framed size.
TEST(RegularConeDevelopment, FullSizeFormIsTheScreenFormInChords) {
    T3DCone c = ReferenceCone();
    c.Overlap_Side_Amount = 0.5;
    c.overlap_large_rad_point = {21.5, 4.0, 0};
    c.overlap_small_rad_point = {11.0, 1.5, 0};
    const TConeDecorations bends{.bendLines = 6};
    const TConeDevelopment screen = DevelopRegularCone(c, bends);
    const TConeDevelopment print = DevelopRegularCone(c, bends, PatternStyle::FullSize);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(print);
    EXPECT_EQ(screen.pattern.Part(PatternRole::BendLine).size(), 6u);
    EXPECT_EQ(print.pattern.Part(PatternRole::BendLine).size(), 6u);
    EXPECT_EQ(print.pattern.Part(PatternRole::Overlap).size(), 6u);  // two closed flaps
    EXPECT_FALSE(screen.pattern.Part(PatternRole::DimensionArrow).empty());
    EXPECT_TRUE(print.pattern.Part(PatternRole::DimensionArrow).empty());
    EXPECT_TRUE(print.pattern.Part(PatternRole::DimensionLine).empty());
    for (const TPatternStroke& s : print.pattern.Strokes()) EXPECT_FALSE(s.isArc);
    ASSERT_EQ(print.pattern.Part(PatternRole::Frame).size(), 4u);
    const TPatternStroke top = print.pattern.Part(PatternRole::Frame)[2];
    EXPECT_FLOAT_EQ(print.cone.Flat_Width_X, float(std::fabs(top.line.x1 - top.line.x2)));
    EXPECT_FLOAT_EQ(screen.cone.Flat_Width_X, c.Flat_Width_X);  // the screen keeps the solver's width
}

TEST(ConeDevelopment, StopsCarryTheirMessage) {
    T3DCone flat = ReferenceCone();
    flat.Flat_Angle = 0;  // a sector of no angle; half a degree is a cone of nearly equal ends
    const TConeDevelopment regular = DevelopRegularCone(flat, {});
    EXPECT_FALSE(regular);
    EXPECT_EQ(regular.error.channel, TEngineMessage::Channel::MessageWindow);
    EXPECT_EQ(regular.error.text, "Error: Flat angle is less than 1 degree");
    EXPECT_TRUE(regular.pattern.Empty());

    T3DCone huge = ReferenceCone();
    huge.Cone_X_Top_Shift = 2;
    huge.Cone_Height = std::numeric_limits<float>::infinity();
    const TConeDevelopment modified = DevelopModifiedCone(huge, {}, {});
    EXPECT_FALSE(modified);
    EXPECT_EQ(modified.error.text, "Calculated dimensions are not valid numbers");
}

}  // namespace
}  // namespace plandor
