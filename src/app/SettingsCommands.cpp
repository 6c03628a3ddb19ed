/*
 * Commands of the settings window: opening it, handling its close and OK, changing units and
 * building the about text. SettingsItemClick takes a snapshot of the settings the drawing depends
 * on and runs the window through a callback. It then applies unit and material changes and
 * recalculates quietly only if one of those settings changed, the material changed, or the results
 * on show are stale. SettingsOkClick and SettingsItemClick both call SettingsWindowClosed; after
 * the first call, app.Units already equals the selector, so a second call offers no conversion.
 */
#include "app/SettingsCommands.h"

#include <array>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/CalculationInputs.h"
#include "app/MaterialChoice.h"
#include "app/SettingsFileForm.h"
#include "app/Surfaces.h"
#include "app/UnitChange.h"
#include "app/UnitFields.h"
#include "core/input/Units.h"

namespace plandor {

namespace {

// What the drawing depends on among the settings.
std::array<double, 5> DrawingSettings(const TAppState& app) {
    // The checkboxes are cast to double so that one array holds all five values and compares as
    // one value.
    const TFormState& f = app.Form;
    return {static_cast<double>(f["ConeBendLinesCheckBox"].checked),
            static_cast<double>(f["SeamLineCheckBox"].checked),
            static_cast<double>(f["SideCutsCheckBox"].checked),
            static_cast<double>(f["ThicknessCheckBox"].checked), static_cast<double>(app.Units)};
}

}  // namespace

void SettingsItemClick(TAppState& app, TSurfaces& surfaces, const std::function<void()>& showSettings) {
    app.Form.ClearStatus();
    const auto before = DrawingSettings(app);
    // The callback returns once the window has closed.
    showSettings();
    // Units are converted and labels refreshed before the recalculation check, so the comparison
    // sees the new units.
    SettingsWindowClosed(app);
    const bool newMaterial = ApplyMaterialChoice(app, surfaces.Material);  // the weight changes
    // Results on show that no longer match the inputs (a field edited since, say) are brought up
    // to date as well.
    const bool stale = surfaces.ResultInputs && *surfaces.ResultInputs != CalculationInputs(app);
    if (stale || newMaterial || DrawingSettings(app) != before) Calculate(app, surfaces, /*quiet=*/true);
}

void SettingsWindowClosed(TAppState& app) {
    // The selector's value is validated and written back, so the selector shows the units actually
    // in use.
    const int units = ValidUnits(static_cast<int32_t>(app.Form["UnitsComboBox"].value));
    app.Form["UnitsComboBox"].value = units;
    if (units != app.Units) {
        // The conversion is offered while app.Units still holds the old units, and both old and
        // new are passed.
        OfferLengthConversion(app, app.Units, units);
        app.Units = units;
        RefreshUnitLabels(app);
    }
}

void SelectUnits(TAppState& app, int units) {
    // Setting units here offers no conversion of the lengths already entered.
    app.Units = ValidUnits(units);
    app.Form["UnitsComboBox"].value = app.Units;
    RefreshUnitLabels(app);
}

void SettingsOkClick(TAppState& app, const TLayoutFileState& files) {
    SettingsWindowClosed(app);
    // Settings are saved after the unit change has been applied.
    SaveSettings(app, files);
    TFormState& f = app.Form;
    // The seam controls are always shown, but the seam display appears only for the cone layout
    // with the seam line box checked.
    f["SeamCaption"].visible = f["SeamSpinBox"].visible = true;
    f["SeamDisplay"].visible = app.LayoutType == kLayoutCone && f["SeamLineCheckBox"].checked;
    RefreshUnitLabels(app);
}

std::string AboutVersionText(const std::string& platformVersion, const std::string& appVersion) {
    // The platform version is preferred and the app version is used when it is empty; the result
    // reads "Ver.  " with two spaces, then the version.
    return "Ver.  " + (platformVersion.empty() ? appVersion : platformVersion);
}

}  // namespace plandor
