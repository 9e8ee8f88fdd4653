// Word wrapping of the speech bubble text and the bubble's rectangle; no
// window needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/TextHelpers.h"

namespace {

// Every character 10 pixels wide.
struct Widths {
    int w[256];
    Widths() {
        for (int& x : w) x = 10;
    }
};

// wrapBubbleText gives just the start of each line and their number. A line runs up to the next
// start and the last one to the end of the text, so the space at a break stays at the end of its
// line.
std::vector<std::string> wrap(const std::string& text, int maxWidth) {
    Widths widths;
    int starts[kMaxBubbleLines];
    const int n = wrapBubbleText(text.c_str(), widths.w, maxWidth, starts);
    std::vector<std::string> lines;
    for (int k = 0; k < n; k++) {
        const int end = k + 1 < n ? starts[k + 1] : (int)text.size();
        lines.push_back(text.substr(starts[k], end - starts[k]));
    }
    return lines;
}

}  // namespace

TEST(BubbleWrap, LinesBreakAtSpacesWithinTheWidth) {
    struct Case {
        std::string text;
        int maxWidth;
        std::vector<std::string> lines;
    };
    // With 10 pixels a character, "aaa bbb " is 80 wide: it fits below 90 but not below 75. "aa bb
    // " is exactly 60, so a maximum of 60 breaks it and 61 does not.
    const std::vector<Case> cases = {
        {"fits on one line", 200, {"fits on one line"}},
        {"aaa bbb ccc", 90, {"aaa bbb ", "ccc"}},
        {"aaa bbb ccc ddd", 75, {"aaa ", "bbb ", "ccc ddd"}},
        // A word wider than the maximum stands on a line of its own.
        {"aa enormousword bb", 60, {"aa ", "enormousword ", "bb"}},
        {"enormousword bb cc", 60, {"enormousword ", "bb cc"}},
        {"aa bb enormousword", 65, {"aa bb ", "enormousword"}},
        // A line must stay below the maximum, space included.
        {"aa bb cc", 60, {"aa ", "bb cc"}},
        {"aa bb cc", 61, {"aa bb ", "cc"}},
        {"", 100, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap(c.text, c.maxWidth), c.lines) << "\"" << c.text << "\"";
}

TEST(BubbleWrap, AtMost99Lines) {
    std::string text;
    // "word " is 50 wide, below the maximum of 55, so each word would take a line of its own and
    // 150 words ask for more lines than there are.
    for (int i = 0; i < 150; i++) text += "word ";
    const auto lines = wrap(text, 55);
    ASSERT_EQ((int)lines.size(), kMaxBubbleLines);
    EXPECT_EQ(lines[0], "word ");
    // The first 98 lines use 490 of the 750 characters; nothing of the remaining 260 is dropped.
    EXPECT_EQ(lines.back().size(), text.size() - 98 * 5);  // the rest on the last line
}

TEST(BubbleWrap, RectangleHangsFromTheAnchorByCorner) {
    computeViewForWindow(1280, 730);
    // The scale is read after computeViewForWindow, which has to run first. The expected box is
    // the text width plus u wide and one line higher than its two lines, 3 * h. Corners 1 and 3
    // lie towards lower x, corners 2 and 3 towards lower y.
    const float u = view_cm_scale, h = 0.03f, W = 0.5f + u;
    const TilePoint anchor{0.5f, 0.5f};
    struct Case {
        int corner;
        float x0, y0, x1, y1;
    };
    const std::vector<Case> cases = {
        {0, 0.5f + u, 0.5f + 1.5f * u, 0.5f + u + W, 0.5f + 1.5f * u + 3 * h},
        {1, 0.5f - u - W, 0.5f + 1.5f * u, 0.5f - u, 0.5f + 1.5f * u + 3 * h},
        {2, 0.5f + u, 0.5f - 1.5f * u - 3 * h, 0.5f + u + W, 0.5f - 1.5f * u},
        {3, 0.5f - u - W, 0.5f - 1.5f * u - 3 * h, 0.5f - u, 0.5f - 1.5f * u},
    };
    for (const Case& c : cases) {
        float r[4];
        bubbleRectangle(2, h, 0.5f, anchor, c.corner, r);
        EXPECT_NEAR(r[0], c.x0, 1e-6) << "corner " << c.corner;
        EXPECT_NEAR(r[1], c.y0, 1e-6) << "corner " << c.corner;
        EXPECT_NEAR(r[2], c.x1, 1e-6) << "corner " << c.corner;
        EXPECT_NEAR(r[3], c.y1, 1e-6) << "corner " << c.corner;
    }
}
