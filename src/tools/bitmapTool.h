// bitmapTool: a picture in the drawing (pixels from the clipboard, a screen
// grab or an imported tile's art), drawn as a texture stretched over its
// selection box, so that the base resize drag scales it.  Pixels are 4 bytes
// each (blue, green, red, alpha), rows as the clipboard or the GL read gives
// them.  In the tool record the pixels are stored as packed pixel text.
//
// The picture's corners are the base box m_box (top-left, top-right,
// bottom-right, bottom-left).  The texture is made once per picture and
// kept in one GL texture object, so a picture drawn in every copy of a
// tessellation is uploaded once, not once per copy.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/CDrawTool.h"

class bitmapTool : public CDrawTool {
public:
    // The largest picture side a record or the clipboard may bring.
    static constexpr int kMaxPictureSide = 4096;
    static constexpr int kMaxTextureSide = 1024;

    // A copy of width x height pixels (none for null or a size of 0).
    bitmapTool(float x, float y, const float rgb[3], int width, int height, const uint8_t* pixels);
    // The clipboard's picture; none when the clipboard holds no picture.
    bitmapTool(float x, float y, const float rgb[3]);
    ~bitmapTool() override;

    void drawHandles() override;
    void drawPartial(float t, float* endOut) override;
    void writeTool(FILE* file) override;
    bool readTool(FILE* file, int version) override;
    void drawShape() override;
    void drawIcon(float x, float y, float w, float h) override;
    // The box corners move with the points, so the picture follows a turn,
    // a scale or a flip of the tile.
    void transform(const Matrix3x3 m) override;

    int getPixelWidth() const { return m_pixelWidth; }
    int getPixelHeight() const { return m_pixelHeight; }
    bool hasPixels() const { return !m_pixels.empty(); }
    const uint8_t* getPixels() const { return m_pixels.data(); }
    void setUseTexture(bool on) { m_bUseTexture = on ? 1 : 0; }
    // Pixel zoom of the picture: its box (and m_p2) scale with it.
    void setZoom(float zoom);
    float getZoom() const { return m_zoom; }
    // Builds the square texture copy and, when the box was never computed,
    // the box from m_p1 and the picture's size.
    void makeTexture();
    void drawTextured(float t);
    // The packed pixel text of the picture.  False when it cannot be compressed.
    bool writeBitmapBits(FILE* file);

    int getTextureSide() const { return m_textureSide; }
    const float* getTextureWindow() const { return m_texWindow; }

protected:
    // A picture shows its own pixels: no colour or width of the tool.
    unsigned shownParts() const override { return 0; }

private:
    void setPicture(int width, int height, const uint8_t* pixels);
    void releaseTexture();

    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    std::vector<uint8_t> m_pixels;
    float m_texWindow[4] = {0, 0, 1, 1};
    std::vector<uint8_t> m_texture;
    int m_textureSide = 0;
    unsigned char m_bUseTexture = 1;
    float m_zoom = 1.0f;
    unsigned int m_textureName = 0;  // GL texture object, 0 until first drawn
    bool m_textureUploaded = false;
};
