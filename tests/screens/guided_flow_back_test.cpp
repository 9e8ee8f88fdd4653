// The animation screen's "Previous" ('p', and the left arrow as the screen
// manager delivers it, 128) goes back into the guided flow for a design made
// there, also once it has been saved, and to the main menu for a design
// opened from a file.  Without a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../app/ShellTestFixture.h"
#include "draw/CTransformColorMaps.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumScreenManager.h"
#include "support/TestSupport.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using platform::Answer;
using platform::DialogScript;
using M = CMuseumScreenManager;

namespace {

class GuidedFlowBack : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_colours.copySettingsFrom(colorVariants);
        m_folder = testing_support::freshTempFolder("flowback");
        screen_mode = kScreenManagerMode;
    }
    void TearDown() override {
        screens().clearDocumentModified();
        screens().showMainMenu();
        colorVariants.copySettingsFrom(m_colours);
        const std::string cmd = "rm -rf '" + m_folder + "'";
        (void)std::system(cmd.c_str());
        ShellTest::TearDown();
    }
    static M& screens() { return screenManager(); }

    // A design made in the flow, on the art edit screen, saved as
    // "flow.txt".
    void makeAndSaveDesign() {
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        screens().setCurrentTile(tile);
        screens().showArtEditScreen();
        screens().markDocumentModified();
        DialogScript::push(Answer::Ok, m_folder + "/flow");
        ASSERT_EQ(screens().saveTile(true), 1);
        ASSERT_TRUE(screens().hasCurrentFileName());
    }

    CTransformColorMaps m_colours;
    std::string m_folder;
};

}  // namespace

TEST_F(GuidedFlowBack, ASavedFlowDesignGoesBackToItsArtAndAnOpenedFileToTheMainMenu) {
    struct Case {
        bool opened;
        int key, screenAfter;
    };
    const Case cases[] = {
        {false, 'p', M::kArtEditScreen},
        {false, 128, M::kArtEditScreen},
        {true, 'p', M::kMainMenuScreen},
        {true, 128, M::kMainMenuScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opened ? "opened " : "saved ") + std::to_string(c.key));
        makeAndSaveDesign();
        if (c.opened) {
            // "Open..." with the file just written: the animation screen.
            DialogScript::push(Answer::Ok, m_folder + "/flow.txt");
            ASSERT_EQ(screens().openTileDialog(), 1);
        } else {
            screens().showAnimationScreen(false);
        }
        ASSERT_EQ(screens().getCurrentScreenId(), M::kAnimationScreen);
        CHeeschBase* const tile = screens().getCurrentTile();
        EXPECT_EQ(screens().managerKeyPressed(c.key, 0, 0, 0), 1);
        EXPECT_EQ(screens().getCurrentScreenId(), c.screenAfter);
        if (!c.opened) {
            EXPECT_EQ(screens().getCurrentTile(), tile) << "the design stays in the flow";
        }
    }
}

// A new design in the flow is its own again, whatever was opened before.
TEST_F(GuidedFlowBack, ANewDesignIsNoLongerTheOpenedFile) {
    makeAndSaveDesign();
    DialogScript::push(Answer::Ok, m_folder + "/flow.txt");
    ASSERT_EQ(screens().openTileDialog(), 1);
    EXPECT_TRUE(screens().isOpenedFromFile());
    CHeeschBase* tile = createHeeschTile(4010);
    ASSERT_NE(tile, nullptr);
    tile->updateTile();
    screens().setCurrentTile(tile);
    EXPECT_FALSE(screens().isOpenedFromFile());
    screens().showAnimationScreen(false);
    screens().managerKeyPressed('p', 0, 0, 0);
    EXPECT_EQ(screens().getCurrentScreenId(), M::kArtEditScreen);
}
