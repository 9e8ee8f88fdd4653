// The start the window tests of the Zuzeve Zuzeviro share: an explorer of
// their own drawn in the shared window over the build's data folder (its
// example tiles), the dialog script on and empty, the design's undo order
// clear; the end back in the design screen's mode with no current tile.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "app/DesignScreenState.h"
#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "platform/DialogScript.h"
#include "screens/CHeeschExplorerScreen.h"
#include "support/GLTestWindow.h"
#include "tile/heesch_base.h"

namespace testing_support {

class ExplorerTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        platform::DialogScript::enable();
        platform::DialogScript::clear();
        m_saved = getDataFolder();
        setDataFolder(TILVANO_BUILD_DATA_FOLDER);
        screen_mode = kExplorerMode;
        undo_order.clearUndoStack();
        clearDocumentModified();
        draw();  // the boxes and buttons are placed by the first draw
    }
    void TearDown() override {
        setDataFolder(m_saved.c_str());
        screen_mode = kDesignScreenMode;
        undo_order.clearUndoStack();
        clearDocumentModified();
        delete current_tile;
        current_tile = nullptr;
        GLTest::TearDown();
    }
    // The explorer's frame on a white window, read back.
    void draw() {
        window().clearToWhite();
        explorer.displayExplorer(view_left, view_top, view_right, view_bottom);
        readBack();
    }
    static void centre(const CRectF& r, float& x, float& y) { r.getCenter(&x, &y); }
    // A click in the middle of a box, tab or variant box, then a draw.
    void click(const CRectF& r) {
        float x, y;
        centre(r, x, y);
        explorer.explorerMouseDown(x, y, 0);
        explorer.explorerMouseUp(x, y);
        draw();
    }

    std::string m_saved;
    CHeeschExplorerScreen explorer;
};

}  // namespace testing_support
