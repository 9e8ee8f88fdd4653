/*
 * Builds both the block and the lattice from the six-fold turn about vertex 1.
 * computeCopyTransforms numbers the copies by angle and getTranslationVectors reads two of them
 * back by number, so the two must change together.
 */
#include "tile/types/CHeeschC6C6C.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TurnGrowthTables.h"

CHeeschC6C6C::CHeeschC6C6C() {
    CTileGeometry& t = m_masterTile;
    t.numberEdges = 3;
    const int types[3] = {k6FoldEdge, k6FoldEdge, k2FoldEdge};
    const int partners[3] = {1, 0, 2};
    setEdgeRelations(3, types, partners);

    m_numTilesNeeded = 6;
    setAllowedColorCounts({1, 2, 6});
    CHeeschBase::setNumberColors(2);

    setDefaultTriangle(-120);
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;

    m_mainGlideAxisDirection = kNoGlideAxis;
    // The six-fold turn at vertex 1 combined with the half turn of edge 2 makes the other two
    // vertices three-fold centres.
    t.pointType[0][0] = k3FoldCentrePoint;
    t.pointType[1][0] = k6FoldCentrePoint;
    t.pointType[2][0] = k3FoldCentrePoint;
    m_labelEdgeOffset = 2;

    m_isohedralNumber = 88;
    m_bAllowRegularPolygon = 0;
    m_bGeometryChanged = 1;
}

int CHeeschC6C6C::getTileType() { return 3060; }

int CHeeschC6C6C::getTypeFlag() { return 0; }

void CHeeschC6C6C::constrainVertices() {
    // 60 degrees at vertex 1 between two equal edges.
    keepApexAngle(60);
}

void CHeeschC6C6C::computeCopyTransforms() {
    // The six positions about vertex 1, copy k turned by -60 k degrees,
    // whichever way the tile winds.
    const TilePoint v1 = m_masterTile.edges[1][0];
    Matrix3x3 m;
    setIdentity(m);
    setCopyMatrix(m, 0);
    for (int k = 1; k < 6 && k < m_numTilesNeeded; k++) {
        makeRotation(m, (float)(360 - 60 * k), v1);
        setCopyMatrix(m, k);
    }
}

void CHeeschC6C6C::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    // Copy 4 is read below, so five copies must exist; with fewer, the outputs stay as the caller
    // set them.
    if (m_numTilesNeeded < 5) return;
    TilePoint c2[MAX_TILE_EDGES], c4[MAX_TILE_EDGES];
    getCopyVertices(c2, 2);
    getCopyVertices(c4, 4);
    const TilePoint v0 = m_masterTile.edges[0][0];
    // Copies 4 and 2 are turned by 120 and 240 degrees. With V1 at (0, 0) and V0 at (1, 0) the
    // vectors are (-1.5, 0.87) and (-1.5, -0.87), in one order or the other: a cell of area 2.6,
    // six triangles of 0.43.
    t1h = c4[0].h - v0.h;
    t1v = c4[0].v - v0.v;
    t2h = c2[0].h - v0.h;
    t2v = c2[0].v - v0.v;
}

void CHeeschC6C6C::getTileCenter(TilePoint& centre) { centre = m_masterTile.edges[1][0]; }

void CHeeschC6C6C::buildSpiralOrder(int) { applyGrowthTable(*this, kGrowthC6C6C); }
