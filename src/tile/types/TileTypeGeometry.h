// Small point and matrix helpers that the tile types write their vertex
// rules, copy transforms, glide axes and repeat parallelograms with.
#pragma once

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace tile_types {

inline TilePoint midpoint(const TilePoint& a, const TilePoint& b) {
    return TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
}

// p mapped by m.
inline TilePoint applyMatrix(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// m followed by the translation by k t.
inline void shiftedMatrix(const Matrix3x3 m, const TilePoint& t, float k, Matrix3x3 out) {
    copyMatrix(m, out);
    out[2] += k * t.h;
    out[5] += k * t.v;
}

// The vector p turned about the origin by whole degrees.
inline TilePoint turned(TilePoint p, int degrees) {
    rotatePoint(p, TilePoint{0, 0}, degrees);
    return p;
}

// The middle point of edge e (the centre of a C edge), its point count kept
// within 1..MAX_POINTS.
inline TilePoint edgeCentrePoint(const CTileGeometry& t, int e) {
    int count = t.edgePointCount[e];
    if (count < 1) count = 1;
    if (count > MAX_POINTS) count = MAX_POINTS;
    return t.edges[e][count / 2];
}

// The centre point of a C edge: the chord midpoint while the edge has not
// been derived yet.
inline TilePoint halfTurnCentre(const CTileGeometry& t, int e) {
    const int count = t.edgePointCount[e];
    if (count >= 2 && count <= MAX_POINTS) return t.edges[e][count / 2];
    const TilePoint a = t.edges[e][0], b = t.edges[(e + 1) % t.numberEdges][0];
    return TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
}

// The part of d across the direction w: d less its projection onto w.
inline TilePoint partAcross(const TilePoint& d, const TilePoint& w) {
    TilePoint along;
    projectVector(d, w, along);
    return TilePoint{d.h - along.h, d.v - along.v};
}

// How far a family of glide axes along start-end repeats across itself: the
// part of half the tile's first lattice vector across the axis.
inline TilePoint halfLatticeStepAcross(CHeeschBase& tile, const TilePoint& start,
                                       const TilePoint& end) {
    float l1h = 0, l1v = 0, l2h = 0, l2v = 0;
    tile.getTranslationVectors(l1h, l1v, l2h, l2v);
    return partAcross(TilePoint{l1h / 2, l1v / 2}, TilePoint{end.h - start.h, end.v - start.v});
}

// The rectangle rule of the quadrilaterals G1G2G1G2 and MCMC: the two edges
// at the dragged vertex are put across and along the glide axis direction
// and the opposite vertex completes the rectangle.  False, changing nothing,
// when the selected edge is not a vertex of the quadrilateral.
inline bool keepQuadRectangle(CHeeschBase& tile) {
    const int g = tile.m_mainGlideAxisDirection;
    const int across = CHeeschBase::swapGlideAxis(g);
    CTileGeometry& t = tile.m_masterTile;
    TilePoint* v[4];
    for (int i = 0; i < 4; i++) v[i] = &t.edges[i][0];
    // V(target) = V(from) + (V(plus) - V(minus)).
    auto complete = [&](int target, int from, int plus, int minus) {
        v[target]->h = v[from]->h + (v[plus]->h - v[minus]->h);
        v[target]->v = v[from]->v + (v[plus]->v - v[minus]->v);
    };
    switch (tile.m_selectedEdge) {
        case 0:
            tile.projectOntoAxisLine(0, 1, across);
            tile.projectOntoAxisLine(0, 3, g);
            complete(2, 3, 1, 0);
            return true;
        case 1:
            tile.projectOntoAxisLine(1, 0, across);
            tile.projectOntoAxisLine(1, 2, g);
            complete(3, 2, 0, 1);
            return true;
        case 2:
            tile.projectOntoAxisLine(2, 1, g);
            tile.projectOntoAxisLine(2, 3, across);
            complete(0, 3, 1, 2);
            return true;
        case 3:
            tile.projectOntoAxisLine(3, 0, g);
            tile.projectOntoAxisLine(3, 2, across);
            complete(1, 0, 2, 3);
            return true;
        default:
            return false;
    }
}

// The six copies of a hexagon block with a translation pair (edges 0 and 3)
// and two glide pairs (TG1G1TG2G2, TG1G2TG2G1).  t: the translation of edge
// 0 onto edge 3.  Copies 3 and 2, 4 lie across edge 5 and are its glide
// moved by 0, -t and +t; copies 1 and 5 are the key tile moved by -t and +t.
inline void setTranslationGlideHexagonCopies(CHeeschBase& tile) {
    const TilePoint t{tile.m_edgeTransform[3][2], tile.m_edgeTransform[3][5]};
    const Matrix3x3& E3 = tile.m_edgeTransform[3];
    const Matrix3x3& E5 = tile.m_edgeTransform[5];
    Matrix3x3 copies[6];
    setIdentity(copies[0]);
    setIdentity(copies[1]);
    copies[1][2] = -t.h;
    copies[1][5] = -t.v;
    copyMatrix(E5, copies[2]);
    copies[2][2] -= t.h;
    copies[2][5] -= t.v;
    copyMatrix(E5, copies[3]);
    multiplyMatrix(E3, E5, copies[4]);
    copyMatrix(E3, copies[5]);
    for (int c = 0; c < 6 && c < tile.m_numTilesNeeded; c++) tile.setCopyMatrix(copies[c], c);
}

}  // namespace tile_types
