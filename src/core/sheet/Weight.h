#pragma once

#include <string>

#include "core/input/LayoutDefinition.h"
#include "core/input/NumberFormat.h"

namespace plandor {

// Material options of the settings file: density in pounds per cubic inch (0 or less: steel's)
// and the name shown after the weight (empty: "Steel").
struct TMaterialSettings {
    double MaterialMass = 0;
    std::string MaterialName;
};

inline constexpr double kDefaultDensity = 0.2833;  // steel, lb per cubic inch

// Square inches and pounds.
double cone_area(const T3DCone& cone);
double cone_weight(const T3DCone& cone, const TMaterialSettings& material);
double spiral_area(const T3DSpiral& spiral);
double spiral_weight(const T3DSpiral& spiral, const TMaterialSettings& material);

// "Area <a> = <w> lb", area and weight converted for the unit system; empty when either is beyond
// what a label can show.
std::string AreaWeightText(double areaSqIn, double weightLb, int32_t units, const TNumberFormat& format);
// The material's name as labels show it ("Steel" when none is set).
std::string MaterialNameShown(const TMaterialSettings& material);

// "Area <a> = <w> lb each Steel", area and weight converted for the unit system; "---" when they
// are beyond what a label can show.
std::string WeightLabelText(double areaSqIn, double weightLb, int32_t units,
                            const TMaterialSettings& material, const TNumberFormat& format);

}  // namespace plandor
