// The fuzz entries of the tour solver's problem reader and of the fill
// path's tour reader.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/Assertion.h"
#include "fuzz/FuzzEntries.h"
#include "linkern/LinKernighan.h"
#include "linkern/Tsplib.h"
#include "tools/FillPathTools.h"

namespace fuzz_entry {
namespace {

#define FUZZ_RULE(expr) TV_ASSERT(expr, "fuzz entry")

const float kBlack[3] = {0, 0, 0};

// k lattice points, 16 to a row.
std::unique_ptr<fillPathTool> latticeOf(int k) {
    auto tool = std::make_unique<fillPathTool>(0, 0, kBlack, 1, false, false);
    std::vector<TilePoint> points((size_t)k);
    // Whole-number division gives the row: point 17 is column 1 of row 1, at (0.05, 0.05).
    for (int i = 0; i < k; i++) points[(size_t)i] = TilePoint{0.05f * (i % 16), 0.05f * (i / 16)};
    tool->setLatticePoints(points.data(), k);
    return tool;
}

std::string identityTour(int k) {
    std::string text = std::to_string(k) + " " + std::to_string(k) + "\n";
    // The remainder closes the loop: for k = 3 the edges run 0 1, 1 2, 2 0. With k = 0 the loop
    // never runs, so nothing is divided by zero.
    for (int i = 0; i < k; i++) text += std::to_string(i) + " " + std::to_string((i + 1) % k) + " 1\n";
    return text;
}

}  // namespace

void tsplib(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    linkern::Problem problem;
    // A marker: if it is still there after a refusal, the parser has not written a name into the
    // caller's problem.
    problem.name = "untouched";
    std::string error;
    if (!linkern::parseTsplib(text, problem, error)) {
        FUZZ_RULE(!error.empty());
        FUZZ_RULE(problem.name == "untouched" && problem.nodes.empty());
        return;
    }
    FUZZ_RULE(problem.nodes.size() <= (size_t)linkern::kMostNodes);
    // Larger problems have had their parse checked and go no further, which bounds the solving
    // done for one input.
    if (problem.nodes.size() > 2000) return;
    linkern::SolveOptions options;
    options.kicks = 20;
    linkern::SolveStats stats;
    const std::vector<int> tour = linkern::solveTour(problem, options, &stats);
    FUZZ_RULE(linkern::isPermutation(tour, problem.nodes.size()));
    // The length the solver reports must equal the one computed afresh from the tour it returned.
    FUZZ_RULE(stats.finalLength == linkern::tourLength(problem, tour));
    // What the solver writes, the fill path reads.
    char* written = nullptr;
    size_t length = 0;
    FILE* out = open_memstream(&written, &length);
    FUZZ_RULE(out && linkern::writeEdgeListTour(out, problem, tour));
    if (out) std::fclose(out);
    // The text is complete only after the close above, and is copied before the buffer is freed.
    const std::string edges(written ? written : "", length);
    std::free(written);
    if (problem.nodes.size() <= (size_t)fillPathTool::kMaxLatticePoints) {
        // Only the number of points has to match the tour; the lattice does not use the problem's
        // own coordinates.
        auto tool = latticeOf((int)problem.nodes.size());
        FUZZ_RULE(tool->readTSPTourText(edges));
    }
}

void tour(const uint8_t* data, size_t size) {
    // The first byte picks the number of points, 0 to 255, and the rest is the tour text. Empty
    // input means no points and no text.
    const int k = size > 0 ? data[0] : 0;
    const std::string text = size > 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : "";
    auto tool = latticeOf(k);
    // A known tour goes in first, so that a refused text can be shown to have left it alone.
    FUZZ_RULE(tool->readTSPTourText(identityTour(k)));
    const std::vector<int> before(tool->m_tour, tool->m_tour + k);
    if (!tool->readTSPTourText(text)) {
        FUZZ_RULE(!tool->lastTourError().empty());
        FUZZ_RULE(std::vector<int>(tool->m_tour, tool->m_tour + k) == before);
        return;
    }
    std::vector<char> seen((size_t)k, 0);
    for (int i = 0; i < k; i++) {
        const int v = tool->m_tour[i];
        // With k entries, each in range and none seen before, the tour visits every point once: 0,
        // 2, 2 for k = 3 fails at the third entry.
        FUZZ_RULE(v >= 0 && v < k && !seen[(size_t)v]);
        if (v >= 0 && v < k) seen[(size_t)v] = 1;
    }
    const int n = tool->getRenderPointCount();
    FUZZ_RULE(n >= 0 && n <= k);
}

}  // namespace fuzz_entry
