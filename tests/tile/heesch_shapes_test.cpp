/*
 * Checks the shape functions of the tile base: squaring and resetting a tile, questions about its
 * outline, glide axes, edge labels and rotation centres. Most tests write vertices straight into
 * the key tile or an outline into the display copy and then ask one question. Where a result rests
 * on derived edges, updateTile runs in between; the outline queries leave it out, so that the two
 * copies may hold different shapes. Slots filled with odd values beforehand show what a call did
 * or did not write, and an AssertionRecorder is set up ahead of a call that is expected to report
 * an internal error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "tile/EdgeLabels.h"
#include "tile/HeeschFactory.h"
#include "tile/TestTiles.h"
#include "tile/heesch_base.h"

using testing_support::AssertionRecorder;

namespace {

// A tile that answers a chosen type code, so that its labels come from that
// code's type name.
class NamedTile : public CHeeschBase {
public:
    // Sets no vertices and no edge types, because the labels depend only on the type name, the
    // number of edges and the offset.
    NamedTile(int code, int edges, int offset) : m_code(code) {
        m_masterTile.numberEdges = edges;
        m_labelEdgeOffset = offset;
    }
    int getTileType() override { return m_code; }

private:
    int m_code;
};

// A label has three characters and no terminator when it uses them all, as "C4*" does, so the
// length is limited to 3 instead of relying on a closing zero.
std::string labelOf(CHeeschBase& tile, int edge) {
    char label[3];
    tile.getEdgeLabel(label, edge);
    return std::string(label, strnlen(label, 3));
}

// Uses one edge per point, so there may be no more points than edge slots. The key tile is not
// touched, which lets a test give the two copies different outlines.
void setDisplayOutline(CHeeschBase& tile, const std::vector<TilePoint>& pts) {
    CTileGeometry& d = tile.m_displayTile;
    d.numberEdges = (int)pts.size();
    for (size_t i = 0; i < pts.size(); i++) {
        d.edges[i][0] = pts[i];
        d.edgePointCount[i] = 1;
    }
}

// Setting each count to 1 also drops inner points from an earlier shape, so all edges end up
// straight. Edge types and partners stay as the tile has them.
void setKeyVertices(CHeeschBase& tile, const std::vector<TilePoint>& pts) {
    CTileGeometry& t = tile.m_masterTile;
    t.numberEdges = (int)pts.size();
    for (size_t i = 0; i < pts.size(); i++) {
        t.edges[i][0] = pts[i];
        t.edgePointCount[i] = 1;
    }
}

// Square 0.25..0.75: its coordinates and crossings are exact in binary.
const std::vector<TilePoint> kExactSquare = {
    {0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};

// The glide square without vertex rules: its vertices stay where a test puts
// them.
class FreeGlideSquare : public test_tiles::SquareGTGT {
public:
    void constrainVertices() override {}
};

// Finds the foot of the perpendicular from p and goes the same distance beyond it. For the line
// from (0.5, 0.35) to (0.5, 0.65) and p = (0.35, 0.35), t is 0, the foot is (0.5, 0.35) and the
// image is (0.65, 0.35). The points a and b must differ, or the division is by zero.
TilePoint reflectInLine(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const double dx = b.h - a.h, dy = b.v - a.v;
    const double t = ((p.h - a.h) * dx + (p.v - a.v) * dy) / (dx * dx + dy * dy);
    const double fh = a.h + t * dx, fv = a.v + t * dy;
    return TilePoint{(float)(2 * fh - p.h), (float)(2 * fv - p.v)};
}

}  // namespace

// ---- regular shapes ----------------------------------------------------------------

TEST(RegularShapes, LevelFirstEdgeKeepsItsLength) {
    CHeeschBase tile;
    setKeyVertices(tile, {{0.2f, 0.3f}, {0.5f, 0.7f}, {0.4f, 0.9f}, {0.1f, 0.8f}});
    tile.levelFirstEdge();
    // The edge 0.3 by 0.4 is 0.5 long and now runs along +x.
    EXPECT_NEAR(tile.m_masterTile.edges[1][0].h, 0.7f, 1e-6);
    EXPECT_FLOAT_EQ(tile.m_masterTile.edges[1][0].v, 0.3f);
    EXPECT_FLOAT_EQ(tile.m_masterTile.edges[2][0].h, 0.4f) << "only vertex 1 moves";
}

TEST(RegularShapes, SquareUpUsesTheLargerSideOfTheDiagonal) {
    struct Case {
        TilePoint v2;
        float side;
    };
    // The diagonal from vertex 0 at (0.3, 0.3) spans 0.4 by 0.2 in the first case and 0.1 by 0.6
    // in the second, so each direction supplies the larger side once.
    for (const Case& c : {Case{{0.7f, 0.5f}, 0.4f}, Case{{0.4f, 0.9f}, 0.6f}}) {
        CHeeschBase tile;
        setKeyVertices(tile, {{0.3f, 0.3f}, {0.5f, 0.2f}, c.v2, {0.2f, 0.6f}});
        // The offset starts away from zero and the flag starts cleared, so the checks below can
        // see that the call reset the one and set the other.
        tile.m_tileOffset = TilePoint{0.1f, 0.1f};
        tile.m_bGeometryChanged = 0;
        tile.squareUpQuadrilateral();
        const TilePoint want[4] = {{0.3f, 0.3f},
                                   {0.3f + c.side, 0.3f},
                                   {0.3f + c.side, 0.3f + c.side},
                                   {0.3f, 0.3f + c.side}};
        for (int i = 0; i < 4; i++) {
            EXPECT_NEAR(tile.m_masterTile.edges[i][0].h, want[i].h, 1e-6) << i;
            EXPECT_NEAR(tile.m_masterTile.edges[i][0].v, want[i].v, 1e-6) << i;
        }
        EXPECT_EQ(tile.m_tileOffset.h, 0.0f);
        EXPECT_EQ(tile.m_bGeometryChanged, 1);
    }
    // Only quadrilaterals are squared.
    CHeeschBase triangle;
    setKeyVertices(triangle, {{0.3f, 0.3f}, {0.5f, 0.2f}, {0.4f, 0.6f}});
    triangle.squareUpQuadrilateral();
    EXPECT_EQ(triangle.m_masterTile.edges[1][0].h, 0.5f);
}

TEST(RegularShapes, ResetBuildsTheRegularPolygonOnTheLevelledFirstEdge) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    ASSERT_EQ(tile->m_bAllowRegularPolygon, 1);
    // A sheared, shaped quadrilateral whose first edge is 0.25 long.
    setKeyVertices(*tile, {{0.2f, 0.2f}, {0.35f, 0.4f}, {0.6f, 0.45f}, {0.45f, 0.25f}});
    test_tiles::shapeIndependentEdges(*tile, 2, 0.2f, false);
    tile->updateTile();
    // Copied after the update, so that it includes the derived edges and can be compared with the
    // tile after the undo.
    const CTileGeometry before = tile->m_masterTile;
    // The reset is judged by how many tasks it adds, whatever the preparation has left on the
    // stack.
    const int tasksBefore = tile->getEditUndoCount();

    tile->resetToRegularPolygon(true);
    tile->updateTile();
    const CTileGeometry& t = tile->m_masterTile;
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(t.edgePointCount[i], 1) << "straight edges";
        const TilePoint a = t.edges[i][0], b = t.edges[(i + 1) % 4][0];
        EXPECT_NEAR(std::hypot(b.h - a.h, b.v - a.v), 0.25, 1e-5) << "the first edge's length";
    }
    EXPECT_NEAR(t.edges[1][0].v, t.edges[0][0].v, 1e-6) << "the first edge runs along +x";
    EXPECT_GT(t.edges[1][0].h, t.edges[0][0].h);
    EXPECT_GT(t.edges[2][0].v, t.edges[1][0].v) << "the polygon lies to the left of the edge";
    // The bounds are left, low v, right and high v, so entries 0 and 2 give the middle in h and
    // entries 1 and 3 the middle in v. With a side of 0.25 the square runs from 0.375 to 0.625.
    float bounds[4];
    tile->getCopyBounds(0, bounds);
    EXPECT_NEAR((bounds[0] + bounds[2]) / 2, 0.5f, 1e-5) << "centred in the unit square";
    EXPECT_NEAR((bounds[1] + bounds[3]) / 2, 0.5f, 1e-5);

    // One reset task that remembers the shape before it.
    ASSERT_EQ(tile->getEditUndoCount(), tasksBefore + 1);
    // m_editUndoTop is the number of tasks that can be undone, so the newest one sits just below
    // it.
    const CEditTask& task = tile->m_editStack[tile->m_editUndoTop - 1];
    EXPECT_EQ(task.desc, 8);
    EXPECT_EQ(task.edge, 0);
    EXPECT_EQ(task.x1, 0.0f);
    ASSERT_NE(task.snapshot, nullptr);
    // The snapshot must hold the shaped edge and not the straight one: its count and its first
    // inner point are compared with the copy made before the reset.
    EXPECT_EQ(task.snapshot->counts[0], before.edgePointCount[0]);
    EXPECT_EQ(task.snapshot->points[1].h, before.edges[0][1].h);
    // Undoing it brings the shaped tile back.
    tile->undoEditTask(true);
    tile->updateTile();
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], before.edgePointCount[0]);
    EXPECT_NEAR(tile->m_masterTile.edges[2][0].h, before.edges[2][0].h, 1e-6);
}

TEST(RegularShapes, ResetWithoutATaskOrPermissionPushesNothing) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    setKeyVertices(*tile, {{0.2f, 0.2f}, {0.35f, 0.4f}, {0.6f, 0.45f}, {0.45f, 0.25f}});
    // Without a task the tile is still reshaped, as the level first edge shows; only the undo
    // entry is left out.
    tile->resetToRegularPolygon(false);
    EXPECT_EQ(tile->getEditUndoCount(), 0);
    EXPECT_NEAR(tile->m_masterTile.edges[1][0].v, tile->m_masterTile.edges[0][0].v, 1e-6);

    tile->m_bAllowRegularPolygon = 0;
    setKeyVertices(*tile, {{0.2f, 0.2f}, {0.35f, 0.4f}, {0.6f, 0.45f}, {0.45f, 0.25f}});
    // Cleared so that a refused reset can be seen to leave the flag alone as well as the vertices.
    tile->m_bGeometryChanged = 0;
    tile->resetToRegularPolygon(true);
    EXPECT_EQ(tile->getEditUndoCount(), 0);
    EXPECT_EQ(tile->m_masterTile.edges[1][0].h, 0.35f)
        << "a type that does not allow it is untouched";
    EXPECT_EQ(tile->m_bGeometryChanged, 0);
}

// ---- outline queries ---------------------------------------------------------------

TEST(OutlineQueries, PointInKeyTileIsLimitedToTheBoundsOfCopyZero) {
    // The position has to pass two tests, the bounds from the key tile and the crossing count on
    // the display outline. Shifting one against the other leaves a strip on each side where just
    // one of them holds: h from 0.30 to 0.35 and from 0.60 to 0.65.
    CHeeschBase tile;
    // Key tile 0.35..0.65; the display outline lies 0.05 further left.
    setKeyVertices(tile, {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}});
    setDisplayOutline(tile, {{0.30f, 0.35f}, {0.60f, 0.35f}, {0.60f, 0.65f}, {0.30f, 0.65f}});
    EXPECT_TRUE(tile.isPointInKeyTile(0.5f, 0.5f));
    EXPECT_FALSE(tile.isPointInKeyTile(0.32f, 0.5f)) << "inside the outline, outside the bounds";
    EXPECT_FALSE(tile.isPointInKeyTile(0.62f, 0.5f)) << "inside the bounds, outside the outline";
    EXPECT_FALSE(tile.isPointInKeyTile(0.5f, 0.9f));
    EXPECT_TRUE(tile.isPointInKeyTile(0.35f, 0.5f))
        << "a point on the bounds passes the first test";
}

TEST(OutlineQueries, PointInKeyTileCountsCrossingsOfACurvedOutline) {
    CHeeschBase tile;
    setKeyVertices(tile, kExactSquare);
    // A notch cut into the right edge: points in it are outside.
    CTileGeometry& d = tile.m_displayTile;
    setDisplayOutline(tile, kExactSquare);
    // Comes after setDisplayOutline, which would set the count back to 1. The vertex and three
    // notch points make 4.
    d.edgePointCount[1] = 4;
    d.edges[1][1] = TilePoint{0.75f, 0.4f};
    d.edges[1][2] = TilePoint{0.5f, 0.5f};
    d.edges[1][3] = TilePoint{0.75f, 0.6f};
    EXPECT_TRUE(tile.isPointInKeyTile(0.3f, 0.45f));
    // At v = 0.45 the lower side of the notch is at h = 0.625, so 0.7 lies in the gap between it
    // and the line of the old edge. The same h at v = 0.3 is below the notch and still inside.
    EXPECT_FALSE(tile.isPointInKeyTile(0.7f, 0.45f));
    EXPECT_TRUE(tile.isPointInKeyTile(0.7f, 0.3f));
}

TEST(OutlineQueries, MarkOutlineCrossingsFlagsEachSegmentOnce) {
    CHeeschBase tile;
    setDisplayOutline(tile, kExactSquare);
    // Through the whole tile (two crossings, one flag), in across the right
    // edge, out across the top edge, and wholly outside.
    const TilePoint line[5] = {
        {0.1f, 0.5f}, {0.9f, 0.5f}, {0.6f, 0.6f}, {0.5f, 0.9f}, {0.9f, 0.9f}};
    // The 7 is neither of the two values the call writes, so a flag that was skipped would show.
    // Five points make four segments and need four flags.
    uint8_t flags[4] = {7, 7, 7, 7};
    // The result counts segments and not crossings: the outline is crossed four times, twice of
    // them by the first segment.
    EXPECT_EQ(tile.markOutlineCrossings(line, 5, flags), 3);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(flags[2], 1);
    EXPECT_EQ(flags[3], 0);
    uint8_t none[1] = {7};
    EXPECT_EQ(tile.markOutlineCrossings(line, 1, none), 0) << "a single point has no segment";
    EXPECT_EQ(none[0], 7);
}

TEST(OutlineQueries, OutlineLengthRunsOverEveryEdgeAndCloses) {
    CHeeschBase tile;
    setDisplayOutline(tile, kExactSquare);
    tile.m_displayTile.edgePointCount[0] = 2;
    tile.m_displayTile.edges[0][1] = TilePoint{0.5f, 0.25f};
    // The added point lies on the straight edge and changes nothing: four sides of 0.5 make 2.0,
    // the last of them from the final point back to the first.
    EXPECT_FLOAT_EQ(tile.getOutlineLength(), 2.0f);
    tile.m_displayTile.edges[0][1] = TilePoint{0.5f, 0.0f};  // a dent 0.25 deep
    const float slant = std::sqrt(0.25f * 0.25f + 0.25f * 0.25f);
    // The dent replaces one side of 0.5 by two slants of about 0.354 each, so the length grows to
    // about 2.207.
    EXPECT_NEAR(tile.getOutlineLength(), 1.5f + 2 * slant, 1e-6);
}

TEST(OutlineQueries, SegmentIntersectionsComeInOutlineOrder) {
    CHeeschBase tile;
    setDisplayOutline(tile, kExactSquare);
    TilePoint out[4];
    ASSERT_EQ(tile.intersectSegmentWithOutline(TilePoint{0.5f, 0.0f}, TilePoint{0.5f, 1.0f}, out),
              2);
    EXPECT_EQ(out[0].v, 0.25f) << "edge 0 comes first";
    EXPECT_EQ(out[1].v, 0.75f);
    // The segment ends before it reaches the outline; lying inside the tile does not count as an
    // intersection.
    EXPECT_EQ(tile.intersectSegmentWithOutline(TilePoint{0.4f, 0.4f}, TilePoint{0.6f, 0.6f}, out),
              0);
    // Through a vertex: both outline segments that meet there report it.
    ASSERT_EQ(tile.intersectSegmentWithOutline(TilePoint{0.0f, 0.0f}, TilePoint{0.5f, 0.5f}, out),
              2);
    // Vertex 0 ends the closing segment and starts the first one, so the same point is stored
    // twice. A caller that wants distinct points has to drop the repeat itself.
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(out[i].h, 0.25f);
        EXPECT_EQ(out[i].v, 0.25f);
    }
}

// ---- glide axes --------------------------------------------------------------------

TEST(GlideAxes, NoGlideEdgesGiveNoAxesAndWriteNothing) {
    // These three types have no edge marked as a glide, so there is nothing to build an axis from.
    for (int code : {4010, 4020, 4030}) {
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
        ASSERT_TRUE(tile) << code;
        tile->updateTile();
        // The 9 lies far outside the unit square, so any axis or offset written by mistake would
        // be noticed.
        TilePoint starts[2] = {{9, 9}, {9, 9}}, ends[2] = {{9, 9}, {9, 9}},
                  offsets[2] = {{9, 9}, {9, 9}};
        EXPECT_EQ(tile->getGlideAxes(starts, ends, offsets), 0) << code;
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(starts[i].h, 9.0f);
            EXPECT_EQ(ends[i].v, 9.0f);
            EXPECT_EQ(offsets[i].h, 9.0f);
        }
    }
}

TEST(GlideAxes, TheAxisCarriesTheGlideEdgeOntoItsPartner) {
    // Edge 2's chord is edge 0's chord under each of the four reflections,
    // so the tile's glide between them has an axis of each direction.
    const TilePoint chord0{0.3f, 0.1f};
    const TilePoint chords2[4] = {{-0.3f, 0.1f}, {0.3f, -0.1f}, {0.1f, 0.3f}, {-0.1f, -0.3f}};
    // The axis direction for each entry of chords2, in the same order: vertical, horizontal, along
    // x = y and along x = -y.
    const TilePoint directions[4] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    for (int k = 0; k < 4; k++) {
        FreeGlideSquare tile;
        // For k = 0 the glide maps h to 1 - h and v to v + 0.5, which takes (0.3, 0.3) to (0.7,
        // 0.8). Its axis is the line h = 0.5 and the move along it is 0.5.
        const TilePoint v0{0.3f, 0.3f}, v2{0.7f, 0.8f};
        setKeyVertices(tile, {v0,
                              {v0.h + chord0.h, v0.v + chord0.v},
                              v2,
                              {v2.h + chords2[k].h, v2.v + chords2[k].v}});
        tile.updateTile();
        TilePoint starts[2], ends[2], offsets[2];
        ASSERT_EQ(tile.getGlideAxes(starts, ends, offsets), 1) << k;
        // Start and end carry two facts at once: the line through them is the axis, and the
        // distance between them is the length of the glide.
        const TilePoint w{ends[0].h - starts[0].h, ends[0].v - starts[0].v};
        // The glide vector runs along the reflection's axis.
        EXPECT_NEAR(w.h * directions[k].v - w.v * directions[k].h, 0, 1e-5) << k;
        // Reflecting in the axis and moving along it is the edge transform.
        Matrix3x3 m;
        tile.copyEdgeTransform(2, m);
        // The three points do not lie on one line. Two affine maps that agree on three such points
        // agree everywhere, so the whole transform is covered.
        for (TilePoint p : {v0, TilePoint{0.1f, 0.9f}, TilePoint{0.8f, 0.2f}}) {
            TilePoint g = reflectInLine(p, starts[0], ends[0]);
            g.h += w.h;
            g.v += w.v;
            EXPECT_NEAR(g.h, m[0] * p.h + m[1] * p.v + m[2], 1e-5) << k;
            EXPECT_NEAR(g.v, m[3] * p.h + m[4] * p.v + m[5], 1e-5) << k;
        }
        // The offset of a quadrilateral is square to the axis.
        EXPECT_NEAR(offsets[0].h * w.h + offsets[0].v * w.v, 0, 1e-5) << k;
    }
}

TEST(GlideAxes, DefaultGlideSquareHasAVerticalAxisThroughItsMiddle) {
    test_tiles::SquareGTGT tile;
    tile.updateTile();
    TilePoint starts[2], ends[2], offsets[2];
    // Edge 0 starts at (0.35, 0.35) and its partner at (0.65, 0.65). The mirror at h = 0.5
    // accounts for the step in h, and the glide from v = 0.35 to 0.65 for the step in v.
    ASSERT_EQ(tile.getGlideAxes(starts, ends, offsets), 1);
    EXPECT_NEAR(starts[0].h, 0.5f, 1e-6);
    EXPECT_NEAR(starts[0].v, 0.35f, 1e-6);
    EXPECT_NEAR(ends[0].h, 0.5f, 1e-6);
    EXPECT_NEAR(ends[0].v, 0.65f, 1e-6);
    // Across the axis to the next one: the width of the square.
    EXPECT_NEAR(offsets[0].h, 0.3f, 1e-6);
    EXPECT_NEAR(offsets[0].v, 0.0f, 1e-6);
}

TEST(GlideAxes, BuiltTypesWithGlideEdgesMapEachGlideVertexOntoItsPartner) {
    // Every type the factory can make today: one axis per glide pair, and
    // each carries the glide edge's vertex onto its partner's.
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const int code = getHeeschTypeInfo(i)->code;
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
        // The factory may return no tile for a listed type, and tiles with mirrors are left out of
        // this check.
        if (!tile || tile->m_numberMirrors != 0) continue;
        tile->updateTile();
        TilePoint starts[2], ends[2], offsets[2];
        // The base behaviour; some types answer their own axes.
        const int count = tile->CHeeschBase::getGlideAxes(starts, ends, offsets);
        int k = 0;
        const CTileGeometry& t = tile->m_masterTile;
        int pairs = 0;
        // Each pair is counted once, at its lower edge number.
        for (int e = 0; e < t.numberEdges; e++)
            if (t.edgeType[e] == kGlideEdge && t.associatedEdge[e] > e) pairs++;
        EXPECT_EQ(count, pairs) << code;
        // Walks the pairs by rising lower edge and takes the next axis for each, so this also
        // requires getGlideAxes to return its axes in that order.
        for (int e = 0; e < t.numberEdges && k < count; e++) {
            if (t.edgeType[e] != kGlideEdge || t.associatedEdge[e] <= e) continue;
            const TilePoint a = t.edges[e][0], b = t.edges[t.associatedEdge[e]][0];
            TilePoint g = reflectInLine(a, starts[k], ends[k]);
            EXPECT_NEAR(g.h + ends[k].h - starts[k].h, b.h, 1e-5) << code;
            EXPECT_NEAR(g.v + ends[k].v - starts[k].v, b.v, 1e-5) << code;
            k++;
        }
    }
}

TEST(GlideAxes, AnEdgeThatIsNoGlideIsAnInternalError) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    AssertionRecorder rec;
    TilePoint s, e;
    // In this type edge 0 is a translation edge, so the check on the edge type has to fire.
    tile->getGlideAxis(0, s, e);
    EXPECT_TRUE(rec.sawExpression("m_masterTile.edgeType[edge_index] == kGlideEdge"));
    EXPECT_EQ(rec.failures()[0].source, "heesch_shapes.cpp");
}

TEST(GlideAxes, AThirdAxisIsRefused) {
    // Six glide edges in three pairs: the callers keep room for two axes.
    CHeeschBase tile;
    setKeyVertices(
        tile, {{0.3f, 0.2f}, {0.6f, 0.2f}, {0.8f, 0.5f}, {0.6f, 0.8f}, {0.3f, 0.8f}, {0.1f, 0.5f}});
    // Opposite edges are partners: 0 with 3, 1 with 4 and 2 with 5.
    const int partners[6] = {3, 4, 5, 0, 1, 2};
    for (int e = 0; e < 6; e++) {
        tile.m_masterTile.edgeType[e] = kGlideEdge;
        tile.m_masterTile.associatedEdge[e] = partners[e];
    }
    // There is room for a third axis here so that an extra write would land in the test's own
    // array, where the 42 would reveal it.
    TilePoint starts[3] = {}, ends[3] = {}, offsets[3] = {};
    starts[2] = TilePoint{42, 42};
    AssertionRecorder rec;
    EXPECT_EQ(tile.getGlideAxes(starts, ends, offsets), 2);
    EXPECT_TRUE(rec.sawExpression("count <= 2"));
    EXPECT_EQ(starts[2].h, 42.0f) << "nothing is written past the second axis";
}

// ---- edge labels -------------------------------------------------------------------

TEST(EdgeLabels, LabelsFollowTheTypeNameFromTheOffsetEdge) {
    struct Case {
        int code, edges, offset;
        std::vector<std::string> labels;
    };
    // Labels are listed from edge 0, while the type name starts at the offset edge and wraps
    // round. With offset 2, reading from edge 2 gives C, G1, C, G2 and then, from edge 0, G1, G2.
    const Case cases[] = {
        {6050, 6, 0, {"T", "G1", "G1", "T", "G2", "G2"}},
        {6040, 6, 2, {"G1", "G2", "C", "G1", "C", "G2"}},
        {4090, 4, 3, {"G2", "G1", "G2", "G1"}},
        {3020, 3, 1, {"C", "C", "C"}},
    };
    for (const Case& c : cases) {
        NamedTile tile(c.code, c.edges, c.offset);
        for (int e = 0; e < c.edges; e++) EXPECT_EQ(labelOf(tile, e), c.labels[e]) << c.code;
    }
}

TEST(EdgeLabels, MirrorDiagonalTypesKeepTheirStars) {
    // The five mirror-diagonal types: their labels, read in edge order, spell
    // the type name, stars included, and nothing is reported.
    for (int code : {3140, 3150, 3160, 3170, 3180}) {
        NamedTile tile(code, 4, 0);
        std::string spelled;
        // Joining the labels and comparing them with the whole name shows that no character was
        // lost or given to two edges.
        for (int e = 0; e < 4; e++) spelled += labelOf(tile, e);
        EXPECT_EQ(spelled, CHeeschBase::getTypeCodeName(code));
    }
    // The star belongs to the label before it and fills its third character, so the next label
    // must start afresh at the second C.
    NamedTile c4(3140, 4, 0);
    EXPECT_EQ(labelOf(c4, 0), "C4*");
    EXPECT_EQ(labelOf(c4, 1), "C4");
}

TEST(EdgeLabels, AreBuiltOnceAndCleared) {
    NamedTile tile(4010, 4, 0);
    EXPECT_EQ(tile.m_edgeLabels[0][0], 0);
    // Asking for one edge builds the labels of the whole tile, which is why edge 0 has its label
    // in the next check without having been asked for.
    EXPECT_EQ(labelOf(tile, 2), "T");
    EXPECT_EQ(tile.m_edgeLabels[0][0], 'T');
    EXPECT_EQ(tile.m_edgeLabels[4][0], 0) << "edges past the tile's stay empty";
    // Numbers past the last edge and below zero get an empty label instead of reading outside the
    // table.
    EXPECT_EQ(labelOf(tile, 5), "");
    EXPECT_EQ(labelOf(tile, -1), "");
}

TEST(EdgeLabels, OtherCharactersAreAnInternalError) {
    char labels[MAX_TILE_EDGES][3];
    {
        AssertionRecorder rec;
        // The dash is reported and then passed over without using up an edge, so the T behind it
        // still goes to edge 2.
        buildEdgeLabels("TG-TG", 0, 4, labels);
        EXPECT_TRUE(rec.sawExpression("false"));
        EXPECT_EQ(rec.failures()[0].source, "heesch_shapes.cpp");
    }
    EXPECT_EQ(labels[1][0], 'G');
    EXPECT_EQ(labels[2][0], 'T') << "the rest of the name still labels";
    // A label takes at most three characters.
    buildEdgeLabels("C1234T", 0, 2, labels);
    // Of "C1234" the first three characters are kept and "34" is dropped; the T still opens the
    // next label. The full label has no closing zero, so the string is built with an explicit
    // length.
    EXPECT_EQ(std::string(labels[0], 3), "C12");
    EXPECT_EQ(labels[1][0], 'T');
}

// ---- rotation centres --------------------------------------------------------------

TEST(RotationCentres, CentrePointsGiveTheOrderOfTheirTurns) {
    CHeeschBase tile;
    setKeyVertices(tile, kExactSquare);
    CTileGeometry& t = tile.m_masterTile;
    // The first four kinds stand for turns of order 2, 3, 4 and 6. A fixed point, the centre of a
    // C edge, counts as a half turn, and smooth and spline points are no centres, so five of the
    // seven are expected.
    const int types[7] = {k2FoldCentrePoint, k3FoldCentrePoint, k4FoldCentrePoint,
                          k6FoldCentrePoint, kFixedPoint,       kSmoothPoint,
                          kSplinePoint};
    t.edgePointCount[1] = 8;
    for (int j = 1; j < 8; j++) {
        t.edges[1][j] = TilePoint{0.75f, 0.25f + 0.05f * j};
        t.pointType[1][j] = (uint8_t)types[j - 1];
    }
    TilePoint points[6];
    int orders[6];
    ASSERT_EQ(tile.getRotationCentres(points, orders), 5);
    const int want[5] = {2, 3, 4, 6, 2};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(orders[i], want[i]);
        // The points come back in the order in which they lie on the edge, each next to its own
        // order; the two that are no centres stand last and leave no gap.
        EXPECT_FLOAT_EQ(points[i].v, 0.25f + 0.05f * (i + 1));
    }
}

TEST(RotationCentres, ASeventhCentreIsAnInternalErrorAndNotStored) {
    CHeeschBase tile;
    setKeyVertices(tile, kExactSquare);
    CTileGeometry& t = tile.m_masterTile;
    // The vertex and seven centres, one more than the six that callers keep room for.
    t.edgePointCount[2] = 8;
    for (int j = 1; j < 8; j++) {
        t.edges[2][j] = TilePoint{0.75f - 0.05f * j, 0.75f};
        t.pointType[2][j] = k2FoldCentrePoint;
    }
    TilePoint points[7];
    // Both arrays have a seventh slot, so a write past the limit would stay inside the test and
    // replace the -5.
    int orders[7] = {0, 0, 0, 0, 0, 0, -5};
    AssertionRecorder rec;
    EXPECT_EQ(tile.getRotationCentres(points, orders), 6);
    EXPECT_TRUE(rec.sawExpression("count <= 6"));
    EXPECT_EQ(orders[6], -5);
}
