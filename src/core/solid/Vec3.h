#pragma once

#include <cmath>

#include "core/input/LayoutDefinition.h"

namespace plandor {

// Double-precision 3D vector arithmetic on model points, for the developments that measure true
// lengths and angles in the model.
struct TVec3 {
    double x = 0, y = 0, z = 0;
};

inline TVec3 Vec(const TPoint3D& p) {
    return {p.x, p.y, p.z};
}
inline TVec3 operator-(const TVec3& a, const TVec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline TVec3 operator*(double s, const TVec3& a) {
    return {s * a.x, s * a.y, s * a.z};
}
inline double Dot(const TVec3& a, const TVec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline TVec3 Cross(const TVec3& a, const TVec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(const TVec3& a) {
    return std::sqrt(Dot(a, a));
}
// True distance between two model points.
inline double Distance(const TPoint3D& a, const TPoint3D& b) {
    return Length(Vec(a) - Vec(b));
}

}  // namespace plandor
