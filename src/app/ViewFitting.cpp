/*
 * Refits a drawing surface's view to freshly measured extents, and draws a flat pattern on the
 * first surface while keeping its letters.
 */
#include "app/ViewFitting.h"

#include "app/Surfaces.h"
#include "cad/CadDraw.h"
#include "core/pattern/DrawPattern.h"

namespace plandor {

void FitDrawing(TCadDraw& draw) {
    draw.SetExtents();
    draw.ZoomAll();
}

void ShowFlatPattern(TSurfaces& surfaces, const TFlatPattern& pattern) {
    DrawPattern(surfaces.CadDraw1, pattern);
    surfaces.FlatLetters = pattern.Letters();
}

}  // namespace plandor
