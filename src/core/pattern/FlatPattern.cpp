#include "core/pattern/FlatPattern.h"

#include <cmath>

#include "cad/CadTypes.h"
#include "cad/Elements.h"
#include "cad/Settings.h"

namespace plandor {

namespace {

// Turning and moving go through the element model so that a pattern lands on exactly the figures
// the drawing surface would give its elements; the role rides along as the element's layer.
TElements ToElements(const std::vector<TPatternStroke>& strokes) {
    TElements elements;
    for (const TPatternStroke& s : strokes) {
        TElementArgs args{.etype = s.isArc ? etArc : etLine, .layer = static_cast<int>(s.role) + 1};
        if (s.isArc)
            args.c = {s.arc.cx, s.arc.cy, 0, s.arc.r, s.arc.start, s.arc.end};
        else
            args.c = {s.line.x1, s.line.y1, 0, s.line.x2, s.line.y2, 0};
        AddElement(elements, args);
    }
    return elements;
}

std::vector<TPatternStroke> FromElements(const TElements& elements) {
    std::vector<TPatternStroke> strokes;
    for (const TElement& e : elements.Items()) {
        if (e.Deleted()) continue;
        const coordsx& c = e.Coords();
        TPatternStroke s;
        s.role = static_cast<PatternRole>(e.Layer() - 1);
        s.isArc = e.Etype() == etArc;
        if (s.isArc)
            s.arc = {c.c[0], c.c[1], c.c[3], c.c[4], c.c[5]};
        else
            s.line = {c.c[0], c.c[1], c.c[3], c.c[4]};
        strokes.push_back(s);
    }
    return strokes;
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
    TSettings s;
    ComputeExtents(s, ToElements(FStrokes));
    return {s.min_x, s.min_y, s.max_x, s.max_y};
}

void TFlatPattern::Turn(double degrees) {
    TElements elements = ToElements(FStrokes);
    elements.AddToGroup(0);
    elements.RotateGroup(1, false, degrees, 0, 0);
    elements.ClearDeleted();
    FStrokes = FromElements(elements);
}

void TFlatPattern::Shift(double dx, double dy) {
    TElements elements = ToElements(FStrokes);
    elements.AddToGroup(0);
    elements.ShiftGroup(1, false, dx, dy, 0);
    elements.ClearDeleted();
    FStrokes = FromElements(elements);
}

}  // namespace plandor
