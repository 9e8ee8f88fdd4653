/*
 * Draws a tile's edges as polylines, the marks between a point and its partner, and the animated
 * trace that combines both. The trace asks the tile for a pencil position, draws the edges already
 * reached, then the current edge up to the pencil, and last the indicator and the hands. That
 * position is kept between calls and shared by the plain and the two-colour trace, so a drawing
 * with measuring off repeats the last one. PencilTracePictures stands around such drawings for a
 * whole walk over the copies and falls back to direct drawing when no pictures can be laid.
 */
#include "draw/PencilTrace.h"

#include <GL/glew.h>

#include <cmath>

#include "base/ViewMapping.h"
#include "draw/DrawArrows.h"
#include "draw/MovingCopyPictures.h"
#include "draw/SymmetrySymbols.h"
#include "draw/TextHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace {

// Bounds the record's count to 0 .. MAX_TILE_EDGES. With 0, the range check in edgeStrip rejects
// every edge before the modulo by n is reached.
int edgeCountOf(const CTileGeometry& record) {
    return record.numberEdges < 0 ? 0
           : record.numberEdges > MAX_TILE_EDGES ? MAX_TILE_EDGES
                                                  : record.numberEdges;
}

// At least 1, since point 0 is the edge's own start vertex. A stored count of 0 thus still gives a
// straight line from that vertex to the next one.
int pointCountOf(const CTileGeometry& record, int edge) {
    const int c = record.edgePointCount[edge];
    return c < 1 ? 1 : c > MAX_POINTS ? MAX_POINTS : c;
}

// Multiplies onto the current matrix, so callers put a push and a pop around it.
void multiplyEdgeTransform(const CHeeschBase* tile, int partner) {
    Matrix3x3 m;
    tile->copyEdgeTransform(partner, m);
    GLMatrix4 g;
    toGLMatrix(m, g);
    glMultMatrixf(g);
}

}  // namespace

// ---- edges -------------------------------------------------------------------------

namespace {

// The edge's points from 0 to `upTo` (the next vertex at count), then `extra`
// when given, as a strip and as dots.
void edgeStrip(float width, const float rgb[3], const CTileGeometry& record, int edge, int upTo,
               const TilePoint* extra) {
    const int n = edgeCountOf(record);
    if (edge < 0 || edge >= n) return;
    const int count = pointCountOf(record, edge);
    const TilePoint& next = record.edges[(edge + 1) % n][0];
    // Index count stands for the end of the edge, which is stored as point 0 of the following
    // edge; the last edge wraps round to edge 0.
    auto point = [&](int i) -> const TilePoint& { return i < count ? record.edges[edge][i] : next; };
    static_assert(sizeof(TilePoint) == 2 * sizeof(float), "points are pairs of floats");
    // After this the loop adds at most count + 1 points, and `extra` one more, which is just what
    // the MAX_POINTS + 2 entries of the strip hold.
    if (upTo > count) upTo = count;
    if (upTo < 0) upTo = 0;
    // One vertex array serves the strip and the dots: the trace draws every
    // edge of every copy of the view each frame.
    static TilePoint strip[MAX_POINTS + 2];
    int used = 0;
    for (int i = 0; i <= upTo; i++) strip[used++] = point(i);
    if (extra) strip[used++] = *extra;
    glColor3fv(rgb);
    glLineWidth(width);
    // Half the line width but no less than 1: width 3 gives dots of 1.5, width 1 gives dots of 1.
    glPointSize(width / 2 > 1 ? width / 2 : 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(TilePoint), strip);
    glDrawArrays(GL_LINE_STRIP, 0, used);
    glDrawArrays(GL_POINTS, 0, used);
    glDisableClientState(GL_VERTEX_ARRAY);
    glPointSize(1);
}

}  // namespace

void drawEdgePolyline(float width, const float rgb[3], const CTileGeometry& record, int edge,
                      bool firstHalf) {
    const int n = edgeCountOf(record);
    if (edge < 0 || edge >= n) return;
    const int count = pointCountOf(record, edge);
    // With 7 points the first half is points 0 to 3; the whole edge is points 0 to 6 and then the
    // next vertex.
    edgeStrip(width, rgb, record, edge, firstHalf ? count / 2 : count, nullptr);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void drawEdgeInColor(CHeeschBase* tile, const CTileGeometry& record, int edge, bool firstHalf,
                     bool useEdgeColour) {
    if (!tile) return;
    float rgb[3] = {1, 1, 1};
    if (useEdgeColour) tile->getEdgeColor(edge, rgb);
    drawEdgePolyline(useEdgeColour ? 3.0f : 1.0f, rgb, record, edge, firstHalf);
}

// ---- isometry indicators -----------------------------------------------------------

void drawIsometryIndicator(CHeeschBase* tile, int edge, int partner, const TilePoint& P,
                           const TilePoint& Q, const float rgb[3]) {
    if (!tile) return;
    // The relation is read from the master record, while drawTrace takes its edges from the
    // display record, so an edge number has to mean the same edge in both.
    const CTileGeometry& key = tile->m_masterTile;
    if (edge < 0 || edge >= edgeCountOf(key)) return;
    switch (key.edgeType[edge]) {
    case kTranslationEdge: {
        // A band between coinciding points has no direction.
        if (std::hypot(Q.h - P.h, Q.v - P.v) < 1e-6f) break;
        const float fill[4] = {rgb[0], rgb[1], rgb[2], 0.3f};
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawRulerBand(P, Q, view_cm_scale / 2, 0, 0, rgb, fill, true, 0, false);
        // Blending is off from here on, even if the caller had enabled it; a caller that needs it
        // afterwards has to enable it again.
        glDisable(GL_BLEND);
        break;
    }
    case kGlideEdge:
        // The rulers get the lower-numbered edge first, whichever of the two the point lies on:
        // edge 5 with partner 2 is passed as 2, 5.
        drawGlideAxisRulers(tile, edge < partner ? edge : partner, edge < partner ? partner : edge, P, Q);
        break;
    case k2FoldEdge:
    case k3FoldEdge:
    case k4FoldEdge:
    case k6FoldEdge:
        drawTurnAngleRulers(tile, edge, partner, P, Q, rgb);
        break;
    default:
        break;
    }
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void drawPointIsometries(CHeeschBase* tile, int edge, const TilePoint& P) {
    if (!tile) return;
    refreshChangedTile(tile);
    const CTileGeometry& key = tile->m_masterTile;
    const int n = edgeCountOf(key);
    for (int i = 0; i < n; i++) {
        const int partner = key.associatedEdge[i];
        // With edges 1 and 4 paired, i = 1 draws the indicator and i = 4 is skipped because its
        // partner is lower. An edge that is its own partner passes.
        if (partner < i || partner >= n) continue;  // dependent edges are reached from theirs
        // Either member of a pair may be asked for: edge 4 matches at i = 1 through its partner.
        if (edge >= 0 && edge != i && edge != partner) continue;
        Matrix3x3 m;
        tile->copyEdgeTransform(partner, m);
        TilePoint Q = P;
        transformPoint(m, Q);
        float rgb[3];
        tile->getEdgeColor(i, rgb);
        drawIsometryIndicator(tile, i, partner, P, Q, rgb);
    }
}

// ---- the trace ----------------------------------------------------------------------

namespace {

// The position last measured and the tile it was measured on: a drawing
// that asks for the last position of another tile measures anew rather
// than drawing a stranger's edges.  The tile is known by its serial, not
// its address, which a tile made after it was freed may have.
PencilTracePosition lastPosition;
bool havePosition = false;
uint64_t positionTile = 0;

enum class TraceStyle { Plain, TwoColour };

void drawTrace(CHeeschBase* tile, float width, const float rgb[3], const PencilTraceOptions& o,
               TraceStyle style) {
    if (!tile) return;
    refreshChangedTile(tile);
    // A failed measurement leaves havePosition false, so the next call measures again even with
    // measure off.
    if (o.measure || !havePosition || positionTile != tile->m_instance.value()) {
        positionTile = tile->m_instance.value();
        havePosition = tile->getPencilTracePosition(lastPosition);
        if (!havePosition) return;
    }
    const PencilTracePosition& pos = lastPosition;
    const CTileGeometry& t = tile->m_displayTile;
    const int n = edgeCountOf(t);
    int independent[MAX_TILE_EDGES];
    const int E = tile->getIndependentEdges(independent);
    // The ordinal counts along the independent edges. A reused position may lie beyond the tile's
    // present number of them, and then nothing is drawn.
    if (pos.ordinal >= E) return;
    const bool twoColour = style == TraceStyle::TwoColour;

    auto colourOf = [&](int edge, float out[3], float& w) {
        if (o.edgeColours) {
            tile->getEdgeColor(edge, out);
            w = 3;
        } else {
            out[0] = rgb[0], out[1] = rgb[1], out[2] = rgb[2];
            w = width;
        }
    };
    const int edge = pos.edge;
    // A partner index out of range falls back to the edge itself, so the array accesses and
    // transforms below get a usable index.
    const int partner = t.associatedEdge[edge] >= 0 && t.associatedEdge[edge] < n
                            ? t.associatedEdge[edge] : edge;
    const bool cEdge = t.edgeType[edge] == k2FoldEdge;
    const int r = tile->m_tracePhase % 4;
    // The current edge is drawn in part only when the phase leaves remainder 2 and a point has
    // been passed: m_tracePhase 6 qualifies, 7 does not.
    const bool moving = pos.shown && r == 2 && pos.passedPoint >= 0;
    const TilePoint pencil{pos.x, pos.y};

    if (o.drawEdges) {
        for (int k = 0; k < E; k++) {
            const int e = independent[k];
            const int p = t.associatedEdge[e];
            float c[3], w;
            // Edges up to lastDrawn take the trace's colour. The later ones appear only in the
            // two-colour trace, in their edge colour.
            const bool done = k <= pos.lastDrawn;
            if (done) {
                colourOf(e, c, w);
            } else if (twoColour) {
                tile->getEdgeColor(e, c);
                w = 3;
            } else {
                continue;
            }
            // A C edge is carried onto itself end for end, so its second half is the first half
            // drawn again under the edge's own transform.
            const bool halves = twoColour && t.edgeType[e] == k2FoldEdge;
            // The partial drawing below covers this edge on both sides of the pencil; drawing it
            // here too would put a full edge under it.
            if (!done && k == pos.ordinal && moving) continue;  // the rest is drawn below
            drawEdgePolyline(w, c, t, e, halves);
            if (halves) {
                glPushMatrix();
                multiplyEdgeTransform(tile, e);
                drawEdgePolyline(w, c, t, e, true);
                glPopMatrix();
            } else if (p != e && p >= 0 && p < n) {
                // The partner is drawn from its own stored points, not by a transform. An edge
                // that is its own partner is left out, being drawn whole already.
                drawEdgePolyline(w, c, t, p, false);
            }
        }
    }

    // The current edge up to the pencil, and (two colours) from it to its end.
    auto partial = [&]() {
        // Runs once in the tile's frame and, with onPartner, again under the partner's transform,
        // so it sets its colour and width itself each time.
        if (!moving || !o.drawEdges) return;
        float c[3], w;
        colourOf(edge, c, w);
        edgeStrip(w, c, t, edge, pos.passedPoint, &pencil);
        if (twoColour) {
            float ec[3];
            tile->getEdgeColor(edge, ec);
            const int count = pointCountOf(t, edge);
            // The rest of a C edge stops at the middle. With 8 points and passedPoint 2, the line
            // runs from the pencil through points 3 and 4; another edge goes on through 7 to the
            // next vertex.
            const int end = cEdge ? count / 2 : count;
            glColor3fv(ec);
            glLineWidth(3);
            glBegin(GL_LINE_STRIP);
            glVertex2f(pencil.h, pencil.v);
            const TilePoint& next = t.edges[(edge + 1) % n][0];
            for (int i = pos.passedPoint + 1; i <= end; i++) {
                const TilePoint& q = i < count ? t.edges[edge][i] : next;
                glVertex2f(q.h, q.v);
            }
            glEnd();
        }
    };
    float handColour[3], handWidth;
    colourOf(edge, handColour, handWidth);
    partial();
    if (o.drawIndicator && pos.shown) {
        Matrix3x3 m;
        tile->copyEdgeTransform(partner, m);
        TilePoint Q = pencil;
        transformPoint(m, Q);
        float ec[3];
        tile->getEdgeColor(edge, ec);
        glLineWidth(1);
        drawIsometryIndicator(tile, edge, partner, pencil, Q, ec);
    }
    if (o.onPartner && pos.shown) {
        // The partner edge grows in step: the same picture under its transform.
        glPushMatrix();
        // This is the transform that gave Q for the indicator, so the second hand holds its pencil
        // at the partner point.
        multiplyEdgeTransform(tile, partner);
        partial();
        if (o.drawHand) drawHandIcon(pencil.h, pencil.v, handColour, handWidth, true, false, false);
        glPopMatrix();
    }
    if (o.drawHand && pos.shown) drawHandIcon(pencil.h, pencil.v, handColour, handWidth, true, false, false);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

}  // namespace

void drawPencilTrace(CHeeschBase* tile, float width, const float rgb[3],
                     const PencilTraceOptions& options) {
    drawTrace(tile, width, rgb, options, TraceStyle::Plain);
}

void drawPencilTraceTwoColor(CHeeschBase* tile, float width, const float rgb[3],
                             const PencilTraceOptions& options) {
    drawTrace(tile, width, rgb, options, TraceStyle::TwoColour);
}

// ---- pictures -----------------------------------------------------------------------

void PencilTracePictures::begin(CHeeschBase* tile, float lineWidth) {
    // Cleared first, so that after an early return copy draws directly and end does nothing.
    m_laying = false;
    if (!tile) return;
    refreshChangedTile(tile);
    // Every edge, partner and half edge lies on the display outline.
    static TilePoint points[kMaxRecordPoints];
    const int count = collectRecordPoints(tile->m_displayTile, points);
    if (count < 1) return;
    // One rectangle about the whole outline serves every copy, however far the trace has got.
    boundingCorners(points, count, m_corners);
    // Half the widest line, the dots and the smoothing's pixel.
    m_margin = (int)std::ceil(std::fabs(lineWidth)) + 4;
    m_laying = sharedMovingCopyPictures().begin();
}

void PencilTracePictures::setPlanning(bool on) {
    if (m_laying) sharedMovingCopyPictures().setPlanning(on);
}

void PencilTracePictures::copy(const std::function<void()>& draw) {
    MovingCopyPictures& pictures = sharedMovingCopyPictures();
    // A picture that could be laid finishes the copy.
    if (m_laying && pictures.lay(0, m_corners, 4, m_margin, draw)) return;
    // In the planning walk a copy that could not be laid is left undrawn; the laying walk comes to
    // it again and draws it directly. Without this line it would be drawn in both walks.
    if (m_laying && pictures.planning()) return;
    draw();
}

void PencilTracePictures::end() {
    // Closes the shared pictures only if begin opened them, and the reset makes a second end
    // harmless.
    if (m_laying) sharedMovingCopyPictures().end();
    m_laying = false;
}
