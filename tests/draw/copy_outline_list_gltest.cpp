// The outline of every tessellation copy comes from one display list; it
// must show what drawing the drawing outline directly shows, and follow the
// tile's edits, border colour and border width.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"

using testing_support::GLTestWindow;

namespace {

std::vector<unsigned char> windowPixels() {
    return tile_drawing_test::readWindowRGB(GLTestWindow::kWidth, GLTestWindow::kHeight);
}

// Each numbered copy outlined straight from the drawing outline's points.
void outlineDirectly(CHeeschBase* tile, int block, int copy, void*) {
    if (tile->m_tileNumber[block][copy] < 0) return;
    const TilePoint* points = nullptr;
    const int n = getTileDrawingOutline(&points);
    drawPointOutline(tile->m_borderThickness, tile->m_borderColor, points, n);
}

class CopyOutlineList : public testing_support::GLTest {
protected:
    std::vector<unsigned char> picture(const std::function<void()>& draw) {
        window().resetState();
        window().clearToWhite();
        glEnable(GL_LINE_SMOOTH);
        draw();
        glDisable(GL_LINE_SMOOTH);
        return windowPixels();
    }
};

}  // namespace

TEST_F(CopyOutlineList, ShowsTheDrawingOutlineAndFollowsEditsColourAndWidth) {
    std::unique_ptr<CHeeschBase> tile = tile_drawing_test::makeTile(5050);  // 18 copies a block
    ASSERT_TRUE(tile);
    tile_drawing_test::makeWavyEdges(*tile, 200, 0.05f);
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"as made", [] {}},
        {"another border colour",
         [&] {
             tile->m_borderColor[0] = 0.8f;
             tile->m_borderColor[2] = 0.3f;
         }},
        {"a wider border", [&] { tile->m_borderThickness = 4; }},
        {"a moved point",
         [&] {
             CTileGeometry& key = tile->m_masterTile;
             key.edges[0][key.edgePointCount[0] / 3].v += 0.03f;
             tile->m_bGeometryChanged = 1;
         }},
        {"drawn again unchanged", [] {}},
    };
    std::vector<unsigned char> last;
    for (const Step& s : steps) {
        s.change();
        tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
        const auto listed = picture([&] {
            drawTessellation(tile.get(), true, false, -1, nullptr, false, false, 0);
            testing_support::expectDrawingConventions(s.what);
        });
        const auto direct = picture([&] {
            prepareTileFillList(tile.get());
            drawTessellationWithCallback(tile.get(), -1, outlineDirectly, nullptr);
        });
        EXPECT_EQ(listed, direct) << s.what;
        if (!last.empty() && std::string(s.what) != "drawn again unchanged") {
            EXPECT_NE(listed, last) << s.what << " shows";
        }
        last = listed;
    }
}
