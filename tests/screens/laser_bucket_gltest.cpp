// The laser-cut layout of a design painted with the bucket: each copy shows
// the bucket's fill inside its own outline, at the layout's scale, and every
// copy marked with the first marking tool ("fill and art") is cut in the
// exported sheet, read back from the SVG.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/DialogScript.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "support/LaserCutScreenFixture.h"
#include "support/GLTestWindow.h"
#include "support/SvgChecks.h"
#include "draw/hershey_test_support.h"
#include "support/TestSupport.h"
#include "tools/CToolStack.h"
#include "tools/PaintBucketTool.h"

using namespace testing_support;
using hershey_test::ProgramResult;
using hershey_test::runProgram;
using platform::Answer;
using platform::DialogScript;

namespace {

const float kBucketBlue[3] = {0.1f, 0.1f, 0.9f};
const float kDiscRadius = 0.1f;

class LaserBucketLayout : public LaserCutScreenFixture {
protected:
    void SetUp() override {
        GLTest::SetUp();
        openScriptedScreen();
        // A bucket fill: a disc round the key tile's centre.
        m.getCurrentTile()->getCopyCentroid(m_centre, 0);
        std::vector<uint8_t> mask(paintBucketTool::kMaskBytes, 0);
        for (int row = 0; row < 512; row++)
            for (int col = 0; col < 512; col++) {
                const float x = (col + 0.5f) / 512, y = 1 - (row + 0.5f) / 512;
                if (std::hypot(x - m_centre.h, y - m_centre.v) < kDiscRadius)
                    mask[row * 64 + col / 8] |= (uint8_t)(0x80 >> (col % 8));
            }
        paintBucketTool* bucket = new paintBucketTool(m_centre.h, m_centre.v, kBucketBlue, 512, 512);
        ASSERT_TRUE(bucket->setMask(mask));
        m.getCurrentDrawing()->pushTool(bucket);
        displayScreen();
    }
    // The bucket disc's centre of recorded copy i on the screen.
    TilePoint discCentre(int i) {
        TilePoint c = m_centre;
        Matrix3x3 mm;
        s().getCopyRecord()->getCopyMatrix(i, mm);
        transformPoint(mm, c);
        return c;
    }
    float screenRadius() {
        Matrix3x3 mm;
        s().getCopyRecord()->getCopyMatrix(0, mm);
        return kDiscRadius * std::sqrt(std::fabs(mm[0] * mm[4] - mm[1] * mm[3]));
    }
    // Recorded copies whose disc lies well inside the material.
    std::vector<int> innerCopies() {
        const float* r = s().getMaterialRect();
        const float margin = 3 * screenRadius();
        std::vector<int> inner;
        for (int i = 0; i < s().getCopyRecord()->getCount(); i++) {
            const TilePoint c = discCentre(i);
            if (c.h > r[0] + margin && c.h < r[2] - margin && c.v > r[1] + margin && c.v < r[3] - margin)
                inner.push_back(i);
        }
        return inner;
    }
    static bool isBucketBlue(const RGB& p) { return p.b > 180 && p.r < 70 && p.g < 70; }

    TilePoint m_centre{0, 0};
};

}  // namespace

TEST_F(LaserBucketLayout, EachCopyShowsTheFillInsideItsOwnOutline) {
    const std::vector<int> inner = innerCopies();
    ASSERT_GE(inner.size(), 4u);
    // The first marking tool gives fill and art, the third art only.
    for (const int attribute : {1, 3}) {
        SCOPED_TRACE(attribute);
        for (int i = 0; i < s().getCopyRecord()->getCount(); i++) setAttributeOf(i, attribute);
        displayScreen();
        readBack();
        const float radius = screenRadius();
        ASSERT_GT(radius, 0);
        std::vector<TilePoint> centres;
        for (int i = 0; i < s().getCopyRecord()->getCount(); i++) centres.push_back(discCentre(i));
        // Every blue pixel lies on the disc of a copy.
        int blue = 0, astray = 0;
        for (int y = 0; y < GLTestWindow::kHeight; y++)
            for (int x = 0; x < GLTestWindow::kWidth; x++) {
                if (!isBucketBlue(pixel(x, y))) continue;
                blue++;
                float wx = 0, wy = 0;
                pixelToWorld(x, y, &wx, &wy);
                bool near = false;
                for (const TilePoint& c : centres) near |= std::hypot(wx - c.h, wy - c.v) < radius * 1.15f + 0.01f;
                astray += !near;
            }
        EXPECT_GT(blue, 0);
        EXPECT_EQ(astray, 0) << "of " << blue << " blue pixels";
        // And each inner copy shows its disc filled.
        for (int i : inner) {
            const TilePoint c = discCentre(i);
            EXPECT_TRUE(isBucketBlue(worldPixel(c.h, c.v))) << "copy " << i;
            EXPECT_TRUE(isBucketBlue(worldPixel(c.h + radius * 0.7f, c.v))) << "copy " << i;
            EXPECT_FALSE(isBucketBlue(worldPixel(c.h + radius * 1.5f, c.v))) << "copy " << i;
        }
    }
}

TEST_F(LaserBucketLayout, EveryMarkedCopyIsInTheExportedSheet) {
    const std::vector<int> inner = innerCopies();
    ASSERT_GE(inner.size(), 4u);
    const std::vector<int> marked(inner.begin(), inner.begin() + 4);
    for (int i = 0; i < s().getCopyRecord()->getCount(); i++) setAttributeOf(i, 0);
    for (int i : marked) setAttributeOf(i, 1);
    displayScreen();
    s().doCommand(496, nullptr);
    const std::string path = tempPath("laser_bucket.svg");
    std::remove(path.c_str());
    DialogScript::push(Answer::Ok, path);
    s().keyPressed('F', 0, 0, 0);
    const std::string text = readWholeFile(path);
    ASSERT_FALSE(text.empty());
    ProgramResult valid = runProgram({"xmllint", "--noout", "--nonet", "--dtdvalid", kSvg11Dtd, path});
    EXPECT_EQ(valid.status, 0) << valid.output;
    // Each marked copy's art group holds the fill's border (red): the disc,
    // a closed path round its copy's centre.
    const std::regex group("<g>\\n<g>\\n((?:<polyline[^>]*>\\n)*)</g>");
    const std::regex red("stroke=\"#ff0000\"[^>]*points=\"([^\"]*)\"");
    std::vector<TilePoint> centres;
    for (auto g = std::sregex_iterator(text.begin(), text.end(), group); g != std::sregex_iterator(); ++g) {
        const std::string body = (*g)[1];
        for (auto p = std::sregex_iterator(body.begin(), body.end(), red); p != std::sregex_iterator(); ++p) {
            std::istringstream in((*p)[1].str());
            float x = 0, y = 0, sx = 0, sy = 0;
            char comma = 0;
            int count = 0;
            while (in >> x >> comma >> y) sx += x, sy += y, count++;
            ASSERT_GT(count, 8);
            centres.push_back(TilePoint{sx / count, sy / count});
        }
    }
    ASSERT_EQ(centres.size(), marked.size());
    for (size_t a = 0; a < centres.size(); a++)
        for (size_t b = a + 1; b < centres.size(); b++)
            EXPECT_GT(std::hypot(centres[a].h - centres[b].h, centres[a].v - centres[b].v), 10) << a << " " << b;
}
