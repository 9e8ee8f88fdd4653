// Frame time of the pencil trace over the whole window: a translation tile
// whose edges hold 600 points each, traced half way along its first edge,
// drawn in every visible copy at zoom 1 in the three walks (edges with the
// partner edges growing in step, the isometry indicators, the hands).  It
// must fit the 17 ms animation tick.
//
// Needs an X display for its GLUT window:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/pencil_trace_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include "GuidedScreenScenes.h"
#include "base/ViewMapping.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileDrawingTestHelpers.h"
#include "tile/heesch_base.h"
#include "WindowBenchmarkMain.h"

namespace {

void BM_PencilTraceFrame(benchmark::State& state) {
    std::unique_ptr<CHeeschBase> tile = guided_screen_scene::makeTracedTile();
    if (!tile) {
        state.SkipWithError("the type factory made no TTTT tile");
        return;
    }
    const bool twoColours = state.range(0) != 0;
    for (int warmUp = 0; warmUp < 5; warmUp++) guided_screen_scene::drawPencilTraceFrame(tile.get(), twoColours);
    for (auto _ : state) guided_screen_scene::drawPencilTraceFrame(tile.get(), twoColours);
    state.counters["copies"] = tile->m_lastTileVisible + 1;
}

}  // namespace

BENCHMARK(BM_PencilTraceFrame)->Arg(0)->Arg(1)->ArgName("two_colours")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, "Tilvano pencil trace benchmark");
}
