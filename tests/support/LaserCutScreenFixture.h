// The laser-cut screen of a fresh manager on a square tile, drawn into the
// shared test window: the start the laser-cut screen's window tests share.
#pragma once

#include <gtest/gtest.h>

#include "base/ViewMapping.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "support/GLTestWindow.h"
#include "tile/CTessAttributeTable.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace testing_support {

class LaserCutScreenFixture : public GLTest {
protected:
    // A C4C4C4C4 tile made current and the laser-cut screen shown.
    void openScreen() {
        CHeeschBase* tile = createHeeschTile(4040);
        ASSERT_NE(tile, nullptr);
        tile->updateTile();
        m.setCurrentTile(tile);
        m.showLaserCutScreen();
    }
    // Every dialog answered from the script (none queued yet), the screen
    // opened and drawn once; the script is emptied again at the end.
    void openScriptedScreen() {
        platform::DialogScript::enable();
        platform::DialogScript::clear();
        openScreen();
        displayScreen();
    }
    void TearDown() override {
        platform::DialogScript::clear();
        GLTest::TearDown();
    }
    CMuseumLaserCutScreen& s() {
        return *static_cast<CMuseumLaserCutScreen*>(m.getScreen(CMuseumScreenManager::kLaserCutScreen));
    }
    // One display on a white window, with the content insets of the screens.
    void displayScreen() {
        window().clearToWhite();
        const float u = view_cm_scale;
        s().display(GLTestWindow::kWidth, GLTestWindow::kHeight, view_left, view_top, view_right, view_bottom,
                    view_left + 1.2f * u, view_top + 1.3f * u, view_right - 1.2f * u, view_bottom - 4.25f * u);
    }
    // Copy i's centroid on the screen.
    TilePoint copyCentre(int i) {
        TilePoint c;
        m.getCurrentTile()->getCopyCentroid(c, 0);
        Matrix3x3 mm;
        s().getCopyRecord()->getCopyMatrix(i, mm);
        transformPoint(mm, c);
        return c;
    }
    void setAttributeOf(int i, int v) {
        int block = 0, copy = 0;
        s().getCopyRecord()->getBlockAndTile(i, block, copy);
        s().getAttributeTable()->setAttribute(block, copy, v);
    }

    CMuseumScreenManager m;
};

}  // namespace testing_support
