/*
 * Checks that a tile survives being written as a text record and read back, and that text which is
 * not a good record is refused with the right status and message. Most tests take one path: the
 * factory builds a tile, writeTileText turns it into text, the test edits that text or its lines,
 * and readTileText gives back a tile or null along with a version, a report and whatever text
 * follows the record. Records of older layouts are spelled out by hand, because writeTileText
 * writes version 26. Refusals are also judged by the shared DialogScript log, so it has to be
 * cleared before a read whose messages are counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/FileHelpers.h"
#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/RecordTestHelpers.h"
#include "tile/heesch_base.h"
#include "tile/heesch_record.h"

using namespace record_test;
using platform::DialogScript;

namespace {

// The log is reached through static calls and so outlives a single test. SetUp empties it before
// each one, which lets a test that never clears it claim that no message at all was shown from its
// start to its end.
class TileRecordFile : public ::testing::Test {
protected:
    void SetUp() override {
        DialogScript::enable();
        DialogScript::clear();
    }
    // The captions of the messages shown since the test began.
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const auto& r : DialogScript::log()) out.push_back(r.caption);
        return out;
    }
};

// Gives null when the factory cannot build the type, and decorates only a real tile. Callers have
// to test the result: the loop over all types skips a null, while tests of one fixed type assert
// on it.
std::unique_ptr<CHeeschBase> decoratedTile(int code) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
    if (tile) decorate(*tile);
    return tile;
}

// Compares two tiles field by field, with tolerances that follow the decimals the record keeps.
// The ASSERT lines guard the loops after them, since a differing count would send an index past
// what one tile holds. In a helper an ASSERT leaves only the helper, so the calling test carries
// on after a failure here.
void expectSameRecord(CHeeschBase& a, CHeeschBase& b) {
    EXPECT_EQ(a.getTileType(), b.getTileType());
    EXPECT_EQ(a.m_mainGlideAxisDirection, b.m_mainGlideAxisDirection);
    // The record writes the thickness with one decimal, as in 2.0, so this near-exact comparison
    // holds only for a tile whose thickness has no finer part.
    EXPECT_FLOAT_EQ(a.m_borderThickness, b.m_borderThickness);
    EXPECT_EQ(a.m_numberColors, b.m_numberColors);
    EXPECT_EQ(a.m_bUseMirrorForTexture, b.m_bUseMirrorForTexture);
    EXPECT_EQ(a.m_bClockwiseWinding, b.m_bClockwiseWinding);
    EXPECT_EQ(a.m_bEdge1Flag, b.m_bEdge1Flag);
    for (int i = 0; i < MAX_TILE_EDGES; i++)
        for (int k = 0; k < 3; k++) {
            // Edge colours are written with five decimals and fill colours with six. Rounding to
            // five moves a value by at most 0.000005, which is inside 1e-5 but could exceed the
            // 1e-6 used for the fill colours.
            EXPECT_NEAR(a.m_edgeColor[i][k], b.m_edgeColor[i][k], 1e-5);
            EXPECT_NEAR(a.m_fillColor[i][k], b.m_fillColor[i][k], 1e-6);
        }
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(a.m_borderColor[k], b.m_borderColor[k], 1e-6);
        EXPECT_NEAR(a.m_frameColor[k], b.m_frameColor[k], 1e-6);
    }
    // The bounds are written with four decimals, so rounding alone can move them by 0.00005.
    for (int k = 0; k < 4; k++)
        EXPECT_NEAR(a.m_tessellationBounds[k], b.m_tessellationBounds[k], 1e-4);
    const CTileGeometry& ta = a.m_masterTile;
    const CTileGeometry& tb = b.m_masterTile;
    ASSERT_EQ(ta.numberEdges, tb.numberEdges);
    for (int e = 0; e < ta.numberEdges; e++) {
        EXPECT_EQ(ta.edgeType[e], tb.edgeType[e]);
        EXPECT_EQ(ta.associatedEdge[e], tb.associatedEdge[e]);
        ASSERT_EQ(ta.edgePointCount[e], tb.edgePointCount[e]);
        for (int j = 0; j < ta.edgePointCount[e]; j++) {
            // Points are written with eight decimals, so 1e-7 leaves room for the rounding and for
            // the step back to float.
            EXPECT_NEAR(ta.edges[e][j].h, tb.edges[e][j].h, 1e-7);
            EXPECT_NEAR(ta.edges[e][j].v, tb.edges[e][j].v, 1e-7);
            EXPECT_EQ(ta.pointType[e][j], tb.pointType[e][j]);
        }
    }
    ASSERT_EQ(a.m_numDotToDotOffsets, b.m_numDotToDotOffsets);
    for (int i = 0; i < a.m_numDotToDotOffsets; i++) {
        EXPECT_NEAR(a.m_dotToDotOffsets[i].h, b.m_dotToDotOffsets[i].h, 1e-7);
        EXPECT_NEAR(a.m_dotToDotOffsets[i].v, b.m_dotToDotOffsets[i].v, 1e-7);
    }
    // Only tasks below the undo top are compared, because tasks that could be redone are not
    // written to the record.
    ASSERT_EQ(a.m_editUndoTop, b.m_editUndoTop);
    for (int i = 0; i < a.m_editUndoTop; i++) {
        const CEditTask& x = a.m_editStack[i];
        const CEditTask& y = b.m_editStack[i];
        EXPECT_EQ(x.desc, y.desc);
        EXPECT_EQ(x.edge, y.edge);
        EXPECT_EQ(x.pointNum, y.pointNum);
        EXPECT_EQ(x.mGldir, y.mGldir);
        EXPECT_EQ(x.pType, y.pType);
        EXPECT_NEAR(x.x1, y.x1, 1e-7);
        EXPECT_NEAR(x.y2, y.y2, 1e-7);
        // A snapshot must be there in both tasks or in neither. Once this holds, testing x alone
        // on the next line is enough before both pointers are followed.
        ASSERT_EQ(x.snapshot != nullptr, y.snapshot != nullptr) << "task " << i;
        if (!x.snapshot) continue;
        // A snapshot keeps the points of all its edges in one run, with one count per edge. The
        // sum of the counts is therefore the length of the run: counts 1 1 1 1 0 0 0 give four
        // points, at indexes 0 to 3.
        int total = 0;
        for (int e = 0; e < MAX_TILE_EDGES; e++) {
            EXPECT_EQ(x.snapshot->counts[e], y.snapshot->counts[e]);
            total += x.snapshot->counts[e];
        }
        for (int k = 0; k < total; k++) {
            EXPECT_NEAR(x.snapshot->points[k].h, y.snapshot->points[k].h, 1e-7);
            EXPECT_EQ(x.snapshot->types[k], y.snapshot->types[k]);
        }
    }
    char ta_title[256], tb_title[256];
    a.getTitle(ta_title);
    b.getTitle(tb_title);
    EXPECT_STREQ(ta_title, tb_title);
    EXPECT_STREQ(a.m_soundFileName, b.m_soundFileName);
}

}  // namespace

// ---- writing and reading back ------------------------------------------------------

TEST_F(TileRecordFile, EveryBuiltTypeSurvivesWriteReadWriteByteForByte) {
    // Types the factory cannot build are passed over, so the number built is kept. Without the
    // lower bound after the loop, a factory that built nothing would let this test pass.
    int built = 0;
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const int code = getHeeschTypeInfo(i)->code;
        std::unique_ptr<CHeeschBase> tile = decoratedTile(code);
        if (!tile) continue;
        built++;
        // The type code is added to every failure reported in this pass, including those raised
        // inside expectSameRecord, which does not know which type it was given.
        SCOPED_TRACE(code);
        const std::string first = writeTileText(*tile);
        int version = 0;
        TileReadReport report;
        std::string rest;
        // The extra line stands for whatever follows a record in a larger file. It has to come
        // back whole in rest, which shows that the reader takes neither a line too many nor a line
        // too few.
        std::unique_ptr<CHeeschBase> back =
            readTileText(first + "next section\n", version, &report, &rest);
        ASSERT_TRUE(back) << captions().size();
        EXPECT_EQ(report.status, kTileReadOk);
        EXPECT_EQ(report.typeCode, code);
        EXPECT_EQ(version, 26);
        EXPECT_EQ(rest, "next section\n") << "the reader stops at the end of the record";
        expectSameRecord(*tile, *back);
        // Stricter than the comparison above: it allows no tolerance, and it also covers fields
        // that expectSameRecord leaves out, such as y1 and x2 of a task. It needs numbers that
        // print the same digits again after being printed and parsed once.
        EXPECT_EQ(writeTileText(*back), first);
    }
    EXPECT_GE(built, 3);
    // The log is not cleared inside the loop, so this speaks for the reads of all the types
    // together.
    EXPECT_TRUE(captions().empty());
}

// Pins the text itself, which a round trip cannot do: a change made alike in writer and reader
// would pass there and still make existing files unreadable.
TEST_F(TileRecordFile, TheLayoutIsTheDocumentedOne) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    // The flag is set so that its line shows up in the text. It is looked for further down, after
    // the points of edge 1.
    tile->m_bEdge1Flag = 1;
    const std::vector<std::string> lines = splitLines(writeTileText(*tile));
    ASSERT_GT(lines.size(), 30u);
    EXPECT_EQ(lines[0], "development tessellation file");
    EXPECT_EQ(lines[1], "26 //version #");
    EXPECT_EQ(lines[2].substr(0, 2), "//");
    EXPECT_EQ(lines[3], "4010 //tile type");
    EXPECT_EQ(lines[4], "TTTT //tile type");
    EXPECT_EQ(lines[5], "-1 //main glide axis");
    EXPECT_EQ(lines[6], "2.0 //tile border thickness");
    EXPECT_EQ(lines[7], "0.000000 0.000000 0.000000//tile border color");
    EXPECT_EQ(lines[8], "2 //num colors");
    EXPECT_EQ(lines[9], "1 // ClockwiseWinding") << "no mirror line: no texture flag";
    EXPECT_EQ(lines[10], "1.00000 0.00000 0.00000 //edge color");
    // Seven edge colour lines fill indexes 10 to 16, whatever the number of edges of the type,
    // which puts the edge count at index 17.
    EXPECT_EQ(lines[17], "4 //number of edges");
    EXPECT_EQ(lines[18], "0 //edge type");
    EXPECT_EQ(lines[19], "2 //assoc. edge");
    EXPECT_EQ(lines[20], "1 //edge point count");
    // The float nearest to 0.35 lies slightly below it, at about 0.349999994, so eight decimals
    // show 0.34999999.
    EXPECT_EQ(lines[21], "0.34999999  0.34999999 2");
    EXPECT_EQ(lines[22], "");
    // An edge with one point takes five lines: type, partner, count, the point and a blank. Edge 0
    // fills 18 to 22 and edge 1 starts at 23, so its point is at 26, the flag at 27 and the
    // closing blank at 28.
    EXPECT_EQ(lines[27], "10 /") << "the flag follows edge 1's points";
    EXPECT_EQ(lines[28], "");
    // From here on lines are counted from a heading that is searched for, so the expectations
    // below do not depend on how long the key tile is.
    const int dots = findLine(lines, "//length of dot-to-dot offsets");
    EXPECT_EQ(lines[dots], "0 //length of dot-to-dot offsets");
    EXPECT_EQ(lines[dots + 1], "0 //redo top");
    EXPECT_EQ(lines[dots + 2], "0 //undo top");
    EXPECT_EQ(lines[dots + 3], "0 //has fill colors");
    EXPECT_EQ(lines[dots + 4], "0.700000 0.900000 0.700000 //frame color");
    EXPECT_EQ(lines[dots + 5], "0.0000 0.0000 0.0000 0.0000 // tessellation Bounds ");
    EXPECT_EQ(lines[dots + 6], "//title String follows");
    EXPECT_EQ(lines[dots + 7], "");
    EXPECT_EQ(lines[dots + 8], "//sound file name follows");
    EXPECT_EQ(lines[dots + 9], "");
    // The empty sound name at dots + 9 is the last line, so a field added at the end of the record
    // fails here even when all the earlier lines are unchanged.
    EXPECT_EQ((int)lines.size(), dots + 10);
}

TEST_F(TileRecordFile, RedoEntriesAreNotKept) {
    std::unique_ptr<CHeeschBase> tile = decoratedTile(4020);
    ASSERT_TRUE(tile);
    tile->m_editUndoTop = 4;  // five tasks can be redone
    int version = 0;
    std::unique_ptr<CHeeschBase> back = readTileText(writeTileText(*tile), version);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->m_editUndoTop, 4);
    // The redo top comes back equal to the undo top, so the tile that was read has nothing to
    // redo, although the written one still held five more tasks.
    EXPECT_EQ(back->m_editRedoTop, 4);
    EXPECT_EQ(back->m_editStack[3].desc, 3);
    // With four tasks kept in slots 0 to 3, slot 4 is the first one beyond them and must not hold
    // a snapshot.
    EXPECT_EQ(back->m_editStack[4].snapshot, nullptr);
}

TEST_F(TileRecordFile, ATileWithoutOffsetsWritesNone) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4030));
    ASSERT_TRUE(tile);
    tile->m_numDotToDotOffsets = 12;  // a count without an array
    const std::string text = writeTileText(*tile);
    EXPECT_NE(text.find("\n0 //length of dot-to-dot offsets\n"), std::string::npos);
    // Writing changes the tile it is given: the count that had no array behind it is set to 0 in
    // the tile itself and not only in the text.
    EXPECT_EQ(tile->m_numDotToDotOffsets, 0);
}

TEST_F(TileRecordFile, TheMirrorTextureFlagIsReadOnlyForTypesWithMirrorLines) {
    // A type with a mirror line writes and reads the flag; the same file
    // read into a type without one would be one line out, so the flag line
    // belongs to the type and not to the version.
    std::unique_ptr<CHeeschBase> mirrored(createHeeschTile(4010));
    // Type 4010 has no mirror lines of its own, so the count is raised by hand, here on the tile
    // that is written and below on the one that is read into. A tile built afresh from the type
    // code would not expect the flag line, which is why this test does not go through
    // readTileText.
    ASSERT_TRUE(mirrored);
    mirrored->m_numberMirrors = 1;
    mirrored->m_bUseMirrorForTexture = 0;
    const std::string text = writeTileText(*mirrored);
    EXPECT_NE(text.find("\n0 //m_bUseMirrorForTexture\n"), std::string::npos);

    std::unique_ptr<CHeeschBase> target(createHeeschTile(4010));
    target->m_numberMirrors = 1;
    // These are the steps that come before the body. The header read takes the first line and the
    // version, and the three skips pass the comment line, the type code and the type name. The
    // body then starts at the glide axis; one skip more or less would put every later field out of
    // step.
    File f = openText(text);
    ASSERT_EQ(readTileHeader(f.get()), 26);
    skipLine(f.get());
    skipLine(f.get());
    skipLine(f.get());
    ASSERT_TRUE(target->readTileBody(f.get(), 26));
    EXPECT_EQ(target->m_bUseMirrorForTexture, 0);
    EXPECT_EQ(writeTileText(*target), text);

    // Without mirror lines the flag line is not there to read.
    std::unique_ptr<CHeeschBase> plain(createHeeschTile(4010));
    EXPECT_EQ(writeTileText(*plain).find("m_bUseMirrorForTexture"), std::string::npos);
}

// ---- titles ------------------------------------------------------------------------

TEST_F(TileRecordFile, ALineBreakInTheTitleCannotShiftTheLines) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    tile->setTitle("first line\nsecond line\r\nthird");
    // The name is put straight into the field without a setter, so the line break is still there
    // when the record is written, and it is the write that has to take it out.
    std::snprintf(tile->m_soundFileName, sizeof tile->m_soundFileName, "a\nb.wav");
    const std::string text = writeTileText(*tile);
    const std::vector<std::string> lines = splitLines(text);
    const int heading = findLine(lines, "//title String follows");
    ASSERT_GE(heading, 0);
    // Each line break character becomes one space, so the pair in "second line\r\nthird" leaves
    // two.
    EXPECT_EQ(lines[heading + 1], "first line second line  third");
    EXPECT_EQ(lines[heading + 2], "//sound file name follows");
    EXPECT_EQ(lines[heading + 3], "a b.wav");
    int version = 0;
    std::unique_ptr<CHeeschBase> back = readTileText(text, version);
    ASSERT_TRUE(back);
    EXPECT_STREQ(back->m_title, "first line second line  third");
    EXPECT_STREQ(back->m_soundFileName, "a b.wav");
}

// Puts different lines in the place of a marker title and checks two things each time: the title
// as it is kept, and that the sound name after it is still found. The second matters most for the
// long title, where unread characters left in the line would be taken for the next one.
TEST_F(TileRecordFile, TitleLinesLoseTheirLineEndAndStayInStep) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    tile->setTitle("TITLE");
    std::snprintf(tile->m_soundFileName, sizeof tile->m_soundFileName, "SOUND");
    const std::string text = writeTileText(*tile);
    struct Case {
        std::string title, expected;
    };
    const std::string longTitle(400, 'x');
    // The 400 characters are cut to 255. The title with a NUL is built with its length, 3 + 1 + 6
    // = 10, because without it the string would end at the NUL and the case would test nothing
    // new.
    const Case cases[] = {
        {"with a carriage return\r", "with a carriage return"},
        {longTitle, longTitle.substr(0, 255)},
        {std::string("nul\0inside", 10), "nul"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string edited = text;
        edited.replace(edited.find("TITLE"), 5, c.title);
        int version = 0;
        std::unique_ptr<CHeeschBase> back = readTileText(edited, version);
        ASSERT_TRUE(back) << c.expected;
        EXPECT_EQ(std::string(back->m_title), c.expected);
        EXPECT_STREQ(back->m_soundFileName, "SOUND") << "the next line is still the next line";
    }
    // The very last line may lack its line end.
    int version = 0;
    // Drops only the final line end, so the text now stops right after the last letter of SOUND.
    std::unique_ptr<CHeeschBase> back = readTileText(text.substr(0, text.size() - 1), version);
    ASSERT_TRUE(back);
    EXPECT_STREQ(back->m_soundFileName, "SOUND");
}

// ---- header and versions -----------------------------------------------------------

TEST_F(TileRecordFile, OnlyTheFirst29CharactersOfTheFirstLineCount) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4020));
    ASSERT_TRUE(tile);
    std::string text = writeTileText(*tile);
    // The first line is exactly 29 characters long, so the words go in just before its line end
    // and leave the counted part as it was.
    text.insert(29, " -- made by hand");
    int version = 0;
    std::unique_ptr<CHeeschBase> back = readTileText(text, version);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getTileType(), 4020);
    File f = openText(text);
    EXPECT_EQ(peekTileType(f.get()), 4020);
}

TEST_F(TileRecordFile, NotATileFileAndNewerFilesAreRefusedWithTheirMessages) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    const std::string text = writeTileText(*tile);
    struct Case {
        std::string text;
        TileReadStatus status;
        const char* caption;
        const char* start;
    };
    std::string newer = text;
    // The number is built from the constant and not written out, so the case stays one above the
    // newest readable version when that is raised.
    newer.replace(newer.find("26 //version"), 2, std::to_string(kNewestFileVersion + 1));
    const Case cases[] = {
        {"", kTileReadNotATileFile, "File Error", "This does not appear to be a Tilvano file"},
        {"development tessellation fil\n26\n", kTileReadNotATileFile, "File Error",
         "This does not appear to be a Tilvano file"},
        {"Development tessellation file\n26\n", kTileReadNotATileFile, "File Error",
         "This does not appear to be a Tilvano file"},
        {"development tessellation file\nversion 26\n", kTileReadNotATileFile, "File Error",
         "This does not appear to be a Tilvano file"},
        {newer, kTileReadNewerVersion, "Newer File",
         "This Tilvano file was created by a newer version, check https://www.tilvano.example/ "
         "for updates"},
        {"development tessellation file\n0 //version #\n", kTileReadNotATileFile, "File Error",
         "This does not appear to be a Tilvano file"},
        {"development tessellation file\n-3 //version #\n//\n4010\n", kTileReadDamaged,
         "File Error", "This Tilvano file is damaged"},
    };
    // The cases share one pattern: null, the expected status and exactly one message. The table
    // also sets apart two bad versions: 0 means that this is not a tile file, while a negative one
    // counts as a damaged file.
    for (const Case& c : cases) {
        DialogScript::clear();
        int version = 0;
        TileReadReport report;
        EXPECT_FALSE(readTileText(c.text, version, &report)) << c.text;
        EXPECT_EQ(report.status, c.status) << c.text;
        ASSERT_EQ(DialogScript::log().size(), 1u) << c.text;
        EXPECT_EQ(DialogScript::log()[0].caption, c.caption);
        // A reverse search that may start only at position 0 is a test for a prefix, so the
        // message may go on with details after the expected words.
        EXPECT_EQ(DialogScript::log()[0].text.rfind(c.start, 0), 0u) << DialogScript::log()[0].text;
    }
}

TEST_F(TileRecordFile, AnUnknownTypeGivesNullWithoutAMessage) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_TRUE(tile);
    for (const char* code : {"4130", "9999", "-7"}) {
        // The text is written afresh on each pass, because the replacement below looks for the
        // code 4010, which the pass before has overwritten.
        std::string text = writeTileText(*tile);
        text.replace(text.find("4010 //tile type"), 4, code);
        int version = 0;
        TileReadReport report;
        EXPECT_FALSE(readTileText(text, version, &report));
        EXPECT_EQ(report.status, kTileReadUnknownType);
        // The code is reported just as it stands in the file, even -7, so that the caller can name
        // it in its own message.
        EXPECT_EQ(report.typeCode, std::atoi(code));
        EXPECT_EQ(version, 26);
    }
    EXPECT_TRUE(captions().empty()) << "the caller reports an unknown type";
}

TEST_F(TileRecordFile, PeekTileTypeReadsOnlyTheHead) {
    struct Case {
        std::string text;
        int code;
    };
    // The comment line exists only from version 25 on, so the peek has to skip it there and must
    // not skip it for 24 or 2; otherwise it would miss the type code by a line. Version 27 is
    // still accepted and 28 is not. A result of 0 stands for every failure, and no message is
    // shown for any of them.
    const Case cases[] = {
        {"development tessellation file\n26 //version #\n// comment\n4030 //tile type\n", 4030},
        {"development tessellation file\n25 //version #\n// comment\n6050 //tile type\n", 6050},
        {"development tessellation file\n24 //version #\n4020 //tile type\n", 4020},
        {"development tessellation file\n2\n4010\n", 4010},
        {"development tessellation file\n27 //version #\n// comment\n4030 //tile type\n", 4030},
        {"development tessellation file\n28 //version #\n// comment\n4030 //tile type\n", 0},
        {"a text file\n26\n// comment\n4030\n", 0},
        {"development tessellation file\n26 //version #\n// comment\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        File f = openText(c.text);
        EXPECT_EQ(peekTileType(f.get()), c.code) << c.text;
    }
    EXPECT_TRUE(captions().empty());
}

// Hand-made files of earlier versions: each field is there only from the
// version that brought it.
TEST_F(TileRecordFile, Version2HasNoPointTypesAndNothingAfterThePoints) {
    const std::string text =
        "development tessellation file\n"
        "2 //version #\n"
        "4010 //tile type\n"
        "TTTT //tile type\n"
        "4 //number of edges\n"
        "0 //edge type\n2 //assoc. edge\n3 //edge point count\n"
        "0.2  0.2\n0.4  0.25\n0.6  0.2\n\n"
        "0 //edge type\n3 //assoc. edge\n1 //edge point count\n"
        "0.8  0.2\n\n"
        "0 //edge type\n0 //assoc. edge\n3 //edge point count\n"
        "0.8  0.8\n0.6  0.85\n0.4  0.8\n\n"
        "0 //edge type\n1 //assoc. edge\n1 //edge point count\n"
        "0.2  0.8\n\n";
    int version = 0;
    std::string rest;
    // The added numbers would be swallowed if the reader went on to look for offsets or a history,
    // which this version does not have.
    std::unique_ptr<CHeeschBase> tile = readTileText(text + "1 2 3\n", version, nullptr, &rest);
    ASSERT_TRUE(tile) << (captions().empty() ? "" : DialogScript::log()[0].text);
    EXPECT_EQ(version, 2);
    // Blank lines after the last point may be left unread, so leading blanks and line ends are
    // skipped before comparing.
    EXPECT_EQ(rest.substr(rest.find_first_not_of(" \n")), "1 2 3\n")
        << "nothing after the key tile belongs to a version 2 record";
    const CTileGeometry& t = tile->m_masterTile;
    EXPECT_EQ(t.edgePointCount[0], 3);
    // With no types in the file, the first point of an edge becomes a vertex and the later ones
    // become corners, as the three points of edge 0 show.
    EXPECT_EQ(t.pointType[0][0], kVertexPoint);
    EXPECT_EQ(t.pointType[0][1], kCornerPoint);
    EXPECT_EQ(t.pointType[0][2], kCornerPoint);
    EXPECT_EQ(t.pointType[2][0], kVertexPoint);
    EXPECT_FLOAT_EQ(t.edges[2][1].v, 0.85f);
    // Everything else keeps the type's defaults.
    std::unique_ptr<CHeeschBase> fresh(createHeeschTile(4010));
    // The expected values come from a freshly built tile and not from literals, so the test still
    // holds if the defaults of the type change.
    EXPECT_EQ(tile->m_mainGlideAxisDirection, fresh->m_mainGlideAxisDirection);
    EXPECT_EQ(tile->m_borderThickness, fresh->m_borderThickness);
    EXPECT_EQ(tile->m_numberColors, fresh->m_numberColors);
    EXPECT_EQ(tile->m_editUndoTop, 0);
    EXPECT_EQ(tile->m_title[0], 0);
    EXPECT_EQ(tile->m_bGeometryChanged, 1);
}

TEST_F(TileRecordFile, Version7AddsGlideBorderAndTheEditHistory) {
    // Here each edge is its own partner, and its second point, of type 7, lies midway between its
    // vertices: for edge 0, (0.35 + 0.65) / 2 = 0.5. The single task is laid out as code, edge,
    // point, glide direction and point type, then two positions, then 0 for no snapshot.
    const std::string text =
        "development tessellation file\n"
        "7 //version #\n"
        "4020 //tile type\n"
        "CCCC //tile type\n"
        "-1 //main glide axis\n"
        "4.0 //tile border thickness\n"
        "0.500000 0.250000 0.125000//tile border color\n"
        "4 //number of edges\n"
        "1 //edge type\n0 //assoc. edge\n2 //edge point count\n"
        "0.35  0.35 2\n0.5  0.35 7\n\n"
        "1 //edge type\n1 //assoc. edge\n2 //edge point count\n"
        "0.65  0.35 2\n0.65  0.5 7\n\n"
        "1 //edge type\n2 //assoc. edge\n2 //edge point count\n"
        "0.65  0.65 2\n0.5  0.65 7\n\n"
        "1 //edge type\n3 //assoc. edge\n2 //edge point count\n"
        "0.35  0.65 2\n0.35  0.5 7\n\n"
        "1 //redo top\n"
        "1 //undo top\n"
        "1 1 0 -1 2 /0\n"
        "0.35 0.35 0.3 0.3\n"
        "0 /\n";
    int version = 0;
    std::string rest;
    std::unique_ptr<CHeeschBase> tile = readTileText(text + "tail\n", version, nullptr, &rest);
    ASSERT_TRUE(tile) << (captions().empty() ? "" : DialogScript::log()[0].text);
    EXPECT_EQ(rest, "tail\n");
    // 4.0 and 0.125 are exact in binary, so plain equality will do; 0.3 further down is not and
    // needs the float comparison.
    EXPECT_EQ(tile->m_borderThickness, 4.0f);
    EXPECT_EQ(tile->m_borderColor[2], 0.125f);
    EXPECT_EQ(tile->m_masterTile.pointType[1][1], kFixedPoint) << "types are read from version 3";
    ASSERT_EQ(tile->m_editUndoTop, 1);
    EXPECT_EQ(tile->m_editStack[0].desc, 1);
    EXPECT_FLOAT_EQ(tile->m_editStack[0].x2, 0.3f);
    EXPECT_EQ(tile->m_numDotToDotOffsets, 0) << "offsets come with version 17";
}

namespace {
// The key tile of the default TTTT square, as every later version writes it.
const char* const kSquareEdges =
    "4 //number of edges\n"
    "0 //edge type\n2 //assoc. edge\n1 //edge point count\n0.35000000  0.35000000 2\n\n"
    "0 //edge type\n3 //assoc. edge\n1 //edge point count\n0.65000000  0.35000000 2\n";
// The key tile is cut in two right after the point of edge 1, so that a test can put the version
// 26 flag line in between. This half therefore begins with the line end that closes edge 1. Its
// one task has a snapshot flag of 1, and the counts 1 1 1 1 0 0 0 call for exactly the four point
// lines that follow; changing one means changing the other.
const char* const kSquareEdgesAfterEdge1 =
    "\n"
    "0 //edge type\n0 //assoc. edge\n1 //edge point count\n0.65000000  0.65000000 2\n\n"
    "0 //edge type\n1 //assoc. edge\n1 //edge point count\n0.35000000  0.65000000 2\n\n"
    "2 //length of dot-to-dot offsets\n0.1  0.2\n0.3  0.4\n"
    "1 //redo top\n1 //undo top\n"
    "6 0 90 -1 0 /0\n0.5 0.5 0.5 0.5\n1 /\n"
    "1 1 1 1 0 0 0 /\n"
    "0.35 0.35 2 \n0.65 0.35 2 \n0.65 0.65 2 \n0.35 0.65 2 \n"
    "1 //has fill colors\n"
    "0.1 0.1 0.1\n0.2 0.2 0.2\n0.3 0.3 0.3\n0.4 0.4 0.4\n0.5 0.5 0.5\n0.6 0.6 0.6\n0.7 0.7 0.7\n"
    "0.1 0.2 0.3 //frame color\n"
    "-1.0 -2.0 3.0 4.0 // tessellation Bounds \n"
    "//title String follows\n"
    "Old title\n"
    "//sound file name follows\n"
    "old.wav\n";
// Starts at the type code, because the lines before it differ between versions. The glide axis 1
// and winding 0 are deliberately unlike the -1 and 1 that a new 4010 tile has, so a reader that
// skipped them would be noticed. There is no mirror texture line, since 4010 has no mirror lines.
const char* const kSettings =
    "4010 //tile type\n"
    "TTTT //tile type\n"
    "1 //main glide axis\n"
    "2.0 //tile border thickness\n"
    "0.000000 0.000000 0.000000//tile border color\n"
    "2 //num colors\n"
    "0 // ClockwiseWinding\n"
    "1.0 0.0 0.0 //edge color\n0.0 1.0 0.0 //edge color\n0.0 0.0 1.0 //edge color\n"
    "0.9 0.9 0.0 //edge color\n0.0 0.9 0.9 //edge color\n0.9 0.0 0.9 //edge color\n"
    "0.25 0.5 0.75 //edge color\n";
}  // namespace

TEST_F(TileRecordFile, Version24HasTheSoundNameButNoCommentLine) {
    const std::string text = std::string("development tessellation file\n24 //version #\n") +
                             kSettings + kSquareEdges + kSquareEdgesAfterEdge1;
    int version = 0;
    std::unique_ptr<CHeeschBase> tile = readTileText(text, version);
    ASSERT_TRUE(tile) << (captions().empty() ? "" : DialogScript::log()[0].text);
    EXPECT_EQ(version, 24);
    EXPECT_EQ(tile->m_mainGlideAxisDirection, 1);
    EXPECT_EQ(tile->m_bClockwiseWinding, 0);
    // The last part of the seventh and last colour: it is right only if all the colour lines
    // before it were read in step.
    EXPECT_EQ(tile->m_edgeColor[6][2], 0.75f);
    EXPECT_EQ(tile->m_numDotToDotOffsets, 2);
    EXPECT_FLOAT_EQ(tile->m_dotToDotOffsets[1].v, 0.4f);
    ASSERT_EQ(tile->m_editUndoTop, 1);
    ASSERT_NE(tile->m_editStack[0].snapshot, nullptr);
    EXPECT_EQ(tile->m_editStack[0].snapshot->counts[3], 1);
    EXPECT_EQ(tile->m_bHasFillColors, 1);
    EXPECT_FLOAT_EQ(tile->m_fillColor[6][0], 0.7f);
    EXPECT_FLOAT_EQ(tile->m_frameColor[2], 0.3f);
    EXPECT_EQ(tile->m_tessellationBounds[3], 4.0f);
    EXPECT_STREQ(tile->m_title, "Old title");
    EXPECT_STREQ(tile->m_soundFileName, "old.wav");
    EXPECT_EQ(tile->m_bEdge1Flag, 0);
}

TEST_F(TileRecordFile, Version25HasTheCommentLineButNoEdgeFlag) {
    const std::string text =
        std::string("development tessellation file\n25 //version #\n// made by hand\n") +
        kSettings + kSquareEdges + kSquareEdgesAfterEdge1;
    int version = 0;
    std::unique_ptr<CHeeschBase> tile = readTileText(text, version);
    ASSERT_TRUE(tile) << (captions().empty() ? "" : DialogScript::log()[0].text);
    EXPECT_EQ(version, 25);
    EXPECT_STREQ(tile->m_soundFileName, "old.wav");
    EXPECT_EQ(tile->m_bEdge1Flag, 0);
    // Version 26 reads the flag after edge 1.
    const std::string v26 = std::string("development tessellation file\n26 //version #\n//\n") +
                            kSettings + kSquareEdges + "10 /\n" + kSquareEdgesAfterEdge1;
    // The same two halves as above, now with the flag line between them, so the flag is the only
    // new field this read depends on.
    std::unique_ptr<CHeeschBase> flagged = readTileText(v26, version);
    ASSERT_TRUE(flagged);
    EXPECT_EQ(flagged->m_bEdge1Flag, 1);
    // Version 25 read with a version 26 layout is a line out and fails.
    std::string wrong = v26;
    // Only the version number changes. The "10 /" line then stands between the point of edge 1 and
    // the type of edge 2, where version 25 has nothing but a blank line.
    wrong.replace(wrong.find("26 //version"), 2, "25");
    EXPECT_FALSE(readTileText(wrong, version));
}

TEST_F(TileRecordFile, AnOldTitleAfterASnapshotIsFoundInStep) {
    // Versions 12 to 20 have a title but no fill colours: the title heading
    // follows the last point of the last snapshot directly.
    const std::string text =
        "development tessellation file\n12 //version #\n"
        "4010 //tile type\nTTTT //tile type\n-1 //main glide axis\n"
        "2.0 //tile border thickness\n0 0 0//tile border color\n2 //num colors\n"
        "1 // ClockwiseWinding\n" +
        std::string(kSquareEdges) +
        "\n"
        "0 //edge type\n0 //assoc. edge\n1 //edge point count\n0.65000000  0.65000000 2\n\n"
        "0 //edge type\n1 //assoc. edge\n1 //edge point count\n0.35000000  0.65000000 2\n\n"
        "1 //redo top\n1 //undo top\n8 0 0 -1 0 /0\n0 0 0 0\n1 /\n1 1 1 1 0 0 0 /\n"
        "0.3 0.3 2 \n0.6 0.3 2 \n0.6 0.6 2 \n0.3 0.6 2 \n"
        "//title String follows\nTwelve\n";
    int version = 0;
    // The snapshot has 1 + 1 + 1 + 1 = 4 points, so the heading comes directly after the fourth
    // point line. If the end of that line were skipped twice, the heading would be lost and
    // "Twelve" read in its place.
    std::unique_ptr<CHeeschBase> tile = readTileText(text, version);
    ASSERT_TRUE(tile) << (captions().empty() ? "" : DialogScript::log()[0].text);
    EXPECT_STREQ(tile->m_title, "Twelve");
    EXPECT_EQ(tile->m_soundFileName[0], 0);
}

// ---- damaged files -----------------------------------------------------------------

namespace {
// One way to spoil a good record: apply edits the lines in place, and name identifies the case in
// failure messages.
struct Damage {
    const char* name;
    std::function<void(std::vector<std::string>&)> apply;
};

// Sets the value at the start of the first line holding `marker` (from the
// line `from` on).
std::function<void(std::vector<std::string>&)> setValue(const std::string& marker,
                                                        const std::string& value,
                                                        int occurrence = 0) {
    // Captures by value, because the returned function is run long after the parameters are gone.
    return [=](std::vector<std::string>& lines) {
        int at = -1;
        for (int k = 0; k <= occurrence; k++) at = findLine(lines, marker, at + 1);
        if (at < 0) return;
        lines[at] = value + " " + marker;
    };
}

// Replaces the line `offset` lines after the first one holding `marker`.
std::function<void(std::vector<std::string>&)> setLine(const std::string& marker, int offset,
                                                       const std::string& line) {
    // An offset of 0 replaces the marker line itself. The new line is used as given, so a case
    // that wants to keep the heading has to repeat it.
    return [=](std::vector<std::string>& lines) {
        const int at = findLine(lines, marker);
        if (at >= 0 && at + offset < (int)lines.size()) lines[at + offset] = line;
    };
}

// Removes a whole line, so everything after it moves up by one and the reader meets each later
// field one line early. As in the helpers above, nothing is changed when the marker is not found.
std::function<void(std::vector<std::string>&)> dropLine(const std::string& marker, int offset) {
    return [=](std::vector<std::string>& lines) {
        const int at = findLine(lines, marker);
        if (at >= 0 && at + offset < (int)lines.size()) lines.erase(lines.begin() + at + offset);
    };
}
}  // namespace

TEST_F(TileRecordFile, DamagedFilesFailClearlyAndLeaveNothingBehind) {
    std::unique_ptr<CHeeschBase> tile = decoratedTile(4010);
    ASSERT_TRUE(tile);
    const std::string good = writeTileText(*tile);
    // The length, 5 + 7 + 1 = 13, has to be given because the fifth byte is a NUL, which would
    // otherwise end the string there.
    const std::string junk("\x01\xff\xfe\x80\x00garbage\x7f", 13);
    // Task 0 is an added point with a snapshot: its lines follow "//undo top".
    const Damage damages[] = {
        {"edges too many", setValue("//number of edges", "9")},
        {"edges too few", setValue("//number of edges", "2")},
        {"edges negative", setValue("//number of edges", "-4")},
        {"edges not the type's", setValue("//number of edges", "5")},
        {"edges overflow", setValue("//number of edges", "99999999999999999999999")},
        {"edges junk", setLine("//number of edges", 0, junk)},
        {"edge type 6", setValue("//edge type", "6")},
        {"edge type 8", setValue("//edge type", "8")},
        {"edge type negative", setValue("//edge type", "-1", 2)},
        {"partner too large", setValue("//assoc. edge", "4")},
        {"partner negative", setValue("//assoc. edge", "-1", 3)},
        {"point count 0", setValue("//edge point count", "0")},
        {"point count 601", setValue("//edge point count", "601")},
        {"point count negative", setValue("//edge point count", "-3", 1)},
        {"point count above int", setValue("//edge point count", "2147483648")},
        {"point count one too many", setValue("//edge point count", "5")},
        {"point type 9", setLine("//edge point count", 1, "0.35  0.35 9")},
        {"point not a number", setLine("//edge point count", 1, "abc def 2")},
        {"point nan", setLine("//edge point count", 1, "nan  0.35 2")},
        {"point inf", setLine("//edge point count", 1, "0.35  inf 2")},
        {"point too large for a float", setLine("//edge point count", 1, "1e39  0.35 2")},
        {"colours 0", setValue("//num colors", "0")},
        {"colours 7", setValue("//num colors", "7")},
        {"colours negative", setValue("//num colors", "-1")},
        {"glide axis 4", setValue("//main glide axis", "4")},
        {"glide axis -2", setValue("//main glide axis", "-2")},
        {"edge colour nan", setLine("//edge color", 0, "nan 0 0 //edge color")},
        {"offsets negative", setValue("//length of dot-to-dot offsets", "-1")},
        {"offsets too many", setValue("//length of dot-to-dot offsets", "4201")},
        {"offsets huge", setValue("//length of dot-to-dot offsets", "2000000000")},
        {"offsets one more", setValue("//length of dot-to-dot offsets", "6")},
        {"redo top 301", setValue("//redo top", "301")},
        {"redo top negative", setValue("//redo top", "-1")},
        {"redo top one more", setValue("//redo top", "10")},
        {"undo top above redo top", setValue("//undo top", "10")},
        {"undo top negative", setValue("//undo top", "-2")},
        {"task code 10", setLine("//undo top", 1, "10 0 1 -1 0 /0")},
        {"task code negative", setLine("//undo top", 1, "-1 0 1 -1 0 /0")},
        {"task edge 7", setLine("//undo top", 1, "0 7 1 -1 0 /0")},
        {"task edge -1 on a point", setLine("//undo top", 1, "0 -1 1 -1 0 /0")},
        {"task point 600", setLine("//undo top", 1, "0 0 600 -1 0 /0")},
        {"task point negative", setLine("//undo top", 1, "0 0 -1 -1 0 /0")},
        {"task glide 4", setLine("//undo top", 1, "0 0 1 4 0 /0")},
        {"task point type 9", setLine("//undo top", 1, "0 0 1 -1 9 /0")},
        {"task short", setLine("//undo top", 1, "0 0 1")},
        {"task position nan", setLine("//undo top", 2, "0.1 nan 0.2 0.3")},
        {"snapshot count 601", setLine("//undo top", 4, "601 1 4 1 0 0 0 /")},
        {"snapshot count negative", setLine("//undo top", 4, "-1 1 4 1 0 0 0 /")},
        {"snapshot one point short", setLine("//undo top", 4, "5 1 4 1 0 0 0 /")},
        {"snapshot point type 12", setLine("//undo top", 5, "0.1 0.2 12 ")},
        {"fill flag missing", dropLine("//has fill colors", 0)},
        {"fill colour missing", dropLine("//has fill colors", 3)},
        {"frame colour short", setLine("//frame color", 0, "0.1 0.2 //frame color")},
        {"bounds missing", dropLine("// tessellation Bounds", 0)},
        {"title heading missing", dropLine("//title String follows", 0)},
        {"sound heading missing", dropLine("//sound file name follows", 0)},
        {"comment line missing", dropLine("//version #", 1)},
        {"edge count line missing", dropLine("//edge point count", 0)},
        {"point line missing", dropLine("//edge point count", 1)},
        {"binary junk for the history", setLine("//redo top", 0, junk)},
    };
    // Some damages put a value out of its range, such as 7 colours or task code 10. Others leave
    // it plausible but at odds with the lines that follow, such as 6 offsets or a redo top of 10,
    // and show up only when a line of the wrong kind is met. Each one starts from a new copy of
    // the good lines, so they never add up.
    for (const Damage& d : damages) {
        std::vector<std::string> lines = splitLines(good);
        d.apply(lines);
        const std::string text = joinLines(lines);
        // A helper that does not find its marker changes nothing. Without this line, a heading
        // renamed in the writer would surface only as a puzzling successful read.
        ASSERT_NE(text, good) << d.name << ": the damage did not apply";
        DialogScript::clear();
        int version = 0;
        TileReadReport report;
        std::unique_ptr<CHeeschBase> back = readTileText(text, version, &report);
        EXPECT_FALSE(back) << d.name;
        EXPECT_EQ(report.status, kTileReadDamaged) << d.name;
        // Exactly one message, so a fault found deep in the record is not reported again by the
        // code further out.
        ASSERT_EQ(DialogScript::log().size(), 1u) << d.name;
        EXPECT_EQ(DialogScript::log()[0].caption, "File Error") << d.name;
        EXPECT_EQ(DialogScript::log()[0].text.rfind("This Tilvano file is damaged", 0), 0u)
            << d.name << ": " << DialogScript::log()[0].text;
    }
}

TEST_F(TileRecordFile, EveryCutShortFileFails) {
    std::unique_ptr<CHeeschBase> tile = decoratedTile(4020);
    ASSERT_TRUE(tile);
    const std::string good = writeTileText(*tile);
    // Every cut before the last line has begun: at each line end, after each
    // blank, and every seventh character.
    const size_t lastLine = good.rfind('\n', good.size() - 2) + 1;
    size_t cuts = 0;
    for (size_t cut = 0; cut <= lastLine; cut++) {
        const bool lineEnd = good[cut] == '\n';
        const bool inside = cut > 0 && good[cut - 1] == ' ';
        if (!lineEnd && !inside && cut % 7 != 0) continue;
        cuts++;
        DialogScript::clear();
        int version = 0;
        TileReadReport report;
        EXPECT_FALSE(readTileText(good.substr(0, cut), version, &report)) << "cut at " << cut;
        EXPECT_NE(report.status, kTileReadOk);
        if (report.status == kTileReadUnknownType) {
            // Cut inside the type code: "40" names no type; the caller says so.
            EXPECT_TRUE(DialogScript::log().empty());
            continue;
        }
        ASSERT_EQ(DialogScript::log().size(), 1u) << "cut at " << cut;
        EXPECT_EQ(DialogScript::log()[0].caption, "File Error");
    }
    // Shows that the loop really tried many cuts, should the record or the choice of cuts ever
    // shrink.
    EXPECT_GT(cuts, 100u);
}

TEST_F(TileRecordFile, RandomBytesAreNotATile) {
    std::string bytes;
    unsigned state = 12345;
    for (int i = 0; i < 4096; i++) {
        // A fixed seed and unsigned arithmetic that wraps give the same bytes on every run, so a
        // failure can be repeated. The byte is taken from bit 16 up because the lowest bits of
        // such a generator repeat after only a few steps.
        state = state * 1103515245u + 12345u;
        bytes.push_back((char)(state >> 16));
    }
    int version = 0;
    TileReadReport report;
    EXPECT_FALSE(readTileText(bytes, version, &report));
    EXPECT_EQ(report.status, kTileReadNotATileFile);
    // The same bytes after a good head.
    const std::string head =
        "development tessellation file\n26 //version #\n//\n4010 //tile type\n";
    // The first read has already left its own message; without this clear, the list compared below
    // would hold two.
    DialogScript::clear();
    EXPECT_FALSE(readTileText(head + bytes, version, &report));
    // The head is good through the type code, so the status changes from not a tile file to
    // damaged.
    EXPECT_EQ(report.status, kTileReadDamaged);
    EXPECT_EQ(captions(), std::vector<std::string>{"File Error"});
}

TEST_F(TileRecordFile, ScatteredByteDamageIsReadOrRefusedCleanly) {
    // Single bytes of a good record overwritten with arbitrary values: every
    // read ends, either with a tile that writes out again or with a refusal
    // reported once.
    std::unique_ptr<CHeeschBase> tile = decoratedTile(4010);
    ASSERT_TRUE(tile);
    const std::string good = writeTileText(*tile);
    unsigned state = 2024;
    // Captures the state by reference, so every call moves the one sequence on. Calls added or
    // reordered change all the damage that comes after them.
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    int refused = 0;
    for (int round = 0; round < 2000; round++) {
        std::string text = good;
        const int hits = 1 + (int)(next() % 3);
        // A byte may be overwritten with the value it already had, and two hits may fall on the
        // same place, so a round can leave the text as it was. That is one reason why a successful
        // read is accepted below; a hit inside the title is another.
        for (int h = 0; h < hits; h++) text[next() % text.size()] = (char)(next() & 0xff);
        DialogScript::clear();
        int version = 0;
        TileReadReport report;
        std::unique_ptr<CHeeschBase> back = readTileText(text, version, &report);
        if (back) {
            EXPECT_TRUE(DialogScript::log().empty());
            EXPECT_FALSE(writeTileText(*back).empty());
            continue;
        }
        refused++;
        // A hit in the type code can turn it into a number no type has. That refusal is left to
        // the caller to report, so no message is expected for it.
        const size_t messages = report.status == kTileReadUnknownType ? 0u : 1u;
        EXPECT_EQ(DialogScript::log().size(), messages) << round;
    }
    EXPECT_GT(refused, 500) << "most damage is noticed";
}
