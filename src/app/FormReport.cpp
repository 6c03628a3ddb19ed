#include "app/FormReport.h"

#include "app/AppState.h"

namespace plandor {

namespace {

constexpr const char* kResultLabels[] = {"LargeRadius",      "SmallRadius", "AngleA",    "WidthX",
                                         "HeightY",          "InnerCord",   "OuterCord", "BendAngleLabel",
                                         "BoundingBoxLabel", "WeightLabel", "SheetLabel"};

// Reported only when they hold a text: the spiral's optional conveyor length and its result, so
// the reports of every other run stay as they were before the conveyor was added.
constexpr const char* kOptionalComponents[] = {"SpiralLengthEdit", "ConveyorLabel", "PipeAngleEdit"};
// Result labels of one layout alone, reported when they hold a text.
constexpr const char* kOptionalResultLabels[] = {"ConveyorLabel", "ShortestElement", "LongestElement"};

bool Optional(std::string_view name) {
    for (const char* optional : kOptionalComponents)
        if (name == optional) return true;
    return false;
}

constexpr const char* kSolvableConeFields[] = {"ConeTopDiameter", "ConeBottomDiameter", "ConeHeight",
                                               "SideAngle", "SideLength"};

}  // namespace

TFormReport ReportForm(const TAppState& state) {
    const TFormState& form = state.Form;
    TFormReport report;
    report.PanelTitle = form["RegularDataTitle"].text;
    for (const char* name : kResultLabels) report.ResultLabels.emplace_back(name, form[name].text);
    for (const char* name : kOptionalResultLabels)
        if (const std::string& text = form[name].text; !text.empty()) report.ResultLabels.emplace_back(name, text);
    for (const auto& [name, component] : form.All())
        if (component.kind == ComponentKind::Field && !(Optional(name) && component.text.empty()))
            report.Fields.emplace_back(name, component.text);
    for (const char* name : kSolvableConeFields)
        report.SolvableFieldColors.emplace_back(name, form[name].color);
    return report;
}

}  // namespace plandor
