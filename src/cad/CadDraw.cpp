/*
 * Implements the drawing surface's element creation, its view transform for four plot windows
 * (top, front, side and isometric), the zoom engine, mouse handling, picking and chain building.
 * The view height, centre, scale and plot origin live in TSettings arrays indexed by
 * current_plot_window. SetScale clamps the height, derives the scale from the control height and
 * the origins from the centre, and ToPixel, PixelToCoord and PickAt then read those values. Mouse
 * handlers change the centre or the view angles, draw a limited number of elements during the
 * drag, and leave the full Redraw to MouseUp or FinishWheelZoom. Every window except top projects
 * through the matrix that BuildRotationMatrix fills, so that matrix must be rebuilt after the
 * angles change.
 */
#include "cad/CadDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cad/Angles.h"
#include "cad/CadFile.h"

namespace plandor {

namespace {

// Lowest view height allowed, and the value used when a size is NaN; it keeps the scale, control
// height divided by view height, finite.
constexpr float kMinViewHeight = 0.04f;
// Wheel zoom-out or a tiny factor could otherwise run the height to infinity.
constexpr float kMaxViewHeight = 1e12f;

// Round half to even of a value clamped, in double, to a range every later conversion can hold.
double RoundClamped(double v, double limit = 1e9) {
    // `!(v >= -limit)` is true for NaN as well as for values below the limit, so NaN becomes
    // +limit and -2e9 becomes -1e9. The 1e9 limit keeps v far inside the 2^51 range RoundHalfEven
    // needs; for example 2.5 rounds to 2 and 3.5 to 4.
    if (!(v >= -limit)) v = std::isnan(v) ? limit : -limit;
    if (v > limit) v = limit;
    return RoundHalfEven(v);
}

// Same clamp as RoundClamped, except that NaN becomes 0 and the result is truncated toward zero:
// -3.7 gives -3.
double Trunc(double v, double limit = 1e9) {
    if (!(v >= -limit)) v = std::isnan(v) ? 0 : -limit;
    if (v > limit) v = limit;
    return std::trunc(v);
}

// Mouse positions come from the platform; keep them finite and within pixel range.
TMouseEvent Sane(TMouseEvent e) {
    // Infinities and NaN become 0; any other value is held within ±1e9.
    auto fix = [](float v) { return std::isfinite(v) ? std::clamp(v, -1e9f, 1e9f) : 0.0f; };
    e.x = fix(e.x);
    e.y = fix(e.y);
    return e;
}

// Returns false at the first NaN or infinity; an empty list gives true.
bool AllFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

// Both collections report their changes to ShowChange, so adding an element draws it at once,
// without a full redraw.
TCadDraw::TCadDraw() {
    FElements.OnChange = [this](const TElementsChange& change) { ShowChange(change); };
    // Copies the function object, so a later change to FElements.OnChange does not reach the
    // chain.
    FElementChain.OnChange = FElements.OnChange;
}

// DrawItems draws on top without clearing, so a removal needs a full Redraw to erase what was
// drawn; other changes draw only the items reported.
void TCadDraw::ShowChange(const TElementsChange& change) {
    if (change.Removed)
        Redraw();
    else
        DrawItems(change.Items);
}

// ---- properties ----

void TCadDraw::SetBackgroundColor(TAlphaColor color) {
    FBackgroundColor = color;
    Redraw();
}

void TCadDraw::SetCadType(int type) {
    // Any code outside the kCadTypeCdl..kCadTypeIges range, for example 99, stores kCadTypeCdl.
    FSettings.cad_type = type >= kCadTypeCdl && type <= kCadTypeIges ? type : kCadTypeCdl;
}

void TCadDraw::SetShowAxis(bool on) {
    FSettings.draw_axis_flag = on;
    Redraw();
}

TDView TCadDraw::view() const {
    // Every window code other than front, side or iso, including an invalid one, reads as the top
    // view.
    switch (FSettings.current_plot_window) {
        case pwFront:
            return TDView::vFRONT;
        case pwSide:
            return TDView::vSIDE;
        case pwIso:
            return TDView::vISO;
        default:
            return TDView::vTOP;
    }
}

void TCadDraw::SetView(TDView v) {
    TSettings& s = FSettings;
    switch (v) {
        case TDView::vISO:
            // Choosing iso while already in iso resets the angles to the default -70, 0, -20 and
            // also saves them as the remembered iso angles.
            if (s.current_plot_window == pwIso) {
                s.view_x = s.old_view_x = -70;
                s.view_y = s.old_view_y = 0;
                s.view_z = s.old_view_z = -20;
            } else {
                // Coming from another window restores the iso angles saved by SetView or by an
                // Alt-drag in the iso window (see MouseMove).
                s.view_x = s.old_view_x;
                s.view_y = s.old_view_y;
                s.view_z = s.old_view_z;
            }
            s.current_plot_window = pwIso;
            break;
        case TDView::vTOP:
            s.current_plot_window = pwTop;
            s.view_x = s.view_y = s.view_z = 0;
            break;
        case TDView::vFRONT:
            s.current_plot_window = pwFront;
            // With view_x -90, BuildRotationMatrix gives x' = x and y' = z, so the front window
            // shows x and z, matching PixelToCoord.
            s.view_x = -90;
            s.view_y = s.view_z = 0;
            break;
        case TDView::vSIDE:
            s.current_plot_window = pwSide;
            // With view_x -90 and view_z -90 the matrix gives x' = y and y' = z, so the side
            // window shows y and z.
            s.view_x = -90;
            s.view_y = 0;
            s.view_z = -90;
            break;
    }
    // Listeners hear of the new view before the redraw.
    if (OnChangeView) OnChangeView(*this, v);
    Redraw();
}

TDFilter TCadDraw::PickFilter() const {
    // A scoped enum has int as its underlying type, so every stored int converts; the switch then
    // lets through only values that name an enumerator, such as 8, and not values such as 5.
    const auto filter = static_cast<TDFilter>(FSettings.pick_filter);
    switch (filter) {
        case TDFilter::fAll:
        case TDFilter::fPoints:
        case TDFilter::fLines:
        case TDFilter::fArcs:
        case TDFilter::fLineArc:
        case TDFilter::fPointLine:
        case TDFilter::fPointArc:
            return filter;
    }
    return TDFilter::fAll;  // a code without a filter takes everything
}

void TCadDraw::SetPickFilter(TDFilter filter) {
    FSettings.pick_filter = static_cast<int>(filter);
}

// The getters return 0 for an invalid window. The setters ignore an invalid window or a non-finite
// value, and neither recomputes origins nor redraws, so a new centre shows only after the next
// SetScale or zoom.
double TCadDraw::CenterX() const {
    return WindowValid() ? FSettings.screen_center_x[FSettings.current_plot_window] : 0;
}
double TCadDraw::CenterY() const {
    return WindowValid() ? FSettings.screen_center_y[FSettings.current_plot_window] : 0;
}
void TCadDraw::SetCenterX(double x) {
    if (WindowValid() && std::isfinite(x)) FSettings.screen_center_x[FSettings.current_plot_window] = x;
}
void TCadDraw::SetCenterY(double y) {
    if (WindowValid() && std::isfinite(y)) FSettings.screen_center_y[FSettings.current_plot_window] = y;
}

// The stored height is half the size. SetViewSize(10) stores 5, and ViewSize then reports 10.
double TCadDraw::ViewSize() const {
    return WindowValid() ? 2.0 * FSettings.view_height[FSettings.current_plot_window] : 0;
}

void TCadDraw::SetViewSize(double size) {
    if (!WindowValid()) return;
    // A negative size is stored as 0, and SetScale below then raises it to kMinViewHeight. For
    // example, -3 gives half -1.5, stored 0, then 0.04. NaN goes straight to the minimum.
    const double half = size / 2;
    // Stored as a float: clamp in double first so the conversion is always defined.
    FSettings.view_height[FSettings.current_plot_window] =
        static_cast<float>(std::isnan(half) ? kMinViewHeight : std::clamp<double>(half, 0, kMaxViewHeight));
    // Recompute keeps the new height and centre and refreshes only the scale and origins.
    SetScale(TZoomMode::Recompute);
    if (OnChangeView) OnChangeView(*this, view());
    Redraw();
}

void TCadDraw::SetBitmapSize(double width, double height) {
    // Values are clamped to 0..1e6 and non-finite values become 0. Unlike Resize, this neither
    // truncates to whole pixels nor refits the view; it only redraws.
    FWidth = std::isfinite(width) ? std::clamp(width, 0.0, 1e6) : 0;
    FHeight = std::isfinite(height) ? std::clamp(height, 0.0, 1e6) : 0;
    Redraw();
}

void TCadDraw::RequestRepaint() {
    if (OnRepaintRequest) OnRepaintRequest(*this);
}

// ---- elements ----

int TCadDraw::Make(int type, TAlphaColor lineColor, TAlphaColor fillColor, const coordsx& c,
                   std::string_view text, int view) {
    // Every new element takes the current line type and layer from the settings and starts with
    // highlight 0.
    return AddElement(FElements, {.etype = type,
                                  .lineColor = lineColor,
                                  .fillColor = fillColor,
                                  .linetype = FSettings.current_linetype,
                                  .layer = FSettings.current_layer,
                                  .c = c,
                                  .text = text,
                                  .highlight = 0,
                                  .view = view});
}

int TCadDraw::MakePoint(double x, double y, double z) {
    // A point's coordinates are x, y, z; the three remaining slots stay 0.
    return Make(etPoint, FSettings.CurrentColor, 0, {x, y, z, 0, 0, 0}, {}, 1);
}

int TCadDraw::MakeLine(double x1, double y1, double z1, double x2, double y2, double z2) {
    // A line keeps both 3D endpoints, the first in slots 0..2 and the second in 3..5.
    return Make(etLine, FSettings.CurrentColor, 0, {x1, y1, z1, x2, y2, z2}, {}, 1);
}

int TCadDraw::MakeArc(int view, double cx, double cy, double cz, double radius, double startAngle,
                      double endAngle) {
    // An arc keeps centre x, y, z, then radius, start angle and end angle in degrees. PickAt picks
    // an arc only in the window whose code equals `view`.
    return Make(etArc, FSettings.CurrentColor, 0, {cx, cy, cz, radius, startAngle, endAngle}, {}, view);
}

int TCadDraw::MakeRectangle(TAlphaColor fillColor, TAlphaColor lineColor, double cx, double cy, double width,
                            double height) {
    // The call passes lineColor before fillColor, the reverse of the parameter order. A rectangle
    // keeps centre x, y, a 0, then width and height.
    return Make(etRectangle, lineColor, fillColor, {cx, cy, 0, width, height, 0}, {}, 1);
}

int TCadDraw::MakeText(std::string_view text, double x, double y) {
    return Make(etText, FSettings.CurrentColor, 0, {x, y, 0, 0, 0, 0}, text, 1);
}

int TCadDraw::MakeArcX(const TDArc& a) {
    // Takes the view from FSettings.current_view, whereas DrawArcX always passes 1.
    return MakeArc(FSettings.current_view, a.Center.x, a.Center.y, a.Center.z, a.r, a.sa, a.ea);
}

// Subtracts (x, y, z), so the given point becomes the new origin; a point at (5, 2, 1) with
// NewOrigin(1, 1, 1) moves to (4, 1, 0).
void TCadDraw::NewOrigin(double x, double y, double z) {
    for (TElement& e : FElements.Items()) {
        if (e.Deleted()) continue;
        auto shift3 = [&](int first) {
            e.SetCoord(first, e.GetCoord(first) - x);
            e.SetCoord(first + 1, e.GetCoord(first + 1) - y);
            e.SetCoord(first + 2, e.GetCoord(first + 2) - z);
        };
        auto shift2 = [&](int first) {
            e.SetCoord(first, e.GetCoord(first) - x);
            e.SetCoord(first + 1, e.GetCoord(first + 1) - y);
        };
        switch (e.Etype()) {
            case etPoint:
            // An arc moves only its centre; its radius and angles stay as they are.
            case etArc:
            case etArrow:
                shift3(1);
                break;
            case etLine:
            case etWitness:
                shift3(1);
                shift3(4);
                break;
            // Text and leaders carry only x and y positions, so only those shift.
            case etText:
                shift2(1);
                break;
            case etLeader:
                shift2(1);
                shift2(3);
                break;
            // Rectangles and every other type stay where they are.
            default:
                break;
        }
    }
    // Extents are not recomputed here, so ZoomAll uses the old bounds until SetExtents runs.
    Redraw();
}

void TCadDraw::SetExtents() {
    // Fills min_x..max_z, the bounds that TZoomMode::All fits.
    ComputeExtents(FSettings, FElements);
}

// ---- transform ----

void TCadDraw::BuildRotationMatrix() {
    TSettings& s = FSettings;
    // d, a and b are the x, y and z view angles, converted from degrees.
    const double d = DegToRad(s.view_x), a = DegToRad(s.view_y), b = DegToRad(s.view_z);
    const double sd = std::sin(d), cd = std::cos(d), sa = std::sin(a), ca = std::cos(a), sb = std::sin(b),
                 cb = std::cos(b);
    // Only the two screen rows are kept, because depth is dropped. With all angles 0 they give x'
    // = x and y' = y.
    s.coff_ax = cb * ca;
    s.coff_bx = -sb * ca;
    s.coff_cx = sa;
    s.coff_ay = cb * sa * sd + sb * cd;
    s.coff_by = cb * cd - sb * sa * sd;
    s.coff_cy = -sd * ca;
}

TPixel TCadDraw::ToPixel(double x, double y, double z) const {
    const TSettings& s = FSettings;
    const int w = s.current_plot_window;
    // Any window code outside the four windows gives pixel (0, 0).
    if (w < pwTop || w > pwIso) return {};
    double xp = x, yp = y;
    // The top window uses x and y directly and ignores z.
    if (w != pwTop) {
        xp = s.coff_ax * x + s.coff_bx * y + s.coff_cx * z;
        yp = s.coff_ay * x + s.coff_by * y + s.coff_cy * z;
    }
    // Scale, then origin, then round half to even. For example, xscale 40, origin 120 and x = 2
    // give pixel 200.
    return {RoundClamped(xp * s.xscale[w] + s.x_plot_origin[w]),
            RoundClamped(yp * s.yscale[w] + s.y_plot_origin[w])};
}

TDPoint TCadDraw::PixelToCoord(double x, double y) const {
    const TSettings& s = FSettings;
    const int w = s.current_plot_window;
    if (w < pwTop || w > pwIso) return {};
    // Inverts only the scale and origin step, after truncating the pixel: origin 120, xscale 40
    // and pixel 200.9 give u = 2.
    const double u = (Trunc(x) - s.x_plot_origin[w]) / s.xscale[w];
    const double v = (Trunc(y) - s.y_plot_origin[w]) / s.yscale[w];
    switch (w) {
        case pwTop:
            return {u, v, 0};
        case pwFront:
            return {u, 0, v};
        case pwSide:
            return {0, u, v};
        // The isometric case uses a fixed formula, not the current matrix, and always returns z 0.
        default: {
            const double k = std::sin(0.95531643805431348853);
            return {-k * std::sin(std::numbers::pi / 6) * (v - u),
                    k * std::sin(std::numbers::pi / 3) * (u + v), 0};
        }
    }
}

// ---- zoom engine ----

void TCadDraw::SetScaleFromHeight(int w) {
    // Pixels per world unit are the control height (at least 4 pixels) over the view height:
    // FHeight 400 and height 10 give xscale 40. yscale is the negative of xscale, because world y
    // points up and pixel y points down.
    const double h = std::max(4.0, Trunc(FHeight));
    FSettings.xscale[w] = h / FSettings.view_height[w];
    FSettings.yscale[w] = -FSettings.xscale[w];
}

// Puts the window centre on the middle pixel. For example, W 400, centre x 2 and xscale 40 give
// origin 200 - 80 = 120, and ToPixel(2) then returns 200.
void TCadDraw::ComputeOrigins(int w) {
    TSettings& s = FSettings;
    const double W = std::max(4.0, Trunc(FWidth)), H = std::max(4.0, Trunc(FHeight));
    s.x_plot_origin[w] =
        static_cast<float>(std::trunc(W / 2) - RoundClamped(s.screen_center_x[w] * s.xscale[w]));
    s.y_plot_origin[w] =
        static_cast<float>(std::trunc(H / 2) - RoundClamped(s.screen_center_y[w] * s.yscale[w]));
}

void TCadDraw::SetScale(TZoomMode mode, double factor) {
    TSettings& s = FSettings;
    // An invalid window code leaves every value as it is.
    if (!WindowValid()) return;
    const int w = s.current_plot_window;
    const double W = std::max(4.0, Trunc(FWidth)), H = std::max(4.0, Trunc(FHeight));
    // NaN or a height below the minimum becomes the minimum, and a height above the maximum
    // becomes the maximum. The scale is then set from the repaired height, so the mode arithmetic
    // below works with a finite scale.
    if (!(s.view_height[w] >= kMinViewHeight && s.view_height[w] <= kMaxViewHeight))
        s.view_height[w] = std::isnan(s.view_height[w]) || s.view_height[w] < kMinViewHeight ? kMinViewHeight
                                                                                             : kMaxViewHeight;
    SetScaleFromHeight(w);
    double height = s.view_height[w];
    switch (mode) {
        case TZoomMode::All: {
            // Saves the current view so that ZoomLast can return to it.
            s.last_view_height[w] = s.view_height[w];
            s.last_screen_center_x[w] = s.screen_center_x[w];
            s.last_screen_center_y[w] = s.screen_center_y[w];
            const double minX = s.min_x, maxX = s.max_x, minY = s.min_y, maxY = s.max_y;
            // Projected extents in pixels: the bounding box of the eight corners.
            double pminX = 0, pmaxX = 0, pminY = 0, pmaxY = 0;
            bool first = true;
            for (double x : {minX, maxX})
                for (double y : {minY, maxY})
                    for (double z : {s.min_z, s.max_z}) {
                        double xp = x, yp = y;
                        if (w != pwTop) {
                            xp = s.coff_ax * x + s.coff_bx * y + s.coff_cx * z;
                            yp = s.coff_ay * x + s.coff_by * y + s.coff_cy * z;
                        }
                        xp *= s.xscale[w];
                        // y is multiplied by the positive xscale too, so the y extents keep their
                        // world orientation and dividing by xscale below gives back window units.
                        yp *= s.xscale[w];
                        if (first || xp < pminX) pminX = xp;
                        if (first || xp > pmaxX) pmaxX = xp;
                        if (first || yp < pminY) pminY = yp;
                        if (first || yp > pmaxY) pmaxY = yp;
                        first = false;
                    }
            const double pw = pmaxX - pminX, ph = pmaxY - pminY;
            // A drawing with no extent in either direction, such as a single point, zooms to the
            // minimum height.
            if (pw <= 0 && ph <= 0) {
                height = kMinViewHeight;
            } else {
                // A drawing flat in one direction still fits its other extent.
                const double F = std::min(W, H);
                const double K = std::max(pw, ph);
                // Fits the larger projected extent into the smaller side, less a 10% margin. For
                // example, height 10, W 400, H 300 and K 540 give 10 * 540 / (300 - 30) = 20.
                height = height * K * FScreenScale / (F - std::nearbyint(0.1 * F));
            }
            // The middle of the projected extents, back in world units of the window.
            s.screen_center_x[w] = (pminX + pmaxX) / 2 / s.xscale[w];
            s.screen_center_y[w] = (pminY + pmaxY) / 2 / s.xscale[w];
            break;
        }
        case TZoomMode::Last:
            // A swap, so two ZoomLast calls in a row return to the starting view.
            std::swap(s.view_height[w], s.last_view_height[w]);
            std::swap(s.screen_center_x[w], s.last_screen_center_x[w]);
            std::swap(s.screen_center_y[w], s.last_screen_center_y[w]);
            height = s.view_height[w];
            break;
        case TZoomMode::Half:
            height = height * 2;
            break;
        case TZoomMode::Double:
            height = height / 2;
            s.last_view_height[w] = static_cast<float>(std::clamp<double>(height, 0, kMaxViewHeight));
            break;
        case TZoomMode::ByFactor:
            // A non-finite or non-positive factor leaves the height unchanged. Factor 2 turns
            // height 10 into 5.
            if (std::isfinite(factor) && factor > 0) {
                height = height / factor;
                s.last_view_height[w] = static_cast<float>(std::clamp<double>(height, 0, kMaxViewHeight));
            }
            break;
        case TZoomMode::Recompute:
            break;
    }
    // Comparisons with NaN are false, so a NaN height from any mode also ends at the minimum.
    if (!(height >= kMinViewHeight)) height = kMinViewHeight;
    if (height > kMaxViewHeight) height = kMaxViewHeight;
    s.view_height[w] = static_cast<float>(height);
    // Scale and origins are derived from the stored float, so they match what later reads of
    // view_height see.
    SetScaleFromHeight(w);
    ComputeOrigins(w);
}

void TCadDraw::RaiseZoom() {
    if (OnZoom && WindowValid()) {
        const int w = FSettings.current_plot_window;
        OnZoom(*this, FSettings.view_height[w], FSettings.screen_center_x[w], FSettings.screen_center_y[w]);
    }
}

// Rescales first so the redraw uses the new transform, then tells OnZoom.
void TCadDraw::ZoomAndRedraw(TZoomMode mode, double factor) {
    SetScale(mode, factor);
    Redraw();
    RaiseZoom();
}

void TCadDraw::ZoomAll() {
    // Only windows that project use the matrix; top reads raw x and y.
    if (FSettings.current_plot_window != pwTop) BuildRotationMatrix();
    ZoomAndRedraw(TZoomMode::All);
}
void TCadDraw::ZoomHalf() {
    ZoomAndRedraw(TZoomMode::Half);
}
void TCadDraw::ZoomDouble() {
    ZoomAndRedraw(TZoomMode::Double);
}
void TCadDraw::ZoomLast() {
    ZoomAndRedraw(TZoomMode::Last);
}
void TCadDraw::ZoomByFactor(double factor) {
    ZoomAndRedraw(TZoomMode::ByFactor, factor);
}

// Takes the pixel corners of a box. A box with zero width or height, or a non-finite corner, only
// redraws.
void TCadDraw::ZoomWindow(double x1, double y1, double x2, double y2) {
    TSettings& s = FSettings;
    if (!WindowValid() || !AllFinite({x1, y1, x2, y2}) || x1 == x2 || y1 == y2) {
        Redraw();
        return;
    }
    const int w = s.current_plot_window;
    const double W = std::max(4.0, Trunc(FWidth)), H = std::max(4.0, Trunc(FHeight));
    // The view before the box is saved for ZoomLast.
    s.last_view_height[w] = s.view_height[w];
    s.last_screen_center_x[w] = s.screen_center_x[w];
    s.last_screen_center_y[w] = s.screen_center_y[w];
    const double bw = std::fabs(x1 - x2), bh = std::fabs(y1 - y2);
    // The box must fit both ways: take the larger of the two ratios.
    double height = s.view_height[w] * std::max(bw / W, bh / H);
    if (!(height >= kMinViewHeight)) height = kMinViewHeight;
    if (height > kMaxViewHeight) height = kMaxViewHeight;
    // The box centre is rounded to a whole pixel before it is compared with the middle pixel.
    const double cx = RoundClamped((x1 + x2) / 2), cy = RoundClamped((y1 + y2) / 2);
    // Moves the centre by the box centre's pixel offset from the control middle; a box centred 50
    // pixels left of the middle at xscale 40 moves the centre 1.25 units left.
    s.screen_center_x[w] += (cx - std::trunc(W / 2)) / s.xscale[w];
    // yscale is negative, so a box below the middle moves the centre down in world y.
    s.screen_center_y[w] += (cy - std::trunc(H / 2)) / s.yscale[w];
    s.view_height[w] = static_cast<float>(height);
    SetScaleFromHeight(w);
    ComputeOrigins(w);
    Redraw();
    RaiseZoom();
}

void TCadDraw::PickZoomWindow() {
    // Arms the box: MouseDown starts it, MouseMove with the left button alone stretches it, and
    // MouseUp zooms to it.
    FZoomWindow = true;
    FCursor = TCursor::Cross;
}

void TCadDraw::ViewCenter(double x, double y) {
    // x and y are in the same window units as CenterX and CenterY; invalid input is ignored
    // without a redraw.
    if (!WindowValid() || !AllFinite({x, y})) return;
    FSettings.screen_center_x[FSettings.current_plot_window] = x;
    FSettings.screen_center_y[FSettings.current_plot_window] = y;
    SetScale(TZoomMode::Recompute);
    Redraw();
}

void TCadDraw::Pan(double dx, double dy) {
    if (!WindowValid() || !AllFinite({dx, dy})) return;
    ViewCenter(CenterX() + dx, CenterY() + dy);
}

void TCadDraw::RotateView(double x, double y, double z) {
    // Non-finite angles are ignored.
    if (!AllFinite({x, y, z})) return;
    FSettings.view_x = x;
    FSettings.view_y = y;
    FSettings.view_z = z;
    // Always switches to the iso window. The angles are not saved as old_view_*, so SetView(vISO)
    // from another window later restores the last remembered angles instead.
    FSettings.current_plot_window = pwIso;
    if (OnChangeView) OnChangeView(*this, TDView::vISO);
    Redraw();
}

// ---- mouse ----

void TCadDraw::MouseDown(const TMouseEvent& event) {
    const TMouseEvent e = Sane(event);
    TSettings& s = FSettings;
    // Clearing pan_flag means MouseUp redraws only if a pan drag followed.
    s.pan_flag = false;
    if (FZoomWindow) {
        // The box starts one pixel wide so it is never empty before the first move.
        FZoomBox = {e.x, e.y, e.x + 1.0, e.y + 1.0};
        FZoomBoxVisible = true;
    }
    s.Mouse_x = e.x;
    s.Mouse_y = e.y;
    // These are the reference points for the deltas in MouseMove.
    FPrevMouseX = e.x;
    FPrevMouseY = e.y;
}

void TCadDraw::MouseMove(const TMouseEvent& event) {
    const TMouseEvent e = Sane(event);
    TSettings& s = FSettings;
    // The shift set is compared whole, so the box stretches only with the left button alone; Ctrl
    // plus left pans instead.
    if (e.shift == ssLeft && FZoomWindow) {
        FZoomBox.right = e.x;
        FZoomBox.bottom = e.y;
        RequestRepaint();
        return;
    }
    if (e.shift == (ssAlt | ssLeft)) {
        // Alt-drag turns 1 degree per 8 pixels: moving up 16 pixels lowers view_x by 2, and
        // horizontal motion turns view_y.
        s.view_x = NormalizeAngle(s.view_x - (FPrevMouseY - e.y) / 8.0);
        s.view_y = NormalizeAngle(s.view_y - (FPrevMouseX - e.x) / 8.0);
        s.dynamic_rotate_flag = true;
        // Saves the iso angles that SetView(vISO) restores later.
        if (s.current_plot_window == pwIso) {
            s.old_view_x = s.view_x;
            s.old_view_y = s.view_y;
            s.old_view_z = s.view_z;
        }
        // The top window ignores the angles, so nothing is redrawn there; listeners are still told
        // of the view.
        if (s.current_plot_window != pwTop) {
            BuildRotationMatrix();
            if (FCanvas) {
                FCanvas->BeginScene();
                FCanvas->Clear(FBackgroundColor);
                // At most kInteractiveLimit elements are drawn per move to keep the drag
                // responsive.
                DrawElements(rmInteractive, kInteractiveLimit);
                FCanvas->EndScene();
            }
            RequestRepaint();
        }
        if (OnChangeView) OnChangeView(*this, view());
    } else if ((e.shift == (ssCtrl | ssLeft) || e.shift == ssMiddle) && WindowValid()) {
        const int w = s.current_plot_window;
        s.screen_center_x[w] += (FPrevMouseX - Trunc(e.x)) / s.xscale[w];
        s.screen_center_y[w] += (FPrevMouseY - Trunc(e.y)) / s.yscale[w];
        // The scale is unchanged, but the origins must follow the new centre before drawing.
        SetScaleFromHeight(w);
        ComputeOrigins(w);
        s.pan_flag = true;
        if (FCanvas) {
            FCanvas->BeginScene();
            FCanvas->Clear(FBackgroundColor);
            DrawElements(rmVisible, kInteractiveLimit);
            FCanvas->EndScene();
        }
        RequestRepaint();
    } else {
        // Any other button set ends the pan state.
        s.pan_flag = false;
    }
    FPrevMouseX = e.x;
    FPrevMouseY = e.y;
    s.Mouse_x = e.x;
    s.Mouse_y = e.y;
}

void TCadDraw::MouseUp(const TMouseEvent& event) {
    const TMouseEvent e = Sane(event);
    TSettings& s = FSettings;
    // Only one branch runs per release: a zoom box first, then an armed pick, then the end of a
    // drag.
    if (FZoomWindow) {
        FZoomWindow = false;
        FCursor = TCursor::Default;
        FZoomBoxVisible = false;
        ZoomWindow(Trunc(FZoomBox.left), Trunc(FZoomBox.top), Trunc(FZoomBox.right), Trunc(FZoomBox.bottom));
    } else if (s.pick_flag) {
        // A pick is one-shot: the flag is cleared before the hit test.
        s.pick_flag = false;
        const TPickResult r = PickAt(Trunc(e.x), Trunc(e.y));
        // OnPick fires only when an element was hit.
        if (r.ElementNumber >= 0 && OnPick)
            OnPick(*this, r.ElementNumber, r.NearEnd, r.FarEnd, r.Mid, r.Closest);
    } else if (s.dynamic_rotate_flag || s.pan_flag) {
        s.dynamic_rotate_flag = false;
        s.pan_flag = false;
        Redraw();
    }
    // A wheel zoom still pending also gets its full redraw on release.
    FinishWheelZoom();
}

void TCadDraw::FinishWheelZoom() {
    if (!FWheelZoomFlag) return;
    FWheelZoomFlag = false;
    Redraw();
}

void TCadDraw::MouseWheel(TWheelEvent& e) {
    // An event a handler already consumed, or an invalid window, is ignored.
    if (e.handled || !WindowValid()) return;
    TSettings& s = FSettings;
    const int w = s.current_plot_window;
    // The point under the mouse in the window's own (projected) coordinates, where the centre lives.
    const double mx = (Trunc(s.Mouse_x) - s.x_plot_origin[w]) / s.xscale[w];
    const double my = (Trunc(s.Mouse_y) - s.y_plot_origin[w]) / s.yscale[w];
    // Wheel down zooms out by 10% and wheel up zooms in by 10%.
    const double f = e.delta < 0 ? 1.1 : 0.9;
    // Scales the distance from the mouse to the centre by f, so the point under the mouse stays
    // put. For example, mx 10, centre 0 and f 0.9 give centre 1.
    s.screen_center_x[w] = mx + f * (s.screen_center_x[w] - mx);
    s.screen_center_y[w] = my + f * (s.screen_center_y[w] - my);
    s.view_height[w] =
        static_cast<float>(std::clamp<double>(s.view_height[w] * f, kMinViewHeight, kMaxViewHeight));
    SetScale(TZoomMode::Recompute);
    // Drawings with up to 1000 elements redraw fully. Larger ones draw a limited frame and set the
    // flag, so MouseUp or FinishWheelZoom completes the redraw.
    if (FElements.Count() < 1001) {
        Redraw();
    } else {
        FWheelZoomFlag = true;
        if (FCanvas) {
            FCanvas->BeginScene();
            FCanvas->Clear(FBackgroundColor);
            DrawElements(rmVisible, kInteractiveLimit);
            FCanvas->EndScene();
        }
        RequestRepaint();
    }
}

void TCadDraw::Resize(double width, double height) {
    // Truncates to whole pixels, clamps to 0..1e6, and then refits the drawing with ZoomAll.
    FWidth = std::isfinite(width) ? std::clamp(Trunc(width), 0.0, 1e6) : 0;
    FHeight = std::isfinite(height) ? std::clamp(Trunc(height), 0.0, 1e6) : 0;
    ZoomAll();
}

// ---- picking ----

void TCadDraw::Pick(bool arm) {
    // Arms a single pick on the next MouseUp; Pick(false) disarms it.
    FSettings.pick_flag = arm;
}

namespace {

// A filter value that names no enumerator accepts every type.
bool FilterAccepts(TDFilter f, int type) {
    switch (f) {
        case TDFilter::fAll:
            return true;
        case TDFilter::fPoints:
            return type == etPoint;
        case TDFilter::fLines:
            return type == etLine;
        case TDFilter::fArcs:
            return type == etArc;
        case TDFilter::fPointLine:
            return type == etPoint || type == etLine;
        case TDFilter::fPointArc:
            return type == etPoint || type == etArc;
        case TDFilter::fLineArc:
            return type == etLine || type == etArc;
    }
    return true;
}

// A point in the two world axes the current window shows.
struct Plane2 {
    double u, v;
};

}  // namespace

// Converts the pixel to the window plane, tests each visible, accepted element against
// pick_tolerance in pixels, and keeps the nearest hit by its distance in world units. The search
// stops as soon as a hit is within 0.05. The isometric window never picks.
TPickResult TCadDraw::PickAt(double px, double py) const {
    TPickResult best;
    const TSettings& s = FSettings;
    const int w = s.current_plot_window;
    if (w < pwTop || w > pwSide) return best;  // never in the isometric window
    const TDPoint wp = PixelToCoord(px, py);
    // The axis pairs match PixelToCoord: top (x, y), front (x, z), side (y, z).
    const Plane2 p = w == pwTop ? Plane2{wp.x, wp.y} : w == pwFront ? Plane2{wp.x, wp.z} : Plane2{wp.y, wp.z};
    const double scale = s.xscale[w];
    const double T = s.pick_tolerance;
    const TDFilter filter = PickFilter();
    auto plane = [w](double x, double y, double z) {
        return w == pwTop ? Plane2{x, y} : w == pwFront ? Plane2{x, z} : Plane2{y, z};
    };
    double bestDist = 0;
    const auto items = FElements.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TElement& e = items[i];
        const int t = e.Etype();
        // Deleted, hidden, type-0 and filtered elements are skipped.
        if (e.Deleted() || t == 0 || !Visible(e) || !FilterAccepts(filter, t)) continue;
        const coordsx& c = e.Coords();
        TPickResult hit;
        double dist = 0;
        if (t == etPoint || t == etText || t == etArrow) {
            // Text has no z, so its third slot is not read.
            const TDPoint pos{c.c[0], c.c[1], t == etText ? 0 : c.c[2]};
            const Plane2 q = plane(pos.x, pos.y, pos.z);
            dist = std::hypot(q.u - p.u, q.v - p.v);
            // Points are hit within 2T pixels: scale 40 and T 3 give 0.15 world units.
            if (!(dist * scale < 2 * T)) continue;
            hit = {static_cast<int>(i), pos, pos, pos, pos};
        } else if (t == etLine || t == etLeader || t == etWitness) {
            TDPoint a{c.c[0], c.c[1], c.c[2]}, b{c.c[3], c.c[4], c.c[5]};
            // A leader keeps two 2D points in slots 0..3.
            if (t == etLeader) {
                a = {c.c[0], c.c[1], 0};
                b = {c.c[2], c.c[3], 0};
            }
            const Plane2 qa = plane(a.x, a.y, a.z), qb = plane(b.x, b.y, b.z);
            const double du = qb.u - qa.u, dv = qb.v - qa.v;
            // Squared forms first: this test runs for every line of the drawing.
            const double len2 = du * du + dv * dv;
            const double mu = p.u - (qa.u + qb.u) / 2, mv = p.v - (qa.v + qb.v) / 2;
            // The point must lie in the circle whose diameter is the segment. For segment
            // (0,0)-(4,0), p = (5,0) has 4 * 9 = 36 > 16 and is rejected. Zero-length lines are
            // skipped.
            if (!(len2 > 0) || !(4 * (mu * mu + mv * mv) <= len2)) continue;
            const double cross = (p.u - qa.u) * dv - (p.v - qa.v) * du;
            const double reach = T / scale;
            // The perpendicular distance must be under T pixels, converted to reach world units;
            // the squares avoid a square root for lines that miss.
            if (!(cross * cross < reach * reach * len2)) continue;
            dist = std::fabs(cross) / std::sqrt(len2);
            // The circle test keeps tpar within 0..1, so Closest lies on the segment.
            const double tpar = ((p.u - qa.u) * du + (p.v - qa.v) * dv) / len2;
            // The nearer end in the plane becomes NearEnd; a tie goes to the first end.
            const bool aNear = std::hypot(p.u - qa.u, p.v - qa.v) <= std::hypot(p.u - qb.u, p.v - qb.v);
            const TDPoint closest{a.x + tpar * (b.x - a.x), a.y + tpar * (b.y - a.y),
                                  a.z + tpar * (b.z - a.z)};
            hit = {static_cast<int>(i),
                   aNear ? a : b,
                   aNear ? b : a,
                   {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2},
                   closest};
        } else if (t == etArc) {
            // The centre slots are compared with (u, v) directly, which holds only in the window
            // the arc was made for.
            if (e.view() != w) continue;
            const double r = c.c[3];
            const double d = std::hypot(p.u - c.c[0], p.v - c.c[1]);
            // The distance from the ring must be under T pixels, not 2T as for points.
            if (!(std::fabs(d - r) * scale < T)) continue;
            const double dir = VectorAngle(c.c[0], c.c[1], p.u, p.v);
            const double sa = NormalizeAngle(c.c[4]);
            // Start and end angles within 1e-5 degrees of each other make a full circle.
            const double sweep =
                std::fabs(c.c[4] - c.c[5]) < 1e-5 ? 360.0 : ArcSweep(sa, NormalizeAngle(c.c[5]));
            // The pointer direction, counted from the start angle, must fall inside the sweep.
            if (!(NormalizeAngle(dir - sa) <= sweep)) continue;
            dist = std::fabs(d - r);
            auto at = [&](double deg) {
                return TDPoint{c.c[0] + r * std::cos(DegToRad(deg)), c.c[1] + r * std::sin(DegToRad(deg)),
                               c.c[2]};
            };
            // The end is placed at start plus sweep rather than read from slot 5; Mid lies at half
            // the sweep and Closest in the pointer's direction.
            const TDPoint st = at(c.c[4]), en = at(c.c[4] + sweep);
            const bool sNear = std::hypot(p.u - st.x, p.v - st.y) <= std::hypot(p.u - en.x, p.v - en.y);
            hit = {static_cast<int>(i), sNear ? st : en, sNear ? en : st, at(sa + sweep / 2), at(dir)};
        } else {
            continue;
        }
        // The first hit, or any strictly nearer one, replaces the best; ties keep the earlier
        // element.
        if (best.ElementNumber < 0 || dist < bestDist) {
            best = hit;
            bestDist = dist;
            if (dist < 0.05) break;
        }
    }
    return best;
}

// ---- chains ----

namespace {

// The two ends of an element as the chain walk sees them.
void ElementEnds(const TElement& e, TDPoint& a, TDPoint& b) {
    // For a line, its two endpoints. For an arc, the endpoints from ArcEndPoints at the centre's
    // z. For any other type, its first point as both ends.
    const coordsx& c = e.Coords();
    if (e.Etype() == etLine) {
        a = {c.c[0], c.c[1], c.c[2]};
        b = {c.c[3], c.c[4], c.c[5]};
    } else if (e.Etype() == etArc) {
        ArcEndPoints(c.c[0], c.c[1], c.c[3], c.c[4], c.c[5], a, b);
        a.z = b.z = c.c[2];
    } else {
        a = b = {c.c[0], c.c[1], c.c[2]};
    }
}

}  // namespace

// Walks from startIndex. Each step takes the first line or arc in first..last whose end touches
// the current free end, copies it into the chain (tagged with its source index), highlights it as
// hlChain and draws it. The hlChain highlight also marks an element as visited, so elements
// highlighted by an earlier chain are never added again.
void TCadDraw::MakeElementChain(int startIndex, int endIndex, const TDPoint& point, int first, int last) {
    TElementChain& chain = FElementChain;
    chain.Clear();
    const int n = FElements.Count();
    // An out-of-range start leaves the chain empty.
    if (startIndex < 0 || startIndex >= n) return;
    if (first < 0) first = 0;
    // A negative first means 0. If first ends up after last, no search runs and the chain holds
    // only the start element.
    if (last <= 0 || last >= n) last = n - 1;
    auto append = [&](int index) {
        TElement& copy = chain.Add();
        copy.Assign(FElements[index]);
        copy.SetTag(index);
        FElements[index].SetHighlight(hlChain);
        DrawElement(index);
    };
    append(startIndex);
    TDPoint a, b;
    ElementEnds(FElements[startIndex], a, b);
    // The start point is the start element's end nearer to `point`; a tie picks the first end.
    chain.ChainStartPoint =
        PlanarDistance(point.x, point.y, a.x, a.y) <= PlanarDistance(point.x, point.y, b.x, b.y) ? a : b;

    int current = startIndex;
    TDPoint currentPoint = point;
    TDPoint freeEnd = point;
    int added = 0;
    for (int step = 0; step < 10000; ++step) {
        ElementEnds(FElements[current], a, b);
        // The free end is the end farther from where the walk came in, so the walk moves away. On
        // the first step that is the given point.
        freeEnd = PlanarDistance(currentPoint.x, currentPoint.y, a.x, a.y) >
                          PlanarDistance(currentPoint.x, currentPoint.y, b.x, b.y)
                      ? a
                      : b;
        // Checked after freeEnd is set, so ChainEndPoint becomes the end element's far end.
        if (current == endIndex && current != startIndex) break;
        // At most 301 elements are added after the start one.
        if (added > 300) break;
        int found = -1;
        for (int i = first; i <= last; ++i) {
            const TElement& e = FElements[i];
            if (i == current || e.Deleted() || e.Highlight() == hlChain ||
                (e.Etype() != etLine && e.Etype() != etArc))
                continue;
            TDPoint ea, eb;
            ElementEnds(e, ea, eb);
            // PlanarDistance reads 0 for ends far apart, so also require the ends to be close.
            auto meets = [&](const TDPoint& q) {
                // Both ends must lie within 1 unit in x and in y, and within ChainTolerance.
                return std::fabs(q.x - freeEnd.x) <= 1 && std::fabs(q.y - freeEnd.y) <= 1 &&
                       PlanarDistance(q.x, q.y, freeEnd.x, freeEnd.y) < FSettings.ChainTolerance;
            };
            // The first match in index order wins, not the nearest one.
            if (meets(ea) || meets(eb)) {
                found = i;
                break;
            }
        }
        if (found < 0) break;
        append(found);
        ++added;
        current = found;
        currentPoint = freeEnd;
    }
    // The end point takes its z from `point`, not from the last element.
    chain.ChainEndPoint = {freeEnd.x, freeEnd.y, point.z};
}

}  // namespace plandor
