#include "cli/CliSpiralJson.h"

#include "app/SpiralLayout.h"
#include "cli/CliJson.h"

namespace plandor {

nlohmann::ordered_json SpiralConveyorJson(const TAppState& state, const TMaterialSettings& material) {
    // Only what the results panel shows: a stopped calculation hides the conveyor of an earlier flight.
    if (state.Form["ConveyorLabel"].text.empty()) return nullptr;
    const TConveyorFlights c = SpiralConveyor(state, material);
    if (c.turns <= 0) return nullptr;
    return {{"flights", c.turns},
            {"area", FloatJson(static_cast<float>(c.area))},
            {"weight", FloatJson(static_cast<float>(c.weight))}};
}

}  // namespace plandor
