#include "core/sheet/Nesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "calculate_fixture.h"
#include "core/pattern/DrawPattern.h"

namespace plandor {
namespace {

using testing::CalcBench;

constexpr double kDeg = 57.2957795131;

CalcBench& ReferenceCone(CalcBench& b) {
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
    return b;
}

// Bounding box of the sheet's pieces: arcs by their end points and the axis points they pass.
struct Box {
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    void Add(double x, double y) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
};

void AddElement(Box& box, const TElement& e) {
    if (e.Etype() == etLine) {
        box.Add(e.GetCoord(1), e.GetCoord(2));
        box.Add(e.GetCoord(4), e.GetCoord(5));
    } else if (e.Etype() == etArc) {
        const double cx = e.GetCoord(1), cy = e.GetCoord(2), r = e.GetCoord(4), sa = e.GetCoord(5),
                     ea = e.GetCoord(6);
        TDPoint s, t;
        ArcEndPoints(cx, cy, r, sa, ea, s, t);
        box.Add(s.x, s.y);
        box.Add(t.x, t.y);
        for (int k = -1; k <= 4; ++k) {
            const double a = 90.0 * k;
            if (a > sa && a < ea) box.Add(cx + r * std::cos(a / kDeg), cy + r * std::sin(a / kDeg));
        }
    }
}

// The pieces of the sheet: green arcs and lines, red flaps (the blue outline is left out).
std::vector<TElement> Pieces(const CalcBench& b) {
    std::vector<TElement> out;
    for (uint32_t color : {kGreen, kRed})
        for (const auto& e : b.Sheet(0, -1, color)) out.push_back(e);
    return out;
}

TEST(Nesting, LabelNamesBothArrangements) {
    CalcBench b;
    ReferenceCone(b).Set("SheetWidth", "60").Set("SheetHeight", "100").Calc();
    const T3DCone& c = b.state.Cone;
    ASSERT_GT(c.First_Sheet_Cones, 0);
    ASSERT_GT(c.Second_Sheet_Cones, 0);
    EXPECT_EQ(b.Text("SheetLabel"), "Sheet: 60 X 100 = " + std::to_string(c.First_Sheet_Cones) +
                                        " pcs.\nSheet: 100 X 60 = " + std::to_string(c.Second_Sheet_Cones) +
                                        " pcs.");
    EXPECT_TRUE(b.state.Form["SheetDataDisplay"].visible);
    // One arc pair per counted piece.
    EXPECT_EQ(b.Sheet(etArc, 1, kGreen).size(), 2u * (c.First_Sheet_Cones + c.Second_Sheet_Cones));
}

TEST(Nesting, SquareSheetIsTriedOnce) {
    CalcBench b;
    ReferenceCone(b).Set("SheetWidth", "48").Set("SheetHeight", "48").Calc();
    EXPECT_EQ(b.state.Cone.Second_Sheet_Cones, 0);
    EXPECT_EQ(b.Text("SheetLabel"),
              "Sheet: 48 X 48 = " + std::to_string(b.state.Cone.First_Sheet_Cones) + " pcs.");
    EXPECT_EQ(b.Sheet(etRectangle).size(), 1u);
}

// Regression: rows were counted with one decrement for the top row only; for L 10, S 9, A 100 on
// a sheet 10 high that gave 5 rows where 4 fit.
TEST(Nesting, RowsThatFitUnderTheTopEdge) {
    CalcBench b;
    T3DCone& c = b.state.Cone;
    c.Flat_Large_Radius = 10;
    c.Flat_Small_Radius = 9;
    c.Flat_Angle = 100;
    c.Flat_Width_X = static_cast<float>(20 * std::sin(50 / kDeg));
    c.Flat_Height_Y = static_cast<float>(10 - 9 * std::sin(40 / kDeg));
    std::vector<TEngineMessage> said;
    const int count = fill_sheet(c, b.surfaces.CadDraw2, 16, 10, 9, 10, 100, c.Flat_Width_X, 1, 0, said);
    EXPECT_EQ(count, 4);
    Box box;
    for (const auto& e : Pieces(b)) AddElement(box, e);
    EXPECT_LE(box.y1, 10 + 1e-9);
}

// Regression: the column count ignored the extra width of the overlap flaps, so a sheet just wide
// enough for two bare segments was said to hold two flapped ones.
TEST(Nesting, ColumnsCountTheFlaps) {
    CalcBench b;
    ReferenceCone(b).Set("Overlap", "2").Set("SheetWidth", "88.3156").Set("SheetHeight", "30").Calc();
    ASSERT_LT(2 * b.state.Cone.Flat_Width_X, 88.3156);
    EXPECT_EQ(b.state.Cone.First_Sheet_Cones, 1);
}

// Regression: a reference point outside the widened arc gave no row pitch (the square root of a
// negative number); rows are then stacked by their full height.
TEST(Nesting, NoRowPitchStacksWholeRows) {
    CalcBench b;
    T3DCone& c = b.state.Cone;
    c.Overlap_Side_Amount = 1;
    c.overlap_large_rad_point = {12, 1, 0};
    c.overlap_small_rad_point = {11, 0.5, 0};  // farther out than the large radius of 10
    c.Flat_Height_Y = 10;
    std::vector<TEngineMessage> said;
    const int count = fill_sheet(c, b.surfaces.CadDraw2, 24, 35, 9, 10, 100, 16, 1, 0, said);
    EXPECT_EQ(count, 3);  // one column 24 wide; rows of 9.5 high stacked in 35
    Box box;
    for (const auto& e : Pieces(b)) AddElement(box, e);
    EXPECT_LE(box.y1, 35 + 1e-9);
    EXPECT_GE(box.x0, -24 - 1e-9);
}

// Every counted piece, flaps included, lies on the sheet, whatever the segment's shape.
TEST(Nesting, CountedPiecesLieOnTheSheet) {
    const struct {
        const char* top;
        const char* bottom;
        const char* height;
        const char* segment;
        const char* overlap;
        const char* clearance;
    } cones[] = {
        {"10", "20", "10", "", "", "0"},      {"10", "20", "10", "", "2", "0.25"},
        {"10", "20", "10", "90", "1", "0.5"}, {"10", "40", "5", "", "1", "0.25"},  // ~341 degrees
        {"10", "40", "20", "", "1", "0.1"},   {"10", "21.5", "10", "", "1", "0"},  // just under 180
        {"8", "40", "12", "", "0.5", "0.2"},  {"10", "40", "10", "", "1", "0.3"},
    };
    for (const auto& k : cones) {
        for (auto [w, h] : {std::pair{"48", "96"}, {"120", "60"}, {"30", "30"}}) {
            CalcBench b;
            b.Set("ConeTopDiameter", k.top).Set("ConeBottomDiameter", k.bottom).Set("ConeHeight", k.height);
            b.Set("SegmentAngleEdit", k.segment).Set("Overlap", k.overlap);
            b.Set("XClearenceEdit", k.clearance).Set("YClearenceEdit", k.clearance);
            b.Set("SheetWidth", w).Set("SheetHeight", h).Calc();
            const T3DCone& c = b.state.Cone;
            const double SW = std::stod(w), SH = std::stod(h);
            // First arrangement: x from -SW to 0; the turned one: x from 0 to SH.
            Box first, second;
            for (const auto& e : Pieces(b)) {
                const double x = e.Etype() == etLine ? (e.GetCoord(1) + e.GetCoord(4)) / 2 : e.GetCoord(1);
                const bool isFirst = x < 0;
                AddElement(isFirst ? first : second, e);
            }
            const std::string at = std::string(k.bottom) + "/" + k.height + " on " + w + "x" + h;
            if (c.First_Sheet_Cones > 0) {
                EXPECT_GE(first.x0, -SW - 1e-6) << at;
                EXPECT_LE(first.x1, 1e-6) << at;
                EXPECT_GE(first.y0, -1e-6) << at;
                EXPECT_LE(first.y1, SH + 1e-6) << at;
            }
            if (c.Second_Sheet_Cones > 0) {
                EXPECT_GE(second.x0, -1e-6) << at;
                EXPECT_LE(second.x1, SH + 1e-6) << at;
                EXPECT_LE(second.y1, SW + 1e-6) << at;
            }
        }
    }
}

// Regression: 0.01745 for degrees-to-radians left the radial edges short of the arcs' ends.
TEST(Nesting, RadialEdgesMeetTheirArcs) {
    CalcBench b;
    T3DCone& c = b.state.Cone;
    draw_nested_segment(c, b.surfaces.CadDraw2, 90, 100, 40, 3, 4);
    const auto arcs = b.Sheet(etArc);
    const auto lines = b.Sheet(etLine);
    ASSERT_EQ(arcs.size(), 2u);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& arc : arcs) {
        TDPoint s, t;
        ArcEndPoints(arc.GetCoord(1), arc.GetCoord(2), arc.GetCoord(4), arc.GetCoord(5), arc.GetCoord(6), s,
                     t);
        int met = 0;
        for (const auto& l : lines)
            for (int i : {1, 4})
                for (const TDPoint& p : {s, t})
                    met += std::hypot(l.GetCoord(i) - p.x, l.GetCoord(i + 1) - p.y) < 1e-9;
        EXPECT_EQ(met, 2);
    }
}

TEST(Nesting, MissingOrBadSheetData) {
    const struct {
        const char* width;
        const char* height;
        const char* clearance;
        const char* label;
    } cases[] = {{"", "96", "0", "No Sheet Size"},
                 {"48", "0", "0", "No Sheet Size"},
                 {"48", "96", "-1", "Negative Clearance"}};
    for (const auto& k : cases) {
        CalcBench b;
        ReferenceCone(b)
            .Set("SheetWidth", k.width)
            .Set("SheetHeight", k.height)
            .Set("XClearenceEdit", k.clearance);
        b.Calc();
        EXPECT_EQ(b.Text("SheetLabel"), k.label);
        EXPECT_TRUE(b.Sheet().empty());
        EXPECT_EQ(b.state.Cone.First_Sheet_Cones, 0);
        EXPECT_FALSE(b.Flat().empty());  // the pattern itself is drawn
    }
}

TEST(Nesting, SegmentWithoutATopOpeningCannotBeNested) {
    CalcBench b;
    T3DCone& c = b.state.Cone;
    c.Sheet_Width = 60;
    c.Sheet_Height = 100;
    c.Flat_Large_Radius = 10;
    c.Flat_Small_Radius = 0;
    c.Flat_Angle = 90;
    c.Flat_Width_X = 14;
    c.Flat_Height_Y = 10;
    const TNesting n = nest_segments(c, b.surfaces.CadDraw2);
    EXPECT_EQ(std::max(n.first, n.second), 0);
    ASSERT_EQ(n.messages.size(), 2u);  // once per arrangement
    EXPECT_EQ(n.messages[0].text, "No Cones Defined");
    const auto texts = b.Sheet(etText);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text(), "No Cones Defined");
}

// A sheet typed in the wrong unit holds a vast number of small pieces: they are counted, and only
// a bounded number is drawn.
TEST(Nesting, HugeSheetCountsWithoutDrawingThemAll) {
    CalcBench b;
    b.Set("ConeTopDiameter", "1").Set("ConeBottomDiameter", "2").Set("ConeHeight", "1");
    b.Set("SheetWidth", "10000").Set("SheetHeight", "20000").Calc();
    const T3DCone& c = b.state.Cone;
    EXPECT_GT(c.First_Sheet_Cones, 1000000);
    EXPECT_LE(b.Sheet(etArc).size(), 2u * 2 * kMaxDrawnSegments);
    EXPECT_EQ(b.state.Form.Status(), "The sheet drawing shows the first 2000 pieces only.");
}

// Regression: a sheet endlessly wide but too low for one row walked every empty column.
TEST(Nesting, EndlessSheetWithNoRowEndsAtOnce) {
    CalcBench b;
    ReferenceCone(b).Set("SheetWidth", "1E30").Set("SheetHeight", "1").Calc();
    EXPECT_EQ(b.state.Cone.First_Sheet_Cones, 0);
    EXPECT_EQ(b.state.Cone.Second_Sheet_Cones, 0);
    EXPECT_TRUE(b.Sheet(etArc).empty());
}

}  // namespace
}  // namespace plandor

namespace plandor {
namespace {

// A piece's cut region as a closed polygon about its apex, from the developed record alone: outer
// arc, right flap, inner arc, left flap, arcs sampled within 5e-5 in.
std::vector<TFlatPoint> PieceRegion(const T3DCone& c) {
    const double L = c.Flat_Large_Radius, S = c.Flat_Small_Radius, A = c.Flat_Angle;
    const double a0 = 90 - A / 2, a1 = 90 + A / 2;
    const int n = std::clamp(int(std::ceil(A / kDeg / (2 * std::sqrt(1e-4 / L)))), 2, 20000);
    std::vector<TFlatPoint> p;
    for (int i = 0; i <= n; ++i) p.push_back(Polar(L, a0 + (a1 - a0) * i / n));
    std::vector<TFlatPoint> region;
    const bool flaps = c.Overlap_Side_Amount > 0;
    const TDPoint ol = c.overlap_large_rad_point, os = c.overlap_small_rad_point;
    // Outer arc from the right corner (a0) to the left corner (a1).
    for (const TFlatPoint& q : p) region.push_back(q);
    if (flaps) region.push_back({-ol.x, ol.y}), region.push_back({-os.x, os.y});
    for (int i = n; i >= 0; --i) region.push_back(Polar(S, a0 + (a1 - a0) * i / n));  // inner, back to the right
    if (flaps) region.push_back({os.x, os.y}), region.push_back({ol.x, ol.y});
    return region;
}

double SegmentGap(const TFlatPoint& a, const TFlatPoint& b, const TFlatPoint& c, const TFlatPoint& d) {
    auto cross = [](const TFlatPoint& o, const TFlatPoint& p, const TFlatPoint& q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0;
    auto toSeg = [](const TFlatPoint& p, const TFlatPoint& s, const TFlatPoint& t) {
        const double dx = t.x - s.x, dy = t.y - s.y, l2 = dx * dx + dy * dy;
        const double u = l2 > 0 ? std::clamp(((p.x - s.x) * dx + (p.y - s.y) * dy) / l2, 0.0, 1.0) : 0;
        return std::hypot(p.x - s.x - u * dx, p.y - s.y - u * dy);
    };
    return std::min({toSeg(a, c, d), toSeg(b, c, d), toSeg(c, a, b), toSeg(d, a, b)});
}

// Least distance between the region and its copy moved by (dx, dy); segments whose boxes are
// farther apart than `limit` are skipped.
double RegionGap(const std::vector<TFlatPoint>& r, double dx, double dy, double limit) {
    double best = limit;
    const size_t n = r.size();
    for (size_t i = 0; i < n; ++i) {
        const TFlatPoint& a = r[i];
        const TFlatPoint& b = r[(i + 1) % n];
        for (size_t j = 0; j < n; ++j) {
            const TFlatPoint c{r[j].x + dx, r[j].y + dy}, d{r[(j + 1) % n].x + dx, r[(j + 1) % n].y + dy};
            if (std::min(c.x, d.x) > std::max(a.x, b.x) + best || std::min(a.x, b.x) > std::max(c.x, d.x) + best ||
                std::min(c.y, d.y) > std::max(a.y, b.y) + best || std::min(a.y, b.y) > std::max(c.y, d.y) + best)
                continue;
            best = std::min(best, SegmentGap(a, b, c, d));
        }
    }
    return best;
}

// Every two pieces on a sheet are at least the clearance apart, flaps included, whatever the
// segment angle and the sheet's shape: measured between the pieces' cut regions as drawn.
TEST(Nesting, PiecesKeepTheClearanceForEverySegmentAngle) {
    const char* sheets[][2] = {{"48", "96"}, {"60", "60"}, {"100", "30"}};
    const double clearance = 0.25;
    // Every degree where pieces are narrow and many, then a coarser step to the full cone.
    std::vector<int> angles;
    for (int a = 1; a <= 360; a += a < 30 ? 1 : 7) angles.push_back(a);
    for (int a : {90, 180, 270, 359, 360}) angles.push_back(a);
    for (int angle : angles) {
        for (const char* overlap : {"1", ""}) {
            if (overlap[0] == 0 && angle % 3 != 0) continue;  // without flaps a coarser sweep
            for (size_t s = 0; s < std::size(sheets); ++s) {
                const auto& sheet = sheets[s];
                if (s > 0 && angle % 30 != 1 && angle != 90) continue;  // other sheets less often
                SCOPED_TRACE(std::to_string(angle) + " deg, overlap " + overlap + ", sheet " + sheet[0] + " x " +
                             sheet[1]);
                CalcBench b;
                ReferenceCone(b).Set("SegmentAngleEdit", angle == 360 ? "" : std::to_string(angle));
                b.Set("Overlap", overlap).Set("SheetWidth", sheet[0]).Set("SheetHeight", sheet[1]);
                b.Set("XClearenceEdit", "0.25").Set("YClearenceEdit", "0.25").Calc();
                const T3DCone& c = b.state.Cone;
                // Each piece is drawn from its apex: the centres of the outer arcs.
                std::vector<TFlatPoint> apexes;
                for (const TElement& e : b.Sheet(etArc, -1, kGreen))
                    if (std::fabs(e.GetCoord(4) - c.Flat_Large_Radius) < 1e-6)
                        apexes.push_back({e.GetCoord(1), e.GetCoord(2)});
                ASSERT_FALSE(apexes.empty());
                const std::vector<TFlatPoint> region = PieceRegion(c);
                double w = 0, h = 0;
                {
                    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
                    for (const TFlatPoint& p : region)
                        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                    w = x1 - x0, h = y1 - y0;
                }
                // Pieces are copies of one region: each distinct offset between two pieces near
                // enough to matter is measured once. Pieces of the two arrangements lie on two
                // sheets either side of x = 0.
                std::vector<std::pair<long long, long long>> seen;
                double worst = clearance;
                for (size_t i = 0; i < apexes.size(); ++i)
                    for (size_t j = i + 1; j < apexes.size(); ++j) {
                        if ((apexes[i].x < 0) != (apexes[j].x < 0)) continue;
                        const double dx = apexes[j].x - apexes[i].x, dy = apexes[j].y - apexes[i].y;
                        if (std::fabs(dx) > w + clearance || std::fabs(dy) > h + clearance) continue;
                        const std::pair<long long, long long> key{std::llround(dx * 1e6), std::llround(dy * 1e6)};
                        if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
                        seen.push_back(key);
                        worst = std::min(worst, RegionGap(region, dx, dy, clearance));
                    }
                EXPECT_GE(worst, clearance - 1e-4);
            }
        }
    }
}

}  // namespace
}  // namespace plandor
