// Helpers for the tests of tile editing: a fixture that puts the shell
// globals the editing code reads into a known state, a capture of the key
// tile that can be compared after undo and redo, and mouse gestures.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CUndoStack.h"
#include "base/Clock.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "tile/HeeschFactory.h"
#include "tile/TypeTestHelpers.h"
#include "tile/heesch_base.h"

namespace edit_test {

// Pick distance of the tests: about 4 pixels at 512 pixels per unit.
const float kTolerance = 0.008f;

using type_test::make;

class EditFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedTolerance = hit_tolerance;
        m_savedMultiplier = waitTimeMultiplier;
        hit_tolerance = kTolerance;
        waitTimeMultiplier = 1.0f;
        genericTestFlag = false;
        undo_order.clearUndoStack();
    }
    void TearDown() override {
        hit_tolerance = m_savedTolerance;
        waitTimeMultiplier = m_savedMultiplier;
        genericTestFlag = false;
        undo_order.clearUndoStack();
    }

private:
    float m_savedTolerance = 0;
    float m_savedMultiplier = 1;
};

// A TTTT tile whose edge 0 has one inner corner point, at p.
inline std::unique_ptr<CHeeschBase> tileWithPoint(TilePoint p) {
    auto tile = make(4010);
    CTileGeometry& t = tile->m_masterTile;
    t.edgePointCount[0] = 2;
    t.edges[0][1] = p;
    t.pointType[0][1] = kCornerPoint;
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    return tile;
}

// The key tile after derivation: counts, point types and points of every
// edge in use, the offset, the winding and the glide axis.
struct TileState {
    int numberEdges = 0;
    int counts[MAX_TILE_EDGES] = {};
    std::vector<TilePoint> points;
    std::vector<int> types;
    TilePoint offset{0, 0};
    int winding = 0;
    int glide = 0;
};

inline TileState capture(CHeeschBase& tile) {
    if (tile.m_bGeometryChanged) tile.updateTile();
    TileState s;
    const CTileGeometry& t = tile.m_masterTile;
    s.numberEdges = t.numberEdges;
    for (int e = 0; e < t.numberEdges; e++) {
        s.counts[e] = t.edgePointCount[e];
        for (int j = 0; j < t.edgePointCount[e]; j++) {
            s.points.push_back(t.edges[e][j]);
            s.types.push_back(t.pointType[e][j]);
        }
    }
    s.offset = tile.m_tileOffset;
    s.winding = tile.m_bClockwiseWinding;
    s.glide = tile.m_mainGlideAxisDirection;
    return s;
}

// Same structure exactly, coordinates within tol (the re-derived points of a
// tile carry float rounding).
inline ::testing::AssertionResult sameState(const TileState& a, const TileState& b,
                                            float tol = 1e-5f) {
    if (a.numberEdges != b.numberEdges)
        return ::testing::AssertionFailure() << "edges " << a.numberEdges << " vs " << b.numberEdges;
    for (int e = 0; e < a.numberEdges; e++)
        if (a.counts[e] != b.counts[e])
            return ::testing::AssertionFailure()
                   << "edge " << e << " has " << a.counts[e] << " points vs " << b.counts[e];
    if (a.types != b.types) return ::testing::AssertionFailure() << "point types differ";
    if (a.winding != b.winding || a.glide != b.glide)
        return ::testing::AssertionFailure() << "winding or glide axis differs";
    for (size_t i = 0; i < a.points.size(); i++)
        if (std::fabs(a.points[i].h - b.points[i].h) > tol ||
            std::fabs(a.points[i].v - b.points[i].v) > tol)
            return ::testing::AssertionFailure()
                   << "point " << i << " (" << a.points[i].h << ", " << a.points[i].v << ") vs ("
                   << b.points[i].h << ", " << b.points[i].v << ")";
    if (std::fabs(a.offset.h - b.offset.h) > tol || std::fabs(a.offset.v - b.offset.v) > tol)
        return ::testing::AssertionFailure() << "offset differs";
    return ::testing::AssertionSuccess();
}

// A press, motion in a few steps and a release.  Answers the press's result.
inline bool drag(CHeeschBase& tile, float x0, float y0, float x1, float y1, int kind = 0,
                 bool allowWholeTile = true, int steps = 4) {
    uint8_t result = 255;
    if (!tile.tileMouseDown(x0, y0, kind, result, allowWholeTile)) return false;
    for (int k = 1; k <= steps; k++)
        tile.tileMouseDrag(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps);
    tile.tileMouseUp();
    return true;
}

// Runs a started edit-stack animation to its end on the program clock.
// Answers the number of ticks that stepped.
inline int runAnimation(CHeeschBase& tile, int maxTicks = 5000) {
    int stepped = 0;
    for (int i = 0; i < maxTicks && tile.isEditStackAnimating(); i++) {
        advanceClock();
        if (tile.tickUndoAnimation()) stepped++;
    }
    return stepped;
}

inline TilePoint vertex(const CHeeschBase& tile, int i) { return tile.m_masterTile.edges[i][0]; }

inline TilePoint point(const CHeeschBase& tile, int e, int j) { return tile.m_masterTile.edges[e][j]; }

inline TilePoint midpoint(const TilePoint& a, const TilePoint& b) {
    return TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
}

}  // namespace edit_test
