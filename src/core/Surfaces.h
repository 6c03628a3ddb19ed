#pragma once

#include "cad/CadDraw.h"
#include "core/SolidModel.h"
#include "core/Weight.h"

namespace plandor {

// What the calculation draws into and the options it reads besides the form, living beside the
// application state for the whole run: the flat-pattern surface, the sheet surface, the solid
// model, the material of the weight report and the full-size output's fine-sampling flag.
struct TSurfaces {
    TCadDraw CadDraw1;  // flat pattern
    TCadDraw CadDraw2;  // segments nested on the sheet
    TSolidModel Solid;
    TMaterialSettings Material;
    bool FineSampling = false;
};

}  // namespace plandor
