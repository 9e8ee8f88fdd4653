#include "screens/ScreenPictureCache.h"

#include <GL/glew.h>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/CopyPictures.h"
#include "draw/CopyTransformScope.h"
#include "draw/MovingCopyPictures.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "draw/TileRepeats.h"
#include "tile/CTileRepeater.h"
#include "tile/heesch_base.h"

namespace {

const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// A model-view matrix that scales and moves in the plane only: folded into
// the projection, it leaves the model-view a translation, as the pictures
// need, and every point lands on the very same pixel.
bool isPlaneScaleAndShift(const GLfloat m[16]) {
    return m[1] == 0 && m[2] == 0 && m[3] == 0 && m[4] == 0 && m[6] == 0 && m[7] == 0 &&
           m[8] == 0 && m[9] == 0 && m[11] == 0 && m[15] == 1 && m[0] != 0 && m[5] != 0;
}

// Below this many copies in view, drawing each copy costs less than
// drawing the pictures again whenever the tile changes (twice each, in
// framebuffers of their own) and laying them.
const int kFewestLaidCopies = 24;

bool manyCopies(const CHeeschBase* tile) { return tile->m_lastTileVisible + 1 >= kFewestLaidCopies; }

// Every visited copy's outline through the given points, as
// CTileDrawRepeater draws the display outline.
class OutlineRepeater : public CTileRepeater {
public:
    OutlineRepeater(const std::vector<TilePoint>& points, float width, const float rgb[3])
        : m_points(points), m_width(width), m_rgb(rgb) {}
    void repeatTile(const Matrix3x3 copyMatrix, int, int, CHeeschBase*) override {
        CopyTransformScope place(copyMatrix);
        drawPointOutline(m_width, m_rgb, m_points.data(), (int)m_points.size());
    }

private:
    const std::vector<TilePoint>& m_points;
    float m_width;
    const float* m_rgb;
};

// Lays the figure in every copy from the pictures, or draws it where a
// picture cannot stand for it.
class FigureRepeater : public CTileRepeater {
public:
    FigureRepeater(CTileRepeater& figure, MovingCopyPictures& pictures, bool laid,
                   const TilePoint bounds[4], int marginPixels)
        : m_figure(figure), m_pictures(pictures), m_laid(laid), m_bounds(bounds),
          m_margin(marginPixels) {}
    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override {
        if (m_laid) {
            CopyTransformScope place(copyMatrix);
            if (m_pictures.lay(0, m_bounds, 4, m_margin,
                               [&] { m_figure.repeatTile(kIdentity, block, copy, tile); }))
                return;
        }
        m_figure.repeatTile(copyMatrix, block, copy, tile);
    }

private:
    CTileRepeater& m_figure;
    MovingCopyPictures& m_pictures;
    bool m_laid;
    const TilePoint* m_bounds;
    int m_margin;
};

// The corners (in the key tile's frame) of the rectangle of window pixels
// that the vertices of the figure drawn for the key tile land in, found by
// drawing it in feedback mode.  False when it draws nothing, more than the
// buffer holds, or up to the window's edge, where feedback clips it.
bool figureBounds(CHeeschBase* tile, CTileRepeater& figure, TilePoint corners[4]) {
    static std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer((GLsizei)buffer.size(), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    figure.repeatTile(kIdentity, 0, 0, tile);
    const GLint count = glRenderMode(GL_RENDER);
    if (count <= 0) return false;
    double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
    auto vertex = [&](GLint at) {
        lo[0] = std::min(lo[0], (double)buffer[at]), hi[0] = std::max(hi[0], (double)buffer[at]);
        lo[1] = std::min(lo[1], (double)buffer[at + 1]), hi[1] = std::max(hi[1], (double)buffer[at + 1]);
    };
    for (GLint i = 0; i < count;) {
        const GLint token = (GLint)buffer[i++];
        int vertices = 0;
        switch (token) {
            case GL_PASS_THROUGH_TOKEN: i++; break;
            case GL_POINT_TOKEN:
            case GL_BITMAP_TOKEN:
            case GL_DRAW_PIXEL_TOKEN:
            case GL_COPY_PIXEL_TOKEN: vertices = 1; break;
            case GL_LINE_TOKEN:
            case GL_LINE_RESET_TOKEN: vertices = 2; break;
            case GL_POLYGON_TOKEN: vertices = i < count ? (int)buffer[i++] : 0; break;
            default: return false;
        }
        for (int k = 0; k < vertices && i + 1 < count; k++, i += 2) vertex(i);
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (lo[0] > hi[0] || lo[0] <= viewport[0] + 1 || lo[1] <= viewport[1] + 1 ||
        hi[0] >= viewport[0] + viewport[2] - 1 || hi[1] >= viewport[1] + viewport[3] - 1)
        return false;
    GLdouble projection[16], modelview[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    const double x[4] = {lo[0], hi[0], hi[0], lo[0]}, y[4] = {lo[1], lo[1], hi[1], hi[1]};
    for (int k = 0; k < 4; k++) {
        GLdouble wx = 0, wy = 0, wz = 0;
        if (!gluUnProject(x[k], y[k], 0.5, modelview, projection, viewport, &wx, &wy, &wz))
            return false;
        corners[k] = TilePoint{(float)wx, (float)wy};
    }
    return true;
}

}  // namespace

ScreenPictureCache::ScreenPictureCache()
    : m_copies(new CopyPictures()), m_figures(new MovingCopyPictures()) {}

ScreenPictureCache::~ScreenPictureCache() = default;

void ScreenPictureCache::drawCopies(CHeeschBase* tile, float growth, const unsigned int textures[]) {
    if (!tile) return;
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    if (!manyCopies(tile) || !isPlaneScaleAndShift(m)) {
        // Copy by copy, every outline drawn again over all fills (not while
        // the tessellation grows), through the points that show.
        drawTessellation(tile, true, false, growth, textures, true, false, 0);
        if (growth != -1.0f) return;
        const float scale = currentPixelsPerUnit();
        const float width = tile->m_borderThickness;
        if (scale <= 0 || width == 0) {
            CTileDrawRepeater outlines(true, false, false);
            tile->tessellate(kIdentity, outlines);
            return;
        }
        OutlineRepeater outlines(keyTileOutline(tile, scale), width, tile->m_borderColor);
        tile->tessellate(kIdentity, outlines);
        glColor3f(0, 0, 0);
        glLineWidth(1);
        return;
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMultMatrixf(m);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Each copy's picture holds its outline over its fill, and a copy laid
    // later covers the earlier only where its own picture has pixels, so
    // the outlines shared by neighbours show as when every outline is drawn
    // again over all fills.
    drawTessellationFromPictures(tile, growth, textures, true, false, *m_copies);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    if (growth == -1.0f) layOutlinesAgain(tile);
}

void ScreenPictureCache::layOutlinesAgain(CHeeschBase* tile) {
    const float width = tile->m_borderThickness, scale = currentPixelsPerUnit();
    if (width == 0 || scale <= 0) return;
    const std::vector<TilePoint>& points = keyTileOutline(tile, scale);
    if (points.empty()) return;
    float lo[2] = {points[0].h, points[0].v}, hi[2] = {points[0].h, points[0].v};
    for (const TilePoint& p : points) {
        lo[0] = std::min(lo[0], p.h), hi[0] = std::max(hi[0], p.h);
        lo[1] = std::min(lo[1], p.v), hi[1] = std::max(hi[1], p.v);
    }
    const TilePoint bounds[4] = {{lo[0], lo[1]}, {hi[0], lo[1]}, {hi[0], hi[1]}, {lo[0], hi[1]}};
    OutlineRepeater outline(points, width, tile->m_borderColor);
    const bool laid = m_figures->begin();
    // Half the line, its dots and the smoothing's extra pixel.
    FigureRepeater copies(outline, *m_figures, laid, bounds, (int)std::ceil(std::fabs(width)) + 4);
    tile->tessellate(kIdentity, copies);
    if (laid) m_figures->end();
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void ScreenPictureCache::drawKeyTileOutline(CHeeschBase* tile, float width, const float rgb[3]) {
    if (!tile) return;
    refreshChangedTile(tile);
    if (width == 0) return;
    const float scale = currentPixelsPerUnit();
    if (scale <= 0) {
        drawTileOutline(width, false, rgb, tile, false);
        return;
    }
    const std::vector<TilePoint>& points = keyTileOutline(tile, scale);
    drawPointOutline(width, rgb, points.data(), (int)points.size());
}

const std::vector<TilePoint>& ScreenPictureCache::keyTileOutline(CHeeschBase* tile, float scale) {
    const CTileGeometry& record = tile->m_displayTile;
    return m_outline.ofRecord(record, recordChangeKey(record), scale);
}

void ScreenPictureCache::drawFigureInEveryCopy(CHeeschBase* tile, CTileRepeater& figure) {
    if (!tile) return;
    refreshChangedTile(tile);
    TilePoint bounds[4];
    const bool laid = manyCopies(tile) && figureBounds(tile, figure, bounds) && m_figures->begin();
    // Room for the figure's widest line about its vertices.
    FigureRepeater copies(figure, *m_figures, laid, bounds, 6);
    tile->tessellate(kIdentity, copies);
    if (laid) m_figures->end();
}

void ScreenPictureCache::invalidate() {
    m_copies->invalidate();
    m_outline.invalidate();
}

unsigned long ScreenPictureCache::picturesDrawn() const { return m_copies->picturesDrawn(); }
