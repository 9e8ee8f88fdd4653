/*
 * Checks how dependent edges are computed from independent ones by half turn, translation, three,
 * four and sixfold turn, glide and mirror, and in which order updateTile runs its steps. Many
 * tests call one derive method directly on a bare CHeeschBase, whose corners lie at -1 and 1;
 * others let SquareTTTT go through updateTile. Slot 0 of an edge is its own start vertex, so
 * derivations fill the slots from 1 up. Turned and translated edges run backwards along their
 * source, pairing slot i with slot n - i, while a glide keeps the order. copyEdgeTransform returns
 * the matching map from source to dependent edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "tile/TestTiles.h"
#include "tile/heesch_base.h"

using testing_support::AssertionRecorder;
using test_tiles::SquareTTTT;

namespace {

// Applies the first two rows of m.
TilePoint apply(const Matrix3x3 m, const TilePoint& p) {
    // Matrices are stored row by row with the translation in m[2] and m[5]; the maps here are
    // affine, so the third row adds nothing.
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}

// Records the order of the steps of updateTile.
class ProtocolTile : public SquareTTTT {
public:
    // Logs before handing on to the real step, so the log shows the order of entry.
    void constrainVertices() override {
        log.push_back("constrain");
        SquareTTTT::constrainVertices();
    }
    void computeCopyTransforms() override {
        // The dependent edge is already derived and the flag already clear;
        // the display copy comes afterwards.
        const CTileGeometry& t = m_masterTile;
        char line[160];
        // display2 is read before the display tile is refreshed, so it still holds the old count.
        // Together with the new count2, this one line places the call between the two steps.
        std::snprintf(line, sizeof line, "copies count2=%d changed=%d display2=%d",
                      t.edgePointCount[2], m_bGeometryChanged, m_displayTile.edgePointCount[2]);
        log.push_back(line);
        SquareTTTT::computeCopyTransforms();
    }
    std::vector<std::string> log;
};

}  // namespace

TEST(DependentEdges, StraightCEdgeGainsItsCentre) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    CTileGeometry& t = tile->m_masterTile;
    t.edgeType[1] = k2FoldEdge;
    // A half-turn edge is its own partner: its second half is the first half turned about the
    // middle of the chord.
    t.associatedEdge[1] = 1;
    tile->deriveCEdge(t, 1);
    EXPECT_EQ(t.edgePointCount[1], 2);
    EXPECT_EQ(t.pointType[1][1], kFixedPoint);
    EXPECT_FLOAT_EQ(t.edges[1][1].h, 1.0f);  // midpoint of (1, -1) and (1, 1)
    EXPECT_FLOAT_EQ(t.edges[1][1].v, 0.0f);
    Matrix3x3 m;
    tile->copyEdgeTransform(1, m);
    EXPECT_EQ(m[0], -1.0f);
    EXPECT_EQ(m[4], -1.0f);
    // A half turn about c maps p to 2c - p; with c = (1, 0) the translation is (2, 0).
    EXPECT_FLOAT_EQ(m[2], 2.0f);
    EXPECT_FLOAT_EQ(m[5], 0.0f);
}

TEST(DependentEdges, CEdgeOfFourPoints) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    CTileGeometry& t = tile->m_masterTile;
    t.edgeType[0] = k2FoldEdge;
    t.edgePointCount[0] = 4;
    t.edges[0][1] = TilePoint{-0.5f, -1.3f};
    t.pointType[0][1] = kSmoothPoint;
    t.edges[0][2] = TilePoint{9, 9};  // replaced by the chord midpoint
    // The centre goes to slot 4 / 2 = 2, whatever was there. Slot 3 is slot 1 turned about (0,
    // -1): (0 + 0.5, -2 + 1.3) = (0.5, -0.7), and it takes over slot 1's type.
    tile->deriveCEdge(t, 0);
    EXPECT_EQ(t.edgePointCount[0], 4);
    EXPECT_FLOAT_EQ(t.edges[0][2].h, 0.0f);
    EXPECT_FLOAT_EQ(t.edges[0][2].v, -1.0f);
    EXPECT_EQ(t.pointType[0][2], kFixedPoint);
    EXPECT_FLOAT_EQ(t.edges[0][3].h, 0.5f);
    EXPECT_FLOAT_EQ(t.edges[0][3].v, -0.7f);
    EXPECT_EQ(t.pointType[0][3], kSmoothPoint);

    // An odd count: the point after the centre lands on the centre.
    t.edgePointCount[0] = 5;
    t.edges[0][1] = TilePoint{-0.6f, -1.2f};
    t.edges[0][2] = TilePoint{-0.3f, -1.1f};
    tile->deriveCEdge(t, 0);
    EXPECT_FLOAT_EQ(t.edges[0][2].v, -1.0f);
    EXPECT_FLOAT_EQ(t.edges[0][3].h, t.edges[0][2].h);
    EXPECT_FLOAT_EQ(t.edges[0][3].v, t.edges[0][2].v);
    EXPECT_FLOAT_EQ(t.edges[0][4].h, 0.6f);
    EXPECT_FLOAT_EQ(t.edges[0][4].v, -0.8f);

    AssertionRecorder rec;
    // Even a straight edge holds one point, its start vertex, so a count of 0 breaks the
    // precondition.
    t.edgePointCount[1] = 0;
    tile->deriveCEdge(t, 1);
    EXPECT_TRUE(rec.sawExpression("theTile.edgePointCount[srcEdgeIndex] > 0"));
    EXPECT_EQ(t.edges[1][0].h, 1.0f) << "an empty edge leaves its vertex alone";
}

TEST(DependentEdges, TranslationFollowsTheIndependentEdge) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    CTileGeometry& t = tile->m_masterTile;
    t.edgePointCount[0] = 3;
    t.edges[0][1] = TilePoint{0.45f, 0.3f};
    t.edges[0][2] = TilePoint{0.55f, 0.4f};
    t.pointType[0][2] = kSmoothPoint;
    tile->updateTile();
    EXPECT_EQ(t.edgePointCount[2], 3);
    // The last point of edge 2 comes from the first inner point of edge 0: (0.45, 0.3) moved up by
    // 0.3 gives (0.45, 0.6).
    const TilePoint lastBefore = t.edges[2][2];
    EXPECT_FLOAT_EQ(lastBefore.h, 0.45f);
    EXPECT_FLOAT_EQ(lastBefore.v, 0.6f);
    EXPECT_EQ(t.pointType[2][1], kSmoothPoint) << "types travel with their points";
    Matrix3x3 e2;
    tile->copyEdgeTransform(2, e2);
    EXPECT_FLOAT_EQ(e2[2], 0.0f);
    EXPECT_FLOAT_EQ(e2[5], 0.3f);
    EXPECT_EQ(e2[0], 1.0f);

    t.edges[0][1].h += 0.1f;
    // m_bGeometryChanged is not raised here; calling updateTile directly derives the edges
    // regardless.
    tile->updateTile();
    EXPECT_FLOAT_EQ(t.edges[2][2].h, lastBefore.h + 0.1f);
    EXPECT_FLOAT_EQ(t.edges[2][2].v, lastBefore.v);
    // Every dependent point is the image of its source under the transform.
    for (int i = 1; i < 3; i++) {
        const TilePoint q = apply(e2, t.edges[0][i]);
        EXPECT_FLOAT_EQ(t.edges[2][3 - i].h, q.h);
        EXPECT_FLOAT_EQ(t.edges[2][3 - i].v, q.v);
    }
}

TEST(DependentEdges, QuarterTurnFollowsTheWinding) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    CTileGeometry& t = tile->m_masterTile;
    t.edgeType[0] = k4FoldEdge;
    t.associatedEdge[0] = 1;
    t.edgeType[1] = k4FoldEdge;
    t.associatedEdge[1] = 0;
    t.edgePointCount[0] = 3;
    t.edges[0][1] = TilePoint{-0.5f, -1.2f};
    t.edges[0][2] = TilePoint{0.5f, -0.9f};
    const TilePoint c = t.edges[1][0];  // (1, -1), shared by edges 0 and 1
    // The source edge is untouched by the derivation, so the second pass can overwrite edge 1 for
    // the other winding.
    for (int winding = 1; winding >= 0; winding--) {
        tile->m_bClockwiseWinding = (uint8_t)winding;
        tile->deriveC4Edge(t, 0, 1);
        // The shared vertex is the centre of the turn and is marked as such; it does not move.
        EXPECT_EQ(t.pointType[1][0], k4FoldCentrePoint);
        EXPECT_EQ(t.edgePointCount[1], 3);
        for (int i = 1; i < 3; i++) {
            const float dh = t.edges[0][i].h - c.h, dv = t.edges[0][i].v - c.v;
            // Clockwise winding: turned by -90 degrees, (x, y) -> (y, -x);
            // otherwise by +90 degrees, (x, y) -> (-y, x).
            const float eh = winding ? dv : -dv;
            const float ev = winding ? -dh : dh;
            EXPECT_FLOAT_EQ(t.edges[1][3 - i].h, c.h + eh) << "winding " << winding << " i " << i;
            EXPECT_FLOAT_EQ(t.edges[1][3 - i].v, c.v + ev) << "winding " << winding << " i " << i;
        }
        Matrix3x3 m;
        tile->copyEdgeTransform(1, m);
        EXPECT_EQ(m[0], 0.0f);
        EXPECT_EQ(m[1], winding ? 1.0f : -1.0f);
        // A turn about c must leave c in place, which checks the translation part of the matrix
        // against its rotation part.
        const TilePoint fixed = apply(m, c);
        EXPECT_FLOAT_EQ(fixed.h, c.h);
        EXPECT_FLOAT_EQ(fixed.v, c.v);
    }
}

TEST(DependentEdges, ThreeAndSixFoldTurns) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    CTileGeometry& t = tile->m_masterTile;
    t.edgePointCount[0] = 2;
    // Relative to the shared vertex (1, -1) this is (-1, -0.5). Turned by -120 degrees it lands
    // near (1.067, 0.116), and turned by -60 degrees near (0.067, -0.384).
    t.edges[0][1] = TilePoint{0, -1.5f};
    const TilePoint c = t.edges[1][0];
    const struct {
        int type;
        double degrees;
        uint8_t marker;
    } cases[] = {{k3FoldEdge, 120, k3FoldCentrePoint}, {k6FoldEdge, 60, k6FoldCentrePoint}};
    for (const auto& k : cases) {
        if (k.type == k3FoldEdge)
            tile->deriveC3Edge(t, 0, 1);
        else
            tile->deriveC6Edge(t, 0, 1);
        EXPECT_EQ(t.pointType[1][0], k.marker);
        // Winding set: the source turned by -theta about the shared vertex.
        const double a = -k.degrees * 3.141592653589793 / 180;
        const double dh = t.edges[0][1].h - c.h, dv = t.edges[0][1].v - c.v;
        EXPECT_NEAR(t.edges[1][1].h, c.h + std::cos(a) * dh - std::sin(a) * dv, 1e-5);
        EXPECT_NEAR(t.edges[1][1].v, c.v + std::sin(a) * dh + std::cos(a) * dv, 1e-5);
    }
    AssertionRecorder rec;
    // The turn is about the end of the source edge, which is the start of the next one. Edge 2
    // does not follow edge 0, so the precondition fails.
    tile->deriveC3Edge(t, 0, 2);
    EXPECT_TRUE(rec.sawExpression("(srcEdgeIndex + 1) % theTile.numberEdges == destEdgeIndex"));
}

TEST(DependentEdges, GlideKeepsThePointOrder) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    CTileGeometry& t = tile->m_masterTile;
    // Chord of edge 0 is (2, 0), of edge 2 (-2, 0): the x-mirror.
    t.edgeType[0] = t.edgeType[2] = kGlideEdge;
    t.edgePointCount[0] = 3;
    t.edges[0][1] = TilePoint{-0.5f, -1.25f};
    t.edges[0][2] = TilePoint{0.25f, -0.75f};
    float m0, m1, m3, m4, dh, dv;
    TilePoint va;
    // Returns the linear part, then the step V2 - V0 = (1 + 1, 1 + 1) = (2, 2), and V0 as the
    // point to reflect about.
    tile->getGlideReflection(0, 2, m0, m1, m3, m4, dh, dv, va);
    EXPECT_EQ(m0, -1.0f);
    EXPECT_EQ(m4, 1.0f);
    EXPECT_EQ(m1, 0.0f);
    EXPECT_EQ(dh, 2.0f);
    EXPECT_EQ(dv, 2.0f);
    EXPECT_EQ(va.h, -1.0f);
    tile->deriveGEdge(t, 0, 2);
    EXPECT_EQ(t.edgePointCount[2], 3);
    // p -> L (p - V0) + V2 with L the x-mirror; V0 = (-1, -1), V2 = (1, 1).
    EXPECT_FLOAT_EQ(t.edges[2][1].h, 0.5f);
    EXPECT_FLOAT_EQ(t.edges[2][1].v, 0.75f);
    EXPECT_FLOAT_EQ(t.edges[2][2].h, -0.25f);
    EXPECT_FLOAT_EQ(t.edges[2][2].v, 1.25f);
    Matrix3x3 m;
    tile->copyEdgeTransform(2, m);
    const TilePoint v0 = apply(m, t.edges[0][0]);
    EXPECT_FLOAT_EQ(v0.h, 1.0f);
    EXPECT_FLOAT_EQ(v0.v, 1.0f);

    // The other reflections, chosen by the chords.
    const struct {
        // Edge 2 runs from (1, 1) to this point, so its chord becomes (2, 0), (0, 2) or (0, -2).
        // An equal chord still yields a reflection, diag(1, -1), and not the identity.
        TilePoint b1;  // vertex 3 moved so that edge 2's chord varies
        float m0, m1, m3, m4;
    } cases[] = {{{3, 1}, 1, 0, 0, -1}, {{1, 3}, 0, 1, 1, 0}, {{1, -1}, 0, -1, -1, 0}};
    for (const auto& c : cases) {
        t.edges[3][0] = c.b1;
        tile->getGlideReflection(0, 2, m0, m1, m3, m4, dh, dv, va);
        EXPECT_EQ(m0, c.m0);
        EXPECT_EQ(m1, c.m1);
        EXPECT_EQ(m3, c.m3);
        EXPECT_EQ(m4, c.m4);
    }
}

TEST(DependentEdges, AxisReflections) {
    float m0, m1, m3, m4;
    // Just the direction of the line matters for these four numbers. A rising diagonal swaps the
    // coordinates, a falling one swaps and negates them, a vertical line negates h and a
    // horizontal one negates v.
    CHeeschBase::getAxisReflection(0, 0, 1, 1, m0, m1, m3, m4);
    EXPECT_EQ(m0, 0.0f);
    EXPECT_EQ(m1, 1.0f);
    EXPECT_EQ(m3, 1.0f);
    CHeeschBase::getAxisReflection(0, 0, 1, -1, m0, m1, m3, m4);
    EXPECT_EQ(m1, -1.0f);
    EXPECT_EQ(m3, -1.0f);
    CHeeschBase::getAxisReflection(0.5f, 0, 0.5f, 2, m0, m1, m3, m4);
    EXPECT_EQ(m0, -1.0f);
    EXPECT_EQ(m4, 1.0f);
    CHeeschBase::getAxisReflection(0, 0.5f, 3, 0.5f, m0, m1, m3, m4);
    EXPECT_EQ(m0, 1.0f);
    EXPECT_EQ(m4, -1.0f);
    AssertionRecorder rec;
    // The direction (1, 2) is neither along an axis nor on a diagonal, and the method handles no
    // other lines.
    CHeeschBase::getAxisReflection(0, 0, 1, 2, m0, m1, m3, m4);
    EXPECT_TRUE(rec.sawExpression("fabs(dh - dv) <= slack"));
}

TEST(DependentEdges, MirrorEdgeInheritsTheSourceTransform) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    tile->updateTile();
    CTileGeometry& t = tile->m_masterTile;
    t.edgePointCount[0] = 2;
    t.edges[0][1] = TilePoint{0.4f, 0.3f};
    // Mirror edge 0 onto edge 3 in the diagonal through V0 and V2.
    tile->deriveMirrorEdge(t, 0, 3, 0.35f, 0.35f, 0.65f, 0.65f);
    EXPECT_FLOAT_EQ(t.edges[3][1].h, 0.3f);
    EXPECT_FLOAT_EQ(t.edges[3][1].v, 0.4f);
    Matrix3x3 e3;
    tile->copyEdgeTransform(3, e3);
    // Edge 0 is independent (identity), so edge 3 gets the plain reflection.
    const TilePoint q = apply(e3, TilePoint{0.4f, 0.3f});
    EXPECT_FLOAT_EQ(q.h, 0.3f);
    EXPECT_FLOAT_EQ(q.v, 0.4f);
}

TEST(DependentEdges, SymmetrizeFirstEdge) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    CTileGeometry& t = tile->m_masterTile;
    // Mirror line through V0 (-1, -1) and V2 (1, 1): the swap.
    tile->m_mirrorVertex[0] = 0;
    tile->m_mirrorVertex[1] = 2;
    t.edgePointCount[0] = 4;
    t.edges[0][1] = TilePoint{-0.5f, -1.25f};
    t.edges[0][2] = TilePoint{0.25f, -1.5f};
    t.edges[0][3] = TilePoint{0.75f, -1.1f};
    // Keeps slots 1 and 2 and writes their swapped images to slots 4 and 3, which makes 2 x 2 + 1
    // = 5 points. The old slot 3 is replaced.
    tile->symmetrizeFirstEdge();
    EXPECT_EQ(t.edgePointCount[0], 5);
    EXPECT_NEAR(t.edges[0][4].h, -1.25f, 1e-6);
    EXPECT_NEAR(t.edges[0][4].v, -0.5f, 1e-6);
    EXPECT_NEAR(t.edges[0][3].h, -1.5f, 1e-6);
    EXPECT_NEAR(t.edges[0][3].v, 0.25f, 1e-6);

    // A full edge stays within its 600 points.
    t.edgePointCount[0] = MAX_POINTS;
    for (int j = 1; j < MAX_POINTS; j++) t.edges[0][j] = TilePoint{-1 + j / 300.0f, -1.2f};
    tile->symmetrizeFirstEdge();
    EXPECT_LE(t.edgePointCount[0], MAX_POINTS);
    // The result is the start vertex plus mirrored pairs, so the count is odd; from a full edge it
    // has to come out below MAX_POINTS.
    EXPECT_EQ(t.edgePointCount[0] % 2, 1);
    const int n = t.edgePointCount[0];
    EXPECT_NEAR(t.edges[0][n - 1].h, t.edges[0][1].v, 1e-5);
}

TEST(DependentEdges, GlideAxisBetweenEdgesOfACopy) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    tile->updateTile();
    // Square: chord 0 is (0.3, 0), chord 2 (-0.3, 0), chord 1 (0, 0.3).
    EXPECT_EQ(tile->getGlideAxisBetween(0, 2, 0), kXEqsZeroGlide);
    EXPECT_EQ(tile->getGlideAxisBetween(1, 3, 1), kYEqsZeroGlide);
    EXPECT_EQ(tile->getGlideAxisBetween(0, 1, 0), kXEqsYGlide);
    EXPECT_EQ(tile->getGlideAxisBetween(0, 3, 0), kXEqsNegYGlide);
}

TEST(UpdateTile, RunsTheGeometryChangedProtocol) {
    std::unique_ptr<ProtocolTile> tile(new ProtocolTile);
    CTileGeometry& t = tile->m_masterTile;
    // Move vertex 2 off the parallelogram and shape edge 0 with a smooth point.
    t.edges[2][0] = TilePoint{0.7f, 0.7f};
    t.edgePointCount[0] = 4;
    t.edges[0][1] = TilePoint{0.42f, 0.3f};
    t.edges[0][2] = TilePoint{0.5f, 0.33f};
    t.edges[0][3] = TilePoint{0.58f, 0.38f};
    t.pointType[0][2] = kSmoothPoint;
    tile->m_bGeometryChanged = 1;
    // Cleared so that the check at the end proves updateTile raised it.
    tile->m_bDisplayDirty = 0;
    tile->updateTile();

    // Fatal on failure, because both entries are indexed below.
    ASSERT_EQ(tile->log.size(), 2u);
    EXPECT_EQ(tile->log[0], "constrain");
    EXPECT_EQ(tile->log[1], "copies count2=4 changed=0 display2=1")
        << "copy transforms come after the derivation and before the display copy";
    // Constraints: the base keeps a parallelogram.
    EXPECT_FLOAT_EQ(t.edges[2][0].h, 0.65f);
    EXPECT_FLOAT_EQ(t.edges[2][0].v, 0.65f);
    // Copy transforms follow the constrained vertices.
    Matrix3x3 c1;
    tile->getCopyTransform(c1, 1);
    EXPECT_FLOAT_EQ(c1[2], 0.3f);
    // The display copy is smoothed and its dependent edge derived from it.
    EXPECT_GT(tile->m_displayTile.edgePointCount[0], 4);
    EXPECT_EQ(tile->m_displayTile.edgePointCount[2], tile->m_displayTile.edgePointCount[0]);
    EXPECT_EQ(tile->m_bGeometryChanged, 0);
    EXPECT_EQ(tile->m_bDisplayDirty, 1);
}

TEST(UpdateTile, SplitDiagonalJoinsItsVertices) {
    std::unique_ptr<SquareTTTT> tile(new SquareTTTT);
    tile->toggleSplitMode();
    // The diagonal joins vertex 1 to the opposite vertex, 1 + 2 = 3.
    tile->m_splitVertex = 1;
    tile->updateTile();
    const CTileGeometry& t = tile->m_masterTile;
    // Slot 4 lies behind the four outline edges. No next edge supplies its end, so it stores both
    // of its end points.
    EXPECT_EQ(t.edgePointCount[4], 2);
    EXPECT_EQ(t.edges[4][0].h, t.edges[1][0].h);
    EXPECT_EQ(t.edges[4][0].v, t.edges[1][0].v);
    EXPECT_EQ(t.edges[4][1].h, t.edges[3][0].h);
    EXPECT_EQ(t.edges[4][1].v, t.edges[3][0].v);
}

TEST(UpdateTile, BaseCopyTransformsAreAnError) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    AssertionRecorder rec;
    // The base class has no arrangement of copies, so a concrete type must override
    // computeCopyTransforms. The assertion does not stop the update, which still clears the flag.
    tile->updateTile();
    EXPECT_TRUE(rec.sawExpression("false"));
    EXPECT_EQ(tile->m_bGeometryChanged, 0);
}
