/*
 * Draws the current tile's tessellation and runs its animations: growth, the exploding plane, the
 * replay of how the design was made, the pencil trace with the art's replay, the morph and the
 * sliding plane. Growth and morph live in flags on the tile, the others in timers or a replay
 * object owned here, and a non-null pointer means "running". Toggles start and stop them, idleStep
 * advances them and says whether to redraw, and display draws what the state asks for. Starting
 * most of them first stops the rest through stopAnimation; the sliding plane may run beside the
 * pencil trace or the replay. In slide-show mode idleStep also moves to the next slide once the
 * running animations are done and the delay has passed.
 */
#include "screens/CMuseumAnimationScreen.h"

#include <GL/glew.h>

#include <cstdio>

#include "app/AppMain.h"
#include "base/Assertion.h"
#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "app/CommandDispatcher.h"
#include "base/ViewMapping.h"
#include "draw/AnimationRepeaters.h"
#include "draw/ArtTextures.h"
#include "draw/CAnimationTimer.h"
#include "draw/CTileArtRepeater.h"
#include "draw/DrawShapes.h"
#include "draw/EdgeExplanations.h"
#include "tools/MorphTrailDrawing.h"
#include "draw/PartnerRepeaters.h"
#include "draw/TextHelpers.h"
#include "draw/SymmetrySymbols.h"
#include "draw/TileFill.h"
#include "draw/TileMarkers.h"
#include "draw/TileOutline.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/MorphPathBuilder.h"
#include "screens/MorphPathDrawing.h"
#include "app/CSlideList.h"
#include "tile/heesch_base.h"
#include "tile/heesch_morph_trail.h"
#include "tools/CToolStack.h"
#include "tools/PencilTools.h"
#include "tools/ShapeTools.h"
#include "ui/CArrowTextButton.h"
#include "ui/CDrawToolButton.h"
#include "ui/CLabel.h"
#include "ui/CMatrixLabel.h"
#include "ui/CMyButton.h"
#include "ui/COptionsPane.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/UIStrings.h"

namespace {

// The starting transform for the tessellate calls below: the copies are placed relative to the key
// tile, and any shift of the whole plane comes from the GL matrix instead.
const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// These values serve both as the ids of the slide buttons and as the cases keyPressed switches on,
// so the two uses must stay equal.
const int kNextSlideKey = 129, kPrevSlideKey = 128;
// How long a resumed animation stands still before it moves, so that the tile is first seen at
// rest; resumeAnimation passes it to holdAnimations.
const int kHoldAfterTileChangeMs = 1000;

// The option rows: label, command.  "Path Morph" is prepared with them but
// lies beyond the pane's ten rows, so only its command reaches it.
const char* const kOptionLabels[] = {"Whole Tiles Only",      "Random Walk Algorithm",
                                     "Show Hands When Animating", "Show Poly Grid",
                                     "Data On Top",           "Show Isometry Rulers",
                                     "Show Morph Algorithm",  "Linear Morph",
                                     "Sederberg Morph. Alg.", "Show Rect. Repeat",
                                     "Path Morph"};
// Parallel to kOptionLabels: entry i is the command of label i. The states in syncOptionsPane
// follow the same order, so a new row must be added at the same place in all three. "Path Morph"
// (478) has to stay last, as the pane is made with fewer rows than there are entries.
const int kOptionIds[] = {449, 713, 902, 354, 355, 435, 475, 477, 476, 479, 478};

// Row order is shared with kNerdIds and with the states in syncNerdOptionsPane; a row moved in one
// must move in the others.
const char* const kNerdLabels[] = {"Show Tile Matrices",        "Show Inverse Matrices",
                                   "Show Tile Number",          "Show Block Number",
                                   "Show Tile Blocks",          "Show Destination Tile",
                                   "Show Tile Outlines Moving", "Show Isometry Labels",
                                   "Show Tile Moving Matrix",   "Show Tile Moving Label",
                                   "Show Big Bang Isometries",  "Color Code Key Tile",
                                   "Show Only Repeat Block",    "Data on Top"};
// Command 355 stands in both panes, since "Data on Top" is one flag shown in two places.
const int kNerdIds[] = {352, 353, 350, 351, 356, 357, 358, 361, 359, 360, 363, 364, 365, 355};

// Takes null, so a caller may pass whatever getButton gives it.
void setWidgetVisible(CMyButton* b, bool on) {
    if (b) b->setVisible(on);
}

}  // namespace

// ---- making ----------------------------------------------------------------------------

CMuseumAnimationScreen::CMuseumAnimationScreen(CMuseumScreenManager* manager) : CMorphPathScreen(manager) {
    // The widgets come first, because the methods that follow reach them by the index at which
    // they were added.
    makeWidgets();
    makePanes();
    m_bWholeTilesOnly = false;
    m_bTilingOverlay = true;
    m_bRandomWalk = false;
    m_bShowIsometryRulers = false;
    m_bShowMorphAlgorithm = false;
    m_titleLabel = -1;
    // The position is read from the slide list at each call rather than stored here, so the
    // counter and the slide show follow changes to the list. Being a replaceable function, it lets
    // another source stand in for the list.
    m_slideSource = [] {
        const CSlideList& list = slideList();
        return SlidePosition{list.getCurrentIndex(), list.getSlideCount()};
    };
    // The loops over mp_paneButtons run to m_numButtons, so the count must stay within the array's
    // room.
    TV_ASSERT(m_numButtons <= K_MAX_BUTTONS, "CMuseumAnimationScreen");
}

CMuseumAnimationScreen::~CMuseumAnimationScreen() {
    // The pencil-fun timer stops the tile's trace and the art's replay, so
    // it goes while the manager's tile and drawing still exist.
    delete m_pencilFunTimer;
    m_pencilFunTimer = nullptr;
    delete m_planeTimer;
    m_planeTimer = nullptr;
    delete m_buildReplay;
    m_buildReplay = nullptr;
    delete m_slideDelayTimer;
    m_slideDelayTimer = nullptr;
}

// Adds the widgets in the order of the widget indices. That order is a contract: kTop, kRight and
// layout's kPlaces are indexed by it, and getButton(kMainButton) and its like rely on it. A widget
// added in the middle needs an entry at the same place in each table.
void CMuseumAnimationScreen::makeWidgets() {
    static const float kWhite[3] = {1, 1, 1}, kBlack[3] = {0, 0, 0};
    char text[256];
    // Each call overwrites the one buffer, so a returned text must be used before the next call.
    auto ui = [&](int id) {
        getUIString(id, text, sizeof text);
        return text;
    };
    auto button = [&](int id, const char* label, const char* second, bool indicator) {
        return addButton(new CMyButton(0, 0, 0.5f, 0.1f, id, label, second, indicator));
    };
    addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, ui(1), 5, kWhite, true, false));
    addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, ui(11), 5, kWhite, false, false));
    addButton(new CArrowTextButton(0, 0, 0.5f, 0.1f, 'p', "4", true));
    // An indicator button gets two texts in one call. The first sits in the shared buffer, so the
    // second needs a buffer of its own or both labels would read the same.
    char second[64];
    auto indicator = [&](int id, int first) {
        getUIString(first + 1, second, sizeof second);
        return button(id, ui(first), second, true);
    };
    // The second text is the string after the first: 'a' uses strings 13 and 14, 'b' uses 15 and
    // 16.
    indicator('a', 13);
    indicator('b', 15);
    indicator('&', 17);
    indicator(914, 19);
    addButton(new CMatrixLabel(0, 0, 0.5f, 0.1f, 0, "Matrix", 8, kWhite));
    // The text is a placeholder: drawPlane replaces it with the description of the moving copy's
    // isometry while the tile grows. The index is kept to hide the label below.
    const int translate = addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, "Translate", 5, kBlack, false, true));
    button(kNextSlideKey, "Next Slide", "", false);
    button(kPrevSlideKey, "Prev. Slide", "", false);
    button('Y', "Start Slide Show", "Stop Slide Show", true);
    addButton(new CSlidingButtonControl(0, 0, 0.5f, 0.1f, 450, "Slider", 0, 2, 1, true));
    addButton(new CDrawToolButton(0, 0, 0, 0, 'C', "sound", "camera.txt", "camera.txt"));
    button('m', "Main", "", false);
    button(900, "Options...", "Options...", false);
    button(750, "Save", "", false);
    button(752, "Save As", "", false);
    button(416, "Choose Slide Folder...", "", false);
    indicator('W', 25);
    button(916, "Nerd Options...", "Nerd Options...", false);
    button(452, "Output Screen", "", false);
    getButton(translate)->setVisible(false);
    // The slider's knob zooms the view, and '+', '-' and '9' move the knob.
    setZoomSlider(kZoomSlider);
    // Top-anchored widgets measure from the top, right-anchored ones from the right.
    static const bool kTop[kWidgetCount] = {0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1,
                                            0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static const bool kRight[kWidgetCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1,
                                              1, 1, 0, 0, 1, 1, 1, 0, 0, 1};
    // The flags must agree with the right and top columns of kPlaces in layout. Entry 9, "Next
    // Slide", is set in both tables and is placed there from the right and from the top.
    for (int i = 0; i < m_numButtons; i++) {
        if (kTop[i]) mp_paneButtons[i]->setYFromOrigin(false);
        if (kRight[i]) mp_paneButtons[i]->setXFromOrigin(false);
        mp_paneButtons[i]->setFont(8);
    }
    getButton(kMainButton)->setXFromOrigin(true);
    // Both start disabled; updateWidgetStates asks the manager in each frame whether they may
    // open.
    getButton(kSaveButton)->setEnabled(false);
    getButton(kSaveAsButton)->setEnabled(false);
}

// Makes both panes hidden. The last argument of each repeats the id of the button that belongs to
// it, 900 for the options and 916 for the nerd options.
void CMuseumAnimationScreen::makePanes() {
    const int u10 = (int)(view_cm_scale * 10), u2 = (int)(view_cm_scale * 2);
    COptionsPane* options = new COptionsPane(kOptionLabels, kOptionIds, false, kOptionRows, u10, u10, 0, 900);
    options->setVisible(false);
    setOptionsPane(options);
    COptionsPane* nerd = new COptionsPane(kNerdLabels, kNerdIds, false, kNerdRows, u10, u2, 0, 916);
    nerd->setVisible(false);
    setDataPane(nerd);
}

// ---- layout ----------------------------------------------------------------------------

void CMuseumAnimationScreen::layout(int width, int height) {
    const float s = view_cm_scale;
    // The screens' convention: the bottom band holds the "top" row of buttons.
    const float L = m_origin_x, B = m_origin_y, R = m_bounds[2], T = m_bounds[3];
    // One entry per widget in creation order: which edge x and y are measured from, then position
    // and size in units of view_cm_scale. Offsets from the right or top edge are negative to point
    // inward. "Next Slide" with x = -4.61 and width 3.5 spans from 4.61 to 1.11 units left of the
    // right edge.
    static const struct {
        bool right, top;
        float x, y, w, h;
    } kPlaces[kWidgetCount] = {
        {0, 0, 3.78f, -0.02f, 33.5f, 1.75f}, {0, 1, 15.05f, -1.55f, 12.5f, 1.25f},
        {0, 1, 1.25f, -2.78f, 2, 1},         {0, 1, 4.05f, -2.8f, 4.75f, 1},
        {0, 1, 9.05f, -2.8f, 4, 1},          {0, 1, 13.23f, -2.8f, 4.5f, 1},
        {0, 1, 18.05f, -2.8f, 4, 1},         {0, 0, 1.53f, 1.98f, 9, 3},
        {0, 0, 1.53f, 5.23f, 12.25f, 1.75f}, {1, 1, -4.61f, -2.8f, 3.5f, 1},
        {1, 1, -8.36f, -2.8f, 3.5f, 1},      {1, 1, -14.86f, -1.55f, 6.25f, 1},
        {1, 0, -9.61f, 0.73f, 8.25f, 0.75f}, {1, 1, -8.11f, -2.8f, 3.14f, 2.33f},
        {0, 1, 0.5f, -1.53f, 3.25f, 1},      {0, 1, 4.55f, -1.55f, 4, 1},
        {1, 1, -4.75f, -2.8f, 3.5f, 1},      {1, 1, -4.61f, -1.55f, 3.5f, 1},
        {1, 1, -8.36f, -1.55f, 7.25f, 1},    {0, 1, 22.3f, -2.8f, 3.75f, 1},
        {0, 1, 9.17f, -1.55f, 5, 1},         {1, 1, -13.64f, -1.9f, 4.75f, 1.25f}};
    for (int i = 0; i < m_numButtons && i < kWidgetCount; i++) {
        CMyButton* b = mp_paneButtons[i];
        const auto& p = kPlaces[i];
        // Places are computed afresh from the current bounds at each layout, so repeated resizing
        // adds up no error and an earlier special placing is undone.
        b->setPaneOrigin(L, B);
        b->setOrigin((p.right ? R : L) + p.x * s, (p.top ? T : B) + p.y * s);
        b->setWidthHeigth(p.w * s, p.h * s);
    }
    // A window too narrow for "Output Screen" right of the step label and
    // "Morph" (some 41 cm) has it on the top band, where the web address
    // stands otherwise (left out there, as the laser-cut screen does in such
    // a window): on the frame, not over the picture.
    const bool narrow = R - 13.64f * s < L + 27.8f * s;
    // The test above holds when the window is narrower than 27.8 + 13.64 = 41.44 units. The loop
    // has already given the button its usual place; this overrides it, and the next layout of a
    // wider window puts it back.
    if (narrow) {
        mp_paneButtons[kOutputButton]->setOrigin(L + 15.5f * s, B + 0.15f * s);
        mp_paneButtons[kOutputButton]->setWidthHeigth(4.75f * s, s);
    }
    // Set both ways, so that the web address returns when the window is widened again.
    mp_paneButtons[kWebLabel]->setVisible(!narrow);
    CMuseumScreens::layout(width, height);
}

// ---- the slide show ----------------------------------------------------------------------

CMuseumAnimationScreen::SlidePosition CMuseumAnimationScreen::getSlidePosition() const {
    // Without a source a default position is returned, so callers must test the count before using
    // the index.
    return m_slideSource ? m_slideSource() : SlidePosition{};
}

// Starting makes no delay timer, so the first idle tick that finds the animations done moves to
// the next slide at once. Stopping drops the delay, so a later start does not wait out the rest of
// it.
void CMuseumAnimationScreen::toggleSlideShow() {
    if (m_bSlideShowRunning) {
        m_bSlideShowRunning = false;
        delete m_slideDelayTimer;
        m_slideDelayTimer = nullptr;
    } else {
        m_bSlideShowRunning = true;
    }
}

// After this restoreAnimationState finds nothing to resume.
void CMuseumAnimationScreen::clearSavedAnimationState() {
    m_savedAnimation = kNoAnimation;
    m_bSavedPlaneTimer = false;
}

// Each running animation can hold the slide back, and with none running the answer is true. The
// morph and the sliding plane are not asked, so they do not keep a slide on the screen.
bool CMuseumAnimationScreen::isReadyForNextSlide() {
    bool ready = true;
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (m_pencilFunTimer) ready = m_pencilFunTimer->isDone();
    if (tile && m_buildReplay) {
        CToolStack* drawing = m_manager->getCurrentDrawing();
        if (drawing && !m_buildReplay->isReplayIdle(tile, drawing)) ready = false;
    }
    if (m_animationTimer) ready = ready && m_animationTimer->isDone();
    // A growth counts as done from 95 per cent on: at a fraction of 0.94 the slide waits, at 0.95
    // it may go.
    if (tile && tile->m_bGrowing && tile->getGrowthFraction() < 0.95f) ready = false;
    return ready;
}

void CMuseumAnimationScreen::advanceSlideIfReady() {
    // An empty list has no next slide: asking for one would only report the
    // missing file after every delay.
    if (getSlidePosition().count <= 0) return;
    if (!isReadyForNextSlide()) return;
    // The same command the next-slide key sends, so the show and the key take one path.
    processCommand(765);
    delete m_slideDelayTimer;
    // While this timer exists idleStep does not come here again; that is what keeps each slide on
    // the screen for the delay even when nothing animates.
    m_slideDelayTimer = new CAnimationTimer(0, 3, 0.1f, 1, 100, 0, true, true, CAnimationTimer::kNoIntegerPause);
}

// ---- the animations ----------------------------------------------------------------------

void CMuseumAnimationScreen::toggleInfinitePlane() {
    // A toggle clears the pause in both directions, because idleStep moves nothing while paused
    // and the plane just started would stand still.
    m_bPaused = false;
    if (m_planeTimer) {
        delete m_planeTimer;
        m_planeTimer = nullptr;
    } else if (CHeeschBase* tile = m_manager->getCurrentTile()) {
        float v1h = 0, v1v = 0, v2h = 0, v2v = 0;
        tile->getTranslationVectors(v1h, v1v, v2h, v2v);
        // The pencil trace and the replay may go on while the plane slides, and stopAnimation
        // would end them, so it is left out when either runs. m_planeTimer is null at this point,
        // so stopAnimation does not call back into this method.
        if (!m_pencilFunTimer && !m_buildReplay) stopAnimation();
        // The timer is given the tile's two lattice translations, read just above. Without a tile
        // there are none, and the toggle makes no timer.
        m_planeTimer = new CInfinitePlaneTimer(0, 1, 0.01f, 1, 14, 14, true, false, TilePoint{v1h, v1v},
                                               TilePoint{v2h, v2v}, 0.001f, 0);
    }
    postRedisplay();
}

void CMuseumAnimationScreen::toggleBuildTile(bool immediate) {
    // "immediate" matters only for a start, where it is handed to the replay; the branch that
    // stops ignores it.
    m_bPaused = false;
    CHeeschBase* tile = m_manager->getCurrentTile();
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (m_buildReplay) {
        // Everything the replay has undone is redone: the design is whole again.
        if (tile && drawing) m_buildReplay->stopHistoryReplay(tile, drawing);
        delete m_buildReplay;
        m_buildReplay = nullptr;
        // The art textures may hold the half-built drawing, so they must be captured again from
        // the whole one.
        m_bRedrawArt = true;
    } else if (tile && drawing) {
        // Safe from recursion because m_buildReplay is null in this branch. It also comes before
        // the undo counts are read, since ending the pencil trace may take its ground rectangle
        // out of the drawing.
        stopAnimation();
        // A design without a single step has nothing to replay: the other animations are stopped,
        // but m_buildReplay stays null and the screen shows the plain tile.
        if (drawing->getUndoCount() + tile->getEditUndoCount() > 0) {
            // The steps replay in the order they were made, as the design's
            // order holds them; an order that does not hold every step
            // (a tile made before it was kept) replays tile steps first.
            // The drawing's steps are its whole history: a tool a deletion
            // holds was made by a step of its own.
            const CUndoStack& order = m_manager->getUndoOrder();
            // The replay works on a copy, so stepping through it leaves the manager's own order of
            // undo steps as it was.
            m_buildReplay = new CUndoStack(order);
            // Both counts must match the order's. A tile with 5 edits whose order knows 3 tile
            // steps, for example, gets its order rebuilt from the two stacks, since otherwise 2
            // edits would be missing from the replay.
            if (order.countUndoOfKind(CUndoOrder::kTileStep) != tile->getEditUndoCount() ||
                order.countUndoOfHistory(CUndoOrder::kPaintStep) != drawing->getHistoryUndoCount())
                m_buildReplay->rebuildFromStacks(tile, drawing);
            m_buildReplay->startHistoryReplay(tile, drawing, immediate);
        }
    }
    // The tile's shape may have changed with the replay's start or end, so its display list has to
    // be rebuilt.
    m_bTileListDirty = true;
    postRedisplay();
}

// Null outside the show, and also during it when no rectangle was laid: without a drawing, with a
// white or missing first colour, or when the stack did not take it.
CDrawTool* CMuseumAnimationScreen::getPencilFunRect() const { return m_pencilFunRect; }

void CMuseumAnimationScreen::togglePencilFun() {
    // A second call ends the show and puts back what the first one changed: the overlay and colour
    // flags, the drawing's bottom tool and its replay floor.
    m_bPaused = false;
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (m_pencilFunTimer) {
        // The timer goes first, because deleting it stops the tile's trace and the art's replay;
        // the rectangle may be taken out only when no replay still runs over the tools.
        delete m_pencilFunTimer;
        m_pencilFunTimer = nullptr;
        m_bTilingOverlay = m_bPencilFunKeptOverlay;
        m_bRedrawArt = true;
        // Only the rectangle the show put there goes, and only while it is
        // still the drawing's bottom tool.
        if (m_pencilFunRect && drawing && drawing->getTool(0) == m_pencilFunRect)
            delete m_manager->undoOrderForEdits().takeToolOutForGood(*drawing, 0);
        // The floor of 1 stood for the rectangle. With it gone the lowest tool is the user's own
        // and must be replayed again like the others.
        if (drawing) drawing->setReplayFloor(0);
        m_pencilFunRect = nullptr;
        m_bShowColors = m_bPencilFunKeptColors;
        return;
    }
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    // Ends a running build replay too, so that the trace starts from the whole design.
    // m_pencilFunTimer is still null, so this method is not entered again.
    stopAnimation();
    m_pencilFunTimer = new CPencilFunTimer(0, 1, 0.1f, 3, 20, 2000, true, false, tile, drawing);
    float bounds[4] = {0, 0, 0, 0};
    // The display copy's bounds, as two opposite corners; they become the corners of the rectangle
    // laid under the art.
    tile->getDisplayCopyBounds(bounds, 0, 0);
    float colors[8][3];
    const int n = m_manager->getCurrentTileColors(colors);
    // With colours off there is no first colour to lay under the art.
    const bool white = n <= 0 || (colors[0][0] == 1 && colors[0][1] == 1 && colors[0][2] == 1);
    if (!white && drawing) {
        filledRectTool* rect = new filledRectTool(bounds[0], bounds[1], colors[0], 1, false, false);
        rect->setP2(bounds[2], bounds[3]);
        // The tool count tells whether the stack took the rectangle. Only then is it remembered,
        // since the stop branch removes the bottom tool by comparing it with this pointer.
        const int before = drawing->getToolCount();
        drawing->insertToolAtBottom(rect);
        m_pencilFunRect = drawing->getToolCount() > before ? rect : nullptr;
        // The rectangle is the ground the art is replayed on, laid whole
        // when the art comes: swept row by row like a painted rectangle it
        // would hold back every stroke and fill of the art for as long as a
        // painted one of the tile's size takes (most of a minute on a slow
        // machine), the copies showing the tile's bare colour meanwhile.
        if (m_pencilFunRect) drawing->setReplayFloor(1);
    }
    // Both flags are kept before they are switched off. The stop branch writes them back, so a
    // change made to either while the show runs does not outlast it.
    m_bPencilFunKeptOverlay = m_bTilingOverlay;
    m_bPencilFunKeptColors = m_bShowColors;
    m_bTilingOverlay = false;
    m_bShowColors = false;
}

// The replay undoes and redoes the tile's own edits, so a morph started during it would work on a
// half-built tile. Toggling it off redoes the steps first.
void CMuseumAnimationScreen::beforeMorphStarts() {
    if (m_buildReplay) toggleBuildTile(false);
}

// Each toggle is called only when its animation runs, so here it can only switch off. The branches
// that switch off do not call stopAnimation, which keeps this free of recursion.
void CMuseumAnimationScreen::stopAnimation() {
    CMuseumScreens::stopAnimation();
    // A growth asked for but not yet started by a frame is stopped too:
    // otherwise the next frame would start it beside what replaced it.
    m_bStartGrowth = false;
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (m_planeTimer) toggleInfinitePlane();
    if (m_buildReplay) toggleBuildTile(false);
    if (m_pencilFunTimer) togglePencilFun();
    if (tile && tile->m_bMorphing) toggleMorph();
    // Last, so that no pause is left over for the next animation.
    m_bPaused = false;
}

// Without a tile the answer is 0 even if a timer object still exists, in line with idleStep, which
// then steps nothing.
int CMuseumAnimationScreen::isAnimating() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return 0;
    if (tile->m_bPencilTrace || tile->m_bGrowing || m_animationTimer || m_planeTimer || m_buildReplay ||
        m_pencilFunTimer)
        return 1;
    return tile->m_bMorphing ? 1 : 0;
}

// Names one kind, the first that matches. The sliding plane is not among them, because it can run
// beside another animation; saveAnimationState records it separately.
int CMuseumAnimationScreen::getRunningAnimation() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (m_buildReplay) return kBuildTile;
    if (m_pencilFunTimer) return kPencilFun;
    if (m_animationTimer) return kBigBang;
    if (tile && tile->m_bGrowing) return kTessellating;
    if (tile && tile->m_bMorphing) return kMorph;
    return kNoAnimation;
}

// The calls are toggles, so the kind must not be running already: resuming a running animation
// would stop it.
void CMuseumAnimationScreen::resumeAnimation(int kind) {
    switch (kind) {
        case kTessellating: toggleTileGrowth(); break;
        case kBuildTile: toggleBuildTile(true); break;
        case kPencilFun: togglePencilFun(); break;
        case kBigBang: toggleAnimationTimer(false, 3, true); break;
        case kMorph: toggleMorph(); break;
        default: break;
    }
    // Comes after the start, so the animation exists but idleStep holds it for a second.
    holdAnimations(kHoldAfterTileChangeMs);
}

void CMuseumAnimationScreen::holdAnimations(int ms) {
    m_bHoldAnimations = true;
    // A negative time counts as no wait. Cast directly, -1 ms would become the largest unsigned
    // value, a hold of weeks.
    m_holdUntil = deadlineIn(ms < 0 ? 0u : (unsigned int)ms);
}

void CMuseumAnimationScreen::saveAnimationState() {
    m_savedAnimation = getRunningAnimation();
    m_bSavedPlaneTimer = false;
    if (m_planeTimer) {
        // The velocity must be saved while this timer still exists; restoreAnimationState asks a
        // newly made timer to take it up again.
        m_planeTimer->saveVelocity();
        m_bSavedPlaneTimer = true;
    }
}

// The saved state is not used up here. As the resuming calls are toggles, a second restore would
// work against the first unless clearSavedAnimationState or a new save comes between.
void CMuseumAnimationScreen::restoreAnimationState() {
    // Goes before the plane: starting the build replay or the pencil trace calls stopAnimation,
    // which would end a plane restored earlier, while the plane's own start spares those two.
    if (m_savedAnimation > 0) resumeAnimation(m_savedAnimation);
    if (m_bSavedPlaneTimer) {
        toggleInfinitePlane();
        if (m_planeTimer) m_planeTimer->restoreVelocity();
    }
}

// One tick. Each running animation is stepped and true is returned when at least one changed the
// picture. Finished timers are deleted here, which is how the rest of the screen learns that they
// ended.
bool CMuseumAnimationScreen::idleStep() {
    bool redraw = false;
    if (m_bHoldAnimations && hasClockPassed(m_holdUntil)) m_bHoldAnimations = false;
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return false;
    CToolStack* drawing = m_manager->getCurrentDrawing();
    // A paused or held screen moves nothing, not even the slide show, unless a single step was
    // asked for with 'n'.
    if ((m_bPaused || m_bHoldAnimations) && !m_bStepOnce) {
        // With nothing left to animate the pause and the hold are dropped; otherwise the next
        // animation would start frozen.
        if (!isAnimating()) m_bPaused = m_bHoldAnimations = false;
        return false;
    }
    // Used up by this tick, so one key press gives one step.
    m_bStepOnce = false;
    if (tile->m_bGrowing && tile->stepTessellationGrowth()) redraw = true;
    // The tile gets the paths only in path mode. They may exist without being in use, after a
    // change to the linear or turtle morph.
    if (tile->m_bMorphing && tile->stepMorph(m_bPathMorph ? m_morphPaths : nullptr, nullptr)) {
        redraw = true;
        m_bTileListDirty = true;
    }
    if (m_pencilFunTimer && m_pencilFunTimer->tick()) {
        redraw = true;
        // Only the art's replay changes the drawing. While just the outline is traced the textures
        // stay valid, and capturing them again each tick would be wasted work.
        if (m_pencilFunTimer->isReplayingArt()) m_bRedrawArt = true;
    }
    if (m_animationTimer) {
        if (m_animationTimer->tick()) redraw = true;
        if (m_animationTimer->isFinished()) {
            delete m_animationTimer;
            m_animationTimer = nullptr;
        }
    }
    if (m_planeTimer) {
        if (m_planeTimer->tick()) redraw = true;
        if (m_planeTimer->isFinished()) {
            delete m_planeTimer;
            m_planeTimer = nullptr;
        }
    }
    if (m_buildReplay && drawing) {
        // Read before the step, because the step may end the drawing's animation, and it would
        // then no longer show that this was a step of the art.
        const bool undoAnimating = drawing->isUndoAnimating();
        if (m_buildReplay->stepHistoryReplayWithAnimations(tile, drawing)) {
            redraw = true;
            // A step of the art asks for its capture again; a step of the
            // tile leaves a capture asked for before it (by an earlier tick
            // whose frame has not come yet) asked for.
            if (undoAnimating) m_bRedrawArt = true;
        }
    }
    // When the delay runs out the timer becomes null, so the test below can go to the next slide
    // in this same tick.
    if (m_slideDelayTimer && m_slideDelayTimer->tick() && m_slideDelayTimer->isFinished()) {
        delete m_slideDelayTimer;
        m_slideDelayTimer = nullptr;
    }
    // Only a slide show replaces the tile by itself: in design mode the
    // tile is the user's design.
    if (m_bSlideShowMode && m_bSlideShowRunning && !m_slideDelayTimer) advanceSlideIfReady();
    return redraw;
}

// ---- state -------------------------------------------------------------------------------

void CMuseumAnimationScreen::tileChanged() {
    CMuseumScreens::tileChanged();
    // The paths were built for the points of the former tile and do not fit the new one. Path mode
    // goes with them, as it needs paths.
    dropMorphPaths();
    m_bPathMorph = false;
    m_bTileListDirty = true;
    m_bRedrawArt = true;
}

void CMuseumAnimationScreen::syncOptionsPane() {
    // In the order of kOptionLabels. Linear has no flag of its own: it is on when neither the
    // Sederberg nor the path morph is, so exactly one of the three rows is set as long as those
    // two are not both on.
    const bool states[kOptionRows + 1] = {m_bWholeTilesOnly,
                                          m_bRandomWalk,
                                          m_bShowHands,
                                          m_bShowPolyGrid,
                                          m_bDataOnTop,
                                          m_bShowIsometryRulers,
                                          m_bShowMorphAlgorithm,
                                          !m_bSederbergMorph && !m_bPathMorph,
                                          m_bSederbergMorph,
                                          m_bShowRectRepeat,
                                          m_bPathMorph};
    // The pane takes as many states as it has rows.
    if (m_optionsPane) m_optionsPane->setButtonStates(states, kOptionRows + 1);
}

void CMuseumAnimationScreen::syncNerdOptionsPane() {
    // In the order of kNerdLabels, with one state for each row.
    const bool states[kNerdRows] = {m_bShowTileMatrices,   m_bShowInverseMatrices, m_bShowTileNumber,
                                    m_bShowBlockNumber,    m_bShowTileBlocks,      m_bShowDestinationTile,
                                    m_bShowMovingOutlines, m_bShowIsometryLabels,  m_bShowMovingMatrix,
                                    m_bShowMovingLabel,    m_bShowBigBangIsometries, m_bColorCodeKeyTile,
                                    m_bRepeatBlockOnly,    m_bDataOnTop};
    if (m_dataPane) m_dataPane->setButtonStates(states, kNerdRows);
}

// ---- input ---------------------------------------------------------------------------------

bool CMuseumAnimationScreen::movedRepeatRect(CHeeschBase* tile, float rect[4]) const {
    // Gives the tile's rectangular repeat shifted to where the user dragged it. With an offset of
    // (2, -1) the rectangle {0, 0, 10, 6} becomes {2, -1, 12, 5}. On false the rectangle must not
    // be used.
    if (!tile || !tile->getRectangularRepeat(rect)) return false;
    rect[0] += m_repeatRectOffset[0], rect[2] += m_repeatRectOffset[0];
    rect[1] += m_repeatRectOffset[1], rect[3] += m_repeatRectOffset[1];
    return true;
}

// A press is offered in turn to the path handling of the base, the repeat rectangle, the sliding
// plane and the pan; the first that takes it ends the search.
int CMuseumAnimationScreen::mouseDown(float x, float y, int modifiers) {
    m_bDraggingRepeatRect = false;
    ContentPress press;
    int answer = 0;
    if (beginPathPress(x, y, modifiers, {m_morphPaths}, press, answer)) return answer;
    const float* p = press.tile;
    CHeeschBase* tile = m_manager->getCurrentTile();
    float r[4];
    // The comparisons are strict, so a press exactly on the rectangle's border goes on to the
    // plane.
    if (tile && m_bShowRectRepeat && movedRepeatRect(tile, r) && p[0] > r[0] && p[0] < r[2] && p[1] > r[1] &&
        p[1] < r[3]) {
        m_bDraggingRepeatRect = true;
        // The press point and the offset at that time are kept, so that mouseDrag can compute the
        // new offset from the start of the drag.
        m_repeatDragStart[0] = p[0], m_repeatDragStart[1] = p[1];
        m_repeatOffsetAtDragStart[0] = m_repeatRectOffset[0];
        m_repeatOffsetAtDragStart[1] = m_repeatRectOffset[1];
        return 1;
    }
    // A plain drag moves the plane, starting the plane timer when there is none; that start may
    // stop other animations. Shift pans the view instead, but only while no morph paths exist.
    if (!press.shift || m_morphPaths) {
        if (!m_planeTimer) toggleInfinitePlane();
        // Tested again, because without a tile the toggle makes no timer.
        if (m_planeTimer) m_planeTimer->startDrag(p[0], p[1]);
        return 1;
    }
    startPan(x, y);
    return 1;
}

int CMuseumAnimationScreen::mouseDrag(float x, float y) {
    float p[2];
    viewToTile(x, y, p);
    if (m_planeTimer && m_planeTimer->isDragging()) {
        m_planeTimer->dragTo(p[0], p[1]);
        postRedisplay();
        return 1;
    }
    if (m_bDraggingRepeatRect) {
        // Computed from the start of the drag, not from the last move, so rounding does not add
        // up. With a starting offset of 2 and a press at 5, the pointer at 9 gives 2 + 9 - 5 = 6.
        m_repeatRectOffset[0] = m_repeatOffsetAtDragStart[0] + p[0] - m_repeatDragStart[0];
        m_repeatRectOffset[1] = m_repeatOffsetAtDragStart[1] + p[1] - m_repeatDragStart[1];
        postRedisplay();
        return 1;
    }
    if (m_bDraggingPath && m_morphPaths && m_morphPaths->toolStackMouseDrag(p[0], p[1], false, false)) {
        CHeeschBase* tile = m_manager->getCurrentTile();
        // During a morph the bent path takes effect at once: the current frame is applied again
        // with the changed paths, even if the morph is paused, and the display list must follow.
        if (tile && tile->m_bMorphing) {
            tile->applyMorphFrame(m_morphPaths, nullptr);
            m_bTileListDirty = true;
        }
        postRedisplay();
        return 1;
    }
    return CMuseumScreens::mouseDrag(x, y);
}

int CMuseumAnimationScreen::mouseUp(float x, float y) {
    m_bDraggingRepeatRect = false;
    if (m_planeTimer && m_planeTimer->isDragging()) {
        // Ends the drag but leaves the timer in place, so the plane remains under its control
        // until it finishes or is toggled off.
        m_planeTimer->releaseDrag();
        return 1;
    }
    if (m_bDraggingPath) {
        m_bDraggingPath = false;
        return 1;
    }
    return CMuseumScreens::mouseUp(x, y);
}

void CMuseumAnimationScreen::previousStep() {
    // A slide, or a design opened from a file, came from outside the guided
    // flow: back is the main menu.  A design made in the flow goes back to
    // its art, also once it has been saved.
    if (m_bSlideShowMode || m_manager->isOpenedFromFile())
        processCommand(783);
    else
        m_manager->showArtEditScreen();
}

// Picks the turtle or the linear morph and leaves path mode. The tile carries its own copy of the
// choice, so both must be set before the morph is restarted.
void CMuseumAnimationScreen::setMorphAlgorithm(bool sederberg, CHeeschBase* tile) {
    m_bSederbergMorph = sederberg;
    m_bPathMorph = false;
    if (tile) tile->m_bTurtleMorph = sederberg ? 1 : 0;
    restartMorph(tile);
}

int CMuseumAnimationScreen::keyPressed(int key, int x, int y, int modifiers) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    // The shared morph keys go first; one that is taken there does not reach the cases below.
    if (morphOptionKey(key, tile)) return 1;
    switch (key) {
        case 'C': {
            float r[4];
            // Copies the rectangle only when it is both shown and available, so the key follows
            // what the user sees; a tile without a rectangular repeat falls back to the other copy
            // command.
            if (m_bShowRectRepeat && tile && tile->getRectangularRepeat(r))
                copyRectRepeatToClipboard(m_repeatRectOffset);
            else
                processCommand(789);
            return 1;
        }
        case 'a': toggleTileGrowth(); return 1;
        case 'b': toggleAnimationTimer(false, 3, true); return 1;
        case ' ': m_bPaused = !m_bPaused; return 1;
        case 'p': previousStep(); return 1;
        case 'w': m_bWholeTilesOnly = !m_bWholeTilesOnly; return 1;
        case '&': togglePencilFun(); return 1;
        // Keys for options go through doCommand, so the key and the pane's row change the same
        // state in the same way.
        case 'z': doCommand(359, nullptr); return 1;
        case 'x': doCommand(360, nullptr); return 1;
        case 'R':
        case 'r': doCommand(713, nullptr); return 1;
        // Lets a paused animation take one step; idleStep clears the flag when it takes it.
        case 'n': m_bStepOnce = true; return 1;
        case 'k':
            m_bFullWindow = !m_bFullWindow;
            if (m_bFullWindow) closePanes();
            return 1;
        case 'v': doCommand(362, nullptr); return 1;
        case '7': m_bTilingAnimationFlag = !m_bTilingAnimationFlag; return 1;
        case kNextSlideKey:
            // Outside slide-show mode the key is still taken but does nothing, so the user's
            // design is not replaced.
            if (m_bSlideShowMode) processCommand(765);
            return 1;
        case kPrevSlideKey:
            if (m_bSlideShowMode)
                processCommand(766);
            else
                previousStep();
            return 1;
        case 'Y':
            // The show replaces the tile: only in slide-show mode, never
            // over the user's design.
            if (m_bSlideShowMode) toggleSlideShow();
            return 1;
        case '8': m_manager->showMorphEditorScreen(); return 1;
        case '4': doCommand(916, nullptr); return 1;
        case 'j': m_bShowTranslationLattice = !m_bShowTranslationLattice; return 1;
        case '~': toggleSingleTile(); return 1;
        default: break;
    }
    if (key == ':' && tile) {
        tile->m_bMorphPathMode = !tile->m_bMorphPathMode;
        return 1;
    }
    return CMuseumScreens::keyPressed(key, x, y, modifiers);
}

int CMuseumAnimationScreen::doCommand(int id, const void* argument) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    float r[4];
    switch (id) {
        case 365: m_bRepeatBlockOnly = !m_bRepeatBlockOnly; return 1;
        case 476: setMorphAlgorithm(true, tile); return 1;
        case 477: setMorphAlgorithm(false, tile); return 1;
        // A running morph is stopped, the paths are built if there are none, and the morph is
        // started again, so it runs from its beginning with the paths. Whether it ran is noted
        // first, because the first toggle clears the flag.
        case 478: {
            m_bSederbergMorph = false;
            const bool morphed = tile && tile->m_bMorphing;
            if (tile) tile->m_bTurtleMorph = 0;
            if (morphed) toggleMorph();
            if (!m_morphPaths) buildMorphPaths();
            // Without paths (too many moving points) the morph stays linear.
            m_bPathMorph = m_morphPaths != nullptr;
            if (morphed) toggleMorph();
            return 1;
        }
        case 713:
            m_bRandomWalk = !m_bRandomWalk;
            if (tile) tile->m_bGrowthRandom = m_bRandomWalk ? 1 : 0;
            // A growth under way is stopped and started again, since its order is chosen at the
            // start. Without the restart the new setting would show only in the next growth.
            if (tile && tile->m_bGrowing) {
                toggleTileGrowth();
                toggleTileGrowth();
            }
            return 1;
        case 780:
            // The copy follows the picture: with the repeat rectangle shown the rectangle is
            // copied, else the base's copy command runs.
            if (m_bShowRectRepeat && tile && tile->getRectangularRepeat(r)) return doCommand(797, nullptr);
            return CMuseumScreens::doCommand(798, nullptr);
        case 797:
            // The rectangle where the user dragged it.
            if (tile && tile->getRectangularRepeat(r)) copyRectRepeatToClipboard(m_repeatRectOffset);
            return 1;
        case 914: toggleBuildTile(true); return 1;
        default: break;
    }
    return CMuseumScreens::doCommand(id, argument);
}

int CMuseumAnimationScreen::isCommandEnabled(int id) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    switch (id) {
        // The rectangle can be copied only from a still picture. Null is passed because only the
        // answer matters here, not the rectangle.
        case 797: return !isAnimating() && tile && tile->getRectangularRepeat(nullptr) ? 1 : 0;
        case 801: return 1;
        case 752: return m_bSlideShowMode ? 0 : 1;
        default: return CMuseumScreens::isCommandEnabled(id);
    }
}

// ---- display ---------------------------------------------------------------------------------

void CMuseumAnimationScreen::updateWidgetStates(CHeeschBase* tile) {
    // These two go to 0 in each frame, and drawPlane sets the one whose animation it draws to 1.
    // So this method has to run before the tessellation is drawn; the other buttons are set
    // directly from their state.
    getButton(kTessellatingButton)->setLabelState(0);
    getButton(kBigBangButton)->setLabelState(0);
    getButton(kPencilFunButton)->setLabelState(m_pencilFunTimer ? 1 : 0);
    getButton(kBuildTileButton)->setLabelState(m_buildReplay ? 1 : 0);
    getButton(kMorphButton)->setLabelState(tile && tile->m_bMorphing ? 1 : 0);
    const bool show = m_bSlideShowMode;
    // Slide widgets and design widgets exclude each other, and some share a place in the layout,
    // so both groups must be set from the same flag.
    for (int i : {kSlideShowButton, kPrevSlideButton, kNextSlideButton, kChooseFolderButton})
        setWidgetVisible(getButton(i), show);
    for (int i : {kCameraButton, kPrevArrow, kSaveButton, kSaveAsButton, kStepLabel, kOutputButton})
        setWidgetVisible(getButton(i), !show);
    // Open as the File menu's Save and Save As are: Save while the design
    // has the changes "Main" would ask about.
    getButton(kSaveButton)->setEnabled(!show && m_manager->isCommandEnabled(750) == 1);
    getButton(kSaveAsButton)->setEnabled(!show && m_manager->isCommandEnabled(752) == 1);
    if (show) getButton(kSlideShowButton)->setLabelState(m_bSlideShowRunning ? 1 : 0);
}

void CMuseumAnimationScreen::drawTexturedTessellation() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    float colors[8][3];
    const int n = m_manager->getCurrentTileColors(colors);
    // Reads the textures that renderArtToTextures filled, so a changed drawing has to be captured
    // before this is drawn; drawTessellationFrame does so at its start.
    CTileArtTextureRepeater art(m_manager->getCurrentDrawing(), n, colors, artTextureNames,
                                m_tileDisplayList, m_manager->getOutlineKeyTile());
    art.setRepeatBlockOnly(m_bRepeatBlockOnly);
    tile->tessellate(kIdentity, art);
}

// Chooses one picture by the first state that holds: growth, pencil trace, big bang, then the
// still view with or without textures. Each of the first four branches returns, so the vector
// drawing at the end is reached only when none applies.
void CMuseumAnimationScreen::drawPlane(CHeeschBase* tile, CToolStack* drawing, bool textured, bool planeRuns) {
    float colors[8][3];
    if (tile->m_bGrowing) {
        Matrix3x3 move;
        // The copies as the still view shows them: from the art textures
        // (the art clipped to each copy, in the copy's colour variant) when
        // the still view uses them.
        if (textured)
            drawTexturedTessellationPlane(tile, drawing, &move);
        else
            drawTessellationPlane(tile, drawing, &move);
        // Filled in only after the plane is drawn, because "move" gets its value from the drawing
        // call. drawTessellationFrame hid both labels before, so they disappear again in the frame
        // after the growth ends.
        getButton(kTessellatingButton)->setLabelState(1);
        // The moving copy's matrix and isometry, with their options.
        static_cast<CMatrixLabel*>(getButton(kMatrixLabel))->setMatrix(move);
        char text[128];
        describeIsometry(move, text);
        getButton(kIsometryLabel)->setLabel(text);
        setWidgetVisible(getButton(kMatrixLabel), m_bShowMovingMatrix);
        setWidgetVisible(getButton(kIsometryLabel), m_bShowMovingLabel);
        return;
    }
    if (tile->m_bPencilTrace) {
        // The key tile is marked in grey only while the plane slides, to tell the tile at work
        // from its moving copies.
        if (planeRuns && m_bColorCodeKeyTile) {
            const float grey[3] = {0.9f, 0.9f, 0.9f};
            fillTileColored(tile->m_displayTile, grey, m_tileDisplayList);
        }
        drawPencilTracePlane(tile);
        return;
    }
    if (m_animationTimer) {
        getButton(kBigBangButton)->setLabelState(1);
        if (!textured) {
            drawBigBangPlane(tile, drawing);
            return;
        }
        // The art from its textures: one textured fill a copy rather than
        // every tool of the drawing in every flying copy.
        const int n = m_manager->getCurrentTileColors(colors);
        drawWithDataOverlay(tile, [&] {
            CBigBangPlaneAnimRepeater bang(drawing, n, colors, true, artTextureNames, m_tileDisplayList,
                                           m_manager->getOutlineKeyTile(), m_bShowBigBangIsometries);
            bang.setAnimationStep(m_animationTimer->getValue(), true, true, false, m_bShowBigBangIsometries);
            tile->tessellate(kIdentity, bang);
        });
        glColor3f(0, 0, 0);
        return;
    }
    if (textured) {
        drawTexturedTessellation();
        // The outlines come after the art so that the fills do not cover them.
        CTileDrawRepeater outlines;
        outlines.setRepeatBlockOnly(m_bRepeatBlockOnly);
        tile->tessellate(kIdentity, outlines);
        if (m_bDataOnTop) {
            CTileGridRepeater overlay(m_bShowTileNumber, m_bShowBlockNumber, m_bShowTileMatrices, m_bShowPolyGrid,
                                      m_bShowInverseMatrices, m_bShowIsometryLabels);
            tile->tessellate(kIdentity, overlay);
        }
        return;
    }
    const int n = m_manager->getCurrentTileColors(colors);
    // Runs without a drawing too when colours are on, as the tiles then still need their fill.
    if (drawing || m_manager->getShowColors()) {
        CTileArtRepeater art(nullptr, drawing, n, colors, m_tileDisplayList, m_manager->getOutlineKeyTile());
        // No art textures carry the raster tools (pictures, bucket fills)
        // here: they are drawn with the vectors, as the growth draws them.
        art.setSkipRaster(false);
        art.setRepeatBlockOnly(m_bRepeatBlockOnly);
        tile->tessellate(kIdentity, art);
    }
    CTileDrawRepeater outlines(true, false, m_bShowHotSpots);
    outlines.setRepeatBlockOnly(m_bRepeatBlockOnly);
    tile->tessellate(kIdentity, outlines);
}

void CMuseumAnimationScreen::drawMorphAids(CHeeschBase* tile) {
    if (!m_bShowMorphAlgorithm || !tile->m_bMorphing) return;
    // Null outside path mode even if paths exist, so the aids show the morph actually in use.
    CToolStack* paths = m_bPathMorph ? m_morphPaths : nullptr;
    // The last argument is true for the linear morph only, the one that is neither turtle nor
    // path; those two get the trail drawn below instead.
    drawMorphTarget(tile, true, !tile->m_bTurtleMorph && !paths);
    if (tile->m_bTurtleMorph || paths) morph_paths::drawMorphTrailToCurrentFrame(tile);
    const CTileGeometry& key = tile->m_masterTile;
    // The label's place is read from edges 2 and 3, so at least four edges are needed; a triangle
    // gets no label.
    if (key.numberEdges > 3) {
        char text[32];
        std::snprintf(text, sizeof text, "t = %0.2f", tile->getMorphParameter());
        glColor3f(1, 1, 1);
        // Halfway between the first points of edges 2 and 3: at 4 and 10 the text is placed at 7.
        const float x = (key.edges[2][0].h + key.edges[3][0].h) / 2;
        drawMultilineString(text, x, key.edges[3][0].v + view_cm_scale, 5, view_cm_scale / 2);
        glColor3f(0, 0, 0);
    }
}

// Draws one frame in a fixed order: bring textures, geometry and display list up to date, set the
// view, settle which copies are visible, then draw the plane and its aids on top. The later steps
// use what the earlier ones prepared.
void CMuseumAnimationScreen::drawTessellationFrame(CHeeschBase* tile, CToolStack* drawing) {
    const bool textured = m_manager->getUseArtTextures();
    if (textured && m_bRedrawArt) renderArtToTextures(tile, drawing, nullptr, false);
    // The tile is updated before its display list is built, and the drawing's clips are reset
    // because they belong to the old outline.
    if (tile->m_bGeometryChanged) {
        tile->updateTile();
        if (drawing) drawing->resetClips();
    }
    if (m_bTileListDirty || tile->isEditStackAnimating()) tile->m_bDisplayDirty = 1;
    buildTileDisplayList(tile);
    pushViewTransform();
    float v[4] = {m_tileViewRect[0], m_tileViewRect[1], m_tileViewRect[2], m_tileViewRect[3]};
    // A growth asked for by a toggle starts here, in the frame, because it needs the visible
    // rectangle to know which part of the plane to fill.
    if (m_bStartGrowth) {
        tile->m_bGrowthRandom = m_bRandomWalk ? 1 : 0;
        tile->startTessellationGrowth(v[0], v[1], v[2], v[3], false, m_bWholeTilesOnly, 0, true);
        m_bStartGrowth = false;
    }
    const bool planeRuns = m_planeTimer != nullptr;
    float offset[2] = {0, 0};
    if (planeRuns) {
        m_planeTimer->getOffset(offset[0], offset[1]);
        glPushMatrix();
        glTranslatef(offset[0], offset[1], 0);
        // The copies are drawn shifted by the offset, so the rectangle to fill is shifted back.
        // With an offset of 3 a view from 0 to 20 becomes -3 to 17, and the translation puts those
        // copies at 0 to 20 again; without this a bare strip would open at one side.
        v[0] -= offset[0], v[2] -= offset[0];
        v[1] -= offset[1], v[3] -= offset[1];
    }
    // While a growth has a count of shown copies it decides what is visible; recomputing the
    // visible tiles would show the whole plane at once.
    if (tile->m_growthShown < 0) {
        if (m_bAltMode)
            tile->resetToSingleTile();
        else
            tile->computeVisibleTiles(v[0], v[1], v[2], v[3], m_bWholeTilesOnly);
    }
    setWidgetVisible(getButton(kMatrixLabel), false);
    setWidgetVisible(getButton(kIsometryLabel), false);
    drawPlane(tile, drawing, textured, planeRuns);
    if (m_bShowTranslationVectors && !planeRuns) drawLatticeVectors(tile, 3, false);
    if (m_bColorCodeKeyTile && !tile->m_bPencilTrace) {
        if (planeRuns) {
            const float grey[3] = {0.9f, 0.9f, 0.9f};
            fillTileColored(tile->m_displayTile, grey, m_tileDisplayList);
        }
        drawColoredEdges(tile->m_displayTile, tile);
    }
    if (m_bPathMorph && m_morphPaths && m_bShowMorphAlgorithm)
        morph_paths::drawMorphPaths(tile, m_morphPaths, m_bDraggingPath, m_morphSegments, m_numMorphSegments);
    // The hands appear only while the art is being undone or replayed, when there is a stroke for
    // them to follow.
    if (m_bShowHands && drawing && (drawing->isUndoAnimating() || drawing->isReplaying())) {
        CTileArtPencilRepeater hands(drawing, m_bShowIsometryRulers && !m_bAltMode, m_handEdge);
        tile->tessellate(kIdentity, hands);
    }
    if (m_buildReplay && tile->isEditStackAnimating()) {
        if (m_bShowIsometryRulers) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        int edge = 0, point = 0;
        // Edge and point are valid only when a point is selected; without one no chopsticks are
        // drawn.
        if (tile->getSelectedPoint(edge, point)) {
            CTileChopsticksRepeater chopsticks(false, m_bShowHands, m_bShowIsometryRulers, edge, point);
            tile->tessellate(kIdentity, chopsticks);
        }
    }
    // planeRuns was fixed at the start of the frame, so this pop matches the push above. What
    // follows is drawn on the resting plane, not on the shifted one.
    if (planeRuns) glPopMatrix();
    if (planeRuns && m_bColorCodeKeyTile) {
        drawTranslationLattice(tile);
        // A thick line from the first point of edge 0 to where the sliding plane has carried it.
        // An offset of (3, 1) draws it 3 across and 1 up or down in tile units; the width is set
        // back to 1 for later lines.
        const TilePoint& p = tile->m_masterTile.edges[0][0];
        glLineWidth(4);
        glBegin(GL_LINES);
        glVertex2f(p.h, p.v);
        glVertex2f(p.h + offset[0], p.v + offset[1]);
        glEnd();
        glLineWidth(1);
    }
    drawMorphAids(tile);
    if (m_bShowTranslationLattice) drawTranslationLattice(tile);
    float r[4];
    if (m_bShowRectRepeat && movedRepeatRect(tile, r)) {
        drawLatticeVectors(tile, 3, false);
        const float rgba[4] = {1.0f, 0.25f, 0.5f, 0.4f};
        drawTranslucentRect(r, rgba);
    }
    if (m_bShowMarkers) {
        // Divided by the zoom so that the markers keep their size on the screen: at zoom 2 they
        // are half as large in tile units. A zoom of 0 counts as 1 to avoid dividing by it.
        const float size = hit_tolerance / (m_zoom > 0 ? m_zoom : 1);
        drawVertexMarkers(tile->m_masterTile, tile, size);
        drawPointMarkers(tile->m_displayTile, tile, size);
    }
    popViewTransform();
    glColor3f(0, 0, 0);
}

void CMuseumAnimationScreen::drawCounters(float windowLeft) {
    const float s = view_cm_scale;
    char text[32];
    float x = 0, y = 0;
    glColor3f(1, 1, 1);
    if (m_buildReplay) {
        CMyButton* morph = getButton(kMorphButton);
        // Asked anew in each frame, so the counter stays beside the "Morph" button after a new
        // layout.
        morph->getOrigin(&x, &y);
        std::snprintf(text, sizeof text, "%d/%d", m_buildReplay->getUndoCount(), m_buildReplay->getTop());
        drawMultilineString(text, x + morph->getWidth() + s / 2, y + 0.8f * s, 8, s / 2);
    }
    const SlidePosition slides = getSlidePosition();
    if (m_bSlideShowMode && slides.count > 0) {
        getButton(kPrevSlideButton)->getOrigin(&x, &y);
        // The index counts from 0 and the text from 1: index 0 of 12 slides reads "1/12".
        std::snprintf(text, sizeof text, "%d/%d", slides.index + 1, slides.count);
        drawMultilineString(text, windowLeft + s / 4, y + 0.8f * s, 8, s / 2);
    }
    glColor3f(0, 0, 0);
}

void CMuseumAnimationScreen::placeInWindow(int width, int height, float wl, float wt, float wr, float wb,
                                           const float* content) {
    if (!m_bFullWindow) {
        CMuseumScreens::placeInWindow(width, height, wl, wt, wr, wb, content);
        return;
    }
    // In full window the bounds follow each frame, but the widgets are laid out again only when
    // the window's size changes.
    m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
    if (width == m_windowWidth && height == m_windowHeight) return;
    // The widgets keep their places for the return from full window.
    m_origin_x = wl, m_origin_y = wt;
    // layout measures from the origin and the bounds, so both are set before this call.
    layout(width, height);
    m_windowWidth = width, m_windowHeight = height;
}

void CMuseumAnimationScreen::display(int width, int height, float wl, float wt, float wr, float wb, float vl,
                                     float vt, float vr, float vb) {
    m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
    // In full window the picture takes the whole window instead of the view rectangle inside the
    // frame.
    if (m_bFullWindow)
        setViewRect(wl, wt, wr, wb);
    else
        setViewRect(vl, vt, vr, vb);
    // Only a visible pane needs its check marks, and they are taken from the flags in each frame,
    // so a change made by a key shows as well.
    if (m_optionsPane && m_optionsPane->isVisible())
        syncOptionsPane();
    else if (m_dataPane && m_dataPane->isVisible())
        syncNerdOptionsPane();
    const float* c = m_viewRect;
    // The tessellation is drawn on white; the black set afterwards is the colour the drawing below
    // starts with.
    glColor3f(1, 1, 1);
    glRectf(c[0], c[1], c[2], c[3]);
    glColor3f(0, 0, 0);
    CHeeschBase* tile = m_manager->getCurrentTile();
    // Must come before the frame is drawn, since drawPlane raises the labels that this call
    // resets.
    updateWidgetStates(tile);
    if (tile) {
        drawTessellationFrame(tile, m_manager->getCurrentDrawing());
        // Drawn after the tessellation so that it covers the copies reaching beyond the view.
        if (!m_bFullWindow) drawScreenFrame(wl, wt, wr, wb, vl, vt, vr, vb, m_frameColor);
    }
    const float s = view_cm_scale;
    if (m_bFullWindow) {
        const float content[4] = {vl, vt, vr, vb};
        placeInWindow(width, height, wl, wt, wr, wb, content);
        if (m_bPaused) {
            // A pause without an animation would show its message over a still picture, so it is
            // dropped instead.
            if (isAnimating())
                drawPausedMessage(wl + 10 * s, wb - s / 4);
            else
                m_bPaused = false;
        }
        // The base's display is not called in full window, so the two labels of the moving copy
        // are drawn here by hand when their options show them.
        for (int i : {kMatrixLabel, kIsometryLabel})
            if (getButton(i)->isVisible()) getButton(i)->drawButton();
        if (tile) drawTileTitle(tile, m_bounds);
        if (m_optionsPane && m_optionsPane->isVisible()) m_optionsPane->drawPane(tile);
    } else {
        if (tile) drawTileTitle(tile, m_viewRect);
        CMuseumScreens::display(width, height, wl, wt, wr, wb, vl, vt, vr, vb);
        drawCounters(wl);
    }
    // Cleared at the end of the frame, after the display list was rebuilt; a change made from now
    // on marks it again for the next frame.
    m_bTileListDirty = false;
}
