#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>

namespace plandor {

struct TAppState;
struct TSurfaces;
struct TLayoutFileState;
enum class CliExit : int;

// The files the command line writes after its calculation, each as its window command would.
struct TCliExports {
    std::string dims;         // Dimension File
    std::string flat;         // Save Flat Pattern CAD
    std::string sheet;        // the sheet's Save CAD
    std::string solid;        // Save 3D CAD
    std::string pdf;          // Save Flat Pattern PDF
    std::string paper;        // a paper name; empty: the PDFSize setting
    std::string orientation;  // portrait, landscape; empty: the PDFOrientation setting
    std::string line;         // thin, medium, thick; empty: the PDFLineThickness setting
    bool Any() const { return !(dims + flat + sheet + solid + pdf).empty(); }
};

// Paper names the --paper option takes, in the order of the paper table.
std::span<const char* const> CliPaperNames();

// Runs the requested exports in the order dims, flat, sheet, solid, pdf. `developed`: the
// calculation drew a pattern; without one nothing is exported. Each window command ends with a
// calculation of its own, from the values it wrote back; `restore` is called after each to put
// the run's one calculation back, so every file shows the same part. Done, or Usage when a file
// could not be written (with a one-line reason on `err`).
CliExit RunCliExports(TAppState& state, TSurfaces& surfaces, const TLayoutFileState& files,
                      const TCliExports& exports, bool developed, std::ostream& err,
                      const std::function<void()>& restore);

}  // namespace plandor
