#pragma once

#include <optional>
#include <string_view>

namespace plandor {

struct TAppState;

// Edit reader: evaluates the text of an input field as the user left it (empty reads as 0) and
// applies the field's bound. A bad text shows "Bad Number in <caption>" and gives 0; the field
// keeps its text. An expression with a mathematical error (1/0) gives 0 and a value the bound
// changes gives the bound; both say so on the status line, naming the field by its caption, and
// the next calculation says it again (ShowReadingNote). The value is in the field's display unit.
double ReadFieldOnEdit(TAppState& app, std::string_view field);

// The edit reader's last report of a changed value, when no calculation has shown it yet: put on
// the status line if the calculation left that empty, then forgotten. A calculation ends with it,
// so a value typed and calculated at once (F2, Enter) is still reported.
void ShowReadingNote(TAppState& app);

// Calculation reader: makes the field's decimal separator match the locale, evaluates it, and
// replaces an expression with "*" or "/" by its value. A text that cannot be read shows
// "Bad number in <caption>" and gives no value; the calculation must then stop. No bound applies.
std::optional<double> ReadFieldForCalculation(TAppState& app, std::string_view field);

// Check reader for a field another step reads later with the edit reader: true when its text reads
// as a finite number (or is empty); otherwise shows "Bad number in <caption>". The text is left as
// the user wrote it.
bool FieldReadsAsNumber(TAppState& app, std::string_view field);

// True for the fields whose value may be negative (offsets), which the edit reader leaves unbounded.
bool IsSignedField(std::string_view field);
// True for the end-tilt fields, which the edit reader clamps to -30..30.
bool IsTiltField(std::string_view field);

}  // namespace plandor
