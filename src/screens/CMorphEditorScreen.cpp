/*
 * Runs the screen on which a tile's morph is chosen, played, scrubbed and previewed. Commands and
 * keys set flags that pick linear, Sederberg (turtle) or path morphing; idleStep then advances a
 * running morph or the auto-played preview, and display draws the tessellation, the preview and
 * the widgets from that state. A moving tile takes its t from itself, a still one from m_previewT,
 * and the t slider serves both. Changes to the outline set m_bTileListDirty, which the next
 * display uses and clears. Paths belong to one tile, so tileChanged must run before another tile
 * is drawn or morphed.
 */
#include "screens/CMorphEditorScreen.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>

#include "app/AppMain.h"
#include "base/Assertion.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "draw/CAnimationTimer.h"
#include "draw/CTileArtRepeater.h"
#include "draw/CopyPictures.h"
#include "draw/EdgeExplanations.h"
#include "draw/TextHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileMarkers.h"
#include "draw/TileOutline.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/MorphPathDrawing.h"
#include "screens/TessellationContent.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/PencilTools.h"
#include "ui/CArrowTextButton.h"
#include "ui/CLabel.h"
#include "ui/CMatrixLabel.h"
#include "ui/CMyButton.h"
#include "ui/COptionsPane.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/UIStrings.h"

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// One past 7-bit ASCII, so it cannot meet a character case in keyPressed.
const int kPrevKey = 128;

// Row i here, in kOptionIds and in the states of syncOptionsPane must mean the same option. The
// ids are not in rising order: row 4, "Show Tile Points", is 857 and row 5, "Show Interior Art",
// is 855.
const char* const kOptionLabels[] = {"Show Base Tile",    "Show Last Tile",          "Show Sederbergs",
                                     "Show Linear",       "Show Tile Points",        "Show Interior Art",
                                     "Show Morph Algorithm", "Linear Morph",         "Sederberg Morph. Alg.",
                                     "Path Morph"};
const int kOptionIds[] = {851, 852, 853, 854, 857, 855, 475, 477, 476, 478};

}  // namespace

// ---- making ---------------------------------------------------------------------------------

CMorphEditorScreen::CMorphEditorScreen(CMuseumScreenManager* manager) : CMorphPathScreen(manager) {
    // Must come before setTSlider below, which looks the slider up among these widgets.
    makeWidgets();
    const int u10 = (int)(view_cm_scale * 10);
    COptionsPane* options = new COptionsPane(kOptionLabels, kOptionIds, false, kOptionRows, u10, u10, 0, 900);
    // Starts hidden; syncOptionsPane leaves a hidden pane alone, and display brings its rows up to
    // date once it is visible.
    options->setVisible(false);
    setOptionsPane(options);
    // 0 up to 1 by 0.01 every 50 ms and back, a second's hold at each end.
    m_playTimer = new CAnimationTimer(0, 1, 0.01f, CAnimationTimer::kPingPong, 50, 1000, true, false,
                                      CAnimationTimer::kNoIntegerPause);
    m_bWholeTilesOnly = false;
    m_bShowIsometryRulers = false;
    m_bShowMorphAlgorithm = false;
    m_titleLabel = -1;
    // The knob shows the preview's t from the start.
    setTSlider(m_previewT);
    TV_ASSERT(m_numButtons <= K_MAX_BUTTONS, "CMorphEditorScreen");
}

CMorphEditorScreen::~CMorphEditorScreen() {
    // Null unless the straight-edge paths have been built, and deleting null does nothing.
    delete m_flatPaths;
    delete m_playTimer;
}

// The order of the addButton calls is the widgets' index order: layout pairs widget i with
// kPlaces[i], and constants such as kZoomSlider and kMorphButton count on it. A widget put in the
// middle shifts those after it, so its place and the constants must change with it. The positions
// and sizes given here last until layout sets the real ones.
void CMorphEditorScreen::makeWidgets() {
    static const float kWhite[3] = {1, 1, 1}, kBlack[3] = {0, 0, 0};
    char web[256];
    getUIString(1, web, sizeof web);
    addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, web, 8, kWhite, true, false));
    addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, "Morph Editor", 8, kWhite, false, false));
    addButton(new CArrowTextButton(0, 0, 0.5f, 0.1f, 'p', "4", true));
    addButton(new CMatrixLabel(0, 0, 0.5f, 0.1f, 0, "Matrix", 8, kWhite));
    addButton(new CLabel(0, 0, 0.5f, 0.1f, 0, "Translate", 8, kBlack, false, true));
    addButton(new CSlidingButtonControl(0, 0, 0.5f, 0.1f, 450, "Slider", 0, 2, 1, true));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'm', "Main", "", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 900, "Options...", "Options...", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 750, "Save", "", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 752, "Save As", "", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'W', "Morph", "Morph", true));
    addButton(new CSlidingButtonControl(0, 0, 0.5f, 0.1f, 460, "Slider", 0, 2, 1, true));
    getButton(kIsometryLabel)->setVisible(false);
    setZoomSlider(kZoomSlider);
    setButtonFonts();
}

// ---- layout ---------------------------------------------------------------------------------

void CMorphEditorScreen::layout(int width, int height) {
    const float s = view_cm_scale;
    const float L = m_origin_x, B = m_origin_y, R = m_bounds[2], T = m_bounds[3];
    // `right` and `top` choose the edge an offset is measured from, in units of view_cm_scale: R
    // or L for x, T or B for y. The last entry, the t slider, has both set, so it stands at R -
    // 17.11 s, T - 2.3 s and keeps its distance from that corner when the window is resized.
    static const struct {
        bool right, top;
        float x, y, w, h;
    } kPlaces[kWidgetCount] = {
        {0, 0, 3.78f, -0.02f, 33.5f, 1.75f}, {0, 1, 13.55f, -1.55f, 12.75f, 1.25f},
        {0, 1, 1.25f, -2.78f, 2, 1},         {0, 0, 1.53f, 1.98f, 9, 3},
        {0, 0, 1.53f, 5.23f, 12.25f, 1.75f}, {1, 0, -9.61f, 0.73f, 8.25f, 0.75f},
        {0, 1, 0.5f, -1.53f, 3.25f, 1},      {0, 1, 9.05f, -1.55f, 4, 1},
        {1, 1, -4.75f, -2.8f, 3.5f, 1},      {1, 1, -4.61f, -1.55f, 3.5f, 1},
        {0, 1, 22.3f, -2.8f, 3.75f, 1},      {1, 1, -17.11f, -2.3f, 8.25f, 0.75f}};
    for (int i = 0; i < m_numButtons && i < kWidgetCount; i++) {
        CMyButton* b = mp_paneButtons[i];
        const auto& p = kPlaces[i];
        b->setPaneOrigin(L, B);
        b->setOrigin((p.right ? R : L) + p.x * s, (p.top ? T : B) + p.y * s);
        b->setWidthHeigth(p.w * s, p.h * s);
    }
    // In a narrow window the t slider, which keeps to the right, would run
    // over "Morph": the button then moves left along its free row, to end
    // clear of the slider's minus sign.
    const float morphX = R - 17.11f * s - 0.75f * s - 3.75f * s;
    float x = 0, y = 0;
    mp_paneButtons[kMorphButton]->getOrigin(&x, &y);
    // The table puts "Morph" at L + 22.3 s, while morphX is R - 21.61 s, so the button moves once
    // the window is narrower than 43.91 s. At a width of 40 s it goes to L + 18.39 s.
    if (morphX < x) mp_paneButtons[kMorphButton]->setOrigin(morphX, y);
    CMuseumScreens::layout(width, height);
}

// ---- paths ----------------------------------------------------------------------------------

void CMorphEditorScreen::buildStraightEdgePaths() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    // Existing paths are kept, with the user's changes to them; a caller who wants new ones has to
    // delete the stack first.
    if (!tile || m_flatPaths) return;
    // Made before the tile is asked for its edges, so a tile that answers none leaves an empty
    // stack rather than null. Key '4' then takes it as shown and deletes it at the next press.
    m_flatPaths = new CToolStack();
    m_numFlatPaths = 0;
    // Each edge has a fixed slot of kFlatPathRoom points, so edge 2 starts at point 2 *
    // kFlatPathRoom however few points the edges before it use. Static because the block is large
    // for the call stack.
    static TilePoint points[morph_paths::kMaxMorphSegments * kFlatPathRoom];
    int counts[MAX_TILE_EDGES] = {};
    // The tile answers no edge while it morphs or when an edge does not fit
    // (it says so); the stack stays empty then.
    int edges = tile->getStraightEdgePoints(points, kFlatPathRoom, counts);
    if (edges > morph_paths::kMaxMorphSegments) edges = 0;
    static const float kWhite[3] = {1, 1, 1};
    for (int k = 0; k < edges; k++) {
        const TilePoint* p = points + k * kFlatPathRoom;
        const int n = counts[k];
        // A skipped edge leaves m_numFlatPaths below the tile's count of independent edges, and
        // flatPathsForMorph then refuses the whole set instead of giving later edges the wrong
        // path.
        if (n < 2 || n > kFlatPathRoom) continue;
        flatPolytool* path = new flatPolytool(p[0].h, p[0].v, kWhite, 3, false, false);
        path->setPoints(n, false, p, kCornerPoint);
        m_flatPaths->pushTool(path);
        // The point count is remembered so that flatPathsForMorph can tell when a path has gained
        // or lost points since it was built.
        m_flatPointCounts[m_numFlatPaths++] = n;
    }
}

// Answers the straight-edge stack only while it still fits the tile: one path for each independent
// edge, each a polyline with the number of points it was built with. Moving points is fine; a
// changed number of tools or points gives null. It is asked anew at each morph step, as the stack
// may have been edited in between.
CToolStack* CMorphEditorScreen::flatPathsForMorph() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile || !m_flatPaths || m_numFlatPaths == 0) return nullptr;
    int independent[MAX_TILE_EDGES];
    // The turtle morph takes path k for the k-th independent edge.
    if (tile->getIndependentEdges(independent) != m_numFlatPaths) return nullptr;
    if (m_flatPaths->getToolCount() != m_numFlatPaths) return nullptr;
    for (int k = 0; k < m_numFlatPaths; k++) {
        polyLineTool* p = dynamic_cast<polyLineTool*>(m_flatPaths->getTool(k));
        if (!p || p->getNumPoints() != m_flatPointCounts[k] || p->getNumPoints() > kFlatPathRoom) return nullptr;
    }
    return m_flatPaths;
}

// ---- the morph --------------------------------------------------------------------------------

void CMorphEditorScreen::setTSlider(float t) {
    // The range 0, 1 and the 0.5 must match getMappedValue in mouseDrag, or the knob would read
    // back another t than the one set.
    if (auto* slider = dynamic_cast<CSlidingButtonControl*>(getButton(m_tSliderIndex)))
        slider->setMappedValue(0, 1, 0.5f, t);
}

// Answers whether something moved. A running morph goes first; the auto-played preview gets its
// turn when no morph is running or stepMorph answers false.
bool CMorphEditorScreen::idleStep() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return false;
    // Key 'n' sets m_bStepOnce, which lets a single call through a pause. A pause with no morph
    // running clears itself here, so it delays other movement by one call at most.
    if (m_bPaused && !m_bStepOnce) {
        // A paused morph stays as it is; nothing else moves here.
        if (!isAnimating()) m_bPaused = false;
        return false;
    }
    // Cleared before the step is tried, so one press of 'n' is worth one step even if nothing
    // could move.
    m_bStepOnce = false;
    if (tile->m_bMorphing && tile->stepMorph(m_bPathMorph ? m_morphPaths : nullptr, flatPathsForMorph())) {
        m_bTileListDirty = true;
        setTSlider(tile->getMorphParameter());
        return true;
    }
    if (m_bAutoPlay && m_playTimer->tick()) {
        // The timer's value replaces a t set by slider or key, so while auto-play runs a manual
        // setting lasts until the next tick.
        m_previewT = m_playTimer->getValue();
        setTSlider(m_previewT);
        m_bTileListDirty = true;
        return true;
    }
    return false;
}

// ---- state ------------------------------------------------------------------------------------

void CMorphEditorScreen::tileChanged() {
    // The morph paths and the straight-edge paths were made from the old tile's edges, so both go,
    // and the path morph is switched off with them. The choice between linear and Sederberg is
    // kept.
    dropMorphPaths();
    delete m_flatPaths;
    m_flatPaths = nullptr;
    m_numFlatPaths = 0;
    m_bPathMorph = false;
    m_numMorphSegments = 0;
    m_bRedrawArt = true;
    // A tile opened in place of the old one may sit where it sat: its fill
    // must be made again, not taken from the old outline's list.
    m_bTileListDirty = true;
    dropTileDisplayList();
    if (CHeeschBase* tile = m_manager->getCurrentTile()) tile->m_bDisplayDirty = 1;
    if (m_manager->getCurrentScreenId() == CMuseumScreenManager::kMorphEditorScreen) {
        auto* animation =
            dynamic_cast<CMuseumAnimationScreen*>(m_manager->getScreen(CMuseumScreenManager::kAnimationScreen));
        // Noted on a change of tile while this screen is the current one, for
        // leaveToAnimationScreen to go back to the slide show if it was on. With no such animation
        // screen it is false.
        m_bReturnToSlideShow = animation && animation->isSlideShowMode();
    }
}

void CMorphEditorScreen::stopAnimation() {
    CMuseumScreens::stopAnimation();
    // A pause left over would hold back the next morph from its first step.
    m_bPaused = false;
}

int CMorphEditorScreen::isAnimating() {
    // Counts the morph alone: growth and the auto-played preview answer 0, which is why a pause
    // does not hold them.
    CHeeschBase* tile = m_manager->getCurrentTile();
    return tile && tile->m_bMorphing ? 1 : 0;
}

void CMorphEditorScreen::syncOptionsPane() {
    if (!m_optionsPane || !m_optionsPane->isVisible()) return;
    // The linear row has no flag of its own; it is on when neither of the other two methods is.
    // After a successful command 478 the last three rows read off, off, on. Commands 476 to 478
    // never leave both flags set, so one row of the three is marked after them.
    const bool states[kOptionRows] = {m_bShowBaseTile,  m_bShowLastTile,       m_bShowSederberg,
                                      m_bShowLinear,    m_bShowTilePoints,     m_bShowInteriorArt,
                                      m_bShowMorphAlgorithm, !m_bSederbergMorph && !m_bPathMorph,
                                      m_bSederbergMorph, m_bPathMorph};
    m_optionsPane->setButtonStates(states, kOptionRows);
}

void CMorphEditorScreen::leaveToAnimationScreen() { m_manager->showAnimationScreen(m_bReturnToSlideShow); }

// ---- input --------------------------------------------------------------------------------------

int CMorphEditorScreen::mouseDown(float x, float y, int modifiers) {
    ContentPress press;
    int answer = 0;
    if (beginPathPress(x, y, modifiers, {m_flatPaths, m_morphPaths}, press, answer)) return answer;
    // Shift pans only while there are no morph paths; once they exist, a shift press that
    // beginPathPress did not take does nothing.
    if (press.shift && !m_morphPaths) startPan(x, y);
    return 1;
}

int CMorphEditorScreen::mouseDrag(float x, float y) {
    float p[2];
    // The path tools work in tile coordinates, so they get p, while the slider and the base class
    // below get the unconverted x and y.
    viewToTile(x, y, p);
    if (m_bDraggingPath) {
        // The straight-edge paths are asked first, as they also come first in the list given to
        // beginPathPress. Where both stacks are shown, the morph paths get the drag only if these
        // refuse it.
        if (m_flatPaths && m_flatPaths->toolStackMouseDrag(p[0], p[1], false, false)) {
            postRedisplay();
            return 1;
        }
        if (m_morphPaths && m_morphPaths->toolStackMouseDrag(p[0], p[1], false, false)) {
            CHeeschBase* tile = m_manager->getCurrentTile();
            // The current frame is computed again from the moved path, so the tile follows the
            // mouse even while the morph is paused and idleStep makes no steps.
            if (tile && tile->m_bMorphing) tile->applyMorphFrame(m_morphPaths, nullptr);
            m_bTileListDirty = true;
            postRedisplay();
            return 1;
        }
    }
    // The t slider is followed here so that each motion goes through command 460 with its t. The
    // cast relies on makeWidgets having put a CSlidingButtonControl at m_tSliderIndex.
    if (m_activeControl == 1 && m_pressedButton == m_tSliderIndex) {
        auto* slider = static_cast<CSlidingButtonControl*>(mp_paneButtons[m_pressedButton]);
        if (slider->mouseMotion(x, y) == 460) {
            const float t = slider->getMappedValue(0, 1, 0.5f);
            doCommand(460, &t);
        }
        postRedisplay();
        return 1;
    }
    return CMuseumScreens::mouseDrag(x, y);
}

int CMorphEditorScreen::mouseUp(float x, float y) {
    if (m_bDraggingPath) {
        // The release ends a path drag without reaching the base class; releases of buttons and
        // sliders go on to it.
        m_bDraggingPath = false;
        return 1;
    }
    return CMuseumScreens::mouseUp(x, y);
}

int CMorphEditorScreen::keyPressed(int key, int x, int y, int modifiers) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    // Keys in this switch win over morphOptionKey, which in turn wins over the second switch. A
    // new key added here takes that key away from both, and what none of the three takes goes to
    // the base class.
    switch (key) {
        case 'a': m_bAutoPlay = !m_bAutoPlay; return 1;
        case 'b': toggleAnimationTimer(false, 3, true); return 1;
        case ' ': m_bPaused = !m_bPaused; return 1;
        case 'i': m_bShowBigBangIsometries = !m_bShowBigBangIsometries; return 1;
        case '!': toggleGridOverlayUnder(); return 1;
        case 'p': leaveToAnimationScreen(); return 1;
        case 'w': m_bWholeTilesOnly = !m_bWholeTilesOnly; return 1;
        case 'z': m_bShowMovingMatrix = !m_bShowMovingMatrix; return 1;
        case 'x': m_bShowMovingLabel = !m_bShowMovingLabel; return 1;
        case 'R':
        case 'r': doCommand(713, nullptr); return 1;
        case 'n': m_bStepOnce = true; return 1;
        case 'k': m_bFullWindow = !m_bFullWindow; return 1;
        case 'v': m_bShowLatticeVectors = !m_bShowLatticeVectors; return 1;
        case '7': m_bTilingAnimationFlag = !m_bTilingAnimationFlag; return 1;
        case '~': toggleSingleTile(); return 1;
        default: break;
    }
    if (morphOptionKey(key, tile)) return 1;
    switch (key) {
        case kPrevKey: leaveToAnimationScreen(); return 1;
        case ':':
            if (tile) tile->m_bMorphPathMode = !tile->m_bMorphPathMode;
            return 1;
        case '1':
        case '2':
        case '3':
            // Keys '1' and '2' step by 0.01 and stop at the ends: 0.995 with '2' gives 1.005, cut
            // to 1. Key '3' sets -1, outside that range; from there either step key gives 0, since
            // -0.99 and -1.01 are both raised to it.
            if (key == '3')
                m_previewT = -1;
            else
                m_previewT = std::min(1.0f, std::max(0.0f, m_previewT + (key == '1' ? -0.01f : 0.01f)));
            // The knob and the preview follow the key.
            setTSlider(m_previewT);
            postRedisplay();
            return 1;
        case '4':
            // Shows or removes the straight-edge paths. Removing them also makes flatPathsForMorph
            // answer null, so a Sederberg morph goes on without them, and edits made to them are
            // lost.
            if (m_flatPaths) {
                delete m_flatPaths;
                m_flatPaths = nullptr;
                m_numFlatPaths = 0;
            } else {
                buildStraightEdgePaths();
            }
            return 1;
        default: break;
    }
    return CMuseumScreens::keyPressed(key, x, y, modifiers);
}

int CMorphEditorScreen::doCommand(int id, const void* argument) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    // Flips one display flag and asks for a redraw; the 1 it returns is doCommand's answer for a
    // command it has handled.
    auto toggle = [](bool& flag) {
        flag = !flag;
        postRedisplay();
        return 1;
    };
    switch (id) {
        case 851: return toggle(m_bShowBaseTile);
        case 852: return toggle(m_bShowLastTile);
        case 853: return toggle(m_bShowSederberg);
        case 854: return toggle(m_bShowLinear);
        case 855: return toggle(m_bShowInteriorArt);
        case 857: return toggle(m_bShowTilePoints);
        case 460:
            // The argument must point to a float from 0 to 1. Without one nothing changes, but the
            // command still counts as handled.
            if (argument) {
                const float t = *static_cast<const float*>(argument);
                if (tile && tile->m_bMorphing) {
                    // The tile's frame fraction runs against t: a knob at t = 0.25 sets the
                    // fraction to 0.75. The frame is then applied at once, so scrubbing works
                    // during a pause too.
                    tile->setMorphFrameFraction(1 - t);
                    tile->applyMorphFrame(m_bPathMorph ? m_morphPaths : nullptr, flatPathsForMorph());
                    m_bTileListDirty = true;
                } else {
                    m_previewT = t;
                }
                postRedisplay();
            }
            return 1;
        case 713:
            m_bRandomWalk = !m_bRandomWalk;
            if (tile && tile->m_bGrowing) {
                // A growth takes over m_bRandomWalk only when it starts, in
                // drawTessellationContent. Switching a running one off and on again makes it start
                // anew with the changed flag.
                toggleTileGrowth();
                toggleTileGrowth();
            }
            return 1;
        case 476:
        case 477:
            // Both flags and the tile's own m_bTurtleMorph have to change together: the flags
            // steer the preview and the options pane, the tile's one its morph. The morph is
            // restarted after that, so it sees the new method.
            m_bSederbergMorph = id == 476;
            m_bPathMorph = false;
            if (tile) tile->m_bTurtleMorph = id == 476 ? 1 : 0;
            restartMorph(tile);
            return 1;
        case 478: {
            m_bSederbergMorph = false;
            if (tile) tile->m_bTurtleMorph = 0;
            // Remembered before the first toggle, which changes m_bMorphing. A running morph is
            // stopped while the paths are made and started again with them; one that was not
            // running stays off.
            const bool morphed = tile && tile->m_bMorphing;
            if (morphed) toggleMorph();
            // Paths that exist are used again, so choosing the path morph a second time keeps the
            // user's edits.
            if (!m_morphPaths) buildMorphPaths();
            // Without paths (too many moving points, the tile said so) the
            // morph stays linear.
            m_bPathMorph = m_morphPaths != nullptr;
            if (morphed) toggleMorph();
            return 1;
        }
        default: break;
    }
    return CMuseumScreens::doCommand(id, argument);
}

// ---- display ------------------------------------------------------------------------------------

void CMorphEditorScreen::drawTexturedTessellation() {
    // Called from drawStill, so the view transform is already pushed and the copies are drawn in
    // tile coordinates.
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    float colors[8][3];
    const int n = m_manager->getCurrentTileColors(colors);
    CTileArtTextureRepeater art(m_manager->getCurrentDrawing(), n, colors, artTextureNames,
                                prepareTileFillList(tile), m_manager->getOutlineKeyTile());
    tile->tessellate(kIdentity, art);
}

void CMorphEditorScreen::drawMorphPathTools(CHeeschBase* tile) {
    morph_paths::drawMorphPaths(tile, m_morphPaths, m_bDraggingPath);
}

void CMorphEditorScreen::drawTessellationContent(CHeeschBase* tile, CToolStack* drawing) {
    const bool textured = m_manager->getUseArtTextures();
    // Done before the view transform is pushed, so the art is not rendered under the screen's pan
    // and zoom.
    if (textured && m_bRedrawArt) renderArtToTextures(tile, drawing, nullptr, false);
    pushViewTransform();
    refreshChangedTile(tile);
    // Must precede prepareTileFillList, or the fill could come from a list made for the old
    // outline. A tile replaying its edits changes its outline without setting m_bTileListDirty,
    // hence the second test.
    if (m_bTileListDirty || tile->isEditStackAnimating()) tile->m_bDisplayDirty = 1;
    const unsigned int fill = prepareTileFillList(tile);
    // A growth is asked for by flag and started here, where the visible rectangle in tile
    // coordinates is at hand. The flag is cleared so that the next frame does not start it over.
    if (m_bStartGrowth) {
        tile->m_bGrowthRandom = m_bRandomWalk ? 1 : 0;
        tile->startTessellationGrowth(m_tileViewRect[0], m_tileViewRect[1], m_tileViewRect[2],
                                      m_tileViewRect[3], false, m_bWholeTilesOnly, 0, true);
        m_bStartGrowth = false;
    }
    // A negative m_growthShown means no growth is being shown, and the set of copies follows the
    // view. Otherwise it belongs to the growth, and computing it again would undo what has grown.
    if (tile->m_growthShown < 0) {
        if (m_bAltMode)
            tile->resetToSingleTile();
        else
            tile->computeVisibleTiles(m_tileViewRect[0], m_tileViewRect[1], m_tileViewRect[2], m_tileViewRect[3],
                                      m_bWholeTilesOnly);
    }
    getButton(kMatrixLabel)->setVisible(false);
    getButton(kIsometryLabel)->setVisible(false);
    const bool vectorArt = !textured && m_bShowInteriorArt && drawing && !drawing->isEmpty();
    auto drawStill = [&] {
        // With textures and interior art both on, the art comes from textures; otherwise copies
        // are filled and drawn directly. With interior art off the drawing is passed as null,
        // leaving the fills, and with neither a drawing nor colours just the outlines are drawn.
        if (!textured || !m_bShowInteriorArt) {
            float colors[8][3];
            const int n = m_manager->getCurrentTileColors(colors);
            if (drawing || m_manager->getShowColors()) {
                CTileArtRepeater art(nullptr, m_bShowInteriorArt ? drawing : nullptr, n, colors, fill,
                                     m_manager->getOutlineKeyTile());
                tile->tessellate(kIdentity, art);
            }
            CTileDrawRepeater outlines(true, false, m_bShowHotSpots);
            tile->tessellate(kIdentity, outlines);
        } else {
            drawTexturedTessellation();
            CTileDrawRepeater outlines;
            tile->tessellate(kIdentity, outlines);
            if (m_bTilingOverlay) drawDataOverlay(tile);
        }
    };
    // The tessellation under the preview stands still while the preview
    // moves over it: it is kept as a picture of the viewport while it shows
    // the same.  Not while the tile morphs, grows or replays its edits (it
    // changes every frame), nor with vector art or coloured edges, whose
    // content the sum does not cover, nor with the data overlay, which keeps
    // its own picture.
    if (!tile->m_bMorphing && tile->m_growthShown < 0 && !tile->isEditStackAnimating() && !vectorArt &&
        !m_bShowHotSpots && !(textured && m_bShowInteriorArt && m_bTilingOverlay))
        m_stillPicture.show(stillContent(tile, drawing != nullptr, textured, fill), drawStill);
    else
        drawStill();
    // Drawn after the still picture and not into it: stillContent does not cover these paths, so
    // inside the picture they would seem frozen while being dragged.
    if (m_flatPaths) {
        m_flatPaths->drawTools(tile, true, 0, nullptr, nullptr);
        for (int i = 0; i < m_flatPaths->getToolCount(); i++)
            if (CDrawTool* t = m_flatPaths->getTool(i)) t->drawHandles();
    }
    if (m_bPathMorph && m_morphPaths && m_bShowMorphAlgorithm)
        morph_paths::drawMorphPaths(tile, m_morphPaths, m_bDraggingPath, m_morphSegments, m_numMorphSegments);
    if (m_bShowMorphAlgorithm && tile->m_bMorphing) {
        const bool pathMorph = m_bPathMorph && m_morphPaths;
        // The last argument is true for the linear morph alone. The turtle and path morphs get the
        // trail to the current frame instead.
        drawMorphTarget(tile, true, !tile->m_bTurtleMorph && !pathMorph);
        if (tile->m_bTurtleMorph || pathMorph) morph_paths::drawMorphTrailToCurrentFrame(tile);
    }
    popViewTransform();
    glColor3f(0, 0, 0);
}

// Sums up what drawStill's picture depends on, so that an equal sum means the kept picture can be
// shown again. Whatever drawStill newly comes to depend on has to be added here, or kept out by
// the test before m_stillPicture.show; otherwise an old picture stays on screen.
uint64_t CMorphEditorScreen::stillContent(CHeeschBase* tile, bool drawing, bool textured, unsigned int fill) {
    // Zeroed because the whole array is hashed while getCurrentTileColors may fill fewer than
    // eight rows; leftover stack bytes would change the sum from frame to frame.
    float colors[8][3] = {};
    const int n = m_manager->getCurrentTileColors(colors);
    GLint env = GL_MODULATE;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    // Widened to int so that the array has no padding bytes, whose values would be undefined and
    // could spoil the sum.
    const int flags[] = {drawing,
                         textured,
                         m_bShowInteriorArt,
                         m_manager->getShowColors(),
                         m_manager->getOutlineKeyTile(),
                         n,
                         (int)fill,
                         env,
                         (int)tile->getNumberMirrors()};
    uint64_t hash = hashBytes(tessellation_content::kEmpty, flags, sizeof flags);
    // The address tells one tile object from another; changes within the same tile are caught by
    // the border, outline and copies added below.
    hash = hashBytes(hash, &tile, sizeof tile);
    hash = hashBytes(hash, colors, sizeof colors);
    hash = hashBytes(hash, &tile->m_borderThickness, sizeof tile->m_borderThickness);
    hash = hashBytes(hash, tile->m_borderColor, sizeof tile->m_borderColor);
    // Texture names can stay the same while their images are made anew, so the generation counter
    // is added as well.
    if (textured) {
        const unsigned long generation = artTextureGeneration();
        hash = hashBytes(hash, &generation, sizeof generation);
        hash = hashBytes(hash, artTextureNames, sizeof artTextureNames);
    }
    // The outline each copy draws, and the one its fill was made from.
    static TilePoint outline[kMaxRecordPoints];
    const int count = collectRecordPoints(tile->m_displayTile, outline);
    // The count goes in ahead of the points to keep the two outlines apart: without it, 3 points
    // followed by 5 would give the same bytes as 4 followed by 4.
    hash = hashBytes(hash, &count, sizeof count);
    hash = hashBytes(hash, outline, sizeof(TilePoint) * (size_t)count);
    const TilePoint* fillOutline = nullptr;
    // The fill may have been made from another outline than the one now displayed, so it is added
    // on its own.
    const int fillCount = getTileDrawingOutline(&fillOutline);
    hash = hashBytes(hash, &fillCount, sizeof fillCount);
    if (fillOutline && fillCount > 0) hash = hashBytes(hash, fillOutline, sizeof(TilePoint) * (size_t)fillCount);
    return tessellation_content::addCopies(hash, tile, true);
}

void CMorphEditorScreen::previewGeometry(CHeeschBase* tile, float t, CTileGeometry& out) {
    // The path morph comes first, but only with paths at hand; if it is chosen without them, the
    // choice falls to the flag below.
    if (m_bPathMorph && m_morphPaths)
        tile->getPathMorphGeometry(out, m_morphPaths, t);
    else if (m_bSederbergMorph)
        tile->getTurtleMorphGeometry(out, t, flatPathsForMorph());
    else
        tile->getLinearMorphGeometry(out, t);
}

void CMorphEditorScreen::drawMorphPreview() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    // The preview belongs to the path morph: while it is chosen and the
    // tile stands still, the white paths and the outlines at t are shown on
    // black, in place of the tessellation.
    const bool pathMorph = m_bPathMorph && m_morphPaths;
    if (!tile || tile->m_bMorphing || !pathMorph) return;
    const float* c = m_viewRect;
    glColor3f(0, 0, 0);
    // Covers the tessellation already drawn. It has to come before pushViewTransform, as
    // m_viewRect is in the screen's world coordinates and not the tile's.
    glRectf(c[0], c[1], c[2], c[3]);
    pushViewTransform();
    if (m_bShowMorphAlgorithm) drawMorphPathTools(tile);
    // Static to keep these large records off the call stack. Each is filled again before it is
    // drawn, so nothing carries over from the last frame.
    static CTileGeometry first, last, turtle, linear, preview;
    static const float kRed[3] = {1, 0, 0}, kOrange[3] = {1, 0.7f, 0}, kMagenta[3] = {1, 0, 1};
    static const float kGreen[3] = {0, 0.7f, 0};
    if (m_bShowLastTile) {
        previewGeometry(tile, 1, last);
        drawOutlineColored(last, kRed, 1);
    }
    if (m_bShowBaseTile) {
        previewGeometry(tile, 0, first);
        drawOutlineColored(first, kRed, 1);
    }
    if (m_bShowSederberg) {
        // Taken at the same t as the preview, as is the linear outline below, so the methods can
        // be compared at one moment.
        tile->getTurtleMorphGeometry(turtle, m_previewT, flatPathsForMorph());
        drawOutlineColored(turtle, kOrange, 3);
    }
    if (m_bShowLinear) {
        tile->getLinearMorphGeometry(linear, m_previewT);
        drawOutlineColored(linear, kMagenta, 3);
    }
    // Drawn after the other outlines and with the widest line, so it stays visible where they
    // coincide.
    previewGeometry(tile, m_previewT, preview);
    drawOutlineColored(preview, kGreen, 4);
    if (m_bShowTilePoints) drawPointMarkers(preview, tile, view_cm_scale / 8);
    if (m_flatPaths) {
        m_flatPaths->drawTools(tile, true, 0, nullptr, nullptr);
        for (int i = 0; i < m_flatPaths->getToolCount(); i++)
            if (CDrawTool* t = m_flatPaths->getTool(i)) t->drawHandles();
    }
    // A second pass over the outlines, which would otherwise cover parts of the paths drawn before
    // them.
    if (pathMorph && m_bShowMorphAlgorithm) drawMorphPathTools(tile);
    popViewTransform();
    glColor3f(0, 0, 0);
}

void CMorphEditorScreen::formatTLabel(char* out, int room) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    // A moving tile shows its own parameter, a still one the preview's. Two decimals are kept, so
    // 0.256 reads "t = 0.26".
    const float t = tile && tile->m_bMorphing ? tile->getMorphParameter() : m_previewT;
    std::snprintf(out, (size_t)room, "t = %0.2f", t);
}

void CMorphEditorScreen::display(int width, int height, float wl, float wt, float wr, float wb, float vl,
                                 float vt, float vr, float vb) {
    // layout measures its right-hand widgets from m_bounds[2] and its top ones from m_bounds[3],
    // so wr and wb have to stay in these places.
    m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
    if (m_bFullWindow)
        setViewRect(wl, wt, wr, wb);
    else
        setViewRect(vl, vt, vr, vb);
    syncOptionsPane();
    const float* c = m_viewRect;
    glColor3f(1, 1, 1);
    glRectf(c[0], c[1], c[2], c[3]);
    glColor3f(0, 0, 0);
    CHeeschBase* tile = m_manager->getCurrentTile();
    // Read from the tile at each draw, so the button is right even when a morph has ended by
    // itself.
    getButton(m_morphButtonIndex)->setLabelState(tile && tile->m_bMorphing ? 1 : 0);
    if (tile) {
        drawTessellationContent(tile, m_manager->getCurrentDrawing());
        drawMorphPreview();
        if (!m_bFullWindow) drawScreenFrame(wl, wt, wr, wb, vl, vt, vr, vb, m_frameColor);
    }
    const float s = view_cm_scale;
    if (!m_bFullWindow) {
        if (tile) ::drawTileTitle(tile, vl, vt, vr, vb, false);
        // Save is open while the design has changes, as "Main" asks about them.
        getButton(kSaveButton)->setEnabled(m_manager->isDocumentModified());
        CMuseumScreens::display(width, height, wl, wt, wr, wb, vl, vt, vr, vb);
        char text[32];
        formatTLabel(text, sizeof text);
        float x = 0, y = 0;
        // The text is placed from the slider's own origin, so it moves along when layout moves the
        // slider.
        getButton(m_tSliderIndex)->getOrigin(&x, &y);
        glColor3f(1, 1, 1);
        drawMultilineString(text, x + 2.5f * s, y + 1.5f * s, 5, s / 2);
        glColor3f(0, 0, 0);
    } else {
        // The base display is not called in the full window, so the pause message and the options
        // pane are drawn here. A pause that outlived its morph is dropped instead of being
        // announced.
        if (m_bPaused) {
            if (isAnimating())
                drawPausedMessage(wl + 10 * s, wb - s / 4);
            else
                m_bPaused = false;
        }
        if (tile) ::drawTileTitle(tile, wl, wt, wr, wb, false);
        if (m_optionsPane && m_optionsPane->isVisible()) m_optionsPane->drawPane(tile);
    }
    // Cleared last, since drawTessellationContent reads it earlier in this same draw.
    m_bTileListDirty = false;
}
