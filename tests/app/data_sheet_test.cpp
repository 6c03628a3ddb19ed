/*
 * Prints the data sheet through MenuPrintCoverClick onto a RecordingCanvas and checks what was
 * recorded. A ScriptedPrinter plays the print dialog: Ask returns the canvas or nothing, and
 * Finish reports what became of the document. Sheet bundles a CalcBench, the layout-file state and
 * that printer. Texts are located by matching their box's top-left corner to a TDataSheetGrid cell
 * at the printer's resolution. The drawings are the line primitives recorded after the "Inner
 * Cord: " text, split at the "Sheet:" line. Most tests run Calc first so the cells hold solved
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "calculate_fixture.h"
#include "app/DataSheet.h"
#include "app/UnitFields.h"
#include "core/input/Units.h"
#include "output/LayoutFile.h"

namespace plandor {
namespace {

using testing::CalcBench;
using Kind = RecordingCanvas::Kind;
using Primitive = RecordingCanvas::Primitive;

// A fixed date string, so the first text of every sheet is known in advance.
constexpr const char* kToday = "12/15/26";

// A print dialog answered by the test, printing onto a recording of a page 8.5 inches wide (letter
// unless told otherwise) at `dpi`.
class ScriptedPrinter : public PrintTarget {
  public:
    // The recording page is 8.5 inches wide and pageInches tall in device units, so a letter page
    // at 300 dpi is 2550 by 3300. Ask counts each dialog and returns null when accept is false, as
    // a cancelled dialog would. Finish reports taken, with false standing for a refused document.
    explicit ScriptedPrinter(double dpi, double pageInches) : dpi(dpi), canvas(8.5 * dpi, pageInches * dpi) {}
    TPrinterCanvas* Ask() override {
        ++asked;
        return accept ? &canvas : nullptr;
    }
    double Resolution() const override { return dpi; }
    bool Finish() override { return taken; }

    double dpi;
    RecordingCanvas canvas;
    bool accept = true;
    bool taken = true;
    int asked = 0;
};

struct Sheet {
    CalcBench bench;
    TLayoutFileState files;
    ScriptedPrinter printer;

    // Defaults to 300 dpi and an 11 inch page; tests that need room for a nested sheet below the
    // pattern pass a 40 inch page.
    explicit Sheet(double dpi = 300, double pageInches = 11) : printer(dpi, pageInches) {}
    // Types the three cone fields: the reference cone 10, 20, 10 unless others are given.
    Sheet& Cone(const char* top = "10", const char* bottom = "20", const char* height = "10") {
        bench.Set("ConeTopDiameter", top).Set("ConeBottomDiameter", bottom).Set("ConeHeight", height);
        return *this;
    }
    Sheet& Set(const char* field, std::string text) {
        bench.Set(field, std::move(text));
        return *this;
    }
    // Runs the print command with the fixed date. It returns false when the dialog is cancelled or
    // the document is refused.
    bool Print() { return MenuPrintCoverClick(bench.state, bench.surfaces, files, printer, kToday); }
    // A grid built for the same dpi the printer reports through Resolution, so its cells line up
    // with what the command printed.
    TDataSheetGrid Grid() const { return {printer.dpi}; }
    std::vector<Primitive> Texts() const { return printer.canvas.Of(Kind::Text); }
    // The text printed at the top left of cell (column, row), if any.
    std::optional<std::string> At(int column, int row) const {
        const TCanvasPoint p = Grid().Cell(column, row);
        for (const Primitive& t : Texts())
            if (std::abs(t.box.left - p.x) < 1e-6 && std::abs(t.box.top - p.y) < 1e-6) return t.text;
        return std::nullopt;
    }
    // True if any recorded text starts with prefix; rfind at position 0 acts as a prefix test.
    bool Printed(const std::string& prefix) const {
        for (const Primitive& t : Texts())
            if (t.text.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // Index of the first text starting with `prefix` among all primitives, or -1.
    int IndexOf(const std::string& prefix) const {
        const auto& all = printer.canvas.primitives;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].kind == Kind::Text && all[i].text.rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
};

// The grid scales with dpi: a 10 point text is 10 u / 72 device units, a row is four texts and a
// column is 8/3 inch. At 300 dpi that is a text of 41.67, a row of 166.67 and a column of 800, so
// cell (3, 2) starts at 2 × 800 + 0.4 × 300 = 1720 and the date sits at left 120.
TEST(DataSheet, CellsAndRulesFollowThePrinterResolution) {
    for (double u : {72.0, 300.0, 600.0}) {
        SCOPED_TRACE(u);
        Sheet s(u);
        s.Cone();
        ASSERT_TRUE(s.Print());
        const double text = 10 * u / 72, row = 4 * text, col = 8 * u / 3;

        const auto texts = s.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].text, std::string("Date: ") + kToday);
        EXPECT_DOUBLE_EQ(texts[0].box.left, 0.4 * u);
        EXPECT_DOUBLE_EQ(texts[0].box.top, row);
        // The box is as wide as the text and two more letters "M" (the recording measures 0.6 of the size).
        EXPECT_NEAR(texts[0].box.right - texts[0].box.left, (texts[0].text.size() + 2) * 0.6 * text, 1e-3);
        EXPECT_EQ(texts[0].fill, 0xFF000000u);
        EXPECT_EQ(s.At(2, 1), "Cone Dimensions:");
        EXPECT_DOUBLE_EQ(s.Grid().Cell(3, 2).x, 2 * col + 0.4 * u);
        EXPECT_EQ(s.At(3, 2), "Cone Height: 10 in");

        // The first rule runs under the date from the first column to 6.4 inches, between the
        // date and the next row's text.
        const auto lines = s.printer.canvas.Of(Kind::Line);
        ASSERT_FALSE(lines.empty());
        // The rule's height must lie between the date box's bottom and the second row at 2 × row,
        // so it crosses neither text.
        EXPECT_DOUBLE_EQ(lines[0].points[0].x, 0.4 * u);
        EXPECT_GT(lines[0].points[0].y, texts[0].box.bottom);
        EXPECT_LT(lines[0].points[0].y, 2 * row);
        EXPECT_DOUBLE_EQ(lines[0].points[1].x, 6.4 * u);
        EXPECT_DOUBLE_EQ(lines[0].points[1].y, lines[0].points[0].y);
    }
}

// Row 3, column 3 names the segment. Blank, 0 and anything above 350 give Full Cone; other angles
// print as typed, so 22.5 is not padded to 22.50.
TEST(DataSheet, RegularConeSegmentCell) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "Full Cone"},
        {"0", "Full Cone"},
        {"90", "Segment Angle = 90"},
        {"22.5", "Segment Angle = 22.5"},
        {"400", "Full Cone"},  // above 350 counts as one piece
    };
    for (const auto& [segment, expected] : cases) {
        SCOPED_TRACE(segment);
        Sheet s;
        s.Cone().Set("SegmentAngleEdit", segment);
        ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
        ASSERT_TRUE(s.Print());
        EXPECT_EQ(s.At(3, 3), expected);
        // The side angle cell copies the form's text, so it follows the display rounding.
        EXPECT_EQ(s.At(1, 3), "Side Angle: " + s.bench.Text("SideAngle"));
    }
}

// Format {",", "."} makes the comma the decimal separator, and the typed 22,5 comes back
// unchanged.
TEST(DataSheet, SegmentAngleUsesTheLocaleSeparator) {
    Sheet s;
    s.bench.state.Format = {",", "."};
    s.Cone().Set("SegmentAngleEdit", "22,5");
    ASSERT_TRUE(s.Print());
    EXPECT_EQ(s.At(3, 3), "Segment Angle = 22,5");
}

// The document name joins the layout type and the current file with a hyphen. The whole sheet,
// pattern included, is one document from BeginDoc to EndDoc.
TEST(DataSheet, RegularConeBlockWithFileNameAndTitle) {
    Sheet s;
    s.files.CurrentLayoutFile = "/shop/jobs/hopper.layout";
    s.Cone();
    ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
    ASSERT_TRUE(s.Print());

    const auto& all = s.printer.canvas.primitives;
    ASSERT_EQ(all.front().kind, Kind::BeginDoc);
    EXPECT_EQ(all.front().text, "Cone-/shop/jobs/hopper.layout");
    EXPECT_EQ(all.back().kind, Kind::EndDoc);
    EXPECT_EQ(s.printer.canvas.Of(Kind::BeginDoc).size(), 1u)
        << "the pattern prints into the sheet's document";

    EXPECT_EQ(s.At(2, 5), "Flat Pattern:");
    EXPECT_EQ(s.At(1, 6), "File Name: /shop/jobs/hopper.layout");
    // Lengths carry the unit (once, should the label carry it already); the angle does not.
    auto inches = [](std::string text) {
        return text.ends_with(" in") ? text : text + " in";
    };
    EXPECT_EQ(s.At(2, 7), "Large Radius: " + inches(s.bench.Text("LargeRadius")));
    EXPECT_EQ(s.At(3, 7), "Small Radius: " + inches(s.bench.Text("SmallRadius")));
    EXPECT_EQ(s.At(1, 7), "Angle A: " + s.bench.Text("AngleA"));
    EXPECT_EQ(s.At(2, 8), "Width X: " + inches(s.bench.Text("WidthX")));
    EXPECT_EQ(s.At(3, 8), "Height Y: " + inches(s.bench.Text("HeightY")));
    EXPECT_EQ(s.At(1, 8), "Inner Cord: " + inches(s.bench.Text("InnerCord")));
    // Guards against the cell checks passing only because both sides were blank.
    EXPECT_FALSE(s.bench.Text("LargeRadius").empty());
    EXPECT_FALSE(s.Printed("Units: ")) << "a regular cone's third cell is its segment";
}

// Every line after the last cell text belongs to the flat pattern. Each must print black at width
// 3, which is 0.01 inch at the default 300 dpi, and lie between row 9 and the page's end.
TEST(DataSheet, FlatPatternPrintsBlackAndThinBelowTheCells) {
    Sheet s;
    s.Cone();
    ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
    ASSERT_TRUE(s.Print());
    const double rowHeight = s.Grid().RowHeight();
    const auto& all = s.printer.canvas.primitives;
    int pattern = 0;
    for (size_t i = static_cast<size_t>(s.IndexOf("Inner Cord: ")) + 1; i < all.size(); ++i) {
        const Primitive& p = all[i];
        if (p.kind != Kind::Line) continue;
        ++pattern;
        EXPECT_EQ(p.stroke.color, 0xFF000000u);
        EXPECT_FLOAT_EQ(p.stroke.width, 3.0f);  // 0.01 inch at 300 dpi
        for (const TCanvasPoint& q : p.points) {
            EXPECT_GE(q.y, 9 * rowHeight) << "the pattern starts below the last cell";
            EXPECT_LE(q.y, s.printer.canvas.PageHeight());
        }
    }
    EXPECT_GT(pattern, 10) << "the pattern's arcs print as segments";
}

// The drawings are as large as the page allows: centred, as wide as the page within the grid's
// inset of 0.4 in on both sides unless the page's height is the limit, and then reaching down to
// 0.4 in above the page's end. (They took half the page's width at its left edge.)
TEST(DataSheet, DrawingsAreAsLargeAsThePageAllows) {
    // Runs once with the pattern alone and once with a 60 by 100 sheet nested, which adds a sheet
    // drawing after the "Sheet:" line.
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "pattern and sheet" : "pattern");
        Sheet s;
        s.Cone();
        if (nested) s.Set("SheetWidth", "60").Set("SheetHeight", "100");
        ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
        ASSERT_TRUE(s.Print());
        const double u = s.printer.dpi, width = s.printer.canvas.PageWidth(), height = s.printer.canvas.PageHeight();
        const auto& all = s.printer.canvas.primitives;
        const int line = s.IndexOf("Sheet:");
        ASSERT_EQ(line >= 0, nested);
        struct Extent {
            double x0 = 1e300, x1 = -1e300, y1 = -1e300;
        } flat, sheet;
        for (int i = s.IndexOf("Inner Cord: ") + 1; i < static_cast<int>(all.size()); ++i) {
            if (all[i].kind != Kind::Line) continue;
            // Lines recorded after the sheet line belong to the sheet drawing; all earlier ones
            // belong to the flat pattern.
            Extent& e = line >= 0 && i > line ? sheet : flat;
            for (const TCanvasPoint& q : all[i].points)
                e.x0 = std::min(e.x0, q.x), e.x1 = std::max(e.x1, q.x), e.y1 = std::max(e.y1, q.y);
        }
        // The lowest drawing must end no lower than 0.4 inch above the page's end, within 0.01
        // inch. If it reaches that margin, height was the limit, and the full-width check below is
        // skipped.
        const double last = nested ? sheet.y1 : flat.y1;
        EXPECT_LE(last, height - 0.4 * u + 0.01 * u);
        const bool tallest = last > height - 0.4 * u - 0.01 * u;
        for (const Extent* e : nested ? std::vector<const Extent*>{&flat, &sheet} : std::vector<const Extent*>{&flat}) {
            // Each drawing is centred. Unless height limited it, it spans the page width less 0.4
            // inch on each side, which is 2550 − 240 = 2310 at 300 dpi.
            EXPECT_NEAR((e->x0 + e->x1) / 2, width / 2, 0.01 * u);
            EXPECT_GE(e->x0, 0.4 * u - 0.01 * u);
            if (!tallest) {
                EXPECT_NEAR(e->x1 - e->x0, width - 0.8 * u, 0.01 * u);
            }
        }
        EXPECT_TRUE(tallest || !nested) << "the pattern and the sheet together are taller than the room";
        EXPECT_GT(flat.x1 - flat.x0, 0.45 * width) << "more than the half page it had";
    }
}

// In millimetres, a top shift makes this a modified cone. The third cell gives the units, the file
// name moves up to row 5 and lengths carry mm. Blank angles and short axes print with empty
// values, and neither the flat-pattern heading nor a sheet line appears, though a sheet size is
// typed.
TEST(DataSheet, ModifiedConePrintsUnitsAndItsBlockWithoutSheetLine) {
    Sheet s;
    s.bench.state.Units = kUnitsMillimeters;
    s.files.CurrentLayoutFile = "/shop/offset.layout";
    s.Cone("100", "200", "100")
        .Set("ConeTopXShift", "20")
        .Set("SheetWidth", "600")
        .Set("SheetHeight", "1000");
    ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
    ASSERT_TRUE(s.Print());

    EXPECT_EQ(s.At(3, 3), "Units: Millimeters");
    EXPECT_EQ(s.At(1, 5), "File Name: /shop/offset.layout");
    EXPECT_EQ(s.At(1, 6), "Top Shift: 20 mm");
    EXPECT_EQ(s.At(2, 7), "Top Angle: ");
    EXPECT_EQ(s.At(3, 7), "Bottom Angle: ");
    EXPECT_EQ(s.At(1, 7), "Top Ellipse Short Axis: ");
    EXPECT_EQ(s.At(1, 8), "Bottom Ellipse Short Axis: ");
    EXPECT_EQ(s.At(2, 8), "Seam Angle: 0");
    EXPECT_FALSE(s.Printed("Sheet:"));
    EXPECT_FALSE(s.Printed("Flat Pattern:"));
    EXPECT_FALSE(s.Printed("Full Cone"));

    // A rule under the side angle, the current position after the dimension rows.
    const double y = 4 * s.Grid().RowHeight();
    const auto lines = s.printer.canvas.Of(Kind::Line);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_GT(lines[1].points[0].y, y - s.Grid().RowHeight() / 2);
    EXPECT_LT(lines[1].points[0].y, y);
    EXPECT_DOUBLE_EQ(lines[1].points[1].x, 6.4 * s.printer.dpi);
}

// The sheet line follows the flat pattern in the next whole row, the sheet's sizes and the
// clearances with their unit, "Clearance" spelt right.
TEST(DataSheet, SheetLineFromARealNesting) {
    for (const char* clearance : {"", "0.5"}) {
        SCOPED_TRACE(clearance);
        Sheet s(300, 40);
        s.Cone("6", "8", "36").Set("SheetWidth", "60").Set("SheetHeight", "100").Set("XClearenceEdit", clearance);
        ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
        ASSERT_EQ(s.bench.state.Cone.First_Sheet_Cones, 4);
        ASSERT_EQ(s.bench.state.Cone.Second_Sheet_Cones, 3);
        ASSERT_TRUE(s.Print());
        const int line = s.IndexOf("Sheet:");
        ASSERT_GE(line, 0);
        const Primitive& text = s.printer.canvas.primitives[line];
        EXPECT_EQ(text.text, "Sheet:60 in X 100 in = 4 pcs.   100 in X 60 in = 3 pcs.");
        const int row = static_cast<int>(std::lround(text.box.top / s.Grid().RowHeight()));
        EXPECT_EQ(s.At(1, row), text.text) << "on a row of the grid";
        double flatBottom = 0;
        for (int i = s.IndexOf("Inner Cord: ") + 1; i < line; ++i)
            for (const TCanvasPoint& q : s.printer.canvas.primitives[i].points) flatBottom = std::max(flatBottom, q.y);
        EXPECT_LE(flatBottom, text.box.top);
        EXPECT_GT(flatBottom + s.Grid().RowHeight(), text.box.top) << "the row right below the pattern";
        // A typed clearance prints with its unit; the blank Y part still leaves its separator.
        if (*clearance) {
            EXPECT_EQ(s.At(3, row), "X,Y Clearance: 0.5 in, ");
        } else {
            // An empty optional means no text starts at that cell.
            EXPECT_FALSE(s.At(3, row)) << "no clearance given";
        }
    }
}

// Regression: on letter paper the sheet line 14 rows down fell below the page's end, and the
// sheet drawing with it.
TEST(DataSheet, SheetPartStaysOnALetterPage) {
    Sheet s;
    s.Cone("6", "8", "36").Set("SheetWidth", "60").Set("SheetHeight", "100");
    ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
    ASSERT_TRUE(s.Print());
    const int line = s.IndexOf("Sheet:");
    ASSERT_GE(line, 0);
    const auto& all = s.printer.canvas.primitives;
    const double lineTop = all[line].box.top;
    const double pageHeight = s.printer.canvas.PageHeight();
    EXPECT_LT(all[line].box.bottom, pageHeight);

    int flat = 0, sheet = 0;
    for (size_t i = static_cast<size_t>(s.IndexOf("Inner Cord: ")) + 1; i < all.size(); ++i) {
        if (all[i].kind != Kind::Line) continue;
        const bool isSheet = static_cast<int>(i) > line;
        (isSheet ? sheet : flat)++;
        for (const TCanvasPoint& q : all[i].points) {
            if (isSheet) {
                EXPECT_GT(q.y, all[line].box.bottom);
                EXPECT_LE(q.y, pageHeight);
            } else {
                EXPECT_LT(q.y, lineTop) << "the flat pattern ends above the sheet line";
            }
        }
    }
    EXPECT_GT(flat, 0);
    EXPECT_GT(sheet, 0);
}

// Regression: a tall flat view printed at half the page's width ran over the sheet line 14 rows down.
TEST(DataSheet, TallPatternViewKeepsClearOfTheSheetLine) {
    Sheet s(300, 40);
    s.Cone("6", "8", "36").Set("SheetWidth", "60").Set("SheetHeight", "100");
    ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
    s.bench.surfaces.CadDraw1.SetBitmapSize(200, 1000);
    ASSERT_TRUE(s.Print());
    const int line = s.IndexOf("Sheet:");
    ASSERT_GE(line, 0);
    const auto& all = s.printer.canvas.primitives;
    int flat = 0;
    for (int i = s.IndexOf("Inner Cord: ") + 1; i < line; ++i) {
        if (all[i].kind != Kind::Line) continue;
        ++flat;
        for (const TCanvasPoint& q : all[i].points) EXPECT_LT(q.y, all[line].box.top);
    }
    EXPECT_GT(flat, 0);
}

// On a square sheet only one count is tried, so the line ends after the first count, with no three
// spaces and no second count.
TEST(DataSheet, SheetLineOnlyForANestingOfThisCalculation) {
    // Square sheet: tried once, so the turned arrangement's 0 is no result and is not printed.
    Sheet square;
    square.Cone("6", "8", "36").Set("SheetWidth", "100").Set("SheetHeight", "100");
    ASSERT_EQ(square.bench.Calc(), CalcResult::Done);
    ASSERT_TRUE(square.Print());
    EXPECT_TRUE(square.Printed(
        "Sheet:100 in X 100 in = " + std::to_string(square.bench.state.Cone.First_Sheet_Cones) + " pcs."));
    EXPECT_FALSE(square.Printed(
        "Sheet:100 in X 100 in = " + std::to_string(square.bench.state.Cone.First_Sheet_Cones) + " pcs.   "));

    // Regression: a cylinder is never nested, yet the counts of the cone before it were printed.
    Sheet s;
    s.Cone("6", "8", "36").Set("SheetWidth", "60").Set("SheetHeight", "100");
    ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
    ASSERT_GT(s.bench.state.Cone.First_Sheet_Cones, 0);
    s.Cone("8", "8", "36");
    ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
    ASSERT_TRUE(s.bench.state.Cone.is_cylinder);
    ASSERT_TRUE(s.Print());
    EXPECT_FALSE(s.Printed("Sheet:"));
}

// Thickness and side cuts are ticked so their cells appear. Rows 9 to 11 hold thickness and
// weight, then cut widths, then arc lengths, with the overlap in column 3 of row 9.
TEST(DataSheet, ThicknessSideCutsAndOverlapEachInTheirOwnCell) {
    Sheet s;
    s.Cone()
        .Set("ThicknessEdit", "0.125")
        .Set("TopCutWidthEdit", "2")
        .Set("BottomCutWidthEdit", "3")
        .Set("TopArcLengthEdit", "2")
        .Set("BottomArcLengthEdit", "3")
        .Set("Overlap", "0.5");
    s.bench.Check("ThicknessCheckBox").Check("SideCutsCheckBox");
    ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
    ASSERT_TRUE(s.Print());

    EXPECT_EQ(s.At(1, 9), "Thickness: 0.125 in");
    EXPECT_EQ(s.At(2, 9), s.bench.Text("WeightLabel"));
    EXPECT_EQ(s.At(1, 10), "Top Cut Width: " + s.bench.Text("TopCutWidthEdit") + " in");
    EXPECT_EQ(s.At(2, 10), "Bottom Cut Width: " + s.bench.Text("BottomCutWidthEdit") + " in");
    EXPECT_EQ(s.At(1, 11), "Top Arc Length: 2 in");
    EXPECT_EQ(s.At(2, 11), "Bottom Arc Length: 3 in");
    EXPECT_EQ(s.At(3, 9), "Edge Overlap: 0.5 in");

    // Regression: the side-cut cells were drawn over the thickness cells.
    std::map<std::pair<double, double>, std::string> seen;
    for (const Primitive& t : s.Texts()) {
        const auto [it, fresh] = seen.emplace(std::pair{t.box.left, t.box.top}, t.text);
        EXPECT_TRUE(fresh) << "\"" << t.text << "\" over \"" << it->second << "\"";
    }
}

// A top cut width of 12 exceeds the top diameter of 10, so the cuts are refused with a status and
// not printed. Valid widths with the box unticked are not printed either.
TEST(DataSheet, SideCutsOnlyWhenValid) {
    Sheet s;
    s.Cone().Set("TopCutWidthEdit", "12").Set("BottomCutWidthEdit", "3");  // wider than the top
    s.bench.Check("SideCutsCheckBox");
    ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
    ASSERT_TRUE(s.Print());
    EXPECT_FALSE(s.Printed("Top Cut Width: "));
    EXPECT_EQ(s.bench.state.Form.Status(), "Side Cut Width is Too Big");

    Sheet off;
    off.Cone().Set("TopCutWidthEdit", "2").Set("BottomCutWidthEdit", "3");  // not shown
    ASSERT_EQ(off.bench.Calc(), CalcResult::Done);
    ASSERT_TRUE(off.Print());
    EXPECT_FALSE(off.Printed("Top Cut Width: "));
}

// Square to round, spiral and pipe layouts are printed without Calc. Each case sets LayoutType,
// types its fields and lists every expected cell, and the sheet must hold exactly those cells plus
// the date. Only square to round prints a file name, and none prints a sheet line or a segment
// cell.
TEST(DataSheet, OtherLayoutsCells) {
    struct Case {
        int layout;
        const char* title;
        std::vector<std::pair<const char*, std::string>> fields;
        std::vector<std::tuple<int, int, std::string>> cells;
    };
    const Case cases[] = {
        {kLayoutSquareToRound,
         "Square-/jobs/a.layout",
         {{"SquareWidth", "30"},
          {"SquareTopDiameter", "12"},
          {"SquareHeight", "10"},
          {"SquareLength", "40"},
          {"SquareTopXShift", "1"},
          {"SquareTopYShift", "2"},
          {"SquareTopAngle", "5"}},
         {{2, 1, "Square to Round Dimensions:"},
          {1, 2, "Square Width: 30 in"},
          {2, 2, "Top Diameter: 12 in"},
          {3, 2, "Height: 10 in"},
          {1, 3, "Square Length: 40 in"},
          {3, 3, "Units: Inches"},
          {1, 5, "File Name: /jobs/a.layout"},
          {1, 6, "Top X Shift: 1 in"},
          {2, 7, "Top Angle: 5"},
          {1, 7, "Top Y Shift: 2 in"},
          {1, 8, "Number of Corner Bends: 4"}}},
        {kLayoutSpiral,
         "Spiral Flight-/jobs/a.layout",
         {{"SpiralODEdit", "12"}, {"SpiralIDEdit", "3"}, {"SpiralPitchEdit", "8"}, {"LargeRadius", "7.5"}},
         {{2, 1, "Spiral Dimensions:"},
          {1, 2, "Outside Diameter: 12 in"},
          {2, 2, "Inside Diameter: 3 in"},
          {3, 2, "Pitch: 8 in"},
          {1, 4, "Results: "},
          {1, 5, "Large Radius: 7.5 in"},
          {2, 5, "Small Radius: "},
          {3, 5, "Width X: "},
          {1, 6, "Height Y: "},
          {2, 6, "Angle A: "},
          {3, 6, "Inner Cord: "},
          {1, 7, "Outer Cord: "}}},
        {kLayoutPipe,
         "Pipe Intersection-/jobs/a.layout",
         {{"BigPipeDiaEdit", "20"}, {"SmallPipeDiaEdit", "8"}, {"PipeOffsetEdit", "-2"}, {"PipeAngleEdit", "45"},
          {"ShortestElement", "9.5"}},
         {{2, 1, "Pipe Dimensions:"},
          {1, 2, "Main Pipe Diameter: 20 in"},
          {2, 2, "Small Pipe Diameter: 8 in"},
          {3, 2, "Offset: -2 in"},
          {1, 3, "Branch Angle: 45"},
          {2, 3, "Units: Inches"},
          {1, 4, "Results: "},
          {1, 5, "Width X: "},
          {2, 5, "Shortest Element: 9.5 in"},
          {3, 5, "Longest Element: "},
          {1, 6, "---"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Sheet s;
        s.bench.state.LayoutType = c.layout;
        s.files.CurrentLayoutFile = "/jobs/a.layout";
        for (const auto& [name, text] : c.fields) s.Set(name, text);
        ASSERT_TRUE(s.Print());
        EXPECT_EQ(s.printer.canvas.primitives.front().text, c.title);
        for (const auto& [column, row, text] : c.cells)
            EXPECT_EQ(s.At(column, row), text) << column << "," << row;
        EXPECT_EQ(s.Printed("File Name: "), c.layout == kLayoutSquareToRound);
        EXPECT_FALSE(s.Printed("Sheet:"));
        EXPECT_FALSE(s.Printed("Full Cone"));
        EXPECT_EQ(s.Texts().size(), c.cells.size() + 1) << "the date and the listed cells, nothing else";
    }
}

// A cancelled dialog is asked once, records nothing and returns false, yet the status set
// beforehand is still cleared.
TEST(DataSheet, CancelledDialogPrintsNothing) {
    Sheet s;
    s.Cone();
    ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
    s.bench.state.Form.SetStatus("earlier report");
    s.printer.accept = false;
    EXPECT_FALSE(s.Print());
    EXPECT_EQ(s.printer.asked, 1);
    EXPECT_TRUE(s.printer.canvas.primitives.empty());
    EXPECT_EQ(s.bench.state.Form.Status(), "") << "the command clears the status line first";
}

// When Finish reports false, the command returns false and puts its own report on the status line.
TEST(DataSheet, RefusedDocumentIsReported) {
    Sheet s;
    s.Cone();
    s.printer.taken = false;
    EXPECT_FALSE(s.Print());
    EXPECT_EQ(s.bench.state.Form.Status(), "Could not print the data sheet");
}

// The print options stay set on the drawings (black, 0.01 inch); they act only while printing, so
// the screen keeps its colours and pen and a second sheet comes out the same.
TEST(DataSheet, PrintingLeavesTheScreenAsItWasAndRepeats) {
    Sheet s;
    s.Cone().Set("SheetWidth", "60").Set("SheetHeight", "100");
    ASSERT_EQ(s.bench.Calc(), CalcResult::Done);
    RecordingCanvas screen;
    TCadDraw& flat = s.bench.surfaces.CadDraw1;
    // The flat drawing is pointed at a recording screen to capture its normal pen, and detached at
    // the end so it no longer refers to this local canvas.
    flat.SetCanvas(&screen);
    flat.Redraw();
    const auto before = screen.Of(Kind::Line);
    ASSERT_FALSE(before.empty());

    ASSERT_TRUE(s.Print());
    const auto first = s.printer.canvas.primitives;
    screen.Reset();
    flat.Redraw();
    const auto after = screen.Of(Kind::Line);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].stroke.color, before[i].stroke.color) << i;
        EXPECT_EQ(after[i].stroke.width, before[i].stroke.width) << i;
    }
    flat.SetCanvas(nullptr);

    s.printer.canvas.Reset();
    ASSERT_TRUE(s.Print());
    const auto& second = s.printer.canvas.primitives;
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].kind, first[i].kind) << i;
        EXPECT_EQ(second[i].text, first[i].text) << i;
    }
}

}  // namespace
}  // namespace plandor
