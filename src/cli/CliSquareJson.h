#pragma once

#include <nlohmann/json.hpp>

namespace plandor {

struct TAppState;

// The square-to-round part of the --json report: "true_lengths", one object per table entry in
// table order ("index", "top" and "corner" as model [x, y, z], "length"; inches, the model's Y
// pointing down), and "bend_angles", the dimension file's angles in its order (entry 1 first,
// entry 0 last), in degrees. Both are empty when the record holds no transition.
nlohmann::ordered_json SquareJson(const TAppState& state);

}  // namespace plandor
