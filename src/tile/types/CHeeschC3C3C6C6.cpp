#include "tile/types/CHeeschC3C3C6C6.h"

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TurnGrowthTables.h"

namespace {
const char* const kSource = "tile source/CHeeschC3C3C6C6";
}

CHeeschC3C3C6C6::CHeeschC3C3C6C6() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 1 turn by 120 degrees about vertex 1, edges 2 and 3 by 60
    // degrees about vertex 3.
    t.numberEdges = 4;
    const int types[4] = {k3FoldEdge, k3FoldEdge, k6FoldEdge, k6FoldEdge};
    const int partners[4] = {1, 0, 3, 2};
    setEdgeRelations(4, types, partners);

    m_numTilesNeeded = 6;
    setAllowedColorCounts({1, 3, 6});
    CHeeschBase::setNumberColors(3);

    // These keep the vertex rule to float precision.
    t.edges[0][0] = TilePoint{0.615256f, 0.323634f};
    t.edges[1][0] = TilePoint{0.717158f, 0.500217f};
    t.edges[2][0] = TilePoint{0.615184f, 0.676758f};
    t.edges[3][0] = TilePoint{0.309406f, 0.500134f};
    m_tileOffset = TilePoint{0, 0};
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;

    m_mainGlideAxisDirection = kNoGlideAxis;
    t.pointType[0][0] = k2FoldCentrePoint;
    t.pointType[1][0] = k3FoldCentrePoint;
    t.pointType[2][0] = k2FoldCentrePoint;
    t.pointType[3][0] = k6FoldCentrePoint;

    m_isohedralNumber = 31;
    m_bAllowRegularPolygon = 0;
    m_bGeometryChanged = 1;
}

int CHeeschC3C3C6C6::getTileType() { return 4120; }

int CHeeschC3C3C6C6::getTypeFlag() { return 0; }

void CHeeschC3C3C6C6::constrainVertices() {
    // The tile stays a kite: |V1V0| = |V1V2| with 120 degrees at V1, and
    // V0 V2 V3 equilateral.  A dragged vertex 2 or 3 first places vertex 0
    // (and for vertex 3 the kite's tip V1); then V2 and V3 follow V0 and V1.
    CTileGeometry& t = m_masterTile;
    const int sigma = m_bClockwiseWinding ? -1 : 1;
    if (m_selectedEdge == 2 && m_selectedPoint == 0) {
        rotateVertexAbout(2, 1, 0, -sigma * 120);
    } else if (m_selectedEdge == 3 && m_selectedPoint == 0) {
        rotateVertexAbout(2, 3, 0, sigma * 60);
        // V1 lies where the perpendiculars to V3V0 at V0 and to V3V2 at V2
        // meet (the kite has right angles at V0 and V2).
        const TilePoint v0 = t.edges[0][0], v2 = t.edges[2][0], v3 = t.edges[3][0];
        float a1, b1, c1, a2, b2, c2;
        lineThroughPoint(v0.h - v3.h, -(v0.v - v3.v), v0, a1, b1, c1);
        lineThroughPoint(v2.h - v3.h, -(v2.v - v3.v), v2, a2, b2, c2);
        intersectLines(a1, a2, b1, b2, c1, c2, t.edges[1][0]);
    }
    rotateVertexAbout(0, 1, 2, sigma * 120);
    rotateVertexAbout(2, 0, 3, -sigma * 60);
}

void CHeeschC3C3C6C6::computeCopyTransforms() {
    // The rosette about vertex 3: copy k turned by -60 k degrees.  The six
    // positions are the same whichever way the tile winds.
    const TilePoint v3 = m_masterTile.edges[3][0];
    Matrix3x3 m;
    setIdentity(m);
    setCopyMatrix(m, 0);
    for (int k = 1; k < 6 && k < m_numTilesNeeded; k++) {
        makeRotation(m, (float)(360 - 60 * k), v3);
        setCopyMatrix(m, k);
    }
}

void CHeeschC3C3C6C6::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    TV_ASSERT(m_numTilesNeeded == 6, kSource);
    if (m_numTilesNeeded < 4) return;
    TilePoint c3[MAX_TILE_EDGES];
    getCopyVertices(c3, 3);
    const CTileGeometry& t = m_masterTile;
    t1h = c3[2].h - t.edges[2][0].h;
    t1v = c3[2].v - t.edges[2][0].v;
    t2h = c3[0].h - t.edges[0][0].h;
    t2v = c3[0].v - t.edges[0][0].v;
}

void CHeeschC3C3C6C6::getTileCenter(TilePoint& centre) { centre = m_masterTile.edges[3][0]; }

void CHeeschC3C3C6C6::buildSpiralOrder(int) { applyGrowthTable(*this, kGrowthC3C3C6C6); }
