// The design screen's commands that explain the tile: the Heesch overlay
// panel and the explain-labels walk ("Build Tile").
#pragma once

// Command 413: shows the Heesch overlay for the current tile, or closes it.
void cmdHeeschOverlay(int id, const void* arg);
// Command 501: stops the explain-labels walk when it runs, else starts it,
// looping over the pairs.
void cmdExplainLabels(int id, const void* arg);
void toggleExplainLabels();
