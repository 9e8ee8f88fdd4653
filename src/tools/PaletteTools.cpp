/*
 * Draws palette tools in immediate-mode OpenGL. Where a tool has a drawShape here, it is the plain
 * line from m_p1 to m_p2; the real work is in the drawIcon methods, which place their points at
 * fractions of the cell so that an icon scales with it. The labelled icons end with drawLabel,
 * which also leaves the line width at 1 and the colour black.
 */
#include "tools/PaletteTools.h"

#include <GL/glew.h>

#include "draw/DrawDiscs.h"
#include "draw/DrawSettings.h"
#include "draw/TextHelpers.h"

namespace {

// Sets neither colour nor width, so the line takes whatever GL state the caller has left.
void drawP1P2Line(const CDrawTool& t) {
    glBegin(GL_LINES);
    glVertex2f(t.m_p1[0], t.m_p1[1]);
    glVertex2f(t.m_p2[0], t.m_p2[1]);
    glEnd();
}

// The icon labels: black, centred in the cell, a smaller font where the
// 12-point one would run into the next cell.
void drawLabel(const char* text, float x, float w, float labelY) {
    glLineWidth(1);
    glColor3f(0, 0, 0);
    drawStringInSpan(text, x, w, labelY);
}

}  // namespace

ArrowTool::ArrowTool(float x, float y, const float rgb[3], float width, bool constrain,
                     bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {}

void ArrowTool::drawShape() { drawP1P2Line(*this); }

// The shaft runs between one fifth and four fifths of the cell, and the head's two strokes meet at
// its low end: in a cell 50 wide at x = 0 the shaft spans 10 to 40 and one stroke reaches back to
// 20.
void ArrowTool::drawIcon(float x, float y, float w, float h) {
    glColor3fv(m_color);
    glLineWidth(3);
    glBegin(GL_LINES);
    glVertex2f(x + w / 5, y + h / 5);
    glVertex2f(x + 4 * w / 5, y + 4 * h / 5);
    glEnd();
    glBegin(GL_LINE_STRIP);
    glVertex2f(x + w / 5, y + 2 * h / 5);
    glVertex2f(x + w / 5, y + h / 5);
    glVertex2f(x + 2 * w / 5, y + h / 5);
    glEnd();
    // There is no label here to reset the state, so the width and colour are put back by hand.
    glLineWidth(1);
    glColor3f(0, 0, 0);
}

TackTool::TackTool(float x, float y, const float rgb[3], float width, bool constrain,
                   bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {}

void TackTool::drawShape() { drawP1P2Line(*this); }

// The margin is a twentieth of the width from either side: for x = 0 and w = 100 the hand stands
// at 5, or at 95 when mirrored.
void TackTool::handPlacement(float x, float y, float w, float h, bool mirrored, float out[2]) {
    out[0] = mirrored ? x + w - w / 20 : x + w / 20;
    out[1] = y + h - h / 4;
}

void TackTool::drawIcon(float x, float y, float w, float h) {
    // The hand holding a red marker, shrunk to fit the cell.
    static const float kRedMarker[3] = {1, 0, 0};
    float at[2];
    handPlacement(x, y, w, h, mirrorHands, at);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Translating before scaling leaves the offset itself unscaled: a hand point at (10, 0) lands
    // 6 units from the placement, not 10. The push and pop keep this from reaching the label.
    glTranslatef(at[0], at[1], 0);
    glScalef(0.6f, 0.6f, 1);
    drawHandIcon(0, 0, kRedMarker, 0, false, false, mirrorHands);
    glPopMatrix();
    drawLabel("Sharp", x, w, y + 0.95f * h);
}

CurvedTackTool::CurvedTackTool(float x, float y, const float rgb[3], float width, bool constrain,
                               bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {}

void CurvedTackTool::drawShape() { drawP1P2Line(*this); }

// The stem at w / 3 is centred under the box, which spans w / 6 to 3w / 6: for w = 60 the box
// covers 10 to 30 and the stem stands at 20.
void CurvedTackTool::drawIcon(float x, float y, float w, float h) {
    glColor3fv(m_color);
    glLineWidth(3);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x + w / 6, y + h / 6);
    glVertex2f(x + 3 * w / 6, y + h / 6);
    glVertex2f(x + 3 * w / 6, y + 3 * h / 6);
    glVertex2f(x + w / 6, y + 3 * h / 6);
    glEnd();
    glLineWidth(5);
    glBegin(GL_LINE_STRIP);
    glVertex2f(x + w / 3, y + 3 * h / 6);
    glVertex2f(x + w / 3, y + 5 * h / 6);
    glEnd();
    drawLabel("Curved", x, w, y + 0.95f * h);
}

// The arguments are unnamed and dropped; the base's default constructor sets the fields, so the
// icon's m_color does not follow the colour passed in.
ScissorsTool::ScissorsTool(float, float, const float*, float, bool, bool) : CDrawTool() {}

void ScissorsTool::drawShape() { drawP1P2Line(*this); }

void ScissorsTool::drawIcon(float x, float y, float w, float h) {
    glColor3fv(m_color);
    glLineWidth(2);
    glBegin(GL_LINES);
    glVertex2f(x + w / 4, y + h / 4);
    glVertex2f(x + 3 * w / 4, y + 3 * h / 4);
    glVertex2f(x + 3 * w / 4, y + h / 4);
    glVertex2f(x + w / 4, y + 3 * h / 4);
    glEnd();
    drawOutlinedDisc(x + w / 4, y + h / 4, h / 8, 8, false);
    drawOutlinedDisc(x + 3 * w / 4, y + h / 4, h / 8, 8, false);
    drawLabel("Scissors", x, w, y + 0.95f * h);
}

ColorThermometerTool::ColorThermometerTool(float x, float y, const float rgb[3], float width,
                                           bool constrain, bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {}

void ColorThermometerTool::drawIcon(float x, float y, float w, float h) {
    drawLabel("Therm", x, w, y + h / 2);
}
