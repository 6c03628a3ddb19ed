#pragma once

#include <string>
#include <vector>

#include "app/AppState.h"
#include "core/pattern/FlatPattern.h"

namespace plandor {

// Puts what the engine said where the user reads it: a message window or the status line. True
// when there was nothing to say.
bool ShowEngineMessage(TAppState& state, const TEngineMessage& message);
void ShowEngineMessages(TAppState& state, const std::vector<TEngineMessage>& messages);

// The body of a message window whose title says that dimensions are missing: what to enter for
// the layout on show, naming the fields by their captions, and why the cone's values given do
// not do (a side angle of 90 is a cylinder). Empty for any other title.
std::string MessageBody(const TAppState& state, const std::string& title);

}  // namespace plandor
