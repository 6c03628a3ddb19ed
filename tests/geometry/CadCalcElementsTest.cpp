/*
 * Covers the TCadCalc functions that read drawing elements and chains: converting element
 * coordinates into points, lines and arcs, finding the closest point and the closest end, testing
 * whether a point or a whole chain lies inside a chain, surviving non-finite coordinates, and
 * agreeing with the free VectorAngle. Put, Element and Polygon build elements from a type and a
 * coordinate list. Put appends to a container, Element copies a single element out of a temporary
 * one, and Polygon closes a chain of lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "GeometryTestUtil.h"
#include "cad/Elements.h"
#include "geometry/CadCalc.h"

namespace plandor {
namespace {

using testing::PointNear;

// Coordinates are numbered from 1 in the order given. For a line they are x1, y1, z1, x2, y2, z2,
// and for an arc they are centre x, y, z, then radius, start angle and end angle, as the
// CoordinatesBecomeRecords test reads them back.
void Put(TElements& elements, int type, std::initializer_list<double> coords) {
    TElement& e = elements.Add();
    e.SetEtype(type);
    int i = 1;
    for (const double c : coords) e.SetCoord(i++, c);
}

// Returns a copy, because holder and the element it owns are destroyed when the function returns.
TElement Element(int type, std::initializer_list<double> coords) {
    TElements holder;
    Put(holder, type, coords);
    return holder[0];
}

// A closed chain of lines through the given corners.
void Polygon(TElementChain& chain, std::initializer_list<TDPoint> corners) {
    const std::vector<TDPoint> p(corners);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const TDPoint& a = p[i];
        // The modulo joins the last corner back to the first. Four corners give four lines, the
        // last from corner 3 to corner 0.
        const TDPoint& b = p[(i + 1) % p.size()];
        Put(chain, etLine, {a.x, a.y, 0, b.x, b.y, 0});
    }
    // Start and end both set to the first corner marks the chain as closed.
    chain.ChainStartPoint = p.front();
    chain.ChainEndPoint = p.front();
}

TEST(ElementRecords, CoordinatesBecomeRecords) {
    TCadCalc calc;
    const TElement line = Element(etLine, {1, 2, 3, 4, 5, 6});
    const TDLine l = calc.LineFromElement(line);
    EXPECT_EQ(l.Point1.z, 3);
    EXPECT_EQ(l.Point2.x, 4);
    EXPECT_EQ(l.Point2.z, 6);
    EXPECT_EQ(calc.PointFromElement(line).y, 2);
    const TDArc a = calc.ArcFromElement(Element(etArc, {1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(a.Center.z, 3);
    EXPECT_EQ(a.r, 4);
    EXPECT_EQ(a.sa, 5);
    EXPECT_EQ(a.ea, 6);
}

TEST(ElementRecords, ClosestPointAndClosestEnd) {
    TCadCalc calc;
    TDPoint q;
    const TElement point = Element(etPoint, {3, 4, 5});
    const TElement line = Element(etLine, {0, 0, 0, 10, 0, 0});
    const TElement arc = Element(etArc, {0, 0, 0, 5, 0, 90});
    // Text gets only two coordinates and has no ends; it is used below to check that the
    // closest-end call leaves its output alone.
    const TElement text = Element(etText, {1, 1});

    EXPECT_EQ(calc.GetClosestPoint(point, {0, 0, 0}, q), 1);
    EXPECT_TRUE(PointNear(q, 3, 4));
    EXPECT_EQ(calc.GetClosestPoint(line, {3, 7, 0}, q), 1);
    EXPECT_TRUE(PointNear(q, 3, 0, 1e-5));
    EXPECT_EQ(calc.GetClosestPoint(arc, {10, 10, 0}, q), 1);
    // From (10,10) the nearest circle point lies on the 45-degree ray from the centre, at
    // 5/sqrt(2) on each axis.
    EXPECT_TRUE(PointNear(q, 5 / std::sqrt(2.0), 5 / std::sqrt(2.0), 1e-8));
    // A line without length: its point.
    EXPECT_EQ(calc.GetClosestPoint(Element(etLine, {2, 2, 0, 2, 2, 0}), {0, 0, 0}, q), 1);
    EXPECT_TRUE(PointNear(q, 2, 2));

    // For the line, the end nearer the query point wins. The arc from 0 to 90 degrees has ends
    // (5,0) and (0,5). A point's only end is the point itself.
    const struct {
        const TElement* e;
        TDPoint p;
        double x, y;
    } ends[] = {
        {&line, {3, 7, 0}, 0, 0}, {&line, {7, -7, 0}, 10, 0},    {&arc, {4, 1, 0}, 5, 0},
        {&arc, {1, 4, 0}, 0, 5},  {&point, {100, 100, 0}, 3, 4},
    };
    for (const auto& c : ends) {
        EXPECT_EQ(calc.GetClosestEndPoint(*c.e, c.p, q), 1);
        EXPECT_TRUE(PointNear(q, c.x, c.y, 1e-8)) << c.p.x << "," << c.p.y;
    }
    q = {-7, -7, -7};
    EXPECT_EQ(calc.GetClosestEndPoint(text, {0, 0, 0}, q), 1);
    EXPECT_EQ(q.x, -7);  // no ends: nothing written
}

TEST(ChainTests, PointInsidePolygon) {
    TCadCalc calc;
    TElementChain square;
    Polygon(square, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    TElementChain notch;  // concave: a notch cut down from the top
    // The notch's tip is at (5,2), so (5,5) lies in the cut-out, while (5,1) lies under the tip
    // and inside.
    Polygon(notch, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {6, 10, 0}, {5, 2, 0}, {4, 10, 0}, {0, 10, 0}});
    const struct {
        const TElementChain* chain;
        TDPoint p;
        bool inside;
    } cases[] = {
        {&square, {5, 5, 0}, true},
        {&square, {-1, 5, 0}, false},
        {&square, {11, 5, 0}, false},
        {&square, {5, 0, 0}, false},  // level with the bottom edge: counted at upper ends only
        {&square, {5, 10, 0}, true},  // level with the top edge
        {&notch, {5, 5, 0}, false},   // in the notch
        {&notch, {2, 9, 0}, true},
        {&notch, {8, 9, 0}, true},
        {&notch, {5, 1, 0}, true},  // below the notch's tip
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc.PointInsideChain(c.p, c.chain), c.inside) << c.p.x << "," << c.p.y;
}

TEST(ChainTests, ArcsCountAsTwoChordsAndOneCircleAsADisc) {
    TCadCalc calc;
    // A "D": the line (0,-5)-(0,5) closed by the right half of the circle of radius 5.
    TElementChain dee;
    Put(dee, etLine, {0, -5, 0, 0, 5, 0});
    // From 270 to 90 degrees, the arc runs through 0 and covers the circle's right half, joining
    // the line's ends (0,-5) and (0,5).
    Put(dee, etArc, {0, 0, 0, 5, 270, 90});
    EXPECT_TRUE(calc.PointInsideChain({1, 1, 0}, &dee));
    EXPECT_FALSE(calc.PointInsideChain({-1, 1, 0}, &dee));
    EXPECT_FALSE(calc.PointInsideChain({4.5, 2, 0}, &dee));  // inside the arc but outside its chords

    TElementChain circle;
    // A span of 0 to 360 is treated as a full disc, with a strict radius test against the centre.
    Put(circle, etArc, {0, 0, 0, 5, 0, 360});
    EXPECT_TRUE(calc.PointInsideChain({4.99, 0, 0}, &circle));
    EXPECT_FALSE(calc.PointInsideChain({5, 0, 0}, &circle));  // strictly less than the radius
    EXPECT_FALSE(calc.PointInsideChain({3, 4, 0}, &circle));
    // Regression: the guarded distance read 0 for points far away, which put them inside.
    EXPECT_FALSE(calc.PointInsideChain({300000, 0, 0}, &circle));

    // An empty chain and a null pointer both count as containing nothing.
    TElementChain empty;
    EXPECT_FALSE(calc.PointInsideChain({0, 0, 0}, &empty));
    EXPECT_FALSE(calc.PointInsideChain({0, 0, 0}, nullptr));
}

TEST(ChainTests, ChainInsideChain) {
    TCadCalc calc;
    TElementChain outer, inner, crossing, dee;
    Polygon(outer, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    Polygon(inner, {{2, 2, 0}, {8, 2, 0}, {8, 8, 0}, {2, 8, 0}});
    Polygon(crossing, {{5, 5, 0}, {15, 5, 0}, {15, 8, 0}, {5, 8, 0}});
    // An arc bulging out of the outer square: its ends are inside, its middle is not.
    Put(dee, etLine, {5, 2, 0, 5, 8, 0});
    // The radius-6 arc about (5,5) reaches x = 11 at 0 degrees, past the outer square's right side
    // at x = 10.
    Put(dee, etArc, {5, 5, 0, 6, 270, 90});
    dee.ChainStartPoint = {5, 2, 0};

    EXPECT_TRUE(calc.ChainInsideChain(&inner, &outer));
    EXPECT_FALSE(calc.ChainInsideChain(&outer, &inner));
    EXPECT_FALSE(calc.ChainInsideChain(&crossing, &outer));
    EXPECT_FALSE(calc.ChainInsideChain(&dee, &outer));
    EXPECT_FALSE(calc.ChainInsideChain(&inner, nullptr));
    EXPECT_FALSE(calc.ChainInsideChain(nullptr, &outer));
    TElementChain empty;
    EXPECT_FALSE(calc.ChainInsideChain(&empty, &outer));
}

// Only return values are required here. A NaN query point is never inside, and the closest-point
// calls still return 1 for each broken element.
TEST(ChainTests, NonFiniteCoordinatesDoNotCrash) {
    TCadCalc calc;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    TElementChain bad;
    Put(bad, etLine, {nan, 0, 0, inf, 1e300, 0});
    Put(bad, etArc, {inf, -inf, 0, nan, 1e300, -inf});
    Put(bad, etArc, {0, 0, 0, 1e300, 0, 90});
    TElementChain square;
    Polygon(square, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    EXPECT_FALSE(calc.PointInsideChain({nan, nan, 0}, &bad));
    EXPECT_FALSE(calc.PointInsideChain({nan, 5, 0}, &square));
    EXPECT_FALSE(calc.ChainInsideChain(&bad, &square));
    // Results in this loop are ignored; the calls only have to return without undefined behaviour.
    for (const TDPoint& p : {TDPoint{nan, nan, 0}, TDPoint{inf, 5, 0}, TDPoint{5, 5, 0}}) {
        calc.PointInsideChain(p, &bad);
        calc.ChainInsideChain(&square, &bad);
        TDPoint q;
        for (const TElement& e : bad.Items()) {
            EXPECT_EQ(calc.GetClosestPoint(e, p, q), 1);
            EXPECT_EQ(calc.GetClosestEndPoint(e, p, q), 1);
        }
    }
}

TEST(SharedAngleRule, VectorAngleAgreesWithGetAngle) {
    // The drawing kernel's direction angle and the construction geometry's follow one rule.
    TCadCalc calc;
    // EXPECT_EQ below demands bit-identical angles. The grid of 9 x 3 x 9 x 9 = 2187 pairs
    // includes coincident points whenever y1 is 0 and the second point equals the first.
    const double values[] = {0, 1, -1, 2.5, -3.75, 1e-9, 1e6, -1e9, 123.456};
    for (const double x1 : values)
        for (const double y1 : {0.0, -2.0, 7.5})
            for (const double x2 : values)
                for (const double y2 : values)
                    EXPECT_EQ(VectorAngle(x1, y1, x2, y2), calc.GetAngle(x1, y1, x2, y2))
                        << x1 << "," << y1 << " -> " << x2 << "," << y2;
}

}  // namespace
}  // namespace plandor
