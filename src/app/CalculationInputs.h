#pragma once

#include <string>
#include <vector>

namespace plandor {

struct TAppState;

// What a calculation reads, as the window holds it: the text of every input field, the spin boxes,
// the bends-per-corner counter, the half-pattern box, the thickness side, the display settings the
// drawing follows, the layout type and the unit system. Two equal records give the same results,
// so the record kept with the results tells whether they still show the inputs.
using TCalculationInputs = std::vector<std::string>;

TCalculationInputs CalculationInputs(const TAppState& state);

}  // namespace plandor
