/*
 * Runs the cutting animation of the current tile from start to end. A start loads the pictures,
 * fits the copies to the sheet, gathers their edges and hangs a CLaserCutAnimation on the tile;
 * the tick, pause, stop and draw functions take that pointer being non-null as the sign that a cut
 * is running. Ticks advance the animation, and frames are normally drawn through a cache, which is
 * invalidated when a cut starts or stops. The machine picture outlives a stop and is deleted by
 * the next frame drawn without an animation.
 */
#include "app/LaserAnimationCommands.h"

#include <GL/gl.h>

#include <cstdlib>

#include "app/AppMain.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/TextHelpers.h"
#include "export/CLaserCutAnimation.h"
#include "export/LaserCutFrameCache.h"
#include "export/LaserCutProgress.h"
#include "export/TessellationCopies.h"
#include "base/CRectF.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/ShapeTools.h"
#include "tools/ToolFactory.h"

const char* const kLaserPausedText = "Laser paused, press space bar to resume.";

CDrawTool* laser_material_drawing = nullptr;
CDrawTool* laser_head_drawing = nullptr;
int laser_material_counter = 0;

namespace {

const int kMaterialCount = 3;
const char* const kMaterialFiles[kMaterialCount] = {"pict.txt", "maple.txt", "blue_plastic.txt"};
// Cut edges show in cyan on the blue plastic, black on the others.
const int kCyanCutMode = 1;
const int kBlackCutMode = 2;

// The material and the cut so far, kept between frames.
CLaserCutFrameCache& frameCache() {
    static CLaserCutFrameCache cache;
    return cache;
}

// Moves a picture so that its corner (p1.x, p1.y - height) lies at (x, y).
void placePicture(CDrawTool* picture, float x, float y) {
    // The shift is measured from the corner's present place. With m_p1 at (1, 5), height 2 and
    // target (10, 20), it is (9, 17): m_p1 goes to (10, 22) and the corner, 2 below it in y, to
    // (10, 20).
    picture->translate(x - picture->m_p1[0], y - (picture->m_p1[1] - picture->getHeight()));
    picture->updateBoundingBox();
}

// The stand-in for a material file that does not load: a rectangle in a
// random greenish colour over the area the copies are cut from.
CDrawTool* makeStandInMaterial(float x0, float y0, float x1, float y1) {
    // Red runs from 0 to 0.999 and blue from 0.5 to 0.999, while green stays at 0.8.
    const float rgb[3] = {(std::rand() % 1000) / 1000.0f, 0.8f, 0.5f + (std::rand() % 500) / 1000.0f};
    filledRectTool* r = new filledRectTool(x0, y0, rgb, 1, false, false);
    r->setP2(x1, y1);
    r->updateBoundingBox();
    return r;
}

}  // namespace

const char* laserMaterialFileName(int counter) {
    // The second remainder keeps the index in range for a negative counter too: -1 % 3 is -1 in
    // C++, plus 3 is 2, so -1 picks the last file.
    const int i = ((counter % kMaterialCount) + kMaterialCount) % kMaterialCount;
    return kMaterialFiles[i];
}

void stopLaserAnimation() {
    CHeeschBase* tile = current_tile;
    if (!tile || !tile->m_laserAnimation) return;
    frameCache().invalidate();
    delete tile->m_laserAnimation;
    tile->m_laserAnimation = nullptr;
    laser_animation_paused = false;
    delete laser_material_drawing;
    laser_material_drawing = nullptr;
    postRedisplay();
}

void toggleLaserAnimation() {
    CHeeschBase* tile = current_tile;
    if (!tile) return;
    if (tile->m_laserAnimation) {
        stopLaserAnimation();
        return;
    }
    if (tile->m_bGeometryChanged) tile->updateTile();
    const float s = view_cm_scale;
    const float left = view_left, right = view_right;
    // The view's first y edge (at the top of the window) and its last.
    const float near = view_top, far = view_bottom;
    int mode = kBlackCutMode;
    if (!laser_material_drawing) {
        // The counter moves on before the load is tried, so a file that fails to load still uses
        // up its turn. With the counter at 2, this start takes file 2 and the next one file 0.
        const int pick = laser_material_counter;
        laser_material_counter = (laser_material_counter + 1) % kMaterialCount;
        laser_material_drawing = readDataToolFile(laserMaterialFileName(pick));
        if (laser_material_drawing) {
            if (pick == 2) mode = kCyanCutMode;
            placePicture(laser_material_drawing, left + 3.2f * s, near + 2.2f * s);
        } else {
            laser_material_drawing = makeStandInMaterial(left + 3.2f * s, near + 2.2f * s, right, far);
        }
    }
    if (!laser_head_drawing) {
        laser_head_drawing = readDataToolFile("laser.txt");
        if (laser_head_drawing) placePicture(laser_head_drawing, left + 2.3f * s, near);
    }
    float limit = right;
    const float materialRight = laser_material_drawing->getLeft() + laser_material_drawing->getWidth();
    if (materialRight < limit) limit = materialRight;
    // Set before the copies are computed, and the edges are gathered after that, because they come
    // from the copies just placed.
    whole_tiles_only = true;
    tile->computeVisibleTiles(left + 3 * s, near + 2 * s, limit, far - 2 * s, true);
    CEdgeLists* edges = gatherLaserAnimationEdges(tile, tile->getDisplayTile(), &main_tool_stack);
    CLaserCutAnimation* animation = new CLaserCutAnimation(edges, false);
    animation->setMode(mode);
    animation->restart();
    tile->m_laserAnimation = animation;
    laser_animation_paused = false;
    frameCache().invalidate();
    postRedisplay();
}

void toggleLaserAnimationPause() {
    CHeeschBase* tile = current_tile;
    // Without a running animation this comes out false, so a stray press cannot leave a pause
    // waiting for the next start.
    laser_animation_paused = tile && tile->m_laserAnimation && !laser_animation_paused;
    postRedisplay();
}

bool tickLaserAnimation() {
    CHeeschBase* tile = current_tile;
    if (!tile || !tile->m_laserAnimation) return false;
    if (laser_animation_paused) return true;
    return tile->m_laserAnimation->tick();
}

bool drawLaserAnimationFrame(const CRectF& view) {
    CHeeschBase* tile = current_tile;
    if (!tile || !tile->m_laserAnimation) {
        delete laser_material_drawing;
        laser_material_drawing = nullptr;
        delete laser_head_drawing;
        laser_head_drawing = nullptr;
        return false;
    }
    const float home[2] = {view.right, view.top};
    const bool paused = laser_animation_paused;
    CLaserCutAnimation* animation = tile->m_laserAnimation;
    // Captures nothing, as the picture is a global; both branches below share it.
    auto drawMaterial = [] {
        if (laser_material_drawing) laser_material_drawing->draw(false);
    };
    if (generic_test_flag) {
        // The whole design under the cut: drawn afresh, not kept.
        frameCache().invalidate();
        drawMaterial();
        // Two passes over the same animation, differing only in the last argument: the finished
        // design goes down first so that the cut lies on top of it.
        drawLaserCutProgress(animation, home, paused, view.left, view.top, view.right, view.bottom,
                             laser_head_drawing, true);
        drawLaserCutProgress(animation, home, paused, view.left, view.top, view.right, view.bottom,
                             laser_head_drawing, false);
    } else {
        // The material is handed over as a callback instead of being drawn first, which leaves it
        // to the cache when to draw it.
        frameCache().drawFrame(animation, home, paused, view.left, view.top, view.right, view.bottom,
                               laser_head_drawing, drawMaterial);
    }
    if (paused) {
        // Near the window's lower edge, under the cut.
        const float s = view_cm_scale;
        glColor3f(0, 0, 0);
        drawString18(kLaserPausedText, view.left + 15 * s, view.bottom - 2 * s);
    }
    return true;
}
