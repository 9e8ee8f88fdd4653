// Speed of the fabrication base: gathering the unique edges of a patch of
// copies (a linear scan for every added edge), morphing them, and the kerf
// offsets, on a square whose edges hold 600 points (the most an edge holds).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "tile/CMorphEdgeLists.h"
#include "geometry/OffsetTile.h"
#include "support/TileFixtures.h"
#include "tile/TestTiles.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

namespace {

void placeGrid(CEdgeLists& lists, const CTileGeometry& tile, int copies, int wide) {
    Matrix3x3 m;
    for (int k = 0; k < copies; k++) {
        test_tiles::translation(m, (float)(k % wide), (float)(k / wide));
        lists.addTileEdges(tile, m, 0, k);
    }
}

// 20 copies of 600-point edges (49 edges), or a full list of plain squares
// (19 rows of 25 plain squares: 994 edges, near the worst case of the scan).
void BM_GatherPatch(benchmark::State& state) {
    const bool full = state.range(0) != 0;
    auto tile = full ? testing_support::tileFromPolygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}})
                     : testing_support::waveSquare();
    for (auto _ : state) {
        CEdgeLists lists;
        placeGrid(lists, *tile, full ? 475 : 20, full ? 25 : 5);
        benchmark::DoNotOptimize(lists.getNumberOfEdges());
    }
}

// Every morphed copy of the 20-copy patch at weight 0.5: mode 0 (turning
// angles), mode 1 (straightening), or toward a second tile.
void BM_MorphPatch(benchmark::State& state) {
    const int mode = (int)state.range(0);
    auto tile = testing_support::waveSquare();
    CMorphEdgeLists lists;
    placeGrid(lists, *tile, 20, 5);
    if (mode == 2) {
        std::unique_ptr<CMorphEdgeLists> second(new CMorphEdgeLists());
        // The waves mirrored across their chords: same ends, other shapes.
        auto other = testing_support::waveSquare();
        for (int j = 0; j < MAX_POINTS; j++) {
            other->edges[0][j].v = -other->edges[0][j].v;
            other->edges[1][j].h = 2 - other->edges[1][j].h;
            other->edges[2][j].v = 2 - other->edges[2][j].v;
            other->edges[3][j].h = -other->edges[3][j].h;
        }
        placeGrid(*second, *other, 20, 5);
        lists.setTile2EdgeList(std::move(second));
    }
    lists.setMorphMode(mode == 2 ? 0 : mode);
    lists.setMinMorphWeight(0.5f);
    for (auto _ : state) {
        lists.computeMorphedEdges();
        benchmark::DoNotOptimize(lists.getEdgeMorphParameter(0));
    }
}

// The path morph of a 20-copy patch of the translation square: one morphed
// tile for all edges at one weight, or one per edge when the weights vary.
void BM_PathMorphPatch(benchmark::State& state) {
    const bool varied = state.range(0) != 0;
    test_tiles::SquareTTTT tile;
    test_tiles::shapeIndependentEdges(tile, 100, 0.4f, false);
    tile.updateTile();
    CToolStack paths;
    const float black[3] = {0, 0, 0};
    const TilePoint path[2] = {{0.5f, 0.3f}, {0.5f, 0.1f}};
    for (int k = 0; k < 200; k++) {
        auto* tool = new polyLineTool(0, 0, black, 1, false, false);
        tool->setPointsAndFlags(2, false, path, nullptr);
        paths.pushTool(tool);
    }
    CMorphEdgeLists lists;
    Matrix3x3 m;
    for (int k = 0; k < 20; k++) {
        test_tiles::translation(m, 0.3f * (k % 5), 0.3f * (k / 5));
        lists.addTileEdges(*tile.getDisplayTile(), m, 0, k);
    }
    if (varied) {
        lists.addAttractorA(0, 0);
        lists.addAttractorB(1.5f, 1.2f);
    } else {
        lists.setMinMorphWeight(0.5f);
    }
    for (auto _ : state) {
        lists.computeMorphedEdgesAlongPaths(&paths, tile);
        benchmark::DoNotOptimize(lists.getEdgeMorphParameter(0));
    }
}

// The kerf outline of the 600-point square (2400 outline points), grown or
// shrunk by 0.0025 / 6.7 tile units (0.0025 inch on a tile of 6.7 inch).
void BM_OffsetTileOutline(benchmark::State& state) {
    const float d = state.range(0) ? 0.0025f / 6.7f : -0.0025f / 6.7f;
    auto tile = testing_support::waveSquare();
    // The offsetter traces "number polys" on standard output each time; the
    // benchmark's own report goes there too, so only the loop is silenced.
    std::fflush(stdout);
    const int kept = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    for (auto _ : state) benchmark::DoNotOptimize(offsetTileOutline(*tile, d).size());
    std::fflush(stdout);
    dup2(kept, 1);
    close(null);
    close(kept);
}

}  // namespace

BENCHMARK(BM_GatherPatch)->ArgName("full")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MorphPatch)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathMorphPatch)->ArgName("varied")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetTileOutline)->ArgName("grow")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
