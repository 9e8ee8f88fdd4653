/*
 * Implements the base control: a labelled rectangle that tracks a press and reports a command id
 * on release. Drawing and mouse handling share the pressed flag, so what is painted shows whether
 * letting go would count. Layout editing replaces this path: mouseDown records which handle was
 * grabbed, mouseMotion moves or resizes by it, and the getLayout methods convert the result back
 * to scale-independent units. Positions are world coordinates, with the pane origin as the
 * reference for snapping.
 */
#include "ui/CMyButton.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "base/Assertion.h"
#include "base/ViewMapping.h"
#include "draw/DrawDiscs.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"
#include "ui/WidgetDrawing.h"

void copyWidgetText(char* dst, int size, const char* text) {
    // Without room for even a terminator, dst is left untouched. A size of 1 writes just the
    // terminator.
    if (size < 1) return;
    int n = 0;
    if (text)
        while (n < size - 1 && text[n]) {
            dst[n] = text[n];
            n++;
        }
    dst[n] = '\0';
}

CMyButton::CMyButton(float x, float y, float w, float h, int id, const char* label,
                     const char* secondLabel, bool indicator)
    : m_x(x), m_y(y), m_width(w), m_height(h), m_commandId(id), m_bIndicator(indicator) {
    copyWidgetText(m_label, kLabelSize, label);
    copyWidgetText(m_secondLabel, kSecondLabelSize, secondLabel);
    // Counted from the stored copy, so line breaks lost when a long label was cut are not
    // included.
    for (const char* p = m_label; *p; p++)
        if (*p == '\n') m_lineCount++;
}

CMyButton::~CMyButton() = default;

void CMyButton::setLabelState(int state) {
    if (state == 0 || state == 1) m_labelState = state;
}

void CMyButton::setTextColor(float r, float g, float b) {
    m_textColor[0] = r;
    m_textColor[1] = g;
    m_textColor[2] = b;
}

void CMyButton::getLabel(char* dst, int len) const { copyWidgetText(dst, len, m_label); }

void CMyButton::setLabel(const char* text) { copyWidgetText(m_label, kLabelSize, text); }

// Removes the pane origin and the scale: m_x = 12 with an origin of 10 and a scale of 4 gives 0.5.
float CMyButton::getLayoutX() const { return (m_x - m_paneOriginX) / view_cm_scale; }
float CMyButton::getLayoutY() const { return (m_y - m_paneOriginY) / view_cm_scale; }
float CMyButton::getLayoutWidth() const { return m_width / view_cm_scale; }
float CMyButton::getLayoutHeight() const { return m_height / view_cm_scale; }
// Measured from the button's left edge to the right end of the bounds, so the button's own width
// is part of the value. The bottom inset likewise starts at the top edge.
float CMyButton::getLayoutRightInset(float boundsWidth) const {
    return (m_paneOriginX + boundsWidth - m_x) / view_cm_scale;
}
float CMyButton::getLayoutBottomInset(float boundsHeight) const {
    return (m_paneOriginY + boundsHeight - m_y) / view_cm_scale;
}

bool CMyButton::contains(float px, float py) const {
    return m_x <= px && px <= m_x + m_width && m_y <= py && py <= m_y + m_height;
}

void CMyButton::drawLabelLines(const char* text, float x, float y, int font, float lineHeight) const {
    // The start moves up by one line height for each line after the first: three lines of height
    // 0.8 start 1.6 above y.
    drawMultilineString(text, x, y - (float)(m_lineCount - 1) * lineHeight, font, lineHeight);
}

void CMyButton::drawButton() {
    if (!m_bVisible) return;
    const float u = view_cm_scale;
    const float white[3] = {1, 1, 1}, yellow[3] = {1, 1, 0}, black[3] = {0, 0, 0};
    drawFilledRect(m_x, m_y, m_x + m_width, m_y + m_height, m_bPressed ? yellow : white);
    drawRectOutline(m_x, m_y, m_x + m_width, m_y + m_height, black);

    if (m_bEnabled)
        glColor3f(0, 0, 0);
    else
        glColor3f(0.7f, 0.7f, 0.7f);
    const float lineHeight = 0.8f * u;
    float tx = m_x + u / 4, ty = m_y + 5.0f / 8.0f * m_height;
    // The text shifts right and down by an eighth of a unit while pressed, to look pushed in.
    if (m_bPressed) tx += u / 8, ty += u / 8;
    if (m_labelState == 0) {
        if (m_label[0]) {
            // Command id 0 is also what mouseUp returns for no command, so such a button shows a
            // placeholder instead of its label.
            if (m_commandId == 0)
                drawLabelLines("Under\nConstruction", tx, ty, m_font, lineHeight);
            else
                drawLabelLines(m_label, tx, ty, m_font, lineHeight);
        }
    } else if (m_secondLabel[0]) {
        drawLabelLines(m_secondLabel, tx, ty, m_font, lineHeight);
    }

    if (m_bIndicator) {
        // The disc's radius is 0.4 of the height and its centre lies 0.6 of the height from the
        // right edge. A height of 10 gives radius 4, a gap of 2 on the right and 1 above and
        // below.
        const float r = m_height / 2 - m_height / 10;
        const float cx = m_x + m_width - m_height / 2 - m_height / 10, cy = m_y + m_height / 2;
        if (m_bEnabled) {
            const float green[3] = {0, 1, 0}, red[3] = {1, 0, 0};
            // Label state 0 shows green with a three-sided mark, state 1 red with a four-sided
            // one.
            drawColoredDisc(cx, cy, r, 8, black, m_labelState == 0 ? green : red);
            if (m_labelState == 0)
                drawWidgetPolygon(cx, cy, 0.65f * r, 3, 0.0f, black, nullptr);
            else
                drawWidgetPolygon(cx, cy, 0.65f * r, 4, 45.0f, black, nullptr);
        } else {
            const float grey[3] = {0.7f, 0.7f, 0.7f};
            drawColoredDisc(cx, cy, r, 8, grey, grey);
        }
    }
    glColor3f(0, 0, 0);
    if (m_bLayoutEdit) drawLayoutHandles();
}

void CMyButton::drawLayoutHandles() const {
    const float q = view_cm_scale / 4;
    glColor3f(0, 0, 0);
    // The move handle lies inside the top-left corner and the resize handle outside the
    // bottom-right one. hitLayoutHandle tests these same squares, so the two must change together.
    drawRectQuad(m_x, m_y, m_x + q, m_y + q);
    drawRectQuad(m_x + m_width, m_y + m_height, m_x + m_width + q, m_y + m_height + q);
}

bool CMyButton::mouseDown(float x, float y, bool, bool) {
    if (!m_bVisible) return false;
    // Tested before m_bEnabled, so a disabled button can still be arranged. A hidden one cannot.
    if (m_bLayoutEdit) {
        m_layoutGrab = hitLayoutHandle(x, y);
        return m_layoutGrab != kGrabNone;
    }
    if (!m_bEnabled) return false;
    m_bPressed = contains(x, y);
    return m_bPressed;
}

int CMyButton::mouseMotion(float x, float y) {
    if (m_bLayoutEdit) {
        if (m_layoutGrab == kGrabNone) return 0;
        dragLayoutHandle(x, y);
        return 1;
    }
    // Dragging off the button releases it visually and dragging back presses it again, matching
    // what mouseUp would return.
    m_bPressed = contains(x, y);
    return 1;
}

int CMyButton::mouseUp(float x, float y) {
    if (m_bLayoutEdit) return 0;
    // Cleared wherever the release happens, so the button does not stay yellow.
    m_bPressed = false;
    return contains(x, y) ? m_commandId : 0;
}

int CMyButton::hitLayoutHandle(float px, float py) const {
    const float q = view_cm_scale / 4;
    if (m_x <= px && px < m_x + q && m_y <= py && py < m_y + q) return kGrabMove;
    const float rx = m_x + m_width, by = m_y + m_height;
    if (rx <= px && px < rx + q && by <= py && py < by + q) return kGrabResize;
    return kGrabNone;
}

void CMyButton::dragLayoutHandle(float px, float py) {
    if (m_layoutGrab == kGrabMove) {
        // The offset from the pane origin is snapped, not the absolute position, so buttons stay
        // on the pane's quarter-unit grid wherever the pane lies. The corner jumps to the pointer,
        // as the grab offset within the handle is not kept.
        m_x = m_paneOriginX + snapLayoutLength(px - m_paneOriginX);
        m_y = m_paneOriginY + snapLayoutLength(py - m_paneOriginY);
    } else if (m_layoutGrab == kGrabResize) {
        m_width = snapLayoutLength(px - m_x);
        m_height = snapLayoutLength(py - m_y);
    }
}

float CMyButton::snapLayoutLength(float v) {
    const float dx = view_cm_scale / 4;
    // Adding 0.5 before the truncating cast rounds non-negative values to the nearest step. At
    // scale 1 the step is 0.25, so 1.1 becomes 4.4, then 4.9, then 4 steps, giving 1.0.
    const int n = (int)(v / dx + 0.5f);
    // The limit applies to the snapped length in world coordinates, not to the number of steps.
    TV_ASSERT(n * dx < 50, "ui/CMyButton");
    return (float)n * dx;
}
