#include "tile/types/CHeeschC3C3C3C3.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TurnGrowthTables.h"

CHeeschC3C3C3C3::CHeeschC3C3C3C3() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 1 turn about vertex 1, edges 2 and 3 about vertex 3.
    const int types[4] = {k3FoldEdge, k3FoldEdge, k3FoldEdge, k3FoldEdge};
    const int partners[4] = {1, 0, 3, 2};
    setQuadrilateralRelations(4, types, partners);

    // One block: the three copies about vertex 1, each in its own colour.
    m_numTilesNeeded = 3;
    setAllowedColorCounts({1, 3});
    CHeeschBase::setNumberColors(3);

    // A rough start that the vertex rule turns into the rhombus.
    t.edges[0][0] = TilePoint{0.6f, 0.3f};
    t.edges[1][0] = TilePoint{0.4f, 0.4f};
    t.edges[2][0] = TilePoint{0.2f, 0.6f};
    t.edges[3][0] = TilePoint{0.0f, 0.0f};
    m_selectedEdge = 0;
    CHeeschC3C3C3C3::constrainVertices();
    m_tileOffset = TilePoint{0, 0};
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;
    CHeeschC3C3C3C3::buildSpiralOrder(100);

    m_mainGlideAxisDirection = kNoGlideAxis;
    for (int i = 0; i < 4; i++) t.pointType[i][0] = k3FoldCentrePoint;
    m_labelEdgeOffset = 0;

    m_isohedralNumber = 33;
    m_bAllowRegularPolygon = 0;
    m_bGeometryChanged = 1;
}

int CHeeschC3C3C3C3::getTileType() { return 4110; }

int CHeeschC3C3C3C3::getTypeFlag() { return 0; }

void CHeeschC3C3C3C3::constrainVertices() {
    // Vertices 0, 1 and 3 stay an equilateral triangle and vertex 2 the
    // fourth corner of the rhombus.  A vertex of the second pair that is
    // dragged itself leads; otherwise vertices 0 and 1 lead.
    const int sigma = m_bClockwiseWinding ? -1 : 1;
    if ((m_selectedEdge == 2 || m_selectedEdge == 3) && m_selectedPoint == 0) {
        rotateVertexAbout(2, 3, 0, sigma * 120);
        rotateVertexAbout(3, 0, 1, sigma * 60);
    } else {
        rotateVertexAbout(0, 1, 2, sigma * 120);
        rotateVertexAbout(1, 0, 3, -sigma * 60);
    }
}

void CHeeschC3C3C3C3::keepApexAngle(int degrees) {
    const int sigma = m_bClockwiseWinding ? -1 : 1;
    if (m_selectedEdge == 2 && m_selectedPoint == 0)
        rotateVertexAbout(2, 1, 0, -sigma * degrees);
    else
        rotateVertexAbout(0, 1, 2, sigma * degrees);
}

void CHeeschC3C3C3C3::getLatticeFromCopy2(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    if (m_numTilesNeeded < 3) return;
    TilePoint c2[MAX_TILE_EDGES];
    getCopyVertices(c2, 2);
    const CTileGeometry& t = m_masterTile;
    const TilePoint v0 = t.edges[0][0];
    t1h = c2[0].h - v0.h;
    t1v = c2[0].v - v0.v;
    t2h = t.edges[2][0].h - v0.h;
    t2v = t.edges[2][0].v - v0.v;
}

void CHeeschC3C3C3C3::computeCopyTransforms() {
    // The three positions about vertex 1: the turn of edge 1, then the
    // other way round.
    const CTileGeometry& t = m_masterTile;
    Matrix3x3 copies[3];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[1], copies[1]);
    makeRotation(copies[2], m_bClockwiseWinding ? 120 : 240, t.edges[1][0]);
    for (int c = 0; c < 3 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschC3C3C3C3::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    TilePoint c1[MAX_TILE_EDGES], c2[MAX_TILE_EDGES];
    getCopyVertices(c1, 1);
    getCopyVertices(c2, 2);
    const TilePoint v3 = m_masterTile.edges[3][0];
    t1h = c1[3].h - v3.h;
    t1v = c1[3].v - v3.v;
    t2h = c2[3].h - v3.h;
    t2v = c2[3].v - v3.v;
}

void CHeeschC3C3C3C3::getTileSize(float rect[4]) {
    CHeeschBase::getTileSize(rect);
    for (int c = 1; c <= 2 && c < m_numTilesNeeded; c++) {
        float r[4];
        getCopyBounds(c, r);
        if (r[2] - r[0] > rect[2]) rect[2] = r[2] - r[0];
        if (r[3] - r[1] > rect[3]) rect[3] = r[3] - r[1];
    }
}

void CHeeschC3C3C3C3::buildSpiralOrder(int) { applyGrowthTable(*this, kGrowthC3C3C3C3); }
