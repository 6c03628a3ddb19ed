#include "core/ModifiedCone.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ConeSolver.h"
#include "core/DimensionListing.h"
#include "core/LayoutQueries.h"
#include "core/RegularCone.h"

namespace plandor {

namespace {

struct TVec {
    double x = 0, y = 0, z = 0;
};
TVec Vec(const TPoint3D& p) { return {p.x, p.y, p.z}; }
TVec operator-(const TVec& a, const TVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const TVec& a, const TVec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(const TVec& a) { return std::sqrt(Dot(a, a)); }
double Distance(const TPoint3D& a, const TPoint3D& b) { return Length(Vec(a) - Vec(b)); }

// Angle at v between v->a and v->b in degrees; 0 when either has no length.
double AngleAt(const TVec& v, const TVec& a, const TVec& b) {
    const TVec p = a - v, q = b - v;
    const double lp = Length(p), lq = Length(q);
    if (!(lp > 0) || !(lq > 0)) return 0;
    const double c = std::clamp(Dot(p, q) / (lp * lq), -1.0, 1.0);
    return std::acos(c) * kConeDegPerRad;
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
        double a = edge.dist[k] > 0 ? std::atan2(p.y, p.x) * kConeDegPerRad : previous;
        if (k > 0) {
            double step = std::remainder(a - previous, 360.0);
            a = previous + step;
        }
        edge.angle[k] = a;
        previous = a;
    }
}

void DevelopAboutApex(const std::vector<TPoint3D>& list, const TVec& v, TFlatEdge& edge) {
    const size_t n = list.size();
    edge.points.resize(n + 1);
    edge.angle.resize(n + 1);
    edge.dist.resize(n + 1);
    double phi = 0;
    for (size_t k = 0; k <= n; ++k) {
        const TVec p = Vec(list[k % n]);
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
        text.append("angle=").append(out.Num(edge.angle[k])).append(" deg,  dist=").append(out.Len(edge.dist[k]));
        text.append(", X=").append(out.Len(edge.points[k].x)).append(", Y=").append(out.Len(edge.points[k].y));
        out.Line(text);
    };
    line("start ", 0);
    for (size_t k = 1; k <= n; ++k) line(std::string("(").append(std::to_string(k)).append(") "), k);
    line("end ", n);
}

void Polyline(TCadDraw& draw, const std::vector<TFlatPoint>& p) {
    for (size_t k = 1; k < p.size(); ++k) PatternLine(draw, p[k - 1].x, p[k - 1].y, p[k].x, p[k].y);
}

bool NeedsTables(const TAppState& state) {
    const TFormState& f = state.Form;
    return (f["ConeBendLinesCheckBox"].checked && BendCount(state) >= 4) ||
           (f["SeamLineCheckBox"].checked && state.Cone.Seam_Angle > 0) || f["SideCutsCheckBox"].checked;
}

void DrawDecorations(TAppState& state, TCadDraw& draw, const TEdgeTables& tables) {
    T3DCone& c = state.Cone;
    const TFormState& f = state.Form;
    const int bends = std::min(BendCount(state), kMaxBendLines);
    if (bends >= 4 && f["ConeBendLinesCheckBox"].checked)
        for (int i = 1; i <= bends; ++i) {
            const double a = i * 360.0 / (bends + 1);
            EdgeTableLine(draw, tables, 1, a, a);
        }
    if (f["SeamLineCheckBox"].checked && c.Seam_Angle > 0) EdgeTableLine(draw, tables, 2, c.Seam_Angle, c.Seam_Angle);
    if (CheckSideCuts(state)) {
        ComputeCutAngles(c);
        EdgeTableLine(draw, tables, 3, c.top_cut_angle, c.bot_cut_angle);
        EdgeTableLine(draw, tables, 3, 360 - c.top_cut_angle, 360 - c.bot_cut_angle);
    }
}

// Turns the pattern about the origin and then moves its lower-left corner there, each time
// replacing the elements by their moved copies.
void TurnUprightAndMoveToOrigin(TCadDraw& draw, double turn) {
    TElements& elements = draw.Elements();
    elements.ClearGroup();
    elements.AddToGroup(0);
    elements.RotateGroup(1, false, turn, 0, 0);
    elements.ClearDeleted();
    // The turned copies are not in the group; gather them again before moving.
    elements.ClearGroup();
    elements.AddToGroup(0);
    draw.SetExtents();
    const TSettings& s = draw.CadSettings();
    elements.ShiftGroup(1, false, -s.min_x, -s.min_y, 0);
    elements.ClearDeleted();
    elements.ClearGroup();
    draw.CadSettings().pan_flag = false;
    draw.CadSettings().dynamic_rotate_flag = false;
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

void EdgeTableLine(TCadDraw& draw, const TEdgeTables& tables, int kind, double topAngle, double bottomAngle) {
    if (tables.top.size() < kEdgeTableSize || tables.bottom.size() < kEdgeTableSize) return;
    auto entry = [](double angle) {
        if (!std::isfinite(angle)) return 0L;
        const long k = std::lround(std::fmod(angle, double(kEdgeTableSize))) % kEdgeTableSize;
        return k < 0 ? k + kEdgeTableSize : k;
    };
    switch (kind) {
        case 1: SetPen(draw, kGreen, 4); break;
        case 2: SetPen(draw, kYellow, 3); break;
        case 3: SetPen(draw, kCyan, 3); break;
        default: return;
    }
    const TFlatPoint& a = tables.top[static_cast<size_t>(entry(topAngle))];
    const TFlatPoint& b = tables.bottom[static_cast<size_t>(entry(bottomAngle))];
    PatternLine(draw, a.x, a.y, b.x, b.y);
}

SolidInputs ConeLayoutSolidInputs(const TAppState& state) {
    SolidInputs in;
    in.layoutType = state.LayoutType;
    in.units = state.Units;
    in.circleDivisions = state.CircleDivisions;
    in.topDiameter = TopDiameter(state);
    in.bottomSize = BottomSize(state);
    in.height = LayoutHeight(state);
    in.topXShift = TopXShift(state);
    in.topYShift = TopYShift(state);
    in.topTilt = TopTilt(state);
    in.bottomTilt = state.Cone.CONE_BOTTOM_ANGLE;
    in.topEllipseWidth = state.Cone.Top_Ellipse_Width;
    in.bottomEllipseWidth = state.Cone.Bottom_Ellipse_Width;
    in.isCylinder = state.Cone.is_cylinder;
    return in;
}

bool DrawModifiedConePattern(TAppState& state, TSurfaces& surfaces, TDimensionListing* listing,
                             TEdgeTables* tablesOut) {
    TCadDraw& draw = surfaces.CadDraw1;
    T3DCone& c = state.Cone;
    // The caller's division count drives the outline (40 on screen and in the dimension file,
    // more for full-size and CAD output); the line tables are developed on their own.
    const int n = std::clamp(state.CircleDivisions, 3, kMaxEdgeDivisions);
    const SolidInputs in = ConeLayoutSolidInputs(state);

    SetPen(draw, kWhite, 1);
    draw.Elements().Clear();
    state.Form["RegularDataDisplay"].visible = false;

    const TFlatEdges flat = DevelopCone(in, n);
    TEdgeTables tables;
    if (NeedsTables(state)) {
        const TFlatEdges fine = n == kEdgeTableSize ? flat : DevelopCone(in, kEdgeTableSize);
        if (Finite(fine)) {
            tables.top = fine.top.points;
            tables.bottom = fine.bottom.points;
        }
    }
    if (flat.top.points.empty() || !Finite(flat)) {
        state.Messages.ShowMessageWindow("Calculated dimensions are not valid numbers", "", 0);
        draw.ZoomAll();
        return false;
    }

    if (listing) {
        listing->ConeHeader("Top of cone");
        ListEdge(*listing, flat.top);
        listing->Line("****************");
        listing->Line("Bottom of cone");
        ListEdge(*listing, flat.bottom);
    }

    SetPen(draw, kWhite, 1);
    Polyline(draw, flat.top.points);
    Polyline(draw, flat.bottom.points);
    const TFlatPoint t0 = flat.top.points.front(), b0 = flat.bottom.points.front();
    const TFlatPoint t1 = flat.top.points.back(), b1 = flat.bottom.points.back();
    PatternLine(draw, t0.x, t0.y, b0.x, b0.y);
    PatternLine(draw, t1.x, t1.y, b1.x, b1.y);
    c.Flat_Angle = static_cast<float>(DirectionAngle(t1.x, t1.y, b1.x, b1.y));

    const double o = c.Overlap_Side_Amount;
    if (o > 0) {
        SetPen(draw, kRed, 2);
        // Each flap edge is its side line moved by o away from the pattern.
        const TFlatPoint p = Polar(o, DirectionAngle(t0.x, t0.y, b0.x, b0.y) - 90);
        PatternLine(draw, t0.x + p.x, t0.y + p.y, b0.x + p.x, b0.y + p.y);
        const TFlatPoint q = Polar(o, c.Flat_Angle + 90.0);
        PatternLine(draw, t1.x + q.x, t1.y + q.y, b1.x + q.x, b1.y + q.y);
    }

    DrawDecorations(state, draw, tables);
    if (tablesOut) *tablesOut = tables;

    if (!surfaces.FineSampling) TurnUprightAndMoveToOrigin(draw, 90 - c.Flat_Angle / 2.0);

    DrawExtentsFrame(draw, c);
    draw.ZoomAll();
    return true;
}

}  // namespace plandor
