#include "screens/CMuseumScreenManager.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "base/Redisplay.h"
#include "app/CommandDispatcher.h"
#include "app/FileCommands.h"
#include "app/TessellationFile.h"
#include "base/ViewMapping.h"
#include "draw/CTransformColorMaps.h"
#include "draw/CopyPictures.h"
#include "platform/HeapTrim.h"
#include "screens/CMuseumScreens.h"
#include "screens/CMorphEditorScreen.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumArtEditScreen.h"
#include "screens/CMuseumBaseTileChoiceScreen.h"
#include "screens/CMuseumIsoemtryScreen.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumMainMenu.h"
#include "screens/CMuseumTileChoiceScreen.h"
#include "screens/CMuseumTileEditScreen.h"
#include "screens/CPancakePaintScreen.h"
#include "screens/ScreenStepsRecorded.h"
#include "tile/types/CHeeschTTTT.h"
#include "app/CSlideList.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "ui/CMenuGrid.h"

namespace {

const int kFileCommands[] = {751, 750, 752, 801, 753};
const char kFileLabels[][CMenuGrid::kLabelSlot] = {"Open...", "Save", "Save As...",
                                                   "Export Tile As SVG...", "Exit"};
const int kEditCommands[] = {700, 701, 786, 780, 797, 781};
const char kEditLabels[][CMenuGrid::kLabelSlot] = {"Undo", "Redo", "Cut", "Copy",
                                                   "Copy Translation Rect.", "Paste"};

// A chosen tile grows by this factor about its first vertex on the tile
// edit screen: big enough to work on.
const float kTileEditScale = 1.8f;
// The largest span of its larger side there, in the units of the unit
// square: a tile that would grow past it (a few sample tiles are over half
// the square wide) grows only to it, keeping room all round to pull its
// points outward inside the square the art is captured from.
const float kMaxTileEditSpan = 0.9f;

// A tile taken from the choice grid grown by kTileEditScale about its first
// vertex (less when it would span more than kMaxTileEditSpan), held inside
// the unit square and centred on the content.  Every point stays in the
// square the art is captured from, so no art painted on the tile is lost
// from its copies.  The sample's own shaping steps grow and move with it, so
// that undoing them shows the tile at the size and place it is edited at.
void fitTileForEditing(CHeeschBase& tile, const float content[4]) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    float b[4];
    tile.getTileBounds(b);
    const float span = std::max(b[2] - b[0], b[3] - b[1]);
    if (span > 0) {
        const float factor = std::min(kTileEditScale, kMaxTileEditSpan / span);
        const TilePoint first = tile.m_masterTile.edges[0][0];
        tile.scaleTileAboutFirstVertex(factor);
        tile.scaleEditHistoryAbout(factor, first.h, first.v);
    }
    tile.setAllowedArea(0, 0, 1, 1);
    auto centreOn = [&tile](const float rect[4]) {
        TilePoint shift;
        tile.centerTileInRect(rect, shift, false);
        tile.translateEditHistory(shift.h, shift.v);
    };
    const float unit[4] = {0, 0, 1, 1};
    // Before the first frame there is no content rectangle yet.
    const bool shown = content[2] > content[0] && content[3] > content[1];
    centreOn(shown ? content : unit);
    if (!tile.isInsideAllowedArea()) centreOn(unit);
    tile.m_bLeftAllowedArea = 0;
}

}  // namespace

CMuseumScreenManager& screenManager() {
    static CMuseumScreenManager manager;
    return manager;
}

CMuseumScreenManager::CMuseumScreenManager() {
    // The screens made now, in this order; the laser-cut, animation, game and
    // morph editor screens are made on first switch.
    m_screens[kBaseShapeScreen] = new CMuseumBaseTileChoiceScreen(this);
    m_screens[kTileChoiceScreen] = new CMuseumTileChoiceScreen(this);
    m_screens[kTileEditScreen] = new CMuseumTileEditScreen(this);
    m_screens[kArtEditScreen] = new CMuseumArtEditScreen(this);
    m_screens[kPancakePaintScreen] = new CPancakePaintScreen(this);
    m_screens[kMainMenuScreen] = new CMuseumMainMenu(this);
}

CMuseumTileChoiceScreen* CMuseumScreenManager::tileChoice() const {
    return static_cast<CMuseumTileChoiceScreen*>(m_screens[kTileChoiceScreen]);
}
CMuseumTileEditScreen* CMuseumScreenManager::tileEdit() const {
    return static_cast<CMuseumTileEditScreen*>(m_screens[kTileEditScreen]);
}
CMuseumArtEditScreen* CMuseumScreenManager::artEdit() const {
    return static_cast<CMuseumArtEditScreen*>(m_screens[kArtEditScreen]);
}

CMuseumAnimationScreen* CMuseumScreenManager::animation() const {
    return static_cast<CMuseumAnimationScreen*>(m_screens[kAnimationScreen]);
}
CMuseumIsoemtryScreen* CMuseumScreenManager::game() const {
    return static_cast<CMuseumIsoemtryScreen*>(m_screens[kIsometryGameScreen]);
}
CMuseumMainMenu* CMuseumScreenManager::mainMenu() const {
    return static_cast<CMuseumMainMenu*>(m_screens[kMainMenuScreen]);
}

CMuseumScreenManager::~CMuseumScreenManager() {
    for (int id : {2, 3, 4, 5, 1, 6, 7, 8, 9, 10}) {
        delete m_screens[id];
        m_screens[id] = nullptr;
    }
    deleteMenus();
    delete m_currentTile;
    delete m_currentDrawing;
    delete m_secondDrawing;
}

CMuseumScreens* CMuseumScreenManager::getScreen(int id) const {
    return id >= 1 && id <= 10 ? m_screens[id] : nullptr;
}

CMuseumScreens* CMuseumScreenManager::current() const { return getScreen(m_currentScreen); }

// ---- drawing --------------------------------------------------------------------------

void drawScreenFrame(float ol, float ot, float orr, float ob, float il, float it, float ir, float ib,
                     const float* rgb) {
    static const float kDefault[3] = {0.4f, 0.3f, 0.7f};
    const float* c = rgb ? rgb : kDefault;
    glColor3f(c[0], c[1], c[2]);
    glRectf(ol, ot, orr, it);
    glRectf(ol, ib, orr, ob);
    glRectf(ol, ot, il, ob);
    glRectf(ir, ot, orr, ob);
}

namespace {

// The rectangle's pixels white, as glRectf fills them in white.  Where the
// rectangle covers every pixel of the viewport and nothing but plain colour
// reaches the window, they are cleared instead, within the viewport: a
// software renderer clears a whole window without shading a pixel, where
// the rectangle costs a drag frame a millisecond or more.
void fillWindowWhite(float left, float top, float right, float bottom) {
    glColor3f(1, 1, 1);
    GLint viewport[4], framebuffer = 0;
    GLfloat P[16], M[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    // The rectangle's corners in window pixels, under a 2D view (no turn).
    const bool flat = P[1] == 0 && P[4] == 0 && P[3] == 0 && P[7] == 0 && P[15] == 1 && M[1] == 0 &&
                      M[4] == 0 && M[3] == 0 && M[7] == 0 && M[15] == 1;
    if (framebuffer == 0 && flat && drawsOwnPixels()) {
        double map[4];
        orthographicPixelMapping(P, viewport, map);
        auto windowX = [&](float x) { return map[0] * (M[0] * x + M[12]) + map[1]; };
        auto windowY = [&](float y) { return map[2] * (M[5] * y + M[13]) + map[3]; };
        const double x0 = windowX(left), x1 = windowX(right), y0 = windowY(top), y1 = windowY(bottom);
        // Every pixel centre of the viewport inside the rectangle.
        const bool covers = std::min(x0, x1) <= viewport[0] + 0.5 &&
                            std::max(x0, x1) >= viewport[0] + viewport[2] - 0.5 &&
                            std::min(y0, y1) <= viewport[1] + 0.5 &&
                            std::max(y0, y1) >= viewport[1] + viewport[3] - 0.5;
        if (covers) {
            GLfloat clear[4];
            glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
            glEnable(GL_SCISSOR_TEST);
            glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(clear[0], clear[1], clear[2], clear[3]);
            glDisable(GL_SCISSOR_TEST);
            return;
        }
    }
    glRectf(left, top, right, bottom);
}

}  // namespace

void CMuseumScreenManager::drawCurrentScreen(int width, int height, float left, float top,
                                             float right, float bottom) {
    m_windowRect[0] = left, m_windowRect[1] = top, m_windowRect[2] = right, m_windowRect[3] = bottom;
    m_windowSize[0] = width, m_windowSize[1] = height;
    glColor3f(1, 1, 1);
    // A frame cut to a part is drawn by the screen that planned it, every
    // pixel of the part: the white under it would be covered.
    int part[4];
    const bool white = !framePartPlanned(part);
    if (white) fillWindowWhite(left, top, right, bottom);
    contentRectOf(m_currentScreen, m_windowRect, m_contentRect);
    if (CMuseumScreens* s = current()) {
        m_drawsOnWhiteWindow = white;
        s->display(width, height, left, top, right, bottom, m_contentRect[0], m_contentRect[1],
                   m_contentRect[2], m_contentRect[3]);
        m_drawsOnWhiteWindow = false;
    }
    if (m_currentScreen == kIsometryGameScreen)
        deleteMenus();
    else if (!m_fileMenu)
        createMenus(left, top, right, bottom);
    for (CMenuGrid* menu : {m_fileMenu, m_editMenu}) {
        if (!menu) continue;
        // The title bars' text is costly on a software renderer: a part
        // that misses their band across the window leaves them out.
        const float barTop = menu->m_titleBarBottom - menu->getCellHeight();
        if (!framePartMisses(left, barTop, right, menu->m_titleBarBottom, view_cm_scale / 4))
            menu->drawTitleBar();
        if (menu->isOpen()) menu->drawGrid();
    }
}

void CMuseumScreenManager::contentRectOf(int screenId, const float* window, float* content) {
    const float u = view_cm_scale;
    content[0] = window[0] + 1.2f * u;
    content[1] = window[1] + 1.3f * u;
    content[2] = window[2] - 1.2f * u;
    content[3] = window[3] - contentBottomInset(screenId) * u;
}

float CMuseumScreenManager::contentBottomInset(int screenId) {
    if (screenId == 1 || screenId == 2 || screenId == 6 || screenId == 9) return 3.2f;
    if (screenId == kMainMenuScreen) return 5.0f;
    return 4.25f;
}

void CMuseumScreenManager::createMenus(float left, float top, float, float) {
    deleteMenus();
    const float u = view_cm_scale;
    m_fileMenu = new CMenuGrid(5, 1, left + u, top + u / 8, 8 * u, u, 2.5f * u, u, 5, "File",
                               kFileLabels, kFileCommands);
    m_editMenu = new CMenuGrid(6, 1, left + 3.6f * u, top + u / 8, 7.5f * u, u, 2.5f * u, u, 6,
                               "Edit", kEditLabels, kEditCommands);
}

void CMuseumScreenManager::deleteMenus() {
    delete m_fileMenu;
    delete m_editMenu;
    m_fileMenu = m_editMenu = nullptr;
}

// ---- input ------------------------------------------------------------------------------

void CMuseumScreenManager::noteActivity(float, float) { m_lastActivityTime = getClock(); }

// A screen is laid out at its first frame; an event that comes before it (a
// slow machine draws late) lays it out first, as that frame will, so that a
// press finds each control where the frame draws it.
void CMuseumScreenManager::placeCurrentScreen() {
    CMuseumScreens* s = current();
    if (!s || m_windowSize[0] <= 0) return;
    float content[4];
    contentRectOf(m_currentScreen, m_windowRect, content);
    s->placeInWindow(m_windowSize[0], m_windowSize[1], m_windowRect[0], m_windowRect[1], m_windowRect[2],
                     m_windowRect[3], content);
}

int CMuseumScreenManager::mouseDown(float x, float y, int modifiers) {
    placeCurrentScreen();
    // Every step an event makes on these screens belongs to their design.
    const ScreenStepsRecorded recorded(*this);
    m_lastActivityTime = getClock();
    for (CMenuGrid* menu : {m_fileMenu, m_editMenu}) {
        if (!menu) continue;
        menu->close();
        if (menu->titleBarHit(x, y)) {
            menu->open();
            return 1;
        }
    }
    CMuseumScreens* s = current();
    return s ? s->mouseDown(x, y, modifiers) : 0;
}

int CMuseumScreenManager::mouseDrag(float x, float y) {
    placeCurrentScreen();
    const ScreenStepsRecorded recorded(*this);
    m_lastActivityTime = getClock();
    if (m_fileMenu && m_fileMenu->isOpen()) return m_fileMenu->mouseMotion(x, y);
    if (m_editMenu && m_editMenu->isOpen()) return m_editMenu->mouseMotion(x, y);
    CMuseumScreens* s = current();
    return s ? s->mouseDrag(x, y) : 0;
}

int CMuseumScreenManager::mouseUp(float x, float y) {
    placeCurrentScreen();
    const ScreenStepsRecorded recorded(*this);
    for (CMenuGrid* menu : {m_fileMenu, m_editMenu}) {
        if (!menu || !menu->isOpen()) continue;
        menu->close();
        const int command = menu->getHoveredCommand();
        if (command != 0) processCommand(command, nullptr);
        return 1;
    }
    CMuseumScreens* s = current();
    return s ? s->mouseUp(x, y) : 0;
}

int CMuseumScreenManager::rightMouseDown(float x, float y, int modifiers) {
    placeCurrentScreen();
    const ScreenStepsRecorded recorded(*this);
    if (m_currentScreen != kArtEditScreen) return 0;
    return current()->rightMouseDown(x, y, modifiers);
}

int CMuseumScreenManager::rightMouseUp(float x, float y) {
    placeCurrentScreen();
    const ScreenStepsRecorded recorded(*this);
    if (m_currentScreen != kArtEditScreen) return 0;
    return current()->rightMouseUp(x, y);
}

int CMuseumScreenManager::managerKeyPressed(int key, int x, int y, int modifiers) {
    placeCurrentScreen();
    const ScreenStepsRecorded recorded(*this);
    m_lastActivityTime = getClock();
    switch (key) {
        case 'c': m_bShowColors = !m_bShowColors; return 1;
        case 'A':
            if (m_currentScreen == kAnimationScreen)
                showArtEditScreen();
            else
                showAnimationScreen(m_currentScreen != kArtEditScreen);
            return 1;
        case 'l':
            m_bShowTypeLabels = !m_bShowTypeLabels;
            m_bUseSecondDrawing = !m_bUseSecondDrawing;
            if (m_currentTile) m_currentTile->m_bGeometryChanged = 1;
            return 1;
        default: break;
    }
    CMuseumScreens* s = current();
    if (!s) return 0;
    if (m_currentScreen == kBaseShapeScreen) return s->keyPressed(key, x, y, modifiers);
    if (m_currentScreen == kTileChoiceScreen) {
        const int used = s->keyPressed(key, x, y, modifiers);
        if (!used && key == 'n') {
            showTileEditScreen();
            return 1;
        }
        return used;
    }
    if (key == 'o') {
        openTileDialog();
        return 1;
    }
    if (m_currentScreen == kTileEditScreen) {
        const int used = s->keyPressed(key, x, y, modifiers);
        if (!used && key == 'p') showTileChoiceScreen();
        if (!used && key == 'n') showArtEditScreen();
        return used;
    }
    return s->keyPressed(key, x, y, modifiers);
}

bool CMuseumScreenManager::idleStep() {
    const ScreenStepsRecorded recorded(*this);
    const unsigned int now = getClock();
    if (now < m_lastActivityTime) m_lastActivityTime = now;
    switch (m_currentScreen) {
        case kTileEditScreen: return tileEdit()->idleStep();
        case kTileChoiceScreen: return tileChoice()->idleStep();
        case kArtEditScreen: return artEdit()->idleStep();
        case kPancakePaintScreen: return static_cast<CPancakePaintScreen*>(m_screens[kPancakePaintScreen])->idleStep();
        case kAnimationScreen: return animation()->idleStep();
        case kIsometryGameScreen: return game()->idleStep();
        case kMainMenuScreen: return mainMenu()->idleStep();
        case kMorphEditorScreen:
            return static_cast<CMorphEditorScreen*>(m_screens[kMorphEditorScreen])->idleStep();
        case kLaserCutScreen:
            return static_cast<CMuseumLaserCutScreen*>(m_screens[kLaserCutScreen])->repeatHeldButton();
        default: return false;
    }
}

// ---- commands ---------------------------------------------------------------------------

int CMuseumScreenManager::isCommandEnabled(int id) {
    CMuseumScreens* s = current();
    if (!s) return -1;
    // Save As is open while a screen shows the user's design, Save when it is
    // also changed.
    // The choice screens hold it too when the user went back a step from
    // it: it stays the design until another is chosen.
    const bool ownDesign = m_currentTile && m_currentScreen != kMainMenuScreen;
    // A screen may still refuse (a slide show's tile is no design of the user's).
    if (id == 752) return ownDesign && s->isCommandEnabled(752) != 0 ? 1 : 0;
    // Asking is not writing: the command writes the list.
    if (id == 795) return 1;
    if (id == 750) return ownDesign && isDocumentModified() ? 1 : 0;
    return s->isCommandEnabled(id);
}

int CMuseumScreenManager::doMenuCommand(int id, const void* argument) {
    const ScreenStepsRecorded recorded(*this);
    switch (id) {
        case 751: openTileDialog(); return 1;
        case 750: saveTile(false); return 1;
        case 752: saveTile(true); return 1;
        case 416:
            leaveFullScreen();
            if (slideList().chooseSlideFolder()) processCommand(765, nullptr);
            return 1;
        case 795: slideList().writeSlideList(); return 1;
        default: break;
    }
    CMuseumScreens* s = current();
    return s ? s->doCommand(id, argument) : 0;
}

// ---- the design ----------------------------------------------------------------------------

CHeeschBase* CMuseumScreenManager::getCurrentTile() {
    // The choice screens work on the tile selected in their grids.
    if (m_currentScreen == kBaseShapeScreen)
        return static_cast<CMuseumBaseTileChoiceScreen*>(m_screens[kBaseShapeScreen])->getSelectedTile();
    if (m_currentScreen == kTileChoiceScreen) return tileChoice()->getSelectedTile();
    return m_currentTile;
}

CToolStack* CMuseumScreenManager::getCurrentDrawing() {
    if (m_secondDrawing && m_bUseSecondDrawing) return m_secondDrawing;
    return m_currentDrawing;
}

int CMuseumScreenManager::getCurrentTileColors(float colors[][3]) {
    CHeeschBase* tile = getCurrentTile();
    if (!m_bShowColors || !tile) return 0;
    // A tile holds at most six colours.
    const int n = tile->m_numberColors < 0 ? 0 : tile->m_numberColors > 6 ? 6 : tile->m_numberColors;
    tile->getFillColors(colors, n);
    return n;
}

void CMuseumScreenManager::setCurrentTile(CHeeschBase* tile) {
    deleteCurrentTile();
    m_currentTile = tile;
    newDrawing();
    // The edits the tile arrives with (a sample's own shaping steps) are
    // steps of the design: Undo on every screen reaches them, and a save
    // keeps them.
    if (tile) m_undoOrder.appendUndoKinds(CUndoOrder::kTileStep, tile->getEditUndoCount());
    // A tile chosen from the samples, or made anew, is not yet a file.
    setSaveTarget("");
    clearDocumentModified();
}

void CMuseumScreenManager::deleteCurrentTile() {
    // Timers of the screens borrow the tile: they end before it goes.
    if (m_currentTile) stopAllAnimations();
    delete m_currentTile;
    m_currentTile = nullptr;
    m_bOpenedFromFile = false;
    m_undoOrder.clearUndoStack();
}

void CMuseumScreenManager::recordUndo(int kind) {
    if (m_undoOrder.bringUndoKindToTop(kind)) m_undoOrder.popUndoKind();
}

void CMuseumScreenManager::recordRedo(int kind) {
    if (m_undoOrder.bringRedoKindToFront(kind)) m_undoOrder.takeRedoKind();
}

void CMuseumScreenManager::newDrawing() {
    delete m_currentDrawing;
    m_currentDrawing = new CToolStack();
}

void CMuseumScreenManager::deleteDrawing() {
    delete m_currentDrawing;
    m_currentDrawing = nullptr;
}

// ---- switches ---------------------------------------------------------------------------------

void CMuseumScreenManager::stopAllAnimations() {
    for (int id : {3, 4, 5, 2, 6, 1, 10})
        if (m_screens[id]) m_screens[id]->stopAnimation();
}

void CMuseumScreenManager::switchTo(int id) {
    stopAllAnimations();
    if (!m_screens[id]) {
        if (id == kLaserCutScreen) m_screens[id] = new CMuseumLaserCutScreen(this);
        if (id == kAnimationScreen) m_screens[id] = new CMuseumAnimationScreen(this);
        if (id == kIsometryGameScreen) m_screens[id] = new CMuseumIsoemtryScreen(this);
        if (id == kMorphEditorScreen) m_screens[id] = new CMorphEditorScreen(this);
    }
    m_currentScreen = id;
    // The screen left behind freed its working memory; a change of screen
    // is where a few milliseconds go unnoticed.
    platform::releaseFreeHeapMemory();
    postRedisplay();
}

void CMuseumScreenManager::showBaseTileChoiceScreen() {
    switchTo(kBaseShapeScreen);
    // A design held (the user went back from it) keeps its file: Save
    // still writes there.
    if (m_currentTile) return;
    setSaveTarget("");
    m_bOpenedFromFile = false;
}

void CMuseumScreenManager::showTileChoiceScreen() {
    const int column =
        static_cast<CMuseumBaseTileChoiceScreen*>(m_screens[kBaseShapeScreen])->getSelectedColumn();
    switchTo(kTileChoiceScreen);
    tileChoice()->dropGrid();
    tileChoice()->setShapeCategory(CMuseumTileChoiceScreen::getChosenCategory(column));
    // Back from the tile edit screen the design stays held: its own type is
    // the selection, the way forward to it.
    tileChoice()->selectTypeOnceBuilt(m_currentTile ? m_currentTile->getTileType() : 0);
    tileChoice()->requestGrowthStart();
    tileChoice()->requestArtRedraw();
}

void CMuseumScreenManager::restartTileChoice() {
    if (!confirmDiscardTile()) return;
    tileChoice()->requestGrowthStart();
    clearDocumentModified();
    tileChoice()->requestArtRedraw();
    setSaveTarget("");
    m_bOpenedFromFile = false;
}

void CMuseumScreenManager::showTileEditScreen() {
    // The design held, while the choice still stands for its type, is
    // taken up again as it is: going back a step and on again loses
    // nothing.
    CHeeschBase* chosen = tileChoice()->getSelectedTile();
    if (m_currentTile && (!chosen || chosen->getTileType() == m_currentTile->getTileType())) {
        showTileEditScreenAgain();
        return;
    }
    // A tile taken from the choice grid replaces the design, so a changed
    // design is asked about first; No stays on the screen the user is on.
    if (chosen && !confirmDiscardTile()) return;
    if (CHeeschBase* taken = tileChoice()->takeSelectedTile()) {
        setCurrentTile(taken);
        fitTileForEditing(*taken, m_contentRect);
        // Fitting it to the screen is no change of the user's.
        clearDocumentModified();
    }
    showTileEditScreenForNewDesign();
}

void CMuseumScreenManager::showTileEditScreenForNewDesign() {
    switchTo(kTileEditScreen);
    tileEdit()->tileChanged();
    if (m_screens[kLaserCutScreen]) m_screens[kLaserCutScreen]->tileChanged();
    tileEdit()->closePanes();
    tileEdit()->setShowHelp(true);
}

void CMuseumScreenManager::showTileEditScreenAgain() {
    switchTo(kTileEditScreen);
    tileEdit()->tileChanged();
    tileEdit()->closePanes();
}

void CMuseumScreenManager::showArtEditScreen() {
    switchTo(kArtEditScreen);
    artEdit()->setWholeTilesOnly(tileEdit()->getWholeTilesOnly());
    artEdit()->tileChanged();
    if (m_currentTile && m_currentTile->isEditReplayRunning()) tileEdit()->toggleEditReplay();
    artEdit()->closePanes();
}

void CMuseumScreenManager::showArtEditScreenOnly() {
    switchTo(kArtEditScreen);
    artEdit()->closePanes();
}

void CMuseumScreenManager::showLaserCutScreen() {
    const bool made = m_screens[kLaserCutScreen] != nullptr;
    switchTo(kLaserCutScreen);
    if (!made) m_screens[kLaserCutScreen]->tileChanged();
}

void CMuseumScreenManager::showAnimationScreen(bool slideShow) {
    switchTo(kAnimationScreen);
    CMuseumAnimationScreen* a = animation();
    if (slideShow) {
        if (!a->isSlideShowRunning()) a->toggleSlideShow();
        a->setSlideShowMode(true);
        a->clearSavedAnimationState();
    } else {
        if (a->isSlideShowRunning()) a->toggleSlideShow();
        a->setSlideShowMode(false);
    }
    a->tileChanged();
}

void CMuseumScreenManager::showIsometryScreen() {
    switchTo(kIsometryGameScreen);
    game()->keyPressed('R', 0, 0, 0);
    game()->setStartFlag(true);
}

void CMuseumScreenManager::showMorphEditorScreen() {
    switchTo(kMorphEditorScreen);
    m_screens[kMorphEditorScreen]->tileChanged();
}

void CMuseumScreenManager::showPancakePaintScreen() {
    switchTo(kPancakePaintScreen);
    deleteCurrentTile();
    deleteDrawing();
    newDrawing();
    m_currentTile = new CHeeschTTTT();
    m_currentTile->setAllowedArea(0, 0, 1, 1);
    const float* c = m_contentRect;
    const float rect[4] = {c[0], c[1], c[2], c[3]};
    TilePoint shift;
    m_currentTile->centerTileInRect(rect, shift, false);
    setSaveTarget("");
    clearDocumentModified();
    // The screens that show the tile take the new one.
    tileEdit()->tileChanged();
    if (m_screens[kLaserCutScreen]) m_screens[kLaserCutScreen]->tileChanged();
    tileEdit()->closePanes();
    tileEdit()->setShowHelp(true);
    m_screens[kPancakePaintScreen]->tileChanged();
}

void CMuseumScreenManager::showMainMenu() {
    switchTo(kMainMenuScreen);
    setSaveTarget("");
    deleteCurrentTile();
    deleteDrawing();
    clearDocumentModified();
    mainMenu()->requestGrowthStart();
}

bool CMuseumScreenManager::confirmDiscardTile() {
    if (!isDocumentModified() || !m_currentTile) return true;
    return confirmDiscard("Discard Changes",
                          "The design has changes that are not saved.\n"
                          "Discard them?");
}

void CMuseumScreenManager::stopSlideShow() {
    CMuseumAnimationScreen* a = animation();
    if (a && a->isSlideShowRunning()) a->toggleSlideShow();
}

// ---- tile files ----------------------------------------------------------------------------------

bool CMuseumScreenManager::openTileFile(const char* path) { return openDesignFrom(path, false); }

bool CMuseumScreenManager::openDesignFrom(const char* path, bool importEarlierTiles) {
    if (!path) return false;
    if (m_currentScreen == kAnimationScreen) {
        animation()->saveAnimationState();
        stopAllAnimations();
        animation()->tileChanged();
    }
    if (m_currentScreen == kMainMenuScreen) {
        stopAllAnimations();
        mainMenu()->tileChanged();
    }
    // The game reads the file's table of target copies too.
    const bool onGame = m_currentScreen == kIsometryGameScreen;
    std::unique_ptr<CGameTessAttributeTable> table(onGame ? new CGameTessAttributeTable() : nullptr);
    TessellationDocument doc;
    std::unique_ptr<CToolStack> tools(new CToolStack());
    CHeeschBase* tile = nullptr;
    // The file's own order of steps (or, for a file of a version without
    // one, the order its reader rebuilds).
    CUndoStack order;
    const bool read = importEarlierTiles ? readDocumentFile(path, doc, onGame)
                                         : readTessellationDocument(path, doc, onGame, colorVariants);
    if (read)
        installTessellationDocument(doc, tile, *tools, order, colorVariants, table.get());
    if (!tile) {
        if (onGame) game()->startLevel();
        return false;
    }
    stopAllAnimations();
    deleteCurrentTile();
    m_currentTile = tile;
    m_undoOrder = order;
    m_bOpenedFromFile = true;
    // Just read: nothing in it to lose yet.
    clearDocumentModified();
    delete m_currentDrawing;
    m_currentDrawing = tools.release();
    // A slide, a slide show's step or a game level is no file of the
    // user's: Save asks for a name rather than write over the file the
    // user had open, or into the program's data folder.  "Open Tile..."
    // names its file once it was read.
    setSaveTarget("");
    stopAllAnimations();
    if (m_currentScreen == kAnimationScreen) animation()->restoreAnimationState();
    if (onGame) {
        game()->startLevel();
        game()->setTargetTable(table && table->containsValue(9) ? table.release() : nullptr);
    }
    return true;
}

int CMuseumScreenManager::openTileDialog() {
    if (!confirmDiscardTile()) return 0;
    leaveFullScreen();
    std::string path, name;
    if (!chooseFileToOpen(path, name, platform::FileKind::Design, kDefaultOpenName)) return 0;
    // The name is kept until a file was read.  The file is opened as the
    // free design screen's Open opens it, an earlier program's tile too.
    if (!openDesignFrom(path.c_str(), true)) return 0;
    if (m_currentScreen == kBaseShapeScreen || m_currentScreen == kTileChoiceScreen ||
        m_currentScreen == kMainMenuScreen ||
        (m_currentScreen == kAnimationScreen && animation()->isSlideShowMode()))
        showArtEditScreen();
    showAnimationScreen(false);
    // Save writes where the free design screen's Save would after the same
    // Open: the design file, or for an earlier program's tile none yet.
    setSaveTarget(designFileOpenedFrom(path));
    clearDocumentModified();
    for (int id : {3, 4, 5, 6})
        if (m_screens[id]) {
            m_screens[id]->tileChanged();
            m_screens[id]->resetZoom();
        }
    return 1;
}

int CMuseumScreenManager::openSecondDrawing() {
    leaveFullScreen();
    if (!m_secondDrawing) m_secondDrawing = new CToolStack();
    int read = 0;
    std::string path, name;
    if (chooseFileToOpen(path, name, platform::FileKind::Design, kDefaultOpenName)) {
        // Read whole into a document of its own: a file that cannot be read
        // leaves the layer as it was, and the design's colours stay.
        TessellationDocument doc;
        if (readTessellationDocument(path.c_str(), doc, false, colorVariants) && doc.tools) {
            delete m_secondDrawing;
            m_secondDrawing = doc.tools.release();
            // The design now holds another file's drawing, which a save of
            // the design does not write: Save asks for a name.  The name is
            // kept until a file was read.
            setSaveTarget("");
            read = 1;
        }
    }
    m_bUseSecondDrawing = true;
    if (m_currentTile) markDocumentModified();
    return read;
}

int CMuseumScreenManager::saveTile(bool askForName) {
    if (isCommandEnabled(askForName ? 752 : 750) != 1 || !m_currentTile) return 0;
    if (!m_currentDrawing) newDrawing();
    leaveFullScreen();
    std::string path = m_currentFileName;
    if (askForName || path.empty()) {
        if (!chooseTxtSaveFile(path, nullptr, platform::FileKind::Design, offeredDesignName(path).c_str()))
            return 0;
    }
    // What an animation shows for a while (a replay's undone steps, a
    // background under the art, a morph frame) is no part of the design.
    if (CMuseumScreens* s = current()) s->stopAnimation();
    // The order is written as it fits the tasks and tools written.
    if (!writeTessellationFile(m_currentTile, *m_currentDrawing, m_undoOrder, path.c_str(), nullptr))
        return 0;
    setSaveTarget(path);
    clearDocumentModified();
    return 1;
}

void CMuseumScreenManager::setSaveTarget(const std::string& path) {
    m_currentFileName = path;
    setWindowTitleFromFile(path.c_str());
}
