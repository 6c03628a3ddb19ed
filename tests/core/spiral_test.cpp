#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "cad/Angles.h"
#include "core/input/Units.h"
#include "core/pattern/DimensionListing.h"
#include "core/spiral/SpiralFlight.h"
#include "spiral_flight.h"

namespace plandor {
namespace {

constexpr double kPi = std::numbers::pi;

using testing::Flight;

double Sweep(const TPatternArc& a) {
    return ArcSweep(a.start, a.end);
}

// Bounding box of the strokes of one role, lines by their ends.
TPatternExtents LineExtents(const TFlatPattern& p, PatternRole role) {
    TPatternExtents e{1e300, 1e300, -1e300, -1e300};
    for (const TPatternStroke& s : p.Part(role)) {
        EXPECT_FALSE(s.isArc);
        e.minX = std::min({e.minX, s.line.x1, s.line.x2});
        e.maxX = std::max({e.maxX, s.line.x1, s.line.x2});
        e.minY = std::min({e.minY, s.line.y1, s.line.y2});
        e.maxY = std::max({e.maxY, s.line.y1, s.line.y2});
    }
    return e;
}

// The ring folds back into the flight: the drawn arcs are as long as the helices of one turn, the
// ring is as wide as the blade, and the record carries the drawn figures.
TEST(SpiralFoldBack, ArcsAreTheHelicesOfOneTurn) {
    const struct {
        const char* name;
        float od, id, pitch;  // display units
        int32_t units;
    } cases[] = {
        {"example", 21, 8, 12, 0},
        {"steep", 21, 8, 100, 0},
        {"flat", 21, 8, 1e-3f, 0},
        {"millimetres", 533.4f, 203.2f, 304.8f, 2},
        {"pitch 240 diameters", 21, 8, 5000, 0},
        {"pitch a millionth of the diameter", 21, 8, 2.1e-5f, 0},
        {"thin blade", 21, 20.9f, 12, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const double D = ToInternal(k.od, k.units), d = ToInternal(k.id, k.units),
                     P = ToInternal(k.pitch, k.units);
        const TSpiralDevelopment dev = DevelopSpiral(Flight(float(D), float(d), float(P)));
        ASSERT_TRUE(dev) << dev.error.text;

        const double Lo = std::hypot(kPi * D, P), Li = std::hypot(kPi * d, P);
        const auto outline = dev.pattern.Part(PatternRole::Outline);
        ASSERT_EQ(outline.size(), 4u);
        const TPatternArc outer = outline[0].arc, inner = outline[1].arc;
        ASSERT_TRUE(outline[0].isArc && outline[1].isArc);
        EXPECT_NEAR(outer.r * DegToRad(Sweep(outer)), Lo, 1e-4 * Lo);
        EXPECT_NEAR(inner.r * DegToRad(Sweep(inner)), Li, 1e-4 * Li);
        EXPECT_NEAR(outer.r - inner.r, (D - d) / 2, 1e-4 * (D - d) / 2);
        EXPECT_NEAR(DegToRad(dev.ring.angle) * dev.ring.outerRadius, Lo, 1e-4 * Lo);

        // The radial edges join the arcs' ends and run along the blade.
        const TPatternLine edge = outline[2].line;
        EXPECT_NEAR(std::hypot(edge.x1 - edge.x2, edge.y1 - edge.y2), (D - d) / 2, 1e-4 * (D - d) / 2);

        const T3DSpiral& s = dev.spiral;
        EXPECT_FLOAT_EQ(s.Flat_Large_Radius, float(outer.r));
        EXPECT_FLOAT_EQ(s.Flat_Small_Radius, float(inner.r));
        EXPECT_NEAR(s.Flat_Angle, Sweep(outer), 1e-3);
    }
}

// The figures of the worked example and of a steep flight, whose sector is less than a half turn
// and whose Width X and Height Y are the sector's own extents (not 2R and R + |N|).
TEST(SpiralFlight, FiguresOfTheExampleAndOfASteepFlight) {
    const struct {
        float pitch;
        double R, r, v, outerChord, innerChord, width, height;
    } cases[] = {
        {12, 11.117, 4.617, 345.585, 2.790, 1.159, 22.235, 22.147},
        {100, 46.652, 40.152, 147.135, 89.493, 77.024, 89.493, 35.294},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.pitch);
        const TSpiralDevelopment dev = DevelopSpiral(Flight(21, 8, k.pitch));
        ASSERT_TRUE(dev);
        const T3DSpiral& s = dev.spiral;
        EXPECT_NEAR(s.Flat_Large_Radius, k.R, 1e-3);
        EXPECT_NEAR(s.Flat_Small_Radius, k.r, 1e-3);
        EXPECT_NEAR(s.Flat_Angle, k.v, 1e-3);
        EXPECT_NEAR(s.Outer_Cord, k.outerChord, 1e-3);
        EXPECT_NEAR(s.Inner_Cord, k.innerChord, 1e-3);
        EXPECT_NEAR(s.Flat_Width_X, k.width, 1e-3);
        EXPECT_NEAR(s.Flat_Height_Y, k.height, 1e-3);
        EXPECT_EQ(dev.ResultCode(), 0);
    }
}

// Width X and Height Y are what the cut ring needs: the full-size outline (chords close to the
// arcs) touches its frame on all four sides, and the frame is Width X by Height Y. Covers both
// sides of the half turn and a ring that is nearly whole.
TEST(SpiralFlight, FullSizeOutlineFillsAFrameOfWidthXByHeightY) {
    for (float pitch : {12.f, 100.f, 60.f, 1e-3f}) {
        SCOPED_TRACE(pitch);
        const TSpiralDevelopment dev = DevelopSpiral(Flight(21, 8, pitch), PatternStyle::FullSize);
        ASSERT_TRUE(dev) << dev.error.text;
        const TPatternExtents cut = LineExtents(dev.pattern, PatternRole::Outline);
        const TPatternExtents frame = LineExtents(dev.pattern, PatternRole::Frame);
        EXPECT_EQ(dev.pattern.Part(PatternRole::Frame).size(), 4u);
        EXPECT_NEAR(frame.maxX - frame.minX, dev.spiral.Flat_Width_X, 1e-4);
        EXPECT_NEAR(frame.maxY - frame.minY, dev.spiral.Flat_Height_Y, 1e-4);
        for (auto [a, b] : {std::pair{cut.minX, frame.minX},
                            {cut.maxX, frame.maxX},
                            {cut.minY, frame.minY},
                            {cut.maxY, frame.maxY}})
            EXPECT_NEAR(a, b, 1e-3);
        // The screen development reports the same figures.
        const TSpiralDevelopment screen = DevelopSpiral(Flight(21, 8, pitch));
        EXPECT_EQ(screen.spiral.Flat_Width_X, dev.spiral.Flat_Width_X);
        EXPECT_EQ(screen.spiral.Flat_Height_Y, dev.spiral.Flat_Height_Y);
        EXPECT_EQ(screen.spiral.Outer_Cord, dev.spiral.Outer_Cord);
    }
}

// The full-size form is lines a cutting table follows: short chords on the two radii, nothing of
// the marks.
TEST(SpiralFlight, FullSizeFormIsShortChordsOnTheRingAndNoMarks) {
    const TSpiralDevelopment dev = DevelopSpiral(Flight(21, 8, 12), PatternStyle::FullSize);
    ASSERT_TRUE(dev);
    const double R = dev.ring.outerRadius, r = dev.ring.innerRadius;
    int onOuter = 0, onInner = 0;
    for (const TPatternStroke& s : dev.pattern.Strokes()) {
        ASSERT_FALSE(s.isArc);
        ASSERT_TRUE(s.role == PatternRole::Outline || s.role == PatternRole::Frame);
        if (s.role == PatternRole::Frame) continue;
        const double r1 = std::hypot(s.line.x1, s.line.y1), r2 = std::hypot(s.line.x2, s.line.y2);
        if (std::fabs(r1 - R) < 1e-9 && std::fabs(r2 - R) < 1e-9)
            ++onOuter;
        else if (std::fabs(r1 - r) < 1e-9 && std::fabs(r2 - r) < 1e-9)
            ++onInner;
        else
            continue;  // a radial edge
        EXPECT_LE(std::hypot(s.line.x2 - s.line.x1, s.line.y2 - s.line.y1), 0.21);
    }
    EXPECT_EQ(onOuter, int(std::lround(dev.ring.outerHelix / 0.2)));
    EXPECT_EQ(onInner, int(std::lround(dev.ring.innerHelix / 0.2)));

    // A tiny flight still has a closed outline: each arc at least one chord.
    const TSpiralDevelopment tiny = DevelopSpiral(Flight(0.04f, 0.02f, 0.05f), PatternStyle::FullSize);
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny.pattern.Part(PatternRole::Outline).size(), 4u);
}

// On screen the height and width marks point at the ring's extents when the sector is more than a
// half turn, and are left out otherwise; the angle mark needs a sector of more than 10 degrees.
TEST(SpiralFlight, ScreenMarksFollowTheSector) {
    const TSpiralDevelopment wide = DevelopSpiral(Flight(21, 8, 12));
    const TPatternExtents marks = LineExtents(wide.pattern, PatternRole::DimensionArrow);
    const T3DSpiral& s = wide.spiral;
    EXPECT_NEAR(marks.minX, -s.Flat_Width_X / 2, 1e-5);
    EXPECT_NEAR(marks.maxY, s.Flat_Large_Radius, 1e-5);
    EXPECT_NEAR(marks.minY, s.Flat_Large_Radius - s.Flat_Height_Y, 1e-5);
    EXPECT_FALSE(wide.pattern.Part(PatternRole::DimensionLine).empty());

    const auto angleMark = wide.pattern.Part(PatternRole::AngleMark);
    ASSERT_EQ(angleMark.size(), 2u);
    EXPECT_NEAR(angleMark[0].arc.r, (s.Flat_Large_Radius + s.Flat_Small_Radius) / 2, 1e-5);
    EXPECT_NEAR(Sweep(angleMark[0].arc) + Sweep(angleMark[1].arc) + 10, s.Flat_Angle, 1e-4);

    const TSpiralDevelopment steep = DevelopSpiral(Flight(21, 8, 100));
    EXPECT_TRUE(steep.pattern.Part(PatternRole::DimensionArrow).empty());
    EXPECT_EQ(steep.pattern.Part(PatternRole::AngleMark).size(), 2u);

    // A sliver (under a degree) is drawn on screen without an angle mark, and refused full size.
    const TSpiralDevelopment sliver = DevelopSpiral(Flight(1, 0.5f, 900));
    ASSERT_TRUE(sliver);
    EXPECT_LT(sliver.spiral.Flat_Angle, 1);
    EXPECT_TRUE(sliver.pattern.Part(PatternRole::AngleMark).empty());
    const TSpiralDevelopment printed = DevelopSpiral(Flight(1, 0.5f, 900), PatternStyle::FullSize);
    EXPECT_EQ(printed.outcome, SpiralOutcome::Refused);
    EXPECT_EQ(printed.error.text, "Error: Flat angle is less than 1 degree");
    EXPECT_TRUE(printed.pattern.Empty());
}

// Inputs that make no flight: the message and result code the driver passes on, nothing drawn,
// and the results of the earlier flight left in the record. Inputs that do make one, however odd,
// give finite figures.
TEST(SpiralFlight, BadInputsGiveMessagesNeverNanOrInf) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const char* notEnough = "Not Enough Dimensions";
    const char* smallRadius = "Error: Small radius is larger than big radius";
    const char* notNumbers = "Calculated dimensions are not valid numbers";
    const char* tooLarge = "Calculated dimensions are too large";
    const struct {
        float od, id, pitch;
        bool quiet;
        SpiralOutcome outcome;
        const char* message;
        int32_t code;
    } cases[] = {
        {0, 0, 0, false, SpiralOutcome::NoInput, "", 3},
        {21, 0, 0, false, SpiralOutcome::NotEnoughDimensions, notEnough, 1},
        {21, 8, 0, false, SpiralOutcome::NotEnoughDimensions, notEnough, 1},
        {21, 8, 0, true, SpiralOutcome::NotEnoughDimensions, "", 1},
        {0, 8, 12, false, SpiralOutcome::NotEnoughDimensions, notEnough, 1},
        {21, -8, 12, false, SpiralOutcome::NotEnoughDimensions, notEnough, 1},
        {-21, -30, -12, false, SpiralOutcome::NotEnoughDimensions, notEnough, 1},
        {21, 8, nan, false, SpiralOutcome::NotEnoughDimensions, notEnough, 1},
        {21, 21, 12, false, SpiralOutcome::Refused, smallRadius, 0},
        {8, 21, 12, true, SpiralOutcome::Refused, smallRadius, 0},
        {inf, 8, 12, false, SpiralOutcome::Refused, notNumbers, 0},
        {3e38f, 8, 3e38f, false, SpiralOutcome::Refused, tooLarge, 0},
        {1e30f, 8, 12, false, SpiralOutcome::Refused, tooLarge, 0},
        {2.1e5f, 8, 12, false, SpiralOutcome::Refused, tooLarge, 0},
        {21, 8, 2.1e7f, false, SpiralOutcome::Refused, tooLarge, 0},
        {21, 8, 2.1e-5f, false, SpiralOutcome::Developed, "", 0},
        {1.9e5f, 1, 1, false, SpiralOutcome::Developed, "", 0},
        {1e-30f, 1e-31f, 1e-30f, false, SpiralOutcome::Developed, "", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << k.od << " " << k.id << " " << k.pitch << (k.quiet ? " quiet" : ""));
        T3DSpiral before = Flight(k.od, k.id, k.pitch);
        before.Flat_Large_Radius = 5;
        before.Flat_Width_X = 7;
        const TSpiralDevelopment dev = CalculateSpiral(before, k.quiet);
        EXPECT_EQ(dev.outcome, k.outcome);
        EXPECT_EQ(dev.error.text, k.message);
        EXPECT_EQ(dev.ResultCode(), k.code);
        const T3DSpiral& s = dev.spiral;
        if (!dev) {
            EXPECT_TRUE(dev.pattern.Empty());
            EXPECT_EQ(s.Flat_Large_Radius, 5);
            EXPECT_EQ(s.Flat_Width_X, 7);
            continue;
        }
        for (float v : {s.Flat_Large_Radius, s.Flat_Small_Radius, s.Flat_Angle, s.Outer_Cord, s.Inner_Cord,
                        s.Flat_Width_X, s.Flat_Height_Y})
            EXPECT_TRUE(std::isfinite(v)) << v;
        EXPECT_GT(s.Flat_Small_Radius, 0);
        EXPECT_LT(s.Flat_Small_Radius, s.Flat_Large_Radius);
        for (const TPatternStroke& st : dev.pattern.Strokes())
            for (double v :
                 {st.line.x1, st.line.y1, st.line.x2, st.line.y2, st.arc.r, st.arc.start, st.arc.end})
                EXPECT_TRUE(std::isfinite(v));
    }
}

// The dimension file gives what a flight is cut from by hand, in the chosen unit.
TEST(SpiralListing, NamedFiguresInTheUnitSystem) {
    const TSpiralDevelopment dev = DevelopSpiral(Flight(21, 8, 12));
    TDimensionListing inches("Flight", 0, TNumberFormat{});
    ListSpiral(inches, dev.ring);
    EXPECT_EQ(inches.Text(),
              "Flight\n"
              "Spiral Flight Cutting Dimensions\n"
              "Inches\n"
              "***************\n"
              "Outer Radius = 11.12\n"
              "Inner Radius = 4.62\n"
              "Angle A = 345.58\n"
              "Gap Angle = 14.42\n"
              "Outer Gap Chord = 2.79\n"
              "Inner Gap Chord = 1.16\n"
              "Outer Helix Length = 67.06\n"
              "Inner Helix Length = 27.85\n"
              "Blade Width = 6.50\n");

    TDimensionListing mm("Flight", 2, TNumberFormat{",", "."});
    ListSpiral(mm, dev.ring);
    EXPECT_NE(mm.Text().find("Millimeters\n"), std::string::npos);
    EXPECT_NE(mm.Text().find("Angle A = 345,58\n"), std::string::npos);
    EXPECT_NE(mm.Text().find("Blade Width = 165,10\n"), std::string::npos);
}

// Flights for a conveyor: a length of whole pitches needs exactly that many, also when it went
// through a unit conversion; anything more needs one more.
TEST(SpiralConveyor, TurnsAreLengthOverPitchRoundedUp) {
    const struct {
        float pitch, length;
        int32_t units;
        int64_t turns;
    } cases[] = {
        {12, 120, 0, 10}, {12, 121, 0, 11}, {12, 5, 0, 1},    {12, 0, 0, 0},
        {12, -5, 0, 0},   {12, 120, 2, 10}, {0.3f, 3, 2, 10}, {12.7f, 1270, 1, 100},
    };
    const TMaterialSettings steel;
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.length << " / " << k.pitch << " unit " << k.units);
        const T3DSpiral s =
            DevelopSpiral(Flight(ToInternal(21 * k.pitch, k.units), ToInternal(8 * k.pitch, k.units),
                                 ToInternal(k.pitch, k.units)))
                .spiral;
        const TConveyorFlights f = CountConveyorFlights(s, ToInternal(k.length, k.units), steel);
        EXPECT_FALSE(f.error);
        EXPECT_EQ(f.turns, k.turns);
        EXPECT_DOUBLE_EQ(f.area, k.turns * spiral_area(s));
        EXPECT_DOUBLE_EQ(f.weight, k.turns * spiral_weight(s, steel));
    }

    const T3DSpiral s = DevelopSpiral(Flight(21, 8, 1e-3f)).spiral;
    const TConveyorFlights tooMany = CountConveyorFlights(s, 1e30, steel);
    EXPECT_TRUE(tooMany.error);
    EXPECT_EQ(tooMany.turns, 0);
}

}  // namespace
}  // namespace plandor
