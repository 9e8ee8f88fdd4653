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
// Only the parts of the picture that hold drawn texels are laid: when the
// picture is drawn its alpha is read back once and the 8 x 8 blocks holding
// a texel the alpha test lets through are kept as runs of rectangles; laid
// with the whole picture's texture coordinates, they give the very pixels
// the whole picture gives (the blocks left out would write none), and a
// grid of thin lines fills a fraction of the window instead of all of it.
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
#include <vector>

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
    // Draws the picture, width x height texels, and finds its drawn blocks
    // inside the viewport vp; false when the renderer cannot draw into it.
    bool drawPicture(int width, int height, const int vp[4], const std::function<void()>& draw);
    // The rectangles of the picture's blocks (in window pixels, inside the
    // viewport vp) that hold a texel the alpha test lets through, from the
    // picture's alpha read back.
    void findDrawnBlocks(int width, int height, const int vp[4]);
    // Lays the drawn blocks, texel on pixel, through the alpha test.
    void layDrawnBlocks() const;

    // A block's side in pixels: small enough that the blocks of a grid of
    // thin lines leave most of the window out, large enough that their runs
    // stay a few hundred quads.
    static constexpr int kBlock = 8;

    uint64_t m_key = 0, m_lastKey = 0;
    bool m_valid = false;
    unsigned int m_texture = 0, m_framebuffer = 0;
    int m_size[2] = {0, 0};
    // The drawn blocks, as runs along their rows: x, y, width and height of
    // each in window pixels, four ints a run.
    std::vector<int> m_drawn;
};
