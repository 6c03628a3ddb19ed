#pragma once

#include <string_view>

namespace plandor {

struct TAppState;
struct TSurfaces;

// The layout-type selector changed to the item index in the form state's LayoutComboBox: clears
// the status line and, unless edits are suppressed and when an item is selected, makes that layout
// type current, shows its input page and calculates quietly.
void LayoutComboBoxChange(TAppState& app, TSurfaces& surfaces);

// The Calculate buttons and menu item: a calculation the user asked for, so it is never
// suppressed and reports missing dimensions.
void CalculateCommand(TAppState& app, TSurfaces& surfaces);

// One of the "Outside" / "Middle" / "Inside" radio buttons was checked: the dimensions are measured
// to the side its tag names. Nothing is recalculated.
void DimensionSideChange(TAppState& app, std::string_view radioName);

// The minus (-1) and plus (+1) buttons of the square-to-round page step the bends-per-corner
// counter, which stays within 4..10.
void StepBendsPerCorner(TAppState& app, int delta);

}  // namespace plandor
