// Drawing of elements and immediate-mode primitives through the surface's Canvas, and printing.
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "cad/Angles.h"
#include "cad/CadDraw.h"
#include "cad/PaperInk.h"

namespace plandor {

namespace {

constexpr double kOffCanvas = 100000;  // points and circles beyond this many pixels are skipped
constexpr TAlphaColor kYellow = 0xFFFFFF00;
constexpr TAlphaColor kRed = 0xFFFF0000;
constexpr TAlphaColor kMagenta = 0xFFFF00FF;
constexpr TAlphaColor kBlack = 0xFF000000;
constexpr TAlphaColor kGrey = 0xFFC0C0C0;
constexpr TAlphaColor kCandleGreen = 0xFF008000;
constexpr double kCandleHalfWidth = 4;  // pixels

// Clamps to ±1e9 before rounding so the pixel value stays finite: NaN and +inf become 1e9, while
// -inf and anything below -1e9 become -1e9.
double RoundPx(double v) {
    if (!(v >= -1e9)) v = std::isnan(v) ? 1e9 : -1e9;
    if (v > 1e9) v = 1e9;
    return RoundHalfEven(v);
}

// Integer division as the pixel arithmetic does it (truncating), on whole-pixel doubles.
double HalfTrunc(double v) {
    // This matters for the negated heights: -5 gives -2 (not -3), and 5 gives 2.
    return std::trunc(v / 2);
}

bool FarOff(double v) {
    return std::fabs(v) > kOffCanvas;
}

}  // namespace

TAlphaColor TCadDraw::DisplayColor(const TElement& e) const {
    // On the clipboard, highlights are ignored and each element keeps its own line colour.
    if (FSettings.clipboard_on) return e.LineColor();
    switch (e.Highlight()) {
        case 1:
        case hlChain:
            return kYellow;
        case hlGroup:
            return kRed;
        case hlErasing:
            return FBackgroundColor;
        case hlNewCopy:
            return kMagenta;
        case 7:
            return 0x00000063;
        default:
            return e.LineColor();
    }
}

TStroke TCadDraw::Pen(TAlphaColor color, int linetype) {
    // Only linetypes 0–4 and 21–24 set the dash. Any other value keeps FDash from the previous
    // call, so a linetype 10 drawn after a dotted line also draws dotted.
    switch (linetype) {
        case 0:
        case 1:
        case 21:
            FDash = TDashStyle::Solid;
            break;
        case 2:
        case 22:
            FDash = TDashStyle::Dot;
            break;
        case 3:
        case 23:
            FDash = TDashStyle::DashDot;
            break;
        case 4:
        case 24:
            FDash = TDashStyle::DashDotDot;
            break;
        default:
            break;  // keeps the previous stroke's dash
    }
    // Printing turns the colour black in monochrome or maps it through OnPaper, and it uses the
    // print width instead of the screen pen width.
    if (FSettings.print_on) {
        color = FSettings.print_monochrome ? kBlack : OnPaper(color);
        return {color, FSettings.print_stroke_width, FDash};
    }
    return {color, FSettings.PenWidth(), FDash};
}

void TCadDraw::Stroke(TPixel a, TPixel b, const TStroke& stroke) {
    // Half a pixel is added to both ends so that a line at whole-pixel coordinates runs through
    // pixel centres.
    FCanvas->DrawLine({a.x + 0.5, a.y + 0.5}, {b.x + 0.5, b.y + 0.5}, stroke);
}

bool TCadDraw::Visible(const TElement& e) const {
    const int layer = e.Layer();
    // Layers outside 0..kLayerCount-1 count as hidden, which also keeps the visible_layer index in
    // range.
    return layer >= 0 && layer < kLayerCount && FSettings.visible_layer[static_cast<std::size_t>(layer)];
}

// ---- redraw ----

void TCadDraw::Redraw() {
    BuildRotationMatrix();  // also on an empty surface, so ToPixel answers for the current view
    if (FCanvas) {
        FCanvas->BeginScene();
        FCanvas->Clear(FBackgroundColor);
        if (FElements.Count() > 0) DrawElements(FSettings.redraw_mode, INT_MAX);
        FCanvas->EndScene();
    }
    // A one-off mode such as rmAll lasts for a single redraw with elements; on an empty surface
    // the mode is kept.
    if (FElements.Count() > 0) FSettings.redraw_mode = rmVisible;
    RequestRepaint();
}

// Opens no scene of its own; Redraw calls it inside one. limit counts only the elements actually
// drawn, so deleted or filtered ones do not use it up.
void TCadDraw::DrawElements(int mode, int limit) {
    if (!FCanvas || !WindowValid()) return;
    int drawn = 0;
    if (mode == rmInteractive) limit = std::min(limit, kInteractiveLimit);
    for (const TElement& e : FElements.Items()) {
        if (e.Deleted()) continue;
        bool take = false;
        switch (mode) {
            case rmAll:
                take = true;
                break;
            case rmGroup:
                take = e.Highlight() == hlGroup;
                break;
            case rmNewCopies:
                take = e.Highlight() == hlNewCopy;
                break;
            default:
                // Layer modes select by layer alone and ignore visible_layer. rmFirstLayer picks
                // layer 1, the next mode picks layer 2, and layer 0 is never picked this way.
                if (mode >= rmFirstLayer && mode <= rmLastLayer)
                    take = e.Layer() == mode - rmFirstLayer + 1;  // the inverse of rmLayer
                else
                    take = Visible(e);  // rmVisible, rmInteractive
                break;
        }
        if (!take) continue;
        DrawOneElement(e);
        if (++drawn >= limit) break;
    }
    if (FSettings.draw_axis_flag) DrawAxis();
}

void TCadDraw::DrawItems(std::span<const TElement> items) {
    if (FCanvas) {
        FCanvas->BeginScene();
        for (const TElement& e : items)
            if (!e.Deleted()) DrawOneElement(e);
        FCanvas->EndScene();
    }
    RequestRepaint();
}

void TCadDraw::DrawElement(int index) {
    // When GetElement gives no element, nothing is drawn and no repaint is requested.
    if (const TElement* e = FElements.GetElement(index)) DrawItems(std::span<const TElement>(e, 1));
}

void TCadDraw::DrawLayer(int layer) {
    // Draws with the top window's scale and origin whatever window is current, then restores the
    // current window. The layer's visibility is not checked.
    const int saved = FSettings.current_plot_window;
    FSettings.current_plot_window = pwTop;
    if (FCanvas) {
        FCanvas->BeginScene();
        for (const TElement& e : FElements.Items())
            if (!e.Deleted() && e.Layer() == layer) DrawOneElement(e);
        FCanvas->EndScene();
    }
    FSettings.current_plot_window = saved;
    RequestRepaint();
}

void TCadDraw::DrawOneElement(const TElement& e) {
    if (e.Deleted()) return;
    const int t = e.Etype();
    // While printing, only points, lines and arcs reach the printer.
    if (FSettings.print_on && t != etPoint && t != etLine && t != etArc) return;
    const coordsx& c = e.Coords();
    const TAlphaColor color = DisplayColor(e);
    switch (t) {
        case etPoint:
            DrawPoint2(color, c.c[0], c.c[1], c.c[2]);
            break;
        case etLine:
            DrawLine2(color, e.linetype(), c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5]);
            break;
        case etArc:
            DrawArc2(color, e.linetype(), e.view(), c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5]);
            break;
        case etCircle:
            drawcircle2(color, e.linetype(), e.view(), c.c[0], c.c[1], c.c[3]);
            break;
        case etText: {
            const TPixel p = ToPixel(c.c[0], c.c[1], 0);
            const TFont& font = FSettings.Font();
            const double w = FCanvas->TextWidth(e.text(), font), h = FCanvas->TextHeight(e.text(), font);
            FCanvas->FillText({p.x, p.y, p.x + w, p.y + h}, e.text(), font, color);
            break;
        }
        case etImage: {
            // No image source is kept: the image's frame marks its place.
            const TPixel a = ToPixel(c.c[0], c.c[1], 0), b = ToPixel(c.c[0] + c.c[2], c.c[1] - c.c[3], 0);
            FCanvas->DrawRect(
                {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)},
                Pen(color, e.linetype()));
            break;
        }
        case etEllipse: {
            // Anchored at c0 - c3/2, with width c4 and height c5, the height negated. For an
            // anchor pixel (100, 100), w 40 and h -20: left 80, top 110, right 120, bottom 90, so
            // the box is centred on the anchor.
            const double x = c.c[0] - c.c[3] / 2, y = c.c[1];
            const TPixel p = ToPixel(x, y, 0);
            const double w = RoundPx(c.c[4] * FSettings.xscale[FSettings.current_plot_window]);
            const double h = -RoundPx(c.c[5] * FSettings.yscale[FSettings.current_plot_window]);
            const double left = p.x - HalfTrunc(w), top = p.y - HalfTrunc(h);
            FCanvas->DrawEllipse({left, top, left + w, top + h}, Pen(color, e.linetype()));
            break;
        }
        case etRectangle: {
            const TPixel p = ToPixel(c.c[0], c.c[1], 0);
            // Centred on (c0, c1) with width c3 and height c4, built the same way as the ellipse
            // box.
            const double w = RoundPx(c.c[3] * FSettings.xscale[FSettings.current_plot_window]);
            const double h = -RoundPx(c.c[4] * FSettings.yscale[FSettings.current_plot_window]);
            const double left = p.x - HalfTrunc(w), top = p.y - HalfTrunc(h);
            const TCanvasRect box{left, top, left + w, top + h};
            // A fill colour of 0 means no fill and draws the outline instead; a filled rectangle
            // gets no outline.
            if (e.FillColor() != 0)
                FCanvas->FillRect(box, e.FillColor());
            else
                FCanvas->DrawRect(box, Pen(color, e.linetype()));
            break;
        }
        case etCandle: {
            // Only red and kCandleGreen are kept as body colours; any other fill takes the current
            // colour.
            const TAlphaColor body = e.FillColor() == kRed || e.FillColor() == kCandleGreen
                                         ? e.FillColor()
                                         : FSettings.CurrentColor;
            // The coordinates hold x, open, high, low and close, and all four prices map at the
            // same x.
            const TPixel open = ToPixel(c.c[0], c.c[1], 0), high = ToPixel(c.c[0], c.c[2], 0),
                         low = ToPixel(c.c[0], c.c[3], 0), close = ToPixel(c.c[0], c.c[4], 0);
            const double top = std::min(open.y, close.y), bottom = std::max(open.y, close.y);
            const TStroke wick{kGrey, FSettings.PenWidth(), TDashStyle::Solid};
            // Wicks run from high to the body's top edge and from its bottom edge to low. Where
            // high or low lies inside the body, the wick has zero length.
            Stroke({open.x, std::min(high.y, top)}, {open.x, top}, wick);
            Stroke({open.x, bottom}, {open.x, std::max(low.y, bottom)}, wick);
            // The body is 8 pixels wide and at least 1 pixel tall, so equal open and close still
            // show a bar.
            FCanvas->FillRect(
                {open.x - kCandleHalfWidth, top, open.x + kCandleHalfWidth, std::max(bottom, top + 1)}, body);
            break;
        }
        default:
            break;
    }
}

// ---- element renderers ----

void TCadDraw::DrawPoint2(TAlphaColor color, double x, double y, double z) {
    if (!FCanvas || !WindowValid()) return;
    const TPixel p = ToPixel(x, y, z);
    // Points mapped beyond kOffCanvas are skipped. The cross is 10 pixels each way and drawn
    // solid.
    if (FarOff(p.x) || FarOff(p.y)) return;
    const TStroke pen = Pen(color, 0);
    Stroke({p.x + 5, p.y}, {p.x - 5, p.y}, pen);
    Stroke({p.x, p.y + 5}, {p.x, p.y - 5}, pen);
}

void TCadDraw::DrawLine2(TAlphaColor color, int linetype, double x1, double y1, double z1, double x2,
                         double y2, double z2) {
    if (!FCanvas || !WindowValid()) return;
    Stroke(ToPixel(x1, y1, z1), ToPixel(x2, y2, z2), Pen(color, linetype));
}

void TCadDraw::DrawArc2(TAlphaColor color, int linetype, int view, double cx, double cy, double cz, double r,
                        double startAngle, double endAngle) {
    if (!FCanvas || !WindowValid()) return;
    const TSettings& s = FSettings;
    const int w = s.current_plot_window;
    const double sa = NormalizeAngle(startAngle), ea = NormalizeAngle(endAngle);
    const double sweep = ArcSweep(sa, ea);
    // Fast path: a view-1 arc in the top window, on screen, with linearcs off, is handed to the
    // canvas as one curve. It is mirrored, starting at 360 minus the end angle (an end of 90
    // starts at 270), with the same sweep.
    if (w == pwTop && !s.linearcs && view == 1 && !s.print_on) {
        const TPixel c = ToPixel(cx, cy, 0);
        const double radius = RoundPx(r * s.xscale[w]);
        const double start = ea == 0 ? 0 : 360 - ea;
        FCanvas->DrawArc({c.x + 0.5, c.y + 0.5}, radius, radius, start, sweep, Pen(color, linetype));
        return;
    }
    // On this path, linetypes 10 and 20 become 1 and 2, so they draw solid and dotted instead of
    // keeping the previous dash.
    if (linetype == 10 || linetype == 20) linetype /= 10;
    // One segment per 10 pixels of arc length, 10..360 segments; the count is clamped in double.
    const double length = std::fabs(2 * std::numbers::pi * r) * sweep / 360 * s.xscale[w];
    // Example: r 10, sweep 90 and scale 20 give about 314 pixels, hence 31.4 and 31 segments. A
    // 50-pixel arc gives 5, raised to 10. A non-finite length gives 360.
    const double n = std::clamp(
        std::isfinite(length) ? std::trunc(std::trunc(std::min(length, 1e6)) / 10) : 360.0, 10.0, 360.0);
    const int segments = static_cast<int>(n);
    // Each vertex lies on the circle in the arc's own plane and is then mapped through that view's
    // arc_view basis. A view outside 1..4 gives a default TDPoint for every vertex.
    auto at = [&](double deg) {
        const double x = cx + r * std::cos(DegToRad(deg)), y = cy + r * std::sin(DegToRad(deg)), z = cz;
        if (view < 1 || view > 4) return TDPoint{};
        const tdarcview& o = s.arc_view[static_cast<std::size_t>(view)];
        return TDPoint{x * o.ax + y * o.bx + z * o.cx, x * o.ay + y * o.by + z * o.cy,
                       x * o.az + y * o.bz + z * o.cz};
    };
    const TStroke pen = Pen(color, linetype);
    TDPoint prev = at(sa);
    for (int k = 1; k <= segments; ++k) {
        // The last step lands exactly on the end angle.
        const TDPoint next = at(k == segments ? sa + sweep : sa + sweep * k / segments);
        Stroke(ToPixel(prev.x, prev.y, prev.z), ToPixel(next.x, next.y, next.z), pen);
        prev = next;
    }
}

void TCadDraw::drawcircle2(TAlphaColor color, int linetype, int view, double cx, double cy, double r) {
    if (!FCanvas || !WindowValid()) return;
    // Circles with these view values are not drawn at all.
    if (view == 101 || view == 600 || (view >= 200 && view <= 560) || (view >= 601 && view <= 961)) return;
    const TSettings& s = FSettings;
    const int w = s.current_plot_window;
    // The centre comes from scale and origin alone, not through ToPixel, so rotation plays no
    // part. The radius uses the x scale for both axes.
    const double px = RoundPx(cx * s.xscale[w] + s.x_plot_origin[w]);
    const double py = RoundPx(cy * s.yscale[w] + s.y_plot_origin[w]);
    const double pr = RoundPx(r * s.xscale[w]);
    const double left = px - pr, right = px + pr, top = py + pr, bottom = py - pr;
    if (FarOff(left) || FarOff(right) || FarOff(top) || FarOff(bottom)) return;
    // Both spans equal twice the rounded radius, so this skips radii that round to 0 or below: r
    // 0.02 at scale 10 is 0.2 pixels, which rounds to 0.
    if (right - left <= 1 && top - bottom < 2) return;
    FCanvas->DrawEllipse({left, bottom, right, top}, Pen(color, linetype));
}

// ---- immediate mode ----

namespace {

// Wraps an immediate drawing in its own scene and asks for a repaint.
template <typename F>
void Immediate(Canvas* canvas, F&& draw) {
    // Without a canvas the drawing is skipped; each caller requests the repaint itself.
    if (!canvas) return;
    canvas->BeginScene();
    draw();
    canvas->EndScene();
}

}  // namespace

void TCadDraw::DrawPoint(double x, double y, double z) {
    Immediate(FCanvas, [&] { DrawPoint2(FSettings.CurrentColor, x, y, z); });
    RequestRepaint();
}

void TCadDraw::DrawLine(double x1, double y1, double z1, double x2, double y2, double z2) {
    Immediate(FCanvas,
              [&] { DrawLine2(FSettings.CurrentColor, FSettings.current_linetype, x1, y1, z1, x2, y2, z2); });
    RequestRepaint();
}

void TCadDraw::DrawArc(int view, double cx, double cy, double cz, double r, double startAngle,
                       double endAngle) {
    Immediate(FCanvas, [&] {
        DrawArc2(FSettings.CurrentColor, FSettings.current_linetype, view, cx, cy, cz, r, startAngle,
                 endAngle);
    });
    RequestRepaint();
}

void TCadDraw::DrawCircle(bool flag, double cx, double cy, double, double r) {
    Immediate(FCanvas, [&] {
        // flag picks view 100 or 1, and neither is in drawcircle2's skipped ranges. The z argument
        // is not passed on.
        drawcircle2(FSettings.CurrentColor, FSettings.current_linetype, flag ? 100 : 1, cx, cy, r);
    });
    RequestRepaint();
}

void TCadDraw::DrawPolygon(std::span<const TCanvasPoint> pixels) {
    Immediate(FCanvas,
              [&] { FCanvas->DrawPolygon(pixels, Pen(FSettings.CurrentColor, FSettings.current_linetype)); });
    RequestRepaint();
}

void TCadDraw::DrawFilledPolygon(std::span<const TCanvasPoint> pixels) {
    Immediate(FCanvas, [&] { FCanvas->FillPolygon(pixels, FSettings.CurrentColor, 1); });
    RequestRepaint();
}

namespace {

// Builds a throwaway element with view 1 so that the immediate shapes reuse DrawOneElement's
// per-type code. The element is a local and is never added to FElements.
TElement Transient(int type, TAlphaColor line, TAlphaColor fill, int linetype, const coordsx& c) {
    TElement e;
    e.SetEtype(type);
    e.SetLineColor(line);
    e.SetFillColor(fill);
    e.SetLinetype(linetype);
    e.SetView(1);
    e.SetCoords(c);
    return e;
}

}  // namespace

void TCadDraw::DrawRectangle(TAlphaColor fillColor, double cx, double cy, double width, double height) {
    // The coordinate layout matches DrawOneElement's rectangle case: centre, then width in c3 and
    // height in c4.
    const TElement e = Transient(etRectangle, FSettings.CurrentColor, fillColor, FSettings.current_linetype,
                                 {cx, cy, 0, width, height, 0});
    Immediate(FCanvas, [&] { DrawOneElement(e); });
    RequestRepaint();
}

void TCadDraw::drawellipse(double x, double y, double width, double height) {
    const TElement e = Transient(etEllipse, FSettings.CurrentColor, 0, FSettings.current_linetype,
                                 {x, y, 0, 0, width, height});
    Immediate(FCanvas, [&] { DrawOneElement(e); });
    RequestRepaint();
}

void TCadDraw::drawtext(std::string_view text, double x, double y) {
    TElement e = Transient(etText, FSettings.CurrentColor, 0, 0, {x, y, 0, 0, 0, 0});
    e.SetText(std::string(text));
    Immediate(FCanvas, [&] { DrawOneElement(e); });
    RequestRepaint();
}

void TCadDraw::drawimage(double x, double y, double width, double height) {
    const TElement e = Transient(etImage, FSettings.CurrentColor, 0, FSettings.current_linetype,
                                 {x, y, width, height, 0, 0});
    Immediate(FCanvas, [&] { DrawOneElement(e); });
    RequestRepaint();
}

void TCadDraw::DrawCandle(TAlphaColor fillColor, double x, double open, double high, double low,
                          double close) {
    const TElement e =
        Transient(etCandle, FSettings.CurrentColor, fillColor, 0, {x, open, high, low, close, 0});
    Immediate(FCanvas, [&] { DrawOneElement(e); });
    RequestRepaint();
}

void TCadDraw::DrawPie() {}  // fills an empty polygon: nothing to see

void TCadDraw::DrawAxis() {
    if (!FCanvas || !WindowValid()) return;
    const int w = FSettings.current_plot_window;
    // L is the larger screen-centre coordinate plus the view height, and each axis is drawn from
    // -L to L.
    const double L =
        std::max(std::fabs(FSettings.screen_center_x[w]), std::fabs(FSettings.screen_center_y[w])) +
        FSettings.view_height[w];
    DrawLine2(kRed, 0, -L, 0, 0, L, 0, 0);
    DrawLine2(kRed, 0, 0, -L, 0, 0, L, 0);
    DrawLine2(kRed, 0, 0, 0, -L, 0, 0, L);
}

// ---- printing ----

double TCadDraw::PrintCad(TPrinterCanvas& printer, double screenWidth, double factor, double offset) {
    // Early exits return offset unchanged.
    if (!WindowValid() || !std::isfinite(offset) || !(screenWidth > 0)) return offset;
    // ratio turns screen pixels into printer pixels: a 4800-wide page, an 800-wide screen and
    // factor 1 give 6, so an x scale of 2 prints at 12.
    const double ratio = printer.PageWidth() / screenWidth * factor;
    if (!std::isfinite(ratio) || !(ratio > 0)) return offset;
    TSettings& s = FSettings;
    const int w = s.current_plot_window;
    const double xs = s.xscale[w], ys = s.yscale[w];
    const float xo = s.x_plot_origin[w], yo = s.y_plot_origin[w];
    Canvas* const screen = FCanvas;

    // The current window's scale and origin are overwritten for the print and restored below.
    // offset is added to the y origin. The origins are float, so products are clamped to ±1e9
    // before the cast.
    s.print_on = true;
    s.xscale[w] = xs * ratio;
    s.yscale[w] = ys * ratio;
    s.x_plot_origin[w] = static_cast<float>(std::clamp(xo * ratio, -1e9, 1e9));
    s.y_plot_origin[w] = static_cast<float>(std::clamp(yo * ratio + offset, -1e9, 1e9));
    // Only a call with offset 0 calls BeginDoc and EndDoc; any other offset draws without them.
    if (offset == 0) printer.BeginDoc(s.cdl_filename);
    FCanvas = &printer;
    BuildRotationMatrix();
    printer.BeginScene();
    // Only visible, undeleted elements are sent, and print_on further limits them to points, lines
    // and arcs.
    for (const TElement& e : FElements.Items())
        if (!e.Deleted() && Visible(e)) DrawOneElement(e);
    printer.EndScene();
    if (offset == 0) printer.EndDoc();

    FCanvas = screen;
    s.print_on = false;
    s.xscale[w] = xs;
    s.yscale[w] = ys;
    s.x_plot_origin[w] = xo;
    s.y_plot_origin[w] = yo;
    // Returns the next offset: the old one plus the surface height at the print ratio, so a height
    // of 600 at ratio 6 adds 3600.
    return offset + FHeight * ratio;
}

}  // namespace plandor
