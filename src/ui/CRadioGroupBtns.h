// Five round buttons in a row, one of them selected: the colour-count
// choice (the captions "12346" stand for 1, 2, 3, 4 and 6 colours).  A
// release on another available circle selects it and answers the id plus
// the circle's index, the fifth circle giving id + 5.
#pragma once

#include "base/CRectF.h"
#include "ui/CMyButton.h"

class CRadioGroupBtns : public CMyButton {
public:
    static constexpr int kCircles = 5;

    // The first five characters of the label caption the circles.
    CRadioGroupBtns(float x, float y, float w, float h, int id, const char* label);

    void drawButton() override;
    bool mouseDown(float x, float y, bool modifier1, bool modifier2) override;
    int mouseMotion(float x, float y) override;
    int mouseUp(float x, float y) override;

    // n = 6 selects the fifth circle, 1..4 circle n - 1; other values are ignored.
    void setSelectedCount(int n);
    // Circle i is available when flags[1], [2], [3], [4], [6] (for i = 0..4)
    // is not 0; flags has at least seven entries (the tile's allowed colour
    // counts).
    void setAvailableCounts(const unsigned char flags[7]);
    int getSelectedIndex() const { return m_selectedIndex; }
    int getHoveredIndex() const { return m_hoveredIndex; }
    bool isAvailable(int i) const { return i >= 0 && i < kCircles && m_available[i]; }
    // Recomputes the circles' rectangles from the button's rectangle.
    void placeCircles();
    const CRectF& circleRect(int i) const { return m_circles[i]; }
    float circleRadius() const;

    int m_selectedIndex = 0;
    bool m_available[kCircles] = {true, true, true, true, true};
    CRectF m_circles[kCircles];
    int m_hoveredIndex = -1;

private:
    int circleAt(float x, float y);
    bool inHovered(float x, float y);
};
