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
// The point of a developed edge at `angle` degrees around the part (taken mod 360), on the chord
// between the two entries it falls between.
TFlatPoint EdgeTablePoint(const std::vector<TFlatPoint>& edge, double angle);
// The line joining the top edge's point at topAngle and the bottom edge's at bottomAngle; nothing
// without tables.
void AddEdgeTableLine(TFlatPattern& pattern, const TEdgeTables& tables, EdgeLine kind, double topAngle,
                      double bottomAngle);

// The solid builders' inputs of a cone-layout record.
SolidInputs ConeSolidInputs(const T3DCone& cone, int units, int circleDivisions);

// How a modified cone is laid out: the stations a listing gives per edge (40 on screen and in the
// dimension file) and whether the pattern is turned upright and moved to the origin (the
// full-size form keeps the development's own position).
struct TModifiedForm {
    int divisions = 40;
    int units = 0;
    bool upright = true;
};

// The developed pattern of a modified cone (shifted top, tilted or elliptical ends; the dimension
// file uses it for regular cones too), framed. The part is developed finely enough that its
// points lie within 1e-4 in of the exact development, whatever the part's size; the outline is
// drawn through the form's stations, which are points of it, and the frame is the fine
// development's extent, so every form gives the same size. With a listing, the stations are
// listed. Stops when an end plane makes the part impossible or the inputs give no finite pattern.
TConeDevelopment DevelopModifiedCone(const T3DCone& cone, const TConeDecorations& decorations,
                                     const TModifiedForm& form, TDimensionListing* listing = nullptr);

}  // namespace plandor
