/*
 * Holds what the full-window screens have in common: buttons, dialog panes and drop-down palettes,
 * the zoomed and panned view, the animations, and the shared keys and commands. A press is claimed
 * by one control, and m_activeControl (1 a button, 2 fill, 3 border, 4 thickness) carries that
 * choice through mouseDrag to mouseUp, which turns it into a command. Keys and controls meet in
 * doCommand, which switches display flags or changes the manager's current tile and drawing. After
 * an edit, tileEdited asks for new geometry and art and marks the design as modified. The view
 * rectangle, m_panX, m_panY and m_zoom feed computeViewMatrices, so these must be set before
 * points are mapped with viewToTile or tileToView.
 */
#include "screens/CMuseumScreens.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "base/Assertion.h"
#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/FileCommands.h"
#include "export/DrawingExports.h"
#include "base/Redisplay.h"
#include "base/ViewMapping.h"
#include "draw/CAnimationTimer.h"
#include "draw/CTransformColorMaps.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"
#include "draw/TileLabels.h"
#include "draw/TileRepeats.h"
#include "draw/FrameCapture.h"
#include "draw/CaptureBitmap.h"
#include "platform/PictureHooks.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "ui/CColorGrid.h"
#include "ui/CColorHuePane.h"
#include "ui/CGrid.h"
#include "ui/CMyButton.h"
#include "ui/COptionsPane.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/CTextBubble.h"
#include "tools/bitmapTool.h"

CMuseumScreens::CMuseumScreens(CMuseumScreenManager* manager) : m_manager(manager) {}

// The screen owns its buttons, palettes, timer, help bubble and the panes deleted here, so code
// that handed them over must not free them too.
CMuseumScreens::~CMuseumScreens() {
    dropInverseRepeater();
    dropTileDisplayList();
    delete m_helpBubble;
    m_helpBubble = nullptr;
    delete m_animationTimer;
    m_animationTimer = nullptr;
    delete m_optionsPane;
    m_optionsPane = nullptr;
    delete m_dataPane;
    m_dataPane = nullptr;
    delete m_fillColorGrid;
    m_fillColorGrid = nullptr;
    delete m_borderColorGrid;
    m_borderColorGrid = nullptr;
    delete m_thicknessGrid;
    m_thicknessGrid = nullptr;
    for (int i = 0; i < m_numButtons; i++) {
        delete mp_paneButtons[i];
        mp_paneButtons[i] = nullptr;
    }
}

// Takes ownership of the button at once. When the array is full the button is deleted and the
// answer is -1, so the caller must not touch the pointer after that. Otherwise the answer is the
// index by which m_pressedButton and m_zoomSlider refer to the button.
int CMuseumScreens::addButton(CMyButton* button) {
    TV_ASSERT(m_numButtons + 1 <= K_MAX_BUTTONS, "screens/CMuseumScreens");
    if (m_numButtons >= K_MAX_BUTTONS) {
        delete button;
        return -1;
    }
    mp_paneButtons[m_numButtons] = button;
    return m_numButtons++;
}

// ---- drawing ------------------------------------------------------------------------

void CMuseumScreens::placeInWindow(int width, int height, float wl, float wt, float wr, float wb,
                                   const float*) {
    // The layout depends on the size in pixels: frames of an unchanged size skip it, and controls
    // keep the places they have. A screen with other contents in a window of the same size is
    // therefore not laid out again from here.
    if (width == m_windowWidth && height == m_windowHeight) return;
    // Origin and bounds are set before layout, which places the title button and the panes
    // relative to them.
    m_origin_x = wl;
    m_origin_y = wt;
    m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
    layout(width, height);
    m_windowWidth = width;
    m_windowHeight = height;
    // Set once more, so that the members end as the window's rectangle whatever layout did to
    // them.
    m_origin_x = wl;
    m_origin_y = wt;
    m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
}

// The button's rectangle is tested with a margin of a quarter unit, so that a button just outside
// the redrawn part still counts as touched.
bool CMuseumScreens::framePartMissesButton(const CMyButton* b) {
    float x = 0, y = 0;
    b->getOrigin(&x, &y);
    return framePartMisses(x, y, x + b->getWidth(), y + b->getHeight(), view_cm_scale / 4);
}

void CMuseumScreens::fillContentWhite(float vl, float vt, float vr, float vb) {
    const float white[3] = {1, 1, 1};
    if (m_manager->drawsOnWhiteWindow())
        glColor3f(0, 0, 0);  // as the fill leaves it
    else
        drawFilledRect(vl, vt, vr, vb, white);
}

// Draws the controls from back to front: paused message, buttons, type label, panes, then
// palettes, so an open pane covers the buttons and a dropped palette covers both. The placing
// comes first because the rest draws at the positions it sets. The GL colour is black on return.
void CMuseumScreens::display(int width, int height, float wl, float wt, float wr, float wb, float vl,
                             float vt, float vr, float vb) {
    const float content[4] = {vl, vt, vr, vb};
    placeInWindow(width, height, wl, wt, wr, wb, content);
    glColor3f(0, 0, 0);
    if (m_bPaused) {
        // The message goes by itself once nothing animates.
        if (isAnimating())
            drawPausedMessage(vl + 12 * view_cm_scale, vb - view_cm_scale / 4);
        else
            m_bPaused = false;
    }
    for (int i = 0; i < m_numButtons; i++) {
        CMyButton* b = mp_paneButtons[i];
        if (!b->isVisible()) continue;
        // A frame drawn in part leaves out the buttons it misses.
        if (!framePartMissesButton(b)) b->drawButton();
    }
    // May be null. The type label is then left out, but a visible pane is still drawn and gets the
    // null tile.
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (m_bShowTypeLabel && tile) {
        // On the frame's top band, in white.
        const float u = view_cm_scale;
        glColor3f(1, 1, 1);
        drawHeeschTypeName(tile->getTileType(), wl + 6.5f * u, wt + 0.8f * u, 7, "Heesch Type: ");
        char ih[16];
        std::snprintf(ih, sizeof ih, "IH %d", tile->getIsohedralNumber());
        drawMultilineString(ih, wl + 13.5f * u, wt + 0.8f * u, 7, u);
        glColor3f(0, 0, 0);
    }
    CMyDialogPane* panes[3] = {m_colorHuePane, m_optionsPane, m_dataPane};
    for (CMyDialogPane* pane : panes)
        if (pane && pane->isVisible()) pane->drawPane(tile);
    // A palette holding the press drops down whole; the others show their title bar.
    const struct {
        // The control numbers must agree with paletteOfControl and with the values mouseDown puts
        // in m_activeControl.
        CGrid* grid;
        int control;
    } grids[3] = {{m_thicknessGrid, 4}, {m_fillColorGrid, 2}, {m_borderColorGrid, 3}};
    for (const auto& g : grids) {
        if (!g.grid) continue;
        if (m_activeControl == g.control || m_openPalette == g.control)
            g.grid->drawGrid();
        else
            g.grid->drawTitleBar();
    }
    glColor3f(0, 0, 0);
}

// Places the controls in units of view_cm_scale from the window's rectangle. The colour and
// options panes share one spot, which works because togglePane closes the others before it shows
// one. The data pane's left edge lies 12 units in from the right side.
void CMuseumScreens::layout(int width, int height) {
    const float u = view_cm_scale;
    if (CMyButton* title = getButton(m_titleLabel)) {
        title->setOrigin(m_origin_x + 17.55f * u, m_origin_y + 0.23f * u);
        title->setWidthHeigth(11.75f * u, 1.25f * u);
    }
    const float left = m_bounds[0] + 2 * u, top = m_bounds[1] + 2 * u;
    const struct {
        CMyDialogPane* pane;
        float x, y;
    } panes[3] = {{m_colorHuePane, left, top}, {m_optionsPane, left, top}, {m_dataPane, m_bounds[2] - 12 * u, top}};
    for (const auto& p : panes) {
        if (!p.pane) continue;
        p.pane->m_origin_x = p.x;
        p.pane->m_origin_y = p.y;
        p.pane->layoutPane(width, height);
    }
    // The menus are rebuilt at the next draw, at the new size.
    m_manager->deleteMenus();
}

// ---- pointer ------------------------------------------------------------------------

CGrid* CMuseumScreens::paletteOfControl(int control) const {
    // Control 1 is a button and 0 is nothing, so both answer null, which lets mouseUp ask without
    // checking first.
    switch (control) {
        case 2: return m_fillColorGrid;
        case 3: return m_borderColorGrid;
        case 4: return m_thicknessGrid;
        default: return nullptr;
    }
}

// Handles the click that follows a palette left open by mouseUp. Whatever it hits, the click
// closes the palette and is used up, so a click elsewhere does not also work the control beneath
// it.
bool CMuseumScreens::pressWhilePaletteOpen(float x, float y) {
    const int open = m_openPalette;
    if (open == 0) return false;
    m_openPalette = 0;
    m_pressedButton = -1;
    m_activeControl = 0;
    CGrid* palette = paletteOfControl(open);
    // With the palette as active control the click goes on like a held press: display still draws
    // it whole, mouseDrag moves over its cells and mouseUp sends the choice.
    if (palette && palette->mouseDown(x, y)) m_activeControl = open;
    postRedisplay();
    return true;
}

// Offers the press in a fixed order: an open palette, panning, the buttons, the palettes' title
// bars, then the panes. State left from an earlier press is cleared first, so that mouseDrag and
// mouseUp act on this one. The answer is 0 when nothing took the press.
int CMuseumScreens::mouseDown(float x, float y, int modifiers) {
    if (pressWhilePaletteOpen(x, y)) return 1;
    m_pressedButton = -1;
    m_activeControl = 0;
    m_bPanning = false;
    m_bColorPaneHasPress = m_bOptionsPaneHasPress = m_bDataPaneHasPress = false;
    // Shift pans, and only strictly inside the view rectangle. This is tested before the controls,
    // so a shift press in the view does not reach a button or palette lying over it.
    if ((modifiers & 1) && x > m_viewRect[0] && x < m_viewRect[2] && y > m_viewRect[1] &&
        y < m_viewRect[3]) {
        m_bPanning = true;
        // Pan and pointer are kept as they were at the press, and mouseDrag works out the whole
        // shift from them.
        m_panStartX = m_panX;
        m_panStartY = m_panY;
        m_pressX = x;
        m_pressY = y;
        return 1;
    }
    // The loop does not stop at a hit: each visible button sees the press, and where several take
    // it the one added last becomes the pressed button.
    for (int i = 0; i < m_numButtons; i++) {
        CMyButton* b = mp_paneButtons[i];
        if (b->isVisible() && b->mouseDown(x, y, modifiers & 1, modifiers & 2)) {
            m_activeControl = 1;
            m_pressedButton = i;
        }
    }
    // A press on a sign of the zoom slider has stepped its knob: the view
    // zooms at once, as a drag of the knob does.
    if (m_activeControl == 1 && m_pressedButton == m_zoomSlider) {
        // The cast is unchecked and relies on setZoomSlider having been given the index of a
        // sliding button.
        auto* slider = static_cast<CSlidingButtonControl*>(mp_paneButtons[m_zoomSlider]);
        if (slider->takeSignStep()) {
            const float zoom = slider->getMappedValue(m_zoomMin, m_zoomMax, 1.0f);
            doCommand(450, &zoom);
            postRedisplay();
        }
    }
    if (m_activeControl == 0 && m_fillColorGrid && m_fillColorGrid->titleBarHit(x, y)) {
        // Shift and control together pin the selected colour in every variant.
        if ((modifiers & 3) == 3) {
            // This return leaves m_activeControl at 0, so the drag and release that follow do not
            // drop the palette or send a colour.
            float rgb[3];
            m_fillColorGrid->getSelectedColor(rgb);
            colorVariants.toggleFixedColor(rgb);
            m_bRedrawArt = true;
            return 1;
        }
        m_activeControl = 2;
    }
    if (m_activeControl == 0 && m_borderColorGrid && m_borderColorGrid->titleBarHit(x, y)) m_activeControl = 3;
    if (m_activeControl == 0 && m_thicknessGrid && m_thicknessGrid->titleBarHit(x, y)) m_activeControl = 4;
    if (m_activeControl == 0) {
        const struct {
            CMyDialogPane* pane;
            bool* flag;
        } panes[3] = {{m_colorHuePane, &m_bColorPaneHasPress},
                      {m_optionsPane, &m_bOptionsPaneHasPress},
                      {m_dataPane, &m_bDataPaneHasPress}};
        // A pane that contains the point but refuses the press leaves it to the next pane. The
        // first to accept ends the search, so at most one of the three flags is set.
        for (const auto& p : panes) {
            if (!p.pane || !p.pane->isVisible() || !p.pane->containsPoint(x, y)) continue;
            *p.flag = p.pane->mouseDown(x, y, modifiers, m_viewRect);
            if (*p.flag) return 1;
        }
    }
    return m_activeControl != 0;
}

// The pane that accepted the press in mouseDown, or null. The drag and release go to it even when
// the pointer has left its rectangle.
CMyDialogPane* CMuseumScreens::paneWithPress() const {
    if (m_bColorPaneHasPress) return m_colorHuePane;
    if (m_bOptionsPaneHasPress) return m_optionsPane;
    if (m_bDataPaneHasPress) return m_dataPane;
    return nullptr;
}

void CMuseumScreens::sendGridCommand(int id, const float* rgb) { processCommand(id, rgb); }

int CMuseumScreens::mouseDrag(float x, float y) {
    if (m_bPanning) {
        // One world unit of pointer travel moves the tile space by 1/zoom.
        const float scale = m_viewToTile[0];
        // Measured from the press instead of from the last event, so rounding does not add up over
        // a long drag. At zoom 2 the scale is 0.5: dragging 4 units moves the pan by 2, which
        // shows as 4 units on the screen, and the tiling keeps up with the pointer.
        m_panX = m_panStartX + (x - m_pressX) * scale;
        m_panY = m_panStartY + (y - m_pressY) * scale;
        m_bViewChanged = true;
        return 1;
    }
    if (m_activeControl == 1 && m_pressedButton >= 0) {
        const int answer = mp_paneButtons[m_pressedButton]->mouseMotion(x, y);
        // A button may answer a drag with a key code, which is then handled as if that key had
        // been pressed at the pointer.
        if (answer == 121) keyPressed(121, (int)x, (int)y, 0);
        // Answer 450 is the zoom command. The value is read from the slider and sent along, since
        // doCommand ignores 450 without an argument.
        if (answer == 450 && m_pressedButton == m_zoomSlider) {
            const float zoom = static_cast<CSlidingButtonControl*>(mp_paneButtons[m_zoomSlider])
                                   ->getMappedValue(m_zoomMin, m_zoomMax, 1.0f);
            doCommand(450, &zoom);
        }
        postRedisplay();
        return answer;
    }
    CGrid* grid = m_activeControl == 2   ? static_cast<CGrid*>(m_fillColorGrid)
                  : m_activeControl == 3 ? static_cast<CGrid*>(m_borderColorGrid)
                  : m_activeControl == 4 ? m_thicknessGrid
                                         : nullptr;
    if (grid) {
        if (grid->mouseMotion(x, y)) postRedisplay();
        return 1;
    }
    if (CMyDialogPane* pane = paneWithPress()) {
        pane->mouseMotion(x, y);
        postRedisplay();
    }
    return 1;
}

// Ends the press mouseDown began, in the same order of claims. Buttons, panes and a palette left
// open answer 1; the end of a pan and a palette's choice answer 0.
int CMuseumScreens::mouseUp(float x, float y) {
    if (m_bPanning) {
        m_bPanning = false;
        m_activeControl = 0;
        return 0;
    }
    if (m_activeControl == 1 && m_pressedButton >= 0) {
        const int code = mp_paneButtons[m_pressedButton]->mouseUp(x, y);
        // The press is cleared before the button's code is sent, because the command may switch
        // screens or change the controls and must not find a button still held. The code goes
        // through the manager instead of straight to this screen's keyPressed.
        m_activeControl = 0;
        m_pressedButton = -1;
        m_manager->managerKeyPressed(code, 0, 0, 0);
        postRedisplay();
        return 1;
    }
    float rgb[3];
    CGrid* palette = paletteOfControl(m_activeControl);
    if (palette && palette->hasTitleBar()) {
        // Released on its title bar, a press has picked nothing: the palette
        // stays open for a click on one of its cells.
        float title[4];
        palette->getTitleBarRect(title);
        if (x >= title[0] && x <= title[2] && y >= title[1] && y <= title[3]) {
            // Remembering the palette here is what makes the next mouseDown go to
            // pressWhilePaletteOpen.
            m_openPalette = m_activeControl;
            m_activeControl = 0;
            postRedisplay();
            return 1;
        }
    }
    if (m_activeControl == 2 && m_fillColorGrid) {
        // A release on a cell sends its colour, the selected one too: the
        // tile or the tool it goes to may have another colour than the
        // swatch shows (a tool selected since, a colour set elsewhere).
        int row = -1, column = -1;
        // Row and column stay at -1 when the release was over no cell, and then no colour is sent.
        m_fillColorGrid->getHovered(&row, &column);
        m_fillColorGrid->selectHoveredCell();
        if (row >= 0 && column >= 0) {
            m_fillColorGrid->getSelectedColor(rgb);
            sendGridCommand(482, rgb);
        }
        postRedisplay();
    } else if (m_activeControl == 3 && m_borderColorGrid) {
        // Unlike the fill palette, this one sends its selected colour wherever the release was, so
        // a release off the cells sends the current colour again.
        m_borderColorGrid->selectHoveredCell();
        m_borderColorGrid->getSelectedColor(rgb);
        sendGridCommand(481, rgb);
    } else if (m_activeControl == 4 && m_thicknessGrid) {
        m_thicknessGrid->selectHoveredCell();
        // The command carries no value, so its handler has to read the chosen thickness from the
        // grid.
        sendGridCommand(480, nullptr);
        postRedisplay();
    } else if (CMyDialogPane* pane = paneWithPress()) {
        pane->mouseUp(x, y);
        m_bColorPaneHasPress = m_bOptionsPaneHasPress = m_bDataPaneHasPress = false;
        postRedisplay();
        return 1;
    }
    m_activeControl = 0;
    return 0;
}

// ---- keys -----------------------------------------------------------------------------

int CMuseumScreens::keyPressed(int key, int, int, int) {
    // May be null. The display switches below work without a tile, and the cases that use it test
    // it first.
    CHeeschBase* tile = m_manager->getCurrentTile();
    switch (key) {
        case ')': processCommand(356); return 1;
        case '*':
            // Runs through 0 to 5, then to -1, and from there to 0 again.
            if (++m_rulerEdge > 5) m_rulerEdge = -1;
            return 1;
        case 'C': copyRectRepeatToClipboard(); return 1;
        case 'K': doCommand(364, nullptr); return 1;
        case ']': m_bColorCodeEdges = !m_bColorCodeEdges; return 1;
        case 'g': doCommand(435, nullptr); return 1;
        case 'h': doCommand(801, nullptr); return 1;
        case 'm': processCommand(794); return 1;
        case '~': m_bShowOneTile = !m_bShowOneTile; return 1;
        case '+':
            m_zoom *= 1.01f;  // no upper bound: the slider's range is not the key's
            updateZoomKnob();
            m_bViewChanged = true;
            return 1;
        case '-':
            // Subtracts a fixed amount where '+' multiplies: from 1.0 this gives 0.95 and '+'
            // gives 1.01. Repeated subtraction would reach zero or below, and computeViewMatrices
            // divides by the zoom, hence the lower bound.
            m_zoom -= 0.05f;
            if (m_zoom < m_zoomMin) m_zoom = m_zoomMin;
            updateZoomKnob();
            m_bViewChanged = true;
            return 1;
        case '9': resetZoom(); return 1;
        case '=': doCommand(401, nullptr); return 1;
        case 'd': doCommand(483, nullptr); return 1;
        case 'q':
        // Caught here, ahead of the rule after the switch that hands codes above 150 to the
        // manager.
        case 900: doCommand(900, nullptr); return 1;
        case '@':
            m_manager->setUseArtTextures(!m_manager->getUseArtTextures());
            m_bRedrawArt = true;
            return 1;
        case '\\': m_bRedrawArt = true; return 1;
        case 'O': m_bShowTitle = !m_bShowTitle; return 1;
        case '>':
            changeSplineSampling(+1);
            if (tile) {
                reverseKeyTile(tile);
                tileEdited(tile);
            }
            return 1;
        case '<':
            changeSplineSampling(-1);
            // Marks the geometry alone. tileEdited would also count the new sampling as a change
            // to the design.
            if (tile) tile->m_bGeometryChanged = 1;
            return 1;
        case ',':
            adaptiveSplineMode = !adaptiveSplineMode;
            if (tile) {
                // The key tile (and its drawing with it) is brought to a
                // standard place: its first three points on edge 0 onto
                // (0.3, 0.3), (0.7, 0.3) and (0.7, 0.7).
                const CTileGeometry& g = tile->m_masterTile;
                const TilePoint* e = g.edges[0];
                // Three points in a line map onto no triangle: the matrix
                // would be singular and the tile lost to NaNs.
                const float area = (e[1].h - e[0].h) * (e[2].v - e[0].v) -
                                   (e[2].h - e[0].h) * (e[1].v - e[0].v);
                // The area is twice the triangle's signed area, zero for points in a line. For the
                // target points it is 0.4 * 0.4 - 0.4 * 0 = 0.16, far above the limit.
                if (g.edgePointCount[0] >= 3 && std::fabs(area) > 1e-8f) {
                    const TilePoint from[3] = {e[0], e[1], e[2]};
                    const TilePoint to[3] = {{0.3f, 0.3f}, {0.7f, 0.3f}, {0.7f, 0.7f}};
                    Matrix3x3 m;
                    matrixFromThreePoints(from, to, m);
                    // The same matrix goes to the tile, its edit history and the drawing. Leaving
                    // one out would shift the art against the tile, or make an undo bring back
                    // points from the old place.
                    tile->transformTile(m, nullptr, &tile->m_masterTile);
                    tile->transformEditHistory(m);
                    if (CToolStack* drawing = m_manager->getCurrentDrawing()) drawing->transformTools(m);
                }
                tileEdited(tile);
            }
            return 1;
        default: break;
    }
    // Codes above 150 are command numbers, such as those buttons answer in mouseUp, and not
    // characters. The answer 0 below tells the caller that the key was not used.
    if (key > 150) return m_manager->doMenuCommand(key, nullptr);
    return 0;
}

// Moves one step in the setting of the mode in use and leaves the other mode's value alone. The
// tolerance moves by 0.0005 within 0.001 to 0.1, the segment count by 1 within 4 to 20, so at 20 a
// further step up stays at 20. The caller must mark the tile as changed for the new sampling to
// show.
void CMuseumScreens::changeSplineSampling(int direction) {
    if (adaptiveSplineMode) {
        adaptiveSplineTolerance += direction * 0.0005f;
        if (adaptiveSplineTolerance > 0.1f) adaptiveSplineTolerance = 0.1f;
        if (adaptiveSplineTolerance < 0.001f) adaptiveSplineTolerance = 0.001f;
    } else {
        splineSegmentsPerInterval += direction;
        if (splineSegmentsPerInterval > 20) splineSegmentsPerInterval = 20;
        if (splineSegmentsPerInterval < 4) splineSegmentsPerInterval = 4;
    }
}

// ---- commands ---------------------------------------------------------------------------

bool* CMuseumScreens::overlayFlag(int id) {
    // Gives doCommand the address of the flag to flip, so an on/off overlay needs just one line
    // here. Null means the id is not an overlay and goes on to doCommand's own switch.
    switch (id) {
        case 350: return &m_bShowTileNumber;
        case 351: return &m_bShowBlockNumber;
        case 352: return &m_bShowTileMatrices;
        case 353: return &m_bShowInverseMatrices;
        case 354: return &m_bShowPolyGrid;
        case 355: return &m_bDataOnTop;
        case 356: return &m_bShowTileBlocks;
        case 357: return &m_bShowDestinationTile;
        case 358: return &m_bShowMovingOutlines;
        case 359: return &m_bShowMovingMatrix;
        case 360: return &m_bShowMovingLabel;
        case 361: return &m_bShowIsometryLabels;
        case 362: return &m_bShowTranslationVectors;
        case 363: return &m_bShowBigBangIsometries;
        case 364: return &m_bColorCodeKeyTile;
        default: return nullptr;
    }
}

void CMuseumScreens::markModified() { m_manager->markDocumentModified(); }

// To be called after each change of the tile's shape or place. Without the geometry flag the
// tile's derived data would stay old, and without the redraw flag the art would. With a null tile
// the art and the design are still marked.
void CMuseumScreens::tileEdited(CHeeschBase* tile) {
    if (tile) tile->m_bGeometryChanged = 1;
    m_bRedrawArt = true;
    markModified();
}

// Answers 1 for enabled, 0 for disabled and -1 for an id this class does not decide, so a caller
// must not read any nonzero answer as yes.
int CMuseumScreens::isCommandEnabled(int id) {
    if (id == 750) return m_manager->isDocumentModified() ? 1 : 0;
    if (id == 801) return m_manager->getCurrentTile() ? 1 : 0;
    if (id == 797) {
        CHeeschBase* tile = m_manager->getCurrentTile();
        return tile && tile->getRectangularRepeat(nullptr) ? 1 : 0;
    }
    return -1;
}

// Answers 1 for an id it knows, even when there was nothing to do (no tile, no argument, a
// cancelled dialog), and 0 for an unknown one. The type behind `argument` depends on the id: a
// float for 450, a colour for 561, ints for 790.
int CMuseumScreens::doCommand(int id, const void* argument) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (bool* flag = overlayFlag(id)) {
        *flag = !*flag;
        // Matrices and inverse matrices share the copies' labels.
        if (id == 352 && *flag) m_bShowInverseMatrices = false;
        if (id == 353 && *flag) m_bShowTileMatrices = false;
        return 1;
    }
    switch (id) {
        case 203:
            colorVariants.setReverseBlackWhite(!colorVariants.getReverseBlackWhite());
            m_bRedrawArt = true;
            return 1;
        case 250:
        case 251: {
            if (!tile) return 1;
            // Created before the turn and alive to the end of the case, so it spans the whole
            // change.
            const ScreenStepsRecorded recorded(*m_manager);
            Matrix3x3 m;
            // When the tile refuses the turn, the drawing and the modified mark stay untouched.
            if (!tile->rotateTile(id == 250 ? 90 : 45, m, true, true)) return 1;
            if (id == 250 && drawing) drawing->transformTools(m);
            tileEdited(tile);
            return 1;
        }
        case 260:
        case 261: {
            if (!tile) return 1;
            const ScreenStepsRecorded recorded(*m_manager);
            Matrix3x3 m;
            tile->flipTile(id == 260, m, true);
            // The drawing is mirrored with the matrix flipTile filled in, so that the art stays on
            // the tile.
            if (drawing) drawing->transformTools(m);
            tileEdited(tile);
            return 1;
        }
        case 301: case 302: case 303: case 304: case 305:
            markModified();
            m_bRedrawArt = true;
            return 1;
        case 401: m_bShowRenderedTile = !m_bShowRenderedTile; return 1;
        case 421: case 422: case 423: case 424: case 425: case 426:
            // Ids 421 to 426 stand for 1 to 6 colours: 423 asks for 3. A number the tile does not
            // accept changes nothing.
            if (tile && tile->setNumberColors(id - 420)) {
                markModified();
                m_bRedrawArt = true;
            }
            return 1;
        case 435: m_bShowIsometryRulers = !m_bShowIsometryRulers; return 1;
        case 449:
            m_bWholeTilesOnly = !m_bWholeTilesOnly;
            // A running growth restarts over the copies the new choice shows.
            if (tile && tile->m_bGrowing) {
                // The first call stops the growth, the second asks for a new start, as in
                // restartAnimation.
                toggleTileGrowth();
                toggleTileGrowth();
            }
            return 1;
        case 450:
            if (argument) {
                m_zoom = *static_cast<const float*>(argument);
                m_bViewChanged = true;
                // Another zoom shows another part of the plane, so a running growth has to start
                // over to fill it.
                restartAnimation();
            }
            return 1;
        case 452: m_manager->showLaserCutScreen(); return 1;
        case 456: m_bWholeTilesOnly = false; return 1;
        case 457: m_bWholeTilesOnly = true; return 1;
        case 475: m_bShowMorphAlgorithm = !m_bShowMorphAlgorithm; return 1;
        case 476: keyPressed('9', 0, 0, 0); return 1;
        case 479: m_bShowRectRepeat = !m_bShowRectRepeat; return 1;
        case 483:
            colorVariants.resetColourShifts();
            markModified();
            m_bRedrawArt = true;
            return 1;
        case 791:
            if (tile) {
                levelTile();
                tileEdited(tile);
            }
            return 1;
        case 794:
            if (m_manager->confirmDiscardTile()) {
                // The user has just agreed to let the design go. Clearing the mark before 783 runs
                // keeps a later check from finding unsaved changes and asking again.
                m_manager->clearDocumentModified();
                processCommand(783);
            }
            return 1;
        case 902: m_bShowHands = !m_bShowHands; return 1;
        case 797: copyRectRepeatToClipboard(); return 1;
        case 780: return doCommand(798, nullptr);
        case 561:
            if (argument && m_fillColorGrid) m_fillColorGrid->addPaletteColour(static_cast<const float*>(argument));
            return 1;
        case 793: togglePane(m_colorHuePane); return 1;
        case 900: togglePane(m_optionsPane); return 1;
        case 916: togglePane(m_dataPane); return 1;
        case 798: copyViewRectToClipboard(); return 1;
        case 790:
            if (argument) takeViewRectPicture(static_cast<const int*>(argument));
            return 1;
        case 796:
            if (tile) {
                char title[256];
                tile->getTitle(title, sizeof title);
                // The dialog edits the buffer in place. The title is stored and the design marked
                // just when it answers true.
                if (editTitleDialog(title)) {
                    tile->setTitle(title);
                    markModified();
                }
            }
            return 1;
        case 901:
            if (tile) tile->setSnapToGrid(!tile->getSnapToGrid());
            return 1;
        case 914:
            if (tile) tile->setSnapToGrid(true);
            return 1;
        case 801:
            leaveFullScreen();
            exportTileSvgPage(tile, drawing);
            return 1;
        case 789: {
            // A picture of the whole window as it shows now.
            const PixelRect whole{0, 0, m_windowWidth, m_windowHeight};
            // The front buffer holds the finished frame on the screen, while the back buffer's
            // contents are not dependable after a swap. An empty result means nothing was read,
            // and no file is written.
            const std::vector<uint8_t> pixels = readBufferPixels(whole, GL_FRONT);
            if (!pixels.empty()) saveCaptureAsBitmap(m_windowWidth, m_windowHeight, pixels.data());
            return 1;
        }
        default: return 0;
    }
}

// ---- state ---------------------------------------------------------------------------------

void CMuseumScreens::stopAnimation() {
    // Stops the timer, the growth and the pencil trace. Each toggle is called just when its
    // animation runs, so that it takes its stopping branch. Its starting branch calls back into
    // stopAnimation, and without these tests the two would call each other without end.
    m_bRedrawArt = true;
    if (m_animationTimer) toggleAnimationTimer(false, 0, true);
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    if (tile->m_bGrowing) toggleTileGrowth();
    if (tile->m_bPencilTrace) togglePencilTrace();
}

// Concerns the growth alone; a running timer or pencil trace goes on undisturbed.
void CMuseumScreens::restartAnimation() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (tile && tile->m_bGrowing) {
        toggleTileGrowth();
        toggleTileGrowth();
    }
}

// With a timer present this stops it and ignores the arguments. Otherwise it first stops whatever
// runs, so that one animation runs at a time, and then starts a timer with them.
void CMuseumScreens::toggleAnimationTimer(bool oneShot, int mode, bool forward) {
    m_bRedrawArt = true;
    if (m_animationTimer) {
        delete m_animationTimer;
        m_animationTimer = nullptr;
    } else {
        stopAnimation();
        m_animationTimer = new CAnimationTimer(0.0f, 1.0f, 0.01f, mode, 14, 1000, forward, oneShot,
                                               CAnimationTimer::kNoIntegerPause);
        m_bPaused = false;
    }
    postRedisplay();
}

// Starting takes two steps: this sets m_bStartGrowth, and the tile's m_bGrowing can become true
// when a frame is drawn. Stopping takes effect at once.
void CMuseumScreens::toggleTileGrowth() {
    m_bRedrawArt = true;
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    if (tile->m_bGrowing) {
        tile->stopTessellationGrowth();
    } else {
        stopAnimation();
        // The display starts it, since only it knows the rectangle to fill.
        m_bStartGrowth = true;
        m_bPaused = false;
    }
    postRedisplay();
}

void CMuseumScreens::togglePencilTrace() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    if (tile->m_bPencilTrace) {
        tile->stopPencilTrace();
    } else {
        stopAnimation();
        // Unlike the growth, the trace needs no rectangle from the display and starts at once.
        tile->startPencilTrace(false, false, 1000);
    }
    postRedisplay();
}

// Answers -1 when there is no tile or no inverse repeater, as after tileChanged has dropped the
// latter.
int CMuseumScreens::findCopyAtPoint(float x, float y, CHeeschBase* tile,
                                    const CInverseRepeater* inverse) {
    if (!tile || !inverse) return -1;
    return inverse->findCopyAtPoint(x, y, tile);
}

void CMuseumScreens::closePanes() {
    CMyDialogPane* panes[3] = {m_colorHuePane, m_optionsPane, m_dataPane};
    for (CMyDialogPane* pane : panes)
        if (pane) pane->setVisible(false);
}

// Shows the pane alone, or hides it. Its visibility is read before closePanes, which hides this
// pane as well: read afterwards, it would look closed every time.
void CMuseumScreens::togglePane(CMyDialogPane* pane) {
    if (!pane) return;
    const bool show = !pane->isVisible();
    if (show) closePanes();
    pane->setVisible(show);
    postRedisplay();
}

namespace {

// Puts `value` in the owned slot, freeing what it held before.
template <typename T>
void replaceOwned(T*& slot, T* value) {
    // Setting the pointer already held must not free it, or the slot would keep a dead object. A
    // null value empties the slot.
    if (value != slot) delete slot;
    slot = value;
}

}  // namespace

void CMuseumScreens::setFillColorGrid(CColorGrid* grid) { replaceOwned(m_fillColorGrid, grid); }
void CMuseumScreens::setBorderColorGrid(CColorGrid* grid) { replaceOwned(m_borderColorGrid, grid); }
void CMuseumScreens::setThicknessGrid(CGrid* grid) { replaceOwned(m_thicknessGrid, grid); }
void CMuseumScreens::setOptionsPane(COptionsPane* pane) { replaceOwned(m_optionsPane, pane); }
void CMuseumScreens::setDataPane(COptionsPane* pane) { replaceOwned(m_dataPane, pane); }

// The inverse repeater and the display list were made from the tile as it was, so both are dropped
// and the view is marked for new work. Drawing from them after a change would show or hit the old
// tile.
void CMuseumScreens::tileChanged() {
    dropInverseRepeater();
    m_bViewChanged = true;
    dropTileDisplayList();
}

// Answers whether the timer moved. A finished timer is deleted here, so m_animationTimer may be
// null afterwards; the answer is kept beforehand so that the last step still counts as a move.
bool CMuseumScreens::tickAnimationTimer() {
    if (!m_animationTimer) return false;
    const bool moved = m_animationTimer->tick();
    if (m_animationTimer->isFinished()) {
        delete m_animationTimer;
        m_animationTimer = nullptr;
    }
    return moved;
}

// Takes ownership and frees the repeater held before, unless it is the same one.
void CMuseumScreens::setInverseRepeater(CInverseRepeater* repeater) {
    if (repeater != m_inverseRepeater) delete m_inverseRepeater;
    m_inverseRepeater = repeater;
}

void CMuseumScreens::setHelpBubble(CTextBubble* bubble) {
    if (bubble != m_helpBubble) delete m_helpBubble;
    m_helpBubble = bubble;
}

// Reaches the buttons added so far, so it belongs after the last addButton.
void CMuseumScreens::setButtonFonts() {
    for (int i = 0; i < m_numButtons; i++) mp_paneButtons[i]->setFont(8);
}

// Adds a bitmap tool at (0.5, 0.5) to the current drawing. Answers false, with nothing added, when
// there is no drawing, it is full, or the new tool came up without pixels.
bool CMuseumScreens::pasteBitmapTool() {
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (!drawing || drawing->isFull()) return false;
    static const float kWhite[3] = {1, 1, 1};
    bitmapTool* tool = new bitmapTool(0.5f, 0.5f, kWhite);
    if (!tool->hasPixels()) {
        delete tool;
        return false;
    }
    drawing->pushTool(tool);
    // The undo order must gain one paint step for each tool pushed. Without it the next undo would
    // act on an earlier step, and the design would not count as modified.
    m_manager->recordStep(CUndoOrder::kPaintStep);
    return true;
}

// Turning this on turns m_bDataOver off, as the two exclude each other. Turning it off does not
// bring the other back.
void CMuseumScreens::toggleGridOverlayUnder() {
    m_bDataUnder = !m_bDataUnder;
    if (m_bDataUnder) m_bDataOver = false;
}

// The index must be that of a sliding button, or of no button at all: the check here is not
// repeated in mouseDown, mouseDrag and updateZoomKnob, which cast directly.
void CMuseumScreens::setZoomSlider(int index) {
    m_zoomSlider = index;
    if (auto* slider = dynamic_cast<CSlidingButtonControl*>(getButton(index))) slider->setSignsStep(true);
}

// Brings the slider in line after the keys or resetZoom changed the zoom. A drag of the knob needs
// no such call, since there the zoom comes from the slider.
void CMuseumScreens::updateZoomKnob() {
    if (CMyButton* b = getButton(m_zoomSlider))
        static_cast<CSlidingButtonControl*>(b)->setMappedValue(m_zoomMin, m_zoomMax, 1.0f, m_zoom);
}

// ---- view mapping ----------------------------------------------------------------------------

void CMuseumScreens::setViewRect(float l, float t, float r, float b) {
    m_viewRect[0] = l, m_viewRect[1] = t, m_viewRect[2] = r, m_viewRect[3] = b;
}

// Sets the rectangles for this frame and fills the content. Unlike fillContentWhite it fills even
// on a window already white, and it leaves the GL colour white, so the caller must set its own
// before drawing.
void CMuseumScreens::beginContent(float wl, float wt, float wr, float wb, float vl, float vt,
                                  float vr, float vb) {
    setViewRect(vl, vt, vr, vb);
    m_bounds[0] = wl, m_bounds[1] = wt, m_bounds[2] = wr, m_bounds[3] = wb;
    glColor3f(1, 1, 1);
    glRectf(vl, vt, vr, vb);
}

// Finds the part of tile space the view shows, then maps it onto the view. For a view from 0 to 10
// with pan 2 and zoom 2, the pan gives -2 to 8 with centre 3, and the zoom narrows it to 0.5 to
// 5.5; tile point 3 lands at 5, and the scale is 2. Panning before zooming keeps that centre in
// place at any zoom. To be called again after a change of view rectangle, pan or zoom.
void CMuseumScreens::computeViewMatrices() {
    float* v = m_tileViewRect;
    for (int i = 0; i < 4; i++) v[i] = m_viewRect[i];
    v[0] -= m_panX, v[2] -= m_panX;
    v[1] -= m_panY, v[3] -= m_panY;
    const float cx = (v[0] + v[2]) / 2, cy = (v[1] + v[3]) / 2;
    v[0] = cx + (v[0] - cx) / m_zoom, v[2] = cx + (v[2] - cx) / m_zoom;
    v[1] = cy + (v[1] - cy) / m_zoom, v[3] = cy + (v[3] - cy) / m_zoom;
    makeRectMap(m_tileToView, v[0], v[1], v[2], v[3], m_viewRect[0], m_viewRect[1], m_viewRect[2],
                m_viewRect[3]);
    invertMatrix(m_tileToView, m_viewToTile);
}

namespace {

// The matrix is stored by rows, with the shifts in m[2] and m[5]. The last row is not used, so
// this suits affine maps but not projective ones.
void applyAffine(const Matrix3x3 m, float x, float y, float out[2]) {
    out[0] = m[0] * x + m[1] * y + m[2];
    out[1] = m[3] * x + m[4] * y + m[5];
}

}  // namespace

void CMuseumScreens::viewToTile(float x, float y, float out[2]) const {
    applyAffine(m_viewToTile, x, y, out);
}

void CMuseumScreens::tileToView(float x, float y, float out[2]) const {
    applyAffine(m_tileToView, x, y, out);
}

void CMuseumScreens::resetZoom() {
    m_panX = m_panY = 0;
    m_zoom = 1.0f;
    m_bViewChanged = true;
    updateZoomKnob();
}

// ---- tile helpers ------------------------------------------------------------------------------

namespace {

// The signed angle from `v` to the axis direction, brought into -90..90.
float angleToAxis(const TilePoint& v, const TilePoint& axis) {
    const TilePoint origin{0, 0};
    // A line has no direction, so half turns are free: 170 degrees off becomes -10, and -100
    // becomes 80. The tile thus turns by the shorter way.
    float a = signedAngleBetween(v, origin, axis);
    while (a > 90) a -= 180;
    while (a < -90) a += 180;
    return a;
}

}  // namespace

// Turns the tile by the smallest angle that brings a translation vector onto a horizontal or
// vertical line. With t1 10 degrees off the horizontal and t2 5 degrees off the vertical, the
// choices measure 10, 80, 5 and 85 degrees, and the tile turns by 5. Marking the tile as edited is
// left to the caller.
void CMuseumScreens::levelTile() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    float t1h, t1v, t2h, t2v;
    tile->getTranslationVectors(t1h, t1v, t2h, t2v);
    const TilePoint t1{t1h, t1v}, t2{t2h, t2v}, xAxis{1, 0}, yAxis{0, 1};
    float candidates[6];
    int n = 0;
    candidates[n++] = angleToAxis(t1, xAxis);
    candidates[n++] = angleToAxis(t1, yAxis);
    candidates[n++] = angleToAxis(t2, yAxis);
    candidates[n++] = angleToAxis(t2, xAxis);
    const float l1 = t1h * t1h + t1v * t1v, l2 = t2h * t2h + t2v * t2v;
    const TilePoint origin{0, 0};
    const float between = std::round(angleBetween(t1, origin, t2));
    // Two equally long vectors at 60 or 120 degrees span a hexagonal lattice, which has a third
    // shortest direction. At 60 degrees that is t1 - t2; at 120 it is t1 + t2, which stands at
    // right angles to the difference, so testing the difference against both axes covers it too.
    // The lengths compared are squared.
    if (std::fabs(l1 - l2) < 0.00001f && (between == 60 || between == 120)) {
        const TilePoint d{t1h - t2h, t1v - t2v};
        candidates[n++] = angleToAxis(d, xAxis);
        candidates[n++] = angleToAxis(d, yAxis);
    }
    std::printf("angleV0 to horizontal = %0.2f\n", candidates[0]);
    // The comparison is strict, so on a tie the earlier candidate stays, with t1 to the horizontal
    // first of all.
    float best = candidates[0];
    for (int i = 1; i < n; i++)
        if (std::fabs(candidates[i]) < std::fabs(best)) best = candidates[i];
    std::printf("angle to horizontal = %0.2f\n", candidates[0]);
    std::printf("angle to vertical = %0.2f\n", candidates[1]);
    // The turn is made in whole degrees. A tile less than half a degree off rounds to 0 and is
    // left alone.
    const int degrees = (int)std::lround(best);
    if (degrees == 0) return;
    Matrix3x3 m;
    if (tile->rotateTile(degrees, m, false, false)) {
        if (CToolStack* drawing = m_manager->getCurrentDrawing()) drawing->transformTools(m);
    }
}

// Runs the outline of a four-edged key tile the other way round without moving a point. Tiles with
// another number of edges are left as they are. The caller reports the edit, since the design is
// not marked here.
void CMuseumScreens::reverseKeyTile(CHeeschBase* tile) {
    if (!tile || tile->m_masterTile.numberEdges != 4) return;
    CTileGeometry& g = tile->m_masterTile;
    // A copy is needed because the points are written back into the same arrays they are read
    // from.
    const CTileGeometry old = g;
    // Two counts serve four edges: the code relies on edges 0 and 2 having the same number of
    // points, and likewise 1 and 3.
    const int P = old.edgePointCount[0], Q = old.edgePointCount[1];
    auto put = [&](int e, int i, int oe, int oi) {
        g.edges[e][i] = old.edges[oe][oi];
        g.pointType[e][i] = old.pointType[oe][oi];
    };
    // Point 0 of an edge is its starting corner. Corners 0 and 1 change places, and so do 2 and 3,
    // which reverses the order around the tile.
    put(0, 0, 1, 0);
    put(1, 0, 0, 0);
    put(2, 0, 3, 0);
    put(3, 0, 2, 0);
    // The points between the corners. Edges 0 and 2 stay themselves but run backwards: with P = 4,
    // points 1, 2, 3 come from 3, 2, 1. Index 0 is skipped because the corners are already placed.
    for (int i = 1; i < P; i++) {
        put(0, i, 0, P - i);
        put(2, i, 2, P - i);
    }
    // Edges 1 and 3 trade places as well as direction: the new edge 1 leads from old corner 0 to
    // old corner 3, which is old edge 3 backwards.
    for (int i = 1; i < Q; i++) {
        put(3, i, 1, Q - i);
        put(1, i, 3, Q - i);
    }
    // The flag must follow the order of the points, or code that relies on the winding would take
    // the inside for the outside.
    tile->m_bClockwiseWinding = !tile->m_bClockwiseWinding;
    tile->m_bGeometryChanged = 1;
}
