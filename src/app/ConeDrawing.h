#pragma once

#include "app/AppState.h"
#include "app/Surfaces.h"
#include "core/cone/ConeDevelopment.h"
#include "core/cone/CutCylinder.h"
#include "core/cone/CylinderPattern.h"
#include "core/cone/ModifiedCone.h"
#include "core/cone/RegularCone.h"

namespace plandor {

class TDimensionListing;

// True when side cuts are to be drawn; fills the record's cut widths (from the arc lengths when
// given, writing the widths into their fields).
bool CheckSideCuts(TAppState& state, T3DCone& record);

// What the window's check boxes and bends control ask to be drawn on the pattern of `record`. A
// cut cylinder takes its bend lines from the bends control alone.
TConeDecorations ConeDecorationsOf(TAppState& state, T3DCone& record, bool cutCylinder = false);

// The cone layout's derived quantities for the solid builders and the edge points.
SolidInputs ConeLayoutSolidInputs(const TAppState& state);

// The window's pattern: develops the current record, shows a stop in a message window, otherwise
// draws the pattern in CadDraw1 and keeps the developed figures in the record.
bool DrawRegularConePattern(TAppState& state, TSurfaces& surfaces);
void DrawCylinderPattern(TAppState& state, TSurfaces& surfaces);
bool DrawModifiedConePattern(TAppState& state, TSurfaces& surfaces);
bool DrawCutCylinderPattern(TAppState& state, TSurfaces& surfaces);

// False, after saying why in a message window, when an end plane of the solved part meets the
// other end or runs through the apex: no such part can be made.
bool PartCanBeMade(TAppState& state);

// The development of the current record for an output of its own (full-size print, CAD file,
// dimension file), leaving the record and the window as they are: a cylinder with no tilt as the
// plain rectangle, a cylinder with a tilted end as the cut cylinder, a modified cone as such, and a
// regular cone in `form` (or as a modified one when `regularAsModified`, as the dimension file
// lists it). A stop is shown in a message window.
struct TOutputDevelopment {
    int divisions = 40;
    PatternStyle form = PatternStyle::Screen;
    bool regularAsModified = false;
    TDimensionListing* listing = nullptr;
};
TConeDevelopment DevelopConeForOutput(TAppState& state, const TOutputDevelopment& how);

}  // namespace plandor
