// Dependent edges: after every change of the key tile, each dependent edge is
// derived again from its independent partner through the isometry its edge
// type names, and the transform that carries the partner onto it is kept in
// m_edgeTransform.  The derivations take the record they work on, because
// they also run on the spline display copy.
#include <algorithm>
#include <cmath>

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace {
const char* const kSource = "tile source/heesch_base";
const float EPSILON = 1e-6f;
// How far a vertex rule may move a vertex that keeps the rule: the float
// rounding of the rule's arithmetic, and of a file's eight decimals.
const float kRuleRounding = 2e-7f;
// The float roundings a mirror line's ends carry, per unit of its length.
const float kMirrorLineSlack = 5e-6f;
using std::fabs;

int clampCount(int count) {
    if (count < 1) return 1;
    if (count > MAX_POINTS) return MAX_POINTS;
    return count;
}

// Both edge indices name slots of the record and the record has edges.
bool edgesUsable(const CTileGeometry& t, int a, int b) {
    return t.numberEdges > 0 && t.numberEdges <= MAX_TILE_EDGES && a >= 0 &&
           a < MAX_TILE_EDGES && b >= 0 && b < MAX_TILE_EDGES && a != b;
}

inline TilePoint applyMatrix(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// Edge a's inner points carried by m into edge b in reverse order.
void copyReversed(CTileGeometry& t, int a, int b, const Matrix3x3 m) {
    const int count = clampCount(t.edgePointCount[a]);
    t.edgePointCount[b] = count;
    for (int i = 1; i < count; i++) {
        t.edges[b][count - i] = applyMatrix(m, t.edges[a][i]);
        t.pointType[b][count - i] = t.pointType[a][i];
    }
}
}  // namespace

void CHeeschBase::applyVertexRules() {
    // A rule that projects a vertex onto a line through itself, or that the
    // other side of the tile leads after a read, moves a vertex that keeps
    // it by a float rounding: left to do so, a shape that was saved and read
    // again would creep by its last decimal from save to save.  A shape
    // that was changed gets the rules in full.
    CTileGeometry& t = m_masterTile;
    const int n = t.numberEdges < 0 ? 0 : t.numberEdges > MAX_TILE_EDGES ? MAX_TILE_EDGES : t.numberEdges;
    bool unchanged = m_bVerticesSettled;
    for (int i = 0; i < n && unchanged; i++)
        unchanged = t.edges[i][0].h == m_settledVertices[i].h && t.edges[i][0].v == m_settledVertices[i].v;
    constrainVertices();
    if (unchanged)
        for (int i = 0; i < n; i++)
            if (fabs(t.edges[i][0].h - m_settledVertices[i].h) <= kRuleRounding &&
                fabs(t.edges[i][0].v - m_settledVertices[i].v) <= kRuleRounding)
                t.edges[i][0] = m_settledVertices[i];
    settleVertices();
}

void CHeeschBase::settleVertices() {
    const CTileGeometry& t = m_masterTile;
    const int n = t.numberEdges < 0 ? 0 : t.numberEdges > MAX_TILE_EDGES ? MAX_TILE_EDGES : t.numberEdges;
    for (int i = 0; i < n; i++) m_settledVertices[i] = t.edges[i][0];
    m_bVerticesSettled = true;
}

void CHeeschBase::updateTile() {
    applyVertexRules();
    CTileGeometry& t = m_masterTile;
    int n = t.numberEdges;
    if (n > MAX_TILE_EDGES) n = MAX_TILE_EDGES;
    for (int i = 0; i < n && i < 6; i++) setIdentity(m_edgeTransform[i]);
    for (int i = 0; i < n; i++) {
        const int partner = t.associatedEdge[i];
        const bool source = partner > i && partner < n;
        switch (t.edgeType[i]) {
            case kTranslationEdge:
                if (source) deriveTEdge(t, i, partner);
                break;
            case k2FoldEdge:
                deriveCEdge(t, i);
                break;
            case k3FoldEdge:
                if (source) deriveC3Edge(t, i, partner);
                break;
            case k4FoldEdge:
                if (source) deriveC4Edge(t, i, partner);
                break;
            case k6FoldEdge:
                if (source) deriveC6Edge(t, i, partner);
                break;
            case kGlideEdge:
                if (source) deriveGEdge(t, i, partner);
                break;
            default:
                break;
        }
    }
    if (m_bSplitMode && n >= 3 && n < MAX_TILE_EDGES) {
        const int k = m_splitVertex >= 0 ? m_splitVertex % n : 0;
        t.edges[n][0] = t.edges[k][0];
        if (t.edgePointCount[n] <= 1) t.edgePointCount[n] = 2;
        t.edgePointCount[n] = clampCount(t.edgePointCount[n]);
        t.edges[n][t.edgePointCount[n] - 1] = t.edges[(k + 2) % n][0];
    }
    m_bGeometryChanged = 0;
    computeCopyTransforms();
    makeSplineEdges();
    m_bDisplayDirty = 1;
}

void CHeeschBase::constrainVertices() {
    // Any four-edged tile of the base is kept a parallelogram.
    CTileGeometry& t = m_masterTile;
    if (t.numberEdges != 4) return;
    t.edges[2][0].h = t.edges[1][0].h + t.edges[3][0].h - t.edges[0][0].h;
    t.edges[2][0].v = t.edges[1][0].v + t.edges[3][0].v - t.edges[0][0].v;
}

void CHeeschBase::applySpecialEdges(CTileGeometry&) {}

void CHeeschBase::deriveTEdge(CTileGeometry& t, int a, int b) {
    if (!edgesUsable(t, a, b)) return;
    const TilePoint& end = t.edges[(a + 1) % t.numberEdges][0];
    const TilePoint d{t.edges[b][0].h - end.h, t.edges[b][0].v - end.v};
    if (b < 6) {
        m_edgeTransform[b][2] = d.h;
        m_edgeTransform[b][5] = d.v;
    }
    const int count = clampCount(t.edgePointCount[a]);
    t.edgePointCount[b] = count;
    for (int i = 1; i < count; i++) {
        t.edges[b][count - i].h = t.edges[a][i].h + d.h;
        t.edges[b][count - i].v = t.edges[a][i].v + d.v;
        t.pointType[b][count - i] = t.pointType[a][i];
    }
}

void CHeeschBase::deriveCEdge(CTileGeometry& theTile, int srcEdgeIndex) {
    TV_ASSERT(theTile.edgePointCount[srcEdgeIndex] > 0, kSource);
    const int e = srcEdgeIndex;
    if (e < 0 || e >= MAX_TILE_EDGES || theTile.numberEdges <= 0 ||
        theTile.numberEdges > MAX_TILE_EDGES || theTile.edgePointCount[e] <= 0)
        return;
    const TilePoint& v0 = theTile.edges[e][0];
    const TilePoint& v1 = theTile.edges[(e + 1) % theTile.numberEdges][0];
    const TilePoint centre{(v0.h + v1.h) / 2, (v0.v + v1.v) / 2};
    if (theTile.edgePointCount[e] == 1) {
        theTile.edges[e][1] = centre;
        theTile.pointType[e][1] = kFixedPoint;
        theTile.edgePointCount[e] = 2;
    }
    const int count = clampCount(theTile.edgePointCount[e]);
    const int half = count / 2;
    theTile.pointType[e][half] = kFixedPoint;
    theTile.edges[e][half] = centre;
    Matrix3x3 m;
    setIdentity(m);
    m[0] = m[4] = -1;
    m[2] = 2 * centre.h;
    m[5] = 2 * centre.v;
    if (e < 6) copyMatrix(m, m_edgeTransform[e]);
    for (int j = half + 1; j < count; j++) {
        theTile.edges[e][j] = applyMatrix(m, theTile.edges[e][count - j]);
        theTile.pointType[e][j] = theTile.pointType[e][count - j];
    }
}

namespace {
// Rotation by -theta (theta counter-clockwise positive) about c.
void turnMatrix(Matrix3x3 m, float cosT, float sinT, const TilePoint& c) {
    setIdentity(m);
    m[0] = cosT;
    m[1] = sinT;
    m[3] = -sinT;
    m[4] = cosT;
    setFixedPoint(m, c.h, c.v);
}
}  // namespace

void CHeeschBase::deriveC3Edge(CTileGeometry& theTile, int srcEdgeIndex, int destEdgeIndex) {
    if (!edgesUsable(theTile, srcEdgeIndex, destEdgeIndex)) return;
    TV_ASSERT((srcEdgeIndex + 1) % theTile.numberEdges == destEdgeIndex, kSource);
    const float theta = m_bClockwiseWinding ? 2.0943952f : -2.0943952f;
    Matrix3x3 m;
    turnMatrix(m, std::cos(theta), std::sin(theta), theTile.edges[destEdgeIndex][0]);
    theTile.pointType[destEdgeIndex][0] = k3FoldCentrePoint;
    if (destEdgeIndex < 6) copyMatrix(m, m_edgeTransform[destEdgeIndex]);
    copyReversed(theTile, srcEdgeIndex, destEdgeIndex, m);
}

void CHeeschBase::deriveC4Edge(CTileGeometry& theTile, int srcEdgeIndex, int destEdgeIndex) {
    if (!edgesUsable(theTile, srcEdgeIndex, destEdgeIndex)) return;
    TV_ASSERT((srcEdgeIndex + 1) % theTile.numberEdges == destEdgeIndex, kSource);
    Matrix3x3 m;
    turnMatrix(m, 0.0f, m_bClockwiseWinding ? 1.0f : -1.0f, theTile.edges[destEdgeIndex][0]);
    theTile.pointType[destEdgeIndex][0] = k4FoldCentrePoint;
    if (destEdgeIndex < 6) copyMatrix(m, m_edgeTransform[destEdgeIndex]);
    copyReversed(theTile, srcEdgeIndex, destEdgeIndex, m);
}

void CHeeschBase::deriveC6Edge(CTileGeometry& theTile, int srcEdgeIndex, int destEdgeIndex) {
    if (!edgesUsable(theTile, srcEdgeIndex, destEdgeIndex)) return;
    TV_ASSERT((srcEdgeIndex + 1) % theTile.numberEdges == destEdgeIndex, kSource);
    const float theta = m_bClockwiseWinding ? 1.0471976f : -1.0471976f;
    Matrix3x3 m;
    turnMatrix(m, std::cos(theta), std::sin(theta), theTile.edges[destEdgeIndex][0]);
    theTile.pointType[destEdgeIndex][0] = k6FoldCentrePoint;
    if (destEdgeIndex < 6) copyMatrix(m, m_edgeTransform[destEdgeIndex]);
    copyReversed(theTile, srcEdgeIndex, destEdgeIndex, m);
}

void CHeeschBase::getGlideReflection(int a, int b, float& m0, float& m1, float& m3, float& m4,
                                     float& dh, float& dv, TilePoint& vertex,
                                     const CTileGeometry* tile) {
    const CTileGeometry& t = tile ? *tile : m_masterTile;
    const int n = t.numberEdges;
    m0 = 0, m1 = -1, m3 = -1, m4 = 0;
    dh = dv = 0;
    vertex = TilePoint{0, 0};
    if (n <= 0 || n > MAX_TILE_EDGES || a < 0 || a >= n || b < 0 || b >= n) return;
    const TilePoint& a0 = t.edges[a][0];
    const TilePoint& a1 = t.edges[(a + 1) % n][0];
    const TilePoint& b0 = t.edges[b][0];
    const TilePoint& b1 = t.edges[(b + 1) % n][0];
    const float cah = a1.h - a0.h, cav = a1.v - a0.v;
    const float cbh = b1.h - b0.h, cbv = b1.v - b0.v;
    auto near = [](float x, float y) { return std::fabs(x - y) <= EPSILON; };
    if (near(cbh, -cah) && near(cbv, cav)) {
        m0 = -1, m1 = 0, m3 = 0, m4 = 1;
    } else if (near(cbh, cah) && near(cbv, -cav)) {
        m0 = 1, m1 = 0, m3 = 0, m4 = -1;
    } else if (near(cbh, cav) && near(cbv, cah)) {
        m0 = 0, m1 = 1, m3 = 1, m4 = 0;
    } else {
        m0 = 0, m1 = -1, m3 = -1, m4 = 0;
    }
    dh = b0.h - a0.h;
    dv = b0.v - a0.v;
    vertex = a0;
}

void CHeeschBase::getGlideMatrix(int a, int b, Matrix3x3 m, const CTileGeometry* tile) {
    float m0, m1, m3, m4, dh, dv;
    TilePoint va;
    getGlideReflection(a, b, m0, m1, m3, m4, dh, dv, va, tile);
    setIdentity(m);
    m[0] = m0, m[1] = m1, m[3] = m3, m[4] = m4;
    setFixedPoint(m, va.h, va.v);
    m[2] += dh;
    m[5] += dv;
}

void CHeeschBase::deriveGEdge(CTileGeometry& t, int a, int b) {
    if (!edgesUsable(t, a, b)) return;
    // The vertices of the record being derived; for the display copy they
    // are those of the key tile.
    Matrix3x3 m;
    getGlideMatrix(a, b, m, &t);
    if (b < 6) copyMatrix(m, m_edgeTransform[b]);
    const int count = clampCount(t.edgePointCount[a]);
    t.edgePointCount[b] = count;
    for (int i = 1; i < count; i++) {
        t.edges[b][i] = applyMatrix(m, t.edges[a][i]);
        t.pointType[b][i] = t.pointType[a][i];
    }
}

void CHeeschBase::getAxisReflection(float x0, float y0, float x1, float y1, float& m0, float& m1,
                                    float& m3, float& m4) {
    const float dh = x1 - x0;
    const float dv = y1 - y0;
    // A mirror line runs along an axis or a diagonal.  The arithmetic that
    // places its ends (a vertex rule, a frame of an undo) leaves it off by a
    // few float roundings of the tile's size, more than EPSILON for a long
    // line: the allowance grows with the line.
    const float slack = std::max(EPSILON, kMirrorLineSlack * (std::fabs(dh) + std::fabs(dv)));
    if (std::fabs(dh) <= slack) {
        m0 = -1, m1 = 0, m3 = 0, m4 = 1;
    } else if (std::fabs(dv) <= slack) {
        m0 = 1, m1 = 0, m3 = 0, m4 = -1;
    } else if (std::fabs(dh + dv) <= slack) {
        m0 = 0, m1 = -1, m3 = -1, m4 = 0;
    } else {
        TV_ASSERT(fabs(dh - dv) <= slack, kSource);
        m0 = 0, m1 = 1, m3 = 1, m4 = 0;
    }
}

void CHeeschBase::deriveMirrorEdge(CTileGeometry& t, int a, int b, float x0, float y0, float x1,
                                   float y1) {
    if (!edgesUsable(t, a, b)) return;
    Matrix3x3 m;
    setIdentity(m);
    getAxisReflection(x0, y0, x1, y1, m[0], m[1], m[3], m[4]);
    setFixedPoint(m, x0, y0);
    copyReversed(t, a, b, m);
    if (b < 6) {
        if (m_masterTile.edgeType[a] == k2FoldEdge || a >= 6) {
            copyMatrix(m, m_edgeTransform[b]);
        } else {
            Matrix3x3 product;
            multiplyMatrix(m, m_edgeTransform[a], product);
            copyMatrix(product, m_edgeTransform[b]);
        }
    }
}

void CHeeschBase::symmetrizeFirstEdge() {
    TilePoint p0, p1, p2;
    getMirrorLine(p0, p1, p2);
    Matrix3x3 m;
    makeReflection(m, p0, p1);
    CTileGeometry& t = m_masterTile;
    int count = t.edgePointCount[0];
    if (count < 2) return;
    if (count % 2 == 0) {
        // An odd count keeps a middle point on the mirror line; a full edge
        // gives up its last point, which the mirror image replaces anyway.
        count = count < MAX_POINTS ? count + 1 : count - 1;
    }
    t.edgePointCount[0] = count;
    for (int p = 1; p <= count / 2; p++) {
        t.edges[0][count - p] = applyMatrix(m, t.edges[0][p]);
        t.pointType[0][count - p] = t.pointType[0][p];
    }
}

int CHeeschBase::getGlideAxisBetween(int a, int b, int copy) {
    TilePoint v[MAX_TILE_EDGES];
    const int n = getCopyVertices(v, copy);
    if (n <= 0 || a < 0 || a >= n || b < 0 || b >= n) return kXEqsNegYGlide;
    const TilePoint ca{v[(a + 1) % n].h - v[a].h, v[(a + 1) % n].v - v[a].v};
    const TilePoint cb{v[(b + 1) % n].h - v[b].h, v[(b + 1) % n].v - v[b].v};
    if (cb.h == -ca.h && cb.v == ca.v) return kXEqsZeroGlide;
    if (cb.h == ca.h && cb.v == -ca.v) return kYEqsZeroGlide;
    if (cb.h == ca.v && cb.v == ca.h) return kXEqsYGlide;
    return kXEqsNegYGlide;
}
