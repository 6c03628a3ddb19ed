#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "core/input/LayoutDefinition.h"
#include "core/pattern/FlatPattern.h"

namespace plandor {

// Lengths beyond this (inches, about 2.5 km) are refused: no sheet-metal part is that large, and
// such values come from a near-vertical side angle or a size typed in the wrong unit.
inline constexpr double kMaxConeLength = 1e5;

// Perimeter of an ellipse with long axis d and short axis w (Ramanujan's first approximation);
// pi * d when w is 0.
double EllipsePerimeter(double d, double w);
// Diameter of the circle with the same perimeter.
double EquivalentRoundDiameter(double d, double w);

// Perimeter of the cylinder's end (the elliptical top's perimeter, or pi * T).
double CylinderPerimeter(const T3DCone& cone);
// The end diameters as round figures: an elliptical end's equivalent round diameter, else the
// diameter itself. The record keeps the typed long axes.
double RoundTopDiameter(const T3DCone& cone);
double RoundBottomDiameter(const T3DCone& cone);

// What solving said, in the order it said it; `solved` false when it stopped.
struct TSolveOutcome {
    bool solved = false;
    std::vector<TEngineMessage> messages;
};

// How far apart two diameters may be and still make a cylinder (inches): the fabrication tolerance
// a shop works to, 1/32 in, or 0.8 mm when a metric unit is in force.
double CylinderTolerance(int units);

// Chooses the trusted inputs (the *_Used flags), completes the missing ones and detects a
// cylinder: diameters (long axes) that agree within the unit's CylinderTolerance; every other
// taper is the cone it is. Stops when the inputs contradict each other or give no usable cone,
// putting the values back as they were read. `decimalSeparator` is the one the cylinder note is
// written with.
TSolveOutcome SolveCone(T3DCone& cone, std::string_view decimalSeparator, int units = 0);

// The segment angle, asked for only when the sizes get as far as needing it.
using TSegmentAngleSource = std::function<double()>;

// A cylinder's wall: drops the top shift, checks the sizes and sets the flat width (the segment's
// share of the perimeter) and the overlap corners.
TEngineMessage SizeCylinder(T3DCone& cone, const TSegmentAngleSource& segmentAngle);

// A cone's side and developed segment. Stops at the first check that fails; `sides` runs once the
// side angle and length are known (the window shows them), before the segment angle is asked for.
TEngineMessage SizeCone(T3DCone& cone, const std::function<void()>& sides,
                        const TSegmentAngleSource& segmentAngle);

// Moves the cone diameters, and an elliptical end's width with them, to the middle of the
// material when they were measured to its outside or inside, with the record's side angle.
void AdjustDiametersForThickness(T3DCone& cone);
// The same after solving, with the solved side angle (90 for a cylinder wall); only the record
// changes.
void AdjustSolvedDiametersForThickness(T3DCone& cone);

// A modified cone has its top shifted, an end tilted or an elliptical end; otherwise it is regular.
bool IsModifiedCone(const T3DCone& cone);
bool IsShiftedSquareTop(const T3DCone& cone);
bool IsEllipticalTop(const T3DCone& cone);
bool IsEllipticalBottom(const T3DCone& cone);
// A cylinder with a tilted end is developed as a cut cylinder.
bool IsCutCylinder(const T3DCone& cone);
// A cylinder whose two ends differ in section (an elliptical end, or two different ellipses) is no
// plain or cut cylinder: it is developed by triangulation as a modified cone is.
bool IsMixedEndCylinder(const T3DCone& cone);

}  // namespace plandor
