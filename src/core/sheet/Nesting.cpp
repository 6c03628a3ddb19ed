#include "core/sheet/Nesting.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "cad/Angles.h"
#include "core/pattern/DrawPattern.h"

namespace plandor {

namespace {

constexpr uint32_t kSheetFill = 0xFF808080;
constexpr uint32_t kSheetEdge = 0xFF0000FF;

void SheetLine(TCadDraw& draw, double x1, double y1, double x2, double y2) {
    draw.MakeLine(x1, y1, 0, x2, y2, 0);
}

double Rad(double degrees) {
    return DegToRad(degrees);
}

bool HasOverlap(const T3DCone& c) {
    return c.Overlap_Side_Amount > 0;
}

// How many pieces of size `piece` fit along `room`, the first one `margin` in from the edge and
// the next ones `pitch` apart; never more than the int range.
double FitCount(double room, double margin, double piece, double pitch) {
    const double free = room - margin - piece;
    if (!(free >= 0) || !(pitch > 0)) return 0;
    return std::floor(free / pitch) + 1;
}

}  // namespace

TSegmentExtent SegmentExtent(double S, double L, double A, const T3DCone& c) {
    const double a0 = 90 - A / 2;
    const double ca = std::cos(Rad(a0)), sa = std::sin(Rad(a0));
    TSegmentExtent e;
    e.xmax = A > 180 ? L : std::max(L * ca, S * ca);
    e.ymin = std::min(S * sa, L * sa);
    e.ymax = L;
    if (HasOverlap(c)) {
        for (const TDPoint& p : {c.overlap_large_rad_point, c.overlap_small_rad_point}) {
            e.xmax = std::max(e.xmax, std::fabs(p.x));
            e.ymin = std::min(e.ymin, p.y);
            e.ymax = std::max(e.ymax, p.y);
        }
    }
    e.xmin = -e.xmax;
    return e;
}

void draw_sheet_outline(TCadDraw& draw, double a, double b, double off) {
    const double cx = off <= 0 ? -a / 2 : a / 2;
    draw.MakeRectangle(kSheetFill, kSheetEdge, cx, b / 2, a, b);
    const double x0 = cx - a / 2, x1 = cx + a / 2;
    draw.CadSettings().CurrentColor = kSheetEdge;
    SheetLine(draw, x0, 0, x1, 0);
    SheetLine(draw, x0, 0, x0, b);
    SheetLine(draw, x1, b, x1, 0);
    SheetLine(draw, x1, b, x0, b);
}

void draw_nested_segment(const T3DCone& c, TCadDraw& draw, double S, double L, double A, double cx,
                         double cy) {
    if (S >= L || !(A > 0)) return;
    const double a0 = 90 - A / 2, a1 = 90 + A / 2;
    auto& settings = draw.CadSettings();
    settings.current_layer = 1;
    settings.CurrentColor = kGreen;
    draw.MakeArc(1, cx, cy, 0, L, a0, a1);
    draw.MakeArc(1, cx, cy, 0, S, a0, a1);
    // The same degrees-to-radians factor as the arcs' own end points, so the edges meet them.
    const double ca = std::cos(a0 / kDegPerRad), sa = std::sin(a0 / kDegPerRad);
    SheetLine(draw, cx + S * ca, cy + S * sa, cx + L * ca, cy + L * sa);
    SheetLine(draw, cx - S * ca, cy + S * sa, cx - L * ca, cy + L * sa);
    if (HasOverlap(c)) {
        const TDPoint& ol = c.overlap_large_rad_point;
        const TDPoint& os = c.overlap_small_rad_point;
        settings.CurrentColor = kRed;
        SheetLine(draw, cx + ol.x, cy + ol.y, cx + os.x, cy + os.y);
        SheetLine(draw, cx - ol.x, cy + ol.y, cx - os.x, cy + os.y);
    }
}

int fill_sheet(const T3DCone& c, TCadDraw& draw, double a, double b, double S, double L, double A, double Wx,
               double Hn, double off, std::vector<TEngineMessage>& messages) {
    if (!(Wx > 0) || !(Hn > 0) || !(S > 0) || !(L > 0) || !(A > 0)) {
        draw.MakeText("No Cones Defined", a / 2, b / 2);
        messages.push_back(TEngineMessage::Window("No Cones Defined"));
        return 0;
    }
    draw_sheet_outline(draw, a, b, off);

    const double XC = c.X_Clearence, YC = c.Y_Clearence;
    const double o = 90 - A / 2;
    TDPoint ci{S * std::cos(Rad(o)), S * std::sin(Rad(o)), 0};
    TDPoint co{L * std::cos(Rad(o)), L * std::sin(Rad(o)), 0};
    if (HasOverlap(c)) {
        ci = c.overlap_small_rad_point;
        co = c.overlap_large_rad_point;
    }
    const TDPoint middle{(ci.x + co.x) / 2, (ci.y + co.y) / 2, 0};
    TDPoint q = ci;
    if (A > 180 && A <= 250 && A > 230) q = middle;
    if (A > 250) q = A < 263 ? middle : co;

    // Row pitch: the upper segment's reference point sits on the lower one's outer arc widened by
    // the clearance. Where that construction has no answer, rows are simply stacked.
    const TSegmentExtent ext = SegmentExtent(S, L, A, c);
    const double width = ext.xmax - ext.xmin, height = ext.ymax - ext.ymin;
    const double reach = (L + YC) * (L + YC) - q.x * q.x;
    double pitch = reach > 0 ? std::sqrt(reach) - q.y : 0;
    if (!(pitch > 0) || !std::isfinite(pitch)) pitch = height + YC;

    // Every counted piece, flaps included, lies inside the sheet: the first column XC in from the
    // right edge and the first row YC up from the bottom, as they are drawn.
    const double columns = FitCount(a, XC, width, width + XC);
    const double rows = FitCount(b, YC, height, pitch);
    const double count = std::min(columns * rows, double(INT_MAX));

    long long drawn = 0;
    for (long long i = 0; rows > 0 && i < columns && drawn < kMaxDrawnSegments; ++i) {
        const double x = off - XC - i * (width + XC) - ext.xmax;
        for (long long j = 0; j < rows && drawn < kMaxDrawnSegments; ++j, ++drawn)
            draw_nested_segment(c, draw, S, L, A, x, YC + j * pitch - ext.ymin);
    }
    if (count > kMaxDrawnSegments)
        messages.push_back(TEngineMessage::Status("The sheet drawing shows the first " +
                                                  std::to_string(kMaxDrawnSegments) + " pieces only."));
    return static_cast<int>(count);
}

TNesting nest_segments(const T3DCone& c, TCadDraw& sheet) {
    TNesting out;
    const double SW = c.Sheet_Width, SH = c.Sheet_Height;
    if (!(SW > 0) || !(SH > 0) || !std::isfinite(SW) || !std::isfinite(SH)) {
        out.problem = "No Sheet Size";
        return out;
    }
    if (!(c.X_Clearence >= 0) || !(c.Y_Clearence >= 0) || !std::isfinite(c.X_Clearence) ||
        !std::isfinite(c.Y_Clearence)) {
        out.problem = "Negative Clearance";
        return out;
    }

    const double A = c.Flat_Angle, L = c.Flat_Large_Radius, S = c.Flat_Small_Radius;
    const double Wx = c.Flat_Width_X, Hy = c.Flat_Height_Y;
    double Hn = Hy;
    if (A < 180) {
        const double h = S * std::sin(Rad(A / 2));
        Hn = Hy - (L - std::sqrt(std::max(0.0, L * L - h * h)));
    } else if (A < 270) {
        Hn = Hy - std::fabs(std::sin(Rad(A / 2 - 90))) * (L - S);
    }

    out.first = fill_sheet(c, sheet, SW, SH, S, L, A, Wx, Hn, 0, out.messages);
    if (SW != SH) out.second = fill_sheet(c, sheet, SH, SW, S, L, A, Wx, Hn, SH, out.messages);
    sheet.ZoomAll();
    return out;
}

}  // namespace plandor
