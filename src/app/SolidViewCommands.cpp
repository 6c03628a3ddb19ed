/*
 * Connects the solid view to the application state: the scene inputs come from the cone layout,
 * the seam and side-cut overlays from the settings checkboxes and the cone record's angles. The
 * camera command moves the rig, on a reset also fits the flat drawing, and switches the display
 * tabs to the solid page.
 */
#include "app/SolidViewCommands.h"

#include "app/ConeDrawing.h"
#include "app/AppState.h"
#include "app/Surfaces.h"
#include "app/ViewFitting.h"

namespace plandor {

SolidInputs SolidSceneInputs(const TAppState& app) {
    return ConeLayoutSolidInputs(app);
}

OverlayOptions SolidOverlayOptions(const TAppState& app) {
    const TFormState& f = app.Form;
    return {.showSeam = f["SeamLineCheckBox"].checked,
            .showSideCuts = f["SideCutsCheckBox"].checked,
            .seamAngle = app.Cone.Seam_Angle,
            .topCutAngle = app.Cone.top_cut_angle,
            .botCutAngle = app.Cone.bot_cut_angle};
}

void SolidCameraCommand(TAppState& app, TSurfaces& surfaces, CameraView view) {
    position_camera(surfaces.Solid, SolidSceneInputs(app), view);
    // Only the reset view refits the flat pattern; top and front views leave its zoom alone.
    if (view == CameraView::Reset) FitDrawing(surfaces.CadDraw1);
    app.Form["DisplayTabControl"].value = kSolidDisplayPage;
}

}  // namespace plandor
