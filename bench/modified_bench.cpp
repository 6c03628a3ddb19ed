#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/Messenger.h"
#include "app/ConeDrawing.h"
#include "app/Surfaces.h"

namespace plandor {
namespace {

struct Bench {
    RecordingMessenger messages;
    TAppState state{messages};
    TSurfaces surfaces;
    explicit Bench(const std::vector<std::pair<const char*, std::string>>& fields) {
        state.Form.Ready = true;
        for (const auto& [name, text] : fields) state.Form[name].text = text;
        for (const char* box : {"ConeBendLinesCheckBox", "SeamLineCheckBox", "SideCutsCheckBox"})
            state.Form[box].checked = true;
        state.Form["BendConeSpinBox"].value = 12;
        state.Form["SeamSpinBox"].value = 45;
    }
};

const std::vector<std::pair<const char*, std::string>> kShiftedTilted = {
    {"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"ConeHeight", "10"},
    {"ConeTopXShift", "2"},    {"ConeTopAngle", "15"},       {"Overlap", "1"},
    {"TopCutWidthEdit", "5"},  {"BottomCutWidthEdit", "10"}};

// A user's Calculate of a shifted, tilted cone with bend, seam and side-cut lines shown: the
// outline at 40 divisions and the 360-entry line tables.
void BM_CalculateModifiedCone(benchmark::State& run) {
    Bench b(kShiftedTilted);
    for (auto _ : run) benchmark::DoNotOptimize(Calculate(b.state, b.surfaces, false));
    run.counters["elements"] = b.surfaces.CadDraw1.Elements().Count();
}
BENCHMARK(BM_CalculateModifiedCone)->Unit(benchmark::kMicrosecond);

// The same with an elliptical top, developed by triangulation.
void BM_CalculateEllipticalCone(benchmark::State& run) {
    auto fields = kShiftedTilted;
    fields.push_back({"TopEllipseWidth", "6"});
    Bench b(fields);
    for (auto _ : run) benchmark::DoNotOptimize(Calculate(b.state, b.surfaces, false));
}
BENCHMARK(BM_CalculateEllipticalCone)->Unit(benchmark::kMicrosecond);

// The development itself with a 360-division outline, as full-size and CAD output could ask.
void BM_DevelopModifiedCone360(benchmark::State& run) {
    Bench b(kShiftedTilted);
    Calculate(b.state, b.surfaces, false);
    b.state.CircleDivisions = 360;
    for (auto _ : run) benchmark::DoNotOptimize(DrawModifiedConePattern(b.state, b.surfaces));
    run.counters["elements"] = b.surfaces.CadDraw1.Elements().Count();
}
BENCHMARK(BM_DevelopModifiedCone360)->Unit(benchmark::kMicrosecond);

// A cylinder with both ends tilted, bend lines and side cuts.
void BM_CalculateCutCylinder(benchmark::State& run) {
    Bench b({{"ConeTopDiameter", "10"},
             {"ConeBottomDiameter", "10"},
             {"ConeHeight", "20"},
             {"ConeTopAngle", "30"},
             {"BottomAngle", "-20"},
             {"TopCutWidthEdit", "5"},
             {"BottomCutWidthEdit", "6"}});
    for (auto _ : run) benchmark::DoNotOptimize(Calculate(b.state, b.surfaces, false));
}
BENCHMARK(BM_CalculateCutCylinder)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plandor
