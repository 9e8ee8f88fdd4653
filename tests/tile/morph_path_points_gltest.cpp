// The morph paths: the points at a fraction or a length of every path in a
// stack of polylines, answered without drawing anything.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include "support/GLTestWindow.h"
#include "tools/CToolStack.h"
#include "tools/polyLineTool.h"

using namespace testing_support;

namespace {

const float kBlack[3] = {0, 0, 0};

polyLineTool* makePath(std::initializer_list<TilePoint> points) {
    auto* tool = new polyLineTool(0, 0, kBlack, 1, false, false);
    std::vector<TilePoint> p(points);
    tool->setPointsAndFlags((int)p.size(), false, p.data(), nullptr);
    return tool;
}

class MorphPathPoints : public GLTest {};

}  // namespace

TEST_F(MorphPathPoints, PointsAtFractionAndLengthDrawNothing) {
    CToolStack stack;
    stack.pushTool(makePath({{0, 0}, {1, 0}}));                 // length 1
    stack.pushTool(makePath({{0, 0}, {0, 1}, {1, 1}, {1, 2}}));   // length 3, corners only
    stack.pushTool(makePath({{2, 2}, {2, 2}}));                   // no length
    struct Case {
        bool byLength;
        float t;
        TilePoint want[3];
    } cases[] = {
        {false, 0, {{0, 0}, {0, 0}, {2, 2}}},
        {false, 0.5f, {{0.5f, 0}, {0.5f, 1}, {2, 2}}},
        {false, 1, {{1, 0}, {1, 2}, {2, 2}}},
        // By length: t of the longest path (3), each capped at its own end.
        {true, 0, {{0, 0}, {0, 0}, {2, 2}}},
        {true, 0.5f, {{1, 0}, {0.5f, 1}, {2, 2}}},
        {true, 1, {{1, 0}, {1, 2}, {2, 2}}},
    };
    for (const Case& c : cases) {
        TilePoint got[4] = {{-9, -9}, {-9, -9}, {-9, -9}, {-9, -9}};
        int count = 0;
        // Inside an open primitive, any vertex the query emitted would show
        // up in the feedback buffer.
        const auto records = captureFeedback([&] {
            glBegin(GL_POINTS);
            count = c.byLength ? stack.getPathPointsAtLength(got, 3, c.t)
                               : stack.getPathPointsAtFraction(got, 3, c.t);
            glEnd();
        });
        EXPECT_TRUE(records.empty());
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        ASSERT_EQ(count, 3);
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(got[i].h, c.want[i].h, 1e-5f) << c.byLength << " " << c.t << " " << i;
            EXPECT_NEAR(got[i].v, c.want[i].v, 1e-5f) << c.byLength << " " << c.t << " " << i;
        }
        EXPECT_EQ(got[3].h, -9);  // nothing past the room given
    }
    // Room for one: only the first entry is written.
    TilePoint one[2] = {{-9, -9}, {-9, -9}};
    EXPECT_EQ(stack.getPathPointsAtFraction(one, 1, 1), 3);
    EXPECT_EQ(one[0].h, 1);
    EXPECT_EQ(one[1].h, -9);
}
