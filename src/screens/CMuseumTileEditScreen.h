// Step 3 of the guided design: the key tile reshaped with the tool grid's
// arrow, sharp-point, curved-point and scissors cells, shown alone or
// tessellated, with its edge symbols, the partner hands while a point is
// dragged, the undo and redo counts on their buttons, the interior and
// border colour palettes and the border width chooser.
//
// Every finished drag is one task on the tile's edit stack; Undo and Redo
// (the buttons, Ctrl+Z and Ctrl+Y) take them back, animated unless
// "Animate Undo" is off.  The screen reaches the tile and the drawing only
// through the manager and leaves every geometry to the tile model.
#pragma once

#include <memory>

#include "screens/CMuseumScreens.h"
#include "screens/ScreenPictureCache.h"

class CTileToolGrid;
class CLineThicknessGrid;
class CTextBubble;
class COptionsGridRotFlipPane;

class CMuseumTileEditScreen : public CMuseumScreens {
public:
    // The widgets, in the order they are made (their places in the button list).
    enum {
        kWebLabel = 0,
        kNextButton,
        kPrevButton,
        kUndoButton,
        kRedoButton,
        kStepLabel,
        kAnimateButton,
        kKeyTileButton,
        kZoomSlider,
        kAdjustColorsButton,
        kInteriorLabel,
        kBorderLabel,
        kOptionsButton,
        kMainButton,
        kSaveButton,
        kSaveAsButton,
        kWidgetCount
    };
    // The click kinds of the tile model for each tool grid column.
    static int clickKindForColumn(int column);

    explicit CMuseumTileEditScreen(CMuseumScreenManager* manager);
    ~CMuseumTileEditScreen() override;

    void display(int width, int height, float wl, float wt, float wr, float wb, float vl, float vt,
                 float vr, float vb) override;
    int mouseDown(float x, float y, int modifiers) override;
    int mouseDrag(float x, float y) override;
    int mouseUp(float x, float y) override;
    int keyPressed(int key, int x, int y, int modifiers) override;
    void layout(int width, int height) override;
    void stopAnimation() override;
    int isAnimating() override;
    void tileChanged() override;
    int isCommandEnabled(int id) override;
    int doCommand(int id, const void* argument) override;

    // One animation tick: true when something moved and the window must be redrawn.
    bool idleStep();
    void setShowHelp(bool on) { m_bShowHelp = on; }
    bool getShowHelp() const { return m_bShowHelp; }
    bool undoTileEdit();
    bool redoTileEdit();
    void toggleEditReplay();
    // "angle = %0.2f" for every vertex of the key tile, starting at vertex 1.
    static void printVertexAngles(CHeeschBase* tile);

    // ---- for the tests --------------------------------------------------------
    CTileToolGrid* getToolGrid() const { return m_tileToolGrid; }
    CLineThicknessGrid* getThicknessGrid() const;
    CColorGrid* getBorderGrid() const { return m_borderColorGrid; }
    CColorHuePane* getColorHuePane() const { return m_colorHuePane; }
    // The tool grid's selected column; the curved cell before the grid exists.
    int getToolColumn() const;
    // Makes the tool grid now (the display makes it when it is missing).
    void makeToolGrid();
    void selectToolColumn(int column);
    bool isDraggingTile() const { return m_bDraggingTile != 0; }
    bool isDraggingArt() const { return m_bDraggingArt; }
    bool getAnimateUndo() const { return m_bAnimateUndo; }
    bool getShowPointCoords() const { return m_bShowPointCoords; }
    bool getShowOneTile() const { return m_bShowOneTile; }
    // The pictures the tessellated view is laid from.
    ScreenPictureCache& pictureCache() { return m_pictures; }

private:
    void syncOptionsPane();
    void drawKeyTileView();
    void drawKeyTileOutline(CHeeschBase* tile);
    void drawTessellatedView(CHeeschBase* tile, CToolStack* drawing);
    void drawEdgeSymbols(CHeeschBase* tile);
    void drawSnapPoints();
    void hideHelp();
    bool stepTileHistory(bool redo);
    // The press on the tile itself (inside the content rectangle).
    int pressTile(CHeeschBase* tile, float x, float y, int kind, int modifiers);

    bool m_bDraggingArt = false;
    // The grabbed art tool as the press found it (null when it cannot be
    // copied): a release that leaves it so changed nothing to save.
    std::unique_ptr<CDrawTool> m_artBefore;
    bool m_bToolGridPressed = false;
    uint8_t m_bDraggingTile = 0;
    bool m_bAnimateUndo = true;
    bool m_bShowEdgeSymbols = true;
    bool m_bShowPointCoords = false;
    bool m_bShowHelp = false;
    CTileToolGrid* m_tileToolGrid = nullptr;
    bool m_bRefreshPending = false;
    CColorHuePane* m_ownHuePane = nullptr;
    CTextBubble* m_helpBubble = nullptr;
    int m_toolColumn = 2;
    ScreenPictureCache m_pictures;
};
