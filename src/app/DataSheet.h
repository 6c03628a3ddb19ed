#pragma once

#include <string>
#include <string_view>

#include "cad/Canvas.h"

namespace plandor {

struct TAppState;
struct TSurfaces;
struct TLayoutFileState;

// The print dialog and the printer behind it, implemented once with Qt and once scripted for
// tests.
class PrintTarget {
  public:
    virtual ~PrintTarget() = default;
    // Shows the print dialog. Accepted: the canvas of the chosen printer, owned by the target and
    // valid until Finish or the next Ask; cancelled: nullptr.
    virtual TPrinterCanvas* Ask() = 0;
    // Dots per inch of the printer the last accepted dialog chose.
    virtual double Resolution() const = 0;
    // Called after the document has ended: false when the printer did not take it.
    virtual bool Finish() { return true; }
};

// The grid of the data sheet for a printer of `u` dots per inch, in the printer canvas's units.
struct TDataSheetGrid {
    double u = 72;
    double TextSize() const { return 10 * u / 72; }
    double RowHeight() const { return 4 * TextSize(); }
    double ColumnWidth() const { return 8 * u / 3; }
    double Inset() const { return 0.4 * u; }
    double RuleEnd() const { return 6.4 * u; }
    // Top left of cell (column, row), both counted from 1.
    TCanvasPoint Cell(int column, int row) const {
        return {(column - 1) * ColumnWidth() + Inset(), row * RowHeight()};
    }
};

// Title of the print job: the layout type's prefix and the current layout file.
std::string DataSheetTitle(int layoutType, std::string_view currentLayoutFile);

// Prints the data sheet as one document on `printer`: dimension and result cells in three
// columns, the flat pattern below them and, for a nested regular cone, the sheet line and the
// sheet. Both drawings are zoomed to their extents first, as the screen then shows them.
// `today` is the date in the system's short format.
void PrintDataSheet(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                    TPrinterCanvas& printer, double u, std::string_view today);

// "Print Data Sheet": clears the status line, asks the print dialog and, unless it was
// cancelled, prints. True when a sheet was printed; a printer that did not take the document is
// reported on the status line.
bool MenuPrintCoverClick(TAppState& app, TSurfaces& surfaces, const TLayoutFileState& files,
                         PrintTarget& target, std::string_view today);

}  // namespace plandor
