// Linear vertex constraints of the tile types.
//
// A type's vertex relations are written as linear equations over the vertex
// coordinates c = (x0, y0, x1, y1, ..., x5, y5) of the key tile (the first
// point of every edge): row r says  sum over k of A[r][k] * c_k = 0.
// The vertices the user touched most recently (the end of a CVertexOrder)
// are held fixed and the others are solved for by Gaussian elimination.
//
// Everything here works on caller-owned arrays; nothing touches a tile.
#pragma once

#include "tile/CVertexOrder.h"

constexpr int kConstraintColumns = 12;  // two coordinates of up to six vertices
constexpr int kMaxConstraintRows = 12;  // rows a builder may write
constexpr int kMaxSolverRows = 8;       // rows the solver's working copy holds

// Solves the first n unknowns of m rows by elimination with a row
// permutation (rows never move in memory).  A column whose pivot is below
// 1e-6 takes the first later row holding more than 0.0001 in that column;
// when there is none the system is printed on standard output and the
// answer is false.  A and b are changed.  Rows beyond the first n take part
// in the elimination only.  n = 0 solves trivially; n > m cannot be solved.
bool gaussianSolve(float A[][kConstraintColumns], int m, int n, float* b, float* x);

// Splits the coordinates into free (freeFlags[k] non-zero) and fixed ones,
// moves the fixed ones to the right side and solves for the free ones.  On
// success the free coordinates are replaced by the solution; on failure the
// coordinates keep their values.  At most kMaxSolverRows rows and
// kConstraintColumns coordinates.
bool solveVertexConstraints(const float A[][kConstraintColumns], int m, int k,
                            const char* freeFlags, double* coords);

// ---------------------------------------------------------------- builders
// Each writes its rows into A (which must hold at least as many rows as the
// system has), its row and coordinate counts, and kConstraintColumns free
// flags, the fixed vertices being those at the last positions of the order.

// Hexagon with every edge the translate of the opposite one (6 rows, 12
// coordinates): edge i and edge i + 3 are opposite vectors.  The two
// vertices touched longest ago (positions 0 and 1) are free.
void buildConstraintsTTTTTT(float A[][kConstraintColumns], int& rowCount, int& coordCount,
                            const CVertexOrder& order, char* freeFlags);

// Parallelogram, x0 - x1 + x2 - x3 = 0 and y0 - y1 + y2 - y3 = 0, each also
// negated (4 rows, 8 coordinates); the vertices at positions 1..3 fixed.
void buildConstraintsParallelogram(float A[][kConstraintColumns], int& rowCount,
                                   int& coordCount, const CVertexOrder& order, char* freeFlags);

// Axis-parallel rectangle: x0 = x3, x1 = x2, y0 = y1, y2 = y3 (4 x 8).
void buildConstraintsRectangle(float A[][kConstraintColumns], int& rowCount, int& coordCount,
                               const CVertexOrder& order, char* freeFlags);

// Quadrilateral of quarter turns (4 x 8): V1 - V0 is V3 - V0 turned by +90
// degrees and V3 - V2 is V1 - V2 turned by +90 degrees, that is
//   x0 + y0 - x1 - y3 = 0,  -x0 + y0 - y1 + x3 = 0,
//   -y1 + x2 + y2 - x3 = 0,  x1 - x2 + y2 - y3 = 0.
// A square whose corners run clockwise in x-right, y-up terms satisfies it.
void buildConstraintsQuarterTurnQuad(float A[][kConstraintColumns], int& rowCount,
                                     int& coordCount, const CVertexOrder& order,
                                     char* freeFlags);

// The turning systems below use the tile's turning sense after construction
// (clockwise in x-right, y-up terms), so the default tiles satisfy them.

// Rhombus of 120-degree turns (C3C3C3C3, 4 x 8): V2 is V0 turned about V1
// by -120 degrees and V3 is V1 turned about V0 by +60 degrees.
void buildConstraintsThreeFoldRhombus(float A[][kConstraintColumns], int& rowCount,
                                      int& coordCount, const CVertexOrder& order,
                                      char* freeFlags);

// Kite of a 120- and a 60-degree turn (C3C3C6C6, 4 x 8): V2 is V0 turned
// about V1 by -120 degrees and V0 is V2 turned about V3 by -60 degrees.
void buildConstraintsThreeSixKite(float A[][kConstraintColumns], int& rowCount,
                                  int& coordCount, const CVertexOrder& order, char* freeFlags);

// Quadrilateral with a mirror (2 x 8): x0 = x2 and y0 - 2 y1 + y2 = 0.
void buildConstraintsMirrorQuad(float A[][kConstraintColumns], int& rowCount, int& coordCount,
                                const CVertexOrder& order, char* freeFlags);

// Triangles (2 x 6), one turn each:
//   right isosceles (C4C4C): V1 is V0 turned about V2 by +90 degrees;
//   equilateral (C6C6C):     V2 is V0 turned about V1 by -60 degrees;
//   120-degree (C3C3C):      V2 is V0 turned about V1 by -120 degrees.
void buildConstraintsRightTriangle(float A[][kConstraintColumns], int& rowCount,
                                   int& coordCount, const CVertexOrder& order, char* freeFlags);
void buildConstraintsEquilateralTriangle(float A[][kConstraintColumns], int& rowCount,
                                         int& coordCount, const CVertexOrder& order,
                                         char* freeFlags);
void buildConstraintsThreeFoldTriangle(float A[][kConstraintColumns], int& rowCount,
                                       int& coordCount, const CVertexOrder& order,
                                       char* freeFlags);

// Mirror hexagon (4 x 12): x0 = x4, x1 = x3, y1 - y0 = y3 - y4, 2 y2 = y1 + y3.
void buildConstraintsMirrorHexagon(float A[][kConstraintColumns], int& rowCount,
                                   int& coordCount, const CVertexOrder& order, char* freeFlags);

// Frees, for every row in turn, one coordinate that the row uses and that is
// not free yet: the one whose vertex stands earliest in the order (x before
// y of the same vertex).  Vertices missing from the order are freed last.
// All kConstraintColumns flags are written.
void chooseFreeCoordinates(const float A[][kConstraintColumns], int m, int k,
                           const CVertexOrder& order, char* freeFlags);

// ------------------------------------------------------ hexagon index tests
// Three indices that, sorted, are {0,1,2}, {2,3,4}, {0,4,5} or {1,3,5}.
bool isTriangleOfHexagon(int a, int b, int c);
// Four indices that, sorted, are {0,1,3,4}, {2,3,4,5} or {0,1,2,5}.
bool isQuadOfHexagon(int a, int b, int c, int d);
// Two triples equal as sets.
bool isSameTriple(const int first[3], const int second[3]);
