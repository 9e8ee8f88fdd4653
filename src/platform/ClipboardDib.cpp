/*
 * Checks, decodes and builds DIB blocks in plain memory. examineDib is the gate: decodeDib and
 * both BMP conversions call it first and use the offsets it puts in DibLayout, so their later
 * reads need no bounds checks of their own. Sizes are computed in 64 bits and compared by
 * division, which keeps hostile or damaged headers from wrapping a sum. Allocation failures are
 * caught and become a status or false, with the output left empty.
 */
#include "platform/ClipboardDib.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

namespace platform {
namespace {

uint16_t get16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
// Bytes are widened to unsigned before shifting; a top byte of 0x80 or more shifted by 24 as an
// int would not fit.
uint32_t get32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
int32_t get32s(const uint8_t* p) { return (int32_t)get32(p); }
void put16(uint8_t* p, uint16_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = (uint8_t)(v >> (8 * i));
}

// Largest decoded picture accepted, in bytes.
constexpr uint64_t kMaxPictureBytes = (uint64_t)std::numeric_limits<int32_t>::max();

constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitFields = 3;

// One channel of a masked pixel, widened to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;  // the mask's value range after the shift
    // Finds the mask's lowest set bit. For 0x03e0 the shift is 5 and max is 31. A zero mask must
    // return early, as the loop would find no bit to stop at; its channel then reads as 0.
    explicit Channel(uint32_t m) : mask(m) {
        if (mask == 0) return;
        while (!((mask >> shift) & 1u)) shift++;
        max = mask >> shift;
    }
    uint8_t operator()(uint32_t value) const {
        if (max == 0) return 0;
        const uint64_t c = (value & mask) >> shift;
        if (max == 255) return (uint8_t)c;
        // Rounds to nearest by adding half the divisor: with max 31, a value of 16 gives (16 * 255
        // + 15) / 31 = 132, and 31 gives 255. The 64-bit c keeps the product from overflowing for
        // wide masks.
        return (uint8_t)((c * 255 + max / 2) / max);
    }
};

}  // namespace

const char* dibStatusText(DibStatus status) {
    switch (status) {
        case DibStatus::Ok: return "";
        case DibStatus::UnsupportedDepth: return "Bitmap must be in 8-bit, 16-bit, 24-bit or 32-bit format";
        case DibStatus::UnsupportedCompression: return "Bitmap must be uncompressed or in bit-field format";
        case DibStatus::Damaged: return "bitmap on clipboard is damaged";
        case DibStatus::NoMemory: return "could not allocate memory for cliboard";
    }
    return "";
}

// Walks the block from the front, with pos marking the end of the parts accepted so far. pos stays
// at or below size, so size - pos cannot wrap. On failure the masks and table fields may already
// be set, so callers must go by the status.
DibStatus examineDib(const uint8_t* block, size_t size, DibLayout& layout) {
    layout = DibLayout();
    if (!block || size < kDibHeaderBytes) return DibStatus::Damaged;
    const uint32_t headerSize = get32(block);
    if (headerSize < kDibHeaderBytes || headerSize > size) return DibStatus::Damaged;
    const int32_t width = get32s(block + 4);
    const int32_t height = get32s(block + 8);
    const int bitCount = get16(block + 14);
    const uint32_t compression = get32(block + 16);
    const uint32_t coloursUsed = get32(block + 32);

    if (bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return DibStatus::UnsupportedDepth;
    // The most negative height is refused because its absolute value does not fit the int in
    // layout.rows.
    if (width <= 0 || height == 0 || height == std::numeric_limits<int32_t>::min())
        return DibStatus::Damaged;
    if (compression == kCompressionBitFields) {
        if (bitCount != 16 && bitCount != 32) return DibStatus::UnsupportedCompression;
    } else if (compression != kCompressionNone) {
        return DibStatus::UnsupportedCompression;
    }

    size_t pos = headerSize;
    if (bitCount == 16) {
        layout.masks[0] = 0x7c00;
        layout.masks[1] = 0x03e0;
        layout.masks[2] = 0x001f;
    } else if (bitCount == 32) {
        layout.masks[0] = 0xff0000;
        layout.masks[1] = 0x00ff00;
        layout.masks[2] = 0x0000ff;
    }
    if (compression == kCompressionBitFields) {
        // A 40-byte header is followed by the three masks; longer headers
        // hold them in their own fields at the same place.
        size_t masksAt = kDibHeaderBytes;
        // A 40-byte header puts the masks at 40 and moves pos to 52. A header of 52 bytes or more
        // already contains them, so pos stays at its end.
        if (headerSize < kDibHeaderBytes + 12) {
            if (size - pos < 12) return DibStatus::Damaged;
            masksAt = pos;
            pos += 12;
        }
        for (int i = 0; i < 3; i++) layout.masks[i] = get32(block + masksAt + 4 * i);
    }

    uint64_t entries = coloursUsed;
    // A count of 0 in an 8-bit block stands for the full 256 entries. At other depths 0 means no
    // table, but a non-zero count still has to be skipped to reach the rows.
    if (bitCount == 8 && entries == 0) entries = 256;
    if (entries > (size - pos) / 4) return DibStatus::Damaged;
    layout.tableOffset = pos;
    layout.tableEntries = (size_t)entries;
    pos += (size_t)entries * 4;

    const uint64_t rows = height < 0 ? (uint64_t)(-(int64_t)height) : (uint64_t)height;
    // Rounds the row up to a multiple of 4: 5 pixels at 24 bits are 15 bytes, and (15 + 3) & ~3
    // gives 16.
    const uint64_t stride = ((uint64_t)width * (uint64_t)(bitCount / 8) + 3) & ~(uint64_t)3;
    // Dividing avoids multiplying an unchecked row count. The stride is at least 4 because the
    // width is positive.
    if (rows > (size - pos) / stride) return DibStatus::Damaged;
    if ((uint64_t)width * rows * 4 > kMaxPictureBytes) return DibStatus::NoMemory;

    layout.width = width;
    layout.rows = (int)rows;
    layout.topDown = height < 0;
    layout.bitCount = bitCount;
    layout.compression = compression;
    layout.headerSize = headerSize;
    layout.pixelOffset = pos;
    layout.stride = (size_t)stride;
    return DibStatus::Ok;
}

// Decodes into a local buffer and swaps it in at the end, so the caller's picture stays empty on
// every failure. Rows are not flipped for either sign of the height, and layout.topDown is not
// passed on.
DibStatus decodeDib(const uint8_t* block, size_t size, DibPicture& picture) {
    picture = DibPicture();
    DibLayout layout;
    const DibStatus status = examineDib(block, size, layout);
    if (status != DibStatus::Ok) return status;

    std::vector<uint8_t> pixels;
    try {
        pixels.assign((size_t)layout.width * layout.rows * 4, 0);
    } catch (const std::bad_alloc&) {
        return DibStatus::NoMemory;
    }

    // 8-bit and 24-bit blocks without bit fields have zero masks; these channels go unused for
    // them.
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    const uint8_t* table = block + layout.tableOffset;
    for (int row = 0; row < layout.rows; row++) {
        const uint8_t* src = block + layout.pixelOffset + (size_t)row * layout.stride;
        uint8_t* dst = pixels.data() + (size_t)row * layout.width * 4;
        for (int x = 0; x < layout.width; x++, dst += 4) {
            switch (layout.bitCount) {
                case 8: {
                    const size_t index = src[x];
                    // An index past the table leaves the zeros from assign in place, which makes
                    // the pixel black.
                    if (index < layout.tableEntries) {
                        dst[0] = table[index * 4];
                        dst[1] = table[index * 4 + 1];
                        dst[2] = table[index * 4 + 2];
                    }
                    break;
                }
                case 16: {
                    const uint32_t v = get16(src + 2 * x);
                    dst[0] = blue(v);
                    dst[1] = green(v);
                    dst[2] = red(v);
                    break;
                }
                case 24:
                    dst[0] = src[3 * x];
                    dst[1] = src[3 * x + 1];
                    dst[2] = src[3 * x + 2];
                    break;
                case 32: {
                    const uint32_t v = get32(src + 4 * x);
                    dst[0] = blue(v);
                    dst[1] = green(v);
                    dst[2] = red(v);
                    break;
                }
            }
            // Set for every depth, so a fourth byte stored in a 32-bit pixel does not reach the
            // result as alpha.
            dst[3] = 255;
        }
    }
    picture.width = layout.width;
    picture.height = layout.rows;
    picture.pixels.swap(pixels);
    return DibStatus::Ok;
}

size_t dib24Stride(int width) {
    if (width <= 0) return 0;
    return (size_t)(((uint64_t)width * 3 + 3) & ~(uint64_t)3);
}

// Builds header and rows in one zero-filled buffer, so the padding at each row's end is already 0.
// The height is written as positive, which marks the first row given as the bottom one; decodeDib
// returns the rows in the same order.
bool encodeDib24(int width, int height, const uint8_t* pixels, std::vector<uint8_t>& block) {
    block.clear();
    if (!pixels || width <= 0 || height <= 0) return false;
    const uint64_t stride = dib24Stride(width);
    const uint64_t imageBytes = stride * (uint64_t)height;
    // Both the 4-byte form and the finished block must stay within the limit, so a block built
    // here can be decoded again and its sizes fit the 32-bit header fields.
    if ((uint64_t)width * (uint64_t)height * 4 > kMaxPictureBytes ||
        imageBytes + kDibHeaderBytes > kMaxPictureBytes)
        return false;
    try {
        block.assign(kDibHeaderBytes + (size_t)imageBytes, 0);
    } catch (const std::bad_alloc&) {
        block.clear();
        return false;
    }
    uint8_t* h = block.data();
    put32(h + 0, (uint32_t)kDibHeaderBytes);
    put32(h + 4, (uint32_t)width);
    put32(h + 8, (uint32_t)height);
    put16(h + 12, 1);
    put16(h + 14, 24);
    put32(h + 16, kCompressionNone);
    put32(h + 20, (uint32_t)imageBytes);
    put32(h + 24, 2952);
    put32(h + 28, 2592);
    put32(h + 32, 0);
    put32(h + 36, 0);
    for (int row = 0; row < height; row++) {
        const uint8_t* src = pixels + (size_t)row * width * 4;
        uint8_t* dst = h + kDibHeaderBytes + (size_t)row * stride;
        for (int x = 0; x < width; x++) {
            dst[3 * x] = src[4 * x];
            dst[3 * x + 1] = src[4 * x + 1];
            dst[3 * x + 2] = src[4 * x + 2];
        }
    }
    return true;
}

// Copies the whole block behind a 14-byte file header. The stored pixel offset counts from the
// start of the file: a plain 24-bit block with its rows at 40 gets 54.
DibStatus dibToBmpFile(const uint8_t* dib, size_t size, std::vector<uint8_t>& file) {
    file.clear();
    DibLayout layout;
    const DibStatus status = examineDib(dib, size, layout);
    if (status != DibStatus::Ok) return status;
    if ((uint64_t)size + kBmpFileHeaderBytes > std::numeric_limits<uint32_t>::max())
        return DibStatus::NoMemory;
    try {
        file.assign(kBmpFileHeaderBytes + size, 0);
    } catch (const std::bad_alloc&) {
        file.clear();
        return DibStatus::NoMemory;
    }
    file[0] = 'B';
    file[1] = 'M';
    put32(&file[2], (uint32_t)file.size());
    put32(&file[10], (uint32_t)(kBmpFileHeaderBytes + layout.pixelOffset));
    std::copy(dib, dib + size, file.begin() + kBmpFileHeaderBytes);
    return DibStatus::Ok;
}

// Examines the block twice. The first pass finds where the rows would start with no gap; the
// second checks the joined result, because the first counted any gap bytes as row data.
DibStatus bmpFileToDib(const uint8_t* file, size_t size, std::vector<uint8_t>& dib) {
    dib.clear();
    if (!file || size < kBmpFileHeaderBytes + kDibHeaderBytes || file[0] != 'B' || file[1] != 'M')
        return DibStatus::Damaged;
    const uint8_t* block = file + kBmpFileHeaderBytes;
    const size_t blockSize = size - kBmpFileHeaderBytes;
    DibLayout layout;
    const DibStatus status = examineDib(block, blockSize, layout);
    if (status != DibStatus::Ok) return status;
    const uint32_t pixelOffset = get32(file + 10);
    // The rows may start later than the header and table end, but not inside them. With a 40-byte
    // header and no table the minimum is 54; an offset of 70 means 16 bytes are dropped.
    if (pixelOffset < kBmpFileHeaderBytes + layout.pixelOffset || pixelOffset > size)
        return DibStatus::Damaged;
    try {
        dib.assign(block, block + layout.pixelOffset);
        dib.insert(dib.end(), file + pixelOffset, file + size);
    } catch (const std::bad_alloc&) {
        dib.clear();
        return DibStatus::NoMemory;
    }
    // The moved rows must still all be there.
    DibLayout check;
    const DibStatus moved = examineDib(dib.data(), dib.size(), check);
    if (moved != DibStatus::Ok) dib.clear();
    return moved;
}

}  // namespace platform
