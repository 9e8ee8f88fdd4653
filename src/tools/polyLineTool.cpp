#include "tools/polyLineTool.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#include "tools/ToolFactory.h"

polyLineTool::polyLineTool(float x, float y, const float rgb[3], float width, bool constrain,
                           bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    std::memset(m_points, 0, sizeof m_points);
    std::memset(m_curveFlags, 0, sizeof m_curveFlags);
    std::memset(m_savedPoints, 0, sizeof m_savedPoints);
    std::memset(m_savedCurveFlags, 0, sizeof m_savedCurveFlags);
    m_numPoints = 2;
    m_points[0] = m_points[1] = TilePoint{x, y};
    m_type = kPolyLineToolType;
    m_bSelected = 1;
    m_bVectorTool = 1;
    m_bCloneable = 1;
    m_grabbedPoint = -1;
    m_pathLength = 0;
}

CDrawTool* polyLineTool::cloneTool() {
    CDrawTool* copy = CDrawTool::cloneTool();
    if (auto* poly = dynamic_cast<polyLineTool*>(copy))
        poly->setPointsAndFlags(m_numPoints, m_bClosed != 0, m_points, m_curveFlags);
    return copy;
}

void polyLineTool::translate(float dx, float dy) {
    CDrawTool::translate(dx, dy);
    for (int i = 0; i < m_numPoints; i++) {
        m_points[i].h += dx;
        m_points[i].v += dy;
    }
    m_numRenderPoints = 0;
}

void polyLineTool::setP2(float x, float y) {
    CDrawTool::setP2(x, y);
    if (m_numPoints > 0) m_points[m_numPoints - 1] = TilePoint{x, y};
    m_numRenderPoints = 0;
}

void polyLineTool::setPointsAndFlags(int count, bool closed, const TilePoint* points,
                                     const unsigned char* flags) {
    if (count < 0) count = 0;
    if (count > MAX_POINTS) count = MAX_POINTS;
    for (int i = 0; i < count; i++) {
        m_points[i] = points[i];
        m_curveFlags[i] = flags ? (flags[i] ? 1 : 0) : 0;
    }
    m_numPoints = count;
    m_bClosed = closed ? 1 : 0;
    m_numRenderPoints = 0;
}

void polyLineTool::writeTool(FILE* file) {
    CDrawTool::writeTool(file);
    std::fprintf(file, "%d\n", m_numPoints);
    for (int i = 0; i < m_numPoints; i++)
        std::fprintf(file, "%f %f %d\n", m_points[i].h, m_points[i].v, m_curveFlags[i] ? 1 : 0);
}

bool polyLineTool::readPointLines(FILE* file, bool withFlags, unsigned char flagForAll) {
    int n = 0;
    if (std::fscanf(file, "%d", &n) != 1)
        return setToolReadError("a point list is cut short before its point count");
    if (n < 0 || n > MAX_POINTS)
        return setToolReadError("a point list holds a point count outside 0 to 6000");
    std::vector<TilePoint> points((size_t)n);
    std::vector<unsigned char> flags((size_t)n, flagForAll);
    for (int i = 0; i < n; i++) {
        int flag = flagForAll;
        const int got = withFlags ? std::fscanf(file, "%f %f %d", &points[i].h, &points[i].v, &flag)
                                  : std::fscanf(file, "%f %f", &points[i].h, &points[i].v);
        if (got != (withFlags ? 3 : 2)) return setToolReadError("a point list is cut short");
        if (!std::isfinite(points[i].h) || !std::isfinite(points[i].v))
            return setToolReadError("a point list holds a number that is not finite");
        if (flag != 0 && flag != 1)
            return setToolReadError("a point list holds a point kind other than 0 or 1");
        flags[i] = (unsigned char)flag;
    }
    std::copy(points.begin(), points.end(), m_points);
    std::copy(flags.begin(), flags.end(), m_curveFlags);
    m_numPoints = n;
    m_numRenderPoints = 0;
    return true;
}

bool polyLineTool::readPolyLineRecord(FILE* file, int version) {
    if (!readBaseRecord(file, version)) return false;
    m_bSelected = 0;
    if (version > 10 && !readPointLines(file, true, 0)) return false;
    m_bClosed = 0;
    return true;
}

bool polyLineTool::readTool(FILE* file, int version) { return readPolyLineRecord(file, version); }

bool readRestOfLine(FILE* file, std::string* text, size_t maxChars) {
    std::string line;
    for (;;) {
        const int c = std::getc(file);
        if (c == EOF || c == '\0') return false;
        if (c == '\n') break;
        line.push_back((char)c);
        if (line.size() > maxChars + 1) return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > maxChars) return false;
    if (text) *text = line;
    return true;
}
