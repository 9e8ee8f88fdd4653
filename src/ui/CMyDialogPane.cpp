/*
 * Draws a floating dialog and routes the mouse through it. A press is offered to the buttons
 * first, and only when none takes it can it start a title bar drag. The press leaves its outcome
 * in m_pressedButton and m_bDragging; motion and release act on that state, and the release clears
 * it. Buttons hold absolute positions, so whatever moves the origin must lay the pane out again.
 */
#include "ui/CMyDialogPane.h"

#include <GL/gl.h>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "ui/CCheckBox.h"
#include "ui/CMyButton.h"
#include "ui/UICommands.h"

CMyDialogPane::CMyDialogPane(int windowWidth, int windowHeight, int side)
    : CSlidingPane(windowWidth, windowHeight, side) {}

CMyDialogPane::~CMyDialogPane() = default;

// Empty here, but mouseMotion calls it after each drag step, so a subclass overrides it to carry
// its buttons along with the origin.
void CMyDialogPane::layoutPane(int, int) {}

void CMyDialogPane::placeButton(int i, float a, float b, float c, float d) {
    CMyButton* button = getButton(i);
    if (!button) return;
    // The four factors are in units of view_cm_scale: with a scale of 20 and the origin at x =
    // 100, a = 0.5 puts the button at 110.
    const float u = view_cm_scale;
    button->setPaneOrigin(m_origin_x, m_origin_y);
    button->setOrigin(m_origin_x + a * u, m_origin_y + b * u);
    button->setWidthHeigth(c * u, d * u);
}

void CMyDialogPane::setVisible(bool on) {
    m_bVisible = on;
    if (on) releasePressedButton();
}

void CMyDialogPane::releasePressedButton() {
    // dynamic_cast gives null for a null pointer as well as for a button of another type, so this
    // one test covers both.
    if (CCheckBox* box = dynamic_cast<CCheckBox*>(getButton(m_closeBoxIndex))) box->setChecked(false);
}

void CMyDialogPane::setButtonStates(const bool* bytes, int n) {
    if (!bytes) return;
    // Limits reading and writing together: bytes needs only the smaller of n and the button count,
    // and an n of zero or less changes nothing.
    if (n > m_numButtons) n = m_numButtons;
    for (int i = 0; i < n; i++)
        if (CCheckBox* box = dynamic_cast<CCheckBox*>(mp_paneButtons[i])) box->setChecked(bytes[i]);
}

bool CMyDialogPane::containsPoint(float x, float y) const {
    return m_origin_x < x && x < m_origin_x + m_width && m_origin_y < y && y < m_origin_y + m_height;
}

bool CMyDialogPane::mouseDown(float x, float y, int modifiers, const float* bounds) {
    // Forgets an earlier press first, so that one whose release never arrived can't steer this
    // one.
    m_bDragging = false;
    m_pressedButton = -1;
    for (int i = 0; i < m_numButtons; i++)
        if (mp_paneButtons[i]->mouseDown(x, y, (modifiers & kShiftBit) != 0, (modifiers & kControlBit) != 0)) {
            m_activePart = 4;
            m_pressedButton = i;
            break;
        }
    // Only the title bar's lower edge is tested, so the caller must have checked containsPoint;
    // otherwise a press above or beside the dialog would start a drag too.
    if (m_pressedButton < 0 && bounds && y <= m_origin_y + m_titleBarHeight) {
        for (int k = 0; k < 4; k++) m_dragBounds[k] = bounds[k];
        m_bDragging = true;
        m_dragStartX = x;
        m_dragStartY = y;
        m_dragOriginX = m_origin_x;
        m_dragOriginY = m_origin_y;
    }
    return m_bDragging || m_pressedButton >= 0;
}

bool CMyDialogPane::mouseMotion(float x, float y) {
    if (m_bDragging) {
        // Measured from where the drag began, not from the last step: origin 100, press at 150 and
        // pointer at 180 give 130. Clamping below therefore leaves no lasting offset, and the
        // pointer finds its old grip when it comes back.
        m_origin_x = m_dragOriginX + (x - m_dragStartX);
        m_origin_y = m_dragOriginY + (y - m_dragStartY);
        // The low bound first; the high one only when the low one holds.
        if (m_origin_x < m_dragBounds[0])
            m_origin_x = m_dragBounds[0];
        else if (m_origin_x + m_width > m_dragBounds[2])
            m_origin_x = m_dragBounds[2] - m_width;
        if (m_origin_y < m_dragBounds[1])
            m_origin_y = m_dragBounds[1];
        else if (m_origin_y + m_height > m_dragBounds[3])
            m_origin_y = m_dragBounds[3] - m_height;
        layoutPane(0, 0);
        return true;
    }
    if (CMyButton* pressed = getButton(m_pressedButton)) {
        pressed->mouseMotion(x, y);
        return true;
    }
    return false;
}

int CMyDialogPane::mouseUp(float x, float y) {
    if (!m_bDragging) {
        if (CMyButton* pressed = getButton(m_pressedButton)) {
            // An id of 0 means that the release triggers nothing.
            const int id = pressed->mouseUp(x, y);
            if (id != 0) sendUICommand(id);
        }
    }
    m_bDragging = false;
    m_pressedButton = -1;
    m_activePart = 0;
    return 0;
}

void CMyDialogPane::drawPane(CHeeschBase*) {
    glLineWidth(1);
    const float white[3] = {1, 1, 1}, black[3] = {0, 0, 0};
    const float x0 = m_origin_x, y0 = m_origin_y, x1 = m_origin_x + m_width, y1 = m_origin_y + m_height;
    drawFilledRect(x0, y0, x1, y1, white);
    drawRectOutline(x0, y0, x1, y1, black);
    if (m_titleBarHeight > 0) {
        const float yt = y0 + m_titleBarHeight;
        // The upper corners are lighter than the lower ones, and OpenGL blends between them into a
        // vertical gradient.
        glBegin(GL_QUADS);
        glColor3f(0.95f, 0.95f, 0.95f);
        glVertex2f(x0, y0);
        glVertex2f(x1, y0);
        glColor3f(0.75f, 0.75f, 0.75f);
        glVertex2f(x1, yt);
        glVertex2f(x0, yt);
        glEnd();
        drawRectOutline(x0, y0, x1, yt, black);
    }
    // Buttons come after the background and title bar, which would otherwise paint over them.
    drawButtons();
    glColor3f(0, 0, 0);
}
