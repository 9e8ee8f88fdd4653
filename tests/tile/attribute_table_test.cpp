/*
 * Checks a 225 by 18 table of small signed attributes by sending it through temporary files as
 * text and comparing what comes back. Two text forms are covered: a dense one listing 4050 numbers
 * row by row, and a sparse one giving a count followed by block, copy and value triples. The
 * reader picks the form from the version number, dense at 23 and sparse from 24, while the
 * writer's form depends on the class of the table. Other tests cover index limits, bulk changes,
 * malformed input and the separate game state. Many expectations count values over the whole
 * table, so a stray write anywhere shows up.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/FileHelpers.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/RecordTestHelpers.h"
#include "tile/heesch_base.h"

namespace {

// The text a table writes (through its virtual writer).
std::string written(const CTessAttributeTable& table) {
    // tmpfile opens a binary update stream, so line ends are not translated and texts can be
    // compared byte for byte; the file disappears when closed.
    FILE* f = std::tmpfile();
    table.writeAttributeTable(f);
    std::string text;
    // C requires a reposition between writing and reading the same stream; this also brings the
    // reading back to the first byte.
    std::rewind(f);
    // Kept as int so that EOF stays distinct from every byte value.
    int c;
    while ((c = std::fgetc(f)) != EOF) text.push_back((char)c);
    std::fclose(f);
    return text;
}

// A file holding the text, positioned at its start.
struct TextFile {
    explicit TextFile(const std::string& text) : f(std::tmpfile()) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::rewind(f);
    }
    // The struct owns the stream, so code that is handed f must leave it open.
    ~TextFile() { std::fclose(f); }
    FILE* f;
};

// The stream is gone on return, so a test that cares where reading stopped has to hold a TextFile
// itself.
bool readFrom(CTessAttributeTable& table, const std::string& text, int version) {
    TextFile file(text);
    return table.readAttributeTable(file.f, version);
}

// Compares attributes only; the game state of a CGameTessAttributeTable is not looked at.
bool sameAttributes(const CTessAttributeTable& a, const CTessAttributeTable& b) {
    for (int block = 0; block < kAttributeBlocks; block++)
        for (int copy = 0; copy < kAttributeCopies; copy++)
            if (a.getAttribute(block, copy) != b.getAttribute(block, copy)) return false;
    return true;
}

}  // namespace

TEST(AttributeTable, FreshTableWritesDenseZerosFourWide) {
    CTessAttributeTable table;
    std::string text = written(table);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::vector<std::string> lines = record_test::splitLines(text);
    ASSERT_EQ(lines.size(), 225u);
    std::string zeros;
    for (int i = 0; i < 18; i++) zeros += "   0";
    for (const std::string& line : lines) EXPECT_EQ(line, zeros);
}

TEST(AttributeTable, IndexChecksAndBulkOperations) {
    CTessAttributeTable table;
    struct Index {
        int block, copy;
    } outside[] = {{225, 0}, {-1, 0}, {0, 18}, {0, -1}, {1000, 1000}};
    // Reads outside the table give -1 and writes there are dropped. The containsValue check
    // afterwards catches a write that landed in a neighbour: with row-by-row indexing, copy 18 of
    // block 0 would be copy 0 of block 1.
    for (const Index& i : outside) {
        EXPECT_EQ(table.getAttribute(i.block, i.copy), -1) << i.block << "," << i.copy;
        table.setAttribute(i.block, i.copy, 5);
    }
    EXPECT_FALSE(table.containsValue(5));

    table.setAttribute(224, 17, 5);
    table.setAttribute(0, 0, 5);
    EXPECT_EQ(table.getAttribute(224, 17), 5);
    EXPECT_EQ(table.countValue(5), 2);
    table.replaceValue(5, -3);
    EXPECT_EQ(table.countValue(5), 0);
    EXPECT_EQ(table.countValue(-3), 2);
    // 4050 cells less the two replaced ones: the zeros were left alone.
    EXPECT_EQ(table.countValue(0), 225 * 18 - 2);

    table.fill(9);
    EXPECT_EQ(table.countValue(9), 225 * 18);

    static int16_t tileNumber[kAttributeBlocks][kAttributeCopies];
    // A negative number means the copy is not numbered. Zero is a valid number, so cell 0,0 below
    // must be marked too, which makes three marks.
    for (auto& row : tileNumber)
        for (int16_t& n : row) n = -1;
    tileNumber[0][0] = 0;
    tileNumber[3][2] = 1;
    tileNumber[224][17] = 2;
    table.fill(0);
    table.setWhereTileNumbered(tileNumber, 8);
    EXPECT_EQ(table.countValue(8), 3);
    EXPECT_EQ(table.getAttribute(3, 2), 8);
    EXPECT_EQ(table.getAttribute(3, 1), 0);
}

TEST(AttributeTable, DenseFormSurvivesWriteAndReadByteForByte) {
    CTessAttributeTable table;
    // Includes both ends of the accepted range, -128 and 127.
    int values[] = {-128, -1, 1, 2, 3, 8, 9, 127, -7};
    int i = 0;
    // Steps of 7 reach the last block, 224 = 32 * 7, and the shifting start column spreads the
    // values over different copies.
    for (int block = 0; block < kAttributeBlocks; block += 7)
        for (int copy = block % 3; copy < kAttributeCopies; copy += 4)
            table.setAttribute(block, copy, values[i++ % 9]);
    std::string first = written(table);

    CTessAttributeTable back;
    ASSERT_TRUE(readFrom(back, first, 23)) << back.lastReadError();
    EXPECT_STREQ(back.lastReadError(), "");
    EXPECT_TRUE(sameAttributes(table, back));
    EXPECT_EQ(back.getAttribute(0, 0), -128);  // negatives read back as signed numbers
    EXPECT_EQ(written(back), first);
}

TEST(AttributeTable, DenseReadIgnoresLineBreaks) {
    CTessAttributeTable table;
    table.setAttribute(0, 17, 3);
    table.setAttribute(1, 0, -2);
    std::string text;
    // Breaks lines after copies 0, 5, 10 and 15 and puts a space after copy 17, so no break falls
    // at the end of a row. Only the order of the numbers can place them.
    for (int block = 0; block < kAttributeBlocks; block++)
        for (int copy = 0; copy < kAttributeCopies; copy++)
            text += std::to_string(table.getAttribute(block, copy)) + ((copy % 5) ? " " : "\n");
    CTessAttributeTable back;
    ASSERT_TRUE(readFrom(back, text, 1));
    EXPECT_TRUE(sameAttributes(table, back));
}

TEST(AttributeTable, GameTableWritesSparseMarksAndSurvivesRoundTrip) {
    CGameTessAttributeTable game;
    game.setAttribute(4, 2, 9);
    game.setAttribute(0, 1, 1);
    game.setAttribute(0, 0, 3);  // not a game mark: not written
    game.setAttribute(224, 17, 1);
    std::string first = written(game);
    // Entries come out by block, then copy, not in the order they were set: 4 2 was set first but
    // follows 0 1. The leading count covers only the entries written.
    EXPECT_EQ(first, "3\n0 1 1\n4 2 9\n224 17 1\n");

    // The document writer holds the table through its base class.
    std::unique_ptr<CTessAttributeTable> owned(new CGameTessAttributeTable);
    ASSERT_TRUE(readFrom(*owned, first, 26)) << owned->lastReadError();
    EXPECT_EQ(owned->getAttribute(4, 2), 9);
    // The 3 set here in the first table was never written, so it comes back as 0.
    EXPECT_EQ(owned->getAttribute(0, 0), 0);
    EXPECT_EQ(owned->countValue(0), 225 * 18 - 3);
    EXPECT_EQ(written(*owned), first);
}

TEST(AttributeTable, EmptyGameTableWritesZeroAndReadsBackCleared) {
    CGameTessAttributeTable game;
    // The value 2 is not written by a game table either, which leaves a count of zero.
    game.setAttribute(10, 3, 2);
    EXPECT_EQ(written(game), "0\n");

    CTessAttributeTable table;
    // Filled beforehand to show that a sparse read clears old contents even when it has no entries
    // to store.
    table.fill(5);
    ASSERT_TRUE(readFrom(table, "0\n", 24));
    EXPECT_EQ(table.countValue(0), 225 * 18);
}

TEST(AttributeTable, VersionChoosesTheForm) {
    const std::string sparse = "1\n2 3 9\n";
    CTessAttributeTable table;
    ASSERT_TRUE(readFrom(table, sparse, 24));
    EXPECT_EQ(table.getAttribute(2, 3), 9);
    EXPECT_EQ(table.countValue(9), 1);
    // The same text is far too short for the dense form of version 23.
    CTessAttributeTable dense;
    // The dense form needs 4050 numbers and this text holds three.
    EXPECT_FALSE(readFrom(dense, sparse, 23));
    EXPECT_EQ(dense.countValue(0), 225 * 18);
}

TEST(AttributeTable, SparseEntriesOutsideTheTableAreSkipped) {
    // Blocks 225 and 18 as a copy are the first indices past the end. The values near two billion
    // would overflow an int if multiplied by 18 before being range checked.
    struct Case {
        const char* text;
        int block, copy, value;  // the one entry expected, or block -1 for none
    } cases[] = {
        {"1\n300 0 1\n", -1, 0, 0},          {"1\n0 20 9\n", -1, 0, 0},
        {"1\n225 0 1\n", -1, 0, 0},          {"1\n0 18 1\n", -1, 0, 0},
        {"1\n-1 0 1\n", -1, 0, 0},           {"1\n0 -1 9\n", -1, 0, 0},
        {"1\n2000000000 0 1\n", -1, 0, 0},   {"1\n-2000000000 -5 1\n", -1, 0, 0},
        {"3\n300 0 1\n0 20 9\n7 5 9\n", 7, 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CGameTessAttributeTable table;
        // A nonzero background separates a cleared table from an untouched one: skipped entries
        // must still leave a successful read and zeros elsewhere.
        table.fill(4);
        ASSERT_TRUE(readFrom(table, c.text, 26)) << table.lastReadError();
        if (c.block < 0) {
            EXPECT_EQ(table.countValue(0), 225 * 18);
        } else {
            EXPECT_EQ(table.getAttribute(c.block, c.copy), c.value);
            EXPECT_EQ(table.countValue(0), 225 * 18 - 1);
        }
    }
}

// A count of exactly 4050 is the largest accepted; 4051 is among the failing cases further down.
TEST(AttributeTable, SparseCountUpToTheTableSizeIsRead) {
    std::string text = std::to_string(225 * 18) + "\n";
    for (int block = 0; block < kAttributeBlocks; block++)
        for (int copy = 0; copy < kAttributeCopies; copy++)
            text += std::to_string(block) + " " + std::to_string(copy) + " 1\n";
    CTessAttributeTable table;
    ASSERT_TRUE(readFrom(table, text, 26));
    EXPECT_EQ(table.countValue(1), 225 * 18);
}

namespace {
// Each value is preceded by one space, so with the default value substr(2) removes exactly the
// first number of the text.
std::string denseText(int blocks, const char* value = "0") {
    std::string text;
    for (int b = 0; b < blocks; b++) {
        for (int c = 0; c < kAttributeCopies; c++) text += std::string(" ") + value;
        text += "\n";
    }
    return text;
}
}  // namespace

TEST(AttributeTable, CorruptTablesFailClearlyAndLeaveTheTableAlone) {
    // The oversized-value cases swap one number for a bad one and keep the total at 4050: 3 rows,
    // then " 128", then 222 rows less their first number. Failure therefore comes from the value,
    // not from a wrong length.
    std::string dense = denseText(225);
    struct Case {
        std::string name;
        std::string text;
        int version;
    } cases[] = {
        {"sparse negative count", "-1\n0 0 1\n", 26},
        {"sparse huge count", "2000000000\n0 0 1\n", 26},
        {"sparse count above the table", std::to_string(225 * 18 + 1) + "\n0 0 1\n", 26},
        {"sparse count beyond int", "99999999999\n", 26},
        {"sparse count junk", "many\n0 0 1\n", 26},
        {"sparse empty file", "", 26},
        {"sparse truncated entry", "3\n0 0 1\n1 2\n", 24},
        {"sparse truncated after count", "2\n", 24},
        {"sparse junk block", "2\n0 0 1\nabc 1 1\n", 26},
        {"sparse junk value", "1\n0 0 x\n", 26},
        {"sparse lone sign", "1\n0 - 1\n", 26},
        {"sparse value too large", "1\n0 0 300\n", 26},
        {"sparse value too small", "1\n0 0 -129\n", 26},
        {"dense truncated", denseText(100), 23},
        {"dense empty", "", 23},
        {"dense junk", denseText(50) + " 1 2 three\n" + denseText(174), 23},
        {"dense value too large", denseText(3) + " 128" + denseText(222).substr(2), 23},
        {"dense huge value", denseText(10) + " 2000000000" + denseText(215).substr(2), 23},
        {"dense number beyond int", " 123456789012345678901234567890" + dense.substr(2), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGameTessAttributeTable table;
        // The background of 7 with a single -5 reveals partial loads. The truncated sparse text,
        // for instance, starts with a valid entry 0 0 1, which must not reach the table when the
        // read fails later.
        table.fill(7);
        table.setAttribute(3, 4, -5);
        testing::internal::CaptureStdout();
        // The result is stored and checked only after the capture has ended, so that test failure
        // messages are not swallowed with the captured output.
        bool ok = readFrom(table, c.text, c.version);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(ok);
        EXPECT_STRNE(table.lastReadError(), "");
        // The stored error text must also have been printed to standard output.
        EXPECT_NE(out.find(table.lastReadError()), std::string::npos);
        EXPECT_EQ(table.countValue(7), 225 * 18 - 1);
        EXPECT_EQ(table.getAttribute(3, 4), -5);
    }
    // The dense sample itself is sound.
    CTessAttributeTable sound;
    // Shows that the unedited sample loads, so the dense cases built from it fail because of their
    // edits.
    EXPECT_TRUE(readFrom(sound, dense, 23));
    EXPECT_STREQ(sound.lastReadError(), "");
}

TEST(AttributeTable, ReadStopsAfterTheTableSoTheNextSectionFollows) {
    CTessAttributeTable table;
    table.setAttribute(224, 17, 2);
    std::string text = "1 //has attribute table\n" + written(table) + "1 //border tool stack\n";
    TextFile file(text);
    int flag = 0;
    ASSERT_EQ(std::fscanf(file.f, "%d", &flag), 1);
    ASSERT_EQ(flag, 1);
    // fscanf stops right after the digit; the rest of the line, a remark, has to be skipped before
    // the numbers of the table begin.
    skipLine(file.f);
    CTessAttributeTable back;
    ASSERT_TRUE(readAttributeTable(back, file.f, 23));
    EXPECT_EQ(back.getAttribute(224, 17), 2);
    int next = 0;
    // %d skips a leftover line break but not a missing number: had the reader taken one value too
    // many, this would meet the slashes and fail.
    ASSERT_EQ(std::fscanf(file.f, "%d", &next), 1);
    EXPECT_EQ(next, 1);
}

TEST(AttributeTable, GameStateIsSeparateAndBounded) {
    CGameTessAttributeTable game;
    EXPECT_EQ(game.getGameState(224, 17), 0);
    game.setGameState(224, 17, 6);
    game.setGameState(0, 0, -2);
    EXPECT_EQ(game.getGameState(224, 17), 6);
    EXPECT_EQ(game.getGameState(0, 0), -2);
    EXPECT_EQ(game.getAttribute(224, 17), 0);  // the attributes are another table

    // Created before the calls outside the table so that it records their assertions.
    testing_support::AssertionRecorder rec;
    game.setGameState(225, 0, 3);
    game.setGameState(0, 18, 3);
    game.setGameState(-1, 0, 3);
    // Outside the table a game state reads as 0, whereas an attribute reads as -1.
    EXPECT_EQ(game.getGameState(225, 0), 0);
    // Three rejected writes and one rejected read, one assertion apiece.
    EXPECT_EQ(rec.count(), 4u);
    EXPECT_TRUE(rec.sawExpression("inTable(block, copy)"));
    EXPECT_EQ(game.getGameState(224, 17), 6);
    EXPECT_EQ(game.getGameState(0, 0), -2);
}

TEST(AttributeTable, MarksTheCopiesATileNumbers) {
    std::unique_ptr<CHeeschBase> tile(new CHeeschBase);
    tile->m_tileNumber[0][0] = 0;
    tile->m_tileNumber[12][5] = 1;
    CTessAttributeTable table;
    table.setWhereTileNumbered(tile->m_tileNumber, 9);
    // Also relies on a new tile having its other copies unnumbered; if they started at zero, they
    // would be marked as well.
    EXPECT_EQ(table.countValue(9), 2);
    EXPECT_EQ(table.getAttribute(12, 5), 9);
}
