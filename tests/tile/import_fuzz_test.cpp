// Damaged tile files of the earlier tile programs: valid files written by
// the exporter, then cut, spoilt and shuffled by a fixed-seed generator.
// Every file must either import into a sound tile or fail with the one
// message, and nothing may read or write out of bounds (the sanitizer build
// runs the same cases).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "tile/CRawFile.h"
#include "tile/CTesselFile.h"
#include "tile/HeeschFactory.h"
#include "tile/VellicBitmapReader.h"
#include "tile/VellicTileImport.h"
#include "tile/heesch_base.h"

using testing_support::AssertionRecorder;

namespace {

struct Seed {
    int code;
    std::string bytes;
    size_t artStart;  // where the art length stands
};

// Gives the tile's independent translation and glide edges some inner
// points, so that point counts and coordinates vary along the file.
void bendEdges(CHeeschBase& tile, int points) {
    tile.updateTile();
    CTileGeometry& t = tile.m_masterTile;
    for (int i = 0; i < t.numberEdges; i++) {
        const int type = t.edgeType[i];
        if ((type != kTranslationEdge && type != kGlideEdge) || t.associatedEdge[i] <= i) continue;
        const TilePoint a = t.edges[i][0];
        const TilePoint b = t.edges[(i + 1) % t.numberEdges][0];
        t.edgePointCount[i] = points + 1;
        for (int j = 1; j <= points; j++) {
            const float f = (float)j / (points + 1);
            const float bump = (j % 2 ? 0.03f : -0.02f);
            t.edges[i][j] = TilePoint{a.h + f * (b.h - a.h) - bump * (b.v - a.v),
                                      a.v + f * (b.v - a.v) + bump * (b.h - a.h)};
        }
    }
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
}

// picture: 0 white, 1 bands of colours (run-length art), 2 noise (raw art).
Seed makeSeed(int code, int picture, int bentPoints) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
    Seed seed{code, std::string(), 0};
    if (!tile) return seed;
    bendEdges(*tile, bentPoints);
    tile->setTitle("fuzz seed");
    tile->m_tileOffset = TilePoint{0.25f, 0.5f};

    std::vector<uint8_t> indices(kVellicArtIndices, 0);
    uint32_t x = 777;
    for (int i = 0; i < kVellicArtIndices; i++) {
        x = x * 1103515245u + 12345u;
        if (picture == 1) indices[i] = (uint8_t)((i / 300) % 256);
        if (picture == 2) indices[i] = (uint8_t)(x >> 16);
    }
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[kVellicArtPictureBytes]);
    vellicIndicesToPicture(indices.data(), pixels.get());

    const std::string path = testing_support::tempPath("fuzz_seed.bin");
    {
        CRawFile raw(path.c_str(), false);
        CTesselFile file(raw);
        if (!exportOldTile(file, *tile)) return seed;
    }
    seed.artStart = testing_support::readWholeFile(path).size();
    if (!exportVellicorTile(path.c_str(), *tile, picture ? pixels.get() : nullptr)) return seed;
    seed.bytes = testing_support::readWholeFile(path);
    std::remove(path.c_str());
    return seed;
}

const int16_t kInterestingShorts[] = {0,   1,   2,   3,    4,    5,     6,      7,  8,  9,
                                      10,  11,  12,  13,   255,  256,   599,    600, 601,
                                      4010, 4130, 6140, 32767, -32768, -1, -2};
const int32_t kInterestingInts[] = {0,     1,     511,   512,   513,        65534,
                                    65535, 65536, 65537, -1,    0x7FFFFFFF, (int32_t)0x80000000};

void putShort(std::string& b, size_t at, int16_t v) {
    if (at + 2 > b.size()) return;
    b[at] = (char)(v & 0xFF);
    b[at + 1] = (char)((v >> 8) & 0xFF);
}

void putInt(std::string& b, size_t at, int32_t v) {
    if (at + 4 > b.size()) return;
    for (int k = 0; k < 4; k++) b[at + k] = (char)(((uint32_t)v >> (8 * k)) & 0xFF);
}

// One random change of the file.
void mutate(std::string& b, size_t artStart, std::mt19937& rng) {
    auto pick = [&](size_t n) { return n ? (size_t)(rng() % n) : 0; };
    switch (rng() % 8) {
        case 0:  // random bytes anywhere
            for (int k = 1 + (int)pick(8); k > 0 && !b.empty(); k--)
                b[pick(b.size())] = (char)rng();
            break;
        case 1:  // an int16 field of the header or body
            putShort(b, pick(artStart) & ~(size_t)1,
                     kInterestingShorts[pick(sizeof kInterestingShorts / 2)]);
            break;
        case 2:  // an int16 at any place of the header or body
            putShort(b, pick(artStart), kInterestingShorts[pick(sizeof kInterestingShorts / 2)]);
            break;
        case 3:  // the art length
            putInt(b, artStart, kInterestingInts[pick(sizeof kInterestingInts / 4)]);
            break;
        case 4:  // cut short
            b.resize(pick(b.size()));
            break;
        case 5:  // bytes inserted
            b.insert(pick(b.size() + 1), std::string(1 + pick(4), (char)rng()));
            break;
        case 6:  // bytes taken out
            if (!b.empty()) b.erase(pick(b.size()), 1 + pick(4));
            break;
        case 7:  // a run-length pair of the art
            if (b.size() > artStart + 6) {
                const size_t at = artStart + 4 + (pick(b.size() - artStart - 4) & ~(size_t)1);
                if (at + 1 < b.size()) {
                    b[at] = (char)rng();
                    b[at + 1] = (char)rng();
                }
            }
            break;
    }
}

// Edges of a new tile of the type (0 when none is made), asked once per type.
int edgesOfType(int code) {
    static std::map<int, int> known;
    auto it = known.find(code);
    if (it == known.end()) {
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(code));
        it = known.emplace(code, tile ? tile->m_masterTile.numberEdges : 0).first;
    }
    return it->second;
}

// An imported tile is one the rest of the system can work with.
void expectSoundTile(CHeeschBase& tile, const std::string& what) {
    const int edges = edgesOfType(tile.getTileType());
    ASSERT_GT(edges, 0) << what;
    const CTileGeometry& t = tile.m_masterTile;
    ASSERT_EQ(t.numberEdges, edges) << what;
    for (int i = 0; i < t.numberEdges; i++) {
        ASSERT_GE(t.edgePointCount[i], 1) << what;
        ASSERT_LE(t.edgePointCount[i], MAX_POINTS) << what;
        ASSERT_GE(t.associatedEdge[i], 0) << what;
        ASSERT_LT(t.associatedEdge[i], t.numberEdges) << what;
        const int type = t.edgeType[i];
        ASSERT_TRUE((type >= kTranslationEdge && type <= kGlideEdge) || type == kNoEdge) << what;
    }
    ASSERT_GE(tile.m_mainGlideAxisDirection, kNoGlideAxis) << what;
    ASSERT_LE(tile.m_mainGlideAxisDirection, kXEqsNegYGlide) << what;
    ASSERT_LT(std::strlen(tile.m_title), 256u) << what;
    // Derived data, the display copy and the outline come out of it.
    tile.m_bGeometryChanged = 1;
    tile.updateTile();
    static TilePoint outline[MAX_TILE_EDGES * MAX_POINTS];
    tile.getDisplayOutline(true, outline, MAX_TILE_EDGES * MAX_POINTS);
}

struct Tally {
    int imported = 0;
    int refused = 0;
};

// Imports one file's bytes; checks either outcome.
void importOne(const std::string& bytes, const std::string& path, const std::string& what,
               Tally& tally) {
    testing_support::writeWholeFile(path, bytes);
    platform::DialogScript::clear();
    AssertionRecorder rec;  // the format's internal errors are expected here
    VellicImport r = importVellicorTile(path.c_str());
    if (r.ok()) {
        tally.imported++;
        ASSERT_NE(r.picture, nullptr) << what;
        EXPECT_TRUE(platform::DialogScript::log().empty()) << what;
        expectSoundTile(*r.tile, what);
    } else {
        tally.refused++;
        EXPECT_EQ(r.picture, nullptr) << what;
        ASSERT_EQ(platform::DialogScript::log().size(), 1u) << what;
        EXPECT_EQ(platform::DialogScript::log()[0].caption, "File Format Error") << what;
    }
}

}  // namespace

TEST(VellicImportFuzz, MutatedFilesOfEveryBuiltType) {
    std::vector<Seed> seeds;
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        const int code = getHeeschTypeInfo(i)->code;
        Seed s = makeSeed(code, (int)(seeds.size() % 2), 1 + (int)(seeds.size() % 4));
        if (!s.bytes.empty()) seeds.push_back(s);
    }
    ASSERT_FALSE(seeds.empty());

    const std::string path = testing_support::tempPath("fuzz_case.bin");
    Tally tally;
    for (const Seed& s : seeds) importOne(s.bytes, path, "seed " + std::to_string(s.code), tally);
    ASSERT_EQ(tally.refused, 0) << "an unspoilt file was refused";

    std::mt19937 rng(20240611u);
    const int kCases = 6000;
    for (int c = 0; c < kCases; c++) {
        const Seed& s = seeds[c % seeds.size()];
        std::string bytes = s.bytes;
        const int changes = 1 + (int)(rng() % 3);
        for (int k = 0; k < changes; k++) mutate(bytes, s.artStart, rng);
        importOne(bytes, path, "case " + std::to_string(c) + " of type " + std::to_string(s.code),
                  tally);
        if (HasFatalFailure()) break;
    }
    std::remove(path.c_str());
    RecordProperty("imported", tally.imported);
    RecordProperty("refused", tally.refused);
    // The generator must reach both outcomes, or it tests nothing.
    EXPECT_GT(tally.imported, kCases / 20);
    EXPECT_GT(tally.refused, kCases / 4);
}

TEST(VellicImportFuzz, MutatedFilesWithRawArt) {
    const Seed s = makeSeed(4010, 2, 5);
    ASSERT_FALSE(s.bytes.empty());
    ASSERT_GT(s.bytes.size(), s.artStart + (size_t)kVellicArtIndices) << "art not stored raw";
    const std::string path = testing_support::tempPath("fuzz_raw.bin");
    Tally tally;
    std::mt19937 rng(77u);
    for (int c = 0; c < 300; c++) {
        std::string bytes = s.bytes;
        mutate(bytes, s.artStart, rng);
        importOne(bytes, path, "raw case " + std::to_string(c), tally);
        if (HasFatalFailure()) break;
    }
    std::remove(path.c_str());
    EXPECT_GT(tally.imported, 0);
    EXPECT_GT(tally.refused, 0);
}

TEST(VellicImportFuzz, EveryPrefixOfAFileIsRefused) {
    const Seed s = makeSeed(4010, 1, 3);
    ASSERT_FALSE(s.bytes.empty());
    const std::string path = testing_support::tempPath("fuzz_prefix.bin");
    Tally tally;
    for (size_t n = 0; n < s.bytes.size(); n++) {
        importOne(s.bytes.substr(0, n), path, std::to_string(n) + " bytes", tally);
        if (HasFatalFailure()) break;
    }
    std::remove(path.c_str());
    EXPECT_EQ(tally.imported, 0);
    EXPECT_EQ(tally.refused, (int)s.bytes.size());
}
