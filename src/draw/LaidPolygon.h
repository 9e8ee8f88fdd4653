// The polygon a picture of a copy is laid as, instead of its rectangle.
//
// A software renderer shades every pixel under a laid picture, even those
// whose texels are clear and dropped by the alpha test, and a picture's
// rectangle, with its room for lines, margins and turns, holds far more
// than the copy.  Every texel a copy's picture can hold lies within some
// reach of the convex hull of the points it is drawn through, so the
// picture is laid as a convex polygon round that grown hull, cut from its
// rectangle, its texture mapped as on the rectangle: every pixel inside
// shows the texel it showed, and every pixel outside showed a clear one.
// The hull is bounded by a few sides in evenly spaced directions (a square,
// triangle, hexagon, octagon or dodecagon) or along its own longest sides
// (a tile of five corners in a pentagon of its own shape rather than a
// square round it), the one whose pixels, sides and triangles cost the
// renderer least in blocks of 4 x 4 pixels, cut into the triangles whose
// shared sides are shortest (each block a shared side crosses is shaded
// twice).
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "geometry/TilePoint.h"

// The most sides round the hull.
const int kMaxLaidSides = 12;
// At most one corner more than the rectangle's four for each side.
const int kMaxLaidPolygonCorners = 4 + kMaxLaidSides;

struct LaidPolygon {
    int corners = 0;
    double corner[kMaxLaidPolygonCorners][2] = {};
    int triangle[kMaxLaidPolygonCorners - 2][3] = {};  // corners - 2 triangles of the polygon
};

// The convex hull of the points mapped by the matrix m (column-major 4 x 4:
// x' = m[0] x + m[4] y + m[12], y' likewise), its corners anticlockwise
// with no three in a line; false when a point is not finite or the hull has
// no area.
bool convexHull(const TilePoint* points, int count, const float* m,
                std::vector<std::array<double, 2>>& hull);

// Room for measureLaidPolygon, kept from call to call.
struct LaidPolygonRoom {
    std::vector<std::pair<double, int>> sides;
};

// The cheapest convex polygon within the rectangle (x0, y0, x1, y1) that
// holds every point within `reach` of the hull (convexHull's), for
// `pixels` window pixels across a unit; false (no corners) when none fits.
bool measureLaidPolygon(const std::vector<std::array<double, 2>>& hull, const double rect[4],
                        double reach, double pixels, LaidPolygon& polygon, LaidPolygonRoom& room);
