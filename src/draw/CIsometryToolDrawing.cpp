// Drawing of the isometry tools.  Every drawing leaves the colour black, the
// line width 1 and blending and stipple off.
#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/ViewMapping.h"
#include "draw/CIsometryTool.h"
#include "draw/DrawArrows.h"
#include "draw/DrawDiscs.h"
#include "draw/TextHelpers.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "base/CRectF.h"

namespace {

const float kBlack[3] = {0, 0, 0};
const float kWhite[3] = {1, 1, 1};
const float kTranslucentGreen[4] = {0.7f, 1.0f, 0.7f, 0.4f};

// centre + (radius, 0) turned counter-clockwise by the degrees.
TilePoint onCircle(const TilePoint& centre, float radius, float degrees) {
    // The degrees may be negative or beyond a full turn; the rotation tool passes values down to
    // -360 to go clockwise.
    const double a = degrees * M_PI / 180.0;
    return TilePoint{static_cast<float>(centre.h + radius * std::cos(a)),
                     static_cast<float>(centre.v + radius * std::sin(a))};
}

// The isometry arrow needs a direction for its head: nothing to draw while
// the tip still sits on the tail.
void drawArrowIfLong(const TilePoint& a, const TilePoint& b, float t, bool flip) {
    // Coincident points give the arrow no direction, so this test holds for both kinds of arrow.
    if (a.h == b.h && a.v == b.v) return;
    // Written as a negated comparison so that a NaN length or fraction also draws nothing; flip
    // arrows skip the test and are drawn even at t = 0.
    if (!flip && !(t * std::hypot(b.h - a.h, b.v - a.v) > 0)) return;
    drawIsometryArrow(a, b, t, flip);
}

}  // namespace

// r is half the side of the square whose diagonals are drawn; colour and line width are the
// caller's.
void CIsometryTool::drawDiagonalCross(float x, float y, float r) {
    glBegin(GL_LINES);
    glVertex2f(x + r, y + r);
    glVertex2f(x - r, y - r);
    glVertex2f(x - r, y + r);
    glVertex2f(x + r, y - r);
    glEnd();
}

void CIsometryTool::drawTickCircle(float cx, float cy, float radius, float length, int step) {
    // A step of 0 would keep the loop below from ever ending.
    if (step < 1) return;
    for (int a = 0; a < 360; a += step) {
        const bool major = a % 45 == 0;
        const float half = major ? length / 2 : length / 4;
        // The width cannot change between glBegin and glEnd, so each tick gets its own pair.
        glLineWidth(major ? 2.0f : 1.0f);
        const TilePoint c{cx, cy};
        const TilePoint inner = onCircle(c, radius - half, static_cast<float>(a));
        const TilePoint outer = onCircle(c, radius + half, static_cast<float>(a));
        glBegin(GL_LINES);
        glVertex2f(inner.h, inner.v);
        glVertex2f(outer.h, outer.v);
        glEnd();
    }
    glLineWidth(1);
}

void CIsometryTool::drawHandleDisc(float x, float y) {
    drawColoredDisc(x, y, view_cm_scale / 5, 16, kBlack, kWhite);
}

// Stops before handle 2, which the rotation tool draws itself in another shape.
void CIsometryTool::drawHandles() const {
    for (int i = 0; i < 2; i++)
        if (m_bHandleVisible[i]) drawHandleDisc(m_pt[i].h, m_pt[i].v);
}

void CIsometryTool::draw(const CRectF&, float, bool) {
    // Handle 1 mirrored through handle 0, which makes handle 0 the middle of the line: handles (1,
    // 1) and (3, 2) give (-1, 0).
    const TilePoint far{2 * m_pt[0].h - m_pt[1].h, 2 * m_pt[0].v - m_pt[1].v};
    glColor3f(0, 0, 0);
    glBegin(GL_LINE_STRIP);
    glVertex2f(m_pt[1].h, m_pt[1].v);
    glVertex2f(m_pt[0].h, m_pt[0].v);
    glVertex2f(far.h, far.v);
    glEnd();
    drawHandles();
}

void CIsometryToolTranslation::draw(const CRectF&, float t, bool) {
    drawArrowIfLong(m_pt[0], m_pt[1], t, false);
    drawHandles();
    glColor3f(0, 0, 0);
}

void CIsometryToolReflect::draw(const CRectF& view, float, bool) {
    const float rect[4] = {view.left, view.bottom, view.right, view.top};
    drawExtendedHighlightedLine(m_pt[0], m_pt[1], rect);
    drawHandles();
    glColor3f(0, 0, 0);
}

void CIsometryToolGlide::draw(const CRectF& view, float t, bool) {
    const float rect[4] = {view.left, view.bottom, view.right, view.top};
    drawExtendedHighlightedLine(m_pt[0], m_pt[1], rect);
    // Passing true for flip keeps the arrow visible at t = 0, unlike the translation's.
    drawArrowIfLong(m_pt[0], m_pt[1], t, true);
    glLineWidth(1);
    drawHandles();
    glColor3f(0, 0, 0);
}

void CIsometryToolRotate::drawRotationArrowHead(float towardX, float towardY, float tipX,
                                                float tipY) const {
    const float dx = towardX - tipX, dy = towardY - tipY;
    const float length = std::hypot(dx, dy);
    // Without a direction the division below would give non-finite points.
    if (!(length > 0)) return;
    const TilePoint tip{tipX, tipY};
    // Both barbs start as this point, s / 2 from the tip towards `toward`, and are then turned
    // about the tip to stand 60 degrees apart, unevenly about that direction.
    const TilePoint d{tipX + dx / length * view_cm_scale / 2, tipY + dy / length * view_cm_scale / 2};
    TilePoint barb1 = d, barb2 = d;
    rotatePointAboutXY(tipX, tipY, barb1, m_bCounterClockwise ? -40 : -20);
    rotatePointAboutXY(tipX, tipY, barb2, m_bCounterClockwise ? 20 : 40);
    glBegin(GL_LINE_STRIP);
    glVertex2f(barb1.h, barb1.v);
    glVertex2f(tip.h, tip.v);
    glVertex2f(barb2.h, barb2.v);
    glEnd();
}

// Drawing also updates the tool: it sets the arm length from the current scale and moves handle 1,
// and handle 2 while visible, so their stored positions follow the zoom only once drawn.
void CIsometryToolRotate::draw(const CRectF&, float t, bool highlight) {
    const float s = view_cm_scale;
    const int Ai = static_cast<int>(getRotationAngle());
    m_armLength = 2.5f * s;
    const TilePoint& c = m_pt[0];

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawDiscRGBA(c.h, c.v, 1.1f * m_armLength, 36, kTranslucentGreen);
    glDisable(GL_BLEND);

    // Puts handle 1 back on the arm circle at the truncated angle, so a fraction of a degree left
    // by a drag is dropped here.
    m_pt[1] = onCircle(c, m_armLength, static_cast<float>(Ai));
    TilePoint E = m_pt[1];
    TilePoint S = onCircle(c, 0.8f * m_armLength, static_cast<float>(Ai - 360));
    // Until the animation ends, arm and arrow head sweep clockwise from +x. With Ai = 90 and t =
    // 0.5 both stand at -135 degrees; at t = 1 they reach -270, which is 90 again.
    if (t < 0.999f) {
        E = onCircle(c, m_armLength, t * (Ai - 360));
        S = onCircle(c, 0.8f * m_armLength, t * (Ai - 360));
    }

    // The clockwise turn so far as a positive number, also used as the label: Ai = 90 gives 135 at
    // t = 0.5 and 270 at the end.
    const int sweep = static_cast<int>(t * (360 - Ai));
    glLineWidth(2);
    drawArcArrow(c.h, c.v, 0.8f * m_armLength, std::max(5, std::abs(360 - Ai) / 5), false, 0, sweep);
    glLineWidth(2);
    // The open head at S points on along the clockwise tangent.
    drawRotationArrowHead(S.h - (S.v - c.v), S.v + (S.h - c.h), S.h, S.v);
    glBegin(GL_LINE_STRIP);
    glVertex2f(c.h + m_armLength, c.v);
    glVertex2f(c.h, c.v);
    glVertex2f(E.h, E.v);
    glEnd();
    glLineWidth(1);
    drawTickCircle(c.h, c.v, 0.9f * m_armLength, m_armLength / 10, 15);

    // At Ai = 0 the sweep would count up to 360, so the label stays at 0 instead.
    drawInt(Ai == 0 ? 0 : sweep, c.h + s / 2, c.v - s / 4, kFontTimesRoman24);
    if (m_labelNumber != 0) drawInt(m_labelNumber, c.h - s / 8, c.v + s, kFontHelvetica18);

    if (highlight) glLineWidth(4);
    if (m_bHandleVisible[0]) drawHandleDisc(c.h, c.v);
    // Drawn at E, not at m_pt[1], so the disc rides on the moving arm while the stored handle
    // keeps its final place.
    if (m_bHandleVisible[1]) drawHandleDisc(E.h, E.v);
    if (m_bHandleVisible[2]) {
        // The flip switch sits 2s above the centre and is placed anew at each draw, so it follows
        // the centre when the tool moves.
        m_pt[2] = TilePoint{c.h, c.v + 2 * s};
        drawColoredDisc(m_pt[2].h, m_pt[2].v, s / 3, 4, kBlack, kWhite);
        if (m_bFlipOverY) {
            glLineWidth(2);
            drawDiagonalCross(m_pt[2].h, m_pt[2].v, s / 4);
        }
    }
    glLineWidth(1);
    glColor3f(0, 0, 0);
}
