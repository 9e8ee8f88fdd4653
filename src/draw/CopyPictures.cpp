#include "draw/CopyPictures.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "draw/ArtTextures.h"
#include "draw/LaidPolygon.h"
#include "draw/TileFill.h"
#include "draw/TileOutline.h"
#include "tile/heesch_base.h"

namespace {

// Room around the outline's points for half its width, its dots and the
// smoothing's extra pixel.
int marginPixels(float thickness) { return (int)std::ceil(std::fabs(thickness)) + 4; }

// Texels across a window pixel in the copies' pictures (CopyPictures.h).
const int kFineScale = 2;
// A smoothed wide line or large dot covers about a pixel past its edges
// whatever its width; drawn at twice the scale and laid at the screen's,
// that fringe covers half as much of the screen.  The picture's lines and
// dots are drawn wider by these many texels, so that a copy's outline
// covers what the outline drawn on the screen covers, within a pixel
// (found by comparing whole frames of every type drawn both ways).
const float kFineLineExtra = 2.5f;
const float kFineDotExtra = 3.0f;

bool anyEnabled(std::initializer_list<GLenum> caps) {
    for (GLenum cap : caps)
        if (glIsEnabled(cap)) return true;
    return false;
}

// The GL state a picture is drawn in and put back after it.
struct SavedDrawingState {
    GLint framebuffer = 0, viewport[4] = {0, 0, 0, 0}, texture = 0, scissorBox[4] = {0, 0, 0, 0};
    GLfloat projection[16], modelview[16], clear[4], colour[4];
    GLboolean scissor = GL_FALSE;

    SavedDrawingState() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        glGetFloatv(GL_CURRENT_COLOR, colour);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    ~SavedDrawingState() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (GLuint)framebuffer);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(modelview);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glColor4fv(colour);
        glBindTexture(GL_TEXTURE_2D, (GLuint)texture);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
    }
};

// The texel (blue, green, red, fourth byte) that every texel of an art
// texture shows when its image is one colour (looked at once for each
// change of the art); null for any other texture.
const unsigned char* oneColourArtTexel(GLuint name) {
    static unsigned long generation = 0;
    static int known[kArtTextureCount] = {};  // 0 not looked at, 1 one colour, 2 not
    if (generation != artTextureGeneration()) {
        generation = artTextureGeneration();
        std::fill(known, known + kArtTextureCount, 0);
    }
    for (int k = 0; k < kArtTextureCount; k++) {
        if (artTextureNames[k] != name) continue;
        const unsigned char* p = artTexturePixels[k];
        if (!known[k]) {
            bool same = p != nullptr;
            const size_t texels = (size_t)kArtTextureSize * kArtTextureSize;
            for (size_t i = 1; same && i < texels; i++) same = std::equal(p, p + 4, p + 4 * i);
            known[k] = same ? 1 : 2;
        }
        return known[k] == 1 ? p : nullptr;
    }
    return nullptr;
}

bool isArtTexture(GLuint name) {
    return name != 0 && std::find(artTextureNames, artTextureNames + kArtTextureCount, name) !=
                            artTextureNames + kArtTextureCount;
}

// True when every texel of the texture has one colour, so that any texture
// coordinates give a fill the same pixels: no texture, a texture of one
// texel, or an art texture whose image is one colour.  The bound texture is
// the one asked about.
bool isOneColourTexture(GLuint name) {
    if (name == 0) return true;
    if (isArtTexture(name)) return oneColourArtTexel(name) != nullptr;
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    return width == 1 && height == 1;
}

// Clear texels between the cells of the shared picture texture, so that a
// turned copy's nearest texel at its picture's edge is never a neighbour's.
const int kCellGap = 2;

// Lays a whole picture over the rectangle (x0, y0, x1, y1), through the
// alpha test the caller has set, and leaves texturing and that test off.
void layPicture(GLuint texture, const float rect[4]) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(rect[0], rect[1]);
    glTexCoord2f(1, 0);
    glVertex2f(rect[2], rect[1]);
    glTexCoord2f(1, 1);
    glVertex2f(rect[2], rect[3]);
    glTexCoord2f(0, 1);
    glVertex2f(rect[0], rect[3]);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
}

// Whether p lies within kPlaceDriftPixels of kept on the screen, a and c
// the view's pixels per world unit across and up (a mapping's [0] and [2]).
bool samePlace(const TilePoint& kept, const TilePoint& p, double a, double c) {
    return std::fabs(a * ((double)p.h - kept.h)) <= kPlaceDriftPixels &&
           std::fabs(c * ((double)p.v - kept.v)) <= kPlaceDriftPixels;
}

}  // namespace

TilePoint alignedCopyTranslation(const float m[16], const TilePoint& t, const float mapping[4],
                                 const float translation[2]) {
    // The linear part, each entry 0 or +-1 within rounding.
    float l[4] = {m[0], m[4], m[1], m[5]};
    for (float& v : l) {
        if (std::fabs(v) < 1e-5f) v = 0;
        else if (std::fabs(std::fabs(v) - 1) < 1e-5f) v = v > 0 ? 1.0f : -1.0f;
        else return t;
    }
    const double a = mapping[0], b = mapping[1], c = mapping[2], d = mapping[3];
    if (a == 0 || c == 0) return t;
    const bool swaps = l[1] != 0 || l[2] != 0;
    if (swaps && std::fabs(std::fabs(a) - std::fabs(c)) > 1e-4 * std::fabs(a)) return t;
    // Pixel lines of the picture are where a (x + tx) + b and c (y + ty) + d
    // are whole; the copy's map takes them onto pixel lines when these
    // remainders are whole too.
    const double gx = a * translation[0] + b, gy = c * translation[1] + d;
    const double vx = a * (t.h + translation[0]) + b - (l[0] * gx + l[1] * (a / c) * gy);
    const double vy = c * (t.v + translation[1]) + d - (l[3] * gy + l[2] * (c / a) * gx);
    return TilePoint{(float)(t.h + (std::round(vx) - vx) / a),
                     (float)(t.v + (std::round(vy) - vy) / c)};
}

bool CopyPictures::Key::operator==(const Key& o) const {
    return tile == o.tile && grid == o.grid && outline == o.outline && art == o.art &&
           texture == o.texture && white == o.white && outlined == o.outlined &&
           edgeColours == o.edgeColours && dashed == o.dashed && t == o.t &&
           thickness == o.thickness && std::equal(border, border + 3, o.border) &&
           std::equal(&edgeColour[0][0], &edgeColour[0][0] + 21, &o.edgeColour[0][0]) &&
           edges == o.edges && std::equal(&vertex[0][0], &vertex[0][0] + 14, &o.vertex[0][0]) &&
           envMode == o.envMode && std::equal(colour, colour + 4, o.colour) &&
           lineSmooth == o.lineSmooth && pointSmooth == o.pointSmooth &&
           std::equal(mapping, mapping + 4, o.mapping) &&
           std::equal(translation, translation + 2, o.translation) &&
           std::equal(matrix, matrix + 16, o.matrix);
}

CopyPictures::~CopyPictures() {
    // Nothing is freed: the shared pictures live as long as the program,
    // whose context takes their names with it.
}

void CopyPictures::invalidate() {
    for (Picture& p : m_pictures) p.valid = false;
}

bool CopyPictures::prepareKey(CHeeschBase* tile, Key& key) {
    m_laying = false;
    if (!tile) return false;
    if (!GLEW_VERSION_3_0 && !GLEW_ARB_framebuffer_object) return false;
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (compiling) return false;
    if (anyEnabled({GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST, GL_COLOR_LOGIC_OP,
                    GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE, GL_LINE_STIPPLE, GL_TEXTURE_GEN_S,
                    GL_TEXTURE_GEN_T}))
        return false;
    GLint polygonMode[2] = {GL_FILL, GL_FILL}, renderMode = GL_RENDER;
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (polygonMode[0] != GL_FILL || polygonMode[1] != GL_FILL || renderMode != GL_RENDER)
        return false;
    if (!tileDrawingOutlineHolds(tile)) return false;

    // Window pixels of a world point: x' = a (x + tx) + b, y' = c (y + ty) + d,
    // from a 2D orthographic projection and a model-view matrix that only
    // translates (by tx, ty).
    GLfloat P[16], M[16];
    GLint vp[4];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    glGetIntegerv(GL_VIEWPORT, vp);
    if (P[1] != 0 || P[4] != 0 || P[3] != 0 || P[7] != 0 || P[15] != 1 || P[0] == 0 || P[5] == 0)
        return false;
    if (M[0] != 1 || M[1] != 0 || M[4] != 0 || M[5] != 1 || M[3] != 0 || M[7] != 0 || M[15] != 1)
        return false;

    key.tile = tile;
    key.outline = tileDrawingOutlineGeneration();
    GLint env = GL_MODULATE;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    key.envMode = env;
    glGetFloatv(GL_CURRENT_COLOR, key.colour);
    key.lineSmooth = glIsEnabled(GL_LINE_SMOOTH);
    key.pointSmooth = glIsEnabled(GL_POINT_SMOOTH);
    orthographicPixelMapping(P, vp, key.mapping);
    key.translation[0] = M[12];
    key.translation[1] = M[13];
    m_translation[0] = M[12];
    m_translation[1] = M[13];
    m_savedEnvMode = env;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &m_savedTexture);
    return true;
}

void CopyPictures::sortCopies(CHeeschBase* tile, const Key& key, const unsigned int textures[],
                              const int copyTexture[]) {
    int copies = tile->m_numTilesNeeded;
    if (copies > kCopies) copies = kCopies;
    if (copies < 0) copies = 0;
    const int base = key.grid ? kCopies : 0;
    for (int c = 0; c < copies; c++) {
        Key& k = m_wanted[c];
        k = key;
        m_tinted[c] = false;
        if (textures && copyTexture) {
            int t = copyTexture[c];
            if (t < 0 || t >= 6) t = 0;
            k.texture = textures[t];
            shareWhitePicture(k, c);
        }
        if (c == 0) {
            for (int i = 0; i < 16; i++) k.matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
        } else {
            std::copy(tile->m_copyMatrix[c], tile->m_copyMatrix[c] + 16, k.matrix);
        }
        m_place[c][0] = k.matrix[12];
        m_place[c][1] = k.matrix[13];
        std::copy(k.matrix, k.matrix + 16, m_matrix[c]);
        m_picture[c] = base + c;
        m_turned[c] = false;
        if (!key.grid) {
            // Every copy lays the picture of the key tile in its colour:
            // moved by whole pixels where the copy is the key tile moved,
            // through its whole matrix where it is turned or reflected.
            m_kind[c] = 0;
            m_turned[c] = !(k.matrix[0] == 1 && k.matrix[1] == 0 && k.matrix[4] == 0 &&
                            k.matrix[5] == 1);
            for (int r = 0; r < c; r++)
                if (m_wanted[r].texture == k.texture && m_wanted[r].white == k.white) {
                    m_picture[c] = m_picture[r];
                    break;
                }
            continue;
        }
        // Grid lines are drawn, not textured: copies turned and reflected
        // alike differ by a translation only, and each is laid from a
        // picture drawn where the first of them lies.
        m_kind[c] = c;
        for (int r = 0; r < c; r++) {
            const float* o = m_wanted[r].matrix;
            if (m_kind[r] == r && o[0] == k.matrix[0] && o[1] == k.matrix[1] &&
                o[4] == k.matrix[4] && o[5] == k.matrix[5]) {
                m_kind[c] = r;
                break;
            }
        }
        for (int r = 0; r < c; r++)
            if (m_kind[r] == m_kind[c] && m_wanted[r].texture == k.texture) {
                m_picture[c] = m_picture[r];
                break;
            }
    }
    // A picture is drawn at the place of its kind's first copy.
    for (int c = 0; c < copies; c++)
        if (m_picture[c] == base + c)
            std::copy(m_wanted[m_kind[c]].matrix, m_wanted[m_kind[c]].matrix + 16,
                      m_wanted[c].matrix);
    for (int c = copies; c < kCopies; c++) m_kind[c] = -1;
    glAlphaFunc(GL_GREATER, 0.5f);
    m_laid.clear();
    m_laying = true;
}

void CopyPictures::shareWhitePicture(Key& key, int c) {
    // Only where tinting gives the very pixels of drawing in the colour:
    // the fill replaces the pixel's colour by the texel's, and the outline
    // is black, which any tint leaves black.
    const unsigned char* texel = oneColourArtTexel(key.texture);
    if (!texel || key.envMode != GL_REPLACE || key.border[0] != 0 || key.border[1] != 0 ||
        key.border[2] != 0)
        return;
    // The art's buffers hold blue, green, red.
    m_tint[c][0] = texel[2];
    m_tint[c][1] = texel[1];
    m_tint[c][2] = texel[0];
    m_tinted[c] = true;
    key.texture = 0;
    key.white = true;
}

bool CopyPictures::prepare(CHeeschBase* tile, const unsigned int textures[],
                           const int copyTexture[], bool outlined) {
    Key key;
    if (!textures || !copyTexture || !prepareKey(tile, key)) return false;
    key.art = artTextureGeneration();
    key.outlined = outlined;
    key.thickness = tile->m_borderThickness;
    std::copy(tile->m_borderColor, tile->m_borderColor + 3, key.border);
    m_grid = false;
    sortCopies(tile, key, textures, copyTexture);
    // Every copy's picture shows the key tile where it lies: one too large
    // for a picture (the closest zooms) leaves the copies to be drawn.
    float rect[4];
    int scale = 1, width = 0, height = 0;
    if (tile->m_numTilesNeeded > 0 && !measure(m_wanted[0], rect, scale, width, height)) {
        m_laying = false;
        return false;
    }
    return true;
}

bool CopyPictures::prepareGrid(CHeeschBase* tile, bool edgeColours, bool dashed, float t) {
    Key key;
    if (!prepareKey(tile, key)) return false;
    key.grid = true;
    key.edgeColours = edgeColours;
    key.dashed = dashed;
    key.t = t;
    key.thickness = dashed ? 2.0f : 3.0f;
    // The grid shows the key tile's vertices only: a drag of another point
    // leaves its pictures as they are.
    key.outline = 0;
    const int n = tile->m_masterTile.numberEdges;
    for (int e = 0; e < n && e < 7; e++) {
        tile->getEdgeColor(e, key.edgeColour[e]);
        key.vertex[e][0] = tile->m_masterTile.edges[e][0].h;
        key.vertex[e][1] = tile->m_masterTile.edges[e][0].v;
    }
    key.edges = n;
    m_grid = true;
    sortCopies(tile, key, nullptr, nullptr);
    return true;
}

bool CopyPictures::measure(const Key& key, float rect[4], int& scale, int& width,
                           int& height) const {
    // The copy's pixels on the screen, with room for the outline.
    const TilePoint* points = nullptr;
    const int count = getTileDrawingOutline(&points);
    if (count < 3) return false;
    const float* m = key.matrix;
    const double a = key.mapping[0], b = key.mapping[1], c = key.mapping[2], d = key.mapping[3];
    const double tx = key.translation[0], ty = key.translation[1];
    double lo[2] = {1e30, 1e30}, hi[2] = {-1e30, -1e30};
    for (int i = 0; i < count; i++) {
        const double x = m[0] * points[i].h + m[4] * points[i].v + m[12];
        const double y = m[1] * points[i].h + m[5] * points[i].v + m[13];
        const double px = a * (x + tx) + b, py = c * (y + ty) + d;
        lo[0] = std::min(lo[0], px);
        hi[0] = std::max(hi[0], px);
        lo[1] = std::min(lo[1], py);
        hi[1] = std::max(hi[1], py);
    }
    const int margin = marginPixels(key.thickness);
    const double x0 = std::floor(lo[0]) - margin, x1 = std::ceil(hi[0]) + margin;
    const double y0 = std::floor(lo[1]) - margin, y1 = std::ceil(hi[1]) + margin;
    // The grid's lines are not smoothed and its copies are laid on whole
    // pixels: its pictures keep the screen's scale.
    scale = key.grid ? 1 : kFineScale;
    if (scale > 1 && !(scale * (x1 - x0) <= kMaxCopyPictureSide &&
                       scale * (y1 - y0) <= kMaxCopyPictureSide))
        scale = 1;
    if (!(x1 - x0 <= kMaxCopyPictureSide && y1 - y0 <= kMaxCopyPictureSide)) return false;
    width = (int)(scale * (x1 - x0));
    height = (int)(scale * (y1 - y0));
    // A finer picture is moved by a sixteenth of a texel.  Where a copy
    // lands whole or half pixels from where its picture was drawn (the key
    // tile's own copy, the copies of a view whose lattice steps are whole
    // pixels), every pixel's centre would lie on the edge between two
    // texels, and the last bit of a coordinate would choose between them:
    // the same tile reached by another path (an undo and a redo) could show
    // its outline a texel apart.  Moved, the centres lie clear of the edges.
    const double shift = scale > 1 ? 1.0 / (16 * scale) : 0;
    rect[0] = (float)((x0 + shift - b) / a - tx);
    rect[1] = (float)((y0 + shift - d) / c - ty);
    rect[2] = (float)((x1 + shift - b) / a - tx);
    rect[3] = (float)((y1 + shift - d) / c - ty);
    return width > 0 && height > 0;
}

bool CopyPictures::placePictures(const std::vector<int>& slots, const int size[][2]) {
    int need[2] = {0, 0};
    for (size_t i = 0; i < slots.size(); i++)
        for (int k = 0; k < 2; k++) need[k] = std::max(need[k], size[i][k]);
    const int count = (int)slots.size();
    // Cells keep their size while a drag grows or shrinks the picture by a
    // few pixels; a zoom that halves it makes them anew.
    bool remake = !m_atlas || count > m_cellCount;
    for (int k = 0; k < 2; k++)
        remake = remake || need[k] > m_cellSize[k] || need[k] + 192 < m_cellSize[k];
    if (!remake) {
        // Cells held by pictures not laid now are free for those laid.
        std::vector<bool> taken((size_t)m_cellCount, false);
        for (int slot : slots) {
            const int cell = m_pictures[slot].cell;
            if (cell >= 0 && cell < m_cellCount && !taken[(size_t)cell])
                taken[(size_t)cell] = true;
            else
                m_pictures[slot].cell = -1;
        }
        for (int slot : slots) {
            Picture& p = m_pictures[slot];
            if (p.cell >= 0) continue;
            int free = 0;
            while (free < m_cellCount && taken[(size_t)free]) free++;
            if (free == m_cellCount) return false;
            for (Picture& other : m_pictures)
                if (other.cell == free) {
                    other.cell = -1;
                    other.valid = false;
                }
            p.cell = free;
            p.valid = false;
            taken[(size_t)free] = true;
        }
        return true;
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const int columns = std::max(1, (int)std::ceil(std::sqrt((double)count)));
    const int rows = std::max(1, (count + columns - 1) / columns);
    int cell[2];
    for (int k = 0; k < 2; k++) cell[k] = (need[k] + 64 + 63) / 64 * 64;
    const int width = columns * (cell[0] + kCellGap), height = rows * (cell[1] + kCellGap);
    if (width > largest || height > largest) return false;
    for (Picture& p : m_pictures) {
        p.cell = -1;
        p.valid = false;
    }
    for (int i = 0; i < count; i++) m_pictures[slots[(size_t)i]].cell = i;
    if (!m_atlas) glGenTextures(1, &m_atlas);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    // Zeroed, so that the gaps are clear.
    std::vector<unsigned char> clear((size_t)width * height * 4, 0);
    allocatePictureTexture(m_atlas, width, height, clear.data());
    glBindTexture(GL_TEXTURE_2D, (GLuint)bound);
    m_atlasSize[0] = width;
    m_atlasSize[1] = height;
    m_cellSize[0] = cell[0];
    m_cellSize[1] = cell[1];
    m_columns = columns;
    m_cellCount = columns * rows;
    return true;
}

void CopyPictures::draw(Picture& picture, const Key& key, const float rect[4], int scale,
                        int width, int height, const std::vector<Part>* parts) {
    picture.valid = false;
    if (picture.cell < 0 || !m_atlas) return;
    std::copy(rect, rect + 4, picture.rect);
    picture.scale = scale;
    picture.width = width;
    picture.height = height;
    const int x0 = (picture.cell % m_columns) * (m_cellSize[0] + kCellGap);
    const int y0 = (picture.cell / m_columns) * (m_cellSize[1] + kCellGap);

    SavedDrawingState saved;
    if (!m_framebuffer) glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_atlas, 0);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return;

    // The world as the screen shows it, the copy under its own matrix: the
    // very pixels of drawing it there, within the picture's cell (wide
    // lines and points reach beyond the viewport, not beyond the scissor).
    glScissor(x0, y0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glViewport(x0, y0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(picture.rect[0], picture.rect[2], picture.rect[1], picture.rect[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(key.matrix);
    glClearColor(0, 0, 0, 0);
    bool oneColour = false;
    if (!key.grid) {
        glBindTexture(GL_TEXTURE_2D, key.texture);
        oneColour = key.white || isOneColourTexture(key.texture);
    }
    // Parts are drawn again only where the fill goes through the stencil,
    // which gives every pixel of a part from the triangles over it alone.
    if (!oneColour) parts = nullptr;
    if (!parts) glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_ALPHA_TEST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, key.envMode);
    glColor4fv(key.colour);

    if (key.grid) {
        // The vertex polygon as the grid draws it, each pixel at full alpha.
        const bool smoothing = glIsEnabled(GL_LINE_SMOOTH) == GL_TRUE;
        glDisable(GL_LINE_SMOOTH);
        if (key.dashed) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, 0xCCCC);
        }
        glLineWidth(key.thickness);
        drawVertexPolygonFraction(const_cast<CHeeschBase*>(key.tile), key.edgeColours, key.t);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glEnable(GL_COLOR_LOGIC_OP);
        glLogicOp(GL_SET);
        drawVertexPolygonFraction(const_cast<CHeeschBase*>(key.tile), key.edgeColours, key.t);
        glDisable(GL_COLOR_LOGIC_OP);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDisable(GL_LINE_STIPPLE);
        glLineWidth(1);
        if (smoothing) glEnable(GL_LINE_SMOOTH);
    } else {
        // The copy as the tessellation draws it, in colour only: its fill,
        // then its outline.  A fill of one colour is drawn through the
        // stencil; one that shows an image, from the tile's fill list, whose
        // triangles give every pixel the very texel they give it on the
        // screen (other triangles could round a texture coordinate to the
        // next texel), as does a fill without a stencil.
        // The outline at the picture's scale (kFineLineExtra).
        const float w = std::fabs(key.thickness);
        const float lineWidth = scale > 1 ? scale * w + kFineLineExtra : w;
        const float dotSize = scale > 1 ? scale * w / 2 + kFineDotExtra : -1;
        const int partCount = parts ? (int)parts->size() : 1;
        for (int k = 0; k < partCount; k++) {
            const Part* part = parts ? &(*parts)[(size_t)k] : nullptr;
            if (part) {
                m_partsDrawn++;
                glScissor(x0 + part->scissor[0], y0 + part->scissor[1], part->scissor[2],
                          part->scissor[3]);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            const bool marking = beginMarkingDrawnPixels();
            const bool stencilFill = marking && oneColour;
            const unsigned int list =
                stencilFill ? 0 : prepareTileFillList(const_cast<CHeeschBase*>(key.tile));
            auto drawOutline = [&] {
                if (!key.outlined) return;
                if (part)
                    drawTileDrawingOutlineNear(lineWidth, key.border, dotSize, part->box);
                else
                    drawTileDrawingOutline(lineWidth, key.border, dotSize);
            };
            auto drawCopy = [&] {
                glCallList(list);
                drawOutline();
            };
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
            if (key.white)
                glColor4f(1, 1, 1, 1);
            else
                glEnable(GL_TEXTURE_2D);
            if (stencilFill)
                fillDrawingOutlineThroughStencil();
            else
                glCallList(list);
            glDisable(GL_TEXTURE_2D);
            drawOutline();
            if (marking) {
                endMarkingDrawnPixels();
            } else {
                // The same pixels again, each set to full alpha whatever its colour.
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
                glEnable(GL_COLOR_LOGIC_OP);
                glLogicOp(GL_SET);
                drawCopy();
                glDisable(GL_COLOR_LOGIC_OP);
            }
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }
    }

    picture.key = key;
    picture.valid = true;
    measureLaidPolygon(picture, key);
    m_drawn++;
}

void CopyPictures::measureLaidPolygon(Picture& picture, const Key& key) const {
    static_assert(kMaxLaidCorners == kMaxLaidPolygonCorners && kLaidDirections == kMaxLaidSides,
                  "a picture holds the polygon measured");
    picture.corners = 0;
    // A grid picture keeps its rectangle.
    if (key.grid) return;
    const TilePoint* points = nullptr;
    const int count = getTileDrawingOutline(&points);
    if (count < 3) return;
    const float* r = picture.rect;
    if (picture.width <= 0 || picture.height <= 0 || !(r[2] != r[0]) || !(r[3] != r[1])) return;
    // Every texel drawn is the fill's, inside the outline (its triangles,
    // or the stencil's even-odd cover of its points), or the outline's: a
    // line between two of its points or a dot at one, as wide as the
    // picture's lines and dots, with a texel of smoothing each side,
    // reaching at most sqrt(2) times as far as half its width past a point
    // (a square end).  Each pixel shows the texel its centre falls in,
    // within a texel's diagonal of that texel's centre; a texel more keeps
    // rounding clear of the sides.  So every pixel that shows a drawn texel
    // has its centre within `reach` of the outline's convex hull.
    const double texel = std::max(std::fabs((double)r[2] - r[0]) / picture.width,
                                  std::fabs((double)r[3] - r[1]) / picture.height);
    const int scale = picture.scale;
    const double w = std::fabs(key.thickness);
    const double lineWidth = scale > 1 ? scale * w + kFineLineExtra : w;
    const double dotSize = scale > 1 ? scale * w / 2 + kFineDotExtra : w / 2;
    const double reach = ((std::max(lineWidth, dotSize) / 2 + 1) * std::sqrt(2.0) + 2) * texel;
    // Window pixels across a world unit.
    const double pixels = std::sqrt(std::fabs((double)key.mapping[0] * key.mapping[2]));
    const float* m = key.matrix;
    // The outline's convex hull where the copy's picture draws it: the
    // farthest any of its points lies in a direction is the farthest of
    // the hull's corners.
    std::vector<std::array<double, 2>>& hull = m_hull;
    if (!convexHull(points, count, m, hull)) return;
    const double rect[4] = {r[0], r[1], r[2], r[3]};
    LaidPolygon polygon;
    if (!::measureLaidPolygon(hull, rect, reach, pixels, polygon, m_laidRoom)) return;
    const int n = polygon.corners;
    std::copy(&polygon.triangle[0][0], &polygon.triangle[0][0] + 3 * (n - 2),
              &picture.triangle[0][0]);
    for (int i = 0; i < n; i++) {
        const double* corner = polygon.corner[i];
        picture.corner[i][0] = (float)corner[0];
        picture.corner[i][1] = (float)corner[1];
        picture.cornerAt[i][0] = (float)((corner[0] - r[0]) / ((double)r[2] - r[0]));
        picture.cornerAt[i][1] = (float)((corner[1] - r[1]) / ((double)r[3] - r[1]));
    }
    picture.corners = n;
}

void CopyPictures::rememberDrawnOutline(const float mapping[4]) {
    const TilePoint* points = nullptr;
    const int count = getTileDrawingOutline(&points);
    const int* starts = nullptr;
    const int edges = getTileDrawingOutlineEdges(&starts);
    // A point within the drift of the one kept stays as it was kept (the
    // pictures were drawn from the one or the other, within the drift of
    // it): a point recomputed a rounding error away in every frame is then
    // compared with the same place each time and never drifts further.
    const bool sameShape = m_drawnOutlineGeneration != 0 && (int)m_drawnOutline.size() == count &&
                           (int)m_drawnEdgeStart.size() == edges + 1 &&
                           std::equal(starts, starts + edges + 1, m_drawnEdgeStart.begin()) &&
                           std::equal(mapping, mapping + 4, m_drawnMapping);
    if (sameShape) {
        for (int i = 0; i < count; i++)
            if (!samePlace(m_drawnOutline[(size_t)i], points[i], mapping[0], mapping[2]))
                m_drawnOutline[(size_t)i] = points[i];
    } else {
        m_drawnOutline.assign(points, points + std::max(count, 0));
        m_drawnEdgeStart.assign(starts, starts + edges + 1);
    }
    std::copy(mapping, mapping + 4, m_drawnMapping);
    m_drawnOutlineGeneration = tileDrawingOutlineGeneration();
}

bool CopyPictures::changedParts(const Picture& picture, const Key& key, const float rect[4],
                                int scale, int width, int height, std::vector<Part>& parts) const {
    parts.clear();
    // The same picture in the same texels, of the key tile where it lies,
    // from an outline that was kept: only the outline differs.
    if (key.grid || !picture.valid || m_drawnOutlineGeneration == 0 ||
        picture.key.outline != m_drawnOutlineGeneration || picture.scale != scale ||
        picture.width != width || picture.height != height ||
        !std::equal(rect, rect + 4, picture.rect))
        return false;
    Key same = key;
    same.outline = picture.key.outline;
    if (!(same == picture.key)) return false;
    for (int i = 0; i < 16; i++)
        if (key.matrix[i] != (i % 5 == 0 ? 1.0f : 0.0f)) return false;
    const TilePoint* points = nullptr;
    const int count = getTileDrawingOutline(&points);
    const int* starts = nullptr;
    const int edges = getTileDrawingOutlineEdges(&starts);
    const int oldCount = (int)m_drawnOutline.size();
    if (edges <= 0 || edges + 1 != (int)m_drawnEdgeStart.size() || count < 3 || oldCount < 3)
        return false;
    // A texel of the picture in world units, and how far its outline's
    // lines and dots reach from their points (with the smoothing's fringe
    // and a texel to spare).
    const float texel = std::max(std::fabs(rect[2] - rect[0]) / (float)width,
                                 std::fabs(rect[3] - rect[1]) / (float)height);
    const float w = std::fabs(key.thickness);
    const float lineWidth = scale > 1 ? scale * w + kFineLineExtra : w;
    const float dotSize = scale > 1 ? scale * w / 2 + kFineDotExtra : w / 2;
    const float reach = (std::max(lineWidth, dotSize) / 2 + 3) * texel;
    // A point is where it was while it lies within the drift of its kept
    // place on the screen (rememberDrawnOutline).
    auto same2 = [&key](const TilePoint& a, const TilePoint& b) {
        return samePlace(a, b, key.mapping[0], key.mapping[2]);
    };
    long area = 0;
    bool moved = false;
    for (int e = 0; e < edges; e++) {
        const int os = m_drawnEdgeStart[(size_t)e], oe = m_drawnEdgeStart[(size_t)e + 1];
        const int ns = starts[e], ne = starts[e + 1];
        const int oldLength = oe - os, newLength = ne - ns;
        if (oldLength < 0 || newLength < 0 || oe > oldCount || ne > count) return false;
        // The edge's points as they were and are, less the runs at either
        // end that stayed; the sides from the points before and to the
        // points after them changed with them.
        int prefix = 0;
        while (prefix < oldLength && prefix < newLength &&
               same2(m_drawnOutline[(size_t)(os + prefix)], points[ns + prefix]))
            prefix++;
        if (prefix == oldLength && prefix == newLength) continue;
        moved = true;
        int suffix = 0;
        while (suffix < oldLength - prefix && suffix < newLength - prefix &&
               same2(m_drawnOutline[(size_t)(oe - 1 - suffix)], points[ne - 1 - suffix]))
            suffix++;
        float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
        auto grow = [&box](const TilePoint& p) {
            box[0] = std::min(box[0], p.h), box[1] = std::min(box[1], p.v);
            box[2] = std::max(box[2], p.h), box[3] = std::max(box[3], p.v);
        };
        for (int i = os + prefix - 1; i <= oe - suffix; i++)
            grow(m_drawnOutline[(size_t)((i + oldCount) % oldCount)]);
        for (int i = ns + prefix - 1; i <= ne - suffix; i++) grow(points[(i + count) % count]);
        // The texels the changed sides reach, within the picture.
        const float x[2] = {(box[0] - reach - rect[0]) / (rect[2] - rect[0]) * width,
                            (box[2] + reach - rect[0]) / (rect[2] - rect[0]) * width};
        const float y[2] = {(box[1] - reach - rect[1]) / (rect[3] - rect[1]) * height,
                            (box[3] + reach - rect[1]) / (rect[3] - rect[1]) * height};
        if (!std::isfinite(x[0]) || !std::isfinite(x[1]) || !std::isfinite(y[0]) ||
            !std::isfinite(y[1]))
            return false;
        const int sx0 = std::max(0, (int)std::floor(std::min(x[0], x[1])) - 1);
        const int sx1 = std::min(width, (int)std::ceil(std::max(x[0], x[1])) + 1);
        const int sy0 = std::max(0, (int)std::floor(std::min(y[0], y[1])) - 1);
        const int sy1 = std::min(height, (int)std::ceil(std::max(y[0], y[1])) + 1);
        if (sx1 <= sx0 || sy1 <= sy0) continue;
        Part part;
        part.scissor[0] = sx0;
        part.scissor[1] = sy0;
        part.scissor[2] = sx1 - sx0;
        part.scissor[3] = sy1 - sy0;
        // Every side and dot that reaches into those texels.
        const float wx[2] = {rect[0] + (float)sx0 / width * (rect[2] - rect[0]),
                             rect[0] + (float)sx1 / width * (rect[2] - rect[0])};
        const float wy[2] = {rect[1] + (float)sy0 / height * (rect[3] - rect[1]),
                             rect[1] + (float)sy1 / height * (rect[3] - rect[1])};
        part.box[0] = std::min(wx[0], wx[1]) - reach - texel;
        part.box[1] = std::min(wy[0], wy[1]) - reach - texel;
        part.box[2] = std::max(wx[0], wx[1]) + reach + texel;
        part.box[3] = std::max(wy[0], wy[1]) + reach + texel;
        parts.push_back(part);
        area += (long)part.scissor[2] * part.scissor[3];
    }
    // Where much of the picture changed, drawing it whole costs no more.
    // An outline made again the same (a step too small to show at the
    // closest zoom) leaves the whole picture as it stands.
    if (!moved) return true;
    return !parts.empty() && 2 * area <= (long)width * height;
}

bool CopyPictures::beginMarkingDrawnPixels() {
    const int width = m_atlasSize[0], height = m_atlasSize[1];
    if (width > m_stencilSize[0] || height > m_stencilSize[1]) {
        if (!m_stencil) glGenRenderbuffers(1, &m_stencil);
        m_stencilSize[0] = std::max(width, m_stencilSize[0]);
        m_stencilSize[1] = std::max(height, m_stencilSize[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, m_stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_stencilSize[0],
                              m_stencilSize[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              m_stencil);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT,
                                  GL_RENDERBUFFER, 0);
        return false;
    }
    // The picture's cell only: the scissor is set to it.
    glPushAttrib(GL_STENCIL_BUFFER_BIT | GL_CURRENT_BIT);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // Every fragment drawn marks its pixel, whatever its colour or coverage.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    return true;
}

void CopyPictures::endMarkingDrawnPixels() {
    // One quad over the whole picture sets the alpha of the marked pixels
    // (the fill's own bit left aside).
    glStencilFunc(GL_EQUAL, 1, 0x1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    glRectf(-1, -1, 1, 1);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_STENCIL_TEST);
    glPopAttrib();
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              0);
}

void CopyPictures::lay(int c, const TilePoint& blockOffset) {
    if (!m_laying || c < 0 || c >= kCopies || m_kind[c] < 0) return;
    Laid laid;
    laid.slot = m_picture[c];
    laid.copy = c;
    laid.blockOffset = blockOffset;
    m_laid.push_back(laid);
}

void CopyPictures::placeLaid(const Laid& laid, int scale, float map[6]) const {
    // As the model-view matrix of laying it would map it: the window's own
    // translation, the copy's place, and for a turned copy its matrix.
    const int c = laid.copy;
    const TilePoint& blockOffset = laid.blockOffset;
    const float* mapping = m_wanted[laid.slot % kCopies].mapping;
    if (m_turned[c]) {
        // Each pixel shows the picture's texel nearest to it under the
        // copy's isometry.  At the screen's scale a quarter turn or an axis
        // reflection is laid texel on pixel.
        const float* m = m_matrix[c];
        TilePoint t{m[12] + blockOffset.h, m[13] + blockOffset.v};
        if (scale == 1) t = alignedCopyTranslation(m, t, mapping, m_translation);
        const float tx = m_translation[0] + (t.h - m[12]), ty = m_translation[1] + (t.v - m[13]);
        const float turned[6] = {m[0], m[1], m[4], m[5], m[12] + tx, m[13] + ty};
        std::copy(turned, turned + 6, map);
        return;
    }
    // Copy c of this block is its kind's first copy moved by a translation.
    // A finer picture lays it where it is; one at the screen's scale lays it
    // moved by whole pixels (the same for its grid and its copy), so that
    // every pixel shows exactly one texel and the copy lands within half a
    // pixel of its place.
    const float* mc = m_place[c];
    const float* mr = m_place[m_kind[c]];
    float dx = blockOffset.h + mc[0] - mr[0], dy = blockOffset.v + mc[1] - mr[1];
    if (scale == 1) {
        dx = std::round(mapping[0] * dx) / mapping[0];
        dy = std::round(mapping[2] * dy) / mapping[2];
    }
    const float moved[6] = {1, 0, 0, 1, m_translation[0] + dx, m_translation[1] + dy};
    std::copy(moved, moved + 6, map);
}

void CopyPictures::layAll() {
    // The pictures laid, each once, in the order of their first copy.
    std::vector<int> slots;
    bool seen[2 * kCopies] = {};
    for (const Laid& laid : m_laid)
        if (!seen[laid.slot]) {
            seen[laid.slot] = true;
            slots.push_back(laid.slot);
        }
    if (slots.empty()) return;
    // The size of each as it stands or as it is to be drawn.
    int size[2 * kCopies][2];
    float rect[2 * kCopies][4];
    int scale[2 * kCopies];
    bool stale[2 * kCopies] = {}, shown[2 * kCopies] = {};
    for (size_t i = 0; i < slots.size(); i++) {
        Picture& p = m_pictures[slots[i]];
        const Key& wanted = m_wanted[slots[i] % kCopies];
        stale[i] = !p.valid || !(p.key == wanted);
        if (stale[i]) {
            shown[i] = measure(wanted, rect[i], scale[i], size[i][0], size[i][1]);
            if (!shown[i]) size[i][0] = size[i][1] = 0;
        } else {
            shown[i] = true;
            scale[i] = p.scale;
            std::copy(p.rect, p.rect + 4, rect[i]);
            size[i][0] = p.width;
            size[i][1] = p.height;
        }
    }
    if (!placePictures(slots, size)) return;
    const float* drawnMapping = nullptr;  // that of the copies' pictures drawn
    for (size_t i = 0; i < slots.size(); i++) {
        Picture& p = m_pictures[slots[i]];
        const Key& wanted = m_wanted[slots[i] % kCopies];
        if (shown[i] && (stale[i] || !p.valid)) {
            // While a point is dragged, only the parts of the picture where
            // the outline moved are drawn again.
            const bool inParts = changedParts(p, wanted, rect[i], scale[i], size[i][0],
                                              size[i][1], m_parts);
            draw(p, wanted, rect[i], scale[i], size[i][0], size[i][1],
                 inParts ? &m_parts : nullptr);
            if (inParts && p.valid) m_drawnInParts++;
            if (!wanted.grid && p.valid) drawnMapping = wanted.mapping;
        } else if (!shown[i]) {
            p.valid = false;
        }
    }
    if (drawnMapping) rememberDrawnOutline(drawnMapping);
    // Every copy in one run of quads, from the one texture.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Modulated: a white picture takes its copy's tint, every other
    // picture is laid in white, which leaves its texels as they are.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glBindTexture(GL_TEXTURE_2D, m_atlas);
    glEnable(GL_TEXTURE_2D);
    // Each copy's picture as its polygon, the texture mapped as on its
    // rectangle: a pixel inside it shows the texel it showed, and one
    // outside it showed a clear texel.  A walk with a picture of no
    // polygon (the grid's) lays every rectangle whole.
    bool polygons = !m_wholeRectangles;
    for (const Laid& laid : m_laid) {
        const Picture& p = m_pictures[laid.slot];
        if (p.valid && p.cell >= 0 && p.corners < 3) polygons = false;
    }
    // The corners go in one array, drawn at once: thousands of corners
    // passed call by call cost the frame's own thread more than drawing them.
    std::vector<LaidVertex>& vertices = m_laidVertices;
    vertices.clear();
    const float sw = 1.0f / (float)m_atlasSize[0], sh = 1.0f / (float)m_atlasSize[1];
    for (const Laid& laid : m_laid) {
        const Picture& p = m_pictures[laid.slot];
        if (!p.valid || p.cell < 0) continue;
        const float x0 = (float)((p.cell % m_columns) * (m_cellSize[0] + kCellGap));
        const float y0 = (float)((p.cell / m_columns) * (m_cellSize[1] + kCellGap));
        const float* r = p.rect;
        float m[6];
        placeLaid(laid, p.scale, m);
        LaidVertex v;
        if (p.key.white && m_tinted[laid.copy])
            std::copy(m_tint[laid.copy], m_tint[laid.copy] + 3, v.colour);
        auto corner = [&](float x, float y, float across, float up) {
            v.s = (x0 + across * (float)p.width) * sw;
            v.t = (y0 + up * (float)p.height) * sh;
            v.x = m[0] * x + m[2] * y + m[4];
            v.y = m[1] * x + m[3] * y + m[5];
            vertices.push_back(v);
        };
        if (polygons) {
            for (int k = 0; k + 2 < p.corners; k++)
                for (int c : p.triangle[k])
                    corner(p.corner[c][0], p.corner[c][1], p.cornerAt[c][0], p.cornerAt[c][1]);
            continue;
        }
        const int at[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& k : at)
            corner(r[2 * k[0]], r[1 + 2 * k[1]], (float)k[0], (float)k[1]);
    }
    if (!vertices.empty()) {
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_INDEX_ARRAY);
        glDisableClientState(GL_EDGE_FLAG_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, sizeof(LaidVertex), &vertices[0].x);
        glTexCoordPointer(2, GL_FLOAT, sizeof(LaidVertex), &vertices[0].s);
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(LaidVertex), vertices[0].colour);
        glDrawArrays(polygons ? GL_TRIANGLES : GL_QUADS, 0, (GLsizei)vertices.size());
        glPopClientAttrib();
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glPopMatrix();
}

void CopyPictures::finish() {
    if (!m_laying) return;
    layAll();
    m_laid.clear();
    m_laying = false;
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, m_savedEnvMode);
    glBindTexture(GL_TEXTURE_2D, (GLuint)m_savedTexture);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

uint64_t hashBytes(uint64_t hash, const void* bytes, size_t count) {
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < count; i++) {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

uint64_t hashDrawingView(uint64_t hash, const float P[16], const float M[16], const int vp[4]) {
    hash = hashBytes(hash, P, 16 * sizeof P[0]);
    hash = hashBytes(hash, M, 16 * sizeof M[0]);
    hash = hashBytes(hash, vp, 4 * sizeof vp[0]);
    const GLboolean smooth[2] = {glIsEnabled(GL_LINE_SMOOTH), glIsEnabled(GL_POINT_SMOOTH)};
    hash = hashBytes(hash, smooth, sizeof smooth);
    GLfloat widths[2];
    glGetFloatv(GL_LINE_WIDTH, &widths[0]);
    glGetFloatv(GL_POINT_SIZE, &widths[1]);
    return hashBytes(hash, widths, sizeof widths);
}

bool KeptPicture::placesHold(const std::vector<TilePoint>& kept, const TilePoint* places,
                             size_t count, double a, double c) {
    if (kept.size() != count) return false;
    for (size_t i = 0; i < count; i++)
        if (!samePlace(kept[i], places[i], a, c)) return false;
    return true;
}

void KeptPicture::show(uint64_t content, float x0, float y0, float x1, float y1,
                       int marginPixels, const std::function<void()>& draw,
                       const TilePoint* places, size_t count,
                       const std::function<void()>* whileChanging) {
    if (!places) count = 0;
    // What is drawn on the window when the picture is not laid.
    const std::function<void()>& direct = whileChanging ? *whileChanging : draw;
    // The window pixels of the rectangle: the picture's own, aligned with
    // the window's, so that it holds the very pixels of drawing there.
    GLfloat P[16], M[16];
    GLint vp[4];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    glGetIntegerv(GL_VIEWPORT, vp);
    GLint compiling = 0, framebuffer = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    const bool plain =
        P[1] == 0 && P[4] == 0 && P[3] == 0 && P[7] == 0 && P[15] == 1 && P[0] != 0 &&
        P[5] != 0 && M[0] == 1 && M[1] == 0 && M[4] == 0 && M[5] == 1 && M[15] == 1 &&
        !compiling && framebuffer == 0 && (GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object) &&
        !anyEnabled({GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST, GL_COLOR_LOGIC_OP,
                     GL_LINE_STIPPLE, GL_TEXTURE_2D, GL_SCISSOR_TEST});
    if (!plain) {
        m_valid = false;
        m_lastKey = 0;
        m_direct++;
        direct();
        return;
    }
    double map[4];
    orthographicPixelMapping(P, vp, map);
    const double a = map[0], b = map[1], c = map[2], d = map[3];
    const double tx = M[12], ty = M[13];
    const double px[2] = {a * (x0 + tx) + b, a * (x1 + tx) + b};
    const double py[2] = {c * (y0 + ty) + d, c * (y1 + ty) + d};
    const double left = std::floor(std::min(px[0], px[1])) - marginPixels;
    const double right = std::ceil(std::max(px[0], px[1])) + marginPixels;
    const double bottom = std::floor(std::min(py[0], py[1])) - marginPixels;
    const double top = std::ceil(std::max(py[0], py[1])) + marginPixels;
    const uint64_t key = hashDrawingView(content, P, M, vp);
    const int width = (int)(right - left), height = (int)(top - bottom);
    if (width <= 0 || height <= 0 || width > kMaxCopyPictureSide || height > kMaxCopyPictureSide) {
        m_valid = false;
        m_lastKey = 0;
        m_direct++;
        direct();
        return;
    }
    if (!(m_valid && key == m_key && placesHold(m_places, places, count, a, c))) {
        m_valid = false;
        // Kept only once it shows the same twice: while it changes from
        // frame to frame, a picture would cost a second drawing each time.
        if (key != m_lastKey || !placesHold(m_lastPlaces, places, count, a, c)) {
            m_lastKey = key;
            m_lastPlaces.assign(places, places + count);
            m_direct++;
            direct();
            return;
        }
        m_rect[0] = (float)((left - b) / a - tx);
        m_rect[1] = (float)((bottom - d) / c - ty);
        m_rect[2] = (float)((right - b) / a - tx);
        m_rect[3] = (float)((top - d) / c - ty);
        if (width != m_width || height != m_height) {
            m_width = width;
            m_height = height;
            if (m_texture) glDeleteTextures(1, &m_texture);
            m_texture = 0;
        }
        if (!drawPicture(draw)) {
            m_direct++;
            direct();
            return;
        }
        m_key = key;
        m_places.assign(places, places + count);
        m_valid = true;
    }
    layKept();
}

bool KeptPicture::layKept() {
    if (!m_valid) return false;
    GLint env = GL_MODULATE, texture = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnable(GL_ALPHA_TEST);
    layPicture(m_texture, m_rect);
    glBindTexture(GL_TEXTURE_2D, (GLuint)texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, env);
    glColor3f(0, 0, 0);
    return true;
}

void allocatePictureTexture(unsigned int texture, int w, int h, const void* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void layPictureOnWindow(unsigned int texture, const int picture[4], const int r[4], bool onlyDrawn) {
    layPictureOnWindow(texture, picture, r, 1, onlyDrawn);
}

void layPictureOnWindow(unsigned int texture, const int picture[4], const int* rects, size_t count,
                        bool onlyDrawn) {
    if (count == 0) return;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT |
                 GL_TRANSFORM_BIT);
    for (GLenum cap : {GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_LIGHTING, GL_FOG,
                       GL_COLOR_LOGIC_OP, GL_CULL_FACE, GL_POLYGON_SMOOTH, GL_POLYGON_STIPPLE,
                       GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T})
        glDisable(cap);
    if (onlyDrawn) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const float w = (float)picture[2], h = (float)picture[3];
    glBegin(GL_QUADS);
    for (const int* r = rects; r < rects + 4 * count; r += 4) {
        const float x0 = (float)r[0], y0 = (float)r[1], x1 = x0 + (float)r[2], y1 = y0 + (float)r[3];
        const float s0 = (x0 - (float)picture[0]) / w, t0 = (y0 - (float)picture[1]) / h;
        const float s1 = (x1 - (float)picture[0]) / w, t1 = (y1 - (float)picture[1]) / h;
        glTexCoord2f(s0, t0), glVertex2f(x0, y0);
        glTexCoord2f(s1, t0), glVertex2f(x1, y0);
        glTexCoord2f(s1, t1), glVertex2f(x1, y1);
        glTexCoord2f(s0, t1), glVertex2f(x0, y1);
    }
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glPopAttrib();
}

bool KeptPicture::drawPicture(const std::function<void()>& draw) {
    SavedDrawingState saved;
    if (!m_framebuffer) glGenFramebuffers(1, &m_framebuffer);
    if (!m_depth) glGenRenderbuffers(1, &m_depth);
    if (!m_texture) {
        glGenTextures(1, &m_texture);
        allocatePictureTexture(m_texture, m_width, m_height);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_width, m_height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, m_width, m_height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // As the window's 2D projection: near -1, far 1 (the markers' depths).
    glOrtho(m_rect[0], m_rect[2], m_rect[1], m_rect[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(saved.modelview);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    drawColoursThenAlphaMarks(draw);
    m_drawn++;
    return true;
}

bool drawsOwnPixels() {
    for (GLenum cap : {GL_BLEND, GL_COLOR_LOGIC_OP, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_STENCIL_TEST,
                       GL_SCISSOR_TEST, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T,
                       GL_POLYGON_STIPPLE, GL_CULL_FACE})
        if (glIsEnabled(cap)) return false;
    GLboolean mask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    return mask[0] && mask[1] && mask[2] && mask[3];
}

void drawColoursThenAlphaMarks(const std::function<void()>& draw) {
    GLfloat colour[4], lineWidth = 1, pointSize = 1;
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    glGetFloatv(GL_POINT_SIZE, &pointSize);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    draw();
    // The same pixels again, each set to full alpha whatever its colour.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glEnable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_SET);
    glLineWidth(lineWidth);
    glPointSize(pointSize);
    glColor4fv(colour);
    draw();
    glDisable(GL_COLOR_LOGIC_OP);
    glLogicOp(GL_COPY);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glLineWidth(lineWidth);
    glPointSize(pointSize);
    glColor4fv(colour);
}

KeptPicture& sharedMarkerPicture() {
    static KeptPicture picture;
    return picture;
}

KeptPicture& KeptPictureRun::part(int i) {
    while ((int)m_parts.size() <= i) m_parts.push_back(std::make_unique<KeptPicture>());
    return *m_parts[(size_t)i];
}

unsigned long KeptPictureRun::picturesDrawn() const {
    unsigned long n = 0;
    for (const auto& p : m_parts) n += p->picturesDrawn();
    return n;
}

unsigned long KeptPictureRun::drawnDirectly() const {
    unsigned long n = 0;
    for (const auto& p : m_parts) n += p->drawnDirectly();
    return n;
}

void KeptPictureRun::invalidate() {
    for (auto& p : m_parts) p->invalidate();
}

KeptPictureRun& sharedMarkerPictures() {
    static KeptPictureRun pictures;
    return pictures;
}

CopyPictures& sharedCopyPictures() {
    static CopyPictures pictures;
    return pictures;
}
