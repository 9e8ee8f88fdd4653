// The symmetry symbols of the key tile (turn arcs and centre marks, glide
// axes, translation arrows, the explanation rulers), the lattice vectors,
// the lattice parallelograms and poly grids, read back in feedback mode.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/DrawArrows.h"
#include "draw/SymmetrySymbols.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileDrawingTestHelpers.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using namespace testing_support;
using tile_drawing_test::makeTile;
using tile_drawing_test::makeWavyEdges;

namespace {

// Compares the recorded lines and polygons of the symmetry drawings with geometry worked out again
// from the tile's vertices, edge pairs and lattice vectors. Small helpers turn feedback records
// into vertex lists or segments, and expectSameSegments pairs drawn segments with expected ones
// regardless of order. Tests that edit a tile directly must either flag the change and update the
// tile, or clear the flag to keep the edit as it stands. Several tests walk the whole type table
// and count the cases they met, so an empty walk cannot pass.
struct Segment {
    TilePoint a, b;
};

TilePoint at(const FeedbackVertex& v) { return TilePoint{v.x, v.y}; }
double dist(const TilePoint& a, const TilePoint& b) { return std::hypot(a.h - b.h, a.v - b.v); }
TilePoint plus(const TilePoint& a, const TilePoint& b) { return TilePoint{a.h + b.h, a.v + b.v}; }
TilePoint scaled(const TilePoint& a, float s) { return TilePoint{a.h * s, a.v * s}; }
TilePoint minus(const TilePoint& a, const TilePoint& b) { return TilePoint{a.h - b.h, a.v - b.v}; }
// d turned counter-clockwise (in h, v) by the angle in degrees.
TilePoint turned(const TilePoint& d, double degrees) {
    // For example, (1, 0) turned by 90 becomes (0, 1), and by -90 it becomes (0, -1).
    const double a = degrees * M_PI / 180;
    return TilePoint{(float)(d.h * std::cos(a) - d.v * std::sin(a)),
                     (float)(d.h * std::sin(a) + d.v * std::cos(a))};
}

bool isBlack(const FeedbackVertex& v) { return v.r == 0 && v.g == 0 && v.b == 0; }

// Both ends of each line are returned, so a point shared by two pieces of an arc appears twice.
// Use the size only to compare like with like.
std::vector<FeedbackVertex> lineVertices(const std::vector<FeedbackRecord>& records,
                                         const std::function<bool(const FeedbackVertex&)>& keep) {
    std::vector<FeedbackVertex> out;
    for (const auto& r : records)
        if (r.isLine())
            for (const auto& v : r.vertices)
                if (keep(v)) out.push_back(v);
    return out;
}

std::vector<FeedbackVertex> polygonVertices(const std::vector<FeedbackRecord>& records) {
    std::vector<FeedbackVertex> out;
    for (const auto& r : records)
        if (r.token == GL_POLYGON_TOKEN) out.insert(out.end(), r.vertices.begin(), r.vertices.end());
    return out;
}

// Colour is dropped here; a test that needs it must walk the records itself.
std::vector<Segment> lineSegments(const std::vector<FeedbackRecord>& records) {
    std::vector<Segment> out;
    for (const auto& r : records)
        if (r.isLine() && r.vertices.size() == 2) out.push_back({at(r.vertices[0]), at(r.vertices[1])});
    return out;
}

bool hasVertexNear(const std::vector<FeedbackVertex>& vertices, const TilePoint& p, double tol) {
    for (const auto& v : vertices)
        if (dist(at(v), p) < tol) return true;
    return false;
}

// An empty list gives 0, the same as vertices lying on c, so check for emptiness where 0 could be
// a valid answer.
double farthestFrom(const std::vector<FeedbackVertex>& vertices, const TilePoint& c) {
    double best = 0;
    for (const auto& v : vertices) best = std::fmax(best, dist(at(v), c));
    return best;
}

bool allFinite(const std::vector<FeedbackRecord>& records) {
    for (const auto& r : records)
        for (const auto& v : r.vertices)
            if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
    return true;
}

// Every drawn segment matches one expected segment (either way round), and
// none is left over.
void expectSameSegments(std::vector<Segment> drawn, std::vector<Segment> expected, const char* what) {
    // Equal sizes together with no unmatched segment make the pairing one to one. The size check
    // is not fatal, so the number of unmatched segments is reported as well.
    EXPECT_EQ(drawn.size(), expected.size()) << what;
    // An expected segment is used up by its first match. A side shared by two neighbouring cells
    // is listed twice and must therefore also be drawn twice.
    std::vector<bool> used(expected.size(), false);
    int unmatched = 0;
    for (const Segment& s : drawn) {
        bool found = false;
        for (size_t k = 0; k < expected.size() && !found; k++) {
            if (used[k]) continue;
            const Segment& e = expected[k];
            const bool same = dist(s.a, e.a) < 1e-4 && dist(s.b, e.b) < 1e-4;
            const bool swapped = dist(s.a, e.b) < 1e-4 && dist(s.b, e.a) < 1e-4;
            if (same || swapped) found = used[k] = true;
        }
        if (!found) unmatched++;
    }
    EXPECT_EQ(unmatched, 0) << what;
}

// The 0.01 margin keeps segments off the border, where clipping would shorten or drop them in the
// feedback. view_top is the smaller number, since v grows downwards.
bool insideView(const TilePoint& p) {
    return p.h > view_left + 0.01f && p.h < view_right - 0.01f && p.v > view_top + 0.01f &&
           p.v < view_bottom - 0.01f;
}

// The cells of the centre and `rings` rings around it, as lattice offsets.
std::vector<TilePoint> ringCells(const TilePoint& v1, const TilePoint& v2, int rings) {
    // Gives (2 * rings + 1) squared cells, so 25 for two rings, including the centre cell itself.
    std::vector<TilePoint> cells;
    for (int i = -rings; i <= rings; i++)
        for (int j = -rings; j <= rings; j++) cells.push_back(plus(scaled(v1, (float)i), scaled(v2, (float)j)));
    return cells;
}

// The cell loops and the copies' vertex polygons over the centre and
// `rings` rings of cells, as segments.
void expectedLatticeSegments(CHeeschBase& tile, int rings, std::vector<Segment>& cellsOut,
                             std::vector<Segment>& gridOut) {
    TilePoint v1, v2;
    tile.getTranslationVectors(v1.h, v1.v, v2.h, v2.v);
    // The shrinking loop calls this repeatedly with the same vectors, so segments of the previous
    // size must go.
    cellsOut.clear();
    gridOut.clear();
    const TilePoint O = tile.m_masterTile.edges[0][0];
    for (const TilePoint& off : ringCells(v1, v2, rings)) {
        const TilePoint c0 = plus(O, off);
        // The corners go round the cell as O, O + v1, O + v1 + v2, O + v2. Swapping the last two
        // would produce the diagonals instead of two of the sides.
        const TilePoint c[4] = {c0, plus(c0, v1), plus(plus(c0, v1), v2), plus(c0, v2)};
        for (int k = 0; k < 4; k++) cellsOut.push_back({c[k], c[(k + 1) % 4]});
        for (int copy = 0; copy < tile.m_numTilesNeeded; copy++) {
            TilePoint v[MAX_TILE_EDGES];
            const int n = tile.getCopyVertices(v, copy);
            for (int e = 0; e < n; e++) gridOut.push_back({plus(v[e], off), plus(v[(e + 1) % n], off)});
        }
    }
}

TilePoint centreOf(CHeeschBase& tile, int i) {
    // A fatal assertion needs a function that returns void, so a failure is only recorded here and
    // c is still returned.
    TilePoint c;
    EXPECT_TRUE(turnCentre(&tile, i, c));
    return c;
}

}  // namespace

class SymmetrySymbols : public GLTest {};

// ---- turn symbols ----------------------------------------------------------------

TEST_F(SymmetrySymbols, CEdgeStartPointArcAndEllipseFollowTheDistanceToTheMiddle) {
    const float u = view_cm_scale;
    // Edge 0 is 2 * half long, so the two values give a long and a short edge, to exercise the
    // size limits taken from the edge as well as from u.
    for (float half : {0.1f, 0.02f}) {
        SCOPED_TRACE(half);
        auto tile = makeTile(4020);  // four C edges
        ASSERT_TRUE(tile);
        CTileGeometry& key = tile->m_masterTile;
        // The rectangle is symmetric about h = 0.5, so the middle of edge 0 is (0.5, 0.4) for both
        // values of half.
        const TilePoint V[4] = {{0.5f - half, 0.4f}, {0.5f + half, 0.4f}, {0.5f + half, 0.7f},
                                {0.5f - half, 0.7f}};
        for (int i = 0; i < 4; i++) key.edges[i][0] = V[i];
        // The flag must be set before updateTile, so that the data derived from the vertices
        // follows the four corners written directly above.
        tile->m_bGeometryChanged = 1;
        tile->updateTile();
        const TilePoint C = centreOf(*tile, 0);
        ASSERT_LT(dist(C, TilePoint{0.5f, 0.4f}), 1e-5);

        // The ellipse reaches u / 3 from the centre at most, and half the distance from the centre
        // to the vertex on a short edge: for half = 0.02 that limit is 0.01.
        const float r = std::fmin(half / 2, u / 3);
        const TilePoint S{0.5f - r, 0.4f};
        auto symbols = captureFeedback([&] { drawTurnEdgeSymbols(tile.get(), true); });
        expectDrawingConventions("drawTurnEdgeSymbols");
        // The ellipse of edge 0 passes through S and stays within r of C.
        std::vector<FeedbackVertex> ellipse = lineVertices(
            symbols, [&](const FeedbackVertex& v) { return isBlack(v) && dist(at(v), C) < 2 * u / 3; });
        ASSERT_FALSE(ellipse.empty());
        EXPECT_TRUE(hasVertexNear(ellipse, S, 1e-4));
        EXPECT_NEAR(farthestFrom(ellipse, C), r, 1e-4);

        float rgb[3];
        tile->getEdgeColor(0, rgb);
        auto arc = captureFeedback([&] { drawTurnArc(tile.get(), 0, 0, S, rgb); });
        expectDrawingConventions("drawTurnArc");
        const auto arcLines = lineVertices(arc, [](const FeedbackVertex&) { return true; });
        // The arc radius is 1.3u, capped at a quarter of the edge length. For half = 0.02 the edge
        // is 0.04 long and the cap is 0.01.
        const double R = std::fmin(1.3 * u, 0.25 * 2 * half);
        EXPECT_NEAR(farthestFrom(arcLines, C), R, 1e-4);
        EXPECT_TRUE(hasVertexNear(arcLines, TilePoint{(float)(0.5 - R), 0.4f}, 1e-4));
        for (const auto& v : arcLines) EXPECT_EQ(v.r, rgb[0]);
    }
}

TEST_F(SymmetrySymbols, ClockwiseWindingTurnsArcsAndProtractorsTheOtherWay) {
    const float u = view_cm_scale;
    auto tile = makeTile(4040);  // C4 pairs 0-1 and 2-3, turning about vertices 1 and 3
    ASSERT_TRUE(tile);
    const TilePoint C = centreOf(*tile, 0);
    const TilePoint V0 = tile->m_masterTile.edges[0][0];
    // Unit vector from the turn centre towards the first vertex of edge 0; the expected arc and
    // ruler points are built by scaling and turning it.
    const TilePoint dir = scaled(minus(V0, C), 1 / (float)dist(V0, C));
    const float rgb[3] = {1, 0, 0};
    for (int winding : {1, 0}) {
        SCOPED_TRACE(winding);
        // Only the flag changes while the vertices stay, so any difference between the passes
        // comes from the winding alone.
        tile->m_bClockwiseWinding = (uint8_t)winding;
        const double angle = winding ? -90 : 90;

        const TilePoint start = scaled(dir, 1.3f * u);  // the edge is long: radius 1.3u
        // The start point passed in lies only u / 3 from the centre. It sets the direction of the
        // arc, whose radius still comes from the edge.
        auto arc = captureFeedback([&] { drawTurnArc(tile.get(), 0, 1, plus(C, scaled(dir, u / 3)), rgb); });
        expectDrawingConventions("drawTurnArc");
        const auto arcLines = lineVertices(arc, [](const FeedbackVertex&) { return true; });
        EXPECT_TRUE(hasVertexNear(arcLines, plus(C, start), 1e-4));
        EXPECT_TRUE(hasVertexNear(arcLines, plus(C, turned(start, angle)), 1e-4));
        // Without this check, an arc sweeping both ways or right round the centre would satisfy
        // the two checks above.
        EXPECT_FALSE(hasVertexNear(arcLines, plus(C, turned(start, -angle)), 1e-3));

        const TilePoint P = plus(C, scaled(minus(V0, C), 0.5f));
        // Q is P carried over by the turn, so the two rulers span exactly the angle under test.
        const TilePoint Q = plus(C, turned(minus(P, C), angle));
        const TilePoint arm = scaled(dir, 1.5f * u);
        auto rulers = captureFeedback([&] { drawTurnAngleRulers(tile.get(), 0, 1, P, Q, rgb); });
        expectDrawingConventions("drawTurnAngleRulers");
        const auto fill = polygonVertices(rulers);
        EXPECT_TRUE(hasVertexNear(fill, plus(C, arm), 1e-4));
        EXPECT_TRUE(hasVertexNear(fill, plus(C, turned(arm, angle)), 1e-4));
        EXPECT_FALSE(hasVertexNear(fill, plus(C, turned(arm, -angle)), 1e-3));
    }
}

TEST_F(SymmetrySymbols, AStartPointOnTheCentreTakesItsDirectionFromTheDisplayCopy) {
    const float u = view_cm_scale;
    auto tile = makeTile(4040);
    ASSERT_TRUE(tile);
    // Twelve points per edge give the display copy points between the vertices, which the fallback
    // direction below relies on.
    makeWavyEdges(*tile, 12, 0.05f);
    // Edge 0 shrinks until its start vertex lies on its turn centre; the
    // display copy still shows the edge as it was.
    CTileGeometry& key = tile->m_masterTile;
    const TilePoint C = centreOf(*tile, 0);
    key.edges[0][0] = C;
    tile->m_bGeometryChanged = 0;
    const CTileGeometry& display = tile->m_displayTile;
    // The last stored point of edge 0 in the display copy. The edit above did not touch it, so it
    // still gives a direction away from the centre.
    const TilePoint P = display.edges[0][display.edgePointCount[0] - 1];
    const TilePoint d = minus(P, C);
    const float len = (float)dist(P, C);
    // len is a divisor below, so the test stops here if the display point also lies on the centre.
    ASSERT_GT(len, 0.001f);

    auto symbols = captureFeedback([&] { drawTurnEdgeSymbols(tile.get(), true); });
    expectDrawingConventions("drawTurnEdgeSymbols");
    // Scaling a zero-length direction would divide by zero and put NaN or infinite coordinates
    // into the records.
    EXPECT_TRUE(allFinite(symbols));
    // The start point is moved from C towards the display point by half its distance, but by no
    // more than u / 3.
    const TilePoint S = plus(C, scaled(d, std::fmin(len / 2, u / 3) / len));
    EXPECT_TRUE(hasVertexNear(lineVertices(symbols, isBlack), S, 1e-4));

    const float rgb[3] = {0, 0, 1};
    auto arc = captureFeedback([&] { drawTurnArc(tile.get(), 0, 1, C, rgb); });
    EXPECT_TRUE(allFinite(arc));
    const auto arcLines = lineVertices(arc, [](const FeedbackVertex&) { return true; });
    // The turn centre is vertex 1, so with vertex 0 moved onto it the edge has no length and L
    // comes out as about 0. It is used just for the message.
    const float L = 0.45f * (float)dist(key.edges[1][0], key.edges[0][0]);
    EXPECT_TRUE(arcLines.empty()) << "no arc when the edge has no length (L = " << L << ")";
    // A start point on the centre of an edge that still has its length.
    key.edges[0][0] = display.edges[0][0];
    auto arc2 = captureFeedback([&] { drawTurnArc(tile.get(), 0, 1, C, rgb); });
    EXPECT_TRUE(allFinite(arc2));
    const auto arc2Lines = lineVertices(arc2, [](const FeedbackVertex&) { return true; });
    // With the vertex restored the edge is long enough again, so the arc starts at the full 1.3u
    // in the direction borrowed from the display copy.
    EXPECT_TRUE(hasVertexNear(arc2Lines, plus(C, scaled(d, 1.3f * u / len)), 1e-4));
    expectDrawingConventions("drawTurnArc");
}

// ---- shaped edges ---------------------------------------------------------------------

TEST_F(SymmetrySymbols, ShapedEdgesLoseArcsKeepCentreMarksAndNeedIncludeShaped) {
    struct Case {
        int code;
        const char* what;
        // The flag says whether shaped edges are included. The turn entry ignores it, because
        // drawTurnEdgeSymbols is called with true in both passes.
        std::function<void(CHeeschBase*, bool)> draw;
    };
    const Case cases[] = {
        {4040, "turn", [](CHeeschBase* t, bool) { drawTurnEdgeSymbols(t, true); }},
        {4050, "glide", [](CHeeschBase* t, bool inc) { drawGlideAxes(t, false, inc); }},
        {4010, "translation", [](CHeeschBase* t, bool inc) { drawTranslationArrows(t, inc); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto plain = makeTile(c.code);
        // Both tiles have the same type and differ only in the wavy edges, so a difference in the
        // records is due to the shaping.
        auto shaped = makeTile(c.code);
        ASSERT_TRUE(plain && shaped);
        makeWavyEdges(*shaped, 10, 0.05f);
        auto coloured = [](const FeedbackVertex& v) { return !isBlack(v); };
        for (bool include : {false, true}) {
            auto a = captureFeedback([&] { c.draw(plain.get(), include); });
            auto b = captureFeedback([&] { c.draw(shaped.get(), include); });
            expectDrawingConventions(c.what);
            // Unshaped edges must be drawn with either value of the flag, which shows that it
            // affects shaped edges only.
            EXPECT_FALSE(lineVertices(a, coloured).empty()) << "unshaped, include " << include;
            if (c.code == 4040) {
                // No arc in the edge colour, but both centre marks.
                EXPECT_TRUE(lineVertices(b, coloured).empty());
                // The black lines outline the centre marks, so equal counts mean that shaping
                // removed none of them.
                EXPECT_EQ(lineVertices(b, isBlack).size(), lineVertices(a, isBlack).size());
                EXPECT_GT(polygonArea(b), 0);
            } else if (include) {
                // Once included, shaped edges must give as many records as plain ones; left out,
                // they must give none.
                EXPECT_EQ(b.size(), a.size());
            } else {
                EXPECT_TRUE(b.empty());
            }
        }
    }
}

// ---- glide heads on mirror tiles ---------------------------------------------------------

TEST_F(SymmetrySymbols, GlideHeadsOfMirrorTilesStandOnSide1ForEdge0AndSide0After) {
    const float u = view_cm_scale;
    // These count how often each rule was met. Without them the test would pass if the type table
    // held no suitable mirror tile.
    int firstEdges = 0, laterEdges = 0;
    for (int t = 0; t < getHeeschTypeCount(); t++) {
        const HeeschTypeInfo* info = getHeeschTypeInfo(t);
        if (!info || !info->create) continue;
        auto tile = makeTile(info->code);
        if (!tile || tile->getNumberMirrors() == 0) continue;
        SCOPED_TRACE(info->code);
        const CTileGeometry& key = tile->m_masterTile;
        std::vector<FeedbackVertex> expected;
        for (int i = 0; i < key.numberEdges; i++) {
            // A glide pair is handled once, at the edge with the lower index; the partner is
            // skipped.
            if (key.edgeType[i] != kGlideEdge || !(i < key.associatedEdge[i])) continue;
            TilePoint A, B;
            tile->getGlideAxis(i, A, B);
            const int side = i == 0 ? 1 : 0;
            (i == 0 ? firstEdges : laterEdges)++;
            // The expected head is drawn with the side given explicitly and a second one with the
            // opposite side, to prove that the two can be told apart.
            auto head = polygonVertices(captureFeedback([&] { drawGlideArrowHead(A, B, 0.75f * u, true, side); }));
            auto other = polygonVertices(captureFeedback([&] { drawGlideArrowHead(A, B, 0.75f * u, true, 1 - side); }));
            ASSERT_EQ(head.size(), 3u);
            EXPECT_GT(dist(at(head[0]), at(other[0])), 1e-3);
            expected.insert(expected.end(), head.begin(), head.end());
        }
        if (expected.empty()) continue;
        glColor3f(0, 0, 0);
        const auto drawn = polygonVertices(captureFeedback([&] { drawGlideAxes(tile.get(), false, true); }));
        expectDrawingConventions("drawGlideAxes");
        // Fatal, because the loop below indexes both lists with the same k.
        ASSERT_EQ(drawn.size(), expected.size());
        // Compared in drawing order, so the heads must also come in rising order of their edges.
        for (size_t k = 0; k < drawn.size(); k++) EXPECT_LT(dist(at(drawn[k]), at(expected[k])), 1e-4) << k;
    }
    EXPECT_GT(firstEdges, 0) << "no mirror tile with a glide edge 0";
    EXPECT_GT(laterEdges, 0) << "no mirror tile with a later glide edge";
}

TEST_F(SymmetrySymbols, GlideAxisRulersSlideTheAxisToThePerpendicularFoot) {
    auto tile = makeTile(4050);
    ASSERT_TRUE(tile);
    TilePoint A, B;
    tile->getGlideAxis(0, A, B);
    const TilePoint d = minus(B, A);
    const int partner = tile->m_masterTile.associatedEdge[0];
    // The rulers are drawn only when the edge index is below the given limit, so a partner of 0
    // would leave nothing to check.
    ASSERT_GT(partner, 0);
    // The small offset moves P away from the vertex, so the foot has to be computed from P itself
    // and not from the edge's end.
    const TilePoint P = plus(tile->m_masterTile.edges[0][0], TilePoint{0.01f, 0.02f});
    const TilePoint Q = tile->m_masterTile.edges[partner][0];
    // Projects P onto the axis, where t is 0 at A and 1 at B. With A = (0,0), B = (2,0) and P =
    // (0.5,1), t is 0.25 and the foot is (0.5,0).
    const double t = ((P.h - A.h) * d.h + (P.v - A.v) * d.v) / (d.h * d.h + d.v * d.v);
    const TilePoint foot = plus(A, scaled(d, (float)t));
    auto rulers = captureFeedback([&] { drawGlideAxisRulers(tile.get(), 0, partner, P, Q); });
    expectDrawingConventions("drawGlideAxisRulers");
    // First the axis through the foot, four lengths beyond both ends (the
    // view clips it), then the bands; one runs from P to the foot.
    const auto segments = lineSegments(rulers);
    ASSERT_FALSE(segments.empty());
    const double len = dist(B, A);
    // Perpendicular distance from the axis through the foot, taken as the cross product divided by
    // the axis length.
    auto across = [&](const TilePoint& p) {
        return std::fabs((p.h - foot.h) * d.v - (p.v - foot.v) * d.h) / len;
    };
    // Position along the axis in units of its length, with 0 at the foot.
    auto alongAxis = [&](const TilePoint& p) {
        return ((p.h - foot.h) * d.h + (p.v - foot.v) * d.v) / (len * len);
    };
    const Segment axis = segments[0];
    EXPECT_LT(across(axis.a), 1e-4);
    EXPECT_LT(across(axis.b), 1e-4);
    // The ends are sorted first, since the line may be recorded in either direction.
    const double t0 = std::fmin(alongAxis(axis.a), alongAxis(axis.b));
    const double t1 = std::fmax(alongAxis(axis.a), alongAxis(axis.b));
    // Clipping hides the real ends, so the test asks only that the visible part runs past the foot
    // on one side and more than one axis length on the other.
    EXPECT_LT(t0, 0);
    EXPECT_GT(t1, 1);
    bool band = false;
    // The direction counts here: the band has to be recorded from P towards the foot.
    for (const Segment& s : segments) band |= dist(s.a, P) < 1e-4 && dist(s.b, foot) < 1e-4;
    EXPECT_TRUE(band) << "a band from P to the foot";
    EXPECT_GT(polygonArea(rulers), 0);
    // Only for an edge before the limit.
    EXPECT_TRUE(captureFeedback([&] { drawGlideAxisRulers(tile.get(), 0, 0, P, Q); }).empty());
}

// ---- the set in every copy ------------------------------------------------------------------

TEST_F(SymmetrySymbols, TessellationSymbolsAreTheSetInEveryCopyThenAxesAndArrowsOnce) {
    for (int code : {4060, 4070, 6050}) {
        SCOPED_TRACE(code);
        auto tile = makeTile(code);
        ASSERT_TRUE(tile);
        // The visible range has to be computed before the copies are counted, so that the count
        // and the symbol drawing walk the same blocks.
        tile->computeVisibleTiles(0.3f, 0.3f, 0.7f, 0.7f, false);
        int copies = 0;
        // The walk reports each copy to a callback, which reaches the counter through the void
        // pointer; the lambda captures nothing so that it can serve as a plain function pointer.
        drawTessellationWithCallback(tile.get(), -1, [](CHeeschBase*, int, int, void* n) { ++*(int*)n; }, &copies);
        ASSERT_GT(copies, 1);
        const size_t one = captureFeedback([&] { drawSymmetrySymbols(tile.get()); }).size();
        // Axes and arrows are measured together because they are added a single time, whatever the
        // number of copies.
        const size_t once = captureFeedback([&] {
                                drawGlideAxes(tile.get(), false, true);
                                drawTranslationArrows(tile.get(), true);
                            }).size();
        ASSERT_GT(one, 0u);
        const auto all = captureFeedback([&] { drawTessellationSymmetrySymbols(tile.get(), -1); });
        expectDrawingConventions("drawTessellationSymmetrySymbols");
        // With 5 copies, 10 records per set and 4 for the axes and arrows, 54 are expected. The
        // sum holds only while no copy's symbols fall outside the view, where feedback records
        // nothing.
        EXPECT_EQ(all.size(), copies * one + once);
    }
}

// ---- lattice ----------------------------------------------------------------------------------

TEST_F(SymmetrySymbols, LatticeVectorsRunFromTheFirstVertexBlackToRedAndGreen) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    TilePoint v1, v2;
    tile->getTranslationVectors(v1.h, v1.v, v2.h, v2.v);
    const TilePoint O = tile->m_masterTile.edges[0][0];
    // The identity, and a quarter turn with a shift.
    const float identity[6] = {1, 0, 0, 0, 1, 0};
    // Two rows of a 2 x 3 matrix: (h, v) goes to (-v + 1.1, h + 0.05), so (0.5, 0.5) lands on
    // (0.6, 0.55).
    const float moved[6] = {0, -1, 1.1f, 1, 0, 0.05f};
    for (const float* m : {identity, moved}) {
        // Lattice vectors are differences between points, so they are mapped without the shift in
        // m[2] and m[5]; points take it.
        auto map = [&](const TilePoint& p, bool linear) {
            return TilePoint{m[0] * p.h + m[1] * p.v + (linear ? 0 : m[2]),
                             m[3] * p.h + m[4] * p.v + (linear ? 0 : m[5])};
        };
        const TilePoint o = map(O, false), a = plus(o, map(v1, true)), b = plus(o, map(v2, true));
        auto records = captureFeedback([&] { drawLatticeVectorsTransformed(m, tile.get(), 2, true); });
        expectDrawingConventions("drawLatticeVectors");
        const auto lines = lineSegments(records);
        ASSERT_EQ(lines.size(), 4u);  // two white halo lines, then the vectors
        // Bit 1 stands for the red vector and bit 2 for the green one, so 3 means both were found
        // and finding one twice is not enough.
        int found = 0;
        for (const auto& r : records) {
            if (!r.isLine()) continue;
            const auto& s = r.vertices;
            // Skips the white halo lines, which cover the same path but do not start black.
            if (dist(at(s[0]), o) > 1e-4 || !isBlack(s[0])) continue;
            if (dist(at(s[1]), a) < 1e-4 && s[1].r == 1 && s[1].g == 0) found |= 1;
            if (dist(at(s[1]), b) < 1e-4 && s[1].g == 1 && s[1].r == 0) found |= 2;
        }
        EXPECT_EQ(found, 3);
        const auto heads = polygonVertices(records);
        EXPECT_TRUE(hasVertexNear(heads, a, 1e-4));
        EXPECT_TRUE(hasVertexNear(heads, b, 1e-4));
    }
}

TEST_F(SymmetrySymbols, ParallelogramsAndPolyGridAreTheCopiesMovedOverTheRingCells) {
    // One type of each family: triangle, quadrilateral, pentagon, hexagon,
    // and a mirror type.
    for (int code : {3020, 4050, 5010, 6010, 6130}) {
        SCOPED_TRACE(code);
        auto tile = makeTile(code);
        ASSERT_TRUE(tile);
        const int rings = 2;
        std::vector<Segment> cellsExpected, gridExpected;
        // The tile shrinks about the middle of the view until the grid fits.
        for (int tries = 0; tries < 6; tries++) {
            // Each try halves the tile, so six tries shrink it to 1/64 at most. The expected
            // segments are worked out again after the update.
            tile->scaleTileAbout(0.5f, 0.5f, 0.5f);
            tile->updateTile();
            expectedLatticeSegments(*tile, rings, cellsExpected, gridExpected);
            bool inside = true;
            for (const auto* set : {&cellsExpected, &gridExpected})
                for (const Segment& s : *set) inside = inside && insideView(s.a) && insideView(s.b);
            if (inside) break;
            // Leaves the list empty if the last try still does not fit, which the assertion after
            // the loop turns into a clear failure.
            cellsExpected.clear();
        }
        ASSERT_FALSE(cellsExpected.empty()) << "the grid does not fit in the view";

        auto parallelograms = captureFeedback([&] { drawLatticeParallelograms(tile.get(), rings); });
        expectDrawingConventions("drawLatticeParallelograms");
        expectSameSegments(lineSegments(parallelograms), cellsExpected, "parallelograms");
        auto grid = captureFeedback([&] { drawPolyGrid(tile.get(), rings); });
        expectDrawingConventions("drawPolyGrid");
        expectSameSegments(lineSegments(grid), gridExpected, "poly grid");
    }
}

TEST_F(SymmetrySymbols, PolyGridByOrderDrawsTheCopiesUpToTheOrderWhiteThenBlack) {
    auto tile = makeTile(4040);
    ASSERT_TRUE(tile);
    tile->scaleTileAbout(0.4f, 0.5f, 0.5f);
    tile->updateTile();
    TilePoint v1, v2;
    tile->getTranslationVectors(v1.h, v1.v, v2.h, v2.v);
    const int rings = 2;
    for (float order : {0.0f, 1.0f, 5.0f}) {
        SCOPED_TRACE(order);
        // The copies of block 0 and the two rings whose growth order is at
        // most the limit, each white and then black.
        std::vector<Segment> expected;
        std::vector<bool> white;
        // Block 0 and two rings make 1 + 4 * 2 * 3 = 25 blocks, the same cells as a 5 by 5 square
        // of lattice offsets.
        for (int block = 0; block < 1 + 4 * rings * (rings + 1); block++) {
            int i = 0, j = 0;
            ASSERT_TRUE(CHeeschBase::getBlockLatticePosition(block, i, j));
            const TilePoint off = plus(scaled(v1, (float)i), scaled(v2, (float)j));
            for (int copy = 0; copy < tile->m_numTilesNeeded; copy++) {
                // The limit applies to single copies and not to whole blocks, so a block can be
                // drawn in part.
                if (tile->getSpiralOrder(block, copy) > order) continue;
                TilePoint v[MAX_TILE_EDGES];
                const int n = tile->getCopyVertices(v, copy);
                for (int pass = 0; pass < 2; pass++)
                    for (int e = 0; e < n; e++) {
                        expected.push_back({plus(v[e], off), plus(v[(e + 1) % n], off)});
                        white.push_back(pass == 0);
                    }
            }
        }
        auto records = captureFeedback([&] { drawPolyGridByOrder(tile.get(), rings, order); });
        expectDrawingConventions("drawPolyGridByOrder");
        const auto drawn = lineSegments(records);
        // The matcher ignores colour and order, so the white and black passes are told apart
        // separately below for order 0.
        expectSameSegments(drawn, expected, "grid by order");
        if (order == 0) {
            // Only the copy of order 0, block 0's copy 0.
            ASSERT_EQ(drawn.size(), 8u);
            EXPECT_EQ(tile->getSpiralOrder(0, 0), 0);
            int k = 0;
            for (const auto& r : records) {
                if (!r.isLine()) continue;
                EXPECT_EQ(r.vertices[0].r, k < 4 ? 1.0f : 0.0f) << "white pass first, then black";
                k++;
            }
        }
    }
}

TEST_F(SymmetrySymbols, PolyGridByOrderStopsAtTheLastBlockOfTheWalk) {
    auto tile = makeTile(4010);
    ASSERT_TRUE(tile);
    // Small enough that nine rings stay in the view.
    tile->scaleTileAbout(0.05f, 0.5f, 0.5f);
    tile->updateTile();
    const size_t seven = lineSegments(captureFeedback([&] { drawPolyGridByOrder(tile.get(), 7, 1000); })).size();
    const size_t nine = lineSegments(captureFeedback([&] { drawPolyGridByOrder(tile.get(), 9, 1000); })).size();
    expectDrawingConventions("drawPolyGridByOrder");
    // Seven rings are 15 x 15 = 225 blocks, each with its copies, 4 sides per copy and 2 passes.
    // The order limit of 1000 is meant to leave out no copy.
    EXPECT_EQ(seven, (size_t)(225 * tile->m_numTilesNeeded * 4 * 2));
    // Nine rings would be 361 blocks, but the walk ends after the seventh ring, so the larger
    // request adds nothing.
    EXPECT_EQ(nine, seven);
}

// ---- mirror lines and translation arrows ----------------------------------------------------

TEST_F(SymmetrySymbols, MirrorLinesAreTheFirstTwoPointsOfEachMirror) {
    int tested = 0;
    for (int t = 0; t < getHeeschTypeCount(); t++) {
        const HeeschTypeInfo* info = getHeeschTypeInfo(t);
        if (!info || !info->create) continue;
        auto tile = makeTile(info->code);
        if (!tile) continue;
        SCOPED_TRACE(info->code);
        const int mirrors = tile->getNumberMirrors();
        std::vector<Segment> expected;
        TilePoint p0, p1, p2;
        if (mirrors > 0) {
            // The call returns three points, of which the drawn line uses the first two; p2 is not
            // compared.
            tile->getMirrorLine(p0, p1, p2);
            expected.push_back({p0, p1});
        }
        if (mirrors > 1) {
            tile->getSecondMirrorLine(p0, p1, p2);
            expected.push_back({p0, p1});
        }
        // Blue makes the caller's colour recognisable, so the first line can be told from one
        // drawn after the switch to black.
        glColor3f(0, 0, 1);
        const auto records = captureFeedback([&] { drawMirrorLines(tile.get()); });
        expectSameSegments(lineSegments(records), expected, "mirror lines");
        // The first in the current colour; black after each line.
        if (!records.empty()) {
            EXPECT_EQ(records[0].vertices[0].b, 1.0f);
        }
        if (records.size() > 1) {
            EXPECT_EQ(records[1].vertices[0].b, 0.0f);
        }
        // Black is set again so that the conventions check does not start from the blue chosen
        // above.
        glColor3f(0, 0, 0);
        expectDrawingConventions("drawMirrorLines");
        tested += mirrors > 0;
    }
    EXPECT_GT(tested, 0);
}

TEST_F(SymmetrySymbols, TranslationArrowsJoinTheMiddlesOfPartnerChords) {
    for (int code : {4010, 6010}) {
        SCOPED_TRACE(code);
        auto tile = makeTile(code);
        ASSERT_TRUE(tile);
        const CTileGeometry& key = tile->m_masterTile;
        const int n = key.numberEdges;
        std::vector<Segment> expected;
        for (int i = 0; i < n; i++) {
            const int j = key.associatedEdge[i];
            if (key.edgeType[i] != kTranslationEdge || !(i < j)) continue;
            // The middle lies on the straight chord between the two corners, not on the edge's own
            // points. The index wraps, so the last edge ends at vertex 0.
            const TilePoint chordMiddle = scaled(plus(key.edges[i][0], key.edges[(i + 1) % n][0]), 0.5f);
            const TilePoint partnerMiddle = scaled(plus(key.edges[j][0], key.edges[(j + 1) % n][0]), 0.5f);
            expected.push_back({chordMiddle, partnerMiddle});
        }
        ASSERT_FALSE(expected.empty());
        const auto records = captureFeedback([&] { drawTranslationArrows(tile.get(), false); });
        expectDrawingConventions("drawTranslationArrows");
        expectSameSegments(lineSegments(records), expected, "arrows");
        // Two filled heads per arrow, with their tips at the two ends.
        const auto heads = polygonVertices(records);
        // Each arrow has two triangular heads of 3 vertices, hence 6 polygon vertices for every
        // expected segment.
        EXPECT_EQ(heads.size(), 6 * expected.size());
        for (const Segment& s : expected) {
            EXPECT_TRUE(hasVertexNear(heads, s.a, 1e-4));
            EXPECT_TRUE(hasVertexNear(heads, s.b, 1e-4));
        }
    }
}
