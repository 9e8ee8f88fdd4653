/*
 * Implements a horizontal slider with a draggable knob, plus and minus signs at its ends and an
 * optional snap to the centre. m_y is the height of the track line, not a top edge, and the knob's
 * place is always derived from m_value. A press either grabs the knob, after which motion changes
 * the value, or steps the value once on a sign. The mapped value functions translate between the
 * track and a caller's range with its own middle value.
 */
#include "ui/CSlidingButtonControl.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"

CSlidingButtonControl::CSlidingButtonControl(float x, float y, float w, float h, int id,
                                             const char* label, float min, float max, float value,
                                             bool snapToCentre)
    : CMyButton(x, y, w, h, id, label, nullptr, false),
      m_min(min),
      m_max(max),
      m_value(value),
      m_bSnapToCentre(snapToCentre) {
    m_color[0] = m_color[1] = m_color[2] = 1.0f;
}

float CSlidingButtonControl::knobX() const {
    float kx = m_x;
    // With x = 100, width 200 and a range of 0 to 2, a value of 0.5 puts the knob at 150. Equal
    // limits leave it at the start instead of dividing by zero.
    if (m_max != m_min) kx = m_x + (m_value - m_min) / (m_max - m_min) * m_width;
    // Written as a negation because each comparison with NaN is false; a plain kx < m_x would let
    // NaN through.
    if (!(kx >= m_x)) kx = m_x;  // also NaN
    if (kx > m_x + m_width) kx = m_x + m_width;
    return kx;
}

void CSlidingButtonControl::drawButton() {
    if (!m_bVisible) return;
    const float u = view_cm_scale;
    m_knobHalfHeight = knobHalfHeight();
    m_knobHalfWidth = knobHalfWidth();
    m_knobX = knobX();

    glLineWidth(2);
    glColor3fv(m_color);
    glBegin(GL_LINES);
    glVertex2f(m_x, m_y);
    glVertex2f(m_x + m_width, m_y);
    glEnd();
    glLineWidth(1);
    glColor3f(0, 0, 0);
    if (m_bSnapToCentre) {
        glBegin(GL_LINES);
        glVertex2f(m_x + m_width / 2, m_y - m_width / 18);
        glVertex2f(m_x + m_width / 2, m_y + m_width / 18);
        glEnd();
    }
    // Minus before the start, plus after the end, u/4 above the track.
    const float arm = u / 4, sy = m_y - u / 4, minusX = m_x - u / 2, plusX = m_x + m_width + u / 2;
    glLineWidth(3);
    glBegin(GL_LINES);
    glVertex2f(minusX - arm, sy);
    glVertex2f(minusX + arm, sy);
    glVertex2f(plusX - arm, sy);
    glVertex2f(plusX + arm, sy);
    glVertex2f(plusX, sy - arm);
    glVertex2f(plusX, sy + arm);
    glEnd();
    glLineWidth(1);

    const float black[3] = {0, 0, 0};
    drawFilledRect(m_knobX - m_knobHalfWidth, m_y - m_knobHalfHeight, m_knobX + m_knobHalfWidth,
                   m_y + m_knobHalfHeight, m_color);
    drawRectOutline(m_knobX - m_knobHalfWidth, m_y - m_knobHalfHeight, m_knobX + m_knobHalfWidth,
                    m_y + m_knobHalfHeight, black);
    if (m_bLayoutEdit) drawLayoutHandles();
}

float CSlidingButtonControl::keptInRange(float v) const {
    v = std::min(std::max(v, m_min), m_max);
    const float centre = (m_min + m_max) / 2;
    // In a range of 0 to 2, 0.96 and 1.04 both become 1, which makes the exact centre easy to hit.
    if (m_bSnapToCentre && std::fabs(v - centre) < 0.05f) v = centre;
    return v;
}

int CSlidingButtonControl::signAt(float x, float y) const {
    // The signs as drawButton draws them, each caught within an eighth of
    // a centimetre around its arms.
    const float u = view_cm_scale, reach = u / 4 + u / 8, sy = m_y - u / 4;
    // With u = 40 the signs sit 10 above the track and 20 beyond its ends, and a point within 15
    // of a sign's centre on both axes hits it.
    if (std::fabs(y - sy) > reach) return 0;
    if (std::fabs(x - (m_x - u / 2)) <= reach) return -1;
    if (std::fabs(x - (m_x + m_width + u / 2)) <= reach) return 1;
    return 0;
}

bool CSlidingButtonControl::mouseDown(float x, float y, bool modifier1, bool modifier2) {
    if (m_bLayoutEdit) return CMyButton::mouseDown(x, y, modifier1, modifier2);
    if (!m_bVisible) return false;
    // The knob is tested before the signs, so where it covers one, the press starts a drag.
    const float kx = knobX();
    if (std::fabs(y - m_y) < knobHalfHeight() && std::fabs(x - kx) < knobHalfWidth()) {
        // Keeps the knob from jumping to the pointer: grabbed at 153 with its centre at 150, the
        // offset is -3, and moving to 163 puts the centre at 160.
        m_grabOffset = kx - x;
        m_bPressed = true;
        return true;
    }
    const int sign = m_bSignsStep ? signAt(x, y) : 0;
    if (sign == 0) return false;
    // One step is a tenth of the range, so 0.5 in 0 to 2 becomes 0.7 or 0.3; the clamp and the
    // centre snap apply as in a drag.
    const float stepped = keptInRange(m_value + sign * (m_max - m_min) / 10);
    // At the end of the range the value can't change, so no step is reported although the press is
    // still taken.
    m_bSignStepped = stepped != m_value;
    m_value = stepped;
    m_bSignPressed = true;
    m_bPressed = true;
    return true;
}

bool CSlidingButtonControl::takeSignStep() {
    const bool stepped = m_bSignStepped;
    // Cleared on reading, so each step is reported just once.
    m_bSignStepped = false;
    return stepped;
}

int CSlidingButtonControl::mouseMotion(float x, float y) {
    if (m_bLayoutEdit) return CMyButton::mouseMotion(x, y);
    // A sign's press has made its step; moving on it drags nothing.
    if (m_bSignPressed) return 0;
    // A track without width has no positions to convert, so the value stays and the division by
    // zero is avoided.
    if (m_width != 0) m_value = keptInRange(m_min + (m_max - m_min) * (x + m_grabOffset - m_x) / m_width);
    return m_commandId;
}

int CSlidingButtonControl::mouseUp(float, float) {
    if (m_bLayoutEdit) return 0;
    m_bPressed = false;
    m_bSignPressed = false;
    // The id is returned wherever the pointer is let go, after a drag as well as after a sign
    // step.
    return m_commandId;
}

float CSlidingButtonControl::getMappedValue(float low, float high, float mid) const {
    const float c = (m_min + m_max) / 2;
    // Two straight pieces join at a flat zone of 0.05 either side of the centre. For a range of 0
    // to 2 mapped to 0, 10 and 30 (low, mid, high), 0.475 gives 5, 1.04 gives 10 and 1.525 gives
    // 20. The range must be wider than 0.1, or the divisors reach zero.
    if (m_value <= c - 0.05f) return low + (m_value - m_min) * (mid - low) / (c - 0.05f - m_min);
    if (m_value > c + 0.05f) return mid + (m_value - c - 0.05f) * (high - mid) / (m_max - c - 0.05f);
    return mid;
}

void CSlidingButtonControl::setMappedValue(float low, float high, float mid, float v) {
    const float c = (m_min + m_max) / 2;
    if (v < mid - 0.00001f) {
        // Undoes the lower piece of getMappedValue: with low 0 and mid 10, a v of 5 returns to
        // 0.475.
        m_value = m_min + (v - low) / (mid - low) * (c - 0.05f - m_min);
    } else if (v > mid + 0.00001f) {
        m_value = c + 0.05f + (v - mid) / (high - mid) * (2.0f - (c + 0.05f));
    } else {
        // A v within 0.00001 of mid counts as mid, so rounding can't push the knob off the centre.
        m_value = c;
    }
}
