#include "tile/types/CHeeschTTTT.h"

#include "geometry/MatrixAndGeomUtilities.h"

CHeeschTTTT::CHeeschTTTT() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 2, and 1 and 3, are translation pairs.
    const int types[4] = {kTranslationEdge, kTranslationEdge, kTranslationEdge, kTranslationEdge};
    const int partners[4] = {2, 3, 0, 1};
    setQuadrilateralRelations(4, types, partners);
    // The slot after the last edge holds the split-mode diagonal.
    t.edgeType[4] = kNoEdge;
    t.associatedEdge[4] = 4;

    // One block: four copies; the colours stay those of the base.
    m_numTilesNeeded = 4;

    setDefaultSquare(0);
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;
    t.edgePointCount[4] = 2;
    t.edges[4][0] = t.edges[0][0];
    t.pointType[4][0] = kVertexPoint;
    t.edges[4][1] = t.edges[2][0];
    t.pointType[4][1] = kFixedPoint;

    m_mainGlideAxisDirection = kNoGlideAxis;
    m_labelEdgeOffset = 0;
    m_bMoveNeighbourVertex = 1;

    m_isohedralNumber = 41;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschTTTT::getTileType() { return 4010; }

int CHeeschTTTT::getTypeFlag() { return 1; }

void CHeeschTTTT::constrainVertices() {
    // The tile stays a parallelogram: V(a+1) - V(a) = V(a+2) - V(a+3), the
    // dragged vertex being a.  The neighbour after it follows, or the vertex
    // opposite it, as m_bMoveNeighbourVertex says.
    int a = m_selectedEdge;
    if (a < 0 || a > 3) a = 0;
    keepTranslationPair(a, (a + 1) % 4, (a + 2) % 4, (a + 3) % 4, m_bMoveNeighbourVertex != 0);
}

void CHeeschTTTT::computeCopyTransforms() {
    // Copy 1 lies across edge 1: the translation that carries edge 1 onto
    // edge 3, reversed.  Copy 3 lies across edge 2 (the translation carrying
    // edge 0 onto edge 2), copy 2 across their common corner.
    Matrix3x3 copies[4];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[3], copies[1]);
    copies[1][2] = -copies[1][2];
    copies[1][5] = -copies[1][5];
    copyMatrix(m_edgeTransform[2], copies[3]);
    multiplyMatrix(copies[3], copies[1], copies[2]);
    for (int c = 0; c < 4 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

bool CHeeschTTTT::getRepeatParallelogram(TilePoint corners[4]) {
    if (m_bGeometryChanged) updateTile();
    for (int i = 0; i < 4; i++) corners[i] = m_masterTile.edges[i][0];
    return true;
}
