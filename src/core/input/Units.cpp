/*
 * Converts lengths between the display unit and the inches held internally, and gives each unit's
 * label and name. All of it comes from one table indexed by the unit code, and every lookup goes
 * through ValidUnits first.
 */
#include "core/input/Units.h"

#include <string>


namespace plandor {

namespace {
struct UnitRow {
    double inchesPerUnit;
    std::string_view shortLabel;
    std::string_view longName;
};

// Row order follows kUnitsInches, kUnitsCentimeters, kUnitsMillimeters. Each factor is inches per
// display unit, so 10 mm is 0.3937 in.
constexpr UnitRow kUnits[] = {
    {1.0, "in", "Inches"},
    {0.393700787401575, "cm", "Centimeters"},
    {0.0393700787401575, "mm", "Millimeters"},
};
}  // namespace

int32_t ValidUnits(int32_t units) {
    return units >= kUnitsInches && units <= kUnitsMillimeters ? units : kUnitsInches;
}

double ToInternal(double displayValue, int32_t units) {
    return displayValue * kUnits[ValidUnits(units)].inchesPerUnit;
}

double ToDisplay(double inches, int32_t units) {
    return inches / kUnits[ValidUnits(units)].inchesPerUnit;
}


std::string_view UnitShortLabel(int32_t units) {
    return kUnits[ValidUnits(units)].shortLabel;
}
std::string_view UnitLongName(int32_t units) {
    return kUnits[ValidUnits(units)].longName;
}

}  // namespace plandor
