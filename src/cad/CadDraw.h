#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "cad/CadTypes.h"
#include "cad/Canvas.h"
#include "cad/Elements.h"
#include "cad/Settings.h"

namespace plandor {

enum class TDView { vTOP, vFRONT, vSIDE, vISO };

// The element kinds a pick takes; each value is the code TSettings::pick_filter keeps.
enum class TDFilter {
    fAll = 0,
    fPoints = 1,
    fLines = 2,
    fArcs = 3,
    fLineArc = 8,
    fPointLine = 10,
    fPointArc = 11
};

// What SetScale does to the current window's view before it recomputes the transform.
enum class TZoomMode {
    All,        // fit the extents; the view before is remembered for Last
    Last,       // swap the view with the remembered one
    Half,       // half the magnification: twice the height
    Double,     // twice the magnification: half the height, which becomes the remembered height
    ByFactor,   // the magnification times the factor (finite, above 0); the height is remembered too
    Recompute,  // keep height and centre: scale and origins only
};

// Mouse buttons and modifier keys as one set; handlers compare the set as a whole.
enum TShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
};

enum class TMouseButton { Left, Right, Middle };

struct TMouseEvent {
    TMouseButton button = TMouseButton::Left;
    unsigned shift = 0;  // TShiftFlag bits held during the event
    float x = 0;
    float y = 0;
};

struct TWheelEvent {
    unsigned shift = 0;
    int delta = 0;
    bool handled = false;  // set by a handler that consumed the wheel before the surface
};

enum class TCursor { Default, Cross };

struct TPickResult {
    int ElementNumber = -1;  // -1: nothing picked
    TDPoint NearEnd;
    TDPoint FarEnd;
    TDPoint Mid;
    TDPoint Closest;
};

// Round half to even for |v| below 2^51 under the default rounding mode: adding and taking off
// 1.5 * 2^52 leaves no fraction bits, so the FPU rounds (to even) for us, without a library call.
// (Strict IEEE arithmetic keeps the two steps; the build uses no fast-math.)
inline double RoundHalfEven(double v) {
    constexpr double kShift = 6755399441055744.0;
    return (v + kShift) - kShift;
}

// A point on a canvas in whole pixels (kept as double so far-off positions need no int range).
struct TPixel {
    double x = 0;
    double y = 0;
};

// The 2D drawing surface without a widget: it owns the elements, the chain and the settings, keeps
// the view transform for the pixel size the view gives it and draws through the Canvas it is
// given. Where the surface redraws, it raises OnRepaintRequest for the widget to show the result;
// a change its elements report is drawn and raises it too.
class TCadDraw {
  public:
    TCadDraw();
    TCadDraw(const TCadDraw&) = delete;
    TCadDraw& operator=(const TCadDraw&) = delete;

    // ---- ownership and properties ----
    TSettings& CadSettings() { return FSettings; }
    const TSettings& CadSettings() const { return FSettings; }
    TElements& Elements() { return FElements; }
    const TElements& Elements() const { return FElements; }
    void SetElements(const TElements& source) { FElements.Assign(source); }
    TElementChain& ElementChain() { return FElementChain; }
    const TElementChain& ElementChain() const { return FElementChain; }

    void SetCanvas(Canvas* canvas) { FCanvas = canvas; }  // not owned; nullptr draws nowhere
    Canvas* GetCanvas() const { return FCanvas; }

    TAlphaColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TAlphaColor color);
    int CadType() const { return FSettings.cad_type; }
    void SetCadType(int type);  // kCadTypeCdl, kCadTypeDxf or kCadTypeIges; anything else stores CDL
    TDView view() const;
    void SetView(TDView v);
    TDFilter PickFilter() const;
    void SetPickFilter(TDFilter filter);
    TAlphaColor DrawColor() const { return FSettings.CurrentColor; }
    void SetDrawColor(TAlphaColor color) { FSettings.CurrentColor = color; }
    static std::string Version() { return "3.0.0.0"; }
    std::int64_t Tag = 0;
    float ScreenScale() const { return FScreenScale; }
    void SetScreenScale(float scale) { FScreenScale = scale > 0 ? scale : 1; }
    bool ShowAxis() const { return FSettings.draw_axis_flag; }
    void SetShowAxis(bool on);
    double CenterX() const;
    void SetCenterX(double x);
    double CenterY() const;
    void SetCenterY(double y);
    double ViewSize() const;
    void SetViewSize(double size);

    // Control size in pixels.
    void SetBitmapSize(double width, double height);
    double Width() const { return FWidth; }
    double Height() const { return FHeight; }

    std::function<void(TCadDraw&, TDView)> OnChangeView;
    std::function<void(TCadDraw&, int, const TDPoint&, const TDPoint&, const TDPoint&, const TDPoint&)>
        OnPick;
    std::function<void(TCadDraw&, double, double, double)> OnZoom;
    std::function<void(TCadDraw&)> OnRepaintRequest;

    // ---- element-creating methods: return the new index, or 0 when the element was rejected ----
    int MakePoint(double x, double y, double z);
    int MakeLine(double x1, double y1, double z1, double x2, double y2, double z2);
    int MakeArc(int view, double cx, double cy, double cz, double radius, double startAngle, double endAngle);
    int MakeRectangle(TAlphaColor fillColor, TAlphaColor lineColor, double cx, double cy, double width,
                      double height);
    int MakeText(std::string_view text, double x, double y);
    int MakePointX(const TDPoint& p) { return MakePoint(p.x, p.y, p.z); }
    int MakeLineX(const TDLine& l) {
        return MakeLine(l.Point1.x, l.Point1.y, l.Point1.z, l.Point2.x, l.Point2.y, l.Point2.z);
    }
    int MakeArcX(const TDArc& a);

    void NewOrigin(double x, double y, double z);
    void SetExtents();
    void DoMaxMin() { SetExtents(); }

    // ---- view ----
    void Redraw();
    void DrawLayer(int layer);
    void DrawElement(int index);
    void DrawItems(std::span<const TElement> items);  // one scene, no clearing
    void ZoomAll();
    void ZoomHalf();
    void ZoomDouble();
    void ZoomLast();
    void ZoomByFactor(double factor);
    void ZoomWindow(double x1, double y1, double x2, double y2);
    void PickZoomWindow();
    void SetScale(TZoomMode mode, double factor = 1);
    void ViewCenter(double x, double y);
    void Pan(double dx, double dy);
    TDPoint PixelToCoord(double x, double y) const;
    void RotateView(double x, double y, double z);
    void BuildRotationMatrix();
    // Pixel of a world point in the current window (all but the top window project through the matrix).
    TPixel ToPixel(double x, double y, double z) const;

    // ---- picking and chains ----
    void Pick(bool arm = true);
    // The element under a pixel of the current window; ElementNumber -1 when none.
    TPickResult PickAt(double px, double py) const;
    // Collects the elements connected to `startIndex`, searching first..last (last 0 or beyond the
    // collection: to the end); stops early after adding `endIndex` (-1: no end element).
    void MakeElementChain(int startIndex, int endIndex, const TDPoint& point, int first, int last);

    // ---- mouse ----
    void MouseDown(const TMouseEvent& e);
    void MouseMove(const TMouseEvent& e);
    void MouseUp(const TMouseEvent& e);
    void MouseWheel(TWheelEvent& e);
    void Resize(double width, double height);
    TCursor Cursor() const { return FCursor; }
    bool ZoomWindowArmed() const { return FZoomWindow; }
    bool ZoomBoxVisible() const { return FZoomBoxVisible; }
    const TCanvasRect& ZoomBox() const { return FZoomBox; }
    bool WheelZoomFlag() const { return FWheelZoomFlag; }
    // Ends a wheel zoom of a large drawing: the full redraw a mouse-up would make. A view calls it
    // once the wheel has rested, so the whole drawing returns without a click.
    void FinishWheelZoom();

    // ---- immediate drawing: current colour and line type, no element is made ----
    void DrawPoint(double x, double y, double z);
    void DrawLine(double x1, double y1, double z1, double x2, double y2, double z2);
    void DrawArc(int view, double cx, double cy, double cz, double r, double startAngle, double endAngle);
    void DrawCircle(bool flag, double cx, double cy, double cz, double r);
    void DrawPointX(const TDPoint& p) { DrawPoint(p.x, p.y, p.z); }
    void DrawLineX(const TDLine& l) {
        DrawLine(l.Point1.x, l.Point1.y, l.Point1.z, l.Point2.x, l.Point2.y, l.Point2.z);
    }
    void DrawArcX(const TDArc& a) { DrawArc(1, a.Center.x, a.Center.y, a.Center.z, a.r, a.sa, a.ea); }
    void DrawPolygon(std::span<const TCanvasPoint> pixels);
    void DrawFilledPolygon(std::span<const TCanvasPoint> pixels);
    void DrawRectangle(TAlphaColor fillColor, double cx, double cy, double width, double height);
    void drawellipse(double x, double y, double width, double height);
    void drawtext(std::string_view text, double x, double y);
    void drawimage(double x, double y, double width, double height);
    // x, then open, high, low and close values.
    void DrawCandle(TAlphaColor fillColor, double x, double open, double high, double low, double close);
    void DrawPie();
    void DrawAxis();

    // ---- element renderers, also used by the immediate methods (no scene of their own) ----
    void DrawPoint2(TAlphaColor color, double x, double y, double z);
    void DrawLine2(TAlphaColor color, int linetype, double x1, double y1, double z1, double x2, double y2,
                   double z2);
    void DrawArc2(TAlphaColor color, int linetype, int view, double cx, double cy, double cz, double r,
                  double startAngle, double endAngle);
    void drawcircle2(TAlphaColor color, int linetype, int view, double cx, double cy, double r);
    // Colour an element is drawn in, after its highlight.
    TAlphaColor DisplayColor(const TElement& e) const;

    // ---- printing ----
    // Draws points, lines and arcs onto a printer canvas, scaled from `screenWidth` pixels to the
    // page width (times `factor`). With offset 0 it opens and closes its own document; otherwise it
    // draws into the running document `offset` device units down. Returns the offset below the
    // drawing, where the next one may start.
    double PrintCad(TPrinterCanvas& printer, double screenWidth, double factor = 1, double offset = 0);

  private:
    int Make(int type, TAlphaColor lineColor, TAlphaColor fillColor, const coordsx& c, std::string_view text,
             int view);
    bool WindowValid() const {
        return FSettings.current_plot_window >= pwTop && FSettings.current_plot_window <= pwIso;
    }
    void RequestRepaint();
    void ShowChange(const TElementsChange& change);  // draws what the elements report
    void RaiseZoom();
    void ZoomAndRedraw(TZoomMode mode, double factor = 1);
    void DrawElements(int mode, int limit);  // mode: a redraw_mode value
    void DrawOneElement(const TElement& e);
    bool Visible(const TElement& e) const;
    TStroke Pen(TAlphaColor color, int linetype);
    void Stroke(TPixel a, TPixel b, const TStroke& stroke);
    void SetScaleFromHeight(int w);
    void ComputeOrigins(int w);

    TSettings FSettings;
    TElements FElements{&FSettings};
    TElementChain FElementChain{&FSettings};
    static constexpr int kInteractiveLimit = 200;  // elements drawn per frame while dragging

    Canvas* FCanvas = nullptr;
    bool FZoomWindow = false;
    bool FZoomBoxVisible = false;
    TCanvasRect FZoomBox;
    bool FWheelZoomFlag = false;
    float FScreenScale = 1;
    TAlphaColor FBackgroundColor = 0xFFFFFFFF;
    TCursor FCursor = TCursor::Default;
    double FWidth = 100;
    double FHeight = 100;
    float FPrevMouseX = 0;
    float FPrevMouseY = 0;
    TDashStyle FDash = TDashStyle::Solid;  // a line type without a dash of its own keeps the last one
};

}  // namespace plandor
