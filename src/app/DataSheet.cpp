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
// Pixels of the copy a drawing is measured on before it is printed: fine enough that rounding to
// whole pixels moves nothing on paper.
constexpr double kMeasurePixels = 4000;

// Shortest decimal that reads back as the same double, with the locale's decimal separator:
// 90, 22.5, 12.3 (not 12.300000000000001).
std::string ShortestDecimal(double value, const TNumberFormat& format) {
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

// A length as the sheet prints it: the text and the unit after it. An empty field stays empty (its
// caption is printed alone), and a text that ends in the unit already keeps it once.
std::string WithUnit(const std::string& text, std::string_view unit) {
    if (text.empty()) return text;
    const std::string suffix = " " + std::string(unit);
    if (text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0)
        return text;
    return text + suffix;
}

// Writes the cells of one sheet and keeps its current position.
class TSheetWriter {
  public:
    TSheetWriter(TPrinterCanvas& canvas, double u) : FCanvas(canvas), FGrid{u} {
        FFont.Size = static_cast<float>(FGrid.TextSize());
        FLetterM = FCanvas.TextWidth("M", FFont);
        FLetterHeight = FCanvas.TextHeight("M", FFont);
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

    // A rule under the cell whose lower edge is `from`, to the right end of the grid, half as wide
    // as the drawings' lines: midway between that cell's text and the next row's, so it crosses
    // neither.
    void Rule(TCanvasPoint from) {
        const double y = from.y - (FGrid.RowHeight() - FLetterHeight) / 2;
        FCanvas.DrawLine({from.x, y}, {FGrid.RuleEnd(), y}, {kInk, static_cast<float>(FGrid.u / 200)});
    }

  private:
    TCanvasPoint Below(TCanvasPoint at) const { return {at.x, at.y + FGrid.RowHeight()}; }

    TPrinterCanvas& FCanvas;
    TDataSheetGrid FGrid;
    TFont FFont;
    double FLetterM = 0;
    double FLetterHeight = 0;
    TCanvasPoint FCurrent;
};

// The branch angle (an empty field is a square tee), the unit system and the branch's results.
void PrintPipeCells(TSheetWriter& w, const TAppState& app, const std::string& units) {
    const TFormState& f = app.Form;
    auto length = [&](const char* caption, const char* name) {
        return caption + WithUnit(f[name].text, UnitShortLabel(app.Units));
    };
    const std::string& angle = f[kBranchAngleField].text;
    w.Put(1, 3, "Branch Angle: " + (angle.empty() ? std::string("90") : angle));
    w.Put(2, 3, units);
    w.Rule(w.Put(1, 4, "Results: "));
    w.Put(1, 5, length("Width X: ", "WidthX"));
    w.Put(2, 5, length("Shortest Element: ", "ShortestElement"));
    w.Put(3, 5, length("Longest Element: ", "LongestElement"));
    w.PutMarked(1, 6, f["WeightLabel"].text);
}

// The dimension cells of rows 1 to 3 (spiral: to 7) by layout type.
void PrintDimensions(TSheetWriter& w, TAppState& app, std::string_view today) {
    const TFormState& f = app.Form;
    auto field = [&](const char* caption, const char* name) { return std::string(caption) + f[name].text; };
    auto length = [&](const char* caption, const char* name) {
        return caption + WithUnit(f[name].text, UnitShortLabel(app.Units));
    };
    const std::string units = "Units: " + std::string(UnitLongName(app.Units));

    w.Rule(w.Put(1, 1, "Date: " + std::string(today)));
    switch (app.LayoutType) {
        case kLayoutSquareToRound:
            w.Put(2, 1, "Square to Round Dimensions:");
            w.Put(1, 2, length("Square Width: ", "SquareWidth"));
            w.Put(2, 2, length("Top Diameter: ", "SquareTopDiameter"));
            w.Put(3, 2, length("Height: ", "SquareHeight"));
            w.PutMarked(1, 3, length("Square Length: ", "SquareLength"));
            w.Put(3, 3, units);
            break;
        case kLayoutSpiral:
            w.Put(2, 1, "Spiral Dimensions:");
            w.Put(1, 2, length("Outside Diameter: ", "SpiralODEdit"));
            w.Put(2, 2, length("Inside Diameter: ", "SpiralIDEdit"));
            w.Put(3, 2, length("Pitch: ", "SpiralPitchEdit"));
            w.Rule(w.Put(1, 4, "Results: "));
            w.Put(1, 5, length("Large Radius: ", "LargeRadius"));
            w.Put(2, 5, length("Small Radius: ", "SmallRadius"));
            w.Put(3, 5, length("Width X: ", "WidthX"));
            w.Put(1, 6, length("Height Y: ", "HeightY"));
            w.Put(2, 6, field("Angle A: ", "AngleA"));
            w.Put(3, 6, length("Inner Cord: ", "InnerCord"));
            w.PutMarked(1, 7, length("Outer Cord: ", "OuterCord"));
            break;
        case kLayoutPipe:
            w.Put(2, 1, "Pipe Dimensions:");
            w.Put(1, 2, length("Main Pipe Diameter: ", "BigPipeDiaEdit"));
            w.Put(2, 2, length("Small Pipe Diameter: ", "SmallPipeDiaEdit"));
            w.PutMarked(3, 2, length("Offset: ", "PipeOffsetEdit"));
            PrintPipeCells(w, app, units);
            break;
        default:
            w.Put(2, 1, "Cone Dimensions:");
            w.Put(1, 2, length("Bottom Diameter: ", "ConeBottomDiameter"));
            w.Put(2, 2, length("Top Diameter: ", "ConeTopDiameter"));
            w.Put(3, 2, length("Cone Height: ", "ConeHeight"));
            w.PutMarked(1, 3, field("Side Angle: ", "SideAngle"));
            w.Put(2, 3, length("Side Length: ", "SideLength"));
            break;
    }

    // The cone record decides, whatever the layout type: a modified cone has no segment angle.
    if (IsModifiedCone(app.Cone)) {
        if (app.LayoutType != kLayoutSquareToRound) w.Put(3, 3, units);  // the square sheet has it already
        w.Rule(w.Current());
    } else if (app.LayoutType == kLayoutCone) {
        double s = ReadFieldOnEdit(app, "SegmentAngleEdit");
        if (!(s >= 0 && s <= 350)) s = 0;
        w.Put(3, 3, s == 0 ? std::string("Full Cone") : "Segment Angle = " + ShortestDecimal(s, app.Format));
    }
}

// Rows 5 and below: the file name and what is particular to the layout.
void PrintDetails(TSheetWriter& w, TAppState& app, const TLayoutFileState& files) {
    TFormState& f = app.Form;
    auto field = [&](const char* caption, const char* name) { return std::string(caption) + f[name].text; };
    auto length = [&](const char* caption, const char* name) {
        return caption + WithUnit(f[name].text, UnitShortLabel(app.Units));
    };
    const std::string fileName = "File Name: " + files.CurrentLayoutFile;

    if (app.LayoutType == kLayoutSquareToRound) {
        w.Put(1, 5, fileName);
        w.Put(1, 6, length("Top X Shift: ", "SquareTopXShift"));
        w.Put(2, 7, field("Top Angle: ", "SquareTopAngle"));
        w.Put(1, 7, length("Top Y Shift: ", "SquareTopYShift"));
        w.PutMarked(1, 8, "Number of Corner Bends: " + std::to_string(app.Cone.Bends_Per_Corner));
        return;
    }
    if (app.LayoutType != kLayoutCone) return;

    int sideCutRow = 9;
    if (IsModifiedCone(app.Cone)) {
        w.Put(1, 5, fileName);
        w.Put(1, 6, length("Top Shift: ", "ConeTopXShift"));
        w.Put(2, 7, field("Top Angle: ", "ConeTopAngle"));
        w.Put(3, 7, field("Bottom Angle: ", "BottomAngle"));
        w.Put(1, 7, length("Top Ellipse Short Axis: ", "TopEllipseWidth"));
        w.PutMarked(1, 8, length("Bottom Ellipse Short Axis: ", "BottomEllipseWidth"));
        w.Put(2, 8, "Seam Angle: " + ShortestDecimal(app.Cone.Seam_Angle, app.Format));
    } else {
        w.Put(2, 5, "Flat Pattern:");
        w.Put(1, 6, fileName);
        w.Put(2, 7, length("Large Radius: ", "LargeRadius"));
        w.Put(3, 7, length("Small Radius: ", "SmallRadius"));
        w.Put(1, 7, field("Angle A: ", "AngleA"));
        w.Put(2, 8, length("Width X: ", "WidthX"));
        w.Put(3, 8, length("Height Y: ", "HeightY"));
        w.PutMarked(1, 8, length("Inner Cord: ", "InnerCord"));
        if (f["ThicknessCheckBox"].checked) {
            w.PutMarked(1, 9, length("Thickness: ", "ThicknessEdit"));
            w.Put(2, 9, f["WeightLabel"].text);
            sideCutRow = 10;  // the side-cut cells go below rather than over the thickness cells
        }
    }

    if (CheckSideCuts(app, app.Cone)) {
        w.PutMarked(1, sideCutRow, length("Top Cut Width: ", "TopCutWidthEdit"));
        w.Put(2, sideCutRow, length("Bottom Cut Width: ", "BottomCutWidthEdit"));
        if (!f["TopArcLengthEdit"].text.empty() && !f["BottomArcLengthEdit"].text.empty()) {
            w.PutMarked(1, sideCutRow + 1, length("Top Arc Length: ", "TopArcLengthEdit"));
            w.Put(2, sideCutRow + 1, length("Bottom Arc Length: ", "BottomArcLengthEdit"));
        }
    }
    if (!f["Overlap"].text.empty()) w.Put(3, 9, length("Edge Overlap: ", "Overlap"));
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
    const std::string w = WithUnit(f["SheetWidth"].text, UnitShortLabel(app.Units));
    const std::string h = WithUnit(f["SheetHeight"].text, UnitShortLabel(app.Units));
    std::string line =
        "Sheet:" + w + " X " + h + " = " + std::to_string(app.Cone.First_Sheet_Cones) + " pcs.";
    // A square sheet is tried once; its turned count is not a result.
    if (app.Cone.Sheet_Width != app.Cone.Sheet_Height)
        line += "   " + h + " X " + w + " = " + std::to_string(app.Cone.Second_Sheet_Cones) + " pcs.";
    return line;
}

// A drawing made ready for the page: a copy of the surface (the window's view and settings stay as
// they are) zoomed to its extents, black at the data sheet's stroke width, and the box those
// extents take in the copy's pixels.
class TPageDrawing {
  public:
    TPageDrawing(const TCadDraw& source, double u) {
        FCopy.CadSettings() = source.CadSettings();
        FCopy.SetElements(source.Elements());
        TSettings& s = FCopy.CadSettings();
        s.print_monochrome = true;
        s.print_stroke_width = static_cast<float>(0.01 * u);
        FCopy.SetBitmapSize(kMeasurePixels, kMeasurePixels);
        FCopy.SetExtents();
        if (!(s.max_x >= s.min_x && s.max_y >= s.min_y)) return;  // nothing visible
        FCopy.ZoomAll();
        const TPixel a = FCopy.ToPixel(s.min_x, s.min_y, 0), b = FCopy.ToPixel(s.max_x, s.max_y, 0);
        FLeft = std::min(a.x, b.x);
        FTop = std::min(a.y, b.y);
        FWidth = std::fabs(b.x - a.x);
        FHeight = std::fabs(b.y - a.y);
    }

    // The largest scale from the copy's pixels to the page at which the extents fit the box.
    double Fit(double width, double height) const {
        double k = INFINITY;
        if (FWidth > 0) k = std::min(k, width / FWidth);
        if (FHeight > 0) k = std::min(k, height / FHeight);
        return std::isfinite(k) && k > 0 ? k : 0;
    }
    double Height(double k) const { return FHeight * k; }

    // Prints the drawing at scale k, its extents' top at `top` and centred between `left` and
    // `right`; returns the page position below it.
    double Print(TPrinterCanvas& printer, double k, double left, double right, double top) {
        if (!(k > 0) || !(printer.PageWidth() > 0)) return top;
        TSettings& s = FCopy.CadSettings();
        const int w = s.current_plot_window;
        const double x = left + (right - left - FWidth * k) / 2;
        s.x_plot_origin[w] = static_cast<float>(s.x_plot_origin[w] + (x - FLeft * k) / k);
        double offset = top - FTop * k;
        if (offset == 0) offset = 1e-9;  // at offset 0 the surface would open a document of its own
        FCopy.PrintCad(printer, FCopy.Width(), k * FCopy.Width() / printer.PageWidth(), offset);
        return top + Height(k);
    }

  private:
    TCadDraw FCopy;
    double FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
};

// The flat pattern and, for a nested regular cone, the sheet line and the sheet, as large as the
// page allows: each drawing across the page's width within the grid's inset on both sides; when
// they are too tall together for the room left above the page's end, both shrink alike. The
// sheet line follows the pattern in the next whole row.
void PrintDrawings(TSheetWriter& w, TAppState& app, TSurfaces& surfaces, TPrinterCanvas& printer) {
    const TDataSheetGrid& grid = w.Grid();
    const double rowHeight = grid.RowHeight();
    const T3DCone& c = app.Cone;
    const bool sheetPart = app.LayoutType == kLayoutCone && c.Sheet_Width > 0 && c.Sheet_Height > 0 &&
                           !IsModifiedCone(c) && SheetHoldsNesting(surfaces.CadDraw2);

    const double left = grid.Inset(), right = std::max(left, printer.PageWidth() - grid.Inset());
    const double top = w.Current().y, bottom = printer.PageHeight() - grid.Inset();
    const double room = std::max(0.0, bottom - top - (sheetPart ? 2 * rowHeight : 0));

    TPageDrawing flat(surfaces.CadDraw1, grid.u);
    if (!sheetPart) {
        flat.Print(printer, flat.Fit(right - left, room), left, right, top);
        return;
    }
    TPageDrawing sheet(surfaces.CadDraw2, grid.u);
    double kFlat = flat.Fit(right - left, room), kSheet = sheet.Fit(right - left, room);
    const double need = flat.Height(kFlat) + sheet.Height(kSheet);
    if (need > room) {
        kFlat *= room / need;
        kSheet *= room / need;
    }
    const double flatBottom = flat.Print(printer, kFlat, left, right, top);
    const int sheetRow = static_cast<int>(std::ceil(flatBottom / rowHeight));
    // The sheet takes what the whole rows left: at least the share worked out above.
    kSheet = std::max(kSheet, sheet.Fit(right - left, bottom - (sheetRow + 1) * rowHeight));
    w.PutMarked(1, sheetRow, SheetLine(app));
    const std::string& xc = app.Form["XClearenceEdit"].text;
    const std::string& yc = app.Form["YClearenceEdit"].text;
    if (!xc.empty() || !yc.empty())
        w.Put(3, sheetRow,
              "X,Y Clearance: " + WithUnit(xc, UnitShortLabel(app.Units)) + ", " +
                  WithUnit(yc, UnitShortLabel(app.Units)));
    sheet.Print(printer, kSheet, left, right, w.Current().y);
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
