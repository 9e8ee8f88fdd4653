/*
 * Draws passive text by reusing the button's rectangle, label storage and layout editing. The draw
 * call picks between a boxed string and plain lines, and only the plain form uses textOffset and
 * lineHeight.
 */
#include "ui/CLabel.h"

#include <GL/freeglut.h>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"

CLabel::CLabel(float x, float y, float w, float h, int id, const char* text, int font,
               const float colour[3], bool centred, bool boxed)
    : CMyButton(x, y, w, h, id, text, nullptr, false), m_labelFont(font), m_bCentred(centred), m_bBoxed(boxed) {
    // A null colour gives black.
    for (int i = 0; i < 3; i++) m_color[i] = colour ? colour[i] : 0.0f;
}

float CLabel::lineHeight() const {
    return m_labelFont == kFontHelvetica18 ? 0.75f * view_cm_scale : view_cm_scale / 2;
}

float CLabel::textOffset() const {
    if (!m_bCentred) return 0;
    // GLUT measures in pixels, so the result is converted to world units before it is compared
    // with m_width. A width of 6 and a text of 4 give an offset of 1; text wider than the label
    // gives a negative offset and sticks out on both sides.
    const int pixels = glutBitmapLength(glutFontFromNumber(m_labelFont), (const unsigned char*)m_label);
    return (m_width - pixelWidthToWorld(pixels)) / 2;
}

void CLabel::drawButton() {
    if (!m_bVisible) return;
    glColor3fv(m_color);
    if (m_bBoxed)
        drawStringBox(m_label, m_x, m_y + m_height, m_labelFont, true);
    else
        drawMultilineString(m_label, m_x + textOffset(), m_y + m_height / 2, m_labelFont, lineHeight());
    glColor3f(0, 0, 0);
    if (m_bLayoutEdit) {
        drawLayoutHandles();
        const float black[3] = {0, 0, 0};
        drawRectOutline(m_x, m_y, m_x + m_width, m_y + m_height, black);
    }
}

bool CLabel::mouseDown(float x, float y, bool modifier1, bool modifier2) {
    if (m_bLayoutEdit) return CMyButton::mouseDown(x, y, modifier1, modifier2);
    // Refusing the press lets the owner offer it to the next button.
    return false;
}
