// Hostile values through every entry point of the element model and the drawing surface: no
// crash, no hang, no undefined behaviour (the asan preset runs these), and no view left unusable.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "cad/CadDraw.h"

namespace plandor {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Every hostile test walks this list: NaN, both infinities, magnitudes near the largest double,
// values in the billions, a tiny 1e-300 and a plain zero, so non-finite and finite-but-extreme
// inputs reach the same arguments.
const double kBad[] = {kNaN, kInf, -kInf, 1e300, -1e300, 1e9, -1e9, 2e9, 1e-300, 0};

struct Surface {
    TCadDraw cad;
    RecordingCanvas canvas;
    // An 800 by 600 bitmap gives the view computations a real size, and the canvas records every
    // primitive so tests can inspect what reached it.
    Surface() {
        cad.SetCanvas(&canvas);
        cad.SetBitmapSize(800, 600);
    }
    // The view must stay finite and positive whatever happened.
    void ExpectUsableView() const {
        const TSettings& s = cad.CadSettings();
        // Plot windows are numbered 1 to 4, so index 0 is never checked; height and horizontal
        // scale must also be positive, while centres and origins need only be finite.
        for (int w = 1; w <= 4; ++w) {
            EXPECT_TRUE(std::isfinite(s.view_height[w]) && s.view_height[w] > 0) << w;
            EXPECT_TRUE(std::isfinite(s.xscale[w]) && s.xscale[w] > 0) << w;
            EXPECT_TRUE(std::isfinite(s.screen_center_x[w]) && std::isfinite(s.screen_center_y[w])) << w;
            EXPECT_TRUE(std::isfinite(s.x_plot_origin[w]) && std::isfinite(s.y_plot_origin[w])) << w;
        }
    }
};

// Each creation method gets each hostile value in several argument positions; afterwards all six
// coordinates of every stored element must be finite, the extents must stay within 10000 on the
// checked sides, and the views must still draw something.
TEST(BadInput, ElementCreationWithHostileValuesInEveryArgument) {
    Surface s;
    for (double v : kBad) {
        s.cad.MakePoint(v, 1, 1);
        s.cad.MakePoint(1, 1, v);
        s.cad.MakeLine(v, 0, 0, 1, 1, 1);
        s.cad.MakeLine(0, 0, 0, 1, v, v);
        s.cad.MakeArc(1, 0, 0, 0, v, 0, 90);
        s.cad.MakeArc(1, 0, 0, 0, 10, v, -v);
        // The first MakeArc argument is an int, so the value is clamped to plus or minus 1e6
        // before the cast and non-finite values become 7, because converting NaN, infinity or an
        // out-of-range double to int is undefined behaviour.
        s.cad.MakeArc(static_cast<int>(std::isfinite(v) ? std::clamp(v, -1e6, 1e6) : 7), 1, 1, 1, 1, 0, v);
        s.cad.MakeRectangle(0, 0, v, v, v, 1);
        s.cad.MakeText("t", v, 0);
        s.cad.MakeArcX({{0, 0, 0}, 5, v, 10});
    }
    for (const TElement& e : s.cad.Elements().Items())
        for (int k = 1; k <= 6; ++k) EXPECT_TRUE(std::isfinite(e.GetCoord(k)));
    s.cad.SetExtents();
    EXPECT_LE(s.cad.CadSettings().max_x, 10000);
    EXPECT_GE(s.cad.CadSettings().min_y, -10000);
    s.cad.ZoomAll();
    s.ExpectUsableView();
    // Each of the four views is drawn once, and linearcs is flipped every time, so both arc
    // drawing styles see the stored elements.
    for (TDView v : {TDView::vTOP, TDView::vFRONT, TDView::vSIDE, TDView::vISO}) {
        s.cad.SetView(v);
        s.cad.CadSettings().linearcs = !s.cad.CadSettings().linearcs;
        s.cad.Redraw();
    }
    EXPECT_FALSE(s.canvas.primitives.empty());
}

// Guards against arc angles and coordinates of huge size (a file can carry them) hanging the
// angle normalisation or overflowing pixel and segment-count conversions.
TEST(BadInput, HugeFiniteAnglesAndCoordinatesDrawInBoundedTime) {
    Surface s;
    TElements& el = s.cad.Elements();
    TElementArgs arc;
    arc.etype = etArc;
    // At 1e300 adding 360 no longer changes a double, so any angle taken from these values could
    // never be brought into range by repeated steps of 360.
    arc.c = {0, 0, 0, 1e9, -1e300, 1e300};
    AddElement(el, arc);
    // 1e17 does change when 360 is added, but stepping it down to 0..360 would still take about
    // 2.8e14 steps.
    arc.c = {1e9, -1e9, 0, 1e-300, 1e17, 3};
    AddElement(el, arc);
    s.cad.MakeLine(-1e9, -1e9, 1e9, 1e9, 1e300, -1e300);
    s.cad.MakePoint(1e9, -1e9, 0);
    AddElement(el, {.etype = etCircle, .c = {1e9, 1e9, 0, 1e9}});
    AddElement(el, {.etype = etEllipse, .c = {1e9, 1e9, 0, -1e9, 1e9, 1e9}});
    AddElement(el, {.etype = etCandle, .fillColor = 0xFFFF0000, .c = {1e300, -1e300, 1e300, 0, 1}});
    AddElement(el, {.etype = etImage, .c = {1e300, 1e300, 1e300, 1e300}});
    // Values written straight into elements, past AddElement.
    el[0].SetCoord(5, kInf);
    el[1].SetCoord(4, kNaN);
    // A zero view height and one of 1e12 are each turned into a scale and then drawn both with
    // native arcs and with segmented ones.
    for (double h : {0.0, 1e12}) {
        s.cad.CadSettings().view_height[1] = static_cast<float>(h);
        s.cad.SetScale(TZoomMode::Recompute);
        for (bool segmented : {false, true}) {
            s.cad.CadSettings().linearcs = segmented;
            s.canvas.Reset();
            s.cad.Redraw();
            // Every recorded point must lie within 1e9 plus one pixel on each axis, so pixel
            // conversion stays bounded instead of overflowing.
            for (const auto& p : s.canvas.primitives)
                for (const TCanvasPoint& q : p.points) {
                    EXPECT_TRUE(std::fabs(q.x) <= 1e9 + 1 && std::fabs(q.y) <= 1e9 + 1);
                }
            // At most 360 segments per arc, whatever its size.
            EXPECT_LE(s.canvas.Of(RecordingCanvas::Kind::Line).size(), 2u * 360 + 10);
        }
    }
    s.cad.ZoomAll();
    s.ExpectUsableView();
    // Printing goes to its own canvas and must also produce only finite points.
    RecordingCanvas printer;
    s.cad.PrintCad(printer, 800);
    for (const auto& p : printer.primitives)
        for (const TCanvasPoint& q : p.points) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y));
}

// Each hostile value goes through every view-changing call, picking and immediate drawing, and
// after each round all four windows must keep a usable view.
TEST(BadInput, ZoomAndViewOperationsIgnoreNonFiniteArguments) {
    Surface s;
    s.cad.MakeLine(0, 0, 0, 10, 10, 0);
    s.cad.SetExtents();
    s.cad.ZoomAll();
    for (double v : kBad) {
        s.cad.ZoomByFactor(v);
        s.cad.ZoomByFactor(-v);
        s.cad.ZoomWindow(v, 0, 100, 100);
        s.cad.ZoomWindow(0, 0, v, v);
        s.cad.ViewCenter(v, 1);
        s.cad.Pan(1, v);
        s.cad.SetCenterX(v);
        s.cad.SetCenterY(v);
        s.cad.SetViewSize(v);
        s.cad.SetViewSize(-v);
        s.cad.RotateView(v, 0, v);
        s.cad.SetScale(TZoomMode::ByFactor, v);
        // A zero value asks for a full zoom; any other value asks for a ByFactor change with
        // factor 0.
        s.cad.SetScale(v == 0 ? TZoomMode::All : TZoomMode::ByFactor, 0);
        s.cad.PixelToCoord(v, v);
        s.cad.PickAt(v, -v);
        s.cad.DrawCircle(true, v, v, v, v);
        s.cad.DrawArc(3, v, 0, 0, 1, 0, v);
        s.cad.DrawCandle(0, v, v, -v, 0, 1);
        s.cad.drawtext("x", v, v);
        s.ExpectUsableView();
    }
    // 2000 notches out and then 4000 back in reach the zoom limit from both sides, and the height
    // must neither overflow nor collapse to zero.
    for (int i = 0; i < 2000; ++i) {  // wheel out far beyond any sensible view
        TWheelEvent e{0, -1, false};
        s.cad.MouseWheel(e);
    }
    s.ExpectUsableView();
    for (int i = 0; i < 4000; ++i) {
        TWheelEvent e{0, 1, false};
        s.cad.MouseWheel(e);
    }
    s.ExpectUsableView();
    // A NaN screen scale must not spread into the view that the following ZoomAll computes.
    s.cad.SetScreenScale(std::numeric_limits<float>::quiet_NaN());
    s.cad.ZoomAll();
    s.ExpectUsableView();
}

TEST(BadInput, ZeroSizeAndNonFiniteWindowSizes) {
    for (double w : {0.0, -5.0, 1.0, kNaN, kInf, 1e300}) {
        Surface s;
        s.cad.MakeLine(0, 0, 0, 1, 1, 0);
        s.cad.Resize(w, w);
        s.cad.SetBitmapSize(w, 3);
        s.cad.ZoomAll();
        s.cad.ZoomWindow(0, 0, 1, 1);
        s.cad.Redraw();
        s.ExpectUsableView();
        // The printer page is 0 by 0 for every size, so even the width of 1 must print nothing and
        // return 0.
        RecordingCanvas printer(0, 0);
        EXPECT_EQ(s.cad.PrintCad(printer, w), 0);  // nothing sensible to scale to: no output
        EXPECT_TRUE(printer.primitives.empty());
    }
}

TEST(BadInput, MouseEventsWithHostilePositions) {
    Surface s;
    // 1500 short vertical lines side by side give picking and the zoom window many elements to
    // search.
    for (int i = 0; i < 1500; ++i) s.cad.MakeLine(i, 0, 0, i, 1, 0);
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -1e30f, 3e38f, 0};
    // Each hostile position runs a zoom-window pick, then plain, ctrl, middle and alt drags and a
    // pick, with the value in one or both coordinates; the last MouseUp at 0,0 ends any drag left
    // open before the view is reset.
    for (float v : bad) {
        s.cad.PickZoomWindow();
        s.cad.MouseDown({TMouseButton::Left, ssLeft, v, 5});
        s.cad.MouseMove({TMouseButton::Left, ssLeft, 5, v});
        s.cad.MouseUp({TMouseButton::Left, 0, v, v});
        s.cad.MouseDown({TMouseButton::Left, ssLeft | ssCtrl, 5, 5});
        s.cad.MouseMove({TMouseButton::Left, ssLeft | ssCtrl, v, v});
        s.cad.MouseMove({TMouseButton::Middle, ssMiddle, 5, v});
        s.cad.MouseMove({TMouseButton::Left, ssLeft | ssAlt, v, v});
        s.cad.Pick();
        s.cad.MouseUp({TMouseButton::Left, 0, v, v});
        TWheelEvent e{0, -1, false};
        s.cad.MouseWheel(e);
        s.cad.MouseUp({TMouseButton::Left, 0, 0, 0});
        s.cad.SetView(TDView::vTOP);
        s.ExpectUsableView();
        EXPECT_TRUE(std::isfinite(s.cad.CadSettings().view_x));
    }
}

// A current window outside 1 to 4 must turn every drawing, zooming, picking and printing call into
// a no-op: no lines recorded, no element picked and a print result of 0.
TEST(BadInput, WindowOutsideOneToFourDrawsAndPicksNothing) {
    Surface s;
    s.cad.MakeLine(0, 0, 0, 10, 10, 0);
    for (int w : {0, 5, -1, 1000}) {
        s.cad.CadSettings().current_plot_window = w;
        s.canvas.Reset();
        s.cad.Redraw();
        s.cad.ZoomAll();
        s.cad.ZoomWindow(0, 0, 10, 10);
        s.cad.SetViewSize(5);
        s.cad.DrawLine(0, 0, 0, 1, 1, 1);
        s.cad.DrawAxis();
        TWheelEvent e{0, 1, false};
        s.cad.MouseWheel(e);
        s.cad.MouseMove({TMouseButton::Left, ssLeft | ssCtrl, 3, 3});
        EXPECT_EQ(s.canvas.Of(RecordingCanvas::Kind::Line).size(), 0u) << w;
        EXPECT_EQ(s.cad.PickAt(10, 10).ElementNumber, -1);
        RecordingCanvas printer;
        EXPECT_EQ(s.cad.PrintCad(printer, 100), 0);
    }
}

// Every collection operation runs first on an empty list and with element numbers past the end;
// none of them may add an element or leave the view unusable.
TEST(BadInput, EmptyCollectionsAndIndicesOutOfRange) {
    Surface s;
    TElements& el = s.cad.Elements();
    el.DeleteDuplicates(false);
    el.DeleteDuplicates(true);
    el.ClearDeleted();
    el.UndeleteLast();
    el.AddToGroup(0);
    el.ClearGroup();
    el.DeleteGroup();
    el.ShiftGroup(5, false, 1, 1, 1);
    el.RotateGroup(5, false, 30, 0, 0);
    el.SoftDelete(3);
    el.Delete(-1);
    el.SetElement(4, TElement{});
    RotateElement(el, 2, 1, 0, 0, 10);
    s.cad.DrawElement(9);
    s.cad.DrawLayer(300);
    s.cad.MakeElementChain(0, -1, {0, 0, 0}, 0, 0);
    EXPECT_EQ(s.cad.ElementChain().Count(), 0);
    s.cad.NewOrigin(kNaN, kInf, 1);
    s.cad.ZoomAll();
    s.cad.ZoomLast();
    s.ExpectUsableView();
    EXPECT_EQ(el.Count(), 0);
    EXPECT_EQ(s.cad.PickAt(5, 5).ElementNumber, -1);

    s.cad.MakeLine(0, 0, 0, 1, 0, 0);
    // With one line present, chain building gets out-of-range starts, NaN or infinite points and
    // negative or huge counts, and only one element ends up in the chain.
    for (int start : {-5, 1, 99}) s.cad.MakeElementChain(start, 7, {kNaN, kInf, 0}, -3, 1000);
    s.cad.MakeElementChain(0, -1, {kNaN, kNaN, kNaN}, 50, -50);
    EXPECT_EQ(s.cad.ElementChain().Count(), 1);
    // A layer outside 0 to 254 must not break extents or drawing, and the element must then not be
    // picked.
    el[0].SetLayer(-7);  // a layer set directly, outside 0..254
    s.cad.SetExtents();
    s.cad.Redraw();
    EXPECT_EQ(s.cad.PickAt(10, 10).ElementNumber, -1);
}

TEST(BadInput, GroupOperationsWithExtremeArguments) {
    Surface s;
    s.cad.MakeLine(0, 0, 0, 1, 0, 0);
    s.cad.MakeArc(1, 0, 0, 0, 1, 0, 90);
    TElements& el = s.cad.Elements();
    el.AddToGroup(0);
    for (double v : kBad) {
        el.ShiftGroup(1, true, v, -v, v);
        el.RotateGroup(2, true, v, v, 0);
        RotateElement(el, 0, 2, v, v, v);
    }
    // A negative count is passed as well, and all coordinates must stay finite after every shift
    // and rotation.
    el.ShiftGroup(-3, true, 1, 1, 1);
    for (const TElement& e : el.Items())
        for (int k = 1; k <= 6; ++k) EXPECT_TRUE(std::isfinite(e.GetCoord(k)));
    // A count no drawing needs is capped instead of exhausting memory.
    el.ClearGroup();
    el.AddToGroup(1);
    const int before = el.Count();
    // Asking for INT_MAX copies of element 1 adds exactly 200000, so the 2147483647 requested
    // elements are never allocated.
    el.ShiftGroup(std::numeric_limits<int>::max(), true, 0.001, 0, 0);
    EXPECT_EQ(el.Count() - before, 200000);
}

}  // namespace
}  // namespace plandor
