// Whole frames of the screen manager's screens, kept and compared: a check
// that a change to the drawing code leaves what the screens show as it was,
// up to an edge moved by a pixel (FrameCompareRun.h).
//
//   screen_frame_compare --write DIR [--data FOLDER]
//   screen_frame_compare --compare DIR [--exact] [--data FOLDER]
//
// Each row of kScenes names a frame and sets up the screen that draws it:
// the tile edit and art edit screens with a detailed tile (600-point wave
// and jagged edges) at their smallest and largest zoom, at rest and during
// a drag; the animation screen's Big Bang at zoom 0.25 at three moments
// and at zoom 1 and its growth half way at both, the laser-cut screen's
// morph layout made again, one step into its animation and without
// anchors, and the pencil trace in two colours.  A
// row draws its frame into the back buffer without showing it, and the
// frame is read from there.  FOLDER is the build's data folder (the
// screens' images and fonts), by default data/ beside this program.
//
// scripts/compare-screen-frames.sh builds this program against an earlier
// commit and the working tree and runs both halves.  Needs an X display:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/screen_frame_compare ...
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <malloc.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "DesignViewScene.h"
#include "EditScreenScene.h"
#include "FrameCompareRun.h"
#include "GuidedScreenScenes.h"
#include "app/AppMain.h"
#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumScreenManager.h"

namespace {

// One frame of the current screen into the back buffer, finished and not
// shown, for reading.
void drawFrameToRead(CMuseumScreenManager& m) {
    glClear(GL_COLOR_BUFFER_BIT);
    m.drawCurrentScreen(1280, 730, view_left, view_top, view_right, view_bottom);
    glFinish();
}

// A row of the table: the frame's name, and what sets up its screen and
// draws it (false when it could not).
struct Scene {
    std::string name;
    std::function<bool(CMuseumScreenManager&)> draw;
};

// The tile edit (artEdit false) or art edit screen with the tile at the
// zoom, drawn after `steps` motion events of a drag (none: at rest).
bool drawEditScreen(CMuseumScreenManager& m, bool artEdit, int kind, float zoom, int steps) {
    edit_screen_scene::Scene scene(m, artEdit, kind, zoom);
    if (!scene.ready()) return false;
    if (steps > 0 && !scene.press()) return false;
    for (int i = 0; i < steps; i++) scene.step();
    drawFrameToRead(m);
    if (steps > 0) scene.release();
    return true;
}

std::vector<Scene> makeScenes() {
    std::vector<Scene> scenes;
    const struct {
        const char* name;
        int kind;
    } tiles[] = {{"wave", design_view_scene::kWaveTile}, {"jagged", design_view_scene::kJaggedTile}};
    for (int screen = 0; screen < 2; screen++)
        for (const auto& tile : tiles)
            for (int zoom : {25, 400})
                for (int steps : {0, 3}) {
                    char name[96];
                    std::snprintf(name, sizeof name, "%s_%s_zoom%d_%s",
                                  screen ? "art_edit" : "tile_edit", tile.name, zoom,
                                  steps ? "drag" : "rest");
                    const bool artEdit = screen == 1;
                    const int kind = tile.kind;
                    scenes.push_back({name, [=](CMuseumScreenManager& m) {
                                          return drawEditScreen(m, artEdit, kind, zoom / 100.0f,
                                                                steps);
                                      }});
                }
    // The animated frames of the animation and laser-cut screens and the
    // pencil trace.
    const int bigBangs[][2] = {{25, 10}, {25, 25}, {25, 40}, {100, 25}};
    for (const auto& bang : bigBangs) {
        const int zoom = bang[0], ticks = bang[1];
        const std::string name = "big_bang_zoom" + std::to_string(zoom) + "_ticks" + std::to_string(ticks);
        scenes.push_back({name, [=](CMuseumScreenManager& m) {
                              CMuseumAnimationScreen* s = guided_screen_scene::openAnimationScreen(m, zoom / 100.0f);
                              if (!s) return false;
                              guided_screen_scene::runBigBang(*s, ticks);
                              drawFrameToRead(m);
                              s->stopAnimation();
                              s->keyPressed('k', 0, 0, 0);
                              m.showMainMenu();
                              return true;
                          }});
    }
    for (int zoom : {25, 100}) {
        const std::string name = "growth_zoom" + std::to_string(zoom);
        scenes.push_back({name, [=](CMuseumScreenManager& m) {
                              CMuseumAnimationScreen* s = guided_screen_scene::openAnimationScreen(m, zoom / 100.0f);
                              if (!s) return false;
                              guided_screen_scene::growHalfWay(m, *s, [&] { drawFrameToRead(m); });
                              drawFrameToRead(m);
                              s->stopAnimation();
                              s->keyPressed('k', 0, 0, 0);
                              m.showMainMenu();
                              return true;
                          }});
    }
    const char* const morphs[] = {"laser_morph_rebuilt", "laser_morph_animated_step", "laser_morph_no_anchors"};
    for (int k = 0; k < 3; k++)
        scenes.push_back({morphs[k], [=](CMuseumScreenManager& m) {
                              CMuseumLaserCutScreen* s =
                                  guided_screen_scene::openMorphLayout(m, [&] { drawFrameToRead(m); });
                              if (!s) return false;
                              if (k == 0) s->setMorphQ(0.6f);
                              if (k == 1) {
                                  s->keyPressed('?', 0, 0, 0);
                                  drawFrameToRead(m);
                                  for (int step = 0; step < 5; step++) {
                                      int ticks = 0;
                                      do advanceClock();
                                      while (!s->repeatHeldButton() && ++ticks < 100);
                                  }
                              }
                              if (k == 2) s->clearAnchors();
                              drawFrameToRead(m);
                              if (k == 1) s->keyPressed('?', 0, 0, 0);
                              if (k == 0) s->setMorphQ(0.5f);
                              m.showMainMenu();
                              return true;
                          }});
    scenes.push_back({"pencil_trace_two_colours", [](CMuseumScreenManager&) {
                          std::unique_ptr<CHeeschBase> tile = guided_screen_scene::makeTracedTile();
                          if (!tile) return false;
                          guided_screen_scene::drawPencilTraceFrame(tile.get(), true);
                          return true;
                      }});
    return scenes;
}

}  // namespace

int main(int argc, char** argv) {
    frame_compare::Options options;
    if (!frame_compare::parseArguments(argc, argv, options)) return 2;
    // The build's data folder lies beside the program, as the program's own does.
    initDataFolder(argv[0]);
    for (size_t i = 0; i + 1 < options.rest.size(); i++)
        if (options.rest[i] == "--data") setDataFolder(options.rest[i + 1].c_str());
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    platform::DialogScript::enable();
    screen_mode = kScreenManagerMode;
    const int window = design_view_scene::openWindow("Tilvano screen frames");
    if (!window) return 2;
    int result = 0;
    {
        std::unique_ptr<CMuseumScreenManager> manager(new CMuseumScreenManager());
        frame_compare::Run run(options, design_view_scene::kWidth, design_view_scene::kHeight);
        for (const Scene& scene : makeScenes()) {
            if (!options.wanted(scene.name)) continue;
            if (!scene.draw(*manager)) {
                run.notDrawn(scene.name);
                continue;
            }
            if (!run.frame(scene.name, tile_drawing_test::readWindowRGB(
                                           design_view_scene::kWidth, design_view_scene::kHeight)))
                break;
        }
        result = run.finish();
    }
    glutDestroyWindow(window);
    return result;
}
