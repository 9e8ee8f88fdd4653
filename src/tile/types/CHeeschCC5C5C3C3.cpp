/*
 * Derives a pentagon in which edge 1 follows edge 0 by a fifth of a turn, while the rest uses the
 * inherited three-fold and half-turn derivations. updateTile runs the whole sequence itself:
 * vertices, then edges, then splines, and last a correction of the display copy. The vertices must
 * come first, because each edge is turned about a vertex already in place.
 */
#include "tile/types/CHeeschCC5C5C3C3.h"

#include <cmath>

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TileTypeGeometry.h"
#include "tile/types/TurnGrowthTables.h"

using namespace tile_types;

namespace {
const char* const kSource = "tile source/HeeschCC5C5C3C3";
}  // namespace

CHeeschCC5C5C3C3::CHeeschCC5C5C3C3() {
    CTileGeometry& t = m_masterTile;
    t.numberEdges = 5;
    // Edges 0 and 1 carry the three-fold type although their turn is 72 degrees, so code that goes
    // by edge type derives edge 1 wrongly until deriveC5Edge is applied to that record.
    const int types[5] = {k3FoldEdge, k3FoldEdge, k3FoldEdge, k3FoldEdge, k2FoldEdge};
    const int partners[5] = {1, 0, 3, 2, 4};
    setEdgeRelations(5, types, partners);
    m_splitOffset = m_tileOffset;
    m_splitVertex = 0;
    m_mainGlideAxisDirection = kNoGlideAxis;
    m_numTilesNeeded = 5;
    m_numberColors = 5;
    for (int i = 0; i < 6; i++) m_copyColor[i] = i;

    // Vertex 4 is placed by the first derivation.
    m_baseVertices[0] = TilePoint{0.25f, 0.25f};
    m_baseVertices[1] = TilePoint{0.5165f, 0.1f};
    m_baseVertices[2] = TilePoint{0.75f, 0.6f};
    m_baseVertices[3] = TilePoint{0.5f, 0.4f};
    m_tileOffset = TilePoint{0, 0};
    for (int i = 0; i < 5; i++) t.edges[i][0] = m_baseVertices[i];
    CHeeschCC5C5C3C3::buildSpiralOrder(100);
    setAllowedColorCounts({1, 6});
    m_edgeNumber[0] = 2;
    m_edgeNumber[1] = 1;
    t.pointType[0][0] = k6FoldCentrePoint;
    t.pointType[1][0] = k3FoldCentrePoint;
    t.pointType[2][0] = k6FoldCentrePoint;
    m_labelEdgeOffset = 2;
    m_bGeometryChanged = 1;
}

int CHeeschCC5C5C3C3::getTileType() { return 0; }

int CHeeschCC5C5C3C3::getTypeFlag() { return 0; }

bool CHeeschCC5C5C3C3::canEditEdge(int edge) {
    // V2 and V4 are left out because constrainVertices computes them from V0, V1 and V3, and a
    // drag of either would be overwritten.
    return edge == 0 || edge == 1 || edge == 3 || m_bDragAnyVertex;
}

void CHeeschCC5C5C3C3::constrainVertices() {
    CTileGeometry& t = m_masterTile;
    const bool cw = m_bClockwiseWinding != 0;
    TilePoint d =
        turned(TilePoint{t.edges[0][0].h - t.edges[1][0].h, t.edges[0][0].v - t.edges[1][0].v},
               cw ? -72 : 72);
    t.edges[2][0] = TilePoint{t.edges[1][0].h + d.h, t.edges[1][0].v + d.v};
    // Uses the V2 just placed, so the two derivations cannot be swapped.
    d = turned(TilePoint{t.edges[2][0].h - t.edges[3][0].h, t.edges[2][0].v - t.edges[3][0].v},
               cw ? -120 : 120);
    t.edges[4][0] = TilePoint{t.edges[3][0].h + d.h, t.edges[3][0].v + d.v};
}

void CHeeschCC5C5C3C3::deriveC5Edge(CTileGeometry& theTile, int srcEdgeIndex, int destEdgeIndex) {
    TV_ASSERT((srcEdgeIndex + 1) % theTile.numberEdges == destEdgeIndex, kSource);
    // The destination limit of 6 matches the six edge transforms that updateTile resets.
    if (srcEdgeIndex < 0 || srcEdgeIndex >= MAX_TILE_EDGES || destEdgeIndex < 0 ||
        destEdgeIndex >= 6 || theTile.numberEdges <= 0 || theTile.numberEdges > MAX_TILE_EDGES)
        return;
    theTile.pointType[destEdgeIndex][0] = k6FoldCentrePoint;
    int count = theTile.edgePointCount[srcEdgeIndex];
    // A count below 1 becomes 1, which leaves the edge with its start vertex alone and skips the
    // copy loop.
    if (count < 1) count = 1;
    if (count > MAX_POINTS) count = MAX_POINTS;
    theTile.edgePointCount[destEdgeIndex] = count;
    const float theta = m_bClockwiseWinding ? 1.2566371f : -1.2566371f;
    // A reference, so the turn is also stored as the transform of the destination edge.
    Matrix3x3& m = m_edgeTransform[destEdgeIndex];
    setIdentity(m);
    // With v pointing up, a positive theta turns clockwise, which fits the set winding flag.
    m[0] = std::cos(theta);
    m[1] = std::sin(theta);
    m[3] = -std::sin(theta);
    m[4] = std::cos(theta);
    const TilePoint c = theTile.edges[destEdgeIndex][0];
    // Fills in the shift that keeps the shared vertex in place; the loop below reads it from
    // elements 2 and 5.
    setFixedPoint(m, c.h, c.v);
    for (int i = 1; i < count; i++) {
        const TilePoint p = theTile.edges[srcEdgeIndex][i];
        // Edge 0 runs into the shared vertex and edge 1 runs away from it, so the order reverses:
        // with 5 points, source points 1, 2, 3, 4 land at 4, 3, 2, 1. Index 0 is the vertex itself
        // and is not written.
        theTile.edges[destEdgeIndex][count - i] =
            TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
        theTile.pointType[destEdgeIndex][count - i] = theTile.pointType[srcEdgeIndex][i];
    }
}

void CHeeschCC5C5C3C3::updateTile() {
    applyVertexRules();
    // Transforms that no derivation below fills, such as that of source edge 0, are left as the
    // identity.
    for (int i = 0; i < 6; i++) setIdentity(m_edgeTransform[i]);
    deriveC5Edge(m_masterTile, 0, 1);
    deriveC3Edge(m_masterTile, 2, 3);
    deriveCEdge(m_masterTile, 4);
    m_bGeometryChanged = 0;
    makeSplineEdges();
    // The display copy was derived by the edge types, which read edge 0 as a
    // 120-degree pair: derive its edge 1 again by the 72-degree turn (which
    // also restores the edge's transform).
    deriveC5Edge(m_displayTile, 0, 1);
    m_bDisplayDirty = 1;
    afterUpdate();
}

void CHeeschCC5C5C3C3::afterUpdate() {}

void CHeeschCC5C5C3C3::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    getLatticeFromCopy2(t1h, t1v, t2h, t2v);
}

// The growth order of the triangle type C3C3C serves this class too.
void CHeeschCC5C5C3C3::buildSpiralOrder(int) { applyGrowthTable(*this, kGrowthC3C3C); }
