/*
 * Builds the window's presentation model from a list of control declarations into a map keyed by
 * name, and looks controls up by name, throwing std::out_of_range for a name never declared. It
 * also holds the status line and its one-shot keep flag.
 */
#include "app/FormState.h"

#include <stdexcept>

namespace plandor {

TFormState::TFormState() : TFormState(FormComponents()) {}

TFormState::TFormState(const std::vector<ComponentDecl>& components) {
    for (const auto& c : components) {
        // The map's operator[] creates the entry, so a name declared twice gives one component,
        // and the later declaration overwrites it; color and enabled keep their defaults.
        Component& component = FComponents[c.name];
        component.kind = c.kind;
        component.text = c.text;
        component.tag = c.tag;
        component.checked = c.checked;
        component.value = c.value;
        component.visible = c.visible;
    }
}

Component& TFormState::operator[](std::string_view name) {
    auto it = FComponents.find(name);
    if (it == FComponents.end()) throw std::out_of_range("no component " + std::string(name));
    return it->second;
}

const Component& TFormState::operator[](std::string_view name) const {
    auto it = FComponents.find(name);
    if (it == FComponents.end()) throw std::out_of_range("no component " + std::string(name));
    return it->second;
}

bool TFormState::Has(std::string_view name) const {
    return FComponents.find(name) != FComponents.end();
}

void TFormState::SetStatus(std::string text, bool keep) {
    FStatus = std::move(text);
    FKeepStatus = keep;
}

void TFormState::ClearStatus() {
    // A kept status survives one clear: after SetStatus(text, true), the first ClearStatus leaves
    // the text and drops the flag, and the second empties it.
    if (FKeepStatus) {
        FKeepStatus = false;
        return;
    }
    FStatus.clear();
}

}  // namespace plandor
