#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/CadCalc.h"

// Arcs from given data, tangent circles and fillets, and the common tangent of two circles.

namespace plandor {

namespace {

TDArc makeArc(const TDPoint& centre, double r, double sa, double ea) {
    return TDArc{centre, r, sa, ea};
}

// Of the candidates, the one nearest to r (the later one on a tie, as elsewhere).
const TDPoint* nearestTo(const std::vector<TDPoint>& candidates, const TDPoint& r) {
    const TDPoint* best = nullptr;
    double bestDistance = 0;
    for (const TDPoint& c : candidates) {
        const double d = geom::TrueDistance(c, r);
        if (best == nullptr || d <= bestDistance) {
            best = &c;
            bestDistance = d;
        }
    }
    return best;
}

void addCircleMeets(const TDArc& c1, const TDArc& c2, std::vector<TDPoint>& out) {
    TDPoint p1, p2;
    if (geom::IntersectCircles(c1, c2, p1, p2) == calcOk) {
        out.push_back(p1);
        out.push_back(p2);
    }
}

void addLineCircleMeets(const TDLine& line, const TDArc& circle, std::vector<TDPoint>& out) {
    TDPoint p1, p2;
    if (geom::IntersectLineCircle(line, circle, p1, p2) == calcOk) {
        out.push_back(p1);
        out.push_back(p2);
    }
}

// A line as n.x + c = 0 with a unit normal n.
struct NormalLine {
    double nx, ny, c;
};

bool toNormalLine(const TDLine& l, NormalLine& out) {
    const double ux = l.Point2.x - l.Point1.x;
    const double uy = l.Point2.y - l.Point1.y;
    const double len = std::hypot(ux, uy);
    if (!(len > 0) || !std::isfinite(len)) return false;
    out.nx = -uy / len;
    out.ny = ux / len;
    out.c = -(out.nx * l.Point1.x + out.ny * l.Point1.y);
    return true;
}

double det3(double a, double b, double c, double d, double e, double f, double g, double h, double i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

}  // namespace

int TCadCalc::ArcCenterRad(TDPoint C, TDArc& A, double r, double sa, double ea) const {
    A = makeArc(C, r, sa, ea);
    return calcOk;
}

int TCadCalc::ArcCenterTanLine(TDPoint C, TDLine L, TDArc& A, double sa, double ea) const {
    TDPoint foot;
    const int code = geom::ClosestPointOnLine(L, C, foot);
    if (code != calcOk) return code;
    double r = geom::PlanarDistance(C, foot);
    if (!(r > 1e-5)) r = 0;
    A = makeArc(C, r, sa, ea);
    return calcOk;
}

int TCadCalc::ArcCenterPoint(TDPoint C, TDPoint P, TDArc& A, double sa, double ea) const {
    A = makeArc(C, geom::PlanarDistance(C, P), sa, ea);
    return calcOk;
}

int TCadCalc::ArcCenterTanArc(TDPoint R, TDPoint C, TDArc A, TDArc& A2, double sa, double ea) const {
    // Touching from outside when the other circle is nearer than the reference point, from inside
    // otherwise; a centre inside the other circle touches it with the positive difference.
    const double d = geom::PlanarDistance(C, A.Center);
    const double r = d < geom::PlanarDistance(C, R) ? d + A.r : std::fabs(d - A.r);
    A2 = makeArc(C, r, sa, ea);
    return calcOk;
}

int TCadCalc::Arc3Points(TDPoint P1, TDPoint P2, TDPoint P3, TDArc& A, double sa, double ea) const {
    auto same = [](const TDPoint& a, const TDPoint& b) { return a.x == b.x && a.y == b.y; };
    // Two equal points leave the circle undetermined: report it rather than succeed silently.
    if (same(P1, P2) || same(P1, P3) || same(P2, P3)) return calcCollinearPoints;
    // Collinear when the directions from the first point differ by (nearly) 0 or a half turn:
    // the half turn covers the first point lying between the others.
    const double a3 = VectorAngle(P1.x, P1.y, P3.x, P3.y);
    const double a2 = VectorAngle(P1.x, P1.y, P2.x, P2.y);
    const double delta = std::fmod(std::fabs(a3 - a2), 180.0);
    if (!(std::min(delta, 180 - delta) >= RadToDeg(0.001))) return calcCollinearPoints;
    // Perpendicular bisectors, relative to the first point.
    const double bx = P2.x - P1.x, by = P2.y - P1.y;
    const double cx = P3.x - P1.x, cy = P3.y - P1.y;
    const double det = 2 * (bx * cy - by * cx);
    if (det == 0) return calcCollinearPoints;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const TDPoint centre{P1.x + (cy * b2 - by * c2) / det, P1.y + (bx * c2 - cx * b2) / det, P1.z};
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return calcCollinearPoints;
    A = makeArc(centre, geom::PlanarDistance(centre, P2), sa, ea);
    return calcOk;
}

int TCadCalc::ArcTanLinePoint(TDLine L, TDPoint P, TDPoint R, TDArc& A, double r, double sa,
                              double ea) const {
    TDPoint foot;
    const int code = geom::ClosestPointOnLine(L, P, foot);
    if (code != calcOk) return code;
    const double h = geom::TrueDistance(P, foot);  // unguarded: a far point must not count as near
    if (!(h <= 2 * r)) return calcArcNoIntersect;
    // The centre lies on the line moved by r towards P (towards R when P is on the line) and r from P.
    TDLine moved;
    const int offsetCode = geom::OffsetLine(L, h > 0 ? P : R, r, moved);
    if (offsetCode != calcOk) return offsetCode;
    std::vector<TDPoint> centres;
    addLineCircleMeets(moved, makeArc(P, r, 0, 360), centres);
    const TDPoint* centre = nearestTo(centres, R);
    if (centre == nullptr) return calcArcNoIntersect;
    A = makeArc(*centre, r, sa, ea);
    return calcOk;
}

int TCadCalc::ArcTan2Lines(TDLine L1, TDLine L2, TDPoint S1, TDPoint S2, TDArc& A, double r, double sa,
                           double ea) const {
    TDLine m1, m2;
    int code = geom::OffsetLine(L1, S1, r, m1);
    if (code == calcOk) code = geom::OffsetLine(L2, S2, r, m2);
    TDPoint centre;
    if (code == calcOk) code = geom::IntersectLines(m1, m2, centre);
    if (code != calcOk) return code;
    A = makeArc(centre, r, sa, ea);
    return calcOk;
}

int TCadCalc::ArcTanLineArc(TDLine L, TDArc A, TDPoint R, TDPoint S, TDArc& A2, double r, double sa,
                            double ea) const {
    // Centre on the line moved by r towards S, and r from the circle: outside it or inside it.
    TDLine moved;
    const int code = geom::OffsetLine(L, S, r, moved);
    if (code != calcOk) return code;
    std::vector<TDPoint> centres;
    addLineCircleMeets(moved, makeArc(A.Center, std::fabs(A.r) + r, 0, 360), centres);
    addLineCircleMeets(moved, makeArc(A.Center, std::fabs(std::fabs(A.r) - r), 0, 360), centres);
    const TDPoint* centre = nearestTo(centres, R);
    if (centre == nullptr) return calcArcNoIntersect;
    A2 = makeArc(*centre, r, sa, ea);
    return calcOk;
}

int TCadCalc::ArcTan2Arcs(TDArc A1, TDArc A2, TDPoint R1, TDPoint R2, TDArc& A, double r, double sa,
                          double ea) const {
    TDArc grown1 = A1, grown2 = A2;
    grown1.r += r;
    grown2.r += r;
    TDPoint c1, c2;
    const int code = geom::IntersectCircles(grown1, grown2, c1, c2);
    if (code != calcOk) return code;
    // The fillet that sits between the two picked places.
    const double d1 = geom::TrueDistance(c1, R1) + geom::TrueDistance(c1, R2);
    const double d2 = geom::TrueDistance(c2, R1) + geom::TrueDistance(c2, R2);
    A = makeArc(d1 < d2 ? c1 : c2, r, sa, ea);
    return calcOk;
}

int TCadCalc::ArcTanLine2Points(TDLine, TDPoint, TDPoint, TDPoint, double, double) const {
    return calcOk;
}

int TCadCalc::ArcTanArcPoint(TDArc A, TDPoint P, TDPoint R, TDArc& A2, double r, double sa, double ea) const {
    // Centre r from P and r from the circle, outside or inside it.
    const TDArc aroundP = makeArc(P, r, 0, 360);
    std::vector<TDPoint> centres;
    addCircleMeets(aroundP, makeArc(A.Center, std::fabs(A.r) + r, 0, 360), centres);
    addCircleMeets(aroundP, makeArc(A.Center, std::fabs(std::fabs(A.r) - r), 0, 360), centres);
    const TDPoint* centre = nearestTo(centres, R);
    if (centre == nullptr) return calcRadiusNoIntersect;
    A2 = makeArc(TDPoint{centre->x, centre->y, A.Center.z}, r, sa, ea);
    return calcOk;
}

int TCadCalc::ArcThrough2Points(TDPoint P1, TDPoint P2, TDArc& A1, TDArc& A2, double r, double sa,
                                double ea) const {
    if (!(geom::TrueDistance(P1, P2) <= 2 * r + 1e-4)) return -1;  // too far apart to fit the arc
    TDPoint c1, c2;
    const int code = geom::IntersectCircles(makeArc(P1, r, 0, 360), makeArc(P2, r, 0, 360), c1, c2);
    if (code != calcOk) return code;
    A1 = makeArc(c1, r, sa, ea);
    A2 = makeArc(c2, r, sa, ea);
    return calcOk;
}

int TCadCalc::ArcBetween2Points(TDPoint P1, TDPoint P2, TDArc& A, double sa, double ea) const {
    A = makeArc(MidPoint2Points(P1, P2), geom::PlanarDistance(P1, P2), sa, ea);
    return calcOk;
}

int TCadCalc::ArcTan3Lines(TDLine L1, TDLine L2, TDLine L3, TDPoint R, TDArc& A, double sa, double ea) const {
    NormalLine n[3];
    if (!toNormalLine(L1, n[0]) || !toNormalLine(L2, n[1]) || !toNormalLine(L3, n[2]))
        return calcUndefinedLine;
    int parallelPairs = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (std::fabs(n[i].nx * n[j].ny - n[i].ny * n[j].nx) < 1e-9) ++parallelPairs;
    if (parallelPairs > 1) return -1;
    // Centre X and radius rho with n_i.X + c_i = s_i * rho: the incircle and the excircles come
    // from the sign choices (the overall sign only mirrors rho).
    std::vector<TDPoint> centres;
    std::vector<double> radii;
    for (const double s2 : {1.0, -1.0}) {
        for (const double s3 : {1.0, -1.0}) {
            const double s[3] = {1.0, s2, s3};
            const double det =
                det3(n[0].nx, n[0].ny, -s[0], n[1].nx, n[1].ny, -s[1], n[2].nx, n[2].ny, -s[2]);
            if (det == 0 || !std::isfinite(det)) continue;
            const double b[3] = {-n[0].c, -n[1].c, -n[2].c};
            const double x = det3(b[0], n[0].ny, -s[0], b[1], n[1].ny, -s[1], b[2], n[2].ny, -s[2]) / det;
            const double y = det3(n[0].nx, b[0], -s[0], n[1].nx, b[1], -s[1], n[2].nx, b[2], -s[2]) / det;
            const double rho =
                det3(n[0].nx, n[0].ny, b[0], n[1].nx, n[1].ny, b[1], n[2].nx, n[2].ny, b[2]) / det;
            if (!(std::fabs(rho) > 1e-12) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(rho))
                continue;
            centres.push_back(TDPoint{x, y, L1.Point1.z});
            radii.push_back(std::fabs(rho));
        }
    }
    const TDPoint* centre = nearestTo(centres, R);
    if (centre == nullptr) return calcArcNoIntersect;  // the three lines meet in one point
    A = makeArc(*centre, radii[static_cast<std::size_t>(centre - centres.data())], sa, ea);
    return calcOk;
}

int TCadCalc::LineTan2Arcs(TDArc A1, TDArc A2, TDPoint R1, TDPoint R2, TDLine& L) const {
    const double d = geom::TrueDistance(A1.Center, A2.Center);
    if (d == 0) return calcConcentricCircles;
    if (!std::isfinite(d)) return calcArcNoIntersect;
    const double r1 = std::fabs(A1.r), r2 = std::fabs(A2.r);
    const double vx = (A2.Center.x - A1.Center.x) / d, vy = (A2.Center.y - A1.Center.y) / d;
    // Tangent n.X + c = 0 (unit n) with the first centre r1 from it and the second s*r2 from it:
    // s = +1 gives the outer tangents, s = -1 the crossing ones.
    bool found = false;
    double best = 0;
    for (const double s : {1.0, -1.0}) {
        double k = (s * r2 - r1) / d;
        if (!(std::fabs(k) <= 1 + 1e-12)) continue;
        k = std::clamp(k, -1.0, 1.0);
        const double m = std::sqrt(1 - k * k);
        for (const double side : {1.0, -1.0}) {
            const double nx = k * vx - side * m * vy;
            const double ny = k * vy + side * m * vx;
            const TDPoint t1{A1.Center.x - r1 * nx, A1.Center.y - r1 * ny, A1.Center.z};
            const TDPoint t2{A2.Center.x - s * r2 * nx, A2.Center.y - s * r2 * ny, A1.Center.z};
            const double score = geom::TrueDistance(t1, R1) + geom::TrueDistance(t2, R2);
            if (!found || score <= best) {
                found = true;
                best = score;
                L = TDLine{t1, t2};
            }
        }
    }
    return found ? calcOk : calcArcNoIntersect;
}

}  // namespace plandor
