#pragma once

// Angles of the CAD kernel and every layer above it: degrees, counter-clockwise from +x, with one
// figure for the conversion to and from radians.

namespace plandor {

// Degrees per radian.
inline constexpr double kDegPerRad = 57.2957795131;

// The figure the element rotation measures a point's direction with. Rotated elements (the
// modified patterns) carry its rounding in every coordinate, so the rotation keeps it; everything
// else converts with kDegPerRad.
inline constexpr double kRotationDegPerRad = 57.29577951;

constexpr double DegToRad(double degrees) {
    return degrees / kDegPerRad;
}
constexpr double RadToDeg(double radians) {
    return radians * kDegPerRad;
}

// Brings an angle into [0, 360); non-finite angles give 0.
double NormalizeAngle(double a);

// Counter-clockwise span from sa to ea in degrees, 360 when they are equal.
double ArcSweep(double sa, double ea);

// Direction from (x1, y1) towards (x2, y2) in degrees, [0, 360); 0 for equal points and for
// non-finite coordinates. A zero run or rise is taken as 1e-7 with the start moved by as much, so
// a direction straight to the right reads just under 360 and one straight up just over 90.
double VectorAngle(double x1, double y1, double x2, double y2, double degPerRad = kDegPerRad);

}  // namespace plandor
