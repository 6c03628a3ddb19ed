/*
 * Builds every TCadCalc call's arguments from one array of 24 doubles, first with working values
 * and then with a single slot replaced in turn by each of ten extreme values, and finally with all
 * 24 slots holding the same value. RunEverything unpacks the array into three points, two arcs,
 * three lines and a radius, angle and length. It checks each construction's return code against
 * the accepted set and each angle function's result against its range. The remaining functions are
 * only called, so a hang or a sanitizer report is what fails them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>

#include "geometry/CadCalc.h"

// Every construction fed with huge, infinite and NaN values in each argument in turn: it must
// return (no hang), report a known code, keep angles in range, and (under the sanitizers) do
// nothing undefined.

namespace plandor {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Args = std::array<double, 24>;

// Sensible values, so that each bad value meets otherwise working constructions.
constexpr Args kBase = {0,   0,  0, 4, 0,  0,   0, 3, 0,  // three points
                        1,   1,  0, 2, 0,  90,            // first circle
                        3,   1,  0, 2, 10, 200,           // second circle
                        0.5, 30, 5};                      // radius, angle, length

// The set is built once, on the first call. Any code outside it fails with the function's name and
// the returned value, so a new return code in TCadCalc must be added here or every run of that
// function fails.
void ExpectKnownCode(int code, const char* what) {
    static const std::set<int> known = {-1, 0, 1, 902, 903, 904, 905, 906, 908};
    EXPECT_TRUE(known.count(code)) << what << " returned " << code;
}

// The range is half-open, [0, upper). A NaN angle fails both comparisons and so fails the check.
void ExpectAngle(double a, double upper, const char* what) {
    EXPECT_TRUE(a >= 0 && a < upper) << what << " gave " << a;
}

// A double as a float without the undefined conversion of out-of-range values.
float ToFloat(double v) {
    // NaN is handled first because fabs(NaN) > max is false and NaN would otherwise fall through
    // to the cast.
    if (std::isnan(v)) return std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // Magnitudes beyond float's range become a signed infinity: 1e300 gives +inf and -1e300 gives
    // -inf, while 1e9 still fits and is cast as usual.
    if (std::fabs(v) > std::numeric_limits<float>::max()) return v > 0 ? inf : -inf;
    return static_cast<float>(v);
}

// Slot layout: 0-8 are three points, 9-14 and 15-20 are arcs as centre x, y, z, radius, start
// angle and end angle, and 21-23 are radius, angle and length.
void RunEverything(const TCadCalc& calc, const Args& v) {
    const TDPoint p1{v[0], v[1], v[2]}, p2{v[3], v[4], v[5]}, p3{v[6], v[7], v[8]};
    const TDArc a1{{v[9], v[10], v[11]}, v[12], v[13], v[14]};
    const TDArc a2{{v[15], v[16], v[17]}, v[18], v[19], v[20]};
    const double r = v[21], angle = v[22], length = v[23];
    // l3 closes the triangle p1-p2-p3, so ArcTan3Lines gets three distinct sides from working
    // input.
    const TDLine l1{p1, p2}, l2{p2, p3}, l3{p3, p1};

    // These outputs are reused by every call below and never inspected; only return codes and
    // angles are checked.
    TDPoint p, q;
    TDLine l;
    TDArc a, b;
    ExpectKnownCode(calc.Point2Lines(l1, l2, p), "Point2Lines");
    ExpectKnownCode(calc.Point2Arcs(a1, a2, p3, p), "Point2Arcs");
    ExpectKnownCode(calc.PointLineArc(l1, a1, p3, p), "PointLineArc");
    ExpectKnownCode(calc.Points2Arcs(a1, a2, p, q), "Points2Arcs");
    ExpectKnownCode(calc.PointArcAngle(a1, p, angle), "PointArcAngle");
    ExpectKnownCode(calc.PointCenterArc(a1, p), "PointCenterArc");
    ExpectKnownCode(calc.Line2Points(p1, p2, l), "Line2Points");
    ExpectKnownCode(calc.LinePointAngle(p1, l, angle, length), "LinePointAngle");
    ExpectKnownCode(calc.LineTangentPoint(p1, p2, a1, l), "LineTangentPoint");
    ExpectKnownCode(calc.LinePerpPoint(p3, l1, l), "LinePerpPoint");
    ExpectKnownCode(calc.LineParPoint(p3, l1, l), "LineParPoint");
    ExpectKnownCode(calc.LineTan2Arcs(a1, a2, p1, p2, l), "LineTan2Arcs");
    ExpectKnownCode(calc.LineTanAngle(a1, l, angle, length), "LineTanAngle");
    ExpectKnownCode(calc.LineOffset(l1, p3, l, length), "LineOffset");
    ExpectKnownCode(calc.ArcCenterRad(p1, a, r, angle, length), "ArcCenterRad");
    ExpectKnownCode(calc.ArcCenterTanLine(p3, l1, a, angle, length), "ArcCenterTanLine");
    ExpectKnownCode(calc.ArcCenterPoint(p1, p2, a, angle, length), "ArcCenterPoint");
    ExpectKnownCode(calc.ArcCenterTanArc(p1, p2, a1, a, angle, length), "ArcCenterTanArc");
    ExpectKnownCode(calc.Arc3Points(p1, p2, p3, a, angle, length), "Arc3Points");
    ExpectKnownCode(calc.ArcTanLinePoint(l1, p3, p2, a, r, angle, length), "ArcTanLinePoint");
    ExpectKnownCode(calc.ArcTan2Lines(l1, l2, p3, p1, a, r, angle, length), "ArcTan2Lines");
    ExpectKnownCode(calc.ArcTanLineArc(l1, a1, p2, p3, a, r, angle, length), "ArcTanLineArc");
    ExpectKnownCode(calc.ArcTan2Arcs(a1, a2, p1, p2, a, r, angle, length), "ArcTan2Arcs");
    ExpectKnownCode(calc.ArcTanArcPoint(a1, p3, p2, a, r, angle, length), "ArcTanArcPoint");
    ExpectKnownCode(calc.ArcThrough2Points(p1, p2, a, b, r, angle, length), "ArcThrough2Points");
    ExpectKnownCode(calc.ArcBetween2Points(p1, p2, a, angle, length), "ArcBetween2Points");
    ExpectKnownCode(calc.ArcTan3Lines(l1, l2, l3, p3, a, angle, length), "ArcTan3Lines");
    ExpectKnownCode(calc.GetClosestPointLine(l1, p3, p), "GetClosestPointLine");
    ExpectKnownCode(calc.GetClosestPointArc(a1, p3, p), "GetClosestPointArc");
    double sx, sy, ex, ey;
    ExpectKnownCode(calc.GetArcEndPoints(a1, sx, sy, ex, ey), "GetArcEndPoints");

    ExpectAngle(calc.FixAngle(angle), 360, "FixAngle");
    ExpectAngle(calc.GetAngle(v[0], v[1], v[3], v[4]), 360, "GetAngle");
    ExpectAngle(calc.GetAngle2Points(p1, p3), 360, "GetAngle2Points");
    ExpectAngle(calc.GetAngleLine(l2), 360, "GetAngleLine");
    ExpectAngle(calc.AngleOfLine(l1), 360, "AngleOfLine");
    // The bound sits just above 180 so that a straight vertex, exactly 180 or a hair over from
    // rounding, still passes.
    ExpectAngle(calc.GetVertexAngle(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]), 180.000001,
                "GetVertexAngle");
    // The rest only have to return.
    calc.Distance(v[0], v[1], v[3], v[4]);
    calc.Distance3D(p1, p2);
    calc.GetLineLength(l1);
    calc.MidPoint2Points(p1, p2);
    calc.GetArcLength(r, a1.sa, a1.ea);
    calc.MidArc(a1);
    // LineInRect takes floats, so only slots 0, 1, 3 and 4 reach it, through ToFloat; the other
    // coordinates are fixed constants.
    calc.LineInRect(TFloatRect{ToFloat(v[0]), ToFloat(v[1]), 10, 10}, TFloatPoint{ToFloat(v[3]), 0},
                    TFloatPoint{5, ToFloat(v[4])});
}

TEST(CadCalcBadInput, EveryArgumentHugeInfiniteOrNaN) {
    const TCadCalc calc;
    // Running the working values first separates a failure on good input from one caused by a bad
    // value.
    RunEverything(calc, kBase);
    // Each value replaces one slot at a time: 24 slots times 10 values gives 240 runs, plus 10
    // runs with every slot the same.
    const double bad[] = {1e9, -1e9, 1.5e9, 1e300, -1e300, kInf, -kInf, kNaN, 0, 1e-300};
    for (std::size_t i = 0; i < kBase.size(); ++i) {
        for (const double value : bad) {
            Args v = kBase;
            v[i] = value;
            // Labels any failure inside RunEverything with the slot index and the value that
            // caused it.
            SCOPED_TRACE(::testing::Message() << "argument " << i << " = " << value);
            RunEverything(calc, v);
        }
    }
    // Everything bad at once.
    for (const double value : bad) {
        Args v;
        // Every slot is overwritten, so starting from an uninitialised array is fine.
        v.fill(value);
        SCOPED_TRACE(::testing::Message() << "all arguments = " << value);
        RunEverything(calc, v);
    }
}

}  // namespace
}  // namespace plandor
