/*
 * Edits the three shifts of one colour variant in the global colorVariants, which holds the
 * values; the slider keeps only its knob rectangles and the state of a drag. Drawing and pressing
 * first rebuild the knobs from the shifts. mouseDown picks the shift to drag and saves its value,
 * and mouseMotion works out the new one from that saved value and the distance moved.
 */
#include "ui/CHueSlider.h"

#include "draw/CTransformColorMaps.h"

#include <GL/gl.h>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"
#include "ui/WidgetDrawing.h"

namespace {

// The row of the shift tables that the current number of maps uses.
int shiftRow() { return colorVariants.m_numPixelMaps - 1; }

}  // namespace

CHueSlider::CHueSlider(float x, float y, float w, float h, int id, const char* label, int segments)
    : CMyButton(x, y, w, h, id, label, nullptr, false), m_hueSegments(segments), m_variant(id - 300) {
    placeKnobs();
}

// Guards the table accesses: a variant below the map count implies at least one map, so shiftRow
// is not negative, and the limit of 6 keeps both indices at 5 or less. Id 303, for example, is
// variant 3 and is in use with 4 to 6 maps.
bool CHueSlider::isVariantInUse() const {
    return m_variant >= 0 && m_variant < colorVariants.m_numPixelMaps && m_variant < 6 &&
           colorVariants.m_numPixelMaps <= 6;
}

float CHueSlider::hueShift() const {
    return isVariantInUse() ? colorVariants.m_hueShift[shiftRow()][m_variant] : 0.0f;
}
float CHueSlider::saturationShift() const {
    return isVariantInUse() ? colorVariants.m_saturationShift[shiftRow()][m_variant] : 0.0f;
}
float CHueSlider::valueShift() const {
    return isVariantInUse() ? colorVariants.m_valueShift[shiftRow()][m_variant] : 0.0f;
}

float CHueSlider::knobHalfWidth() const { return pixelWidthToWorld(7) / 2 + view_cm_scale / 20; }

// The hue knob runs backwards: shift 0 is the right end, 1 the left. The other two have 0 in the
// middle: with m_x 0 and width 200, a shift of 0.5 gives 100 + 50 = 150. Each knob is inset by e
// from the edges of its row.
void CHueSlider::placeKnobs() {
    const float k = knobHalfWidth(), e = view_cm_scale / 20, h = m_height;
    m_knobHalfWidth = k;
    const float hx = m_x + (1 - hueShift()) * m_width;
    const float sx = m_x + m_width / 2 + saturationShift() * m_width / 2;
    const float vx = m_x + m_width / 2 + valueShift() * m_width / 2;
    // CRectF keeps the larger y in `top`.
    m_knobH.set(hx - k, m_y + h / 3 - e, hx + k, m_y + e);
    m_knobS.set(sx - k, m_y + 2 * h / 3 - e, sx + k, m_y + h / 3 + e);
    m_knobV.set(vx - k, m_y + h - e, vx + k, m_y + 2 * h / 3 + e);
}

void CHueSlider::drawButton() {
    if (!m_bVisible) return;
    if (!isVariantInUse()) {
        drawGreyFilledRect(m_x, m_y, m_width, m_height);
        if (m_bLayoutEdit) drawLayoutHandles();
        return;
    }
    // The shifts are global and can change without this slider, so the knobs are placed afresh
    // before they are drawn.
    placeKnobs();
    const float e = view_cm_scale / 20, h = hueShift();
    const float background[3] = {0.1f, 0.1f, 0.6f}, white[3] = {1, 1, 1}, black[3] = {0, 0, 0};
    drawFilledRect(m_x, m_y, m_x + m_width, m_y + m_height, background);
    drawHueBar(m_x, m_y, m_width, m_height / 3, m_hueSegments, h);
    const float markX = m_x + (1 - h) * m_width;
    const float sMid = (m_knobS.top + m_knobS.bottom) / 2, vMid = (m_knobV.top + m_knobV.bottom) / 2;
    glBegin(GL_LINES);
    glColor3f(0, 0, 0);
    glVertex2f(markX, m_y);
    glVertex2f(markX, m_y + m_height / 3);
    glColor3f(1, 1, 1);
    glVertex2f(m_x, sMid);
    glVertex2f(m_x + m_width, sMid);
    glVertex2f(m_x, vMid);
    glVertex2f(m_x + m_width, vMid);
    glEnd();
    const CRectF* knobs[3] = {&m_knobH, &m_knobS, &m_knobV};
    const char* letters[3] = {"H", "S", "V"};
    for (int i = 0; i < 3; i++) {
        const CRectF& r = *knobs[i];
        drawFilledRect(r.left, r.bottom, r.right, r.top, white);
        drawRectOutline(r.left, r.bottom, r.right, r.top, black);
        glColor3f(0, 0, 0);
        drawMultilineString(letters[i], r.left + e, r.top - e, kFontHelvetica10, view_cm_scale);
    }
    glColor3f(0, 0, 0);
    if (m_bLayoutEdit) drawLayoutHandles();
}

bool CHueSlider::mouseDown(float x, float y, bool modifier1, bool modifier2) {
    if (m_bLayoutEdit) return CMyButton::mouseDown(x, y, modifier1, modifier2);
    // Cleared first, so that a refused press leaves no earlier drag active.
    m_dragMode = kDragNone;
    if (!m_bVisible || !m_bEnabled || !isVariantInUse()) return false;
    const float k = knobHalfWidth();
    // Wider by half a knob on each side, since a knob at the end of its range sticks out that far.
    if (!(m_x - k <= x && x <= m_x + m_width + k && m_y <= y && y <= m_y + m_height)) return false;
    m_bPressed = true;
    placeKnobs();
    m_dragStartX = x;
    if (m_knobS.contains(x, y)) {
        m_dragMode = kDragSaturation;
        m_savedShift = saturationShift();
    } else if (m_knobV.contains(x, y)) {
        m_dragMode = kDragValue;
        m_savedShift = valueShift();
    } else if (y < m_knobV.bottom) {
        // Hue is tested last and needs no hit on its knob, so a press beside the mark on the hue
        // bar also starts a drag.
        m_dragMode = kDragHue;
        m_savedShift = hueShift();
    }
    if (m_dragMode == kDragNone) m_bPressed = false;
    return m_dragMode != kDragNone;
}

int CHueSlider::mouseMotion(float x, float y) {
    if (m_bLayoutEdit) return CMyButton::mouseMotion(x, y);
    if (!isVariantInUse() || m_width == 0) return m_commandId;
    // The distance is taken from the press, not from the last motion, so each case puts the saved
    // shift back before adding; otherwise repeated motions would pile up. Moving right by 50 on a
    // width of 200 gives d = -0.25: saturation is given +0.5 and hue -0.25, and either change
    // moves its knob 50 to the right.
    const float d = (m_dragStartX - x) / m_width;
    const int row = shiftRow();
    switch (m_dragMode) {
        case kDragSaturation:
            colorVariants.m_saturationShift[row][m_variant] = m_savedShift;
            colorVariants.addSaturationShift(m_variant, -2 * d);
            break;
        case kDragValue:
            colorVariants.m_valueShift[row][m_variant] = m_savedShift;
            colorVariants.addValueShift(m_variant, -2 * d);
            break;
        case kDragHue:
            colorVariants.m_hueShift[row][m_variant] = m_savedShift;
            colorVariants.addHueShift(m_variant, d);
            break;
        default:
            break;
    }
    return m_commandId;
}

