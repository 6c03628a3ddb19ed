/*
 * Works out the lateral area and weight of a cone or spiral part, formats them as the weight
 * label, and shows or hides the thickness controls. A modified cone gets "---" instead of figures.
 */
#include "core/Weight.h"

#include <cmath>
#include <numbers>

#include "core/FieldReaders.h"
#include "core/LayoutQueries.h"
#include "core/ValueFormat.h"

namespace plandor {

namespace {

constexpr double kPi = std::numbers::pi;

// A material mass of zero or below uses kDefaultDensity.
double Density(const TMaterialSettings& material) {
    return material.MaterialMass > 0 ? material.MaterialMass : kDefaultDensity;
}

bool UseThickness(const TAppState& state) {
    return state.Form["ThicknessCheckBox"].checked;
}

bool ModifiedConeLayout(const TAppState& state) {
    return state.LayoutType == kLayoutCone && IsModifiedCone(state.Cone);
}

}  // namespace

// Frustum side area pi (a + b) times the slant; top 2, bottom 4, height 1.732 give slant 2 and
// area about 18.85. The top shift and ellipse widths are not used.
double cone_area(const T3DCone& c) {
    const double a = c.Cone_Top_Diameter / 2.0, b = c.Cone_Bottom_Diameter / 2.0, h = c.Cone_Height;
    return kPi * (a + b) * std::sqrt((b - a) * (b - a) + h * h);
}

double cone_weight(const T3DCone& c, const TMaterialSettings& material) {
    return cone_area(c) * c.thickness * Density(material);
}

double spiral_area(const T3DSpiral& s) {
    const double ring =
        kPi * s.Flat_Large_Radius * s.Flat_Large_Radius - kPi * s.Flat_Small_Radius * s.Flat_Small_Radius;
    // The full ring scaled to the flat angle: 90 degrees leaves a quarter of the ring.
    return ring - ((360.0 - s.Flat_Angle) / 360.0) * ring;
}

double spiral_weight(const T3DSpiral& s, const TMaterialSettings& material) {
    return spiral_area(s) * s.thickness * Density(material);
}

// Units 1 and 2 turn square inches into square centimetres or millimetres and pounds into
// kilograms; any other code keeps pounds.
std::string WeightLabelText(double area, double weight, int32_t units, const TMaterialSettings& material,
                            const TNumberFormat& format) {
    std::string unit = " lb";
    if (units == 1 || units == 2) {
        area *= units == 1 ? 6.4516 : 645.16;  // square centimetres / millimetres
        weight *= 0.45359237;                  // kilograms
        unit = " kg";
    }
    const std::string name = material.MaterialName.empty() ? "Steel" : material.MaterialName;
    return "Area " + FormatValue(static_cast<float>(area), format) + " = " +
           FormatValue(static_cast<float>(weight), format) + unit + " each " + name;
}

void show_thickness_side(TAppState& state) {
    const bool show = state.LayoutType != kLayoutSpiral;
    for (const char* name : {"DimensionsFromCaption", "OutsideRadio", "MiddleRadio", "InsideRadio"})
        state.Form[name].visible = show;
}

void show_thickness_panel(TAppState& state, bool show) {
    // Shown only when asked, thickness is checked, and the layout is not a modified cone; only
    // then are the side controls shown.
    const bool visible = show && UseThickness(state) && !ModifiedConeLayout(state);
    state.Form["ThicknessDisplay"].visible = visible;
    if (visible) show_thickness_side(state);
}

void update_weight_label(TAppState& state, const TMaterialSettings& material) {
    show_thickness_side(state);
    if (UseThickness(state) && state.LayoutType != kLayoutSquareToRound) show_thickness_panel(state, true);
    // Returns after setting "---", so a modified cone's area and weight are never computed.
    if (ModifiedConeLayout(state)) {
        state.Form["WeightLabel"].text = "---";
        return;
    }
    double area, weight;
    if (state.LayoutType == kLayoutSpiral) {
        area = spiral_area(state.Spiral);
        weight = spiral_weight(state.Spiral, material);
    } else {
        area = cone_area(state.Cone);
        weight = cone_weight(state.Cone, material);
    }
    state.Form["WeightLabel"].text = WeightLabelText(area, weight, state.Units, material, state.Format);
}

}  // namespace plandor
