// The tools pane: the left-hand sliding pane of the free design screen.
// Three drop-down pickers (drawing tool, paint colour, line width), the
// undo and redo buttons of the undo order, the tile's edits and the paint
// tools with their counts, the three replays, the tessellate switch, the
// two isometry aids, a colour-variant panel (hue sliders and colour count)
// that opens over the middle of the pane, and under the tessellate switch
// the check boxes of the tile's overlays (the fill triangles, the Heesch
// overlay, the enclosing circle), its mirrored art texture and the turning
// of the figure tools.  Above the tessellate switch, "Number Copies" starts
// and ends the mode in which clicks on the copies give the order the
// tessellation grows in.
//
// A release turns into a tool mode, a line width, a paint colour or a
// command of the dispatcher.  Positions are offsets from the pane's
// top-left corner in units of `view_cm_scale`.
#pragma once

#include "ui/CSlidingPane.h"

class CGrid;
class CToolGrid;
class CColorGrid;
class CLineThicknessGrid;

// The tool type of each cell of the tool grid, in cell order: cell i stands
// for tool mode i + 1.
constexpr int kToolPaletteSize = 22;
extern const int tool_palette_types[kToolPaletteSize];

class CToolsPane : public CSlidingPane {
public:
    // Widget indices.
    enum {
        kUndo = 0, kRedo = 1, kTessellate = 2, kFirstHueSlider = 3, kLastHueSlider = 7,
        kUndoTile = 8, kRedoTile = 9, kUndoPaint = 10, kRedoPaint = 11, kTileReplay = 12,
        kPaintReplay = 13, kHueBox = 14, kHistoryReplay = 15, kColourCount = 16,
        kChopsticks = 17, kRulers = 18, kTriangles = 19, kHeeschOverlay = 20, kEnclosingCircle = 21,
        kTextureMirror = 22, kFigureAnimations = 23, kNumberCopies = 24, kWidgetCount = 25
    };
    // m_activePart values.
    enum { kNothing = 0, kToolGridOpen = 1, kWidthGridOpen = 2, kColourGridOpen = 3, kButtonPressed = 4 };

    CToolsPane(int windowWidth, int windowHeight, int side);
    ~CToolsPane() override;

    void layoutPane(int windowWidth, int windowHeight) override;
    // tile: the design screen's tile, never null.
    void drawPane(CHeeschBase* tile) override;
    bool mouseEvent(int button, int state, float x, float y) override;
    bool mouseMotion(float x, float y) override;

    // A click on a picker's title bar (its swatch) leaves the picker open:
    // the next press picks the cell it lands on (on its release, as a drag
    // does) or, anywhere else, only closes it.  A press on the title bar,
    // a drag onto a cell and the release there pick as before.
    bool hasOpenPalette() const { return m_openPalette != kNothing; }
    // Hovers the open picker's cell under the pointer (no button held);
    // answers whether the hovered cell changed.
    bool hoverOpenPalette(float x, float y);

    // Sets `tool_mode` (without the design screen's refusals) and selects its
    // cell; a mode outside 1..22 selects no cell.
    void selectToolMode(int mode);

    // The button states the drawing shows, set from the tile and the
    // histories (also run by drawPane).
    void updateControlStates(CHeeschBase* tile);

    CToolGrid* m_toolGrid = nullptr;
    CColorGrid* m_colorGrid = nullptr;
    CLineThicknessGrid* m_lineWidthGrid = nullptr;
    bool m_bHuePanelOpen = false;

private:
    void release(float x, float y);
    // The picker of an m_activePart value, null for the others.
    CGrid* paletteOfPart(int part) const;
    bool releasedOnTitleBar(float x, float y) const;

    // The picker a click left open (an m_activePart value), kNothing when none.
    int m_openPalette = kNothing;
};

// The design screen's two panes, made on its first drawing; null before.
extern CToolsPane* tools_pane;

// Sets the tool mode through the tools pane when it exists (its grid shows
// the mode), else directly.
void selectToolModeInPane(int mode);
