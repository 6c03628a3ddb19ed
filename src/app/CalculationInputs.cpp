/*
 * Builds the record of what a calculation reads as name=value strings in a fixed order: layout
 * type, units, every field's text, every spin box's value, the bends label and the check boxes.
 */
#include "app/CalculationInputs.h"

#include "app/AppState.h"

namespace plandor {

TCalculationInputs CalculationInputs(const TAppState& state) {
    TCalculationInputs record;
    record.push_back("LayoutType=" + std::to_string(state.LayoutType));
    record.push_back("Units=" + std::to_string(state.Units));
    for (const auto& [name, c] : state.Form.All()) {
        if (c.kind == ComponentKind::Field) record.push_back(name + "=" + c.text);
        if (c.kind == ComponentKind::SpinBox) record.push_back(name + "=" + std::to_string(c.value));
    }
    record.push_back("NumberOfBendsLabel=" + state.Form["NumberOfBendsLabel"].text);
    // Each box and radio button goes in as 0 or 1, so changing a display setting alone makes the
    // records differ.
    for (const char* box :
         {"HalfPatternCheckBox", "OutsideRadio", "MiddleRadio", "InsideRadio", "ConeBendLinesCheckBox",
          "SeamLineCheckBox", "SideCutsCheckBox", "ThicknessCheckBox"})
        record.push_back(std::string(box) + (state.Form[box].checked ? "=1" : "=0"));
    return record;
}

}  // namespace plandor
