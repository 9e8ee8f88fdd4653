// Sums of what a tessellation drawn copy by copy shows, for the pictures
// that keep such a drawing while it shows the same (ViewportPicture).
//
// A walk over the tile's copies visits the copies the view shows, each with
// its block, its copy index and its matrix: the sum covers every one of
// them, so that a pan, a zoom that shows other copies or a tile whose
// lattice changed gives another sum.  What each copy draws is the caller's
// to add (the key tile's outline, its colours, the fill).
#pragma once

#include <cstdint>

class CHeeschBase;

namespace tessellation_content {

// The FNV-1a start of a sum.
constexpr uint64_t kEmpty = 14695981039346656037ull;

// Adds every copy the tile's walk visits: block, copy and matrix, and with
// `colours` the copy's colour index.
uint64_t addCopies(uint64_t hash, CHeeschBase* tile, bool colours);

}  // namespace tessellation_content
