#include "tile/CHeeschMGGMGG.h"

#include "geometry/MatrixAndGeomUtilities.h"

namespace {
TilePoint midpoint(const TilePoint& a, const TilePoint& b) {
    return TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
}

inline TilePoint apply(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}
}  // namespace

CHeeschMGGMGG::CHeeschMGGMGG() {
    // The edge relations, copies, colours and default hexagon are those of
    // TG1G1TG2G2; the mirror line runs vertically through the middles of
    // edges 0 and 3.
    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_numberMirrors = 1;
    m_mirrorVertex[0] = 0;
    m_mirrorVertex[1] = 2;
    m_mirrorVertex[2] = 1;

    m_isohedralNumber = 12;
    m_bGeometryChanged = 1;
}

int CHeeschMGGMGG::getTileType() { return 6130; }

int CHeeschMGGMGG::getTypeFlag() { return 0; }

void CHeeschMGGMGG::getMirrorLine(TilePoint& p0, TilePoint& p1, TilePoint& p2) {
    const CTileGeometry& t = m_masterTile;
    p0 = midpoint(t.edges[0][0], t.edges[1][0]);
    p1 = midpoint(t.edges[3][0], t.edges[4][0]);
    getVertex(p2, m_mirrorVertex[2]);
}

bool CHeeschMGGMGG::isMirrorEdge(int edge) { return edge > 3; }

bool CHeeschMGGMGG::getMirrorPartnerPoint(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    if (edge != 4 && edge != 5) return false;
    // Edge 5 mirrors edge 1; edge 4 mirrors edge 2, the glide image of edge
    // 1 point for point.
    outEdge = 1;
    outIndex = m_masterTile.edgePointCount[1] - index;
    return true;
}

bool CHeeschMGGMGG::getMirrorPartnerIndex(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    if (edge != 4 && edge != 5) return false;
    outEdge = 1;
    outIndex = m_masterTile.edgePointCount[1] - index - 1;
    return true;
}

void CHeeschMGGMGG::getInverseEdgeTransform(Matrix3x3 out, int edge, int point, int canonicalEdge,
                                            int) {
    if (edge < 0 || edge >= 6 || edge >= m_masterTile.numberEdges) {
        setIdentity(out);
        return;
    }
    Matrix3x3 relation;
    if ((canonicalEdge == 1 || canonicalEdge == 2) &&
        point < m_masterTile.edgePointCount[canonicalEdge] / 2)
        multiplyMatrix(m_edgeTransform[edge], m_edgeTransform[canonicalEdge], relation);
    else
        copyMatrix(m_edgeTransform[edge], relation);
    invertMatrix(relation, out);
}

void CHeeschMGGMGG::updateTile() {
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

void CHeeschMGGMGG::constrainVertices() {
    // V0, V1, V3 and V4 stay a rectangle with V0V1 and V3V4 across the glide
    // axis direction g, the side of the dragged vertex leading; the glide
    // apexes V2 and V5 stay on the perpendicular bisectors of the chords they
    // span (so adjacent glide edges keep chords of equal length) and mirror
    // images of each other.
    const int g = m_mainGlideAxisDirection;
    const int across = swapGlideAxis(g);
    const int s = m_selectedEdge;
    switch (s) {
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
        default:
            break;
    }
    CTileGeometry& t = m_masterTile;
    TilePoint p0, p1, p2;
    getMirrorLine(p0, p1, p2);
    Matrix3x3 mirror;
    makeReflection(mirror, p0, p1);
    if (s == 5) {
        projectOntoBisector(5, 0, 4);
        t.edges[2][0] = apply(mirror, t.edges[5][0]);
    } else {
        projectOntoBisector(2, 1, 3);
        t.edges[5][0] = apply(mirror, t.edges[2][0]);
    }
}
