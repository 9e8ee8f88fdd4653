// The mesh fill of a polygon: the same inside as the outline, every outline
// point a corner, grid points only inside and clear of the sides, short
// triangles where a bare triangulation gives slivers across the tile, no
// mesh for an outline the triangulation refuses, and the same triangles
// over an outline whose points moved a little, only where they still fill
// it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "draw/FillMesh.h"
#include "geometry/MatrixAndGeomUtilities.h"

namespace {

const float kPi = 3.14159265f;

// A square of side 1 about (0.5, 0.5) whose sides wave by `amplitude` of
// their length, `points` points a side.
std::vector<TilePoint> wavySquare(int points, float amplitude) {
    const TilePoint corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<TilePoint> out;
    for (int e = 0; e < 4; e++) {
        const TilePoint a = corner[e], b = corner[(e + 1) % 4];
        for (int j = 0; j < points; j++) {
            const float s = (float)j / points, w = amplitude * std::sin(2 * kPi * s);
            out.push_back(TilePoint{a.h + s * (b.h - a.h) - w * (b.v - a.v), a.v + s * (b.v - a.v) + w * (b.h - a.h)});
        }
    }
    return out;
}

// An L of two unit squares' width, clockwise.
std::vector<TilePoint> clockwiseL() {
    return {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
}

double areaOf(const std::vector<TilePoint>& p) { return std::fabs(polygonArea(p.data(), (int)p.size())); }

double triangleArea(const TilePoint* t) {
    return std::fabs(((double)t[1].h - t[0].h) * ((double)t[2].v - t[0].v) -
                     ((double)t[2].h - t[0].h) * ((double)t[1].v - t[0].v)) / 2;
}

bool insideEvenOdd(const TilePoint& p, const std::vector<TilePoint>& poly) {
    return pointInPolygon(p, poly.data(), (int)poly.size());
}

float distanceToSides(const TilePoint& p, const std::vector<TilePoint>& poly) {
    float best = 1e30f;
    for (size_t i = 0; i < poly.size(); i++) {
        const TilePoint& a = poly[i];
        const TilePoint& b = poly[(i + 1) % poly.size()];
        const float dx = b.h - a.h, dy = b.v - a.v, len2 = dx * dx + dy * dy;
        const float t = std::max(0.0f, std::min(1.0f, ((p.h - a.h) * dx + (p.v - a.v) * dy) / len2));
        best = std::min(best, std::hypot(a.h + t * dx - p.h, a.v + t * dy - p.v));
    }
    return best;
}

struct MeshCase {
    const char* name;
    std::vector<TilePoint> outline;
};

std::vector<MeshCase> meshCases() {
    return {{"wavy square", wavySquare(50, 0.06f)},
            {"plain square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
            {"clockwise L", clockwiseL()}};
}

TEST(FillMesh, CoversExactlyTheOutlineWithEveryPointACorner) {
    for (const MeshCase& c : meshCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<TilePoint> corners = fillMeshTriangles(c.outline.data(), (int)c.outline.size());
        ASSERT_FALSE(corners.empty());
        ASSERT_EQ(corners.size() % 3, 0u);
        double area = 0;
        for (size_t t = 0; t < corners.size(); t += 3) {
            area += triangleArea(&corners[t]);
            const TilePoint centre{(corners[t].h + corners[t + 1].h + corners[t + 2].h) / 3,
                                   (corners[t].v + corners[t + 1].v + corners[t + 2].v) / 3};
            EXPECT_TRUE(insideEvenOdd(centre, c.outline)) << "triangle " << t / 3 << " lies outside";
        }
        // Inside triangles that do not overlap and add up to the area cover it.
        EXPECT_NEAR(area, areaOf(c.outline), 1e-5 * areaOf(c.outline));
        for (const TilePoint& p : c.outline) {
            const bool corner = std::any_of(corners.begin(), corners.end(), [&](const TilePoint& q) {
                return q.h == p.h && q.v == p.v;
            });
            EXPECT_TRUE(corner) << "outline point (" << p.h << ", " << p.v << ") moved or left out";
        }
        // The triangles' corners are the outline's points and the grid's.
        const std::vector<TilePoint> grid =
            fillMeshInteriorPoints(c.outline.data(), (int)c.outline.size(), kFillMeshStepsAcross);
        for (const TilePoint& q : corners) {
            const auto same = [&](const TilePoint& p) { return p.h == q.h && p.v == q.v; };
            EXPECT_TRUE(std::any_of(c.outline.begin(), c.outline.end(), same) ||
                        std::any_of(grid.begin(), grid.end(), same));
        }
    }
}

TEST(FillMesh, GridPointsLieInsideHalfAStepFromEverySide) {
    for (const MeshCase& c : meshCases()) {
        SCOPED_TRACE(c.name);
        for (int steps : {4, 8, 12}) {
            const std::vector<TilePoint> grid = fillMeshInteriorPoints(c.outline.data(), (int)c.outline.size(), steps);
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
            for (const TilePoint& p : c.outline)
                x0 = std::min(x0, p.h), x1 = std::max(x1, p.h), y0 = std::min(y0, p.v), y1 = std::max(y1, p.v);
            const float step = std::max(x1 - x0, y1 - y0) / steps;
            EXPECT_GT(grid.size(), 0u) << steps << " steps";
            for (const TilePoint& p : grid) {
                EXPECT_TRUE(insideEvenOdd(p, c.outline));
                EXPECT_GE(distanceToSides(p, c.outline), step / 2 * 0.999f);
            }
        }
    }
}

TEST(FillMesh, NoTriangleReachesFarAcrossAWavyTile) {
    // A bare triangulation of this outline joins points of opposite sides;
    // the mesh keeps every side of every triangle within a few grid steps.
    const std::vector<TilePoint> outline = wavySquare(50, 0.06f);
    const std::vector<TilePoint> corners = fillMeshTriangles(outline.data(), (int)outline.size());
    ASSERT_FALSE(corners.empty());
    const float step = 1.0f / kFillMeshStepsAcross;
    float longest = 0;
    for (size_t t = 0; t < corners.size(); t += 3)
        for (int k = 0; k < 3; k++) {
            const TilePoint& a = corners[t + k];
            const TilePoint& b = corners[t + (k + 1) % 3];
            longest = std::max(longest, std::hypot(a.h - b.h, a.v - b.v));
        }
    EXPECT_LT(longest, 2.5f * step);
}

TEST(FillMesh, RefusedOutlinesGiveNoMesh) {
    struct Refused {
        const char* name;
        std::vector<TilePoint> outline;
    };
    const std::vector<Refused> cases = {
        {"a triangle", {{0, 0}, {1, 0}, {0, 1}}},
        {"crossing sides", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
        {"a repeated point", {{0, 0}, {1, 0}, {1, 1}, {1, 0}, {0, 1}}},
        {"all on one line", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"a point on another side", {{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}}},
    };
    for (const Refused& c : cases)
        EXPECT_TRUE(fillMeshTriangles(c.outline.data(), (int)c.outline.size()).empty()) << c.name;
    EXPECT_TRUE(fillMeshTriangles(nullptr, 5).empty());
}

// The mesh's triangles fill exactly the outline: all inside, adding up to
// its area, every outline point a corner.
void expectFills(const std::vector<TilePoint>& corners, const std::vector<TilePoint>& outline) {
    ASSERT_FALSE(corners.empty());
    double area = 0;
    for (size_t t = 0; t < corners.size(); t += 3) {
        area += triangleArea(&corners[t]);
        const TilePoint centre{(corners[t].h + corners[t + 1].h + corners[t + 2].h) / 3,
                               (corners[t].v + corners[t + 1].v + corners[t + 2].v) / 3};
        EXPECT_TRUE(insideEvenOdd(centre, outline)) << "triangle " << t / 3 << " lies outside";
    }
    EXPECT_NEAR(area, areaOf(outline), 1e-5 * areaOf(outline));
    for (const TilePoint& p : outline)
        EXPECT_TRUE(std::any_of(corners.begin(), corners.end(),
                                [&](const TilePoint& q) { return q.h == p.h && q.v == p.v; }))
            << "outline point (" << p.h << ", " << p.v << ") left out";
}

// A U of width 1 whose arms stand `gap` apart, `points` points along each
// side of the slit.
std::vector<TilePoint> slitSquare(float gap, int points) {
    std::vector<TilePoint> out = {{0, 0}, {1, 0}, {1, 1}};
    const float x0 = 0.5f + gap / 2, x1 = 0.5f - gap / 2;
    for (int j = 0; j <= points; j++) out.push_back({x0, 1 - 0.8f * j / points});
    for (int j = points; j >= 0; j--) out.push_back({x1, 1 - 0.8f * j / points});
    out.push_back({0, 1});
    return out;
}

TEST(FillMesh, ARefitMeshTakesItsOutlineMovedALittleOnlyWhereItStillFillsIt) {
    const std::vector<TilePoint> wavy = wavySquare(50, 0.06f);
    const std::vector<TilePoint> slit = slitSquare(0.01f, 20);
    const float step = 1.0f / kFillMeshStepsAcross;
    struct Move {
        const char* name;
        const std::vector<TilePoint>* outline;
        std::vector<int> points;  // moved by (dx, dy)
        float dx, dy;
        bool refits;
    };
    // Point 13 of the slit square lies on its slit's right side, halfway down.
    const std::vector<Move> moves = {
        {"nothing moved", &wavy, {}, 0, 0, true},
        {"one point a little", &wavy, {30}, -0.0004f, 0.0003f, true},
        {"a run of points and one far along the outline", &wavy, {60, 61, 62, 150}, 0.0002f, -0.0002f, true},
        {"a point across the slit beside it", &slit, {13}, -0.02f, 0, false},
        {"a point farther than a quarter grid step", &wavy, {30}, 0.3f * step, 0, false},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        const std::vector<TilePoint>& outline = *m.outline;
        FillMesh mesh;
        ASSERT_TRUE(mesh.make(outline.data(), (int)outline.size()));
        const std::vector<TilePoint> made = mesh.corners();
        std::vector<TilePoint> moved = outline;
        for (int i : m.points) moved[(size_t)i].h += m.dx, moved[(size_t)i].v += m.dy;
        EXPECT_EQ(mesh.refit(moved.data(), (int)moved.size()), m.refits);
        if (m.refits) {
            expectFills(mesh.corners(), moved);
        } else {
            // Refused, the mesh stands as it was, for the outline as it was.
            EXPECT_EQ(mesh.corners().size(), made.size());
            EXPECT_TRUE(std::equal(made.begin(), made.end(), mesh.corners().begin(),
                                   [](const TilePoint& a, const TilePoint& b) { return a.h == b.h && a.v == b.v; }));
            EXPECT_TRUE(mesh.refit(outline.data(), (int)outline.size()));
            expectFills(mesh.corners(), outline);
        }
    }
    // Another outline, or none, is never refit.
    FillMesh mesh;
    ASSERT_TRUE(mesh.make(wavy.data(), (int)wavy.size()));
    EXPECT_FALSE(mesh.refit(wavy.data(), (int)wavy.size() - 1));
    EXPECT_FALSE(mesh.refit(nullptr, (int)wavy.size()));
    FillMesh refused;
    const std::vector<TilePoint> crossing = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    EXPECT_FALSE(refused.make(crossing.data(), 4));
    EXPECT_FALSE(refused.refit(crossing.data(), 4));
}

}  // namespace
