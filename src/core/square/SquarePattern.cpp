#include "core/square/SquarePattern.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/input/ErrorText.h"
#include "core/input/Units.h"
#include "core/pattern/DimensionListing.h"
#include "core/solid/Vec3.h"
#include "geometry/GeometryOps.h"

namespace plandor {

namespace {

TFlatPoint Middle(const TFlatPoint& a, const TFlatPoint& b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Foot of the perpendicular from p to the line through a and b (a itself when a and b coincide).
TFlatPoint Foot(const TFlatPoint& p, const TFlatPoint& a, const TFlatPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double dd = dx * dx + dy * dy;
    if (!(dd > 0)) return a;
    const double s = ((p.x - a.x) * dx + (p.y - a.y) * dy) / dd;
    return {a.x + s * dx, a.y + s * dy};
}

double TriangleArea(const TFlatPoint& a, const TFlatPoint& b, const TFlatPoint& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

bool Finite(const TFlatPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The point at distance ra from a and rb from b, to the right of a -> b: the third corner of a
// triangle of the transition laid beside the edge a-b. Lengths that miss by rounding give the
// point on the line; circles that miss each other give 905, coincident centres 906.
int PlaceRight(const TFlatPoint& a, const TFlatPoint& b, double ra, double rb, TFlatPoint& p) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d = std::hypot(dx, dy);
    if (!std::isfinite(d) || !std::isfinite(ra) || !std::isfinite(rb)) return calcRadiusNoIntersect;
    if (!(d > 0)) return calcConcentricCircles;
    const double ux = dx / d, uy = dy / d;
    const double along = (ra - rb) * (ra + rb) / (2 * d) + d / 2;
    const double h2 = (ra - along) * (ra + along);
    const double scale = std::max({ra, rb, d});
    if (h2 < -1e-9 * scale * scale) return calcRadiusNoIntersect;
    const double h = std::sqrt(std::max(0.0, h2));
    p = {a.x + along * ux + h * uy, a.y + along * uy - h * ux};
    return calcOk;
}

// Lays the triangles of the transition one beside the other, keeping the flat positions.
class TUnfolder {
  public:
    explicit TUnfolder(const TSquareTable& table) : t(table) {}

    // Lays the triangle (a, b, entry's point) to the right of a -> b: `far` is the 3D point to
    // lay, `ka` and `kb` the 3D points a and b stand for.
    bool Lay(const TFlatPoint& a, const TFlatPoint& b, const TPoint3D& ka, const TPoint3D& kb,
             const TPoint3D& far, TFlatPoint& p) {
        if (code != calcOk) return false;
        code = PlaceRight(a, b, Distance(ka, far), Distance(kb, far), p);
        if (code != calcOk) return false;
        area += TriangleArea(a, b, p);
        return true;
    }

    const TSquareTable& t;
    int code = calcOk;
    double area = 0;
};

}  // namespace

TSquareDevelopment develop_square_pattern(const TSquareInputs& given) {
    using Role = PatternRole;
    TSquareDevelopment out;
    out.inputs = given;
    TSquareInputs& in = out.inputs;
    in.bends = ClampBendsPerCorner(in.bends);
    if (std::isfinite(in.tilt)) in.tilt = std::clamp(in.tilt, -kMaxSquareTopTilt, kMaxSquareTopTilt);
    // Only a centred, level top makes the part symmetric about the plane through both seams.
    if (in.halfPattern && in.ShiftedOrTilted()) {
        in.halfPattern = false;
        out.note = TEngineMessage::Status(kHalfPatternOff);
    }
    out.error = CheckSquareInputs(in);
    if (out.error) return out;

    out.table = build_square_table(in);
    const TSquareTable& t = out.table;
    const int n = t.Count(), b = t.bends;
    auto top = [&](int k) -> const TPoint3D& { return t[k].top; };
    auto corner = [&](int k) -> const TPoint3D& { return t[k].corner; };

    TUnfolder u(t);
    // The +X side face, entries 0 and 1 with corners D and A, laid first: D at the origin, A
    // along +X, the face above.
    const TFlatPoint d0{0, 0}, a0{Distance(corner(0), corner(1)), 0};
    TFlatPoint s0, s1;
    u.Lay(a0, d0, corner(1), corner(0), top(0), s0);
    u.Lay(a0, s0, corner(1), top(0), top(1), s1);
    const TFlatPoint seamTop = Middle(s0, s1);
    const TFlatPoint seamFoot = Foot(seamTop, d0, a0);

    // Walk step i develops entry i + 1 (entry 0 last), its top point and its corner. Every step
    // lays the fan triangle (corner, previous top point, top point); when the entry is the second
    // of a twin pair the side face's first triangle (previous corner, previous top point, new
    // corner) comes before it.
    std::vector<TFlatPoint> flatTop(static_cast<size_t>(n)), flatCorner(static_cast<size_t>(n));
    flatTop[0] = s1;
    flatCorner[0] = a0;
    for (int i = 1; i < n; ++i) {
        const int k = i + 1;
        const TFlatPoint prevTop = flatTop[size_t(i - 1)], prevCorner = flatCorner[size_t(i - 1)];
        TFlatPoint c = prevCorner;
        if (t.SecondOfTwins(k)) u.Lay(prevCorner, prevTop, corner(k - 1), top(k - 1), corner(k), c);
        flatCorner[size_t(i)] = c;
        u.Lay(c, prevTop, corner(k), top(k - 1), top(k), flatTop[size_t(i)]);
    }

    // The closing side: the face of the twin pair the pattern ends at, cut by its seam.
    const int quadrants = in.halfPattern ? 2 : 4;
    const int kEnd = quadrants * b;  // first of the closing twins
    const size_t iEnd = size_t(kEnd - 1);
    TFlatPoint nextCorner, nextTop;
    const double walked = u.area;
    u.Lay(flatCorner[iEnd], flatTop[iEnd], corner(kEnd), top(kEnd), corner(kEnd + 1), nextCorner);
    u.Lay(nextCorner, flatTop[iEnd], corner(kEnd + 1), top(kEnd), top(kEnd + 1), nextTop);
    u.area = walked;  // the closing face is the first face again, or half a face already walked
    if (u.code != calcOk) {
        out.error = TEngineMessage::Window(std::string(IOErrorText(u.code)));
        return out;
    }
    const TFlatPoint endTop = Middle(flatTop[iEnd], nextTop);
    const TFlatPoint endFoot = Foot(endTop, flatCorner[iEnd], nextCorner);

    bool finite = Finite(seamTop) && Finite(seamFoot) && Finite(endTop) && Finite(endFoot);
    for (size_t i = 0; i < size_t(n); ++i) finite = finite && Finite(flatTop[i]) && Finite(flatCorner[i]);
    // Sizes near the float range's end can make a true length overflow the table.
    for (const TSquarePoint& e : t.points) finite = finite && std::isfinite(e.length);
    if (!finite || !std::isfinite(u.area)) {
        out.error = TEngineMessage::Window("Calculated dimensions are not valid numbers");
        return out;
    }
    out.area = u.area;

    // One closed outline: seam up, top edge, closing seam down, bottom edge back.
    TFlatPattern& p = out.pattern;
    auto line = [&p](Role role, const TFlatPoint& a, const TFlatPoint& z) {
        p.Line(role, a.x, a.y, z.x, z.y);
    };
    line(Role::Outline, seamFoot, seamTop);
    line(Role::Outline, seamTop, flatTop[0]);
    for (size_t i = 1; i <= iEnd; ++i) line(Role::Outline, flatTop[i - 1], flatTop[i]);
    line(Role::Outline, flatTop[iEnd], endTop);
    line(Role::Outline, endTop, endFoot);
    line(Role::Outline, endFoot, flatCorner[iEnd]);
    for (size_t i = iEnd; i >= 1; --i)
        if (t.SecondOfTwins(int(i) + 1)) line(Role::Outline, flatCorner[i], flatCorner[i - 1]);
    line(Role::Outline, flatCorner[0], seamFoot);

    for (size_t i = 0; i <= iEnd; ++i) line(Role::BendLine, flatCorner[i], flatTop[i]);

    const TPatternExtents e = p.FrameExtents();
    out.flatWidth = std::fabs(e.maxX - e.minX);
    out.flatHeight = std::fabs(e.maxY - e.minY);
    return out;
}

TSquareDevelopment develop_square_pattern(const T3DCone& cone, bool halfPattern) {
    return develop_square_pattern(SquareInputs(cone, halfPattern));
}

void write_square_bend_angles(TDimensionListing& out, const TSquareTable& t) {
    out.Line("Bend Angles For Square to Round");
    out.Line(UnitLongName(out.Units()));
    out.Line("***************");
    out.Line("First Bend is at Zero Degrees");
    out.Line("(right side in top view of model, going counter-clockwise)");
    const int n = t.Count();
    // Number i is entry i, entry 0 coming last as number 4·B.
    for (int i = 1; i <= n; ++i)
        out.Line("(" + std::to_string(i) + ") Bend Angle=" + out.Num(SquareBendAngle(t, i)));

    out.Line("***************");
    out.Line("True Lengths Of Bend Lines");
    out.Line("(corners A, B, C, D in turn counter-clockwise, A at the first bend;");
    out.Line(" the chord runs from the bend's top point to the next one)");
    for (int i = 1; i <= n; ++i)
        out.Line("(" + std::to_string(i) + ") Corner=" + std::string(1, t.CornerLetter(i)) + " True Length=" +
                 out.Len(t[i].length) + " Chord=" + out.Len(Distance(t[i].top, t[i + 1].top)));
}

}  // namespace plandor
