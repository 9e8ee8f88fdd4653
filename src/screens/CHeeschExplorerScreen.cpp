/*
 * Draws the screen on which tile types are picked by polygon, column and variant, and lets the
 * tile of the picked type be edited, tessellated, morphed, explained and exported. drawExplorer
 * works out the boxes and tabs anew in every frame, and the mouse methods test against what the
 * last frame left. A press on a box or tab is only noted; the release changes the selection, and
 * the next frame replaces the tile through ensureTile. explorerIdle steps the animations, and
 * handOverTile passes the tile or its type to the design screen.
 */
#include "screens/CHeeschExplorerScreen.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "base/CLocalePrintf.h"
#include "base/Clock.h"
#include "app/CommandDispatcher.h"
#include "base/DataFolder.h"
#include "app/DesignScreenState.h"
#include "app/FileCommands.h"
#include "app/TessellationFile.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "draw/CTransformColorMaps.h"
#include "draw/EdgeExplanations.h"
#include "draw/PointPartners.h"
#include "draw/SymmetrySymbols.h"
#include "draw/TessellationDrawing.h"
#include "draw/TextHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileLabels.h"
#include "draw/TileMarkers.h"
#include "draw/TileMoveDrawing.h"
#include "draw/TileOutline.h"
#include "ui/CFileMenu.h"
#include "draw/TileWipes.h"
#include "export/DrawingExports.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/ShapeTools.h"
#include "ui/CMyButton.h"

// A global object, so its constructor runs before main, when there is no GL context yet, and must
// make no GL calls. The circle tool and the tiles are made later, while drawing.
CHeeschExplorerScreen heesch_explorer;

namespace {

// Indexed by polygon, column and variant; entries not listed are filled with 0, which means no
// such variant. typeCode(1, 2, 1), for example, is 4090. The columns that hold only zeros, 4 and 5
// of polygons 0 and 2, must agree with the column count set in drawExplorer.
const int kTypeTable[4][6][4] = {
    {{3020, 3030, 3060, 3070}, {3040}, {3140, 3160, 3170, 3180}, {3150}, {0}, {0}},
    {{4010}, {4020, 4040, 4110, 4120}, {4050, 4090}, {4030}, {4060}, {4070, 4080}},
    {{5010, 5050}, {5020}, {5040}, {5030}, {0}, {0}},
    {{6010}, {6110}, {6020}, {6050, 6060}, {6040}, {6030}},
};

// Laid out like kTypeTable, with up to three lines for a tab; lines not given are null, and
// drawIsometryLabels skips them.
const char* const kCaptions[4][6][3] = {
    {{"Rotation"}, {"Rotation", "+ Glide Reflection"}, {}, {}, {}, {}},
    {{"Translation"},
     {"Rotation"},
     {"Glide Reflection"},
     {"Translation", " + Rotation"},
     {"Translation", "+ Glide Reflection"},
     {"Rotation", " + Glide Reflection"}},
    {{"Rotation"},
     {"Rotation", "+ Translation"},
     {"Rotation", "+ Glide Reflection"},
     {"Glide Reflection", "+ Rotation", "+ Translation"},
     {},
     {}},
    {{"Translation"},
     {"Rotation"},
     {"Translation", " + Rotation"},
     {"Translation", "+ Glide Reflection"},
     {"Rotation", " + Glide Reflection"},
     {"Glide Reflection", "+ Rotation", "+ Translation"}},
};

// Literals printed in the polygon boxes; nothing here computes them from kTypeTable.
const int kPolygonCounts[4] = {5, 11, 5, 7};
const char* const kExampleFiles[4] = {"liz2C4C.txt", "lizQuad.txt", "dolphin.txt", "hexExample.txt"};

const float kPolygonColors[4][3] = {{0.9f, 0, 0}, {0, 0.9f, 0}, {0, 0, 0.9f}, {0.9f, 0.9f, 0}};
const float kColumnColors[6][3] = {{1, 0.7f, 0.7f}, {0.7f, 1, 0.7f}, {0.7f, 0.7f, 1},
                                   {1, 0.7f, 1},    {0.7f, 1, 1},    {1, 1, 0.7f}};

struct ButtonSpec {
    int id;
    const char* label;
    const char* second;
};
// The order matters: kButtonPlaces and the label states set in layoutPaneButtons go by the same
// index. The second text is the label for state 1, and the id is what explorerCommand receives
// when the button is released.
const ButtonSpec kButtons[6] = {{702, "Tessellate", "Single Tile"},
                                {703, "Show Tessellating", "Stop Tessellating"},
                                {762, "Explain Heesch Type", "Stop Explanation"},
                                {783, "Main Menu", nullptr},
                                {763, "Edit This Tile", nullptr},
                                {760, "Create Tile", nullptr}};
// Offsets from the tile area's right edge and upper edge, in u: y, height.
const float kButtonPlaces[6][2] = {{7.73f, 1}, {9.23f, 1}, {10.73f, 1}, {-0.02f, 1}, {15.23f, 1.75f},
                                   {17.48f, 2}};

// Two lines, to stand clear of the pane's buttons in the smallest window.
const char* const kHint =
    "Click and drag on the tile boundaries, also try a shift-click,\n"
    "and finally, a control-click on an existing point.";
const char* const kExplainIntro =
    "To determine the Heesch type, label each side of the fundamental polygon with a letter \n"
    "that indicates the move (transformation) that relates the side to its sister side.";
const char* const kCollectText = "Now go around the tile collecting the labels to form the Heesch type.";

void outlineRect(const CRectF& r, float width) {
    glLineWidth(width);
    drawRectF(r, false);
    glLineWidth(1);
}

// The outline without one side: the right one, or the one at the larger y.
void threeSides(const CRectF& r, bool openRight) {
    // The corners run round the rectangle from (right, bottom). Order 0, 1, 2, 3 starts and ends
    // on the right side and so leaves that one out; 2, 1, 0, 3 starts and ends at the larger y, so
    // that side stays open.
    const float corners[4][2] = {{r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}};
    const int order[2][4] = {{0, 1, 2, 3}, {2, 1, 0, 3}};
    glBegin(GL_LINE_STRIP);
    for (int k : order[openRight ? 0 : 1]) glVertex2fv(corners[k]);
    glEnd();
}

// Leaves black as the current colour, which the outlines and texts drawn after it rely on.
void fillRect(const CRectF& r, const float rgb[3]) {
    glColor3fv(rgb);
    drawRectF(r, true);
    glColor3f(0, 0, 0);
}

// Top is the larger y in these rectangles, so the inset is taken off top and added to bottom to
// keep the frame inside the box.
void redFrame(const CRectF& r, float inset) {
    glColor3f(1, 0, 0);
    outlineRect(CRectF(r.left + inset, r.top - inset, r.right - inset, r.bottom + inset), 2);
    glColor3f(0, 0, 0);
}

// The shown tile's edits are the explorer's own: the tile records each on
// the global undo order, which belongs to the free design screen's design
// (its history and its unsaved-changes state), so the order is put back as
// it was around every call that may edit the tile.
class KeepDesignUndoOrder {
public:
    KeepDesignUndoOrder() : m_saved(undo_order) {}
    // Being in a destructor, the restore also runs on the early returns of the mouse methods that
    // hold one of these.
    ~KeepDesignUndoOrder() { undo_order = m_saved; }

private:
    CUndoStack m_saved;
};

// Both tests accept a null tile, which m_tile is for a type of 0 or just after handOverTile, so
// their callers need no check of their own.
bool explainRunning(const CHeeschBase* t) { return t && t->m_bExplainLabels; }
bool collectRunning(const CHeeschBase* t) { return t && t->m_bCollectLabels; }

}  // namespace

// ---- the tables -----------------------------------------------------------------------

int CHeeschExplorerScreen::typeCode(int polygon, int column, int variant) {
    // An index out of range answers 0 just like an empty table entry, so callers have one value to
    // test for.
    if (polygon < 0 || polygon >= kPolygons || column < 0 || column >= kColumns || variant < 0 ||
        variant >= kVariants)
        return 0;
    return kTypeTable[polygon][column][variant];
}

const char* CHeeschExplorerScreen::captionLine(int polygon, int column, int line) {
    // Null stands for a line that is not there as well as for an index out of range.
    if (polygon < 0 || polygon >= kPolygons || column < 0 || column >= kColumns || line < 0 || line > 2)
        return nullptr;
    return kCaptions[polygon][column][line];
}

int CHeeschExplorerScreen::polygonCount(int polygon) {
    return polygon >= 0 && polygon < kPolygons ? kPolygonCounts[polygon] : 0;
}

const char* CHeeschExplorerScreen::exampleFileName(int polygon) {
    return polygon >= 0 && polygon < kPolygons ? kExampleFiles[polygon] : nullptr;
}

// ---- life ---------------------------------------------------------------------------------

CHeeschExplorerScreen::CHeeschExplorerScreen() {
    // The buttons get a dummy 1 by 1 place here and their real one in layoutPaneButtons, once the
    // window's rectangle is known. This object owns them until its destructor.
    for (int i = 0; i < kPaneButtons; i++)
        mp_paneButtons[i] =
            new CMyButton(0, 0, 1, 1, kButtons[i].id, kButtons[i].label, kButtons[i].second, false);
    m_fileMenu.reset(new CFileMenu(kExplorerFileMenuEntries, kExplorerFileMenuEntryCount));
    // The sink is called without an object, so this one travels along as the context pointer and
    // is cast back in fileMenuCommand.
    m_fileMenu->setCommandSink(&CHeeschExplorerScreen::fileMenuCommand, this);
}

// The File menu's export writes the tile shown here; its other entries are
// the program's own (open a design, exit).
void CHeeschExplorerScreen::fileMenuCommand(int command, void* context) {
    CHeeschExplorerScreen* explorer = static_cast<CHeeschExplorerScreen*>(context);
    if (command == 801)
        explorer->exportShownTile();
    else
        processCommand(command, nullptr);
}

void CHeeschExplorerScreen::exportShownTile() {
    if (!m_tile) return;
    leaveFullScreen();
    // A change not yet worked into the tile is applied first, so that the exported page does not
    // show the shape from before it.
    if (m_tile->m_bGeometryChanged) m_tile->updateTile();
    exportTileSvgPage(m_tile, nullptr);
    postRedisplay();
}

CHeeschExplorerScreen::~CHeeschExplorerScreen() {
    // handOverTile empties m_tile when it gives the tile away, so a tile that went to the design
    // screen is not deleted here.
    delete m_tile;
    for (CHeeschBase*& t : m_exampleTiles) {
        delete t;
        t = nullptr;
    }
    delete m_circleTool;
    for (CMyButton*& b : mp_paneButtons) {
        delete b;
        b = nullptr;
    }
}

// Polygon, column, variant and the shown tile are left alone, so the explorer reopens on the last
// selection. The colours are marked dirty because the design screen may have captured its own art
// into the shared textures since. Clearing the tried flags gives a missing example file another
// chance, while examples already loaded are not read again.
void CHeeschExplorerScreen::reset() {
    m_bColorsDirty = true;
    m_colorCount = 0;
    m_pressedIndex = m_pressedKind = -1;
    m_bPressInside = true;
    m_bPaused = false;
    for (bool& tried : m_exampleTried) tried = false;
}

void enterExplorer() {
    processCommand(451);
    screen_mode = kExplorerMode;
    heesch_explorer.reset();
    postRedisplay();
}

// ---- example tiles ----------------------------------------------------------------------

void CHeeschExplorerScreen::loadExampleTiles() {
    for (int i = 0; i < kPolygons; i++) {
        if (m_exampleTiles[i] || m_exampleTried[i]) continue;
        // Once per entry: a missing or damaged file is reported once, and
        // its box stays empty.
        m_exampleTried[i] = true;
        const std::string path = std::string(getDataFolder()) + kExampleFiles[i];
        // Only the tile is kept: the file's paint tools, undo order and
        // colours stay out of the design screen's.
        TessellationDocument doc;
        if (!readTessellationDocument(path.c_str(), doc, false, colorVariants) || !doc.tile) continue;
        // release takes the tile out of doc, which would otherwise delete it at the end of this
        // pass. From here on m_exampleTiles owns it, until the destructor.
        CHeeschBase* t = doc.tile.release();
        t->updateTile();
        // The morph is set up now with its direction at 0; a press on the example's box turns
        // m_bMorphTowardTile to 1, and explorerIdle moves the shape along.
        t->startMorph(true, true, false);
        t->m_bMorphTowardTile = 0;
        m_exampleTiles[i] = t;
    }
}

void CHeeschExplorerScreen::drawExampleTiles() {
    loadExampleTiles();
    const float black[3] = {0, 0, 0};
    for (int i = 0; i < kPolygons; i++) {
        CHeeschBase* t = m_exampleTiles[i];
        if (!t) continue;
        refreshChangedTile(t);
        t->makeSplineEdges();
        float cx, cy;
        m_polygonBoxes[i].getCenter(&cx, &cy);
        // The example tiles are unit-square tiles; the boxes are a few
        // centimetres, so the tile is drawn scaled into its box.
        const float w = m_polygonBoxes[i].right - m_polygonBoxes[i].left;
        const float h = m_polygonBoxes[i].top - m_polygonBoxes[i].bottom;
        // The shorter side decides, so the unit square fits either way: in a box of 4u by 6u, s is
        // 3.2u, which leaves 0.4u free on the left and on the right.
        const float s = 0.8f * (w < h ? w : h);
        glPushMatrix();
        glTranslatef(cx, cy, 0);
        glScalef(s, s, 1);
        // GL applies the last transformation first: the unit square's centre (0.5, 0.5) goes to
        // the origin, the scaling happens there, and the result is moved to the box's centre.
        glTranslatef(-0.5f, -0.5f, 0);
        const unsigned int list = prepareTileFillList(t);
        glColor3f(1, 1, 1);
        if (list) glCallList(list);
        glColor3f(0, 0, 0);
        drawTileOutline(1, false, black, t, false);
        glPopMatrix();
    }
    // The fill list now belongs to the last example tile: the next tile
    // drawn makes its own.
    tileFillList = 0;
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

// ---- display ------------------------------------------------------------------------------

void CHeeschExplorerScreen::displayExplorer(float l, float b, float r, float t) {
    drawExplorer(l, b, r, t);
}

// The steps depend on their order: the column count comes before the tabs that use it, the tabs
// before their captions, the polygon boxes before the examples drawn in them, the variant boxes
// before the tile area that hangs from them, and the tile area before the panel that fills it.
void CHeeschExplorerScreen::drawExplorer(float l, float b, float r, float t) {
    const float u = view_cm_scale;
    // 1. A new rectangle places the buttons again.
    const float rect[4] = {l, b, r, t};
    if (std::memcmp(rect, m_lastRect, sizeof rect) != 0) {
        std::memcpy(m_lastRect, rect, sizeof rect);
        m_bLayoutPending = true;
    }
    glColor3f(0.5f, 0.5f, 0.5f);
    drawRectF(CRectF(l, t, r, b), true);
    // The grey fill above takes the real rectangle, but the layout does not shrink below 35u by
    // 20u; in a smaller window it runs past the edge instead. At 35u, L to R is 29u, which gives
    // six tabs of 4u with gaps of u.
    if (t - b < 20 * u) t = b + 20 * u;
    if (r - l < 35 * u) r = l + 35 * u;
    // 2. The main panel in the polygon's colour.
    const CRectF panel(l + u / 2 + 4 * u, t - u / 2, r - u / 2, b + u / 2);
    fillRect(panel, kPolygonColors[m_polygon]);
    outlineRect(panel, 1);
    const float L = l + 5 * u, B = b + u, R = r - u, T = t - u;
    // 3, 4. Polygon boxes; the column count.
    drawPolygonBoxes(l, b, t, u);
    // Polygons 0 and 2 have no types in the last two columns, so those tabs are neither drawn nor
    // open to presses.
    m_columnCount = (m_polygon == 0 || m_polygon == 2) ? 4 : 6;
    // 5. Tabs and the panel body.
    drawIsometryTabs(L, B, R, T, u);
    // 6. Example tiles.
    drawExampleTiles();
    // 7. Captions.
    drawIsometryLabels(B, u);
    // 8. Variant boxes.
    drawVariantBoxes(L, R, T, u);
    // 9. Tile area and buttons.
    layoutPaneButtons(L, B, R, u);
    // 10. The type panel.
    drawTypePanel(u);
    // 11. The File menu, over everything while it is open.
    m_fileMenu->draw();
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void CHeeschExplorerScreen::drawPolygonBoxes(float l, float b, float t, float u) {
    // Four boxes and three gaps of u fill the height between margins of half a u. With t - b at
    // 20u, k is 4u, the boxes start 0.5u, 5.5u, 10.5u and 15.5u from b, and the last ends at
    // 19.5u.
    const float k = (t - b - u - 3 * u) / 4;
    for (int i = 0; i < kPolygons; i++) {
        const float y0 = b + u / 2 + i * (k + u);
        CRectF& box = m_polygonBoxes[i];
        // The box ends at l + 4.5u, exactly where the main panel begins, so the selected box, open
        // on that side and of the same colour, runs into the panel.
        box.set(l + u / 2, y0 + k, l + u / 2 + 4 * u, y0);
        fillRect(box, kPolygonColors[i]);
        if (i == m_polygon)
            threeSides(box, true);  // open toward the panel
        else
            outlineRect(box, 1);
        drawInt(kPolygonCounts[i], box.left + u / 2, box.top - u / 4, 0);
        // Kind 0 is a polygon box, 1 a tab, 2 a variant box and 4 a pane button; -1 means nothing
        // is pressed. The frame goes when the pointer is dragged out of the box, as a release
        // there changes nothing.
        if (m_pressedKind == 0 && m_pressedIndex == i && m_bPressInside) redFrame(box, u / 10);
    }
}

void CHeeschExplorerScreen::drawIsometryTabs(float L, float B, float R, float T, float u) {
    const float e = (R - L - 5 * u) / 6;
    const float bodyTop = B + 2 * u;
    fillRect(CRectF(L, T, R, bodyTop), kColumnColors[m_column]);
    for (int i = 0; i < kColumns; i++) {
        CRectF& tab = m_columnTabs[i];
        // The rectangle is set even for a tab beyond the column count, which is then skipped; the
        // mouse methods stop at m_columnCount and do not test it.
        tab.set(L + i * (e + u), bodyTop, L + i * (e + u) + e, B);
        if (i >= m_columnCount) continue;
        fillRect(tab, kColumnColors[i]);
        if (i == m_column)
            threeSides(tab, false);  // open where it meets the body
        else
            outlineRect(tab, 1);
        if (m_pressedKind == 1 && m_pressedIndex == i && m_bPressInside) redFrame(tab, u / 20);
    }
    // The body's outline starts at the right end of the selected tab, runs round the body and
    // stops at the tab's left end, which leaves a gap where the two meet.
    const CRectF& sel = m_columnTabs[m_column];
    glBegin(GL_LINE_STRIP);
    glVertex2f(sel.right, bodyTop);
    glVertex2f(R, bodyTop);
    glVertex2f(R, T);
    glVertex2f(L, T);
    glVertex2f(L, bodyTop);
    glVertex2f(sel.left, bodyTop);
    glEnd();
}

void CHeeschExplorerScreen::drawIsometryLabels(float B, float u) {
    glColor3f(0, 0, 0);
    for (int i = 0; i < m_columnCount; i++)
        for (int line = 0; line < 3; line++) {
            const char* text = kCaptions[m_polygon][i][line];
            if (!text) continue;
            // A caption wider than its tab (in a narrow window) takes the
            // smaller font rather than run into the next tab.
            const CRectF& tab = m_columnTabs[i];
            const int font = pixelWidthToWorld(glutBitmapLength(glutFontFromNumber(kFontHelvetica18),
                                                                (const unsigned char*)text)) <
                                     tab.right - tab.left - u / 2
                                 ? kFontHelvetica18
                                 : kFontHelvetica12;
            // The three lines stand 0.6u, 1.2u and 1.8u from B, within the tab's height of 2u.
            drawMultilineString(text, tab.left + u / 4, B + 0.6f * u * (line + 1), font, u / 2);
        }
}

// Turns the position of a drawn box into the index of its variant by counting the entries that
// have a code. drawVariantBoxes packs its boxes the same way, and the two must skip the same
// entries. The answer is -1 when there is no such box.
int CHeeschExplorerScreen::variantAtDrawnBox(int box) const {
    int drawn = 0;
    for (int v = 0; v < kVariants; v++) {
        if (!typeCode(m_polygon, m_column, v)) continue;
        if (drawn++ == box) return v;
    }
    return -1;
}

void CHeeschExplorerScreen::drawVariantBoxes(float L, float R, float T, float u) {
    // The width is shared among four boxes however many the column has, so the boxes keep one size
    // from column to column. Four of them end at R - 6u. With L to R at 29u, g is 4.75u.
    const float g = (R - L - 10 * u) / 4;
    const float white[3] = {1, 1, 1};
    float x = L + u;
    m_variantBoxCount = 0;
    for (int v = 0; v < kVariants; v++) {
        const int code = typeCode(m_polygon, m_column, v);
        if (!code) continue;
        CRectF& box = m_variantBoxes[m_variantBoxCount];
        box.set(x, T - u, x + g, T - u - g / 4);
        fillRect(box, white);
        outlineRect(box, v == m_variant ? 3 : 1);
        if (m_pressedKind == 2 && m_pressedIndex == m_variantBoxCount && m_bPressInside)
            redFrame(box, u / 8);
        // In the default font, as the collecting walk sets the name whose
        // letters its labels land on.
        drawHeeschTypeName(code, box.left + u / 2, box.bottom + u, 0, nullptr);
        // Noted for drawTypePanel, which passes it to drawCollectLabels as the place of the type
        // name; it has to match the position the name was just drawn at.
        if (v == m_variant) {
            m_typeLabelPos[0] = box.left + u / 2;
            m_typeLabelPos[1] = box.bottom + u;
        }
        m_variantBoxCount++;
        x += g + u;
    }
    // The tile area hangs from the first box even when the column has none.
    if (m_variantBoxCount == 0) m_variantBoxes[0].set(L + u, T - u, L + u + g, T - u - g / 4);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void CHeeschExplorerScreen::layoutPaneButtons(float L, float B, float R, float u) {
    // Needs the variant boxes of this frame. Y grows down the screen here, so m_tileArea.bottom is
    // the area's upper edge to the eye, and the button offsets count downwards from it.
    m_tileArea.set(L + u / 2, m_variantBoxes[0].bottom - u / 2, R - u / 2 - 5 * u, B + 2 * u + u / 2);
    // Placed only after the rectangle changed, so a place a button is given in between stays, and
    // dumpButtonLayout can print it. The tile area ends at R - 5.5u; starting 0.39u after it and
    // 4.75u wide, the buttons reach from R - 5.11u to R - 0.36u.
    if (m_bLayoutPending) {
        const float X = m_tileArea.right, Y = m_tileArea.bottom;
        for (int i = 0; i < kPaneButtons; i++) {
            mp_paneButtons[i]->setOrigin(X + 0.39f * u, Y + kButtonPlaces[i][0] * u);
            mp_paneButtons[i]->setWidthHeigth(4.75f * u, kButtonPlaces[i][1] * u);
        }
        // The File menu under "Main Menu", as wide as the buttons; its
        // entries open leftwards over the tile area.
        m_fileMenu->place(X + 0.39f * u, Y + 1.48f * u, 4.75f * u, true);
        m_bLayoutPending = false;
    }
    // The buttons name what the shown tile is doing: a selection changed
    // since the last frame replaces the tile first, so that a button left
    // at "Stop Explanation" by the tile before does not outlive it.
    ensureTile(typeCode(m_polygon, m_column, m_variant));
    mp_paneButtons[0]->setLabelState(m_bTessellating ? 1 : 0);
    mp_paneButtons[1]->setLabelState(m_tile && m_tile->m_bGrowing ? 1 : 0);
    // toggleExplanation starts explaining and collecting together, and explorerIdle holds the
    // collecting back until the explaining is over, so this one flag covers the whole run.
    mp_paneButtons[2]->setLabelState(collectRunning(m_tile) ? 1 : 0);
    for (CMyButton* b : mp_paneButtons) b->drawButton();
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

// Makes m_tile match the type: a tile of another type is deleted together with its edits, and type
// 0 leaves none. m_tileArea must be set before the call, because a new tile is centred in it. Once
// the tile is there, the second call of a frame, from drawTypePanel, finds nothing to do. m_tile
// can still be null afterwards.
void CHeeschExplorerScreen::ensureTile(int type) {
    if (m_tile && m_tile->getTileType() != type) {
        delete m_tile;
        m_tile = nullptr;
        m_bPaused = false;
    }
    if (!m_tile && type != 0) {
        m_tile = createHeeschTile(type);
        if (m_tile) {
            m_tile->updateTile();
            const float rect[4] = {m_tileArea.left, m_tileArea.bottom, m_tileArea.right,
                                   m_tileArea.top};
            TilePoint shift;
            m_tile->centerTileInRect(rect, shift, false);
            // Centring has moved the tile, so what depends on its position is worked out a second
            // time.
            m_tile->updateTile();
            m_bTessellating = false;
            m_bPaused = false;
        }
    }
}

void CHeeschExplorerScreen::drawTypePanel(float u) {
    const CRectF& a = m_tileArea;
    const int type = typeCode(m_polygon, m_column, m_variant);
    const float white[3] = {1, 1, 1};
    fillRect(a, white);
    ensureTile(type);
    float cx, cy;
    a.getCenter(&cx, &cy);
    if (!m_circleTool) {
        const float yellow[3] = {1, 1, 0.2f};
        m_circleTool = new filledCircleTool(cx, cy, yellow, 1, false, true);
        m_circleTool->setP2(cx + 0.4f, cy + 0.4f);
        m_circleTool->updateBoundingBox();
    }
    // The disc goes onto the freshly filled white area before anything else is drawn there,
    // because the capture below is meant to find just these two.
    m_circleTool->draw(false);
    glColor3f(0, 0, 0);
    glLineWidth(1);
    CHeeschBase* tile = m_tile;
    // The capture is repeated only after a reset or when the shown tile has another number of
    // colours than the last one captured. Going from a tile of two colours to one of three, for
    // instance, needs it, as there is one texture per colour.
    if (tile && (m_bColorsDirty || tile->m_numberColors != m_colorCount)) {
        // The art of the explorer's copies is what the unit square shows
        // now: the white area and the yellow disc, one texture per tile
        // colour, so that every copy shows it in its colour variant.
        glFinish();
        captureArtTextures(tile, false, true);
        // The textures were the design screen's: it captures its own again.
        art_texture_stale = true;
        m_bColorsDirty = false;
        m_colorCount = tile->m_numberColors;
    }
    if (tile && m_bTessellating) {
        // Clipped to the area through the stencil buffer.
        stencilShape([&] { drawRectF(a, true); }, true);
        // Covers the yellow disc, which would otherwise show behind the copies.
        fillRect(a, white);
        drawPolyGrid(tile, 6);
        if (!tile->m_bGrowing) tile->computeVisibleTiles(a.left, a.bottom, a.right, a.top, false);
        unsigned int textures[kArtTextureCount];
        for (int k = 0; k < kArtTextureCount; k++) textures[k] = artTextureOrFirst(artTextureNames, k);
        // The texture replaces the current colour instead of being multiplied by it, so the black
        // that fillRect leaves behind does not darken the copies.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        drawTessellation(tile, true, false, tile->m_growthShown, textures, true, false, 0);
        // Ends the clipping to the area, which would otherwise go on for what is drawn later, the
        // File menu included.
        glDisable(GL_STENCIL_TEST);
    } else if (tile) {
        refreshChangedTile(tile);
        drawGlideAxes(tile, true, false);
        drawTranslationArrows(tile, false);
        drawTurnEdgeSymbols(tile, true);
        if (tile->getNumberMirrors() > 0) drawMirrorLines(tile);
        drawColoredEdges(tile->m_displayTile, tile);
        drawPointMarkers(tile->m_masterTile, tile, 0.02f);
        if (m_bShowVertexCoords) drawEdgePointCoordinates(tile->m_masterTile);
        if (!m_bPaused && !explainRunning(tile) && !collectRunning(tile) && isHintShown())
            drawMultilineString(kHint, a.left + u, a.top - 1.5f * u, kFontHelvetica18, 0.75f * u);
    }
    // 7. The explanation: the current edge pair carried onto its partner,
    // with its sentence in the text box (a pair of no isometry keeps the
    // sentence before it).
    const float box[4] = {a.left + u, a.top - 4 * u, a.right - u, a.top - 2 * u};
    m_shownText = nullptr;
    // Both flags on is the first part of the run, collecting alone the second. While the progress
    // is still 0 no edge has moved, and the introduction is shown. With explaining alone, as the
    // ';' key starts it, there is no text.
    if (explainRunning(tile) && collectRunning(tile)) {
        if (tile->m_explainProgress > 0) {
            animateEdgeRelations(tile, tile->m_explainProgress, true);
            const std::string sentence = getEdgeRelationText(tile);
            // The sentence is copied into a member because m_shownText only points at characters:
            // the local string is gone at the end of this block, before drawTextInRect reads them.
            if (!sentence.empty()) m_pairText = sentence;
            m_shownText = m_pairText.c_str();
        } else {
            m_shownText = kExplainIntro;
        }
    } else if (collectRunning(tile)) {
        m_shownText = kCollectText;
    }
    if (m_shownText) drawTextInRect(m_shownText, kFontHelvetica18, 0.75f * u, box);
    // 8. The blinking prompt.
    if (m_bPaused && m_bBlink && collectRunning(tile))
        drawCenteredString("Press space bar to continue.", (box[0] + box[2]) / 2, a.top - u,
                           kFontHelvetica18, false);
    // 9. The partners of the point being dragged, each held by a hand.
    if (tile && m_bDraggingTile && m_bShowHands && tile->m_selectedEdge >= 0)
        drawPointPartners(tile, tile->m_selectedEdge, tile->m_selectedPoint, 0.6f * u, false, true,
                          true, m_bHandsMarks);
    // 10. The labels collected into the type name of the selected variant.
    if (collectRunning(tile) && !explainRunning(tile))
        drawCollectLabels(tile, tile->m_collectProgress, m_typeLabelPos[0], m_typeLabelPos[1]);
    // 11. Paused.
    if (m_bPaused && !explainRunning(tile) && !collectRunning(tile))
        drawMultilineString("Animation paused, press space bar to resume.", a.left + u,
                            a.top - u / 4, kFontHelvetica18, u / 2);
    // 12. The unit square and the frame.
    glColor3f(0, 0, 0);
    if (m_bShowUnitSquare) drawDashedOutline();
    glColor3f(0, 0, 0);
    glLineWidth(1);
    drawRectF(a, false);
}

// ---- mouse -----------------------------------------------------------------------------------

bool CHeeschExplorerScreen::explorerMouseDown(float x, float y, int modifiers) {
    // The press goes to the first taker, in the order File menu, polygon boxes, tabs, variant
    // boxes, buttons, tile. The menu comes first because it is drawn over the rest.
    if (m_fileMenu->pressTitle(x, y)) return true;
    KeepDesignUndoOrder keep;
    // The box already selected is passed over, here and for the tabs and variants below; otherwise
    // a release on it would set the column and variant back to 0.
    for (int i = 0; i < kPolygons; i++)
        if (i != m_polygon && m_polygonBoxes[i].contains(x, y)) {
            m_pressedIndex = i;
            m_pressedKind = 0;
            m_bPressInside = true;
            // The example changes its shape for as long as its box is held; leaving the box or
            // letting go turns the direction back to 0.
            if (m_exampleTiles[i]) m_exampleTiles[i]->m_bMorphTowardTile = 1;
            return true;
        }
    for (int i = 0; i < m_columnCount; i++)
        if (i != m_column && m_columnTabs[i].contains(x, y)) {
            m_pressedIndex = i;
            m_pressedKind = 1;
            m_bPressInside = true;
            return true;
        }
    for (int i = 0; i < m_variantBoxCount; i++)
        if (variantAtDrawnBox(i) != m_variant && m_variantBoxes[i].contains(x, y)) {
            m_pressedIndex = i;
            m_pressedKind = 2;
            m_bPressInside = true;
            return true;
        }
    const bool shift = modifiers & 1, control = (modifiers & 2) != 0;
    for (int i = 0; i < m_numPaneButtons; i++)
        if (mp_paneButtons[i]->mouseDown(x, y, shift, control)) {
            m_pressedIndex = i;
            m_pressedKind = 4;
            m_bPressInside = true;
            return true;
        }
    if (!m_tile) return false;
    // The toggle does not end the press: the same press goes on to tileMouseDown below, with kind
    // 3 unless control is down too.
    if (shift && m_tile->tileMouseTogglePoint(x, y)) {
        m_bHintShift = false;
        postRedisplay();
    }
    // Control wins when both keys are down: modifiers 0, 1, 2 and 3 give the kinds 1, 3, 2 and 2.
    const int kind = control ? 2 : shift ? 3 : 1;
    // The call also sets m_bDraggingTile, which from then on sends drags and the release to the
    // tile instead of to the boxes.
    if (!m_tile->tileMouseDown(x, y, kind, m_bDraggingTile, true)) return false;
    if (shift)
        m_bHintShift = false;
    else if (control)
        m_bHintControl = false;
    else
        m_bHintDrag = false;
    return true;
}

bool CHeeschExplorerScreen::explorerMouseDrag(float x, float y) {
    if (m_fileMenu->drag(x, y)) return true;
    KeepDesignUndoOrder keep;
    if (m_tile && m_bDraggingTile) {
        m_tile->tileMouseDrag(x, y);
        return true;
    }
    // For boxes and tabs the answer is true only when the pointer has crossed the edge of the
    // pressed one, the moment at which the red frame appears or goes. A pane button is given every
    // motion and answers true each time.
    const bool before = m_bPressInside;
    switch (m_pressedKind) {
        case 0:
            m_bPressInside = m_polygonBoxes[m_pressedIndex].contains(x, y);
            if (m_exampleTiles[m_pressedIndex])
                m_exampleTiles[m_pressedIndex]->m_bMorphTowardTile = m_bPressInside ? 1 : 0;
            break;
        case 1: m_bPressInside = m_columnTabs[m_pressedIndex].contains(x, y); break;
        case 2: m_bPressInside = m_variantBoxes[m_pressedIndex].contains(x, y); break;
        case 4: mp_paneButtons[m_pressedIndex]->mouseMotion(x, y); return true;
        default: break;
    }
    return m_bPressInside != before;
}

bool CHeeschExplorerScreen::explorerRightMouseDown(float x, float y) {
    // Not in the middle of a press of the left button.
    if (m_bDraggingTile || m_pressedKind >= 0 || m_fileMenu->isOpen()) return false;
    m_fileMenu->openAt(x, y);
    return true;
}

bool CHeeschExplorerScreen::explorerRightMouseUp(float x, float y) { return m_fileMenu->release(x, y); }

bool CHeeschExplorerScreen::explorerMouseUp(float x, float y) {
    if (m_fileMenu->release(x, y)) return true;
    if (m_tile && m_bDraggingTile) {
        KeepDesignUndoOrder keep;
        m_tile->tileMouseUp();
    } else {
        // A box or tab takes effect only if the release falls inside the same one that was
        // pressed, so dragging out of it and letting go cancels the choice.
        const int kind = m_pressedKind, index = m_pressedIndex;
        bool inside = false;
        switch (kind) {
            case 0: inside = m_polygonBoxes[index].contains(x, y); break;
            case 1: inside = m_columnTabs[index].contains(x, y); break;
            case 2: inside = m_variantBoxes[index].contains(x, y); break;
            default: break;
        }
        if (kind == 0 && inside) {
            // A new polygon starts at its first column and variant, because the old pair may have
            // no type there: column 5 holds types for polygon 1 but none for polygon 0.
            m_polygon = index;
            m_column = 0;
            m_variant = 0;
        } else if (kind == 1 && inside) {
            m_column = index;
            m_variant = 0;
        } else if (kind == 2 && inside) {
            const int v = variantAtDrawnBox(index);
            if (v >= 0) m_variant = v;
        }
        if (kind == 0 && m_exampleTiles[index]) m_exampleTiles[index]->m_bMorphTowardTile = 0;
        if (kind == 4) {
            // Cleared before the command runs, since the command may ask a question in a dialog or
            // change the screen, and should not meet a button that still counts as pressed.
            m_pressedIndex = m_pressedKind = -1;
            const int id = mp_paneButtons[index]->mouseUp(x, y);
            if (id > 0) explorerCommand(id);
        }
    }
    m_pressedIndex = m_pressedKind = -1;
    m_bPressInside = true;
    m_bDraggingTile = 0;
    postRedisplay();
    return true;
}

// ---- commands and keys -------------------------------------------------------------------------

void CHeeschExplorerScreen::toggleGrowth() {
    // Starting the growth also switches to the tessellation, the view that draws it; stopping
    // leaves that view on. No redraw is asked for here, so the callers have to do it.
    if (!m_tile) return;
    if (m_tile->m_bGrowing) {
        m_tile->stopTessellationGrowth();
    } else {
        const CRectF& a = m_tileArea;
        m_tile->startTessellationGrowth(a.left, a.bottom, a.right, a.top, false, false, 0, true);
        m_bTessellating = true;
    }
    m_bPaused = false;
}

void CHeeschExplorerScreen::toggleTessellating() {
    if (!m_tile) return;
    // toggleGrowth leaves m_bTessellating on when it stops a growth, so the flip below then leads
    // to the single tile.
    if (m_tile->m_bGrowing) toggleGrowth();
    m_bTessellating = !m_bTessellating;
    postRedisplay();
}

void CHeeschExplorerScreen::toggleExplanation() {
    if (!m_tile) return;
    // A start pauses at once, so the introduction stays up until the space bar lets explorerIdle
    // go on. The old sentence is cleared as it belongs to an earlier run.
    if (m_tile->m_bCollectLabels) {
        m_tile->stopCollectLabels();
        postRedisplay();
    } else {
        m_tile->startExplainLabels(false);
        m_tile->startCollectLabels();
        m_pairText.clear();
        m_bPaused = true;
    }
}

void CHeeschExplorerScreen::toggleMorph() {
    if (!m_tile) return;
    // Pressing again during a morph puts back the shape it started from rather than keeping the
    // one in between.
    if (m_tile->m_bMorphing)
        m_tile->restoreMorphSource();
    else
        m_tile->startMorph(false, false, false);
    m_bPaused = false;
    postRedisplay();
}

// "Create Tile" (a fresh tile of the type) and "Edit This Tile" (the shown
// one) replace the design screen's tile and history: with unsaved changes
// the user is asked first, and No leaves everything as it was.
void CHeeschExplorerScreen::handOverTile(bool keepShape) {
    if (!m_tile) return;
    if (documentHasUnsavedChanges()) {
        if (!confirmDiscard(keepShape ? "Edit This Tile" : "Create Tile",
                            "The design has changes that are not saved.\n"
                            "Replace it with this tile and lose them?"))
            return;
        clearDocumentModified();  // the user gave them up
    }
    // A morph under way would hand over a shape between two others, and a growth would go along
    // with the tile, so both are ended first.
    if (m_tile->m_bMorphing) m_tile->restoreMorphSource();
    if (m_tile->m_bGrowing) m_tile->stopTessellationGrowth();
    if (keepShape) {
        // m_tile is emptied before the call, so this screen neither draws nor deletes a tile it
        // has given away. The next frame drawn here makes a new one through ensureTile.
        CHeeschBase* t = m_tile;
        m_tile = nullptr;
        setCurrentTile(t);
    } else {
        // The code has to be read before the tile is deleted; it is all that the design screen
        // gets in this case.
        const int code = m_tile->getTileType();
        delete m_tile;
        m_tile = nullptr;
        setTileType(code);
    }
    processCommand(784);
    processCommand(510);
    processCommand(782);
}

// The pane buttons' places as source lines, relative to the tile area's
// right edge and upper edge on screen (where the layout measures from), in
// units of view_cm_scale: what the layout table is written from.
void CHeeschExplorerScreen::dumpButtonLayout() const {
    const float u = view_cm_scale;
    const float X = m_tileArea.right, Y = m_tileArea.bottom;
    for (int i = 0; i < kPaneButtons; i++) {
        float x = 0, y = 0;
        // Undoes the arithmetic of layoutPaneButtons: button 0, if it was not moved, prints 0.39
        // and 7.73 as its origin, then 4.75 and 1.00 as its size.
        mp_paneButtons[i]->getOrigin(&x, &y);
        cPrintf(stdout, "mp_paneButtons[%d]->setOrigin(%.2f * view_cm_scale + x , %.2f * view_cm_scale + y);\n", i,
                (x - X) / u, (y - Y) / u);
        cPrintf(stdout, "mp_paneButtons[%d]->setWidthHeigth(%.2f * view_cm_scale , %.2f * view_cm_scale); \n\n", i,
                mp_paneButtons[i]->getWidth() / u, mp_paneButtons[i]->getHeight() / u);
    }
    std::fflush(stdout);
}

// Receives the ids of the pane buttons, and the letter keys that do the same come through here
// too. An id not listed goes on to the program's dispatcher, as 783 of the "Main Menu" button
// does.
void CHeeschExplorerScreen::explorerCommand(int id) {
    switch (id) {
        case 702: toggleTessellating(); break;
        case 703: toggleGrowth(); postRedisplay(); break;
        case 762: toggleExplanation(); break;
        case 760: handOverTile(false); break;
        case 763: handOverTile(true); break;
        case 501: explorerKeyboard(';', 0, 0); break;
        default: processCommand(id); break;
    }
}

// Answers whether the key was used here; an unknown key answers false and causes no redraw. The
// keys taken go on to the redraw at the end, except 'P', which only prints.
bool CHeeschExplorerScreen::explorerKeyboard(int key, int, int) {
    switch (key) {
        case ';':
            // Starts the explaining steps alone, without the collecting that toggleExplanation
            // starts along with them.
            if (m_tile) m_tile->startExplainLabels(false);
            break;
        case 'h': m_bShowUnitSquare = !m_bShowUnitSquare; break;
        case 'p': explorerCommand(702); break;
        case 'y': explorerCommand(703); break;
        case 'a': toggleMorph(); break;
        case '#': explorerCommand(762); break;
        case '~':
            for (CMyButton* b : mp_paneButtons) b->toggleLayoutEdit();
            break;
        case 'd': m_bShowVertexCoords = !m_bShowVertexCoords; break;
        // One flag holds the shown tile's animations and also marks the waits of the explanation,
        // so the same key resumes either.
        case ' ': m_bPaused = !m_bPaused; break;
        case 'G': m_bHandsMarks = !m_bHandsMarks; break;
        case 't': m_bShowHands = !m_bShowHands; break;
        case 'o':
            // Which vertex follows a dragged one under the type's rules.
            if (m_tile) m_tile->m_bMoveNeighbourVertex = m_tile->m_bMoveNeighbourVertex ? 0 : 1;
            break;
        case 'P': dumpButtonLayout(); return true;
        case 'A':
        case 'B':
            if (m_tile) {
                // The flip edits the shown tile, so the design's undo order is kept here as well.
                // The call wants a matrix, which is not used afterwards.
                KeepDesignUndoOrder keep;
                Matrix3x3 m;
                m_tile->flipTile(key == 'A', m, true);
            }
            break;
        default: return false;
    }
    postRedisplay();
    return true;
}

// ---- idle -----------------------------------------------------------------------------------

bool CHeeschExplorerScreen::explorerIdle() {
    bool moved = false;
    CHeeschBase* t = m_tile;
    // A pause holds every animation of the shown tile. The other branch, which blinks the prompt,
    // therefore runs only while an explanation is waiting for the space bar.
    if (t && !m_bPaused) {
        KeepDesignUndoOrder keep;
        moved |= t->stepUndoAnimation();
        // When a step reports a change and the label step is not 0, the run pauses, so that each
        // sentence can be read before the space bar moves on.
        if (t->m_bExplainLabels && t->stepExplainLabels()) {
            moved = true;
            if (t->getExplainLabelStep() != 0) m_bPaused = true;
        }
        if (t->m_bGrowing) moved |= t->stepTessellationGrowth();
        if (t->m_bMorphing) moved |= t->stepMorph(nullptr, nullptr);
        // Collecting waits until the explaining flag is off. As explaining is stepped above,
        // collecting can begin in the very call that ends it.
        if (t->m_bCollectLabels && !t->m_bExplainLabels && t->stepCollectLabels()) {
            moved = true;
            // Reaching exactly 1 ends the walk. From 0.995 up to there it pauses instead, at 0.996
            // for example, so the collected name stays in view until the space bar lets the rest
            // run.
            if (t->m_collectProgress == 1.0f)
                t->stopCollectLabels();
            else if (t->m_collectProgress >= 0.995f)
                m_bPaused = true;
        }
    } else if (collectRunning(t) && hasClockPassed(m_blinkDeadline)) {
        m_bBlink = !m_bBlink;
        m_blinkDeadline = deadlineIn(1000);
        moved = true;
    }
    // The examples are stepped outside the pause test, so they go on changing shape while the
    // shown tile stands still.
    for (CHeeschBase* e : m_exampleTiles)
        if (e && e->m_bMorphing) moved |= e->stepMorphToward();
    if (moved) postRedisplay();
    return moved;
}
