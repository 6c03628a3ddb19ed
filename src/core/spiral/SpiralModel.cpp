/*
 * Builds the 3D preview of a conveyor flight. spiral_helix samples one turn of a helix, and
 * build_spiral_model samples the inner and outer helix with it, then joins them into a quad strip
 * for the blade. It also sizes the shaft and copies the blade into a second mesh.
 * SpiralSolidInputs hands fit_model_scale the outer diameter and pitch, and reset_scene runs
 * before anything is filled in.
 */
#include "core/spiral/SpiralModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace plandor {

std::vector<TPoint3D> spiral_helix(double radius, double pitch) {
    std::vector<TPoint3D> points;
    points.reserve(kSpiralHelixPoints);
    const int steps = kSpiralHelixPoints - 1;
    for (int i = 0; i < kSpiralHelixPoints; ++i) {
        // With 41 points the step count is 40, so point 40 lands at 2π, the angle of point 0, and
        // the turn closes.
        const double a = 2 * std::numbers::pi * i / steps;
        // The offset starts one step down: point 0 sits at -P/40 and point 40 at -41P/40, still
        // one pitch apart.
        points.push_back({static_cast<float>(radius * std::cos(a)), static_cast<float>(-(i + 1) * pitch / steps),
                          static_cast<float>(radius * std::sin(a))});
    }
    return points;
}

// Only the outer diameter and pitch are copied; the inner diameter is not passed to the solid
// inputs.
SolidInputs SpiralSolidInputs(const T3DSpiral& s, int units) {
    SolidInputs in;
    in.layoutType = kLayoutSpiral;
    in.units = units;
    in.spiralOD = s.Spiral_OD;
    in.spiralPitch = s.Spiral_Pitch;
    return in;
}

void build_spiral_model(TSolidModel& model, const T3DSpiral& s, int units) {
    const SolidInputs in = SpiralSolidInputs(s, units);
    const double D = s.Spiral_OD, d = s.Spiral_ID, P = s.Spiral_Pitch;
    reset_scene(model);
    std::vector<TPoint3D> outer = spiral_helix(D / 2, P), inner = spiral_helix(d / 2, P);

    TMesh3D& mesh = model.Mesh1;
    mesh.material = MaterialId::Light;
    model.model_scale = fit_model_scale(in);
    TObject3D& shaft = model.SpiralPipe;
    shaft.width = shaft.depth = static_cast<float>(d);
    shaft.height = static_cast<float>(2 * P);
    // Example: D = 60 and P = 10 give a maximum of 60, which is over 50, so the points and the
    // shaft are scaled. D = 20 and P = 5 stay true size.
    if (std::max(D, P) > 50 || std::min(D, P) < 2) {
        const float k = model.model_scale;
        for (auto* list : {&outer, &inner})
            for (TPoint3D& p : *list) p = {p.x * k, p.y * k, p.z * k};
        shaft.width *= k;
        shaft.height *= k;
        shaft.depth *= k;
    }
    shaft.rotation.z = 90;  // the shaft and the flight lie across the view
    shaft.visible = true;

    // The turn is an open strip: no quad joins its last points to its first.
    const size_t quads = outer.size() - 1;
    mesh.vertices.resize(4 * quads);
    mesh.indices.resize(6 * quads);
    for (size_t i = 0; i < quads; ++i) {
        mesh.vertices[4 * i] = outer[i];
        mesh.vertices[4 * i + 1] = inner[i];
        mesh.vertices[4 * i + 2] = inner[i + 1];
        mesh.vertices[4 * i + 3] = outer[i + 1];
        const auto b = static_cast<uint32_t>(4 * i);
        // Each quad is split along the diagonal from inner[i] to outer[i+1]: one triangle is
        // inner[i], inner[i+1], outer[i+1], and the other is outer[i+1], outer[i], inner[i].
        const uint32_t tri[6] = {b + 1, b + 2, b + 3, b + 3, b, b + 1};
        std::copy(std::begin(tri), std::end(tri), mesh.indices.begin() + static_cast<std::ptrdiff_t>(6 * i));
    }
    mesh.normals = calc_smooth_normals(mesh.vertices, mesh.indices, NormalMethod::Default, 0.001f);
    mesh.rotation.z = 90;
    // The helixes are moved into the outlines only after the strip has copied their points.
    model.top_outline = std::move(inner);
    model.bottom_outline = std::move(outer);

    // The second turn: the same blade one pitch further along the shaft.
    TMesh3D& next = model.Mesh2;
    // Mesh2 copies Mesh1 as it stands, so this must follow the normal calculation.
    next.vertices = mesh.vertices;
    next.indices = mesh.indices;
    next.normals = mesh.normals;
    next.material = MaterialId::Light;
    next.rotation.z = 90;
    mesh.position.x = static_cast<float>((mesh.position.x - P) * model.model_scale);
}

}  // namespace plandor
