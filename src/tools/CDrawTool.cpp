/*
 * Implements the common behaviour of drawing tools whose shape is spanned by two points, P1 and
 * P2. A box of four corners and eight handles is derived from the points; a handle drag works the
 * other way, changing the box and reading the points back from it. The mouse calls form a small
 * state machine: mouseDown chooses m_dragMode, mouseDrag acts on it and mouseUp clears it.
 * Functions that change only the points leave the box to the caller, who follows them with
 * updateBoundingBox or moves the box alike. The text record serves for files and also for
 * duplicating and comparing tools.
 */
#include "tools/CDrawTool.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>

#include "base/CScopedCLocale.h"
#include "base/RecordNumbers.h"
#include "base/ViewMapping.h"
#include "draw/SvgElements.h"
#include "geometry/CSnapLattice.h"
#include "tools/FigureHelpers.h"
#include "tools/ToolFactory.h"

namespace {

void copy3(float* to, const float* from) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// Maps a point by the first two rows of m, with the shift in m[2] and m[5]. The input is read into
// locals first, so `in` and `out` may be the same array.
void applyMatrix(const Matrix3x3 m, const float in[2], float out[2]) {
    const float x = in[0], y = in[1];
    out[0] = m[0] * x + m[1] * y + m[2];
    out[1] = m[3] * x + m[4] * y + m[5];
}

}  // namespace

// Sizes follow the view scale: at a view_cm_scale of 40 a handle reaches 5 to each side of its
// centre, and the body margin is 4.
float CDrawTool::handleHalfSize() { return view_cm_scale / 8; }
float CDrawTool::bodyMargin() { return view_cm_scale / 10; }

CDrawTool::CDrawTool() {
    m_p1[0] = m_p1[1] = -1000.0f;
    m_p2[0] = m_p2[1] = -1000.0f;
    std::strcpy(m_name, "CDrawTool");
    for (auto& c : m_box) c[0] = c[1] = -1000.0f;
    std::memcpy(m_savedBox, m_box, sizeof m_box);
    for (auto& h : m_handles) h[0] = h[1] = 0;
}

// Both points and the hot point start where the tool is placed, so the shape has no extent until
// P2 moves. A null rgb keeps the default colour.
CDrawTool::CDrawTool(float x, float y, const float rgb[3], float width, bool constrain,
                     bool fromCentre)
    : CDrawTool() {
    m_p1[0] = m_p2[0] = m_hotPoint[0] = x;
    m_p1[1] = m_p2[1] = m_hotPoint[1] = y;
    if (rgb) copy3(m_color, rgb);
    m_lineWidth = width;
    m_bConstrain = constrain ? 1 : 0;
    m_bFromCentre = fromCentre ? 1 : 0;
}

CDrawTool::~CDrawTool() = default;

// ---- shape and box ----------------------------------------------------------------

CDrawTool* CDrawTool::cloneTool() {
    // The copy gets the points, modifiers and colours, but not the rotation or the hot point;
    // duplicate, which goes through the record, carries those too. The caller receives a new
    // object, or null when the tool may not be cloned or the factory makes none.
    if (!m_bCloneable) return nullptr;
    CDrawTool* copy = createToolByType(m_type, m_p1[0], m_p1[1], m_color, m_lineWidth,
                                       m_bConstrain != 0, m_bFromCentre != 0);
    if (!copy) return nullptr;
    copy->setP2(m_p2[0], m_p2[1]);
    copy->m_bOutline = m_bOutline;
    copy->m_bFill = m_bFill;
    copy->m_bClosedOutline = m_bClosedOutline;
    copy3(copy->m_outlineColor, m_outlineColor);
    copy3(copy->m_fillColor, m_fillColor);
    return copy;
}

bool CDrawTool::isBiggerThan(float size) {
    return std::fabs(m_p1[1] - m_p2[1]) > size || std::fabs(m_p1[0] - m_p2[0]) > size;
}

float CDrawTool::getLeft() { return std::min(m_p1[0], m_p2[0]); }
// The y axis points up here, so the top is the larger y.
float CDrawTool::getTop() { return std::max(m_p1[1], m_p2[1]); }
float CDrawTool::getWidth() { return std::fabs(m_p2[0] - m_p1[0]); }
float CDrawTool::getHeight() { return std::fabs(m_p2[1] - m_p1[1]); }

// Moves the two points only; a caller that wants the box to follow also calls moveBox and
// placeHandles.
void CDrawTool::translate(float dx, float dy) {
    m_p1[0] += dx;
    m_p1[1] += dy;
    m_p2[0] += dx;
    m_p2[1] += dy;
}

// Rebuilds the box the right way round whatever the direction of the drag: P1 (10, 2) and P2 (4,
// 8) give left 4, top 8, right 10, bottom 2.
void CDrawTool::updateBoundingBox() {
    const float left = getLeft(), top = getTop();
    setBox(left, top, left + getWidth(), top - getHeight());
}

// Corners run top left, top right, bottom right, bottom left. Code elsewhere relies on this order,
// taking corners 0 and 2 as the diagonal that describes the whole box.
void CDrawTool::setBox(float left, float top, float right, float bottom) {
    m_box[0][0] = left, m_box[0][1] = top;
    m_box[1][0] = right, m_box[1][1] = top;
    m_box[2][0] = right, m_box[2][1] = bottom;
    m_box[3][0] = left, m_box[3][1] = bottom;
    m_centre[0] = (left + right) / 2;
    m_centre[1] = (top + bottom) / 2;
    placeHandles();
}

void CDrawTool::placeHandles() {
    const float d = handleHalfSize();
    const float left = m_box[0][0], top = m_box[0][1];
    const float right = m_box[2][0], bottom = m_box[2][1];
    // Outside the corners on both axes, whichever way round the box is.
    const float sx = right >= left ? 1.0f : -1.0f;
    const float sy = top >= bottom ? 1.0f : -1.0f;
    // With d = 1, left 0 and right 10 give -1 and 11; a flipped box with left 10 and right 0 gives
    // 11 and -1, still outside.
    const float x0 = left - sx * d, y0 = top + sy * d;
    const float x4 = right + sx * d, y4 = bottom - sy * d;
    const float mx = (left + right) / 2, my = (top + bottom) / 2;
    // Handles follow the outline from corner 0, so even numbers are corners and odd numbers are
    // side middles. mouseDown and mouseDrag depend on that parity.
    const float h[8][2] = {{x0, y0}, {mx, y0}, {x4, y0}, {x4, my},
                           {x4, y4}, {mx, y4}, {x0, y4}, {x0, my}};
    std::memcpy(m_handles, h, sizeof m_handles);
}

void CDrawTool::moveBox(float dx, float dy) {
    for (auto& c : m_box) {
        c[0] += dx;
        c[1] += dy;
    }
}

void CDrawTool::setOutlineColour(const float rgb[3]) { copy3(m_outlineColor, rgb); }

void CDrawTool::drawHandles() {
    // Handles are placed along with the box, so a box that was never computed has to be made
    // before they can be drawn.
    if (boxNeverComputed()) updateBoundingBox();
    const float d = handleHalfSize();
    glBegin(GL_QUADS);
    for (const auto& h : m_handles) {
        glVertex2f(h[0] - d, h[1] - d);
        glVertex2f(h[0] + d, h[1] - d);
        glVertex2f(h[0] + d, h[1] + d);
        glVertex2f(h[0] - d, h[1] + d);
    }
    glEnd();
}

// ---- mouse ------------------------------------------------------------------------

bool CDrawTool::mouseDown(float x, float y, bool keepAspect, bool rotate) {
    m_pressPoint[0] = x;
    m_pressPoint[1] = y;
    // Drops the ratio left by an earlier drag; -1 stands for no ratio.
    m_aspect = -1.0f;
    m_centre[0] = (m_box[0][0] + m_box[2][0]) / 2;
    m_centre[1] = (m_box[0][1] + m_box[2][1]) / 2;
    const float hot = view_cm_scale / 4;
    if (m_bShowHotPoint && std::fabs(x - m_hotPoint[0]) < hot && std::fabs(y - m_hotPoint[1]) < hot) {
        // The hot point is tested before the body and the handles, and its starting place is kept
        // because mode 11 adds the whole distance from the press.
        m_grab[0] = m_hotPoint[0];
        m_grab[1] = m_hotPoint[1];
        m_dragMode = 11;
        return true;
    }
    auto grabBody = [&] {
        m_grab[0] = m_p1[0], m_grab[1] = m_p1[1], m_grab[2] = m_p2[0], m_grab[3] = m_p2[1];
        m_dragMode = 1;
        return true;
    };
    const bool byOutline = m_bGrabbedByOutline != 0;
    // The body goes before the handles. At a scale of 40 its margin reaches 4 beyond the box and a
    // corner handle 10, so a press 3 outside the corner on both axes moves the tool and one 7
    // outside resizes it.
    if (!byOutline && isInsideBox(x, y)) return grabBody();
    const float d = handleHalfSize();
    int hit = -1;
    for (int i = 0; i < 8 && hit < 0; i++)
        if (std::fabs(x - m_handles[i][0]) <= d && std::fabs(y - m_handles[i][1]) <= d) hit = i;
    // On the outline the handles come first: the corners lie on both.
    if (hit < 0) return byOutline && hitShape(x, y) >= 0 && grabBody();
    // Modes 2 to 9 stand for handles 0 to 7; mouseDrag subtracts the 2 again.
    m_dragMode = hit + 2;
    savePosition();
    std::memcpy(m_savedBox, m_box, sizeof m_box);
    // Rotation replaces resizing whichever handle was hit.
    if (rotate) {
        m_dragMode = 10;
    } else if (keepAspect && (hit % 2) == 0) {
        // The ratio is the signed slope of the diagonal through the grabbed corner. In a box 10
        // wide and 6 high, handle 2 gets 6 / 10 = 0.6, so a drag of 5 to the right also goes 3 up.
        if (hit == 0 || hit == 4)
            m_aspect = (m_box[0][1] - m_box[2][1]) / (m_box[0][0] - m_box[2][0]);
        else
            m_aspect = (m_box[1][1] - m_box[3][1]) / (m_box[1][0] - m_box[3][0]);
    }
    return true;
}

bool CDrawTool::mouseDrag(float x, float y, bool latticeSnap, bool endPointSnap) {
    (void)endPointSnap;
    // Modes 1 to 9 move the press point along, which makes this the step since the last call;
    // modes 10 and 11 leave it, so there it is the distance from the press.
    float dx = x - m_pressPoint[0], dy = y - m_pressPoint[1];
    switch (m_dragMode) {
        case 1: {
            m_pressPoint[0] = x;
            m_pressPoint[1] = y;
            if (latticeSnap) {
                // P1 is the point that is snapped. The step is then worked out again from it, so
                // that P2 and the box shift by the same amount and the shape keeps its size.
                float sx = m_p1[0] + dx, sy = m_p1[1] + dy;
                g_snapLattice.snapPoint(sx, sy);
                dx = sx - m_p1[0];
                dy = sy - m_p1[1];
            }
            moveBox(dx, dy);
            translate(dx, dy);
            placeHandles();
            return true;
        }
        case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: {
            m_pressPoint[0] = x;
            m_pressPoint[1] = y;
            const int h = m_dragMode - 2;
            if ((h % 2) == 0 && m_aspect != -1.0f) dy = dx * m_aspect;
            float(&b)[4][2] = m_box;
            switch (h) {
                // A corner takes its two neighbours along, each on one axis, which keeps the box
                // upright while the opposite corner stays put. For handle 0, corner 1 follows in y
                // and corner 3 in x. A side handle moves its two corners on one axis.
                case 0: b[0][0] += dx, b[0][1] += dy, b[1][1] += dy, b[3][0] += dx; break;
                case 1: b[0][1] += dy, b[1][1] += dy; break;
                case 2: b[1][0] += dx, b[1][1] += dy, b[2][0] += dx, b[0][1] += dy; break;
                case 3: b[1][0] += dx, b[2][0] += dx; break;
                case 4: b[2][0] += dx, b[2][1] += dy, b[1][0] += dx, b[3][1] += dy; break;
                case 5: b[2][1] += dy, b[3][1] += dy; break;
                case 6: b[3][0] += dx, b[3][1] += dy, b[0][0] += dx, b[2][1] += dy; break;
                case 7: b[0][0] += dx, b[3][0] += dx; break;
                default: break;
            }
            // The box leads during a resize and the points follow. Dragging past the opposite side
            // leaves the box flipped, which placeHandles and isInsideBox allow for.
            pointsFromBox();
            placeHandles();
            return true;
        }
        case 10: {
            // The angle at the centre between the rays to the press and to
            // (x, y), without sign, snapped to 5 degrees.
            const float to[2] = {x, y};
            m_rotation = angleFromThreePoints(m_centre, m_pressPoint, to);
            return true;
        }
        case 11:
            m_hotPoint[0] = m_grab[0] + dx;
            m_hotPoint[1] = m_grab[1] + dy;
            return true;
        default:
            return false;
    }
}

bool CDrawTool::mouseUp(float, float) {
    // With the mode at 0, further mouseDrag calls do nothing and return false until the next
    // press.
    m_dragMode = 0;
    return false;
}

void CDrawTool::setP2(float x, float y) {
    m_p2[0] = x;
    m_p2[1] = y;
}

bool CDrawTool::dragTo(float x, float y) {
    setP2(x, y);
    updateBoundingBox();
    return true;
}

// ---- drawing ----------------------------------------------------------------------

void CDrawTool::draw(bool skipRaster) {
    if (skipRaster && m_bRaster) return;
    glColor3fv(m_color);
    // GL refuses a width of 0 (the eye is made with one): hairlines instead.
    glLineWidth(m_lineWidth > 0 ? m_lineWidth : 1.0f);
    if (m_rotation != 0) {
        glPushMatrix();
        // GL applies the last call first: the centre goes to the origin, the shape is turned there
        // in degrees, then moved back.
        glTranslatef(m_centre[0], m_centre[1], 0);
        glRotatef((float)m_rotation, 0, 0, 1);
        glTranslatef(-m_centre[0], -m_centre[1], 0);
    }
    // The tool's own colour is used only when neither pass is on. Otherwise the fill comes first,
    // so that the outline lies on top of it.
    if (!m_bOutline && !m_bFill) drawShape();
    if (m_bFill) {
        glColor3fv(m_fillColor);
        drawFill();
    }
    if (m_bOutline) {
        glColor3fv(m_outlineColor);
        drawOutline();
    }
    if (m_bShowHotPoint) {
        glColor3f(0, 0, 0);
        glPointSize(5);
        glBegin(GL_POINTS);
        glVertex2f(m_hotPoint[0], m_hotPoint[1]);
        glEnd();
    }
    // The pop has to stay under the same condition as the push to keep the matrix stack balanced.
    // Colour and width then go back to black and 1 for whatever is drawn next.
    if (m_rotation != 0) glPopMatrix();
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void CDrawTool::drawOutlinePass() {
    glLineWidth(m_lineWidth > 0 ? m_lineWidth : 1.0f);
    if (m_bOutline) {
        glColor3fv(m_outlineColor);
        drawOutline();
    }
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void CDrawTool::drawPartial(float t, float* endOut) {
    // P2 is replaced for the length of the draw call and must be put back afterwards. From (0, 0)
    // to (10, 4), t = 0.5 draws to (5, 2). The box is untouched, so a rotation still turns about
    // the centre of the full shape.
    const float saved[2] = {m_p2[0], m_p2[1]};
    m_p2[0] = m_p1[0] + t * (saved[0] - m_p1[0]);
    m_p2[1] = m_p1[1] + t * (saved[1] - m_p1[1]);
    if (endOut) {
        endOut[0] = m_p2[0];
        endOut[1] = m_p2[1];
    }
    draw(false);
    m_p2[0] = saved[0];
    m_p2[1] = saved[1];
}

void CDrawTool::debugPrint() { std::printf("%d\n", m_type); }

void CDrawTool::drawIcon(float x, float y, float w, float h) {
    // Overwrites P1 and P2 for good, using the middle three fifths of the cell: a cell 50 wide at
    // x = 0 gives 10 to 40.
    m_p1[0] = x + w / 5;
    m_p1[1] = y + h / 5;
    m_p2[0] = x + 4 * w / 5;
    m_p2[1] = y + 4 * h / 5;
    draw(false);
}

// ---- record -----------------------------------------------------------------------

void CDrawTool::writeTool(FILE* file) {
    // readBaseRecord takes the fields in exactly this order, except for the type, which its caller
    // has to consume first. A new field needs a version test there.
    std::fprintf(file, "%d\n", m_type);
    std::fprintf(file, "%f %f\n", m_p1[0], m_p1[1]);
    std::fprintf(file, "%f %f\n", m_p2[0], m_p2[1]);
    std::fprintf(file, "%f %f %f\n", m_color[0], m_color[1], m_color[2]);
    std::fprintf(file, "%f \n", m_lineWidth);
    std::fprintf(file, "%d\n", m_bConstrain ? 1 : 0);
    std::fprintf(file, "%d\n", m_bFromCentre ? 1 : 0);
    std::fprintf(file, "%d\n", m_rotation);
    std::fprintf(file, "%d %d %d\n", m_bOutline ? 1 : 0, m_bFill ? 1 : 0, m_bClosedOutline ? 1 : 0);
    std::fprintf(file, "%f %f %f\n", m_outlineColor[0], m_outlineColor[1], m_outlineColor[2]);
    std::fprintf(file, "%f %f %f\n", m_fillColor[0], m_fillColor[1], m_fillColor[2]);
    std::fprintf(file, "%f %f\n", m_hotPoint[0], m_hotPoint[1]);
}

bool CDrawTool::readTool(FILE* file, int version) { return readBaseRecord(file, version); }

bool CDrawTool::readBaseRecord(FILE* file, int version) {
    // Everything is read into locals first: a record cut short changes nothing.
    float p1[2], p2[2], color[3], width;
    if (std::fscanf(file, "%f%f", &p1[0], &p1[1]) != 2 ||
        std::fscanf(file, "%f%f", &p2[0], &p2[1]) != 2 ||
        std::fscanf(file, "%f%f%f", &color[0], &color[1], &color[2]) != 3 ||
        std::fscanf(file, "%f", &width) != 1)
        return setToolReadError("a tool record is cut short in its points, colour or width");
    // Fields that an older version lacks keep the tool's present values. A version 16 record, for
    // instance, has modifiers and a rotation but no outline, fill or hot point.
    int constrain = m_bConstrain, fromCentre = m_bFromCentre, rotation = m_rotation;
    if (version > 1 && std::fscanf(file, "%d%d", &constrain, &fromCentre) != 2)
        return setToolReadError("a tool record is cut short in its modifiers");
    if (version > 15 && std::fscanf(file, "%d", &rotation) != 1)
        return setToolReadError("a tool record is cut short in its rotation");
    int flags[3] = {m_bOutline, m_bFill, m_bClosedOutline};
    // Records up to version 18 carry no pass colours: the outline becomes black and the fill takes
    // the line colour.
    float outline[3] = {0, 0, 0}, fill[3] = {color[0], color[1], color[2]};
    if (version > 18) {
        if (std::fscanf(file, "%d%d%d", &flags[0], &flags[1], &flags[2]) != 3 ||
            std::fscanf(file, "%f%f%f", &outline[0], &outline[1], &outline[2]) != 3 ||
            std::fscanf(file, "%f%f%f", &fill[0], &fill[1], &fill[2]) != 3)
            return setToolReadError("a tool record is cut short in its outline and fill");
    }
    float hot[2] = {m_hotPoint[0], m_hotPoint[1]};
    if (version > 19 && std::fscanf(file, "%f%f", &hot[0], &hot[1]) != 2)
        return setToolReadError("a tool record is cut short in its hot point");
    // fscanf accepts "nan" and "inf" as floats, so they are refused here, before any member is
    // set.
    if (!std::isfinite(p1[0]) || !std::isfinite(p1[1]) || !std::isfinite(p2[0]) ||
        !std::isfinite(p2[1]) || !std::isfinite(hot[0]) || !std::isfinite(hot[1]) ||
        !std::isfinite(width))
        return setToolReadError("a tool record holds a number that is not finite");
    // The corners as the record writes them again: an outline made from
    // them is then the same after every save.
    m_p1[0] = asWrittenFixed(p1[0], 6), m_p1[1] = asWrittenFixed(p1[1], 6);
    m_p2[0] = asWrittenFixed(p2[0], 6), m_p2[1] = asWrittenFixed(p2[1], 6);
    copy3(m_color, color);
    m_lineWidth = width;
    m_bConstrain = constrain ? 1 : 0;
    m_bFromCentre = fromCentre ? 1 : 0;
    m_rotation = rotation;
    m_bOutline = flags[0] ? 1 : 0;
    m_bFill = flags[1] ? 1 : 0;
    m_bClosedOutline = flags[2] ? 1 : 0;
    copy3(m_outlineColor, outline);
    copy3(m_fillColor, fill);
    m_hotPoint[0] = hot[0];
    m_hotPoint[1] = hot[1];
    return true;
}

// ---- transforms ---------------------------------------------------------------------

void CDrawTool::scaleAbout(float s, float cx, float cy) {
    // Each point moves along its ray from (cx, cy): with s = 2 and cx = 1, an x of 3 becomes 5.
    // The line width and the box are not scaled.
    m_p1[0] = cx + s * (m_p1[0] - cx);
    m_p1[1] = cy + s * (m_p1[1] - cy);
    m_p2[0] = cx + s * (m_p2[0] - cx);
    m_p2[1] = cy + s * (m_p2[1] - cy);
}

void CDrawTool::writeSvg(FILE*, const Matrix3x3, const char*, const char*, float) {}

const char* CDrawTool::svgStroke(const char* strokeColour, const char* altColour, char own[8]) const {
    // The result points either into `own` or at one of the arguments, so those must live as long
    // as it is used. Without a strokeColour the tool's own colour is written; otherwise altColour,
    // if given, stands in for tools of exactly (0, 0, 1).
    if (!strokeColour) {
        colorToHexString(m_color, own);
        return own;
    }
    const bool blue = m_color[0] == 0.0f && m_color[1] == 0.0f && m_color[2] == 1.0f;
    return blue && altColour ? altColour : strokeColour;
}
// These four do nothing for the base tool, which has no geometry of its own to export or snap.
void CDrawTool::addToEdgeLists(CEdgeLists*, const Matrix3x3, const float*, const float*) {}
void CDrawTool::addPenRunsToEdgeLists(CEdgeLists*, const Matrix3x3, const float*, const float*) {}
void CDrawTool::writeGCode(FILE*, const Matrix3x3, float) {}
void CDrawTool::snapToLine(const float*, const float*, float) {}

void CDrawTool::transform(const Matrix3x3 m) {
    float p[2];
    applyMatrix(m, m_p1, p);
    m_p1[0] = p[0], m_p1[1] = p[1];
    applyMatrix(m, m_p2, p);
    m_p2[0] = p[0], m_p2[1] = p[1];
}

bool CDrawTool::isInsideBox(float x, float y) const {
    const float g = bodyMargin();
    // Minimum and maximum are taken because a resize may have left corner 0 to the right of or
    // below corner 2.
    const float minX = std::min(m_box[0][0], m_box[2][0]) - g;
    const float maxX = std::max(m_box[0][0], m_box[2][0]) + g;
    const float minY = std::min(m_box[0][1], m_box[2][1]) - g;
    const float maxY = std::max(m_box[0][1], m_box[2][1]) + g;
    return x >= minX && x <= maxX && y >= minY && y <= maxY;
}

bool CDrawTool::pick(float x, float y) {
    // The box test comes first and turns away distant points cheaply. Inside it the line counts
    // for every tool, the filled area only for tools not grabbed by their outline.
    return isInsideBox(x, y) && (hitShape(x, y) >= 0 || (!m_bGrabbedByOutline && fillHit(x, y)));
}

void CDrawTool::rectFromDrag(float& x, float& y, float& w, float& h) const {
    const float dx = m_p2[0] - m_p1[0], dy = m_p2[1] - m_p1[1];
    // P1 is the centre and the drag gives half the size. P1 (10, 10) and P2 (14, 13) give x 6, y
    // 7, w 8, h 6; constrained, both halves become 4 and the result is 6, 6, 8, 8.
    if (m_bFromCentre) {
        w = std::fabs(dx);
        h = std::fabs(dy);
        if (m_bConstrain)
            w = h = std::max(w, h);
        else if (m_aspect > 0)
            h = m_aspect * w;
        x = m_p1[0] - w;
        y = m_p1[1] - h;
        w *= 2;
        h *= 2;
        return;
    }
    // From a corner, w and h keep the sign of the drag, so either may be negative and (x, y) is
    // always P1.
    x = m_p1[0];
    y = m_p1[1];
    w = dx;
    h = dy;
    if (!m_bConstrain && !(m_aspect > 0)) return;
    // Sizes are evened out without sign and the direction is put back afterwards: a constrained
    // drag of (-5, 3) gives w = -5 and h = 5.
    const float sx = dx < 0 ? -1.0f : 1.0f, sy = dy < 0 ? -1.0f : 1.0f;
    w = std::fabs(dx);
    h = std::fabs(dy);
    if (m_aspect > 0)
        h = m_aspect * w;
    else
        w = h = std::max(w, h);
    w *= sx;
    h *= sy;
}

// A negative result means no hit; pick and mouseDown test for 0 or more.
int CDrawTool::hitShape(float, float) { return -1; }

void CDrawTool::centreIn(float x1, float y1, float x2, float y2) {
    // Works from the box, which must be up to date. Nothing is scaled: a box centred at (2, 2) put
    // into 0..10 by 0..10 moves by (3, 3).
    const float cx = (m_box[0][0] + m_box[2][0]) / 2, cy = (m_box[0][1] + m_box[2][1]) / 2;
    const float dx = (x1 + x2) / 2 - cx, dy = (y1 + y2) / 2 - cy;
    translate(dx, dy);
    moveBox(dx, dy);
    placeHandles();
}

void CDrawTool::moveTo(float x, float y) {
    // Corner 3, the bottom left of an upright box, is the one that lands on (x, y).
    const float dx = x - m_box[3][0], dy = y - m_box[3][1];
    translate(dx, dy);
    moveBox(dx, dy);
    placeHandles();
}

void CDrawTool::savePosition() {
    m_savedP1[0] = m_p1[0], m_savedP1[1] = m_p1[1];
    m_savedP2[0] = m_p2[0], m_savedP2[1] = m_p2[1];
}

void CDrawTool::pointsFromBox() {
    m_p1[0] = m_box[0][0], m_p1[1] = m_box[0][1];
    m_p2[0] = m_box[2][0], m_p2[1] = m_box[2][1];
}

void CDrawTool::normaliseExtent() {
    // The extent is stored as least x, greatest x, least y, greatest y; P1 and P2 themselves are
    // not swapped.
    m_extent[0] = std::min(m_p1[0], m_p2[0]);
    m_extent[1] = std::max(m_p1[0], m_p2[0]);
    m_extent[2] = std::min(m_p1[1], m_p2[1]);
    m_extent[3] = std::max(m_p1[1], m_p2[1]);
    updateBoundingBox();
}

void CDrawTool::transformFromSaved(const Matrix3x3 m) {
    // Starts from the points kept by savePosition, which must have been called before. Repeated
    // calls therefore replace one another instead of adding up.
    applyMatrix(m, m_savedP1, m_p1);
    applyMatrix(m, m_savedP2, m_p2);
}

bool CDrawTool::snapToEndPoint(float point[2], float radius) {
    // P1 is tried first and wins whenever it is within the radius, even if P2 is nearer. `point`
    // changes only on a hit.
    for (const float* p : {m_p1, m_p2}) {
        if (std::hypot(point[0] - p[0], point[1] - p[1]) <= radius) {
            point[0] = p[0];
            point[1] = p[1];
            return true;
        }
    }
    return false;
}

// ---- plain members ----------------------------------------------------------------

void CDrawTool::setColor(const float rgb[3]) { copy3(m_color, rgb); }
void CDrawTool::getColor(float out[3]) const { copy3(out, m_color); }
void CDrawTool::setFillColor(const float rgb[3]) { copy3(m_fillColor, rgb); }

// ---- picks --------------------------------------------------------------------------

unsigned CDrawTool::shownParts() const {
    // The base drawing: the passes that are on, else the shape in m_color.
    if (!m_bOutline && !m_bFill) return kOwnColourLines | kLineWidth;
    // A fill alone reports no line width, so setShownLineWidth then leaves the width as it is.
    return (m_bOutline ? kOutlinePass | kLineWidth : 0u) | (m_bFill ? kFillPass : 0u);
}

void CDrawTool::setShownColour(const float rgb[3]) {
    // A visible fill takes the colour in preference to the lines; the outline keeps its own.
    if (shownParts() & (kFillPass | kOwnColourFill))
        setShownFillColour(rgb);
    else
        setShownStrokeColour(rgb);
}

void CDrawTool::setShownStrokeColour(const float rgb[3]) {
    const unsigned shown = shownParts();
    // The outline through setOutlineColour, which a polyline's line colour
    // follows, as the Stroke palette has always set it.
    if (shown & kOutlinePass)
        setOutlineColour(rgb);
    else if (shown & kOwnColourLines)
        setColor(rgb);
}

void CDrawTool::setShownFillColour(const float rgb[3]) {
    const unsigned shown = shownParts();
    if (shown & kFillPass)
        setFillColor(rgb);
    else if (shown & kOwnColourFill)
        setColor(rgb);
}

void CDrawTool::setShownLineWidth(float width) {
    if (shownParts() & kLineWidth) setLineWidth(width);
}

void CDrawTool::getTopLeftHandle(float out[2]) const {
    out[0] = m_handles[0][0];
    out[1] = m_handles[0][1];
}

void CDrawTool::advancePhase() {
    // Back and forth, a phase of 0.95 with step 0.1 stops at 1 and the step becomes -0.1.
    // Otherwise it restarts at 0, dropping the overshoot, and a negative step is made positive so
    // that it does not leave the range again at once.
    m_phase += m_phaseStep;
    if (m_bPingPong) {
        if (m_phase >= 1) {
            m_phase = 1;
            m_phaseStep = -m_phaseStep;
        } else if (m_phase <= 0) {
            m_phase = 0;
            m_phaseStep = -m_phaseStep;
        }
    } else if (m_phase >= 1 || m_phase < 0) {
        m_phase = 0;
        if (m_phaseStep < 0) m_phaseStep = -m_phaseStep;
    }
    phaseChanged();
}

float CDrawTool::getReplaySpeed() {
    // Values out of range are replaced by defaults and stored, not clamped to the nearest limit: 0
    // becomes 0.005 and 0.6 becomes 0.1.
    if (m_replaySpeed < 0.0001f)
        m_replaySpeed = 0.005f;
    else if (m_replaySpeed > 0.5f)
        m_replaySpeed = 0.1f;
    return m_replaySpeed;
}

// ---- copies for undo ----------------------------------------------------------------

namespace {

// What `write` prints, in the C locale ("" when no memory stream opens).
template <typename Write>
std::string writtenText(Write write) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&buffer, &size);
    if (!memory) return "";
    {
        // The C locale keeps the decimal point a point, whatever the user's locale writes; it
        // lasts only for this block.
        const CScopedCLocale cLocale;
        write(memory);
    }
    // The buffer and size are final only once the stream is closed. The buffer then belongs to
    // this function and must be freed.
    std::fclose(memory);
    std::string text(buffer ? buffer : "", size);
    std::free(buffer);
    return text;
}

// What `read` makes of `text` as a stream, in the C locale (false or null
// when the text is empty or no memory stream opens).
template <typename Read>
auto readText(std::string text, Read read) -> decltype(read(nullptr)) {
    if (text.empty()) return {};
    // The stream reads straight from `text`, which is taken by value so that it is writable and
    // outlives the stream.
    FILE* memory = fmemopen(&text[0], text.size(), "r");
    if (!memory) return {};
    decltype(read(nullptr)) made;
    {
        const CScopedCLocale cLocale;
        made = read(memory);
    }
    std::fclose(memory);
    return made;
}

}  // namespace

std::string CDrawTool::recordText() {
    return writtenText([this](FILE* file) { writeTool(file); });
}

bool CDrawTool::readRecordOf(CDrawTool& source, bool baseOnly) {
    // The qualified call writes the base fields alone, even for a derived source, so tools of
    // different kinds can pass them on. The type number is read and dropped below, because the
    // readers expect to start after it.
    std::string text = baseOnly
                           ? writtenText([&source](FILE* file) { source.CDrawTool::writeTool(file); })
                           : source.recordText();
    return readText(std::move(text), [this, baseOnly](FILE* memory) {
        int type = 0;
        return std::fscanf(memory, "%d", &type) == 1 &&
               (baseOnly ? readBaseRecord(memory, kToolRecordVersion) : readTool(memory, kToolRecordVersion));
    });
}

CDrawTool* CDrawTool::copyRecordInto(CDrawTool* fresh) {
    // Takes over `fresh`: it is deleted if the record cannot be read, and a null passes straight
    // through.
    if (fresh && !fresh->readRecordOf(*this)) {
        delete fresh;
        return nullptr;
    }
    return fresh;
}

CDrawTool* CDrawTool::duplicate() {
    // The copy holds what the record holds, with its rounding: a coordinate of 1/3 comes back as
    // 0.333333.
    CDrawTool* copy = readText(recordText(), [](FILE* memory) {
        bool skipped = false;
        return readToolRecord(memory, kToolRecordVersion, &skipped);
    });
    // A record that makes another kind of tool makes no copy of this one.
    if (copy) {
        const CDrawTool& made = *copy;
        if (typeid(made) != typeid(*this)) {
            delete copy;
            return nullptr;
        }
    }
    return copy;
}

bool CDrawTool::sameAs(CDrawTool& other) {
    // Tools are equal when their kind and written records agree, so coordinates of 0.1234561 and
    // 0.1234564 count as the same.
    if (&other == this) return true;
    return typeid(other) == typeid(*this) && other.recordText() == recordText();
}
