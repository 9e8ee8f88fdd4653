/*
 * Draws the tool pane and turns left-button presses, drags and releases into settings or
 * dispatcher commands. A press records what it hit in m_activePart, motion goes to that part, and
 * the release picks a cell or fires the button and clears the record; m_openPalette separately
 * remembers a picker that a click left open. Widgets are reached by index, so the creation order,
 * the place table and the header's enum have to agree. Before the buttons are drawn, the tile, the
 * undo counts and the global switches are copied into them, so they show that state and not their
 * own clicks.
 */
#include "ui/CToolsPane.h"

#include <GL/gl.h>

#include "base/Redisplay.h"
#include "base/ViewMapping.h"
#include "draw/CHeeschOverlay.h"
#include "draw/EnclosingCircle.h"
#include "draw/TextHelpers.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "ui/CCheckBox.h"
#include "ui/CColorGrid.h"
#include "ui/CHueCheckBox.h"
#include "ui/CHueSlider.h"
#include "ui/CLineThicknessGrid.h"
#include "ui/CMyButton.h"
#include "ui/CRadioGroupBtns.h"
#include "ui/CToolGrid.h"
#include "ui/DesignPaneSettings.h"
#include "ui/PaneTable.h"
#include "ui/UICommands.h"
#include "ui/UndoOrderCounts.h"

// Types and modes are different numbers. Mode 5 is cell 4, at row 2 and column 0 of the two-column
// grid, and its tool type is the fifth entry, 0.
const int tool_palette_types[kToolPaletteSize] = {12, 13, 21, 14, 0,  22, 1,  2,  3,  4,  6,
                                                  20, 15, 18, 5,  8,  9,  10, 11, 24, 19, 17};

CToolsPane* tools_pane = nullptr;

void selectToolModeInPane(int mode) {
    if (tools_pane)
        tools_pane->selectToolMode(mode);
    else
        tool_mode = mode;
}

namespace {

// One entry per widget index: x and y offset, then width and height. The sliders (indices 3 to 7)
// share their area with the tile and paint buttons (8 to 13), which works because the sliders are
// drawn and pressed only while the colour panel is open.
const PanePlace kPlaces[CToolsPane::kWidgetCount] = {
    {0.25f, 14.75f, 3, 1},    {3.75f, 14.75f, 3, 1},   {0.75f, 19.5f, 5, 1},
    {0.25f, 5.5f, 6.5f, 2},   {0.25f, 7.75f, 6.5f, 2}, {0.25f, 10.25f, 6.5f, 2},
    {0.25f, 12.75f, 6.5f, 2}, {0.25f, 15.25f, 6.5f, 2}, {0.25f, 8, 3, 1},
    {3.75f, 8, 3, 1},         {0.25f, 11.5f, 3, 1},    {3.75f, 11.5f, 3, 1},
    {1, 9.25f, 5, 0.75f},     {0.75f, 12.75f, 5, 0.75f}, {0.25f, 4.5f, 6.5f, 0.75f},
    {0.75f, 16, 5, 0.75f},    {0.5f, 17.5f, 5.25f, 1}, {0.25f, 5.5f, 5, 0.75f},
    {0.25f, 6.5f, 5, 0.75f},  {0.25f, 21, 5.5f, 0.75f}, {0.25f, 21.75f, 5.5f, 0.75f},
    {0.25f, 22.5f, 5.5f, 0.75f}, {0.25f, 23.25f, 5.5f, 0.75f}, {0.25f, 24, 5.5f, 0.75f},
    {0.75f, 17.9f, 5, 0.75f}};

bool isHueSlider(int i) { return i >= CToolsPane::kFirstHueSlider && i <= CToolsPane::kLastHueSlider; }

// The buttons the colour-variant panel covers while it is open.
bool isUnderHuePanel(int i) {
    return i == CToolsPane::kUndo || i == CToolsPane::kRedo || i == CToolsPane::kNumberCopies ||
           (i >= CToolsPane::kUndoTile && i <= CToolsPane::kPaintReplay);
}

// A count inside the button, ending at its right edge, where the
// button's words leave room.
void drawCount(const CMyButton* b, int n) {
    float x, y;
    b->getOrigin(&x, &y);
    const float u = view_cm_scale;
    drawIntRightAligned(n, x + b->getWidth() - u / 8, y + b->getHeight() - u / 4, kFontHelvetica10);
}

}  // namespace

// Everything is created with zero size, since layoutPane at the end gives the real positions and
// sizes. It has to come after the last addButton, or the widgets added later would stay without a
// place.
CToolsPane::CToolsPane(int windowWidth, int windowHeight, int side)
    : CSlidingPane(windowWidth, windowHeight, side) {
    // 11 rows of 2 columns use up the kToolPaletteSize entries exactly; a change to the list needs
    // a change here too.
    m_toolGrid = new CToolGrid(11, 2, 0, 0, 0, 0, 0, 0, tool_palette_types);
    m_colorGrid = new CColorGrid(32, 8, 0, 0, 0, 0, 0, 0);
    m_lineWidthGrid = new CLineThicknessGrid(4, 1, 0, 0, 0, 0, 0, 0, nullptr);
    // The order of the addButton calls fixes the widget indices: Undo becomes 0, the sliders 3 to
    // 7, Number Copies 24. A widget put in the middle shifts those after it, and the enum and
    // kPlaces must shift with it.
    addButton(new CMyButton(0, 0, 0, 0, 700, "Undo", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 701, "Redo", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 702, "Tessellate", "Single Tile", false));
    static const char* const kSliderLabels[5] = {"Color 1", "Color 2", "Color 3", "Color 4", "Color 5"};
    // The sliders get the ids 301 to 305, the range that mouseMotion tests for.
    for (int i = 0; i < 5; i++) addButton(new CHueSlider(0, 0, 0, 0, 301 + i, kSliderLabels[i], 100));
    addButton(new CMyButton(0, 0, 0, 0, 711, "Undo Tile", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 712, "Redo Tile", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 709, "Undo Paint", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 710, "Redo Paint", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 507, "Animate", "Stop Animation", false));
    addButton(new CMyButton(0, 0, 0, 0, 505, "Animate", "Stop Animation", false));
    addButton(new CHueCheckBox(0, 0, 0, 0, 427, "Hue", 100));
    addButton(new CMyButton(0, 0, 0, 0, 512, "Animate", "Stop Animation", false));
    addButton(new CRadioGroupBtns(0, 0, 0, 0, 421, "12346"));
    CCheckBox* chopsticks = new CCheckBox(0, 0, 0, 0, 432, "Show Isomagic Chopsticks");
    chopsticks->setChecked(true);
    addButton(chopsticks);
    CCheckBox* rulers = new CCheckBox(0, 0, 0, 0, 435, "Show Isomagic Rulers");
    rulers->setChecked(true);
    addButton(rulers);
    addButton(new CCheckBox(0, 0, 0, 0, 402, "Show Triangles"));
    addButton(new CCheckBox(0, 0, 0, 0, 413, "Show Heesch Overlay"));
    addButton(new CCheckBox(0, 0, 0, 0, 444, "Show Enclosing Circle"));
    addButton(new CCheckBox(0, 0, 0, 0, 415, "Mirror Art Texture"));
    addButton(new CCheckBox(0, 0, 0, 0, 504, "Turn Figure Tools"));
    addButton(new CMyButton(0, 0, 0, 0, 428, "Number Copies", "End Numbering", false));
    layoutPane(windowWidth, windowHeight);
    m_openFraction = 1.0f;
    m_bHuePanelOpen = false;
}

// Only the three pickers are deleted here; the widgets were handed over through addButton.
CToolsPane::~CToolsPane() {
    delete m_toolGrid;
    delete m_colorGrid;
    delete m_lineWidthGrid;
}

void CToolsPane::layoutPane(int windowWidth, int windowHeight) {
    // The base class goes first because the pane origin is read from it just below.
    CSlidingPane::layoutPane(windowWidth, windowHeight);
    const float u = view_cm_scale;
    const float x0 = m_origin_x, y0 = m_origin_y;
    // Sizes follow the view scale, so they are set again on each layout. At a scale of 30 a tool
    // cell is 60 by 60 and a colour cell 20 by 20.
    m_toolGrid->setCellSize(2 * u, 2 * u);
    m_toolGrid->setTitleBarSize(2 * u, 2 * u);
    m_toolGrid->setOrigin(x0 + 0.5f * u, y0 + u);
    m_colorGrid->setCellSize(2 * u / 3, 2 * u / 3);
    m_colorGrid->setTitleBarSize(2 * u, 2 * u);
    m_colorGrid->setOrigin(x0 + u, y0 + u);
    // The palette drops down from its title bar like the other two: under
    // 32 rows of cells the title bar would lie below a window of ordinary
    // height, out of reach.
    m_colorGrid->m_titleBarBottom = m_colorGrid->m_y;
    m_lineWidthGrid->setCellSize(4 * u, 2 * u / 3);
    m_lineWidthGrid->setTitleBarSize(4 * u, 2 * u / 3);
    m_lineWidthGrid->setOrigin(x0 + 0.5f * u, y0 + 3.5f * u);
    placePaneWidgets(*this, kPlaces, kWidgetCount);
}

void CToolsPane::selectToolMode(int mode) {
    tool_mode = mode;
    // Mode 8 gives row 7 / 2 = 3 and column 7 % 2 = 1. The release of the tool picker does the
    // reverse, 2 * 3 + 1 + 1 = 8, so the two formulas have to change together.
    if (mode >= 1 && mode <= kToolPaletteSize)
        m_toolGrid->setSelection((mode - 1) / 2, (mode - 1) % 2);
    else
        m_toolGrid->setSelection(-1, -1);  // no cell stands for this mode
    postRedisplay();
}

void CToolsPane::updateControlStates(CHeeschBase* tile) {
    // The casts below are unchecked: each index must hold the widget class the constructor put
    // there.
    CMyButton** b = mp_paneButtons;
    b[kTileReplay]->setLabelState(tile->isEditReplayRunning() ? 1 : 0);
    auto* counts = static_cast<CRadioGroupBtns*>(b[kColourCount]);
    counts->setSelectedCount(tile->m_numberColors);
    counts->setAvailableCounts(tile->m_allowedColorCounts);
    static_cast<CCheckBox*>(b[kRulers])->setChecked(show_isomagic_rulers);
    static_cast<CCheckBox*>(b[kChopsticks])->setChecked(show_isomagic_chopsticks);
    static_cast<CCheckBox*>(b[kTriangles])->setChecked(show_triangles);
    static_cast<CCheckBox*>(b[kHeeschOverlay])->setChecked(heesch_overlay != nullptr);
    static_cast<CCheckBox*>(b[kEnclosingCircle])->setChecked(m_bShowEnclosingCircle);
    // Only a tile with mirror lines has a mirrored art texture to choose.
    b[kTextureMirror]->setEnabled(tile->getNumberMirrors() > 0);
    static_cast<CCheckBox*>(b[kTextureMirror])->setChecked(tile->getNumberMirrors() > 0 &&
                                                           tile->getUseMirrorForTexture());
    static_cast<CCheckBox*>(b[kFigureAnimations])->setChecked(tool_animations_on);
    // State 1 shows the second label given in the constructor, here "Single Tile" while the
    // tessellation is on. The label names what the next click brings.
    b[kTessellate]->setLabelState(show_tessellation ? 1 : 0);
    b[kNumberCopies]->setLabelState(tool_mode == kNumberCopiesToolMode ? 1 : 0);
    b[kPaintReplay]->setLabelState(main_tool_stack.isReplaying() ? 1 : 0);
    const UndoOrderCounts order = currentUndoOrderCounts();
    b[kHistoryReplay]->setLabelState(order.replaying ? 1 : 0);
    // The tick is taken from the panel flag at each drawing, so the flag that release toggles is
    // what counts.
    static_cast<CCheckBox*>(b[kHueBox])->setChecked(m_bHuePanelOpen);
    // The buttons are open while they have steps to take: the order's, not
    // the histories' own (a tool brought in with its picture is no step).
    b[kUndoTile]->setEnabled(order.tileUndoCount >= 1);
    b[kRedoTile]->setEnabled(order.tileRedoCount >= 1);
    // The tile and paint replays go by the tile's own edit history and the tool stack, and redo
    // steps alone are enough to open them.
    b[kTileReplay]->setEnabled(tile->getEditUndoCount() >= 1 || tile->getEditRedoCount() >= 1);
    b[kUndoPaint]->setEnabled(order.paintUndoCount >= 1);
    b[kRedoPaint]->setEnabled(order.paintRedoCount >= 1);
    b[kPaintReplay]->setEnabled(main_tool_stack.getUndoCount() >= 1 || main_tool_stack.getRedoCount() >= 1);
    b[kUndo]->setEnabled(order.undoCount >= 1);
    b[kRedo]->setEnabled(order.redoCount >= 1);
    // A running replay keeps its button open even when the undo count is 0, so that "Stop
    // Animation" can still be clicked.
    b[kHistoryReplay]->setEnabled(order.undoCount >= 1 || order.replaying);
}

// The order of drawing is the stacking order: pane, title bars and buttons, counts, the colour
// panel over them, and last the dropped-down picker, which must cover the rest. With no tile only
// the base pane is drawn.
void CToolsPane::drawPane(CHeeschBase* tile) {
    CSlidingPane::drawPane(tile);
    if (!tile) return;
    updateControlStates(tile);
    glColor3f(0, 0, 0);
    m_toolGrid->drawTitleBar();
    m_colorGrid->drawTitleBar();
    m_lineWidthGrid->drawTitleBar();
    for (int i = 0; i < m_numButtons; i++)
        if (!isHueSlider(i) && i != kColourCount) mp_paneButtons[i]->drawButton();
    glColor3f(0, 0, 0);
    const UndoOrderCounts order = currentUndoOrderCounts();
    if (!m_bHuePanelOpen) {
        if (order.tileUndoCount >= 1) drawCount(mp_paneButtons[kUndoTile], order.tileUndoCount);
        if (order.tileRedoCount >= 1) drawCount(mp_paneButtons[kRedoTile], order.tileRedoCount);
    }
    if (order.paintUndoCount >= 1) drawCount(mp_paneButtons[kUndoPaint], order.paintUndoCount);
    if (order.paintRedoCount >= 1) drawCount(mp_paneButtons[kRedoPaint], order.paintRedoCount);
    if (order.undoCount >= 1) drawCount(mp_paneButtons[kUndo], order.undoCount);
    if (order.redoCount >= 1) drawCount(mp_paneButtons[kRedo], order.redoCount);
    if (m_bHuePanelOpen) {
        float bx, by, cx, cy;
        mp_paneButtons[kHueBox]->getOrigin(&bx, &by);
        mp_paneButtons[kColourCount]->getOrigin(&cx, &cy);
        // The panel runs from the bottom of the hue box to a quarter unit below the colour count.
        // By the place table that is 4.5 + 0.75 = 5.25 to 17.5 + 1 + 0.25 = 18.75 units, which
        // holds the sliders (5.5 to 17.25).
        const float top = by + mp_paneButtons[kHueBox]->getHeight();
        const float bottom = cy + mp_paneButtons[kColourCount]->getHeight() + view_cm_scale / 4;
        // Blending is on only for this rectangle, so that the alpha of the background colour
        // counts.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4fv(m_backgroundColor);
        glRectf(m_origin_x, top, m_origin_x + m_width, bottom);
        glDisable(GL_BLEND);
        for (int i = kFirstHueSlider; i <= kLastHueSlider; i++) mp_paneButtons[i]->drawButton();
        mp_paneButtons[kColourCount]->drawButton();
    }
    glColor3f(0, 0, 0);
    // A picker shows both while the button is held on it and after a click left it open. These
    // three parts have a picker, so paletteOfPart does not answer null here.
    for (int part : {kToolGridOpen, kWidthGridOpen, kColourGridOpen})
        if (m_activePart == part || m_openPalette == part) paletteOfPart(part)->drawGrid();
}

CGrid* CToolsPane::paletteOfPart(int part) const {
    switch (part) {
        case kToolGridOpen: return m_toolGrid;
        case kWidthGridOpen: return m_lineWidthGrid;
        case kColourGridOpen: return m_colorGrid;
        default: return nullptr;
    }
}

bool CToolsPane::releasedOnTitleBar(float x, float y) const {
    // A held button or nothing held has no picker, so the answer is false and release goes on to
    // its switch.
    const CGrid* palette = paletteOfPart(m_activePart);
    if (!palette) return false;
    float r[4];
    palette->getTitleBarRect(r);
    return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3];
}

// Asks for a redraw only when the hovered cell changes, which keeps plain pointer movement cheap.
bool CToolsPane::hoverOpenPalette(float x, float y) {
    CGrid* palette = paletteOfPart(m_openPalette);
    if (!palette || !palette->mouseMotion(x, y)) return false;
    postRedisplay();
    return true;
}

// Button 0 is the left one, and state 0 is the press. The answer tells whether a part of the pane
// is still held, so a handled release answers false.
bool CToolsPane::mouseEvent(int button, int state, float x, float y) {
    if (button != 0) {
        postRedisplay();
        return m_activePart != kNothing;
    }
    bool shift, control;
    currentShiftControl(&shift, &control);
    if (state == 0 && m_openPalette != kNothing) {
        // The open picker takes the press: on a cell it hovers it for the
        // release to pick, anywhere else it only closes the picker.
        const int open = m_openPalette;
        // The picker is closed before the press is tested. A hit makes it the active part, so it
        // stays visible and the release picks; a miss leaves nothing active, and the release that
        // follows does nothing. The press counts as taken either way and does not reach the
        // widgets beneath.
        m_openPalette = kNothing;
        m_activePart = paletteOfPart(open)->mouseDown(x, y) ? open : kNothing;
        postRedisplay();
        return true;
    }
    if (state == 0) {
        if (m_toolGrid->titleBarHit(x, y)) {
            m_activePart = kToolGridOpen;
        } else if (m_lineWidthGrid->titleBarHit(x, y)) {
            m_activePart = kWidthGridOpen;
        } else if (m_colorGrid->titleBarHit(x, y)) {
            m_activePart = kColourGridOpen;
        } else {
            for (int i = 0; i < m_numButtons; i++) {
                // Widgets that share a place are told apart by the panel flag. "Color 2" covers
                // 7.75 to 9.75 units and "Undo Tile" 8 to 9, so without this test the slider,
                // having the lower index, would be asked first.
                if (m_bHuePanelOpen ? isUnderHuePanel(i) : isHueSlider(i)) continue;
                if (mp_paneButtons[i]->mouseDown(x, y, shift, control)) {
                    m_activePart = kButtonPressed;
                    // m_pressedButton has meaning only together with kButtonPressed, so both are
                    // set here. The loop stops at the first widget that takes the press.
                    m_pressedButton = i;
                    break;
                }
            }
        }
    } else {
        release(x, y);
    }
    postRedisplay();
    return m_activePart != kNothing;
}

void CToolsPane::release(float x, float y) {
    bool shift, control;
    currentShiftControl(&shift, &control);
    // This comes before the switch, because a click on the swatch would otherwise be handled as a
    // pick. A drag that ends off the title bar goes on to the switch.
    if (releasedOnTitleBar(x, y)) {
        // Released where it was pressed, on the swatch: nothing is picked
        // yet, and the picker stays open for a click on one of its cells.
        m_openPalette = m_activePart;
        m_activePart = kNothing;
        return;
    }
    switch (m_activePart) {
        case kToolGridOpen: {
            m_toolGrid->selectHoveredCell();
            int row, col;
            m_toolGrid->getSelection(&row, &col);
            // A grid left without a selected cell keeps the mode.
            if (row >= 0 && col >= 0) tool_mode = 2 * row + col + 1;
            m_activePart = kNothing;
            break;
        }
        case kWidthGridOpen: {
            m_lineWidthGrid->selectHoveredCell();
            int row, col;
            m_lineWidthGrid->getSelection(&row, &col);
            // The four rows stand for the widths 1 to 4.
            if (row >= 0) line_width = (float)(row + 1);
            m_activePart = kNothing;
            // The width is stored before a command goes out, so its handler can read the new
            // value. In other modes the width is only stored.
            if (tool_mode == kSharpPointToolMode && shift)
                sendUICommand(410);
            else if (tool_mode == kPaintEditToolMode)
                sendUICommand(480);
            break;
        }
        case kColourGridOpen: {
            // The cell clicked gives its colour even when it was selected
            // already, and to the selected tool even when the swatch showed
            // it: the colour may have come from elsewhere since (the colour
            // pick, the hue sliders), and the tool selected since may have
            // another.  Shift sets the fill.  A tool already of the colour
            // takes no step (its change is empty).
            m_colorGrid->selectHoveredCell();
            int row, col;
            m_colorGrid->getHovered(&row, &col);
            if (row >= 0 && col >= 0) {
                // The colour is written straight into the chosen global array. It is read from the
                // selection, so selectHoveredCell has to run before it; a release off the cells
                // changes neither colour.
                m_colorGrid->getSelectedColor(shift ? fill_color : paint_color);
                if (tool_mode == kSharpPointToolMode && shift)
                    sendUICommand(411);
                else if (tool_mode == kPaintEditToolMode)
                    sendUICommand(430);
            }
            m_activePart = kNothing;
            break;
        }
        case kButtonPressed: {
            const int id = mp_paneButtons[m_pressedButton]->mouseUp(x, y);
            m_activePart = kNothing;
            // 427 is the hue box. Its click only opens or closes the panel and is not sent to the
            // dispatcher; other ids are.
            if (id == 427)
                m_bHuePanelOpen = !m_bHuePanelOpen;
            else
                sendUICommand(id);
            break;
        }
        default:
            break;
    }
}

bool CToolsPane::mouseMotion(float x, float y) {
    // Motion goes to the part that took the press, even when the pointer has left it. A picker
    // left open by a click is not an active part and is followed by hoverOpenPalette.
    switch (m_activePart) {
        case kToolGridOpen: m_toolGrid->mouseMotion(x, y); break;
        case kWidthGridOpen: m_lineWidthGrid->mouseMotion(x, y); break;
        case kColourGridOpen: m_colorGrid->mouseMotion(x, y); break;
        case kButtonPressed: {
            const int v = mp_paneButtons[m_pressedButton]->mouseMotion(x, y);
            // The hue sliders send their command during the drag, so the colours can follow the
            // pointer; other widgets wait for the release.
            if (v >= 301 && v <= 305) sendUICommand(v);
            break;
        }
        default:
            return true;
    }
    postRedisplay();
    return true;
}
