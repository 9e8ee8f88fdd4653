// Speed of one frame of the tile morph (the key tile written and re-derived,
// spline display copy included), linear and by turning angles, on a square
// whose two independent edges hold 499 points (the turtle arrays' size with
// the next vertex) or 600 (the most an edge holds).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/Clock.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"
#include "tile/heesch_morph_trail.h"

namespace {

class BenchSquare : public CHeeschBase {
public:
    BenchSquare() {
        const TilePoint square[4] = {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}};
        for (int i = 0; i < 4; i++) m_masterTile.edges[i][0] = square[i];
    }
    void computeCopyTransforms() override {
        const CTileGeometry& t = m_masterTile;
        const TilePoint v1 = t.edges[1][0], v2 = t.edges[2][0], v3 = t.edges[3][0];
        Matrix3x3 c0, c1, c2, c3;
        setIdentity(c0);
        setIdentity(c1);
        c1[2] = v2.h - v3.h, c1[5] = v2.v - v3.v;
        setIdentity(c3);
        c3[2] = v2.h - v1.h, c3[5] = v2.v - v1.v;
        multiplyMatrix(c3, c1, c2);
        setCopyMatrix(c0, 0);
        setCopyMatrix(c1, 1);
        setCopyMatrix(c2, 2);
        setCopyMatrix(c3, 3);
    }
};

void BM_MorphFrame(benchmark::State& state) {
    const bool turtle = state.range(0) != 0;
    const int points = (int)state.range(1);
    std::unique_ptr<BenchSquare> tile(new BenchSquare);
    CTileGeometry& t = tile->m_masterTile;
    for (int e = 0; e < 2; e++) {
        const TilePoint a = t.edges[e][0], b = t.edges[e + 1][0];
        t.edgePointCount[e] = points;
        for (int j = 1; j < points; j++) {
            const float s = (float)j / points;
            const float w = 0.05f * std::sin(s * 6.2831853f * 3);
            t.edges[e][j] = TilePoint{a.h + s * (b.h - a.h) - w * (b.v - a.v), a.v + s * (b.v - a.v) + w * (b.h - a.h)};
            t.pointType[e][j] = (j % 2) ? kSmoothPoint : kCornerPoint;
        }
    }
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
