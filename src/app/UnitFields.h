#pragma once

#include "app/AppState.h"

namespace plandor {

// Conversions in the state's unit system.
float ToInternal(const TAppState& app, float displayValue);
float ToDisplay(const TAppState& app, float inches);

// Writes the current short label after every length field.
void RefreshUnitLabels(TAppState& app);

}  // namespace plandor
