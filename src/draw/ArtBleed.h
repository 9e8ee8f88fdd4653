// The art's pixels past the places its tile shows them.
//
// The art textures hold the unit square, but the copies show only the texels
// inside the key tile.  A tile whose outline moves while its art stays (the
// morph between the tile and its polygon) shows texels from outside too, and
// a fill that covered the tile would end there in whatever lay under the art.
// Bleeding carries the art over the edge: every pixel outside takes the value
// of the nearest pixel inside, as a texture's edge padding does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The steps that carry every shown pixel's value outward over a square of
// side x side pixels.  The walk depends on the mask alone, so one plan
// serves every picture of a tile (each colour variant of its art).  A plan
// keeps its buffers for the next: the art is captured again in every frame
// of a drag, and megabytes taken afresh each time went back to the system
// and were faulted in again.
class ArtBleedPlan {
public:
    // `inside` holds one byte a pixel, non-zero for the pixels the tile
    // shows.  Each pixel outside takes the value of a shown pixel fewest
    // steps to the side or up and down away (the first found on a tie).  No
    // steps when no pixel is shown or the mask is of another size.
    void plan(int side, const std::vector<uint8_t>& inside);
    // Carries the values in `pixels`, a square of four-byte pixels of the
    // side planned for.
    void apply(unsigned char* pixels) const;
    // The pixels outside that take a value.
    size_t stepCount() const { return m_steps.size(); }

private:
    // Pixel `to` takes the value of pixel `from`, which is shown or took
    // its own value in an earlier step.
    struct Step {
        int to;
        int from;
    };
    // Pixels to .. to + length - 1 take the values of the shown pixels from,
    // from + stride, ..., stride 1 (a row of the edge carried across) or 0
    // (one pixel's value spread, as beyond a corner).  Shown pixels never
    // take a value, so a run never reads a pixel it writes.
    struct Run {
        int to;
        int from;
        int length;
        int stride;
    };
    std::vector<Step> m_steps;
    std::vector<uint8_t> m_reached;
    // Each pixel's shown pixel, -1 for the shown ones and any not reached.
    std::vector<int> m_source;
    // The steps in pixel order as runs: the walk's steps one by one were a
    // scattered four-byte copy each, most of a drag frame's bleeding.
    std::vector<Run> m_runs;
};

// A plan made and applied, for one picture.
void bleedPixelsPastMask(unsigned char* pixels, int side, const std::vector<uint8_t>& inside);
