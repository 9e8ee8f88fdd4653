// The rectangle the partner markers and hands cover is the one their drawn
// vertices span, on tiles with no, one and two mirror lines (a hand at
// each mirror image of the point): the screens lay pictures of that size,
// measured without drawing, and lay them only in the rectangles of the
// parts about each hand, which must hold every primitive drawn.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "draw/PartnerRepeaters.h"
#include "draw/PointPartners.h"
#include "draw/TileMirrorMatrices.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

using namespace testing_support;

namespace {

class PointPartnersBounds : public GLTest {};

// A tile of the first type with this many mirror lines, or null.
std::unique_ptr<CHeeschBase> tileWithMirrors(int mirrors) {
    for (int i = 0; i < getHeeschTypeCount(); i++) {
        std::unique_ptr<CHeeschBase> tile(createHeeschTile(getHeeschTypeInfo(i)->code));
        if (!tile) continue;
        tile->updateTile();
        GLMatrix4 m1, m2;
        if (tileMirrorMatrices(tile.get(), m1, m2) == mirrors) return tile;
    }
    return nullptr;
}

// The rectangle of every vertex drawn, or an empty one (x0 > x1).
void drawnRectangle(const std::function<void()>& draw, float out[4]) {
    out[0] = out[1] = 1e30f, out[2] = out[3] = -1e30f;
    for (const FeedbackRecord& r : captureFeedback(draw))
        for (const FeedbackVertex& v : r.vertices) {
            out[0] = std::min(out[0], v.x), out[1] = std::min(out[1], v.y);
            out[2] = std::max(out[2], v.x), out[3] = std::max(out[3], v.y);
        }
}

}  // namespace

TEST_F(PointPartnersBounds, AreWhereTheMarkersAndHandsAreDrawn) {
    const float size = 0.03f;
    for (int mirrors : {0, 1, 2}) {
        std::unique_ptr<CHeeschBase> tile = tileWithMirrors(mirrors);
        ASSERT_NE(tile, nullptr) << mirrors << " mirror lines";
        const int edge = 0, point = tile->m_masterTile.edgePointCount[0] / 2;
        TilePoint P, Q;
        ASSERT_TRUE(pointPartner(tile.get(), edge, point, P, Q));
        const struct {
            bool markers, hands;
        } figures[] = {{true, true}, {true, false}, {false, true}};
        for (const auto& f : figures) {
            SCOPED_TRACE(testing::Message() << mirrors << " mirror lines, markers " << f.markers << ", hands "
                                            << f.hands);
            float drawn[4], box[4];
            drawnRectangle([&] { drawPointPartners(tile.get(), edge, point, size, false, f.markers, f.hands, false); },
                           drawn);
            ASSERT_LT(drawn[0], drawn[2]) << "something is drawn";
            ASSERT_TRUE(pointPartnersBounds(tile.get(), edge, point, size, f.markers, f.hands, box));
            for (int k = 0; k < 4; k++) EXPECT_NEAR(box[k], drawn[k], 1e-4f) << "side " << k;
        }
    }
    expectDrawingConventions("point partners");
}

TEST_F(PointPartnersBounds, TheChopsticksMeasureWhatTheyDrawAndNotTheRulers) {
    std::unique_ptr<CHeeschBase> tile = tileWithMirrors(1);
    ASSERT_NE(tile, nullptr);
    const int points = tile->m_masterTile.edgePointCount[0];
    const struct {
        const char* name;
        bool rulers;
        int point;
        bool measured;
    } cases[] = {
        {"markers and hands", false, points / 2, true},
        {"with the rulers", true, points / 2, false},
        {"a point the edge lacks", false, points, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTileChopsticksRepeater chopsticks(true, true, c.rulers, 0, c.point);
        float box[4], parts[kMostPartnerParts][4];
        EXPECT_EQ(partnerPartsBox(parts, chopsticks.figureParts(tile.get(), parts), box), c.measured);
        if (!c.measured) continue;
        Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        float drawn[4];
        drawnRectangle([&] { chopsticks.repeatTile(identity, 0, 0, tile.get()); }, drawn);
        for (int k = 0; k < 4; k++) EXPECT_NEAR(box[k], drawn[k], 1e-4f) << "side " << k;
    }
}

TEST_F(PointPartnersBounds, EveryPrimitiveLiesInOnePartAndThePartsMakeTheBox) {
    const float size = 0.03f;
    for (int mirrors : {0, 1, 2}) {
        std::unique_ptr<CHeeschBase> tile = tileWithMirrors(mirrors);
        ASSERT_NE(tile, nullptr) << mirrors << " mirror lines";
        const int edge = 0, point = tile->m_masterTile.edgePointCount[0] / 2;
        // A part at P and at Q, and a hand at each mirror image of P (one
        // line mirrors it once, two thrice).
        const int hands = 2 + (mirrors == 1 ? 1 : mirrors == 2 ? 3 : 0);
        const struct {
            bool markers, hands;
            int parts;
        } figures[] = {{true, true, hands}, {true, false, 2}, {false, true, hands}};
        for (const auto& f : figures) {
            SCOPED_TRACE(testing::Message() << mirrors << " mirror lines, markers " << f.markers << ", hands "
                                            << f.hands);
            float parts[kMostPartnerParts][4], box[4];
            const int count = pointPartnersParts(tile.get(), edge, point, size, f.markers, f.hands, parts);
            EXPECT_EQ(count, f.parts);
            ASSERT_TRUE(pointPartnersBounds(tile.get(), edge, point, size, f.markers, f.hands, box));
            float joined[4] = {1e30f, 1e30f, -1e30f, -1e30f};
            for (int k = 0; k < count; k++) {
                joined[0] = std::min(joined[0], parts[k][0]), joined[1] = std::min(joined[1], parts[k][1]);
                joined[2] = std::max(joined[2], parts[k][2]), joined[3] = std::max(joined[3], parts[k][3]);
            }
            for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(joined[k], box[k]) << "side " << k;
            // Laid part by part, a primitive cut between parts would lose
            // its pixels outside them.
            int records = 0;
            const std::vector<FeedbackRecord> drawn = captureFeedback(
                [&] { drawPointPartners(tile.get(), edge, point, size, false, f.markers, f.hands, false); });
            for (const FeedbackRecord& r : drawn) {
                if (r.vertices.empty()) continue;
                records++;
                bool inOne = false;
                for (int k = 0; k < count && !inOne; k++) {
                    inOne = true;
                    for (const FeedbackVertex& v : r.vertices)
                        inOne = inOne && v.x >= parts[k][0] - 1e-4f && v.x <= parts[k][2] + 1e-4f &&
                                v.y >= parts[k][1] - 1e-4f && v.y <= parts[k][3] + 1e-4f;
                }
                EXPECT_TRUE(inOne) << "a primitive at (" << r.vertices[0].x << ", " << r.vertices[0].y
                                   << ") lies in no one part";
            }
            EXPECT_GT(records, 0);
        }
    }
}
