/*
 * Tests for the view transform, zooming, mouse-driven pan and rotate, picking and chain building
 * of TCadDraw. Most view tests build a Surface, whose TCadDraw has a recording canvas and a 1000 x
 * 500 bitmap, so expected pixel positions can be worked out by hand. The picking tests keep the
 * fresh transform and call PickAt, with results also reported through the OnPick callback. The
 * chain tests build small line and arc layouts, call MakeElementChain, and then read the resulting
 * TElementChain and the element highlights.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cad/CadDraw.h"

namespace plandor {
namespace {

// A 1000 x 500 surface with a recording canvas attached.
struct Surface {
    TCadDraw cad;
    RecordingCanvas canvas;
    Surface() {
        cad.SetCanvas(&canvas);
        // The expected screen centre (500, 250) and the 90 % fits used below are worked from this
        // 1000 x 500 size.
        cad.SetBitmapSize(1000, 500);
    }
    // Reads the view height stored for whichever plot window is current, so it follows changes
    // made by SetView.
    double Height() const { return cad.CadSettings().view_height[cad.CadSettings().current_plot_window]; }
};

TEST(View, FreshTransformPutsTheOriginTenPixelsIn) {
    TCadDraw cad;
    const TPixel p = cad.ToPixel(0, 0, 0);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 10);
    // With the fresh transform, 10 - 3 = 7.
    EXPECT_EQ(cad.ToPixel(5, 3, 99).y, 7);          // y grows upwards; the top window ignores z
    // The pixel is truncated to (15, 7), which gives x = 15 - 10 = 5 and y = 10 - 7 = 3.
    const TDPoint w = cad.PixelToCoord(15.9, 7.2);  // pixels are truncated
    EXPECT_EQ(w.x, 5);
    EXPECT_EQ(w.y, 3);
    EXPECT_EQ(w.z, 0);
    // Round half to even.
    EXPECT_EQ(cad.ToPixel(0.5, 0, 0).x, 10);
    // 0.5 maps to 10.5, which rounds to the even 10, and 1.5 maps to 11.5, which rounds to the
    // even 12.
    EXPECT_EQ(cad.ToPixel(1.5, 0, 0).x, 12);
}

TEST(View, PixelToCoordPerWindow) {
    TCadDraw cad;
    TSettings& s = cad.CadSettings();
    s.current_plot_window = 2;
    // In window 2 the horizontal pixel axis gives x and the vertical one gives z, and y is 0;
    // window 3 below uses y and z instead, with x at 0.
    TDPoint p = cad.PixelToCoord(15, 7);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 3);
    s.current_plot_window = 3;
    p = cad.PixelToCoord(15, 7);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 5);
    EXPECT_EQ(p.z, 3);
    s.current_plot_window = 4;
    p = cad.PixelToCoord(15, 7);  // u = 5, v = 3
    // The isometric window checks against this expected formula, built from u and v as shown in
    // the two assertions that follow.
    const double k = std::sin(0.95531643805431348853);
    EXPECT_NEAR(p.x, -k * 0.5 * (3 - 5), 1e-12);
    EXPECT_NEAR(p.y, k * std::sin(M_PI / 3) * 8, 1e-12);
}

TEST(View, ProjectedWindowsUseTheRotationMatrix) {
    Surface s;
    s.cad.SetView(TDView::vFRONT);
    // The front view drops y, so y = 99 and y = 0 land on the same pixel.
    EXPECT_EQ(s.cad.ToPixel(3, 99, 4).x, s.cad.ToPixel(3, 0, 4).x);
    EXPECT_EQ(s.cad.ToPixel(3, 99, 4).y, s.cad.ToPixel(3, 0, 4).y);
    EXPECT_LT(s.cad.ToPixel(0, 0, 4).y, s.cad.ToPixel(0, 0, 0).y);  // z up
    s.cad.SetView(TDView::vSIDE);
    // The side view drops x instead.
    EXPECT_EQ(s.cad.ToPixel(99, 3, 4).x, s.cad.ToPixel(0, 3, 4).x);
    EXPECT_GT(s.cad.ToPixel(0, 3, 0).x, s.cad.ToPixel(0, 0, 0).x);  // y to the right
}

TEST(View, ZoomAllFillsNinetyPercentOfTheSmallerDimensionCentred) {
    Surface s;
    int zooms = 0;
    double reported = 0;
    s.cad.OnZoom = [&](TCadDraw&, double size, double, double) {
        ++zooms;
        reported = size;
    };
    s.cad.MakeLine(0, 0, 0, 100, 50, 0);
    s.cad.SetExtents();
    s.cad.ZoomAll();
    EXPECT_EQ(zooms, 1);
    // The 100-wide extent must span 450 pixels, which is 90 % of the smaller dimension of 500, so
    // the view height is 100 * 500 / 450, about 111.1.
    EXPECT_NEAR(s.Height(), 100.0 * 500 / 450, 1e-4);
    EXPECT_NEAR(reported, s.Height(), 1e-9);
    EXPECT_NEAR(s.cad.ToPixel(100, 0, 0).x - s.cad.ToPixel(0, 0, 0).x, 450, 1);
    // The drawing's centre (50, 25) lands in the middle of the surface.
    EXPECT_NEAR(s.cad.ToPixel(50, 25, 0).x, 500, 1);
    EXPECT_NEAR(s.cad.ToPixel(50, 25, 0).y, 250, 1);
}

// Guards against a drawing with zero height collapsing to a 0.04 view around the origin.
TEST(View, ZoomAllFitsAFlatDrawingAroundItsRealExtents) {
    Surface s;
    s.cad.MakeLine(100, 0, 0, 200, 0, 0);
    s.cad.SetExtents();
    s.cad.ZoomAll();
    // The 100-unit span takes 450 pixels centred on 500, so x = 100 lands at 500 - 225 = 275 and x
    // = 200 lands at 725.
    EXPECT_NEAR(s.cad.ToPixel(100, 0, 0).x, 275, 1);
    EXPECT_NEAR(s.cad.ToPixel(200, 0, 0).x, 725, 1);
    EXPECT_NEAR(s.cad.ToPixel(150, 0, 0).y, 250, 1);
}

TEST(View, ZoomAllOnAPointOrNothing) {
    Surface s;
    s.cad.MakePoint(5, 5, 0);
    s.cad.SetExtents();
    s.cad.ZoomAll();
    // A single point has zero extents, so the view falls back to the smallest height, 0.04,
    // centred on the point.
    EXPECT_FLOAT_EQ(s.Height(), 0.04f);
    EXPECT_EQ(s.cad.CenterX(), 5);
    EXPECT_EQ(s.cad.CenterY(), 5);

    Surface empty;
    empty.cad.SetExtents();
    // With no elements the extents are empty, and the test only requires a usable view: a finite,
    // positive height and a finite scale.
    empty.cad.ZoomAll();
    EXPECT_TRUE(std::isfinite(empty.Height()));
    EXPECT_GT(empty.Height(), 0);
    EXPECT_TRUE(std::isfinite(empty.cad.CadSettings().xscale[1]));
}

TEST(View, ZoomLastAfterDoubleAndAfterAll) {
    Surface s;
    s.cad.MakeLine(0, 0, 0, 100, 50, 0);
    s.cad.SetExtents();
    s.cad.ViewCenter(3, 4);
    const double before = s.Height();
    s.cad.ZoomAll();
    // ZoomLast brings back the height and centre that ZoomAll replaced.
    s.cad.ZoomLast();
    EXPECT_FLOAT_EQ(s.Height(), before);
    EXPECT_EQ(s.cad.CenterX(), 3);
    EXPECT_EQ(s.cad.CenterY(), 4);

    s.cad.ZoomDouble();
    EXPECT_FLOAT_EQ(s.Height(), before / 2);
    s.cad.ZoomLast();  // the saved height was overwritten by ZoomDouble
    EXPECT_FLOAT_EQ(s.Height(), before / 2);
    // ZoomHalf doubles the height, undoing the earlier ZoomDouble.
    s.cad.ZoomHalf();
    EXPECT_FLOAT_EQ(s.Height(), before);
    s.cad.ZoomByFactor(4);
    EXPECT_FLOAT_EQ(s.Height(), before / 4);
    // A huge factor is clamped at the same 0.04 minimum height seen for a single point.
    s.cad.ZoomByFactor(1e9);
    EXPECT_FLOAT_EQ(s.Height(), 0.04f);
}

TEST(View, EachZoomModeSetsTheViewItsNameSays) {
    struct Case {
        TZoomMode mode;
        double factor;
        double height;
        double centerX, centerY;
    };
    // From a view 10 high centred on (3, 4), with a remembered view 20 high centred on (7, 8).
    const Case cases[] = {
        {TZoomMode::All, 1, 100.0 * 500 / 450, 50, 25},
        {TZoomMode::Last, 1, 20, 7, 8},
        {TZoomMode::Half, 1, 20, 3, 4},
        {TZoomMode::Double, 1, 5, 3, 4},
        {TZoomMode::ByFactor, 4, 2.5, 3, 4},
        {TZoomMode::Recompute, 1, 10, 3, 4},
    };
    for (const Case& c : cases) {
        Surface s;
        TSettings& st = s.cad.CadSettings();
        s.cad.MakeLine(0, 0, 0, 100, 50, 0);
        s.cad.SetExtents();
        s.cad.ViewCenter(3, 4);
        // Index 1 is written directly to plant a known remembered view; Surface keeps its current
        // plot window unchanged, so this index is assumed to be the one SetScale consults.
        st.last_view_height[1] = 20;
        st.last_screen_center_x[1] = 7;
        st.last_screen_center_y[1] = 8;
        // Half doubles the height 10 to 20, Double halves it to 5, and ByFactor 4 gives 10 / 4 =
        // 2.5; All, Last and Recompute behave as their rows show.
        s.cad.SetScale(c.mode, c.factor);
        const auto mode = static_cast<int>(c.mode);
        EXPECT_NEAR(s.Height(), c.height, 1e-4) << mode;
        EXPECT_NEAR(s.cad.CenterX(), c.centerX, 1e-9) << mode;
        EXPECT_NEAR(s.cad.CenterY(), c.centerY, 1e-9) << mode;
        // The transform follows: the centre lands in the middle of the 1000 x 500 surface.
        EXPECT_NEAR(s.cad.ToPixel(c.centerX, c.centerY, 0).x, 500, 1) << mode;
        EXPECT_NEAR(s.cad.ToPixel(c.centerX, c.centerY, 0).y, 250, 1) << mode;
    }
}

// Guards against ZoomWindow scaling by one side only and cutting off part of the box.
TEST(View, ZoomWindowShowsTheWholeBox) {
    Surface s;
    // A view size of 200 gives a height of 100, and 500 pixels over 100 units is 5 pixels per
    // unit.
    s.cad.SetViewSize(200);  // height 100, 5 pixels per unit, centred on the origin
    ASSERT_EQ(s.cad.CadSettings().xscale[1], 5);
    // A 400 x 300 pixel box: world x -80..0, y -30..30.
    s.cad.ZoomWindow(100, 100, 500, 400);
    // The box's 80 x 60 world units would need a height of 40 to fit its width on this 2:1 surface
    // and 60 to fit its height, so the larger value, 60, is chosen.
    EXPECT_NEAR(s.Height(), 60, 1e-4);
    for (double x : {-80.0, 0.0})
        for (double y : {-30.0, 30.0}) {
            // Each corner of the box must stay inside the surface after the zoom.
            const TPixel p = s.cad.ToPixel(x, y, 0);
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 1000);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, 500);
        }
    const double h = s.Height();
    // A zero-width box is ignored.
    s.cad.ZoomWindow(100, 100, 100, 400);  // no area: ignored
    EXPECT_EQ(s.Height(), h);
}

TEST(View, ZoomBoxDraggedWithTheMouse) {
    Surface s;
    s.cad.SetViewSize(200);
    // Arms the zoom box; the next left press starts dragging it.
    s.cad.PickZoomWindow();
    EXPECT_EQ(s.cad.Cursor(), TCursor::Cross);
    s.cad.MouseDown({TMouseButton::Left, ssLeft, 100, 100});
    EXPECT_TRUE(s.cad.ZoomBoxVisible());
    s.cad.MouseMove({TMouseButton::Left, ssLeft, 500, 400});
    EXPECT_EQ(s.cad.ZoomBox().right, 500);
    EXPECT_FLOAT_EQ(s.Height(), 100);  // the move only sizes the box
    // On release the box is applied as ZoomWindow(100, 100, 500, 400), giving the same height of
    // 60 as in the previous test.
    s.cad.MouseUp({TMouseButton::Left, 0, 500, 400});
    EXPECT_FALSE(s.cad.ZoomBoxVisible());
    EXPECT_FALSE(s.cad.ZoomWindowArmed());
    EXPECT_EQ(s.cad.Cursor(), TCursor::Default);
    EXPECT_NEAR(s.Height(), 60, 1e-4);
}

TEST(View, WheelZoomKeepsThePointUnderTheMouse) {
    Surface s;
    s.cad.SetViewSize(200);
    s.cad.MouseMove({TMouseButton::Left, 0, 700, 150});
    const TDPoint before = s.cad.PixelToCoord(700, 150);
    TWheelEvent out{0, -120, false};
    s.cad.MouseWheel(out);
    // Then a positive delta zooms in by 10 %, giving 110 * 0.9 = 99.
    EXPECT_NEAR(s.Height(), 110, 1e-4);  // negative delta: out by 10 %
    const TDPoint after = s.cad.PixelToCoord(700, 150);
    // One pixel in world units is the tolerance allowed for the point under the mouse to drift.
    const double pixel = 1 / s.cad.CadSettings().xscale[1];
    EXPECT_NEAR(after.x, before.x, pixel);
    EXPECT_NEAR(after.y, before.y, pixel);
    TWheelEvent in{0, 120, false};
    s.cad.MouseWheel(in);
    EXPECT_NEAR(s.Height(), 99, 1e-4);
    // An event already marked as handled is ignored, so the height stays at 99.
    TWheelEvent handled{0, 120, true};
    s.cad.MouseWheel(handled);
    EXPECT_NEAR(s.Height(), 99, 1e-4);
}

TEST(View, WheelOnALargeDrawingDrawsAFewElementsUntilMouseUp) {
    Surface s;
    // 1001 elements is enough for a wheel zoom to draw only part of the drawing.
    for (int i = 0; i < 1001; ++i) s.cad.MakeLine(i, 0, 0, i, 1, 0);
    s.canvas.Reset();
    TWheelEvent e{0, 120, false};
    s.cad.MouseWheel(e);
    EXPECT_TRUE(s.cad.WheelZoomFlag());
    // Only 200 of the 1001 lines are drawn while the wheel zoom is in progress.
    EXPECT_EQ(s.canvas.Of(RecordingCanvas::Kind::Line).size(), 200u);
    s.canvas.Reset();
    s.cad.MouseUp({TMouseButton::Left, 0, 0, 0});
    EXPECT_FALSE(s.cad.WheelZoomFlag());
    // The mouse-up redraws every line and clears the flag.
    EXPECT_EQ(s.canvas.Of(RecordingCanvas::Kind::Line).size(), 1001u);

    // A view ends the zoom once the wheel rests, without a mouse-up; a second call draws nothing.
    s.cad.MouseWheel(e);
    s.canvas.Reset();
    s.cad.FinishWheelZoom();
    EXPECT_FALSE(s.cad.WheelZoomFlag());
    EXPECT_EQ(s.canvas.Of(RecordingCanvas::Kind::Line).size(), 1001u);
    s.canvas.Reset();
    s.cad.FinishWheelZoom();
    EXPECT_TRUE(s.canvas.Of(RecordingCanvas::Kind::Line).empty());
}

TEST(View, CtrlDragAndMiddleDragPanOtherCombinationsDoNot) {
    Surface s;
    s.cad.SetViewSize(200);
    // A left button held with Ctrl starts a pan.
    s.cad.MouseDown({TMouseButton::Left, ssLeft | ssCtrl, 100, 100});
    s.cad.MouseMove({TMouseButton::Left, ssLeft | ssCtrl, 110, 95});
    // The mouse moves +10 pixels in x and -5 pixels in y; at 5 pixels per unit the centre moves
    // the opposite way by 2 units in x and 1 unit in y, so the drawing follows the mouse.
    EXPECT_NEAR(s.cad.CenterX(), -2, 1e-12);
    EXPECT_NEAR(s.cad.CenterY(), -1, 1e-12);
    EXPECT_TRUE(s.cad.CadSettings().pan_flag);
    // Middle-button dragging pans as well: 10 more pixels in x moves the centre another 2 units,
    // to -4.
    s.cad.MouseMove({TMouseButton::Middle, ssMiddle, 120, 95});
    EXPECT_NEAR(s.cad.CenterX(), -4, 1e-12);
    // Shift held as well: an ordinary move.
    s.cad.MouseMove({TMouseButton::Left, ssLeft | ssCtrl | ssShift, 200, 95});
    EXPECT_NEAR(s.cad.CenterX(), -4, 1e-12);
    EXPECT_FALSE(s.cad.CadSettings().pan_flag);
    // This Ctrl drag after the Shift move does not shift the centre; the test only checks that
    // pan_flag is cleared and that the release redraws in full.
    s.cad.MouseMove({TMouseButton::Left, ssLeft | ssCtrl, 210, 95});
    s.canvas.Reset();
    s.cad.MouseUp({TMouseButton::Left, 0, 210, 95});
    EXPECT_FALSE(s.cad.CadSettings().pan_flag);
    EXPECT_EQ(s.canvas.Of(RecordingCanvas::Kind::Clear).size(), 1u);  // the full redraw
}

TEST(View, AltDragRotatesAndRaisesChangeView) {
    Surface s;
    s.cad.SetView(TDView::vISO);
    int changes = 0;
    s.cad.OnChangeView = [&](TCadDraw&, TDView v) {
        ++changes;
        EXPECT_EQ(v, TDView::vISO);
    };
    // Left button with Alt held starts a dynamic rotation.
    s.cad.MouseDown({TMouseButton::Left, ssLeft | ssAlt, 100, 100});
    s.cad.MouseMove({TMouseButton::Left, ssLeft | ssAlt, 108, 116});
    const TSettings& st = s.cad.CadSettings();
    // The standard isometric view_x of -70 plus 2 gives -68, which wrapped by 360 is 292;
    // old_view_x follows it.
    EXPECT_DOUBLE_EQ(st.view_x, 292);  // -70 + 2, normalised
    EXPECT_DOUBLE_EQ(st.view_y, 1);
    EXPECT_DOUBLE_EQ(st.old_view_x, 292);
    EXPECT_TRUE(st.dynamic_rotate_flag);
    EXPECT_EQ(changes, 1);
    s.cad.MouseUp({TMouseButton::Left, 0, 108, 116});
    EXPECT_FALSE(st.dynamic_rotate_flag);
}

TEST(View, ViewPropertyAppliesStandardAnglesAndRestoresIsometric) {
    Surface s;
    TSettings& st = s.cad.CadSettings();
    std::vector<TDView> seen;
    s.cad.OnChangeView = [&](TCadDraw&, TDView v) { seen.push_back(v); };
    st.old_view_x = -10;
    // Leaving the top window for isometric restores the saved old_view angles, here view_x = -10.
    s.cad.SetView(TDView::vISO);  // from the top window: the saved angles come back
    EXPECT_EQ(st.view_x, -10);
    EXPECT_EQ(s.cad.view(), TDView::vISO);
    // Choosing isometric while already isometric resets to the standard -70 and saves it into
    // old_view_x.
    s.cad.SetView(TDView::vISO);  // again: the standard isometric angles, saved
    EXPECT_EQ(st.view_x, -70);
    EXPECT_EQ(st.old_view_x, -70);
    s.cad.SetView(TDView::vSIDE);
    EXPECT_EQ(st.current_plot_window, 3);
    EXPECT_EQ(st.view_z, -90);
    s.cad.SetView(TDView::vTOP);
    EXPECT_EQ(st.view_x, 0);
    // Each of the four SetView calls raised OnChangeView.
    EXPECT_EQ(seen.size(), 4u);
    // An arbitrary rotation counts as isometric and raises one more change.
    s.cad.RotateView(10, 20, 30);
    EXPECT_EQ(s.cad.view(), TDView::vISO);
    EXPECT_EQ(st.view_z, 30);
    EXPECT_EQ(seen.size(), 5u);
}

TEST(View, PropertiesStoreWhatTheySay) {
    Surface s;
    // A type of 7 is out of range and falls back to 1.
    s.cad.SetCadType(7);
    EXPECT_EQ(s.cad.CadType(), 1);
    s.cad.SetCadType(3);
    EXPECT_EQ(s.cad.CadType(), 3);
    s.cad.SetViewSize(30);
    EXPECT_EQ(s.cad.ViewSize(), 30);
    // The stored view height is half the view size: 30 gives 15.
    EXPECT_EQ(s.cad.CadSettings().view_height[1], 15);
    s.cad.SetPickFilter(TDFilter::fLineArc);
    EXPECT_EQ(s.cad.CadSettings().pick_filter, 8);
    EXPECT_EQ(s.cad.PickFilter(), TDFilter::fLineArc);
    s.cad.CadSettings().pick_filter = 99;
    // A stored filter value with no matching TDFilter reads back as fAll.
    EXPECT_EQ(s.cad.PickFilter(), TDFilter::fAll);
    EXPECT_EQ(TCadDraw::Version(), "3.0.0.0");
}

// ---- picking ----

struct PickSurface {
    // Under this transform a pixel is (x + 10, 10 - y), the same mapping checked by the first view
    // test.
    TCadDraw cad;  // fresh transform: pixel = (x + 10, 10 - y)
    std::vector<TPickResult> picks;
    PickSurface() {
        // Collects every pick reported through the callback, so tests can check picks that come
        // from mouse releases.
        cad.OnPick = [this](TCadDraw&, int i, const TDPoint& n, const TDPoint& f, const TDPoint& m,
                            const TDPoint& c) {
            picks.push_back({i, n, f, m, c});
        };
    }
    // Converts a world point into the pixel that PickAt expects under the fresh transform.
    TPickResult At(double wx, double wy) { return cad.PickAt(wx + 10, 10 - wy); }
};

TEST(Pick, LineReportsEndsMiddleAndClosestPoint) {
    PickSurface s;
    s.cad.MakeLine(0, 0, 0, 100, 0, 0);
    // The point is 2 units from the line, which is inside the tolerance; at 7 units, below, it is
    // not.
    const TPickResult r = s.At(30, -2);
    ASSERT_EQ(r.ElementNumber, 0);
    EXPECT_EQ(r.NearEnd.x, 0);
    EXPECT_EQ(r.FarEnd.x, 100);
    EXPECT_EQ(r.Mid.x, 50);
    EXPECT_NEAR(r.Closest.x, 30, 1e-12);
    EXPECT_NEAR(r.Closest.y, 0, 1e-12);
    EXPECT_EQ(s.At(30, -7).ElementNumber, -1);  // beyond the tolerance
    // The middle of the segment is 50 and half its length is 50, so x = -3 is 53 from the middle
    // and is rejected even though it is close to the end at 0.
    EXPECT_EQ(s.At(-3, 0).ElementNumber, -1);   // beyond the segment's half length from its middle

    s.cad.Pick();
    // With pick armed, the release at pixel (40.7, 12.2) reports the element nearest world point
    // (30, -2).
    s.cad.MouseUp({TMouseButton::Left, 0, 40.7f, 12.2f});
    ASSERT_EQ(s.picks.size(), 1u);
    EXPECT_NEAR(s.picks[0].Closest.x, 30, 1e-12);
    s.cad.MouseUp({TMouseButton::Left, 0, 40, 12});  // disarmed
    EXPECT_EQ(s.picks.size(), 1u);
}

TEST(Pick, NearestHitWinsAndFiltersAndLayersApply) {
    PickSurface s;
    s.cad.MakeLine(0, 0, 0, 100, 0, 0);
    s.cad.MakeLine(0, -3, 0, 100, -3, 0);
    s.cad.MakePoint(30, -2, 0);
    // The tie-looking query resolves in favour of the point, element 2.
    EXPECT_EQ(s.At(30, -2.5).ElementNumber, 2);  // the point is nearest
    s.cad.SetPickFilter(TDFilter::fLineArc);
    // With points filtered out, the line at y = -3 is the nearest remaining element.
    EXPECT_EQ(s.At(30, -2.5).ElementNumber, 1);
    s.cad.SetPickFilter(TDFilter::fPoints);
    EXPECT_EQ(s.At(30, -1).ElementNumber, 2);
    s.cad.SetPickFilter(TDFilter::fAll);
    s.cad.Elements()[2].SetDeleted(true);
    s.cad.Elements()[1].SetLayer(7);
    s.cad.CadSettings().visible_layer[7] = false;
    EXPECT_EQ(s.At(30, -2.5).ElementNumber, 0);
    s.cad.CadSettings().current_plot_window = 4;
    EXPECT_EQ(s.At(30, 0).ElementNumber, -1);  // never in the isometric window
}

TEST(Pick, ArcsInsideTheirSweepAndInTheirOwnWindow) {
    PickSurface s;
    s.cad.MakeArc(1, 0, 0, 0, 50, 0, 90);
    // The query point is about 50.2 from the centre, near the circle of radius 50, and at 45
    // degrees, inside the 0 to 90 sweep.
    const TPickResult r = s.At(35.5, 35.5);
    ASSERT_EQ(r.ElementNumber, 0);
    EXPECT_NEAR(r.NearEnd.y, 50, 1e-9);  // the end at 90 degrees
    EXPECT_NEAR(r.FarEnd.x, 50, 1e-9);
    EXPECT_NEAR(r.Mid.x, 50 * std::cos(M_PI / 4), 1e-9);
    EXPECT_NEAR(std::hypot(r.Closest.x, r.Closest.y), 50, 1e-9);
    // (-50, 0) lies at 180 degrees, outside the sweep.
    EXPECT_EQ(s.At(-50, 0).ElementNumber, -1);  // outside the sweep
    s.cad.MakeArc(2, 0, 0, 0, 20, 0, 0);        // a front-view circle is not in the top window
    EXPECT_EQ(s.At(0, 20).ElementNumber, -1);
    s.cad.CadSettings().current_plot_window = 2;
    // In window 2, pixel (10, -10) maps to (x, z) = (0, 20), which lies on the front-view circle.
    EXPECT_EQ(s.cad.PickAt(10, 10 - 20).ElementNumber, 1);  // (x, z) = (0, 20)
}

// ---- chains ----

TEST(Chain, FollowsConnectedEndsAndStopsAtAGap) {
    TCadDraw cad;
    cad.MakeLine(0, 0, 0, 10, 0, 0);
    cad.MakeLine(10, 10, 0, 10, 0, 0);     // reversed
    cad.MakeArc(1, 5, 10, 0, 5, 0, 180);   // (10,10) to (0,10)
    // This line starts 0.001 away from the arc's end, so the chain stops before it.
    cad.MakeLine(0, 10.001, 0, 0, 20, 0);  // gap of 0.001
    cad.MakeElementChain(0, -1, {1, 0, 7}, 0, 0);
    const TElementChain& c = cad.ElementChain();
    ASSERT_EQ(c.Count(), 3);
    EXPECT_EQ(c[0].Tag(), 0);
    EXPECT_EQ(c[1].Tag(), 1);
    EXPECT_EQ(c[2].Tag(), 2);
    EXPECT_EQ(c.ChainStartPoint.x, 0);
    EXPECT_NEAR(c.ChainEndPoint.x, 0, 1e-9);
    EXPECT_NEAR(c.ChainEndPoint.y, 10, 1e-9);
    // The end point's z is 7, the third value of the point passed to MakeElementChain.
    EXPECT_EQ(c.ChainEndPoint.z, 7);
    EXPECT_EQ(cad.Elements()[2].Highlight(), hlChain);
    EXPECT_EQ(cad.Elements()[3].Highlight(), 0);
}

TEST(Chain, NeverRevisitsAndHonoursTheEndElement) {
    TCadDraw cad;
    cad.MakeLine(0, 0, 0, 10, 0, 0);
    cad.MakeLine(10, 0, 0, 10, 10, 0);
    cad.MakeLine(10, 10, 0, 0, 10, 0);
    cad.MakeLine(0, 10, 0, 0, 0, 0);
    cad.MakeElementChain(0, -1, {0, 0, 0}, 0, 0);
    // The four sides of the square close back on the start, and the chain stops at 4 elements
    // without adding any side twice.
    EXPECT_EQ(cad.ElementChain().Count(), 4);
    // Highlights are cleared before chaining again, so the second call starts from a clean state.
    for (TElement& e : cad.Elements().Items()) e.SetHighlight(0);
    // With element 1 as the end element, the chain stops there: 2 elements, ending at (10, 10).
    cad.MakeElementChain(0, 1, {0, 0, 0}, 0, 0);
    EXPECT_EQ(cad.ElementChain().Count(), 2);
    EXPECT_EQ(cad.ElementChain().ChainEndPoint.y, 10);
}

// Guards against the distance guard (0 beyond 100000) joining ends that are far apart.
TEST(Chain, FarAwayEndsDoNotConnect) {
    TCadDraw cad;
    cad.MakeLine(0, 0, 0, 10, 0, 0);
    // This segment lies 150000 units away and must not join the chain.
    cad.MakeLine(150000, 0, 0, 150001, 0, 0);
    cad.MakeElementChain(0, -1, {0, 0, 0}, 0, 0);
    EXPECT_EQ(cad.ElementChain().Count(), 1);
}

TEST(Chain, StopsAfterThreeHundredAddedElements) {
    TCadDraw cad;
    for (int i = 0; i < 400; ++i) cad.MakeLine(i, 0, 0, i + 1, 0, 0);
    cad.MakeElementChain(0, -1, {0, 0, 0}, 0, 0);
    // 400 consecutive segments are available, but the chain stops after the start element plus 301
    // more, ending at x = 302.
    EXPECT_EQ(cad.ElementChain().Count(), 302);  // the start and 301 more
    EXPECT_EQ(cad.ElementChain().ChainEndPoint.x, 302);
}

}  // namespace
}  // namespace plandor
