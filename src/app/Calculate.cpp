/*
 * Runs one calculation from the form's text fields to the drawings and result labels. Calculate
 * checks that the form is ready and sends control to the square-to-round, spiral, pipe or cone
 * path by LayoutType; the square and cone paths first pass through StartPath, which opens the
 * path, blanks the labels and reads every input into the shared T3DCone record. The cone path
 * counts the given dimensions, solves the cone, picks a modified-cone, cylinder or regular-cone
 * pattern, then ShowResults fills the panel and WriteBackSolvedInputs puts solved values back into
 * the input fields. Afterwards Calculate resets the camera, fits both drawings and records the
 * inputs unless changes were suppressed.
 */
#include "app/Calculate.h"

#include <charconv>
#include <optional>
#include <string>

#include "app/ConeDrawing.h"
#include "app/ConeSolverForm.h"
#include "app/EngineMessages.h"
#include "app/FieldReaders.h"
#include "app/LayoutQueries.h"
#include "app/PipeLayout.h"
#include "app/ResultFigures.h"
#include "app/SpiralLayout.h"
#include "app/SquareLayout.h"
#include "app/UnitFields.h"
#include "app/ViewFitting.h"
#include "app/WeightPanel.h"
#include "core/input/Units.h"
#include "core/input/ValueFormat.h"
#include "core/sheet/Nesting.h"

namespace plandor {

namespace {

// Result labels that BlankResultLabels empties before each path reads its inputs; WeightLabel is
// not listed because it is set to "---" rather than emptied.
const char* const kResultLabels[] = {"LargeRadius",    "SmallRadius", "AngleA",    "WidthX",
                                     "HeightY",        "InnerCord",   "OuterCord", "BoundingBoxLabel",
                                     "BendAngleLabel", "SheetLabel"};

void BlankResultLabels(TAppState& state) {
    for (const char* name : kResultLabels) state.Form[name].text.clear();
    state.Form["WeightLabel"].text = "---";
}

// Reads one field for a calculation into value, converting a length to inches.
bool ReadLength(TAppState& state, const char* field, double& value) {
    // On a bad field the value is left untouched and false is returned, so ReadAllInputs stops at
    // the first field that does not read.
    const auto v = ReadFieldForCalculation(state, field);
    if (!v) return false;
    value = ToInternal(state, *v);
    return true;
}

bool ReadAngle(TAppState& state, const char* field, double& value) {
    // Angles are stored as read, in degrees, with no unit conversion.
    const auto v = ReadFieldForCalculation(state, field);
    if (!v) return false;
    value = *v;
    return true;
}

int BendsPerCornerFromLabel(const std::string& text) {
    int n = 4;
    // from_chars leaves n at 4 when the text does not start with a number, so an empty label gives
    // 4; "12" reads as 12 and is clamped to 10, "-3" is clamped to 4, and "7x" reads as 7.
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n < 4 ? 4 : n > 10 ? 10 : n;
}

void ShowRow(TAppState& state, const char* caption, const char* value, bool visible) {
    // Caption and value always change visibility together so a row never shows a label without its
    // figure.
    state.Form[caption].visible = visible;
    state.Form[value].visible = visible;
}

void ShowLength(TAppState& state, const char* label, double inches) {
    // Converts from inches to the display unit before formatting, the reverse of ToInternal in
    // ReadLength.
    state.Form[label].text = FormatValue(ToDisplay(state, inches), state.Format);
}

void BuildConeSolid(TAppState& state, TSurfaces& surfaces) {
    build_cone_model(surfaces.Solid, ConeLayoutSolidInputs(state));
}

// The segments of a regular cone on the sheet, counted into the record and the sheet label.
void NestOnSheet(TAppState& state, TSurfaces& surfaces) {
    T3DCone& c = state.Cone;
    TFormState& f = state.Form;
    // Zeroed first so that a nesting problem leaves zero counts in the record rather than those of
    // an earlier part.
    c.First_Sheet_Cones = c.Second_Sheet_Cones = 0;
    if (state.LayoutType != kLayoutSpiral) f["SheetDataDisplay"].visible = true;
    const TNesting n = nest_segments(c, surfaces.CadDraw2);
    // Engine messages are shown even when nesting reports a problem; the problem text then
    // replaces the sheet label.
    ShowEngineMessages(state, n.messages);
    if (!n.problem.empty()) {
        f["SheetLabel"].text = n.problem;
        return;
    }
    c.First_Sheet_Cones = n.first;
    c.Second_Sheet_Cones = n.second;
    // The label uses the sheet fields as typed, in display units, not the converted inch values.
    const std::string& w = f["SheetWidth"].text;
    const std::string& h = f["SheetHeight"].text;
    std::string label = "Sheet: " + w + " X " + h + " = " + std::to_string(n.first) + " pcs.";
    // The rotated orientation is listed only for a non-square sheet: width 48 by height 96 with
    // counts 5 and 6 gives "Sheet: 48 X 96 = 5 pcs." then "Sheet: 96 X 48 = 6 pcs.".
    if (c.Sheet_Width != c.Sheet_Height)
        label += "\nSheet: " + h + " X " + w + " = " + std::to_string(n.second) + " pcs.";
    f["SheetLabel"].text = label;
}

// The opening every layout path shares: a fresh status line and pen, then every input read.
// Returns the result that ends the path early (suppressed change, bad field), or -1 to go on.
std::optional<CalcResult> StartPath(TAppState& state, TSurfaces& surfaces) {
    // When changes are suppressed the path ends as Done before any input is read, after the status
    // line has already been cleared.
    if (!OpenLayoutPath(state, surfaces)) return CalcResult::Done;
    BlankResultLabels(state);
    if (!ReadAllInputs(state)) {
        // A bad field hides the result panels so no figures from a previous calculation stay on
        // show.
        HideResultPanels(state);
        return CalcResult::BadField;
    }
    return std::nullopt;
}

// The cone path of the driver.
CalcResult ConePath(TAppState& state, TSurfaces& surfaces, bool quiet) {
    if (const auto early = StartPath(state, surfaces)) return *early;
    // The cone path always samples round edges at 40 per turn, whatever an earlier layout set.
    state.CircleDivisions = 40;
    ResetOutputs(state, surfaces);
    T3DCone& c = state.Cone;
    // Overlap is taken as half the field's value in inches, as ReadAllInputs does; ReadFieldOnEdit
    // returns a number even for bad text.
    c.Overlap_Side_Amount = ToInternal(state, ReadFieldOnEdit(state, "Overlap")) / 2;

    int given = 0;
    // Only positive values count as given: top diameter 10, height 8 and nothing else gives 2 and
    // stops; adding bottom diameter 20 gives 3 and goes on.
    for (double v : {c.Cone_Top_Diameter, c.Cone_Bottom_Diameter, c.Cone_Height, c.Side_Angle, c.Side_Length})
        if (v > 0) ++given;
    if (!(c.Cone_Top_Diameter > 0 || c.Cone_Bottom_Diameter > 0) || given < 3) {
        // In quiet mode the result is still NotEnough but no message window opens.
        if (!quiet) {
            const std::string title = "Must have at least one dia and two other dims.";
            state.Messages.ShowMessageWindow(title, MessageBody(state, title), 0);
        }
        return CalcResult::NotEnough;
    }

    TSolvedDiameters asSolved;
    bool solved = false;
    bool undeveloped = false;  // validated, but no pattern could be developed
    // Whether the cone is modified is decided before solving, from the record as read.
    const bool modified = IsModifiedCone(c);
    if (SolveCone(state)) {
        solved = true;
        // Saved before the thickness adjustment, so the write-back shows the diameters as solved,
        // not as adjusted for thickness.
        asSolved = {c.Cone_Top_Diameter, c.Cone_Bottom_Diameter};
        AdjustSolvedDiametersForThickness(c);
        // A modified cone that validates is developed only when PartCanBeMade agrees; otherwise
        // undeveloped makes the panel blank its size labels below.
        if (modified && !c.is_cylinder) {
            if (ValidateCone(state)) {
                undeveloped = !PartCanBeMade(state);
                if (!undeveloped) {
                    BuildConeSolid(state, surfaces);
                    undeveloped = !DrawModifiedConePattern(state, surfaces);
                }
            }
        } else if (modified) {
            if (ValidateCylinder(state)) {
                // A modified cylinder takes its seam from the spin box, then is drawn as a
                // mixed-end, cut or plain cylinder in that order of checks.
                c.Seam_Angle = state.Form["SeamSpinBox"].value;
                if (!PartCanBeMade(state)) {
                    undeveloped = true;
                } else if (IsMixedEndCylinder(c)) {
                    BuildConeSolid(state, surfaces);
                    undeveloped = !DrawModifiedConePattern(state, surfaces);
                } else if (IsCutCylinder(c)) {
                    // Both ends are cut only when both cut widths are positive.
                    const bool bothCuts = c.Top_Cut_Width > 0 && c.Bot_Cut_Width > 0;
                    build_cut_cylinder_model(surfaces.Solid, ConeLayoutSolidInputs(state), false, bothCuts);
                    DrawCutCylinderPattern(state, surfaces);
                } else {
                    BuildConeSolid(state, surfaces);
                    DrawCylinderPattern(state, surfaces);
                }
            }
        } else if (c.is_cylinder) {
            if (ValidateCylinder(state)) {
                BuildConeSolid(state, surfaces);
                DrawCylinderPattern(state, surfaces);
            }
        } else if (ValidateCone(state)) {
            BuildConeSolid(state, surfaces);
            // Weight and sheet nesting follow only when the regular pattern was actually drawn.
            if (DrawRegularConePattern(state, surfaces)) {
                update_weight_label(state, surfaces.Material);
                NestOnSheet(state, surfaces);
            }
        }
    }
    // Runs whether or not solving succeeded, so the panels always match the current layout type.
    ShowResults(state, surfaces);
    // Without its pattern the panel would show the sizes of some earlier part.
    if (undeveloped)
        for (const char* label : {"AngleA", "WidthX", "HeightY"}) state.Form[label].text.clear();
    // Without a solution nullptr is passed, and the write-back uses the record's current
    // diameters.
    WriteBackSolvedInputs(state, solved ? &asSolved : nullptr);
    return CalcResult::Done;
}

}  // namespace

bool OpenLayoutPath(TAppState& state, TSurfaces& surfaces) {
    // The status line is cleared and the pen set to layer 1 even when the path then ends because
    // changes are suppressed.
    state.Form.ClearStatus();
    surfaces.FineSampling = false;
    surfaces.CadDraw1.CadSettings().current_layer = 1;
    return !state.Form.ChangeSuppressed;
}

// Fields are read in a fixed order straight into the cone record, so fields read before a bad one
// keep their new values.
bool ReadAllInputs(TAppState& state) {
    T3DCone& c = state.Cone;
    if (!ReadAngle(state, "ConeTopAngle", c.CONE_TOP_ANGLE)) return false;
    if (!ReadAngle(state, "BottomAngle", c.CONE_BOTTOM_ANGLE)) return false;
    if (!ReadLength(state, "ConeTopDiameter", c.Cone_Top_Diameter)) return false;
    if (!ReadLength(state, "ConeBottomDiameter", c.Cone_Bottom_Diameter)) return false;
    if (!ReadLength(state, "ConeHeight", c.Cone_Height)) return false;
    if (!ReadLength(state, "ConeTopXShift", c.Cone_X_Top_Shift)) return false;
    if (!ReadAngle(state, "SideAngle", c.Side_Angle)) return false;
    if (!ReadLength(state, "SideLength", c.Side_Length)) return false;
    if (!ReadLength(state, "TopEllipseWidth", c.Top_Ellipse_Width)) return false;
    if (!ReadLength(state, "BottomEllipseWidth", c.Bottom_Ellipse_Width)) return false;
    double overlap = 0;
    if (!ReadLength(state, "Overlap", overlap)) return false;
    // Stores half the overlap: an overlap of 1 inch gives 0.5.
    c.Overlap_Side_Amount = overlap / 2;
    if (!ReadLength(state, "SheetWidth", c.Sheet_Width)) return false;
    if (!ReadLength(state, "SheetHeight", c.Sheet_Height)) return false;
    if (!ReadLength(state, "XClearenceEdit", c.X_Clearence)) return false;
    if (!ReadLength(state, "YClearenceEdit", c.Y_Clearence)) return false;
    if (!ReadLength(state, "TopCutWidthEdit", c.Top_Cut_Width)) return false;
    if (!ReadLength(state, "BottomCutWidthEdit", c.Bot_Cut_Width)) return false;
    // Read later by the cone's own steps, which take a bad text as 0: checked here so that a bad
    // number stops the calculation instead of developing a full cone or a side cut of nothing.
    if (!FieldReadsAsNumber(state, "SegmentAngleEdit")) return false;
    // The arc-length fields are checked only when side cuts are on; otherwise their text is not
    // looked at.
    if (state.Form["SideCutsCheckBox"].checked)
        for (const char* field : {"TopArcLengthEdit", "BottomArcLengthEdit"})
            if (!FieldReadsAsNumber(state, field)) return false;
    if (!ReadLength(state, "SquareWidth", c.square_Bottom_width)) return false;
    // An empty length makes the base square; a length of 0 does too, and the width's text is
    // copied into the length field so the form shows the value used.
    if (state.Form["SquareLength"].text.empty()) {
        c.square_bottom_length = c.square_Bottom_width;
    } else {
        if (!ReadLength(state, "SquareLength", c.square_bottom_length)) return false;
        if (c.square_bottom_length == 0) {
            c.square_bottom_length = c.square_Bottom_width;
            state.Form["SquareLength"].text = state.Form["SquareWidth"].text;
        }
    }
    if (!ReadAngle(state, "SquareTopAngle", c.Square_Top_Angle)) return false;
    if (!ReadLength(state, "SquareTopXShift", c.square_x_top_shift)) return false;
    if (!ReadLength(state, "SquareTopYShift", c.square_y_top_shift)) return false;
    if (!ReadLength(state, "SquareHeight", c.square_height)) return false;
    if (!ReadLength(state, "SquareTopDiameter", c.square_top_dia)) return false;
    // The seam angle comes from the spin box value and is not converted.
    c.Seam_Angle = state.Form["SeamSpinBox"].value;
    c.Bends_Per_Corner = BendsPerCornerFromLabel(state.Form["NumberOfBendsLabel"].text);
    if (!ReadLength(state, "ThicknessEdit", c.thickness)) return false;
    // Outside gives 1, inside 2, anything else 0; outside wins if both radios are checked.
    c.dim_side = state.Form["OutsideRadio"].checked ? 1 : state.Form["InsideRadio"].checked ? 2 : 0;
    // The thickness adjustment needs the solved side angle, so the cone path applies it after solving.
    return true;
}

void ResetOutputs(TAppState& state, TSurfaces& surfaces) {
    // Clears the solid, both drawings and the flat letters and hides the regular and sheet panels
    // before a pattern is drawn.
    reset_scene(surfaces.Solid);
    surfaces.CadDraw1.Elements().Clear();
    surfaces.FlatLetters.clear();
    state.Form["RegularDataDisplay"].visible = false;
    surfaces.CadDraw2.Elements().Clear();
    surfaces.CadDraw2.ZoomAll();
    state.Form["SheetDataDisplay"].visible = false;
    // Counting up asks the solid view to repaint even though no geometry was added yet.
    ++surfaces.Solid.repaintCount;
    surfaces.CadDraw1.ZoomAll();
}

void HideResultPanels(TAppState& state) {
    TFormState& f = state.Form;
    f["RegularDataDisplay"].visible = false;
    // A cone's box holds everything that is cut, its flaps too.
    const T3DCone& k = state.Cone;
    // The flaps' outer size is used only for a cone layout with a positive overlap; other layouts
    // show the flat width and height.
    const bool flaps = state.LayoutType == kLayoutCone && k.Overlap_Side_Amount > 0;
    // The bounding box label is written from the record as it stands, so a bad field still shows
    // the last known box.
    f["BoundingBoxLabel"].text =
        FormatFixed(ToDisplay(state, flaps ? k.Overlap_Cone_Width : k.Flat_Width_X), 2, state.Format) +
        " X " +
        FormatFixed(ToDisplay(state, flaps ? k.Overlap_Cone_Height : k.Flat_Height_Y), 2, state.Format);
    for (const char* name : {"SeamCaption", "SeamSpinBox", "SeamDisplay", "SideCutDisplay",
                             "ThicknessDisplay", "SheetDataDisplay", "BendDisplay"})
        f[name].visible = false;
    for (const char* name :
         {"ShortestElementCaption", "ShortestElement", "LongestElementCaption", "LongestElement"})
        f[name].visible = false;
}

void ShowResults(TAppState& state, const TSurfaces& surfaces) {
    TFormState& f = state.Form;
    const T3DCone& c = state.Cone;
    // Everything is hidden first; each layout branch then shows only its own rows.
    HideResultPanels(state);
    // Spiral and pipe layouts keep every result panel hidden and skip the weight update.
    if (state.LayoutType == kLayoutSpiral || state.LayoutType == kLayoutPipe) return;

    const bool overlap = c.Overlap_Side_Amount > 0;
    f["RegularDataDisplay"].visible = true;
    ShowRow(state, "WidthXCaption", "WidthX", true);
    ShowRow(state, "HeightYCaption", "HeightY", true);
    ShowRow(state, "OverlapCaption", "Overlap", true);
    // Square-to-round shows only width and height; the segment angle field is emptied.
    if (state.LayoutType == kLayoutSquareToRound) {
        f["RegularDataTitle"].text = "Square to Round Dimensions";
        ShowLength(state, "WidthX", c.Flat_Width_X);
        ShowLength(state, "HeightY", c.Flat_Height_Y);
        for (auto [caption, value] : {std::pair{"LargeRadiusCaption", "LargeRadius"},
                                      {"SmallRadiusCaption", "SmallRadius"},
                                      {"AngleACaption", "AngleA"},
                                      {"InnerCordCaption", "InnerCord"},
                                      {"OuterCordCaption", "OuterCord"},
                                      {"SegmentAngleCaption", "SegmentAngleEdit"},
                                      {"OverlapCaption", "Overlap"}})
            ShowRow(state, caption, value, false);
        f["SegmentAngleEdit"].text.clear();
        return;
    }

    // The side cut panel simply follows its checkbox.
    f["SideCutDisplay"].visible = f["SideCutsCheckBox"].checked;
    const bool modified = IsModifiedCone(c);
    if (c.is_cylinder) {
        f["RegularDataTitle"].text = "Cylinder Dimensions";
        // With overlap the cylinder's width includes the flaps, but its height does not.
        ShowLength(state, "WidthX", overlap ? c.Overlap_Cone_Width : c.Flat_Width_X);
        ShowLength(state, "HeightY", c.Flat_Height_Y);
        for (auto [caption, value] : {std::pair{"LargeRadiusCaption", "LargeRadius"},
                                      {"SmallRadiusCaption", "SmallRadius"},
                                      {"AngleACaption", "AngleA"},
                                      {"InnerCordCaption", "InnerCord"},
                                      {"OuterCordCaption", "OuterCord"},
                                      {"SegmentAngleCaption", "SegmentAngleEdit"}})
            ShowRow(state, caption, value, false);
        // The segment angle stays in its (hidden) field: the cylinder's width depends on it, so
        // emptying it would change the result at the next Calculate.
    } else if (modified) {
        f["RegularDataTitle"].text = "Modified Cone Dimensions";
        // The flat angle is an angle, so it is formatted without unit conversion.
        f["AngleA"].text = FormatValue(c.Flat_Angle, state.Format);
        ShowLength(state, "WidthX", c.Flat_Width_X);
        ShowLength(state, "HeightY", c.Flat_Height_Y);
        ShowRow(state, "AngleACaption", "AngleA", true);
        for (auto [caption, value] : {std::pair{"LargeRadiusCaption", "LargeRadius"},
                                      {"SmallRadiusCaption", "SmallRadius"},
                                      {"InnerCordCaption", "InnerCord"},
                                      {"OuterCordCaption", "OuterCord"},
                                      {"SegmentAngleCaption", "SegmentAngleEdit"}})
            ShowRow(state, caption, value, false);
        f["SegmentAngleEdit"].text.clear();
    } else {
        f["RegularDataTitle"].text = "Regular Cone Dimensions";
        // A regular cone shows every row, the three thickness-side radios and the sheet panel.
        ShowLength(state, "LargeRadius", c.Flat_Large_Radius);
        ShowLength(state, "SmallRadius", c.Flat_Small_Radius);
        f["AngleA"].text = FormatValue(c.Flat_Angle, state.Format);
        ShowLength(state, "WidthX", overlap ? c.Overlap_Cone_Width : c.Flat_Width_X);
        ShowLength(state, "HeightY", overlap ? c.Overlap_Cone_Height : c.Flat_Height_Y);
        ShowLength(state, "InnerCord", overlap ? c.Overlap_Inner_Cord : c.Inner_Cord);
        ShowLength(state, "OuterCord", overlap ? c.Overlap_Outer_Cord : c.Outer_Cord);
        for (auto [caption, value] : {std::pair{"LargeRadiusCaption", "LargeRadius"},
                                      {"SmallRadiusCaption", "SmallRadius"},
                                      {"AngleACaption", "AngleA"},
                                      {"InnerCordCaption", "InnerCord"},
                                      {"OuterCordCaption", "OuterCord"},
                                      {"SegmentAngleCaption", "SegmentAngleEdit"}})
            ShowRow(state, caption, value, true);
        for (const char* radio : {"OutsideRadio", "MiddleRadio", "InsideRadio"}) f[radio].visible = true;
        f["SheetDataDisplay"].visible = true;
    }
    // The seam panel is shown only for a non-cylinder with the seam line box checked.
    if (f["SeamLineCheckBox"].checked && !c.is_cylinder) {
        for (const char* name : {"SeamDisplay", "SeamCaption", "SeamSpinBox"}) f[name].visible = true;
    }
    f["BendDisplay"].visible = f["ConeBendLinesCheckBox"].checked;
    update_weight_label(state, surfaces.Material);
}

void WriteBackSolvedInputs(TAppState& state, const TSolvedDiameters* asSolved) {
    TFormState& f = state.Form;
    const T3DCone& c = state.Cone;
    const bool was = f.ChangeSuppressed;
    // Changes stay suppressed while fields are rewritten, so a path started meanwhile returns at
    // once; the earlier flag is restored afterwards, not cleared.
    f.ChangeSuppressed = true;
    const double top = asSolved ? asSolved->Top : c.Cone_Top_Diameter;
    const double bottom = asSolved ? asSolved->Bottom : c.Cone_Bottom_Diameter;
    // Only fields whose Used flag is clear are overwritten; fields marked used keep their text.
    if (!c.Top_Dia_Used) ShowLength(state, "ConeTopDiameter", top);
    if (!c.Bot_Dia_Used) ShowLength(state, "ConeBottomDiameter", bottom);
    if (!c.Cone_Height_Used) ShowLength(state, "ConeHeight", c.Cone_Height);
    if (!c.Side_Length_Used) ShowLength(state, "SideLength", c.Side_Length);
    if (!c.Side_Angle_Used) f["SideAngle"].text = FormatValue(c.Side_Angle, state.Format);
    f.ChangeSuppressed = was;
}

CalcResult Calculate(TAppState& state, TSurfaces& surfaces, bool quiet) {
    // A form that is not ready leaves everything untouched and reports Done.
    if (!state.Form.Ready) return CalcResult::Done;
    // Captured before the path runs, because the path may change the flag.
    const bool suppressed = state.Form.ChangeSuppressed;  // then the results stay as they were
    HideResultPanels(state);
    CalcResult result = CalcResult::Done;
    switch (state.LayoutType) {
        case kLayoutSquareToRound:
            // The path itself switches a half pattern off for a shifted or tilted top, and says so.
            if (const auto early = StartPath(state, surfaces))
                result = *early;
            else
                result = SquarePath(state, surfaces, quiet);
            break;
        case kLayoutSpiral:
            result = SpiralPath(state, surfaces, quiet);
            break;
        case kLayoutPipe:
            result = PipePath(state, surfaces, quiet);
            break;
        default:
            result = ConePath(state, surfaces, quiet);
            // Grid planes are sized only for the cone path; the other layouts leave them as they
            // were.
            size_cone_grid_planes(surfaces.Solid, ConeLayoutSolidInputs(state));
            surfaces.CadDraw2.ZoomAll();
            break;
    }
    // Camera reset and fitting run for every layout, even when the path ended early.
    position_camera(surfaces.Solid, ConeLayoutSolidInputs(state), CameraView::Reset);
    FitDrawing(surfaces.CadDraw1);
    FitDrawing(surfaces.CadDraw2);
    if (!suppressed) {
        FinishResultFigures(state, surfaces);
        // The inputs are recorded only when this run was not suppressed, next to the finished
        // result figures.
        surfaces.ResultInputs = CalculationInputs(state);
    }
    // The reading note is shown after every run, suppressed or not.
    ShowReadingNote(state);
    return result;
}

}  // namespace plandor
