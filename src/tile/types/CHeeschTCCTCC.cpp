#include "tile/types/CHeeschTCCTCC.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/BlockColouring.h"
#include "tile/GrowthTable.h"
#include "tile/types/TileTypeGeometry.h"

using namespace tile_types;

namespace {
// The growth order: (block, copy) of each order number, from the key tile
// outward.  The first entries are fixed; the rest were generated from the
// default tile's geometry (tests/tile/glide_growth_tables_test.cpp checks them).
const GrowthStep kGrowthSteps[] = {
#include "tile/types/CHeeschTCCTCC_growth.inc"
};
}  // namespace

CHeeschTCCTCC::CHeeschTCCTCC() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 3 are a translation pair; the others are centrally
    // symmetric.
    const int types[6] = {kTranslationEdge, k2FoldEdge, k2FoldEdge,
                          kTranslationEdge, k2FoldEdge, k2FoldEdge};
    const int partners[6] = {3, 1, 2, 0, 4, 5};
    setEdgeRelations(6, types, partners);
    m_splitOffset = m_tileOffset;
    m_splitVertex = 0;

    setAllowedColorCounts({1, 3, 6});
    CHeeschTCCTCC::setNumberColors(3);

    t.numberEdges = 6;
    setDefaultHexagon(0);
    m_tileOffset = TilePoint{0, 0};

    m_isohedralNumber = 4;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschTCCTCC::getTileType() { return 6020; }

int CHeeschTCCTCC::getTypeFlag() { return 0; }

void CHeeschTCCTCC::constrainVertices() {
    // Keeps V1 - V0 = V3 - V4; which vertex follows depends on the dragged
    // one and on m_bMoveNeighbourVertex.
    int i = 0, j = 1, k = 3, l = 4;
    switch (m_selectedEdge) {
        case 1:
            i = 1, j = 3, k = 4, l = 0;
            break;
        case 3:
            i = 3, j = 4, k = 0, l = 1;
            break;
        case 4:
            i = 4, j = 0, k = 1, l = 3;
            break;
        default:
            break;
    }
    keepTranslationPair(i, j, k, l, m_bMoveNeighbourVertex != 0);
}

void CHeeschTCCTCC::computeCopyTransforms() {
    // Copies 1 and 5: the key tile moved along the translation of edge 0 onto
    // edge 3 and back; copies 3 and 4: the half turns about the centres of
    // edges 2 and 1; copy 2: copy 3 moved along that translation.
    Matrix3x3 copies[6];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[3], copies[1]);
    multiplyMatrix(m_edgeTransform[3], m_edgeTransform[2], copies[2]);
    copyMatrix(m_edgeTransform[2], copies[3]);
    copyMatrix(m_edgeTransform[1], copies[4]);
    setIdentity(copies[5]);
    copies[5][2] = -m_edgeTransform[3][2];
    copies[5][5] = -m_edgeTransform[3][5];
    for (int c = 0; c < 6 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschTCCTCC::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    TilePoint c1[MAX_TILE_EDGES], c3[MAX_TILE_EDGES], c5[MAX_TILE_EDGES];
    getCopyVertices(c1, 1);
    getCopyVertices(c3, 3);
    getCopyVertices(c5, 5);
    const TilePoint v5 = m_masterTile.edges[5][0];
    t1h = c3[4].h - v5.h;
    t1v = c3[4].v - v5.v;
    t2h = c1[4].h - c5[0].h;
    t2v = c1[4].v - c5[0].v;
}

bool CHeeschTCCTCC::setNumberColors(int n) { return setSixCopyHexagonColouring(*this, n); }

bool CHeeschTCCTCC::getRepeatParallelogram(TilePoint corners[4]) {
    if (m_bGeometryChanged) updateTile();
    const CTileGeometry& t = m_masterTile;
    // Four half-turn centres of the tiling: the centres of edges 2 and 5 and
    // the centres of edges 1 and 4 mirrored through them.
    const TilePoint m1 = edgeCentrePoint(t, 1), m2 = edgeCentrePoint(t, 2),
                    m4 = edgeCentrePoint(t, 4), m5 = edgeCentrePoint(t, 5);
    corners[0] = m2;
    corners[1] = TilePoint{(float)(2.0 * m1.h - m2.h), (float)(2.0 * m1.v - m2.v)};
    corners[2] = m5;
    corners[3] = TilePoint{(float)(2.0 * m4.h - m5.h), (float)(2.0 * m4.v - m5.v)};
    return true;
}

void CHeeschTCCTCC::buildSpiralOrder(int) { applyGrowthTable(*this, tableOf(kGrowthSteps)); }
