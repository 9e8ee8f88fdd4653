// The lattice grid, the block outlines and the offset-outline preview as
// OpenGL draws them, read back in feedback mode.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "app/DesignScreenState.h"
#include "export/KerfAndOverlays.h"
#include "geometry/OffsetTile.h"
#include "support/GLTestWindow.h"
#include "support/RecordingRepeater.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using testing_support::captureFeedback;
using testing_support::FeedbackRecord;

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Judges a line by its first vertex alone. Thresholds are used in place of equality so that small
// rounding in the colours read back does not matter.
bool isRed(const FeedbackRecord& r) {
    return r.vertices[0].r > 0.9f && r.vertices[0].g < 0.1f && r.vertices[0].b < 0.1f;
}
bool isBlack(const FeedbackRecord& r) {
    return r.vertices[0].r < 0.1f && r.vertices[0].g < 0.1f && r.vertices[0].b < 0.1f;
}

class KerfOverlays : public testing_support::GLTest {};

}  // namespace

TEST_F(KerfOverlays, TheLatticeGridDrawsTwoSidesPerCellTheOriginCellRed) {
    struct Case {
        int n, m;
    };
    // A and B are the two sides of a cell. B leans by 0.02, so the cell is a slanted one and not a
    // plain rectangle.
    const TilePoint origin{0.2f, 0.3f}, A{0.1f, 0}, B{0.02f, 0.1f};
    for (const Case& c : {Case{0, 0}, Case{1, 2}, Case{3, 3}}) {
        const auto records = captureFeedback([&] { drawLatticeGrid(origin, A, B, c.n, c.m); });
        // Cells run from -n to n and from -m to m. For n = 1 and m = 2 that is 3 * 5 = 15 cells
        // and 30 lines, of which 2 are red and 28 black; for 0 and 0 only the origin cell's 2 red
        // lines remain.
        const int cells = (2 * c.n + 1) * (2 * c.m + 1);
        int lines = 0, red = 0;
        for (const FeedbackRecord& r : records) {
            if (!r.isLine()) continue;
            lines++;
            if (isRed(r)) {
                red++;
                // Both red sides start at the origin.
                EXPECT_NEAR(r.vertices[0].x, origin.h, 1e-3);
                EXPECT_NEAR(r.vertices[0].y, origin.v, 1e-3);
            } else {
                EXPECT_TRUE(isBlack(r));
            }
        }
        EXPECT_EQ(lines, 2 * cells) << c.n << " " << c.m;
        EXPECT_EQ(red, 2);
    }
    testing_support::expectDrawingConventions("drawLatticeGrid");
}

TEST_F(KerfOverlays, BlockOutlinesAreOneRedLoopPerShownBlock) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    // The visible range must be set before tessellate, which visits the copies it selects. The
    // recorded visits then give a block count that does not depend on the drawing code under test.
    tile->computeVisibleTiles(0.2f, 0.2f, 1.2f, 0.9f, false);
    testing_support::RecordingRepeater rec;
    tile->tessellate(kIdentity, rec);
    std::set<int> blocks;
    for (const auto& v : rec.visits)
        if (v.copy == 0) blocks.insert(v.block);
    // With a single block, one loop per block could not be told from one loop in all.
    ASSERT_GT(blocks.size(), 1u);
    float width = 0;
    const auto records = captureFeedback([&] {
        drawBlockOutlines(tile.get());
        // Read inside the capture, straight after the drawing, so that the width is the one
        // drawBlockOutlines left set.
        glGetFloatv(GL_LINE_WIDTH, &width);
    });
    EXPECT_EQ(width, 3);
    // The block of four squares: its outline has the eight outer edges of
    // its copies' corner points, so 8 segments per loop.
    int lines = 0;
    for (const FeedbackRecord& r : records) {
        if (!r.isLine()) continue;
        lines++;
        EXPECT_TRUE(isRed(r));
    }
    EXPECT_EQ(lines, 8 * (int)blocks.size());
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // The loops are red, so a zero red component shows that the current colour was changed back
    // after drawing.
    EXPECT_EQ(colour[0], 0);
    // The width of 3 is still set in the context and would carry over to later drawing.
    glLineWidth(1);
}

TEST_F(KerfOverlays, TheOffsetPreviewDrawsTheOffsetInRedAndTheTileInBlack) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4010));
    const CTileGeometry& g = tile->m_masterTile;
    for (bool flag : {false, true}) {
        // The flag is global and chooses between the round-joined offset (false) and the corner
        // inset (true). It is put back right after the capture, so nothing later sees the changed
        // value.
        const bool was = genericTestFlag;
        genericTestFlag = flag;
        const auto records = captureFeedback([&] { drawOffsetOutlinePreview(g, 0.02f); });
        genericTestFlag = was;
        int red = 0, black = 0;
        // Both minimums start far to the right of the tile. Looking only at each segment's first
        // vertex is enough, because in a closed loop every corner starts one segment.
        float minRedX = 10, minBlackX = 10;
        for (const FeedbackRecord& r : records) {
            if (!r.isLine()) continue;
            if (isRed(r)) {
                red++;
                minRedX = std::min(minRedX, r.vertices[0].x);
            } else if (isBlack(r)) {
                black++;
                minBlackX = std::min(minBlackX, r.vertices[0].x);
            }
        }
        // The round-joined offset grows the tile; the corner inset moves
        // its corners the other way.
        std::vector<TilePoint> want = offsetTileOutline(g, 0.02f);
        // The inset replaces the offset points in want, so its size and leftmost point are those
        // of the mode being drawn.
        if (flag) insetTileOutlinePoints(g, 0.02f, want);
        float minX = 10;
        for (const TilePoint& p : want) minX = std::min(minX, p.h);
        EXPECT_EQ(red, (int)want.size()) << flag;
        EXPECT_EQ(black, 4);
        EXPECT_NEAR(minRedX, minX, 1e-3) << flag;
        // The red outline's left end lies 0.02 outside the black one in one mode and 0.02 inside
        // it in the other, so only the distance is compared.
        EXPECT_NEAR(std::fabs(minRedX - minBlackX), 0.02f, 1e-3) << flag;
    }
    testing_support::expectDrawingConventions("drawOffsetOutlinePreview");
}

TEST_F(KerfOverlays, TheLinePrimitivesDrawOneSegmentEach) {
    const auto black = captureFeedback([] { drawBlackLine(0.1f, 0.1f, 0.4f, 0.2f); });
    // The count is asserted for both colours; for the white line it also guards the access to
    // white[0] below.
    ASSERT_EQ(testing_support::countLines(black), 1);
    const auto white = captureFeedback([] { drawWhiteLine(0.1f, 0.1f, 0.4f, 0.2f); });
    ASSERT_EQ(testing_support::countLines(white), 1);
    EXPECT_GT(white[0].vertices[1].r, 0.9f);
    EXPECT_NEAR(white[0].vertices[1].x, 0.4f, 1e-3);
    // The white line's colour would otherwise stay current for whatever is drawn next.
    glColor3f(0, 0, 0);
}
