/*
 * Describes every input field in one static table keyed by control name: its caption on the form,
 * whether it holds a length or an angle, and a one-line description. Each lookup is a linear
 * search by exact name. The caption falls back to the control name. The tooltip joins caption,
 * description and the unit of the current unit system. The list of length fields comes from the
 * kind column, so a field added to the table shows up in all three at once.
 */
#include "app/FieldHelp.h"

#include <algorithm>

#include "core/input/Units.h"

namespace plandor {

namespace {
using K = TFieldKind;
}  // namespace

// A function-local static, built on the first call and kept until the program ends; pointers into
// it from FindFieldHelp stay valid for that long.
const std::vector<TFieldHelp>& FieldHelpTable() {
    // Names must match the control names exactly, and case counts. If a name were listed twice,
    // the lookup would return the first entry.
    static const std::vector<TFieldHelp> table = {
        // Cone page.
        {"ConeTopDiameter", "Top Diameter", K::Length, "The diameter of the top (small) end."},
        {"ConeBottomDiameter", "Bottom Diameter", K::Length, "The diameter of the bottom (large) end."},
        {"ConeHeight", "Height", K::Length, "The height between the two ends, square to the bottom."},
        {"SideLength", "Side Length", K::Length, "The length of the side from the bottom edge to the top edge."},
        {"SideAngle", "Side Angle", K::Angle, "The angle of the side to the bottom; 90 is a cylinder."},
        {"ConeTopXShift", "Top Shift", K::Length, "How far the top's centre is moved sideways off the bottom's."},
        {"ConeTopAngle", "Top Angle", K::Angle, "The tilt of the top end, -30 to 30."},
        {"BottomAngle", "Bottom Angle", K::Angle, "The tilt of the bottom end, -30 to 30."},
        {"TopEllipseWidth", "Top Ellipse Short Axis", K::Length,
         "The short axis of an elliptical top; the top diameter is its long axis. Empty for a round top."},
        {"BottomEllipseWidth", "Bot Ellipse Short Axis", K::Length,
         "The short axis of an elliptical bottom; the bottom diameter is its long axis. Empty for a round bottom."},
        // Square-to-round page.
        {"SquareTopDiameter", "Top Diameter", K::Length, "The diameter of the round top."},
        {"SquareWidth", "Bottom Width", K::Length, "The width of the rectangular bottom."},
        {"SquareLength", "Bottom Length", K::Length, "The length of the rectangular bottom; empty for a square."},
        {"SquareHeight", "Height", K::Length, "The height from the bottom to the round top."},
        {"SquareTopXShift", "Top X Shift", K::Length, "How far the top's centre is moved along the width."},
        {"SquareTopYShift", "Top Y Shift", K::Length, "How far the top's centre is moved along the length."},
        {"SquareTopAngle", "Top Angle", K::Angle, "The tilt of the round top, -30 to 30."},
        // Spiral page.
        {"SpiralODEdit", "Outside Diameter", K::Length, "The outside diameter of the flight."},
        {"SpiralIDEdit", "Inside Diameter", K::Length, "The inside diameter of the flight (the shaft it fits)."},
        {"SpiralPitchEdit", "Pitch", K::Length, "The distance the flight advances in one turn."},
        {"SpiralLengthEdit", "Length of Conveyor", K::Length,
         "Optional: the conveyor's length, for the number of flights it takes."},
        // Pipe page.
        {"BigPipeDiaEdit", "Main Pipe Dia", K::Length, "The diameter of the main pipe."},
        {"SmallPipeDiaEdit", "Small Pipe Dia", K::Length, "The diameter of the branch pipe."},
        {"PipeOffsetEdit", "Offset Dist", K::Length,
         "Optional: how far the branch's axis is moved off the main pipe's axis."},
        {"PipeAngleEdit", "Branch Angle", K::Angle,
         "Optional: the angle between the branch and the main pipe, 15 to 90; empty is 90."},
        // Flat-shape panels.
        {"SegmentAngleEdit", "Segment Angle", K::Angle, "The angle of one segment of the cone's pattern; empty (or above 350) is the whole cone."},
        {"Overlap", "Overlap", K::Length, "The overlap added along the seam for joining."},
        {"TopCutWidthEdit", "Top Cut Width", K::Length, "The width of the side cut at the top end."},
        {"BottomCutWidthEdit", "Bottom Cut Width", K::Length, "The width of the side cut at the bottom end."},
        {"TopArcLengthEdit", "Top Arc Length", K::Length,
         "The side cut at the top given as an arc length instead of a width."},
        {"BottomArcLengthEdit", "Bottom Arc Length", K::Length,
         "The side cut at the bottom given as an arc length instead of a width."},
        {"ThicknessEdit", "Material Thickness", K::Length, "The thickness of the sheet, for its allowance and weight."},
        // Sheet page.
        {"SheetWidth", "Sheet Width", K::Length, "The width of the stock sheet the segments are nested on."},
        {"SheetHeight", "Sheet Height", K::Length, "The height of the stock sheet the segments are nested on."},
        {"XClearenceEdit", "X Clearance", K::Length, "The clearance between pieces across the sheet."},
        {"YClearenceEdit", "Y Clearance", K::Length, "The clearance between pieces up the sheet."},
    };
    return table;
}

const TFieldHelp* FindFieldHelp(std::string_view field) {
    const auto& table = FieldHelpTable();
    // An exact, case-sensitive comparison over the whole table, so each lookup costs at most one
    // pass over its entries.
    const auto it = std::find_if(table.begin(), table.end(), [field](const TFieldHelp& h) { return h.name == field; });
    return it == table.end() ? nullptr : &*it;
}

std::string FieldCaption(std::string_view field) {
    const TFieldHelp* help = FindFieldHelp(field);
    // An unknown field shows its own control name as caption: "Foo" gives "Foo".
    return std::string(help ? help->caption : field);
}

std::string FieldToolTip(std::string_view field, int32_t units) {
    const TFieldHelp* help = FindFieldHelp(field);
    // An unknown field gets an empty tooltip, with no unit text.
    if (!help) return {};
    // Only length fields depend on the unit system: the unit's long name with its short label in
    // parentheses. Angle fields always say degrees, whatever the units.
    const std::string unit = help->kind == TFieldKind::Length
                                 ? std::string(UnitLongName(units)) + " (" + std::string(UnitShortLabel(units)) + ")"
                                 : std::string("degrees");
    // For "SideAngle" this gives "Side Angle: The angle of the side to the bottom; 90 is a
    // cylinder.", a line break, then "In degrees." and the input hint.
    return std::string(help->caption) + ": " + std::string(help->what) + "\nIn " + unit +
           ". A number or an expression such as 3*25.4, 1,5 or SQRT(2)*10.";
}

// Keeps table order and leaves out angle fields. The views refer to names held by the static
// table, which lives until the program ends.
std::vector<std::string_view> LengthInputFields() {
    std::vector<std::string_view> names;
    for (const TFieldHelp& h : FieldHelpTable())
        if (h.kind == TFieldKind::Length) names.push_back(h.name);
    return names;
}

}  // namespace plandor
