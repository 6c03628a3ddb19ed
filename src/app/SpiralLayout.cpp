/*
 * Runs the spiral-flight page: SpiralPath reads the page's sizes into a copy of the spiral record,
 * commits the copy, develops the flight and, on success, builds the solid, draws the flat pattern
 * and fills the results panel. show_spiral_results and SpiralConveyor read the developed record
 * and the conveyor-length field without changing them. The output functions (print development, 3D
 * wire model, dimension file) develop again from the stored record, so they need a calculation to
 * have stored a valid flight first.
 */
#include "app/SpiralLayout.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/EngineMessages.h"
#include "app/UnitFields.h"
#include "app/ViewFitting.h"
#include "app/WeightPanel.h"
#include "cad/AtomicFile.h"
#include "cad/CadDraw.h"
#include "core/input/ErrorText.h"
#include "core/input/Evaluator.h"
#include "core/input/Units.h"
#include "core/input/ValueFormat.h"
#include "core/pattern/DimensionListing.h"
#include "core/spiral/SpiralModel.h"

namespace plandor {

namespace {

constexpr const char* kConveyorLengthField = "SpiralLengthEdit";
constexpr const char* kConveyorLabel = "ConveyorLabel";

// The rows of the results panel a flight shows, and those it hides.
constexpr std::pair<const char*, const char*> kShownRows[] = {
    {"LargeRadiusCaption", "LargeRadius"}, {"SmallRadiusCaption", "SmallRadius"},
    {"AngleACaption", "AngleA"},           {"WidthXCaption", "WidthX"},
    {"HeightYCaption", "HeightY"},         {"InnerCordCaption", "InnerCord"},
    {"OuterCordCaption", "OuterCord"}};
// These rows belong to other layouts and are hidden whenever a flight's results are shown.
constexpr std::pair<const char*, const char*> kHiddenRows[] = {{"SegmentAngleCaption", "SegmentAngleEdit"},
                                                               {"OverlapCaption", "Overlap"}};

// Captions stay as they are; only the values, the weight and the conveyor line are emptied.
void BlankResults(TAppState& state) {
    TFormState& f = state.Form;
    for (const auto& [caption, value] : kShownRows) f[value].text.clear();
    f["WeightLabel"].text = "---";
    f[kConveyorLabel].text.clear();
    f[kConveyorLabel].visible = false;
}

// The record holds inches; the value is converted to the display unit system before formatting.
void ShowLength(TAppState& state, const char* label, double inches) {
    state.Form[label].text = FormatValue(ToDisplay(state, inches), state.Format);
}

// "Conveyor: N flights, Area A = W lb Steel", area and weight of them all in the unit system's units.
std::string ConveyorText(const TAppState& state, const TConveyorFlights& c, const TMaterialSettings& m) {
    // A count of 1 gives "flight", any other count "flights".
    return "Conveyor: " + std::to_string(c.turns) + (c.turns == 1 ? " flight" : " flights") + ", " +
           AreaWeightText(c.area, c.weight, state.Units, state.Format) + " " + MaterialNameShown(m);
}

}  // namespace

CalcResult SpiralPath(TAppState& state, TSurfaces& surfaces, bool quiet) {
    // When the layout path cannot be opened, the call ends as done without reading any field.
    if (!OpenLayoutPath(state, surfaces)) return CalcResult::Done;
    BlankResults(state);
    ResetOutputs(state, surfaces);

    // Read into a copy: a field that cannot be read leaves the record as it was.
    T3DSpiral s = state.Spiral;
    // The length is read only to check it; the results panel reads the field again through
    // SpiralConveyor.
    double conveyor = 0;  // only checked here: the results panel reads the length for the count
    bool read = true;
    // The && stops reading at the first bad field, so later fields are neither read nor reported.
    for (auto [field, inches] : {std::pair{"SpiralODEdit", &s.Spiral_OD},
                                 {"SpiralIDEdit", &s.Spiral_ID},
                                 {"SpiralPitchEdit", &s.Spiral_Pitch},
                                 {"ThicknessEdit", &s.thickness},
                                 {kConveyorLengthField, &conveyor}})
        read = read && ReadLengthForCalculation(state, field, *inches);
    if (!read) {
        HideResultPanels(state);
        return CalcResult::BadField;
    }
    // The record is replaced only when every field was read.
    state.Spiral = s;

    const TSpiralDevelopment d = CalculateSpiral(state.Spiral, quiet);
    if (!d) {
        HideResultPanels(state);
        ShowEngineMessage(state, d.error);
        // The development's own result code becomes the calculation result, e.g. NotEnough when
        // too few sizes are given.
        return static_cast<CalcResult>(d.ResultCode());
    }
    state.CircleDivisions = 40;
    // The record takes the development's sizes, including the flat dimensions the results panel
    // shows.
    state.Spiral = d.spiral;
    build_spiral_model(surfaces.Solid, state.Spiral, state.Units);
    ShowFlatPattern(surfaces, d.pattern);
    show_spiral_results(state, surfaces, true);
    return CalcResult::Done;
}

void show_spiral_results(TAppState& state, const TSurfaces& surfaces, bool show) {
    TFormState& f = state.Form;
    if (!show) {
        f["RegularDataDisplay"].visible = false;
        return;
    }
    const T3DSpiral& s = state.Spiral;
    f["RegularDataTitle"].text = "Spiral Flight Dimensions";
    // Both caption and value are made visible, since other layouts may have hidden them.
    for (const auto& [caption, value] : kShownRows) f[caption].visible = f[value].visible = true;
    for (const auto& [caption, value] : kHiddenRows) f[caption].visible = f[value].visible = false;
    f["SegmentAngleEdit"].text.clear();
    // Width X and Height Y are the extents of the sector as drawn, on both sides of a half turn.
    ShowLength(state, "WidthX", s.Flat_Width_X);
    ShowLength(state, "HeightY", s.Flat_Height_Y);
    ShowLength(state, "LargeRadius", s.Flat_Large_Radius);
    ShowLength(state, "SmallRadius", s.Flat_Small_Radius);
    // The angle is formatted as it stands, without unit conversion.
    f["AngleA"].text = FormatValue(s.Flat_Angle, state.Format);
    ShowLength(state, "InnerCord", s.Inner_Cord);
    ShowLength(state, "OuterCord", s.Outer_Cord);

    const TConveyorFlights conveyor = SpiralConveyor(state, surfaces.Material);
    ShowEngineMessage(state, conveyor.error);
    // With no flights, for example when the length field is empty, the conveyor line is hidden and
    // blank.
    f[kConveyorLabel].visible = conveyor.turns > 0;
    f[kConveyorLabel].text = conveyor.turns > 0 ? ConveyorText(state, conveyor, surfaces.Material) : "";

    f["RegularDataDisplay"].visible = true;
    update_weight_label(state, surfaces.Material);
}

TConveyorFlights SpiralConveyor(const TAppState& state, const TMaterialSettings& material) {
    const std::string& text = state.Form[kConveyorLengthField].text;
    if (text.empty()) return {};
    // The typed text is evaluated in display units and converted to inches; a non-finite result
    // gives no conveyor.
    const float length = ToInternal(state, static_cast<float>(EvaluatePlain(text, state.Format)));
    if (!std::isfinite(length)) return {};
    return CountConveyorFlights(state.Spiral, length, material);
}

TSpiralDevelopment DevelopSpiralForOutput(TAppState& state, PatternStyle form) {
    TSpiralDevelopment d = DevelopSpiral(state.Spiral, form);
    ShowEngineMessage(state, d.error);
    return d;
}

bool DrawSpiralWireModel(TAppState& state, TCadDraw& draw) {
    const T3DSpiral& s = state.Spiral;
    // The record holds a flight once a calculation developed one; its sizes then passed the checks.
    if (!DevelopSpiral(s)) {
        state.Form.SetStatus("Calculate the spiral flight before saving its 3D CAD file.");
        return false;
    }
    // k is the display value of one inch, so every helix point is scaled into the display unit
    // system.
    const double k = ToDisplay(state, 1.0f);
    auto scaled = [&](std::vector<TPoint3D> helix) {
        for (TPoint3D& p : helix) p = {float(p.x * k), float(p.y * k), float(p.z * k)};
        return helix;
    };
    const std::vector<TPoint3D> inner = scaled(spiral_helix(s.Spiral_ID / 2.0, s.Spiral_Pitch));
    const std::vector<TPoint3D> outer = scaled(spiral_helix(s.Spiral_OD / 2.0, s.Spiral_Pitch));
    draw.SetDrawColor(kGreen);
    auto line = [&](const TPoint3D& a, const TPoint3D& b) { draw.MakeLine(a.x, a.y, a.z, b.x, b.y, b.z); };
    // One radial line joins each inner point to the outer point of the same index.
    for (size_t i = 0; i < inner.size(); ++i) line(inner[i], outer[i]);
    // Consecutive points of each helix are joined, one line fewer than its point count.
    for (size_t i = 0; i + 1 < inner.size(); ++i) line(inner[i], inner[i + 1]);
    for (size_t i = 0; i + 1 < outer.size(); ++i) line(outer[i], outer[i + 1]);
    return true;
}

bool SpiralDimensionFile(TAppState& state, std::string_view layoutName, const std::string& path) {
    // An empty path leaves the status line unchanged.
    if (path.empty()) return false;
    const TSpiralDevelopment d = DevelopSpiralForOutput(state, PatternStyle::Screen);
    if (!d) {
        // A development error has already been shown, so this note appears only when there was
        // none.
        if (!d.error) state.Form.SetStatus("Calculate the spiral flight before saving its dimension file.");
        return false;
    }
    TDimensionListing listing(layoutName, state.Units, state.Format);
    ListSpiral(listing, d.ring);
    // The listing goes through WriteFileAtomic, and only a failed write adds a status-line
    // message.
    const TFileResult written = WriteFileAtomic(path, listing.Text());
    if (!written) state.Form.SetStatus(SystemIOErrorText(written.SystemError), true);
    return static_cast<bool>(written);
}

}  // namespace plandor
