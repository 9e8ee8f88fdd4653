// One frame of the plane animations, drawn by the tessellation walk.
//
// CTilePlaneAnimRepeater builds the tiling copy by copy in growth order
// (CHeeschBase::getSpiralOrder): for a step such as 3.4 the copies of order
// 0 to 3 are drawn in place and the copy of order 4 flies 0.4 of the way
// from the copy of order 3 (or from the key tile) to its place along the
// isometry relating the two (the tile-move drawings of TileMoveDrawing.h).
// CTilePlaneByBlocksAnimRepeater does the same in the order the walk visits
// the copies, and CBigBangPlaneAnimRepeater moves every copy at once out of
// the key tile.
//
// Made for one frame: constructed, given its step with setAnimationStep,
// walked once, asked for getMoveMatrix.  setAnimationStep starts a new walk,
// so a repeater may be walked again.  The move is drawn only when the walk
// met both its source and its target copy.  A textured repeater given no
// texture names reports the failed check "pTexNames" and draws in colours;
// a texture name 0 (a colour whose texture holds no image) binds texture 0.
// Borrows everything (art stack, tile).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "draw/CTileArtRepeater.h"
#include "draw/PencilTrace.h"

class CTilePlaneAnimRepeater : public CTileArtRepeater {
public:
    static constexpr float kMinMoveFraction = 0.005f;

    // texNames: six GL texture names, one per colour index (required when
    // textured).  fromKeyTile: every move starts at the key tile.
    CTilePlaneAnimRepeater(CArtLayer* art, int colorCount, const float (*colors)[3],
                           bool textured, const unsigned int* texNames, unsigned int fillList,
                           bool outlineKeyTile, bool fromKeyTile, bool showMoveIsometry);

    // Starts a walk: copies up to the step's whole part are placed, the next
    // one moves by its fraction.  drawMoving also draws every placed copy's
    // outline; showTarget marks the moving copy's place in grey and blue.
    virtual void setAnimationStep(float step, bool drawCopies, bool drawMoving, bool showTarget,
                                  bool showMoveIsometry);
    // The matrix of the last move drawn (the identity before any).
    void getMoveMatrix(Matrix3x3 out) const;

    void startRepeat(CHeeschBase* tile) override;
    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;
    void endRepeat(CHeeschBase* tile) override;

    bool isTextured() const { return m_bTextured; }

protected:
    static bool isKeyTile(int block, int copy) { return block == 0 && copy == 0; }
    void noteSource(const Matrix3x3 m, int copy);
    // The tile fill in the colour or texture of the index, with the key
    // tile's outline, under the current model-view.
    void fillPlacedCopy(int colorIndex, bool keyTile);
    // Under the copy's matrix: the fill, the key tile outline and the art
    // (not textured), then the copy's border with drawMoving.
    virtual void drawPlacedCopy(const Matrix3x3 copyMatrix, int block, int copy,
                                CHeeschBase* tile);
    // The source copy moved the fraction t towards `target`; leaves the
    // move's matrix in m_moveMatrix.
    virtual void drawMovingCopy(CHeeschBase* tile, const Matrix3x3 target, int targetCopy, float t,
                                bool drawHand, bool forceTargetColour);
    // Starts laying this walk's textured copies from pictures
    // (MovingCopyPictures) where they give the drawn pixels, the visits kept
    // and replayed at the walk's end (replayVisits); endPictures ends it.
    // Copies are drawn directly while it is off.  With layLater the copies
    // laid are kept and laid in one run (MovingCopyPictures::begin), for a
    // walk that draws nothing between its copies.
    void beginPictures(CHeeschBase* tile, bool layLater = false);
    // Before a copy is drawn directly while pictures are laid: the copies
    // kept so far are laid first, so that it covers them as it would.
    void layKeptCopies();
    void endPictures();
    // What `draw` draws of a copy under the current model-view (its fill
    // and border, within the tile's drawing outline), laid from the picture
    // of the copies drawn alike (`content`): with lines and dots not
    // smoothed, a finer picture laid where the copy falls
    // (MovingCopyPictures::layFine).  draw(scale) draws for a picture of
    // that many texels a pixel.  False when it must be drawn directly.
    bool layCopy(CHeeschBase* tile, uint64_t content, const std::function<void(int scale)>& draw);

    int m_sourceCopy;
    int m_movingCopy;
    int m_visitCount;
    float m_step;
    int m_placedCount;
    int m_movingOrder;
    Matrix3x3 m_sourceMatrix;
    Matrix3x3 m_targetMatrix;
    Matrix3x3 m_moveMatrix;
    bool m_bDrawCopies;
    bool m_bDrawMoving;
    bool m_bFromKeyTile;
    bool m_bShowTarget;
    bool m_bShowMoveIsometry;
    unsigned int m_texNames[kMaxColors];
    bool m_bTextured;
    // Whether this walk met the source and the target copy.
    bool m_bMetSource;
    bool m_bMetTarget;
    bool m_bPictures = false;
    TilePoint m_pictureCorners[4] = {};  // the drawing outline's bounding box
    // Window pixels per tile unit of the walk (0: not known), at which the
    // copies drawn in place are outlined (drawTileDrawingOutlineAtScale).
    float m_pixelsPerUnit = 0;

    // While pictures are laid the walk's visits are kept and replayed at its
    // end, once planning (every picture drawn, nothing laid) and once laying.
    bool keepVisit(const Matrix3x3 copyMatrix, int block, int copy);
    void replayVisits(CHeeschBase* tile);
    // Whether this replay draws pictures only: nothing may reach the window.
    bool planningPictures() const;
    struct Visit {
        Matrix3x3 matrix;
        int block, copy;
    };
    std::vector<Visit> m_visits;
    bool m_bReplaying = false;
};

// The copies in the order the walk visits them: the first `step` copies
// visited are placed, the next one moves from the last placed and is drawn
// at once; later copies are not drawn.
class CTilePlaneByBlocksAnimRepeater : public CTilePlaneAnimRepeater {
public:
    CTilePlaneByBlocksAnimRepeater(CArtLayer* art, int colorCount, const float (*colors)[3],
                                   bool textured, const unsigned int* texNames,
                                   unsigned int fillList, bool outlineKeyTile, bool fromKeyTile,
                                   bool showMoveIsometry);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;
    void endRepeat(CHeeschBase* tile) override { (void)tile; }
};

// Every copy but the key tile moves out of the key tile at once, in its own
// colour from the start (with the art textures, in the key tile's texture
// until it lands), the step (0..1) being the fraction of the way; at
// exactly 1 every copy is in place.
// With the isometries shown the moves run 5% ahead (and stop at 1) and
// carry the hand and the isometry symbol; without them the key tile is
// drawn again on top at the end.
class CBigBangPlaneAnimRepeater : public CTilePlaneAnimRepeater {
public:
    CBigBangPlaneAnimRepeater(CArtLayer* art, int colorCount, const float (*colors)[3],
                              bool textured, const unsigned int* texNames, unsigned int fillList,
                              bool outlineKeyTile, bool showBigBangIsometries);

    void startRepeat(CHeeschBase* tile) override;
    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;
    void endRepeat(CHeeschBase* tile) override;

protected:
    void drawMovingCopy(CHeeschBase* tile, const Matrix3x3 target, int targetCopy, float t,
                        bool drawHand, bool forceTargetColour) override;
    // The key tile in colour or texture 0 with its art (unclipped) and its
    // border, at the key tile's place.
    virtual void drawKeyTile(CHeeschBase* tile);

    bool m_bShowBigBangIsometries;
};

// The tile's pencil-trace state drawn in every copy.  Only the first copy of
// the repeater's life measures the pencil anew; the others draw the same
// state, so one frame shows one pencil position everywhere.
class CPencilTraceAnimRepeater : public CTileRepeater {
public:
    // colorEdgePairs: the edges in their edge colours at width 3; drawInCopy:
    // the partial edge and the hand again on the partner edge.
    CPencilTraceAnimRepeater(bool showTracedEdges, bool showPencil, bool showEdgeIsometry,
                             bool colorEdgePairs, bool drawInCopy);

    void startRepeat(CHeeschBase* tile) override;
    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;
    void endRepeat(CHeeschBase* tile) override;

    void setShowTracedEdges(bool on) { m_bShowTracedEdges = on; }
    void setShowPencil(bool on) { m_bShowPencil = on; }
    void setShowEdgeIsometry(bool on) { m_bShowEdgeIsometry = on; }
    void setColorEdgePairs(bool on) { m_bColorEdgePairs = on; }

protected:
    // The trace under the copy's matrix in the given line width and colour.
    void drawTraceInCopy(const Matrix3x3 copyMatrix, CHeeschBase* tile, float width,
                         const float rgb[3]);

    bool m_bFirstCopy;
    bool m_bShowTracedEdges;
    bool m_bShowPencil;
    bool m_bShowEdgeIsometry;
    bool m_bColorEdgePairs;
    bool m_bDrawInCopy;
    // While pictures are laid the visits are kept and replayed at the end,
    // planning and then laying.
    PencilTracePictures m_pictures;
    struct TraceVisit {
        Matrix3x3 matrix;
        float width;
        float rgb[3];
    };
    std::vector<TraceVisit> m_visits;
    bool m_bReplaying = false;
};

// The trace only in the whole copies of a framed view (attribute 9), in its
// own line colour and width.  Borrows the attribute table.
class CPencilTraceAnimAttribRepeater : public CPencilTraceAnimRepeater {
public:
    static constexpr int kWholeCopy = 9;

    CPencilTraceAnimAttribRepeater(bool showTracedEdges, bool showPencil, bool showEdgeIsometry,
                                   bool colorEdgePairs, CTessAttributeTable* attributes,
                                   const float lineColor[3], float lineWidth, bool drawInCopy);

    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override;

protected:
    CTessAttributeTable* m_pAttributes;
    float m_lineColor[3];
    float m_lineWidth;
};
