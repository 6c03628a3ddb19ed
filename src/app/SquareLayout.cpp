#include "app/SquareLayout.h"

#include <cmath>
#include <string>

#include "app/EngineMessages.h"
#include "app/FieldReaders.h"
#include "app/UnitFields.h"
#include "app/WeightPanel.h"
#include "cad/AtomicFile.h"
#include "cad/CadDraw.h"
#include "core/input/ErrorText.h"
#include "core/pattern/DimensionListing.h"
#include "core/pattern/DrawPattern.h"
#include "core/square/SquareModel.h"

namespace plandor {

namespace {

constexpr const char* kHalfPatternBox = "HalfPatternCheckBox";

// "Area a = w lb each Steel": one transition's developed area and, with the thickness given, its
// weight. The side the dimensions are taken from does not change a transition's sizes, so that
// choice stays hidden.
void ShowAreaAndWeight(TAppState& state, const TMaterialSettings& material, double area) {
    show_thickness_panel(state, true);
    const double density = material.MaterialMass > 0 ? material.MaterialMass : kDefaultDensity;
    const double thickness = std::isfinite(state.Cone.thickness) && state.Cone.thickness > 0 ? state.Cone.thickness : 0;
    const double weight = area * thickness * density;
    // Shown as floats, the area in square millimetres at most.
    const bool shown = std::isfinite(static_cast<float>(area * 645.16)) && std::isfinite(static_cast<float>(weight));
    state.Form["WeightLabel"].text = shown ? WeightLineText(state, material, area, weight, thickness) : "---";
}

}  // namespace

CalcResult SquarePath(TAppState& state, TSurfaces& surfaces, bool quiet) {
    TFormState& f = state.Form;
    T3DCone& c = state.Cone;
    // The value used is the value shown, whatever the counter held.
    c.Bends_Per_Corner = ClampBendsPerCorner(c.Bends_Per_Corner);
    f["NumberOfBendsLabel"].text = std::to_string(c.Bends_Per_Corner);
    state.CircleDivisions = 4 * c.Bends_Per_Corner;
    ResetOutputs(state, surfaces);
    c.Overlap_Side_Amount = ToInternal(state, ReadFieldOnEdit(state, "Overlap")) / 2;

    if (c.square_Bottom_width > 0 && c.square_bottom_length == 0) c.square_bottom_length = c.square_Bottom_width;
    if (!(c.square_top_dia > 0 && c.square_Bottom_width > 0 && c.square_height > 0) && quiet)
        return CalcResult::NotEnough;
    TSquareInputs in = SquareInputs(c, f[kHalfPatternBox].checked);
    if (const TEngineMessage stop = CheckSquareInputs(in)) {
        ShowEngineMessage(state, stop);
        // Sizes too large to make are reported like any other stop.
        return stop.text == kNotEnoughDimensions ? CalcResult::NotEnough : CalcResult::Done;
    }
    c.Square_Top_Angle = in.tilt;  // clamped to the tilt a top can have

    // Half of a part that is not symmetric is not half the part, however the path was entered.
    if (in.halfPattern && in.ShiftedOrTilted()) {
        f[kHalfPatternBox].checked = false;
        in.halfPattern = false;
        f.SetStatus(kHalfPatternOff);
    }

    build_square_model(surfaces.Solid, in, state.Units);
    const TSquareDevelopment d = develop_square_pattern(in);
    if (!ShowEngineMessage(state, d.error)) {
        surfaces.CadDraw1.Elements().Clear();
        surfaces.CadDraw1.ZoomAll();
        WriteBackSolvedInputs(state);
        return CalcResult::Done;  // reported; the command line counts it as stopped
    }
    DrawPattern(surfaces.CadDraw1, d.pattern);
    c.Flat_Width_X = d.flatWidth;
    c.Flat_Height_Y = d.flatHeight;
    ShowResults(state, surfaces);
    ShowAreaAndWeight(state, surfaces.Material, d.area);
    WriteBackSolvedInputs(state);
    return CalcResult::Done;
}

TSquareDevelopment DevelopSquareForOutput(const TAppState& state) {
    return develop_square_pattern(state.Cone, state.Form[kHalfPatternBox].checked);
}

bool DrawSquareForPrint(TAppState& state, TCadDraw& flat) {
    const TSquareDevelopment d = DevelopSquareForOutput(state);
    if (!ShowEngineMessage(state, d.error)) return false;
    DrawPattern(flat, d.pattern, PatternStyle::FullSize);
    return true;
}

bool DrawSquareWireModel(TAppState& state, TCadDraw& draw) {
    const TSquareInputs in = SquareInputs(state.Cone);
    if (CheckSquareInputs(in)) {
        state.Form.SetStatus("Calculate the square to round before saving its 3D CAD file.");
        return false;
    }
    const TSquareTable t = build_square_table(in);
    draw.SetDrawColor(kGreen);
    auto line = [&](const TPoint3D& a, const TPoint3D& b) {
        draw.MakeLine(a.x, a.z, -static_cast<double>(a.y), b.x, b.z, -static_cast<double>(b.y));
    };
    // The corners of one fan are one point: the bottom outline has a line only where the corner
    // changes (the four sides), so the file holds no lines of no length.
    auto side = [&](const TPoint3D& a, const TPoint3D& b) {
        if (a.x != b.x || a.z != b.z) line(a, b);
    };
    const int n = t.Count();
    for (int k = 0; k < n; ++k) {
        if (k > 0) {
            line(t[k - 1].top, t[k].top);
            side(t[k - 1].corner, t[k].corner);
        }
        line(t[k].top, t[k].corner);
    }
    line(t[n - 1].top, t[0].top);
    side(t[n - 1].corner, t[0].corner);
    draw.MakePoint(0, 0, 0);
    draw.MakePoint(in.xShift, in.zShift, in.height);
    return true;
}

bool SquareDimensionFile(TAppState& state, std::string_view layoutName, const std::string& path) {
    if (path.empty()) return false;
    const TSquareDevelopment d = DevelopSquareForOutput(state);
    if (!ShowEngineMessage(state, d.error)) return false;
    TDimensionListing listing(layoutName, state.Units, state.Format);
    write_square_bend_angles(listing, d.table);
    const TFileResult written = WriteFileAtomic(path, listing.Text());
    if (!written) state.Form.SetStatus(SystemIOErrorText(written.SystemError), true);
    return static_cast<bool>(written);
}

}  // namespace plandor
