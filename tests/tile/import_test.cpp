// Import and export of the earlier tile programs' binary tile files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "tile/CRawFile.h"
#include "tile/CTesselFile.h"
#include "tile/HeeschFactory.h"
#include "tile/VellicBitmapReader.h"
#include "tile/VellicTileImport.h"
#include "tile/VellicTestFiles.h"
#include "tile/heesch_base.h"

using testing_support::AssertionRecorder;
using namespace vellic_test;

namespace {

// Outcome of one import, kept after the temporary file is gone. The tile pointer owns whatever the
// importer handed out, so a test can check for null and nothing leaks when an assertion fails.
struct Imported {
    int status = -1;
    std::unique_ptr<CHeeschBase> tile;
    // Copy of the reader's failure state, taken after the import. It tells a clean stop from a
    // read that ran out of bytes, which the status alone cannot show.
    bool readPastEnd = false;
};

// importOldTile on the given bytes.
Imported importBytes(const std::string& bytes, const char* name = "import.bin") {
    // The importer works on a CTesselFile over a CRawFile, so the bytes have to pass through a
    // real file on disk.
    const std::string path = writeTemp(name, bytes);
    CRawFile raw(path.c_str(), true);
    CTesselFile file(raw);
    CHeeschBase* tile = nullptr;
    Imported result;
    result.status = importOldTile(file, tile);
    // Ownership is taken whatever the status says. A tile handed out together with an error status
    // would then show up in the tests' null checks.
    result.tile.reset(tile);
    result.readPastEnd = file.hasFailed();
    // Closed before the remove, because the result of removing an open file depends on the
    // platform.
    raw.close();
    std::remove(path.c_str());
    return result;
}

// readVellicArtBitmap on the given bytes.
std::unique_ptr<uint8_t[]> readArt(const std::string& bytes) {
    const std::string path = writeTemp("art.bin", bytes);
    CRawFile raw(path.c_str(), true);
    CTesselFile file(raw);
    std::unique_ptr<uint8_t[]> picture = readVellicArtBitmap(file);
    raw.close();
    std::remove(path.c_str());
    return picture;
}

// The bytes exportOldTile writes for a tile.
std::string exportBytes(CHeeschBase& tile, bool* ok = nullptr) {
    const std::string path = testing_support::tempPath("export.bin");
    // Declared outside the block so that the result outlives the writer. The inner scope ends the
    // file objects before the same path is opened again for reading.
    bool written;
    {
        CRawFile raw(path.c_str(), false);
        CTesselFile file(raw);
        written = exportOldTile(file, tile);
    }
    // The success flag is optional. Callers that leave it out judge the export by its bytes or by
    // importing them again.
    if (ok) *ok = written;
    std::string bytes = testing_support::readWholeFile(path);
    std::remove(path.c_str());
    return bytes;
}

// Reads a little-endian 16-bit value; the caller must make sure that at + 1 is still inside the
// string. The casts to uint8_t stop a char above 0x7F from being sign-extended into the high byte:
// 0C 00 gives 12, and FF FF gives -1.
int16_t shortAt(const std::string& bytes, size_t at) {
    return (int16_t)(uint16_t)((uint8_t)bytes[at] | ((uint8_t)bytes[at + 1] << 8));
}

// Every point of the record, the counts, types and partners in use.
void expectSameRecord(const CTileGeometry& a, const CTileGeometry& b, const std::string& what) {
    // The counts are asserted because they bound the loops below. A failing ASSERT leaves only
    // this helper, so the calling test goes on.
    ASSERT_EQ(a.numberEdges, b.numberEdges) << what;
    for (int i = 0; i < a.numberEdges; i++) {
        EXPECT_EQ(a.edgeType[i], b.edgeType[i]) << what << " edge " << i;
        EXPECT_EQ(a.associatedEdge[i], b.associatedEdge[i]) << what << " edge " << i;
        ASSERT_EQ(a.edgePointCount[i], b.edgePointCount[i]) << what << " edge " << i;
        for (int j = 0; j < a.edgePointCount[i]; j++) {
            // Coordinates are compared exactly, without a tolerance. This holds after a round trip
            // only if the points already lay on the 1/256 grid, which is what shapeAndQuantise
            // provides.
            EXPECT_EQ(a.edges[i][j].h, b.edges[i][j].h) << what << " edge " << i << " point " << j;
            EXPECT_EQ(a.edges[i][j].v, b.edges[i][j].v) << what << " edge " << i << " point " << j;
        }
    }
}

// Rounds to the nearest multiple of 1/256, halves away from zero: 0.3 becomes 76.8, then 77, then
// 0.30078125. The divisor is a power of two, so a float of this size holds the result exactly.
float onGrid(float x) { return std::round(x * 256.0f) / 256.0f; }

// Bends every independent translation or glide edge by two inner points,
// derives the dependent edges, then puts every point on the 1/256 grid of
// the file format (the record then holds exactly what a file can hold).
void shapeAndQuantise(CHeeschBase& tile) {
    // The first update brings the vertices up to date, since the bends below are computed from
    // them.
    tile.updateTile();
    CTileGeometry& t = tile.m_masterTile;
    for (int i = 0; i < t.numberEdges; i++) {
        const int type = t.edgeType[i];
        // Of two paired edges only the one with the lower index is bent. With partners 2, 3, 0, 1
        // these are edges 0 and 1; the other two get their shape from the second updateTile.
        if ((type != kTranslationEdge && type != kGlideEdge) || t.associatedEdge[i] <= i) continue;
        const TilePoint a = t.edges[i][0];
        // An edge stores its start but not its end. The end is the first point of the next edge,
        // and the modulo wraps the last edge round to edge 0.
        const TilePoint b = t.edges[(i + 1) % t.numberEdges][0];
        // A vector at right angles to the edge and a tenth of its length. For an edge from (0, 0)
        // to (1, 0) it is (0, 0.1), so the inner points become (1/3, 0.1) and (2/3, -0.1), an S
        // shape with one bend to each side.
        const float nh = -(b.v - a.v) * 0.1f, nv = (b.h - a.h) * 0.1f;
        t.edgePointCount[i] = 3;
        t.edges[i][1] = TilePoint{a.h + (b.h - a.h) / 3 + nh, a.v + (b.v - a.v) / 3 + nv};
        t.edges[i][2] = TilePoint{a.h + 2 * (b.h - a.h) / 3 - nh, a.v + 2 * (b.v - a.v) / 3 - nv};
        t.pointType[i][1] = t.pointType[i][2] = kCornerPoint;
    }
    // Without the flag the update would have no sign that the points were edited by hand, and the
    // partner edges have to follow the new bends.
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
    for (int i = 0; i < t.numberEdges; i++)
        for (int j = 0; j < t.edgePointCount[i]; j++)
            t.edges[i][j] = TilePoint{onGrid(t.edges[i][j].h), onGrid(t.edges[i][j].v)};
    // Cleared so that the rounded points count as current. A fresh derivation could replace the
    // separately rounded points of the dependent edges.
    tile.m_bGeometryChanged = 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Header: versions and magic texts

TEST(OldTileImport, VersionsAndMagicTexts) {
    // Each version is tied to its own magic text: 10 goes with the Gramboli text, 11 and 12 with
    // the Vellicor one. Swapped pairs, a wrong last letter and a wrong case are all refused.
    const struct {
        int version;
        const char* magic;
        int status;
    } cases[] = {
        {11, "Vellicor File", kOldTileRead},
        {12, "Vellicor File", kOldTileRead},
        {10, "Gramboli Tile File", kOldTileRead},
        {10, "Vellicor File", kOldTileNotRecognised},
        {11, "Gramboli Tile File", kOldTileNotRecognised},
        {12, "Vellicor Filf", kOldTileNotRecognised},
        {12, "vellicor File", kOldTileNotRecognised},
        {9, "Vellicor File", kOldTileNotRecognised},
        {0, "Vellicor File", kOldTileNotRecognised},
        {-12, "Vellicor File", kOldTileNotRecognised},
    };
    for (const auto& c : cases) {
        FileTile t = squareTTTT();
        t.version = c.version;
        t.magic = c.magic;
        // No art is appended here, because importOldTile is done at the end of the body.
        const Imported r = importBytes(headerAndBody(t));
        EXPECT_EQ(r.status, c.status) << c.version << " " << c.magic;
        // A tile must exist exactly when the status is kOldTileRead, so both directions are
        // checked in one comparison.
        EXPECT_EQ(r.tile != nullptr, c.status == kOldTileRead) << c.version << " " << c.magic;
    }
}

TEST(OldTileImport, TerminatingByteOfTheMagicIsNotCompared) {
    FileTile t = squareTTTT();
    // Any byte may stand in the terminator's place, but it still takes up one position. The type
    // code 4010 checked below comes out right only if that byte was skipped.
    t.terminator = 'Z';
    const Imported r = importBytes(headerAndBody(t));
    EXPECT_EQ(r.status, kOldTileRead);
    ASSERT_NE(r.tile, nullptr);
    EXPECT_EQ(r.tile->getTileType(), 4010);
}

TEST(OldTileImport, NewerVersionAnswersBeforeTheTypeCodeIsRead) {
    ByteWriter w;
    w.i16(13).text("Vellicor File").byte(0);  // nothing follows
    const Imported r = importBytes(w.bytes);
    EXPECT_EQ(r.status, kOldTileNewer);
    EXPECT_EQ(r.tile, nullptr);
    // The file ends right after the magic, so trying to read the type code would have set the
    // failure state.
    EXPECT_FALSE(r.readPastEnd) << "the type code was read";

    // The magic is judged before the answer "newer" is given. Version 13 with the Gramboli text is
    // therefore not recognised, rather than newer.
    ByteWriter wrongMagic;
    wrongMagic.i16(13).text("Gramboli Tile File").byte(0);
    EXPECT_EQ(importBytes(wrongMagic.bytes).status, kOldTileNotRecognised);
}

TEST(OldTileImport, LayoutOfEachVersion) {
    // Version 10 has neither the extra reserved value nor the flag, 11 has
    // the reserved value only, 12 both; a wrong layout would shift the
    // fields after the colour block and leave bytes over or run short.
    for (int version : {10, 11, 12}) {
        FileTile t = squareTTTT();
        t.version = version;
        t.magic = version == 10 ? "Gramboli Tile File" : "Vellicor File";
        // Set to 0 because a tile whose file has no flag ends up with 1. Only version 12 may
        // deliver the 0, which shows that the flag was really read there.
        t.flag = 0;
        // One marker byte follows the body. If the next read returns 0x7F, the importer used
        // exactly the bytes of that version's layout, neither more nor fewer.
        const std::string bytes = headerAndBody(t) + "\x7F";
        const std::string path = writeTemp("layout.bin", bytes);
        CRawFile raw(path.c_str(), true);
        CTesselFile file(raw);
        // The import is done by hand here, because importBytes closes the file and the test needs
        // the read position afterwards.
        CHeeschBase* made = nullptr;
        ASSERT_EQ(importOldTile(file, made), kOldTileRead) << version;
        // Takes ownership before the next ASSERT, which may leave the test early.
        std::unique_ptr<CHeeschBase> tile(made);
        uint8_t next = 0;
        ASSERT_TRUE(file.readByte(next)) << version;
        EXPECT_EQ(next, 0x7F) << "the body ends where the art starts, version " << version;
        EXPECT_EQ(tile->m_oldFileFlag, version == 12 ? 0 : 1) << version;
        raw.close();
        std::remove(path.c_str());
    }
}

// ---------------------------------------------------------------------------
// Body

TEST(OldTileImport, BodyValuesGoIntoTheTileInWorldUnits) {
    FileTile t = squareTTTT();
    t.glide = 2;
    t.title = "Kite";
    const Imported r = importBytes(headerAndBody(t));
    ASSERT_EQ(r.status, kOldTileRead);
    // A reference into the tile that r owns, so r has to stay alive for the rest of the test.
    const CHeeschBase& tile = *r.tile;
    const CTileGeometry& g = tile.m_masterTile;
    ASSERT_EQ(g.numberEdges, 4);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(g.edgeType[i], t.edges[i].type);
        EXPECT_EQ(g.associatedEdge[i], t.edges[i].partner);
        ASSERT_EQ(g.edgePointCount[i], (int)t.edges[i].points.size());
        for (int j = 0; j < g.edgePointCount[i]; j++) {
            // File coordinates are whole numbers of 1/256 world unit. The tile offset below uses
            // the same scale: 32 becomes 0.125 and 48 becomes 0.1875.
            EXPECT_FLOAT_EQ(g.edges[i][j].h, t.edges[i].points[j].first / 256.0f);
            EXPECT_FLOAT_EQ(g.edges[i][j].v, t.edges[i].points[j].second / 256.0f);
        }
    }
    // Point types are the constructor's: vertices stay vertices, inner
    // points are corners.
    EXPECT_EQ(g.pointType[0][0], kVertexPoint);
    EXPECT_EQ(g.pointType[0][1], kCornerPoint);
    EXPECT_FLOAT_EQ(tile.m_tileOffset.h, 32 / 256.0f);
    EXPECT_FLOAT_EQ(tile.m_tileOffset.v, 48 / 256.0f);
    EXPECT_EQ(tile.m_mainGlideAxisDirection, 2);
    EXPECT_STREQ(tile.m_title, "Kite");
    // The imported tile is left marked as changed, so an update still has work to do on it.
    EXPECT_TRUE(tile.m_bGeometryChanged);
}

// A code for which no tile can be built gives the same status as a wrong header, not the one for a
// damaged body. The rest of these files is well formed.
TEST(OldTileImport, TypeCodesThatMakeNoTileAreNotRecognised) {
    for (int code : {4130, 6140, 0, 3050, 7000, -1}) {
        FileTile t = squareTTTT();
        t.code = code;
        const Imported r = importBytes(headerAndBody(t));
        EXPECT_EQ(r.status, kOldTileNotRecognised) << code;
        EXPECT_EQ(r.tile, nullptr) << code;
    }
}

TEST(OldTileImport, MalformedBodiesMakeNoTile) {
    // One way of spoiling a good tile. The lambdas capture nothing, so they convert to the plain
    // function pointer and the table needs no further storage.
    struct Case {
        const char* what;
        void (*spoil)(FileTile&);
    };
    // Several values sit right at a limit: partner 4 is the first one past the indices 0 to 3 of a
    // four-edged tile, and an edge with no points lacks even its start vertex.
    const Case cases[] = {
        {"three edges for a four-edged type",
         [](FileTile& t) { t.edges.pop_back(); }},
        {"number of edges 7", [](FileTile& t) { t.spoilEdgeCount = true, t.numberEdges = 7; }},
        {"number of edges -1", [](FileTile& t) { t.spoilEdgeCount = true, t.numberEdges = -1; }},
        {"number of edges 0", [](FileTile& t) { t.spoilEdgeCount = true, t.numberEdges = 0; }},
        {"edge type 6", [](FileTile& t) { t.edges[1].type = 6; }},
        {"edge type 8", [](FileTile& t) { t.edges[1].type = 8; }},
        {"edge type -1", [](FileTile& t) { t.edges[1].type = -1; }},
        {"partner 4", [](FileTile& t) { t.edges[2].partner = 4; }},
        {"partner -1", [](FileTile& t) { t.edges[2].partner = -1; }},
        {"partner 600", [](FileTile& t) { t.edges[2].partner = 600; }},
        {"no points", [](FileTile& t) { t.edges[3].points.clear(); }},
        {"601 points",
         [](FileTile& t) { t.edges[0].points.resize(601, std::make_pair(100, 100)); }},
    };
    for (const Case& c : cases) {
        FileTile t = squareTTTT();
        c.spoil(t);
        // The art behind the body supplies further bytes, so a misread count does not simply run
        // into the end of the file. The refusal has to come from the value itself.
        const Imported r = importBytes(headerAndBody(t) + whiteArt());
        EXPECT_EQ(r.status, kOldTileDamaged) << c.what;
        EXPECT_EQ(r.tile, nullptr) << c.what;
    }
}

TEST(OldTileImport, AnEdgeOfMaximumPointsIsRead) {
    FileTile t = squareTTTT();
    // The limit is inclusive: an edge with exactly MAX_POINTS points is valid. The added points
    // are all equal, so repeated points are accepted as well.
    t.edges[0].points.resize(MAX_POINTS, std::make_pair(120, 50));
    const Imported r = importBytes(headerAndBody(t));
    ASSERT_EQ(r.status, kOldTileRead);
    EXPECT_EQ(r.tile->m_masterTile.edgePointCount[0], MAX_POINTS);
}

TEST(OldTileImport, TruncatedBodyMakesNoTile) {
    const std::string whole = headerAndBody(squareTTTT());
    // Adds up to 18 bytes. Shorter cuts would fall into the header, where a different status can
    // apply, so the loop starts with an empty body.
    const size_t bodyStart = 2 + 13 + 1 + 2;  // version, magic, terminator, type code
    for (size_t n = bodyStart; n < whole.size(); n++) {
        const Imported r = importBytes(whole.substr(0, n));
        EXPECT_EQ(r.status, kOldTileDamaged) << n << " bytes";
        EXPECT_EQ(r.tile, nullptr) << n << " bytes";
    }
    // The uncut file must read, otherwise the loop above would prove nothing about the cuts.
    EXPECT_EQ(importBytes(whole).status, kOldTileRead);
}

TEST(OldTileImport, GlideAxisOutsideItsCodesMakesNoTileAndNoInternalError) {
    // A value of the file, not an invariant of the program: refused quietly.
    for (int glide : {4, 7, -2, 100}) {
        FileTile t = squareTTTT();
        t.glide = glide;
        // Counts the internal errors raised while it is alive, so it has to be created before the
        // import. The body is damaged, yet the program's own checks must stay silent.
        AssertionRecorder rec;
        const Imported r = importBytes(headerAndBody(t));
        EXPECT_EQ(r.status, kOldTileDamaged) << glide;
        EXPECT_EQ(r.tile, nullptr);
        EXPECT_EQ(rec.count(), 0u) << glide;
    }
}

TEST(OldTileImport, NoGlideAxisIsReadForTypesWithoutOne) {
    // TTTT has no glide axis: the export writes -1 for it, and it reads back.
    FileTile t = squareTTTT();
    t.glide = -1;
    // The value -1 lies outside the axis codes but is legal here. The reader therefore has to look
    // at the tile being filled as well as at the range.
    const Imported r = importBytes(headerAndBody(t));
    ASSERT_EQ(r.status, kOldTileRead);
    EXPECT_EQ(r.tile->m_mainGlideAxisDirection, kNoGlideAxis);
}

// A four-edged tile whose type has a main glide axis.
class TileWithGlideAxis : public CHeeschBase {
public:
    // The axis set here is what makes this a tile with an axis for the body reader. A four-edged
    // tile is needed so that the rest of the squareTTTT body still fits.
    TileWithGlideAxis() { m_mainGlideAxisDirection = kYEqsZeroGlide; }
};

TEST(OldTileImport, NoGlideAxisIsRefusedForTypesWithOne) {
    const size_t headerBytes = 2 + 13 + 1 + 2;  // version, magic, terminator, type code
    for (int glide : {kNoGlideAxis, kXEqsNegYGlide}) {
        FileTile t = squareTTTT();
        t.glide = glide;
        // The 18 header bytes are cut off because readOldTileBody starts behind the type code. The
        // version they would have given is passed as the argument 12 instead.
        const std::string path = writeTemp("glide.bin", headerAndBody(t).substr(headerBytes));
        CRawFile raw(path.c_str(), true);
        CTesselFile file(raw);
        TileWithGlideAxis tile;
        AssertionRecorder rec;
        const bool read = readOldTileBody(file, 12, tile);
        raw.close();
        std::remove(path.c_str());
        EXPECT_EQ(read, glide != kNoGlideAxis) << glide;
        EXPECT_EQ(rec.count(), 0u) << glide;
        // A refused value must not reach the tile: after reading kNoGlideAxis the axis is still
        // the constructor's kYEqsZeroGlide.
        EXPECT_EQ(tile.m_mainGlideAxisDirection, read ? glide : kYEqsZeroGlide) << glide;
    }
}

TEST(OldTileImport, UnknownColourCountMakesNoTileAndNoInternalError) {
    // The counts accepted below are 2, 3, 4 and 6, so 5 is a gap inside the range. A check of the
    // smallest and largest value alone would let it through.
    for (int colours : {0, 1, 5, 7, -2}) {
        FileTile t = squareTTTT();
        t.colours = colours;
        AssertionRecorder rec;
        const Imported r = importBytes(headerAndBody(t));
        EXPECT_EQ(r.status, kOldTileDamaged) << colours;
        EXPECT_EQ(r.tile, nullptr) << colours;
        EXPECT_EQ(rec.count(), 0u) << colours;
    }
    for (int colours : {2, 3, 4, 6}) {
        FileTile t = squareTTTT();
        t.colours = colours;
        EXPECT_EQ(importBytes(headerAndBody(t)).status, kOldTileRead) << colours;
    }
}

TEST(OldTileImport, TitleOf256BytesWithoutItsEndKeeps255Characters) {
    // 256 title bytes and no 0: the reader stops after 256 bytes, so the
    // colour count that follows is read in its place.
    FileTile t = squareTTTT();
    t.title = std::string(256, 'x');
    t.titleTerminated = false;
    // The flag comes after the title and differs from the default of 1. If the reader took one
    // title byte too many or too few, this 0 would not arrive.
    t.flag = 0;
    const Imported r = importBytes(headerAndBody(t));
    ASSERT_EQ(r.status, kOldTileRead);
    // All 256 bytes are consumed, but the last character gives way to the terminating 0.
    EXPECT_EQ(std::strlen(r.tile->m_title), 255u);
    EXPECT_EQ(r.tile->m_oldFileFlag, 0) << "fields after the title misread";
}

TEST(OldTileImport, BodyBelowVersion9ReadsNothing) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    // A copy, not a reference, so that it still holds the old state after the call below.
    const CTileGeometry before = tile->m_masterTile;
    const std::string path = writeTemp("v8.bin", headerAndBody(squareTTTT()));
    CRawFile raw(path.c_str(), true);
    CTesselFile file(raw);
    // A version below 9 counts as success although nothing is read.
    EXPECT_TRUE(readOldTileBody(file, 8, *tile));
    // The reader was placed at the very start of the file, so the next short must still be the
    // header's version, 12.
    int16_t first = 0;
    ASSERT_TRUE(file.readShort(first));
    EXPECT_EQ(first, 12) << "the body reader moved in the file";
    expectSameRecord(tile->m_masterTile, before, "version 8");
    raw.close();
    std::remove(path.c_str());
}

// ---------------------------------------------------------------------------
// Art

TEST(VellicArt, RunLengthPairs) {
    // The second byte of a pair is the run length less one: 0 means one index and 255 means 256.
    // The values 0 and 255 change places on unpacking, and the others stay as they are.
    const struct {
        uint8_t value, extra;
        int expectedValue, expectedCount;
    } cases[] = {
        {0, 3, 255, 4},
        {255, 0, 0, 1},
        {7, 255, 7, 256},
        {128, 1, 128, 2},
    };
    for (const auto& c : cases) {
        // Filled with 99, which no case produces, so that the first index behind the run shows
        // whether anything more was written.
        std::vector<uint8_t> indices(kVellicArtIndices, 99);
        const uint8_t data[2] = {c.value, c.extra};
        EXPECT_EQ(unpackVellicRunLengths(data, 2, indices.data()), c.expectedCount);
        for (int k = 0; k < c.expectedCount; k++) ASSERT_EQ(indices[k], c.expectedValue);
        EXPECT_EQ(indices[c.expectedCount], 99) << "wrote past its run";
    }
}

TEST(VellicArt, FinalOddByteIsIgnored) {
    std::vector<uint8_t> indices(kVellicArtIndices, 99);
    // One pair gives 1 + 1 = 2 indices. The 9 has no length byte behind it and adds nothing.
    const uint8_t data[3] = {5, 1, 9};
    EXPECT_EQ(unpackVellicRunLengths(data, 3, indices.data()), 2);
    EXPECT_EQ(indices[2], 99);
}

TEST(VellicArt, UnpackingNeverWritesPastTheIndexBuffer) {
    // 300 full runs describe 76,800 indices; the buffer is exactly 65,536.
    std::vector<uint8_t> data;
    // The values run from 1 to 200, which keeps 0 and 255 out, so the exchange of those two plays
    // no part in the check at the end.
    for (int i = 0; i < 300; i++) {
        data.push_back((uint8_t)(i % 200 + 1));
        data.push_back(255);
    }
    // Allocated at exactly the allowed size, so a memory checker would report even a single byte
    // written too far.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[kVellicArtIndices]);
    // The return value is the total that the pairs describe, not the number of indices stored.
    // Only this way can a caller notice that the data holds too much.
    EXPECT_EQ(unpackVellicRunLengths(data.data(), (int)data.size(), exact.get()), 300 * 256);
    // 256 runs of 256 fill the 65,536 places. Run 255 is the last of them, and its value is 55 + 1
    // = 56.
    EXPECT_EQ(exact[kVellicArtIndices - 1], 255 % 200 + 1);  // run 255 is the last that fits
}

TEST(VellicArt, PaletteColoursAndPixelLayout) {
    const struct {
        int index;
        uint32_t rgb;
    } entries[] = {{0, 0xFFFFFF}, {1, 0x800000}, {9, 0xA6CAF0},  {20, 0xDD8D01},
                   {100, 0xC35EC8}, {177, 0x494F58}, {249, 0xFF0000}, {255, 0x000000}};
    for (const auto& e : entries) EXPECT_EQ(vellicPaletteColour(e.index), e.rgb) << e.index;

    // Raw data: the first index lands in the first pixel of picture row 255;
    // 0 and 255 are taken as they are (white and black).
    std::vector<uint8_t> indices(kVellicArtIndices, 1);
    // These two entries show that raw art is not put through the exchange of 0 and 255 that
    // run-length art gets.
    indices[0] = 255;
    indices[1] = 0;
    // Index rows are stored bottom-up: index row r becomes picture row 255 - r, so row 1 lands in
    // picture row 254.
    indices[256] = 20;                   // index row 1, column 0
    indices[kVellicArtIndices - 1] = 9;  // the last index: row 0, column 255
    std::unique_ptr<uint8_t[]> picture = readArt(rawArt(indices));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(pixelAt(picture.get(), 255, 0), 0xFF000000u);  // black
    EXPECT_EQ(pixelAt(picture.get(), 255, 1), 0xFFFFFFFFu);  // white
    EXPECT_EQ(pixelAt(picture.get(), 254, 0), 0xFFDD8D01u);
    EXPECT_EQ(pixelAt(picture.get(), 0, 255), 0xFFA6CAF0u);
    EXPECT_EQ(pixelAt(picture.get(), 100, 100), 0xFF800000u);
    // Byte order of a pixel: blue, green, red, alpha.
    const uint8_t* p = picture.get() + (254 * 256) * 4;
    // The colour DD8D01 is stored with its lowest byte first, so blue 01 comes before green 8D and
    // red DD.
    EXPECT_EQ(p[0], 0x01);
    EXPECT_EQ(p[1], 0x8D);
    EXPECT_EQ(p[2], 0xDD);
    EXPECT_EQ(p[3], 0xFF);
}

TEST(VellicArt, RunLengthArtExchangesBlackAndWhite) {
    // 255 runs of 256 indices stored as 0 (black in the picture after the
    // exchange), then one run of white stored as 255.
    std::vector<std::pair<int, int>> pairs(255, {0, 255});
    // The black runs cover 255 * 256 = 65,280 indices. This last run fills index row 255, which is
    // the top row of the picture.
    pairs.push_back({255, 255});
    std::unique_ptr<uint8_t[]> picture = readArt(runLengthArt(pairs));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(pixelAt(picture.get(), 255, 0), 0xFF000000u);
    EXPECT_EQ(pixelAt(picture.get(), 1, 255), 0xFF000000u);
    EXPECT_EQ(pixelAt(picture.get(), 0, 0), 0xFFFFFFFFu);  // the last index row
}

TEST(VellicArt, LengthOutsideItsRangeGivesNoPictureAndNoInternalError) {
    // Valid lengths run from 512 to 65,536 bytes. A pair covers at most 256 indices, so a full
    // picture needs at least 256 pairs, or 512 bytes; 511 and 65,537 lie just outside.
    for (int32_t length : {0, 511, 65537, -1, 0x7FFFFFFF}) {
        ByteWriter w;
        // 70,000 bytes follow the length, enough for 65,537, so that case is refused for its
        // length and not because the file is short.
        w.i32(length).fill(70000, 1);
        AssertionRecorder rec;
        EXPECT_EQ(readArt(w.bytes), nullptr) << length;
        EXPECT_EQ(rec.count(), 0u) << length;
    }
}

TEST(VellicArt, UnpackedTotalOtherThan65536GivesNoPictureAndNoInternalError) {
    // 255 runs of 256 and one of 255 make 65,535 indices, one too few.
    std::vector<std::pair<int, int>> oneShort(256, {3, 255});
    oneShort.back().second = 254;
    // The lengths of these arts are 512, 514, 600 and 65,534 bytes, all within the allowed range.
    // Only the unpacked total can give them away; the last one describes 32,767 * 256 = 8,388,352
    // indices.
    const std::vector<std::vector<std::pair<int, int>>> wrong = {
        oneShort,                                          // one index short
        std::vector<std::pair<int, int>>(257, {3, 255}),   // one run over
        std::vector<std::pair<int, int>>(300, {3, 0}),     // 300 indices
        std::vector<std::pair<int, int>>(32767, {3, 255}), // far over, the longest pairs
    };
    for (const auto& pairs : wrong) {
        AssertionRecorder rec;
        EXPECT_EQ(readArt(runLengthArt(pairs)), nullptr) << pairs.size() << " pairs";
        EXPECT_EQ(rec.count(), 0u) << pairs.size() << " pairs";
    }
}

TEST(VellicArt, TruncatedArtGivesNoPicture) {
    const std::string whole = whiteArt();
    // The cuts at 0 and 3 fall inside the four-byte length, the one at 4 leaves a length without
    // data, and the others end within the data.
    for (size_t n : {(size_t)0, (size_t)3, (size_t)4, (size_t)100, whole.size() - 1}) {
        AssertionRecorder rec;
        EXPECT_EQ(readArt(whole.substr(0, n)), nullptr) << n;
        EXPECT_EQ(rec.count(), 0u) << n;
    }
    std::vector<uint8_t> indices(kVellicArtIndices, 4);
    const std::string raw = rawArt(indices);
    // Raw art is copied rather than unpacked, so its missing last byte is checked separately.
    EXPECT_EQ(readArt(raw.substr(0, raw.size() - 1)), nullptr);
    EXPECT_NE(readArt(whole), nullptr);
}

TEST(VellicArt, WrittenPicturesReadBack) {
    // The bands are 700 indices wide and their values wrap in a byte: band 0 holds 0, and band 73
    // gives 511, stored as 255. Both values of the black and white exchange therefore pass through
    // the run-length writer.
    std::vector<uint8_t> indices(kVellicArtIndices);
    // Bands of palette colours (runs) and a noisy block (no runs).
    for (int i = 0; i < kVellicArtIndices; i++) indices[i] = (uint8_t)((i / 700) * 7);
    std::vector<uint8_t> noisy(kVellicArtIndices);
    // A fixed seed gives the same noise on every run. The multiplication wraps as unsigned
    // arithmetic does, and bits 16 to 23 are taken because the low bits of such a generator repeat
    // after a short period.
    uint32_t x = 12345;
    for (auto& b : noisy) {
        x = x * 1103515245u + 12345u;
        b = (uint8_t)(x >> 16);
    }
    // Pointers are used so that the two large vectors are not copied, and so that the check below
    // can tell which source it has.
    for (const std::vector<uint8_t>* source : {&indices, &noisy}) {
        std::unique_ptr<uint8_t[]> picture(new uint8_t[kVellicArtPictureBytes]);
        vellicIndicesToPicture(source->data(), picture.get());
        const std::string path = testing_support::tempPath("art_out.bin");
        {
            CRawFile raw(path.c_str(), false);
            CTesselFile file(raw);
            ASSERT_TRUE(writeVellicArtBitmap(file, picture.get()));
        }
        const std::string bytes = testing_support::readWholeFile(path);
        std::remove(path.c_str());
        const int32_t length = (int32_t)((uint8_t)bytes[0] | ((uint8_t)bytes[1] << 8) |
                                         ((uint8_t)bytes[2] << 16) | ((uint8_t)bytes[3] << 24));
        // The length counts the data bytes only, not its own four.
        EXPECT_EQ((size_t)length + 4, bytes.size());
        // A length of 65,536 means one byte per index, so it stands for raw art. A band of 700
        // takes only three runs (256, 256 and 188), so 94 bands need fewer than 600 bytes.
        if (source == &noisy)
            EXPECT_EQ(length, kVellicArtIndices) << "a noisy picture is stored raw";
        else
            EXPECT_LT(length, 2000) << "bands are stored as runs";
        std::unique_ptr<uint8_t[]> back = readArt(bytes);
        ASSERT_NE(back, nullptr);
        // Palette colours survive; index 248 and 7 share a colour, so compare
        // pictures, not indices.
        EXPECT_EQ(std::memcmp(back.get(), picture.get(), kVellicArtPictureBytes), 0);
    }
}

TEST(VellicArt, OtherColoursBecomeTheNearestPaletteColour) {
    EXPECT_EQ(nearestVellicPaletteIndex(0xFE, 0x01, 0x02), 249);  // near FF0000
    EXPECT_EQ(nearestVellicPaletteIndex(0xFF, 0xFF, 0xFF), 0);
    // This grey is in the palette twice, at 7 and at 248. The lower index has to win so that the
    // result is definite.
    EXPECT_EQ(nearestVellicPaletteIndex(0x80, 0x80, 0x80), 7) << "the lower of two equals";
    EXPECT_EQ(nearestVellicPaletteIndex(0x01, 0x00, 0x01), 255);
}

TEST(VellicArt, AWhitePictureTakesTheShortestArt) {
    const std::string path = testing_support::tempPath("white.bin");
    {
        CRawFile raw(path.c_str(), false);
        CTesselFile file(raw);
        // A null picture stands for an all-white one, so a tile without art can still be written
        // as a complete file.
        ASSERT_TRUE(writeVellicArtBitmap(file, nullptr));
    }
    const std::string bytes = testing_support::readWholeFile(path);
    std::remove(path.c_str());
    EXPECT_EQ(bytes, whiteArt());
}

// ---------------------------------------------------------------------------
// Export

TEST(OldTileExport, CoordinatesAreScaledToWholeFileUnitsNotTruncated) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    ASSERT_NE(tile, nullptr);
    tile->updateTile();
    const TilePoint v0 = tile->m_masterTile.edges[0][0];
    // The vertex must lie strictly between 0 and 1. Cutting it to whole world units would then
    // give 0, which the check for more than 1 further down can tell from a scaled value.
    ASSERT_GT(v0.h, 0.0f);
    ASSERT_LT(v0.h, 1.0f);
    bool ok = false;
    const std::string bytes = exportBytes(*tile, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(shortAt(bytes, 0), 12);
    // The length of 14 is given explicitly because the terminating 0 belongs to the comparison;
    // without it the string would end at the text.
    EXPECT_EQ(bytes.substr(2, 14), std::string("Vellicor File\0", 14));
    EXPECT_EQ(shortAt(bytes, 16), 4010);
    // Point 0 of edge 0 (vertex 0): whole units of 1/256, to the nearest.
    EXPECT_EQ(shortAt(bytes, 26), (int16_t)std::lround(v0.h * 256));
    // The type code ends at byte 17, eight bytes of body fields follow, and so the first point has
    // h at 26 and v at 28.
    EXPECT_EQ(shortAt(bytes, 28), (int16_t)std::lround(v0.v * 256));
    EXPECT_GT(shortAt(bytes, 26), 1) << "coordinates were truncated to whole world units";

    // The shape survives to within half a file unit.
    const Imported r = importBytes(bytes);
    ASSERT_EQ(r.status, kOldTileRead);
    const CTileGeometry& a = tile->m_masterTile;
    const CTileGeometry& b = r.tile->m_masterTile;
    for (int i = 0; i < a.numberEdges; i++)
        for (int j = 0; j < a.edgePointCount[i]; j++) {
            // Rounding to the nearest unit moves a coordinate by at most half a unit, about
            // 0.00195. The small addition allows for float error.
            EXPECT_NEAR(a.edges[i][j].h, b.edges[i][j].h, 0.5f / 256 + 1e-6f);
            EXPECT_NEAR(a.edges[i][j].v, b.edges[i][j].v, 0.5f / 256 + 1e-6f);
        }
}

TEST(OldTileExport, EveryBuiltTypeSurvivesExportAndImport) {
    int tested = 0;
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const int code = getHeeschTypeInfo(i)->code;
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
        // Listed types for which no tile can be built are skipped. The count of tested types at
        // the end keeps the test from passing with nothing tried.
        if (!tile) continue;
        tested++;
        shapeAndQuantise(*tile);
        // These are 32 and -64 file units, so they survive without rounding and can be compared
        // exactly.
        tile->m_tileOffset = TilePoint{0.125f, -0.25f};
        // The title holds two bytes above 0x7F, which must come back unchanged.
        tile->setTitle("Tile \xC3\xBC & co");
        const int glide = tile->m_mainGlideAxisDirection;

        bool ok = false;
        const std::string bytes = exportBytes(*tile, &ok);
        ASSERT_TRUE(ok) << code;
        const Imported r = importBytes(bytes);
        ASSERT_EQ(r.status, kOldTileRead) << code;
        EXPECT_EQ(r.tile->getTileType(), code);
        expectSameRecord(r.tile->m_masterTile, tile->m_masterTile, std::to_string(code));
        EXPECT_EQ(r.tile->m_tileOffset.h, 0.125f) << code;
        EXPECT_EQ(r.tile->m_tileOffset.v, -0.25f) << code;
        EXPECT_EQ(r.tile->m_mainGlideAxisDirection, glide) << code;
        EXPECT_STREQ(r.tile->m_title, "Tile \xC3\xBC & co") << code;
        EXPECT_EQ(r.tile->m_oldFileFlag, tile->m_oldFileFlag) << code;
    }
    EXPECT_GE(tested, 3);
}

TEST(OldTileExport, GlideAxisAndFlagOfATypeWithoutAxisSurvive) {
    for (int glide : {kXEqsZeroGlide, kYEqsZeroGlide, kXEqsYGlide, kXEqsNegYGlide}) {
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
        tile->updateTile();
        // The type has no axis of its own, yet each of the four codes has to be kept as it is and
        // not reset to kNoGlideAxis.
        tile->m_mainGlideAxisDirection = glide;
        tile->m_oldFileFlag = 0;
        const Imported r = importBytes(exportBytes(*tile));
        ASSERT_EQ(r.status, kOldTileRead);
        EXPECT_EQ(r.tile->m_mainGlideAxisDirection, glide);
        EXPECT_EQ(r.tile->m_oldFileFlag, 0);
    }
}

TEST(OldTileExport, TitlesOfEveryLengthSurvive) {
    // 255 is the longest title the reader can keep with its end, and 0 leaves only the terminator
    // in the file.
    for (size_t length : {(size_t)0, (size_t)1, (size_t)254, (size_t)255}) {
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(4020));
        tile->setTitle(std::string(length, 'q').c_str());
        const Imported r = importBytes(exportBytes(*tile));
        ASSERT_EQ(r.status, kOldTileRead) << length;
        EXPECT_EQ(std::string(r.tile->m_title), std::string(length, 'q'));
    }
}

TEST(OldTileExport, OneColourIsWrittenAsACountTheReaderKnows) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    // The tile accepts one colour, but the reader refuses a count of 1. The export therefore has
    // to write another count; only the reading is checked here, not the resulting number.
    ASSERT_TRUE(tile->setNumberColors(1));
    const std::string bytes = exportBytes(*tile);
    // No internal error on reading our own file.
    const Imported r = importBytes(bytes);
    EXPECT_EQ(r.status, kOldTileRead);
}

TEST(OldTileExport, ValuesBeyondTheFormatAreRefusedAndNothingIsWritten) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    tile->updateTile();
    tile->m_tileOffset = TilePoint{200.0f, 0};  // 51,200 file units
    // Starts as true so that the false expected below can come only from the export.
    bool ok = true;
    EXPECT_TRUE(exportBytes(*tile, &ok).empty());
    EXPECT_FALSE(ok);

    tile->m_tileOffset = TilePoint{0, 0};
    // -128.5 * 256 = -32,896, just below the smallest 16-bit value of -32,768. The later -127.9
    // gives about -32,742 and fits.
    tile->m_masterTile.edges[1][0].v = -128.5f;
    // With the flag cleared the point set by hand counts as current, so it is this value that gets
    // judged.
    tile->m_bGeometryChanged = 0;
    EXPECT_FALSE(oldTileFitsFormat(*tile));
    // Every ordered comparison with NaN is false, so a test that only asks for too large or too
    // small would accept it.
    tile->m_masterTile.edges[1][0].v = std::nanf("");
    EXPECT_FALSE(oldTileFitsFormat(*tile));
    tile->m_masterTile.edges[1][0].v = -127.9f;
    EXPECT_TRUE(oldTileFitsFormat(*tile));

    const std::string path = testing_support::tempPath("refused.bin");
    tile->m_masterTile.edges[1][0].v = 300.0f;
    EXPECT_FALSE(exportVellicorTile(path.c_str(), *tile, nullptr));
    EXPECT_TRUE(testing_support::readWholeFile(path).empty());
}

// ---------------------------------------------------------------------------
// Import for the open command

TEST(VellicorImport, ImportedTileIsCentredInTheUnitSquareAndEditable) {
    // The dialog log is shared between tests, so messages left by an earlier one have to go before
    // this test checks that it is empty.
    platform::DialogScript::clear();
    // An off-centre square (16, 16)..(80, 80) with an art offset.
    FileTile t = squareTTTT();
    t.edges = {
        {0, 2, {{16, 16}}},
        {0, 3, {{80, 16}}},
        {0, 0, {{80, 80}}},
        {0, 1, {{16, 80}}},
    };
    // The offsets are 0.25 and 0.5 in world units; both turn up again in the picture position at
    // the end.
    t.offsetH = 64;
    t.offsetV = 128;
    const std::string path = writeTemp("centred.bin", headerAndBody(t) + whiteArt());
    VellicImport r = importVellicorTile(path.c_str());
    std::remove(path.c_str());
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.status, kOldTileRead);
    EXPECT_TRUE(platform::DialogScript::log().empty());
    ASSERT_NE(r.picture, nullptr);
    EXPECT_EQ(pixelAt(r.picture.get(), 0, 0), 0xFFFFFFFFu);

    CHeeschBase& tile = *r.tile;
    // 64 file units = a quarter of the unit square, centred on (0.5, 0.5).
    const CTileGeometry& g = tile.m_masterTile;
    // The square is 64 / 256 = 0.25 wide, so centred on 0.5 it reaches from 0.375 to 0.625.
    EXPECT_NEAR(g.edges[0][0].h, 0.375f, 1e-6f);
    EXPECT_NEAR(g.edges[0][0].v, 0.375f, 1e-6f);
    EXPECT_NEAR(g.edges[2][0].h, 0.625f, 1e-6f);
    EXPECT_NEAR(g.edges[2][0].v, 0.625f, 1e-6f);
    // The offset is used up in the picture position and then set to zero, so it is not applied a
    // second time.
    EXPECT_EQ(tile.m_tileOffset.h, 0.0f);
    EXPECT_EQ(tile.m_tileOffset.v, 0.0f);
    for (int k = 0; k < 4; k++) EXPECT_EQ(tile.m_allowedArea[k], k < 2 ? 0.0f : 1.0f);
    EXPECT_TRUE(tile.isInsideAllowedArea());
    // The art goes to vertex 0 less (offset h, offset v - 1) in world units.
    EXPECT_NEAR(r.picturePosition.h, 0.375f - 0.25f, 1e-6f);
    // With vertex 0 at 0.375 the picture is placed at 0.125 across and 0.875 down the second axis.
    EXPECT_NEAR(r.picturePosition.v, 0.375f - (0.5f - 1.0f), 1e-6f);
    // The design view's edits work on it.
    EXPECT_TRUE(tile.moveTileBy(0.05f, -0.05f));
    // After the first move the right side is at 0.675. Another 0.5 would take it to 1.175, beyond
    // the allowed area, so the move is refused.
    EXPECT_FALSE(tile.moveTileBy(0.5f, 0));
}

TEST(VellicorImport, FailuresShowAMessageAndMakeNothing) {
    FileTile newer = squareTTTT();
    newer.version = 13;
    FileTile unknownType = squareTTTT();
    unknownType.code = 4130;
    FileTile badEdges = squareTTTT();
    badEdges.edges[0].type = 9;
    // Known edge relations, but not the ones the type fixes: a quarter-turn
    // edge whose partner lies across the tile once tripped the derivation
    // during the import's centring.
    FileTile quarterTurnAcross = squareTTTT();
    quarterTurnAcross.edges[0].type = 3;
    FileTile glideEdge = squareTTTT();
    glideEdge.edges[0].type = 5;
    glideEdge.edges[2].type = 5;
    FileTile otherPartner = squareTTTT();
    // Edge 0 is made its own partner, which is a valid index and passes a plain range check.
    otherPartner.edges[0].partner = 0;
    FileTile glideSeven = squareTTTT();
    glideSeven.glide = 7;
    FileTile fiveColours = squareTTTT();
    fiveColours.colours = 5;
    ByteWriter shortArt;
    // 512 is a permitted length, so this art fails only because 100 bytes follow it.
    shortArt.i32(512).fill(100, 1);
    ByteWriter longArt;
    // Here all 70,000 bytes are present, so the length itself is the only reason to refuse.
    longArt.i32(70000).fill(70000, 1);
    // 300 pairs make a permitted length of 600 bytes but describe 76,800 indices.
    std::string badTotal = runLengthArt(std::vector<std::pair<int, int>>(300, {1, 255}));

    // The text file shows why the magic comes before the version's verdict: its first two letters,
    // "de", read as version 25,956, yet the file must count as not recognised and not as newer.
    const struct {
        const char* what;
        std::string bytes;
        int status;
    } cases[] = {
        {"empty file", "", kOldTileNotRecognised},
        {"text file", "development tessellation file\n26\n", kOldTileNotRecognised},
        {"newer version", headerAndBody(newer) + whiteArt(), kOldTileNewer},
        {"type without class", headerAndBody(unknownType) + whiteArt(), kOldTileNotRecognised},
        {"bad edge type", headerAndBody(badEdges) + whiteArt(), kOldTileDamaged},
        {"quarter-turn edge across", headerAndBody(quarterTurnAcross) + whiteArt(),
         kOldTileDamaged},
        {"glide edges on a translation type", headerAndBody(glideEdge) + whiteArt(),
         kOldTileDamaged},
        {"partner not the type's", headerAndBody(otherPartner) + whiteArt(), kOldTileDamaged},
        {"glide axis 7", headerAndBody(glideSeven) + whiteArt(), kOldTileDamaged},
        {"five colours", headerAndBody(fiveColours) + whiteArt(), kOldTileDamaged},
        {"no art", headerAndBody(squareTTTT()), kOldTileDamaged},
        {"short art", headerAndBody(squareTTTT()) + shortArt.bytes, kOldTileDamaged},
        {"art length over 65,536", headerAndBody(squareTTTT()) + longArt.bytes, kOldTileDamaged},
        {"wrong art total", headerAndBody(squareTTTT()) + badTotal, kOldTileDamaged},
    };
    for (const auto& c : cases) {
        // Cleared for every case, so that the count of one message belongs to this import alone.
        platform::DialogScript::clear();
        const std::string path = writeTemp("failing.bin", c.bytes);
        AssertionRecorder rec;
        VellicImport r = importVellicorTile(path.c_str());
        std::remove(path.c_str());
        EXPECT_FALSE(r.ok()) << c.what;
        // The art is read after the body, so in the art cases a complete tile already exists when
        // the failure appears. It must not be handed out.
        EXPECT_EQ(r.tile, nullptr) << c.what;
        EXPECT_EQ(r.picture, nullptr) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(rec.count(), 0u) << c.what << ": a file value is never an internal error";
        // Asserted because the next lines index the first entry. Exactly one message is expected,
        // with the same text for each status.
        ASSERT_EQ(platform::DialogScript::log().size(), 1u) << c.what;
        EXPECT_EQ(platform::DialogScript::log()[0].caption, "File Format Error") << c.what;
        EXPECT_EQ(platform::DialogScript::log()[0].text,
                  "Unable to recognize Vellicor tile, sorry.")
            << c.what;
        EXPECT_EQ(r.caption, "File Format Error");
    }
}

TEST(VellicorImport, AMissingFileSaysSo) {
    platform::DialogScript::clear();
    // Only the path is made, no file is written there. The message has to name this full path.
    const std::string missing = testing_support::tempPath("no_such_tile.bin");
    VellicImport r = importVellicorTile(missing.c_str());
    EXPECT_FALSE(r.ok());
    ASSERT_EQ(platform::DialogScript::log().size(), 1u);
    EXPECT_EQ(platform::DialogScript::log()[0].caption, "Not Found");
    EXPECT_EQ(platform::DialogScript::log()[0].text, "Unable to open file \"" + missing + "\".");
}

TEST(VellicorImport, ExportedFileWithPictureImportsAgain) {
    platform::DialogScript::clear();
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4030));
    ASSERT_NE(tile, nullptr);
    shapeAndQuantise(*tile);
    // Translations and half turns of points on the file's grid stay on it.
    tile->m_bGeometryChanged = 1;
    // Rounding treated the dependent edges on their own. Deriving them again makes them follow
    // exactly from the rounded independent edges, as they will when the import centres the tile.
    tile->updateTile();
    tile->setTitle("Round trip");
    std::vector<uint8_t> indices(kVellicArtIndices);
    // Each row is half one palette colour and half another, so a picture that came back shifted or
    // mirrored would differ. Palette colours are used because others would be replaced by the
    // nearest one.
    for (int i = 0; i < kVellicArtIndices; i++) indices[i] = (uint8_t)((i % 256) < 128 ? 3 : 250);
    std::unique_ptr<uint8_t[]> picture(new uint8_t[kVellicArtPictureBytes]);
    vellicIndicesToPicture(indices.data(), picture.get());

    const std::string path = testing_support::tempPath("roundtrip.bin");
    ASSERT_TRUE(exportVellicorTile(path.c_str(), *tile, picture.get()));
    VellicImport r = importVellicorTile(path.c_str());
    std::remove(path.c_str());
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(platform::DialogScript::log().empty());
    EXPECT_EQ(r.tile->getTileType(), 4030);
    EXPECT_STREQ(r.tile->m_title, "Round trip");
    EXPECT_EQ(std::memcmp(r.picture.get(), picture.get(), kVellicArtPictureBytes), 0);
    // The shape is the same up to the move into the centre of the square.
    const CTileGeometry& a = tile->m_masterTile;
    const CTileGeometry& b = r.tile->m_masterTile;
    // The centring move is measured at vertex 0. Every other point must have moved by the same
    // amount, which excludes a turn, a change of size or a distorted edge.
    const float dh = b.edges[0][0].h - a.edges[0][0].h, dv = b.edges[0][0].v - a.edges[0][0].v;
    for (int i = 0; i < a.numberEdges; i++) {
        ASSERT_EQ(a.edgePointCount[i], b.edgePointCount[i]);
        for (int j = 0; j < a.edgePointCount[i]; j++) {
            // The move is not a whole number of file units in general, so sums are rounded and a
            // small tolerance is needed here.
            EXPECT_NEAR(b.edges[i][j].h - a.edges[i][j].h, dh, 1e-5f);
            EXPECT_NEAR(b.edges[i][j].v - a.edges[i][j].v, dv, 1e-5f);
        }
    }
    EXPECT_TRUE(r.tile->isInsideAllowedArea());
}
