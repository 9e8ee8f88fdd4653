// What the shell asks of the screens above it.  Screen modes 1..4 (the
// explorer, the start and slide views and the full-window screens) belong to
// the screens layer: the shell routes their events, a few commands and the
// switches into them through this interface and never names a screen.
//
// The screens layer defines screenHost() (screens/ScreenHost.cpp).  It is a
// function the linker has to find rather than a pointer the screens set at
// start-up: from a static library, an object that nothing refers to is left
// out of the link, so a registration made by one of its static initializers
// could be missing from a program or test binary without anyone noticing.
#pragma once

class CHeeschBase;

class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    // ---- events ---------------------------------------------------------------
    // `mode` is one of screen modes 1..4 and picks the screen that gets the
    // event; other modes have no screen here and get nothing (false).  Each
    // answers what that screen answers (whether it used the event, for the
    // tick whether anything moved); the shell decides from it, by mode,
    // whether to draw again, as the screens that post their own redraws
    // need nothing from it.

    // The visible world rectangle; the start and slide views show
    // `designTile`, the design screen's tile.
    virtual void draw(int mode, int windowWidth, int windowHeight, float left, float top, float right,
                      float bottom, CHeeschBase* designTile) = 0;
    virtual bool keyPressed(int mode, int key, int x, int y, int modifiers) = 0;
    // World coordinates; the left button only.
    virtual bool mousePressed(int mode, float x, float y, int modifiers) = 0;
    virtual bool mouseReleased(int mode, float x, float y) = 0;
    virtual void mouseDragged(int mode, float x, float y) = 0;
    // The right button, where a screen takes it (the explorer's File menu);
    // drags with it held come as mouseDragged.
    virtual bool rightMousePressed(int mode, float x, float y) {
        (void)mode, (void)x, (void)y;
        return false;
    }
    virtual bool rightMouseReleased(int mode, float x, float y) {
        (void)mode, (void)x, (void)y;
        return false;
    }
    virtual bool tick(int mode) = 0;

    // ---- the full-window screens ------------------------------------------------
    // While they own the window they see every command first: true when
    // they took `id`.
    virtual bool takeCommand(int id, const void* arg) = 0;
    // 1 or 0 for the commands they enable or disable, -1 for the others.
    virtual int isCommandEnabled(int id) = 0;
    // Their design has changes that are not saved.
    virtual bool hasUnsavedChanges() = 0;
    virtual bool isMainMenuShown() = 0;
    // Opens a tile file as their design; false when it was not read.
    virtual bool openTileFile(const char* path) = 0;
    // Stops a slide show that runs on them (it stays where it is).
    virtual void stopSlideShow() = 0;

    // ---- switching the window to the screens ------------------------------------
    // The explorer (command 771).
    virtual void enterExplorer() = 0;
    // The main menu (783), the base tile choice (787) or the isometry game
    // (788).  While the full-window screens are shown their design's unsaved
    // changes are asked about first; No leaves everything as it was.
    virtual void enterFullWindowScreen(int command) = 0;
    // The tile edit screen with `tile` (owned) as a fresh design; asks as
    // above, and No deletes `tile`.
    virtual void enterTileEditScreen(CHeeschBase* tile) = 0;
    // The animation screen as a slide show, without asking; the caller
    // shows the first slide.
    virtual void enterSlideShowScreen() = 0;
    // The pancake paint screen, without asking.
    virtual void enterPancakePaintScreen() = 0;
};

// The screens of the program.
ScreenHost& screenHost();
