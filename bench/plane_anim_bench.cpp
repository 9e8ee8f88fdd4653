// Frame time of the plane animation: one frame of the growth animation as
// the animation screen draws it on every tick, a new textured repeater
// walked over the whole window at zoom 1 with every visible copy but the
// last in place and the last flying in half-way, for a tile whose edges hold
// 600 points each.  Must fit the 17 ms animation tick.
//
// Needs an X display for its GLUT window:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/plane_anim_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "DesignViewScene.h"
#include "base/ViewMapping.h"
#include "draw/AnimationRepeaters.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileFill.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"
#include "WindowBenchmarkMain.h"

namespace {

namespace scene = design_view_scene;

const float kColours[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};

void BM_PlaneAnimFrame(benchmark::State& state) {
    const int code = (int)state.range(0);
    auto tile = tile_drawing_test::makeTile(code);
    if (!tile) {
        state.SkipWithError("the type factory made no tile of that type");
        return;
    }
    tile_drawing_test::makeWavyEdges(*tile, 600, 0.05f);
    GLuint textures[6];
    for (int k = 0; k < 6; k++)
        textures[k] = tile_drawing_test::makeSolidTexture((unsigned char)(40 * k + 20), 200, 120);
    scene::setView(1);
    tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
    tile->buildVisibleSpiralOrder();
    const unsigned int fill = prepareTileFillList(tile.get());
    const float step = (float)tile->m_lastTileVisible - 0.5f;
    Matrix3x3 identity;
    setIdentity(identity);
    auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        CTilePlaneAnimRepeater rep(nullptr, tile->m_numberColors, kColours, true, textures, fill,
                                   true, false, true);
        rep.setAnimationStep(step, true, true, false, true);
        tile->tessellate(identity, rep);
        glFinish();
    };
    // The renderer compiles its shaders over the first few frames.
    for (int warmUp = 0; warmUp < 10; warmUp++) frame();
    for (auto _ : state) frame();
    state.counters["copies"] = tile->m_lastTileVisible + 1;
    glDeleteTextures(6, textures);
}

}  // namespace

// A translation type (one copy a block) and a type of twelve copies a block.
BENCHMARK(BM_PlaneAnimFrame)
    ->Arg(4010)
    ->Arg(6130)
    ->ArgName("type")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, "Tilvano plane animation benchmark");
}
