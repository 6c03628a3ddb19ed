/*
 * Holds the material presets offered by the settings window's selector and maps between the
 * selector's index and TMaterialSettings. ShowMaterialChoice writes the preset's index (or -1) and
 * the shown name into the selector. After the window closes, PickedMaterial reads the index back
 * and ApplyMaterialChoice copies the preset into the settings only when it differs from what is
 * held.
 */
#include "app/MaterialChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/AppState.h"

namespace plandor {

namespace {
constexpr const char* kSelector = "MaterialComboBox";

// Compares byte by byte ignoring case; the unsigned char cast keeps tolower defined for negative
// chars. "steel" matches "Steel", but "Steel " does not because the lengths differ.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

const std::vector<TMaterialPreset>& MaterialPresets() {
    // Built once, on the first call. The vector's order is the selector's index order, which
    // MaterialPresetIndex and PickedMaterial both rely on.
    static const std::vector<TMaterialPreset> presets = {
        {"Steel", kDefaultDensity},       // mild steel, 7.84 g/cm3
        {"Stainless Steel", 0.2890},      // 304, 8.00 g/cm3
        {"Aluminium", 0.0975},            // 5052, 2.70 g/cm3
        {"Copper", 0.3230},               // 8.94 g/cm3
        {"Galvanised Steel", 0.2840},     // steel with its zinc coat, averaged over a thin sheet
    };
    return presets;
}

int MaterialPresetIndex(const TMaterialSettings& material) {
    const auto& presets = MaterialPresets();
    // The first preset whose name matches wins.
    for (std::size_t i = 0; i < presets.size(); ++i)
        if (SameName(presets[i].name, material.MaterialName)) return static_cast<int>(i);
    return -1;
}

void ShowMaterialChoice(TAppState& app, const TMaterialSettings& material) {
    Component& selector = app.Form[kSelector];
    selector.value = MaterialPresetIndex(material);
    selector.text = MaterialNameShown(material);
}

std::optional<TMaterialSettings> PickedMaterial(const TAppState& app) {
    // The -1 written by ShowMaterialChoice, like any index outside the list, yields no material.
    const int index = static_cast<int>(app.Form[kSelector].value);
    const auto& presets = MaterialPresets();
    if (index < 0 || index >= static_cast<int>(presets.size())) return std::nullopt;
    const TMaterialPreset& preset = presets[static_cast<std::size_t>(index)];
    // Only the density and name come from the preset; the assignment in ApplyMaterialChoice
    // replaces the whole record with this one.
    TMaterialSettings picked;
    picked.MaterialMass = preset.density;
    picked.MaterialName = preset.name;
    return picked;
}

bool ApplyMaterialChoice(const TAppState& app, TMaterialSettings& material) {
    const auto picked = PickedMaterial(app);
    // Uses exact equality of density and name, so picking the preset already in use returns false
    // and triggers no recalculation.
    if (!picked || (picked->MaterialMass == material.MaterialMass && picked->MaterialName == material.MaterialName))
        return false;
    material = *picked;
    return true;
}

}  // namespace plandor
