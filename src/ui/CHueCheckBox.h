// A check box drawn as a hue bar over its whole rectangle; a click toggles
// it and answers its id like any check box.
#pragma once

#include "ui/CCheckBox.h"

class CHueCheckBox : public CCheckBox {
public:
    CHueCheckBox(float x, float y, float w, float h, int id, const char* label, int segments);
    void drawButton() override;

    int m_hueSegments;
};
