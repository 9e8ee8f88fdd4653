// SVG writers over edge lists: each edge of a CEdgeLists as a polyline, its
// chord or a tileB path; the offset outline of a tile; and the chaining of
// a patch's exterior edges into outlines.  Points go through the first two
// rows of the matrix and out through the C-locale formatter as " x, y "
// with two decimals; widths have three.
//
// The points of an edge come from the list's virtual getEdgeByIndex, so a
// CMorphEdgeLists writes its morphed edges.  Every buffer is sized to what
// it holds (an edge has up to MAX_EDGE_POINTS points); nothing is cut
// short, and an element without points is not written.
#pragma once

#include <cstdio>
#include <vector>

#include "geometry/TilePoint.h"

class CEdgeLists;
struct CTileGeometry;

// "<g>", one polyline per edge in edge order, "</g>" and an empty line.
// An edge whose own colour is exactly blue (0, 0, 1) is stroked with
// sharedBlueStroke when two copies share it and exteriorBlueStroke when it
// is exterior (its second owner is -1); every other edge with stroke.  With
// interiorOnly the exterior edges are left out.
void writeEdgeListsSvg(FILE* file, CEdgeLists& lists, const Matrix3x3 m, const char* stroke,
                       const char* sharedBlueStroke, const char* exteriorBlueStroke, float width,
                       bool interiorOnly);

// The same choice of edges and strokes, each edge written as the polyline
// of its first and last point, with no group around them.
void writeEdgeListChordsSvg(FILE* file, CEdgeLists& lists, const Matrix3x3 m, const char* stroke,
                            const char* sharedBlueStroke, const char* exteriorBlueStroke,
                            float width, bool interiorOnly);

// The tile record's outline offset by `offset` (offsetTileOutline), as one
// closed polyline.  Nothing when the offset leaves no outline.
void writeOffsetTileOutlineSvg(FILE* file, const CTileGeometry& tile, const Matrix3x3 m,
                               const char* stroke, float width, float offset);

// "<g>", each edge (exterior ones left out with interiorOnly) as an open
// tileB path in `stroke` with fill "none", "</g>" and an empty line.  The
// edge colour plays no part; the second and third strokes are accepted for
// the callers' symmetry with writeEdgeListsSvg and not used.
void writeEdgeListsPathSvg(FILE* file, CEdgeLists& lists, const Matrix3x3 m, const char* stroke,
                           const char* secondStroke, const char* thirdStroke, float width,
                           bool interiorOnly);

// Chains the exterior edges (isExterior set) into outlines: each edge is
// followed by the first later edge whose start (else, reversed, whose end)
// lies within squared distance 0.001 of its end; an edge with no follower
// ends a chain.  Emits each edge without its last point (its first point
// only with firstPointsOnly), then the first point again, into outPoints
// and answers the count.  With useMorphedEdges (and a CMorphEdgeLists,
// without firstPointsOnly) the morphed points are emitted and outKinds is
// left empty; otherwise outKinds, when given, gets the point kinds.
// chainEnds, when given, gets the point index where each chain ends.  No
// exterior edges: 0, everything empty.
int orderOutsideEdges(CEdgeLists& lists, std::vector<TilePoint>& outPoints, bool firstPointsOnly,
                      bool useMorphedEdges, std::vector<unsigned char>* outKinds,
                      std::vector<int>* chainEnds);

// The exterior chained as orderOutsideEdges chains it, one outline a chain,
// each closed on its first point: copies that meet only at a corner, or
// not at all, have an outline each, never one joined across by a line
// that would cut through a piece.
std::vector<std::vector<TilePoint>> outsideChains(CEdgeLists& lists, bool useMorphedEdges);
