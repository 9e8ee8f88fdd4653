// Device-independent bitmaps (the clipboard's picture form) to and from the
// system's pixels, without any window or clipboard.
//
// The system's pixels are 4 bytes each (blue, green, red, alpha), rows one
// after the other with nothing between them.  A DIB block is a 40-byte (or
// longer) info header, optional bit-field masks and colour table, then rows
// padded to 4 bytes.  Every size read from a block is checked against the
// block's length before a pixel is touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

enum class DibStatus {
    Ok,
    UnsupportedDepth,        // bits per pixel other than 8, 16, 24 or 32
    UnsupportedCompression,  // run-length, JPEG, PNG, ... (only none and bit fields are read)
    Damaged,                 // a size that does not fit the block, or no picture at all
    NoMemory,                // the picture cannot be held in memory
};

// The line printed on standard output for a failed read.
const char* dibStatusText(DibStatus status);

// Where the parts of a DIB block lie.
struct DibLayout {
    int width = 0;
    int rows = 0;            // the absolute value of the stored height
    bool topDown = false;    // the stored height is negative
    int bitCount = 0;
    uint32_t compression = 0;
    size_t headerSize = 0;   // the header's own size field
    size_t tableOffset = 0;  // colour table (4 bytes per entry: blue, green, red, reserved)
    size_t tableEntries = 0;
    size_t pixelOffset = 0;  // first stored row
    size_t stride = 0;       // bytes per stored row
    uint32_t masks[3] = {0, 0, 0};  // red, green, blue for 16 and 32 bits
};

// Checks a block and finds its parts.  Ok only when the header, masks,
// colour table and every row lie inside the block and the decoded picture
// (width x rows x 4 bytes) stays below 2 GB.
DibStatus examineDib(const uint8_t* block, size_t size, DibLayout& layout);

// A decoded picture: rows in stored order, 4 bytes per pixel, alpha 255.
struct DibPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Decodes 8-bit (colour table), 16-bit and 32-bit (masks; none gives 5-5-5
// and 8-8-8) and 24-bit blocks.  Channels narrower than 8 bits are widened
// to 0..255; colour indices beyond the table are black.  On failure the
// picture is left empty.
DibStatus decodeDib(const uint8_t* block, size_t size, DibPicture& picture);

// Size of the info header written by encodeDib24 and of the BMP file header.
constexpr size_t kDibHeaderBytes = 40;
constexpr size_t kBmpFileHeaderBytes = 14;

// Bytes per 24-bit row of a picture `width` pixels wide (padded to 4).
size_t dib24Stride(int width);

// A 24-bit DIB of the picture (the first three bytes of each pixel, rows as
// they come, positive height), 2952 x 2592 pixels per metre.  False, with an
// empty block, for a size of 0 or less, a missing buffer, or a picture too
// large to hold.
bool encodeDib24(int width, int height, const uint8_t* pixels, std::vector<uint8_t>& block);

// A BMP file of a DIB block: the 14-byte file header ("BM", file size, pixel
// offset) followed by the block.  The block must pass examineDib.
DibStatus dibToBmpFile(const uint8_t* dib, size_t size, std::vector<uint8_t>& file);

// The DIB block of a BMP file, with the pixels moved up to follow the
// header and colour table when the file leaves a gap before them.
DibStatus bmpFileToDib(const uint8_t* file, size_t size, std::vector<uint8_t>& dib);

}  // namespace platform
