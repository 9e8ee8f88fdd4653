#include "tools/PencilTools.h"

#include <cmath>

#include "tools/ToolFactory.h"

pencilTool::pencilTool(float x, float y, const float rgb[3], float width, bool constrain,
                       bool fromCentre, bool curvePoints)
    : polyLineTool(x, y, rgb, width, constrain, fromCentre) {
    m_numPoints = 1;
    m_points[0] = TilePoint{x, y};
    m_curveFlags[0] = 0;
    m_type = kPencilToolType;
    m_bVectorTool = 1;
    m_bCurvePoints = curvePoints ? 1 : 0;
    m_bClosedOutline = 0;
}

bool pencilTool::isBiggerThan(float size) {
    return m_numPoints > 2 || CDrawTool::isBiggerThan(size);
}

bool pencilTool::readTool(FILE* file, int version) {
    if (version > 17) return readPolyLineRecord(file, version);
    if (!readBaseRecord(file, version)) return false;
    m_bSelected = 0;
    if (version > 10 && !readPointLines(file, false, m_bCurvePoints)) return false;
    m_bClosed = 0;
    return true;
}

morphPathPoly::morphPathPoly(float x, float y, const float rgb[3], float width, bool constrain,
                             bool fromCentre)
    : polyLineTool(x, y, rgb, width, constrain, fromCentre) {
    m_type = kMorphPathPolyType;
    m_bLockEndPoints = 1;
}

void morphPathPoly::writeTool(FILE* file) {
    polyLineTool::writeTool(file);
    std::fprintf(file, "%f %f\n", m_segmentA.h, m_segmentA.v);
    std::fprintf(file, "%f %f\n", m_segmentB.h, m_segmentB.v);
}

bool morphPathPoly::readTool(FILE* file, int version) {
    if (!readPolyLineRecord(file, version)) return false;
    TilePoint a, b;
    if (std::fscanf(file, "%f%f%f%f", &a.h, &a.v, &b.h, &b.v) != 4)
        return setToolReadError("a morph path record is cut short in its segment");
    if (!std::isfinite(a.h) || !std::isfinite(a.v) || !std::isfinite(b.h) || !std::isfinite(b.v))
        return setToolReadError("a morph path segment holds a number that is not finite");
    setSegment(a, b);
    return true;
}
