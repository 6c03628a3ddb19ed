// Layout and settings files at the readers' size cap, of the lines that cost the most: every
// file the program may be given loads (or is refused) in well under a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "app/AppState.h"
#include "app/LayoutFileForm.h"
#include "cad/AtomicFile.h"
#include "output/IniFile.h"
#include "output/LayoutFile.h"
#include "output/SettingsFile.h"

namespace {

using namespace plandor;

// A file of exactly the cap: a header, then `line` as often as it fits, then blank lines.
std::string FileAtCap(std::string_view header, std::string_view line) {
    const std::size_t cap = TIniFile::kDefaultMaxBytes;
    std::string bytes(header);
    while (bytes.size() + line.size() <= cap) bytes += line;
    return bytes + std::string(cap - bytes.size(), '\n');
}

const char* const kLines[] = {"\n", "ConeHeight=1\n", "[S]\n", ";comment\n"};

void LayoutAtCap(benchmark::State& st) {
    const std::string path = "/tmp/plandor-readers-bench.layout";
    if (!WriteFileAtomic(path, FileAtCap("[DIMENSIONS]\nConeTopDiameter=10\n", kLines[st.range(0)]))) {
        st.SkipWithError("cannot write the file");
        return;
    }
    for (auto _ : st) {
        RecordingMessenger messages;
        TAppState state(messages);
        TLayoutFileState files;
        benchmark::DoNotOptimize(LoadLayoutFile(state, files, path));
    }
    std::remove(path.c_str());
}
BENCHMARK(LayoutAtCap)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void SettingsAtCap(benchmark::State& st) {
    const std::string path = "/tmp/plandor-readers-bench.ini";
    if (!WriteFileAtomic(path, FileAtCap("[Plandor]\nMaterialMass=0.3\n", kLines[st.range(0)]))) {
        st.SkipWithError("cannot write the file");
        return;
    }
    for (auto _ : st) {
        TIniFile ini;
        if (!ini.LoadFromFile(path)) st.SkipWithError("not loaded");
        benchmark::DoNotOptimize(ReadSettingsDocument(ini, TNumberFormat{}));
    }
    std::remove(path.c_str());
}
BENCHMARK(SettingsAtCap)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
