#include "core/pipe/PipeModel.h"

#include <algorithm>
#include <cmath>

namespace plandor {

namespace {

// The branch's frame (main pipe along x, branch rising along y at a square tee, offset along z)
// turned into the model frame: a proper rotation, so the solid is not mirrored.
TVec3 ModelPoint(const TVec3& p) {
    return {p.y, p.x, -p.z};
}

TPoint3D Scaled(const TVec3& p, double k) {
    return {static_cast<float>(p.x * k), static_cast<float>(p.y * k), static_cast<float>(p.z * k)};
}

bool Develops(const T3DPipe& pipe) {
    return static_cast<bool>(DevelopPipe(pipe));
}

}  // namespace

TPipeRings PipeRings(const TPipeBranch& g, int n) {
    TPipeRings rings;
    rings.cut.reserve(n + 1);
    rings.freeEnd.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        const double theta = 360.0 * i / n;
        rings.cut.push_back(ModelPoint(g.At(theta, g.Meet(theta))));
        rings.freeEnd.push_back(ModelPoint(g.At(theta, g.freeEnd)));
    }
    return rings;
}

void build_pipe_model(TSolidModel& model, const T3DPipe& pipe) {
    if (!Develops(pipe)) return;
    const TPipeBranch g(pipe.Pipe_Big_OD, pipe.Pipe_Small_OD, pipe.Pipe_Offset, pipe.Pipe_Angle);
    const TPipeRings rings = PipeRings(g, kPipeScreenDivisions);
    const double D = pipe.Pipe_Big_OD;

    // The main pipe reaches past the branch by a quarter of its diameter at either end; a square
    // tee's branch never reaches far enough along it to make it longer than 2.5 D.
    double reach = 0;
    for (const auto* ring : {&rings.cut, &rings.freeEnd})
        for (const TVec3& p : *ring) reach = std::max(reach, std::fabs(p.y));
    const double height = std::max(2.5 * D, 2 * reach + D / 2);

    SolidInputs in;
    in.layoutType = kLayoutPipe;
    in.pipeBigOD = pipe.Pipe_Big_OD;
    in.pipeSmallOD = pipe.Pipe_Small_OD;
    model.model_scale = fit_model_scale(in);
    double k = 1;
    if (std::max(height, D) > 50 || std::min(height, D) < 2) k = model.model_scale;

    TObject3D& main = model.SpiralPipe;
    main.width = main.depth = static_cast<float>(D * k);
    main.height = static_cast<float>(height * k);
    main.rotation = {};
    main.position = {};
    main.visible = true;

    std::vector<TPoint3D> cut, freeEnd;
    for (const TVec3& p : rings.cut) cut.push_back(Scaled(p, k));
    for (const TVec3& p : rings.freeEnd) freeEnd.push_back(Scaled(p, k));

    // The strip from the cut ring to the free-end ring, one quad per station; the rings are closed
    // by their repeated first point, so no closing quad.
    TMesh3D& mesh = model.Mesh1;
    mesh.material = MaterialId::Pipe;
    mesh.rotation = {};
    const size_t n = cut.size();
    mesh.vertices.clear();
    mesh.indices.clear();
    for (size_t i = 0; i + 1 < n; ++i) {
        const auto q = static_cast<uint32_t>(4 * i);
        mesh.vertices.insert(mesh.vertices.end(), {cut[i], freeEnd[i], freeEnd[i + 1], cut[i + 1]});
        mesh.indices.insert(mesh.indices.end(), {q + 1, q + 2, q + 3, q + 3, q, q + 1});
    }
    mesh.normals = calc_smooth_normals(mesh.vertices, mesh.indices, NormalMethod::Default);
    model.top_outline = std::move(freeEnd);
    model.bottom_outline = std::move(cut);
}

std::vector<TPipeWireLine> PipeWireModel(const T3DPipe& pipe) {
    std::vector<TPipeWireLine> lines;
    if (!Develops(pipe)) return lines;
    const TPipeBranch g(pipe.Pipe_Big_OD, pipe.Pipe_Small_OD, pipe.Pipe_Offset, pipe.Pipe_Angle);
    const TPipeRings rings = PipeRings(g, kPipeScreenDivisions);
    auto cad = [](const TVec3& p) { return TVec3{p.x, p.z, -p.y}; };
    const size_t n = rings.cut.size();
    for (size_t i = 0; i < n; ++i) lines.push_back({cad(rings.freeEnd[i]), cad(rings.cut[i])});
    for (const auto* ring : {&rings.freeEnd, &rings.cut})
        for (size_t i = 0; i + 1 < n; ++i) lines.push_back({cad((*ring)[i]), cad((*ring)[i + 1])});
    return lines;
}

}  // namespace plandor
