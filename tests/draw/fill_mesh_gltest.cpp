// The cached fill of a tile, built as a mesh of small triangles, fills
// exactly the pixels GLU's triangles of the same drawing outline fill, at
// the design view's scale and magnified, for a wavy tile and a plain one.
#include <GL/glew.h>

#include <gtest/gtest.h>

#include <vector>

#include "draw/CGluTessellator.h"
#include "draw/FillMesh.h"
#include "draw/TileDrawingTestHelpers.h"
#include "draw/TileFill.h"
#include "support/GLTestWindow.h"

using namespace tile_drawing_test;
using testing_support::GLTestWindow;
using testing_support::RGB;

namespace {

class FillMeshDrawing : public testing_support::GLTest {
protected:
    // The window's pixels after `list` is called in red under a scale
    // about the world point (0.5, 0.5) of the view.
    std::vector<RGB> filledBy(unsigned int list, float scale) {
        window().clearToWhite();
        glPushMatrix();
        glTranslatef(0.1f, 0.1f, 0);
        glScalef(scale, scale, 1);
        glColor3f(1, 0, 0);
        glCallList(list);
        glColor3f(0, 0, 0);
        glPopMatrix();
        readBack();
        return window().pixels();
    }
};

TEST_F(FillMeshDrawing, TheCachedFillCoversTheSamePixelsAsGlusTriangles) {
    const struct {
        const char* name;
        int code;
        int points;
    } tiles[] = {{"wavy edges of 600 points", 4010, 600}, {"straight edges", 4040, 0}};
    for (const auto& t : tiles) {
        SCOPED_TRACE(t.name);
        auto tile = makeTile(t.code);
        ASSERT_TRUE(tile);
        if (t.points) makeWavyEdges(*tile, t.points, 0.05f);
        const unsigned int cached = prepareTileFillList(tile.get());
        ASSERT_NE(cached, 0u);
        const TilePoint* outline = nullptr;
        const int count = getTileDrawingOutline(&outline);
        ASSERT_GE(count, 4);
        EXPECT_FALSE(fillMeshTriangles(outline, count).empty()) << "the mesh takes this outline";
        CGluTessellator glu;
        const unsigned int reference = glu.tessellatePointsToList(outline, count);
        ASSERT_NE(reference, 0u);
        for (const float scale : {1.0f, 2.37f}) {
            const std::vector<RGB> mesh = filledBy(cached, scale);
            const std::vector<RGB> triangles = filledBy(reference, scale);
            int red = 0, differing = 0;
            for (size_t i = 0; i < mesh.size(); i++) {
                if (mesh[i] == RGB{255, 0, 0}) red++;
                if (mesh[i] != triangles[i]) differing++;
            }
            EXPECT_GT(red, 20000) << "scale " << scale;
            EXPECT_EQ(differing, 0) << "scale " << scale;
        }
        glDeleteLists(reference, 1);
        testing_support::expectDrawingConventions("mesh fill");
    }
}

}  // namespace
