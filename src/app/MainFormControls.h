#pragma once

namespace plandor {

struct TAppState;

// The layout-type selector changed to the item index in the form state's LayoutComboBox: clears
// the status line and, unless edits are suppressed and when an item is selected, makes that layout
// type current and shows its input page.
void LayoutComboBoxChange(TAppState& app);

// The minus (-1) and plus (+1) buttons of the square-to-round page step the bends-per-corner
// counter, which stays within 4..10.
void StepBendsPerCorner(TAppState& app, int delta);

}  // namespace plandor
