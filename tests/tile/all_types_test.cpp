// Every tile type of the program, one table over all 36 type codes: each tile
// tiles the plane at its default shape and after long seeded sequences of
// random edits made through the tile's own mouse handlers (points inserted
// and deleted anywhere on the outline, vertices and points dragged, points
// turned smooth or corner).  After every edit the outline neither crosses
// nor touches itself, the copies neither overlap nor leave gaps, and each
// dependent edge is its partner carried by its edge transform.  The
// mirror-symmetric types also keep each mirrored edge the mirror image of its
// source, and the midline types their first edge symmetric in itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TilingCheck.h"
#include "tile/HeeschFactory.h"
#include "tile/TypeTestHelpers.h"
#include "tile/heesch_base.h"

namespace {

// ---- the table -----------------------------------------------------------------

// A mirrored edge: `image` is `source` reflected in the first mirror line
// (line 0) or in the second (line 1), its points in reverse order.
struct MirrorPair {
    int source, image, line;
};

struct TypeCase {
    int code;
    std::vector<MirrorPair> mirrors;
    // Edge 0 is symmetric in itself in the first mirror line.
    bool symmetricFirstEdge;
};

const std::vector<TypeCase>& allTypes() {
    static const std::vector<TypeCase> cases = {
        {3020, {}, false},
        {3030, {}, false},
        {3040, {}, false},
        {3060, {}, false},
        {3070, {}, false},
        {3140, {{0, 3, 0}, {1, 2, 0}}, false},
        {3150, {{0, 1, 0}, {3, 2, 0}}, false},
        {3160, {{0, 3, 0}, {1, 2, 0}}, false},
        {3170, {{0, 3, 0}, {1, 2, 0}}, false},
        {3180, {{0, 3, 0}, {0, 1, 1}, {1, 2, 0}}, false},
        {4010, {}, false},
        {4020, {}, false},
        {4030, {}, false},
        {4040, {}, false},
        {4050, {}, false},
        {4060, {}, false},
        {4070, {}, false},
        {4080, {}, false},
        {4090, {}, false},
        {4110, {}, false},
        {4120, {}, false},
        {4140, {{1, 3, 0}}, true},
        {5010, {}, false},
        {5020, {}, false},
        {5030, {}, false},
        {5040, {}, false},
        {5050, {}, false},
        {6010, {}, false},
        {6020, {}, false},
        {6030, {}, false},
        {6040, {}, false},
        {6050, {}, false},
        {6060, {}, false},
        {6110, {}, false},
        {6120, {{1, 5, 0}, {2, 4, 0}}, true},
        {6130, {{1, 5, 0}, {2, 4, 0}}, true},
    };
    return cases;
}

std::vector<int> allCodes() {
    std::vector<int> codes;
    for (const TypeCase& c : allTypes()) codes.push_back(c.code);
    return codes;
}

const TypeCase& caseOf(int code) {
    for (const TypeCase& c : allTypes())
        if (c.code == code) return c;
    static const TypeCase none{0, {}, false};
    return none;
}

// Edit sequences per type, and edits per sequence; the tiling is checked
// after every edit.
const int kSeedsPerType = 3;
const int kEditsPerSeed = 300;

// ---- small geometry -------------------------------------------------------------

using type_test::apply;
using type_test::near;
using type_test::reflectInLine;
using type_test::str;

// Derived points carry the rounding of a few float operations on
// coordinates of order 1.
const float kTol = 3e-5f;

// ---- the relations a derived tile keeps -------------------------------------------

// The image edges of a type's mirror pairs, with their sources.
int mirrorSourceOf(const TypeCase& c, int e) {
    for (const MirrorPair& m : c.mirrors)
        if (m.image == e) return m.source;
    return -1;
}

// The independent edge whose points the edge transform of e carries onto e,
// or e itself for an independent edge and for a centrally symmetric edge that
// is its own partner.
int originOf(const TypeCase& c, const CTileGeometry& t, int e) {
    const int source = mirrorSourceOf(c, e);
    if (source >= 0) {
        // The mirrored edge inherits its source's transform, except that of
        // a centrally symmetric source, whose own half turn is not part of
        // the relation.
        if (t.edgeType[source] == k2FoldEdge) return source;
        return originOf(c, t, source);
    }
    if (t.edgeType[e] == k2FoldEdge) return e;
    const int p = t.associatedEdge[e];
    return (p >= 0 && p < e) ? p : e;
}

// Every edge of the key tile is its origin carried by m_edgeTransform, point
// for point, in the order in which the transform carries the origin's ends;
// a centrally symmetric edge that is its own partner is its own half turn
// about its chord midpoint; an independent edge has the identity.
::testing::AssertionResult edgesFollowTheirTransforms(CHeeschBase& tile, const TypeCase& c) {
    const CTileGeometry& t = tile.m_masterTile;
    const int n = t.numberEdges;
    for (int e = 0; e < n; e++) {
        Matrix3x3 E;
        tile.copyEdgeTransform(e, E);
        const int count = t.edgePointCount[e];
        const TilePoint ve = t.edges[e][0], vnext = t.edges[(e + 1) % n][0];
        const int o = originOf(c, t, e);
        if (o == e && t.edgeType[e] == k2FoldEdge) {
            const int half = count / 2;
            const TilePoint centre{(ve.h + vnext.h) / 2, (ve.v + vnext.v) / 2};
            if (count < 2 || !near(t.edges[e][half], centre, kTol) ||
                t.pointType[e][half] != kFixedPoint)
                return ::testing::AssertionFailure() << "C edge " << e << " lost its centre";
            if (!near(apply(E, ve), vnext, kTol) || !near(apply(E, centre), centre, kTol))
                return ::testing::AssertionFailure()
                       << "the transform of C edge " << e << " is not its half turn";
            for (int j = 1; j < count; j++) {
                const TilePoint image = apply(E, t.edges[e][count - j]);
                if (!near(t.edges[e][j], image, kTol))
                    return ::testing::AssertionFailure()
                           << "point " << j << " of C edge " << e << " is " << str(t.edges[e][j])
                           << ", the half turn gives " << str(image);
            }
            continue;
        }
        if (o == e) {
            Matrix3x3 identity;
            setIdentity(identity);
            if (!matricesNearlyEqual(E, identity, 0))
                return ::testing::AssertionFailure()
                       << "independent edge " << e << " has a transform";
            continue;
        }
        if (t.edgePointCount[o] != count)
            return ::testing::AssertionFailure()
                   << "edge " << e << " has " << count << " points, edge " << o << " "
                   << t.edgePointCount[o];
        const TilePoint a = apply(E, t.edges[o][0]);
        const TilePoint b = apply(E, t.edges[(o + 1) % n][0]);
        bool sameOrder;
        if (near(a, ve, kTol) && near(b, vnext, kTol))
            sameOrder = true;
        else if (near(a, vnext, kTol) && near(b, ve, kTol))
            sameOrder = false;
        else
            return ::testing::AssertionFailure()
                   << "the transform of edge " << e << " carries edge " << o << "'s ends to "
                   << str(a) << " " << str(b) << ", not onto " << str(ve) << " " << str(vnext);
        for (int i = 1; i < count; i++) {
            const int k = sameOrder ? i : count - i;
            const TilePoint expected = apply(E, t.edges[o][i]);
            if (!near(t.edges[e][k], expected, kTol))
                return ::testing::AssertionFailure()
                       << "point " << k << " of edge " << e << " is " << str(t.edges[e][k])
                       << ", the transform of edge " << o << "'s point " << i << " gives "
                       << str(expected);
            if (t.pointType[e][k] != t.pointType[o][i])
                return ::testing::AssertionFailure()
                       << "point " << k << " of edge " << e << " has type "
                       << (int)t.pointType[e][k] << ", its partner " << (int)t.pointType[o][i];
        }
    }
    return ::testing::AssertionSuccess();
}

// Each mirrored edge is its source reflected in its mirror line, in reverse
// order, its ends included; a symmetric first edge has an odd count and each
// point p is the mirror image of point count - p.
::testing::AssertionResult mirroredEdgesAreMirrorImages(CHeeschBase& tile, const TypeCase& c) {
    const CTileGeometry& t = tile.m_masterTile;
    const int n = t.numberEdges;
    TilePoint lines[2][2], extra;
    tile.getMirrorLine(lines[0][0], lines[0][1], extra);
    tile.getSecondMirrorLine(lines[1][0], lines[1][1], extra);
    for (const MirrorPair& m : c.mirrors) {
        const TilePoint a = lines[m.line][0], b = lines[m.line][1];
        const int count = t.edgePointCount[m.source];
        if (t.edgePointCount[m.image] != count)
            return ::testing::AssertionFailure()
                   << "mirrored edge " << m.image << " has " << t.edgePointCount[m.image]
                   << " points, edge " << m.source << " " << count;
        if (!near(reflectInLine(t.edges[m.source][0], a, b), t.edges[(m.image + 1) % n][0], kTol) ||
            !near(reflectInLine(t.edges[(m.source + 1) % n][0], a, b), t.edges[m.image][0], kTol))
            return ::testing::AssertionFailure()
                   << "the ends of edge " << m.image << " do not mirror those of edge " << m.source;
        for (int i = 1; i < count; i++) {
            const TilePoint expected = reflectInLine(t.edges[m.source][i], a, b);
            if (!near(t.edges[m.image][count - i], expected, kTol))
                return ::testing::AssertionFailure()
                       << "point " << count - i << " of edge " << m.image << " is "
                       << str(t.edges[m.image][count - i]) << ", the mirror image of edge "
                       << m.source << "'s point " << i << " is " << str(expected);
        }
    }
    if (c.symmetricFirstEdge) {
        const TilePoint a = lines[0][0], b = lines[0][1];
        const int count = t.edgePointCount[0];
        if (count > 1 && count % 2 == 0)
            return ::testing::AssertionFailure() << "edge 0 has an even count " << count;
        if (!near(reflectInLine(t.edges[0][0], a, b), t.edges[1][0], kTol))
            return ::testing::AssertionFailure() << "V0 and V1 are not mirror images";
        for (int p = 1; p < count; p++)
            if (!near(reflectInLine(t.edges[0][p], a, b), t.edges[0][count - p], kTol))
                return ::testing::AssertionFailure()
                       << "points " << p << " and " << count - p << " of edge 0 are not mirror "
                       << "images";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult relationsHold(CHeeschBase& tile, const TypeCase& c) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    auto r = edgesFollowTheirTransforms(tile, c);
    if (!r) return r;
    r = mirroredEdgesAreMirrorImages(tile, c);
    if (!r) return r;
    if (!tile.isInsideAllowedArea()) return ::testing::AssertionFailure() << "outside its area";
    if (tile.isOutlineSelfIntersecting())
        return ::testing::AssertionFailure() << "the tile finds that its outline crosses itself";
    return testing_support::outlineIsSimple(tile);
}

// How far, in blocks along either lattice vector, the view reaches from
// block 0: the largest lattice coordinate of a view corner seen from any
// corner of the box around block 0's copies.  The walk covers the blocks
// within kNumTileRings rings, so every point of a view that reaches no
// farther lies in a walked block.
float blocksReached(CHeeschBase& tile, const float view[4], const float blockBox[4]) {
    float v1h, v1v, v2h, v2v;
    tile.getTranslationVectors(v1h, v1v, v2h, v2v);
    const double det = (double)v1h * v2v - (double)v1v * v2h;
    if (std::fabs(det) < 1e-12) return 1e9f;
    double reach = 0;
    for (int a = 0; a < 4; a++)
        for (int b = 0; b < 4; b++) {
            const double x = view[a % 2 ? 2 : 0] - blockBox[b % 2 ? 2 : 0];
            const double y = view[a / 2 ? 3 : 1] - blockBox[b / 2 ? 3 : 1];
            reach = std::max(reach, std::fabs((v2v * x - v2h * y) / det));
            reach = std::max(reach, std::fabs((v1h * y - v1v * x) / det));
        }
    return (float)reach;
}

// A view with room around the key tile for copies of any orientation on
// every side of it, so that the key tile's neighbours are all in view; its
// sides are kept off the round numbers of the default shapes.  Edits can
// skew a lattice so far that the walked blocks do not reach that far in
// every direction: the view then shrinks to what they cover, and may be too
// small to hold all the neighbours of any copy.
testing_support::TilingCheckOptions checkView(CHeeschBase& tile) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    float size = 0, r[4];
    float block[4] = {1e9f, 1e9f, -1e9f, -1e9f};
    for (int c = 0; c < tile.m_numTilesNeeded; c++) {
        tile.getCopyBounds(c, r);
        size = std::max(size, std::max(r[2] - r[0], r[3] - r[1]));
        block[0] = std::min(block[0], r[0] + tile.m_tileOffset.h);
        block[1] = std::min(block[1], r[1] + tile.m_tileOffset.v);
        block[2] = std::max(block[2], r[2] + tile.m_tileOffset.h);
        block[3] = std::max(block[3], r[3] + tile.m_tileOffset.v);
    }
    tile.getCopyBounds(0, r);
    testing_support::TilingCheckOptions o;
    float margin = 1.3f * size;
    for (;;) {
        o.view[0] = r[0] + tile.m_tileOffset.h - margin - 0.0137f;
        o.view[1] = r[1] + tile.m_tileOffset.v - margin - 0.0071f;
        o.view[2] = r[2] + tile.m_tileOffset.h + margin + 0.0113f;
        o.view[3] = r[3] + tile.m_tileOffset.v + margin + 0.0093f;
        if (blocksReached(tile, o.view, block) < kNumTileRings - 0.1f || margin < 0.05f * size)
            break;
        margin *= 0.9f;
    }
    o.requireInnerCopies = margin >= 1.3f * size;
    o.samplesPerSide = 35;
    return o;
}

// ---- random edits through the mouse handlers ------------------------------------------

enum EditKind { kInsert, kDragVertex, kDragPoint, kDelete, kToggle, kEditKinds };
const char* const kEditNames[kEditKinds] = {"insert", "drag vertex", "drag point", "delete",
                                            "toggle"};

// Click kinds of the mouse handlers.
const int kClickMove = 0, kClickAddCorner = 1, kClickDelete = 2, kClickAddSmooth = 3;

class RandomEditor {
public:
    explicit RandomEditor(unsigned seed) : m_random(seed) {}

    int tried[kEditKinds] = {};
    int taken[kEditKinds] = {};

    // One edit; answers its kind.  The tile may refuse it.
    int step(CHeeschBase& tile) {
        if (tile.m_bGeometryChanged) tile.updateTile();
        // Busy tiles lose points more often than they gain them.
        const int points = innerPointCount(tile);
        const int roll = (int)(m_random() % 100);
        int kind;
        if (roll < (points > 40 ? 10 : 30))
            kind = kInsert;
        else if (roll < 50)
            kind = kDragVertex;
        else if (roll < 70)
            kind = kDragPoint;
        else if (roll < 85)
            kind = kDelete;
        else
            kind = kToggle;
        bool done = false;
        switch (kind) {
            case kInsert:
                done = insert(tile);
                break;
            case kDragVertex:
                done = dragVertex(tile);
                break;
            case kDragPoint:
                done = dragPoint(tile);
                break;
            case kDelete:
                done = deletePoint(tile);
                break;
            case kToggle:
                done = togglePoint(tile);
                break;
        }
        tried[kind]++;
        if (done) taken[kind]++;
        if (tile.m_bGeometryChanged) tile.updateTile();
        return kind;
    }

private:
    std::mt19937 m_random;

    float uniform(float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(m_random);
    }

    static int innerPointCount(const CHeeschBase& tile) {
        const CTileGeometry& t = tile.m_masterTile;
        int n = 0;
        for (int e = 0; e < t.numberEdges; e++) n += t.edgePointCount[e] - 1;
        return n;
    }

    // No key-tile point is so near that a press there would grab it.
    static bool isClear(const CHeeschBase& tile, const TilePoint& p) {
        const CTileGeometry& t = tile.m_masterTile;
        for (int e = 0; e < t.numberEdges; e++)
            for (int j = 0; j < t.edgePointCount[e]; j++) {
                const float keep = (j == 0 ? 2.5f : 1.5f) * hit_tolerance;
                if (std::fabs(t.edges[e][j].h - p.h) < keep &&
                    std::fabs(t.edges[e][j].v - p.v) < keep)
                    return false;
            }
        return true;
    }

    // Press, move in a few steps, release; answers whether the press took
    // something.
    static bool pressAndDrag(CHeeschBase& tile, const TilePoint& from, const TilePoint& to,
                             int click) {
        uint8_t result = 255;
        if (!tile.tileMouseDown(from.h, from.v, click, result, false)) return false;
        const int steps = 3;
        for (int k = 1; k <= steps; k++)
            tile.tileMouseDrag(from.h + (to.h - from.h) * k / steps,
                               from.v + (to.v - from.v) * k / steps);
        tile.tileMouseUp();
        return true;
    }

    // A random inner point of any edge that the user can grab (corner or
    // smooth); with clearOfVertices, none that a press would take for the
    // vertex beside it.  False when there is none.
    bool pickPoint(const CHeeschBase& tile, TilePoint& at, bool clearOfVertices = true) {
        const CTileGeometry& t = tile.m_masterTile;
        std::vector<TilePoint> candidates;
        for (int e = 0; e < t.numberEdges; e++)
            for (int j = 1; j < t.edgePointCount[e]; j++) {
                const int type = t.pointType[e][j];
                if (type != kCornerPoint && type != kSmoothPoint) continue;
                bool nearVertex = false;
                for (int i = 0; i < t.numberEdges && clearOfVertices; i++)
                    if (std::fabs(t.edges[i][0].h - t.edges[e][j].h) < 2.5f * hit_tolerance &&
                        std::fabs(t.edges[i][0].v - t.edges[e][j].v) < 2.5f * hit_tolerance)
                        nearVertex = true;
                if (!nearVertex) candidates.push_back(t.edges[e][j]);
            }
        if (candidates.empty()) return false;
        at = candidates[m_random() % candidates.size()];
        return true;
    }

    // A random place on the display outline: any segment of any edge
    // (dependent and mirrored edges included), anywhere along it, so also
    // beside a vertex where another edge lies within the pick distance.
    TilePoint placeOnOutline(const CHeeschBase& tile, TilePoint& a, TilePoint& b) {
        const CTileGeometry& d = tile.m_displayTile;
        const int n = d.numberEdges;
        const int e = (int)(m_random() % n);
        const int count = d.edgePointCount[e];
        const int s = (int)(m_random() % count);
        a = d.edges[e][s];
        b = s + 1 < count ? d.edges[e][s + 1] : d.edges[(e + 1) % n][0];
        const float f = uniform(0.0f, 1.0f);
        return TilePoint{a.h + f * (b.h - a.h), a.v + f * (b.v - a.v)};
    }

    // Presses at a random place on the outline, which inserts a point there
    // unless the press lands on a point or a vertex, and drags the new point
    // sideways.
    bool insert(CHeeschBase& tile) {
        for (int attempt = 0; attempt < 6; attempt++) {
            TilePoint a, b;
            const TilePoint p = placeOnOutline(tile, a, b);
            if (!isClear(tile, p)) continue;
            const float bulge = uniform(-0.25f, 0.25f);
            const TilePoint to{p.h - bulge * (b.v - a.v), p.v + bulge * (b.h - a.h)};
            const int before = type_test::keyPointCount(tile);
            pressAndDrag(tile, p, to, m_random() % 2 ? kClickAddSmooth : kClickAddCorner);
            if (tile.m_bGeometryChanged) tile.updateTile();
            return type_test::keyPointCount(tile) > before;
        }
        return false;
    }

    bool dragVertex(CHeeschBase& tile) {
        const int i = (int)(m_random() % tile.m_masterTile.numberEdges);
        const TilePoint v = tile.m_masterTile.edges[i][0];
        const TilePoint to{v.h + uniform(-0.05f, 0.05f), v.v + uniform(-0.05f, 0.05f)};
        tile.m_bMoveNeighbourVertex = (uint8_t)(m_random() % 2);
        if (!pressAndDrag(tile, v, to, kClickMove)) return false;
        if (tile.m_bGeometryChanged) tile.updateTile();
        return !near(tile.m_masterTile.edges[i][0], v, 0);
    }

    bool dragPoint(CHeeschBase& tile) {
        TilePoint p;
        if (!pickPoint(tile, p)) return false;
        const TilePoint to{p.h + uniform(-0.03f, 0.03f), p.v + uniform(-0.03f, 0.03f)};
        const CTileGeometry before = tile.m_masterTile;
        if (!pressAndDrag(tile, p, to, kClickMove)) return false;
        if (tile.m_bGeometryChanged) tile.updateTile();
        const CTileGeometry& t = tile.m_masterTile;
        for (int e = 0; e < t.numberEdges; e++)
            for (int j = 0; j < t.edgePointCount[e]; j++)
                if (!near(t.edges[e][j], before.edges[e][j], 0)) return true;
        return false;
    }

    // A delete press on a random point, beside a vertex or not, or now and
    // then at a random place on the outline.  The deletion's animation runs
    // to its end as the screens run it: a tick of the clock, then the tile
    // derived again for the frame.
    bool deletePoint(CHeeschBase& tile) {
        TilePoint p, a, b;
        if (m_random() % 4 == 0)
            p = placeOnOutline(tile, a, b);
        else if (!pickPoint(tile, p, false))
            return false;
        const int before = type_test::keyPointCount(tile);
        uint8_t result = 255;
        if (!tile.tileMouseDown(p.h, p.v, kClickDelete, result, false)) return false;
        tile.tileMouseUp();
        for (int tick = 0; tick < 5000 && tile.isEditStackAnimating(); tick++) {
            advanceClock();
            tile.tickUndoAnimation();
            if (tile.m_bGeometryChanged) tile.updateTile();
        }
        if (tile.m_bGeometryChanged) tile.updateTile();
        return type_test::keyPointCount(tile) < before;
    }

    bool togglePoint(CHeeschBase& tile) {
        TilePoint p;
        if (!pickPoint(tile, p)) return false;
        return tile.tileMouseTogglePoint(p.h, p.v);
    }
};

// ---- fixture ---------------------------------------------------------------------------

class AllTypes : public ::testing::TestWithParam<int> {
protected:
    // The tile of the code, or a failure naming the code the factory cannot
    // make.
    std::unique_ptr<CHeeschBase> makeTile(int code) {
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
        if (!tile) {
            const HeeschTypeInfo* row = findHeeschTypeInfo(code);
            ADD_FAILURE() << "the type factory cannot make type code " << code << " ("
                          << CHeeschBase::getTypeCodeName(code) << ", class "
                          << (row ? row->className : "unknown") << ")";
        }
        return tile;
    }

private:
    type_test::EditingGlobals m_globals;
};

std::string codeName(const ::testing::TestParamInfo<int>& info) {
    std::string name = CHeeschBase::getTypeCodeName(info.param);
    std::string clean;
    for (char ch : name) clean += (ch == '*') ? 'S' : ch;
    return std::to_string(info.param) + "_" + clean;
}

// ---- tests -------------------------------------------------------------------------------

TEST(AllTypesTable, CoversEveryCodeOfTheFactory) {
    EXPECT_EQ(allTypes().size(), 36u);
    EXPECT_EQ(getHeeschTypeCount(), 36);
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const HeeschTypeInfo* row = getHeeschTypeInfo(i);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(caseOf(row->code).code, row->code) << "code " << row->code << " is not tested";
    }
}

TEST_P(AllTypes, DefaultShapeTilesThePlane) {
    const int code = GetParam();
    auto tile = makeTile(code);
    if (!tile) return;
    EXPECT_EQ(tile->getTileType(), code);
    tile->updateTile();
    EXPECT_TRUE(relationsHold(*tile, caseOf(code)));
    EXPECT_TRUE(testing_support::tilingIsSound(*tile, checkView(*tile)));
}

TEST_P(AllTypes, RandomEditsKeepTheRelationsAndTheTiling) {
    const int code = GetParam();
    const TypeCase& c = caseOf(code);
    for (int seed = 0; seed < kSeedsPerType; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto tile = makeTile(code);
        if (!tile) return;
        tile->updateTile();
        RandomEditor editor((unsigned)code + 7919u * (unsigned)seed);
        for (int k = 1; k <= kEditsPerSeed; k++) {
            const int kind = editor.step(*tile);
            auto r = relationsHold(*tile, c);
            if (r) r = testing_support::tilingIsSound(*tile, checkView(*tile));
            if (!r) {
                ADD_FAILURE() << "after edit " << k << " (" << kEditNames[kind]
                              << "): " << r.message();
                return;
            }
        }
        // The sequence exercised every kind of edit, and the tile took most
        // of them.
        std::ostringstream counts;
        int taken = 0;
        for (int k = 0; k < kEditKinds; k++) {
            counts << kEditNames[k] << " " << editor.taken[k] << "/" << editor.tried[k] << "  ";
            taken += editor.taken[k];
        }
        for (int k = 0; k < kEditKinds; k++)
            EXPECT_GE(editor.taken[k], 3)
                << kEditNames[k] << " was hardly ever taken: " << counts.str();
        EXPECT_GE(taken, kEditsPerSeed / 2) << counts.str();
        RecordProperty("edits" + std::to_string(seed), counts.str());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCode, AllTypes, ::testing::ValuesIn(allCodes()), codeName);

// ---- edits that would leave the outline crossing itself ---------------------------------

using type_test::ttttWithEdge0;

class EditsLeaveTheTileSound : public ::testing::Test {
private:
    type_test::EditingGlobals m_globals;
};

TEST_F(EditsLeaveTheTileSound, ADeletionThatWouldCrossTheOutlineIsRefused) {
    // Without point 2 the chord from point 1 to point 3 cuts the segment
    // from point 4 to point 5.
    auto tile = ttttWithEdge0(
        {{0.37f, 0.27f}, {0.48f, 0.46f}, {0.53f, 0.39f}, {0.51f, 0.41f}, {0.58f, 0.27f}});
    ASSERT_FALSE(tile->isOutlineSelfIntersecting());
    const CTileGeometry before = tile->m_masterTile;
    uint8_t result = 255;
    EXPECT_FALSE(tile->tileMouseDown(0.48f, 0.46f, kClickDelete, result, false));
    tile->tileMouseUp();
    tile->finishUndoAnimation();
    tile->updateTile();
    EXPECT_EQ(std::memcmp(&before, &tile->m_masterTile, sizeof before), 0) << "nothing changed";
    EXPECT_EQ(tile->getEditUndoCount(), 0) << "no task was pushed";
    EXPECT_FALSE(tile->isOutlineSelfIntersecting());

    // Point 4 can go: the outline stays simple.
    EXPECT_TRUE(tile->tileMouseDown(0.51f, 0.41f, kClickDelete, result, false));
    tile->tileMouseUp();
    tile->finishUndoAnimation();
    tile->updateTile();
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 5);
    EXPECT_EQ(tile->getEditUndoCount(), 1);
    EXPECT_FALSE(tile->isOutlineSelfIntersecting());
}

TEST_F(EditsLeaveTheTileSound, ANewPointWhoseSplineCrossesTheOutlineIsTakenBackOnRelease) {
    // A smooth point put just before the sharp turn at point 4 bends the
    // spline past that point, across the next segment.
    auto tile = ttttWithEdge0(
        {{0.43f, 0.43f}, {0.46f, 0.24f}, {0.53f, 0.46f}, {0.59f, 0.27f}, {0.58f, 0.31f}});
    ASSERT_FALSE(tile->isOutlineSelfIntersecting());
    const CTileGeometry before = tile->m_masterTile;
    uint8_t result = 255;
    ASSERT_TRUE(tile->tileMouseDown(0.585f, 0.29f, kClickAddSmooth, result, false));
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 7) << "the press puts the point in";
    tile->tileMouseUp();
    tile->updateTile();
    EXPECT_EQ(std::memcmp(&before, &tile->m_masterTile, sizeof before), 0) << "and the release "
                                                                              "takes it back";
    EXPECT_EQ(tile->getEditUndoCount(), 0);
    EXPECT_FALSE(tile->isOutlineSelfIntersecting());

    // Dragged clear of the turn, the same new point stays.
    ASSERT_TRUE(tile->tileMouseDown(0.585f, 0.29f, kClickAddSmooth, result, false));
    EXPECT_TRUE(tile->tileMouseDrag(0.545f, 0.31f));
    tile->tileMouseUp();
    tile->updateTile();
    EXPECT_EQ(tile->m_masterTile.edgePointCount[0], 7);
    EXPECT_EQ(tile->getEditUndoCount(), 1);
    EXPECT_FALSE(tile->isOutlineSelfIntersecting());
}

}  // namespace
