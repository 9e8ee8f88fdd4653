// Animations keep their pace when the frames come slowly: a timer callback
// that comes late runs the ticks fallen due since the last one, and the one
// frame after them shows what the same ticks with a frame after each show.
// Driven as the main loop drives it, on a test clock: the callback's ticks
// (runDueAnimationTicks), then a frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "app/AppMain.h"
#include "base/ViewMapping.h"
#include "draw/CAnimationTimer.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CMuseumTileEditScreen.h"
#include "support/GLTestWindow.h"
#include "support/ScreenManagerFixture.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using namespace testing_support;

namespace {

using Manager = CMuseumScreenManager;

const uint64_t kTickMs = 17;

class SlowFrames : public ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        // The ticks must not load the program's slides.
        m_idlePendingBefore = first_idle_pending;
        first_idle_pending = false;
    }
    void TearDown() override {
        if (CMuseumScreens* s = m().getScreen(Manager::kTileEditScreen)) {
            if (tileEdit().getShowOneTile()) m().managerKeyPressed('~', 0, 0, 0);
            s->stopAnimation();
        }
        first_idle_pending = m_idlePendingBefore;
        ScreenManagerTest::TearDown();
    }
    static CMuseumTileEditScreen& tileEdit() {
        return *static_cast<CMuseumTileEditScreen*>(m().getScreen(Manager::kTileEditScreen));
    }
    static bool flying() { return tileEdit().getAnimationTimer() != nullptr; }
    // A hash of the frame's pixels.
    uint64_t frameHash() {
        uint64_t h = 1469598103934665603ull;
        for (const RGB& p : grab()) {
            for (unsigned char c : {p.r, p.g, p.b}) h = (h ^ c) * 1099511628211ull;
        }
        return h;
    }
    // The flight of "Key Tile" / "Tessellated" from the tessellation into
    // the key tile, with callbacks `ticksApart` ticks apart and a frame after
    // each; answers the frames' hashes by the ticks run before them.
    std::map<int, uint64_t> flyIntoTheKeyTile(uint64_t ticksApart, int* frames) {
        std::map<int, uint64_t> shown;
        // A callback behind the last one runs one tick and starts the pace.
        EXPECT_EQ(runDueAnimationTicks(0), 1);
        EXPECT_FALSE(flying());
        m().managerKeyPressed('~', 0, 0, 0);
        EXPECT_TRUE(flying());
        int ticks = 0;
        *frames = 0;
        for (uint64_t now = 0; flying() && ticks < 1000;) {
            now += ticksApart * kTickMs;
            const int ran = runDueAnimationTicks(now);
            EXPECT_EQ(ran, (int)ticksApart);
            ticks += ran;
            draw();
            ++*frames;
            shown[ticks] = frameHash();
        }
        EXPECT_FALSE(flying()) << "the flight never ended";
        EXPECT_TRUE(tileEdit().getShowOneTile());
        return shown;
    }
    bool m_idlePendingBefore = false;
};

TEST_F(SlowFrames, TheKeyTileFlightEndsInFewerFramesWithTheSamePictures) {
    CHeeschBase* tile = createHeeschTile(4040);
    ASSERT_NE(tile, nullptr);
    tile->updateTile();
    m().setCurrentTile(tile);
    m().showTileEditScreen();
    m().deleteMenus();
    draw();
    ASSERT_FALSE(tileEdit().getShowOneTile());
    ASSERT_FALSE(flying());

    // A frame after every tick, as when the frames keep pace.
    int framesAtPace = 0;
    const std::map<int, uint64_t> atPace = flyIntoTheKeyTile(1, &framesAtPace);
    ASSERT_GT(framesAtPace, 100) << "the flight is some 134 ticks";
    std::set<uint64_t> pictures;
    for (const auto& frame : atPace) pictures.insert(frame.second);
    ASSERT_GT(pictures.size(), 50u) << "the copies do not fly";
    // Back to the tessellation.
    m().managerKeyPressed('~', 0, 0, 0);
    for (int i = 0; i < 1000 && flying(); i++) runDueAnimationTicks(0);
    ASSERT_FALSE(flying());
    ASSERT_FALSE(tileEdit().getShowOneTile());
    draw();

    // Frames five ticks long: the callbacks come late, and each runs the
    // five ticks that fell due.
    const uint64_t kSlow = 5;
    int slowFrames = 0;
    const std::map<int, uint64_t> slow = flyIntoTheKeyTile(kSlow, &slowFrames);
    EXPECT_LE(slowFrames * (int)kSlow, framesAtPace + (int)kSlow);
    EXPECT_LT(slowFrames, framesAtPace / 4) << "the flight took a frame a tick";
    // Each slow frame shows what the frame after as many ticks showed; past
    // the flight's end, its last picture.
    const int last = atPace.rbegin()->first;
    for (const auto& frame : slow) {
        const int ticks = frame.first < last ? frame.first : last;
        ASSERT_EQ(atPace.count(ticks), 1u);
        EXPECT_EQ(frame.second, atPace.at(ticks)) << "the frame after " << frame.first << " ticks differs";
    }
}

}  // namespace
