/*
 * Event handlers for the main window's controls. Each reads or writes the form state in TAppState,
 * and most then call Calculate with a quiet flag that decides whether missing dimensions are
 * reported. Handlers for the user's own edits return early while app.Form.ChangeSuppressed is set,
 * so the program's own rewrites of the controls start no calculation. The layout type is kept in
 * three places (app.LayoutType, the selector value and the tab control), and both
 * LayoutComboBoxChange and SelectLayoutType write all three together.
 */
#include "app/MainFormControls.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/LayoutQueries.h"
#include "app/ResultFigures.h"
#include "core/input/ValueFormat.h"

namespace plandor {

namespace {
// These bounds clamp the bends-per-corner counter, and the lower one is also the count assumed
// when the label's text does not parse.
constexpr int kMinBendsPerCorner = 4;
constexpr int kMaxBendsPerCorner = 10;
}  // namespace

void LayoutComboBoxChange(TAppState& app, TSurfaces& surfaces) {
    // The status is cleared before the suppression check, so a suppressed change still empties the
    // status line.
    app.Form.ClearStatus();
    if (app.Form.ChangeSuppressed) return;
    const double index = app.Form["LayoutComboBox"].value;
    // Written as a negated range test, so NaN is rejected as well; a value such as 2.7 passes and
    // the cast below truncates it to 2.
    if (!(index >= 0 && index <= 3)) return;  // no item selected
    app.LayoutType = static_cast<int32_t>(index);
    app.Form["DimTabControl"].value = app.LayoutType;
    Calculate(app, surfaces, /*quiet=*/true);
}

void SelectLayoutType(TAppState& app, int type) {
    app.LayoutType = type;
    app.Form["LayoutComboBox"].value = type;
    app.Form["DimTabControl"].value = type;
}

void CalculateCommand(TAppState& app, TSurfaces& surfaces) {
    app.Form.ClearStatus();
    ResetOutputs(app, surfaces);
    // Clearing the flag here means edits made after an explicit request are handled again.
    app.Form.ChangeSuppressed = false;
    Calculate(app, surfaces, /*quiet=*/false);
}

void BendConeSpinBoxChange(TAppState& app, TSurfaces& surfaces) {
    if (app.Form.ChangeSuppressed) return;
    Calculate(app, surfaces, /*quiet=*/true);
    // A part that was not developed has no bend angle to show.
    if (PatternDeveloped(surfaces)) app.Form["BendAngleLabel"].text = BendAngleText(app);
}

void SeamSpinBoxChange(TAppState& app, TSurfaces& surfaces) {
    // The seam only matters to the cone layout, so other layouts ignore the change.
    if (app.Form.ChangeSuppressed || app.LayoutType != kLayoutCone) return;
    Calculate(app, surfaces, /*quiet=*/false);
}

void ThicknessEditChange(TAppState& app, TSurfaces& surfaces) {
    // This one is gated on Ready rather than on ChangeSuppressed.
    if (app.Form.Ready) Calculate(app, surfaces, /*quiet=*/true);
}

void DimensionSideChange(TAppState& app, std::string_view radioName) {
    Component& radio = app.Form[radioName];
    for (const char* name : {"OutsideRadio", "MiddleRadio", "InsideRadio"}) app.Form[name].checked = false;
    radio.checked = true;
    app.Cone.dim_side = radio.tag;
}

void StepBendsPerCorner(TAppState& app, int delta) {
    std::string& text = app.Form["NumberOfBendsLabel"].text;
    int bends = kMinBendsPerCorner;
    // from_chars leaves `bends` untouched when the text is not a number, so unreadable text counts
    // as 4. For example, "" with delta -1 gives 3, which is clamped to 4; "10" with +1 gives 11,
    // which is clamped to 10.
    std::from_chars(text.data(), text.data() + text.size(), bends);
    bends = std::clamp(bends + delta, kMinBendsPerCorner, kMaxBendsPerCorner);
    text = std::to_string(bends);
}

void BendsPerCornerButtonClick(TAppState& app, TSurfaces& surfaces, int delta) {
    StepBendsPerCorner(app, delta);
    // The counter steps even when the window is not ready or another layout is current; only the
    // calculation is skipped.
    if (app.Form.Ready && app.LayoutType == kLayoutSquareToRound) Calculate(app, surfaces, /*quiet=*/false);
}

}  // namespace plandor
