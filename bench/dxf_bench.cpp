// DXF writing and reading of 1,000,000 lines, ours side by side with dxflib doing the same work:
// both write the same drawing to /dev/null (so the disk does not decide), both read the same file
// into a drawing (dxflib into a plain vector, which flatters it).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "cad/AtomicFile.h"
#include "cad/CadDraw.h"
#include "cad/CadFile.h"
#include "cad/Dxf.h"

#if PLANDOR_HAVE_DXFLIB
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#endif

namespace {

using namespace plandor;

constexpr int kLines = 1'000'000;
// One path shared by the read, round-trip and dxflib read benchmarks; the round trip rewrites it.
const char kFile[] = "/tmp/plandor-dxf-bench.dxf";

// Built once on first use and kept for the life of the process. With seed 7 the coordinates are
// always the same. Layers cycle 1 to 8 and the four colours cycle with i.
const TCadDraw& Drawing() {
    static TCadDraw* draw = [] {
        auto* d = new TCadDraw;
        d->Elements().Reserve(kLines);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> coord(-500, 500);
        const TAlphaColor colors[] = {0xFF00FF00, 0xFFFF0000, 0xFF0000FF, 0xFF808080};
        for (int i = 0; i < kLines; ++i) {
            d->CadSettings().current_layer = 1 + i % 8;
            d->SetDrawColor(colors[i % 4]);
            d->MakeLine(coord(rng), coord(rng), 0, coord(rng), coord(rng), 0);
        }
        return d;
    }();
    return *draw;
}

void Report(benchmark::State& state, std::size_t bytes) {
    // Bytes per pass times the passes run. The size passed in is that of one file.
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.counters["lines"] = kLines;
    rusage usage{};
    // ru_maxrss is the peak for the whole process so far, in kilobytes on Linux; dividing by 1024
    // gives megabytes. Earlier benchmarks in the same run raise it, hence the filter note on the
    // round trip.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_WriteOurs(benchmark::State& state) {
    const TCadDraw& draw = Drawing();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Building the whole DXF text is timed along with the write; bytes keeps the last pass's
        // size.
        const std::string dxf = WriteDxf(draw.Elements(), draw.CadSettings());
        FILE* f = std::fopen("/dev/null", "wb");
        std::fwrite(dxf.data(), 1, dxf.size(), f);
        std::fclose(f);
        bytes = dxf.size();
    }
    Report(state, bytes);
}
BENCHMARK(BM_WriteOurs)->Unit(benchmark::kMillisecond)->Iterations(3);

// The file is written at most once per process. If that write failed, every caller aborts.
void EnsureFile() {
    static const bool written = [] {
        const TCadDraw& draw = Drawing();
        return static_cast<bool>(WriteFileAtomic(kFile, WriteDxf(draw.Elements(), draw.CadSettings())));
    }();
    if (!written) std::abort();
}

std::size_t FileSize() {
    std::string bytes;
    // Any failure result is discarded; the size returned is whatever was read.
    static_cast<void>(ReadFileWhole(kFile, bytes, kMaxCadFileBytes));
    return bytes.size();
}

void BM_ReadOurs(benchmark::State& state) {
    EnsureFile();
    for (auto _ : state) {
        TCadDraw draw;
        // The DXF type is set before loading; the load is then checked by its result and an exact
        // count of lines.
        draw.CadSettings().cad_type = kCadTypeDxf;
        if (!LoadFromFile(draw, kFile) || draw.Elements().Count() != kLines) std::abort();
        benchmark::DoNotOptimize(draw.Elements().Count());
    }
    Report(state, FileSize());
}
BENCHMARK(BM_ReadOurs)->Unit(benchmark::kMillisecond)->Iterations(3);

// One complete round trip (write the file, load it back), to measure the peak memory of the
// process when run on its own: --benchmark_filter=RoundTrip.
void BM_RoundTripOurs(benchmark::State& state) {
    const TCadDraw& draw = Drawing();
    for (auto _ : state) {
        TCadDraw copy;
        // Write and load both happen inside one iteration, so the peak RSS reported covers the
        // drawing, its text and the loaded copy together.
        if (!WriteFileAtomic(kFile, WriteDxf(draw.Elements(), draw.CadSettings()))) std::abort();
        copy.CadSettings().cad_type = kCadTypeDxf;
        if (!LoadFromFile(copy, kFile) || copy.Elements().Count() != kLines) std::abort();
    }
    Report(state, FileSize());
}
BENCHMARK(BM_RoundTripOurs)->Unit(benchmark::kMillisecond)->Iterations(1);

#if PLANDOR_HAVE_DXFLIB
void BM_WriteDxflib(benchmark::State& state) {
    const TCadDraw& draw = Drawing();
    // Layer names are built outside the timed loop, as the decimal text of each index, then looked
    // up by e.Layer().
    std::vector<std::string> layers(kLayerCount);
    for (int i = 0; i < kLayerCount; ++i) layers[static_cast<std::size_t>(i)] = std::to_string(i);
    for (auto _ : state) {
        DL_Dxf dxf;
        // The writer comes from dxf.out and is deleted at the end of each pass.
        DL_WriterA* dw = dxf.out("/dev/null", DL_Codes::AC1009_MIN);
        // Header, section end, entities, each line, section end, EOF, then close: the order the
        // file is built in.
        dxf.writeHeader(*dw);
        dw->sectionEnd();
        dw->sectionEntities();
        for (const TElement& e : draw.Elements().Items()) {
            const coordsx& c = e.Coords();
            dxf.writeLine(*dw, DL_LineData(c.c[0], c.c[1], c.c[2], c.c[3], c.c[4], c.c[5]),
                          DL_Attributes(layers[static_cast<std::size_t>(e.Layer())],
                                        DxfColorNumber(e.LineColor()), -1, "BYLAYER", 1.0));
        }
        dw->sectionEnd();
        dw->dxfEOF();
        dw->close();
        delete dw;
    }
    // dxflib's own output size differs a little; the input size is used as the common measure.
    Report(state,
           FileSize());  // dxflib's own output size differs a little; the input size is the common measure
}
BENCHMARK(BM_WriteDxflib)->Unit(benchmark::kMillisecond)->Iterations(3);

struct Line {
    double x1, y1, z1, x2, y2, z2;
    int layer, color;
};

class Collector : public DL_CreationAdapter {
  public:
    // getAttributes gives the attributes of the entity being read. The layer name is parsed back
    // to an int with atoi, undoing the decimal names used when writing.
    void addLine(const DL_LineData& d) override {
        const DL_Attributes a = getAttributes();
        lines.push_back({d.x1, d.y1, d.z1, d.x2, d.y2, d.z2, std::atoi(a.getLayer().c_str()), a.getColor()});
    }
    std::vector<Line> lines;
};

void BM_ReadDxflib(benchmark::State& state) {
    EnsureFile();
    for (auto _ : state) {
        Collector collector;
        DL_Dxf dxf;
        // A failed read or a count other than 1,000,000 aborts the whole run.
        if (!dxf.in(kFile, &collector) || collector.lines.size() != static_cast<std::size_t>(kLines))
            std::abort();
        benchmark::DoNotOptimize(collector.lines.data());
    }
    Report(state, FileSize());
}
BENCHMARK(BM_ReadDxflib)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif

}  // namespace
