#include "app/DataSheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "app/ConeDrawing.h"
#include "app/AppState.h"
#include "app/FieldReaders.h"
#include "app/LayoutQueries.h"
#include "app/PipeLayout.h"
#include "app/Surfaces.h"
#include "app/UnitFields.h"
#include "core/input/Units.h"
#include "output/LayoutFile.h"

namespace plandor {

namespace {

constexpr TAlphaColor kInk = 0xFF000000;
// Rows between the last dimension row and the sheet line: room left for the flat pattern.
constexpr int kSheetLineRows = 14;
constexpr double kDrawingFactor = 0.5;
// Drawings are never shrunk below this share of their usual size to fit the page.
constexpr double kSmallestShrink = 0.1;

// Shortest decimal that reads back as the same float, with the locale's decimal separator:
// 90, 22.5, 12.3 (not 12.30000019).
std::string ShortestDecimal(float value, const TNumberFormat& format) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc{}) return "0";
    std::string out(buf, res.ptr);
    if (const auto dot = out.find('.'); dot != std::string::npos)
        out.replace(dot, 1, format.DecimalSeparator);
    return out;
}

// Characters of a UTF-8 text (continuation bytes are not counted).
double CharacterCount(std::string_view text) {
    return static_cast<double>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Writes the cells of one sheet and keeps its current position.
class TSheetWriter {
  public:
    TSheetWriter(TPrinterCanvas& canvas, double u) : FCanvas(canvas), FGrid{u} {
        FFont.Size = static_cast<float>(FGrid.TextSize());
        FLetterM = FCanvas.TextWidth("M", FFont);
        FCurrent = Below(FGrid.Cell(1, 1));
    }

    const TDataSheetGrid& Grid() const { return FGrid; }
    TCanvasPoint Current() const { return FCurrent; }

    // Text at the top left of its cell, unwrapped; returns the point just below the cell.
    TCanvasPoint Put(int column, int row, std::string_view text) {
        const TCanvasPoint at = FGrid.Cell(column, row);
        // The canvas centres text vertically in its box; a box as high as the text keeps it at the top.
        const TCanvasRect box{at.x, at.y, at.x + (CharacterCount(text) + 2) * FLetterM,
                              at.y + FCanvas.TextHeight(text, FFont)};
        FCanvas.FillText(box, text, FFont, kInk);
        return Below(at);
    }
    // A cell whose lower edge becomes the current position.
    void PutMarked(int column, int row, std::string_view text) { FCurrent = Put(column, row, text); }

    // A rule from `from` to the right end of the grid, half as wide as the drawings' lines.
    void Rule(TCanvasPoint from) {
        FCanvas.DrawLine(from, {FGrid.RuleEnd(), from.y}, {kInk, static_cast<float>(FGrid.u / 200)});
    }

  private:
    TCanvasPoint Below(TCanvasPoint at) const { return {at.x, at.y + FGrid.RowHeight()}; }

    TPrinterCanvas& FCanvas;
    TDataSheetGrid FGrid;
    TFont FFont;
    double FLetterM = 0;
    TCanvasPoint FCurrent;
};

// The branch angle (an empty field is a square tee), the unit system and the branch's results.
void PrintPipeCells(TSheetWriter& w, const TAppState& app, const std::string& units) {
    const TFormState& f = app.Form;
    auto field = [&](const char* caption, const char* name) { return std::string(caption) + f[name].text; };
    const std::string& angle = f[kBranchAngleField].text;
    w.Put(1, 3, "Branch Angle: " + (angle.empty() ? std::string("90") : angle));
    w.Put(2, 3, units);
    w.Rule(w.Put(1, 4, "Results: "));
    w.Put(1, 5, field("Width X: ", "WidthX"));
    w.Put(2, 5, field("Shortest Element: ", "ShortestElement"));
    w.Put(3, 5, field("Longest Element: ", "LongestElement"));
    w.PutMarked(1, 6, f["WeightLabel"].text);
}

// The dimension cells of rows 1 to 3 (spiral: to 7) by layout type.
void PrintDimensions(TSheetWriter& w, TAppState& app, std::string_view today) {
    const TFormState& f = app.Form;
    auto field = [&](const char* caption, const char* name) { return std::string(caption) + f[name].text; };
    const std::string units = "Units: " + std::string(UnitLongName(app.Units));

    w.Rule(w.Put(1, 1, "Date: " + std::string(today)));
    switch (app.LayoutType) {
        case kLayoutSquareToRound:
            w.Put(2, 1, "Square to Round Dimensions:");
            w.Put(1, 2, field("Square Width: ", "SquareWidth"));
            w.Put(2, 2, field("Top Diameter: ", "SquareTopDiameter"));
            w.Put(3, 2, field("Height: ", "SquareHeight"));
            w.PutMarked(1, 3, field("Square Length: ", "SquareLength"));
            w.Put(3, 3, units);
            break;
        case kLayoutSpiral:
            w.Put(2, 1, "Spiral Dimensions:");
            w.Put(1, 2, field("Outside Diameter: ", "SpiralODEdit"));
            w.Put(2, 2, field("Inside Diameter: ", "SpiralIDEdit"));
            w.Put(3, 2, field("Pitch: ", "SpiralPitchEdit"));
            w.Rule(w.Put(1, 4, "Results: "));
            w.Put(1, 5, field("Large Radius: ", "LargeRadius"));
            w.Put(2, 5, field("Small Radius: ", "SmallRadius"));
            w.Put(3, 5, field("Width X: ", "WidthX"));
            w.Put(1, 6, field("Height Y: ", "HeightY"));
            w.Put(2, 6, field("Angle A: ", "AngleA"));
            w.Put(3, 6, field("Inner Cord: ", "InnerCord"));
            w.PutMarked(1, 7, field("Outer Cord: ", "OuterCord"));
            break;
        case kLayoutPipe:
            w.Put(2, 1, "Pipe Dimensions:");
            w.Put(1, 2, field("Main Pipe Diameter: ", "BigPipeDiaEdit"));
            w.Put(2, 2, field("Small Pipe Diameter: ", "SmallPipeDiaEdit"));
            w.PutMarked(3, 2, field("Offset: ", "PipeOffsetEdit"));
            PrintPipeCells(w, app, units);
            break;
        default:
            w.Put(2, 1, "Cone Dimensions:");
            w.Put(1, 2, field("Bottom Diameter: ", "ConeBottomDiameter"));
            w.Put(2, 2, field("Top Diameter: ", "ConeTopDiameter"));
            w.Put(3, 2, field("Cone Height: ", "ConeHeight"));
            w.PutMarked(1, 3, field("Side Angle: ", "SideAngle"));
            w.Put(2, 3, field("Side Length: ", "SideLength"));
            break;
    }

    // The cone record decides, whatever the layout type: a modified cone has no segment angle.
    if (IsModifiedCone(app.Cone)) {
        if (app.LayoutType != kLayoutSquareToRound) w.Put(3, 3, units);  // the square sheet has it already
        w.Rule(w.Current());
    } else if (app.LayoutType == kLayoutCone) {
        float s = ReadFieldOnEdit(app, "SegmentAngleEdit");
        if (!(s >= 0 && s <= 350)) s = 0;
        w.Put(3, 3, s == 0 ? std::string("Full Cone") : "Segment Angle = " + ShortestDecimal(s, app.Format));
    }
}

// Rows 5 and below: the file name and what is particular to the layout.
void PrintDetails(TSheetWriter& w, TAppState& app, const TLayoutFileState& files) {
    TFormState& f = app.Form;
    auto field = [&](const char* caption, const char* name) { return std::string(caption) + f[name].text; };
    const std::string fileName = "File Name: " + files.CurrentLayoutFile;

    if (app.LayoutType == kLayoutSquareToRound) {
        w.Put(1, 5, fileName);
        w.Put(1, 6, field("Top X Shift: ", "SquareTopXShift"));
        w.Put(2, 7, field("Top Angle: ", "SquareTopAngle"));
        w.Put(1, 7, field("Top Y Shift: ", "SquareTopYShift"));
        w.PutMarked(1, 8, "Number of Corner Bends: " + std::to_string(app.Cone.Bends_Per_Corner));
        return;
    }
    if (app.LayoutType != kLayoutCone) return;

    int sideCutRow = 9;
    if (IsModifiedCone(app.Cone)) {
        w.Put(1, 5, fileName);
        w.Put(1, 6, field("Top Shift: ", "ConeTopXShift"));
        w.Put(2, 7, field("Top Angle: ", "ConeTopAngle"));
        w.Put(3, 7, field("Bottom Angle: ", "BottomAngle"));
        w.Put(1, 7, field("Top Ellipse Short Axis: ", "TopEllipseWidth"));
        w.PutMarked(1, 8, field("Bottom Ellipse Short Axis: ", "BottomEllipseWidth"));
        w.Put(2, 8, "Seam Angle: " + ShortestDecimal(app.Cone.Seam_Angle, app.Format));
    } else {
        w.Put(2, 5, "Flat Pattern:");
        w.Put(1, 6, fileName);
        w.Put(2, 7, field("Large Radius: ", "LargeRadius"));
        w.Put(3, 7, field("Small Radius: ", "SmallRadius"));
        w.Put(1, 7, field("Angle A: ", "AngleA"));
        w.Put(2, 8, field("Width X: ", "WidthX"));
        w.Put(3, 8, field("Height Y: ", "HeightY"));
        w.PutMarked(1, 8, field("Inner Cord: ", "InnerCord"));
        if (f["ThicknessCheckBox"].checked) {
            w.PutMarked(1, 9, field("Thickness: ", "ThicknessEdit"));
            w.Put(2, 9, f["WeightLabel"].text);
            sideCutRow = 10;  // the side-cut cells go below rather than over the thickness cells
        }
    }

    if (CheckSideCuts(app, app.Cone)) {
        w.PutMarked(1, sideCutRow, field("Top Cut Width: ", "TopCutWidthEdit"));
        w.Put(2, sideCutRow, field("Bottom Cut Width: ", "BottomCutWidthEdit"));
        if (!f["TopArcLengthEdit"].text.empty() && !f["BottomArcLengthEdit"].text.empty()) {
            w.PutMarked(1, sideCutRow + 1, field("Top Arc Length: ", "TopArcLengthEdit"));
            w.Put(2, sideCutRow + 1, field("Bottom Arc Length: ", "BottomArcLengthEdit"));
        }
    }
    if (!f["Overlap"].text.empty()) w.Put(3, 9, field("Edge Overlap: ", "Overlap"));
}

// The sheet line belongs to the last calculation only when that calculation nested the segments:
// every calculation empties the sheet, and a cylinder or a failed development leaves it empty
// while the counts still hold an earlier cone's.
bool SheetHoldsNesting(const TCadDraw& sheet) {
    const auto& items = sheet.Elements().Items();
    return std::any_of(items.begin(), items.end(), [](const TElement& e) { return !e.Deleted(); });
}

std::string SheetLine(const TAppState& app) {
    const TFormState& f = app.Form;
    const std::string& w = f["SheetWidth"].text;
    const std::string& h = f["SheetHeight"].text;
    std::string line =
        "Sheet:" + w + " X " + h + " = " + std::to_string(app.Cone.First_Sheet_Cones) + " pcs.";
    // A square sheet is tried once; its turned count is not a result.
    if (app.Cone.Sheet_Width != app.Cone.Sheet_Height)
        line += "   " + h + " X " + w + " = " + std::to_string(app.Cone.Second_Sheet_Cones) + " pcs.";
    return line;
}

// Prints a drawing in black at the data sheet's stroke width; returns the offset below it.
double PrintDrawing(TCadDraw& draw, TPrinterCanvas& printer, double u, double factor, double offset) {
    TSettings& s = draw.CadSettings();
    s.print_monochrome = true;
    s.print_stroke_width = static_cast<float>(0.01 * u);
    return draw.PrintCad(printer, draw.Width(), factor, offset);
}

// The flat pattern and, for a nested regular cone, the sheet line and the sheet.
void PrintDrawings(TSheetWriter& w, TAppState& app, TSurfaces& surfaces, TPrinterCanvas& printer) {
    const TDataSheetGrid& grid = w.Grid();
    const double rowHeight = grid.RowHeight();
    const T3DCone& c = app.Cone;
    const bool sheetPart = app.LayoutType == kLayoutCone && c.Sheet_Width > 0 && c.Sheet_Height > 0 &&
                           !IsModifiedCone(c) && SheetHoldsNesting(surfaces.CadDraw2);

    auto printedHeight = [&](const TCadDraw& d, double factor) {
        return d.Width() > 0 ? d.Height() * printer.PageWidth() / d.Width() * factor : 0.0;
    };
    const double top = w.Current().y;
    int sheetRow = static_cast<int>(std::trunc(top / rowHeight)) + kSheetLineRows;
    const double bottom = sheetPart
                              ? (sheetRow + 1) * rowHeight + printedHeight(surfaces.CadDraw2, kDrawingFactor)
                              : top + printedHeight(surfaces.CadDraw1, kDrawingFactor);
    // On letter or A4 paper the sheet line 14 rows down already lies below the page's end, and a
    // long cell list leaves no room for a half-size pattern (nor 14 rows for a tall view): then the
    // sheet part follows the pattern directly and both drawings shrink until they fit.
    double factor = kDrawingFactor;
    const bool compact =
        bottom > printer.PageHeight() ||
        (sheetPart && top + printedHeight(surfaces.CadDraw1, kDrawingFactor) > sheetRow * rowHeight);
    if (compact) {
        const double room = printer.PageHeight() - top - (sheetPart ? 2 * rowHeight : 0);
        const double need = printedHeight(surfaces.CadDraw1, kDrawingFactor) +
                            (sheetPart ? printedHeight(surfaces.CadDraw2, kDrawingFactor) : 0);
        if (need > 0) factor = kDrawingFactor * std::clamp(room / need, kSmallestShrink, 1.0);
    }

    const double flatBottom = PrintDrawing(surfaces.CadDraw1, printer, grid.u, factor, top);
    if (!sheetPart) return;
    if (compact) sheetRow = static_cast<int>(std::ceil(flatBottom / rowHeight));
    w.PutMarked(1, sheetRow, SheetLine(app));
    const std::string& xc = app.Form["XClearenceEdit"].text;
    const std::string& yc = app.Form["YClearenceEdit"].text;
    if (!xc.empty() || !yc.empty()) w.Put(3, sheetRow, "X,Y Clearence: " + xc + ", " + yc);
    PrintDrawing(surfaces.CadDraw2, printer, grid.u, factor, w.Current().y);
}

}  // namespace

std::string DataSheetTitle(int layoutType, std::string_view currentLayoutFile) {
    const char* prefix = "Cone-";
    switch (layoutType) {
        case kLayoutSquareToRound:
            prefix = "Square-";
            break;
        case kLayoutSpiral:
            prefix = "Spiral Flight-";
            break;
        case kLayoutPipe:
            prefix = "Pipe Intersection-";
            break;
        default:
            break;
    }
    return prefix + std::string(currentLayoutFile);
}

void PrintDataSheet(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                    TPrinterCanvas& printer, double u, std::string_view today) {
    if (!(u > 0) || !std::isfinite(u)) u = 72;  // a printer that reports no resolution: points
    surfaces.CadDraw1.ZoomAll();
    surfaces.CadDraw2.ZoomAll();
    printer.BeginDoc(DataSheetTitle(app.LayoutType, files.CurrentLayoutFile));
    TSheetWriter w(printer, u);
    PrintDimensions(w, app, today);
    PrintDetails(w, app, files);
    PrintDrawings(w, app, surfaces, printer);
    printer.EndDoc();
}

bool MenuPrintCoverClick(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                         PrintTarget& target, std::string_view today) {
    app.Form.ClearStatus();
    TPrinterCanvas* printer = target.Ask();
    if (!printer) return false;
    PrintDataSheet(app, surfaces, files, *printer, target.Resolution(), today);
    if (target.Finish()) return true;
    app.Form.SetStatus("Could not print the data sheet");
    return false;
}

}  // namespace plandor
