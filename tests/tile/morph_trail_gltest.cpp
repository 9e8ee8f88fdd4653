// Drawing the morph trail: one white strip per point through every
// recorded frame, and every tenth frame's outline in black.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/Clock.h"
#include "tools/MorphTrailDrawing.h"
#include "support/GLTestWindow.h"
#include "tile/TestTiles.h"
#include "tile/heesch_morph_trail.h"

using namespace testing_support;

namespace {
class MorphTrailDrawing : public GLTest {};
}  // namespace

TEST_F(MorphTrailDrawing, StripsPerPointAndEveryTenthOutline) {
    auto tile = std::make_unique<test_tiles::SquareTTTT>();
    test_tiles::shapeIndependentEdges(*tile, 3, 0.4f, false);
    tile->updateTile();
    tile->startMorph(false, false, true);
    while (tile->m_morphFrame != 200) {
        while (!hasClockPassed(tile->m_morphDeadline)) advanceClock(10);
        ASSERT_TRUE(tile->stepMorph(nullptr, nullptr));
    }
    const int count = getMorphTrailCount();
    ASSERT_EQ(count, 101);
    std::vector<const CTileGeometry*> records;
    for (int i = 0; i < count; i++) records.push_back(getMorphTrailEntry(i));
    const auto feedback = captureFeedback([&] { drawMorphTrail(records.data(), count); });
    // 4 edges of 4 points: 16 strips of 100 segments each; 11 outlines of
    // 16 segments (corner points only) each.
    EXPECT_EQ(countLines(feedback), 16 * 100 + 11 * 16);
    expectDrawingConventions();
    tile->restoreMorphSource();
}
