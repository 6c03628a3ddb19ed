#include "core/FormState.h"

namespace plandor {

// Filled in with the full list of the main window's and settings window's controls.
const std::vector<ComponentDecl>& FormComponents() {
    static const std::vector<ComponentDecl> components = {
        {"ConeTopDiameter", ComponentKind::Field},
    };
    return components;
}

}  // namespace plandor
