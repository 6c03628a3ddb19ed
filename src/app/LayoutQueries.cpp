/*
 * Answers geometry queries for the selected layout. Each query takes the square-to-round members
 * of the record when that layout is active and the cone's members otherwise. BendCount reads the
 * bend spin box.
 */
#include "app/LayoutQueries.h"

#include <cmath>
#include <limits>

#include "app/AppState.h"

namespace plandor {

bool IsSquareToRound(const TAppState& app) {
    return app.LayoutType == kLayoutSquareToRound;
}

double TopDiameter(const TAppState& app) {
    return IsSquareToRound(app) ? app.Cone.square_top_dia : app.Cone.Cone_Top_Diameter;
}
double BottomSize(const TAppState& app) {
    return IsSquareToRound(app) ? app.Cone.square_Bottom_width : app.Cone.Cone_Bottom_Diameter;
}
double LayoutHeight(const TAppState& app) {
    return IsSquareToRound(app) ? app.Cone.square_height : app.Cone.Cone_Height;
}
double TopXShift(const TAppState& app) {
    return IsSquareToRound(app) ? app.Cone.square_x_top_shift : app.Cone.Cone_X_Top_Shift;
}
double TopYShift(const TAppState& app) {
    // The cone has no Y shift, so every layout except square-to-round gives 0.
    return IsSquareToRound(app) ? app.Cone.square_y_top_shift : 0.0;
}
double TopTilt(const TAppState& app) {
    return IsSquareToRound(app) ? app.Cone.Square_Top_Angle : app.Cone.CONE_TOP_ANGLE;
}

int32_t BendCount(const TAppState& app) {
    const double value = app.Form["BendConeSpinBox"].value;
    // Any value below 4 gives 0 bends, and so does NaN, which fails every comparison. A value of
    // 4.7 gives 4 by truncation, and anything at or above the int32 maximum gives that maximum.
    if (!(value >= 4)) return 0;  // also NaN
    // A value beyond the integer range cannot be a real bend count; cap it rather than overflow.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::trunc(value));
}

}  // namespace plandor
