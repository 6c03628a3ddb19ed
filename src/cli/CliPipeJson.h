#pragma once

#include <nlohmann/json.hpp>

#include "app/AppState.h"

namespace plandor {

// What the pipe layout adds to the "pipe" record: the branch angle and the stretch-out's results
// (width, shortest and longest element, area, in inches as the record holds them).
void AddPipeResultsJson(const TAppState& state, nlohmann::ordered_json& pipe);

// The element length (inches) at each station of the stretch-out, in station order; empty when the
// record holds no branch.
nlohmann::ordered_json PipeElementLengthsJson(const TAppState& state);

}  // namespace plandor
