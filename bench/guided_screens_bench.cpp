// One main-menu frame while a sample design grows behind it, and one frame
// of the tile type screen (eleven quadrilateral cells and the preview
// growing above them), at 1280 x 730: each must fit the 17 ms tick.
//
// Needs an X display for its GLUT window and the build's data folder:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/guided_screens_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "WindowBenchmarkMain.h"
#include "app/AppMain.h"
#include "base/Clock.h"
#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumBaseTileChoiceScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileChoiceScreen.h"
#include "tile/heesch_base.h"
#include "ui/CTileChoiceGrid.h"

namespace {

std::unique_ptr<CMuseumScreenManager> g_manager;

void frame() {
    glClear(GL_COLOR_BUFFER_BIT);
    g_manager->drawCurrentScreen(1280, 730, view_left, view_top, view_right, view_bottom);
    glutSwapBuffers();
    glFinish();
}

// Steps the growth half way, where most copies are drawn and one moves.
void growHalfWay(CHeeschBase* tile) {
    for (int i = 0; i < 2000 && tile && tile->m_bGrowing && tile->getGrowthFraction() < 0.5f; i++) {
        advanceClock();
        tile->stepTessellationGrowth();
    }
}

void BM_MainMenuGrowthFrame(benchmark::State& state) {
    g_manager->showMainMenu();
    frame();
    frame();
    CHeeschBase* tile = g_manager->getCurrentTile();
    if (!tile || !tile->m_bGrowing) {
        state.SkipWithError("no slide grows behind the main menu");
        return;
    }
    growHalfWay(tile);
    for (auto _ : state) frame();
}
BENCHMARK(BM_MainMenuGrowthFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TileTypeFrame(benchmark::State& state) {
    g_manager->showBaseTileChoiceScreen();
    frame();
    frame();
    auto* base = static_cast<CMuseumBaseTileChoiceScreen*>(g_manager->getScreen(1));
    if (!base->getGrid()) {
        state.SkipWithError("no base shape grid");
        return;
    }
    base->getGrid()->setSelection(0, 1);
    g_manager->showTileChoiceScreen();
    frame();
    frame();
    CHeeschBase* tile = g_manager->getCurrentTile();
    if (!tile) {
        state.SkipWithError("no tile type selected");
        return;
    }
    g_manager->managerKeyPressed('9', 0, 0, 0);
    frame();
    growHalfWay(tile);
    for (auto _ : state) frame();
}
BENCHMARK(BM_TileTypeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    platform::DialogScript::enable();
    setDataFolder(GUIDED_BENCH_DATA_FOLDER);
    screen_mode = kScreenManagerMode;
    return runWindowBenchmarks(
        argc, argv, "Tilvano guided screens benchmark",
        [] { g_manager.reset(new CMuseumScreenManager()); }, [] { g_manager.reset(); });
}
