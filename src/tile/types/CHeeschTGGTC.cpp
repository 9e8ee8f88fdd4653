#include "tile/types/CHeeschTGGTC.h"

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
#include "tile/types/CHeeschTGGTC_growth.inc"
};
}  // namespace

CHeeschTGGTC::CHeeschTGGTC() {
    CTileGeometry& t = m_masterTile;
    // The hexagon's edges 0..3 with edge 4 a half-turn edge closing the
    // outline; the sixth slot keeps the parent's C edge unused.
    const int types[5] = {kTranslationEdge, kGlideEdge, kGlideEdge, kTranslationEdge, k2FoldEdge};
    const int partners[5] = {3, 2, 1, 0, 4};
    t.numberEdges = 5;
    setEdgeRelations(5, types, partners);
    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_splitOffset = m_tileOffset;
    m_splitVertex = 0;
    setAllowedColorCounts({1, 3, 6});
    CHeeschTGGTC::setNumberColors(3);

    // These defaults are not quite on the glide rule: the first update moves
    // V3 and V4 down to 0.6492176.
    const TilePoint defaults[5] = {{0.3775786f, 0.3507814f},
                                   {0.5818748f, 0.3507814f},
                                   {0.6803132f, 0.4999995f},
                                   {0.5818748f, 0.6472645f},
                                   {0.3775786f, 0.6472645f}};
    for (int k = 0; k < 5; k++) t.edges[k][0] = defaults[k];
    m_tileOffset = TilePoint{0, 0};
    m_mainGlideAxisDirection = kXEqsZeroGlide;
    for (int k = 0; k < 5; k++) m_baseVertices[k] = t.edges[k][0];
    t.pointType[0][0] = k2FoldCentrePoint;
    t.pointType[4][0] = k2FoldCentrePoint;
    m_labelEdgeOffset = 3;

    m_isohedralNumber = 25;
    m_bGeometryChanged = 1;
}

int CHeeschTGGTC::getTileType() { return 5030; }

int CHeeschTGGTC::getTypeFlag() { return 0; }

void CHeeschTGGTC::reservedPentagonHook(uint8_t, int, int, int, int, int, uint8_t) {}

void CHeeschTGGTC::computeCopyTransforms() {
    // t: the translation of the T pair.  The block is the key tile, the half
    // turn about the centre of edge 4 and the glide across edge 1, with
    // their products, each moved by -t, 0 and +t.
    const CTileGeometry& tile = m_masterTile;
    const TilePoint t{tile.edges[4][0].h - tile.edges[0][0].h,
                      tile.edges[4][0].v - tile.edges[0][0].v};
    const Matrix3x3& E2 = m_edgeTransform[2];
    const Matrix3x3& E4 = m_edgeTransform[4];
    Matrix3x3 E2E4, identity;
    multiplyMatrix(E2, E4, E2E4);
    setIdentity(identity);
    Matrix3x3 copies[12];
    setIdentity(copies[0]);
    copyMatrix(E4, copies[1]);
    shiftedMatrix(E4, t, 1, copies[2]);
    shiftedMatrix(identity, t, 1, copies[3]);
    shiftedMatrix(E2, t, 1, copies[4]);
    shiftedMatrix(E2E4, t, 1, copies[5]);
    copyMatrix(E2E4, copies[6]);
    copyMatrix(E2, copies[7]);
    shiftedMatrix(E2E4, t, -1, copies[8]);
    shiftedMatrix(E2, t, -1, copies[9]);
    shiftedMatrix(identity, t, -1, copies[10]);
    shiftedMatrix(E4, t, -1, copies[11]);
    for (int c = 0; c < 12 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschTGGTC::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    if (m_numTilesNeeded != 12) return;
    TilePoint c1[MAX_TILE_EDGES], c3[MAX_TILE_EDGES], c6[MAX_TILE_EDGES], c10[MAX_TILE_EDGES];
    getCopyVertices(c1, 1);
    getCopyVertices(c3, 3);
    getCopyVertices(c6, 6);
    getCopyVertices(c10, 10);
    t1h = c6[3].h - c1[2].h;
    t1v = c6[3].v - c1[2].v;
    t2h = c3[4].h - c10[0].h;
    t2v = c3[4].v - c10[0].v;
}

bool CHeeschTGGTC::setNumberColors(int n) {
    static const int three[12] = {0, 1, 2, 1, 0, 1, 0, 2, 2, 1, 2, 0};
    static const int six[12] = {0, 3, 2, 1, 2, 1, 0, 3, 2, 4, 5, 4};
    return setBlockColouring(*this, n, 12, {{3, three}, {6, six}});
}

bool CHeeschTGGTC::getRepeatParallelogram(TilePoint corners[4]) {
    float l1h = 0, l1v = 0, l2h = 0, l2v = 0;
    getTranslationVectors(l1h, l1v, l2h, l2v);
    const CTileGeometry& t = m_masterTile;
    const TilePoint v0 = t.edges[0][0], m4 = edgeCentrePoint(t, 4);
    const double ch = ((double)v0.h + m4.h) / 2 + l1h / 8.0;
    const double cv = ((double)v0.v + m4.v) / 2 + l1v / 8.0;
    corners[0] = TilePoint{(float)(ch - l1h / 4.0), (float)(cv - l1v / 4.0)};
    corners[1] = TilePoint{(float)(ch - l2h / 6.0), (float)(cv - l2v / 6.0)};
    corners[2] = TilePoint{(float)(ch + l1h / 4.0), (float)(cv + l1v / 4.0)};
    corners[3] = TilePoint{(float)(ch + l2h / 6.0), (float)(cv + l2v / 6.0)};
    return true;
}

void CHeeschTGGTC::buildSpiralOrder(int) { applyGrowthTable(*this, tableOf(kGrowthSteps)); }
