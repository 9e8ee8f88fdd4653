#include "screens/LaserLayoutArt.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/CopyPictures.h"
#include "draw/CopyTransformScope.h"
#include "draw/OutlineDetail.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tile/CTileRepeater.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"

namespace {

bool g_textureEnabled = true;
const int kMaxTextureSide = 2048;
// Room for the art's vertices in feedback mode; more art is drawn per copy.
const int kFeedbackFloats = 1 << 20;
// The feedback view: this many tile sizes (or tile units, the more) either
// side of the tile.  Art reaching its edge has no extent: it is drawn in
// each copy.
const float kFeedbackReach = 8, kFeedbackReachUnits = 4;
const int kFeedbackPixels = 8192;

// Draws the art as a copy of the layout does: clipped to the tile, then
// its mirror copies.
void drawArtOnce(CToolStack* art, CHeeschBase* tile) {
    art->clipToolsToTile(tile);
    art->drawTools(nullptr, false, 0, nullptr, nullptr);
    art->drawMirrorCopies(tile, false);
}

// Projection and model-view over the tile-unit rectangle r on a viewport
// of w x h pixels from (x, y), pushed; popState puts them back.
void pushState(const float r[4], int x, int y, int w, int h) {
    glPushAttrib(GL_VIEWPORT_BIT | GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT |
                 GL_POINT_BIT | GL_POLYGON_BIT | GL_SCISSOR_BIT);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glViewport(x, y, w, h);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(r[0], r[2], r[1], r[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void popState() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

}  // namespace

void CLaserLayoutArtRepeater::setTextureEnabled(bool on) { g_textureEnabled = on; }

CLaserLayoutArtRepeater::CLaserLayoutArtRepeater(const float frame[4], CToolStack* art,
                                                 CTessAttributeTable* attributes, bool greyOutline, int colorCount,
                                                 const float (*colors)[3], unsigned int fillList)
    : CTileArtWithAttributesRepeater(frame, art, attributes, greyOutline, colorCount, colors, fillList, false),
      m_toolStack(art) {}

bool CLaserLayoutArtRepeater::measureArtExtent(CToolStack* art, CHeeschBase* tile, float extent[4]) {
    if (!art || !tile || art->isEmpty() || art->hasRasterTools()) return false;
    float b[4];
    tile->getDisplayCopyBounds(b, 0, 0);
    const float size = std::max(std::max(b[2] - b[0], b[3] - b[1]), 1e-3f);
    const float reach = std::max(kFeedbackReach * size, kFeedbackReachUnits);
    const float view[4] = {b[0] - reach, b[1] - reach, b[2] + reach, b[3] + reach};
    // A shape wholly beyond the view leaves no vertex to see: its box tells.
    for (int i = 0; i < art->getToolCount(); i++) {
        CDrawTool* tool = art->getTool(i);
        if (!tool) continue;
        const float left = tool->getLeft(), top = tool->getTop();
        const float right = left + tool->getWidth(), bottom = top - tool->getHeight();
        if (std::min(left, right) < view[0] || std::max(left, right) > view[2] || std::min(top, bottom) < view[1] ||
            std::max(top, bottom) > view[3])
            return false;
    }
    static std::vector<GLfloat> buffer(kFeedbackFloats);
    // The viewport as large as OpenGL takes it: the finer, the closer the extent.
    GLint most[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, most);
    const int w = std::max(1, std::min(kFeedbackPixels, std::min(most[0], most[1])));
    pushState(view, 0, 0, w, w);
    glFeedbackBuffer(kFeedbackFloats, GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    drawArtOnce(art, tile);
    const GLint n = glRenderMode(GL_RENDER);
    popState();
    if (n <= 0) return false;  // nothing drawn, or more than the buffer holds
    // Window coordinates back to tile units.
    const float kx = (view[2] - view[0]) / w, ky = (view[3] - view[1]) / w;
    bool any = false;
    auto add = [&](const GLfloat* v) {
        const float x = view[0] + v[0] * kx, y = view[1] + v[1] * ky;
        if (!any) extent[0] = extent[2] = x, extent[1] = extent[3] = y, any = true;
        extent[0] = std::min(extent[0], x), extent[2] = std::max(extent[2], x);
        extent[1] = std::min(extent[1], y), extent[3] = std::max(extent[3], y);
    };
    for (GLint i = 0; i < n;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        int vertices = 0;
        switch (token) {
            case GL_POINT_TOKEN: vertices = 1; break;
            case GL_LINE_TOKEN: case GL_LINE_RESET_TOKEN: vertices = 2; break;
            case GL_POLYGON_TOKEN:
                if (i >= n) return false;
                vertices = static_cast<int>(buffer[i++]);
                break;
            case GL_PASS_THROUGH_TOKEN: i++; continue;
            default: return false;  // pictures and text: no extent from their vertices
        }
        if (vertices < 0 || i + 2 * vertices > n) return false;
        for (int k = 0; k < vertices; k++, i += 2) add(&buffer[i]);
    }
    const float px = 2 * kx;
    if (any && (extent[0] < view[0] + px || extent[1] < view[1] + px || extent[2] > view[2] - px ||
                extent[3] > view[3] - px))
        return false;  // cut by the view: the art reaches further
    return any;
}

// ---- the looks' texture -------------------------------------------------------------------

int CLaserLayoutArtRepeater::lookOf(CHeeschBase* tile, int block, int copy) const {
    const int a = m_pAttributes ? m_pAttributes->getAttribute(block, copy) : -1;
    const bool fill = ((a == 1 && m_bUseColors) || a == 2) && m_fillList && m_pArt;
    // An empty drawing draws nothing: such a look is its fill and outline.
    const bool art = (a == 1 || a == 3) && m_pArt && !m_pArt->isEmpty();
    const bool outline = a == 1 || a == 2;
    if (!fill && !art && !outline) return -1;
    const int slot = fill ? copyColourSlot(tile, copy) : -1;
    return ((slot + 1) * 2 + (art ? 1 : 0)) * 2 + (outline ? 1 : 0);
}

void CLaserLayoutArtRepeater::drawLookContent(CHeeschBase* tile, int look) const {
    const bool outline = look % 2 != 0, art = (look / 2) % 2 != 0;
    const int slot = look / 4 - 1;
    if (slot >= 0) fillCopy(m_colors[slot]);
    if (art) drawArtOnce(m_toolStack, tile);
    if (outline) drawTileOutline(tile->m_borderThickness, false, tile->m_borderColor, tile, false);
}

bool CLaserLayoutArtRepeater::prepareTextures(CHeeschBase* tile, const Matrix3x3 layout, float texelsPerUnit) {
    if (!g_textureEnabled || !tile || !(texelsPerUnit > 0) || !GLEW_VERSION_3_0) return false;
    // The looks the visible copies have, and how many copies have one.
    struct Census : CTileRepeater {
        const CLaserLayoutArtRepeater* self;
        bool used[kLookCount] = {};
        int copies = 0;
        explicit Census(const CLaserLayoutArtRepeater* s) : self(s) {}
        void repeatTile(const Matrix3x3, int block, int copy, CHeeschBase* t) override {
            const int look = self->lookOf(t, block, copy);
            if (look >= 0) used[look] = true, copies++;
        }
    } census(this);
    tile->tessellate(layout, census);
    int looks = 0;
    bool withArt = false;
    for (int k = 0; k < kLookCount; k++)
        if (census.used[k]) looks++, withArt |= (k / 2) % 2 != 0;
    // Each look costs one drawing of its own: with few copies a look, the
    // copies are drawn as they are.
    if (looks == 0 || census.copies < 2 * looks) return false;

    // The outline reaches a little past the tile's bounds, wide art lines
    // past their vertices.
    refreshChangedTile(tile);
    const float width = std::fabs(tile->m_borderThickness);
    float r[4];
    tile->getDisplayCopyBounds(r, 0, 0);
    const float outlineMargin = (4 + 2 * width) / texelsPerUnit, artMargin = 6 / texelsPerUnit;
    r[0] -= outlineMargin, r[1] -= outlineMargin, r[2] += outlineMargin, r[3] += outlineMargin;
    if (withArt) {
        float e[4];
        if (!measureArtExtent(m_toolStack, tile, e)) return false;
        r[0] = std::min(r[0], e[0] - artMargin), r[1] = std::min(r[1], e[1] - artMargin);
        r[2] = std::max(r[2], e[2] + artMargin), r[3] = std::max(r[3], e[3] + artMargin);
    }
    // The looks in a grid of cells a texel apart.
    const int w = static_cast<int>(std::ceil((r[2] - r[0]) * texelsPerUnit));
    const int h = static_cast<int>(std::ceil((r[3] - r[1]) * texelsPerUnit));
    if (w < 1 || h < 1 || w + 1 > kMaxTextureSide) return false;
    const int columns = std::min(looks, kMaxTextureSide / (w + 1));
    const int rows = (looks + columns - 1) / columns;
    if (rows * (h + 1) > kMaxTextureSide) return false;
    r[2] = r[0] + w / texelsPerUnit;
    r[3] = r[1] + h / texelsPerUnit;
    std::copy(r, r + 4, m_region);
    m_textureWidth = columns * (w + 1);
    m_textureHeight = rows * (h + 1);
    m_cellWidth = w, m_cellHeight = h;

    GLint oldFramebuffer = 0, oldTexture = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &oldFramebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
    glGenTextures(1, &m_texture);
    allocatePictureTexture(m_texture, m_textureWidth, m_textureHeight);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        int cell = 0;
        for (int look = 0; look < kLookCount; look++) {
            m_cellOf[look] = -1;
            if (!census.used[look]) continue;
            m_cellOf[look] = cell;
            pushState(m_region, (cell % columns) * (w + 1), (cell / columns) * (h + 1), w, h);
            drawLookContent(tile, look);
            popState();
            cell++;
        }
        m_columns = columns;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(oldFramebuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldTexture));
    glDeleteFramebuffers(1, &framebuffer);
    if (!complete) {
        glDeleteTextures(1, &m_texture);
        m_texture = 0;
    }
    return m_texture != 0;
}

void CLaserLayoutArtRepeater::drawLook(int cell) {
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const float* r = m_region;
    const int x = (cell % m_columns) * (m_cellWidth + 1), y = (cell / m_columns) * (m_cellHeight + 1);
    const float s0 = static_cast<float>(x) / m_textureWidth, s1 = static_cast<float>(x + m_cellWidth) / m_textureWidth;
    const float t0 = static_cast<float>(y) / m_textureHeight, t1 = static_cast<float>(y + m_cellHeight) / m_textureHeight;
    glBegin(GL_QUADS);
    glTexCoord2f(s0, t0), glVertex2f(r[0], r[1]);
    glTexCoord2f(s1, t0), glVertex2f(r[2], r[1]);
    glTexCoord2f(s1, t1), glVertex2f(r[2], r[3]);
    glTexCoord2f(s0, t1), glVertex2f(r[0], r[3]);
    glEnd();
    glPopAttrib();
    glColor3f(0, 0, 0);
    m_texturedCopies++;
}

CLaserLayoutArtRepeater::~CLaserLayoutArtRepeater() {
    if (m_texture) glDeleteTextures(1, &m_texture);
}

// ---- the walk -----------------------------------------------------------------------------

void CLaserLayoutArtRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) {
    if (!tile) return;
    if (m_texture) {
        const int look = lookOf(tile, block, copy);
        if (look >= 0 && m_cellOf[look] >= 0) {
            CopyTransformScope place(copyMatrix);
            drawLook(m_cellOf[look]);
            return;
        }
    }
    const int a = m_pAttributes ? m_pAttributes->getAttribute(block, copy) : -1;
    CopyTransformScope place(copyMatrix);
    if (((a == 1 && m_bUseColors) || a == 2) && m_fillList && m_pArt) fillCopy(m_colors[copyColourSlot(tile, copy)]);
    if ((a == 1 || a == 3) && m_pArt) drawArt(true, tile);
    if (a == 1 || a == 2) {
        drawTileOutline(tile->m_borderThickness, false, tile->m_borderColor, tile, false);
    } else if (a != 8 && m_bGreyOutline) {
        const float grey[3] = {0.9f, 0.9f, 0.9f};
        drawTileOutline(1.0f, false, grey, tile, false);
    }
}

// ---- the clipped outlines -----------------------------------------------------------------

CLaserClippedOutlineRepeater::CLaserClippedOutlineRepeater(const CRectF& clipRect, CHeeschBase* tile,
                                                           OutlineDetail& detail, float pixelsPerUnit)
    : m_clipRect(clipRect) {
    if (!tile || !(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) return;
    const CTileGeometry& record = tile->m_displayTile;
    const std::vector<TilePoint>& points = detail.ofRecord(record, recordChangeKey(record), pixelsPerUnit);
    const std::vector<int>& vertices = detail.keptAt();
    if (points.empty() || vertices.empty()) return;
    // The closed outline cut at its vertices into one strip an edge, each
    // ending on the next edge's vertex, as the edges are drawn one by one.
    for (size_t k = 0; k < vertices.size(); k++) {
        const int from = vertices[k];
        const int to = k + 1 < vertices.size() ? vertices[k + 1] : (int)points.size();
        m_stripStart.push_back((int)m_points.size());
        m_points.insert(m_points.end(), points.begin() + from, points.begin() + to);
        m_points.push_back(points[k + 1 < vertices.size() ? (size_t)to : (size_t)vertices[0]]);
    }
    m_stripStart.push_back((int)m_points.size());
    m_bFullDetail = false;
}

int CLaserClippedOutlineRepeater::getPointsPerCopy() const { return (int)m_points.size(); }

void CLaserClippedOutlineRepeater::repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) {
    (void)block;
    (void)copy;
    if (!tile) return;
    const CRectF& r = m_clipRect;
    glColor3f(0.9f, 0, 0);
    if (m_bFullDetail) {
        drawClippedRecordOutline(copyMatrix, tile->m_displayTile, r.left, r.bottom, r.right, r.top);
    } else {
        for (size_t k = 0; k + 1 < m_stripStart.size(); k++)
            drawClippedPolyline(copyMatrix, &m_points[(size_t)m_stripStart[k]], m_stripStart[k + 1] - m_stripStart[k],
                                r.left, r.bottom, r.right, r.top);
    }
    glColor3f(0, 0, 0);
}
