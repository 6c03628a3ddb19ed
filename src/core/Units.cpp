/*
 * Converts lengths between the display unit (inches, centimetres or millimetres) and the internal
 * inches through one table of factors and labels. Any unit code outside the table's range falls
 * back to inches.
 */
#include "core/Units.h"

#include <string>

#include "core/AppState.h"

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

float ToInternal(const TAppState& app, float displayValue) {
    return ToInternal(displayValue, app.Units);
}
float ToDisplay(const TAppState& app, float inches) {
    return ToDisplay(inches, app.Units);
}

std::string_view UnitShortLabel(int32_t units) {
    return kUnits[ValidUnits(units)].shortLabel;
}
std::string_view UnitLongName(int32_t units) {
    return kUnits[ValidUnits(units)].longName;
}

// Each length field's unit label gets the short label of the current unit.
void RefreshUnitLabels(TAppState& app) {
    const std::string label(UnitShortLabel(app.Units));
    for (auto field : LengthFieldNames()) app.Form[UnitLabelName(field)].text = label;
}

}  // namespace plandor
