/*
 * Turns command ids and animation ticks into calls on a tile. The command functions start, stop or
 * switch an animation, and the step functions advance a running one by a tick and answer whether
 * something changed. The circular wipe keeps its state in two floats of the tile, which its
 * command and its step both read and write. When the wipe is through, its step sends command 705,
 * which stands for a growth played once.
 */
#include "app/TileAnimationCommands.h"

#include "app/AppMain.h"
#include "app/CommandDispatcher.h"
#include "app/DesignScreenState.h"
#include "app/GrowthOrderNumbering.h"
#include "base/ViewMapping.h"
#include "tile/heesch_base.h"

namespace {

// Whether the tessellation was shown before the growth switched it on.
bool tessellationBeforeGrowth = false;

void startGrowthOverView(CHeeschBase* tile, bool playOnce) {
    tile->startTessellationGrowth(view_left, view_top, view_right, view_bottom, playOnce, false, 0,
                                  true);
}

}  // namespace

float& wipeLeadIn(CHeeschBase* tile) { return tile->m_screenAnimValue1; }
float& wipeProgress(CHeeschBase* tile) { return tile->m_screenAnimValue2; }

void toggleTessellationGrowth(bool playOnce) {
    CHeeschBase* tile = current_tile;
    if (!tile) return;
    if (!tile->m_bGrowing) {
        // The copies grow in the order given so far; the numbering ends.
        endCopyNumbering();
        // Stored before 702 goes out, as the stop compares against the state from before the
        // growth.
        tessellationBeforeGrowth = show_tessellation;
        if (!show_tessellation) processCommand(702);
        startGrowthOverView(tile, playOnce);
    } else {
        tile->stopTessellationGrowth();
        // Shown now but not before: 702 is sent. Hidden before and hidden by hand since: both are
        // false and nothing is sent.
        if (show_tessellation != tessellationBeforeGrowth) processCommand(702);
    }
    postRedisplay();
}

void toggleRandomGrowthOrder() {
    CHeeschBase* tile = current_tile;
    if (!tile) return;
    tile->m_bGrowthRandom = tile->m_bGrowthRandom ? 0 : 1;
    if (tile->m_bGrowing) {
        // The first call stops the growth, the second starts it again with the flag just changed.
        toggleTessellationGrowth(false);
        toggleTessellationGrowth(false);
    }
}

void cmdTessellationGrowth(int id, const void*) {
    if (id == 703 || id == 705) {
        toggleTessellationGrowth(id == 705);
    } else if (id == 704) {
        // With the random order off, 713 compares true with true and toggles, while 714 compares
        // false with true and changes nothing.
        toggleRandomGrowthOrder();
    } else if (current_tile && (id == 713) == !current_tile->m_bGrowthRandom) {
        toggleRandomGrowthOrder();  // 713 switches the random order on, 714 off
    }
}

void cmdPencilTrace(int id, const void*) {
    CHeeschBase* tile = current_tile;
    if (!tile) return;
    // Any of the ids stops a running trace; they differ only at a start, where 514 passes false,
    // false, 515 true, false and 516 true, true.
    if (tile->m_bPencilTrace)
        tile->stopPencilTrace();
    else
        tile->startPencilTrace(id != 514, id == 516, 1000);
    postRedisplay();
}

void cmdCircularWipe(int, const void*) {
    CHeeschBase* tile = current_tile;
    if (!tile) return;
    float& leadIn = wipeLeadIn(tile);
    if (leadIn == 0) {
        if (show_tessellation) toggleTessellation();
        // Numbers and orders the copies of the view for the wipe's grid.
        startGrowthOverView(tile, false);
        // The growth was started only for the numbering; left on, the tick would step it along
        // with the wipe.
        tile->stopTessellationGrowth();
        leadIn = 0.02f;
        wipeProgress(tile) = 0;
    } else if (leadIn == 1) {
        leadIn = 0;  // pressed during the wipe: it ends
        wipeProgress(tile) = 0;
    }
    postRedisplay();
}

bool stepTileFade(CHeeschBase* tile) { return tile->isFading() && tile->stepFade(); }

bool stepTileLabelsAndGrowth(CHeeschBase* tile) {
    bool changed = false;
    // Using |= on separate calls steps each running animation, even when an earlier one already
    // reported a change.
    if (tile->m_bExplainLabels) changed |= tile->stepExplainLabels();
    if (tile->m_bGrowing) changed |= tile->stepTessellationGrowth();
    if (tile->m_bCollectLabels) changed |= tile->stepCollectLabels();
    return changed;
}

bool stepTilePencilTrace(CHeeschBase* tile) { return tile->m_bPencilTrace && tile->stepPencilTrace(); }

bool stepCircularWipe(CHeeschBase* tile) {
    float& leadIn = wipeLeadIn(tile);
    float& progress = wipeProgress(tile);
    bool changed = false;
    if (leadIn > 0 && leadIn < 1) {
        // From 0.02 this reaches 1 in one tick. It is then set to exactly 1, because
        // cmdCircularWipe tests for equality.
        leadIn += 0.98f;
        if (leadIn > 0.999f) {
            leadIn = 1;
            progress = 0.02f;
        }
        changed = true;
    }
    // Also runs in the tick that ended the lead-in, so progress goes from 0.02 to 0.03 at once.
    if (progress > 0 && progress < 1) {
        progress += 0.01f;
        if (progress >= 0.99f) {
            // Cleared before the command goes out, so that its handler finds no wipe under way.
            leadIn = 0;
            progress = 0;
            processCommand(705);
        }
        changed = true;
    }
    return changed;
}
