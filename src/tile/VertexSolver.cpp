/*
 * Expresses the shape rules of tiles as linear equations in the vertex coordinates and solves them
 * for some of those coordinates while the others stay put. A builder fills the matrix, its row and
 * column counts and the flags of the coordinates to solve for; solveVertexConstraints then moves
 * the fixed coordinates to the right-hand side, has gaussianSolve find the rest and writes them
 * back. All equations have a zero right-hand side before that move, so no builder supplies
 * constants. The index tests at the end stand apart and only compare sets of hexagon vertices.
 */
#include "tile/VertexSolver.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "base/Assertion.h"

namespace {

const char* const kAssertSource = "tile source/heesch_base";
constexpr double kPi = 3.14159265358979323846;

// Builders add to coefficients instead of setting them, so their rows must be zeroed first.
void clearRows(float A[][kConstraintColumns], int m) {
    for (int r = 0; r < m; r++)
        for (int c = 0; c < kConstraintColumns; c++) A[r][c] = 0.0f;
}

void clearFlags(char* freeFlags) {
    for (int c = 0; c < kConstraintColumns; c++) freeFlags[c] = 0;
}

// Coordinates alternate x, y by vertex, so vertex 3 owns columns 6 and 7, and c / 2 leads from a
// column back to its vertex.
int xOf(int vertex) { return 2 * vertex; }
int yOf(int vertex) { return 2 * vertex + 1; }

// Cosine and sine of a whole-degree angle, with the zeros of the quarter
// turns exact so that no coefficient is left as rounding noise.
void turnOf(double degrees, double& c, double& s) {
    double radians = degrees * kPi / 180.0;
    c = std::cos(radians);
    s = std::sin(radians);
    // The cosine of 90 degrees comes out near 6e-17 and would otherwise stay in the matrix as a
    // tiny coefficient.
    if (std::fabs(c) < 1e-12) c = 0.0;
    if (std::fabs(s) < 1e-12) s = 0.0;
}

// Two rows saying: V(to) - V(centre) = R(degrees) (V(from) - V(centre)).
void addTurnRows(float A[][kConstraintColumns], int row, int centre, int from, int to,
                 double degrees) {
    double c, s;
    turnOf(degrees, c, s);
    // Positive angles turn from the x axis towards the y axis. For 90 degrees the rows reduce to
    // x_to = x_c + y_c - y_from and y_to = y_c - x_c + x_from, which takes (1, 0) about the origin
    // to (0, 1).
    float* rx = A[row];
    float* ry = A[row + 1];
    // x: x_to - x_c - c (x_from - x_c) + s (y_from - y_c) = 0
    rx[xOf(to)] += 1.0f;
    rx[xOf(centre)] += (float)(c - 1.0);
    rx[yOf(centre)] += (float)(-s);
    rx[xOf(from)] += (float)(-c);
    rx[yOf(from)] += (float)s;
    // y: y_to - y_c - s (x_from - x_c) - c (y_from - y_c) = 0
    ry[yOf(to)] += 1.0f;
    ry[xOf(centre)] += (float)s;
    ry[yOf(centre)] += (float)(c - 1.0);
    ry[xOf(from)] += (float)(-s);
    ry[yOf(from)] += (float)(-c);
}

void setRow(float* row, std::initializer_list<std::pair<int, float>> terms) {
    for (const auto& t : terms) row[t.first] += t.second;
}

void printFailedSystem(float A[][kConstraintColumns], int m, int n, const float* b,
                       const int* perm) {
    // Rows appear in storage order with whatever elimination has done to them so far; the
    // permutation printed last tells which row serves which pivot.
    for (int r = 0; r < m; r++) {
        for (int c = 0; c < n; c++) std::printf("%7.4f", A[r][c]);
        std::printf("\n");
    }
    std::printf("\n");
    for (int r = 0; r < n && r < m; r++) std::printf("%7.2f\n", b[r]);
    for (int r = 0; r < m; r++) std::printf("%d\n", perm[r]);
}

}  // namespace

// Gaussian elimination followed by back substitution. A and b are overwritten, and x is written
// only on success. With more rows than unknowns, the answer comes from the n pivot rows alone, so
// surplus rows must agree with them; nothing here compares them.
bool gaussianSolve(float A[][kConstraintColumns], int m, int n, float* b, float* x) {
    TV_ASSERT(m >= 0 && m <= kMaxConstraintRows, kAssertSource);
    TV_ASSERT(n >= 0 && n <= kConstraintColumns, kAssertSource);
    if (m < 0 || m > kMaxConstraintRows || n < 0 || n > kConstraintColumns) return false;
    if (n == 0) return true;

    // Rows are exchanged by swapping entries of this permutation, so the matrix rows stay in place
    // and b is indexed through it as well.
    int perm[kMaxConstraintRows];
    for (int r = 0; r < m; r++) perm[r] = r;
    // Fewer equations than unknowns: column m has no row left for a pivot.
    if (n > m) {
        printFailedSystem(A, m, n, b, perm);
        return false;
    }

    for (int q = 0; q < n; q++) {
        // The row in place is kept unless its entry is practically zero. A replacement must exceed
        // 0.0001, a stricter limit, so that rounding residue is not taken for a pivot; the first
        // such row is used, not the largest.
        if (std::fabs(A[perm[q]][q]) < 1e-6f) {
            int s = q + 1;
            while (s < m && !(std::fabs(A[perm[s]][q]) > 0.0001f)) s++;
            // No remaining row contains this unknown, so the equations do not determine it.
            if (s >= m) {
                printFailedSystem(A, m, n, b, perm);
                return false;
            }
            int t = perm[q];
            perm[q] = perm[s];
            perm[s] = t;
        }
        const float* pivotRow = A[perm[q]];
        for (int s = q + 1; s < m; s++) {
            float* row = A[perm[s]];
            // The factor is saved before the inner loop, whose first step clears row[q]. Columns
            // left of q were eliminated in earlier rounds and need no work.
            float f = row[q] / pivotRow[q];
            for (int c = q; c < n; c++) row[c] -= f * pivotRow[c];
            b[perm[s]] -= f * b[perm[q]];
        }
    }

    // Safe from an index of -1 because n = 0 returned early. The remaining unknowns follow from
    // the last to the first, each using those already found.
    x[n - 1] = b[perm[n - 1]] / A[perm[n - 1]][n - 1];
    for (int q = n - 2; q >= 0; q--) {
        double sum = 0.0;
        for (int r = q + 1; r < n; r++) sum += (double)A[perm[q]][r] * x[r];
        x[q] = (float)((b[perm[q]] - sum) / A[perm[q]][q]);
    }
    return true;
}

bool solveVertexConstraints(const float A[][kConstraintColumns], int m, int k,
                            const char* freeFlags, double* coords) {
    TV_ASSERT(m >= 0 && m <= kMaxSolverRows, kAssertSource);
    TV_ASSERT(k >= 0 && k <= kConstraintColumns, kAssertSource);
    if (m < 0 || m > kMaxSolverRows || k < 0 || k > kConstraintColumns) return false;

    // Elimination destroys its input, so it works on this copy, which holds only the flagged
    // columns, packed to the left; the caller's matrix stays intact.
    float reduced[kMaxSolverRows][kConstraintColumns] = {};
    float rhs[kMaxSolverRows] = {};
    int n = 0;
    for (int c = 0; c < k; c++)
        if (freeFlags[c]) n++;

    for (int r = 0; r < m; r++) {
        int column = 0;
        double right = 0.0;
        for (int c = 0; c < k; c++) {
            if (freeFlags[c])
                reduced[r][column++] = A[r][c];
            else
                right -= (double)A[r][c] * coords[c];
        }
        rhs[r] = (float)right;
    }

    float x[kConstraintColumns] = {};
    // Coordinates are written only after success, so a system that cannot be solved leaves coords
    // as they were.
    if (!gaussianSolve(reduced, m, n, rhs, x)) return false;
    int column = 0;
    // Walks the columns in the same order as the packing above, which matches each unknown to its
    // coordinate.
    for (int c = 0; c < k; c++)
        if (freeFlags[c]) coords[c] = x[column++];
    return true;
}

// ---------------------------------------------------------------- builders

void chooseFreeCoordinates(const float A[][kConstraintColumns], int m, int k,
                           const CVertexOrder& order, char* freeFlags) {
    // Flags at most one coordinate per row, so there are never more unknowns than equations. Each
    // row takes, among its unflagged columns with a nonzero coefficient, the one whose vertex
    // comes first in the order; later vertices tend to stay fixed.
    clearFlags(freeFlags);
    if (k > kConstraintColumns) k = kConstraintColumns;
    for (int r = 0; r < m; r++) {
        int best = -1;
        int bestRank = 0;
        for (int c = 0; c < k; c++) {
            if (freeFlags[c] || std::fabs(A[r][c]) < 1e-6f) continue;
            int position = order.positionOf(c / 2);
            // A vertex missing from the order ranks last, so it is solved for only when the row
            // offers nothing better.
            int rank = (position < 0) ? CVertexOrder::kMaxVertices : position;
            // The strict comparison keeps the lower column on a tie, so x is preferred to y of the
            // same vertex.
            if (best < 0 || rank < bestRank) {
                best = c;
                bestRank = rank;
            }
        }
        if (best >= 0) freeFlags[best] = 1;
    }
}

void buildConstraintsTTTTTT(float A[][kConstraintColumns], int& rowCount, int& coordCount,
                            const CVertexOrder& order, char* freeFlags) {
    rowCount = 6;
    coordCount = 12;
    clearRows(A, rowCount);
    // Edge e runs from V(e) to V(e+1); it is the opposite vector of edge e+3:
    // V(e+1) - V(e) = V(e+3) - V(e+4).
    for (int e = 0; e < 3; e++) {
        // The three edges together say V0 + V3 = V1 + V4 = V2 + V5. The third equality follows
        // from the other two, so only four of the six rows are independent, enough for two
        // vertices.
        int v0 = e, v1 = (e + 1) % 6, v3 = (e + 3) % 6, v4 = (e + 4) % 6;
        for (int axis = 0; axis < 2; axis++) {
            float* row = A[2 * e + axis];
            row[2 * v1 + axis] += 1.0f;
            row[2 * v0 + axis] -= 1.0f;
            row[2 * v3 + axis] -= 1.0f;
            row[2 * v4 + axis] += 1.0f;
        }
    }
    clearFlags(freeFlags);
    // Both coordinates of the first two vertices in the order are solved for. They must not be
    // opposite, such as 0 and 3: the equations fix only the sum of such a pair, and the solver
    // would answer false.
    for (int position = 0; position < 2 && position < order.count(); position++) {
        int v = order.at(position);
        if (v >= 0 && v < 6) freeFlags[xOf(v)] = freeFlags[yOf(v)] = 1;
    }
}

void buildConstraintsParallelogram(float A[][kConstraintColumns], int& rowCount,
                                   int& coordCount, const CVertexOrder& order, char* freeFlags) {
    rowCount = 4;
    coordCount = 8;
    clearRows(A, rowCount);
    // The alternating signs say V0 + V2 = V1 + V3: the diagonals share their midpoint. Rows 2 and
    // 3 repeat rows 0 and 1 negated and vanish during elimination. With V1 = (1, 0), V2 = (1, 1)
    // and V3 = (0, 1), solving for vertex 0 gives (0, 0).
    for (int axis = 0; axis < 2; axis++) {
        for (int v = 0; v < 4; v++) {
            float sign = (v % 2 == 0) ? 1.0f : -1.0f;
            A[axis][2 * v + axis] = sign;
            A[axis + 2][2 * v + axis] = -sign;
        }
    }
    clearFlags(freeFlags);
    int v = order.count() > 0 ? order.at(0) : -1;
    if (v >= 0 && v < 4) freeFlags[xOf(v)] = freeFlags[yOf(v)] = 1;
}

void buildConstraintsRectangle(float A[][kConstraintColumns], int& rowCount, int& coordCount,
                               const CVertexOrder& order, char* freeFlags) {
    rowCount = 4;
    coordCount = 8;
    clearRows(A, rowCount);
    // The sides lie along the axes: 0 and 3 share x, 1 and 2 share x, 0 and 1 share y, 2 and 3
    // share y. With the order 0, 1, 2, 3 the rows select x0, x1, y0 and y2 in turn.
    setRow(A[0], {{xOf(0), 1.0f}, {xOf(3), -1.0f}});
    setRow(A[1], {{xOf(1), 1.0f}, {xOf(2), -1.0f}});
    setRow(A[2], {{yOf(0), 1.0f}, {yOf(1), -1.0f}});
    setRow(A[3], {{yOf(2), 1.0f}, {yOf(3), -1.0f}});
    chooseFreeCoordinates(A, rowCount, coordCount, order, freeFlags);
}

void buildConstraintsQuarterTurnQuad(float A[][kConstraintColumns], int& rowCount,
                                     int& coordCount, const CVertexOrder& order,
                                     char* freeFlags) {
    rowCount = 4;
    coordCount = 8;
    clearRows(A, rowCount);
    // Rows 0 and 1 turn vertex 1 into vertex 3 by -90 degrees about vertex 0, and rows 2 and 3 do
    // so by +90 degrees about vertex 2. Together they make a square, for instance (0, 0), (0, 1),
    // (1, 1), (1, 0).
    setRow(A[0], {{xOf(0), 1.0f}, {yOf(0), 1.0f}, {xOf(1), -1.0f}, {yOf(3), -1.0f}});
    setRow(A[1], {{xOf(0), -1.0f}, {yOf(0), 1.0f}, {yOf(1), -1.0f}, {xOf(3), 1.0f}});
    setRow(A[2], {{yOf(1), -1.0f}, {xOf(2), 1.0f}, {yOf(2), 1.0f}, {xOf(3), -1.0f}});
    setRow(A[3], {{xOf(1), 1.0f}, {xOf(2), -1.0f}, {yOf(2), 1.0f}, {yOf(3), -1.0f}});
    chooseFreeCoordinates(A, rowCount, coordCount, order, freeFlags);
}

void buildConstraintsThreeFoldRhombus(float A[][kConstraintColumns], int& rowCount,
                                      int& coordCount, const CVertexOrder& order,
                                      char* freeFlags) {
    rowCount = 4;
    coordCount = 8;
    clearRows(A, rowCount);
    // The angle is 120 degrees at vertex 1 and 60 at vertex 0, with equal sides. From V0 = (1, 0)
    // and V1 = (0, 0) follow V2 = (-0.5, -0.866) and V3 = (0.5, -0.866).
    addTurnRows(A, 0, 1, 0, 2, -120.0);
    addTurnRows(A, 2, 0, 1, 3, 60.0);
    chooseFreeCoordinates(A, rowCount, coordCount, order, freeFlags);
}

void buildConstraintsThreeSixKite(float A[][kConstraintColumns], int& rowCount,
                                  int& coordCount, const CVertexOrder& order, char* freeFlags) {
    rowCount = 4;
    coordCount = 8;
    clearRows(A, rowCount);
    // Vertex 1 has a 120-degree angle and vertex 3 a 60-degree one, which leaves right angles at 0
    // and 2. From V0 = (1, 0) and V1 = (0, 0) follow V2 = (-0.5, -0.866) and V3 = (1, -1.732).
    addTurnRows(A, 0, 1, 0, 2, -120.0);
    addTurnRows(A, 2, 3, 2, 0, -60.0);
    chooseFreeCoordinates(A, rowCount, coordCount, order, freeFlags);
}

void buildConstraintsMirrorQuad(float A[][kConstraintColumns], int& rowCount, int& coordCount,
                                const CVertexOrder& order, char* freeFlags) {
    rowCount = 2;
    coordCount = 8;
    clearRows(A, rowCount);
    // Vertices 0 and 2 lie on one vertical line with vertex 1 at the height midway between them:
    // y0 = 0 and y2 = 4 require y1 = 2. Vertex 3 appears in no equation, so it is never chosen and
    // stays where it is.
    setRow(A[0], {{xOf(0), 1.0f}, {xOf(2), -1.0f}});
    setRow(A[1], {{yOf(0), 1.0f}, {yOf(1), -2.0f}, {yOf(2), 1.0f}});
    chooseFreeCoordinates(A, rowCount, coordCount, order, freeFlags);
}

void buildConstraintsRightTriangle(float A[][kConstraintColumns], int& rowCount,
                                   int& coordCount, const CVertexOrder& order, char* freeFlags) {
    rowCount = 2;
    coordCount = 6;
    clearRows(A, rowCount);
    // Vertex 2 carries the right angle, and the two legs meeting there are equally long.
    addTurnRows(A, 0, 2, 0, 1, 90.0);
    chooseFreeCoordinates(A, rowCount, coordCount, order, freeFlags);
}

void buildConstraintsEquilateralTriangle(float A[][kConstraintColumns], int& rowCount,
                                         int& coordCount, const CVertexOrder& order,
                                         char* freeFlags) {
    rowCount = 2;
    coordCount = 6;
    clearRows(A, rowCount);
    // Two equal sides meeting at 60 degrees in vertex 1 make the third side equal as well.
    addTurnRows(A, 0, 1, 0, 2, -60.0);
    chooseFreeCoordinates(A, rowCount, coordCount, order, freeFlags);
}

void buildConstraintsThreeFoldTriangle(float A[][kConstraintColumns], int& rowCount,
                                       int& coordCount, const CVertexOrder& order,
                                       char* freeFlags) {
    rowCount = 2;
    coordCount = 6;
    clearRows(A, rowCount);
    // The apex of 120 degrees is vertex 1, leaving 30 degrees at each of the others.
    addTurnRows(A, 0, 1, 0, 2, -120.0);
    chooseFreeCoordinates(A, rowCount, coordCount, order, freeFlags);
}

void buildConstraintsMirrorHexagon(float A[][kConstraintColumns], int& rowCount,
                                   int& coordCount, const CVertexOrder& order, char* freeFlags) {
    rowCount = 4;
    coordCount = 12;
    clearRows(A, rowCount);
    // Rows 0 to 2 make the side from 0 to 1 equal and parallel to the one from 4 to 3; row 3 puts
    // vertex 2 midway in height between 1 and 3. With y0 = 0, y1 = 1 and y4 = 4, y3 must be 5 and
    // y2 must be 3. Vertex 5 is not constrained.
    setRow(A[0], {{xOf(0), 1.0f}, {xOf(4), -1.0f}});
    setRow(A[1], {{xOf(1), 1.0f}, {xOf(3), -1.0f}});
    setRow(A[2], {{yOf(1), 1.0f}, {yOf(0), -1.0f}, {yOf(3), -1.0f}, {yOf(4), 1.0f}});
    setRow(A[3], {{yOf(2), 2.0f}, {yOf(1), -1.0f}, {yOf(3), -1.0f}});
    chooseFreeCoordinates(A, rowCount, coordCount, order, freeFlags);
}

// ------------------------------------------------------ hexagon index tests

namespace {
void sortInts(int* v, int n) {
    for (int i = 1; i < n; i++)
        for (int j = i; j > 0 && v[j - 1] > v[j]; j--) {
            int t = v[j];
            v[j] = v[j - 1];
            v[j - 1] = t;
        }
}
}  // namespace

bool isTriangleOfHexagon(int a, int b, int c) {
    // Rows must stay in ascending order, because the sorted arguments are compared place by place.
    // Only these four triples count: (2, 0, 1) matches the first, while (0, 2, 4) matches none.
    static const int kTriangles[4][3] = {{0, 1, 2}, {2, 3, 4}, {0, 4, 5}, {1, 3, 5}};
    int v[3] = {a, b, c};
    sortInts(v, 3);
    for (const auto& t : kTriangles)
        if (v[0] == t[0] && v[1] == t[1] && v[2] == t[2]) return true;
    return false;
}

bool isQuadOfHexagon(int a, int b, int c, int d) {
    // Ascending like the triangle table, for the same reason. A repeated index never matches,
    // since no row repeats one.
    static const int kQuads[3][4] = {{0, 1, 3, 4}, {2, 3, 4, 5}, {0, 1, 2, 5}};
    int v[4] = {a, b, c, d};
    sortInts(v, 4);
    for (const auto& q : kQuads)
        if (v[0] == q[0] && v[1] == q[1] && v[2] == q[2] && v[3] == q[3]) return true;
    return false;
}

bool isSameTriple(const int first[3], const int second[3]) {
    auto contains = [](const int* t, int v) { return t[0] == v || t[1] == v || t[2] == v; };
    // Membership is tested both ways because of repeated values: everything in {0, 0, 1} occurs in
    // {0, 1, 2}, but 2 is missing the other way round. Order does not matter.
    for (int i = 0; i < 3; i++)
        if (!contains(second, first[i]) || !contains(first, second[i])) return false;
    return true;
}
