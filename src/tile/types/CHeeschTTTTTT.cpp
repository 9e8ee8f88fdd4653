#include "tile/types/CHeeschTTTTTT.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/CVertexOrder.h"
#include "tile/GrowthTable.h"
#include "tile/VertexSolverTile.h"

namespace {
// The growth order: (block, copy) of each order number, from the key tile
// outward.  The first entries are fixed; the rest were generated from the
// default tile's geometry (tests/tile/glide_growth_tables_test.cpp checks them).
const GrowthStep kGrowthSteps[] = {
#include "tile/types/CHeeschTTTTTT_growth.inc"
};
}  // namespace

CHeeschTTTTTT::CHeeschTTTTTT() {
    CTileGeometry& t = m_masterTile;
    // Edge i and edge i + 3 are a translation pair.
    for (int i = 0; i < 6; i++) {
        t.edgeType[i] = kTranslationEdge;
        t.associatedEdge[i] = (i + 3) % 6;
    }
    m_splitOffset = m_tileOffset;
    m_splitVertex = 0;

    // One block: three copies, one colour each.
    m_numTilesNeeded = 3;
    m_numberColors = 3;
    for (int i = 0; i < kMaxTileCopies; i++) m_copyColor[i] = i % 3;
    setAllowedColorCounts({1, 3});
    // A dragged vertex moves the vertex opposite it.
    m_bMoveNeighbourVertex = 0;

    t.numberEdges = 6;
    setDefaultHexagon(0);
    // Called by name: the growth order is this type's from the start.
    CHeeschTTTTTT::buildSpiralOrder(100);

    m_isohedralNumber = 1;
    // The order in which the vertices were touched, for the solver.
    m_pVertexOrder = new CVertexOrder(6);
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschTTTTTT::getTileType() { return 6010; }

int CHeeschTTTTTT::getTypeFlag() { return 0; }

void CHeeschTTTTTT::constrainVertices() {
    // With the solver switched on, the vertices touched longest ago are
    // solved for first; the rule below then finds them consistent.
    solveTTTTTTVertices(*this);

    int a = m_selectedEdge;
    if (a < 0 || a > 5) a = 0;
    const int b = (a + 2) % 6, d = (a + 3) % 6, e = (a + 5) % 6;
    if (!m_bMoveNeighbourVertex || a > 2) {
        // V(a+3) = V(a+2) + (V(a+5) - Va): the vertex opposite the dragged
        // one moves the other way.
        keepTranslationPair(a, b, d, e, false);
    } else {
        // V(a+2) and V(a+4) move with the dragged vertex.
        keepTranslationPair(a, b, d, e, true);
        keepTranslationPair(b, (b + 2) % 6, (b + 3) % 6, (b + 5) % 6, true);
    }
}

void CHeeschTTTTTT::computeCopyTransforms() {
    // Copy 1 lies across edge 1, copy 2 across edge 2: the translations of
    // edges 4 and 5 onto their partners.
    Matrix3x3 copies[3];
    setIdentity(copies[0]);
    setIdentity(copies[1]);
    copies[1][2] = -m_edgeTransform[4][2];
    copies[1][5] = -m_edgeTransform[4][5];
    setIdentity(copies[2]);
    copies[2][2] = -m_edgeTransform[5][2];
    copies[2][5] = -m_edgeTransform[5][5];
    for (int c = 0; c < 3 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschTTTTTT::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    TilePoint c1[MAX_TILE_EDGES], c2[MAX_TILE_EDGES];
    getCopyVertices(c1, 1);
    getCopyVertices(c2, 2);
    const TilePoint v0 = m_masterTile.edges[0][0];
    t1h = c1[2].h - v0.h;
    t1v = c1[2].v - v0.v;
    t2h = c2[4].h - v0.h;
    t2v = c2[4].v - v0.v;
}

bool CHeeschTTTTTT::getRepeatParallelogram(TilePoint corners[4]) {
    if (m_bGeometryChanged) updateTile();
    const CTileGeometry& t = m_masterTile;
    const TilePoint v0 = t.edges[0][0], v3 = t.edges[3][0], v4 = t.edges[4][0],
                    v5 = t.edges[5][0];
    // A cell of one tile's area spanned at V5 by the translations of edge 4
    // onto edge 1 and of edge 5 onto edge 2.
    const double ah = (double)v0.h - v4.h, av = (double)v0.v - v4.v;
    const double bh = (double)v3.h - v5.h, bv = (double)v3.v - v5.v;
    corners[0] = v5;
    corners[1] = TilePoint{(float)(v5.h + ah), (float)(v5.v + av)};
    corners[2] = TilePoint{(float)(v5.h + ah + bh), (float)(v5.v + av + bv)};
    corners[3] = TilePoint{(float)(v5.h + bh), (float)(v5.v + bv)};
    return true;
}

void CHeeschTTTTTT::buildSpiralOrder(int) { applyGrowthTable(*this, tableOf(kGrowthSteps)); }
