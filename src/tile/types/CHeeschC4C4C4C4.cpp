#include "tile/types/CHeeschC4C4C4C4.h"

#include "geometry/MatrixAndGeomUtilities.h"

CHeeschC4C4C4C4::CHeeschC4C4C4C4() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 1 turn about vertex 1, edges 2 and 3 about vertex 3.
    const int types[4] = {k4FoldEdge, k4FoldEdge, k4FoldEdge, k4FoldEdge};
    const int partners[4] = {1, 0, 3, 2};
    setQuadrilateralRelations(4, types, partners);
    // The slot after the last edge holds the split-mode diagonal.
    t.edgeType[4] = kNoEdge;
    t.associatedEdge[4] = 4;

    m_numTilesNeeded = 4;
    setAllowedColorCounts({1, 2, 4});
    CHeeschBase::setNumberColors(2);

    setDefaultSquare(0);
    CHeeschC4C4C4C4::constrainVertices();
    m_tileOffset = TilePoint{0, 0};
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 1;

    m_mainGlideAxisDirection = kNoGlideAxis;
    // Vertices 0 and 2 are half-turn centres, 1 and 3 quarter-turn centres.
    t.pointType[0][0] = k2FoldCentrePoint;
    t.pointType[1][0] = k4FoldCentrePoint;
    t.pointType[2][0] = k2FoldCentrePoint;
    t.pointType[3][0] = k4FoldCentrePoint;
    m_labelEdgeOffset = 0;

    m_isohedralNumber = 55;
    m_bAllowRegularPolygon = 0;
    m_bGeometryChanged = 1;
}

int CHeeschC4C4C4C4::getTileType() { return 4040; }

int CHeeschC4C4C4C4::getTypeFlag() { return 1; }

void CHeeschC4C4C4C4::constrainVertices() {
    // The tile stays a square.  A vertex of the second pair that is dragged
    // itself leads, and the first pair follows; otherwise vertices 0 and 1
    // lead.
    const int turn = m_bClockwiseWinding ? -90 : 90;
    if ((m_selectedEdge == 2 || m_selectedEdge == 3) && m_selectedPoint == 0) {
        rotateVertexAbout(2, 3, 0, turn);
        rotateVertexAbout(3, 0, 1, turn);
    } else {
        rotateVertexAbout(0, 1, 2, turn);
        rotateVertexAbout(1, 2, 3, turn);
    }
}

bool CHeeschC4C4C4C4::setNumberColors(int n) {
    if (n < 1 || n >= MAX_TILE_EDGES || !m_allowedColorCounts[n]) return false;
    m_numTilesNeeded = 4;
    m_numberColors = n;
    for (int i = 0; i < kMaxTileCopies; i++) m_copyColor[i] = i % n;
    m_bGeometryChanged = 1;
    return true;
}

void CHeeschC4C4C4C4::computeCopyTransforms() {
    // Copy 1: the quarter turn about vertex 1 that carries edge 0 onto edge
    // 1.  Copy 2: the half turn about vertex 2.  Copy 3: the inverse of the
    // quarter turn of edge 3 about vertex 3.
    const CTileGeometry& t = m_masterTile;
    Matrix3x3 copies[4];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[1], copies[1]);
    makeRotation(copies[2], 180, t.edges[2][0]);
    makeRotation(copies[3], m_bClockwiseWinding ? 90 : 270, t.edges[3][0]);
    for (int c = 0; c < 4 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}
