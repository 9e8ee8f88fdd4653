// The laser-cut screen's colour-letter labels and inspection keys: 'L',
// dragging the labels, 'd', 'j' with Ctrl+Z and Ctrl+Y, and the backquote.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "draw/HersheyFont.h"
#include "draw/hershey_test_support.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/LaserParameters.h"
#include "support/LaserCutScreenFixture.h"
#include "tools/CToolStack.h"
#include "tools/TextTool.h"

using namespace testing_support;

namespace {

const int kCtrlBit = 2, kCtrlY = 25, kCtrlZ = 26;

class LaserCutInspect : public LaserCutScreenFixture {
protected:
    void SetUp() override {
        GLTest::SetUp();
        setDataFolder(hershey_test::kBuildDataFolder.c_str());
        openScreen();
        displayScreen();
        m.clearDocumentModified();
    }
    CHeeschBase& tile() { return *m.getCurrentTile(); }
    // Every point of the key tile's record.
    std::vector<float> shape() {
        std::vector<float> out;
        const CTileGeometry& t = tile().m_masterTile;
        for (int e = 0; e < t.numberEdges; e++)
            for (int p = 0; p < t.edgePointCount[e]; p++) {
                out.push_back(t.edges[e][p].h);
                out.push_back(t.edges[e][p].v);
            }
        return out;
    }
    // The type's rules derive the other vertices again: the same shape to
    // float rounding.
    static void expectSameShape(const std::vector<float>& a, const std::vector<float>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); i++) EXPECT_NEAR(a[i], b[i], 1e-6) << i;
    }
    void useTile(int code) {
        CHeeschBase* t = createHeeschTile(code);
        ASSERT_NE(t, nullptr);
        t->updateTile();
        m.setCurrentTile(t);
        displayScreen();
        m.clearDocumentModified();
    }
    TextTool* label(int i) { return dynamic_cast<TextTool*>(s().getLabelTools()->getTool(i)); }
    hershey_test::ScopedHersheyState m_fonts;
};

TEST_F(LaserCutInspect, LGivesOneLetterPerColourAndLAgainTakesThemAway) {
    const struct {
        int colours;
        const char* letters;
    } cases[] = {{1, "F"}, {2, "FG"}, {3, "FGJ"}, {5, "FGJPR"}, {6, "FGJPRU"}};
    TilePoint c;
    tile().getTileCenter(c);
    for (const auto& k : cases) {
        SCOPED_TRACE(k.letters);
        tile().m_numberColors = k.colours;
        s().keyPressed('L', 0, 0, 0);
        ASSERT_NE(s().getLabelTools(), nullptr);
        ASSERT_EQ(s().getLabelTools()->getToolCount(), k.colours);
        std::string letters;
        for (int i = 0; i < k.colours; i++) {
            ASSERT_NE(label(i), nullptr);
            letters += label(i)->getText();
            EXPECT_FLOAT_EQ(label(i)->getScale(), 0.002f);
            EXPECT_FLOAT_EQ(label(i)->getX1(), c.h);
            EXPECT_FLOAT_EQ(label(i)->getY1(), c.v + 0.05f);
        }
        EXPECT_EQ(letters, k.letters);
        s().keyPressed('L', 0, 0, 0);
        EXPECT_EQ(s().getLabelTools(), nullptr);
    }
}

TEST_F(LaserCutInspect, TheFirstLabelIsDrawnAndDraggedAndTheOthersFollowItOnTheRelease) {
    tile().m_numberColors = 4;
    // Off a box side the engraved caption stands there: no label is drawn.
    displayScreen();
    readBack();
    const int plain = window().countPixels(RGB{0, 0, 0});
    s().keyPressed('L', 0, 0, 0);
    displayScreen();
    readBack();
    EXPECT_EQ(window().countPixels(RGB{0, 0, 0}), plain);
    s().keyPressed('L', 0, 0, 0);
    // On a box side (from the parameter file) the first label is drawn.
    LaserParameters p;
    s().getParameters(p, 1280, 730);
    p.boxSide = 2;
    s().applyParameters(p);
    ASSERT_TRUE(s().getBoxSideSet());
    displayScreen();
    readBack();
    const int before = window().countPixels(RGB{0, 0, 0});
    s().keyPressed('L', 0, 0, 0);
    displayScreen();
    readBack();
    EXPECT_GT(window().countPixels(RGB{0, 0, 0}), before);

    TextTool* first = label(0);
    // getTop is the box's largest y.
    const float x = first->getLeft() + first->getWidth() / 2, y = first->getTop() - first->getHeight() / 2;
    const float d = 0.5f * view_cm_scale;
    s().mouseDown(x, y, 0);
    s().mouseDrag(x + d / 2, y + d / 2);
    s().mouseDrag(x + d, y + d);
    // Only the first moves while dragged.
    EXPECT_NEAR(first->getX1(), label(1)->getX1() + d, 1e-5);
    s().mouseUp(x + d, y + d);
    for (int i = 1; i < 4; i++) {
        EXPECT_FLOAT_EQ(label(i)->getX1(), first->getX1()) << i;
        EXPECT_FLOAT_EQ(label(i)->getY1(), first->getY1()) << i;
    }
    // The press took the label: the layout did not pan.
    EXPECT_FLOAT_EQ(s().getOriginShift()[0], 0);
    EXPECT_FLOAT_EQ(s().getOriginShift()[1], 0);
}

TEST_F(LaserCutInspect, DPrintsTheFirstEdgesLengthAndTheBaseScreenSeesItToo) {
    const TilePoint a = tile().m_masterTile.edges[0][0], b = tile().m_masterTile.edges[1][0];
    char expected[64];
    std::snprintf(expected, sizeof expected, "length = %0.7f\n", distanceBetweenPoints(a, b));
    testing::internal::CaptureStdout();
    s().keyPressed('d', 0, 0, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
    // The base screen's 'd' resets the colour shifts and marks the design.
    EXPECT_TRUE(m.isDocumentModified());
}

TEST_F(LaserCutInspect, JIsAnEditOfTheTileThatCtrlZUndoesAndCtrlYRedoes) {
    const struct {
        int code;
        int steps;  // vertex moves recorded on the tile's history
    } cases[] = {
        {4010, 2},  // both vertices move freely
        {6010, 1},  // the third vertex there would leave an outline the hexagon refuses
        {4040, 0},  // the square's rules would shrink it below the smallest tile: refused
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.code);
        useTile(k.code);
        const std::vector<float> start = shape();
        const int undoBefore = tile().getEditUndoCount();
        ASSERT_FALSE(m.isDocumentModified());
        s().keyPressed('j', 0, 0, 0);
        ASSERT_EQ(tile().getEditUndoCount() - undoBefore, k.steps);
        const std::vector<float> edited = shape();
        EXPECT_EQ(edited != start, k.steps > 0);
        EXPECT_EQ(m.isDocumentModified(), k.steps > 0);
        displayScreen();
        if (k.steps == 0) continue;

        m.clearDocumentModified();
        for (int i = 0; i < k.steps; i++) s().keyPressed(kCtrlZ, 0, 0, kCtrlBit);
        expectSameShape(shape(), start);
        EXPECT_EQ(tile().getEditUndoCount(), undoBefore);
        EXPECT_TRUE(m.isDocumentModified());
        for (int i = 0; i < k.steps; i++) s().keyPressed(kCtrlY, 0, 0, kCtrlBit);
        expectSameShape(shape(), edited);
        displayScreen();
    }
}

TEST_F(LaserCutInspect, JPutsAFreeTilesSecondAndThirdVerticesWhereTheLayoutScaleSays) {
    // The translation quadrilateral lets vertices 1 and 2 go anywhere.
    useTile(4010);
    const float s12 = s().getLayoutScale() / 12, s24 = s().getLayoutScale() / 2.4f;
    const TilePoint v0 = tile().m_masterTile.edges[0][0];
    const float v1y = tile().m_masterTile.edges[1][0].v;
    s().keyPressed('j', 0, 0, 0);
    const TilePoint v1 = tile().m_masterTile.edges[1][0], v2 = tile().m_masterTile.edges[2][0];
    EXPECT_NEAR(v1.h, v0.h + s12, 1e-5);
    EXPECT_NEAR(v1.v, v1y, 1e-5);
    EXPECT_NEAR(v2.h, v0.h + s12, 1e-5);
    EXPECT_NEAR(v2.v, v0.v + s24, 1e-5);
    EXPECT_EQ(tile().getEditUndoCount(), 2);
}

TEST_F(LaserCutInspect, BackquoteStepsTheHersheyFontRoundAllThirtyOne) {
    const int start = selectedHersheyFont;
    for (int i = 1; i <= kHersheyFontCount; i++) {
        testing::internal::CaptureStdout();
        s().keyPressed('`', 0, 0, 0);
        const int now = (start + i) % kHersheyFontCount;
        EXPECT_EQ(selectedHersheyFont, now);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(hersheyFontNames[now]) + "\n");
    }
    EXPECT_EQ(selectedHersheyFont, start);
}

}  // namespace
