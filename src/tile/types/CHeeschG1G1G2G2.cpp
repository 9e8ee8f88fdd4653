#include "tile/types/CHeeschG1G1G2G2.h"

#include <cmath>

#include "geometry/MatrixAndGeomUtilities.h"

CHeeschG1G1G2G2::CHeeschG1G1G2G2() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 3, and 1 and 2, are glide pairs.
    const int types[4] = {kGlideEdge, kGlideEdge, kGlideEdge, kGlideEdge};
    const int partners[4] = {3, 2, 1, 0};
    setQuadrilateralRelations(4, types, partners);
    // The slot after the last edge holds the split-mode diagonal.
    t.edgeType[4] = kNoEdge;
    t.associatedEdge[4] = 4;

    // One block: four copies; the colours stay those of the base.
    m_numTilesNeeded = 4;

    setDefaultSquare(-45);
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;
    t.edgePointCount[4] = 2;
    t.edges[4][0] = t.edges[0][0];
    t.pointType[4][0] = kVertexPoint;
    t.edges[4][1] = t.edges[2][0];
    t.pointType[4][1] = kFixedPoint;

    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_labelEdgeOffset = 3;

    // Called by name: the turned square is put on the rule at once.
    CHeeschG1G1G2G2::constrainVertices();

    m_isohedralNumber = 44;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschG1G1G2G2::getTileType() { return 4050; }

int CHeeschG1G1G2G2::getTypeFlag() { return 1; }

void CHeeschG1G1G2G2::constrainVertices() {
    const int g = m_mainGlideAxisDirection;
    const int across = swapGlideAxis(g);
    const int s = m_selectedEdge;
    // A dragged vertex 0 or 2 carries the far end of the diagonal with it:
    // the diagonal's ends stay mirror images across the dragged vertex.
    if (s == 2)
        reflectVertexAcrossAxis(1, 3, 2, across);
    else if (s == 0)
        reflectVertexAcrossAxis(3, 1, 0, across);
    // The diagonal V1V3 runs along the glide axis.
    if (s == 1)
        projectOntoAxisLine(1, 3, g);
    else
        projectOntoAxisLine(3, 1, g);
    // Vertices 0 and 2 stay on its perpendicular bisector, so that each glide
    // pair has chords of equal length.
    projectOntoBisector(0, 3, 1);
    projectOntoBisector(2, 3, 1);
}

void CHeeschG1G1G2G2::computeCopyTransforms() {
    const CTileGeometry& t = m_masterTile;
    const TilePoint v0 = t.edges[0][0], v1 = t.edges[1][0], v2 = t.edges[2][0],
                    v3 = t.edges[3][0];
    // Copy 3 lies across edge 1: the glide carrying edge 1 onto edge 2.
    // Copy 1 is the same glide moved along the diagonal, copy 2 the key tile
    // moved along the other diagonal.
    Matrix3x3 copies[4];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[2], copies[1]);
    copies[1][2] += v1.h - v3.h;
    copies[1][5] += v1.v - v3.v;
    setIdentity(copies[2]);
    copies[2][2] = v2.h - v0.h;
    copies[2][5] = v2.v - v0.v;
    copyMatrix(m_edgeTransform[2], copies[3]);
    for (int c = 0; c < 4 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschG1G1G2G2::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    TilePoint c1[MAX_TILE_EDGES], c3[MAX_TILE_EDGES];
    getCopyVertices(c1, 1);
    getCopyVertices(c3, 3);
    const TilePoint v0 = m_masterTile.edges[0][0];
    t1h = c1[1].h - v0.h;
    t1v = c1[1].v - v0.v;
    t2h = c3[3].h - v0.h;
    t2v = c3[3].v - v0.v;
}

void CHeeschG1G1G2G2::levelFirstEdge() {
    // Edge 0 is laid at -45 degrees, the slope that keeps the diagonal V1V3
    // on a vertical glide axis.  The divisor is the rounded 1.414 of the
    // stored tiles, not the square root of 2.
    CTileGeometry& t = m_masterTile;
    const TilePoint v0 = t.edges[0][0], v1 = t.edges[1][0];
    const double dh = (double)v1.h - v0.h, dv = (double)v1.v - v0.v;
    const double d = std::sqrt(dh * dh + dv * dv) / 1.414;
    t.edges[1][0].h = (float)(v0.h + d);
    t.edges[1][0].v = (float)(v0.v - d);
}

int CHeeschG1G1G2G2::getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) {
    const int count = CHeeschBase::getGlideAxes(starts, ends, offsets);
    // Both axes repeat along the diagonal V0V2.
    const TilePoint v0 = m_masterTile.edges[0][0], v2 = m_masterTile.edges[2][0];
    for (int i = 0; i < count; i++) offsets[i] = TilePoint{v2.h - v0.h, v2.v - v0.v};
    return count;
}
