// The shell's commands that cross from one view to another, without a
// window: saving and opening the design screen's document from the
// explorer, entering the design screen (784) from a full-screen slide
// show, and the slide show's demonstration script (520 on every slide,
// 525 ending the show).
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/AppMain.h"
#include "app/CDemoScript.h"
#include "app/CSlideList.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "app/ShellTestFixture.h"
#include "base/Clock.h"
#include "base/FullScreenFlag.h"
#include "draw/CTransformColorMaps.h"
#include "platform/DialogScript.h"
#include "support/TestSupport.h"
#include "tile/heesch_base.h"

using platform::Answer;
using platform::DialogScript;

namespace {

const std::string kSlides = std::string(TILVANO_BUILD_DATA_FOLDER) + "mainMenuSlides";

class ViewSwitchCommands : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_colours.copySettingsFrom(colorVariants);
        m_folder = testing_support::freshTempFolder("viewswitch");
        first_idle_pending = false;  // the tick must not load the program's slides
        ASSERT_TRUE(setTileType(4010));
        current_tile->updateTile();
    }
    void TearDown() override {
        if (demo_script) processCommand(525);
        slideList().stopAutoAdvance();
        slideList().loadPaths({});
        full_screen_on = false;
        colorVariants.copySettingsFrom(m_colours);
        const std::string cmd = "rm -rf '" + m_folder + "'";
        (void)std::system(cmd.c_str());
        ShellTest::TearDown();
    }
    std::string file(const std::string& name) const { return m_folder + "/" + name; }
    // One tick, and what the frame drawn after it does for the tile: the
    // history replay waits for its changes to be taken in.
    static void tick() {
        runAnimationTick();
        if (current_tile && current_tile->m_bGeometryChanged) current_tile->updateTile();
    }

    CTransformColorMaps m_colours;
    std::string m_folder;
};

}  // namespace

TEST_F(ViewSwitchCommands, TheExplorerSavesAndOpensTheDesignScreensDocument) {
    Matrix3x3 m;
    current_tile->flipTile(true, m, true);
    markDocumentModified();
    screen_mode = kExplorerMode;
    DialogScript::push(Answer::Ok, file("design.txt"));
    processCommand(750);
    EXPECT_FALSE(testing_support::readWholeFile(file("design.txt")).empty()) << "750 saved nothing";
    EXPECT_FALSE(documentHasUnsavedChanges());
    EXPECT_EQ(screen_mode, kExplorerMode) << "saving stays in the explorer";

    // Another design with unsaved work: opening asks first, and No changes
    // nothing, not even the view.
    ASSERT_TRUE(setTileType(4040));
    CHeeschBase* const other = current_tile;
    markDocumentModified();
    DialogScript::clear();
    DialogScript::push(Answer::No);
    processCommand(751);
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].caption, "Open File");
    EXPECT_EQ(current_tile, other);
    EXPECT_TRUE(documentHasUnsavedChanges());
    EXPECT_EQ(screen_mode, kExplorerMode);

    // Yes, then the file: the saved design is shown on the design screen.
    show_tessellation = true;
    DialogScript::clear();
    DialogScript::push(Answer::Yes);
    DialogScript::push(Answer::Ok, file("design.txt"));
    processCommand(751);
    ASSERT_NE(current_tile, nullptr);
    EXPECT_EQ(current_tile->getTileType(), 4010);
    EXPECT_FALSE(documentHasUnsavedChanges());
    EXPECT_EQ(screen_mode, kDesignScreenMode);
    EXPECT_FALSE(show_tessellation) << "the design screen starts with its single tile";
}

TEST_F(ViewSwitchCommands, EnteringTheDesignScreenLeavesFullScreenAndEndsTheSlideShow) {
    slideList().loadSlideFolder(kSlides);
    ASSERT_TRUE(slideList().startAutoAdvance());
    processCommand(603);
    processCommand(520);
    ASSERT_NE(demo_script, nullptr);
    full_screen_on = true;
    screen_mode = kExplorerMode;
    processCommand(784);
    EXPECT_EQ(screen_mode, kDesignScreenMode);
    EXPECT_FALSE(full_screen_on);
    EXPECT_FALSE(slideList().isAutoAdvancing());
    EXPECT_EQ(demo_script, nullptr);
    EXPECT_FALSE(show_tessellation);
}

TEST_F(ViewSwitchCommands, TheSlideShowPlaysTheScriptOnEverySlideUntil525EndsIt) {
    slideList().loadSlideFolder(kSlides);
    ASSERT_GE(slideList().getSlideCount(), 2);
    processCommand(603);
    processCommand(418);
    ASSERT_TRUE(slideList().isAutoAdvancing());
    CHeeschBase* const before = current_tile;
    // The first advance is due at once: the tick shows the first slide and
    // starts script 3 on it.
    tick();
    EXPECT_NE(current_tile, before);
    EXPECT_EQ(slideList().getCurrentIndex(), 0);
    ASSERT_NE(demo_script, nullptr);
    EXPECT_EQ(demo_script->getScriptNumber(), 3);
    // The finished script holds the show on this slide until the advance is
    // due; it does not end the show.
    for (int i = 0; i < 2000 && !demo_script->isFinished(); i++) tick();
    ASSERT_TRUE(demo_script->isFinished());
    tick();
    EXPECT_TRUE(slideList().isAutoAdvancing());
    // The next slide starts the script chosen by then.
    processCommand(604);
    for (int i = 0; i < 2000 && slideList().getCurrentIndex() == 0; i++) tick();
    EXPECT_EQ(slideList().getCurrentIndex(), 1);
    ASSERT_NE(demo_script, nullptr);
    EXPECT_EQ(demo_script->getScriptNumber(), 4);
    EXPECT_TRUE(slideList().isAutoAdvancing());
    // 525 ends the script and the show with it.
    processCommand(525);
    EXPECT_EQ(demo_script, nullptr);
    EXPECT_FALSE(slideList().isAutoAdvancing());
    for (int i = 0; i < 200; i++) tick();
    EXPECT_EQ(slideList().getCurrentIndex(), 1) << "the show went on after 525";
}

// The arrows on the free design screen step the main menu's slides (at
// zoom 1): with unsaved work the question names the design a slide would
// replace, by its file or, for one in no file yet, its type; No keeps it.
TEST_F(ViewSwitchCommands, TheArrowsSlideQuestionNamesTheDesign) {
    slideList().loadSlideFolder(kSlides);
    ASSERT_GE(slideList().getSlideCount(), 2);
    struct Case {
        int key;
        bool saved;
        const char* caption;
        const char* named;
    };
    for (const Case& c : {Case{GLUT_KEY_RIGHT, false, "Next Slide", "The TTTT design (in no file yet)"},
                          Case{GLUT_KEY_LEFT, true, "Previous Slide", "The design \"mine.txt\""}}) {
        ASSERT_TRUE(setTileType(4010));
        if (c.saved) {
            DialogScript::push(Answer::Ok, file("mine.txt"));
            processCommand(752);
        }
        CHeeschBase* const tile = current_tile;
        markDocumentModified();
        DialogScript::clear();
        DialogScript::push(Answer::No);
        dispatchSpecialKey(c.key, 0, 0);
        ASSERT_EQ(DialogScript::log().size(), 1u) << c.caption;
        EXPECT_EQ(DialogScript::log()[0].caption, c.caption);
        EXPECT_EQ(DialogScript::log()[0].text.rfind(std::string(c.named) + " has changes that are not saved.", 0), 0u)
            << DialogScript::log()[0].text;
        EXPECT_EQ(current_tile, tile);
        EXPECT_TRUE(documentHasUnsavedChanges());
    }
}
