#include <algorithm>
#include <cmath>
#include <vector>

#include "cad/Elements.h"
#include "geometry/CadCalc.h"

// Records from elements, nearest points of elements, and the tests on chains.

namespace plandor {

namespace {

TDPoint coordPoint(const TElement& e, int first) {
    return TDPoint{e.GetCoord(first), e.GetCoord(first + 1), e.GetCoord(first + 2)};
}

bool isRound(const TElement& e) {
    return e.Etype() == etArc || e.Etype() == etCircle;
}

// Of two ends, the one nearer to `to` (the first on a tie) or farther from it (the second on a tie).
const TDPoint& nearerEnd(const TDPoint& a, const TDPoint& b, const TDPoint& to) {
    return geom::TrueDistance(b, to) < geom::TrueDistance(a, to) ? b : a;
}
const TDPoint& fartherEnd(const TDPoint& a, const TDPoint& b, const TDPoint& from) {
    return geom::TrueDistance(a, from) > geom::TrueDistance(b, from) ? a : b;
}

// Whether the ray from p towards +x crosses the segment (x1, y1)-(x2, y2); a segment is counted
// at its upper end only, so a vertex on the ray's level is crossed once.
bool rayCrosses(const TDPoint& p, double x1, double y1, double x2, double y2) {
    if (y1 == y2) return false;
    if (!(std::min(y1, y2) < p.y && p.y <= std::max(y1, y2))) return false;
    if (!(p.x <= std::max(x1, x2))) return false;
    if (x1 == x2) return true;
    return p.x <= x1 + (p.y - y1) * (x2 - x1) / (y2 - y1);
}

}  // namespace

TDPoint TCadCalc::PointFromElement(const TElement& E) const {
    return coordPoint(E, 1);
}

TDLine TCadCalc::LineFromElement(const TElement& E) const {
    return TDLine{coordPoint(E, 1), coordPoint(E, 4)};
}

TDArc TCadCalc::ArcFromElement(const TElement& E) const {
    return TDArc{coordPoint(E, 1), E.GetCoord(4), E.GetCoord(5), E.GetCoord(6)};
}

int TCadCalc::GetClosestPoint(const TElement& E, TDPoint P, TDPoint& Q) const {
    if (E.Etype() == etPoint) {
        Q = PointFromElement(E);
    } else if (E.Etype() == etLine) {
        const TDLine line = LineFromElement(E);
        // A line without length is its one point.
        if (GetClosestPointLine(line, P, Q) != calcOk) Q = line.Point1;
    } else if (isRound(E)) {
        GetClosestPointArc(ArcFromElement(E), P, Q);
    }
    return 1;
}

int TCadCalc::GetClosestEndPoint(const TElement& E, TDPoint P, TDPoint& Q) const {
    TDPoint closest;
    if (E.Etype() == etPoint) {
        Q = PointFromElement(E);
    } else if (E.Etype() == etLine) {
        GetClosestPoint(E, P, closest);
        const TDLine line = LineFromElement(E);
        Q = nearerEnd(line.Point1, line.Point2, closest);
    } else if (E.Etype() == etArc) {
        GetClosestPoint(E, P, closest);
        const TDArc arc = ArcFromElement(E);
        Q = nearerEnd(geom::PointOnCircle(arc, arc.sa), geom::PointOnCircle(arc, arc.ea), closest);
    }
    return 1;
}

bool TCadCalc::PointInsideChain(TDPoint P, const TElementChain* C) const {
    if (C == nullptr || C->Count() == 0) return false;
    if (C->Count() == 1 && isRound((*C)[0])) {
        // One circle (or arc taken as its circle); the plain distance, since the guarded one
        // reads 0 for far points and would put them inside.
        const TDArc arc = ArcFromElement((*C)[0]);
        return geom::TrueDistance(P, arc.Center) < arc.r;
    }
    int crossings = 0;
    for (const TElement& e : C->Items()) {
        if (e.Etype() == etLine) {
            crossings += rayCrosses(P, e.GetCoord(1), e.GetCoord(2), e.GetCoord(4), e.GetCoord(5));
        } else if (e.Etype() == etArc) {
            const TDArc arc = ArcFromElement(e);
            const TDPoint s = geom::PointOnCircle(arc, arc.sa);
            const TDPoint m = MidArc(arc);
            const TDPoint t = geom::PointOnCircle(arc, arc.ea);
            crossings += rayCrosses(P, s.x, s.y, m.x, m.y);
            crossings += rayCrosses(P, m.x, m.y, t.x, t.y);
        }
    }
    return crossings % 2 == 1;
}

bool TCadCalc::ChainInsideChain(const TElementChain* C1, const TElementChain* C2) const {
    if (C1 == nullptr || C2 == nullptr || C1->Count() == 0 || C2->Count() == 0) return false;
    // Walk C1 from its start point, taking the far end of each element (and an arc's middle).
    std::vector<TDPoint> vertices;
    TDPoint current = C1->ChainStartPoint;
    for (const TElement& e : C1->Items()) {
        if (e.Etype() == etLine) {
            const TDLine line = LineFromElement(e);
            current = fartherEnd(line.Point1, line.Point2, current);
            vertices.push_back(current);
        } else if (e.Etype() == etArc) {
            const TDArc arc = ArcFromElement(e);
            vertices.push_back(MidArc(arc));
            current = fartherEnd(geom::PointOnCircle(arc, arc.sa), geom::PointOnCircle(arc, arc.ea), current);
            vertices.push_back(current);
        }
    }
    // A chain with nothing to test has nothing inside.
    if (vertices.empty()) return false;
    return std::all_of(vertices.begin(), vertices.end(),
                       [&](const TDPoint& v) { return PointInsideChain(v, C2); });
}

}  // namespace plandor
