// The turning-angle ("turtle") polyline morph and the point-wise blends
// toward straight lines that the tile morph uses.
//
// A polyline of n points is blended in its intrinsic form: the turn at
// every interior point and the length of every segment, so that curls
// unwind instead of collapsing through each other.  The rebuilt polyline
// starts at the source's first point and is then rotated and scaled about
// it so that its last point lands on the target's last point.
//
// Every polyline of one call has the same n, at most MAX_N.  A larger n
// fails the assertion and the call writes nothing (answers false).  The
// working arrays live in each call's own frame.  No result is ever NaN: a
// zero-length segment turns by 0, and a polyline whose ends coincide (no
// chord) is left unfitted.
#pragma once

#include "geometry/TilePoint.h"

namespace turtle_morph {

constexpr int MAX_N = 500;

// The turn at p1 of the path p0-p1-p2, in -pi..pi, positive to the left
// (counter-clockwise).  0 when either segment has no length.
float turningAngle(const TilePoint& p0, const TilePoint& p1, const TilePoint& p2);
// The angle between p - vertex and q - vertex, negative when q lies
// clockwise of p.  0 when either has no length.
float signedVertexAngle(const TilePoint& p, const TilePoint& vertex, const TilePoint& q);

// The turtle form: angle 0 from the chord (first to last point) to the
// first segment (from the x axis when there is no chord), angle i the turn
// at point i, length i the length of segment i.  Answers n - 1, or -1 (and
// writes nothing) when n is out of range.
int polylineToTurtle(float angles[], float lengths[], const TilePoint points[], int n);
// The polyline rebuilt from start, its headings measured from the
// direction start -> chordEnd (the x axis when they coincide).
bool turtleToPolyline(const TilePoint& start, const TilePoint& chordEnd, const float angles[],
                      const float lengths[], int n, TilePoint out[]);
// Rotates and scales points about points[0] so that the last one lands on
// target; a polyline without a chord is left as it is.
void fitEndPoint(TilePoint points[], int n, const TilePoint& target);

// Straight lines from the first to the last point: interior points at the
// polyline's normalised arc length, evenly spaced, or each interior point's
// foot on the chord.
bool arcLengthLine(int n, const TilePoint points[], TilePoint out[]);
// arcLengthLine for a polyline of any length (the tile's edges hold more
// points than the turtle arrays); n >= 1, out may be points.
void placeByArcLength(int n, const TilePoint points[], TilePoint out[]);
bool evenLine(int n, const TilePoint points[], TilePoint out[]);
bool chordProjectionLine(int n, const TilePoint points[], TilePoint out[]);

// Blend of two turtle forms at t, rebuilt from start along the chord to
// chordEnd and fitted onto target[n - 1].
bool turtleMorph(const TilePoint& start, const TilePoint& chordEnd, const float anglesA[],
                 const float lengthsA[], const float anglesB[], const float lengthsB[],
                 const TilePoint target[], TilePoint out[], int n, float t);
// S (t = 0) into the straight line with T's segment lengths along S's chord
// (t = 1), fitted onto T's last point.
bool morphPolylines(const TilePoint straightT[], const TilePoint source[], int n, float t,
                    TilePoint out[]);
// P (t = 0) into its arc-length line (t = 1).
bool morphPolylineToLine(const TilePoint points[], int n, float t, TilePoint out[]);
// What morphPolylineToLine measures of P before t enters: the turtle forms
// of P and of its arc-length line.  A polyline morphed at many t is
// measured once.
struct LineMorph {
    int n = 0;
    TilePoint start{0, 0}, end{0, 0};
    TilePoint line[MAX_N];
    float anglesP[MAX_N], lengthsP[MAX_N], anglesL[MAX_N], lengthsL[MAX_N];
};
bool prepareLineMorph(const TilePoint points[], int n, LineMorph& m);
// morphPolylineToLine of the prepared polyline: the very same points.
bool lineMorphAt(const LineMorph& m, float t, TilePoint out[]);
// S (t = 0) into T (t = 1); exact at both ends when they share end points.
bool morphPolylineToPolyline(const TilePoint target[], const TilePoint source[], int n, float t,
                             TilePoint out[]);
// The blend with the least weighted change of the segment lengths that
// closes the polyline onto end instead of the end fit.  When every heading
// is parallel (a straight edge) the correction is not defined and skipped.
bool sederbergMorph(const TilePoint& start, const TilePoint& end, const float anglesA[],
                    const float lengthsA[], const float anglesB[], const float lengthsB[],
                    TilePoint out[], int n, float t);

// Kinds of straight line for straightenPolyline.
constexpr int kEvenLine = 1;
constexpr int kArcLengthLine = 2;
// Point-wise blend: t = 0 the straight line of the kind (any other kind is
// the chord projection), t = 1 the polyline; its end points are kept.
bool straightenPolyline(const TilePoint points[], int n, float t, TilePoint out[], int kind);

}  // namespace turtle_morph
