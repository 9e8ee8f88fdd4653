/*
 * Converts the art of a tile file to and from a 32-bit picture by way of one buffer of 65,536
 * palette indices. Reading checks the stored length, fills that buffer straight from the file or
 * through the run-length unpacker, and only then colours the picture. Writing goes the other way:
 * each pixel becomes its nearest palette index, the indices are packed, and the raw indices go out
 * when the pairs need too much room. Both directions share the palette, the exchange of the values
 * 0 and 255, and the flip between top-first index rows and bottom-first picture rows.
 */
#include "tile/VellicBitmapReader.h"

#include <new>
#include <unordered_map>
#include <vector>

#include "tile/CTesselFile.h"

namespace {

// Entries are 0xRRGGBB, and the position is the index kept in files, so the order must not change.
// Index 0 is white and 255 black. A colour may occur twice: 0x808080 stands at 7 and at 248, so an
// index 248 turned into a picture and back returns as 7, with the colour unchanged.
const uint32_t kPalette[256] = {
    0xFFFFFF, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0DCC0, 0xA6CAF0, 0x141414, 0x282828, 0x414141, 0x636262, 0x757575, 0x8A8A8A,
    0xA0A0A0, 0xBEBEBE, 0xD2D2D2, 0xE6E6E6, 0xDD8D01, 0xEEA709, 0xF3C429, 0xFFDE6F,
    0xFFFEAF, 0x94259A, 0xB849BE, 0xD874DD, 0xF3A2F7, 0xFBD0FE, 0x164549, 0x22686D,
    0x308990, 0x40AEB6, 0x85D2D9, 0x6F2D18, 0x8D432C, 0xAA5D45, 0xC17862, 0xDF9F8B,
    0x512175, 0x6E3992, 0x8C4AB7, 0xA159D0, 0xC274F1, 0x2F4092, 0x4154A5, 0x5D73B5,
    0x778DC6, 0x9DB4EC, 0x234026, 0x356337, 0x4D7D4F, 0x619B64, 0x8AC68D, 0xBD310C,
    0xD85128, 0xED6F47, 0xFFA081, 0xFFCC9F, 0x753433, 0x985450, 0xC47F7A, 0xEAA6A2,
    0xFDC7C4, 0x0062FF, 0x83B2FF, 0x6E0043, 0x8D0056, 0xAE006A, 0xD20080, 0xFF009C,
    0x00827A, 0x00A299, 0x00BCB1, 0x00D8CC, 0x00FFF0, 0x953200, 0xB44500, 0xCE5500,
    0xEC6A00, 0xFF7900, 0x6B006E, 0x88008D, 0xAA00AE, 0xBC50C1, 0xFFAA5C, 0x0043BF,
    0x1359DA, 0x2D73F5, 0x4989FF, 0x70A2FF, 0xFF2727, 0x980113, 0x5F222C, 0xC58099,
    0xD515D5, 0xF289F9, 0xCC42D8, 0x90339D, 0xC35EC8, 0xE0DE06, 0xEC14EC, 0xD07BD4,
    0xF1B8F9, 0xA83BB9, 0x632B6C, 0x8C4197, 0x9956A2, 0xA362AD, 0xB17EB8, 0x9A57A3,
    0xC199C7, 0x6C4D72, 0x713783, 0x785D85, 0x7A6B97, 0x1F1D25, 0x46204B, 0xDADCE2,
    0x355297, 0xA1A6B2, 0x15254A, 0xEBB304, 0x3657A0, 0xE25EE2, 0x36559C, 0x335093,
    0x2A4379, 0x263D6E, 0x9E4914, 0x36549B, 0x3B5AA3, 0xC07B05, 0x4D74CC, 0x3B5799,
    0x415FA4, 0x4463AA, 0x80899D, 0x5170AF, 0x5D7BB6, 0x687389, 0x353A44, 0xB6BAC2,
    0xEBECEE, 0xC9CACC, 0x2B56A1, 0x091120, 0x070C15, 0x7190D6, 0x7390C4, 0x495A7A,
    0x8FB0E9, 0x576887, 0x657186, 0x6A768C, 0xAEC0E8, 0x5E687B, 0x636D80, 0x6A7589,
    0x778193, 0xE3E7EE, 0xB85D25, 0xFF9C43, 0x0D46A2, 0x0B367B, 0x234D91, 0x3E86FC,
    0x2959A9, 0x2E62B9, 0x265199, 0x4F5969, 0x9299A5, 0xF0F3F8, 0x184A8A, 0x101D30,
    0xBBCAE1, 0x494F58, 0x3767A6, 0x3E74BA, 0x2C60A3, 0x698AD4, 0x34619B, 0x325C95,
    0x35619D, 0xE27820, 0x08336A, 0x2F5588, 0x2B4D7D, 0x3F68A0, 0xFFCDA0, 0x205940,
    0xEA893A, 0x85E275, 0x508178, 0x00FFA8, 0x2F984C, 0x167E34, 0x63B279, 0x2EAA43,
    0x115F27, 0x14DC14, 0x5C80D0, 0x167034, 0x0C461D, 0xFF8D26, 0xB0E6AD, 0x5ED756,
    0x22B308, 0x30CF16, 0xFBE786, 0xE87D22, 0x88E379, 0xE7B406, 0x817B4F, 0xA28916,
    0xF8CD06, 0x3C3203, 0xB19617, 0x635510, 0xD7AE05, 0x866F0A, 0xFDDB51, 0xCCB360,
    0xE6CCA0, 0xA85D58, 0xF9D739, 0xC51717, 0x3A0505, 0x6D0E0E, 0xDD1D1D, 0xD51C1C,
    0xFFAC61, 0xCE1C1C, 0xAC1717, 0xDE2828, 0xF33636, 0xBA3939, 0xDF6969, 0xEB8383,
    0x25CC09, 0xB483BB, 0x37A45A, 0x198D3A, 0x259646, 0xC315C3, 0xFFFBF0, 0xA0A0A4,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0x000000,
};

// The run-length form stores white and black exchanged.
inline uint8_t exchangeBlackWhite(uint8_t value) {
    // The exchange is its own inverse, which is why the packer and the unpacker can share it.
    if (value == 0) return 255;
    if (value == 255) return 0;
    return value;
}
}  // namespace

// The mask wraps the index into the table: 256 gives entry 0 and -1 gives entry 255.
uint32_t vellicPaletteColour(int index) { return kPalette[index & 0xFF]; }

int nearestVellicPaletteIndex(uint8_t red, uint8_t green, uint8_t blue) {
    int best = 0;
    // A negative distance means that no entry has been measured yet, so entry 0 is taken whatever
    // its distance.
    long bestDistance = -1;
    for (int i = 0; i < 256; i++) {
        const long dr = (long)((kPalette[i] >> 16) & 0xFF) - red;
        const long dg = (long)((kPalette[i] >> 8) & 0xFF) - green;
        const long db = (long)(kPalette[i] & 0xFF) - blue;
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0) break;
        }
    }
    return best;
}

int unpackVellicRunLengths(const uint8_t data[], int length, uint8_t indices[]) {
    int total = 0;
    // Division by two drops an odd last byte, and a negative length counts as no pairs.
    const int pairs = length > 0 ? length / 2 : 0;
    for (int p = 0; p < pairs; p++) {
        const uint8_t value = exchangeBlackWhite(data[2 * p]);
        // The second byte counts the extra repeats, so a pair covers 1 to 256 indices: (0, 255)
        // stands for 256 indices of value 255.
        const int run = 1 + data[2 * p + 1];
        // The total keeps counting after the buffer is full, while the store below is guarded;
        // that lets the caller tell too much data from exactly enough.
        for (int k = 0; k < run; k++, total++)
            if (total < kVellicArtIndices) indices[total] = value;
    }
    return total;
}

int packVellicRunLengths(const uint8_t indices[], uint8_t out[], int outSize) {
    int written = 0;
    for (int i = 0; i < kVellicArtIndices;) {
        int run = 1;
        while (run < 256 && i + run < kVellicArtIndices && indices[i + run] == indices[i]) run++;
        // Room is tested before each pair. On -1 the pairs packed so far are already in out and
        // have to be discarded.
        if (written + 2 > outSize) return -1;
        out[written++] = exchangeBlackWhite(indices[i]);
        // A run of 256 is stored as 255, the largest value a byte holds, hence the limit in the
        // loop above. Runs take no notice of row ends.
        out[written++] = (uint8_t)(run - 1);
        i += run;
    }
    return written;
}

void vellicIndicesToPicture(const uint8_t indices[], uint8_t picture[]) {
    for (int r = 0; r < kVellicArtSide; r++) {
        // Index row 0 starts at byte 255 * 256 * 4 = 261,120, the last row of the picture.
        uint8_t* row = picture + (size_t)(kVellicArtSide - 1 - r) * kVellicArtSide * 4;
        for (int c = 0; c < kVellicArtSide; c++) {
            const uint32_t colour = kPalette[indices[r * kVellicArtSide + c]];
            row[4 * c + 0] = (uint8_t)(colour & 0xFF);
            row[4 * c + 1] = (uint8_t)((colour >> 8) & 0xFF);
            row[4 * c + 2] = (uint8_t)((colour >> 16) & 0xFF);
            row[4 * c + 3] = 255;
        }
    }
}

void vellicPictureToIndices(const uint8_t picture[], uint8_t indices[]) {
    // Pictures hold few distinct colours: remember each one's index.
    std::unordered_map<uint32_t, uint8_t> known;
    for (int r = 0; r < kVellicArtSide; r++) {
        const uint8_t* row = picture + (size_t)(kVellicArtSide - 1 - r) * kVellicArtSide * 4;
        for (int c = 0; c < kVellicArtSide; c++) {
            // The fourth byte, alpha, is not read, so transparency has no effect on the index
            // chosen.
            const uint8_t b = row[4 * c], g = row[4 * c + 1], red = row[4 * c + 2];
            const uint32_t key = ((uint32_t)red << 16) | ((uint32_t)g << 8) | b;
            // A palette search costs up to 256 distance computations, and with this lookup it runs
            // once per distinct colour instead of once per pixel.
            auto it = known.find(key);
            if (it == known.end())
                it = known.emplace(key, (uint8_t)nearestVellicPaletteIndex(red, g, b)).first;
            indices[r * kVellicArtSide + c] = it->second;
        }
    }
}

std::unique_ptr<uint8_t[]> readVellicArtBitmap(CTesselFile& file) {
    int32_t actualLength = 0;
    if (!file.readInt(actualLength)) return nullptr;
    // The length comes from the file, so it is bounded before it sizes a buffer. The lower bound
    // is the shortest possible packing: 256 pairs of 256 indices each, 512 bytes.
    if (actualLength < kVellicArtMinLength || actualLength > kVellicArtIndices) return nullptr;

    std::vector<uint8_t> indices(kVellicArtIndices);
    if (actualLength == kVellicArtIndices) {
        if (!file.readBytes(indices.data(), kVellicArtIndices)) return nullptr;
    } else {
        std::vector<uint8_t> data((size_t)actualLength);
        if (!file.readBytes(data.data(), data.size())) return nullptr;
        const int length = unpackVellicRunLengths(data.data(), actualLength, indices.data());
        // A short total would leave the zeros of the fresh buffer in the picture, and a larger one
        // means surplus data; both are refused.
        if (length != kVellicArtIndices) return nullptr;
    }

    std::unique_ptr<uint8_t[]> picture(new (std::nothrow) uint8_t[kVellicArtPictureBytes]);
    if (!picture) return nullptr;
    vellicIndicesToPicture(indices.data(), picture.get());
    return picture;
}

bool writeVellicArtBitmap(CTesselFile& file, const uint8_t* picture) {
    std::vector<uint8_t> indices(kVellicArtIndices, 0);  // white
    if (picture) vellicPictureToIndices(picture, indices.data());
    // A packed length of 65,536 would read as raw data: pairs must stay below.
    std::vector<uint8_t> packed(kVellicArtIndices - 2);
    // The buffer holds 65,534 bytes, or 32,767 pairs. An all-white picture packs into 256 pairs
    // (255, 255), 512 bytes, the least the reader accepts.
    const int length = packVellicRunLengths(indices.data(), packed.data(), (int)packed.size());
    if (length < 0)
        return file.writeInt(kVellicArtIndices) &&
               file.writeBytes(indices.data(), indices.size());
    return file.writeInt(length) && file.writeBytes(packed.data(), (size_t)length);
}
