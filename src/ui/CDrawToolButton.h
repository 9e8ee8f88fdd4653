// A button showing a picture read from a tool file of the data folder,
// with an optional second picture for the other state.  Only a picture
// tool (bitmapTool) counts as a picture: a missing, unreadable or other
// kind of tool file leaves the button without one, at its given size.
#pragma once

#include "ui/CMyButton.h"

class bitmapTool;

class CDrawToolButton : public CMyButton {
public:
    // Either file name may be null.
    CDrawToolButton(float x, float y, float w, float h, int id, const char* label,
                    const char* pictureFile, const char* secondPictureFile);
    ~CDrawToolButton() override;

    void drawButton() override;

    bitmapTool* getPicture() const { return m_picture; }
    bitmapTool* getSecondPicture() const { return m_secondPicture; }

    bitmapTool* m_picture = nullptr;
    bitmapTool* m_secondPicture = nullptr;

private:
    bitmapTool* loadPicture(const char* name);
    void sizeFromPicture();
};
