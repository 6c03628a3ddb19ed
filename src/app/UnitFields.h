#pragma once

#include <string_view>

#include "app/AppState.h"

namespace plandor {

// Conversions in the state's unit system.
double ToInternal(const TAppState& app, double displayValue);
double ToDisplay(const TAppState& app, double inches);

// The calculation reader of a length field (FieldReaders.h) converted to inches; false, with the
// reader's message, when the text cannot be read (then `inches` is left as it was).
bool ReadLengthForCalculation(TAppState& app, std::string_view field, double& inches);

// Writes the current short label after every length field.
void RefreshUnitLabels(TAppState& app);

}  // namespace plandor
