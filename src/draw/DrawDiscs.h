// Discs, ellipses, arcs and sparks.  Angles are in degrees; a point at
// angle a of a circle of radius r about (x, y) is (x + r cos a, y + r sin a)
// unless stated.  Segment counts above kMaxDiscSegments are reduced to it;
// a count below 1 draws nothing.
//
// The four disc functions keep their own table of circle offsets, computed
// again only when the segment count or the radius changes, because many
// markers of one size are drawn every frame.
#pragma once

#include "geometry/TilePoint.h"

const int kMaxDiscSegments = 36;

// n points at 0, s, 2s, ... degrees, s = 360 / n whole degrees; filled black
// (white with the flag), outlined in black.
void drawOutlinedDisc(float x, float y, float r, int n, bool white);
// The points drawOutlinedDisc draws, into out (room for kMaxDiscSegments);
// returns their count (0 for a count below 1).
int outlinedDiscPoints(float x, float y, float r, int n, TilePoint out[]);
// The first point at s / 2 whole degrees; filled in `fill`, outlined in
// `outline`.
void drawColoredDisc(float x, float y, float r, int n, const float outline[3], const float fill[3]);
// As drawColoredDisc, filled in the RGBA colour, no outline.
void drawDiscRGBA(float x, float y, float r, int n, const float rgba[4]);
// A triangle fan from the centre in `centre` to the rim points in `rim`,
// closed by the first rim point again.
void drawShadedDisc(float x, float y, float r, int n, const float rim[4], const float centre[4]);
// Points (x + rx cos a, y + ry sin a) at 0, s, 2s, ...; a polygon when
// filled, else a line loop; current colour.
void drawEllipseAt(float x, float y, float rx, float ry, int n, bool filled);
// The points drawEllipseAt draws, into out (room for kMaxDiscSegments);
// returns their count.
int ellipsePoints(float x, float y, float rx, float ry, int n, TilePoint out[]);
// A 12-segment ellipse filled white (with the flag) or black and outlined
// in black.
void drawOvalMarker(float x, float y, float rx, float ry, bool white);
// The arc points at a0, a0 + step, ... while at most a0 + sweep, step =
// sweep / c in whole degrees (at least 1); a polygon when filled, else a
// line strip; current colour.
void drawArc(float x, float y, float r, int c, bool filled, int a0, int sweep);
// The arc (x + r cos a, y - r sin a), a from a0 by sweep / d degrees (2 when
// that is not positive) while at most a0 + sweep, at most 99 points; when
// filled a polygon of the centre and the arc in the current colour; then
// the arc in black of width 2 and an arrow head on its last segment.
void drawArcArrow(float x, float y, float r, int d, bool filled, int a0, int sweep);
// `count` lines from random points around the centre (length 0.5 r to r)
// to the centre, in the RGBA colour.
void drawSparks(float x, float y, float r, int count, const float rgba[4]);

// Which disc table; for tests of the caching.
enum DiscCache { kOutlinedDiscCache, kColoredDiscCache, kRGBADiscCache, kShadedDiscCache };
// How often that table has been computed since the program started.
int getDiscCacheComputations(DiscCache which);
