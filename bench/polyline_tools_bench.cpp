// Speed of the steps a pen stroke and a tile change repeat: the pencil adds
// and simplifies on every motion, and every tool is clipped again when the
// tile changes.  Each must fit well inside one 17 ms tick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tile/heesch_base.h"
#include "tools/PencilTools.h"

namespace {

const float kBlack[3] = {0, 0, 0};

// One motion of the pen at the end of a full-length wavy stroke.
void BM_PencilDragAtFullStroke(benchmark::State& state) {
    const int count = polyLineTool::MAX_POINTS - 1;
    std::vector<TilePoint> points((size_t)count);
    for (int i = 0; i < count; i++)
        points[(size_t)i] = TilePoint{i * 0.00015f, 0.5f + 0.2f * std::sin(i * 0.02f)};
    pencilTool pencil(0, 0, kBlack, 1, false, false, true);
    for (auto _ : state) {
        state.PauseTiming();
        pencil.setPointsAndFlags(count, false, points.data(), nullptr);
        state.ResumeTiming();
        benchmark::DoNotOptimize(pencil.dragTo(0.95f, 0.95f));
    }
    state.counters["pointsAfter"] = pencil.getNumPoints();
}
BENCHMARK(BM_PencilDragAtFullStroke)->Unit(benchmark::kMillisecond);

// A 500-point path cut against the longest display outline there is.
void BM_ClipToLargestOutline(benchmark::State& state) {
    static CHeeschBase tile;
    for (CTileGeometry* g : {&tile.m_masterTile, &tile.m_displayTile}) {
        g->numberEdges = MAX_TILE_EDGES;
        for (int e = 0; e < MAX_TILE_EDGES; e++) {
            g->edgePointCount[e] = MAX_POINTS;
            for (int j = 0; j < MAX_POINTS; j++) {
                const double a = 2 * M_PI * (e * MAX_POINTS + j) / (MAX_TILE_EDGES * MAX_POINTS);
                g->edges[e][j] =
                    TilePoint{(float)(0.5 + 0.3 * std::cos(a)), (float)(0.5 + 0.3 * std::sin(a))};
            }
        }
    }
    std::vector<TilePoint> points(500);
    for (size_t i = 0; i < points.size(); i++)
        points[i] = TilePoint{(float)i / points.size(), 0.5f + 0.4f * (float)std::sin(i * 0.05)};
    polyLineTool tool(0, 0, kBlack, 1, false, false);
    tool.setPointsAndFlags((int)points.size(), false, points.data(), nullptr);
    for (auto _ : state) {
        tool.resetClip();
        tool.clipToTile(&tile);
        benchmark::DoNotOptimize(tool.getClippedCount());
    }
    state.counters["clippedPoints"] = tool.getClippedCount();
}
BENCHMARK(BM_ClipToLargestOutline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
