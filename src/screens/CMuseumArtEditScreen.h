// Step 4 of the guided design: interior art painted on the key tile with
// the six-cell palette (arrow, polyline, pencil, filled oval, filled
// rectangle, paint bucket), shown on the key tile alone or repeated over the
// tessellation.  The art is the manager's current drawing; this screen
// makes new tools from the palette, lets the arrow grab, reshape and move
// existing ones, recolours and re-widths the selected tool from the fill
// and stroke colour grids and the thickness grid, replays the drawing and
// plays the Big Bang between the tessellation and the key tile.
//
// A gesture is one of: creating (a new tool follows the drag and is pushed
// on release when it grew big enough), grabbed (the drawing's selected tool
// follows the drag), palette pressed, or one of the base's.  Every change of
// the art asks the next display to render the art textures again.
//
// Screens built on this one make their own tools through createToolAt.
#pragma once

#include <string>

#include "screens/CMuseumScreens.h"
#include "screens/ScreenPictureCache.h"
#include "tools/PaintBucketTool.h"

class CDrawToolGrid;
class CTextBubble;
class CLineThicknessGrid;

class CMuseumArtEditScreen : public CMuseumScreens {
public:
    // The widgets, in the order they are made (their places in the button list).
    enum {
        kWebLabel = 0,
        kOutputButton,
        kPrevButton,
        kUndoButton,
        kRedoButton,
        kStepLabel,
        kAnimateButton,
        kNextButton,
        kIsometryButton,
        kKeyTileButton,
        kZoomSlider,
        kFillLabel,
        kStrokeLabel,
        kAdjustColorsButton,
        kOptionsButton,
        kMainButton,
        kSaveButton,
        kSaveAsButton,
        kWidgetCount
    };
    static const char kPolylineHelp[];
    static const char kStartHelp[];

    explicit CMuseumArtEditScreen(CMuseumScreenManager* manager);
    ~CMuseumArtEditScreen() override;

    void drawTileView() override;
    void display(int width, int height, float wl, float wt, float wr, float wb, float vl, float vt,
                 float vr, float vb) override;
    int mouseDown(float x, float y, int modifiers) override;
    int mouseDrag(float x, float y) override;
    int mouseUp(float x, float y) override;
    int keyPressed(int key, int x, int y, int modifiers) override;
    void layout(int width, int height) override;
    int rightMouseDown(float, float, int) override { return 0; }
    int rightMouseDrag(float, float) override { return 0; }
    int rightMouseUp(float, float) override { return 0; }
    void stopAnimation() override;
    int isAnimating() override;
    void tileChanged() override;
    int isCommandEnabled(int id) override;
    int doCommand(int id, const void* argument) override;
    // The tool a press at tile point (x, y) makes with the palette's
    // selected cell (the row and column given are replaced by it); null for
    // the arrow.  The bucket floods the art as it is now, with the tile's
    // outline, in the fill colour.
    virtual CDrawTool* createToolAt(int row, int column, float x, float y, bool shift, bool control);

    // One animation tick of the drawing's replay and undo, and of the Big
    // Bang timer: true when the window must be redrawn.
    bool idleStep();
    void drawSelectedToolHandles();
    void syncOptionsPane();
    void drawPaintInstructions(CHeeschBase* tile, CToolStack* drawing, const float content[4]);
    void toggleToolReplay();
    void undoPaint();
    void redoPaint();
    // Undo (undo true) or Redo of the step the undo order holds next for
    // the drawing, when that is a tool change (a move, resize, recolour or
    // restacking); false, doing nothing, when it is a paint step.
    bool takeToolChangeStep(bool undo);
    void drawArtTessellation(float l, float t, float r, float b);

    // ---- for the tests and the manager ---------------------------------------------
    CDrawToolGrid* getToolGrid() const { return m_drawToolGrid; }
    // Makes the palette now (the display makes it when it is missing).
    void makeToolGrid();
    void selectToolColumn(int column);
    int getToolColumn() const;
    CDrawTool* getNewTool() const { return m_newTool; }
    bool isToolGrabbed() const { return m_bToolGrabbed; }
    CColorGrid* getStrokeGrid() const { return m_borderColorGrid; }
    CLineThicknessGrid* getThicknessGrid() const;
    CTextBubble* getHelpBubble() const { return m_helpBubble; }
    bool getShowInstructions() const { return m_bShowInstructions; }
    bool getShowStartBubble() const { return m_bShowStartBubble; }
    bool getSnapToGrid() const { return m_bSnapToGrid; }
    bool getAnimateUndo() const { return m_bAnimateUndo; }
    bool getShowOneTile() const { return m_bShowOneTile; }
    void setShowOneTile(bool on) { m_bShowOneTile = on; }
    void setWholeTilesOnly(bool on) { m_bWholeTilesOnly = on; }
    // The "%d/%d" of the selected tool, empty when none is shown.
    std::string selectedToolCounter();
    // The counts the Undo and Redo buttons show: the presses that take a step.
    int undoButtonCount() const;
    int redoButtonCount() const;
    // The pictures the tessellation is laid from.
    ScreenPictureCache& pictureCache() { return m_pictures; }

protected:
    // The colour under the point, from a frame drawn now into the back
    // buffer, added to the fill grid.
    void pickColourAt(float x, float y);
    void drawToolCounts();
    // The widgets' states from the drawing, the base's widgets, then the
    // palette and its counts over them: the end of every paint screen's
    // display.
    void displayWidgetsAndPalette(CToolStack* drawing, int width, int height, float wl, float wt,
                                  float wr, float wb, float vl, float vt, float vr, float vb);
    void artChanged() { m_bRedrawArt = true; }
    // Asks for the art textures again when what they were made from is no
    // longer what the screen shows: another drawing or tile, other tool,
    // undo or redo counts, another place in the design's undo order, and
    // every frame of an undo animation or replay.  Whatever keeps pictures
    // of the art between frames renews them by the same rule; the edits'
    // own requests (a drag, a recolour) come on top of it.
    void renewArtIfStale(CHeeschBase* tile, CToolStack* drawing);
    // The drawing's change begun last, when it changed the tool, recorded
    // as a step of the undo order; false when it changed nothing.
    bool recordToolChange(CToolStack* drawing);
    // The fills from place `from` up poured again over the art under each
    // as it now stands, within the step just made (the drawing's last
    // change: a move, resize, recolour, restacking or removal).
    void pourFillsAgainFrom(CToolStack* drawing, int from);
    // How many presses of Undo and of Redo take a step: whole tools (a
    // tool a removal holds among them) and changes of tools.
    static int undoableSteps(CToolStack* drawing);
    static int redoableSteps(CToolStack* drawing);

    CDrawTool* m_newTool = nullptr;
    CTextBubble* m_helpBubble = nullptr;
    bool m_bToolGrabbed = false;
    bool m_bToolGridPressed = false;
    bool m_bSnapToGrid = false;
    bool m_bSnapToToolEnds = false;
    bool m_bHilightKeyTile = true;
    bool m_bAnimateUndo = true;
    bool m_bShowStartBubble = true;
    bool m_bShowInstructions = true;
    bool m_bBubblePressed = false;
    bool m_bBubbleShown = false;  // drawn by the last display
    CDrawToolGrid* m_drawToolGrid = nullptr;
    CColorHuePane* m_ownHuePane = nullptr;
    // The last display's window and content rectangles, for the frame the
    // eyedropper reads.
    int m_lastSize[2] = {0, 0};
    float m_lastWindow[4] = {0, 0, 0, 0};
    // What the art textures were last made from (renewArtIfStale).
    struct ArtSource {
        const void* tile = nullptr;
        const void* drawing = nullptr;
        int counts[6] = {-1, -1, -1, -1, -1, -1};
        bool operator!=(const ArtSource& o) const;
    };
    ArtSource m_artSource;
    ScreenPictureCache m_pictures;
};
