// One frame of the laser-cut screen showing a morph layout: about a hundred
// cut copies of a square whose edges hold 600 points, one anchor in each
// set, so that the display draws the morph preview (every cut copy's edges
// gathered, morphed, filled and drawn) over the layout.
//
// BM_LaserMorphFrame/0: frames of an unchanged layout (the preview's edges
// are kept from the frame before).  BM_LaserMorphFrame/1: the morph weight
// changes before every frame, so every frame gathers and morphs the edges
// again, as every frame did before the edges were kept.
// BM_LaserMorphFrame/2: the same layout without anchors, drawn as a plain
// attribute layout, for comparison.  BM_LaserMorphFrame/3: the morph
// animation running ('?'): every frame is one step of its timer, as the
// animation tick makes it, so the morph weight moves before every frame
// while the gathered edges stay.  All at 1280 x 730;
// a frame must fit the 17 ms tick.
//
// Needs an X display for its GLUT window:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/laser_cut_morph_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "GuidedScreenScenes.h"
#include "ScreenManagerFrame.h"
#include "WindowBenchmarkMain.h"
#include "app/AppMain.h"
#include "base/Clock.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"

namespace {

std::unique_ptr<CMuseumScreenManager> g_manager;

void frame() { drawScreenManagerFrame(*g_manager); }

CMuseumLaserCutScreen* openMorphLayout(benchmark::State& state) {
    CMuseumLaserCutScreen* s = guided_screen_scene::openMorphLayout(*g_manager, frame);
    if (!s) state.SkipWithError("the type factory made no C4C4C4C4 tile");
    return s;
}

void BM_LaserMorphFrame(benchmark::State& state) {
    const bool changeEveryFrame = state.range(0) == 1;
    const bool animate = state.range(0) == 3;
    CMuseumLaserCutScreen* s = openMorphLayout(state);
    if (!s) return;
    if (state.range(0) == 2) s->clearAnchors();
    if (animate) {
        s->keyPressed('?', 0, 0, 0);
        if (!s->getMorphTimer()) {
            state.SkipWithError("'?' started no morph animation");
            return;
        }
        frame();
    }
    const int buildsBefore = s->getMorphPreviewBuilds();
    int k = 0, steps = 0;
    for (auto _ : state) {
        if (changeEveryFrame) s->setMorphQ((k++ & 1) ? 0.6f : 0.5f);
        if (animate) {
            // The ticks until the timer moves: at either end it holds for a
            // while, and a frame there would show nothing new.
            int ticks = 0;
            do advanceClock();
            while (!s->repeatHeldButton() && ++ticks < 100);
            steps++;
        }
        frame();
    }
    state.counters["copies"] = s->getCopyRecord()->getCount();
    state.counters["builds"] = s->getMorphPreviewBuilds() - buildsBefore;
    if (animate) state.counters["steps"] = steps;
    if (animate) s->keyPressed('?', 0, 0, 0);
}
BENCHMARK(BM_LaserMorphFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    platform::DialogScript::enable();
    screen_mode = kScreenManagerMode;
    return runWindowBenchmarks(
        argc, argv, "Tilvano laser-cut morph benchmark",
        [] { g_manager.reset(new CMuseumScreenManager()); }, [] { g_manager.reset(); });
}
