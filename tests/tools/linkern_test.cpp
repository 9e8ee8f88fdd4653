// The tour solver: its problem reader, its tours (always valid, optimal on
// instances whose optimum is known) and the program's command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "linkern/LinKernighan.h"
#include "linkern/Tsplib.h"
#include "platform/RunProgram.h"
#include "support/TestSupport.h"

using linkern::Point;
using linkern::Problem;

namespace {

// Tests the tour solver at three levels: the text parser, the solver called directly, and the
// built program run as a separate process. Point lists are wrapped as a Problem for the direct
// calls or printed as problem text for the parser and the program. Tours are checked as
// permutations and by length, not by node order, because a closed tour has many equal spellings.
// Expected lengths come from an exact calculation on small inputs and from geometry on larger
// ones, so they do not depend on the solver.
Problem problemOf(const std::vector<Point>& points) {
    Problem p;
    p.nodes = points;
    return p;
}

// Coordinates are whole numbers from 0 up to range, and one seed gives the same points on every
// run with the same standard library. Another library may give other points, since the standard
// does not fix how the distribution draws its values.
std::vector<Point> randomPoints(int n, unsigned seed, double range = 1000) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, range);
    std::vector<Point> points((size_t)n);
    for (Point& p : points) p = Point{std::floor(u(rng)), std::floor(u(rng))};
    return points;
}

// The optimal tour length by dynamic programming over subsets (Held and
// Karp's recursion): best[S][j] is the shortest path from node 0 through S
// ending at j.
int64_t optimumByDynamicProgramming(const Problem& p) {
    const int n = (int)p.nodes.size();
    if (n <= 1) return 0;
    auto d = [&](int a, int b) { return linkern::euc2dDistance(p.nodes[(size_t)a], p.nodes[(size_t)b]); };
    // A quarter of the largest value, so that adding a distance to an unreached entry cannot
    // overflow.
    const int64_t kInf = INT64_MAX / 4;
    // Node 0 is the fixed start and has no bit; bit j - 1 stands for node j. With n = 12 there are
    // 2048 subsets, and each node more doubles the work, so this suits small instances only.
    const int full = 1 << (n - 1);  // subsets of nodes 1..n-1
    std::vector<int64_t> best((size_t)full * n, kInf);
    // The base case: a path straight from node 0 to j, whose subset holds just j.
    for (int j = 1; j < n; j++) best[(size_t)(1 << (j - 1)) * n + j] = d(0, j);
    // Adding a node sets another bit and so makes the subset's number larger. Counting upwards
    // therefore means that an entry is final before it is extended.
    for (int s = 1; s < full; s++)
        for (int j = 1; j < n; j++) {
            const int64_t here = best[(size_t)s * n + j];
            // Skips entries no path has reached, and those where the end node j is not in the
            // subset.
            if (here >= kInf || !(s & (1 << (j - 1)))) continue;
            for (int k = 1; k < n; k++) {
                // Node k has been visited already; going there again would not be a tour.
                if (s & (1 << (k - 1))) continue;
                int64_t& to = best[(size_t)(s | (1 << (k - 1))) * n + k];
                to = std::min(to, here + d(j, k));
            }
        }
    int64_t result = kInf;
    // Closes the tour from the last node back to node 0. For two nodes this gives the distance out
    // and back.
    for (int j = 1; j < n; j++) result = std::min(result, best[(size_t)(full - 1) * n + j] + d(j, 0));
    return result;
}

// Node numbers begin at firstIndex, so the same points can be written counted from 0 or from 1.
// Coordinates are printed without decimals, so points that must survive the trip exactly need
// whole coordinates.
std::string problemText(const std::vector<Point>& points, int firstIndex = 0) {
    std::string text = "NAME : test\nTYPE : TSP\nDIMENSION : " + std::to_string(points.size()) +
                       "\nEDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n";
    char line[100];
    for (size_t i = 0; i < points.size(); i++) {
        std::snprintf(line, sizeof line, "%d %.0f %.0f\n", (int)i + firstIndex, points[i].x, points[i].y);
        text += line;
    }
    return text + "EOF\n";
}

}  // namespace

// ---- the problem reader -------------------------------------------------------------

TEST(LinkernProblemReader, ReadsTheDesignersProblemAndOneNumberedFromOne) {
    const std::vector<Point> points{{1000, 1000}, {2000, 1500}, {1500, 2000}};
    for (int first : {0, 1}) {
        Problem p;
        std::string error;
        ASSERT_TRUE(linkern::parseTsplib(problemText(points, first), p, error)) << error;
        ASSERT_EQ(p.nodes.size(), 3u);
        EXPECT_EQ(p.name, "test");
        // Node 1 is the second point under either numbering: the parser's result is always indexed
        // from 0.
        EXPECT_EQ(p.nodes[1].x, 2000);
        EXPECT_EQ(p.nodes[2].y, 2000);
    }
    // The designer's own header, with its spacing and its comment line.
    const char* designer =
        "NAME : tessel.tsp\nCOMMENT : Tilvano fill problem\nTYPE : TSP\nDIMENSION : 2\n"
        "EDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n  0    1100    1200\n  1    1300    1200\nEOF\n";
    Problem p;
    std::string error;
    ASSERT_TRUE(linkern::parseTsplib(designer, p, error)) << error;
    EXPECT_EQ(p.nodes.size(), 2u);
}

TEST(LinkernProblemReader, DamagedProblemsAreRefusedAndChangeNothing) {
    // A std::string, so the cases below are joined as strings. The last one relies on this to
    // carry a zero byte in its middle, where a plain C string would end.
    const std::string head = "TYPE : TSP\nEDGE_WEIGHT_TYPE : EUC_2D\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no dimension", head + "NODE_COORD_SECTION\n0 1 1\nEOF\n"},
        {"negative dimension", head + "DIMENSION : -3\nNODE_COORD_SECTION\nEOF\n"},
        {"huge dimension", head + "DIMENSION : 99999999999\nNODE_COORD_SECTION\n"},
        {"dimension not a number", head + "DIMENSION : 3x\nNODE_COORD_SECTION\n"},
        {"two dimensions", head + "DIMENSION : 1\nDIMENSION : 1\nNODE_COORD_SECTION\n0 1 1\n"},
        {"other weight type", "DIMENSION : 1\nEDGE_WEIGHT_TYPE : GEO\nNODE_COORD_SECTION\n0 1 1\n"},
        {"other problem type", "TYPE : ATSP\nDIMENSION : 1\nEDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n0 1 1\n"},
        {"no section", head + "DIMENSION : 1\nEOF\n"},
        {"short section", head + "DIMENSION : 3\nNODE_COORD_SECTION\n0 1 1\n1 2 2\nEOF\n"},
        {"long section", head + "DIMENSION : 1\nNODE_COORD_SECTION\n0 1 1\n1 2 2\nEOF\n"},
        {"index repeated", head + "DIMENSION : 2\nNODE_COORD_SECTION\n0 1 1\n0 2 2\n"},
        {"index out of range", head + "DIMENSION : 2\nNODE_COORD_SECTION\n0 1 1\n2 2 2\n"},
        {"index negative", head + "DIMENSION : 2\nNODE_COORD_SECTION\n-1 1 1\n0 2 2\n"},
        {"index from two", head + "DIMENSION : 2\nNODE_COORD_SECTION\n2 1 1\n3 2 2\n"},
        {"coordinate nan", head + "DIMENSION : 1\nNODE_COORD_SECTION\n0 nan 1\n"},
        {"coordinate inf", head + "DIMENSION : 1\nNODE_COORD_SECTION\n0 1 inf\n"},
        {"coordinate huge", head + "DIMENSION : 1\nNODE_COORD_SECTION\n0 1e300 1\n"},
        {"coordinate text", head + "DIMENSION : 1\nNODE_COORD_SECTION\n0 one 1\n"},
        {"other section", head + "DIMENSION : 1\nEDGE_WEIGHT_SECTION\n0\n"},
        {"nul byte", head + "DIMENSION : 1\nNODE_COORD_SECTION\n0 1" + '\0' + " 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Problem p;
        // Fills the problem beforehand, so that a parser that clears or partly fills its output
        // before finding the damage is caught.
        p.name = "kept";
        p.nodes = {{5, 5}};
        std::string error;
        EXPECT_FALSE(linkern::parseTsplib(c.text, p, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(p.name, "kept");
        ASSERT_EQ(p.nodes.size(), 1u);
        EXPECT_EQ(p.nodes[0].x, 5);
    }
}

// ---- tours ----------------------------------------------------------------------------

TEST(LinkernSolver, TheTourIsAlwaysValidAlsoForDegenerateProblems) {
    const struct {
        const char* what;
        std::vector<Point> points;
    } cases[] = {
        {"no points", {}},
        {"one point", {{3, 4}}},
        {"two points", {{0, 0}, {30, 40}}},
        {"three points", {{0, 0}, {30, 40}, {60, 0}}},
        {"all equal", std::vector<Point>(40, Point{7, 7})},
        {"two places", [] {
             std::vector<Point> v;
             for (int i = 0; i < 30; i++) v.push_back(i % 2 ? Point{0, 0} : Point{100, 0});
             return v;
         }()},
        {"collinear", [] {
             std::vector<Point> v;
             for (int i = 0; i < 25; i++) v.push_back(Point{(double)((i * 7) % 25) * 10, 0});
             return v;
         }()},
    };
    linkern::SolveOptions options;
    // A modest number of kicks: these cases look for broken tours where distances are zero or
    // tied, which does not need a long search.
    options.kicks = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Problem p = problemOf(c.points);
        linkern::SolveStats stats;
        const std::vector<int> tour = linkern::solveTour(p, options, &stats);
        EXPECT_TRUE(linkern::isPermutation(tour, c.points.size()));
        // The solver's own count of the length must agree with one made afresh from the tour, or
        // its running total has drifted.
        EXPECT_EQ(stats.finalLength, linkern::tourLength(p, tour));
    }
    // Points on a line: the optimum runs out and back.
    std::vector<Point> line;
    // 7 and 25 have no common factor, so i * 7 % 25 takes each value from 0 to 24 once, out of
    // order. The points lie at 0 to 240, and the way out and back is 2 x 240 = 480.
    for (int i = 0; i < 25; i++) line.push_back(Point{(double)((i * 7) % 25) * 10, 0});
    const Problem p = problemOf(line);
    EXPECT_EQ(linkern::tourLength(p, linkern::solveTour(p, options)), 480);
}

// The solver is a heuristic, so matching the exact optimum is an expectation for small inputs, not
// a guarantee. A change to its search or its random numbers can show up here first.
TEST(LinkernSolver, FindsTheOptimumOfSmallRandomInstances) {
    for (int n = 4; n <= 12; n++)
        for (unsigned seed = 1; seed <= 4; seed++) {
            SCOPED_TRACE("n " + std::to_string(n) + " seed " + std::to_string(seed));
            // The instance seed mixes both loop values, for example 304 for seed 3 and n = 4, so
            // the 36 instances get different seeds.
            const Problem p = problemOf(randomPoints(n, seed * 100 + (unsigned)n));
            linkern::SolveOptions options;
            options.seed = seed;
            const std::vector<int> tour = linkern::solveTour(p, options);
            ASSERT_TRUE(linkern::isPermutation(tour, (size_t)n));
            EXPECT_EQ(linkern::tourLength(p, tour), optimumByDynamicProgramming(p));
        }
}

TEST(LinkernSolver, FindsTheOptimumOfEvenGridsAndCircles) {
    // An N-point grid with an even side has a tour of N steps of the spacing.
    for (auto [cols, rows] : {std::pair{4, 4}, {6, 8}, {10, 10}, {16, 12}}) {
        SCOPED_TRACE(std::to_string(cols) + " by " + std::to_string(rows));
        std::vector<Point> grid;
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < cols; c++) grid.push_back(Point{1000.0 + 20 * c, 500.0 + 20 * r});
        // Shuffled so that the order of the nodes does not already give a good tour. The 16 by 12
        // grid has 192 points and an optimum of 192 x 20 = 3840, since no step can be shorter than
        // the spacing.
        std::shuffle(grid.begin(), grid.end(), std::mt19937(7));
        const Problem p = problemOf(grid);
        EXPECT_EQ(linkern::tourLength(p, linkern::solveTour(p, linkern::SolveOptions{})),
                  (int64_t)cols * rows * 20);
    }
    // Points on a circle: the optimum visits them in angular order.
    for (int n : {7, 50, 300}) {
        SCOPED_TRACE("circle of " + std::to_string(n));
        std::vector<Point> circle;
        for (int i = 0; i < n; i++) {
            // 37 shares no factor with 7, 50 or 300, so each angle is used once while neighbours
            // on the circle lie far apart in the list.
            const double a = 2 * M_PI * ((i * 37) % n) / n;
            // Rounded to whole coordinates. With 300 points neighbours are about 84 apart on this
            // radius, so rounding cannot make two of them coincide.
            circle.push_back(Point{std::round(5000 + 4000 * std::cos(a)), std::round(5000 + 4000 * std::sin(a))});
        }
        std::vector<int> angular;
        for (int i = 0; i < n; i++) angular.push_back(i);
        // The angles run from -pi to pi, so the order starts at the left of the circle. The
        // starting point does not change a closed tour's length.
        std::sort(angular.begin(), angular.end(), [&](int a, int b) {
            return std::atan2(circle[a].y - 5000, circle[a].x - 5000) <
                   std::atan2(circle[b].y - 5000, circle[b].x - 5000);
        });
        const Problem p = problemOf(circle);
        EXPECT_EQ(linkern::tourLength(p, linkern::solveTour(p, linkern::SolveOptions{})),
                  linkern::tourLength(p, angular));
    }
}

TEST(LinkernSolver, TheSameSeedGivesTheSameTourAndKicksShortenIt) {
    const Problem p = problemOf(randomPoints(400, 99, 10000));
    linkern::SolveOptions options;
    options.seed = 5;
    options.kicks = 400;
    linkern::SolveStats stats;
    const std::vector<int> a = linkern::solveTour(p, options, &stats);
    // The second run passes no statistics, so this also shows that collecting them does not alter
    // the tour.
    EXPECT_EQ(a, linkern::solveTour(p, options));
    // The lengths must fall at both stages: local search improves on the starting tour, and the
    // kicks improve on local search. The comparisons are strict, so a stage that does nothing
    // fails.
    EXPECT_LT(stats.localOptLength, stats.startLength);
    EXPECT_LT(stats.finalLength, stats.localOptLength);
    EXPECT_EQ(stats.finalLength, linkern::tourLength(p, a));
    // Plain 2-opt from the same start is longer.
    linkern::SolveOptions twoOpt;
    twoOpt.maxDepth = 1;
    twoOpt.chained = false;
    EXPECT_LT(stats.finalLength, linkern::tourLength(p, linkern::solveTour(p, twoOpt)));
}

TEST(LinkernSolver, NeighbourListsHoldTheNearestNodes) {
    const std::vector<Point> points = randomPoints(300, 3);
    const auto lists = linkern::nearestNeighbours(points, 6);
    for (int i = 0; i < 300; i++) {
        // Finds the true neighbours by sorting the distances to the other 299 points.
        std::vector<std::pair<double, int>> all;
        for (int j = 0; j < 300; j++)
            if (j != i)
                all.push_back({std::hypot(points[i].x - points[j].x, points[i].y - points[j].y), j});
        std::sort(all.begin(), all.end());
        ASSERT_EQ(lists[(size_t)i].size(), 6u);
        // Compares distances, not node numbers: points at equal distance may be listed in either
        // order, and both are right.
        for (int k = 0; k < 6; k++)
            EXPECT_DOUBLE_EQ(std::hypot(points[i].x - points[lists[i][k]].x, points[i].y - points[lists[i][k]].y),
                             all[(size_t)k].first);
    }
}

// ---- the program ------------------------------------------------------------------------

namespace {

struct LinkernRun {
    platform::ProgramRun run;
    std::string tour, errors;
};

// Runs the program in a folder of its own and collects what it wrote. The folder is also the
// working directory, so the bare names tour.txt and p.tsp resolve inside it. Both outputs are
// copied into strings before the local folder object is destroyed.
LinkernRun runLinkern(const std::string& problem, std::vector<std::string> extra = {}) {
    platform::PrivateTempFolder folder("linkern-test");
    testing_support::writeWholeFile(folder.file("p.tsp"), problem);
    std::vector<std::string> argv{testing_support::solverProgram()};
    // The extra arguments come before the fixed ones, which matters for the bad command lines: a
    // bare -t is followed by -o, and an extra file name becomes a second problem file.
    argv.insert(argv.end(), extra.begin(), extra.end());
    argv.insert(argv.end(), {"-o", "tour.txt", "p.tsp"});
    LinkernRun r;
    r.run = platform::runProgram(argv, folder.path(), folder.file("stderr.txt"));
    r.tour = testing_support::readWholeFile(folder.file("tour.txt"));
    r.errors = testing_support::readWholeFile(folder.file("stderr.txt"));
    return r;
}

}  // namespace

TEST(LinkernProgram, WritesTheEdgeListTourInTourOrder) {
    // Four corners of a 30 by 40 rectangle, listed so that node order crosses it along the
    // diagonals. Those are 50 long, so that tour would be 50 + 30 + 50 + 30 = 160 against the
    // optimum of 140.
    const std::vector<Point> square{{1000, 1000}, {1030, 1040}, {1000, 1040}, {1030, 1000}};
    const LinkernRun r = runLinkern(problemText(square), {"-s", "3", "-t", "5"});
    ASSERT_TRUE(r.run.succeeded()) << r.errors;
    std::vector<int> from, to, length;
    int n = 0, m = 0, consumed = 0;
    const char* text = r.tour.c_str();
    // %n stores how many characters were read and is not counted in the result, hence 2 here and 3
    // below. Moving text on by that amount lets the next call continue where this one stopped.
    ASSERT_EQ(std::sscanf(text, "%d %d%n", &n, &m, &consumed), 2);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(m, 4);
    text += consumed;
    for (int i = 0; i < 4; i++) {
        int f, t, l;
        ASSERT_EQ(std::sscanf(text, "%d %d %d%n", &f, &t, &l, &consumed), 3);
        text += consumed;
        from.push_back(f), to.push_back(t), length.push_back(l);
    }
    for (int i = 0; i < 4; i++) {
        // Each edge must begin where the one before it ended, and the last must lead back to the
        // first. Together with the permutation check this proves a single closed tour.
        EXPECT_EQ(to[i], from[(i + 1) % 4]);
        EXPECT_EQ(length[i], linkern::euc2dDistance(square[from[i]], square[to[i]]));
    }
    EXPECT_TRUE(linkern::isPermutation(from, 4));
    EXPECT_EQ(length[0] + length[1] + length[2] + length[3], 140);  // 30 + 40 + 30 + 40
}

TEST(LinkernProgram, DamagedProblemsAndBadCommandLinesExitNonZeroWithoutASanitizerReport) {
    const std::string head = "TYPE : TSP\nEDGE_WEIGHT_TYPE : EUC_2D\n";
    // The dimension 2147483648 is one more than a 32-bit int can hold. The last entry is given its
    // length of 4, because otherwise its first zero byte would make it an empty string.
    const std::string problems[] = {
        "",
        head + "DIMENSION : 3\nNODE_COORD_SECTION\n0 1 1\n",
        head + "DIMENSION : 2\nNODE_COORD_SECTION\n0 1 1\n0 1 1\n",
        head + "DIMENSION : 2147483648\nNODE_COORD_SECTION\n0 1 1\n",
        head + "DIMENSION : 1\nNODE_COORD_SECTION\n0 -nan 4\n",
        head + "DIMENSION : 1\nNODE_COORD_SECTION\n9999999999999999999999 1 4\n",
        std::string("\0\0\0\xff", 4),
    };
    for (const std::string& problem : problems) {
        SCOPED_TRACE(problem.substr(0, 80));
        const LinkernRun r = runLinkern(problem);
        // Distinguishes an ordinary exit from death by a signal, which would also count as a
        // failure but mean a crash.
        EXPECT_TRUE(r.run.exited);
        EXPECT_NE(r.run.status, 0);
        EXPECT_NE(r.errors.find("linkern:"), std::string::npos) << r.errors;
        // A sanitizer report can also end the program with a non-zero status, so the status alone
        // does not show an orderly refusal; the error text has to be searched as well.
        EXPECT_EQ(r.errors.find("Sanitizer"), std::string::npos) << r.errors;
        EXPECT_EQ(r.errors.find("runtime error"), std::string::npos) << r.errors;
        EXPECT_TRUE(r.tour.empty());
    }
    const std::vector<std::vector<std::string>> commandLines{
        {"-t"}, {"-t", "-1"}, {"-s", "x"}, {"-r", "1.5"}, {"-q"}, {"extra.tsp"}};
    for (const auto& extra : commandLines) {
        // The problem itself is valid here, so a failure can come only from the command line.
        // Status 2 is required exactly, while a damaged problem may give any non-zero status.
        const LinkernRun r = runLinkern(problemText({{1, 1}, {2, 2}}), extra);
        EXPECT_TRUE(r.run.exited);
        EXPECT_EQ(r.run.status, 2) << extra[0];
        EXPECT_EQ(r.errors.find("Sanitizer"), std::string::npos) << r.errors;
    }
}
