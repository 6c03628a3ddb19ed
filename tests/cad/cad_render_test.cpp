/*
 * Checks what TCadDraw sends to a recording canvas: pixel positions, pens and dashes, arc angles
 * and segment counts, element filters, highlight colours, redraw modes, immediate drawing calls
 * and printing. Each test builds a Surface, creates elements or calls a draw method, then reads
 * the recorded primitives of one kind. Redrawn resets the record first, so only a single redraw is
 * inspected. The expected pixels follow the fresh transform, where world (x, y) lands at (x + 10,
 * 10 - y), and line endpoints carry an extra half pixel so strokes fall on pixel centres.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cad/CadDraw.h"

namespace plandor {
namespace {

using Kind = RecordingCanvas::Kind;

// Fresh transform (pixel = (x + 10, 10 - y)) drawing into a recording canvas.
struct Surface {
    TCadDraw cad;
    RecordingCanvas canvas;
    Surface() { cad.SetCanvas(&canvas); }
    // Clears the record, redraws everything and returns only the primitives of the given kind, so
    // earlier drawing never counts.
    std::vector<RecordingCanvas::Primitive> Redrawn(Kind kind) {
        canvas.Reset();
        cad.Redraw();
        return canvas.Of(kind);
    }
};

// A line from (0,0) to (10,5) maps to pixels (10,10) and (20,5), recorded as (10.5,10.5) and
// (20.5,5.5). A redraw records exactly a background clear and the line, wrapped in a single scene,
// and the pen keeps the width set on the settings.
TEST(Render, LinesFallOnPixelCentresWithThePen) {
    Surface s;
    s.cad.CadSettings().SetPenWidth(3);
    s.cad.MakeLine(0, 0, 0, 10, 5, 0);
    s.canvas.Reset();
    s.cad.Redraw();
    ASSERT_EQ(s.canvas.primitives.size(), 2u);
    EXPECT_EQ(s.canvas.primitives[0].kind, Kind::Clear);
    EXPECT_EQ(s.canvas.primitives[0].fill, s.cad.BackgroundColor());
    const auto& line = s.canvas.primitives[1];
    EXPECT_EQ(line.points[0].x, 10.5);
    EXPECT_EQ(line.points[0].y, 10.5);
    EXPECT_EQ(line.points[1].x, 20.5);
    EXPECT_EQ(line.points[1].y, 5.5);
    EXPECT_EQ(line.stroke.color, 0xFF32CD32u);
    EXPECT_EQ(line.stroke.width, 3);
    EXPECT_EQ(s.canvas.scenesBegun, 1);
    EXPECT_EQ(s.canvas.scenesEnded, 1);
}

// Each line takes the current line type when it is made. Only 7 and 9 repeat the dash of the line
// just before them (after 2 and 3), so they are the entries that exercise the rule for unknown
// types.
TEST(Render, DashByLineTypeAndUnknownTypesKeepThePreviousDash) {
    Surface s;
    const int types[] = {2, 7, 3, 9, 24, 21, 22, 0, 4, 1, 23};
    const TDashStyle expected[] = {TDashStyle::Dot,     TDashStyle::Dot,        TDashStyle::DashDot,
                                   TDashStyle::DashDot, TDashStyle::DashDotDot, TDashStyle::Solid,
                                   TDashStyle::Dot,     TDashStyle::Solid,      TDashStyle::DashDotDot,
                                   TDashStyle::Solid,   TDashStyle::DashDot};
    for (int t : types) {
        s.cad.CadSettings().current_linetype = t;
        s.cad.MakeLine(0, 0, 0, 1, 1, 0);
    }
    const auto lines = s.Redrawn(Kind::Line);
    ASSERT_EQ(lines.size(), std::size(types));
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].stroke.dash, expected[i]) << types[i];
}

// A point at (5,5) lands on pixel (15,5) and is drawn as a cross five pixels each way, solid even
// though line type 3 is current. A point 200000 pixels out is skipped, while a line ending at the
// same spot is still drawn.
TEST(Render, PointsAreCrossesAndFarOffPointsAreSkipped) {
    Surface s;
    s.cad.CadSettings().current_linetype = 3;
    s.cad.MakePoint(5, 5, 0);
    auto lines = s.Redrawn(Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points[0].x, 20.5);
    EXPECT_EQ(lines[0].points[1].x, 10.5);
    EXPECT_EQ(lines[1].points[0].y, 10.5);
    EXPECT_EQ(lines[1].points[1].y, 0.5);
    EXPECT_EQ(lines[0].stroke.dash, TDashStyle::Solid);

    s.cad.Elements().Clear();
    s.cad.MakePoint(199990, 0, 0);  // pixel 200000
    EXPECT_TRUE(s.Redrawn(Kind::Line).empty());
    s.cad.MakeLine(0, 0, 0, 199990, 0, 0);
    lines = s.Redrawn(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[1].x, 200000.5);
}

TEST(Render, NativeArcsInTheTopWindow) {
    struct Case {
        double sa, ea, start, sweep;
    };
    // Start on the canvas is 360 - end (0 for end 0); the sweep runs counter-clockwise in the world.
    const Case cases[] = {
        {350, 10, 350, 20}, {0, 90, 270, 90}, {90, 0, 0, 270}, {45, 45, 315, 360}, {-30, 30, 330, 60}};
    for (const Case& c : cases) {
        Surface s;
        s.cad.DrawArc(1, 5, 5, 0, 2.6, c.sa, c.ea);
        const auto arcs = s.canvas.Of(Kind::Arc);
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_EQ(arcs[0].startAngle, c.start) << c.sa << ".." << c.ea;
        EXPECT_EQ(arcs[0].sweepAngle, c.sweep) << c.sa << ".." << c.ea;
        // Radius 2.6 at one pixel per unit is recorded as the whole number 3, and the centre (5,5)
        // is recorded at (15.5,5.5).
        EXPECT_EQ(arcs[0].radiusX, 3);
        EXPECT_EQ(arcs[0].points[0].x, 15.5);
        EXPECT_EQ(arcs[0].points[0].y, 5.5);
    }
}

// Segmented arcs use about one segment per ten pixels of length, held between 10 and 360. For
// example, radius 100 over 360 degrees is 628 pixels, giving 62. A 20-degree arc of radius 100 is
// only about 35 pixels long, so it gets the minimum of 10.
TEST(Render, SegmentedArcsCountTenToThreeHundredSixtySegments) {
    struct Case {
        double r, sa, ea;
        std::size_t segments;
    };
    const Case cases[] = {
        {1, 0, 90, 10},     // a few pixels long
        {1e6, 0, 90, 360},  // huge
        {100, 0, 360, 62},  // 628 pixels: one per ten
        {100, 30, 30, 62},  // start equal to end: a full circle
        {100, 350, 10, 10},
    };
    for (const Case& c : cases) {
        Surface s;
        s.cad.CadSettings().linearcs = true;
        s.cad.DrawArc(1, 0, 0, 0, c.r, c.sa, c.ea);
        const auto lines = s.canvas.Of(Kind::Line);
        ASSERT_EQ(lines.size(), c.segments) << c.r << " " << c.sa << ".." << c.ea;
        // The first segment must start and the last must end exactly at the pixels of the start
        // and end angles, plus half a pixel.
        const TPixel first =
            s.cad.ToPixel(c.r * std::cos(c.sa / kDegPerRad), c.r * std::sin(c.sa / kDegPerRad), 0);
        const TPixel last =
            s.cad.ToPixel(c.r * std::cos(c.ea / kDegPerRad), c.r * std::sin(c.ea / kDegPerRad), 0);
        EXPECT_EQ(lines.front().points[0].x, first.x + 0.5);
        EXPECT_EQ(lines.front().points[0].y, first.y + 0.5);
        EXPECT_EQ(lines.back().points[1].x, last.x + 0.5);
        EXPECT_EQ(lines.back().points[1].y, last.y + 0.5);
    }
}

// Plane 2 arcs are drawn as 10 segments and never as a native arc. At 90 degrees the arc ends at
// world z 10, so the last segment ends on that pixel.
TEST(Render, ArcsOfOtherPlanesAreSegmentsInTheirPlane) {
    Surface s;
    s.cad.SetView(TDView::vFRONT);
    s.cad.MakeArc(2, 0, 0, 0, 10, 0, 90);  // in the front plane: its y is world z
    const auto lines = s.Redrawn(Kind::Line);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_TRUE(s.canvas.Of(Kind::Arc).empty());
    const TPixel top = s.cad.ToPixel(0, 0, 10);
    EXPECT_EQ(lines.back().points[1].x, top.x + 0.5);
    EXPECT_EQ(lines.back().points[1].y, top.y + 0.5);
    // The top window draws a front-plane arc as segments too.
    s.cad.SetView(TDView::vTOP);
    EXPECT_EQ(s.Redrawn(Kind::Line).size(), 10u);
}

TEST(Render, CirclesHonourTheirViewFilterAndSize) {
    struct Case {
        int view;
        bool drawn;
    };
    // The view value filters circles: 1, 100, 561 and 962 are drawn, while the other listed values
    // are not. A drawn circle at (5,5) with radius 3 fills the box 12..18 by 2..8.
    const Case cases[] = {{1, true},   {100, true},  {101, false}, {200, false}, {560, false},
                          {561, true}, {600, false}, {601, false}, {961, false}, {962, true}};
    for (const Case& c : cases) {
        Surface s;
        AddElement(s.cad.Elements(), {.etype = etCircle, .c = {5, 5, 0, 3}, .view = c.view});
        const auto e = s.Redrawn(Kind::Ellipse);
        EXPECT_EQ(e.size(), c.drawn ? 1u : 0u) << c.view;
        if (c.drawn && !e.empty()) {
            EXPECT_EQ(e[0].box.left, 12);
            EXPECT_EQ(e[0].box.right, 18);
            EXPECT_EQ(e[0].box.top, 2);
            EXPECT_EQ(e[0].box.bottom, 8);
        }
    }
    Surface tiny;
    // A radius of 0.2 is under one pixel and is skipped. A circle centred 100000 units away adds
    // nothing either, so the count stays at 1.
    tiny.cad.DrawCircle(false, 0, 0, 0, 0.2);
    EXPECT_TRUE(tiny.canvas.Of(Kind::Ellipse).empty());
    tiny.cad.DrawCircle(true, 0, 0, 0, 5);  // flag: view 100, still drawn
    EXPECT_EQ(tiny.canvas.Of(Kind::Ellipse).size(), 1u);
    tiny.cad.DrawCircle(false, 100000, 0, 0, 5);
    EXPECT_EQ(tiny.canvas.Of(Kind::Ellipse).size(), 1u);
}

TEST(Render, RectanglesAreFilledOrOutlined) {
    Surface s;
    // A fill colour of 0 gives an outline only; a non-zero fill gives a filled box and no outline.
    // The box is centred on the pixel (60,-40), 20 wide and 10 high, hence 50..70 by -45..-35.
    s.cad.MakeRectangle(0, 0xFF000000, 50, 50, 20, 10);
    s.cad.MakeRectangle(0xFFFF0000, 0xFF000000, 50, 50, 20, 10);
    s.canvas.Reset();
    s.cad.Redraw();
    const auto outlines = s.canvas.Of(Kind::Rect);
    const auto fills = s.canvas.Of(Kind::FillRect);
    ASSERT_EQ(outlines.size(), 1u);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].fill, 0xFFFF0000u);
    EXPECT_EQ(outlines[0].stroke.color, 0xFF000000u);
    EXPECT_EQ(outlines[0].box.left, 50);
    EXPECT_EQ(outlines[0].box.top, -45);
    EXPECT_EQ(outlines[0].box.right, 70);
    EXPECT_EQ(outlines[0].box.bottom, -35);
}

TEST(Render, TextIsFilledInItsMeasuredBox) {
    Surface s;
    s.cad.CadSettings().SetFontSize(20);
    s.cad.MakeText("AB", 5, 5);
    const auto text = s.Redrawn(Kind::Text);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].text, "AB");
    // The text box starts at the anchor pixel (15,5) and takes the size the recording canvas
    // measures, 24 by 24 here. It is filled in the default colour.
    EXPECT_EQ(text[0].box.left, 15);
    EXPECT_EQ(text[0].box.top, 5);
    EXPECT_EQ(text[0].box.right, 15 + 24);
    EXPECT_EQ(text[0].box.bottom, 5 + 24);
    EXPECT_EQ(text[0].fill, 0xFF32CD32u);
}

TEST(Render, HighlightDecidesTheColourUnlessCopyingToTheClipboard) {
    struct Case {
        int highlight;
        TAlphaColor color;
    };
    const TAlphaColor own = 0xFF123456, background = 0xFF202020;
    // The highlight code picks the stroke: code 3 erases with the background, and codes 0, 4, 6
    // and 9 keep the element's own colour. With clipboard_on set, every line keeps its own colour.
    const Case cases[] = {{0, own},        {1, 0xFFFFFF00}, {2, 0xFFFF0000}, {3, background}, {4, own},
                          {5, 0xFFFF00FF}, {6, own},        {7, 0x00000063}, {8, 0xFFFFFF00}, {9, own}};
    Surface s;
    s.cad.SetBackgroundColor(background);
    s.cad.CadSettings().CurrentColor = own;
    for (const Case& c : cases) s.cad.Elements()[s.cad.MakeLine(0, 0, 0, 1, 1, 0)].SetHighlight(c.highlight);
    auto lines = s.Redrawn(Kind::Line);
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].stroke.color, cases[i].color) << i;
    s.cad.CadSettings().clipboard_on = true;
    lines = s.Redrawn(Kind::Line);
    for (const auto& l : lines) EXPECT_EQ(l.stroke.color, own);
}

TEST(Render, RedrawModesSelectElementsOnceThenReturnToVisible) {
    Surface s;
    TSettings& st = s.cad.CadSettings();
    for (int layer = 1; layer <= 3; ++layer) {
        st.current_layer = layer;
        s.cad.MakeLine(0, 0, 0, 1, 1, 0);
    }
    st.visible_layer[3] = false;
    s.cad.Elements()[0].SetHighlight(hlGroup);
    s.cad.Elements()[1].SetHighlight(hlNewCopy);
    struct Case {
        int mode;
        std::size_t lines;
    };
    // Layer 3 is hidden, element 0 is in the group and element 1 is a new copy. rmLayer(3) still
    // draws the hidden line, and every mode falls back to rmVisible once its redraw is done.
    for (Case c : {Case{rmVisible, 2}, Case{rmAll, 3}, Case{rmGroup, 1}, Case{rmNewCopies, 1},
                   Case{rmLayer(3), 1}, Case{rmLayer(4), 0}, Case{rmInteractive, 2}}) {
        st.redraw_mode = c.mode;
        EXPECT_EQ(s.Redrawn(Kind::Line).size(), c.lines) << c.mode;
        EXPECT_EQ(st.redraw_mode, rmVisible);
    }
    st.draw_axis_flag = true;
    const auto lines = s.Redrawn(Kind::Line);
    // With axes on, the two visible element lines come first, followed by three axis lines, of
    // which the third and fifth are red.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].stroke.color, 0xFFFF0000u);  // axes after the elements
    EXPECT_EQ(lines[4].stroke.color, 0xFFFF0000u);
}

TEST(Render, InteractiveModeDrawsAtMostTwoHundred) {
    Surface s;
    // 250 lines exist, but an interactive redraw stops after 200.
    for (int i = 0; i < 250; ++i) s.cad.MakeLine(i, 0, 0, i, 1, 0);
    s.cad.CadSettings().redraw_mode = rmInteractive;
    EXPECT_EQ(s.Redrawn(Kind::Line).size(), 200u);
}

TEST(Render, DrawLayerAndGroupOperationsDrawWithoutClearing) {
    Surface s;
    int repaints = 0;
    s.cad.OnRepaintRequest = [&](TCadDraw&) { ++repaints; };
    s.cad.MakeLine(0, 0, 0, 1, 1, 0);
    s.cad.CadSettings().current_layer = 6;
    s.cad.MakeLine(0, 0, 0, 2, 2, 0);
    s.canvas.Reset();
    // DrawLayer draws only layer 6's line and records no clear, so it paints over the current
    // picture.
    s.cad.DrawLayer(6);
    EXPECT_TRUE(s.canvas.Of(Kind::Clear).empty());
    ASSERT_EQ(s.canvas.Of(Kind::Line).size(), 1u);

    s.canvas.Reset();
    s.cad.Elements().AddToGroup(1);
    auto lines = s.canvas.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].stroke.color, 0xFFFF0000u);
    s.canvas.Reset();
    // Rotating the group without a copy records just one line, the original erased in the
    // background colour. Each of these partial draws asks for one repaint.
    s.cad.Elements().RotateGroup(1, false, 90, 0, 0);
    lines = s.canvas.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].stroke.color, s.cad.BackgroundColor());  // erased
    EXPECT_TRUE(s.canvas.Of(Kind::Clear).empty());
    EXPECT_EQ(repaints, 3);  // the layer, the selection and the erased original

    // Deleting the group takes a whole redraw.
    s.cad.Elements().AddToGroup(0);
    s.canvas.Reset();
    repaints = 0;
    s.cad.Elements().DeleteGroup();
    EXPECT_EQ(s.canvas.Of(Kind::Clear).size(), 1u);
    EXPECT_EQ(repaints, 1);
}

TEST(Render, ImmediateMethodsDrawWithTheCurrentPenAndMakeNoElement) {
    // Immediate calls draw with the current colour and line type (type 2 gives a dot dash) and
    // store no element. Scenes stay balanced, and each call asks for a repaint except the pie,
    // which records nothing.
    Surface s;
    int repaints = 0;
    s.cad.OnRepaintRequest = [&](TCadDraw&) { ++repaints; };
    s.cad.CadSettings().CurrentColor = 0xFF0000FF;
    s.cad.CadSettings().current_linetype = 2;
    s.cad.DrawLineX({{0, 0, 0}, {3, 4, 0}});
    s.cad.drawellipse(10, 10, 4, 2);
    s.cad.DrawRectangle(0, 0, 0, 4, 4);
    s.cad.drawtext("x", 0, 0);
    const std::vector<TCanvasPoint> tri = {{0, 0}, {10, 0}, {5, 5}};
    s.cad.DrawPolygon(tri);
    s.cad.DrawFilledPolygon(tri);
    s.cad.DrawPie();
    EXPECT_EQ(s.cad.Elements().Count(), 0);
    const auto lines = s.canvas.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].stroke.color, 0xFF0000FFu);
    EXPECT_EQ(lines[0].stroke.dash, TDashStyle::Dot);
    EXPECT_EQ(s.canvas.Of(Kind::Ellipse).size(), 1u);
    EXPECT_EQ(s.canvas.Of(Kind::Rect).size(), 1u);
    EXPECT_EQ(s.canvas.Of(Kind::Text).size(), 1u);
    EXPECT_EQ(s.canvas.Of(Kind::Polygon).size(), 1u);
    ASSERT_EQ(s.canvas.Of(Kind::FillPolygon).size(), 1u);
    EXPECT_EQ(s.canvas.Of(Kind::FillPolygon)[0].opacity, 1);
    EXPECT_EQ(s.canvas.scenesBegun, s.canvas.scenesEnded);
    EXPECT_EQ(repaints, 6);  // the pie draws nothing
}

TEST(Render, CandleGlyphHasTwoGreyWicksAndAColouredBody) {
    Surface s;
    // Pixel y is 10 minus the value, so the wicks reach 2.5 (high 8) and 13.5 (low -3), and the
    // body spans 5 to 8 between close and open. A colour other than the ones the glyph knows gives
    // a body in the current colour.
    s.cad.DrawCandle(0xFF008000, 0, 2, 8, -3, 5);  // open 2, high 8, low -3, close 5
    const auto wicks = s.canvas.Of(Kind::Line);
    const auto body = s.canvas.Of(Kind::FillRect);
    ASSERT_EQ(wicks.size(), 2u);
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(wicks[0].stroke.color, 0xFFC0C0C0u);
    EXPECT_EQ(wicks[0].points[0].y, 10 - 8 + 0.5);  // up to the high
    EXPECT_EQ(wicks[1].points[1].y, 10 + 3 + 0.5);  // down to the low
    EXPECT_EQ(body[0].fill, 0xFF008000u);
    EXPECT_EQ(body[0].box.top, 10 - 5);
    EXPECT_EQ(body[0].box.bottom, 10 - 2);
    s.cad.DrawCandle(0xFF0000FF, 0, 2, 8, -3, 5);  // other colours: the current colour
    EXPECT_EQ(s.canvas.Of(Kind::FillRect)[1].fill, s.cad.CadSettings().CurrentColor);
}

TEST(Print, MonochromeSegmentedArcsOnlyPointsLinesAndArcs) {
    Surface s;
    s.cad.SetBitmapSize(500, 300);
    TSettings& st = s.cad.CadSettings();
    st.cdl_filename = "job.dxf";
    st.print_stroke_width = 2.5f;
    st.print_monochrome = true;
    s.cad.MakeLine(0, 0, 0, 10, 0, 0);
    s.cad.MakeArc(1, 0, 0, 0, 10, 0, 90);
    s.cad.MakeText("T", 0, 0);
    s.cad.MakeRectangle(0, 0xFF000000, 0, 0, 5, 5);
    // A 1000-pixel page over a 500-pixel bitmap doubles every coordinate, so the line from x 10 to
    // 20 prints from 20.5 to 40.5. In monochrome only lines are recorded: the arc becomes 10
    // segments, and the text and rectangle are left out. Every stroke is black at the print width,
    // and the screen scale, origin and print_on are restored afterwards.
    RecordingCanvas printer(1000, 1400);
    const double xs = st.xscale[1];
    const float xo = st.x_plot_origin[1];
    const double next = s.cad.PrintCad(printer, 500);
    EXPECT_EQ(next, 600);  // 300 pixels high, twice as wide on paper
    ASSERT_EQ(printer.primitives.front().kind, Kind::BeginDoc);
    EXPECT_EQ(printer.primitives.front().text, "job.dxf");
    EXPECT_EQ(printer.primitives.back().kind, Kind::EndDoc);
    EXPECT_TRUE(printer.Of(Kind::Arc).empty());
    EXPECT_TRUE(printer.Of(Kind::Text).empty());
    EXPECT_TRUE(printer.Of(Kind::Rect).empty());
    const auto lines = printer.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 1u + 10u);
    EXPECT_EQ(lines[0].points[0].x, 2 * 10 + 0.5);
    EXPECT_EQ(lines[0].points[1].x, 2 * 20 + 0.5);
    for (const auto& l : lines) {
        EXPECT_EQ(l.stroke.color, 0xFF000000u);
        EXPECT_EQ(l.stroke.width, 2.5f);
    }
    EXPECT_EQ(st.xscale[1], xs);
    EXPECT_EQ(st.x_plot_origin[1], xo);
    EXPECT_FALSE(st.print_on);
}

TEST(Print, WhitePrintsBlackAndOffsetsStack) {
    Surface s;
    s.cad.SetBitmapSize(500, 300);
    s.cad.CadSettings().CurrentColor = 0xFFFFFFFF;
    s.cad.MakeLine(0, 0, 0, 10, 0, 0);
    s.cad.CadSettings().CurrentColor = 0xFF00FF00;
    s.cad.MakeLine(0, 0, 0, 10, 0, 0);
    RecordingCanvas printer(1000, 1400);
    // With the extra arguments no document begin or end is recorded, and the 100 offset shifts
    // both the return value (600 to 700) and every y, so the first line prints at 120.5. White
    // prints black, while other colours print as they are.
    const double next = s.cad.PrintCad(printer, 500, 1, 100);
    EXPECT_EQ(next, 700);
    EXPECT_TRUE(printer.Of(Kind::BeginDoc).empty());
    EXPECT_TRUE(printer.Of(Kind::EndDoc).empty());
    const auto lines = printer.Of(Kind::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].stroke.color, 0xFF000000u);
    EXPECT_EQ(lines[1].stroke.color, 0xFF00FF00u);
    EXPECT_EQ(lines[0].points[0].y, 2 * 10 + 100 + 0.5);
    // Screen drawing afterwards is unaffected by the printer pen.
    const auto screen = s.Redrawn(Kind::Line);
    EXPECT_EQ(screen[0].stroke.color, 0xFFFFFFFFu);
    EXPECT_EQ(screen[0].stroke.width, 1);
}

}  // namespace
}  // namespace plandor
