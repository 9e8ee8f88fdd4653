// Fill paths: the lattice and its TSPLIB problem, the solver run in its own
// folder with the real linkern, the tour reader's checks, the render path
// and its pen flags; the scan-line fill's lines, inset and joined runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "tile/heesch_base.h"
#include "tools/FillPathTools.h"
#include "tools/ToolFactory.h"

namespace fs = std::filesystem;
using platform::DialogScript;

namespace {

const float kBlack[3] = {0, 0, 0};

// A tile whose key tile and display outline are the polygon, its corners
// shared out over (at most) four edges, as a tile has at most seven.
std::unique_ptr<CHeeschBase> polygonTile(const std::vector<TilePoint>& pts) {
    auto tile = std::make_unique<CHeeschBase>();
    const int n = (int)pts.size(), edges = std::min(n, 4);
    for (CTileGeometry* t : {&tile->m_masterTile, &tile->m_displayTile}) {
        t->numberEdges = edges;
        for (int e = 0; e < edges; e++) t->edgePointCount[e] = 0;
        for (int i = 0; i < n; i++) {
            const int e = i * edges / n;
            t->edges[e][t->edgePointCount[e]++] = pts[(size_t)i];
        }
    }
    return tile;
}

std::unique_ptr<CHeeschBase> rectTile(float x0, float y0, float x1, float y1) {
    return polygonTile({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// Two blocks joined along the bottom by a strip below the first lattice row.
const std::vector<TilePoint> kTwoBlocks = {{0.1f, 0.1f},  {0.9f, 0.1f}, {0.9f, 0.5f},
                                           {0.6f, 0.5f},  {0.6f, 0.13f}, {0.4f, 0.13f},
                                           {0.4f, 0.5f},  {0.1f, 0.5f}};

// Dialogs scripted, the real solver, and TMPDIR pointing at a folder of the
// test's own, so that every temporary folder can be seen to go.
class FillPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        DialogScript::enable();
        DialogScript::clear();
        fillPathTool::setSolverProgram(testing_support::solverProgram());
        m_tmp = testing_support::tempPath("fill-path-tmp");
        fs::remove_all(m_tmp);
        fs::create_directories(m_tmp);
        const char* old = std::getenv("TMPDIR");
        m_oldTmp = old ? old : "";
        m_hadTmp = old != nullptr;
        setenv("TMPDIR", m_tmp.c_str(), 1);
    }
    void TearDown() override {
        fillPathTool::setSolverProgram("");
        if (m_hadTmp)
            setenv("TMPDIR", m_oldTmp.c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(m_tmp);
        DialogScript::clear();
    }
    bool tempFoldersAllGone() const {
        for (const auto& e : fs::directory_iterator(m_tmp))
            if (e.path().filename().string().rfind("tilvano-tour", 0) == 0) return false;
        return true;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& r : DialogScript::log())
            if (r.kind == "message") out.push_back(r.text);
        return out;
    }

    std::string m_tmp, m_oldTmp;
    bool m_hadTmp = false;
};

void expectTourIsPermutation(const fillPathTool& tool) {
    ASSERT_NE(tool.getTour(), nullptr);
    std::set<int> seen(tool.getTour(), tool.getTour() + tool.getNumLatticePoints());
    EXPECT_EQ((int)seen.size(), tool.getNumLatticePoints());
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), tool.getNumLatticePoints() - 1);
}

}  // namespace

// ---- the lattice and its problem file ------------------------------------------------

TEST_F(FillPathTest, AToolIsAFillPathPolylineWithRoomFor5000Points) {
    fillPathTool tool(0, 0, kBlack, 1, false, false);
    EXPECT_STREQ(tool.m_name, "FILL_PATH");
    EXPECT_EQ(tool.getType(), kFillPathToolType);
    EXPECT_TRUE(tool.isVectorTool());
    EXPECT_EQ(tool.getTour(), nullptr);
    EXPECT_EQ(tool.getRenderCapacity(), 5000);
    fillPathToolScanLines scan(0, 0, kBlack, 1, false, false);
    EXPECT_STREQ(scan.m_name, "FILL_PATH");
    EXPECT_EQ(scan.getType(), kFillPathToolType);
}

TEST_F(FillPathTest, TheProblemFileListsTheLatticeInTheSolversUnits) {
    fillPathTool tool(0, 0, kBlack, 1, false, false);
    const TilePoint pts[3] = {{0.1f, 0.2f}, {0.25f, 0.9995f}, {-0.5f, 0.0f}};
    ASSERT_TRUE(tool.setLatticePoints(pts, 3));
    const std::string path = testing_support::tempPath("lattice.tsp");
    ASSERT_TRUE(tool.writeTSPFile(path.c_str()));
    EXPECT_EQ(testing_support::readWholeFile(path),
              "NAME : tessel.tsp\nCOMMENT : Tilvano fill problem\nTYPE : TSP\nDIMENSION : 3\n"
              "EDGE_WEIGHT_TYPE : EUC_2D\nNODE_COORD_SECTION\n"
              "  0    1100    1200\n  1    1250    2000\n  2     500    1000\nEOF\n");
    EXPECT_FALSE(tool.writeTSPFile("/nonexistent-folder/tessel.tsp"));
}

TEST_F(FillPathTest, ATileWithNoLatticePointWritesAnEmptyProblem) {
    auto tile = rectTile(0.3f, 0.3f, 0.34f, 0.34f);
    fillPathTool tool(0, 0, kBlack, 1, false, false);
    EXPECT_EQ(tool.fillSquareLattice(tile.get(), 0.05f), 0);
    const std::string path = testing_support::tempPath("empty.tsp");
    ASSERT_TRUE(tool.writeTSPFile(path.c_str()));
    const std::string text = testing_support::readWholeFile(path);
    EXPECT_NE(text.find("DIMENSION : 0\n"), std::string::npos);
    EXPECT_NE(text.find("NODE_COORD_SECTION\nEOF\n"), std::string::npos);
}

TEST_F(FillPathTest, TheLatticeRunsRowByRowAndStopsAt5000MidRowSayingSo) {
    auto tile = rectTile(0.0f, 0.0f, 0.995f, 1.0f);
    fillPathTool tool(0, 0, kBlack, 1, false, false);
    bool cut = false;
    // 99 columns by 100 rows: far more candidates than room.
    EXPECT_EQ(tool.fillSquareLattice(tile.get(), 0.01f, &cut), 5000);
    EXPECT_TRUE(cut);
    const TilePoint* p = tool.getLatticePoints();
    EXPECT_NEAR(p[0].h, 0.01f, 1e-6);
    EXPECT_NEAR(p[0].v, 0.01f, 1e-6);
    for (int i = 1; i < 5000; i++) EXPECT_TRUE(p[i].v > p[i - 1].v || p[i].h > p[i - 1].h) << i;
    // The last row is cut in its middle: the next candidate would be inside.
    EXPECT_LT(p[4999].h, 0.9f);
    EXPECT_GT(p[4999].v, p[0].v);
    // The whole pass says so in a message box (here the solver then fails).
    fillPathTool::setSolverProgram("/bin/false");
    EXPECT_EQ(tool.fillSquareLatticeTSP(tile.get(), 0.01f), 0);
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("at most 5000 points"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("No fill path"), std::string::npos) << shown[1];
    EXPECT_EQ(tool.getNumLatticePoints(), 5000) << "the lattice stays, drawn as dots";
    EXPECT_EQ(tool.getRenderPointCount(), 0);
}

TEST_F(FillPathTest, ASpacingOfZeroOrLessIsRefusedAndChangesNothing) {
    auto tile = rectTile(0.2f, 0.2f, 0.8f, 0.8f);
    fillPathTool tool(0, 0, kBlack, 1, false, false);
    ASSERT_EQ(tool.fillSquareLattice(tile.get(), 0.1f), 25);
    fillPathToolScanLines scan(0, 0, kBlack, 1, false, false);
    ASSERT_TRUE(scan.buildScanLineFill(tile.get(), 0.05f));
    const int lines = scan.getNumScanLines();
    for (float s : {0.0f, -0.1f, NAN, INFINITY}) {
        EXPECT_EQ(tool.fillSquareLattice(tile.get(), s), -1) << s;
        EXPECT_EQ(tool.fillSquareLatticeTSP(tile.get(), s), 0) << s;
        EXPECT_EQ(tool.getNumLatticePoints(), 25);
        EXPECT_FALSE(scan.buildScanLineFill(tile.get(), s)) << s;
        EXPECT_EQ(scan.getNumScanLines(), lines);
    }
    EXPECT_EQ(tool.fillSquareLattice(nullptr, 0.1f), -1);
}

// ---- the solver run and the tour ------------------------------------------------------

TEST_F(FillPathTest, TheRealSolverToursTheLatticeInAPrivateFolderThatGoesAfterwards) {
    auto tile = rectTile(0.2f, 0.2f, 0.8f, 0.8f);
    fillPathTool tool(0, 0, kBlack, 1, false, false);
    // A stale problem and tour in the working folder are never looked at.
    ASSERT_EQ(tool.fillSquareLatticeTSP(tile.get(), 0.07f), 1);
    expectTourIsPermutation(tool);
    EXPECT_TRUE(tempFoldersAllGone());
    EXPECT_TRUE(messages().empty());
    // An 8 x 8 lattice: no path through it is shorter than 63 steps, and the
    // solver's is close to that (the solver's own tests check its optima; the
    // designer gives it a time bound, which a slow machine may reach first).
    EXPECT_EQ(tool.getNumLatticePoints(), 64);
    EXPECT_GE(tool.getFreshPathLength(), 63 * 0.07f - 1e-3f);
    EXPECT_LE(tool.getFreshPathLength(), 1.1f * 63 * 0.07f);
    // Straight runs are shrunk: no kept point lies inside a run along a row
    // or a column.
    const int n = tool.getRenderPointCount();
    const TilePoint* r = tool.getRenderPoints();
    EXPECT_LT(n, 64);
    for (int i = 1; i + 1 < n; i++) {
        EXPECT_FALSE(r[i].h == r[i - 1].h && r[i].h == r[i + 1].h) << i;
        EXPECT_FALSE(r[i].v == r[i - 1].v && r[i].v == r[i + 1].v) << i;
    }
    for (int i = 0; i < n; i++) EXPECT_EQ(tool.getPenFlags()[i], 1) << "a convex tile is never left";
}

TEST_F(FillPathTest, JumpsAcrossANotchLiftThePenAndAreCounted) {
    auto tile = polygonTile(kTwoBlocks);
    fillPathTool tool(0, 0, kBlack, 1, false, false);
    ASSERT_EQ(tool.fillSquareLatticeTSP(tile.get(), 0.07f), 1);
    const int n = tool.getRenderPointCount();
    const TilePoint* r = tool.getRenderPoints();
    const unsigned char* pen = tool.getPenFlags();
    int lifted = 0;
    for (int i = 0; i + 1 < n; i++) {
        const bool jumps = (r[i].h < 0.5f) != (r[i + 1].h < 0.5f);
        EXPECT_EQ(pen[i] == 0, jumps) << i;
        lifted += pen[i] == 0;
    }
    EXPECT_GE(lifted, 1);
    EXPECT_EQ(tool.getOutlineHits(), lifted);
}

TEST_F(FillPathTest, AStraightRunAlongARowKeepsOnlyItsEnds) {
    fillPathTool tool(0, 0, kBlack, 1, false, false);
    const TilePoint row[5] = {{0.1f, 0.2f}, {0.2f, 0.2f}, {0.3f, 0.2f}, {0.4f, 0.2f}, {0.5f, 0.2f}};
    ASSERT_TRUE(tool.setLatticePoints(row, 5));
    ASSERT_TRUE(tool.readTSPTourText("5 5\n0 1 1\n1 2 1\n2 3 1\n3 4 1\n4 0 4\n"));
    ASSERT_EQ(tool.getRenderPointCount(), 2);
    EXPECT_FLOAT_EQ(tool.getRenderPoints()[0].h, 0.1f);
    EXPECT_FLOAT_EQ(tool.getRenderPoints()[1].h, 0.5f);
}

TEST_F(FillPathTest, ToursThatAreNotToursOfTheLatticeAreRefusedAndChangeNothing) {
    fillPathTool tool(0, 0, kBlack, 1, false, false);
    const TilePoint square[4] = {{0.1f, 0.1f}, {0.2f, 0.1f}, {0.2f, 0.2f}, {0.1f, 0.2f}};
    ASSERT_TRUE(tool.setLatticePoints(square, 4));
    ASSERT_TRUE(tool.readTSPTourText("4 4\n0 1 100\n1 2 100\n2 3 100\n3 0 100\n"));
    const std::vector<int> good(tool.getTour(), tool.getTour() + 4);
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"empty", ""},
        {"other node count", "5 5\n0 1 1\n1 2 1\n2 3 1\n3 4 1\n4 0 1\n"},
        {"other edge count", "4 3\n0 1 1\n1 2 1\n2 3 1\n"},
        {"index -1", "4 4\n-1 1 1\n1 2 1\n2 3 1\n3 -1 1\n"},
        {"index n", "4 4\n4 1 1\n1 2 1\n2 3 1\n3 4 1\n"},
        {"repeated", "4 4\n0 1 1\n1 0 1\n0 1 1\n1 0 1\n"},
        {"broken link", "4 4\n0 1 1\n2 3 1\n1 2 1\n3 0 1\n"},
        {"not closed", "4 4\n0 1 1\n1 2 1\n2 3 1\n3 1 1\n"},
        {"cut short", "4 4\n0 1 1\n1 2 1\n2 3"},
        {"not a number", "4 4\n0 1 1\n1 2 x\n2 3 1\n3 0 1\n"},
        {"fraction", "4 4\n0 1 1\n1 2.5 1\n2 3 1\n3 0 1\n"},
        {"negative length", "4 4\n0 1 -1\n1 2 1\n2 3 1\n3 0 1\n"},
        {"more after", "4 4\n0 1 1\n1 2 1\n2 3 1\n3 0 1\n0 1 1\n"},
        {"huge", "4 4\n0 99999999999999999999 1\n1 2 1\n2 3 1\n3 0 1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(tool.readTSPTourText(c.text));
        EXPECT_FALSE(tool.lastTourError().empty());
        ASSERT_NE(tool.getTour(), nullptr);
        EXPECT_EQ(std::vector<int>(tool.getTour(), tool.getTour() + 4), good);
    }
    EXPECT_FALSE(tool.readTSPTour("/nonexistent-folder/nodeFile.txt"));
}

TEST_F(FillPathTest, AFailingOrMissingSolverFailsCleanlyAndNoRunReadsAnotherRunsTour) {
    auto tile = rectTile(0.2f, 0.2f, 0.8f, 0.8f);
    // A tour and problem left in the working folder by an older program.
    const fs::path cwd = fs::current_path();
    const std::string work = testing_support::tempPath("fill-path-cwd");
    fs::create_directories(work);
    fs::current_path(work);
    std::string stale = "64 64\n";
    for (int i = 0; i < 64; i++) stale += std::to_string(i) + " " + std::to_string((i + 1) % 64) + " 70\n";
    testing_support::writeWholeFile(work + "/nodeFile.txt", stale);
    fillPathTool tool(0, 0, kBlack, 1, false, false);
    ASSERT_EQ(tool.fillSquareLatticeTSP(tile.get(), 0.07f), 1);
    const struct {
        const char* program;
        const char* says;
    } solvers[] = {
        {"/bin/false", "exit status 1"},            // fails
        {"/bin/true", "tour file is missing"},      // writes no tour: nothing else is read
        {"/nonexistent/linkern", "cannot be run"},  // missing
    };
    for (const auto& s : solvers) {
        SCOPED_TRACE(s.program);
        DialogScript::clear();
        fillPathTool::setSolverProgram(s.program);
        EXPECT_EQ(tool.fillSquareLatticeTSP(tile.get(), 0.07f), 0);
        EXPECT_EQ(tool.getTour(), nullptr);
        EXPECT_EQ(tool.getRenderPointCount(), 0);
        EXPECT_EQ(tool.getNumLatticePoints(), 64);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_NE(messages()[0].find(s.says), std::string::npos) << messages()[0];
        EXPECT_TRUE(tempFoldersAllGone());
    }
    fs::current_path(cwd);
    fs::remove_all(work);
}

// ---- scan lines ---------------------------------------------------------------------

TEST_F(FillPathTest, ScanLinesOfARectangleMakeOneZigZagRun) {
    auto tile = rectTile(0.25f, 0.2f, 0.75f, 0.73f);
    fillPathToolScanLines scan(0, 0, kBlack, 1, false, false);
    const float d = 0.0625f;
    ASSERT_TRUE(scan.buildScanLineFill(tile.get(), d));
    ASSERT_EQ(scan.getNumScanLines(), 8);
    const int n = scan.getRenderPointCount();
    ASSERT_EQ(n, 16);
    const TilePoint* r = scan.getRenderPoints();
    for (int i = 0; i < n; i++) {
        const int line = i / 2;
        EXPECT_FLOAT_EQ(r[i].v, 0.2f + d * (line + 1)) << i;
        // Inset by 1.5 d, alternating direction.
        const bool leftFirst = line % 2 == 0;
        const float x = (i % 2 == 0) == leftFirst ? 0.25f + 1.5f * d : 0.75f - 1.5f * d;
        EXPECT_FLOAT_EQ(r[i].h, x) << i;
        EXPECT_EQ(scan.getPenFlags()[i], i == n - 1 ? 0 : 1) << i;
    }
}

TEST_F(FillPathTest, FourCrossingsGiveTwoSegmentsAndShortOnesDisappear) {
    // Two arms 0.3 wide over a base, a gap of 0.2 between them.
    auto tile = polygonTile({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.6f, 0.9f}, {0.6f, 0.4f},
                             {0.4f, 0.4f}, {0.4f, 0.9f}, {0.1f, 0.9f}});
    fillPathToolScanLines scan(0, 0, kBlack, 1, false, false);
    ASSERT_TRUE(scan.buildScanLineFill(tile.get(), 0.0625f));
    bool sawFour = false;
    for (int i = 0; i < scan.getNumScanLines(); i++) {
        const size_t crossings = scan.crossingsOfLine(i).size();
        EXPECT_EQ(scan.segmentsOfLine(i).size(), crossings / 2) << i;
        sawFour |= crossings == 4;
    }
    EXPECT_TRUE(sawFour);
    // The same arms with a spacing whose 3.15 d exceeds their width: only
    // the base's segments remain.
    ASSERT_TRUE(scan.buildScanLineFill(tile.get(), 0.1f));
    for (int i = 0; i < scan.getNumScanLines(); i++) {
        const float y = scan.crossingsOfLine(i).empty() ? 0 : scan.crossingsOfLine(i)[0].v;
        EXPECT_EQ(scan.segmentsOfLine(i).size(), y < 0.4f ? 1u : 0u) << i;
    }
}

TEST_F(FillPathTest, RunsAreJoinedLineByLineAndSeparatedByPenUps) {
    // A U: the base is one run with the left arm; the right arm needs a new
    // run (its first segment is out of reach of the left arm's top).
    auto tile = polygonTile({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.6f, 0.9f}, {0.6f, 0.4f},
                             {0.4f, 0.4f}, {0.4f, 0.9f}, {0.1f, 0.9f}});
    fillPathToolScanLines scan(0, 0, kBlack, 1, false, false);
    ASSERT_TRUE(scan.buildScanLineFill(tile.get(), 0.0625f));
    const int n = scan.getRenderPointCount();
    const unsigned char* pen = scan.getPenFlags();
    int runs = 0;
    for (int i = 0; i < n; i++) runs += pen[i] == 0;
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(pen[n - 1], 0);
    // Within a run every link is short (at most 2 d); between runs the jump is long.
    const TilePoint* r = scan.getRenderPoints();
    for (int i = 1; i < n; i += 2) {
        if (i + 1 >= n) break;
        const float link = std::hypot(r[i + 1].h - r[i].h, r[i + 1].v - r[i].v);
        if (pen[i])
            EXPECT_LE(link, 2 * 0.0625f + 1e-6f) << i;
        else
            EXPECT_GT(link, 2 * 0.0625f) << i;
    }
}

TEST_F(FillPathTest, ScanLinesKeepEveryCrossingAndLeaveAnUnpairedOneOut) {
    // A comb of six teeth: twelve crossings on the lines through the teeth.
    std::vector<TilePoint> comb{{0.05f, 0.1f}, {0.95f, 0.1f}, {0.95f, 0.3f}};
    for (int t = 5; t >= 0; t--) {
        const float a = 0.1f + t * 0.14f, b = a + 0.1f;
        comb.insert(comb.end(), {{b, 0.3f}, {b, 0.9f}, {a, 0.9f}, {a, 0.3f}});
    }
    comb.push_back({0.05f, 0.3f});
    auto tile = polygonTile(comb);
    fillPathToolScanLines scan(0, 0, kBlack, 1, false, false);
    ASSERT_TRUE(scan.buildScanLineFill(tile.get(), 0.02f));
    size_t most = 0, segments = 0;
    for (int i = 0; i < scan.getNumScanLines(); i++) {
        most = std::max(most, scan.crossingsOfLine(i).size());
        segments += scan.segmentsOfLine(i).size();
    }
    EXPECT_GE(most, 12u);
    EXPECT_EQ((size_t)scan.getRenderPointCount(), 2 * segments);
    EXPECT_GE(scan.getRenderCapacity(), scan.getRenderPointCount());

    // A line through a vertex meets both of its edges there: three
    // crossings, of which the last has no partner.
    auto kite = polygonTile({{0.5f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.75f}, {0.25f, 0.5f}});
    ASSERT_TRUE(scan.buildScanLineFill(kite.get(), 0.0625f));
    const int through = 3;  // y = 0.25 + 4 x 0.0625 = 0.5
    ASSERT_EQ(scan.crossingsOfLine(through).size(), 3u);
    EXPECT_TRUE(scan.segmentsOfLine(through).empty());
}

TEST_F(FillPathTest, MoreThan500PossibleScanLinesUse499) {
    fillPathToolScanLines scan(0, 0, kBlack, 1, false, false);
    const float d = 1.0f / 1024;
    auto tall = rectTile(0.25f, 0.25f, 0.75f, 0.75f);  // 512 lines would fit
    ASSERT_TRUE(scan.buildScanLineFill(tall.get(), d));
    EXPECT_EQ(scan.getNumScanLines(), 499);
    auto exact = rectTile(0.25f, 0.25f, 0.75f, 0.25f + 500 * d);
    ASSERT_TRUE(scan.buildScanLineFill(exact.get(), d));
    EXPECT_EQ(scan.getNumScanLines(), 500);
}

// ---- records ---------------------------------------------------------------------------

TEST_F(FillPathTest, AFillPathIsWrittenAsAPolylineAndSkippedWhenRead) {
    auto tile = rectTile(0.2f, 0.2f, 0.8f, 0.8f);
    fillPathTool tool(0, 0, kBlack, 1, false, false);
    ASSERT_EQ(tool.fillSquareLatticeTSP(tile.get(), 0.07f), 1);
    const std::string path = testing_support::tempPath("fill.tool");
    ASSERT_TRUE(writeToolFile(path.c_str(), &tool, kToolRecordVersion));
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    int version = 0;
    ASSERT_EQ(std::fscanf(f, "%d", &version), 1);
    bool skipped = false;
    EXPECT_EQ(readToolRecord(f, version, &skipped), nullptr);
    EXPECT_TRUE(skipped);
    std::fclose(f);
}

TEST_F(FillPathTest, TheTourIsWrittenAsTheSolverWritesItAndReadsBackTheSame) {
    fillPathTool tool(0, 0, kBlack, 1, false, false);
    const TilePoint square[4] = {{0.1f, 0.1f}, {0.2f, 0.1f}, {0.2f, 0.2f}, {0.1f, 0.2f}};
    ASSERT_TRUE(tool.setLatticePoints(square, 4));
    FILE* none = std::tmpfile();
    EXPECT_FALSE(tool.writeTour(none)) << "no tour yet";
    std::fclose(none);
    ASSERT_TRUE(tool.readTSPTourText("4 4\n2 1 100\n1 0 100\n0 3 100\n3 2 100\n"));
    const std::string path = testing_support::tempPath("square.tour");
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(tool.writeTour(f));
    std::fclose(f);
    EXPECT_EQ(testing_support::readWholeFile(path), "4 4\n2 1 100\n1 0 100\n0 3 100\n3 2 100\n");
    fillPathTool again(0, 0, kBlack, 1, false, false);
    ASSERT_TRUE(again.setLatticePoints(square, 4));
    ASSERT_TRUE(again.readTSPTour(path.c_str()));
    EXPECT_TRUE(std::equal(again.getTour(), again.getTour() + 4, tool.getTour()));
}
