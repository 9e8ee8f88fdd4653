/*
 * Draws a square box with its label and flips the tick on a release inside; the press, the command
 * id and the release's answer are left to CMyButton.
 */
#include "ui/CCheckBox.h"

#include <GL/gl.h>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"

CCheckBox::CCheckBox(float x, float y, float w, float h, int id, const char* label)
    : CMyButton(x, y, w, h, id, label, nullptr, false) {
    m_font = 7;
}

void CCheckBox::drawButton() {
    if (!m_bVisible) return;
    const float h = m_height;
    // The box is sized from the height alone: with h = 1 it runs from 0.125 to 0.75, so a wider
    // widget only gives the label more room.
    const float x0 = m_x + h / 8, y0 = m_y + h / 8, x1 = m_x + 0.75f * h, y1 = m_y + 0.75f * h;
    const float white[3] = {1, 1, 1}, black[3] = {0, 0, 0}, grey[3] = {0.7f, 0.7f, 0.7f};
    const float* line = m_bEnabled ? black : grey;
    drawFilledRect(x0, y0, x1, y1, white);
    if (showsCross())
        drawCrossedRect(x0, y0, x1, y1, line);
    else
        drawRectOutline(x0, y0, x1, y1, line);
    if (m_bEnabled)
        glColor3fv(m_textColor);
    else
        glColor3fv(grey);
    drawLabelLines(m_label, x1 + h / 8, m_y + 5.0f / 8.0f * h, m_font, view_cm_scale / 2);
    glColor3f(0, 0, 0);
    if (m_bLayoutEdit) drawLayoutHandles();
}

int CCheckBox::mouseUp(float x, float y) {
    // The flip comes before the base's release, so a caller acting on the answer already reads the
    // new tick.
    if (!m_bLayoutEdit && contains(x, y)) m_bChecked = !m_bChecked;
    return CMyButton::mouseUp(x, y);
}
