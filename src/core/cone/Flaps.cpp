/*
 * Draws overlap flaps beside a piece's side lines, tests whether two flaps overlap, and measures
 * the strokes that get cut. AddFlap returns each flap's corners in order round it, which the
 * separating-axis test in FlapsCross needs for its edge normals. CutExtents reads only outline,
 * overlap and side-cut strokes, with arcs measured by their true reach.
 */
#include "core/cone/Flaps.h"

#include <algorithm>
#include <cmath>

#include "cad/Angles.h"

namespace plandor {

namespace {

// Separating-axis test: some edge normal of either convex quadrilateral has the two apart.
bool Separated(const TFlap& a, const TFlap& b) {
    // Only a's edges serve as axes here; FlapsCross tries both orders, which together make the
    // full test for two convex quadrilaterals.
    for (size_t i = 0; i < 4; ++i) {
        const TFlatPoint& p = a[i];
        const TFlatPoint& q = a[(i + 1) % 4];
        const double nx = q.y - p.y, ny = p.x - q.x;
        // A zero-length edge, such as a flap of no width, has no normal to project on.
        if (nx == 0 && ny == 0) continue;
        auto range = [&](const TFlap& f) {
            double lo = INFINITY, hi = -INFINITY;
            for (const TFlatPoint& v : f) {
                const double d = nx * v.x + ny * v.y;
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
            return std::pair{lo, hi};
        };
        const auto [alo, ahi] = range(a);
        const auto [blo, bhi] = range(b);
        // Flaps that only touch along their side lines (a closed cone's seam) do not cross.
        const double tol = 1e-9 * std::hypot(nx, ny) * (1 + std::fabs(p.x) + std::fabs(p.y));
        if (ahi <= blo + tol || bhi <= alo + tol) return true;
    }
    return false;
}

void Include(TPatternExtents& e, double x, double y) {
    e.minX = std::min(e.minX, x);
    e.maxX = std::max(e.maxX, x);
    e.minY = std::min(e.minY, y);
    e.maxY = std::max(e.maxY, y);
}

}  // namespace

TFlap AddFlap(TFlatPattern& pattern, TFlatPoint sideA, TFlatPoint sideB, TFlatPoint edgeA, TFlatPoint edgeB) {
    pattern.Line(PatternRole::Overlap, edgeA.x, edgeA.y, edgeB.x, edgeB.y);
    pattern.Line(PatternRole::Overlap, sideA.x, sideA.y, edgeA.x, edgeA.y);
    pattern.Line(PatternRole::Overlap, sideB.x, sideB.y, edgeB.x, edgeB.y);
    // Returned round the quadrilateral: side line, then edge walked back, so consecutive corners
    // are its edges.
    return {sideA, sideB, edgeB, edgeA};
}

bool FlapsCross(const TFlap& a, const TFlap& b) {
    // Flaps cross only when no axis of either flap separates them.
    return !Separated(a, b) && !Separated(b, a);
}

TEngineMessage FlapsCrossNote() {
    return TEngineMessage::Status("Overlap flaps cross each other: the pattern is too nearly closed for flaps this wide");
}

TPatternExtents CutExtents(const TFlatPattern& pattern) {
    // Starts inverted so the first point sets every bound.
    TPatternExtents e{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const TPatternStroke& s : pattern.Strokes()) {
        if (s.role != PatternRole::Outline && s.role != PatternRole::Overlap && s.role != PatternRole::SideCut)
            continue;
        if (!s.isArc) {
            Include(e, s.line.x1, s.line.y1);
            Include(e, s.line.x2, s.line.y2);
            continue;
        }
        const TPatternArc& a = s.arc;
        double end = a.end;
        while (end < a.start) end += 360;
        // Besides its ends, an arc reaches farthest at the multiples of 90 it passes; 350 to 370
        // adds the point at 360, (cx + r, cy).
        for (double t : {a.start, end})
            Include(e, a.cx + a.r * std::cos(DegToRad(t)), a.cy + a.r * std::sin(DegToRad(t)));
        // The arc's reach at every quarter turn it passes.
        for (double q = std::ceil(a.start / 90) * 90; q < end; q += 90)
            Include(e, a.cx + a.r * std::cos(DegToRad(q)), a.cy + a.r * std::sin(DegToRad(q)));
    }
    // No cut strokes leave the bounds inverted, and a NaN fails the comparison too; both give the
    // default extents.
    if (!(e.minX <= e.maxX)) return {};
    return e;
}

}  // namespace plandor
