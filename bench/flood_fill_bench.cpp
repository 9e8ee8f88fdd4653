// The paint bucket's flood fill of the 512 x 512 picture: the empty picture
// (one region of every pixel) and a picture dotted every 4 pixels (a
// region that turns at every dot), each filled from a fresh copy.  A bucket
// click runs one fill and must stay well inside the 17 ms tick.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "tools/PaintBucketTool.h"

namespace {

const int N = kFillPictureSide;

std::vector<uint8_t> picture(bool dotted) {
    std::vector<uint8_t> p((size_t)N * N * 4, 0xFF);
    if (dotted) {
        const uint32_t black = 0xFF000000u;
        for (int y = 0; y < N; y += 4)
            for (int x = 0; x < N; x += 4) std::memcpy(&p[((size_t)y * N + x) * 4], &black, 4);
    }
    return p;
}

void BM_FloodFill(benchmark::State& state) {
    const std::vector<uint8_t> source = picture(state.range(0) != 0);
    std::vector<uint8_t> work(source.size());
    std::vector<uint8_t> mask((size_t)N * N / 8);
    const float red[3] = {1, 0, 0};
    const uint32_t value = fillPixelValue(red);
    int filled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        work = source;
        std::fill(mask.begin(), mask.end(), 0);
        state.ResumeTiming();
        filled = floodFillBitmap(1, 1, value, work.data(), mask.data());
        benchmark::DoNotOptimize(filled);
    }
    state.counters["pixels filled"] = filled;
}
BENCHMARK(BM_FloodFill)->Arg(0)->Arg(1)->ArgName("dotted")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
