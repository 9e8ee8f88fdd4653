// Hershey text without a window: a caption of all 95 printable characters
// measured, turned into points with pen flags, and written as SVG, in the
// fonts with the fewest and the most stroke points.  The laser layout
// redraws its captions every 17 ms tick, so a caption must cost far less.
//
//   build/hershey_text_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "draw/HersheyFont.h"

namespace {

std::string caption() {
    std::string text;
    for (int c = 32; c < 127; ++c) text += (char)c;
    return text;
}

// Fonts by index: futural (plain strokes) and gothicger (the most points).
void selectFont(int font) {
    setDataFolder(HERSHEY_BENCH_DATA_FOLDER);
    selectedHersheyFont = font;
    loadSelectedHersheyFont();
}

void BM_StringWidth(benchmark::State& state) {
    selectFont((int)state.range(0));
    std::string text = caption();
    for (auto _ : state) benchmark::DoNotOptimize(hersheyStringWidth(text.c_str(), 0.5f));
}
BENCHMARK(BM_StringWidth)->Arg(3)->Arg(8);

void BM_StringToPoints(benchmark::State& state) {
    selectFont((int)state.range(0));
    std::string text = caption();
    std::vector<TilePoint> points(20000);
    std::vector<unsigned char> flags(20000);
    int n = 0;
    for (auto _ : state) {
        n = hersheyStringToPoints(text.c_str(), 0, 0, 0.5f, points.data(), flags.data(), 20000);
        benchmark::DoNotOptimize(n);
    }
    state.counters["points"] = n;
}
BENCHMARK(BM_StringToPoints)->Arg(3)->Arg(8);

void BM_StringSvg(benchmark::State& state) {
    selectFont((int)state.range(0));
    std::string text = caption();
    const float m[6] = {1, 0, 10, 0, 1, 30};
    FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) writeHersheyStringSvg(sink, text.c_str(), 0, 0, m, "black", 0.5f, 0.5f);
    std::fclose(sink);
}
BENCHMARK(BM_StringSvg)->Arg(3)->Arg(8);

}  // namespace

BENCHMARK_MAIN();
