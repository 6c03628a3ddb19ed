#pragma once

#include <vector>

#include "core/cone/ConeDevelopment.h"
#include "core/solid/SolidModel.h"

namespace plandor {

class TDimensionListing;

// Moves every point vertically onto the end plane through the dummy's position with the plane's
// normal; a point is left where it is when the plane is vertical.
void project_to_end_plane(std::vector<TPoint3D>& points, const TObject3D& endDummy);

// The two edges of a cylinder with tilted ends: the wall's cross-section (long axis T along X,
// short axis the top ellipse width along Z, centred on the axis) carried vertically onto the top
// and bottom end planes (the end planes must be placed first). An untilted top lies at y = -H, an
// untilted bottom at y = 0.
ConeEdges cut_cylinder_edge_points(const TSolidModel& model, const SolidInputs& in);

// The solid of a cylinder with tilted ends. With both side cuts given only the two end outlines
// are shown, no mesh.
void build_cut_cylinder_model(TSolidModel& model, const SolidInputs& in, bool skipMesh = false,
                              bool bothSideCuts = false);

// The developed wall of a cylinder with a tilted end: top and bottom edges point by point over the
// perimeter, the seam edges, overlap, bend lines and side cuts, and a grey frame. With a listing,
// the edges' points are listed as heights above the lowest bottom point. Stops when the sizes give
// no finite pattern.
TConeDevelopment DevelopCutCylinder(const T3DCone& cone, const TConeDecorations& decorations, int divisions,
                                    int units, TDimensionListing* listing = nullptr);

}  // namespace plandor
