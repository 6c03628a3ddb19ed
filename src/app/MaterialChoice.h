#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/sheet/Weight.h"

namespace plandor {

struct TAppState;

// A material the settings window offers: the name shown after the weight and its density.
struct TMaterialPreset {
    std::string_view name;
    double density;  // pounds per cubic inch
};

// Steel, stainless steel, aluminium, copper and galvanised steel, in the selector's order.
const std::vector<TMaterialPreset>& MaterialPresets();

// The preset a material is (by its name, case aside), or -1: none set, or one from the settings
// file that the list does not hold.
int MaterialPresetIndex(const TMaterialSettings& material);

// Shows the material in the settings window's selector: its preset, or none with the name in use
// (the selector's empty-state text).
void ShowMaterialChoice(TAppState& app, const TMaterialSettings& material);

// The material picked in the settings window's selector; none when nothing is picked.
std::optional<TMaterialSettings> PickedMaterial(const TAppState& app);

// The material picked in the selector into `material`, whose name and density the weight and the
// settings file then take. True when it changed; nothing picked leaves it as it is.
bool ApplyMaterialChoice(const TAppState& app, TMaterialSettings& material);

}  // namespace plandor
