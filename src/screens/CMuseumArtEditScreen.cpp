/*
 * Runs the screen on which the user paints art into the key tile of a tessellation. A press in the
 * view either grabs a tool already in the manager's current drawing or starts m_newTool; dragging
 * shapes it, and the release pushes it onto the drawing or deletes it. Edits to a stored tool are
 * bracketed by beginToolChange() and recordToolChange(), and the manager's undo order notes the
 * kind of each recorded step so that Undo and Redo can tell paint steps from tool changes. Code
 * that alters the art calls artChanged(), and display() then renders the art textures again before
 * it draws the tiles.
 */
#include "screens/CMuseumArtEditScreen.h"
#include "export/TessellationCopies.h"

#include <GL/glew.h>

#include <cstdio>
#include <vector>

#include "app/AppMain.h"
#include "base/Assertion.h"
#include "base/ViewMapping.h"
#include "draw/ArtTextures.h"
#include "draw/CAnimationTimer.h"
#include "draw/CTileArtRepeater.h"
#include "draw/FrameCapture.h"
#include "draw/PartnerRepeaters.h"
#include "draw/TessellationDrawing.h"
#include "draw/TextHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "draw/TileRepeats.h"
#include "platform/Clipboard.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/ScaledForZoom.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "geometry/CSnapLattice.h"
#include "tools/CToolStack.h"
#include "tools/ClosedShapeTools.h"
#include "tools/OvalTools.h"
#include "tools/PaintBucketTool.h"
#include "tools/ToolFactory.h"
#include "tools/PencilTools.h"
#include "tools/bitmapTool.h"
#include "tools/polyLineTool.h"
#include "ui/CArrowTextButton.h"
#include "ui/CColorGrid.h"
#include "ui/CColorHuePane.h"
#include "ui/CDrawToolGrid.h"
#include "ui/CLabel.h"
#include "ui/CLineThicknessGrid.h"
#include "ui/CMyButton.h"
#include "ui/COptionsGridPane.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/CTextBubble.h"
#include "ui/UIStrings.h"

const char CMuseumArtEditScreen::kPolylineHelp[] =
    "You can add or delete points from this polyline: Click to add a sharp point, Shift-click to add a "
    "smooth point, Control-click to delete a point";
const char CMuseumArtEditScreen::kStartHelp[] =
    "Add features to the interior of the key tile using the paint tools below.";

namespace {

// Bits of the modifiers argument: 3 means Shift and Control together.
const int kShiftBit = 1, kControlBit = 2;
const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
// Values of CDrawTool::getType() for which drawPaintInstructions() shows the polyline help.
const int kPolyLineType = 22, kPencilType = 6;

}  // namespace

// The order of the addButton() calls is a contract: the placement table below and the one in
// layout() are read by position, so a widget added in the middle needs a row at the same position
// in both.
CMuseumArtEditScreen::CMuseumArtEditScreen(CMuseumScreenManager* manager) : CMuseumScreens(manager) {
    static const float kWhite[3] = {1, 1, 1};
    char text[256];
    auto label = [&](const char* s, bool centred) {
        return new CLabel(0, 0, 0.5f, 0.1f, 0, s, 5, kWhite, centred, false);
    };
    auto button = [](int id, const char* s, const char* second, bool status) {
        return new CMyButton(0, 0, 0.5f, 0.1f, id, s, second, status);
    };
    getUIString(1, text, sizeof text);
    addButton(label(text, true));
    addButton(button('n', "Output Screen", "", false));
    addButton(new CArrowTextButton(0, 0, 0.5f, 0.1f, 'p', "3", true));
    getUIString(9, text, sizeof text);
    addButton(button(709, text, "", false));
    getUIString(10, text, sizeof text);
    addButton(button(710, text, "", false));
    getUIString(5, text, sizeof text);
    addButton(label(text, false));
    addButton(button('j', "Animate", "Animate", true));
    addButton(new CArrowTextButton(0, 0, 0.5f, 0.1f, 'A', "5", false));
    getUIString(22, text, sizeof text);
    addButton(button('K', text, "", false));
    addButton(button('~', "Key Tile", "Tessellated", false));
    addButton(new CSlidingButtonControl(0, 0, 0.5f, 0.1f, 450, "Slider", 0, 2, 1, true));
    addButton(label("Fill", true));
    addButton(label("Stroke", true));
    addButton(button('>', "Adj. Colors...", "Adj. Colors...", false));
    addButton(button(900, "Options...", "Options...", false));
    addButton(button('m', "Main", "", false));
    addButton(button(750, "Save", "", false));
    addButton(button(752, "Save As", "", false));
    // The placement table below has kWidgetCount rows while its loop runs to m_numButtons, so a
    // mismatch would read past its end.
    TV_ASSERT(m_numButtons == kWidgetCount, "CMuseumArtEditScreen");
    getButton(kOutputButton)->setVisible(false);
    getButton(kIsometryButton)->setVisible(false);
    // Placement: 1 measures from the origin, 0 from the far edge (x, y).
    static const bool kFromOrigin[kWidgetCount][2] = {
        {1, 1}, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0},
        {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}};
    // Row 2, {1, 0}, keeps its x distance from the origin and its y distance from the far edge
    // when the window is resized.
    for (int i = 0; i < m_numButtons; i++) {
        mp_paneButtons[i]->setXFromOrigin(kFromOrigin[i][0]);
        mp_paneButtons[i]->setYFromOrigin(kFromOrigin[i][1]);
        mp_paneButtons[i]->setFont(8);
    }
    // They stay grey until the first display(), which sets Save from isDocumentModified() and
    // enables Save As.
    for (int i : {kSaveButton, kSaveAsButton}) getButton(i)->setEnabled(false);
    m_titleLabel = -1;
    // The slider's knob zooms the view, and '+', '-' and '9' move the knob.
    setZoomSlider(kZoomSlider);
    m_bWholeTilesOnly = false;
    m_bShowOneTile = false;
    m_bPaused = false;
    m_bColorCodeEdges = false;

    // The positions and sizes given to the grids here are only placeholders; layout() sets the
    // real ones once the window's bounds are known.
    CColorGrid* fill = new CColorGrid(16, 16, 0, 0, 0.1f, 0.1f, 0.1f, 0.1f);
    fill->setSelection(15, 9);
    setFillColorGrid(fill);
    CColorGrid* stroke = new CColorGrid(16, 16, 0, 0, 0.1f, 0.1f, 0.1f, 0.1f);
    stroke->setSelection(15, 15);
    setBorderColorGrid(stroke);
    setThicknessGrid(new CLineThicknessGrid(4, 1, 0, 0, 0.1f, 0.1f, 0.1f, 0.1f, nullptr));
    // Ten centimetres in view units, cut to a whole number for the panes' integer positions.
    const int u10 = (int)(10 * view_cm_scale);
    // The pane is held by two pointers, this one and the m_colorHuePane used for hit tests. The
    // destructor deletes it through this one.
    m_ownHuePane = new CColorHuePane(u10, u10, 0);
    m_ownHuePane->setVisible(false);
    setColorHuePane(m_ownHuePane);
    static const char* const kOptionLabels[] = {"Animate Undo", "Show Hands When Animating",
                                                "Hilight Key Tile", "Show Paint Instructions",
                                                "Snap To Grid"};
    // The ids are those that doCommand() toggles. Labels, ids, the ticks below and the states in
    // syncOptionsPane() share one order and must be changed together.
    static const int kOptionIds[] = {512, 911, 912, 913, 901};
    COptionsGridPane* options = new COptionsGridPane(kOptionLabels, kOptionIds, false, 5, u10, u10, 0);
    options->setVisible(false);
    // The ticks the pane starts with; from the first display() with the pane open, the screen's
    // flags replace them.
    const bool ticks[5] = {true, true, true, true, false};
    options->setButtonStates(ticks, 5);
    setOptionsPane(options);
    m_helpBubble = new CTextBubble(0.65f, 0.45f, kPolylineHelp, false);
    m_helpBubble->setHandStyle(false);
}

// m_newTool is still owned here if the screen goes away between a press and its release.
// m_colorHuePane is cleared before the pane is deleted, so that code running later, the base
// destructor included, finds no dangling pointer in it.
CMuseumArtEditScreen::~CMuseumArtEditScreen() {
    delete m_newTool;
    m_newTool = nullptr;
    delete m_drawToolGrid;
    m_drawToolGrid = nullptr;
    delete m_helpBubble;
    m_helpBubble = nullptr;
    m_colorHuePane = nullptr;
    delete m_ownHuePane;
    m_ownHuePane = nullptr;
}

// The unchecked cast holds because the constructor installs a CLineThicknessGrid; another kind of
// grid put in its place would break it. The result can be null, and callers test for that.
CLineThicknessGrid* CMuseumArtEditScreen::getThicknessGrid() const {
    return static_cast<CLineThicknessGrid*>(m_thicknessGrid);
}

// ---- the palette ------------------------------------------------------------------------------

void CMuseumArtEditScreen::makeToolGrid() {
    // One row of six cells, each 2 cm square, placed relative to the Fill label. The label must
    // therefore have its final position first, which is why layout() drops the palette instead of
    // moving it.
    delete m_drawToolGrid;
    const float u = view_cm_scale;
    float x = 0, y = 0;
    if (CMyButton* fill = getButton(kFillLabel)) fill->getOrigin(&x, &y);
    m_drawToolGrid = new CDrawToolGrid(1, 6, x + 3 * u, y - u, 2 * u, 2 * u);
}

// Makes the palette if layout() has just dropped it, so a column can be chosen before the next
// display().
void CMuseumArtEditScreen::selectToolColumn(int column) {
    if (!m_drawToolGrid) makeToolGrid();
    m_drawToolGrid->setSelection(0, column);
}

// Without a palette the arrow counts as chosen, so a press can then grab a tool but not start one.
int CMuseumArtEditScreen::getToolColumn() const {
    return m_drawToolGrid ? m_drawToolGrid->getSelectedColumn() : CDrawToolGrid::kArrowColumn;
}

// Makes the tool that a press at tile point (x, y) starts, with the colours and line width now
// picked. The caller owns the result, which is null for the arrow and for a column with no tool.
CDrawTool* CMuseumArtEditScreen::createToolAt(int row, int column, float x, float y, bool shift, bool control) {
    (void)row;
    // The palette's selection replaces the column passed in, so the two cannot disagree.
    column = getToolColumn();
    // Black stroke, red fill and width 1 stand in when a grid is absent.
    float stroke[3] = {0, 0, 0}, fill[3] = {1, 0, 0};
    if (m_borderColorGrid) m_borderColorGrid->getSelectedColor(stroke);
    if (m_fillColorGrid) m_fillColorGrid->getSelectedColor(fill);
    const float width = getThicknessGrid() ? getThicknessGrid()->getSelectedWidth() : 1.0f;
    switch (column) {
        case CDrawToolGrid::kPolyLineColumn: return new polyLineTool(x, y, stroke, width, shift, control);
        case CDrawToolGrid::kPencilColumn: return new pencilTool(x, y, stroke, width, shift, control, shift);
        case CDrawToolGrid::kOvalColumn:
            return new OvalFillStrokePolyTool(x, y, true, true, stroke, fill, width, shift, control);
        case CDrawToolGrid::kRectColumn:
            return new strokeFillRectTool(x, y, true, true, stroke, fill, width, shift, control);
        case CDrawToolGrid::kBucketColumn: {
            // The fill sees the art as the drawing holds it, bounded by the
            // tile's edge: a tool an Undo or Redo is still drawing bit by bit
            // is whole first, or the fill would run into the part not drawn
            // yet and cover it once it is.
            CHeeschBase* tile = m_manager->getCurrentTile();
            CToolStack* drawing = m_manager->getCurrentDrawing();
            if (drawing) drawing->finishUndoAnimation();
            // The null leaves out any tool in hand: the fill must flow over the stored drawing
            // only.
            renderArtToTextures(tile, drawing, nullptr, false);
            const int side = kFillPictureSide;
            // Turns the tile point into a pixel, with y flipped because row 0 lies at y = 1. A
            // press at (0.25, 0.75) lands a quarter of the side across and a quarter of the side
            // down the rows.
            boundFillByTile(artTexturePixels[0], tile, (int)(side * x), (int)((1 - y) * side));
            CDrawTool* bucket = new paintBucketTool(x, y, fill, side, side, artTexturePixels[0]);
            // The shared art pictures were just overwritten for the fill's use, so they have to be
            // rendered again before they are shown.
            artChanged();
            return bucket;
        }
        default: return nullptr;
    }
}

// ---- layout -------------------------------------------------------------------------------------

void CMuseumArtEditScreen::layout(int width, int height) {
    // Offsets and sizes here are in centimetres, with u the view units in one of them; B is the
    // window's bottom edge.
    const float u = view_cm_scale;
    const float B = m_bounds[3];
    // Each row holds a far-edge flag and offset for x, the same for y, then width and height. The
    // flags are the opposite of kFromOrigin in the constructor, where 1 means the origin. Row 13,
    // "Adj. Colors...", starts 36.61 cm left of the right edge and is 4.25 wide, so it ends at
    // 32.36, just before "Options..." at 32.18.
    static const WidgetPlace kPlaces[kWidgetCount] = {
        {0, 3.78f, 0, -0.02f, 33.5f, 1.75f}, {1, -15.61f, 1, -1.3f, 4.75f, 1},
        {0, 1.26f, 1, -4.05f, 2, 1},         {1, -10.43f, 1, -4.05f, 2.75f, 1},
        {1, -10.43f, 1, -2.8f, 2.75f, 1},    {0, 4.8f, 1, -1.3f, 22.25f, 1},
        {1, -7.18f, 1, -4.05f, 4, 1},        {1, -3.11f, 1, -4.05f, 2, 1},
        {1, -10.36f, 1, -1.3f, 4.75f, 1},    {1, -7.18f, 1, -2.8f, 4, 1},
        {1, -9.61f, 0, 0.73f, 8.25f, 0.75f}, {1, -25.68f, 1, -2.83f, 1.75f, 1.25f},
        {1, -28.68f, 1, -2.83f, 2.5f, 1.25f}, {1, -36.61f, 1, -2.8f, 4.25f, 1},
        {1, -32.18f, 1, -2.83f, 3.25f, 1},   {0, 0.53f, 1, -1.3f, 3.25f, 1},
        {1, -8.61f, 1, -1.55f, 3.5f, 1},     {1, -4.61f, 1, -1.55f, 3.5f, 1}};
    // Must come before the label origins are read below, as the colour and thickness grids are
    // placed from them.
    placeWidgets(kPlaces, kWidgetCount);
    // A window too narrow for the row of "Adj. Colors..." (some 37 cm) has
    // the button in the bottom row, between the step text and "Save".
    if (m_bounds[2] - 36.61f * u < m_origin_x + u / 4)
        getButton(kAdjustColorsButton)->setOrigin(m_bounds[2] - 13.11f * u, B - 1.3f * u);
    float fx = 0, fy = 0, sx = 0, sy = 0;
    getButton(kFillLabel)->getOrigin(&fx, &fy);
    getButton(kStrokeLabel)->getOrigin(&sx, &sy);
    // Sixteen cells of width u make 16u, so a start at fx - 7u centres the grid on the 2u that
    // begin at the label's left edge: the middle is fx + u either way.
    if (m_fillColorGrid) m_fillColorGrid->setLayout(16, 16, fx - (16 * u - 2 * u) / 2, B - 4 * u, u, u, 2 * u, u, true);
    if (m_borderColorGrid)
        m_borderColorGrid->setLayout(16, 16, sx - (16 * u - 2 * u) / 2, B - 4 * u, u, u, 2 * u, u, true);
    if (CLineThicknessGrid* thickness = getThicknessGrid())
        thickness->setLayout(4, 1, sx - 3.5f * u, B - 3.33f * u, 3 * u, 2 * u / 3, 3 * u, 2 * u / 3, true);
    CMuseumScreens::layout(width, height);
    // The next display makes the palette again at its new place.
    delete m_drawToolGrid;
    m_drawToolGrid = nullptr;
    postRedisplay();
}

// ---- drawing --------------------------------------------------------------------------------------

void CMuseumArtEditScreen::syncOptionsPane() {
    // The screen's flags are the truth and the pane follows them. They can also change by key or
    // command while the pane is open, so the ticks are copied over at each display.
    if (!m_optionsPane || !m_optionsPane->isVisible()) return;
    const bool states[5] = {m_bAnimateUndo, m_bShowHands, m_bHilightKeyTile, m_bShowInstructions, m_bSnapToGrid};
    m_optionsPane->setButtonStates(states, 5);
    static_cast<COptionsGridPane*>(m_optionsPane)->selectSnapCell(g_snapLattice);
}

// Handles are hidden while a tool is grabbed, so they do not cover the art being reshaped.
void CMuseumArtEditScreen::drawSelectedToolHandles() {
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (!m_drawToolGrid || !drawing || m_bToolGrabbed) return;
    if (CDrawTool* selected = drawing->getSelectedTool()) selected->drawHandles();
}

// Draws the key tile alone. The outline follows the tool in hand and the handles follow the
// outline, so each stays visible over what was drawn before it.
void CMuseumArtEditScreen::drawTileView() {
    CMuseumScreens::drawTileView();
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (m_newTool) m_newTool->draw(!m_manager->getUseArtTextures());
    if (tile) drawTileOutline(tile->getBorderThickness(), true, tile->m_borderColor, tile, false);
    drawSelectedToolHandles();
    CToolStack* drawing = m_manager->getCurrentDrawing();
    float pen[2];
    // Only the answer of getPenPoint() matters here, that there is a pen to show; the repeater is
    // given the drawing, not the point.
    if (tile && m_bShowHands && drawing && drawing->isReplaying() && drawing->getPenPoint(pen)) {
        // The pen of the key tile alone (copy 0 keeps its colour).
        CTileArtPencilRepeater hand(drawing, false, 0);
        hand.repeatTile(kIdentity, 0, 0, tile);
    }
}

// Fills the rectangle l, t, r, b with copies of the tile. With art textures on, the copies are
// drawn from the rendered pictures; otherwise the fills and tools are drawn anew for each copy.
void CMuseumArtEditScreen::drawArtTessellation(float l, float t, float r, float b) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    CToolStack* drawing = m_manager->getCurrentDrawing();
    // The visible copies are worked out from the tile's geometry, so a pending change has to be
    // applied first.
    if (tile->m_bGeometryChanged) tile->updateTile();
    tile->computeVisibleTiles(l, t, r, b, m_bWholeTilesOnly);
    if (m_manager->getUseArtTextures()) {
        m_pictures.drawCopies(tile, -1.0f, artTextureNames);
    } else {
        float colors[8][3];
        const int n = m_manager->getCurrentTileColors(colors);
        // With no tool in hand, no drawing and no tile colours there is nothing to put inside the
        // copies, and only the outlines below are drawn.
        if (m_newTool || drawing || n > 0) {
            CTileArtRepeater art(m_newTool, drawing, n, colors, prepareTileFillList(tile),
                                 m_manager->getOutlineKeyTile());
            art.setSkipRaster(false);
            tile->tessellate(kIdentity, art);
        }
        // A pass of its own after the art: in a single pass, the art of a later copy could paint
        // over the outline of a neighbour drawn earlier.
        CTileDrawRepeater outlines(true, false, false);
        tile->tessellate(kIdentity, outlines);
    }
    // Twice the normal thickness sets the key tile's outline apart from those of the copies.
    if (m_bHilightKeyTile) drawTileOutline(2 * tile->getBorderThickness(), true, tile->m_borderColor, tile, false);
    float pen[2];
    if (m_bShowHands && drawing && drawing->isReplaying() && drawing->getPenPoint(pen)) {
        CTileArtPencilRepeater hands(drawing, false, 0);
        tile->tessellate(kIdentity, hands);
    }
    if (m_bColorCodeEdges) drawColoredEdges(tile->m_displayTile, tile);
    drawSelectedToolHandles();
}

// Shows at most one bubble: the polyline help at the selected tool, or the start help at the
// middle of the key tile while the drawing has no history. Other selected tools get none, nor does
// a press in progress.
void CMuseumArtEditScreen::drawPaintInstructions(CHeeschBase* tile, CToolStack* drawing, const float content[4]) {
    (void)content;
    if (!m_helpBubble || m_bToolGrabbed || m_newTool) return;
    CDrawTool* selected = drawing ? drawing->getSelectedTool() : nullptr;
    float anchor[2];
    if (selected) {
        if (selected->getType() != kPolyLineType && selected->getType() != kPencilType) return;
        m_helpBubble->setText(kPolylineHelp);
        m_helpBubble->setShowCloseBox(true);
        selected->getTopLeftHandle(anchor);
    } else {
        // A drawing whose only step was undone still has one to redo, so it does not count as
        // fresh and the start help stays away.
        const bool fresh = undoableSteps(drawing) == 0 && redoableSteps(drawing) == 0;
        if (!fresh || !m_bShowStartBubble || !tile) return;
        m_helpBubble->setText(kStartHelp);
        m_helpBubble->setShowCloseBox(false);
        TilePoint c;
        // Copy 0 is the key tile itself.
        tile->getCopyCentroid(c, 0);
        anchor[0] = c.h;
        anchor[1] = c.v;
    }
    float p[2];
    // The anchors are in tile coordinates, but the bubble is drawn after the view transform is
    // popped, so it needs view coordinates.
    tileToView(anchor[0], anchor[1], p);
    m_helpBubble->setPosition(p[0], p[1]);
    m_helpBubble->draw();
    // Lets mouseDown() offer the next press to the bubble.
    m_bBubbleShown = true;
}

// Gives the selected tool's place counted from 1, so index 2 of 5 tools reads "3/5". The text is
// empty when nothing is selected or a tool is being dragged.
std::string CMuseumArtEditScreen::selectedToolCounter() {
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (!drawing || m_bToolGrabbed) return "";
    const int i = drawing->getSelectedIndex();
    if (i < 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", i + 1, drawing->getToolCount());
    return text;
}

int CMuseumArtEditScreen::undoButtonCount() const { return undoableSteps(m_manager->getCurrentDrawing()); }

int CMuseumArtEditScreen::redoButtonCount() const { return redoableSteps(m_manager->getCurrentDrawing()); }

void CMuseumArtEditScreen::drawToolCounts() {
    const float u = view_cm_scale;
    drawButtonCount(kUndoButton, undoButtonCount(), u / 16);
    drawButtonCount(kRedoButton, redoButtonCount(), u / 16);
    const std::string counter = selectedToolCounter();
    if (!counter.empty() && m_drawToolGrid) {
        glColor3f(1, 1, 1);
        drawString18(counter.c_str(), m_drawToolGrid->m_x, m_drawToolGrid->m_y + 3 * u);
        // Puts the current colour back to black, so that white does not carry over into what is
        // drawn next.
        glColor3f(0, 0, 0);
    }
}

void CMuseumArtEditScreen::display(int width, int height, float wl, float wt, float wr, float wb, float vl,
                                   float vt, float vr, float vb) {
    // The arguments are kept because pickColourAt() calls display() again with them.
    m_lastSize[0] = width, m_lastSize[1] = height;
    m_lastWindow[0] = wl, m_lastWindow[1] = wt, m_lastWindow[2] = wr, m_lastWindow[3] = wb;
    setViewRect(vl, vt, vr, vb);
    m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
    syncOptionsPane();
    fillContentWhite(vl, vt, vr, vb);
    CHeeschBase* tile = m_manager->getCurrentTile();
    CToolStack* drawing = m_manager->getCurrentDrawing();
    // The clips of the drawing's tools depend on the tile's shape, so they are reset after the
    // tile is updated and before the art is rendered from them.
    if (tile && tile->m_bGeometryChanged) {
        tile->updateTile();
        if (drawing) drawing->resetClips();
        artChanged();
    }
    // Has to run before the test of m_bRedrawArt below, since it is what finds changes that nobody
    // announced.
    renewArtIfStale(tile, drawing);
    if (tile && m_manager->getUseArtTextures() && m_bRedrawArt) renderArtToTextures(tile, drawing, m_newTool, false);
    // Between push and pop, drawing is in tile coordinates; the bubble, frame and widgets after it
    // use view coordinates.
    pushViewTransform();
    // A running timer comes first: '~' flips m_bShowOneTile at once, and the new view must wait
    // until the copies have finished flying.
    if (m_animationTimer)
        drawBigBangPlane(tile, drawing);
    else if (m_bShowOneTile)
        drawTileView();
    else
        drawArtTessellation(m_tileViewRect[0], m_tileViewRect[1], m_tileViewRect[2], m_tileViewRect[3]);
    popViewTransform();
    const float content[4] = {vl, vt, vr, vb};
    // Cleared for each frame and set again only if the bubble is drawn, so a bubble that has gone
    // cannot take a press.
    m_bBubbleShown = false;
    if (m_bShowInstructions) drawPaintInstructions(tile, drawing, content);
    // Comes after the tiles and the bubble, so the frame lies over any part of them that reaches
    // under it.
    drawScreenFrame(wl, wt, wr, wb, vl, vt, vr, vb, m_frameColor);
    // Saving works here as on the tile edit screen.
    getButton(kSaveButton)->setEnabled(m_manager->isDocumentModified());
    getButton(kSaveAsButton)->setEnabled(true);
    displayWidgetsAndPalette(drawing, width, height, wl, wt, wr, wb, vl, vt, vr, vb);
}

// Two sources are the same only if the tile, the drawing and the six counts agree. The pointers
// are compared, not what they point to.
bool CMuseumArtEditScreen::ArtSource::operator!=(const ArtSource& o) const {
    if (tile != o.tile || drawing != o.drawing) return true;
    for (int i = 0; i < 6; i++)
        if (counts[i] != o.counts[i]) return true;
    return false;
}

// Compares the tile, the drawing and its step counts with those of the last frame and calls
// artChanged() on a difference. Undoing one of three tools, for example, takes the tool count from
// 3 to 2. An edit that leaves the counts alone, such as dragging a point, goes unnoticed here, so
// the code making it must call artChanged() itself.
void CMuseumArtEditScreen::renewArtIfStale(CHeeschBase* tile, CToolStack* drawing) {
    ArtSource now;
    now.tile = tile;
    now.drawing = drawing;
    if (drawing) {
        now.counts[0] = drawing->getToolCount();
        now.counts[1] = drawing->getRedoCount();
        now.counts[2] = drawing->getChangeUndoCount();
        now.counts[3] = drawing->getChangeRedoCount();
    }
    const CUndoStack& order = m_manager->getUndoOrder();
    // The order's own tops catch a step that leaves the drawing's counts as they were.
    now.counts[4] = order.getTop();
    now.counts[5] = order.getRedoTop();
    // A part-drawn tool changes from one frame to the next.
    const bool animating = drawing && (drawing->isUndoAnimating() || drawing->isReplaying());
    if (animating || now != m_artSource) artChanged();
    m_artSource = now;
}

void CMuseumArtEditScreen::displayWidgetsAndPalette(CToolStack* drawing, int width, int height,
                                                    float wl, float wt, float wr, float wb, float vl,
                                                    float vt, float vr, float vb) {
    // Animate goes by the drawing's undo count, while the Undo button goes by its history count;
    // the two come from different calls and need not be equal.
    const int undoCount = drawing ? drawing->getUndoCount() : 0;
    getButton(kUndoButton)->setEnabled(undoableSteps(drawing) > 0);
    getButton(kRedoButton)->setEnabled(redoableSteps(drawing) > 0);
    getButton(kAnimateButton)->setEnabled(undoCount > 0);
    getButton(kAnimateButton)->setLabelState(drawing && drawing->isReplaying() ? 1 : 0);
    getButton(kKeyTileButton)->setLabelState(m_bShowOneTile ? 1 : 0);
    // Draws the buttons, so their enabled and label states have to be set above it.
    CMuseumScreens::display(width, height, wl, wt, wr, wb, vl, vt, vr, vb);
    // Comes before the counts, because drawToolCounts() places the selected tool's counter by the
    // palette.
    if (!m_drawToolGrid) makeToolGrid();
    m_drawToolGrid->drawGrid();
    drawToolCounts();
}

// Adds the colour under the pointer to the fill palette. The Shift and Control press with the
// arrow in mouseDown() leads here.
void CMuseumArtEditScreen::pickColourAt(float x, float y) {
    // The front buffer may show anything (another window, an old frame):
    // the colour is read from a frame of this screen drawn for the purpose.
    if (m_lastSize[0] > 0) {
        const float* w = m_lastWindow;
        const float* v = m_viewRect;
        const float content[4] = {v[0], v[1], v[2], v[3]};
        display(m_lastSize[0], m_lastSize[1], w[0], w[1], w[2], w[3], content[0], content[1], content[2],
                content[3]);
    }
    int px = 0, py = 0;
    worldToPixel(x, y, &px, &py);
    // The display() above drew into the back buffer, which has not been swapped, so the pixel is
    // read from there.
    const std::vector<uint8_t> bgra = readBufferPixels(PixelRect{px, py, 1, 1}, GL_BACK);
    if (bgra.size() >= 3 && m_fillColorGrid) {
        // The bytes come as blue, green, red and are turned round here: 0, 128, 255 gives about
        // 1.0, 0.5, 0.0.
        const float rgb[3] = {bgra[2] / 255.0f, bgra[1] / 255.0f, bgra[0] / 255.0f};
        m_fillColorGrid->addPaletteColour(rgb);
    }
    postRedisplay();
}

// ---- pointer ----------------------------------------------------------------------------------------

int CMuseumArtEditScreen::mouseDown(float x, float y, int modifiers) {
    // These flags record who took the press, and mouseDrag() and mouseUp() act on them. They are
    // cleared first so that a press whose release never arrived cannot steer this one. The press
    // is then offered in turn to an open palette, the bubble, the panes, a running replay, the
    // view or tool palette, and last the base class.
    m_bToolGrabbed = false;
    m_bToolGridPressed = false;
    m_bBubblePressed = false;
    // The first press anywhere ends the start help; tileChanged() brings it back.
    if (m_bShowStartBubble) {
        m_bShowStartBubble = false;
        postRedisplay();
    }
    // A palette left open takes the next press before the drawing does.
    if (pressWhilePaletteOpen(x, y)) return 1;
    const bool shift = (modifiers & kShiftBit) != 0, control = (modifiers & kControlBit) != 0;
    // Only a bubble on the screen takes a press: its close box keeps the
    // place it was last drawn at.
    if (m_bBubbleShown && m_helpBubble && m_helpBubble->mouseDown(x, y)) {
        m_bBubblePressed = true;
        return 1;
    }
    const struct {
        CMyDialogPane* pane;
        bool* flag;
    } panes[2] = {{m_colorHuePane, &m_bColorPaneHasPress}, {m_optionsPane, &m_bOptionsPaneHasPress}};
    // A pane under the pointer ends the search even if it declines the press, so nothing behind it
    // is hit through it.
    for (const auto& p : panes) {
        if (!p.pane || !p.pane->isVisible() || !p.pane->containsPoint(x, y)) continue;
        *p.flag = p.pane->mouseDown(x, y, modifiers, m_viewRect);
        return *p.flag ? 1 : 0;
    }
    // A press during a replay only stops it; nothing is grabbed or started with the same press.
    if (isAnimating()) {
        stopAnimation();
        return 1;
    }
    CHeeschBase* tile = m_manager->getCurrentTile();
    // The manager makes the drawing only when the first tool is pushed:
    // until then there is simply nothing to grab.
    CToolStack* drawing = m_manager->getCurrentDrawing();
    const float* r = m_viewRect;
    if (x > r[0] && x < r[2] && y > r[1] && y < r[3]) {
        // viewToTile() needs matrices that match the view as it now is.
        computeViewMatrices();
        float p[2];
        viewToTile(x, y, p);
        const int column = getToolColumn();
        auto tryGrab = [&] {
            if (!drawing) return false;
            const ScaledForZoom scale(view_cm_scale, m_zoom);
            // The press itself may change the selected tool (a polyline's
            // point added or deleted); a press that selects another tool
            // starts that tool's change.
            const int before = drawing->getSelectedIndex();
            // The change is opened before the press, so that it holds the tool as it was before a
            // point is added or deleted. The index may be -1, when nothing is selected.
            drawing->beginToolChange(before);
            const bool grabbed = drawing->toolStackMouseDown(p[0], p[1], true, shift, control);
            // A grab leaves the change open until mouseUp() records it. Without a grab no release
            // will close it, so it is closed here, and a change made by the press alone still
            // becomes a step.
            if (grabbed && drawing->getSelectedIndex() != before)
                drawing->beginToolChange(drawing->getSelectedIndex());
            else if (!grabbed && recordToolChange(drawing))
                markModified();
            return grabbed;
        };
        if (column == CDrawToolGrid::kArrowColumn && shift && control) {
            pickColourAt(x, y);
            return 1;
        }
        if (column == CDrawToolGrid::kArrowColumn) {
            m_bToolGrabbed = tryGrab();
        } else {
            // With a paint tool chosen, the selected tool has first claim on the press, so its
            // handles can be worked without going back to the arrow. A new tool starts only if
            // that grab fails.
            if (drawing && drawing->getSelectedTool()) m_bToolGrabbed = tryGrab();
            if (!m_bToolGrabbed) {
                if (m_bSnapToGrid) g_snapLattice.snapPoint(p[0], p[1]);
                // Among the copies, a press has to be inside the key tile to start a tool; in the
                // single-tile view a start outside the outline is accepted too.
                const bool accepted = m_bShowOneTile || (tile && tile->isPointInKeyTile(p[0], p[1]));
                if (accepted) {
                    // A tool can be left over from a press that had no release; it would leak if
                    // it were just overwritten.
                    delete m_newTool;
                    m_newTool = createToolAt(0, column, p[0], p[1], shift, control);
                    if (m_newTool) artChanged();
                }
            }
        }
    } else if (m_drawToolGrid && m_drawToolGrid->mouseDown(x, y)) {
        m_bToolGridPressed = true;
        // Choosing a paint tool drops the selection. Otherwise the next press in the view would
        // first try to grab the selected tool instead of starting a new one.
        if (m_drawToolGrid->selectHoveredCell() && getToolColumn() != CDrawToolGrid::kArrowColumn && drawing)
            drawing->setSelectedIndex(-1);
        postRedisplay();
    }
    // The base class sees the press only if the palette, a grab and a new tool all passed it up.
    if (!m_bToolGridPressed && !m_bToolGrabbed && !m_newTool) return CMuseumScreens::mouseDown(x, y, modifiers);
    return 1;
}

// Sends the drag to whatever took the press in mouseDown(). Points are snapped in tile
// coordinates, as the first point was, so the whole shape sits on the lattice when snapping is on.
int CMuseumArtEditScreen::mouseDrag(float x, float y) {
    if (m_bBubblePressed) {
        m_helpBubble->mouseMotion(x, y);
        return 1;
    }
    float p[2];
    if (m_newTool) {
        viewToTile(x, y, p);
        if (m_bSnapToGrid) g_snapLattice.snapPoint(p[0], p[1]);
        m_newTool->dragTo(p[0], p[1]);
        artChanged();
        return 1;
    }
    if (m_bToolGridPressed) return m_drawToolGrid && m_drawToolGrid->mouseMotion(x, y) ? 1 : 0;
    if (m_bToolGrabbed) {
        CToolStack* drawing = m_manager->getCurrentDrawing();
        viewToTile(x, y, p);
        if (m_bSnapToGrid) g_snapLattice.snapPoint(p[0], p[1]);
        if (drawing && drawing->toolStackMouseDrag(p[0], p[1], m_bSnapToGrid, m_bSnapToToolEnds)) {
            artChanged();
            return 1;
        }
        return 0;
    }
    return CMuseumScreens::mouseDrag(x, y);
}

// Finishes what the press began. This is where a new tool enters the drawing and where an edit to
// a grabbed tool becomes a step.
int CMuseumArtEditScreen::mouseUp(float x, float y) {
    if (m_bBubblePressed) {
        m_bBubblePressed = false;
        // The bubble answers true when its release closes it, and that turns off the "Show Paint
        // Instructions" option itself, not just this bubble.
        if (m_helpBubble->mouseUp(x, y)) m_bShowInstructions = false;
        postRedisplay();
        return 1;
    }
    if (m_newTool) {
        if (!m_manager->getCurrentDrawing()) m_manager->newDrawing();
        CToolStack* drawing = m_manager->getCurrentDrawing();
        // A tool no bigger than a fifth of view_cm_scale, such as a click without a drag may
        // leave, is thrown away, as is one for which the drawing has no room.
        if (m_newTool->isBiggerThan(view_cm_scale / 5) && !drawing->isFull()) {
            // The drawing owns the tool from here on, so m_newTool is cleared below without a
            // delete. The paint step is recorded only on this branch, which keeps the undo order
            // in step with the drawing.
            drawing->pushTool(m_newTool);
            m_manager->recordStep(CUndoOrder::kPaintStep);
            markModified();
        } else {
            delete m_newTool;
        }
        m_newTool = nullptr;
        artChanged();
        postRedisplay();
        return 1;
    }
    if (m_bToolGridPressed) {
        m_bToolGridPressed = false;
        return 1;
    }
    if (m_bToolGrabbed) {
        if (CToolStack* drawing = m_manager->getCurrentDrawing()) {
            float p[2];
            viewToTile(x, y, p);
            // The first false marks this as the release, which lets go of the tool. It has to come
            // before recordToolChange(), so that the recorded change includes the final position.
            drawing->toolStackMouseDown(p[0], p[1], false, false, false);
            // A press that only selected the tool changed nothing the file
            // holds: Save stays as it was and Exit asks nothing.
            if (recordToolChange(drawing)) markModified();
        }
        m_bToolGrabbed = false;
        artChanged();
        return 1;
    }
    return CMuseumScreens::mouseUp(x, y);
}

// ---- keys and commands -------------------------------------------------------------------------------

int CMuseumArtEditScreen::keyPressed(int key, int x, int y, int modifiers) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    CToolStack* drawing = m_manager->getCurrentDrawing();
    // With Control held, Y and Z arrive as the control codes 25 and 26, giving redo and undo. The
    // test is for Control alone, so with Shift as well the keys pass on to the switch.
    if ((key == 25 || key == 26) && modifiers == kControlBit) return doCommand(key == 25 ? 710 : 709, nullptr), 1;
    switch (key) {
        case '~':
            // Flipped before the timer is touched, because the direction of flight is taken from
            // the new value.
            m_bShowOneTile = !m_bShowOneTile;
            // A second press while the copies fly turns them round.
            if (m_animationTimer)
                m_animationTimer->setForward(!m_bShowOneTile);
            else
                toggleAnimationTimer(true, 3, !m_bShowOneTile);
            return 1;
        case 'a': doCommand(512, nullptr); return 1;
        case 'p':
        case 128: m_manager->showTileEditScreenAgain(); return 1;
        case 'w': m_bWholeTilesOnly = !m_bWholeTilesOnly; return 1;
        case 'n': m_manager->showLaserCutScreen(); return 1;
        case 'j': toggleToolReplay(); return 1;
        case 129:
        case 'A': m_manager->showAnimationScreen(false); return 1;
        case ' ': m_bPaused = !m_bPaused; return 1;
        case '[': m_bShowOneTile = !m_bShowOneTile; return 1;
        case 'K': m_manager->showIsometryScreen(); return 1;
        case ')':
            if (drawing) drawing->selectNextTool();
            return 1;
        case 127: doCommand(786, nullptr); return 1;
        case '>': doCommand(793, nullptr); return 1;
        case 'd':
            if (drawing && drawing->duplicateSelectedTool()) markModified();
            artChanged();
            return 1;
        case '`': doCommand(915, nullptr); return 1;
        case 'V':
            if (tile) exportTileOutlineText(tile);
            return 1;
        case '\\':
            m_manager->openSecondDrawing();
            artChanged();
            return 1;
        case 'v':
            // Moves the selected tool onto the tile's mirror line. The line is given by its first
            // two points, and a tile without mirrors is left alone.
            if (drawing && tile && tile->getNumberMirrors() > 0) {
                if (CDrawTool* selected = drawing->getSelectedTool()) {
                    TilePoint a, b, c;
                    tile->getMirrorLine(a, b, c);
                    const float p0[2] = {a.h, a.v}, p1[2] = {b.h, b.v};
                    drawing->beginToolChange(drawing->getSelectedIndex());
                    selected->snapToLine(p0, p1, view_cm_scale / 10);
                    recordToolChange(drawing);
                    artChanged();
                }
            }
            return 1;
        case 'C': doCommand(917, nullptr); return 1;
        case 131:
        case 130: {
            // Read before the move, since the selection may go along with the tool. Key 130 swaps
            // it with the place above and 131 with the one below: from place 3, key 130 pours
            // again from 3 and key 131 from 2.
            const int place = drawing ? drawing->getSelectedIndex() : -1;
            if (drawing && m_manager->undoOrderForEdits().restackSelectedTool(*drawing, key == 130)) {
                // The fills from the lower of the two places up flow again
                // (a fill moved down flows over what is now under it).
                pourFillsAgainFrom(drawing, key == 131 ? place - 1 : place);
                artChanged();
                markModified();
            }
            return 1;
        }
        default: break;
    }
    return CMuseumScreens::keyPressed(key, x, y, modifiers);
}

// The flag given to undoTool() asks for an immediate undo when animation is off. The order is told
// only if a tool was really undone; otherwise it would run ahead of the drawing and later presses
// would pick the wrong kind of step.
void CMuseumArtEditScreen::undoPaint() {
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (!drawing) return;
    if (drawing->undoTool(!m_bAnimateUndo)) {
        m_manager->recordUndo(CUndoOrder::kPaintStep);
        markModified();
    }
    artChanged();
}

// The mirror of undoPaint(), with the same rule that the order moves only when the drawing did.
void CMuseumArtEditScreen::redoPaint() {
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (!drawing) return;
    if (drawing->redoTool(!m_bAnimateUndo)) {
        m_manager->recordRedo(CUndoOrder::kPaintStep);
        markModified();
    }
    artChanged();
}

// ---- tool changes as steps ------------------------------------------------------------------------

int CMuseumArtEditScreen::undoableSteps(CToolStack* drawing) {
    // A missing drawing, as before the first tool is pushed, counts as no steps. Buttons, their
    // numbers and the menu state all ask here, so they agree.
    return drawing ? drawing->getHistoryUndoCount() : 0;
}

int CMuseumArtEditScreen::redoableSteps(CToolStack* drawing) {
    return drawing ? drawing->getHistoryRedoCount() : 0;
}

// Pours the paint bucket fills from a place upwards again, over the art that now lies beneath
// them. It goes from low to high because a fill may rest on a lower one, which must already have
// its new shape.
void CMuseumArtEditScreen::pourFillsAgainFrom(CToolStack* drawing, int from) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    // A start below 0 counts as 0. A start past the last tool does nothing.
    for (int i = std::max(from, 0); i < drawing->getToolCount(); i++) {
        CDrawTool* tool = drawing->getTool(i);
        if (tool->getType() != kPaintBucketToolType) continue;
        const int side = kFillPictureSide;
        // The last argument limits the picture to the art below place i, so the fill is stopped
        // neither by its own old shape nor by tools above it.
        renderArtToTextures(tile, drawing, nullptr, false, i);
        // The fill starts again from the point first pressed, turned into a pixel just as in
        // createToolAt().
        boundFillByTile(artTexturePixels[0], tile, (int)(side * tool->getX1()), (int)((1 - tool->getY1()) * side));
        pourFillAgain(*drawing, i, artTexturePixels[0], tile);
        // The shared pictures now hold only part of the drawing and must not be shown as they are.
        artChanged();
    }
}

// Closes the change opened by beginToolChange() and records it as one step. False means nothing
// differed: no step is taken, and callers use that to leave the document unmarked.
bool CMuseumArtEditScreen::recordToolChange(CToolStack* drawing) {
    if (!drawing || !drawing->endToolChange()) return false;
    // The fills above the changed tool flow again over the art under each
    // as it now stands, as the design screen's do, within the same step.
    const std::vector<int> places = drawing->changedToolPlaces();
    // If tool 2 was the one changed, the fills from place 3 up are poured again; those below it do
    // not see the change.
    if (!places.empty()) pourFillsAgainFrom(drawing, places.back() + 1);
    m_manager->recordStep(CUndoOrder::kToolChangeStep);
    return true;
}

// Undoes or redoes the next step if it is a tool change. False leaves the press to undoPaint() or
// redoPaint(), so callers must try this first.
bool CMuseumArtEditScreen::takeToolChangeStep(bool undo) {
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (!drawing) return false;
    // The drawing's step the order holds next: a tool change, or a paint
    // step (also when the order holds neither).
    const CUndoStack& order = m_manager->getUndoOrder();
    int kind = CUndoOrder::kPaintStep;
    // Steps below getTop() can be undone and those from there to getRedoTop() redone. With a top
    // of 3 and a redo top of 5, undo looks at 2, 1, 0 and redo at 3, 4. Steps of other kinds are
    // passed over.
    const int from = undo ? order.getTop() - 1 : order.getTop();
    const int to = undo ? -1 : order.getRedoTop();
    for (int i = from; i != to; i += undo ? -1 : 1) {
        const int k = order.kindAt(i);
        if (k == CUndoOrder::kPaintStep || k == CUndoOrder::kToolChangeStep) {
            kind = k;
            break;
        }
    }
    if (kind != CUndoOrder::kToolChangeStep) return false;
    // A change step goes from the order even when the drawing no longer
    // holds its change (a regrouping forgets them): the next press then
    // reaches the step below.
    const bool immediate = !m_bAnimateUndo;
    const bool done = undo ? drawing->undoToolChange(immediate) : drawing->redoToolChange(immediate);
    if (undo)
        m_manager->recordUndo(CUndoOrder::kToolChangeStep);
    else
        m_manager->recordRedo(CUndoOrder::kToolChangeStep);
    if (done) markModified();
    artChanged();
    postRedisplay();
    return true;
}

// Buttons, menus and keys meet here, so a command behaves the same however it is given. Ids not
// handled fall through to the base class.
int CMuseumArtEditScreen::doCommand(int id, const void* argument) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    CToolStack* drawing = m_manager->getCurrentDrawing();
    CDrawTool* selected = drawing ? drawing->getSelectedTool() : nullptr;
    // Read only by the two colour commands, which expect three floats and do nothing when it is
    // null.
    const float* rgb = static_cast<const float*>(argument);
    switch (id) {
        case 781:
            if (pasteBitmapTool()) markModified();
            artChanged();
            return 1;
        // A pick is a change of the design like any other (unmarked, Save
        // would stay greyed and Exit would not ask), unless the tool has
        // the width or colour already or cannot show it (a picture, the
        // fill of a line): then it takes no step and marks nothing.
        case 480:
            if (getThicknessGrid() && selected) {
                int row = 0, column = 0;
                getThicknessGrid()->getSelection(&row, &column);
                drawing->beginToolChange(drawing->getSelectedIndex());
                // Rows of the thickness grid count from 0 and widths from 1, so the four rows give
                // widths 1 to 4.
                selected->setShownLineWidth((float)(row + 1));
                if (recordToolChange(drawing)) markModified();
                artChanged();
            }
            return 1;
        case 482:
            if (selected && rgb) {
                drawing->beginToolChange(drawing->getSelectedIndex());
                selected->setShownFillColour(rgb);
                if (recordToolChange(drawing)) markModified();
                artChanged();
            }
            return 1;
        case 481:
            if (selected && rgb) {
                drawing->beginToolChange(drawing->getSelectedIndex());
                selected->setShownStrokeColour(rgb);
                if (recordToolChange(drawing)) markModified();
                artChanged();
            }
            return 1;
        case 786:
            if (drawing) {
                // Read before the removal, which takes the tool away; the tools above then move
                // down by one, so this place is where they begin.
                const int place = drawing->getSelectedIndex();
                if (!m_manager->undoOrderForEdits().removeSelectedTool(*drawing, !m_bAnimateUndo)) return 1;
                // The fills that lay above it, now a place lower, flow again
                // without it, within the removal's step.
                pourFillsAgainFrom(drawing, place);
                artChanged();
                markModified();
            }
            return 1;
        case 709:
        case 700:
            // The tool change is tried first, and only a next step of another kind goes on to the
            // paint undo.
            if (!takeToolChangeStep(true)) undoPaint();
            return 1;
        case 710:
        case 701:
            if (!takeToolChangeStep(false)) redoPaint();
            return 1;
        // The option commands flip only the flag; an open options pane picks up the new tick at
        // the next display().
        case 512: m_bAnimateUndo = !m_bAnimateUndo; return 1;
        case 901: m_bSnapToGrid = !m_bSnapToGrid; return 1;
        case 915: m_bSnapToToolEnds = !m_bSnapToToolEnds; return 1;
        case 911: m_bShowHands = !m_bShowHands; return 1;
        case 912: m_bHilightKeyTile = !m_bHilightKeyTile; return 1;
        case 913: m_bShowInstructions = !m_bShowInstructions; return 1;
        case 917:
            if (selected && tile) {
                float bounds[4];
                // The bounds of copy 0, the key tile, are the box the selected tool is centred in.
                tile->getDisplayCopyBounds(bounds, 0, 0);
                drawing->beginToolChange(drawing->getSelectedIndex());
                selected->centreIn(bounds[0], bounds[1], bounds[2], bounds[3]);
                recordToolChange(drawing);
                artChanged();
            }
            return 1;
        default: return CMuseumScreens::doCommand(id, argument);
    }
}

// Overrides the base class's answer for the commands listed. The undo and redo answers use the
// same counts as the buttons.
int CMuseumArtEditScreen::isCommandEnabled(int id) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    CToolStack* drawing = m_manager->getCurrentDrawing();
    switch (id) {
        // Needs a tile that has a rectangular repeat; the null asks only whether there is one. A
        // running replay holds the command back.
        case 797: return !isAnimating() && tile && tile->getRectangularRepeat(nullptr) ? 1 : 0;
        case 781: return isClipboardBitmapAvailable() ? 1 : 0;
        case 752:
        case 801: return 1;
        case 700: return undoableSteps(drawing) > 0 ? 1 : 0;
        case 701: return redoableSteps(drawing) > 0 ? 1 : 0;
        default: return CMuseumScreens::isCommandEnabled(id);
    }
}

// ---- state ----------------------------------------------------------------------------------------------

void CMuseumArtEditScreen::tileChanged() {
    CMuseumScreens::tileChanged();
    // The start help still waits for a drawing without history, so a new tile under existing art
    // does not show it.
    m_bShowStartBubble = true;
}

// Counts only the replay of the drawing. An undo drawn bit by bit and the flight of the copies do
// not make it true, so a press is not used up stopping them.
int CMuseumArtEditScreen::isAnimating() {
    CToolStack* drawing = m_manager->getCurrentDrawing();
    return drawing && drawing->isReplaying() ? 1 : 0;
}

void CMuseumArtEditScreen::toggleToolReplay() {
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (!drawing) return;
    // The selection is cleared so that no handles are drawn over the replay.
    drawing->setSelectedIndex(-1);
    if (drawing->isReplaying()) {
        drawing->stopToolReplay();
        postRedisplay();
    } else {
        drawing->startToolReplay(false, false);
    }
    artChanged();
}

// Must be safe to call when nothing runs: the replay is toggled only while it is on, since
// toggling would otherwise start one.
void CMuseumArtEditScreen::stopAnimation() {
    CMuseumScreens::stopAnimation();
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (drawing && drawing->isReplaying()) toggleToolReplay();
    // A tool still going or coming back is drawn whole or gone: the screen
    // left, a save or what comes next shows the step finished.
    if (drawing && drawing->isUndoAnimating()) {
        drawing->finishUndoAnimation();
        artChanged();
    }
}

// Moves each running animation on by one step and returns whether a redraw is needed. The pause
// flag holds the replay, the undo animation and the flying copies alike.
bool CMuseumArtEditScreen::idleStep() {
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (!drawing || m_bPaused) return false;
    bool changed = false;
    if (drawing->isReplaying() && drawing->stepToolReplay()) {
        artChanged();
        changed = true;
    }
    if (drawing->isUndoAnimating() && drawing->stepUndoAnimation()) {
        artChanged();
        changed = true;
    }
    if (m_animationTimer) {
        changed |= m_animationTimer->tick();
        // Checked after the tick that may have ended the flight. Once the timer is deleted,
        // display() goes back to the plain view that m_bShowOneTile selects.
        if (m_animationTimer->isFinished()) {
            delete m_animationTimer;
            m_animationTimer = nullptr;
            artChanged();
            changed = true;
        }
    }
    return changed;
}
