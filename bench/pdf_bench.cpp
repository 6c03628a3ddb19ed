// Full-size tiled PDF of a 360-division pattern: the whole "Save Flat Pattern PDF" command on a
// calculated regular cone with bend lines (the pattern regenerated at print sampling, tiled, written
// to a file), and the tiler and writer alone on synthetic patterns shaped like real ones.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "app/ExportCommands.h"
#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/Messenger.h"
#include "app/Surfaces.h"
#include "output/FullSizePrint.h"

namespace {

using namespace plandor;

// A cylinder of diameter 18 and height 72 unrolled: outline sampled at 360 divisions plus a bend
// line at every division; 8 x 7 Letter tiles, all printed.
void Cylinder(TCadDraw& flat) {
    flat.CadSettings().CurrentColor = 0xFF000000;
    const double width = std::numbers::pi * 18, height = 72;
    const int n = 360;
    for (int i = 0; i < n; ++i) {
        const double x0 = width * i / n, x1 = width * (i + 1) / n;
        flat.MakeLine(x0, 0, 0, x1, 0, 0);
        flat.MakeLine(x0, height, 0, x1, height, 0);
        flat.MakeLine(x1, 0, 0, x1, height, 0);
    }
    flat.MakeLine(0, 0, 0, 0, height, 0);
    auto& s = flat.CadSettings();
    s.min_x = 0, s.min_y = 0, s.max_x = width, s.max_y = height;
}

// A cone segment: outer radius 30, inner 12, 250 degrees, both arcs at 360 divisions, 36 bend lines.
void Cone(TCadDraw& flat) {
    flat.CadSettings().CurrentColor = 0xFF000000;
    const double R = 30, r = 12, sweep = 250 * std::numbers::pi / 180;
    const int n = 360;
    auto at = [](double rad, double a) { return std::pair{rad * std::cos(a), rad * std::sin(a)}; };
    for (int i = 0; i < n; ++i) {
        const double a0 = sweep * i / n, a1 = sweep * (i + 1) / n;
        for (double rad : {R, r}) {
            const auto [x0, y0] = at(rad, a0);
            const auto [x1, y1] = at(rad, a1);
            flat.MakeLine(x0, y0, 0, x1, y1, 0);
        }
        if (i % 10 == 0) {
            const auto [x0, y0] = at(r, a0);
            const auto [x1, y1] = at(R, a0);
            flat.MakeLine(x0, y0, 0, x1, y1, 0);
        }
    }
    auto& s = flat.CadSettings();
    s.min_x = -R, s.min_y = -R, s.max_x = R, s.max_y = R;
}

template <void (*Make)(TCadDraw&)>
void BM_FullSizePdf(benchmark::State& state) {
    const TPaperSize letter = PaperSize(0, false);
    TFullSizeDocument doc;
    doc.title = "Plandor [bench]";
    if (state.range(0)) doc.fileName = "/tmp/plandor-pdf-bench.pdf";
    int pages = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Building the elements is timed too; it is a small part of the whole.
        TCadDraw flat;
        Make(flat);
        const TTiling tiling = TilePattern(flat, letter.WidthInches - 0.6f, letter.HeightInches - 0.6f, true);
        std::string pdf;
        if (!WriteFullSizePdf(flat, tiling, letter, 1, doc, &pdf)) state.SkipWithError("write failed");
        pages = tiling.PageCount();
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_FullSizePdf<Cylinder>)
    ->Name("FullSizePdf/Cylinder360")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSizePdf<Cone>)->Name("FullSizePdf/Cone360")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A slender regular cone (16 in top, 18 in bottom, 70 in high; 0.8 degrees of taper, so not made a
// cylinder) with 36 bend lines shown, calculated as a user would, then written full size on Letter
// portrait: the command regenerates the pattern at 360 divisions, tiles it (8 x 7) and writes the
// 52 pages the bend lines cross.
void BM_SaveFlatPatternPdfRegularCone(benchmark::State& state) {
    RecordingMessenger messages;
    TAppState app{messages};
    TSurfaces surfaces;
    app.Form.Ready = true;
    app.Form["ConeTopDiameter"].text = "16";
    app.Form["ConeBottomDiameter"].text = "18";
    app.Form["ConeHeight"].text = "70";
    app.Form["ConeBendLinesCheckBox"].checked = true;
    app.Form["BendConeSpinBox"].value = 36;
    if (Calculate(app, surfaces, false) != CalcResult::Done) {
        state.SkipWithError("the cone did not calculate");
        return;
    }
    TPdfOptions options;
    options.title = "Plandor [bench]";
    const std::string path = "/tmp/plandor-pdf-bench-cone.pdf";
    for (auto _ : state) {
        if (SaveFlatPatternPdf(app, surfaces, options, path) != TPdfResult::Written) {
            state.SkipWithError(app.Form.Status().c_str());
            break;
        }
    }
    // The status line reads "<pages> Letter Pages".
    state.counters["pages"] = std::atoi(app.Form.Status().c_str());
}
BENCHMARK(BM_SaveFlatPatternPdfRegularCone)
    ->Name("FullSizePdf/RegularConeCommand")
    ->Unit(benchmark::kMillisecond);

}  // namespace
