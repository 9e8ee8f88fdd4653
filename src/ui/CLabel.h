// Text on a pane: plain, centred in its rectangle, or in a white box.  A
// label takes no press outside layout-edit mode.
#pragma once

#include "ui/CMyButton.h"

class CLabel : public CMyButton {
public:
    CLabel(float x, float y, float w, float h, int id, const char* text, int font,
           const float colour[3], bool centred, bool boxed);

    void drawButton() override;
    bool mouseDown(float x, float y, bool modifier1, bool modifier2) override;

    // 0.75 u for Helvetica 18, else u / 2.
    float lineHeight() const;
    // The x offset of centred text: (width - text width) / 2, else 0.
    float textOffset() const;

    int m_labelFont;
    bool m_bCentred;
    bool m_bBoxed;
};
