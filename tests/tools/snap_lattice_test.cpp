/*
 * Checks how a lattice built from two edge vectors, u and v, is set up and how points snap to it.
 * A lattice is set either by kind and divisions, which makes the spacing one over the divisions,
 * or directly by spacing, which leaves the stored kind and divisions alone. The snapping tests
 * expect the nearest corner of the cell around the point, and the last test lists lattice points
 * into a table of fixed size.
 */
#include <gtest/gtest.h>

#include <memory>

#include "geometry/CSnapLattice.h"

TEST(SnapLattice, StartUpLatticeIsSquareWithSixteenDivisions) {
    CSnapLattice made;
    made.setSquare(16);
    const CSnapLattice fresh;
    const CSnapLattice* const lattices[] = {&made, &fresh};
    for (const CSnapLattice* l : lattices) {
        EXPECT_EQ(l->getKind(), CSnapLattice::kSquare);
        EXPECT_EQ(l->getDivisions(), 16);
        EXPECT_DOUBLE_EQ(l->getSpacing(), 0.0625);
        EXPECT_TRUE(l->isSquare());
        EXPECT_DOUBLE_EQ(l->getU().x, 0.0625);
        EXPECT_DOUBLE_EQ(l->getU().y, 0);
        EXPECT_DOUBLE_EQ(l->getV().x, 0);
        EXPECT_DOUBLE_EQ(l->getV().y, 0.0625);
    }
}

TEST(SnapLattice, NearestCornerOfTheCell) {
    struct Case {
        const char* name;
        int kind;          // -1: the turned-triangle lattice at 0.125 set directly
        double spacing;    // for kinds set directly
        float x, y, ex, ey;
    };
    const Case cases[] = {
        {"square, upper corner nearer", 0, 0, 0.03f, 0.04f, 0, 0.0625f},
        {"square, origin nearer", 0, 0, 0.03f, 0.02f, 0, 0},
        {"square, negative coordinates", 0, 0, -0.01f, -0.01f, 0, 0},
        {"square, whole negative coordinate", 0, 0, -0.125f, 0.01f, -0.125f, 0},
        {"triangular (menu 907)", 1, 0.125, 0.07f, 0.1f, 0.0625f, 0.108253175f},
        {"triangular turned", 2, 0.125, 0.1f, 0.07f, 0.108253175f, 0.0625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of kind 0 keep the start-up lattice with its spacing of 0.0625, so their zero
        // spacing is not read.
        CSnapLattice lattice;
        if (c.kind == 1) lattice.initTriangular(c.spacing);
        if (c.kind == 2) lattice.initTriangularTurned(c.spacing);
        float x = c.x, y = c.y;
        lattice.snapPoint(x, y);
        EXPECT_FLOAT_EQ(x, c.ex);
        EXPECT_NEAR(y, c.ey, 1e-7);
        double dx = c.x, dy = c.y;
        // The double overload must land on the same corner as the float one, so its result is
        // narrowed and compared with x and y.
        lattice.snapToLattice(dx, dy);
        EXPECT_FLOAT_EQ(static_cast<float>(dx), x);
        EXPECT_FLOAT_EQ(static_cast<float>(dy), y);
    }
}

TEST(SnapLattice, TieGoesToTheEarlierCorner) {
    CSnapLattice lattice;
    // Four divisions give a spacing of 0.25, and 0.125 is exactly half of that in binary, so the
    // tie is not blurred by rounding.
    lattice.setSquare(4);
    // Equidistant from all four corners of the cell: the cell origin wins.
    float x = 0.125f, y = 0.125f;
    lattice.snapPoint(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(SnapLattice, KindsAndDivisions) {
    struct Case {
        int kind, divisions, storedKind;
        bool square;
        double ux, uy, vx, vy;
    };
    const double s = 0.125, h = 0.8660254037844386 * 0.125;
    // A kind outside 0 to 2 is stored as 2: the row for 7 expects the same vectors as the row for
    // 2.
    const Case cases[] = {
        {0, 8, 0, true, s, 0, 0, s},
        {1, 8, 1, false, s, 0, s / 2, h},
        {2, 8, 2, false, 0, s, h, s / 2},
        {7, 8, 2, false, 0, s, h, s / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CSnapLattice lattice;
        lattice.setKind(c.kind, c.divisions);
        EXPECT_EQ(lattice.getKind(), c.storedKind);
        EXPECT_EQ(lattice.getDivisions(), c.divisions);
        EXPECT_EQ(lattice.isSquare(), c.square);
        EXPECT_DOUBLE_EQ(lattice.getSpacing(), s);
        EXPECT_DOUBLE_EQ(lattice.getU().x, c.ux);
        EXPECT_DOUBLE_EQ(lattice.getU().y, c.uy);
        EXPECT_DOUBLE_EQ(lattice.getV().x, c.vx);
        EXPECT_DOUBLE_EQ(lattice.getV().y, c.vy);
    }
    // Spacing from divisions is computed in single precision.
    CSnapLattice tenths;
    tenths.setSquare(10);
    // The widened float is about 0.1000000015, so the exact comparison would fail if the division
    // were done in double.
    EXPECT_EQ(tenths.getSpacing(), static_cast<double>(1.0f / 10));
}

TEST(SnapLattice, DirectInitialisersKeepKindAndDivisions) {
    CSnapLattice lattice;
    lattice.setKind(1, 32);
    lattice.initSquare(0.03125);  // what menu command 905 does
    EXPECT_EQ(lattice.getKind(), 1);
    EXPECT_EQ(lattice.getDivisions(), 32);
    // The answer follows the vectors and not the stored kind, which is still 1 here.
    EXPECT_TRUE(lattice.isSquare());
    EXPECT_DOUBLE_EQ(lattice.getSpacing(), 0.03125);
    lattice.initSquare(0.2);  // command 903: the coarsest square spacing
    // In steps of 0.2 the point lies at 1.45 and 0.55, so both coordinates round to step 1.
    float x = 0.29f, y = 0.11f;
    lattice.snapPoint(x, y);
    EXPECT_FLOAT_EQ(x, 0.2f);
    EXPECT_FLOAT_EQ(y, 0.2f);
}

TEST(SnapLattice, FillLatticePointsIsCappedAt200) {
    auto table = std::make_unique<TilePoint[][CSnapLattice::kMaxLatticeRows]>(
        CSnapLattice::kMaxLatticeRows);
    CSnapLattice lattice;
    lattice.initTriangular(0.125);
    // The table has kMaxLatticeRows rows and columns, so writing 500 of each would run past its
    // end. The first index counts steps along u and the second along v: table[2][3].h is 0.25 +
    // 0.1875 = 0.4375.
    EXPECT_EQ(lattice.fillLatticePoints(table.get(), 500), 200);
    EXPECT_FLOAT_EQ(table[199][199].h, static_cast<float>(199 * 0.125 + 199 * 0.0625));
    EXPECT_FLOAT_EQ(table[199][199].v, static_cast<float>(199 * 0.8660254037844386 * 0.125));
    EXPECT_FLOAT_EQ(table[2][3].h, static_cast<float>(2 * 0.125 + 3 * 0.0625));
    EXPECT_EQ(lattice.fillLatticePoints(table.get(), 3), 3);
    EXPECT_EQ(lattice.fillLatticePoints(table.get(), -4), 0);
}
