// The growth order tables of the glide, hexagon and pentagon types.
//
// Each type fixes the first entries of its table; the rest of every table
// was generated from the type's own default geometry by the walk below and
// is committed as src/tile/CHeesch<type>_growth.inc.  The tests regenerate
// each table and compare, and check the properties the growth animation
// relies on.  To write the tables again (after a change of a type's copies or
// lattice), run
//
//   GLIDE_GROWTH_TABLES_OUT=<folder> tilvano_tests --gtest_filter='GlideGrowthTables.*'
//
// which writes one <type>_growth.inc per type into the folder.
//
// The walk.  All copies of the 225 blocks are placed at the default shape.
// Copies that share an edge are neighbours; the ring of a copy is its
// distance from the key tile counted over copies that share at least a
// vertex.  From the fixed start, each next copy is an unvisited neighbour of
// the current one, taken from the innermost ring, then the one that advances
// least about the key tile's centre in the type's turning sense, then the
// one touching most copies already placed.  When the current copy has no
// such neighbour the walk jumps to the unvisited copy of the innermost ring
// that touches most placed copies.  The square tiling of GGCC grows as a
// square spiral: each ring is finished before the next is begun, the walk
// entering the next ring through a corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tile/HeeschFactory.h"
#include "tile/TypeTestHelpers.h"
#include "tile/heesch_base.h"

namespace {

using type_test::make;

typedef std::pair<int, int> Cell;  // (block, copy)

struct GrowthRule {
    int code;
    const char* name;
    int length;
    // +1: counter-clockwise in the matrix builders' sense; -1 the other way
    // (which the growth animation shows as clockwise).
    int sense;
    bool squareSpiral;
    std::vector<Cell> start;  // the fixed first entries, number 0 first
};

const std::vector<GrowthRule>& growthRules() {
    static const std::vector<GrowthRule> s = {
        {4070, "GGCC", 255, -1, true,
         {{0, 0}, {5, 0},  {0, 1},  {1, 2},  {1, 1},  {1, 0},  {0, 3},  {4, 2},  {5, 3},
          {18, 3}, {18, 0}, {5, 1},  {0, 2},  {8, 3},  {9, 0},  {9, 3},  {10, 2}, {10, 1},
          {10, 0}, {1, 3},  {3, 2},  {4, 1},  {17, 0}, {17, 1}, {17, 2}}},
        {6010, "TTTTTT", 242, -1, false,
         {{0, 0}, {0, 1}, {1, 2}, {3, 1}, {3, 2}, {4, 1}, {0, 2}, {7, 0}, {8, 2}, {8, 0},
          {1, 1}, {1, 0}, {2, 2}, {3, 0}, {15, 1}, {4, 0}, {4, 2}, {5, 0}, {5, 1}}},
        {6020, "TCCTCC", 110, -1, false,
         {{0, 0}, {0, 4}, {0, 5}, {3, 4}, {3, 3}, {0, 1}, {0, 3}, {7, 0}, {7, 5}, {1, 2},
          {1, 1}, {2, 2}, {3, 5}, {3, 0}, {3, 1}, {3, 2}, {5, 5}, {0, 2}, {7, 1}}},
        {6030, "TGGTCC", 255, -1, false,
         {{0, 0}, {0, 10}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 7}, {0, 9}, {1, 3}, {0, 11},
          {3, 8}, {3, 6}, {3, 5}, {5, 11}, {5, 10}, {5, 9}, {0, 5}, {0, 6}, {0, 8}}},
        {6050, "TG1G1TG2G2", 255, -1, false,
         {{0, 0}, {0, 5}, {3, 4}, {3, 3}, {0, 1}, {0, 3}, {0, 4}, {5, 2}, {5, 1}, {4, 2},
          {3, 5}, {3, 0}, {3, 1}, {3, 2}, {1, 5}, {0, 2}, {7, 1}, {7, 0}, {7, 5}}},
        {6060, "TG1G2TG2G1", 140, -1, false,
         {{0, 0}, {0, 5}, {3, 4}, {3, 3}, {0, 1}, {0, 3}, {0, 4}, {5, 2}, {5, 1}, {4, 2},
          {3, 5}, {3, 0}, {3, 1}, {3, 2}, {1, 5}, {0, 2}, {7, 1}, {7, 0}, {7, 5}}},
        {6040, "G1CG2G1G2C", 255, -1, false,
         {{0, 0}, {0, 11}, {3, 6}, {3, 5}, {0, 1}, {0, 5}, {0, 6}, {0, 7}, {0, 10}, {3, 7},
          {3, 11}, {3, 0}, {3, 1}, {3, 4}, {0, 2}, {0, 4}, {7, 1}, {7, 0}, {7, 11}}},
        {5020, "TCCTC", 255, -1, false,
         {{0, 0}, {0, 4}, {5, 2}, {0, 5}, {3, 4}, {3, 3}, {3, 2}, {0, 1}, {0, 3}, {7, 0},
          {7, 5}, {6, 1}, {6, 0}, {5, 3}, {5, 1}, {4, 2}, {3, 5}, {3, 0}, {3, 1}}},
        {5030, "TGGTC", 255, 1, false,
         {{0, 0}, {0, 3}, {0, 2}, {0, 1}, {0, 11}, {0, 10}, {1, 4}, {0, 9}, {0, 7}, {0, 4},
          {5, 10}, {5, 11}, {3, 5}, {3, 6}, {3, 8}, {2, 5}, {1, 2}, {1, 3}, {1, 7}}},
        {5040, "G1G2G1G2C", 121, -1, false,
         {{0, 0}, {0, 4}, {0, 5}, {0, 6}, {0, 11}, {3, 5}, {3, 4}, {0, 1}, {0, 2}, {0, 3},
          {7, 2}, {7, 1}, {7, 0}, {7, 11}, {7, 10}, {0, 7}, {0, 10}, {3, 7}, {3, 6}}},
    };
    return s;
}

// ---- the copies of the 225 blocks and how they touch -----------------------------

struct CopyGraph {
    int copies = 0;  // per block
    std::vector<std::vector<TilePoint>> outline;  // vertices, by index block * copies + copy
    std::vector<TilePoint> centre;
    std::vector<std::vector<int>> edgeNeighbours, vertexNeighbours;
    std::vector<int> ring;

    int index(const Cell& c) const { return c.first * copies + c.second; }
    Cell cell(int i) const { return Cell(i / copies, i % copies); }
    int size() const { return (int)outline.size(); }
};

typedef std::pair<long, long> Key;
Key keyOf(double h, double v) { return Key(std::lround(h * 1000), std::lround(v * 1000)); }

bool close(const TilePoint& a, const TilePoint& b) {
    return std::fabs(a.h - b.h) < 1e-3 && std::fabs(a.v - b.v) < 1e-3;
}

void addUnique(std::vector<int>& list, int x) {
    if (std::find(list.begin(), list.end(), x) == list.end()) list.push_back(x);
}

CopyGraph buildCopyGraph(CHeeschBase& tile) {
    CopyGraph g;
    if (tile.m_bGeometryChanged) tile.updateTile();
    float l1h, l1v, l2h, l2v;
    tile.getTranslationVectors(l1h, l1v, l2h, l2v);
    g.copies = tile.m_numTilesNeeded;
    std::vector<std::vector<TilePoint>> shapes(g.copies);
    for (int c = 0; c < g.copies; c++) {
        TilePoint v[MAX_TILE_EDGES];
        const int n = tile.getCopyVertices(v, c);
        shapes[c].assign(v, v + n);
    }
    for (int b = 0; b < kNumTileBlocks; b++) {
        int i = 0, j = 0;
        CHeeschBase::getBlockLatticePosition(b, i, j);
        const double dh = (double)i * l1h + (double)j * l2h;
        const double dv = (double)i * l1v + (double)j * l2v;
        for (int c = 0; c < g.copies; c++) {
            std::vector<TilePoint> pts;
            double sh = 0, sv = 0;
            for (const TilePoint& p : shapes[c]) {
                pts.push_back(TilePoint{(float)(p.h + dh), (float)(p.v + dv)});
                sh += p.h + dh;
                sv += p.v + dv;
            }
            g.centre.push_back(TilePoint{(float)(sh / pts.size()), (float)(sv / pts.size())});
            g.outline.push_back(pts);
        }
    }
    // Chords by their midpoints and copies by their vertices, with the
    // neighbouring grid cells searched so that rounding cannot split a match.
    struct Chord {
        int copy;
        TilePoint a, b;
    };
    std::map<Key, std::vector<Chord>> chords;
    std::map<Key, std::vector<int>> corners;
    for (int k = 0; k < g.size(); k++) {
        const std::vector<TilePoint>& pts = g.outline[k];
        const int n = (int)pts.size();
        for (int e = 0; e < n; e++) {
            const TilePoint a = pts[e], b = pts[(e + 1) % n];
            chords[keyOf((a.h + b.h) / 2.0, (a.v + b.v) / 2.0)].push_back(Chord{k, a, b});
            corners[keyOf(a.h, a.v)].push_back(k);
        }
    }
    g.edgeNeighbours.assign(g.size(), {});
    g.vertexNeighbours.assign(g.size(), {});
    for (int k = 0; k < g.size(); k++) {
        const std::vector<TilePoint>& pts = g.outline[k];
        const int n = (int)pts.size();
        for (int e = 0; e < n; e++) {
            const TilePoint a = pts[e], b = pts[(e + 1) % n];
            const Key m = keyOf((a.h + b.h) / 2.0, (a.v + b.v) / 2.0);
            const Key v = keyOf(a.h, a.v);
            for (long dx = -1; dx <= 1; dx++)
                for (long dy = -1; dy <= 1; dy++) {
                    auto ci = chords.find(Key(m.first + dx, m.second + dy));
                    if (ci != chords.end())
                        for (const Chord& ch : ci->second)
                            if (ch.copy != k && ((close(ch.a, b) && close(ch.b, a)) ||
                                                 (close(ch.a, a) && close(ch.b, b))))
                                addUnique(g.edgeNeighbours[k], ch.copy);
                    auto vi = corners.find(Key(v.first + dx, v.second + dy));
                    if (vi != corners.end())
                        for (int other : vi->second)
                            if (other != k) {
                                const std::vector<TilePoint>& q = g.outline[other];
                                for (const TilePoint& p : q)
                                    if (close(p, a)) addUnique(g.vertexNeighbours[k], other);
                            }
                }
        }
    }
    g.ring.assign(g.size(), -1);
    std::deque<int> queue;
    g.ring[0] = 0;
    queue.push_back(0);
    while (!queue.empty()) {
        const int k = queue.front();
        queue.pop_front();
        for (int o : g.vertexNeighbours[k])
            if (g.ring[o] < 0) {
                g.ring[o] = g.ring[k] + 1;
                queue.push_back(o);
            }
    }
    return g;
}

bool shareEdge(const CopyGraph& g, const Cell& a, const Cell& b) {
    const std::vector<int>& n = g.edgeNeighbours[g.index(a)];
    return std::find(n.begin(), n.end(), g.index(b)) != n.end();
}

// ---- the walk ----------------------------------------------------------------------

std::vector<Cell> generateGrowthOrder(CHeeschBase& tile, const GrowthRule& rule) {
    const CopyGraph g = buildCopyGraph(tile);
    const double twoPi = 2 * M_PI;
    std::vector<Cell> order = rule.start;
    std::vector<char> visited(g.size(), 0);
    for (const Cell& c : order) visited[g.index(c)] = 1;
    const TilePoint c0 = g.centre[0];
    auto angleOf = [&](int k) {
        return std::atan2((double)g.centre[k].v - c0.v, (double)g.centre[k].h - c0.h);
    };
    auto contacts = [&](int k) {
        int n = 0;
        for (int o : g.edgeNeighbours[k]) n += visited[o];
        return n;
    };
    while ((int)order.size() < rule.length) {
        const int cur = g.index(order.back());
        const double a0 = angleOf(cur);
        // The turn from the current copy to k in the walk's sense, in
        // (0, 2 pi]: a copy straight ahead of the centre comes last.
        auto advance = [&](int k) {
            double a = std::fmod((angleOf(k) - a0) * rule.sense, twoPi);
            if (a < 0) a += twoPi;
            return a > 1e-6 ? a : twoPi;
        };
        int innermost = -1;
        for (int k = 0; k < g.size(); k++)
            if (!visited[k] && g.ring[k] >= 0 && (innermost < 0 || g.ring[k] < innermost))
                innermost = g.ring[k];
        if (innermost < 0) break;
        int best = -1;
        if (rule.squareSpiral) {
            const bool ringDone = g.ring[cur] < innermost;
            const std::vector<int>& near = ringDone ? g.vertexNeighbours[cur] : g.edgeNeighbours[cur];
            for (int k : near) {
                if (visited[k] || g.ring[k] != innermost) continue;
                if (best < 0 || std::make_pair(advance(k), -contacts(k)) <
                                    std::make_pair(advance(best), -contacts(best)))
                    best = k;
            }
        } else {
            int lowest = -1;
            for (int k : g.edgeNeighbours[cur])
                if (!visited[k] && (lowest < 0 || g.ring[k] < lowest)) lowest = g.ring[k];
            if (lowest >= 0 && lowest <= innermost + 1)
                for (int k : g.edgeNeighbours[cur]) {
                    if (visited[k]) continue;
                    const auto key = std::make_tuple(g.ring[k], advance(k), -contacts(k));
                    if (best < 0 ||
                        key < std::make_tuple(g.ring[best], advance(best), -contacts(best)))
                        best = k;
                }
        }
        if (best < 0) {
            // A jump: the current copy is walled in, or the next copies lie
            // outside the blocks.
            for (int k = 0; k < g.size(); k++) {
                if (visited[k] || g.ring[k] != innermost) continue;
                if (best < 0 || std::make_pair(-contacts(k), advance(k)) <
                                    std::make_pair(-contacts(best), advance(best)))
                    best = k;
            }
        }
        if (best < 0) break;
        visited[best] = 1;
        order.push_back(g.cell(best));
    }
    return order;
}

// The committed table of the tile: the (block, copy) of each order number.
std::vector<Cell> committedOrder(CHeeschBase& tile) {
    tile.buildSpiralOrder(100);
    std::vector<Cell> order;
    for (int n = 0; n < 255; n++) {
        int found = 0;
        for (int b = 0; b < kNumTileBlocks; b++)
            for (int c = 0; c < kMaxTileCopies; c++)
                if (tile.mapBlockTile2Number[b][c] == n) {
                    if (found == 0) order.push_back(Cell(b, c));
                    found++;
                }
        EXPECT_LE(found, 1) << "order number " << n << " is given twice";
        if (found == 0) break;
    }
    return order;
}

}  // namespace

TEST(GlideGrowthTables, WriteTablesWhenAsked) {
    const char* folder = std::getenv("GLIDE_GROWTH_TABLES_OUT");
    if (!folder) GTEST_SKIP() << "set GLIDE_GROWTH_TABLES_OUT to write the tables";
    for (const GrowthRule& rule : growthRules()) {
        auto tile = make(rule.code);
        ASSERT_TRUE(tile);
        const std::vector<Cell> order = generateGrowthOrder(*tile, rule);
        const std::string path = std::string(folder) + "/CHeesch" + rule.name + "_growth.inc";
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_TRUE(f) << path;
        std::fprintf(f,
                     "// Growth order of %s: {block, copy} of order numbers 0..%d.  The first\n"
                     "// %d entries are fixed; the rest are generated from the default tile\n"
                     "// (tests/tile/glide_growth_tables_test.cpp).\n",
                     rule.name, (int)order.size() - 1, (int)rule.start.size());
        for (size_t i = 0; i < order.size(); i++)
            std::fprintf(f, "{%d, %d},%s", order[i].first, order[i].second,
                         (i % 8 == 7 || i + 1 == order.size()) ? "\n" : " ");
        std::fclose(f);
    }
}

TEST(GlideGrowthTables, CommittedTablesAreTheWalkOfTheDefaultTile) {
    for (const GrowthRule& rule : growthRules()) {
        SCOPED_TRACE(rule.name);
        auto tile = make(rule.code);
        ASSERT_TRUE(tile);
        const std::vector<Cell> generated = generateGrowthOrder(*tile, rule);
        const std::vector<Cell> committed = committedOrder(*tile);
        EXPECT_EQ(committed, generated);
    }
}

TEST(GlideGrowthTables, TablesStartAsFixedAndHaveTheirLength) {
    for (const GrowthRule& rule : growthRules()) {
        SCOPED_TRACE(rule.name);
        auto tile = make(rule.code);
        const std::vector<Cell> order = committedOrder(*tile);
        ASSERT_EQ((int)order.size(), rule.length);
        for (size_t i = 0; i < rule.start.size(); i++)
            EXPECT_EQ(order[i], rule.start[i]) << "order number " << i;
        // Every other entry of the table stays empty.
        int used = 0;
        for (int b = 0; b < kNumTileBlocks; b++)
            for (int c = 0; c < kMaxTileCopies; c++) {
                const int n = tile->mapBlockTile2Number[b][c];
                if (n == 255) continue;
                used++;
                EXPECT_LT(c, tile->m_numTilesNeeded) << "block " << b;
            }
        EXPECT_EQ(used, rule.length);
    }
}

TEST(GlideGrowthTables, WalksRunOutwardThroughNeighbours) {
    for (const GrowthRule& rule : growthRules()) {
        SCOPED_TRACE(rule.name);
        auto tile = make(rule.code);
        const CopyGraph g = buildCopyGraph(*tile);
        const std::vector<Cell> order = committedOrder(*tile);
        ASSERT_FALSE(order.empty());
        int apart = 0, backwards = 0, inward = 0, maxRing = 0;
        const TilePoint c0 = g.centre[0];
        for (size_t i = 1; i < order.size(); i++) {
            const int a = g.index(order[i - 1]), b = g.index(order[i]);
            if (!shareEdge(g, order[i - 1], order[i])) apart++;
            const double t0 = std::atan2(g.centre[a].v - c0.v, g.centre[a].h - c0.h);
            const double t1 = std::atan2(g.centre[b].v - c0.v, g.centre[b].h - c0.h);
            double turn = std::remainder(t1 - t0, 2 * M_PI) * rule.sense;
            if (turn < -1e-6) backwards++;
            if (g.ring[b] < g.ring[a]) inward++;
            maxRing = std::max(maxRing, g.ring[b]);
        }
        if (rule.squareSpiral) {
            // A corner step into each ring, and a few jumps across copies
            // that lie outside the blocks.
            EXPECT_LE(apart, 12);
            EXPECT_EQ(inward, 0);
        } else {
            EXPECT_LE(apart, 0);
            EXPECT_LE(inward, 8);
        }
        EXPECT_LE(backwards, (int)order.size() / 10) << "the walk keeps its turning sense";
        // A compact patch: no deeper than a disc of the same number of tiles
        // would need, with room for the ragged rings.
        EXPECT_LE(maxRing, 12);
    }
}
