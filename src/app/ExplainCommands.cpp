/*
 * Toggles the current tile's explanations: the overlay command passes the tile on even when null,
 * while the label walk needs a tile and reads its running flag to choose stop or start.
 */
#include "app/ExplainCommands.h"

#include "app/AppMain.h"
#include "app/DesignScreenState.h"
#include "draw/CHeeschOverlay.h"
#include "tile/heesch_base.h"

void cmdHeeschOverlay(int, const void*) {
    toggleHeeschOverlay(current_tile);
    postRedisplay();
}

void toggleExplainLabels() {
    if (!current_tile) return;
    if (current_tile->m_bExplainLabels) {
        current_tile->stopExplainLabels();
        postRedisplay();
    } else {
        current_tile->startExplainLabels(true);
    }
}

void cmdExplainLabels(int, const void*) { toggleExplainLabels(); }
