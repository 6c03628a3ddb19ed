#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "cli/CliBatch.h"
#include "cli/CliRun.h"

namespace plandor {
namespace {

// Regular-cone jobs of the kind an order system sends, one per line, `jobs` of them; with a folder,
// each writes its flat pattern there as DXF.
std::string ConeJobs(int jobs, const std::string& dxfFolder) {
    std::string input;
    for (int i = 0; i < jobs; ++i) {
        input += R"({"type": "cone", "set": {"TopDiameter": )" + std::to_string(10 + i % 7) +
                 R"(, "BottomDiameter": )" + std::to_string(20 + i % 5) + R"(, "ConeHeight": )" +
                 std::to_string(10 + i % 3) + "}";
        if (!dxfFolder.empty())
            input += R"(, "outputs": {"flat": ")" + dxfFolder + "/part-" + std::to_string(i) + R"(.dxf"})";
        input += "}\n";
    }
    return input;
}

void RunJobs(benchmark::State& run, const std::string& input, int jobs) {
    for (auto _ : run) {
        std::istringstream in(input);
        std::ostringstream out, err;
        if (RunCliBatch(in, out, err) != CliExit::Done) run.SkipWithError("a job failed");
        benchmark::DoNotOptimize(out);
    }
    run.SetItemsProcessed(run.iterations() * jobs);
}

// The target: 10,000 such jobs with JSON results only in under 2 s, so under 200 us a job.
void BM_BatchConeJson(benchmark::State& run) {
    const int jobs = static_cast<int>(run.range(0));
    RunJobs(run, ConeJobs(jobs, ""), jobs);
}
BENCHMARK(BM_BatchConeJson)->Arg(1000)->Unit(benchmark::kMillisecond);

// With a DXF file per job (the target: 10,000 in under 10 s, 1 ms a job). Each file is written
// whole and synced before it is renamed over its target, so the disk's sync time counts here.
void BM_BatchConeDxf(benchmark::State& run) {
    const int jobs = static_cast<int>(run.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("batch_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    RunJobs(run, ConeJobs(jobs, folder.string()), jobs);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BatchConeDxf)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plandor
