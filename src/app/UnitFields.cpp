#include "app/UnitFields.h"

#include <string>

#include "app/FieldReaders.h"
#include "core/input/Units.h"

namespace plandor {

float ToInternal(const TAppState& app, float displayValue) {
    return ToInternal(displayValue, app.Units);
}
float ToDisplay(const TAppState& app, float inches) {
    return ToDisplay(inches, app.Units);
}

bool ReadLengthForCalculation(TAppState& app, std::string_view field, float& inches) {
    const auto value = ReadFieldForCalculation(app, field);
    if (!value) return false;
    inches = ToInternal(app, *value);
    return true;
}

void RefreshUnitLabels(TAppState& app) {
    const std::string label(UnitShortLabel(app.Units));
    for (auto field : LengthFieldNames()) app.Form[UnitLabelName(field)].text = label;
}

}  // namespace plandor
