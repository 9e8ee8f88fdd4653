// Speed of one frame of the tile morph (the key tile written and re-derived,
// spline display copy included), linear and by turning angles, on a square
// whose two independent edges hold 499 points (the turtle arrays' size with
// the next vertex) or 600 (the most an edge holds).
#include <benchmark/benchmark.h>

#include <memory>

#include "base/Clock.h"
#include "tile/heesch_base.h"
#include "tile/TestTiles.h"
#include "tile/heesch_morph_trail.h"

namespace {

void BM_MorphFrame(benchmark::State& state) {
    const bool turtle = state.range(0) != 0;
    const int points = (int)state.range(1);
    auto tile = std::make_unique<test_tiles::SquareTTTT>();
    // Every other point smooth, so the spline smoothing has the most work.
    test_tiles::shapeIndependentEdges(*tile, points - 1, 0.4f, true);
    tile->updateTile();
    tile->m_bTurtleMorph = turtle;
    tile->startMorph(false, false, false);
    for (auto _ : state) {
        advanceClock(2000);
        benchmark::DoNotOptimize(tile->stepMorph(nullptr, nullptr));
    }
    tile->restoreMorphSource();
    freeMorphTrail();
}

}  // namespace

BENCHMARK(BM_MorphFrame)
    ->ArgNames({"turtle", "points"})
    ->Args({0, 499})
    ->Args({1, 499})
    ->Args({0, 600})
    ->Args({1, 600})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
