/*
 * Turns the cone record into flat patterns. The window's draw functions develop state.Cone with
 * decorations taken from the check boxes, the bends control and the side-cut fields, and pass the
 * result to ShowOnScreen. ShowOnScreen either clears CadDraw1 on a stop, or draws the pattern and
 * copies the developed cone back into state.Cone. DevelopConeForOutput develops a copy of the
 * record, choosing the developer by the kind of record, so state.Cone is left alone; the form may
 * still get new cut widths or a status from CheckSideCuts.
 */
#include "app/ConeDrawing.h"

#include <algorithm>
#include <cmath>

#include "app/Calculate.h"
#include "app/EngineMessages.h"
#include "app/LayoutQueries.h"
#include "app/UnitFields.h"
#include "app/ViewFitting.h"
#include "core/cone/PartEdges.h"
#include "core/input/Evaluator.h"
#include "core/input/Units.h"
#include "core/input/ValueFormat.h"

namespace plandor {

namespace {

// The window's pattern: a stop is shown and leaves the surface empty; otherwise the pattern is
// drawn and its figures are kept in the record.
bool ShowOnScreen(TAppState& state, TSurfaces& surfaces, const TConeDevelopment& d) {
    // On a stop the surface is emptied and zoomed, so no pattern from an earlier calculation stays
    // on screen.
    if (!ShowEngineMessage(state, d.error)) {
        surfaces.CadDraw1.Elements().Clear();
        surfaces.CadDraw1.ZoomAll();
        return false;
    }
    // Only a development without a stop replaces the record, so the figures kept are those of the
    // drawn pattern.
    state.Cone = d.cone;
    ShowFlatPattern(surfaces, d.pattern);
    ShowEngineMessages(state, d.notes);
    return true;
}

// A plain cylinder's decorations: its bend lines, drawn whatever the bend-line check box says, as
// on a cut cylinder.
TConeDecorations CylinderBendLines(const TAppState& state) {
    return {.bendLines = std::min(BendCount(state), kMaxBendLines)};
}

}  // namespace

bool CheckSideCuts(TAppState& state, T3DCone& c) {
    TFormState& f = state.Form;
    if (!f["SideCutsCheckBox"].checked) return false;
    // A field's text evaluated as a plain value and converted to internal units.
    auto plain = [&](const char* field) {
        return ToInternal(state, EvaluatePlain(f[field].text, state.Format));
    };

    const double topArc = plain("TopArcLengthEdit"), bottomArc = plain("BottomArcLengthEdit");
    if (topArc > 0 || bottomArc > 0) {
        // An arc length becomes the chord of that arc on its end circle; a diameter of 0 has none.
        auto chord = [&](const char* arcField, double arc, double diameter, double& width,
                         const char* widthField) {
            // An empty arc field, or a diameter of 0, leaves that width field as the user typed
            // it.
            if (f[arcField].text.empty() || !(diameter > 0)) return;
            // The chord of an arc s on a circle of diameter d is d·sin(s/d): d = 100 and s = 50
            // give 100·sin(0.5) ≈ 47.94.
            width = std::fabs(diameter * std::sin(arc / diameter));
            f[widthField].text = FormatValue(ToDisplay(state, width), state.Format);
        };
        chord("TopArcLengthEdit", topArc, c.Cone_Top_Diameter, c.Top_Cut_Width, "TopCutWidthEdit");
        chord("BottomArcLengthEdit", bottomArc, c.Cone_Bottom_Diameter, c.Bot_Cut_Width,
              "BottomCutWidthEdit");
    }
    // The widths are read back from the fields, so a chord worked out above returns at its
    // displayed precision.
    c.Top_Cut_Width = plain("TopCutWidthEdit");
    c.Bot_Cut_Width = plain("BottomCutWidthEdit");
    // Both widths must be positive and each narrower than its end's diameter: a top width of 12 on
    // a top diameter of 10 sets the status and draws no cuts.
    if (c.Top_Cut_Width > 0 && c.Bot_Cut_Width > 0) {
        if (c.Top_Cut_Width < c.Cone_Top_Diameter && c.Bot_Cut_Width < c.Cone_Bottom_Diameter) return true;
        state.Form.SetStatus("Side Cut Width is Too Big");
    }
    return false;
}

TConeDecorations ConeDecorationsOf(TAppState& state, T3DCone& record, bool cutCylinder) {
    const TFormState& f = state.Form;
    TConeDecorations d;
    const int bends = std::min(BendCount(state), kMaxBendLines);
    // Fewer than 4 bends draw no bend lines; a cut cylinder ignores the check box.
    if (cutCylinder || f["ConeBendLinesCheckBox"].checked) d.bendLines = bends >= 4 ? bends : 0;
    d.seamLine = !cutCylinder && f["SeamLineCheckBox"].checked;
    // This may rewrite the cut-width fields and set the status line.
    d.sideCuts = CheckSideCuts(state, record);
    return d;
}

SolidInputs ConeLayoutSolidInputs(const TAppState& state) {
    // Starts from the record's own solid inputs, then takes the layout's values from the layout
    // queries.
    SolidInputs in = ConeSolidInputs(state.Cone, state.Units, state.CircleDivisions);
    in.layoutType = state.LayoutType;
    in.topDiameter = TopDiameter(state);
    in.bottomSize = BottomSize(state);
    in.height = LayoutHeight(state);
    in.topXShift = TopXShift(state);
    in.topYShift = TopYShift(state);
    in.topTilt = TopTilt(state);
    // The camera sizes a flight's view by its outer diameter.
    in.spiralOD = state.Spiral.Spiral_OD;
    in.spiralPitch = state.Spiral.Spiral_Pitch;
    return in;
}

bool DrawRegularConePattern(TAppState& state, TSurfaces& surfaces) {
    state.Form["RegularDataDisplay"].visible = false;
    TConeDevelopment d;
    // The radii are checked first; on failure d carries only the error, which ShowOnScreen then
    // shows.
    d.error = CheckRegularConeRadii(state.Cone);
    if (!d.error) d = DevelopRegularCone(state.Cone, ConeDecorationsOf(state, state.Cone));
    return ShowOnScreen(state, surfaces, d);
}

void DrawCylinderPattern(TAppState& state, TSurfaces& surfaces) {
    state.Form["RegularDataDisplay"].visible = false;
    ShowOnScreen(state, surfaces, DevelopCylinder(state.Cone, CylinderBendLines(state)));
}

bool DrawModifiedConePattern(TAppState& state, TSurfaces& surfaces) {
    state.Form["RegularDataDisplay"].visible = false;
    const TModifiedForm form{.divisions = state.CircleDivisions, .units = state.Units, .upright = true};
    return ShowOnScreen(state, surfaces,
                        DevelopModifiedCone(state.Cone, ConeDecorationsOf(state, state.Cone), form));
}

bool DrawCutCylinderPattern(TAppState& state, TSurfaces& surfaces) {
    state.Form["RegularDataDisplay"].visible = false;
    const TConeDecorations decorations = ConeDecorationsOf(state, state.Cone, true);
    return ShowOnScreen(state, surfaces,
                        DevelopCutCylinder(state.Cone, decorations, state.CircleDivisions, state.Units));
}

bool PartCanBeMade(TAppState& state) {
    return ShowEngineMessage(state, CheckEndPlanes(ConeSolidInputs(state.Cone, state.Units, state.CircleDivisions)));
}

TConeDevelopment DevelopConeForOutput(TAppState& state, const TOutputDevelopment& how) {
    T3DCone record = state.Cone;
    const bool mixedEnds = IsMixedEndCylinder(record);
    // A cylinder with mixed ends is not treated as a cut cylinder; it goes to the modified-cone
    // branch below.
    const bool cutCylinder = IsCutCylinder(record) && !mixedEnds;
    TConeDevelopment d;
    if (record.is_cylinder && !cutCylinder && !mixedEnds) {
        d = DevelopCylinder(record, CylinderBendLines(state));
    } else if (cutCylinder) {
        const TConeDecorations decorations = ConeDecorationsOf(state, record, true);
        d = DevelopCutCylinder(record, decorations, how.divisions, state.Units, how.listing);
    } else if (IsModifiedCone(record) || mixedEnds || how.regularAsModified) {
        const TConeDecorations decorations = ConeDecorationsOf(state, record);
        const TModifiedForm form{
            .divisions = how.divisions, .units = state.Units, .upright = how.form == PatternStyle::Screen};
        d = DevelopModifiedCone(record, decorations, form, how.listing);
    } else {
        d.error = CheckRegularConeRadii(record);
        if (!d.error) d = DevelopRegularCone(record, ConeDecorationsOf(state, record), how.form);
    }
    // The development is returned even after a stop, with its error set.
    ShowEngineMessage(state, d.error);
    return d;
}

}  // namespace plandor
