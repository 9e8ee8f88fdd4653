#include "tools/PaintBucketTool.h"

#include <GL/glew.h>

#include <cstring>

#include "tools/PackedPixels.h"
#include "tools/ToolFactory.h"

namespace {

int hexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The early form: two hexadecimal digits per byte, nothing between them.
bool readRawHexMask(FILE* file, std::vector<uint8_t>& out) {
    for (uint8_t& b : out) {
        const int hi = hexValue(std::getc(file));
        const int lo = hexValue(std::getc(file));
        if (hi < 0 || lo < 0) return false;
        b = (uint8_t)(hi * 16 + lo);
    }
    return true;
}

}  // namespace

paintBucketTool::paintBucketTool(float x, float y, const float rgb[3], int, int height)
    : CDrawTool(x, y, rgb, 1.0f, false, false), m_width(height), m_height(height) {
    m_type = kPaintBucketToolType;
    m_bSelected = 0;
    m_bRaster = 1;
}

bool paintBucketTool::setMask(const std::vector<uint8_t>& mask) {
    if (mask.size() != kMaskBytes) return false;
    m_mask = mask;
    m_width = m_height = kMaskSide;
    return true;
}

void paintBucketTool::writeTool(FILE* file) {
    CDrawTool::writeTool(file);
    // Every bucket is drawn from a 512 x 512 mask; one without a mask is
    // written as an empty one, which draws the same (nothing).
    std::fprintf(file, "%d %d\n", kMaskSide, kMaskSide);
    const std::vector<uint8_t> empty(m_mask.empty() ? kMaskBytes : 0, 0);
    if (!stuffHexBitsBuffer(file, m_mask.empty() ? empty.data() : m_mask.data(), kMaskBytes,
                            nullptr))
        setToolWriteError("a paint bucket's mask could not be compressed");
    std::fprintf(file, "\n");
}

bool paintBucketTool::readTool(FILE* file, int version) {
    if (!readBaseRecord(file, version)) return false;
    int w = 0, h = 0;
    if (std::fscanf(file, "%d %d", &w, &h) != 2)
        return setToolReadError("a paint bucket record is cut short before its mask size");
    if (w != kMaskSide || h != kMaskSide)
        return setToolReadError("a paint bucket mask is not 512 x 512 pixels");
    if (!skipLineEnd(file)) return setToolReadError("a paint bucket record has a bad line end");
    std::vector<uint8_t> mask(kMaskBytes, 0);
    if (version < 14) {
        if (!readRawHexMask(file, mask))
            return setToolReadError("a paint bucket mask is cut short or holds a non-hex digit");
    } else if (!readPackedBytes(file, kMaskBytes, mask)) {
        return false;
    }
    if (!skipLineEnd(file)) return setToolReadError("a paint bucket record has a bad line end");
    m_width = w;
    m_height = h;
    m_mask.swap(mask);
    m_bSelected = 0;
    return true;
}

selectionRectTool::selectionRectTool(float x, float y, const float rgb[3], float width,
                                     bool constrain, bool fromCentre)
    : CDrawTool(x, y, rgb, width, constrain, fromCentre) {
    m_type = kSelectionRectToolType;
}

void selectionRectTool::drawShape() {
    float x, y, w, h;
    rectFromDrag(x, y, w, h);
    const GLboolean smooth = glIsEnabled(GL_LINE_SMOOTH);
    glDisable(GL_LINE_SMOOTH);
    auto outline = [&] {
        glBegin(GL_LINE_LOOP);
        glVertex2f(x, y);
        glVertex2f(x + w, y);
        glVertex2f(x + w, y + h);
        glVertex2f(x, y + h);
        glEnd();
    };
    glColor3f(1, 1, 1);
    outline();
    glColor3f(0, 0, 0);
    glLineWidth(1);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x0F0F);
    outline();
    glDisable(GL_LINE_STIPPLE);
    if (smooth) glEnable(GL_LINE_SMOOTH);
}
