#include "app/GrowthOrderNumbering.h"

#include <GL/gl.h>

#include <cstdio>

#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "base/Redisplay.h"
#include "base/ViewMapping.h"
#include "draw/TextHelpers.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"
#include "ui/CToolsPane.h"
#include "ui/DesignPaneSettings.h"

namespace {

// The highest order number a copy can hold (255 stands for none).
const int kLastOrderNumber = 254;

// The number the next click gives; 1 until a copy was numbered in this
// round of numbering.
int next_number = 1;

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Draws each shown copy's order number at the copy's centre.
class COrderNumberRepeater : public CTileRepeater {
public:
    explicit COrderNumberRepeater(const TilePoint& centre) : m_centre(centre) {}
    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override {
        const int n = tile->getSpiralOrder(block, copy);
        // Until the first copy is numbered the order to come has only the
        // key tile: the numbers of the order it replaces are not shown.
        if (n > kLastOrderNumber || (n > 0 && next_number == 1)) return;
        float p[3] = {m_centre.h, m_centre.v, 1};
        transformPoint(copyMatrix, p);
        char text[16];
        std::snprintf(text, sizeof text, "%d", n);
        glColor3f(0, 0, 0);
        // The text's baseline a little below the centre, its box about it.
        drawCenteredString(text, p[0], p[1] + view_cm_scale / 4, kFontHelvetica18, true);
    }

private:
    TilePoint m_centre;
};

}  // namespace

bool isNumberingCopies() { return tool_mode == kNumberCopiesToolMode; }

void endCopyNumbering() {
    if (!isNumberingCopies()) return;
    selectToolModeInPane(kPaintEditToolMode);
    postRedisplay();
}

void toggleCopyNumbering() {
    if (isNumberingCopies()) {
        endCopyNumbering();
        return;
    }
    CHeeschBase* tile = current_tile;
    if (!tile) return;
    // The copies are numbered where they stand: no growth moves them.
    if (tile->m_bGrowing) processCommand(703);
    if (!show_tessellation) processCommand(702);
    next_number = 1;
    selectToolModeInPane(kNumberCopiesToolMode);
    postRedisplay();
}

int nextCopyNumber() { return next_number; }

bool numberCopyAt(CHeeschBase* tile, float wx, float wy) {
    if (!tile || !isNumberingCopies() || !show_tessellation) return false;
    if (next_number > kLastOrderNumber) return false;
    // The copies the last frame showed, with their places.
    static CInverseRepeater shown;  // large: kept out of the stack
    shown.clear();
    tile->tessellate(kIdentity, shown);
    const int index = shown.findCopyAtPoint(wx, wy, tile);
    if (index < 0) return false;
    int block = -1, copy = -1;
    shown.getBlockAndTile(index, block, copy);
    if (block == 0 && copy == 0) return false;  // the key tile leads as 0
    if (next_number == 1) {
        // The first number of a new order: the old one goes, and the
        // growth keeps this one instead of making its own.
        tile->resetMapBlockTile2Number();
        tile->m_lastOrderNumber = 0;
        tile->m_bOrderLocked = 1;
    }
    if (tile->getSpiralOrder(block, copy) <= kLastOrderNumber) return false;
    tile->setSpiralOrder(block, copy, next_number++);
    postRedisplay();
    return true;
}

void drawCopyOrderNumbers(CHeeschBase* tile) {
    if (!tile || !isNumberingCopies() || !show_tessellation) return;
    TilePoint centre;
    tile->getCopyCentroid(centre, 0);
    COrderNumberRepeater numbers(centre);
    tile->tessellate(kIdentity, numbers);
    glColor3f(0, 0, 0);
}
