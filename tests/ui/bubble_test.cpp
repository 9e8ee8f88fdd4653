// The text bubble's close box and the shared strings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/CTextBubble.h"
#include "ui/UIStrings.h"
#include "ui/WidgetTestHelpers.h"

using widget_tests::WidgetTest;

// Needs the default view because the close box is sized and placed in units of u().
class TextBubble : public WidgetTest {};

// A press answers whether it hit the box, and a release answers true only if the press had hit it
// as well. A motion answers true when the highlight stays as it was and false when it changes:
// after a press, leaving gives false, moving on outside gives true, and coming back gives false.
TEST_F(TextBubble, CloseBoxAnswersOnlyAPressAndAReleaseBothInIt) {
    struct Step {
        char kind;  // d press, m motion, u release
        bool inside;
        bool result;
        bool highlighted;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The steps of a case run in order on one new bubble, since each result depends on the press
    // and highlight left by the steps before.
    const std::vector<Case> cases = {
        {"click in the box", {{'d', true, true, true}, {'u', true, true, false}}},
        {"press outside, release inside", {{'d', false, false, false}, {'m', true, true, false}, {'u', true, false, false}}},
        {"leave and come back",
         {{'d', true, true, true}, {'m', false, false, false}, {'m', false, true, false}, {'m', true, false, true},
          {'u', true, true, false}}},
        {"leave and release outside", {{'d', true, true, true}, {'m', false, false, false}, {'u', false, false, false}}},
        {"a second release after closing", {{'d', true, true, true}, {'u', true, true, false}, {'u', true, false, false}}},
    };
    for (const Case& c : cases) {
        CTextBubble bubble(0.5f, 0.5f, "Hello", false);
        bubble.setShowCloseBox(true);
        const float frame[4] = {0, 0, 1, 1};
        // The box is worked out from the frame, given as left, top, right, bottom, so this has to
        // come before getCloseBox is read.
        bubble.placeCloseBox(frame);
        const float* box = bubble.getCloseBox();
        // The first point is the centre of the box, the second lies 0.1 to the right of it.
        const float in[2] = {(box[0] + box[2]) / 2, (box[1] + box[3]) / 2}, out[2] = {box[2] + 0.1f, box[3]};
        for (size_t i = 0; i < c.steps.size(); i++) {
            const Step& s = c.steps[i];
            const float* p = s.inside ? in : out;
            bool r = false;
            if (s.kind == 'd') r = bubble.mouseDown(p[0], p[1]);
            if (s.kind == 'm') r = bubble.mouseMotion(p[0], p[1]);
            if (s.kind == 'u') r = bubble.mouseUp(p[0], p[1]);
            EXPECT_EQ(r, s.result) << c.name << " step " << i;
            EXPECT_EQ(bubble.isCloseHighlighted(), s.highlighted) << c.name << " step " << i;
        }
    }
}

// The box is a square of side u/2, set in by u/2 from the right edge and u/4 from the top; y grows
// downwards. With the right edge at 0.5 it spans 0.5 - u to 0.5 - u/2.
TEST_F(TextBubble, CloseBoxSitsInsideTheBubblesTopRightCornerAndCountsItsBorders) {
    CTextBubble bubble(0, 0, "", true);
    const float frame[4] = {0, 0.5f, 0.5f, 0.7f};
    bubble.placeCloseBox(frame);
    const float* box = bubble.getCloseBox();
    EXPECT_NEAR(box[2], 0.5f - u() / 2, 1e-6);
    EXPECT_NEAR(box[0], 0.5f - u(), 1e-6);
    EXPECT_NEAR(box[1], 0.5f + u() / 4, 1e-6);
    EXPECT_NEAR(box[3], 0.5f + 3 * u() / 4, 1e-6);
    EXPECT_FALSE(bubble.mouseDown(box[0], box[1]));  // not shown: not hit-tested
    bubble.setShowCloseBox(true);
    EXPECT_TRUE(bubble.mouseDown(box[0], box[1]));
    EXPECT_TRUE(bubble.mouseDown(box[2], box[3]));
}

TEST_F(TextBubble, TextIsCutTo255Characters) {
    const std::string text(300, 'w');
    CTextBubble bubble(0, 0, text.c_str(), false);
    EXPECT_EQ(std::strlen(bubble.getText()), 255u);
    // A null text empties the bubble; the earlier text must not stay.
    bubble.setText(nullptr);
    EXPECT_STREQ(bubble.getText(), "");
}

TEST(UIStrings, KnownIdsGiveTheirTextsAndOthersTheErrorText) {
    struct Case {
        int id;
        const char* text;
    };
    // Ids 0 and 28 lie next to the lowest and highest ids that have a text here, 1 and 27.
    const Case cases[] = {{0, "Error String Not Found!!!"},
                          {28, "Error String Not Found!!!"},
                          {-5, "Error String Not Found!!!"},
                          {1, "https://www.tilvano.example/"},
                          {2, "Step 1: Choose a base shape for your tile."},
                          {11, "Step 5:  Animate Your Tessellation"},
                          {14, "Tessellating"},
                          {21, " "},
                          {27, "Morph Editor"}};
    for (const Case& c : cases) {
        char out[100];
        getUIString(c.id, out, sizeof out);
        EXPECT_STREQ(out, c.text) << c.id;
    }
    char address[100];
    getUIString(1, address, sizeof address);
    EXPECT_NE(std::strstr(address, "tilvano"), nullptr);
}

// The length counts the terminator: 5 bytes hold all of "Undo", 4 leave room for "Und", and 1
// holds the terminator alone.
TEST(UIStrings, TheCopyIsAlwaysTerminatedWithinItsLength) {
    struct Case {
        int len;
        const char* text;
    };
    // "Undo" has 4 characters.
    const Case cases[] = {{5, "Undo"}, {4, "Und"}, {2, "U"}, {1, ""}};
    for (const Case& c : cases) {
        char out[8];
        // The fill makes a stray write visible: after the call, the byte at index len must still
        // be 'x'.
        std::memset(out, 'x', sizeof out);
        getUIString(9, out, c.len);
        EXPECT_STREQ(out, c.text) << c.len;
        EXPECT_EQ(out[c.len], 'x') << "nothing written beyond len " << c.len;
    }
    // With length 0 not even a terminator may be written, so a single byte is enough to check.
    char untouched = 'x';
    getUIString(9, &untouched, 0);
    EXPECT_EQ(untouched, 'x');
}
