#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "draw/OutlineDetail.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "geometry/TileGeometry.h"

namespace {

// A square of side 1 whose four edges are sine waves of `amplitude` with
// `points` points each (vertices at the corners).
CTileGeometry wavySquare(int points, float amplitude) {
    static CTileGeometry record;
    record = CTileGeometry{};
    record.numberEdges = 4;
    const TilePoint corners[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    for (int e = 0; e < 4; e++) {
        const TilePoint a = corners[e], b = corners[e + 1];
        // Outward normal of a counter-clockwise square in y-up terms.
        const float nx = b.v - a.v, ny = -(b.h - a.h);
        record.edgePointCount[e] = points;
        for (int j = 0; j < points; j++) {
            const float t = (float)j / points;
            const float w = amplitude * std::sin(6.2831853f * 5 * t);
            record.edges[e][j] = {a.h + t * (b.h - a.h) + w * nx, a.v + t * (b.v - a.v) + w * ny};
        }
    }
    return record;
}

// The farthest any source point lies from the closed polyline through kept.
float farthestFromLoop(const std::vector<TilePoint>& source, const std::vector<TilePoint>& kept) {
    float worst = 0;
    for (const TilePoint& p : source) {
        float best = 1e30f;
        for (size_t k = 0; k < kept.size(); k++) {
            const TilePoint a = kept[k], b = kept[(k + 1) % kept.size()];
            const float dx = b.h - a.h, dy = b.v - a.v, l2 = dx * dx + dy * dy;
            float t = l2 > 0 ? ((p.h - a.h) * dx + (p.v - a.v) * dy) / l2 : 0;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            best = std::fmin(best, std::hypot(p.h - (a.h + t * dx), p.v - (a.v + t * dy)));
        }
        worst = std::fmax(worst, best);
    }
    return worst;
}

std::vector<TilePoint> allPoints(const CTileGeometry& record) {
    std::vector<TilePoint> all;
    for (int e = 0; e < record.numberEdges; e++)
        for (int j = 0; j < record.edgePointCount[e]; j++) all.push_back(record.edges[e][j]);
    return all;
}

}  // namespace

// At each zoom the outline keeps every vertex where its edges meet, stays
// within a quarter pixel of every point, and keeps fewer points the farther
// out the view is.
TEST(OutlineDetail, KeepsVerticesAndStaysWithinAQuarterPixelAtEachScale) {
    const CTileGeometry& record = wavySquare(600, 0.01f);
    const std::vector<TilePoint> all = allPoints(record);
    size_t previous = all.size() + 1;
    for (float pixelsPerUnit : {5120.0f, 512.0f, 170.0f, 51.2f}) {
        SCOPED_TRACE(pixelsPerUnit);
        OutlineDetail detail;
        const std::vector<TilePoint>& kept = detail.ofRecord(record, 1, pixelsPerUnit);
        ASSERT_EQ(detail.keptAt().size(), 4u);
        for (int e = 0; e < 4; e++) {
            const int at = detail.keptAt()[(size_t)e];
            ASSERT_GE(at, 0);
            EXPECT_EQ(kept[(size_t)at].h, record.edges[e][0].h);
            EXPECT_EQ(kept[(size_t)at].v, record.edges[e][0].v);
        }
        EXPECT_LE(farthestFromLoop(all, kept), 0.25f / pixelsPerUnit * 1.001f);
        EXPECT_LT(kept.size(), previous);
        previous = kept.size();
    }
    EXPECT_LT(previous, all.size() / 10);
}

// A closed outline with one kept point or none still keeps its shape (a
// run whose ends meet has no chord to measure against), and an open one
// keeps both its ends.
TEST(OutlineDetail, ClosedLoopsStayClosedAndOpenRunsKeepTheirEnds) {
    std::vector<TilePoint> circle;
    for (int k = 0; k < 400; k++)
        circle.push_back({std::cos(6.2831853f * k / 400), std::sin(6.2831853f * k / 400)});
    std::vector<TilePoint> out(circle.size());
    const int keepFirst[1] = {0};
    for (int keeps : {0, 1}) {
        const int n = simplifyOutline(circle.data(), (int)circle.size(), true, keepFirst, keeps,
                                      0.01f, out.data());
        EXPECT_GE(n, 8) << keeps;
        out.resize((size_t)n);
        EXPECT_LE(farthestFromLoop(circle, out), 0.0101f);
        out.resize(circle.size());
    }
    const int n = simplifyOutline(circle.data(), 100, false, nullptr, 0, 0.01f, out.data());
    EXPECT_EQ(out[0].h, circle[0].h);
    EXPECT_EQ(out[(size_t)n - 1].h, circle[99].h);
    EXPECT_EQ(out[(size_t)n - 1].v, circle[99].v);
}

// The outline is made again when the tile changes or the zoom does, and only
// then.
TEST(OutlineDetail, RenewsOnAChangeOfTheTileOrTheScaleOnly) {
    CTileGeometry record = wavySquare(200, 0.01f);
    OutlineDetail detail;
    detail.ofRecord(record, recordChangeKey(record), 512);
    detail.ofRecord(record, recordChangeKey(record), 512);
    EXPECT_EQ(detail.renewals(), 1u);
    const size_t near = detail.ofRecord(record, recordChangeKey(record), 1536).size();
    EXPECT_EQ(detail.renewals(), 2u);
    record.edges[1][50].h += 0.2f;
    const std::vector<TilePoint>& moved = detail.ofRecord(record, recordChangeKey(record), 1536);
    EXPECT_EQ(detail.renewals(), 3u);
    bool found = false;
    for (const TilePoint& p : moved) found |= p.h == record.edges[1][50].h;
    EXPECT_TRUE(found) << "the moved point stands out of its edge and must show";
    EXPECT_GT(near, 0u);
}
