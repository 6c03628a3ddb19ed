#pragma once

#include <cstdint>
#include <vector>

#include "core/input/LayoutDefinition.h"
#include "core/pattern/DrawPattern.h"
#include "core/pattern/FlatPattern.h"
#include "core/sheet/Weight.h"
#include "core/solid/Vec3.h"

namespace plandor {

class TDimensionListing;

// A branch pipe of radius r meeting a main pipe of radius Rm. In the branch's own frame the main
// pipe's axis runs along x; the branch axis has the direction (cos b, sin b, 0) and passes through
// (0, 0, e), e being the offset across the main pipe. The element of the branch at the angle theta
// around it is the line base(theta) + t * axis, every base point lying in the plane square to the
// axis through (0, 0, e); t is therefore the distance along the branch. Each element meets the main
// pipe (y^2 + z^2 = Rm^2, y > 0) at t(theta) and ends at the free end, square to the axis at T0.
// All lengths in inches, angles in degrees, in double precision.
struct TPipeBranch {
    double mainRadius = 0;    // Rm = D / 2
    double branchRadius = 0;  // r = d / 2
    double offset = 0;        // e
    double angle = 90;        // b, between the branch axis and the main pipe's axis
    double sinB = 1, cosB = 0;
    double freeEnd = 0;  // T0

    TPipeBranch(double D, double d, double e, double angleDegrees);

    TVec3 Axis() const { return {cosB, sinB, 0}; }
    TVec3 Base(double thetaDegrees) const;
    // Where the element at theta meets the main pipe's surface, along the branch.
    double Meet(double thetaDegrees) const;
    // The element's length from the free end to the main pipe: the stretch-out's ordinate.
    double Element(double thetaDegrees) const { return freeEnd - Meet(thetaDegrees); }
    TVec3 At(double thetaDegrees, double t) const;
};

// Stations around the branch: the screen's stretch-out and the solid, and the full-size form.
inline constexpr int kPipeScreenDivisions = 40;
inline constexpr int kPipePrintDivisions = 100;
// Branch angles the layout accepts, degrees.
inline constexpr double kMinBranchAngle = 15;
inline constexpr double kMaxBranchAngle = 90;
// The largest main pipe (inches, about 2.5 km) the layout develops; sizes beyond it are typed in the
// wrong unit, and the single-precision record could not tell their elements apart.
inline constexpr double kMaxPipeSize = 1e5;

enum class PipeOutcome {
    Developed,
    NoInput,              // both diameters exactly 0: nothing to develop, nothing to say
    NotEnoughDimensions,  // one diameter missing or not positive
    Refused,              // the sizes or the angle make no branch
};

// A development of a branch: the stretch-out, the record with its results, the element length at
// each station (station i at the angle i * 360 / n, n + 1 stations with the seam at both ends), or
// why it stopped. When it stopped the record keeps the inputs as given and the earlier results.
struct TPipeDevelopment {
    TFlatPattern pattern;
    T3DPipe pipe;
    std::vector<double> elements;
    PipeOutcome outcome = PipeOutcome::NoInput;
    TEngineMessage error;  // empty for NoInput and for a quiet NotEnoughDimensions
    explicit operator bool() const { return outcome == PipeOutcome::Developed; }
    // The calculation's result code: 0 developed or stopped with a message, 1 not enough
    // dimensions, 3 for a page with neither diameter.
    int32_t ResultCode() const;
};

// The stretch-out of the record's branch: x along the circumference from the seam, y along the
// branch from its free end (y = 0) to the main pipe. On screen 40 stations with the seams at both
// ends and the free-end edge; the full-size form is the cut curve alone, in 100 pieces.
TPipeDevelopment DevelopPipe(const T3DPipe& pipe, PatternStyle form = PatternStyle::Screen);

// The calculation of the pipe page: the screen development; a quiet calculation (one started by a
// change of a control) says nothing about missing dimensions.
TPipeDevelopment CalculatePipe(const T3DPipe& pipe, bool quiet);

// Square inches of the branch piece and its weight in pounds at the record's thickness.
double pipe_weight(const T3DPipe& developed, const TMaterialSettings& material);

// The ordinate table a saddle is laid out from by hand, after the listing's layout-name line: a
// title, the unit name, a rule, then per station its number, the angle around the branch, the
// distance along the stretch-out and the element length.
void ListPipe(TDimensionListing& listing, const TPipeDevelopment& developed);

}  // namespace plandor
