/*
 * Test helpers for the geometry tests: a tolerance check on a point's x and y, plane distance, and
 * short builders for a circle and a line lying at z = 0.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "cad/CadTypes.h"

namespace plandor::testing {

inline ::testing::AssertionResult PointNear(const TDPoint& actual, double x, double y, double tol = 1e-9) {
    // Each coordinate is checked on its own, so the accepted region is a square of half-width tol,
    // and a difference exactly equal to tol still passes.
    if (std::fabs(actual.x - x) <= tol && std::fabs(actual.y - y) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not within " << tol
                                         << " of (" << x << ", " << y << ")";
}

inline double Dist(const TDPoint& a, const TDPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

inline TDArc Circle(double x, double y, double r) {
    // The sweep from 0 to 360 makes the arc a full circle.
    return TDArc{{x, y, 0}, r, 0, 360};
}
inline TDLine Line(double x1, double y1, double x2, double y2) {
    return TDLine{{x1, y1, 0}, {x2, y2, 0}};
}

}  // namespace plandor::testing
