/*
 * Reads and writes BMP and TGA pictures through C streams, assembling each multi-byte number from
 * single bytes so that neither struct layout nor the machine's byte order matters. The readers
 * take headers first, check the sizes they claim against limits and, where the stream can be
 * measured, against the bytes left, and only then read pixels into buffers that grow as data
 * arrives. Results are handed over at the very end, so a refused file leaves an empty picture. The
 * writers check the caller's buffers first and then write through writeFileReplacing. BMP pixels
 * keep the file's row order, while TGA pixels are turned bottom-up.
 */
#include "draw/BitmapFiles.h"

#include <GL/glew.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include "base/Assertion.h"
#include "base/FileHelpers.h"

namespace {

const char* const kSource = "BitmapFiles";

// Largest picture accepted, in bytes.
constexpr uint64_t kMaxPictureBytes = (uint64_t)std::numeric_limits<int32_t>::max();

// Lets FilePtr close the file on whichever path leaves the scope, including an exception.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The bytes left from the current position to the end; false when the
// stream cannot tell (a pipe).
bool bytesLeft(FILE* file, uint64_t& left) {
    // The size comes from seeking to the end and back. The position must be restored, since the
    // callers go on reading from where they were.
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return false;
    const long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here) return false;
    left = (uint64_t)(end - here);
    return true;
}

// Reads exactly `count` bytes, growing the buffer only as data arrives so
// that a size taken from a damaged header cannot make a huge allocation.
bool readExactly(FILE* file, uint64_t count, std::vector<uint8_t>& out) {
    // On return the buffer holds exactly `count` bytes or none, so no caller sees a partly filled
    // picture.
    out.clear();
    const size_t kChunk = 1 << 20;
    try {
        while (out.size() < count) {
            // The minimum is taken in 64 bits, before the cast, so a large `count` is not cut
            // short where size_t is narrower.
            const size_t want = (size_t)std::min<uint64_t>(kChunk, count - out.size());
            const size_t at = out.size();
            out.resize(at + want);
            if (std::fread(out.data() + at, 1, want, file) != want) {
                out.clear();
                return false;
            }
        }
    } catch (const std::bad_alloc&) {
        out.clear();
        // Rethrown so that callers can tell lack of memory from a short file, which returns false.
        throw;
    }
    return true;
}

bool writeBytes(FILE* file, const uint8_t* data, size_t count) {
    // A count of zero succeeds without touching `data`, which may be null for an empty vector.
    return count == 0 || std::fwrite(data, 1, count, file) == count;
}

}  // namespace

// The low byte comes first: bytes 0x34 0x12 give 0x1234. `value` changes only when both bytes were
// read.
bool readUint16LE(FILE* file, uint16_t& value) {
    const int a = std::fgetc(file);
    const int b = std::fgetc(file);
    if (a == EOF || b == EOF) return false;
    value = (uint16_t)(a | (b << 8));
    return true;
}

bool readUint32LE(FILE* file, uint32_t& value) {
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) {
        const int c = std::fgetc(file);
        if (c == EOF) return false;
        // Widened to unsigned before the shift, because a byte of 0x80 or more moved up by 24 bits
        // does not fit a signed int. Bytes 10 27 00 00 (hex) give 0x2710, which is 10000.
        v |= (uint32_t)c << (8 * i);
    }
    value = v;
    return true;
}

// Takes the 32 bits as two's complement, so four 0xff bytes give -1; BMP heights need this because
// they may be negative.
bool readInt32LE(FILE* file, int32_t& value) {
    uint32_t v = 0;
    if (!readUint32LE(file, v)) return false;
    value = (int32_t)v;
    return true;
}

bool writeUint16LE(FILE* file, uint16_t value) {
    return std::fputc(value & 0xff, file) != EOF && std::fputc(value >> 8, file) != EOF;
}

bool writeUint32LE(FILE* file, uint32_t value) {
    for (int i = 0; i < 4; i++)
        if (std::fputc((value >> (8 * i)) & 0xff, file) == EOF) return false;
    return true;
}

bool writeInt32LE(FILE* file, int32_t value) { return writeUint32LE(file, (uint32_t)value); }

// Bytes in one row, padded up to a multiple of four. Three pixels of 24 bits are 72 bits: (72 +
// 31) / 32 = 3 words, so 12 bytes. The product is taken in 64 bits, where no width and bit count
// can overflow it. `bytes` is 0 on failure.
bool bmpRowBytes(const BmpInfoHeader& h, uint64_t& bytes) {
    bytes = 0;
    if (h.biWidth <= 0 || h.biBitCount == 0) return false;
    const uint64_t row = ((uint64_t)h.biWidth * h.biBitCount + 31) / 32 * 4;
    if (row > kMaxPictureBytes) return false;
    bytes = row;
    return true;
}

// Bytes of pixel data: the header's own biSizeImage when it is not zero, otherwise row bytes times
// rows. A declared size is returned unchecked against width and height, so readBmpFile compares
// the two itself.
bool bmpPixelBytes(const BmpInfoHeader& h, uint64_t& bytes) {
    bytes = 0;
    if (h.biSizeImage != 0) {
        bytes = h.biSizeImage;
        return true;
    }
    uint64_t row = 0;
    if (!bmpRowBytes(h, row) || h.biHeight == std::numeric_limits<int32_t>::min()) return false;
    // A negative height marks rows stored top-down and counts by its magnitude: -480 is 480 rows.
    const uint64_t rows = h.biHeight < 0 ? (uint64_t)(-(int64_t)h.biHeight) : (uint64_t)h.biHeight;
    bytes = row * rows;
    return true;
}

// Bytes from the start of the info header to the pixels, counting colour masks and palette.
// Compression 3 adds three 4-byte masks, 40 + 12 = 52. A palette takes 4 bytes an entry, with
// biClrUsed entries or, when that is 0, two to the power of the bit count: 8 bits give 40 + 4 *
// 256 = 1064.
bool bmpHeaderBytes(const BmpInfoHeader& h, uint64_t& bytes) {
    bytes = kBmpInfoHeaderBytes;
    if (h.biCompression == 3 && h.biClrUsed == 0) {
        bytes = 52;
        return true;
    }
    if (h.biCompression > 3) return true;
    if (h.biCompression == 1 || h.biCompression == 2 || h.biBitCount <= 8 || h.biClrUsed != 0) {
        const uint64_t base = h.biCompression == 3 ? 52 : 40;
        if (h.biClrUsed != 0) {
            bytes = base + (uint64_t)h.biClrUsed * 4;
        } else {
            // Bounds the shift below, which a bit count of 64 or more would make undefined.
            if (h.biBitCount > 24) return false;
            bytes = base + ((uint64_t)4 << h.biBitCount);
        }
    }
    return true;
}

// Returns 0 on success and -1 on failure, the reverse sense of writeTgaFile. `afterHeader`
// supplies the masks and palette that bmpHeaderBytes counts; bytes beyond the computed sizes, in
// either buffer, are not written.
int writeBmpFile(const char* path, const BmpInfoHeader& h, const std::vector<uint8_t>& pixels,
                 const std::vector<uint8_t>& afterHeader) {
    uint64_t pixelBytes = 0, headerBytes = 0;
    const bool sized = bmpPixelBytes(h, pixelBytes) && bmpHeaderBytes(h, headerBytes);
    TV_ASSERT(sized, kSource);
    if (!sized) return -1;
    TV_ASSERT(pixels.size() >= pixelBytes, kSource);
    TV_ASSERT(afterHeader.size() >= headerBytes - kBmpInfoHeaderBytes, kSource);
    // Tested again after the assertions so that short buffers are refused even if an assertion
    // lets execution continue; the writes below rely on both lengths.
    if (pixels.size() < pixelBytes || afterHeader.size() < headerBytes - kBmpInfoHeaderBytes)
        return -1;
    const uint64_t fileBytes = pixelBytes + headerBytes + kBmpFileHeaderBytes;
    // The file header stores the total in 32 bits, so a larger file could not be described.
    if (fileBytes > std::numeric_limits<uint32_t>::max()) return -1;

    // Written beside the old file and renamed over it, so a failed write
    // leaves the old picture whole.
    const std::string why = writeFileReplacing(path, [&](FILE* f) {
        // Fields go out in file order, and the chain of && stops at the first failure, which the
        // final return reports to writeFileReplacing.
        bool ok = writeUint16LE(f, kBmpFileType) && writeUint32LE(f, (uint32_t)fileBytes) &&
                  writeUint16LE(f, 0) && writeUint16LE(f, 0) &&
                  writeUint32LE(f, (uint32_t)(headerBytes + kBmpFileHeaderBytes));
        ok = ok && writeUint32LE(f, h.biSize) && writeInt32LE(f, h.biWidth) &&
             writeInt32LE(f, h.biHeight) && writeUint16LE(f, h.biPlanes) &&
             writeUint16LE(f, h.biBitCount) && writeUint32LE(f, h.biCompression) &&
             writeUint32LE(f, h.biSizeImage) && writeInt32LE(f, h.biXPelsPerMeter) &&
             writeInt32LE(f, h.biYPelsPerMeter) && writeUint32LE(f, h.biClrUsed) &&
             writeUint32LE(f, h.biClrImportant);
        ok = ok && writeBytes(f, afterHeader.data(), (size_t)(headerBytes - kBmpInfoHeaderBytes));
        return ok && writeBytes(f, pixels.data(), (size_t)pixelBytes);
    });
    return why.empty() ? 0 : -1;
}

// Reads strictly forward after the size probe, so a pipe works too. The caller keeps ownership of
// `file`. The header is returned as stored, with a negative height meaning top-down rows, and the
// pixels are not reordered.
bool readBmpFile(FILE* file, BmpRecord& record, std::vector<uint8_t>& pixels) {
    record = BmpRecord();
    pixels.clear();
    if (!file) return false;
    uint64_t fileLeft = 0;
    const bool knowsSize = bytesLeft(file, fileLeft);

    uint16_t type = 0, reserved1 = 0, reserved2 = 0;
    uint32_t fileSize = 0, pixelOffset = 0;
    if (!readUint16LE(file, type) || type != kBmpFileType) return false;
    if (!readUint32LE(file, fileSize) || !readUint16LE(file, reserved1) ||
        !readUint16LE(file, reserved2) || !readUint32LE(file, pixelOffset))
        return false;

    BmpInfoHeader h;
    if (!readUint32LE(file, h.biSize) || !readInt32LE(file, h.biWidth) ||
        !readInt32LE(file, h.biHeight) || !readUint16LE(file, h.biPlanes) ||
        !readUint16LE(file, h.biBitCount) || !readUint32LE(file, h.biCompression) ||
        !readUint32LE(file, h.biSizeImage) || !readInt32LE(file, h.biXPelsPerMeter) ||
        !readInt32LE(file, h.biYPelsPerMeter) || !readUint32LE(file, h.biClrUsed) ||
        !readUint32LE(file, h.biClrImportant))
        return false;
    // Printed ahead of the checks, so the values of a refused header can still be seen.
    std::printf("biSize %d\n", (int)h.biSize);
    std::printf("biWidth %d\n", (int)h.biWidth);
    std::printf("biHeight %d\n", (int)h.biHeight);
    std::printf("biPlanes %d\n", (int)h.biPlanes);
    std::printf("biBitCount %d\n", (int)h.biBitCount);
    std::printf("biCompression %d\n", (int)h.biCompression);
    std::printf("biSizeImage %d\n", (int)h.biSizeImage);
    std::printf("biXPelsPerMeter %d\n", (int)h.biXPelsPerMeter);
    std::printf("biYPelsPerMeter %d\n", (int)h.biYPelsPerMeter);
    std::printf("biClrUsed %d\n", (int)h.biClrUsed);
    std::printf("biClrImportant %d\n", (int)h.biClrImportant);
    std::fflush(stdout);

    // Every value is checked against the file before it is used.
    const uint64_t headerEnd = kBmpFileHeaderBytes + kBmpInfoHeaderBytes;
    // The pixels must start after both headers, and after the whole info header when biSize is
    // larger than the basic one. This also keeps pixelOffset - headerEnd below from wrapping
    // round.
    if (h.biSize < kBmpInfoHeaderBytes || pixelOffset < headerEnd ||
        (uint64_t)kBmpFileHeaderBytes + h.biSize > pixelOffset)
        return false;
    // Once this passes, pixelOffset is at most fileLeft, which the later subtraction fileLeft -
    // pixelOffset depends on.
    if (knowsSize && pixelOffset - headerEnd > fileLeft - headerEnd) return false;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == std::numeric_limits<int32_t>::min())
        return false;
    switch (h.biBitCount) {
        case 1: case 4: case 8: case 16: case 24: case 32: break;
        default: return false;
    }
    uint64_t pixelBytes = 0;
    if (!bmpPixelBytes(h, pixelBytes) || pixelBytes == 0 || pixelBytes > kMaxPictureBytes)
        return false;
    // For uncompressed layouts a declared size must cover what the dimensions need. A 3 x 2
    // picture of 24 bits needs 2 * 12 = 24 bytes, so a biSizeImage of 18 is refused and 26 is
    // accepted. Run-length data has no size that follows from the dimensions.
    if (h.biCompression == 0 || h.biCompression == 3) {
        BmpInfoHeader computed = h;
        computed.biSizeImage = 0;
        uint64_t needed = 0;
        if (!bmpPixelBytes(computed, needed) || pixelBytes < needed) return false;
    }
    if (knowsSize && pixelBytes > fileLeft - pixelOffset) return false;

    BmpRecord result;
    result.header = h;
    try {
        // Keeps everything between the basic header and the pixels, be it extra header fields,
        // masks, palette or gap, and leaves the stream at the first pixel byte without a seek.
        if (!readExactly(file, pixelOffset - headerEnd, result.afterHeader)) return false;
        if (!readExactly(file, pixelBytes, pixels)) return false;
    } catch (const std::bad_alloc&) {
        std::printf("could not alloc mem for bits %d\n", (int)pixelBytes);
        std::fflush(stdout);
        pixels.clear();
        return false;
    }
    // Assigned last, so after any failure `record` is still the default one set at the top.
    record = std::move(result);
    return true;
}

// Returns 1 on success and 0 on failure. `pixels` holds rows of width * 3 bytes without padding.
// Sizes above 65535 are refused because the header has two bytes for each.
int writeTgaFile(const char* path, int width, int height, const std::vector<uint8_t>& pixels) {
    if (width <= 0 || height <= 0 || width > 0xffff || height > 0xffff) return 0;
    const uint64_t bytes = (uint64_t)width * height * 3;
    if (pixels.size() < bytes) return 0;
    uint8_t header[18] = {0};
    header[2] = 2;  // uncompressed true colour
    // Low byte first: a width of 300 is stored as 44, 1. Byte 17 stays 0, which readTgaStream
    // takes as bottom-up, left to right, so it does not flip the rows.
    header[12] = (uint8_t)(width & 0xff);
    header[13] = (uint8_t)(width >> 8);
    header[14] = (uint8_t)(height & 0xff);
    header[15] = (uint8_t)(height >> 8);
    header[16] = 24;
    const std::string why = writeFileReplacing(path, [&](FILE* f) {
        return writeBytes(f, header, sizeof header) && writeBytes(f, pixels.data(), (size_t)bytes);
    });
    return why.empty() ? 1 : 0;
}

namespace {

// Decodes the run-length packets of `in` into exactly `out.size()` bytes of
// `bpp`-byte pixels.  A run that reaches past the picture's end, or data
// that ends before the picture is full, refuses the file.
bool decodeTgaRuns(const std::vector<uint8_t>& in, size_t bpp, std::vector<uint8_t>& out) {
    size_t at = 0, put = 0;
    while (put < out.size()) {
        if (at >= in.size()) return false;
        const uint8_t packet = in[at++];
        // The low seven bits hold the pixel count less one, and the top bit marks a run. With
        // 3-byte pixels, 0x82 repeats one 3-byte pixel three times, while 0x02 is followed by nine
        // bytes to copy.
        const size_t count = (size_t)(packet & 0x7f) + 1;
        // Compared with the room left before any copying, so neither branch can write past `out`.
        // Packets may cross row ends, since the picture is filled as one sequence.
        if (count * bpp > out.size() - put) return false;
        if (packet & 0x80) {
            if (in.size() - at < bpp) return false;
            for (size_t i = 0; i < count; i++, put += bpp)
                std::copy(in.begin() + at, in.begin() + at + bpp, out.begin() + put);
            at += bpp;
        } else {
            if (in.size() - at < count * bpp) return false;
            std::copy(in.begin() + at, in.begin() + at + count * bpp, out.begin() + put);
            at += count * bpp;
            put += count * bpp;
        }
    }
    return true;
}

}  // namespace

bool readTgaFile(const char* path, int& width, int& height, unsigned int& internalFormat,
                 unsigned int& format, std::vector<uint8_t>& pixels) {
    // A file that does not open still gets the outputs preset.
    FilePtr file(path ? std::fopen(path, "rb") : nullptr);
    return readTgaStream(file.get(), width, height, internalFormat, format, pixels);
}

// On failure the size stays 0 x 0, `pixels` is empty and the formats keep their presets. The
// caller keeps ownership of `file`. Rows come out without padding, so a 24-bit picture 3 pixels
// wide has 9-byte rows, which OpenGL's default unpack alignment of 4 would misread.
bool readTgaStream(FILE* file, int& width, int& height, unsigned int& internalFormat,
                   unsigned int& format, std::vector<uint8_t>& pixels) {
    width = height = 0;
    format = GL_BGR;
    internalFormat = GL_RGB8;
    pixels.clear();
    if (!file) return false;
    uint64_t fileLeft = 0;
    const bool knowsSize = bytesLeft(file, fileLeft);
    uint8_t header[18];
    if (std::fread(header, 1, sizeof header, file) != sizeof header) return false;
    const int idLength = header[0];
    const int colourMapType = header[1];
    const int imageType = header[2];
    const int w = header[12] | (header[13] << 8);
    const int h = header[14] | (header[15] << 8);
    const int bits = header[16];
    const int descriptor = header[17];
    // Pictures of true colour or grey, plain or run-length; a colour map
    // (and the colour-mapped types) would need a palette this reader has
    // no use for.
    if (colourMapType != 0) return false;
    if (imageType != 2 && imageType != 3 && imageType != 10 && imageType != 11) return false;
    const bool runLength = imageType >= 10;
    if (bits != 8 && bits != 24 && bits != 32) return false;
    if (w == 0 || h == 0) return false;
    const size_t bpp = (size_t)bits / 8;
    const uint64_t bytes = (uint64_t)w * h * bpp;
    // Cannot wrap round, because the 18 header bytes were just read; the next check does the same
    // for afterHeader - idLength.
    const uint64_t afterHeader = knowsSize ? fileLeft - sizeof header : 0;
    if (knowsSize && (uint64_t)idLength > afterHeader) return false;
    // Every run-length packet holds at least one pixel's bytes for up to 128
    // pixels, so even a file of runs cannot be smaller than this.
    const uint64_t leastData = runLength ? (bytes / bpp + 127) / 128 * (1 + bpp) : bytes;
    if (bytes > kMaxPictureBytes || (knowsSize && leastData > afterHeader - idLength)) return false;
    std::vector<uint8_t> data;
    try {
        std::vector<uint8_t> skipped;
        // The identification field is read and dropped rather than skipped by seeking, which a
        // pipe could not do.
        if (!readExactly(file, (uint64_t)idLength, skipped)) return false;
        if (!runLength) {
            if (!readExactly(file, bytes, data)) return false;
        } else {
            // The runs take at most one packet byte more per pixel than the
            // pixels themselves.
            const uint64_t most = bytes + bytes / bpp;
            const uint64_t want = knowsSize ? std::min(most, afterHeader - idLength) : most;
            std::vector<uint8_t> runs;
            runs.reserve((size_t)std::min<uint64_t>(want, 1 << 20));
            uint8_t chunk[65536];
            // Reaching the end early is no error here, as the packed length is not known
            // beforehand; decodeTgaRuns decides whether the data fills the picture, and ignores
            // what follows.
            while (runs.size() < want) {
                const size_t n = std::fread(chunk, 1, (size_t)std::min<uint64_t>(sizeof chunk,
                                                                           want - runs.size()),
                                            file);
                if (n == 0) break;
                runs.insert(runs.end(), chunk, chunk + n);
            }
            data.assign((size_t)bytes, 0);
            if (!decodeTgaRuns(runs, bpp, data)) return false;
        }
        // Rows are handed out bottom-up, left to right, as OpenGL takes them.
        const size_t row = (size_t)w * bpp;
        // This bit marks rows stored top-down. Swapping only h / 2 pairs leaves the middle row of
        // an odd height in place and avoids undoing the swaps.
        if (descriptor & 0x20) {
            for (int r = 0; r < h / 2; r++)
                std::swap_ranges(data.begin() + r * row, data.begin() + (r + 1) * row,
                                 data.begin() + (size_t)(h - 1 - r) * row);
        }
        // This bit marks rows stored right to left. Whole pixels are exchanged, not bytes, so the
        // colour order inside each pixel stays.
        if (descriptor & 0x10) {
            for (int r = 0; r < h; r++)
                for (int a = 0, b = w - 1; a < b; a++, b--)
                    std::swap_ranges(data.begin() + r * row + a * bpp,
                                     data.begin() + r * row + (a + 1) * bpp,
                                     data.begin() + r * row + b * bpp);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The bit count alone picks the formats, not the image type, so 8-bit data is handed out as
    // grey.
    switch (bits) {
        case 24: format = GL_BGR; internalFormat = GL_RGB8; break;
        case 32: format = GL_BGRA; internalFormat = GL_RGBA8; break;
        default: format = GL_LUMINANCE; internalFormat = GL_LUMINANCE8; break;
    }
    width = w;
    height = h;
    pixels.swap(data);
    return true;
}
