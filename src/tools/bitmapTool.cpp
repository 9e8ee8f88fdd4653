/*
 * Keeps a picture's pixels in memory and shows them either as a texture on a four-cornered box or
 * as raw pixels at the first point. The pixels are the source; the square texture copy and the GL
 * object are made from them at the first textured draw and dropped or refreshed when the picture
 * changes. The box starts at a marker value and is computed with the texture, unless a record or
 * another step has set it before. Records store size, corners and pixels in that order, and the
 * reader accepts older layouts by version.
 */
#include "tools/bitmapTool.h"

#include <GL/glew.h>

#include <cmath>
#include <cstring>
#include <new>

#include "base/ViewMapping.h"
#include "platform/Clipboard.h"
#include "tools/PackedPixels.h"
#include "tools/ToolFactory.h"

namespace {

void initBitmapFields(CDrawTool& t) {
    std::strcpy(t.m_name, "bitmapTool");
    t.m_type = kBitmapToolType;
    t.m_bSelected = 1;
    t.m_bRaster = 1;
    // A first corner of -1000 marks the box as never computed; other methods test it against -999.
    for (auto& c : t.m_box) c[0] = c[1] = -1000.0f;
}

// The whole pixel zoom (2 to 16) at which a picture of w x h pixels spans
// the extent at the current view scale; 1 for any other extent.
float zoomOfExtent(float extentX, float extentY, int w, int h) {
    if (w <= 0 || h <= 0) return 1.0f;
    const float zx = extentX / pixelWidthToWorld(w);
    const float zy = extentY / pixelHeightToWorld(h);
    // A zero pixel size in world units would divide to infinity or NaN, which must not reach the
    // rounding.
    if (!std::isfinite(zx) || !std::isfinite(zy)) return 1.0f;
    const float z = std::round(zx);
    if (z < 2 || z > 16) return 1.0f;
    // Both axes must lie within one percent of the same whole zoom: ratios 3.01 and 2.98 give 3,
    // while 3.0 and 2.5 give 1, as the picture was stretched unevenly.
    const bool fits = std::fabs(zx - z) <= 0.01f * z && std::fabs(zy - z) <= 0.01f * z;
    return fits ? z : 1.0f;
}

}  // namespace

bitmapTool::bitmapTool(float x, float y, const float rgb[3], int width, int height,
                       const uint8_t* pixels)
    : CDrawTool(x, y, rgb, 1.0f, false, false) {
    initBitmapFields(*this);
    setPicture(width, height, pixels);
}

bitmapTool::bitmapTool(float x, float y, const float rgb[3]) : CDrawTool(x, y, rgb, 1.0f, false, false) {
    initBitmapFields(*this);
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    // A clipboard picture with a side over the limit is refused whole, not cut down, and the tool
    // stays empty.
    if (getClipboardBitmap(w, h, pixels) && w <= kMaxPictureSide && h <= kMaxPictureSide)
        setPicture(w, h, pixels.data());
    else
        setPicture(0, 0, nullptr);
}

// Makes a GL call only if a texture object exists, so a picture never drawn as a texture is
// deleted without touching GL.
bitmapTool::~bitmapTool() { releaseTexture(); }

void bitmapTool::setPicture(int width, int height, const uint8_t* pixels) {
    m_pixels.clear();
    m_pixelWidth = m_pixelHeight = 0;
    if (pixels && width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide) {
        // Four bytes per pixel: 100 x 50 takes 20000. The casts come before the product so that it
        // is formed in size_t.
        const size_t n = (size_t)width * (size_t)height * 4;
        try {
            // The sizes are set only after the copy succeeds, so a failed allocation leaves an
            // empty picture of size 0 and not sizes without pixels.
            m_pixels.assign(pixels, pixels + n);
            m_pixelWidth = width;
            m_pixelHeight = height;
        } catch (const std::bad_alloc&) {
            std::printf("error, unble to create enough memory\n");
        }
    }
    m_p2[0] = m_p1[0] + pixelWidthToWorld(m_pixelWidth);
    m_p2[1] = m_p1[1] + pixelHeightToWorld(m_pixelHeight);
    // An empty copy makes the next textured draw build it again; the GL object's name is kept and
    // takes the new upload.
    m_texture.clear();
    m_textureUploaded = false;
}

void bitmapTool::setZoom(float zoom) {
    m_zoom = zoom;
    // A zoom of 1 or less counts as 1 for the extent, though m_zoom keeps the value given.
    // makeTexture applies the same rule when it first computes the box.
    const float z = m_zoom > 1 ? m_zoom : 1.0f;
    m_p2[0] = m_p1[0] + z * pixelWidthToWorld(m_pixelWidth);
    m_p2[1] = m_p1[1] + z * pixelHeightToWorld(m_pixelHeight);
}

void bitmapTool::releaseTexture() {
    if (m_textureName) {
        GLuint name = m_textureName;
        glDeleteTextures(1, &name);
        m_textureName = 0;
    }
    m_textureUploaded = false;
}

// ---- texture ----------------------------------------------------------------------

void bitmapTool::makeTexture() {
    const int s = m_pixelWidth > m_pixelHeight ? m_pixelWidth : m_pixelHeight;
    // Picks the first power of two above the longer side, up to 1024: 100 gives 128, 128 gives
    // 256, and 3000 stops at 1024 after nine doublings.
    int side = 2;
    for (int k = 0; k < 9 && side <= s; k++) side *= 2;
    try {
        m_texture.assign((size_t)side * side * 4, 0);
    } catch (const std::bad_alloc&) {
        std::printf("unable to allocate bits for texture in bitmap tool\n");
        m_texture.clear();
        return;
    }
    m_textureSide = side;
    // Rows and columns beyond the square are left out, and the rest of the square stays zero. An
    // empty picture has no rows, so nothing is copied.
    const int rows = m_pixelHeight < side ? m_pixelHeight : side;
    const int cols = m_pixelWidth < side ? m_pixelWidth : side;
    for (int i = 0; i < rows; i++)
        std::memcpy(&m_texture[(size_t)i * side * 4], &m_pixels[(size_t)i * m_pixelWidth * 4],
                    (size_t)cols * 4);
    m_texWindow[0] = 0;
    m_texWindow[1] = 0;
    // The window covers only the part of the square that holds picture: 100 columns in 128 end at
    // 0.78125.
    m_texWindow[2] = m_pixelWidth < side ? (float)m_pixelWidth / side : 1.0f;
    m_texWindow[3] = m_pixelHeight < side ? (float)m_pixelHeight / side : 1.0f;
    m_textureUploaded = false;
    // A box that came from a record or was moved since is kept; only the marker value is replaced.
    if (m_box[0][0] <= -999.0f) {
        const float z = m_zoom > 1 ? m_zoom : 1.0f;
        const float ww = z * pixelWidthToWorld(m_pixelWidth);
        const float wh = z * pixelHeightToWorld(m_pixelHeight);
        setBox(m_p1[0], m_p1[1], m_p1[0] + ww, m_p1[1] + wh);
    }
}

void bitmapTool::drawTextured(float t) {
    if (m_texture.empty()) return;
    // Saves texture, enable and colour state, so what is drawn next is unaffected. The pop at the
    // end must be reached once this has run.
    glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_CURRENT_BIT);
    if (!m_textureName) {
        GLuint name = 0;
        glGenTextures(1, &name);
        m_textureName = name;
        m_textureUploaded = false;
    }
    glBindTexture(GL_TEXTURE_2D, m_textureName);
    // The upload happens once per picture; further draws only bind the object.
    if (!m_textureUploaded) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_textureSide, m_textureSide, 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, m_texture.data());
        m_textureUploaded = true;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Replace mode takes the colour from the texture alone, so the black set below does not tint
    // the picture.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_TEXTURE_2D);
    glColor3f(0, 0, 0);
    float box[4][2];
    std::memcpy(box, m_box, sizeof box);
    float s0 = m_texWindow[0], t0 = m_texWindow[1], s1 = m_texWindow[2], t1 = m_texWindow[3];
    if (t < 0.995f) {
        // The picture grows from its middle: quad and texture window shrink
        // about their centres.
        const float cx = (box[0][0] + box[1][0] + box[2][0] + box[3][0]) / 4;
        const float cy = (box[0][1] + box[1][1] + box[2][1] + box[3][1]) / 4;
        // Works on the local copy, so m_box keeps its size. At t = 0.5 a box from x 0 to 4 becomes
        // 1 to 3, and a window from 0 to 0.78125 becomes about 0.195 to 0.586, so the pixels keep
        // their scale.
        for (auto& c : box) {
            c[0] = cx + t * (c[0] - cx);
            c[1] = cy + t * (c[1] - cy);
        }
        const float sc = (s0 + s1) / 2, tc = (t0 + t1) / 2;
        s0 = sc + t * (s0 - sc), s1 = sc + t * (s1 - sc);
        t0 = tc + t * (t0 - tc), t1 = tc + t * (t1 - tc);
    }
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0);
    glVertex2f(box[0][0], box[0][1]);
    glTexCoord2f(s1, t0);
    glVertex2f(box[1][0], box[1][1]);
    glTexCoord2f(s1, t1);
    glVertex2f(box[2][0], box[2][1]);
    glTexCoord2f(s0, t1);
    glVertex2f(box[3][0], box[3][1]);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
}

// ---- drawing ------------------------------------------------------------------------

void bitmapTool::drawShape() {
    if (!hasPixels() || view_zoom != 1.0f) return;
    if (m_bUseTexture) {
        if (m_texture.empty()) makeTexture();
        // Comes after makeTexture, which may just have computed the box.
        placeHandles();
        drawTextured(1);
        return;
    }
    glRasterPos2f(m_p1[0], m_p1[1]);
    if (m_zoom > 1) glPixelZoom(m_zoom, m_zoom);
    glDrawPixels(m_pixelWidth, m_pixelHeight, GL_BGRA, GL_UNSIGNED_BYTE, m_pixels.data());
    // Pixel zoom is GL state, so it goes back to 1 or later pixel draws would be enlarged.
    if (m_zoom > 1) glPixelZoom(1, 1);
}

void bitmapTool::drawPartial(float t, float*) {
    if (hasPixels() && m_texture.empty()) makeTexture();
    if (!m_texture.empty()) {
        drawTextured(t);
    } else if (hasPixels()) {
        // Reached when the texture copy could not be allocated: the first rows appear in
        // proportion, 50 of 200 at t = 0.25.
        const int rows = (int)(m_pixelHeight * t);
        glRasterPos2f(m_p1[0], m_p1[1]);
        glDrawPixels(m_pixelWidth, rows, GL_BGRA, GL_UNSIGNED_BYTE, m_pixels.data());
    }
}

void bitmapTool::drawHandles() {
    if (m_box[0][0] > -999.0f) {
        const GLboolean smooth = glIsEnabled(GL_LINE_SMOOTH);
        glDisable(GL_LINE_SMOOTH);
        glLineWidth(1);
        // A solid white loop under a dashed black one stays visible on dark and light pictures
        // alike.
        glColor3f(1, 1, 1);
        glBegin(GL_LINE_LOOP);
        for (const auto& c : m_box) glVertex2f(c[0], c[1]);
        glEnd();
        glColor3f(0, 0, 0);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0x0F0F);
        glBegin(GL_LINE_LOOP);
        for (const auto& c : m_box) glVertex2f(c[0], c[1]);
        glEnd();
        glDisable(GL_LINE_STIPPLE);
        if (smooth) glEnable(GL_LINE_SMOOTH);
    }
    CDrawTool::drawHandles();
}

void bitmapTool::drawIcon(float x, float y, float w, float h) {
    const float ww = pixelWidthToWorld(m_pixelWidth), wh = pixelHeightToWorld(m_pixelHeight);
    // Centres the picture: a width of 30 in a space of 40 starts 5 in. The texture is turned off
    // because the textured path follows m_box, which is not moved here. Both changes stay in the
    // object.
    m_p1[0] = x + (w - ww) / 2;
    m_p1[1] = y + (h - wh) / 2;
    m_bUseTexture = 0;
    draw(false);
}

void bitmapTool::transform(const Matrix3x3 m) {
    CDrawTool::transform(m);
    // The marker must not be transformed, or it could pass for a real corner and the box would
    // never be computed.
    if (m_box[0][0] <= -999.0f) return;
    for (auto& c : m_box) {
        // Both old coordinates are needed for the second row, after c[0] has been overwritten.
        const float x = c[0], y = c[1];
        c[0] = m[0] * x + m[1] * y + m[2];
        c[1] = m[3] * x + m[4] * y + m[5];
    }
    m_centre[0] = (m_box[0][0] + m_box[2][0]) / 2;
    m_centre[1] = (m_box[0][1] + m_box[2][1]) / 2;
    placeHandles();
}

// ---- record -------------------------------------------------------------------------

bool bitmapTool::writeBitmapBits(FILE* file) {
    return writePackedBytes(file, m_pixels.data(), m_pixels.size(), true);
}

void bitmapTool::writeTool(FILE* file) {
    CDrawTool::writeTool(file);
    std::fprintf(file, "%d %d\n", m_pixelWidth, m_pixelHeight);
    // A box never computed is written as -1000 and still reads back as the marker.
    for (const auto& c : m_box) std::fprintf(file, "%.6f %.6f\n", c[0], c[1]);
    writeBitmapBits(file);
    std::fprintf(file, "\n");
}

bool bitmapTool::readTool(FILE* file, int version) {
    if (!readBaseRecord(file, version)) return false;
    int w = 0, h = 0;
    if (std::fscanf(file, "%d %d", &w, &h) != 2)
        return setToolReadError("a picture record is cut short before its size");
    // Either both sides are 0 or neither is: 0 x 0 is an empty picture, 0 x 5 is refused. The
    // upper limit also bounds the allocation below.
    if (w < 0 || h < 0 || w > kMaxPictureSide || h > kMaxPictureSide || ((w == 0) != (h == 0)))
        return setToolReadError("a picture record has a size out of range");
    if (!skipLineEnd(file)) return setToolReadError("a picture record has a bad line end");
    // The corners are read into a copy, so m_box is untouched if a later part of the record fails.
    float box[4][2];
    std::memcpy(box, m_box, sizeof box);
    bool boxRead = false;
    if (version > 10) {
        for (auto& c : box)
            if (std::fscanf(file, "%f %f", &c[0], &c[1]) != 2 || !std::isfinite(c[0]) ||
                !std::isfinite(c[1]))
                return setToolReadError("a picture record is cut short in its corners");
        if (!skipLineEnd(file)) return setToolReadError("a picture record has a bad line end");
        boxRead = true;
    }
    const size_t n = (size_t)w * (size_t)h * 4;
    std::vector<uint8_t> pixels;
    // Versions before 14 hold three hex bytes per pixel, and the fourth stays 0; later ones hold
    // all four bytes packed.
    if (version < 14) {
        try {
            pixels.assign(n, 0);
        } catch (const std::bad_alloc&) {
            std::printf("error, unble to create enough memory\n");
            return setToolReadError("a picture is too large to hold");
        }
        for (size_t p = 0; p < n; p += 4)
            if (!readHexBytes(file, &pixels[p], 3))
                return setToolReadError("a picture record is cut short in its pixels");
    } else if (!readPackedBytes(file, n, pixels)) {
        return false;
    }
    std::getc(file);  // the record's final line end
    releaseTexture();
    // The second point is the record's, not one made anew from the view
    // scale of today: a picture imported at a pixel zoom keeps its extent,
    // and the zoom is the one that extent shows.
    const float p2[2] = {m_p2[0], m_p2[1]};
    setPicture(w, h, pixels.data());
    m_p2[0] = p2[0];
    m_p2[1] = p2[1];
    // Uses the stored sizes, which are 0 if setPicture could not hold the pixels, and the zoom is
    // then 1.
    m_zoom = zoomOfExtent(m_p2[0] - m_p1[0], m_p2[1] - m_p1[1], m_pixelWidth, m_pixelHeight);
    if (boxRead) {
        std::memcpy(m_box, box, sizeof box);
        m_centre[0] = (box[0][0] + box[2][0]) / 2;
        m_centre[1] = (box[0][1] + box[2][1]) / 2;
    }
    // A new picture starts selected, but one read from a file does not.
    m_bSelected = 0;
    return true;
}
