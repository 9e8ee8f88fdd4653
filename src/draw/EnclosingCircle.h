// The smallest circle around the key tile's outline, found by the triangle
// iteration: start from a hull edge P-Q, take the point R that sees it under
// the smallest angle, and replace the vertex of an obtuse angle by R until
// the triangle is acute (the circle through all three) or the angle at R is
// obtuse (the circle on P-Q as diameter).  The overlay shows the last
// triangle (P-Q red, Q-R green, R-P blue), labels its corners, writes the
// number of iterations and draws the circle.
#pragma once

#include "geometry/TilePoint.h"

class CHeeschBase;

// The design screen's switch for the overlay, drawn over the tile; off at
// start.
extern bool m_bShowEnclosingCircle;

// The outline points the circle is judged by, at most.
const int kMaxEnclosingCirclePoints = 600;
const int kMaxEnclosingCircleIterations = 100;

struct EnclosingCircle {
    bool found = false;
    TilePoint centre{0, 0};
    float radius = 0;
    int iterations = 0;
    // Indices of the last triangle's corners into the points; -1 where the
    // points had none (fewer than three points).
    int p = -1, q = -1, r = -1;
};

// The circle by the triangle iteration.  Fewer than three points need no
// iteration: none gives no circle, one a circle of radius 0 on it, two the
// circle on them as diameter.  Iterating past maxIterations, or a triangle
// no rule fits ("bad news" on standard output), gives no circle.
EnclosingCircle findEnclosingCircle(const TilePoint points[], int count, int maxIterations);

// Finds the circle and draws it with the overlay.  centre and radius are
// written only when a circle was found; answers whether one was.
bool smallestEnclosingCircle(const TilePoint points[], int count, TilePoint& centre, float& radius,
                             int maxIterations);
// The points of every edge of the key tile in edge order (the first 600)
// through smallestEnclosingCircle with at most 100 iterations; radius is
// written only when a circle was found.
bool drawEnclosingCircle(CHeeschBase* tile, float& radius);

// The centre where the perpendicular bisectors of p1-p2 and p1-p3 meet and
// its distance from p1; false (nothing written) when they are parallel.
bool circumcircle(const TilePoint& p1, const TilePoint& p2, const TilePoint& p3, TilePoint& centre,
                  float& radius);
// One GL_LINE_LOOP through the points at angles 0, s, 2s, ... below 360
// degrees, s = 360 / n in whole degrees, n taken within 3..360; current
// colour.
void drawCircleOutline(float cx, float cy, float radius, int n);
// The angle at b between the rays to a and to c, 0..pi radians; pi when
// either ray has no length.
double angleAtVertex(const TilePoint& a, const TilePoint& b, const TilePoint& c);
