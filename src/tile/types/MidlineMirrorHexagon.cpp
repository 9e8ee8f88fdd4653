/*
 * Keeps a hexagon symmetric about the line through the middles of V0V1 and V3V4.
 * keepMidlineRectangle squares up V0, V1, V3 and V4 around the dragged one;
 * updateMidlineMirrorTile then takes the mirror line from the tile and reflects edges 1 and 2 onto
 * 5 and 4. The inverse edge transform leads from a point on an edge back to its source. The
 * functions keep no state of their own: all of it lives in the tile passed in.
 */
#include "tile/types/MidlineMirrorHexagon.h"

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/types/TileTypeGeometry.h"
#include "tile/heesch_base.h"

using namespace tile_types;

void getMidlineMirrorLine(CHeeschBase& tile, TilePoint& p0, TilePoint& p1, TilePoint& p2) {
    const CTileGeometry& t = tile.m_masterTile;
    p0 = midpoint(t.edges[0][0], t.edges[1][0]);
    p1 = midpoint(t.edges[3][0], t.edges[4][0]);
    tile.getVertex(p2, tile.m_mirrorVertex[2]);
}

void keepMidlineRectangle(CHeeschBase& tile) {
    const int g = tile.m_mainGlideAxisDirection;
    const int across = CHeeschBase::swapGlideAxis(g);
    switch (tile.m_selectedEdge) {
        case 0:
            // From V0, the edge V0V1 is set first, then the sides V0V4 and V1V3, and V3V4 last,
            // once both its ends have been visited.
            tile.projectOntoAxisLine(0, 1, across);
            tile.projectOntoAxisLine(0, 4, g);
            tile.projectOntoAxisLine(1, 3, g);
            tile.projectOntoAxisLine(3, 4, across);
            break;
        case 1:
            tile.projectOntoAxisLine(1, 0, across);
            tile.projectOntoAxisLine(0, 4, g);
            tile.projectOntoAxisLine(1, 3, g);
            tile.projectOntoAxisLine(3, 4, across);
            break;
        case 3:
            tile.projectOntoAxisLine(3, 4, across);
            tile.projectOntoAxisLine(4, 0, g);
            tile.projectOntoAxisLine(3, 1, g);
            tile.projectOntoAxisLine(0, 1, across);
            break;
        case 4:
            tile.projectOntoAxisLine(4, 3, across);
            tile.projectOntoAxisLine(4, 0, g);
            tile.projectOntoAxisLine(3, 1, g);
            tile.projectOntoAxisLine(0, 1, across);
            break;
        default:
            break;
    }
}

void getMidlineInverseEdgeTransform(CHeeschBase& tile, Matrix3x3 out, int edge, int point,
                                    int canonicalEdge) {
    const CTileGeometry& t = tile.m_masterTile;
    if (edge < 0 || edge >= 6 || edge >= t.numberEdges) {
        setIdentity(out);
        return;
    }
    Matrix3x3 relation;
    // With 8 points on source edge 1, points 0 to 3 go through the transform of edge 1 and then
    // that of `edge`; points 4 to 7 use that of `edge` alone.
    if ((canonicalEdge == 1 || canonicalEdge == 2) && point < t.edgePointCount[canonicalEdge] / 2)
        multiplyMatrix(tile.m_edgeTransform[edge], tile.m_edgeTransform[canonicalEdge], relation);
    else
        copyMatrix(tile.m_edgeTransform[edge], relation);
    invertMatrix(relation, out);
}

void updateMidlineMirrorTile(CHeeschBase& tile) {
    tile.applyVertexRules();
    tile.symmetrizeFirstEdge();
    tile.CHeeschBase::updateTile();
    CTileGeometry& t = tile.m_masterTile;
    TilePoint p0, p1, p2;
    // The line is read after the base update, because the vertex rules may have moved the vertices
    // it runs between.
    tile.getMirrorLine(p0, p1, p2);
    Matrix3x3 mirror;
    makeReflection(mirror, p0, p1);
    t.edges[5][0] = applyMatrix(mirror, t.edges[2][0]);
    tile.deriveMirrorEdge(t, 1, 5, p0.h, p0.v, p1.h, p1.v);
    tile.deriveMirrorEdge(t, 2, 4, p0.h, p0.v, p1.h, p1.v);
    tile.m_bGeometryChanged = 0;
    tile.makeSplineEdges();
    // The display copy's edges 5 and 4 are the mirror images of its
    // smoothed edges 1 and 2.
    tile.deriveMirrorEdge(tile.m_displayTile, 1, 5, p0.h, p0.v, p1.h, p1.v);
    tile.deriveMirrorEdge(tile.m_displayTile, 2, 4, p0.h, p0.v, p1.h, p1.v);
    tile.m_bDisplayDirty = 1;
}
