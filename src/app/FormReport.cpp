#include "app/FormReport.h"

#include "app/AppState.h"

namespace plandor {

namespace {

constexpr const char* kResultLabels[] = {"LargeRadius",      "SmallRadius", "AngleA",    "WidthX",
                                         "HeightY",          "InnerCord",   "OuterCord", "BendAngleLabel",
                                         "BoundingBoxLabel", "WeightLabel", "SheetLabel"};

constexpr const char* kSolvableConeFields[] = {"ConeTopDiameter", "ConeBottomDiameter", "ConeHeight",
                                               "SideAngle", "SideLength"};

}  // namespace

TFormReport ReportForm(const TAppState& state) {
    const TFormState& form = state.Form;
    TFormReport report;
    report.PanelTitle = form["RegularDataTitle"].text;
    for (const char* name : kResultLabels) report.ResultLabels.emplace_back(name, form[name].text);
    for (const auto& [name, component] : form.All())
        if (component.kind == ComponentKind::Field) report.Fields.emplace_back(name, component.text);
    for (const char* name : kSolvableConeFields)
        report.SolvableFieldColors.emplace_back(name, form[name].color);
    return report;
}

}  // namespace plandor
