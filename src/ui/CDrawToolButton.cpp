/*
 * Draws a button as one of two bitmaps inside an outline that turns red while it is pressed. The
 * constructor loads both pictures and the button owns them; the first one also sets the button's
 * size, again on every visible draw. Label state and press together choose the picture shown.
 */
#include "ui/CDrawToolButton.h"

#include <GL/gl.h>

#include <cmath>

#include "base/ViewMapping.h"
#include "draw/DrawShapes.h"
#include "tools/ToolFactory.h"
#include "tools/bitmapTool.h"

CDrawToolButton::CDrawToolButton(float x, float y, float w, float h, int id, const char* label,
                                 const char* pictureFile, const char* secondPictureFile)
    : CMyButton(x, y, w, h, id, label, nullptr, false) {
    m_picture = loadPicture(pictureFile);
    m_secondPicture = loadPicture(secondPictureFile);
    sizeFromPicture();
}

CDrawToolButton::~CDrawToolButton() {
    delete m_picture;
    delete m_secondPicture;
}

bitmapTool* CDrawToolButton::loadPicture(const char* name) {
    if (!name) return nullptr;
    CDrawTool* tool = readDataToolFile(name);
    // The cast gives null for a null tool as well as for another kind, so one branch covers both,
    // and the delete frees a tool that is no usable picture.
    bitmapTool* picture = dynamic_cast<bitmapTool*>(tool);
    if (!picture || !picture->hasPixels()) {
        delete tool;
        return nullptr;
    }
    picture->setUseTexture(false);
    picture->setP1(m_x, m_y);
    return picture;
}

void CDrawToolButton::sizeFromPicture() {
    if (!m_picture) return;
    m_width = std::fabs(pixelWidthToWorld(m_picture->getPixelWidth()));
    m_height = std::fabs(pixelHeightToWorld(m_picture->getPixelHeight()));
}

void CDrawToolButton::drawButton() {
    if (!m_bVisible) return;
    // Measured again here so that the outline still fits the picture after the view's scale has
    // changed.
    sizeFromPicture();
    // A press previews the other state: label state 0 shows the first picture and, while pressed,
    // the second; state 1 does the reverse.
    const bool first = (m_labelState == 0 && !m_bPressed) || (m_labelState == 1 && m_bPressed);
    bitmapTool* shown = first ? m_picture : m_secondPicture;
    if (shown) {
        // Pixels are drawn upwards from the raster position: the lower-left
        // corner on screen.
        shown->setUseTexture(false);
        shown->setP1(m_x, m_y + m_height);
        shown->draw(false);
    }
    const float red[3] = {1, 0, 0}, black[3] = {0, 0, 0};
    glLineWidth(2);
    drawRectOutline(m_x, m_y, m_x + m_width, m_y + m_height, m_bPressed ? red : black);
    glLineWidth(1);
    if (m_bLayoutEdit) drawLayoutHandles();
}
