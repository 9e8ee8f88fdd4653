#include "tile/CHeeschMCCMCC.h"

#include "geometry/MatrixAndGeomUtilities.h"

namespace {
TilePoint midpoint(const TilePoint& a, const TilePoint& b) {
    return TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
}

TilePoint centrePoint(const CTileGeometry& t, int e) {
    int count = t.edgePointCount[e];
    if (count < 1) count = 1;
    if (count > MAX_POINTS) count = MAX_POINTS;
    return t.edges[e][count / 2];
}

inline TilePoint apply(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}
}  // namespace

CHeeschMCCMCC::CHeeschMCCMCC() {
    // The edge relations, copies, colours and default hexagon are those of
    // TCCTCC; the mirror line runs vertically through the middles of edges 0
    // and 3.
    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_numberMirrors = 1;
    m_mirrorVertex[0] = 0;
    m_mirrorVertex[1] = 2;
    m_mirrorVertex[2] = 1;

    m_isohedralNumber = 13;
    m_bGeometryChanged = 1;
}

int CHeeschMCCMCC::getTileType() { return 6120; }

int CHeeschMCCMCC::getTypeFlag() { return 0; }

void CHeeschMCCMCC::getMirrorLine(TilePoint& p0, TilePoint& p1, TilePoint& p2) {
    const CTileGeometry& t = m_masterTile;
    p0 = midpoint(t.edges[0][0], t.edges[1][0]);
    p1 = midpoint(t.edges[3][0], t.edges[4][0]);
    getVertex(p2, m_mirrorVertex[2]);
}

bool CHeeschMCCMCC::isMirrorEdge(int edge) { return edge > 3; }

bool CHeeschMCCMCC::getMirrorPartnerPoint(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    if (edge == 5 || edge == 4) {
        outEdge = edge == 5 ? 1 : 2;
        outIndex = m_masterTile.edgePointCount[outEdge] - index;
        return true;
    }
    return false;
}

bool CHeeschMCCMCC::getMirrorPartnerIndex(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    if (edge == 5) {
        outEdge = 1;
        outIndex = m_masterTile.edgePointCount[1] - index - 1;
        return true;
    }
    if (edge == 4) {
        outEdge = 2;
        return true;
    }
    return false;
}

void CHeeschMCCMCC::getInverseEdgeTransform(Matrix3x3 out, int edge, int point, int canonicalEdge,
                                            int) {
    if (edge < 0 || edge >= 6 || edge >= m_masterTile.numberEdges) {
        setIdentity(out);
        return;
    }
    // A point of a mirrored edge whose source point lies in the second half
    // of its centrally symmetric source edge: that half is the half turn of
    // the first.
    Matrix3x3 relation;
    if ((canonicalEdge == 1 || canonicalEdge == 2) &&
        point < m_masterTile.edgePointCount[canonicalEdge] / 2)
        multiplyMatrix(m_edgeTransform[edge], m_edgeTransform[canonicalEdge], relation);
    else
        copyMatrix(m_edgeTransform[edge], relation);
    invertMatrix(relation, out);
}

void CHeeschMCCMCC::updateTile() {
    constrainVertices();
    symmetrizeFirstEdge();
    CHeeschBase::updateTile();
    CTileGeometry& t = m_masterTile;
    TilePoint p0, p1, p2;
    getMirrorLine(p0, p1, p2);
    Matrix3x3 mirror;
    makeReflection(mirror, p0, p1);
    t.edges[5][0] = apply(mirror, t.edges[2][0]);
    deriveMirrorEdge(t, 1, 5, p0.h, p0.v, p1.h, p1.v);
    deriveMirrorEdge(t, 2, 4, p0.h, p0.v, p1.h, p1.v);
    m_bGeometryChanged = 0;
    makeSplineEdges();
    // The display copy's edges 5 and 4 are the mirror images of its
    // smoothed edges 1 and 2.
    deriveMirrorEdge(m_displayTile, 1, 5, p0.h, p0.v, p1.h, p1.v);
    deriveMirrorEdge(m_displayTile, 2, 4, p0.h, p0.v, p1.h, p1.v);
    m_bDisplayDirty = 1;
}

void CHeeschMCCMCC::constrainVertices() {
    // V0, V1, V3 and V4 stay a rectangle with V0V1 and V3V4 across the glide
    // axis direction g; the side of the dragged vertex leads.  V2 is free and
    // V5 its mirror image (updateTile places V5; a dragged V5 places V2).
    const int g = m_mainGlideAxisDirection;
    const int across = swapGlideAxis(g);
    switch (m_selectedEdge) {
        case 0:
            projectOntoAxisLine(0, 1, across);
            projectOntoAxisLine(0, 4, g);
            projectOntoAxisLine(1, 3, g);
            projectOntoAxisLine(3, 4, across);
            break;
        case 1:
            projectOntoAxisLine(1, 0, across);
            projectOntoAxisLine(0, 4, g);
            projectOntoAxisLine(1, 3, g);
            projectOntoAxisLine(3, 4, across);
            break;
        case 3:
            projectOntoAxisLine(3, 4, across);
            projectOntoAxisLine(4, 0, g);
            projectOntoAxisLine(3, 1, g);
            projectOntoAxisLine(0, 1, across);
            break;
        case 4:
            projectOntoAxisLine(4, 3, across);
            projectOntoAxisLine(4, 0, g);
            projectOntoAxisLine(3, 1, g);
            projectOntoAxisLine(0, 1, across);
            break;
        case 5: {
            CTileGeometry& t = m_masterTile;
            TilePoint p0, p1, p2;
            getMirrorLine(p0, p1, p2);
            Matrix3x3 mirror;
            makeReflection(mirror, p0, p1);
            t.edges[2][0] = apply(mirror, t.edges[5][0]);
            break;
        }
        default:
            break;
    }
}

bool CHeeschMCCMCC::getRepeatParallelogram(TilePoint corners[4]) {
    if (m_bGeometryChanged) updateTile();
    const CTileGeometry& t = m_masterTile;
    const TilePoint c1 = centrePoint(t, 1), c2 = centrePoint(t, 2), c4 = centrePoint(t, 4);
    const TilePoint along{2 * (c1.h - c2.h), 2 * (c1.v - c2.v)};
    corners[0] = c2;
    corners[1] = TilePoint{c2.h + along.h, c2.v + along.v};
    corners[3] = midpoint(c2, c4);
    corners[2] = TilePoint{corners[3].h + along.h, corners[3].v + along.v};
    return true;
}
