/*
 * Keeps a pane at its window edge and draws it open, partly slid out or as a narrow tab, according
 * to one open fraction. baseLayout turns window pixels into a world origin and size, and the
 * drawing paths derive m_shownRect from these. trackHover tests the pointer against that
 * rectangle, so its answer depends on an earlier drawing. slidePane moves the fraction a step per
 * call, and drawSlidingPane chooses the form to draw from it. The mouse handlers here take
 * nothing; subclasses override them.
 */
#include "ui/CSlidingPane.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "base/FullScreenFlag.h"
#include "base/ViewMapping.h"
#include "ui/CMyButton.h"

// Calls baseLayout directly, as a virtual layoutPane could not reach a subclass's override during
// construction. With a side other than 0, 2 or 3, origin and size stay zero until the subclass
// sets them.
CSlidingPane::CSlidingPane(int windowWidth, int windowHeight, int side) : m_side(side) {
    for (CMyButton*& b : mp_paneButtons) b = nullptr;
    baseLayout(windowWidth, windowHeight);
    m_openFraction = kOpen;
    baseLayout(windowWidth, windowHeight);
}

CSlidingPane::~CSlidingPane() {
    for (int i = 0; i < m_numButtons; i++) {
        delete mp_paneButtons[i];
        mp_paneButtons[i] = nullptr;
    }
    m_numButtons = 0;
}

bool CSlidingPane::addButton(CMyButton* button) {
    if (!button || m_numButtons >= kMaxButtons) return false;
    mp_paneButtons[m_numButtons++] = button;
    return true;
}

void CSlidingPane::layoutPane(int windowWidth, int windowHeight) { baseLayout(windowWidth, windowHeight); }

// Pixel rows count from the window's bottom, so (0, H) is the top left corner and (0, 0) the
// bottom left one. World y grows downwards, which makes bottom minus top a positive height.
void CSlidingPane::baseLayout(int W, int H) {
    float x, y;
    switch (m_side) {
        case 0: {
            pixelToWorld(0, H, &m_origin_x, &m_origin_y);
            pixelToWorld(200, H, &x, &y);
            m_width = x - m_origin_x;
            pixelToWorld(0, 0, &x, &y);
            m_height = y - m_origin_y;
            break;
        }
        case 2: {
            float cornerX, cornerY;
            pixelToWorld(W, H, &cornerX, &cornerY);
            float x0, y0;
            pixelToWorld(0, H, &x0, &y0);
            pixelToWorld(200, H, &x, &y);
            m_width = x - x0;
            m_origin_x = cornerX - m_width;
            m_origin_y = cornerY;
            pixelToWorld(0, 0, &x, &y);
            m_height = y - m_origin_y;
            break;
        }
        case 3: {
            pixelToWorld(0, 0, &m_origin_x, &m_origin_y);
            m_width = std::fabs(pixelWidthToWorld(W));
            m_height = std::fabs(pixelHeightToWorld(50));
            // The origin was taken at the window's bottom edge; moving it up by the height makes
            // it the strip's top left corner.
            m_origin_y -= m_height;
            break;
        }
        default:
            break;
    }
}

void CSlidingPane::drawButtons() {
    for (int i = 0; i < m_numButtons; i++) mp_paneButtons[i]->drawButton();
}

void CSlidingPane::fillShownRect() {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4fv(m_backgroundColor);
    glBegin(GL_QUADS);
    glVertex2f(m_shownRect[0], m_shownRect[1]);
    glVertex2f(m_shownRect[2], m_shownRect[1]);
    glVertex2f(m_shownRect[2], m_shownRect[3]);
    glVertex2f(m_shownRect[0], m_shownRect[3]);
    glEnd();
    glDisable(GL_BLEND);
    glColor3f(0, 0, 0);
}

// Records the unshifted rectangle even when drawPartlyOpen has translated the drawing, so during a
// slide the hover area is the whole pane.
void CSlidingPane::drawPane(CHeeschBase*) {
    m_shownRect[0] = m_origin_x;
    m_shownRect[1] = m_origin_y;
    m_shownRect[2] = m_origin_x + m_width;
    m_shownRect[3] = m_origin_y + m_height;
    fillShownRect();
}

bool CSlidingPane::mouseEvent(int, int, float, float) { return false; }
bool CSlidingPane::mouseMotion(float, float) { return false; }
int CSlidingPane::paneHook(int, int) { return 0; }
int CSlidingPane::mouseUp(float, float) { return 0; }

bool CSlidingPane::trackHover(float x, float y) {
    float r[4] = {m_shownRect[0], m_shownRect[1], m_shownRect[2], m_shownRect[3]};
    // A closed pane shows a tab of some 10 pixels at the window's edge;
    // the pointer finds it a little further in (an eighth of the pane, 25
    // pixels), not only on the window's outermost pixels.
    if (m_openFraction <= kClosed && (m_side == 0 || m_side == 2)) {
        const float reach = m_width / 8;
        if (m_side == 2)
            r[0] = std::min(r[0], r[2] - reach);
        else
            r[2] = std::max(r[2], r[0] + reach);
    }
    m_bMouseOver = r[0] <= x && x <= r[2] && r[1] <= y && y <= r[3];
    return m_bMouseOver;
}

// The ends are clamped because the steps do not land on them exactly: opening from 0.0499 gives
// about 0.9999 after 19 steps, and the twentieth is capped at 1. When closing, whatever falls
// below 0.05 becomes kClosed.
void CSlidingPane::slidePane(bool open) {
    if (open) {
        m_openFraction += kSlideStep;
        if (m_openFraction > 1.0f) m_openFraction = 1.0f;
    } else {
        m_openFraction -= kSlideStep;
        if (m_openFraction < 0.05f) m_openFraction = kClosed;
    }
}

// kClosed (0.0499) lies just under the limit of 0.05, so a closed pane does not count as sliding.
bool CSlidingPane::isPaneSliding() const {
    const double f = m_openFraction;
    return 0.05 < f && f < 1.0;
}

void CSlidingPane::drawSlidingPane(CHeeschBase* tile) {
    const float f = m_openFraction;
    // The lower limit 0.049 is just under kClosed, so a closed pane still gets its tab, while a
    // smaller fraction draws nothing.
    if (f >= 1.0f)
        drawPane(tile);
    else if (f >= 0.049f)
        drawPartlyOpen(tile, f);
}

// Above 0.1 the whole pane is drawn, moved outwards by its hidden share: at 0.75 a column of 200
// pixels shifts by 50. At or below 0.1 only a tab of the visible width is filled, without the
// pane's content.
void CSlidingPane::drawPartlyOpen(CHeeschBase* tile, float f) {
    if (f > 0.1f) {
        const float shift = m_width * (1.0f - f);
        const float dx = m_side == 2 ? shift : -shift;
        glMatrixMode(GL_MODELVIEW);
        glTranslatef(dx, 0, 0);
        drawPane(tile);
        glTranslatef(-dx, 0, 0);
        return;
    }
    // In full screen no tab is drawn, and m_shownRect keeps its previous value.
    if (full_screen_on) return;
    const float tab = m_width * f;
    if (m_side == 2) {
        m_shownRect[0] = m_origin_x + m_width - tab;
        m_shownRect[2] = m_origin_x + m_width;
    } else {
        m_shownRect[0] = m_origin_x;
        m_shownRect[2] = m_origin_x + tab;
    }
    m_shownRect[1] = m_origin_y;
    m_shownRect[3] = m_origin_y + m_height;
    fillShownRect();
}

void CSlidingPane::dumpPaneLayout(FILE* out) const {
    for (int i = 0; i < m_numButtons; i++) {
        const CMyButton* b = mp_paneButtons[i];
        std::fprintf(out,
                     "mp_paneButtons[%d]->setOrigin(%.2f * view_cm_scale + m_origin_x , %.2f * view_cm_scale + "
                     "m_origin_y);\n",
                     i, b->getLayoutX(), b->getLayoutY());
        std::fprintf(out, "mp_paneButtons[%d]->setWidthHeigth(%.2f * view_cm_scale , %.2f * view_cm_scale); \n\n", i,
                     b->getLayoutWidth(), b->getLayoutHeight());
    }
}

void CSlidingPane::toggleButtonsLayoutEdit() {
    for (int i = 0; i < m_numButtons; i++) mp_paneButtons[i]->toggleLayoutEdit();
}
