/*
 * Builds the slide view's strip of widgets, shows the slide list's state in them and hands mouse
 * events to the shared button pane helpers. The random box and the run button are set from the
 * caller's values at every drawing, so the caller's state decides what they show.
 */
#include "ui/CSlideControlsPane.h"

#include <GL/gl.h>

#include "base/ViewMapping.h"
#include "draw/TextHelpers.h"
#include "ui/CCheckBox.h"
#include "ui/CLabel.h"
#include "ui/CMyButton.h"
#include "ui/CSlidingButtonControl.h"
#include "ui/PaneTable.h"

namespace {

const float kBlack[3] = {0, 0, 0};

// One entry per widget, in the order of the addButton calls in the constructor; adding or moving a
// widget means changing both, along with the header's enum.
const PanePlace kStripPlaces[CSlideControlsPane::kWidgetCount] = {
    {36.5f, 0.5f, 5, 1},   {3, 0.5f, 5.25f, 1},    {9.5f, 0.5f, 3.25f, 1},  {21, 0.5f, 3.25f, 1},
    {18, 0.5f, 1.5f, 1},   {25.75f, 0.5f, 1.5f, 1}, {29, 1.25f, 5.25f, 1}, {29.25f, 0.25f, 4.25f, 0.75f}};

}  // namespace

CSlideControlsPane::CSlideControlsPane(int windowWidth, int windowHeight, int side)
    : CSlidingPane(windowWidth, windowHeight, side) {
    addButton(new CMyButton(0, 0, 0, 0, 783, "Main Menu", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 416, "Change Slide Folder...", nullptr, false));
    // Read before the call, because the next button added takes the index m_numButtons.
    m_randomIndex = m_numButtons;
    addButton(new CCheckBox(0, 0, 0, 0, 769, "Random"));
    m_runIndex = m_numButtons;
    addButton(new CMyButton(0, 0, 0, 0, 418, "Run", "Stop", false));
    addButton(new CMyButton(0, 0, 0, 0, 766, "Prev.", nullptr, false));
    addButton(new CMyButton(0, 0, 0, 0, 765, "Next", nullptr, false));
    // Runs from 0 to 2 and starts at 1, its centre, where it also snaps.
    addButton(new CSlidingButtonControl(0, 0, 0, 0, 508, "Animation Slider", 0, 2, 1, true));
    addButton(new CLabel(0, 0, 0, 0, 450, "Animation Speed", 7, kBlack, false, false));
    // The widgets are created with zero size, so this has to follow the last addButton.
    layoutPane(windowWidth, windowHeight);
    m_openFraction = 1.0f;
}

CSlideControlsPane::~CSlideControlsPane() = default;

void CSlideControlsPane::layoutPane(int windowWidth, int windowHeight) {
    CSlidingPane::layoutPane(windowWidth, windowHeight);
    placePaneWidgets(*this, kStripPlaces, kWidgetCount);
}

void CSlideControlsPane::drawWithCounter(CHeeschBase* tile, const char* counterText, bool shuffle,
                                         bool running) {
    CSlidingPane::drawPane(tile);
    // The cast is unchecked: m_randomIndex must keep pointing at a CCheckBox.
    static_cast<CCheckBox*>(mp_paneButtons[m_randomIndex])->setChecked(shuffle);
    // State 1 goes with the second label, "Stop", and 0 with "Run".
    mp_paneButtons[m_runIndex]->setLabelState(running ? 1 : 0);
    glColor3f(0, 0, 0);
    drawButtons();
    glColor3f(0, 0, 0);
    const float u = view_cm_scale;
    // The text starts 3 units left of the strip's right end; a null text draws no counter.
    if (counterText) drawString18(counterText, m_origin_x + m_width - 3 * u, m_origin_y + u);
}

bool CSlideControlsPane::mouseEvent(int button, int state, float x, float y) {
    return buttonPaneEvent(*this, button, state, x, y, false);
}

bool CSlideControlsPane::mouseMotion(float x, float y) {
    buttonPaneMotion(*this, x, y, false);
    // Answers false whatever the helper did with the motion.
    return false;
}
