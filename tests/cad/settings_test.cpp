/*
 * Pins the defaults of a fresh TSettings and how its font size, pen width and font family setters
 * treat their input.
 */
#include "cad/Settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace plandor {
namespace {

TEST(Settings, FreshSettingsDrawLimeGreenOnLayerOneInTheTopWindowAtOnePixelPerUnit) {
    const TSettings s;
    EXPECT_EQ(s.CurrentColor, 0xFF32CD32u);
    EXPECT_EQ(s.current_layer, 1);
    EXPECT_EQ(s.current_plot_window, 1);
    EXPECT_EQ(s.xscale[1], 1);
    // The negative yscale flips y in plot window 1.
    EXPECT_EQ(s.yscale[1], -1);
    EXPECT_EQ(s.x_plot_origin[1], 10);
    EXPECT_EQ(s.y_plot_origin[1], 10);
    EXPECT_EQ(s.view_height[4], 10);
    EXPECT_EQ(s.FontFamily(), "Tahoma");
    EXPECT_EQ(s.FontSize(), 10);
    EXPECT_EQ(s.pick_tolerance, 6);
    EXPECT_EQ(s.ChainTolerance, 0.0001);
    EXPECT_EQ(s.redraw_mode, 1);
    EXPECT_EQ(s.view_x, -70);
    EXPECT_EQ(s.view_z, -20);
    for (bool v : s.visible_layer) EXPECT_TRUE(v);
    // Arc planes: front maps the plane's y to world z and its normal to -y.
    EXPECT_EQ(s.arc_view[1].ax, 1);
    EXPECT_EQ(s.arc_view[1].by, 1);
    EXPECT_EQ(s.arc_view[1].cz, 1);
    EXPECT_EQ(s.arc_view[2].bz, 1);
    EXPECT_EQ(s.arc_view[2].cy, -1);
    EXPECT_EQ(s.arc_view[3].ay, 1);
    EXPECT_EQ(s.arc_view[3].cx, 1);
    EXPECT_EQ(s.arc_view[4].ax, 0);
    EXPECT_TRUE(s.arc_view[4].used);
}

TEST(Settings, FontSizeAndPenWidthClamp) {
    struct Case {
        float in, fontSize, penWidth;
    };
    // An out-of-range or NaN font size (0.5, 0.2, 150) resets to 10 and leaves 9 and 3 alone. Pen
    // width is clamped to 1..5, and NaN gives 1.
    const Case cases[] = {{0.5f, 10, 1}, {150, 10, 5}, {9, 9, 5}, {0.2f, 10, 1}, {3, 3, 3}, {NAN, 10, 1}};
    for (const Case& c : cases) {
        TSettings s;
        s.SetFontSize(c.in);
        s.SetPenWidth(c.in);
        EXPECT_EQ(s.FontSize(), c.fontSize) << c.in;
        // Font().Size follows FontSize.
        EXPECT_EQ(s.Font().Size, c.fontSize) << c.in;
        EXPECT_EQ(s.PenWidth(), c.penWidth) << c.in;
    }
}

TEST(Settings, SettingTheFamilyKeepsAValidSize) {
    TSettings s;
    s.SetFontSize(24);
    // Setting the family keeps the size set before it.
    s.SetFontFamily("Courier");
    EXPECT_EQ(s.Font().Family, "Courier");
    EXPECT_EQ(s.Font().Size, 24);
}

}  // namespace
}  // namespace plandor
