#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cad/AtomicFile.h"
#include "cad/CadDraw.h"
#include "cad/Elements.h"
#include "core/pattern/DrawPattern.h"

namespace plandor {

// A paper size of the full-size print, already turned for the orientation.
struct TPaperSize {
    std::string_view Name;
    float WidthInches = 0;
    float HeightInches = 0;
    float WidthPoints = 0;
    float HeightPoints = 0;
};

inline constexpr int kPaperSizeCount = 14;
inline constexpr int kMaxPrintTiles = 60;
inline constexpr double kPrintMarginInches = 0.3;
inline constexpr double kPrintMarginPoints = 21.6;
inline constexpr double kPointsPerInch = 72;
inline constexpr TAlphaColor kTileColor = 0xFF008000;
inline constexpr int kTileLinetype = 10;

// What the print command looks at to choose the curve sampling of the regenerated pattern.
struct TPrintSampling {
    bool bendLinesShown = false;
    int bends = 0;
    bool sideCutsShown = false;
    bool sideCutsGiven = false;  // both arc lengths or both cut widths filled in
    bool seamShown = false;
    double seamAngle = 0;
};

// 360 divisions per turn when bend lines (more than 3), side cuts or a seam will be printed, so
// they meet the outline where they should; 100 otherwise.
int FullSizeCircleDivisions(const TPrintSampling& s);

// Index into the paper table (0 Letter ... 13 11x17); anything outside it, such as -1 for "nothing
// selected", is Letter. Landscape swaps width and height.
TPaperSize PaperSize(int index, bool landscape);

// One page-sized tile of the pattern's bounding box, in drawing inches.
struct TPrintTile {
    int row = 0;     // 1 = top row
    int column = 0;  // 1 = leftmost column
    double left = 0, bottom = 0, right = 0, top = 0;
    bool print = false;  // some printable line touches the tile
};

struct TTiling {
    int rows = 0;
    int columns = 0;
    bool tooMany = false;  // rows x columns reached the tile limit: nothing was drawn or recorded
    std::vector<TPrintTile> tiles;
    int PageCount() const;
};

// Lines only, not grey, not on the dimension, arrowhead or frame layers, not deleted.
bool IsPrintableLine(const TElement& e);

// A tile is printed when a printable line has an endpoint strictly inside it or crosses one of
// its edges (parallel segments never cross).

// Cuts the drawing's extents into tiles of w x h inches, top row first. The grid size is checked
// before anything else: a grid of kMaxPrintTiles or more tiles is refused with nothing drawn.
// Otherwise, with `draw` set, a green rectangle (layer 6, line type 10) marks every tile and the
// surface is redrawn.
TTiling TilePattern(TCadDraw& flat, double w, double h, bool draw);

// Status line texts of the print command.
std::string TooManyPagesStatus();
std::string PageCountStatus(int pages, std::string_view paperName);

struct TFullSizeDocument {
    std::string title;     // the main window's caption
    std::string fileName;  // empty: build in memory only
    std::string creator = "Quillon 3D";
    std::string creationDate;  // "YYYYMMDDhhmmss"; empty for now
};

// Writes one page per printable tile: frame, "Row: r Col: c" label, the 1 inch and 25 mm scale
// check bars beside it, and every printable line touching the tile with its 0.3 inch margin.
// A tiling without printable tiles gives one empty page. Fails, with the errno, when the file
// cannot be written; `bytes` receives the document either way.
TFileResult WriteFullSizePdf(const TCadDraw& flat, const TTiling& tiling, const TPaperSize& paper,
                             int lineWidth, const TFullSizeDocument& doc, std::string* bytes = nullptr);

}  // namespace plandor
