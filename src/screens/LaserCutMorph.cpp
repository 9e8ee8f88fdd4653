// The laser-cut screen's morphing: a second (morph) tile laid over the
// layout with its own attributes and anchor sets, the morph paths, the live
// preview of the morphed export edges with its animation, and centring on
// what the export cuts.
#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/AppMain.h"
#include "app/FileCommands.h"
#include "app/TessellationFile.h"
#include "base/ViewMapping.h"
#include "draw/CAnimationTimer.h"
#include "draw/CTileArtRepeater.h"
#include "draw/CTransformColorMaps.h"
#include "draw/CopyPictures.h"
#include "draw/EdgeListDrawing.h"
#include "draw/OutlineDetail.h"
#include "export/ExportRepeaters.h"
#include "draw/TextHelpers.h"
#include "draw/TileRepeats.h"
#include "tile/CMorphEdgeLists.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/PlatformDialogs.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/LaserLayoutArt.h"
#include "screens/MorphPathsFile.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "ui/CMyButton.h"

namespace {

template <typename T>
void appendBytes(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Appends every copy the walk visits: its block, copy and matrix.
class CWalkKey : public CTileRepeater {
public:
    explicit CWalkKey(std::string& key) : m_key(key) {}
    void repeatTile(const Matrix3x3 m, int block, int copy, CHeeschBase*) override {
        appendBytes(m_key, block);
        appendBytes(m_key, copy);
        m_key.append(reinterpret_cast<const char*>(m), sizeof(Matrix3x3));
    }

private:
    std::string& m_key;
};

// Whether the copy index names a copy the record holds.
bool recorded(const CInverseRepeater* record, int i) { return record && i >= 0 && i < record->getCount(); }

void appendAnchors(std::string& key, const CInverseRepeater* record, const int* anchors, int count) {
    appendBytes(key, count);
    for (int a = 0; a < count; a++) {
        appendBytes(key, anchors[a]);
        Matrix3x3 m = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        if (recorded(record, anchors[a])) record->getCopyMatrix(anchors[a], m);
        appendBytes(key, m);
    }
}

void appendTile(std::string& key, CHeeschBase* tile) {
    appendBytes(key, tile);
    if (!tile) return;
    appendBytes(key, tile->m_masterTile);
    appendBytes(key, *tile->getDisplayTile());
    appendBytes(key, tile->m_bMorphPathMode);
    const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    CWalkKey walk(key);
    tile->tessellate(identity, walk);
}

// The window pixels (x, y, width, height) the rectangle covers under the
// current view, within the viewport; false when it covers none.
bool windowPixels(const float rect[4], int out[4]) {
    GLint viewport[4];
    GLdouble model[16], projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    double x[2], y[2], z = 0;
    if (!gluProject(rect[0], rect[1], 0, model, projection, viewport, &x[0], &y[0], &z) ||
        !gluProject(rect[2], rect[3], 0, model, projection, viewport, &x[1], &y[1], &z))
        return false;
    const int x0 = std::max((int)std::floor(std::min(x[0], x[1])), (int)viewport[0]);
    const int y0 = std::max((int)std::floor(std::min(y[0], y[1])), (int)viewport[1]);
    const int x1 = std::min((int)std::ceil(std::max(x[0], x[1])), (int)(viewport[0] + viewport[2]));
    const int y1 = std::min((int)std::ceil(std::max(y[0], y[1])), (int)(viewport[1] + viewport[3]));
    if (x1 <= x0 || y1 <= y0) return false;
    out[0] = x0, out[1] = y0, out[2] = x1 - x0, out[3] = y1 - y0;
    return true;
}

bool g_morphPreviewRenewal = true;

// Makes (or remakes at a new size) the framebuffer of an RGBA texture and a
// depth and stencil buffer (the fill marks the copies in the stencil) of
// w x h pixels; false when it cannot be completed.
bool makePreviewFramebuffer(GLuint& framebuffer, GLuint& texture, GLuint& stencil, int size[2], int w, int h) {
    if (framebuffer && size[0] == w && size[1] == h) return true;
    GLint oldFramebuffer = 0, oldTexture = 0, oldRenderbuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFramebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRenderbuffer);
    if (!texture) glGenTextures(1, &texture);
    allocatePictureTexture(texture, w, h);
    if (!stencil) glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    if (!framebuffer) glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)oldFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, (GLuint)oldRenderbuffer);
    glBindTexture(GL_TEXTURE_2D, (GLuint)oldTexture);
    size[0] = complete ? w : 0, size[1] = complete ? h : 0;
    return complete;
}

void deletePreviewFramebuffer(GLuint& framebuffer, GLuint& texture, GLuint& stencil, int size[2]) {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (stencil) glDeleteRenderbuffers(1, &stencil);
    if (texture) glDeleteTextures(1, &texture);
    framebuffer = texture = stencil = 0;
    size[0] = size[1] = 0;
}

}  // namespace

// ---- the morph tile ----------------------------------------------------------------------------

bool CMuseumLaserCutScreen::loadMorphTile() {
    std::string path, name;
    if (!chooseFileToOpen(path, name)) return false;
    return loadMorphTileFrom(path);
}

bool CMuseumLaserCutScreen::loadMorphTileFrom(const std::string& path) {
    // The file is read beside the design, never into it: the design, its
    // name and its unsaved changes stay as they are.
    TessellationDocument doc;
    const bool read = isTessellationFileName(path)
                          ? readTessellationDocument(path.c_str(), doc, false, colorVariants)
                          : importVellicorTile(path.c_str(), doc);
    if (!read || !doc.tile) return false;
    clearMorphTile();
    m_morphTile = doc.tile.release();
    m_morphDrawing = doc.tools ? doc.tools.release() : new CToolStack();
    m_morphAttributeTable = new CTessAttributeTable();
    m_morphTile->updateTile();
    m_morphPreviewKey.clear();
    return true;
}

void CMuseumLaserCutScreen::clearMorphTile() {
    delete m_morphAttributeTable;
    m_morphAttributeTable = nullptr;
    delete m_morphTile;
    m_morphTile = nullptr;
    delete m_morphDrawing;
    m_morphDrawing = nullptr;
    // Its anchors named copies of the tile that went.
    m_numMorphAnchors0 = m_numMorphAnchors1 = 0;
    if (m_morphCopyRecord) m_morphCopyRecord->clear();
    m_morphPreviewKey.clear();
}

void CMuseumLaserCutScreen::releaseMorphState() {
    clearMorphTile();
    delete m_morphCopyRecord;
    m_morphCopyRecord = nullptr;
    delete m_morphTimer;
    m_morphTimer = nullptr;
    delete m_morphPaths;
    m_morphPaths = nullptr;
    forgetMorphPreview();
}

void CMuseumLaserCutScreen::forgetMorphPreview() {
    delete m_morphPreviewLists;
    m_morphPreviewLists = nullptr;
    m_morphPreviewKey.clear();
    m_bMorphPreviewPictureKept = false;
    deletePreviewFramebuffer(m_morphPreviewFramebuffer, m_morphPreviewTexture, m_morphPreviewStencil,
                             m_morphPreviewTextureSize);
}

void CMuseumLaserCutScreen::setMorphPreviewRenewal(bool on) { g_morphPreviewRenewal = on; }

// ---- keys and presses -------------------------------------------------------------------------

bool CMuseumLaserCutScreen::morphKey(int key) {
    switch (key) {
        case '&':
            if (m_morphTile)
                clearMorphTile();
            else
                loadMorphTile();
            break;
        case '0': m_bPickAnchor0 = true; break;
        case '1': m_bPickAnchor1 = true; break;
        case '?':
            if (m_morphTimer) {
                delete m_morphTimer;
                m_morphTimer = nullptr;
            } else {
                m_morphTimer = new CAnimationTimer(0, 1, 0.02f, CAnimationTimer::kPingPong, 30, 500, true, false,
                                                   CAnimationTimer::kNoIntegerPause);
            }
            m_bMorphAnimating = m_morphTimer != nullptr;
            break;
        case 'k':
            clearAnchors();
            if (m_morphTimer) morphKey('?');
            break;
        case 'R': {
            if (m_morphPaths) {
                delete m_morphPaths;
                m_morphPaths = nullptr;
            } else {
                std::string path, name;
                if (chooseFileToOpen(path, name, platform::FileKind::Text)) {
                    m_morphPaths = morph_paths::readMorphPathsFile(path);
                    if (!m_morphPaths) {
                        const std::string text = "The morph paths file " + path +
                                                 " was not read: it is not a morph paths file or it is damaged.";
                        showMessage("Read Morph Paths", text.c_str());
                    }
                }
                // Set also when nothing was read, so that the next paths
                // read are used at once.
                m_bUseMorphPaths = true;
            }
            m_morphPreviewKey.clear();
            break;
        }
        case 'm': m_bUseMorphPaths = !m_bUseMorphPaths; break;
        case 'V':
            if (CHeeschBase* tile = m_manager->getCurrentTile()) tile->m_bMorphPathMode = !tile->m_bMorphPathMode;
            break;
        case ';': {
            float c[2];
            if (getExportCentre(m_manager->getCurrentTile(), m_attributeTable, c)) centreLayoutOn(c);
            break;
        }
        default: return false;
    }
    postRedisplay();
    return true;
}

bool CMuseumLaserCutScreen::morphMouseDown(float x, float y, int modifiers) {
    if (!insideContent(x, y) || !m_morphAttributeTable || !m_morphTile) return false;
    const int i = findCopyAtPoint(x, y, m_morphTile, m_morphCopyRecord);
    if (i < 0) return false;
    int block = 0, copy = 0;
    m_morphCopyRecord->getBlockAndTile(i, block, copy);
    const bool shift = modifiers & 1, ctrl = modifiers & 2;
    if (m_bPickAnchor0 || m_bPickAnchor1) {
        // A full set takes no more; the pick is used up all the same.
        const bool set0 = m_bPickAnchor0;
        (set0 ? m_bPickAnchor0 : m_bPickAnchor1) = false;
        int& count = set0 ? m_numMorphAnchors0 : m_numMorphAnchors1;
        if (count < kMaxAnchors) (set0 ? m_morphAnchors0 : m_morphAnchors1)[count++] = i;
    } else if (shift || ctrl) {
        const int v = m_morphAttributeTable->getAttribute(block, copy);
        const int next = (v == 1 || v == 2 || v == 3) ? 0 : (shift && ctrl) ? 3 : shift ? 1 : 2;
        m_morphAttributeTable->setAttribute(block, copy, next);
    } else {
        return false;
    }
    postRedisplay();
    return true;
}

bool CMuseumLaserCutScreen::tickMorphTimer() { return !m_bPaused && m_morphTimer && m_morphTimer->tick(); }

// ---- display ----------------------------------------------------------------------------------

void CMuseumLaserCutScreen::prepareMorphTile(const float view[4]) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!m_morphTile || !tile) return;
    if (m_morphTile->m_bGeometryChanged) m_morphTile->updateTile();
    m_morphTile->computeVisibleTiles(view[0], view[1], view[2], view[3], m_bCutWholeTilesOnly);
    // The morph tile's first three vertices onto the current tile's; a morph
    // tile whose first vertices lie on a line has no such map and stays put.
    TilePoint from[3], to[3];
    for (int k = 0; k < 3; k++) {
        from[k] = m_morphTile->m_masterTile.edges[k][0];
        to[k] = tile->m_masterTile.edges[k][0];
    }
    Matrix3x3 m;
    matrixFromThreePoints(from, to, m);
    bool finite = true;
    for (float v : m) finite = finite && std::isfinite(v);
    const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::memcpy(m_morphMatrix, finite ? m : identity, sizeof(Matrix3x3));
}

bool CMuseumLaserCutScreen::drawMorphLayout(CHeeschBase* tile, CToolStack* drawing, const float view[4],
                                            int colorCount, const float (*colors)[3]) {
    if (!m_attributeTable || m_numAnchors0 <= 0 || m_numAnchors1 <= 0) return false;
    drawAnchorLabels(tile);
    glLineWidth(2);
    glColor3f(0, 0, 0);
    drawMorphPreview(tile, m_attributeTable, true);
    // Only the art goes over the preview: the copies' own fills and
    // outlines would hide the morphed edges.
    CTileArtWithAttributesRepeater art(view, drawing, m_attributeTable, true, colorCount, colors,
                                       getTileDisplayList(), true);
    art.setSkipRaster(false);
    tile->tessellate(m_layoutMatrix, art);
    glLineWidth(1);
    if (m_morphTimer) drawMorphSlider();
    mp_paneButtons[kCancelMorphButton]->setEnabled(true);
    return true;
}

void CMuseumLaserCutScreen::drawMorphSlider() {
    const float s = view_cm_scale;
    const float* r = m_materialRect;
    const float u = 1 - m_morphTimer->getValue();
    const float length = ((r[2] - r[0]) - 4 * s) * u;
    // The material's far edge from the caption is its top on this screen.
    const float y = r[1] + s / 2;
    glColor3f(0, 0, 0);
    glLineWidth(3);
    glBegin(GL_LINES);
    glVertex2f(r[0] + s / 2, y);
    glVertex2f(r[0] + s / 2 + length, y);
    glEnd();
    glLineWidth(1);
    char text[32];
    std::snprintf(text, sizeof text, "t=%0.2f", u);
    drawMultilineString(text, r[0] + s / 2 + length, y, 5, s / 2);
}

void CMuseumLaserCutScreen::drawMorphTile(const float view[4]) {
    if (!m_morphTile) return;
    Matrix3x3 j;
    multiplyMatrix(m_layoutMatrix, m_morphMatrix, j);
    if (m_numMorphAnchors0 <= 0 || m_numMorphAnchors1 <= 0) {
        // Grey outlines: its copies must show before any is marked, to be
        // picked and marked at all.
        CTileArtWithAttributesRepeater art(view, m_morphDrawing, m_morphAttributeTable, true, 0, nullptr, 0, false);
        art.setSkipRaster(false);
        m_morphTile->tessellate(j, art);
    }
    if (!m_morphCopyRecord) m_morphCopyRecord = new CInverseRepeater();
    m_morphCopyRecord->clear();
    m_morphTile->tessellate(j, *m_morphCopyRecord);
}

void CMuseumLaserCutScreen::drawMorphPreview(CHeeschBase* tile, CTessAttributeTable* table, bool fill) {
    if (!tile) return;
    // Gathering the edges (a search for the shared edge at every edge) and
    // morphing them is far more than a tick's work for long edges: the
    // lists are kept while what they are made from stays the same.
    padMorphEdgePairs(*tile, m_morphTile);
    std::string key;
    appendTile(key, tile);
    appendTile(key, m_morphTile);
    appendBytes(key, m_morphMatrix);
    appendBytes(key, m_layoutMatrix);
    appendBytes(key, m_morphQ);
    appendBytes(key, m_morphAlgorithm);
    appendBytes(key, m_bUseMorphPaths);
    appendBytes(key, m_morphPaths);
    const bool animating = m_morphTimer != nullptr;
    appendBytes(key, animating);
    appendBytes(key, table);
    if (table) appendBytes(key, table->attribute);
    if (m_morphAttributeTable) appendBytes(key, m_morphAttributeTable->attribute);
    appendAnchors(key, m_copyRecord, m_anchors0, m_numAnchors0);
    appendAnchors(key, m_copyRecord, m_anchors1, m_numAnchors1);
    appendAnchors(key, m_morphCopyRecord, m_morphAnchors0, m_numMorphAnchors0);
    appendAnchors(key, m_morphCopyRecord, m_morphAnchors1, m_numMorphAnchors1);
    // What the drawing adds: the fill and the copies' colours, as the
    // layout shows them.
    appendBytes(key, fill);
    float colours[6][3] = {};
    const int colourCount = m_bShowColors ? m_manager->getCurrentTileColors(colours) : 0;
    appendBytes(key, colourCount);
    appendBytes(key, colours);
    appendBytes(key, tile->m_copyColor);
    // Where on the window it goes.
    GLint viewport[4];
    GLfloat model[16], projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_MODELVIEW_MATRIX, model);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    appendBytes(key, viewport);
    appendBytes(key, model);
    appendBytes(key, projection);
    appendBytes(key, m_contentRect);
    const float weight = m_morphTimer ? m_morphTimer->getValue() : 0;
    bool redraw = false;
    if (!m_morphPreviewLists || key != m_morphPreviewKey) {
        delete m_morphPreviewLists;
        m_morphPreviewLists = buildExportEdgeLists(tile, table);
        m_morphPreviewKey = m_morphPreviewLists ? key : std::string();
        m_morphPreviewBuilds++;
        redraw = true;
    } else if (m_morphTimer && m_morphPreviewLists->getMinMorphWeight() != weight) {
        // The animation moves only the least weight: the gathered edges
        // stay, the morphed copies are made again.
        m_morphPreviewLists->setMinMorphWeight(weight);
        if (m_morphPaths && m_bUseMorphPaths) m_morphPreviewLists->computeMorphedEdgesAlongPaths(m_morphPaths, *tile);
        redraw = true;
    }
    if (!m_morphPreviewLists) return;
    // Filling and drawing every copy's long outline is still several
    // milliseconds: what the preview drew is kept as a picture and laid
    // again while nothing changes.  Drawn with blending, a picture on a
    // clear background would not be the same pixels: then it is drawn.
    int r[4];
    const bool keep = GLEW_VERSION_3_0 && !glIsEnabled(GL_BLEND) && windowPixels(m_contentRect, r);
    if (!keep) {
        m_bMorphPreviewPictureKept = false;
        drawMorphPreviewEdges(tile, fill, colours, colourCount);
        return;
    }
    if (m_bMorphPreviewPictureKept && std::memcmp(r, m_morphPreviewRect, sizeof r) != 0) redraw = true;
    if (!g_morphPreviewRenewal && m_bMorphPreviewPictureKept) redraw = false;
    if (redraw || !m_bMorphPreviewPictureKept) {
        m_bMorphPreviewPictureKept = false;
        if (!makePreviewFramebuffer(m_morphPreviewFramebuffer, m_morphPreviewTexture, m_morphPreviewStencil,
                                    m_morphPreviewTextureSize, r[2], r[3])) {
            drawMorphPreviewEdges(tile, fill, colours, colourCount);
            return;
        }
        // Drawn into the picture as into the window: the same matrices,
        // the viewport (and scissor box) moved by the rectangle's corner.
        GLint oldFramebuffer = 0, viewport[4], scissor[4];
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &oldFramebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissor);
        glPushAttrib(GL_VIEWPORT_BIT | GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, m_morphPreviewFramebuffer);
        glViewport(viewport[0] - r[0], viewport[1] - r[1], viewport[2], viewport[3]);
        glScissor(scissor[0] - r[0], scissor[1] - r[1], scissor[2], scissor[3]);
        // Every channel written: the alpha tells which pixels it drew.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        drawMorphPreviewEdges(tile, fill, colours, colourCount);
        glBindFramebuffer(GL_FRAMEBUFFER, (GLuint)oldFramebuffer);
        glPopAttrib();
        std::memcpy(m_morphPreviewRect, r, sizeof r);
        m_bMorphPreviewPictureKept = true;
    }
    // Only the pixels the picture drew.
    layPictureOnWindow(m_morphPreviewTexture, m_morphPreviewRect, m_morphPreviewRect, true);
    glColor3f(0, 0, 0);
}

void CMuseumLaserCutScreen::drawMorphPreviewEdges(CHeeschBase* tile, bool fill, const float (*colours)[3],
                                                  int colourCount) {
    const float magenta[3] = {1, 0, 1};
    glColor3fv(magenta);
    // Through the stencil: triangulating every copy's outline again at
    // every step of the animation was most of its frame.  The edges drawn
    // next in lines of width 2 hide a quarter pixel either side of them, and
    // the fill need not be exact there.
    GLfloat lineWidth = 1;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    const float hidden = lineWidth >= 2 && !glIsEnabled(GL_LINE_SMOOTH) ? 0.25f : 0;
    // Edges of hundreds of points a few dozen pixels long: their level of
    // detail at the layout's scale is filled and drawn.
    EdgeListDetail detail;
    detail.make(*m_morphPreviewLists, currentPixelsPerUnit() * std::fabs(m_layoutScale));
    if (fill)
        fillEdgeListBlocksByStencil(m_layoutMatrix, *m_morphPreviewLists, detail, *tile, colours, colourCount,
                                    magenta, hidden);
    glColor3f(0, 0, 0);
    drawEdgeLists(m_layoutMatrix, detail);
    glColor3f(0, 0, 0);
}

// ---- centring ---------------------------------------------------------------------------------

bool CMuseumLaserCutScreen::getExportCentre(CHeeschBase* tile, CTessAttributeTable* table, float centre[2]) {
    if (!tile || !table) return false;
    if (m_numAnchors0 <= 0 || m_numAnchors1 <= 0) {
        float b[4];
        if (!getTessellationBounds(b)) return false;
        centre[0] = (b[0] + b[2]) / 2, centre[1] = (b[1] + b[3]) / 2;
        return true;
    }
    std::unique_ptr<CMorphEdgeLists> lists(buildExportEdgeLists(tile, table));
    if (!lists || lists->getNumberOfEdges() == 0) return false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    lists->getExtent(minX, minY, maxX, maxY);
    if (!(minX <= maxX && minY <= maxY)) return false;
    centre[0] = (minX + maxX) / 2, centre[1] = (minY + maxY) / 2;
    return true;
}
