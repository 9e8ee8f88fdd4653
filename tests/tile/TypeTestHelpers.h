// Helpers shared by the tests of the tile types: making a tile, small vector
// arithmetic on TilePoint, point comparisons that explain a failure, a view
// for the tiling check, a mouse gesture through the tile's own handlers, the
// shell globals the editing code reads, and the trip of a tile through its
// record.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CUndoStack.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/TilingCheck.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"

namespace type_test {

inline std::unique_ptr<CHeeschBase> make(int code) {
    return std::unique_ptr<CHeeschBase>(createHeeschTile(code));
}

// Vertex i of the key tile.
inline TilePoint V(const CHeeschBase& tile, int i) { return tile.m_masterTile.edges[i][0]; }

inline TilePoint sub(const TilePoint& a, const TilePoint& b) {
    return TilePoint{a.h - b.h, a.v - b.v};
}
inline TilePoint add(const TilePoint& a, const TilePoint& b) {
    return TilePoint{a.h + b.h, a.v + b.v};
}
inline TilePoint scale(const TilePoint& a, float k) { return TilePoint{a.h * k, a.v * k}; }
inline TilePoint mid(const TilePoint& a, const TilePoint& b) {
    return TilePoint{(a.h + b.h) / 2, (a.v + b.v) / 2};
}
inline double dot(const TilePoint& a, const TilePoint& b) {
    return (double)a.h * b.h + (double)a.v * b.v;
}
inline double cross(const TilePoint& a, const TilePoint& b) {
    return (double)a.h * b.v - (double)a.v * b.h;
}
inline double length(const TilePoint& d) { return std::sqrt(dot(d, d)); }
inline TilePoint apply(const Matrix3x3 m, const TilePoint& p) {
    return TilePoint{m[0] * p.h + m[1] * p.v + m[2], m[3] * p.h + m[4] * p.v + m[5]};
}
// The angle at b between the rays to a and c, in degrees.
inline double angleAt(const TilePoint& a, const TilePoint& b, const TilePoint& c) {
    const TilePoint u = sub(a, b), w = sub(c, b);
    return std::atan2(std::fabs(cross(u, w)), dot(u, w)) * 180.0 / M_PI;
}
// p turned counter-clockwise (x right, y up) about c, in double precision.
inline TilePoint turn(const TilePoint& p, const TilePoint& c, double degrees) {
    const double a = degrees * M_PI / 180.0;
    const double x = p.h - c.h, y = p.v - c.v;
    return TilePoint{(float)(c.h + std::cos(a) * x - std::sin(a) * y),
                     (float)(c.v + std::sin(a) * x + std::cos(a) * y)};
}
// The reflection of p in the line through a and b, worked in double.
inline TilePoint reflectInLine(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const double dh = (double)b.h - a.h, dv = (double)b.v - a.v;
    const double rh = (double)p.h - a.h, rv = (double)p.v - a.v;
    const double s = (rh * dh + rv * dv) / (dh * dh + dv * dv);
    return TilePoint{(float)(a.h + 2 * s * dh - rh), (float)(a.v + 2 * s * dv - rv)};
}

inline bool near(const TilePoint& a, const TilePoint& b, float tol = 1e-5f) {
    return std::fabs(a.h - b.h) <= tol && std::fabs(a.v - b.v) <= tol;
}
inline std::string str(const TilePoint& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.7g, %.7g)", p.h, p.v);
    return buf;
}
inline ::testing::AssertionResult samePoint(const TilePoint& a, const TilePoint& b,
                                            float tol = 1e-5f) {
    if (near(a, b, tol)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << str(a) << " is not " << str(b);
}

// Area of the vertex polygon of the key tile.
inline double vertexArea(const CHeeschBase& tile) {
    const CTileGeometry& t = tile.m_masterTile;
    double s = 0;
    for (int i = 0; i < t.numberEdges; i++)
        s += cross(t.edges[i][0], t.edges[(i + 1) % t.numberEdges][0]);
    return std::fabs(s) / 2;
}

inline bool isIndependent(const CTileGeometry& t, int e) { return t.associatedEdge[e] >= e; }

// The point at fraction f along the chord of edge e, pushed sideways by w
// times the chord's length.
inline TilePoint chordPoint(const CHeeschBase& tile, int e, float f, float w) {
    const CTileGeometry& t = tile.m_masterTile;
    const TilePoint a = t.edges[e][0], b = t.edges[(e + 1) % t.numberEdges][0];
    return TilePoint{a.h + f * (b.h - a.h) - w * (b.v - a.v),
                     a.v + f * (b.v - a.v) + w * (b.h - a.h)};
}

// Points of the key tile, over all its edges.
inline int keyPointCount(const CHeeschBase& tile) {
    int n = 0;
    for (int e = 0; e < tile.m_masterTile.numberEdges; e++)
        n += tile.m_masterTile.edgePointCount[e];
    return n;
}

// A TTTT tile whose edge 0 runs through the given corner points.
inline std::unique_ptr<CHeeschBase> ttttWithEdge0(const std::vector<TilePoint>& points) {
    auto tile = make(4010);
    tile->updateTile();
    CTileGeometry& t = tile->m_masterTile;
    t.edgePointCount[0] = (int)points.size() + 1;
    for (size_t j = 0; j < points.size(); j++) {
        t.edges[0][j + 1] = points[j];
        t.pointType[0][j + 1] = kCornerPoint;
    }
    tile->m_bGeometryChanged = 1;
    tile->updateTile();
    return tile;
}

// A view whose sides fall on no copy boundary of the default shapes: a copy
// that only touches a side is counted by the walk or not depending on the
// rounding of the accumulated block translation.
inline testing_support::TilingCheckOptions viewOffTheGrid() {
    testing_support::TilingCheckOptions o;
    o.view[0] = -0.43f;
    o.view[1] = -0.47f;
    o.view[2] = 1.41f;
    o.view[3] = 1.37f;
    return o;
}

// Presses at `from` with the click kind, moves to `to` in one step and
// releases: whether the press grabbed a point and the move was accepted.
inline bool pressDragRelease(CHeeschBase& tile, const TilePoint& from, const TilePoint& to,
                             int kind = 0) {
    uint8_t result = 255;
    if (!tile.tileMouseDown(from.h, from.v, kind, result, false)) return false;
    const bool moved = tile.tileMouseDrag(to.h, to.v);
    tile.tileMouseUp();
    return moved && result == 4;
}

// Puts the shell globals that the editing code reads into a known state for
// the object's life: the pick distance 0.005 (put back at the end), the
// generic test flag off and the undo order empty (emptied again at the end).
class EditingGlobals {
public:
    EditingGlobals() : savedTolerance_(hit_tolerance) {
        hit_tolerance = 0.005f;
        genericTestFlag = false;
        undo_order.clearUndoStack();
    }
    ~EditingGlobals() {
        hit_tolerance = savedTolerance_;
        undo_order.clearUndoStack();
    }
    EditingGlobals(const EditingGlobals&) = delete;
    EditingGlobals& operator=(const EditingGlobals&) = delete;

private:
    float savedTolerance_;
};

// ---- the tile record -------------------------------------------------------------

// The tile written as a record of the present version and read back: null
// when the reader refuses it (the report says why).
inline std::unique_ptr<CHeeschBase> throughRecord(CHeeschBase& tile, TileReadReport& report) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), &std::fclose);
    if (!file) {
        ADD_FAILURE() << "no temporary file for the record";
        return nullptr;
    }
    tile.writeTile(file.get(), kTileRecordVersion);
    std::rewind(file.get());
    int version = 0;
    return std::unique_ptr<CHeeschBase>(readTileFile(file.get(), version, &report));
}

// b has a's edges: the same point counts, points within tol and point types.
// Call it under ASSERT_NO_FATAL_FAILURE: a count that differs ends the test.
inline void expectSameEdges(const CTileGeometry& a, const CTileGeometry& b, float tol) {
    ASSERT_EQ(b.numberEdges, a.numberEdges);
    for (int e = 0; e < a.numberEdges; e++) {
        ASSERT_EQ(b.edgePointCount[e], a.edgePointCount[e]) << "edge " << e;
        for (int j = 0; j < a.edgePointCount[e]; j++) {
            EXPECT_TRUE(samePoint(b.edges[e][j], a.edges[e][j], tol)) << e << "." << j;
            EXPECT_EQ(b.pointType[e][j], a.pointType[e][j]) << e << "." << j;
        }
    }
}

// Every dependent edge is its partner carried by m_edgeTransform, its end
// vertices included, point for point and with the same point types: in the
// same order across a G edge, in reverse across the others.  A C edge is its
// own half turn about its fixed centre point.  Independent edges keep the
// identity.  tol bounds the distance of each carried point.
inline ::testing::AssertionResult dependentEdgesFollow(CHeeschBase& tile, const CTileGeometry& t,
                                                       float tol = 1e-5f) {
    const int n = t.numberEdges;
    for (int e = 0; e < n; e++) {
        Matrix3x3 E;
        tile.copyEdgeTransform(e, E);
        const int count = t.edgePointCount[e];
        const TilePoint ve = t.edges[e][0], vnext = t.edges[(e + 1) % n][0];
        const int type = t.edgeType[e];
        if (type == k2FoldEdge) {
            const int half = count / 2;
            const TilePoint centre = mid(ve, vnext);
            if (count < 2 || !near(t.edges[e][half], centre) || t.pointType[e][half] != kFixedPoint)
                return ::testing::AssertionFailure() << "C edge " << e << " lost its centre";
            if (!near(apply(E, ve), vnext) || !near(apply(E, centre), centre))
                return ::testing::AssertionFailure()
                       << "the transform of C edge " << e << " is not its half turn";
            for (int j = 1; j < count; j++) {
                const TilePoint image = apply(E, t.edges[e][count - j]);
                if (!near(t.edges[e][j], image, tol) ||
                    t.pointType[e][j] != t.pointType[e][count - j])
                    return ::testing::AssertionFailure()
                           << "point " << j << " of C edge " << e << " is " << str(t.edges[e][j])
                           << ", the half turn of its partner " << str(image);
            }
            continue;
        }
        const int p = t.associatedEdge[e];
        if (p > e) {
            Matrix3x3 identity;
            setIdentity(identity);
            if (!matricesNearlyEqual(E, identity, 0))
                return ::testing::AssertionFailure()
                       << "independent edge " << e << " has a transform";
            continue;
        }
        if (t.edgePointCount[p] != count)
            return ::testing::AssertionFailure() << "edge " << e << " has " << count
                                                 << " points, its partner " << t.edgePointCount[p];
        const bool sameOrder = type == kGlideEdge;
        const TilePoint startImage = apply(E, t.edges[p][0]);
        const TilePoint endImage = apply(E, t.edges[(p + 1) % n][0]);
        if (sameOrder ? !(near(startImage, ve, tol) && near(endImage, vnext, tol))
                      : !(near(startImage, vnext, tol) && near(endImage, ve, tol)))
            return ::testing::AssertionFailure()
                   << "the transform of edge " << e << " does not carry edge " << p
                   << "'s ends onto its own: " << str(startImage) << " " << str(endImage);
        for (int i = 1; i < count; i++) {
            const int k = sameOrder ? i : count - i;
            const TilePoint expected = apply(E, t.edges[p][i]);
            if (!near(t.edges[e][k], expected, tol) || t.pointType[e][k] != t.pointType[p][i])
                return ::testing::AssertionFailure()
                       << "point " << k << " of edge " << e << " is " << str(t.edges[e][k])
                       << ", its partner's image " << str(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace type_test
