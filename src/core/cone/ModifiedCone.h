#pragma once

#include <vector>

#include "core/cone/ConeDevelopment.h"
#include "core/solid/SolidModel.h"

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

// Which lines an edge-table line is.
enum class EdgeLine { Bend, Seam, SideCut };
// The line joining the top entry round(topAngle) and the bottom entry round(bottomAngle), both
// taken mod 360; nothing without full tables.
void AddEdgeTableLine(TFlatPattern& pattern, const TEdgeTables& tables, EdgeLine kind, double topAngle,
                      double bottomAngle);

// The solid builders' inputs of a cone-layout record.
SolidInputs ConeSolidInputs(const T3DCone& cone, int units, int circleDivisions);

// How a modified cone is laid out: samples per edge (40 on screen and in the dimension file, more
// for full-size and CAD output) and whether the pattern is turned upright and moved to the origin
// (the full-size form keeps the development's own position).
struct TModifiedForm {
    int divisions = 40;
    int units = 0;
    bool upright = true;
};

// The developed pattern of a modified cone (shifted top, tilted or elliptical ends; the dimension
// file uses it for regular cones too), framed. With a listing, every flat point is listed as
// developed. Stops when the inputs give no finite pattern.
TConeDevelopment DevelopModifiedCone(const T3DCone& cone, const TConeDecorations& decorations,
                                     const TModifiedForm& form, TDimensionListing* listing = nullptr);

}  // namespace plandor
