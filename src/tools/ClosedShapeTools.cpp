/*
 * Draws closed shapes in two passes, an outline and a fill, from the box or points the user has
 * dragged out. For the polygon tools a render point count of 0 marks the path as stale: either
 * pass then rebuilds it through the virtual buildRenderPoints and drops the cached fill. The plain
 * rectangle works its corners out again on each full draw, and its replay fills the box cell by
 * cell in a back-and-forth sweep. The dovetailed rectangle adds two joint lines, which serve both
 * its outline and the closed paths for cutting its three pieces.
 */
#include "tools/ClosedShapeTools.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "base/RecordNumbers.h"
#include "draw/CGluTessellator.h"
#include "draw/CTileTriangulation.h"
#include "draw/SvgElements.h"
#include "tile/heesch_base.h"
#include "geometry/CTurtlePath.h"
#include "tools/ShapeTools.h"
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

closedPolyStrokeFillTool::~closedPolyStrokeFillTool() = default;

// Both passes call this first, so they may run in either order. The two cached fills must go
// together with the old points, because drawFill builds a new one only when both are null.
void closedPolyStrokeFillTool::refreshRenderPath() {
    if (m_numRenderPoints != 0) return;
    buildRenderPoints();
    m_triangulation.reset();
    m_tessellated.reset();
}

void closedPolyStrokeFillTool::drawOutline() {
    refreshRenderPath();
    // The smaller of the count and the array size bounds the loop, so a count ahead of the array
    // cannot read past its end.
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    glBegin(n <= 1 ? GL_POLYGON : m_bClosedOutline ? GL_LINE_LOOP : GL_LINE_STRIP);
    for (int i = 0; i < n; i++) glVertex2f(m_renderPoints[i].h, m_renderPoints[i].v);
    glEnd();
}

void closedPolyStrokeFillTool::drawFill() {
    refreshRenderPath();
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    // At least three points are needed to enclose an area. With either cached fill present the
    // costly step is skipped until the path goes stale again.
    if (!m_triangulation && !m_tessellated && n > 2) {
        // The whole path, whatever its length; a closing point repeating
        // the first would be a repeated point to the triangulation.
        std::vector<TilePoint> points(m_renderPoints.begin(), m_renderPoints.begin() + n);
        // A path of corners A, B, C, D, A is handed on as A, B, C, D. The last side is implied,
        // since the polygon is closed anyway.
        if (isNearPoint(points.front().h, points.front().v, points.back().h, points.back().v, 1e-6f))
            points.pop_back();
        try {
            // If the constructor throws, reset is never reached and m_triangulation stays null,
            // which is what sends the drawing below to the tessellated fill.
            m_triangulation.reset(new CTileTriangulation(points.data(), (int)points.size()));
        } catch (const std::exception&) {
            CGluCaptureTessellator tessellator;
            // Should this come back null, nothing is drawn and the next fill tries both ways
            // again.
            m_tessellated = tessellator.tessellatePointsToPrimitives(points.data(), (int)points.size());
        }
    }
    if (m_triangulation) {
        m_triangulation->drawFilled(m_fillColor);
    } else if (m_tessellated) {
        glColor3fv(m_fillColor);
        m_tessellated->drawCapturedPrimitives();
    }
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

void strokeFillRoundedRectTool::drawFill() {
    float x, y, w, h;
    // The sizes are signed, negative after a drag to the left or down, hence the absolute values
    // in the test.
    rectFromDrag(x, y, w, h);
    if (std::fabs(w) > 0.01f && std::fabs(h) > 0.01f) closedPolyStrokeFillTool::drawFill();
}

// Rebuilds the control points in m_points from the drag box and lets the polyline code turn them
// into the render path. m_points and m_curveFlags need room for 45 entries: four corners of 11
// points and the closing one.
void strokeFillRoundedRectTool::buildRenderPoints() {
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    // Moves the origin so that the sizes become positive: x 5 with w -3 becomes x 2 with w 3. The
    // corner centres below count on this.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    const float rx = w / 8, ry = h / 8;
    TilePoint ring[41];
    ellipsePoints(-rx, -ry, rx, ry, 40, ring, 0);
    // The last corner reads ring entries 30 to 40, so the first point is repeated to complete the
    // circle.
    ring[40] = ring[0];
    const TilePoint centres[4] = {{x + w - rx, y + h - ry}, {x + rx, y + h - ry},
                                  {x + rx, y + ry}, {x + w - rx, y + ry}};
    int n = 0;
    // Neighbouring corners share a ring index, 10 for the first two, but add it to different
    // centres. The two resulting points are the ends of the straight side between those corners.
    for (int corner = 0; corner < 4; corner++)
        for (int i = corner * 10; i <= corner * 10 + 10; i++)
            m_points[n++] = TilePoint{centres[corner].h + ring[i].h, centres[corner].v + ring[i].v};
    // Ends the path exactly on its first point, which drawFill takes off again before
    // triangulating.
    m_points[n++] = m_points[0];
    std::fill(m_curveFlags, m_curveFlags + n, (unsigned char)0);
    m_numPoints = n;
    polyLineTool::buildRenderPoints();
}

strokeFillRectTool::strokeFillRectTool(float x, float y, bool outlineOn, bool fillOn,
                                       const float outline[3], const float fill[3], float width,
                                       bool constrain, bool fromCentre)
    : OvalFillStrokePolyTool(x, y, outlineOn, fillOn, outline, fill, width, constrain, fromCentre) {
    setPasses(*this, outlineOn, fillOn, outline, fill);
    m_type = kStrokeFillRectToolType;
    m_bSelected = 1;
}

// Keeps the signed sizes, so the corners run round the other way when just one of them is
// negative. The array is only enlarged when it has fewer than five entries.
void strokeFillRectTool::buildRenderPoints() {
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    if ((int)m_renderPoints.size() < 5) allocRenderArrays(5);
    const TilePoint c[5] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
    std::copy(c, c + 5, m_renderPoints.begin());
    std::fill(m_renderTypes.begin(), m_renderTypes.begin() + 5, (unsigned char)0);
    m_numRenderPoints = 5;
    finishRenderPath();
}

// Rebuilds the corners on each call instead of trusting the stored count. Four points are enough
// here because the line loop draws the closing side itself.
void strokeFillRectTool::drawOutline() {
    buildRenderPoints();
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 4; i++) glVertex2f(m_renderPoints[i].h, m_renderPoints[i].v);
    glEnd();
}

void strokeFillRectTool::drawFill() {
    buildRenderPoints();
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; i++) glVertex2f(m_renderPoints[i].h, m_renderPoints[i].v);
    glEnd();
}

// Sorts each pair of edges first, as the sizes may be negative: bx 5 with w -3 accepts x from 2 to
// 5, both edges included.
bool strokeFillRectTool::fillHit(float x, float y) {
    if (!m_bFill) return false;
    float bx, by, w, h;
    rectFromDrag(bx, by, w, h);
    return x >= std::min(bx, bx + w) && x <= std::max(bx, bx + w) && y >= std::min(by, by + h) &&
           y <= std::max(by, by + h);
}

void strokeFillRectTool::writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour,
                                  const char* altColour, float strokeWidth) {
    writeBoxSvg(file, m, strokeColour, altColour, strokeWidth, true);
}

// Adding a half before the cut to int rounds to the nearest count. A width of 0.26 with cells of
// 0.1 gives 3.1 and so 3 columns, while 0.04 gives 0 and is raised to 1. The cell size must be
// above 0.
void serpentineGrid(float w, float h, float cell, int& rows, int& cols) {
    rows = std::max(1, (int)(h / cell + 0.5f));
    cols = std::max(1, (int)(w / cell + 0.5f));
}

namespace {

void quad(float x0, float y0, float x1, float y1) {
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
}

}  // namespace

// Paints all finished columns or rows as one quad and the one in progress as a second, so the cost
// does not grow with the number of cells. An empty grid returns early and leaves lead untouched.
void drawSerpentineFill(int rows, int cols, float x, float y, float w, float h, int m, float* lead) {
    if (rows < 1 || cols < 1) return;
    // Holding m to the grid keeps the sweep inside the box: at m = rows * cols there is no part
    // left over to draw.
    m = std::max(0, std::min(m, rows * cols));
    float px, py;
    glBegin(GL_QUADS);
    if (rows < cols) {
        // Columns across the longer x side, every other one upwards.
        const float cw = w / cols;
        // With 2 rows, 4 columns and m = 5, k is 2 finished columns and part is 1 cell. The third
        // column is then half filled, from y + h down to the middle.
        const int k = m / rows;
        if (k > 0) quad(x, y, x + k * cw, y + h);
        const int part = m % rows;
        if (part == 0) {
            // Nothing is in progress, so the leading point is where the last finished column
            // ended: column 0 runs from y + h to y, so k = 1 puts it at y.
            px = x + k * cw - cw / 2;
            py = k % 2 ? y : y + h;
        } else {
            const float r = part * h / rows;
            px = x + k * cw + cw / 2;
            // Even columns run from y + h towards y and odd ones back, so each starts at the end
            // where the one before it stopped.
            if (k % 2 == 0) {
                quad(x + k * cw, y + h - r, x + (k + 1) * cw, y + h);
                py = y + h - r;
            } else {
                quad(x + k * cw, y, x + (k + 1) * cw, y + r);
                py = y + r;
            }
        }
    } else {
        // Rows up the longer y side, every other one from the left.
        const float rh = h / rows;
        // The same split as for columns, with the axes swapped: even rows run from x + w towards
        // x, odd ones back.
        const int k = m / cols;
        if (k > 0) quad(x, y, x + w, y + k * rh);
        const int part = m % cols;
        if (part == 0) {
            px = k % 2 ? x : x + w;
            py = y + k * rh - rh / 2;
        } else {
            const float c = part * w / cols;
            py = y + k * rh + rh / 2;
            if (k % 2 == 0) {
                quad(x + w - c, y + k * rh, x + w, y + (k + 1) * rh);
                px = x + w - c;
            } else {
                quad(x, y + k * rh, x + c, y + (k + 1) * rh);
                px = x + c;
            }
        }
    }
    glEnd();
    if (lead) {
        lead[0] = px;
        lead[1] = py;
    }
}

// Splits the time t into an outline share u and a fill share v, both 0 to 1. With the fill on, t =
// 0.1 gives u = 0.4, and t = 0.625 gives u = 1 and v = 0.5. Without the fill, u follows t over the
// whole time.
void strokeFillRectTool::drawPartial(float t, float* endOut) {
    float u = t, v = 0;
    if (!m_bFill) {
        m_replaySpeed = 0.02f;
    } else if (t <= 0.25f) {
        u = 4 * t;
    } else {
        u = 1;
        v = std::min(1.0f, (t - 0.25f) / 0.75f);
    }
    if (m_numRenderPoints == 0) buildRenderPoints();
    if (u > 0 && u < 1) polyLineTool::drawPartial(u, endOut);
    if (v > 0) {
        glColor3fv(m_fillColor);
        glLineWidth(m_lineWidth);
        float x, y, w, h;
        rectFromDrag(x, y, w, h);
        // drawSerpentineFill needs positive sizes, so a backwards drag is turned round first.
        if (w < 0) x += w, w = -w;
        if (h < 0) y += h, h = -h;
        int rows, cols;
        serpentineGrid(w, h, kCell, rows, cols);
        // The cell count is cut down to a whole number: a grid of 10 by 20 at v = 0.5 fills 100
        // cells.
        drawSerpentineFill(rows, cols, x, y, w, h, (int)(rows * cols * v), endOut);
        glColor3f(0, 0, 0);
        glLineWidth(1);
    }
    // The finished outline goes on last so the cells do not cover it. It gets no endOut, which
    // keeps the leading point of the fill.
    if (u > 0.99f) polyLineTool::drawPartial(u, nullptr);
}

strokeDoveTailRectTool::strokeDoveTailRectTool(float x, float y, bool outlineOn, bool fillOn,
                                               const float outline[3], const float fill[3],
                                               float width, bool constrain, bool fromCentre)
    : strokeFillRectTool(x, y, outlineOn, fillOn, outline, fill, width, constrain, fromCentre) {
    m_type = kStrokeDoveTailRectToolType;
    m_bSelected = 1;
    m_bClosedOutline = 1;
}

// Any other value leaves the old fraction in place, since makeJointLine divides by it.
void strokeDoveTailRectTool::setFraction(float f) {
    if (std::isfinite(f) && f > 0) m_dovetailFraction = f;
}

// From 4 steps, a delta of 200 gives 124 and a delta of -10 gives 1.
void strokeDoveTailRectTool::addSteps(int delta) {
    const long n = (long)m_dovetailSteps + delta;
    m_dovetailSteps = n < kMinSteps ? kMinSteps : n > kMaxSteps ? kMaxSteps : (int)n;
}

void strokeDoveTailRectTool::writeTool(FILE* file) {
    polyLineTool::writeTool(file);
    // The order of the three values must match the fscanf in readTool.
    std::fprintf(file, "%d %s %d //steps, fraction, angle\n", m_dovetailSteps,
                 positiveRecordNumber(m_dovetailFraction).c_str(), m_dovetailAngle);
}

bool strokeDoveTailRectTool::readTool(FILE* file, int version) {
    if (!readPolyLineRecord(file, version)) return false;
    // The values are read into locals and stored only after every check, so a bad record leaves
    // the joint settings as they were. The polyline part has already been read by then.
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
    // Takes in the trailing remark that writeTool puts after the numbers, so that the next read
    // starts on a new line.
    if (!readRestOfLine(file, nullptr, 200))
        return setToolReadError("a dovetail record is cut short in its last line");
    m_dovetailSteps = steps;
    m_dovetailFraction = fraction;
    m_dovetailAngle = angle;
    return true;
}

void strokeDoveTailRectTool::drawOutline() {
    strokeFillRectTool::drawOutline();
    for (bool first : {true, false}) {
        std::unique_ptr<CTurtlePath> joint(makeJointLine(first));
        if (joint) joint->drawLines();
    }
}

// For p1 (0, 0), p2 (28, 56) and a fraction of 28, d is 2: the joints lie at y = 2 and y = 54,
// each with tails 1 deep. The two lines run in opposite directions, which lets getCutPath join
// them end to end into the middle piece.
CTurtlePath* strokeDoveTailRectTool::makeJointLine(bool first) {
    const float* p1 = m_p1;
    const float* p2 = m_p2;
    const double dx = p2[0] - p1[0], dy = p2[1] - p1[1];
    double from[2], to[2], d;
    if (dx <= dy) {
        m_bHorizontalJoints = 1;
        d = dy / m_dovetailFraction;
        const double y = first ? p1[1] + d : p2[1] - d;
        from[0] = first ? p1[0] : p2[0], from[1] = y;
        to[0] = first ? p2[0] : p1[0], to[1] = y;
    } else {
        m_bHorizontalJoints = 0;
        d = dx / m_dovetailFraction;
        const double x = first ? p1[0] + d : p2[0] - d;
        from[0] = x, from[1] = first ? p2[1] : p1[1];
        to[0] = x, to[1] = first ? p1[1] : p2[1];
    }
    return makeDoveTail(from, to, d / 2, m_dovetailSteps, m_dovetailAngle);
}

// Strings joint points and box corners together in one direction round the piece. A joint that
// cannot be made adds no points, and points beyond kMaxCutPoints are dropped.
int strokeDoveTailRectTool::getCutPath(TilePoint* out, int part) {
    if (!out || part < 0 || part > 2) return 0;
    int n = 0;
    auto addJoint = [&](bool first) {
        std::unique_ptr<CTurtlePath> joint(makeJointLine(first));
        if (!joint) return;
        for (int i = 0; i < joint->getNumPoints() && n < kMaxCutPoints; i++)
            out[n++] = TilePoint{(float)joint->getPoint(i).x, (float)joint->getPoint(i).y};
    };
    auto addCorner = [&](float x, float y) {
        if (n < kMaxCutPoints) out[n++] = TilePoint{x, y};
    };
    const float* p1 = m_p1;
    const float* p2 = m_p2;
    if (part == 0) {
        // The joint must be added before m_bHorizontalJoints is read, because makeJointLine sets
        // that flag from the current box. The corners then lead from the joint's end back to its
        // start.
        addJoint(true);
        if (m_bHorizontalJoints)
            addCorner(p2[0], p1[1]), addCorner(p1[0], p1[1]);
        else
            addCorner(p1[0], p1[1]), addCorner(p1[0], p2[1]);
    } else if (part == 1) {
        // The first joint ends on the side of the box where the second begins, so no corners are
        // needed between them.
        addJoint(true);
        addJoint(false);
    } else {
        addJoint(false);
        if (m_bHorizontalJoints)
            addCorner(p1[0], p2[1]), addCorner(p2[0], p2[1]);
        else
            addCorner(p2[0], p2[1]), addCorner(p2[0], p1[1]);
    }
    return n;
}
