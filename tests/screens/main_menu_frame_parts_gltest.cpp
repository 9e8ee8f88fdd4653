// The main menu's growth drawn in part: while only the next copy moves into
// place, a frame lays the placed copies kept from the frame before and draws
// the moving copy over them.  What the window then shows (every part laid
// over the frames before) must be what a frame drawn whole shows, and
// anything else that changes the picture must bring a whole frame at once.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/Clock.h"
#include "base/DataFolder.h"
#include "base/Redisplay.h"
#include "base/ViewMapping.h"
#include "screens/CMuseumMainMenu.h"
#include "support/ScreenManagerFixture.h"
#include "tile/heesch_base.h"

using namespace testing_support;

namespace {

class MainMenuFrameParts : public ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        m().showMainMenu();
        m().deleteMenus();
        // The slides the build makes, whichever the menu read before.
        menu()->loadSlidesAndBubble(TILVANO_BUILD_DATA_FOLDER);
        setFramePartsSupported(true);
    }
    void TearDown() override {
        setFramePartsSupported(false);
        menu()->loadSlidesAndBubble(getDataFolder());
        ScreenManagerTest::TearDown();
    }

public:
    using ScreenManagerTest::m;
    CMuseumMainMenu* menu() {
        return static_cast<CMuseumMainMenu*>(m().getScreen(CMuseumScreenManager::kMainMenuScreen));
    }
    // One frame as the shell draws and shows it, at the window's size or
    // another: the window keeps what was shown outside a part.  Answers
    // whether it was shown in part.
    bool frame(int width = GLTestWindow::kWidth, int height = GLTestWindow::kHeight) {
        beginFrame();
        int planned[4];
        const bool cut = framePartPlanned(planned);
        if (cut) {
            // The shell does not clear a part: here it is filled with a
            // colour the menu never shows, which stays where the menu fails
            // to draw.
            glScissor(planned[0], planned[1], planned[2], planned[3]);
            glEnable(GL_SCISSOR_TEST);
            glClearColor(1, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glClearColor(1, 1, 1, 1);
        } else {
            window().clearToWhite();
        }
        viewWindowOfSize(width, height);
        m().drawCurrentScreen(width, height, view_left, view_top, view_right, view_bottom);
        glDisable(GL_SCISSOR_TEST);
        int part[4];
        const bool inPart = endFrame(part);
        m_partPixels = inPart ? (long)part[2] * part[3] : 0;
        readBack();
        const std::vector<RGB> drawn = grab();
        if (!inPart || m_shown.size() != drawn.size()) {
            m_shown = drawn;
            return inPart;
        }
        for (int y = part[1]; y < part[1] + part[3]; y++)
            for (int x = part[0]; x < part[0] + part[2]; x++)
                m_shown[y * GLTestWindow::kWidth + x] = drawn[y * GLTestWindow::kWidth + x];
        return true;
    }
    // Pixels where the window differs from a frame of the same moment drawn
    // whole (which is then what it shows).
    int staleAgainstWholeFrame() {
        const std::vector<RGB> shown = m_shown;
        requestWholeFrame();
        EXPECT_FALSE(frame());
        int differing = 0;
        for (size_t i = 0; i < shown.size(); i++) differing += shown[i] != m_shown[i];
        return differing;
    }
    // Ticks the menu until it asks for a frame, and draws that frame.
    bool tickToFrame() {
        for (int i = 0; i < 500; i++) {
            advanceClock();
            if (menu()->idleStep()) return frame();
        }
        ADD_FAILURE() << "the main menu asked for no frame";
        return false;
    }
    CHeeschBase* growingTile() {
        frame();
        CHeeschBase* tile = m().getCurrentTile();
        EXPECT_TRUE(tile && tile->m_bGrowing) << "the main menu shows no growing slide";
        return tile && tile->m_bGrowing ? tile : nullptr;
    }

    std::vector<RGB> m_shown;
    long m_partPixels = 0;  // the last frame's part, 0 when it was shown whole
};

}  // namespace

TEST_F(MainMenuFrameParts, AfterFramesInPartTheWindowShowsWhatAWholeFrameShows) {
    CHeeschBase* tile = growingTile();
    ASSERT_NE(tile, nullptr);
    const unsigned long partsBefore = menu()->getFramePartsDrawn();
    int parts = 0, checks = 0;
    // Through the moves of several copies, the landings and the waits
    // between them; now and then the window is held against a whole frame.
    for (int f = 0; f < 400 && tile->m_growthShown < 2.5f; f++) {
        parts += tickToFrame();
        if (f % 25 == 24) {
            EXPECT_EQ(staleAgainstWholeFrame(), 0) << "frame " << f << " at step " << tile->m_growthShown;
            checks++;
        }
    }
    EXPECT_GE(tile->m_growthShown, 2.5f) << "the growth did not get far";
    EXPECT_EQ(staleAgainstWholeFrame(), 0);
    EXPECT_GT(checks, 3);
    EXPECT_GT(parts, 60) << "the frames were drawn whole: nothing here was drawn in part";
    EXPECT_EQ(menu()->getFramePartsDrawn() - partsBefore, (unsigned long)parts);
}

// Every slide's moves (translations, turns, glides and reflections, with
// their hands and symbols), each drawn in parts that hold only where the
// moving copy was and is: a part misses no pixel the move changes, and the
// parts together cover a small share of what the frames would redraw
// whole.
TEST_F(MainMenuFrameParts, EverySlidesMovesDrawnInSmallPartsShowWhatWholeFramesShow) {
    ASSERT_NE(growingTile(), nullptr);
    const int slides = 16;
    long partPixels = 0;
    int parts = 0;
    for (int slide = 0; slide < slides; slide++) {
        SCOPED_TRACE(testing::Message() << "slide " << slide);
        CHeeschBase* tile = growingTile();
        ASSERT_NE(tile, nullptr);
        // Through the first copies' moves, held against a whole frame now
        // and then.
        for (int f = 0; f < 120 && tile->m_growthShown < 3.5f; f++) {
            if (tickToFrame()) {
                parts++;
                partPixels += m_partPixels;
            }
            if (f % 30 == 29) {
                EXPECT_EQ(staleAgainstWholeFrame(), 0) << "at step " << tile->m_growthShown;
            }
        }
        EXPECT_EQ(staleAgainstWholeFrame(), 0) << "at step " << tile->m_growthShown;
        menu()->keyPressed(129, 0, 0, 0);
    }
    ASSERT_GT(parts, 10 * slides) << "the frames were drawn whole";
    const long window = (long)GLTestWindow::kWidth * GLTestWindow::kHeight;
    EXPECT_LT(partPixels / parts, window / 4) << "a part redraws most of the window";
}

// A copy that lands changes the placed copies by itself alone: its frame is
// drawn in part too, small, and from then on the parts lay the placed
// copies with it, in every slide's first landings.
TEST_F(MainMenuFrameParts, ALandingCopysFrameIsDrawnInPartAndShowsWhatAWholeFrameShows) {
    ASSERT_NE(growingTile(), nullptr);
    const long window = (long)GLTestWindow::kWidth * GLTestWindow::kHeight;
    int landings = 0;
    for (int slide = 0; slide < 6; slide++) {
        SCOPED_TRACE(testing::Message() << "slide " << slide);
        CHeeschBase* tile = growingTile();
        ASSERT_NE(tile, nullptr);
        for (int f = 0; f < 400 && tile->m_growthShown < 3.5f; f++) {
            const int placedBefore = (int)tile->m_growthShown;
            const bool inPart = tickToFrame();
            if ((int)tile->m_growthShown != placedBefore + 1 || placedBefore < 1) continue;
            landings++;
            EXPECT_TRUE(inPart) << "landing at step " << tile->m_growthShown << " drawn whole";
            EXPECT_LT(m_partPixels, window / 4) << "a landing redraws most of the window";
            EXPECT_EQ(staleAgainstWholeFrame(), 0) << "landing at step " << tile->m_growthShown;
            // The next copy's frames lay the placed copies with the landed one.
            bool nextInPart = false;
            for (int g = 0; g < 200 && !nextInPart; g++) nextInPart = tickToFrame();
            EXPECT_TRUE(nextInPart);
            for (int g = 0; g < 10; g++) tickToFrame();
            EXPECT_EQ(staleAgainstWholeFrame(), 0) << "after the landing, at step " << tile->m_growthShown;
        }
        menu()->keyPressed(129, 0, 0, 0);
    }
    EXPECT_GE(landings, 6 * 2);
}

TEST_F(MainMenuFrameParts, WhatElseChangesThePictureShowsWholeInTheVeryNextFrame) {
    const float u = view_cm_scale;
    const float red[3] = {0.9f, 0.1f, 0.1f};
    const struct {
        const char* what;
        std::function<int(MainMenuFrameParts&)> change;  // the window's width after it
    } cases[] = {
        // Input, an exposure, a menu or a dialog: the shell asks for it.
        {"the shell's request", [](MainMenuFrameParts&) { requestWholeFrame(); return GLTestWindow::kWidth; }},
        {"a press on the content (the next slide)",
         [u](MainMenuFrameParts& t) {
             t.m().mouseDown((view_left + view_right) / 2, view_top + 8 * u, 0);
             t.m().mouseUp((view_left + view_right) / 2, view_top + 8 * u);
             return GLTestWindow::kWidth;
         }},
        {"the space key (pause)",
         [](MainMenuFrameParts& t) { t.menu()->keyPressed(' ', 0, 0, 0); return GLTestWindow::kWidth; }},
        {"a colour of the tile",
         [&red](MainMenuFrameParts& t) { t.m().getCurrentTile()->setFillColor(red, 0); return GLTestWindow::kWidth; }},
        {"a narrower window", [](MainMenuFrameParts&) { return GLTestWindow::kWidth - 160; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(growingTile(), nullptr);
        // The growth under way, its frames drawn in part.
        bool inPart = false;
        for (int f = 0; f < 200 && !inPart; f++) inPart = tickToFrame();
        ASSERT_TRUE(inPart);
        const int width = c.change(*this);
        // The tick that follows, and the frame it or the change asks for.
        advanceClock();
        menu()->idleStep();
        EXPECT_FALSE(frame(width)) << "drawn in part";
        // What a frame of the same moment drawn whole shows.
        const std::vector<RGB> shown = m_shown;
        requestWholeFrame();
        frame(width);
        int differing = 0;
        for (size_t i = 0; i < shown.size(); i++) differing += shown[i] != m_shown[i];
        EXPECT_EQ(differing, 0);
        if (menu()->isPaused()) menu()->keyPressed(' ', 0, 0, 0);
        viewWindowOfSize(GLTestWindow::kWidth, GLTestWindow::kHeight);
    }
}

// The main menu is made to be left running for hours, and Mesa's software
// renderer keeps some vertex memory each time GL's feedback mode is walked
// (the main menu once measured its moving copy so in every frame, and grew
// by some 17 MB a minute): the growth's frames, in part or whole, through
// slide after slide, never set a feedback buffer.
TEST_F(MainMenuFrameParts, GrowthFramesThroughSlidesNeverWalkFeedbackMode) {
    ASSERT_NE(growingTile(), nullptr);
    static GLfloat mark[4];  // outlives the test: GL keeps the pointer
    glFeedbackBuffer(4, GL_2D, mark);
    auto feedbackBuffer = [] {
        GLvoid* p = nullptr;
        glGetPointerv(GL_FEEDBACK_BUFFER_POINTER, &p);
        return p;
    };
    ASSERT_EQ(feedbackBuffer(), (GLvoid*)mark);
    int framesInPart = 0;
    for (int key : {129, 129, 128}) {
        menu()->keyPressed(key, 0, 0, 0);
        frame();  // the new slide's growth starts as it is drawn
        for (int f = 0; f < 30; f++) framesInPart += tickToFrame();
    }
    EXPECT_EQ(feedbackBuffer(), (GLvoid*)mark);
    EXPECT_GT(framesInPart, 30) << "the frames were drawn whole";
}
