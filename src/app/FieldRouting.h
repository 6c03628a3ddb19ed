#pragma once

#include <string_view>

namespace plandor {

struct TAppState;

// How a field's text reads after an edit of its tag has been stored.
enum class TFieldTextAfterEdit {
    ValueRead,    // the edit reader's value (display units) in the value format
    StoredAngle,  // the angle as stored in the record
    Unchanged,    // the text stays as typed
};

// The committed edit of an input field (its text is already in the form state): unless edits are
// suppressed, clears the status line (honouring the keep flag) and runs the action of the field's
// tag — read, convert to inches, store into the layout record, rewrite the field text. Fields
// without a tag are only read when a calculation needs them, so their edits change nothing else.
void FieldChange(TAppState& app, std::string_view fieldName);

// True when FieldChange would turn the field's text down with its bad-number message (a field read
// on its edit whose text does not read as a number; never while edits are suppressed).
bool FieldChangeRefuses(const TAppState& app, std::string_view fieldName);

// The square-to-round inputs are current when its input page is the one shown.
bool SquareInputsCurrent(const TAppState& app);

}  // namespace plandor
