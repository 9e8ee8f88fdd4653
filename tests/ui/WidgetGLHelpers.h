// Helpers of the widget window tests: colours within a tolerance and the
// bitmap characters of a feedback capture.
#pragma once

#include <GL/glew.h>

#include <cstdlib>
#include <vector>

#include "support/GLTestWindow.h"

namespace widget_tests {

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
