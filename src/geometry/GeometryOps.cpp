#include "geometry/GeometryOps.h"

#include <algorithm>
#include <cmath>

namespace plandor::geom {

namespace {

constexpr double kMinRun = 1e-6;  // smallest run of a slope in the line-line intersection
constexpr double kDistanceGuard = 100000;

double sq(double v) {
    return v * v;
}

}  // namespace

double PlanarDistance(const TDPoint& a, const TDPoint& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    if (std::fabs(dx) > kDistanceGuard || std::fabs(dy) > kDistanceGuard) return 0;
    const double s = dx * dx + dy * dy;
    if (!(s > 0)) return 0;
    return std::sqrt(s);
}

double TrueDistance(const TDPoint& a, const TDPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TDPoint PointOnCircle(const TDArc& arc, double angle) {
    if (arc.r == 0) return TDPoint{};
    const double rad = DegToRad(angle);
    return TDPoint{arc.Center.x + arc.r * std::cos(rad), arc.Center.y + arc.r * std::sin(rad), arc.Center.z};
}

const TDPoint& Nearer(const TDPoint& a, const TDPoint& b, const TDPoint& r) {
    return PlanarDistance(a, r) < PlanarDistance(b, r) ? a : b;
}

int IntersectLines(const TDLine& l1, const TDLine& l2, TDPoint& p) {
    auto slope = [](const TDLine& l) {
        double run = l.Point1.x - l.Point2.x;
        if (std::fabs(run) < kMinRun) run = kMinRun;
        return (l.Point1.y - l.Point2.y) / run;
    };
    const double m1 = slope(l1);
    const double m2 = slope(l2);
    double den = m1 - m2;
    if (den == 0) return calcParallelLines;
    // Nearly parallel lines meet far away; keep the side on which they meet.
    if (std::fabs(den) < kMinRun) den = std::copysign(kMinRun, den);
    const double b1 = l1.Point1.y - m1 * l1.Point1.x;
    const double b2 = l2.Point1.y - m2 * l2.Point1.x;
    const double x = (b2 - b1) / den;
    p = TDPoint{x, m1 * x + b1, 0};
    return calcOk;
}

int ClosestPointOnLine(const TDLine& line, const TDPoint& p, TDPoint& foot) {
    // A line without length has no direction to drop a perpendicular on.
    if (line.Point1.x == line.Point2.x && line.Point1.y == line.Point2.y) return calcUndefinedLine;
    const double alpha = VectorAngle(line.Point1.x, line.Point1.y, line.Point2.x, line.Point2.y);
    const double rad = DegToRad(alpha + 90);
    const TDPoint q{p.x + std::cos(rad), p.y + std::sin(rad), p.z};
    if (q.x == p.x && q.y == p.y) return calcUndefinedLine;  // coordinates too large to step by 1
    return IntersectLines(line, TDLine{p, q}, foot);
}

int IntersectCircles(const TDArc& c1, const TDArc& c2, TDPoint& p1, TDPoint& p2) {
    const double r1 = c1.r;
    const double r2 = c2.r;
    const double d = TrueDistance(c1.Center, c2.Center);
    // Written so that NaN anywhere fails the test.
    if (!(d <= r1 + r2 + kCircleTouchTolerance)) return calcRadiusNoIntersect;
    // Work relative to the first centre: the same radical line, without the cancellation of
    // squared absolute coordinates far from the origin.
    const double dx = c2.Center.x - c1.Center.x;
    const double dy = c2.Center.y - c1.Center.y;
    const double u = std::sqrt(sq(2 * dx) + sq(2 * dy));
    if (u == 0) return calcConcentricCircles;
    if (!(d >= std::fabs(r1 - r2) - kCircleTouchTolerance)) return calcRadiusNoIntersect;

    const double a = 2 * dx / u;
    const double b = 2 * dy / u;
    const double c = (sq(r2) - sq(dx) - sq(dy) - sq(r1)) / u;
    double xa, ya, xb, yb;
    if (std::fabs(a) < 1e-7) {
        // Centres one above the other: the radical line is horizontal.
        const double y = -c / b;
        // The circles are known to meet within the tolerance: a negative remainder is a touch.
        const double w = std::max(0.0, sq(r1) - sq(y));
        const double s = std::sqrt(w);
        xa = s;
        xb = -s;
        ya = yb = y;
    } else {
        const double o = c * b;
        const double t = sq(a) + sq(b);
        const double D = std::max(0.0, sq(o) - (sq(c) - sq(a) * sq(r1)) * t);
        const double s = std::sqrt(D);
        ya = (s - o) / t;
        yb = -(s + o) / t;
        xa = -(b * ya + c) / a;
        xb = -(b * yb + c) / a;
    }
    p1 = TDPoint{c1.Center.x + xa, c1.Center.y + ya, c1.Center.z};
    p2 = TDPoint{c1.Center.x + xb, c1.Center.y + yb, c1.Center.z};
    return calcOk;
}

int IntersectLineCircle(const TDLine& line, const TDArc& circle, TDPoint& p1, TDPoint& p2) {
    const double ux = line.Point2.x - line.Point1.x;
    const double uy = line.Point2.y - line.Point1.y;
    const double len = std::hypot(ux, uy);
    if (!(len > 0) || !std::isfinite(len)) return calcUndefinedLine;
    const double ex = ux / len;
    const double ey = uy / len;
    // Foot of the centre on the line, then half the chord either way along it.
    const double along = (circle.Center.x - line.Point1.x) * ex + (circle.Center.y - line.Point1.y) * ey;
    const double fx = line.Point1.x + along * ex;
    const double fy = line.Point1.y + along * ey;
    const double h = std::hypot(circle.Center.x - fx, circle.Center.y - fy);
    const double r = std::fabs(circle.r);
    if (!(h <= r + 1e-5)) return calcArcNoIntersect;
    const double half = std::sqrt(std::max(0.0, sq(r) - sq(h)));
    p1 = TDPoint{fx - half * ex, fy - half * ey, circle.Center.z};
    p2 = TDPoint{fx + half * ex, fy + half * ey, circle.Center.z};
    return calcOk;
}

int OffsetLine(const TDLine& line, const TDPoint& side, double distance, TDLine& out) {
    TDPoint foot;
    const int code = ClosestPointOnLine(line, side, foot);
    if (code != calcOk) return code;
    const double phi = DegToRad(VectorAngle(foot.x, foot.y, side.x, side.y));
    const double mx = distance * std::cos(phi);
    const double my = distance * std::sin(phi);
    out = line;
    out.Point1.x += mx;
    out.Point1.y += my;
    out.Point2.x += mx;
    out.Point2.y += my;
    return calcOk;
}

}  // namespace plandor::geom
