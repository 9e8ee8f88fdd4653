/*
 * Draws markers for a record's points, choosing the shape by point type and by whether the point
 * is a vertex. The functions that draw many markers pick their points and feed them to a
 * MarkerRun, which collects outlined shapes in a shared batch and draws them when it goes out of
 * scope. Fixed points, and runs that cannot batch, go through drawPointMarker; both paths build
 * their shapes with outlinedMarkerShape. Markers may overlap, so the order in which points are
 * added is kept.
 */
#include "draw/TileMarkers.h"

#include <GL/glew.h>

#include <cmath>

#include "draw/DrawArrows.h"
#include "draw/DrawDiscs.h"
#include "draw/DrawShapes.h"
#include "draw/MarkerBatch.h"
#include "draw/TileFill.h"
#include "draw/TileRecordDrawing.h"
#include "tile/heesch_base.h"

namespace {

// A fixed point: an ellipse from the point towards the next vertex.
void drawDirectedPointMarker(const CTileGeometry& record, int edge, int index, CHeeschBase* tile,
                             float s) {
    const int n = recordEdgeCount(record);
    const TilePoint p = record.edges[edge][index];
    // The modulo makes the last edge point at vertex 0.
    const TilePoint next = record.edges[(edge + 1) % n][0];
    float dh = next.h - p.h, dv = next.v - p.v;
    const float length = std::sqrt(dh * dh + dv * dv);
    // With p (0,0), next (3,4) and s 1 the direction is (0.6,0.8) and the ellipse's far end
    // (1.2,1.6). If both points coincide, the division is skipped and the two ends are equal.
    if (length > 0) {
        dh /= length;
        dv /= length;
    }
    const float black[3] = {0, 0, 0};
    float fill[4] = {0, 0, 0, 0};
    if (tile) tile->getEdgeColor(edge, fill);
    drawEllipseFan(p, TilePoint{p.h + 2 * s * dh, p.v + 2 * s * dv}, 24, black, fill);
}

// Must hold before the point's arrays are indexed; outlinedMarkerShape and drawDirectedPointMarker
// do not check for themselves.
bool validMarkerPoint(const CTileGeometry& record, int edge, int index) {
    return edge >= 0 && edge < recordEdgeCount(record) && index >= 0 &&
           index < recordPointCount(record, edge);
}

// The outlined shape of a marker that is filled in one colour and outlined
// in black: everything but the fixed point's ellipse.  false for a marker
// of another kind (or none).
bool outlinedMarkerShape(const CTileGeometry& record, int edge, int index, CHeeschBase* tile,
                         float s, MarkerShape& out) {
    const TilePoint p = record.edges[edge][index];
    const int type = record.pointType[edge][index];
    // A vertex yields a shape whatever its type, so a fixed point at index 0 becomes a disc and
    // not an ellipse.
    if (index == 0) {
        out.white = tile && tile->canEditEdge(edge);
        switch (type) {
            case k6FoldCentrePoint:
                out.count = outlinedDiscPoints(p.h, p.v, 5 * s / 3, 6, out.points);
                break;
            case k3FoldCentrePoint:
                out.count = outlinedDiscPoints(p.h, p.v, 5 * s / 3, 3, out.points);
                break;
            case k4FoldCentrePoint:
                out.count = outlinedDiscPoints(p.h, p.v, 5 * s / 3, 4, out.points);
                break;
            case k2FoldCentrePoint:  // an oval
                out.count = ellipsePoints(p.h, p.v, 2 * s, s, 12, out.points);
                break;
            default:
                out.count = outlinedDiscPoints(p.h, p.v, 4 * s / 3, 12, out.points);
                break;
        }
        return true;
    }
    out.white = true;
    switch (type) {
        case kSmoothPoint:
            out.count = outlinedDiscPoints(p.h, p.v, s, 8, out.points);
            return true;
        case kSplinePoint:
        case 9:
            out.count = outlinedDiscPoints(p.h, p.v, s / 2, 8, out.points);
            return true;
        case kCornerPoint:
            diamondPoints(p.h, p.v, s, 1.5f * s, out.points);
            out.count = 4;
            // The four points form one quad; the other shapes keep MarkerShape's own fill mode.
            out.fillMode = GL_QUADS;
            return true;
        default:
            return false;
    }
}

// Draws the markers of one call: the outlined shapes go into a batch, the
// others are drawn at once after the batch so far.
class MarkerRun {
public:
    MarkerRun() : m_batching(canBatchMarkers()) {
        if (!m_batching) return;
        // The first marker outlines at the width the caller left; every
        // later one at width 1, as each marker leaves it.
        GLfloat width = 1;
        glGetFloatv(GL_LINE_WIDTH, &width);
        m_firstAtWidthOne = width == 1;
        m_batch.clear();
    }
    // Collected markers appear only when the caller's run leaves scope. The batch is shared and
    // the constructor clears it, so two runs must not be alive at once.
    ~MarkerRun() { m_batch.draw(); }

    void add(const CTileGeometry& record, int edge, int index, CHeeschBase* tile, float s) {
        if (!validMarkerPoint(record, edge, index)) return;
        const bool first = !m_started;
        m_started = true;
        // If the caller left width 3, the first marker goes to drawPointMarker, which outlines at
        // 3 and resets the width to 1; the markers after it can then be batched.
        if (m_batching && (!first || m_firstAtWidthOne)) {
            MarkerShape shape;
            if (outlinedMarkerShape(record, edge, index, tile, s, shape)) {
                if (shape.count > 0) m_batch.add(shape);
                return;
            }
            if (record.pointType[edge][index] != kFixedPoint) return;  // draws nothing
            // What was added earlier must be drawn before the fixed point's ellipse, or
            // overlapping markers would change their stacking.
            m_batch.draw();
        }
        drawPointMarker(record, edge, index, tile, s);
    }

private:
    bool m_batching;
    bool m_firstAtWidthOne = true;
    bool m_started = false;
    MarkerBatch& m_batch = sharedMarkerBatch();
};

}  // namespace

void drawPointMarker(const CTileGeometry& record, int edge, int index, CHeeschBase* tile, float s) {
    if (!validMarkerPoint(record, edge, index)) return;
    MarkerShape shape;
    if (outlinedMarkerShape(record, edge, index, tile, s, shape))
        drawOutlinedShape(shape);
    else if (index > 0 && record.pointType[edge][index] == kFixedPoint)
        drawDirectedPointMarker(record, edge, index, tile, s);
    // MarkerRun counts on this reset: it assumes width 1 for the markers after the first.
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void drawPointMarkers(const CTileGeometry& record, CHeeschBase* tile, float size, bool skipVertices,
                      bool skipGenerated) {
    refreshChangedTile(tile);
    glColor3f(0, 0, 0);
    MarkerRun run;
    for (int e = 0; e < recordEdgeCount(record); e++)
        for (int j = 0; j < recordPointCount(record, e); j++) {
            if (skipVertices && j == 0) continue;
            if (skipGenerated && record.pointType[e][j] == kSplinePoint) continue;
            run.add(record, e, j, tile, size);
        }
}

void drawPointMarkerRange(const CTileGeometry& record, CHeeschBase* tile, float size, int from,
                          int to) {
    glColor3f(0, 0, 0);
    MarkerRun run;
    // k numbers the points across all edges. With two edges of 5 points and the range 6 to 8, the
    // first edge is skipped whole, k becomes 5, and points 1 and 2 of the second edge are drawn.
    int k = 0;
    for (int e = 0; e < recordEdgeCount(record) && k < to; e++) {
        const int count = recordPointCount(record, e);
        if (k + count <= from) {
            k += count;
            continue;
        }
        for (int j = 0; j < count; j++, k++)
            if (k >= from && k < to) run.add(record, e, j, tile, size);
    }
}

void drawEditablePointMarkers(const CTileGeometry& record, CHeeschBase* tile, float size,
                              bool skipVertices) {
    refreshChangedTile(tile);
    glColor3f(0, 0, 0);
    MarkerRun run;
    for (int e = 0; e < recordEdgeCount(record); e++) {
        const bool cEdge = record.edgeType[e] == k2FoldEdge;
        // Of two edges associated with each other only the one with the lower index passes, so a
        // pair is marked once; a C edge passes on its own account.
        if (!(e < record.associatedEdge[e] || cEdge)) continue;
        int count = recordPointCount(record, e);
        // A C edge of 8 points gives 5, so points 0 to 4 are marked. For an edge without points
        // the formula gives 1, which the next line cuts back to 0.
        if (cEdge) count = count / 2 + 1;
        if (count > recordPointCount(record, e)) count = recordPointCount(record, e);
        for (int j = skipVertices ? 1 : 0; j < count; j++) run.add(record, e, j, tile, size);
    }
}

void drawVertexMarkers(const CTileGeometry& record, CHeeschBase* tile, float size) {
    glColor3f(0, 0, 0);
    MarkerRun run;
    for (int e = 0; e < recordEdgeCount(record); e++) run.add(record, e, 0, tile, size);
}

void drawMirrorHalfMarkers(const CTileGeometry& record, CHeeschBase* tile, float size) {
    if (!tile) return;
    glColor3f(0, 0, 0);
    MarkerRun run;
    const int n = recordEdgeCount(record);
    // Both helpers ignore an index outside the record's edges; here the check must come before
    // recordPointCount gets e.
    auto wholeEdge = [&](int e) {
        if (e < 0 || e >= n) return;
        for (int j = 0; j < recordPointCount(record, e); j++) run.add(record, e, j, tile, size);
    };
    auto vertexOnly = [&](int e) {
        if (e >= 0 && e < n) run.add(record, e, 0, tile, size);
    };
    if (tile->m_numberMirrors == 1) {
        wholeEdge(tile->m_mirrorVertex[0]);
        wholeEdge(tile->m_mirrorVertex[2]);
        vertexOnly(tile->m_mirrorVertex[1]);
    } else {
        wholeEdge(tile->m_mirrorVertex[0]);
        vertexOnly(tile->m_mirrorVertex[2]);
    }
}

float getPointMarkerSize(const CTileGeometry& record, int edge, int index, float s) {
    // An invalid point gives s itself. With s 6, a 3-fold centre at a vertex gives 10, a fixed
    // point 12, a spline point 3 and a corner 9.
    if (!validMarkerPoint(record, edge, index)) return s;
    const int type = record.pointType[edge][index];
    if (index == 0)
        return (type == k3FoldCentrePoint || type == k4FoldCentrePoint || type == k6FoldCentrePoint)
                   ? 5 * s / 3
                   : s;
    switch (type) {
        case kSmoothPoint:
            return s;
        case kFixedPoint:
            return 2 * s;
        case kSplinePoint:
        case 9:
            return s / 2;
        default:
            return 1.5f * s;
    }
}
