// "The Dadodaze Zaro Deva": the isometry game.  Each level is a tile file of
// the level folder whose table marks some copies of the tessellation as
// targets (9) and some as placed (1).  The player picks an isometry in the
// palette, presses a placed copy to make a copy of it under that isometry,
// and drags the copy onto a target: a copy that lands scores the isometry's
// points, a copy thrown away costs a penalty.  The level is complete when no
// target is left.
//
// Every widget sends a key, so keyPressed is the one entry for the game's
// actions besides the mouse.  Placements of a level survive switching to
// other levels; 'R' starts the game over at level 1.
#pragma once

#include <string>

#include "screens/CMuseumScreens.h"
#include "screens/CPlacementList.h"

class CAnimationTimer;
class CGameTessAttributeTable;
class CIndividualRectGrid;
class CIsometryTool;
class CInverseRepeater;
class CSlideList;

class CMuseumIsoemtryScreen : public CMuseumScreens {
public:
    static constexpr int kMaxLevels = 100;
    // The widgets, in the order they are appended.
    enum { kTitle, kPrevButton, kNextButton, kMainButton, kReplayButton, kHintsButton,
           kDeleteButton, kScoreCardButton, kSoundButton, kRulesButton };

    explicit CMuseumIsoemtryScreen(CMuseumScreenManager* manager);
    ~CMuseumIsoemtryScreen() override;

    void display(int width, int height, float wl, float wt, float wr, float wb, float vl, float vt,
                 float vr, float vb) override;
    // What the display does before it draws: the playing area (the content
    // less the palette's six units, a unit lower), the level list, the
    // fitted view and the copy lookup.  Draws nothing.
    void placeView(float wl, float wt, float wr, float wb, float vl, float vt, float vr, float vb);
    int mouseDown(float x, float y, int modifiers) override;
    int mouseDrag(float x, float y) override;
    int mouseUp(float x, float y) override;
    int keyPressed(int key, int x, int y, int modifiers) override;
    void layout(int width, int height) override;
    void stopAnimation() override;
    int isAnimating() override;
    bool idleStep();

    // "Replay": the copy in hand's isometry again, slowly; with none in hand
    // the level's placements; while a copy animation runs, stop.
    void replayCopyInHand();
    // The level's placements one by one; while the replay runs, stop.
    void replayPlacements();
    // The key tile straightens into its polygon and back until toggled off.
    void toggleTileMorph();
    // What a frame of the replay starts besides drawing: the fall of a
    // discarded placement the replay reached, the replayed placement's own
    // animation step and the pulse when it lands on its cell.  Every read of
    // the list is bounded by its count now (the list may have shrunk).
    void startReplayEffects();
    // The placements the replay shows now (0 without a replay).
    int getReplayShownCount() const;
    // How far the falling copy has moved (tile units): the visible height
    // times the fall's value, doubled with the outlines on.
    float getPenaltyFallDistance() const;
    CAnimationTimer* getReplayTimer() const { return m_replayTimer; }
    bool isHintsOn() const { return m_bHints; }

    // With true the next display reopens the current level file.
    void setStartFlag(bool on) { m_bReloadLevel = on; }
    // Makes the level list from the level folder and opens its first level;
    // false (one message, back to the main menu) when there is no level.
    bool loadLevelList();
    // The same from a given folder (tests).
    bool loadLevelList(const std::string& folder);
    void startLevel();
    // Takes ownership of the table of target copies (null for none).
    void setTargetTable(CGameTessAttributeTable* table);
    // Marks the cells of the current list's placements as placed; true while
    // a target is left.
    bool markPlacedCopies();
    void deleteAllPlacementLists();
    void playLevelSound();

    // The play, reached through the mouse and the keys.
    bool grabCopyInHand(float tx, float ty);
    // Fits the tool onto a recorded cell (directly or through the tile's
    // mirrors) and stores it as the tool's target; the tolerance is the
    // current unit, which the play sets to a screen unit in tile units.
    bool snapCopyToPlacement(CHeeschBase* tile, CIsometryTool* tool, int target[2]);
    void commitPlacement();
    void discardCopyAsPenalty();
    void undoLastPlacement();
    // Fits the tile's tessellation bounds into the content; nothing unless
    // both sides of the bounds are positive.
    void fitViewToTessellation(CHeeschBase* tile);
    // Refills the copy lookup with the visible copies of the tile, and the
    // default target table when there is none.
    void recordCopies(CHeeschBase* tile);

    // The palette at the window's first corner: 16 cells of 2 by 2 units.
    static CIndividualRectGrid* buildIsometryPalette(float x0, float y0);
    // The tool of a new copy for a palette cell; null for a cell above 15.
    static CIsometryTool* makeIsometryTool(int cell, float x, float y, const int axisAngles[4]);
    // The first palette cell (of those in the mask) whose copy, made by a press at `grab` on the
    // key tile (record index 0) and dragged to the point where recorded copy
    // `index` holds it, lands on that copy; -1 when none does.  The drop
    // point goes to `drop`.
    static int cellReachingCopy(CHeeschBase* tile, const CInverseRepeater& record, int index,
                                const TilePoint& grab, const int axisAngles[4], TilePoint& drop,
                                unsigned cellMask = 0xFFFFu);
    // A point inside the key tile near the centroid of its vertices (where
    // a player presses to make a copy); false when none is found.
    static bool pressPointInKeyTile(CHeeschBase& tile, TilePoint& out);
    // Makes the palette now when the display has not yet.
    void ensurePalette();
    // The glide and reflection axis angles of a tile type (and its main glide axis).
    static void paletteAxisAngles(int typeCode, int glideAxis, int out[4]);

    // ---- state, read by the display and the tests -------------------------
    CSlideList* getLevelList() const { return m_levelList; }
    int getLevelIndex() const;
    int getLevelCount() const;
    CPlacementList* getPlacementList() const { return m_placementList; }
    CPlacementList* getLevelPlacements(int i) const {
        return i >= 0 && i < kMaxLevels ? m_levelPlacements[i] : nullptr;
    }
    CGameTessAttributeTable* getTargetTable() const { return m_targetTable; }
    CIsometryTool* getToolInHand() const { return m_toolInHand; }
    CIndividualRectGrid* getPalette() const { return m_palette; }
    CAnimationTimer* getPenaltyTimer() const { return m_penaltyTimer; }
    CAnimationTimer* getSnapTimer() const { return m_snapTimer; }
    CAnimationTimer* getToolAnimTimer() const { return m_toolAnimTimer; }
    bool isLevelComplete() const { return m_bLevelComplete; }
    bool isTargetEdit() const { return m_bTargetEdit; }
    bool isSnapping() const { return m_bSnapping; }
    bool isCommitEnabled() const { return m_bCommitEnabled; }
    bool isScoreCardShown() const { return m_bShowScoreCard; }
    // The drawn matrices carry the name of their isometry ('7').
    bool isMatrixLabelShown() const { return m_bShowIsometryLabels; }
    bool isToolMatrixShown() const { return m_bShowToolMatrix; }
    // The data overlay (numbers, matrices, the copies' polygons) is drawn
    // over the board: asked for on top, or one of its labels is on.
    bool isGridOverlayShown() const;
    bool isAltMode() const { return m_bAltMode; }
    bool getReloadLevel() const { return m_bReloadLevel; }
    bool isBubbleShown() const { return m_bBubbleShown; }
    int getScore() const;
    const float* getViewRect() const { return m_viewRect; }

private:
    void makePalette();
    void deleteToolInHand();
    void startToolAnimation();
    // Target edit: the pressed cell in or out of the puzzle; with `recolour`
    // its fill colour (or the frame colour) becomes the paint colour.
    void editTargetCell(float tx, float ty, bool recolour);
    void spreadTileFillHues();
    void stepLevel(int direction);
    void drawBoard(CHeeschBase* tile);
    void drawCopyInHand(CHeeschBase* tile);
    // A copy moved by `tool` at its animation value t from its source copy;
    // with fromSource the source copy is outlined wide while it moves.
    void drawMovingCopy(CHeeschBase* tile, const CIsometryTool* tool, float t, bool snapped, bool fromSource);
    // A copy off the board under P: half transparent in the colour of
    // `copy`, with the drawing and its outline (wide and black when it has
    // snapped, else the tile's own); with the outlines on ('G' off) the
    // whole tessellation's outlines in red carried by the same matrix.
    void drawLiftedCopy(CHeeschBase* tile, const Matrix3x3 P, int copy, bool snapped);
    // The replay's board: the key tile and the first placements it reached,
    // the placement it moves now.
    void drawReplay(CHeeschBase* tile);
    void drawPenaltyCopy(CHeeschBase* tile);
    void drawCounts();
    void drawHintTrace(CHeeschBase* tile);
    // Debugging aid: the tile's glide axes and their repeats, and where a
    // glide copy in hand may snap.
    void drawSnapGuides(CHeeschBase* tile);
    // The placement the replay moves now; null when none or when the list
    // no longer holds it.
    CIsometryTool* replayedPlacement() const;
    // The matrix of a moving copy (the copy in hand or the replayed
    // placement) at the playing area's corner, and its flip in space while
    // a reflection or glide moves.
    void drawToolMatrix(const CIsometryTool* tool);
    // The isometry of a placement the replay shows, beside its cell's centroid.
    void drawPlacementMatrix(CHeeschBase* tile, const CIsometryTool& placement, const Matrix3x3 cell);
    // The base's data overlay of the tessellation over the board.
    void drawGridOverlay(CHeeschBase* tile);
    // The card of every level's score in a white panel over the playing area.
    void drawScoreCardPanel();
    void placementMatrix(const CIsometryTool& tool, Matrix3x3 out) const;
    void makeDefaultTargetTable(CHeeschBase* tile);
    void updateArrows();

    CIsometryTool* m_toolInHand = nullptr;
    CPlacementList* m_placementList = nullptr;
    CPlacementList* m_levelPlacements[kMaxLevels] = {};
    CSlideList* m_levelList = nullptr;
    CIndividualRectGrid* m_palette = nullptr;
    int m_selectedCell = 0;
    CGameTessAttributeTable* m_targetTable = nullptr;
    bool m_bHints = false;
    bool m_bReloadLevel = true;
    bool m_bSnapping = true;
    bool m_bCommitEnabled = true;
    bool m_bFitView = true;
    bool m_bLevelComplete = false;
    bool m_bTargetEdit = false;
    bool m_bSnapAnnounced = false;
    bool m_bShowScoreCard = false;
    bool m_bShowSnapGuides = false;
    bool m_bHandleGrabbed = false, m_bCopyGrabbed = false, m_bPaletteHit = false;
    bool m_bAnimateOnFirstDrag = true;
    bool m_bStepOnce = false;
    bool m_bShowToolMatrix = false;
    bool m_bAltMode = true;
    bool m_bBubbleShown = true;
    bool m_bBubblePressed = false;
    bool m_bPanDrag = false;
    bool m_bTileListDirty = true;
    CAnimationTimer* m_toolAnimTimer = nullptr;
    CAnimationTimer* m_replayTimer = nullptr;
    CAnimationTimer* m_snapTimer = nullptr;
    CAnimationTimer* m_penaltyTimer = nullptr;
    float m_hintColor[3] = {0.7f, 0.7f, 0.7f};
    int m_prevButtonIndex = kPrevButton, m_nextButtonIndex = kNextButton;
    int m_replayButtonIndex = kReplayButton, m_hintsButtonIndex = kHintsButton;
    int m_deleteButtonIndex = kDeleteButton, m_soundButtonIndex = kSoundButton;
    float m_content[4] = {0, 0, 1, 1};
};
