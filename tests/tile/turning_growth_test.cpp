// The growth orders of the turning and triangle types, and the generator
// that writes them.
//
// Each type's growth order starts with fixed entries; the rest is generated
// from the type's own geometry by a walk over the copies of its tiling.  Copy
// by copy, every step goes to a copy not grown yet that shares an edge with
// the one before (any copy next to the grown ones when there is none),
// taking the one nearest the key tile, then the one touching the most grown
// copies, then the one that keeps the walk turning the way the fixed entries
// turn.  Types that grow in whole units (the blocks of C3C3C3C3, the rosettes
// of C3C3C6C6 and CC3C3C6C6) choose the next unit by the same ranking among
// the units next to the last one, and order its copies so that each step
// stays next to the one before where it can.  C3C3C grows in groups of the
// copies about one vertex, ring by ring of vertices about the key tile.
//
// The generated tables are committed as src/tile/TurnGrowthTables.cpp; the
// tests here regenerate every table and compare.  To write that file again:
//
//     TILVANO_PRINT_GROWTH_TABLES=1 ./tilvano_tests --gtest_filter=TurnGrowth.PrintTables
//
// and copy what it prints between its two marker lines into that file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/HeeschFactory.h"
#include "tile/types/TurnGrowthTables.h"
#include "tile/heesch_base.h"

namespace {

// ---- the tiling as a graph of copies -------------------------------------------------

struct Copy {
    int block, copy;
    std::vector<TilePoint> v;
    TilePoint centroid;
    double dist;   // of the centroid from the centre
    double angle;  // of the centroid about the centre, degrees
};

using Key = std::pair<long, long>;

Key keyOf(const TilePoint& p) { return Key(std::lround(p.h * 2000.0), std::lround(p.v * 2000.0)); }

class Tiling {
public:
    explicit Tiling(CHeeschBase& tile) {
        if (tile.m_bGeometryChanged) tile.updateTile();
        perBlock_ = tile.m_numTilesNeeded;
        float l1h = 0, l1v = 0, l2h = 0, l2v = 0;
        tile.getTranslationVectors(l1h, l1v, l2h, l2v);
        const CTileGeometry& t = tile.m_masterTile;
        centre_ = CHeeschBase::getTileCentroid(t);
        ringWidth_ = 0.5 * std::sqrt(std::fabs((double)l1h * l2v - (double)l1v * l2h));
        for (int b = 0; b < kNumTileBlocks; b++) {
            int i = 0, j = 0;
            CHeeschBase::getBlockLatticePosition(b, i, j);
            const double th = (double)i * l1h + (double)j * l2h;
            const double tv = (double)i * l1v + (double)j * l2v;
            for (int c = 0; c < perBlock_; c++) {
                Matrix3x3 m;
                tile.getCopyTransform(m, c);
                Copy k;
                k.block = b;
                k.copy = c;
                double sh = 0, sv = 0;
                for (int e = 0; e < t.numberEdges; e++) {
                    const TilePoint p = t.edges[e][0];
                    const TilePoint q{(float)(m[0] * p.h + m[1] * p.v + m[2] + th),
                                      (float)(m[3] * p.h + m[4] * p.v + m[5] + tv)};
                    k.v.push_back(q);
                    sh += q.h;
                    sv += q.v;
                }
                k.centroid = TilePoint{(float)(sh / t.numberEdges), (float)(sv / t.numberEdges)};
                const double dh = k.centroid.h - centre_.h, dv = k.centroid.v - centre_.v;
                k.dist = std::sqrt(dh * dh + dv * dv);
                k.angle = std::atan2(dv, dh) * 180.0 / M_PI;
                copies_.push_back(k);
            }
        }
        // Copies sharing an edge share the edge's two end vertices.
        std::map<std::pair<Key, Key>, std::vector<int>> edges;
        for (int n = 0; n < (int)copies_.size(); n++) {
            const std::vector<TilePoint>& v = copies_[n].v;
            for (size_t e = 0; e < v.size(); e++) {
                Key a = keyOf(v[e]), b = keyOf(v[(e + 1) % v.size()]);
                if (b < a) std::swap(a, b);
                edges[std::make_pair(a, b)].push_back(n);
            }
            for (const TilePoint& p : v) vertexCopies_[keyOf(p)].push_back(n);
        }
        adjacent_.assign(copies_.size(), {});
        for (const auto& entry : edges)
            for (int x : entry.second)
                for (int y : entry.second)
                    if (x != y) adjacent_[x].insert(y);
    }

    int index(int block, int copy) const { return block * perBlock_ + copy; }
    int perBlock() const { return perBlock_; }
    int size() const { return (int)copies_.size(); }
    const Copy& at(int n) const { return copies_[n]; }
    bool adjacent(int a, int b) const { return adjacent_[a].count(b) != 0; }
    const std::set<int>& neighbours(int n) const { return adjacent_[n]; }
    const std::map<Key, std::vector<int>>& vertexCopies() const { return vertexCopies_; }
    TilePoint centre() const { return centre_; }
    // Half the side of a square of the lattice cell's area.
    double ringWidth() const { return ringWidth_; }

private:
    double ringWidth_ = 1;
    int perBlock_ = 1;
    TilePoint centre_{0, 0};
    std::vector<Copy> copies_;
    std::vector<std::set<int>> adjacent_;
    std::map<Key, std::vector<int>> vertexCopies_;
};

// ---- the walk -----------------------------------------------------------------------

// How copies are grouped while they grow.
enum class Units {
    Copies,       // one copy at a time
    Blocks,       // whole blocks of copies, block after block
    Rosettes,     // the six copies about one six-fold centre: copies 6r..6r+5
    VertexGroups  // the copies not yet grown about one vertex of the tiling
};

struct GrowthRule {
    const char* name;
    int code;
    int colours;  // 0: the type's default colouring
    const GrowthTable* committed;
    const char* tableName;
    int count;
    std::vector<GrowthStep> prefix;
    Units units;
    int unitsUpTo;  // the units rule holds for the numbers below this; single copies after it
    std::vector<int> forcedBlocks;  // blocks grown whole first, in this order
};

double normalise(double a) {
    while (a <= -180) a += 360;
    while (a > 180) a -= 360;
    return a;
}

class Walk {
public:
    Walk(const Tiling& tiling, const GrowthRule& rule) : t_(tiling), rule_(rule) {
        grown_.assign(t_.size(), false);
    }

    std::vector<GrowthStep> run() {
        for (const GrowthStep& s : rule_.prefix) take(t_.index(s.block, s.copy));
        // The walk keeps turning the way the fixed entries turn.
        double turning = 0;
        for (size_t k = 1; k < order_.size(); k++)
            turning += normalise(t_.at(order_[k]).angle - t_.at(order_[k - 1]).angle);
        sense_ = turning < 0 ? -1 : 1;
        groupAngle_ = t_.at(order_.back()).angle;
        ringWidth_ = t_.ringWidth();
        size_t forced = 0;
        // The first forced blocks may already be grown by the fixed entries.
        while (forced < rule_.forcedBlocks.size() && blockGrown(rule_.forcedBlocks[forced]))
            forced++;
        while ((int)order_.size() < rule_.count) {
            const bool inUnits = (int)order_.size() < rule_.unitsUpTo;
            if (inUnits && forced < rule_.forcedBlocks.size()) {
                growPlannedUnit(unitCopies(t_.index(rule_.forcedBlocks[forced++], 0)));
                continue;
            }
            if (!inUnits || rule_.units == Units::Copies) {
                const int next = best(candidatesNear(order_.back()), order_.back());
                if (next < 0) break;
                take(next);
            } else if (rule_.units == Units::VertexGroups) {
                if (!growVertexGroup()) break;
            } else {
                // Finish a unit the fixed entries left open, else start the next.
                std::vector<int> open = unitCopies(order_.back());
                if (std::any_of(open.begin(), open.end(), [&](int n) { return !grown_[n]; })) {
                    growPlannedUnit(open);
                    continue;
                }
                const int next = nextUnit(open);
                if (next < 0) break;
                growPlannedUnit(unitCopies(next));
            }
        }
        std::vector<GrowthStep> steps;
        for (int n : order_)
            steps.push_back(GrowthStep{(uint8_t)t_.at(n).block, (uint8_t)t_.at(n).copy});
        return steps;
    }

private:
    void take(int n) {
        if (grown_[n]) return;
        grown_[n] = true;
        order_.push_back(n);
    }

    bool blockGrown(int block) const {
        for (int c = 0; c < t_.perBlock(); c++)
            if (!grown_[t_.index(block, c)]) return false;
        return true;
    }

    int grownNeighbours(int n) const {
        int k = 0;
        for (int m : t_.neighbours(n)) k += grown_[m] ? 1 : 0;
        return k;
    }

    // Lower is better: more grown neighbours, nearer the key tile, then the
    // smallest step onward in the walk's sense of turning.
    std::tuple<long, int, double> score(int n, int from) const {
        const double step = normalise(sense_ * (t_.at(n).angle - t_.at(from).angle));
        return std::make_tuple(std::lround(t_.at(n).dist * 1e4), -grownNeighbours(n),
                               step < -1e-6 ? step + 360 : step);
    }

    int best(const std::vector<int>& candidates, int from) const {
        int chosen = -1;
        for (int n : candidates)
            if (chosen < 0 || score(n, from) < score(chosen, from)) chosen = n;
        return chosen;
    }

    // Copies not grown yet next to n; when there are none, every copy not
    // grown next to the grown ones.
    std::vector<int> candidatesNear(int n) const {
        std::vector<int> out;
        for (int m : t_.neighbours(n))
            if (!grown_[m]) out.push_back(m);
        if (!out.empty()) return out;
        std::set<int> frontier;
        for (int g : order_)
            for (int m : t_.neighbours(g))
                if (!grown_[m]) frontier.insert(m);
        return std::vector<int>(frontier.begin(), frontier.end());
    }

    std::vector<int> unitCopies(int n) const {
        const Copy& c = t_.at(n);
        std::vector<int> out;
        if (rule_.units == Units::Rosettes) {
            const int first = c.copy / 6 * 6;
            for (int k = first; k < first + 6 && k < t_.perBlock(); k++)
                out.push_back(t_.index(c.block, k));
        } else {
            for (int k = 0; k < t_.perBlock(); k++) out.push_back(t_.index(c.block, k));
        }
        return out;
    }

    int unitOf(int n) const {
        const Copy& c = t_.at(n);
        return rule_.units == Units::Rosettes ? t_.index(c.block, c.copy / 6 * 6)
                                              : t_.index(c.block, 0);
    }

    // A unit is ranked as a copy is: by the grown copies it touches, the
    // distance of its centre from the key tile and the turn to it.
    std::tuple<long, int, double> unitScore(int unit, double fromAngle) const {
        std::set<int> touched;
        double h = 0, v = 0;
        const std::vector<int> copies = unitCopies(unit);
        for (int k : copies) {
            for (int m : t_.neighbours(k))
                if (grown_[m]) touched.insert(m);
            h += t_.at(k).centroid.h;
            v += t_.at(k).centroid.v;
        }
        h = h / copies.size() - t_.centre().h;
        v = v / copies.size() - t_.centre().v;
        const double angle = std::atan2(v, h) * 180.0 / M_PI;
        const double step = normalise(sense_ * (angle - fromAngle));
        return std::make_tuple(std::lround(std::sqrt(h * h + v * v) * 1e4), -(int)touched.size(),
                               step < -1e-6 ? step + 360 : step);
    }

    double unitAngle(const std::vector<int>& unit) const {
        double h = 0, v = 0;
        for (int k : unit) {
            h += t_.at(k).centroid.h;
            v += t_.at(k).centroid.v;
        }
        return std::atan2(v / unit.size() - t_.centre().v, h / unit.size() - t_.centre().h) *
               180.0 / M_PI;
    }

    // The next unit: one not grown at all next to the given unit (or, failing
    // that, next to any grown copy); answers one of its copies, or -1.
    int nextUnit(const std::vector<int>& unit) const {
        auto untouched = [&](int m) {
            for (int k : unitCopies(m))
                if (grown_[k]) return false;
            return true;
        };
        std::set<int> units;
        for (int k : unit)
            for (int m : t_.neighbours(k))
                if (untouched(m)) units.insert(unitOf(m));
        if (units.empty())
            for (int g : order_)
                for (int m : t_.neighbours(g))
                    if (untouched(m)) units.insert(unitOf(m));
        const double from = unitAngle(unit);
        int chosen = -1;
        for (int u : units)
            if (chosen < 0 || unitScore(u, from) < unitScore(chosen, from)) chosen = u;
        return chosen;
    }

    // Grows a whole unit in the order that best keeps every step next to the
    // one before: from the last copy grown into the unit, through it, and out
    // towards the unit that will follow.
    void growPlannedUnit(const std::vector<int>& unit) {
        std::vector<int> left;
        for (int n : unit)
            if (!grown_[n]) left.push_back(n);
        if (left.empty()) return;
        for (int n : left) grown_[n] = true;
        const int following = nextUnit(unit);
        for (int n : left) grown_[n] = false;
        std::vector<int> after = following >= 0 ? unitCopies(following) : std::vector<int>();
        const int last = order_.back();
        std::sort(left.begin(), left.end());
        std::vector<int> bestOrder;
        int bestLinks = -1;
        std::tuple<long, int, double> bestFirst;
        do {
            int links = t_.adjacent(left.front(), last) ? 1 : 0;
            for (size_t k = 1; k < left.size(); k++)
                links += t_.adjacent(left[k - 1], left[k]) ? 1 : 0;
            for (int m : after)
                if (t_.adjacent(left.back(), m)) {
                    links++;
                    break;
                }
            const auto first = score(left.front(), last);
            if (links > bestLinks || (links == bestLinks && first < bestFirst)) {
                bestLinks = links;
                bestFirst = first;
                bestOrder = left;
            }
        } while (std::next_permutation(left.begin(), left.end()));
        for (int n : bestOrder) {
            if ((int)order_.size() >= rule_.count) break;
            take(n);
        }
    }

    // Grows the copies of a unit, each next to the one before where it can.
    void growUnit(const std::vector<int>& unit) {
        std::vector<int> left;
        for (int n : unit)
            if (!grown_[n]) left.push_back(n);
        while (!left.empty() && (int)order_.size() < rule_.count) {
            const int last = order_.back();
            std::vector<int> touching;
            for (int n : left)
                if (t_.adjacent(n, last)) touching.push_back(n);
            const int next = best(touching.empty() ? left : touching, last);
            take(next);
            left.erase(std::find(left.begin(), left.end(), next));
        }
    }

    // Grows the copies not grown yet about one vertex of the tiling, ring
    // after ring of vertices about the key tile (rings half a lattice cell
    // wide): in the innermost ring that has a vertex where grown and new
    // copies meet, the next such vertex round in the walk's sense.
    bool growVertexGroup() {
        const TilePoint c = t_.centre();
        bool found = false;
        std::tuple<long, double, long> bestRank;
        std::vector<int> bestFresh;
        double bestAngle = 0;
        for (const auto& entry : t_.vertexCopies()) {
            std::vector<int> fresh;
            bool touchesGrown = false;
            for (int n : entry.second) {
                if (grown_[n])
                    touchesGrown = true;
                else
                    fresh.push_back(n);
            }
            if (!touchesGrown || fresh.empty()) continue;
            const double h = entry.first.first / 2000.0 - c.h,
                         v = entry.first.second / 2000.0 - c.v;
            const double dist = std::sqrt(h * h + v * v);
            const double angle = std::atan2(v, h) * 180.0 / M_PI;
            const double step = normalise(sense_ * (angle - groupAngle_));
            const auto rank =
                std::make_tuple((long)std::floor(dist / ringWidth_),
                                step < 1e-6 ? step + 360 : step, std::lround(dist * 1e4));
            if (!found || rank < bestRank) {
                bestRank = rank;
                bestFresh = fresh;
                bestAngle = angle;
                found = true;
            }
        }
        if (!found) return false;
        groupAngle_ = bestAngle;
        growUnit(bestFresh);
        return true;
    }

    const Tiling& t_;
    const GrowthRule& rule_;
    std::vector<bool> grown_;
    std::vector<int> order_;
    int sense_ = 1;
    double ringWidth_ = 1;
    double groupAngle_ = 0;
};

// ---- the rules of each type ----------------------------------------------------------

std::vector<GrowthStep> steps(const char* text) {
    std::vector<GrowthStep> out;
    const char* p = text;
    int b = 0, c = 0, used = 0;
    while (std::sscanf(p, " %d.%d%n", &b, &c, &used) == 2) {
        out.push_back(GrowthStep{(uint8_t)b, (uint8_t)c});
        p += used;
    }
    return out;
}

const std::vector<GrowthRule>& rules() {
    static const std::vector<GrowthRule> all = {
        {"C3C3C3C3",
         4110,
         0,
         &kGrowthC3C3C3C3,
         "kGrowthC3C3C3C3",
         255,
         steps(
             "0.0 0.1 0.2 4.1 4.2 4.0 3.2 3.0 3.1 1.2 1.0 1.1 8.0 8.1 8.2 7.0 7.1 7.2 5.1 5.0 5.2 "
             "17.1 17.2 17.0"),
         Units::Blocks,
         255,
         {}},
        {"C3C3C6C6",
         4120,
         0,
         &kGrowthC3C3C6C6,
         "kGrowthC3C3C6C6",
         255,
         steps(
             "0.0 0.5 0.4 0.3 0.2 0.1 8.5 8.0 8.1 8.2 8.3 8.4 7.0 7.1 7.2 7.3 7.4 7.5 5.1 5.2 5.3 "
             "5.4 5.5 5.0"),
         Units::Blocks,
         120,
         {0, 8, 7, 5, 4, 3, 1, 9, 24, 23, 22, 6, 18, 17, 16, 15, 14, 2, 10, 26}},
        {"CCC",
         3020,
         0,
         &kGrowthCCC,
         "kGrowthCCC",
         142,
         steps("0.0 3.1 4.0 4.1 5.0 0.1 7.0 8.1 8.0 1.1 1.0 2.1 2.0 13.1 14.0 14.1 3.0 15.0 15.1 "
               "16.0 16.1 17.0 17.1 18.0"),
         Units::Copies,
         0,
         {}},
        {"C4C4C",
         3030,
         0,
         &kGrowthC4C4C,
         "kGrowthC4C4C",
         255,
         steps("0.0 0.1 1.6 1.7 2.4 2.5 3.2 3.3 3.4 0.7 0.6 0.5 0.4 0.3 0.2 1.5 1.4 1.3 1.2 1.1 "
               "1.0 2.3 2.2 2.1"),
         Units::Copies,
         0,
         {}},
        {"GGC",
         3040,
         0,
         &kGrowthGGC,
         "kGrowthGGC",
         255,
         steps("0.0 3.1 3.0 3.3 1.2 0.3 8.2 7.3 7.0 0.1 0.2 4.3 3.2 15.3 14.2 14.1 14.0 14.3 2.2 "
               "2.1 1.0 1.1 8.0 8.1"),
         Units::Copies,
         0,
         {}},
        {"C6C6C",
         3060,
         0,
         &kGrowthC6C6C,
         "kGrowthC6C6C",
         255,
         steps("0.0 0.5 1.2 1.1 3.4 3.3 3.2 4.5 4.4 0.1 0.2 0.3 0.4 8.1 8.0 1.3 1.4 1.5 1.0 2.3 "
               "2.2 3.5 3.0 3.1"),
         Units::Copies,
         0,
         {}},
        {"C3C3C",
         3070,
         0,
         &kGrowthC3C3C,
         "kGrowthC3C3C",
         255,
         steps("0.0 0.5 3.1 3.3 4.4 4.2 4.1 4.3 17.4 17.2 5.5 5.0 5.2 5.4 7.5 7.0 0.3 0.1 0.2 0.4 "
               "8.5 8.0 1.3 1.1"),
         Units::VertexGroups,
         255,
         {}},
        {"C3C3C3C3C3C3",
         6110,
         0,
         &kGrowthC3C3C3C3C3C3,
         "kGrowthC3C3C3C3C3C3",
         255,
         steps("0.0 0.1 3.2 1.1 1.2 8.1 0.2 5.0 4.2 4.0 3.1 3.0 2.2 1.0 9.1 8.0 8.2 7.0 7.1"),
         Units::Copies,
         0,
         {}},
        {"C4C4C4C4C",
         5010,
         0,
         &kGrowthC4C4C4C4C,
         "kGrowthC4C4C4C4C",
         176,
         steps("0.0 3.1 4.2 5.3 5.2 0.1 0.2 0.3 3.2 3.3 3.0 4.3 4.0 4.1 5.0 5.1 6.0 6.3 7.0"),
         Units::Copies,
         0,
         {}},
        {"CC3C3C6C6Rosettes18",
         5050,
         3,
         &kGrowthCC3C3C6C6Rosettes18,
         "kGrowthCC3C3C6C6Rosettes18",
         255,
         steps("0.0 0.1 0.2 0.3 0.4 0.5 0.9 0.10 0.11 0.6 0.7 0.8 0.16 0.17 0.12 0.13 0.14 0.15 "
               "2.11 2.6 2.7 2.8 2.9 2.10"),
         Units::Rosettes,
         255,
         {}},
        {"CC3C3C6C6Rosettes6",
         5050,
         6,
         &kGrowthCC3C3C6C6Rosettes6,
         "kGrowthCC3C3C6C6Rosettes6",
         170,
         steps("0.0 0.1 0.2 0.3 0.4 0.5 3.3 3.4 3.5 3.0 3.1 3.2 1.4 1.5 1.0 1.1 1.2 1.3 8.5 8.0 "
               "8.1 8.2 8.3 8.4"),
         Units::Rosettes,
         170,
         {}},
    };
    return all;
}

std::unique_ptr<CHeeschBase> tileFor(const GrowthRule& rule) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(rule.code));
    if (tile && rule.colours) tile->setNumberColors(rule.colours);
    if (tile) tile->updateTile();
    return tile;
}

std::vector<GrowthStep> generate(const GrowthRule& rule) {
    auto tile = tileFor(rule);
    Tiling tiling(*tile);
    Walk walk(tiling, rule);
    return walk.run();
}

void printTables() {
    std::printf("----8<---- TurnGrowthTables.cpp\n");
    std::printf(
        "// Growth orders of the turning and triangle types (see TurnGrowthTables.h).\n"
        "// Written by the growth-table generator among the tile tests\n"
        "// (tests/tile/turning_growth_test.cpp); regenerate rather than edit.\n"
        "#include \"tile/TurnGrowthTables.h\"\n\nnamespace {\n");
    for (const GrowthRule& rule : rules()) {
        const std::vector<GrowthStep> s = generate(rule);
        std::printf("\n// %s: %d numbers.\nconst GrowthStep k%sSteps[] = {\n", rule.name,
                    (int)s.size(), rule.name);
        for (size_t i = 0; i < s.size(); i++) {
            if (i % 8 == 0) std::printf("    ");
            std::printf("{%d, %d},%s", s[i].block, s[i].copy,
                        (i % 8 == 7 || i + 1 == s.size()) ? "\n" : " ");
        }
        std::printf("};\n");
    }
    std::printf("\n}  // namespace\n\n");
    for (const GrowthRule& rule : rules())
        std::printf("const GrowthTable %s = tableOf(k%sSteps);\n", rule.tableName, rule.name);
    std::printf("----8<----\n");
}

}  // namespace

TEST(TurnGrowth, PrintTables) {
    if (!std::getenv("TILVANO_PRINT_GROWTH_TABLES"))
        GTEST_SKIP() << "set TILVANO_PRINT_GROWTH_TABLES";
    printTables();
}

// ---- the committed tables ---------------------------------------------------------------

TEST(TurnGrowth, CommittedTablesAreWhatTheGeneratorWrites) {
    for (const GrowthRule& rule : rules()) {
        SCOPED_TRACE(rule.name);
        const std::vector<GrowthStep> generated = generate(rule);
        ASSERT_EQ(rule.committed->count, (int)generated.size());
        for (int n = 0; n < rule.committed->count; n++) {
            EXPECT_EQ(rule.committed->steps[n].block, generated[n].block) << "number " << n;
            EXPECT_EQ(rule.committed->steps[n].copy, generated[n].copy) << "number " << n;
        }
    }
}

TEST(TurnGrowth, TablesStartWithTheFixedEntriesAndNumberDistinctCopies) {
    for (const GrowthRule& rule : rules()) {
        SCOPED_TRACE(rule.name);
        const GrowthTable& table = *rule.committed;
        EXPECT_EQ(table.count, rule.count);
        ASSERT_GE(table.count, (int)rule.prefix.size());
        for (size_t n = 0; n < rule.prefix.size(); n++) {
            EXPECT_EQ(table.steps[n].block, rule.prefix[n].block) << n;
            EXPECT_EQ(table.steps[n].copy, rule.prefix[n].copy) << n;
        }
        auto tile = tileFor(rule);
        std::set<std::pair<int, int>> seen;
        for (int n = 0; n < table.count; n++) {
            const GrowthStep& s = table.steps[n];
            EXPECT_LT(s.block, kNumTileBlocks) << n;
            EXPECT_LT(s.copy, tile->m_numTilesNeeded) << n;
            EXPECT_TRUE(seen.insert(std::make_pair(s.block, s.copy)).second)
                << "number " << n << " repeats";
        }
    }
}

// What the tile's own buildSpiralOrder writes: every number 0..N-1 held by
// exactly one copy and every other entry 255.
TEST(TurnGrowth, TilesWriteTheirTables) {
    for (const GrowthRule& rule : rules()) {
        SCOPED_TRACE(rule.name);
        auto tile = tileFor(rule);
        tile->m_lastOrderNumber = 77;
        tile->buildSpiralOrder(100);
        EXPECT_EQ(tile->m_lastOrderNumber, 77) << "left as it was";
        std::vector<int> holders(256, 0);
        for (int b = 0; b < kNumTileBlocks; b++)
            for (int c = 0; c < kMaxTileCopies; c++) holders[tile->getSpiralOrder(b, c)]++;
        for (int n = 0; n < rule.count; n++) EXPECT_EQ(holders[n], 1) << n;
        for (int n = rule.count; n < 255; n++) EXPECT_EQ(holders[n], 0) << n;
        for (int n = 0; n < rule.count; n++)
            EXPECT_EQ(
                tile->getSpiralOrder(rule.committed->steps[n].block, rule.committed->steps[n].copy),
                n);
    }
}

// The walk grows outward over neighbouring copies: each copy after the fixed
// entries shares an edge with one grown before it (a vertex, for the vertex
// groups of C3C3C), and nearly every step (all but a few for the types grown
// copy by copy) goes to a neighbour of the copy before.
TEST(TurnGrowth, GrowthStaysConnectedAndMostlyStepsToNeighbours) {
    const struct {
        const char* name;
        int maxJumps;
    } limits[] = {{"C3C3C3C3", 0},
                  {"C3C3C6C6", 12},
                  {"CCC", 10},
                  {"C4C4C", 2},
                  {"GGC", 5},
                  {"C6C6C", 2},
                  {"C3C3C", 60},
                  {"C3C3C3C3C3C3", 0},
                  {"C4C4C4C4C", 3},
                  {"CC3C3C6C6Rosettes18", 30},
                  {"CC3C3C6C6Rosettes6", 20}};
    for (const GrowthRule& rule : rules()) {
        SCOPED_TRACE(rule.name);
        auto tile = tileFor(rule);
        Tiling tiling(*tile);
        const GrowthTable& table = *rule.committed;
        std::vector<int> grown;
        int jumps = 0;
        for (int n = 0; n < table.count; n++) {
            const int k = tiling.index(table.steps[n].block, table.steps[n].copy);
            if (n >= (int)rule.prefix.size()) {
                bool touches = false;
                for (int g : grown) {
                    if (rule.units == Units::VertexGroups) {
                        for (const TilePoint& p : tiling.at(k).v)
                            for (const TilePoint& q : tiling.at(g).v)
                                touches |= keyOf(p) == keyOf(q);
                    } else {
                        touches |= tiling.adjacent(k, g);
                    }
                }
                EXPECT_TRUE(touches) << "number " << n;
            }
            if (n > 0) jumps += tiling.adjacent(k, grown.back()) ? 0 : 1;
            grown.push_back(k);
        }
        for (const auto& l : limits) {
            if (std::string(l.name) == rule.name) {
                EXPECT_LE(jumps, l.maxJumps);
            }
        }
    }
}

TEST(TurnGrowth, WholeUnitsGrowTogether) {
    // C3C3C3C3: 85 whole blocks of three.
    {
        const GrowthTable& t = kGrowthC3C3C3C3;
        std::set<int> blocks;
        for (int n = 0; n < t.count; n += 3) {
            EXPECT_EQ(t.steps[n + 1].block, t.steps[n].block) << n;
            EXPECT_EQ(t.steps[n + 2].block, t.steps[n].block) << n;
            blocks.insert(t.steps[n].block);
        }
        EXPECT_EQ(blocks.size(), 85u);
    }
    // C3C3C6C6: the first 120 numbers are 20 whole rosettes in the given
    // order of blocks.
    {
        const int order[20] = {0,  8, 7,  5,  4,  3,  1,  9, 24, 23,
                               22, 6, 18, 17, 16, 15, 14, 2, 10, 26};
        const GrowthTable& t = kGrowthC3C3C6C6;
        for (int r = 0; r < 20; r++) {
            std::set<int> copies;
            for (int k = 0; k < 6; k++) {
                EXPECT_EQ(t.steps[6 * r + k].block, order[r]) << r;
                copies.insert(t.steps[6 * r + k].copy);
            }
            EXPECT_EQ(copies.size(), 6u) << r;
        }
    }
    // CC3C3C6C6: rosette by rosette, in both colourings.
    for (const GrowthTable* t : {&kGrowthCC3C3C6C6Rosettes18, &kGrowthCC3C3C6C6Rosettes6}) {
        for (int n = 0; n + 6 <= t->count; n += 6) {
            std::set<int> copies;
            for (int k = 0; k < 6; k++) {
                EXPECT_EQ(t->steps[n + k].block, t->steps[n].block) << n;
                EXPECT_EQ(t->steps[n + k].copy / 6, t->steps[n].copy / 6) << n;
                copies.insert(t->steps[n + k].copy);
            }
            EXPECT_EQ(copies.size(), 6u) << n;
        }
    }
}
