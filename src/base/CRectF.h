// A float rectangle in world or view coordinates.
//
// `top` is the larger y and `bottom` the smaller one.  Which of the two is
// the higher edge on the screen depends on the projection: in the designer's
// views world y grows downward, so `top` is then the lower edge on screen.
// The values are stored as given; a rectangle with top < bottom (or
// right < left) simply contains no point.
#pragma once

class CRectF {
public:
    float left;
    float top;
    float right;
    float bottom;

    CRectF() : left(0.0f), top(0.0f), right(0.0f), bottom(0.0f) {}
    CRectF(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    void set(float l, float t, float r, float b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }

    // Edges included; any comparison with a NaN fails, so NaN is outside.
    bool contains(float x, float y) const {
        return left <= x && x <= right && bottom <= y && y <= top;
    }

    void getCenter(float* x, float* y) const {
        *x = (left + right) / 2;
        *y = (top + bottom) / 2;
    }

    // Moves points (x, y pairs) by one offset so that the centre of their
    // bounding box lands on the rectangle's centre; no scaling.  A count
    // below 1 moves nothing.
    void centerPoints(float* points, int count) const;
};

static_assert(sizeof(CRectF) == 4 * sizeof(float), "CRectF is four packed floats");

// Draws the rectangle in the current colour and line width: a filled quad or
// an outline, corners (left, bottom), (right, bottom), (right, top), (left, top).
void drawRectF(const CRectF& rect, bool filled);
