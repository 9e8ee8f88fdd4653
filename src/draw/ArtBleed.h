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

// One pixel outside taking its value: the pixel `from` is shown, or took
// its own value in an earlier step.
struct BleedStep {
    int to;
    int from;
};

// The steps that carry every shown pixel's value outward, in order, for a
// square of side x side pixels; `inside` holds one byte a pixel, non-zero
// for the pixels the tile shows.  Each pixel outside takes the value of a
// shown pixel fewest steps to the side or up and down away (the first found
// on a tie).  No steps when no pixel is shown or the mask is of another
// size.  The walk depends on the mask alone, so every picture of one tile
// (each colour variant of the art) is bled by the same steps.
std::vector<BleedStep> planBleedPastMask(int side, const std::vector<uint8_t>& inside);

// Carries the values along `plan` in `pixels`, a square of side x side
// pixels of four bytes, as planned for that side.
void applyBleedPlan(unsigned char* pixels, int side, const std::vector<BleedStep>& plan);

// Both at once, for one picture.
void bleedPixelsPastMask(unsigned char* pixels, int side, const std::vector<uint8_t>& inside);
