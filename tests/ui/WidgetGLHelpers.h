// Helpers of the widget window tests: colours within a tolerance and the
// bitmap characters of a feedback capture.
#pragma once

#include <GL/glew.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/ViewMapping.h"
#include "support/GLTestWindow.h"
#include "ui/CGrid.h"

namespace widget_tests {

// In cell c of a one-row tool palette, after a read-back: the red pixels on
// the band where the selected cell's inset frame lies (an icon may be red
// itself), and the drawn (not white, not red) pixels.
inline void countPaletteCell(testing_support::GLTestWindow& window, const CGrid& g, int c, int& red,
                             int& drawn) {
    red = drawn = 0;
    int x0, y0, x1, y1;
    worldToPixel(g.m_x + c * g.m_cellWidth, g.m_y + g.m_cellHeight, &x0, &y0);
    worldToPixel(g.m_x + (c + 1) * g.m_cellWidth, g.m_y, &x1, &y1);
    for (int y = y0 + 2; y < y1 - 1; y++)
        for (int x = x0 + 2; x < x1 - 1; x++) {
            const testing_support::RGB p = window.pixel(x, y);
            const int edge = std::min(std::min(x - x0, x1 - x), std::min(y - y0, y1 - y));
            if (p.r >= 200 && p.g <= 40 && p.b <= 40) {
                if (edge <= 5) red++;
            } else if (!(p == testing_support::kWhite)) {
                drawn++;
            }
        }
}

inline testing_support::RGB rgbOf(float r, float g, float b) {
    return testing_support::RGB{(unsigned char)(r * 255 + 0.5f), (unsigned char)(g * 255 + 0.5f),
                                (unsigned char)(b * 255 + 0.5f)};
}

// Within 2 levels on every channel (rounding of the frame buffer).
inline ::testing::AssertionResult near(const testing_support::RGB& actual, const testing_support::RGB& expected) {
    if (std::abs(actual.r - expected.r) <= 2 && std::abs(actual.g - expected.g) <= 2 &&
        std::abs(actual.b - expected.b) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << actual << ", expected " << expected;
}

inline std::vector<testing_support::FeedbackVertex> bitmapsOf(
    const std::vector<testing_support::FeedbackRecord>& records) {
    std::vector<testing_support::FeedbackVertex> out;
    for (const auto& r : records)
        if (r.token == GL_BITMAP_TOKEN) out.push_back(r.vertices[0]);
    return out;
}

}  // namespace widget_tests
