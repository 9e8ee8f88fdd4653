// A box with a label that a click ticks or unticks.  While pressed the box
// shows the state a release inside would give.
#pragma once

#include "ui/CMyButton.h"

class CCheckBox : public CMyButton {
public:
    CCheckBox(float x, float y, float w, float h, int id, const char* label);

    void drawButton() override;
    // A release inside flips the tick, then answers as the base does.
    int mouseUp(float x, float y) override;

    void setChecked(bool on) { m_bChecked = on; }
    bool isChecked() const { return m_bChecked; }
    // The cross is drawn when the tick differs from the pressed state.
    bool showsCross() const { return m_bChecked != m_bPressed; }

    bool m_bChecked = false;
};
