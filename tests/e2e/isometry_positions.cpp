// Prints where the end-to-end test of the isometry game clicks and looks,
// in window pixels (rows from the top) of the program's 1280 x 730 window,
// from level 1 of the data folder beside this program, through the game's
// own fitted view:
//   cell0 X Y     the translation cell of the palette
//   press X Y     a point on the key tile
//   drop X Y      where the copy covers level 1's first target
//   target X Y    a point inside that target
//   count X Y     the valid count beside the translation cell
//   penalty X Y   the discarded count beside it
//   score X Y     the score's digit
//   hints X Y, replay X Y, scorecard X Y   the middle of those widgets
//   playtl X Y, playbr X Y                 the playing area's corners
//   move CX CY PX PY DX DY   for every target of level 1 in turn: the
//                 palette cell to pick, the press on the key tile and the
//                 drop that fills the target
#include <cstdio>
#include <vector>

#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "draw/TileRepeats.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/DialogScript.h"
#include "screens/CMuseumIsoemtryScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "ui/CIndividualRectGrid.h"
#include "ui/CMyButton.h"

namespace {

void print(const char* name, float x, float y) {
    int px, py;
    worldToPixel(x, y, &px, &py);
    std::printf("%s %d %d\n", name, px, window_height - 1 - py);
}

}  // namespace

int main(int, char** argv) {
    initDataFolder(argv[0]);
    platform::DialogScript::enable();
    computeViewForWindow(1280, 730);
    CMuseumScreenManager m;
    m.showIsometryScreen();
    CMuseumIsoemtryScreen& g = *static_cast<CMuseumIsoemtryScreen*>(m.getScreen(7));
    const float u = view_cm_scale;
    // The manager's content rectangle for the game.
    g.placeView(view_left, view_top, view_right, view_bottom, view_left + 1.2f * u, view_top + 1.3f * u,
                view_right - 1.2f * u, view_bottom - CMuseumScreenManager::contentBottomInset(7) * u);
    // The widgets at the window's far corner, where the game lays them out.
    g.layout(1280, 730);
    g.ensurePalette();
    CHeeschBase* tile = m.getCurrentTile();
    const CInverseRepeater* record = g.getInverseRepeater();
    if (!tile || !record || !g.getTargetTable()) return 1;
    int block = -1, copy = -1;
    for (int b = 0; b < kAttributeBlocks && block < 0; b++)
        for (int c = 0; c < kAttributeCopies && block < 0; c++)
            if (g.getTargetTable()->getAttribute(b, c) == 9) block = b, copy = c;
    TilePoint grab, drop;
    if (block < 0 || !CMuseumIsoemtryScreen::pressPointInKeyTile(*tile, grab)) return 1;
    int angles[4];
    for (int i = 0; i < 4; i++) angles[i] = g.getPalette()->getAxisAngle(i);
    const int index = record->findCopyIndex(block, copy);
    if (CMuseumIsoemtryScreen::cellReachingCopy(tile, *record, index, grab, angles, drop, 1u) != 0)
        return 1;
    float cell0[2], v[2];
    g.getPalette()->getCellPosition(0, cell0);
    print("cell0", cell0[0] + u, cell0[1] + u);
    g.tileToView(grab.h, grab.v, v);
    print("press", v[0], v[1]);
    g.tileToView(drop.h, drop.v, v);
    print("drop", v[0], v[1]);
    print("target", v[0], v[1]);
    const float* play = g.getViewRect();
    print("count", play[0] - u + u / 4, cell0[1] + u - u / 3);
    print("penalty", play[0] - u + u / 4, cell0[1] + 2 * u - u / 3);
    print("score", play[0] + u / 2 + u / 4, play[3] - u / 2 - u / 3);
    const struct {
        const char* name;
        int index;
    } widgets[] = {{"hints", CMuseumIsoemtryScreen::kHintsButton},
                   {"replay", CMuseumIsoemtryScreen::kReplayButton},
                   {"scorecard", CMuseumIsoemtryScreen::kScoreCardButton}};
    for (const auto& w : widgets) {
        const CMyButton* b = g.getButton(w.index);
        if (!b) return 1;
        float x, y;
        b->getOrigin(&x, &y);
        print(w.name, x + b->getWidth() / 2, y + b->getHeight() / 2);
    }
    print("playtl", play[0], play[1]);
    print("playbr", play[2], play[3]);
    // Every target, the richer isometries tried first as a player would
    // need them; the press is the same point of the key tile each time.
    for (int b = 0; b < kAttributeBlocks; b++)
        for (int c = 0; c < kAttributeCopies; c++) {
            if (g.getTargetTable()->getAttribute(b, c) != 9) continue;
            int cell = -1;
            for (unsigned group : {0xF000u, 0x0F00u, 0x00FEu, 0x0001u}) {
                cell = CMuseumIsoemtryScreen::cellReachingCopy(tile, *record, record->findCopyIndex(b, c), grab,
                                                               angles, drop, group);
                if (cell >= 0) break;
            }
            if (cell < 0) return 1;
            float at[2], from[2], to[2];
            g.getPalette()->getCellPosition(cell, at);
            g.tileToView(grab.h, grab.v, from);
            g.tileToView(drop.h, drop.v, to);
            int px[3], py[3];
            const float xs[3] = {at[0] + u, from[0], to[0]}, ys[3] = {at[1] + u, from[1], to[1]};
            for (int k = 0; k < 3; k++) {
                worldToPixel(xs[k], ys[k], &px[k], &py[k]);
                py[k] = window_height - 1 - py[k];
            }
            std::printf("move %d %d %d %d %d %d\n", px[0], py[0], px[1], py[1], px[2], py[2]);
        }
    return 0;
}
