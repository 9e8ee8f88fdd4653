/*
 * Places eight right isosceles triangles round vertex 1 and gives the two vectors that repeat this
 * block. The copy matrices come from vertex 1 and the transform of edge 0, and the lattice is
 * measured on the placed copies, so a changed tile is updated before they are read.
 */
#include "tile/types/CHeeschC4C4C.h"

#include "base/DeveloperFlags.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TurnGrowthTables.h"

CHeeschC4C4C::CHeeschC4C4C() {
    CTileGeometry& t = m_masterTile;
    t.numberEdges = 3;
    const int types[3] = {k2FoldEdge, k4FoldEdge, k4FoldEdge};
    const int partners[3] = {0, 2, 1};
    setEdgeRelations(3, types, partners);
    t.edgeType[3] = kNoEdge;
    t.associatedEdge[3] = 3;

    m_numTilesNeeded = 8;
    setAllowedColorCounts({1, 2, 4});
    CHeeschBase::setNumberColors(2);

    // These keep the vertex rule.
    t.edges[0][0] = TilePoint{0.3f, 0.3f};
    t.edges[1][0] = TilePoint{0.6f, 0.6f};
    t.edges[2][0] = TilePoint{0.3f, 0.6f};
    m_tileOffset = TilePoint{0, 0};
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;

    m_mainGlideAxisDirection = kNoGlideAxis;
    for (int i = 0; i < 3; i++) t.pointType[i][0] = k4FoldCentrePoint;
    m_labelEdgeOffset = 0;

    m_isohedralNumber = 79;
    m_bAllowRegularPolygon = 0;
    m_bGeometryChanged = 1;
}

int CHeeschC4C4C::getTileType() { return 3030; }

int CHeeschC4C4C::getTypeFlag() { return 0; }

void CHeeschC4C4C::constrainVertices() {
    // The right angle stays at vertex 2: vertex 1 follows vertex 0 unless
    // vertex 1 itself is dragged, in which case vertex 0 follows it.
    const int sigma = m_bClockwiseWinding ? -1 : 1;
    // The two turns are inverses, so the legs stay equal whichever end leads. With the flag clear,
    // (0.3, 0.3) about (0.3, 0.6) lands on (0.6, 0.6).
    if (m_selectedEdge == 1 && m_selectedPoint == 0)
        rotateVertexAbout(1, 2, 0, sigma * 90);
    else
        rotateVertexAbout(0, 2, 1, -sigma * 90);
}

bool CHeeschC4C4C::setNumberColors(int n) {
    if (genericTestFlag && n == 4) {
        // A copy and its half turn get different colours, while copies two apart in each half
        // share one: 4 and 6 get 2.
        static const int kPaired[8] = {0, 1, 0, 1, 2, 3, 2, 3};
        m_numberColors = 4;
        for (int i = 0; i < 8; i++) m_copyColor[i] = kPaired[i];
        return true;
    }
    return CHeeschBase::setNumberColors(n);
}

void CHeeschC4C4C::computeCopyTransforms() {
    // Four quarter-turn positions about vertex 1, each with its half turn
    // across the hypotenuse.
    const TilePoint v1 = m_masterTile.edges[1][0];
    Matrix3x3 copies[8];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[0], copies[1]);
    for (int q = 1; q < 4; q++) {
        makeRotation(copies[2 * q], (float)(90 * q), v1);
        // Even copies are pure turns about vertex 1, odd ones their half-turn partners: q = 3
        // fills 6 and 7.
        multiplyMatrix(copies[2 * q], m_edgeTransform[0], copies[2 * q + 1]);
    }
    for (int c = 0; c < 8 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschC4C4C::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    // Copy 6 needs seven tiles; with fewer, the outputs stay unwritten.
    if (m_numTilesNeeded < 7) return;
    TilePoint c2[MAX_TILE_EDGES], c6[MAX_TILE_EDGES];
    getCopyVertices(c2, 2);
    getCopyVertices(c6, 6);
    const TilePoint v0 = m_masterTile.edges[0][0];
    // Turns of 90 and 270 degrees make the vectors perpendicular. From the starting vertices each
    // is 0.6 long, and the 0.36 cell holds eight triangles of 0.045.
    t1h = c2[0].h - v0.h;
    t1v = c2[0].v - v0.v;
    t2h = c6[0].h - v0.h;
    t2v = c6[0].v - v0.v;
}

void CHeeschC4C4C::getTileCenter(TilePoint& centre) { centre = m_masterTile.edges[1][0]; }

void CHeeschC4C4C::buildSpiralOrder(int) { applyGrowthTable(*this, kGrowthC4C4C); }
