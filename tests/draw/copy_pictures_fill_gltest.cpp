// The copies' pictures fill a tile of one colour through the stencil, with
// no fill list compiled: they must show the pixels the fill list gives (as
// a fill whose texture holds more than one texel does), after every edit.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/ViewMapping.h"
#include "draw/CopyPictures.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileFill.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"

using testing_support::GLTestWindow;

namespace {

// A texture of size x size texels, all of the colour.
GLuint makeTexture(int size, const unsigned char rgb[3]) {
    std::vector<unsigned char> texels;
    // Each texel gets the same colour with full alpha, so two textures made from one colour differ
    // in size alone.
    for (int i = 0; i < size * size; i++)
        texels.insert(texels.end(), {rgb[0], rgb[1], rgb[2], 255});
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    // The default minifying filter expects mipmaps, and only level 0 is uploaded here. Nearest
    // filtering makes the texture complete and hands out the texel colour unmixed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

class CopyPicturesFill : public testing_support::GLTest {
protected:
    std::vector<unsigned char> picture(const std::function<void()>& draw) {
        window().resetState();
        window().clearToWhite();
        glEnable(GL_LINE_SMOOTH);
        // Replacing, not modulating, puts the texel colour in the pixel whatever the current
        // colour is, so filled pixels can be counted by an exact match with red.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        draw();
        glDisable(GL_LINE_SMOOTH);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        return tile_drawing_test::readWindowRGB(GLTestWindow::kWidth, GLTestWindow::kHeight);
    }
};

}  // namespace

TEST_F(CopyPicturesFill, AOneColourFillThroughTheStencilShowsWhatTheFillListShows) {
    std::unique_ptr<CHeeschBase> tile = tile_drawing_test::makeTile(5050);  // 18 copies a block
    ASSERT_TRUE(tile);
    // Waves on every edge: an outline with many concave turns.
    tile_drawing_test::makeWavyEdges(*tile, 300, 0.05f, 12);
    const unsigned char red[3] = {220, 30, 40};
    const GLuint oneTexel = makeTexture(1, red), fourTexels = makeTexture(2, red);
    unsigned int stencilled[kMaxArtTextures], listed[kMaxArtTextures];
    // Both arrays name one texture in every slot, so the slot a copy picks cannot change its
    // colour. The texel count is then the one difference between the two pictures' fills.
    for (int k = 0; k < kMaxArtTextures; k++) stencilled[k] = oneTexel, listed[k] = fourTexels;
    // Each route keeps its own pictures through all the steps, so each has to follow the edits by
    // itself.
    CopyPictures throughStencil, fromList;
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"as made", [] {}},
        {"a point moved",
         [&] {
             tile->m_masterTile.edges[0][40].h += 0.02f;
             tile->m_masterTile.edges[0][40].v -= 0.03f;
             tile->m_bGeometryChanged = 1;
         }},
        {"a point moved back",
         [&] {
             tile->m_masterTile.edges[0][40].h -= 0.02f;
             tile->m_masterTile.edges[0][40].v += 0.03f;
             tile->m_bGeometryChanged = 1;
         }},
    };
    for (const auto& step : steps) {
        step.change();
        refreshChangedTile(tile.get());
        tile->computeVisibleTiles(view_left, view_top, view_right, view_bottom, false);
        // The stencil picture has to come first: the second picture compiles the fill list, and in
        // the other order the check for 0 would fail. From the second step on, that check also
        // shows that the list of the step before is gone.
        const auto stencil = picture([&] {
            drawTessellationFromPictures(tile.get(), -1, stencilled, false, false, throughStencil);
        });
        EXPECT_EQ(tileFillList, 0u) << step.what << ": a fill list was compiled";
        const auto list = picture([&] {
            drawTessellationFromPictures(tile.get(), -1, listed, false, false, fromList);
        });
        EXPECT_NE(tileFillList, 0u) << step.what;
        long differing = 0, filled = 0;
        // Three bytes make a pixel. A pixel counts once as differing, however many of its channels
        // differ.
        for (size_t i = 0; i + 2 < stencil.size(); i += 3) {
            differing += stencil[i] != list[i] || stencil[i + 1] != list[i + 1] ||
                         stencil[i + 2] != list[i + 2];
            filled += list[i] == red[0] && list[i + 1] == red[1] && list[i + 2] == red[2];
        }
        EXPECT_EQ(differing, 0) << step.what;
        // Two empty pictures would also be equal, so more than a quarter of the window's pixels
        // must be exactly red.
        EXPECT_GT(filled, (long)stencil.size() / 3 / 4) << step.what << ": the copies are filled";
    }
    glDeleteTextures(1, &oneTexel);
    glDeleteTextures(1, &fourTexels);
}
