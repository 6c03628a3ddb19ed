/*
 * Answers layout questions from the application state. The shared quantities come from the
 * square-to-round fields while that layout is current and from the cone fields otherwise. Cone
 * kinds are classified by testing fields for nonzero values, and the bend count is read from the
 * bends control. Every function only reads, except AdjustDiametersForThickness, which rewrites the
 * two cone diameters in the record.
 */
#include "core/LayoutQueries.h"

#include <cmath>
#include <limits>

#include "core/AppState.h"

namespace plandor {

bool IsSquareToRound(const TAppState& app) {
    return app.LayoutType == kLayoutSquareToRound;
}

float TopDiameter(const TAppState& app) {
    return IsSquareToRound(app) ? app.Cone.square_top_dia : app.Cone.Cone_Top_Diameter;
}
float BottomSize(const TAppState& app) {
    return IsSquareToRound(app) ? app.Cone.square_Bottom_width : app.Cone.Cone_Bottom_Diameter;
}
float LayoutHeight(const TAppState& app) {
    return IsSquareToRound(app) ? app.Cone.square_height : app.Cone.Cone_Height;
}
float TopXShift(const TAppState& app) {
    return IsSquareToRound(app) ? app.Cone.square_x_top_shift : app.Cone.Cone_X_Top_Shift;
}
float TopYShift(const TAppState& app) {
    // The cone layout has no Y shift, so outside square-to-round this is always 0.
    return IsSquareToRound(app) ? app.Cone.square_y_top_shift : 0.0f;
}
float TopTilt(const TAppState& app) {
    return IsSquareToRound(app) ? app.Cone.Square_Top_Angle : app.Cone.CONE_TOP_ANGLE;
}

bool IsModifiedCone(const T3DCone& cone) {
    // These are exact comparisons, so even a tiny nonzero shift, tilt or ellipse width makes the
    // cone modified.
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

int32_t BendCount(const TAppState& app) {
    const double value = app.Form["BendConeSpinBox"].value;
    if (!(value >= 4)) return 0;  // also NaN
    // A value beyond the integer range cannot be a real bend count; cap it rather than overflow.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    // Truncation, not rounding: 4.9 gives 4.
    return static_cast<int32_t>(std::trunc(value));
}

void AdjustDiametersForThickness(T3DCone& cone) {
    // A thickness of 0.01 or less, or NaN, leaves the diameters unchanged.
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
    // For example, with Side_Angle 60, thickness 0.2 and dim_side 1, phi is 150 and a is about
    // -0.0866, so each diameter shrinks by about 0.173. With dim_side 2, phi is -30 and each
    // diameter grows by the same amount. With a 90 degree wall and dim_side 1, each diameter
    // shrinks by the full thickness.
    const double a = halfThickness * std::cos(phi / kDegPerRad);
    cone.Cone_Top_Diameter = static_cast<float>(cone.Cone_Top_Diameter + 2 * a);
    cone.Cone_Bottom_Diameter = static_cast<float>(cone.Cone_Bottom_Diameter + 2 * a);
}

}  // namespace plandor
