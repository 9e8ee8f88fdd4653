// FillStencilClip: keeps what is drawn in its scope inside the shape of a
// fill list, under the current placement.  The art textures reach a copy
// through its fill and so end at its outline; vector art drawn without them
// ends there too this way.
//
// The shape goes into the stencil (no colour), the drawing passes only where
// it lies, and the shape is zeroed in the stencil again on the way out, so a
// stencil zeroed once (clearFillClipStencil) serves any number of clips in a
// frame.  Without a stencil buffer, or while someone else has the stencil
// test on, nothing is clipped.
#pragma once

class FillStencilClip {
public:
    // fillList 0 clips nothing.  The stencil must be zero outside the shape.
    explicit FillStencilClip(unsigned int fillList);
    ~FillStencilClip();
    FillStencilClip(const FillStencilClip&) = delete;
    FillStencilClip& operator=(const FillStencilClip&) = delete;

private:
    void writeShape(unsigned int op) const;

    unsigned int m_list;
};

// Whether a clip made now clips: the framebuffer has a stencil buffer and
// nobody has the stencil test on.
bool fillClipTakesEffect();

// Zeroes the stencil for the clips to come (whatever it held before would
// let the drawing through outside the shape); nothing without a stencil
// buffer or while the stencil test is on.
void clearFillClipStencil();
