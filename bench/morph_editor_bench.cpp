// Frame time of the morph editor's path-morph preview: the key tile
// path-morphed at 0, 1 and the preview t, turtle- and linear-morphed, with
// every outline, the flat paths and the tile points shown, for edges of 20
// and of 95 points.  A frame must fit the 17 ms animation tick.
//
// Needs an X display for its GLUT window:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/morph_editor_bench
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include "DesignViewScene.h"
#include "base/ViewMapping.h"
#include "draw/TileDrawingTestHelpers.h"
#include "platform/DialogScript.h"
#include "screens/CMorphEditorScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "WindowBenchmarkMain.h"

namespace {

namespace scene = design_view_scene;

void BM_MorphEditorPreviewFrame(benchmark::State& state) {
    const int points = (int)state.range(0);
    // A refusal of the tile must not wait for a person.
    platform::DialogScript::enable();
    CMuseumScreenManager& m = screenManager();
    auto made = tile_drawing_test::makeTile(4040);
    if (!made) {
        state.SkipWithError("the type factory made no tile of that type");
        return;
    }
    tile_drawing_test::makeWavyEdges(*made, points, 0.05f);
    m.setCurrentTile(made.release());
    m.showMorphEditorScreen();
    auto* screen = static_cast<CMorphEditorScreen*>(m.getScreen(CMuseumScreenManager::kMorphEditorScreen));
    scene::setView(1);
    screen->doCommand(478, nullptr);
    if (!screen->getMorphPaths()) {
        state.SkipWithError("the tile gave no morph paths");
        m.showMainMenu();
        return;
    }
    for (int id : {851, 852, 853, 854, 857}) screen->doCommand(id, nullptr);
    screen->keyPressed('4', 0, 0, 0);
    screen->setPreviewT(0.4f);
    auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT);
        m.drawCurrentScreen(1280, 730, view_left, view_top, view_right, view_bottom);
        glFinish();
    };
    for (int warmUp = 0; warmUp < 5; warmUp++) frame();
    for (auto _ : state) frame();
    state.counters["paths"] = screen->getMorphPaths()->getToolCount();
    m.showMainMenu();
}

}  // namespace

BENCHMARK(BM_MorphEditorPreviewFrame)->Arg(20)->Arg(95)->ArgName("points")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return runWindowBenchmarks(argc, argv, "Tilvano morph editor benchmark"); }
