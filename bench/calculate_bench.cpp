/*
 * Times the Calculate command on a form filled in the way a user would fill it. Bench holds a
 * recording messenger, an app state built on that messenger and the surfaces that Calculate draws
 * into. Because `messages` is declared before `state`, it is constructed first and already exists
 * when `state` receives it. Each benchmark writes the field texts, ticks boxes and sets spin
 * values, then calls Calculate repeatedly on the same state and surfaces. It reads the counters
 * from them afterwards.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/Messenger.h"
#include "app/Surfaces.h"

namespace plandor {
namespace {

struct Bench {
    RecordingMessenger messages;
    TAppState state{messages};
    TSurfaces surfaces;
    // Every case starts from a form already flagged Ready, before any field is written.
    Bench() { state.Form.Ready = true; }
    // Only the fields named are overwritten; every other field keeps the value the fresh state
    // gave it.
    void Set(const std::vector<std::pair<const char*, std::string>>& fields) {
        for (const auto& [name, text] : fields) state.Form[name].text = text;
    }
};

// A user's Calculate of a regular cone with every decoration, overlap and nesting on a 48 x 96 sheet.
void BM_CalculateRegularCone(benchmark::State& run) {
    Bench b;
    b.Set({{"ConeTopDiameter", "10"},
           {"ConeBottomDiameter", "20"},
           {"ConeHeight", "10"},
           {"Overlap", "1"},
           {"SheetWidth", "48"},
           {"SheetHeight", "96"},
           {"XClearenceEdit", "0.25"},
           {"YClearenceEdit", "0.25"},
           {"TopCutWidthEdit", "5"},
           {"BottomCutWidthEdit", "10"},
           {"SegmentAngleEdit", "90"}});
    // The four decorations are ticked after the texts are set; the spin values below set six bend
    // lines and 45 for the seam.
    for (const char* box :
         {"ConeBendLinesCheckBox", "SeamLineCheckBox", "SideCutsCheckBox", "ThicknessCheckBox"})
        b.state.Form[box].checked = true;
    b.state.Form["BendConeSpinBox"].value = 6;
    b.state.Form["SeamSpinBox"].value = 45;
    // Each iteration recomputes from the same inputs into the same surfaces, so the timed work is
    // a repeat of one calculation, not a growing drawing.
    for (auto _ : run) benchmark::DoNotOptimize(Calculate(b.state, b.surfaces, false));
    // Read after the loop, so these counters show the last calculation's sheet drawing and its two
    // per-sheet piece counts added together.
    run.counters["sheet_elements"] = b.surfaces.CadDraw2.Elements().Count();
    run.counters["pieces"] = b.state.Cone.First_Sheet_Cones + b.state.Cone.Second_Sheet_Cones;
}
BENCHMARK(BM_CalculateRegularCone)->Unit(benchmark::kMicrosecond);

// Calculates with absurd inputs: a sheet typed in the wrong unit under a tiny cone, sizes near the
// float limit, a vertical side, deeply nested brackets, an endless sheet too low for one row.
void BM_CalculateAbsurdInputs(benchmark::State& run) {
    // Five cases, picked by the benchmark argument. The fourth height text is 100,000 opening
    // brackets, a 1, then 100,000 closing ones: 200,001 characters.
    const std::vector<std::vector<std::pair<const char*, std::string>>> cases = {
        {{"ConeTopDiameter", "0.1"},
         {"ConeBottomDiameter", "0.2"},
         {"ConeHeight", "0.1"},
         {"SheetWidth", "1E6"},
         {"SheetHeight", "2E6"}},
        {{"ConeTopDiameter", "1E30"},
         {"ConeBottomDiameter", "2E30"},
         {"ConeHeight", "1E30"},
         {"SheetWidth", "48"},
         {"SheetHeight", "96"}},
        {{"ConeTopDiameter", "10"}, {"ConeBottomDiameter", "20"}, {"SideAngle", "90"}},
        {{"ConeTopDiameter", "10"},
         {"ConeBottomDiameter", "20"},
         {"ConeHeight", std::string(100000, '(') + "1" + std::string(100000, ')')}},
        {{"ConeTopDiameter", "10"},
         {"ConeBottomDiameter", "20"},
         {"ConeHeight", "10"},
         {"SheetWidth", "1E30"},
         {"SheetHeight", "1"}},
    };
    Bench b;
    b.Set(cases[static_cast<size_t>(run.range(0))]);
    // Unlike the regular cone, this passes true as the third argument.
    for (auto _ : run) benchmark::DoNotOptimize(Calculate(b.state, b.surfaces, true));
}
// DenseRange(0, 4) yields the arguments 0 to 4, one for each of the five cases above.
BENCHMARK(BM_CalculateAbsurdInputs)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plandor
