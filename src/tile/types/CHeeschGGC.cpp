#include "tile/types/CHeeschGGC.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TileTypeGeometry.h"
#include "tile/types/TurnGrowthTables.h"

using namespace tile_types;

CHeeschGGC::CHeeschGGC() {
    CTileGeometry& t = m_masterTile;
    t.numberEdges = 3;
    const int types[3] = {kGlideEdge, kGlideEdge, k2FoldEdge};
    const int partners[3] = {1, 0, 2};
    setEdgeRelations(3, types, partners);

    // Four copies and the colours of the base.
    m_numTilesNeeded = 4;

    setDefaultTriangle(-120);
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;

    m_mainGlideAxisDirection = kXEqsZeroGlide;
    for (int i = 0; i < 3; i++) t.pointType[i][0] = k2FoldCentrePoint;
    m_labelEdgeOffset = 2;

    m_isohedralNumber = 86;
    m_bAllowRegularPolygon = 0;
    m_bGeometryChanged = 1;
}

int CHeeschGGC::getTileType() { return 3040; }

int CHeeschGGC::getTypeFlag() { return 0; }

void CHeeschGGC::constrainVertices() {
    // Edge 2's chord stays along the glide axis and vertex 1 on its
    // perpendicular bisector.  Dragging vertex 1 first swings vertex 2 to
    // the mirror image of vertex 0 across the axis through vertex 1.
    const int g = m_mainGlideAxisDirection;
    const int s = m_selectedEdge;
    if (s == 1) reflectVertexAcrossAxis(0, 2, 1, swapGlideAxis(g));
    if (s != 0)
        projectOntoAxisLine(2, 0, g);
    else
        projectOntoAxisLine(0, 2, g);
    projectOntoBisector(1, 0, 2);
}

void CHeeschGGC::computeCopyTransforms() {
    // Copy 1: the glide carrying edge 0 onto edge 1.  Copy 3: the half turn
    // about the centre of edge 2.  Copy 2: that half turn, then the glide.
    Matrix3x3 copies[4];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[1], copies[1]);
    multiplyMatrix(m_edgeTransform[1], m_edgeTransform[2], copies[2]);
    copyMatrix(m_edgeTransform[2], copies[3]);
    for (int c = 0; c < 4 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschGGC::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    if (m_numTilesNeeded < 3) return;
    TilePoint c2[MAX_TILE_EDGES];
    getCopyVertices(c2, 2);
    const CTileGeometry& t = m_masterTile;
    const TilePoint v0 = t.edges[0][0];
    t1h = t.edges[2][0].h - v0.h;
    t1v = t.edges[2][0].v - v0.v;
    t2h = c2[1].h - v0.h;
    t2v = c2[1].v - v0.v;
}

int CHeeschGGC::getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) {
    const int count = CHeeschBase::getGlideAxes(starts, ends, offsets);
    if (count < 1) return count;
    const CTileGeometry& t = m_masterTile;
    const TilePoint v0 = t.edges[0][0], v1 = t.edges[1][0], v2 = t.edges[2][0];
    const TilePoint axis{ends[0].h - starts[0].h, ends[0].v - starts[0].v};
    // The part of V1 - V0 across the axis.
    const TilePoint d{v1.h - v0.h, v1.v - v0.v};
    offsets[0] = partAcross(d, axis);
    starts[1] = TilePoint{v0.h + (v2.h - v0.h) / 4, v0.v + (v2.v - v0.v) / 4};
    ends[1] = TilePoint{starts[1].h + offsets[0].h, starts[1].v + offsets[0].v};
    offsets[1] = axis;
    return 2;
}

void CHeeschGGC::buildSpiralOrder(int) { applyGrowthTable(*this, kGrowthGGC); }
