#include "tile/types/CHeeschC4C4C4C4C.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TileTypeGeometry.h"
#include "tile/types/TurnGrowthTables.h"

using namespace tile_types;

CHeeschC4C4C4C4C::CHeeschC4C4C4C4C() {
    CTileGeometry& t = m_masterTile;
    t.numberEdges = 5;
    const int types[5] = {k4FoldEdge, k4FoldEdge, k4FoldEdge, k4FoldEdge, k2FoldEdge};
    const int partners[5] = {1, 0, 3, 2, 4};
    setEdgeRelations(5, types, partners);

    m_numTilesNeeded = 4;
    m_numberColors = 4;
    for (int i = 0; i < kMaxTileCopies; i++) m_copyColor[i] = i % 4;

    // These keep the vertex rule.
    const TilePoint vertices[5] = {{0.504688f, 0.297656f},
                                   {0.709766f, 0.450391f},
                                   {0.557031f, 0.655469f},
                                   {0.276563f, 0.655469f},
                                   {0.276562f, 0.375f}};
    for (int i = 0; i < 5; i++) {
        m_baseVertices[i] = vertices[i];
        t.edges[i][0] = vertices[i];
    }
    m_selectedEdge = 0;
    m_selectedPoint = 0;
    CHeeschC4C4C4C4C::constrainVertices();
    m_tileOffset = TilePoint{0, 0};
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;
    setAllowedColorCounts({1, 4});
    m_mainGlideAxisDirection = kNoGlideAxis;
    m_labelEdgeOffset = 4;

    m_isohedralNumber = 28;
    m_bAllowRegularPolygon = 0;
    m_bGeometryChanged = 1;
}

int CHeeschC4C4C4C4C::getTileType() { return 5010; }

int CHeeschC4C4C4C4C::getTypeFlag() { return 0; }

void CHeeschC4C4C4C4C::reservedTypeHook(uint8_t, int, int, int, int, int, uint8_t) {}

void CHeeschC4C4C4C4C::constrainVertices() {
    // Edge 1 is edge 0 turned about V1 and edge 3 edge 2 turned about V3
    // (clockwise by a quarter with the winding flag set).  A dragged V4
    // swings V0 through the centre of edge 4, a dragged V2 swings V0 about
    // V1.
    CTileGeometry& t = m_masterTile;
    const int q = m_bClockwiseWinding ? 90 : -90;
    TilePoint* V[5];
    for (int i = 0; i < 5; i++) V[i] = &t.edges[i][0];
    if (m_selectedEdge == 4 && m_selectedPoint == 0) {
        const TilePoint m = halfTurnCentre(t, 4);
        *V[0] = TilePoint{2 * m.h - V[4]->h, 2 * m.v - V[4]->v};
    } else if (m_selectedEdge == 2 && m_selectedPoint == 0) {
        rotateVertexAbout(2, 1, 0, q);
    }
    TilePoint d = turned(TilePoint{V[1]->h - V[0]->h, V[1]->v - V[0]->v}, q);
    *V[2] = TilePoint{V[1]->h + d.h, V[1]->v + d.v};
    d = turned(TilePoint{V[3]->h - V[2]->h, V[3]->v - V[2]->v}, q);
    *V[4] = TilePoint{V[3]->h + d.h, V[3]->v + d.v};
    for (int k = 0; k < 5; k++) m_baseVertices[k] = *V[k];
}

void CHeeschC4C4C4C4C::computeCopyTransforms() {
    // The four turns about V1, whichever way the tile winds.
    const TilePoint v1 = m_masterTile.edges[1][0];
    Matrix3x3 copies[4];
    setIdentity(copies[0]);
    makeRotation(copies[1], 270, v1);
    makeRotation(copies[2], 180, v1);
    makeRotation(copies[3], 90, v1);
    for (int c = 0; c < 4 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschC4C4C4C4C::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    if (m_numTilesNeeded < 4) return;
    TilePoint c1[MAX_TILE_EDGES], c2[MAX_TILE_EDGES], c3[MAX_TILE_EDGES];
    getCopyVertices(c1, 1);
    getCopyVertices(c2, 2);
    getCopyVertices(c3, 3);
    const TilePoint v4 = m_masterTile.edges[4][0];
    t1h = c2[0].h - v4.h;
    t1v = c2[0].v - v4.v;
    t2h = c1[4].h - c3[0].h;
    t2v = c1[4].v - c3[0].v;
}

bool CHeeschC4C4C4C4C::getRepeatParallelogram(TilePoint corners[4]) {
    if (m_bGeometryChanged) updateTile();
    const CTileGeometry& t = m_masterTile;
    const TilePoint v1 = t.edges[1][0];
    const TilePoint m = halfTurnCentre(t, 4);
    // The fourth corner turns the side m-V1 about V1 by a quarter, towards
    // V3; a mirrored tile (winding flag clear) turns it the other way.
    const TilePoint d = turned(TilePoint{v1.h - m.h, v1.v - m.v}, m_bClockwiseWinding ? 90 : -90);
    corners[0] = t.edges[3][0];
    corners[1] = m;
    corners[2] = v1;
    corners[3] = TilePoint{v1.h + d.h, v1.v + d.v};
    return true;
}

void CHeeschC4C4C4C4C::buildSpiralOrder(int) { applyGrowthTable(*this, kGrowthC4C4C4C4C); }
