/*
 * Keeps a four-edged tile a rhombus and fills edges 1, 2 and 3 by reflecting edge 0 in the two
 * diagonals. constrainVertices restores the rhombus around a dragged vertex, while updateTile runs
 * the base update, derives the mirrored edges and has the splines made. getInverseEdgeTransform
 * works the other way, from a point on an edge back to the canonical edge.
 */
#include "tile/types/CHeeschCSS.h"

#include "geometry/MatrixAndGeomUtilities.h"

CHeeschCSS::CHeeschCSS() {
    CTileGeometry& t = m_masterTile;
    // The edge relations and copies are those of CCCC; the mirror lines are
    // the vertical diagonal V0V2 and the horizontal diagonal V1V3.
    t.edges[0][0] = TilePoint{0.5f, 0.25f};
    t.edges[1][0] = TilePoint{0.75f, 0.5f};
    t.edges[2][0] = TilePoint{0.5f, 0.75f};
    t.edges[3][0] = TilePoint{0.25f, 0.5f};

    m_mainGlideAxisDirection = kXEqsZeroGlide;
    m_numberMirrors = 2;
    // The first two entries are the ends of the mirror diagonal, the third a vertex off it;
    // getSecondMirrorLine returns its points in the same order.
    m_mirrorVertex[0] = 0;
    m_mirrorVertex[1] = 2;
    m_mirrorVertex[2] = 1;

    m_isohedralNumber = 74;
    m_bGeometryChanged = 1;
}

int CHeeschCSS::getTileType() { return 3180; }

int CHeeschCSS::getTypeFlag() { return 0; }

void CHeeschCSS::getSecondMirrorLine(TilePoint& p0, TilePoint& p1, TilePoint& p2) {
    getVertex(p0, 1);
    getVertex(p1, 3);
    getVertex(p2, 0);
}

void CHeeschCSS::updateTile() {
    CHeeschBase::updateTile();
    applySpecialEdges(m_masterTile);
    m_bGeometryChanged = 0;
    makeSplineEdges();
    m_bDisplayDirty = 1;
}

void CHeeschCSS::getHalfTileBounds(int copy, float rect[4]) {
    CTileGeometry t;
    getCopyTile(t, copy);
    const TilePoint centre{(t.edges[0][0].h + t.edges[2][0].h) / 2,
                           (t.edges[0][0].v + t.edges[2][0].v) / 2};
    // The box grows from the crossing of the diagonals. With the default vertices and a straight
    // edge 0 it becomes {0.5, 0.25, 0.75, 0.5}.
    float r[4] = {centre.h, centre.v, centre.h, centre.v};
    auto add = [&r](const TilePoint& p) {
        if (p.h < r[0]) r[0] = p.h;
        if (p.v < r[1]) r[1] = p.v;
        if (p.h > r[2]) r[2] = p.h;
        if (p.v > r[3]) r[3] = p.v;
    };
    int count = t.edgePointCount[0];
    if (count < 1) count = 1;
    if (count > MAX_POINTS) count = MAX_POINTS;
    for (int j = 0; j < count; j++) add(t.edges[0][j]);
    add(t.edges[1][0]);
    for (int k = 0; k < 4; k++) rect[k] = r[k];
}

void CHeeschCSS::constrainVertices() {
    // A rhombus: V0V2 along the glide axis direction g, V1V3 across it, each
    // diagonal the perpendicular bisector of the other.  The diagonal of the
    // dragged vertex leads.
    const int g = m_mainGlideAxisDirection;
    const int across = swapGlideAxis(g);
    // The bisector step needs both ends of the leading diagonal in place, and the reflection needs
    // the vertex just put on the bisector. Moving V1 from the default to (0.9, 0.5) puts V2 at
    // (0.575, 0.75) and V0 at (0.575, 0.25).
    switch (m_selectedEdge) {
        case 1:
            projectOntoAxisLine(3, 1, across);
            projectOntoBisector(2, 1, 3);
            reflectVertexAcrossAxis(2, 0, 1, across);
            break;
        case 3:
            projectOntoAxisLine(1, 3, across);
            projectOntoBisector(0, 1, 3);
            reflectVertexAcrossAxis(0, 2, 1, across);
            break;
        case 0:
            projectOntoAxisLine(2, 0, g);
            projectOntoBisector(1, 0, 2);
            reflectVertexAcrossAxis(1, 3, 0, g);
            break;
        case 2:
            projectOntoAxisLine(0, 2, g);
            projectOntoBisector(3, 0, 2);
            reflectVertexAcrossAxis(3, 1, 0, g);
            break;
        default:
            break;
    }
}

void CHeeschCSS::getInverseEdgeTransform(Matrix3x3 out, int edge, int point, int canonicalEdge,
                                         int) {
    if (edge < 0 || edge >= 6 || edge >= m_masterTile.numberEdges) {
        setIdentity(out);
        return;
    }
    // Integer division: of 5 points, 0 and 1 are the first half.
    const bool firstHalf = point < m_masterTile.edgePointCount[edge] / 2;
    Matrix3x3 relation;
    if (edge == 2) {
        // Edge 2 is edge 0 mirrored in both diagonals, point for point; its
        // second half comes from edge 0's first half through edge 0's half
        // turn.
        multiplyMatrix(m_edgeTransform[2], m_edgeTransform[1], relation);
        if (!firstHalf) {
            Matrix3x3 withHalfTurn;
            multiplyMatrix(relation, m_edgeTransform[0], withHalfTurn);
            copyMatrix(withHalfTurn, relation);
        }
    } else if (firstHalf && canonicalEdge >= 0 && canonicalEdge < 6) {
        // A single reflection reverses direction: edge 0 mirrored in V1V3 runs from V2 to V1. The
        // first half of edge 1 or 3 therefore matches edge 0's second half and needs the half turn
        // before the mirror.
        multiplyMatrix(m_edgeTransform[edge], m_edgeTransform[canonicalEdge], relation);
    } else {
        copyMatrix(m_edgeTransform[edge], relation);
    }
    invertMatrix(relation, out);
}

void CHeeschCSS::applySpecialEdges(CTileGeometry& tile) {
    TilePoint a0, a1, a2, b0, b1, b2;
    getMirrorLine(a0, a1, a2);
    getSecondMirrorLine(b0, b1, b2);
    deriveMirrorEdge(tile, 0, 3, a0.h, a0.v, a1.h, a1.v);
    deriveMirrorEdge(tile, 0, 1, b0.h, b0.v, b1.h, b1.v);
    // Must come after edge 1 is derived, as edge 2 is made from it.
    deriveMirrorEdge(tile, 1, 2, a0.h, a0.v, a1.h, a1.v);
}
