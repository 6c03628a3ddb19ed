#pragma once

#include <cstdint>

#include "app/AppState.h"
#include "core/cone/ConeSolver.h"

namespace plandor {

// The cone solver as the window runs it: what it says goes to the message window or the status
// line, and the sides it works out and the colours of the fields it used go into the form.
bool SolveCone(TAppState& state);
bool ValidateCylinder(TAppState& state);
bool ValidateCone(TAppState& state);

// Black text for the values the solver used, blue for the ones it computed.
void ColourConeFields(TAppState& state);

// The segment angle as the generators use it: edit reader, above 350 counts as 0; kept in
// segment_angle.
double ReadSegmentAngle(TAppState& state);

inline constexpr uint32_t kFieldUsedColor = 0xFF000000;
inline constexpr uint32_t kFieldComputedColor = 0xFF0000FF;

}  // namespace plandor
