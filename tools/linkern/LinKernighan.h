// Chained Lin-Kernighan for EUC_2D problems.
//
// The tour starts along a space-filling curve.  Lin-Kernighan then improves
// it from every node whose don't-look bit is clear: a variable-depth move is
// a chain of flips (each replaces two tour edges by two others, so the path
// stays a tour), the added edges taken from each node's nearest neighbours,
// kept while the sum of removed minus added lengths stays positive, and the
// best closed prefix of the chain is kept.  The first levels try several
// neighbours, the deeper ones the best only.  Between the local searches a
// double-bridge kick joins three short segments of the tour in another
// order; the search repairs the tour around it, and the kick is taken back
// when the result is longer.  The kicks stop at their count or at the time
// bound, whichever comes first; the tour is a valid tour at every moment.
#pragma once

#include <cstdint>
#include <vector>

#include "linkern/Tsplib.h"

namespace linkern {

struct SolveOptions {
    uint64_t seed = 1;
    // Seconds of work at most (the kicks stop there); 0 or less: no bound.
    double timeBound = 0;
    // Number of kicks; negative: the default (the node count, at least 1000).
    long kicks = -1;
    // Neighbours per node considered for the added edges.
    int neighbours = 10;
    // Flips per move at most; 1 makes the search plain 2-opt.
    int maxDepth = 50;
    // Whether to kick at all (false: one local search only).
    bool chained = true;
};

struct SolveStats {
    int64_t startLength = 0;
    int64_t localOptLength = 0;  // after the first local search
    int64_t finalLength = 0;
    long kicksTried = 0;
    long kicksKept = 0;
};

// The k nearest other nodes of every node, nearest first (ties by number).
std::vector<std::vector<int>> nearestNeighbours(const std::vector<Point>& nodes, int k);

// A tour through every node of the problem: a permutation of 0..n - 1.
std::vector<int> solveTour(const Problem& problem, const SolveOptions& options,
                           SolveStats* stats = nullptr);

}  // namespace linkern
