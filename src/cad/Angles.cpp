/*
 * Angle helpers in degrees: normalising to [0, 360), the counter-clockwise sweep between two
 * angles, and a point-to-point direction built from atan and quadrant cases.
 */
#include "cad/Angles.h"

#include <cmath>

namespace plandor {

double NormalizeAngle(double a) {
    if (!std::isfinite(a)) return 0;
    double r = std::fmod(a, 360.0);
    if (r < 0) r += 360;
    if (r >= 360) r -= 360;  // a tiny negative remainder rounds up to 360
    return r;
}

double ArcSweep(double sa, double ea) {
    if (sa < ea) return ea - sa;
    // Past zero: from 350 to 10 sweeps 360 - 340 = 20.
    if (sa > ea) return 360 - (sa - ea);
    return 360;
}

double VectorAngle(double x1, double y1, double x2, double y2, double degPerRad) {
    constexpr double kNudge = 1e-7;
    if (x1 == x2 && y1 == y2) return 0;
    double dy = std::fabs(y2 - y1);
    if (dy == 0) {
        dy = kNudge;
        y1 += kNudge;
    }
    double dx = std::fabs(x2 - x1);
    if (dx == 0) {
        dx = kNudge;
        x1 += kNudge;
    }
    const double g = std::atan(dy / dx) * degPerRad;
    double a = g;
    // atan of the absolute rise over run gives 0 to 90, and the quadrant tests mirror it; (0,0) to
    // (-1,1) gives 180 - 45 = 135.
    if (x2 < x1 && y2 > y1)
        a = 180 - g;
    else if (x2 < x1 && y2 < y1)
        a = 180 + g;
    else if (x2 > x1 && y2 < y1)
        a = 360 - g;
    return NormalizeAngle(a);
}

}  // namespace plandor
