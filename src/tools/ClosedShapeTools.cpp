#include "tools/ClosedShapeTools.h"

#include <cmath>

#include "tools/ToolFactory.h"

namespace {

void setPasses(CDrawTool& t, bool outlineOn, bool fillOn, const float outline[3],
               const float fill[3]) {
    t.m_bOutline = outlineOn ? 1 : 0;
    t.m_bFill = fillOn ? 1 : 0;
    t.setOutlineColour(outline);
    t.setFillColor(fill);
}

}  // namespace

closedPolyStrokeFillTool::closedPolyStrokeFillTool(float x, float y, bool outlineOn, bool fillOn,
                                                   const float outline[3], const float fill[3],
                                                   float width, bool constrain, bool fromCentre)
    : polyLineTool(x, y, outline, width, constrain, fromCentre) {
    setPasses(*this, outlineOn, fillOn, outline, fill);
    m_type = kClosedPolyStrokeFillToolType;
    m_bClosedOutline = 1;
}

strokeFillRoundedRectTool::strokeFillRoundedRectTool(float x, float y, bool outlineOn, bool fillOn,
                                                     const float outline[3], const float fill[3],
                                                     float width, bool constrain, bool fromCentre)
    : closedPolyStrokeFillTool(x, y, outlineOn, fillOn, outline, fill, width, constrain,
                               fromCentre) {
    m_type = kStrokeFillRoundedRectToolType;
    m_bSelected = 1;
    m_bClosedOutline = 1;
}

strokeFillRectTool::strokeFillRectTool(float x, float y, bool outlineOn, bool fillOn,
                                       const float outline[3], const float fill[3], float width,
                                       bool constrain, bool fromCentre)
    : OvalFillStrokePolyTool(x, y, outlineOn, fillOn, outline, fill, width, constrain, fromCentre) {
    setPasses(*this, outlineOn, fillOn, outline, fill);
    m_type = kStrokeFillRectToolType;
    m_bSelected = 1;
}

strokeDoveTailRectTool::strokeDoveTailRectTool(float x, float y, bool outlineOn, bool fillOn,
                                               const float outline[3], const float fill[3],
                                               float width, bool constrain, bool fromCentre)
    : strokeFillRectTool(x, y, outlineOn, fillOn, outline, fill, width, constrain, fromCentre) {
    m_type = kStrokeDoveTailRectToolType;
    m_bSelected = 1;
    m_bClosedOutline = 1;
}

void strokeDoveTailRectTool::setFraction(float f) {
    if (std::isfinite(f) && f > 0) m_dovetailFraction = f;
}

void strokeDoveTailRectTool::addSteps(int delta) {
    const long n = (long)m_dovetailSteps + delta;
    m_dovetailSteps = n < kMinSteps ? kMinSteps : n > kMaxSteps ? kMaxSteps : (int)n;
}

void strokeDoveTailRectTool::writeTool(FILE* file) {
    polyLineTool::writeTool(file);
    std::fprintf(file, "%d %f %d //steps, fraction, angle\n", m_dovetailSteps, m_dovetailFraction,
                 m_dovetailAngle);
}

bool strokeDoveTailRectTool::readTool(FILE* file, int version) {
    if (!readPolyLineRecord(file, version)) return false;
    int steps = 0, angle = 0;
    float fraction = 0;
    if (std::fscanf(file, "%d%f%d", &steps, &fraction, &angle) != 3)
        return setToolReadError("a dovetail record is cut short");
    if (steps < kMinSteps || steps > kMaxSteps)
        return setToolReadError("a dovetail record has a step count outside 1 to 124");
    if (!std::isfinite(fraction) || !(fraction > 0))
        return setToolReadError("a dovetail record has a fraction that is not a positive number");
    if (angle < kMinAngle || angle > kMaxAngle)
        return setToolReadError("a dovetail record has an angle outside 1 to 179 degrees");
    if (!readRestOfLine(file, nullptr, 200))
        return setToolReadError("a dovetail record is cut short in its last line");
    m_dovetailSteps = steps;
    m_dovetailFraction = fraction;
    m_dovetailAngle = angle;
    return true;
}
