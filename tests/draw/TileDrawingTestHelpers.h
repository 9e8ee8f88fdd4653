// Helpers of the tile and tessellation drawing tests: tiles with long wavy
// edges, solid textures, and the CPU side of "which copy holds this point".
#pragma once

#include <GL/glew.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/CTileRepeater.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace tile_drawing_test {

inline std::unique_ptr<CHeeschBase> makeTile(int code) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
    if (tile) tile->updateTile();
    return tile;
}

// Gives every independent edge of the key tile (and every C edge) `points`
// points on a sine wave across its chord, amplitude `amplitude` times the
// chord length, `waves` whole periods along the chord; more than one wave
// fades in and out towards the vertices (times sin(pi s)), so that the jags
// of neighbouring edges never cross.  The wave is odd about the chord's
// midpoint, so a C edge stays centrally symmetric.
inline void makeWavyEdges(CHeeschBase& tile, int points, float amplitude, int waves = 1) {
    CTileGeometry& t = tile.m_masterTile;
    const int n = t.numberEdges;
    for (int e = 0; e < n; e++) {
        const bool cEdge = t.edgeType[e] == k2FoldEdge;
        if (!(e < t.associatedEdge[e] || cEdge)) continue;
        const TilePoint a = t.edges[e][0];
        const TilePoint b = t.edges[(e + 1) % n][0];
        const float nh = -(b.v - a.v), nv = b.h - a.h;
        t.edgePointCount[e] = points;
        for (int j = 1; j < points; j++) {
            const float s = (float)j / points;
            float w = amplitude * std::sin(2 * 3.14159265f * waves * s);
            if (waves > 1) w *= std::sin(3.14159265f * s);
            t.edges[e][j] =
                TilePoint{a.h + s * (b.h - a.h) + w * nh, a.v + s * (b.v - a.v) + w * nv};
            t.pointType[e][j] = kCornerPoint;
        }
    }
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
}

// A record of `edges` edges of `points` points each: a regular polygon of
// radius r about (cx, cy) whose edges wave by `amplitude` of their length.
inline void makeWavyPolygon(CTileGeometry& record, int edges, int points, float cx, float cy,
                            float r, float amplitude) {
    record = CTileGeometry{};
    record.numberEdges = edges;
    TilePoint vertex[MAX_TILE_EDGES];
    for (int e = 0; e < edges; e++) {
        const float angle = 2 * 3.14159265f * e / edges;
        vertex[e] = TilePoint{cx + r * std::cos(angle), cy + r * std::sin(angle)};
    }
    for (int e = 0; e < edges; e++) {
        const TilePoint a = vertex[e], b = vertex[(e + 1) % edges];
        const float nh = -(b.v - a.v), nv = b.h - a.h;
        record.edgePointCount[e] = points;
        record.associatedEdge[e] = e;
        record.edgeType[e] = kNoEdge;
        for (int j = 0; j < points; j++) {
            const float s = (float)j / points;
            const float w = amplitude * std::sin(2 * 3.14159265f * s);
            record.edges[e][j] =
                TilePoint{a.h + s * (b.h - a.h) + w * nh, a.v + s * (b.v - a.v) + w * nv};
            record.pointType[e][j] = j == 0 ? kVertexPoint : kCornerPoint;
        }
    }
}

// All points of a record in outline order.
inline std::vector<TilePoint> outlineOf(const CTileGeometry& record) {
    std::vector<TilePoint> out;
    for (int e = 0; e < record.numberEdges; e++)
        for (int j = 0; j < record.edgePointCount[e]; j++) out.push_back(record.edges[e][j]);
    return out;
}

inline float segmentDistance(const TilePoint& p, const TilePoint& a, const TilePoint& b) {
    const float dx = b.h - a.h, dy = b.v - a.v;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((p.h - a.h) * dx + (p.v - a.v) * dy) / len2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const float qx = a.h + t * dx - p.h, qy = a.v + t * dy - p.v;
    return std::sqrt(qx * qx + qy * qy);
}

inline float distanceToOutline(const TilePoint& p, const std::vector<TilePoint>& outline) {
    float best = 1e30f;
    for (size_t k = 0; k < outline.size(); k++) {
        const float d = segmentDistance(p, outline[k], outline[(k + 1) % outline.size()]);
        if (d < best) best = d;
    }
    return best;
}

// The back buffer of a window of w x h pixels as RGB rows from the bottom,
// after glFinish.
inline std::vector<unsigned char> readWindowRGB(int w, int h) {
    std::vector<unsigned char> pixels((size_t)w * h * 3);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// A 1 x 1 texture of one colour, replacing the fragment colour.
inline GLuint makeSolidTexture(unsigned char r, unsigned char g, unsigned char b) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const unsigned char pixel[4] = {r, g, b, 255};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// The copies the tessellation walk visits, each with its placement and the
// display outline placed by it.
struct PlacedCopy {
    int block = 0, copy = 0;
    Matrix3x3 m, inverse;
    float box[4];
    std::vector<TilePoint> outline;
};

class PlacingRepeater : public CTileRepeater {
public:
    explicit PlacingRepeater(const std::vector<TilePoint>& outline) : m_outline(outline) {}
    void repeatTile(const Matrix3x3 m, int block, int copy, CHeeschBase*) override {
        PlacedCopy p;
        p.block = block;
        p.copy = copy;
        copyMatrix(m, p.m);
        invertMatrix(m, p.inverse);
        p.box[0] = p.box[1] = 1e30f;
        p.box[2] = p.box[3] = -1e30f;
        for (const TilePoint& q : m_outline) {
            TilePoint r = q;
            transformPoint(m, r);
            p.outline.push_back(r);
            p.box[0] = std::fmin(p.box[0], r.h);
            p.box[1] = std::fmin(p.box[1], r.v);
            p.box[2] = std::fmax(p.box[2], r.h);
            p.box[3] = std::fmax(p.box[3], r.v);
        }
        copies.push_back(std::move(p));
    }
    std::vector<PlacedCopy> copies;

private:
    const std::vector<TilePoint>& m_outline;
};

// The visible copies as the walk numbered them.
inline std::vector<PlacedCopy> placeVisibleCopies(CHeeschBase& tile) {
    const std::vector<TilePoint> outline = outlineOf(tile.m_displayTile);
    PlacingRepeater repeater(outline);
    Matrix3x3 identity;
    setIdentity(identity);
    tile.tessellate(identity, repeater);
    return repeater.copies;
}

// Index of the copy holding p by the inverse copy matrix and the even-odd
// test on the display outline; -1 when none, -2 when p lies within `margin`
// of an outline (no colour is expected there).
inline int copyHolding(const std::vector<PlacedCopy>& copies, const std::vector<TilePoint>& outline,
                       const TilePoint& p, float margin) {
    int holder = -1;
    for (size_t k = 0; k < copies.size(); k++) {
        const PlacedCopy& c = copies[k];
        if (p.h < c.box[0] - margin || p.h > c.box[2] + margin || p.v < c.box[1] - margin ||
            p.v > c.box[3] + margin)
            continue;
        if (distanceToOutline(p, c.outline) < margin) return -2;
        TilePoint local = p;
        transformPoint(c.inverse, local);
        if (pointInPolygon(local, outline.data(), (int)outline.size())) holder = (int)k;
    }
    return holder;
}

}  // namespace tile_drawing_test
