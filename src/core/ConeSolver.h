#pragma once

#include "core/AppState.h"

namespace plandor {

// Degrees per radian of the cone geometry.
inline constexpr double kConeDegPerRad = 57.2957795131;

// Lengths beyond this (inches, about 2.5 km) are refused: no sheet-metal part is that large, and
// such values come from a near-vertical side angle or a size typed in the wrong unit.
inline constexpr double kMaxConeLength = 1e5;

// Direction of the segment (x1, y1) -> (x2, y2) in degrees, 0 <= angle < 360. An exactly
// horizontal or vertical direction is taken as 1e-7 off the axis, as the construction geometry does.
double DirectionAngle(double x1, double y1, double x2, double y2);

// Perimeter of an ellipse with long axis d and short axis w (Ramanujan's first approximation);
// pi * d when w is 0.
double EllipsePerimeter(double d, double w);
// Diameter of the circle with the same perimeter.
double EquivalentRoundDiameter(double d, double w);

// Chooses the trusted inputs, completes the missing ones and detects a cylinder. False when the
// inputs contradict each other or give no usable cone (a message or status line says why).
bool SolveCone(TAppState& state);
bool ValidateCylinder(TAppState& state);
bool ValidateCone(TAppState& state);

// Black text for the values the solver used, blue for the ones it computed.
void ColourConeFields(TAppState& state);

// The segment angle as the generators use it: edit reader, above 350 counts as 0; kept in
// segment_angle.
float ReadSegmentAngle(TAppState& state);

// Perimeter of the cylinder's end (the elliptical top's perimeter, or pi * T).
double CylinderPerimeter(const T3DCone& cone);
// The end diameters as round figures: an elliptical end's equivalent round diameter, else the
// diameter itself. The record keeps the typed long axes.
double RoundTopDiameter(const T3DCone& cone);
double RoundBottomDiameter(const T3DCone& cone);

// Moves the solved diameters to the middle of the material. Runs after solving, with the solved
// side angle (90 for a cylinder wall), and changes only the record, never the fields.
void AdjustSolvedDiametersForThickness(T3DCone& cone);

inline constexpr uint32_t kFieldUsedColor = 0xFF000000;
inline constexpr uint32_t kFieldComputedColor = 0xFF0000FF;

}  // namespace plandor
