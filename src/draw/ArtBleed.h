// The art's pixels past the places its tile shows them.
//
// The art textures hold the unit square, but the copies show only the texels
// inside the key tile.  A tile whose outline moves while its art stays (the
// morph between the tile and its polygon) shows texels from outside too, and
// a fill that covered the tile would end there in whatever lay under the art.
// Bleeding carries the art over the edge: every pixel outside takes the value
// of the nearest pixel inside, as a texture's edge padding does.
#pragma once

#include <cstdint>
#include <vector>

// `pixels` is a square of side x side pixels of four bytes; `inside` holds
// one byte a pixel in the same order, non-zero for the pixels the tile
// shows.  Each pixel outside takes the value of an inside pixel fewest
// steps to the side or up and down away (the first found on a tie);
// nothing changes when no pixel is inside.
void bleedPixelsPastMask(unsigned char* pixels, int side, const std::vector<uint8_t>& inside);
