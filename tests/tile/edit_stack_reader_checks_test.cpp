// The public edit-history reader runs the tile record's checks: a history
// that cannot be walked both ways on the tile (a mirror hexagon's stored
// drags that would push its mirror line off its directions at redo) is
// refused, the stack left empty, and the same tile's own history reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tile/HeeschFactory.h"
#include "tile/RecordTestHelpers.h"
#include "tile/heesch_base.h"

using namespace record_test;

namespace {

std::unique_ptr<CHeeschBase> mirrorHexagon() {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(6130));
    if (!tile) return tile;
    tile->m_mainGlideAxisDirection = kXEqsYGlide;
    tile->updateTile();
    return tile;
}

bool readBack(CHeeschBase& tile, const std::string& text) {
    File f = openText(text);
    return tile.readEditStack(f.get(), kTileRecordVersion);
}

TEST(EditStackReaderChecks, AHistoryThatCannotBeWalkedIsRefusedAndTheStackLeftEmpty) {
    const struct {
        const char* what;
        bool walks;
    } cases[] = {{"stored drags its own drags could never give", false}, {"no drags at all", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CHeeschBase> source = mirrorHexagon();
        ASSERT_TRUE(source);
        source->saveEditSnapshot();
        if (!c.walks) {
            source->pushEditTask(3, 1, 1, 0, 1.14f, 0.98f, 0.80f, -0.34f, 0, nullptr);
            source->pushEditTask(3, 1, 1, 0, -0.28f, 1.26f, 1.03f, -0.18f, 0, nullptr);
            source->pushEditTask(1, 2, 0, 0, 1.26f, 0.09f, -0.26f, 0.33f, 0, nullptr);
        }
        const std::string text = captureText([&](FILE* f) { source->writeEditStack(f, kTileRecordVersion); });

        std::unique_ptr<CHeeschBase> target = mirrorHexagon();
        ASSERT_TRUE(target);
        EXPECT_EQ(readBack(*target, text), c.walks);
        if (!c.walks) {
            EXPECT_EQ(target->m_editRedoTop, 0);
            EXPECT_EQ(target->m_editUndoTop, 0);
        }
    }
}

}  // namespace
