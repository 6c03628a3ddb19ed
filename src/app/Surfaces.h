#pragma once

#include <optional>

#include "cad/CadDraw.h"
#include "app/CalculationInputs.h"
#include "core/pattern/FlatPattern.h"
#include "core/solid/SolidModel.h"
#include "core/sheet/Weight.h"

namespace plandor {

// What the calculation draws into and the options it reads besides the form, living beside the
// application state for the whole run: the flat-pattern surface, the sheet surface, the solid
// model, the material of the weight report, the full-size output's fine-sampling flag and the
// record of the inputs the results came from.
struct TSurfaces {
    TCadDraw CadDraw1;  // flat pattern
    TCadDraw CadDraw2;  // segments nested on the sheet
    // The dimension letters of the pattern on CadDraw1, where the window writes their figures.
    std::vector<TPatternLetter> FlatLetters;
    TSolidModel Solid;
    TMaterialSettings Material;
    bool FineSampling = false;
    // The inputs the results on show were calculated from; none before the first calculation.
    std::optional<TCalculationInputs> ResultInputs;
};

}  // namespace plandor
