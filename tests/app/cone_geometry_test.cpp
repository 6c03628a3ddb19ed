// The cone family's geometry against first principles: parts that cannot be made are refused, and
// modified developments are the exact ones, whatever the part's size.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace plandor
