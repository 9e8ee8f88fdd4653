/*
 * Implements figure tools that paint themselves from their two drag points, m_p1 and m_p2, and in
 * several cases from an animation phase. Constructors set the name, type and animation fields
 * through small shared helpers; drawShape then reads the current points and phase on each call.
 * Most icons are made by moving the tool's own drag points into the icon box and drawing the real
 * shape. The laser tool is a bitmap that owns a power gauge, and the hot spot carries two radii
 * beside the usual tool data.
 */
#include "tools/FigureTools.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw/DrawArrows.h"
#include "draw/DrawDiscs.h"
#include "draw/NFoldFigure.h"
#include "draw/TextHelpers.h"
#include "tools/FigureHelpers.h"
#include "tools/ShapeTools.h"
#include "tools/ToolFactory.h"

namespace {

// A null name leaves m_name as it is. A name too long for the array is cut off but still
// terminated.
void nameAndType(CDrawTool& t, const char* name, int type) {
    if (name) std::snprintf(t.m_name, sizeof t.m_name, "%s", name);
    t.m_type = type;
}

// The phase runs once round and starts again.
void animateOnce(CDrawTool& t, double step) {
    // The shapes here multiply the phase by 360 to get degrees, so a step of 0.01 turns them by
    // 3.6 degrees. A negative step turns them the other way.
    t.m_bAnimated = 1;
    t.m_bPingPong = 0;
    t.m_phaseStep = step;
}

// The icon of the turning figures: centred in the icon box, reaching to
// five sixths of it, drawn whole.
void turningFigureIcon(CDrawTool& t, float x, float y, float w, float h) {
    // Overwrites the tool's drag points and does not put them back. For a box 60 wide at x = 0,
    // the centre is at 30 and the second point at 50.
    t.m_p1[0] = x + w / 2;
    t.m_p1[1] = y + h / 2;
    t.m_p2[0] = x + 5 * w / 6;
    t.m_p2[1] = y + 5 * h / 6;
    t.draw(false);
}

void placeHolderIcon(float x, float y, float w, float h) {
    glColor3f(0, 0, 0);
    drawString12("Place", x + w / 6, y + h / 3);
    drawString12("Holder", x + w / 6, y + 2 * h / 3);
}

}  // namespace

spiralTool::spiralTool(float x, float y, const float rgb[3], float width, bool constrain,
                       bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    nameAndType(*this, "spiral", kSpiralToolType);
    // Set by hand rather than through animateOnce, so m_phaseStep keeps the value the base class
    // gave it.
    m_bAnimated = 1;
    m_bPingPong = 0;
}

// The colours are fixed, so m_color has no effect on this shape.
void spiralTool::drawShape() {
    static const float kOutline[3] = {0, 0, 0};
    static const float kFill[4] = {1, 1, 0, 0};
    drawAngleSector(TilePoint{m_p1[0], m_p1[1]}, TilePoint{m_p2[0], m_p2[1]}, 90, kOutline, kFill, 1);
}

void spiralTool::drawIcon(float x, float y, float w, float h) { turningFigureIcon(*this, x, y, w, h); }

eyeBallTool::eyeBallTool(float x, float y, const float rgb[3], float width, bool constrain,
                         bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    nameAndType(*this, nullptr, kEyeBallToolType);
    animateOnce(*this, -0.02);
    // Overrides the constrain argument that was passed to the base class.
    m_bConstrain = 1;
}

void eyeBallTool::drawShape() {
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    glColor3f(1, 1, 1);
    drawEllipse(x, y, x + w, y + h, 40, true, 1, nullptr);
    glColor3f(0, 0, 0);
    drawEllipse(x, y, x + w, y + h, 40, false, 1, nullptr);
    const float cx = x + w / 2, cy = y + h / 2;
    const float dx = m_p2[0] - m_p1[0], dy = m_p2[1] - m_p1[1];
    const float length = std::hypot(dx, dy);
    // A click without a drag looks nowhere: the pupil sits in the middle.
    float qx = cx, qy = cy;
    // The box's size, not its signed extent: a drag to the left or down
    // gives a box of negative size, and the pupil must still follow the drag.
    if (length > 0) {
        // The shift is a fifth of the box along the drag direction. In a square box of 10 it is 2,
        // and with the pupil's radius of about 2.7 that stays inside the eye's radius of 5.
        qx = cx + std::fabs(w) * (dx / length) / 5;
        qy = cy + std::fabs(h) * (dy / length) / 5;
    }
    // The turn applies only while animating; at rest the pupil looks along the drag.
    if (m_bAnimating) rotatePointAbout(qx, qy, cx, cy, (float)(m_phase * 360));
    // These may be negative after a backwards drag, which merely swaps the two corners given to
    // drawEllipse.
    const float rx = w / 3.7f, ry = h / 3.7f;
    glColor3fv(m_color);
    drawEllipse(qx - rx, qy - ry, qx + rx, qy + ry, 40, true, 1, nullptr);
    glColor3f(0, 0, 0);
}

void eyeBallTool::drawIcon(float x, float y, float w, float h) {
    // Places the drag points on the middle half of the icon box, again without restoring them.
    m_p1[0] = x + w / 4;
    m_p1[1] = y + h / 4;
    m_p2[0] = x + 3 * w / 4;
    m_p2[1] = y + 3 * h / 4;
    drawShape();
}

nFoldTool::nFoldTool(float x, float y, const float rgb[3], float width, bool constrain,
                     bool fromCentre)
    : nFoldTool(x, y, rgb, width, constrain, fromCentre, 4, kN2FoldToolType) {}

// The shared constructor: the fixed-fold classes below differ only in the fold count and type they
// pass here.
nFoldTool::nFoldTool(float x, float y, const float rgb[3], float width, bool constrain,
                     bool fromCentre, int folds, int type)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre), m_folds(folds) {
    nameAndType(*this, "N Fold", type);
    animateOnce(*this, 0.01);
}

// Both sizes come from the horizontal drag alone; vertical movement changes nothing. The angle
// falls as the phase rises: a phase of 0.25 gives 270.
void nFoldTool::drawShape() {
    static const float kWhite[3] = {1, 1, 1};
    const float dx = m_p2[0] - m_p1[0];
    drawNFoldFigure(m_p1[0], m_p1[1], dx / 3, dx, 16, m_folds, kWhite, m_color,
                    360 - (int)(m_phase * 360), 0);
}

void nFoldTool::drawIcon(float x, float y, float w, float h) { turningFigureIcon(*this, x, y, w, h); }

n2FoldTool::n2FoldTool(float x, float y, const float rgb[3], float width, bool constrain,
                       bool fromCentre)
    : nFoldTool(x, y, rgb, width, constrain, fromCentre, 2, kN2FoldToolType) {}
n3FoldTool::n3FoldTool(float x, float y, const float rgb[3], float width, bool constrain,
                       bool fromCentre)
    : nFoldTool(x, y, rgb, width, constrain, fromCentre, 3, kN3FoldToolType) {}
n4FoldTool::n4FoldTool(float x, float y, const float rgb[3], float width, bool constrain,
                       bool fromCentre)
    : nFoldTool(x, y, rgb, width, constrain, fromCentre, 4, kN4FoldToolType) {}
n6FoldTool::n6FoldTool(float x, float y, const float rgb[3], float width, bool constrain,
                       bool fromCentre)
    : nFoldTool(x, y, rgb, width, constrain, fromCentre, 6, kN6FoldToolType) {}

colorHexTool::colorHexTool(float x, float y, const float rgb[3], float width, bool constrain,
                           bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    nameAndType(*this, "colorHex", kColorHexToolType);
    animateOnce(*this, 0.01);
}

void colorHexTool::drawShape() {
    // The angle is cut to whole degrees, so phases of 0.01, 0.02 and 0.03 give 3, 7 and 10.
    drawColorHex(m_p1[0], m_p1[1], m_p2[0], m_p2[1], (int)(m_phase * 360));
}

void colorHexTool::drawIcon(float x, float y, float w, float h) {
    turningFigureIcon(*this, x, y, w, h);
}

powerRectsTool::powerRectsTool(float x, float y, const float rgb[3], float width, bool constrain,
                               bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    nameAndType(*this, "power rects", kPowerRectsToolType);
}

void powerRectsTool::setLevel(float level) {
    m_level = std::max(0.0f, std::min(1.0f, level));
}

// Draws the gauge as upright bars lit from the right, first the filled quads and then a black
// outline round each.
void powerRectsTool::drawShape() {
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    const int n = std::max(1, m_bars);
    // A bar takes three quarters of the pitch and the gap the rest, with no gap after the last
    // bar. For 4 bars in a width of 15 the pitch is 4: four bars of 3 and three gaps of 1. Holding
    // n to at least 1 keeps the divisor positive.
    const float pitch = 4 * w / (4 * n - 1);
    const float bar = 0.75f * pitch;
    // Rounds to the nearest bar: a level of 0.4 with 4 bars is 2.1 and lights 2.
    const int lit = (int)(m_level * n + 0.5f);
    auto quad = [&](int i) {
        const float right = x + w - i * pitch;
        glVertex2f(right, y);
        glVertex2f(right - bar, y);
        glVertex2f(right - bar, y + h);
        glVertex2f(right, y + h);
    };
    glBegin(GL_QUADS);
    for (int i = 0; i < n; i++) {
        if (i < lit)
            glColor3fv(m_color);
        else
            glColor3f(0, 0, 0);
        quad(i);
    }
    glEnd();
    glColor3f(0, 0, 0);
    for (int i = 0; i < n; i++) {
        // Each outline needs its own begin and end, or the loop would run on from one bar to the
        // next.
        glBegin(GL_LINE_LOOP);
        quad(i);
        glEnd();
    }
}

CLaserTool::CLaserTool(float, float, const float rgb[3]) : bitmapTool(0, 0, rgb) {
    m_type = kLaserToolType;
}

CLaserTool::CLaserTool(const float rgb[3], NoPicture) : bitmapTool(0, 0, rgb, 0, 0, nullptr) {
    m_type = kLaserToolType;
}

// The gauge made in draw belongs to this tool.
CLaserTool::~CLaserTool() { delete m_gauge; }

// Returns false, and forgets the level, until the first draw has made the gauge. Callers who need
// the level to stick must draw first or try again.
bool CLaserTool::setPowerLevel(float level) {
    if (!m_gauge) return false;
    m_gauge->setLevel(level);
    return true;
}

void CLaserTool::draw(bool skipRaster) {
    bitmapTool::draw(skipRaster);
    // The gauge is made on the first draw, from the bitmap's box at that moment. With left 0 and a
    // width of 100 it spans 3.75 to 67.5; with bottom 0 and a height of 60 it spans 10 to 40.
    if (!m_gauge) {
        static const float kRed[3] = {1, 0, 0};
        const float left = getLeft(), w = getWidth(), h = getHeight();
        const float bottom = getTop() - h;
        m_gauge = new powerRectsTool(left + 0.75f * w / 20, bottom + h / 6, kRed, 1, false, false);
        m_gauge->setP2(left + 0.75f * w * 9 / 10, bottom + 2 * h / 3);
    }
    // Drawn after the bitmap so that it lies on top of it.
    m_gauge->draw(false);
}

placeHolderTool::placeHolderTool(float x, float y, const float rgb[3], float width, bool constrain,
                                 bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    nameAndType(*this, "Place Holder", kPlaceHolderToolType);
}

// Draws nothing in the picture; the tool shows itself only through its icon.
void placeHolderTool::drawShape() {}

void placeHolderTool::drawIcon(float x, float y, float w, float h) { placeHolderIcon(x, y, w, h); }

laserHotSpotTool::laserHotSpotTool(float x, float y, const float rgb[3], float width,
                                   bool constrain, bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    nameAndType(*this, "Place Holder", kLineToolType);
}

// The two radii are carried over by hand after copyRecordInto has done its part. A null from that
// call is passed on to the caller.
CDrawTool* laserHotSpotTool::duplicate() {
    auto* copy = static_cast<laserHotSpotTool*>(
        copyRecordInto(new laserHotSpotTool(0, 0, m_color, m_lineWidth, false, false)));
    if (copy) {
        copy->m_largestRadius = m_largestRadius;
        copy->m_radius = m_radius;
    }
    return copy;
}

// A tool of another class makes the cast give null, and so counts as different. The radii are
// compared before the base class is asked.
bool laserHotSpotTool::sameAs(CDrawTool& other) {
    const auto* spot = dynamic_cast<const laserHotSpotTool*>(&other);
    return spot && spot->m_radius == m_radius && spot->m_largestRadius == m_largestRadius &&
           CDrawTool::sameAs(other);
}

// Radii of 1 or more are ignored. The largest radius only ever grows: after 0.3 and then 0.1 it is
// still 0.3 while m_radius is 0.1. The second drag point follows the largest one, so the drag
// spans the whole disc.
void laserHotSpotTool::setRadius(float r) {
    if (r >= 1) return;
    if (r > m_largestRadius) m_largestRadius = r;
    m_radius = r;
    m_p2[0] = m_p1[0] + m_largestRadius;
    m_p2[1] = m_p1[1];
}

void laserHotSpotTool::rimColour(float out[4]) const {
    out[0] = 1, out[1] = 0, out[2] = 0, out[3] = 0.8f;
    // Below the largest radius the rim fades from red towards grey as the spot shrinks. A radius
    // of 0.1 against 0.4 gives d = 0.75, a red of 0.4, green and blue of 0.225 and an alpha of
    // 0.825. Two zero radii fail this test, so they cannot divide by zero.
    if (m_largestRadius > m_radius) {
        const float d = 1 - m_radius / m_largestRadius;
        out[0] = (1 - d) * 0.7f + 0.3f * d;
        out[1] = 0.3f * d;
        out[2] = 0.3f * d;
        out[3] = (1 - d) * 0.6f + 0.9f * d;
    }
}

void laserHotSpotTool::drawShape() {
    static const float kCentre[4] = {0.9f, 0.9f, 0.9f, 0.8f};
    float rim[4];
    rimColour(rim);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The disc has the largest radius, not the current one, which shows only through the rim
    // colour. Blending is on just for this call because both colours are partly transparent.
    drawShadedDisc(m_p1[0], m_p1[1], m_largestRadius, 36, rim, kCentre);
    glDisable(GL_BLEND);
    glColor3f(0, 0, 0);
}

void laserHotSpotTool::drawIcon(float x, float y, float w, float h) { placeHolderIcon(x, y, w, h); }

// Goes by class, not by m_type, because the hot spot carries kLineToolType and the number alone
// would not single it out. A null tool gives false.
bool isLeftOutOfFiles(const CDrawTool* tool) {
    return dynamic_cast<const laserHotSpotTool*>(tool) != nullptr;
}
