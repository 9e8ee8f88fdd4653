// Plays the isometry game the way a player does: a press on a palette cell,
// a press on the key tile, a drag to where the copy belongs and a release,
// all through the screen's mouse handlers.  `refresh` runs between the
// steps (the GL tests redraw the screen there; the logic tests refill the
// copy lookup).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/DataFolder.h"
#include "base/ViewMapping.h"
#include "draw/TileRepeats.h"
#include "screens/CMuseumIsoemtryScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "ui/CIndividualRectGrid.h"

namespace isometry_play {

inline std::string levelFolder() { return std::string(TILVANO_BUILD_DATA_FOLDER) + "isom_levels"; }

// The (block, copy) cells of the table holding `value`.
inline std::vector<std::pair<int, int>> cellsWith(const CTessAttributeTable& table, int value) {
    std::vector<std::pair<int, int>> out;
    for (int b = 0; b < kAttributeBlocks; b++)
        for (int c = 0; c < kAttributeCopies; c++)
            if (table.getAttribute(b, c) == value) out.push_back({b, c});
    return out;
}

// A press and release in the middle of palette cell `cell`.
inline void pickCell(CMuseumIsoemtryScreen& g, int cell) {
    float xy[2] = {0, 0};
    ASSERT_TRUE(g.getPalette()->getCellPosition(cell, xy));
    const float u = view_cm_scale;
    g.mouseDown(xy[0] + u, xy[1] + u, 0);
    g.mouseUp(xy[0] + u, xy[1] + u);
}

struct Move {
    int cell = -1;
    float from[2] = {0, 0};  // view coordinates of the press on the key tile
    float to[2] = {0, 0};    // and of the release
};

// The move that fills (block, copy) from the key tile; cell -1 when none.
inline Move moveFor(CMuseumIsoemtryScreen& g, CHeeschBase& tile, int block, int copy) {
    Move m;
    const CInverseRepeater* record = g.getInverseRepeater();
    if (!record) return m;
    TilePoint grab, drop;
    if (!CMuseumIsoemtryScreen::pressPointInKeyTile(tile, grab)) return m;
    int angles[4];
    for (int i = 0; i < 4; i++) angles[i] = g.getPalette()->getAxisAngle(i);
    // The reflections first, the translation last: a level that can be
    // solved with the richer isometries shows that they are needed.
    for (unsigned group : {0xF000u, 0x0F00u, 0x00FEu, 0x0001u}) {
        m.cell = CMuseumIsoemtryScreen::cellReachingCopy(&tile, *record, record->findCopyIndex(block, copy),
                                                         grab, angles, drop, group);
        if (m.cell >= 0) break;
    }
    g.tileToView(grab.h, grab.v, m.from);
    g.tileToView(drop.h, drop.v, m.to);
    return m;
}

// Makes the copy with the move's cell and drags it in four steps to its place.
inline void play(CMuseumIsoemtryScreen& g, const Move& m, const std::function<void()>& refresh,
                 bool release = true) {
    pickCell(g, m.cell);
    refresh();
    g.mouseDown(m.from[0], m.from[1], 0);
    for (int k = 1; k <= 4; k++) {
        const float t = k / 4.0f;
        g.mouseDrag(m.from[0] + t * (m.to[0] - m.from[0]), m.from[1] + t * (m.to[1] - m.from[1]));
    }
    if (release) g.mouseUp(m.to[0], m.to[1]);
    refresh();
}

}  // namespace isometry_play
