#include "core/cone/ConeSolver.h"

#include <cmath>
#include <numbers>
#include <string>

#include "cad/Angles.h"

namespace plandor {

namespace {

constexpr double kPi = std::numbers::pi;

double Rad(double degrees) {
    return DegToRad(degrees);
}
double Deg(double radians) {
    return RadToDeg(radians);
}

bool Given(double v) {
    return v > 0;
}

// Completion of the missing dimensions from the trusted ones; the first case that applies wins.
// Stops when the given values cannot describe a cone (a side shorter than the height).
bool Complete(T3DCone& c, std::vector<TEngineMessage>& messages) {
    const double S = c.Cone_X_Top_Shift;
    const bool T = Given(c.Cone_Top_Diameter), B = Given(c.Cone_Bottom_Diameter), H = Given(c.Cone_Height),
               A = Given(c.Side_Angle), L = Given(c.Side_Length);
    const double a = Rad(c.Side_Angle);

    if (T && B && H) return true;  // case 0: A and L stay as typed
    if (A && T && H) {             // case 1
        const double run = c.Cone_Height * std::cos(a) / std::sin(a);
        c.Cone_Bottom_Diameter = c.Cone_Top_Diameter + 2 * run - 2 * S;
        return true;
    }
    if (A && B && H) {  // case 2
        const double run = c.Cone_Height * std::cos(a) / std::sin(a);
        c.Cone_Top_Diameter = c.Cone_Bottom_Diameter - 2 * run + 2 * S;
        return true;
    }
    if (A && B && T) {  // case 3
        const double run = c.Cone_Bottom_Diameter / 2.0 - c.Cone_Top_Diameter / 2.0 + S;
        c.Cone_Height = std::tan(a) * run;
        return true;
    }
    if (A && B && L) {  // case 4
        const double x = c.Side_Length * std::cos(a);
        c.Cone_Top_Diameter = c.Cone_Bottom_Diameter - 2 * x + 2 * S;
        // The side's rise, taken straight from the side: tan(a) times the side's run is the same
        // figure but runs away at a square side (90 degrees), where the run is a rounding remnant.
        c.Cone_Height = c.Side_Length * std::sin(a);
        return true;
    }
    if (A && T && L) {  // case 8
        const double x = c.Side_Length * std::cos(a);
        c.Cone_Bottom_Diameter = c.Cone_Top_Diameter - 2 * S + 2 * x;
        c.Cone_Height = c.Side_Length * std::sin(a);
        return true;
    }
    // Cases 5 and 6 take the side angle from arccos(H / L): a side shorter than the height has none.
    if (H && L && (B || T) && c.Cone_Height > c.Side_Length) {
        messages.push_back(TEngineMessage::Window("Length is shorter than height"));
        return false;
    }
    if (H && B && L) {  // case 5
        c.Side_Angle = 90 - Deg(std::acos(c.Cone_Height / double(c.Side_Length)));
        const double x = c.Side_Length * std::cos(Rad(c.Side_Angle));
        c.Cone_Top_Diameter = c.Cone_Bottom_Diameter - 2 * x + 2 * S;
        return true;
    }
    if (H && T && L) {  // case 6: the bottom corner at distance L from the top's far corner
        c.Side_Angle = 90 - Deg(std::acos(c.Cone_Height / double(c.Side_Length)));
        const double dir = Rad(std::fmod(c.Side_Angle + 180.0, 360.0));
        const double x = S - c.Cone_Top_Diameter / 2.0 + c.Side_Length * std::cos(dir);
        c.Cone_Bottom_Diameter = std::fabs(2 * x);
        return true;
    }
    if (B && T && L) {  // case 7
        const double run = c.Cone_Bottom_Diameter / 2.0 - c.Cone_Top_Diameter / 2.0 + S;
        const double h2 = double(c.Side_Length) * c.Side_Length - run * run;
        if (h2 <= 0)
            messages.push_back(TEngineMessage::Window("Length does not reach bottom dia and top dia"));
        else
            c.Cone_Height = std::sqrt(h2);
    }
    return true;
}

// A solved value that is not a number or absurdly large must never reach drawing or nesting.
TEngineMessage CheckSolvedValues(const T3DCone& c) {
    const double values[] = {c.Cone_Top_Diameter, c.Cone_Bottom_Diameter, c.Cone_Height,
                            c.Side_Angle,        c.Side_Length,          c.Cone_X_Top_Shift};
    for (double v : values)
        if (!std::isfinite(v)) return TEngineMessage::Window("Calculated dimensions are not valid numbers");
    for (double v :
         {c.Cone_Top_Diameter, c.Cone_Bottom_Diameter, c.Cone_Height, c.Side_Length, c.Cone_X_Top_Shift})
        if (std::fabs(v) > kMaxConeLength)
            return TEngineMessage::Window("Calculated dimensions are too large");
    return {};
}

// The message of a missing or non-positive size; the last applicable one wins.
TEngineMessage MissingSize(const T3DCone& c) {
    std::string text = "Not Enough Data Input";
    if (c.Cone_Bottom_Diameter <= 0) text = "Calculated Bottom Dia is <= 0";
    if (c.Cone_Top_Diameter <= 0) text = "Calculated Top Dia is <= 0";
    return TEngineMessage::Window(text);
}

TEngineMessage NotValidNumbers() {
    return TEngineMessage::Window("Calculated dimensions are not valid numbers");
}

}  // namespace

double EllipsePerimeter(double d, double w) {
    if (w == 0) return kPi * d;
    const double a = d / 2, b = w / 2;
    return kPi * (3 * (a + b) - std::sqrt((3 * b + a) * (b + 3 * a)));
}

double EquivalentRoundDiameter(double d, double w) {
    return w == 0 ? d : EllipsePerimeter(d, w) / kPi;
}

double CylinderPerimeter(const T3DCone& c) {
    return EllipsePerimeter(c.Cone_Top_Diameter, c.Top_Ellipse_Width);
}

double RoundTopDiameter(const T3DCone& c) {
    return EquivalentRoundDiameter(c.Cone_Top_Diameter, c.Top_Ellipse_Width);
}
double RoundBottomDiameter(const T3DCone& c) {
    return EquivalentRoundDiameter(c.Cone_Bottom_Diameter, c.Bottom_Ellipse_Width);
}

double CylinderTolerance(int units) {
    return units == 0 ? 1.0 / 32 : 0.8 / 25.4;
}

TSolveOutcome SolveCone(T3DCone& c, std::string_view decimalSeparator, int units) {
    TSolveOutcome out;
    c.Top_Dia_Used = c.Bot_Dia_Used = c.Cone_Height_Used = c.Side_Angle_Used = c.Side_Length_Used = false;

    const bool T = Given(c.Cone_Top_Diameter), B = Given(c.Cone_Bottom_Diameter), H = Given(c.Cone_Height),
               A = Given(c.Side_Angle), L = Given(c.Side_Length);
    if (H && B && T) {
        if (c.Cone_Bottom_Diameter < c.Cone_Top_Diameter) {
            out.messages.push_back(TEngineMessage::Status("ERROR: Top Dia is Larger Than Bottom Dia."));
            return out;
        }
        c.Top_Dia_Used = c.Bot_Dia_Used = c.Cone_Height_Used = true;
    } else if (A && B && T) {
        c.Side_Angle_Used = c.Bot_Dia_Used = c.Top_Dia_Used = true;
    } else if (A && B && H) {
        c.Side_Angle_Used = c.Bot_Dia_Used = c.Cone_Height_Used = true;
    } else if (A && T && H) {
        c.Side_Angle_Used = c.Top_Dia_Used = c.Cone_Height_Used = true;
    } else if (A && B && L) {
        c.Side_Angle_Used = c.Bot_Dia_Used = c.Side_Length_Used = true;
    } else if (A && T && L) {
        c.Side_Angle_Used = c.Top_Dia_Used = c.Side_Length_Used = true;
    } else if (H && B && L) {
        c.Cone_Height_Used = c.Bot_Dia_Used = c.Side_Length_Used = true;
    } else if (H && T && L) {
        c.Cone_Height_Used = c.Top_Dia_Used = c.Side_Length_Used = true;
    } else if (B && T && L) {
        c.Bot_Dia_Used = c.Top_Dia_Used = c.Side_Length_Used = true;
    }

    // The values as read, put back when solving gives something unusable, so no NaN or absurd
    // size stays behind in the record or is written back into a field.
    const T3DCone asRead = c;
    auto fail = [&] {
        c.Cone_Top_Diameter = asRead.Cone_Top_Diameter;
        c.Cone_Bottom_Diameter = asRead.Cone_Bottom_Diameter;
        c.Cone_Height = asRead.Cone_Height;
        c.Side_Angle = asRead.Side_Angle;
        c.Side_Length = asRead.Side_Length;
        return out;
    };
    if (!Complete(c, out.messages)) return fail();

    // An elliptical end keeps its typed long axis in the record: the shop builds that ellipse,
    // and the pattern, listing and solid all read it. The equivalent round diameters serve only
    // the sums that need a round end (the taper test here, the cone's developed sizes).
    if (TEngineMessage m = CheckSolvedValues(c)) {
        out.messages.push_back(std::move(m));
        return fail();
    }

    // A shop rolls a cylinder when the two diameters agree within what it can hold; a taper of a
    // fraction of a degree over a tall part is still a cone of very different ends.
    if (std::fabs(double(c.Cone_Bottom_Diameter) - c.Cone_Top_Diameter) <= CylinderTolerance(units)) {
        c.is_cylinder = true;
        out.messages.push_back(TEngineMessage::Status(
            "Cone taper is less than 0" + std::string(decimalSeparator) + "5 degrees. Making Cylinder."));
        c.Cone_Bottom_Diameter = c.Cone_Top_Diameter;
    } else {
        c.is_cylinder = false;
    }
    out.solved = true;
    return out;
}

TEngineMessage SizeCylinder(T3DCone& c, const TSegmentAngleSource& segmentAngle) {
    c.Cone_X_Top_Shift = 0;
    if (!(c.Cone_Top_Diameter > 0 && c.Cone_Bottom_Diameter > 0 && c.Cone_Height > 0)) return MissingSize(c);
    c.Side_Angle = 0;
    c.Side_Length = c.Cone_Height;
    const double p = CylinderPerimeter(c);
    if (!(p > 0) || !std::isfinite(p)) return NotValidNumbers();  // a negative ellipse axis has none
    const double s = c.segment_angle = segmentAngle();
    c.Flat_Width_X = s > 0 ? p * s / 360 : p;
    const double o = c.Overlap_Side_Amount;
    if (o > 0) {
        c.overlap_large_rad_point = {o / 2 + c.Flat_Width_X / 2.0, c.Cone_Height / 2.0, 0};
        c.overlap_small_rad_point = {o / 2 + c.Flat_Width_X / 2.0, -c.Cone_Height / 2.0, 0};
        c.Overlap_Cone_Width = o + c.Flat_Width_X;
        c.Overlap_Cone_Height = c.Cone_Height;
    }
    return {};
}

TEngineMessage SizeCone(T3DCone& c, const std::function<void()>& sides,
                        const TSegmentAngleSource& segmentAngle) {
    const double H = c.Cone_Height;
    if (c.Cone_Top_Diameter <= 0 || c.Cone_Bottom_Diameter <= 0 || H <= 0) return MissingSize(c);
    const double T = RoundTopDiameter(c), B = RoundBottomDiameter(c);
    if (!(T > 0) || !(B > 0) || !std::isfinite(T) || !std::isfinite(B)) return NotValidNumbers();
    if (T > B) return TEngineMessage::Status("Error: Top Dia is Larger than Bottom Dia");
    const double run = (B - T) / 2 + c.Cone_X_Top_Shift;
    c.Side_Angle = VectorAngle(0, 0, run, H);
    c.Side_Length = std::sqrt(H * H + run * run);
    sides();

    const double beta = std::atan((B - T) * 0.5 / H);
    if (std::sin(beta) == 0 || std::cos(beta) == 0)
        return TEngineMessage::Window("Angle is too big");
    const double E = H / std::cos(beta);
    const double R = B / (2 * std::sin(beta));
    const double r = R - E;
    const double phi = 2 * kPi * std::sin(beta);
    const double s = c.segment_angle = segmentAngle();
    const double phiS = s > 0 ? phi * s / 360 : phi;
    const double K = phiS < kPi ? R * std::sin(phiS / 2) : R;
    const double theta = Deg(phiS);
    const double a0 = 90 - theta / 2;
    for (double v : {R, r, phi, K})
        if (!std::isfinite(v) || std::fabs(v) > 1e9) return NotValidNumbers();

    c.Full_Flat_Angle = Deg(phi);
    c.Flat_Width_X = 2 * K;
    c.Flat_Large_Radius = R;
    c.Flat_Small_Radius = r;
    c.Inner_Corner_X = r * std::cos(Rad(a0));
    if (!IsModifiedCone(c)) c.Flat_Angle = theta;

    const double o = c.Overlap_Side_Amount;
    if (o > 0) {
        // The side edge moved by o away from the segment, perpendicular to itself.
        const double ox = o * std::cos(Rad(a0 - 90)), oy = o * std::sin(Rad(a0 - 90));
        c.overlap_large_rad_point = {R * std::cos(Rad(a0)) + ox, R * std::sin(Rad(a0)) + oy, 0};
        c.overlap_small_rad_point = {r * std::cos(Rad(a0)) + ox, r * std::sin(Rad(a0)) + oy, 0};
    }
    return {};
}

void AdjustDiametersForThickness(T3DCone& cone) {
    if (!(cone.thickness > 0.01)) return;
    const double halfThickness = cone.thickness / 2.0;
    double phi;
    switch (cone.dim_side) {
        case 1:
            phi = cone.Side_Angle + 90.0;
            break;  // measured to the outside
        case 2:
            phi = cone.Side_Angle - 90.0;
            break;  // measured to the inside
        default:
            return;  // already the middle
    }
    const double a = halfThickness * std::cos(phi / kDegPerRad);
    cone.Cone_Top_Diameter += 2 * a;
    cone.Cone_Bottom_Diameter += 2 * a;
    // An elliptical end's short axis moves through the material as its long axis does.
    if (cone.Top_Ellipse_Width != 0) cone.Top_Ellipse_Width += 2 * a;
    if (cone.Bottom_Ellipse_Width != 0) cone.Bottom_Ellipse_Width += 2 * a;
}

void AdjustSolvedDiametersForThickness(T3DCone& c) {
    const double typed = c.Side_Angle;
    c.Side_Angle = c.is_cylinder ? 90.0
                                 : VectorAngle(0, 0, (c.Cone_Bottom_Diameter - c.Cone_Top_Diameter) / 2.0 + c.Cone_X_Top_Shift,
                                               c.Cone_Height);
    AdjustDiametersForThickness(c);
    c.Side_Angle = typed;
}

bool IsModifiedCone(const T3DCone& cone) {
    return cone.Cone_X_Top_Shift != 0 || cone.CONE_TOP_ANGLE != 0 || cone.CONE_BOTTOM_ANGLE != 0 ||
           cone.Top_Ellipse_Width != 0 || cone.Bottom_Ellipse_Width != 0;
}
bool IsShiftedSquareTop(const T3DCone& cone) {
    return cone.square_x_top_shift != 0 || cone.square_y_top_shift != 0 || cone.Square_Top_Angle != 0;
}
bool IsEllipticalTop(const T3DCone& cone) {
    return cone.Top_Ellipse_Width != 0;
}
bool IsEllipticalBottom(const T3DCone& cone) {
    return cone.Bottom_Ellipse_Width != 0;
}
bool IsCutCylinder(const T3DCone& cone) {
    return cone.is_cylinder && (cone.CONE_TOP_ANGLE != 0 || cone.CONE_BOTTOM_ANGLE != 0);
}
bool IsMixedEndCylinder(const T3DCone& cone) {
    return cone.is_cylinder && cone.Top_Ellipse_Width != cone.Bottom_Ellipse_Width;
}

}  // namespace plandor
