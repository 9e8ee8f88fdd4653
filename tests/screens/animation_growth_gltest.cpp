// The animation screen's "Tessellating" growth drawn in the shared window:
// at its end the frame is the still tessellation of the same design (the
// copies' colour variants, the art clipped to the copies, a bucket fill in
// the copy's colour), with the art drawn and with art textures, and while
// the growth holds at its end no pixel changes; another animation chosen
// before its first frame replaces it.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <vector>

#include "base/Clock.h"
#include "screens/CMuseumAnimationScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/GLTestWindow.h"
#include "support/ScreenManagerFixture.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/PaintBucketTool.h"
#include "tools/ShapeTools.h"

using namespace testing_support;
using Screen = CMuseumAnimationScreen;

namespace {

class AnimationGrowthDrawing : public RedTileScreenTest {
protected:
    void SetUp() override {
        RedTileScreenTest::SetUp();
        if (HasFatalFailure()) return;
        const float cyan[3] = {0.1f, 0.8f, 0.8f};
        m_redTile->setFillColor(cyan, 1);
        m().setCurrentTile(m_redTile);
        m().showAnimationScreen(false);
        m().deleteMenus();
    }
    void TearDown() override {
        screen().stopAnimation();
        m().setUseArtTextures(m_texturesBefore);
        RedTileScreenTest::TearDown();
    }
    static Screen& screen() { return *static_cast<Screen*>(m().getScreen(CMuseumScreenManager::kAnimationScreen)); }
    // A filled ellipse and a bucket fill whose mask runs well past the key
    // tile (a disc round the unit square's upper left corner).
    static void paintDesign() {
        CToolStack* drawing = m().getCurrentDrawing();
        const float green[3] = {0.1f, 0.7f, 0.2f}, blue[3] = {0.1f, 0.1f, 0.9f};
        filledCircleTool* oval = new filledCircleTool(0.35f, 0.35f, green, 3, false, false);
        oval->setP2(0.65f, 0.6f);
        drawing->pushTool(oval);
        paintBucketTool* bucket = new paintBucketTool(0.2f, 0.8f, blue, 512, 512);
        std::vector<uint8_t> mask(paintBucketTool::kMaskBytes, 0);
        for (int row = 0; row < 512; row++)
            for (int col = 0; col < 512; col++)
                if (col * col + row * row < 300 * 300) mask[row * 64 + col / 8] |= (uint8_t)(0x80 >> (col % 8));
        ASSERT_TRUE(bucket->setMask(mask));
        drawing->pushTool(bucket);
    }
    // Pixels that differ between two grabs inside the content rectangle.
    static int differingInContent(const std::vector<RGB>& a, const std::vector<RGB>& b) {
        const float* c = m().getContentRect();
        int n = 0;
        for (int y = 0; y < GLTestWindow::kHeight; y++)
            for (int x = 0; x < GLTestWindow::kWidth; x++) {
                float wx = 0, wy = 0;
                pixelToWorld(x, y, &wx, &wy);
                const bool in = wx > c[0] + 0.05f && wx < c[2] - 0.05f && wy > c[1] + 0.05f && wy < c[3] - 0.05f;
                if (in && a[y * GLTestWindow::kWidth + x] != b[y * GLTestWindow::kWidth + x]) n++;
            }
        return n;
    }
    bool m_texturesBefore = m().getUseArtTextures();
};

}  // namespace

TEST_F(AnimationGrowthDrawing, TheGrowthEndsOnTheStillTessellationAndHoldsThere) {
    paintDesign();
    if (HasFatalFailure()) return;
    CHeeschBase* tile = m().getCurrentTile();
    for (const bool textured : {false, true}) {
        SCOPED_TRACE(textured ? "art textures" : "art drawn");
        m().setUseArtTextures(textured);
        draw();
        draw();
        const std::vector<RGB> still = grab();
        screen().keyPressed('a', 0, 0, 0);  // "Tessellating"
        draw();                             // starts the growth
        ASSERT_TRUE(tile->m_bGrowing);
        ASSERT_GT(tile->m_lastOrderNumber, 3);
        // The growth stepped on the test clock until every copy is in place.
        for (int i = 0; i < 100000 && tile->m_growthShown < tile->m_lastOrderNumber; i++) {
            advanceClock(250);
            screen().idleStep();
            if (i % 97 == 0) draw();  // frames part way, as the window draws them
        }
        ASSERT_EQ(tile->m_growthShown, (float)tile->m_lastOrderNumber);
        draw();
        const std::vector<RGB> end = grab();
        EXPECT_EQ(differingInContent(still, end), 0) << "the grown tessellation is the still one";
        // The growth holds at its end: time passes, nothing moves.
        for (int i = 0; i < 4; i++) {
            advanceClock(300);
            screen().idleStep();
            draw();
            EXPECT_EQ(differingInContent(end, grab()), 0) << "after " << 300 * (i + 1) << " ms";
        }
        ASSERT_TRUE(tile->m_bGrowing);
        screen().stopAnimation();
    }
}

// "Tessellating" asked for and, before a frame could start it, another
// animation chosen: only that one runs.
TEST_F(AnimationGrowthDrawing, AnAnimationChosenBeforeTheGrowthsFirstFrameReplacesIt) {
    CHeeschBase* tile = m().getCurrentTile();
    draw();
    screen().keyPressed('a', 0, 0, 0);  // "Tessellating"
    screen().keyPressed('b', 0, 0, 0);  // "Big Bang"
    draw();
    draw();
    EXPECT_FALSE(tile->m_bGrowing);
    EXPECT_EQ(screen().getRunningAnimation(), (int)Screen::kBigBang);
    screen().stopAnimation();
    draw();
    EXPECT_FALSE(tile->m_bGrowing);
    EXPECT_EQ(screen().isAnimating(), 0);
}
