// Keeps the laser-cutter animation's frames quick near the end of a cut:
// the background (the material) and the edges cut so far are kept as a
// picture of the window, taken when an edge has been finished, so that a
// frame draws that picture, the edges finished since it was taken (at
// most one, mostly none), and only then the edge being cut, the head and
// the machine.  A frame with hundreds of long edges cut then costs about
// what one with none does.
//
// The picture is taken from the back buffer right after the background
// and the cut edges are drawn, before anything else of the frame: the
// caller draws nothing before drawFrame.  It is taken again from scratch
// whenever the animation, the view or the window size differ from the
// last frame, or the animation went back.
#pragma once

#include <functional>

class CDrawTool;
class CLaserCutAnimation;

class CLaserCutFrameCache {
public:
    CLaserCutFrameCache() = default;
    ~CLaserCutFrameCache();
    CLaserCutFrameCache(const CLaserCutFrameCache&) = delete;
    CLaserCutFrameCache& operator=(const CLaserCutFrameCache&) = delete;

    // The background (drawn by `drawBackground`), then the frame of
    // drawLaserCutProgress (not the finished view) with the same arguments.
    void drawFrame(CLaserCutAnimation* animation, const float home[2], bool paused, float left,
                   float bottom, float right, float top, CDrawTool* laser,
                   const std::function<void()>& drawBackground);
    // The next frame starts from scratch (a new animation or background).
    void invalidate() { m_valid = false; }
    // Frees the picture (needs the GL context; the destructor leaves it to
    // the context).
    void release();
    // How many cut edges the kept picture holds; -1 when there is none.
    int cachedEdges() const { return m_valid ? m_cachedCut : -1; }

private:
    bool matches(const CLaserCutAnimation* animation, const int viewport[4], const float view[4],
                 int cut) const;
    void drawPicture() const;
    void takePicture();

    unsigned int m_texture = 0;
    int m_textureWidth = 0, m_textureHeight = 0;
    bool m_valid = false;
    const CLaserCutAnimation* m_animation = nullptr;
    int m_viewport[4] = {0, 0, 0, 0};
    float m_view[4] = {0, 0, 0, 0};
    int m_cachedCut = 0;
};
