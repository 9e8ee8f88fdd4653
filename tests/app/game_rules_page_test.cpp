// The game's "Rules..." page (the info pages of "game_info") shows how the
// isometry game is played: one line of ink on the picture for every line of
// the rules, each as long as that line set in the page's stroke font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/CInfoPages.h"
#include "base/DataFolder.h"
#include "draw/HersheyFont.h"
#include "tools/bitmapTool.h"

namespace {

const char* const kRules[] = {
    "The Dadodaze Zaro Deva",
    "",
    "Rebuild the tessellation from its key tile.",
    "Pick an isometry from the palette, press on a",
    "placed tile to make a copy of it under that",
    "isometry, and drag the copy onto a target cell.",
    "A copy on a target scores its isometry's points;",
    "a copy thrown away costs a penalty.",
    "The level is complete when no target is left."};

// The page sets its lines from x = 20 pixels, 48 pixels apart, at 0.7
// pixels a font unit.
const float kFontScale = 0.7f;
const int kLineStep = 48, kLeft = 20;

struct InkBand {
    int top, bottom, left, right;
};

}  // namespace

TEST(GameRulesPage, ThePageShowsTheGamesRules) {
    const std::string saved = getDataFolder();
    setDataFolder(TILVANO_BUILD_DATA_FOLDER);
    loadSelectedHersheyFont();
    CInfoPages pages(1);
    pages.setInfoFolder("game_info", 1);
    pages.loadDrawings();
    setDataFolder(saved.c_str());
    auto* page = dynamic_cast<bitmapTool*>(pages.pageDrawing());
    ASSERT_NE(page, nullptr);
    const int w = page->getPixelWidth(), h = page->getPixelHeight();
    const uint8_t* px = page->getPixels();
    // Ink: anything but the page's colour (its corner); rows from the top.
    auto ink = [&](int x, int y) {
        const uint8_t* p = px + ((size_t)(h - 1 - y) * w + x) * 4;
        return p[0] != px[0] || p[1] != px[1] || p[2] != px[2];
    };
    std::vector<InkBand> bands;
    bool inBand = false;
    for (int y = 0; y < h; y++) {
        int left = w, right = -1;
        for (int x = 0; x < w; x++)
            if (ink(x, y)) left = std::min(left, x), right = std::max(right, x);
        if (right < 0) {
            inBand = false;
            continue;
        }
        if (!inBand) bands.push_back({y, y, left, right});
        InkBand& b = bands.back();
        b.bottom = y, b.left = std::min(b.left, left), b.right = std::max(b.right, right);
        inBand = true;
    }
    std::vector<int> lines;  // the rules' lines that carry text
    for (int i = 0; i < (int)(sizeof kRules / sizeof kRules[0]); i++)
        if (kRules[i][0]) lines.push_back(i);
    ASSERT_EQ(bands.size(), lines.size()) << "lines of ink on the page";
    // Lines whose letters sit on one baseline: the bands keep the rules'
    // spacing (a blank line leaves a double gap).
    const int first = bands[0].top - lines[0] * kLineStep;
    for (size_t k = 0; k < lines.size(); k++) {
        const char* text = kRules[lines[k]];
        EXPECT_NEAR(bands[k].top, first + lines[k] * kLineStep, 12) << text;
        EXPECT_NEAR(bands[k].left, kLeft, 8) << text;
        EXPECT_NEAR(bands[k].right, kLeft + hersheyStringWidth(text, kFontScale), 12) << text;
        EXPECT_LT(bands[k].right, w - 4) << text << ": runs off the page";
    }
}
