// One frame of a drawing gesture over the tessellation: the press made a
// tool, each motion shapes it, the art goes stale, and the frame captures
// the art again and draws every copy with its texture, then the panes.  It
// must fit the 17 ms tick.
//
// Needs an X display for its GLUT window:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/paint_drag_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "WindowBenchmarkMain.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "base/CRectF.h"
#include "tile/heesch_base.h"
#include "app/PaintController.h"

namespace {

namespace scene = design_view_scene;

// mode: the drawing mode of the gesture (5 line, 10 filled circle, 11 pencil).
void BM_ToolCreationDragFrame(benchmark::State& state) {
    scene::setView(1.0f);
    if (!current_tile && !setTileType(4040)) {
        state.SkipWithError("no C4C4C4C4 tile");
        return;
    }
    clearPaintTools();
    tool_mode = (int)state.range(0);
    show_tessellation = true;
    show_poly_grid = true;
    const CRectF view(view_left, view_top, view_right, view_bottom);
    handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_DOWN, 600, 330, 0.4f, 0.4f, 0);
    int step = 0;
    auto frame = [&] {
        // A point along a circle inside the tile, as a hand moves.
        const float a = 0.05f * (float)step++;
        designScreenDrag(0.5f + 0.1f * std::cos(a), 0.5f + 0.1f * std::sin(a));
        glClear(GL_COLOR_BUFFER_BIT);
        drawDesignScreen(true, view, view);
        drawDesignScreenPanes(true);
        glutSwapBuffers();
        glFinish();
    };
    // The gesture's first frames make what the later ones reuse (the
    // renderer's code for each new drawing state, the colour variants'
    // buffers) and can take as long as hundreds of later frames: timed
    // among them they made the case one frame long.  They are timed apart.
    const auto started = std::chrono::steady_clock::now();
    for (int warmUp = 0; warmUp < 3; warmUp++) frame();
    const std::chrono::duration<double, std::milli> firstFrames = std::chrono::steady_clock::now() - started;
    for (auto _ : state) frame();
    handleDesignScreenClick(GLUT_LEFT_BUTTON, GLUT_UP, 640, 365, 0.5f, 0.5f, 0);
    clearPaintTools();
    state.counters["motions"] = step;
    state.counters["first3_ms"] = firstFrames.count();
}
BENCHMARK(BM_ToolCreationDragFrame)
    ->Arg(5)
    ->Arg(10)
    ->Arg(11)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, "Tilvano paint drag benchmark", {}, freeArtTextures);
}
