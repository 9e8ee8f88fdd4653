/*
 * Draws ovals as polylines derived from a drag box, and a shape mirrored across a vertical axis. A
 * render point count of 0 marks a path stale, and the drawing methods here rebuild it when they
 * find it so. For ovals buildEllipsePath makes the closed ring, a subclass may append to it or
 * make its own points, and finishRenderPath comes last because extent and lengths depend on the
 * finished points. The mirror tool keeps real control points instead and reflects the smoothed
 * half they give.
 */
#include "tools/OvalTools.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

#include "base/Assertion.h"
#include "draw/SvgElements.h"
#include "base/CLocalePrintf.h"
#include "base/RecordNumbers.h"
#include "tile/heesch_base.h"
#include "tools/FigureHelpers.h"
#include "tools/ShapeTools.h"
#include "tools/ToolFactory.h"

namespace {

const char* const kSource = "ovalTools";
const double kToRadians = M_PI / 180.0;

}  // namespace

OvalPolyTool::OvalPolyTool(float x, float y, const float rgb[3], float width, bool constrain,
                           bool fromCentre)
    : polyLineTool(x, y, rgb, width, constrain, fromCentre) {
    m_type = kOvalPolyToolType;
    m_numEdgePts = kMaxEdgePoints;
}

// The box, handle and mouse methods go past polyLineTool straight to CDrawTool, because an oval is
// shaped by its drag corners and not by control points.
void OvalPolyTool::updateBoundingBox() { CDrawTool::updateBoundingBox(); }

// Scales the point so that the ellipse becomes the unit circle. In a box from (0, 0) to (4, 2),
// the point (3, 1) gives 0.5 and 0, a hit; (3.8, 1.8) gives 0.9 and 0.8, whose squares sum to
// 1.45, a miss. A flat box is refused before the division by its half size.
bool OvalPolyTool::fillHit(float x, float y) {
    if (!m_bFill) return false;
    float bx, by, w, h;
    rectFromDrag(bx, by, w, h);
    if (w == 0 || h == 0) return false;
    const float dx = (x - (bx + w / 2)) / (w / 2), dy = (y - (by + h / 2)) / (h / 2);
    return dx * dx + dy * dy <= 1;
}
void OvalPolyTool::drawHandles() { CDrawTool::drawHandles(); }

bool OvalPolyTool::mouseDown(float x, float y, bool keepAspect, bool rotate) {
    return CDrawTool::mouseDown(x, y, keepAspect, rotate);
}

bool OvalPolyTool::mouseDrag(float x, float y, bool, bool) {
    m_numRenderPoints = 0;
    return CDrawTool::mouseDrag(x, y, false, false);
}

bool OvalPolyTool::mouseUp(float x, float y) { return CDrawTool::mouseUp(x, y); }

bool OvalPolyTool::dragTo(float x, float y) {
    m_numRenderPoints = 0;
    const bool changed = CDrawTool::dragTo(x, y);
    // Cleared a second time so that points built from the old box during the base call cannot
    // survive the drag.
    m_numRenderPoints = 0;
    if (changed) normaliseExtent();
    return changed;
}

void OvalPolyTool::pointsFromBox() {
    CDrawTool::pointsFromBox();
    m_numRenderPoints = 0;
}

void OvalPolyTool::buildEllipsePath() {
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    TV_ASSERT(m_numEdgePts <= kMaxEdgePoints, kSource);
    const int n = std::max(1, std::min(m_numEdgePts, kMaxEdgePoints));
    if ((int)m_renderPoints.size() < n + 1) allocRenderArrays(n + 1);
    ellipsePoints(x, y, x + w, y + h, n, m_renderPoints.data(), 0);
    // The first point is repeated, giving n + 1 points, so a plain line strip closes the ring.
    m_renderPoints[n] = m_renderPoints[0];
    std::fill(m_renderTypes.begin(), m_renderTypes.begin() + n + 1, (unsigned char)0);
    m_numRenderPoints = n + 1;
}

void OvalPolyTool::finishRenderPath() {
    std::fill(m_penDown.begin(), m_penDown.end(), (unsigned char)1);
    normaliseExtent();
    // The clipped count and the length belong to the previous path and are reset before the new
    // lengths are computed.
    m_numClippedPoints = 0;
    m_pathLength = 0;
    computePathLengths();
}

void OvalPolyTool::buildRenderPoints() {
    buildEllipsePath();
    finishRenderPath();
}

// On return fill and stroke may point into fillHex and strokeHex, so the caller must keep both
// buffers until the element is written. A given strokeColour overrides the tool's own paint and
// leaves the fill at "none"; a pure blue tool then takes altColour if there is one.
void OvalPolyTool::svgPaint(const char* strokeColour, const char* altColour, char fillHex[8],
                            char strokeHex[8], const char*& fill, const char*& stroke) const {
    fill = stroke = "none";
    if (strokeColour) {
        const bool blue = m_color[0] == 0 && m_color[1] == 0 && m_color[2] == 1;
        stroke = blue && altColour ? altColour : strokeColour;
        return;
    }
    if (m_bOutline) {
        svgHexColour(m_outlineColor, strokeHex);
        stroke = strokeHex;
    }
    if (m_bFill) {
        svgHexColour(m_fillColor, fillHex);
        fill = fillHex;
    }
}

// A strokeWidth of 0 means the tool's own line width. Only the position goes through mapSvgPoint;
// sizes use m[0], m[1], m[3] and m[4]. With a scale of 100 both ways and no cross terms, a box of
// 0.2 by 0.1 gives a rectangle of 20 by 10, or an ellipse with radii 10 and 5.
void OvalPolyTool::writeBoxSvg(FILE* file, const Matrix3x3 m, const char* strokeColour,
                               const char* altColour, float strokeWidth, bool asRect) {
    char fillHex[8], strokeHex[8];
    const char *fill, *stroke;
    svgPaint(strokeColour, altColour, fillHex, strokeHex, fill, stroke);
    const float width = strokeWidth != 0 ? strokeWidth : m_lineWidth;
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    if (asRect) {
        const TilePoint corner = mapSvgPoint(m, x, y);
        writeSvgRect(file, corner.h, corner.v, w * m[0] + h * m[1], w * m[3] + h * m[4], fill,
                     stroke, width);
        return;
    }
    const TilePoint c = mapSvgPoint(m, x + w / 2, y + h / 2);
    writeSvgToolEllipse(file, c.h, c.v, m[0] * w / 2 + m[1] * h / 2, m[3] * w / 2 + m[4] * h / 2,
                        fill, stroke, width);
}

void OvalPolyTool::writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour,
                            const char* altColour, float strokeWidth) {
    writeBoxSvg(file, m, strokeColour, altColour, strokeWidth, false);
}

// lead, when given, goes out as the first vertex; drawFill uses it as the centre of its triangle
// fan.
void OvalPolyTool::drawRenderPath(unsigned int mode, const float* lead) {
    if (m_numRenderPoints == 0) buildRenderPoints();
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    glBegin(mode);
    if (lead) glVertex2fv(lead);
    for (int i = 0; i < n; i++) glVertex2f(m_renderPoints[i].h, m_renderPoints[i].v);
    glEnd();
}

void OvalPolyTool::writeGCode(FILE* file, const Matrix3x3 m, float earlyOff) {
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    // A box this small both ways becomes one dot: move there, extrude for a moment, stop, then
    // wait in place before moving on. The absolute values allow for a box dragged left or down.
    if (std::fabs(w) <= kDotSize && std::fabs(h) <= kDotSize) {
        const TilePoint c = mapSvgPoint(m, x + w / 2, y + h / 2);
        cPrintf(file, "G00 X%0.1f Y%0.1f ;special for a dot\n", c.h, c.v);
        cPrintf(file, "M106;  Turn the extruder ON \n");
        cPrintf(file, "G4 P750; give it a chance to start extruding\n");
        cPrintf(file, "M107;  Turn the extruder OFF \n");
        cPrintf(file, "G00 X%0.1f Y%0.1f\n", c.h, c.v);
        cPrintf(file, "G4 P250; give it a chance to stop extruding\n");
        return;
    }
    polyLineTool::writeGCode(file, m, earlyOff);
}

OvalFillStrokePolyTool::OvalFillStrokePolyTool(float x, float y, bool outlineOn, bool fillOn,
                                               const float outline[3], const float fill[3],
                                               float width, bool constrain, bool fromCentre)
    : OvalPolyTool(x, y, fill, width, constrain, fromCentre) {
    m_bOutline = outlineOn ? 1 : 0;
    m_bFill = fillOn ? 1 : 0;
    setOutlineColour(outline);
    setFillColor(fill);
    // Set after the base constructor, which has already stored its own type.
    m_type = kOvalFillStrokePolyToolType;
    m_numEdgePts = kMaxEdgePoints;
}

void OvalFillStrokePolyTool::drawOutline() { drawRenderPath(GL_LINE_LOOP); }

void OvalFillStrokePolyTool::drawFill() {
    // Built before the extent is read; leaving it to drawRenderPath would compute the centre from
    // a stale extent.
    if (m_numRenderPoints == 0) buildRenderPoints();
    const float centre[2] = {(m_extent[0] + m_extent[1]) / 2, (m_extent[2] + m_extent[3]) / 2};
    drawRenderPath(GL_TRIANGLE_FAN, centre);
}

// Overwrites the tool's own drag corners, so its former shape is lost. In a 60 by 40 cell at the
// origin the oval spans (12, 10) to (48, 30).
void OvalFillStrokePolyTool::drawIcon(float x, float y, float w, float h) {
    m_p1[0] = x + w / 5;
    m_p1[1] = y + h / 4;
    m_p2[0] = x + 4 * w / 5;
    m_p2[1] = y + 3 * h / 4;
    m_numRenderPoints = 0;
    CDrawTool::draw(false);
}

// Places 40 points per turn, 9 degrees apart, with the angle decreasing. The radius grows evenly
// from the centre through all turns but the last, which runs on the full ellipse. With 3 turns
// there are 120 points, and number 20 lies at -180 degrees at 20/80 of the radius. With 1 turn
// inner is 0, so the division is not reached.
std::vector<TilePoint> OvalFillStrokePolyTool::makeSpiralInEllipse(float x0, float y0, float x1,
                                                                   float y1, int turns) {
    turns = std::max(1, turns);
    const int perTurn = 40;
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float rx = std::fabs(x0 - x1) / 2, ry = std::fabs(y0 - y1) / 2;
    std::vector<TilePoint> out((size_t)(perTurn * turns));
    const int inner = perTurn * (turns - 1);
    for (int i = 0; i < perTurn * turns; i++) {
        const double a = -(i % perTurn) * 9.0 * kToRadians;
        const float f = i < inner ? (float)i / inner : 1.0f;
        out[i] = TilePoint{cx + f * rx * (float)std::cos(a), cy + f * ry * (float)std::sin(a)};
    }
    return out;
}

// Without a fill, t drives the outline alone. With one, the first quarter draws the outline and
// the rest the fill: t = 0.1 gives u = 0.4, and t = 0.625 gives u = 1 and v = 0.5.
void OvalFillStrokePolyTool::drawPartial(float t, float* endOut) {
    float u = t, v = 0;
    if (!m_bFill) {
        m_replaySpeed = 0.02f;
    } else {
        if (t <= 0.25f) {
            u = 4 * t;
        } else {
            u = 1;
            v = t * 1.3333334f - 0.33333337f;
        }
        m_replaySpeed = 0.005f;
    }
    glLineWidth(m_lineWidth);
    if (m_numRenderPoints == 0) buildRenderPoints();
    if (u > 0 && u < 1) polyLineTool::drawPartial(u, endOut);
    if (v > 0) {
        // The replay may overshoot its end: the fan stops at the full ellipse.
        v = std::min(v, 1.0f);
        glColor3fv(m_fillColor);
        const float cx = (m_extent[0] + m_extent[1]) / 2, cy = (m_extent[2] + m_extent[3]) / 2;
        float x, y, w, h;
        rectFromDrag(x, y, w, h);
        // One turn per 0.03 of the longer side, within the two limits: a side of 0.32 asks for 10
        // turns. The speed is divided by the turns, so a larger oval fills in smaller steps.
        const int k = std::max(kFewestReplayTurns,
                               std::min(kMostReplayTurns, (int)(std::max(std::fabs(w), std::fabs(h)) / 0.03f)));
        m_replaySpeed = 0.03f / k;
        const std::vector<TilePoint> spiral = makeSpiralInEllipse(x, y, x + w, y + h, k);
        const int total = (int)spiral.size();
        const int m = std::min(total, (int)(v * total));
        glBegin(GL_TRIANGLE_FAN);
        glVertex2f(cx, cy);
        for (int i = 0; i < m; i++) glVertex2f(spiral[i].h, spiral[i].v);
        glEnd();
        // At the end m equals total, so the index is held to the last point.
        const TilePoint& pen = spiral[std::min(m, total - 1)];
        glColor3f(0, 0, 0);
        glLineWidth(1);
        if (endOut) {
            endOut[0] = pen.h;
            endOut[1] = pen.v;
        }
    }
    // The finished outline is drawn last, to lie over the fill. The null keeps the pen position
    // already stored in endOut.
    if (u > 0.99f) polyLineTool::drawPartial(u, nullptr);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

OvalSpiralFillPolyTool::OvalSpiralFillPolyTool(float x, float y, bool outlineOn, bool fillOn,
                                               const float outline[3], const float fill[3],
                                               float width, bool constrain, bool fromCentre,
                                               float spiralSpacing)
    : OvalFillStrokePolyTool(x, y, outlineOn, fillOn, outline, fill, width, constrain, fromCentre) {
    allocRenderArrays(kMaxEdgePoints + 1 + kMostSpiralPoints);
    m_spiralSpacing = spiralSpacing;
}

// A strip and not a loop, because the path ends inside the spiral and a loop would draw a line
// back to the ring's start.
void OvalSpiralFillPolyTool::drawOutline() { drawRenderPath(GL_LINE_STRIP); }

void OvalSpiralFillPolyTool::buildRenderPoints() {
    // Room for the ring, its closing point and the longest spiral is made before the ring is
    // written, so the arrays need not grow between the two parts.
    const int need = kMaxEdgePoints + 1 + kMostSpiralPoints;
    if ((int)m_renderPoints.size() < need) allocRenderArrays(need);
    buildEllipsePath();
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    // The spiral starts right after the ring's closing point, so both form one path.
    const int start = m_numRenderPoints;
    const int added = spiralPointsInBox(x, y, x + w, y + h, m_numEdgePts, &m_renderPoints[start],
                                        kMostSpiralPoints, m_spiralSpacing);
    std::fill(m_renderTypes.begin() + start, m_renderTypes.begin() + start + added, (unsigned char)0);
    m_numRenderPoints = start + added;
    finishRenderPath();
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

// A zero, negative or non-finite ratio is ignored and the old one kept, but the path is rebuilt
// either way.
void OvalSpecialPolyTool::setShapeRatio(float r) {
    if (std::isfinite(r) && r > 0) m_shapeRatio = r;
    m_numRenderPoints = 0;
}

void OvalSpecialPolyTool::writeTool(FILE* file) {
    polyLineTool::writeTool(file);
    std::fprintf(file, "%d\n", m_numEdgePts);
    std::fprintf(file, "%s\n", positiveRecordNumber(m_shapeRatio).c_str());
}

// Reads the count and the ratio in the order writeTool puts them after the polyline record. Both
// stay in locals until the checks pass, so a refused record leaves the old count and ratio in
// place.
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
    m_shapeRatio = asWrittenPositive(ratio);  // the points are made from it
    m_numRenderPoints = 0;
    return true;
}

void OvalSpecialPolyTool::buildRenderPoints() {
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    TV_ASSERT(m_numEdgePts <= kMaxSpecialEdgePoints, kSource);
    const int n = std::max(kMinEdgePoints, std::min(m_numEdgePts, kMaxSpecialEdgePoints));
    const float cx = x + w / 2, cy = y + h / 2;
    // Outward corners would leave the box: the ellipse shrinks to keep them in.
    if (m_shapeRatio > 1) {
        // With a ratio of 1.25 a width of 2 shrinks to 1.6, and corners at 1.25 times the half
        // width of 0.8 reach 1, the edge of the box.
        w /= m_shapeRatio;
        h /= m_shapeRatio;
    }
    // The generated points go into the control point storage (at most
    // 201 of its MAX_POINTS) while the point count stays: the record keeps
    // the points it had.
    TilePoint* points = m_points;
    unsigned char* kinds = m_curveFlags;
    starPointsInEllipse(cx, cy, std::fabs(w / 2), std::fabs(h / 2), m_shapeRatio, n, points);
    // Even points are corners and odd ones curve points. The closing point has the even index 2n,
    // so its flag of 0 matches point 0.
    for (int i = 0; i < 2 * n; i++) kinds[i] = (unsigned char)(i & 1);
    points[2 * n] = points[0];
    kinds[2 * n] = 0;
    const int count = 2 * n + 1;
    // Allows 16 render points per segment: 5 edge points give 11 control points with the closing
    // one, and room for 161.
    const int need = 1 + (count - 1) * 16;
    if ((int)m_renderPoints.size() < need) allocRenderArrays(need);
    int written = 0;
    splineSmoothRuns(points, kinds, count, m_renderPoints.data(), m_renderTypes.data(), written, 6,
                     (int)m_renderPoints.size());
    m_numRenderPoints = written;
    finishRenderPath();
}

MirrorSpecialPolyTool::MirrorSpecialPolyTool(float x, float y, const float rgb[3], float width,
                                             bool constrain, bool fromCentre)
    : polyLineTool(x, y, rgb, width, constrain, fromCentre) {
    m_mirrorX = x;
    m_type = kMirrorSpecialPolyToolType;
}

// The second control point follows the drag end once it exists.
void MirrorSpecialPolyTool::setP2(float x, float y) {
    m_p2[0] = x;
    m_p2[1] = y;
    if (m_numPoints > 1) m_points[1] = TilePoint{x, y};
    m_numRenderPoints = 0;
}

// The axis must move with the points, or the next build would pull both ends back to the old one.
void MirrorSpecialPolyTool::translate(float dx, float dy) {
    polyLineTool::translate(dx, dy);
    m_mirrorX += dx;
}

bool MirrorSpecialPolyTool::readTool(FILE* file, int version) {
    if (!readPolyLineRecord(file, version)) return false;
    // The record has no field for the axis; the first point gives it, since a build puts that
    // point on the axis.
    if (m_numPoints > 0) m_mirrorX = m_points[0].h;
    return true;
}

void MirrorSpecialPolyTool::buildRenderPoints() {
    const int count = m_numPoints;
    if (count > 0) {
        // Both ends are moved onto the axis in the control points themselves, so the two halves
        // meet without a gap.
        m_points[0].h = m_mirrorX;
        m_points[count - 1].h = m_mirrorX;
    }
    // The drawn half and its mirror image, sized by the spline's most
    // points per segment at 20 steps.
    const int half = count > 1 ? 1 + (count - 1) * 32 : count;
    if ((int)m_renderPoints.size() < 2 * half) allocRenderArrays(2 * half);
    int written = 0;
    if (count > 0)
        splineSmoothRuns(m_points, m_curveFlags, count, m_renderPoints.data(), m_renderTypes.data(),
                         written, 20, half);
    std::fill(m_penDown.begin(), m_penDown.end(), (unsigned char)1);
    // The copy runs backwards, so the path goes on from where the drawn half ends: points 0, 1, 2
    // are mirrored into places 5, 4, 3. With the axis at 1, an x of 0.7 becomes 1.3. A path of one
    // or two points is left without a mirror image.
    if (written > 2) {
        for (int i = 0; i < written; i++) {
            const TilePoint& p = m_renderPoints[written - 1 - i];
            m_renderPoints[written + i] = TilePoint{2 * m_mirrorX - p.h, p.v};
            m_renderTypes[written + i] = m_renderTypes[written - 1 - i];
        }
        written *= 2;
    }
    m_numRenderPoints = written;
    normaliseExtent();
    updateBoundingBox();
    m_pathLength = 0;
    m_numClippedPoints = 0;
    computePathLengths();
}
