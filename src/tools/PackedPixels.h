// The packed pixel text: a buffer compressed into one zlib stream (with its
// header and checksum), written as "%ld\n" the stream length and then each
// stream byte as two upper-case hexadecimal digits.  Readers skip every
// character that is not 0-9 or A-F, so line ends may stand anywhere.
//
// zlib stays behind this seam: ezcompress and ezuncompress are the only
// calls into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// One-shot compression of a memory buffer.  Returns zlib's code: 0 on
// success, -5 when dest was too small (destLength is then the length the
// whole stream needs).  destLength in: capacity; out: bytes produced.
int ezcompress(uint8_t* dest, size_t* destLength, const uint8_t* source, size_t sourceLength);
// One-shot decompression.  0 on success; -5 when dest is too small; -3 for
// a damaged stream or one that ends early.
int ezuncompress(uint8_t* dest, size_t* destLength, const uint8_t* source, size_t sourceLength);
// The largest stream ezcompress can make of n bytes.
size_t packedStreamBound(size_t n);

// Writes the packed text of n bytes.  lineBreaks: a line end after stream
// byte 0 and after every byte whose index is a multiple of 60 (the bitmap
// form); otherwise the digits stand on one line.  False (nothing but the
// failure reason written) when compression fails.
bool writePackedBytes(FILE* file, const uint8_t* data, size_t n, bool lineBreaks);
// The masks' form: no line ends inside the digits.  outLength is the stream length.
bool stuffHexBitsBuffer(FILE* file, const uint8_t* data, size_t n, long* outLength);

// Reads "%ld" the stream length, the line end, the digits, and decompresses
// into exactly `expected` bytes.  The stream length must lie in
// 1..packedStreamBound(expected).  False with a reason (through
// setToolReadError) on any fault; `out` is then unspecified.
bool readPackedBytes(FILE* file, size_t expected, std::vector<uint8_t>& out);

// Reads count bytes, each from two hexadecimal digits, skipping every other
// character.  False when the file ends first.
bool readHexBytes(FILE* file, uint8_t* out, size_t count);

// Reads the line end after a number: one character, and when it is a
// carriage return the next one must be a line feed.
bool skipLineEnd(FILE* file);
