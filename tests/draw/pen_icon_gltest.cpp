// The pen of the art replay: a hand holding a marker at the pen point that
// leans the way the replay runs, drawn again in each of the tile's mirror
// copies.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/Clock.h"
#include "draw/TileMirrorMatrices.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using namespace testing_support;

namespace {

// Mean x of every vertex drawn, and how many there were.
float meanX(const std::vector<FeedbackRecord>& records, int& count) {
    double sum = 0;
    count = 0;
    for (const FeedbackRecord& r : records)
        for (const FeedbackVertex& v : r.vertices) {
            sum += v.x;
            count++;
        }
    return count ? (float)(sum / count) : 0;
}

class PenIcon : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        const float red[3] = {1, 0, 0};
        polyLineTool* stroke = new polyLineTool(0.4f, 0.4f, red, 2, false, false);
        const TilePoint points[2] = {{0.4f, 0.4f}, {0.6f, 0.45f}};
        ASSERT_TRUE(stroke->setPoints(2, false, points, 0));
        art.pushTool(stroke);
    }
    // The replay half way, run forward or backward.
    void replayHalfWay(bool forward) {
        art.startToolReplay(forward, true);
        for (int tick = 0; tick < 2000 && std::fabs(art.getReplayPosition() - 0.5f) > 0.1f; tick++) {
            advanceClock();
            art.stepToolReplay();
        }
        // The pen point is taken while the tools are drawn.
        captureFeedback([&] { art.drawTools(nullptr, false, 0, nullptr, nullptr); });
    }
    CToolStack art;
};

}  // namespace

TEST_F(PenIcon, TheHandLeansTheWayTheReplayRuns) {
    EXPECT_TRUE(captureFeedback([&] { art.drawPenPoint(nullptr); }).empty()) << "no replay, no pen";
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        replayHalfWay(forward);
        float pen[2];
        ASSERT_TRUE(art.getPenPoint(pen));
        int count = 0;
        const float x = meanX(captureFeedback([&] { art.drawPenPoint(nullptr); }), count);
        ASSERT_GT(count, 0);
        if (forward)
            EXPECT_GT(x, pen[0] + 0.01f);
        else
            EXPECT_LT(x, pen[0] - 0.01f);
        art.stopToolReplay();
        expectDrawingConventions("pen");
    }
}

TEST_F(PenIcon, ThePenIsDrawnInEveryMirrorCopy) {
    replayHalfWay(true);
    int one = 0;
    meanX(captureFeedback([&] { art.drawPenPoint(nullptr); }), one);
    ASSERT_GT(one, 0);
    for (int type : {4010, 3160}) {
        SCOPED_TRACE(type);
        CHeeschBase* tile = createHeeschTile(type);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        GLMatrix4 m1, m2;
        const int mirrors = tileMirrorMatrices(tile, m1, m2);
        int count = 0;
        meanX(captureFeedback([&] { art.drawPenPointMirrors(nullptr, tile); }), count);
        // One pen per mirror image: one with one mirror line, three with two.
        const int images = mirrors == 0 ? 0 : mirrors == 1 ? 1 : 3;
        EXPECT_EQ(count, images * one) << mirrors << " mirror lines";
        if (type == 3160) {
            EXPECT_GT(mirrors, 0);
        }
        delete tile;
    }
    art.stopToolReplay();
    expectDrawingConventions("pen mirrors");
}
