// The repeaters that draw nothing: the copy record (CInverseRepeater) and
// the attribute-marking repeaters.  The drawing repeaters are in
// TileDrawRepeaters.cpp.
#include "draw/TileRepeats.h"

#include <algorithm>
#include <cmath>

#include "base/Assertion.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"

namespace {

const char* const kSource = "TileRepeats";

}  // namespace

// ---- CInverseRepeater --------------------------------------------------------

CInverseRepeater::CInverseRepeater() : m_numRecorded(0) {}

void CInverseRepeater::repeatTile(const Matrix3x3 m, int block, int copy, CHeeschBase* tile) {
    (void)tile;
    // Once kMaxRecordedCopies visits are held, a further visit changes nothing, so copies met
    // later in the walk can't be found by any lookup until clear() makes room.
    if (m_numRecorded >= kMaxRecordedCopies) return;
    const int i = m_numRecorded;
    // Inverting once per visit lets findCopyAtPoint and findCopyByMatrix test a copy without
    // inverting it on every query.
    invertMatrix(m, m_recordedInverse[i]);
    copyMatrix(m, m_recordedMatrix[i]);
    m_recordedBlockCopy[i].block = block;
    m_recordedBlockCopy[i].copy = copy;
    m_numRecorded++;
}

void CInverseRepeater::getInverseMatrix(int i, Matrix3x3 out) const {
    if (i < 0 || i >= m_numRecorded) return;
    copyMatrix(m_recordedInverse[i], out);
}

void CInverseRepeater::getBlockAndTile(int i, int& block, int& copy) const {
    if (i < 0 || i >= m_numRecorded) return;
    block = m_recordedBlockCopy[i].block;
    copy = m_recordedBlockCopy[i].copy;
}

void CInverseRepeater::getCopyMatrix(int i, Matrix3x3 out) const {
    // The -1 that findCopyIndex gives for an unknown copy can be passed straight in and yields the
    // identity without asserting.
    if (i < 0) {
        setIdentity(out);
        return;
    }
    if (i >= m_numRecorded) {
        // Beyond the record there is nothing sound to answer.
        TV_ASSERT(i < m_numRecorded, kSource);
        setIdentity(out);
        return;
    }
    invertMatrix(m_recordedInverse[i], out);
}

int CInverseRepeater::findCopyIndex(int block, int copy) const {
    for (int i = 0; i < m_numRecorded; i++)
        if (m_recordedBlockCopy[i].block == block && m_recordedBlockCopy[i].copy == copy) return i;
    return -1;
}

void CInverseRepeater::getBlockTileMatrix(int block, int copy, Matrix3x3 out) const {
    const int i = findCopyIndex(block, copy);
    if (i < 0) {
        setIdentity(out);
        return;
    }
    invertMatrix(m_recordedInverse[i], out);
}

bool CInverseRepeater::findMatchingCopy(const Matrix3x3 m, float tolerance, Matrix3x3 out,
                                        int& block, int& copy) const {
    const float linearTolerance = 0.0001f;
    // Rows hold three entries each, so 0, 1, 3 and 4 are the linear part; 2 and 5 are the
    // translation, compared separately below.
    const int linear[4] = {0, 1, 3, 4};
    for (int i = 1; i < m_numRecorded; i++) {
        const float* r = m_recordedMatrix[i];
        bool same = true;
        // Written as a negated <=, the test also rejects a NaN entry, which a plain > would let
        // through.
        for (int k : linear)
            if (!(std::fabs(r[k] - m[k]) <= linearTolerance)) same = false;
        if (!same) continue;
        const float dx = r[2] - m[2], dy = r[5] - m[5];
        // The translation is judged by straight distance, not per axis: dx 3 and dy 4 make 5,
        // which passes a tolerance of 5 but fails 4.5.
        if (!(std::sqrt(dx * dx + dy * dy) <= tolerance)) continue;
        copyMatrix(r, out);
        block = m_recordedBlockCopy[i].block;
        copy = m_recordedBlockCopy[i].copy;
        return true;
    }
    return false;
}

bool CInverseRepeater::findCopyByMatrix(const Matrix3x3 m, int& block, int& copy) const {
    Matrix3x3 identity;
    setIdentity(identity);
    for (int i = 1; i < m_numRecorded; i++) {
        Matrix3x3 product;
        // The product carries a difference in the linear part into its translation, multiplied by
        // the copy's distance from the origin: an angle error of 0.0001 on a copy 100 units out
        // shows as about 0.01 and fails the 0.001 test. Far copies therefore need a close match in
        // angle as well as in place.
        multiplyMatrix(m, m_recordedInverse[i], product);
        if (matricesNearlyEqual(product, identity, 0.001f)) {
            block = m_recordedBlockCopy[i].block;
            copy = m_recordedBlockCopy[i].copy;
            return true;
        }
    }
    return false;
}

int CInverseRepeater::findCopyAtPoint(float x, float y, CHeeschBase* tile) const {
    if (!tile) return -1;
    for (int i = 0; i < m_numRecorded; i++) {
        float p[3] = {x, y, 1};
        transformPoint(m_recordedInverse[i], p);
        if (tile->isPointInKeyTile(p[0], p[1])) return i;
    }
    return -1;
}

// ---- CTileFillPartialTileRepeater ---------------------------------------------

CTileFillPartialTileRepeater::CTileFillPartialTileRepeater(float minX, float minY, float maxX,
                                                           float maxY,
                                                           CTessAttributeTable* attributes)
    : m_frame{minX, minY, maxX, maxY},
      m_copyBounds{},
      m_pAttributes(attributes),
      m_bFirstCall(true),
      m_numBounds(0) {}

void CTileFillPartialTileRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                              CHeeschBase* tile) {
    (void)copy;
    if (!tile) return;
    if (m_bFirstCall) {
        // m_copyBounds has kMaxTileCopies rows; the clamp keeps both loops inside it and turns a
        // negative count into none.
        m_numBounds = std::max(0, std::min<int>(tile->m_numTilesNeeded, kMaxTileCopies));
        for (int i = 0; i < m_numBounds; i++) tile->getDisplayCopyBounds(m_copyBounds[i], 0, i);
        m_bFirstCall = false;
    }
    if (!m_pAttributes) return;
    // Only the translation is taken from the matrix: the boxes are slid, not turned, so the walk
    // must pass pure block translations. Inside this method the parameter hides the copyMatrix
    // function.
    const float dx = copyMatrix[2], dy = copyMatrix[5];
    for (int i = 0; i < m_numBounds; i++) {
        const float minX = m_copyBounds[i][0] + dx, minY = m_copyBounds[i][1] + dy;
        const float maxX = m_copyBounds[i][2] + dx, maxY = m_copyBounds[i][3] + dy;
        // A box that just touches the frame counts as inside: with a frame maximum of 10, a box
        // from 7 to 8 moved by 2 ends at 10 and is whole, while moved by 3 it is partial. Partial
        // replaces an earlier mark; whole fills only a zero.
        if (minX < m_frame[0] || maxX > m_frame[2] || minY < m_frame[1] || maxY > m_frame[3])
            m_pAttributes->setAttribute(block, i, kAttributePartial);
        else if (m_pAttributes->getAttribute(block, i) == 0)
            m_pAttributes->setAttribute(block, i, kAttributeWhole);
    }
}

// ---- CTileFillVisibleTileRepeater ---------------------------------------------

CTileFillVisibleTileRepeater::CTileFillVisibleTileRepeater(CTessAttributeTable* attributes,
                                                           int value)
    : m_pAttributes(attributes), m_fillValue(value) {}

void CTileFillVisibleTileRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy,
                                              CHeeschBase* tile) {
    (void)copyMatrix;
    (void)tile;
    if (m_pAttributes) m_pAttributes->setAttribute(block, copy, m_fillValue);
}
