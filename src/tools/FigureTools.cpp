#include "tools/FigureTools.h"

#include <algorithm>
#include <cstring>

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
