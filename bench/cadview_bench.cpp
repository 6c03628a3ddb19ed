// Full redraws of the flat-pattern view: 100,000 lines painted through the QPainter canvas the
// view shows, at 1200 x 800 logical pixels on a normal and on a HiDPI (ratio 2) screen; and the
// wheel zoom and pan steps, each of which redraws the whole drawing.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>

#include "cad/CadDraw.h"
#include "ui/QPainterCanvas.h"

namespace plandor {
namespace {

constexpr int kLines = 100000;

// Shaped like a finely sampled pattern: 250 rings of 400 segments each (a nest of cone patterns
// on a sheet), so most lines are a few pixels long as in the real views.
void PatternLike(TCadDraw& cad) {
    cad.Elements().Reserve(kLines);
    const int rings = 250, perRing = kLines / rings;
    for (int r = 0; r < rings; ++r) {
        const double cx = (r % 25) * 40.0, cy = (r / 25) * 40.0, rad = 12 + (r % 7);
        for (int i = 0; i < perRing; ++i) {
            const double a0 = 2 * std::numbers::pi * i / perRing,
                         a1 = 2 * std::numbers::pi * (i + 1) / perRing;
            cad.MakeLine(cx + rad * std::cos(a0), cy + rad * std::sin(a0), 0, cx + rad * std::cos(a1),
                         cy + rad * std::sin(a1), 0);
        }
    }
}

// The worst case: random lines across the whole drawing, most of them hundreds of pixels long.
void RandomLong(TCadDraw& cad) {
    cad.Elements().Reserve(kLines);
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> pos(0, 1000);
    for (int i = 0; i < kLines; ++i) cad.MakeLine(pos(rng), pos(rng), 0, pos(rng), pos(rng), 0);
}

struct View {
    TCadDraw cad;
    TQPainterCanvas canvas;
    View(void (*fill)(TCadDraw&), double ratio) {
        fill(cad);
        canvas.SetSize(1200, 800, ratio);
        cad.SetCanvas(&canvas);
        cad.Resize(1200, 800);  // zooms to the extents, as the view does when shown
    }
};

template <void (*Fill)(TCadDraw&)>
void BM_Redraw(benchmark::State& state) {
    View v(Fill, static_cast<double>(state.range(0)));
    for (auto _ : state) v.cad.Redraw();
    state.counters["lines"] = v.cad.Elements().Count();
}
BENCHMARK(BM_Redraw<PatternLike>)
    ->Name("CadView/Redraw100kPatternLines")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw<RandomLong>)
    ->Name("CadView/Redraw100kLongLines")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond);

// One wheel notch in and one out at the view's centre, each followed by the redraw it asks for.
void BM_WheelZoom(benchmark::State& state) {
    View v(PatternLike, 1);
    for (auto _ : state) {
        TWheelEvent in{.delta = 120};
        v.cad.MouseWheel(in);
        TWheelEvent out{.delta = -120};
        v.cad.MouseWheel(out);
    }
}
BENCHMARK(BM_WheelZoom)->Name("CadView/WheelZoomInAndOut")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plandor

int main(int argc, char** argv) {
    // Text and fonts need a GUI application; no screen is needed to paint into an image.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
