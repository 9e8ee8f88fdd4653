// Speed of the work done on every mouse-motion event of a drag (updateTile:
// constraints, dependent edges, copy transforms and the spline display copy)
// and on every change of the view (the visible-copy computation).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "base/ViewMapping.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/CTileRepeater.h"
#include "tile/heesch_base.h"

namespace {

// Two translation pairs on the default square; the block is the key tile and
// its neighbours across edge 1, edge 2 and their corner.
class BenchTTTT : public CHeeschBase {
public:
    BenchTTTT() {
        const TilePoint square[4] = {{0.35f, 0.35f}, {0.65f, 0.35f}, {0.65f, 0.65f}, {0.35f, 0.65f}};
        for (int i = 0; i < 4; i++) m_masterTile.edges[i][0] = square[i];
    }
    void computeCopyTransforms() override {
        const CTileGeometry& t = m_masterTile;
        const TilePoint v1 = t.edges[1][0], v2 = t.edges[2][0], v3 = t.edges[3][0];
        Matrix3x3 c0, c1, c2, c3;
        setIdentity(c0);
        setIdentity(c1);
        c1[2] = v2.h - v3.h, c1[5] = v2.v - v3.v;
        setIdentity(c3);
        c3[2] = v2.h - v1.h, c3[5] = v2.v - v1.v;
        multiplyMatrix(c3, c1, c2);
        setCopyMatrix(c0, 0);
        setCopyMatrix(c1, 1);
        setCopyMatrix(c2, 2);
        setCopyMatrix(c3, 3);
    }
};

// Every edge holds 600 points along a small wave, every other one smooth
// (so the spline smoothing has the most work and lowers its segments).
std::unique_ptr<BenchTTTT> makeFullTile(bool smooth) {
    std::unique_ptr<BenchTTTT> tile(new BenchTTTT);
    CTileGeometry& t = tile->m_masterTile;
    for (int e = 0; e < 2; e++) {
        const TilePoint a = t.edges[e][0], b = t.edges[e + 1][0];
        t.edgePointCount[e] = MAX_POINTS;
        for (int j = 1; j < MAX_POINTS; j++) {
            const float s = (float)j / MAX_POINTS;
            const float w = 0.02f * std::sin(s * 6.2831853f);
            t.edges[e][j] = TilePoint{a.h + s * (b.h - a.h) - w * (b.v - a.v) / 0.3f,
                                      a.v + s * (b.v - a.v) + w * (b.h - a.h) / 0.3f};
            t.pointType[e][j] = (smooth && j % 2) ? kSmoothPoint : kCornerPoint;
        }
    }
    tile->updateTile();
    return tile;
}

void BM_UpdateTile600PointEdges(benchmark::State& state) {
    auto tile = makeFullTile(state.range(0) != 0);
    for (auto _ : state) {
        tile->m_masterTile.edges[0][300].v += 1e-6f;  // a drag step
        tile->m_bGeometryChanged = 1;
        tile->updateTile();
        benchmark::DoNotOptimize(tile->m_displayTile.edgePointCount[2]);
    }
    state.SetLabel(state.range(0) ? "smooth points" : "corner points");
}
BENCHMARK(BM_UpdateTile600PointEdges)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A tile of 600-point edges with fewer smooth points, so the spline display
// copy gets its full 6 segments per interval where it can.
void BM_UpdateTileSparseSmoothPoints(benchmark::State& state) {
    auto tile = makeFullTile(false);
    CTileGeometry& t = tile->m_masterTile;
    for (int e = 0; e < 2; e++)
        for (int j = 1; j < MAX_POINTS; j += 60) t.pointType[e][j] = kSmoothPoint;
    for (auto _ : state) {
        t.edges[0][300].v += 1e-6f;
        tile->m_bGeometryChanged = 1;
        tile->updateTile();
        benchmark::DoNotOptimize(tile->m_displayTile.edgePointCount[0]);
    }
}
BENCHMARK(BM_UpdateTileSparseSmoothPoints)->Unit(benchmark::kMicrosecond);

void BM_ComputeVisibleTiles(benchmark::State& state) {
    auto tile = makeFullTile(true);
    view_zoom = state.range(0) / 10.0f;
    view_pan_x = view_pan_y = 0;
    computeViewForWindow(1280, 730);
    const float x0 = view_left < view_right ? view_left : view_right;
    const float x1 = view_left < view_right ? view_right : view_left;
    const float y0 = view_top < view_bottom ? view_top : view_bottom;
    const float y1 = view_top < view_bottom ? view_bottom : view_top;
    for (auto _ : state) {
        tile->computeVisibleTiles(x0, y0, x1, y1, false);
        benchmark::DoNotOptimize(tile->m_lastTileVisible);
    }
    state.counters["visible copies"] = tile->m_lastTileVisible + 1;
    view_zoom = 1;
    computeViewForWindow(1280, 730);
}
BENCHMARK(BM_ComputeVisibleTiles)->Arg(30)->Arg(10)->Arg(1)->ArgName("zoom_x10")->Unit(benchmark::kMicrosecond);

class CountingRepeater : public CTileRepeater {
public:
    void repeatTile(const Matrix3x3 m, int, int, CHeeschBase*) override { sum += m[2]; }
    float sum = 0;
};

void BM_TessellateWalk(benchmark::State& state) {
    auto tile = makeFullTile(true);
    view_zoom = state.range(0) / 10.0f;
    computeViewForWindow(1280, 730);
    tile->computeVisibleTiles(std::fmin(view_left, view_right), std::fmin(view_top, view_bottom),
                              std::fmax(view_left, view_right), std::fmax(view_top, view_bottom),
                              false);
    Matrix3x3 base;
    setIdentity(base);
    CountingRepeater rep;
    for (auto _ : state) {
        tile->tessellate(base, rep);
        benchmark::DoNotOptimize(rep.sum);
    }
    state.counters["visible copies"] = tile->m_lastTileVisible + 1;
    view_zoom = 1;
    computeViewForWindow(1280, 730);
}
BENCHMARK(BM_TessellateWalk)->Arg(30)->Arg(10)->Arg(1)->ArgName("zoom_x10")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
