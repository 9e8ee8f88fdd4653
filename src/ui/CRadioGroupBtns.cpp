/*
 * Draws a row of circles and lets the mouse move the selection among the available ones. A press
 * stores its circle in m_hoveredIndex, motion only switches the pressed look on and off over that
 * same circle, and a release there completes the choice. The circle rectangles are derived from
 * the button's own rectangle and are recomputed before each drawing or hit test, since the button
 * may have been moved.
 */
#include "ui/CRadioGroupBtns.h"

#include <GL/gl.h>

#include <cstring>

#include "base/ViewMapping.h"
#include "draw/DrawDiscs.h"
#include "draw/TextHelpers.h"

CRadioGroupBtns::CRadioGroupBtns(float x, float y, float w, float h, int id, const char* label)
    : CMyButton(x, y, w, h, id, label, nullptr, false) {
    placeCircles();
}

// A height of 60 with a scale of 20 gives 20 - 1 = 19.
float CRadioGroupBtns::circleRadius() const { return m_height / 3 - view_cm_scale / 20; }

void CRadioGroupBtns::placeCircles() {
    const float r = circleRadius(), cy = m_y + m_height / 3;
    for (int i = 0; i < kCircles; i++) {
        // The left edges are a quarter width apart: for a width of 100 they lie at 0, 25, 50, 75
        // and 100, so the fifth circle extends past the button's right edge.
        const float left = m_x + (float)i * m_width / 4;
        // CRectF keeps the larger y in `top`.
        m_circles[i].set(left, cy + r, left + 2 * r, cy - r);
    }
}

void CRadioGroupBtns::setSelectedCount(int n) {
    if (n == 6)
        m_selectedIndex = 4;
    else if (n >= 1 && n <= 4)
        m_selectedIndex = n - 1;
}

void CRadioGroupBtns::setAvailableCounts(const unsigned char flags[7]) {
    // Maps circle index to colour count; there is no circle for 5, so index 4 stands for 6.
    static const int kCounts[kCircles] = {1, 2, 3, 4, 6};
    for (int i = 0; i < kCircles; i++) m_available[i] = flags[kCounts[i]] != 0;
}

void CRadioGroupBtns::drawButton() {
    if (!m_bVisible) return;
    placeCircles();
    const float u = view_cm_scale, r = circleRadius();
    const float black[3] = {0, 0, 0}, white[3] = {1, 1, 1}, grey[3] = {0.6f, 0.6f, 0.6f};
    // A label shorter than five characters leaves the remaining circles without a caption.
    const int captions = (int)std::strlen(m_label);
    glEnable(GL_LINE_SMOOTH);
    for (int i = 0; i < kCircles; i++) {
        const float cx = m_circles[i].left + r, cy = m_y + m_height / 3;
        if (m_available[i])
            drawColoredDisc(cx, cy, r, 16, black, white);
        else
            drawColoredDisc(cx, cy, r, 16, grey, grey);
        if (i < captions) {
            const char caption[2] = {m_label[i], '\0'};
            glColor3f(0, 0, 0);
            drawString12(caption, m_circles[i].left + r / 2, m_y + 1.2f * m_height);
        }
    }
    // The first pass dots the selected circle, the second the pressed one, so both show a dot
    // until the release.
    for (int pass = 0; pass < 2; pass++) {
        const int i = pass == 0 ? m_selectedIndex : (m_bPressed ? m_hoveredIndex : -1);
        if (i < 0 || i >= kCircles) continue;
        drawColoredDisc(m_circles[i].left + r, m_y + m_height / 3, r - u / 10, 12, black, black);
    }
    glDisable(GL_LINE_SMOOTH);
    glColor3f(0, 0, 0);
    if (m_bLayoutEdit) drawLayoutHandles();
}

int CRadioGroupBtns::circleAt(float x, float y) {
    placeCircles();
    for (int i = 0; i < kCircles; i++)
        if (m_circles[i].contains(x, y)) return i;
    return -1;
}

bool CRadioGroupBtns::inHovered(float x, float y) {
    placeCircles();
    return m_hoveredIndex >= 0 && m_hoveredIndex < kCircles && m_circles[m_hoveredIndex].contains(x, y);
}

bool CRadioGroupBtns::mouseDown(float x, float y, bool modifier1, bool modifier2) {
    if (m_bLayoutEdit) return CMyButton::mouseDown(x, y, modifier1, modifier2);
    if (!m_bVisible || !m_bEnabled) return false;
    m_hoveredIndex = circleAt(x, y);
    // circleAt answers -1 for a miss, which isAvailable rejects, so a miss, a grey circle and the
    // circle already selected all refuse the press.
    m_bPressed = isAvailable(m_hoveredIndex) && m_hoveredIndex != m_selectedIndex;
    return m_bPressed;
}

int CRadioGroupBtns::mouseMotion(float x, float y) {
    if (m_bLayoutEdit) return CMyButton::mouseMotion(x, y);
    // Leaving the pressed circle removes its dot and coming back restores it; sliding onto another
    // circle doesn't switch to that one.
    m_bPressed = inHovered(x, y);
    return 1;
}

int CRadioGroupBtns::mouseUp(float x, float y) {
    if (m_bLayoutEdit) return CMyButton::mouseUp(x, y);
    // Only a press that was taken (another, available circle) can select.
    if (!inHovered(x, y) || !isAvailable(m_hoveredIndex) || m_hoveredIndex == m_selectedIndex)
        return 0;
    // Kept in a local because m_hoveredIndex is reset before the answer is computed.
    const int index = m_hoveredIndex;
    m_selectedIndex = index;
    m_bPressed = false;
    m_hoveredIndex = -1;
    // This equals the id plus the colour count less one: an id of 500 answers 500, 501, 502, 503
    // or 505.
    return m_commandId + (index == 4 ? 5 : index);
}
