// Frame time of the tessellation drawing: a translation tile whose edges
// hold 600 points each, drawn over the whole window (textured fill from the
// cached fill list and the black border of every copy) at zoom 1 and at
// zoom 0.1.  One frame must fit in the 17 ms animation tick at zoom 1.
//
// Needs an X display for its GLUT window:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/tessellation_draw_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <memory>

#include "app/ViewMapping.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "tile/heesch_base.h"

namespace {

const int kWidth = 1280;
const int kHeight = 730;

void displayNothing() {}

void setView(float zoom) {
    view_zoom = zoom;
    view_pan_x = view_pan_y = 0;
    computeViewForWindow(kWidth, kHeight);
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(view_left, view_right, view_bottom, view_top);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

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
    // The software renderer allocates its binning memory for every frame and
    // frees it again; with glibc's default trim threshold the freed top of
    // the heap goes back to the kernel each time and faults back in on the
    // next frame, which then costs several times the drawing itself.  Keep
    // it, as a long-running program ends up doing.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    int glutArgc = 1;
    char name[] = "tessellation_draw_bench";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_STENCIL);
    glutInitWindowSize(kWidth, kHeight);
    glutInitWindowPosition(0, 0);
    const int window = glutCreateWindow("Tilvano tessellation benchmark");
    glutDisplayFunc(displayNothing);
    glutMainLoopEvent();
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        std::fprintf(stderr, "GLEW could not be initialised\n");
        return 1;
    }
    glGetError();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    glutDestroyWindow(window);
    return 0;
}
