// Frame times of the tessellation drawing.
//
// BM_TessellationFrame: a translation tile whose edges hold 600 points each,
// drawn over the whole window (textured fill from the cached fill list and
// the black border of every copy) at zoom 1 and at zoom 0.1.
//
// BM_DesignFrame: the design view's whole frame as the display callback
// draws it (the grid of vertex polygons, every visible copy's outline, the
// key tile's coloured edges and the point markers of the point tool) for
// types from four to eighteen copies a block, with the type's own tile, 600
// points on one wave per edge and 600 points on a hundred waves per edge, at
// zoom 1 and at the furthest zoom-out (3).
//
// BM_DragStepFrame: one step of dragging a point of the jagged or the wave
// tile and the frame it causes, which together must fit the 17 ms animation
// tick, at zoom 1, 3 and the closest zoom (0.1).
//
// Needs an X display for its GLUT window:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/tessellation_draw_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "DesignViewScene.h"
#include "OutwardDrag.h"
#include "base/ViewMapping.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "tile/heesch_base.h"
#include "WindowBenchmarkMain.h"

namespace {

namespace scene = design_view_scene;
using scene::setView;

void BM_TessellationFrame(benchmark::State& state) {
    const float zoom = state.range(0) / 100.0f;
    auto tile = tile_drawing_test::makeTile(4010);
    if (!tile) {
        state.SkipWithError("the type factory made no TTTT tile");
        return;
    }
    const int perEdge = (int)state.range(1);
    if (perEdge > 1) tile_drawing_test::makeWavyEdges(*tile, perEdge, 0.05f);
    int points = 0;
    for (int e = 0; e < tile->m_displayTile.numberEdges; e++)
        points += tile->m_displayTile.edgePointCount[e];

    GLuint textures[kMaxArtTextures];
    for (int k = 0; k < kMaxArtTextures; k++)
        textures[k] = tile_drawing_test::makeSolidTexture((unsigned char)(40 * k + 20), 200, 120);

    setView(zoom);
    tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
    glClearColor(1, 1, 1, 1);
    // The first frame builds the fill list; the renderer compiles its
    // shaders over the first few.  Neither belongs to a frame's time.
    for (int warmUp = 0; warmUp < 10; warmUp++) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawTessellation(tile.get(), true, false, -1, textures, true, false, 0);
        glFinish();
    }

    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawTessellation(tile.get(), true, false, -1, textures, true, false, 0);
        glFinish();
    }
    state.counters["copies"] = tile->m_lastTileVisible + 1;
    state.counters["points_per_copy"] = points;
    glDeleteTextures(kMaxArtTextures, textures);
    setView(1);
}

// For comparison: the same frame with every copy filled and outlined
// through all points of the display outline.
void fillAndOutlineExactly(CHeeschBase* tile, int, int copy, void* data) {
    const GLuint* textures = static_cast<const GLuint*>(data);
    glBindTexture(GL_TEXTURE_2D, textures[tile->m_copyColor[copy] % kMaxArtTextures]);
    glEnable(GL_TEXTURE_2D);
    glCallList(tileFillList);
    glDisable(GL_TEXTURE_2D);
    drawTileOutline(tile->m_borderThickness, false, tile->m_borderColor, tile, false);
}

void BM_TessellationFrameAllPoints(benchmark::State& state) {
    auto tile = tile_drawing_test::makeTile(4010);
    if (!tile) {
        state.SkipWithError("the type factory made no TTTT tile");
        return;
    }
    tile_drawing_test::makeWavyEdges(*tile, 600, 0.05f);
    GLuint textures[kMaxArtTextures];
    for (int k = 0; k < kMaxArtTextures; k++)
        textures[k] = tile_drawing_test::makeSolidTexture((unsigned char)(40 * k + 20), 200, 120);
    setView(1);
    tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
    glClearColor(1, 1, 1, 1);
    prepareTileFillList(tile.get());
    tileFillList = makeTileFillList(tile->m_displayTile);
    for (int warmUp = 0; warmUp < 10; warmUp++) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawTessellationWithCallback(tile.get(), -1, fillAndOutlineExactly, textures);
        glFinish();
    }
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        drawTessellationWithCallback(tile.get(), -1, fillAndOutlineExactly, textures);
        glFinish();
    }
    state.counters["copies"] = tile->m_lastTileVisible + 1;
    glDeleteTextures(kMaxArtTextures, textures);
    tileFillList = 0;
}

// The types of the design-frame cases: four, six, six, six and eighteen
// copies a block.
const struct {
    int code;
    const char* name;
} kFrameTypes[] = {{4010, "TTTT"},
                   {6010, "TTTTTT"},
                   {6110, "C3C3C3C3C3C3"},
                   {3060, "C6C6C"},
                   {5050, "CC3C3C6C6"}};

// The tile shown in the design view at the zoom, after the frames that
// build the fill and outline lists and let the renderer compile its shaders
// (neither belongs to a frame's time); null, with the benchmark skipped,
// when the type makes no tile.
std::unique_ptr<CHeeschBase> showWarmedUp(benchmark::State& state, int code, int kind,
                                          float zoom) {
    std::unique_ptr<CHeeschBase> tile = scene::makeTile(code, kind);
    if (!tile) {
        state.SkipWithError("the type factory made no tile");
        return tile;
    }
    setView(zoom);
    scene::showInDesignView(tile.get());
    for (int warmUp = 0; warmUp < 5; warmUp++) scene::drawFrame();
    return tile;
}

void BM_DesignFrame(benchmark::State& state, int code, int kind, float zoom) {
    std::unique_ptr<CHeeschBase> tile = showWarmedUp(state, code, kind, zoom);
    if (!tile) return;
    for (auto _ : state) scene::drawFrame();
    state.counters["copies"] = tile->m_lastTileVisible + 1;
    state.counters["display_points"] = scene::displayPointCount(*tile);
    current_tile = nullptr;
    setView(1);
}

// Drags a point a quarter along edge 0; each step is followed by the frame
// it causes.
void BM_DragStepFrame(benchmark::State& state, int code, int kind, float zoom) {
    std::unique_ptr<CHeeschBase> tile = showWarmedUp(state, code, kind, zoom);
    if (!tile) return;
    const TilePoint at = tile->m_masterTile.edges[0][tile->m_masterTile.edgePointCount[0] / 4];
    OutwardDrag drag;
    if (!drag.press(*tile, at)) {
        state.SkipWithError("nothing grabbed");
        current_tile = nullptr;
        return;
    }
    int accepted = 0;
    for (auto _ : state) {
        if (drag.step(*tile)) accepted++;
        scene::drawFrame();
    }
    tile->tileMouseUp();
    state.counters["accepted"] = benchmark::Counter(accepted, benchmark::Counter::kAvgIterations);
    state.counters["display_points"] = scene::displayPointCount(*tile);
    current_tile = nullptr;
    setView(1);
}

void registerFrameBenchmark(const std::string& name,
                            const std::function<void(benchmark::State&)>& run) {
    benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond)->UseRealTime();
}

void registerDesignFrameBenchmarks() {
    const int zooms[] = {1, 3};
    for (const auto& type : kFrameTypes)
        for (int kind = scene::kDefaultTile; kind <= scene::kJaggedTile; kind++)
            for (int zoom : zooms) {
                const int code = type.code;
                registerFrameBenchmark(std::string("BM_DesignFrame/") + type.name + "/" +
                                           scene::tileKindName(kind) +
                                           "/zoom:" + std::to_string(zoom),
                                       [=](benchmark::State& s) {
                                           BM_DesignFrame(s, code, kind, (float)zoom);
                                       });
            }
    // The drags at the closest zoom too, where a copy's picture would be
    // too large and the copies are drawn.
    const struct {
        float zoom;
        const char* name;
    } dragZooms[] = {{1, "1"}, {3, "3"}, {0.1f, "0.1"}};
    for (const auto& type : kFrameTypes)
        for (int kind : {scene::kJaggedTile, scene::kWaveTile})
            for (const auto& zoom : dragZooms) {
                const int code = type.code;
                const float z = zoom.zoom;
                registerFrameBenchmark(std::string("BM_DragStepFrame/") + type.name + "/" +
                                           scene::tileKindName(kind) + "/zoom:" + zoom.name,
                                       [=](benchmark::State& s) {
                                           BM_DragStepFrame(s, code, kind, z);
                                       });
            }
}

}  // namespace

BENCHMARK(BM_TessellationFrameAllPoints)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_TessellationFrame)
    ->Args({100, 600})
    ->Args({10, 600})
    ->Args({100, 1})
    ->ArgNames({"zoom_percent", "edge_points"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, "Tilvano tessellation benchmark",
                               registerDesignFrameBenchmarks);
}
