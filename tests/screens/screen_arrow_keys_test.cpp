// The arrow keys while the full-window screens own the window, through the
// shell's special-key routing as the real keyboard reaches it: each screen
// takes them as the program's key codes 128..131 first, and what none takes
// neither scales the design screen's hidden tile nor replaces the screens'
// changed design without asking.  Without a window.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../app/ShellTestFixture.h"
#include "../sound/RecordingSoundOutput.h"
#include "app/AppMain.h"
#include "app/CSlideList.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/TessellationFile.h"
#include "base/DataFolder.h"
#include "draw/CTransformColorMaps.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumIsoemtryScreen.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "sound/CSoundPlayer.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using platform::Answer;
using platform::DialogScript;
using M = CMuseumScreenManager;

namespace {

class ScreenArrowKeys : public testing_support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_savedFolder = getDataFolder();
        setDataFolder(TILVANO_BUILD_DATA_FOLDER);
        m_colours.copySettingsFrom(colorVariants);
        sound_player.setOutput(std::unique_ptr<SoundOutput>(new RecordingSoundOutput(&m_sounds)));
        // The design screen's own tile waits behind the screens.
        ASSERT_TRUE(setTileType(4040));
        current_tile->updateTile();
        m_hiddenTile = hiddenTile();
        screen_mode = kScreenManagerMode;
    }
    void TearDown() override {
        screens().clearDocumentModified();
        screens().showMainMenu();
        slideList().loadPaths({});
        static std::vector<RecordedSound> afterwards;
        sound_player.setOutput(std::unique_ptr<SoundOutput>(new RecordingSoundOutput(&afterwards)));
        colorVariants.copySettingsFrom(m_colours);
        setDataFolder(m_savedFolder.c_str());
        ShellTest::TearDown();
    }

    static M& screens() { return screenManager(); }

    // The design screen's key tile, point by point.
    static std::vector<float> hiddenTile() {
        std::vector<float> points;
        const CTileGeometry& g = current_tile->m_masterTile;
        for (int e = 0; e < g.numberEdges; e++)
            for (int i = 0; i < g.edgePointCount[e]; i++) {
                points.push_back(g.edges[e][i].h);
                points.push_back(g.edges[e][i].v);
            }
        return points;
    }

    static std::string tileRecord(CHeeschBase* tile, CToolStack& tools) {
        char* buffer = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&buffer, &size);
        CUndoStack order;
        writeTessellationStream(f, *tile, tools, order, colorVariants, nullptr);
        std::fclose(f);
        std::string out(buffer, size);
        std::free(buffer);
        return out;
    }
    // The screens' design as a save writes it.
    static std::string design() {
        return tileRecord(screens().getCurrentTile(), *screens().getCurrentDrawing());
    }

    // A fresh square design with two lines, the second selected, on
    // `screen`.
    void giveDesign(int screen) {
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        screens().setCurrentTile(tile);
        const float black[3] = {0, 0, 0};
        for (float y : {0.3f, 0.6f}) {
            polyLineTool* line = new polyLineTool(0.3f, y, black, 2, false, false);
            line->setP2(0.7f, y);
            screens().getCurrentDrawing()->pushTool(line);
        }
        screens().getCurrentDrawing()->selectNextTool();
        switch (screen) {
            case M::kBaseShapeScreen: screens().showBaseTileChoiceScreen(); break;
            case M::kTileChoiceScreen: screens().showTileChoiceScreen(); break;
            case M::kTileEditScreen: screens().showTileEditScreenAgain(); break;
            case M::kArtEditScreen: screens().showArtEditScreen(); break;
            case M::kLaserCutScreen: screens().showLaserCutScreen(); break;
            case M::kAnimationScreen: screens().showAnimationScreen(false); break;
            case M::kIsometryGameScreen: screens().showIsometryScreen(); break;
            case M::kMorphEditorScreen: screens().showMorphEditorScreen(); break;
            default: break;
        }
        ASSERT_EQ(screens().getCurrentScreenId(), screen);
    }
    void press(int glutKey) { dispatchSpecialKey(glutKey, 0, 0); }

    std::string m_savedFolder;
    std::vector<float> m_hiddenTile;
    CTransformColorMaps m_colours;
    std::vector<RecordedSound> m_sounds;
};

const char* keyName(int k) {
    switch (k) {
        case GLUT_KEY_LEFT: return "left";
        case GLUT_KEY_RIGHT: return "right";
        case GLUT_KEY_UP: return "up";
        default: return "down";
    }
}

}  // namespace

// Every screen steps with the arrows it knows and keeps the design it shows
// (the choice screens choose a new one); up and down, which these screens
// leave, do nothing; the design screen's tile stays as it was throughout.
TEST_F(ScreenArrowKeys, EachScreenStepsWithItsArrowsAndKeepsTheDesign) {
    struct Case {
        int screen, key, screenAfter;
    };
    const Case cases[] = {
        {M::kTileEditScreen, GLUT_KEY_RIGHT, M::kArtEditScreen},
        {M::kTileEditScreen, GLUT_KEY_LEFT, M::kTileChoiceScreen},
        {M::kTileEditScreen, GLUT_KEY_UP, M::kTileEditScreen},
        {M::kTileEditScreen, GLUT_KEY_DOWN, M::kTileEditScreen},
        {M::kArtEditScreen, GLUT_KEY_RIGHT, M::kAnimationScreen},
        {M::kArtEditScreen, GLUT_KEY_LEFT, M::kTileEditScreen},
        {M::kAnimationScreen, GLUT_KEY_RIGHT, M::kAnimationScreen},
        {M::kAnimationScreen, GLUT_KEY_LEFT, M::kArtEditScreen},
        {M::kAnimationScreen, GLUT_KEY_UP, M::kAnimationScreen},
        {M::kMorphEditorScreen, GLUT_KEY_LEFT, M::kAnimationScreen},
        {M::kMorphEditorScreen, GLUT_KEY_DOWN, M::kMorphEditorScreen},
        {M::kTileChoiceScreen, GLUT_KEY_RIGHT, M::kTileEditScreen},
        {M::kTileChoiceScreen, GLUT_KEY_LEFT, M::kBaseShapeScreen},
        {M::kBaseShapeScreen, GLUT_KEY_RIGHT, M::kTileChoiceScreen},
        {M::kBaseShapeScreen, GLUT_KEY_LEFT, M::kMainMenuScreen},
    };
    // Slides that a slide step would open over the design.
    slideList().loadSlideFolder(std::string(TILVANO_BUILD_DATA_FOLDER) + "mainMenuSlides");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen) + " " + keyName(c.key));
        giveDesign(c.screen);
        CHeeschBase* const tile = screens().getCurrentTile();
        const std::string before = tile ? design() : "";
        DialogScript::clear();
        press(c.key);
        EXPECT_EQ(screens().getCurrentScreenId(), c.screenAfter);
        EXPECT_TRUE(DialogScript::log().empty()) << "nothing was to be asked";
        EXPECT_EQ(hiddenTile(), m_hiddenTile) << "the hidden tile changed";
        // The choice screens show the tile chosen in their grids.
        const auto choice = [](int id) {
            return id == M::kBaseShapeScreen || id == M::kTileChoiceScreen || id == M::kMainMenuScreen;
        };
        const bool choosing = choice(c.screen) || choice(c.screenAfter);
        if (choosing) continue;
        EXPECT_EQ(screens().getCurrentTile(), tile) << "the design was replaced";
        if (screens().getCurrentTile() == tile) {
            EXPECT_EQ(design(), before);
        }
        EXPECT_FALSE(screens().isDocumentModified());
    }
}

// The art edit screen moves the selected drawing up and down the stack; the
// laser-cut screen pans its layout; the game changes level.
TEST_F(ScreenArrowKeys, ArtEditMovesTheDrawingLaserCutPansAndTheGameChangesLevel) {
    giveDesign(M::kArtEditScreen);
    CToolStack* drawing = screens().getCurrentDrawing();
    CDrawTool* selected = drawing->getSelectedTool();
    ASSERT_NE(selected, nullptr);
    const int at = drawing->getSelectedIndex();
    press(GLUT_KEY_UP);
    EXPECT_NE(drawing->getSelectedIndex(), at);
    EXPECT_EQ(drawing->getSelectedTool(), selected);
    EXPECT_TRUE(screens().isDocumentModified());
    press(GLUT_KEY_DOWN);
    EXPECT_EQ(drawing->getSelectedIndex(), at);
    EXPECT_EQ(screens().getCurrentScreenId(), M::kArtEditScreen);

    giveDesign(M::kLaserCutScreen);
    auto* laser = static_cast<CMuseumLaserCutScreen*>(screens().getScreen(M::kLaserCutScreen));
    const std::string before = design();
    struct Pan {
        int key;
        float dx, dy;
    };
    for (const Pan& p : {Pan{GLUT_KEY_RIGHT, 1, 0}, Pan{GLUT_KEY_LEFT, -1, 0}, Pan{GLUT_KEY_UP, 0, -1},
                         Pan{GLUT_KEY_DOWN, 0, 1}}) {
        const float x = laser->getOriginShift()[0], y = laser->getOriginShift()[1];
        press(p.key);
        EXPECT_GT((laser->getOriginShift()[0] - x) * p.dx + (laser->getOriginShift()[1] - y) * p.dy, 0)
            << keyName(p.key);
    }
    EXPECT_EQ(design(), before);
    EXPECT_EQ(screens().getCurrentScreenId(), M::kLaserCutScreen);

    screens().showIsometryScreen();
    auto* game = static_cast<CMuseumIsoemtryScreen*>(screens().getScreen(M::kIsometryGameScreen));
    ASSERT_TRUE(game->loadLevelList());  // as its first frame does
    ASSERT_GT(game->getLevelCount(), 1);
    const int level = game->getLevelIndex();
    press(GLUT_KEY_RIGHT);
    EXPECT_EQ(game->getLevelIndex(), level + 1);
    press(GLUT_KEY_LEFT);
    EXPECT_EQ(game->getLevelIndex(), level);
    EXPECT_EQ(hiddenTile(), m_hiddenTile);
}

// An arrow that a screen does not use does nothing: it steps no slide over
// the design.  A slide step from a command (a slide folder chosen, a show's
// next slide) replaces the screens' design: with unsaved changes it asks
// first, and No changes nothing (and stops any slide show); Yes brings a
// slide that has no file of the user's to be saved to.
TEST_F(ScreenArrowKeys, AnArrowTheScreenDoesNotUseStepsNoSlideAndASlideStepAsksFirst) {
    slideList().loadSlideFolder(std::string(TILVANO_BUILD_DATA_FOLDER) + "mainMenuSlides");
    ASSERT_GT(slideList().getSlideCount(), 0);
    giveDesign(M::kMorphEditorScreen);
    CHeeschBase* const tile = screens().getCurrentTile();
    const std::string saved = design();
    press(GLUT_KEY_RIGHT);
    EXPECT_TRUE(DialogScript::log().empty());
    EXPECT_EQ(screens().getCurrentTile(), tile);
    EXPECT_EQ(design(), saved);
    EXPECT_FALSE(screens().isDocumentModified());

    screens().markDocumentModified();
    const std::string before = design();
    DialogScript::push(Answer::No);
    processCommand(765, nullptr);
    ASSERT_EQ(DialogScript::log().size(), 1u);
    EXPECT_EQ(DialogScript::log()[0].caption, "Next Slide");
    EXPECT_EQ(screens().getCurrentTile(), tile);
    EXPECT_EQ(design(), before);
    EXPECT_TRUE(screens().isDocumentModified());
    EXPECT_EQ(screens().getCurrentScreenId(), M::kMorphEditorScreen);

    // Yes: the slide is the design, with nothing unsaved in it.
    DialogScript::clear();
    DialogScript::push(Answer::Yes);
    processCommand(765, nullptr);
    EXPECT_NE(design(), before);
    EXPECT_FALSE(screens().isDocumentModified());
    EXPECT_EQ(screens().getCurrentFileName(), "");
    EXPECT_EQ(std::string(windowTitle()), "Tilvano");
    EXPECT_EQ(hiddenTile(), m_hiddenTile);
}
