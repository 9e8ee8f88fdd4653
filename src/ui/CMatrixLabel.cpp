/*
 * Shows a matrix of nine numbers in place of a label's text, keeping its own copy of the values.
 * Outside layout editing it refuses all mouse input.
 */
#include "ui/CMatrixLabel.h"

#include "base/ViewMapping.h"
#include "draw/MatrixDrawing.h"

CMatrixLabel::CMatrixLabel(float x, float y, float w, float h, int id, const char* text, int font,
                           const float colour[3])
    : CLabel(x, y, w, h, id, text, font, colour, false, false) {}

void CMatrixLabel::setMatrix(const float m[9]) {
    for (int i = 0; i < 9; i++) m_matrix[i] = m[i];
}

void CMatrixLabel::drawButton() {
    // The size follows the current scale at each draw, even while hidden, so a width or height set
    // elsewhere lasts only until the next draw.
    m_width = 9 * view_cm_scale;
    m_height = 3 * view_cm_scale;
    if (!m_bVisible) return;
    drawMatrix3x3(m_matrix, m_x, m_y, false, false, 3);
    if (m_bLayoutEdit) drawLayoutHandles();
}

bool CMatrixLabel::mouseDown(float x, float y, bool modifier1, bool modifier2) {
    if (m_bLayoutEdit) return CMyButton::mouseDown(x, y, modifier1, modifier2);
    return false;
}

int CMatrixLabel::mouseMotion(float x, float y) {
    if (m_bLayoutEdit) return CMyButton::mouseMotion(x, y);
    // The base would update the pressed state and return 1 here.
    return 0;
}

int CMatrixLabel::mouseUp(float, float) { return 0; }
