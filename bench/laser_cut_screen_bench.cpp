// One frame of the laser-cut screen with a sample design at 1280 x 730:
// at zoom 1, and at the slider's smallest zoom with every copy marked tile
// and art (a few hundred copies, each with its art), the art laid in from
// its texture and, for comparison, drawn in every copy.  Each must fit the
// 17 ms tick: the whole layout is redrawn at every display, and a held
// zoom or size button redisplays every 100 ms.
//
// Needs an X display for its GLUT window and the build's data folder:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/laser_cut_screen_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "WindowBenchmarkMain.h"
#include "app/AppMain.h"
#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "draw/TileRepeats.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/LaserLayoutArt.h"
#include "tile/CTessAttributeTable.h"

namespace {

std::unique_ptr<CMuseumScreenManager> g_manager;

void frame() {
    glClear(GL_COLOR_BUFFER_BIT);
    g_manager->drawCurrentScreen(1280, 730, view_left, view_top, view_right, view_bottom);
    glutSwapBuffers();
    glFinish();
}

CMuseumLaserCutScreen* openLayout(benchmark::State& state) {
    const std::string design = std::string(LASER_BENCH_DATA_FOLDER) + "mainMenuSlides/01_fish.txt";
    if (!g_manager->openTileFile(design.c_str())) {
        state.SkipWithError("the sample design does not open");
        return nullptr;
    }
    g_manager->showLaserCutScreen();
    frame();
    return static_cast<CMuseumLaserCutScreen*>(g_manager->getScreen(CMuseumScreenManager::kLaserCutScreen));
}

void BM_LaserLayoutFrameZoom1(benchmark::State& state) {
    CMuseumLaserCutScreen* s = openLayout(state);
    if (!s) return;
    s->setLaserZoom(1);
    frame();
    for (auto _ : state) frame();
    state.counters["copies"] = s->getCopyRecord()->getCount();
}
BENCHMARK(BM_LaserLayoutFrameZoom1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LaserLayoutFrameSmallestZoomAllCut(benchmark::State& state) {
    CMuseumLaserCutScreen* s = openLayout(state);
    if (!s) return;
    s->setLaserZoom(CMuseumLaserCutScreen::kSliderMinZoom);
    s->getAttributeTable()->fill(1);
    frame();
    for (auto _ : state) frame();
    state.counters["copies"] = s->getCopyRecord()->getCount();
    state.counters["textured"] = s->getTexturedArtCopies();
}
BENCHMARK(BM_LaserLayoutFrameSmallestZoomAllCut)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with the art drawn in every copy instead of laid in from
// the art texture: what the texture saves.
void BM_LaserLayoutFrameSmallestZoomAllCutArtPerCopy(benchmark::State& state) {
    CLaserLayoutArtRepeater::setTextureEnabled(false);
    BM_LaserLayoutFrameSmallestZoomAllCut(state);
    CLaserLayoutArtRepeater::setTextureEnabled(true);
}
BENCHMARK(BM_LaserLayoutFrameSmallestZoomAllCutArtPerCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    platform::DialogScript::enable();
    setDataFolder(LASER_BENCH_DATA_FOLDER);
    screen_mode = kScreenManagerMode;
    return runWindowBenchmarks(
        argc, argv, "Tilvano laser-cut screen benchmark",
        [] { g_manager.reset(new CMuseumScreenManager()); }, [] { g_manager.reset(); });
}
