/*
 * Builds a flat pattern from role-tagged line and arc strokes plus dimension letters, then
 * measures, turns and shifts it the way the drawing surface would. Extents, Turn and Shift run
 * each stroke through the element model's coordsx form and AcceptCoords. A stroke AcceptCoords
 * rejects is skipped, and the others keep the figures it leaves them. FrameExtents frames only the
 * strokes added before it.
 */
#include "core/pattern/FlatPattern.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "cad/CadTypes.h"
#include "cad/Elements.h"
#include "cad/Settings.h"

namespace plandor {

namespace {

// A stroke's coordinates as the element model holds a line or an arc.
coordsx CoordsOf(const TPatternStroke& s) {
    // The z slots stay 0: slot 2 for arcs, slots 2 and 5 for lines.
    if (s.isArc) return {s.arc.cx, s.arc.cy, 0, s.arc.r, s.arc.start, s.arc.end};
    return {s.line.x1, s.line.y1, 0, s.line.x2, s.line.y2, 0};
}

void SetCoords(TPatternStroke& s, const coordsx& c) {
    if (s.isArc)
        s.arc = {c.c[0], c.c[1], c.c[3], c.c[4], c.c[5]};
    else
        s.line = {c.c[0], c.c[1], c.c[3], c.c[4]};
}

// Keeps the strokes the element model would take after `change`, with the figures it would give
// them: turning and moving a value then land exactly where the surface's group operations would.
template <typename Change>
void Rework(std::vector<TPatternStroke>& strokes, Change change) {
    std::vector<TPatternStroke> kept;
    kept.reserve(strokes.size());
    // Each stroke is copied, changed and checked, and a rejected stroke is dropped, so the list
    // can shrink.
    for (TPatternStroke s : strokes) {
        coordsx c = CoordsOf(s);
        change(s.isArc, c);
        if (!AcceptCoords(s.isArc ? etArc : etLine, c)) continue;
        SetCoords(s, c);
        kept.push_back(s);
    }
    strokes = std::move(kept);
}

}  // namespace

TFlatPoint Polar(double rho, double phi) {
    return {rho * std::cos(phi / kDegPerRad), rho * std::sin(phi / kDegPerRad)};
}

void TFlatPattern::Line(PatternRole role, double x1, double y1, double x2, double y2) {
    TPatternStroke s;
    s.role = role;
    s.line = {x1, y1, x2, y2};
    FStrokes.push_back(s);
}

void TFlatPattern::Arc(PatternRole role, double cx, double cy, double r, double start, double end) {
    TPatternStroke s;
    s.role = role;
    s.isArc = true;
    s.arc = {cx, cy, r, start, end};
    FStrokes.push_back(s);
}

void TFlatPattern::Polyline(PatternRole role, const std::vector<TFlatPoint>& p) {
    for (size_t k = 1; k < p.size(); ++k) Line(role, p[k - 1].x, p[k - 1].y, p[k].x, p[k].y);
}

void TFlatPattern::ArcAsChords(PatternRole role, double rho, double a0, double a1) {
    // For radius 10 from 0 to 90 degrees, the length is 15.708, which gives 78.54, rounded to 79
    // chords. An arc 0.05 long rounds to 0 and is clamped to one chord.
    const double length = 2 * std::numbers::pi * rho * ((a1 - a0) / 360);
    const double wanted = std::round(length / kPrintChordLength);
    const int n = static_cast<int>(std::clamp(wanted, 1.0, double(kMaxPrintChords)));
    TFlatPoint previous = Polar(rho, a0);
    for (int k = 1; k <= n; ++k) {
        const TFlatPoint q = Polar(rho, a0 + k * (a1 - a0) / n);
        Line(role, previous.x, previous.y, q.x, q.y);
        previous = q;
    }
}

// The four frame lines run from corner to corner counter-clockwise and then count toward any later
// extents.
TPatternExtents TFlatPattern::FrameExtents() {
    const TPatternExtents e = Extents();
    Line(PatternRole::Frame, e.minX, e.minY, e.maxX, e.minY);
    Line(PatternRole::Frame, e.maxX, e.minY, e.maxX, e.maxY);
    Line(PatternRole::Frame, e.maxX, e.maxY, e.minX, e.maxY);
    Line(PatternRole::Frame, e.minX, e.maxY, e.minX, e.minY);
    return e;
}

std::vector<TPatternStroke> TFlatPattern::Part(PatternRole role) const {
    std::vector<TPatternStroke> part;
    for (const TPatternStroke& s : FStrokes)
        if (s.role == role) part.push_back(s);
    return part;
}

TPatternExtents TFlatPattern::Extents() const {
    // The surface's own measure: it starts from a box inside out and widens it element by element.
    TSettings s;
    // The first accepted element sets every bound. With no accepted stroke, the inverted box
    // (9000, 9000, -9000, -9000) comes back.
    s.max_x = s.max_y = -9000;
    s.min_x = s.min_y = 9000;
    TElement e;
    for (const TPatternStroke& stroke : FStrokes) {
        coordsx c = CoordsOf(stroke);
        const int type = stroke.isArc ? etArc : etLine;
        if (!AcceptCoords(type, c)) continue;
        e.SetEtype(type);
        e.SetCoords(c);
        UpdateExtents(s, e);
    }
    return {s.min_x, s.min_y, s.max_x, s.max_y};
}

void TFlatPattern::Turn(double degrees) {
    if (degrees == 0) return;
    // Only one turn is taken off: 450 turns by 90, but 800 turns by 440.
    const double a = degrees > 360 ? degrees - 360 : degrees;
    Rework(FStrokes, [a](bool isArc, coordsx& c) {
        // Arc centres and both line ends turn about the origin. An arc's radius stays, and its
        // start and end angles rise by a. When the start passes 360, both drop by 360, so start
        // 300 and end 350 turned by 90 become 30 and 80.
        std::tie(c.c[0], c.c[1]) = TurnedPoint(0, 0, c.c[0], c.c[1], a);
        if (!isArc) {
            std::tie(c.c[3], c.c[4]) = TurnedPoint(0, 0, c.c[3], c.c[4], a);
            return;
        }
        c.c[4] += a;
        c.c[5] += a;
        if (c.c[4] > 360) {
            c.c[4] -= 360;
            c.c[5] -= 360;
        }
    });
    // Letters turn with the strokes but skip AcceptCoords, so none is dropped.
    for (TPatternLetter& l : FLetters) std::tie(l.x, l.y) = TurnedPoint(0, 0, l.x, l.y, a);
}

void TFlatPattern::Shift(double dx, double dy) {
    // Only positions move: the centre of an arc, both ends of a line. Radius and angles stay as
    // they are.
    Rework(FStrokes, [dx, dy](bool isArc, coordsx& c) {
        c.c[0] += dx;
        c.c[1] += dy;
        if (!isArc) {
            c.c[3] += dx;
            c.c[4] += dy;
        }
    });
    for (TPatternLetter& l : FLetters) {
        l.x += dx;
        l.y += dy;
    }
}

}  // namespace plandor
