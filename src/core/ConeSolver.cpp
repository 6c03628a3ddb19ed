/*
 * Solves a cone or cylinder from the dimensions typed into the form, then derives its flat
 * pattern. SolveCone records which three given values it trusts and fills the rest through
 * Complete. If the result is not finite or is too large, it restores the values as read, and a
 * side within half a degree of vertical is flagged as a cylinder. ValidateCone and
 * ValidateCylinder check the sizes, write derived values back into form fields under change
 * suppression, and compute the developed radii, flat angle, width and overlap points. Elliptical
 * ends enter the sums only through their equivalent round diameters.
 */
#include "core/ConeSolver.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/FieldReaders.h"
#include "core/LayoutQueries.h"
#include "core/Units.h"
#include "core/ValueFormat.h"

namespace plandor {

namespace {

constexpr double kPi = std::numbers::pi;

double Rad(double degrees) {
    return degrees / kConeDegPerRad;
}
double Deg(double radians) {
    return radians * kConeDegPerRad;
}

// Zero, negative and NaN values all count as missing, since NaN > 0 is false.
bool Given(float v) {
    return v > 0;
}

// Runs fn with the change-suppression flag set, so the window ignores the text the system writes.
template <typename Fn>
void Suppressed(TAppState& state, Fn fn) {
    // Restores the earlier flag rather than clearing it, so a call made while suppression is
    // already on leaves it on.
    const bool was = state.Form.ChangeSuppressed;
    state.Form.ChangeSuppressed = true;
    fn();
    state.Form.ChangeSuppressed = was;
}

void Message(TAppState& state, const std::string& text) {
    state.Messages.ShowMessageWindow(text, "", 0);
}

// The "####.####" pattern: up to four decimals, no forced integer digit (0.5 is ".5").
std::string FormatNoLeadingZero(float value, const TNumberFormat& format) {
    // With "." as separator, a FormatValue result of "0.5" becomes ".5", "-0.25" becomes "-.25",
    // and a plain "0" becomes an empty field.
    std::string text = FormatValue(value, format);
    if (text == "0") return "";
    if (text.rfind("0" + format.DecimalSeparator, 0) == 0) return text.substr(1);
    if (text.rfind("-0" + format.DecimalSeparator, 0) == 0) return "-" + text.substr(2);
    return text;
}

// Completion of the missing dimensions from the trusted ones; the first case that applies wins.
// False when the given values cannot describe a cone (a side shorter than the height).
bool Complete(TAppState& state) {
    T3DCone& c = state.Cone;
    // S is the top's sideways shift; each case adds or removes it where the half-diameter
    // difference becomes the side's horizontal run.
    const double S = c.Cone_X_Top_Shift;
    const bool T = Given(c.Cone_Top_Diameter), B = Given(c.Cone_Bottom_Diameter), H = Given(c.Cone_Height),
               A = Given(c.Side_Angle), L = Given(c.Side_Length);
    // Computed even when no angle is given; only the cases that test A read it.
    const double a = Rad(c.Side_Angle);

    if (T && B && H) return true;  // case 0: A and L stay as typed
    if (A && T && H) {             // case 1
        // The run is H·cot(a). For example, H = 10 and a = 45° give a run of 10, so T = 20 with S
        // = 0 yields B = 20 + 20 = 40.
        const double run = c.Cone_Height * std::cos(a) / std::sin(a);
        c.Cone_Bottom_Diameter = static_cast<float>(c.Cone_Top_Diameter + 2 * run - 2 * S);
        return true;
    }
    if (A && B && H) {  // case 2
        const double run = c.Cone_Height * std::cos(a) / std::sin(a);
        c.Cone_Top_Diameter = static_cast<float>(c.Cone_Bottom_Diameter - 2 * run + 2 * S);
        return true;
    }
    if (A && B && T) {  // case 3
        // B = 40, T = 20, S = 0 give a run of 10, so a = 45° gives H = tan(45°)·10 = 10.
        const double run = c.Cone_Bottom_Diameter / 2.0 - c.Cone_Top_Diameter / 2.0 + S;
        c.Cone_Height = static_cast<float>(std::tan(a) * run);
        return true;
    }
    if (A && B && L) {  // case 4
        // x is the side's horizontal projection. L = 14.142 at 45° gives x = 10, so B = 40 gives T
        // = 20, and then H = 10.
        const double x = c.Side_Length * std::cos(a);
        c.Cone_Top_Diameter = static_cast<float>(c.Cone_Bottom_Diameter - 2 * x + 2 * S);
        const double run = (c.Cone_Bottom_Diameter - c.Cone_Top_Diameter) / 2.0 + S;
        c.Cone_Height = static_cast<float>(std::tan(a) * run);
        return true;
    }
    if (A && T && L) {  // case 8
        // Mirror of case 4, building the bottom outward from the top.
        const double x = c.Side_Length * std::cos(a);
        c.Cone_Bottom_Diameter = static_cast<float>(c.Cone_Top_Diameter - 2 * S + 2 * x);
        const double run = (c.Cone_Bottom_Diameter - c.Cone_Top_Diameter) / 2.0 + S;
        c.Cone_Height = static_cast<float>(std::tan(a) * run);
        return true;
    }
    // Cases 5 and 6 take the side angle from arccos(H / L): a side shorter than the height has none.
    if (H && L && (B || T) && c.Cone_Height > c.Side_Length) {
        // Returning false makes SolveCone put back the values as read.
        Message(state, "Length is shorter than height");
        return false;
    }
    if (H && B && L) {  // case 5
        // acos(H/L) is the side's angle from vertical, so 90 minus it is the angle from
        // horizontal. For example, H = 10 and L = 14.142 give acos(0.7071) = 45°, so the angle is
        // 45°.
        c.Side_Angle = static_cast<float>(90 - Deg(std::acos(c.Cone_Height / double(c.Side_Length))));
        const double x = c.Side_Length * std::cos(Rad(c.Side_Angle));
        c.Cone_Top_Diameter = static_cast<float>(c.Cone_Bottom_Diameter - 2 * x + 2 * S);
        return true;
    }
    if (H && T && L) {  // case 6: the bottom corner at distance L from the top's far corner
        c.Side_Angle = static_cast<float>(90 - Deg(std::acos(c.Cone_Height / double(c.Side_Length))));
        // dir points from the top corner back down the side. T = 20, S = 0, L = 14.142 and a 45°
        // angle give x = −10 − 10 = −20, and fabs makes B = 40.
        const double dir = Rad(std::fmod(c.Side_Angle + 180.0, 360.0));
        const double x = S - c.Cone_Top_Diameter / 2.0 + c.Side_Length * std::cos(dir);
        c.Cone_Bottom_Diameter = static_cast<float>(std::fabs(2 * x));
        return true;
    }
    if (B && T && L) {  // case 7
        const double run = c.Cone_Bottom_Diameter / 2.0 - c.Cone_Top_Diameter / 2.0 + S;
        // Pythagoras: B = 40, T = 20, S = 0 and L = 14.142 give a run of 10 and h² ≈ 100, so H ≈
        // 10.
        const double h2 = double(c.Side_Length) * c.Side_Length - run * run;
        // This case only reports: the height keeps its value and the function still returns true.
        if (h2 <= 0)
            Message(state, "Length does not reach bottom dia and top dia");
        else
            c.Cone_Height = static_cast<float>(std::sqrt(h2));
    }
    // Reached also when no case applies; the missing values stay as they were, for the validators'
    // size checks to report.
    return true;
}

// A solved value that is not a number or absurdly large must never reach drawing or nesting.
bool SolvedValuesSane(TAppState& state) {
    const T3DCone& c = state.Cone;
    // Side_Angle is checked only for being finite; the length limit covers the other five values.
    const float values[] = {c.Cone_Top_Diameter, c.Cone_Bottom_Diameter, c.Cone_Height,
                            c.Side_Angle,        c.Side_Length,          c.Cone_X_Top_Shift};
    for (float v : values) {
        if (!std::isfinite(v)) {
            Message(state, "Calculated dimensions are not valid numbers");
            return false;
        }
    }
    for (float v :
         {c.Cone_Top_Diameter, c.Cone_Bottom_Diameter, c.Cone_Height, c.Side_Length, c.Cone_X_Top_Shift}) {
        if (std::fabs(v) > kMaxConeLength) {
            Message(state, "Calculated dimensions are too large");
            return false;
        }
    }
    return true;
}

// The message of a missing or non-positive size; the last applicable one wins.
void ReportMissingSize(TAppState& state) {
    // The top check comes last, so it wins when both diameters are non-positive. When both are
    // positive, the generic text remains.
    const T3DCone& c = state.Cone;
    std::string text = "Not Enough Data Input";
    if (c.Cone_Bottom_Diameter <= 0) text = "Calculated Bottom Dia is <= 0";
    if (c.Cone_Top_Diameter <= 0) text = "Calculated Top Dia is <= 0";
    Message(state, text);
}

}  // namespace

// Gives the direction from point 1 to point 2 in degrees, anticlockwise from +x, folded into [0,
// 360). Coincident points give 0. A zero dx or dy is nudged to 1e-7, which keeps the atan argument
// finite. The matching shift of x1 or y1 puts an axis-aligned direction into one quadrant branch.
// Example: (0, 0) to (−1, 1) gives g = 45, and x2 < x1, y2 > y1 select 180 − 45 = 135.
double DirectionAngle(double x1, double y1, double x2, double y2) {
    if (x1 == x2 && y1 == y2) return 0;
    double dy = std::fabs(y2 - y1);
    if (dy == 0) {
        dy = 1e-7;
        y1 += 1e-7;
    }
    double dx = std::fabs(x2 - x1);
    if (dx == 0) {
        dx = 1e-7;
        x1 += 1e-7;
    }
    const double g = Deg(std::atan(dy / dx));
    double angle = g;
    if (x2 < x1 && y2 > y1)
        angle = 180 - g;
    else if (x2 < x1 && y2 < y1)
        angle = 180 + g;
    else if (x2 > x1 && y2 < y1)
        angle = 360 - g;
    angle = std::fmod(angle, 360.0);
    if (angle < 0) angle += 360;
    return angle;
}

// Ramanujan's approximation with semi-axes d/2 and w/2; a width of zero means a circle. Check: d =
// w = 2 gives π(6 − √16) = 2π.
double EllipsePerimeter(double d, double w) {
    if (w == 0) return kPi * d;
    const double a = d / 2, b = w / 2;
    return kPi * (3 * (a + b) - std::sqrt((3 * b + a) * (b + 3 * a)));
}

// The round diameter with the same perimeter as the ellipse.
double EquivalentRoundDiameter(double d, double w) {
    return w == 0 ? d : EllipsePerimeter(d, w) / kPi;
}

bool SolveCone(TAppState& state) {
    T3DCone& c = state.Cone;
    // Cleared first, so only the triple chosen by this call stays marked for ColourConeFields.
    c.Top_Dia_Used = c.Bot_Dia_Used = c.Cone_Height_Used = c.Side_Angle_Used = c.Side_Length_Used = false;

    const bool T = Given(c.Cone_Top_Diameter), B = Given(c.Cone_Bottom_Diameter), H = Given(c.Cone_Height),
               A = Given(c.Side_Angle), L = Given(c.Side_Length);
    if (H && B && T) {
        // Only this triple is rejected here for a top wider than the bottom; ValidateCone repeats
        // the test on round diameters.
        if (c.Cone_Bottom_Diameter < c.Cone_Top_Diameter) {
            state.Form.SetStatus("ERROR: Top Dia is Larger Than Bottom Dia.");
            return false;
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
    // Restores only the five dimensions Complete can change; shift, ellipse widths and the Used
    // flags stay as they are.
    auto fail = [&] {
        c.Cone_Top_Diameter = asRead.Cone_Top_Diameter;
        c.Cone_Bottom_Diameter = asRead.Cone_Bottom_Diameter;
        c.Cone_Height = asRead.Cone_Height;
        c.Side_Angle = asRead.Side_Angle;
        c.Side_Length = asRead.Side_Length;
        return false;
    };
    if (!Complete(state)) return fail();

    // An elliptical end keeps its typed long axis in the record: the shop builds that ellipse,
    // and the pattern, listing and solid all read it. The equivalent round diameters serve only
    // the sums that need a round end (the taper test here, the cone's developed sizes).
    if (!SolvedValuesSane(state)) return fail();

    // e is the direction from the bottom edge (B/2, 0) to the top edge (T/2, H), so f is the
    // side's angle above horizontal. For example, B = 40, T = 20 and H = 10 give e = 135 and f =
    // 45. A vertical side gives f = 90, which makes it a cylinder. The shift is not part of this
    // test.
    const double e =
        DirectionAngle(RoundBottomDiameter(c) / 2.0, 0, RoundTopDiameter(c) / 2.0, c.Cone_Height);
    const double f = 180 - e;
    if (f > 89.5 && f < 90.5) {
        c.is_cylinder = true;
        // The decimal separator is spliced in so the message matches the number format in use.
        state.Form.SetStatus("Cone taper is less than 0" + state.Format.DecimalSeparator +
                             "5 degrees. Making Cylinder.");
        c.Cone_Bottom_Diameter = c.Cone_Top_Diameter;
    } else {
        c.is_cylinder = false;
    }
    return true;
}

void ColourConeFields(TAppState& state) {
    const T3DCone& c = state.Cone;
    // Trusted inputs get kFieldUsedColor; every other cone field gets kFieldComputedColor.
    const std::pair<const char*, bool> fields[] = {{"ConeBottomDiameter", c.Bot_Dia_Used},
                                                   {"ConeTopDiameter", c.Top_Dia_Used},
                                                   {"ConeHeight", c.Cone_Height_Used},
                                                   {"SideAngle", c.Side_Angle_Used},
                                                   {"SideLength", c.Side_Length_Used}};
    for (const auto& [name, used] : fields)
        state.Form[name].color = used ? kFieldUsedColor : kFieldComputedColor;
}

float ReadSegmentAngle(TAppState& state) {
    float s = ReadFieldOnEdit(state, "SegmentAngleEdit");
    // A negative value passes here, but the callers' s > 0 tests treat it like 0, meaning a full
    // pattern.
    if (!(s <= 350)) s = 0;  // also catches a value that is not a number
    state.Cone.segment_angle = s;
    return s;
}

double CylinderPerimeter(const T3DCone& c) {
    // The cylinder's perimeter is taken from the top end alone.
    return EllipsePerimeter(c.Cone_Top_Diameter, c.Top_Ellipse_Width);
}

double RoundTopDiameter(const T3DCone& c) {
    return EquivalentRoundDiameter(c.Cone_Top_Diameter, c.Top_Ellipse_Width);
}
double RoundBottomDiameter(const T3DCone& c) {
    return EquivalentRoundDiameter(c.Cone_Bottom_Diameter, c.Bottom_Ellipse_Width);
}

bool ValidateCylinder(TAppState& state) {
    T3DCone& c = state.Cone;
    // A cylinder has no shift, so both the record and its field are forced to zero.
    c.Cone_X_Top_Shift = 0;
    state.Form.SetStatus(state.Form.Status(), true);
    Suppressed(state, [&] { state.Form["ConeTopXShift"].text = "0"; });

    if (!(c.Cone_Top_Diameter > 0 && c.Cone_Bottom_Diameter > 0 && c.Cone_Height > 0)) {
        ReportMissingSize(state);
        return false;
    }
    c.Side_Angle = 0;
    // The side length equals the height for an upright wall.
    c.Side_Length = c.Cone_Height;
    const double p = CylinderPerimeter(c);
    if (!(p > 0) || !std::isfinite(p)) {  // a negative ellipse axis has no perimeter
        Message(state, "Calculated dimensions are not valid numbers");
        return false;
    }
    ColourConeFields(state);
    const double s = ReadSegmentAngle(state);
    // A segment takes its share of the perimeter. For example, d = 20 gives p = 62.83, and s = 90
    // gives a width of 15.71.
    c.Flat_Width_X = static_cast<float>(s > 0 ? p * s / 360 : p);
    const double o = c.Overlap_Side_Amount;
    if (o > 0) {
        // The panel is centred on the origin, so the overlap edge sits at o/2 + W/2, spanning the
        // height; the total width becomes o + W.
        c.overlap_large_rad_point = {o / 2 + c.Flat_Width_X / 2.0, c.Cone_Height / 2.0, 0};
        c.overlap_small_rad_point = {o / 2 + c.Flat_Width_X / 2.0, -c.Cone_Height / 2.0, 0};
        c.Overlap_Cone_Width = static_cast<float>(o + c.Flat_Width_X);
        c.Overlap_Cone_Height = c.Cone_Height;
    }
    return true;
}

bool ValidateCone(TAppState& state) {
    T3DCone& c = state.Cone;
    const double H = c.Cone_Height;
    if (c.Cone_Top_Diameter <= 0 || c.Cone_Bottom_Diameter <= 0 || H <= 0) {
        ReportMissingSize(state);
        return false;
    }
    const double T = RoundTopDiameter(c), B = RoundBottomDiameter(c);
    if (!(T > 0) || !(B > 0) || !std::isfinite(T) || !std::isfinite(B)) {  // e.g. a negative ellipse width
        Message(state, "Calculated dimensions are not valid numbers");
        return false;
    }
    if (T > B) {
        state.Form.SetStatus("Error: Top Dia is Larger than Bottom Dia");
        return false;
    }
    // The run includes the shift. A run of 10 with H = 10 gives a 45° side and a length of 14.142;
    // a negative run yields an angle above 90°.
    const double run = (B - T) / 2 + c.Cone_X_Top_Shift;
    c.Side_Angle = static_cast<float>(DirectionAngle(0, 0, run, H));
    c.Side_Length = static_cast<float>(std::sqrt(H * H + run * run));
    state.Form.ChangeSuppressed = true;
    state.Form["SideAngle"].text = FormatNoLeadingZero(c.Side_Angle, state.Format);
    // The angle is shown in degrees and the length in display units through ToDisplay.
    state.Form["SideLength"].text = FormatNoLeadingZero(ToDisplay(state, c.Side_Length), state.Format);
    state.Form.ChangeSuppressed = false;

    // beta is the half-apex angle from vertical, without the shift. A float sine of zero means the
    // ends are equal (no apex), and the developed radius would divide by zero.
    const double beta = std::atan((B - T) * 0.5 / H);
    if (static_cast<float>(std::sin(beta)) == 0 || static_cast<float>(std::cos(beta)) == 0) {
        Message(state, "Angle is too big");
        return false;
    }
    // E is the slant height, R the apex-to-bottom distance (large flat radius), r the small
    // radius, and phi the full sector angle, whose arc R·phi equals πB. B = 40, T = 20 and H = 10
    // give β = 45°, E = 14.142, R = 28.284, r = 14.142 and phi ≈ 4.443 rad (254.6°).
    const double E = H / std::cos(beta);
    const double R = B / (2 * std::sin(beta));
    const double r = R - E;
    const double phi = 2 * kPi * std::sin(beta);
    const double s = ReadSegmentAngle(state);
    const double phiS = s > 0 ? phi * s / 360 : phi;
    // Below 180° the width is the chord 2R·sin(phiS/2); a wider sector spans 2R. The 254.6°
    // example therefore gives a width of 56.57.
    const double K = phiS < kPi ? R * std::sin(phiS / 2) : R;
    const double theta = Deg(phiS);
    // The sector is centred on +y, so its edge lies at 90 − θ/2 degrees, which is −37.3° in the
    // example.
    const double a0 = 90 - theta / 2;
    for (double v : {R, r, phi, K}) {
        if (!std::isfinite(v) || std::fabs(v) > 1e9) {
            Message(state, "Calculated dimensions are not valid numbers");
            return false;
        }
    }

    c.Full_Flat_Angle = static_cast<float>(Deg(phi));
    c.Flat_Width_X = static_cast<float>(2 * K);
    ColourConeFields(state);
    c.Flat_Large_Radius = static_cast<float>(R);
    c.Flat_Small_Radius = static_cast<float>(r);
    c.Inner_Corner_X = static_cast<float>(r * std::cos(Rad(a0)));
    // A modified cone keeps the Flat_Angle it already holds.
    if (!IsModifiedCone(c)) c.Flat_Angle = static_cast<float>(theta);

    const double o = c.Overlap_Side_Amount;
    if (o > 0) {
        // The side edge moved by o away from the segment, perpendicular to itself.
        const double ox = o * std::cos(Rad(a0 - 90)), oy = o * std::sin(Rad(a0 - 90));
        c.overlap_large_rad_point = {R * std::cos(Rad(a0)) + ox, R * std::sin(Rad(a0)) + oy, 0};
        c.overlap_small_rad_point = {r * std::cos(Rad(a0)) + ox, r * std::sin(Rad(a0)) + oy, 0};
    }
    return true;
}

void AdjustSolvedDiametersForThickness(T3DCone& c) {
    const float typed = c.Side_Angle;
    // Side_Angle is temporarily set to the solved slope (90 for a cylinder, otherwise from the
    // shift-inclusive run) for AdjustDiametersForThickness, then set back to the value held before
    // the call.
    c.Side_Angle = c.is_cylinder
                       ? 90.0f
                       : static_cast<float>(DirectionAngle(
                             0, 0, (c.Cone_Bottom_Diameter - c.Cone_Top_Diameter) / 2.0 + c.Cone_X_Top_Shift,
                             c.Cone_Height));
    AdjustDiametersForThickness(c);
    c.Side_Angle = typed;
}

}  // namespace plandor
