/*
 * Draws the opening screen and turns clicks on its widgets into command numbers. display()
 * compares the window size with the one takeWindowGeometry() last recorded, 0 by 0 at the start,
 * and calls layout() when they differ. A press stores the index of the widget that took it, a drag
 * goes to that widget, and the release clears the index and hands the widget's answer to
 * m_commandSink. The slot order in mp_paneButtons ties the constructor, kStartPlaces and
 * kExitIndex together, so a change to one needs the others changed too.
 */
#include "screens/CScreenStateView.h"

#include <GL/gl.h>

#include "app/CDemoScript.h"
#include "app/AppMain.h"
#include "app/CommandDispatcher.h"
#include "base/ViewMapping.h"
#include "draw/DrawSettings.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"
#include "ui/CLabel.h"
#include "ui/CMyButton.h"

float start_view_backdrop[4] = {0.2f, 0.2f, 0.85f, 0.8f};

namespace {

const float kWhite[3] = {1, 1, 1};
// One key press moves a colour component by this much, so going from 0 to 1 takes twenty presses.
const float kColourStep = 0.05f;

// (R - a u, B - b u) with size (c u, d u), R and B the right and bottom
// edges; "Exit" alone is placed from the left edge (a is then its x).
struct StartPlace {
    float a, b, c, d;
};
// Indexed like mp_paneButtons. The widths fit the insets: slot 0 starts 33.66 u from the right
// edge and is 6 u wide, so it ends at 27.66 u, 1 u before slot 5 starts at 26.66 u.
const StartPlace kStartPlaces[CScreenStateView::kStartButtons] = {
    {33.66f, 4.28f, 6, 3.75f}, {5.91f, 4.28f, 5, 1.5f},   {44.16f, 26.28f, 43.16f, 1.5f},
    {12.91f, 4.28f, 6, 3.75f}, {5.91f, 2.28f, 5, 1.5f},   {26.66f, 4.28f, 6, 3.75f},
    {19.91f, 4.28f, 6, 3.75f}, {1, 1.78f, 3.75f, 1.25f}};
const int kExitIndex = 7;

const char kWelcome[] =
    "Welcome to Tilvano, a new software program by Ostrel Sofware, Inc. There will be an "
    "introductory animation here.";

}  // namespace

// The widgets are made with no place or size, because the view mapping is needed for both;
// layout() supplies them at the first display.
CScreenStateView::CScreenStateView() : m_commandSink(processCommand) {
    const float white[3] = {1, 1, 1};
    mp_paneButtons[0] = new CMyButton(0, 0, 0, 0, 771,
                                      "Use Zuzeve Zuzeviro to \ncreate a new tessellation. \n(Advanced level)",
                                      nullptr, false);
    // The hidden button keeps its slot, so the indices after it still match kStartPlaces.
    mp_paneButtons[0]->setVisible(false);
    mp_paneButtons[1] = new CMyButton(0, 0, 0, 0, 751, "Open Tile...", nullptr, false);
    mp_paneButtons[2] = new CLabel(0, 0, 0, 0, 0, "Tilvano: design tiles that fill the plane", kFontTimesRoman24,
                                   white, true, false);
    mp_paneButtons[3] = new CMyButton(0, 0, 0, 0, 785, "Slide Show...", nullptr, false);
    mp_paneButtons[4] = new CMyButton(0, 0, 0, 0, 792, "Credits...", nullptr, false);
    mp_paneButtons[5] = new CMyButton(0, 0, 0, 0, 787, "Create Your Own\n Tessellation...", nullptr, false);
    mp_paneButtons[6] = new CMyButton(0, 0, 0, 0, 788, "The Flipping\nTile Game...", nullptr, false);
    mp_paneButtons[7] = new CMyButton(0, 0, 0, 0, 753, "Exit", nullptr, false);
    m_numButtons = kStartButtons;
    for (int i = 0; i < m_numButtons; i++) {
        // These flags must agree with the edges layout() measures from, since dumpLayout() reads
        // them to choose which form of source line to print.
        mp_paneButtons[i]->setXFromOrigin(i == kExitIndex);
        mp_paneButtons[i]->setYFromOrigin(false);
        mp_paneButtons[i]->setFont(kFontHelvetica18);
    }
}

// The view owns its widgets. The loop runs over the whole array and not up to m_numButtons,
// because the slide view sets that count to 0 while the eight widgets made here still exist;
// unused slots are null, which delete accepts.
CScreenStateView::~CScreenStateView() {
    for (CMyButton*& b : mp_paneButtons) {
        delete b;
        b = nullptr;
    }
}

// Recording the size here is what keeps display() from laying out again on the next frame, so an
// override of layout() has to call this too.
void CScreenStateView::takeWindowGeometry(int windowWidth, int windowHeight) {
    m_lastWindowWidth = windowWidth;
    m_lastWindowHeight = windowHeight;
    pixelToWorld(0, windowHeight, &m_origin_x, &m_origin_y);
    m_width = pixelWidthToWorld(windowWidth);
    m_height = pixelHeightToWorld(windowHeight);
}

void CScreenStateView::layout(int windowWidth, int windowHeight) {
    takeWindowGeometry(windowWidth, windowHeight);
    const float u = view_cm_scale;
    // m_height is negative, so subtracting it goes down the window: with an origin of 0 and a
    // height of -2 the bottom is at 2.
    const float right = m_origin_x + m_width, bottom = m_origin_y - m_height;
    // Buttons added by appendButton() have no entry in kStartPlaces, so they get the pane origin
    // but keep their own place.
    const int placed = m_numButtons < kStartButtons ? m_numButtons : kStartButtons;
    for (int i = 0; i < m_numButtons; i++) mp_paneButtons[i]->setPaneOrigin(m_origin_x, m_origin_y);
    for (int i = 0; i < placed; i++) {
        const StartPlace& p = kStartPlaces[i];
        // With u = 0.1 and the right edge at 3, slot 1 lands at 3 - 0.591 = 2.409.
        const float x = i == kExitIndex ? m_origin_x + p.a * u : right - p.a * u;
        mp_paneButtons[i]->setOrigin(x, bottom - p.b * u);
        mp_paneButtons[i]->setWidthHeigth(p.c * u, p.d * u);
    }
}

void CScreenStateView::drawBackdrop() const {
    const float u = view_cm_scale;
    const float x0 = m_origin_x, x1 = m_origin_x + m_width;
    const float y0 = m_origin_y, y1 = m_origin_y - m_height;
    // The bottom band is 5 u high to hold the row of buttons, whose highest origins lie 4.28 u
    // above the bottom edge.
    const float ix0 = x0 + u, ix1 = x1 - u, iy0 = y0 + 1.5f * u, iy1 = y1 - 5 * u;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4fv(start_view_backdrop);
    // The side bands take the full height and the other two only the width between them. No two
    // bands overlap, as the translucent colour would show darker where it was blended twice.
    drawRectQuad(x0, y0, ix0, y1);    // left band
    drawRectQuad(ix1, y0, x1, y1);    // right band
    drawRectQuad(ix0, iy1, ix1, y1);  // bottom band
    drawRectQuad(ix0, y0, ix1, iy0);  // top band
    // Blending ends before the inner panel, which has to cover what is under it completely.
    glDisable(GL_BLEND);
    drawFilledRect(ix0, iy0, ix1, iy1, kWhite);
}

void CScreenStateView::drawWelcome() const {
    const float red[3] = {1, 0, 0};
    drawHandIcon(0.5f, 0.7f, red, 0, true, false, mirrorHands);
    float bubble[4];
    drawWrappedTextBubble(kWelcome, kFontHelvetica18, 0.75f * view_cm_scale, 0.5f, TilePoint{0.6f, 0.6f},
                          bubble, 2);
}

// Does nothing without a running script. The slide view calls it as well, which is why it takes
// the edges as arguments.
void CScreenStateView::drawScriptNumber(float left, float bottom) const {
    if (!demo_script) return;
    char text[32];
    std::snprintf(text, sizeof text, "Script #%d", demo_script->getScriptNumber());
    drawString12(text, left + 0.2f * view_cm_scale, bottom - 0.02f);
}

void CScreenStateView::display(int windowWidth, int windowHeight, float left, float top, float right,
                               float bottom, void*, CHeeschBase*) {
    glColor3f(0, 0, 0);
    if (windowWidth != m_lastWindowWidth || windowHeight != m_lastWindowHeight)
        layout(windowWidth, windowHeight);
    // The white ground comes first because the frame blends with it: red 0.2 at alpha 0.8 over
    // white gives 0.2 * 0.8 + 1 * 0.2 = 0.36.
    drawFilledRect(left, top, right, bottom, kWhite);
    // Repeated on each frame, so that a button appended since the last layout has its pane origin
    // before it is drawn.
    for (int i = 0; i < m_numButtons; i++) mp_paneButtons[i]->setPaneOrigin(m_origin_x, m_origin_y);
    drawBackdrop();
    drawWelcome();
    glColor3f(1, 1, 1);
    for (int i = 0; i < m_numButtons; i++) mp_paneButtons[i]->drawButton();
    glColor3f(0, 0, 0);
    glLineWidth(1);
    drawScriptNumber(left, bottom);
}

// The loop doesn't stop at the first hit: where widgets overlap, the last one to accept the press
// becomes the pressed one, which is also the one drawn last.
bool CScreenStateView::mouseDown(float x, float y) {
    m_bButtonPressed = false;
    m_pressedButton = -1;
    for (int i = 0; i < m_numButtons; i++) {
        if (mp_paneButtons[i]->mouseDown(x, y, false, false)) {
            m_bButtonPressed = true;
            m_pressedButton = i;
        }
    }
    return m_pressedButton >= 0;
}

bool CScreenStateView::mouseDrag(float x, float y) {
    if (m_bButtonPressed && m_pressedButton >= 0) {
        mp_paneButtons[m_pressedButton]->mouseMotion(x, y);
        postRedisplay();
    }
    return true;
}

bool CScreenStateView::mouseUp(float x, float y) {
    if (!m_bButtonPressed || m_pressedButton < 0) return false;
    CMyButton* pressed = mp_paneButtons[m_pressedButton];
    const int id = pressed->mouseUp(x, y);
    // The press is forgotten before the command is sent, so whatever the command does, it finds no
    // button still held in this view.
    m_bButtonPressed = false;
    m_pressedButton = -1;
    postRedisplay();
    m_commandSink(id, nullptr);
    return false;
}

// A capital letter raises the component and a small one lowers it: 'R' takes red from 0.2 to 0.25,
// 'r' to 0.15. A key outside the four pairs leaves the colour alone and answers false.
bool CScreenStateView::adjustBackdrop(int key) {
    int component;
    switch (key) {
        case 'r': case 'R': component = 0; break;
        case 'g': case 'G': component = 1; break;
        case 'b': case 'B': component = 2; break;
        case 'l': case 'L': component = 3; break;
        default: return false;
    }
    const bool up = key >= 'A' && key <= 'Z';
    start_view_backdrop[component] += up ? kColourStep : -kColourStep;
    return true;
}

void CScreenStateView::appendButton() {
    // The widget array has room for ten; an eleventh is refused.
    if (m_numButtons >= kMaxButtons) return;
    char label[32];
    std::snprintf(label, sizeof label, "button #%d", m_numButtons);
    // The label was made from the count before it grows, so the first added button is "button #8",
    // matching its index. It needs a size of its own here, as layout() won't give it one.
    mp_paneButtons[m_numButtons++] = new CMyButton(0, 0, 0.5f, 0.1f, 0, label, nullptr, false);
}

bool CScreenStateView::keyPressed(int key) {
    switch (key) {
        case 'm':
            m_commandSink(784, nullptr);
            return true;
        case 'E':
            toggleButtonsLayoutEdit();
            postRedisplay();
            return true;
        case 'P':
            dumpLayout();
            return true;
        case 'N':
            appendButton();
            postRedisplay();
            return true;
        default:
            break;
    }
    // The colour letters come last; none of them is among the keys handled above.
    if (!adjustBackdrop(key)) return false;
    postRedisplay();
    return true;
}

void CScreenStateView::toggleButtonsLayoutEdit() {
    for (int i = 0; i < m_numButtons; i++) mp_paneButtons[i]->toggleLayoutEdit();
}

void CScreenStateView::dumpLayout(FILE* out) {
    for (int i = 0; i < m_numButtons; i++) {
        CMyButton* b = mp_paneButtons[i];
        // The offsets printed below are relative to the pane origin, so it's brought up to date
        // first.
        b->setPaneOrigin(m_origin_x, m_origin_y);
        if (b->isXFromOrigin())
            std::fprintf(out, "mp_paneButtons[%d]->setOrigin(%.2f * view_cm_scale + m_origin_x ,", i,
                         b->getLayoutX());
        else
            std::fprintf(out, "mp_paneButtons[%d]->setOrigin(m_origin_x + m_width - %.2f * view_cm_scale , ", i,
                         b->getLayoutRightInset(m_width));
        if (b->isYFromOrigin())
            std::fprintf(out, " %.2f * view_cm_scale + m_origin_y);\n", b->getLayoutY());
        else
            std::fprintf(out, " m_origin_y - m_height - %.2f * view_cm_scale);\n",
                         b->getLayoutBottomInset(-m_height));
        char label[16];
        b->getLabel(label, sizeof label);
        std::fprintf(out, "mp_paneButtons[%d]->setWidthHeigth(%.2f * view_cm_scale , %.2f * view_cm_scale);//%s \n\n",
                     i, b->getLayoutWidth(), b->getLayoutHeight(), label);
    }
}

// Built at the first call, not at program start.
CScreenStateView& startView() {
    static CScreenStateView view;
    return view;
}
