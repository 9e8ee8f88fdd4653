// The laser layout's art extent, measured from the vertices OpenGL would
// draw: a drawing's shapes wherever they lie (also well off the tile), and
// no extent for no drawing, a drawing with a picture, or one reaching
// beyond what is measured.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "screens/LaserLayoutArt.h"
#include "support/GLTestWindow.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ShapeTools.h"
#include "tools/bitmapTool.h"

using namespace testing_support;

namespace {

// Builds small drawings in a tool stack and asks the layout's art repeater for the rectangle they
// cover. Each case holds functions that make its tools, so a tool is created only when its case
// runs, on a fresh stack. One tile, updated first, serves all the cases.
class LaserLayoutArtExtent : public GLTest {};

// The corners are given as left, top, right, bottom, the order in which the extent is expected
// back.
CDrawTool* rect(float x0, float y0, float x1, float y1) {
    const float black[3] = {0, 0, 0};
    auto* t = new wireRectTool(x0, y0, black, 1, false, false);
    t->setP2(x1, y1);
    return t;
}

}  // namespace

TEST_F(LaserLayoutArtExtent, IsWhereTheDrawingsShapesAre) {
    std::unique_ptr<CHeeschBase> tile(createHeeschTile(4040));
    ASSERT_NE(tile, nullptr);
    tile->updateTile();
    const struct {
        const char* name;
        std::vector<std::function<CDrawTool*()>> tools;
        bool measured;
        // Left, top, right, bottom of the union. With two rectangles the far one sets only the
        // left, -2.5, since its 0.4 to 0.45 lies within the other's 0.3 to 0.7.
        float extent[4];
    } cases[] = {
        {"no drawing", {}, false, {}},
        {"one rectangle", {[] { return rect(0.1f, 0.2f, 0.4f, 0.5f); }}, true, {0.1f, 0.2f, 0.4f, 0.5f}},
        {"two, one far off the tile",
         {[] { return rect(0.3f, 0.3f, 0.6f, 0.7f); }, [] { return rect(-2.5f, 0.4f, -2, 0.45f); }},
         true,
         {-2.5f, 0.3f, 0.6f, 0.7f}},
        {"one beyond the measured reach",
         {[] { return rect(0.3f, 0.3f, 0.6f, 0.7f); }, [] { return rect(-50, 0.4f, -49, 0.45f); }},
         false,
         {}},
        {"a picture",
         {[] { return rect(0.1f, 0.2f, 0.4f, 0.5f); },
          [] {
              // The rectangle beside it could be measured alone; one picture is enough to refuse
              // the whole drawing.
              const float black[3] = {0, 0, 0};
              const std::vector<uint8_t> pixels(4 * 4 * 4, 128);
              return new bitmapTool(0.2f, 0.2f, black, 4, 4, pixels.data());
          }},
         false,
         {}},
    };
    for (const auto& c : cases) {
        CToolStack art;
        for (const auto& make : c.tools) art.pushTool(make());
        float e[4] = {0, 0, 0, 0};
        EXPECT_EQ(CLaserLayoutArtRepeater::measureArtExtent(&art, tile.get(), e), c.measured) << c.name;
        // After a refusal the contents of e are left unchecked, so callers should go by the return
        // value.
        if (!c.measured) continue;
        for (int k = 0; k < 4; k++) EXPECT_NEAR(e[k], c.extent[k], 0.01f) << c.name << " " << k;
    }
}
