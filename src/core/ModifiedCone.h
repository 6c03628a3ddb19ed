#pragma once

#include <vector>

#include "core/AppState.h"
#include "core/PatternMarks.h"
#include "core/SolidModel.h"
#include "core/Surfaces.h"

namespace plandor {

class TDimensionListing;

// Flat positions of the edge points in development order: entry k belongs to edge point k, and
// one more entry at the end is point 0 developed again where the pattern closes. angle and dist
// are each point's polar position about the flat origin (the apex, when the part has one), the
// angle counted on without wrapping.
struct TFlatEdge {
    std::vector<TFlatPoint> points;
    std::vector<double> angle;
    std::vector<double> dist;
};
struct TFlatEdges {
    TFlatEdge top;
    TFlatEdge bottom;
};

// Develops the band between two closed edge lists of equal length (no repeated closing point).
// With an apex (a true cone, also when its ends are tilted) each point is laid at its true
// distance from the apex with the true angle between neighbouring generators. Without one (an
// elliptical end makes the body something other than a cone) the band is triangulated top k,
// bottom k, bottom k+1, top k+1 with true-length triangles, the first generator along +X starting
// at `start` from the origin. Either way the first generator lies on +X and the pattern unrolls
// counter-clockwise.
TFlatEdges DevelopConeEdges(const std::vector<TPoint3D>& top, const std::vector<TPoint3D>& bottom,
                            const TPoint3D* apex, double start = 0);

// Top and bottom flat positions one per degree around the part (entry k is the point k degrees
// around), for the bend, seam and side-cut lines. Empty when no such line is drawn.
struct TEdgeTables {
    std::vector<TFlatPoint> top;
    std::vector<TFlatPoint> bottom;
};
inline constexpr int kEdgeTableSize = 360;

// Kinds: 1 bend (green, layer 4), 2 seam (yellow, layer 3), 3 side cut (cyan, layer 3). The line
// joins the top entry round(topAngle) and the bottom entry round(bottomAngle), both taken mod 360.
void EdgeTableLine(TCadDraw& draw, const TEdgeTables& tables, int kind, double topAngle, double bottomAngle);

// The cone layout's derived quantities for the solid builders and the edge points.
SolidInputs ConeLayoutSolidInputs(const TAppState& state);

// The developed pattern of a modified cone (shifted top, tilted or elliptical ends; the dimension
// file uses it for regular cones too) in CadDraw1, turned upright, moved to the origin and framed.
// Outline sampled with state.CircleDivisions points per edge. With a listing, every flat point is
// listed as developed. False (nothing drawn, a message says why) when the inputs give no pattern.
// The edge tables are handed out when `tables` is given.
bool DrawModifiedConePattern(TAppState& state, TSurfaces& surfaces, TDimensionListing* listing = nullptr,
                             TEdgeTables* tables = nullptr);

// Most samples per edge the generators take from a caller's division count.
inline constexpr int kMaxEdgeDivisions = 20000;

}  // namespace plandor
