/*
 * Runs a puzzle on a tessellation: the player picks an isometry from the palette, drags a copy of
 * a placed tile with it, and keeps the copy when it lands on an open target cell. mouseDown makes
 * or grabs the tool in hand, mouseDrag moves and snaps it, and mouseUp or the snap timer commits
 * it to the level's placement list. The target table, shared by play and drawing, holds 9 for an
 * open cell, 1 for a placed one and 0 outside the puzzle. display must run before play, since it
 * loads the levels and records the copies; idleStep advances the timers that drawing reads.
 */
#include "screens/CMuseumIsoemtryScreen.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/AppMain.h"
#include "app/CommandDispatcher.h"
#include "base/DataFolder.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/AnimationRepeaters.h"
#include "draw/CAnimationTimer.h"
#include "draw/DrawArrows.h"
#include "draw/MatrixDrawing.h"
#include "draw/CIsometryTool.h"
#include "draw/CTileArtRepeater.h"
#include "draw/ColourSpace.h"
#include "draw/CopyTransformScope.h"
#include "draw/TextHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "draw/TileRepeats.h"
#include "export/KerfAndOverlays.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/PlatformDialogs.h"
#include "screens/CMuseumScreenManager.h"
#include "base/CRectF.h"
#include "screens/CScoreCard.h"
#include "app/CSlideList.h"
#include "sound/CSoundPlayer.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "ui/CArrowTextButton.h"
#include "ui/CCheckBox.h"
#include "ui/CDrawToolButton.h"
#include "ui/CIndividualRectGrid.h"
#include "ui/CLabel.h"
#include "ui/CMyButton.h"
#include "ui/CTextBubble.h"
#include "draw/DrawShapes.h"

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Ticks of the game's animations: mode 1, forward, one-shot.
CAnimationTimer* oneShotTimer(float max, float step, int interval, int hold) {
    return new CAnimationTimer(0, max, step, 1, interval, hold, true, true,
                               CAnimationTimer::kNoIntegerPause);
}

// Takes the pointer by reference so that it ends up null: the rest of the screen reads a null
// timer as "not running". A timer that is already null is accepted.
void freeTimer(CAnimationTimer*& t) {
    delete t;
    t = nullptr;
}

// Block and copy are -1 when a tool has no cell, as for a discarded copy. (0, 0) is valid: it is
// the key tile.
bool validCell(int block, int copy) { return block >= 0 && copy >= 0; }

// While it lives, the unit is one screen unit measured in tile units, so
// that a tool is made, grabbed, picked, measured and drawn alike at any zoom.
class TileUnitScope {
public:
    // The global unit is scaled for the length of a block. With a unit of 30 and 0.5 tile units to
    // a view unit, code inside the block sees 15.
    explicit TileUnitScope(float tilePerView) : m_saved(view_cm_scale) { view_cm_scale *= tilePerView; }
    // Puts back the saved value instead of dividing, so no rounding builds up. Scopes have to end
    // in the reverse of the order they began in, which local variables do by themselves.
    ~TileUnitScope() { view_cm_scale = m_saved; }
    TileUnitScope(const TileUnitScope&) = delete;
    TileUnitScope& operator=(const TileUnitScope&) = delete;

private:
    float m_saved;
};

// The fill colour of a copy among the tile's n colours.
const float* copyColour(const CHeeschBase* tile, int copy, const float (*colours)[3], int n) {
    static const float kGrey[3] = {0.8f, 0.8f, 0.8f};
    if (n <= 0) return kGrey;
    // A copy number outside the table falls back to slot 0. The remainder below keeps the slot
    // inside the n colours given: slot 5 of 3 colours reads colours[2]. The result points into the
    // caller's array, so it lasts no longer than that array.
    const int slot = copy >= 0 && copy < kMaxTileCopies ? tile->m_copyColor[copy] : 0;
    return colours[(slot < 0 ? 0 : slot) % n];
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------

CMuseumIsoemtryScreen::CMuseumIsoemtryScreen(CMuseumScreenManager* manager)
    : CMuseumScreens(manager) {
    static const float kWhite[3] = {1, 1, 1};
    CLabel* title = new CLabel(0, 0, 1, 1, 0, "The Dadodaze Zaro Deva", 5, kWhite, true, false);
    addButton(title);
    CArrowTextButton* prev = new CArrowTextButton(0, 0, 1, 1, 'p', "1", true);
    CArrowTextButton* next = new CArrowTextButton(0, 0, 1, 1, 'n', "3", false);
    CMyButton* main = new CMyButton(0, 0, 1, 1, 'm', "Main", "", false);
    CMyButton* replay = new CMyButton(0, 0, 1, 1, 'a', "Replay", "Stop", false);
    CCheckBox* hints = new CCheckBox(0, 0, 1, 1, 'g', "Hints");
    hints->setTextColor(1, 1, 1);
    CMyButton* del = new CMyButton(0, 0, 1, 1, 'k', "Delete (-5)", "", false);
    CMyButton* card = new CMyButton(0, 0, 1, 1, 'i', "Score Card...", "", false);
    CMyButton* rules = new CMyButton(0, 0, 1, 1, 'I', "Rules...", "", false);
    for (CMyButton* b : {(CMyButton*)prev, (CMyButton*)next, main, replay, (CMyButton*)hints, del,
                         card})
        b->setFont(8);
    // layout finds the replay, hints, delete, sound and arrow buttons by the indices kept here,
    // but the title, Main, score card and rules buttons by constants. Changing the order of the
    // addButton calls would therefore put those four places on the wrong widgets.
    m_prevButtonIndex = addButton(prev);
    m_nextButtonIndex = addButton(next);
    addButton(main);
    m_replayButtonIndex = addButton(replay);
    m_hintsButtonIndex = addButton(hints);
    m_deleteButtonIndex = addButton(del);
    addButton(card);
    m_soundButtonIndex =
        addButton(new CDrawToolButton(0, 0, 1, 1, 'N', "sound", "soundON.txt", "soundOFF.txt"));
    rules->setFont(8);
    addButton(rules);

    m_placementList = new CPlacementList();
    // The array owns the lists; m_placementList is a second pointer to the one in play. Lists are
    // freed through the array, so the same list is not deleted twice.
    m_levelPlacements[0] = m_placementList;
    CTextBubble* bubble = new CTextBubble(0.65f, 0.45f,
                                          "Choose a tool (isometry) and then click and drag on an "
                                          "existing tile to make and place a copy.",
                                          false);
    bubble->setShowHand(false);
    bubble->setShowCloseBox(true);
    setHelpBubble(bubble);
}

CMuseumIsoemtryScreen::~CMuseumIsoemtryScreen() {
    // Comes first because it also ends a running morph in the manager's tile, which outlives this
    // call. The tool in hand belongs to no list until it is committed or discarded, so it is freed
    // on its own.
    stopAnimation();
    deleteToolInHand();
    dropInverseRepeater();
    delete m_targetTable;
    delete m_levelList;
    delete m_palette;
    deleteAllPlacementLists();
}

// ---- levels --------------------------------------------------------------------------------------

bool CMuseumIsoemtryScreen::loadLevelList() {
    // Joined with '/', the one separator this platform knows.
    return loadLevelList(std::string(getDataFolder()) + "isom_levels");
}

// Replaces the level list with the files of the folder and opens the first of them. When the
// folder holds no level it reports that, goes to the main menu and returns false.
bool CMuseumIsoemtryScreen::loadLevelList(const std::string& folder) {
    delete m_levelList;
    m_levelList = new CSlideList();
    m_levelList->loadSlideFolder(folder);
    const int n = m_levelList->getSlideCount();
    if (n > kMaxLevels) {
        // Only the first levels have placement lists and score card rows.
        std::printf("The game plays the first %d levels; %d more level files in %s are left out.\n",
                    kMaxLevels, n - kMaxLevels, folder.c_str());
        // The kept paths are copied into a vector of their own first, so that loadPaths does not
        // read from the list it is filling.
        std::vector<std::string> kept(m_levelList->getPaths().begin(),
                                      m_levelList->getPaths().begin() + kMaxLevels);
        m_levelList->loadPaths(kept);
    }
    if (m_levelList->getSlideCount() == 0) {
        // The list goes back to null, which makes display stop after clearing the playing area and
        // makes the next placeView try to load again.
        delete m_levelList;
        m_levelList = nullptr;
        showMessage("The Dadodaze Zaro Deva",
                    ("The game's levels are missing: no level file was found in " + folder + ".")
                        .c_str());
        m_manager->showMainMenu();
        return false;
    }
    const std::string first = m_levelList->nextSlide();
    m_manager->openTileFile(first.c_str());
    return true;
}

// -1 stands for no list, an empty one, or an index with no entry in m_levelPlacements. Callers
// test for level >= 0 before they index that array.
int CMuseumIsoemtryScreen::getLevelIndex() const {
    if (!m_levelList || m_levelList->getSlideCount() == 0) return -1;
    const int i = m_levelList->getCurrentIndex();
    return i >= 0 && i < kMaxLevels ? i : -1;
}

int CMuseumIsoemtryScreen::getLevelCount() const {
    return m_levelList ? m_levelList->getSlideCount() : 0;
}

// Resets the state of play for the current level but keeps what was placed on it before: a level's
// list is made on the first visit and found again on a later one, so its copies reappear.
void CMuseumIsoemtryScreen::startLevel() {
    // Key 'd' stops the animations and deletes the tool in hand. It has to come before the list is
    // switched, because the replay and penalty timers hold indices into the old list.
    keyPressed('d', 0, 0, 0);
    const int level = getLevelIndex();
    if (level >= 0) {
        if (!m_levelPlacements[level]) m_levelPlacements[level] = new CPlacementList();
        m_placementList = m_levelPlacements[level];
    } else if (!m_placementList) {
        // Without a level index, play uses the list of entry 0, the same one the first level uses.
        if (!m_levelPlacements[0]) m_levelPlacements[0] = new CPlacementList();
        m_placementList = m_levelPlacements[0];
    }
    // The list names its level's type, which the idle step reads from the
    // tile once the level shows: a restart starts the level before its
    // file is read again, and the tile of the screen before must not name it.
    if (m_placementList) m_placementList->setHeeschType(-1);
    m_bLevelComplete = false;
    // The key tile counts as placed from the start. Without it no cell would hold 1 on a new
    // level, and mouseDown would find no copy to drag from.
    if (m_targetTable) m_targetTable->setAttribute(0, 0, 1);
    // The record holds the copies of the tile shown before; recordCopies makes a new one at the
    // next display.
    dropInverseRepeater();
    // keyPressed has no case for '9' here, so this one goes on to the base class.
    keyPressed('9', 0, 0, 0);
    // Taken up by the next placeView, which fits the zoom and pan to the tessellation and clears
    // the flag.
    m_bFitView = true;
    m_bTileListDirty = true;
    m_bHints = false;
    if (m_palette) {
        CHeeschBase* tile = m_manager->getCurrentTile();
        int a[4];
        paletteAxisAngles(tile ? tile->getTileType() : 0, tile ? tile->m_mainGlideAxisDirection : -1,
                          a);
        m_palette->setAxisAngles(a[0], a[1], a[2], a[3]);
        // No cell is selected at the start of a level, so a press on a tile makes no copy until
        // the player has chosen one. It also lets the help bubble show.
        m_palette->setSelection(-1, -1);
    }
    updateArrows();
}

// The four angles serve both the glide and the reflection cells of the palette. Type 3170 with
// glide axis 2 gives 0, 15, 75, 135; the same type with axis -1, or another type, gives 0, 90, 45,
// 135.
void CMuseumIsoemtryScreen::paletteAxisAngles(int typeCode, int glideAxis, int out[4]) {
    static const int kDefault[4] = {0, 90, 45, 135};
    static const int kByAxis[4][4] = {{0, 90, 30, 150}, {0, 90, 60, 120}, {0, 15, 75, 135},
                                      {0, 45, 105, 165}};
    const int* a = typeCode == 3170 && glideAxis >= 0 && glideAxis < 4 ? kByAxis[glideAxis] : kDefault;
    for (int i = 0; i < 4; i++) out[i] = a[i];
}

// Takes ownership of the table and frees the one it replaces. Passing the table already in use
// does not free it, but marks the placed copies in it again.
void CMuseumIsoemtryScreen::setTargetTable(CGameTessAttributeTable* table) {
    if (table != m_targetTable) {
        delete m_targetTable;
        m_targetTable = table;
    }
    if (m_targetTable) {
        m_targetTable->setAttribute(0, 0, 1);
        markPlacedCopies();
    }
}

// Writes the placement list into the target table, so that a table just made agrees with copies
// placed earlier. Discarded copies carry the cell (-1, -1) and are passed over. The result is true
// while an open cell is left, and also when there is no table; with none left the level becomes
// complete.
bool CMuseumIsoemtryScreen::markPlacedCopies() {
    if (!m_targetTable) return true;
    m_targetTable->setAttribute(0, 0, 1);
    if (m_placementList)
        for (int i = 0; i < m_placementList->getCount(); i++) {
            int block, copy;
            m_placementList->getItem(i)->getTargetCopy(block, copy);
            if (validCell(block, copy)) m_targetTable->setAttribute(block, copy, 1);
        }
    const bool left = m_targetTable->containsValue(9);
    if (!left) m_bLevelComplete = true;
    return left;
}

void CMuseumIsoemtryScreen::deleteAllPlacementLists() {
    // The loop variable is a reference, so the array entry itself becomes null and startLevel will
    // make a fresh list for it. The list in play is one of these entries, which is why it is
    // cleared below and not deleted.
    for (CPlacementList*& list : m_levelPlacements) {
        delete list;
        list = nullptr;
    }
    m_placementList = nullptr;
}

void CMuseumIsoemtryScreen::playLevelSound() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    sound_player.playSoundFile(tile && tile->m_soundFileName[0] ? tile->m_soundFileName : "laugh");
}

// An empty path from the list opens no file, and the arrows are refreshed either way.
void CMuseumIsoemtryScreen::stepLevel(int direction) {
    if (!m_levelList || m_levelList->getSlideCount() == 0) return;
    const std::string path = direction > 0 ? m_levelList->nextSlide() : m_levelList->previousSlide();
    if (!path.empty()) m_manager->openTileFile(path.c_str());
    updateArrows();
}

// The labels count levels from 1 while the index counts from 0. At index 2 of 5 levels the player
// is on the third, so the arrows read "2" and "4". At either end, and when there is no level, the
// arrow is disabled and its label is blank.
void CMuseumIsoemtryScreen::updateArrows() {
    const int level = getLevelIndex(), count = getLevelCount();
    CMyButton* prev = getButton(m_prevButtonIndex);
    CMyButton* next = getButton(m_nextButtonIndex);
    if (prev) {
        prev->setEnabled(level > 0);
        prev->setLabel(level > 0 ? std::to_string(level).c_str() : "");
    }
    if (next) {
        next->setEnabled(level >= 0 && level + 1 < count);
        next->setLabel(level >= 0 && level + 1 < count ? std::to_string(level + 2).c_str() : "");
    }
}

// ---- the copy lookup and the targets --------------------------------------------------------

void CMuseumIsoemtryScreen::recordCopies(CHeeschBase* tile) {
    if (!tile) return;
    if (!getInverseRepeater()) setInverseRepeater(new CInverseRepeater());
    CInverseRepeater* record = getInverseRepeater();
    // The record is rebuilt on each display for the part of the tessellation in view, so an index
    // into it is good only until the next display. What has to last, such as a tool's source, is
    // kept as block and copy.
    record->clear();
    // Has to come before computeVisibleTiles below: making the table sets the visible range to the
    // tessellation's bounds, and the call below sets it back to the view.
    if (!m_targetTable) makeDefaultTargetTable(tile);
    const float* v = m_tileViewRect;
    tile->computeVisibleTiles(v[0], v[1], v[2], v[3], false);
    tile->tessellate(kIdentity, *record);
}

void CMuseumIsoemtryScreen::makeDefaultTargetTable(CHeeschBase* tile) {
    // Every copy of the tessellation's bounds is a target.
    float b[4];
    tile->getTessellationBounds(b);
    tile->computeVisibleTiles(b[0], b[1], b[2], b[3], true);
    std::unique_ptr<CGameTessAttributeTable> table(new CGameTessAttributeTable());
    // Cells start outside the puzzle (0), then those the repeater reaches become open targets (9),
    // and last the key tile becomes placed (1).
    table->fill(0);
    CTileFillVisibleTileRepeater targets(table.get(), 9);
    tile->tessellateByBlocks(kIdentity, targets);
    table->setAttribute(0, 0, 1);
    // startLevel sets this flag, so a new level drops the copies cut by the edge. A table made
    // while the flag is down keeps them as targets.
    if (m_bTileListDirty) {
        // Copies crossing the playing area's edge are left out.
        const float* v = m_tileViewRect;
        CTileFillPartialTileRepeater marks(v[0], v[1], v[2], v[3], table.get());
        tile->tessellateByBlocks(kIdentity, marks);
    }
    // Ownership passes from the smart pointer to the screen. setTargetTable also marks the copies
    // already in the placement list.
    setTargetTable(table.release());
}

// The product M times S puts the key tile on its source cell first and then applies the tool's
// isometry. S starts as the identity, which stands when there is no record to look the source up
// in.
void CMuseumIsoemtryScreen::placementMatrix(const CIsometryTool& tool, Matrix3x3 out) const {
    Matrix3x3 M, S;
    tool.getMatrix(M);
    setIdentity(S);
    int block, copy;
    tool.getSourceCopy(block, copy);
    if (CInverseRepeater* record = getInverseRepeater()) record->getBlockTileMatrix(block, copy, S);
    multiplyMatrix(M, S, out);
}

// ---- the palette ---------------------------------------------------------------------------------

CIndividualRectGrid* CMuseumIsoemtryScreen::buildIsometryPalette(float x0, float y0) {
    const float u = view_cm_scale;
    // Positions in units from the window's corner, in the order of the cells makeIsometryTool
    // expects. Cells are 2 units wide, so the columns at 0.5 and 2.5 touch and end at 4.5, inside
    // the 6 units placeView sets aside. A step of 3.3 instead of 2 opens a gap between the four
    // groups: 0, 1 to 7, 8 to 11 and 12 to 15.
    static const float kRows[16][2] = {
        {0.5f, 2}, {0.5f, 5.3f}, {2.5f, 5.3f}, {0.5f, 7.3f}, {2.5f, 7.3f}, {0.5f, 9.3f},
        {2.5f, 9.3f}, {0.5f, 11.3f}, {0.5f, 14.6f}, {2.5f, 14.6f}, {0.5f, 16.6f}, {2.5f, 16.6f},
        {0.5f, 19.9f}, {2.5f, 19.9f}, {0.5f, 21.9f}, {2.5f, 21.9f}};
    float positions[16][2];
    for (int i = 0; i < 16; i++) {
        positions[i][0] = x0 + kRows[i][0] * u;
        positions[i][1] = y0 + kRows[i][1] * u;
    }
    return new CIndividualRectGrid(16, positions, 2 * u, 2 * u);
}

CIsometryTool* CMuseumIsoemtryScreen::makeIsometryTool(int cell, float x, float y,
                                                       const int axisAngles[4]) {
    // Indexed by cell - 1, so cell 4 turns by 180 degrees. The caller owns the tool returned, and
    // a cell outside 0 to 15 gives null.
    static const int kTurns[7] = {60, 90, 120, 180, 240, 270, 300};
    if (cell == 0) return new CIsometryToolTranslation(x, y);
    if (cell >= 1 && cell <= 7) return new CIsometryToolRotate(x, y, kTurns[cell - 1], true);
    // The palette's angle changes sign on its way into the tool: cell 9 with the default angles
    // passes -90. Reflections below do the same with cells 12 to 15.
    if (cell >= 8 && cell <= 11) return new CIsometryToolGlide(x, y, -axisAngles[cell - 8], true);
    if (cell >= 12 && cell <= 15) return new CIsometryToolReflect(x, y, -axisAngles[cell - 12], true);
    return nullptr;
}

int CMuseumIsoemtryScreen::cellReachingCopy(CHeeschBase* tile, const CInverseRepeater& record,
                                            int index, const TilePoint& grab,
                                            const int axisAngles[4], TilePoint& drop,
                                            unsigned cellMask) {
    // Index 0 is refused because copy 0 is the source the trial starts from. The answer is -1 when
    // no permitted cell reaches the copy, and drop is then left as it was.
    if (!tile || index <= 0 || index >= record.getCount()) return -1;
    Matrix3x3 S, C;
    record.getCopyMatrix(0, S);
    record.getCopyMatrix(index, C);
    // The copy itself, and on a tile with mirror lines the copy seen through
    // them (the same cell holds the mirrored tile).
    Matrix3x3 R[4];
    // Ends as 1, 2 or 4 for none, one or two mirror lines: the tile itself, its image in each
    // line, and with two lines the image in both. R[3] is built from R[1] and R[2], so those have
    // to be filled first.
    int ways = 1;
    setIdentity(R[0]);
    TilePoint a, b, c;
    if (tile->getNumberMirrors() > 0) {
        tile->getMirrorLine(a, b, c);
        makeReflection(R[ways++], a, b);
    }
    if (tile->getNumberMirrors() > 1) {
        tile->getSecondMirrorLine(a, b, c);
        makeReflection(R[ways++], a, b);
        multiplyMatrix(R[1], R[2], R[ways++]);
    }
    for (int w = 0; w < ways; w++) {
        Matrix3x3 CR, M;
        multiplyMatrix(C, R[w], CR);
        // M is the isometry that carries the source copy onto the wanted one. The image of the
        // grab point under it is where a drag would have to end.
        multiplyByInverse(S, CR, M);
        TilePoint to = grab;
        transformPoint(M, to);
        for (int cell = 0; cell < 16; cell++) {
            // Bit n of the mask permits cell n: 0x1 allows the translation alone, 0xF00 the four
            // glides.
            if (!(cellMask >> cell & 1u)) continue;
            // A trial tool goes through the same steps as the player's: made at the press point,
            // given its source and grab point, then dragged to the end point. The smart pointer
            // frees it when it does not fit.
            std::unique_ptr<CIsometryTool> tool(makeIsometryTool(cell, grab.h, grab.v, axisAngles));
            tool->setSourceCopy(0, 0);
            tool->setGrabPoint(grab.h, grab.v);
            tool->setHandles(to.h, to.v);
            Matrix3x3 T, TS;
            tool->getMatrix(T);
            multiplyMatrix(T, S, TS);
                    // The whole matrix is compared, since several isometries can carry the grab
                    // point to the same place while turning the tile differently.
                    if (matricesNearlyEqual(TS, CR, 0.002f)) {
                drop = to;
                return cell;
            }
        }
    }
    return -1;
}

bool CMuseumIsoemtryScreen::pressPointInKeyTile(CHeeschBase& tile, TilePoint& out) {
    const CTileGeometry& t = tile.m_masterTile;
    float box[4] = {1e9f, 1e9f, -1e9f, -1e9f};
    TilePoint c{0, 0};
    int n = 0;
    // The first point of each edge gives the polygon's vertices, from which the centroid and the
    // bounding box are taken. A tile without edges has neither, and the method returns false.
    for (int e = 0; e < t.numberEdges; e++) {
        const TilePoint p = t.edges[e][0];
        c.h += p.h, c.v += p.v, n++;
        box[0] = std::min(box[0], p.h), box[1] = std::min(box[1], p.v);
        box[2] = std::max(box[2], p.h), box[3] = std::max(box[3], p.v);
    }
    if (n == 0) return false;
    c.h /= n, c.v /= n;
    // Outward from the vertices' centroid in square rings of small steps.
    const float step = (box[2] - box[0]) / 20;
    for (int r = 0; r < 10; r++)
        for (int dx = -r; dx <= r; dx++)
            for (int dy = -r; dy <= r; dy++) {
                // Off the centroid by odd fractions of a step, so that the
                // point shares no coordinate with a vertex (the inside test
                // casts a horizontal ray, which a vertex at its height confuses).
                const TilePoint p{c.h + (dx + 0.31f) * step, c.v + (dy + 0.17f) * step};
                // Well inside, not on an edge or a mirror line, so that a
                // press there finds the key tile at any rounding.
                const float e = step / 2;
                // The point and four neighbours half a step away must lie inside. The rings grow
                // outward, so the first point to pass is one from the smallest ring that has any.
                if (tile.isPointInKeyTile(p.h, p.v) && tile.isPointInKeyTile(p.h - e, p.v) &&
                    tile.isPointInKeyTile(p.h + e, p.v) && tile.isPointInKeyTile(p.h, p.v - e) &&
                    tile.isPointInKeyTile(p.h, p.v + e)) {
                    out = p;
                    return true;
                }
            }
    return false;
}

void CMuseumIsoemtryScreen::ensurePalette() {
    // layout drops the palette because its cells are placed in units of the old size; it is made
    // again here, once the display has set the window's bounds.
    if (!m_palette) makePalette();
}

void CMuseumIsoemtryScreen::makePalette() {
    // Reads m_bounds, which placeView sets, and expects no palette to be in place, as
    // ensurePalette checks.
    m_palette = buildIsometryPalette(m_bounds[0], m_bounds[1]);
    CHeeschBase* tile = m_manager->getCurrentTile();
    int a[4];
    paletteAxisAngles(tile ? tile->getTileType() : 0, tile ? tile->m_mainGlideAxisDirection : -1, a);
    m_palette->setAxisAngles(a[0], a[1], a[2], a[3]);
    m_palette->setSelection(-1, -1);
}

// ---- the play ----------------------------------------------------------------------------------------

void CMuseumIsoemtryScreen::deleteToolInHand() {
    // Leaves the placement list alone, so a copy dropped this way is not recorded as a discard.
    delete m_toolInHand;
    m_toolInHand = nullptr;
}

void CMuseumIsoemtryScreen::startToolAnimation() {
    freeTimer(m_toolAnimTimer);
    m_toolAnimTimer = oneShotTimer(1, 0.1f, 10, 0);
    // Item -1 means that the timer animates the tool in hand. An index of 0 or more names a
    // placement in the list instead, which is how replayedPlacement tells the two apart.
    m_toolAnimTimer->setItemIndex(-1);
}

// Offers the press to one taker after another: an open score card, the help bubble, the palette or
// the base class outside the playing area, then panning, target editing and play. The gesture
// flags are cleared first, so that mouseDrag and mouseUp follow what this press began and not an
// earlier one.
int CMuseumIsoemtryScreen::mouseDown(float x, float y, int modifiers) {
    m_bHandleGrabbed = m_bPaletteHit = m_bCopyGrabbed = m_bAnimateOnFirstDrag = false;
    m_bPanDrag = m_bSnapAnnounced = m_bBubblePressed = false;
    if (m_bShowScoreCard) {
        m_bShowScoreCard = false;
        return 1;
    }
    if (m_bBubbleShown && getHelpBubble() && getHelpBubble()->mouseDown(x, y)) {
        m_bBubblePressed = true;
        return 1;
    }
    float t[2];
    viewToTile(x, y, t);
    const float* v = m_viewRect;
    // A completed level counts as outside the playing area, so no further copy can be made there
    // while the palette and the buttons still work.
    const bool inPlay = x > v[0] && x < v[2] && y > v[1] && y < v[3] && !m_bLevelComplete;
    if (!inPlay) {
        if (m_palette) m_bPaletteHit = m_palette->mouseDown(x, y);
        if (!m_bPaletteHit) return CMuseumScreens::mouseDown(x, y, modifiers);
        m_palette->selectHoveredCell();
        // Choosing another isometry while a copy is in hand gives that copy up, and it is recorded
        // as a discard.
        if (m_toolInHand) discardCopyAsPenalty();
        return 1;
    }
    stopAnimation();
    if (modifiers & 1) {
        m_bPanDrag = true;
        return CMuseumScreens::mouseDown(x, y, modifiers);
    }
    if (m_bTargetEdit) {
        editTargetCell(t[0], t[1], (modifiers & 2) != 0);
        return 1;
    }
    CHeeschBase* tile = m_manager->getCurrentTile();
    const TileUnitScope unit(m_viewToTile[0]);
    if (m_toolInHand) {
        if (grabCopyInHand(t[0], t[1]))
            m_bCopyGrabbed = true;
        else
            m_bHandleGrabbed = m_toolInHand->pickHandle(t[0], t[1]);
        // A press that misses both the copy and its handles discards the copy. The tool is then
        // null, so the same press goes on to the next block and may start a new copy at once.
        if (!m_bCopyGrabbed && !m_bHandleGrabbed) discardCopyAsPenalty();
    }
    if (!m_toolInHand && m_palette && m_palette->hasValidSelection() && tile && m_targetTable) {
        const int index = findCopyAtPoint(t[0], t[1], tile, getInverseRepeater());
        int block = -1, copy = -1;
        if (index >= 0) getInverseRepeater()->getBlockAndTile(index, block, copy);
        // A copy can be made only from a placed cell (1). An open target, a copy outside the
        // puzzle and a miss start nothing.
        if (index >= 0 && m_targetTable->getAttribute(block, copy) == 1) {
            int row, column;
            m_palette->getSelection(&row, &column);
            int a[4];
            for (int i = 0; i < 4; i++) a[i] = m_palette->getAxisAngle(i);
            // The palette is a list of 16 single cells, so the selected row is the cell number
            // itself.
            m_toolInHand = makeIsometryTool(row, t[0], t[1], a);
            if (m_toolInHand) {
                m_selectedCell = row;
                m_toolInHand->setSourceCopy(block, copy);
                freeTimer(m_toolAnimTimer);
                m_bAnimateOnFirstDrag = true;
                m_toolInHand->setGrabPoint(t[0], t[1]);
                m_bCopyGrabbed = true;
                const int kind = m_toolInHand->getIsometryKind();
                // Rotations and reflections start their animation on the press, translations and
                // glides on the first drag. Until then the flag also tells drawCopyInHand to leave
                // out the source's outline.
                if (kind == kIsometryRotation || kind == kIsometryReflection) {
                    startToolAnimation();
                    m_bAnimateOnFirstDrag = false;
                }
            }
        }
    }
    return m_bHandleGrabbed || m_bPaletteHit || m_bCopyGrabbed;
}

// The press is carried back through the copy's placement into the key tile, where a single inside
// test serves every position.
bool CMuseumIsoemtryScreen::grabCopyInHand(float tx, float ty) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!m_toolInHand || !tile) return false;
    Matrix3x3 P, inverse;
    placementMatrix(*m_toolInHand, P);
    invertMatrix(P, inverse);
    TilePoint p{tx, ty};
    transformPoint(inverse, p);
    if (!tile->isPointInKeyTile(p.h, p.v)) return false;
    Matrix3x3 M, Minv;
    m_toolInHand->getMatrix(M);
    invertMatrix(M, Minv);
    TilePoint g{tx, ty};
    // The grab point is kept as it was before the isometry, so that the isometry takes it to the
    // pointer. That uses the inverse of M alone, not of the placement P, which also holds the
    // source cell. With another point the copy would jump on the next drag.
    transformPoint(Minv, g);
    m_toolInHand->setGrabPoint(g.h, g.v);
    return true;
}

int CMuseumIsoemtryScreen::mouseDrag(float x, float y) {
    if (m_bBubblePressed) {
        if (getHelpBubble()) getHelpBubble()->mouseMotion(x, y);
        return 1;
    }
    // The tool can go while the button is still down: idleStep commits the copy when the snap
    // timer runs out, and m_toolInHand is then null.
    if ((m_bHandleGrabbed || m_bCopyGrabbed) && m_toolInHand) {
        // Each move cancels the countdown and a snap below starts a new one, so a copy commits by
        // itself only after the pointer has rested. A timer still there at mouseUp means that the
        // last position was a snapped one.
        freeTimer(m_snapTimer);
        const TileUnitScope unit(m_viewToTile[0]);
        float t[2];
        viewToTile(x, y, t);
        if (m_bCopyGrabbed) {
            if (m_bAnimateOnFirstDrag) {
                startToolAnimation();
                m_bAnimateOnFirstDrag = false;
            }
            m_toolInHand->setHandles(t[0], t[1]);
        } else {
            const float bounds[4] = {m_tileViewRect[0], m_tileViewRect[1], m_tileViewRect[2],
                                     m_tileViewRect[3]};
            m_toolInHand->dragHandle(t[0], t[1], bounds);
        }
        int target[2];
        if (m_bSnapping) {
            if (snapCopyToPlacement(m_manager->getCurrentTile(), m_toolInHand, target)) {
                // The pop sounds on entering a snap, not on each move within it, and only over an
                // open target. Other cells snap silently, and commitPlacement refuses them later.
                if (!m_bSnapAnnounced && m_targetTable &&
                    m_targetTable->getAttribute(target[0], target[1]) == 9)
                    sound_player.playSound(CSoundPlayer::kPop);
                m_snapTimer = oneShotTimer(1, 0.1f, 100, 0);
                m_bSnapAnnounced = true;
            } else
                m_bSnapAnnounced = false;
        }
        return 1;
    }
    if (m_bPaletteHit && m_palette) return m_palette->mouseMotion(x, y);
    return CMuseumScreens::mouseDrag(x, y);
}

int CMuseumIsoemtryScreen::mouseUp(float x, float y) {
    if (m_bBubblePressed) {
        if (getHelpBubble() && getHelpBubble()->mouseUp(x, y)) {
            m_bBubblePressed = false;
            m_bBubbleShown = false;
        }
        return 1;
    }
    if ((m_bHandleGrabbed || m_bCopyGrabbed) && m_toolInHand) {
        bool longEnough;
        {
            // The shortest accepted drag is measured in screen units, so it takes the same hand
            // movement at any zoom. The block ends the scope before anything is committed.
            const TileUnitScope unit(m_viewToTile[0]);
            longEnough = m_toolInHand->hasMinimumLength();
        }
        // A copy not dragged at all vanishes without penalty.
        if (!longEnough) deleteToolInHand();
        m_bHandleGrabbed = m_bCopyGrabbed = false;
        if (m_snapTimer) {
            // Letting go of a snapped copy commits it at once instead of waiting for the timer. If
            // the tool was too short and has just been deleted, the timer is simply dropped.
            if (m_toolInHand) keyPressed('=', 0, 0, 0);
            freeTimer(m_snapTimer);
        }
        return 1;
    }
    if (m_bPaletteHit) {
        m_bPaletteHit = false;
        return 1;
    }
    if (CMuseumScreens::mouseUp(x, y)) return 1;
    m_bCopyGrabbed = m_bHandleGrabbed = false;
    return 0;
}

// Finds the cell nearly covered by the dragged copy, works out the exact isometry from the source
// to that cell, and moves the tool's handles onto it when they are close enough. Both the cell
// match and the handles must agree; otherwise the result is false, target stays (-1, -1) and the
// tool has no target.
bool CMuseumIsoemtryScreen::snapCopyToPlacement(CHeeschBase* tile, CIsometryTool* tool,
                                                int target[2]) {
    target[0] = target[1] = -1;
    CInverseRepeater* record = getInverseRepeater();
    if (!tool || !record || !tile) return false;
    // Clears the cell of an earlier snap, so that a copy dragged away again cannot be committed to
    // it.
    tool->setTargetCopy(-1, -1);
    int sb, sc;
    tool->getSourceCopy(sb, sc);
    // One unit on the screen, in tile units (callers in play have set it).
    const float u = view_cm_scale;
    Matrix3x3 M, S, Sinv, P, Q;
    tool->getMatrix(M);
    record->getBlockTileMatrix(sb, sc, S);
    invertMatrix(S, Sinv);
    multiplyMatrix(M, S, P);
    int block = -1, copy = -1;
    bool match = record->findMatchingCopy(P, u, Q, block, copy);
    // Replaces the dragged isometry with the exact one. If the source is the tile moved by 10 and
    // the matched cell the tile moved by 40, M becomes a move by 30.
    if (match) multiplyMatrix(Q, Sinv, M);
    const int mirrors = tile->getNumberMirrors();
    Matrix3x3 R0, R1;
    if (mirrors > 0) {
        TilePoint a, b, c;
        tile->getMirrorLine(a, b, c);
        makeReflection(R0, a, b);
    }
    if (mirrors > 1) {
        TilePoint a, b, c;
        tile->getSecondMirrorLine(a, b, c);
        makeReflection(R1, a, b);
    }
    // Through the mirrors: the copy may match a cell only after reflecting the tile.
    auto tryMirror = [&](const Matrix3x3 R, const Matrix3x3 Rback, float tolerance) {
        // The reflected placement P times R matched the cell Q, so the exact placement of the
        // unreflected tile is Q times the inverse of R. Rback is that inverse. M is changed only
        // after a match.
        Matrix3x3 PR, QR, QRS;
        multiplyMatrix(P, R, PR);
        if (!record->findMatchingCopy(PR, tolerance, Q, block, copy)) return false;
        multiplyMatrix(Q, Rback, QR);
        multiplyMatrix(QR, Sinv, QRS);
        copyMatrix(QRS, M);
        return true;
    };
    if (!match && mirrors > 0) match = tryMirror(R0, R0, 2 * u);
    if (!match && mirrors > 1) match = tryMirror(R1, R1, u);
    if (!match && mirrors > 1) {
        Matrix3x3 R01, R10;
        // A single reflection undoes itself, but two in a row are undone in the reverse order,
        // hence both products.
        multiplyMatrix(R0, R1, R01);
        multiplyMatrix(R1, R0, R10);
        match = tryMirror(R01, R10, u);
    }
    // Matching the source's own cell means that the copy has not left it, which is no placement.
    if (!match || (block == sb && copy == sc)) return false;
    TilePoint h0, point, vector;
    tool->getHandlePoint(0, h0);
    int angle = 0;
    bool snapped = false;
    const int kind = tool->getIsometryKind();
    // The exact isometry must be of the kind the tool makes. A dragged translation can come near a
    // cell that only a rotation reaches exactly, and that is not taken as a snap.
    switch (calculateTransformationFromMatrix(M, point, vector, angle)) {
        case kIsometryTranslation:
            snapped = kind == kIsometryTranslation &&
                      static_cast<CIsometryToolTranslation*>(tool)->snapToVector(vector, u / 2);
            break;
        case kIsometryReflection:
            snapped = kind == kIsometryReflection &&
                      static_cast<CIsometryToolReflect*>(tool)->snapToMirrorLine(
                          point, TilePoint{point.h + vector.h, point.v + vector.v}, u / 2);
            break;
        case kIsometryGlide:
            snapped = kind == kIsometryGlide &&
                      static_cast<CIsometryToolGlide*>(tool)->snapToGlide(point, vector, u / 2);
            break;
        case kIsometryRotation:
            if (kind == kIsometryRotation && isPointWithinRadius(h0, point, u / 2)) {
                // Only the centre moves onto the exact one; the turn stays as the palette cell set
                // it.
                tool->moveHandles(point.h - h0.h, point.v - h0.v);
                snapped = true;
            }
            break;
        default:
            std::printf("snapCopyToPlacement: the matched copy is no isometry\n");
            break;
    }
    if (!snapped) return false;
    tool->setTargetCopy(block, copy);
    target[0] = block, target[1] = copy;
    return true;
}

// Hands the tool in hand over to the placement list. Nothing happens unless the tool has snapped
// to a cell that is still open, so a copy over a placed cell or outside the puzzle stays in hand.
void CMuseumIsoemtryScreen::commitPlacement() {
    if (!m_toolInHand || !m_bCommitEnabled || !getInverseRepeater() || !m_targetTable) return;
    int block, copy;
    m_toolInHand->getTargetCopy(block, copy);
    if (!validCell(block, copy) || m_targetTable->getAttribute(block, copy) != 9) return;
    m_targetTable->setAttribute(block, copy, 1);
    m_toolInHand->setTargetCopy(block, copy);
    // A full list keeps the cell placed but neither records nor scores the copy.
    if (!m_placementList || !m_placementList->add(m_toolInHand)) delete m_toolInHand;
    // The list owns the tool now, or it has been deleted; in both cases it must not be reached
    // from here again.
    m_toolInHand = nullptr;
    if (!m_targetTable->containsValue(9)) {
        // With no 9 left in the table the level is won, and mouseDown stops taking presses in the
        // playing area as play.
        m_bLevelComplete = true;
        playLevelSound();
    }
}

void CMuseumIsoemtryScreen::discardCopyAsPenalty() {
    if (!m_toolInHand) return;
    // A copy without a cell is how the list records a discard. The replay looks for (-1, -1) and
    // lets such a copy fall instead of placing it.
    m_toolInHand->setTargetCopy(-1, -1);
    CIsometryTool* tool = m_toolInHand;
    m_toolInHand = nullptr;
    if (!m_placementList || !m_placementList->add(tool)) {
        // A full list records no further discard: no fall of another copy.
        delete tool;
        return;
    }
    sound_player.playSound(CSoundPlayer::kHawkScreech);
    freeTimer(m_penaltyTimer);
    m_penaltyTimer = oneShotTimer(1, 0.05f, 30, 0);
    // The discarded copy was just added, so it is the last in the list. The fall reads it by this
    // index until the timer ends.
    m_penaltyTimer->setItemIndex(m_placementList->getCount() - 1);
}

void CMuseumIsoemtryScreen::undoLastPlacement() {
    // A copy in hand is taken back first, and the list stays as it is; the next call then removes
    // the last placement.
    if (m_toolInHand) {
        deleteToolInHand();
        return;
    }
    if (!m_placementList) return;
    // The fall and a replay read the list by index: stop them first.
    stopAnimation();
    CIsometryTool* last = m_placementList->removeLast();
    if (!last) return;
    int block, copy;
    last->getTargetCopy(block, copy);
    // Opens the placement's cell again. A discard has no cell, so it leaves the list without
    // changing the table.
    if (validCell(block, copy) && m_targetTable) m_targetTable->setAttribute(block, copy, 9);
    delete last;
    m_bLevelComplete = false;
}

void CMuseumIsoemtryScreen::editTargetCell(float tx, float ty, bool recolour) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile || !m_targetTable || !getInverseRepeater()) return;
    const int index = findCopyAtPoint(tx, ty, tile, getInverseRepeater());
    if (index < 0) return;
    int block, copy;
    getInverseRepeater()->getBlockAndTile(index, block, copy);
    const int a = m_targetTable->getAttribute(block, copy);
    if (recolour) {
        // The paint colour to the copy's fill colour, or around the puzzle
        // to the frame.
        if (a == 1 || a == 9) {
            const int slot = copy >= 0 && copy < kMaxTileCopies ? tile->m_copyColor[copy] : 0;
            tile->setFillColor(paint_color, slot);
        } else
            tile->setFrameColor(paint_color);
        m_bTileListDirty = true;
        return;
    }
    if (block == 0 && copy == 0) return;  // the key tile stays placed
    // Switches a cell between puzzle and background: 1 or 9 becomes 0, and 0 becomes 9. A placed
    // cell switched off and on again comes back open, not placed.
    m_targetTable->setAttribute(block, copy, a == 1 || a == 9 ? 0 : 9);
}

void CMuseumIsoemtryScreen::spreadTileFillHues() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    // Colour 0 stays; the others step round the hue circle from it.
    const int n = tile->m_numberColors < 1 ? 1 : tile->m_numberColors > 8 ? 8 : tile->m_numberColors;
    // The colour count was limited to 1 to 8 above to fit this array.
    float colours[8][3];
    tile->getFillColors(colours, n);
    spreadHues(colours, n);
    tile->setFillColors(colours, n);
    m_bTileListDirty = true;
}

int CMuseumIsoemtryScreen::getScore() const {
    if (!m_placementList) return 0;
    ScoreTally tally;
    // -1 in place of a count takes the whole list; display passes the number of placements shown
    // while a replay runs.
    return tallyIsometryScore(-1, *m_placementList, tally);
}

// ---- keys and animations ------------------------------------------------------------------------

int CMuseumIsoemtryScreen::keyPressed(int key, int x, int y, int modifiers) {
    // The keys double as commands inside the screen: startLevel sends 'd' and '9', and mouseUp and
    // idleStep send '='. Changing what one of these does changes the play as well as the keyboard.
    switch (key) {
        case 'p':
            // 'p' does nothing on the first level, whereas 128 below leaves that case to the level
            // list.
            if (getLevelIndex() > 0) stepLevel(-1);
            return 1;
        case 'n':
        case 129:
            stepLevel(1);
            return 1;
        case 128: stepLevel(-1); return 1;
        case 'R':
            // Every list is freed once, by deleteAllPlacementLists, which
            // clears its entry; nothing reads a list after that.
            stopAnimation();
            deleteToolInHand();
            m_bShowScoreCard = false;
            if (m_levelList && m_levelList->getSlideCount() > 0) {
                if (m_targetTable) {
                    // Placed cells become open targets again and the key tile is restored, so the
                    // same table serves the restarted level. The lists are emptied afterwards, and
                    // startLevel makes a new one for level 0.
                    m_targetTable->replaceValue(1, 9);
                    m_targetTable->setAttribute(0, 0, 1);
                }
                deleteAllPlacementLists();
                m_levelList->setCurrentIndex(0);
                startLevel();
            }
            // The next placeView clears this and opens the file of the current level again.
            m_bReloadLevel = true;
            return 1;
        case 'g':
            m_bHints = !m_bHints;
            if (CCheckBox* box = static_cast<CCheckBox*>(getButton(m_hintsButtonIndex)))
                box->setChecked(m_bHints);
            // Turning hints off traces the edges back out.
            if (CHeeschBase* tile = m_manager->getCurrentTile()) tile->startPencilTrace(true, !m_bHints, 0);
            return 1;
        case 'a': replayCopyInHand(); return 1;
        case ';': toggleTileMorph(); return 1;
        case 'Q':
            if (CHeeschBase* tile = m_manager->getCurrentTile()) tile->startPencilTrace(true, false, 1000);
            return 1;
        // Lets a paused animation take one step: idleStep accepts the flag in place of running
        // time and clears it.
        case '+': m_bStepOnce = true; return 1;
        case 'y': m_bShowSnapGuides = !m_bShowSnapGuides; return 1;
        case 'z': m_bShowToolMatrix = !m_bShowToolMatrix; return 1;
        case '7': m_bShowIsometryLabels = !m_bShowIsometryLabels; return 1;
        case 'k': discardCopyAsPenalty(); return 1;
        case 'i': m_bShowScoreCard = !m_bShowScoreCard; return 1;
        case 'N': sound_player.toggleSound(); return 1;
        case 'I': processCommand(650); return 1;
        case '=': commitPlacement(); return 1;
        case 'U': undoLastPlacement(); return 1;
        case 'd':
            stopAnimation();
            deleteToolInHand();
            return 1;
        case ' ': m_bPaused = !m_bPaused; return 1;
        case '~': m_bSnapping = !m_bSnapping; return 1;
        case 'q': m_bCommitEnabled = !m_bCommitEnabled; return 1;
        case 'G': m_bAltMode = !m_bAltMode; return 1;
        case '*': m_bTargetEdit = !m_bTargetEdit; return 1;
        case 'x':
            // Outside target editing the key goes on to the base class.
            if (!m_bTargetEdit) break;
            spreadTileFillHues();
            return 1;
        case 'r': {
            CHeeschBase* tile = m_manager->getCurrentTile();
            if (!tile) return 1;
            Matrix3x3 m;
            tile->rotateTile(45, m, false, false);
            // The drawing is turned by the matrix the tile was turned by, so the art keeps its
            // place on the tile.
            if (CToolStack* drawing = m_manager->getCurrentDrawing()) drawing->transformTools(m);
            m_bTileListDirty = true;
            // The recorded matrices describe the tile before the turn. The target table can stay,
            // since it goes by block and copy and not by position.
            dropInverseRepeater();
            return 1;
        }
        case 'A': m_manager->showAnimationScreen(true); return 1;
        case 'B':
        // Taken here without effect, so that the base class does not see them.
        case 'L': return 1;
        default: break;
    }
    return CMuseumScreens::keyPressed(key, x, y, modifiers);
}

void CMuseumIsoemtryScreen::stopAnimation() {
    freeTimer(m_toolAnimTimer);
    freeTimer(m_replayTimer);
    freeTimer(m_snapTimer);
    freeTimer(m_penaltyTimer);
    CHeeschBase* tile = m_manager ? m_manager->getCurrentTile() : nullptr;
    // Toggling a running morph puts the tile's own shape back. The pencil trace is not ended by
    // this method.
    if (tile && tile->m_bMorphing) toggleTileMorph();
}

int CMuseumIsoemtryScreen::isAnimating() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    // The fall of a discarded copy and the morph are not counted. idleStep uses this to decide
    // when a pause has nothing left to hold.
    return m_toolAnimTimer || m_replayTimer || m_snapTimer || (tile && tile->m_bPencilTrace);
}

void CMuseumIsoemtryScreen::replayCopyInHand() {
    // One key both starts and stops. A placement moving in a replay uses this timer too, so the
    // key stops the whole replay there, while with a copy in hand it shows that copy's move again.
    if (m_toolAnimTimer) {
        stopAnimation();
    } else if (m_toolInHand) {
        m_toolAnimTimer = oneShotTimer(1, 0.04f, 30, 2000);
        m_toolAnimTimer->setItemIndex(-1);
    } else {
        replayPlacements();
    }
    m_bPaused = false;
}

void CMuseumIsoemtryScreen::replayPlacements() {
    if (m_replayTimer) {
        stopAnimation();
    } else if (m_placementList && m_placementList->getCount() > 0) {
        // Half steps: the integer values pause, the halves start a placement.
        m_replayTimer = new CAnimationTimer(0, (float)m_placementList->getCount(), 0.5f, 1, 30, 2000,
                                            true, true, 500);
        // Here the item index is a flag and not a list position: 0 means that the discard at this
        // stop may still fall, 1 that its fall has been started.
        m_replayTimer->setItemIndex(0);
    }
    m_bPaused = false;
}

void CMuseumIsoemtryScreen::toggleTileMorph() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    if (tile->m_bMorphing) {
        tile->restoreMorphSource();
    } else {
        // From the polygon: the straight edges at once, then bending into
        // the tile and back, all frames, until toggled off.
        tile->m_bMorphTowardTile = 0;
        tile->startMorph(true, false, false);
    }
    // Every frame is written into the key tile: the fill follows it.
    m_bTileListDirty = true;
    postRedisplay();
}

int CMuseumIsoemtryScreen::getReplayShownCount() const {
    if (!m_replayTimer || !m_placementList) return 0;
    // The small addition keeps a value a shade under a whole number from losing a placement:
    // 1.9995 counts as 2, and 1.5 as 1. The result is held between 0 and the list's length.
    const int n = (int)(m_replayTimer->getValue() + 0.001f);
    return std::max(0, std::min(n, m_placementList->getCount()));
}

// Called from display before drawing, so that a fall or a snap starts in the frame that first
// shows it. It starts timers and sounds; idleStep is what advances the timers.
void CMuseumIsoemtryScreen::startReplayEffects() {
    const int count = m_placementList ? m_placementList->getCount() : 0;
    if (m_replayTimer && count > 0) {
        const float v = m_replayTimer->getValue();
        const int n = (int)(v + 0.001f);
        float f = v - n;
        if (std::fabs(f) < 0.002f) f = 0;
        // The placement reached is read only while the list still holds it.
        if (f == 0 && n > 0 && n <= count && !m_penaltyTimer && m_replayTimer->getItemIndex() == 0) {
            int block, copy;
            m_placementList->getItem(n - 1)->getTargetCopy(block, copy);
            if (block == -1 && copy == -1) {
                m_penaltyTimer = oneShotTimer(1, 0.05f, 30, 0);
                m_penaltyTimer->setItemIndex(n - 1);
                m_replayTimer->setItemIndex(1);
                if (!m_bPaused) sound_player.playSound(CSoundPlayer::kHawkScreech);
            }
        }
    }
    // A result here also means that m_toolAnimTimer is running, so it is used without a test.
    if (const CIsometryTool* tool = replayedPlacement()) {
        m_toolAnimTimer->setStep(tool->getAnimationStep());
        int block, copy;
        tool->getTargetCopy(block, copy);
        // The copy has arrived. The snap timer stands for the short time in which drawReplay shows
        // it as snapped; a discard has block -1 and gets neither this nor the pop.
        if (m_toolAnimTimer->getValue() == 1.0f && !m_snapTimer && block >= 0) {
            m_snapTimer = oneShotTimer(1, 0.1f, 100, 0);
            if (!m_bPaused) sound_player.playSound(CSoundPlayer::kPop);
        }
    }
}

CIsometryTool* CMuseumIsoemtryScreen::replayedPlacement() const {
    if (!m_toolAnimTimer || m_toolInHand || !m_placementList) return nullptr;
    // The index is checked against the list as it is now, since it may have changed after the
    // timer began. The placement still belongs to the list.
    const int i = m_toolAnimTimer->getItemIndex();
    return i >= 0 && i < m_placementList->getCount() ? m_placementList->getItem(i) : nullptr;
}

bool CMuseumIsoemtryScreen::idleStep() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (tile && m_placementList && m_placementList->getHeeschType() == -1)
        m_placementList->setHeeschType(tile->getTileType());
    // A pause holds the pencil trace, the moving copy and the replay, and a single step releases
    // them. The morph and the snap timer do not look at it.
    const bool mayStep = !m_bPaused || m_bStepOnce;
    bool redraw = false;
    if (tile && tile->m_bPencilTrace && mayStep) {
        redraw |= tile->stepPencilTrace();
        if (tile->isPencilTraceFinished()) {
            tile->stopPencilTrace();
            redraw = true;
        }
    }
    if (tile && tile->m_bMorphing) {
        if (tile->isMorphFinished()) {
            // The toggle on a finished morph restores the tile and ends it.
            toggleTileMorph();
            redraw = true;
        } else if (tile->stepMorph(nullptr, nullptr)) {
            redraw = true;
            m_bTileListDirty = true;
        }
    }
    if (m_toolAnimTimer && mayStep && m_toolAnimTimer->tick()) {
        m_bStepOnce = false;
        // While the copy is still moving the step ends here, which keeps the replay below from
        // running on. When it has finished, control goes on and the replay may advance in the same
        // call.
        if (!m_toolAnimTimer->isFinished()) return true;
        freeTimer(m_toolAnimTimer);
    }
    if (m_penaltyTimer && !m_bPaused && m_penaltyTimer->tick()) {
        // The falling copy is read by index: a list that shrank ends the fall.
        const int i = m_penaltyTimer->getItemIndex();
        if (!m_placementList || i < 0 || i >= m_placementList->getCount())
            freeTimer(m_penaltyTimer);
        else if (!m_penaltyTimer->isFinished())
            return true;
        else
            freeTimer(m_penaltyTimer);
    }
    // The replay waits for the placement it started and for a fall.
    if (m_replayTimer && !m_penaltyTimer && !m_toolAnimTimer && mayStep && m_replayTimer->tick()) {
        const float v = m_replayTimer->getValue();
        const int i = (int)v;
        const int count = m_placementList ? m_placementList->getCount() : 0;
        // Tests for a half step: 2.5 gives 25, whose last digit is 5, so placement 2 starts
        // moving; 2.0 gives 20 and starts nothing.
        if ((int)(10 * v) % 10 > 0 && i < count) {
            m_toolAnimTimer = oneShotTimer(1, 0.04f, 30, 500);
            m_toolAnimTimer->setItemIndex(i);
            // Allows the next whole value to start a fall again.
            m_replayTimer->setItemIndex(0);
        }
        m_bStepOnce = false;
        if (m_bLevelComplete && v == m_replayTimer->getMax()) {
            playLevelSound();
            replayPlacements();  // running: stops every animation
        } else if (m_replayTimer->isFinished()) {
            freeTimer(m_replayTimer);
        }
        return true;
    }
    if (m_snapTimer && m_snapTimer->tick() && m_snapTimer->isFinished()) {
        // The timer is gone before the commit runs. In a replay no tool is in hand, so the commit
        // does nothing and only the snapped look ends.
        freeTimer(m_snapTimer);
        keyPressed('=', 0, 0, 0);
        return true;
    }
    // With nothing left to hold, the pause is lifted, so that the next animation does not begin
    // frozen.
    if (!isAnimating()) m_bPaused = false;
    m_bStepOnce = false;
    return redraw;
}

// ---- display ---------------------------------------------------------------------------------------

namespace {

// The board over the tile's frame colour: a target filled white, a placed
// copy in its colour with the drawing, every copy outlined.
class CGameBoardRepeater : public CTileRepeater {
public:
    CGameBoardRepeater(const CTessAttributeTable* table, unsigned int fillList, const float (*colours)[3],
                       int colourCount, CToolStack* drawing, bool placedBlank)
        : m_table(table), m_fillList(fillList), m_colours(colours), m_count(colourCount),
          m_drawing(drawing), m_placedBlank(placedBlank) {}

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override {
        if (!tile || !m_fillList) return;
        int mark = m_table ? m_table->getAttribute(block, copy) : 0;
        // While a replay runs, placed cells are shown like open targets and drawReplay fills them
        // one by one.
        if (m_placedBlank && mark == 1) mark = 9;
        static const float kWhite[3] = {1, 1, 1};
        // The copy's transform holds until the end of the method, so the fill, the art and the
        // outline all land on the same copy.
        CopyTransformScope place(copyMatrix);
        if (mark == 9 || mark == 1) {
            glColor3fv(mark == 9 ? kWhite : copyColour(tile, copy, m_colours, m_count));
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glCallList(m_fillList);
        }
        if (mark == 1 && m_drawing) m_drawing->drawTools(nullptr, false, 0, nullptr, nullptr);
        static const float kBlack[3] = {0, 0, 0};
        drawTileDrawingOutline(1, kBlack);
        glColor3f(0, 0, 0);
    }

private:
    // Borrowed for one walk over the tessellation; m_colours points at an array local to
    // drawBoard.
    const CTessAttributeTable* m_table;
    unsigned int m_fillList;
    const float (*m_colours)[3];
    int m_count;
    CToolStack* m_drawing;
    bool m_placedBlank;
};

// Copies' outlines in one colour and width: with a table only those of the
// target and placed cells (the hints), without one every copy's.
class COutlineRepeater : public CTileRepeater {
public:
    COutlineRepeater(const CTessAttributeTable* onlyPuzzle, const float rgb[3], float width)
        : m_table(onlyPuzzle), m_rgb(rgb), m_width(width) {}
    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override {
        if (!tile) return;
        // Without a table each copy passes as a target, which is how drawLiftedCopy gets the
        // outlines of the whole tessellation.
        const int mark = m_table ? m_table->getAttribute(block, copy) : 9;
        if (mark != 9 && mark != 1) return;
        CopyTransformScope place(copyMatrix);
        drawTileDrawingOutline(m_width, m_rgb);
    }

private:
    const CTessAttributeTable* m_table;
    // Kept as a pointer, so the colour must outlive the repeater: the callers pass a static array
    // or a member.
    const float* m_rgb;
    float m_width;
};

}  // namespace

void CMuseumIsoemtryScreen::fitViewToTessellation(CHeeschBase* tile) {
    if (!tile) return;
    float b[4];
    tile->getTessellationBounds(b);
    const float bw = b[2] - b[0], bh = b[3] - b[1];
    const float cw = m_viewRect[2] - m_viewRect[0], ch = m_viewRect[3] - m_viewRect[1];
    // Inverted or empty bounds would give a negative zoom: a mirrored board.
    if (!(bw > 0) || !(bh > 0) || !(cw > 0) || !(ch > 0)) return;
    // The smaller ratio fits both ways. Bounds of 400 by 200 in an area of 800 by 600 give 2 and
    // 3, and a zoom of 2 shows the whole board.
    m_zoom = std::min(cw / bw, ch / bh);
    // The bounds' centre lands on the content's centre.
    const float cx = (b[0] + b[2]) / 2, cy = (b[1] + b[3]) / 2;
    const float vx = (m_viewRect[0] + m_viewRect[2]) / 2, vy = (m_viewRect[1] + m_viewRect[3]) / 2;
    m_panX = vx - cx;
    m_panY = vy - cy;
    m_bViewChanged = true;
}

void CMuseumIsoemtryScreen::placeView(float wl, float wt, float wr, float wb, float vl, float vt,
                                      float vr, float vb) {
    // The six units at the window's left side hold the palette and its counts.
    const float u = view_cm_scale;
    vl = wl + 6 * u;
    vb += u;
    // The order from here on matters: the rectangles first, then the level file, which can change
    // the current tile, then the tile's geometry, the fit, the matrices and last the record of
    // copies, each using what came before.
    setViewRect(vl, vt, vr, vb);
    m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
    m_content[0] = vl, m_content[1] = vt, m_content[2] = vr, m_content[3] = vb;
    if (!m_levelList) {
        m_bReloadLevel = false;
        // On failure the matrices and the record are left alone; display sees the missing list and
        // draws no board.
        if (!loadLevelList()) return;
    } else if (m_bReloadLevel) {
        // Cleared before the file is opened, so that one request opens it once.
        m_bReloadLevel = false;
        const std::string path = m_levelList->currentSlide();
        if (!path.empty()) m_manager->openTileFile(path.c_str());
    }
    CHeeschBase* tile = m_manager->getCurrentTile();
    // Pending changes of the geometry are applied before the tessellation's bounds are measured
    // for the fit.
    if (tile && tile->m_bGeometryChanged) tile->updateTile();
    if (tile && m_bFitView) {
        fitViewToTessellation(tile);
        m_bFitView = false;
    }
    computeViewMatrices();
    if (tile) recordCopies(tile);
}

void CMuseumIsoemtryScreen::display(int width, int height, float wl, float wt, float wr, float wb,
                                    float vl, float vt, float vr, float vb) {
    const float u = view_cm_scale;
    placeView(wl, wt, wr, wb, vl, vt, vr, vb);
    // placeView narrowed its own copies of the rectangle; the changed left and bottom edges are
    // read back here.
    vl = m_content[0], vb = m_content[3];
    glColor3f(1, 1, 1);
    glRectf(vl, vt, vr, vb);
    if (!m_levelList) return;
    CHeeschBase* tile = m_manager->getCurrentTile();
    startReplayEffects();
    if (tile) {
        // From here to glPopMatrix drawing is in tile coordinates. The later calls lie on top: the
        // board, the replay, the copy in hand, the data overlay, and then a falling copy.
        GLMatrix4 g;
        toGLMatrix(m_tileToView, g);
        glPushMatrix();
        glMultMatrixf(g);
        drawBoard(tile);
        drawReplay(tile);
        drawCopyInHand(tile);
        drawGridOverlay(tile);
        if (m_penaltyTimer) drawPenaltyCopy(tile);
        if (m_bSnapping && m_bShowSnapGuides) drawSnapGuides(tile);
        glPopMatrix();
    }
    if (m_bShowToolMatrix) {
        if (const CIsometryTool* moving = m_toolInHand ? m_toolInHand : replayedPlacement())
            drawToolMatrix(moving);
    }
    glColor3f(0, 0, 0);
    // While the replay runs the score counts up with the placements shown.
    ScoreTally tally;
    const int score = m_replayTimer && m_placementList
                          ? tallyIsometryScore(getReplayShownCount(), *m_placementList, tally)
                          : getScore();
    drawInt(score, vl + u / 2, vb - u / 2, 5);
    // Comes after the board, so that the frame lies over copies reaching past the playing area.
    drawScreenFrame(wl, wt, wr, wb, vl, vt, vr, vb, m_frameColor);
    updateArrows();
    if (CMyButton* replay = getButton(m_replayButtonIndex)) {
        replay->setLabelState(m_toolAnimTimer || m_replayTimer ? 1 : 0);
        replay->setEnabled(m_toolInHand || (m_placementList && m_placementList->getCount() > 0));
    }
    if (CMyButton* sound = getButton(m_soundButtonIndex))
        sound->setLabelState(sound_player.isSoundOn() ? 0 : 1);
    if (CMyButton* del = getButton(m_deleteButtonIndex)) del->setEnabled(m_toolInHand != nullptr);
    // The base draws the widgets and, after a resize, lays them out again
    // (which drops the palette): the palette comes after it.
    CMuseumScreens::display(width, height, wl, wt, wr, wb, vl, vt, vr, vb);
    ensurePalette();
    m_palette->drawGrid();
    if (m_bBubbleShown && getHelpBubble() && !m_palette->hasValidSelection()) {
        getHelpBubble()->setPosition(vl - u, (vt + vb) / 2 - 3 * u);
        getHelpBubble()->draw();
    }
    if (m_bTargetEdit) {
        // The colour a Ctrl+press gives, in the window's corner.
        glColor3fv(paint_color);
        glRectf(wl, wt, wl + 2 * u, wt + 2 * u);
        glColor3f(0, 0, 0);
    }
    if (m_bShowScoreCard) drawScoreCardPanel();
    drawCounts();
    // Cleared last, since the target table and the fills made during this display still had to see
    // it.
    m_bTileListDirty = false;
}

void CMuseumIsoemtryScreen::drawBoard(CHeeschBase* tile) {
    const unsigned int list = prepareTileFillList(tile);
    float colours[8][3];
    const int n = m_manager->getCurrentTileColors(colours);
    float frame[3];
    tile->getFrameColor(frame);
    // The frame colour covers the whole area first. Cells outside the puzzle are not filled, so it
    // shows through them with just their outlines on top.
    glColor3fv(frame);
    glRectf(m_tileViewRect[0], m_tileViewRect[1], m_tileViewRect[2], m_tileViewRect[3]);
    // The replay fills the placed cells again itself: they start white.
    CGameBoardRepeater board(m_targetTable, list, colours, n, m_manager->getCurrentDrawing(),
                             m_replayTimer != nullptr);
    tile->tessellate(kIdentity, board);
    if (m_bHints && !tile->m_bPencilTrace) {
        // Hints at rest: the outline of every cell of the puzzle.
        COutlineRepeater hints(m_targetTable, m_hintColor, 1);
        tile->tessellate(kIdentity, hints);
    }
    if (tile->m_bPencilTrace) drawHintTrace(tile);
}

void CMuseumIsoemtryScreen::drawSnapGuides(CHeeschBase* tile) {
    TilePoint a[8], b[8], v[8];
    // At most two axes are drawn, and a negative count is treated as none.
    const int axes = std::min(2, std::max(0, tile->getGlideAxes(a, b, v)));
    glColor3f(0, 1, 0);
    glLineWidth(3);
    glBegin(GL_LINES);
    for (int i = 0; i < axes; i++)
        for (int k = -9; k <= 8; k++) {
            // Each axis is drawn 18 times, shifted by -9 to 8 times its vector, to cover the
            // neighbourhood of the key tile.
            glVertex2f(a[i].h + k * v[i].h, a[i].v + k * v[i].v);
            glVertex2f(b[i].h + k * v[i].h, b[i].v + k * v[i].v);
        }
    glEnd();
    if (axes > 0 && m_toolInHand && m_toolInHand->isGlide()) {
        // Where the copy's glide axis may snap: the handle's foot on the
        // tile's axis and its repeats.
        TilePoint handle, foot;
        m_toolInHand->getHandlePoint(0, handle);
        projectPointOnLine(handle, a[0], b[0], foot);
        glPointSize(5);
        glBegin(GL_POINTS);
        for (int k = -9; k <= 8; k++) glVertex2f(foot.h + k * v[0].h, foot.v + k * v[0].v);
        glEnd();
        glBegin(GL_LINES);
        glVertex2f(a[0].h, a[0].v);
        glVertex2f(foot.h, foot.v);
        glVertex2f(a[0].h, a[0].v);
        glVertex2f(handle.h, handle.v);
        glEnd();
        const float u = view_cm_scale * m_viewToTile[0];
        drawArrowHead(a[0], foot, u, true);
        drawArrowHead(a[0], handle, u, true);
    }
    glLineWidth(1);
    glColor3f(0, 0, 0);
}

void CMuseumIsoemtryScreen::drawToolMatrix(const CIsometryTool* tool) {
    // Plain screen units, with no tile scope: display calls this after it has left the tile's
    // transform.
    const float u = view_cm_scale;
    Matrix3x3 M;
    if (m_toolAnimTimer)
        tool->getPartialMatrix(M, m_toolAnimTimer->getValue());
    else
        tool->getMatrix(M);
    glColor3f(0, 0, 0);
    drawMatrix3x3(M, m_content[0] + u / 3, m_content[1] + 0.2f * u, m_bShowIsometryLabels, false, 2);
    // A reflection in motion also shows its flip matrix for the same moment, placed 10 units above
    // the area's bottom.
    if (m_toolAnimTimer && tool->isReflection()) {
        float flip[16];
        tool->getFlipMatrix3D(flip, m_toolAnimTimer->getValue());
        drawMatrix4x4(flip, m_content[0] + u / 3, m_content[3] - 10 * u);
    }
    glColor3f(0, 0, 0);
}

void CMuseumIsoemtryScreen::drawPlacementMatrix(CHeeschBase* tile, const CIsometryTool& placement,
                                                const Matrix3x3 cell) {
    const TileUnitScope unit(m_viewToTile[0]);
    const float u = view_cm_scale;
    TilePoint c = CHeeschBase::getTileCentroid(tile->m_masterTile);
    // The cell's matrix moves the key tile's centroid to the middle of the placed copy, where the
    // matrix is written.
    transformPoint(cell, c);
    Matrix3x3 M;
    placement.getMatrix(M);
    // Centred on the centroid: three cells of 2u by u.
    drawMatrix3x3(M, c.h - 3 * u, c.v - 1.5f * u, m_bShowIsometryLabels, false, 2);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

bool CMuseumIsoemtryScreen::isGridOverlayShown() const {
    // m_bShowPolyGrid is not among these: it adds to an overlay that another setting has brought
    // up, but does not bring one up itself.
    return m_bDataOnTop || m_bShowTileNumber || m_bShowBlockNumber || m_bShowTileMatrices ||
           m_bShowInverseMatrices;
}

void CMuseumIsoemtryScreen::drawGridOverlay(CHeeschBase* tile) {
    if (!isGridOverlayShown()) return;
    // The overlay's boxes and labels keep their screen size at any zoom.
    const TileUnitScope unit(m_viewToTile[0]);
    drawTileGridOverlay(tile, m_bShowTileNumber, m_bShowBlockNumber, m_bShowTileMatrices, m_bShowPolyGrid,
                        m_bShowInverseMatrices, m_bShowIsometryLabels);
}

void CMuseumIsoemtryScreen::drawHintTrace(CHeeschBase* tile) {
    // The edges traced so far on every target, then the pencil on every copy.
    CPencilTraceAnimAttribRepeater traced(true, false, false, false, m_targetTable, m_hintColor, 1, false);
    tile->tessellate(kIdentity, traced);
    CPencilTraceAnimRepeater pencil(false, true, false, false, false);
    tile->tessellate(kIdentity, pencil);
    glColor3f(0, 0, 0);
}

void CMuseumIsoemtryScreen::drawCopyInHand(CHeeschBase* tile) {
    if (!m_toolInHand) return;
    const float t = m_toolAnimTimer ? m_toolAnimTimer->getValue() : 1.0f;
    // A copy grabbed but not yet dragged rests on its source.
    drawMovingCopy(tile, m_toolInHand, t, m_bSnapAnnounced, !m_bAnimateOnFirstDrag);
    const float* v = m_tileViewRect;
    // Begins after the copy has been drawn, so it applies to the tool's own drawing and keeps that
    // the same size at any zoom.
    const TileUnitScope unit(m_viewToTile[0]);
    m_toolInHand->draw(CRectF(v[0], v[1], v[2], v[3]), t, m_bSnapAnnounced);
    glColor3f(0, 0, 0);
}

void CMuseumIsoemtryScreen::drawMovingCopy(CHeeschBase* tile, const CIsometryTool* tool, float t,
                                           bool snapped, bool fromSource) {
    Matrix3x3 P, M, S;
    // During an animation the copy is shown part of the way; t = 1 gives the tool's full isometry.
    // The result is applied after the source cell's own placement, as in placementMatrix.
    if (t < 1)
        tool->getPartialMatrix(M, t);
    else
        tool->getMatrix(M);
    int block, copy;
    tool->getSourceCopy(block, copy);
    setIdentity(S);
    if (getInverseRepeater()) getInverseRepeater()->getBlockTileMatrix(block, copy, S);
    multiplyMatrix(M, S, P);
    // At t = 0 the copy still lies on its source, so no outline is drawn there.
    if (fromSource && t > 0) {
        // Where it comes from.
        static const float kBlack[3] = {0, 0, 0};
        CopyTransformScope source(S);
        drawTileDrawingOutline(5, kBlack);
    }
    drawLiftedCopy(tile, P, copy, snapped);
}

void CMuseumIsoemtryScreen::drawLiftedCopy(CHeeschBase* tile, const Matrix3x3 P, int copy, bool snapped) {
    const unsigned int list = prepareTileFillList(tile);
    float colours[8][3];
    const int n = m_manager->getCurrentTileColors(colours);
    const float* rgb = copyColour(tile, copy, colours, n);
    // Partly transparent, so that the board under a moving copy can still be seen and aimed at.
    const float rgba[4] = {rgb[0], rgb[1], rgb[2], 0.7f};
    CopyTransformScope place(P);
    fillTileBlended(tile->m_masterTile, rgba, list);
    if (CToolStack* drawing = m_manager->getCurrentDrawing()) drawing->drawTools(nullptr, false, 0, nullptr, nullptr);
    static const float kBlack[3] = {0, 0, 0}, kRed[3] = {1, 0, 0};
    if (snapped)
        drawTileDrawingOutline(5, kBlack);
    else
        drawTileDrawingOutline(tile->m_borderThickness, tile->m_borderColor);
    if (!m_bAltMode) {
        // The whole tessellation moved by the same isometry.
        COutlineRepeater image(nullptr, kRed, 2);
        // The placement scope above is still open, so the identity here means "moved by P" and the
        // outlines travel with the copy.
        tile->tessellate(kIdentity, image);
    }
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void CMuseumIsoemtryScreen::drawReplay(CHeeschBase* tile) {
    const unsigned int list = prepareTileFillList(tile);
    float colours[8][3];
    const int nColours = m_manager->getCurrentTileColors(colours);
    CToolStack* drawing = m_manager->getCurrentDrawing();
    static const float kBlack[3] = {0, 0, 0};
    auto fillAt = [&](const Matrix3x3 m, const float* rgb) {
        CopyTransformScope place(m);
        glColor3fv(rgb);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        if (list) glCallList(list);
        if (drawing) drawing->drawTools(nullptr, false, 0, nullptr, nullptr);
        drawTileDrawingOutline(1, kBlack);
    };
    if (m_replayTimer) {
        // The board left the placed cells white for the replay, so the key tile is filled here
        // before the placements reached so far. Discards among those have no cell and are skipped.
        fillAt(kIdentity, copyColour(tile, 0, colours, nColours));
        // The count is 0 without a list, which is why the loop can use the list untested.
        const int shown = getReplayShownCount();
        for (int i = 0; i < shown && getInverseRepeater(); i++) {
            int block, copy;
            m_placementList->getItem(i)->getTargetCopy(block, copy);
            if (!validCell(block, copy)) continue;
            Matrix3x3 m;
            getInverseRepeater()->getBlockTileMatrix(block, copy, m);
            fillAt(m, copyColour(tile, copy, colours, nColours));
            if (m_bDataOnTop) drawPlacementMatrix(tile, *m_placementList->getItem(i), m);
        }
    }
    if (CIsometryTool* tool = replayedPlacement()) {
        const float t = m_toolAnimTimer->getValue();
        // The snap timer that startReplayEffects sets on arrival doubles as the "snapped" look,
        // for the copy and for the tool.
        drawMovingCopy(tile, tool, t, m_snapTimer != nullptr, true);
        const float* v = m_tileViewRect;
        const TileUnitScope unit(m_viewToTile[0]);
        tool->draw(CRectF(v[0], v[1], v[2], v[3]), t, m_snapTimer != nullptr);
    }
    glColor3f(0, 0, 0);
}

float CMuseumIsoemtryScreen::getPenaltyFallDistance() const {
    if (!m_penaltyTimer) return 0;
    // With the tessellation's outlines drawn (alt mode off) the copy falls
    // twice as far, so its red image leaves the area too.
    return (m_tileViewRect[3] - m_tileViewRect[1]) * (m_bAltMode ? 1 : 2) * m_penaltyTimer->getValue();
}

void CMuseumIsoemtryScreen::drawPenaltyCopy(CHeeschBase* tile) {
    const int i = m_penaltyTimer->getItemIndex();
    // The list can have changed since the timer began, so the index is checked before it is used.
    if (!m_placementList || i < 0 || i >= m_placementList->getCount()) return;
    const float d = getPenaltyFallDistance();
    const CIsometryTool& placement = *m_placementList->getItem(i);
    Matrix3x3 P;
    placementMatrix(placement, P);
    // Matrices are stored by rows, which makes element 5 the vertical shift. Adding to it after
    // the product moves the finished placement straight down, whatever isometry made it.
    P[5] += d;
    int block, copy;
    placement.getSourceCopy(block, copy);
    drawLiftedCopy(tile, P, copy, false);
}

void CMuseumIsoemtryScreen::drawScoreCardPanel() {
    const float u = view_cm_scale;
    const float x0 = m_content[0] + 2 * u, y0 = m_content[1] + u;
    const float x1 = m_content[2] - 2 * u, y1 = m_content[3] - u;
    glColor3f(1, 1, 1);
    glRectf(x0, y0, x1, y1);
    glColor3f(0, 0, 0);
    glLineWidth(1);
    drawRectLoop(x0, y0, x1, y1);
    CScoreCard card;
    // Limited to the length of the array of lists.
    card.setLevels(m_levelPlacements, std::min(getLevelCount(), (int)kMaxLevels));
    card.drawScoreCard(x0, y0, x1, y1, getLevelIndex());
}

void CMuseumIsoemtryScreen::drawCounts() {
    if (!m_palette || !m_placementList) return;
    ScoreTally tally;
    ScoreGroups groups;
    tallyIsometryScore(-1, *m_placementList, tally);
    groupScoreCategories(groups, tally);
    const float u = view_cm_scale;
    // The first cell of each palette group, in the order translation, rotation, glide, reflection.
    // It has to follow the ranges in makeIsometryTool, or the counts would stand beside the wrong
    // group.
    static const int kFirstCell[4] = {0, 1, 8, 12};
    for (int g = 0; g < 4; g++) {
        float xy[2];
        if (!m_palette->getCellPosition(kFirstCell[g], xy)) continue;
        if (groups[g][0] != 0) {
            glColor3f(1, 1, 1);
            // One unit left of the playing area is 5 units from the window's edge, just right of
            // the palette, which ends at 4.5. Counts of zero are left out.
            drawInt(groups[g][0], m_content[0] - u, xy[1] + u, 8);
        }
        if (groups[g][1] != 0) {
            glColor3f(1, 0, 0);
            drawInt(groups[g][1], m_content[0] - u, xy[1] + 2 * u, 8);
        }
    }
    glColor3f(0, 0, 0);
}

void CMuseumIsoemtryScreen::layout(int width, int height) {
    const float u = view_cm_scale;
    // The right and bottom edges are those the last display stored. Places are measured from the
    // nearer edges in units, so the widgets keep their distance from them when the window grows.
    const float x0 = m_origin_x, y0 = m_origin_y, x1 = m_bounds[2], y1 = m_bounds[3];
    const struct {
        int index;
        float x, y, w, h;
    } places[] = {
        {kTitle, x0 + 13.55f * u, y0 + 0.23f * u, 12.25f * u, 1.25f * u},
        {m_prevButtonIndex, x0 + 6.05f * u, y1 - 3.05f * u, 2.5f * u, u},
        {m_nextButtonIndex, x1 - 3.61f * u, y1 - 3.05f * u, 2.5f * u, u},
        {kMainButton, x0 + 6.05f * u, y1 - 1.55f * u, 3.5f * u, u},
        {m_replayButtonIndex, x1 - 13.86f * u, y1 - 3.05f * u, 3.5f * u, u},
        {m_hintsButtonIndex, x1 - 22.86f * u, y1 - 2.8f * u, 3.5f * u, 1.25f * u},
        {m_deleteButtonIndex, x1 - 18.61f * u, y1 - 3.05f * u, 4.25f * u, u},
        {kScoreCardButton, x1 - 9.61f * u, y1 - 3.05f * u, 5 * u, u},
        {m_soundButtonIndex, x1 - 25.86f * u, y1 - 3.05f * u, 1.48f * u, 1.45f * u},
        {kRulesButton, x1 - 9.61f * u, y1 - 1.8f * u, 5 * u, u},
    };
    // The palette is rebuilt at the new unit by the next display.
    delete m_palette;
    m_palette = nullptr;
    // The base class lays out first; the places below then override it for this screen's widgets.
    CMuseumScreens::layout(width, height);
    for (const auto& p : places)
        if (CMyButton* b = getButton(p.index)) {
            b->setOrigin(p.x, p.y);
            b->setWidthHeigth(p.w, p.h);
        }
}
