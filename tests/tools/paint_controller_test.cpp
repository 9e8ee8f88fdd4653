// Pictures added from pixels (an imported tile's art): pushed white without
// an undo step, a 256 x 256 picture at twice its pixel size, nothing when
// the stack is full.
#include <gtest/gtest.h>

#include <vector>

#include "app/CUndoStack.h"
#include "app/DesignScreenState.h"
#include "base/ViewMapping.h"
#include "tools/CToolStack.h"
#include "app/PaintController.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"

TEST(AddBitmapFromPixels, PushesACopyWithoutAnUndoStepAndDoublesOnly256Square) {
    clearPaintTools();
    const int undoTop = undo_order.getTop();
    struct Case {
        int w, h;
        float zoom;
    };
    const Case cases[] = {{256, 256, 2.0f}, {255, 256, 1.0f}, {256, 255, 1.0f}, {3, 2, 1.0f}};
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels((size_t)c.w * c.h * 4, 7);
        ASSERT_TRUE(addBitmapToolFromPixels(0.1f, 0.8f, c.w, c.h, pixels.data())) << c.w;
        pixels[0] = 99;  // the tool holds its own copy
        auto* t = static_cast<bitmapTool*>(main_tool_stack.getTool(main_tool_stack.getToolCount() - 1));
        ASSERT_EQ(t->getType(), kBitmapToolType);
        EXPECT_EQ(t->getPixels()[0], 7);
        EXPECT_EQ(t->getZoom(), c.zoom) << c.w << " x " << c.h;
        EXPECT_FLOAT_EQ(t->getX2() - t->getX1(), c.zoom * pixelWidthToWorld(c.w));
        float rgb[3];
        t->getColor(rgb);
        EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 3.0f);
    }
    EXPECT_EQ(main_tool_stack.getToolCount(), 4);
    EXPECT_EQ(undo_order.getTop(), undoTop);
    // No pixels, or a full stack: nothing.
    EXPECT_FALSE(addBitmapToolFromPixels(0, 0, 4, 4, nullptr));
    const uint8_t one[4] = {1, 2, 3, 255};
    while (main_tool_stack.getToolCount() < CToolStack::kMaxTools)
        ASSERT_TRUE(addBitmapToolFromPixels(0, 0, 1, 1, one));
    EXPECT_FALSE(addBitmapToolFromPixels(0, 0, 1, 1, one));
    EXPECT_EQ(main_tool_stack.getToolCount(), CToolStack::kMaxTools);
    clearPaintTools();
}
