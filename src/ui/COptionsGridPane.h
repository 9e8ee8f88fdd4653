// An options pane (close command 900) with a 3 x 3 snap-pattern grid under
// its boxes.  Pressing a cell sets the global snap lattice at once; the
// release sends 914.  The pane owns its grid: every layout (each drag step
// too) makes it anew with cell (0, 0) selected, and the destructor frees it.
#pragma once

#include "ui/COptionsPane.h"

class CSnapLattice;
class CSnapToGridGrid;

class COptionsGridPane : public COptionsPane {
public:
    static constexpr int kCloseCommand = 900;
    static constexpr int kGridReleaseCommand = 914;

    COptionsGridPane(const char* const labels[], const int ids[], bool ticked, int n, int windowWidth,
                     int windowHeight, int side);
    ~COptionsGridPane() override;

    void layoutPane(int windowWidth, int windowHeight) override;
    void drawPane(CHeeschBase* tile) override;
    bool mouseMotion(float x, float y) override;
    int mouseUp(float x, float y) override;
    bool mouseDown(float x, float y, int modifiers, const float* bounds) override;

    // Selects the grid's cell from the lattice; nothing before the first layout.
    void selectSnapCell(const CSnapLattice& lattice);
    CSnapToGridGrid* getSnapGrid() const { return m_snapGrid; }

    CSnapToGridGrid* m_snapGrid = nullptr;
    bool m_bGridPressed = false;

protected:
    COptionsGridPane(const char* const labels[], const int ids[], bool ticked, int n, int windowWidth,
                     int windowHeight, int side, int reserved);
};
