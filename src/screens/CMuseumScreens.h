// The base of every full-window screen: the buttons, the view with pan and
// zoom, the display options of the tessellation drawings, the common keys
// and commands.  The screen manager calls the virtual operations for every
// event; a subclass supplies its buttons and its own drawing and hands what
// it does not handle to the base versions.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/CUndoStack.h"
#include "geometry/TilePoint.h"
#include "screens/ScreenStepsRecorded.h"
#include "screens/ViewportPicture.h"

class CMuseumScreenManager;
class CMyButton;
class CHeeschBase;
class CToolStack;
class CAnimationTimer;
class CInverseRepeater;
class CDrawTool;
class CGrid;
class CColorGrid;
class CMyDialogPane;
class CColorHuePane;
class COptionsPane;
class CTextBubble;
class CRectF;

class CMuseumScreens {
public:
    static constexpr int K_MAX_BUTTONS = 25;

    explicit CMuseumScreens(CMuseumScreenManager* manager);
    virtual ~CMuseumScreens();

    // ---- the virtual operations --------------------------------------------
    virtual void drawTileView();
    // Window size in pixels, the window's world rectangle and the content
    // rectangle inside the frame (left, top, right, bottom; top < bottom).
    virtual void display(int width, int height, float wl, float wt, float wr, float wb, float vl,
                         float vt, float vr, float vb);
    virtual int mouseDown(float x, float y, int modifiers);
    virtual int mouseDrag(float x, float y);
    virtual int mouseUp(float x, float y);
    virtual int keyPressed(int key, int x, int y, int modifiers);
    virtual void layout(int width, int height);
    // Lays the screen out for the window (its size in pixels, its world
    // rectangle and the content rectangle) unless it already is for that
    // size.  Each frame does it first, and the manager as soon as it shows
    // the screen, so that a press or key that comes before the screen's
    // first frame (a slow machine draws late) finds every control where
    // that frame draws it.
    virtual void placeInWindow(int width, int height, float wl, float wt, float wr, float wb,
                               const float* content);
    virtual int rightMouseDown(float, float, int) { return 0; }
    virtual int rightMouseDrag(float, float) { return 0; }
    virtual int rightMouseUp(float, float) { return 0; }
    virtual void stopAnimation();
    virtual int isAnimating() { return 0; }
    virtual void tileChanged();
    // 1 enabled, 0 disabled, -1 not handled.
    virtual int isCommandEnabled(int id);
    // Answers 1 when the command was handled.
    virtual int doCommand(int id, const void* argument);
    // When the current tile's growth runs: stop it and ask for a new start.
    virtual void restartAnimation();

    // ---- view mapping --------------------------------------------------------
    void computeViewMatrices();
    void viewToTile(float x, float y, float out[2]) const;
    void tileToView(float x, float y, float out[2]) const;
    // A pointer position through the extra pointer mapping the tile edit
    // and art edit screens apply after viewToTile (the identity unless a
    // screen sets one).
    void mapPointerTransform(float x, float y, float* outX, float* outY) const;
    void setPointerTransform(const Matrix3x3 m);
    bool getUsePointerTransform() const { return m_bUsePointerTransform; }
    // The view rectangle as a rectangle record: its largest y as the top.
    void rectFromCorners(CRectF& out) const;
    void resetZoom();
    float getZoom() const { return m_zoom; }
    float getPanX() const { return m_panX; }
    float getPanY() const { return m_panY; }
    void setViewRect(float l, float t, float r, float b);
    // The start of a screen's display: the content rectangle as the view,
    // the window rectangle as the bounds, and the content filled white.
    void beginContent(float wl, float wt, float wr, float wb, float vl, float vt, float vr, float vb);

    // The outline of the tile's repeat parallelogram (its four corners, the
    // loop closed), in the colour at line width 1; nothing for a tile
    // without one.
    static void drawRepeatParallelogram(CHeeschBase* tile, const float rgb[3]);
    // "Animation paused, press space bar to resume." in a white box hanging
    // from (x, y).
    static void drawPausedMessage(float x, float y);

    // The tessellation over `rect` (left, top, right, bottom) with the
    // drawing's tools in every copy.
    static void drawTessellationWithDrawing(CHeeschBase* tile, CToolStack* drawing, const float rect[4]);
    // The tessellation inside the tile's translation rectangle, moved by
    // `offset` (tile units) when given, 512 pixels per unit, onto the
    // clipboard as a picture.  False without a rectangle or when it does
    // not fit the window.
    bool copyRectRepeatToClipboard(const float offset[2] = nullptr);
    // What the window shows inside the view rectangle, onto the clipboard
    // as a picture.  False when the rectangle covers no pixel or the
    // clipboard refuses it.
    bool copyViewRectToClipboard();
    // What the view rectangle shows, handed to the picture hook with the
    // two numbers the take-picture command carries.  False when the
    // rectangle covers no pixel.
    bool takeViewRectPicture(const int numbers[2]);

    // The art drawn at 512 pixels per unit and captured into the art
    // textures (with the colour variants): the first tile colour behind it
    // when the background is on, the drawing's tools (with the mirror copies
    // and the tool in progress on a tile with mirror lines), the extra tool,
    // and with `outline` the key tile's outline.  Clears the colour buffer
    // before and after and the art's redraw request.  Drawn in the window's
    // own projection, where the unit square covers 512 by 512 pixels.  With
    // `toolsBelow` at 0 or more only the live tools under that place are
    // drawn, each whole (with their mirror copies): the art a fill at that
    // place was poured over.
    // Without the outline the art is carried on past the tile's edge in
    // the textures (bleedArtPastTile).
    void renderArtToTextures(CHeeschBase* tile, CToolStack* drawing, CDrawTool* extraTool, bool outline,
                             int toolsBelow = -1);
    // The art's pixels that no copy of the tile shows take the value of the
    // nearest one it shows, in each of the `count` images (the art and its
    // colour variants as captured), so that an outline moving while the art
    // stays (the morph) shows the art's edge carried on, not what lay under
    // the art.
    static void bleedArtPastTile(CHeeschBase* tile, unsigned char* const images[], int count);
    void setArtBackground(bool on) { m_bArtBackground = on; }
    void setToolInProgress(CDrawTool* tool) { m_toolInProgress = tool; }

    // ---- animation toggles ---------------------------------------------------
    // Frees the screen's timer when it has one; otherwise stops the screen's
    // animations and starts a 0..1 timer (0.01 a step every 14 ms, a second's
    // hold at the ends) and clears the pause.
    void toggleAnimationTimer(bool oneShot, int mode, bool forward);
    // Stops the current tile's growth when it runs; otherwise stops the
    // screen's animations and asks the next display to start the growth.
    void toggleTileGrowth();
    // Stops the current tile's pencil trace when it runs; otherwise stops the
    // screen's animations and starts the trace.
    void togglePencilTrace();
    CAnimationTimer* getAnimationTimer() const { return m_animationTimer; }
    // One tick of the screen's timer (false without one); a timer that has
    // finished is freed.
    bool tickAnimationTimer();
    bool getStartGrowth() const { return m_bStartGrowth; }
    bool isPaused() const { return m_bPaused; }

    // The first recorded copy whose inverse takes (x, y) into the key tile;
    // -1 without a tile or a record, or when no copy holds the point.
    static int findCopyAtPoint(float x, float y, CHeeschBase* tile, const CInverseRepeater* inverse);

    // ---- the key tile's fill and the copies' inverses ---------------------------------
    // Makes the key tile's fill list current for the tile and keeps its id.
    void buildTileDisplayList(CHeeschBase* tile);
    unsigned int getTileDisplayList() const { return m_tileDisplayList; }
    // Forgets the fill list (its name stays with the fill builder, which
    // compiles into it again).
    void dropTileDisplayList() { m_tileDisplayList = 0; }
    // The cache of the visible copies' inverse matrices, made on demand.
    CInverseRepeater* getInverseRepeater() const { return m_inverseRepeater; }
    void setInverseRepeater(CInverseRepeater* repeater);
    void dropInverseRepeater() { setInverseRepeater(nullptr); }

    // ---- planes --------------------------------------------------------------------
    // The tiling animation of the growth: copies placed in growth order and
    // the next one flying into place, with the drawing's art in each (from
    // the art textures when `textured`).  The data overlay goes under the
    // copies or on top as its options say; with the moving outlines on,
    // every copy's outline is drawn in grey under the plane and again in red
    // carried by the moving copy's matrix, so that the whole tiling is seen
    // moved by it.  The moving copy's matrix goes to `moveMatrix` when given.
    void drawTessellationPlane(CHeeschBase* tile, CToolStack* drawing, bool textured,
                               Matrix3x3* moveMatrix = nullptr);
    void drawTessellationPlane(CHeeschBase* tile, CToolStack* drawing, Matrix3x3* moveMatrix = nullptr) {
        drawTessellationPlane(tile, drawing, false, moveMatrix);
    }
    // The data overlay of every visible copy (its stippled vertex polygon,
    // numbers, matrices or inverses and isometry labels as the flags say),
    // then the translation blocks' outlines when they are on.
    void drawTileGridOverlay(CHeeschBase* tile, bool tileNumbers, bool blockNumbers, bool matrices,
                             bool polyGrid, bool inverseMatrices, bool isometryLabels);
    // Every visible copy's outline in `rgb` at width 2 (the edges in their
    // pair colours when those are on); the tile's own border colour and
    // width are kept.
    void drawTessellationOutlines(CHeeschBase* tile, const float rgb[3]);
    // The data overlay of the screen's switches (drawTileGridOverlay).
    void drawDataOverlay(CHeeschBase* tile);
    // What `plane` draws with the data overlay under it, or over it when
    // the overlay is on top.
    void drawWithDataOverlay(CHeeschBase* tile, const std::function<void()>& plane);
    // Every copy moving out of the key tile at once, by the timer's value,
    // with the data overlay.
    void drawBigBangPlane(CHeeschBase* tile, CToolStack* drawing);
    // Every visible copy still, filled in its colour with the art.
    void drawStillPlane(CHeeschBase* tile, CToolStack* drawing);
    // The pencil trace in every copy, with the data overlay; with one copy
    // only shown, the trace grows on the partner edges too.
    void drawPencilTracePlane(CHeeschBase* tile);
    // Every visible copy still, filled with the art texture of its colour
    // (the art must have been rendered to the textures).
    void drawArtTexturePlane(CHeeschBase* tile, CToolStack* drawing);
    // The tiling animation of drawTessellationPlane with every copy filled
    // with the art texture of its colour, between the data overlay's
    // places under and on top.
    void drawTexturedTessellationPlane(CHeeschBase* tile, CToolStack* drawing,
                                       Matrix3x3* moveMatrix = nullptr);
    // The tile's title centred at the top of the rectangle, when it has one
    // and titles are shown.
    void drawTileTitle(CHeeschBase* tile, const float rect[4]);

    // ---- helpers -----------------------------------------------------------------
    // Font 8 on every button.
    void setButtonFonts();
    // The clipboard's picture as a new picture tool of the current drawing,
    // centred in the tile's square and one step of the design's undo order;
    // false with 500 tools, without a drawing or without a picture.
    bool pasteBitmapTool();
    // The data overlay under the plane, on or off; on turns the overlay
    // over the view off.
    void toggleGridOverlayUnder();
    bool getDataUnder() const { return m_bDataUnder; }
    bool getDataOver() const { return m_bDataOver; }
    // The screen's help bubble (owned); null for none.
    void setHelpBubble(CTextBubble* bubble);
    CTextBubble* getHelpBubble() const { return m_helpBubble; }
    // The zoom slider among the buttons (a CSlidingButtonControl sending
    // 450 while dragged), -1 for none.
    // The zoom slider: its knob zooms the view, and so do its signs.
    void setZoomSlider(int index);
    int getZoomSlider() const { return m_zoomSlider; }
    // Hides the colour hue, options and data panes that exist.
    void closePanes();
    // The palettes and panes a screen shows; the screen owns what it is
    // given (the colour hue pane excepted, which stays its maker's).
    void setFillColorGrid(CColorGrid* grid);
    void setBorderColorGrid(CColorGrid* grid);
    void setThicknessGrid(CGrid* grid);
    void setColorHuePane(CColorHuePane* pane) { m_colorHuePane = pane; }
    void setOptionsPane(COptionsPane* pane);
    void setDataPane(COptionsPane* pane);
    CColorGrid* getFillColorGrid() const { return m_fillColorGrid; }
    CColorGrid* getBorderColorGrid() const { return m_borderColorGrid; }
    CGrid* getThicknessGrid() const { return m_thicknessGrid; }
    COptionsPane* getOptionsPane() const { return m_optionsPane; }
    COptionsPane* getDataPane() const { return m_dataPane; }
    int getActiveControl() const { return m_activeControl; }
    int getOpenPalette() const { return m_openPalette; }
    void requestGrowthStart() { m_bStartGrowth = 1; }
    void requestArtRedraw() { m_bRedrawArt = 1; }
    void levelTile();
    // Four-edge tiles: the key tile walked the other way round.
    static void reverseKeyTile(CHeeschBase* tile);
    int getButtonCount() const { return m_numButtons; }
    CMyButton* getButton(int i) const { return i >= 0 && i < m_numButtons ? mp_paneButtons[i] : nullptr; }
    // Takes `button` (owned from now on) as the next button; answers its index.
    int addButton(CMyButton* button);

    // The data overlay switches (350..364), readable by tests and subclasses.
    bool getShowTileMatrices() const { return m_bShowTileMatrices; }
    bool getShowInverseMatrices() const { return m_bShowInverseMatrices; }
    // Whether overlay switch `id` (350..364) is on; false for any other id.
    bool isOverlayOn(int id) {
        const bool* flag = overlayFlag(id);
        return flag && *flag;
    }
    bool getRedrawArt() const { return m_bRedrawArt; }
    bool getWholeTilesOnly() const { return m_bWholeTilesOnly; }
    bool isPanning() const { return m_bPanning; }
    // The lattice of the tile's two translation vectors from the key tile's
    // first point, 7 by 7 cells with the origin cell in red, and the
    // translation rectangle's outline when the tile has one.
    static void drawTranslationLattice(CHeeschBase* tile);

protected:
    // Whether a frame drawn in part misses the button, with a quarter
    // centimetre for its lines and shadow (a whole frame misses nothing).
    static bool framePartMissesButton(const CMyButton* b);
    // Fills the content rectangle white, unless the manager has just filled
    // the whole window white under this frame (a software renderer shades
    // every pixel of such a fill); the colour is left black either way.
    void fillContentWhite(float vl, float vt, float vr, float vb);
    bool* overlayFlag(int id);
    // A widget's place in u (view_cm_scale): x from the layout origin or,
    // with fromFarX, from the window's far (right) edge; y likewise from the
    // far (bottom) edge; then its size.
    struct WidgetPlace {
        bool fromFarX;
        float x;
        bool fromFarY;
        float y, w, h;
    };
    // Places the first `count` widgets of the button list.
    void placeWidgets(const WidgetPlace places[], int count);
    // The count on a button (the undo and redo counts), ending an eighth of
    // u inside its right edge and `drop` above its bottom edge; nothing for
    // a count of 0.
    void drawButtonCount(int button, int count, float drop);
    // Computes the view matrices and pushes the tile-to-view transform on
    // the model-view stack.  Until the matching popViewTransform,
    // `view_cm_scale` is in tile units (divided by the zoom), so that
    // handles, markers and labels drawn in the view keep their size on the
    // screen, as the pointer's hit areas do.
    void pushViewTransform();
    // Undoes pushViewTransform: `view_cm_scale` back, the matrix popped.
    void popViewTransform();
    // A pick in one of the palettes, as a command (482 fill colour, 481
    // border colour, 480 line thickness) to the dispatcher.
    virtual void sendGridCommand(int id, const float* rgb);
    // Shows the pane and hides the other two, or hides it when it shows.
    void togglePane(CMyDialogPane* pane);
    CMyDialogPane* paneWithPress() const;
    // The palette of a control number (2 fill colour, 3 border colour, 4
    // thickness), null for others or when the screen has none.
    CGrid* paletteOfControl(int control) const;
    // A click on a palette's title bar leaves the palette open: the next
    // press picks the cell it lands on (on its release, as a drag does) or,
    // anywhere else, only closes the palette.  Answers whether a palette
    // was open, and so took the press; screens that handle presses before
    // the base ask it first.
    bool pressWhilePaletteOpen(float x, float y);
    // The front buffer's pixels under the view rectangle; empty when it covers none.
    std::vector<uint8_t> readViewRectPixels(int& width, int& height) const;
    // '>' (+1) and '<' (-1): the sampling of smooth edges, finer or coarser.
    static void changeSplineSampling(int direction);
    void markModified();
    // The tile or its drawing changed by a command: redraw and mark.
    void tileEdited(CHeeschBase* tile);
    void updateZoomKnob();

    CMyButton* mp_paneButtons[K_MAX_BUTTONS] = {};
    int m_activeControl = 0;
    // The palette a click left open (a control number as m_activeControl's),
    // 0 when none.
    int m_openPalette = 0;
    int m_pressedButton = -1;
    int m_numButtons = 0;
    int m_windowHeight = 0, m_windowWidth = 0;
    float m_origin_x = 0, m_origin_y = 0;
    CMuseumScreenManager* m_manager;
    float m_bounds[4] = {0, 0, 0, 0};
    float m_viewRect[4] = {0, 0, 1, 1};
    int m_titleLabel = 0;
    bool m_bPaused = false;
    CAnimationTimer* m_animationTimer = nullptr;
    bool m_bArtBackground = true;
    CDrawTool* m_toolInProgress = nullptr;  // not owned
    CColorGrid* m_fillColorGrid = nullptr;
    CColorGrid* m_borderColorGrid = nullptr;
    CGrid* m_thicknessGrid = nullptr;
    CColorHuePane* m_colorHuePane = nullptr;  // not owned
    COptionsPane* m_optionsPane = nullptr;
    COptionsPane* m_dataPane = nullptr;
    bool m_bColorPaneHasPress = false, m_bOptionsPaneHasPress = false, m_bDataPaneHasPress = false;
    bool m_bShowTileNumber = false, m_bShowBlockNumber = false, m_bShowTileMatrices = false;
    bool m_bShowPolyGrid = true, m_bShowInverseMatrices = false, m_bShowIsometryLabels = false;
    bool m_bDataOnTop = false, m_bShowTileBlocks = false, m_bShowDestinationTile = false;
    bool m_bShowMovingOutlines = false, m_bShowMovingMatrix = false, m_bShowMovingLabel = false;
    bool m_bShowTranslationVectors = false, m_bShowBigBangIsometries = false;
    bool m_bColorCodeKeyTile = false, m_bColorCodeEdges = false, m_bShowIsometryRulers = false;
    bool m_bShowRenderedTile = false, m_bWholeTilesOnly = false, m_bShowMorphAlgorithm = false;
    bool m_bShowRectRepeat = false, m_bShowHands = true, m_bShowOneTile = false;
    bool m_bShowTitle = true, m_bShowTypeLabel = true;
    int m_rulerEdge = 0;
    bool m_bStartGrowth = false, m_bRedrawArt = true, m_bViewChanged = true;
    float m_zoom = 1.0f, m_zoomMin = 0.25f, m_zoomMax = 4.0f;
    float m_tileViewRect[4] = {0, 0, 1, 1};
    float m_panX = 0, m_panY = 0;
    Matrix3x3 m_viewToTile = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Matrix3x3 m_tileToView = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Matrix3x3 m_pointerTransform = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    bool m_bUsePointerTransform = true;
    float m_savedCmScale = 0;
    bool m_bPanning = false;
    float m_panStartX = 0, m_panStartY = 0, m_pressX = 0, m_pressY = 0;
    float m_frameColor[3] = {0.4f, 0.3f, 0.7f};
    CTextBubble* m_helpBubble = nullptr;
    bool m_bBubbleHasPress = false;
    CInverseRepeater* m_inverseRepeater = nullptr;
    unsigned int m_tileDisplayList = 0;
    // The grid of vertex polygons as the last frames drew it: it stands
    // still under the animations.
    ViewportPicture m_gridPicture;
    int m_zoomSlider = -1;
    bool m_bDataUnder = true, m_bDataOver = false;
    bool m_bPauseLocked = false;
    bool m_bFromKeyTile = false;

private:
    CMuseumScreens(const CMuseumScreens&) = delete;
    CMuseumScreens& operator=(const CMuseumScreens&) = delete;
};
