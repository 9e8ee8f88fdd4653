#include "tile/types/CHeeschG1CG2G1G2C.h"

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/BlockColouring.h"
#include "tile/GrowthTable.h"
#include "tile/types/TileTypeGeometry.h"

using namespace tile_types;

namespace {
const char* const kSource = "tile source/CHeeschG1CG2G1G2C";

// The growth order: (block, copy) of each order number, from the key tile
// outward.  The first entries are fixed; the rest were generated from the
// default tile's geometry (tests/tile/glide_growth_tables_test.cpp checks them).
const GrowthStep kGrowthSteps[] = {
#include "tile/types/CHeeschG1CG2G1G2C_growth.inc"
};
}  // namespace

CHeeschG1CG2G1G2C::CHeeschG1CG2G1G2C() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 3, and 2 and 4, are glide pairs; edges 1 and 5 are
    // centrally symmetric.
    const int types[6] = {kGlideEdge, k2FoldEdge, kGlideEdge, kGlideEdge, kGlideEdge, k2FoldEdge};
    const int partners[6] = {3, 1, 4, 0, 2, 5};
    setEdgeRelations(6, types, partners);
    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_splitOffset = m_tileOffset;
    m_splitVertex = 0;

    m_numTilesNeeded = 12;
    m_numberColors = 3;
    t.numberEdges = 6;
    setDefaultHexagon(0);
    m_tileOffset = TilePoint{0, 0};
    setAllowedColorCounts({1, 2, 3, 4, 6});
    CHeeschG1CG2G1G2C::setNumberColors(3);
    m_labelEdgeOffset = 5;

    m_isohedralNumber = 6;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschG1CG2G1G2C::getTileType() { return 6040; }

int CHeeschG1CG2G1G2C::getTypeFlag() { return 0; }

void CHeeschG1CG2G1G2C::constrainVertices() {
    CTileGeometry& t = m_masterTile;
    if (t.numberEdges != 6) return;
    const int A = m_mainGlideAxisDirection;
    const int s = m_selectedEdge;
    // Edge 3 is the glide image of edge 0 under the reflection across the
    // axis: the end away from the dragged vertex is re-placed.
    if (s == 0 || s == 1)
        placeByGlide(A, 1, 0, 4, 3);
    else if (s == 3 || s == 4)
        placeByGlide(A, 4, 3, 1, 0);
    else
        placeByGlide(A, 0, 1, 3, 4);
    // Edge 4 is the glide image of edge 2 under the perpendicular reflection.
    if (s == 5)
        placeByGlide(swapGlideAxis(A), 5, 4, 3, 2);
    else
        placeByGlide(swapGlideAxis(A), 2, 3, 4, 5);
}

void CHeeschG1CG2G1G2C::computeCopyTransforms() {
    const Matrix3x3& E3 = m_edgeTransform[3];
    const Matrix3x3& E4 = m_edgeTransform[4];
    const Matrix3x3& E5 = m_edgeTransform[5];
    // F: the glide across edge 4 followed by the half turn about the centre
    // of edge 5; its powers and those of the glide across edge 3 step
    // through the block.
    Matrix3x3 F, FF, E33, E333;
    multiplyMatrix(E5, E4, F);
    multiplyMatrix(F, F, FF);
    multiplyMatrix(E3, E3, E33);
    multiplyMatrix(E3, E33, E333);
    Matrix3x3 copies[12];
    setIdentity(copies[0]);
    copyMatrix(F, copies[1]);
    copyMatrix(FF, copies[2]);
    multiplyMatrix(E5, E33, copies[3]);
    multiplyMatrix(E5, E3, copies[4]);
    copyMatrix(E5, copies[5]);
    copyMatrix(E4, copies[6]);
    multiplyMatrix(E5, FF, copies[7]);
    multiplyMatrix(E4, FF, copies[8]);
    copyMatrix(E333, copies[9]);
    copyMatrix(E33, copies[10]);
    copyMatrix(E3, copies[11]);
    for (int c = 0; c < 12 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschG1CG2G1G2C::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    TV_ASSERT(m_numTilesNeeded == 12, kSource);
    if (m_numTilesNeeded != 12) return;
    TilePoint c2[MAX_TILE_EDGES], c5[MAX_TILE_EDGES], c9[MAX_TILE_EDGES];
    getCopyVertices(c2, 2);
    getCopyVertices(c5, 5);
    getCopyVertices(c9, 9);
    const TilePoint v2 = m_masterTile.edges[2][0];
    t1h = c5[1].h - v2.h;
    t1v = c5[1].v - v2.v;
    t2h = c9[3].h - c2[0].h;
    t2v = c9[3].v - c2[0].v;
}

bool CHeeschG1CG2G1G2C::setNumberColors(int n) {
    static const int two[12] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    static const int three[12] = {0, 1, 2, 1, 0, 2, 1, 0, 2, 0, 1, 2};
    static const int four[12] = {0, 1, 0, 3, 2, 3, 2, 3, 2, 1, 0, 1};
    static const int six[12] = {0, 1, 2, 3, 4, 5, 3, 4, 5, 0, 1, 2};
    return setBlockColouring(*this, n, 12, {{2, two}, {3, three}, {4, four}, {6, six}});
}

int CHeeschG1CG2G1G2C::getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) {
    const int count = CHeeschBase::getGlideAxes(starts, ends, offsets);
    if (count < 1) return count;
    // The first family repeats across itself by the part of half the first
    // lattice vector perpendicular to it; the second family repeats along
    // the first axis.
    const TilePoint w{ends[0].h - starts[0].h, ends[0].v - starts[0].v};
    offsets[0] = halfLatticeStepAcross(*this, starts[0], ends[0]);
    if (count > 1) offsets[1] = w;
    return count;
}

bool CHeeschG1CG2G1G2C::getRepeatParallelogram(TilePoint corners[4]) {
    float l1h = 0, l1v = 0, l2h = 0, l2v = 0;
    getTranslationVectors(l1h, l1v, l2h, l2v);
    const CTileGeometry& t = m_masterTile;
    const TilePoint m1 = edgeCentrePoint(t, 1), m5 = edgeCentrePoint(t, 5);
    const TilePoint b{l2h / 6, l2v / 6};
    corners[0] = m1;
    corners[1] = m5;
    corners[2] = TilePoint{m5.h + b.h, m5.v + b.v};
    corners[3] = TilePoint{m1.h + b.h, m1.v + b.v};
    return true;
}

void CHeeschG1CG2G1G2C::buildSpiralOrder(int) { applyGrowthTable(*this, tableOf(kGrowthSteps)); }
