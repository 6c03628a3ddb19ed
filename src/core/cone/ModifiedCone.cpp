#include "core/cone/ModifiedCone.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cad/Angles.h"
#include "core/cone/ConeSolver.h"
#include "core/cone/RegularCone.h"
#include "core/pattern/DimensionListing.h"
#include "core/solid/Vec3.h"

namespace plandor {

namespace {

// Angle at v between v->a and v->b in degrees; 0 when either has no length.
double AngleAt(const TVec3& v, const TVec3& a, const TVec3& b) {
    const TVec3 p = a - v, q = b - v;
    const double lp = Length(p), lq = Length(q);
    if (!(lp > 0) || !(lq > 0)) return 0;
    const double c = std::clamp(Dot(p, q) / (lp * lq), -1.0, 1.0);
    return std::acos(c) * kDegPerRad;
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

void DevelopAboutApex(const std::vector<TPoint3D>& list, const TVec3& v, TFlatEdge& edge) {
    const size_t n = list.size();
    edge.points.resize(n + 1);
    edge.angle.resize(n + 1);
    edge.dist.resize(n + 1);
    double phi = 0;
    for (size_t k = 0; k <= n; ++k) {
        const TVec3 p = Vec(list[k % n]);
        if (k > 0) phi += AngleAt(v, Vec(list[k - 1]), p);
        const double rho = Length(p - v);
        edge.points[k] = Polar(rho, phi);
        edge.angle[k] = phi;
        edge.dist[k] = rho;
    }
}

void Triangulate(const std::vector<TPoint3D>& top, const std::vector<TPoint3D>& bottom, double start,
                 TFlatEdges& flat) {
    const size_t n = top.size();
    auto& T = flat.top.points;
    auto& B = flat.bottom.points;
    T.resize(n + 1);
    B.resize(n + 1);
    T[0] = {start, 0};
    B[0] = {start + Distance(top[0], bottom[0]), 0};
    for (size_t k = 0; k < n; ++k) {
        const TPoint3D& t0 = top[k];
        const TPoint3D& b0 = bottom[k];
        const TPoint3D& t1 = top[(k + 1) % n];
        const TPoint3D& b1 = bottom[(k + 1) % n];
        B[k + 1] = ThirdPoint(T[k], B[k], Distance(t0, b1), Distance(b0, b1));
        T[k + 1] = ThirdPoint(T[k], B[k + 1], Distance(t0, t1), Distance(b1, t1));
    }
    FillPolar(flat.top);
    FillPolar(flat.bottom);
}

// Where the generators of the cone meet: the side line from (B/2, 0) to (S + T/2, H) crossing
// the axis from (0, 0) to (S, H), as a model point (heights are negative Y).
bool ApexOf(const SolidInputs& in, TPoint3D& apex) {
    const double Rb = in.bottomSize / 2.0, Rt = in.topDiameter / 2.0;
    if (!(Rb != Rt)) return false;
    const double u = Rb / (Rb - Rt);
    apex = {static_cast<float>(u * in.topXShift), static_cast<float>(-u * in.height), 0.0f};
    return std::isfinite(apex.x) && std::isfinite(apex.y);
}

bool Finite(const TFlatEdges& flat) {
    for (const TFlatEdge* e : {&flat.top, &flat.bottom})
        for (const TFlatPoint& p : e->points)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    return true;
}

// The development of the cone with n points per edge.
TFlatEdges DevelopCone(const SolidInputs& base, int n) {
    SolidInputs in = base;
    in.circleDivisions = n;
    TSolidModel frame;  // only its end planes are used
    place_end_planes(frame, in);
    const ConeEdges edges = cone_edge_points(frame, in);
    TPoint3D apex;
    const bool hasApex = ApexOf(in, apex);
    // An elliptical end joined point by point to the other end is not a cone: no common apex.
    if (in.topEllipseWidth == 0 && in.bottomEllipseWidth == 0 && hasApex)
        return DevelopConeEdges(edges.top, edges.bottom, &apex);
    const double start = hasApex && !edges.top.empty() ? Distance(apex, edges.top[0]) : 0;
    return DevelopConeEdges(edges.top, edges.bottom, nullptr, std::isfinite(start) ? start : 0);
}

void ListEdge(TDimensionListing& out, const TFlatEdge& edge) {
    const size_t n = edge.points.size() - 1;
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
    for (size_t k = 1; k <= n; ++k) line(std::string("(").append(std::to_string(k)).append(") "), k);
    line("end ", n);
}

bool Wanted(const T3DCone& c, const TConeDecorations& d) {
    return d.bendLines >= 4 || (d.seamLine && c.Seam_Angle > 0) || d.sideCuts;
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
    TFlatEdges flat;
    if (top.empty() || top.size() != bottom.size()) return flat;
    if (apex) {
        DevelopAboutApex(top, Vec(*apex), flat.top);
        DevelopAboutApex(bottom, Vec(*apex), flat.bottom);
    } else {
        Triangulate(top, bottom, start, flat);
    }
    return flat;
}

void AddEdgeTableLine(TFlatPattern& pattern, const TEdgeTables& tables, EdgeLine kind, double topAngle,
                      double bottomAngle) {
    if (tables.top.size() < kEdgeTableSize || tables.bottom.size() < kEdgeTableSize) return;
    auto entry = [](double angle) {
        if (!std::isfinite(angle)) return 0L;
        const long k = std::lround(std::fmod(angle, double(kEdgeTableSize))) % kEdgeTableSize;
        return k < 0 ? k + kEdgeTableSize : k;
    };
    const PatternRole role = kind == EdgeLine::Bend   ? PatternRole::BendLine
                             : kind == EdgeLine::Seam ? PatternRole::Seam
                                                      : PatternRole::SideCut;
    const TFlatPoint& a = tables.top[static_cast<size_t>(entry(topAngle))];
    const TFlatPoint& b = tables.bottom[static_cast<size_t>(entry(bottomAngle))];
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

TConeDevelopment DevelopModifiedCone(const T3DCone& cone, const TConeDecorations& decorations,
                                     const TModifiedForm& form, TDimensionListing* listing) {
    using Role = PatternRole;
    TConeDevelopment out;
    out.cone = cone;
    T3DCone& c = out.cone;
    TFlatPattern& p = out.pattern;
    // The caller's division count drives the outline; the line tables are developed on their own.
    const int n = std::clamp(form.divisions, 3, kMaxEdgeDivisions);
    const SolidInputs in = ConeSolidInputs(c, form.units, form.divisions);

    const TFlatEdges flat = DevelopCone(in, n);
    TEdgeTables& tables = out.tables;
    if (Wanted(c, decorations)) {
        const TFlatEdges fine = n == kEdgeTableSize ? flat : DevelopCone(in, kEdgeTableSize);
        if (Finite(fine)) {
            tables.top = fine.top.points;
            tables.bottom = fine.bottom.points;
        }
    }
    if (flat.top.points.empty() || !Finite(flat)) {
        out.error = TEngineMessage::Window("Calculated dimensions are not valid numbers");
        return out;
    }

    if (listing) {
        listing->ConeHeader("Top of cone");
        ListEdge(*listing, flat.top);
        listing->Line("****************");
        listing->Line("Bottom of cone");
        ListEdge(*listing, flat.bottom);
    }

    p.Polyline(Role::Outline, flat.top.points);
    p.Polyline(Role::Outline, flat.bottom.points);
    const TFlatPoint t0 = flat.top.points.front(), b0 = flat.bottom.points.front();
    const TFlatPoint t1 = flat.top.points.back(), b1 = flat.bottom.points.back();
    p.Line(Role::Outline, t0.x, t0.y, b0.x, b0.y);
    p.Line(Role::Outline, t1.x, t1.y, b1.x, b1.y);
    c.Flat_Angle = static_cast<float>(VectorAngle(t1.x, t1.y, b1.x, b1.y));

    const double o = c.Overlap_Side_Amount;
    if (o > 0) {
        // Each flap edge is its side line moved by o away from the pattern.
        const TFlatPoint a = Polar(o, VectorAngle(t0.x, t0.y, b0.x, b0.y) - 90);
        p.Line(Role::Overlap, t0.x + a.x, t0.y + a.y, b0.x + a.x, b0.y + a.y);
        const TFlatPoint b = Polar(o, c.Flat_Angle + 90.0);
        p.Line(Role::Overlap, t1.x + b.x, t1.y + b.y, b1.x + b.x, b1.y + b.y);
    }

    AddDecorations(p, c, decorations, tables);

    if (form.upright) {
        const double turn = 90 - c.Flat_Angle / 2.0;
        p.Turn(turn);
        const TPatternExtents e = p.Extents();
        p.Shift(-e.minX, -e.minY);
    }

    const TPatternExtents e = p.FrameExtents();
    c.Flat_Width_X = static_cast<float>(std::fabs(e.maxX - e.minX));
    c.Flat_Height_Y = static_cast<float>(std::fabs(e.maxY - e.minY));
    return out;
}

}  // namespace plandor
