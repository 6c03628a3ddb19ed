#include "core/spiral/SpiralFlight.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "cad/Angles.h"
#include "core/input/Units.h"
#include "core/pattern/DimensionListing.h"
#include "core/pattern/PatternMarks.h"

namespace plandor {

namespace {

using Role = PatternRole;
constexpr double kPi = std::numbers::pi;

// Why the figures make no ring to draw or keep; nothing when they do.
TEngineMessage CheckFigures(const TSpiralRing& g) {
    for (double x : {g.outerHelix, g.innerHelix, g.outerRadius, g.innerRadius, g.angle, g.outerChord,
                     g.innerChord, g.width, g.height})
        if (!std::isfinite(x)) return TEngineMessage::Window("Calculated dimensions are not valid numbers");
    if (g.outerRadius > kMaxSpiralRadius)
        return TEngineMessage::Window("Calculated dimensions are too large");
    return {};
}

void StoreResults(T3DSpiral& s, const TSpiralRing& g) {
    s.Flat_Large_Radius = g.outerRadius;
    s.Flat_Small_Radius = g.innerRadius;
    s.Flat_Angle = g.angle;
    s.Outer_Cord = g.outerChord;
    s.Inner_Cord = g.innerChord;
    s.Flat_Width_X = g.width;
    s.Flat_Height_Y = g.height;
}

// What the typed sizes allow, with the message when they make no flight.
SpiralOutcome CheckInputs(const T3DSpiral& s, TEngineMessage& error) {
    const double sizes[] = {s.Spiral_OD, s.Spiral_ID, s.Spiral_Pitch};
    if (std::all_of(std::begin(sizes), std::end(sizes), [](double v) { return v == 0; }))
        return SpiralOutcome::NoInput;
    // A negative size is as good as a missing one: it never makes a flight.
    if (!std::all_of(std::begin(sizes), std::end(sizes), [](double v) { return v > 0; })) {
        error = TEngineMessage::Window("Not Enough Dimensions");
        return SpiralOutcome::NotEnoughDimensions;
    }
    if (s.Spiral_ID >= s.Spiral_OD) {
        error = TEngineMessage::Window("Error: Small radius is larger than big radius");
        return SpiralOutcome::Refused;
    }
    return SpiralOutcome::Developed;
}

// Height mark on the right and width mark across the middle, for a sector of more than a half
// turn; the height mark's letter and the whole width mark lie on the arrowheads' layer. Then the
// angle mark, whose arcs run from the radial edges to 5 degrees short of the middle: a sector of 10
// degrees or less has no room for them (an arc from above 85 to 85 would go all round).
void AddDimensionMarks(TFlatPattern& p, const T3DSpiral& s, const TSpiralRing& g) {
    const double W = s.Flat_Width_X, Hy = s.Flat_Height_Y;
    const double R = g.outerRadius, r = g.innerRadius, c = g.startAngle(), e = g.endAngle();
    if (g.angle > 180) {
        const TFlatPoint corner = Polar(R, c);
        const double N = corner.y, m = (R + N) / 2, k = 1.3 * R + corner.x, reach = 1.4 * R + corner.x;
        p.Line(Role::DimensionLine, corner.x, N, reach, N);
        p.Line(Role::DimensionLine, 0, R, reach, R);
        p.Line(Role::DimensionLine, k, N, k, m - R / 6);
        p.Line(Role::DimensionLine, k, R, k, m + R / 8);
        AddArrowHead(p, W, Hy, ArrowDirection::Up, k, R);
        AddArrowHead(p, W, Hy, ArrowDirection::Down, k, N);
        AddLetter(p, Role::DimensionArrow, W, Hy, 'Y', k, m);

        p.Line(Role::DimensionArrow, R, 0, R - R / 1.3, 0);
        p.Line(Role::DimensionArrow, -R, 0, R / 1.3 - R, 0);
        AddArrowHead(p, W, Hy, ArrowDirection::Right, R, 0);
        AddArrowHead(p, W, Hy, ArrowDirection::Left, -R, 0);
        AddLetter(p, Role::DimensionArrow, W, Hy, 'X', 0, 0);
    }
    if (g.angle > 10) {
        const double rm = r + (R - r) / 2;
        p.Arc(Role::AngleMark, 0, 0, rm, c, 85);
        p.Arc(Role::AngleMark, 0, 0, rm, 95, e);
        AddLetter(p, Role::DimensionLine, W, Hy, 'A', 0, rm);
    }
}

}  // namespace

TSpiralRing SpiralRing(double D, double d, double P) {
    TSpiralRing g;
    g.bladeWidth = (D - d) / 2;
    g.outerHelix = std::hypot(kPi * D, P);
    g.innerHelix = std::hypot(kPi * d, P);
    // R = Lo w / (Lo - Li) and r = Li w / (Lo - Li), written without the difference of the helix
    // lengths: Lo - Li = pi^2 (D^2 - d^2) / (Lo + Li), which keeps a steep flight (P far above D,
    // the two helices nearly equal) exact instead of cancelling to nothing.
    const double scale = (g.outerHelix + g.innerHelix) / (2 * kPi * kPi * (D + d));
    g.outerRadius = g.outerHelix * scale;
    g.innerRadius = g.innerHelix * scale;
    g.angle = RadToDeg(1 / scale);  // Lo / R
    g.gapAngle = 360 - g.angle;
    const double halfGap = std::sin(DegToRad(g.gapAngle / 2));
    g.outerChord = 2 * g.outerRadius * halfGap;
    g.innerChord = 2 * g.innerRadius * halfGap;
    // Extents of the sector symmetric about +Y. Past a half turn the outer arc reaches both sides
    // and the outer corners are lowest; up to a half turn the corners bound the width and the
    // inner corners are lowest.
    const double lowSine = std::sin(DegToRad(g.startAngle()));
    if (g.angle > 180) {
        g.width = 2 * g.outerRadius;
        g.height = g.outerRadius - g.outerRadius * lowSine;
    } else {
        g.width = 2 * g.outerRadius * std::sin(DegToRad(g.angle / 2));
        g.height = g.outerRadius - g.innerRadius * lowSine;
    }
    return g;
}

int32_t TSpiralDevelopment::ResultCode() const {
    switch (outcome) {
        case SpiralOutcome::NotEnoughDimensions:
            return 1;
        case SpiralOutcome::NoInput:
            return 3;
        default:
            return 0;
    }
}

TSpiralDevelopment DevelopSpiral(const T3DSpiral& spiral, PatternStyle form) {
    TSpiralDevelopment out;
    out.spiral = spiral;
    if ((out.outcome = CheckInputs(spiral, out.error)) != SpiralOutcome::Developed) return out;

    const TSpiralRing g = SpiralRing(spiral.Spiral_OD, spiral.Spiral_ID, spiral.Spiral_Pitch);
    if ((out.error = CheckFigures(g))) {
        out.outcome = SpiralOutcome::Refused;
        return out;
    }
    // As for the cones, the full-size form refuses a sector under a degree; the screen shows it.
    if (form == PatternStyle::FullSize && !(g.angle >= 1)) {
        out.outcome = SpiralOutcome::Refused;
        out.error = TEngineMessage::Window("Error: Flat angle is less than 1 degree");
        return out;
    }
    out.ring = g;
    StoreResults(out.spiral, g);

    TFlatPattern& p = out.pattern;
    const double R = g.outerRadius, r = g.innerRadius, c = g.startAngle(), e = g.endAngle();
    if (form == PatternStyle::FullSize) {
        p.ArcAsChords(Role::Outline, R, c, e);
        p.ArcAsChords(Role::Outline, r, c, e);
    } else {
        p.Arc(Role::Outline, 0, 0, R, c, e);
        p.Arc(Role::Outline, 0, 0, r, c, e);
    }
    const TFlatPoint outer = Polar(R, c), inner = Polar(r, c);
    p.Line(Role::Outline, outer.x, outer.y, inner.x, inner.y);
    p.Line(Role::Outline, -outer.x, outer.y, -inner.x, inner.y);

    if (form == PatternStyle::FullSize) {
        // The frame is the ring's own extents, the Width X and Height Y the window reports, not
        // those of the chords, which fall short of the arcs' widest points.
        const double x = g.width / 2, top = R, bottom = R - g.height;
        p.Line(Role::Frame, -x, bottom, x, bottom);
        p.Line(Role::Frame, x, bottom, x, top);
        p.Line(Role::Frame, x, top, -x, top);
        p.Line(Role::Frame, -x, top, -x, bottom);
    } else {
        AddDimensionMarks(p, out.spiral, g);
    }
    out.outcome = SpiralOutcome::Developed;
    return out;
}

TSpiralDevelopment CalculateSpiral(const T3DSpiral& spiral, bool quiet) {
    TSpiralDevelopment out = DevelopSpiral(spiral);
    if (quiet && out.outcome == SpiralOutcome::NotEnoughDimensions) out.error = {};
    return out;
}

void ListSpiral(TDimensionListing& list, const TSpiralRing& g) {
    list.Line("Spiral Flight Cutting Dimensions");
    list.Line(UnitLongName(list.Units()));
    list.Line("***************");
    auto length = [&](const char* name, double inches) {
        list.Line(std::string(name) + " = " + list.Len(inches));
    };
    auto angle = [&](const char* name, double degrees) {
        list.Line(std::string(name) + " = " + list.Num(degrees));
    };
    length("Outer Radius", g.outerRadius);
    length("Inner Radius", g.innerRadius);
    angle("Angle A", g.angle);
    angle("Gap Angle", g.gapAngle);
    length("Outer Gap Chord", g.outerChord);
    length("Inner Gap Chord", g.innerChord);
    length("Outer Helix Length", g.outerHelix);
    length("Inner Helix Length", g.innerHelix);
    length("Blade Width", g.bladeWidth);
}

TConveyorFlights CountConveyorFlights(const T3DSpiral& developed, double conveyorLength,
                                      const TMaterialSettings& material) {
    TConveyorFlights out;
    if (!(conveyorLength > 0) || !(developed.Spiral_Pitch > 0) || !(developed.Flat_Angle > 0)) return out;
    // Lengths arrive as single-precision inches converted from the display unit, so a conveyor of
    // exactly ten pitches may read as ten and a few millionths; that is still ten flights.
    const double turns = std::ceil(conveyorLength / developed.Spiral_Pitch * (1 - 1e-6));
    if (!(turns <= double(kMaxConveyorTurns))) {
        out.error = TEngineMessage::Window("Conveyor length needs too many flights");
        return out;
    }
    out.turns = std::max<int64_t>(1, static_cast<int64_t>(turns));
    out.area = static_cast<double>(out.turns) * spiral_area(developed);
    out.weight = static_cast<double>(out.turns) * spiral_weight(developed, material);
    return out;
}

}  // namespace plandor
