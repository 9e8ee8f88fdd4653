#include "tile/types/CHeeschC3C3C3C3C3C3.h"

#include <cmath>

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TurnGrowthTables.h"

CHeeschC3C3C3C3C3C3::CHeeschC3C3C3C3C3C3() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 1 turn about vertex 1, 2 and 3 about vertex 3, 4 and 5
    // about vertex 5.
    t.numberEdges = 6;
    for (int i = 0; i < 6; i++) {
        t.edgePointCount[i] = 1;
        t.edgeType[i] = k3FoldEdge;
        t.associatedEdge[i] = i % 2 == 0 ? i + 1 : i - 1;
    }
    m_mainGlideAxisDirection = kNoGlideAxis;
    m_splitOffset = m_tileOffset;
    m_splitVertex = 0;

    m_numTilesNeeded = 3;
    m_numberColors = 3;
    for (int i = 0; i < kMaxTileCopies; i++) m_copyColor[i] = i % 3;
    m_edgeNumber[0] = 2;
    m_edgeNumber[1] = 1;
    m_edgeNumber[3] = 3;
    setAllowedColorCounts({1, 3});

    // The regular hexagon keeps the vertex rule.
    setDefaultHexagon(0);
    m_tileOffset = TilePoint{0, 0};
    for (int i = 0; i < 6; i++) t.pointType[i][0] = i % 2 == 1 ? k3FoldCentrePoint : kVertexPoint;

    m_isohedralNumber = 7;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschC3C3C3C3C3C3::getTileType() { return 6110; }

int CHeeschC3C3C3C3C3C3::getTypeFlag() { return 0; }

void CHeeschC3C3C3C3C3C3::constrainVertices() {
    // The dragged pair leads: its plain vertex, turned about the centre
    // after it, places the next plain vertex, and so on once more; the last
    // three-fold centre goes where the sides from its two neighbours meet at
    // 120 degrees.
    CTileGeometry& t = m_masterTile;
    int off = 0;
    if (m_selectedEdge == 2 || m_selectedEdge == 3) off = 2;
    if (m_selectedEdge == 4 || m_selectedEdge == 5) off = 4;
    int i[6];
    for (int k = 0; k < 6; k++) i[k] = (off + k) % 6;
    const int angle = m_bClockwiseWinding ? -120 : 120;
    rotateVertexAbout(i[0], i[1], i[2], angle);
    rotateVertexAbout(i[2], i[3], i[4], angle);

    const TilePoint a = t.edges[i[4]][0], b = t.edges[i[0]][0];
    const TilePoint d{b.h - a.h, b.v - a.v};
    const double len = std::sqrt((double)d.h * d.h + (double)d.v * d.v);
    if (!(len > 0)) {
        // The two neighbours coincide: the centre sits on them.
        t.edges[i[5]][0] = a;
        return;
    }
    const double nh = d.v / len, nv = -d.h / len;
    const double beta = (m_bClockwiseWinding ? 60.0 : -60.0) * M_PI / 180.0;
    const double dist = (len / 2) / std::tan(beta);
    t.edges[i[5]][0] =
        TilePoint{(float)((a.h + b.h) / 2.0 + dist * nh), (float)((a.v + b.v) / 2.0 + dist * nv)};
}

void CHeeschC3C3C3C3C3C3::computeCopyTransforms() {
    // Copy 1: the turn of edge 1 about vertex 1.  Copy 2: a turn about
    // vertex 3 the other way round.
    const CTileGeometry& t = m_masterTile;
    Matrix3x3 copies[3];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[1], copies[1]);
    makeRotation(copies[2], m_bClockwiseWinding ? 120.0f : 240.0f, t.edges[3][0]);
    for (int c = 0; c < 3 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschC3C3C3C3C3C3::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    if (m_numTilesNeeded < 3) return;
    TilePoint c1[MAX_TILE_EDGES], c2[MAX_TILE_EDGES];
    getCopyVertices(c1, 1);
    getCopyVertices(c2, 2);
    const TilePoint v0 = m_masterTile.edges[0][0];
    t1h = c2[2].h - v0.h;
    t1v = c2[2].v - v0.v;
    t2h = c1[4].h - v0.h;
    t2v = c1[4].v - v0.v;
}

void CHeeschC3C3C3C3C3C3::buildSpiralOrder(int) { applyGrowthTable(*this, kGrowthC3C3C3C3C3C3); }
