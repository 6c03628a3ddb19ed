#include "core/cone/PartEdges.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plandor {

namespace {

// o + t*v on the plane through p with normal n; o itself when the ray runs parallel to the plane.
TVec3 RayPlane(const TVec3& o, const TVec3& v, const TVec3& p, const TVec3& n) {
    const double nv = Dot(n, v);
    if (nv == 0) return o;
    const double t = Dot(n, p - o) / nv;
    return {o.x + t * v.x, o.y + t * v.y, o.z + t * v.z};
}

TVec3 PlaneNormal(double tiltDegrees) {
    const double a = tiltDegrees * std::numbers::pi / 180.0;
    return {-std::sin(a), std::cos(a), 0};
}

// n points of an end: the circle of diameter d about (x0, y, 0), or the ellipse of width w.
std::vector<TVec3> EndPoints(double d, double w, double x0, double y, int n) {
    std::vector<TVec3> points(static_cast<size_t>(n));
    const double across = (w != 0 ? w : d) / 2;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        points[static_cast<size_t>(i)] = {x0 + d / 2 * std::cos(a), y, across * std::sin(a)};
    }
    return points;
}

}  // namespace

TPartEdges PartEdges(const SolidInputs& in, int n) {
    TPartEdges e;
    if (n <= 0) return e;
    const double S = in.topXShift, H = in.height;
    e.top = EndPoints(in.topDiameter, in.topEllipseWidth, S, -H, n);
    e.bottom = EndPoints(in.bottomSize, in.bottomEllipseWidth, 0, 0, n);

    const double Rb = in.bottomSize / 2.0, Rt = in.topDiameter / 2.0;
    const bool parallel = in.isCylinder || Rb == Rt;
    if (!parallel) {
        const double u = Rb / (Rb - Rt);
        e.apex = {u * S, -u * H, 0};
        e.hasApex = std::isfinite(e.apex.x) && std::isfinite(e.apex.y);
    }
    const bool tiltTop = in.topTilt != 0;
    const bool tiltBottom = in.bottomTilt != 0;
    if (!tiltTop && !tiltBottom) return e;

    const TVec3 topAt{S, -H, in.topYShift};
    const TVec3 topNormal = PlaneNormal(in.topTilt);
    const TVec3 bottomNormal = PlaneNormal(in.bottomTilt);
    if (parallel) {
        // Generators parallel to the axis; a cylinder's wall is vertical and its top is reached
        // from the bottom's points.
        const TVec3 axis{-S, H, 0}, vertical{0, H, 0};
        if (tiltTop)
            for (size_t i = 0; i < e.top.size(); ++i)
                e.top[i] = RayPlane(in.isCylinder ? e.bottom[i] : e.top[i], axis, topAt, topNormal);
        if (tiltBottom)
            for (TVec3& p : e.bottom) p = RayPlane(p, in.isCylinder ? vertical : axis, {}, bottomNormal);
        return e;
    }
    if (tiltTop)
        for (TVec3& p : e.top) p = RayPlane(e.apex, p - e.apex, topAt, topNormal);
    if (tiltBottom)
        for (TVec3& p : e.bottom) p = RayPlane(e.apex, p - e.apex, {}, bottomNormal);
    return e;
}

TEngineMessage CheckEndPlanes(const SolidInputs& in) {
    if (in.topTilt == 0 && in.bottomTilt == 0) return {};
    // The ends' extremes lie where the tilt axes are farthest away, at 0 and 180 degrees; a fine
    // ring also catches an elliptical end.
    const TPartEdges e = PartEdges(in, 720);
    const double size = std::max({double(in.bottomSize), double(in.topDiameter), double(in.height), 1e-6});
    const double tiny = 1e-9 * size;
    if (e.hasApex) {
        // Position along a generator by height: 0 at the apex, 1 at the untilted bottom.
        const double down = -e.apex.y;  // height of the untilted bottom below the apex
        const double order = down > 0 ? 1 : -1;
        for (size_t k = 0; k < e.top.size(); ++k) {
            const double st = (e.top[k].y - e.apex.y) / down, sb = (e.bottom[k].y - e.apex.y) / down;
            if (!(st * order > 0) || std::fabs(e.top[k].y - e.apex.y) <= tiny)
                return TEngineMessage::Window("The top end reaches the apex of the cone: the part cannot be made");
            if (!(sb * order > 0) || std::fabs(e.bottom[k].y - e.apex.y) <= tiny)
                return TEngineMessage::Window(
                    "The bottom end reaches the apex of the cone: the part cannot be made");
        }
    }
    for (size_t k = 0; k < e.top.size(); ++k)
        if (!(e.bottom[k].y - e.top[k].y > tiny))
            return TEngineMessage::Window("The top and bottom ends meet inside the part: it cannot be made");
    return {};
}

}  // namespace plandor
