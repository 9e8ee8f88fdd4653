#include "tile/types/CHeeschTCCTC.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/GrowthTable.h"

namespace {
// The growth order: (block, copy) of each order number, from the key tile
// outward.  The first entries are fixed; the rest were generated from the
// default tile's geometry (tests/tile/glide_growth_tables_test.cpp checks them).
const GrowthStep kGrowthSteps[] = {
#include "tile/types/CHeeschTCCTC_growth.inc"
};
}  // namespace

CHeeschTCCTC::CHeeschTCCTC() {
    CTileGeometry& t = m_masterTile;
    // The hexagon's edges 0..4 (T/3, C/1, C/2, T/0, C/4) with edge 4 now
    // closing the outline; the sixth slot keeps the parent's C edge unused.
    const int types[5] = {kTranslationEdge, k2FoldEdge, k2FoldEdge, kTranslationEdge, k2FoldEdge};
    const int partners[5] = {3, 1, 2, 0, 4};
    t.numberEdges = 5;
    setEdgeRelations(5, types, partners);
    m_splitOffset = m_tileOffset;
    m_splitVertex = 0;
    m_numTilesNeeded = 6;
    m_numberColors = 3;

    // The first five vertices of the regular hexagon: edge 4 runs straight
    // from V4 to V0.
    t.numberEdges = 6;
    setDefaultHexagon(0);
    m_tileOffset = TilePoint{0, 0};
    t.numberEdges = 5;
    t.pointType[0][0] = k2FoldCentrePoint;
    t.pointType[4][0] = k2FoldCentrePoint;

    m_isohedralNumber = 23;
    m_bGeometryChanged = 1;
}

int CHeeschTCCTC::getTileType() { return 5020; }

int CHeeschTCCTC::getTypeFlag() { return 0; }

void CHeeschTCCTC::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    TilePoint c1[MAX_TILE_EDGES], c3[MAX_TILE_EDGES], c5[MAX_TILE_EDGES];
    getCopyVertices(c1, 1);
    getCopyVertices(c3, 3);
    getCopyVertices(c5, 5);
    const TilePoint v0 = m_masterTile.edges[0][0];
    t1h = c3[4].h - v0.h;
    t1v = c3[4].v - v0.v;
    t2h = c5[0].h - c1[4].h;
    t2v = c5[0].v - c1[4].v;
}

bool CHeeschTCCTC::getRepeatParallelogram(TilePoint corners[4]) {
    float l1h = 0, l1v = 0, l2h = 0, l2v = 0;
    getTranslationVectors(l1h, l1v, l2h, l2v);
    const CTileGeometry& t = m_masterTile;
    const TilePoint v0 = t.edges[0][0], v4 = t.edges[4][0];
    corners[0] = v0;
    corners[1] = TilePoint{v0.h + l1h / 2, v0.v + l1v / 2};
    corners[2] = TilePoint{v4.h + l1h / 2, v4.v + l1v / 2};
    corners[3] = v4;
    return true;
}

void CHeeschTCCTC::buildSpiralOrder(int) { applyGrowthTable(*this, tableOf(kGrowthSteps)); }
