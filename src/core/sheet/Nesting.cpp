#include "core/sheet/Nesting.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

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

// A piece's cut region about its apex as a closed polygon: outer arc, left flap, inner arc, right
// flap, the arcs as chords no more than kRegionSag inside them.
constexpr double kRegionSag = 1e-4;
std::vector<TFlatPoint> CutRegion(const T3DCone& c, double S, double L, double A) {
    const double a0 = 90 - A / 2, a1 = 90 + A / 2;
    const int n = std::clamp(static_cast<int>(std::ceil(Rad(A) / (2 * std::sqrt(2 * kRegionSag / L)))), 2, 4000);
    std::vector<TFlatPoint> region;
    for (int i = 0; i <= n; ++i) region.push_back(Polar(L, a0 + (a1 - a0) * i / n));
    const TDPoint& ol = c.overlap_large_rad_point;
    const TDPoint& os = c.overlap_small_rad_point;
    region.push_back({-ol.x, ol.y});
    region.push_back({-os.x, os.y});
    for (int i = n; i >= 0; --i) region.push_back(Polar(S, a0 + (a1 - a0) * i / n));
    region.push_back({os.x, os.y});
    region.push_back({ol.x, ol.y});
    return region;
}

double PointToSegment(const TFlatPoint& p, const TFlatPoint& s, const TFlatPoint& t) {
    const double dx = t.x - s.x, dy = t.y - s.y, l2 = dx * dx + dy * dy;
    const double u = l2 > 0 ? std::clamp(((p.x - s.x) * dx + (p.y - s.y) * dy) / l2, 0.0, 1.0) : 0;
    return std::hypot(p.x - s.x - u * dx, p.y - s.y - u * dy);
}

// Pairs of the region's edges (i, j) whose x ranges come within `need` of each other: the only
// ones that can be nearer than that once one copy is moved straight up.
std::vector<std::pair<size_t, size_t>> NearInX(const std::vector<TFlatPoint>& r, double need) {
    const size_t n = r.size();
    std::vector<double> lo(n), hi(n);
    for (size_t i = 0; i < n; ++i) {
        lo[i] = std::min(r[i].x, r[(i + 1) % n].x);
        hi[i] = std::max(r[i].x, r[(i + 1) % n].x);
    }
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lo[a] < lo[b]; });
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t k = 0; k < n; ++k) {
        const size_t i = order[k];
        pairs.push_back({i, i});
        for (size_t m = k + 1; m < n && lo[order[m]] <= hi[i] + need; ++m) {
            pairs.push_back({i, order[m]});
            pairs.push_back({order[m], i});
        }
    }
    return pairs;
}

// Whether the region and its copy `up` higher are at least `need` apart (crossing edges are not).
bool ApartBy(const std::vector<TFlatPoint>& r, const std::vector<std::pair<size_t, size_t>>& pairs, double up,
             double need) {
    const size_t n = r.size();
    auto side = [](const TFlatPoint& o, const TFlatPoint& p, const TFlatPoint& q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x) > 0;
    };
    for (const auto& [i, j] : pairs) {
        const TFlatPoint& a = r[i];
        const TFlatPoint& b = r[(i + 1) % n];
        const TFlatPoint c{r[j].x, r[j].y + up};
        const TFlatPoint d{r[(j + 1) % n].x, r[(j + 1) % n].y + up};
        if (std::min(c.y, d.y) > std::max(a.y, b.y) + need || std::min(a.y, b.y) > std::max(c.y, d.y) + need)
            continue;
        if (side(a, b, c) != side(a, b, d) && side(c, d, a) != side(c, d, b)) return false;
        if (std::min({PointToSegment(a, c, d), PointToSegment(b, c, d), PointToSegment(c, a, b),
                      PointToSegment(d, a, b)}) < need)
            return false;
    }
    return true;
}

// The row pitch at which pieces with flaps stay the clearance apart: the construction's pitch
// when it already does, else the least pitch up to `stacked` (rows that cannot nest) that does,
// for the next row and the one after. The regions' chords lie inside the arcs, so the gap asked
// for is widened by their depth on both pieces.
double FlapRowPitch(const T3DCone& c, double S, double L, double A, double pitch, double stacked, double YC) {
    const std::vector<TFlatPoint> region = CutRegion(c, S, L, A);
    const double need = YC + 2 * kRegionSag;
    const auto pairs = NearInX(region, need);
    auto clear = [&](double p) { return ApartBy(region, pairs, p, need) && ApartBy(region, pairs, 2 * p, need); };
    if (clear(pitch)) return pitch;
    double lo = pitch, hi = std::max(pitch, stacked);
    if (!clear(hi)) return hi;
    for (int i = 0; i < 24 && hi - lo > 1e-5; ++i) {
        const double mid = (lo + hi) / 2;
        (clear(mid) ? hi : lo) = mid;
    }
    return hi;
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
        // Each flap closed by its end lines on the overlap layer, as in the pattern.
        const TDPoint& ol = c.overlap_large_rad_point;
        const TDPoint& os = c.overlap_small_rad_point;
        settings.current_layer = kOverlapLayer;
        settings.CurrentColor = kRed;
        for (double side : {1.0, -1.0}) {
            SheetLine(draw, cx + side * ol.x, cy + ol.y, cx + side * os.x, cy + os.y);
            SheetLine(draw, cx + side * L * ca, cy + L * sa, cx + side * ol.x, cy + ol.y);
            SheetLine(draw, cx + side * S * ca, cy + S * sa, cx + side * os.x, cy + os.y);
        }
        settings.current_layer = 1;  // the sheet's own outline stays where it was drawn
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
    // That construction places one point; a flap or the inner arc of the piece above can come
    // nearer to the one below.
    if (HasOverlap(c)) pitch = FlapRowPitch(c, S, L, A, pitch, height + YC, YC);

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
