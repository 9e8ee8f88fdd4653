/*
 * Implements three tools on top of polyLineTool: a freehand stroke that gathers points during the
 * drag, a path whose first point is held to a segment, and a straight line whose inner points
 * slide between its ends. They share the base's m_points and m_curveFlags, which run in parallel
 * up to m_numPoints. Code that changes these arrays directly sets m_numRenderPoints to 0, so that
 * points derived from the old shape are not reused. The dragging overrides let the base move the
 * grabbed point first and then correct its place.
 */
#include "tools/PencilTools.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "geometry/MatrixAndGeomUtilities.h"

#include "tools/ToolFactory.h"

pencilTool::pencilTool(float x, float y, const float rgb[3], float width, bool constrain,
                       bool fromCentre, bool curvePoints)
    : polyLineTool(x, y, rgb, width, constrain, fromCentre) {
    // The stroke starts with the pressed point already stored, because dragTo measures its spacing
    // from the last stored point.
    m_numPoints = 1;
    m_points[0] = TilePoint{x, y};
    m_curveFlags[0] = 0;
    m_type = kPencilToolType;
    m_bVectorTool = 1;
    m_bCurvePoints = curvePoints ? 1 : 0;
    m_bClosedOutline = 0;
}

// A stroke that curls back on itself can have a tiny extent, so more than two points count as big
// enough whatever the size.
bool pencilTool::isBiggerThan(float size) {
    return m_numPoints > 2 || CDrawTool::isBiggerThan(size);
}

// The end m_p2 follows each move, but a point is stored only when it lies more than 0.005 from the
// last stored one. After a point at (0.5, 0.5), a move to (0.503, 0.5) stores nothing and returns
// false; going on to (0.506, 0.5) stores a point, since the distance is still taken from the
// stored one. A full array also refuses points.
bool pencilTool::dragTo(float x, float y) {
    m_p2[0] = x;
    m_p2[1] = y;
    const bool add = m_numPoints <= 0 ||
                     (m_numPoints < MAX_POINTS &&
                      std::hypot(x - m_points[m_numPoints - 1].h, y - m_points[m_numPoints - 1].v) >
                          0.005f);
    if (!add) return false;
    const int n = std::max(m_numPoints, 0);
    m_points[n] = TilePoint{x, y};
    m_curveFlags[n] = m_bCurvePoints;
    m_numPoints = n + 1;
    m_numRenderPoints = 0;
    if (m_numPoints > 3) simplifyKeepLast();
    return true;
}

void pencilTool::drawShape() {
    // Cleared before each draw, so a value set since construction cannot close the stroke.
    m_bClosedOutline = 0;
    polyLineTool::drawShape();
}

void pencilTool::drawIcon(float x, float y, float w, float h) {
    // A pencil lying from its end at the lower left to its point at the
    // upper right.
    const float tipX = x + 10 * w / 12, tipY = y + 10 * h / 12;
    // Unit vector u runs along the pencil and n across it, half a thickness long. In a 120 x 120
    // cell at the origin the end is (20, 20), the tip (100, 100) and the neck, a fifth of the
    // length back, (84, 84).
    const float endX = x + 2 * w / 12, endY = y + 2 * h / 12;
    const float dx = tipX - endX, dy = tipY - endY;
    const float len = std::hypot(dx, dy);
    // A cell without size would otherwise divide by zero below.
    if (len <= 0) return;
    const float ux = dx / len, uy = dy / len, half = len / 14;
    const float nx = -uy * half, ny = ux * half;
    const float neckX = tipX - ux * len / 5, neckY = tipY - uy * len / 5;
    glColor3fv(m_color);
    glBegin(GL_QUADS);
    glVertex2f(endX + nx, endY + ny);
    glVertex2f(neckX + nx, neckY + ny);
    glVertex2f(neckX - nx, neckY - ny);
    glVertex2f(endX - nx, endY - ny);
    glEnd();
    glBegin(GL_TRIANGLES);
    glVertex2f(neckX + nx, neckY + ny);
    glVertex2f(tipX, tipY);
    glVertex2f(neckX - nx, neckY - ny);
    glEnd();
    glColor3f(0, 0, 0);
}

// Three record forms: above version 17 the shared polyline record; 11 to 17 the base record
// followed by point lines; 10 and below the base record alone, so no points are read.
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

// The segment follows the polyline record as two lines, A then B; readTool relies on that order.
void morphPathPoly::writeTool(FILE* file) {
    polyLineTool::writeTool(file);
    std::fprintf(file, "%f %f\n", m_segmentA.h, m_segmentA.v);
    std::fprintf(file, "%f %f\n", m_segmentB.h, m_segmentB.v);
}

bool morphPathPoly::readTool(FILE* file, int version) {
    if (!readPolyLineRecord(file, version)) return false;
    // Read into locals, so a failed read leaves the tool's segment as it was.
    TilePoint a, b;
    if (std::fscanf(file, "%f%f%f%f", &a.h, &a.v, &b.h, &b.v) != 4)
        return setToolReadError("a morph path record is cut short in its segment");
    // fscanf accepts "nan" and "inf" as numbers, so the count of four alone does not keep them
    // out.
    if (!std::isfinite(a.h) || !std::isfinite(a.v) || !std::isfinite(b.h) || !std::isfinite(b.v))
        return setToolReadError("a morph path segment holds a number that is not finite");
    setSegment(a, b);
    return true;
}

void morphPathPoly::drawHandles() { drawPointMarkers(true); }

bool morphPathPoly::mouseDown(float x, float y, bool keepAspect, bool rotate) {
    return editPointsAt(x, y, keepAspect, rotate, false, m_bLockEndPoints != 0);
}

bool morphPathPoly::mouseDrag(float x, float y, bool latticeSnap, bool endPointSnap) {
    if (!polyLineTool::mouseDrag(x, y, latticeSnap, endPointSnap)) return false;
    // Only the first point is tied to the segment. It is projected after the base has moved it, so
    // snapping cannot leave it off the segment.
    if (m_grabbedPoint == 0) m_points[0] = placeOnSegment(m_points[0], m_segmentA, m_segmentB);
    return true;
}

// ---- the flat polyline ------------------------------------------------------------

TilePoint placeOnSegment(const TilePoint& point, const TilePoint& a, const TilePoint& b) {
    // The projection measures along the segment, so an empty one has no
    // direction: its end is the only place on it.
    if (a.h == b.h && a.v == b.v) return b;
    TilePoint out;
    projectPointOnSegment(point, a, b, out);
    return out;
}

flatPolytool::flatPolytool(float x, float y, const float rgb[3], float width, bool constrain,
                           bool fromCentre)
    : polyLineTool(x, y, rgb, width, constrain, fromCentre) {}

CDrawTool* flatPolytool::duplicate() {
    return copyRecordInto(new flatPolytool(0, 0, m_color, m_lineWidth, false, false));
}

void flatPolytool::drawHandles() { drawPointMarkers(false); }

// A press on either end returns true but leaves m_grabbedPoint at -1: the press is taken, yet no
// point is grabbed. Only inner points can be.
bool flatPolytool::mouseDown(float x, float y, bool, bool) {
    m_grabbedPoint = -1;
    buildRenderPoints();
    const int hit = nearestControlPoint(x, y);
    if (hit < 0) return false;
    if (hit == 0 || hit == m_numPoints - 1) return true;
    m_grabbedPoint = hit;
    m_numRenderPoints = 0;
    return true;
}

bool flatPolytool::mouseDrag(float x, float y, bool latticeSnap, bool endPointSnap) {
    m_bDraggingBody = 0;
    if (!polyLineTool::mouseDrag(x, y, latticeSnap, endPointSnap)) return false;
    const int g = m_grabbedPoint;
    if (g <= 0 || g >= m_numPoints - 1) return true;
    // Projection comes first because keepBetweenNeighbours measures along one axis only and
    // expects a point already on the line.
    TilePoint p = placeOnSegment(m_points[g], m_points[0], m_points[m_numPoints - 1]);
    keepBetweenNeighbours(p, m_points[g - 1], m_points[g + 1], 0.002f);
    m_points[g] = p;
    return true;
}

void flatPolytool::keepBetweenNeighbours(TilePoint& point, const TilePoint& a, const TilePoint& b,
                                         float gap) {
    const float dx = b.h - a.h, dy = b.v - a.v;
    // Neighbours in one place leave no room between them: the point joins them.
    if (dx == 0 && dy == 0) {
        point = b;
        return;
    }
    // Dividing by the longer axis avoids a zero divisor on horizontal or vertical lines; at least
    // one axis is nonzero here.
    const float t = std::fabs(dx) >= std::fabs(dy) ? (point.h - a.h) / dx : (point.v - a.v) / dy;
    if (t < 0.01f)
        point = TilePoint{a.h + 0.01f * dx, a.v + 0.01f * dy};
    else if (t > 0.99f)
        point = TilePoint{a.h + 0.99f * dx, a.v + 0.99f * dy};
    const float length = std::hypot(dx, dy);
    const float f = gap / length;
    if (std::hypot(b.h - point.h, b.v - point.v) < gap)
        point = TilePoint{b.h - f * dx, b.v - f * dy};
    else if (std::hypot(point.h - a.h, point.v - a.v) < gap)
        point = TilePoint{a.h + f * dx, a.v + f * dy};
}

bool flatPolytool::dragTo(float x, float y) {
    // Back to two points on each move: spreadEvenly takes the last point as the line's end, and
    // the previous move left inner points in between.
    m_numPoints = 2;
    polyLineTool::dragTo(x, y);
    // Stores the raw position over whatever the base placed there.
    m_points[1] = TilePoint{x, y};
    spreadEvenly(kInteriorPoints);
    return true;
}

void flatPolytool::spreadEvenly(int interior) {
    if (m_numPoints < 2) return;
    // Two slots stay reserved for the ends.
    interior = std::min(std::max(interior, 0), MAX_POINTS - 2);
    // Both ends are copied first, as the loop may overwrite the slot that holds the last one. With
    // interior = 3 and ends at 0 and 1, slots 1 to 3 get 0.25, 0.5 and 0.75, the end moves to slot
    // 4 and the count becomes 5.
    const TilePoint first = m_points[0], last = m_points[m_numPoints - 1];
    for (int j = 1; j <= interior; j++) {
        const float f = (float)j / (float)(interior + 1);
        m_points[j] = TilePoint{first.h + (last.h - first.h) * f, first.v + (last.v - first.v) * f};
        m_curveFlags[j] = 0;
    }
    m_points[interior + 1] = last;
    m_curveFlags[interior + 1] = 0;
    m_numPoints = interior + 2;
    m_numRenderPoints = 0;
}
