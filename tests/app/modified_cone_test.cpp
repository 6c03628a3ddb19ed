#include <gtest/gtest.h>

#include <cmath>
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

double Dist3(const TPoint3D& a, const TPoint3D& b) {
    return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) +
                     double(a.z - b.z) * (a.z - b.z));
}
double Dist2(const TFlatPoint& a, const TFlatPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Closed polyline lengths of the 3D edges and of developed flat edges (the last flat entry closes).
double ClosedLength(const std::vector<TPoint3D>& p) {
    double sum = 0;
    for (size_t k = 0; k < p.size(); ++k) sum += Dist3(p[k], p[(k + 1) % p.size()]);
    return sum;
}
double OpenLength(const std::vector<TFlatPoint>& p) {
    double sum = 0;
    for (size_t k = 1; k < p.size(); ++k) sum += Dist2(p[k - 1], p[k]);
    return sum;
}

ConeEdges EdgesOf(const TAppState& state, int n) {
    SolidInputs in = ConeLayoutSolidInputs(state);
    in.circleDivisions = n;
    TSolidModel frame;
    place_end_planes(frame, in);
    return cone_edge_points(frame, in);
}

struct Shape {
    const char* name;
    const char* T;
    const char* B;
    const char* H;
    const char* shift;
    const char* topTilt;
    const char* bottomTilt;
    const char* topEllipse;
    const char* bottomEllipse;
};

// Shapes whose development must fold back into the part.
const Shape kShapes[] = {
    {"shifted", "10", "20", "10", "3", "0", "0", "0", "0"},
    {"top tilted 30", "10", "20", "10", "0", "30", "0", "0", "0"},
    {"bottom tilted -30", "10", "20", "10", "2", "0", "-30", "0", "0"},
    {"shift beyond the bottom radius", "6", "20", "8", "15", "0", "0", "0", "0"},
    {"elliptical top, shifted", "20", "30", "10", "1", "0", "0", "10", "0"},
    {"both ends elliptical and tilted", "12", "30", "15", "0", "15", "-10", "8", "24"},
};

CalcBench& Enter(CalcBench& b, const Shape& s) {
    b.Set("ConeTopDiameter", s.T).Set("ConeBottomDiameter", s.B).Set("ConeHeight", s.H);
    b.Set("ConeTopXShift", s.shift).Set("ConeTopAngle", s.topTilt).Set("BottomAngle", s.bottomTilt);
    b.Set("TopEllipseWidth", s.topEllipse).Set("BottomEllipseWidth", s.bottomEllipse);
    return b;
}

// The developed edges have the lengths of the 3D edges, and both side lines the true length of
// the seam generator: the pattern folds back into the part.
TEST(ModifiedCone, DevelopmentFoldsBackIntoThePart) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        CalcBench b;
        Enter(b, s).Check("ConeBendLinesCheckBox").Calc();  // bend lines on: the 360 tables are handed out
        b.state.Form["BendConeSpinBox"].value = 4;
        ASSERT_FALSE(b.Flat().empty());
        b.state.CircleDivisions = 360;
        const TConeDevelopment d = b.Develop();
        ASSERT_TRUE(d);
        const TEdgeTables& t = d.tables;
        ASSERT_EQ(t.top.size(), 361u);

        const ConeEdges e = EdgesOf(b.state, 360);
        EXPECT_NEAR(OpenLength(t.top), ClosedLength(e.top), 1e-4 * ClosedLength(e.top));
        EXPECT_NEAR(OpenLength(t.bottom), ClosedLength(e.bottom), 1e-4 * ClosedLength(e.bottom));
        const double seam = Dist3(e.top[0], e.bottom[0]);
        EXPECT_NEAR(Dist2(t.top.front(), t.bottom.front()), seam, 1e-4 * seam);
        EXPECT_NEAR(Dist2(t.top.back(), t.bottom.back()), seam, 1e-4 * seam);
    }
}

// Regression: the closing step reused the last increment and radius, so the end side line of
// T 10, B 20, H 10, tilt 30 came out 6.721 long instead of the true 6.643.
TEST(ModifiedCone, ClosingPointIsTheFirstPointAgain) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
    b.Set("ConeTopAngle", "30").Check("ConeBendLinesCheckBox").Calc();
    b.state.Form["BendConeSpinBox"].value = 4;
    b.state.CircleDivisions = 360;
    const TConeDevelopment d = b.Develop();
    ASSERT_TRUE(d);
    const TEdgeTables& t = d.tables;
    EXPECT_NEAR(Dist2(t.top.back(), t.bottom.back()), 6.643, 1e-3);
    EXPECT_NEAR(Dist2(t.top.front(), t.bottom.front()), 6.643, 1e-3);
}

// Regression: the solver replaced the typed 20 x 10 top by its equivalent round diameter, so the
// part was built 17 % short around and its two side lines (14.25 and 11.81) did not match.
TEST(ModifiedCone, EllipticalEndKeepsItsTypedAxesAndClosesTrue) {
    CalcBench b;
    b.Set("ConeTopDiameter", "20").Set("ConeBottomDiameter", "30").Set("ConeHeight", "10");
    b.Set("ConeTopXShift", "1").Set("TopEllipseWidth", "10").Calc();
    EXPECT_FLOAT_EQ(b.state.Cone.Cone_Top_Diameter, 20);
    EXPECT_EQ(b.Text("RegularDataTitle"), "Modified Cone Dimensions");
    EXPECT_EQ(b.Text("ConeTopDiameter"), "20");

    b.state.CircleDivisions = 360;
    b.Check("ConeBendLinesCheckBox");
    b.state.Form["BendConeSpinBox"].value = 4;
    const TConeDevelopment d = b.Develop();
    ASSERT_TRUE(d);
    const TEdgeTables& t = d.tables;
    // The flat top edge is the 20 x 10 ellipse's perimeter, to within the chord error.
    EXPECT_NEAR(OpenLength(t.top), EllipsePerimeter(20, 10), 2e-3 * EllipsePerimeter(20, 10));
    EXPECT_NEAR(Dist2(t.top.front(), t.bottom.front()), Dist2(t.top.back(), t.bottom.back()), 1e-4);
}

// An elliptical end alone, with no shift or tilt, is a modified cone and develops as one.
TEST(ModifiedCone, EllipticalEndAloneIsModified) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
    b.Set("BottomEllipseWidth", "16").Calc();
    EXPECT_EQ(b.Text("RegularDataTitle"), "Modified Cone Dimensions");
    EXPECT_EQ(b.Flat(0, 8, kGrey).size(), 4u);
    EXPECT_TRUE(b.Sheet().empty());
}

// A regular cone developed here has the regular pattern's radii and, up to the sampling, its angle.
TEST(ModifiedCone, RegularConeMatchesTheSectorPattern) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10").Calc();
    const double theta = b.state.Cone.Flat_Angle;  // 160.9969 from the sector pattern
    for (int n : {40, 360}) {
        b.state.CircleDivisions = n;
        TDimensionListing listing("", 0, {});
        ASSERT_TRUE(b.Develop(false, &listing));
        // Not the pyramid of n generators, which unrolls short by theta (pi/n)^2 cos^2(beta) / 6
        // (0.17 degrees at 40): the stations are points of the exact development.
        EXPECT_NEAR(b.state.Cone.Flat_Angle, theta, 5e-4) << n;
        EXPECT_NE(listing.Text().find("dist=22.36"), std::string::npos);  // R
        EXPECT_NE(listing.Text().find("dist=11.18"), std::string::npos);  // r
    }
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The listing's lines and "%2f" numbers under both decimal separators; 40 divisions give a start
// line, lines 1..39, a line 40 for the closing point and an end line per edge.
TEST(ModifiedCone, ListingLinesAndFormats) {
    for (const char* sep : {".", ","}) {
        TNumberFormat format;
        format.DecimalSeparator = sep;
        CalcBench b(format);
        b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10");
        b.Set("ConeTopAngle", "30").Calc();
        b.state.CircleDivisions = 40;
        TDimensionListing listing("job7", b.state.Units, b.state.Format);
        ASSERT_TRUE(b.Develop(false, &listing));
        const auto lines = Lines(listing.Text());
        ASSERT_EQ(lines.size(), 5u + 42u + 2u + 42u);
        EXPECT_EQ(lines[0], "job7");
        EXPECT_EQ(lines[1], "Flat Pattern Coordinates");
        EXPECT_EQ(lines[2], "Inches");
        EXPECT_EQ(lines[3], "***************");
        EXPECT_EQ(lines[4], "Top of cone");
        const std::string zero = std::string("0") + sep + "00";
        EXPECT_EQ(lines[5].rfind("start angle=" + zero + " deg,  dist=", 0), 0u) << lines[5];
        EXPECT_NE(lines[5].find(", Y=" + zero), std::string::npos) << lines[5];
        for (int k = 1; k <= 40; ++k)
            EXPECT_EQ(lines[5 + k].rfind("(" + std::to_string(k) + ") angle=", 0), 0u);
        // The end line gives the closing point's own angle, not an earlier calculation's.
        EXPECT_EQ(lines[46], "end " + lines[45].substr(5));
        EXPECT_EQ(lines[47], "****************");
        EXPECT_EQ(lines[48], "Bottom of cone");
        EXPECT_EQ(lines[49].rfind("start angle=", 0), 0u);
        EXPECT_EQ(lines[50].rfind("(1) angle=", 0), 0u);  // numbering restarts
        EXPECT_EQ(lines[89].rfind("(40) angle=", 0), 0u);
        EXPECT_EQ(lines[90].rfind("end angle=", 0), 0u);
        if (sep[0] == ',') {
            EXPECT_EQ(listing.Text().find('.'), std::string::npos);
        }
    }
}

TEST(ModifiedCone, ListingLengthsInTheDisplayUnit) {
    CalcBench b;
    b.state.Units = 2;  // mm
    b.Set("ConeTopDiameter", "254").Set("ConeBottomDiameter", "508").Set("ConeHeight", "254").Calc();
    TDimensionListing listing("", b.state.Units, b.state.Format);
    ASSERT_TRUE(b.Develop(false, &listing));
    EXPECT_EQ(Lines(listing.Text())[2], "Millimeters");
    EXPECT_NE(listing.Text().find("dist=567.96"), std::string::npos);  // R = 22.3607 in
}

// Regression: table lines used entry round(angle) - 1, a degree early, then snapped to whole
// degrees; side cuts ignored the bottom cut angle.
TEST(ModifiedCone, EdgeTableLineEntries) {
    TEdgeTables t;
    for (int k = 0; k <= 360; ++k) {
        t.top.push_back({double(k), 1});
        t.bottom.push_back({double(k), 2});
    }
    struct Case {
        EdgeLine kind;
        double top, bottom;
        double x1, x2;
        uint32_t color;
        int layer;
    };
    using L = EdgeLine;
    const Case cases[] = {{L::Seam, 90, 90, 90, 90, kYellow, 3},
                          {L::Bend, 89.6, 89.6, 89.6, 89.6, kGreen, 4},
                          {L::SideCut, 100, 120, 100, 120, kCyan, 3},
                          {L::SideCut, 360, 360, 0, 0, kCyan, 3},
                          {L::Bend, -1, 359.5, 359, 359.5, kGreen, 4}};
    for (const Case& c : cases) {
        TFlatPattern p;
        AddEdgeTableLine(p, t, c.kind, c.top, c.bottom);
        TCadDraw draw;
        DrawPattern(draw, p);
        ASSERT_EQ(draw.Elements().Count(), 1);
        const TElement& e = draw.Elements()[0];
        EXPECT_NEAR(e.Coords().c[0], c.x1, 1e-9) << c.top;
        EXPECT_DOUBLE_EQ(e.Coords().c[1], 1);
        EXPECT_NEAR(e.Coords().c[3], c.x2, 1e-9) << c.bottom;
        EXPECT_DOUBLE_EQ(e.Coords().c[4], 2);
        EXPECT_EQ(e.LineColor(), c.color);
        EXPECT_EQ(e.Layer(), c.layer);
    }
    TFlatPattern none;
    AddEdgeTableLine(none, TEdgeTables{}, EdgeLine::Bend, 10, 10);  // no tables: nothing to draw
    EXPECT_TRUE(none.Empty());
}

double LineLength(const TElement& e) {
    return std::hypot(e.Coords().c[3] - e.Coords().c[0], e.Coords().c[4] - e.Coords().c[1]);
}

// The drawn pattern: the caller's division count samples the outline whatever lines are shown,
// the turned and moved copies replace the originals, the lower-left corner is at the origin and
// a grey frame on layer 8 bounds it.
TEST(ModifiedCone, DrawnPatternIsUprightAtTheOriginAndFramed) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10")
        .Set("ConeBottomDiameter", "20")
        .Set("ConeHeight", "10")
        .Set("ConeTopXShift", "2");
    b.Set("Overlap", "1").Check("ConeBendLinesCheckBox").Check("SeamLineCheckBox");
    b.state.Form["BendConeSpinBox"].value = 6;
    b.state.Form["SeamSpinBox"].value = 90;
    b.Calc();
    const T3DCone& c = b.state.Cone;

    const auto outline = b.Flat(etLine, 1, kWhite);
    ASSERT_EQ(outline.size(), 2u * 40 + 2);  // not 360 just because bend lines are shown
    const ConeEdges e = EdgesOf(b.state, 40), fine = EdgesOf(b.state, 3600);
    double drawn = 0;
    for (const TElement& l : outline) drawn += LineLength(l);
    // Chords between exact stations of the flat edges: longer than the part's own chords (the
    // flat edge bends less), shorter than its edges.
    const double seam = 2 * Dist3(e.top[0], e.bottom[0]);
    EXPECT_GT(drawn, ClosedLength(e.top) + ClosedLength(e.bottom) + seam);
    EXPECT_LT(drawn, ClosedLength(fine.top) + ClosedLength(fine.bottom) + seam);

    EXPECT_EQ(b.Flat(etLine, 4, kGreen).size(), 6u);
    EXPECT_EQ(b.Flat(etLine, 3, kYellow).size(), 1u);
    // Each flap: its edge as long as the seam, and two end lines of the half overlap.
    ASSERT_EQ(b.Flat(etLine, 2, kRed).size(), 6u);
    int edges = 0, ends = 0;
    for (const TElement& l : b.Flat(etLine, 2, kRed)) {
        edges += std::fabs(LineLength(l) - Dist3(e.top[0], e.bottom[0])) < 1e-3;
        ends += std::fabs(LineLength(l) - 0.5) < 1e-6;
    }
    EXPECT_EQ(edges, 2);
    EXPECT_EQ(ends, 4);

    EXPECT_EQ(b.Flat().size(), b.surfaces.CadDraw1.Elements().Items().size());  // no deleted leftovers
    for (const TElement& el : b.Flat()) EXPECT_EQ(el.Highlight(), 0);
    const auto frame = b.Flat(etLine, 8, kGrey);
    ASSERT_EQ(frame.size(), 4u);
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const TElement& el : b.Flat()) {
        for (int i : {0, 3}) {
            minX = std::min(minX, el.Coords().c[i]);
            maxX = std::max(maxX, el.Coords().c[i]);
            minY = std::min(minY, el.Coords().c[i + 1]);
            maxY = std::max(maxY, el.Coords().c[i + 1]);
        }
    }
    EXPECT_NEAR(minX, 0, 1e-6);
    EXPECT_NEAR(minY, 0, 1e-6);
    EXPECT_NEAR(c.Flat_Width_X, maxX, 1e-4);
    EXPECT_NEAR(c.Flat_Height_Y, maxY, 1e-4);
    EXPECT_EQ(b.Text("WidthX"), FormatValue(c.Flat_Width_X, b.state.Format));
}

// Turned upright: a regular cone developed here is symmetric about the vertical through its middle.
TEST(ModifiedCone, TurnedUprightSymmetrically) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10").Set("ConeBottomDiameter", "20").Set("ConeHeight", "10").Calc();
    b.state.CircleDivisions = 40;
    ASSERT_TRUE(b.Develop());
    const double middle = b.state.Cone.Flat_Width_X / 2;
    double left = 1e9, right = -1e9;
    for (const TElement& l : b.Flat(etLine, 1, kWhite))
        for (int i : {0, 3}) {
            left = std::min(left, l.Coords().c[i] - middle);
            right = std::max(right, l.Coords().c[i] - middle);
        }
    EXPECT_NEAR(left, -right, 1e-4);
}

// Bad input gives a message or a drawn pattern, never a crash or a coordinate that is not a number.
TEST(ModifiedCone, BadInputNeverYieldsNaN) {
    const Shape cases[] = {
        {"tilts at +-30", "10", "20", "10", "0", "30", "-30", "0", "0"},
        {"shift larger than the bottom radius", "10", "20", "10", "40", "0", "0", "0", "0"},
        {"ellipse wider than its diameter", "10", "20", "10", "0", "0", "0", "30", "50"},
        {"zero height", "10", "20", "0", "2", "10", "0", "0", "0"},
        {"negative ellipse width", "10", "20", "10", "0", "0", "0", "-4", "0"},
        {"tilt at 89", "10", "20", "10", "0", "89", "0", "0", "0"},
    };
    for (const Shape& s : cases) {
        SCOPED_TRACE(s.name);
        CalcBench b;
        Enter(b, s).Check("ConeBendLinesCheckBox").Calc();
        for (const TElement& e : b.Flat())
            for (double v : e.Coords().c) EXPECT_TRUE(std::isfinite(v));
        EXPECT_TRUE(!b.Flat().empty() || !b.messages.messages.empty() || !b.state.Form.Status().empty());
        TDimensionListing listing("", 0, {});
        if (b.state.Cone.Cone_Height > 0) b.Develop(false, &listing);
        EXPECT_EQ(listing.Text().find("nan"), std::string::npos);
        EXPECT_EQ(listing.Text().find("inf"), std::string::npos);
    }
}

// Regression: the development set CircleDivisions itself, overriding the 150 of the CAD export.
// The export has the screen's size: both come from the one fine development.
TEST(ModifiedCone, ExportRedrawSamplesAtTheExportCount) {
    CalcBench b;
    b.Set("ConeTopDiameter", "10")
        .Set("ConeBottomDiameter", "20")
        .Set("ConeHeight", "10")
        .Set("ConeTopXShift", "1");
    b.Check("ConeBendLinesCheckBox");
    b.state.Form["BendConeSpinBox"].value = 6;
    b.Calc();
    const TConeDevelopment d =
        DevelopConeForOutput(b.state, {.divisions = 150});  // as the flat CAD export asks
    ASSERT_TRUE(d);
    EXPECT_EQ(d.pattern.Part(PatternRole::Outline).size(), 2u * 150 + 2);
    EXPECT_NEAR(d.cone.Flat_Width_X, b.state.Cone.Flat_Width_X, 1e-4);
    EXPECT_EQ(b.state.CircleDivisions, 40);
}

}  // namespace
}  // namespace plandor
