#pragma once

#include <string_view>

namespace plandor {

struct TAppState;
struct TSurfaces;

// The layout-type selector changed to the item index in the form state's LayoutComboBox: clears
// the status line and, unless edits are suppressed and when an item is selected, makes that layout
// type current, shows its input page and calculates quietly.
void LayoutComboBoxChange(TAppState& app, TSurfaces& surfaces);

// Makes `type` the current layout type and shows it in the selector and the input pages, without
// calculating.
void SelectLayoutType(TAppState& app, int type);

// The Calculate buttons and menu item: a calculation the user asked for, so it is never
// suppressed and reports missing dimensions.
void CalculateCommand(TAppState& app, TSurfaces& surfaces);

// The bends spin box changed: unless edits are suppressed, calculates quietly and shows the angle
// between bend lines ("---" below 4 bends; a modified cone's label keeps its text).
void BendConeSpinBoxChange(TAppState& app, TSurfaces& surfaces);

// The seam spin box changed: unless edits are suppressed, the cone is calculated again as if the
// user had asked, so a problem with the new seam is reported.
void SeamSpinBoxChange(TAppState& app, TSurfaces& surfaces);

// The material thickness was committed: once the window is ready, calculates quietly.
void ThicknessEditChange(TAppState& app, TSurfaces& surfaces);

// One of the "Outside" / "Middle" / "Inside" radio buttons was checked: the dimensions are measured
// to the side its tag names. Nothing is recalculated.
void DimensionSideChange(TAppState& app, std::string_view radioName);

// The minus (-1) and plus (+1) buttons of the square-to-round page step the bends-per-corner
// counter, which stays within 4..10.
void StepBendsPerCorner(TAppState& app, int delta);

// A click on the minus (-1) or plus (+1) button: the counter steps and, once the window is ready,
// the square-to-round is calculated as if the user had asked, so missing dimensions are reported.
void BendsPerCornerButtonClick(TAppState& app, TSurfaces& surfaces, int delta);

}  // namespace plandor
