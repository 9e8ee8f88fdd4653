#include "tile/types/CHeeschTG1G2TG2G1.h"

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
#include "tile/types/CHeeschTG1G2TG2G1_growth.inc"
};
}  // namespace

CHeeschTG1G2TG2G1::CHeeschTG1G2TG2G1() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 3 are a translation pair; 1 and 5, and 2 and 4, glide
    // pairs.
    const int types[6] = {kTranslationEdge, kGlideEdge, kGlideEdge,
                          kTranslationEdge, kGlideEdge, kGlideEdge};
    const int partners[6] = {3, 5, 4, 0, 2, 1};
    setEdgeRelations(6, types, partners);
    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_splitOffset = m_tileOffset;
    m_splitVertex = 0;

    m_numTilesNeeded = 6;
    m_numberColors = 3;
    setAllowedColorCounts({1, 3, 6});
    CHeeschTG1G2TG2G1::setNumberColors(3);

    t.numberEdges = 6;
    setDefaultHexagon(0);
    m_mainGlideAxisDirection = kXEqsZeroGlide;

    m_isohedralNumber = 3;
    m_bAllowRegularPolygon = 1;
    // The glides of the default hexagon run horizontally.
    m_mainGlideAxisDirection = kYEqsZeroGlide;
    m_bGeometryChanged = 1;
}

int CHeeschTG1G2TG2G1::getTileType() { return 6060; }

int CHeeschTG1G2TG2G1::getTypeFlag() { return 0; }

void CHeeschTG1G2TG2G1::constrainVertices() {
    CTileGeometry& t = m_masterTile;
    if (t.numberEdges != 6) return;
    const int A = m_mainGlideAxisDirection;
    int s = m_selectedEdge;
    // A dragged vertex of a T edge keeps edges 0 and 3 opposite translates by
    // a vector across the glide axis; the glide step below then re-places
    // the pair on the dragged vertex's side.
    int a = -1, b = 0, c = 0, d = 0;
    switch (s) {
        case 0:
            a = 0, b = 4, c = 3, d = 1;
            break;
        case 1:
            a = 1, b = 3, c = 4, d = 0;
            break;
        case 3:
            a = 3, b = 1, c = 0, d = 4;
            break;
        case 4:
            a = 4, b = 0, c = 1, d = 3;
            break;
        default:
            break;
    }
    if (a >= 0) {
        keepTranslationAlongAxis(a, b, c, d, swapGlideAxis(A), m_bMoveNeighbourVertex != 0);
        s = (s == 0 || s == 1) ? 2 : 5;
    }
    // One glide pair is re-placed: usually edge 5 becomes the glide image of
    // edge 1 (V2 onto V0, V1 onto V5); for a dragged V5 edge 2 becomes that
    // of edge 4 (V5 onto V3, V4 onto V2).
    int i0 = 2, i1 = 1, i2 = 0, i3 = 5;
    if (s == 5) i0 = 5, i1 = 4, i2 = 3, i3 = 2;
    placeByGlide(A, i0, i1, i2, i3);
}

void CHeeschTG1G2TG2G1::computeCopyTransforms() {
    // As for TG1G1TG2G2, E5 here carrying edge 1 onto edge 5.
    setTranslationGlideHexagonCopies(*this);
}

void CHeeschTG1G2TG2G1::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    if (m_numTilesNeeded < 6) return;
    TilePoint c1[MAX_TILE_EDGES], c4[MAX_TILE_EDGES], c5[MAX_TILE_EDGES];
    getCopyVertices(c1, 1);
    getCopyVertices(c4, 4);
    getCopyVertices(c5, 5);
    const TilePoint v2 = m_masterTile.edges[2][0];
    t1h = c4[4].h - v2.h;
    t1v = c4[4].v - v2.v;
    t2h = c5[4].h - c1[0].h;
    t2v = c5[4].v - c1[0].v;
}

bool CHeeschTG1G2TG2G1::setNumberColors(int n) { return setSixCopyHexagonColouring(*this, n); }

int CHeeschTG1G2TG2G1::getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) {
    const int count = CHeeschBase::getGlideAxes(starts, ends, offsets);
    if (count < 1) return count;
    // The axes repeat across themselves by the part of half of V4 - V0
    // perpendicular to them.
    const CTileGeometry& t = m_masterTile;
    const TilePoint v0 = t.edges[0][0], v4 = t.edges[4][0];
    const TilePoint w{ends[0].h - starts[0].h, ends[0].v - starts[0].v};
    offsets[0] = partAcross(TilePoint{(v4.h - v0.h) / 2, (v4.v - v0.v) / 2}, w);
    return 1;
}

bool CHeeschTG1G2TG2G1::getRepeatParallelogram(TilePoint corners[4]) {
    float l1h = 0, l1v = 0, l2h = 0, l2v = 0;
    getTranslationVectors(l1h, l1v, l2h, l2v);
    const CTileGeometry& t = m_masterTile;
    const TilePoint v0 = t.edges[0][0], v2 = t.edges[2][0];
    const double ch = ((double)v0.h + v2.h) / 2, cv = ((double)v0.v + v2.v) / 2;
    const double ah = l1h / 4.0, av = l1v / 4.0, bh = l2h / 6.0, bv = l2v / 6.0;
    corners[0] = TilePoint{(float)(ch - ah - bh), (float)(cv - av - bv)};
    corners[1] = TilePoint{(float)(ch - ah + bh), (float)(cv - av + bv)};
    corners[2] = TilePoint{(float)(ch + ah + bh), (float)(cv + av + bv)};
    corners[3] = TilePoint{(float)(ch + ah - bh), (float)(cv + av - bv)};
    return true;
}

void CHeeschTG1G2TG2G1::buildSpiralOrder(int) { applyGrowthTable(*this, tableOf(kGrowthSteps)); }
