#pragma once

#include <cstdint>
#include <vector>

#include "core/input/LayoutDefinition.h"
#include "core/pattern/FlatPattern.h"

// A square-to-round transition joins a rectangle in the plane y = 0, centred on the origin, to a
// round top at y = -H (the model frame's Y points down). It is triangulated: the top circle is
// divided into 4·B points and every top point is joined by a straight bend line to one corner.

namespace plandor {

// Bend lines fanning out of each corner.
inline constexpr int kMinBendsPerCorner = 4;
inline constexpr int kMaxBendsPerCorner = 10;
// Tilt of the top plane, degrees either way.
inline constexpr double kMaxSquareTopTilt = 30;
// Smallest size a transition is made with, inches.
inline constexpr double kMinSquareSize = 0.01;
// Largest size or shift, inches (about 2.5 km): beyond it the top points lose their precision in
// the table's floats and the triangles fold flat.
inline constexpr double kMaxSquareSize = 1e5;

inline constexpr const char* kNotEnoughDimensions = "Not Enough Dimensions";
inline constexpr const char* kHalfPatternOff =
    "Half pattern is off: the top is shifted or tilted, so half the pattern is not half the part";

// A bends-per-corner count from a field, file or script, brought into 4..10.
int ClampBendsPerCorner(int32_t bends);

// The transition's inputs as it is made: lengths in inches, the tilt in degrees.
struct TSquareInputs {
    double width = 0;          // W, the rectangle along X
    double length = 0;         // L, along Z; the width when the record holds 0
    double height = 0;         // H, from the bottom to the top centre
    double topDiameter = 0;    // D
    double xShift = 0;         // top centre offset along X
    double zShift = 0;         // top centre offset along Z
    double tilt = 0;           // turn of the top plane about Z through its centre, -30..30
    int bends = 4;             // per corner, 4..10
    bool halfPattern = false;  // as asked; the development may refuse it

    // Any shift or tilt at all: half the pattern is then not taken as half the part.
    bool ShiftedOrTilted() const { return xShift != 0 || zShift != 0 || tilt != 0; }
};

// The inputs of the record's square-to-round fields: a length of 0 takes the width, the bends are
// clamped to 4..10 and the tilt to -30..30.
TSquareInputs SquareInputs(const T3DCone& cone, bool halfPattern = false);

// True when the diameter, width and height are all above 0 (the first check; a quiet calculation
// stops there without a message).
bool SquareSizesGiven(const TSquareInputs& in);
// "Not Enough Dimensions" in the message window when a size is missing or below 0.01, or a shift
// or the tilt is not a number; "Calculated dimensions are too large" for a size or shift beyond
// 1e5 in; nothing when the transition can be made.
TEngineMessage CheckSquareInputs(const TSquareInputs& in);

// One bend line: a top point joined to a corner of the rectangle, model coordinates in inches.
struct TSquarePoint {
    TPoint3D top;
    TPoint3D corner;    // y is always 0
    float length = 0;   // true length from top to corner
    int32_t index = 0;  // position in the table
};

// The true-length table: 4·B entries in top-point order, counter-clockwise from +X towards +Z.
// Entry 0 sits 0.01° below the +X axis, entry 1 0.01° above it. Entries 1..B join the corner
// (+W/2, +L/2) (corner A), B+1..2B (-W/2, +L/2) (B), 2B+1..3B (-W/2, -L/2) (C), 3B+1..4B-1
// and 0 (+W/2, -L/2) (D). Entries q·B and q·B+1 (mod 4·B) are a twin pair: top points 0.02°
// apart either side of a multiple of 90°, joined to the two ends of one side; with that side they
// bound its flat side face, a plane trapezoid.
struct TSquareTable {
    int bends = 0;
    std::vector<TSquarePoint> points;

    int Count() const { return static_cast<int>(points.size()); }
    // Entry k taken modulo the count.
    const TSquarePoint& operator[](int k) const;
    bool FirstOfTwins(int k) const { return bends > 0 && k % bends == 0; }
    bool SecondOfTwins(int k) const { return bends > 0 && k % bends == 1; }
    // 'A'..'D', the corner entry k joins.
    char CornerLetter(int k) const;
};

// The top points on the circle of diameter D in the (tilted) top plane, centred on the top
// centre, their corners and the true lengths. The inputs are taken as they are (no checks).
TSquareTable build_square_table(const TSquareInputs& in);

// Top point of the top circle at `degrees` around it, measured in the top plane from the plane's
// own +X direction towards +Z.
TPoint3D SquareTopPoint(const TSquareInputs& in, double degrees);

// The bend angle at entry k's bend line: the dihedral angle between the two faces that meet
// there, 180 for a flat, unbent sheet. A face whose far point lies on the bend line itself has no
// direction; such a bend is given as 180.
double SquareBendAngle(const TSquareTable& table, int k);

}  // namespace plandor
