#pragma once

#include <nlohmann/json.hpp>

#include "app/AppState.h"
#include "core/sheet/Weight.h"

namespace plandor {

// The conveyor of a developed flight ("flights", "area" in square inches, "weight" in pounds, as
// the records are), or null when the results panel shows none (no length given, no flight made).
nlohmann::ordered_json SpiralConveyorJson(const TAppState& state, const TMaterialSettings& material);

}  // namespace plandor
