/*
 * Builds the 3D scene of a part as plain data and keeps its camera. For a cone, reset_scene clears
 * the previous geometry and place_end_planes sets the end-plane dummies from the inputs.
 * cone_edge_points then makes the end rings and projects tilted ends onto those dummies' planes,
 * and build_mesh scales the rings, stitches them into a closed quad strip with smooth normals and
 * keeps them as outlines. position_camera and overlay_lines read the model scale and outlines that
 * build_mesh leaves, so they must come after it. Drags and wheel steps orbit and zoom the camera,
 * and each one that moves it raises repaintCount.
 */
#include "core/solid/SolidModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace plandor {

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

TPoint3D sub(const TPoint3D& a, const TPoint3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
double dot(const TPoint3D& a, const TPoint3D& b) {
    // Each product is taken in double, so float rounding does not compound across the sum.
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

void repaint(TSolidModel& model) {
    ++model.repaintCount;
}

// Whole part of angle/360 * n, taken modulo n (n > 0).
size_t outline_index(double angle, size_t n) {
    // Example with n = 40: 90 degrees gives 10, and 450 gives 50, folded to 10. -90 gives -10,
    // which the sign fix at the end turns into 30.
    const double k = std::trunc(angle / 360.0 * double(n));
    // An angle so large that the product overflows, or a NaN, maps to point 0. fmod then keeps
    // every finite value inside (-n, n), so the cast to long long cannot overflow.
    if (!std::isfinite(k)) return 0;
    const long long m = static_cast<long long>(std::fmod(k, double(n)));
    return static_cast<size_t>(m < 0 ? m + static_cast<long long>(n) : m);
}

// Union-find over vertex indices. find shortens paths by pointing each visited entry at its
// grandparent, and join hangs a's root under b's root, with no ranking by size.
struct DisjointSets {
    std::vector<uint32_t> parent;
    explicit DisjointSets(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0u); }
    uint32_t find(uint32_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    }
    void join(uint32_t a, uint32_t b) { parent[find(a)] = find(b); }
};

}  // namespace

// Light, and any value outside the listed cases, gets the light material.
const TMaterial& MaterialOf(MaterialId id) {
    switch (id) {
        case MaterialId::Pipe:
            return kPipeMaterial;
        case MaterialId::Color:
            return kColorMaterial;
        case MaterialId::Light:
            break;
    }
    return kLightMaterial;
}

// The end grids and the pipe start hidden; size_cone_grid_planes shows the grids once a cone is
// built.
TSolidModel::TSolidModel() {
    TopPlane.rotation.x = 90;
    TopPlane.marks = 0.5f;
    BottomPlane.rotation.x = 90;
    BottomPlane.marks = 1;
    TopPlane.visible = BottomPlane.visible = SpiralPipe.visible = false;
}

// Only geometry, the X position and visibility are cleared; the meshes keep their rotation and
// material. The emptied outlines make position_camera return early until build_mesh fills them
// again.
void reset_scene(TSolidModel& model) {
    for (TMesh3D* mesh : {&model.Mesh1, &model.Mesh2}) {
        mesh->vertices.clear();
        mesh->normals.clear();
        mesh->indices.clear();
        mesh->position.x = 0;
    }
    model.TopPlane.visible = false;
    model.BottomPlane.visible = false;
    model.SpiralPipe.visible = false;
    model.top_outline.clear();
    model.bottom_outline.clear();
}

void place_end_planes(TSolidModel& model, const SolidInputs& in) {
    // The scene is single precision; the developments take the part's edges from PartEdges.
    model.BottomEllipseDummy.rotation.z = in.layoutType == 1 ? 0.0f : static_cast<float>(in.bottomTilt);
    // The top dummy sits at the top end's centre, y = -height, and the Y shift goes to Z.
    model.TopEllipseDummy.position = {static_cast<float>(in.topXShift), static_cast<float>(-in.height),
                                      static_cast<float>(in.topYShift)};
    model.TopEllipseDummy.rotation.z = static_cast<float>(in.topTilt);
}

TPoint3D end_plane_normal(const TObject3D& dummy) {
    // This is the up normal (0, 1, 0) turned by the Z rotation: 30 degrees gives (-0.5, 0.866, 0)
    // and 90 degrees gives (-1, 0, 0).
    const double a = dummy.rotation.z * kRadPerDeg;
    return {static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a)), 0.0f};
}

std::vector<TPoint3D> circle_points(float r, float x0, int n) {
    std::vector<TPoint3D> points;
    if (n <= 0) return points;
    points.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Point 0 lies at (r + x0, 0, 0), the points run towards +Z, and all of them lie in the
        // plane y = 0.
        const double a = 2.0 * std::numbers::pi * i / n;
        points.push_back(
            {static_cast<float>(r * std::cos(a) + x0), 0.0f, static_cast<float>(r * std::sin(a))});
    }
    return points;
}

void ellipse_points(std::vector<TPoint3D>& points, float diameter, float width, float x0) {
    for (TPoint3D& p : points) {
        // Only each point's angle about (x0, 0) is kept; its old radius is dropped, and the
        // ellipse is centred at z = 0. With diameter 4 and width 2, a point at 90 degrees moves to
        // (x0, 0, 1).
        const double a = std::atan2(double(p.z), double(p.x) - x0);
        p.x = static_cast<float>(std::cos(a) * diameter / 2.0 + x0);
        p.z = static_cast<float>(std::sin(a) * width / 2.0);
    }
}

TPoint3D ray_plane(const TPoint3D& o, const TPoint3D& v, const TPoint3D& p, const TPoint3D& n) {
    const double nv = dot(n, v);
    if (nv == 0) return o;
    // t solves n . (o + t v - p) = 0 and is signed, so v may point either way along the line.
    // Example: o at the origin, v = (0, -1, 0) and a plane through (0, -5, 0) with normal (0, 1,
    // 0) give t = 5 and the point (0, -5, 0).
    const double t = dot(n, sub(p, o)) / nv;
    return {static_cast<float>(o.x + t * v.x), static_cast<float>(o.y + t * v.y),
            static_cast<float>(o.z + t * v.z)};
}

ConeEdges cone_edge_points(const TSolidModel& model, const SolidInputs& in) {
    const int n = in.circleDivisions;
    const float S = in.topXShift;
    const float H = in.height;
    // The top ring is centred at the X shift and both rings start at y = 0; the top is then lifted
    // to y = -H.
    ConeEdges e{circle_points(in.topDiameter / 2, S, n), circle_points(in.bottomSize / 2, 0, n)};
    if (in.topEllipseWidth != 0) ellipse_points(e.top, in.topDiameter, in.topEllipseWidth, S);
    if (in.bottomEllipseWidth != 0) ellipse_points(e.bottom, in.bottomSize, in.bottomEllipseWidth, 0);
    for (TPoint3D& p : e.top) p.y = -H;

    const bool tiltTop = in.topTilt != 0;
    const bool tiltBottom = in.bottomTilt != 0 || in.bottomEllipseWidth != 0;
    // Level round ends already lie on their planes. An elliptical bottom is projected even without
    // tilt.
    if (!tiltTop && !tiltBottom) return e;

    const TPoint3D topAt = model.TopEllipseDummy.position;
    const TPoint3D topNormal = end_plane_normal(model.TopEllipseDummy);
    const TPoint3D bottomAt = model.BottomEllipseDummy.position;
    const TPoint3D bottomNormal = end_plane_normal(model.BottomEllipseDummy);

    // Generators of a cone meet at the apex: where the side line through (Rb, 0) and (Rt + S, H)
    // crosses the axis through (0, 0) and (S, H). Equal radii have no apex; their generators are
    // parallel to the axis.
    const double Rb = in.bottomSize / 2.0;
    const double Rt = in.topDiameter / 2.0;
    const bool parallel = in.isCylinder || Rb == Rt;
    if (parallel) {
        const TPoint3D axis{-S, H, 0};
        const TPoint3D vertical{0, H, 0};
        // A cylinder's top points are cast from its bottom points, so a tilted top takes the
        // bottom's size, not topDiameter.
        if (tiltTop)
            for (size_t i = 0; i < e.top.size(); ++i)
                e.top[i] = ray_plane(in.isCylinder ? e.bottom[i] : e.top[i], axis, topAt, topNormal);
        // A cylinder's bottom is cast straight along Y; other parallel sides are cast along the
        // axis.
        if (tiltBottom)
            for (TPoint3D& p : e.bottom)
                p = ray_plane(p, in.isCylinder ? vertical : axis, bottomAt, bottomNormal);
        return e;
    }
    // u is where the side line reaches the axis, measured in steps of the bottom-to-top rise. With
    // Rb = 2, Rt = 1, S = 0 and H = 3, u = 2 and the apex is at (0, -6, 0), twice the height above
    // the bottom. A top wider than the bottom gives u < 0 and an apex below the bottom end.
    const double u = Rb / (Rb - Rt);
    const TPoint3D apex{static_cast<float>(u * S), static_cast<float>(-u * H), 0.0f};
    // Each rim point is cast along its generator from the apex onto the tilted plane.
    if (tiltTop)
        for (TPoint3D& p : e.top) p = ray_plane(apex, sub(p, apex), topAt, topNormal);
    // The bottom plane is taken through the model origin, the centre of the bottom end.
    if (tiltBottom)
        for (TPoint3D& p : e.bottom) p = ray_plane(apex, sub(p, apex), TPoint3D{}, bottomNormal);
    return e;
}

// Scales the part's governing size into the range 2 to 50 scene units: 200 gives 0.25, 0.5 gives
// 4, and anything in between stays at 1. Spirals go by OD or pitch, pipes by four times the larger
// OD.
float fit_model_scale(const SolidInputs& in) {
    double m;
    switch (in.layoutType) {
        case 2:
            m = std::max(in.spiralOD, in.spiralPitch);
            break;
        case 3:
            m = std::max(4.0 * in.pipeBigOD, 4.0 * in.pipeSmallOD);
            break;
        default:
            m = std::max(in.bottomSize, in.height);
            break;
    }
    // A part of no size (or an unreadable one) is shown unscaled rather than by 2/0.
    if (!(m > 0) || !std::isfinite(m)) return 1;
    if (m > 50) return static_cast<float>(50 / m);
    if (m < 2) return static_cast<float>(2 / m);
    return 1;
}

std::vector<TPoint3D> calc_smooth_normals(const std::vector<TPoint3D>& vertices,
                                          const std::vector<uint32_t>& indices, NormalMethod method,
                                          float tolerance) {
    const size_t nv = vertices.size();
    std::vector<double> acc(3 * nv, 0.0);
    // Trailing indices that do not complete a triangle are ignored, as are triangles with an index
    // out of range.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        if (i0 >= nv || i1 >= nv || i2 >= nv) continue;
        const TPoint3D a = sub(vertices[i1], vertices[i0]);
        const TPoint3D b = sub(vertices[i2], vertices[i0]);
        // The face normal comes from the cross product of the two edges from corner 0. Its
        // direction follows the winding, and its length, twice the triangle's area, is divided out
        // below.
        double f[3] = {double(a.y) * b.z - double(a.z) * b.y, double(a.z) * b.x - double(a.x) * b.z,
                       double(a.x) * b.y - double(a.y) * b.x};
        const double area = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
        if (!(area > 0) || !std::isfinite(area)) continue;
        // Each face counts by its angle at the vertex, so a quad split into two triangles weighs
        // the same at all four corners.
        const uint32_t corner[3] = {i0, i1, i2};
        for (int k = 0; k < 3; ++k) {
            const TPoint3D& p = vertices[corner[k]];
            const TPoint3D u = sub(vertices[corner[(k + 1) % 3]], p);
            const TPoint3D w = sub(vertices[corner[(k + 2) % 3]], p);
            const double lu = std::sqrt(dot(u, u)), lw = std::sqrt(dot(w, w));
            if (lu == 0 || lw == 0) continue;
            // The clamp keeps rounding from pushing acos outside its domain.
            const double angle = std::acos(std::clamp(dot(u, w) / (lu * lw), -1.0, 1.0));
            for (int c = 0; c < 3; ++c) acc[3 * corner[k] + c] += f[c] / area * angle;
        }
    }

    if (method == NormalMethod::Default && nv > 1) {
        // Vertices that coincide within the tolerance share one normal, so the strip's quads
        // shade as one smooth surface.
        std::vector<uint32_t> order(nv);
        std::iota(order.begin(), order.end(), 0u);
        // Sorting by X lets each vertex compare only with the run that follows it within tolerance
        // in X. The test is per axis, a box rather than a sphere, and joins chain, so a row of
        // points each close to the next ends up sharing one normal.
        std::sort(order.begin(), order.end(),
                  [&](uint32_t a, uint32_t b) { return vertices[a].x < vertices[b].x; });
        DisjointSets sets(nv);
        for (size_t i = 0; i < nv; ++i) {
            const TPoint3D& p = vertices[order[i]];
            for (size_t j = i + 1; j < nv && vertices[order[j]].x - p.x <= tolerance; ++j) {
                const TPoint3D& q = vertices[order[j]];
                if (std::fabs(q.y - p.y) <= tolerance && std::fabs(q.z - p.z) <= tolerance)
                    sets.join(order[i], order[j]);
            }
        }
        // Sums are gathered per set root and then copied back to every member.
        std::vector<double> sum(3 * nv, 0.0);
        for (uint32_t i = 0; i < nv; ++i)
            for (int k = 0; k < 3; ++k) sum[3 * sets.find(i) + k] += acc[3 * i + k];
        for (uint32_t i = 0; i < nv; ++i)
            for (int k = 0; k < 3; ++k) acc[3 * i + k] = sum[3 * sets.find(i) + k];
    }

    std::vector<TPoint3D> normals(nv);
    for (size_t i = 0; i < nv; ++i) {
        const double len = std::sqrt(acc[3 * i] * acc[3 * i] + acc[3 * i + 1] * acc[3 * i + 1] +
                                     acc[3 * i + 2] * acc[3 * i + 2]);
        // A vertex that no usable face touches keeps the zero normal.
        if (len > 0 && std::isfinite(len))
            normals[i] = {static_cast<float>(acc[3 * i] / len), static_cast<float>(acc[3 * i + 1] / len),
                          static_cast<float>(acc[3 * i + 2] / len)};
    }
    return normals;
}

// Works on its own copies of the rings, which after scaling move into top_outline and
// bottom_outline, so the outlines are in scene units.
void build_mesh(TSolidModel& model, const SolidInputs& in, std::vector<TPoint3D> top,
                std::vector<TPoint3D> bottom, NormalMethod method) {
    TMesh3D& mesh = model.Mesh1;
    mesh.rotation.z = 0;
    mesh.material = MaterialId::Light;
    model.model_scale = 1;
    // The pre-check looks at the top diameter, the scale rule at the bottom size: a part can be
    // left unscaled although the rule alone would scale it.
    const float big = std::max(in.topDiameter, in.height);
    const float small = std::min(in.topDiameter, in.height);
    // Example: a top diameter of 30, height of 30 and bottom of 100 pass the pre-check unscaled,
    // though fit_model_scale would give 0.5.
    if (big > 50 || small < 2) {
        model.model_scale = fit_model_scale(in);
        if (model.model_scale != 1)
            for (auto* list : {&top, &bottom})
                for (TPoint3D& p : *list)
                    p = {p.x * model.model_scale, p.y * model.model_scale, p.z * model.model_scale};
    }

    // Extra points of the longer ring are left out. Each quad has four vertices of its own, so
    // neighbouring quads share no vertex and only the Default normals smooth across them. For
    // example, 40 points give 160 vertices and 240 indices.
    const size_t n = std::min(top.size(), bottom.size());
    mesh.vertices.resize(4 * n);
    mesh.indices.resize(6 * n);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;  // the last quad closes the strip
        mesh.vertices[4 * i] = bottom[i];
        mesh.vertices[4 * i + 1] = top[i];
        mesh.vertices[4 * i + 2] = top[j];
        mesh.vertices[4 * i + 3] = bottom[j];
        const auto b = static_cast<uint32_t>(4 * i);
        // Two triangles per quad, top i, top j, bottom j and then bottom j, bottom i, top i, both
        // wound the same way.
        const uint32_t tri[6] = {b + 1, b + 2, b + 3, b + 3, b, b + 1};
        std::copy(std::begin(tri), std::end(tri), mesh.indices.begin() + static_cast<std::ptrdiff_t>(6 * i));
    }
    mesh.normals = calc_smooth_normals(mesh.vertices, mesh.indices, method, 0.001f);
    model.top_outline = std::move(top);
    model.bottom_outline = std::move(bottom);
}

void build_cone_model(TSolidModel& model, const SolidInputs& in, bool skipMesh) {
    // This order is needed because cone_edge_points reads the dummies that place_end_planes sets.
    // With skipMesh the rings are dropped and the outlines stay empty from reset_scene.
    reset_scene(model);
    place_end_planes(model, in);
    ConeEdges edges = cone_edge_points(model, in);
    if (!skipMesh)
        build_mesh(model, in, std::move(edges.top), std::move(edges.bottom), NormalMethod::Default);
}

void size_cone_grid_planes(TSolidModel& model, const SolidInputs& in) {
    const float s = model.model_scale;
    // Both grids get lines a tenth of the scaled bottom size apart: a bottom of 100 at scale 0.5
    // gives 5.
    model.TopPlane.frequency = model.BottomPlane.frequency = in.bottomSize * s / 10;
    model.TopPlane.width = model.TopPlane.height = in.topDiameter * s;
    model.BottomPlane.width = model.BottomPlane.height = in.bottomSize * s;
    model.TopPlane.visible = model.BottomPlane.visible = true;
}

void position_camera(TSolidModel& model, const SolidInputs& in, CameraView view) {
    // A cone or square to round with no bottom size or height only asks for a repaint; an empty
    // outline returns without one.
    if ((in.layoutType == 0 && (in.bottomSize == 0 || in.height == 0)) ||
        (in.layoutType == 1 && (in.topDiameter == 0 || in.height == 0))) {
        repaint(model);
        return;
    }
    if (model.bottom_outline.empty()) return;

    const float scale = model.model_scale;
    // For a level round bottom, point 0 lies at +X on the rim, so s is then the bottom diameter in
    // scene units.
    const float s = 2 * model.bottom_outline.front().x;
    float h;
    switch (in.layoutType) {
        case 2:
            h = in.spiralOD * scale;
            break;
        case 3:
            h = model.SpiralPipe.height;
            break;
        default:
            h = in.height * scale;
            break;
    }
    const float m = std::max(s, h);
    // A model of no size leaves the camera where it is rather than collapsing its zoom range.
    if (!(m > 0) || !std::isfinite(m)) {
        repaint(model);
        return;
    }
    // Zoom limits and step follow the size: m = 50 gives a farthest Z of -400, a nearest of -100
    // and a step of 0.2 per wheel unit, and the camera below is placed at Z = -150.
    model.zoom = {-8 * m, -2 * m, std::fabs(-8 * m * 0.0005f)};

    TCameraRig& cam = model.camera;
    cam.rotationY = 0;
    if (view == CameraView::Top) {
        cam.rotationX = -90;
        cam.cameraY = 0;
    } else {
        cam.rotationX = view == CameraView::Front ? 0.0f : -15.0f;
        switch (in.layoutType) {
            case 0:
                cam.cameraY = -h / 2;
                break;
            case 1:
                cam.cameraY = in.units == 1 ? -h : -h / 2;
                break;
            default:
                cam.cameraY = 0;
                break;
        }
    }
    cam.cameraZ = -3 * m;

    // The top dummy is rewritten in scaled scene units, which build_cone_model replaces through
    // place_end_planes. For square to round the Y shift goes to Z; other layouts give the bottom
    // dummy bottomTilt again.
    model.TopEllipseDummy.position.x = in.topXShift * scale;
    model.TopEllipseDummy.position.y = -h;
    if (in.layoutType == 1)
        model.TopEllipseDummy.position.z = in.topYShift * scale;
    else
        model.BottomEllipseDummy.rotation.z = in.bottomTilt;
    repaint(model);
}

void viewport_mouse_down(TSolidModel& model, float x, float y) {
    model.downX = x;
    model.downY = y;
}

void viewport_mouse_move(TSolidModel& model, float x, float y, bool leftButton) {
    if (!leftButton) return;
    // Each move turns the camera by 0.3 degrees per pixel since the last position and then
    // re-bases on it, so the turn follows the pointer step by step.
    model.camera.rotationX -= (y - model.downY) * 0.3f;
    model.camera.rotationY += (x - model.downX) * 0.3f;
    model.downX = x;
    model.downY = y;
    repaint(model);
}

void viewport_mouse_wheel(TSolidModel& model, int delta) {
    float& z = model.camera.cameraZ;
    const TZoomRange& r = model.zoom;
    // Example: a step of 0.2 and a delta of -120 move the camera from -150 to -126, towards the
    // model. A camera already past a limit is set onto that limit, and a zero delta neither moves
    // nor repaints.
    const float move = static_cast<float>(std::abs(delta)) * r.step;
    // One wheel step never carries the camera past a limit (through the model or out of range).
    if (delta < 0)
        z = z >= r.nearest ? r.nearest : std::min(z + move, r.nearest);
    else if (delta > 0)
        z = z <= r.farthest ? r.farthest : std::max(z - move, r.farthest);
    else
        return;
    repaint(model);
}

std::vector<TOverlayLine> overlay_lines(const TSolidModel& model, const SolidInputs& in,
                                        const OverlayOptions& options) {
    std::vector<TOverlayLine> lines;
    // The axis lines reach as far from the centre as the camera stands.
    const float a = std::fabs(model.camera.cameraZ);
    lines.push_back({{-a, 0, 0}, {a, 0, 0}, 0xFF0000FF});
    lines.push_back({{0, -a, 0}, {0, a, 0}, 0xFF008000});
    lines.push_back({{0, 0, -a}, {0, 0, a}, 0xFFFF0000});

    const auto& top = model.top_outline;
    const auto& bottom = model.bottom_outline;
    if (top.size() >= 2) {
        // Every outline is closed back to its first point, except for the spiral (layout 2).
        const bool closed = in.layoutType != 2;
        for (const auto& [list, color] : {std::pair{&top, 0xFFFFA500u}, std::pair{&bottom, 0xFF0000FFu}}) {
            for (size_t i = 1; i < list->size(); ++i) lines.push_back({(*list)[i - 1], (*list)[i], color});
            if (closed && list->size() >= 2) lines.push_back({list->back(), list->front(), color});
        }
    }
    // Square to round stops here, as do empty outlines.
    if (in.layoutType == 1 || top.empty() || bottom.empty()) return lines;

    const size_t n = top.size();
    if (options.showSeam && options.seamAngle > 0) {
        const size_t k = outline_index(options.seamAngle, n);
        // The bottom index is folded by the bottom ring's own size in case that ring holds fewer
        // points.
        lines.push_back({top[k], bottom[k % bottom.size()], 0xFFFFFF00});
    }
    if (options.showSideCuts && options.topCutAngle > 0 && options.botCutAngle > 0) {
        // The second cut mirrors the first about point 0 of the outline.
        const size_t kt = outline_index(options.topCutAngle, n);
        const size_t kb = outline_index(options.botCutAngle, n);
        const size_t nb = bottom.size();
        lines.push_back({top[kt], bottom[kb % nb], 0xFF00FFFF});
        // Mirror index: with n = 40, a cut at 10 pairs with 30, and one at 0 pairs with itself.
        lines.push_back({top[(n - kt) % n], bottom[(nb - kb % nb) % nb], 0xFF00FFFF});
    }
    return lines;
}

}  // namespace plandor
