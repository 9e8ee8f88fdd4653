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
#include "draw/OutlineDetail.h"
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

// An edit: a point of the first edge moved.
void movePoint(CHeeschBase& tile) {
    CTileGeometry& key = tile.m_masterTile;
    key.edges[0][key.edgePointCount[0] / 3].v += 0.03f;
    tile.m_bGeometryChanged = 1;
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
        {"a moved point", [&] { movePoint(*tile); }},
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

namespace {

// Each numbered copy outlined at the scale (*(float*)scale) straight from
// the drawing outline's points that show there.
void outlineAtScaleDirectly(CHeeschBase* tile, int block, int copy, void* scale) {
    if (tile->m_tileNumber[block][copy] < 0) return;
    const TilePoint* points = nullptr;
    const int n = getTileDrawingOutline(&points);
    std::vector<TilePoint> shown((size_t)n);
    const int kept =
        simplifyOutline(points, n, true, nullptr, 0, outlineDetailTolerance(*(float*)scale), shown.data());
    drawPointOutline(tile->m_borderThickness, tile->m_borderColor, shown.data(), kept, -1);
}

void outlineAtScaleListed(CHeeschBase* tile, int block, int copy, void* scale) {
    if (tile->m_tileNumber[block][copy] < 0) return;
    drawTileDrawingOutlineAtScale(tile->m_borderThickness, tile->m_borderColor, *(float*)scale);
}

}  // namespace

// Zoomed out, the copies are outlined through the points that show at the
// scale, from a list that follows the tile's edits, the border's colour and
// width and the scale.
TEST_F(CopyOutlineList, AtAScaleShowsThePointsThatShowThereAndFollowsEveryChange) {
    std::unique_ptr<CHeeschBase> tile = tile_drawing_test::makeTile(5050);
    ASSERT_TRUE(tile);
    tile_drawing_test::makeWavyEdges(*tile, 600, 0.05f);
    float zoom = 0.3f;
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"as made", [] {}},
        {"another border colour", [&] { tile->m_borderColor[1] = 0.6f; }},
        {"a wider border", [&] { tile->m_borderThickness = 3; }},
        {"a moved point", [&] { movePoint(*tile); }},
        {"zoomed further out", [&] { zoom = 0.15f; }},
        {"drawn again unchanged", [] {}},
    };
    std::vector<unsigned char> last;
    for (const Step& s : steps) {
        s.change();
        auto at = [&](TessellationCopyFunction outline) {
            return picture([&] {
                glPushMatrix();
                glTranslatef((view_left + view_right) / 2, (view_top + view_bottom) / 2, 0);
                glScalef(zoom, zoom, 1);
                glTranslatef(-0.5f, -0.5f, 0);
                float scale = currentPixelsPerUnit();
                tile->computeVisibleTiles(-1, -1, 2, 2, false);
                prepareTileFillList(tile.get());
                drawTessellationWithCallback(tile.get(), -1, outline, &scale);
                glPopMatrix();
                testing_support::expectDrawingConventions(s.what);
            });
        };
        const auto listed = at(outlineAtScaleListed);
        const auto direct = at(outlineAtScaleDirectly);
        EXPECT_EQ(listed, direct) << s.what;
        if (!last.empty() && std::string(s.what) != "drawn again unchanged") {
            EXPECT_NE(listed, last) << s.what << " shows";
        }
        last = listed;
    }
    // Fewer points than the drawing outline's show at that scale.
    const TilePoint* points = nullptr;
    const int n = getTileDrawingOutline(&points);
    std::vector<TilePoint> shown((size_t)n);
    EXPECT_LT(simplifyOutline(points, n, true, nullptr, 0, outlineDetailTolerance(300), shown.data()), n / 2);
}
