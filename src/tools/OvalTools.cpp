#include "tools/OvalTools.h"

#include <cmath>

#include "tools/ToolFactory.h"

OvalPolyTool::OvalPolyTool(float x, float y, const float rgb[3], float width, bool constrain,
                           bool fromCentre)
    : polyLineTool(x, y, rgb, width, constrain, fromCentre) {
    m_type = kOvalPolyToolType;
    m_numEdgePts = kMaxEdgePoints;
}

OvalFillStrokePolyTool::OvalFillStrokePolyTool(float x, float y, bool outlineOn, bool fillOn,
                                               const float outline[3], const float fill[3],
                                               float width, bool constrain, bool fromCentre)
    : OvalPolyTool(x, y, fill, width, constrain, fromCentre) {
    m_bOutline = outlineOn ? 1 : 0;
    m_bFill = fillOn ? 1 : 0;
    setOutlineColour(outline);
    setFillColor(fill);
    m_type = kOvalFillStrokePolyToolType;
    m_numEdgePts = kMaxEdgePoints;
}

OvalSpecialPolyTool::OvalSpecialPolyTool(float x, float y, const float rgb[3], float width,
                                         bool constrain, bool fromCentre, int numEdgePts)
    : OvalPolyTool(x, y, rgb, width, constrain, fromCentre) {
    setNumEdgePts(numEdgePts);
    m_shapeRatio = 0.94f;
    m_type = kOvalSpecialPolyToolType;
}

void OvalSpecialPolyTool::setNumEdgePts(int n) {
    m_numEdgePts = n < kMinEdgePoints ? kMinEdgePoints : n > kMaxSpecialEdgePoints ? kMaxSpecialEdgePoints : n;
    m_numRenderPoints = 0;
}

void OvalSpecialPolyTool::setShapeRatio(float r) {
    if (std::isfinite(r) && r > 0) m_shapeRatio = r;
    m_numRenderPoints = 0;
}

void OvalSpecialPolyTool::writeTool(FILE* file) {
    polyLineTool::writeTool(file);
    std::fprintf(file, "%d\n", m_numEdgePts);
    std::fprintf(file, "%f\n", m_shapeRatio);
}

bool OvalSpecialPolyTool::readTool(FILE* file, int version) {
    if (!readPolyLineRecord(file, version)) return false;
    int n = 0;
    float ratio = 0;
    if (std::fscanf(file, "%d", &n) != 1 || std::fscanf(file, "%f", &ratio) != 1)
        return setToolReadError("a scalloped oval record is cut short");
    if (n < kMinEdgePoints || n > kMaxSpecialEdgePoints)
        return setToolReadError("a scalloped oval has an edge point count outside 3 to 100");
    if (!std::isfinite(ratio) || !(ratio > 0))
        return setToolReadError("a scalloped oval has a shape ratio that is not a positive number");
    if (!readRestOfLine(file, nullptr, 200))
        return setToolReadError("a scalloped oval record is cut short in its last line");
    m_numEdgePts = n;
    m_shapeRatio = ratio;
    m_numRenderPoints = 0;
    return true;
}

MirrorSpecialPolyTool::MirrorSpecialPolyTool(float x, float y, const float rgb[3], float width,
                                             bool constrain, bool fromCentre)
    : polyLineTool(x, y, rgb, width, constrain, fromCentre) {
    m_mirrorX = x;
    m_type = kMirrorSpecialPolyToolType;
}

void MirrorSpecialPolyTool::setP2(float x, float y) {
    m_p2[0] = x;
    m_p2[1] = y;
    if (m_numPoints > 1) m_points[1] = TilePoint{x, y};
    m_numRenderPoints = 0;
}

bool MirrorSpecialPolyTool::readTool(FILE* file, int version) {
    if (!readPolyLineRecord(file, version)) return false;
    if (m_numPoints > 0) m_mirrorX = m_points[0].h;
    return true;
}
