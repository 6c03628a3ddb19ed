// Speed of the drawing surface on a large drawing: 100,000 lines.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "cad/CadDraw.h"

namespace plandor {
namespace {

// Both the number of lines drawn and the capacity reserved up front.
constexpr int kLines = 100000;

// A pattern-like drawing: random lines over a 1000 x 1000 area, a tenth of them repeated
// (half of those reversed, some within the tolerance), on four layers.
void FillDrawing(TCadDraw& cad, unsigned seed, bool reserve = true) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> pos(0, 1000), jitter(-0.0004, 0.0004);
    std::uniform_int_distribution<int> layer(1, 4), pick(0, 9);
    // With reserve false (as in BM_MemoryPerElement), the collection grows only through appends,
    // so its spare capacity can be measured.
    if (reserve) cad.Elements().Reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        cad.CadSettings().current_layer = layer(rng);
        // The guard n > 0 is needed because the index distribution below needs n - 1 to be at
        // least 0. pick == 0 happens one time in ten.
        const int n = cad.Elements().Count();
        if (n > 0 && pick(rng) == 0) {
            const TElement src = cad.Elements()[std::uniform_int_distribution<int>(0, n - 1)(rng)];
            const coordsx& c = src.Coords();
            // About half the repeats are reversed: the end point becomes the start, with up to
            // 0.0004 of jitter on the new start's x and the new end's y. The other half keep their
            // direction, with jitter only on the start's y.
            if (pick(rng) < 5)
                cad.MakeLine(c.c[3] + jitter(rng), c.c[4], c.c[5], c.c[0], c.c[1] + jitter(rng), c.c[2]);
            else
                cad.MakeLine(c.c[0], c.c[1] + jitter(rng), c.c[2], c.c[3], c.c[4], c.c[5]);
            continue;
        }
        // All fresh lines lie in the z = 0 plane.
        cad.MakeLine(pos(rng), pos(rng), 0, pos(rng), pos(rng), 0);
    }
}

// Built before any timing starts, with seed 42, so every benchmark sees the same drawing. Extents
// are set before ZoomAll.
struct Drawing {
    TCadDraw cad;
    NullCanvas canvas;
    Drawing() {
        FillDrawing(cad, 42);
        cad.SetCanvas(&canvas);
        cad.SetBitmapSize(1200, 800);
        cad.SetExtents();
        cad.ZoomAll();
    }
};

void BM_Redraw(benchmark::State& state) {
    Drawing d;
    // Only Redraw is timed; building and filling the drawing happen before the loop.
    for (auto _ : state) d.cad.Redraw();
    const auto& el = d.cad.Elements();
    state.counters["elements"] = el.Count();
    state.counters["sizeof_element"] = sizeof(TElement);
}
BENCHMARK(BM_Redraw)->Unit(benchmark::kMillisecond);

void BM_PickRandomPixel(benchmark::State& state) {
    Drawing d;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(0, 1200), y(0, 800);
    std::vector<std::pair<double, double>> pixels(1024);
    for (auto& p : pixels) p = {x(rng), y(rng)};
    // The 1024 pixels are drawn before the loop, so random-number cost stays out of the timing; i
    // cycles through them modulo 1024.
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& p = pixels[i++ % pixels.size()];
        benchmark::DoNotOptimize(d.cad.PickAt(p.first, p.second));
    }
}
BENCHMARK(BM_PickRandomPixel)->Unit(benchmark::kMillisecond);

void BM_DeleteDuplicates(benchmark::State& state) {
    TCadDraw source;
    FillDrawing(source, 42);
    TElements work;
    int survivors = 0;
    for (auto _ : state) {
        // Each iteration restores the full copy untimed. Without this, every iteration after the
        // first would dedupe a list that had already lost its repeats.
        state.PauseTiming();
        work.Assign(source.Elements());
        state.ResumeTiming();
        work.DeleteDuplicates(false);
        // Kept from the last iteration and reported once as a counter.
        survivors = work.Count();
    }
    state.counters["survivors"] = survivors;
}
BENCHMARK(BM_DeleteDuplicates)->Unit(benchmark::kMillisecond);

// Bytes the collection holds per element: its storage, with and without the spare capacity left
// by growing through appends, plus text kept off the element. Reported as counters.
void BM_MemoryPerElement(benchmark::State& state) {
    double used = 0, held = 0;
    for (auto _ : state) {
        TCadDraw cad;
        FillDrawing(cad, 42, false);
        const auto items = cad.Elements().Items();
        std::size_t heap = 0;
        for (const TElement& e : items)
            if (e.text().capacity() > 15) heap += e.text().capacity() + 1;
        const double n = static_cast<double>(items.size());
        used = static_cast<double>(items.size() * sizeof(TElement) + heap) / n;
        // A worked example, if sizeof(TElement) were 64 and the capacity 131072 for 100,000 items:
        // the spare 31,072 slots add 31,072 * 64 / 100,000, or about 19.9 bytes per element.
        held = used + static_cast<double>(cad.Elements().Capacity() - items.size()) * sizeof(TElement) / n;
    }
    state.counters["bytes_per_element"] = used;
    state.counters["bytes_with_spare_capacity"] = held;
    state.counters["sizeof_element"] = sizeof(TElement);
}
// One iteration is enough, since the fill uses a fixed seed.
BENCHMARK(BM_MemoryPerElement)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace plandor
