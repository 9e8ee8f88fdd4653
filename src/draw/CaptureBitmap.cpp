/*
 * Repacks a four-byte-per-pixel capture into padded 24-bit rows and hands them to the BMP writer;
 * the size checks come before the file dialog and the allocation after it, so an oversized picture
 * is refused before the user is asked for a name.
 */
#include "draw/CaptureBitmap.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "draw/BitmapFiles.h"
#include "platform/CaptureFile.h"
#include "platform/FileChooser.h"

int saveCaptureAsBitmap(int width, int height, const uint8_t* pixels) {
    if (!pixels || width <= 0 || height <= 0) return 0;
    // Each BMP row is padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16.
    const uint64_t stride = ((uint64_t)width * 3 + 3) / 4 * 4;
    const uint64_t imageBytes = stride * (uint64_t)height;
    // Both the padded rows and the four-byte source must fit a signed 32-bit size, which also lets
    // biSizeImage hold imageBytes without loss.
    if (imageBytes > 0x7fffffffu || (uint64_t)width * height * 4 > 0x7fffffffu) return 0;

    std::string path;
    if (!chooseSaveFile(path, "capture as bitmap", true)) return 1;
    if (!platform::hasFileExtension(path, "bmp")) path = platform::withExtension3(path, "bmp");

    std::vector<uint8_t> rows;
    try {
        rows.assign((size_t)imageBytes, 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (int y = 0; y < height; y++) {
        const uint8_t* src = pixels + (size_t)y * width * 4;
        uint8_t* dst = rows.data() + (size_t)y * stride;
        for (int x = 0; x < width; x++) {
            dst[3 * x] = src[4 * x];
            dst[3 * x + 1] = src[4 * x + 1];
            dst[3 * x + 2] = src[4 * x + 2];
        }
    }
    BmpInfoHeader header;
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = 0;
    header.biSizeImage = (uint32_t)imageBytes;
    header.biXPelsPerMeter = 2952;
    header.biYPelsPerMeter = 2592;
    if (writeBmpFile(path.c_str(), header, rows) != 0) {
        std::printf("could not write the bitmap file %s\n", path.c_str());
        std::fflush(stdout);
    }
    return 1;
}
