// Drawing of edge lists: the laser-cut layout preview shows the collected
// edges and fills each placed tile copy with its colour.
#pragma once

#include <vector>

#include "geometry/TilePoint.h"

class CEdgeLists;
class CHeeschBase;

// The edges of a list at a level of detail: each edge as the list gives it
// (a morph list its morphed copy) simplified to within a quarter pixel at a
// scale (simplifyOutline of draw/OutlineDetail.h, both its ends kept).  A
// preview that draws and fills the same edges in every frame pays for far
// fewer points; an edge shared by two copies is simplified once, so their
// fills still meet along it.  Made again by every make(): the caller makes
// it whenever the edges or the scale change.
class EdgeListDetail {
public:
    // pixelsPerUnit: window pixels per unit of the edges' points; not above
    // 0 keeps every point.
    void make(CEdgeLists& edges, float pixelsPerUnit);
    int edgeCount() const { return m_start.empty() ? 0 : (int)m_start.size() - 1; }
    // The points kept in all edges.
    int pointCount() const { return (int)m_points.size(); }
    // Edge i's points and their count; null outside the list.
    const TilePoint* edge(int i, int& count) const;
    // Block b's outline from these edges, as CEdgeLists::getBlockOutline
    // gives it from the list's own (every edge's points but its last, each
    // edge the way round the block takes it); 0 when it does not fit.
    int blockOutline(const CEdgeLists& edges, int block, TilePoint* out, int maxPoints) const;

private:
    std::vector<TilePoint> m_points;
    std::vector<int> m_start;
};

// Every edge of the lists as a line strip through the 2x3 affine matrix
// (x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5), in the current colour.
// A morph list gives its morphed edges.
void drawEdgeLists(const float m[6], CEdgeLists& edges);
// Each placed copy's whole outline (room for MAX_BLOCK_OUTLINE_POINTS: a tile
// of 600-point edges has 2400) through the matrix, triangulated and filled
// in the fill colour of the copy's colour index (cyan when the tile has no
// colours, black when it has no fill colours set).  An outline the
// triangulator refuses prints "An exception occurred. <reason>" and is
// skipped.
void fillEdgeListBlocks(const float m[6], CEdgeLists& edges, const CHeeschBase& tile);
// The same in given colours: a copy of colour index i (the tile's colour of
// that copy) in colours[i], an index outside 0..count - 1 in colours[0],
// and every copy in `fallback` when count is 0.
void fillEdgeListBlocks(const float m[6], CEdgeLists& edges, const CHeeschBase& tile, const float (*colours)[3],
                        int count, const float fallback[3]);
// The same pixels for the outlines the triangulator takes, filled through
// the stencil buffer (draw/StencilPolygonFill.h) instead: linear in the
// points, for a preview that fills every copy again at every step.  An
// outline the triangulator would refuse is filled by the even-odd rule, and
// nothing is printed.  With hiddenPixels above 0 the caller draws the edges
// over the fill (drawEdgeLists, lines of width 2 for a quarter pixel), and
// pixels within that many window pixels of an outline, which the lines
// cover, may be left unfilled: long runs of points then cost nothing.
// The copies of each colour are filled together, so where two copies'
// insides overlap (a layout's copies never do) the picture may differ.
// Without a free stencil buffer it is fillEdgeListBlocks.
void fillEdgeListBlocksByStencil(const float m[6], CEdgeLists& edges, const CHeeschBase& tile,
                                 const float (*colours)[3], int count, const float fallback[3],
                                 float hiddenPixels = 0);
// drawEdgeLists and fillEdgeListBlocksByStencil through a level of detail
// made from the same edges (without a free stencil buffer the fill takes
// the list's own outlines).
void drawEdgeLists(const float m[6], const EdgeListDetail& detail);
void fillEdgeListBlocksByStencil(const float m[6], CEdgeLists& edges, const EdgeListDetail& detail,
                                 const CHeeschBase& tile, const float (*colours)[3], int count,
                                 const float fallback[3], float hiddenPixels);
