/*
 * The pipe-intersection branch of the calculation driver, plus its outputs. PipePath reads the
 * pipe page into state.Pipe and develops it with CalculatePipe. It then stores the developed
 * record back, builds the solid, draws the flat pattern on CadDraw1 and fills the results panel.
 * The print, dimension-file and element-length outputs develop state.Pipe again through
 * DevelopPipe instead of reading the drawn surfaces, and the wire model comes from PipeWireModel
 * of the same record, so state.Pipe is what ties these functions together.
 */
#include "app/PipeLayout.h"

#include <string>

#include "app/EngineMessages.h"
#include "app/FieldReaders.h"
#include "app/UnitFields.h"
#include "app/WeightPanel.h"
#include "cad/AtomicFile.h"
#include "cad/CadDraw.h"
#include "core/input/ErrorText.h"
#include "core/input/Units.h"
#include "core/input/ValueFormat.h"
#include "core/pattern/DimensionListing.h"
#include "core/pipe/PipeModel.h"

namespace plandor {

namespace {

// The rows of the results panel a branch shows, and those it hides.
constexpr std::pair<const char*, const char*> kShownRows[] = {{"WidthXCaption", "WidthX"},
                                                              {"ShortestElementCaption", "ShortestElement"},
                                                              {"LongestElementCaption", "LongestElement"}};
// Rows that belong to other layouts are hidden, so the panel shows only the three pipe figures.
constexpr std::pair<const char*, const char*> kHiddenRows[] = {{"LargeRadiusCaption", "LargeRadius"},
                                                               {"SmallRadiusCaption", "SmallRadius"},
                                                               {"AngleACaption", "AngleA"},
                                                               {"HeightYCaption", "HeightY"},
                                                               {"InnerCordCaption", "InnerCord"},
                                                               {"OuterCordCaption", "OuterCord"},
                                                               {"SegmentAngleCaption", "SegmentAngleEdit"},
                                                               {"OverlapCaption", "Overlap"}};

// The page's fields into a copy of the record; false at the first that cannot be read, with the
// record as it was.
bool ReadPipeInputs(TAppState& state) {
    // Works on a copy, so a field that fails partway leaves state.Pipe exactly as it was.
    T3DPipe p = state.Pipe;
    // Each length is read through a pointer into the copy's member; the list order decides which
    // bad field stops the read first.
    for (auto [field, value] : {std::pair{"BigPipeDiaEdit", &p.Pipe_Big_OD},
                                {"SmallPipeDiaEdit", &p.Pipe_Small_OD},
                                {"PipeOffsetEdit", &p.Pipe_Offset}})
        if (!ReadLengthForCalculation(state, field, *value)) return false;
    // An empty angle is a square tee; a typed 0 is an angle, and refused.
    p.Pipe_Angle = 90;
    // Empty text keeps the 90 set just above.
    if (!state.Form[kBranchAngleField].text.empty()) {
        // The angle goes through the general field reader rather than the length reader used for
        // the diameters, offset and thickness.
        const auto angle = ReadFieldForCalculation(state, kBranchAngleField);
        if (!angle) return false;
        p.Pipe_Angle = *angle;
    }
    if (!ReadLengthForCalculation(state, "ThicknessEdit", p.thickness)) return false;
    // The record is committed only after every field has been read.
    state.Pipe = p;
    return true;
}

void ShowLength(TAppState& state, const char* label, double inches) {
    // The inch value is converted to the display units and then formatted with the form's number
    // format.
    state.Form[label].text = FormatValue(ToDisplay(state, inches), state.Format);
}

void ShowPipeResults(TAppState& state, const TSurfaces& surfaces) {
    TFormState& f = state.Form;
    const T3DPipe& p = state.Pipe;
    f["RegularDataTitle"].text = "Pipe Intersection Dimensions";
    // The chained assignment sets the caption and its value to the same visibility.
    for (const auto& [caption, value] : kShownRows) f[caption].visible = f[value].visible = true;
    for (const auto& [caption, value] : kHiddenRows) f[caption].visible = f[value].visible = false;
    ShowLength(state, "WidthX", p.Flat_Width_X);
    ShowLength(state, "ShortestElement", p.Shortest_Element);
    ShowLength(state, "LongestElement", p.Longest_Element);
    f["RegularDataDisplay"].visible = true;
    update_weight_label(state, surfaces.Material);
}

}  // namespace

CalcResult PipePath(TAppState& state, TSurfaces& surfaces, bool quiet) {
    TFormState& f = state.Form;
    // When OpenLayoutPath refuses, the function returns Done with the fields left untouched.
    if (!OpenLayoutPath(state, surfaces)) return CalcResult::Done;
    // Values and weight are cleared before reading, so a failure further on shows no figures from
    // an earlier run.
    for (const auto& [caption, value] : kShownRows) f[value].text.clear();
    f["WeightLabel"].text = "---";
    ResetOutputs(state, surfaces);
    if (!ReadPipeInputs(state)) {
        HideResultPanels(state);
        return CalcResult::BadField;
    }

    const TPipeDevelopment d = CalculatePipe(state.Pipe, quiet);
    // A failed development hides the panels, shows its message, and passes its result code on as a
    // CalcResult, so the two sets of codes must line up.
    if (!d) {
        HideResultPanels(state);
        ShowEngineMessage(state, d.error);
        return static_cast<CalcResult>(d.ResultCode());
    }
    state.CircleDivisions = kPipeScreenDivisions;
    // The developed record replaces the read inputs, so later outputs that develop state.Pipe
    // again work from what was calculated.
    state.Pipe = d.pipe;
    build_pipe_model(surfaces.Solid, state.Pipe);
    DrawPattern(surfaces.CadDraw1, d.pattern);
    ShowPipeResults(state, surfaces);
    return CalcResult::Done;
}

TPipeDevelopment DevelopPipeForOutput(TAppState& state, PatternStyle form) {
    // Any message from the development is shown here, and the result is returned for the caller to
    // test.
    TPipeDevelopment d = DevelopPipe(state.Pipe, form);
    ShowEngineMessage(state, d.error);
    return d;
}

bool DrawPipeForPrint(TAppState& state, TCadDraw& flat) {
    // The print is developed and drawn in the FullSize style.
    const TPipeDevelopment d = DevelopPipeForOutput(state, PatternStyle::FullSize);
    if (!d) return false;
    DrawPattern(flat, d.pattern, PatternStyle::FullSize);
    return true;
}

bool DrawPipeWireModel(TAppState& state, TCadDraw& draw) {
    // An empty list means the record holds no branch.
    const std::vector<TPipeWireLine> lines = PipeWireModel(state.Pipe);
    if (lines.empty()) {
        state.Form.SetStatus("Calculate the pipe intersection before saving its 3D CAD file.");
        return false;
    }
    // Each line is drawn in green with its 3D end points.
    draw.SetDrawColor(kGreen);
    for (const TPipeWireLine& l : lines) draw.MakeLine(l.a.x, l.a.y, l.a.z, l.b.x, l.b.y, l.b.z);
    return true;
}

bool PipeDimensionFile(TAppState& state, std::string_view layoutName, const std::string& path) {
    // An empty path means the dialog was cancelled, so nothing is developed.
    if (path.empty()) return false;
    const TPipeDevelopment d = DevelopPipeForOutput(state, PatternStyle::Screen);
    // Only NoInput gets this status note; other failures rely on the message shown by
    // DevelopPipeForOutput.
    if (d.outcome == PipeOutcome::NoInput)
        state.Form.SetStatus("Calculate the pipe intersection before saving its dimension file.");
    if (!d) return false;
    // The listing is written in the user's units and number format.
    TDimensionListing listing(layoutName, state.Units, state.Format);
    ListPipe(listing, d);
    // The file is written atomically; on failure the system's error text goes on the status line
    // with the second argument set to true.
    const TFileResult written = WriteFileAtomic(path, listing.Text());
    if (!written) state.Form.SetStatus(SystemIOErrorText(written.SystemError), true);
    return static_cast<bool>(written);
}

std::vector<double> PipeElementLengths(const TAppState& state) {
    // Uses DevelopPipe's default style and keeps only the element lengths.
    return DevelopPipe(state.Pipe).elements;
}

}  // namespace plandor
