/*
 * Runs the screen on which a tile's edges and vertices are shaped, shown either alone or repeated
 * over the plane. A press goes through mouseDown to the drawing stack or to pressTile, according
 * to the tool column. Edits set m_bGeometryChanged, and the next display updates the tile, renders
 * the art if needed and draws the view. A release compares undo counts, or a saved copy of the
 * tool, to decide whether the design was modified. The tile keeps its own edit history, which
 * idleStep animates. The tool grid is made by display and dropped by layout, so code must accept
 * its absence.
 */
#include "screens/CMuseumTileEditScreen.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/AppMain.h"
#include "base/Assertion.h"
#include "base/ViewMapping.h"
#include "draw/AnimationRepeaters.h"
#include "draw/ArtTextures.h"
#include "draw/CAnimationTimer.h"
#include "draw/CTileArtRepeater.h"
#include "draw/ColourSpace.h"
#include "draw/EdgeExplanations.h"
#include "draw/OutlineDetail.h"
#include "draw/PartnerRepeaters.h"
#include "draw/PencilTrace.h"
#include "draw/PointPartners.h"
#include "draw/SymmetrySymbols.h"
#include "draw/TessellationDrawing.h"
#include "draw/TextHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileLabels.h"
#include "draw/TileMarkers.h"
#include "draw/TileMoveDrawing.h"
#include "draw/TileOutline.h"
#include "draw/TileRepeats.h"
#include "export/KerfAndOverlays.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/Clipboard.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/ScaledForZoom.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "geometry/CSnapLattice.h"
#include "tools/CToolStack.h"
#include "tools/bitmapTool.h"
#include "ui/CArrowTextButton.h"
#include "ui/CColorGrid.h"
#include "ui/CColorHuePane.h"
#include "ui/CLabel.h"
#include "ui/CLineThicknessGrid.h"
#include "ui/CMyButton.h"
#include "ui/COptionsGridRotFlipPane.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/CTextBubble.h"
#include "ui/CTileToolGrid.h"
#include "ui/UIStrings.h"

namespace {

const char kHelpText[] =
    "Use the sharp tool or curve tool below to shape the edges or vertices of the key tile. Use the "
    "scissors tool to remove an existing edge point. Shift-click to toggle a sharp point to curved "
    "or curved to sharp.";
// The step's line while the arrow is picked: the arrow moves the points
// the tile has (a press on an edge between them grabs nothing), so the
// line does not speak of dragging an edge.
const char kArrowStepText[] = "Step 3: Shape your tile using the arrow to drag a vertex or point.";
// Marker size at zoom 1. The tessellated view divides it by the zoom for the key tile's markers,
// while the key tile view uses it as it is.
const float kMarkerSize = 0.02f;
// Bits of the modifiers argument. The mouse code tests them one by one with &, but keyPressed
// compares the whole value with kControlBit, so Ctrl together with Shift is not taken there as
// undo or redo.
const int kShiftBit = 1, kControlBit = 2;
// The tile model's press result when it took the whole tile.
const uint8_t kWholeTileHeld = 1;

// Passed to tessellate as the starting transform. The view transform is already pushed by display,
// so the copies need no further one.
const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// The partner hands of a key-tile point on the key tile alone: markers,
// hands and the isometry rulers.
void drawKeyTilePartners(CHeeschBase* tile, int edge, int point) {
    drawPointPartners(tile, edge, point, 0.6f * view_cm_scale, false, true, true, true);
}

}  // namespace

// Turns a tool column into the press kind that pressTile and the tile model work with. The kinds
// do not follow the column order: columns 0, 1, 2, 3 give 0, 1, 3, 2, so the last column, the
// scissors, gives 2. Kinds 1 and 3 are the inserting pair that Shift exchanges.
int CMuseumTileEditScreen::clickKindForColumn(int column) {
    // The arrow moves, the sharp and curved points insert, the scissors delete.
    static const int kKinds[CTileToolGrid::kToolCount] = {0, 1, 3, 2};
    // A column outside the grid falls back to 0, the arrow's kind, which inserts and deletes
    // nothing.
    return column >= 0 && column < CTileToolGrid::kToolCount ? kKinds[column] : 0;
}

// Builds the widgets in a fixed order. The order of the addButton calls is the index by which the
// placement tables and getButton find each widget, so a new widget has to go into the same
// position in the button constants, in kFromOrigin and in the table in layout.
CMuseumTileEditScreen::CMuseumTileEditScreen(CMuseumScreenManager* manager) : CMuseumScreens(manager) {
    static const float kWhite[3] = {1, 1, 1};
    char text[256];
    auto label = [&](const char* s) { return new CLabel(0, 0, 0.5f, 0.1f, 0, s, 5, kWhite, true, false); };
    getUIString(1, text, sizeof text);
    addButton(label(text));
    addButton(new CArrowTextButton(0, 0, 0.5f, 0.1f, 'n', "4", false));
    addButton(new CArrowTextButton(0, 0, 0.5f, 0.1f, 'p', "2", true));
    getUIString(9, text, sizeof text);
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 700, text, "", false));
    getUIString(10, text, sizeof text);
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 701, text, "", false));
    getUIString(4, text, sizeof text);
    addButton(label(text));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'j', "Animate", "Animate", true));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, '~', "Key Tile", "Tessellated", false));
    addButton(new CSlidingButtonControl(0, 0, 0.5f, 0.1f, 450, "Slider", 0, 2, 1, true));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 793, "Adj. Colors...", "", false));
    addButton(label("Interior"));
    addButton(label("Border"));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 900, "Options...", "", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 'm', "Main", "", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 750, "Save", "", false));
    addButton(new CMyButton(0, 0, 0.5f, 0.1f, 752, "Save As", "", false));
    // The loop below also reads kFromOrigin once per button, so that table needs a row for each
    // button added above.
    TV_ASSERT(m_numButtons <= K_MAX_BUTTONS, "CMuseumScreen");
    // Placement: 1 measures from the origin, 0 from the far edge (x, y).
    static const bool kFromOrigin[kWidgetCount][2] = {
        {1, 1}, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0},
        {0, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}};
    for (int i = 0; i < m_numButtons; i++) {
        mp_paneButtons[i]->setXFromOrigin(kFromOrigin[i][0]);
        mp_paneButtons[i]->setYFromOrigin(kFromOrigin[i][1]);
        mp_paneButtons[i]->setFont(8);
    }
    // Both start disabled. Each display then enables Save only while the document is modified, and
    // Save As unconditionally.
    for (int i : {kSaveButton, kSaveAsButton}) mp_paneButtons[i]->setEnabled(false);
    m_titleLabel = -1;
    // The slider's knob zooms the view, and '+', '-' and '9' move the knob.
    setZoomSlider(kZoomSlider);

    const int u10 = (int)(10 * view_cm_scale), u11 = (int)(11 * view_cm_scale);
    // The pane is given to the base class but also kept in m_ownHuePane, because this screen
    // deletes it in its destructor.
    m_ownHuePane = new CColorHuePane(u10, u10, 0);
    m_ownHuePane->setVisible(false);
    setColorHuePane(m_ownHuePane);
    // Labels, command ids, the ticks below and the states in syncOptionsPane are four parallel
    // lists. Position 1, for example, is "Show Hands When Dragging", id 902, ticked at the start,
    // and m_bShowHands. Reordering one list means reordering them all.
    static const char* const kOptionLabels[] = {"Animate Undo", "Show Hands When Dragging",
                                                "Show Translation Vectors", "Snap To Grid"};
    static const int kOptionIds[] = {512, 902, 362, 901};
    COptionsGridRotFlipPane* options = new COptionsGridRotFlipPane(kOptionLabels, kOptionIds, false, 4, u10, u11, 0);
    options->setVisible(false);
    const bool ticks[4] = {true, true, false, false};
    options->setButtonStates(ticks, 4);
    setOptionsPane(options);
    setFillColorGrid(new CColorGrid(16, 16, 0, 0, 0.1f, 0.1f, 0.1f, 0.1f));
    CColorGrid* border = new CColorGrid(16, 16, 0, 0, 0.1f, 0.1f, 0.1f, 0.1f);
    // Selects the last cell of the 16 by 16 grid, whose indices run from 0 to 15.
    border->setSelection(15, 15);
    setBorderColorGrid(border);
    static const float kWidths[7] = {0, 1, 2, 3, 4, 6, 10};
    setThicknessGrid(new CLineThicknessGrid(7, 1, 0, 0, 0.1f, 0.1f, 0.1f, 0.1f, kWidths));
    m_helpBubble = new CTextBubble(0.65f, 0.45f, kHelpText, false);
    m_helpBubble->setHandStyle(false);
    // The key tile's edges show in their colours, each edge and its partner
    // alike, until 'K' (command 364) turns them off.
    m_bColorCodeKeyTile = true;
}

// Deletes what this screen made and kept for itself. The base's m_colorHuePane points to the same
// pane as m_ownHuePane, so it is cleared before the pane is deleted and the base is not left with
// a dangling pointer.
CMuseumTileEditScreen::~CMuseumTileEditScreen() {
    delete m_tileToolGrid;
    m_tileToolGrid = nullptr;
    delete m_helpBubble;
    m_helpBubble = nullptr;
    m_colorHuePane = nullptr;
    delete m_ownHuePane;
    m_ownHuePane = nullptr;
}

// The downcast holds because the constructor installs a CLineThicknessGrid. Putting another kind
// of grid there would break each caller.
CLineThicknessGrid* CMuseumTileEditScreen::getThicknessGrid() const {
    return static_cast<CLineThicknessGrid*>(m_thicknessGrid);
}

// Reports the curved column while no grid exists. That is also the column makeToolGrid selects, so
// a press between a layout and the next display acts with the same tool the new grid will show.
int CMuseumTileEditScreen::getToolColumn() const {
    if (!m_tileToolGrid) return CTileToolGrid::kCurvedColumn;
    int row = 0, column = 0;
    m_tileToolGrid->getSelection(&row, &column);
    return column;
}

// Makes the grid beside the undo button, nine units to the left of its origin and at the same
// height. It reads the button's position, so the widgets must have been placed first; that is why
// display calls it and the constructor does not. Any earlier grid is deleted, so the pointer never
// leaks.
void CMuseumTileEditScreen::makeToolGrid() {
    delete m_tileToolGrid;
    const float u = view_cm_scale;
    float x = 0, y = 0;
    if (CMyButton* undo = getButton(kUndoButton)) undo->getOrigin(&x, &y);
    m_tileToolGrid = new CTileToolGrid(1, 4, x - 9 * u, y, 2 * u, 2 * u);
    m_tileToolGrid->setSelection(0, CTileToolGrid::kCurvedColumn);
}

// Makes the grid first if a layout has dropped it, since otherwise there would be nothing to hold
// the selection.
void CMuseumTileEditScreen::selectToolColumn(int column) {
    if (!m_tileToolGrid) makeToolGrid();
    m_tileToolGrid->setSelection(0, column);
}

// A redisplay is asked for only when the bubble was showing, so calling this on every press costs
// nothing once the help is gone.
void CMuseumTileEditScreen::hideHelp() {
    if (m_bShowHelp) postRedisplay();
    m_bShowHelp = false;
}

// ---- layout -------------------------------------------------------------------------------

void CMuseumTileEditScreen::layout(int width, int height) {
    const float u = view_cm_scale;
    const float B = m_bounds[3];
    // One row per widget, in the order of the constructor's addButton calls. Here 0 marks an
    // offset from the near edge and 1 an offset from the far edge, the reverse of kFromOrigin. The
    // second widget, for example, has {0, 0} there and starts 3.11 units before the far edge here.
    static const WidgetPlace kPlaces[kWidgetCount] = {
        {0, 3.78f, 0, -0.02f, 33.5f, 1.75f}, {1, -3.11f, 1, -4.05f, 2, 1},
        {0, 1.3f, 1, -4.05f, 2, 1},          {1, -10.43f, 1, -4.05f, 2.75f, 1},
        {1, -10.43f, 1, -2.8f, 2.75f, 1},    {0, 4.8f, 1, -1.3f, 22.25f, 1},
        {1, -7.18f, 1, -4.05f, 4, 1},        {1, -7.18f, 1, -2.8f, 4, 1},
        {1, -9.61f, 0, 0.73f, 8.25f, 0.75f}, {1, -33.86f, 1, -2.8f, 4.5f, 1},
        {1, -23.11f, 1, -2.83f, 2.75f, 1},   {1, -27.11f, 1, -2.83f, 2.5f, 1},
        {1, -32.61f, 1, -4.05f, 3.25f, 1},   {0, 0.53f, 1, -1.3f, 3.25f, 1},
        {1, -8.61f, 1, -1.55f, 3.5f, 1},     {1, -4.61f, 1, -1.55f, 3.5f, 1}};
    placeWidgets(kPlaces, kWidgetCount);
    if (m_tileToolGrid) {
        // The next display makes it again beside the moved undo button.
        delete m_tileToolGrid;
        m_tileToolGrid = nullptr;
        postRedisplay();
    }
    float ix = 0, iy = 0, bx = 0, by = 0;
    getButton(kInteriorLabel)->getOrigin(&ix, &iy);
    getButton(kBorderLabel)->getOrigin(&bx, &by);
    // The opened palette is sixteen cells of u wide and its label position stands for a width of
    // 2u, so it starts (16u - 2u) / 2 = 7u to the left of the label's origin to be centred on it.
    // The border palette below does the same with a further 1.4u to the right.
    if (m_fillColorGrid)
        m_fillColorGrid->setLayout(16, 16, ix - (16 * u - 2 * u) / 2, B - 4 * u, u, u, 2 * u, u, true);
    if (m_borderColorGrid)
        m_borderColorGrid->setLayout(16, 16, bx - (16 * u - 2 * u) / 2 + 1.4f * u, B - 4 * u, u, u, 2 * u,
                                     u, true);
    if (CLineThicknessGrid* thickness = getThicknessGrid())
        thickness->setLayout(6, 1, ix - 2 * u, B - 3.33f * u, 3 * u, 2 * u / 3, 3 * u, 2 * u / 3, true);
    CMuseumScreens::layout(width, height);
}

// ---- drawing ------------------------------------------------------------------------------

void CMuseumTileEditScreen::syncOptionsPane() {
    if (!m_optionsPane || !m_optionsPane->isVisible()) return;
    CHeeschBase* tile = m_manager->getCurrentTile();
    const bool states[4] = {m_bAnimateUndo, m_bShowHands, m_bShowTranslationVectors,
                            tile && tile->getSnapToGrid()};
    m_optionsPane->setButtonStates(states, 4);
    static_cast<COptionsGridRotFlipPane*>(m_optionsPane)->selectSnapCell(g_snapLattice);
}

void CMuseumTileEditScreen::drawEdgeSymbols(CHeeschBase* tile) {
    if (!m_bShowEdgeSymbols) return;
    drawGlideAxes(tile, false, true);
    drawTranslationArrows(tile, true);
    drawTurnEdgeSymbols(tile, false);
    if (tile->getNumberMirrors() > 0) drawMirrorLines(tile);
}

// Draws the coloured edges in place of the plain outline, not over it, so with colour coding on
// the tile's border colour and thickness do not show here. The markers come last and lie on top of
// either.
void CMuseumTileEditScreen::drawKeyTileOutline(CHeeschBase* tile) {
    if (m_bColorCodeKeyTile)
        drawColoredEdges(tile->m_displayTile, tile);
    else
        drawTileOutline(tile->getBorderThickness(), false, tile->m_borderColor, tile, false);
    drawPointMarkers(tile->m_masterTile, tile, kMarkerSize);
}

// Draws the key tile alone, with at most one set of hands or handles. A running replay comes first
// and shows the hands of the point it is changing, whatever m_bShowHands says; then a point being
// dragged; then, with the arrow picked, the handles of the selected art tool.
void CMuseumTileEditScreen::drawKeyTileView() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    drawTileView();
    drawKeyTileOutline(tile);
    int edge = 0, point = 0;
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (tile->isEditReplayRunning() && tile->isEditStackAnimating()) {
        if (tile->getSelectedPoint(edge, point)) drawKeyTilePartners(tile, edge, point);
    } else if (m_bShowHands && m_bDraggingTile) {
        drawKeyTilePartners(tile, tile->m_selectedEdge, tile->m_selectedPoint);
    } else if (getToolColumn() == CTileToolGrid::kArrowColumn && drawing) {
        if (CDrawTool* selected = drawing->getSelectedTool()) selected->drawHandles();
    }
    drawEdgeSymbols(tile);
}

// Draws the tile repeated over the view, from the bottom up: filled copies or art textures,
// outlines, coloured edges, the key tile's outline and symbols, its markers, and finally the
// partner hands in the copies. The order matters, as each layer covers those before it.
void CMuseumTileEditScreen::drawTessellatedView(CHeeschBase* tile, CToolStack* drawing) {
    const float* v = m_tileViewRect;
    // During a growth the copies belong to the growth that startTessellationGrowth set going, so
    // they are not computed afresh from the view.
    if (!tile->m_bGrowing) tile->computeVisibleTiles(v[0], v[1], v[2], v[3], m_bWholeTilesOnly);
    const bool textured = m_manager->getUseArtTextures();
    // A textured growth is a shorter picture of its own. It draws only the copies reached so far,
    // up to m_growthShown, with their coloured edges and markers, and returns before the symbols
    // and hands.
    if (tile->m_bGrowing && textured) {
        m_pictures.drawCopies(tile, tile->m_growthShown, artTextureNames);
        if (m_bColorCodeKeyTile) drawTessellationColoredEdges(tile, tile->m_growthShown);
        drawPointMarkers(tile->m_masterTile, tile, kMarkerSize, true);
        if (m_bShowRenderedTile) drawPointMarkers(tile->m_displayTile, tile, kMarkerSize);
        return;
    }
    float colors[8][3];
    const int n = m_manager->getCurrentTileColors(colors);
    if (textured) {
        m_pictures.drawCopies(tile, -1.0f, artTextureNames);
    } else {
        // With neither a drawing nor any fill colour there is nothing to paint inside the copies,
        // and only the outlines below are drawn.
        if (drawing || n > 0) {
            CTileArtRepeater art(nullptr, drawing, n, colors, prepareTileFillList(tile),
                                 m_manager->getOutlineKeyTile());
            art.setSkipRaster(false);
            tile->tessellate(kIdentity, art);
        }
        CTileDrawRepeater outlines(true, false, false);
        tile->tessellate(kIdentity, outlines);
    }
    // The base's ']' switch: every copy's edges in their colours.
    if (m_bColorCodeEdges) {
        CTileDrawRepeater coloured(true, false, true);
        tile->tessellate(kIdentity, coloured);
    }
    m_pictures.drawKeyTileOutline(tile, tile->getBorderThickness(), tile->m_borderColor);
    drawEdgeSymbols(tile);
    // Zoomed out, most of a detailed key tile's points lie closer together
    // than a pixel, and a drag draws its coloured edges in every frame:
    // through the points that differ by more than a quarter pixel they show
    // the same, at a fraction of the wide segments and dots.
    if (m_bColorCodeKeyTile) {
        refreshChangedTile(tile);
        drawColoredEdgesDetailed(tile->m_displayTile, tile, recordChangeKey(tile->m_displayTile));
    }
    // The view transform enlarges what is drawn by the zoom, so the size is divided by it to stay
    // constant on the screen: at zoom 2 it is 0.02 / 2 = 0.01. A zoom of zero or less counts as 1,
    // which avoids dividing by zero.
    const float size = kMarkerSize / (m_zoom > 0 ? m_zoom : 1);
    m_pictures.drawKeyTileMarkers(tile, size);
    if (m_bShowRenderedTile) drawPointMarkers(tile->m_displayTile, tile, kMarkerSize);
    if (!m_bShowHands) return;
    // An edge of -1 means no point to show. It stays so unless a replay step has a selected point
    // or a point is being dragged.
    int edge = -1, point = -1;
    if (tile->isEditReplayRunning() && tile->isEditStackAnimating()) {
        if (!tile->getSelectedPoint(edge, point)) edge = -1;
    } else if (m_bDraggingTile) {
        edge = tile->m_selectedEdge;
        point = tile->m_selectedPoint;
    }
    if (edge >= 0) {
        CTileChopsticksRepeater hands(true, true, m_bShowIsometryRulers, edge, point);
        if (m_bShowIsometryRulers) {
            // The rulers are blended over what lies under them.
            tile->tessellate(kIdentity, hands);
        } else {
            // Laid in the parts about each hand: P and its partner lie a
            // tile apart, and the box between them is mostly empty.
            float box[4], parts[kMostPartnerParts][4];
            const int count = hands.figureParts(tile, parts);
            m_pictures.drawFigureInEveryCopy(tile, hands, partnerPartsBox(parts, count, box) ? box : nullptr, parts,
                                             count);
        }
    }
}

// Draws the snap lattice as black dots. It is called after the view transform has been popped, so
// it converts each point itself with tileToView, and the dots stay two pixels wide at any zoom.
void CMuseumTileEditScreen::drawSnapPoints() {
    const double spacing = g_snapLattice.getSpacing();
    if (spacing <= 0) return;
    // The number of points per side is the whole number of spacings in one unit: 0.25 gives 4, and
    // 0.3 gives 3. It is capped at the size of the table, and a spacing above 1 gives 0, so
    // nothing is drawn.
    int n = (int)(1.0 / spacing);
    if (n > CSnapLattice::kMaxLatticeRows) n = CSnapLattice::kMaxLatticeRows;
    if (n < 1) return;
    static TilePoint table[CSnapLattice::kMaxLatticeRows][CSnapLattice::kMaxLatticeRows];
    const int rows = g_snapLattice.fillLatticePoints(table, n);
    glPointSize(2);
    glColor3f(0, 0, 0);
    glBegin(GL_POINTS);
    for (int i = 0; i < rows && i < n; i++)
        for (int j = 0; j < n; j++) {
            float p[2];
            tileToView(table[i][j].h, table[i][j].v, p);
            glVertex2f(p[0], p[1]);
        }
    glEnd();
    glPointSize(1);
}

// Brings the tile up to date and then draws it. The geometry update comes before the art, which
// may be clipped by the tile, and both come before the view. Widgets are drawn after the content,
// with their states taken from the tile at that moment.
void CMuseumTileEditScreen::display(int width, int height, float wl, float wt, float wr, float wb, float vl,
                                    float vt, float vr, float vb) {
    syncOptionsPane();
    setViewRect(vl, vt, vr, vb);
    fillContentWhite(vl, vt, vr, vb);
    CHeeschBase* tile = m_manager->getCurrentTile();
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (tile) {
        // Presses and drags only set this flag. The update waits until here, so several drag
        // events between two frames cost one update.
        if (tile->m_bGeometryChanged) {
            tile->updateTile();
            if (drawing) drawing->resetClips();
            // Shapes may be clipped or mirrored by the tile; without any,
            // the art textures show the fill colours alone, whatever the
            // tile's shape, and a drag need not make them again each frame.
            if (drawing && drawing->getToolCount() > 0) m_bRedrawArt = true;
        }
        if (m_manager->getUseArtTextures() && m_bRedrawArt) renderArtToTextures(tile, drawing, nullptr, false);
        computeViewMatrices();
        // A growth asked for earlier starts only now, after computeViewMatrices, because it is
        // given the visible part of the plane. The flag is cleared so that it starts once.
        if (m_bStartGrowth) {
            const float* v = m_tileViewRect;
            tile->startTessellationGrowth(v[0], v[1], v[2], v[3], true, m_bWholeTilesOnly, 0, true);
            m_bStartGrowth = false;
        }
        // Up to popViewTransform everything is drawn in tile coordinates. What follows the pop is
        // drawn in view coordinates, and the bubble and snap points are converted with tileToView.
        pushViewTransform();
        // The animation timer outranks both views: while it exists the flying copies are drawn,
        // and m_bShowOneTile, already switched by '~', decides only what appears once it is gone.
        if (m_animationTimer)
            drawBigBangPlane(tile, drawing);
        else if (m_bShowOneTile)
            drawKeyTileView();
        else
            drawTessellatedView(tile, drawing);
        // This clears the switch itself, not just its effect in this frame, so the poly grid stays
        // off after the labels are hidden until it is turned on again.
        if (m_bShowTileMatrices || m_bShowInverseMatrices) {
            // The copies' labels take the place of the poly grid.
            m_bShowPolyGrid = false;
            drawTileGridOverlay(tile, m_bShowTileNumber, m_bShowBlockNumber, m_bShowTileMatrices, m_bShowPolyGrid,
                                m_bShowInverseMatrices, m_bShowIsometryLabels);
        }
        if (tile->m_bLeftAllowedArea && m_bDraggingTile) drawDashedOutline();
        if (m_bShowPointCoords) drawEdgePointCoordinates(tile->m_masterTile);
        if (m_bShowTranslationVectors) {
            drawLatticeVectors(tile, 3, true);
            float r[4];
            if (tile->getRectangularRepeat(r)) {
                // The repeat rectangle is laid over the tiles with an opacity of 0.4 so they
                // remain visible. Blending and the colour are put back afterwards, because later
                // drawing would inherit them.
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glColor4f(1, 0.25f, 0.5f, 0.4f);
                glRectf(r[0], r[1], r[2], r[3]);
                glDisable(GL_BLEND);
                glColor3f(0, 0, 0);
            }
        }
        popViewTransform();
        if (m_bShowTitle) {
            ::drawTileTitle(tile, vl, vt, vr, vb, true);
        }
        if (m_bShowHelp && !m_bDraggingTile && m_helpBubble) {
            TilePoint c;
            tile->getCopyCentroid(c, 0);
            float p[2];
            tileToView(c.h, c.v, p);
            m_helpBubble->setPosition(p[0], p[1]);
            m_helpBubble->draw();
        }
        if (tile->getSnapToGrid()) drawSnapPoints();
    }
    drawScreenFrame(wl, wt, wr, wb, vl, vt, vr, vb, m_frameColor);
    const int undoCount = tile ? tile->getEditUndoCount() : 0;
    const int redoCount = tile ? tile->getEditRedoCount() : 0;
    // The button states and labels are worked out at every display. Code that changes the edit
    // history therefore needs only a redisplay, not calls to the buttons.
    getButton(kUndoButton)->setEnabled(undoCount > 0);
    getButton(kRedoButton)->setEnabled(redoCount > 0);
    getButton(kAnimateButton)->setEnabled(undoCount > 0);
    getButton(kAnimateButton)->setLabelState(tile && tile->isEditReplayRunning() ? 1 : 0);
    getButton(kKeyTileButton)->setLabelState(m_bShowOneTile ? 1 : 0);
    char step[256];
    getUIString(4, step, sizeof step);
    getButton(kStepLabel)->setLabel(getToolColumn() == CTileToolGrid::kArrowColumn ? kArrowStepText : step);
    getButton(kSaveButton)->setEnabled(m_manager->isDocumentModified());
    getButton(kSaveAsButton)->setEnabled(true);
    CMuseumScreens::display(width, height, wl, wt, wr, wb, vl, vt, vr, vb);
    // Made as late as this because it needs the undo button's final position. After a layout this
    // line brings the grid back.
    if (!m_tileToolGrid) makeToolGrid();
    m_tileToolGrid->drawGrid();
    drawButtonCount(kUndoButton, undoCount, view_cm_scale / 8);
    drawButtonCount(kRedoButton, redoCount, view_cm_scale / 8);
    // A fill colour pick asks for one more frame. This display has used the new colours already;
    // the art is then marked for redrawing and a second display is requested, with the flag
    // cleared first so that it does not repeat for ever.
    if (m_bRefreshPending) {
        m_bRefreshPending = false;
        m_bRedrawArt = true;
        postRedisplay();
    }
}

// ---- pointer ------------------------------------------------------------------------------

int CMuseumTileEditScreen::pressTile(CHeeschBase* tile, float x, float y, int kind, int modifiers) {
    const bool shift = (modifiers & kShiftBit) != 0, control = (modifiers & kControlBit) != 0;
    // Hit tolerances keep their size on the screen whatever the zoom.
    const ScaledForZoom markers(hit_tolerance, m_zoom);
    const ScreenStepsRecorded recorded(*m_manager);
    if (kind == 1 || kind == 3) {
        if (shift) {
            if (tile->togglePointType(x, y)) {
                markModified();
                tile->m_bGeometryChanged = 1;
                postRedisplay();
            }
        } else if (control) {
            // With an inserting tool, Ctrl makes the press a deletion, kind 2. The result goes
            // into a local and not into m_bDraggingTile, so no drag begins and the release has
            // nothing to finish.
            uint8_t result = 0;
            if (!tile->tileMouseDown(x, y, 0, 2, &result, false)) return 0;
            markModified();
            tile->m_bGeometryChanged = 1;
            hideHelp();
            return 1;
        }
    }
    // Shift exchanges the two inserting kinds for this press only. The selected column does not
    // change, so the next plain click inserts the tool's usual kind again.
    if (shift && kind == 1)
        kind = 3;
    else if (shift && kind == 3)
        kind = 1;
    if (!tile->tileMouseDown(x, y, 0, kind, &m_bDraggingTile, false)) return 0;
    if (m_bDraggingTile == kWholeTileHeld) {
        // The tile model takes the whole tile for a move press on an edge
        // or inside; whole-tile dragging is off here, so such a press
        // grabs nothing.
        tile->tileMouseUp(x, y, 0);
        m_bDraggingTile = 0;
        return 0;
    }
    // A deletion changed the tile now; a grab changes it only when the
    // release records a task.
    if (kind == 2) markModified();
    tile->m_bGeometryChanged = 1;
    hideHelp();
    return 1;
}

// Offers the press to one taker after another: an open palette, the base class with its widgets, a
// running replay, the content area and finally the tool grid. The three press flags are cleared
// first, so a release that never arrived cannot leave an old drag alive.
int CMuseumTileEditScreen::mouseDown(float x, float y, int modifiers) {
    m_bDraggingArt = false;
    m_bToolGridPressed = false;
    m_bDraggingTile = 0;
    // A palette left open takes the next press, shifted or not.
    if (pressWhilePaletteOpen(x, y)) return 1;
    const int kind = clickKindForColumn(getToolColumn());
    const bool shift = (modifiers & kShiftBit) != 0;
    // Shift with an inserting or deleting tool has a meaning for the tile, so such a press is not
    // offered to the base class, which could otherwise take it.
    if (!(shift && kind != 0) && CMuseumScreens::mouseDown(x, y, modifiers)) return 1;
    CHeeschBase* tile = m_manager->getCurrentTile();
    // A press during a replay only stops it and is used up, so it does not also edit the tile.
    if (isAnimating()) {
        stopAnimation();
        return 1;
    }
    const float* r = m_viewRect;
    if (x > r[0] && x < r[2] && y > r[1] && y < r[3]) {
        if (!tile) return 0;
        hideHelp();
        // The matrices are made again before the conversion, so that the press is converted with
        // the current view and not that of the last frame.
        computeViewMatrices();
        float p[2];
        viewToTile(x, y, p);
        CToolStack* drawing = m_manager->getCurrentDrawing();
        // Only the arrow reaches the art shapes, and they come before the tile. If no shape takes
        // the press, the saved copy is dropped and the press goes on to pressTile.
        if (kind == 0 && drawing) {
            const ScaledForZoom scale(view_cm_scale, m_zoom);
            // The press itself may change the selected tool (a polyline's
            // point added or deleted); one that selects another changes none.
            const int before = drawing->getSelectedIndex();
            m_artBefore.reset(drawing->copyTool(before));
            m_bDraggingArt = drawing->toolStackMouseDown(p[0], p[1], true, shift, (modifiers & kControlBit) != 0);
            if (m_bDraggingArt && drawing->getSelectedIndex() != before)
                m_artBefore.reset(drawing->copyTool(drawing->getSelectedIndex()));
            if (m_bDraggingArt) return 1;
            m_artBefore.reset();
        }
        return pressTile(tile, p[0], p[1], kind, modifiers);
    }
    if (m_tileToolGrid && m_tileToolGrid->mouseDown(x, y)) {
        m_bToolGridPressed = true;
        m_tileToolGrid->selectHoveredCell();
    }
    return m_bToolGridPressed ? 1 : 0;
}

// Continues whichever press is active: a tile point first, then an art shape, then the tool grid,
// and the base class if none of them is.
int CMuseumTileEditScreen::mouseDrag(float x, float y) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    const float* r = m_viewRect;
    if (m_bDraggingTile && tile) {
        // The pointer is held inside the view for a tile point, so dragging past the edge leaves
        // the point at the border. Art shapes are not held back in this way.
        clampToRect(&x, &y, r[0], r[1], r[2], r[3]);
        float p[2];
        viewToTile(x, y, p);
        tile->tileMouseDrag(p[0], p[1], 0);
        tile->m_bGeometryChanged = 1;
        return 1;
    }
    if (m_bDraggingArt) {
        CToolStack* drawing = m_manager->getCurrentDrawing();
        float p[2];
        viewToTile(x, y, p);
        if (drawing && drawing->toolStackMouseDrag(p[0], p[1], false, false)) {
            m_bRedrawArt = true;
            return 1;
        }
        return 0;
    }
    if (m_bToolGridPressed && m_tileToolGrid) return m_tileToolGrid->mouseMotion(x, y) ? 1 : 0;
    return CMuseumScreens::mouseDrag(x, y);
}

// Ends the press begun in mouseDown. The tile's drag is finished before the base class is asked,
// since it owns the release; an art drag is finished only if the base does not take it.
int CMuseumTileEditScreen::mouseUp(float x, float y) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (m_bDraggingTile) {
        m_bDraggingTile = 0;
        if (!tile) return 1;
        const int before = tile->getEditUndoCount(), redoBefore = tile->getEditRedoCount();
        {
            const ScreenStepsRecorded recorded(*m_manager);
            tile->tileMouseUp(x, y, 0);
        }
        // Only a release that recorded a task changed the design: a plain
        // click leaves "Save" as it was and Exit without a question.
        if (tile->getEditUndoCount() != before || tile->getEditRedoCount() != redoBefore) markModified();
        return 1;
    }
    if (CMuseumScreens::mouseUp(x, y)) return 1;
    if (m_bDraggingArt) {
        bool changed = true;
        if (CToolStack* drawing = m_manager->getCurrentDrawing()) {
            float p[2];
            viewToTile(x, y, p);
            // The stack takes presses and releases through the same function; the third argument
            // is true for a press and false for this release.
            drawing->toolStackMouseDown(p[0], p[1], false, false, false);
            // A click that only selected the tool leaves "Save" as it was
            // and Exit without a question.
            CDrawTool* grabbed = drawing->getSelectedTool();
            // If the saved copy or the selected tool is absent there is nothing to compare, and
            // the design counts as changed. It is better to offer a needless Save than to miss an
            // edit.
            changed = !m_artBefore || !grabbed || !m_artBefore->sameAs(*grabbed);
        }
        m_artBefore.reset();
        m_bDraggingArt = false;
        m_bRedrawArt = true;
        if (changed) markModified();
        return 1;
    }
    return 0;
}

// ---- keys and commands -----------------------------------------------------------------------

void CMuseumTileEditScreen::printVertexAngles(CHeeschBase* tile) {
    if (!tile) return;
    // Takes the first point of each edge as a vertex and prints the angle at the middle one of
    // three in a row. The remainder wraps round the tile: with four edges, i = 3 uses vertices 3,
    // 0 and 1.
    const CTileGeometry& g = tile->m_masterTile;
    const int n = g.numberEdges;
    for (int i = 0; i < n; i++) {
        const TilePoint& a = g.edges[i][0];
        const TilePoint& v = g.edges[(i + 1) % n][0];
        const TilePoint& b = g.edges[(i + 2) % n][0];
        std::printf("angle = %0.2f\n", angleBetween(a, v, b));
    }
    std::fflush(stdout);
}

int CMuseumTileEditScreen::keyPressed(int key, int x, int y, int modifiers) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    // Ctrl-Y and Ctrl-Z arrive as the control characters 25 and 26, here turned into redo (701)
    // and undo (700).
    if ((key == 25 || key == 26) && modifiers == kControlBit) return doCommand(key == 25 ? 701 : 700, nullptr), 1;
    switch (key) {
        case '~':
            // A second press while the copies are still flying turns the running timer round
            // instead of starting another, so the motion reverses from where it is.
            m_bShowOneTile = !m_bShowOneTile;
            // The copies fly into the key tile, or out of it again.
            if (m_animationTimer)
                m_animationTimer->setForward(!m_bShowOneTile);
            else
                toggleAnimationTimer(true, 3, !m_bShowOneTile);
            return 1;
        case 'b': toggleAnimationTimer(true, 3, true); return 1;
        case 'a': doCommand(512, nullptr); return 1;
        case 'p':
        case 128: m_manager->showTileChoiceScreen(); return 1;
        case 'w': doCommand(449, nullptr); return 1;
        case 'n':
        case 129: m_manager->showArtEditScreen(); return 1;
        case 'j': toggleEditReplay(); return 1;
        case ' ': m_bPaused = !m_bPaused; return 1;
        case 'r': doCommand(251, nullptr); return 1;
        case 'v': doCommand(362, nullptr); return 1;
        case 'V': doCommand(260, nullptr); return 1;
        case 'y':
            if (tile) tile->setNextTaskSnapshot(&tile->m_masterTile);
            return 1;
        case 'e': doCommand(796, nullptr); return 1;
        // Each press prints the vertex angles, including the one that turns the coordinates off
        // again.
        case '#':
            m_bShowPointCoords = !m_bShowPointCoords;
            printVertexAngles(tile);
            return 1;
        case 'R': doCommand(262, nullptr); return 1;
        default: break;
    }
    return CMuseumScreens::keyPressed(key, x, y, modifiers);
}

// Steps the tile's history once and tells the manager which way it went. When the tile has nothing
// to step, it returns before recording, so that the manager's undo order gains no step the tile
// did not make.
bool CMuseumTileEditScreen::stepTileHistory(bool redo) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return false;
    // Animated unless "Animate Undo" is off.
    const bool immediate = !m_bAnimateUndo;
    if (!(redo ? tile->redoEditTask(immediate) : tile->undoEditTask(immediate))) return false;
    if (redo)
        m_manager->recordRedo(CUndoOrder::kTileStep);
    else
        m_manager->recordUndo(CUndoOrder::kTileStep);
    m_bRedrawArt = true;
    markModified();
    return true;
}

bool CMuseumTileEditScreen::undoTileEdit() { return stepTileHistory(false); }
bool CMuseumTileEditScreen::redoTileEdit() { return stepTileHistory(true); }

// Handles this screen's commands and passes all others to the base class. For the colour commands
// the argument points to three floats; when it is null the tile keeps its colours.
int CMuseumTileEditScreen::doCommand(int id, const void* argument) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    const float* rgb = static_cast<const float*>(argument);
    switch (id) {
        case 482:
            if (tile && rgb) {
                // Colour 0 is the pick, the others the pick turned in hue.
                float colors[MAX_TILE_EDGES][3];
                // The number of colours is held between 1 and 6, so there is always a first colour
                // to set. With three colours, 3 * 3 = 9 floats are compared below.
                int n = tile->m_numberColors;
                if (n < 1) n = 1;
                if (n > 6) n = 6;
                for (int c = 0; c < 3; c++) colors[0][c] = rgb[c];
                spreadHues(colors, n);
                // A pick of the colours the tile has already changes nothing.
                float was[MAX_TILE_EDGES][3];
                tile->getFillColors(was, n);
                const bool same = tile->m_bHasFillColors &&
                                  std::equal(&colors[0][0], &colors[0][0] + 3 * n, &was[0][0]);
                tile->setFillColors(colors, n);
                if (!same) markModified();
            }
            m_bRefreshPending = true;
            m_bRedrawArt = true;
            return 1;
        case 481:
            if (tile && rgb) {
                float was[3];
                tile->getBorderColor(was);
                tile->setBorderColor(rgb);
                if (!std::equal(rgb, rgb + 3, was)) markModified();
            }
            return 1;
        case 480:
            if (tile && getThicknessGrid()) {
                // The width is read back from the tile after setting it, so the design is marked
                // modified only when what the tile holds has really changed.
                const float was = tile->getBorderThickness();
                tile->setBorderThickness(getThicknessGrid()->getSelectedWidth());
                if (tile->getBorderThickness() != was) markModified();
            }
            return 1;
        case 781: {
            pasteBitmapTool();
            // The arrow is selected after pasting because only that tool passes presses to the art
            // shapes, so the pasted picture can be moved at once.
            if (m_tileToolGrid) m_tileToolGrid->setSelection(0, CTileToolGrid::kArrowColumn);
            m_bRedrawArt = true;
            return 1;
        }
        case 512: m_bAnimateUndo = !m_bAnimateUndo; return 1;
        case 700: undoTileEdit(); return 1;
        case 701: redoTileEdit(); return 1;
        case 262:
            if (tile) {
                const ScreenStepsRecorded recorded(*m_manager);
                tile->resetToRegularPolygon(true);
                tileEdited(tile);
            }
            return 1;
        default: return CMuseumScreens::doCommand(id, argument);
    }
}

int CMuseumTileEditScreen::isCommandEnabled(int id) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    switch (id) {
        // Null is passed because only the existence of a rectangular repeat matters here; display
        // passes an array to get its corners.
        case 797: return !isAnimating() && tile && tile->getRectangularRepeat(nullptr) ? 1 : 0;
        case 781: return isClipboardBitmapAvailable() ? 1 : 0;
        case 752:
        case 801: return 1;
        case 700: return tile && tile->getEditUndoCount() > 0 ? 1 : 0;
        case 701: return tile && tile->getEditRedoCount() > 0 ? 1 : 0;
        default: return CMuseumScreens::isCommandEnabled(id);
    }
}

// ---- state --------------------------------------------------------------------------------------

void CMuseumTileEditScreen::tileChanged() {
    CMuseumScreens::tileChanged();
    CHeeschBase* tile = m_manager->getCurrentTile();
    float colors[8][3];
    if (m_manager->getCurrentTileColors(colors) > 0 && m_fillColorGrid) m_fillColorGrid->addPaletteColour(colors[0]);
    if (tile) {
        if (m_borderColorGrid) m_borderColorGrid->addPaletteColour(tile->m_borderColor);
        if (CLineThicknessGrid* thickness = getThicknessGrid())
            thickness->selectNearestWidth(tile->getBorderThickness());
    }
    hideHelp();
}

// Only the replay counts as animating. An animated undo, a growth or the flying copies do not, so
// mouseDown lets a press through to the tile during those.
int CMuseumTileEditScreen::isAnimating() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    return tile && tile->isEditReplayRunning() ? 1 : 0;
}

void CMuseumTileEditScreen::stopAnimation() {
    CMuseumScreens::stopAnimation();
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (tile && tile->isEditReplayRunning()) tile->stopEditReplay();
    // An edit shown turning or moving into place is made: its end is the
    // design (no other screen steps it on, and Save writes it).
    if (tile) tile->finishUndoAnimation();
    m_bPaused = false;
}

// The pause is cleared first, so a replay started after an earlier pause begins to move at once.
void CMuseumTileEditScreen::toggleEditReplay() {
    m_bPaused = false;
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (tile) {
        if (tile->isEditReplayRunning())
            tile->stopEditReplay();
        else
            tile->startEditReplay(false);
    }
    postRedisplay();
}

// Advances the animations by one step and returns whether something changed on the way. A false
// result means there is nothing new to show.
bool CMuseumTileEditScreen::idleStep() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return false;
    // The pause holds all the animations below, not just the replay. With no replay running it
    // clears itself after holding a single step, so a stray space bar press does not freeze the
    // screen.
    if (m_bPaused) {
        if (!isAnimating()) m_bPaused = false;
        return false;
    }
    bool changed = false;
    if (tile->isEditReplayRunning()) {
        // The replay's own step goes first. The undo animation is ticked only when that step did
        // nothing, so the two do not advance together.
        changed = tile->stepEditReplay();
        if (!changed) changed = tile->tickUndoAnimation();
    } else {
        changed = tile->tickUndoAnimation();
    }
    if (tile->m_bGrowing && tile->stepTessellationGrowth()) changed = true;
    if (m_animationTimer) {
        changed = m_animationTimer->tick();
        // The pointer must become null here, because display draws the flying copies as long as it
        // is set. A change is reported so that one more frame shows the ordinary view.
        if (m_animationTimer->isFinished()) {
            delete m_animationTimer;
            m_animationTimer = nullptr;
            changed = true;
        }
    }
    return changed;
}
