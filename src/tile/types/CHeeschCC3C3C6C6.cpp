/*
 * Derives a pentagon from three free vertices, V0, V1 and V3, and repeats it in blocks of 6 or 18
 * copies. The colour count picks the block size in setNumberColors, and copy placement, lattice
 * vectors and growth table all follow m_numTilesNeeded from there. The lattice is read from placed
 * copies by number, so a change to the copy order must be carried into getTranslationVectors too.
 */
#include "tile/types/CHeeschCC3C3C6C6.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TileTypeGeometry.h"
#include "tile/types/TurnGrowthTables.h"

using namespace tile_types;

CHeeschCC3C3C6C6::CHeeschCC3C3C6C6() {
    CTileGeometry& t = m_masterTile;
    t.numberEdges = 5;
    const int types[5] = {k3FoldEdge, k3FoldEdge, k6FoldEdge, k6FoldEdge, k2FoldEdge};
    const int partners[5] = {1, 0, 3, 2, 4};
    setEdgeRelations(5, types, partners);
    m_splitOffset = m_tileOffset;
    m_splitVertex = 0;
    // The allowed counts must be set first, because setNumberColors refuses a count that is not
    // marked there.
    setAllowedColorCounts({1, 3, 6});
    CHeeschCC3C3C6C6::setNumberColors(3);
    m_mainGlideAxisDirection = kNoGlideAxis;

    // The first derivation moves V2 and V4 onto the vertex rule.
    const TilePoint vertices[5] = {
        {0.68f, 0.45f}, {0.66f, 0.56f}, {0.55f, 0.6f}, {0.35f, 0.45f}, {0.59f, 0.35f}};
    for (int i = 0; i < 5; i++) t.edges[i][0] = vertices[i];
    m_tileOffset = TilePoint{0, 0};
    for (int i = 0; i < 5; i++) m_baseVertices[i] = t.edges[i][0];
    t.pointType[0][0] = kVertexPoint;
    t.pointType[1][0] = k3FoldCentrePoint;
    t.pointType[2][0] = kVertexPoint;
    t.pointType[3][0] = k6FoldCentrePoint;
    t.pointType[4][0] = kVertexPoint;
    m_labelEdgeOffset = 4;

    m_isohedralNumber = 21;
    m_bAllowRegularPolygon = 0;
    m_bGeometryChanged = 1;
}

int CHeeschCC3C3C6C6::getTileType() { return 5050; }

int CHeeschCC3C3C6C6::getTypeFlag() { return 0; }

void CHeeschCC3C3C6C6::constrainVertices() {
    // Edge 1 is edge 0 turned about the three-fold centre V1, edge 3 edge 2
    // turned about the six-fold centre V3.  A dragged V4 swings V0 through
    // the centre of edge 4, a dragged V2 swings V0 about V1.
    CTileGeometry& t = m_masterTile;
    const bool cw = m_bClockwiseWinding != 0;
    TilePoint* V[5];
    for (int i = 0; i < 5; i++) V[i] = &t.edges[i][0];
    // V4 is a derived vertex, so its drag is passed on to V0. With the centre at (0.6, 0.4) and V4
    // dragged to (0.5, 0.3), V0 becomes (0.7, 0.5), and V2 and V4 are then derived afresh.
    if (m_selectedEdge == 4 && m_selectedPoint == 0) {
        const TilePoint m = halfTurnCentre(t, 4);
        *V[0] = TilePoint{2 * m.h - V[4]->h, 2 * m.v - V[4]->v};
    } else if (m_selectedEdge == 2 && m_selectedPoint == 0) {
        // This is the opposite of the turn that derives V2 from V0 below, so that step puts V2
        // back where it was dragged.
        rotateVertexAbout(2, 1, 0, cw ? 120 : -120);
    }
    TilePoint d = turned(TilePoint{V[0]->h - V[1]->h, V[0]->v - V[1]->v}, cw ? -120 : 120);
    *V[2] = TilePoint{V[1]->h + d.h, V[1]->v + d.v};
    // V4 is turned from the new V2, so this step has to come after V2 is placed.
    d = turned(TilePoint{V[2]->h - V[3]->h, V[2]->v - V[3]->v}, cw ? -60 : 60);
    *V[4] = TilePoint{V[3]->h + d.h, V[3]->v + d.v};
}

bool CHeeschCC3C3C6C6::setNumberColors(int n) {
    // A refused count returns before any member changes, so the old colouring and block size stay
    // valid.
    if (n < 1 || n >= MAX_TILE_EDGES || !m_allowedColorCounts[n]) return false;
    // Three colours need the three rosettes about V1 in one block.
    static const int kThreeColours[18] = {0, 1, 0, 1, 0, 1, 2, 0, 2, 0, 2, 0, 1, 2, 1, 2, 1, 2};
    // In the 18-copy block each rosette alternates two colours: 0 and 1, then 2 and 0, then 1 and
    // 2. Each colour thus appears six times, and neighbours within a rosette differ.
    m_numTilesNeeded = n == 3 ? 18 : 6;
    for (int i = 0; i < kMaxTileCopies; i++) {
        if (n == 3)
            m_copyColor[i] = kThreeColours[i];
        else
            m_copyColor[i] = i % n;
    }
    m_numberColors = n;
    // Copies and lattice depend on the block size, so the flag makes getTranslationVectors update
    // the tile before reading them.
    m_bGeometryChanged = 1;
    return true;
}

void CHeeschCC3C3C6C6::computeCopyTransforms() {
    // Copies 0..5: the rosette about V3, copy k turned by -60 k degrees with
    // the winding flag set (+60 k when clear).  Copies 6..11 and 12..17: the
    // same rosette moved to the two other six-fold centres about V1.
    const CTileGeometry& t = m_masterTile;
    const bool cw = m_bClockwiseWinding != 0;
    const TilePoint v1 = t.edges[1][0], v3 = t.edges[3][0];
    Matrix3x3 copies[18];
    setIdentity(copies[0]);
    for (int k = 1; k < 6; k++) makeRotation(copies[k], (float)(cw ? 360 - 60 * k : 60 * k), v3);
    TilePoint p1 = v3, p2 = v3;
    rotatePoint(p1, v1, cw ? 240 : 120);
    rotatePoint(p2, v1, cw ? 120 : 240);
    // A 120-degree turn about V1 carries the rosette about V3 onto one with the same six
    // orientations, so a shift of the six-fold centre is enough. Elements 2 and 5 of a matrix hold
    // that shift.
    const TilePoint t1{p1.h - v3.h, p1.v - v3.v}, t2{p2.h - v3.h, p2.v - v3.v};
    for (int k = 0; k < 6; k++) {
        copyMatrix(copies[k], copies[6 + k]);
        copies[6 + k][2] += t1.h;
        copies[6 + k][5] += t1.v;
        copyMatrix(copies[k], copies[12 + k]);
        copies[12 + k][2] += t2.h;
        copies[12 + k][5] += t2.v;
    }
    // All 18 matrices are computed, but with a block of 6 just the first rosette is stored.
    for (int c = 0; c < 18 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschCC3C3C6C6::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    auto diff = [](const TilePoint& a, const TilePoint& b, float& h, float& v) {
        h = a.h - b.h;
        v = a.v - b.v;
    };
    // With u the vector from V3 to V1, the first vector comes to 3u and the second has the same
    // length. The six-copy vectors have length 1.73 |u|, so this cell has three times their area,
    // matching 18 copies against 6.
    if (m_numTilesNeeded >= 18) {
        TilePoint c3[MAX_TILE_EDGES], c5[MAX_TILE_EDGES], c7[MAX_TILE_EDGES], c13[MAX_TILE_EDGES];
        getCopyVertices(c3, 3);
        getCopyVertices(c5, 5);
        getCopyVertices(c7, 7);
        getCopyVertices(c13, 13);
        diff(c7[1], c3[1], t1h, t1v);
        diff(c5[1], c13[1], t2h, t2v);
    } else if (m_numTilesNeeded >= 4) {
        TilePoint c2[MAX_TILE_EDGES], c3[MAX_TILE_EDGES];
        getCopyVertices(c2, 2);
        getCopyVertices(c3, 3);
        const CTileGeometry& t = m_masterTile;
        diff(t.edges[4][0], c3[0], t1h, t1v);
        diff(t.edges[2][0], c2[0], t2h, t2v);
    }
}

void CHeeschCC3C3C6C6::buildSpiralOrder(int) {
    applyGrowthTable(
        *this, m_numTilesNeeded == 18 ? kGrowthCC3C3C6C6Rosettes18 : kGrowthCC3C3C6C6Rosettes6);
}
