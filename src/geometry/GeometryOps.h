#pragma once

#include "cad/Angles.h"
#include "cad/CadTypes.h"

// Plane geometry behind TCadCalc: the arithmetic, the tolerances and the choices between several
// solutions. Everything works in the XY plane; z is carried from the first input where a result
// has one. Failures are result codes, never exceptions or messages.

namespace plandor {

// Result codes of the construction geometry (0 is success).
enum CalcCode : int {
    calcOk = 0,
    calcParallelLines = 902,
    calcUndefinedLine = 903,
    calcArcNoIntersect = 904,
    calcRadiusNoIntersect = 905,
    calcConcentricCircles = 906,
    calcNoMemory = 907,  // kept for the code table; nothing raises it
    calcCollinearPoints = 908,
};

namespace geom {

// Slack by which two circles may miss each other and still count as touching.
inline constexpr double kCircleTouchTolerance = 1e-4;

// Planar distance; 0 when the points are more than 100000 apart along either axis and when the
// squared sum is not positive (which includes NaN).
double PlanarDistance(const TDPoint& a, const TDPoint& b);

// Plain Euclidean distance in the plane, without the 100000 guard (NaN stays NaN).
double TrueDistance(const TDPoint& a, const TDPoint& b);

// Point on the circle at the angle in degrees; a radius of exactly 0 gives the origin.
TDPoint PointOnCircle(const TDArc& arc, double angle);

// Of two candidates, the one nearer to r by planar distance; the second on a tie.
const TDPoint& Nearer(const TDPoint& a, const TDPoint& b, const TDPoint& r);

// Line-line intersection by slopes and intercepts; calcParallelLines when the slopes are equal.
int IntersectLines(const TDLine& l1, const TDLine& l2, TDPoint& p);

// Foot of the perpendicular from p onto the (infinite) line.
int ClosestPointOnLine(const TDLine& line, const TDPoint& p, TDPoint& foot);

// Both intersections of two circles (first circle's z). calcConcentricCircles for equal centres,
// calcRadiusNoIntersect when the circles miss each other by more than kCircleTouchTolerance
// (apart or one inside the other); within the tolerance the touching point is returned twice.
int IntersectCircles(const TDArc& c1, const TDArc& c2, TDPoint& p1, TDPoint& p2);

// True line-circle intersections; calcArcNoIntersect when the line misses the circle.
int IntersectLineCircle(const TDLine& line, const TDArc& circle, TDPoint& p1, TDPoint& p2);

// The line moved by `distance` towards the side of `side`.
int OffsetLine(const TDLine& line, const TDPoint& side, double distance, TDLine& out);

}  // namespace geom
}  // namespace plandor
