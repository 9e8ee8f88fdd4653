#include "screens/LaserLayoutArt.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/CopyPictures.h"
#include "draw/CopyTransformScope.h"
#include "draw/FillStencilClip.h"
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

// Draws the art as a copy of the layout does (drawArt): its paths cut at
// the tile's outline, then its mirror copies, all of it kept inside the
// outline through the stencil by the fill list.
void drawArtOnce(CToolStack* art, CHeeschBase* tile, unsigned int fillList) {
    art->clipToolsToTile(tile);
    FillStencilClip inside(fillList);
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
    if (art) drawArtOnce(m_toolStack, tile, m_fillList);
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

    // A copy drawn on its own keeps its art inside its outline (drawArt);
    // the looks do the same, and then lie within the outline, which reaches
    // a little past the tile's bounds.  Where that copy would not clip its
    // art (no fill list, or no stencil to clip with), the art's reach is
    // unknown: the copies are drawn as they are, as they are with pictures
    // in the art, which are drawn at the window's pixels.
    if (withArt && (!m_bClipToCopies || !m_fillList || !fillClipTakesEffect() || !m_toolStack ||
                    m_toolStack->hasRasterTools()))
        return false;
    refreshChangedTile(tile);
    const float width = std::fabs(tile->m_borderThickness);
    float r[4];
    tile->getDisplayCopyBounds(r, 0, 0);
    const float margin = (4 + 2 * width) / texelsPerUnit;
    r[0] -= margin, r[1] -= margin, r[2] += margin, r[3] += margin;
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
    GLuint framebuffer = 0, stencil = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    if (withArt) {
        // The stencil the art is clipped through.
        glGenRenderbuffers(1, &stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_textureWidth, m_textureHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glPushAttrib(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glStencilMask(0xff);
        glClear(GL_COLOR_BUFFER_BIT | (withArt ? GL_STENCIL_BUFFER_BIT : 0));
        glPopAttrib();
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
    if (stencil) glDeleteRenderbuffers(1, &stencil);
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
