#include "core/cone/CutCylinder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cad/Angles.h"
#include "core/cone/ConeSolver.h"
#include "core/cone/Flaps.h"
#include "core/cone/ModifiedCone.h"
#include "core/cone/PartEdges.h"
#include "core/cone/RegularCone.h"
#include "core/pattern/DimensionListing.h"

namespace plandor {

namespace {

// The wall's edges in double precision, n points at equal polar angles as the solid samples them:
// one wall, both ends on the top's cross-section (the one whose perimeter is developed), each
// reached straight along the wall from the other end's plane.
TPartEdges WallEdges(const SolidInputs& in, int n) {
    SolidInputs wall = in;
    wall.isCylinder = true;
    wall.bottomSize = in.topDiameter;
    wall.bottomEllipseWidth = in.topEllipseWidth;
    return PartEdges(wall, n);
}

// Length along the closed section from point 0 to point k, k = 0..n (n is point 0 again).
std::vector<double> RunningLength(const std::vector<TVec3>& section) {
    const size_t n = section.size();
    std::vector<double> length(n + 1, 0.0);
    for (size_t k = 1; k <= n; ++k) {
        const TVec3& a = section[k - 1];
        const TVec3& b = section[k % n];
        length[k] = length[k - 1] + std::hypot(b.x - a.x, b.z - a.z);
    }
    return length;
}

// Share of the perimeter from angle 0 to `angle` (degrees) around the section.
double PerimeterShare(const SolidInputs& in, double angle) {
    const double a = std::clamp(std::isfinite(angle) ? angle : 0.0, 0.0, 360.0);
    if (in.topEllipseWidth == 0) return a / 360;
    constexpr int kSamples = 720;
    const std::vector<double> length = RunningLength(WallEdges(in, kSamples).bottom);
    if (!(length.back() > 0)) return a / 360;
    const double at = a / 360 * kSamples;
    const int k = std::min(static_cast<int>(at), kSamples - 1);
    const double l = length[k] + (at - k) * (length[k + 1] - length[k]);
    return l / length.back();
}

// Height of a developed edge at x, the edge's points being in increasing x.
double HeightAt(const std::vector<TFlatPoint>& edge, double x) {
    if (x <= edge.front().x) return edge.front().y;
    for (size_t k = 1; k < edge.size(); ++k) {
        if (x <= edge[k].x) {
            const double span = edge[k].x - edge[k - 1].x;
            const double t = span > 0 ? (x - edge[k - 1].x) / span : 0;
            return edge[k - 1].y + t * (edge[k].y - edge[k - 1].y);
        }
    }
    return edge.back().y;
}

}  // namespace

void project_to_end_plane(std::vector<TPoint3D>& points, const TObject3D& endDummy) {
    const TPoint3D normal = end_plane_normal(endDummy);
    for (TPoint3D& p : points) p = ray_plane(p, TPoint3D{0, 1, 0}, endDummy.position, normal);
}

ConeEdges cut_cylinder_edge_points(const TSolidModel& model, const SolidInputs& in) {
    // One wall: both ends take the same cross-section, the one whose perimeter is developed.
    ConeEdges e{circle_points(in.topDiameter / 2, 0, in.circleDivisions), {}};
    if (in.topEllipseWidth != 0) ellipse_points(e.top, in.topDiameter, in.topEllipseWidth, 0);
    e.bottom = e.top;
    if (in.topTilt != 0)
        project_to_end_plane(e.top, model.TopEllipseDummy);
    else
        for (TPoint3D& p : e.top) p.y = -in.height;
    if (in.bottomTilt != 0) project_to_end_plane(e.bottom, model.BottomEllipseDummy);
    return e;
}

void build_cut_cylinder_model(TSolidModel& model, const SolidInputs& in, bool skipMesh, bool bothSideCuts) {
    place_end_planes(model, in);
    ConeEdges e = cut_cylinder_edge_points(model, in);
    if (skipMesh) return;
    if (!bothSideCuts) {
        build_mesh(model, in, std::move(e.top), std::move(e.bottom));
        return;
    }
    // A cylinder cut along both sides is two pieces; the outlines show it without a closed wall.
    model.model_scale = 1;
    if (std::max(in.topDiameter, in.height) > 50 || std::min(in.topDiameter, in.height) < 2) {
        model.model_scale = fit_model_scale(in);
        for (auto* list : {&e.top, &e.bottom})
            for (TPoint3D& p : *list)
                p = {p.x * model.model_scale, p.y * model.model_scale, p.z * model.model_scale};
    }
    model.top_outline = std::move(e.top);
    model.bottom_outline = std::move(e.bottom);
}

TConeDevelopment DevelopCutCylinder(const T3DCone& cone, const TConeDecorations& decorations, int divisions,
                                    int units, TDimensionListing* listing) {
    using Role = PatternRole;
    TConeDevelopment out;
    out.cone = cone;
    T3DCone& c = out.cone;
    TFlatPattern& p = out.pattern;

    const int n = std::clamp(divisions, 3, kMaxEdgeDivisions);
    const SolidInputs in = ConeSolidInputs(c, units, n);
    if ((out.error = CheckEndPlanes(in))) return out;

    const TPartEdges edges = WallEdges(in, n);
    // The developed width is the perimeter of the very section that is sampled; the samples are
    // spread over it by their own spacing, which is even for a circle and not for an ellipse.
    const double W = EllipsePerimeter(in.topDiameter, in.topEllipseWidth);
    const std::vector<double> length = RunningLength(edges.top);
    std::vector<TFlatPoint> top(n + 1), bottom(n + 1);
    std::vector<double> x(n + 1);
    for (int k = 0; k <= n; ++k) {
        x[k] = length.back() > 0 ? W * length[k] / length.back() : W * k / n;
        top[k] = {x[k] - W / 2, -edges.top[k % n].y};
        bottom[k] = {x[k] - W / 2, -edges.bottom[k % n].y};
    }
    bool finite = W > 0 && std::isfinite(W);
    for (int k = 0; k <= n && finite; ++k)
        finite = std::isfinite(top[k].y) && std::isfinite(bottom[k].y) && std::isfinite(x[k]);
    if (!finite) {
        out.error = TEngineMessage::Window("Calculated dimensions are not valid numbers");
        return out;
    }

    double Yt = top[0].y, Yb = bottom[0].y;
    for (int k = 0; k <= n; ++k) {
        Yt = std::max(Yt, top[k].y);
        Yb = std::min(Yb, bottom[k].y);
    }

    if (listing) {
        TDimensionListing& list = *listing;
        auto line = [&](int k, double X, double Y) {
            std::string text = "(";
            text.append(std::to_string(k)).append(") X=").append(list.Len(X));
            text.append(", Y=").append(list.Len(Y - Yb));
            list.Line(text);
        };
        list.ConeHeader("Top edge of cylinder - from material bottom");
        if (in.topTilt == 0) {  // a square top is a straight line: its two ends say it all
            line(0, 0, top[0].y);
            line(1, W, top[0].y);
        } else {
            for (int k = 0; k <= n; ++k) line(k, x[k], top[k].y);
        }
        list.Line("**********************");
        list.Line("Bottom edge of cylinder - from material bottom");
        for (int k = 0; k < n; ++k) line(k, x[k], bottom[k].y);
    }

    p.Polyline(Role::Outline, top);
    p.Polyline(Role::Outline, bottom);
    p.Line(Role::Outline, top[0].x, top[0].y, bottom[0].x, bottom[0].y);
    p.Line(Role::Outline, top[n].x, top[n].y, bottom[n].x, bottom[n].y);

    const double o = c.Overlap_Side_Amount;
    c.Flat_Width_X = W;
    c.Flat_Height_Y = Yt - Yb;
    c.Overlap_Cone_Width = 2 * std::max(o, 0.0) + W;
    c.Overlap_Cone_Height = c.Flat_Height_Y;
    c.y_max_plot_extents = Yt;
    c.y_min_plot_extents = Yb;
    c.x_min_plot_extents = -W / 2;
    c.x_max_plot_extents = W / 2;

    if (o > 0) {
        // Each flap is its side line moved out: a flap as high as the whole piece would stand out
        // beyond a tilted end.
        const TFlatPoint& r0 = top[n];
        const TFlatPoint& r1 = bottom[n];
        AddFlap(p, r0, r1, {r0.x + o, r0.y}, {r1.x + o, r1.y});
        AddFlap(p, top[0], bottom[0], {top[0].x - o, top[0].y}, {bottom[0].x - o, bottom[0].y});
    }

    // Bend lines and side cuts run across the wall, from the top edge to the bottom edge.
    const int bends = std::min(decorations.bendLines, kMaxBendLines);
    if (bends >= 4) {
        const double d = W / (bends + 1);
        for (int i = 1; i <= bends; ++i) {
            const double at = i * d - W / 2;
            p.Line(Role::BendLine, at, HeightAt(top, at), at, HeightAt(bottom, at));
        }
    }
    if (decorations.sideCuts) {
        ComputeCutAngles(c);
        auto at = [&](double angle) { return PerimeterShare(in, angle) * W - W / 2; };
        for (auto [t, b] : {std::pair{double(c.top_cut_angle), double(c.bot_cut_angle)},
                            std::pair{360.0 - c.top_cut_angle, 360.0 - c.bot_cut_angle}}) {
            const double xt = at(t), xb = at(b);
            p.Line(Role::SideCut, xt, HeightAt(top, xt), xb, HeightAt(bottom, xb));
        }
    }

    // The frame marks the sheet the piece needs, flaps included; it is never cut.
    const double side = W / 2 + std::max(o, 0.0);
    p.Line(Role::Frame, -side, Yt, side, Yt);
    p.Line(Role::Frame, side, Yt, side, Yb);
    p.Line(Role::Frame, side, Yb, -side, Yb);
    p.Line(Role::Frame, -side, Yb, -side, Yt);
    return out;
}

}  // namespace plandor
