// BMP and TGA files.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>

#include "draw/BitmapFiles.h"
#include "support/TestSupport.h"

using testing_support::readWholeFile;
using testing_support::tempPath;
using testing_support::writeWholeFile;

namespace {

// Joins four bytes from s[at] on, lowest first, so 4e 00 00 00 gives 78. Each char goes through
// uint8_t because plain char may be signed, and a byte of 0x80 or more would then spread its sign
// over the higher bits. at + 3 must lie inside the string.
uint32_t le32(const std::string& s, size_t at) {
    return (uint32_t)(uint8_t)s[at] | (uint32_t)(uint8_t)s[at + 1] << 8 |
           (uint32_t)(uint8_t)s[at + 2] << 16 | (uint32_t)(uint8_t)s[at + 3] << 24;
}
// Overwrites bytes in place, so the string keeps its length and the fields behind stay where they
// are. A signed value goes in by its two's complement bits: (uint32_t)-3 becomes fd ff ff ff.
void set32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) s[at + i] = (char)(uint8_t)(v >> (8 * i));
}
void set16(std::string& s, size_t at, uint16_t v) {
    s[at] = (char)(uint8_t)v;
    s[at + 1] = (char)(uint8_t)(v >> 8);
}

// Fields not set here keep the defaults of BmpInfoHeader, which is why tests can change a single
// field afterwards and still hand a complete header to the writer.
BmpInfoHeader header24(int width, int height) {
    BmpInfoHeader h;
    h.biWidth = width;
    h.biHeight = height;
    h.biBitCount = 24;
    // Rows round up to whole words of four bytes: width 3 needs 9 bytes, (9 + 3) / 4 * 4 makes 12,
    // and two rows give 24. The height must be positive, as the product goes into an unsigned
    // field.
    h.biSizeImage = (uint32_t)(((width * 3 + 3) / 4 * 4) * height);
    h.biXPelsPerMeter = 2952;
    h.biYPelsPerMeter = 2592;
    return h;
}

// Counting bytes, wrapping after 255, so that a lost, swapped or shifted byte shows in a
// comparison. ramp(8, 200) holds 200 to 207.
std::vector<uint8_t> ramp(size_t n, int start = 0) {
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; i++) v[i] = (uint8_t)(start + i);
    return v;
}

// Reads a BMP file, keeping the printed header lines away from the output.
bool readBmp(const std::string& path, BmpRecord& record, std::vector<uint8_t>& pixels,
             std::string* printed = nullptr) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // The return for a file that does not open stands before this line, so a capture that was
    // started is ended as well; gtest allows just one capture of stdout at a time.
    testing::internal::CaptureStdout();
    const bool ok = readBmpFile(f, record, pixels);
    const std::string out = testing::internal::GetCapturedStdout();
    if (printed) *printed = out;
    std::fclose(f);
    return ok;
}

// Remembers each path handed out and removes the files after the test, also when an ASSERT has
// left the test body early. A name asked for twice is listed twice; the second removal fails
// without effect, since its result is not looked at.
class BitmapFilesTest : public ::testing::Test {
protected:
    std::string path(const char* name) {
        m_paths.push_back(tempPath(name));
        return m_paths.back();
    }
    void TearDown() override {
        for (const std::string& p : m_paths) std::remove(p.c_str());
    }
    std::vector<std::string> m_paths;
};

}  // namespace

TEST(LittleEndian, ValuesGoOutLowByteFirstAndComeBack) {
    const std::string p = tempPath("le.bin");
    FILE* f = std::fopen(p.c_str(), "wb");
    ASSERT_TRUE(f);
    EXPECT_TRUE(writeUint16LE(f, 0x1234));
    EXPECT_TRUE(writeUint32LE(f, 0xa1b2c3d4u));
    EXPECT_TRUE(writeInt32LE(f, -2));
    // Closing flushes the stream's buffer. The file is read back by its path next, and without
    // this some of the ten bytes could still be missing.
    std::fclose(f);
    const std::string bytes = readWholeFile(p);
    // The bytes are 2 + 4 + 4 = 10, and -2 is stored as fe ff ff ff.
    EXPECT_EQ(bytes, std::string("\x34\x12\xd4\xc3\xb2\xa1\xfe\xff\xff\xff", 10));
    f = std::fopen(p.c_str(), "rb");
    uint16_t a = 0;
    uint32_t b = 0;
    int32_t c = 0;
    EXPECT_TRUE(readUint16LE(f, a));
    EXPECT_TRUE(readUint32LE(f, b));
    EXPECT_TRUE(readInt32LE(f, c));
    // The failed read must also leave the variable as it was: the check for 0x1234 further down
    // runs after it.
    EXPECT_FALSE(readUint16LE(f, a));  // at the end
    std::fclose(f);
    EXPECT_EQ(a, 0x1234);
    EXPECT_EQ(b, 0xa1b2c3d4u);
    EXPECT_EQ(c, -2);
    std::remove(p.c_str());
}

TEST(BmpSizes, HeaderBytesFollowTheWritersRules) {
    struct Case {
        const char* name;
        uint16_t bits;
        uint32_t compression;
        uint32_t coloursUsed;
        uint64_t bytes;
    };
    // The sizes count from the info header on, without the 14 bytes of the file header. 52 is 40
    // plus three colour masks of four bytes; a table entry takes four bytes, so 8 bits give 40 +
    // 256 * 4 and 4 bits give 40 + 16 * 4. The JPEG row expects its colour count of 7 to be passed
    // over.
    const Case cases[] = {
        {"bit fields without colours", 32, 3, 0, 52},
        {"bit fields with colours", 16, 3, 2, 52 + 8},
        {"JPEG inside", 24, 4, 7, 40},
        {"run-length 8", 8, 1, 0, 40 + 1024},
        {"8 bits default table", 8, 0, 0, 40 + 1024},
        {"4 bits default table", 4, 0, 0, 40 + 64},
        {"1 bit default table", 1, 0, 0, 40 + 8},
        {"24 bits with a colour count", 24, 0, 3, 40 + 12},
        {"24 bits plain", 24, 0, 0, 40},
        {"32 bits plain", 32, 0, 0, 40},
    };
    for (const Case& c : cases) {
        BmpInfoHeader h;
        h.biBitCount = c.bits;
        h.biCompression = c.compression;
        h.biClrUsed = c.coloursUsed;
        uint64_t bytes = 0;
        ASSERT_TRUE(bmpHeaderBytes(h, bytes)) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
    // Compression 1 makes the table follow the bit count, which is why plain 32 bits gives 40
    // bytes above while this header has to be refused.
    BmpInfoHeader runLength32;  // a table of 2^32 entries cannot exist
    runLength32.biBitCount = 32;
    runLength32.biCompression = 1;
    uint64_t bytes = 0;
    EXPECT_FALSE(bmpHeaderBytes(runLength32, bytes));
}

TEST(BmpSizes, RowsArePaddedToWholeWords) {
    BmpInfoHeader h;
    h.biWidth = 3;
    // A negative height means rows stored from the top down. The size must count its magnitude: 2
    // rows of 12 bytes are 24.
    h.biHeight = -2;
    h.biBitCount = 24;
    uint64_t row = 0, pixels = 0;
    ASSERT_TRUE(bmpRowBytes(h, row));
    EXPECT_EQ(row, 12u);
    ASSERT_TRUE(bmpPixelBytes(h, pixels));
    EXPECT_EQ(pixels, 24u);
    // 33 pixels of one bit need five bytes, which round up to two words, 8 bytes.
    h.biBitCount = 1;
    h.biWidth = 33;
    ASSERT_TRUE(bmpRowBytes(h, row));
    EXPECT_EQ(row, 8u);
    h.biSizeImage = 99;  // given sizes are taken as they are
    ASSERT_TRUE(bmpPixelBytes(h, pixels));
    EXPECT_EQ(pixels, 99u);
    // A size of 0 asks for the size to be worked out from the rows. With width 0 there are no rows
    // to work with, so the call has to fail instead of answering 0 bytes.
    h.biSizeImage = 0;
    h.biWidth = 0;
    EXPECT_FALSE(bmpPixelBytes(h, pixels));
}

TEST_F(BitmapFilesTest, ThreeByTwoCaptureIsASeventyEightByteFile) {
    const std::string p = path("three_by_two.bmp");
    const std::vector<uint8_t> pixels = ramp(24, 1);
    // The BMP writer answers 0 for success and -1 for failure, while the TGA writer answers 1 and
    // 0. The two results must not be tested in the same way.
    ASSERT_EQ(writeBmpFile(p.c_str(), header24(3, 2), pixels), 0);
    const std::string file = readWholeFile(p);
    ASSERT_EQ(file.size(), 78u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    // Offsets count from the start of the file: 2 holds the file size, 10 the place where the
    // pixels begin (14 + 40 = 54), and 34 is biSizeImage, 20 bytes into the info header.
    EXPECT_EQ(le32(file, 2), 78u);
    EXPECT_EQ(le32(file, 10), 54u);
    EXPECT_EQ(le32(file, 34), 24u);
    // Row padding belongs to the caller's buffer: all 24 bytes go out as given, with nothing put
    // in between rows.
    EXPECT_EQ(file.substr(54), std::string(pixels.begin(), pixels.end()));

    BmpRecord record;
    std::vector<uint8_t> back;
    std::string printed;
    ASSERT_TRUE(readBmp(p, record, back, &printed));
    EXPECT_EQ(back, pixels);
    EXPECT_EQ(record.header.biWidth, 3);
    EXPECT_EQ(record.header.biYPelsPerMeter, 2592);
    EXPECT_TRUE(record.afterHeader.empty());
    EXPECT_EQ(printed,
              "biSize 40\nbiWidth 3\nbiHeight 2\nbiPlanes 1\nbiBitCount 24\nbiCompression 0\n"
              "biSizeImage 24\nbiXPelsPerMeter 2952\nbiYPelsPerMeter 2592\nbiClrUsed 0\n"
              "biClrImportant 0\n");
}

TEST_F(BitmapFilesTest, EightBitPictureCarriesItsWholeColourTable) {
    const std::string p = path("eight_bit.bmp");
    BmpInfoHeader h;
    h.biWidth = 4;
    h.biHeight = 2;
    h.biBitCount = 8;
    const std::vector<uint8_t> table = ramp(1024, 3);
    const std::vector<uint8_t> pixels = ramp(8, 200);
    ASSERT_EQ(writeBmpFile(p.c_str(), h, pixels, table), 0);
    const std::string file = readWholeFile(p);
    // The pixels begin after 14 bytes of file header, 40 of info header and 1024 of colour table.
    EXPECT_EQ(le32(file, 10), 1078u);
    ASSERT_EQ(file.size(), 1078u + 8);
    EXPECT_EQ(le32(file, 2), file.size());

    // The whole table comes back, not just the first entry.
    BmpRecord record;
    std::vector<uint8_t> back;
    ASSERT_TRUE(readBmp(p, record, back));
    EXPECT_EQ(record.afterHeader, table);
    EXPECT_EQ(back, pixels);
}

TEST_F(BitmapFilesTest, ComputedPixelSizeReadsRowsOfTwelveBytes) {
    const std::string p = path("computed.bmp");
    BmpInfoHeader h = header24(3, 2);
    h.biSizeImage = 0;
    const std::vector<uint8_t> pixels = ramp(24, 9);
    ASSERT_EQ(writeBmpFile(p.c_str(), h, pixels), 0);
    BmpRecord record;
    std::vector<uint8_t> back;
    ASSERT_TRUE(readBmp(p, record, back));
    EXPECT_EQ(back.size(), 24u);
    // The reader works out 24 bytes for its buffer, but the record must still show the 0 that
    // stands in the file.
    EXPECT_EQ(record.header.biSizeImage, 0u);
}

TEST_F(BitmapFilesTest, WriterRefusesBuffersShorterThanTheHeaderSays) {
    const std::string p = path("short.bmp");
    {
        testing_support::AssertionRecorder rec;
        EXPECT_EQ(writeBmpFile(p.c_str(), header24(3, 2), ramp(23)), -1);
        EXPECT_TRUE(rec.sawExpression("pixels.size() >= pixelBytes"));
    }
    {
        BmpInfoHeader h = header24(3, 2);
        // biSizeImage stays 24, so the pixels are long enough and just the colour table falls
        // short: 8 bits call for 1024 bytes and 4 are given.
        h.biBitCount = 8;
        testing_support::AssertionRecorder rec;
        EXPECT_EQ(writeBmpFile(p.c_str(), h, ramp(24), ramp(4)), -1);
        EXPECT_TRUE(rec.sawExpression("afterHeader.size() >= headerBytes - kBmpInfoHeaderBytes"));
        EXPECT_EQ(rec.failures()[0].source, "BitmapFiles.cpp");
    }
    EXPECT_EQ(readWholeFile(p), "");  // nothing was written
    // The buffers are long enough here, so the failure comes from opening the file.
    EXPECT_EQ(writeBmpFile("/nonexistent folder/x.bmp", header24(3, 2), ramp(24)), -1);
}

// ------------------------------------------------------------ bad BMP files

TEST_F(BitmapFilesTest, MalformedBmpFilesFailCleanly) {
    const std::string p = path("good.bmp");
    ASSERT_EQ(writeBmpFile(p.c_str(), header24(3, 2), ramp(24)), 0);
    const std::string good = readWholeFile(p);

    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
    };
    // Each case damages a fresh copy of the same 78-byte file. Some are near misses: offset 60
    // leaves 18 bytes for 24 of pixels, width 5 needs rows of 16 bytes and so 32 in all, and three
    // rows of 12 need 36.
    const Case cases[] = {
        {"not BM", [](std::string& f) { f[0] = 'P'; }},
        {"pixel offset inside the header", [](std::string& f) { set32(f, 10, 40); }},
        {"pixel offset beyond the file", [](std::string& f) { set32(f, 10, 0x7ffffff0); }},
        {"pixel offset leaves too few pixels", [](std::string& f) { set32(f, 10, 60); }},
        {"header size 12", [](std::string& f) { set32(f, 14, 12); }},
        {"header size beyond the pixel offset", [](std::string& f) { set32(f, 14, 41); }},
        {"width 0", [](std::string& f) { set32(f, 18, 0); }},
        {"negative width", [](std::string& f) { set32(f, 18, (uint32_t)-3); }},
        {"height 0", [](std::string& f) { set32(f, 22, 0); }},
        {"height INT_MIN", [](std::string& f) { set32(f, 22, 0x80000000u); }},
        {"bit count 0", [](std::string& f) { set16(f, 28, 0); }},
        {"bit count 2", [](std::string& f) { set16(f, 28, 2); }},
        {"bit count 64", [](std::string& f) { set16(f, 28, 64); }},
        {"pixel size beyond the file", [](std::string& f) { set32(f, 34, 0x7fffff00); }},
        {"pixel size of 4 GB", [](std::string& f) { set32(f, 34, 0xffffffffu); }},
        {"pixel size under the rows", [](std::string& f) { set32(f, 34, 12); }},
        {"rows wider than the pixels", [](std::string& f) { set32(f, 18, 5); }},
        {"more rows than the pixels", [](std::string& f) { set32(f, 22, 3); }},
        {"absurd size with computed pixels",
         [](std::string& f) {
             // With the size field at 0 the reader must compute it: rows of 6442450944 bytes times
             // 2147483647 rows. That is about 1.4e19, more than a signed 64-bit number holds.
             set32(f, 18, 0x7fffffff);
             set32(f, 22, 0x7fffffff);
             set32(f, 34, 0);
         }},
    };
    for (const Case& c : cases) {
        std::string bad = good;
        c.damage(bad);
        const std::string q = path("bad.bmp");
        writeWholeFile(q, bad);
        BmpRecord record;
        // Both outputs start out filled, so the checks below show that a failed read empties them
        // and does not leave an earlier picture behind.
        record.afterHeader.assign(3, 1);
        std::vector<uint8_t> pixels{1, 2};
        EXPECT_FALSE(readBmp(q, record, pixels)) << c.name;
        EXPECT_TRUE(pixels.empty()) << c.name;
        EXPECT_TRUE(record.afterHeader.empty()) << c.name;
    }
}

TEST_F(BitmapFilesTest, EveryTruncationOfABmpFileFails) {
    const std::string p = path("whole.bmp");
    BmpInfoHeader h;
    h.biWidth = 2;
    h.biHeight = 2;
    h.biBitCount = 4;
    // Two pixels of 4 bits fit one byte, padded to 4, so two rows take 8 bytes. With 54 bytes of
    // headers and 64 of table the file has 126 bytes.
    ASSERT_EQ(writeBmpFile(p.c_str(), h, ramp(8), ramp(64)), 0);
    const std::string whole = readWholeFile(p);
    BmpRecord record;
    std::vector<uint8_t> pixels;
    // The uncut file must be readable first, or the loop below would prove nothing. The cuts then
    // run from 0 to 125 bytes and fall into each part of the file in turn.
    ASSERT_TRUE(readBmp(p, record, pixels));
    for (size_t n = 0; n < whole.size(); n++) {
        writeWholeFile(p, whole.substr(0, n));
        EXPECT_FALSE(readBmp(p, record, pixels)) << n << " bytes";
    }
}

TEST_F(BitmapFilesTest, BmpFromAPipeIsCheckedAsItArrives) {
    // A stream that cannot tell its length: a header claiming 2 GB of pixels
    // must fail on the short read, not on a 2 GB allocation.
    std::string file(54, '\0');
    // The header is put together by hand, as the writer would demand all the pixels it claims.
    // biSizeImage stays 0, so the size follows from the rows: 32767 pixels of one byte pad to
    // 32768 bytes, times 32767 rows.
    file[0] = 'B';
    file[1] = 'M';
    set32(file, 10, 54);
    set32(file, 14, 40);
    set32(file, 18, 0x7fff);
    set32(file, 22, 0x7fff);
    set16(file, 26, 1);
    set16(file, 28, 8);
    file += std::string(100, 'x');
    const std::string p = path("piped.bmp");
    writeWholeFile(p, file);
    const std::string command = "cat '" + p + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    BmpRecord record;
    std::vector<uint8_t> pixels;
    testing::internal::CaptureStdout();
    // Called directly, because readBmp opens a path with fopen and could not be given the pipe.
    // The capture is therefore handled here as well.
    EXPECT_FALSE(readBmpFile(pipe, record, pixels));
    testing::internal::GetCapturedStdout();
    // A stream from popen has to be closed with pclose, which also waits for the command to end.
    pclose(pipe);
    EXPECT_TRUE(pixels.empty());
}

// ------------------------------------------------------------ TGA

TEST_F(BitmapFilesTest, TgaRoundTripOfTwentyFourBits) {
    const std::string p = path("shot.tga");
    // TGA rows are not padded: three pixels of three bytes make 9 bytes a row and 18 in all, where
    // a BMP of this size needs 24.
    const std::vector<uint8_t> pixels = ramp(3 * 2 * 3, 40);
    ASSERT_EQ(writeTgaFile(p.c_str(), 3, 2, pixels), 1);
    const std::string file = readWholeFile(p);
    ASSERT_EQ(file.size(), 18u + 18);
    EXPECT_EQ(file[2], 2);   // uncompressed true colour
    EXPECT_EQ(file[12], 3);  // width
    EXPECT_EQ(file[14], 2);  // height
    EXPECT_EQ(file[16], 24);
    EXPECT_EQ(file[17], 0);

    int w = 0, h = 0;
    unsigned internalFormat = 0, format = 0;
    std::vector<uint8_t> back;
    ASSERT_TRUE(readTgaFile(p.c_str(), w, h, internalFormat, format, back));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // The bytes are handed over in the file's order, blue first, and the format tells OpenGL so.
    // That is why they can equal the written ones without any swapping.
    EXPECT_EQ(format, (unsigned)GL_BGR_EXT);
    EXPECT_EQ(internalFormat, (unsigned)GL_RGB8);
    EXPECT_EQ(back, pixels);
}

TEST_F(BitmapFilesTest, TgaBitCountsGiveTheirFormats) {
    struct Case {
        int bits;
        bool accepted;
        unsigned format, internalFormat;
    };
    // Refused bit counts must still answer the 24-bit formats, so the two outputs are set whatever
    // the result.
    const Case cases[] = {
        {32, true, GL_BGRA_EXT, GL_RGBA8},
        {8, true, GL_LUMINANCE, GL_LUMINANCE8},
        {16, false, GL_BGR_EXT, GL_RGB8},
        {15, false, GL_BGR_EXT, GL_RGB8},
    };
    for (const Case& c : cases) {
        std::string file(18, '\0');
        // The type byte stays 2 in each case, so the bit count alone decides.
        file[2] = 2;
        file[12] = 2;
        file[14] = 3;
        file[16] = (char)c.bits;
        // 24 bytes cover the deepest case, 6 pixels of four bytes. With 8 bits just 6 of them
        // belong to the picture and the rest must not come back.
        file += std::string(2 * 3 * 4, 'p');
        const std::string p = path("bits.tga");
        writeWholeFile(p, file);
        int w = -1, h = -1;
        unsigned internalFormat = 0, format = 0;
        std::vector<uint8_t> pixels;
        EXPECT_EQ(readTgaFile(p.c_str(), w, h, internalFormat, format, pixels), c.accepted) << c.bits;
        EXPECT_EQ(format, c.format) << c.bits;
        EXPECT_EQ(internalFormat, c.internalFormat) << c.bits;
        if (c.accepted) {
            EXPECT_EQ(pixels.size(), 6u * (c.bits / 8)) << c.bits;
            EXPECT_EQ(w, 2);
            EXPECT_EQ(h, 3);
        } else {
            EXPECT_TRUE(pixels.empty()) << c.bits;
            EXPECT_EQ(w, 0);
            EXPECT_EQ(h, 0);
        }
    }
}

TEST_F(BitmapFilesTest, MalformedTgaFilesFailCleanly) {
    struct Case {
        const char* name;
        std::string file;
    };
    std::string header(18, '\0');
    header[2] = 2;
    header[16] = 24;
    // Builds on a copy of the 24-bit header, so the cases do not touch each other. The sizes are
    // cut to 16 bits, which makes 65535 the largest that can be asked for.
    auto sized = [&](int w, int h, size_t pixelBytes) {
        std::string f = header;
        set16(f, 12, (uint16_t)w);
        set16(f, 14, (uint16_t)h);
        return f + std::string(pixelBytes, 'q');
    };
    // "One byte short" needs 2 * 2 * 3 = 12 bytes and has 11. The largest size claims 12884508675
    // bytes, more than 32 bits can count, with 64 bytes behind it.
    const Case cases[] = {
        {"empty", ""},
        {"short header", header.substr(0, 17)},
        {"width 0", sized(0, 5, 30)},
        {"height 0", sized(5, 0, 30)},
        {"one byte short", sized(2, 2, 11)},
        {"largest size, few pixels", sized(65535, 65535, 64)},
    };
    for (const Case& c : cases) {
        const std::string p = path("bad.tga");
        writeWholeFile(p, c.file);
        int w = -1, h = -1;
        unsigned internalFormat = 0, format = 0;
        std::vector<uint8_t> pixels{1};
        EXPECT_FALSE(readTgaFile(p.c_str(), w, h, internalFormat, format, pixels)) << c.name;
        EXPECT_TRUE(pixels.empty()) << c.name;
        EXPECT_EQ(w, 0) << c.name;
    }
    int w = -1, h = -1;
    unsigned internalFormat = 0, format = 0;
    std::vector<uint8_t> pixels;
    EXPECT_FALSE(readTgaFile("/nonexistent folder/x.tga", w, h, internalFormat, format, pixels));
    EXPECT_EQ(format, (unsigned)GL_BGR_EXT);
    EXPECT_EQ(internalFormat, (unsigned)GL_RGB8);
}

TEST_F(BitmapFilesTest, TgaWriterRefusesWhatATgaCannotHold) {
    const std::string p = path("refused.tga");
    // 70000 does not fit the two-byte width field. The buffer has exactly the 210000 bytes needed,
    // so the width is the one reason to refuse.
    EXPECT_EQ(writeTgaFile(p.c_str(), 70000, 1, ramp(210000)), 0);
    EXPECT_EQ(writeTgaFile(p.c_str(), 0, 1, ramp(3)), 0);
    EXPECT_EQ(writeTgaFile(p.c_str(), 2, 2, ramp(11)), 0);
    EXPECT_EQ(writeTgaFile("/nonexistent folder/x.tga", 1, 1, ramp(3)), 0);
    EXPECT_EQ(readWholeFile(p), "");
}
