// The morph editor: the current tile's tessellation while the tile morphs
// between its straight-edged polygon (t = 0) and the tile (t = 1) by the
// linear, the turtle ("Sederberg") or the path morph.  With the path morph
// every moving point follows a path the user may bend.  While the tile does
// not morph, the key tile morphed to the preview t by the chosen morph is
// outlined in green over the tessellation, beside the linear, turtle, first
// and last outlines the options ask for.  Flat paths (key '4') give the
// turtle morph a target polyline per independent edge.  The tile belongs to
// the manager; the screen owns the paths and its play timer.
#pragma once

#include "screens/MorphPathScreen.h"
#include "screens/ViewportPicture.h"

class CAnimationTimer;
struct CTileGeometry;
class COptionsPane;

class CMorphEditorScreen : public CMorphPathScreen {
public:
    // The widgets, in the order they are made.
    enum {
        kWebLabel = 0,
        kTitleLabel,
        kPrevArrow,
        kMatrixLabel,
        kIsometryLabel,
        kZoomSlider,
        kMainButton,
        kOptionsButton,
        kSaveButton,
        kSaveAsButton,
        kMorphButton,
        kTSlider,
        kWidgetCount
    };
    static constexpr int kOptionRows = 10;
    // Points of a flat path: the straight edge of an independent edge.
    static constexpr int kFlatPathRoom = 100;

    explicit CMorphEditorScreen(CMuseumScreenManager* manager);
    ~CMorphEditorScreen() override;

    void display(int width, int height, float wl, float wt, float wr, float wb, float vl, float vt,
                 float vr, float vb) override;
    int mouseDown(float x, float y, int modifiers) override;
    int mouseDrag(float x, float y) override;
    int mouseUp(float x, float y) override;
    int keyPressed(int key, int x, int y, int modifiers) override;
    void layout(int width, int height) override;
    void stopAnimation() override;
    // A morph starts with every other animation stopped.
    void beforeMorphStarts() override { stopAnimation(); }
    int isAnimating() override;
    void tileChanged() override;
    int doCommand(int id, const void* argument) override;

    // One tick: true when the screen must be redrawn.
    bool idleStep();
    void buildStraightEdgePaths();
    void syncOptionsPane();
    // The flat paths when they steer the turtle morph: one per independent
    // edge of the tile, each with the points it was made with; else null.
    CToolStack* flatPathsForMorph();

    // ---- for the tests ------------------------------------------------------------
    CToolStack* getFlatPaths() const { return m_flatPaths; }
    float getPreviewT() const { return m_previewT; }
    void setPreviewT(float t) { m_previewT = t; }
    bool isPathMorph() const { return m_bPathMorph; }
    bool isAutoPlay() const { return m_bAutoPlay; }
    bool getShowInteriorArt() const { return m_bShowInteriorArt; }
    bool isTileListDirty() const { return m_bTileListDirty; }
    // The t label's text as the display writes it.
    void formatTLabel(char* out, int room);

private:
    void makeWidgets();
    // Over the tessellation while the tile does not morph: the key tile
    // morphed to the preview's t by the chosen morph, in green, with the
    // outlines the options ask for and the paths.
    void drawMorphPreview();
    // The key tile morphed to t by the chosen morph.
    void previewGeometry(CHeeschBase* tile, float t, CTileGeometry& out);
    void drawTexturedTessellation();
    void drawMorphPathTools(CHeeschBase* tile);
    void drawTessellationContent(CHeeschBase* tile, CToolStack* drawing);
    // The sum of what the still tessellation shows (its picture's content).
    uint64_t stillContent(CHeeschBase* tile, bool drawing, bool textured, unsigned int fill);
    void setTSlider(float t);
    void leaveToAnimationScreen();

    CToolStack* m_flatPaths = nullptr;
    // The point count of each flat path as made, in edge order.
    int m_flatPointCounts[morph_paths::kMaxMorphSegments] = {};
    int m_numFlatPaths = 0;
    CAnimationTimer* m_playTimer = nullptr;
    int m_titleLabelIndex = kTitleLabel, m_optionsButtonIndex = kOptionsButton;
    int m_morphButtonIndex = kMorphButton, m_tSliderIndex = kTSlider;
    bool m_bShowLastTile = false, m_bShowBaseTile = false, m_bShowSederberg = false;
    bool m_bShowLinear = false, m_bShowInteriorArt = true, m_bShowTilePoints = false;
    bool m_bPathMorph = false;
    bool m_bAutoPlay = false;
    float m_previewT = 0;

    // Screen state the base does not keep.
    bool m_bStepOnce = false;
    bool m_bRandomWalk = false;
    bool m_bTilingOverlay = false;
    bool m_bTilingAnimationFlag = false;
    bool m_bShowHotSpots = false;
    bool m_bShowLatticeVectors = false;
    // The tessellation under the preview, kept while it shows the same.
    ViewportPicture m_stillPicture;
    // The animation screen's mode when the editor was entered: the way back
    // leaves it so, for slide-show mode would replace the design.
    bool m_bReturnToSlideShow = false;
};
