#pragma once

#include "core/solid/SolidModel.h"

namespace plandor {

struct TAppState;
struct TSurfaces;

// Index of the "Solid" page of the display tabs.
inline constexpr int kSolidDisplayPage = 1;

// What the solid view needs besides the model at every render: the layout's derived quantities
// (which layout is shown decides the overlays) and the display settings for the seam and side cuts.
SolidInputs SolidSceneInputs(const TAppState& app);
OverlayOptions SolidOverlayOptions(const TAppState& app);

// "Reset View", "Top View" and "Front View": the camera rig goes to the view, the "Solid" page is
// shown; Reset View also zooms the flat pattern to fit.
void SolidCameraCommand(TAppState& app, TSurfaces& surfaces, CameraView view);

}  // namespace plandor
