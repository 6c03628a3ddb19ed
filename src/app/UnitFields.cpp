/*
 * Wraps the unit conversions and the calculation field reader in the state's current unit system,
 * so callers pass the state instead of its Units.
 */
#include "app/UnitFields.h"

#include <string>

#include "app/FieldReaders.h"
#include "core/input/Units.h"

namespace plandor {

double ToInternal(const TAppState& app, double displayValue) {
    return ToInternal(displayValue, app.Units);
}
double ToDisplay(const TAppState& app, double inches) {
    return ToDisplay(inches, app.Units);
}

bool ReadLengthForCalculation(TAppState& app, std::string_view field, double& inches) {
    const auto value = ReadFieldForCalculation(app, field);
    if (!value) return false;
    // The field is read in display units, and inches is written only after a successful read.
    inches = ToInternal(app, *value);
    return true;
}

void RefreshUnitLabels(TAppState& app) {
    const std::string label(UnitShortLabel(app.Units));
    for (auto field : LengthFieldNames()) app.Form[UnitLabelName(field)].text = label;
}

}  // namespace plandor
