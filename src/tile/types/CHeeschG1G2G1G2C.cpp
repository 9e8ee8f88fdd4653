#include "tile/types/CHeeschG1G2G1G2C.h"

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/BlockColouring.h"
#include "tile/GrowthTable.h"
#include "tile/types/TileTypeGeometry.h"

using namespace tile_types;

namespace {
const char* const kSource = "tile source/CHeeschG1G2G1G2C";

// The growth order: (block, copy) of each order number, from the key tile
// outward.  The first entries are fixed; the rest were generated from the
// default tile's geometry (tests/tile/glide_growth_tables_test.cpp checks them).
const GrowthStep kGrowthSteps[] = {
#include "tile/types/CHeeschG1G2G1G2C_growth.inc"
};
}  // namespace

CHeeschG1G2G1G2C::CHeeschG1G2G1G2C() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 2, and 1 and 3, are glide pairs; edge 4 is centrally
    // symmetric.
    const int types[5] = {kGlideEdge, kGlideEdge, kGlideEdge, kGlideEdge, k2FoldEdge};
    const int partners[5] = {2, 3, 0, 1, 4};
    setEdgeRelations(5, types, partners);
    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_splitOffset = m_tileOffset;
    m_splitVertex = 0;
    m_numTilesNeeded = 12;

    // The default vertices are not on the glide rules: the first update
    // re-places V3 and V4.  The sixth base vertex is not used.
    const TilePoint base[6] = {{0.25f, 0.25f},           {0.4852941f, 0.28921568f},
                               {0.43039215f, 0.4852941f}, {0.4852941f, 0.5637255f},
                               {0.25f, 0.5637255f},       {0.13235295f, 0.40686274f}};
    t.numberEdges = 5;
    for (int k = 0; k < 6; k++) m_baseVertices[k] = base[k];
    m_tileOffset = TilePoint{0, 0};
    for (int k = 0; k < 5; k++) t.edges[k][0] = m_baseVertices[k];

    m_numberColors = 3;
    setAllowedColorCounts({1, 3, 4, 6});
    CHeeschG1G2G1G2C::setNumberColors(3);
    t.pointType[1][0] = k2FoldCentrePoint;
    t.pointType[3][0] = k2FoldCentrePoint;
    m_labelEdgeOffset = 4;

    m_isohedralNumber = 27;
    m_bGeometryChanged = 1;
}

int CHeeschG1G2G1G2C::getTileType() { return 5040; }

int CHeeschG1G2G1G2C::getTypeFlag() { return 0; }

void CHeeschG1G2G1G2C::constrainVertices() {
    CTileGeometry& t = m_masterTile;
    if (t.numberEdges != 5) return;
    const int A = m_mainGlideAxisDirection;
    const int B = swapGlideAxis(A);
    // Edge 2 is the glide image of edge 0 (reflection R(A)), edge 3 that of
    // edge 1 (reflection R(B)); the vertices away from the dragged one are
    // re-placed.
    switch (m_selectedEdge) {
        case 0:
            placeByGlide(A, 0, 1, 2, 3);
            placeByGlide(B, 1, 2, 3, 4);
            break;
        case 2:
            placeByGlide(A, 2, 3, 0, 1);
            placeByGlide(B, 1, 2, 3, 4);
            break;
        case 1:
            placeByGlide(B, 1, 2, 3, 4);
            placeByGlide(A, 3, 2, 1, 0);
            break;
        case 3:
            placeByGlide(B, 3, 4, 1, 2);
            placeByGlide(A, 3, 2, 1, 0);
            break;
        case 4:
            placeByGlide(B, 4, 3, 2, 1);
            placeByGlide(A, 3, 2, 1, 0);
            break;
        default:
            if (A < kXEqsZeroGlide || A > kXEqsNegYGlide) {
                TV_ASSERT(false, kSource);
                break;
            }
            {
                float m0, m1, m3, m4;
                glideAxisReflection(B, m0, m1, m3, m4);
                const TilePoint v1 = t.edges[1][0], v2 = t.edges[2][0], v3 = t.edges[3][0];
                const float dh = v2.h - v1.h, dv = v2.v - v1.v;
                t.edges[4][0] = TilePoint{v3.h + m0 * dh + m1 * dv, v3.v + m3 * dh + m4 * dv};
            }
            break;
    }
}

void CHeeschG1G2G1G2C::computeCopyTransforms() {
    // E2 carries edge 0 onto edge 2, E3 edge 1 onto edge 3, H is the half
    // turn about V3 and t the translation of E2 done twice.
    const Matrix3x3& E2 = m_edgeTransform[2];
    const Matrix3x3& E3 = m_edgeTransform[3];
    const TilePoint v3 = m_masterTile.edges[3][0];
    Matrix3x3 H, identity;
    makeRotation(H, 180, v3);
    setIdentity(identity);
    TilePoint twice = v3;
    transformPoint(E2, twice);
    transformPoint(E2, twice);
    const TilePoint t{twice.h - v3.h, twice.v - v3.v};
    Matrix3x3 copies[12];
    setIdentity(copies[0]);
    shiftedMatrix(E2, t, -1, copies[1]);
    shiftedMatrix(identity, t, -1, copies[2]);
    shiftedMatrix(E3, t, -1, copies[3]);
    shiftedMatrix(H, t, -1, copies[4]);
    copyMatrix(E3, copies[5]);
    copyMatrix(H, copies[6]);
    shiftedMatrix(E3, t, 1, copies[7]);
    shiftedMatrix(H, t, 1, copies[8]);
    shiftedMatrix(E2, t, 1, copies[9]);
    shiftedMatrix(identity, t, 1, copies[10]);
    copyMatrix(E2, copies[11]);
    for (int c = 0; c < 12 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschG1G2G1G2C::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    TV_ASSERT(m_numTilesNeeded == 12, kSource);
    if (m_numTilesNeeded != 12) return;
    TilePoint c2[MAX_TILE_EDGES], c5[MAX_TILE_EDGES], c9[MAX_TILE_EDGES];
    getCopyVertices(c2, 2);
    getCopyVertices(c5, 5);
    getCopyVertices(c9, 9);
    const TilePoint v1 = m_masterTile.edges[1][0];
    t1h = c5[3].h - v1.h;
    t1v = c5[3].v - v1.v;
    t2h = c9[2].h - c2[0].h;
    t2v = c9[2].v - c2[0].v;
}

bool CHeeschG1G2G1G2C::setNumberColors(int n) {
    static const int three[12] = {0, 1, 2, 0, 2, 1, 0, 2, 1, 0, 1, 2};
    static const int four[12] = {0, 1, 0, 3, 2, 3, 2, 3, 2, 1, 0, 1};
    static const int six[12] = {0, 1, 2, 3, 4, 5, 3, 4, 5, 0, 1, 2};
    return setBlockColouring(*this, n, 12, {{3, three}, {4, four}, {6, six}});
}

int CHeeschG1G2G1G2C::getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) {
    const int count = CHeeschBase::getGlideAxes(starts, ends, offsets);
    if (count < 1) return count;
    // The first family repeats across itself by the part of half the first
    // lattice vector perpendicular to it; the second repeats along the first
    // axis.
    const TilePoint w{ends[0].h - starts[0].h, ends[0].v - starts[0].v};
    offsets[0] = halfLatticeStepAcross(*this, starts[0], ends[0]);
    if (count > 1) offsets[1] = w;
    return count;
}

void CHeeschG1G2G1G2C::buildSpiralOrder(int) { applyGrowthTable(*this, tableOf(kGrowthSteps)); }
