#include "tile/types/CHeeschCCS.h"

#include "geometry/MatrixAndGeomUtilities.h"

CHeeschCCS::CHeeschCCS() {
    // The edge relations and copies are those of CCCC; the mirror line is
    // the diagonal V0V2, kept vertical.
    setAllowedColorCounts({1, 2, 4});
    setNumberColors(2);

    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_numberMirrors = 1;
    m_mirrorVertex[0] = 0;
    m_mirrorVertex[1] = 2;
    m_mirrorVertex[2] = 1;

    // The isohedral number stays that of CCCC until the first derivation
    // (updateTile) gives this type's own.
    m_bGeometryChanged = 1;
}

int CHeeschCCS::getTileType() { return 3160; }

int CHeeschCCS::getTypeFlag() { return 0; }

void CHeeschCCS::updateTile() {
    CHeeschBase::updateTile();
    applySpecialEdges(m_masterTile);
    m_bGeometryChanged = 0;
    makeSplineEdges();
    m_bDisplayDirty = 1;
    m_isohedralNumber = 69;
}

void CHeeschCCS::constrainVertices() {
    // A kite: the diagonal V0V2 along the glide axis direction g, and V3 the
    // mirror image of V1 in it (V1 that of V3 while V3 is dragged).
    const int g = m_mainGlideAxisDirection;
    const int s = m_selectedEdge;
    if (s == 0) projectOntoAxisLine(0, 2, g);
    if (s == 2) projectOntoAxisLine(2, 0, g);
    if (s == 3)
        reflectVertexAcrossAxis(3, 1, 0, g);
    else
        reflectVertexAcrossAxis(1, 3, 0, g);
}

void CHeeschCCS::getInverseEdgeTransform(Matrix3x3 out, int edge, int point, int canonicalEdge,
                                         int) {
    // A point in the first half of a mirrored edge is the mirror image of a
    // point of the second half of its source, which the source's half turn
    // brings from the first half: the relation is E(edge) E(source).
    if (edge < 0 || edge >= 6 || edge >= m_masterTile.numberEdges) {
        setIdentity(out);
        return;
    }
    Matrix3x3 relation;
    if (canonicalEdge >= 0 && canonicalEdge < 6 && point < m_masterTile.edgePointCount[edge] / 2)
        multiplyMatrix(m_edgeTransform[edge], m_edgeTransform[canonicalEdge], relation);
    else
        copyMatrix(m_edgeTransform[edge], relation);
    invertMatrix(relation, out);
}

bool CHeeschCCS::getMirrorPartnerIndex(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    if (edge == 3) {
        outEdge = 0;
        outIndex = m_masterTile.edgePointCount[0] - index - 1;
        return true;
    }
    if (edge == 2) {
        outEdge = 1;
        return true;
    }
    return false;
}

void CHeeschCCS::applySpecialEdges(CTileGeometry& tile) {
    // Edges 3 and 2 are the mirror images of edges 0 and 1 in the diagonal.
    TilePoint p0, p1, p2;
    getMirrorLine(p0, p1, p2);
    deriveMirrorEdge(tile, 0, 3, p0.h, p0.v, p1.h, p1.v);
    deriveMirrorEdge(tile, 1, 2, p0.h, p0.v, p1.h, p1.v);
}
