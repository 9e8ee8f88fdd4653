// A drawing that shows the same from frame to frame, kept as a picture of
// the whole viewport and laid again while it shows the same.
//
// The animation screens draw the grid of vertex polygons under every
// animation: it stands still while hundreds of copies fly or grow over it,
// yet drawn copy by copy it costs a software renderer two line loops and
// their state changes a copy, most of the program's own thread in a frame
// at the smallest zoom.  Drawn once into a picture as large as the window's
// viewport, through the very projection, model-view and viewport the window
// uses, the picture holds the very pixels the drawing gives the window (the
// same rasterizer at the same coordinates, nothing moved or scaled); its
// alpha marks every pixel the drawing wrote, and laying it texel on pixel
// with the alpha test writes those pixels in those colours and no others.
// That holds for a drawing whose pixels do not depend on what the window
// shows under it: show() draws directly while blending, depth, stencil,
// alpha test, logic op, scissor or a texture is in use, and the caller's
// drawing turns none of them on itself.
//
// `content` sums up everything the drawing shows besides the state show()
// reads (the projection, model-view and viewport, smoothing, line width and
// point size, the colour): the caller's hash of its records.  A picture is
// taken only once two frames in a row showed the same, so a drawing that
// changes every frame is drawn directly and pays nothing more.  The state
// the drawing leaves behind is the caller's to set again after show(), for
// a laid picture leaves the caller's.  Everything runs on the GL thread.
#pragma once

#include <cstdint>
#include <functional>

class ViewportPicture {
public:
    // Draws what draw() draws, or lays it from the picture that holds it.
    void show(uint64_t content, const std::function<void()>& draw);
    // Pictures drawn and laid by every ViewportPicture since the program
    // started (for tests).
    static unsigned long picturesDrawn();
    static unsigned long picturesLaid();
    // Off, every drawing is drawn directly (for tests and comparisons).
    static void setEnabled(bool on);
    static bool enabled();

    ViewportPicture() = default;
    // The picture's texture and framebuffer go with it.
    ~ViewportPicture();
    ViewportPicture(const ViewportPicture&) = delete;
    ViewportPicture& operator=(const ViewportPicture&) = delete;

private:
    // Draws the picture, width x height texels; false when the renderer
    // cannot draw into it.
    bool drawPicture(int width, int height, const std::function<void()>& draw);

    uint64_t m_key = 0, m_lastKey = 0;
    bool m_valid = false;
    unsigned int m_texture = 0, m_framebuffer = 0;
    int m_size[2] = {0, 0};
};
