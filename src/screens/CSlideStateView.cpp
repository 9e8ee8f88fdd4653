/*
 * Shows the current design with a control strip over it, and passes mouse input to that strip
 * instead of to the inherited buttons. The first display() creates the strip, so the other methods
 * check for null before using it. While the strip is hidden a press only brings it back, and the
 * drag and release that follow find m_bButtonPressed false and do nothing to it.
 */
#include "screens/CSlideStateView.h"

#include <GL/gl.h>

#include <string>

#include "app/AppMain.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "base/CRectF.h"
#include "app/CSlideList.h"
#include "ui/CSlideControlsPane.h"

namespace {
// The strip runs along the bottom edge.
const int kStripSide = 3;
}  // namespace

CSlideStateView::CSlideStateView() {
    // The base constructor has already made its eight widgets. A count of 0 keeps them out of the
    // base class's loops, and the base destructor still frees them.
    m_numButtons = 0;
    m_bButtonPressed = false;
    m_pressedButton = -1;
    m_lastWindowWidth = 0;
    m_lastWindowHeight = 0;
}

// Defined here, where CSlideControlsPane is a complete type, as the unique_ptr needs that to
// delete it.
CSlideStateView::~CSlideStateView() = default;

// Replaces the base layout without calling it, but must still record the window size, or display()
// would lay out on each frame.
void CSlideStateView::layout(int windowWidth, int windowHeight) {
    takeWindowGeometry(windowWidth, windowHeight);
    if (m_controlsPane) m_controlsPane->layoutPane(windowWidth, windowHeight);
}

void CSlideStateView::display(int windowWidth, int windowHeight, float left, float top, float right,
                              float bottom, void*, CHeeschBase* tile) {
    // Made before the size test, so that the first layout already reaches the strip.
    if (!m_controlsPane) m_controlsPane.reset(new CSlideControlsPane(windowWidth, windowHeight, kStripSide));
    if (windowWidth != m_lastWindowWidth || windowHeight != m_lastWindowHeight)
        layout(windowWidth, windowHeight);
    const float white[3] = {1, 1, 1};
    drawFilledRect(left, top, right, bottom, white);
    const CRectF view(left, top, right, bottom);
    drawDesignScreen(show_tessellation, view, view);
    const CSlideList& list = slideList();
    // Kept in a local so that the pointer from c_str() stays valid while the strip draws.
    const std::string counter = list.formatCounter();
    if (m_bControlsPaneShown)
        m_controlsPane->drawWithCounter(tile, counter.c_str(), list.getShuffle(), list.isAutoAdvancing());
    drawScriptNumber(left, bottom);
}

bool CSlideStateView::mouseDown(float x, float y) {
    m_pressedButton = -1;
    if (!m_bControlsPaneShown || !m_controlsPane) {
        // A click brings the hidden strip back and does nothing else.
        m_bControlsPaneShown = true;
        m_bButtonPressed = false;
        postRedisplay();
        return false;
    }
    // The second argument is 0 for a press; mouseUp() passes 1 for the release.
    m_bButtonPressed = m_controlsPane->mouseEvent(0, 0, x, y);
    return m_bButtonPressed;
}

bool CSlideStateView::mouseDrag(float x, float y) {
    if (m_bButtonPressed && m_controlsPane) {
        m_controlsPane->mouseMotion(x, y);
        postRedisplay();
    }
    return true;
}

bool CSlideStateView::mouseUp(float x, float y) {
    if (m_bButtonPressed && m_controlsPane) {
        // Cleared before the strip handles the release, so a second release is ignored.
        m_bButtonPressed = false;
        m_controlsPane->mouseEvent(0, 1, x, y);
        postRedisplay();
    }
    return false;
}

// Doesn't fall back to the base class, so its keys, such as the colour letters, do nothing in this
// view.
bool CSlideStateView::keyPressed(int key) {
    switch (key) {
        case 'h':
            m_bControlsPaneShown = !m_bControlsPaneShown;
            postRedisplay();
            return true;
        case 'p':
            if (!m_controlsPane) return false;
            m_controlsPane->dumpPaneLayout();
            return true;
        case '~':
            if (!m_controlsPane) return false;
            m_controlsPane->toggleButtonsLayoutEdit();
            postRedisplay();
            return true;
        default:
            return false;
    }
}

CSlideStateView& slideView() {
    static CSlideStateView view;
    return view;
}
