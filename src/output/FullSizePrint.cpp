/*
 * Splits a flattened drawing's extents into page-sized tiles and writes a PDF with one page for
 * each tile that a printable line touches. TilePattern reads the extents from the drawing's
 * settings, refuses grids that are too large, optionally draws a rectangle for each tile, and
 * marks tiles by testing copies of the printable lines with Touches. WriteFullSizePdf takes that
 * tiling and, on each marked page, draws the frame, the row and column label and the scale bars.
 * It then maps drawing inches to points from the tile's lower-left corner plus the margin.
 * PaperSize supplies the page dimensions from the paper table.
 */
#include "output/FullSizePrint.h"

#include <cmath>

#include "output/PrintPDF.h"

namespace plandor {

namespace {

// One paper in portrait. The inch pair and the point pair describe the same sheet at 72 points per
// inch, for example Letter is 8.5 x 72 = 612 points wide.
struct PaperRow {
    std::string_view name;
    float w, h, wp, hp;  // portrait inches and points
};

// The row order is the index that PaperSize takes, so inserting or reordering rows changes which
// paper a stored index selects.
constexpr PaperRow kPapers[kPaperSizeCount] = {
    {"Letter", 8.5f, 11.0f, 612.0f, 792.0f},        {"A0", 33.1111f, 46.8055f, 2384.0f, 3370.0f},
    {"A1", 23.3858f, 33.1103f, 1683.78f, 2383.94f}, {"A2", 16.5354f, 23.3858f, 1190.55f, 1683.78f},
    {"A3", 11.6929f, 16.5354f, 841.89f, 1190.55f},  {"A4", 8.2677f, 11.6929f, 595.28f, 841.89f},
    {"A5", 5.8268f, 8.2678f, 419.53f, 595.28f},     {"B1", 28.6614f, 40.5513f, 2063.62f, 2919.69f},
    {"B2", 20.2756f, 28.6614f, 1459.84f, 2063.62f}, {"B3", 14.3307f, 20.2756f, 1031.81f, 1459.84f},
    {"B4", 10.1180f, 14.3307f, 728.5f, 1031.81f},   {"B5", 7.1654f, 10.1180f, 515.91f, 728.5f},
    {"Legal", 8.5f, 14.0f, 612.0f, 1008.0f},        {"11x17", 11.0f, 17.0f, 792.0f, 1224.0f},
};

// Plan-view ends of a line; z is dropped because tiling and printing are planar.
struct Segment {
    double x1, y1, x2, y2;
};

// Copies, not pointers: drawing the tile rectangles adds elements and may move the collection.
std::vector<Segment> PrintableLines(const TCadDraw& flat) {
    std::vector<Segment> lines;
    for (const TElement& e : flat.Elements().Items())
        if (IsPrintableLine(e)) lines.push_back({e.GetCoord(1), e.GetCoord(2), e.GetCoord(4), e.GetCoord(5)});
    return lines;
}

// Parametric crossing of segments p1-p2 and q1-q2, ends included; parallel never crosses.
bool Cross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    // d is the cross product of the two directions, so it is zero for parallel, collinear or
    // zero-length segments. Worked example: (0,0)-(2,0) against (1,-1)-(1,1) gives d = 4, t = 0.5
    // and u = 0.5, which places the crossing at (1,0).
    const double d = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    if (d == 0) return false;
    const double t = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / d;
    const double u = ((x3 - x1) * (y2 - y1) - (y3 - y1) * (x2 - x1)) / d;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

}  // namespace

int FullSizeCircleDivisions(const TPrintSampling& s) {
    // Bend lines alone need more than 3 bends, so 3 bends with nothing else shown still gives 100.
    const bool fine = (s.bendLinesShown && s.bends > 3) || (s.sideCutsShown && s.sideCutsGiven) ||
                      (s.seamShown && s.seamAngle > 0);
    return fine ? 360 : 100;
}

TPaperSize PaperSize(int index, bool landscape) {
    if (index < 0 || index >= kPaperSizeCount) index = 0;
    const PaperRow& r = kPapers[index];
    // Landscape swaps both the inch pair and the point pair; the name stays the same.
    if (landscape) return {r.name, r.h, r.w, r.hp, r.wp};
    return {r.name, r.w, r.h, r.wp, r.hp};
}

int TTiling::PageCount() const {
    int n = 0;
    // Equals the number of pages WriteFullSizePdf emits when at least one tile is marked.
    for (const TPrintTile& t : tiles) n += t.print ? 1 : 0;
    return n;
}

bool IsPrintableLine(const TElement& e) {
    if (e.Etype() != etLine || e.Deleted() || e.LineColor() == kGrey) return false;
    const int layer = e.Layer();
    return layer != kDimensionLayer && layer != kArrowLayer && layer != kFrameLayer;
}

namespace {

// The rectangle is open: an end lying exactly on an edge does not count as inside. A segment lying
// along an edge between the corners neither has an end inside nor crosses an edge (the parallel
// edge never crosses), so it does not touch.
bool Touches(const Segment& g, double left, double bottom, double right, double top) {
    auto inside = [&](double x, double y) { return x > left && x < right && y > bottom && y < top; };
    if (inside(g.x1, g.y1) || inside(g.x2, g.y2)) return true;
    const double x1 = g.x1, y1 = g.y1, x2 = g.x2, y2 = g.y2;
    return Cross(x1, y1, x2, y2, left, bottom, left, top) || Cross(x1, y1, x2, y2, left, top, right, top) ||
           Cross(x1, y1, x2, y2, right, top, right, bottom) ||
           Cross(x1, y1, x2, y2, right, bottom, left, bottom);
}

}  // namespace

TTiling TilePattern(TCadDraw& flat, double w, double h, bool draw) {
    TTiling tiling;
    TSettings& s = flat.CadSettings();
    // The layer is switched before any check, so it stays on the tile layer even when the function
    // returns early.
    s.current_layer = kTileLayer;
    const double spanX = s.max_x - s.min_x, spanY = s.max_y - s.min_y;
    // A non-positive or NaN tile size, or NaN or infinite extents, gives an empty tiling with
    // tooMany false.
    if (!(w > 0) || !(h > 0) || !std::isfinite(spanX) || !std::isfinite(spanY)) return tiling;
    // Example: a span of 20 with w = 8 gives ceil(2.5) = 3 columns. The max with 0 keeps an
    // inverted extent (max below min) from giving a negative count.
    const double columns = std::max(0.0, std::ceil(spanX / w));
    const double rows = std::max(0.0, std::ceil(spanY / h));
    // Decide on the grid size first: a pattern that ran to the extents clamp would otherwise
    // produce millions of tile rectangles before being refused.
    if (rows * columns >= kMaxPrintTiles) {
        tiling.tooMany = true;
        return tiling;
    }
    // The product was checked in double above, so these casts only ever see a grid smaller than
    // kMaxPrintTiles.
    tiling.rows = static_cast<int>(rows);
    tiling.columns = static_cast<int>(columns);

    // Taken once before the loop, so rectangles added by MakeRectangle are never among the lines
    // tested.
    const std::vector<Segment> lines = PrintableLines(flat);
    for (int i = 0; i < tiling.rows; ++i) {
        for (int j = 0; j < tiling.columns; ++j) {
            // Tile centre: columns run right from min_x and rows run down from max_y, so row 1 is
            // the top row. With min_x = 0, w = 8 and j = 1 the centre is x = 12 and the tile spans
            // 8 to 16.
            const double x = s.min_x + w / 2 + j * w;
            const double y = s.max_y - (h / 2 + i * h);
            if (draw) {
                // The tile line type is set only around the rectangle and reset to 0 afterwards.
                s.current_linetype = kTileLinetype;
                flat.MakeRectangle(0, kTileColor, x, y, w, h);
                s.current_linetype = 0;
            }
            TPrintTile t;
            t.row = i + 1;
            t.column = j + 1;
            t.left = x - w / 2;
            t.bottom = y - h / 2;
            t.right = x + w / 2;
            t.top = y + h / 2;
            for (const Segment& g : lines) {
                // One touching line is enough to mark the tile.
                if (Touches(g, t.left, t.bottom, t.right, t.top)) {
                    t.print = true;
                    break;
                }
            }
            tiling.tiles.push_back(t);
        }
    }
    // One redraw after all rectangles rather than one per tile.
    if (draw) flat.Redraw();
    return tiling;
}

std::string TooManyPagesStatus() {
    return "Max " + std::to_string(kMaxPrintTiles) + " pages. - Printed Pattern Has Too Many Pages";
}

std::string PageCountStatus(int pages, std::string_view paperName) {
    return std::to_string(pages) + " " + std::string(paperName) + " Pages";
}

namespace {

// Two bars beside the page label, exactly 1 inch and 25 mm long with end ticks, so the shop sees
// at once whether the printer scaled the page.
void DrawScaleCheck(TPrintPDF& pdf, const TPaperSize& paper) {
    const float x0 = 200;
    const float top = paper.HeightPoints;
    struct Bar {
        float length;
        int fromTop;
        const char* label;
    };
    // 1 inch is 72 points; 25 mm is 25 / 25.4 x 72, about 70.87 points. fromTop is the distance
    // from the page top.
    const Bar bars[] = {{72.0f, 30, "1 in"}, {static_cast<float>(25 / 25.4 * 72), 42, "25 mm"}};
    // The page label font (20 point) is saved and restored, so the scale labels do not change the
    // font used by the next page.
    const TPDFFont labelFont = pdf.Font();
    pdf.SetFont({labelFont.Name, 8});
    for (const Bar& b : bars) {
        // DrawLine gets the height measured up from the page bottom (top minus fromTop), while
        // TextOut is given fromTop directly.
        const float y = top - static_cast<float>(b.fromTop);
        pdf.DrawLine(x0, y, x0 + b.length, y);
        pdf.DrawLine(x0, y - 3, x0, y + 3);
        pdf.DrawLine(x0 + b.length, y - 3, x0 + b.length, y + 3);
        pdf.TextOut(static_cast<int>(x0 + 80), b.fromTop + 3, b.label);
    }
    pdf.SetFont(labelFont);
}

}  // namespace

TFileResult WriteFullSizePdf(const TCadDraw& flat, const TTiling& tiling, const TPaperSize& paper,
                             int lineWidth, const TFullSizeDocument& doc, std::string* bytes) {
    TPrintPDF pdf;
    pdf.SetTitle(doc.title);
    pdf.SetProducer("Varnel PDF");
    pdf.SetAuthor("Varnel Software");
    pdf.SetCreator(doc.creator);
    pdf.SetPageSize(paper.WidthPoints, paper.HeightPoints);
    pdf.SetFileName(doc.fileName);
    pdf.SetCreationDate(doc.creationDate);
    pdf.BeginDoc();
    pdf.SetLineWidth(lineWidth);
    pdf.SetFont({TPDFFontName::poHelveticaBold, 20});

    const std::vector<Segment> lines = PrintableLines(flat);
    // Frame corners in points inset by the margin; Letter portrait gives (11 - 0.3) x 72 = 770.4,
    // truncated to 770.
    const int frameTop = static_cast<int>((paper.HeightInches - kPrintMarginInches) * kPointsPerInch);
    const int frameRight = static_cast<int>((paper.WidthInches - kPrintMarginInches) * kPointsPerInch);
    bool first = true;
    for (const TPrintTile& t : tiling.tiles) {
        if (!t.print) continue;
        // A new page is started before every marked tile except the first.
        if (!first) pdf.NewPage();
        first = false;
        pdf.DrawRectangle(21, frameTop, frameRight, 21);
        pdf.TextOut(25, 40, "Row: " + std::to_string(t.row) + " Col: " + std::to_string(t.column));
        DrawScaleCheck(pdf, paper);

        const double m = kPrintMarginInches;
        // Widened by the margin, so lines just outside the tile that fall within the page margin
        // are drawn as well.
        const double l = t.left - m, b = t.bottom - m, r = t.right + m, tp = t.top + m;
        for (const Segment& g : lines) {
            if (!Touches(g, l, b, r, tp)) continue;
            // Drawing x = t.left lands 21.6 points (0.3 in) from the page edge. For example,
            // t.left = 8 and x = 9 give 1 x 72 + 21.6 = 93.6.
            auto px = [&](double x) { return (x - t.left) * kPointsPerInch + kPrintMarginPoints; };
            auto py = [&](double y) { return (y - t.bottom) * kPointsPerInch + kPrintMarginPoints; };
            pdf.DrawLine(px(g.x1), py(g.y1), px(g.x2), py(g.y2));
        }
    }
    const TFileResult written = pdf.EndDoc();
    // The bytes are copied whether or not EndDoc succeeded.
    if (bytes) *bytes = pdf.Bytes();
    return written;
}

}  // namespace plandor
