/*
 * Reads and writes PCM WAV files held in memory. parseWav() walks the chunks in file order, checks
 * each size against the bytes left before using it, and stops at the first data chunk, which must
 * follow the format chunk. It copies no samples: the result points into the caller's data, which
 * must outlive it. makeWav16() builds a mono 16-bit file with a 44-byte header.
 */
#include "sound/WavFile.h"

#include <cstring>

namespace {

uint32_t le32(const uint8_t* p) {
    // Put together byte by byte, so the host's byte order does not matter: 44 AC 00 00 in hex
    // gives 0xAC44, which is 44100.
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}
uint16_t le16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back((uint8_t)(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back((uint8_t)v);
    out.push_back((uint8_t)(v >> 8));
}

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

const uint16_t kFormatPcm = 1;

}  // namespace

bool parseWav(const uint8_t* data, size_t size, WavSound& out, std::string* error) {
    if (!data || size < 12) return fail(error, "too short for a WAV file");
    if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return fail(error, "not a RIFF WAVE file");
    // The RIFF size counts from byte 8; a file may carry bytes after it
    // (they are ignored) but never fewer.
    const uint32_t riffSize = le32(data + 4);
    // At least 4, for the WAVE mark that the size includes. `size - 8` cannot wrap, since size is
    // at least 12 here.
    if (riffSize < 4 || riffSize > size - 8) return fail(error, "the RIFF size exceeds the file");
    const size_t end = 8 + (size_t)riffSize;

    // Filled apart from `out`, which therefore stays untouched when parsing fails.
    WavSound sound;
    bool haveFormat = false;
    size_t at = 12;
    while (at < end) {
        if (end - at < 8) return fail(error, "a chunk header is cut off");
        const uint8_t* id = data + at;
        const uint32_t chunkSize = le32(data + at + 4);
        at += 8;
        // Compared with the bytes left rather than as `at + chunkSize`, a sum that could wrap
        // where size_t has 32 bits.
        if (chunkSize > end - at) return fail(error, "a chunk size exceeds the file");
        const uint8_t* body = data + at;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (haveFormat) return fail(error, "two format chunks");
            // A longer format chunk is accepted; its bytes past the first 16 are skipped.
            if (chunkSize < 16) return fail(error, "the format chunk is too short");
            const uint16_t format = le16(body);
            const uint16_t channels = le16(body + 2);
            const uint32_t rate = le32(body + 4);
            const uint32_t byteRate = le32(body + 8);
            const uint16_t blockAlign = le16(body + 12);
            const uint16_t bits = le16(body + 14);
            if (format != kFormatPcm) return fail(error, "not uncompressed PCM");
            if (channels < 1 || channels > 2) return fail(error, "not one or two channels");
            if (bits != 8 && bits != 16) return fail(error, "not 8 or 16 bits a sample");
            if (rate < 4000 || rate > 192000) return fail(error, "an unplayable sample rate");
            // Two channels of 16 bits need a blockAlign of 4 and, at 44100 frames a second, a
            // byteRate of 176400. The rate limit above keeps the product within 32 bits.
            if (blockAlign != channels * bits / 8 || byteRate != rate * blockAlign)
                return fail(error, "the format's sizes disagree");
            sound.channels = channels;
            sound.framesPerSecond = (int)rate;
            sound.bitsPerSample = bits;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat) return fail(error, "the data come before the format");
            const size_t frame = (size_t)sound.bytesPerFrame();
            sound.samples = body;
            // Cuts a partial last frame: with 4-byte frames, a chunk of 10 bytes gives 8.
            sound.sampleBytes = chunkSize - chunkSize % frame;
            out = sound;
            return true;
        }
        // Chunks are padded to an even size; the pad byte must be there too
        // unless the chunk ends the file.
        at += chunkSize;
        // A chunk of 5 bytes thus takes up 6, while one that ends at `end` takes no pad byte and
        // leaves the loop.
        if ((chunkSize & 1) && at < end) at++;
    }
    return fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

std::vector<uint8_t> makeWav16(const std::vector<int16_t>& samples, int framesPerSecond) {
    std::vector<uint8_t> out;
    const uint32_t dataBytes = (uint32_t)(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The 36 are the WAVE mark (4), the format chunk with its header (24) and the data header (8).
    // For 100 samples dataBytes is 200, the RIFF size 236 and the whole file 244 bytes.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, 1);
    put32(out, (uint32_t)framesPerSecond);
    // The byte rate: a mono 16-bit frame is 2 bytes, which is also the block align written next.
    put32(out, (uint32_t)framesPerSecond * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    for (int16_t s : samples) put16(out, (uint16_t)s);
    return out;
}
