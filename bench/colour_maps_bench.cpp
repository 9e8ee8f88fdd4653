// The colour variants of the captured art, 5 variants (6 maps) of a
// 512 x 512 capture.  Colour cycling applies the maps again on every 17 ms
// tick, so the steady case (the table already holds the art's colours) of
// painted art must cost far less than a tick.  The first capture of an
// image also builds the table; its worst case is 262,144 distinct colours
// in no order.
//
//   build/colour_maps_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "draw/CTransformColorMaps.h"

namespace {

const int kSize = 512;
const int kMaps = 6;

enum Art { kPainted, kGradient, kDistinct };

void putKey(std::vector<unsigned char>& image, size_t pixel, int key) {
    image[pixel * 4 + 0] = key & 0xFF;
    image[pixel * 4 + 1] = (key >> 8) & 0xFF;
    image[pixel * 4 + 2] = (key >> 16) & 0xFF;
    image[pixel * 4 + 3] = 0xFF;
}

std::vector<unsigned char> makeArt(Art art) {
    std::vector<unsigned char> image((size_t)kSize * kSize * 4);
    std::mt19937 random(42);
    const size_t count = (size_t)kSize * kSize;
    if (art == kPainted) {
        // A few hundred colours in long runs, as brushes and fills leave them.
        std::vector<int> palette = {0x000000, 0xFFFFFF};
        while (palette.size() < 300) palette.push_back((int)(random() & 0xFFFFFF));
        size_t at = 0;
        while (at < count) {
            const int key = palette[random() % palette.size()];
            for (size_t run = 20 + random() % 200; run > 0 && at < count; run--) putKey(image, at++, key);
        }
    } else if (art == kGradient) {
        // A smooth shade: about 98,000 colours.
        for (int y = 0; y < kSize; y++)
            for (int x = 0; x < kSize; x++)
                putKey(image, (size_t)y * kSize + x,
                       ((x / 2) << 16) | ((y / 2) << 8) | ((x + y) / 4));
    } else {
        std::vector<int> keys(count);
        for (size_t i = 0; i < count; i++) keys[i] = (int)(i * 64);
        std::shuffle(keys.begin(), keys.end(), random);
        for (size_t i = 0; i < count; i++) putKey(image, i, keys[i]);
    }
    return image;
}

struct Images {
    std::vector<unsigned char> pixels[kMaps];
    unsigned char* images[kMaps];
    explicit Images(Art art) {
        pixels[0] = makeArt(art);
        for (int k = 0; k < kMaps; k++) {
            if (k) pixels[k].assign(pixels[0].size(), 0);
            images[k] = pixels[k].data();
        }
    }
};

// Applying again to art whose colours are in the table: one cycling tick.
void BM_ApplyColourMaps(benchmark::State& state) {
    Images art((Art)state.range(0));
    CTransformColorMaps maps;
    maps.setNumPixelMaps(kMaps);
    maps.applyColourMaps(art.images, kMaps, kSize, kSize, state.range(1) != 0);
    for (auto _ : state) {
        maps.cycleHues();
        maps.applyColourMaps(art.images, kMaps, kSize, kSize, state.range(1) != 0);
        benchmark::DoNotOptimize(art.images[kMaps - 1][0]);
    }
    state.counters["colours"] = maps.m_numColors;
}
BENCHMARK(BM_ApplyColourMaps)
    ->ArgNames({"art", "hsv"})
    ->Args({kPainted, 1})
    ->Args({kPainted, 0})
    ->Args({kGradient, 1})
    ->Args({kDistinct, 1})
    ->Unit(benchmark::kMillisecond);

// The first capture: the table is built from nothing.
void BM_FirstCapture(benchmark::State& state) {
    Images art((Art)state.range(0));
    CTransformColorMaps maps;
    maps.setNumPixelMaps(kMaps);
    for (auto _ : state) {
        maps.freeColorTables();
        maps.applyColourMaps(art.images, kMaps, kSize, kSize, true);
        benchmark::DoNotOptimize(art.images[kMaps - 1][0]);
    }
    state.counters["colours"] = maps.m_numColors;
}
BENCHMARK(BM_FirstCapture)
    ->ArgName("art")
    ->Arg(kPainted)
    ->Arg(kGradient)
    ->Arg(kDistinct)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
