// The square-to-round's speed target: a user's Calculate of a top tilted 20 degrees and shifted
// both ways at 10 bends per corner (true-length table, solid, development of 40 bend lines,
// results), and the dimension file of the same part.
#include <benchmark/benchmark.h>

#include <string>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/DimensionFileCommand.h"
#include "app/MainFormControls.h"
#include "app/Messenger.h"
#include "app/Surfaces.h"

namespace plandor {
namespace {

struct Transition {
    RecordingMessenger messages;
    TAppState state{messages};
    TSurfaces surfaces;
    Transition() {
        state.Form.Ready = true;
        SelectLayoutType(state, kLayoutSquareToRound);
        for (auto [field, text] : {std::pair{"SquareTopDiameter", "10"},
                                   {"SquareWidth", "20"},
                                   {"SquareLength", "16"},
                                   {"SquareHeight", "10"},
                                   {"SquareTopXShift", "1.5"},
                                   {"SquareTopYShift", "-2"},
                                   {"SquareTopAngle", "20"},
                                   {"NumberOfBendsLabel", "10"}})
            state.Form[field].text = text;
    }
    bool Developed() const { return state.Form["WidthX"].text != "" && state.CircleDivisions == 40; }
};

void BM_CalculateSquareToRound(benchmark::State& run) {
    Transition t;
    for (auto _ : run) benchmark::DoNotOptimize(Calculate(t.state, t.surfaces, false));
    if (!t.Developed()) run.SkipWithError("the transition was not developed");
}
BENCHMARK(BM_CalculateSquareToRound)->Unit(benchmark::kMicrosecond);

void BM_SquareDimensionFile(benchmark::State& run) {
    Transition t;
    Calculate(t.state, t.surfaces, false);
    const std::string path = "/tmp/plandor-square-bench.txt";
    for (auto _ : run)
        if (!DimensionFileCommand(t.state, t.surfaces, "bench", path)) run.SkipWithError("not written");
}
BENCHMARK(BM_SquareDimensionFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plandor
