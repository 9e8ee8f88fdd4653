// The isometry tools: construction, picking, dragging, matrices and point
// transforms.  The drawing is in CIsometryToolDrawing.cpp, the snapping in
// IsometrySnapping.cpp.
#include "draw/CIsometryTool.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Assertion.h"
#include "base/CScopedCLocale.h"
#include "base/DeveloperFlags.h"
#include "base/FileHelpers.h"
#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"

namespace {

const char* const kSource = "isomtool";

float distance(const TilePoint& p, const TilePoint& q) { return std::hypot(q.h - p.h, q.v - p.v); }

// Adds (dx, dy) to the translation of m.
void addTranslation(Matrix3x3 m, float dx, float dy) {
    // Matrices are row-major: x' = m[0]x + m[1]y + m[2] and y' = m[3]x + m[4]y + m[5]. Adding to
    // m[2] and m[5] therefore shifts the result after the rest of the matrix has acted.
    m[2] += dx;
    m[5] += dy;
}

void makeTranslation(Matrix3x3 m, float dx, float dy) {
    setIdentity(m);
    addTranslation(m, dx, dy);
}

// Each point is copied before it is transformed, so source and destination may be the same array.
int16_t applyMatrix(const Matrix3x3 m, const TilePoint* source, TilePoint* destination,
                    int16_t count) {
    for (int i = 0; i < count; i++) {
        TilePoint p = source[i];
        transformPoint(m, p);
        destination[i] = p;
    }
    return count;
}

// memmove permits overlapping arrays. A count of zero or less copies nothing and is still
// returned.
int16_t copyPoints(const TilePoint* source, TilePoint* destination, int16_t count) {
    if (count > 0 && source != destination) std::memmove(destination, source, count * sizeof(TilePoint));
    return count;
}

}  // namespace

// ===========================================================================
// CIsometryTool
// ===========================================================================

CIsometryTool::CIsometryTool(float x, float y)
    : m_angleStep(0),
      m_armLength(2.5f * view_cm_scale),
      m_bMoveAll(false),
      m_bFlipOverY(false),
      m_savedPt{{x, y}, {x, y}},
      m_grabPt{x, y},
      m_bLocked(false),
      m_bHandleVisible{true, true, false},
      m_fromBlock(0),
      m_fromCopy(0),
      m_toBlock(0),
      m_toCopy(0),
      m_labelNumber(0),
      m_pt{{x, y}, {x, y}, {x, y}},
      m_lastDragPt{x, y},
      m_dragHandle(kNoDragHandle) {
    // Until setGrabPoint stores the tool's own matrix, classifyGrabbedCopy sees a grabbed copy
    // that was merely shifted.
    setIdentity(m_grabMatrix);
}

CIsometryTool::~CIsometryTool() = default;

// The base tool mirrors points in the line through handles 0 and 1, although its getMatrix gives
// the identity; a subclass that is another isometry has to override both.
int16_t CIsometryTool::transformPoints(const TilePoint* source, TilePoint* destination,
                                       int16_t count) const {
    return reflectPoints(source, destination, count, m_pt[0].h, m_pt[0].v, m_pt[1].h, m_pt[1].v);
}

// Runs the mirror as a turn about the same line: t = 0 leaves the points in place and t = 1 is the
// full half turn of 180 degrees.
int16_t CIsometryTool::transformPointsAnimated(const TilePoint* source, TilePoint* destination,
                                               int16_t count, float t) const {
    return flipPoints(m_pt[0].h, m_pt[0].v, m_pt[1].h, m_pt[1].v, source, destination, count, 0, 0, t);
}

// Returns true when the tool may have changed and needs redrawing. Subclasses call this first and
// then correct the handle it placed, so a false answer must leave the handles untouched.
bool CIsometryTool::dragHandle(float x, float y, const float bounds[4]) {
    if (x == m_lastDragPt.h && y == m_lastDragPt.v) return false;
    if (m_bMoveAll) {
        // Keep both saved handles inside the bounds: the shape never changes.
        const float lowX = std::max(bounds[0] - m_savedPt[0].h, bounds[0] - m_savedPt[1].h);
        // The four limits are the shifts that still keep both handles inside. Handles saved at x =
        // 0.2 and 0.5 in bounds 0 to 1 allow a shift from -0.2 to 0.5.
        const float highX = std::min(bounds[2] - m_savedPt[0].h, bounds[2] - m_savedPt[1].h);
        const float lowY = std::max(bounds[1] - m_savedPt[0].v, bounds[1] - m_savedPt[1].v);
        const float highY = std::min(bounds[3] - m_savedPt[0].v, bounds[3] - m_savedPt[1].v);
        float dx = x - m_grabPt.h, dy = y - m_grabPt.v;
        // The upper limit is applied last, so it wins if the handles lie further apart than the
        // bounds and the two limits cross.
        dx = std::min(std::max(dx, lowX), highX);
        dy = std::min(std::max(dy, lowY), highY);
        // The shift is added to the saved handles and not to the current ones, so clamping during
        // a long drag leaves no accumulated error.
        for (int i = 0; i < 2; i++) {
            m_pt[i].h = m_savedPt[i].h + dx;
            m_pt[i].v = m_savedPt[i].v + dy;
        }
        return true;
    }
    if (m_dragHandle < 0 || m_dragHandle > 2) return false;  // nothing picked
    // Handle 0 is compared with handle 1 and handle 1 with handle 0; handle 2 is compared with
    // handle 1. Refusing to drop one end on the other keeps the line from shrinking to zero
    // length, where it has no direction.
    const TilePoint& other = m_pt[(m_dragHandle + 1) % 2];
    if (x == other.h && y == other.v) return false;
    m_lastDragPt = TilePoint{x, y};
    m_pt[m_dragHandle] = TilePoint{x, y};
    return true;
}

// Decides what the following dragHandle calls will move: a single handle, or the whole tool when
// the press misses the visible handles but hits the body. On a miss m_bMoveAll is already cleared,
// while the previous drag handle stays.
bool CIsometryTool::pickHandle(float x, float y) {
    const float r = view_cm_scale / 5;
    m_bMoveAll = false;
    // Handle 1 goes first because a new tool can have its handles on one point; the press then
    // takes the end that is to be pulled out.
    const int order[3] = {1, 0, 2};
    for (int i : order) {
        if (!m_bHandleVisible[i] || !isWithinRadius(x, y, m_pt[i].h, m_pt[i].v, r)) continue;
        m_lastDragPt = TilePoint{x, y};
        m_dragHandle = static_cast<int16_t>(i);
        // Handle 2 acts as a switch: the press itself toggles the flag, before any drag.
        if (i == 2) m_bFlipOverY = !m_bFlipOverY;
        return true;
    }
    // The call is virtual, so each tool defines its own body; the rotation tool answers for a
    // whole disc.
    if (!hitTestLine(x, y, r)) return false;
    m_lastDragPt = TilePoint{x, y};
    m_dragHandle = kWholeToolHandle;
    m_bMoveAll = true;
    // dragHandle measures a whole-tool move from these saved handles and the grab point, so the
    // three must be taken together at the press.
    m_savedPt[0] = m_pt[0];
    m_savedPt[1] = m_pt[1];
    m_grabPt = TilePoint{x, y};
    return true;
}

void CIsometryTool::getMatrix(Matrix3x3 out) const { setIdentity(out); }

void CIsometryTool::getPartialMatrix(Matrix3x3 out, float) const { getMatrix(out); }

bool CIsometryTool::hitTestLine(float x, float y, float tolerance) const {
    return isPointNearLine(TilePoint{x, y}, m_pt[0], m_pt[1], tolerance);
}

// A tool overrides the questions that it answers with yes, so a new kind of tool is none of these
// until it does.
bool CIsometryTool::isAngleTool() const { return false; }
bool CIsometryTool::isTranslation() const { return false; }
bool CIsometryTool::isGlide() const { return false; }
bool CIsometryTool::isRotation() const { return false; }
bool CIsometryTool::isReflection() const { return false; }

// Called with the point where a grabbed copy now lies, after setGrabPoint. The base version spans
// the tool from the grab point to that point, which makes the handles a translation vector.
bool CIsometryTool::setHandles(float x, float y) {
    m_pt[0] = m_grabPt;
    m_pt[1] = TilePoint{x, y};
    return true;
}

int CIsometryTool::getScorePoints() const { return 5; }
int CIsometryTool::getScorePenalty() const { return 5; }
// Animations run t from 0 to 1, so 0.04 gives 25 steps.
float CIsometryTool::getAnimationStep() const { return 0.04f; }
int CIsometryTool::getIsometryKind() const { return 0; }

void CIsometryTool::getFlipMatrix3D(float out[16], float) const {
    // In a 4 by 4 matrix the diagonal entries are 0, 5, 10 and 15, the multiples of 5, so this
    // writes the identity.
    for (int i = 0; i < 16; i++) out[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void CIsometryTool::getHandlePoint(int i, TilePoint& out) const {
    // An index outside 0 to 2 falls back to handle 0 instead of reading past the array.
    out = (i >= 0 && i <= 2) ? m_pt[i] : m_pt[0];
}

void CIsometryTool::setHandleVisible(int i, bool visible) {
    // Handle 2 cannot be shown or hidden from here; other indices are ignored.
    if (i == 0 || i == 1) m_bHandleVisible[i] = visible;
}

// Shifts handles 0 and 1 by the same amount, which keeps the tool's angle and length. Handle 2 and
// the saved drag state stay where they are.
void CIsometryTool::moveHandles(float dx, float dy) {
    for (int i = 0; i < 2; i++) {
        m_pt[i].h += dx;
        m_pt[i].v += dy;
    }
}

void CIsometryTool::getSourceCopy(int& block, int& copy) const {
    block = m_fromBlock;
    copy = m_fromCopy;
}

void CIsometryTool::setSourceCopy(int block, int copy) {
    m_fromBlock = block;
    m_fromCopy = copy;
}

void CIsometryTool::getTargetCopy(int& block, int& copy) const {
    block = m_toBlock;
    copy = m_toCopy;
}

void CIsometryTool::setTargetCopy(int block, int copy) {
    m_toBlock = block;
    m_toCopy = copy;
}

// Freezes the grab point and the matrix of this moment. The handles may move afterwards, but
// classifyGrabbedCopy still works from the isometry the copy had when it was grabbed.
void CIsometryTool::setGrabPoint(float x, float y) {
    m_grabPt = TilePoint{x, y};
    getMatrix(m_grabMatrix);
    m_dragHandle = 1;
}

bool CIsometryTool::hasMinimumLength() const { return distance(m_pt[0], m_pt[1]) > view_cm_scale / 2; }

// Measures the angle at handle 0 between the +x direction and handle 1, growing towards larger y,
// by the law of cosines on the triangle p0, R, p1. With p0 at the origin, p1 at (0, 1) gives 90
// and p1 at (0, -1) gives 270.
float CIsometryTool::getRotationAngle() const {
    const TilePoint& p0 = m_pt[0];
    const TilePoint& p1 = m_pt[1];
    const TilePoint R{p0.h + m_armLength, p0.v};
    const float a = distance(R, p0), b = distance(p1, p0), c = distance(R, p1);
    // Coinciding handles make this zero; the angle then stays 0 instead of coming from a division
    // by zero.
    const float denominator = 2 * a * b;
    float angle = 0;
    if (denominator > 0) {
        float cosine = (a * a + b * b - c * c) / denominator;
        // Rounding can push the cosine slightly past 1 or -1, where acos would return NaN.
        cosine = std::min(1.0f, std::max(-1.0f, cosine));
        angle = static_cast<float>(std::acos(cosine) * 180.0 / M_PI);
        // acos covers just 0 to 180 degrees, so a handle 1 with the smaller y takes the other half
        // of the turn.
        if (p0.v > p1.v) angle = 360 - angle;
    }
    if (m_angleStep >= 2) {
        const float step = static_cast<float>(m_angleStep);
        // Rounds to the nearest step: with step 15, 97 becomes 90 and 98 becomes 105. An angle of
        // 353 becomes 360 and not 0, so callers must expect both ends of the range.
        angle = std::floor((angle + step / 2) / step) * step;
    }
    return angle;
}

bool CIsometryTool::isAngleMultipleOf(int n) const {
    // The range keeps 360 / n at 1 or more, so the remainder below never divides by zero.
    if (n < 1 || n > 360) return false;
    const int whole = static_cast<int>(getRotationAngle());
    // The angle is cut to whole degrees first. For n = 6 the unit is 60, so 120 passes and 90 does
    // not; angle 0 passes for each valid n.
    return whole % (360 / n) == 0;
}

void CIsometryTool::getMirrorMatrix(Matrix3x3 out) const {
    const float a = m_pt[0].v - m_pt[1].v, b = m_pt[1].h - m_pt[0].h;
    const float c = std::sqrt(a * a + b * b);
    setIdentity(out);
    // A line this short has no reliable direction, so the identity set above is returned.
    if (c < view_cm_scale / 20) return;
    const float nx = a / c, ny = b / c;
    const float d = nx * m_pt[0].h + ny * m_pt[0].v;
    out[0] = 1 - 2 * nx * nx;
    out[1] = -2 * nx * ny;
    out[2] = 2 * nx * d;
    out[3] = -2 * nx * ny;
    out[4] = 1 - 2 * ny * ny;
    out[5] = 2 * ny * d;
}

void CIsometryTool::getMirrorPartialMatrix(Matrix3x3 out, float t, float angle) const {
    const float x0 = m_pt[0].h, y0 = m_pt[0].v;
    setIdentity(out);
    if (genericTestFlag) {
        // A mirror sweeping from the horizontal through (x0, y0) to the line.
        const double theta = t * 2.0 * angle * M_PI / 180.0;
        // The matrix (c, s; s, -c) mirrors in a line at half of theta, hence the factor 2. With
        // angle 30 and t = 0.5 theta is 30 degrees and the mirror line stands at 15.
        const float c = static_cast<float>(std::cos(theta)), s = static_cast<float>(std::sin(theta));
        out[0] = c;
        out[1] = s;
        // This offset and the one in out[5] are chosen so that (x0, y0) maps to itself and the
        // sweeping line stays pinned to handle 0.
        out[2] = x0 - (x0 * c + y0 * s);
        out[3] = s;
        out[4] = -c;
        out[5] = y0 - (x0 * s - y0 * c);
        return;
    }
    if (distance(m_pt[0], m_pt[1]) < view_cm_scale / 20) return;
    // This way the copy turns about the line itself, and the angle argument plays no part.
    makeEdgeFlip2D(m_pt[0], m_pt[1], 0, 0, t * 180, out);
}

// Finds the isometry that would carry the grabbed copy to its present place: the turning or
// mirroring part comes from the saved matrix, and the shift from where the mouse is. Returns the
// kind; point and vector come back for the caller to place the handles.
int CIsometryTool::classifyGrabbedCopy(float x, float y, TilePoint& point, TilePoint& vector) const {
    Matrix3x3 m;
    copyMatrix(m_grabMatrix, m);
    // Solves for the shift that sends the grab point to (x, y). For a matrix with x' = -y, y' = x
    // and a grab point (1, 0) moved to (2, 3), the linear part gives (0, 1), so the shift is (2,
    // 2).
    m[2] = x - (m_grabPt.h * m[0] + m_grabPt.v * m[1]);
    m[5] = y - (m_grabPt.h * m[3] + m_grabPt.v * m[4]);
    point = m_pt[0];  // a pure translation names no point: the tool stays
    vector = TilePoint{0, 0};
    int angle = 0;
    return calculateTransformationFromMatrix(m, point, vector, angle);
}

bool CIsometryTool::moveOntoGrabbedCopy(float x, float y) {
    TilePoint point, vector;
    classifyGrabbedCopy(x, y, point, vector);
    // Moving both handles by one shift brings handle 0 onto the point found while the tool keeps
    // its direction and length.
    moveHandles(point.h - m_pt[0].h, point.v - m_pt[0].v);
    m_dragHandle = 0;
    return true;
}

bool CIsometryTool::isWithinRadius(float x, float y, float cx, float cy, float r) {
    // Comparing squares saves the root. The test is strict, so a point exactly at distance r is
    // outside.
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
}

// Uses the formula of getMirrorMatrix but accepts lines of any positive length. With no line to
// mirror in, the points are copied unchanged.
int16_t CIsometryTool::reflectPoints(const TilePoint* source, TilePoint* destination, int16_t count,
                                     float x0, float y0, float x1, float y1) {
    const float a = y0 - y1, b = x1 - x0;
    const float length = std::sqrt(a * a + b * b);
    // Written as a negation so that a NaN length also ends up here.
    if (!(length > 0)) return copyPoints(source, destination, count);
    const float nx = a / length, ny = b / length;
    const float d = nx * x0 + ny * y0;
    for (int i = 0; i < count; i++) {
        // Both coordinates are read before either is written, which lets callers pass one array as
        // source and destination.
        const float x = source[i].h, y = source[i].v;
        destination[i].h = x * (1 - 2 * nx * nx) - 2 * nx * ny * y + 2 * nx * d;
        destination[i].v = -2 * nx * ny * x + y * (1 - 2 * ny * ny) + 2 * ny * d;
    }
    return count;
}

int16_t CIsometryTool::glideReflectPoints(const TilePoint* source, TilePoint* destination,
                                          int16_t count, float x0, float y0, float x1, float y1) {
    // The mirrored points go to the destination first and are then shifted in place. With the axis
    // from (0, 0) to (1, 0), the point (2, 3) becomes (2, -3) and then (3, -3).
    reflectPoints(source, destination, count, x0, y0, x1, y1);
    return translatePointsByVector(destination, destination, count, x0, y0, x1, y1);
}

// Positive degrees turn from +x towards +y, the same sense getRotationAngle measures in: (1, 0)
// turned by 90 about the origin gives (0, 1).
int16_t CIsometryTool::rotatePoints(const TilePoint* source, TilePoint* destination, int16_t count,
                                    float cx, float cy, float degrees) {
    const double a = degrees * M_PI / 180.0;
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    for (int i = 0; i < count; i++) {
        const float dx = source[i].h - cx, dy = source[i].v - cy;
        destination[i].h = cx + dx * c - dy * s;
        destination[i].v = cy + dx * s + dy * c;
    }
    return count;
}

int16_t CIsometryTool::translatePointsByVector(const TilePoint* source, TilePoint* destination,
                                               int16_t count, float x0, float y0, float x1,
                                               float y1) {
    return translatePointsPartial(source, destination, count, x0, y0, x1, y1, 1);
}

int16_t CIsometryTool::translatePointsPartial(const TilePoint* source, TilePoint* destination,
                                              int16_t count, float x0, float y0, float x1, float y1,
                                              float t) {
    // t is not limited here, so values outside 0 to 1 carry the points beyond the ends of the
    // vector.
    const float dx = t * (x1 - x0), dy = t * (y1 - y0);
    for (int i = 0; i < count; i++) {
        destination[i].h = source[i].h + dx;
        destination[i].v = source[i].v + dy;
    }
    return count;
}

int16_t CIsometryTool::rotatePointsPartial(const TilePoint* source, TilePoint* destination,
                                           int16_t count, float cx, float cy, float angle, float t,
                                           bool counterClockwise) {
    // Both ways end at the same angle but come from opposite sides. For angle 90 and t = 0.5 the
    // counter-clockwise way is at 45, and the other, falling from 360 to 90, is at 225.
    const float degrees = counterClockwise ? t * angle : t * angle + (1 - t) * 360;
    return rotatePoints(source, destination, count, cx, cy, degrees);
}

// Turns the points by t * 180 degrees about the line, with the shift growing in step with t. The
// callers in this code pass a zero shift and rely on t = 1 giving the plain mirror image.
int16_t CIsometryTool::flipPoints(float x0, float y0, float x1, float y1, const TilePoint* source,
                                  TilePoint* destination, int16_t count, float shiftX, float shiftY,
                                  float t) {
    const float temp = std::hypot(x1 - x0, y1 - y0);
    TV_ASSERT(temp > 0, kSource);
    if (!(temp > 0)) return copyPoints(source, destination, count);
    Matrix3x3 m;
    makeEdgeFlip2D(TilePoint{x0, y0}, TilePoint{x1, y1}, t * shiftX, t * shiftY, t * 180, m);
    return applyMatrix(m, source, destination, count);
}

// ===========================================================================
// CIsometryToolTranslation
// ===========================================================================

CIsometryToolTranslation::CIsometryToolTranslation(float x, float y) : CIsometryTool(x, y) {}

CIsometryToolTranslation::~CIsometryToolTranslation() = default;

int16_t CIsometryToolTranslation::transformPoints(const TilePoint* source, TilePoint* destination,
                                                  int16_t count) const {
    return translatePointsByVector(source, destination, count, m_pt[0].h, m_pt[0].v, m_pt[1].h,
                                   m_pt[1].v);
}

int16_t CIsometryToolTranslation::transformPointsAnimated(const TilePoint* source,
                                                          TilePoint* destination, int16_t count,
                                                          float t) const {
    return translatePointsPartial(source, destination, count, m_pt[0].h, m_pt[0].v, m_pt[1].h,
                                  m_pt[1].v, t);
}

void CIsometryToolTranslation::getMatrix(Matrix3x3 out) const {
    makeTranslation(out, m_pt[1].h - m_pt[0].h, m_pt[1].v - m_pt[0].v);
}

void CIsometryToolTranslation::getPartialMatrix(Matrix3x3 out, float t) const {
    // The fraction is limited here, unlike in translatePointsPartial, so the matrix stops at the
    // full vector.
    t = std::min(1.0f, std::max(0.0f, t));
    makeTranslation(out, t * (m_pt[1].h - m_pt[0].h), t * (m_pt[1].v - m_pt[0].v));
}

// The answer depends on the drag handle and not just on the class. setGrabPoint picks handle 1, so
// it is true while a copy is being placed.
bool CIsometryToolTranslation::isTranslation() const { return m_dragHandle == 0 || m_dragHandle == 1; }

// ===========================================================================
// CIsometryToolReflect
// ===========================================================================

CIsometryToolReflect::CIsometryToolReflect(float x, float y) : CIsometryTool(x, y) { m_angleStep = 15; }

CIsometryToolReflect::CIsometryToolReflect(float x, float y, int angle, bool locked)
    : CIsometryTool(x, y) {
    m_angleStep = 15;
    const float s5 = 5 * view_cm_scale;
    // The listed angles are set without trigonometry, so horizontal and vertical axes are exact.
    // Negative angles point towards smaller y. The two diagonals are longer than the others by the
    // square root of 2.
    switch (angle) {
    case 0:
        m_pt[1] = TilePoint{x + s5, y};
        break;
    case -45:
        m_pt[1] = TilePoint{x + s5, y - s5};
        break;
    case -90:
        m_pt[1] = TilePoint{x, y - s5};
        break;
    case -135:
        m_pt[1] = TilePoint{x - s5, y - s5};
        break;
    default:
        m_pt[1] = TilePoint{x + s5, y};
        rotatePointAboutXY(m_pt[1].h, m_pt[1].v, m_pt[0], angle);
        break;
    }
    m_bLocked = locked;
    // pickHandle skips hidden handles, so a locked mirror can be picked by its line and moved as a
    // whole, but not turned.
    if (locked) m_bHandleVisible[0] = m_bHandleVisible[1] = false;
}

CIsometryToolReflect::~CIsometryToolReflect() = default;

int16_t CIsometryToolReflect::transformPoints(const TilePoint* source, TilePoint* destination,
                                              int16_t count) const {
    return reflectPoints(source, destination, count, m_pt[0].h, m_pt[0].v, m_pt[1].h, m_pt[1].v);
}

int16_t CIsometryToolReflect::transformPointsAnimated(const TilePoint* source,
                                                      TilePoint* destination, int16_t count,
                                                      float t) const {
    // The copy turns over the line in the first half and stays mirrored.
    if (t < 0.5f)
        return flipPoints(m_pt[0].h, m_pt[0].v, m_pt[1].h, m_pt[1].v, source, destination, count, 0,
                          0, 2 * t);
    return transformPoints(source, destination, count);
}

// Lets the base class move the handle, then swings it about the other one to the nearest angle
// step, keeping the length. With handle 0 at (0, 0), a drag of handle 1 to (4, 3) measures about
// 36.9 degrees, snaps to 30 and ends near (4.33, 2.5).
bool CIsometryToolReflect::dragHandle(float x, float y, const float bounds[4]) {
    if (!CIsometryTool::dragHandle(x, y, bounds)) return false;
    // A whole-tool move keeps its angle anyway, and a very short line is left free because its
    // direction jumps with small mouse moves.
    if (m_bMoveAll || m_angleStep <= 1 || !hasMinimumLength()) return true;
    const double a = getRotationAngle() * M_PI / 180.0;
    const float d = distance(m_pt[0], m_pt[1]);
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    // The angle is measured from handle 0 to handle 1, so handle 0 lies on the opposite side of
    // handle 1 and its offset is subtracted.
    if (m_dragHandle == 0)
        m_pt[0] = TilePoint{m_pt[1].h - d * c, m_pt[1].v - d * s};
    else if (m_dragHandle == 1)
        m_pt[1] = TilePoint{m_pt[0].h + d * c, m_pt[0].v + d * s};
    return true;
}

void CIsometryToolReflect::getMatrix(Matrix3x3 out) const { getMirrorMatrix(out); }

void CIsometryToolReflect::getPartialMatrix(Matrix3x3 out, float t) const {
    // The start is set apart because the sweeping form of the partial mirror is a full mirror at t
    // = 0, not the identity. Close to the end the exact matrix is used, so the animation finishes
    // where getMatrix puts the copy.
    if (t <= 0)
        setIdentity(out);
    else if (t > 0.998f)
        getMatrix(out);
    else
        getMirrorPartialMatrix(out, t, getRotationAngle());
}

bool CIsometryToolReflect::isReflection() const { return true; }

bool CIsometryToolReflect::setHandles(float x, float y) { return moveOntoGrabbedCopy(x, y); }

int CIsometryToolReflect::getScorePoints() const { return 20; }
int CIsometryToolReflect::getIsometryKind() const { return 1; }

void CIsometryToolReflect::getFlipMatrix3D(float out[16], float t) const {
    const float temp = distance(m_pt[0], m_pt[1]);
    TV_ASSERT(temp > 0, kSource);
    // Handles on one point give no axis to turn about, so the base class's identity is returned.
    if (!(temp > 0)) {
        CIsometryTool::getFlipMatrix3D(out, t);
        return;
    }
    makeEdgeFlip3DRowMajor(m_pt[0], m_pt[1], 0, 0, t * 180, out);
}

// ===========================================================================
// CIsometryToolGlide
// ===========================================================================

CIsometryToolGlide::CIsometryToolGlide(float x, float y) : CIsometryToolReflect(x, y), m_anchorPt{x, y} {
    // Locks the axis: dragHandle then moves a handle along the line and cannot tilt it.
    m_bLocked = true;
}

CIsometryToolGlide::CIsometryToolGlide(float x, float y, int angle, bool locked)
    : CIsometryToolReflect(x, y, angle, locked), m_anchorPt{x, y} {
    // The reflect constructor hides both handles of a locked tool, but a glide needs them to set
    // the length of its slide.
    m_bHandleVisible[0] = m_bHandleVisible[1] = true;
    const float d = distance(m_pt[0], m_pt[1]);
    if (!(d > 0)) return;
    // Shortens the axis, which is also the slide vector, to half a view_cm_scale. An axis 5 units
    // long at scale 1 gets k = 0.1 and becomes 0.5 long.
    const float k = view_cm_scale / 2 / d;
    m_pt[1] = TilePoint{m_pt[0].h + k * (m_pt[1].h - m_pt[0].h), m_pt[0].v + k * (m_pt[1].v - m_pt[0].v)};
}

// Keeps the axis length and the hidden handles the reflect constructor set. The anchor may lie off
// the axis; setHandles uses it to decide where along a new axis the tool sits.
CIsometryToolGlide::CIsometryToolGlide(float x, float y, int angle, bool locked, float anchorX,
                                       float anchorY)
    : CIsometryToolReflect(x, y, angle, locked), m_anchorPt{anchorX, anchorY} {}

CIsometryToolGlide::~CIsometryToolGlide() = default;

int16_t CIsometryToolGlide::transformPoints(const TilePoint* source, TilePoint* destination,
                                            int16_t count) const {
    return glideReflectPoints(source, destination, count, m_pt[0].h, m_pt[0].v, m_pt[1].h, m_pt[1].v);
}

int16_t CIsometryToolGlide::transformPointsAnimated(const TilePoint* source, TilePoint* destination,
                                                    int16_t count, float t) const {
    // First the turn over the axis, then the slide along it.
    if (t < 0.5f)
        return flipPoints(m_pt[0].h, m_pt[0].v, m_pt[1].h, m_pt[1].v, source, destination, count, 0,
                          0, 2 * t);
    reflectPoints(source, destination, count, m_pt[0].h, m_pt[0].v, m_pt[1].h, m_pt[1].v);
    // The second half maps t from 0.5..1 to 0..1: at t = 0.75 the mirrored points have gone half
    // the slide, and at t = 1 they match transformPoints.
    return translatePointsPartial(destination, destination, count, m_pt[0].h, m_pt[0].v, m_pt[1].h,
                                  m_pt[1].v, 2 * (t - 0.5f));
}

bool CIsometryToolGlide::dragHandle(float x, float y, const float bounds[4]) {
    if (m_bLocked && !m_bMoveAll) {
        TilePoint foot;
        // On a locked axis the mouse is replaced by its nearest point on the line, so a drag
        // changes the length of the slide but not its direction. With a horizontal axis at y = 1,
        // a mouse at (3, 5) counts as (3, 1).
        projectPointOnLine(TilePoint{x, y}, m_pt[0], m_pt[1], foot);
        // A foot that is not finite is dropped and the mouse point used as it is, which keeps NaN
        // and infinity out of the handles.
        if (std::isfinite(foot.h) && std::isfinite(foot.v)) {
            x = foot.h;
            y = foot.v;
        }
    }
    return CIsometryToolReflect::dragHandle(x, y, bounds);
}

void CIsometryToolGlide::getMatrix(Matrix3x3 out) const {
    getMirrorMatrix(out);
    // The slide runs along the mirror line, so adding it after the mirror gives the same glide as
    // doing it before.
    addTranslation(out, m_pt[1].h - m_pt[0].h, m_pt[1].v - m_pt[0].v);
}

void CIsometryToolGlide::getPartialMatrix(Matrix3x3 out, float t) const {
    if (t <= 0) {
        setIdentity(out);
        return;
    }
    if (t > 0.998f) {
        getMatrix(out);
        return;
    }
    float angle = getRotationAngle();
    if (angle >= 180) angle = 360 - angle;
    getMirrorPartialMatrix(out, t, angle);
    // Turn and slide run together in this matrix, while transformPointsAnimated does one after the
    // other; the two agree at the ends, not in between.
    addTranslation(out, t * (m_pt[1].h - m_pt[0].h), t * (m_pt[1].v - m_pt[0].v));
}

bool CIsometryToolGlide::isGlide() const { return true; }

// Rebuilds the axis for a grabbed copy. When the copy gives no usable slide vector the answer is
// false and the old handles stay.
bool CIsometryToolGlide::setHandles(float x, float y) {
    TilePoint point, vector;
    const int kind = classifyGrabbedCopy(x, y, point, vector);
    const float half = view_cm_scale / 2;
    float length = std::hypot(vector.h, vector.v);
    // For a plain mirror the vector serves as the direction of the axis, so it is scaled to the
    // shortest slide the tool accepts.
    if (kind == kIsometryReflection && length > 0) {
        vector.h *= half / length;
        vector.v *= half / length;
        // Set directly and not measured again, so rounding cannot make the test below reject it.
        length = half;
    }
    if (!(length >= half)) return false;
    m_pt[0] = point;
    m_pt[1] = TilePoint{point.h + vector.h, point.v + vector.v};
    TilePoint foot;
    // The axis must already be in the handles, because the anchor is projected onto the line
    // through them. Sliding the tool to that foot keeps it near its anchor without changing the
    // axis.
    projectPointOnLine(m_anchorPt, m_pt[0], m_pt[1], foot);
    m_pt[0] = foot;
    m_pt[1] = TilePoint{foot.h + vector.h, foot.v + vector.v};
    m_dragHandle = 0;
    return true;
}

int CIsometryToolGlide::getScorePoints() const { return 15; }
int CIsometryToolGlide::getIsometryKind() const { return 2; }

void CIsometryToolGlide::getFlipMatrix3D(float out[16], float t) const {
    // Gives the turn over the axis alone; the slide is not part of this matrix.
    CIsometryToolReflect::getFlipMatrix3D(out, t);
}

// ===========================================================================
// CIsometryToolRotate
// ===========================================================================

CIsometryToolRotate::CIsometryToolRotate(float x, float y, int startAngle, bool locked)
    : CIsometryTool(x, y), m_bCounterClockwise(false), m_quadrant(1) {
    // The handle is placed at 360 - startAngle: a start angle of 90 puts it at 270, straight
    // towards smaller y, and getMatrix then turns by 270 - 360 = -90.
    const double a = (360 - startAngle) * M_PI / 180.0;
    m_pt[1] = TilePoint{static_cast<float>(x + m_armLength * std::cos(a)),
                        static_cast<float>(y + m_armLength * std::sin(a))};
    m_angleStep = 15;
    m_bLocked = locked;
    // While handle 1 is hidden, pickHandle passes over it and the angle cannot be dragged;
    // setHandleVisible can show it.
    m_bHandleVisible[1] = false;
}

CIsometryToolRotate::~CIsometryToolRotate() = default;

int16_t CIsometryToolRotate::transformPoints(const TilePoint* source, TilePoint* destination,
                                             int16_t count) const {
    return rotatePoints(source, destination, count, m_pt[0].h, m_pt[0].v, getRotationAngle());
}

int16_t CIsometryToolRotate::transformPointsAnimated(const TilePoint* source,
                                                     TilePoint* destination, int16_t count,
                                                     float t) const {
    return rotatePointsPartial(source, destination, count, m_pt[0].h, m_pt[0].v, getRotationAngle(),
                               t, m_bCounterClockwise);
}

bool CIsometryToolRotate::dragHandle(float x, float y, const float bounds[4]) {
    if (!CIsometryTool::dragHandle(x, y, bounds)) return false;
    if (m_bMoveAll) return true;
    const double a = getRotationAngle() * M_PI / 180.0;
    const TilePoint& c = m_pt[0];
    // The mouse sets the direction alone: the handle goes back onto the circle of radius
    // m_armLength at the snapped angle.
    m_pt[1] = TilePoint{static_cast<float>(c.h + m_armLength * std::cos(a)),
                        static_cast<float>(c.v + m_armLength * std::sin(a))};
    const TilePoint& e = m_pt[1];
    int quadrant;
    if (e.h >= c.h)
        quadrant = e.v <= c.v ? 1 : 2;
    else
        quadrant = e.v >= c.v ? 3 : 4;
    // The turning sense changes when the handle crosses the +x direction from the centre. Going
    // from 345 to 15 degrees moves from quadrant 1 to 2, so the animation runs up from 0 to 15 and
    // not down from 360. Other crossings keep the sense, so a drag past 180 does not reverse it.
    if (m_quadrant == 2 && quadrant == 1) m_bCounterClockwise = false;
    if (m_quadrant == 1 && quadrant == 2) m_bCounterClockwise = true;
    m_quadrant = quadrant;
    return true;
}

bool CIsometryToolRotate::pickHandle(float x, float y) {
    if (!CIsometryTool::pickHandle(x, y)) return false;
    // The base class treats the centre as a single handle and saves nothing for it. Here dragging
    // the centre has to carry the arm along, so it starts a whole-tool move just as a press on the
    // disc does.
    if (m_bMoveAll || m_dragHandle == 0) startMoveAt(x, y);
    return true;
}

void CIsometryToolRotate::getMatrix(Matrix3x3 out) const {
    // Subtracting a full turn leaves the final position alone but gives a value from -360 to 0,
    // which getPartialMatrix can scale. An angle of 270 becomes -90.
    makeRotation(out, getRotationAngle() - 360, m_pt[0]);
}

void CIsometryToolRotate::getPartialMatrix(Matrix3x3 out, float t) const {
    t = std::min(1.0f, std::max(0.0f, t));
    // Rounds to whole degrees: for angle 345 and t = 0.5 the turn is -7.5, rounded to -8. This
    // path does not look at m_bCounterClockwise, which transformPointsAnimated follows.
    makeRotation(out, std::round((getRotationAngle() - 360) * t), m_pt[0]);
}

bool CIsometryToolRotate::hitTestLine(float x, float y, float) const {
    // The body is a disc reaching half a view_cm_scale beyond the arm, 3 units at scale 1. The
    // tolerance passed in is not used.
    const float r = m_armLength + view_cm_scale / 2;
    return isWithinRadius(x, y, m_pt[0].h, m_pt[0].v, r);
}

bool CIsometryToolRotate::isAngleTool() const { return true; }
bool CIsometryToolRotate::isRotation() const { return true; }

bool CIsometryToolRotate::setHandles(float x, float y) { return moveOntoGrabbedCopy(x, y); }

int CIsometryToolRotate::getScorePoints() const { return 10; }

float CIsometryToolRotate::getAnimationStep() const {
    const float rest = 360 - getRotationAngle();
    // A full turn rounds to 360: step as a translation does rather than
    // dividing by zero.
    if (!(rest > 0)) return CIsometryTool::getAnimationStep();
    // Each step turns by 5 degrees whatever the angle: at 270 there are 90 degrees left, so the
    // step is 1/18 and the animation takes 18 steps.
    return 5 / rest;
}

int CIsometryToolRotate::getIsometryKind() const { return 3; }

// Leaves the same saved state as a whole-tool pick in the base class, except that the drag handle
// is 0. dragHandle checks m_bMoveAll first, so that value does not make it move the centre alone.
void CIsometryToolRotate::startMoveAt(float x, float y) {
    m_bMoveAll = true;
    m_dragHandle = 0;
    m_savedPt[0] = m_pt[0];
    m_savedPt[1] = m_pt[1];
    m_grabPt = TilePoint{x, y};
}

// ===========================================================================
// CIsometryToolRotateSpecial
// ===========================================================================

CIsometryToolRotateSpecial::CIsometryToolRotateSpecial(float x, float y, int startAngle, bool locked)
    : CIsometryToolRotate(x, y, startAngle, locked), startCenterPt{x, y} {
    // Handle 2 is the flip switch, and the constructor shows it even when the tool is locked. It
    // starts one view_cm_scale from the centre in both x and y.
    m_bHandleVisible[2] = true;
    m_pt[2] = TilePoint{x - view_cm_scale, y - view_cm_scale};
    m_bFlipOverY = false;
}

CIsometryToolRotateSpecial::~CIsometryToolRotateSpecial() = default;

// Turns about startCenterPt and not about handle 0, so dragging the centre leaves this matrix as
// it is; getCenterOffset reports how far the centre has moved.
void CIsometryToolRotateSpecial::getMatrix(Matrix3x3 out) const {
    Matrix3x3 R, F;
    makeRotation(R, getRotationAngle() - 360, startCenterPt);
    if (m_bFlipOverY)
        makeReflection(F, startCenterPt, TilePoint{startCenterPt.h, startCenterPt.v + 1});
    else
        setIdentity(F);
    multiplyMatrix(R, F, out);
}

void CIsometryToolRotateSpecial::getCenterOffset(TilePoint& out) const {
    out = TilePoint{m_pt[0].h - startCenterPt.h, m_pt[0].v - startCenterPt.v};
}

void CIsometryToolRotateSpecial::setStartCenter(float x, float y) { startCenterPt = TilePoint{x, y}; }

bool CIsometryToolRotateSpecial::saveRotateSpecial(FILE* file) const {
    // The C locale makes the decimal sign a point, so a file written under one language setting
    // can be read under another.
    CScopedCLocale cLocale;
    // loadRotateSpecial reads by position: handle 0, handle 1, start centre, flag, one per line.
    // The text after the numbers is skipped, so the order must stay the same in both methods.
    std::fprintf(file, "%9.6f %9.6f //m_pt[0] rotate special\n", m_pt[0].h, m_pt[0].v);
    std::fprintf(file, "%9.6f %9.6f //m_pt[1] \n", m_pt[1].h, m_pt[1].v);
    std::fprintf(file, "%9.6f %9.6f //startCenterPt \n", startCenterPt.h, startCenterPt.v);
    std::fprintf(file, "%d//m_bFlipOverY \n", m_bFlipOverY ? 1 : 0);
    return !std::ferror(file);
}

bool CIsometryToolRotateSpecial::loadRotateSpecial(FILE* file) {
    CScopedCLocale cLocale;
    // Values are read into locals and stored after the last one has been accepted, so a failed
    // load leaves the tool unchanged, though the file position has moved.
    TilePoint points[3];
    for (TilePoint& p : points) {
        if (std::fscanf(file, "%f%f", &p.h, &p.v) != 2) return false;
        // fscanf also accepts words such as nan and inf for %f, which would spread through later
        // geometry.
        if (!std::isfinite(p.h) || !std::isfinite(p.v)) return false;
        skipLine(file);
    }
    int flip = 0;
    if (std::fscanf(file, "%d", &flip) != 1) return false;
    // Leaves the file at the start of the next line for whatever is read after this tool.
    skipLine(file);
    m_pt[0] = points[0];
    m_pt[1] = points[1];
    startCenterPt = points[2];
    m_bFlipOverY = flip != 0;
    return true;
}
