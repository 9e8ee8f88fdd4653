// Step 5 of the guided design and the slide show: the current tile's
// tessellation put in motion.  "Tessellating" grows the tiling, "Big Bang"
// flies every copy out of the key tile, "Pencil Fun" alternates the pencil
// trace of the outline with the art replay, "Build Tile" replays how the
// tile and its art were built, "Morph" straightens the tile into its polygon
// and back, and a drag throws the endless plane.
//
// One set of widgets serves two modes: design mode (back to the art step,
// the camera, "Output Screen") and slide-show mode (the program's slides
// one after another, each with the animation that was running, advancing
// once the animations have had their show).  The manager owns the tile and
// the drawing; the screen owns its timers, the replay and the morph paths.
#pragma once

#include <functional>

#include "geometry/TilePoint.h"
#include "screens/MorphPathScreen.h"

class CAnimationTimer;
class CInfinitePlaneTimer;
class CPencilFunTimer;
class CUndoStack;
class CDrawTool;

class CMuseumAnimationScreen : public CMorphPathScreen {
public:
    // The widgets, in the order they are made (their places in the button list).
    enum {
        kWebLabel = 0,
        kStepLabel,
        kPrevArrow,
        kTessellatingButton,
        kBigBangButton,
        kPencilFunButton,
        kBuildTileButton,
        kMatrixLabel,
        kIsometryLabel,
        kNextSlideButton,
        kPrevSlideButton,
        kSlideShowButton,
        kZoomSlider,
        kCameraButton,
        kMainButton,
        kOptionsButton,
        kSaveButton,
        kSaveAsButton,
        kChooseFolderButton,
        kMorphButton,
        kNerdButton,
        kOutputButton,
        kWidgetCount
    };
    // The kinds of animation, as getRunningAnimation reports them.
    enum { kNoAnimation = 0, kTessellating = 1, kBuildTile = 2, kPencilFun = 3, kBigBang = 4, kMorph = 7 };
    // Room for the path morph: one path per moving point.
    static constexpr int kMaxMorphPaths = morph_paths::kMaxMorphPaths;
    static constexpr int kMaxMorphSegments = morph_paths::kMaxMorphSegments;
    static constexpr int kOptionRows = 10;
    static constexpr int kNerdRows = 14;

    // Where the slide show stands in the program's slide list.
    struct SlidePosition {
        int index = 0;  // the slide shown, from 0
        int count = 0;  // slides in the list
    };

    explicit CMuseumAnimationScreen(CMuseumScreenManager* manager);
    ~CMuseumAnimationScreen() override;

    void display(int width, int height, float wl, float wt, float wr, float wb, float vl, float vt,
                 float vr, float vb) override;
    int mouseDown(float x, float y, int modifiers) override;
    int mouseDrag(float x, float y) override;
    int mouseUp(float x, float y) override;
    int keyPressed(int key, int x, int y, int modifiers) override;
    void layout(int width, int height) override;
    void placeInWindow(int width, int height, float wl, float wt, float wr, float wb,
                       const float* content) override;
    void stopAnimation() override;
    int isAnimating() override;
    void tileChanged() override;
    int isCommandEnabled(int id) override;
    int doCommand(int id, const void* argument) override;

    // One animation tick: true when something moved and the screen must be redrawn.
    bool idleStep();

    // ---- modes and the slide show ------------------------------------------------
    bool isSlideShowMode() const { return m_bSlideShowMode; }
    void setSlideShowMode(bool on) { m_bSlideShowMode = on; }
    bool isSlideShowRunning() const { return m_bSlideShowRunning; }
    // Stops a running show (dropping its pending delay) or starts it; the
    // first advance comes at the first idle step that finds the slide ready.
    void toggleSlideShow();
    void clearSavedAnimationState();
    bool isReadyForNextSlide();
    // Asks for the next slide (command 765) when the slide is ready and the
    // list holds slides, then waits the slide delay.
    void advanceSlideIfReady();
    // Where the show reads its position; the program's slide list unless
    // another source is given (a null source counts as an empty list).
    void setSlideSource(std::function<SlidePosition()> source) { m_slideSource = std::move(source); }
    SlidePosition getSlidePosition() const;

    // ---- the animations ------------------------------------------------------------
    void toggleInfinitePlane();
    void toggleBuildTile(bool immediate);
    void togglePencilFun();
    int getRunningAnimation();
    void resumeAnimation(int kind);
    void holdAnimations(int ms);
    // Around a change of the current tile: the running animation and the
    // plane's velocity are noted, and come back on the new tile after a hold.
    void saveAnimationState();
    void restoreAnimationState();

    // ---- panes -------------------------------------------------------------------------
    void syncOptionsPane();
    void syncNerdOptionsPane();
    COptionsPane* getNerdOptionsPane() const { return m_dataPane; }

    // ---- for the tests -----------------------------------------------------------------
    CInfinitePlaneTimer* getPlaneTimer() const { return m_planeTimer; }
    CUndoStack* getBuildReplay() const { return m_buildReplay; }
    CPencilFunTimer* getPencilFunTimer() const { return m_pencilFunTimer; }
    CAnimationTimer* getSlideDelayTimer() const { return m_slideDelayTimer; }
    CDrawTool* getPencilFunRect() const;
    bool isHolding() const { return m_bHoldAnimations; }
    unsigned int getHoldUntil() const { return m_holdUntil; }
    bool isPathMorph() const { return m_bPathMorph; }
    bool getRepeatBlockOnly() const { return m_bRepeatBlockOnly; }
    bool getShowTranslationLattice() const { return m_bShowTranslationLattice; }
    bool getTilingOverlay() const { return m_bTilingOverlay; }
    bool getShowColors() const { return m_bShowColors; }
    bool getStepOnce() const { return m_bStepOnce; }
    int getSavedAnimation() const { return m_savedAnimation; }
    void getRepeatRectOffset(float out[2]) const {
        out[0] = m_repeatRectOffset[0];
        out[1] = m_repeatRectOffset[1];
    }

private:
    void makeWidgets();
    void makePanes();
    void updateWidgetStates(CHeeschBase* tile);
    void drawTessellationFrame(CHeeschBase* tile, CToolStack* drawing);
    void drawPlane(CHeeschBase* tile, CToolStack* drawing, bool textured, bool planeRuns);
    void drawMorphAids(CHeeschBase* tile);
    void drawTexturedTessellation();
    void drawCounters(float windowLeft);
    bool movedRepeatRect(CHeeschBase* tile, float rect[4]) const;
    void previousStep();
    void beforeMorphStarts() override;
    void setMorphAlgorithm(bool sederberg, CHeeschBase* tile);

    CInfinitePlaneTimer* m_planeTimer = nullptr;
    CUndoStack* m_buildReplay = nullptr;
    CPencilFunTimer* m_pencilFunTimer = nullptr;
    bool m_bHoldAnimations = false;
    unsigned int m_holdUntil = 0;
    CAnimationTimer* m_slideDelayTimer = nullptr;
    bool m_bSlideShowMode = true;
    bool m_bSlideShowRunning = true;
    bool m_bRepeatBlockOnly = false;
    int m_savedAnimation = 0;
    bool m_bSavedPlaneTimer = false;
    bool m_bPathMorph = false;
    bool m_bShowTranslationLattice = false;
    bool m_bDraggingRepeatRect = false;
    float m_repeatRectOffset[2] = {0, 0};
    float m_repeatDragStart[2] = {0, 0};
    float m_repeatOffsetAtDragStart[2] = {0, 0};

    // Screen state the base does not keep.
    bool m_bStepOnce = false;
    bool m_bTilingOverlay = true;
    bool m_bShowColors = true;
    bool m_bRandomWalk = false;
    bool m_bTilingAnimationFlag = false;
    bool m_bShowMarkers = false;
    bool m_bShowHotSpots = false;
    int m_handEdge = -1;

    // "Pencil Fun" keeps what it changes: the two flags before the show and
    // the background rectangle it put under the art (not owned: the drawing's).
    bool m_bPencilFunKeptOverlay = false;
    bool m_bPencilFunKeptColors = false;
    CDrawTool* m_pencilFunRect = nullptr;

    std::function<SlidePosition()> m_slideSource;
};
