#include "core/input/Units.h"

#include <string>


namespace plandor {

namespace {
struct UnitRow {
    double inchesPerUnit;
    std::string_view shortLabel;
    std::string_view longName;
};

constexpr UnitRow kUnits[] = {
    {1.0, "in", "Inches"},
    {0.393700787401575, "cm", "Centimeters"},
    {0.0393700787401575, "mm", "Millimeters"},
};
}  // namespace

int32_t ValidUnits(int32_t units) {
    return units >= kUnitsInches && units <= kUnitsMillimeters ? units : kUnitsInches;
}

float ToInternal(float displayValue, int32_t units) {
    return static_cast<float>(static_cast<double>(displayValue) * kUnits[ValidUnits(units)].inchesPerUnit);
}

float ToDisplay(float inches, int32_t units) {
    return static_cast<float>(static_cast<double>(inches) / kUnits[ValidUnits(units)].inchesPerUnit);
}


std::string_view UnitShortLabel(int32_t units) {
    return kUnits[ValidUnits(units)].shortLabel;
}
std::string_view UnitLongName(int32_t units) {
    return kUnits[ValidUnits(units)].longName;
}

}  // namespace plandor
