/*
 * Draws, picks, replays and exports shapes that are held as two corner points. The rectangles and
 * ellipses start from rectFromDrag, by way of corners, ellipseBox or writeEllipseSvg, so the
 * screen, the hit tests and the exports work from the same box. On screen and in the edge lists an
 * ellipse is a polygon of 40 points, while its SVG is a true ellipse. Outlines reach the edge
 * lists through addToolEdge, which leaves the lists' current colour as it was. The drawing methods
 * issue immediate-mode OpenGL, so they need a current context and must not be called between
 * glBegin and glEnd.
 */
#include "tools/ShapeTools.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstring>

#include "base/DeveloperFlags.h"
#include "base/ViewMapping.h"
#include "draw/DrawDiscs.h"
#include "draw/SvgElements.h"
#include "geometry/CEdgesList.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"
#include "tools/SerpentineGrid.h"
#include "tools/ToolFactory.h"

namespace {

const double kDegrees = M_PI / 180.0;

// The pick tolerance of the outlines: a quarter of the UI unit.
float pickTolerance() { return view_cm_scale / 4; }

// Runs in each constructor body, after the base constructor, so a filled shape replaces the name
// and type that its outline class has just set. A name too long for m_name is cut, not overrun.
void setVectorTool(CDrawTool& t, const char* name, int type) {
    std::snprintf(t.m_name, sizeof t.m_name, "%s", name);
    t.m_type = type;
    t.m_bVectorTool = 1;
    t.m_bCloneable = 1;
}

// Index of the first side of the closed polygon near (x, y), or -1.
int nearSide(const TilePoint* points, int count, float x, float y) {
    const TilePoint p{x, y};
    // The modulo joins the last point back to the first, so callers pass the points without
    // repeating the first. Where two sides meet, the lower index wins.
    for (int i = 0; i < count; i++)
        if (isPointNearSegment(p, points[i], points[(i + 1) % count], pickTolerance())) return i;
    return -1;
}

// The ellipse box of the circle tools: rectFromDrag as two corners.
void ellipseBox(const CDrawTool& t, float& x0, float& y0, float& x1, float& y1) {
    float w, h;
    t.rectFromDrag(x0, y0, w, h);
    x1 = x0 + w;
    y1 = y0 + h;
}

}  // namespace

// ---- ellipse helpers ----------------------------------------------------------------

void drawEllipse(float x0, float y0, float x1, float y1, int segments, bool filled, float fraction,
                 float* lastOut) {
    // Stays (0, 0) when no vertex is drawn, which happens for segments of 0 or a fraction that
    // rounds to 0 degrees.
    float last[2] = {0, 0};
    if (segments > 0) {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const float a = std::fabs(x0 - x1) / 2, b = std::fabs(y0 - y1) / 2;
        // Whole degrees only: 40 segments step by 9, but 7 step by 51 and give 8 vertices with a
        // short last side. The floor of 1 keeps the loop below moving when segments is above 360.
        const int d = std::max(1, 360 / segments);
        int end = 360;
        GLenum mode = GL_LINE_LOOP;
        if (filled) {
            mode = GL_POLYGON;
        } else if (fraction < 1) {
            mode = GL_LINE_STRIP;
            // The end angle itself is excluded: a fraction of 0.5 gives 180, and with steps of 9
            // the last vertex is at 171. A filled ellipse never gets here and is drawn whole.
            end = (int)(fraction * 360 + 0.5f);
        }
        glBegin(mode);
        for (int angle = 0; angle < end; angle += d) {
            last[0] = cx + a * (float)std::cos(angle * kDegrees);
            last[1] = cy + b * (float)std::sin(angle * kDegrees);
            glVertex2f(last[0], last[1]);
        }
        glEnd();
    }
    if (lastOut) {
        lastOut[0] = last[0];
        lastOut[1] = last[1];
    }
}

int ellipsePoints(float x0, float y0, float x1, float y1, int count, TilePoint* out,
                  int startDegrees) {
    if (count <= 0) return 0;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float a = std::fabs(x0 - x1) / 2, b = std::fabs(y0 - y1) / 2;
    // The division drops the remainder: 40 points are 9 degrees apart, while 7 are 51 apart with a
    // gap of 54 before the first. Above 360 points the step is 0 and all of them coincide.
    const int s = 360 / count;
    for (int i = 0; i < count; i++) {
        // The second modulo brings a negative start into 0 to 359: -90 becomes 270.
        const int angle = ((startDegrees + i * s) % 360 + 360) % 360;
        out[i] = TilePoint{cx + a * (float)std::cos(angle * kDegrees),
                           cy + b * (float)std::sin(angle * kDegrees)};
    }
    return count;
}

void addToolEdge(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                 const TilePoint* points, int count) {
    // The colour is state of the lists, so it is saved here, set before the edge is created, and
    // put back even when no edge could be made.
    float saved[3];
    lists->getCurrentColor(&saved[0], &saved[1], &saved[2]);
    lists->setCurrentColor(colour[0], colour[1], colour[2]);
    const int edge = lists->createNewEdge();
    if (edge >= 0)
        for (int i = 0; i < count; i++) {
            const TilePoint p = mapSvgPoint(m, points[i].h, points[i].v);
            lists->AddPointToEdge(p.h, p.v, 0, edge);
        }
    lists->setCurrentColor(saved[0], saved[1], saved[2]);
}

// ---- line -----------------------------------------------------------------------------

lineTool::lineTool(float x, float y, const float rgb[3], float width, bool constrain,
                   bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    setVectorTool(*this, "line", kLineToolType);
}

// Drops the smaller component of the drag: (3, 1) ends at (3, 0), (1, 3) at (0, 3), and the tie
// (2, 2) at (0, 2). m_p2 is left as it is, so lifting the constraint brings back the free line.
void lineTool::effectiveEnd(float out[2]) const {
    float dx = m_p2[0] - m_p1[0], dy = m_p2[1] - m_p1[1];
    if (m_bConstrain) {
        if (std::fabs(dy) < std::fabs(dx))
            dy = 0;
        else
            dx = 0;
    }
    out[0] = m_p1[0] + dx;
    out[1] = m_p1[1] + dy;
}

bool lineTool::mouseDown(float x, float y, bool, bool) {
    const float tol = pickTolerance();
    // Cleared first, so a press that misses leaves -1 and mouseDrag then refuses to move anything.
    // The ends are tested before the box, and p1 before p2, so on a very short line p1 is the one
    // grabbed.
    m_grabbedPoint = -1;
    if (isNearPoint(x, y, m_p1[0], m_p1[1], tol)) {
        m_grabbedPoint = 0;
    } else if (isNearPoint(x, y, m_p2[0], m_p2[1], tol)) {
        m_grabbedPoint = 1;
    } else if (isInsideBox(x, y)) {
        m_grabbedPoint = 2;
        // The press point and both starting ends are recorded only for the whole line, the one
        // grab that mouseDrag passes on to CDrawTool.
        m_pressPoint[0] = x;
        m_pressPoint[1] = y;
        m_grab[0] = m_p1[0], m_grab[1] = m_p1[1], m_grab[2] = m_p2[0], m_grab[3] = m_p2[1];
        m_dragMode = 1;
    }
    return m_grabbedPoint != -1;
}

bool lineTool::mouseDrag(float x, float y, bool, bool) {
    switch (m_grabbedPoint) {
        // A grabbed end jumps to the pointer with no offset kept, and the bounding box must be
        // refreshed after each move. Both snap flags are ignored here.
        case 0: m_p1[0] = x, m_p1[1] = y; updateBoundingBox(); return true;
        case 1: m_p2[0] = x, m_p2[1] = y; updateBoundingBox(); return true;
        case 2: CDrawTool::mouseDrag(x, y, false, false); return true;
        default: return false;
    }
}

bool lineTool::mouseUp(float, float) {
    m_grabbedPoint = -1;
    return false;
}

// Sets no colour or line width, so the caller's current GL state applies.
void lineTool::drawShape() {
    float end[2];
    effectiveEnd(end);
    glBegin(GL_LINES);
    glVertex2f(m_p1[0], m_p1[1]);
    glVertex2f(end[0], end[1]);
    glEnd();
}

// Tests against the constrained end, so the line is picked where it is drawn. A hit gives 0, the
// index of its only side.
int lineTool::hitShape(float x, float y) {
    float end[2];
    effectiveEnd(end);
    const TilePoint seg[2] = {{m_p1[0], m_p1[1]}, {end[0], end[1]}};
    return isPointNearSegment(TilePoint{x, y}, seg[0], seg[1], pickTolerance()) ? 0 : -1;
}

void lineTool::writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                        float strokeWidth) {
    const TilePoint p[2] = {{m_p1[0], m_p1[1]}, {m_p2[0], m_p2[1]}};
    char own[8];
    writeSvgPolyline(file, p, 2, m, svgStroke(strokeColour, altColour, own), svgWidth(strokeWidth), false);
}

void lineTool::addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                              const float*) {
    const TilePoint p[2] = {{m_p1[0], m_p1[1]}, {m_p2[0], m_p2[1]}};
    addToolEdge(lists, m, colour, p, 2);
}

// ---- rectangles -----------------------------------------------------------------------

wireRectTool::wireRectTool(float x, float y, const float rgb[3], float width, bool constrain,
                           bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    setVectorTool(*this, "rectangle", kWireRectToolType);
    // drawShape stores a constrained shape back only while this is set, so a new rectangle does so
    // from its first draw.
    m_bSelected = 1;
}

void wireRectTool::corners(TilePoint out[4]) const {
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    // The corners go round the rectangle, so neighbours in the array are sides and 0 and 2 are
    // opposite. The side tests, the store-back in drawShape and sweepPath rely on this order.
    out[0] = TilePoint{x, y};
    out[1] = TilePoint{x + w, y};
    out[2] = TilePoint{x + w, y + h};
    out[3] = TilePoint{x, y + h};
}

void wireRectTool::drawShape() {
    TilePoint c[4];
    corners(c);
    glBegin(GL_LINE_LOOP);
    for (const TilePoint& p : c) glVertex2f(p.h, p.v);
    glEnd();
    // A constrained drag becomes the tool's own shape once it is drawn.
    if (m_bSelected && (m_bConstrain || m_aspect > 0)) {
        // Drawing changes the tool here: opposite corners 0 and 2 replace the dragged points, and
        // the bounding box must follow them.
        m_p1[0] = c[0].h, m_p1[1] = c[0].v;
        m_p2[0] = c[2].h, m_p2[1] = c[2].v;
        updateBoundingBox();
    }
}

int wireRectTool::hitShape(float x, float y) {
    TilePoint c[4];
    corners(c);
    return nearSide(c, 4, x, y);
}

void wireRectTool::writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                            float strokeWidth) {
    TilePoint c[4];
    corners(c);
    char own[8];
    writeSvgPolyline(file, c, 4, m, svgStroke(strokeColour, altColour, own), svgWidth(strokeWidth), true);
}

void wireRectTool::addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                                  const float*) {
    // An edge is a plain run of points, so the first corner is repeated to close it. corners fills
    // only the first four entries.
    TilePoint c[5];
    corners(c);
    c[4] = c[0];
    addToolEdge(lists, m, colour, c, 5);
}

filledRectTool::filledRectTool(float x, float y, const float rgb[3], float width, bool constrain,
                               bool fromCentre)
    : wireRectTool(x, y, rgb, width, constrain, fromCentre) {
    setVectorTool(*this, "filled rect", kFilledRectToolType);
    // A starting value only: sweepPath replaces it with one based on the number of points.
    m_replaySpeed = 0.002f;
}

void filledRectTool::drawShape() {
    TilePoint c[4];
    corners(c);
    glBegin(GL_QUADS);
    for (const TilePoint& p : c) glVertex2f(p.h, p.v);
    glEnd();
}

bool filledRectTool::fillHit(float x, float y) {
    TilePoint c[4];
    corners(c);
    return pointInPolygon(TilePoint{x, y}, c, 4);
}

void filledRectTool::writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                              float strokeWidth) {
    TilePoint c[4];
    corners(c);
    // A null strokeColour selects the tool's own colour. Otherwise altColour is used, or
    // strokeColour when altColour is null.
    if (!strokeColour) {
        // In its own colour: filled, as the screens show it.
        char own[8];
        colorToHexString(m_color, own);
        writeSvgFilledLoops(file, {std::vector<TilePoint>(c, c + 4)}, m, own, 0);
        return;
    }
    // On a sheet a fill is its outline, in the second colour.
    writeSvgPolyline(file, c, 4, m, altColour ? altColour : strokeColour, svgWidth(strokeWidth), true);
}

int filledRectTool::sweepPath(TilePoint* out, float* rowSpacing) {
    TilePoint c[4];
    corners(c);
    // The grid needs lower below upper on both axes, because a negative extent would fall back to
    // two columns or rows. Min and max ensure this whichever way the corners run.
    const TilePoint lower{std::min(c[0].h, c[2].h), std::min(c[0].v, c[2].v)};
    const TilePoint upper{std::max(c[0].h, c[2].h), std::max(c[0].v, c[2].v)};
    float sx = 0;
    // The spacing asked for is 0.02 across and 0.01 up: a 0.2 x 0.1 rectangle gets 10 x 10 cells
    // and 101 points. Large rectangles get wider spacing to stay within kMaxSweepPoints, so
    // callers must use the row spacing returned.
    int n = buildSerpentineGrid(lower, upper, TilePoint{0.02f, 0.01f}, out, kMaxSweepPoints, &sx,
                                rowSpacing);
    if (m_tile && !test_flags[1]) n = keepPointsInsideTile(m_tile, out, n);
    // One path point per 1/n of the replay: 101 points give about 0.0099. With 20 points or fewer
    // the cap of 0.05 applies, and an empty path takes the cap without dividing by 0.
    m_replaySpeed = n > 0 ? std::min(1.0f / n, 0.05f) : 0.05f;
    return n;
}

void filledRectTool::drawPartial(float t, float* endOut) {
    // Both early returns leave endOut unwritten, so the caller must not expect a pen position from
    // them.
    if (t < 0.000001f) return;
    TilePoint path[kMaxSweepPoints];
    float s = 0;
    const int n = sweepPath(path, &s);
    // No sweep point inside the tile: nothing to paint.
    if (n <= 0 || !(s > 0)) return;
    TilePoint c[4];
    corners(c);
    const float left = std::min(c[0].h, c[2].h), right = std::max(c[0].h, c[2].h);
    const float bottom = std::min(c[0].v, c[2].v);
    // Maps t to a path index: with 101 points, 0.5 gives point 50. The last point is reached only
    // at t = 1.
    int i = (int)(std::min(t, 1.0f) * (n - 1));
    i = std::max(0, std::min(i, n - 1));
    // The row comes from the point's height, not from its index, because the tile filter may have
    // removed points. Points lie half a row above their row line, so the quotient is near r + 0.5
    // and rounding errors cannot shift the row: 0.035 above the bottom at spacing 0.01 gives row
    // 3.
    const int r = (int)((path[i].v - bottom) / s);
    glColor3fv(m_color);
    // One block covers the r rows already finished; in row 0 it has no height.
    glBegin(GL_QUADS);
    glVertex2f(left, bottom);
    glVertex2f(right, bottom);
    glVertex2f(right, bottom + r * s);
    glVertex2f(left, bottom + r * s);
    glEnd();
    if (t <= 1) {
        // The pen is at mid-row, so the disc of radius s / 2 drawn below exactly fills the row's
        // height.
        const float pen[2] = {path[i].h, bottom + r * s + s / 2};
        if (endOut) {
            endOut[0] = pen[0];
            endOut[1] = pen[1];
        }
        // Odd rows are swept from the right, matching the grid. With 10 columns 0.02 apart and
        // nothing filtered out, point 53 is row 5, column 3, so the strip runs from right - 0.06
        // to right.
        const float from = (r % 2 == 1) ? right : left;
        glBegin(GL_QUADS);
        glVertex2f(from, bottom + r * s);
        glVertex2f(path[i].h, bottom + r * s);
        glVertex2f(path[i].h, bottom + (r + 1) * s);
        glVertex2f(from, bottom + (r + 1) * s);
        glEnd();
        const float rgba[4] = {m_color[0], m_color[1], m_color[2], 1};
        drawShadedDisc(pen[0], pen[1], s / 2, 8, rgba, rgba);
    }
    glColor3f(0, 0, 0);
    // With this flag set, the path points visited so far are also shown, in black.
    if (test_flags[0]) {
        glPointSize(4);
        glBegin(GL_POINTS);
        for (int k = 0; k <= i; k++) glVertex2f(path[k].h, path[k].v);
        glEnd();
        glPointSize(1);
    }
}

// ---- ellipses -------------------------------------------------------------------------

wireCircleTool::wireCircleTool(float x, float y, const float rgb[3], float width, bool constrain,
                               bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    setVectorTool(*this, "circle", kWireCircleToolType);
}

void wireCircleTool::drawShape() {
    float x0, y0, x1, y1;
    ellipseBox(*this, x0, y0, x1, y1);
    drawEllipse(x0, y0, x1, y1, kSegments, false, 1, nullptr);
}

// t is the fraction of the turn: 0.5 draws 20 vertices, up to 171 degrees, and endOut receives the
// last of them. From t = 1 the outline is a closed loop. Colour and width are set here and then
// put back to black and 1, not to their earlier values.
void wireCircleTool::drawPartial(float t, float* endOut) {
    float x0, y0, x1, y1;
    ellipseBox(*this, x0, y0, x1, y1);
    glColor3fv(m_color);
    glLineWidth(m_lineWidth);
    drawEllipse(x0, y0, x1, y1, kSegments, false, t, endOut);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

int wireCircleTool::hitShape(float x, float y) {
    float x0, y0, x1, y1;
    ellipseBox(*this, x0, y0, x1, y1);
    TilePoint p[kSegments];
    // With 40 points from 0 degrees these are the same vertices that drawEllipse uses, so the pick
    // follows the chords on screen. The result is the chord's index, 0 to 39.
    ellipsePoints(x0, y0, x1, y1, kSegments, p, 0);
    return nearSide(p, kSegments, x, y);
}

void wireCircleTool::writeEllipseSvg(FILE* file, const Matrix3x3 m, const char* fill,
                                     const char* stroke, float strokeWidth) {
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    // The centre goes through the whole matrix, but the radii use only its two diagonal scales, so
    // m must not rotate or skew. fabs allows for a mirrored axis: a scale of -100 and a height of
    // 0.5 give a radius of 25.
    const TilePoint c = mapSvgPoint(m, x + w / 2, y + h / 2);
    writeSvgEllipse(file, c.h, c.v, std::fabs(m[0] * w / 2), std::fabs(m[4] * h / 2), fill, stroke,
                    strokeWidth);
}

void wireCircleTool::writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour, const char* altColour,
                              float strokeWidth) {
    char own[8];
    writeEllipseSvg(file, m, "none", svgStroke(strokeColour, altColour, own), svgWidth(strokeWidth));
}

void wireCircleTool::addOutlineEdge(CEdgeLists* lists, const Matrix3x3 m, const float colour[3]) {
    float x0, y0, x1, y1;
    ellipseBox(*this, x0, y0, x1, y1);
    // One extra point repeats the first to close the edge, 41 in all.
    TilePoint p[kSegments + 1];
    ellipsePoints(x0, y0, x1, y1, kSegments, p, 0);
    p[kSegments] = p[0];
    addToolEdge(lists, m, colour, p, kSegments + 1);
}

void wireCircleTool::addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                                    const float*) {
    addOutlineEdge(lists, m, colour);
}

filledCircleTool::filledCircleTool(float x, float y, const float rgb[3], float width,
                                   bool constrain, bool fromCentre)
    : wireCircleTool(x, y, rgb, width, constrain, fromCentre) {
    setVectorTool(*this, "filled circle", kFilledCircleToolType);
}

void filledCircleTool::drawShape() {
    float x0, y0, x1, y1;
    ellipseBox(*this, x0, y0, x1, y1);
    drawEllipse(x0, y0, x1, y1, kSegments, true, 1, nullptr);
}

bool filledCircleTool::fillHit(float x, float y) {
    float x0, y0, x1, y1;
    ellipseBox(*this, x0, y0, x1, y1);
    TilePoint p[kSegments];
    ellipsePoints(x0, y0, x1, y1, kSegments, p, 0);
    // Tests the 40-sided polygon that is drawn, so a point between a chord and the true curve
    // counts as outside.
    return pointInPolygon(TilePoint{x, y}, p, kSegments);
}

void filledCircleTool::writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour,
                                const char* altColour, float strokeWidth) {
    if (!strokeColour) {
        // In its own colour: filled, as the screens show it.
        char own[8];
        colorToHexString(m_color, own);
        writeEllipseSvg(file, m, own, "none", svgWidth(strokeWidth));
        return;
    }
    // On a sheet a fill is its outline, in the second colour.
    writeEllipseSvg(file, m, "none", altColour ? altColour : strokeColour, svgWidth(strokeWidth));
}

void filledCircleTool::addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float*,
                                      const float altColour[3]) {
    // The outline is added in the second colour with a line width of 2. The width is state of the
    // lists, so it is restored for the edges that follow.
    const float saved = lists->getCurrentLineWidth();
    lists->setCurrentLineWidth(2.0f);
    addOutlineEdge(lists, m, altColour);
    lists->setCurrentLineWidth(saved);
}
