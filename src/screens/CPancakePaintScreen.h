// A drawing board for a pancake printer: the manager's current drawing
// painted on a white griddle of 440 by 225 millimetres instead of on a
// tile, with five batter tools (polyline, pencil, oval and rectangle
// outlines, and an oval filled by an inward spiral), all one batter wide.
// Everything else (widgets, presses, undo and redo, replay) is the art edit
// screen's.
//
// The griddle is fitted into the content rectangle at every display, and
// with it the scale of screen units per griddle millimetre and the snap
// lattice (20 mm steps) for the whole program.
#pragma once

#include "screens/CMuseumArtEditScreen.h"
#include "base/CRectF.h"

class CPancakePaintScreen : public CMuseumArtEditScreen {
public:
    static constexpr float kGriddleWidthMM = 440.0f;
    static constexpr float kGriddleHeightMM = 225.0f;
    static constexpr float kSnapStepMM = 20.0f;
    static constexpr float kSpiralStepMM = 3.0f;

    explicit CPancakePaintScreen(CMuseumScreenManager* manager);

    void drawTileView() override;
    void display(int width, int height, float wl, float wt, float wr, float wb, float vl, float vt,
                 float vr, float vb) override;
    CDrawTool* createToolAt(int row, int column, float x, float y, bool shift, bool control) override;
    // ']' exports the drawing (a two-panel SVG page and its G-code); every
    // other key is the art edit screen's.
    int keyPressed(int key, int x, int y, int modifiers) override;
    // Asks for the SVG name and writes both files; false on Cancel.
    bool exportDrawing();

    // The griddle in the content rectangle, kept in its proportions and
    // centred, and the scale taken from the griddle's own width.
    void fitGriddle(float vl, float vt, float vr, float vb);
    const CRectF& getGriddleRect() const { return m_griddleRect; }
    const CRectF& getGriddleMM() const { return m_griddleMM; }
    float getPixelsPerMM() const { return m_pixelsPerMM; }
    // The batter's width in pixels: a quarter unit.
    static float batterWidth();

private:
    CRectF m_griddleRect;
    CRectF m_griddleMM{0, kGriddleHeightMM, kGriddleWidthMM, 0};
    float m_pixelsPerMM = 1.0f;
};
