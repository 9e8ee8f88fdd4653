// The TGA reader against the header fields a careless reader gets wrong:
// id fields, colour maps, run-length pictures, origin bits, and damage.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "draw/BitmapFiles.h"
#include "support/TestSupport.h"

namespace {

using testing_support::tempPath;
using testing_support::writeWholeFile;

// Builds the 18 header bytes in front of a picture. Width and height are stored low byte first, so
// 300 becomes 0x2c, 0x01. Bytes 3 to 11 stay zero whatever the arguments, and idLength just sets
// the length byte: the caller appends the id bytes itself.
std::string tgaHeader(int type, int w, int h, int bits, int descriptor = 0, int idLength = 0,
                      int mapType = 0) {
    std::string f(18, '\0');
    f[0] = (char)idLength;
    f[1] = (char)mapType;
    f[2] = (char)type;
    f[12] = (char)(w & 0xff);
    f[13] = (char)(w >> 8);
    f[14] = (char)(h & 0xff);
    f[15] = (char)(h >> 8);
    f[16] = (char)bits;
    f[17] = (char)descriptor;
    return f;
}

// The -1 sizes cannot be mistaken for the 0 that a refused file must leave in w.
struct Read {
    bool ok = false;
    int w = -1, h = -1;
    unsigned internalFormat = 0, format = 0;
    std::vector<uint8_t> pixels;
};

Read readTga(const std::string& file) {
    const std::string p = tempPath("art_tga.tga");
    writeWholeFile(p, file);
    Read r;
    // A leftover byte goes in first, so an empty vector after a refusal proves that the reader
    // cleared it.
    r.pixels = {9};
    r.ok = readTgaFile(p.c_str(), r.w, r.h, r.internalFormat, r.format, r.pixels);
    return r;
}

// Converts to unsigned bytes for comparison with the pixels: where char is signed, '\xff' is
// negative but becomes 255 here.
std::vector<uint8_t> bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// A 2 x 2 grey picture: bottom row 1 2, top row 3 4 (bottom-up order).
const std::vector<uint8_t> kGrey = {1, 2, 3, 4};

}  // namespace

TEST(ArtTgaReader, HeaderFieldsAreHonoured) {
    struct Case {
        const char* name;
        std::string file;
        bool accepted;
        std::vector<uint8_t> pixels;  // bottom-up rows
    };
    const std::string raw = std::string("\x01\x02\x03\x04", 4);
    // In the run-length rows the low seven bits of a packet byte hold the pixel count less one,
    // and the top bit marks a repeat. So 0x83 0x09 gives four nines, running over the two-pixel
    // row end, while 0x84 asks for five pixels where the picture has four. The descriptor bits
    // 0x20 and 0x10 reorder the stored pixels: 3 4 1 2 and 2 1 4 3 both come back as 1 2 3 4.
    const Case cases[] = {
        {"plain grey", tgaHeader(3, 2, 2, 8) + raw, true, kGrey},
        {"id field skipped", tgaHeader(3, 2, 2, 8, 0, 5) + "hello" + raw, true, kGrey},
        {"id field beyond the file", tgaHeader(3, 2, 2, 8, 0, 200) + raw, false, {}},
        {"top-down rows", tgaHeader(3, 2, 2, 8, 0x20) + std::string("\x03\x04\x01\x02", 4), true,
         kGrey},
        {"right-to-left columns", tgaHeader(3, 2, 2, 8, 0x10) + std::string("\x02\x01\x04\x03", 4),
         true, kGrey},
        {"colour map refused", tgaHeader(1, 2, 2, 8, 0, 0, 1) + std::string(3 * 256, 'c') + raw,
         false, {}},
        {"colour map with true colour refused", tgaHeader(2, 2, 2, 8, 0, 0, 1) + raw, false, {}},
        {"run-length colour-mapped refused", tgaHeader(9, 2, 2, 8) + raw, false, {}},
        {"unknown type refused", tgaHeader(7, 2, 2, 8) + raw, false, {}},
        // A repeat packet of 2 (0x81) and a raw packet of 2 (0x01).
        {"grey runs", tgaHeader(11, 2, 2, 8) + std::string("\x81\x05\x01\x06\x07", 5), true,
         {5, 5, 6, 7}},
        {"runs across rows", tgaHeader(11, 2, 2, 8) + std::string("\x83\x09", 2), true,
         {9, 9, 9, 9}},
        {"run past the picture", tgaHeader(11, 2, 2, 8) + std::string("\x84\x09", 2), false, {}},
        {"raw packet past the picture", tgaHeader(11, 2, 2, 8) + std::string("\x04\x01\x02\x03\x04\x05", 6),
         false, {}},
        {"runs end early", tgaHeader(11, 2, 2, 8) + std::string("\x81\x05", 2), false, {}},
        {"colour runs", tgaHeader(10, 2, 1, 24) + std::string("\x81\x0a\x0b\x0c", 4), true,
         {10, 11, 12, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        const Read r = readTga(c.file);
        EXPECT_EQ(r.ok, c.accepted) << c.name;
        if (c.accepted) {
            EXPECT_EQ(r.pixels, c.pixels) << c.name;
        } else {
            // A refusal must also wipe what the caller passed in, here the 9 and the -1 set by
            // readTga.
            EXPECT_TRUE(r.pixels.empty()) << c.name;
            EXPECT_EQ(r.w, 0) << c.name;
        }
    }
}

TEST(ArtTgaReader, TopDownColourPictureComesBackBottomUp) {
    // 1 x 3 pixels of 32 bits, top row first in the file.
    std::string file = tgaHeader(2, 1, 3, 32, 0x20);
    // Each row has its own value, so a missing flip shows up. Rows change places, but the four
    // bytes within a pixel keep their order.
    file += std::string("\x01\x01\x01\xff\x02\x02\x02\xff\x03\x03\x03\xff", 12);
    const Read r = readTga(file);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.format, (unsigned)GL_BGRA_EXT);
    EXPECT_EQ(r.pixels, bytes(std::string("\x03\x03\x03\xff\x02\x02\x02\xff\x01\x01\x01\xff", 12)));
}

// Both files end exactly with their last pixel byte, so any shorter prefix lacks something needed.
// In the second, 0x82 repeats one pixel three times and 0x02 brings three raw ones, making the 3 x
// 2 picture.
TEST(ArtTgaReader, EveryTruncationIsRefused) {
    const std::string files[] = {
        tgaHeader(2, 3, 2, 24, 0, 4) + "abcd" + std::string(18, 'p'),
        tgaHeader(10, 3, 2, 24) + std::string("\x82\x01\x02\x03\x02\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 14),
    };
    for (const std::string& whole : files) {
        // The whole file has to be accepted first, or the refusals below could have some other
        // cause than the cut.
        ASSERT_TRUE(readTga(whole).ok);
        for (size_t n = 0; n < whole.size(); n++) EXPECT_FALSE(readTga(whole.substr(0, n)).ok) << n;
    }
}

// Random damage, replayed from fixed seeds: every damaged file is either
// refused or read into exactly the pixels its header announces (the
// sanitizer build watches every byte touched on the way).
TEST(ArtTgaReader, RandomDamageIsReadOrRefused) {
    const std::string seeds[] = {
        tgaHeader(10, 4, 4, 32, 0x20, 3) + "idx" +
            std::string("\x83\x01\x02\x03\x04\x0b", 6) + std::string(11 * 4, 'r'),
        tgaHeader(11, 8, 2, 8) + std::string("\x87\x11\x07", 3) + std::string(8, 's'),
        tgaHeader(2, 3, 3, 24) + std::string(27, 't'),
    };
    // One generator serves all seeds and rounds, so adding a seed or an extra draw changes the
    // damage in everything after it.
    std::mt19937 random(19);
    for (const std::string& seed : seeds) {
        for (int round = 0; round < 150; round++) {
            std::string file = seed;
            const int hits = 1 + (int)(random() % 4);
            for (int i = 0; i < hits; i++) file[random() % file.size()] = (char)(random() & 0xff);
            // About one round in four also cuts the file, to between 0 and size - 1 bytes, so an
            // empty file can occur.
            if (random() % 4 == 0) file.resize(random() % file.size());
            const Read r = readTga(file);
            if (!r.ok) {
                EXPECT_TRUE(r.pixels.empty());
                continue;
            }
            // The damage may have hit the size or depth fields, so the expected length comes from
            // what the reader reported, not from the seed. Pixel values may have changed too and
            // are not compared.
            const size_t bpp = r.format == (unsigned)GL_BGRA_EXT ? 4 : r.format == (unsigned)GL_BGR_EXT ? 3 : 1;
            EXPECT_EQ(r.pixels.size(), (size_t)r.w * r.h * bpp);
        }
    }
}
