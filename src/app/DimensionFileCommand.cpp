/*
 * Routes the Dimension File command by layout type: spiral, pipe and square-to-round hand off to
 * their own writers, and any other non-cone layout returns false. A cone or cylinder is developed
 * at 40 divisions into a listing, and the whole text is written with one atomic file write. The
 * cone is then calculated again whatever happened, and a failed write is put back on the status
 * line afterwards. HasDimensionFile decides whether a cone has anything to list, and it is checked
 * before developing.
 */
#include "app/DimensionFileCommand.h"

#include <cmath>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/ConeDrawing.h"
#include "app/PipeLayout.h"
#include "app/SpiralLayout.h"
#include "app/SquareLayout.h"
#include "app/Surfaces.h"
#include "cad/AtomicFile.h"
#include "core/cone/ConeSolver.h"
#include "core/input/ErrorText.h"
#include "core/pattern/DimensionListing.h"

namespace plandor {

namespace {

// All three sizes must be above 0 and finite; a NaN fails the !(v > 0) test as well, so a height
// of 0 or NaN gives false.
bool Developable(const T3DCone& c) {
    for (double v : {c.Cone_Top_Diameter, c.Cone_Bottom_Diameter, c.Cone_Height})
        if (!(v > 0) || !std::isfinite(v)) return false;
    return true;
}

}  // namespace

bool DimensionFileCommand(TAppState& app, TSurfaces& surfaces, std::string_view layoutName,
                          const std::string& chosenPath) {
    app.Form.ClearStatus();
    if (app.LayoutType == kLayoutSpiral) return SpiralDimensionFile(app, layoutName, chosenPath);
    if (app.LayoutType == kLayoutPipe) return PipeDimensionFile(app, layoutName, chosenPath);
    if (app.LayoutType == kLayoutSquareToRound) return SquareDimensionFile(app, layoutName, chosenPath);
    // Any other layout returns false after only clearing the status line, with no write and no
    // calculation.
    if (app.LayoutType != kLayoutCone) return false;

    bool written = false;
    std::string failure;
    // An empty path (a cancelled dialog) or a part with nothing to list skips the write, but the
    // calculation below still runs.
    if (!chosenPath.empty() && HasDimensionFile(app)) {
        TDimensionListing listing(layoutName, app.Units, app.Format);
        // Regular cones are listed point by point as a modified cone would be.
        if (DevelopConeForOutput(app, {.divisions = 40, .regularAsModified = true, .listing = &listing})) {
            const TFileResult result = WriteFileAtomic(chosenPath, listing.Text());
            written = static_cast<bool>(result);
            if (!written) {
                failure = SystemIOErrorText(result.SystemError);
                app.Form.SetStatus(failure, true);
            }
        }
    }
    // The calculation runs after every cone path: written, failed, cancelled or not developed.
    Calculate(app, surfaces, false);
    // The calculation may put its own note on the status line; the lost file matters more.
    if (!failure.empty()) app.Form.SetStatus(failure, true);
    return written;
}

bool HasDimensionFile(const TAppState& app) {
    if (app.LayoutType != kLayoutCone) return true;
    const T3DCone& c = app.Cone;
    // Non-cone layouts always count as having a file. A plain cylinder gives false, while a
    // cylinder with a cut end or a cone with all three sizes gives true.
    return Developable(c) && (!c.is_cylinder || IsCutCylinder(c));
}

}  // namespace plandor
