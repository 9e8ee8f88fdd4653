/*
 * Packs byte buffers into zlib streams written as hexadecimal text, and unpacks them again for the
 * drawing tools. Writing runs through compressForText, which sizes a buffer by packedStreamBound
 * and hands it to ezcompress; the stream's length and digits then go to the file. Reading takes
 * the same path backwards, checking the length against the same bound before decompressing into a
 * buffer of the expected size. Failures leave a reason through setToolWriteError or
 * setToolReadError, so callers can simply pass the false on.
 */
#include "tools/PackedPixels.h"

#include <zlib.h>

#include <climits>

#include "tools/ToolFactory.h"

int ezcompress(uint8_t* dest, size_t* destLength, const uint8_t* source, size_t sourceLength) {
    z_stream s{};
    int err = deflateInit(&s, Z_DEFAULT_COMPRESSION);
    if (err != Z_OK) return err;
    const size_t capacity = *destLength;
    s.next_in = const_cast<Bytef*>(source);
    size_t inLeft = sourceLength;
    size_t produced = 0;
    bool overflow = false;
    for (;;) {
        const uInt inChunk = inLeft > UINT_MAX ? UINT_MAX : (uInt)inLeft;
        s.avail_in = inChunk;
        // When the destination is full the rest is counted in a scratch
        // buffer, so that the caller learns the length it needs.
        uint8_t scratch[4096];
        // Output goes to dest until it is full and to scratch after that, so that produced keeps
        // counting. With capacity 100 and a stream of 130 bytes, the first pass fills dest, the
        // second puts 30 bytes in scratch, and the caller gets Z_BUF_ERROR with a length of 130.
        uint8_t* out = produced < capacity && !overflow ? dest + produced : scratch;
        size_t room = out == scratch ? sizeof scratch : capacity - produced;
        if (room > UINT_MAX) room = UINT_MAX;
        s.next_out = out;
        s.avail_out = (uInt)room;
        // zlib counts input in a uInt, so a longer source goes in by chunks; Z_FINISH may
        // accompany only the last one, or the stream would be ended too soon.
        const int flush = inChunk == inLeft ? Z_FINISH : Z_NO_FLUSH;
        err = deflate(&s, flush);
        const size_t made = room - s.avail_out;
        inLeft -= inChunk - s.avail_in;
        if (out == scratch) overflow = true;
        produced += made;
        if (out != scratch && produced >= capacity && err != Z_STREAM_END) overflow = true;
        if (err == Z_STREAM_END) break;
        // Z_BUF_ERROR here means no progress in this pass, which a fresh output window cures, so
        // the loop goes on.
        if (err != Z_OK && err != Z_BUF_ERROR) {
            deflateEnd(&s);
            return err;
        }
    }
    deflateEnd(&s);
    *destLength = produced;
    return overflow ? Z_BUF_ERROR : Z_OK;
}

int ezuncompress(uint8_t* dest, size_t* destLength, const uint8_t* source, size_t sourceLength) {
    z_stream s{};
    int err = inflateInit(&s);
    if (err != Z_OK) return err;
    const size_t capacity = *destLength;
    size_t inLeft = sourceLength, produced = 0;
    s.next_in = const_cast<Bytef*>(source);
    for (;;) {
        const uInt inChunk = inLeft > UINT_MAX ? UINT_MAX : (uInt)inLeft;
        s.avail_in = inChunk;
        size_t room = capacity - produced;
        if (room > UINT_MAX) room = UINT_MAX;
        s.next_out = dest + produced;
        s.avail_out = (uInt)room;
        err = inflate(&s, Z_FINISH);
        produced += room - s.avail_out;
        inLeft -= inChunk - s.avail_in;
        if (err == Z_STREAM_END) break;
        // No preset dictionary is supplied, so a stream that asks for one counts as damaged.
        if (err == Z_NEED_DICT || (err == Z_BUF_ERROR && inLeft == 0 && s.avail_in == 0)) {
            err = Z_DATA_ERROR;  // the stream ended early
            break;
        }
        if (err == Z_BUF_ERROR) break;  // dest too small
        if (err != Z_OK) break;
    }
    inflateEnd(&s);
    *destLength = produced;
    if (err == Z_STREAM_END) return Z_OK;
    if (err == Z_OK) return Z_BUF_ERROR;
    return err;
}

size_t packedStreamBound(size_t n) { return (size_t)compressBound((uLong)n); }

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

// Lower-case letters give -1 as well, so readHexBytes skips them like line ends.
int hexValue(int ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

bool compressForText(const uint8_t* data, size_t n, std::vector<uint8_t>& stream) {
    stream.resize(packedStreamBound(n));
    size_t length = stream.size();
    const int err = ezcompress(stream.data(), &length, data, n);
    if (err != Z_OK) {
        std::printf("error in ezcompress\n");
        setToolWriteError("a picture could not be compressed");
        return false;
    }
    stream.resize(length);
    return true;
}

}  // namespace

bool writePackedBytes(FILE* file, const uint8_t* data, size_t n, bool lineBreaks) {
    std::vector<uint8_t> stream;
    if (!compressForText(data, n, stream)) return false;
    std::fprintf(file, "%ld\n", (long)stream.size());
    std::vector<char> text;
    text.reserve(stream.size() * 2 + stream.size() / 60 + 2);
    for (size_t i = 0; i < stream.size(); i++) {
        text.push_back(kHexDigits[stream[i] >> 4]);
        text.push_back(kHexDigits[stream[i] & 15]);
        // A stream of 61 bytes gets two line ends here, after byte 0 and after byte 60.
        if (lineBreaks && i % 60 == 0) text.push_back('\n');
    }
    std::fwrite(text.data(), 1, text.size(), file);
    return true;
}

bool stuffHexBitsBuffer(FILE* file, const uint8_t* data, size_t n, long* outLength) {
    std::vector<uint8_t> stream;
    if (!compressForText(data, n, stream)) return false;
    std::fprintf(file, "%ld\n", (long)stream.size());
    for (uint8_t b : stream) {
        std::fputc(kHexDigits[b >> 4], file);
        std::fputc(kHexDigits[b & 15], file);
    }
    if (outLength) *outLength = (long)stream.size();
    return true;
}

bool readHexBytes(FILE* file, uint8_t* out, size_t count) {
    int high = -1;
    size_t i = 0;
    while (i < count) {
        const int ch = std::getc(file);
        if (ch == EOF) return false;
        const int v = hexValue(ch);
        if (v < 0) continue;
        // The first digit of a pair waits in high, so a line end between the two does no harm: A,
        // line end, 5 gives 10 * 16 + 5 = 165.
        if (high < 0) {
            high = v;
        } else {
            out[i++] = (uint8_t)(high * 16 + v);
            high = -1;
        }
    }
    return true;
}

bool skipLineEnd(FILE* file) {
    const int ch = std::getc(file);
    if (ch == EOF) return false;
    if (ch == '\r') return std::getc(file) == '\n';
    return true;
}

bool readPackedBytes(FILE* file, size_t expected, std::vector<uint8_t>& out) {
    long length = 0;
    if (std::fscanf(file, "%ld", &length) != 1)
        return setToolReadError("packed pixels are cut short before their length");
    // Checked before the buffer is made, so a damaged number cannot ask for a huge one; testing
    // for less than 1 first also keeps a negative length out of the unsigned comparison.
    if (length < 1 || (unsigned long)length > packedStreamBound(expected))
        return setToolReadError("packed pixels have a stream length that does not fit the picture");
    if (!skipLineEnd(file)) return setToolReadError("packed pixels have a bad line end");
    std::vector<uint8_t> stream((size_t)length);
    if (!readHexBytes(file, stream.data(), stream.size()))
        return setToolReadError("packed pixels are cut short");
    out.assign(expected, 0);
    size_t got = expected;
    // One spare byte tells a stream that holds more than the picture.
    std::vector<uint8_t> spare;
    uint8_t* dest = out.data();
    // An empty vector may have no storage to point at, so the spare byte also gives zlib a real
    // destination.
    if (expected == 0) {
        spare.resize(1);
        dest = spare.data();
        got = 1;
    }
    const int err = ezuncompress(dest, &got, stream.data(), stream.size());
    if (err != Z_OK || (expected == 0 ? got != 0 : got != expected)) {
        std::printf("error in ezuncompress\n");
        return setToolReadError("packed pixels do not decompress to the picture's size");
    }
    return true;
}
