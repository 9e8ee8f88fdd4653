#include "tools/polyLineTool.h"

#include <GL/glew.h>

#include <cmath>
#include <algorithm>
#include <cstring>

#include "tile/heesch_base.h"
#include "tools/ToolFactory.h"

namespace {
// The most points the spline makes of one control-point segment: 10 in the
// uniform mode, at most 15 between two control points in the adaptive one.
const int kMostPointsPerSegment = 16;
}  // namespace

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
    m_numRenderPoints = 0;
    m_numClippedPoints = 0;
    m_bClosed = 0;
    m_bLockEndPoints = 0;
    m_bDraggingBody = 0;
    allocRenderArrays(MAX_POINTS);
}

polyLineTool::~polyLineTool() = default;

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

bool polyLineTool::setPointsAndFlags(int count, bool closed, const TilePoint* points,
                                     const unsigned char* flags) {
    if (count < 0 || count > MAX_POINTS || (count > 0 && !points)) return false;
    for (int i = 0; i < count; i++) {
        m_points[i] = points[i];
        m_curveFlags[i] = flags ? (flags[i] ? 1 : 0) : 0;
    }
    m_numPoints = count;
    m_bClosed = closed ? 1 : 0;
    m_numRenderPoints = 0;
    return true;
}

int polyLineTool::getControlPoints(TilePoint* out) const {
    if (!out) return 0;
    std::copy(m_points, m_points + m_numPoints, out);
    return m_numPoints;
}

// ---- the render path ------------------------------------------------------------

int polyLineTool::allocRenderArrays(int n) {
    if (n < 0) n = 0;
    m_renderPoints.assign((size_t)n, TilePoint{0, 0});
    m_renderTypes.assign((size_t)n, 0);
    m_penDown.assign((size_t)n, 1);
    m_segmentLengths.assign((size_t)n, 0.0f);
    return n;
}

void polyLineTool::buildRenderPoints() {
    const int count = m_numPoints;
    const int need = count > 1 ? 1 + (count - 1) * kMostPointsPerSegment : count;
    if (need > (int)m_renderPoints.size()) allocRenderArrays(need);
    int written = 0;
    if (count > 0)
        splineSmoothRuns(m_points, m_curveFlags, count, m_renderPoints.data(), m_renderTypes.data(),
                         written, kRenderSteps, (int)m_renderPoints.size());
    m_numRenderPoints = written;
    std::fill(m_penDown.begin(), m_penDown.end(), (unsigned char)1);
    normaliseExtent();
    m_numClippedPoints = 0;
    computePathLengths();
}

void polyLineTool::computePathLengths() {
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    float total = 0;
    for (int i = 0; i + 1 < n; i++) {
        const float d = std::hypot(m_renderPoints[i + 1].h - m_renderPoints[i].h,
                                   m_renderPoints[i + 1].v - m_renderPoints[i].v);
        m_segmentLengths[i] = d;
        total += d;
    }
    m_pathLength = total;
    // Replay traces the same distance per step whatever the tool's size; a
    // path of no length keeps the speed it had.
    if (total > 0) m_replaySpeed = 0.005f / total;
}

int polyLineTool::getRenderPointCount() {
    if (m_numRenderPoints == 0) buildRenderPoints();
    return m_numRenderPoints;
}

void polyLineTool::normaliseExtent() {
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    if (n > 0) {
        m_extent[0] = m_extent[1] = m_renderPoints[0].h;
        m_extent[2] = m_extent[3] = m_renderPoints[0].v;
        for (int i = 1; i < n; i++) {
            m_extent[0] = std::min(m_extent[0], m_renderPoints[i].h);
            m_extent[1] = std::max(m_extent[1], m_renderPoints[i].h);
            m_extent[2] = std::min(m_extent[2], m_renderPoints[i].v);
            m_extent[3] = std::max(m_extent[3], m_renderPoints[i].v);
        }
    }
    updateBoundingBox();
}

void polyLineTool::updateBoundingBox() { setBox(m_extent[0], m_extent[3], m_extent[1], m_extent[2]); }

void polyLineTool::drawPenRuns() {
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    bool open = false;
    for (int i = 0; i < n; i++) {
        if (m_penDown[i]) {
            if (!open) glBegin(GL_LINE_STRIP);
            open = true;
            glVertex2f(m_renderPoints[i].h, m_renderPoints[i].v);
        } else if (open) {
            glVertex2f(m_renderPoints[i].h, m_renderPoints[i].v);
            glEnd();
            open = false;
        }
    }
    if (open) glEnd();
}

void polyLineTool::drawShape() {
    if (m_numRenderPoints == 0) buildRenderPoints();
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    if (m_numClippedPoints > 0) {
        drawPenRuns();
        return;
    }
    if (m_bClosed) {
        glBegin(GL_POLYGON);
        for (int i = 0; i < n; i++) glVertex2f(m_renderPoints[i].h, m_renderPoints[i].v);
        glEnd();
        glColor3f(0, 0, 0);
    }
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < n; i++) glVertex2f(m_renderPoints[i].h, m_renderPoints[i].v);
    glEnd();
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

// ---- points along the render path ----------------------------------------------

float polyLineTool::getFreshPathLength() {
    if (m_numRenderPoints == 0)
        buildRenderPoints();
    else if (m_pathLength == 0)
        computePathLengths();
    return m_pathLength;
}

void polyLineTool::getPointAtFraction(float t, TilePoint& out) {
    const float total = getFreshPathLength();
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    if (n <= 0) {
        out = m_numPoints > 0 ? m_points[0] : TilePoint{0, 0};
        return;
    }
    if (!(t >= 0)) t = 0;  // NaN too
    if (t > 1) t = 1;
    // The same walk as the partial drawing: a segment of no length fits in
    // any remaining length.
    float left = total * t;
    int i = 0;
    while (i < n - 1 && m_segmentLengths[i] <= left) {
        left -= m_segmentLengths[i];
        i++;
    }
    out = m_renderPoints[i];
    if (left > 0.001f && i < n - 1) {
        const float f = left / m_segmentLengths[i];
        out = TilePoint{m_renderPoints[i].h + (m_renderPoints[i + 1].h - m_renderPoints[i].h) * f,
                        m_renderPoints[i].v + (m_renderPoints[i + 1].v - m_renderPoints[i].v) * f};
    }
}

void polyLineTool::getPointAtLength(float length, TilePoint& out) {
    const float total = getFreshPathLength();
    getPointAtFraction(total > 0 ? std::min(length / total, 1.0f) : 1.0f, out);
}
