/*
 * Computes the surface area and weight of a cone frustum's side and of a flat spiral-flight
 * sector, and formats them as label text. Areas come in square inches from the part's own figures.
 * Weights multiply area by thickness and by a density that falls back to steel's when the material
 * gives none. AreaWeightText converts both for the unit system and yields nothing for figures a
 * float cannot hold, and WeightLabelText turns that into a labelled line or "---".
 */
#include "core/sheet/Weight.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "core/input/ValueFormat.h"

namespace plandor {

namespace {

constexpr double kPi = std::numbers::pi;

double Density(const TMaterialSettings& material) {
    return material.MaterialMass > 0 ? material.MaterialMass : kDefaultDensity;
}

}  // namespace

double cone_area(const T3DCone& c) {
    const double a = c.Cone_Top_Diameter / 2.0, b = c.Cone_Bottom_Diameter / 2.0, h = c.Cone_Height;
    // Only the side of a frustum is counted, not its ends: pi (a + b) times the slant height. With
    // radii 1 and 4 and a height of 4, the slant is 5 and the area is 25 pi, about 78.5.
    return kPi * (a + b) * std::sqrt((b - a) * (b - a) + h * h);
}

double cone_weight(const T3DCone& c, const TMaterialSettings& material) {
    return cone_area(c) * c.thickness * Density(material);
}

double spiral_area(const T3DSpiral& s) {
    const double ring =
        kPi * s.Flat_Large_Radius * s.Flat_Large_Radius - kPi * s.Flat_Small_Radius * s.Flat_Small_Radius;
    // Subtracting the gap's share leaves ring * Flat_Angle / 360, so a 270 degree sector keeps
    // three quarters of the ring.
    return ring - ((360.0 - s.Flat_Angle) / 360.0) * ring;
}

double spiral_weight(const T3DSpiral& s, const TMaterialSettings& material) {
    return spiral_area(s) * s.thickness * Density(material);
}

std::string AreaWeightText(double area, double weight, int32_t units, const TNumberFormat& format) {
    std::string unit = " lb";
    // Any other unit code, 0 included, leaves square inches and pounds.
    if (units == 1 || units == 2) {
        area *= units == 1 ? 6.4516 : 645.16;  // square centimetres / millimetres
        weight *= 0.45359237;                  // kilograms
        unit = " kg";
    }
    // Sizes beyond any sheet (a diameter of 1E30) give no figure worth showing, and never "INF".
    constexpr double kShowable = std::numeric_limits<float>::max();
    // The test is written negated so that a NaN, which fails every comparison, is refused too.
    if (!(std::fabs(area) <= kShowable && std::fabs(weight) <= kShowable)) return {};
    return "Area " + FormatValue(area, format) + " = " + FormatValue(weight, format) + unit;
}

std::string MaterialNameShown(const TMaterialSettings& material) {
    return material.MaterialName.empty() ? "Steel" : material.MaterialName;
}

std::string WeightLabelText(double area, double weight, int32_t units, const TMaterialSettings& material,
                            const TNumberFormat& format) {
    const std::string figures = AreaWeightText(area, weight, units, format);
    return figures.empty() ? "---" : figures + " each " + MaterialNameShown(material);
}

}  // namespace plandor
