// Frame time of the animation screen in full window: the whole window of
// the tessellation with art textures, for a tile whose edges hold 600
// points each, during "Big Bang" (every copy flying half-way) and during
// the growth (half the copies shown), at zoom 1 and 0.25.  At zoom 1 a
// frame must fit the 17 ms animation tick.  The software renderer draws on
// threads of its own: all_threads_cpu_ms is the frame's time on every
// thread, which the machine's load sways less than the real time.
//
// Needs an X display for its GLUT window:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/animation_screen_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include "GuidedScreenScenes.h"
#include "base/ViewMapping.h"
#include "draw/CAnimationTimer.h"
#include "draw/MovingCopyPictures.h"
#include "draw/TileDrawingTestHelpers.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ShapeTools.h"
#include "WindowBenchmarkMain.h"

namespace {


enum { kBigBang = 0, kGrowth = 1 };

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

void BM_AnimationScreenFrame(benchmark::State& state) {
    const int animation = (int)state.range(0);
    const float zoom = state.range(1) / 100.0f;
    CMuseumScreenManager& m = screenManager();
    CMuseumAnimationScreen* screen = guided_screen_scene::openAnimationScreen(m, zoom);
    if (!screen) {
        state.SkipWithError("the type factory made no tile of that type");
        return;
    }
    auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        m.drawCurrentScreen(1280, 730, view_left, view_top, view_right, view_bottom);
        glFinish();
    };
    CHeeschBase* tile = m.getCurrentTile();
    if (animation == kBigBang) {
        guided_screen_scene::runBigBang(*screen, 50);
    } else {
        guided_screen_scene::growHalfWay(m, *screen, frame);
    }
    for (int warmUp = 0; warmUp < 10; warmUp++) frame();
    // The renderer's threads do most of the drawing: their time with the
    // main thread's, a frame, tells the work apart from the machine's load.
    const double startCpu = processCpuSeconds();
    const unsigned long picturesBefore = sharedMovingCopyPictures().picturesDrawn();
    for (auto _ : state) frame();
    if (state.iterations() > 0)
        state.counters["pictures"] =
            (double)(sharedMovingCopyPictures().picturesDrawn() - picturesBefore) / (double)state.iterations();
    if (state.iterations() > 0)
        state.counters["all_threads_cpu_ms"] =
            1000 * (processCpuSeconds() - startCpu) / (double)state.iterations();
    state.counters["copies"] = tile->m_lastTileVisible + 1;
    screen->stopAnimation();
    screen->keyPressed('k', 0, 0, 0);
    m.showMainMenu();
}

}  // namespace

BENCHMARK(BM_AnimationScreenFrame)
    ->Args({kBigBang, 100})
    ->Args({kBigBang, 25})
    ->Args({kGrowth, 100})
    ->Args({kGrowth, 25})
    ->ArgNames({"growth", "zoom%"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, "Tilvano animation screen benchmark");
}
