#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "calculate_fixture.h"
#include "app/ConeSolverForm.h"
#include "core/pattern/DimensionListing.h"
#include "core/input/ValueFormat.h"

namespace plandor {
namespace {

using testing::CalcBench;

constexpr double kDeg = std::numbers::pi / 180;

CalcBench& CutCylinder(CalcBench& b, const char* topTilt, const char* bottomTilt = "0") {
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "10").Set("ConeHeight", "20");
    b.Set("ConeTopAngle", topTilt).Set("BottomAngle", bottomTilt);
    return b;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

double Length(const TElement& e) {
    return std::hypot(e.Coords().c[3] - e.Coords().c[0], e.Coords().c[4] - e.Coords().c[1]);
}

TEST(CutCylinder, ProjectionIsVerticalOntoTheTiltedPlane) {
    TObject3D plane;
    plane.position = {0, -20, 0};
    plane.rotation.z = 30;
    std::vector<TPoint3D> points = {{5, 0, 0}, {-5, 0, 0}, {0, 0, 5}};
    project_to_end_plane(points, plane);
    const TPoint3D n = end_plane_normal(plane);
    for (const TPoint3D& p : points) EXPECT_NEAR(n.x * p.x + n.y * (p.y + 20) + n.z * p.z, 0, 1e-4);
    EXPECT_FLOAT_EQ(points[0].x, 5);
    EXPECT_FLOAT_EQ(points[2].z, 5);
    EXPECT_NEAR(points[0].y - points[1].y, 10 * std::tan(30 * kDeg), 1e-4);
    EXPECT_NEAR(points[2].y, -20, 1e-5);
}

// The solid: both ends take the wall's section; with both side cuts only the outlines are shown.
TEST(CutCylinder, SolidModel) {
    SolidInputs in;
    in.topDiameter = in.bottomSize = 10;
    in.height = 20;
    in.topTilt = 30;
    in.topEllipseWidth = 6;
    in.isCylinder = true;
    TSolidModel model;
    build_cut_cylinder_model(model, in);
    ASSERT_EQ(model.top_outline.size(), 40u);
    EXPECT_EQ(model.Mesh1.vertices.size(), 160u);
    for (size_t k = 0; k < 40; ++k) {
        EXPECT_FLOAT_EQ(model.top_outline[k].x, model.bottom_outline[k].x);
        EXPECT_FLOAT_EQ(model.top_outline[k].z, model.bottom_outline[k].z);
        EXPECT_FLOAT_EQ(model.bottom_outline[k].y, 0);
    }
    EXPECT_NEAR(model.top_outline[10].z, 3, 1e-5);  // the typed short axis, not a round stand-in

    TSolidModel cut;
    build_cut_cylinder_model(cut, in, false, true);
    EXPECT_TRUE(cut.Mesh1.vertices.empty());
    EXPECT_EQ(cut.top_outline.size(), 40u);
}

// Regression: the step W/(n - 1) spread 0..351 degrees over the whole width and never closed at
// 360, so curve heights were off by up to 0.35 for T 10, tilt 30.
TEST(CutCylinder, CurveFollowsTheCutAndClosesAt360) {
    CalcBench b;
    CutCylinder(b, "30").Calc();
    ASSERT_TRUE(b.state.Cone.is_cylinder);
    const double W = 10 * std::numbers::pi;
    EXPECT_NEAR(b.state.Cone.Flat_Width_X, W, 1e-4);
    // Every drawn top-edge vertex lies on the developed cut: height 20 - 5 tan30 cos(360 x / W).
    int topVertices = 0;
    for (const TElement& e : b.Flat(etLine, 1, kWhite)) {
        for (int i : {0, 3}) {
            const double x = e.Coords().c[i], y = e.Coords().c[i + 1];
            if (y < 10) continue;  // bottom edge
            if (std::fabs(std::fabs(x) - W / 2) < 1e-9 && e.Coords().c[0] == e.Coords().c[3]) continue;
            const double a = (x + W / 2) / W * 360;
            EXPECT_NEAR(y, 20 - 5 * std::tan(30 * kDeg) * std::cos(a * kDeg), 1e-4) << x;
            ++topVertices;
        }
    }
    EXPECT_GT(topVertices, 70);
}

// Regression: the frame took |P0.y| with H added (42.9 where the curve peaks at 22.9), lay on the
// cut layer and, with both ends tilted, cut through the curve.
TEST(CutCylinder, FrameFromTheCurvesOnTheFrameLayer) {
    CalcBench b;
    CutCylinder(b, "30", "-20").Set("Overlap", "1").Calc();
    const T3DCone& c = b.state.Cone;
    const double t30 = 5 * std::tan(30 * kDeg), t20 = 5 * std::tan(20 * kDeg);
    EXPECT_NEAR(c.y_max_plot_extents, 20 + t30, 1e-4);
    EXPECT_NEAR(c.y_min_plot_extents, -t20, 1e-4);
    EXPECT_NEAR(c.Flat_Height_Y, 20 + t30 + t20, 1e-4);
    const auto frame = b.Flat(etLine, 8, kGrey);
    ASSERT_EQ(frame.size(), 4u);
    for (const TElement& e : b.Flat())
        for (int i : {1, 4}) {
            EXPECT_LE(e.Coords().c[i], c.y_max_plot_extents + 1e-9);
            EXPECT_GE(e.Coords().c[i], c.y_min_plot_extents - 1e-9);
        }
    // The outline's white lines: two edges and the two seam edges, nothing across the top.
    double white = 0;
    for (const TElement& e : b.Flat(etLine, 1, kWhite)) white += Length(e);
    double seams = 0;
    for (const TElement& e : b.Flat(etLine, 1, kWhite))
        if (e.Coords().c[0] == e.Coords().c[3]) seams += Length(e);
    EXPECT_NEAR(seams, 2 * (20 - t30 - t20),
                1e-3);  // the seam generator at angle 0, both ends cut short there
    EXPECT_GT(white, 2 * c.Flat_Width_X);
    EXPECT_EQ(b.Flat(etLine, 2, kRed).size(), 6u);  // two flaps, each closed by two end lines
    EXPECT_EQ(b.Text("RegularDataTitle"), "Cylinder Dimensions");
    EXPECT_EQ(b.Text("WidthX"), "32.4159");  // with the overlap
}

// The elliptical wall: the perimeter measured is that of the section sampled (W = 25.527 for
// 10 x 6), and the developed edges fold back onto the 3D edges.
TEST(CutCylinder, EllipticalWallFoldsBack) {
    CalcBench b;
    CutCylinder(b, "20").Set("TopEllipseWidth", "6").Set("BottomEllipseWidth", "6").Calc();
    ASSERT_TRUE(b.state.Cone.is_cylinder);
    EXPECT_NEAR(b.state.Cone.Flat_Width_X, 25.527, 1e-3);
    EXPECT_FLOAT_EQ(b.state.Cone.Cone_Top_Diameter, 10);

    SolidInputs in = ConeLayoutSolidInputs(b.state);
    TSolidModel frame;
    place_end_planes(frame, in);
    const ConeEdges e = cut_cylinder_edge_points(frame, in);
    double top3d = 0;
    for (size_t k = 0; k < e.top.size(); ++k) {
        const TPoint3D &p = e.top[k], &q = e.top[(k + 1) % e.top.size()];
        top3d += std::sqrt(double(p.x - q.x) * (p.x - q.x) + double(p.y - q.y) * (p.y - q.y) +
                           double(p.z - q.z) * (p.z - q.z));
    }
    double topFlat = 0;
    for (const TElement& l : b.Flat(etLine, 1, kWhite))
        if (l.Coords().c[1] > 10 && l.Coords().c[4] > 10 && l.Coords().c[0] != l.Coords().c[3])
            topFlat += Length(l);
    // Flat segments span arcs where the solid has chords: equal to within the chord error.
    EXPECT_NEAR(topFlat, top3d, 2e-3 * top3d);
}

TEST(CutCylinder, ListingFromTheLowestBottomPoint) {
    for (const char* sep : {".", ","}) {
        TNumberFormat format;
        format.DecimalSeparator = sep;
        CalcBench b(format);
        CutCylinder(b, "30", "10").Calc();
        b.state.CircleDivisions = 40;
        TDimensionListing listing("job", 0, b.state.Format);
        ASSERT_TRUE(b.Develop(true, &listing));
        const auto lines = Lines(listing.Text());
        ASSERT_EQ(lines.size(), 5u + 41u + 2u + 40u);
        EXPECT_EQ(lines[4], "Top edge of cylinder - from material bottom");
        const std::string d = sep;
        const double low = 5 * std::tan(10 * kDeg);
        auto num = [&](double v) { return FormatFixed(v, 2, b.state.Format, 2); };
        EXPECT_EQ(lines[5], "(0) X=0" + d + "00, Y=" + num(20 - 5 * std::tan(30 * kDeg) + low));
        EXPECT_EQ(lines[25], "(20) X=15" + d + "71, Y=" + num(20 + 5 * std::tan(30 * kDeg) + low));
        EXPECT_EQ(lines[45], "(40) X=31" + d + "42, Y=" + num(20 - 5 * std::tan(30 * kDeg) + low));
        EXPECT_EQ(lines[46], "**********************");
        EXPECT_EQ(lines[47], "Bottom edge of cylinder - from material bottom");
        EXPECT_EQ(lines[48], "(0) X=0" + d + "00, Y=0" + d + "00");  // the lowest point
        EXPECT_EQ(lines[68], "(20) X=15" + d + "71, Y=" + num(2 * low));
        EXPECT_EQ(lines[87].rfind("(39) X=", 0), 0u);
    }
}

// A square top is a straight edge: its two ends at its true height, not at Y 0 and centred X.
TEST(CutCylinder, ListingOfASquareTopGivesItsTwoEnds) {
    CalcBench b;
    CutCylinder(b, "0", "10").Calc();
    b.state.CircleDivisions = 40;
    TDimensionListing listing("", 0, {});
    ASSERT_TRUE(b.Develop(true, &listing));
    const auto lines = Lines(listing.Text());
    const std::string height = FormatFixed(20 + 5 * std::tan(10 * kDeg), 2, {}, 2);
    EXPECT_EQ(lines[5], "(0) X=0.00, Y=" + height);
    EXPECT_EQ(lines[6], "(1) X=31.42, Y=" + height);
    EXPECT_EQ(lines[7], "**********************");
    EXPECT_FALSE(b.Flat(etLine, 1, kWhite).empty());
}

// Bend lines and side cuts run from the top edge to the bottom edge; side cuts use each end's
// own cut angle.
TEST(CutCylinder, BendLinesAndSideCutsSpanTheWall) {
    CalcBench b;
    CutCylinder(b, "30").Check("SideCutsCheckBox").Set("TopCutWidthEdit", "6").Set("BottomCutWidthEdit", "8");
    b.state.Form["BendConeSpinBox"].value = 5;
    b.Calc();
    const T3DCone& c = b.state.Cone;
    const double W = c.Flat_Width_X;
    const auto bends = b.Flat(etLine, 4, kGreen);
    ASSERT_EQ(bends.size(), 5u);
    for (const TElement& l : bends) {
        const double a = (l.Coords().c[0] + W / 2) / W * 360;
        EXPECT_NEAR(l.Coords().c[1], 20 - 5 * std::tan(30 * kDeg) * std::cos(a * kDeg), 2e-2);
        EXPECT_NEAR(l.Coords().c[4], 0, 1e-9);
    }
    const auto cuts = b.Flat(etLine, 3, kCyan);
    ASSERT_EQ(cuts.size(), 2u);
    EXPECT_NEAR(cuts[0].Coords().c[0], c.top_cut_angle / 360 * W - W / 2, 1e-6);
    EXPECT_NEAR(cuts[0].Coords().c[3], c.bot_cut_angle / 360 * W - W / 2, 1e-6);
    EXPECT_NE(c.top_cut_angle, c.bot_cut_angle);
    EXPECT_TRUE(b.surfaces.Solid.Mesh1.vertices.empty());  // cut along both sides: two pieces
}

// Bad input gives a message or a drawn pattern, never a crash or a number that is not finite.
TEST(CutCylinder, BadInputNeverYieldsNaN) {
    struct Case {
        const char* name;
        const char* topTilt;
        const char* bottomTilt;
        const char* height;
        const char* ellipse;
    };
    const Case cases[] = {{"tilts at +-30", "30", "-30", "20", "0"},
                          {"zero height", "30", "0", "0", "0"},
                          {"ellipse wider than the diameter", "20", "0", "20", "16"},
                          {"tilted through each other", "80", "-80", "1", "0"},
                          {"vertical end", "90", "0", "20", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcBench b;
        b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "10").Set("ConeHeight", c.height);
        b.Set("ConeTopAngle", c.topTilt).Set("BottomAngle", c.bottomTilt).Set("TopEllipseWidth", c.ellipse);
        b.Set("BottomEllipseWidth", c.ellipse).Calc();
        EXPECT_TRUE(!b.Flat().empty() || !b.messages.messages.empty());
        for (const TElement& e : b.Flat())
            for (double v : e.Coords().c) EXPECT_TRUE(std::isfinite(v));
        TDimensionListing listing("", 0, {});
        if (b.state.Cone.is_cylinder && b.state.Cone.Cone_Height > 0) b.Develop(true, &listing);
        EXPECT_EQ(listing.Text().find("nan"), std::string::npos);
        EXPECT_EQ(listing.Text().find("inf"), std::string::npos);
    }
}

}  // namespace
}  // namespace plandor
