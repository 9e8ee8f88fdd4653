/*
 * Builds the animation pane's twenty widgets and keeps them in step with the tile and the global
 * switches. The constructor creates the widgets without a size, and layoutPane then places them
 * from a table read by index, so the order of the addButton calls, the table and the index enum
 * must agree. On drawing, drawPane copies the current states into the widgets before it draws
 * them. Mouse events are passed to shared button-pane helpers, and nothing here changes the tile.
 */
#include "ui/CAnimationPane.h"

#include <GL/gl.h>

#include "base/FullScreenFlag.h"
#include "base/ViewMapping.h"
#include "tile/heesch_base.h"
#include "ui/CCheckBox.h"
#include "ui/CLabel.h"
#include "ui/CMyButton.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/DesignPaneSettings.h"
#include "ui/PaneTable.h"

CAnimationPane* animation_pane = nullptr;

namespace {

const float kBlack[3] = {0, 0, 0};

// The rows from "Open Tile..." down stand closer than those above, so that
// the last row ("Laser Cut", "Pause") ends inside the smallest window (710
// pixels, some 25 units high).
const PanePlace kAnimationPlaces[CAnimationPane::kWidgetCount] = {
    {0.75f, 7.75f, 5.25f, 1}, {0.75f, 9, 5.25f, 1},      {0.5f, 15.25f, 5.5f, 0.5f},
    {2, 15.75f, 2.25f, 0.5f}, {0.75f, 12.5f, 5.5f, 0.5f}, {1, 13.25f, 2.25f, 0.5f},
    {0.75f, 10.25f, 5.25f, 1}, {0.75f, 17, 5.25f, 1},    {0.75f, 18.75f, 5.25f, 1},
    {0.75f, 20.35f, 5.25f, 1}, {0.75f, 21.9f, 5.25f, 1}, {0.75f, 6.5f, 5.25f, 1},
    {1.25f, 0.5f, 3.75f, 0.75f}, {0.75f, 1.75f, 5.25f, 1}, {1, 4.5f, 3.75f, 0.75f},
    {1, 3.75f, 3.75f, 0.75f}, {1, 3, 3.75f, 0.75f},     {0.75f, 23.05f, 5.25f, 0.75f},
    {0.75f, 23.95f, 2.55f, 0.75f}, {3.45f, 23.95f, 2.55f, 0.75f}};

// Hands the same pointer back, so that creating and ticking fit inside one addButton call. The
// tick is only a start value: updateControlStates overwrites it from the global switches.
CCheckBox* checkedBox(CCheckBox* box) {
    box->setChecked(true);
    return box;
}

}  // namespace

CAnimationPane::CAnimationPane(int windowWidth, int windowHeight, int side)
    : CSlidingPane(windowWidth, windowHeight, side) {
    // A widget's position in this list is its index: Build Tile is 0 and Pause is 19. Inserting
    // one in the middle shifts all that follow, so the enum and kAnimationPlaces must change with
    // it.
    addButton(new CMyButton(0, 0, 0, 0, 501, "Build Tile", "Stop Build", false));
    addButton(new CMyButton(0, 0, 0, 0, 503, "Morph Tile", "Stop Morph", false));
    addButton(new CSlidingButtonControl(0, 0, 0, 0, 450, "Slider", 0, 2, 1, true));
    addButton(new CLabel(0, 0, 0, 0, 450, "Zoom", 8, kBlack, false, false));
    addButton(new CSlidingButtonControl(0, 0, 0, 0, 508, "Animation Slider", 0, 2, 1, true));
    addButton(new CLabel(0, 0, 0, 0, 450, "Animation Speed", 8, kBlack, false, false));
    addButton(new CMyButton(0, 0, 0, 0, 510, "Kill All Anims.", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 511, "Full Screen", "Normal Screen", false));
    // "As...": it always asks for a name (the File menu's Save As), so a
    // copy never overwrites the design's file; Save writes that file.
    addButton(new CMyButton(0, 0, 0, 0, 752, "Save Tile As...", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 751, "Open Tile...", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 783, "Main Menu", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 514, "Isomagic Hands", "Stop Isomagic Hands", false));
    addButton(new CLabel(0, 0, 0, 0, 514, "Animations", 8, kBlack, false, false));
    // Read before the add, m_numButtons is the slot the next widget takes: 13 here, equal to
    // kShowTessellating. The three indices below are taken the same way.
    m_showTessellatingIndex = m_numButtons;
    addButton(new CMyButton(0, 0, 0, 0, 703, "Show Tessellating", "Stop Tessellating", false));
    m_randomWalkIndex = m_numButtons;
    addButton(new CCheckBox(0, 0, 0, 0, 704, "Random Walk"));
    m_ribbonsIndex = m_numButtons;
    addButton(checkedBox(new CCheckBox(0, 0, 0, 0, 417, "Show Isom. Ribbons")));
    m_polyGridIndex = m_numButtons;
    addButton(checkedBox(new CCheckBox(0, 0, 0, 0, 509, "Show Poly Grid")));
    addButton(new CMyButton(0, 0, 0, 0, 419, "Circular Wipe", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 453, "Laser Cut", "Stop Laser", false));
    addButton(new CMyButton(0, 0, 0, 0, 459, "Pause", "Resume", false));
    // Comes after the last addButton because it places kWidgetCount widgets. Called from a
    // constructor, it runs this class's layoutPane even if a derived class overrides it.
    layoutPane(windowWidth, windowHeight);
    m_openFraction = 1.0f;
}

CAnimationPane::~CAnimationPane() = default;

void CAnimationPane::layoutPane(int windowWidth, int windowHeight) {
    CSlidingPane::layoutPane(windowWidth, windowHeight);
    placePaneWidgets(*this, kAnimationPlaces, kWidgetCount);
}

// The tile must not be null; drawPane checks that before calling. The casts below are unchecked,
// so each index must lead to a widget of the type it is cast to.
void CAnimationPane::updateControlStates(CHeeschBase* tile) {
    CMyButton** b = mp_paneButtons;
    b[kMorphTile]->setLabelState(tile->m_bMorphing ? 1 : 0);
    b[kBuildTile]->setLabelState(tile->m_bExplainLabels ? 1 : 0);
    b[kFullScreen]->setLabelState(full_screen_on ? 1 : 0);
    b[kIsomagicHands]->setLabelState(tile->m_bPencilTrace ? 1 : 0);
    b[m_showTessellatingIndex]->setLabelState(tile->m_bGrowing ? 1 : 0);
    static_cast<CCheckBox*>(b[m_randomWalkIndex])->setChecked(tile->m_bGrowthRandom != 0);
    static_cast<CCheckBox*>(b[m_ribbonsIndex])->setChecked(show_isometry_ribbons);
    static_cast<CCheckBox*>(b[m_polyGridIndex])->setChecked(show_poly_grid);
    // The laser runs as long as the tile holds an animation object. Without one, Pause is disabled
    // and keeps its first label even if laser_animation_paused is still set; with one and the flag
    // set it reads "Resume".
    const bool laser = tile->m_laserAnimation != nullptr;
    b[kLaserCutter]->setLabelState(laser ? 1 : 0);
    b[kPauseLaser]->setEnabled(laser);
    b[kPauseLaser]->setLabelState(laser && laser_animation_paused ? 1 : 0);
    // Back at zoom 1 the knob returns to the centre.
    if (view_zoom == 1.0f) static_cast<CSlidingButtonControl*>(b[kZoomSlider])->setValue(1.0f);
}

void CAnimationPane::drawPane(CHeeschBase* tile) {
    CSlidingPane::drawPane(tile);
    // With no tile the widgets are still drawn, in the states they had last.
    if (tile) updateControlStates(tile);
    glColor3f(0, 0, 0);
    drawButtons();
    glColor3f(0, 0, 0);
}

bool CAnimationPane::mouseEvent(int button, int state, float x, float y) {
    return buttonPaneEvent(*this, button, state, x, y, true);
}

bool CAnimationPane::mouseMotion(float x, float y) {
    // The helper gets the motion first, and it is then reported as handled whether or not a button
    // was concerned.
    buttonPaneMotion(*this, x, y, true);
    return true;
}
