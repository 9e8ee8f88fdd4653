/*
 * Draws a button whose block arrow fills one half, from near the outer edge to the centre, while
 * the label takes the other half. Everything except the drawing, such as presses and the command
 * id, comes from CMyButton.
 */
#include "ui/CArrowTextButton.h"

#include <GL/gl.h>

#include "base/ViewMapping.h"
#include "draw/DrawArrows.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"

CArrowTextButton::CArrowTextButton(float x, float y, float w, float h, int id, const char* label,
                                   bool pointsLeft)
    : CMyButton(x, y, w, h, id, label, nullptr, false), m_bPointsLeft(pointsLeft) {}

void CArrowTextButton::drawButton() {
    if (!m_bVisible) return;
    const float u = view_cm_scale;
    const float white[3] = {1, 1, 1}, black[3] = {0, 0, 0};
    drawFilledRect(m_x, m_y, m_x + m_width, m_y + m_height, white);
    drawRectOutline(m_x, m_y, m_x + m_width, m_y + m_height, black);

    // The arrow: grey when disabled, red while pressed, else black.
    if (!m_bEnabled)
        glColor3f(0.7f, 0.7f, 0.7f);
    else if (m_bPressed)
        glColor3f(1, 0, 0);
    else
        glColor3f(0, 0, 0);
    // Both arrows run between an edge point, set in by u / 20, and the centre. The edge point is
    // passed first in either direction, so only that point and the label's start differ.
    const float cx = m_x + m_width / 2, cy = m_y + m_height / 2;
    const TilePoint centre{cx, cy};
    float textX;
    if (m_bPointsLeft) {
        drawBlockArrow(TilePoint{m_x + u / 20, cy}, centre, 0.7f, 0.8f, true);
        textX = cx + u / 4;
    } else {
        drawBlockArrow(TilePoint{m_x + m_width - u / 20, cy}, centre, 0.7f, 0.8f, true);
        textX = m_x + u / 20;
    }
    // Resets the arrow's colour, so the label stays black even when the button is disabled or
    // pressed.
    glColor3f(0, 0, 0);
    float textY = m_y + 0.75f * m_height;
    // A pressed label moves right by 1/24 of the width and down by 1/16 of the height (from 12/16
    // to 13/16), which makes the button seem to sink.
    if (m_bPressed) {
        textX += m_width / 24;
        textY = m_y + 13.0f / 16.0f * m_height;
    }
    drawLabelLines(m_label, textX, textY, m_font, u / 2);
    glColor3f(0, 0, 0);
    if (m_bLayoutEdit) drawLayoutHandles();
}
