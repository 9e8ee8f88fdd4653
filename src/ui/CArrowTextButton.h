// A button with a block arrow pointing left or right and its label beside
// the arrow (the next and previous buttons of the step screens).
#pragma once

#include "ui/CMyButton.h"

class CArrowTextButton : public CMyButton {
public:
    CArrowTextButton(float x, float y, float w, float h, int id, const char* label, bool pointsLeft);
    void drawButton() override;

    bool m_bPointsLeft;
};
