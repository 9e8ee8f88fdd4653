#include "tile/types/CHeeschMCMC.h"

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TileTypeGeometry.h"

using namespace tile_types;

namespace {
const char* const kSource = "tile source/CHeeschMCMC";
}  // namespace

CHeeschMCMC::CHeeschMCMC() {
    // The edge relations and copies are those of TCTC; the mirror line runs
    // vertically through the middles of edges 0 and 2.
    setAllowedColorCounts({1, 2, 4});
    setNumberColors(2);

    setDefaultSquare(0);
    m_splitOffset = TilePoint{0, 0};

    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_numberMirrors = 1;
    m_mirrorVertex[0] = 0;
    m_mirrorVertex[1] = 2;
    m_mirrorVertex[2] = 1;

    m_isohedralNumber = 66;
    m_bGeometryChanged = 1;
}

int CHeeschMCMC::getTileType() { return 4140; }

int CHeeschMCMC::getTypeFlag() { return 0; }

void CHeeschMCMC::getMirrorLine(TilePoint& p0, TilePoint& p1, TilePoint& p2) {
    const CTileGeometry& t = m_masterTile;
    p0 = midpoint(t.edges[0][0], t.edges[1][0]);
    p1 = midpoint(t.edges[2][0], t.edges[3][0]);
    getVertex(p2, m_mirrorVertex[2]);
}

bool CHeeschMCMC::isMirrorEdge(int edge) { return edge == 3; }

bool CHeeschMCMC::getMirrorPartnerPoint(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    if (edge != 3) return false;
    outEdge = 1;
    outIndex = m_masterTile.edgePointCount[1] - index;
    return true;
}

bool CHeeschMCMC::getMirrorPartnerIndex(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    if (edge == 3) {
        outEdge = 1;
        outIndex = m_masterTile.edgePointCount[1] - index - 1;
        return true;
    }
    if (edge == 2) {
        outEdge = 0;
        return true;
    }
    return false;
}

void CHeeschMCMC::getInverseEdgeTransform(Matrix3x3 out, int edge, int point, int canonicalEdge,
                                          int) {
    if (edge < 0 || edge >= 6 || edge >= m_masterTile.numberEdges) {
        setIdentity(out);
        return;
    }
    // The first half of edge 3 mirrors the second half of edge 1, which edge
    // 1's half turn brings from its first half.
    Matrix3x3 relation;
    if (canonicalEdge == 1 && point < m_masterTile.edgePointCount[1] / 2)
        multiplyMatrix(m_edgeTransform[edge], m_edgeTransform[1], relation);
    else
        copyMatrix(m_edgeTransform[edge], relation);
    invertMatrix(relation, out);
}

void CHeeschMCMC::updateTile() {
    applyVertexRules();
    symmetrizeFirstEdge();
    CHeeschBase::updateTile();
    TilePoint p0, p1, p2;
    getMirrorLine(p0, p1, p2);
    deriveMirrorEdge(m_masterTile, 1, 3, p0.h, p0.v, p1.h, p1.v);
    m_bGeometryChanged = 0;
    makeSplineEdges();
    // The display copy's edge 3 is the mirror image of its smoothed edge 1.
    deriveMirrorEdge(m_displayTile, 1, 3, p0.h, p0.v, p1.h, p1.v);
    m_bDisplayDirty = 1;
}

void CHeeschMCMC::constrainVertices() {
    // A rectangle with edges 0 and 2 across the glide axis direction g; the
    // dragged vertex and its two neighbours' lines lead.
    if (!keepQuadRectangle(*this)) TV_ASSERT(false, kSource);
}
