// Nothing replaces the user's design, or takes its file name, without
// asking.  On every full-window screen and on the free design screen, with
// the design opened from a.txt (saved, then changed by one step), every key
// the keyboard gives and every command a control of the screen issues goes
// in through the shell's own event entry, each question answered No.
// Afterwards either the screen asked, or the design is still the user's:
// undoing the steps the key added gives back its bytes (a key may edit; it
// may not swap the design for another).  The window title and the Save
// target name the same file, and they name a.txt only while the design is
// a.txt's.  A saved design may be let go of (nothing is lost), but not under
// its file's name.  The main menu's slides are the program's: no key edits
// one or leaves one changed.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/AppMain.h"
#include "app/CSlideList.h"
#include "app/CUndoStack.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreen.h"
#include "app/DesignScreenState.h"
#include "app/FileCommands.h"
#include "app/TessellationFile.h"
#include "base/DataFolder.h"
#include "base/FileNames.h"
#include "draw/CTransformColorMaps.h"
#include "platform/Clipboard.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumScreens.h"
#include "screens/CMuseumTileChoiceScreen.h"
#include "support/ScreenManagerFixture.h"
#include "support/TestSupport.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"
#include "ui/CAnimationPane.h"
#include "ui/CMenuGrid.h"
#include "ui/CMyButton.h"
#include "ui/COptionsPane.h"
#include "ui/CToolsPane.h"

// Named, not anonymous: the window tests are compiled in groups.
namespace design_kept {

using platform::Answer;
using platform::DialogScript;
using M = CMuseumScreenManager;

// The free design screen, beside the manager's screen numbers.
const int kDesignScreen = 0;

std::vector<int>& exitCodes() {
    static std::vector<int> codes;
    return codes;
}
void recordExit(int code) { exitCodes().push_back(code); }

// One key as the keyboard gives it: a character (with Ctrl for the control
// codes) or a special key.
struct Key {
    bool special;
    int code;
    int modifiers;
};

std::vector<Key> everyKey() {
    std::vector<Key> keys;
    for (int c = 1; c < 128; c++) keys.push_back(Key{false, c, c <= 26 && c != 8 && c != 9 && c != 13 ? GLUT_ACTIVE_CTRL : 0});
    for (int f = GLUT_KEY_F1; f <= GLUT_KEY_F12; f++) keys.push_back(Key{true, f, 0});
    for (int k : {GLUT_KEY_LEFT, GLUT_KEY_UP, GLUT_KEY_RIGHT, GLUT_KEY_DOWN, GLUT_KEY_PAGE_UP, GLUT_KEY_PAGE_DOWN,
                  GLUT_KEY_HOME, GLUT_KEY_END, GLUT_KEY_INSERT})
        keys.push_back(Key{true, k, 0});
    return keys;
}

std::string keyName(const Key& k) {
    if (k.special) return "special key " + std::to_string(k.code);
    if (k.code > 32 && k.code < 127) return std::string("key '") + (char)k.code + "'";
    return "key code " + std::to_string(k.code);
}

// What one case did, for the failure count.
struct Failure {
    int screen;
    std::string what;
};

class DesignKeptByEveryKey : public testing_support::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        // The design screen's document as a fresh program has it: changes
        // an earlier test left there would make Exit ask on every screen.
        undo_order.clearUndoStack();
        clearDocumentModified();
        m_savedFolder = getDataFolder();
        setDataFolder(TILVANO_BUILD_DATA_FOLDER);
        m_colours.copySettingsFrom(colorVariants);
        m_previousExit = setProgramExitHandler(recordExit);
        exitCodes().clear();
        // Slides a slide step would open.
        slideList().loadSlideFolder(std::string(TILVANO_BUILD_DATA_FOLDER) + "mainMenuSlides");
        // A picture a paste would take.
        std::vector<uint8_t> pixels(16 * 16 * 4, 200);
        ASSERT_TRUE(putClipboardBitmap(16, 16, pixels.data()));
        m_file = testing_support::tempPath("a.txt");
        makeUsersFile();
    }
    void TearDown() override {
        DialogScript::clear();
        stopDesignAnimations();
        screen_mode = kScreenManagerMode;
        m().clearDocumentModified();
        slideList().loadPaths({});
        setProgramExitHandler(m_previousExit);
        colorVariants.copySettingsFrom(m_colours);
        setDataFolder(m_savedFolder.c_str());
        std::remove(m_file.c_str());
        clearDocumentModified();
        ScreenManagerTest::TearDown();
    }

    // a.txt: a square tile with one line on it, saved with Save As.
    void makeUsersFile() {
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        m().setCurrentTile(tile);
        addLine(*m().getCurrentDrawing(), 0.3f);
        m().recordStep(CUndoOrder::kPaintStep);
        m().showArtEditScreen();
        DialogScript::push(Answer::Ok, m_file);
        ASSERT_EQ(m().doMenuCommand(752, nullptr), 1);
        m_fileBytes = testing_support::readWholeFile(m_file);
        ASSERT_FALSE(m_fileBytes.empty());
        DialogScript::clear();
    }
    static void addLine(CToolStack& tools, float y) {
        const float black[3] = {0, 0, 0};
        polyLineTool* line = new polyLineTool(0.3f, y, black, 2, false, false);
        line->setP2(0.7f, y);
        tools.pushTool(line);
    }

    // The colour variants are the program's, which every screen sets for
    // what it shows: the design is compared with the same ones on both
    // sides, and a Save writes the program's.
    static std::string bytes(CHeeschBase* tile, CToolStack* tools, const CUndoStack& order,
                             bool programColours = false) {
        if (!tile || !tools) return "";
        char* buffer = nullptr;
        size_t size = 0;
        FILE* f = open_memstream(&buffer, &size);
        static const CTransformColorMaps fixedColours;
        writeTessellationStream(f, *tile, *tools, order, programColours ? colorVariants : fixedColours, nullptr);
        std::fclose(f);
        std::string out(buffer, size);
        std::free(buffer);
        return out;
    }
    // The design of whoever owns the window.
    static bool onDesignScreen() { return screen_mode == kDesignScreenMode; }
    // The design's objects: a design swapped for another has new ones.
    static const CHeeschBase* tileNow() {
        if (onDesignScreen()) return current_tile;
        (void)design();
        return m().getCurrentTile();
    }
    static const CToolStack* drawingNow() { return onDesignScreen() ? nullptr : savedDrawing(); }
    // The drawing Save writes, also while a second drawing layer is the
    // one drawn on ('\\' brings one, 'l' switches).
    static CToolStack* savedDrawing() {
        const bool second = m().getUseSecondDrawing();
        if (second) m().managerKeyPressed('l', 0, 0, 0);
        CToolStack* drawing = m().getCurrentDrawing();
        if (second) m().managerKeyPressed('l', 0, 0, 0);
        return drawing;
    }
    // The choice screens show the tile of their grids: the design is
    // measured where it is shown (the tile edit screen, which shows it as
    // it is).
    static std::string design(bool programColours = false) {
        const int id = m().getCurrentScreenId();
        if (!onDesignScreen() && (id == M::kTileChoiceScreen || id == M::kBaseShapeScreen))
            m().showTileEditScreenAgain();
        if (onDesignScreen()) return bytes(current_tile, &main_tool_stack, undo_order, programColours);
        return bytes(m().getCurrentTile(), savedDrawing(), m().getUndoOrder(), programColours);
    }

    // The design, opened from a.txt as "Open Tile..." opens it, on `screen`;
    // `changed` adds one paint step.  False when the screen cannot be shown.
    bool giveDesign(int screen, bool changed) {
        DialogScript::clear();
        // A Save of the user's may have written it.
        testing_support::writeWholeFile(m_file, m_fileBytes);
        info_pages_shown = false;
        if (screen == kDesignScreen) {
            screen_mode = kDesignScreenMode;
            if (!openDocumentFile(m_file, current_tile, main_tool_stack, undo_order, nullptr)) return false;
            if (changed) {
                addLine(main_tool_stack, 0.6f);
                undo_order.pushUndoKind(CUndoStack::kPaintStep);
            }
            m_before = design();
        m_beforeAsSaved = design(true);
            m_tileBefore = tileNow();
            m_drawingBefore = drawingNow();
            return true;
        }
        screen_mode = kScreenManagerMode;
        if (m().getUseSecondDrawing()) m().managerKeyPressed('l', 0, 0, 0);
        m().clearDocumentModified();
        DialogScript::push(Answer::Ok, m_file);
        if (m().openTileDialog() != 1) return false;
        switch (screen) {
            case M::kTileChoiceScreen:
            case M::kTileEditScreen: m().showTileEditScreenAgain(); break;
            case M::kArtEditScreen: m().showArtEditScreen(); break;
            case M::kLaserCutScreen: m().showLaserCutScreen(); break;
            case M::kMorphEditorScreen: m().showMorphEditorScreen(); break;
            case M::kIsometryGameScreen: m().showIsometryScreen(); break;
            case M::kMainMenuScreen: m().showMainMenu(); break;
            default: break;
        }
        // The game and the main menu show designs of their own.
        if (changed && screen != M::kIsometryGameScreen && screen != M::kMainMenuScreen) {
            addLine(*m().getCurrentDrawing(), 0.6f);
            m().recordStep(CUndoOrder::kPaintStep);
        }
        m_before = design();
        m_beforeAsSaved = design(true);
        m_tileBefore = tileNow();
        m_drawingBefore = drawingNow();
        if (screen == M::kTileChoiceScreen) {
            // Back to the choice ("2" arrow), which then holds a tile to choose.
            dispatchKey('p', 0, 0, 0);
            auto* choice = static_cast<CMuseumTileChoiceScreen*>(m().getScreen(M::kTileChoiceScreen));
            for (int i = 0; i < 3 && !choice->getSelectedTile(); i++) draw();
            if (!choice->getSelectedTile()) return false;
        }
        if (screen == M::kMainMenuScreen || screen == M::kIsometryGameScreen) draw();
        DialogScript::clear();
        return m().getCurrentScreenId() == screen;
    }

    // Every command a control of the screen issues: its buttons, its panes'
    // rows and its File and Edit menus (the design screen: its two panes).
    static std::vector<int> controlCommands(int screen) {
        std::set<int> ids;
        const auto addPane = [&](const CSlidingPane* pane) {
            if (!pane) return;
            for (int i = 0; i < pane->getNumButtons(); i++)
                if (int id = pane->getButton(i)->getCommandId()) ids.insert(id);
        };
        if (screen == kDesignScreen) {
            makeDesignPanes();
            addPane(tools_pane);
            addPane(animation_pane);
        } else {
            CMuseumScreens* s = m().getScreen(screen);
            for (int i = 0; s && i < s->getButtonCount(); i++)
                if (int id = s->getButton(i)->getCommandId()) ids.insert(id);
            if (s) addPane(s->getOptionsPane());
            if (s) addPane(s->getDataPane());
            for (const CMenuGrid* menu : {m().getFileMenu(), m().getEditMenu()})
                for (int i = 0; menu && menu->getItemCommand(i); i++) ids.insert(menu->getItemCommand(i));
        }
        return std::vector<int>(ids.begin(), ids.end());
    }

    // The key tile's, the drawing's and the order's state back to `top`
    // steps, following the order as Undo and Redo do.
    void takeBackTo(int top) {
        (void)design();  // on a screen that shows the design
        if (onDesignScreen()) {
            for (int guard = 0; undo_order.getTop() > top && guard < 100; guard++) processCommand(700);
            for (int guard = 0; undo_order.getTop() < top && undo_order.canRedo() && guard < 100; guard++)
                processCommand(701);
            if (current_tile) current_tile->finishUndoAnimation();
            return;
        }
        const CUndoStack& order = m().getUndoOrder();
        CHeeschBase* tile = m().getCurrentTile();
        CToolStack* tools = m().getCurrentDrawing();
        for (int guard = 0; guard < 100 && tile && tools && order.getTop() != top; guard++) {
            const bool redo = order.getTop() < top;
            if (redo && !order.canRedo()) break;
            const int kind = order.kindAt(redo ? order.getTop() : order.getTop() - 1);
            if (kind == CUndoOrder::kTileStep) {
                redo ? tile->redoEditTask(true) : tile->undoEditTask(true);
                tile->updateTile();
            } else if (kind == CUndoOrder::kPaintStep) {
                redo ? tools->redoTool(true) : tools->undoTool(true);
            } else {
                redo ? tools->redoToolChange() : tools->undoToolChange();
            }
            if (redo)
                m().recordRedo(kind);
            else
                m().recordUndo(kind);
        }
        if (tile) tile->finishUndoAnimation();
    }

    static bool asked() {
        for (const auto& r : DialogScript::log())
            if (r.kind == "message" && r.text.find("not saved") != std::string::npos) return true;
        return false;
    }

    // One key or command on the design given; failures are added to `out`.
    template <typename Act>
    void check(int screen, bool changed, const std::string& name, Act act, std::vector<Failure>& out) {
        if (!giveDesign(screen, changed)) {
            out.push_back({screen, name + ": the screen could not be shown"});
            return;
        }
        const bool users = screen != M::kIsometryGameScreen && screen != M::kMainMenuScreen;
        const std::string before = m_before;
        const CHeeschBase* const tileBefore = m_tileBefore;
        const CToolStack* const drawingBefore = m_drawingBefore;
        const int top = onDesignScreen() ? undo_order.getTop() : m().getUndoOrder().getTop();
        for (int i = 0; i < 40; i++) DialogScript::push(Answer::No);
        act();
        const bool question = asked();
        DialogScript::clear();
        const std::string state = changed ? " (changed)" : " (saved)";
        // Only the user's design goes to a.txt (Save).
        const std::string written = testing_support::readWholeFile(m_file);
        if (written != m_fileBytes && written != m_beforeAsSaved)
            out.push_back({screen, name + state + " wrote another design over a.txt"});
        // Which file Save writes, and the title.
        const bool managerOwns = screen_mode == kScreenManagerMode;
        const std::string target = managerOwns ? m().getCurrentFileName() : "";
        if (managerOwns && windowTitle() != windowTitleForFile(target))
            out.push_back({screen, name + state + ": the title reads \"" + windowTitle() + "\", Save writes \"" +
                                       target + "\""});
        const bool namesFile = managerOwns ? target == m_file : std::string(windowTitle()) == windowTitleForFile(m_file);
        if (!users && namesFile) out.push_back({screen, name + state + ": a.txt named for the program's design"});
        // The main menu's slide is the program's design, only shown: a key
        // may step to another slide, but it edits none, and leaves nothing
        // changed that leaving the menu would ask about.
        if (screen == M::kMainMenuScreen && managerOwns && m().getCurrentScreenId() == M::kMainMenuScreen) {
            if (question) out.push_back({screen, name + state + " asked about the slide"});
            if (m().isDocumentModified())
                out.push_back({screen, name + state + " left the slide changed"});
            else if (tileNow() == tileBefore && design() != before)
                out.push_back({screen, name + state + " edited the slide"});
        }
        if (!users || screen_mode != (screen == kDesignScreen ? kDesignScreenMode : kScreenManagerMode)) return;
        // The design must still be the user's when it had changes and
        // nobody asked, and while its file's name is on it.
        if (!((changed && !question) || namesFile)) return;
        takeBackTo(top);
        if (design() == before) return;
        // An edit that is no undo step yet (a turn carries the drawing
        // along, the colour count, the snap switch) edits the design in
        // place: it is still the user's, not another one.
        if (tileNow() == tileBefore && drawingNow() == drawingBefore) return;
        out.push_back({screen, name + state + ": the design is not the user's any more"});
    }

    std::string m_savedFolder;
    std::string m_file;
    std::string m_fileBytes;
    // The design as given, before the key.
    std::string m_before;
    std::string m_beforeAsSaved;
    const CHeeschBase* m_tileBefore = nullptr;
    const CToolStack* m_drawingBefore = nullptr;
    CTransformColorMaps m_colours;
    ProgramExitHandler m_previousExit = nullptr;
};

const char* screenName(int screen) {
    switch (screen) {
        case kDesignScreen: return "design screen";
        case M::kTileChoiceScreen: return "tile choice";
        case M::kTileEditScreen: return "tile edit";
        case M::kArtEditScreen: return "art edit";
        case M::kLaserCutScreen: return "laser cut";
        case M::kAnimationScreen: return "animation";
        case M::kIsometryGameScreen: return "game";
        case M::kMainMenuScreen: return "main menu";
        case M::kMorphEditorScreen: return "morph editor";
        default: return "?";
    }
}

// One test a screen: the cases are the same on every screen, and a screen's
// test can run in another process beside the others'.
class DesignKeptOnScreen : public DesignKeptByEveryKey, public ::testing::WithParamInterface<int> {};

TEST_P(DesignKeptOnScreen, EveryKeyAndControl) {
    const int screen = GetParam();
    const std::vector<Key> keys = everyKey();
    std::vector<Failure> failures;
    int cases = 0;
    for (bool changed : {true, false}) {
        for (const Key& k : keys) {
            check(screen, changed, keyName(k), [&] {
                if (k.special)
                    dispatchSpecialKey(k.code, 0, 0);
                else
                    dispatchKey(k.code, 0, 0, k.modifiers);
            }, failures);
            cases++;
        }
        if (!giveDesign(screen, false)) continue;
        for (int id : controlCommands(screen)) {
            check(screen, changed, "command " + std::to_string(id), [&] { processCommand(id, nullptr); },
                  failures);
            cases++;
        }
    }
    int shown = 0;
    for (const Failure& f : failures)
        if (++shown <= 12) ADD_FAILURE() << screenName(f.screen) << ", " << f.what;
    if (!failures.empty()) ADD_FAILURE() << screenName(screen) << ": " << failures.size() << " failing cases";
    // Every key, saved and changed, and the screen's controls besides.
    EXPECT_GT(cases, 2 * (int)keys.size());
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, DesignKeptOnScreen,
                         ::testing::Values(M::kTileChoiceScreen, M::kTileEditScreen, M::kArtEditScreen,
                                           M::kAnimationScreen, M::kMorphEditorScreen, M::kLaserCutScreen,
                                           M::kIsometryGameScreen, M::kMainMenuScreen, kDesignScreen),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string name;
                             for (const char* c = screenName(info.param); *c; c++)
                                 if (std::isalnum((unsigned char)*c)) name += *c;
                             return name;
                         });

}  // namespace design_kept
