// The DIB codec of the clipboard, without any clipboard.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/ClipboardDib.h"
#include "platform/DibTestBlocks.h"

using namespace platform;
using dib_test::Dib;

namespace {

// Blue, green, red, alpha of pixel (x, row) of a decoded picture.
std::vector<int> pixelAt(const DibPicture& p, int x, int row) {
    // Decoded rows have no padding: pixel (1, 1) of a picture 3 wide starts at (1 * 3 + 1) * 4 =
    // 16. Nothing is range-checked here, so a test must assert a successful decode first.
    const uint8_t* q = &p.pixels[((size_t)row * p.width + x) * 4];
    return {q[0], q[1], q[2], q[3]};
}

DibStatus decode(const std::vector<uint8_t>& block, DibPicture& picture) {
    return decodeDib(block.data(), block.size(), picture);
}

}  // namespace

TEST(ClipboardDib, EightBitWithNoColourCountReadsAFullTable) {
    Dib d;
    d.width = 2;
    d.bitCount = 8;
    // Zero stands for the full table of the depth: 256 entries of 4 bytes, so the rows start at 40
    // + 1024 = 1064.
    d.coloursUsed = 0;
    d.afterHeader = dib_test::colourTable(256);
    // Two index bytes, then two of padding, because DIB rows are padded to a multiple of four
    // bytes.
    d.rows = {255, 7, 0, 0};
    DibPicture p;
    ASSERT_EQ(decode(d.block(), p), DibStatus::Ok);
    ASSERT_EQ(p.width, 2);
    ASSERT_EQ(p.height, 1);
    // Entry 255 of the table, not a byte of the rows.
    EXPECT_EQ(pixelAt(p, 0, 0), (std::vector<int>{255, 0, 255 ^ 0x5a, 255}));
    EXPECT_EQ(pixelAt(p, 1, 0), (std::vector<int>{7, 248, 7 ^ 0x5a, 255}));
}

TEST(ClipboardDib, EightBitIndexBeyondAShortTableIsBlack) {
    Dib d;
    d.width = 2;
    d.bitCount = 8;
    // Two entries take 8 bytes, so the rows start at 48. Index 200 has no entry and must give
    // opaque black, neither failing the decode nor picking up bytes that lie after the table.
    d.coloursUsed = 2;
    d.afterHeader = dib_test::colourTable(2);
    d.rows = {1, 200, 0, 0};
    DibPicture p;
    ASSERT_EQ(decode(d.block(), p), DibStatus::Ok);
    EXPECT_EQ(pixelAt(p, 0, 0), (std::vector<int>{1, 254, 1 ^ 0x5a, 255}));
    EXPECT_EQ(pixelAt(p, 1, 0), (std::vector<int>{0, 0, 0, 255}));
}

TEST(ClipboardDib, TwentyFourBitRowsOfWidthFiveAreSixteenBytesApart) {
    Dib d;
    d.width = 5;
    d.height = 2;
    // Five pixels take 15 bytes, rounded up to 16. Each byte is 100 plus its position, so an
    // expected value tells where it was read: pixel 4 of row 0 starts at byte 12 and gives 112.
    for (int i = 0; i < 32; i++) d.rows.push_back((uint8_t)(100 + i));
    DibPicture p;
    ASSERT_EQ(decode(d.block(), p), DibStatus::Ok);
    EXPECT_EQ(dib24Stride(5), 16u);
    // Row 1 starts at byte 16 of the rows; byte 15 is padding.
    EXPECT_EQ(pixelAt(p, 0, 1), (std::vector<int>{116, 117, 118, 255}));
    EXPECT_EQ(pixelAt(p, 4, 0), (std::vector<int>{112, 113, 114, 255}));
}

TEST(ClipboardDib, TopDownPictureKeepsItsRowsInStoredOrder) {
    Dib bottomUp;
    bottomUp.width = 1;
    bottomUp.height = 3;
    bottomUp.rows = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0};
    Dib topDown = bottomUp;
    // A negative height marks top-down storage. The decoder reports it as positive and leaves the
    // rows in stored order in both cases, which is why the two pixel buffers must be equal.
    topDown.height = -3;
    DibPicture a, b;
    ASSERT_EQ(decode(bottomUp.block(), a), DibStatus::Ok);
    ASSERT_EQ(decode(topDown.block(), b), DibStatus::Ok);
    EXPECT_EQ(a.height, 3);
    EXPECT_EQ(b.height, 3);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(pixelAt(b, 0, 0), (std::vector<int>{1, 2, 3, 255}));
}

TEST(ClipboardDib, SixteenBitDefaultMasksAreFiveFiveFiveWidenedToBytes) {
    Dib d;
    d.width = 3;
    d.bitCount = 16;
    // Appends one pixel low byte first, as the format stores it.
    auto px = [&](uint16_t v) {
        d.rows.push_back((uint8_t)v);
        d.rows.push_back((uint8_t)(v >> 8));
    };
    px(0x7c00);                           // full red
    px(0x03e0 | 0x001f);                  // full green and blue
    // The expected bytes are (16 * 255 + 15) / 31 = 132 and (255 + 15) / 31 = 8. Merely shifting
    // left by three would give 128 for the red and could never reach 255.
    px((uint16_t)((16 << 10) | 1));       // red 16 of 31, blue 1 of 31
    // Three pixels of two bytes make 6, so two padding bytes complete the row of 8.
    d.rows.push_back(0);
    d.rows.push_back(0);
    DibPicture p;
    ASSERT_EQ(decode(d.block(), p), DibStatus::Ok);
    EXPECT_EQ(pixelAt(p, 0, 0), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(p, 1, 0), (std::vector<int>{255, 255, 0, 255}));
    // 16 of 31 and 1 of 31 scaled to 0..255 with rounding.
    EXPECT_EQ(pixelAt(p, 2, 0), (std::vector<int>{(1 * 255 + 15) / 31, 0, (16 * 255 + 15) / 31, 255}));
}

TEST(ClipboardDib, BitFieldMasksFollowAFortyByteHeader) {
    Dib d;
    d.width = 2;
    d.bitCount = 16;
    // Compression 3 means bit fields: three 32-bit masks in the order red, green, blue stand
    // between the 40-byte header and the rows, which then start at 52.
    d.compression = 3;
    dib_test::append32(d.afterHeader, 0xf800);  // 5-6-5
    dib_test::append32(d.afterHeader, 0x07e0);
    dib_test::append32(d.afterHeader, 0x001f);
    // The pixels are 0x07e0 and 0xf800, low byte first. Green has six bits here, so its full value
    // of 63 must be scaled by its own width to reach 255.
    d.rows = {0xe0, 0x07, 0x00, 0xf8};  // full green, full red
    DibPicture p;
    ASSERT_EQ(decode(d.block(), p), DibStatus::Ok);
    EXPECT_EQ(pixelAt(p, 0, 0), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(p, 1, 0), (std::vector<int>{0, 0, 255, 255}));
}

TEST(ClipboardDib, BitFieldMasksInsideALongHeader) {
    // A 124-byte header holds its masks at byte 40; the rows follow it directly.
    Dib d;
    d.headerSize = 124;
    d.width = 1;
    d.bitCount = 32;
    d.compression = 3;
    // block() leaves the header zero from byte 40 on, so the masks are patched into the finished
    // block and the pixel is appended at byte 124.
    std::vector<uint8_t> block = d.block();
    dib_test::put32(block, 40, 0x000000ff);  // red in the low byte
    dib_test::put32(block, 44, 0x0000ff00);
    dib_test::put32(block, 48, 0x00ff0000);  // blue in the third byte
    // Red is the low byte 0x10 and blue the third byte 0x30. The result is in blue, green, red
    // order, the reverse of how this pixel lies in memory, so a decoder that ignored the masks
    // would fail.
    dib_test::append32(block, 0x00302010);
    DibPicture p;
    ASSERT_EQ(decode(block, p), DibStatus::Ok);
    EXPECT_EQ(pixelAt(p, 0, 0), (std::vector<int>{0x30, 0x20, 0x10, 255}));
}

TEST(ClipboardDib, ThirtyTwoBitWithoutMasksIsEightEightEight) {
    Dib d;
    d.width = 1;
    d.bitCount = 32;
    // Stored as 33 22 11 aa. The top byte is not taken as alpha: the decoded pixel is opaque
    // whatever it holds.
    dib_test::append32(d.rows, 0xaa112233);
    DibPicture p;
    ASSERT_EQ(decode(d.block(), p), DibStatus::Ok);
    EXPECT_EQ(pixelAt(p, 0, 0), (std::vector<int>{0x33, 0x22, 0x11, 255}));
}

TEST(ClipboardDib, EncodesAThreeByTwoPictureAsFortyPlusTwoTwelveByteRows) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 3 * 2 * 4; i++) pixels.push_back((uint8_t)(10 + i));
    std::vector<uint8_t> block;
    ASSERT_TRUE(encodeDib24(3, 2, pixels.data(), block));
    ASSERT_EQ(block.size(), 40u + 2 * 12);
    DibLayout layout;
    // Checks the header through the reader's own examination first; the raw fields below cover
    // what is not read from the layout here.
    ASSERT_EQ(examineDib(block.data(), block.size(), layout), DibStatus::Ok);
    EXPECT_EQ(layout.bitCount, 24);
    EXPECT_EQ(layout.stride, 12u);
    EXPECT_FALSE(layout.topDown);
    auto field = [&](size_t at) {
        return (uint32_t)block[at] | (uint32_t)block[at + 1] << 8 | (uint32_t)block[at + 2] << 16 |
               (uint32_t)block[at + 3] << 24;
    };
    EXPECT_EQ(field(20), 24u);    // image size
    EXPECT_EQ(field(24), 2952u);  // pixels per metre across
    EXPECT_EQ(field(28), 2592u);  // and down
    EXPECT_EQ(block[12], 1);      // planes
    // Each pixel keeps its first three bytes; the row padding is zero.
    EXPECT_EQ(block[40 + 3], pixels[4]);
    EXPECT_EQ(block[40 + 9], 0);
    // Row 1 starts 12 bytes into the rows, and also at byte 12 of the source, for different
    // reasons: 9 bytes plus 3 of padding there, 3 pixels of 4 bytes here.
    EXPECT_EQ(block[40 + 12], pixels[12]);

    DibPicture back;
    ASSERT_EQ(decode(block, back), DibStatus::Ok);
    // The fourth byte of a pixel is lost in 24 bits and comes back as 255; for example byte 3 goes
    // in as 13 and returns as 255.
    for (size_t i = 0; i < pixels.size(); i++)
        EXPECT_EQ(back.pixels[i], i % 4 == 3 ? 255 : pixels[i]) << "byte " << i;
}

TEST(ClipboardDib, EncodingRefusesEmptyAndHugePictures) {
    const uint8_t one[4] = {1, 2, 3, 4};
    // Starts with a byte in it, so that the emptiness check proves a refusal clears the output.
    std::vector<uint8_t> block{9};
    EXPECT_FALSE(encodeDib24(0, 1, one, block));
    EXPECT_TRUE(block.empty());
    EXPECT_FALSE(encodeDib24(1, -1, one, block));
    EXPECT_FALSE(encodeDib24(1, 1, nullptr, block));
    // Refused from the sizes alone, before a pixel is read.
    EXPECT_FALSE(encodeDib24(70000, 70000, one, block));
    EXPECT_FALSE(encodeDib24(INT_MAX, INT_MAX, one, block));
}

TEST(ClipboardDib, CompressionsOtherThanNoneAndBitFieldsAreNotDecoded) {
    for (uint32_t compression : {1u, 2u, 4u, 5u, 6u}) {
        Dib d;
        // The depth, the table and the row are all valid, which leaves the compression as the only
        // reason to refuse.
        d.bitCount = 8;
        d.compression = compression;
        d.afterHeader = dib_test::colourTable(256);
        d.rows = {0, 0, 0, 0};
        DibPicture p;
        EXPECT_EQ(decode(d.block(), p), DibStatus::UnsupportedCompression) << compression;
        EXPECT_TRUE(p.pixels.empty());
    }
    Dib d;  // bit fields make no sense for 24 bits
    d.compression = 3;
    // Twelve bytes are present where the masks would be, so the refusal cannot be put down to
    // missing data.
    d.afterHeader.assign(12, 0xff);
    d.rows = {1, 2, 3, 0};
    DibPicture p;
    EXPECT_EQ(decode(d.block(), p), DibStatus::UnsupportedCompression);
}

// ------------------------------------------------------------ bad blocks

namespace {

// One block that must be refused, with the status it must give; the name labels a failed check in
// the loop that runs them all.
struct BadBlock {
    const char* name;
    std::vector<uint8_t> block;
    DibStatus expected;
};

// Builds the cases by altering a block that decodes as it stands, so that the status can be traced
// to the alteration.
std::vector<BadBlock> badBlocks() {
    std::vector<BadBlock> cases;
    auto base = [] {
        Dib d;
        d.width = 2;
        d.height = 2;
        // Two pixels of three bytes are padded to 8, and two rows make exactly 16. With no spare
        // byte, one more row or column already runs past the end.
        d.rows.assign(16, 0x44);
        return d;
    };
    auto add = [&](const char* name, const Dib& d, DibStatus s) { cases.push_back({name, d.block(), s}); };

    // The depth must be judged before the size: at 48 bits the two rows would need 24 bytes of the
    // 16 present, yet the expected status is the one for the depth.
    for (uint16_t bits : {0, 1, 2, 4, 12, 48, 64, 65535}) {
        Dib d = base();
        d.bitCount = bits;
        add("unsupported bit depth", d, DibStatus::UnsupportedDepth);
    }
    { Dib d = base(); d.width = 0; add("width 0", d, DibStatus::Damaged); }
    { Dib d = base(); d.width = -2; add("negative width", d, DibStatus::Damaged); }
    { Dib d = base(); d.height = 0; add("height 0", d, DibStatus::Damaged); }
    { Dib d = base(); d.height = INT_MIN; add("height INT_MIN", d, DibStatus::Damaged); }
    { Dib d = base(); d.height = 3; add("more rows than the block holds", d, DibStatus::Damaged); }
    { Dib d = base(); d.height = -3; add("more top-down rows than the block holds", d, DibStatus::Damaged); }
    { Dib d = base(); d.width = 3; add("wider rows than the block holds", d, DibStatus::Damaged); }
    { Dib d = base(); d.width = INT_MAX; d.height = INT_MAX; add("absurd size", d, DibStatus::Damaged); }
    {
        Dib d = base();
        d.bitCount = 8;
        // 65536 x 65536 is 2^32, which becomes 0 in 32-bit arithmetic, so a size computed that way
        // would seem to fit.
        d.width = 65536;
        d.height = 65536;  // width x height x 4 overflows 32 bits
        // A complete table, so that only the missing rows can cause the refusal.
        d.afterHeader = dib_test::colourTable(256);
        add("width x height x 4 beyond 32 bits", d, DibStatus::Damaged);
    }
    {
        Dib d = base();
        d.bitCount = 8;
        // Times 4 bytes this wraps to 0xfffffffc in 32 bits; the comparison with the block has to
        // hold without such a wrap.
        d.coloursUsed = 0xffffffffu;
        add("colour count beyond the block", d, DibStatus::Damaged);
    }
    {
        Dib d = base();
        d.bitCount = 8;
        d.coloursUsed = 0;  // 256 entries = 1024 bytes, the block has 16
        add("default colour table beyond the block", d, DibStatus::Damaged);
    }
    {
        Dib d = base();
        d.bitCount = 32;
        d.compression = 3;
        d.rows.clear();  // the masks would follow the header: nothing there
        d.width = 1;
        d.height = 1;
        add("bit-field masks missing", d, DibStatus::Damaged);
    }
    { Dib d = base(); d.headerSize = 12; add("header size 12", d, DibStatus::Damaged); }
    {
        Dib d = base();
        std::vector<uint8_t> b = d.block();
        // The size is overwritten in the finished block because block() would otherwise grow the
        // header to match it. Here 4096 is claimed in a block of 56 bytes.
        dib_test::put32(b, 0, 4096);
        cases.push_back({"header size beyond the block", b, DibStatus::Damaged});
    }
    {
        std::vector<uint8_t> b = base().block();
        // One byte less than the smallest header accepted here.
        b.resize(39);
        cases.push_back({"shorter than a header", b, DibStatus::Damaged});
    }
    // An empty vector passes size 0 and a pointer that may be null.
    cases.push_back({"empty", {}, DibStatus::Damaged});
    return cases;
}

}  // namespace

TEST(ClipboardDib, BadBlocksFailCleanly) {
    for (const BadBlock& c : badBlocks()) {
        DibPicture p;
        // Stale values stand in the picture beforehand, so the checks below prove that a failed
        // decode resets it.
        p.width = 5;
        p.pixels.assign(3, 1);
        EXPECT_EQ(decode(c.block, p), c.expected) << c.name;
        EXPECT_EQ(p.width, 0) << c.name;
        EXPECT_EQ(p.height, 0) << c.name;
        EXPECT_TRUE(p.pixels.empty()) << c.name;
        EXPECT_STRNE(dibStatusText(c.expected), "") << c.name;
    }
}

TEST(ClipboardDib, EveryTruncationOfAGoodBlockIsRefused) {
    Dib d;
    d.width = 3;
    d.height = -2;
    d.bitCount = 8;
    d.coloursUsed = 3;
    d.afterHeader = dib_test::colourTable(3);
    // Two rows of three indices and one padding byte. With the header and a 12-byte table the
    // block is 40 + 12 + 8 = 60 bytes, and even losing the final padding byte, at n = 59, must be
    // refused.
    d.rows = {0, 1, 2, 0, 2, 1, 0, 0};
    const std::vector<uint8_t> full = d.block();
    DibPicture p;
    ASSERT_EQ(decode(full, p), DibStatus::Ok);
    for (size_t n = 0; n < full.size(); n++) {
        // A copy of exactly n bytes, so that a read past it is caught.
        std::vector<uint8_t> cut(full.begin(), full.begin() + n);
        EXPECT_NE(decodeDib(cut.data(), cut.size(), p), DibStatus::Ok) << n << " bytes";
    }
}

TEST(ClipboardDib, DepthMessageIsTheOneUsersKnow) {
    EXPECT_STREQ(dibStatusText(DibStatus::UnsupportedDepth),
                 "Bitmap must be in 8-bit, 16-bit, 24-bit or 32-bit format");
    EXPECT_STREQ(dibStatusText(DibStatus::NoMemory), "could not allocate memory for cliboard");
}

// ------------------------------------------------------------ BMP files

TEST(ClipboardDib, BmpFileRoundTripKeepsTheBlock) {
    std::vector<uint8_t> pixels(5 * 3 * 4);
    for (size_t i = 0; i < pixels.size(); i++) pixels[i] = (uint8_t)(i * 7);
    std::vector<uint8_t> dib, file, back;
    // Rows of 16 bytes make a block of 40 + 48 = 88, and the file is 102 bytes.
    ASSERT_TRUE(encodeDib24(5, 3, pixels.data(), dib));
    ASSERT_EQ(dibToBmpFile(dib.data(), dib.size(), file), DibStatus::Ok);
    ASSERT_EQ(file.size(), dib.size() + 14);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // Only the low byte of the offset is looked at; 14 + 40 = 54 fits in it.
    EXPECT_EQ(file[10], 54);  // pixel offset
    ASSERT_EQ(bmpFileToDib(file.data(), file.size(), back), DibStatus::Ok);
    EXPECT_EQ(back, dib);
}

TEST(ClipboardDib, BmpFileWithAGapBeforeThePixels) {
    Dib d;
    d.width = 1;
    d.height = 1;
    // No rows are set, so the block ends at byte 40 and the gap and the row can be appended by
    // hand.
    std::vector<uint8_t> block = d.block();
    block.insert(block.end(), {0xee, 0xee, 0xee, 0xee});  // gap
    block.insert(block.end(), {10, 20, 30, 0});           // the row
    const std::vector<uint8_t> file = dib_test::bmpFile(block, 14 + 40 + 4);
    std::vector<uint8_t> dib;
    ASSERT_EQ(bmpFileToDib(file.data(), file.size(), dib), DibStatus::Ok);
    DibPicture p;
    // decode is told nothing of a pixel offset, so it finds the row only if the conversion has
    // removed the gap from the block.
    ASSERT_EQ(decode(dib, p), DibStatus::Ok);
    EXPECT_EQ(pixelAt(p, 0, 0), (std::vector<int>{10, 20, 30, 255}));
}

TEST(ClipboardDib, BadBmpFilesAreRefused) {
    Dib d;
    d.width = 1;
    d.rows = {1, 2, 3, 0};
    const std::vector<uint8_t> block = d.block();
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    // The file is 14 + 44 = 58 bytes with headers up to 54. Offset 20 falls inside them, and
    // offset 56 leaves 2 bytes of a 4-byte row.
    std::vector<Case> cases = {
        {"pixel offset inside the header", dib_test::bmpFile(block, 20)},
        {"pixel offset beyond the file", dib_test::bmpFile(block, 0x7fffffff)},
        {"pixel offset leaves too few bytes", dib_test::bmpFile(block, 14 + 40 + 2)},
    };
    std::vector<uint8_t> notBm = dib_test::bmpFile(block, 54);
    // The first letter stays right, so a check of that letter alone would let this file through.
    notBm[1] = 'X';
    cases.push_back({"not BM", notBm});
    std::vector<uint8_t> shortFile = dib_test::bmpFile(block, 54);
    // Keeps the file header and 16 of the 40 bytes of the header after it.
    shortFile.resize(30);
    cases.push_back({"truncated header", shortFile});
    for (const Case& c : cases) {
        std::vector<uint8_t> dib{1};
        EXPECT_NE(bmpFileToDib(c.file.data(), c.file.size(), dib), DibStatus::Ok) << c.name;
        EXPECT_TRUE(dib.empty()) << c.name;
    }
}
