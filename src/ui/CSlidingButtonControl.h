// A horizontal slider: a track through (x, y) (y is the track's centre
// line) of the button's width, a knob at the value, minus and plus signs
// beyond the ends.  Dragging the knob answers the id on every motion and
// on release.  With snap to centre the middle of the range catches values
// close to it.
#pragma once

#include "ui/CMyButton.h"

class CSlidingButtonControl : public CMyButton {
public:
    CSlidingButtonControl(float x, float y, float w, float h, int id, const char* label, float min,
                          float max, float value, bool snapToCentre);

    void drawButton() override;
    bool mouseDown(float x, float y, bool modifier1, bool modifier2) override;
    int mouseMotion(float x, float y) override;
    int mouseUp(float x, float y) override;

    float getValue() const { return m_value; }
    void setValue(float v) { m_value = v; }
    // Maps the value onto low .. mid .. high with a neutral band of 0.05 on
    // both sides of the middle of the range.
    float getMappedValue(float low, float high, float mid) const;
    // The inverse of getMappedValue (for sliders of range 0 .. 2).
    void setMappedValue(float low, float high, float mid, float v);
    float knobX() const;
    float knobHalfWidth() const { return m_width / 32; }
    float knobHalfHeight() const { return m_width / 22; }

    // With steps on, a press on the minus or the plus sign moves the value
    // a tenth of the range down or up (kept in the range, caught by the
    // middle as a drag is); the press is the slider's until its release.
    void setSignsStep(bool on) { m_bSignsStep = on; }
    // Whether the last press stepped the value (true once a press).
    bool takeSignStep();

    float m_min, m_max, m_value;
    float m_knobX = 0, m_knobHalfWidth = 0, m_grabOffset = 0, m_knobHalfHeight = 0;
    bool m_bSnapToCentre;

private:
    // The value within the range, caught by the middle when close to it.
    float keptInRange(float v) const;
    // -1 for the minus sign, 1 for the plus sign, 0 for neither.
    int signAt(float x, float y) const;

    bool m_bSignsStep = false;
    bool m_bSignPressed = false;
    bool m_bSignStepped = false;
};
