// Speed of one drag step as the mouse handlers run it on every motion event:
// the drag mapping, the type's vertex rule, the derivation of the dependent
// edges, the copy transforms, the spline display copy and the checks that
// may take the step back (allowed area, self-crossing, area), on tiles whose
// edges hold the full 600 points.
//
// BM_DragStepWithFillList adds what the next frame does for the changed
// tile before it draws: the rebuild of the fill display list (drawing
// outline and GLU tessellation).  It needs a GL context, so it runs only
// with an X display, in a hidden GLUT window:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/tile_drag_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "OutwardDrag.h"
#include "base/ViewMapping.h"
#include "draw/TileFill.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace {

// Every independent edge holds 600 points along a small wave; every other
// point is smooth when asked, so that the spline smoothing has its most work.
std::unique_ptr<CHeeschBase> makeFullTile(int code, bool smooth) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
    if (!tile) return tile;
    tile->updateTile();
    CTileGeometry& t = tile->m_masterTile;
    const int n = t.numberEdges;
    for (int e = 0; e < n; e++) {
        if (t.associatedEdge[e] < e) continue;
        const TilePoint a = t.edges[e][0], b = t.edges[(e + 1) % n][0];
        const float len = std::sqrt((b.h - a.h) * (b.h - a.h) + (b.v - a.v) * (b.v - a.v));
        t.edgePointCount[e] = MAX_POINTS;
        const bool cEdge = t.edgeType[e] == k2FoldEdge;
        // A C edge's second half is derived from its first.
        const int own = cEdge ? MAX_POINTS / 2 : MAX_POINTS;
        for (int j = 1; j < own; j++) {
            const float s = (float)j / MAX_POINTS;
            const float w = 0.01f * std::sin(s * 6.2831853f);
            t.edges[e][j] = TilePoint{a.h + s * (b.h - a.h) - w * (b.v - a.v) / len,
                                      a.v + s * (b.v - a.v) + w * (b.h - a.h) / len};
            t.pointType[e][j] = (smooth && j % 2) ? kSmoothPoint : kCornerPoint;
        }
    }
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    return tile;
}

// Presses on (x, y) and then moves the mouse back and forth by a small
// distance, one motion event per iteration; with withFillList each step is
// followed by the rebuild of the fill list the next frame draws from.
void runDrag(benchmark::State& state, int code, bool smooth, bool vertexDrag,
             bool withFillList = false) {
    hit_tolerance = 0.008f;
    std::unique_ptr<CHeeschBase> tile = makeFullTile(code, smooth);
    if (!tile) {
        state.SkipWithError("type not built");
        return;
    }
    const TilePoint at = vertexDrag ? tile->m_masterTile.edges[1][0]
                                    : tile->m_masterTile.edges[0][MAX_POINTS / 4];
    OutwardDrag drag;
    if (!drag.press(*tile, at)) {
        state.SkipWithError("nothing grabbed");
        return;
    }
    int accepted = 0;
    for (auto _ : state) {
        if (drag.step(*tile)) accepted++;
        benchmark::DoNotOptimize(tile->m_displayTile.edgePointCount[0]);
        if (withFillList) benchmark::DoNotOptimize(prepareTileFillList(tile.get()));
    }
    if (withFillList && !tileFillList) state.SkipWithError("no fill list was built");
    tile->tileMouseUp();
    int displayPoints = 0;
    for (int e = 0; e < tile->m_displayTile.numberEdges; e++)
        displayPoints += tile->m_displayTile.edgePointCount[e];
    state.counters["display_points"] = displayPoints;
    state.counters["accepted"] =
        benchmark::Counter(accepted, benchmark::Counter::kAvgIterations);
}

void BM_DragVertex_TTTT_Corner(benchmark::State& s) { runDrag(s, 4010, false, true); }
void BM_DragVertex_TTTT_Smooth(benchmark::State& s) { runDrag(s, 4010, true, true); }
void BM_DragPoint_TTTT_Smooth(benchmark::State& s) { runDrag(s, 4010, true, false); }
void BM_DragVertex_CCCC_Smooth(benchmark::State& s) { runDrag(s, 4020, true, true); }
void BM_DragVertex_C4C4C4C4_Smooth(benchmark::State& s) { runDrag(s, 4040, true, true); }
void BM_DragPoint_C4C4C4C4_Smooth(benchmark::State& s) { runDrag(s, 4040, true, false); }

BENCHMARK(BM_DragVertex_TTTT_Corner)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragVertex_TTTT_Smooth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragPoint_TTTT_Smooth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragVertex_CCCC_Smooth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragVertex_C4C4C4C4_Smooth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragPoint_C4C4C4C4_Smooth)->Unit(benchmark::kMicrosecond);

// Registered by main only when a GL context could be made.
void registerFillListBenchmarks() {
    struct Variant {
        const char* name;
        int code;
        bool smooth, vertexDrag;
    } variants[] = {
        {"BM_DragStepWithFillList/TTTT_Corner_Vertex", 4010, false, true},
        {"BM_DragStepWithFillList/TTTT_Smooth_Vertex", 4010, true, true},
        {"BM_DragStepWithFillList/TTTT_Smooth_Point", 4010, true, false},
        {"BM_DragStepWithFillList/C4C4C4C4_Smooth_Vertex", 4040, true, true},
        {"BM_DragStepWithFillList/C4C4C4C4_Smooth_Point", 4040, true, false},
    };
    for (const Variant& v : variants)
        benchmark::RegisterBenchmark(v.name,
                                     [v](benchmark::State& s) {
                                         runDrag(s, v.code, v.smooth, v.vertexDrag, true);
                                     })
            ->Unit(benchmark::kMicrosecond);
}

void displayNothing() {}

// A hidden GLUT window whose context the fill lists are compiled in; 0 when
// there is no display.
int openHiddenWindow() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return 0;
    int glutArgc = 1;
    char name[] = "tile_drag_bench";
    char* glutArgv[] = {name, nullptr};
    glutInit(&glutArgc, glutArgv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_STENCIL);
    glutInitWindowSize(64, 64);
    const int window = glutCreateWindow("tile_drag_bench");
    glutDisplayFunc(displayNothing);
    glutHideWindow();
    glutMainLoopEvent();
    glewExperimental = GL_TRUE;
    if (glewInit() != GLEW_OK) {
        glutDestroyWindow(window);
        return 0;
    }
    glGetError();
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    // As the program does: the software renderer's per-frame memory stays
    // with the process instead of going back to the system every time.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const int window = openHiddenWindow();
    if (window)
        registerFillListBenchmarks();
    else
        std::fprintf(stderr, "no X display: BM_DragStepWithFillList is skipped\n");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (window) glutDestroyWindow(window);
    return 0;
}
