#include "tools/FigureTools.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "tools/ToolFactory.h"

namespace {

void nameAndType(CDrawTool& t, const char* name, int type) {
    if (name) std::snprintf(t.m_name, sizeof t.m_name, "%s", name);
    t.m_type = type;
}

// The phase runs once round and starts again.
void animateOnce(CDrawTool& t, double step) {
    t.m_bAnimated = 1;
    t.m_bPingPong = 0;
    t.m_phaseStep = step;
}

}  // namespace

spiralTool::spiralTool(float x, float y, const float rgb[3], float width, bool constrain,
                       bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    nameAndType(*this, "spiral", kSpiralToolType);
    m_bAnimated = 1;
    m_bPingPong = 0;
}

eyeBallTool::eyeBallTool(float x, float y, const float rgb[3], float width, bool constrain,
                         bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    nameAndType(*this, nullptr, kEyeBallToolType);
    animateOnce(*this, -0.02);
    m_bConstrain = 1;
}

nFoldTool::nFoldTool(float x, float y, const float rgb[3], float width, bool constrain,
                     bool fromCentre)
    : nFoldTool(x, y, rgb, width, constrain, fromCentre, 4, kN2FoldToolType) {}

nFoldTool::nFoldTool(float x, float y, const float rgb[3], float width, bool constrain,
                     bool fromCentre, int folds, int type)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre), m_folds(folds) {
    nameAndType(*this, "N Fold", type);
    animateOnce(*this, 0.01);
}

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

powerRectsTool::powerRectsTool(float x, float y, const float rgb[3], float width, bool constrain,
                               bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    nameAndType(*this, "power rects", kPowerRectsToolType);
}

void powerRectsTool::setLevel(float level) {
    m_level = std::max(0.0f, std::min(1.0f, level));
}

CLaserTool::CLaserTool(float, float, const float rgb[3]) : bitmapTool(0, 0, rgb) {
    m_type = kLaserToolType;
}

CLaserTool::CLaserTool(const float rgb[3], NoPicture) : bitmapTool(0, 0, rgb, 0, 0, nullptr) {
    m_type = kLaserToolType;
}

CLaserTool::~CLaserTool() { delete m_gauge; }

bool CLaserTool::setPowerLevel(float level) {
    if (!m_gauge) return false;
    m_gauge->setLevel(level);
    return true;
}

placeHolderTool::placeHolderTool(float x, float y, const float rgb[3], float width, bool constrain,
                                 bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    nameAndType(*this, "Place Holder", kPlaceHolderToolType);
}

laserHotSpotTool::laserHotSpotTool(float x, float y, const float rgb[3], float width,
                                   bool constrain, bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    nameAndType(*this, "Place Holder", kLineToolType);
}

void laserHotSpotTool::setRadius(float r) {
    if (r >= 1) return;
    if (r > m_largestRadius) m_largestRadius = r;
    m_radius = r;
    m_p2[0] = m_p1[0] + m_largestRadius;
    m_p2[1] = m_p1[1];
}

// ---- the n-fold pinwheel ------------------------------------------------------

namespace {
// The blade's outer edge bulges ahead of its inner edge: the inner radius
// grows as t squared, the outer one along this cubic (which reaches 0.96 at
// t = 1; the last step is pinned to the tip).
const double kBladeCubic = 7.05973551697184476;
const double kBladeQuadratic = 6.737109183398509;
const double kBladeLinear = 0.6409814138329537;
}  // namespace

void drawNFoldFigure(float cx, float cy, float r0, float r1, int steps, int folds,
                     const float colourA[3], const float colourB[3], int startDegrees,
                     int direction) {
    if (folds < 1 || steps < 1 || !colourA || !colourB) return;
    std::vector<float> colours((size_t)(steps + 1) * 3);
    for (int k = 0; k <= steps; k++)
        for (int i = 0; i < 3; i++)
            colours[(size_t)k * 3 + i] = colourA[i] + (colourB[i] - colourA[i]) * k / steps;
    double s = (360.0 / folds + 180.0 / folds) / steps;
    if (direction != 1) s = -s;
    const double toRadians = M_PI / 180.0;
    for (int j = 0; j < folds; j++) {
        const int base = startDegrees + j * 360 / folds;
        glBegin(GL_TRIANGLE_STRIP);
        for (int k = 0; k <= steps; k++) {
            glColor3fv(&colours[(size_t)k * 3]);
            const double t = (double)k / steps;
            const double a = k == steps ? 1.0 : t * t;
            const double angle = (base + k * s) * toRadians;
            const double r = r0 + (r1 - r0) * a;
            glVertex2d(cx + r * std::cos(angle), cy + r * std::sin(angle));
            if (k < steps) {
                const double t1 = (double)(k + 1) / steps;
                const double b =
                    k + 1 == steps ? 1.0
                                   : t1 * ((kBladeCubic - kBladeQuadratic * t1) * t1 + kBladeLinear);
                const double angle1 = (base + (k + 1) * s) * toRadians;
                const double q = r0 + (r1 - r0) * b;
                glVertex2d(cx + q * std::cos(angle1), cy + q * std::sin(angle1));
            }
        }
        glEnd();
    }
    glColor3f(0, 0, 0);
}
