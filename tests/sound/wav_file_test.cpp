// The WAV reader: what it accepts and every way a damaged file is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sound/WavFile.h"

namespace {

// 101 mono samples rising from -15000 to 15000 in steps of 300, which makes 202 bytes of samples
// after a 44-byte header. The offsets patched by the tests below count on this layout.
std::vector<uint8_t> sampleWav() {
    std::vector<int16_t> s;
    for (int i = 0; i < 101; i++) s.push_back((int16_t)(i * 300 - 15000));
    return makeWav16(s, 22050);
}

// Writes v lowest byte first, the order RIFF uses: 1000 (0x3E8) becomes E8 03 00 00. The caller
// must keep at + 3 inside b.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) b[at + i] = (uint8_t)(v >> (8 * i));
}
void put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = (uint8_t)v;
    b[at + 1] = (uint8_t)(v >> 8);
}

}  // namespace

TEST(WavFile, TheWrittenFileReadsBackWithItsSamples) {
    const std::vector<uint8_t> bytes = sampleWav();
    WavSound wav;
    ASSERT_TRUE(parseWav(bytes.data(), bytes.size(), wav));
    EXPECT_EQ(wav.channels, 1);
    EXPECT_EQ(wav.framesPerSecond, 22050);
    EXPECT_EQ(wav.bitsPerSample, 16);
    EXPECT_EQ(wav.sampleBytes, 202u);
    // The samples are pointed at in place, not copied, so the file's bytes must outlive the
    // WavSound.
    EXPECT_EQ(wav.samples, bytes.data() + 44);
    EXPECT_EQ(wav.frameCount(), 101u);
}

TEST(WavFile, EveryTruncationIsRefused) {
    const std::vector<uint8_t> bytes = sampleWav();
    for (size_t n = 0; n < bytes.size(); n++) {
        SCOPED_TRACE(n);
        WavSound wav;
        std::string why;
        // The bytes past n are still in the buffer, so only the length passed in can tell the
        // reader that the file is cut short.
        EXPECT_FALSE(parseWav(bytes.data(), n, wav, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(wav.samples, nullptr);  // untouched
    }
}

TEST(WavFile, DamagedHeadersAndUnknownFormatsAreRefused) {
    struct Case {
        const char* what;
        size_t at;
        int bytes;  // 2 or 4
        uint32_t value;
    };
    // Each case changes one field of an otherwise good file, so the refusal comes from that field.
    // 203 is one more than the 202 sample bytes present.
    const Case cases[] = {
        {"RIFF size beyond the file", 4, 4, 0xFFFFFFF0u},
        {"format chunk size beyond the file", 16, 4, 0x7FFFFFFFu},
        {"format chunk too short", 16, 4, 8},
        {"compressed format", 20, 2, 2},
        {"float format", 20, 2, 3},
        {"no channels", 22, 2, 0},
        {"six channels", 22, 2, 6},
        {"zero rate", 24, 4, 0},
        {"absurd rate", 24, 4, 5000000},
        {"byte rate disagrees", 28, 4, 1},
        {"block align disagrees", 32, 2, 3},
        {"24 bits", 34, 2, 24},
        {"data size beyond the file", 40, 4, 203},
        {"data size wraps", 40, 4, 0xFFFFFFFFu},
        {"no data chunk", 36, 4, 0x61746165u},  // "eata"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = sampleWav();
        if (c.bytes == 4)
            put32(bytes, c.at, c.value);
        else
            put16(bytes, c.at, (uint16_t)c.value);
        WavSound wav;
        EXPECT_FALSE(parseWav(bytes.data(), bytes.size(), wav));
    }
    const uint8_t notRiff[] = "RIFX\x04\0\0\0WAVE";
    WavSound wav;
    // The length 12 leaves out the literal's closing zero.
    EXPECT_FALSE(parseWav(notRiff, 12, wav));
    EXPECT_FALSE(parseWav(nullptr, 0, wav));
}

TEST(WavFile, OtherChunksAreSkippedByTheirSizes) {
    std::vector<uint8_t> bytes = sampleWav();
    // An odd-sized "LIST" chunk with its pad byte before the data chunk.
    const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // The data chunk began at 36, so the 12 new bytes go in front of it and the samples move from
    // 44 to 56.
    bytes.insert(bytes.begin() + 36, list, list + sizeof list);
    // The RIFF size counts what follows its own first 8 bytes, so it has to grow with the
    // insertion.
    put32(bytes, 4, (uint32_t)(bytes.size() - 8));
    WavSound wav;
    ASSERT_TRUE(parseWav(bytes.data(), bytes.size(), wav));
    EXPECT_EQ(wav.sampleBytes, 202u);
    EXPECT_EQ(wav.samples, bytes.data() + 44 + sizeof list);
    // The same chunk claiming more bytes than the file has is refused.
    put32(bytes, 40, 1000);
    // Offset 40 is now the size field of the LIST chunk, which starts at 36.
    EXPECT_FALSE(parseWav(bytes.data(), bytes.size(), wav));
}
