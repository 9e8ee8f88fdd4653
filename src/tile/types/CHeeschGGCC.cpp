#include "tile/types/CHeeschGGCC.h"

#include <cmath>

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/GrowthTable.h"
#include "tile/types/TileTypeGeometry.h"

using namespace tile_types;

namespace {
// The growth order: (block, copy) of each order number, from the key tile
// outward.  The first entries are fixed; the rest were generated from the
// default tile's geometry (tests/tile/glide_growth_tables_test.cpp checks them).
const GrowthStep kGrowthSteps[] = {
#include "tile/types/CHeeschGGCC_growth.inc"
};
}  // namespace

CHeeschGGCC::CHeeschGGCC() {
    // Edges 0 and 1 are a glide pair; edges 2 and 3 are centrally symmetric.
    const int types[4] = {kGlideEdge, kGlideEdge, k2FoldEdge, k2FoldEdge};
    const int partners[4] = {1, 0, 2, 3};
    setQuadrilateralRelations(4, types, partners);

    // One block: four copies; the colours stay those of the base.
    m_numTilesNeeded = 4;

    m_mainGlideAxisDirection = kXEqsYGlide;
    setDefaultSquare(45);
    m_splitOffset = TilePoint{0, 0};
    m_splitVertex = 0;

    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_labelEdgeOffset = 2;

    // Called by name: the turned square is put on the rule at once and the
    // growth order is this type's from the start.
    CHeeschGGCC::constrainVertices();
    CHeeschGGCC::buildSpiralOrder(100);

    m_isohedralNumber = 53;
    m_bAllowRegularPolygon = 1;
    m_bGeometryChanged = 1;
}

int CHeeschGGCC::getTileType() { return 4070; }

int CHeeschGGCC::getTypeFlag() { return 0; }

void CHeeschGGCC::constrainVertices() {
    const int g = m_mainGlideAxisDirection;
    const int s = m_selectedEdge;
    // A dragged vertex 1 carries vertex 2 along: V0 and V2 stay mirror images
    // across the line through V1 perpendicular to the axis.
    if (s == 1) reflectVertexAcrossAxis(0, 2, 1, swapGlideAxis(g));
    // The diagonal V0V2 runs along the glide axis; the undragged end follows.
    if (s == 2)
        projectOntoAxisLine(0, 2, g);
    else if (s == 0)
        projectOntoAxisLine(2, 0, g);
    // V1 on its perpendicular bisector gives the glide chords equal length.
    projectOntoBisector(1, 0, 2);
}

void CHeeschGGCC::computeCopyTransforms() {
    // Copy 1 lies across edge 0 (the glide carrying edge 0 onto edge 1),
    // copy 3 across edge 3 (its half turn), copy 2 across edge 2 of copy 1.
    Matrix3x3 copies[4];
    setIdentity(copies[0]);
    copyMatrix(m_edgeTransform[1], copies[1]);
    multiplyMatrix(m_edgeTransform[1], m_edgeTransform[2], copies[2]);
    copyMatrix(m_edgeTransform[3], copies[3]);
    for (int c = 0; c < 4 && c < m_numTilesNeeded; c++) setCopyMatrix(copies[c], c);
}

void CHeeschGGCC::getTranslationVectors(float& t1h, float& t1v, float& t2h, float& t2v) {
    if (m_bGeometryChanged) updateTile();
    TilePoint c2[MAX_TILE_EDGES], c3[MAX_TILE_EDGES];
    getCopyVertices(c2, 2);
    getCopyVertices(c3, 3);
    const CTileGeometry& t = m_masterTile;
    t1h = c2[0].h - c3[1].h;
    t1v = c2[0].v - c3[1].v;
    t2h = t.edges[2][0].h - t.edges[0][0].h;
    t2v = t.edges[2][0].v - t.edges[0][0].v;
}

void CHeeschGGCC::levelFirstEdge() {
    // Edge 0 is laid at +45 degrees, the slope of the default tile, and the
    // glide axis is set back to vertical.  The divisor is the rounded 1.414
    // of the stored tiles.
    CTileGeometry& t = m_masterTile;
    const TilePoint v0 = t.edges[0][0], v1 = t.edges[1][0];
    const double dh = (double)v1.h - v0.h, dv = (double)v1.v - v0.v;
    const double d = std::sqrt(dh * dh + dv * dv) / 1.414;
    t.edges[1][0].h = (float)(v0.h + d);
    t.edges[1][0].v = (float)(v0.v + d);
    m_mainGlideAxisDirection = kXEqsZeroGlide;
}

int CHeeschGGCC::getGlideAxes(TilePoint starts[], TilePoint ends[], TilePoint offsets[]) {
    const int count = CHeeschBase::getGlideAxes(starts, ends, offsets);
    if (count < 1) return count;
    const CTileGeometry& t = m_masterTile;
    const TilePoint v1 = t.edges[1][0], v3 = t.edges[3][0];
    // The axis repeats across itself by the part of V1 - V3 perpendicular to
    // it.
    const TilePoint dir{ends[0].h - starts[0].h, ends[0].v - starts[0].v};
    const TilePoint w{v1.h - v3.h, v1.v - v3.v};
    offsets[0] = partAcross(w, dir);
    // A second axis, of the glides the half turns make, runs across the
    // first through the middle of V1V3.
    starts[1] = TilePoint{(v1.h + v3.h) / 2, (v1.v + v3.v) / 2};
    ends[1] = TilePoint{starts[1].h + offsets[0].h, starts[1].v + offsets[0].v};
    offsets[1] = dir;
    return 2;
}

bool CHeeschGGCC::getRepeatParallelogram(TilePoint corners[4]) {
    if (m_bGeometryChanged) updateTile();
    const CTileGeometry& t = m_masterTile;
    const TilePoint p2 = edgeCentrePoint(t, 2), p3 = edgeCentrePoint(t, 3);
    const TilePoint r{(p2.h + p3.h) / 2, (p2.v + p3.v) / 2};
    const TilePoint v0 = t.edges[0][0], v1 = t.edges[1][0], v2 = t.edges[2][0],
                    v3 = t.edges[3][0];
    const TilePoint d{v2.h - v0.h, v2.v - v0.v};
    const TilePoint w{v3.h - v1.h, v3.v - v1.v};
    // W: the part of V3 - V1 across the diagonal V0V2 (the true projection,
    // so that the cell stays right when the axis is turned or reversed).
    const float dd = d.h * d.h + d.v * d.v;
    const float k = dd > 0 ? (w.h * d.h + w.v * d.v) / dd : 0;
    const TilePoint W{w.h - k * d.h, w.v - k * d.v};
    corners[0] = TilePoint{r.h - d.h / 2 - W.h / 4, r.v - d.v / 2 - W.v / 4};
    corners[1] = TilePoint{r.h - 3 * W.h / 4, r.v - 3 * W.v / 4};
    corners[2] = TilePoint{r.h + d.h / 2 - W.h / 4, r.v + d.v / 2 - W.v / 4};
    corners[3] = TilePoint{r.h + W.h / 4, r.v + W.v / 4};
    return true;
}

void CHeeschGGCC::buildSpiralOrder(int) { applyGrowthTable(*this, tableOf(kGrowthSteps)); }
