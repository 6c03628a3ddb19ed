#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PdfCheck.h"
#include "output/FullSizePrint.h"

namespace plandor {
namespace {

// A surface holding the given lines (x1 y1 x2 y2) with its extents set to exactly their box.
struct Pattern {
    TCadDraw flat;
    void Line(double x1, double y1, double x2, double y2, TAlphaColor color = 0xFF000000, int layer = 1) {
        flat.CadSettings().CurrentColor = color;
        flat.CadSettings().current_layer = layer;
        ASSERT_GT(flat.MakeLine(x1, y1, 0, x2, y2, 0), -1);
    }
    void Extents(double minX, double minY, double maxX, double maxY) {
        TSettings& s = flat.CadSettings();
        s.min_x = minX, s.min_y = minY, s.max_x = maxX, s.max_y = maxY;
    }
    int Count(int etype) const {
        int n = 0;
        for (const TElement& e : flat.Elements().Items()) n += e.Etype() == etype ? 1 : 0;
        return n;
    }
};

TFullSizeDocument Doc(std::string title, std::string file = "", std::string date = "20260101000000") {
    TFullSizeDocument d;
    d.title = std::move(title);
    d.fileName = std::move(file);
    d.creationDate = std::move(date);
    return d;
}

int PdfPageCount(const std::string& pdf) {
    const auto at = pdf.find("/Type /Pages");
    return std::atoi(pdf.c_str() + pdf.find("/Count ", at) + 7);
}

std::string PageOps(const std::string& pdf, int page) {
    const std::string head = std::to_string(2 * page) + " 0 obj\r\n";
    const auto start = pdf.find("stream\r\n", pdf.find(head)) + 8;
    return pdf.substr(start, pdf.find("endstream\r\n", start) - start);
}

TEST(FullSizePrint, PaperTable) {
    const TPaperSize none = PaperSize(-1, false);
    EXPECT_EQ(none.Name, "Letter");
    EXPECT_EQ(none.WidthPoints, 612);
    const TPaperSize a4 = PaperSize(5, true);
    EXPECT_EQ(a4.Name, "A4");
    EXPECT_FLOAT_EQ(a4.WidthPoints, 841.89f);
    EXPECT_FLOAT_EQ(a4.HeightPoints, 595.28f);
    EXPECT_FLOAT_EQ(a4.WidthInches, 11.6929f);
    EXPECT_EQ(PaperSize(13, false).Name, "11x17");
    EXPECT_EQ(PaperSize(14, false).Name, "Letter");
}

TEST(FullSizePrint, FineSamplingOnlyWhenMarksArePrinted) {
    struct Case {
        TPrintSampling s;
        int divisions;
    };
    const Case cases[] = {
        {{}, 100},
        {{.bendLinesShown = true, .bends = 3}, 100},
        {{.bendLinesShown = true, .bends = 4}, 360},
        {{.bendLinesShown = false, .bends = 12}, 100},
        {{.sideCutsShown = true, .sideCutsGiven = false}, 100},
        {{.sideCutsShown = true, .sideCutsGiven = true}, 360},
        {{.seamShown = true, .seamAngle = 0}, 100},
        {{.seamShown = true, .seamAngle = 0.5}, 360},
        {{.seamShown = false, .seamAngle = 45}, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(FullSizeCircleDivisions(c.s), c.divisions);
}

TEST(FullSizePrint, TilesTopRowFirstAndOnlyTouchedTilesPrint) {
    Pattern p;
    // The outline of a 20 x 30 inch part: on Letter portrait (7.9 x 10.4 tiles) a 3 x 3 grid whose
    // middle tile no line reaches.
    p.Line(0, 0, 20, 0);
    p.Line(20, 0, 20, 30);
    p.Line(20, 30, 0, 30);
    p.Line(0, 30, 0, 0);
    p.Line(5, 10, 15, 20, 0xFF808080);     // grey: never printable
    p.Line(5, 20, 15, 10, 0xFF000000, 5);  // dimension layer
    p.Line(9, 12, 10, 13, 0xFF000000, 8);  // frame layer
    p.Line(9, 13, 10, 12, 0xFF000000, 7);  // arrowheads
    p.flat.CadSettings().current_layer = 1;
    p.flat.MakeArc(1, 10, 15, 0, 2, 0, 360);  // arcs are never printed
    p.Extents(0, 0, 20, 30);
    const int elementsBefore = p.flat.Elements().Count();

    const TPaperSize letter = PaperSize(0, false);
    TTiling tiling = TilePattern(p.flat, letter.WidthInches - 0.6f, letter.HeightInches - 0.6f, true);
    ASSERT_FALSE(tiling.tooMany);
    EXPECT_EQ(tiling.columns, 3);
    EXPECT_EQ(tiling.rows, 3);
    ASSERT_EQ(tiling.tiles.size(), 9u);
    const TPrintTile& first = tiling.tiles[0];
    EXPECT_EQ(first.row, 1);
    EXPECT_EQ(first.column, 1);
    EXPECT_FLOAT_EQ(first.left, 0);
    EXPECT_FLOAT_EQ(first.top, 30);
    EXPECT_FLOAT_EQ(first.right, 7.9f);
    EXPECT_EQ(tiling.tiles[5].row, 2);
    EXPECT_EQ(tiling.tiles[5].column, 3);
    EXPECT_FALSE(tiling.tiles[4].print);  // the middle
    EXPECT_EQ(tiling.PageCount(), 8);
    EXPECT_EQ(PageCountStatus(tiling.PageCount(), letter.Name), "8 Letter Pages");

    // Every tile is marked by a green rectangle on layer 6 with line type 10, extents untouched.
    EXPECT_EQ(p.flat.Elements().Count(), elementsBefore + 9);
    const TElement& mark = p.flat.Elements()[elementsBefore];
    EXPECT_EQ(mark.Etype(), etRectangle);
    EXPECT_EQ(mark.LineColor(), kTileColor);
    EXPECT_EQ(mark.Layer(), 6);
    EXPECT_EQ(mark.linetype(), 1);  // line type 10 is stored as 1 and leaves the extents alone
    EXPECT_EQ(p.flat.CadSettings().current_linetype, 0);
    EXPECT_DOUBLE_EQ(p.flat.CadSettings().max_y, 30);

    std::string pdf;
    ASSERT_TRUE(WriteFullSizePdf(p.flat, tiling, letter, 0, Doc("Plandor [part]"), &pdf));
    EXPECT_EQ(testpdf::CheckStructure(pdf), "");
    EXPECT_EQ(PdfPageCount(pdf), 8);
    EXPECT_NE(pdf.find("/Creator (Quillon 3D)"), std::string::npos);
    EXPECT_EQ(pdf.find("0.5 0.5 0.5"), std::string::npos);

    // Page 1 is row 1, col 1: frame, label, scale check, then the pattern's lines in the
    // tile and its margin, mapped 72 points per inch from the tile's lower-left corner + 21.6.
    const std::string ops = PageOps(pdf, 1);
    EXPECT_EQ(ops.substr(0, ops.find("BT")),
              "0 w\r\n21 770 m\r\n21 21 l\r\nS\r\n0 w\r\n21 21 m\r\n590 21 l\r\nS\r\n"
              "0 w\r\n590 21 m\r\n590 770 l\r\nS\r\n0 w\r\n590 770 m\r\n21 770 l\r\nS\r\n/F1 20 Tf\r\n");
    EXPECT_NE(ops.find("(Row: 1 Col: 1) Tj"), std::string::npos);
    // The tile's bottom is at 19.6: the top edge y = 30 maps to 770.4 pt, y = 0 to -1389.6 pt.
    const std::string outline = ops.substr(ops.rfind("Tj"));
    EXPECT_EQ(outline.substr(outline.find("0 w")),
              "0 w\r\n1461.6 770.4 m\r\n21.6 770.4 l\r\nS\r\n"
              "0 w\r\n21.6 770.4 m\r\n21.6 -1389.6 l\r\nS\r\n");
}

TEST(FullSizePrint, TileLimitIsCheckedBeforeAnythingIsDrawn) {
    struct Case {
        double height;  // of a 7-inch-wide diagonal, one tile column on Letter portrait
        bool refused;
        int tiles;
    };
    for (const Case c : {Case{613.5, false, 59}, Case{620, true, 0}, Case{20000, true, 0}}) {
        Pattern p;
        p.Line(0, 0, 7, c.height);
        p.Extents(0, 0, 7, c.height);
        const int before = p.flat.Elements().Count();
        const TTiling t = TilePattern(p.flat, 7.9, 10.4, true);
        EXPECT_EQ(t.tooMany, c.refused) << c.height;
        EXPECT_EQ(static_cast<int>(t.tiles.size()), c.tiles) << c.height;
        EXPECT_EQ(p.flat.Elements().Count(), before + c.tiles) << "rectangles drawn for " << c.height;
    }
    // The clamp at +-10000 in both directions: millions of tiles, refused at once.
    Pattern huge;
    huge.Line(-10000, -10000, 10000, 10000);
    huge.Extents(-10000, -10000, 10000, 10000);
    EXPECT_TRUE(TilePattern(huge.flat, 7.9, 10.4, true).tooMany);
    EXPECT_EQ(huge.Count(etRectangle), 0);
    EXPECT_EQ(TooManyPagesStatus(), "Max 60 pages. - Printed Pattern Has Too Many Pages");
}

TEST(FullSizePrint, NothingToPrintGivesOneEmptyPage) {
    Pattern p;
    p.Line(1, 1, 2, 2, 0xFF808080);
    p.Extents(0, 0, 3, 3);
    const TTiling t = TilePattern(p.flat, 7.9, 10.4, false);
    EXPECT_EQ(t.tiles.size(), 1u);
    EXPECT_EQ(t.PageCount(), 0);
    EXPECT_EQ(p.Count(etRectangle), 0);  // drawing switched off
    std::string pdf;
    ASSERT_TRUE(WriteFullSizePdf(p.flat, t, PaperSize(0, false), 1, Doc(""), &pdf));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(PageOps(pdf, 1), "");

    Pattern degenerate;  // no extent at all: no tiles
    EXPECT_TRUE(TilePattern(degenerate.flat, 7.9, 10.4, true).tiles.empty());
}

TEST(FullSizePrint, DeletedLinesAreNotPrinted) {
    Pattern p;
    p.Line(1, 1, 2, 2);
    p.flat.Elements().SoftDelete(0);
    p.Extents(0, 0, 3, 3);
    EXPECT_EQ(TilePattern(p.flat, 7.9, 10.4, false).PageCount(), 0);
}

// A4 landscape on paper, checked by independent readers: qpdf for the structure, poppler for
// what lands where - the frame corners and the two scale bars of exactly 1 inch and 25 mm.
TEST(FullSizePrint, PagesRenderWithFrameAndTrueScaleBars) {
    if (!testpdf::HaveTool("pdftoppm") || !testpdf::HaveTool("qpdf")) GTEST_SKIP() << "poppler/qpdf missing";
    const auto dir = std::filesystem::temp_directory_path() / ("plandor-full-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "pattern.pdf").string();

    Pattern p;
    p.Line(0, 0, 20, 5);
    p.Extents(0, 0, 20, 5);
    const TPaperSize a4 = PaperSize(5, true);
    const TTiling t = TilePattern(p.flat, a4.WidthInches - 0.6f, a4.HeightInches - 0.6f, true);
    ASSERT_EQ(t.columns, 2);
    ASSERT_EQ(t.rows, 1);
    std::string pdf;
    ASSERT_TRUE(WriteFullSizePdf(p.flat, t, a4, 2, Doc("Plandor [Düse]", file, ""), &pdf));
    EXPECT_EQ(testpdf::Slurp(file), pdf);
    EXPECT_EQ(PageOps(pdf, 1).rfind("2 w\r\n21 573 m\r\n21 21 l\r\nS\r\n2 w\r\n21 21 m\r\n820 21 l\r\n", 0),
              0u);
    EXPECT_NE(PageOps(pdf, 2).find("(Row: 1 Col: 2) Tj"), std::string::npos);

    ASSERT_EQ(std::system(("qpdf --check " + file + " >/dev/null 2>&1").c_str()), 0);
    // 720 dpi: 10 pixels per point, so the bars should be 720 and 708.66 pixels long.
    ASSERT_EQ(std::system(("pdftoppm -r 720 -gray -f 1 -l 1 -x 1900 -y 200 -W 1000 -H 300 " + file + " " +
                           (dir / "p").string())
                              .c_str()),
              0);
    const auto img = testpdf::ReadPnm((dir / "p-1.pgm").string());
    ASSERT_EQ(img.width, 1000);
    auto darkRun = [&](int row) {
        int first = -1, last = -1;
        for (int x = 0; x < 880; ++x)  // the bars' labels start at 280 pt, column 900 here
            if (img.At(x, row) < 128) {
                if (first < 0) first = x;
                last = x;
            }
        return last - first;
    };
    // Bars at 30 and 42 pt below the top edge: rows 300 and 420 of the page, 100 and 220 here.
    EXPECT_NEAR(darkRun(100), 720 + 20, 4);  // bar plus the two 2-pt end ticks' half widths
    EXPECT_NEAR(darkRun(220), 708.66 + 20, 4);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace plandor
