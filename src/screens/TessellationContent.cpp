/*
 * Folds a tile's copies into a running hash: the tile's own walk calls a repeater that hashes each
 * copy it is given.
 */
#include "screens/TessellationContent.h"

#include "draw/CopyPictures.h"
#include "tile/CTileRepeater.h"
#include "tile/heesch_base.h"

namespace tessellation_content {

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

class CopySum : public CTileRepeater {
public:
    CopySum(uint64_t start, bool colours) : hash(start), m_colours(colours) {}
    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override {
        // The colour entry stays 0 without `colours`, without a tile or for a copy index outside 0
        // to kMaxTileCopies - 1, which m_copyColor is not read for.
        const int place[3] = {block, copy,
                              m_colours && tile && copy >= 0 && copy < kMaxTileCopies ? tile->m_copyColor[copy] : 0};
        hash = hashBytes(hash, place, sizeof place);
        hash = hashBytes(hash, copyMatrix, sizeof(Matrix3x3));
    }
    uint64_t hash;

private:
    bool m_colours;
};

}  // namespace

uint64_t addCopies(uint64_t hash, CHeeschBase* tile, bool colours) {
    if (!tile) return hash;
    CopySum sum(hash, colours);
    tile->tessellate(kIdentity, sum);
    return sum.hash;
}

}  // namespace tessellation_content
