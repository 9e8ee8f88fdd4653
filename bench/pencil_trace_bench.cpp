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

#include "DesignViewScene.h"
#include "base/ViewMapping.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileDrawingTestHelpers.h"
#include "tile/heesch_base.h"
#include "WindowBenchmarkMain.h"

namespace {

void BM_PencilTraceFrame(benchmark::State& state) {
    auto tile = tile_drawing_test::makeTile(4010);
    if (!tile) {
        state.SkipWithError("the type factory made no TTTT tile");
        return;
    }
    tile_drawing_test::makeWavyEdges(*tile, 600, 0.05f);
    design_view_scene::setView(1);
    tile->updateTile();
    tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
    tile->startPencilTrace(false, false, 0);
    tile->m_tracePhase = 2;
    tile->m_traceEdgeFraction = 0.5f;
    const bool twoColours = state.range(0) != 0;
    glClearColor(1, 1, 1, 1);
    for (int warmUp = 0; warmUp < 5; warmUp++) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawTessellationPencilTrace(tile.get(), -1, 1, true, twoColours);
        glFinish();
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawTessellationPencilTrace(tile.get(), -1, 1, true, twoColours);
        glFinish();
    }
    state.counters["copies"] = tile->m_lastTileVisible + 1;
}

}  // namespace

BENCHMARK(BM_PencilTraceFrame)->Arg(0)->Arg(1)->ArgName("two_colours")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, "Tilvano pencil trace benchmark");
}
