// The owner of the full-window screens (screen mode 4): one instance of every
// screen, the tile and the drawings they work on, and the "File" and "Edit"
// menus across the top of each.  The shell hands it every event while mode 4
// is on; the menus see each event first, then the current screen.
#pragma once

#include <string>

#include "app/CUndoStack.h"

class CMuseumScreens;
class CMuseumTileChoiceScreen;
class CMuseumTileEditScreen;
class CMuseumArtEditScreen;
class CMuseumAnimationScreen;
class CMuseumIsoemtryScreen;
class CMuseumMainMenu;
class CMenuGrid;
class CHeeschBase;
class CToolStack;

class CMuseumScreenManager {
public:
    enum {
        kBaseShapeScreen = 1,
        kTileChoiceScreen = 2,
        kTileEditScreen = 3,
        kArtEditScreen = 4,
        kLaserCutScreen = 5,
        kAnimationScreen = 6,
        kIsometryGameScreen = 7,
        kMainMenuScreen = 8,
        kMorphEditorScreen = 9,
        kPancakePaintScreen = 10
    };

    CMuseumScreenManager();
    ~CMuseumScreenManager();

    // ---- drawing --------------------------------------------------------------
    void drawCurrentScreen(int width, int height, float left, float top, float right, float bottom);
    // While drawCurrentScreen has the current screen draw over the window it
    // has just filled with white: a screen need not fill its content white
    // again (on a software renderer each such fill costs a drag frame a
    // millisecond or more).  False when the screen draws on its own (a frame
    // read back, a part of a frame).
    bool drawsOnWhiteWindow() const { return m_drawsOnWhiteWindow; }
    // How far the content's bottom edge lies above the window's, in
    // `view_cm_scale` units, on each screen.
    static float contentBottomInset(int screenId);
    // The content rectangle inside the frame of a screen in a window of
    // world rectangle `window` (left, top, right, bottom).
    static void contentRectOf(int screenId, const float* window, float* content);
    void createMenus(float left, float top, float right, float bottom);
    void deleteMenus();
    CMenuGrid* getFileMenu() const { return m_fileMenu; }
    CMenuGrid* getEditMenu() const { return m_editMenu; }
    const float* getContentRect() const { return m_contentRect; }

    // ---- input ----------------------------------------------------------------
    void noteActivity(float x, float y);
    int mouseDown(float x, float y, int modifiers);
    int mouseDrag(float x, float y);
    int mouseUp(float x, float y);
    int rightMouseDown(float x, float y, int modifiers);
    int rightMouseUp(float x, float y);
    int managerKeyPressed(int key, int x, int y, int modifiers);
    // Lays the current screen out for the window of the last frame unless
    // it already is (every event does it first).
    void placeCurrentScreen();
    bool idleStep();

    // ---- commands ---------------------------------------------------------------
    int isCommandEnabled(int id);
    int doMenuCommand(int id, const void* argument);

    // ---- the design of the screens -----------------------------------------------
    CHeeschBase* getCurrentTile();
    CToolStack* getCurrentDrawing();
    // The current tile's fill colours (at most six) into `colors`; answers
    // their number, 0 with colours off or without a tile.
    int getCurrentTileColors(float colors[][3]);
    bool getShowColors() const { return m_bShowColors; }
    bool getOutlineKeyTile() const { return m_bOutlineKeyTile; }
    bool getUseArtTextures() const { return m_bUseArtTextures; }
    void setUseArtTextures(bool on) { m_bUseArtTextures = on; }
    bool getShowTypeLabels() const { return m_bShowTypeLabels; }
    void setShowTypeLabels(bool on) { m_bShowTypeLabels = on; }
    bool getUseSecondDrawing() const { return m_bUseSecondDrawing; }
    // Changed since it was read, chosen or saved: every step its undo
    // order took (made, undone, redone) counts, so the screens' handlers
    // need not say so; a change that is no step (colours, title) is marked.
    bool isDocumentModified() const {
        return m_bDocumentModified || m_undoOrder.getChangeCount() != m_changesWhenClean;
    }
    void markDocumentModified() { m_bDocumentModified = true; }
    void clearDocumentModified() {
        m_bDocumentModified = false;
        m_changesWhenClean = m_undoOrder.getChangeCount();
    }
    // The file Save writes without asking, empty when Save asks for a name:
    // a design the program brought in itself (a main-menu slide, a slide
    // show's step, a sample tile, a game level) has none.  The window title
    // names the same file, set here only.
    void setSaveTarget(const std::string& path);
    bool hasCurrentFileName() const { return !m_currentFileName.empty(); }
    // The design came from a file ("Open Tile..." or openTileFile) rather
    // than from the guided flow, whose design stays its own when it is
    // saved.  A new design clears it.
    bool isOpenedFromFile() const { return m_bOpenedFromFile; }
    const std::string& getCurrentFileName() const { return m_currentFileName; }
    bool isMainMenuScreen() const { return m_currentScreen == kMainMenuScreen; }
    int getCurrentScreenId() const { return m_currentScreen; }
    CMuseumScreens* getScreen(int id) const;
    // Takes `tile` (owned) as the current tile, with a new empty drawing, as
    // a fresh, unchanged design.
    void setCurrentTile(CHeeschBase* tile);
    void deleteCurrentTile();
    void newDrawing();
    void deleteDrawing();

    // ---- switches ---------------------------------------------------------------------
    void stopAllAnimations();
    void showBaseTileChoiceScreen();
    void showTileChoiceScreen();
    // Back to the tile choice as it was, once the design may go: a new
    // growth, no file name, unchanged.
    void restartTileChoice();
    // The tile choice's way forward: the design held, while the choice
    // stands for its type (or there is none), goes on as it is; otherwise
    // the chosen sample becomes the design, once a changed one may go.
    void showTileEditScreen();
    // The tile edit screen for a design just made current (its help shown).
    void showTileEditScreenForNewDesign();
    // Back to the tile edit screen with the design as it is.
    void showTileEditScreenAgain();
    void showArtEditScreen();
    // The art edit screen as it is, its panes closed.
    void showArtEditScreenOnly();
    void showLaserCutScreen();
    void showAnimationScreen(bool slideShow);
    void showIsometryScreen();
    void showMainMenu();
    void showMorphEditorScreen();
    // The pancake griddle (screen 10) on a new empty drawing and a plain
    // square tile; no control of the program calls it (the start-up seam does).
    void showPancakePaintScreen();

    // Asks before the design of the screens is discarded, when it has
    // changes; answers true when it may go.
    bool confirmDiscardTile();
    // Stops the animation screen's slide show when it runs; the slide
    // shown stays.
    void stopSlideShow();

    // ---- tile files -----------------------------------------------------------------------
    // Reads the design file `path` as the design, unchanged and opened from
    // a file; false (the design as it was) when it cannot be read.  Does not
    // ask.
    bool openTileFile(const char* path);
    // Open: asks about unsaved changes, then for a file, which it reads as
    // Open does on the free design screen (a design file, or an earlier
    // program's tile imported with its art), and shows it on the animation
    // screen in design mode.  1 when a file was read.
    int openTileDialog();
    // Asks for a tessellation file and makes its drawing the second drawing
    // layer, which then becomes the current drawing (also when nothing was
    // read, so the layer can be drawn on).  The file's tile and colours are
    // not taken.  1 when a file was read.
    int openSecondDrawing();
    // Save (750) and Save As (752); 1 when written.
    int saveTile(bool askForName);

    // ---- the design's undo order ----------------------------------------------------
    // The order of the screens' design's tile and paint steps, as its file
    // holds it and as the screens add, undo and redo steps; the free design
    // screen keeps its own.  Saved as it stands, so that a design's steps
    // undo in the order they were made on whatever screen made them.
    const CUndoStack& getUndoOrder() const { return m_undoOrder; }
    CUndoStack& undoOrderForEdits() { return m_undoOrder; }
    void recordStep(int kind) { m_undoOrder.pushUndoKind(kind); }
    // The latest step of the kind was undone (redone): it moves to the redo
    // part (back to the undo part), the others keep their places.
    void recordUndo(int kind);
    void recordRedo(int kind);

private:
    CMuseumTileChoiceScreen* tileChoice() const;
    CMuseumTileEditScreen* tileEdit() const;
    CMuseumArtEditScreen* artEdit() const;
    CMuseumAnimationScreen* animation() const;
    CMuseumIsoemtryScreen* game() const;
    CMuseumMainMenu* mainMenu() const;
    CMuseumScreens* current() const;
    void switchTo(int id);
    // openTileFile, which with importEarlierTiles set reads `path` as
    // readDocumentFile does.
    bool openDesignFrom(const char* path, bool importEarlierTiles);

    int m_currentScreen = 1;
    CMuseumScreens* m_screens[11] = {};
    CHeeschBase* m_currentTile = nullptr;
    CToolStack* m_currentDrawing = nullptr;
    CToolStack* m_secondDrawing = nullptr;
    CUndoStack m_undoOrder;
    bool m_bUseSecondDrawing = false;
    float m_windowRect[4] = {0, 0, 0, 0};
    bool m_drawsOnWhiteWindow = false;
    // The size in pixels of the window the last frame was drawn for (0: none yet).
    int m_windowSize[2] = {0, 0};
    float m_contentRect[4] = {0, 0, 0, 0};
    unsigned int m_lastActivityTime = 0;
    bool m_bShowColors = true;
    bool m_bOutlineKeyTile = false;
    bool m_bDocumentModified = false;
    unsigned long m_changesWhenClean = 0;
    bool m_bOpenedFromFile = false;
    bool m_bShowTypeLabels = false;
    bool m_bUseArtTextures = true;
    std::string m_currentFileName;
    CMenuGrid* m_fileMenu = nullptr;
    CMenuGrid* m_editMenu = nullptr;

    CMuseumScreenManager(const CMuseumScreenManager&) = delete;
    CMuseumScreenManager& operator=(const CMuseumScreenManager&) = delete;
};

// The one manager of the program, made the first time it is asked for (the
// shell asks during start-up, before the first event).
CMuseumScreenManager& screenManager();

// Paints the frame around a screen's content: four bands between the outer
// and the inner rectangle, in `rgb` or, without one, in (0.4, 0.3, 0.7).
void drawScreenFrame(float ol, float ot, float orr, float ob, float il, float it, float ir, float ib,
                     const float* rgb);
