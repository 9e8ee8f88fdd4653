// The files of the tour solver: a TSPLIB problem of EUC_2D points in, an
// edge-list tour out.
//
// The problem reader takes the header lines "KEY : VALUE" (NAME, COMMENT,
// TYPE, DIMENSION, EDGE_WEIGHT_TYPE and any other key, whose value is
// ignored), then NODE_COORD_SECTION with DIMENSION entries "index x y" and
// an optional EOF.  TYPE must be TSP (or absent), EDGE_WEIGHT_TYPE EUC_2D.
// The indices are numbered from 0 (as the designer writes them) or from 1
// (as the published problems are): the smallest index chooses, and every
// index must then name one node exactly once.  Everything is checked before
// the problem is filled in; a damaged file gives false and a reason.
//
// The tour writer prints "n n", then one line "from to length" per tour
// edge in tour order, nodes counted from 0 in the order of the file, each
// length the EUC_2D distance (the Euclidean distance rounded to the nearest
// integer).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace linkern {

struct Point {
    double x = 0, y = 0;
};

struct Problem {
    std::string name;
    std::vector<Point> nodes;  // by node number, counted from 0
};

// The largest problem read, and the largest coordinate magnitude (so every
// distance and every tour length fits the integers used for them).
constexpr long kMostNodes = 1000000;
constexpr double kMostCoordinate = 1.0e8;

// Parses a whole problem file held in `text`.  On failure `out` is left as
// it was and `error` says why.
bool parseTsplib(const std::string& text, Problem& out, std::string& error);
// Reads the file at `path` (at most 256 MB) and parses it.
bool readTsplibFile(const char* path, Problem& out, std::string& error);

// EUC_2D: the Euclidean distance rounded to the nearest integer.
int64_t euc2dDistance(const Point& a, const Point& b);

// True when `tour` names every node of 0..nodeCount - 1 exactly once.
bool isPermutation(const std::vector<int>& tour, size_t nodeCount);

// The sum of the EUC_2D lengths of the closed tour.
int64_t tourLength(const Problem& problem, const std::vector<int>& tour);

// Writes the edge-list tour; false when the stream reports an error.
bool writeEdgeListTour(FILE* file, const Problem& problem, const std::vector<int>& tour);

}  // namespace linkern
