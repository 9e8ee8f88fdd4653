#include "tile/types/CHeeschMCCMCC.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/MidlineMirrorHexagon.h"
#include "tile/types/TileTypeGeometry.h"

using namespace tile_types;

CHeeschMCCMCC::CHeeschMCCMCC() {
    // The edge relations, copies, colours and default hexagon are those of
    // TCCTCC; the mirror line runs vertically through the middles of edges 0
    // and 3.
    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_numberMirrors = 1;
    m_mirrorVertex[0] = 0;
    m_mirrorVertex[1] = 2;
    m_mirrorVertex[2] = 1;

    m_isohedralNumber = 13;
    m_bGeometryChanged = 1;
}

int CHeeschMCCMCC::getTileType() { return 6120; }

int CHeeschMCCMCC::getTypeFlag() { return 0; }

void CHeeschMCCMCC::getMirrorLine(TilePoint& p0, TilePoint& p1, TilePoint& p2) {
    getMidlineMirrorLine(*this, p0, p1, p2);
}

bool CHeeschMCCMCC::isMirrorEdge(int edge) { return edge > 3; }

bool CHeeschMCCMCC::getMirrorPartnerPoint(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    if (edge == 5 || edge == 4) {
        outEdge = edge == 5 ? 1 : 2;
        outIndex = m_masterTile.edgePointCount[outEdge] - index;
        return true;
    }
    return false;
}

bool CHeeschMCCMCC::getMirrorPartnerIndex(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    if (edge == 5) {
        outEdge = 1;
        outIndex = m_masterTile.edgePointCount[1] - index - 1;
        return true;
    }
    if (edge == 4) {
        outEdge = 2;
        return true;
    }
    return false;
}

void CHeeschMCCMCC::getInverseEdgeTransform(Matrix3x3 out, int edge, int point, int canonicalEdge,
                                            int) {
    // A point of a mirrored edge whose source point lies in the second half
    // of its centrally symmetric source edge: that half is the half turn of
    // the first.
    getMidlineInverseEdgeTransform(*this, out, edge, point, canonicalEdge);
}

void CHeeschMCCMCC::updateTile() { updateMidlineMirrorTile(*this); }

void CHeeschMCCMCC::constrainVertices() {
    // V0, V1, V3 and V4 stay a rectangle with V0V1 and V3V4 across the glide
    // axis direction; the side of the dragged vertex leads.  V2 is free and
    // V5 its mirror image (updateTile places V5; a dragged V5 places V2).
    keepMidlineRectangle(*this);
    if (m_selectedEdge == 5) {
        CTileGeometry& t = m_masterTile;
        TilePoint p0, p1, p2;
        getMirrorLine(p0, p1, p2);
        Matrix3x3 mirror;
        makeReflection(mirror, p0, p1);
        t.edges[2][0] = applyMatrix(mirror, t.edges[5][0]);
    }
}

bool CHeeschMCCMCC::getRepeatParallelogram(TilePoint corners[4]) {
    if (m_bGeometryChanged) updateTile();
    const CTileGeometry& t = m_masterTile;
    const TilePoint c1 = edgeCentrePoint(t, 1), c2 = edgeCentrePoint(t, 2),
                    c4 = edgeCentrePoint(t, 4);
    const TilePoint along{2 * (c1.h - c2.h), 2 * (c1.v - c2.v)};
    corners[0] = c2;
    corners[1] = TilePoint{c2.h + along.h, c2.v + along.v};
    corners[3] = midpoint(c2, c4);
    corners[2] = TilePoint{corners[3].h + along.h, corners[3].v + along.v};
    return true;
}
