#pragma once

#include "app/AppState.h"
#include "app/Surfaces.h"

namespace plandor {

// Result codes of Calculate.
enum class CalcResult : int { Done = 0, NotEnough = 1, BadField = 3 };

// The one entry of every calculation. quiet: a side effect of changing a control, which keeps the
// cone's not-enough-dimensions message back.
CalcResult Calculate(TAppState& state, TSurfaces& surfaces, bool quiet);

// The opening every layout path shares: a fresh status line and pen. False while edits made by
// the program itself are suppressed: the path then ends at once and the results stay as they were.
bool OpenLayoutPath(TAppState& state, TSurfaces& surfaces);

// Reads every input field of all layout types for a calculation; false at the first bad field.
bool ReadAllInputs(TAppState& state);

void ResetOutputs(TAppState& state, TSurfaces& surfaces);
void HideResultPanels(TAppState& state);
void ShowResults(TAppState& state, const TSurfaces& surfaces);

// The cone diameters as solved from the user's values, before the thickness adjustment; write-back
// puts these into the fields so adjusted values never come back as inputs.
struct TSolvedDiameters {
    double Top = 0;
    double Bottom = 0;
};
void WriteBackSolvedInputs(TAppState& state, const TSolvedDiameters* asSolved = nullptr);

}  // namespace plandor
