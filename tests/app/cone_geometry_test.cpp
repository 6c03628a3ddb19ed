// The cone family's geometry against first principles: parts that cannot be made are refused, and
// modified developments are the exact ones, whatever the part's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "calculate_fixture.h"
#include "core/cone/ConeSolver.h"
#include "core/pattern/DrawPattern.h"

namespace plandor {
namespace {

using testing::CalcBench;

constexpr double kPi = std::numbers::pi;

using Fields = std::vector<std::pair<const char*, const char*>>;

CalcBench& Enter(CalcBench& b, const Fields& fields) {
    for (const auto& [name, text] : fields) b.Set(name, text);
    return b;
}

// An end plane that crosses the other end or passes the apex makes a part nobody can build: the
// calculation says which and draws nothing, and no output develops it either.
TEST(ConeGeometry, ImpossiblePartsAreRefused) {
    struct Case {
        const char* name;
        Fields fields;
        const char* says;  // nothing for a part that can be made
    };
    const Case cases[] = {
        {"cylinder ends crossing inside",
         {{"ConeTopDiameter", "80"}, {"ConeBottomDiameter", "80"}, {"ConeHeight", "2"},
          {"ConeTopAngle", "50"}, {"BottomAngle", "-50"}},
         "The top and bottom ends meet inside the part"},
        {"cone ends crossing inside",
         {{"ConeTopDiameter", "60"}, {"ConeBottomDiameter", "80"}, {"ConeHeight", "3"},
          {"ConeTopAngle", "10"}, {"BottomAngle", "-10"}},
         "The top and bottom ends meet inside the part"},
        {"top plane beyond the apex",
         {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "100"}, {"ConeHeight", "5"}, {"ConeTopAngle", "40"}},
         "The top end reaches the apex"},
        {"bottom plane beyond the apex",
         {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "100"}, {"ConeHeight", "5"}, {"BottomAngle", "40"}},
         "The bottom end reaches the apex"},
        {"top tilted nearly as steeply as its generators",
         {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}, {"ConeTopAngle", "40"}},
         nullptr},
        {"cut cylinder with both ends tilted apart",
         {{"ConeTopDiameter", "12"}, {"ConeBottomDiameter", "12"}, {"ConeHeight", "20"},
          {"ConeTopAngle", "20"}, {"BottomAngle", "-15"}},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcBench b;
        Enter(b, c.fields).Calc();
        if (!c.says) {
            EXPECT_TRUE(b.messages.messages.empty());
            EXPECT_FALSE(b.Flat(etLine, 1).empty());
            continue;
        }
        ASSERT_EQ(b.messages.messages.size(), 1u);
        EXPECT_EQ(b.messages.messages[0].title.rfind(c.says, 0), 0u) << b.messages.messages[0].title;
        EXPECT_TRUE(b.Flat().empty());
        EXPECT_TRUE(b.surfaces.Solid.Mesh1.vertices.empty());
        EXPECT_EQ(b.Text("WidthX"), "");
        // An output of its own (CAD file, full-size print, dimension file) refuses it as well.
        EXPECT_FALSE(DevelopConeForOutput(b.state, {.divisions = 150}));
        EXPECT_FALSE(DevelopConeForOutput(b.state, {.divisions = 40, .regularAsModified = true}));
    }
}

double OpenLength(const std::vector<TFlatPoint>& p) {
    double sum = 0;
    for (size_t k = 1; k < p.size(); ++k) sum += std::hypot(p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
    return sum;
}

// A cylinder with one elliptical end is not a rectangle: its developed edges are as long as the
// round end's circle and the elliptical end's perimeter.
TEST(ConeGeometry, CylinderWithAnEllipticalEndIsDevelopedByTriangulation) {
    CalcBench b;
    Enter(b, {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "10"}, {"ConeHeight", "200"},
              {"BottomEllipseWidth", "6"}})
        .Calc();
    EXPECT_EQ(b.Text("RegularDataTitle"), "Cylinder Dimensions");
    ASSERT_FALSE(b.Flat(etLine, 1).empty());
    EXPECT_GT(b.Flat(etLine, 1).size(), 4u);  // not the plain rectangle

    const TConeDevelopment d = DevelopConeForOutput(b.state, {.divisions = 40});
    ASSERT_TRUE(d);
    EXPECT_NEAR(OpenLength(d.tables.top), 10 * kPi, 1e-3);
    EXPECT_NEAR(OpenLength(d.tables.bottom), EllipsePerimeter(10, 6), 1e-3);  // 25.527
    // The piece as drawn, not the round end's rectangle.
    EXPECT_NEAR(b.state.Cone.Flat_Height_Y, 200, 0.5);
    EXPECT_LT(b.state.Cone.Flat_Width_X, 10 * kPi);
}

// An unshifted cone with tilted ends has a closed-form development: the generator at polar angle
// a on the base circle lies at a * sin(beta) in the flat (beta the half-angle, the apex at the
// origin), at its true length from the apex to the end plane.
struct TiltedCone {
    double T, B, H, topTilt, bottomTilt;

    double SinBeta() const {
        const double run = (B - T) / 2;
        return run / std::hypot(run, H);
    }
    // Distance from the apex to the end plane along the generator at angle a (degrees).
    double Rho(double a, bool top) const {
        const double u = B / (B - T);
        const double vy = -u * H;
        const double qx = B / 2 * std::cos(a * kPi / 180), qz = B / 2 * std::sin(a * kPi / 180);
        const double tilt = (top ? topTilt : bottomTilt) * kPi / 180;
        const double nx = -std::sin(tilt), ny = std::cos(tilt);
        const double planeY = top ? -H : 0;
        // apex + t (q - apex) on the plane through (0, planeY, 0) with normal (nx, ny, 0)
        const double t = ny * (planeY - vy) / (nx * qx + ny * (0 - vy));
        return t * std::sqrt(qx * qx + vy * vy + qz * qz);
    }
    TFlatPoint Exact(double a, bool top) const { return Polar(Rho(a, top), a * SinBeta()); }
};

double DistanceToPolyline(const TFlatPoint& p, const std::vector<TFlatPoint>& line) {
    double best = 1e300;
    for (size_t k = 1; k < line.size(); ++k) {
        const TFlatPoint& a = line[k - 1];
        const TFlatPoint& b = line[k];
        const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
}

const TiltedCone kTiltedCones[] = {
    {60, 120, 47, 0, 44},      // 290 in from the apex: 0.72 in off at 40 summed chord angles
    {10, 20, 10, 30, 0},       // a small one
    {2000, 3000, 500, 10, -8}, // a large one, radii near 1700 in
};

// Every station drawn and listed lies within 1e-4 in of the exact development.
TEST(ConeGeometry, ModifiedDevelopmentIsExactWhateverTheSize) {
    for (const TiltedCone& k : kTiltedCones) {
        SCOPED_TRACE(k.B);
        CalcBench b;
        b.Set("ConeTopDiameter", std::to_string(k.T)).Set("ConeBottomDiameter", std::to_string(k.B));
        b.Set("ConeHeight", std::to_string(k.H)).Set("ConeTopAngle", std::to_string(k.topTilt));
        b.Set("BottomAngle", std::to_string(k.bottomTilt)).Calc();
        ASSERT_EQ(b.Text("RegularDataTitle"), "Modified Cone Dimensions");
        TDimensionListing listing("", 0, {});
        const TConeDevelopment d =
            DevelopModifiedCone(b.state.Cone, {}, {.divisions = 40, .upright = false}, &listing);
        ASSERT_TRUE(d);
        for (bool top : {true, false}) {
            const std::vector<TFlatPoint>& edge = top ? d.tables.top : d.tables.bottom;
            ASSERT_EQ(edge.size(), 41u);
            double worst = 0;
            for (size_t i = 0; i <= 40; ++i) {
                const TFlatPoint e = k.Exact(9.0 * i, top);
                worst = std::max(worst, std::hypot(edge[i].x - e.x, edge[i].y - e.y));
            }
            EXPECT_LT(worst, 1e-4) << (top ? "top" : "bottom");
        }
        // The listing's last station is the closing point at its exact angle.
        const std::string last = "(40) angle=" + listing.Num(360 * k.SinBeta());
        EXPECT_NE(listing.Text().find(last), std::string::npos) << last;
    }
}

// Screen (40 stations), flat CAD export (150) and full-size output (100) draw one outline: the
// labels and every file's frame agree, and the outline is one closed chain.
TEST(ConeGeometry, EveryFormDrawsTheSameClosedOutline) {
    CalcBench b;
    Enter(b, {{"ConeTopDiameter", "60"}, {"ConeBottomDiameter", "120"}, {"ConeHeight", "47"},
              {"BottomAngle", "44"}, {"ConeTopXShift", "5"}, {"Overlap", "1"}})
        .Calc();
    const T3DCone screen = b.state.Cone;
    const TConeDevelopment cad = DevelopConeForOutput(b.state, {.divisions = 150});
    ASSERT_TRUE(cad);
    EXPECT_NEAR(cad.cone.Flat_Width_X, screen.Flat_Width_X, 1e-3);
    EXPECT_NEAR(cad.cone.Flat_Height_Y, screen.Flat_Height_Y, 1e-3);
    EXPECT_NEAR(cad.cone.Flat_Angle, screen.Flat_Angle, 1e-4);

    // Every end of an outline stroke is the end of exactly one other: a closed contour.
    std::map<std::pair<long long, long long>, int> ends;
    auto key = [](double x, double y) { return std::pair{std::llround(x * 1e6), std::llround(y * 1e6)}; };
    for (const TPatternStroke& s : cad.pattern.Part(PatternRole::Outline)) {
        ASSERT_FALSE(s.isArc);
        ++ends[key(s.line.x1, s.line.y1)];
        ++ends[key(s.line.x2, s.line.y2)];
    }
    for (const auto& [at, count] : ends) EXPECT_EQ(count, 2) << at.first << ", " << at.second;
}

// Bend lines lie at their exact angles around the part and end on the drawn outline: between the
// two stations they fall between, in proportion.
TEST(ConeGeometry, ModifiedBendLinesAtExactAnglesOnTheOutline) {
    const TiltedCone k = kTiltedCones[0];
    CalcBench b;
    Enter(b, {{"ConeTopDiameter", "60"}, {"ConeBottomDiameter", "120"}, {"ConeHeight", "47"},
              {"BottomAngle", "44"}})
        .Calc();
    const int bends = 12;
    const TConeDevelopment d = DevelopModifiedCone(b.state.Cone, {.bendLines = bends},
                                                   {.divisions = 40, .upright = false});
    ASSERT_TRUE(d);
    const auto lines = d.pattern.Part(PatternRole::BendLine);
    ASSERT_EQ(lines.size(), size_t(bends));
    for (int i = 1; i <= bends; ++i) {
        const double a = i * 360.0 / (bends + 1);
        const TPatternLine& l = lines[size_t(i - 1)].line;
        const double station = std::floor(a / 9), t = a / 9 - station;
        auto expected = [&](bool top) {
            const TFlatPoint p = k.Exact(9 * station, top), q = k.Exact(9 * (station + 1), top);
            return TFlatPoint{p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        };
        const TFlatPoint top = expected(true), bottom = expected(false);
        EXPECT_LT(std::hypot(l.x1 - top.x, l.y1 - top.y), 1e-4) << i;
        EXPECT_LT(std::hypot(l.x2 - bottom.x, l.y2 - bottom.y), 1e-4) << i;
        EXPECT_LT(DistanceToPolyline({l.x1, l.y1}, d.tables.top), 1e-4) << i;
        EXPECT_LT(DistanceToPolyline({l.x2, l.y2}, d.tables.bottom), 1e-4) << i;
    }
}

// Polar angle of a point about the regular pattern's apex, in degrees.
double PolarAngle(double x, double y) {
    return std::atan2(y, x) * 180 / kPi;
}

// The seam line is on the seam layer (3, with the side cuts) whatever was drawn before it, and on
// the piece: a seam angle beyond a segment's own angle lies on another piece and is not drawn.
TEST(ConeGeometry, SeamLiesOnItsPieceOnTheSeamLayer) {
    struct Case {
        const char* segment;
        int seam;
        bool bends;
        bool drawn;
    };
    const Case cases[] = {
        {"", 90, false, true},  // was on the outline's layer 1, where it would be cut
        {"", 90, true, true},   // was on the bend layer 4
        {"90", 45, true, true},
        {"90", 90, false, true},  // on the segment's far side edge
        {"90", 200, false, false},
        {"360/3", 121, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.segment) + " / " + std::to_string(c.seam));
        CalcBench b;
        b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
        b.Set("SegmentAngleEdit", c.segment).Check("SeamLineCheckBox").Check("ConeBendLinesCheckBox", c.bends);
        b.state.Form["SeamSpinBox"].value = c.seam;
        b.state.Form["BendConeSpinBox"].value = 6;
        b.Calc();
        const T3DCone& k = b.state.Cone;
        ASSERT_EQ(b.Text("RegularDataTitle"), "Regular Cone Dimensions");
        const auto seams = b.Flat(etLine, -1, kYellow);
        if (!c.drawn) {
            EXPECT_TRUE(seams.empty());
            EXPECT_EQ(b.state.Form.Status().rfind("Seam Angle is beyond the Segment Angle", 0), 0u);
            continue;
        }
        ASSERT_EQ(seams.size(), 1u);
        EXPECT_EQ(seams[0].Layer(), 3);
        // Both ends on one generator inside the piece, which spans 90 -+ theta / 2.
        const double a1 = PolarAngle(seams[0].GetCoord(1), seams[0].GetCoord(2));
        const double a2 = PolarAngle(seams[0].GetCoord(4), seams[0].GetCoord(5));
        EXPECT_NEAR(a1, a2, 1e-9);
        EXPECT_GE(a1, 90 - k.Flat_Angle / 2 - 1e-6);
        EXPECT_LE(a1, 90 + k.Flat_Angle / 2 + 1e-6);
        EXPECT_NEAR(a1, 90 - k.Flat_Angle / 2 + c.seam * k.Full_Flat_Angle / 360, 1e-4);
    }
}

// A plain cylinder draws its bend lines as a cut cylinder does: evenly across the width, bottom
// edge to top edge, whatever the bend-line check box says.
TEST(ConeGeometry, PlainCylinderDrawsItsBendLines) {
    for (const char* segment : {"", "180"}) {
        SCOPED_TRACE(segment);
        CalcBench b;
        b.Set("ConeTopDiameter", "12").Set("ConeBottomDiameter", "12").Set("ConeHeight", "20");
        b.Set("SegmentAngleEdit", segment);
        b.state.Form["BendConeSpinBox"].value = 6;
        b.Calc();
        const double w = 12 * kPi * (segment[0] ? 0.5 : 1);
        const auto bends = b.Flat(etLine, 4, kGreen);
        ASSERT_EQ(bends.size(), 6u);
        for (size_t i = 0; i < bends.size(); ++i) {
            const double x = (double(i) + 1) * w / 7 - w / 2;
            EXPECT_NEAR(bends[i].GetCoord(1), x, 1e-9);
            EXPECT_NEAR(bends[i].GetCoord(4), x, 1e-9);
            EXPECT_NEAR(std::fabs(bends[i].GetCoord(2) - bends[i].GetCoord(5)), 20, 1e-9);
        }
    }
    CalcBench few;
    few.Set("ConeTopDiameter", "12").Set("ConeBottomDiameter", "12").Set("ConeHeight", "20");
    few.state.Form["BendConeSpinBox"].value = 3;  // fewer than four: none
    few.Calc();
    EXPECT_TRUE(few.Flat(etLine, 4).empty());
}

// Extents of the cut strokes drawn on the flat surface (outline and flaps), arcs sampled finely.
TPatternExtents DrawnCutExtents(const CalcBench& b) {
    TPatternExtents e{1e300, 1e300, -1e300, -1e300};
    auto add = [&](double x, double y) {
        e.minX = std::min(e.minX, x), e.maxX = std::max(e.maxX, x);
        e.minY = std::min(e.minY, y), e.maxY = std::max(e.maxY, y);
    };
    for (int layer : {1, 2}) {
        for (const TElement& el : b.Flat(0, layer)) {
            const auto& c = el.Coords().c;
            if (el.Etype() == etLine) {
                add(c[0], c[1]);
                add(c[3], c[4]);
            } else if (el.Etype() == etArc) {
                double end = c[5];
                while (end < c[4]) end += 360;
                for (int i = 0; i <= 100000; ++i) {
                    const double t = (c[4] + (end - c[4]) * i / 100000) * kPi / 180;
                    add(c[0] + c[3] * std::cos(t), c[1] + c[3] * std::sin(t));
                }
            }
        }
    }
    return e;
}

// Width X, Height Y and the bounding box are the extents of everything that will be cut, flaps
// included, also when a flap reaches across to the other side of a nearly closed cone.
TEST(ConeGeometry, SizesHoldEverythingThatIsCut) {
    struct Case {
        const char *T, *B, *H, *segment, *overlap;
    };
    const Case cases[] = {
        {"10", "20", "10", "", "1"},
        {"10", "20", "10", "90", "1"},
        {"10", "40", "1", "", "2"},
        {"10", "40", "1", "359.9", "2.966"},
        {"10", "30", "5", "", "3"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.B) + " / " + k.segment + " / " + k.overlap);
        CalcBench b;
        b.Set("ConeTopDiameter", k.T).Set("ConeBottomDiameter", k.B).Set("ConeHeight", k.H);
        b.Set("SegmentAngleEdit", k.segment).Set("Overlap", k.overlap).Calc();
        ASSERT_EQ(b.Text("RegularDataTitle"), "Regular Cone Dimensions");
        const TPatternExtents e = DrawnCutExtents(b);
        const double w = e.maxX - e.minX, h = e.maxY - e.minY;
        EXPECT_NEAR(std::stod(b.Text("WidthX")), w, 1e-3);
        EXPECT_NEAR(std::stod(b.Text("HeightY")), h, 1e-3);
        const std::string box = b.Text("BoundingBoxLabel");
        const size_t x = box.find(" X ");
        ASSERT_NE(x, std::string::npos) << box;
        EXPECT_NEAR(std::stod(box.substr(0, x)), w, 0.006) << box;
        EXPECT_NEAR(std::stod(box.substr(x + 3)), h, 0.006) << box;
    }
}

// Flaps that reach across the gap of a nearly closed pattern and cross each other are drawn with
// a warning on the status line.
TEST(ConeGeometry, CrossingFlapsAreWarnedAbout) {
    struct Case {
        Fields fields;
        bool warned;
    };
    const Case cases[] = {
        {{{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "40"}, {"ConeHeight", "1"}, {"Overlap", "2"}}, true},
        {{{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "40"}, {"ConeHeight", "1"}, {"Overlap", "0.05"}}, false},
        {{{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}, {"Overlap", "2"}}, false},
        {{{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "40"}, {"ConeHeight", "1"}, {"ConeTopXShift", "0.5"},
          {"Overlap", "2"}},
         true},
        {{{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"}, {"ConeTopXShift", "2"},
          {"Overlap", "2"}},
         false},
    };
    for (const Case& c : cases) {
        CalcBench b;
        Enter(b, c.fields).Calc();
        ASSERT_FALSE(b.Flat(etLine, 2).empty());
        EXPECT_EQ(b.state.Form.Status().rfind("Overlap flaps cross each other", 0) == 0, c.warned)
            << b.state.Form.Status() << " " << c.fields[1].second << " " << c.fields.back().second;
    }
}

}  // namespace
}  // namespace plandor
