#pragma once

#include "app/AppState.h"
#include "core/sheet/Weight.h"

namespace plandor {

// The thickness panel and the weight label of the results.
void update_weight_label(TAppState& state, const TMaterialSettings& material);
void show_thickness_panel(TAppState& state, bool show);
void show_thickness_side(TAppState& state);

}  // namespace plandor
