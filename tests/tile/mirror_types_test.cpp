// The mirror-symmetric tile types: the five quadrilaterals with a mirror
// diagonal (C4C4S, GGS, CCS, C3C3S, CSS) and the three types with a mirror
// line through two edge midpoints (MCMC, MCCMCC, MGGMGG).  Their constructor
// values and default shapes, their vertex rules, the mirror derivation of
// their mirrored edges, the mirror partners of points and the drag mapping
// that lets the user grab and insert points on the mirrored half, their edge
// labels, and the survival of edited tiles through the tile record and the
// earlier programs' file format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/CUndoStack.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TestSupport.h"
#include "support/TilingCheck.h"
#include "tile/types/CHeeschC3C3C3C3.h"
#include "tile/types/CHeeschC3C3S.h"
#include "tile/types/CHeeschC4C4C4C4.h"
#include "tile/types/CHeeschC4C4S.h"
#include "tile/types/CHeeschCCCC.h"
#include "tile/types/CHeeschCCS.h"
#include "tile/types/CHeeschCSS.h"
#include "tile/types/CHeeschG1G1G2G2.h"
#include "tile/types/CHeeschGGS.h"
#include "tile/types/CHeeschMCCMCC.h"
#include "tile/types/CHeeschMCMC.h"
#include "tile/types/CHeeschMGGMGG.h"
#include "tile/types/CHeeschTCCTCC.h"
#include "tile/types/CHeeschTCTC.h"
#include "tile/types/CHeeschTG1G1TG2G2.h"
#include "tile/CRawFile.h"
#include "tile/CTesselFile.h"
#include "tile/HeeschFactory.h"
#include "tile/TypeTestHelpers.h"
#include "tile/VellicTileImport.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"

namespace {

// The eight type codes under test. The two lists below split the same eight by the kind of mirror
// line, and isMidline() repeats the second list, so a new mirror type has to be entered in this
// list, in its group, in isMidline() and in the switches of baseCodeOf() and mirrorPairsOf().
const int kMirrorCodes[] = {3140, 3150, 3160, 3170, 3180, 4140, 6120, 6130};
const int kDiagonalCodes[] = {3140, 3150, 3160, 3170, 3180};
const int kMidlineCodes[] = {4140, 6120, 6130};

// The code of the type each mirror type derives from.
int baseCodeOf(int code) {
    // Codes 3160 and 3180 share the base 4020. A code outside the table gives 0, which is none of
    // the type codes listed here.
    switch (code) {
        case 3140:
            return 4040;
        case 3150:
            return 4050;
        case 3160:
            return 4020;
        case 3170:
            return 4110;
        case 3180:
            return 4020;
        case 4140:
            return 4030;
        case 6120:
            return 6020;
        case 6130:
            return 6050;
        default:
            return 0;
    }
}

// The mirrored edges: image = source reflected in mirror line `line` (0 the
// first, 1 the second), in reverse point order.
struct MirrorPair {
    // Edge numbers in the key tile. An edge runs from its own vertex to the first point of the
    // next edge, so a reflected edge comes out running backwards and its points have to be
    // compared from the other end.
    int source, image, line;
};

std::vector<MirrorPair> mirrorPairsOf(int code) {
    // The pairs follow from which vertices lie on the line. In 3150 the mirror diagonal is V3V1,
    // so edge 0 (V0 to V1) lands on edge 1 (V2 to V1 read backwards) and edge 3 on edge 2. In 3180
    // edge 1 is the image of edge 0 in the second line and then serves as source of edge 2, which
    // is thus edge 0 reflected twice. In 4140 edges 0 and 2 cross the mirror line, so they pair
    // with themselves and are not listed. The default serves the two hexagons.
    switch (code) {
        case 3140:
            return {{0, 3, 0}, {1, 2, 0}};
        case 3150:
            return {{0, 1, 0}, {3, 2, 0}};
        case 3160:
            return {{0, 3, 0}, {1, 2, 0}};
        case 3170:
            return {{0, 3, 0}, {1, 2, 0}};
        case 3180:
            return {{0, 3, 0}, {0, 1, 1}, {1, 2, 0}};
        case 4140:
            return {{1, 3, 0}};
        default:
            return {{1, 5, 0}, {2, 4, 0}};
    }
}

// The types whose edge 0 is cut in half by the mirror line and must therefore be symmetric in
// itself.
bool isMidline(int code) { return code == 4140 || code == 6120 || code == 6130; }

std::unique_ptr<CHeeschBase> make(int code) {
    // The tile is derived once before it is handed out, so dependent and mirrored edges already
    // agree with their sources. A test that needs the state straight after construction must call
    // the factory itself. A null from the factory is passed on for the caller to check.
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
    if (tile) tile->updateTile();
    return tile;
}

std::string nameOf(int code) {
    return std::to_string(code) + " " + CHeeschBase::getTypeCodeName(code);
}

// ---- geometry -------------------------------------------------------------------------

using type_test::add;
using type_test::angleAt;
using type_test::cross;
using type_test::dot;
using type_test::keyPointCount;
using type_test::length;
using type_test::mid;
using type_test::reflectInLine;
using type_test::str;
using type_test::sub;
using type_test::turn;
using type_test::V;
using type_test::vertexArea;

// The mirror tests compare points within 2e-5 unless they say otherwise.
bool near(const TilePoint& a, const TilePoint& b, float tol = 2e-5f) {
    // The tolerance applies to each coordinate separately and includes its limit, so a tolerance
    // of 0 asks for identical values, which the tests use where a vertex must not have been
    // touched or must be a plain copy.
    return std::fabs(a.h - b.h) <= tol && std::fabs(a.v - b.v) <= tol;
}
::testing::AssertionResult samePoint(const TilePoint& a, const TilePoint& b, float tol = 2e-5f) {
    if (near(a, b, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << str(a) << " is not " << str(b);
}
// The direction of a glide axis code.
TilePoint axisOf(int code) {
    float a, b;
    // The direction is not promised to have unit length, so callers that need a distance along it
    // divide by its length first.
    CHeeschBase::glideAxisDirection(code, a, b);
    return TilePoint{a, b};
}
// Whether d runs along the direction u.
bool along(const TilePoint& d, const TilePoint& u, double tol = 2e-5) {
    // The cross product divided by the length of u is the distance of the end of d from the line
    // through u. For a d shorter than 1 that distance itself must stay within tol; for a longer d
    // the limit grows with its length. The sign is ignored, so an opposite direction passes, and
    // so does a zero d: callers must rule out a collapsed shape by other means.
    return std::fabs(cross(d, u)) <= tol * length(u) * std::max(1.0, length(d));
}

// ---- the relations of a mirror type ------------------------------------------------------

// Every mirrored edge is its source reflected in its mirror line, in reverse
// order, its ends included; the first edge of a midline type is symmetric in
// itself with an odd count.
::testing::AssertionResult mirroredEdgesAreMirrorImages(CHeeschBase& tile, int code,
                                                        const CTileGeometry* record = nullptr) {
    // Pending edits are derived first, because until then the mirrored edges still hold their old
    // points. When a record is given, its points are checked, but the mirror lines still come from
    // the tile.
    if (tile.m_bGeometryChanged) tile.updateTile();
    const CTileGeometry& t = record ? *record : tile.m_masterTile;
    const int n = t.numberEdges;
    TilePoint lines[2][2], third;
    tile.getMirrorLine(lines[0][0], lines[0][1], third);
    tile.getSecondMirrorLine(lines[1][0], lines[1][1], third);
    for (const MirrorPair& m : mirrorPairsOf(code)) {
        const TilePoint a = lines[m.line][0], b = lines[m.line][1];
        // The counts must agree before the points are compared, since the reversed index count - i
        // is taken from the source's count and used on the image.
        const int count = t.edgePointCount[m.source];
        if (t.edgePointCount[m.image] != count)
            return ::testing::AssertionFailure()
                   << "edge " << m.image << " has " << t.edgePointCount[m.image] << " points, edge "
                   << m.source << " " << count;
        // The start of the source must land on the end of the image and the reverse. An edge does
        // not store its end, which is the first point of the following edge. For edge 3 of type
        // 3140, V0 must map to edges[0][0] and V1 to V3 in edges[3][0].
        if (!near(reflectInLine(t.edges[m.source][0], a, b), t.edges[(m.image + 1) % n][0]) ||
            !near(reflectInLine(t.edges[(m.source + 1) % n][0], a, b), t.edges[m.image][0]))
            return ::testing::AssertionFailure()
                   << "the ends of edge " << m.image << " do not mirror those of " << m.source;
        // Index 0 is the vertex, already compared above. With a count of 4, source points 1, 2 and
        // 3 pair with image points 3, 2 and 1. The point types must be mirrored too, or a corner
        // would turn into a smooth point on the other half.
        for (int i = 1; i < count; i++) {
            const TilePoint expected = reflectInLine(t.edges[m.source][i], a, b);
            if (!near(t.edges[m.image][count - i], expected) ||
                t.pointType[m.image][count - i] != t.pointType[m.source][i])
                return ::testing::AssertionFailure()
                       << "point " << count - i << " of edge " << m.image << " is "
                       << str(t.edges[m.image][count - i]) << ", the mirror image of point " << i
                       << " of edge " << m.source << " " << str(expected);
        }
    }
    if (isMidline(code)) {
        const TilePoint a = lines[0][0], b = lines[0][1];
        const int count = t.edgePointCount[0];
        // The count includes the start vertex, so an odd count means an even number of inner
        // points that fall into pairs p and count - p: with 5 these are 1 with 4 and 2 with 3. A
        // count of 4 would leave point 2 as its own partner. A count of 1 is an edge without inner
        // points and passes.
        if (count > 1 && count % 2 == 0)
            return ::testing::AssertionFailure() << "edge 0 has an even count " << count;
        for (int p = 1; p < count; p++)
            if (!near(reflectInLine(t.edges[0][p], a, b), t.edges[0][count - p]))
                return ::testing::AssertionFailure() << "edge 0 is not symmetric at " << p;
    }
    return ::testing::AssertionSuccess();
}

// The view of the tiling check: room for the key tile's neighbours.
testing_support::TilingCheckOptions viewAround(CHeeschBase& tile) {
    // The bounds below are read from the derived outline, so an outstanding edit has to be worked
    // in first.
    if (tile.m_bGeometryChanged) tile.updateTile();
    float size = 0, r[4];
    for (int c = 0; c < tile.m_numTilesNeeded; c++) {
        tile.getCopyBounds(c, r);
        // The largest width or height among the copies sets the scale, because a neighbour may be
        // turned and then be wider than the key tile.
        size = std::max(size, std::max(r[2] - r[0], r[3] - r[1]));
    }
    tile.getCopyBounds(0, r);
    testing_support::TilingCheckOptions o;
    // The view reaches a little more than one tile size past the key tile. For a tile and copies
    // 0.3 across the margin is 0.39, so direct neighbours fall inside the view. The tile offset is
    // added because the copy bounds are used here as positions without it.
    const float m = 1.3f * size;
    o.view[0] = r[0] + tile.m_tileOffset.h - m - 0.0137f;
    o.view[1] = r[1] + tile.m_tileOffset.v - m - 0.0071f;
    o.view[2] = r[2] + tile.m_tileOffset.h + m + 0.0113f;
    o.view[3] = r[3] + tile.m_tileOffset.v + m + 0.0093f;
    o.samplesPerSide = 35;
    return o;
}

::testing::AssertionResult soundTile(CHeeschBase& tile, int code) {
    // The mirror relation is tested first, so a broken mirrored edge is reported by edge and point
    // number and not as a gap or overlap somewhere in the tiling.
    auto r = mirroredEdgesAreMirrorImages(tile, code);
    if (!r) return r;
    return testing_support::tilingIsSound(tile, viewAround(tile));
}

// ---- edits through the mouse handlers ------------------------------------------------------

const int kClickMove = 0, kClickAddCorner = 1, kClickAddSmooth = 3;

// Press, move in two steps, release: whether the press took something.
bool pressDragRelease(CHeeschBase& tile, const TilePoint& from, const TilePoint& to, int click) {
    uint8_t result = 255;
    // False means that the press took nothing, and then no drag or release follows. True says
    // nothing about whether the drag was accepted; callers find that out from the geometry.
    if (!tile.tileMouseDown(from.h, from.v, click, result, false)) return false;
    tile.tileMouseDrag((from.h + to.h) / 2, (from.v + to.v) / 2);
    tile.tileMouseDrag(to.h, to.v);
    tile.tileMouseUp();
    // The vertices are read straight after this call, so the rest of the outline is derived here
    // and not left to the next caller.
    if (tile.m_bGeometryChanged) tile.updateTile();
    return true;
}

::testing::AssertionResult dragVertex(CHeeschBase& tile, int i, float dh, float dv) {
    const TilePoint v = V(tile, i);
    // The selected edge is compared after the drag to be sure that the press took vertex i and not
    // another point close by. The test must come second, since the selection is set by the press.
    if (!pressDragRelease(tile, v, TilePoint{v.h + dh, v.v + dv}, kClickMove) ||
        tile.m_selectedEdge != i)
        return ::testing::AssertionFailure() << "vertex " << i << " was not grabbed";
    return ::testing::AssertionSuccess();
}

// No point of the key tile is so near that a press at p would grab it.
bool isClear(const CHeeschBase& tile, const TilePoint& p) {
    // A point blocks the press when it is close in both coordinates at once. Vertices, at index 0,
    // get the wider box of 2.6 hit tolerances against 1.6 for other points, as a press near a
    // vertex takes the vertex.
    const CTileGeometry& t = tile.m_masterTile;
    for (int e = 0; e < t.numberEdges; e++)
        for (int j = 0; j < t.edgePointCount[e]; j++)
            if (std::fabs(t.edges[e][j].h - p.h) < (j ? 1.6f : 2.6f) * hit_tolerance &&
                std::fabs(t.edges[e][j].v - p.v) < (j ? 1.6f : 2.6f) * hit_tolerance)
                return false;
    return true;
}

// The point at fraction f of the length of edge e of the display outline,
// moved along the edge until a press there grabs no existing point.
bool outlinePoint(CHeeschBase& tile, int e, float f, TilePoint& out) {
    // The place is measured on the display outline, where a click must fall, while isClear() looks
    // at the points of the key tile, which are what a press can grab. Both must belong to the same
    // derived state.
    if (tile.m_bGeometryChanged) tile.updateTile();
    const CTileGeometry& d = *tile.getDisplayTile();
    const int n = d.numberEdges, count = d.edgePointCount[e];
    std::vector<TilePoint> run(d.edges[e], d.edges[e] + count);
    // The first point of the next edge closes the run, with the last edge wrapping round to vertex
    // 0. A straight edge with a count of 1 thus becomes a run of two points and one segment.
    run.push_back(d.edges[(e + 1) % n][0]);
    double total = 0;
    for (int j = 0; j < count; j++) total += length(sub(run[j + 1], run[j]));
    // Each failed try moves 0.011 of the length onward. From a start at 0.3 the fortieth try is at
    // about 0.73, so an edge crowded with points ends in false and not in a press that would grab
    // one of them.
    for (int tries = 0; tries < 40; tries++, f += 0.011f) {
        double left = f * total;
        for (int j = 0; j < count; j++) {
            const double l = length(sub(run[j + 1], run[j]));
            // The last segment takes whatever length is left, even if rounding makes that slightly
            // longer than the segment, so that out is set on each try.
            if (left > l && j + 1 < count) {
                left -= l;
                continue;
            }
            // Two equal neighbouring points give a segment of length 0. The fraction 0 then stands
            // for its start and avoids a division by zero.
            const float r = l > 0 ? (float)(left / l) : 0;
            out = TilePoint{run[j].h + r * (run[j + 1].h - run[j].h),
                            run[j].v + r * (run[j + 1].v - run[j].v)};
            break;
        }
        if (isClear(tile, out)) return true;
    }
    return false;
}

// Clicks a new point onto edge e at fraction f of its length and drags it by
// w times the edge's chord turned a quarter.  Answers where the press was,
// where the mouse ended and whether the tile took the move (a move that
// would make the outline cross itself is refused and the new point stays
// where it was put).
struct Insertion {
    // The target is where the mouse ended, not where the point is: with moved false the new point
    // is still at press.
    TilePoint press{0, 0}, target{0, 0};
    bool moved = false;
};

::testing::AssertionResult addPoint(CHeeschBase& tile, int e, float f, float w, bool smooth,
                                    Insertion* done = nullptr) {
    TilePoint press{0, 0};
    // This call also derives the tile if needed, so the vertices used for the chord below are
    // current.
    if (!outlinePoint(tile, e, f, press))
        return ::testing::AssertionFailure() << "no room on edge " << e;
    const int n = tile.m_masterTile.numberEdges;
    const TilePoint chord = sub(V(tile, (e + 1) % n), V(tile, e));
    // The chord is turned by +90 degrees and scaled by w. A chord of (0.3, 0) with w = 0.1 moves
    // the point by (0, 0.03); a negative w moves it to the other side. Scaling with the chord
    // keeps the bulge in proportion on long and short edges.
    const TilePoint to{press.h - w * chord.v, press.v + w * chord.h};
    // The count is taken before the press and compared after the release. A press that grabbed an
    // existing point would succeed as well but leave the count unchanged, and that is reported as
    // a failure.
    const int before = keyPointCount(tile);
    uint8_t result = 255;
    if (!tile.tileMouseDown(press.h, press.v, smooth ? kClickAddSmooth : kClickAddCorner, result,
                            false))
        return ::testing::AssertionFailure() << "the press on edge " << e << " took nothing";
    // There is a single drag step here, so its answer holds for the final target. With a step
    // halfway, a refused last step would leave the point at neither press nor target.
    const bool moved = tile.tileMouseDrag(to.h, to.v);
    tile.tileMouseUp();
    if (tile.m_bGeometryChanged) tile.updateTile();
    if (keyPointCount(tile) <= before)
        return ::testing::AssertionFailure() << "edge " << e << " took no point at " << str(press);
    if (done) *done = Insertion{press, to, moved};
    return ::testing::AssertionSuccess();
}

// Some point of the key tile lies at p.
bool hasPointAt(const CHeeschBase& tile, const TilePoint& p, float tol = 1e-4f) {
    // The whole outline is searched, vertices included, because a point put on one edge may be
    // stored and derived on several others and its index there is not known to the caller.
    const CTileGeometry& t = tile.m_masterTile;
    for (int e = 0; e < t.numberEdges; e++)
        for (int j = 0; j < t.edgePointCount[e]; j++)
            if (near(t.edges[e][j], p, tol)) return true;
    return false;
}

// A fixed reshaping through the mouse handlers: a point on every edge (the
// handlers put the points of dependent and mirrored edges on their sources),
// then every vertex dragged a little.
::testing::AssertionResult reshape(CHeeschBase& tile) {
    const int n = tile.m_masterTile.numberEdges;
    // Clicks on related edges add up on the same source, so later edges already carry points when
    // their turn comes, and outlinePoint() slides the press past them. Odd and even edges bulge to
    // opposite sides, and edges 1 and 4 get a smooth point while the others get a corner, so both
    // kinds are present. A refused move is accepted here: what counts is that the point was added.
    for (int e = 0; e < n; e++) {
        auto r = addPoint(tile, e, 0.3f, (e % 2 ? 0.08f : -0.06f), e % 3 == 1);
        if (!r) return r << " (" << nameOf(tile.getTileType()) << ")";
    }
    // The vertices are dragged after the points are in, so the vertex rules have to carry edges
    // that already have a shape. The success of a drag means that the vertex was grabbed, not that
    // it moved by the full distance.
    for (int i = 0; i < n; i++) {
        auto r = dragVertex(tile, i, (i % 2 ? 0.012f : -0.01f), 0.008f);
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

// The framework builds a new fixture for each test, and the globals object is a member so that it
// is set up before the test body and taken down after it, even when an ASSERT leaves the body
// early.
class MirrorTypes : public ::testing::Test {
private:
    type_test::EditingGlobals m_globals;
};

// ---- construction ------------------------------------------------------------------------------

TEST_F(MirrorTypes, ConstructorValuesFollowTheirBaseTypes) {
    struct Case {
        int code, isohedral, mirrors, mirrorVertex[3], glide;
    };
    // The table holds what a mirror type sets for itself. The remaining values are compared with a
    // tile of the base type, so they need no second copy here. Type 3150 is the one whose mirror
    // diagonal is V3V1 and not V0V2, and 3180 the one with two mirrors.
    const Case cases[] = {
        {3140, 71, 1, {0, 2, 1}, kXEqsYGlide},    {3150, 68, 1, {3, 1, 0}, kXEqsZeroGlide},
        {3160, 69, 1, {0, 2, 1}, kXEqsZeroGlide}, {3170, 36, 1, {0, 2, 1}, kYEqsZeroGlide},
        {3180, 74, 2, {0, 2, 1}, kXEqsZeroGlide}, {4140, 66, 1, {0, 2, 1}, kXEqsZeroGlide},
        {6120, 13, 1, {0, 2, 1}, kXEqsZeroGlide}, {6130, 12, 1, {0, 2, 1}, kXEqsZeroGlide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.code));
        auto tile = make(c.code);
        auto base = make(baseCodeOf(c.code));
        // Both pointers are checked before use, because make() passes a null from the factory
        // through.
        ASSERT_TRUE(tile && base);
        EXPECT_EQ(tile->getTileType(), c.code);
        EXPECT_STREQ(tile->getTypeName(), CHeeschBase::getTypeCodeName(c.code));
        EXPECT_EQ(tile->getIsohedralNumber(), c.isohedral);
        EXPECT_EQ(tile->getNumberMirrors(), c.mirrors);
        for (int k = 0; k < 3; k++) EXPECT_EQ(tile->m_mirrorVertex[k], c.mirrorVertex[k]) << k;
        EXPECT_EQ(tile->m_mainGlideAxisDirection, c.glide);
        EXPECT_EQ(tile->getTypeFlag(), 0);
        // Everything else comes from the base type.
        const CTileGeometry& t = tile->m_masterTile;
        const CTileGeometry& b = base->m_masterTile;
        // Both tiles must have the same number of edges before the loop reads edge types and
        // partners by index.
        ASSERT_EQ(t.numberEdges, b.numberEdges);
        for (int e = 0; e < t.numberEdges; e++) {
            EXPECT_EQ(t.edgeType[e], b.edgeType[e]) << "edge " << e;
            EXPECT_EQ(t.associatedEdge[e], b.associatedEdge[e]) << "edge " << e;
        }
        EXPECT_EQ(tile->m_numTilesNeeded, base->m_numTilesNeeded);
        EXPECT_EQ(tile->getLabelEdgeOffset(), base->getLabelEdgeOffset());
        EXPECT_EQ(tile->m_splitVertex, base->m_splitVertex);
        // Type 3140 is expected to keep its aspect whatever its base does, since a square
        // stretched in one direction is no longer a square.
        EXPECT_EQ(tile->m_bKeepAspect, c.code == 3140 ? 1 : base->m_bKeepAspect);
        // These two types replace the colour rules of their bases. Type 3180 has the same base as
        // 3160, yet it keeps the base's values and goes through the other branch.
        if (c.code == 3160 || c.code == 4140) {
            // Allowed colour counts 1, 2 and 4; two colours.
            for (int n = 1; n < 7; n++)
                EXPECT_EQ(tile->m_allowedColorCounts[n], (n == 1 || n == 2 || n == 4) ? 1 : 0) << n;
            EXPECT_EQ(tile->m_numberColors, 2);
            // The first four copies take the two colours in turn: 0, 1, 0, 1.
            for (int i = 0; i < 4; i++) EXPECT_EQ(tile->m_copyColor[i], i % 2);
        } else {
            for (int n = 1; n < 7; n++)
                EXPECT_EQ(tile->m_allowedColorCounts[n], base->m_allowedColorCounts[n]) << n;
            EXPECT_EQ(tile->m_numberColors, base->m_numberColors);
        }
    }
    // The derivation chains of the type table.
    EXPECT_NE(dynamic_cast<CHeeschC4C4C4C4*>(make(3140).get()), nullptr);
    // Equal values do not show a derivation, so the class itself is tested. The tile made inside
    // the expression lives until the statement ends, which is long enough for the comparison with
    // null.
    EXPECT_NE(dynamic_cast<CHeeschG1G1G2G2*>(make(3150).get()), nullptr);
    EXPECT_NE(dynamic_cast<CHeeschCCCC*>(make(3160).get()), nullptr);
    EXPECT_NE(dynamic_cast<CHeeschC3C3C3C3*>(make(3170).get()), nullptr);
    EXPECT_NE(dynamic_cast<CHeeschCCCC*>(make(3180).get()), nullptr);
    EXPECT_NE(dynamic_cast<CHeeschTCTC*>(make(4140).get()), nullptr);
    EXPECT_NE(dynamic_cast<CHeeschTCCTCC*>(make(6120).get()), nullptr);
    EXPECT_NE(dynamic_cast<CHeeschTG1G1TG2G2*>(make(6130).get()), nullptr);
}

TEST_F(MirrorTypes, TypeFlagIsClearAlthoughTwoBaseTypesSetIt) {
    // Types 3140 and 3150 derive from these two, so they inherit a flag of 1 and must clear it.
    // Without these two lines a base that stopped setting the flag would go unnoticed.
    EXPECT_EQ(make(4040)->getTypeFlag(), 1);
    EXPECT_EQ(make(4050)->getTypeFlag(), 1);
    for (int code : kMirrorCodes) EXPECT_EQ(make(code)->getTypeFlag(), 0) << code;
}

TEST_F(MirrorTypes, CCSTakesItsIsohedralNumberAtItsFirstDerivation) {
    // The factory is called directly because make() would already derive the tile and so replace
    // the number 46 that the test wants to see.
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(3160));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->getIsohedralNumber(), 46) << "the number of CCCC until derived";
    // The number is wiped by hand, so the 69 below can come only from the derivation and not from
    // a value that was already there.
    tile->m_isohedralNumber = 0;
    tile->updateTile();
    EXPECT_EQ(tile->getIsohedralNumber(), 69) << "every derivation sets it";
}

TEST_F(MirrorTypes, DefaultVerticesAfterTheFirstDerivation) {
    struct Case {
        int code;
        std::vector<TilePoint> vertices;
    };
    // The values follow from simple figures. 3150 is a square of side 0.3 standing on a corner,
    // with half diagonal 0.3 / sqrt(2) = 0.212132 about (0.5, 0.5). 3170 has a half diagonal of
    // 0.25 and the other one 0.25 / sqrt(3) = 0.144338. In 3160 V3 at 0.05 is V1 at 0.65 reflected
    // in the vertical at 0.35. The hexagons are regular with radius 0.2, so their top and bottom
    // lie 0.1732051 from the middle.
    const Case cases[] = {
        {3140, {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}}},
        {3150, {{0.287868f, 0.5f}, {0.5f, 0.287868f}, {0.712132f, 0.5f}, {0.5f, 0.712132f}}},
        {3160, {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.35f, 0.65f}, {0.05f, 0.35f}}},
        {3170, {{0.75f, 0.5f}, {0.5f, 0.644338f}, {0.25f, 0.5f}, {0.5f, 0.355662f}}},
        {3180, {{0.5f, 0.25f}, {0.75f, 0.5f}, {0.5f, 0.75f}, {0.25f, 0.5f}}},
        {4140, {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}}},
        {6120,
         {{0.4f, 0.3267949f},
          {0.6f, 0.3267949f},
          {0.7f, 0.5f},
          {0.6f, 0.6732051f},
          {0.4f, 0.6732051f},
          {0.3f, 0.5f}}},
        {6130,
         {{0.4f, 0.3267949f},
          {0.6f, 0.3267949f},
          {0.7f, 0.5f},
          {0.6f, 0.6732051f},
          {0.4f, 0.6732051f},
          {0.3f, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.code));
        auto tile = make(c.code);
        // A wrong number of edges stops the test here, before the loop reads vertices that do not
        // exist.
        ASSERT_EQ(tile->m_masterTile.numberEdges, (int)c.vertices.size());
        for (size_t i = 0; i < c.vertices.size(); i++)
            EXPECT_TRUE(samePoint(V(*tile, (int)i), c.vertices[i], 2e-6f)) << "V" << i;
        EXPECT_EQ(tile->m_tileOffset.h, 0.0f);
        EXPECT_EQ(tile->m_tileOffset.v, 0.0f);
        EXPECT_TRUE(soundTile(*tile, c.code));
    }
}

TEST_F(MirrorTypes, MirrorLines) {
    for (int code : kDiagonalCodes) {
        SCOPED_TRACE(nameOf(code));
        auto tile = make(code);
        TilePoint p0, p1, p2;
        // The first two points span the line and the third is a vertex beside it. The tolerance of
        // 0 asks for the vertices themselves, not for values computed near them.
        tile->getMirrorLine(p0, p1, p2);
        const int* m = tile->m_mirrorVertex;
        EXPECT_TRUE(samePoint(p0, V(*tile, m[0]), 0));
        EXPECT_TRUE(samePoint(p1, V(*tile, m[1]), 0));
        EXPECT_TRUE(samePoint(p2, V(*tile, m[2]), 0));
        // The mirror diagonal runs along the main glide axis direction.
        EXPECT_TRUE(along(sub(p1, p0), axisOf(tile->m_mainGlideAxisDirection)));
        // A caller may ask for the second line of a type with one mirror and gets the first one
        // again. Type 3180 answers with its other diagonal, V1V3.
        tile->getSecondMirrorLine(p0, p1, p2);
        if (code == 3180) {
            EXPECT_TRUE(samePoint(p0, V(*tile, 1), 0));
            EXPECT_TRUE(samePoint(p1, V(*tile, 3), 0));
            EXPECT_TRUE(samePoint(p2, V(*tile, 0), 0));
        } else {
            EXPECT_TRUE(samePoint(p0, V(*tile, m[0]), 0)) << "the second line is the first";
            EXPECT_TRUE(samePoint(p1, V(*tile, m[1]), 0));
        }
    }
    for (int code : kMidlineCodes) {
        SCOPED_TRACE(nameOf(code));
        auto tile = make(code);
        const int n = tile->m_masterTile.numberEdges;
        TilePoint p0, p1, p2;
        tile->getMirrorLine(p0, p1, p2);
        EXPECT_TRUE(samePoint(p0, mid(V(*tile, 0), V(*tile, 1)), 0));
        // The line leaves through the edge opposite edge 0: edge 2, from V2 to V3, for the
        // rectangle with n = 4 and edge 3, from V3 to V4, for the hexagons with n = 6.
        EXPECT_TRUE(samePoint(p1, mid(V(*tile, n / 2), V(*tile, n / 2 + 1)), 0));
        EXPECT_TRUE(samePoint(p2, V(*tile, 1), 0));
        // The default line is the vertical x = 0.5.
        EXPECT_NEAR(p0.h, 0.5f, 1e-6f);
        EXPECT_NEAR(p1.h, 0.5f, 1e-6f);
    }
}

// ---- vertex rules ----------------------------------------------------------------------------

// The square of C4C4S: equal sides, equal perpendicular diagonals, V0V2
// along the glide axis direction.
::testing::AssertionResult isSquareOnItsDiagonal(const CHeeschBase& tile) {
    // All these conditions also hold for a square shrunk to one point, so a caller has to test the
    // area as well.
    const TilePoint v0 = V(tile, 0), v1 = V(tile, 1), v2 = V(tile, 2), v3 = V(tile, 3);
    const double side = length(sub(v1, v0));
    for (int i = 0; i < 4; i++)
        if (std::fabs(length(sub(V(tile, (i + 1) % 4), V(tile, i))) - side) > 2e-5)
            return ::testing::AssertionFailure() << "side " << i << " differs";
    if (std::fabs(dot(sub(v2, v0), sub(v3, v1))) > 2e-5 ||
        std::fabs(length(sub(v2, v0)) - length(sub(v3, v1))) > 2e-5)
        return ::testing::AssertionFailure() << "the diagonals are not a square's";
    if (!along(sub(v2, v0), axisOf(tile.m_mainGlideAxisDirection)))
        return ::testing::AssertionFailure() << "V0V2 is off the axis";
    return ::testing::AssertionSuccess();
}

TEST_F(MirrorTypes, C4C4SStaysASquareOnItsDiagonalAndTheOppositeVertexStays) {
    for (int winding : {1, 0}) {
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE("winding " + std::to_string(winding) + " vertex " + std::to_string(i));
            auto tile = make(3140);
            // The winding is changed by hand on a derived tile. Marking the geometry as changed
            // and updating makes the tile agree with the new sense of turning before the drag
            // starts.
            tile->m_bClockwiseWinding = (uint8_t)winding;
            tile->m_bGeometryChanged = 1;
            tile->updateTile();
            // Taken after the update and before the drag, so that it is the place the far vertex
            // must keep while the square changes its size about it.
            const TilePoint opposite = V(*tile, (i + 2) % 4);
            ASSERT_TRUE(dragVertex(*tile, i, 0.03f, -0.02f));
            EXPECT_TRUE(isSquareOnItsDiagonal(*tile));
            EXPECT_TRUE(samePoint(V(*tile, (i + 2) % 4), opposite, 1e-6f));
            // The default square has an area of 0.3 * 0.3 = 0.09, so the limit leaves room for the
            // change made by the small drag but not for a collapse.
            EXPECT_GT(vertexArea(*tile), 0.05) << "the square did not collapse";
            EXPECT_TRUE(soundTile(*tile, 3140));
        }
    }
}

// A rhombus whose diagonal V[a]V[a + 2] runs along the direction u.
::testing::AssertionResult isRhombusAlong(const CHeeschBase& tile, int a, const TilePoint& u) {
    // The index a may be 2 at most, since a + 1 is not wrapped round. For GGS it is 1, which makes
    // V1V3 the diagonal to be tested.
    const TilePoint p = V(tile, a), q = V(tile, a + 1), r = V(tile, (a + 2) % 4),
                    s = V(tile, (a + 3) % 4);
    if (!along(sub(r, p), u)) return ::testing::AssertionFailure() << "diagonal off its axis";
    if (std::fabs(dot(sub(r, p), sub(s, q))) > 2e-5)
        return ::testing::AssertionFailure() << "diagonals not perpendicular";
    // Diagonals that halve each other make a parallelogram, and being perpendicular makes it a
    // rhombus, so the four sides need no test of their own.
    if (!near(mid(p, r), mid(q, s)))
        return ::testing::AssertionFailure() << "diagonals do not halve each other";
    return ::testing::AssertionSuccess();
}

TEST_F(MirrorTypes, GGSStaysARhombusWithItsMirrorDiagonalOnTheGlideAxis) {
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        auto tile = make(3150);
        const TilePoint opposite = V(*tile, (i + 2) % 4);
        ASSERT_TRUE(dragVertex(*tile, i, 0.02f, 0.025f));
        // The direction (0, 1) is written out and not asked from the tile, so a wrong axis code
        // would show as well.
        EXPECT_TRUE(isRhombusAlong(*tile, 1, TilePoint{0, 1}));
        EXPECT_TRUE(samePoint(V(*tile, (i + 2) % 4), opposite, 1e-6f)) << "the far vertex stays";
        EXPECT_TRUE(soundTile(*tile, 3150));
    }
}

TEST_F(MirrorTypes, CCSKeepsAKiteSymmetricInItsVerticalDiagonal) {
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        auto tile = make(3160);
        // Copies from before the drag, needed because the cases below differ in which coordinates
        // may change.
        const TilePoint before[4] = {V(*tile, 0), V(*tile, 1), V(*tile, 2), V(*tile, 3)};
        ASSERT_TRUE(dragVertex(*tile, i, 0.02f, 0.03f));
        const TilePoint v0 = V(*tile, 0), v2 = V(*tile, 2);
        EXPECT_FLOAT_EQ(v0.h, v2.h) << "V0V2 vertical";
        // This one reflection states the kite: V1 and V3 are at equal distances on either side of
        // V0V2. The diagonal V1V3 need not halve V0V2, which is what sets the kite apart from a
        // rhombus.
        EXPECT_TRUE(samePoint(reflectInLine(V(*tile, 1), v0, v2), V(*tile, 3)));
        // A vertex on the mirror line takes its partner along sideways but not in height. Dragging
        // V0 by (0.02, 0.03) therefore shifts V2 by 0.02 in h and leaves its v alone. A vertex
        // beside the line moves freely and its mirror image follows.
        switch (i) {
            case 0:  // V2 slides onto the vertical through the dragged V0
                EXPECT_FLOAT_EQ(v2.v, before[2].v);
                break;
            case 2:  // and V0 onto the one through V2
                EXPECT_FLOAT_EQ(v0.v, before[0].v);
                break;
            case 1:  // V3 follows the dragged V1; V0 and V2 stay
            case 3:
                EXPECT_TRUE(samePoint(v0, before[0], 0));
                EXPECT_TRUE(samePoint(v2, before[2], 0));
                EXPECT_TRUE(samePoint(V(*tile, i), add(before[i], TilePoint{0.02f, 0.03f})));
                break;
        }
        EXPECT_TRUE(soundTile(*tile, 3160));
    }
}

// The rhombus of C3C3S: 60 degrees at V0 and V2, the long diagonal along
// the axis, V1 on the side the diagonal V0V2 reaches when turned by -90
// degrees while the winding flag is set (+90 while clear).
::testing::AssertionResult isSixtyDegreeRhombus(const CHeeschBase& tile) {
    const TilePoint v0 = V(tile, 0), v1 = V(tile, 1), v2 = V(tile, 2), v3 = V(tile, 3);
    if (std::fabs(angleAt(v3, v0, v1) - 60) > 1e-3 || std::fabs(angleAt(v1, v2, v3) - 60) > 1e-3 ||
        std::fabs(angleAt(v0, v1, v2) - 120) > 1e-3)
        return ::testing::AssertionFailure()
               << "angles " << angleAt(v3, v0, v1) << " " << angleAt(v0, v1, v2);
    if (!along(sub(v2, v0), axisOf(tile.m_mainGlideAxisDirection)))
        return ::testing::AssertionFailure() << "the diagonal is off its axis";
    // The diagonal is turned about the origin because it is a direction and not a point. A
    // positive dot product then says that V1 lies on the side the turn points to, which the angles
    // alone cannot tell: V1 and V3 exchanged would give the same angles.
    const TilePoint side = turn(sub(v2, v0), TilePoint{0, 0}, tile.m_bClockwiseWinding ? -90 : 90);
    if (dot(sub(v1, mid(v0, v2)), side) <= 0)
        return ::testing::AssertionFailure() << "V1 lies on the wrong side";
    // V1 lies at half the long diagonal times tan 30 degrees from the centre, which is the
    // diagonal divided by 2 * sqrt(3). For the default diagonal of 0.5 this is 0.144338.
    if (std::fabs(length(sub(v1, mid(v0, v2))) - length(sub(v2, v0)) / (2 * std::sqrt(3.0))) > 2e-5)
        return ::testing::AssertionFailure() << "V1 is off its distance";
    return ::testing::AssertionSuccess();
}

TEST_F(MirrorTypes, C3C3SRuleForEveryAxisDirectionWindingAndDraggedVertex) {
    // Axis 1 (horizontal) is the type's own; 0 takes the vertical branch of
    // the rule, 2 and 3 the diagonal one on either side.
    for (int axis : {kYEqsZeroGlide, kXEqsZeroGlide, kXEqsYGlide, kXEqsNegYGlide})
        for (int winding : {1, 0})
            for (int i = 0; i < 4; i++) {
                SCOPED_TRACE("axis " + std::to_string(axis) + " winding " +
                             std::to_string(winding) + " vertex " + std::to_string(i));
                auto tile = make(3170);
                // The long diagonal laid along the axis; the rule places V1
                // and V3.
                const TilePoint u = axisOf(axis);
                // Dividing by the length of u puts V0 and V2 at 0.2 from the centre for a diagonal
                // axis as well as for a vertical one, so the four axes start with the same
                // diagonal of 0.4.
                const float k = 0.2f / (float)length(u);
                tile->m_masterTile.edges[0][0] = TilePoint{0.5f - k * u.h, 0.5f - k * u.v};
                tile->m_masterTile.edges[2][0] = TilePoint{0.5f + k * u.h, 0.5f + k * u.v};
                // The vertices, the axis and the winding must be in place before the update,
                // because the rule builds V1 and V3 from them. Until then V1 and V3 still belong
                // to the default tile.
                tile->m_mainGlideAxisDirection = axis;
                tile->m_bClockwiseWinding = (uint8_t)winding;
                tile->m_selectedEdge = 0;
                tile->m_bGeometryChanged = 1;
                tile->updateTile();
                // The start is tested as well, so a failure after the drag points at the drag and
                // not at the shape laid out by hand.
                ASSERT_TRUE(isSixtyDegreeRhombus(*tile));
                const TilePoint fixed = V(*tile, (i + 2) % 4);
                ASSERT_TRUE(dragVertex(*tile, i, 0.015f, -0.02f));
                EXPECT_TRUE(isSixtyDegreeRhombus(*tile));
                EXPECT_TRUE(samePoint(V(*tile, (i + 2) % 4), fixed, 1e-6f))
                    << "the far end of the dragged diagonal stays";
                EXPECT_TRUE(soundTile(*tile, 3170));
            }
}

TEST_F(MirrorTypes, C3C3SHorizontalDiagonalSetsTheHeightOfV2ExactlyToThatOfV0) {
    auto tile = make(3170);
    // Exact equality is asked for, not closeness: the rule for a horizontal axis must copy the
    // height and not compute it through a rotation, which could leave a rounding error.
    EXPECT_EQ(V(*tile, 2).v, V(*tile, 0).v);
    EXPECT_EQ(V(*tile, 1).h, V(*tile, 3).h);
    ASSERT_TRUE(dragVertex(*tile, 2, -0.02f, 0.013f));
    EXPECT_EQ(V(*tile, 2).v, V(*tile, 0).v);
    // V2 follows the mouse along the diagonal, from 0.25 to 0.25 - 0.02 = 0.23. The upward part of
    // 0.013 is lost, because V0 stays and V2 takes its height.
    EXPECT_NEAR(V(*tile, 2).h, 0.23f, 1e-6f);
}

TEST_F(MirrorTypes, CSSKeepsBothDiagonalsAsMirrorLines) {
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        auto tile = make(3180);
        ASSERT_TRUE(dragVertex(*tile, i, 0.02f, 0.015f));
        const TilePoint v0 = V(*tile, 0), v1 = V(*tile, 1), v2 = V(*tile, 2), v3 = V(*tile, 3);
        // Either reflection alone would allow a kite. The two together make a rhombus whose
        // diagonals are both mirror lines.
        EXPECT_TRUE(samePoint(reflectInLine(v1, v0, v2), v3)) << "V1 and V3 mirror in V0V2";
        EXPECT_TRUE(samePoint(reflectInLine(v0, v1, v3), v2)) << "V0 and V2 mirror in V1V3";
        EXPECT_TRUE(along(sub(v2, v0), TilePoint{0, 1}));
        EXPECT_TRUE(along(sub(v3, v1), TilePoint{1, 0}));
        // The dragged vertex follows the mouse along its own diagonal.
        if (i % 2)
            EXPECT_NEAR(V(*tile, i).h, (i == 1 ? 0.75f : 0.25f) + 0.02f, 1e-6f);
        else
            EXPECT_NEAR(V(*tile, i).v, (i == 0 ? 0.25f : 0.75f) + 0.015f, 1e-6f);
        EXPECT_TRUE(soundTile(*tile, 3180));
    }
    // Another selection leaves the vertices alone.
    auto tile = make(3180);
    // The rule is called directly, without an update, on a tile that is lopsided on purpose.
    // Selection 5 is no vertex of a quadrilateral, so V1 must keep 0.8 and V3 its 0.25 although
    // they no longer mirror each other.
    tile->m_masterTile.edges[1][0].h = 0.8f;
    tile->m_selectedEdge = 5;
    tile->constrainVertices();
    EXPECT_EQ(V(*tile, 1).h, 0.8f);
    EXPECT_EQ(V(*tile, 3).h, 0.25f);
}

TEST_F(MirrorTypes, MCMCStaysARectangleLedByTheDraggedVertex) {
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        auto tile = make(4140);
        const TilePoint start = V(*tile, i);
        ASSERT_TRUE(dragVertex(*tile, i, 0.03f, 0.02f));
        const TilePoint v0 = V(*tile, 0), v1 = V(*tile, 1), v2 = V(*tile, 2), v3 = V(*tile, 3);
        // The dragged vertex takes the whole movement and its two neighbours adapt. With V0
        // dragged to (0.38, 0.37), V1 must take the height 0.37 and V3 the sideways place 0.38.
        EXPECT_TRUE(samePoint(V(*tile, i), add(start, TilePoint{0.03f, 0.02f})));
        EXPECT_FLOAT_EQ(v0.v, v1.v);
        EXPECT_FLOAT_EQ(v2.v, v3.v);
        EXPECT_FLOAT_EQ(v0.h, v3.h);
        EXPECT_NEAR(v1.h, v2.h, 1e-6f);
        EXPECT_TRUE(soundTile(*tile, 4140));
    }
}

TEST_F(MirrorTypes, MCMCRuleAssertsOnASelectionOutsideItsEdges) {
    auto tile = make(4140);
    // V2 is moved off the rectangle first. A rule that ran in spite of the bad selection would put
    // the corners in line again, and the last two checks would show it.
    tile->m_masterTile.edges[2][0] = TilePoint{0.7f, 0.7f};
    tile->m_selectedEdge = 4;
    // The recorder must exist before the rule is called, so that the assertion raised there is
    // noted and can be examined.
    testing_support::AssertionRecorder rec;
    tile->constrainVertices();
    EXPECT_TRUE(rec.sawExpression("false"));
    // The count is asserted before the first record is read, since an empty list has no entry 0.
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.failures()[0].source, "CHeeschMCMC.cpp");
    EXPECT_TRUE(samePoint(V(*tile, 2), TilePoint{0.7f, 0.7f}, 0)) << "nothing changed";
    EXPECT_TRUE(samePoint(V(*tile, 0), TilePoint{0.35f, 0.35f}, 0));
}

// The four rectangle vertices of the hexagons and the mirror image V5 of V2.
::testing::AssertionResult hexagonKeepsItsRule(CHeeschBase& tile) {
    // V0, V1, V3 and V4 are the ends of the two edges that the mirror line crosses. V0 lies
    // opposite V4 and V1 opposite V3, so those pairs share their sideways place.
    const TilePoint v0 = V(tile, 0), v1 = V(tile, 1), v3 = V(tile, 3), v4 = V(tile, 4);
    if (std::fabs(v0.v - v1.v) > 1e-6 || std::fabs(v3.v - v4.v) > 1e-6 ||
        std::fabs(v0.h - v4.h) > 1e-6 || std::fabs(v1.h - v3.h) > 1e-6)
        return ::testing::AssertionFailure() << "V0, V1, V3, V4 are no rectangle";
    TilePoint p0, p1, p2;
    tile.getMirrorLine(p0, p1, p2);
    if (!near(reflectInLine(V(tile, 2), p0, p1), V(tile, 5)))
        return ::testing::AssertionFailure() << "V5 is not the mirror image of V2";
    return ::testing::AssertionSuccess();
}

TEST_F(MirrorTypes, MCCMCCDraggedV2MovesNoOtherVertexAndV5FollowsAsItsMirrorImage) {
    auto tile = make(6120);
    const TilePoint before[6] = {V(*tile, 0), V(*tile, 1), V(*tile, 2),
                                 V(*tile, 3), V(*tile, 4), V(*tile, 5)};
    // V2 goes from (0.7, 0.5) to (0.74, 0.53). The mirror line stays at 0.5, because V0 and V1 do
    // not move, so V5 lands at 0.5 - 0.24 = 0.26 at the same height.
    ASSERT_TRUE(dragVertex(*tile, 2, 0.04f, 0.03f));
    for (int i : {0, 1, 3, 4}) EXPECT_TRUE(samePoint(V(*tile, i), before[i], 0)) << i;
    EXPECT_TRUE(samePoint(V(*tile, 2), TilePoint{0.74f, 0.53f}));
    EXPECT_TRUE(samePoint(V(*tile, 5), TilePoint{0.26f, 0.53f}));
    EXPECT_TRUE(soundTile(*tile, 6120));
    // Dragging V5 moves V2 through the rule.
    ASSERT_TRUE(dragVertex(*tile, 5, 0.02f, -0.05f));
    EXPECT_TRUE(samePoint(V(*tile, 5), TilePoint{0.28f, 0.48f}));
    EXPECT_TRUE(samePoint(V(*tile, 2), TilePoint{0.72f, 0.48f}));
    EXPECT_TRUE(soundTile(*tile, 6120));
    // The drags go on with the same tile, so the rectangle is changed while V2 and V5 are already
    // off their default places. Exact positions are no longer predicted here, only the rule and
    // the tiling.
    for (int i : {0, 1, 3, 4}) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        ASSERT_TRUE(dragVertex(*tile, i, (i < 2 ? -0.015f : 0.01f), (i % 3 ? 0.02f : -0.01f)));
        EXPECT_TRUE(hexagonKeepsItsRule(*tile));
        EXPECT_TRUE(soundTile(*tile, 6120));
    }
}

TEST_F(MirrorTypes, MGGMGGKeepsItsGlideChordsEqualAndItsApexesMirrored) {
    for (int i = 0; i < 6; i++) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        auto tile = make(6130);
        ASSERT_TRUE(dragVertex(*tile, i, 0.03f, 0.02f));
        EXPECT_TRUE(hexagonKeepsItsRule(*tile));
        const TilePoint v0 = V(*tile, 0), v1 = V(*tile, 1), v2 = V(*tile, 2), v3 = V(*tile, 3),
                        v4 = V(*tile, 4), v5 = V(*tile, 5);
        // V1 and V3 lie on one vertical, so equal distances from V2 put V2 at half their height.
        // The same holds for V5 between V4 and V0.
        EXPECT_NEAR(length(sub(v2, v1)), length(sub(v3, v2)), 2e-5);
        EXPECT_NEAR(length(sub(v5, v4)), length(sub(v0, v5)), 2e-5);
        // Just the sideways part of an apex drag is checked, because the equal chords fix its
        // height: V2 goes from 0.7 to 0.73 and V5 from 0.3 to 0.33.
        if (i == 5 || i == 2) {
            EXPECT_NEAR(V(*tile, i).h, (i == 5 ? 0.3f : 0.7f) + 0.03f, 1e-6f)
                << "the dragged apex keeps its sideways place";
        }
        EXPECT_TRUE(soundTile(*tile, 6130));
    }
}

// ---- mirror partners ------------------------------------------------------------------------

TEST_F(MirrorTypes, MirrorPartnerAnswers) {
    // Counts 11, 12, 13, ... per edge, so that each answer shows which
    // edge's count it used.
    struct Answer {
        // When nothing is found, the table expects the edge and index of the question back, so a
        // caller can use the answer without looking at the flag.
        bool found;
        int edge, index;
    };
    struct Case {
        int code, edge, index;
        Answer point, indexAnswer;
        bool mirrorEdge;
    };
    // With a source count of c, a reversed edge turns point p into c - p, but an index that names
    // the stretch after point p into c - 1 - p. For edge 3, index 4 of type 3140 and c = 11 these
    // are 7 and 6. Two reversals cancel, so edge 2 of 3180 keeps 4 in both answers. The index
    // answer may also go further back than the point answer: edge 2 of 3140 gives edge 1 for the
    // point but edge 0 for the index.
    const Case cases[] = {
        // mirror diagonal V0V2: edges 3 and 2 mirror edges 0 and 1
        {3140, 3, 4, {true, 0, 7}, {true, 0, 6}, true},
        {3140, 2, 4, {true, 1, 8}, {true, 0, 4}, true},
        {3140, 1, 4, {false, 1, 4}, {false, 1, 4}, false},
        {3170, 3, 2, {true, 0, 9}, {true, 0, 8}, true},
        {3170, 0, 2, {false, 0, 2}, {false, 0, 2}, false},
        // mirror diagonal V3V1: edges 1 and 2 mirror edges 0 and 3
        {3150, 1, 4, {true, 0, 7}, {true, 0, 6}, true},
        {3150, 2, 4, {true, 3, 10}, {true, 0, 6}, true},
        {3150, 3, 4, {false, 3, 4}, {false, 3, 4}, false},
        // CCS: edge 2 stands for edge 1, point for point
        {3160, 3, 4, {true, 0, 7}, {true, 0, 6}, true},
        {3160, 2, 4, {true, 1, 8}, {true, 1, 4}, true},
        {3160, 1, 4, {false, 1, 4}, {false, 1, 4}, false},
        // two mirrors: every edge stands for edge 0
        {3180, 1, 4, {true, 0, 7}, {true, 0, 6}, true},
        {3180, 3, 4, {true, 0, 7}, {true, 0, 6}, true},
        {3180, 2, 4, {true, 0, 4}, {true, 0, 4}, true},
        {3180, 0, 4, {false, 0, 4}, {false, 0, 4}, false},
        // midline types
        {4140, 3, 4, {true, 1, 8}, {true, 1, 7}, true},
        {4140, 2, 4, {false, 2, 4}, {true, 0, 4}, false},
        {4140, 1, 4, {false, 1, 4}, {false, 1, 4}, false},
        {6120, 5, 4, {true, 1, 8}, {true, 1, 7}, true},
        {6120, 4, 4, {true, 2, 9}, {true, 2, 4}, true},
        {6120, 3, 4, {false, 3, 4}, {false, 3, 4}, false},
        {6130, 5, 4, {true, 1, 8}, {true, 1, 7}, true},
        {6130, 4, 4, {true, 1, 8}, {true, 1, 7}, true},
        {6130, 2, 4, {false, 2, 4}, {false, 2, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.code) + " edge " + std::to_string(c.edge));
        auto tile = make(c.code);
        // Counts alone are written and no points are placed. The tile must not be updated before
        // the queries, since the derivation would give mirrored edges the counts of their sources
        // again and the distinct numbers would be lost.
        for (int e = 0; e < tile->m_masterTile.numberEdges; e++)
            tile->m_masterTile.edgePointCount[e] = 11 + e;
        // Values that no answer contains, so it shows if a query leaves its outputs unwritten.
        // They are reset before the second query, which would otherwise seem to answer with the
        // results of the first.
        int e = -1, p = -1;
        EXPECT_EQ(tile->getMirrorPartnerPoint(c.edge, c.index, e, p), c.point.found);
        EXPECT_EQ(e, c.point.edge);
        EXPECT_EQ(p, c.point.index);
        e = p = -1;
        EXPECT_EQ(tile->getMirrorPartnerIndex(c.edge, c.index, e, p), c.indexAnswer.found);
        EXPECT_EQ(e, c.indexAnswer.edge);
        EXPECT_EQ(p, c.indexAnswer.index);
        EXPECT_EQ(tile->isMirrorEdge(c.edge), c.mirrorEdge);
    }
    // The mirrored halves as a whole.
    const struct {
        int code;
        std::vector<int> mirrored;
    } halves[] = {{3140, {2, 3}},    {3150, {1, 2}}, {3160, {2, 3}}, {3170, {2, 3}},
                  {3180, {1, 2, 3}}, {4140, {3}},    {6120, {4, 5}}, {6130, {4, 5}}};
    // Each edge is asked, including those that must answer no. Edge 2 of 4140 is such a case: its
    // index leads back to edge 0, yet it is not a mirrored edge.
    for (const auto& h : halves) {
        auto tile = make(h.code);
        for (int e = 0; e < tile->m_masterTile.numberEdges; e++)
            EXPECT_EQ(tile->isMirrorEdge(e),
                      std::find(h.mirrored.begin(), h.mirrored.end(), e) != h.mirrored.end())
                << nameOf(h.code) << " edge " << e;
    }
}

// Each point of a mirrored edge traces back to a point of an edge the user
// owns, and that point carried by the drag relation lands on it.
TEST_F(MirrorTypes, EveryPointTracesBackToAFreePointThroughItsRelation) {
    for (int code : kMirrorCodes) {
        SCOPED_TRACE(nameOf(code));
        auto tile = make(code);
        // The tile needs points on its edges first, since a default tile with straight edges would
        // leave the loop below little or nothing to trace.
        ASSERT_TRUE(reshape(*tile));
        const CTileGeometry& t = tile->m_masterTile;
        for (int e = 0; e < t.numberEdges; e++) {
            if (!tile->isMirrorEdge(e)) continue;
            for (int p = 1; p < t.edgePointCount[e]; p++) {
                if (t.pointType[e][p] == kFixedPoint) continue;
                int ce = -1, cp = -1;
                tile->canonicalPoint(e, p, ce, cp);
                // The outputs start at -1, and the edge number is tested before it is used as an
                // index.
                ASSERT_GE(ce, 0);
                EXPECT_FALSE(tile->isMirrorEdge(ce)) << e << "." << p;
                Matrix3x3 inverse, relation;
                // The tile hands out the transform from the derived point to its source, as the
                // drag needs it for the mouse position. It is inverted here to carry the source
                // point the other way, onto the derived one.
                tile->getInverseEdgeTransform(inverse, e, p, ce, cp);
                invertMatrix(inverse, relation);
                // The first two rows of the matrix are applied by hand: h from elements 0 to 2 and
                // v from elements 3 to 5, with elements 2 and 5 as the shift.
                const TilePoint image{
                    relation[0] * t.edges[ce][cp].h + relation[1] * t.edges[ce][cp].v + relation[2],
                    relation[3] * t.edges[ce][cp].h + relation[4] * t.edges[ce][cp].v +
                        relation[5]};
                EXPECT_TRUE(samePoint(image, t.edges[e][p], 1e-4f))
                    << "point " << p << " of edge " << e << " from " << ce << "." << cp;
            }
        }
    }
}

// ---- editing the mirrored half
// --------------------------------------------------------------------

TEST_F(MirrorTypes, APointClickedOntoAnyEdgeAppearsWhereClickedAndFollowsTheMouse) {
    for (int code : kMirrorCodes) {
        auto tile = make(code);
        ASSERT_TRUE(reshape(*tile)) << nameOf(code);
        const int n = tile->m_masterTile.numberEdges;
        int moved = 0;
        for (int e = 0; e < n; e++)
            for (float f : {0.27f, 0.71f}) {
                SCOPED_TRACE(nameOf(code) + " edge " + std::to_string(e) + " at " +
                             std::to_string(f));
                Insertion done;
                // A full copy of the geometry, taken before the click, against which a refused
                // insertion can be compared byte for byte.
                const CTileGeometry before = tile->m_masterTile;
                auto added = addPoint(*tile, e, f, 0.02f, f > 0.5f, &done);
                if (!added) {
                    // The tile refuses a new point whose spline would make the
                    // outline cross itself: nothing changes.
                    EXPECT_EQ(std::memcmp(&before, &tile->m_masterTile, sizeof before), 0)
                        << added.message();
                    continue;
                }
                // The point must be where the mouse left it even if edge e is a mirrored one,
                // whose new point is stored on the source and derived back.
                const TilePoint expected = done.moved ? done.target : done.press;
                EXPECT_TRUE(hasPointAt(*tile, expected)) << "no point at " << str(expected);
                EXPECT_TRUE(mirroredEdgesAreMirrorImages(*tile, code));
                if (done.moved) moved++;
            }
        // Each edge gets two clicks, so at least half of them must have led to an accepted move: 6
        // of 12 for a hexagon. Without this limit the test would pass even if the tile refused
        // everything.
        EXPECT_GE(moved, n) << nameOf(code) << ": most new points could be moved";
        EXPECT_TRUE(soundTile(*tile, code)) << nameOf(code);
    }
}

// On straight edges a click puts a corner point exactly on the outline:
// every edge stays straight, its points in order along its chord, however
// the click on a mirrored or dependent edge was carried to its source.
TEST_F(MirrorTypes, ClicksOnStraightEdgesKeepEveryEdgeStraightAndInOrder) {
    for (int code : kMirrorCodes) {
        auto tile = make(code);
        const int n = tile->m_masterTile.numberEdges;
        // The fractions form the outer loop, so the edges first get a round of clicks at 0.3 and
        // then one at 0.7 on an outline that already holds points.
        for (float f : {0.3f, 0.7f})
            for (int e = 0; e < n; e++) {
                SCOPED_TRACE(nameOf(code) + " edge " + std::to_string(e) + " at " +
                             std::to_string(f));
                TilePoint press{0, 0};
                ASSERT_TRUE(outlinePoint(*tile, e, f, press));
                const int before = keyPointCount(*tile);
                uint8_t result = 255;
                // Press and release without a drag, so the new point stays exactly on the outline
                // and any departure from the chord comes from the way it was carried to its
                // source.
                ASSERT_TRUE(tile->tileMouseDown(press.h, press.v, kClickAddCorner, result, false));
                tile->tileMouseUp();
                tile->updateTile();
                ASSERT_GT(keyPointCount(*tile), before);
                EXPECT_TRUE(hasPointAt(*tile, press));
                const CTileGeometry& t = tile->m_masterTile;
                for (int k = 0; k < n; k++) {
                    const TilePoint a = t.edges[k][0], b = t.edges[(k + 1) % n][0];
                    const TilePoint chord = sub(b, a);
                    const double len2 = dot(chord, chord);
                    double last = 0;
                    for (int j = 1; j < t.edgePointCount[k]; j++) {
                        const TilePoint d = sub(t.edges[k][j], a);
                        // The position along the chord, 0 at the start vertex and 1 at the end.
                        // Going through the indices it must not decrease: a point inserted at a
                        // wrong index on the source would make it jump back.
                        const double along = dot(d, chord) / len2;
                        // The cross product divided by the length of the chord is the distance
                        // from it, so the limit is a length and does not depend on how long the
                        // edge is.
                        EXPECT_LT(std::fabs(cross(d, chord)) / std::sqrt(len2), 2e-5)
                            << "point " << j << " of edge " << k << " is off its chord";
                        // A C edge holds its centre twice when its count is odd.
                        EXPECT_GE(along, last - 1e-6) << "point " << j << " of edge " << k;
                        last = along;
                    }
                    EXPECT_LE(last, 1.0);
                }
            }
        EXPECT_TRUE(soundTile(*tile, code)) << nameOf(code);
    }
}

TEST_F(MirrorTypes, AGrabbedPointOfAnyEdgeFollowsTheMouse) {
    for (int code : kMirrorCodes) {
        auto tile = make(code);
        ASSERT_TRUE(reshape(*tile)) << nameOf(code);
        const int n = tile->m_masterTile.numberEdges;
        int dragged = 0;
        for (int e = 0; e < n; e++)
            for (int p = 1; p < tile->m_masterTile.edgePointCount[e]; p++) {
                SCOPED_TRACE(nameOf(code) + " point " + std::to_string(e) + "." +
                             std::to_string(p));
                // Type and position are read anew for each point, because the drags before it have
                // moved other points of the same relation as well.
                const int type = tile->m_masterTile.pointType[e][p];
                const TilePoint at = tile->m_masterTile.edges[e][p];
                if (type != kCornerPoint && type != kSmoothPoint) continue;
                // A press near a vertex grabs the vertex.
                bool nearVertex = false;
                for (int i = 0; i < n; i++)
                    if (std::fabs(V(*tile, i).h - at.h) < 2.6f * hit_tolerance &&
                        std::fabs(V(*tile, i).v - at.v) < 2.6f * hit_tolerance)
                        nearVertex = true;
                if (nearVertex) continue;
                // Only a point that the press picks first (the hit test takes
                // the first point in edge order).
                int fe = -1, fp = -1;
                // The tile's own hit test is asked in advance. Where two points lie close together
                // it may choose the other one, and the expectation below would then be about the
                // wrong point.
                tile->findPointAt(fe, fp, at.h, at.v);
                if (fe != e || fp != p) continue;
                // The step is small, so that most moves are accepted and the outline keeps roughly
                // its shape through the whole row of drags.
                const TilePoint to{at.h + 0.006f, at.v - 0.004f};
                uint8_t result = 255;
                ASSERT_TRUE(tile->tileMouseDown(at.h, at.v, kClickMove, result, false));
                const bool moved = tile->tileMouseDrag(to.h, to.v);
                tile->tileMouseUp();
                tile->updateTile();
                // A move the tile refuses (its outline would cross itself)
                // leaves the point where it was.
                EXPECT_TRUE(samePoint(tile->m_masterTile.edges[e][p], moved ? to : at, 2e-5f));
                EXPECT_TRUE(mirroredEdgesAreMirrorImages(*tile, code));
                if (!moved) continue;
                dragged++;
            }
        // Skipped points and refused moves do not count, so this makes sure that a fair number of
        // points was really dragged.
        EXPECT_GE(dragged, n) << nameOf(code);
        EXPECT_TRUE(soundTile(*tile, code)) << nameOf(code);
    }
}

TEST_F(MirrorTypes, C4C4SMirroredEdgesFollowTheirSourcesInReverseOrder) {
    auto tile = make(3140);
    ASSERT_TRUE(addPoint(*tile, 0, 0.4f, 0.1f, false));
    ASSERT_TRUE(addPoint(*tile, 0, 0.7f, -0.05f, true));
    const CTileGeometry& t = tile->m_masterTile;
    // The start vertex and two added points. This edge keeps no centre point, and its two points
    // have no partners on the edge itself, so a count of 3 is shared by the four edges.
    ASSERT_EQ(t.edgePointCount[0], 3);
    for (int e = 1; e < 4; e++) EXPECT_EQ(t.edgePointCount[e], 3) << e;
    const TilePoint v0 = V(*tile, 0), v2 = V(*tile, 2);
    // With a count of 3 the points pair as 1 with 2 and 2 with 1. The two points are placed
    // differently, one a corner and one smooth, so a missing reversal cannot pass.
    for (int i = 1; i < 3; i++) {
        EXPECT_TRUE(samePoint(t.edges[3][3 - i], reflectInLine(t.edges[0][i], v0, v2)));
        EXPECT_TRUE(samePoint(t.edges[2][3 - i], reflectInLine(t.edges[1][i], v0, v2)));
        EXPECT_EQ(t.pointType[3][3 - i], t.pointType[0][i]);
    }
    // The mirrored edges are also a C4 pair about vertex 3, edge 3 being
    // edge 2 turned by a quarter turn clockwise (x right, y up).
    for (int i = 1; i < 3; i++)
        EXPECT_TRUE(samePoint(t.edges[3][3 - i], turn(t.edges[2][i], V(*tile, 3), -90)));
    EXPECT_TRUE(soundTile(*tile, 3140));
}

TEST_F(MirrorTypes, MidlineTypesGiveAPointOfEdge0AMirrorPartnerOnItsOtherHalf) {
    for (int code : kMidlineCodes) {
        SCOPED_TRACE(nameOf(code));
        auto tile = make(code);
        Insertion done;
        ASSERT_TRUE(addPoint(*tile, 0, 0.3f, 0.1f, false, &done));
        ASSERT_TRUE(done.moved);
        // A copy, because the second insertion below writes into the same object.
        TilePoint target = done.target;
        const CTileGeometry& t = tile->m_masterTile;
        // The vertex, the clicked point and its partner. The clicked point has index 1, as it lies
        // on the first half, and the partner has index 2. A point at 0.44 across the line at 0.5
        // has its partner at 0.56.
        ASSERT_EQ(t.edgePointCount[0], 3) << "the count is made odd";
        TilePoint p0, p1, p2;
        tile->getMirrorLine(p0, p1, p2);
        EXPECT_TRUE(samePoint(t.edges[0][1], target));
        EXPECT_TRUE(samePoint(t.edges[0][2], reflectInLine(target, p0, p1)));
        // A click on the other half puts the new point there and its partner
        // on the first half.
        ASSERT_TRUE(addPoint(*tile, 0, 0.85f, -0.05f, true, &done));
        ASSERT_TRUE(done.moved);
        target = done.target;
        ASSERT_EQ(t.edgePointCount[0], 5);
        // On the second half the clicked point is itself the derived one. The two points are
        // looked up by place and not by index, since their order depends on which half was
        // clicked.
        EXPECT_TRUE(hasPointAt(*tile, target));
        EXPECT_TRUE(hasPointAt(*tile, reflectInLine(target, p0, p1)));
        // The opposite edge is its translate, symmetric as well.
        const int opposite = t.numberEdges / 2;
        EXPECT_EQ(t.edgePointCount[opposite], 5);
        EXPECT_TRUE(mirroredEdgesAreMirrorImages(*tile, code));
        EXPECT_TRUE(soundTile(*tile, code));
    }
}

TEST_F(MirrorTypes, MCMCReshapedEdge1ReshapesEdge3AndEdge2StaysSymmetric) {
    auto tile = make(4140);
    ASSERT_TRUE(addPoint(*tile, 0, 0.25f, 0.12f, false));
    ASSERT_TRUE(addPoint(*tile, 1, 0.2f, 0.15f, false));
    ASSERT_TRUE(addPoint(*tile, 1, 0.35f, -0.1f, true));
    const CTileGeometry& t = tile->m_masterTile;
    TilePoint p0, p1, p2;
    tile->getMirrorLine(p0, p1, p2);
    const int count = t.edgePointCount[1];
    // The start vertex, the two points, the centre and the two half turns: 1 + 2 + 1 + 2 = 6. The
    // clicks at 0.2 and 0.35 are both on the first half, so neither takes the place of the other's
    // partner.
    ASSERT_EQ(count, 6) << "two points and their half turns around the centre";
    ASSERT_EQ(t.edgePointCount[3], count);
    for (int i = 1; i < count; i++)
        EXPECT_TRUE(samePoint(t.edges[3][count - i], reflectInLine(t.edges[1][i], p0, p1))) << i;
    const int c2 = t.edgePointCount[2];
    // Edge 2 has its points from the one click on edge 0: the vertex, the point and its mirror
    // partner.
    ASSERT_EQ(c2, 3);
    for (int p = 1; p < c2; p++)
        EXPECT_TRUE(samePoint(t.edges[2][p], reflectInLine(t.edges[2][c2 - p], p0, p1))) << p;
    EXPECT_TRUE(soundTile(*tile, 4140));
}

// ---- other queries
// -------------------------------------------------------------------------------

TEST_F(MirrorTypes, MCCMCCRepeatParallelogramHoldsHalfATile) {
    auto tile = make(6120);
    // The default tile, then one with V2 and V5 moved, then one with a changed rectangle as well.
    // Each step builds on the one before.
    for (int step = 0; step < 3; step++) {
        SCOPED_TRACE(step);
        if (step == 1) {
            ASSERT_TRUE(dragVertex(*tile, 2, 0.05f, 0.02f));
        }
        if (step == 2) {
            ASSERT_TRUE(dragVertex(*tile, 0, -0.03f, -0.02f));
        }
        TilePoint k[4];
        ASSERT_TRUE(tile->getRepeatParallelogram(k));
        const CTileGeometry& t = tile->m_masterTile;
        // The centre of this edge is stored at the middle index, so it is read and not computed,
        // and the exact comparison below is possible.
        const TilePoint c2 = t.edges[2][t.edgePointCount[2] / 2];
        EXPECT_TRUE(samePoint(k[0], c2, 0)) << "it starts at the centre of edge 2";
        EXPECT_TRUE(samePoint(sub(k[1], k[0]), sub(k[2], k[3]), 1e-6f)) << "a parallelogram";
        // The corners follow each other round the parallelogram, so k[1] and k[3] are the
        // neighbours of k[0] and their cross product is the area. For the default hexagon of area
        // 0.103923 it must be 0.0519615.
        const double area = std::fabs(cross(sub(k[1], k[0]), sub(k[3], k[0])));
        EXPECT_NEAR(area, vertexArea(*tile) / 2, 1e-5);
    }
}

TEST_F(MirrorTypes, CSSHalfTileBoundsCoverTheQuarterAroundEdge0) {
    auto tile = make(3180);
    float r[4];
    tile->getHalfTileBounds(0, r);
    // The quarter is the triangle of V0 (0.5, 0.25), V1 (0.75, 0.5) and the centre (0.5, 0.5). The
    // four numbers are the lowest h and v, followed by the highest h and v.
    EXPECT_FLOAT_EQ(r[0], 0.5f);
    EXPECT_FLOAT_EQ(r[1], 0.25f);
    EXPECT_FLOAT_EQ(r[2], 0.75f);
    EXPECT_FLOAT_EQ(r[3], 0.5f);
    // A bulge of edge 0 beyond the chord widens the quarter.
    ASSERT_TRUE(addPoint(*tile, 0, 0.25f, -0.3f, false));
    const TilePoint p = tile->m_masterTile.edges[0][1];
    // The middle of the chord is at height 0.375, so this makes sure that the point was really
    // pulled outwards. From a press at (0.5625, 0.3125) the turned chord moves it by (0.075,
    // -0.075), to about 0.2375 in height. That is below V0 at 0.25, and the lower bound must
    // follow it.
    ASSERT_LT(p.v, 0.25f + 0.125f - 0.05f);
    tile->getHalfTileBounds(0, r);
    EXPECT_FLOAT_EQ(r[1], std::min(0.25f, p.v));
    // Another copy's quarter is that copy's edge 0, its V1 and its centre.
    for (int c = 1; c < tile->m_numTilesNeeded; c++) {
        CTileGeometry copy;
        tile->getCopyTile(copy, c);
        tile->getHalfTileBounds(c, r);
        // The diagonals halve each other, so the centre of a copy is the middle between its V0 and
        // V2, however the copy is turned.
        const TilePoint centre = mid(copy.edges[0][0], copy.edges[2][0]);
        // The box starts as the centre alone, which belongs to the quarter but is no point of the
        // outline, and grows by the points of edge 0 and by V1, its end, which is stored with edge
        // 1.
        float lo[2] = {centre.h, centre.v}, hi[2] = {centre.h, centre.v};
        auto grow = [&](const TilePoint& q) {
            lo[0] = std::min(lo[0], q.h), lo[1] = std::min(lo[1], q.v);
            hi[0] = std::max(hi[0], q.h), hi[1] = std::max(hi[1], q.v);
        };
        for (int j = 0; j < copy.edgePointCount[0]; j++) grow(copy.edges[0][j]);
        grow(copy.edges[1][0]);
        EXPECT_FLOAT_EQ(r[0], lo[0]) << c;
        EXPECT_FLOAT_EQ(r[1], lo[1]) << c;
        EXPECT_FLOAT_EQ(r[2], hi[0]) << c;
        EXPECT_FLOAT_EQ(r[3], hi[1]) << c;
    }
}

TEST_F(MirrorTypes, EdgeLabelsSpellTheTypeNameWithTheStarsOnOneEdgeOfEachMirrorPair) {
    const struct {
        int code;
        std::vector<std::string> labels;
    } cases[] = {
        {3140, {"C4*", "C4", "C4*", "C4"}},     {3150, {"G2", "G2*", "G1", "G1*"}},
        {3160, {"C*", "C", "C*", "C"}},         {3170, {"C3*", "C3", "C3*", "C3"}},
        {3180, {"C*", "C*", "C*", "C*"}},       {4140, {"M", "C", "M", "C"}},
        {6120, {"M", "C", "C", "M", "C", "C"}}, {6130, {"M", "G", "G", "M", "G", "G"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(nameOf(c.code));
        auto tile = make(c.code);
        for (int e = 0; e < tile->m_masterTile.numberEdges; e++) {
            char label[3];
            // A label such as "C4*" fills the three characters and leaves no room for an ending
            // zero, so the string is built with a bounded length.
            tile->getEdgeLabel(label, e);
            EXPECT_EQ(std::string(label, strnlen(label, 3)), c.labels[e]) << "edge " << e;
        }
        // A mirrored edge and its source carry the same relation letters.
        for (const MirrorPair& m : mirrorPairsOf(c.code)) {
            std::string a = c.labels[m.source], b = c.labels[m.image];
            // The stars are taken out before the comparison, since a pair may have one on either
            // member or on both: "C4*" and "C4" are the same relation, "C4" and "C3" would not be.
            a.erase(std::remove(a.begin(), a.end(), '*'), a.end());
            b.erase(std::remove(b.begin(), b.end(), '*'), b.end());
            EXPECT_EQ(a, b) << m.source << " " << m.image;
        }
    }
}

TEST_F(MirrorTypes, TurnedAndFlippedTilesStillTile) {
    for (int code : kMirrorCodes) {
        SCOPED_TRACE(nameOf(code));
        auto tile = make(code);
        ASSERT_TRUE(reshape(*tile));
        // A quarter turn steps the axis code twice with the tile.
        Matrix3x3 m;
        ASSERT_TRUE(tile->rotateTile(90, m, true, false));
        tile->updateTile();
        EXPECT_TRUE(soundTile(*tile, code)) << "turned";
        // A drag after the turn shows that the vertex rules work with the new axis. The turned
        // outline alone could look right with a wrong axis code until the next edit.
        ASSERT_TRUE(dragVertex(*tile, 1, 0.01f, 0.01f));
        EXPECT_TRUE(soundTile(*tile, code)) << "turned, then a vertex dragged";
        // A flip in a vertical line keeps a vertical or horizontal axis and
        // exchanges the two diagonals; it reverses the sense of the turns.
        const int axis = tile->m_mainGlideAxisDirection;
        const int flippedAxis = axis == kXEqsYGlide      ? kXEqsNegYGlide
                                : axis == kXEqsNegYGlide ? kXEqsYGlide
                                                         : axis;
        // Saved before the flip, like the axis and the area, to be compared both after the flip
        // and after its undo.
        const uint8_t winding = tile->m_bClockwiseWinding;
        // The flip reverses the direction in which the vertices run round and with it the sign of
        // the area, so sizes are compared without their signs.
        const double areaBefore = std::fabs(tile->getVertexPolygonArea());
        tile->flipTile(true, m, false);
        tile->updateTile();
        EXPECT_NE(tile->m_bClockwiseWinding, winding);
        EXPECT_EQ(tile->m_mainGlideAxisDirection, flippedAxis);
        EXPECT_NEAR(std::fabs(tile->getVertexPolygonArea()), areaBefore, 1e-4);
        EXPECT_TRUE(soundTile(*tile, code)) << "turned and flipped";
        // Undoing the flip brings the axis back with the shape.
        tile->undoEditTask(true);
        tile->updateTile();
        // Had the undo restored the points but not the axis, the tile would look right here and go
        // wrong at the next vertex drag.
        EXPECT_EQ(tile->m_mainGlideAxisDirection, axis);
        EXPECT_EQ(tile->m_bClockwiseWinding, winding);
        EXPECT_TRUE(soundTile(*tile, code)) << "flip undone";
        tile->redoEditTask(true);
        tile->updateTile();
        EXPECT_EQ(tile->m_mainGlideAxisDirection, flippedAxis);
        // The redone flip is followed by a drag for the same reason as the turn above: the rules
        // must work with the flipped axis and winding, not just the stored points.
        ASSERT_TRUE(dragVertex(*tile, 2, -0.01f, 0.01f));
        EXPECT_TRUE(soundTile(*tile, code)) << "flipped, then a vertex dragged";
    }
}

// ---- files
// -------------------------------------------------------------------------------------------

TEST_F(MirrorTypes, EditedTilesSurviveTheirRecord) {
    for (int code : kMirrorCodes) {
        SCOPED_TRACE(nameOf(code));
        auto tile = make(code);
        ASSERT_TRUE(reshape(*tile));
        tile->setUseMirrorForTexture(false);
        // The quotation marks inside the title test that the record writes and reads them without
        // ending the text early.
        tile->setTitle("mirror \"tile\"");
        tile->updateTile();
        TileReadReport report;
        std::unique_ptr<CHeeschBase> back = type_test::throughRecord(*tile, report);
        // Without a tile there is nothing to compare, and the status then tells why reading
        // failed.
        ASSERT_TRUE(back) << report.status;
        EXPECT_EQ(report.status, kTileReadOk);
        EXPECT_EQ(back->getTileType(), code);
        // The tile read back is derived before the comparison, so its mirrored edges are those
        // that it builds itself from what was read.
        back->updateTile();
        // A fatal failure inside the helper leaves just the helper. The wrapper makes it end this
        // test too.
        ASSERT_NO_FATAL_FAILURE(
            type_test::expectSameEdges(tile->m_masterTile, back->m_masterTile, 1e-6f));
        EXPECT_EQ(back->m_mainGlideAxisDirection, tile->m_mainGlideAxisDirection);
        EXPECT_EQ(back->m_bClockwiseWinding, tile->m_bClockwiseWinding);
        EXPECT_FALSE(back->getUseMirrorForTexture());
        EXPECT_EQ(back->getIsohedralNumber(), tile->getIsohedralNumber());
        EXPECT_STREQ(back->m_title, "mirror \"tile\"");
        EXPECT_TRUE(soundTile(*back, code));
    }
}

// The earlier programs' format stores whole 1/256 units: an exported tile
// comes back within half a unit, and its dependent and mirrored edges are
// derived again from the stored sources.
TEST_F(MirrorTypes, TheEarlierProgramsFormatKeepsTypeEdgesOffsetGlideAxisAndTitle) {
    const float unit = 1.0f / kVellicUnitsPerWorld;
    for (int code : kMirrorCodes) {
        SCOPED_TRACE(nameOf(code));
        auto tile = make(code);
        ASSERT_TRUE(reshape(*tile));
        tile->setTitle("Mirrored");
        // Both offsets are whole numbers of 1/256 units, 64 and -32, so they must come back
        // exactly and are compared without a tolerance.
        tile->m_tileOffset = TilePoint{0.25f, -0.125f};
        tile->updateTile();

        // The tile body with its offset, through the binary reader and writer.
        const std::string path = testing_support::tempPath("mirror_tile.bin");
        {
            // The writer has its own block, so that the file object is gone before the same path
            // is opened for reading.
            CRawFile raw(path.c_str(), false);
            CTesselFile out(raw);
            ASSERT_TRUE(exportOldTile(out, *tile));
        }
        CHeeschBase* read = nullptr;
        {
            CRawFile raw(path.c_str(), true);
            CTesselFile in(raw);
            ASSERT_EQ(importOldTile(in, read), kOldTileRead);
        }
        // The reader hands the tile out as a plain pointer. It is taken over here at once, so that
        // a later ASSERT cannot leave it behind.
        std::unique_ptr<CHeeschBase> back(read);
        std::remove(path.c_str());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getTileType(), code);
        EXPECT_EQ(back->m_tileOffset.h, 0.25f);
        EXPECT_EQ(back->m_tileOffset.v, -0.125f);
        EXPECT_EQ(back->m_mainGlideAxisDirection, tile->m_mainGlideAxisDirection);
        EXPECT_STREQ(back->m_title, "Mirrored");
        const CTileGeometry& a = tile->m_masterTile;
        const CTileGeometry& b = back->m_masterTile;
        ASSERT_EQ(b.numberEdges, a.numberEdges);
        for (int e = 0; e < a.numberEdges; e++) {
            EXPECT_EQ(b.edgeType[e], a.edgeType[e]);
            EXPECT_EQ(b.associatedEdge[e], a.associatedEdge[e]);
            // The counts are asserted before the points are compared, since the inner loop reads
            // both tiles with the count of the first.
            ASSERT_EQ(b.edgePointCount[e], a.edgePointCount[e]) << "edge " << e;
            // Rounding to whole units moves a coordinate by half a unit at most, which is 1/512 or
            // about 0.00195. The small addition allows for float arithmetic.
            for (int j = 0; j < a.edgePointCount[e]; j++)
                EXPECT_TRUE(samePoint(b.edges[e][j], a.edges[e][j], unit / 2 + 1e-6f))
                    << e << "." << j;
        }
        back->updateTile();
        // The mirror relation is tested to 2e-5, far finer than the rounding of the format. Points
        // rounded one by one need not meet that, but mirrored edges derived from the rounded
        // sources do.
        EXPECT_TRUE(mirroredEdgesAreMirrorImages(*back, code));

        // The whole file with its art, as the open command imports it: the
        // tile is placed in the unit square, which it already fills here.
        tile->m_tileOffset = TilePoint{0, 0};
        TilePoint shift;
        const float square[4] = {0, 0, 1, 1};
        tile->centerTileInRect(square, shift, false);
        tile->updateTile();
        const std::string filePath = testing_support::tempPath("mirror_tile.vel");
        ASSERT_TRUE(exportVellicorTile(filePath.c_str(), *tile, nullptr));
        VellicImport imported = importVellicorTile(filePath.c_str());
        std::remove(filePath.c_str());
        ASSERT_TRUE(imported.ok()) << imported.message;
        // A reference into the import result, which keeps the tile and lives until the end of this
        // round of the loop.
        CHeeschBase& c = *imported.tile;
        EXPECT_EQ(c.getTileType(), code);
        EXPECT_STREQ(c.m_title, "Mirrored");
        EXPECT_EQ(c.m_mainGlideAxisDirection, tile->m_mainGlideAxisDirection);
        EXPECT_EQ(c.m_tileOffset.h, 0.0f);
        EXPECT_EQ(c.m_tileOffset.v, 0.0f);
        c.updateTile();
        for (int e = 0; e < a.numberEdges; e++) {
            ASSERT_EQ(c.m_masterTile.edgePointCount[e], a.edgePointCount[e]);
            // The limit is two units, or about 0.0078, wider than for the tile body above, because
            // the import also places the tile in the square after its points were rounded. The
            // reference a still shows the tile itself, so it holds the centred points by now.
            for (int j = 0; j < a.edgePointCount[e]; j++)
                EXPECT_TRUE(samePoint(c.m_masterTile.edges[e][j], a.edges[e][j], 2 * unit))
                    << e << "." << j;
        }
        EXPECT_TRUE(soundTile(c, code));
    }
}

}  // namespace
