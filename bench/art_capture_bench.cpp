// The art capture the design view runs whenever the art is stale (and on
// every tick while the colour variants cycle): the read-back of the 512 x 512
// art, its mapping into five colour variants and six texture uploads; and the
// whole tessellation frame with that capture in it, which must fit the 17 ms
// tick.
//
// Needs an X display for its GLUT window:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/art_capture_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "DesignViewScene.h"
#include "app/CommandDispatcher.h"
#include "draw/art_test_pictures.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "draw/CTransformColorMaps.h"
#include "base/CRectF.h"
#include "tile/heesch_base.h"
#include "app/PaintController.h"
#include "WindowBenchmarkMain.h"

namespace {

namespace scene = design_view_scene;

// A picture of 32 x 32 cells of distinct colours over the unit square: many
// colours for the colour table, as painted art has.
void paintCells() {
    const std::vector<uint8_t> pixels = artCellPicture();
    addBitmapToolFromPixels(0, 1, 256, 256, pixels.data());
}

bool setUpDesign(benchmark::State& state, int colours) {
    scene::setView(1.0f);
    if (!current_tile && !setTileType(4040)) {
        state.SkipWithError("no C4C4C4C4 tile");
        return false;
    }
    clearPaintTools();
    paintCells();
    current_tile->m_numberColors = colours;
    colorVariants.setNumPixelMaps(colours);
    color_variants_enabled = true;
    return true;
}

void BM_ArtCapture(benchmark::State& state) {
    const int colours = (int)state.range(0);
    if (!setUpDesign(state, colours)) return;
    // The art drawn once; the capture only reads it.
    glClear(GL_COLOR_BUFFER_BIT);
    captureArtTexture();
    for (auto _ : state) {
        captureArtTextures(current_tile, false, true);
        glFinish();
    }
    state.counters["variants"] = colours - 1;
}
BENCHMARK(BM_ArtCapture)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame of a cycling tessellation: the hues turn, the art is captured
// again and every copy drawn with its texture.
void BM_CyclingTessellationFrame(benchmark::State& state) {
    if (!setUpDesign(state, 6)) return;
    show_poly_grid = true;
    const CRectF view(view_left, view_top, view_right, view_bottom);
    for (auto _ : state) {
        colorVariants.cycleHues();
        art_texture_stale = true;
        glClear(GL_COLOR_BUFFER_BIT);
        drawDesignScreen(true, view, view);
        glutSwapBuffers();
        glFinish();
    }
}
BENCHMARK(BM_CyclingTessellationFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, "Tilvano art capture benchmark", {}, freeArtTextures);
}
