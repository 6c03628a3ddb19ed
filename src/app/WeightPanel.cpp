/*
 * Decides which thickness controls the results show and fills the weight label from the active
 * layout's area, weight and thickness. update_weight_label sets the side controls first, then the
 * panel, then chooses the figures by layout type. Any type that is neither spiral nor pipe uses
 * the cone figures. A modified cone gets no figures, only dashes.
 */
#include "app/WeightPanel.h"

#include <cmath>

#include "core/cone/ConeSolver.h"
#include "core/input/Units.h"
#include "core/pipe/PipeIntersection.h"

namespace plandor {

namespace {

bool UseThickness(const TAppState& state) {
    return state.Form["ThicknessCheckBox"].checked;
}

bool ModifiedConeLayout(const TAppState& state) {
    return state.LayoutType == kLayoutCone && IsModifiedCone(state.Cone);
}

}  // namespace

void show_thickness_side(TAppState& state) {
    // A flight and a transition are made to the sizes given whichever side is measured.
    const bool show = state.LayoutType != kLayoutSpiral && state.LayoutType != kLayoutSquareToRound;
    for (const char* name : {"DimensionsFromCaption", "OutsideRadio", "MiddleRadio", "InsideRadio"})
        state.Form[name].visible = show;
}

void show_thickness_panel(TAppState& state, bool show) {
    const bool visible = show && UseThickness(state) && !ModifiedConeLayout(state);
    state.Form["ThicknessDisplay"].visible = visible;
    if (visible) show_thickness_side(state);
}

void update_weight_label(TAppState& state, const TMaterialSettings& material) {
    show_thickness_side(state);
    // Square-to-round is left out here, so its panel visibility stays as it was.
    if (UseThickness(state) && state.LayoutType != kLayoutSquareToRound) show_thickness_panel(state, true);
    if (ModifiedConeLayout(state)) {
        state.Form["WeightLabel"].text = "---";
        return;
    }
    double area, weight;
    if (state.LayoutType == kLayoutSpiral) {
        area = spiral_area(state.Spiral);
        weight = spiral_weight(state.Spiral, material);
    } else if (state.LayoutType == kLayoutPipe) {
        area = state.Pipe.Flat_Area;
        weight = pipe_weight(state.Pipe, material);
    } else {
        area = cone_area(state.Cone);
        weight = cone_weight(state.Cone, material);
    }
    // The thickness comes from the same layout as the area and weight, so all three figures
    // describe one part.
    const double thickness = state.LayoutType == kLayoutSpiral ? state.Spiral.thickness
                             : state.LayoutType == kLayoutPipe ? state.Pipe.thickness
                                                               : state.Cone.thickness;
    state.Form["WeightLabel"].text = WeightLineText(state, material, area, weight, thickness);
}

std::string WeightLineText(const TAppState& state, const TMaterialSettings& material, double area, double weight,
                           double thickness) {
    // A zero, negative or non-finite thickness takes the area-only line.
    if (std::isfinite(thickness) && thickness > 0)
        return WeightLabelText(area, weight, state.Units, material, state.Format);
    // No weight without a thickness: the area alone, with its unit, and what the weight needs.
    const std::string figures = AreaWeightText(area, 0, state.Units, state.Format);
    if (figures.empty()) return "---";
    // The area figure is the text before " = " in the area-and-weight text formed with zero
    // weight. When no " = " is found, find gives npos and the whole text is kept.
    return figures.substr(0, figures.find(" = ")) + " sq " + std::string(UnitShortLabel(state.Units)) +
           "; enter a thickness for weight (" + MaterialNameShown(material) + ")";
}

}  // namespace plandor
