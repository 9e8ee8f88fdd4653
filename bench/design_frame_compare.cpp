// Whole frames of the design view, kept and compared: a check that a change
// to the drawing code leaves the picture as it was.
//
//   design_frame_compare --write DIR     draws every frame and keeps it in DIR
//   design_frame_compare --compare DIR   draws every frame again and compares
//                                        it with the one kept in DIR
//
// The frames are every tile type with its own tile, with 600 points on one
// wave per edge and with 600 points on a hundred waves per edge, at zoom 1
// and 3, the tessellation shown with the point tool's markers, 1280 x 730;
// and for the types the drawing benchmark drags (four to eighteen copies a
// block), the frame after two steps of dragging a point of the jagged tile,
// as a drag shows it.
// Each is kept as the raw RGB rows, compressed.  The comparison prints, for
// every frame that differs, the number of pixels that differ, their bounding
// box in window pixels, the largest difference in one colour channel and
// how many of them are out of tolerance: a differing pixel is within
// tolerance when the kept frame shows its very colour at the pixel itself or
// at one of its eight neighbours (an edge moved by at most a pixel).  It
// exits with 1 when a pixel is out of tolerance or a frame is missing; with
// --exact, when any pixel differs.
//
//   design_frame_compare --compare DIR --exact
//
// Every frame is drawn with a guard band of clip volume round the window
// (DesignViewScene.h), so that lines just outside the window reach into it
// however the copies are drawn; --no-guard draws with the window's own clip
// volume, as the program does.
//
// scripts/compare-design-frames.sh builds this program against an earlier
// commit and the working tree and runs both halves.  Needs an X display:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/design_frame_compare ...
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DesignViewScene.h"
#include "FrameCompareRun.h"
#include "OutwardDrag.h"
#include "tile/HeeschFactory.h"

namespace {

namespace scene = design_view_scene;

// The types whose drag the drawing benchmark times: four, six, six, six and
// eighteen copies a block.
bool isDraggedType(int code) {
    return code == 4010 || code == 6010 || code == 6110 || code == 3060 || code == 5050;
}

int run(const frame_compare::Options& options) {
    // The frames keep the window's margin past the view (DesignViewScene.h).
    const int m = scene::windowMargin();
    const int width = scene::kWidth + 2 * m, height = scene::kHeight + 2 * m;
    frame_compare::Run run(options, width, height, m);
    const float zooms[] = {1, 3};
    auto keep = [&](const std::string& name) {
        return run.frame(name, tile_drawing_test::readWindowRGB(width, height));
    };
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const HeeschTypeInfo* info = getHeeschTypeInfo(i);
        if (!info || !info->create) continue;
        for (int kind = scene::kDefaultTile; kind <= scene::kJaggedTile; kind++) {
            std::unique_ptr<CHeeschBase> tile = scene::makeTile(info->code, kind);
            if (!tile) continue;
            for (float zoom : zooms) {
                const std::string name = std::to_string(info->code) + "_" +
                                         scene::tileKindName(kind) + "_zoom" +
                                         std::to_string((int)zoom);
                const std::string dragName = std::to_string(info->code) + "_" +
                                             scene::tileKindName(kind) + "_drag_zoom" +
                                             std::to_string((int)zoom);
                if (!options.wanted(name) && !options.wanted(dragName)) continue;
                scene::setView(zoom);
                scene::showInDesignView(tile.get());
                scene::drawFrame();
                if (options.wanted(name) && !keep(name)) return run.finish();
                if (kind != scene::kJaggedTile || !isDraggedType(info->code)) continue;
                // Two steps of a drag of the point a quarter along edge 0,
                // each with its frame; the second is kept.
                const CTileGeometry& key = tile->m_masterTile;
                OutwardDrag drag;
                if (!drag.press(*tile, key.edges[0][key.edgePointCount[0] / 4])) continue;
                for (int step = 0; step < 2; step++) {
                    drag.step(*tile);
                    scene::drawFrame();
                }
                const bool kept = !options.wanted(dragName) || keep(dragName);
                tile->tileMouseUp();
                if (!kept) return run.finish();
            }
            current_tile = nullptr;
        }
    }
    return run.finish();
}

}  // namespace

int main(int argc, char** argv) {
    frame_compare::Options options;
    if (!frame_compare::parseArguments(argc, argv, options)) return 2;
    scene::viewGuarded() = true;
    for (const std::string& argument : options.rest) {
        if (argument != "--no-guard") {
            std::fprintf(stderr, "unknown argument %s\n", argument.c_str());
            return 2;
        }
        scene::viewGuarded() = false;
    }
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const int window = scene::openWindow("Tilvano design frames");
    if (!window) return 2;
    const int result = run(options);
    glutDestroyWindow(window);
    return result;
}
