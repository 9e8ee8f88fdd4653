// A 3 x 3 matrix shown as numbers (9 u by 3 u); it takes no press outside
// layout-edit mode and never answers a command.
#pragma once

#include "ui/CLabel.h"

class CMatrixLabel : public CLabel {
public:
    CMatrixLabel(float x, float y, float w, float h, int id, const char* text, int font,
                 const float colour[3]);

    void drawButton() override;
    bool mouseDown(float x, float y, bool modifier1, bool modifier2) override;
    int mouseMotion(float x, float y) override;
    int mouseUp(float x, float y) override;

    // Row-major.
    void setMatrix(const float m[9]);
    const float* getMatrix() const { return m_matrix; }

    float m_matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};
