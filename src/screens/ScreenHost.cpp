// The screens' side of app/ScreenHost.h: each call goes to the screen that
// owns the mode, or to the program's one screen manager.
#include "app/ScreenHost.h"

#include "app/AppMain.h"
#include "app/StartCommands.h"
#include "base/ViewMapping.h"
#include "screens/CHeeschExplorerScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CScreenStateView.h"
#include "screens/CSlideStateView.h"
#include "tile/heesch_base.h"

// The two numbers are defined apart, so renumbering one alone stops the build instead of letting
// the start entry open another screen.
static_assert(kPancakePaintScreenNumber == CMuseumScreenManager::kPancakePaintScreen,
              "the start entry \"screen:10\" names the pancake paint screen by its number");

namespace {

// The view that owns screen mode 2 or 3, else null.
CScreenStateView* modeView(int mode) {
    // Callers test for null, so a mode that no branch knows draws nothing and leaves its input
    // untaken.
    if (mode == kStartViewMode) return &startView();
    if (mode == kSlideViewMode) return &slideView();
    return nullptr;
}

// Holds no data of its own: the mode comes in with each input, draw or tick call, while the
// entering methods change the global screen_mode themselves.
class ProgramScreens final : public ScreenHost {
public:
    void draw(int mode, int windowWidth, int windowHeight, float left, float top, float right,
              float bottom, CHeeschBase* designTile) override {
        // Only the views receive designTile; the manager and the explorer draw without it. The
        // explorer gets the rectangle but not the window size.
        if (mode == kScreenManagerMode)
            screenManager().drawCurrentScreen(windowWidth, windowHeight, left, top, right, bottom);
        else if (mode == kExplorerMode)
            heesch_explorer.displayExplorer(left, top, right, bottom);
        else if (CScreenStateView* v = modeView(mode))
            v->display(windowWidth, windowHeight, left, top, right, bottom, nullptr, designTile);
    }

    bool keyPressed(int mode, int key, int x, int y, int modifiers) override {
        // The manager answers with an int, where anything but 0 means taken. The modifiers reach
        // the manager alone; the explorer and the views get the key without them.
        if (mode == kScreenManagerMode) return screenManager().managerKeyPressed(key, x, y, modifiers) != 0;
        if (mode == kExplorerMode) return heesch_explorer.explorerKeyboard(key, x, y);
        if (CScreenStateView* v = modeView(mode)) return v->keyPressed(key);
        return false;
    }

    bool mousePressed(int mode, float x, float y, int modifiers) override {
        if (mode == kScreenManagerMode) return screenManager().mouseDown(x, y, modifiers) != 0;
        if (mode == kExplorerMode) return heesch_explorer.explorerMouseDown(x, y, modifiers);
        if (CScreenStateView* v = modeView(mode)) return v->mouseDown(x, y);
        return false;
    }

    bool mouseReleased(int mode, float x, float y) override {
        if (mode == kScreenManagerMode) return screenManager().mouseUp(x, y) != 0;
        if (mode == kExplorerMode) return heesch_explorer.explorerMouseUp(x, y);
        if (CScreenStateView* v = modeView(mode)) return v->mouseUp(x, y);
        return false;
    }

    bool rightMousePressed(int mode, float x, float y) override {
        // The mode is tested first, so the explorer is not called in another mode and the press
        // counts as not taken.
        return mode == kExplorerMode && heesch_explorer.explorerRightMouseDown(x, y);
    }

    bool rightMouseReleased(int mode, float x, float y) override {
        return mode == kExplorerMode && heesch_explorer.explorerRightMouseUp(x, y);
    }

    void mouseDragged(int mode, float x, float y) override {
        if (mode == kScreenManagerMode)
            screenManager().mouseDrag(x, y);
        else if (mode == kExplorerMode)
            heesch_explorer.explorerMouseDrag(x, y);
        else if (CScreenStateView* v = modeView(mode))
            v->mouseDrag(x, y);
    }

    bool tick(int mode) override {
        if (mode == kScreenManagerMode) return screenManager().idleStep();
        if (mode == kExplorerMode) return heesch_explorer.explorerIdle();
        // The view's idle step runs, but its outcome is not passed on: tick answers false for a
        // view.
        if (CScreenStateView* v = modeView(mode)) v->idle();
        return false;
    }

    // Commands and the document questions below take no mode: they go to the manager even while
    // the explorer or a view is on show.
    bool takeCommand(int id, const void* arg) override { return screenManager().doMenuCommand(id, arg) != 0; }
    int isCommandEnabled(int id) override { return screenManager().isCommandEnabled(id); }
    bool hasUnsavedChanges() override { return screenManager().isDocumentModified(); }
    bool isMainMenuShown() override { return screenManager().isMainMenuScreen(); }
    bool openTileFile(const char* path) override { return screenManager().openTileFile(path); }
    void stopSlideShow() override { screenManager().stopSlideShow(); }

    // The leading :: picks the global function; without it the method would call itself without
    // end.
    void enterExplorer() override { ::enterExplorer(); }

    void enterFullWindowScreen(int command) override {
        CMuseumScreenManager& manager = screenManager();
        // The question comes before anything changes, so a refusal leaves mode, zoom and screen as
        // they were. It is asked only when the manager's screens are on show; from another mode
        // the switch goes ahead unasked.
        if (screen_mode == kScreenManagerMode && !manager.confirmDiscardTile()) return;
        showScreensAtFullSize();
        // Any other command still switches to the manager at full size, but leaves its current
        // screen as it was.
        if (command == 783) manager.showMainMenu();
        if (command == 787) manager.showBaseTileChoiceScreen();
        if (command == 788) manager.showIsometryScreen();
        postRedisplay();
    }

    // Takes the tile over from the caller: a refusal deletes it, so the caller must not use the
    // pointer afterwards.
    void enterTileEditScreen(CHeeschBase* tile) override {
        CMuseumScreenManager& manager = screenManager();
        if (screen_mode == kScreenManagerMode && !manager.confirmDiscardTile()) {
            delete tile;
            return;
        }
        showScreensAtFullSize();
        // Made current before the edit screen is shown, so that the screen opens on this tile.
        manager.setCurrentTile(tile);
        manager.showTileEditScreenForNewDesign();
        postRedisplay();
    }

    void enterSlideShowScreen() override {
        screen_mode = kScreenManagerMode;
        // The window is laid out again only when the zoom really changes: from 2 it goes to 1 with
        // a reshape, at 1 nothing is done. No question about the current tile is asked here.
        if (view_zoom != 1.0f) {
            view_zoom = 1.0f;
            reshapeCallback(window_width, window_height);
        }
        screenManager().showAnimationScreen(true);
    }

    void enterPancakePaintScreen() override {
        // Unlike the other manager screens entered here, this one keeps the current view_zoom.
        screen_mode = kScreenManagerMode;
        screenManager().showPancakePaintScreen();
        postRedisplay();
    }

private:
    // The full-window screens own the window, unzoomed.
    static void showScreensAtFullSize() {
        // Mode and zoom are globals that the reshape is not handed as arguments, so both are set
        // before it runs. The window keeps its size; only the view in it is set up anew.
        screen_mode = kScreenManagerMode;
        view_zoom = 1.0f;
        reshapeCallback(window_width, window_height);
    }
};

}  // namespace

ScreenHost& screenHost() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static ProgramScreens screens;
    return screens;
}
