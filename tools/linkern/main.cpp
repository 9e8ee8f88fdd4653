// linkern: a tour through the points of an EUC_2D TSPLIB problem by chained
// Lin-Kernighan, written as an edge list.
//
//     linkern [-o tourfile] [-s seed] [-t seconds] [-r kicks] problem.tsp
//
// Without -o the tour goes to standard output.  A damaged problem, a bad
// option or a tour that cannot be written gives a message on standard error
// and a non-zero exit status (2 for the command line, 1 for the rest).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "linkern/LinKernighan.h"
#include "linkern/Tsplib.h"

namespace {

int usage(const char* why) {
    std::fprintf(stderr, "linkern: %s\n", why);
    std::fprintf(stderr, "usage: linkern [-o tourfile] [-s seed] [-t seconds] [-r kicks] problem.tsp\n");
    return 2;
}

bool parseNumber(const char* text, double& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text, &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

}  // namespace

int main(int argc, char** argv) {
    const char* outPath = nullptr;
    const char* problemPath = nullptr;
    linkern::SolveOptions options;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        double value = 0;
        if (a == "-o" || a == "-s" || a == "-t" || a == "-r") {
            if (i + 1 >= argc) return usage("an option lacks its value");
            const char* v = argv[++i];
            if (a == "-o") {
                outPath = v;
            } else if (!parseNumber(v, value)) {
                return usage("an option's value is not a number");
            } else if (a == "-s") {
                if (value < 0 || value > 1.8e19 || value != std::floor(value))
                    return usage("the seed is not a whole number from 0");
                options.seed = (uint64_t)value;
            } else if (a == "-t") {
                if (value <= 0 || value > 1e7) return usage("the time bound is not a positive number of seconds");
                options.timeBound = value;
            } else {
                if (value < 0 || value > 1e12 || value != std::floor(value))
                    return usage("the kick count is not a whole number from 0");
                options.kicks = (long)value;
            }
        } else if (!a.empty() && a[0] == '-') {
            return usage("unknown option");
        } else if (problemPath) {
            return usage("more than one problem file");
        } else {
            problemPath = argv[i];
        }
    }
    if (!problemPath) return usage("no problem file");

    linkern::Problem problem;
    std::string error;
    if (!linkern::readTsplibFile(problemPath, problem, error)) {
        std::fprintf(stderr, "linkern: %s: %s\n", problemPath, error.c_str());
        return 1;
    }
    linkern::SolveStats stats;
    const std::vector<int> tour = linkern::solveTour(problem, options, &stats);
    if (!linkern::isPermutation(tour, problem.nodes.size())) {
        std::fprintf(stderr, "linkern: internal error: the tour misses a node\n");
        return 1;
    }
    FILE* out = outPath ? std::fopen(outPath, "w") : stdout;
    if (!out) {
        std::fprintf(stderr, "linkern: cannot write %s: %s\n", outPath, std::strerror(errno));
        return 1;
    }
    bool ok = linkern::writeEdgeListTour(out, problem, tour);
    if (outPath) ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "linkern: cannot write the tour\n");
        return 1;
    }
    if (outPath)
        std::printf("linkern: %zu nodes, tour length %lld (%ld of %ld kicks kept)\n", problem.nodes.size(),
                    (long long)stats.finalLength, stats.kicksKept, stats.kicksTried);
    return 0;
}
