#pragma once

#include <cstdint>
#include <utility>

#include "app/FormState.h"
#include "core/input/LayoutDefinition.h"
#include "app/Messenger.h"
#include "core/input/NumberFormat.h"

namespace plandor {

// Everything the program holds for the whole run: the layout definition, the unit setting, the
// form state and the captured number format. The GUI, the CLI and each test create one and pass
// it by reference; two states side by side never see each other.
struct TAppState {
    explicit TAppState(Messenger& messenger, TNumberFormat format = {})
        : Format(std::move(format)), Messages(messenger) {}

    T3DCone Cone;
    T3DSpiral Spiral;
    T3DPipe Pipe;
    int32_t LayoutType = kLayoutCone;
    int32_t Units = 0;             // 0 inches, 1 centimetres, 2 millimetres
    int32_t CircleDivisions = 40;  // samples per full turn of a round edge
    TFormState Form;
    TNumberFormat Format;
    Messenger& Messages;
};

}  // namespace plandor
