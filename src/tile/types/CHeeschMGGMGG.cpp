#include "tile/types/CHeeschMGGMGG.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/MidlineMirrorHexagon.h"
#include "tile/types/TileTypeGeometry.h"

using namespace tile_types;

CHeeschMGGMGG::CHeeschMGGMGG() {
    // The edge relations, copies, colours and default hexagon are those of
    // TG1G1TG2G2; the mirror line runs vertically through the middles of
    // edges 0 and 3.
    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_numberMirrors = 1;
    m_mirrorVertex[0] = 0;
    m_mirrorVertex[1] = 2;
    m_mirrorVertex[2] = 1;

    m_isohedralNumber = 12;
    m_bGeometryChanged = 1;
}

int CHeeschMGGMGG::getTileType() { return 6130; }

int CHeeschMGGMGG::getTypeFlag() { return 0; }

void CHeeschMGGMGG::getMirrorLine(TilePoint& p0, TilePoint& p1, TilePoint& p2) {
    getMidlineMirrorLine(*this, p0, p1, p2);
}

bool CHeeschMGGMGG::isMirrorEdge(int edge) { return edge > 3; }

bool CHeeschMGGMGG::getMirrorPartnerPoint(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    if (edge != 4 && edge != 5) return false;
    // Edge 5 mirrors edge 1; edge 4 mirrors edge 2, the glide image of edge
    // 1 point for point.
    outEdge = 1;
    outIndex = m_masterTile.edgePointCount[1] - index;
    return true;
}

bool CHeeschMGGMGG::getMirrorPartnerIndex(int edge, int index, int& outEdge, int& outIndex) {
    outEdge = edge;
    outIndex = index;
    if (edge != 4 && edge != 5) return false;
    outEdge = 1;
    outIndex = m_masterTile.edgePointCount[1] - index - 1;
    return true;
}

void CHeeschMGGMGG::getInverseEdgeTransform(Matrix3x3 out, int edge, int point, int canonicalEdge,
                                            int) {
    getMidlineInverseEdgeTransform(*this, out, edge, point, canonicalEdge);
}

void CHeeschMGGMGG::updateTile() { updateMidlineMirrorTile(*this); }

void CHeeschMGGMGG::constrainVertices() {
    // V0, V1, V3 and V4 stay a rectangle with V0V1 and V3V4 across the glide
    // axis direction, the side of the dragged vertex leading; the glide
    // apexes V2 and V5 stay on the perpendicular bisectors of the chords they
    // span (so adjacent glide edges keep chords of equal length) and mirror
    // images of each other.
    keepMidlineRectangle(*this);
    CTileGeometry& t = m_masterTile;
    TilePoint p0, p1, p2;
    getMirrorLine(p0, p1, p2);
    Matrix3x3 mirror;
    makeReflection(mirror, p0, p1);
    if (m_selectedEdge == 5) {
        projectOntoBisector(5, 0, 4);
        t.edges[2][0] = applyMatrix(mirror, t.edges[5][0]);
    } else {
        projectOntoBisector(2, 1, 3);
        t.edges[5][0] = applyMatrix(mirror, t.edges[2][0]);
    }
}
