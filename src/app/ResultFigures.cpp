/*
 * Manages the main form's result figures: which labels hold lengths or angles, clearing them, the
 * bend-angle text and the figures drawn beside the pattern letters. PatternDeveloped, which looks
 * for any element on CadDraw1 that is not deleted, gates FinishResultFigures and DimensionFigures.
 * As a result, a calculation that developed nothing leaves no figures from an earlier one.
 */
#include "app/ResultFigures.h"

#include <algorithm>

#include "app/LayoutQueries.h"
#include "core/cone/ConeSolver.h"
#include "core/input/Units.h"
#include "core/input/ValueFormat.h"

namespace plandor {

namespace {

// Labels whose figures are lengths; ResultUnit gives them the user's unit label.
constexpr std::string_view kLengthLabels[] = {"LargeRadius", "SmallRadius",     "WidthX",
                                              "HeightY",     "InnerCord",       "OuterCord",
                                              "ShortestElement", "LongestElement", "BoundingBoxLabel"};
// Labels whose figures are angles; ResultUnit gives them "deg".
constexpr std::string_view kAngleLabels[] = {"AngleA", "BendAngleLabel"};
// These are cleared with the rest but carry no unit.
constexpr const char* kOtherFigures[] = {"SheetLabel", "ConveyorLabel"};

bool Among(std::string_view name, const auto& names) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

}  // namespace

bool PatternDeveloped(const TSurfaces& surfaces) {
    const auto items = surfaces.CadDraw1.Elements().Items();
    // Deleted elements do not count, so an empty or fully deleted surface reports false.
    return std::any_of(items.begin(), items.end(), [](const TElement& e) { return !e.Deleted(); });
}

void ClearResultFigures(TAppState& state) {
    for (std::string_view name : kLengthLabels) state.Form[name].text.clear();
    for (std::string_view name : kAngleLabels) state.Form[name].text.clear();
    for (const char* name : kOtherFigures) state.Form[name].text.clear();
    // The weight shows "---" rather than empty, as PipePath also sets it.
    state.Form["WeightLabel"].text = "---";
}

std::string BendAngleText(const TAppState& state) {
    const int32_t bends = BendCount(state);
    // BendCount already returns 0 below 4, so this check covers both cases.
    if (bends < 4) return "---";
    // Square-to-round spreads `bends` lines over each of four corners: 6 bends gives 360 / 24 =
    // 15.0, shown with one decimal.
    if (state.LayoutType == kLayoutSquareToRound) return FormatFixed(360.0 / (4.0 * bends), 1, state.Format, 8);
    // A cylinder or a plain cone gives 360 / (bends + 1), so 5 bends gives 60.0; a modified cone,
    // like any other layout, gets empty text.
    if (state.LayoutType == kLayoutCone && (state.Cone.is_cylinder || !IsModifiedCone(state.Cone)))
        return FormatFixed(360.0 / (static_cast<double>(bends) + 1), 1, state.Format, 8);
    return {};
}

void FinishResultFigures(TAppState& state, const TSurfaces& surfaces) {
    if (!PatternDeveloped(surfaces)) {
        ClearResultFigures(state);
        return;
    }
    // The angle is rewritten only while the bends panel is visible; otherwise the label keeps its
    // text.
    if (state.Form["BendDisplay"].visible) state.Form["BendAngleLabel"].text = BendAngleText(state);
}

std::string_view ResultUnit(const TAppState& state, std::string_view label) {
    const std::string& text = state.Form[label].text;
    // Empty or "---" figures get no unit.
    if (text.empty() || text == "---") return {};
    if (Among(label, kLengthLabels)) return UnitShortLabel(state.Units);
    if (Among(label, kAngleLabels)) return "deg";
    return {};
}

std::vector<TDimensionFigure> DimensionFigures(const TAppState& state, const TSurfaces& surfaces) {
    std::vector<TDimensionFigure> figures;
    if (!PatternDeveloped(surfaces)) return figures;
    for (const TPatternLetter& l : surfaces.FlatLetters) {
        // Letter X maps to WidthX, Y to HeightY, and any other letter to AngleA.
        const char* label = l.letter == 'X' ? "WidthX" : l.letter == 'Y' ? "HeightY" : "AngleA";
        const std::string& figure = state.Form[label].text;
        // Letters whose label holds no figure are skipped.
        if (figure.empty()) continue;
        figures.push_back({l.x, l.y, l.size, figure + " " + std::string(ResultUnit(state, label))});
    }
    return figures;
}

}  // namespace plandor
