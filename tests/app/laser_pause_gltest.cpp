// The design screen's laser-cutter animation held: the frame says "Laser
// paused, press space bar to resume." near the window's lower edge, and
// space there holds and resumes the cut, as "Pause" and "Resume" do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppMain.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "app/LaserAnimationCommands.h"
#include "base/CRectF.h"
#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "export/CLaserCutAnimation.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"
#include "ui/DesignPaneSettings.h"

using namespace testing_support;

namespace {

const std::string kBuildData = TILVANO_BUILD_DATA_FOLDER;

class LaserPause : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        m_saved = getDataFolder();
        setDataFolder(kBuildData.c_str());
        screen_mode = kDesignScreenMode;
        laser_material_counter = 0;
        ASSERT_TRUE(setTileType(4010));
        current_tile->updateTile();
    }
    void TearDown() override {
        stopLaserAnimation();
        drawLaserAnimationFrame(view());  // frees the pictures
        laser_animation_paused = false;
        delete current_tile;
        current_tile = nullptr;
        setDataFolder(m_saved.c_str());
        GLTest::TearDown();
    }
    static CRectF view() { return CRectF(view_left, view_top, view_right, view_bottom); }
    // Pixels of the strip where the pause text stands (from 15 units right
    // of the window's left edge, its baseline 2 units above the lower
    // edge) that differ between two frames.
    int differInTextStrip(const std::vector<RGB>& a, const std::vector<RGB>& b) {
        const float s = view_cm_scale;
        int x0, y0;
        worldToPixel(view_left + 15 * s, view_bottom - 2 * s, &x0, &y0);
        int n = 0;
        for (int y = y0 - 4; y < y0 + 20; y++)
            for (int x = x0; x < x0 + 360 && x < GLTestWindow::kWidth; x++) {
                const size_t i = (size_t)y * GLTestWindow::kWidth + (size_t)x;
                if (i < a.size() && a[i] != b[i]) n++;
            }
        return n;
    }
    std::vector<RGB> frame() {
        window().clearToWhite();
        EXPECT_TRUE(drawLaserAnimationFrame(view()));
        readBack();
        return window().pixels();
    }
    std::string m_saved;
};

}  // namespace

TEST_F(LaserPause, APausedCutSaysSoAndSpaceResumesIt) {
    processCommand(453);
    CLaserCutAnimation* a = current_tile->m_laserAnimation;
    ASSERT_NE(a, nullptr);
    a->setProgress(3.5f);  // in the middle of a cut
    const std::vector<RGB> running = frame();
    dispatchKey(' ', 0, 0, 0);
    EXPECT_TRUE(laser_animation_paused);
    const std::vector<RGB> paused = frame();
    EXPECT_GT(differInTextStrip(running, paused), 150) << "the pause text shows";
    dispatchKey(' ', 0, 0, 0);
    EXPECT_FALSE(laser_animation_paused);
    EXPECT_EQ(differInTextStrip(running, frame()), 0) << "and goes with the pause";
    // "Pause" (459) holds it as space does.
    processCommand(459);
    EXPECT_TRUE(laser_animation_paused);
    EXPECT_EQ(differInTextStrip(paused, frame()), 0);
    expectDrawingConventions("laser paused");
}

TEST_F(LaserPause, WithoutACutSpaceDoesNothing) {
    ASSERT_EQ(current_tile->m_laserAnimation, nullptr);
    dispatchKey(' ', 0, 0, 0);
    EXPECT_FALSE(laser_animation_paused);
    EXPECT_EQ(current_tile->m_laserAnimation, nullptr);
}
