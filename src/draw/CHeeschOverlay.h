// The Heesch overlay: a translucent panel laid over the design view that
// shows the current tile in white with its edge chords in their colours,
// its outline in red and, while the explain-labels walk runs, the walk; a
// close box in its top right corner.
//
// The panel borrows its tile.  The tile's owner closes the panel whenever
// the tile is replaced (closeHeeschOverlay), and the design view closes a
// panel whose tile is no longer the current one before drawing it.
#pragma once

#include "base/CRectF.h"

class CHeeschBase;

class CHeeschOverlay {
public:
    // The panel over the rectangle (world units); the close box is the
    // square from (right - 1.5u, top + 0.5u) to (right - 0.5u, top + 1.5u),
    // u = view_cm_scale at construction.
    CHeeschOverlay(CHeeschBase* tile, float left, float top, float right, float bottom);

    void draw();
    // A press on the panel is taken (answers true), one beside it is left
    // to the window's other controls (the panes beside the view, the check
    // box that shows the panel); *closeHit says whether it hit the close
    // box.  The caller closes the panel after this returns: the panel must
    // not delete itself while its own member runs.
    bool mouseDown(float x, float y, int modifiers, bool* closeHit);
    // Whether the point lies on the panel.
    bool contains(float x, float y) const;

    const CHeeschBase* tile() const { return m_tile; }
    const CRectF& closeBox() const { return m_closeBox; }

private:
    CHeeschBase* m_tile;
    float m_left, m_top, m_right, m_bottom;
    float m_color[4];
    CRectF m_closeBox;
};

// The overlay of the design view, or null.
extern CHeeschOverlay* heesch_overlay;

// Shows the overlay over the unit square for the tile, or closes it when it
// is shown.
void toggleHeeschOverlay(CHeeschBase* tile);
// Closes the overlay when it is shown.
void closeHeeschOverlay();
