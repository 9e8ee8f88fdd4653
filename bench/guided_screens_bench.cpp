// One main-menu frame while a sample design grows behind it (its copies
// filled with the art textures, and once with the art captured again, as
// the first frame of every slide does; and drawn as the program draws it,
// cut to the rectangle the moving copy changes), frames of the tile type screen
// (eleven quadrilateral cells and the preview still or growing above
// them), and frames of the Zuzeve Zuzeviro while it explains a hexagon type
// and while its tessellation shows the captured art, at 1280 x 730: each
// must fit the 17 ms tick.
//
// Needs an X display for its GLUT window and the build's data folder:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/guided_screens_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>

#include "WindowBenchmarkMain.h"
#include "app/AppMain.h"
#include "base/Clock.h"
#include "base/DataFolder.h"
#include "base/Redisplay.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CHeeschExplorerScreen.h"
#include "screens/CMuseumBaseTileChoiceScreen.h"
#include "screens/CMuseumMainMenu.h"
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

// The main menu with its slide grown half way, its copies filled with the
// art textures or (as the program starts) in their colours with the art
// drawn in each; false (the benchmark skipped) when no slide grows.
bool mainMenuHalfGrown(benchmark::State& state, bool textured = true) {
    g_manager->setUseArtTextures(textured);
    g_manager->showMainMenu();
    frame();
    frame();
    CHeeschBase* tile = g_manager->getCurrentTile();
    if (!tile || !tile->m_bGrowing || g_manager->getUseArtTextures() != textured) {
        state.SkipWithError("no slide grows behind the main menu");
        return false;
    }
    growHalfWay(tile);
    return true;
}

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

// A frame of every tick of the growth, as the program draws it while nobody
// touches the main menu: one tick moves the moving copy, the frame follows.
// all_threads_cpu_ms is the frame's processor time on every thread (the
// renderer's included), what an untouched main menu costs.
void BM_MainMenuGrowthFrame(benchmark::State& state) {
    const bool textured = state.range(0) != 0;
    if (!mainMenuHalfGrown(state, textured)) return;
    CHeeschBase* tile = g_manager->getCurrentTile();
    auto* menu = static_cast<CMuseumMainMenu*>(g_manager->getScreen(CMuseumScreenManager::kMainMenuScreen));
    const double startCpu = processCpuSeconds();
    for (auto _ : state) {
        // The tick (the growth restarts when it ends: the background moves on).
        state.PauseTiming();
        advanceClock();
        menu->idleStep();
        if (!tile->m_bGrowing) mainMenuHalfGrown(state, textured), tile = g_manager->getCurrentTile();
        state.ResumeTiming();
        frame();
    }
    if (state.iterations() > 0)
        state.counters["all_threads_cpu_ms"] = 1000 * (processCpuSeconds() - startCpu) / (double)state.iterations();
}
BENCHMARK(BM_MainMenuGrowthFrame)->Arg(0)->Arg(1)->ArgName("textured")->Unit(benchmark::kMillisecond)->UseRealTime();

// The same ticks and frames drawn as the program's shell draws them: a frame
// that only moves the next copy is cut to the rectangle the copy was and is
// in (the placed copies laid there from the picture kept of them, the copy
// drawn over them), and only that rectangle would go to the window.  What
// the idle main menu costs is mostly these frames; part_pixels is the mean
// rectangle's area, parts the share of frames drawn in part.
void shellFrame(long* partPixels, int* parts) {
    beginFrameCutToPart();
    g_manager->drawCurrentScreen(1280, 730, view_left, view_top, view_right, view_bottom);
    glDisable(GL_SCISSOR_TEST);
    int part[4];
    if (endFrame(part)) {
        *partPixels += (long)part[2] * part[3];
        ++*parts;
        glFlush();
    } else {
        glutSwapBuffers();
    }
    glFinish();
}

void BM_MainMenuGrowthFrameInPart(benchmark::State& state) {
    const bool textured = state.range(0) != 0;
    if (!mainMenuHalfGrown(state, textured)) return;
    setFramePartsSupported(true);
    CHeeschBase* tile = g_manager->getCurrentTile();
    auto* menu = static_cast<CMuseumMainMenu*>(g_manager->getScreen(CMuseumScreenManager::kMainMenuScreen));
    long partPixels = 0;
    int parts = 0;
    // A whole frame first, as after any window event: the parts start from it.
    shellFrame(&partPixels, &parts);
    partPixels = 0, parts = 0;
    const double startCpu = processCpuSeconds();
    for (auto _ : state) {
        state.PauseTiming();
        // Ticks up to the next one that changes the picture (a copy's wait
        // after it lands changes nothing).
        for (int i = 0; i < 100; i++) {
            advanceClock();
            if (menu->idleStep()) break;
        }
        if (!tile->m_bGrowing) {
            mainMenuHalfGrown(state, textured);
            tile = g_manager->getCurrentTile();
        }
        state.ResumeTiming();
        shellFrame(&partPixels, &parts);
    }
    setFramePartsSupported(false);
    if (state.iterations() > 0) {
        state.counters["all_threads_cpu_ms"] = 1000 * (processCpuSeconds() - startCpu) / (double)state.iterations();
        state.counters["parts"] = (double)parts / (double)state.iterations();
    }
    if (parts > 0) state.counters["part_pixels"] = (double)partPixels / parts;
}
BENCHMARK(BM_MainMenuGrowthFrameInPart)->Arg(0)->Arg(1)->ArgName("textured")->Unit(benchmark::kMillisecond)->UseRealTime();

// The main menu's frame that renders the art to the textures again.
void BM_MainMenuFrameWithArtCapture(benchmark::State& state) {
    if (!mainMenuHalfGrown(state)) return;
    CMuseumScreens* menu = g_manager->getScreen(CMuseumScreenManager::kMainMenuScreen);
    for (auto _ : state) {
        menu->requestArtRedraw();
        frame();
    }
}
BENCHMARK(BM_MainMenuFrameWithArtCapture)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tile type screen of the quadrilaterals, drawn twice; its selected
// tile, or null (the benchmark skipped) when there is none.
CHeeschBase* showQuadrilateralTypes(benchmark::State& state) {
    g_manager->showBaseTileChoiceScreen();
    frame();
    frame();
    auto* base = static_cast<CMuseumBaseTileChoiceScreen*>(g_manager->getScreen(1));
    if (!base->getGrid()) {
        state.SkipWithError("no base shape grid");
        return nullptr;
    }
    base->getGrid()->setSelection(0, 1);
    g_manager->showTileChoiceScreen();
    frame();
    frame();
    CHeeschBase* tile = g_manager->getCurrentTile();
    if (!tile) state.SkipWithError("no tile type selected");
    return tile;
}

// The tile type screen with the selected tile's copies still, textured.
void BM_TileTypeStillFrame(benchmark::State& state) {
    CHeeschBase* tile = showQuadrilateralTypes(state);
    if (!tile) return;
    // The copies standing still, as after a growth.
    if (tile->m_bGrowing) tile->stopTessellationGrowth();
    frame();
    for (auto _ : state) frame();
}
BENCHMARK(BM_TileTypeStillFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TileTypeFrame(benchmark::State& state) {
    CHeeschBase* tile = showQuadrilateralTypes(state);
    if (!tile) return;
    g_manager->managerKeyPressed('9', 0, 0, 0);
    frame();
    growHalfWay(tile);
    for (auto _ : state) frame();
}
BENCHMARK(BM_TileTypeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the Zuzeve Zuzeviro ----------------------------------------------------

std::unique_ptr<CHeeschExplorerScreen> g_explorer;

void explorerFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    g_explorer->displayExplorer(view_left, view_top, view_right, view_bottom);
    glutSwapBuffers();
    glFinish();
}

// A fresh explorer on the hexagon's first type (TTTTTT), drawn.
CHeeschBase* explorerOnHexagon() {
    g_explorer.reset(new CHeeschExplorerScreen());
    screen_mode = kExplorerMode;
    explorerFrame();
    float x, y;
    g_explorer->polygonBox(3).getCenter(&x, &y);
    g_explorer->explorerMouseDown(x, y, 0);
    g_explorer->explorerMouseUp(x, y);
    explorerFrame();
    return g_explorer->tile();
}

// Runs the explorer's ticks (resuming its pauses) until `done`.
template <typename Done>
void runExplorerUntil(Done done) {
    for (int i = 0; i < 20000 && !done(); i++) {
        if (g_explorer->isPaused()) g_explorer->explorerKeyboard(' ', 0, 0);
        advanceClock();
        g_explorer->explorerIdle();
    }
}

// Frames of the explorer on the hexagon's first type once `prepare` has
// set it up; prepare answers why it could not (null when it could).
template <typename Prepare>
void explorerFrames(benchmark::State& state, Prepare prepare) {
    CHeeschBase* tile = explorerOnHexagon();
    const char* problem = tile ? prepare(tile) : "no hexagon type in the explorer";
    if (problem) {
        state.SkipWithError(problem);
    } else {
        for (auto _ : state) explorerFrame();
    }
    screen_mode = kScreenManagerMode;
}

// Half way through the second edge pair: the pair's edge moving onto its
// partner, its isometry symbol, the labels so far and its sentence.
void BM_ExplorerExplainFrame(benchmark::State& state) {
    explorerFrames(state, [](CHeeschBase* tile) -> const char* {
        g_explorer->explorerCommand(762);
        runExplorerUntil([&] { return !tile->m_bExplainLabels || tile->m_explainProgress >= 1.5f; });
        return tile->m_bExplainLabels ? nullptr : "the explanation ended early";
    });
}
BENCHMARK(BM_ExplorerExplainFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Half way through the label collecting: labels travelling to the name.
void BM_ExplorerCollectFrame(benchmark::State& state) {
    explorerFrames(state, [](CHeeschBase* tile) -> const char* {
        g_explorer->explorerCommand(762);
        runExplorerUntil([&] {
            return !tile->m_bCollectLabels || (!tile->m_bExplainLabels && tile->m_collectProgress >= 0.5f);
        });
        return tile->m_bCollectLabels ? nullptr : "the collecting ended early";
    });
}
BENCHMARK(BM_ExplorerCollectFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The explorer's tessellation, every copy with the art in its colour.
void BM_ExplorerTessellationFrame(benchmark::State& state) {
    explorerFrames(state, [](CHeeschBase*) -> const char* {
        g_explorer->explorerCommand(702);
        explorerFrame();
        return nullptr;
    });
}
BENCHMARK(BM_ExplorerTessellationFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    platform::DialogScript::enable();
    setDataFolder(GUIDED_BENCH_DATA_FOLDER);
    screen_mode = kScreenManagerMode;
    return runWindowBenchmarks(
        argc, argv, "Tilvano guided screens benchmark",
        [] { g_manager.reset(new CMuseumScreenManager()); },
        [] {
            g_explorer.reset();
            g_manager.reset();
        });
}
