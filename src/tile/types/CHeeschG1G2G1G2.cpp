#include "tile/types/CHeeschG1G2G1G2.h"

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TileTypeGeometry.h"

using namespace tile_types;

namespace {
const char* const kSource = "tile source/CHeeschG1G2G1G2";
}

CHeeschG1G2G1G2::CHeeschG1G2G1G2() {
    CTileGeometry& t = m_masterTile;
    // Edges 0 and 2, and 1 and 3, are glide pairs.
    const int types[4] = {kGlideEdge, kGlideEdge, kGlideEdge, kGlideEdge};
    const int partners[4] = {2, 3, 0, 1};
    setQuadrilateralRelations(4, types, partners);
    // The slot after the last edge holds the split-mode diagonal.
    t.edgeType[4] = kNoEdge;
    t.associatedEdge[4] = 4;

    // One block: four copies; the colours stay those of the base.
    m_numTilesNeeded = 4;

    setDefaultSquare(0);
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;

    m_mainGlideAxisDirection = kXEqsZeroGlide;
    // Every vertex is a half-turn centre of the tiling.
    for (int i = 0; i < 4; i++) t.pointType[i][0] = k2FoldCentrePoint;
    m_labelEdgeOffset = 0;

    m_isohedralNumber = 52;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschG1G2G1G2::getTileType() { return 4090; }

int CHeeschG1G2G1G2::getTypeFlag() { return 1; }

void CHeeschG1G2G1G2::constrainVertices() {
    // The two edges at the dragged vertex are put across and along the glide
    // axis; the opposite vertex completes the rectangle.
    if (!keepQuadRectangle(*this)) TV_ASSERT(false, kSource);
}

void CHeeschG1G2G1G2::computeCopyTransforms() {
    // Copy 3 lies across edge 2 (the glide carrying edge 0 onto edge 2),
    // copy 2 is the half turn about vertex 2, copy 1 that half turn of
    // copy 3.
    const TilePoint v2 = m_masterTile.edges[2][0];
    Matrix3x3 copies[4];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[2], copies[3]);
    makeRotation(copies[2], 180, v2);
    multiplyMatrix(copies[2], copies[3], copies[1]);
    for (int c = 0; c < 4 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}
