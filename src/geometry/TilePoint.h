// The point type shared by the tile model and the geometry helpers: two
// 32-bit floats, x (h) then y (v), in world units.  Arrays of these are
// passed to the helpers directly, so the layout must stay two floats.
#pragma once

struct TilePoint {
    float h;
    float v;
};

static_assert(sizeof(TilePoint) == 2 * sizeof(float), "TilePoint must be two packed floats");

// The affine matrix: nine floats, row-major, last row 0 0 1 for the maps the
// builders make (x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5).
typedef float Matrix3x3[9];
// The same map in OpenGL's column-major 4x4 form.
typedef float GLMatrix4[16];
