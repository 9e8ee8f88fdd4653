/*
 * Draws a help balloon and follows the mouse on its close box. draw() gets the bubble's rectangle
 * from the text drawing and places the close box in it, and the mouse methods test against that
 * stored box, so a drawing must come before the first press. A press arms the box, motion switches
 * the highlight, and the release reads both flags.
 */
#include "ui/CTextBubble.h"

#include <GL/gl.h>

#include <algorithm>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"
#include "ui/CMyButton.h"

CTextBubble::CTextBubble(float x, float y, const char* text, bool side)
    : m_anchorX(x), m_anchorY(y), m_bSide(side) {
    setText(text);
}

void CTextBubble::setText(const char* text) { copyWidgetText(m_text, kTextSize, text); }

// The box is a square of half a unit, half a unit in from the right edge and a quarter below the
// top. With a unit of 1, a bubble whose right is 10 and top is 2 gets a box from 9 to 9.5 across
// and 2.25 to 2.75 down.
void CTextBubble::placeCloseBox(const float bubble[4]) {
    const float u = view_cm_scale;
    m_closeBox[2] = bubble[2] - u / 2;
    m_closeBox[0] = m_closeBox[2] - u / 2;
    m_closeBox[1] = bubble[1] + u / 4;
    m_closeBox[3] = m_closeBox[1] + u / 2;
}

bool CTextBubble::bounds(float out[4]) const {
    if (m_bShowHand) return false;
    // The close box lies inside the bubble, or at its default rectangle.
    float rect[4] = {0, 0.5f, 0.5f, 0.7f};
    // Hidden or empty text leaves the default rectangle, the same one draw() starts with; the two
    // must be changed together.
    if (m_bShowText && m_text[0])
        wrappedTextBubbleBounds(m_text, kFontHelvetica18, 0.75f * view_cm_scale, 0.5f,
                                TilePoint{m_anchorX, m_anchorY}, m_bSide ? 3 : 2, rect);
    std::copy(rect, rect + 4, out);
    return true;
}

void CTextBubble::draw() {
    if (m_bShowHand) {
        const float red[3] = {1, 0, 0};
        drawHandIcon(m_anchorX, m_anchorY, red, 0, true, m_bHandStyle, m_bSide);
    }
    float rect[4] = {0, 0.5f, 0.5f, 0.7f};
    if (m_bShowText && m_text[0]) {
        TilePoint point{m_anchorX, m_anchorY};
        // Beside a visible hand the bubble moves 0.1 sideways, to the side it faces, and 0.1 up.
        if (m_bShowHand) {
            point.h += m_bSide ? -0.1f : 0.1f;
            point.v -= 0.1f;
        }
        drawWrappedTextBubble(m_text, kFontHelvetica18, 0.75f * view_cm_scale, 0.5f, point, rect,
                              m_bSide ? 3 : 2);
    }
    if (m_bShowCloseBox) {
        placeCloseBox(rect);
        const float* b = m_closeBox;
        if (m_bCloseHighlighted) {
            const float orange[3] = {1, 0.5f, 0};
            glLineWidth(2);
            drawCrossedRect(b[0], b[1], b[2], b[3], orange);
            glLineWidth(1);
        }
        const float black[3] = {0, 0, 0};
        drawRectOutline(b[0], b[1], b[2], b[3], black);
    }
    glColor3f(0, 0, 0);
}

bool CTextBubble::inCloseBox(float x, float y) const {
    return m_closeBox[0] <= x && x <= m_closeBox[2] && m_closeBox[1] <= y && y <= m_closeBox[3];
}

bool CTextBubble::mouseDown(float x, float y) {
    m_bClosePressed = false;
    if (m_bShowCloseBox && inCloseBox(x, y)) {
        m_bClosePressed = true;
        m_bCloseHighlighted = true;
    }
    return m_bClosePressed;
}

bool CTextBubble::mouseMotion(float x, float y) {
    const bool was = m_bCloseHighlighted;
    // Only a press that began in the box can light it; dragging out turns the highlight off and
    // dragging back turns it on again.
    m_bCloseHighlighted = m_bClosePressed && inCloseBox(x, y);
    return was == m_bCloseHighlighted;
}

// The release point is not tested: the highlight left by the last press or motion decides.
bool CTextBubble::mouseUp(float, float) {
    if (m_bClosePressed && m_bCloseHighlighted) {
        m_bCloseHighlighted = false;
        return true;
    }
    return false;
}
