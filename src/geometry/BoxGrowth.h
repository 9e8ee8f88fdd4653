// A rectangle (x0, y0, x1, y1) grown point by point: the bounds the
// figures give from the very points they are drawn through.  An empty one
// (emptyBox) has x0 > x1 until a point is taken in.
#pragma once

#include <algorithm>

inline void emptyBox(float box[4]) { box[0] = box[1] = 1e30f, box[2] = box[3] = -1e30f; }
inline bool isEmptyBox(const float box[4]) { return box[0] > box[2] || box[1] > box[3]; }
inline void growBox(float box[4], float x, float y) {
    box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
}
