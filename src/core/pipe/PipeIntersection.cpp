#include "core/pipe/PipeIntersection.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "cad/Angles.h"
#include "core/input/Units.h"
#include "core/pattern/DimensionListing.h"

namespace plandor {

namespace {

using Role = PatternRole;
constexpr double kPi = std::numbers::pi;

// Samples of the area's integral around the branch; the element length is smooth and periodic, so
// the plain sum is exact to far below the record's precision.
constexpr int kAreaSamples = 720;

// Sizes converted from millimetres or centimetres come in single precision, so a branch typed to
// touch the main pipe's side may exceed it by a rounding; that much still counts as touching.
constexpr double kTouchTolerance = 1e-6;

// What the typed sizes allow, with the message when they make no branch.
PipeOutcome CheckInputs(const T3DPipe& p, TEngineMessage& error) {
    const double D = p.Pipe_Big_OD, d = p.Pipe_Small_OD, e = p.Pipe_Offset, b = p.Pipe_Angle;
    if (D == 0 && d == 0) return PipeOutcome::NoInput;
    // A negative diameter is as good as a missing one: it never makes a pipe.
    if (!(D > 0 && d > 0)) {
        error = TEngineMessage::Window("Not Enough Dimensions");
        return PipeOutcome::NotEnoughDimensions;
    }
    if (!std::isfinite(D) || !std::isfinite(d) || !std::isfinite(e) || !std::isfinite(b)) {
        error = TEngineMessage::Window("Calculated dimensions are not valid numbers");
        return PipeOutcome::Refused;
    }
    if (d > D) {
        error = TEngineMessage::Window("Error: Small pipe is larger than Main pipe");
        return PipeOutcome::Refused;
    }
    if (d / 2 + std::fabs(e) > D / 2 * (1 + kTouchTolerance)) {
        error = TEngineMessage::Window("Error: Small pipe is not within Main pipe");
        return PipeOutcome::Refused;
    }
    if (!(b >= kMinBranchAngle && b <= kMaxBranchAngle)) {
        error = TEngineMessage::Window("Error: Branch angle must be from 15 to 90 degrees");
        return PipeOutcome::Refused;
    }
    if (D > kMaxPipeSize) {
        error = TEngineMessage::Window("Calculated dimensions are too large");
        return PipeOutcome::Refused;
    }
    return PipeOutcome::Developed;
}

// r * integral of the element length over the turn: the branch piece's area.
double BranchArea(const TPipeBranch& g) {
    double sum = 0;
    for (int k = 0; k < kAreaSamples; ++k) sum += g.Element(360.0 * k / kAreaSamples);
    return g.branchRadius * 2 * kPi * sum / kAreaSamples;
}

void StoreResults(T3DPipe& p, const TPipeBranch& g, const std::vector<double>& elements) {
    const auto [shortest, longest] = std::minmax_element(elements.begin(), elements.end());
    p.Flat_Width_X = 2 * kPi * g.branchRadius;
    p.Shortest_Element = *shortest;
    p.Longest_Element = *longest;
    p.Flat_Area = BranchArea(g);
}

}  // namespace

TPipeBranch::TPipeBranch(double D, double d, double e, double angleDegrees)
    : mainRadius(D / 2), branchRadius(d / 2), offset(e), angle(angleDegrees) {
    // At a square tee the sine is exactly 1 and the cosine exactly 0, so the 90-degree branch is
    // the plain saddle and not one rounding away from it.
    if (angle != 90) {
        sinB = std::sin(DegToRad(angle));
        cosB = std::cos(DegToRad(angle));
    }
    freeEnd = (mainRadius + branchRadius * std::fabs(cosB)) / sinB + d;
}

TVec3 TPipeBranch::Base(double theta) const {
    const double c = std::cos(DegToRad(theta)), s = std::sin(DegToRad(theta));
    return {branchRadius * c * sinB, -branchRadius * c * cosB, offset - branchRadius * s};
}

double TPipeBranch::Meet(double theta) const {
    const double c = std::cos(DegToRad(theta)), s = std::sin(DegToRad(theta));
    const double z = offset - branchRadius * s;
    // At the limit r + |e| = Rm the radicand of the outermost element is 0 and may come out a
    // rounding below it.
    const double y = std::sqrt(std::max(0.0, mainRadius * mainRadius - z * z));
    return (y + branchRadius * c * cosB) / sinB;
}

TVec3 TPipeBranch::At(double theta, double t) const {
    const TVec3 b = Base(theta);
    return {b.x + t * cosB, b.y + t * sinB, b.z};
}

int32_t TPipeDevelopment::ResultCode() const {
    switch (outcome) {
        case PipeOutcome::NotEnoughDimensions:
            return 1;
        case PipeOutcome::NoInput:
            return 3;
        default:
            return 0;
    }
}

TPipeDevelopment DevelopPipe(const T3DPipe& pipe, PatternStyle form) {
    TPipeDevelopment out;
    out.pipe = pipe;
    if ((out.outcome = CheckInputs(pipe, out.error)) != PipeOutcome::Developed) return out;

    const TPipeBranch g(pipe.Pipe_Big_OD, pipe.Pipe_Small_OD, pipe.Pipe_Offset, pipe.Pipe_Angle);
    const int n = form == PatternStyle::FullSize ? kPipePrintDivisions : kPipeScreenDivisions;
    const double width = kPi * pipe.Pipe_Small_OD, step = width / n;
    std::vector<TFlatPoint> curve(n + 1);
    out.elements.resize(n + 1);
    for (int i = 0; i <= n; ++i) {
        out.elements[i] = g.Element(360.0 * i / n);
        curve[i] = {i * step, out.elements[i]};
    }
    StoreResults(out.pipe, g, out.elements);

    TFlatPattern& p = out.pattern;
    if (form == PatternStyle::FullSize) {
        p.Polyline(Role::Outline, curve);
        return out;
    }
    p.Line(Role::Outline, 0, 0, 0, curve.front().y);
    p.Polyline(Role::Outline, curve);
    p.Line(Role::Outline, 0, 0, curve.back().x, 0);
    p.Line(Role::Outline, curve.back().x, 0, curve.back().x, curve.back().y);
    return out;
}

TPipeDevelopment CalculatePipe(const T3DPipe& pipe, bool quiet) {
    TPipeDevelopment out = DevelopPipe(pipe);
    if (quiet && out.outcome == PipeOutcome::NotEnoughDimensions) out.error = {};
    return out;
}

double pipe_weight(const T3DPipe& p, const TMaterialSettings& material) {
    const double density = material.MaterialMass > 0 ? material.MaterialMass : kDefaultDensity;
    return double(p.Flat_Area) * p.thickness * density;
}

void ListPipe(TDimensionListing& list, const TPipeDevelopment& developed) {
    list.Line("Pipe Branch Ordinates");
    list.Line(UnitLongName(list.Units()));
    list.Line("***************");
    list.Line("Station, Angle, Stretch-out Distance, Element Length");
    const size_t n = developed.elements.size();
    if (n < 2) return;
    const double step = kPi * developed.pipe.Pipe_Small_OD / double(n - 1);
    for (size_t i = 0; i < n; ++i) {
        list.Line(std::to_string(i) + ", " + list.Num(360.0 * double(i) / double(n - 1)) + ", " +
                  list.Len(double(i) * step) + ", " + list.Len(developed.elements[i]));
    }
}

}  // namespace plandor
