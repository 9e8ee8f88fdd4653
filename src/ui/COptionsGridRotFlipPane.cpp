/*
 * Appends a fixed set of tile command buttons to the grid pane and lays them out below the grid.
 * They follow the close box in the button list, so button k has index m_numItems + k.
 */
#include "ui/COptionsGridRotFlipPane.h"

#include "base/ViewMapping.h"
#include "ui/CMyButton.h"

namespace {
struct ExtraButton {
    int id;
    const char* label;
};
const ExtraButton kButtons[COptionsGridRotFlipPane::kExtraButtons] = {
    {251, "Rotate Tile 45 degrees"}, {250, "Rotate Tile 90 degrees"}, {260, "Flip Over Vert. Line"},
    {261, "Flip Over Horz.Line"},    {262, "Set to Regular Polygon"}};
}  // namespace

COptionsGridRotFlipPane::COptionsGridRotFlipPane(const char* const labels[], const int ids[], bool ticked, int n,
                                                 int windowWidth, int windowHeight, int side)
    : COptionsGridPane(labels, ids, ticked, n, windowWidth, windowHeight, side, kExtraButtons) {
    // m_numItems was fixed before these are added, so it still marks where they begin.
    for (const ExtraButton& b : kButtons) addButton(new CMyButton(0, 0, 0, 0, b.id, b.label, nullptr, false));
    layoutPane(windowWidth, windowHeight);
    m_openFraction = kOpen;
}

COptionsGridRotFlipPane::~COptionsGridRotFlipPane() = default;

void COptionsGridRotFlipPane::layoutPane(int windowWidth, int windowHeight) {
    COptionsGridPane::layoutPane(windowWidth, windowHeight);
    const float u = view_cm_scale;
    // Centres buttons 5.5 units wide: a 9 unit pane gives a = 1.75. The height is read here before
    // it grows.
    const float a = (m_width - 5.5f * u) / 2 / u, top = m_height / u;
    for (int k = 0; k < kExtraButtons; k++) placeButton(m_numItems + k, a, top + 1.2f * (float)k, 5.5f, 1);
    // Five rows of 1.2 units. The base layout sets the height afresh, so repeated layouts don't
    // add up.
    m_height += 6 * u;
}
