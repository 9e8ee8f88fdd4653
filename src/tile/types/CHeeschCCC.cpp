/*
 * Makes a free triangle repeat by half turns about its edge centres. Its sides serve directly as
 * lattice vectors, so the lattice needs no placed copies, whereas copy 1 is taken from the
 * transform of edge 1 and needs the edges derived first.
 */
#include "tile/types/CHeeschCCC.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TurnGrowthTables.h"

CHeeschCCC::CHeeschCCC() {
    CTileGeometry& t = m_masterTile;
    t.numberEdges = 3;
    for (int i = 0; i < 3; i++) {
        t.edgePointCount[i] = 1;
        t.edgeType[i] = k2FoldEdge;
        t.associatedEdge[i] = i;
    }

    m_numTilesNeeded = 2;
    setAllowedColorCounts({1, 2});
    CHeeschBase::setNumberColors(2);

    setDefaultTriangle(-120);
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;

    m_mainGlideAxisDirection = kNoGlideAxis;
    // Half turns about the edge centres combine with the lattice shifts into half turns about the
    // vertices as well.
    for (int i = 0; i < 3; i++) t.pointType[i][0] = k2FoldCentrePoint;
    m_labelEdgeOffset = 0;

    m_isohedralNumber = 84;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschCCC::getTileType() { return 3020; }

int CHeeschCCC::getTypeFlag() { return 0; }

// Any triangle is a CCC tile: the vertices are free.
void CHeeschCCC::constrainVertices() {}

void CHeeschCCC::computeCopyTransforms() {
    // Copy 1: the half turn about the centre of edge 1.
    Matrix3x3 m;
    setIdentity(m);
    setCopyMatrix(m, 0);
    if (m_numTilesNeeded > 1) setCopyMatrix(m_edgeTransform[1], 1);
}

void CHeeschCCC::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    const CTileGeometry& t = m_masterTile;
    // For V0 (0, 0), V1 (4, 0) and V2 (1, 3) the vectors are (4, 0) and (1, 3): a cell of area 12,
    // two triangles of 6.
    t1h = t.edges[1][0].h - t.edges[0][0].h;
    t1v = t.edges[1][0].v - t.edges[0][0].v;
    t2h = t.edges[2][0].h - t.edges[0][0].h;
    t2v = t.edges[2][0].v - t.edges[0][0].v;
}

bool CHeeschCCC::getRepeatParallelogram(TilePoint corners[4]) {
    // Spanned by the first lattice vector and half the second, from vertex 0.
    float l1h = 0, l1v = 0, l2h = 0, l2v = 0;
    // This call may update the tile, so vertex 0 is read after it.
    getTranslationVectors(l1h, l1v, l2h, l2v);
    const TilePoint v0 = m_masterTile.edges[0][0];
    corners[0] = v0;
    corners[1] = TilePoint{v0.h + l1h, v0.v + l1v};
    // Half the second vector suffices because half turns fill the other half. The same triangle
    // gives corners (0, 0), (4, 0), (4.5, 1.5) and (0.5, 1.5), the area of one tile.
    corners[2] = TilePoint{corners[1].h + l2h / 2, corners[1].v + l2v / 2};
    corners[3] = TilePoint{corners[2].h - l1h, corners[2].v - l1v};
    return true;
}

void CHeeschCCC::buildSpiralOrder(int) { applyGrowthTable(*this, kGrowthCCC); }
