#include "core/square/SquareTable.h"

#include <algorithm>
#include <cmath>

#include "cad/Angles.h"
#include "core/solid/Vec3.h"

namespace plandor {

namespace {

bool Finite(double v) {
    return std::isfinite(v);
}

// Nominal angles of the top points: N = 4·B - 4 equal steps, and at each multiple of 90° two
// points 0.01° either side of it instead of one.
std::vector<double> TopAngles(int bends) {
    const int n = 4 * bends - 4;
    const double step = 360.0 / n;
    std::vector<double> angles;
    angles.reserve(static_cast<size_t>(4 * bends));
    for (int i = 0; i < n; ++i) {
        const double a = i * step;
        const double quarter = std::round(a / 90) * 90;
        if (std::fabs(a - quarter) < 0.001) {
            angles.push_back(a - 0.01);
            angles.push_back(a + 0.01);
        } else {
            angles.push_back(a);
        }
    }
    return angles;
}

}  // namespace

int ClampBendsPerCorner(int32_t bends) {
    return std::clamp<int32_t>(bends, kMinBendsPerCorner, kMaxBendsPerCorner);
}

TSquareInputs SquareInputs(const T3DCone& c, bool halfPattern) {
    TSquareInputs in;
    in.width = c.square_Bottom_width;
    in.length = c.square_bottom_length;
    if (in.width > 0 && in.length == 0) in.length = in.width;
    in.height = c.square_height;
    in.topDiameter = c.square_top_dia;
    in.xShift = c.square_x_top_shift;
    in.zShift = c.square_y_top_shift;
    in.tilt = c.Square_Top_Angle;
    if (Finite(in.tilt)) in.tilt = std::clamp(in.tilt, -kMaxSquareTopTilt, kMaxSquareTopTilt);
    in.bends = ClampBendsPerCorner(c.Bends_Per_Corner);
    in.halfPattern = halfPattern;
    return in;
}

bool SquareSizesGiven(const TSquareInputs& in) {
    return in.topDiameter > 0 && in.width > 0 && in.height > 0;
}

TEngineMessage CheckSquareInputs(const TSquareInputs& in) {
    // Written so that a size that is not a number fails too.
    for (double size : {in.topDiameter, in.width, in.length, in.height})
        if (!(size >= kMinSquareSize) || !Finite(size)) return TEngineMessage::Window(kNotEnoughDimensions);
    for (double v : {in.xShift, in.zShift, in.tilt})
        if (!Finite(v)) return TEngineMessage::Window(kNotEnoughDimensions);
    for (double v : {in.topDiameter, in.width, in.length, in.height, in.xShift, in.zShift})
        if (std::fabs(v) > kMaxSquareSize) return TEngineMessage::Window("Calculated dimensions are too large");
    return {};
}

const TSquarePoint& TSquareTable::operator[](int k) const {
    const int n = Count();
    return points[static_cast<size_t>(((k % n) + n) % n)];
}

char TSquareTable::CornerLetter(int k) const {
    const int n = Count();
    if (n == 0 || bends <= 0) return 'A';
    const int m = ((k % n) + n) % n;
    return static_cast<char>('A' + ((m + n - 1) % n) / bends);
}

TPoint3D SquareTopPoint(const TSquareInputs& in, double degrees) {
    // The horizontal circle turned about the Z axis through the top centre, as the top plane is.
    const double r = in.topDiameter / 2;
    const double a = DegToRad(degrees), t = DegToRad(in.tilt);
    const double along = r * std::cos(a);  // along the plane's own X direction (cos t, sin t, 0)
    return {static_cast<float>(in.xShift + along * std::cos(t)),
            static_cast<float>(-in.height + along * std::sin(t)),
            static_cast<float>(in.zShift + r * std::sin(a))};
}

TSquareTable build_square_table(const TSquareInputs& in) {
    TSquareTable table;
    table.bends = ClampBendsPerCorner(in.bends);
    const int b = table.bends;
    const std::vector<double> angles = TopAngles(b);
    const int n = static_cast<int>(angles.size());
    const float hw = static_cast<float>(in.width / 2), hl = static_cast<float>(in.length / 2);
    table.points.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        TSquarePoint& e = table.points[static_cast<size_t>(k)];
        e.index = k;
        e.top = SquareTopPoint(in, angles[static_cast<size_t>(k)]);
        if (k >= 1 && k <= b)
            e.corner = {hw, 0, hl};
        else if (k > b && k <= 2 * b)
            e.corner = {-hw, 0, hl};
        else if (k > 2 * b && k <= 3 * b)
            e.corner = {-hw, 0, -hl};
        else
            e.corner = {hw, 0, -hl};
        const TVec3 d = Vec(e.top) - Vec(e.corner);
        const double sum = Dot(d, d);
        e.length = sum > 0 ? static_cast<float>(std::sqrt(sum)) : 0.0f;
    }
    return table;
}

double SquareBendAngle(const TSquareTable& table, int k) {
    const TSquarePoint& e = table[k];
    // The far points of the two faces that meet along the bend line. At a twin pair one face is
    // the flat side face, whose far point is the other corner of that side.
    TVec3 before = Vec(table[k - 1].top), after = Vec(table[k + 1].top);
    if (table.FirstOfTwins(k)) after = Vec(table[k + 1].corner);
    if (table.SecondOfTwins(k)) before = Vec(table[k - 1].corner);

    const TVec3 v = Vec(e.top);
    const TVec3 d = v - Vec(e.corner);
    const double dd = Dot(d, d);
    if (!(dd > 0)) return 180;
    // Both far points projected along the bend line onto the plane through its top point.
    const TVec3 p = (before - v) - (Dot(before - v, d) / dd) * d;
    const TVec3 q = (after - v) - (Dot(after - v, d) / dd) * d;
    if (!(Dot(p, p) > 0) || !(Dot(q, q) > 0)) return 180;
    // The angle between them; atan2 keeps its accuracy near 180, where arccos loses it.
    const TVec3 c = Cross(p, q);
    const double angle = std::atan2(std::sqrt(Dot(c, c)), Dot(p, q)) * kDegPerRad;
    return std::isfinite(angle) ? angle : 180;
}

}  // namespace plandor
