// Affine matrices and plane geometry helpers shared by the tile model, the
// drawing code, the isometry tools and the export writers.
//
// Everything here is a free function on caller-owned arrays: nothing
// allocates and nothing keeps state.  Points are TilePoint {h = x, v = y}
// so that tile edge arrays pass directly; a homogeneous point is float[3]
// (x, y, w).  Angles are in degrees, counter-clockwise positive with y up;
// distances and tolerances are in world units.  Divisions that are not
// guarded on purpose give non-finite values rather than errors.
#pragma once

#include "geometry/TilePoint.h"

// ---------------------------------------------------------------------------
// Affine matrices
// ---------------------------------------------------------------------------

// What calculateTransformationFromMatrix finds a matrix to be.  The numbers
// 0..3 are also the kinds of the on-screen isometry tools.
typedef int IsometryKind;
enum : int {
    kIsometryError = -1,
    kIsometryTranslation = 0,  // the identity included
    kIsometryReflection = 1,
    kIsometryGlide = 2,
    kIsometryRotation = 3,
    kIsometryNone = 4  // not an isometry
};

void setIdentity(Matrix3x3 m);
void copyMatrix(const Matrix3x3 source, Matrix3x3 destination);
// Uniform scale about the origin.
void makeScale(Matrix3x3 m, float s);
// Rotation by `degrees` about `centre`, counter-clockwise for positive angles.
void makeRotation(Matrix3x3 m, float degrees, const TilePoint& centre);
// Reflection in the line through p and q.
void makeReflection(Matrix3x3 m, const TilePoint& p, const TilePoint& q);
// Changes only the translation (m2, m5) so that (x, y) maps onto itself.
void setFixedPoint(Matrix3x3 m, float x, float y);

// Solves S (r0, r1, r2) = rhs by Cramer's rule (no determinant test).
void solve3x3(const double S[9], const double rhs[3], double result[3]);
// The affine map taking from[i] onto to[i] for i = 0, 1, 2 (six floats each:
// x0 y0 x1 y1 x2 y2).  Collinear source points give non-finite entries.
void matrixFromThreePoints(const TilePoint from[3], const TilePoint to[3], Matrix3x3 m);
void matrixFromThreePoints(const float from[6], const float to[6], Matrix3x3 m);
void matrixFromThreePointsGL(const TilePoint from[3], const TilePoint to[3], GLMatrix4 g);
void matrixFromThreePointsGL(const float from[6], const float to[6], GLMatrix4 g);

// Scale and translation taking (x0, y0) to (X0, Y0) and (x1, y1) to (X1, Y1).
void makeRectMap(Matrix3x3 m, float x0, float y0, float x1, float y1,
                 float X0, float Y0, float X1, float Y1);
// Scale and translation from the x extent of corners 0 and 1 and the y extent
// of corners 0 and 3 (arrays of at least four points).
void makeRectMapFromCorners(Matrix3x3 m, const TilePoint* source, const TilePoint* destination);

// 3D turn by `degrees` about the axis through p and q in the plane z = 0,
// followed by the shift (dx, dy, 0); p must differ from q.
void makeEdgeFlip3D(const TilePoint& p, const TilePoint& q, float dx, float dy, float degrees,
                    GLMatrix4 out);
// The same matrix stored row by row.
void makeEdgeFlip3DRowMajor(const TilePoint& p, const TilePoint& q, float dx, float dy,
                            float degrees, float out[16]);
// The plane part of the flip: the turn as seen from above.
void makeEdgeFlip2D(const TilePoint& p, const TilePoint& q, float dx, float dy, float degrees,
                    Matrix3x3 out);

// C = A x B (B applied first).  C must be neither A nor B.
void multiplyMatrix(const Matrix3x3 A, const Matrix3x3 B, Matrix3x3 C);
// Inverse by cofactors; the identity when |det| <= 0.0001.  out may be m.
void invertMatrix(const Matrix3x3 m, Matrix3x3 out);
// C = B x inverse(A): takes what A placed to where B places it.
void multiplyByInverse(const Matrix3x3 A, const Matrix3x3 B, Matrix3x3 C);
// Compares the first two rows only.
bool matricesNearlyEqual(const Matrix3x3 A, const Matrix3x3 B, float tolerance);
// In place on (x, y, w): w = 1 maps a point, w = 0 a direction.
void transformPoint(const Matrix3x3 m, float p[3]);
// Convenience: maps a plain point (w = 1) in place.
void transformPoint(const Matrix3x3 m, TilePoint& p);
// Counter-clockwise turn about the centre by whole degrees; the radians are
// rounded to a 32-bit float first.
void rotatePoint(TilePoint& p, const TilePoint& centre, int degrees);
// The same turn with the radians kept in double precision.
void rotatePointAboutXY(float cx, float cy, TilePoint& p, int degrees);

void toGLMatrix(const Matrix3x3 m, GLMatrix4 g);
void fromGLMatrix(const GLMatrix4 g, Matrix3x3 m);
void printMatrix(const Matrix3x3 m);
void printGLMatrix(const float g[16]);

// Values within 0.0001 of +-1 become exactly +-1, values within 0.0001 of 0
// become exactly 0; others pass unchanged.
float snapUnitValue(float value);
// Classifies m (whose linear part is snapped in place).  point, vector and
// angle describe the isometry found (see IsometryKind).
IsometryKind calculateTransformationFromMatrix(Matrix3x3 m, TilePoint& point, TilePoint& vector,
                                               int& angle);
// The short label of m's isometry; `text` holds at least 100 characters.
// m itself is left as it is.
void describeIsometry(const Matrix3x3 m, char* text);

// ---------------------------------------------------------------------------
// Plane geometry
// ---------------------------------------------------------------------------

float getDistance(const TilePoint& p, const TilePoint& q);
float distanceBetweenPoints(const TilePoint& p, const TilePoint& q);
// Distance of `point` from the infinite line through a and b.
float distanceToLine(const TilePoint& point, const TilePoint& a, const TilePoint& b);
void projectPointOnLine(const TilePoint& point, const TilePoint& a, const TilePoint& b,
                        TilePoint& out);
void projectPointOnSegment(const TilePoint& point, const TilePoint& a, const TilePoint& b,
                           TilePoint& out);
// out = v (u . v) / (v . v)
void projectVector(const TilePoint& u, const TilePoint& v, TilePoint& out);

bool isPointNearLine(const TilePoint& point, const TilePoint& a, const TilePoint& b,
                     float tolerance);
bool isPointNearSegment(const TilePoint& point, const TilePoint& a, const TilePoint& b,
                        float tolerance);
// First closed-polygon edge near the point, or -1.
int findSegmentNear(const TilePoint* points, int count, const TilePoint& point, float tolerance);
// Square test: both |dx| and |dy| strictly below the tolerance.
bool isPointNearPoint(const TilePoint& p, const TilePoint& q, float tolerance);
// Circle test, boundary included.
bool isPointWithinRadius(const TilePoint& p, const TilePoint& q, float tolerance);
// First array point near `point` (square test), or -1.
int findPointNear(const TilePoint& point, const TilePoint* points, int count, float tolerance);

// The line a x + b y = c through p1 and p2.
void lineCoefficients(const TilePoint& p1, const TilePoint& p2, float& a, float& b, float& c);
// a1 x + b1 y = c1, a2 x + b2 y = c2; parallel lines give (-100000, -100000).
void intersectLines(float a1, float a2, float b1, float b2, float c1, float c2, TilePoint& out);
// The same with |det| >= 0.001 required; otherwise (-1000, -1000).
void solveLinearPair(float a1, float a2, float b1, float b2, float c1, float c2, TilePoint& out);
// Line p1-p2 crossed with line p3-p4; parallel lines give (-100000, -100000).
void lineIntersection(const TilePoint& p1, const TilePoint& p2, const TilePoint& p3,
                      const TilePoint& p4, TilePoint& out);
// The line A x + B y = C through `point`; (a, b) = (dy, dx) gives the line in
// direction (dx, dy).
void lineThroughPoint(float a, float b, const TilePoint& point, float& A, float& B, float& C);
void perpendicularBisector(const TilePoint& p, const TilePoint& q, float& A, float& B, float& C,
                           TilePoint& midpoint);
// Segment (x0, y0)-(x1, y1) against the line through (x2, y2), (x3, y3).  The
// crossing is written whenever the two are not parallel; the answer tells
// whether it lies on the segment.
bool intersectSegmentWithLine(float x0, float y0, float x1, float y1, float x2, float y2, float x3,
                              float y3, float& x, float& y);
// True and the crossing when both segment parameters lie in [0, 1]; out is
// written only then.
bool segmentIntersection(const TilePoint& a1, const TilePoint& a2, const TilePoint& b1,
                         const TilePoint& b2, TilePoint& out);
// The same on eight coordinates; either output may be null.
bool segmentIntersectionXY(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                           float y4, float* x, float* y);
bool areVectorsParallel(const TilePoint& u, const TilePoint& v);
// p0 within 0.05 of the line through p1 and p2.
bool areNearlyCollinear(const TilePoint& p0, const TilePoint& p1, const TilePoint& p2);
bool areCollinearBySlope(float x0, float y0, float x1, float y1, float x2, float y2);

// Unsigned angle at `vertex` between the rays to p and q, 0..180.
float angleBetween(const TilePoint& p, const TilePoint& vertex, const TilePoint& q);
// The same, positive when q lies counter-clockwise from p.
float signedAngleBetween(const TilePoint& p, const TilePoint& vertex, const TilePoint& q);
// Unsigned angle of the ray vertex->p from the +x direction.
float angleFromHorizontal(const TilePoint& vertex, const TilePoint& p);

// box = xmin, ymin, xmax, ymax.
void polygonBounds(const TilePoint* points, int count, float box[4]);
// Signed area, positive for counter-clockwise order.
double polygonArea(const TilePoint* points, int count);
void polygonCentroid(const TilePoint* points, int count, TilePoint& out);
// Adds (dx, dy) to every point in place; returns the count.
int translatePoints(TilePoint* points, int count, float dx, float dy);
// Same-side test; needs count >= 3.  A point on an edge is outside.
bool isInsideConvexPolygon(const TilePoint& point, const TilePoint* points, int count);
// Even-odd test.
bool pointInPolygon(const TilePoint& point, const TilePoint* points, int count);
void printCornerAngles(const TilePoint* points, int count);
void printEdgeLengths(const TilePoint* points, int count);

// Douglas-Peucker keeping the first and last points; returns the number of
// points written (at most count, or 2 for a single point, which is written
// twice).  tolerance must be above 0.
int simplifyPolyline(const TilePoint* source, int count, float tolerance, TilePoint* destination);

// ---------------------------------------------------------------------------
// Offsets, snapping, lattice cells and arcs
// ---------------------------------------------------------------------------

// The corner of edges previous->corner and corner->next after both are moved
// by d to their right; (-100000, -100000) when the moved lines are parallel.
void offsetCorner(const TilePoint& previous, const TilePoint& corner, const TilePoint& next,
                  TilePoint& out, float d);
// Every corner of the closed polygon offset by d (outward for counter-clockwise
// order); returns the count.  out must not overlap points.
int insetPolygon(const TilePoint* points, TilePoint* out, int count, float d);
void clampToRect(float* x, float* y, float xLow, float yLow, float xHigh, float yHigh);
// Moves each coordinate to origin + spacing n, n the rounded multiple.
void snapPointToGrid(float origin, float spacing, TilePoint& point);
void roundPointToGrid(TilePoint& point, float spacing);
// Snaps to the global snap lattice; its own spacing applies, not `spacing`.
void snapPointToLattice(TilePoint& point, float spacing);
// The multiples i (of U) and j (of V) of the lattice cell holding the point,
// searched within -5..5; false when none holds it.
bool findLatticeCell(const TilePoint& point, const TilePoint& U, const TilePoint& V, int& j,
                     int& i);
// Moves the point into the base cell; true when it moved.
bool wrapIntoLatticeCell(TilePoint& point, const TilePoint& U, const TilePoint& V);
// `count` (>= 2) points from `start` about `centre` over `degrees`, with an
// optional radial wave of amplitude `bulge`; returns the count.
int makeArcPoints(const TilePoint& centre, const TilePoint& start, TilePoint* out, int count,
                  float bulge, int degrees);
// 5 points rounding the corner p-vertex-q, or 0 when its angle exceeds
// maxAngle.  `unused` has no effect.
int makeRoundedCorner(const TilePoint& p, const TilePoint& vertex, const TilePoint& q, int maxAngle,
                      TilePoint* out, int unused, float radius);
