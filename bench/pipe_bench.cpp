#include <benchmark/benchmark.h>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/Messenger.h"
#include "app/Surfaces.h"

namespace plandor {
namespace {

// A user's Calculate of a pipe branch: fields read, stretch-out developed and drawn, solid with its
// smooth normals built, results and weight shown. Target: 0.3 ms median.
void BM_CalculatePipe(benchmark::State& run, const char* angle) {
    RecordingMessenger messages;
    TAppState state{messages};
    TSurfaces surfaces;
    state.Form.Ready = true;
    state.LayoutType = kLayoutPipe;
    state.Form["BigPipeDiaEdit"].text = "12";
    state.Form["SmallPipeDiaEdit"].text = "6";
    state.Form["PipeOffsetEdit"].text = "1";
    state.Form["PipeAngleEdit"].text = angle;
    state.Form["ThicknessEdit"].text = "0.25";
    state.Form["ThicknessCheckBox"].checked = true;
    for (auto _ : run) benchmark::DoNotOptimize(Calculate(state, surfaces, false));
    run.counters["flat_elements"] = surfaces.CadDraw1.Elements().Count();
    run.counters["mesh_vertices"] = static_cast<double>(surfaces.Solid.Mesh1.vertices.size());
}
BENCHMARK_CAPTURE(BM_CalculatePipe, tee, "")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK_CAPTURE(BM_CalculatePipe, lateral_45, "45")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace plandor
