/*
 * Builds the square-to-round solid. SquareSolidInputs maps the transition's inputs to the solid
 * builders' fields. build_square_model places the end planes, then takes the true-size table and
 * hands its top points and corners to build_mesh as paired lists.
 */
#include "core/square/SquareModel.h"

#include <utility>
#include <vector>

namespace plandor {

SolidInputs SquareSolidInputs(const TSquareInputs& in, int units) {
    SolidInputs s;
    s.layoutType = kLayoutSquareToRound;
    s.units = units;
    s.circleDivisions = 4 * ClampBendsPerCorner(in.bends);
    s.topDiameter = in.topDiameter;
    s.bottomSize = in.width;
    s.height = in.height;
    s.topXShift = in.xShift;
    // The transition's Z shift fills the solid's Y shift field.
    s.topYShift = in.zShift;
    s.topTilt = in.tilt;
    return s;
}

TSquareTable build_square_model(TSolidModel& model, const TSquareInputs& in, int units, bool skipMesh) {
    const SolidInputs solid = SquareSolidInputs(in, units);
    reset_scene(model);
    place_end_planes(model, solid);
    // With skipMesh only the end planes are placed, and an empty table is returned.
    if (skipMesh) return {};
    // The table is taken before the mesh is scaled: it stays in true size.
    TSquareTable table = build_square_table(in);
    std::vector<TPoint3D> top, bottom;
    top.reserve(table.points.size());
    bottom.reserve(table.points.size());
    // Entry k of both lists pairs a top point with its corner, so the lists have equal size and
    // line up.
    for (const TSquarePoint& e : table.points) {
        top.push_back(e.top);
        bottom.push_back(e.corner);
    }
    build_mesh(model, solid, std::move(top), std::move(bottom), NormalMethod::Fastest);
    return table;
}

}  // namespace plandor
