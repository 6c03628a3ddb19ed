#include "core/cone/ModifiedCone.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cad/Angles.h"
#include "core/cone/ConeSolver.h"
#include "core/cone/Flaps.h"
#include "core/cone/PartEdges.h"
#include "core/cone/RegularCone.h"
#include "core/pattern/DimensionListing.h"

namespace plandor {

namespace {

// Angle at v between v->a and v->b in degrees; 0 when either has no length.
double AngleAt(const TVec3& v, const TVec3& a, const TVec3& b) {
    const TVec3 p = a - v, q = b - v;
    const double lp = Length(p), lq = Length(q);
    if (!(lp > 0) || !(lq > 0)) return 0;
    // The angle from the cross product's length and the dot product keeps its digits for the tiny
    // steps of a fine development, where arccos of a cosine near 1 loses them.
    return std::atan2(Length(Cross(p, q)), Dot(p, q)) * kDegPerRad;
}

double Distance(const TVec3& a, const TVec3& b) {
    return Length(a - b);
}

// The point at distance ra from a and rb from b, to the left of a->b. Lengths that do not quite
// close (rounding) give the point on the line; coincident a and b give the point ra along +X.
TFlatPoint ThirdPoint(const TFlatPoint& a, const TFlatPoint& b, double ra, double rb) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d = std::hypot(dx, dy);
    if (!(d > 0)) return {a.x + ra, a.y};
    const double ux = dx / d, uy = dy / d;
    const double along = (ra * ra - rb * rb + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, ra * ra - along * along));
    return {a.x + along * ux - h * uy, a.y + along * uy + h * ux};
}

// Polar angles counted on from the previous point, so a pattern of more than half a turn keeps
// growing instead of wrapping to negative.
void FillPolar(TFlatEdge& edge) {
    edge.angle.resize(edge.points.size());
    edge.dist.resize(edge.points.size());
    double previous = 0;
    for (size_t k = 0; k < edge.points.size(); ++k) {
        const TFlatPoint& p = edge.points[k];
        edge.dist[k] = std::hypot(p.x, p.y);
        double a = edge.dist[k] > 0 ? std::atan2(p.y, p.x) * kDegPerRad : previous;
        if (k > 0) {
            double step = std::remainder(a - previous, 360.0);
            a = previous + step;
        }
        edge.angle[k] = a;
        previous = a;
    }
}

void DevelopAboutApex(const std::vector<TVec3>& list, const TVec3& v, TFlatEdge& edge) {
    const size_t n = list.size();
    edge.points.resize(n + 1);
    edge.angle.resize(n + 1);
    edge.dist.resize(n + 1);
    double phi = 0;
    for (size_t k = 0; k <= n; ++k) {
        const TVec3& p = list[k % n];
        if (k > 0) phi += AngleAt(v, list[k - 1], p);
        const double rho = Length(p - v);
        edge.points[k] = Polar(rho, phi);
        edge.angle[k] = phi;
        edge.dist[k] = rho;
    }
}

void Triangulate(const std::vector<TVec3>& top, const std::vector<TVec3>& bottom, double start,
                 TFlatEdges& flat) {
    const size_t n = top.size();
    auto& T = flat.top.points;
    auto& B = flat.bottom.points;
    T.resize(n + 1);
    B.resize(n + 1);
    T[0] = {start, 0};
    B[0] = {start + Distance(top[0], bottom[0]), 0};
    for (size_t k = 0; k < n; ++k) {
        const TVec3& t0 = top[k];
        const TVec3& b0 = bottom[k];
        const TVec3& t1 = top[(k + 1) % n];
        const TVec3& b1 = bottom[(k + 1) % n];
        B[k + 1] = ThirdPoint(T[k], B[k], Distance(t0, b1), Distance(b0, b1));
        T[k + 1] = ThirdPoint(T[k], B[k + 1], Distance(t0, t1), Distance(b1, t1));
    }
    FillPolar(flat.top);
    FillPolar(flat.bottom);
}

std::vector<TVec3> Vecs(const std::vector<TPoint3D>& points) {
    std::vector<TVec3> out;
    out.reserve(points.size());
    for (const TPoint3D& p : points) out.push_back(Vec(p));
    return out;
}

TFlatEdges DevelopEdges(const std::vector<TVec3>& top, const std::vector<TVec3>& bottom, const TVec3* apex,
                        double start) {
    TFlatEdges flat;
    if (top.empty() || top.size() != bottom.size()) return flat;
    if (apex) {
        DevelopAboutApex(top, *apex, flat.top);
        DevelopAboutApex(bottom, *apex, flat.bottom);
    } else {
        Triangulate(top, bottom, start, flat);
    }
    return flat;
}

bool Finite(const TFlatEdges& flat) {
    if (flat.top.points.empty()) return false;
    for (const TFlatEdge* e : {&flat.top, &flat.bottom})
        for (const TFlatPoint& p : e->points)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

// The development of the part with n points per edge.
TFlatEdges DevelopPart(const SolidInputs& in, int n) {
    const TPartEdges e = PartEdges(in, n);
    // An elliptical end joined point by point to the other end is not a cone: no common apex.
    if (in.topEllipseWidth == 0 && in.bottomEllipseWidth == 0 && e.hasApex)
        return DevelopEdges(e.top, e.bottom, &e.apex, 0);
    const double start = e.hasApex && !e.top.empty() ? Distance(e.apex, e.top[0]) : 0;
    return DevelopEdges(e.top, e.bottom, nullptr, std::isfinite(start) ? start : 0);
}

// How far the points of the development `coarse` move in `fine`, which has twice as many.
double Deviation(const TFlatEdges& coarse, const TFlatEdges& fine) {
    double worst = 0;
    for (auto [c, f] : {std::pair{&coarse.top.points, &fine.top.points},
                        std::pair{&coarse.bottom.points, &fine.bottom.points}}) {
        if (f->size() != 2 * c->size() - 1) return INFINITY;
        for (size_t k = 0; k < c->size(); ++k)
            worst = std::max(worst, std::hypot((*c)[k].x - (*f)[2 * k].x, (*c)[k].y - (*f)[2 * k].y));
    }
    return worst;
}

// The part developed finely enough that its points lie within kFineTolerance of the exact
// development (summed chord angles fall behind the true ones by the square of the step), with a
// multiple of `stations` points per edge so that every station is one of its points (station j
// is point j * step).
struct TFineDevelopment {
    TFlatEdges flat;
    int step = 1;
};
constexpr double kFineTolerance = 1e-4;  // inches
constexpr int kMaxFineDivisions = 1 << 16;

TFineDevelopment DevelopFinely(const SolidInputs& in, int stations) {
    TFineDevelopment out;
    out.flat = DevelopPart(in, stations);
    if (!Finite(out.flat)) return out;
    // Each halving of the step takes about three quarters of the remaining error off, so the
    // move between two steps is a little more than the coarser one's error; the finer development
    // is kept once the coarser one is already within the tolerance.
    while (2LL * stations * out.step <= kMaxFineDivisions) {
        TFlatEdges finer = DevelopPart(in, 2 * stations * out.step);
        if (!Finite(finer)) break;
        const double deviation = Deviation(out.flat, finer);
        out.flat = std::move(finer);
        out.step *= 2;
        if (deviation < kFineTolerance) break;
    }
    return out;
}

// The listing of one edge at its stations: every step-th point of the fine development.
void ListEdge(TDimensionListing& out, const TFlatEdge& edge, int step) {
    const size_t last = edge.points.size() - 1;
    auto line = [&](std::string text, size_t k) {
        text.append("angle=")
            .append(out.Num(edge.angle[k]))
            .append(" deg,  dist=")
            .append(out.Len(edge.dist[k]));
        text.append(", X=")
            .append(out.Len(edge.points[k].x))
            .append(", Y=")
            .append(out.Len(edge.points[k].y));
        out.Line(text);
    };
    line("start ", 0);
    const size_t s = static_cast<size_t>(step);
    for (size_t j = 1; j * s <= last; ++j) line(std::string("(").append(std::to_string(j)).append(") "), j * s);
    line("end ", last);
}

void AddDecorations(TFlatPattern& p, T3DCone& c, const TConeDecorations& d, const TEdgeTables& tables) {
    const int bends = std::min(d.bendLines, kMaxBendLines);
    if (bends >= 4)
        for (int i = 1; i <= bends; ++i) {
            const double a = i * 360.0 / (bends + 1);
            AddEdgeTableLine(p, tables, EdgeLine::Bend, a, a);
        }
    if (d.seamLine && c.Seam_Angle > 0)
        AddEdgeTableLine(p, tables, EdgeLine::Seam, c.Seam_Angle, c.Seam_Angle);
    if (d.sideCuts) {
        ComputeCutAngles(c);
        AddEdgeTableLine(p, tables, EdgeLine::SideCut, c.top_cut_angle, c.bot_cut_angle);
        AddEdgeTableLine(p, tables, EdgeLine::SideCut, 360 - c.top_cut_angle, 360 - c.bot_cut_angle);
    }
}

}  // namespace

TFlatEdges DevelopConeEdges(const std::vector<TPoint3D>& top, const std::vector<TPoint3D>& bottom,
                            const TPoint3D* apex, double start) {
    if (!apex) return DevelopEdges(Vecs(top), Vecs(bottom), nullptr, start);
    const TVec3 v = Vec(*apex);
    return DevelopEdges(Vecs(top), Vecs(bottom), &v, start);
}

TFlatPoint EdgeTablePoint(const std::vector<TFlatPoint>& edge, double angle) {
    if (edge.empty()) return {};
    if (edge.size() == 1) return edge.front();
    const size_t n = edge.size() - 1;
    double a = std::isfinite(angle) ? std::fmod(angle, 360.0) : 0.0;
    if (a < 0) a += 360;
    const double at = a / 360.0 * double(n);
    const size_t k = std::min(static_cast<size_t>(at), n - 1);
    const double t = at - double(k);
    const TFlatPoint& p = edge[k];
    const TFlatPoint& q = edge[k + 1];
    return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
}

void AddEdgeTableLine(TFlatPattern& pattern, const TEdgeTables& tables, EdgeLine kind, double topAngle,
                      double bottomAngle) {
    if (tables.top.size() < 2 || tables.bottom.size() < 2) return;
    const PatternRole role = kind == EdgeLine::Bend   ? PatternRole::BendLine
                             : kind == EdgeLine::Seam ? PatternRole::Seam
                                                      : PatternRole::SideCut;
    const TFlatPoint a = EdgeTablePoint(tables.top, topAngle);
    const TFlatPoint b = EdgeTablePoint(tables.bottom, bottomAngle);
    pattern.Line(role, a.x, a.y, b.x, b.y);
}

SolidInputs ConeSolidInputs(const T3DCone& c, int units, int circleDivisions) {
    SolidInputs in;
    in.layoutType = kLayoutCone;
    in.units = units;
    in.circleDivisions = circleDivisions;
    in.topDiameter = c.Cone_Top_Diameter;
    in.bottomSize = c.Cone_Bottom_Diameter;
    in.height = c.Cone_Height;
    in.topXShift = c.Cone_X_Top_Shift;
    in.topTilt = c.CONE_TOP_ANGLE;
    in.bottomTilt = c.CONE_BOTTOM_ANGLE;
    in.topEllipseWidth = c.Top_Ellipse_Width;
    in.bottomEllipseWidth = c.Bottom_Ellipse_Width;
    in.isCylinder = c.is_cylinder;
    return in;
}

// Every step-th point of a fine edge: the stations.
std::vector<TFlatPoint> Stations(const std::vector<TFlatPoint>& fine, int step) {
    std::vector<TFlatPoint> out;
    for (size_t k = 0; k < fine.size(); k += static_cast<size_t>(step)) out.push_back(fine[k]);
    return out;
}

TConeDevelopment DevelopModifiedCone(const T3DCone& cone, const TConeDecorations& decorations,
                                     const TModifiedForm& form, TDimensionListing* listing) {
    using Role = PatternRole;
    TConeDevelopment out;
    out.cone = cone;
    T3DCone& c = out.cone;
    TFlatPattern& p = out.pattern;
    // The caller's division count sets the stations that are drawn and listed; they are points of
    // the fine development, and the frame is that development's, so every form has the same size.
    const int n = std::clamp(form.divisions, 3, kMaxEdgeDivisions);
    const SolidInputs in = ConeSolidInputs(c, form.units, n);
    if ((out.error = CheckEndPlanes(in))) return out;

    const TFineDevelopment fine = DevelopFinely(in, n);
    const TFlatEdges& flat = fine.flat;
    if (!Finite(flat)) {
        out.error = TEngineMessage::Window("Calculated dimensions are not valid numbers");
        return out;
    }
    out.tables.top = Stations(flat.top.points, fine.step);
    out.tables.bottom = Stations(flat.bottom.points, fine.step);

    if (listing) {
        listing->ConeHeader("Top of cone");
        ListEdge(*listing, flat.top, fine.step);
        listing->Line("****************");
        listing->Line("Bottom of cone");
        ListEdge(*listing, flat.bottom, fine.step);
    }

    p.Polyline(Role::Outline, out.tables.top);
    p.Polyline(Role::Outline, out.tables.bottom);
    const TFlatPoint t0 = flat.top.points.front(), b0 = flat.bottom.points.front();
    const TFlatPoint t1 = flat.top.points.back(), b1 = flat.bottom.points.back();
    p.Line(Role::Outline, t0.x, t0.y, b0.x, b0.y);
    p.Line(Role::Outline, t1.x, t1.y, b1.x, b1.y);
    c.Flat_Angle = VectorAngle(t1.x, t1.y, b1.x, b1.y);

    // The piece's true extent: the fine edges and the flaps, measured as the drawn strokes are.
    TFlatPattern extent;
    extent.Polyline(Role::Outline, flat.top.points);
    extent.Polyline(Role::Outline, flat.bottom.points);

    const double o = c.Overlap_Side_Amount;
    if (o > 0) {
        // Each flap edge is its side line moved by o away from the pattern.
        const TFlatPoint a = Polar(o, VectorAngle(t0.x, t0.y, b0.x, b0.y) - 90);
        const TFlatPoint b = Polar(o, c.Flat_Angle + 90.0);
        for (TFlatPattern* q : {&p, &extent}) {
            const TFlap first = AddFlap(*q, t0, b0, {t0.x + a.x, t0.y + a.y}, {b0.x + a.x, b0.y + a.y});
            const TFlap last = AddFlap(*q, t1, b1, {t1.x + b.x, t1.y + b.y}, {b1.x + b.x, b1.y + b.y});
            if (q == &p && FlapsCross(first, last)) out.notes.push_back(FlapsCrossNote());
        }
    }

    AddDecorations(p, c, decorations, out.tables);

    if (form.upright) {
        const double turn = 90 - c.Flat_Angle / 2.0;
        p.Turn(turn);
        extent.Turn(turn);
    }
    TPatternExtents e = extent.Extents();
    const TPatternExtents drawn = p.Extents();
    e = {std::min(e.minX, drawn.minX), std::min(e.minY, drawn.minY), std::max(e.maxX, drawn.maxX),
         std::max(e.maxY, drawn.maxY)};
    if (form.upright) {
        p.Shift(-e.minX, -e.minY);
        e = {0, 0, e.maxX - e.minX, e.maxY - e.minY};
    }
    p.Line(Role::Frame, e.minX, e.minY, e.maxX, e.minY);
    p.Line(Role::Frame, e.maxX, e.minY, e.maxX, e.maxY);
    p.Line(Role::Frame, e.maxX, e.maxY, e.minX, e.maxY);
    p.Line(Role::Frame, e.minX, e.maxY, e.minX, e.minY);
    c.Flat_Width_X = std::fabs(e.maxX - e.minX);
    c.Flat_Height_Y = std::fabs(e.maxY - e.minY);
    // The frame holds the flaps already: the piece with its flaps is the same size.
    c.Overlap_Cone_Width = c.Flat_Width_X;
    c.Overlap_Cone_Height = c.Flat_Height_Y;
    return out;
}

}  // namespace plandor
