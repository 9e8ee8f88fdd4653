/*
 * Turns the four-edged parent into a three-edged tile: the parent's constructor runs first, and
 * the one here replaces its edge relations, copy count, colours and growth table. The vertex rule
 * shapes the triangle, vertices and edge transforms then place six copies, and the lattice is read
 * back from copy 2.
 */
#include "tile/types/CHeeschC3C3C.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TurnGrowthTables.h"

CHeeschC3C3C::CHeeschC3C3C() {
    CTileGeometry& t = m_masterTile;
    t.numberEdges = 3;
    const int types[3] = {k3FoldEdge, k3FoldEdge, k2FoldEdge};
    const int partners[3] = {1, 0, 2};
    setEdgeRelations(3, types, partners);

    m_numTilesNeeded = 6;
    setAllowedColorCounts({1, 6});
    CHeeschBase::setNumberColors(6);

    // Vertex 2 is placed by the first derivation.
    t.edges[0][0] = TilePoint{0.244f, 0.548f};
    t.edges[1][0] = TilePoint{0.5165f, 0.39067f};
    // The parent constructor left edge 0 selected, so vertex 0 leads: with the winding flag clear,
    // its 120-degree turn about vertex 1 puts vertex 2 near (0.789, 0.548).
    t.edges[2][0] = TilePoint{0.7f, 0.6f};
    m_tileOffset = TilePoint{0, 0};
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;

    m_mainGlideAxisDirection = kNoGlideAxis;
    t.pointType[0][0] = k6FoldCentrePoint;
    t.pointType[1][0] = k3FoldCentrePoint;
    t.pointType[2][0] = k6FoldCentrePoint;
    m_labelEdgeOffset = 2;
    m_edgeNumber[0] = 2;
    m_edgeNumber[1] = 1;
    CHeeschC3C3C::buildSpiralOrder(100);

    m_isohedralNumber = 39;
    m_bAllowRegularPolygon = 0;
    m_bGeometryChanged = 1;
}

int CHeeschC3C3C::getTileType() { return 3070; }

int CHeeschC3C3C::getTypeFlag() { return 0; }

void CHeeschC3C3C::constrainVertices() {
    // 120 degrees at vertex 1 between two equal edges.
    keepApexAngle(120);
}

void CHeeschC3C3C::computeCopyTransforms() {
    // Copies 1 and 2 about vertex 1, copy 3 about vertex 2, copy 4 about
    // vertex 0 and copy 5 across edge 2; the turns follow the winding.
    const CTileGeometry& t = m_masterTile;
    const bool cw = m_bClockwiseWinding != 0;
    Matrix3x3 copies[6];
    setIdentity(copies[0]);
    // The two angles in each choice add up to 360, so the flag only reverses the turn: 240 is 120
    // the other way.
    makeRotation(copies[1], cw ? 240.0f : 120.0f, t.edges[1][0]);
    makeRotation(copies[2], cw ? 120.0f : 240.0f, t.edges[1][0]);
    makeRotation(copies[3], cw ? 60.0f : 300.0f, t.edges[2][0]);
    makeRotation(copies[4], cw ? 300.0f : 60.0f, t.edges[0][0]);
    // Needs edge transforms already derived from the current vertices.
    copyMatrix(m_edgeTransform[2], copies[5]);
    for (int c = 0; c < 6 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschC3C3C::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    getLatticeFromCopy2(t1h, t1v, t2h, t2v);
}

void CHeeschC3C3C::getTileCenter(TilePoint& centre) { centre = m_masterTile.edges[1][0]; }

void CHeeschC3C3C::buildSpiralOrder(int) { applyGrowthTable(*this, kGrowthC3C3C); }
