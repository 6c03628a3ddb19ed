/*
 * TCadCalc's point, line, measurement and miscellany methods, most of them thin wrappers over the
 * geom helpers (IntersectLines, IntersectCircles, ClosestPointOnLine, OffsetLine, PointOnCircle)
 * whose CalcCode they pass back unchanged. Where a construction yields two or four candidates, a
 * reference point R picks one through geom::Nearer. Angles are degrees counter-clockwise from +X,
 * and distances come in a planar (x, y) form and a 3D form.
 */
#include "geometry/CadCalc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plandor {

// ---- Points ----

int TCadCalc::PointXYZ(TDPoint& P, double x, double y, double z) const {
    P = TDPoint{x, y, z};
    return 1;
}

int TCadCalc::Point2Lines(TDLine L1, TDLine L2, TDPoint& P) const {
    return geom::IntersectLines(L1, L2, P);
}

int TCadCalc::Point2Arcs(TDArc A1, TDArc A2, TDPoint R, TDPoint& P) const {
    TDPoint p1, p2;
    const int code = geom::IntersectCircles(A1, A2, p1, p2);
    // P gets the intersection nearer R and stays untouched when the circles do not meet.
    if (code == calcOk) P = geom::Nearer(p1, p2, R);
    return code;
}

int TCadCalc::PointLineArc(TDLine L, TDArc A, TDPoint R, TDPoint& P) const {
    // Works by angles from the centre. Of four circle points, two are the intersections and two
    // their mirror images across the diameter parallel to the line; a line that misses the circle
    // still yields points of the circle.
    TDPoint foot = L.Point1;
    // The returned code is ignored, and foot starts at Point1, the value it keeps if the
    // projection does not write it.
    geom::ClosestPointOnLine(L, A.Center, foot);
    const double d = geom::PlanarDistance(A.Center, foot);
    // Within 1e-5 the line counts as tangent: f becomes 0 and beta 90, so all four candidates
    // collapse onto the tangent point at h ± 90.
    const bool touching = std::fabs(std::fabs(A.r) - std::fabs(d)) < 1e-5;
    // f is half the chord, and fabs keeps the root defined when the line misses the circle.
    const double f = touching ? 0 : std::sqrt(std::fabs(A.r * A.r - d * d));
    double h = GetAngleLine(L);
    // A line and its reverse give the same h, folded into 0..180.
    if (h > 180) h -= 180;
    // beta is the angle at the centre between the direction h and the radius to a meeting point;
    // for r = 5 and d = 3, f = 4 and beta = atan(3/4) ≈ 36.87°.
    const double beta = f != 0 ? RadToDeg(std::atan(d / f)) : 90;
    const TDPoint c1 = geom::PointOnCircle(A, h - beta);
    const TDPoint c2 = geom::PointOnCircle(A, h + beta);
    const TDPoint c3 = geom::PointOnCircle(A, h + 180 + beta);
    const TDPoint c4 = geom::PointOnCircle(A, h + 180 - beta);
    if (touching || d < std::fabs(A.r)) {
        // The line meets the circle: only the two points on it compete, so a reference point
        // nearer to a mirror image cannot select a point off the line. The foot's side of the
        // centre, seen along the direction h, tells which two those are.
        const double rad = DegToRad(h);
        // side is the cross product of the direction (cos h, sin h) with foot − centre, positive
        // when the foot lies to the left; c2 (h + beta) and c4 (h + 180 − beta) are the two points
        // on that side.
        const double side = std::cos(rad) * (foot.y - A.Center.y) - std::sin(rad) * (foot.x - A.Center.x);
        P = side >= 0 ? geom::Nearer(c2, c4, R) : geom::Nearer(c1, c3, R);
        return calcOk;
    }
    // A missed line gives four circle points, and the one nearest R wins.
    P = geom::Nearer(geom::Nearer(c1, c2, R), geom::Nearer(c3, c4, R), R);
    return calcOk;
}

int TCadCalc::Points2Arcs(TDArc A1, TDArc A2, TDPoint& P1, TDPoint& P2) const {
    TDPoint p1, p2;
    const int code = geom::IntersectCircles(A1, A2, p1, p2);
    if (code == calcOk) {
        P1 = p1;
        P2 = p2;
    }
    return code;
}

int TCadCalc::PointArcAngle(TDArc A, TDPoint& P, double angle) const {
    P = geom::PointOnCircle(A, angle);
    return calcOk;
}

int TCadCalc::PointCenterArc(TDArc A, TDPoint& P) const {
    P.x = A.Center.x;
    P.y = A.Center.y;
    return calcOk;
}

// ---- Lines ----

int TCadCalc::Line2Points(TDPoint P1, TDPoint P2, TDLine& L) const {
    // Only exactly equal points are refused, so nearly equal ones still make a line.
    if (P1.x == P2.x && P1.y == P2.y && P1.z == P2.z) return calcUndefinedLine;
    L = TDLine{P1, P2};
    return calcOk;
}

int TCadCalc::LinePointAngle(TDPoint P, TDLine& L, double angle, double length) const {
    const double rad = DegToRad(angle);
    // The line lies in z = 0 and runs `length` from P at `angle`.
    L = TDLine{{P.x, P.y, 0}, {P.x + length * std::cos(rad), P.y + length * std::sin(rad), 0}};
    return calcOk;
}

int TCadCalc::LineTangentPoint(TDPoint R, TDPoint Q, TDArc A, TDLine& L) const {
    // The plain distance: the guarded one reads 0 for far points and would call them inside.
    const double centreToQ = geom::TrueDistance(A.Center, Q);
    // k is the squared tangent length by Pythagoras: a centre 5 from Q with r = 3 gives k = 16 and
    // a tangent 4 long.
    const double k = centreToQ * centreToQ - A.r * A.r;
    if (!(k >= 0)) return calcCollinearPoints;  // Q inside the circle (or not a number)
    // The tangent points are where the circle meets the circle about Q through them.
    TDArc around{Q, std::sqrt(k), 0, 360};
    TDPoint t1, t2;
    const int code = geom::IntersectCircles(A, around, t1, t2);
    if (code != calcOk) return code;
    // L runs from Q to the tangent point nearer R.
    L = TDLine{Q, geom::Nearer(t1, t2, R)};
    return calcOk;
}

int TCadCalc::LinePerpPoint(TDPoint P, TDLine L, TDLine& L2) const {
    TDPoint foot;
    const int code = geom::ClosestPointOnLine(L, P, foot);
    if (code == calcOk) L2 = TDLine{P, foot};
    return code;
}

int TCadCalc::LineParPoint(TDPoint P, TDLine L, TDLine& L2) const {
    TDPoint foot;
    const int code = geom::ClosestPointOnLine(L, P, foot);
    if (code != calcOk) return code;
    // Offsetting L towards P by P's own distance from it gives the parallel through P.
    return geom::OffsetLine(L, P, geom::PlanarDistance(P, foot), L2);
}

int TCadCalc::LineTanAngle(TDArc A, TDLine& L, double angle, double length) const {
    // The radius to the point at angle + 90 is perpendicular to the direction `angle`, so a line
    // from there is tangent; angle 0 starts at the 90° point and runs along +X.
    return LinePointAngle(geom::PointOnCircle(A, angle + 90), L, angle, length);
}

int TCadCalc::LineOffset(TDLine L, TDPoint S, TDLine& L2, double distance) const {
    return geom::OffsetLine(L, S, distance, L2);
}

// ---- Closest points ----

double TCadCalc::GetLineLength(TDLine L) const {
    return Distance3D(L.Point1, L.Point2);
}

int TCadCalc::GetClosestPointLine(TDLine L, TDPoint P, TDPoint& Q) const {
    return geom::ClosestPointOnLine(L, P, Q);
}

int TCadCalc::GetClosestPointArc(TDArc A, TDPoint P, TDPoint& Q) const {
    // The nearest circle point lies on the ray from the centre through P.
    Q = geom::PointOnCircle(A, GetAngle(A.Center.x, A.Center.y, P.x, P.y));
    return calcOk;
}

// ---- Angles and distances ----

double TCadCalc::FixAngle(double angle) const {
    return NormalizeAngle(angle);
}

double TCadCalc::GetAngle(double x1, double y1, double x2, double y2) const {
    return VectorAngle(x1, y1, x2, y2);
}

double TCadCalc::GetAngle2Points(TDPoint P1, TDPoint P2) const {
    return GetAngle(P1.x, P1.y, P2.x, P2.y);
}

double TCadCalc::GetAngleLine(TDLine L) const {
    return GetAngle2Points(L.Point1, L.Point2);
}

double TCadCalc::GetVertexAngle(double x1, double y1, double z1, double vx, double vy, double vz, double x2,
                                double y2, double z2) const {
    const double ux = x1 - vx, uy = y1 - vy, uz = z1 - vz;
    const double wx = x2 - vx, wy = y2 - vy, wz = z2 - vz;
    const double uu = ux * ux + uy * uy + uz * uz;
    const double ww = wx * wx + wy * wy + wz * wz;
    // A zero-length arm gives 0 rather than a division by zero.
    if (uu == 0 || ww == 0) return 0;
    const double cosine = (ux * wx + uy * wy + uz * wz) / (std::sqrt(uu) * std::sqrt(ww));
    // A NaN cosine, from an infinite or NaN coordinate, also yields 0.
    if (std::isnan(cosine)) return 0;
    // Rounding can push the cosine of collinear vectors just past +-1.
    return RadToDeg(std::acos(std::clamp(cosine, -1.0, 1.0)));
}

double TCadCalc::Distance(double x1, double y1, double x2, double y2) const {
    return geom::PlanarDistance(TDPoint{x1, y1, 0}, TDPoint{x2, y2, 0});
}

double TCadCalc::Distance2Points(TDPoint P1, TDPoint P2) const {
    return geom::PlanarDistance(P1, P2);
}

double TCadCalc::Distance3D(TDPoint P1, TDPoint P2) const {
    const double dx = P1.x - P2.x, dy = P1.y - P2.y, dz = P1.z - P2.z;
    const double s = dx * dx + dy * dy + dz * dz;
    // The s > 0 test also turns a NaN sum into 0.
    return s > 0 ? std::sqrt(s) : 0;
}

TDPoint TCadCalc::MidPoint(double x1, double y1, double z1, double x2, double y2, double z2) const {
    // The midpoint is the start plus half the difference, coordinate by coordinate.
    return TDPoint{(x2 - x1) / 2 + x1, (y2 - y1) / 2 + y1, (z2 - z1) / 2 + z1};
}

TDPoint TCadCalc::MidPoint2Points(TDPoint P1, TDPoint P2) const {
    return MidPoint(P1.x, P1.y, P1.z, P2.x, P2.y, P2.z);
}

// ---- Arcs measured ----

int TCadCalc::GetArcEndPoints(TDArc A, double& sx, double& sy, double& ex, double& ey) const {
    // A zero radius returns 0 and leaves the outputs untouched; success is 1, not a CalcCode.
    if (A.r == 0) return 0;
    const TDPoint s = geom::PointOnCircle(A, A.sa);
    const TDPoint e = geom::PointOnCircle(A, A.ea);
    sx = s.x;
    sy = s.y;
    ex = e.x;
    ey = e.y;
    return 1;
}

double TCadCalc::GetArcLength(double r, double sa, double ea) const {
    // Circumference times sweep / 360: r = 2 with a 90° sweep gives 4π / 4 = π, and a zero sweep
    // makes 360 / 0 infinite and the length 0.
    return std::fabs(2 * std::numbers::pi * r) / (360 / GetArcAngle(sa, ea));
}

double TCadCalc::GetArcAngle(double sa, double ea) const {
    return ArcSweep(sa, ea);
}

double TCadCalc::AngleOfLine(TDLine L) const {
    const double dx = L.Point2.x - L.Point1.x;
    const double dy = L.Point2.y - L.Point1.y;
    // A zero-length line gives 0, and the axis cases are answered exactly, without atan.
    if (dx == 0 && dy == 0) return 0;
    if (dx == 0) return dy > 0 ? 90 : 270;
    if (dy == 0) return dx > 0 ? 0 : 180;
    const double g = RadToDeg(std::atan(dy / dx));  // (-90, 90)
    // atan covers only (-90, 90), so dx < 0 adds 180: dx = -1, dy = 1 gives -45 + 180 = 135.
    return FixAngle(dx < 0 ? g + 180 : g);
}

TDPoint TCadCalc::MidArc(TDArc A) const {
    // The midpoint lies half the sweep past sa.
    return geom::PointOnCircle(A, A.sa + GetArcAngle(A.sa, A.ea) / 2);
}

std::string TCadCalc::CalcErr(int code) const {
    switch (code) {
        case calcParallelLines:
            return "PARALLEL LINES";
        case calcUndefinedLine:
            return "UNDEFINED LINE";
        case calcArcNoIntersect:
            return "ARC DOES NOT INTERSECT";
        case calcRadiusNoIntersect:
            return "RADIUS DOES NOT INTERSECT";
        case calcConcentricCircles:
            return "CONCENTRIC CIRCLES";
        case calcNoMemory:
            return "CAN'T ALLOCATE MEMORY";
        case calcCollinearPoints:
            return "3 POINTS ON SAME LINE";
        default:
            return "Undefined";
    }
}

// ---- Miscellany ----

bool TCadCalc::LineInRect(TFloatRect Rect, TFloatPoint P1, TFloatPoint P2) const {
    // Both the rectangle and the segment are reduced to min/max bounds, so either corner order
    // works.
    const float left = std::min(Rect.Left, Rect.Right), right = std::max(Rect.Left, Rect.Right);
    const float top = std::min(Rect.Top, Rect.Bottom), bottom = std::max(Rect.Top, Rect.Bottom);
    const float boxLeft = std::min(P1.X, P2.X), boxRight = std::max(P1.X, P2.X);
    const float boxTop = std::min(P1.Y, P2.Y), boxBottom = std::max(P1.Y, P2.Y);
    // The segment's bounding box must overlap the rectangle strictly, so a box that only touches
    // an edge misses, and a diagonal passing just outside a corner can still hit.
    return boxLeft < right && boxRight > left && boxTop < bottom && boxBottom > top;
}

double TCadCalc::Parse(std::string_view text) const {
    // With no evaluator handed in, every expression reads as 0.
    return FParser ? FParser(text) : 0;
}

}  // namespace plandor
