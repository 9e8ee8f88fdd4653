// A tile file whose values its type does not allow is a file error with a
// message, never a failed internal check, and nothing is opened: edge
// relations, point kinds, an edit history that cannot be walked, and the
// first line read alike by the reader and the peek.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/RecordTestHelpers.h"
#include "tile/TestTiles.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"

using namespace record_test;
using platform::DialogScript;
using testing_support::AssertionRecorder;

namespace {

class TileFileChecks : public ::testing::Test {
protected:
    void SetUp() override {
        DialogScript::enable();
        DialogScript::clear();
    }

    // Reads text and expects a refusal with one "File Error" whose text
    // holds `reason`, and no failed check.
    void expectRefused(const std::string& text, const std::string& reason,
                       const std::string& what) {
        DialogScript::clear();
        AssertionRecorder rec;
        int version = 0;
        TileReadReport report;
        std::unique_ptr<CHeeschBase> tile = readTileText(text, version, &report);
        EXPECT_EQ(tile, nullptr) << what;
        EXPECT_EQ(report.status, kTileReadDamaged) << what;
        EXPECT_EQ(rec.count(), 0u) << what;
        ASSERT_EQ(DialogScript::log().size(), 1u) << what;
        EXPECT_EQ(DialogScript::log()[0].caption, "File Error") << what;
        EXPECT_NE(DialogScript::log()[0].text.find(reason), std::string::npos)
            << what << ": " << DialogScript::log()[0].text;
    }
};

// The record of a tile whose independent edges carry inner points.
std::string shapedRecord(int code) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
    test_tiles::shapeIndependentEdges(*tile, 2, 0.2f, false);
    tile->updateTile();
    return writeTileText(*tile);
}

// A mirror hexagon turned so that its glide axis is diagonal, with region
// and vertex drags whose stored positions its own drags could never give:
// replayed, they once pushed the mirror line off the allowed directions.
std::unique_ptr<CHeeschBase> mirrorHexagonWithStoredPositions() {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(6130));
    if (!tile) return tile;
    tile->m_mainGlideAxisDirection = kXEqsYGlide;
    tile->updateTile();
    tile->saveEditSnapshot();
    tile->pushEditTask(3, 1, 1, 0, 1.14f, 0.98f, 0.80f, -0.34f, 0, nullptr);
    tile->pushEditTask(3, 1, 1, 0, -0.28f, 1.26f, 1.03f, -0.18f, 0, nullptr);
    tile->pushEditTask(1, 2, 0, 0, 1.26f, 0.09f, -0.26f, 0.33f, 0, nullptr);
    return tile;
}

// The text with line `index` replaced.
std::string withLine(const std::string& text, int index, const std::string& line) {
    std::vector<std::string> lines = splitLines(text);
    lines.at(index) = line;
    return joinLines(lines);
}

}  // namespace

TEST_F(TileFileChecks, EdgeRelationsAndPointKindsMustBeThoseOfTheType) {
    // 4040 has four quarter-turn edges, each the partner of the next; a
    // partner across the tile once tripped the quarter-turn derivation.
    const std::string text = shapedRecord(4040);
    int version = 0;
    ASSERT_NE(readTileText(text, version), nullptr) << "the unspoilt record reads";
    const std::vector<std::string> lines = splitLines(text);
    const int type0 = findLine(lines, "//edge type", findLine(lines, "//number of edges"));
    ASSERT_GT(type0, 0);
    const int partner0 = type0 + 1;
    const int vertex0 = type0 + 3;  // the first point line of edge 0
    ASSERT_NE(lines[type0 + 2].find("//edge point count"), std::string::npos);
    ASSERT_NE(lines[partner0].find("//assoc. edge"), std::string::npos);
    const struct {
        const char* what;
        int line;
        std::string replacement;
        const char* reason;
    } cases[] = {
        {"translation edge on a quarter-turn type", type0, "0 //edge type", "edge type 0"},
        {"glide edge", type0, "5 //edge type", "edge type 5"},
        {"partner across the tile", partner0, "2 //assoc. edge", "partner edge 2"},
        {"vertex as a corner", vertex0, "0.25 0.25 0", "point type 0"},
        {"vertex as a spline point", vertex0, "0.25 0.25 8", "point type 8"},
        {"inner point as a vertex", vertex0 + 1, "0.3 0.2 2", "point type 2"},
        {"inner point as a half-turn centre", vertex0 + 1, "0.3 0.2 3", "point type 3"},
        {"inner point as a spline point", vertex0 + 1, "0.3 0.2 8", "point type 8"},
    };
    for (const auto& c : cases) expectRefused(withLine(text, c.line, c.replacement), c.reason, c.what);
}

TEST_F(TileFileChecks, VerticesThatDeriveToNoNumbersAreRefused) {
    // A mirror hexagon on a diagonal glide axis with vertices far out (the
    // fuzzer's find): its derived edges came out as NaN, the tile opened,
    // and its record, written back, could not be read again.
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(6130));
    ASSERT_TRUE(tile);
    tile->updateTile();
    std::vector<std::string> lines = splitLines(writeTileText(*tile));
    lines.at(findLine(lines, "//main glide axis")) = "2 //main glide axis";
    const char* const vertices[6] = {"0.4 5.32679492 2",  "50000000 0.2267949 2",
                                     "0.6 0.4 2",         "5.7732051 0.5 2",
                                     "0.67320508 0.6 2", "57.23505 0.42679483 2"};
    int at = findLine(lines, "//number of edges");
    for (const char* vertex : vertices) {
        at = findLine(lines, "//edge point count", at + 1);
        ASSERT_GT(at, 0);
        lines.at(at + 1) = vertex;
    }
    expectRefused(joinLines(lines), "do not fit its type", "vertices far out");
}

TEST_F(TileFileChecks, AHistoryThatCannotBeWalkedIsRefused) {
    std::unique_ptr<CHeeschBase> tile = mirrorHexagonWithStoredPositions();
    ASSERT_TRUE(tile);
    expectRefused(writeTileText(*tile), "edit history", "stored positions on a mirror hexagon");

    // The same tile with a history its own edits made reads, history and all.
    std::unique_ptr<CHeeschBase> sound(createHeeschTile(6130));
    sound->m_mainGlideAxisDirection = kXEqsYGlide;
    sound->updateTile();
    sound->saveEditSnapshot();
    Matrix3x3 m;
    sound->rotateTile(45, m, true, false);
    sound->resetToRegularPolygon(true);
    sound->updateTile();
    DialogScript::clear();
    AssertionRecorder rec;
    int version = 0;
    std::unique_ptr<CHeeschBase> back = readTileText(writeTileText(*sound), version);
    ASSERT_NE(back, nullptr) << (DialogScript::log().empty() ? "" : DialogScript::log()[0].text);
    EXPECT_EQ(back->getEditUndoCount(), sound->getEditUndoCount());
    EXPECT_EQ(rec.count(), 0u);
}

TEST_F(TileFileChecks, AStepThatWouldTripACheckIsPassedOver) {
    // The same tasks held in memory (as after an open whose walk they
    // passed, then undone and redone in another order): every undo and redo
    // either carries out or is passed over, and the stack still moves.
    for (const bool immediate : {true, false}) {
        std::unique_ptr<CHeeschBase> tile = mirrorHexagonWithStoredPositions();
        ASSERT_TRUE(tile);
        AssertionRecorder rec;
        for (int round = 0; round < 2; round++) {
            for (int i = 0; i < 3; i++) {
                tile->undoEditTask(immediate);
                tile->finishUndoAnimation();
                tile->updateTile();
            }
            EXPECT_EQ(tile->getEditUndoCount(), 0) << immediate;
            for (int i = 0; i < 3; i++) {
                tile->redoEditTask(immediate);
                tile->finishUndoAnimation();
                tile->updateTile();
            }
            EXPECT_EQ(tile->getEditUndoCount(), 3) << immediate;
        }
        EXPECT_EQ(rec.count(), 0u) << immediate;
    }
}

TEST_F(TileFileChecks, ReaderAndPeekReadTheFirstLineAlike) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(3020));
    ASSERT_TRUE(tile);
    const std::string record = writeTileText(*tile);
    const std::string rest = record.substr(record.find('\n'));
    const std::string magic = kTileFileMagic;
    const struct {
        const char* what;
        std::string firstLine;
        bool opens;
    } cases[] = {
        {"the magic line", magic, true},
        // A NUL after the magic in a long line once made the peek drop the
        // version line while the reader opened the file.
        {"NUL after the magic, long line", magic + std::string(1, '\0') + std::string(300, 'x'),
         true},
        {"NUL after the magic, short line", magic + std::string(1, '\0') + "x", true},
        {"NUL inside the magic", magic.substr(0, 10) + std::string(1, '\0') + magic.substr(11),
         false},
        {"magic cut short", magic.substr(0, 20), false},
    };
    for (const auto& c : cases) {
        const std::string text = c.firstLine + rest;
        DialogScript::clear();
        int version = 0;
        std::unique_ptr<CHeeschBase> read = readTileText(text, version);
        File f = openText(text);
        const int peeked = peekTileType(f.get());
        EXPECT_EQ(read != nullptr, c.opens) << c.what;
        EXPECT_EQ(peeked, read ? read->getTileType() : 0) << c.what;
    }
}
