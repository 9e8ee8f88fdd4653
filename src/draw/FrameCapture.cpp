/*
 * Reads rectangles of a colour buffer back from OpenGL, as raw BGRA pixels, as the rows of a
 * 24-bit BMP, or for a TGA file. Sizes are worked out in 64 bits and checked before memory is
 * taken, and each read runs while a ReadBackState holds the pack settings it needs. Failure shows
 * as an empty vector, false, or the save functions' own return values.
 */
#include "draw/FrameCapture.h"

#include <GL/glew.h>

#include <algorithm>
#include <limits>
#include <new>

namespace {

constexpr uint64_t kMaxPictureBytes = (uint64_t)std::numeric_limits<int32_t>::max();

// Sets the pack state for one read and the buffer to read; puts both back
// when it goes.
class ReadBackState {
public:
    ReadBackState(GLint alignment, GLenum buffer) {
        // The caller's settings are saved before any is changed, since the destructor puts back
        // exactly these values.
        glGetIntegerv(GL_PACK_ALIGNMENT, &m_alignment);
        glGetIntegerv(GL_PACK_ROW_LENGTH, &m_rowLength);
        glGetIntegerv(GL_PACK_SKIP_ROWS, &m_skipRows);
        glGetIntegerv(GL_PACK_SKIP_PIXELS, &m_skipPixels);
        glGetIntegerv(GL_READ_BUFFER, &m_readBuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
        // A leftover row length or skip would make glReadPixels write at other offsets than the
        // buffer was sized for.
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(GL_PACK_SKIP_ROWS, 0);
        glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
        glReadBuffer(buffer);
    }
    ~ReadBackState() {
        glReadBuffer((GLenum)m_readBuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, m_alignment);
        glPixelStorei(GL_PACK_ROW_LENGTH, m_rowLength);
        glPixelStorei(GL_PACK_SKIP_ROWS, m_skipRows);
        glPixelStorei(GL_PACK_SKIP_PIXELS, m_skipPixels);
    }
    ReadBackState(const ReadBackState&) = delete;
    ReadBackState& operator=(const ReadBackState&) = delete;

private:
    GLint m_alignment = 4, m_rowLength = 0, m_skipRows = 0, m_skipPixels = 0, m_readBuffer = 0;
};

// A zeroed buffer of `bytes`, or empty when it is too large or cannot be had.
bool allocate(std::vector<uint8_t>& buffer, uint64_t bytes) {
    if (bytes == 0 || bytes > kMaxPictureBytes) return false;
    try {
        buffer.assign((size_t)bytes, 0);
    } catch (const std::bad_alloc&) {
        buffer.clear();
        return false;
    }
    return true;
}

}  // namespace

std::vector<uint8_t> readBufferPixels(const PixelRect& rect, unsigned int buffer) {
    std::vector<uint8_t> pixels;
    readBufferPixelsInto(rect, buffer, pixels);
    return pixels;
}

bool readBufferPixelsInto(const PixelRect& rect, unsigned int buffer,
                          std::vector<uint8_t>& pixels) {
    // Widened before multiplying, so a large rectangle cannot overflow int; an empty or negative
    // one gives 0 bytes, which allocate refuses.
    const uint64_t bytes =
        rect.width > 0 && rect.height > 0 ? (uint64_t)rect.width * rect.height * 4 : 0;
    // A buffer already of the right size is reused, which spares repeated reads of the same
    // rectangle an allocation.
    if (bytes != 0 && pixels.size() == bytes) {
        // Pixels outside the window are left as the read finds them: zero,
        // as in a fresh buffer.
        std::fill(pixels.begin(), pixels.end(), (uint8_t)0);
    } else if (!allocate(pixels, bytes)) {
        // Swapping with an empty vector gives the memory back as well, which clear would not.
        std::vector<uint8_t>().swap(pixels);
        return false;
    }
    ReadBackState state(4, buffer);
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    return true;
}

std::vector<uint8_t> readBufferAsBmp(BmpInfoHeader& header, const PixelRect& rect,
                                     unsigned int buffer) {
    header = BmpInfoHeader();
    std::vector<uint8_t> pixels;
    if (rect.width <= 0 || rect.height <= 0) return pixels;
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16. The
    // pack alignment of 4 below makes OpenGL pad the same way.
    const uint64_t row = ((uint64_t)rect.width * 3 + 3) / 4 * 4;
    if (!allocate(pixels, row * rect.height)) return pixels;
    {
        ReadBackState state(4, buffer);
        glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_BGR, GL_UNSIGNED_BYTE,
                     pixels.data());
    }
    header.biSize = 40;
    header.biWidth = rect.width;
    // A positive height means rows from the bottom up, the order in which glReadPixels delivers
    // them, so no flipping is needed.
    header.biHeight = rect.height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = 0;
    header.biSizeImage = (uint32_t)(row * rect.height);
    header.biXPelsPerMeter = 2952;
    header.biYPelsPerMeter = 2592;
    header.biClrUsed = 0;
    header.biClrImportant = 0;
    return pixels;
}

int saveBufferAsBmp(const char* path, const PixelRect& rect) {
    BmpInfoHeader header;
    const std::vector<uint8_t> pixels = readBufferAsBmp(header, rect, GL_FRONT);
    // Covers both an empty rectangle and a buffer that could not be had; no file is written then.
    if (pixels.empty()) return -1;
    return writeBmpFile(path, header, pixels);
}

int saveScreenAsTga(const char* path) {
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int width = viewport[2], height = viewport[3];
    std::vector<uint8_t> pixels;
    if (width <= 0 || height <= 0 || !allocate(pixels, (uint64_t)width * height * 3)) return 0;
    {
        // Alignment 1 packs the rows without padding, matching the size of width * height * 3
        // allocated above.
        ReadBackState state(1, GL_FRONT);
        glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
    }
    return writeTgaFile(path, width, height, pixels);
}
