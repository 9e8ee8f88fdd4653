/*
 * Keeps the morph paths from their first build until they are dropped, switches the current tile's
 * morph on and off, and settles a press before the derived screen acts on it. Key handling funnels
 * into toggleMorph, which restartMorph calls twice to pass a changed option to a running morph. A
 * press runs through fixed stages, and each stage that takes it ends it there. A derived screen
 * continues with its own steps only when beginPathPress returns false.
 */
#include "screens/MorphPathScreen.h"

#include "screens/CMuseumScreenManager.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "app/AppMain.h"
#include "base/ViewMapping.h"
#include "screens/ScaledForZoom.h"

namespace {

// The modifier bits of a press.
const int kShiftBit = 1, kControlBit = 2;

}  // namespace

CMorphPathScreen::~CMorphPathScreen() { delete m_morphPaths; }

void CMorphPathScreen::buildMorphPaths() {
    // A stack already built is kept even if the current tile has changed since, so dropMorphPaths
    // must come first for a new tile. After a build that gave null, the next call tries again.
    if (m_morphPaths) return;
    m_morphPaths = morph_paths::buildMorphPaths(m_manager->getCurrentTile(), m_morphSegments, m_numMorphSegments);
}

void CMorphPathScreen::toggleMorph() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    if (tile->m_bMorphing) {
        tile->restoreMorphSource();
        m_bTileListDirty = true;
    } else {
        beforeMorphStarts();
        // Set before startMorph so that the morph starts with the chosen algorithm.
        tile->m_bTurtleMorph = m_bSederbergMorph ? 1 : 0;
        tile->startMorph(false, false, false);
    }
    postRedisplay();
}

void CMorphPathScreen::restartMorph(CHeeschBase* tile) {
    if (tile && tile->m_bMorphing) {
        toggleMorph();
        toggleMorph();
    }
}

bool CMorphPathScreen::morphOptionKey(int key, CHeeschBase* tile) {
    // While a morph runs, '3' flips m_bMorphEdge[3]. With no morph running the digits fall through
    // to the switch, which leaves them unanswered.
    if (key >= '0' && key <= '6' && tile && tile->m_bMorphing) {
        tile->m_bMorphEdge[key - '0'] = !tile->m_bMorphEdge[key - '0'];
        return true;
    }
    switch (key) {
        case 'W': toggleMorph(); return true;
        case '9':
            m_bSederbergMorph = !m_bSederbergMorph;
            // Written straight to the tile without a restart, unlike the target under 'e'.
            if (tile) tile->m_bTurtleMorph = m_bSederbergMorph ? 1 : 0;
            return true;
        case '?': m_bShowMorphAlgorithm = !m_bShowMorphAlgorithm; return true;
        case 'e':
            if (tile) {
                tile->m_bChordTarget = !tile->m_bChordTarget;
                restartMorph(tile);
            }
            return true;
        default: return false;
    }
}

void CMorphPathScreen::dropMorphPaths() {
    delete m_morphPaths;
    m_morphPaths = nullptr;
    m_numMorphSegments = 0;
}

bool CMorphPathScreen::beginPathPress(float x, float y, int modifiers, std::initializer_list<CToolStack*> paths,
                                      ContentPress& press, int& answer) {
    m_bPanning = false;
    m_bDraggingPath = false;
    computeViewMatrices();
    viewToTile(x, y, press.tile);
    if (m_bFullWindow) {
        // This way out leaves press.inContent and press.shift unset, so the caller may read them
        // only after a false return.
        m_bFullWindow = false;
        postRedisplay();
        answer = 0;
        return true;
    }
    const float* c = m_viewRect;
    // Strict comparisons: a press exactly on the border counts as outside.
    press.inContent = x > c[0] && x < c[2] && y > c[1] && y < c[3];
    press.shift = (modifiers & kShiftBit) != 0;
    const bool control = (modifiers & kControlBit) != 0;
    if (press.inContent) {
        // At zoom 2 view_cm_scale is halved for the handle tests. It is whole again when this
        // block ends, before the base class sees the press.
        const ScaledForZoom handles(view_cm_scale, m_zoom);
        for (CToolStack* stack : paths) {
            if (stack && stack->toolStackMouseDown(press.tile[0], press.tile[1], true, press.shift, control)) {
                m_bDraggingPath = true;
                answer = 1;
                return true;
            }
        }
    }
    // The base would take a Shift press in the content for its own pan.
    if (CMuseumScreens::mouseDown(x, y, press.inContent ? modifiers & ~kShiftBit : modifiers)) {
        answer = 1;
        return true;
    }
    answer = 0;
    return !press.inContent;
}

void CMorphPathScreen::startPan(float x, float y) {
    m_bPanning = true;
    m_panStartX = m_panX, m_panStartY = m_panY;
    m_pressX = x, m_pressY = y;
}
