#pragma once

#include <cstdint>

#include "cad/Angles.h"  // the one degrees-per-radian figure comes with the records

// Plain value records shared across the CAD kernel, the construction geometry and the generators.

namespace plandor {

// 32-bit ARGB colour.
using TAlphaColor = std::uint32_t;

struct TDPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct TDLine {
    TDPoint Point1;
    TDPoint Point2;
};

struct TDArc {
    TDPoint Center;
    double r = 0;   // radius
    double sa = 0;  // start angle, degrees
    double ea = 0;  // end angle, degrees
};

// Six element coordinates, addressed 1..6 through TElement::GetCoord / SetCoord.
struct coordsx {
    double c[6] = {0, 0, 0, 0, 0, 0};
};

// Orientation of an arc's plane.
struct tdarcview {
    double ax = 0, ay = 0, az = 0;
    double bx = 0, by = 0, bz = 0;
    double cx = 0, cy = 0, cz = 0;
    bool used = false;
};

}  // namespace plandor
