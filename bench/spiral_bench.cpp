// The spiral flight's speed targets: a user's Calculate of the worked example (the ring, its
// results, the solid of two turns) and its full-size PDF on Letter (the ring again as chords,
// tiled, written to a file).
#include <benchmark/benchmark.h>

#include <string>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/ExportCommands.h"
#include "app/MainFormControls.h"
#include "app/Messenger.h"
#include "app/Surfaces.h"

namespace plandor {
namespace {

struct Flight {
    RecordingMessenger messages;
    TAppState state{messages};
    TSurfaces surfaces;
    Flight() {
        state.Form.Ready = true;
        SelectLayoutType(state, kLayoutSpiral);
        state.Form["SpiralODEdit"].text = "21";
        state.Form["SpiralIDEdit"].text = "8";
        state.Form["SpiralPitchEdit"].text = "12";
        state.Form["ThicknessEdit"].text = "0.25";
        state.Form["SpiralLengthEdit"].text = "120";
        state.Form["ThicknessCheckBox"].checked = true;
    }
};

void BM_CalculateSpiral(benchmark::State& run) {
    Flight f;
    for (auto _ : run) benchmark::DoNotOptimize(Calculate(f.state, f.surfaces, false));
    if (f.state.Form["LargeRadius"].text != "11.1175") run.SkipWithError("the flight was not developed");
}
BENCHMARK(BM_CalculateSpiral)->Unit(benchmark::kMicrosecond);

void BM_SpiralFullSizePdfLetter(benchmark::State& run) {
    Flight f;
    Calculate(f.state, f.surfaces, false);
    const std::string path = "/tmp/plandor-spiral-bench.pdf";
    for (auto _ : run)
        if (SaveFlatPatternPdf(f.state, f.surfaces, {}, path) != TPdfResult::Written)
            run.SkipWithError("not written");
    run.SetLabel(f.state.Form.Status());
}
BENCHMARK(BM_SpiralFullSizePdfLetter)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plandor
