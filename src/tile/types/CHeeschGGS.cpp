#include "tile/types/CHeeschGGS.h"

CHeeschGGS::CHeeschGGS() {
    // The edge relations, copies and the vertical glide axis are those of
    // G1G1G2G2; the mirror line is the diagonal from vertex 3 to vertex 1.
    m_numberMirrors = 1;
    m_mirrorVertex[0] = 3;
    m_mirrorVertex[1] = 1;
    m_mirrorVertex[2] = 0;
    m_mainGlideAxisDirection = kXEqsZeroGlide;

    m_isohedralNumber = 68;
    m_bGeometryChanged = 1;
}

int CHeeschGGS::getTileType() { return 3150; }

int CHeeschGGS::getTypeFlag() { return 0; }

// Every vertex may be dragged.
bool CHeeschGGS::canEditEdge(int) { return true; }

void CHeeschGGS::updateTile() {
    // The base derivation has already cleared the geometry flag.
    CHeeschBase::updateTile();
    applySpecialEdges(m_masterTile);
    makeSplineEdges();
    m_bDisplayDirty = 1;
}

void CHeeschGGS::constrainVertices() {
    // A rhombus: the diagonal V3V1 along the glide axis direction g, the
    // diagonal V0V2 across it, each the perpendicular bisector of the other.
    // The diagonal of the dragged vertex leads.
    const int g = m_mainGlideAxisDirection;
    const int across = swapGlideAxis(g);
    const int s = m_selectedEdge;
    if (s == 1 || s == 3) {
        if (s == 1)
            projectOntoAxisLine(3, 1, g);
        else
            projectOntoAxisLine(1, 3, g);
        projectOntoBisector(0, 3, 1);
        reflectVertexAcrossAxis(0, 2, 1, g);
    } else {
        if (s == 2) projectOntoAxisLine(0, 2, across);
        if (s == 0) projectOntoAxisLine(2, 0, across);
        projectOntoBisector(1, 2, 0);
        reflectVertexAcrossAxis(1, 3, 0, across);
    }
}

void CHeeschGGS::applySpecialEdges(CTileGeometry& tile) {
    // Edges 1 and 2 are the mirror images of edges 0 and 3 in the diagonal.
    TilePoint p0, p1, p2;
    getMirrorLine(p0, p1, p2);
    deriveMirrorEdge(tile, 0, 1, p0.h, p0.v, p1.h, p1.v);
    deriveMirrorEdge(tile, 3, 2, p0.h, p0.v, p1.h, p1.v);
}
