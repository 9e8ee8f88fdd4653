// WAV files: the reader the sound player uses for every file it plays, and
// the writer the data generator makes the sound effects with.
//
// The reader takes a whole file in memory and checks it before answering:
// the RIFF header, every chunk's size against the bytes present, and a
// "fmt " chunk naming uncompressed PCM it knows (8-bit unsigned or 16-bit
// signed little-endian, one or two channels, 4000..192000 frames a second)
// before the "data" chunk.  Anything else is refused with the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WavSound {
    int channels = 0;
    int framesPerSecond = 0;
    int bitsPerSample = 0;  // 8 or 16
    // The samples as they stand in the file (interleaved, little-endian),
    // pointing into the parsed bytes; a whole number of frames.
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;

    int bytesPerFrame() const { return channels * bitsPerSample / 8; }
    size_t frameCount() const { return bytesPerFrame() ? sampleBytes / bytesPerFrame() : 0; }
};

// Parses `size` bytes of a WAV file into `out` (which then points into
// `data`).  On failure `out` is left as it was and `error` (when given)
// says why.
bool parseWav(const uint8_t* data, size_t size, WavSound& out, std::string* error = nullptr);

// The bytes of a mono 16-bit PCM WAV file holding `samples`.
std::vector<uint8_t> makeWav16(const std::vector<int16_t>& samples, int framesPerSecond);
