#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plandor {

// What an input field holds: a length (in the unit system), an angle in degrees.
enum class TFieldKind { Length, Angle };

// One input field as the user meets it: the caption the window shows beside it (without its
// colon), what it holds and a sentence on what it is for.
struct TFieldHelp {
    std::string_view name;     // the component name
    std::string_view caption;  // "Top Diameter"
    TFieldKind kind;
    std::string_view what;  // "The diameter of the small end, measured across the opening."
};

// Every input field of the four layout pages and of the result, side-cut, thickness and sheet
// panels, in the order they appear.
const std::vector<TFieldHelp>& FieldHelpTable();

// The field's entry, or nullptr for a name that is not an input field.
const TFieldHelp* FindFieldHelp(std::string_view field);

// The caption that names a field in messages and in the window; a name that is not an input
// field is given back as it is.
std::string FieldCaption(std::string_view field);

// The field's tooltip: what it is, its unit in the given unit system, that expressions are
// allowed. Empty for a name that is not an input field.
std::string FieldToolTip(std::string_view field, int32_t units);

// The fields that hold lengths (converted when the unit system changes).
std::vector<std::string_view> LengthInputFields();

}  // namespace plandor
