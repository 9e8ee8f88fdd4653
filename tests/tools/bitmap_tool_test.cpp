/*
 * Checks how pictures are stored and read back, first the byte packing and then the tool that uses
 * it. The packing tests compress pattern bytes with zlib, print them as a length line and
 * hexadecimal digits, and read them back through one helper, whole or damaged. The tool tests
 * build a bitmapTool from pixels, from record text of versions 10, 13 and 14, or from the
 * clipboard, and then look at its texture, corners and pixels. The scripted clipboard is shared
 * state, so the test that uses it empties it before and after.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>

#include "base/ViewMapping.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardDib.h"
#include "support/TestSupport.h"
#include "tools/PackedPixels.h"
#include "tools/ToolFactory.h"
#include "tools/ToolTestHelpers.h"
#include "tools/bitmapTool.h"

using tool_tests::patternPixels;
using tool_tests::readFromString;
using tool_tests::writeToString;

namespace {

const float kWhite[3] = {1, 1, 1};

// The result of the read goes to ok, while the bytes come back even after a failure, so a caller
// has to look at ok as well. expected is the unpacked size, not the length of the stream.
std::vector<uint8_t> readPacked(const std::string& text, size_t expected, bool* ok) {
    std::vector<uint8_t> out;
    *ok = readFromString<bool>(text, [&](FILE* f) { return readPackedBytes(f, expected, out); });
    return out;
}

// Counts upper-case digits only, one for each true comparison. Line ends add nothing.
size_t countHexDigits(const std::string& s) {
    size_t n = 0;
    for (char c : s) n += (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    return n;
}

}  // namespace

TEST(PackedPixels, StreamLengthLineThenTwoDigitsPerByteInEitherLayout) {
    const std::vector<uint8_t> data = patternPixels(37, 11);
    const std::string lines = writeToString([&](FILE* f) { writePackedBytes(f, data.data(), data.size(), true); });
    long n = 0;
    const std::string flat = writeToString([&](FILE* f) { stuffHexBitsBuffer(f, data.data(), data.size(), &n); });
    const size_t firstEnd = lines.find('\n');
    const long length = std::stol(lines.substr(0, firstEnd));
    EXPECT_EQ(length, n);
    const std::string digits = lines.substr(firstEnd + 1);
    EXPECT_EQ(countHexDigits(digits), 2u * (size_t)length);
    // The first line holds one byte, the next ones 60.
    EXPECT_EQ(digits.find('\n'), 2u);
    // The first line end is at 2, so the second line starts at 3 and its 60 bytes take 120 digits,
    // which puts the next line end at 123.
    EXPECT_EQ(digits.find('\n', 3), 3u + 120u);
    EXPECT_EQ(flat.substr(flat.find('\n') + 1).find('\n'), std::string::npos);
    // Both layouts, and line ends anywhere, read the same.
    std::string scattered = flat;
    const int flatEnd = (int)flat.find('\n');
    // Works from the end to the start, because an insert moves only what lies behind it and the
    // positions still to come stay right. The step of 7 is odd, so the breaks fall in turn between
    // two bytes and inside a byte's pair of digits. Stopping above flatEnd + 1 keeps the length
    // line whole.
    for (int at = (int)scattered.size() - 1; at > flatEnd + 1; at -= 7) scattered.insert(at, "\r\n");
    for (const std::string& text : {lines, flat, scattered}) {
        bool ok = false;
        EXPECT_EQ(readPacked(text, data.size(), &ok), data);
        EXPECT_TRUE(ok) << toolReadError();
    }
}

TEST(PackedPixels, TheWrappersReportZlibsCodes) {
    const std::vector<uint8_t> data = patternPixels(64, 64);
    std::vector<uint8_t> stream(packedStreamBound(data.size()));
    // length carries the room in and the bytes used out, so the stream can be cut to its true size
    // after the call.
    size_t length = stream.size();
    ASSERT_EQ(ezcompress(stream.data(), &length, data.data(), data.size()), Z_OK);
    stream.resize(length);
    // Too small a destination: a buffer error and the length the stream needs.
    std::vector<uint8_t> small(length / 2);
    size_t need = small.size();
    EXPECT_EQ(ezcompress(small.data(), &need, data.data(), data.size()), Z_BUF_ERROR);
    EXPECT_EQ(need, length);
    // The zlib header and checksum are there (RFC 1950).
    EXPECT_EQ(stream[0] & 0x0F, 8);
    // The two header bytes, read as one number with the high byte first, are a multiple of 31:
    // 0x78 0x9C, for example, is 30876 = 31 * 996.
    EXPECT_EQ(((stream[0] << 8) | stream[1]) % 31, 0);
    std::vector<uint8_t> back(data.size());
    size_t got = back.size();
    EXPECT_EQ(ezuncompress(back.data(), &got, stream.data(), stream.size()), Z_OK);
    EXPECT_EQ(back, data);
    // got is set again before each call, since the call before may have changed it. Five bytes
    // less takes away the four-byte checksum and the last byte of the compressed data.
    got = back.size();
    EXPECT_EQ(ezuncompress(back.data(), &got, stream.data(), stream.size() - 5), Z_DATA_ERROR);
    // Here the stream is whole and only the room is too small, which must give another code than
    // damaged data.
    got = back.size() / 2;
    EXPECT_EQ(ezuncompress(back.data(), &got, stream.data(), stream.size()), Z_BUF_ERROR);
}

TEST(PackedPixels, BadStreamsFail) {
    const std::vector<uint8_t> data = patternPixels(8, 8);
    const std::string good = writeToString([&](FILE* f) { writePackedBytes(f, data.data(), data.size(), true); });
    const long length = std::stol(good.substr(0, good.find('\n')));
    // Starts with the line end, so another length can be put before it while the digits stay the
    // same.
    const std::string body = good.substr(good.find('\n'));
    // 8 x 8 pixels hold 256 bytes, so the first two cases ask for 260 and 252 bytes, one pixel too
    // many and one too few, of a stream that is itself whole.
    struct Case {
        const char* name;
        std::string text;
        size_t expected;
    } cases[] = {
        {"the picture is larger than the stream holds", good, data.size() + 4},
        {"the picture is smaller than the stream holds", good, data.size() - 4},
        {"zero length", "0" + body, data.size()},
        {"negative length", "-3" + body, data.size()},
        {"length over the bound", std::to_string(packedStreamBound(data.size()) + 1) + body, data.size()},
        {"digits missing", std::to_string(length + 1) + body, data.size()},
        {"cut short", good.substr(0, good.size() / 2), data.size()},
        {"no length", "", data.size()},
    };
    for (const Case& c : cases) {
        // Without this, a reason left by the case before would satisfy the check for a non-empty
        // text.
        clearToolReadError();
        bool ok = true;
        readPacked(c.text, c.expected, &ok);
        EXPECT_FALSE(ok) << c.name;
        EXPECT_STRNE(toolReadError(), "") << c.name;
    }
}

TEST(BitmapTool, TextureSideAndWindow) {
    // For these sizes the side is the first power of two above the picture's longer side, but at
    // most 1024: 256 gives 512, and 1500 stays at 1024. s1 and t1 tell where the picture ends in
    // the square, so 300 x 200 gives 300/512 and 200/512.
    struct Case {
        int w, h, side;
        float s1, t1;
    } cases[] = {
        {300, 200, 512, 0.5859375f, 0.390625f},
        {256, 256, 512, 0.5f, 0.5f},
        {1, 1, 2, 0.5f, 0.5f},
        {1024, 1024, 1024, 1.0f, 1.0f},
        {1500, 20, 1024, 1.0f, 20.0f / 1024},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> p = patternPixels(c.w, c.h);
        bitmapTool t(0, 1, kWhite, c.w, c.h, p.data());
        t.makeTexture();
        EXPECT_EQ(t.getTextureSide(), c.side) << c.w;
        EXPECT_FLOAT_EQ(t.getTextureWindow()[0], 0);
        EXPECT_FLOAT_EQ(t.getTextureWindow()[2], c.s1) << c.w;
        EXPECT_FLOAT_EQ(t.getTextureWindow()[3], c.t1) << c.w;
    }
}

TEST(BitmapTool, PlacedAtItsPixelSizeFromTheFirstPoint) {
    // The world size of a pixel depends on this view: 64 pixels span 0.125, or 1/512 each, so the
    // far corner lies at 0 + 0.125 and 1 - 0.125.
    computeViewForWindow(1280, 730);
    const std::vector<uint8_t> p = patternPixels(64, 64);
    bitmapTool t(0, 1, kWhite, 64, 64, p.data());
    EXPECT_TRUE(t.isRaster());
    EXPECT_TRUE(t.isSelected());
    EXPECT_FLOAT_EQ(t.getX2(), 0.125f);
    EXPECT_FLOAT_EQ(t.getY2(), 0.875f);  // world y grows downward on screen
    t.makeTexture();
    EXPECT_FLOAT_EQ(t.getBox()[2][0], 0.125f);
    EXPECT_FLOAT_EQ(t.getBox()[2][1], 0.875f);
    // A turn of the tile moves the corners too.
    const Matrix3x3 flip = {-1, 0, 1, 0, 1, 0, 0, 0, 1};
    // The matrix maps x to 1 - x, so corner 0 goes from 0 to 1 and corner 2 from 0.125 to 0.875.
    t.transform(flip);
    EXPECT_FLOAT_EQ(t.getBox()[0][0], 1.0f);
    EXPECT_FLOAT_EQ(t.getBox()[2][0], 0.875f);
}

TEST(BitmapTool, OlderRecordsReadRawPixelsAndNewerOnesPackedPixels) {
    const std::vector<uint8_t> p = patternPixels(3, 2);
    // The base record as versions 2 to 15 hold it.
    const std::string base = "0 1\n0.1 0.9\n1 1 1\n1 \n0\n0\n";
    const std::string corners =
        "0.000000 1.000000\n0.005859 1.000000\n0.005859 0.996094\n0.000000 0.996094\n";
    // Version 13: three bytes a pixel in hexadecimal, the fourth byte 0.
    std::string raw;
    char hex[4];
    // The breaks come after bytes 2 and 18, behind the first and the fifth pixel, so the reader
    // has to pass over line ends among the digits.
    for (size_t i = 0; i < p.size(); i++) {
        if (i % 4 == 3) continue;
        std::snprintf(hex, sizeof hex, "%02X", p[i]);
        raw += hex;
        if (i % 16 == 2) raw += "\n";
    }
    std::vector<uint8_t> expectedRaw = p;
    for (size_t i = 3; i < expectedRaw.size(); i += 4) expectedRaw[i] = 0;
    const std::string record13 = base + "3 2\n" + corners + raw + "\n";
    bitmapTool t13(0, 0, kWhite, 0, 0, nullptr);
    ASSERT_TRUE(readFromString<bool>(record13, [&](FILE* f) { return t13.readTool(f, 13); }))
        << toolReadError();
    ASSERT_EQ(t13.getPixelWidth(), 3);
    EXPECT_EQ(0, std::memcmp(t13.getPixels(), expectedRaw.data(), expectedRaw.size()));
    EXPECT_FALSE(t13.isSelected());
    // Version 14: packed.
    const std::string packed =
        writeToString([&](FILE* f) { writePackedBytes(f, p.data(), p.size(), true); });
    const std::string record14 = base + "3 2\n" + corners + packed + "\n";
    bitmapTool t14(0, 0, kWhite, 0, 0, nullptr);
    ASSERT_TRUE(readFromString<bool>(record14, [&](FILE* f) { return t14.readTool(f, 14); }))
        << toolReadError();
    EXPECT_EQ(0, std::memcmp(t14.getPixels(), p.data(), p.size()));
    // Shows that the corner lines decide the box: the second point of the base record has x = 0.1,
    // not 0.005859.
    EXPECT_FLOAT_EQ(t14.getBox()[1][0], 0.005859f);
    // Version 10 has no corners: the box waits for the texture.
    const std::string record10 = base + "3 2\n" + raw + "\n";
    bitmapTool t10(0, 0, kWhite, 0, 0, nullptr);
    ASSERT_TRUE(readFromString<bool>(record10, [&](FILE* f) { return t10.readTool(f, 10); }))
        << toolReadError();
    EXPECT_LE(t10.getBox()[0][0], -999.0f);
}

TEST(BitmapTool, ClipboardPictureOrNone) {
    using platform::ScriptedClipboard;
    testing_support::ScriptedDialogs scripted;
    ScriptedClipboard::clear();
    // With no size given, the constructor takes its picture from the clipboard. What it prints
    // when there is none is captured and dropped.
    testing::internal::CaptureStdout();
    bitmapTool none(0, 1, kWhite);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(none.hasPixels());
    EXPECT_EQ(none.getPixelWidth(), 0);
    // Five pixels of three bytes make 15 bytes, and a DIB pads its rows to a multiple of four. An
    // odd width like this shows up a reader that forgets the padding, as its rows would drift.
    const std::vector<uint8_t> p = patternPixels(5, 4);
    std::vector<uint8_t> dib;
    ASSERT_TRUE(platform::encodeDib24(5, 4, p.data(), dib));
    ScriptedClipboard::setDib(dib);
    bitmapTool from(0, 1, kWhite);
    ASSERT_TRUE(from.hasPixels());
    EXPECT_EQ(from.getPixelWidth(), 5);
    EXPECT_EQ(from.getPixelHeight(), 4);
    for (size_t i = 0; i < p.size(); i++) {
        if (i % 4 == 3) continue;  // the clipboard's pictures are opaque
        ASSERT_EQ(from.getPixels()[i], p[i]) << i;
    }
    ScriptedClipboard::clear();
}
