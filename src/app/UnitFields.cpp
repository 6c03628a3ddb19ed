#include "app/UnitFields.h"

#include <string>

#include "core/input/Units.h"

namespace plandor {

float ToInternal(const TAppState& app, float displayValue) {
    return ToInternal(displayValue, app.Units);
}
float ToDisplay(const TAppState& app, float inches) {
    return ToDisplay(inches, app.Units);
}

void RefreshUnitLabels(TAppState& app) {
    const std::string label(UnitShortLabel(app.Units));
    for (auto field : LengthFieldNames()) app.Form[UnitLabelName(field)].text = label;
}

}  // namespace plandor
