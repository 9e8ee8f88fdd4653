// Windows BMP and Truevision TGA picture files.
//
// Multi-byte values are little-endian and are read and written one byte at
// a time, so the byte order does not depend on the machine.  Readers check
// every header value against what the file holds before using it: a
// malformed or truncated file fails cleanly, and no buffer larger than the
// file is ever allocated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Little-endian values on a stream; false on a short read or write.
bool readUint16LE(FILE* file, uint16_t& value);
bool readUint32LE(FILE* file, uint32_t& value);
bool readInt32LE(FILE* file, int32_t& value);
bool writeUint16LE(FILE* file, uint16_t value);
bool writeUint32LE(FILE* file, uint32_t value);
bool writeInt32LE(FILE* file, int32_t value);

// The BMP info header, 40 bytes in the file, in file order.
struct BmpInfoHeader {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;  // positive: rows bottom-up
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;  // 0 none, 1 and 2 run-length, 3 bit-field masks
    uint32_t biSizeImage = 0;    // 0: computed from the size
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};

constexpr uint16_t kBmpFileType = 19778;  // "BM"
constexpr size_t kBmpInfoHeaderBytes = 40;
constexpr size_t kBmpFileHeaderBytes = 14;

// Bytes per stored row: width x bits rounded up to whole 32-bit words.
// False for a width or bit count of 0 or less, or a row beyond 2 GB.
bool bmpRowBytes(const BmpInfoHeader& header, uint64_t& bytes);

// The size of the pixels: biSizeImage, or the row size times the absolute
// height when biSizeImage is 0.  False when that cannot be computed.
bool bmpPixelBytes(const BmpInfoHeader& header, uint64_t& bytes);

// The bytes from the info header to the pixels as the writer lays them out:
// 52 for bit fields without a colour count; 40 for compressions above 3; a
// colour table (biClrUsed entries, or 2^biBitCount) after 40 or 52 bytes for
// run-length pictures, 8 bits or fewer, or a colour count; else 40.  False
// for a bit count whose table could not exist (above 24 without a count).
bool bmpHeaderBytes(const BmpInfoHeader& header, uint64_t& bytes);

// Writes a BMP file: the 14-byte file header, the 40 header fields, the
// bytes that follow the header (masks or colour table; `afterHeader` must
// hold at least bmpHeaderBytes - 40 of them) and the pixels (at least
// bmpPixelBytes of them).  0 on success; -1 when the file cannot be opened,
// a write comes up short, or the header does not match the buffers.
int writeBmpFile(const char* path, const BmpInfoHeader& header, const std::vector<uint8_t>& pixels,
                 const std::vector<uint8_t>& afterHeader = std::vector<uint8_t>());

// What readBmpFile gives back besides the pixels.
struct BmpRecord {
    BmpInfoHeader header;
    std::vector<uint8_t> afterHeader;  // the file's bytes between the header and the pixels
};

// Reads a BMP file from the stream's current position: the header fields
// are printed on standard output, one per line ("biSize %d", ...).  True
// with the record and the pixels; false (both empty) for a type other than
// "BM", a short read, or a header that does not fit the file: an info
// header under 40 bytes or overlapping the pixels, a pixel offset beyond
// the file, a width of 0 or less, a height of 0, a bit count other than 1,
// 4, 8, 16, 24 or 32, or uncompressed rows that do not fit the pixel size.
bool readBmpFile(FILE* file, BmpRecord& record, std::vector<uint8_t>& pixels);

// Writes an uncompressed true-colour TGA: 18-byte header (image type 2,
// 24 bits per pixel) and width x height pixels of blue, green, red, rows
// from the bottom, not padded.  1 on success, 0 when the file cannot be
// written, the size does not fit a TGA, or `pixels` holds too few bytes.
int writeTgaFile(const char* path, int width, int height, const std::vector<uint8_t>& pixels);

// Reads a TGA of 8, 24 or 32 bits per pixel: true colour or grey (image
// types 2 and 3), or the same run-length coded (types 10 and 11).  The id
// field is skipped; a colour map is refused; the pixels come back bottom-up
// and left to right whatever the origin bits say.  The outputs are preset to
// 0, 0, GL_RGB8 and GL_BGR; on success they describe the pixels: GL_BGR
// with GL_RGB8, GL_BGRA with GL_RGBA8, or GL_LUMINANCE with GL_LUMINANCE8.
// False (empty pixels) for another type or bit count, a width or height of
// 0, a file shorter than its pixels, or a run that reaches past the end of
// the picture.
bool readTgaFile(const char* path, int& width, int& height, unsigned int& internalFormat,
                 unsigned int& format, std::vector<uint8_t>& pixels);
// The same from the start of an open stream.
bool readTgaStream(FILE* file, int& width, int& height, unsigned int& internalFormat,
                   unsigned int& format, std::vector<uint8_t>& pixels);
