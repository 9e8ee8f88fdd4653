/*
 * Checks the text form of a tile's edit history by writing it, reading it into a second tile, and
 * comparing fields as well as the text written again. Tasks enter through appendTasks,
 * pushEditTask, a real scale step or direct changes to the stack; stackText then turns them into a
 * section. Readers get that section intact, damaged or typed by hand. A refused section must leave
 * the stack empty, so some targets are given a history first. Tests that check the reason for a
 * refusal keep their own CRecordReader, because readStack returns only success or failure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "tile/CRecordReader.h"
#include "tile/HeeschFactory.h"
#include "tile/RecordTestHelpers.h"
#include "tile/heesch_base.h"
#include "tile/heesch_stack_file.h"

using namespace record_test;

namespace {

std::string stackText(CHeeschBase& tile) {
    return captureText([&](FILE* f) { tile.writeEditStack(f, kTileRecordVersion); });
}

// Reads with the same record version that stackText writes, so a round trip compares one layout
// with itself.
bool readStack(CHeeschBase& tile, const std::string& text) {
    File f = openText(text);
    return tile.readEditStack(f.get(), kTileRecordVersion);
}

// Each call makes a separate tile owned by the caller, so a target cannot pass a test by sharing
// state with the tile that wrote the text. The pointer may be null, hence the assertions before
// the first use.
std::unique_ptr<CHeeschBase> square() {
    return std::unique_ptr<CHeeschBase>(createHeeschTile(4010));
}

}  // namespace

TEST(EditStackFile, AnEmptyStackIsTwoLines) {
    auto tile = square();
    ASSERT_TRUE(tile);
    EXPECT_EQ(stackText(*tile), "0 //redo top\n0 //undo top\n");
    auto back = square();
    // The target starts with tasks, so tops of 0 afterwards show that the read replaced them and
    // did not merely leave a new stack alone.
    appendTasks(*back, sampleTasks());
    ASSERT_TRUE(readStack(*back, "0 //redo top\n0 //undo top\n"));
    EXPECT_EQ(back->m_editUndoTop, 0);
    EXPECT_EQ(back->m_editRedoTop, 0);
}

TEST(EditStackFile, ATaskWithItsSnapshotReadsAsWritten) {
    auto tile = square();
    ASSERT_TRUE(tile);
    // The ninth value of a spec is the point type, which the file moves to fifth place on the
    // task's first line, ahead of the slash and the task's index: {5, 1, 0, -1, ..., 1, false}
    // gives "5 1 0 -1 1 /1". The last value asks for a snapshot and shows up as the flag line "1
    // /" or "0 /".
    appendTasks(*tile, {{6, 0, 90, 1, 0.5f, 0.25f, 0.5f, 0.25f, 0, true},
                        {5, 1, 0, -1, 0.65f, 0.35f, 0.65f, 0.35f, 1, false}});
    // The default square: 0.35f and 0.65f print as below with nine places.
    const std::string expected =
        "2 //redo top\n"
        "2 //undo top\n"
        "6 0 90 1 0 /0\n"
        "0.50000000 0.25000000 0.50000000 0.25000000\n"
        "1 /\n"
        "1 1 1 1 0 0 0 /\n"
        "0.349999994 0.349999994 2 \n"
        "0.649999976 0.349999994 2 \n"
        "0.649999976 0.649999976 2 \n"
        "0.349999994 0.649999976 2 \n"
        "5 1 0 -1 1 /1\n"
        "0.64999998 0.34999999 0.64999998 0.34999999\n"
        "0 /\n";
    EXPECT_EQ(stackText(*tile), expected);

    auto back = square();
    ASSERT_TRUE(readStack(*back, expected));
    ASSERT_EQ(back->m_editUndoTop, 2);
    EXPECT_EQ(back->m_editRedoTop, 2);
    const CEditTask& t = back->m_editStack[0];
    EXPECT_EQ(t.desc, 6);
    EXPECT_EQ(t.pointNum, 90);
    EXPECT_EQ(t.mGldir, 1);
    EXPECT_EQ(t.y1, 0.25f);
    ASSERT_NE(t.snapshot, nullptr);
    EXPECT_EQ(t.snapshot->counts[3], 1);
    EXPECT_EQ(t.snapshot->counts[4], 0);
    // Exact comparison is intended: nine significant digits are enough to restore a float, so
    // 0.649999976 must read back as 0.65f. With one point in each of the first four slots,
    // points[1] is the vertex of slot 1.
    EXPECT_EQ(t.snapshot->points[1].h, 0.65f);
    EXPECT_EQ(t.snapshot->types[3], kVertexPoint);
    EXPECT_EQ(back->m_editStack[1].snapshot, nullptr);
    EXPECT_EQ(back->m_editStack[1].pType, 1);
    EXPECT_EQ(stackText(*back), expected);
}

TEST(EditStackFile, OnlyUndoableTasksAreWrittenAndBothTopsMeetAfterReading) {
    auto tile = square();
    ASSERT_TRUE(tile);
    decorate(*tile);  // nine tasks
    // Only the undo top moves, which turns tasks 6, 7 and 8 into redo entries without running an
    // undo on the shape.
    tile->m_editUndoTop = 6;
    const std::string text = stackText(*tile);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind("6 //redo top\n6 //undo top\n", 0), 0u);
    EXPECT_EQ(text.find("/6\n"), std::string::npos) << "task 6 is a redo entry";
    auto back = square();
    ASSERT_TRUE(readStack(*back, text));
    EXPECT_EQ(back->m_editUndoTop, 6);
    EXPECT_EQ(back->m_editRedoTop, 6);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(back->m_editStack[i].desc, tile->m_editStack[i].desc);
        EXPECT_EQ(back->m_editStack[i].edge, tile->m_editStack[i].edge);
        EXPECT_EQ(back->m_editStack[i].snapshot != nullptr,
                  tile->m_editStack[i].snapshot != nullptr);
    }
}

TEST(EditStackFile, AFileWithRedoEntriesKeepsThemRedoable) {
    // A section whose undo count is below its length: the tasks above the
    // undo count can still be redone after reading.
    const std::string text =
        "2 //redo top\n1 //undo top\n"
        "1 1 0 -1 2 /0\n0.65 0.35 0.7 0.3\n0 /\n"
        "2 0 1 -1 0 /1\n0.4 0.35 0.4 0.3\n0 /\n";
    auto tile = square();
    ASSERT_TRUE(readStack(*tile, text));
    // The undo top is also the index of the next task to redo: entry 0 can be undone and entry 1
    // redone.
    EXPECT_EQ(tile->m_editUndoTop, 1);
    EXPECT_EQ(tile->m_editRedoTop, 2);
    EXPECT_EQ(tile->m_editStack[1].desc, 2);
}

TEST(EditStackFile, ASnapshotWithoutArraysIsWrittenAsNone) {
    // A flip without its shape reads back (its undo restores nothing); a
    // reset to a regular polygon without the shape it replaced cannot be
    // undone, so the section that holds one is refused.
    for (int desc : {7, 8}) {
        auto tile = square();
        ASSERT_TRUE(tile);
        appendTasks(*tile, {{desc, 0, 0, -1, 0.5f, 0.5f, 0.5f, 0.9f, 0, true}});
        CTileSnapshot* s = tile->m_editStack[0].snapshot;
        // The snapshot object stays but loses its points. Clearing the pointer matters, since the
        // writer must find no array instead of following freed memory.
        delete[] s->points;
        s->points = nullptr;
        const std::string text = stackText(*tile);
        EXPECT_NE(text.find("\n0 /\n"), std::string::npos) << desc;
        auto back = square();
        File f = openText(text);
        CRecordReader in(f.get());
        testing_support::AssertionRecorder rec;
        EXPECT_EQ(readEditStackSection(*back, in, kTileRecordVersion), desc == 7) << desc;
        // A refusal has to arrive through the reader's error text, with no assertion tripped on
        // the way.
        EXPECT_EQ(rec.count(), 0u) << desc;
        if (desc == 7) {
            EXPECT_EQ(back->m_editStack[0].snapshot, nullptr);
        } else {
            EXPECT_NE(in.error().find("reset to a regular polygon"), std::string::npos)
                << in.error();
            EXPECT_EQ(back->m_editRedoTop, 0);
        }
    }
}

TEST(EditStackFile, AResetWithoutItsShapeIsPassedOverAtUndo) {
    // Held in memory without its shape (as no file can now give it), the
    // reset's undo is passed over instead of tripping a check.
    auto tile = square();
    ASSERT_TRUE(tile);
    appendTasks(*tile, {{8, 0, 0, -1, 0, 0, 0, 0, 0, false}});
    delete tile->m_editStack[0].snapshot;  // the first task always gets one
    tile->m_editStack[0].snapshot = nullptr;
    testing_support::AssertionRecorder rec;
    // The undo reports that nothing was undone, yet the count still falls from 1 to 0, so such an
    // entry cannot block the history.
    EXPECT_FALSE(tile->undoEditTask(true));
    EXPECT_EQ(rec.count(), 0u);
    EXPECT_EQ(tile->getEditUndoCount(), 0);
}

TEST(EditStackFile, SnapshotCountsAreBoundedAndMayBeEmpty) {
    struct Case {
        const char* counts;
        bool ok;
    };
    const Case cases[] = {
        {"1 1 1 1 0 0 0 /\n", true},
        {"2 1 1 1 1 0 0 /\n", true},  // the split diagonal's slot
        {"0 0 0 0 0 0 0 /\n", true},  // a snapshot of a record never filled in
        {"1 1 1 1 0 0 601 /\n", false},
        {"1 -1 1 1 0 0 0 /\n", false},
        {"1 1 1 1 0 0 /\n", false},
        {"600 600 600 600 600 600 600 /\n", false},  // far more points than follow
    };
    for (const Case& c : cases) {
        // Each slot's points from its vertex on: a vertex, then corners.
        std::string text = c.counts;
        // Zeros are needed because sscanf stops at the slash in the six-number case and leaves the
        // last slot unset.
        int counts[MAX_TILE_EDGES] = {};
        std::sscanf(c.counts, "%d %d %d %d %d %d %d", &counts[0], &counts[1], &counts[2],
                    &counts[3], &counts[4], &counts[5], &counts[6]);
        int lines = 0;
        // Six point lines follow whatever the counts say. "2 1 1 1 1 0 0" uses all six, with types
        // 2, 0, 2, 2, 2, 2; smaller totals are padded and leave lines unread, while seven counts
        // of 600 run out of points. A negative count adds no lines here.
        for (int e = 0; e < MAX_TILE_EDGES && lines < 6; e++)
            for (int j = 0; j < counts[e] && lines < 6; j++, lines++)
                text += j == 0 ? "0.5 0.5 2 \n" : "0.5 0.5 0 \n";
        while (lines++ < 6) text += "0.5 0.5 2 \n";
        File f = openText(text);
        CRecordReader in(f.get());
        std::unique_ptr<CTileSnapshot> s(readTileSnapshot(in));
        EXPECT_EQ(s != nullptr, c.ok) << c.counts << in.error();
        // The null result and the reader's failed state must agree, so an all-zero snapshot still
        // counts as a successful read.
        EXPECT_EQ(in.failed(), !c.ok);
    }
}

TEST(EditStackFile, AnEmptyFirstSnapshotRoundTrips) {
    // A first task pushed before any edit snapshot was taken keeps an empty
    // one; the file must still open.
    auto tile = square();
    ASSERT_TRUE(tile);
    tile->pushEditTask(5, 1, 0, -1, 0.65f, 0.35f, 0.65f, 0.35f, 0, nullptr);
    ASSERT_NE(tile->m_editStack[0].snapshot, nullptr);
    const std::string text = stackText(*tile);
    auto back = square();
    ASSERT_TRUE(readStack(*back, text));
    EXPECT_EQ(back->m_editUndoTop, 1);
    EXPECT_EQ(stackText(*back), text);
}

TEST(EditStackFile, ABadSectionLeavesAnEmptyStack) {
    auto tile = square();
    ASSERT_TRUE(tile);
    appendTasks(*tile, sampleTasks());
    const std::string good = stackText(*tile);
    struct Case {
        const char* name;
        int line;  // which line to replace (-1: cut the text there instead)
        const char* text;
    };
    const Case cases[] = {
        {"length 301", 0, "301 //redo top"},
        {"length negative", 0, "-5 //redo top"},
        {"undo count above length", 1, "10 //undo top"},
        {"undo count missing", 1, "//undo top"},
        {"task code 10", 2, "10 0 1 -1 0 /0"},
        {"task edge 7", 2, "0 7 1 -1 0 /0"},
        {"task point 600", 2, "0 0 600 -1 0 /0"},
        {"rotation edge -2", 2, "6 -2 90 -1 0 /0"},
        {"glide -2", 2, "0 0 1 -2 0 /0"},
        {"positions short", 3, "0.1 0.2 0.3"},
        {"snapshot count 601", 5, "601 4 1 1 0 0 0 /"},
        {"cut inside the snapshot", -1, ""},
    };
    const std::vector<std::string> lines = splitLines(good);
    for (const Case& c : cases) {
        std::string text;
        if (c.line >= 0) {
            std::vector<std::string> edited = lines;
            edited[c.line] = c.text;
            text = joinLines(edited);
        } else {
            // Eight lines end two lines after the counts, so the text stops among the snapshot's
            // points.
            text = joinLines(std::vector<std::string>(lines.begin(), lines.begin() + 8));
        }
        auto back = square();
        appendTasks(*back, sampleTasks());  // a history that the read replaces
        File f = openText(text);
        CRecordReader in(f.get());
        EXPECT_FALSE(readEditStackSection(*back, in, kTileRecordVersion)) << c.name;
        EXPECT_FALSE(in.error().empty()) << c.name;
        EXPECT_EQ(back->m_editUndoTop, 0) << c.name;
        EXPECT_EQ(back->m_editRedoTop, 0) << c.name;
        // Every slot is checked, not just those below the tops, because a snapshot left higher up
        // would outlive the history it belonged to. ASSERT stops at the first one found.
        for (int i = 0; i < kEditStackSize; i++) ASSERT_EQ(back->m_editStack[i].snapshot, nullptr);
    }
}

TEST(EditStackFile, AScaleStepRoundTripsAndNeedsItsSnapshotAndAPositiveFactor) {
    auto tile = square();
    ASSERT_TRUE(tile);
    tile->updateTile();
    ASSERT_TRUE(tile->scaleTileStep(0.96f));
    const std::string good = stackText(*tile);
    auto back = square();
    ASSERT_TRUE(readStack(*back, good));
    // Code 9 is the scale step, just below the code 10 that the damaged sections use as out of
    // range.
    EXPECT_EQ(back->m_editStack[0].desc, 9);
    EXPECT_EQ(stackText(*back), good);

    // Line 3 holds the centre twice over the factor; line 4 the snapshot flag.
    const std::vector<std::string> lines = splitLines(good);
    struct Case {
        const char* name;
        int line;
        const char* text;
    };
    // The NaN case needs its own entry: NaN compares false with everything, so a test for a factor
    // at or below zero alone would let it pass.
    const Case cases[] = {
        {"factor 0", 3, "0.5 0.5 0 0"},
        {"factor negative", 3, "0.5 0.5 -0.96 -0.96"},
        {"factor not a number", 3, "0.5 0.5 nan nan"},
        {"no snapshot", 4, "0 /"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> edited = lines;
        edited[c.line] = c.text;
        if (c.line == 4) edited.resize(5);  // the snapshot's lines go with it
        auto damaged = square();
        File f = openText(joinLines(edited));
        CRecordReader in(f.get());
        EXPECT_FALSE(readEditStackSection(*damaged, in, kTileRecordVersion)) << c.name;
        EXPECT_FALSE(in.error().empty()) << c.name;
        EXPECT_EQ(damaged->m_editUndoTop, 0) << c.name;
    }
}

TEST(EditStackFile, AFullStackRoundTrips) {
    auto tile = square();
    ASSERT_TRUE(tile);
    std::vector<TaskSpec> tasks;
    // Edges stay in 0 to 3 and points in 1 to 3, while two coordinates grow with i so that a lost
    // or shifted task changes the text. Task 50, for example, has edge 2, point 3, coordinates
    // 0.05 and 0.1, and a snapshot, as every fiftieth does.
    for (int i = 0; i < kEditStackSize; i++)
        tasks.push_back(
            {2, i % 4, 1 + i % 3, -1, 0.001f * i, 0.5f, 0.5f, 0.002f * i, 0, i % 50 == 0});
    appendTasks(*tile, tasks);
    ASSERT_EQ(tile->m_editUndoTop, kEditStackSize);
    const std::string text = stackText(*tile);
    auto back = square();
    ASSERT_TRUE(readStack(*back, text));
    // A length equal to the capacity is still valid, so the reader's upper limit has to be
    // inclusive.
    EXPECT_EQ(back->m_editUndoTop, kEditStackSize);
    EXPECT_EQ(stackText(*back), text);
}
