/*
 * Keeps a polyline as control points with a curve flag each, and derives from them a denser render
 * path that is drawn, hit-tested, replayed and exported. The render path is a cache: code that
 * changes control points sets m_numRenderPoints to 0, and most readers call buildRenderPoints when
 * they find 0. Clipping to a tile rewrites that cache in place, adding the outline crossings and a
 * pen state per point, so the next edit discards the clip and it has to be asked for again. A
 * point's pen state governs the segment that leaves it, which is why pen runs include the pen-up
 * point that ends them. Moves that start from a saved position need savePosition to have run
 * first.
 */
#include "tools/polyLineTool.h"

#include <GL/glew.h>

#include <cmath>
#include <algorithm>
#include <cstring>

#include "base/Assertion.h"
#include "base/ViewMapping.h"
#include "draw/DrawDiscs.h"
#include "draw/DrawShapes.h"
#include "draw/TextHelpers.h"
#include "draw/SvgElements.h"
#include "base/CLocalePrintf.h"
#include "geometry/CEdgesList.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"
#include "tools/ToolFactory.h"

namespace {
// The most points the spline makes of one control-point segment: 10 in the
// uniform mode, at most 15 between two control points in the adaptive one.
const int kMostPointsPerSegment = 16;
const char* const kSource = "polyTools";
// Paths longer than this stay whole and unclipped.
const int kMostClippedRenderPoints = 500;

// Applies the first two rows of a row-major matrix, so the third row has no effect and there is no
// perspective divide. With rows (1, 0, 5) and (0, 1, 7) the point (2, 3) goes to (7, 10).
TilePoint mapPoint(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// The comparison is exact: a blue of 0.99, or a trace of red, does not count.
bool isExactlyBlue(const float c[3]) { return c[0] == 0.0f && c[1] == 0.0f && c[2] == 1.0f; }

// The key tile's display outline, split into runs of segments with their
// bounds, so that a clip of many segments tests only the outline segments
// near each.  It answers what the tile's own outline queries answer (the same
// crossings in outline order, the same inside test), without walking the
// whole outline for every point.
class OutlineCrossings {
public:
    // Takes the outline once, so the object answers for the tile as it was at construction. The
    // buffer is sized for the largest outline and then shrunk to the count returned. An outline of
    // 70 points gives runs of segments 0 to 31, 32 to 63 and 64 to 69.
    explicit OutlineCrossings(CHeeschBase* tile) {
        const int most = MAX_TILE_EDGES * MAX_POINTS;
        m_points.resize((size_t)most);
        m_points.resize((size_t)tile->getDisplayOutline(true, m_points.data(), most));
        const int n = (int)m_points.size();
        for (int first = 0; first < n; first += kRun) {
            Run run{first, std::min(first + kRun, n), {1e30f, -1e30f, 1e30f, -1e30f}};
            // The end index is included because the run's last segment finishes on that point. In
            // the final run it equals n, and the modulo wraps it to point 0, so the closing
            // segment is covered too.
            for (int j = run.first; j <= run.end && j <= n; j++) grow(run.box, m_points[j % n]);
            m_runs.push_back(run);
        }
        tile->getCopyBounds(0, m_keyBounds);
    }

    // Crossings of p-q with the outline, in outline order, appended to out.
    void crossings(const TilePoint& p, const TilePoint& q, std::vector<TilePoint>& out) const {
        // The box starts inside out, so the first point grown into it sets both its minimum and
        // its maximum.
        float box[4] = {1e30f, -1e30f, 1e30f, -1e30f};
        grow(box, p);
        grow(box, q);
        const int n = (int)m_points.size();
        // Runs and the segments in them are visited in ascending order, which is what keeps the
        // output in outline order. A run whose box misses p-q is skipped whole; otherwise each of
        // its segments gets its own box test before the exact intersection.
        for (const Run& run : m_runs) {
            if (!overlaps(box, run.box)) continue;
            for (int j = run.first; j < run.end; j++) {
                const TilePoint& a = m_points[j];
                const TilePoint& b = m_points[(j + 1) % n];
                TilePoint at;
                if (overlaps(box, a, b) && segmentIntersection(p, q, a, b, at)) out.push_back(at);
            }
        }
    }

    // Inside the key tile: within copy 0's bounds and an odd number of
    // crossings on a ray to the right.
    bool isInside(const TilePoint& p, std::vector<TilePoint>& scratch) const {
        // These bounds are ordered min h, min v, max h, max v, unlike Run::box, which pairs the
        // minimum and maximum of each axis.
        const float* b = m_keyBounds;
        if (p.h < b[0] || p.h > b[2] || p.v < b[1] || p.v > b[3]) return false;
        // The caller lends the scratch buffer so that testing many points reuses one allocation;
        // its former contents are lost.
        scratch.clear();
        // The ray ends 0.1 past the right bound, so its far end lies outside the tile and parity
        // alone decides: one or three crossings mean inside, none or two mean outside.
        crossings(p, TilePoint{b[2] + 0.1f, p.v}, scratch);
        return scratch.size() % 2 == 1;
    }

private:
    static constexpr int kRun = 32;
    // Bounds grow by this much so that rounding at a touching corner never
    // hides a crossing.
    static constexpr float kSlack = 1e-5f;
    // Segments first up to but not including end, where segment j joins point j to the next one.
    // The box also covers the point at end.
    struct Run {
        int first, end;
        float box[4];  // min x, max x, min y, max y
    };
    static void grow(float box[4], const TilePoint& p) {
        box[0] = std::min(box[0], p.h), box[1] = std::max(box[1], p.h);
        box[2] = std::min(box[2], p.v), box[3] = std::max(box[3], p.v);
    }
    // Boxes that merely touch count as overlapping, within the slack. A false overlap costs only
    // an extra test, while a false miss would lose a crossing and flip the inside test.
    static bool overlaps(const float a[4], const float b[4]) {
        return a[0] <= b[1] + kSlack && b[0] <= a[1] + kSlack && a[2] <= b[3] + kSlack &&
               b[2] <= a[3] + kSlack;
    }
    static bool overlaps(const float box[4], const TilePoint& a, const TilePoint& b) {
        const float s[4] = {std::min(a.h, b.h), std::max(a.h, b.h), std::min(a.v, b.v),
                            std::max(a.v, b.v)};
        return overlaps(box, s);
    }

    // The outline without a repeated first point; the last point joins back to point 0 through the
    // modulo in crossings.
    std::vector<TilePoint> m_points;
    std::vector<Run> m_runs;
    float m_keyBounds[4];
};
}  // namespace

polyLineTool::polyLineTool(float x, float y, const float rgb[3], float width, bool constrain,
                           bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    std::memset(m_points, 0, sizeof m_points);
    std::memset(m_curveFlags, 0, sizeof m_curveFlags);
    std::memset(m_savedPoints, 0, sizeof m_savedPoints);
    std::memset(m_savedCurveFlags, 0, sizeof m_savedCurveFlags);
    // Both points start where the tool was created. While there are exactly two, dragTo moves the
    // second, which is how the first stroke is pulled out.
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
    // Only a starting size: buildRenderPoints and clipToTile enlarge the arrays when a path needs
    // more.
    allocRenderArrays(MAX_POINTS);
}

polyLineTool::~polyLineTool() = default;

// Gives every point the same flag. The count is checked before the flag vector is made, since a
// negative count turned into size_t would ask for an enormous allocation.
bool polyLineTool::setPoints(int count, bool closed, const TilePoint* points, unsigned char flag) {
    if (count < 0 || count > MAX_POINTS || (count > 0 && !points)) return false;
    std::vector<unsigned char> flags((size_t)count, flag ? 1 : 0);
    setPointsAndFlags(count, closed, points, flags.data());
    if (count > 0) std::printf("(%8.4f, %8.4f)\n", points[count - 1].h, points[count - 1].v);
    return true;
}

// The base class makes the copy, and the points are filled in only if that copy really is a
// polyLineTool. The render path is not carried over, so the clone builds its own, unclipped, on
// first use.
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

// Moves the last control point, however many there are, whereas dragTo moves a point only while
// there are two.
void polyLineTool::setP2(float x, float y) {
    CDrawTool::setP2(x, y);
    if (m_numPoints > 0) m_points[m_numPoints - 1] = TilePoint{x, y};
    m_numRenderPoints = 0;
}

// Refuses a bad count or a null list before touching anything, so a failed call leaves the tool as
// it was. Null flags mean 0 for each point, and nonzero flags are stored as 1, so that writers and
// readers deal only in 0 and 1.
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

// The buffer's size is not passed in, so it must have room for m_numPoints entries, at most
// MAX_POINTS.
int polyLineTool::getControlPoints(TilePoint* out) const {
    if (!out) return 0;
    std::copy(m_points, m_points + m_numPoints, out);
    return m_numPoints;
}

// ---- the render path ------------------------------------------------------------

int polyLineTool::allocRenderArrays(int n) {
    // The four arrays share one index and must keep equal sizes, because loops bound themselves by
    // m_renderPoints alone. Assigning wipes the old contents, so a path that is still needed has
    // to be held elsewhere first, as clipToTile does.
    if (n < 0) n = 0;
    m_renderPoints.assign((size_t)n, TilePoint{0, 0});
    m_renderTypes.assign((size_t)n, 0);
    m_penDown.assign((size_t)n, 1);
    m_segmentLengths.assign((size_t)n, 0.0f);
    return n;
}

// Rebuilds unconditionally, which also throws away any clip. With no control points the count
// stays 0, so the path still looks stale and later readers simply come here again.
void polyLineTool::buildRenderPoints() {
    const int count = m_numPoints;
    // The first control point plus the worst case for each gap: 4 control points need 1 + 3 * 16 =
    // 49 entries. The arrays are only ever enlarged here, not shrunk.
    const int need = count > 1 ? 1 + (count - 1) * kMostPointsPerSegment : count;
    if (need > (int)m_renderPoints.size()) allocRenderArrays(need);
    int written = 0;
    if (count > 0)
        splineSmoothRuns(m_points, m_curveFlags, count, m_renderPoints.data(), m_renderTypes.data(),
                         written, kRenderSteps, (int)m_renderPoints.size());
    m_numRenderPoints = written;
    // An earlier clip may have left pen-up marks at these indices; a whole path is drawn without
    // breaks.
    std::fill(m_penDown.begin(), m_penDown.end(), (unsigned char)1);
    normaliseExtent();
    m_numClippedPoints = 0;
    computePathLengths();
}

// Entry i holds the distance from point i to point i + 1, so n points fill n - 1 entries. Segments
// with the pen up count towards the total as well.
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

// Adopts count points already placed in the render arrays as a whole, unclipped path. The pen
// states are left as they stand, so whoever fills the arrays must have set them.
void polyLineTool::finishRenderPath(int count) {
    m_numRenderPoints = count;
    m_numClippedPoints = 0;
    normaliseExtent();
    m_pathLength = 0;
    computePathLengths();
}

int polyLineTool::getRenderPointCount() {
    if (m_numRenderPoints == 0) buildRenderPoints();
    return m_numRenderPoints;
}

// Stores min h, max h, min v, max v of the render path rather than of the control points, so a
// curve bulging past its points is enclosed. An empty path keeps the previous extent, but the box
// is refreshed from it either way.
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

// The order passed is left, top, right, bottom, with v growing upwards: the top is the largest v.
void polyLineTool::updateBoundingBox() { setBox(m_extent[0], m_extent[3], m_extent[1], m_extent[2]); }

// Pen states 1 1 0 0 1 1 give two strips, points 0-1-2 and 4-5. Point 2 belongs to the first strip
// because the segment leaving point 1 was drawn with the pen down.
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
    // A clipped path is drawn as separate runs and is not filled even when the tool is closed.
    if (m_numClippedPoints > 0) {
        drawPenRuns();
        return;
    }
    if (m_bClosed) {
        glBegin(GL_POLYGON);
        for (int i = 0; i < n; i++) glVertex2f(m_renderPoints[i].h, m_renderPoints[i].v);
        glEnd();
        // The fill used the current colour; the outline that follows is drawn over it in black.
        glColor3f(0, 0, 0);
    }
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < n; i++) glVertex2f(m_renderPoints[i].h, m_renderPoints[i].v);
    glEnd();
}

void polyLineTool::writeTool(FILE* file) {
    CDrawTool::writeTool(file);
    // The count, then one line per point with its flag: the layout readPointLines expects when
    // withFlags is set.
    std::fprintf(file, "%d\n", m_numPoints);
    for (int i = 0; i < m_numPoints; i++)
        std::fprintf(file, "%f %f %d\n", m_points[i].h, m_points[i].v, m_curveFlags[i] ? 1 : 0);
}

// Parses into local vectors and copies them over only once the whole list has passed, so a damaged
// list leaves the tool's own points unchanged.
bool polyLineTool::readPointLines(FILE* file, bool withFlags, unsigned char flagForAll) {
    int n = 0;
    if (std::fscanf(file, "%d", &n) != 1)
        return setToolReadError("a point list is cut short before its point count");
    // Checked before the count is used as a vector size or as the length of a copy into the fixed
    // arrays.
    if (n < 0 || n > MAX_POINTS)
        return setToolReadError("a point list holds a point count outside 0 to 6000");
    std::vector<TilePoint> points((size_t)n);
    std::vector<unsigned char> flags((size_t)n, flagForAll);
    for (int i = 0; i < n; i++) {
        // Without flags in the record each point takes flagForAll, which then goes through the
        // same 0 or 1 check as a flag read from the file.
        int flag = flagForAll;
        const int got = withFlags ? std::fscanf(file, "%f %f %d", &points[i].h, &points[i].v, &flag)
                                  : std::fscanf(file, "%f %f", &points[i].h, &points[i].v);
        if (got != (withFlags ? 3 : 2)) return setToolReadError("a point list is cut short");
        // The %f conversion accepts words such as inf and nan, so a successful scan does not yet
        // mean a usable coordinate.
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
    // For versions up to 10 no point list is read here, and the points already in the tool stay.
    // The constructor selects a new tool, hence the deselection above.
    if (version > 10 && !readPointLines(file, true, 0)) return false;
    m_bClosed = 0;
    return true;
}

bool polyLineTool::readTool(FILE* file, int version) { return readPolyLineRecord(file, version); }

// Succeeds only on a line ended by a newline; a file that stops mid-line, or a zero byte, is a
// failure. The text is written only on success and may be null to skip a line. After a failure the
// file position is somewhere within the line.
bool readRestOfLine(FILE* file, std::string* text, size_t maxChars) {
    std::string line;
    for (;;) {
        const int c = std::getc(file);
        if (c == EOF || c == '\0') return false;
        if (c == '\n') break;
        line.push_back((char)c);
        // One character beyond the limit is tolerated because it may be the carriage return
        // removed below. With a limit of 3, "abc" plus a carriage return passes, "abcd" is refused
        // after the loop, and a fifth character stops the read at once.
        if (line.size() > maxChars + 1) return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > maxChars) return false;
    if (text) *text = line;
    return true;
}

// ---- box, colour, markers ---------------------------------------------------------

float polyLineTool::getLeft() { return m_extent[0]; }
// The box getters use m_extent as it stands and do not rebuild a stale path, so the effect of a
// point edit shows once the path has been built again.
float polyLineTool::getTop() { return m_extent[3]; }
float polyLineTool::getWidth() { return m_extent[1] - m_extent[0]; }
float polyLineTool::getHeight() { return m_extent[3] - m_extent[2]; }

void polyLineTool::setOutlineColour(const float rgb[3]) {
    setColor(rgb);
    CDrawTool::setOutlineColour(rgb);
}

void polyLineTool::drawPointMarkers(bool skipLast) const {
    const float r = view_cm_scale / 8;
    // Flagged points appear as discs and the others as diamonds. With no points and skipLast set
    // the limit is -1, and the loop does not run.
    const int n = skipLast ? m_numPoints - 1 : m_numPoints;
    for (int i = 0; i < n; i++) {
        if (m_curveFlags[i])
            drawOutlinedDisc(m_points[i].h, m_points[i].v, r, 12, false);
        else
            drawDiamond(m_points[i].h, m_points[i].v, r, 1.8f * r);
    }
}

void polyLineTool::drawHandles() {
    // The base handles are left out while a control point is being dragged; the point markers
    // remain.
    if (m_grabbedPoint < 0) CDrawTool::drawHandles();
    drawPointMarkers(false);
}

void polyLineTool::drawIcon(float x, float y, float w, float h) {
    glColor3f(0, 0, 0);
    drawStringInSpan("Poly Line", x, w, y + h / 2);
}

void polyLineTool::debugPrint() {
    std::printf("{ ");
    for (int i = 0; i < m_numPoints; i++)
        std::printf("{%f, %f }, \n", m_points[i].h - 0.169213f, m_points[i].v - 0.325571f);
    std::printf("} \n\n");
}

// ---- point editing ----------------------------------------------------------------

int polyLineTool::nearestControlPoint(float x, float y) const {
    // Returns the first point in list order that is within the tolerance, which need not be the
    // closest when several are. On coinciding points the lowest index wins.
    const float tol = view_cm_scale / 4;
    for (int i = 0; i < m_numPoints; i++)
        if (isNearPoint(x, y, m_points[i].h, m_points[i].v, tol)) return i;
    return -1;
}

// Sets no minimum, so repeated calls can empty the list; editPointsAt protects the end points
// itself.
bool polyLineTool::deletePoint(int index) {
    if (index < 0 || index >= m_numPoints) return false;
    std::copy(m_points + index + 1, m_points + m_numPoints, m_points + index);
    std::copy(m_curveFlags + index + 1, m_curveFlags + m_numPoints, m_curveFlags + index);
    m_numPoints--;
    m_numRenderPoints = 0;
    return true;
}

// An index equal to m_numPoints appends. The check for a full list comes first because the shift
// writes one entry past the present end.
bool polyLineTool::insertPoint(int index, float x, float y, unsigned char flag) {
    if (m_numPoints >= MAX_POINTS || index < 0 || index > m_numPoints) return false;
    // Copying from the back is required, since source and destination overlap and a forward copy
    // would overwrite entries before they had moved.
    std::copy_backward(m_points + index, m_points + m_numPoints, m_points + m_numPoints + 1);
    std::copy_backward(m_curveFlags + index, m_curveFlags + m_numPoints,
                       m_curveFlags + m_numPoints + 1);
    m_points[index] = TilePoint{x, y};
    m_curveFlags[index] = flag ? 1 : 0;
    m_numPoints++;
    m_numRenderPoints = 0;
    return true;
}

// Tries, in order, a control point, the line, and the body. On a control point, rotate deletes it
// if it is an inner one, keepAspect flips its curve flag, and otherwise it is just grabbed. On the
// line a new point is inserted and grabbed at once. The body is dragged only when the end points
// are not locked.
bool polyLineTool::editPointsAt(float x, float y, bool keepAspect, bool rotate, bool lockFirst,
                                bool lockLast) {
    m_grabbedPoint = -1;
    m_bDraggingBody = 0;
    // Done even if the path is current, so that a clip is dropped and hits are tested against the
    // whole path.
    buildRenderPoints();
    const int hit = nearestControlPoint(x, y);
    const bool first = hit == 0, last = hit == m_numPoints - 1;
    // A click on a locked end reports success without grabbing anything, so it neither moves the
    // point nor falls through to inserting one beside it.
    if (hit >= 0 && ((first && lockFirst) || (last && lockLast))) return true;
    if (hit >= 0) {
        if (rotate) {
            // With rotate held an end point is not deleted but grabbed below. After a deletion
            // nothing is grabbed, so the drag that follows returns false.
            if (!first && !last) {
                deletePoint(hit);
                return true;
            }
        } else if (keepAspect) {
            m_curveFlags[hit] = m_curveFlags[hit] ? 0 : 1;
        }
        m_grabbedPoint = hit;
    }
    if (m_grabbedPoint < 0) {
        const int k = hitShape(x, y);
        // hitShape returns the control segment k, so the new point goes between control points k
        // and k + 1. Here keepAspect chooses the new point's flag.
        if (k >= 0 && insertPoint(k + 1, x, y, keepAspect ? 1 : 0)) m_grabbedPoint = k + 1;
    }
    if (m_grabbedPoint < 0 && !m_bLockEndPoints)
        m_bDraggingBody = CDrawTool::mouseDown(x, y, keepAspect, rotate) ? 1 : 0;
    const bool grabbed = m_grabbedPoint >= 0 || m_bDraggingBody;
    if (grabbed) m_numRenderPoints = 0;
    return grabbed;
}

bool polyLineTool::mouseDown(float x, float y, bool keepAspect, bool rotate) {
    const bool locked = m_bLockEndPoints != 0;
    return editPointsAt(x, y, keepAspect, rotate, locked, locked);
}

bool polyLineTool::mouseDrag(float x, float y, bool latticeSnap, bool endPointSnap) {
    // A body drag is left to the base class; only a point drag uses endPointSnap, and it ignores
    // latticeSnap.
    if (m_bDraggingBody) {
        m_numRenderPoints = 0;
        return CDrawTool::mouseDrag(x, y, latticeSnap, false);
    }
    // Rechecks the index, since the list may have become shorter after the point was grabbed.
    if (m_grabbedPoint < 0 || m_grabbedPoint >= m_numPoints) return false;
    float p[2] = {x, y};
    if (endPointSnap) snapToEndPoint(p, view_cm_scale / 4);
    m_points[m_grabbedPoint] = TilePoint{p[0], p[1]};
    m_numRenderPoints = 0;
    return true;
}

bool polyLineTool::mouseUp(float x, float y) {
    if (m_bDraggingBody) CDrawTool::mouseUp(x, y);
    m_numRenderPoints = 0;
    m_grabbedPoint = -1;
    m_bDraggingBody = 0;
    return true;
}

bool polyLineTool::dragTo(float x, float y) {
    m_p2[0] = x;
    m_p2[1] = y;
    if (m_numPoints == 2) {
        // The larger movement picks the axis. From (0, 0), a drag to (3, 1) gives (3, 0) and one
        // to (1, 3) gives (0, 3); a tie such as (2, 2) goes vertical, to (0, 2). The unconstrained
        // position is still what m_p2 holds.
        if (m_bConstrain) {
            const float dx = x - m_points[0].h, dy = y - m_points[0].v;
            if (std::fabs(dy) < std::fabs(dx))
                y = m_points[0].v;
            else
                x = m_points[0].h;
        }
        m_points[1] = TilePoint{x, y};
    }
    m_numRenderPoints = 0;
    updateBoundingBox();
    return true;
}

// Returns the control segment that was hit, not the render segment, or -1. The first segment
// within tolerance wins.
int polyLineTool::hitShape(float x, float y) {
    if (m_numRenderPoints == 0) buildRenderPoints();
    const float tol = view_cm_scale / 4;
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    for (int i = 0; i + 1 < n; i++) {
        const TilePoint& a = m_renderPoints[i];
        const TilePoint& b = m_renderPoints[i + 1];
        if (!isNearSegment(x, y, a.h, a.v, b.h, b.v, tol)) continue;
        // Types 0 and 1 are counted as control points. Say the render path is control, spline,
        // spline, control, spline, control: a hit on segment 1 has passed no further control point
        // and gives 0, while one on segment 3 has passed one and gives 1. The clamp keeps the
        // result at or below the last control segment.
        int controls = 0;
        for (int j = 1; j <= i; j++)
            if (m_renderTypes[j] == 0 || m_renderTypes[j] == 1) controls++;
        return std::min(controls, std::max(m_numPoints - 2, 0));
    }
    return -1;
}

bool polyLineTool::fillHit(float x, float y) {
    if (!m_bFill) return false;
    if (m_numRenderPoints == 0) buildRenderPoints();
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    // Tests the render path, so the filled area follows the curves; fewer than three points
    // enclose nothing.
    return n >= 3 && pointInPolygon(TilePoint{x, y}, m_renderPoints.data(), n);
}

// ---- geometry ---------------------------------------------------------------------

void polyLineTool::scaleAbout(float s, float cx, float cy) {
    for (int i = 0; i < m_numPoints; i++) {
        // The centre stays put: with s = 2 and cx = 1, an h of 3 becomes 5.
        m_points[i].h = cx + (m_points[i].h - cx) * s;
        m_points[i].v = cy + (m_points[i].v - cy) * s;
    }
    m_numRenderPoints = 0;
}

void polyLineTool::transform(const Matrix3x3 m) {
    CDrawTool::transform(m);
    for (int i = 0; i < m_numPoints; i++) m_points[i] = mapPoint(m, m_points[i]);
    const TilePoint hot = mapPoint(m, TilePoint{m_hotPoint[0], m_hotPoint[1]});
    m_hotPoint[0] = hot.h;
    m_hotPoint[1] = hot.v;
    m_numRenderPoints = 0;
}

// The copy made here is the starting point for restorePosition, pointsFromBox and
// transformFromSaved.
void polyLineTool::savePosition() {
    CDrawTool::savePosition();
    m_savedNumPoints = m_numPoints;
    std::copy(m_points, m_points + m_numPoints, m_savedPoints);
    std::copy(m_curveFlags, m_curveFlags + m_numPoints, m_savedCurveFlags);
}

void polyLineTool::restorePosition() {
    // The saved count is brought into range before it is used as a copy length.
    m_numPoints = std::min(std::max(m_savedNumPoints, 0), MAX_POINTS);
    std::copy(m_savedPoints, m_savedPoints + m_numPoints, m_points);
    std::copy(m_savedCurveFlags, m_savedCurveFlags + m_numPoints, m_curveFlags);
    // The path drawn must be the restored one, not the one it replaced.
    m_numRenderPoints = 0;
}

// Maps the saved box corners to the present ones and applies that to the saved points, not the
// current ones. Repeated calls during one drag therefore do not add up rounding or scale twice.
void polyLineTool::pointsFromBox() {
    TilePoint from[4], to[4];
    for (int i = 0; i < 4; i++) {
        from[i] = TilePoint{m_savedBox[i][0], m_savedBox[i][1]};
        to[i] = TilePoint{m_box[i][0], m_box[i][1]};
    }
    Matrix3x3 m;
    makeRectMapFromCorners(m, from, to);
    // Points may have been added or removed since the save. Only indices present in both lists are
    // mapped, and points beyond the saved count keep their place.
    const int n = std::min(m_numPoints, std::max(m_savedNumPoints, 0));
    for (int i = 0; i < n; i++) m_points[i] = mapPoint(m, m_savedPoints[i]);
    m_numRenderPoints = 0;
}

void polyLineTool::transformFromSaved(const Matrix3x3 m) {
    CDrawTool::transformFromSaved(m);
    const int n = std::min(m_numPoints, std::max(m_savedNumPoints, 0));
    // Starting from the saved points means each call replaces the previous result instead of
    // building on it.
    for (int i = 0; i < n; i++) m_points[i] = mapPoint(m, m_savedPoints[i]);
    const TilePoint hot = mapPoint(m, TilePoint{m_hotPoint[0], m_hotPoint[1]});
    m_hotPoint[0] = hot.h;
    m_hotPoint[1] = hot.v;
    m_numRenderPoints = 0;
}

bool polyLineTool::snapToEndPoint(float point[2], float radius) {
    for (int i = 0; i < m_numPoints; i++) {
        // The grabbed point must be skipped: its own last position is usually within the radius,
        // and snapping to it would hold the drag in place. Any other control point can be a
        // target, not just the two ends, and the first one within reach wins.
        if (i == m_grabbedPoint) continue;
        if (std::hypot(point[0] - m_points[i].h, point[1] - m_points[i].v) <= radius) {
            point[0] = m_points[i].h;
            point[1] = m_points[i].v;
            return true;
        }
    }
    return false;
}

void polyLineTool::snapToLine(const float a[2], const float b[2], float radius) {
    const TilePoint pa{a[0], a[1]}, pb{b[0], b[1]};
    // A line through one point has no direction to project on.
    if (pa.h == pb.h && pa.v == pb.v) return;
    // Each point is judged alone, so those within the radius move onto the line while the rest
    // stay, which can change the shape.
    for (int i = 0; i < m_numPoints; i++) {
        TilePoint foot;
        projectPointOnLine(m_points[i], pa, pb, foot);
        if (std::hypot(foot.h - m_points[i].h, foot.v - m_points[i].v) <= radius) {
            m_points[i] = foot;
            m_numRenderPoints = 0;
        }
    }
}

// ---- replay -----------------------------------------------------------------------

void polyLineTool::ensureLengths() {
    if (m_numRenderPoints == 0) buildRenderPoints();
    // A length of 0 stands for not yet measured. A path that really has no length is just measured
    // again each time.
    if (m_pathLength == 0) computePathLengths();
}

void polyLineTool::drawPartial(float t, float* endOut) {
    glColor3fv(m_bOutline ? m_outlineColor : m_color);
    glLineWidth(m_lineWidth);
    ensureLengths();
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    TilePoint end{0, 0};
    if (n > 0) {
        // With segment lengths 2, 3 and 5 and t = 0.4, the distance to cover is 4. The first
        // segment uses 2, the second is longer than the 2 left, so the walk stops at point 1 and
        // the end lies 2/3 of the way along the second segment.
        float left = m_pathLength * t;
        int i = 0;
        glBegin(GL_LINE_STRIP);
        glVertex2f(m_renderPoints[0].h, m_renderPoints[0].v);
        while (i < n - 1 && m_segmentLengths[i] <= left) {
            left -= m_segmentLengths[i];
            i++;
            glVertex2f(m_renderPoints[i].h, m_renderPoints[i].v);
            // The strip ends at the pen-up point and the new one starts empty, so its first vertex
            // is the next point and the gap is not drawn. A strip left with a single vertex draws
            // nothing.
            if (!m_penDown[i]) {
                glEnd();
                glBegin(GL_LINE_STRIP);
            }
        }
        end = m_renderPoints[i];
        if (left > 0.001f && i < n - 1) {
            // The segment is longer than what is left, so it is not empty.
            const float f = left / m_segmentLengths[i];
            end.h += (m_renderPoints[i + 1].h - end.h) * f;
            end.v += (m_renderPoints[i + 1].v - end.v) * f;
            glVertex2f(end.h, end.v);
        }
        glEnd();
    }
    // The colour and width are set to black and 1, not to what they were before the call.
    glColor3f(0, 0, 0);
    glLineWidth(1);
    // Receives the tip of the drawn part, or (0, 0) when there is no path; null is accepted.
    if (endOut) {
        endOut[0] = end.h;
        endOut[1] = end.v;
    }
}

// ---- clipping ---------------------------------------------------------------------

void polyLineTool::clipToTile(CHeeschBase* tile) {
    if (!tile) return;
    // Already clipped. An edit zeroes the render count, so the next call gets past this test and
    // clips the rebuilt path.
    if (m_numRenderPoints != 0 && m_numClippedPoints != 0) return;
    if (m_numRenderPoints == 0) buildRenderPoints();
    m_pathLength = 0;
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    if (n < 1 || n > kMostClippedRenderPoints) return;

    // Built once for the whole path, after the early returns, because fetching and grouping the
    // outline costs far more than one query.
    const OutlineCrossings outline(tile);
    std::vector<TilePoint> crossings, scratch;
    std::vector<TilePoint> points;
    std::vector<unsigned char> types, states;
    points.reserve((size_t)n * 2);
    types.reserve((size_t)n * 2);
    states.reserve((size_t)n * 2);
    // The path is assembled in local vectors because the render arrays are still being read. State
    // 0 is a path point outside the tile, 1 a path point inside, 2 a crossing.
    auto append = [&](const TilePoint& p, unsigned char type, unsigned char state) {
        points.push_back(p);
        types.push_back(type);
        states.push_back(state);
    };
    auto insideState = [&](int i) -> unsigned char {
        return outline.isInside(m_renderPoints[i], scratch) ? 1 : 0;
    };
    for (int i = 0; i + 1 < n; i++) {
        const TilePoint a = m_renderPoints[i];
        append(a, m_renderTypes[i], insideState(i));
        crossings.clear();
        outline.crossings(a, m_renderPoints[i + 1], crossings);
        const int count = (int)crossings.size();
        // More crossings than any real stroke makes; all are kept all the same.
        TV_ASSERT(count < 50, kSource);
        auto from = [&](const TilePoint& p) { return std::hypot(p.h - a.h, p.v - a.v); };
        // Crossings arrive in outline order but have to be walked along the stroke, so they are
        // sorted by distance from a. The stable sort keeps outline order between equal distances.
        std::stable_sort(crossings.begin(), crossings.end(),
                         [&](const TilePoint& p, const TilePoint& q) { return from(p) < from(q); });
        for (const TilePoint& at : crossings) append(at, kSplinePoint, 2);
    }
    append(m_renderPoints[n - 1], m_renderTypes[n - 1], insideState(n - 1));

    // Inside puts the pen down, outside lifts it, a crossing turns it over.
    const int clipped = (int)points.size();
    // Enlarging wipes the render arrays, which is harmless here as the complete result is in the
    // local vectors.
    if (clipped > (int)m_renderPoints.size()) allocRenderArrays(clipped);
    unsigned char pen = 0;
    for (int i = 0; i < clipped; i++) {
        // States 0 2 1 2 0 become pen 0 1 1 0 0, so drawing runs from the first crossing through
        // the inside point to the second. Path points set the pen from their own inside test, so a
        // crossing found twice at an outline corner affects only the stretch up to the next path
        // point.
        pen = states[i] == 2 ? (unsigned char)!pen : states[i];
        m_renderPoints[i] = points[i];
        m_renderTypes[i] = types[i];
        m_penDown[i] = pen;
    }
    // The nonzero clipped count is what marks the path as clipped; the lengths are then measured
    // anew because the points have changed.
    m_numRenderPoints = m_numClippedPoints = clipped;
    computePathLengths();
}

// ---- writers ----------------------------------------------------------------------

void polyLineTool::writeSvg(FILE* file, const Matrix3x3 m, const char* strokeColour,
                            const char* altColour, float strokeWidth) {
    if (m_numRenderPoints == 0) buildRenderPoints();
    const float width = svgWidth(strokeWidth);
    char own[8];
    const char* stroke = svgStroke(strokeColour, altColour, own);
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    int runStart = -1;
    for (int i = 0; i < n; i++) {
        if (m_penDown[i]) {
            if (runStart < 0) runStart = i;
        } else if (runStart >= 0) {
            // The pen-up point at i closes the run and is included, hence the + 1: states 1 1 0
            // give one polyline of three points.
            writeSvgPolyline(file, &m_renderPoints[runStart], i - runStart + 1, m, stroke, width, false);
            runStart = -1;
        }
    }
    if (runStart >= 0) writeSvgPolyline(file, &m_renderPoints[runStart], n - runStart, m, stroke, width, false);
}

// Runs `add` between setting the lists' colour (width 2 for a blue line)
// and putting the lists' own colour and width back.
template <typename F>
static void withEdgeColour(CEdgeLists* lists, const float lineColour[3], const float colour[3],
                           const float altColour[3], F add) {
    float r, g, b;
    lists->getCurrentColor(&r, &g, &b);
    const float width = lists->getCurrentLineWidth();
    // The alternative colour applies only to an exactly blue line and then takes precedence over
    // colour. If neither is given, the lists' current colour is used. The test looks at the tool's
    // main colour, not its outline colour.
    if (isExactlyBlue(lineColour) && altColour) {
        lists->setCurrentColor(altColour[0], altColour[1], altColour[2]);
        lists->setCurrentLineWidth(2.0f);
    } else if (colour) {
        lists->setCurrentColor(colour[0], colour[1], colour[2]);
    }
    add();
    lists->setCurrentColor(r, g, b);
    lists->setCurrentLineWidth(width);
}

void polyLineTool::addToEdgeLists(CEdgeLists* lists, const Matrix3x3 m, const float colour[3],
                                  const float altColour[3]) {
    if (!lists) return;
    if (m_numRenderPoints == 0) buildRenderPoints();
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    withEdgeColour(lists, m_color, colour, altColour, [&] {
        // Starts a new edge after each pen-up point, so consecutive pen-up points each get an edge
        // holding one point; addPenRunsToEdgeLists makes edges only for drawn runs. The check on i
        // avoids opening an empty edge after the last point, and a negative edge number stops the
        // loop.
        int edge = lists->createNewEdge();
        for (int i = 0; i < n && edge >= 0; i++) {
            const TilePoint p = mapPoint(m, m_renderPoints[i]);
            lists->AddPointToEdge(p.h, p.v, 0, edge);
            if (!m_penDown[i] && i < n - 1) edge = lists->createNewEdge();
        }
    });
}

void polyLineTool::addPenRunsToEdgeLists(CEdgeLists* lists, const Matrix3x3 m,
                                         const float colour[3], const float altColour[3]) {
    if (!lists) return;
    // Does not build the path, so it must already be there; with a render count of 0 no edges are
    // added.
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    withEdgeColour(lists, m_color, colour, altColour, [&] {
        // A value of -1 means no run is open. If an edge cannot be created the point is dropped,
        // and the next pen-down point tries again.
        int edge = -1;
        for (int i = 0; i < n; i++) {
            const TilePoint p = mapPoint(m, m_renderPoints[i]);
            if (m_penDown[i]) {
                if (edge < 0) edge = lists->createNewEdge();
                if (edge >= 0) lists->AddPointToEdge(p.h, p.v, 0, edge);
            } else if (edge >= 0) {
                lists->AddPointToEdge(p.h, p.v, 0, edge);
                edge = -1;
            }
        }
    });
}

void polyLineTool::writeGCode(FILE* file, const Matrix3x3 m, float earlyOff) {
    if (m_numRenderPoints == 0) buildRenderPoints();
    const int n = std::min(m_numRenderPoints, (int)m_renderPoints.size());
    static const char* const kOn = "M106;  Turn the extruder ON \n";
    static const char* const kOff = "M107;  Turn the extruder OFF \n";
    auto move = [&](const TilePoint& p) {
        const TilePoint q = mapPoint(m, p);
        cPrintf(file, "G00 X%0.1f Y%0.1f\n", q.h, q.v);
    };
    cPrintf(file, ";Write out tool, %d points\n", n);
    float minX = 1000, maxX = 0, minY = 1000, maxY = 0;
    bool on = false;
    for (int i = 0; i + 1 < n; i++) {
        const TilePoint& p = m_renderPoints[i];
        const TilePoint q = mapPoint(m, p);
        minX = std::min(minX, q.h), maxX = std::max(maxX, q.h);
        minY = std::min(minY, q.v), maxY = std::max(maxY, q.v);
        if (m_penDown[i] && !on) {
            // The head travels to the start of the run before switching on, then waits there, so
            // nothing is laid down on the way.
            move(p);
            cPrintf(file, "%s", kOn);
            cPrintf(file, "G4 P750; give it a chance to start extruding\n");
            on = true;
        } else if (m_penDown[i]) {
            if (!m_penDown[i + 1]) {
                cPrintf(file, "%s", kOff);
                on = false;
            }
            move(p);
        } else if (on) {
            cPrintf(file, "%s", kOff);
            move(p);
            on = false;
        }
    }
    // The loop above stops one short of the last point, so the final segment is written here,
    // where it can be split.
    if (n >= 2) {
        const TilePoint& a = m_renderPoints[n - 2];
        const TilePoint& b = m_renderPoints[n - 1];
        const float length = std::hypot(b.h - a.h, b.v - a.v);
        // For a last segment from (0, 0) to (10, 0) and earlyOff 2, f is 0.2: move on to (8, 0),
        // switch off, then finish at (10, 0). The distance is measured before the matrix is
        // applied, so earlyOff is in path units. A segment no longer than earlyOff is travelled
        // entirely after the switch-off.
        if (length > earlyOff && length > 0) {
            const float f = earlyOff / length;
            move(TilePoint{b.h - (b.h - a.h) * f, b.v - (b.v - a.v) * f});
        }
        cPrintf(file, "%s", kOff);
        move(b);
    }
    std::printf("x  %0.1f to %0.1f , y  %0.1f to %0.1f\n", minX, maxX, minY, maxY);
}

// Simplifies everything but the last point, then puts that point back exactly. If the first 4 of 5
// points reduce to 2, the result has 3.
void polyLineTool::simplifyKeepLast() {
    const int n = m_numPoints;
    if (n < 3) return;
    std::vector<TilePoint> kept((size_t)n);
    const int k = simplifyPolyline(m_points, n - 1, 0.003f, kept.data());
    if (k < 1 || k + 1 > n) return;
    const TilePoint last = m_points[n - 1];
    const unsigned char flag = m_curveFlags[n - 1];
    std::copy(kept.begin(), kept.begin() + k, m_points);
    m_points[k] = last;
    // The kept points no longer line up with the old flags by index, so all of them take the last
    // point's flag.
    std::fill(m_curveFlags, m_curveFlags + k + 1, flag);
    m_numPoints = k + 1;
    m_numRenderPoints = 0;
}

// ---- points along the render path ----------------------------------------------

float polyLineTool::getFreshPathLength() {
    if (m_numRenderPoints == 0)
        buildRenderPoints();
    else if (m_pathLength == 0)
        computePathLengths();
    return m_pathLength;
}

// The walk is by length, not by point count, and ignores pen states, so the result can lie on a
// lifted stretch. A fraction outside 0 to 1 gives the nearer end.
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
    // A remainder of 0.001 or less is taken as rounding, and the render point itself is returned.
    if (left > 0.001f && i < n - 1) {
        const float f = left / m_segmentLengths[i];
        out = TilePoint{m_renderPoints[i].h + (m_renderPoints[i + 1].h - m_renderPoints[i].h) * f,
                        m_renderPoints[i].v + (m_renderPoints[i + 1].v - m_renderPoints[i].v) * f};
    }
}

void polyLineTool::getPointAtLength(float length, TilePoint& out) {
    const float total = getFreshPathLength();
    // With a total of 4, a length of 1 becomes 0.25 and a length of 9 is capped at 1; negative
    // lengths are raised to 0 by the call. A path of no length skips the division and asks for its
    // end.
    getPointAtFraction(total > 0 ? std::min(length / total, 1.0f) : 1.0f, out);
}
