// Drawing of edge lists: the laser-cut layout preview shows the collected
// edges and fills each placed tile copy with its colour.
#pragma once

class CEdgeLists;
class CHeeschBase;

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
