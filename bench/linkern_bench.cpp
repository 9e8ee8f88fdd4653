// The tour solver on uniform random problems of 1,000, 5,000 and 10,000
// points (fixed seeds, coordinates 0..1,000,000): chained Lin-Kernighan
// with its default kicks, with the program's time bound of 3 seconds, and
// plain 2-opt with the same neighbour lists, each against the Held-Karp
// 1-tree bound.
//
// The bound comes from a subgradient ascent of 1-trees over the 16 nearest
// neighbours of every node (enough for the minimum trees of uniform points;
// the bound of the sparse graph may in principle lie a little above that of
// the complete one).  Counters: length, gap (per cent above the bound).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <random>
#include <vector>

#include "linkern/LinKernighan.h"
#include "linkern/Tsplib.h"

namespace {

linkern::Problem randomProblem(int n) {
    std::mt19937 rng((unsigned)n * 7919u);
    std::uniform_int_distribution<int> u(0, 1000000);
    linkern::Problem p;
    p.nodes.resize((size_t)n);
    for (auto& q : p.nodes) q = linkern::Point{(double)u(rng), (double)u(rng)};
    return p;
}

// The Held-Karp bound by Held, Wolfe and Crowder's subgradient steps.
double heldKarpBound(const linkern::Problem& p, double upperBound) {
    const int n = (int)p.nodes.size();
    const auto nbr = linkern::nearestNeighbours(p.nodes, 16);
    std::vector<std::vector<int>> adj((size_t)n);
    for (int i = 0; i < n; i++)
        for (int j : nbr[(size_t)i]) {
            adj[(size_t)i].push_back(j);
            adj[(size_t)j].push_back(i);
        }
    auto d = [&](int a, int b) { return (double)linkern::euc2dDistance(p.nodes[(size_t)a], p.nodes[(size_t)b]); };
    std::vector<double> pi((size_t)n, 0.0), key((size_t)n);
    std::vector<int> degree((size_t)n), parent((size_t)n);
    std::vector<char> done((size_t)n);
    double best = -1e300, lambda = 2.0;
    int sinceBetter = 0;
    for (int iter = 0; iter < 300 && lambda > 1e-4; iter++) {
        // Minimum spanning tree of nodes 1..n-1 (Prim), then node 0's two
        // cheapest edges.
        std::fill(key.begin(), key.end(), 1e300);
        std::fill(done.begin(), done.end(), 0);
        std::fill(degree.begin(), degree.end(), 0);
        using Item = std::pair<double, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
        double tree = 0;
        key[1] = 0;
        parent[1] = -1;
        heap.push({0, 1});
        while (!heap.empty()) {
            const auto [k, v] = heap.top();
            heap.pop();
            if (done[(size_t)v] || k > key[(size_t)v]) continue;
            done[(size_t)v] = 1;
            tree += k;
            if (parent[(size_t)v] >= 0) degree[(size_t)v]++, degree[(size_t)parent[(size_t)v]]++;
            for (int w : adj[(size_t)v]) {
                if (w == 0 || done[(size_t)w]) continue;
                const double c = d(v, w) + pi[(size_t)v] + pi[(size_t)w];
                if (c < key[(size_t)w]) key[(size_t)w] = c, parent[(size_t)w] = v, heap.push({c, w});
            }
        }
        std::vector<Item> zero;
        for (int w : adj[0]) zero.push_back({d(0, w) + pi[0] + pi[(size_t)w], w});
        std::sort(zero.begin(), zero.end());
        tree += zero[0].first + zero[1].first;
        degree[0] = 2, degree[(size_t)zero[0].second]++, degree[(size_t)zero[1].second]++;
        double piSum = 0, norm = 0;
        for (int i = 0; i < n; i++) piSum += pi[(size_t)i], norm += (degree[(size_t)i] - 2.0) * (degree[(size_t)i] - 2.0);
        const double bound = tree - 2 * piSum;
        if (bound > best + 1e-9) best = bound, sinceBetter = 0;
        else if (++sinceBetter >= 10) lambda /= 2, sinceBetter = 0;
        if (norm == 0) break;  // the 1-tree is a tour
        const double step = lambda * (upperBound - bound) / norm;
        for (int i = 0; i < n; i++) pi[(size_t)i] += step * (degree[(size_t)i] - 2);
    }
    return best;
}

struct Instance {
    linkern::Problem problem;
    double bound = 0;
};

const Instance& instance(int n) {
    static std::map<int, Instance> cache;
    auto it = cache.find(n);
    if (it != cache.end()) return it->second;
    Instance inst;
    inst.problem = randomProblem(n);
    const double tour = (double)linkern::tourLength(inst.problem, linkern::solveTour(inst.problem, {}));
    inst.bound = heldKarpBound(inst.problem, tour);
    return cache.emplace(n, std::move(inst)).first->second;
}

void report(benchmark::State& state, const Instance& inst, int64_t length) {
    state.counters["length"] = (double)length;
    state.counters["bound"] = inst.bound;
    state.counters["gap_percent"] = 100.0 * ((double)length / inst.bound - 1.0);
}

void BM_ChainedLinKernighan(benchmark::State& state) {
    const Instance& inst = instance((int)state.range(0));
    int64_t length = 0;
    for (auto _ : state) length = linkern::tourLength(inst.problem, linkern::solveTour(inst.problem, {}));
    report(state, inst, length);
}

void BM_ChainedLinKernighanTimeBound3s(benchmark::State& state) {
    const Instance& inst = instance((int)state.range(0));
    linkern::SolveOptions options;
    options.timeBound = 3;
    int64_t length = 0;
    for (auto _ : state) length = linkern::tourLength(inst.problem, linkern::solveTour(inst.problem, options));
    report(state, inst, length);
}

void BM_TwoOptNeighbourLists(benchmark::State& state) {
    const Instance& inst = instance((int)state.range(0));
    linkern::SolveOptions options;
    options.maxDepth = 1;
    options.chained = false;
    int64_t length = 0;
    for (auto _ : state) length = linkern::tourLength(inst.problem, linkern::solveTour(inst.problem, options));
    report(state, inst, length);
}

}  // namespace

BENCHMARK(BM_ChainedLinKernighan)->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ChainedLinKernighanTimeBound3s)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TwoOptNeighbourLists)->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
