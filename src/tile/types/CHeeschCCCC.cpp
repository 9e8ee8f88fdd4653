#include "tile/types/CHeeschCCCC.h"

#include "geometry/MatrixAndGeomUtilities.h"

CHeeschCCCC::CHeeschCCCC() {
    // Every edge is its own partner, centrally symmetric about its centre.
    const int types[4] = {k2FoldEdge, k2FoldEdge, k2FoldEdge, k2FoldEdge};
    const int partners[4] = {0, 1, 2, 3};
    setQuadrilateralRelations(4, types, partners);

    // One block: four copies; the colours stay those of the base.
    m_numTilesNeeded = 4;

    setDefaultSquare(0);
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;

    m_mainGlideAxisDirection = kNoGlideAxis;
    m_labelEdgeOffset = 0;

    m_isohedralNumber = 46;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschCCCC::getTileType() { return 4020; }

int CHeeschCCCC::getTypeFlag() { return 0; }

// Any quadrilateral is a CCCC tile: the vertices are free.
void CHeeschCCCC::constrainVertices() {}

void CHeeschCCCC::computeCopyTransforms() {
    // Copies 1 and 3: the half turns about the centres of edges 1 and 2.
    // Copy 2: the half turn about the centre of edge 3 and then about that
    // of edge 2, a translation.
    Matrix3x3 copies[4];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[1], copies[1]);
    multiplyMatrix(m_edgeTransform[2], m_edgeTransform[3], copies[2]);
    copyMatrix(m_edgeTransform[2], copies[3]);
    for (int c = 0; c < 4 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

bool CHeeschCCCC::getRepeatParallelogram(TilePoint corners[4]) {
    // A cell of half the lattice vectors, centred across the centre point of
    // edge 3.
    float l1h = 0, l1v = 0, l2h = 0, l2v = 0;
    getTranslationVectors(l1h, l1v, l2h, l2v);
    l1h /= 2, l1v /= 2, l2h /= 2, l2v /= 2;
    const CTileGeometry& t = m_masterTile;
    int count = t.edgePointCount[3];
    if (count < 1) count = 1;
    if (count > MAX_POINTS) count = MAX_POINTS;
    const TilePoint p = t.edges[3][count / 2];
    corners[0] = TilePoint{p.h - l2h / 2, p.v - l2v / 2};
    corners[1] = TilePoint{corners[0].h + l1h, corners[0].v + l1v};
    corners[2] = TilePoint{corners[1].h + l2h, corners[1].v + l2v};
    corners[3] = TilePoint{corners[2].h - l1h, corners[2].v - l1v};
    return true;
}
