#pragma once

#include <string>

#include "app/AppState.h"
#include "core/sheet/Weight.h"

namespace plandor {

// The thickness panel and the weight label of the results.
void update_weight_label(TAppState& state, const TMaterialSettings& material);
void show_thickness_panel(TAppState& state, bool show);
void show_thickness_side(TAppState& state);

// The weight line of a developed part: "Area <a> = <w> lb each Steel", or "Area <a> sq in; enter a
// thickness for weight (Steel)" while no thickness is given; "---" for figures beyond a label.
std::string WeightLineText(const TAppState& state, const TMaterialSettings& material, double area, double weight,
                           double thickness);

}  // namespace plandor
