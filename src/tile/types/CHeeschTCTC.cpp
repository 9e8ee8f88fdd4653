#include "tile/types/CHeeschTCTC.h"

#include "geometry/MatrixAndGeomUtilities.h"

CHeeschTCTC::CHeeschTCTC() {
    // Edges 0 and 2 are a translation pair; edges 1 and 3 are centrally
    // symmetric.
    const int types[4] = {kTranslationEdge, k2FoldEdge, kTranslationEdge, k2FoldEdge};
    const int partners[4] = {2, 1, 0, 3};
    setQuadrilateralRelations(4, types, partners);

    // One block: four copies; the colours stay those of the base.
    m_numTilesNeeded = 4;

    setDefaultSquare(0);
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;

    m_mainGlideAxisDirection = kNoGlideAxis;
    m_labelEdgeOffset = 0;
    m_bMoveNeighbourVertex = 1;

    m_isohedralNumber = 47;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschTCTC::getTileType() { return 4030; }

int CHeeschTCTC::getTypeFlag() { return 0; }

void CHeeschTCTC::constrainVertices() {
    // The same parallelogram rule as TTTT.
    int a = m_selectedEdge;
    if (a < 0 || a > 3) a = 0;
    keepTranslationPair(a, (a + 1) % 4, (a + 2) % 4, (a + 3) % 4, m_bMoveNeighbourVertex != 0);
}

void CHeeschTCTC::computeCopyTransforms() {
    // Copy 1: the half turn about the centre of edge 1.  Copy 3: the
    // translation carrying edge 0 onto edge 2.  Copy 2: the half turn, then
    // that translation.
    Matrix3x3 copies[4];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[1], copies[1]);
    multiplyMatrix(m_edgeTransform[2], m_edgeTransform[1], copies[2]);
    copyMatrix(m_edgeTransform[2], copies[3]);
    for (int c = 0; c < 4 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}
