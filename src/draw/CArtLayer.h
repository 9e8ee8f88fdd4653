// CArtLayer: the paint art as the drawing code sees it, a layer of paint
// tools drawn bottom first in the tile's copies, clipped to the tile and
// replayed tool by tool with a moving pen.  The paint tools themselves live
// above the drawing code; their stack (tools/CToolStack) is such a layer.
#pragma once

class CHeeschBase;

class CArtLayer {
public:
    virtual ~CArtLayer() = default;

    virtual bool isEmpty() const = 0;
    virtual void clipToolsToTile(CHeeschBase* tile) = 0;
    // Every tool (an animation drawing one of them partially), each followed,
    // when mirrorCount is 1 or 2, by its copies under the OpenGL matrices m1
    // and, with two mirrors, under m1 then m2 and under m2 alone.  The tile
    // is the one partially drawn tools clip to.
    virtual void drawTools(CHeeschBase* tile, bool skipRaster, int mirrorCount, const float* m1,
                           const float* m2) = 0;
    // The whole layer under the tile's mirror matrices (nothing for a tile
    // without mirror lines).
    virtual void drawMirrorCopies(CHeeschBase* tile, bool skipRaster) = 0;

    // ---- the replay: the tools drawn again one after the other ----------------
    virtual void startToolReplay(bool forward, bool playOnce) = 0;
    virtual bool stepToolReplay() = 0;
    virtual void stopToolReplay() = 0;
    virtual bool isReplaying() const = 0;
    virtual bool isReplayDone() const = 0;
    // The replay pen's place into out; false while no tool is being drawn.
    virtual bool getPenPoint(float out[2]) const = 0;
    // 0 with the pen tool's colour, a negative value when there is none.
    virtual int getPenColor(float out[3]) const = 0;
    // The pen icon (a hand holding a marker) at the pen point, in rgb or,
    // for null, the colour of the tool being drawn; it faces left while the
    // replay runs backward.  Nothing while no tool is being drawn.
    virtual void drawPenPoint(const float* rgb) const = 0;
    // The pen icon in the tile's mirror copies, as the art is drawn there.
    virtual void drawPenPointMirrors(const float* rgb, CHeeschBase* tile) const = 0;
};
