#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plandor {

struct TAppState;

// What the window shows after a calculation, each part under its control's name, for reports that
// other programs read (the command line's JSON result).
struct TFormReport {
    std::string PanelTitle;                                         // the result panel's title
    std::vector<std::pair<std::string, std::string>> ResultLabels;  // in the order of the panels
    std::vector<std::pair<std::string, std::string>> Fields;        // every input field, by name
    // The cone's fields that a calculation may solve, with their text colours: a given value and a
    // solved one are told apart by colour.
    std::vector<std::pair<std::string, uint32_t>> SolvableFieldColors;
};

TFormReport ReportForm(const TAppState& state);

}  // namespace plandor
