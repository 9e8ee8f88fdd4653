#include "tile/types/CHeeschTGGTCC.h"

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/BlockColouring.h"
#include "tile/GrowthTable.h"
#include "tile/types/TileTypeGeometry.h"

using namespace tile_types;

namespace {
const char* const kSource = "tile source/CHeeschTGGTCC";

// The growth order: (block, copy) of each order number, from the key tile
// outward.  The first entries are fixed; the rest were generated from the
// default tile's geometry (tests/tile/glide_growth_tables_test.cpp checks them).
const GrowthStep kGrowthSteps[] = {
#include "tile/types/CHeeschTGGTCC_growth.inc"
};
}  // namespace

CHeeschTGGTCC::CHeeschTGGTCC() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 3 are a translation pair, 1 and 2 a glide pair; edges 4
    // and 5 are centrally symmetric.
    const int types[6] = {kTranslationEdge, kGlideEdge, kGlideEdge,
                          kTranslationEdge, k2FoldEdge, k2FoldEdge};
    const int partners[6] = {3, 2, 1, 0, 4, 5};
    setEdgeRelations(6, types, partners);
    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_splitOffset = m_tileOffset;
    m_splitVertex = 0;

    setAllowedColorCounts({1, 3, 6});
    CHeeschTGGTCC::setNumberColors(3);

    t.numberEdges = 6;
    setDefaultHexagon(0);
    m_tileOffset = TilePoint{0, 0};
    for (int k = 0; k < 6; k++) m_baseVertices[k] = t.edges[k][0];
    m_labelEdgeOffset = 3;

    m_isohedralNumber = 5;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschTGGTCC::getTileType() { return 6030; }

int CHeeschTGGTCC::getTypeFlag() { return 0; }

void CHeeschTGGTCC::constrainVertices() {
    CTileGeometry& t = m_masterTile;
    const int n = t.numberEdges;
    if (n < 5 || n > 6) return;
    float m0, m1, m3, m4;
    glideAxisReflection(m_mainGlideAxisDirection, m0, m1, m3, m4);
    TilePoint& v0 = t.edges[0][0];
    TilePoint& v1 = t.edges[1][0];
    const TilePoint v2 = t.edges[2][0];
    TilePoint& v3 = t.edges[3][0];
    TilePoint& v4 = t.edges[4][0];
    const int s = m_selectedEdge;
    // The chord of edge 2 is the chord of edge 1 mirrored across the axis;
    // a dragged V3 moves V1, anything else moves V3.
    if (s != 3) {
        const float dh = v2.h - v1.h, dv = v2.v - v1.v;
        v3.h = v2.h + m0 * dh + m1 * dv;
        v3.v = v2.v + m3 * dh + m4 * dv;
    } else {
        const float dh = v3.h - v2.h, dv = v3.v - v2.v;
        v1.h = v2.h - (m0 * dh + m1 * dv);
        v1.v = v2.v - (m3 * dh + m4 * dv);
    }
    // Edges 0 and 3 stay opposite translates; a dragged V4 moves V0.
    if (s != 4) {
        v4.h = v3.h + (v0.h - v1.h);
        v4.v = v3.v + (v0.v - v1.v);
    } else {
        v0.h = v1.h + (v4.h - v3.h);
        v0.v = v1.v + (v4.v - v3.v);
    }
}

void CHeeschTGGTCC::computeCopyTransforms() {
    const TilePoint t{m_edgeTransform[3][2], m_edgeTransform[3][5]};
    const Matrix3x3& E2 = m_edgeTransform[2];
    const Matrix3x3& E3 = m_edgeTransform[3];
    const Matrix3x3& E4 = m_edgeTransform[4];
    const Matrix3x3& E5 = m_edgeTransform[5];
    Matrix3x3 E2E5;
    multiplyMatrix(E2, E5, E2E5);
    Matrix3x3 copies[12];
    setIdentity(copies[0]);
    copyMatrix(E5, copies[1]);
    copyMatrix(E4, copies[2]);
    copyMatrix(E3, copies[3]);
    copyMatrix(E2, copies[4]);
    shiftedMatrix(E2E5, t, 1, copies[5]);
    copyMatrix(E2E5, copies[6]);
    shiftedMatrix(E2, t, -1, copies[7]);
    shiftedMatrix(E2E5, t, -1, copies[8]);
    shiftedMatrix(E2, t, -2, copies[9]);
    setIdentity(copies[10]);
    copies[10][2] = -t.h;
    copies[10][5] = -t.v;
    shiftedMatrix(E5, t, -1, copies[11]);
    for (int c = 0; c < 12 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschTGGTCC::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    TV_ASSERT(m_numTilesNeeded == 12, kSource);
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

bool CHeeschTGGTCC::setNumberColors(int n) {
    static const int three[12] = {0, 1, 2, 1, 2, 1, 0, 1, 2, 0, 2, 0};
    static const int six[12] = {0, 3, 2, 1, 2, 1, 0, 3, 2, 4, 5, 4};
    return setBlockColouring(*this, n, 12, {{3, three}, {6, six}});
}

int CHeeschTGGTCC::getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) {
    const int count = CHeeschBase::getGlideAxes(starts, ends, offsets);
    if (count < 1) return count;
    // The axis repeats across itself by the part of half the first lattice
    // vector perpendicular to it.
    const TilePoint w{ends[0].h - starts[0].h, ends[0].v - starts[0].v};
    offsets[0] = halfLatticeStepAcross(*this, starts[0], ends[0]);
    // The glides of the half turns: a second family across the first,
    // through the middle of V0 and its image in copy 6.
    TilePoint c6[MAX_TILE_EDGES];
    getCopyVertices(c6, 6);
    const TilePoint v0 = m_masterTile.edges[0][0];
    starts[1] = TilePoint{(v0.h + c6[0].h) / 2, (v0.v + c6[0].v) / 2};
    ends[1] = TilePoint{starts[1].h + offsets[0].h, starts[1].v + offsets[0].v};
    offsets[1] = w;
    return 2;
}

void CHeeschTGGTCC::buildSpiralOrder(int) { applyGrowthTable(*this, tableOf(kGrowthSteps)); }
