// paintBucketTool: a region of the tile's 512 x 512 picture filled in the
// paint colour, kept as a one-bit mask (rows of 64 bytes, row 0 at the top,
// the leftmost pixel in each byte's most significant bit).
//
// Record extras after the base record: "%d %d\n" the mask size, always
// "512 512"; the mask as packed text without inner line ends (from version
// 14; before it 32,768 raw hexadecimal pairs); "\n".  The reader requires
// that size and exactly 32,768 mask bytes.
//
// selectionRectTool: the dashed rectangle kept aside for screen grabs.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/CDrawTool.h"

class paintBucketTool : public CDrawTool {
public:
    static constexpr int kMaskSide = 512;
    static constexpr size_t kMaskBytes = (size_t)kMaskSide * kMaskSide / 8;

    // A bucket without a mask (the form a reader fills from the record);
    // the mask's sides are both `height`.
    paintBucketTool(float x, float y, const float rgb[3], int width, int height);

    void writeTool(FILE* file) override;
    bool readTool(FILE* file, int version) override;

    bool hasMask() const { return !m_mask.empty(); }
    const std::vector<uint8_t>& getMask() const { return m_mask; }
    // A mask of kMaskBytes bytes (other sizes are refused).
    bool setMask(const std::vector<uint8_t>& mask);
    int getMaskWidth() const { return m_width; }
    int getMaskHeight() const { return m_height; }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_mask;
};

class selectionRectTool : public CDrawTool {
public:
    selectionRectTool(float x, float y, const float rgb[3], float width, bool constrain,
                      bool fromCentre);
    // rectFromDrag's rectangle, white under a black 0x0F0F dash.
    void drawShape() override;
};
