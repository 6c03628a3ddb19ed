#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/AppState.h"
#include "app/Surfaces.h"

namespace plandor {

// True when the last calculation left a developed pattern on the flat-pattern surface.
bool PatternDeveloped(const TSurfaces& surfaces);

// Every figure of the results (panel values, bounding box, bend angle, sheet count, conveyor, area
// and weight) emptied; the weight line shows "---".
void ClearResultFigures(TAppState& state);

// The angle between two bend lines for the bends control as it stands: "---" below four bends,
// empty for a layout whose bends are not evenly spread (a modified cone).
std::string BendAngleText(const TAppState& state);

// The last step of every calculation that ran: a part that was not developed shows no figure of an
// earlier one; a developed part shows the bend angle when its bends panel is on show.
void FinishResultFigures(TAppState& state, const TSurfaces& surfaces);

// The unit shown after a result label ("in", "cm", "mm", "deg"), empty for a label that holds no
// plain figure or holds none at the moment.
std::string_view ResultUnit(const TAppState& state, std::string_view label);

// A dimension figure written beside its letter on the flat-pattern view: the letter's place and
// half height in drawing units, and the figure with its unit as the results panel shows it.
struct TDimensionFigure {
    double x = 0, y = 0, size = 0;
    std::string text;
};
// The figures of the pattern on show; none for a part that was not developed.
std::vector<TDimensionFigure> DimensionFigures(const TAppState& state, const TSurfaces& surfaces);

}  // namespace plandor
