// Small tile classes for the tests of the tile model: each places the copies
// of one block the way the corresponding tile type does, on the default
// square (0.35..0.65).
#pragma once

#include <memory>

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

namespace test_tiles {

inline void placeDefaultSquare(CHeeschBase& tile) {
    const TilePoint square[4] = {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}};
    tile.m_masterTile.numberEdges = 4;
    for (int i = 0; i < 4; i++) {
        tile.m_baseVertices[i] = square[i];
        tile.m_masterTile.edges[i][0] = square[i];
    }
    tile.m_tileOffset = TilePoint{0, 0};
    tile.m_bGeometryChanged = 1;
}

inline void translation(Matrix3x3 m, float dh, float dv) {
    setIdentity(m);
    m[2] = dh;
    m[5] = dv;
}

// Two pairs of opposite edges related by translations; the block is the
// key tile and its neighbours across edge 1, edge 2 and their corner.
class SquareTTTT : public CHeeschBase {
public:
    SquareTTTT() { placeDefaultSquare(*this); }
    int getTileType() override { return 4010; }
    void computeCopyTransforms() override {
        const CTileGeometry& t = m_masterTile;
        const TilePoint v1 = t.edges[1][0], v2 = t.edges[2][0], v3 = t.edges[3][0];
        Matrix3x3 c0, c1, c2, c3;
        setIdentity(c0);
        translation(c1, v2.h - v3.h, v2.v - v3.v);
        translation(c3, v2.h - v1.h, v2.v - v1.v);
        multiplyMatrix(c3, c1, c2);
        setCopyMatrix(c0, 0);
        setCopyMatrix(c1, 1);
        setCopyMatrix(c2, 2);
        setCopyMatrix(c3, 3);
    }
};

// Four centrally symmetric edges: copies by half turns about edge centres.
class SquareCCCC : public CHeeschBase {
public:
    SquareCCCC() {
        for (int i = 0; i < 4; i++) {
            m_masterTile.edgeType[i] = k2FoldEdge;
            m_masterTile.associatedEdge[i] = i;
        }
        placeDefaultSquare(*this);
    }
    int getTileType() override { return 4020; }
    void constrainVertices() override {}
    void computeCopyTransforms() override {
        Matrix3x3 c0, c2;
        setIdentity(c0);
        multiplyMatrix(m_edgeTransform[2], m_edgeTransform[3], c2);
        setCopyMatrix(c0, 0);
        setCopyMatrix(m_edgeTransform[1], 1);
        setCopyMatrix(c2, 2);
        setCopyMatrix(m_edgeTransform[2], 3);
    }
};

// Edges 0 and 2 a glide pair, 1 and 3 a translation pair: every other row of
// the tiling is mirrored.
class SquareGTGT : public CHeeschBase {
public:
    SquareGTGT() {
        const int types[4] = {kGlideEdge, kTranslationEdge, kGlideEdge, kTranslationEdge};
        const int partners[4] = {2, 3, 0, 1};
        for (int i = 0; i < 4; i++) {
            m_masterTile.edgeType[i] = types[i];
            m_masterTile.associatedEdge[i] = partners[i];
        }
        m_mainGlideAxisDirection = kXEqsZeroGlide;
        placeDefaultSquare(*this);
    }
    int getTileType() override { return 4060; }
    void computeCopyTransforms() override {
        const CTileGeometry& t = m_masterTile;
        const TilePoint v2 = t.edges[2][0], v3 = t.edges[3][0];
        Matrix3x3 c0, c1, c2;
        setIdentity(c0);
        translation(c1, v2.h - v3.h, v2.v - v3.v);
        multiplyMatrix(c1, m_edgeTransform[2], c2);
        setCopyMatrix(c0, 0);
        setCopyMatrix(c1, 1);
        setCopyMatrix(c2, 2);
        setCopyMatrix(m_edgeTransform[2], 3);
    }
};

// Gives the edges of a tile some shape: `perEdge` inner points on each
// independent edge, bulging sideways, every other one smooth when asked.
inline void shapeIndependentEdges(CHeeschBase& tile, int perEdge, float bulge, bool smooth) {
    CTileGeometry& t = tile.m_masterTile;
    const int n = t.numberEdges;
    for (int e = 0; e < n; e++) {
        if (t.associatedEdge[e] < e) continue;
        const TilePoint a = t.edges[e][0];
        const TilePoint b = t.edges[(e + 1) % n][0];
        const float nh = -(b.v - a.v), nv = b.h - a.h;
        int count = perEdge + 1;
        if (t.edgeType[e] == k2FoldEdge) count = perEdge + 2;  // room for the centre
        t.edgePointCount[e] = count;
        for (int j = 1; j < count; j++) {
            const float s = (float)j / count;
            // An odd wave about the chord midpoint keeps C edges consistent.
            const float w = bulge * (s - 0.5f) * (1 - s) * s * 4;
            t.edges[e][j] = TilePoint{a.h + s * (b.h - a.h) + w * nh, a.v + s * (b.v - a.v) + w * nv};
            t.pointType[e][j] = (smooth && j % 2 == 1) ? kSmoothPoint : kCornerPoint;
        }
    }
    tile.m_bGeometryChanged = 1;
}

}  // namespace test_tiles
