// Helpers of the tests of the glide, hexagon and pentagon tile types: edits
// made through the tile's own mouse handlers, the check that every
// dependent edge is its partner carried by the edge transform, and the
// lattice of a tile.  The helpers of every type test (TypeTestHelpers.h)
// come with them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TilingCheck.h"
#include "tile/HeeschFactory.h"
#include "tile/TypeTestHelpers.h"
#include "tile/heesch_base.h"

namespace glide_test {

using namespace type_test;

// The reflection of a glide axis code applied to a vector.
inline TilePoint reflect(int code, const TilePoint& d) {
    float m0, m1, m3, m4;
    CHeeschBase::glideAxisReflection(code, m0, m1, m3, m4);
    return TilePoint{m0 * d.h + m1 * d.v, m3 * d.h + m4 * d.v};
}

// Puts the shell globals that the editing code reads into a known state.
class GlideTypesFixture : public ::testing::Test {
private:
    EditingGlobals m_globals;
};

// ---- edits through the mouse handlers -------------------------------------------

// Drags vertex i by d.
inline ::testing::AssertionResult dragVertex(CHeeschBase& tile, int i, float dh, float dv) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    const TilePoint v = V(tile, i);
    if (!pressDragRelease(tile, v, TilePoint{v.h + dh, v.v + dv}))
        return ::testing::AssertionFailure() << "vertex " << i << " could not be dragged";
    if (tile.m_selectedEdge != i)
        return ::testing::AssertionFailure() << "the drag grabbed edge " << tile.m_selectedEdge;
    return ::testing::AssertionSuccess();
}

// Where a click adds a point to edge e: the middle of the display segment of
// the edge (of its first half for a C edge) that lies farthest from every
// point of the key tile, so that the press grabs no vertex (picked within
// twice the tolerance) and no point.  Answers the segment's ends too.
inline bool clickPointOnEdge(CHeeschBase& tile, int e, TilePoint& click, TilePoint& a, TilePoint& b) {
    const CTileGeometry& d = *tile.getDisplayTile();
    const CTileGeometry& t = tile.m_masterTile;
    const int n = d.numberEdges;
    const int count = d.edgePointCount[e];
    const int last = d.edgeType[e] == k2FoldEdge ? count / 2 : count;
    double best = 0;
    bool found = false;
    for (int k = 0; k < last; k++) {
        const TilePoint p = d.edges[e][k];
        const TilePoint q = k + 1 < count ? d.edges[e][k + 1] : d.edges[(e + 1) % n][0];
        const TilePoint m = mid(p, q);
        double clearance = 1e9;
        for (int f = 0; f < t.numberEdges; f++)
            for (int j = 0; j < t.edgePointCount[f]; j++) {
                const TilePoint x = t.edges[f][j];
                const double far = std::max(std::fabs(x.h - m.h), std::fabs(x.v - m.v));
                clearance = std::min(clearance, far - (j == 0 ? 2.1 : 1.1) * hit_tolerance);
            }
        if (clearance > best) best = clearance, click = m, a = p, b = q, found = true;
    }
    return found;
}

// Clicks a new point onto edge e and drags it sideways by `bulge` times the
// length of the segment it was put on.
inline ::testing::AssertionResult addPoint(CHeeschBase& tile, int e, float bulge, bool smooth) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    TilePoint p{0, 0}, a{0, 0}, b{0, 0};
    if (!clickPointOnEdge(tile, e, p, a, b))
        return ::testing::AssertionFailure() << "edge " << e << " has no room for a point";
    const TilePoint side{-(b.v - a.v) * bulge, (b.h - a.h) * bulge};
    int total = 0;
    for (int k = 0; k < tile.m_masterTile.numberEdges; k++) total += tile.m_masterTile.edgePointCount[k];
    if (!pressDragRelease(tile, p, add(p, side), smooth ? 3 : 1))
        return ::testing::AssertionFailure() << "no point could be added on edge " << e;
    int after = 0;
    for (int k = 0; k < tile.m_masterTile.numberEdges; k++) after += tile.m_masterTile.edgePointCount[k];
    if (after <= total) return ::testing::AssertionFailure() << "edge " << e << " took no point";
    return ::testing::AssertionSuccess();
}

// One new point on every independent edge.
inline ::testing::AssertionResult addPointsEverywhere(CHeeschBase& tile, float bulge, bool smooth) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    for (int e = 0; e < tile.m_masterTile.numberEdges; e++) {
        if (!isIndependent(tile.m_masterTile, e)) continue;
        auto r = addPoint(tile, e, bulge, smooth);
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

// Toggles the first inner point of the first independent edge that has one.
inline ::testing::AssertionResult toggleFirstPoint(CHeeschBase& tile) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    const CTileGeometry& t = tile.m_masterTile;
    for (int e = 0; e < t.numberEdges; e++) {
        if (!isIndependent(t, e) || t.edgePointCount[e] < 2) continue;
        if (t.pointType[e][1] != kCornerPoint && t.pointType[e][1] != kSmoothPoint) continue;
        const uint8_t before = t.pointType[e][1];
        const TilePoint p = t.edges[e][1];
        if (!tile.tileMouseTogglePoint(p.h, p.v))
            return ::testing::AssertionFailure() << "the point could not be toggled";
        if (t.pointType[e][1] == before)
            return ::testing::AssertionFailure() << "the point kept its type";
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no point to toggle";
}

// Drags the first inner point of the first independent edge that has one.
inline ::testing::AssertionResult dragFirstPoint(CHeeschBase& tile, float dh, float dv) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    const CTileGeometry& t = tile.m_masterTile;
    for (int e = 0; e < t.numberEdges; e++) {
        if (!isIndependent(t, e) || t.edgePointCount[e] < 2) continue;
        if (t.pointType[e][1] == kFixedPoint) continue;
        const TilePoint p = t.edges[e][1];
        if (!pressDragRelease(tile, p, TilePoint{p.h + dh, p.v + dv}))
            return ::testing::AssertionFailure() << "the point could not be dragged";
        if (!near(t.edges[e][1], TilePoint{p.h + dh, p.v + dv}))
            return ::testing::AssertionFailure() << "the point did not follow";
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no point to drag";
}

// ---- the table of edits -------------------------------------------------------------

struct Edit {
    const char* name;
    std::function<::testing::AssertionResult(CHeeschBase&)> apply;
};

inline ::testing::AssertionResult all(std::initializer_list<::testing::AssertionResult> steps) {
    for (const auto& s : steps)
        if (!s) return s;
    return ::testing::AssertionSuccess();
}

// Edits every type takes: vertex drags under both settings of the
// neighbour switch, corner and smooth points on every independent edge,
// point drags and toggles, and a busy edge.
inline const std::vector<Edit>& edits() {
    static const std::vector<Edit> list = {
        {"default shape", [](CHeeschBase&) { return ::testing::AssertionSuccess(); }},
        {"vertex 0 dragged", [](CHeeschBase& t) { return dragVertex(t, 0, 0.03f, 0.02f); }},
        {"vertex 1 dragged, the opposite vertex follows",
         [](CHeeschBase& t) {
             t.m_bMoveNeighbourVertex = 0;
             return dragVertex(t, 1, 0.02f, -0.03f);
         }},
        {"every vertex dragged in turn",
         [](CHeeschBase& t) {
             const int n = t.m_masterTile.numberEdges;
             for (int i = 0; i < n; i++) {
                 auto r = dragVertex(t, i, (i % 2 ? 0.015f : -0.01f), (i % 3 ? 0.01f : -0.02f));
                 if (!r) return r;
             }
             return ::testing::AssertionSuccess();
         }},
        {"corner points on the independent edges",
         [](CHeeschBase& t) { return addPointsEverywhere(t, 0.15f, false); }},
        {"smooth points on the independent edges",
         [](CHeeschBase& t) { return addPointsEverywhere(t, -0.12f, true); }},
        {"points added, then vertices and a point dragged",
         [](CHeeschBase& t) {
             return all({addPointsEverywhere(t, 0.12f, false), dragVertex(t, 1, 0.02f, 0.01f),
                         dragVertex(t, 2, -0.01f, 0.02f), dragFirstPoint(t, 0.01f, -0.015f)});
         }},
        {"a corner point toggled smooth",
         [](CHeeschBase& t) {
             return all({addPointsEverywhere(t, 0.15f, false), toggleFirstPoint(t)});
         }},
        {"five points per independent edge, mixed kinds",
         [](CHeeschBase& t) {
             for (int k = 0; k < 5; k++) {
                 auto r = addPointsEverywhere(t, (k % 2 ? 0.08f : -0.08f), k % 2 == 1);
                 if (!r) return r;
             }
             return ::testing::AssertionSuccess();
         }},
    };
    return list;
}

// A fixed pseudo-random sequence of edits: vertex drags of up to 0.06,
// points added with bulges of up to a fifth of their segment, point drags.
// The tile may refuse a step (a crossing outline, too little area); the
// answer counts the steps it took.
inline int randomEdits(CHeeschBase& tile, unsigned seed, int steps) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> shift(-0.06f, 0.06f), bulge(-0.2f, 0.2f);
    int taken = 0;
    for (int k = 0; k < steps; k++) {
        if (tile.m_bGeometryChanged) tile.updateTile();
        const CTileGeometry& t = tile.m_masterTile;
        const int n = t.numberEdges;
        const int kind = (int)(random() % 3);
        bool ok = false;
        if (kind == 0) {
            const int i = (int)(random() % n);
            tile.m_bMoveNeighbourVertex = (uint8_t)(random() % 2);
            const TilePoint v = V(tile, i);
            ok = pressDragRelease(tile, v, TilePoint{v.h + shift(random), v.v + shift(random)});
        } else if (kind == 1) {
            int e = (int)(random() % n);
            while (!isIndependent(t, e)) e = (e + 1) % n;
            ok = (bool)addPoint(tile, e, bulge(random), random() % 2 == 0);
        } else {
            const float dh = shift(random) / 3, dv = shift(random) / 3;
            ok = (bool)dragFirstPoint(tile, dh, dv);
        }
        if (ok) taken++;
    }
    if (tile.m_bGeometryChanged) tile.updateTile();
    return taken;
}

// Wider views for tiles that edits have made large.  The seven rings of
// blocks reach less far along the slanted lattice of GGCC, so the
// quadrilaterals take the smaller one.
inline testing_support::TilingCheckOptions wideView(bool large) {
    testing_support::TilingCheckOptions o;
    const float grow = large ? 0.5f : 0.0f;
    o.view[0] = -0.63f - grow;
    o.view[1] = -0.57f - grow;
    o.view[2] = 1.61f + grow;
    o.view[3] = 1.67f + grow;
    o.samplesPerSide = large ? 61 : 47;
    return o;
}

// The lattice vectors of a tile.
struct Lattice {
    TilePoint l1, l2;
};
inline Lattice lattice(CHeeschBase& tile) {
    Lattice l{};
    tile.getTranslationVectors(l.l1.h, l.l1.v, l.l2.h, l.l2.v);
    return l;
}

// Whether some copy of the block, moved by a small lattice translation, is
// the half turn about p.
inline bool isHalfTurnCentre(CHeeschBase& tile, const TilePoint& p) {
    const Lattice l = lattice(tile);
    for (int c = 0; c < tile.m_numTilesNeeded; c++) {
        Matrix3x3 m;
        tile.getCopyTransform(m, c);
        if (std::fabs(m[0] + 1) > 1e-4 || std::fabs(m[4] + 1) > 1e-4 || std::fabs(m[1]) > 1e-4 ||
            std::fabs(m[3]) > 1e-4)
            continue;
        for (int i = -2; i <= 2; i++)
            for (int j = -2; j <= 2; j++) {
                const TilePoint shift{m[2] + i * l.l1.h + j * l.l2.h, m[5] + i * l.l1.v + j * l.l2.v};
                // A half turn about p sends x to 2p - x.
                if (near(shift, scale(p, 2), 2e-5f)) return true;
            }
    }
    return false;
}

}  // namespace glide_test
