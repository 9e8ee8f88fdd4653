// The shared vertex rules that the tile types write their constraints with,
// and the default shapes of the type constructors.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "support/TestSupport.h"
#include "tile/heesch_base.h"

using testing_support::AssertionRecorder;

namespace {

// Builds a plain base tile, so no tile type has put its own constraints on the vertices. Only the
// edge count and point 0 of each edge are written. The list length is not checked, so it must not
// exceed MAX_TILE_EDGES.
std::unique_ptr<CHeeschBase> tileWithVertices(std::initializer_list<TilePoint> vertices) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    CTileGeometry& t = tile->m_masterTile;
    t.numberEdges = (int)vertices.size();
    int i = 0;
    for (const TilePoint& p : vertices) t.edges[i++][0] = p;
    return tile;
}

// Returns a copy, so a value read before a rule is applied stays valid as the "before" position
// afterwards.
TilePoint V(CHeeschBase& tile, int i) { return tile.m_masterTile.edges[i][0]; }

TilePoint sub(const TilePoint& a, const TilePoint& b) { return TilePoint{a.h - b.h, a.v - b.v}; }

// Zero when the two vectors are parallel. The tests use it to check that a point lies on a line,
// and use dot, zero for perpendicular vectors, to check the direction of a move.
float cross(const TilePoint& a, const TilePoint& b) { return a.h * b.v - a.v * b.h; }
float dot(const TilePoint& a, const TilePoint& b) { return a.h * b.h + a.v * b.v; }
float length(const TilePoint& a) { return std::sqrt(dot(a, a)); }

// The do/while wrapper makes the two checks one statement, so the macro can be the body of a for
// or if without braces. The point expression is evaluated twice and must have no side effects.
#define EXPECT_POINT_NEAR(p, x, y)            \
    do {                                      \
        EXPECT_NEAR((p).h, (x), 1e-5) << #p;  \
        EXPECT_NEAR((p).v, (y), 1e-5) << #p;  \
    } while (0)

const int kAllCodes[] = {kXEqsZeroGlide, kYEqsZeroGlide, kXEqsYGlide, kXEqsNegYGlide};

}  // namespace

// The swap pairs 0 with 1 and 2 with 3. Every other code in the table, including -1 itself, gives
// -1.
TEST(GlideAxisCodes, SwapGivesThePerpendicularCode) {
    const struct {
        int code, swapped;
    } cases[] = {{0, 1}, {1, 0}, {2, 3}, {3, 2}, {-1, -1}, {4, -1}, {99, -1}, {-7, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(CHeeschBase::swapGlideAxis(c.code), c.swapped) << "code " << c.code;
    // The swapped code's direction is perpendicular to the code's own.
    for (int code : kAllCodes) {
        float a, b, c, d;
        CHeeschBase::glideAxisDirection(code, a, b);
        CHeeschBase::glideAxisDirection(CHeeschBase::swapGlideAxis(code), c, d);
        // Compared without a tolerance, so the two products have to cancel exactly, also for the
        // diagonal axes.
        EXPECT_EQ(a * c + b * d, 0.0f) << "code " << code;
    }
}

// Reads code 3 first and holds the other codes to exactly the same direction and matrix. A caller
// that passes no axis therefore still gets a usable diagonal and not unset outputs.
TEST(GlideAxisCodes, NoAxisAndUnknownCodesActAsCode3) {
    float a3, b3, r3[4];
    CHeeschBase::glideAxisDirection(kXEqsNegYGlide, a3, b3);
    CHeeschBase::glideAxisReflection(kXEqsNegYGlide, r3[0], r3[1], r3[2], r3[3]);
    for (int code : {kNoGlideAxis, 4, -9}) {
        float a, b, r[4];
        CHeeschBase::glideAxisDirection(code, a, b);
        CHeeschBase::glideAxisReflection(code, r[0], r[1], r[2], r[3]);
        EXPECT_EQ(a, a3) << "code " << code;
        EXPECT_EQ(b, b3) << "code " << code;
        for (int k = 0; k < 4; k++) EXPECT_EQ(r[k], r3[k]) << "code " << code;
    }
}

// m0, m1 form the first row of the mirror matrix and m3, m4 the second. A mirror is settled by
// what it does to two independent vectors, so the axis direction and its perpendicular are enough
// to check the whole matrix.
TEST(GlideAxisCodes, ReflectionFixesItsOwnDirection) {
    for (int code : kAllCodes) {
        float a, b, m0, m1, m3, m4;
        CHeeschBase::glideAxisDirection(code, a, b);
        CHeeschBase::glideAxisReflection(code, m0, m1, m3, m4);
        // The direction stays, its perpendicular turns round.
        EXPECT_EQ(m0 * a + m1 * b, a) << "code " << code;
        EXPECT_EQ(m3 * a + m4 * b, b) << "code " << code;
        // (-b, a) is the axis direction turned by a quarter and must come back as (b, -a). For the
        // direction (1, 0) that means (0, 1) goes to (0, -1).
        EXPECT_EQ(m0 * -b + m1 * a, b) << "code " << code;
        EXPECT_EQ(m3 * -b + m4 * a, -a) << "code " << code;
    }
}

// The first index names the fixed vertex that the line runs through, the second the vertex that is
// moved. Two conditions fix the result: it lies on the line, and the move has no part along the
// line.
TEST(VertexRules, ProjectOntoAxisLineForEveryCode) {
    for (int code : kAllCodes) {
        auto tile = tileWithVertices({{0.2f, 0.3f}, {0.7f, 0.45f}, {0.6f, 0.9f}, {0.1f, 0.8f}});
        const TilePoint before = V(*tile, 2);
        tile->projectOntoAxisLine(0, 2, code);
        float a, b;
        CHeeschBase::glideAxisDirection(code, a, b);
        const TilePoint dir{a, b};
        const TilePoint after = V(*tile, 2);
        // On the line through V0 with the axis direction, reached by a
        // perpendicular move; V0 stays.
        EXPECT_NEAR(cross(sub(after, V(*tile, 0)), dir), 0, 1e-6) << "code " << code;
        EXPECT_NEAR(dot(sub(before, after), dir), 0, 1e-6) << "code " << code;
        EXPECT_POINT_NEAR(V(*tile, 0), 0.2f, 0.3f);
    }
    // The code of "no axis" and unknown codes use the direction of code 3.
    for (int odd : {-1, 7}) {
        // Two tiles with the same vertices go through the same arithmetic, so the results are
        // compared exactly.
        auto a = tileWithVertices({{0.2f, 0.3f}, {0.7f, 0.45f}, {0.6f, 0.9f}});
        auto b = tileWithVertices({{0.2f, 0.3f}, {0.7f, 0.45f}, {0.6f, 0.9f}});
        a->projectOntoAxisLine(1, 2, odd);
        b->projectOntoAxisLine(1, 2, kXEqsNegYGlide);
        EXPECT_EQ(V(*a, 2).h, V(*b, 2).h) << "code " << odd;
        EXPECT_EQ(V(*a, 2).v, V(*b, 2).v) << "code " << odd;
    }
}

// The first index is the vertex that moves, the other two are the ends whose bisector it is put
// on. Equal distance to V0 and V2 alone would allow any point of the bisector; the check on the
// move's direction leaves just the nearest one.
TEST(VertexRules, ProjectOntoBisector) {
    auto tile = tileWithVertices({{0.1f, 0.2f}, {0.4f, 0.3f}, {0.9f, 0.7f}, {0.3f, 0.8f}});
    const TilePoint before = V(*tile, 3);
    tile->projectOntoBisector(3, 0, 2);
    const TilePoint after = V(*tile, 3);
    EXPECT_NEAR(length(sub(after, V(*tile, 0))), length(sub(after, V(*tile, 2))), 1e-6);
    // The move runs along V0 - V2, across the bisector.
    EXPECT_NEAR(cross(sub(after, before), sub(V(*tile, 0), V(*tile, 2))), 0, 1e-6);

    // Coincident vertices have no bisector: the vertex stays, and finite.
    auto same = tileWithVertices({{0.5f, 0.5f}, {0.2f, 0.7f}, {0.5f, 0.5f}});
    // V0 - V2 is (0, 0) here, so there is no direction to project along, and dividing by its
    // length would give NaN. A NaN also fails the near comparison, so the next check covers both
    // "unchanged" and "finite".
    same->projectOntoBisector(1, 0, 2);
    EXPECT_POINT_NEAR(V(*same, 1), 0.2f, 0.7f);
}

// V1 is mirrored in the axis line through V0 and the image is written to V3, whatever V3 held
// before. With the horizontal axis, V1 = (0.7, 0.45) and V0 = (0.2, 0.3) give V3 = (0.7, 0.15),
// and the midpoint (0.7, 0.3) lies on the line.
TEST(VertexRules, ReflectVertexAcrossAxisForEveryCode) {
    for (int code : {kXEqsZeroGlide, kYEqsZeroGlide, kXEqsYGlide, kXEqsNegYGlide, -1}) {
        auto tile = tileWithVertices({{0.2f, 0.3f}, {0.7f, 0.45f}, {0.6f, 0.9f}, {0.1f, 0.8f}});
        tile->reflectVertexAcrossAxis(1, 3, 0, code);
        float a, b;
        CHeeschBase::glideAxisDirection(code, a, b);
        const TilePoint dir{a, b};
        const TilePoint vi = V(*tile, 1), vj = V(*tile, 3), vk = V(*tile, 0);
        // The midpoint of Vi and its image lies on the mirror line through
        // Vk, and the image is as far from Vk as Vi.
        const TilePoint mid{(vi.h + vj.h) / 2, (vi.v + vj.v) / 2};
        EXPECT_NEAR(cross(sub(mid, vk), dir), 0, 1e-6) << "code " << code;
        EXPECT_NEAR(dot(sub(vj, vi), dir), 0, 1e-6) << "code " << code;
        EXPECT_NEAR(length(sub(vj, vk)), length(sub(vi, vk)), 1e-6) << "code " << code;
    }
}

// The rule kept is V1 - V0 = V2 - V3, and the flag picks which end gives way. Set, V1 becomes V0 +
// V2 - V3 = (0.65, 0.4); clear, V2 becomes V3 + V1 - V0 = (0.65, 0.65). V0 and V3 stay in both
// cases.
TEST(VertexRules, KeepTranslationPairMovesOneOfTwoVertices) {
    for (bool moveJ : {true, false}) {
        auto tile = tileWithVertices({{0.3f, 0.3f}, {0.6f, 0.35f}, {0.7f, 0.7f}, {0.35f, 0.6f}});
        const TilePoint v0 = V(*tile, 0), v1 = V(*tile, 1), v2 = V(*tile, 2), v3 = V(*tile, 3);
        tile->keepTranslationPair(0, 1, 2, 3, moveJ);
        EXPECT_NEAR(V(*tile, 1).h - V(*tile, 0).h, V(*tile, 2).h - V(*tile, 3).h, 1e-6);
        EXPECT_NEAR(V(*tile, 1).v - V(*tile, 0).v, V(*tile, 2).v - V(*tile, 3).v, 1e-6);
        EXPECT_POINT_NEAR(V(*tile, 0), v0.h, v0.v);
        EXPECT_POINT_NEAR(V(*tile, 3), v3.h, v3.v);
        if (moveJ) {
            EXPECT_POINT_NEAR(V(*tile, 2), v2.h, v2.v);
            // The start shape breaks the rule, so the chosen vertex has to move; otherwise the
            // test would also pass for a call that does nothing.
            EXPECT_NE(V(*tile, 1).h, v1.h);
        } else {
            EXPECT_POINT_NEAR(V(*tile, 1), v1.h, v1.v);
            EXPECT_NE(V(*tile, 2).h, v2.h);
        }
    }
    // Indices run modulo the number of edges: (3, 4, 5, 6) is (3, 0, 1, 2).
    auto a = tileWithVertices({{0.3f, 0.3f}, {0.6f, 0.35f}, {0.7f, 0.7f}, {0.35f, 0.6f}});
    auto b = tileWithVertices({{0.3f, 0.3f}, {0.6f, 0.35f}, {0.7f, 0.7f}, {0.35f, 0.6f}});
    // Index 4 has to wrap to vertex 0, which is the vertex moved here.
    a->keepTranslationPair(3, 4, 5, 6, true);
    b->keepTranslationPair(3, 0, 1, 2, true);
    for (int i = 0; i < 4; i++) EXPECT_POINT_NEAR(V(*a, i), V(*b, i).h, V(*b, i).v);
    // The slots past the fourth edge are compared too. An index used without wrapping would write
    // to edges[4], and the four real vertices alone would not show where that value went.
    for (int e = 4; e < MAX_TILE_EDGES; e++)
        EXPECT_POINT_NEAR(V(*a, e), V(*b, e).h, V(*b, e).v);
}

// The arguments are the source vertex, the centre, the target and the angle in degrees. The result
// overwrites the target, so V2's start value (5, 5) plays no part.
TEST(VertexRules, RotateVertexAboutAVertexOrAnEdgeCentre) {
    auto tile = tileWithVertices({{1, 0}, {0, 0}, {5, 5}});
    tile->rotateVertexAbout(0, 1, 2, 90);  // counter-clockwise in x right, y up
    EXPECT_POINT_NEAR(V(*tile, 2), 0, 1);

    // a == b: the turn is about the centre point of edge a, not about Va.
    auto c = tileWithVertices({{0.2f, 0.2f}, {0.4f, 0.2f}, {0.9f, 0.9f}, {0.2f, 0.6f}});
    CTileGeometry& t = c->m_masterTile;
    // The edge needs three points so that its centre, index 3 / 2 = 1, differs from both its first
    // and its last point.
    t.edgePointCount[1] = 3;
    t.edges[1][1] = TilePoint{0.55f, 0.35f};  // point 3 / 2 = 1
    t.edges[1][2] = TilePoint{0.6f, 0.5f};
    // A half turn of V1 = (0.4, 0.2) about (0.55, 0.35) gives (2 * 0.55 - 0.4, 2 * 0.35 - 0.2) =
    // (0.7, 0.5). A turn about V1 itself would have returned (0.4, 0.2).
    c->rotateVertexAbout(1, 1, 2, 180);
    EXPECT_POINT_NEAR(V(*c, 2), 0.7f, 0.5f);
    EXPECT_POINT_NEAR(V(*c, 1), 0.4f, 0.2f);
}

TEST(VertexRules, KeepTranslationAlongAxis) {
    // Each block below builds its own tile from these points, because the rule changes vertices
    // and the cases must not build on each other.
    const TilePoint start[4] = {{0.3f, 0.3f}, {0.62f, 0.4f}, {0.7f, 0.75f}, {0.35f, 0.6f}};
    auto make = [&] {
        return tileWithVertices({start[0], start[1], start[2], start[3]});
    };
    {  // flag clear: Vb onto the horizontal through Va, then Vc = Vd + (Vb - Va)
        auto tile = make();
        // V1 drops from height 0.4 to V0's height 0.3, which makes the translation (0.32, 0). V2
        // is then V3 plus that translation, so the projection has to come first.
        tile->keepTranslationAlongAxis(0, 1, 2, 3, kYEqsZeroGlide, false);
        EXPECT_POINT_NEAR(V(*tile, 1), 0.62f, 0.3f);
        EXPECT_POINT_NEAR(V(*tile, 2), 0.35f + 0.32f, 0.6f);
        EXPECT_POINT_NEAR(V(*tile, 3), start[3].h, start[3].v);
    }
    {  // flag set, odd c: Vd = Vc - (Vb - Va)
        auto tile = make();
        // The third index is 1 here, so V1 is the vertex kept and V3 is the one recomputed. V2
        // goes to (0.3, 0.75), the translation is (0, 0.45), and V3 becomes (0.62, 0.4 - 0.45) =
        // (0.62, -0.05).
        tile->keepTranslationAlongAxis(0, 2, 1, 3, kXEqsZeroGlide, true);
        EXPECT_POINT_NEAR(V(*tile, 2), 0.3f, 0.75f);  // onto the vertical through V0
        EXPECT_POINT_NEAR(V(*tile, 1), start[1].h, start[1].v);
        EXPECT_POINT_NEAR(V(*tile, 3), 0.62f - 0.0f, 0.4f - 0.45f);
    }
    {  // flag set, even c: Vb = Vc + (Va - Vd) replaces the projection
        auto tile = make();
        // V1 is worked out from the three other vertices: (0.7 + 0.3 - 0.35, 0.75 + 0.3 - 0.6) =
        // (0.65, 0.45).
        tile->keepTranslationAlongAxis(0, 1, 2, 3, kYEqsZeroGlide, true);
        EXPECT_POINT_NEAR(V(*tile, 1), 0.7f + 0.3f - 0.35f, 0.75f + 0.3f - 0.6f);
        EXPECT_POINT_NEAR(V(*tile, 2), start[2].h, start[2].v);
        EXPECT_POINT_NEAR(V(*tile, 3), start[3].h, start[3].v);
    }
}

// The default square has side 0.3 about (0.5, 0.5). Setting it also fills m_baseVertices with the
// same corners and clears the tile offset, which is given a nonzero value first so that the reset
// can be seen.
TEST(DefaultShapes, SquareTurnedAboutTheCentre) {
    auto tile = tileWithVertices({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    tile->m_tileOffset = TilePoint{0.2f, 0.1f};
    tile->setDefaultSquare(0);
    const float expected[4][2] = {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}};
    for (int i = 0; i < 4; i++) {
        // With no turn the corners must equal these literals exactly. The quarter turn further
        // down is allowed a rounding tolerance.
        EXPECT_EQ(V(*tile, i).h, expected[i][0]);
        EXPECT_EQ(V(*tile, i).v, expected[i][1]);
        EXPECT_EQ(tile->m_baseVertices[i].h, expected[i][0]);
        EXPECT_EQ(tile->m_baseVertices[i].v, expected[i][1]);
    }
    EXPECT_EQ(tile->m_tileOffset.h, 0.0f);
    EXPECT_EQ(tile->m_tileOffset.v, 0.0f);

    // A quarter turn starts the same square at (0.65, 0.35).
    tile->setDefaultSquare(90);
    // The turn renumbers the corners and does not move the square: vertex i now stands where
    // vertex i + 1 stood, and vertex 3 where vertex 0 stood.
    for (int i = 0; i < 4; i++)
        EXPECT_POINT_NEAR(V(*tile, i), expected[(i + 1) % 4][0], expected[(i + 1) % 4][1]);
}

// A tile with three edges makes the call report its assertion and return with vertices and edge
// count as they were. The recorder must exist before the call, and the text it looks for has to
// match the asserted expression letter for letter.
TEST(DefaultShapes, SquareNeedsFourEdges) {
    auto tile = tileWithVertices({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.5f, 0.9f}});
    AssertionRecorder rec;
    tile->setDefaultSquare(0);
    EXPECT_TRUE(rec.sawExpression("m_masterTile.numberEdges == 4"));
    EXPECT_POINT_NEAR(V(*tile, 0), 0.1f, 0.1f);
    EXPECT_EQ(tile->m_masterTile.numberEdges, 3);
}

// Both shapes have their corners on a circle of radius 0.2 about (0.5, 0.5). For the triangle the
// argument is the direction of V0 in degrees, so 0 puts it at (0.7, 0.5).
TEST(DefaultShapes, RegularTriangleAndHexagon) {
    auto tri = tileWithVertices({{0, 0}, {1, 0}, {0, 1}});
    tri->setDefaultTriangle(0);
    EXPECT_POINT_NEAR(V(*tri, 0), 0.7f, 0.5f);
    // At -120 degrees V0 is (0.5 - 0.1, 0.5 - 0.173205). The next corners follow in steps of 120
    // degrees, which brings V1 to direction 0.
    tri->setDefaultTriangle(-120);
    EXPECT_POINT_NEAR(V(*tri, 0), 0.4f, 0.326795f);
    EXPECT_POINT_NEAR(V(*tri, 1), 0.7f, 0.5f);
    EXPECT_POINT_NEAR(V(*tri, 2), 0.4f, 0.673205f);
    for (int i = 0; i < 3; i++)
        EXPECT_POINT_NEAR(tri->m_baseVertices[i], V(*tri, i).h, V(*tri, i).v);

    auto hex = tileWithVertices({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}, {2, 2}});
    hex->m_tileOffset = TilePoint{0.3f, 0.3f};
    // The hexagon reaches V0 = (0.7, 0.5) with 120, where the triangle needs 0, so the two angle
    // arguments are not counted from the same direction.
    hex->setDefaultHexagon(120);
    EXPECT_POINT_NEAR(V(*hex, 0), 0.7f, 0.5f);
    for (int i = 0; i < 6; i++) {
        EXPECT_NEAR(length(sub(V(*hex, i), TilePoint{0.5f, 0.5f})), 0.2f, 1e-6);
        // In a regular hexagon the side equals the radius, so the same 0.2 is expected for both
        // lengths.
        EXPECT_NEAR(length(sub(V(*hex, (i + 1) % 6), V(*hex, i))), 0.2f, 1e-6);
    }
    EXPECT_EQ(hex->m_tileOffset.h, 0.0f);
}
