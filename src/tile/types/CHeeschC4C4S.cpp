#include "tile/types/CHeeschC4C4S.h"

#include "tile/types/TileTypeGeometry.h"

using namespace tile_types;

namespace {
// p turned a quarter turn about c, counter-clockwise (x, y up) when ccw.
// Exact: a quarter turn only swaps and negates the offsets.
TilePoint quarterTurnAbout(const TilePoint& c, const TilePoint& p, bool ccw) {
    const float dh = p.h - c.h, dv = p.v - c.v;
    return ccw ? TilePoint{c.h - dv, c.v + dh} : TilePoint{c.h + dv, c.v - dh};
}
}  // namespace

CHeeschC4C4S::CHeeschC4C4S() {
    // The edge relations, copies and colours are those of C4C4C4C4; the
    // diagonal V0V2 is the mirror line and runs along the x = y direction.
    m_mainGlideAxisDirection = kXEqsYGlide;
    m_numberMirrors = 1;
    m_mirrorVertex[0] = 0;
    m_mirrorVertex[1] = 2;
    m_mirrorVertex[2] = 1;
    m_bKeepAspect = 1;

    m_isohedralNumber = 71;
    m_bGeometryChanged = 1;
}

int CHeeschC4C4S::getTileType() { return 3140; }

int CHeeschC4C4S::getTypeFlag() { return 0; }

void CHeeschC4C4S::updateTile() {
    CHeeschBase::updateTile();
    applySpecialEdges(m_masterTile);
    m_bGeometryChanged = 0;
    makeSplineEdges();
    m_bDisplayDirty = 1;
}

void CHeeschC4C4S::constrainVertices() {
    // The tile stays a square whose diagonal V0V2 runs along the glide axis
    // direction g and V1V3 across it.  The diagonal through the dragged
    // vertex leads; the other one is its quarter turns about the centre.
    CTileGeometry& t = m_masterTile;
    const int g = m_mainGlideAxisDirection;
    const int across = swapGlideAxis(g);
    // sigma = -1 while the winding flag is set: the turn by -sigma 90 is then
    // counter-clockwise.
    const bool minusSigmaIsCcw = m_bClockwiseWinding != 0;
    const int s = m_selectedEdge;
    if (s == 0 || s == 2) {
        if (s == 0)
            projectOntoAxisLine(2, 0, g);
        else
            projectOntoAxisLine(0, 2, g);
        const TilePoint m = midpoint(t.edges[0][0], t.edges[2][0]);
        const TilePoint v0 = t.edges[0][0];
        t.edges[1][0] = quarterTurnAbout(m, v0, minusSigmaIsCcw);
        t.edges[3][0] = quarterTurnAbout(m, v0, !minusSigmaIsCcw);
    } else {
        if (s == 1)
            projectOntoAxisLine(3, 1, across);
        else
            projectOntoAxisLine(1, 3, across);
        const TilePoint m = midpoint(t.edges[1][0], t.edges[3][0]);
        const TilePoint v1 = t.edges[1][0];
        t.edges[2][0] = quarterTurnAbout(m, v1, minusSigmaIsCcw);
        t.edges[0][0] = quarterTurnAbout(m, v1, !minusSigmaIsCcw);
    }
}

void CHeeschC4C4S::applySpecialEdges(CTileGeometry& tile) {
    // Edges 3 and 2 are the mirror images of edges 0 and 1 in the diagonal.
    TilePoint p0, p1, p2;
    getMirrorLine(p0, p1, p2);
    deriveMirrorEdge(tile, 0, 3, p0.h, p0.v, p1.h, p1.v);
    deriveMirrorEdge(tile, 1, 2, p0.h, p0.v, p1.h, p1.v);
}
