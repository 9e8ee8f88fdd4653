// Lines cut to a closed outline: what of a drawing lies inside a tile, as
// the screens show the art of every copy (it ends at the copy's outline).
#pragma once

#include <memory>
#include <vector>

#include "geometry/TilePoint.h"

class CEdgeLists;

// The runs of the open polyline (count points) that lie inside the closed
// outline (outlineCount points, either winding, the closing point optional),
// in the line's own order and direction.  A line of a single point (a dot)
// is kept when the point lies inside.  Nothing for an outline of fewer than
// three points or coordinates that are not numbers or too large.
std::vector<std::vector<TilePoint>> clipPolylineToOutline(const TilePoint* line, int count,
                                                          const TilePoint* outline, int outlineCount);

// The pieces of the closed polygon (either winding, the closing point
// optional) inside the rectangle (x0, y0, x1, y1, corners in either
// order), each closed on its first point.  Nothing for fewer than three
// points or coordinates that are not numbers or too large.
std::vector<std::vector<TilePoint>> clipPolygonToRect(const TilePoint* polygon, int count, const float rect[4]);

// Whether the closed polygon (either winding, the closing point optional)
// lies whole inside the closed outline moved outward by `reach` (inward
// when negative; round corners), its boundary included.  False for fewer
// than three points, coordinates that are not numbers or too large, or an
// outline the inward move leaves nothing of.
bool polygonWithinOutline(const TilePoint* polygon, int count, const TilePoint* outline,
                          int outlineCount, float reach);

// A new list holding every edge of `edges` cut to the outline: each run
// inside it an edge of its own, with the colour and line width of the edge
// it came from.
std::unique_ptr<CEdgeLists> clipEdgesToOutline(const CEdgeLists& edges, const TilePoint* outline,
                                               int outlineCount);
