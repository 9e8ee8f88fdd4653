/*
 * Checks how a tile's vertices are brought back into a valid shape after one of them has been
 * moved. A vertex order, oldest touch first, decides which vertices may give way; a builder turns
 * it into a matrix A, its row and coordinate counts and one free flag per coordinate. The solver
 * then changes just the flagged coordinates until A times the coordinates is zero. Coordinates are
 * stored in pairs, vertex i at 2 * i and 2 * i + 1. The order and the elimination are checked
 * alone first, then each constraint system, then the functions that work directly on a tile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "tile/CVertexOrder.h"
#include "tile/VertexSolver.h"
#include "tile/VertexSolverTile.h"
#include "tile/heesch_base.h"

namespace {

// Lists the order from the vertex touched longest ago to the most recent one, so that whole orders
// can be compared and printed.
std::vector<int> entries(const CVertexOrder& order) {
    std::vector<int> v;
    for (int p = 0; p < order.count(); p++) v.push_back(order.at(p));
    return v;
}

// An order whose entries are the given permutation, made the way the tile
// makes it: by touching the vertices in that sequence.
CVertexOrder orderOf(const std::vector<int>& touched) {
    CVertexOrder order((int)touched.size());
    // Each touch moves one vertex to the end, so the sequence appears once every vertex has been
    // touched. For {2, 0, 1} the order goes 0 1 2, then 1 2 0, then 2 0 1. A vertex left out of
    // the list would stay in front.
    for (int v : touched) order.moveToEnd(v);
    return order;
}

// The constraint systems have no right side, so a row is satisfied when its product with the
// coordinates is zero. Just the first k columns count; the rest of a row may hold old values.
double residual(const float A[][kConstraintColumns], int row, int k, const double* c) {
    double sum = 0.0;
    for (int i = 0; i < k; i++) sum += A[row][i] * c[i];
    return sum;
}

// The largest error in absolute value over the m rows; with no rows it is 0.
double worstResidual(const float A[][kConstraintColumns], int m, int k, const double* c) {
    double worst = 0.0;
    for (int r = 0; r < m; r++) worst = std::max(worst, std::fabs(residual(A, r, k, c)));
    return worst;
}

// Regular hexagon about (0.5, 0.5), radius 0.2.
void regularHexagon(double* c) {
    // Vertex i stands at i * 60 degrees, so V0 is (0.7, 0.5), V2 has h = 0.4 and V3 is (0.3, 0.5).
    // Opposite vertices always add up to (1, 1), which is what the TTTTTT system asks for.
    for (int i = 0; i < 6; i++) {
        double a = i * M_PI / 3.0;
        c[2 * i] = 0.5 + 0.2 * std::cos(a);
        c[2 * i + 1] = 0.5 + 0.2 * std::sin(a);
    }
}

}  // namespace

// ------------------------------------------------------------ CVertexOrder

TEST(VertexOrder, CountIsThreeToSixElseFour) {
    // Counts outside 3 to 6 fall back to four vertices, whether too small, negative or too large.
    // A new order lists the vertices by number, so the highest number counts as the most recent
    // touch.
    struct Case {
        int n;
        std::vector<int> expected;
    } cases[] = {
        {7, {0, 1, 2, 3}},          {6, {0, 1, 2, 3, 4, 5}}, {3, {0, 1, 2}},
        {5, {0, 1, 2, 3, 4}},       {2, {0, 1, 2, 3}},       {-1, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        CVertexOrder order(c.n);
        EXPECT_EQ(entries(order), c.expected) << "n = " << c.n;
        EXPECT_EQ(order.last(), c.expected.back());
    }
}

TEST(VertexOrder, MoveToEndKeepsTheOthersInOrder) {
    CVertexOrder order(6);
    order.moveToEnd(1);
    EXPECT_EQ(entries(order), (std::vector<int>{0, 2, 3, 4, 5, 1}));
    EXPECT_EQ(order.last(), 1);
    EXPECT_EQ(order.positionOf(1), 5);
    EXPECT_EQ(order.positionOf(0), 0);

    // Vertices that are not in the order are ignored and no entry is added, so the order remains a
    // permutation. Asking for the position of such a vertex gives -1.
    order.moveToEnd(6);
    order.moveToEnd(-1);
    EXPECT_EQ(entries(order), (std::vector<int>{0, 2, 3, 4, 5, 1}));
    EXPECT_EQ(order.positionOf(6), -1);

    // Touching the vertex that is already last changes nothing; touching 0 then takes it from the
    // front and closes the gap behind it.
    order.moveToEnd(1);  // already last
    order.moveToEnd(0);
    EXPECT_EQ(entries(order), (std::vector<int>{2, 3, 4, 5, 1, 0}));

    EXPECT_TRUE(order.isAfter(0, 2));   // 2 stands before 0
    EXPECT_FALSE(order.isAfter(2, 0));
    // A vertex does not stand after itself, and a missing vertex gives false on either side. A
    // false answer therefore does not mean that the second vertex is the later one.
    EXPECT_FALSE(order.isAfter(3, 3));
    EXPECT_FALSE(order.isAfter(3, 9));  // absent vertices stand nowhere
    EXPECT_FALSE(order.isAfter(9, 3));

    testing::internal::CaptureStdout();
    order.print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "2\n3\n4\n5\n1\n0\n");
}

// Reading a position outside the order returns -1 and reports one assertion per call. The recorder
// has to be set up before the calls to count them.
TEST(VertexOrder, PositionOutsideTheOrderAsserts) {
    CVertexOrder order(4);
    testing_support::AssertionRecorder rec;
    EXPECT_EQ(order.at(4), -1);
    EXPECT_EQ(order.at(-1), -1);
    EXPECT_EQ(rec.count(), 2u);
}

// ------------------------------------------------------------ gaussianSolve

TEST(GaussianSolve, SolvesWithRowSwapsAndOverdeterminedRows) {
    // Column 0 of row 0 is zero, so a later row is swapped in; the fourth
    // row is the sum of the first two and only takes part in the elimination.
    const float rows[4][3] = {{0, 2, 1}, {3, -1, 2}, {1, 1, -4}, {3, 1, 3}};
    // The right sides are computed from this solution, so all four rows agree with it. They come
    // to -1, 6.25, -9.25 and 5.25, and the last is the sum of the first two, like its row.
    const float want[3] = {0.25f, -1.5f, 2.0f};
    float A[kMaxConstraintRows][kConstraintColumns] = {};
    float b[4];
    for (int r = 0; r < 4; r++) {
        b[r] = 0;
        for (int c = 0; c < 3; c++) {
            A[r][c] = rows[r][c];
            b[r] += rows[r][c] * want[c];
        }
    }
    float x[3] = {};
    // A failed solve ends the test here, before x is read.
    ASSERT_TRUE(gaussianSolve(A, 4, 3, b, x));
    for (int c = 0; c < 3; c++) EXPECT_NEAR(x[c], want[c], 1e-5);
}

// The first pivot, 5e-7, is too small to divide by, so everything depends on the later row. An
// entry of exactly 0.0001 is still refused and 0.001 is taken; -0.001 works as well, so the size
// counts and not the sign.
TEST(GaussianSolve, TinyPivotNeedsALaterRowAboveTheThreshold) {
    struct Case {
        float later;
        bool solves;
    } cases[] = {{0.0001f, false}, {0.00005f, false}, {0.001f, true}, {-0.001f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.later);
        float A[kMaxConstraintRows][kConstraintColumns] = {};
        A[0][0] = 5e-7f;
        A[0][1] = 1.0f;
        A[1][0] = c.later;
        A[1][1] = 2.0f;
        A[2][0] = 0.0f;
        A[2][1] = 1.0f;
        // x = (1000, 3) satisfies the two first rows; the third row is left
        // out of the back substitution.
        float b[3] = {5e-7f * 1000 + 3, c.later * 1000 + 6, 0};
        float x[2] = {};
        testing::internal::CaptureStdout();
        bool ok = gaussianSolve(A, 3, 2, b, x);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ok, c.solves);
        if (ok) {
            // A successful solve prints nothing; output appears when no usable pivot is found.
            EXPECT_TRUE(out.empty());
            EXPECT_NEAR(x[0], 1000.0, 1e-2);
            EXPECT_NEAR(x[1], 3.0, 1e-4);
        } else {
            // Three matrix rows of two "%7.4f" values, a blank line, two
            // right-side values and three permutation entries.
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3 + 1 + 2 + 3);
            // The first row is printed as it was given: 5e-7 rounds to 0.0000 in four decimals.
            // Two fields of seven characters and the line end make the 15 characters.
            EXPECT_EQ(out.substr(0, 15), " 0.0000 1.0000\n");
            // The permutation is still 0, 1, 2, so no rows had been swapped when the solve gave
            // up.
            EXPECT_NE(out.find("\n0\n1\n2\n"), std::string::npos);
        }
    }
}

// With no unknowns the solve succeeds and leaves x alone, which is why x starts with a value that
// can be recognised. With three unknowns and two rows the third pivot cannot be found, and the
// answer is false.
TEST(GaussianSolve, DegenerateSizes) {
    float A[kMaxConstraintRows][kConstraintColumns] = {};
    float b[2] = {1, 1};
    float x[3] = {7, 7, 7};
    EXPECT_TRUE(gaussianSolve(A, 2, 0, b, x));  // nothing to solve for
    EXPECT_EQ(x[0], 7);
    A[0][0] = A[1][1] = 1;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(gaussianSolve(A, 2, 3, b, x));  // more unknowns than rows
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
}

// ---------------------------------------------------- TTTTTT and the split

TEST(VertexSolver, TTTTTTRestoresOppositeEdgesAndKeepsRecentVertices) {
    // Every order keeps its last four vertices; those whose two oldest
    // vertices are opposite leave the solve undetermined.
    std::vector<std::vector<int>> touched = {
        {0, 1, 2, 3, 4, 5}, {2, 4, 0, 1, 3, 5}, {5, 4, 3, 2, 1, 0}, {3, 1, 5, 2, 0, 4},
        {1, 2, 0, 3, 5, 4}, {4, 5, 1, 2, 3, 0},
    };
    for (const auto& t : touched) {
        CVertexOrder order = orderOf(t);
        SCOPED_TRACE(::testing::PrintToString(entries(order)));
        double c[12];
        regularHexagon(c);
        // The most recently touched vertex stands for the one being dragged. Shifting it by 0.1
        // breaks the equality of opposite edges, and the solve has to repair that without moving
        // it back.
        int moved = order.at(5);
        c[2 * moved] += 0.1;
        double before[12];
        std::copy(c, c + 12, before);

        float A[kMaxConstraintRows][kConstraintColumns];
        int m = 0, k = 0;
        char freeFlags[kConstraintColumns];
        buildConstraintsTTTTTT(A, m, k, order, freeFlags);
        // Three pairs of opposite edges with two coordinates each make 6 rows, over 6 * 2 = 12
        // coordinates.
        ASSERT_EQ(m, 6);
        ASSERT_EQ(k, 12);
        ASSERT_TRUE(solveVertexConstraints(A, m, k, freeFlags, c));

        // The vertices at positions 2 to 5 are held. They are compared exactly because a held
        // coordinate must not be written at all, not even with a rounded copy of itself.
        for (int p = 2; p < 6; p++) {
            int v = order.at(p);
            EXPECT_EQ(c[2 * v], before[2 * v]);
            EXPECT_EQ(c[2 * v + 1], before[2 * v + 1]);
        }
        // Edge e runs from a to b and its opposite edge from d to f. For e = 2 these are 2, 3, 5
        // and 0; the second edge has to be the first one reversed.
        for (int e = 0; e < 3; e++) {
            int a = e, b = (e + 1) % 6, d = (e + 3) % 6, f = (e + 4) % 6;
            EXPECT_NEAR(c[2 * b] - c[2 * a], -(c[2 * f] - c[2 * d]), 1e-5);
            EXPECT_NEAR(c[2 * b + 1] - c[2 * a + 1], -(c[2 * f + 1] - c[2 * d + 1]), 1e-5);
        }
    }
}

TEST(VertexSolver, RegularHexagonWithItsLastVertexMovedGetsTheStatedVertices) {
    // A new order has V0 and V1 as its oldest entries, so those two are free and V2 to V5 are
    // held.
    CVertexOrder order(6);
    double c[12];
    regularHexagon(c);
    c[10] += 0.1;  // vertex 5, last in the fresh order
    float A[kMaxConstraintRows][kConstraintColumns];
    int m, k;
    char freeFlags[kConstraintColumns];
    buildConstraintsTTTTTT(A, m, k, order, freeFlags);
    // The flags are the byte values 1 and 0, not digit characters. The length 12 has to be given
    // because the string contains zero bytes and would otherwise end after the fourth.
    EXPECT_EQ(std::string(freeFlags, 12), std::string("\1\1\1\1\0\0\0\0\0\0\0\0", 12));
    ASSERT_TRUE(solveVertexConstraints(A, m, k, freeFlags, c));
    // Opposite edges equal and opposite means every pair of opposite
    // vertices has the same midpoint: V(i) + V(i+3) equal for every i.
    double sx = c[4] + c[10], sy = c[5] + c[11];
    // The held pair V2 and V5 sets the common sum: 0.4 + 0.7 = 1.1 in h. V3 is held at 0.3, so V0
    // moves from 0.7 to 0.8, and V4 at 0.4 takes V1 from 0.6 to 0.7.
    EXPECT_NEAR(c[0] + c[6], sx, 1e-5);
    EXPECT_NEAR(c[1] + c[7], sy, 1e-5);
    EXPECT_NEAR(c[2] + c[8], sx, 1e-5);
    EXPECT_NEAR(c[3] + c[9], sy, 1e-5);
    // With V2..V5 held, x0 = x5 + x2 - x3 and x1 = x5 + x2 - x4: both free
    // vertices follow V5 by 0.1 to the right and keep their heights.
    double r[12];
    regularHexagon(r);
    EXPECT_NEAR(c[0], r[0] + 0.1, 1e-5);
    EXPECT_NEAR(c[1], r[1], 1e-5);
    EXPECT_NEAR(c[2], r[2] + 0.1, 1e-5);
    EXPECT_NEAR(c[3], r[3], 1e-5);
}

// V0 and V3 enter the equations just as the sum V0 + V3, so their columns are equal and no unique
// solution exists. The held vertices do not agree either, since V1 + V4 and V2 + V5 differ by the
// 0.1 shift.
TEST(VertexSolver, OppositeFreeVerticesFailAndKeepTheCoordinates) {
    CVertexOrder order = orderOf({0, 3, 1, 2, 4, 5});
    ASSERT_EQ(order.at(0), 0);
    ASSERT_EQ(order.at(1), 3);
    double c[12];
    regularHexagon(c);
    c[10] += 0.1;
    double before[12];
    std::copy(c, c + 12, before);
    float A[kMaxConstraintRows][kConstraintColumns];
    int m, k;
    char freeFlags[kConstraintColumns];
    buildConstraintsTTTTTT(A, m, k, order, freeFlags);
    // A failed elimination prints its matrix. Capturing it keeps the test output readable and
    // shows that the failure came from there.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(solveVertexConstraints(A, m, k, freeFlags, c));
    EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
    // On failure the caller keeps its coordinates bit for bit, including the moved vertex.
    for (int i = 0; i < 12; i++) EXPECT_EQ(c[i], before[i]);
}

// Nine rows are refused with a single assertion and a false result. The row count is the caller's
// responsibility; it is not cut down to fit.
TEST(VertexSolver, SolverRefusesMoreRowsThanItsWorkingCopy) {
    float A[kMaxConstraintRows][kConstraintColumns] = {};
    char freeFlags[kConstraintColumns] = {1, 1};
    double c[12] = {};
    testing_support::AssertionRecorder rec;
    EXPECT_FALSE(solveVertexConstraints(A, 9, 12, freeFlags, c));
    EXPECT_EQ(rec.count(), 1u);
}

// ------------------------------------------------------ the further systems

namespace {

// The common signature of the constraint builders, which lets one table drive the tests. Row
// count, coordinate count and free flags are all outputs.
typedef void (*Builder)(float[][kConstraintColumns], int&, int&, const CVertexOrder&, char*);

// The shape must hold exactly coords numbers, h and v in turn, and already satisfy the system. A
// new system needs just a new entry in the table to get both tests below.
struct SystemCase {
    const char* name;
    Builder build;
    int rows, coords;
    std::vector<double> shape;  // vertices that satisfy the system
};

// Each shape can be checked by hand. In the parallelogram V0 + V2 = (1.0, 0.9) = V1 + V3. Some
// shapes are rounded to six decimals, so their residuals are small but not zero, and the tests
// allow 2e-5.
std::vector<SystemCase> systems() {
    return {
        {"parallelogram", buildConstraintsParallelogram, 4, 8,
         {0.2, 0.2, 0.7, 0.3, 0.8, 0.7, 0.3, 0.6}},
        {"rectangle", buildConstraintsRectangle, 4, 8, {0.2, 0.3, 0.6, 0.3, 0.6, 0.7, 0.2, 0.7}},
        {"quarter turns", buildConstraintsQuarterTurnQuad, 4, 8, {0, 0, 0, 1, 1, 1, 1, 0}},
        // The default C3C3C3C3 and C3C3C6C6 tiles.
        {"three-fold rhombus", buildConstraintsThreeFoldRhombus, 4, 8,
         {0.6, 0.3, 0.4, 0.4, 0.213397, 0.276795, 0.413397, 0.176795}},
        {"three-six kite", buildConstraintsThreeSixKite, 4, 8,
         {0.615256, 0.323634, 0.717158, 0.500217, 0.615184, 0.676758, 0.309406, 0.500134}},
        {"mirror quad", buildConstraintsMirrorQuad, 2, 8, {0.4, 0.2, 0.6, 0.45, 0.4, 0.7, 0.1, 0.4}},
        // The default C4C4C, C6C6C and (derived) C3C3C triangles.
        {"right triangle", buildConstraintsRightTriangle, 2, 6, {0.3, 0.3, 0.6, 0.6, 0.3, 0.6}},
        {"equilateral triangle", buildConstraintsEquilateralTriangle, 2, 6,
         {0.4, 0.326795, 0.7, 0.5, 0.4, 0.673205}},
        {"three-fold triangle", buildConstraintsThreeFoldTriangle, 2, 6,
         {0.244, 0.548, 0.5165, 0.39067, 0.789002, 0.547997}},
        {"mirror hexagon", buildConstraintsMirrorHexagon, 4, 12,
         {0.3, 0.2, 0.6, 0.3, 0.8, 0.5, 0.6, 0.7, 0.3, 0.6, 0.1, 0.4}},
    };
}

}  // namespace

TEST(VertexSolver, FurtherSystemsHoldForTheirShapes) {
    for (const SystemCase& s : systems()) {
        SCOPED_TRACE(s.name);
        float A[kMaxConstraintRows][kConstraintColumns];
        int m = 0, k = 0;
        char freeFlags[kConstraintColumns];
        // The matrix now holds TTTTTT entries, so a builder that sets its own coefficients but
        // does not clear the rest of its rows gives a residual that is not zero.
        buildConstraintsTTTTTT(A, m, k, CVertexOrder(6), freeFlags);  // leave rows dirty
        s.build(A, m, k, CVertexOrder(k / 2), freeFlags);
        ASSERT_EQ(m, s.rows);
        ASSERT_EQ(k, s.coords);
        // No solve takes place here: the residual tests the coefficients alone, apart from the
        // choice of free coordinates.
        EXPECT_LT(worstResidual(A, m, k, s.shape.data()), 2e-5);
    }
}

TEST(VertexSolver, FurtherSystemsSolveForEveryTouchOrderAndKeepTheLastVertex) {
    for (const SystemCase& s : systems()) {
        SCOPED_TRACE(s.name);
        int n = s.coords / 2;
        std::vector<int> perm(n);
        // The permutation must start in ascending order, because next_permutation returns false
        // after the last one in sorted order. From here the loop covers all of them: 6 for a
        // triangle, 24 for a quadrilateral and 720 for the hexagon.
        for (int i = 0; i < n; i++) perm[i] = i;
        int orders = 0;
        do {
            CVertexOrder order = orderOf(perm);
            float A[kMaxConstraintRows][kConstraintColumns];
            int m = 0, k = 0;
            char freeFlags[kConstraintColumns];
            s.build(A, m, k, order, freeFlags);
            double c[12];
            std::copy(s.shape.begin(), s.shape.end(), c);
            int moved = order.last();
            // Both coordinates are shifted, by different amounts, so that constraints on h and on
            // v are both disturbed.
            c[2 * moved] += 0.03;
            c[2 * moved + 1] -= 0.02;
            double before[12];
            std::copy(c, c + k, before);
            int freeCount = 0;
            for (int i = 0; i < k; i++) freeCount += freeFlags[i] ? 1 : 0;

            ASSERT_TRUE(solveVertexConstraints(A, m, k, freeFlags, c))
                << ::testing::PrintToString(perm);
            // More free coordinates than rows would leave the solution undetermined. Fewer are
            // allowed, since the remaining rows can depend on the others.
            EXPECT_LE(freeCount, m);
            EXPECT_EQ(c[2 * moved], before[2 * moved]);
            EXPECT_EQ(c[2 * moved + 1], before[2 * moved + 1]);
            for (int i = 0; i < k; i++) {
                // Held coordinates are compared exactly, the residual below with a tolerance: the
                // solve may round what it computes but must not touch the rest.
                if (!freeFlags[i]) {
                    EXPECT_EQ(c[i], before[i]);
                }
            }
            EXPECT_LT(worstResidual(A, m, k, c), 2e-5) << ::testing::PrintToString(perm);
            orders++;
        } while (std::next_permutation(perm.begin(), perm.end()));
        EXPECT_GT(orders, 1);
    }
}

// Three corners fix the fourth, so one vertex is enough to repair the shape. The oldest entry is
// 2, whose coordinates have the indices 4 and 5, and V2 then follows as V1 + V3 - V0.
TEST(VertexSolver, ParallelogramFreesTheOldestVertexOnly) {
    CVertexOrder order = orderOf({2, 0, 3, 1});
    float A[kMaxConstraintRows][kConstraintColumns];
    int m, k;
    char freeFlags[kConstraintColumns];
    buildConstraintsParallelogram(A, m, k, order, freeFlags);
    EXPECT_EQ(std::string(freeFlags, 8), std::string("\0\0\0\0\1\1\0\0", 8));
}

// ------------------------------------------------------ hexagon index tests

TEST(VertexSolver, HexagonIndexTests) {
    // The order of the three indices plays no part in these cases, but being neighbours is not
    // enough: 2, 3, 4 is accepted and 1, 2, 3 is not. A repeated index is refused.
    struct Tri {
        int a, b, c;
        bool yes;
    } tris[] = {{0, 1, 2, true}, {2, 1, 0, true}, {4, 3, 2, true}, {5, 0, 4, true},
                {3, 5, 1, true}, {0, 1, 3, false}, {1, 2, 3, false}, {0, 0, 1, false}};
    for (const Tri& t : tris)
        EXPECT_EQ(isTriangleOfHexagon(t.a, t.b, t.c), t.yes) << t.a << t.b << t.c;

    // The accepted sets are {0, 1, 3, 4}, {2, 3, 4, 5} and {0, 1, 2, 5}, in mixed order. {1, 2, 4,
    // 5} is refused although it also consists of two opposite edges.
    struct Quad {
        int a, b, c, d;
        bool yes;
    } quads[] = {{0, 1, 3, 4, true},  {4, 3, 1, 0, true},  {5, 2, 4, 3, true},
                 {2, 5, 1, 0, true},  {0, 1, 2, 3, false}, {1, 2, 4, 5, false}};
    for (const Quad& q : quads)
        EXPECT_EQ(isQuadOfHexagon(q.a, q.b, q.c, q.d), q.yes) << q.a << q.b << q.c << q.d;

    // t2 is t1 in another order and t3 differs in one number. t4 and t5 repeat different members
    // of the same set {1, 3}; repeats are not counted, so they match.
    const int t1[3] = {1, 3, 5}, t2[3] = {5, 1, 3}, t3[3] = {1, 3, 4}, t4[3] = {1, 1, 3},
              t5[3] = {1, 3, 3};
    EXPECT_TRUE(isSameTriple(t1, t2));
    EXPECT_FALSE(isSameTriple(t1, t3));
    EXPECT_FALSE(isSameTriple(t1, t4));
    EXPECT_TRUE(isSameTriple(t4, t5));  // equal as sets
}

// ------------------------------------------------------ on a tile's vertices

namespace {

// Sets up what the tile solver needs: six edges, a vertex order and the switch turned on. A test
// can then take away one of these at a time.
std::unique_ptr<CHeeschBase> hexagonTile() {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    double c[12];
    regularHexagon(c);
    tile->m_masterTile.numberEdges = 6;
    for (int i = 0; i < 6; i++) {
        tile->m_masterTile.edges[i][0].h = (float)c[2 * i];
        tile->m_masterTile.edges[i][0].v = (float)c[2 * i + 1];
    }
    tile->m_pVertexOrder = new CVertexOrder(6);  // the tile owns it
    tile->m_bVertexSolverOn = 1;
    return tile;
}

TilePoint vertexOf(const CHeeschBase& tile, int i) { return tile.m_masterTile.edges[i][0]; }

}  // namespace

TEST(VertexSolverTile, SolvesTheTouchedHexagonAndKeepsRecentVertices) {
    std::unique_ptr<CHeeschBase> tile = hexagonTile();
    // The new order 0 1 2 3 4 5 becomes 0 1 2 4 5 3, then 0 1 2 5 3 4, then 0 1 2 3 4 5 and
    // finally 1 2 3 4 5 0. V1 and V2 are now the oldest and free to move.
    for (int v : {3, 4, 5, 0}) noteVertexTouched(*tile, v);  // order 1 2 3 4 5 0
    ASSERT_EQ(tile->m_pVertexOrder->at(0), 1);
    ASSERT_EQ(tile->m_pVertexOrder->last(), 0);
    tile->m_masterTile.edges[0][0].h += 0.05f;
    tile->m_masterTile.edges[0][0].v -= 0.02f;
    TilePoint before[6];
    // Taken after the drag, so the held vertices, V0 among them, are compared with their dragged
    // positions.
    for (int i = 0; i < 6; i++) before[i] = vertexOf(*tile, i);

    ASSERT_TRUE(solveTTTTTTVertices(*tile));
    for (int i : {0, 3, 4, 5}) {
        EXPECT_EQ(vertexOf(*tile, i).h, before[i].h) << i;
        EXPECT_EQ(vertexOf(*tile, i).v, before[i].v) << i;
    }
    // The dragged vertex pulls its far neighbours 1 and 2 along.
    EXPECT_NEAR(vertexOf(*tile, 1).h - before[1].h, 0.05, 1e-5);
    // V1 = V0 + V3 - V4 and V2 = V0 + V3 - V5, so both take over the whole shift of V0, which is
    // (0.05, -0.02).
    EXPECT_NEAR(vertexOf(*tile, 2).v - before[2].v, -0.02, 1e-5);
    for (int e = 0; e < 3; e++) {
        TilePoint a = vertexOf(*tile, e), b = vertexOf(*tile, e + 1);
        TilePoint d = vertexOf(*tile, e + 3), f = vertexOf(*tile, (e + 4) % 6);
        EXPECT_NEAR(b.h - a.h, -(f.h - d.h), 1e-5) << "edge " << e;
        EXPECT_NEAR(b.v - a.v, -(f.v - d.v), 1e-5) << "edge " << e;
    }
}

// Each case takes away one condition and leaves the others in place, so every condition has to
// stop the solver by itself.
TEST(VertexSolverTile, DoesNothingWithoutSwitchOrderOrSixEdges) {
    struct Case {
        const char* name;
        void (*spoil)(CHeeschBase&);
    } cases[] = {
        {"switch off", [](CHeeschBase& t) { t.m_bVertexSolverOn = 0; }},
        {"no order",
         [](CHeeschBase& t) {
             delete t.m_pVertexOrder;
             // The tile owns the order, so the pointer must be cleared after the delete; otherwise
             // the tile would later use or delete freed memory.
             t.m_pVertexOrder = nullptr;
         }},
        {"five edges", [](CHeeschBase& t) { t.m_masterTile.numberEdges = 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CHeeschBase> tile = hexagonTile();
        c.spoil(*tile);
        // The shape is broken on purpose: a solve that ran after all would have something to move.
        tile->m_masterTile.edges[5][0].h += 0.1f;
        CTileGeometry before = tile->m_masterTile;
        noteVertexTouched(*tile, 5);  // harmless without an order
        EXPECT_FALSE(solveTTTTTTVertices(*tile));
        // Compares the complete geometry byte by byte, so a change to an edge point or a count
        // would show as well as a moved vertex.
        EXPECT_EQ(std::memcmp(&before, &tile->m_masterTile, sizeof before), 0);
    }
}

// The solver has to be switched on for a tile. Until then a solve reports false, and callers must
// take that as "not solved".
TEST(VertexSolverTile, FreshTileKeepsTheSolverOff) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    EXPECT_EQ(tile->m_bVertexSolverOn, 0);
    EXPECT_FALSE(solveTTTTTTVertices(*tile));
}
