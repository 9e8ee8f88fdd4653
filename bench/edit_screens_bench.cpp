// Whole frames of the tile edit and the art edit screens, 1280 x 730, with
// a detailed tile: every edge of a TTTT tile holds 600 points, on one wave
// or on about a hundred small waves (jagged), shown at the screens' smallest
// and largest zoom (0.25 and 4).  At rest the frame is drawn again as it
// stands; during a drag every frame follows one motion event: on the tile
// edit screen the edge point nearest the middle of the view moves outward
// and back, on the art edit screen a new shape is drawn from the key tile's
// centre.  Every frame must fit the 17 ms tick.
//
//   BM_EditScreenFrame/screen:S/tile:K/zoom%:Z/drag:D
//     S 0 tile edit, 1 art edit; K 1 wave, 2 jagged; D 0 at rest, 1 a drag
//   BM_TileEditDragWithoutHands/tile:K/zoom%:Z
//     the tile edit screen's drag with its hands option off: what the
//     partner hands in every copy cost a drag frame, against the same
//     tile and zoom of BM_EditScreenFrame/screen:0/.../drag:1
//
// Needs an X display for its GLUT window and the build's data folder:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/edit_screens_bench
// With --no-kept-window the screens draw their copies in every frame, as
// before they kept the window (for a before-and-after at the same load).
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "DesignViewScene.h"
#include "EditScreenScene.h"
#include "ScreenManagerFrame.h"
#include "WindowBenchmarkMain.h"
#include "app/AppMain.h"
#include "base/DataFolder.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/ScreenPictureCache.h"

namespace {

std::unique_ptr<CMuseumScreenManager> g_manager;

// The screen's frames, at rest or following a drag, with the hands option
// as the screen starts (on) or switched off.
void runEditScreenFrames(benchmark::State& state, bool artEdit, int kind, float zoom, bool drag,
                         bool hands) {
    CMuseumScreenManager& m = *g_manager;
    edit_screen_scene::Scene scene(m, artEdit, kind, zoom);
    if (!scene.ready()) {
        state.SkipWithError("no tile or no screen");
        return;
    }
    if (drag && !scene.press()) {
        state.SkipWithError("the press grabbed nothing");
        return;
    }
    // The option's own command, as its button gives it.
    const int kShowHands = 902;
    if (!hands) scene.screen()->doCommand(kShowHands, nullptr);
    for (int warmUp = 0; warmUp < 3; warmUp++) {
        if (drag) scene.step();
        drawScreenManagerFrame(m);
    }
    for (auto _ : state) {
        if (drag) scene.step();
        drawScreenManagerFrame(m);
    }
    if (drag) scene.release();
    if (!hands) scene.screen()->doCommand(kShowHands, nullptr);
    state.counters["copies"] = scene.copies();
}

void BM_EditScreenFrame(benchmark::State& state) {
    runEditScreenFrames(state, state.range(0) == 1, (int)state.range(1), (float)state.range(2) / 100.0f,
                        state.range(3) == 1, true);
}

void BM_TileEditDragWithoutHands(benchmark::State& state) {
    runEditScreenFrames(state, false, (int)state.range(0), (float)state.range(1) / 100.0f, true, false);
}

void addCases(benchmark::internal::Benchmark* b) {
    for (int screen : {0, 1})
        for (int kind : {design_view_scene::kWaveTile, design_view_scene::kJaggedTile})
            for (int zoom : {25, 400})
                for (int drag : {0, 1}) b->Args({screen, kind, zoom, drag});
}

BENCHMARK(BM_EditScreenFrame)
    ->Apply(addCases)
    ->ArgNames({"screen", "tile", "zoom%", "drag"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_TileEditDragWithoutHands)
    ->ArgsProduct({{design_view_scene::kWaveTile, design_view_scene::kJaggedTile}, {25, 400}})
    ->ArgNames({"tile", "zoom%"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; i++)
        if (std::strcmp(argv[i], "--no-kept-window") == 0) {
            ScreenPictureCache::setWindowKeeping(false);
            for (int j = i; j + 1 < argc; j++) argv[j] = argv[j + 1];
            argc--;
            break;
        }
    platform::DialogScript::enable();
    setDataFolder(EDIT_BENCH_DATA_FOLDER);
    screen_mode = kScreenManagerMode;
    return runWindowBenchmarks(
        argc, argv, "Tilvano edit screens benchmark",
        [] { g_manager.reset(new CMuseumScreenManager()); }, [] { g_manager.reset(); });
}
