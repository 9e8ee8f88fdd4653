/*
 * Paints the whole check box as a hue bar without a shift; the picture is the same ticked or not.
 */
#include "ui/CHueCheckBox.h"

#include "ui/WidgetDrawing.h"

CHueCheckBox::CHueCheckBox(float x, float y, float w, float h, int id, const char* label, int segments)
    : CCheckBox(x, y, w, h, id, label), m_hueSegments(segments) {}

void CHueCheckBox::drawButton() {
    if (!m_bVisible) return;
    drawHueBar(m_x, m_y, m_width, m_height, m_hueSegments, 0.0f);
    if (m_bLayoutEdit) drawLayoutHandles();
}
