// What a frame cut to a part may leave out: a world rectangle, grown by its
// margin, that lies wholly outside the part.  A frame drawn whole leaves out
// nothing.
#include <gtest/gtest.h>

#include "base/Redisplay.h"
#include "base/ViewMapping.h"

namespace {

// The frame being drawn, cut to a part of window pixels; ended on leaving.
class FramePart {
public:
    FramePart(int x, int y, int w, int h) {
        setFramePartsSupported(true);
        endFrame(m_rect);  // a whole frame first: parts may follow
        planFramePart(x, y, w, h);
        beginFrame();
    }
    ~FramePart() {
        endFrame(m_rect);
        setFramePartsSupported(false);
    }

private:
    int m_rect[4] = {0, 0, 0, 0};
};

}  // namespace

TEST(FramePartMisses, OnlyRectanglesWhollyOutsideThePartWithTheirMarginAreMissed) {
    computeViewForWindow(1280, 730);
    int px = 0, py = 0;
    worldToPixel(0.5f, 0.5f, &px, &py);
    const float pixel = pixelWidthToWorld(1);
    const struct {
        const char* what;
        float l, t, r, b, margin;
        bool missed;
    } cases[] = {
        {"inside the part", 0.5f, 0.5f, 0.5f + 10 * pixel, 0.5f + 10 * pixel, 0, false},
        {"far to the left", 0.1f, 0.5f, 0.2f, 0.6f, 0, true},
        {"far to the left, corners in any order", 0.2f, 0.6f, 0.1f, 0.5f, 0, true},
        {"far above and below", 0.5f, -0.5f, 0.6f, -0.4f, 0, true},
        {"reaching the part only with its margin", 0.5f - 60 * pixel, 0.5f, 0.5f - 30 * pixel, 0.6f,
         40 * pixel, false},
        {"a pixel short of the part", 0.5f - 60 * pixel, 0.5f, 0.5f - 30 * pixel, 0.6f, 27 * pixel, true},
        {"covering the whole part", -1, -1, 2, 2, 0, false},
    };
    {
        // The part: 20 x 20 pixels from the pixel of (0.5, 0.5).
        FramePart part(px, py - 20, 20, 20);
        for (const auto& c : cases) EXPECT_EQ(framePartMisses(c.l, c.t, c.r, c.b, c.margin), c.missed) << c.what;
    }
    // Drawn whole, nothing is missed.
    for (const auto& c : cases) EXPECT_FALSE(framePartMisses(c.l, c.t, c.r, c.b, c.margin)) << c.what;
}
