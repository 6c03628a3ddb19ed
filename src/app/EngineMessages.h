#pragma once

#include <vector>

#include "app/AppState.h"
#include "core/pattern/FlatPattern.h"

namespace plandor {

// Puts what the engine said where the user reads it: a message window or the status line. True
// when there was nothing to say.
bool ShowEngineMessage(TAppState& state, const TEngineMessage& message);
void ShowEngineMessages(TAppState& state, const std::vector<TEngineMessage>& messages);

}  // namespace plandor
