#pragma once

#include <string>

#include "core/input/LayoutDefinition.h"
#include "core/input/NumberFormat.h"

namespace plandor {

// Material options of the settings file: density in pounds per cubic inch (0 or less: steel's)
// and the name shown after the weight (empty: "Steel").
struct TMaterialSettings {
    float MaterialMass = 0;
    std::string MaterialName;
};

inline constexpr double kDefaultDensity = 0.2833;  // steel, lb per cubic inch

// Square inches and pounds.
double cone_area(const T3DCone& cone);
double cone_weight(const T3DCone& cone, const TMaterialSettings& material);
double spiral_area(const T3DSpiral& spiral);
double spiral_weight(const T3DSpiral& spiral, const TMaterialSettings& material);

// "Area <a> = <w> lb each Steel", area and weight converted for the unit system.
std::string WeightLabelText(double areaSqIn, double weightLb, int32_t units,
                            const TMaterialSettings& material, const TNumberFormat& format);

}  // namespace plandor
