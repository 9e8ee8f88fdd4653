// Frame time of the design screen's laser-cutter animation near the end of
// a cut: a tile whose edges hold 600 points each, with art of long pencil
// strokes and ovals in every copy, all but the last edge cut, at zoom 1 in
// the 1280 x 730 window with the material and machine pictures of the
// data folder.  A frame must fit the 17 ms animation tick.
//
// Three cases: the screen's frame while an edge is cut (the cut so far
// kept as a picture), its frame in which an edge is finished (the picture
// taken again), and the frame drawn afresh, every cut edge again, as the
// first frame after a start or a new window size is.
//
// Needs an X display for its GLUT window and the generated data folder
// beside it:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/laser_cut_animation_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "DesignViewScene.h"
#include "WindowBenchmarkMain.h"
#include "app/CommandDispatcher.h"
#include "base/DataFolder.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/TileDrawingTestHelpers.h"
#include "app/LaserAnimationCommands.h"
#include "export/CLaserCutAnimation.h"
#include "export/LaserCutProgress.h"
#include "geometry/CEdgesList.h"
#include "base/CRectF.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ShapeTools.h"
#include "tools/polyLineTool.h"

namespace {

namespace scene = design_view_scene;

// A wavy pencil stroke of `points` points across the unit square.
polyLineTool* stroke(float y, int points) {
    const float grey[3] = {0.2f, 0.2f, 0.2f};
    std::vector<TilePoint> p((size_t)points);
    for (int i = 0; i < points; i++) {
        const float t = (float)i / (points - 1);
        p[(size_t)i] = TilePoint{0.1f + 0.8f * t, y + 0.05f * std::sin(t * 25)};
    }
    polyLineTool* tool = new polyLineTool(0, 0, grey, 1, false, false);
    tool->setPointsAndFlags(points, false, p.data(), nullptr);
    return tool;
}

enum { kKept = 0, kEdgeFinished = 1, kAfresh = 2 };

void BM_LaserCutFrameNearTheEnd(benchmark::State& state) {
    const int mode = (int)state.range(0);
    auto made = tile_drawing_test::makeTile(4010);
    if (!made) {
        state.SkipWithError("the type factory made no tile of that type");
        return;
    }
    tile_drawing_test::makeWavyEdges(*made, 600, 0.05f);
    made->updateTile();
    current_tile = made.release();
    for (int i = 0; i < 3; i++) main_tool_stack.pushTool(stroke(0.25f + 0.25f * i, 600));
    const float red[3] = {0.9f, 0.2f, 0.2f};
    for (int i = 0; i < 4; i++) {
        filledCircleTool* oval = new filledCircleTool(0.15f + 0.2f * i, 0.2f, red, 2, false, false);
        oval->setP2(0.25f + 0.2f * i, 0.35f);
        main_tool_stack.pushTool(oval);
    }
    scene::setView(1);
    show_tessellation = true;
    processCommand(453);
    CLaserCutAnimation* a = current_tile->m_laserAnimation;
    if (!a || a->getEdgeCount() == 0) {
        state.SkipWithError("no animation was started (is the data folder there?)");
        return;
    }
    // Halfway through the last edge's cut.
    const int edges = a->getEdgeCount();
    a->setProgress(2.0f * edges - 0.5f);
    const CRectF view(view_left, view_top, view_right, view_bottom);
    const float home[2] = {view_right, view_top};
    int finished = edges / 2;
    auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        if (mode == kAfresh) {
            laser_material_drawing->draw(false);
            drawLaserCutProgress(a, home, false, view_left, view_top, view_right, view_bottom,
                                 laser_head_drawing, false);
        } else {
            if (mode == kEdgeFinished) {
                // One more edge cut than at the last frame (from the middle
                // of the cut to its end, then again).
                if (++finished >= edges) finished = edges / 2;
                a->setProgress(2.0f * finished + 0.5f);
            }
            drawDesignScreen(true, view, view);
        }
        glFinish();
    };
    for (int warmUp = 0; warmUp < 5; warmUp++) frame();
    for (auto _ : state) frame();
    int points = 0;
    for (int e = 0; e < a->getEdgeCount(); e++)
        points += a->getEdgeLists()->getEdgeRecord(e)->pointCount;
    state.counters["edges"] = a->getEdgeCount();
    state.counters["points"] = points;
    processCommand(453);
    delete current_tile;
    current_tile = nullptr;
    main_tool_stack.clearTools();
}

}  // namespace

BENCHMARK(BM_LaserCutFrameNearTheEnd)
    ->Arg(kKept)
    ->Arg(kEdgeFinished)
    ->Arg(kAfresh)
    ->ArgName("kept0_finishing1_afresh2")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    initDataFolder(argv[0]);
    return runWindowBenchmarks(argc, argv, "Tilvano laser-cutter animation benchmark");
}
