// The pencil trace drawn in every copy a walk visits (or in the whole copies
// of a framed view only), counted in what OpenGL is asked to draw.  Every
// copy is placed at the key tile's place, so each draws the same lines.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <memory>

#include "base/Clock.h"
#include "draw/AnimationRepeaters.h"
#include "draw/PencilTrace.h"
#include "draw/TileDrawingTestHelpers.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "support/GLTestWindow.h"
#include "support/TestSupport.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"

using namespace testing_support;

namespace {

class PencilTraceRepeaters : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        m_savedClock = animation_clock;
        animation_clock = 1000;
        setIdentity(m_identity);
        m_tile = tile_drawing_test::makeTile(4010);
        ASSERT_TRUE(m_tile);
        m_tile->updateTile();
        // Part of the way round the outline, so edges, the pencil and the
        // partner edge all draw something.
        m_tile->startPencilTrace(false, false, 0);
        for (int ms = 0; ms < 3000; ms++) {
            m_tile->stepPencilTrace();
            advanceClock(1);
        }
    }
    void TearDown() override {
        m_tile.reset();
        animation_clock = m_savedClock;
        GLTest::TearDown();
    }
    // Lines and polygons drawn by a walk of `copies` copies through the
    // repeater.
    int drawnInWalk(CTileRepeater& rep, int copies) {
        const auto records = captureFeedback([&] {
            rep.startRepeat(m_tile.get());
            for (int c = 0; c < copies; c++) rep.repeatTile(m_identity, c / 18, c % 18, m_tile.get());
            rep.endRepeat(m_tile.get());
        });
        return countLines(records) + countRecords(records, GL_POLYGON_TOKEN);
    }

    unsigned int m_savedClock = 0;
    Matrix3x3 m_identity;
    std::unique_ptr<CHeeschBase> m_tile;
};

TEST_F(PencilTraceRepeaters, EveryCopyDrawsTheSameTrace) {
    const struct {
        bool edges, pencil, isometry, colourPairs, inCopy;
    } cases[] = {{true, true, false, false, false},
                 {true, false, false, true, true},
                 {true, true, true, false, true}};
    for (const auto& c : cases) {
        CPencilTraceAnimRepeater one(c.edges, c.pencil, c.isometry, c.colourPairs, c.inCopy);
        const int once = drawnInWalk(one, 1);
        EXPECT_GT(once, 0);
        CPencilTraceAnimRepeater five(c.edges, c.pencil, c.isometry, c.colourPairs, c.inCopy);
        EXPECT_EQ(drawnInWalk(five, 5), 5 * once);
    }
    // Everything off but the edges' colours: nothing to draw.
    CPencilTraceAnimRepeater none(false, false, false, true, false);
    EXPECT_EQ(drawnInWalk(none, 3), 0);
    expectDrawingConventions("pencil trace in every copy");
}

TEST_F(PencilTraceRepeaters, OnlyTheFirstCopyOfTheRepeatersLifeMeasuresThePencil) {
    CPencilTraceAnimRepeater rep(true, true, false, false, false);
    drawnInWalk(rep, 1);
    // Later copies draw the pencil where it was measured, even after the
    // trace has moved on.
    const float step = m_tile->m_traceStep;
    m_tile->m_traceStep = step * 7 + 0.25f;
    drawnInWalk(rep, 2);
    EXPECT_EQ(m_tile->m_traceStep, step * 7 + 0.25f);
    CPencilTraceAnimRepeater fresh(true, true, false, false, false);
    drawnInWalk(fresh, 1);
    EXPECT_NE(m_tile->m_traceStep, step * 7 + 0.25f);
}

TEST_F(PencilTraceRepeaters, AttributeRepeaterDrawsTheWholeCopiesInItsOwnColour) {
    CTessAttributeTable table;
    table.fill(0);
    table.setAttribute(0, 1, CPencilTraceAnimAttribRepeater::kWholeCopy);
    table.setAttribute(0, 3, CPencilTraceAnimAttribRepeater::kWholeCopy);
    table.setAttribute(0, 4, 8);  // cut by the frame
    const float green[3] = {0, 1, 0};
    CPencilTraceAnimAttribRepeater one(true, true, false, false, &table, green, 2.0f, false);
    table.setAttribute(0, 0, CPencilTraceAnimAttribRepeater::kWholeCopy);
    const int once = drawnInWalk(one, 1);
    EXPECT_GT(once, 0);
    table.setAttribute(0, 0, 0);
    CPencilTraceAnimAttribRepeater rep(true, true, false, false, &table, green, 2.0f, false);
    int greenVertices = 0;
    const auto records = captureFeedback([&] {
        for (int c = 0; c < 6; c++) rep.repeatTile(m_identity, 0, c, m_tile.get());
    });
    EXPECT_EQ(countLines(records) + countRecords(records, GL_POLYGON_TOKEN), 2 * once);
    for (const FeedbackRecord& r : records)
        for (const FeedbackVertex& v : r.vertices)
            if (v.g > 0.99f && v.r < 0.01f && v.b < 0.01f) greenVertices++;
    EXPECT_GT(greenVertices, 0);
    // Without a table nothing is drawn.
    CPencilTraceAnimAttribRepeater noTable(true, true, false, false, nullptr, green, 2.0f, false);
    EXPECT_EQ(drawnInWalk(noTable, 3), 0);
    expectDrawingConventions("pencil trace in whole copies");
}

// A drawing that reuses the last measured pencil position measures anew
// when that position belongs to another tile.
TEST_F(PencilTraceRepeaters, TheLastPositionIsNotTakenFromAnotherTile) {
    auto other = tile_drawing_test::makeTile(4010);
    ASSERT_TRUE(other);
    other->startPencilTrace(false, false, 0);
    PencilTraceOptions reuse;
    reuse.measure = false;
    reuse.onPartner = true;
    const float black[3] = {0, 0, 0};
    auto drawnFor = [&](CHeeschBase* t, const PencilTraceOptions& o) {
        const auto records = captureFeedback([&] { drawPencilTrace(t, 2, black, o); });
        return countLines(records) + countRecords(records, GL_POLYGON_TOKEN);
    };
    // Measured on the tile traced part of the way round, then reused on
    // the tile at the start of its trace.
    PencilTraceOptions measure = reuse;
    measure.measure = true;
    const int far = drawnFor(m_tile.get(), measure);
    const int fresh = drawnFor(other.get(), measure);
    EXPECT_NE(far, fresh);
    drawnFor(m_tile.get(), measure);
    EXPECT_EQ(drawnFor(other.get(), reuse), fresh);
    expectDrawingConventions("pencil trace of another tile");
}

}  // namespace
