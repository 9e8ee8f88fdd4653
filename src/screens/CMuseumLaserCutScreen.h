// The laser-cut screen: the current tile's tessellation laid out on a sheet
// of material before it goes to a laser cutter.  The layout is zoomed with
// the slider or the zoom buttons (held buttons repeat), the material
// resized, the layout panned, turned, mirrored and centred, and each copy
// marked tile and art, tile only, art only or left out with the tool grid;
// the status line tells the tile count and the cut length, and 'q' / 'Q'
// save and load the settings.  The options pane ('W', "Options...") holds
// the layout options, every border, the sheet each export mode writes and
// the two kinds of fill path, each row ticked while it is in force.
//
// World y grows downward on this screen as on every built screen; the
// layout keeps the tile the same way up as the other screens show it.
#pragma once

#include <string>
#include <vector>

#include "draw/OutlineDetail.h"
#include "geometry/TilePoint.h"
#include "screens/CMuseumScreens.h"
#include "ui/CLaserToolGrid.h"

class CTessAttributeTable;
class CInverseRepeater;
class CMorphEdgeLists;
class CHeeschBase;
class CToolStack;
struct LaserParameters;
class polyLineTool;
class CIsometryToolRotateSpecial;
class CDrawTool;
class CMuseumLaserCutScreen;
class CAnimationTimer;
class COptionsPane;

// The offset border: the layout's outside outline (morphed when both
// anchor sets hold copies) grown by `distance`, as an open polyline that
// ends on its first point.  Null without a table or when the offset leaves
// no points.  The caller owns it.
polyLineTool* makeOffsetBorder(CMuseumLaserCutScreen& screen, const Matrix3x3 layoutMatrix, CHeeschBase* tile,
                               CTessAttributeTable* table, float distance);

// Pads every edge of the tile's display copy and of the morph tile's (when
// given) to the longest edge of either, so that the two tiles' edges pair
// off point for point.  Each tile's own edges only.
void padMorphEdgePairs(CHeeschBase& tile, CHeeschBase* morphTile);

class CMuseumLaserCutScreen : public CMuseumScreens {
public:
    enum {
        kWebLabel = 0, kPrevButton, kExportButton, kSaveButton, kStepLabel, kZoomHelpLabel,
        kSlider, kTilesLabel, kZoomMinus, kZoomPlus, kWidthMinus, kWidthPlus, kHeightMinus,
        kHeightPlus, kOptionsButton, kCancelMorphButton, kPancakePlus, kPancakeMinus,
        kCenterButton, kPancakeBotButton, kWidgetCount
    };
    static constexpr int kMaxAnchors = 64;
    static constexpr int kCaptionSize = 256;

    explicit CMuseumLaserCutScreen(CMuseumScreenManager* manager);
    ~CMuseumLaserCutScreen() override;

    void display(int width, int height, float wl, float wt, float wr, float wb, float vl, float vt,
                 float vr, float vb) override;
    int mouseDown(float x, float y, int modifiers) override;
    int mouseDrag(float x, float y) override;
    int mouseUp(float x, float y) override;
    int keyPressed(int key, int x, int y, int modifiers) override;
    void layout(int width, int height) override;
    int isAnimating() override { return m_morphTimer != nullptr; }
    void tileChanged() override;
    int doCommand(int id, const void* argument) override;

    // Its step of the animation tick: repeats a held zoom or size widget
    // every 100 ms of the clock; true when a redraw is needed.
    bool repeatHeldButton();

    // ---- the layout's arithmetic ----------------------------------------------------
    double getMaterialTileArea();
    // The zoom that gives `area` on the material; an area no zoom gives
    // (a tile of no area) leaves the zoom as it is.
    void setMaterialTileArea(double area);
    void stepTileArea(float delta, int step);
    void setLaserZoom(float zoom);
    float sliderToZoom(float s) const;
    float zoomToSlider(float z) const;

    // ---- anchors and centring --------------------------------------------------------
    void clearAnchors();
    // Moves the recorded copy into the set; a copy already in that set is
    // taken out of both.  A copy is never in both sets.
    void toggleAnchor(int copyIndex, int set);
    // Both sets again from the table, block by block: the drawn copies
    // marked 2 (tile only) make set 0, those marked 1 (tile and art) set 1.
    void anchorsFromAttributes(CTessAttributeTable* table);
    // Shifts the layout so that the tile point c lies at the material's centre.
    void centreLayoutOn(const float c[2]);
    // The centre of the laid-out copies' bounds in tile units; false when none.
    bool getTessellationBounds(float bounds[4]);
    void syncOptionsPane();

    // ---- the parameter file ------------------------------------------------------------
    void getParameters(LaserParameters& p, int windowWidth, int windowHeight);
    // Applies checked parameters (LaserParameters::read has checked them);
    // the border tools are taken out of p into the screen's border.
    void applyParameters(LaserParameters& p);
    // 'q' and 'Q': through the file dialogs; a failure goes to a message box.
    bool saveLaserParameters();
    bool loadLaserParameters();
    bool saveLaserParametersTo(const char* path);
    bool loadLaserParametersFrom(const char* path);

    // ---- export --------------------------------------------------------------------------
    // "Export To SVG..." and 'F': asks for the file and writes the sheet of
    // the export mode; false on cancel or a failed write (already reported).
    bool exportLaserFile();
    // The sheet of the export mode written to `name` (ending in ".svg"),
    // and beside it the fill path's files (writeFillPathFiles).
    bool exportLaserFileTo(const std::string& name);
    // The tessellation's edges morphed by the two anchor sets; null unless
    // there is a table and both sets hold copies.  The caller owns it.
    CMorphEdgeLists* buildExportEdgeLists(CHeeschBase* tile, CTessAttributeTable* table);
    // A green circle with a yellow fill, `diameter` material units across,
    // centred on the key tile.  The caller owns it.
    CDrawTool* makeCentreMark(float diameter);
    // The border commands: the same one twice removes the border.
    void setBorder(int command);
    void removeBorder();
    // 'B', '}', '{', '9', '8': the border's keys; false when the key is not
    // one of them here (then the base screen has it).
    bool borderKey(int key);
    bool getBorderHandles() const { return m_bBorderHandles; }
    float getOffsetDistance() const { return m_offsetDistance; }
    float getDovetailSize() const { return m_dovetailSize; }
    CToolStack* getBorderTools() const { return m_borderTools; }
    int getBorderKind() const { return m_borderKind; }
    void setMorphQ(float q) { m_morphQ = q; }

    // ---- fill paths -------------------------------------------------------------------
    // Commands 486 (a square lattice toured by the solver program) and 487
    // (scan lines): that kind of fill path for the current tile, put on the
    // current drawing as art of the key tile, so that the layout shows it
    // and every sheet and the G-code carry it.  It replaces the screen's
    // other fill path; the same command again removes it.  A path made is
    // a paint step of the design's undo order, so that Ctrl+Z takes it
    // back and Ctrl+Y gives it again in order with the other steps; one
    // removed leaves the order with its step.  Anything that keeps the
    // path from being made goes to a message box.
    void setFillPath(int command);
    void removeFillPath();
    // The fill path the current drawing holds (undone ones are not held), else null.
    CDrawTool* getFillPath();
    // 486 or 487 for the fill path there is, else 0.
    int getFillPathKind();
    // The lattice spacing and scan-line distance in tile units: 0.1 in. on
    // the material (0.5 cm on the griddle) at the layout of the last display.
    float getFillPathSpacing() const;
    // Beside an export written to `name`: the solver fill path's lattice as
    // the TSPLIB problem (extension "tsp") and its tour in the solver's form
    // (extension "tour").  True when there is nothing to write or both were
    // written; a failure goes to a message box.
    bool writeFillPathFiles(const std::string& name);

    // ---- PancakeBot mode ---------------------------------------------------------------
    static constexpr int kMaxPancakeTools = 10;
    static constexpr int kMaxPancakeCopies = 6;
    void enterPancakeBotMode();
    void leavePancakeBotMode();
    // Command 425: one more copy (at most six); 420: one fewer (never the first).
    void addPancakeCopy();
    void removePancakeCopy();
    // Destroys every copy; answers how many there were.
    static int clearPancakeTools();
    static int getPancakeCount();
    static CIsometryToolRotateSpecial* getPancakeTool(int i);
    static bool isPancakeBotMode();
    // Draws each copy with its art and tool and keeps its matrix.
    void drawPancakeCopies(const float rect[4], CHeeschBase* tile, CToolStack* drawing, const Matrix3x3 layout);
    // Every outline point of every copy (matrices of the last display) on
    // the griddle, its edges included.
    bool pancakesFitOnGriddle(CHeeschBase* tile);
    const float* getPancakeMatrix(int i) const { return m_pancakeMatrices[i]; }
    void setPancakeMatrix(int i, const Matrix3x3 m);
    bool isAltMode() const { return m_bAltMode; }
    // ']': the G-code of the pancakes (or, in laser mode with a table, of the
    // layout) to the name the G-code dialog gives, and the fill
    // path's files beside it (writeFillPathFiles).
    bool exportGCode();
    bool exportGCodeTo(const std::string& name);
    // The press, drag and release in PancakeBot mode: a handle of a copy's
    // tool (the last copy first), else a copy itself, which then moves with
    // the drags; anything else goes to the widgets.
    bool pancakeMouseDown(float x, float y, int modifiers);
    bool pancakeMouseDrag(float x, float y);
    bool pancakeMouseUp(float x, float y);
    // 'i', '+' and '-' (the last in PancakeBot mode only); false for any
    // other key.
    bool pancakeKey(int key);
    // The three help bubbles at the handles of the first copy's tool.
    void drawPancakeHints(CHeeschBase* tile, const float rect[4]);
    bool getShowPancakeHints() const { return m_bShowPancakeHints; }
    static int getGrabbedPancakeTool();

    // ---- labels and inspection -------------------------------------------------------
    // 'L', 'd', 'j', the backquote, and Ctrl+Z / Ctrl+Y on the tile's edit
    // history; false for any other key.  'd' answers false after printing,
    // so that the base screen sees it too.
    bool inspectKey(int key, int modifiers);
    // 'L': one letter label per tile colour, or none again.
    void toggleColourLabels();
    CToolStack* getLabelTools() const { return m_labelTools; }
    // The first label takes presses inside its box; the others follow it on
    // the release.
    bool labelMouseDown(float x, float y);
    bool labelMouseDrag(float x, float y);
    bool labelMouseUp(float x, float y);
    void drawColourLabels();
    // 'j': vertex 1 a twelfth of the layout scale right of vertex 0, vertex 2
    // that and s / 2.4 below, as vertex moves on the tile's edit history.
    bool setInspectionVertices();
    // One step back or forward on the design's undo order (Ctrl+Z /
    // Ctrl+Y): the latest step, whichever history it belongs to (the
    // tile's edits, or the drawing's, where a fill path is a paint step).
    bool stepDesignHistory(bool redo);

    // ---- the morph tile, morph paths and the morph preview ------------------------------
    // A second tile the layout morphs towards: '&' asks for a tile file;
    // false on cancel or a file that cannot be read (the user was told).
    bool loadMorphTile();
    bool loadMorphTileFrom(const std::string& path);
    void clearMorphTile();
    // '&', '0', '1', '?', 'k', 'R', 'm', 'V' and ';'; false for other keys.
    bool morphKey(int key);
    // A press on a copy of the morph tile: an anchor pick ('0' / '1') or,
    // with Shift or Ctrl, its attribute.  True when the press was taken.
    bool morphMouseDown(float x, float y, int modifiers);
    // The morph animation's step of the tick; true when it moved.
    bool tickMorphTimer();
    // The export edges, morphed, over the layout (filled with fill).
    void drawMorphPreview(CHeeschBase* tile, CTessAttributeTable* table, bool fill);
    // The preview's kept edges, filled (when fill is set) and drawn in the
    // current line width over what is there.
    void drawMorphPreviewEdges(CHeeschBase* tile, bool fill, const float (*colours)[3], int colourCount);
    // The centre of what the export cuts, in tile units: the morphed edges
    // when both anchor sets hold copies, else the laid-out copies' bounds.
    bool getExportCentre(CHeeschBase* tile, CTessAttributeTable* table, float centre[2]);
    CHeeschBase* getMorphTile() const { return m_morphTile; }
    CTessAttributeTable* getMorphAttributeTable() const { return m_morphAttributeTable; }
    CInverseRepeater* getMorphCopyRecord() const { return m_morphCopyRecord; }
    int getMorphAnchorCount(int set) const { return set == 0 ? m_numMorphAnchors0 : m_numMorphAnchors1; }
    int getMorphAnchor(int set, int i) const { return set == 0 ? m_morphAnchors0[i] : m_morphAnchors1[i]; }
    bool getPickAnchor(int set) const { return set == 0 ? m_bPickAnchor0 : m_bPickAnchor1; }
    CToolStack* getMorphPaths() const { return m_morphPaths; }
    bool getUseMorphPaths() const { return m_bUseMorphPaths; }
    CAnimationTimer* getMorphTimer() const { return m_morphTimer; }
    // How many times the morph preview gathered and morphed its edges.
    int getMorphPreviewBuilds() const { return m_morphPreviewBuilds; }
    // Forgets the morph preview's kept edges and picture, so that the next
    // display makes them again (tests compare a frame with one so drawn).
    void forgetMorphPreview();
    // For tests: false keeps the preview's picture from being drawn again
    // when what it shows changes (a stale picture, which they must see).
    static void setMorphPreviewRenewal(bool on);

    // ---- for the tests -------------------------------------------------------------------
    float getMaterialWidth() const { return m_materialWidth; }
    float getMaterialHeight() const { return m_materialHeight; }
    void setMaterialSize(float w, float h) { m_materialWidth = w, m_materialHeight = h; }
    const float* getMaterialRect() const { return m_materialRect; }
    const float* getOriginShift() const { return m_originShift; }
    float getRotationDegrees() const { return m_rotationDegrees; }
    bool getFlipVertical() const { return m_bFlipVertical; }
    float getSliderMinZoom() const { return m_sliderMinZoom; }
    float getSliderMaxZoom() const { return m_sliderMaxZoom; }
    CTessAttributeTable* getAttributeTable() const { return m_attributeTable; }
    CInverseRepeater* getCopyRecord() const { return m_copyRecord; }
    CLaserToolGrid* getToolGrid() const { return m_toolGrid; }
    int getLaserTool() const { return m_laserTool; }
    int getAnchorCount(int set) const { return set == 0 ? m_numAnchors0 : m_numAnchors1; }
    int getAnchor(int set, int i) const { return set == 0 ? m_anchors0[i] : m_anchors1[i]; }
    const char* getCaption() const { return m_caption; }
    const float* getLayoutMatrix() const { return m_layoutMatrix; }
    float getLayoutScale() const { return m_layoutScale; }
    bool isDraggingBorder() const { return m_bDraggingBorder; }
    bool getBoxSideSet() const { return m_bBoxSide; }
    int getBoxSide() const { return m_boxSide; }
    bool getCutWholeTilesOnly() const { return m_bCutWholeTilesOnly; }
    bool getRemoveDuplicateEdges() const { return m_bRemoveDuplicateEdges; }
    int getExportMode() const { return m_exportMode; }
    int getMorphAlgorithm() const { return m_morphAlgorithm; }
    float getMorphQ() const { return m_morphQ; }
    bool isMorphAnimating() const { return m_bMorphAnimating; }
    static double getPendingTileArea();
    // The tile area (material units squared) the next display gives the layout.
    static void setPendingTileArea(double area);
    // The status line of the last display.
    const char* getStatusText() const;
    // The view rectangle (tile units) the layout shows.
    void getViewRect(float out[4]) const;
    // Copies of the last display drawn from the layout's texture.
    int getTexturedArtCopies() const { return m_texturedArtCopies; }
    static constexpr float kSliderMinZoom = 0.25f;
    static constexpr float kSliderMaxZoom = 6.0f;

    // The options pane's rows, in order, with the commands they send; the
    // display ticks each by the state it stands for.
    static constexpr int kOptionRows = 16;
    static const int kOptionIds[kOptionRows];
    // Whether the row of the command shows ticked now.
    bool isOptionTicked(int command);

private:
    void makeWidgets();
    bool writeSheetOfMode(const std::string& name);
    static void leavePancakeBotModeFlag();
    void drawLayout(CHeeschBase* tile, CToolStack* drawing);
    void buildLayoutMatrix(float view[4]);
    void placeStatusLine();
    void drawAreaText();
    void drawAnchorLabels(CHeeschBase* tile);
    // The overlays of the lattice ('K') and of the translation cell ('D').
    void drawLatticeOverlay(CHeeschBase* tile);
    void drawTranslationCell(CHeeschBase* tile);
    bool insideContent(float x, float y) const;
    // The display's morph steps: the morph tile's visible copies and
    // matrix before the layout, the morph layout itself (false when the
    // layout is not a morph), the morph tile and its copy record after.
    void prepareMorphTile(const float view[4]);
    bool drawMorphLayout(CHeeschBase* tile, CToolStack* drawing, const float view[4], int colorCount,
                         const float (*colors)[3]);
    void drawMorphTile(const float view[4]);
    void drawMorphSlider();
    void releaseMorphState();
    void drawBorderTools();

    bool m_bPanningLayout = false;
    int m_laserTool = 1;
    int m_paintAttribute = 0;
    bool m_bPaintingAttributes = false;
    bool m_bToolGridPressed = false;
    bool m_bCutWholeTilesOnly = true;
    bool m_bRemoveDuplicateEdges = false;
    float m_panStartShift[2] = {0, 0};
    float m_originShift[2] = {0, 0};
    float m_panStartPoint[2] = {0, 0};
    float m_materialWidth = 8, m_materialHeight = 8;
    Matrix3x3 m_layoutMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Matrix3x3 m_rotationMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Matrix3x3 m_flipMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float m_materialRect[4] = {0, 0, 0, 0};
    float m_contentRect[4] = {0, 0, 0, 0};
    char m_caption[kCaptionSize] = {};
    CTessAttributeTable* m_attributeTable = nullptr;
    float m_rotationDegrees = 0;
    bool m_bFlipVertical = false;
    bool m_bBoxSide = false;
    int m_boxSide = 0;
    float m_layoutScale = 1;
    int m_exportMode = 498;
    int m_numAnchors0 = 0, m_anchors0[kMaxAnchors] = {};
    int m_numAnchors1 = 0, m_anchors1[kMaxAnchors] = {};
    int m_morphAlgorithm = 0;
    bool m_bSederbergMorph = true;
    CLaserToolGrid* m_toolGrid = nullptr;
    float m_morphQ = 0.5f;
    bool m_bMorphAnimating = false;
    CInverseRepeater* m_copyRecord = nullptr;
    float m_sliderMinZoom = kSliderMinZoom, m_sliderMaxZoom = kSliderMaxZoom;
    bool m_bShowColors = true;
    bool m_bTileListDirty = true;
    char m_status[96] = {};
    int m_tiles = 0;
    CToolStack* m_borderTools = nullptr;
    int m_borderKind = 494;
    float m_offsetDistance = 0.07f;
    float m_dovetailSize = 0.5f;
    bool m_bBorderHandles = false;
    // The material changed size: the next display makes the offset border again.
    bool m_bOffsetBorderStale = false;
    bool m_bAltMode = false;
    Matrix3x3 m_pancakeMatrices[kMaxPancakeTools] = {};
    CHeeschBase* m_morphTile = nullptr;
    CTessAttributeTable* m_morphAttributeTable = nullptr;
    CToolStack* m_morphDrawing = nullptr;
    CInverseRepeater* m_morphCopyRecord = nullptr;
    Matrix3x3 m_morphMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    CAnimationTimer* m_morphTimer = nullptr;
    CToolStack* m_morphPaths = nullptr;
    bool m_bUseMorphPaths = false;
    bool m_bPickAnchor0 = false, m_bPickAnchor1 = false;
    int m_numMorphAnchors0 = 0, m_morphAnchors0[kMaxAnchors] = {};
    int m_numMorphAnchors1 = 0, m_morphAnchors1[kMaxAnchors] = {};
    // The morph preview's edges and what they were made from: kept while
    // the layout, anchors, tiles and morph settings stay the same.
    CMorphEdgeLists* m_morphPreviewLists = nullptr;
    std::string m_morphPreviewKey;
    // The preview as drawn from those edges, kept as a picture the size of
    // its window rectangle (a texture of a framebuffer object, alpha 0
    // where it drew nothing) and laid again while nothing changes.
    unsigned int m_morphPreviewTexture = 0, m_morphPreviewFramebuffer = 0, m_morphPreviewStencil = 0;
    int m_morphPreviewRect[4] = {0, 0, 0, 0};
    int m_morphPreviewTextureSize[2] = {0, 0};
    bool m_bMorphPreviewPictureKept = false;
    int m_morphPreviewBuilds = 0;
    // The key tile's outline at the layout's scale, for the copies' red
    // outlines of an attribute layout.
    OutlineDetail m_layoutOutlineDetail;
    bool m_bShowPancakeHints = false;
    float m_savedMaterialWidth = 8, m_savedMaterialHeight = 8;
    CToolStack* m_labelTools = nullptr;
    bool m_bDraggingLabel = false;
    // The last press took the border (its body or a handle): drags reshape it.
    bool m_bDraggingBorder = false;
    // The fill path this screen put on the drawing (the drawing owns it):
    // compared with the drawing's tools, never used unless found there.
    int m_texturedArtCopies = 0;
};
