// Speed of the polyline's render path: rebuilt on every drag step of a
// point (the path becomes stale), so a full line of curve points must
// rebuild well within one 17 ms tick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "tools/polyLineTool.h"

namespace {

void BM_PolyLineRenderPath(benchmark::State& state) {
    const int count = (int)state.range(0);
    const float black[3] = {0, 0, 0};
    polyLineTool tool(0, 0, black, 1, false, false);
    std::vector<TilePoint> points((size_t)count);
    std::vector<unsigned char> flags((size_t)count, 1);
    for (int i = 0; i < count; i++)
        points[(size_t)i] = TilePoint{i * 0.0002f, 0.5f + 0.1f * std::sin(i * 0.01f)};
    tool.setPointsAndFlags(count, false, points.data(), flags.data());
    for (auto _ : state) {
        tool.buildRenderPoints();
        benchmark::DoNotOptimize(tool.getRenderPoints());
    }
    state.counters["renderPoints"] = tool.m_numRenderPoints;
}
BENCHMARK(BM_PolyLineRenderPath)->Arg(100)->Arg(1000)->Arg(polyLineTool::MAX_POINTS)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
