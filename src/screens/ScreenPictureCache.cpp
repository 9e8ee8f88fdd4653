#include "screens/ScreenPictureCache.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "draw/ArtTextures.h"
#include "draw/CopyPictures.h"
#include "draw/CopyTransformScope.h"
#include "draw/LaidPolygon.h"
#include "draw/MovingCopyPictures.h"
#include "draw/TessellationDrawing.h"
#include "draw/TileFill.h"
#include "draw/TileMarkers.h"
#include "draw/TileOutline.h"
#include "draw/TileRecordDrawing.h"
#include "draw/TileRepeats.h"
#include "geometry/BoxGrowth.h"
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
                   const TilePoint bounds[4], int marginPixels, const float (*parts)[4] = nullptr,
                   int partCount = 0, int partMarginPixels = 0)
        : m_figure(figure), m_pictures(pictures), m_laid(laid), m_bounds(bounds),
          m_margin(marginPixels), m_parts(parts), m_partCount(parts ? partCount : 0),
          m_partMargin(partMarginPixels) {}
    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override {
        if (m_laid) {
            CopyTransformScope place(copyMatrix);
            auto draw = [&] { m_figure.repeatTile(kIdentity, block, copy, tile); };
            if (m_partCount > 0 ? m_pictures.layParts(0, m_bounds, 4, m_margin, m_parts, m_partCount,
                                                      m_partMargin, draw)
                                : m_pictures.lay(0, m_bounds, 4, m_margin, draw))
                return;
            // A survey draws nothing, not even the copies it cannot lay.
            if (m_pictures.planning()) return;
        }
        m_figure.repeatTile(copyMatrix, block, copy, tile);
    }
    // Walks the tile's copies; with survey, when they are laid, first to
    // note where they fall within a pixel, so that copies at few places get
    // pictures drawn at those places.
    void walk(CHeeschBase* tile, bool survey) {
        if (m_laid && survey) {
            m_pictures.setSurveying(true);
            tile->tessellate(kIdentity, *this);
            m_pictures.setSurveying(false);
        }
        tile->tessellate(kIdentity, *this);
    }

private:
    CTileRepeater& m_figure;
    MovingCopyPictures& m_pictures;
    bool m_laid;
    const TilePoint* m_bounds;
    int m_margin;
    const float (*m_parts)[4];
    int m_partCount;
    int m_partMargin;
};

// Every copy's fill in its colour's art texture, as drawTessellation fills
// it, laid from pictures of the pixels a fill covers, each pixel showing
// the texel at the copy's own place.  Where a copy's pixel centres fall on
// the edge between texels of different colours, only the rounding of the
// copy's own fill tells which of them shows: the fill list's triangles
// over those pixels are drawn again when the walk is over, giving them
// (and the rest of those triangles' pixels) the very texels of the fill.
struct FillWalk {
    MovingCopyPictures* pictures;
    const TilePoint* bounds;
    // The corners of the outline's convex hull, which holds every pixel
    // centre a fill covers: each copy is laid as a polygon round it.
    const std::vector<TilePoint>* hull;
    const unsigned int* textures;
    // Whether such pixels are filled from the fill list (else they show
    // the picture's texels).
    bool fillFromList;
    struct Direct {
        GLfloat matrix[16];
        unsigned int texture;
        const std::vector<TilePoint>* points;  // the pixels, in the copy's own coordinates
    };
    std::vector<Direct> direct;
};

void fillCopy(CHeeschBase* tile, unsigned int texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    // A picture, which marks the pixels drawn in the stencil and takes only
    // which pixels are covered from the fill, is filled through the stencil:
    // a drag of the tile does not triangulate its outline again for every
    // frame, and a fan of the outline costs less than the fill list's
    // triangles.  Either gives the same pixels.
    if (glIsEnabled(GL_STENCIL_TEST))
        fillDrawingOutlineThroughStencil();
    else
        glCallList(tileFillList ? tileFillList : prepareTileFillList(tile));
    glDisable(GL_TEXTURE_2D);
}

// The pixels the walk kept aside, filled again from the fill list's
// triangles over them (found once for the copies that share the pixels),
// texture by texture.
void fillTexelEdges(CHeeschBase* tile, const FillWalk& walk) {
    if (walk.direct.empty() || !prepareTileFillList(tile)) return;
    // A triangle passing within a sixty-fourth of a pixel of a centre is
    // drawn too: the copies sharing the pixels lie as far apart.
    const float scale = currentPixelsPerUnit();
    const float slack = scale > 0 ? 1 / (64 * scale) : 0;
    struct Found {
        const std::vector<TilePoint>* points;
        bool kept;
        std::vector<int> triangles;
    };
    std::vector<Found> found;
    std::vector<unsigned int> textures;
    for (const FillWalk::Direct& copy : walk.direct)
        if (std::find(textures.begin(), textures.end(), copy.texture) == textures.end())
            textures.push_back(copy.texture);
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    for (unsigned int texture : textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        for (const FillWalk::Direct& copy : walk.direct) {
            if (copy.texture != texture) continue;
            const Found* f = nullptr;
            for (const Found& g : found)
                if (g.points == copy.points) f = &g;
            if (!f) {
                found.push_back(Found{copy.points, false, {}});
                Found& g = found.back();
                g.kept = findTileFillTriangles(copy.points->data(), (int)copy.points->size(), slack,
                                               g.triangles);
                f = &g;
            }
            glLoadMatrixf(copy.matrix);
            if (f->kept)
                fillTileTriangles(f->triangles);
            else
                glCallList(tileFillList);
        }
    }
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

// The texels of an art texture, when it holds them (4 bytes each).
const unsigned char* artTexels(unsigned int texture) {
    for (int k = 0; k < kArtTextureCount; k++)
        if (texture && artTextureNames[k] == texture) return artTexturePixels[k];
    return nullptr;
}

void layFill(CHeeschBase* tile, int, int copy, void* data) {
    FillWalk& w = *static_cast<FillWalk*>(data);
    const int k = copy >= 0 && copy < kMaxTileCopies ? tile->m_copyColor[copy] : 0;
    const unsigned int texture = w.textures[k >= 0 && k < kArtTextureCount ? k : 0];
    // The fill list's texture coordinates: (x, 1 - y) of the tile's point.
    static const float kFillTexture[6] = {1, 0, 0, 0, -1, 1};
    auto draw = [&] { fillCopy(tile, texture); };
    if (!w.pictures->layTextured(0, w.bounds, 4, 2, draw, texture, kFillTexture, w.hull->data(),
                                 (int)w.hull->size())) {
        draw();
        return;
    }
    FillWalk::Direct d;
    d.points = w.fillFromList ? w.pictures->texelEdgePoints(w.bounds, 4, kFillTexture, kArtTextureSize,
                                                            kArtTextureSize, artTexels(texture))
                              : nullptr;
    if (d.points) {
        glGetFloatv(GL_MODELVIEW_MATRIX, d.matrix);
        d.texture = texture;
        w.direct.push_back(d);
    }
}

// Which copies are in view and where: their count, isometries, numbers and
// the translations that repeat them.
uint64_t hashCopiesInView(uint64_t h, CHeeschBase* tile) {
    auto add = [&h](const void* bytes, size_t count) { h = hashBytes(h, bytes, count); };
    add(&tile->m_numTilesNeeded, sizeof tile->m_numTilesNeeded);
    add(tile->m_copyMatrix, sizeof tile->m_copyMatrix);
    add(tile->m_tileNumber, sizeof tile->m_tileNumber);
    add(&tile->m_lastTileVisible, sizeof tile->m_lastTileVisible);
    float vectors[4] = {0, 0, 0, 0};
    tile->getTranslationVectors(vectors[0], vectors[1], vectors[2], vectors[3]);
    add(vectors, sizeof vectors);
    return h;
}

// While it lives, the projection is what `project` makes of it and the
// model-view is the identity; both are put back as they were after.
class ProjectionScope {
public:
    template <class Project>
    explicit ProjectionScope(Project project) {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        project();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    ~ProjectionScope() {
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    ProjectionScope(const ProjectionScope&) = delete;
    ProjectionScope& operator=(const ProjectionScope&) = delete;
};

// The model-view (a move and a scale of the plane) folded into the
// projection, as the kept pictures want it.
class ModelViewInProjection {
public:
    explicit ModelViewInProjection(const GLfloat m[16]) : m_scope([m] { glMultMatrixf(m); }) {}

private:
    ProjectionScope m_scope;
};

}  // namespace

namespace {

bool window_keeping = true;

}  // namespace

void ScreenPictureCache::setWindowKeeping(bool on) { window_keeping = on; }

ScreenPictureCache::ScreenPictureCache()
    : m_copies(new CopyPictures()),
      m_markers(new KeptPictureRun()),
      m_markerRuns(new KeptPictureRun()),
      m_figures(new MovingCopyPictures()) {}

ScreenPictureCache::~ScreenPictureCache() {
    for (KeptLayer* layer : {&m_window, &m_outlineLayer}) {
        if (layer->texture) glDeleteTextures(1, &layer->texture);
        if (layer->framebuffer) glDeleteFramebuffers(1, &layer->framebuffer);
    }
}

uint64_t ScreenPictureCache::windowKey(CHeeschBase* tile, float growth,
                                       const unsigned int textures[]) const {
    if (!window_keeping || growth != -1.0f) return 0;
    GLint drawFramebuffer = 0, readFramebuffer = 0, drawBuffer = 0, readBuffer = 0, compiling = 0,
          renderMode = GL_RENDER;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (drawFramebuffer != 0 || readFramebuffer != 0 || drawBuffer != GL_BACK ||
        readBuffer != GL_BACK || compiling || renderMode != GL_RENDER)
        return 0;
    for (GLenum cap : {GL_BLEND, GL_DEPTH_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST, GL_COLOR_LOGIC_OP,
                       GL_SCISSOR_TEST, GL_TEXTURE_2D})
        if (glIsEnabled(cap)) return 0;
    uint64_t h = 14695981039346656037ull;
    auto add = [&h](const void* bytes, size_t count) { h = hashBytes(h, bytes, count); };
    // The view and the drawing state the copies are drawn in.
    GLfloat P[16], M[16], colour[4], clear[4], widths[2];
    GLint viewport[4], env = 0, texture = 0;
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glGetFloatv(GL_LINE_WIDTH, &widths[0]);
    glGetFloatv(GL_POINT_SIZE, &widths[1]);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    const GLboolean smooth[2] = {glIsEnabled(GL_LINE_SMOOTH), glIsEnabled(GL_POINT_SMOOTH)};
    add(P, sizeof P);
    add(M, sizeof M);
    add(colour, sizeof colour);
    add(clear, sizeof clear);
    add(widths, sizeof widths);
    add(viewport, sizeof viewport);
    add(&env, sizeof env);
    add(&texture, sizeof texture);
    add(smooth, sizeof smooth);
    // The tile: its outline, copies, colours and the copies in view.
    add(&tile, sizeof tile);
    const uint64_t records[2] = {recordChangeKey(tile->m_masterTile), recordChangeKey(tile->m_displayTile)};
    add(records, sizeof records);
    const unsigned long generations[2] = {tileDrawingOutlineGeneration(), artTextureGeneration()};
    add(generations, sizeof generations);
    const bool outlineHolds = tileDrawingOutlineHolds(tile);
    add(&outlineHolds, sizeof outlineHolds);
    add(&tile->m_borderThickness, sizeof tile->m_borderThickness);
    add(tile->m_borderColor, sizeof tile->m_borderColor);
    add(&tile->m_bPencilTrace, sizeof tile->m_bPencilTrace);
    add(tile->m_copyColor, sizeof tile->m_copyColor);
    h = hashCopiesInView(h, tile);
    if (textures) add(textures, sizeof(unsigned int) * kArtTextureCount);
    return h ? h : 1;
}

namespace {

// The window's pixels of the current viewport, the caller's matrices kept.
class ViewportPixels {
public:
    ViewportPixels()
        : m_scope([this] {
              glGetIntegerv(GL_VIEWPORT, m_viewport);
              glLoadIdentity();
              glOrtho(0, m_viewport[2], 0, m_viewport[3], -1, 1);
          }) {}
    int width() const { return m_viewport[2]; }
    int height() const { return m_viewport[3]; }

private:
    GLint m_viewport[4] = {};
    ProjectionScope m_scope;
};

}  // namespace

bool ScreenPictureCache::layKeptLayer(KeptLayer& layer, uint64_t key, bool onlyDrawn) {
    if (!key || !layer.valid || key != layer.key) return false;
    GLint texture = 0, env = 0, alphaFunc = GL_ALWAYS;
    GLfloat alphaRef = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &alphaFunc);
    glGetFloatv(GL_ALPHA_TEST_REF, &alphaRef);
    {
        const ViewportPixels pixels;
        glBindTexture(GL_TEXTURE_2D, layer.texture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glEnable(GL_TEXTURE_2D);
        if (onlyDrawn) {
            // Every pixel drawn into the layer, however faint its cover.
            glAlphaFunc(GL_GREATER, 0.0f);
            glEnable(GL_ALPHA_TEST);
        }
        // Texel on pixel: the quad's corners on the viewport's, nearest
        // texels; a layer of few pixels drawn, only the spans that hold
        // them (a software renderer pays for every pixel of a quad, even
        // where the alpha test drops it).
        const float w = (float)pixels.width(), h = (float)pixels.height();
        const bool spans = onlyDrawn && layer.spansFound && layer.size[0] == pixels.width() &&
                           layer.size[1] == pixels.height();
        static const int kWhole[4] = {0, 0, 0, 0};
        const int* rect = spans ? layer.spans.data() : kWhole;
        const size_t rects = spans ? layer.spans.size() / 4 : 1;
        glBegin(GL_QUADS);
        for (size_t k = 0; k < rects; k++, rect += 4) {
            const float x0 = spans ? (float)rect[0] : 0, y0 = spans ? (float)rect[1] : 0;
            const float x1 = spans ? (float)rect[2] : w, y1 = spans ? (float)rect[3] : h;
            glTexCoord2f(x0 / w, y0 / h);
            glVertex2f(x0, y0);
            glTexCoord2f(x1 / w, y0 / h);
            glVertex2f(x1, y0);
            glTexCoord2f(x1 / w, y1 / h);
            glVertex2f(x1, y1);
            glTexCoord2f(x0 / w, y1 / h);
            glVertex2f(x0, y1);
        }
        glEnd();
        glDisable(GL_ALPHA_TEST);
        glAlphaFunc((GLenum)alphaFunc, alphaRef);
        glDisable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, env);
        glBindTexture(GL_TEXTURE_2D, (GLuint)texture);
    }
    // As the drawing it stands for leaves them.
    glColor3f(0, 0, 0);
    glLineWidth(1);
    layer.laid++;
    return true;
}

bool ScreenPictureCache::readyLayer(KeptLayer& layer) {
    GLint viewport[4], texture = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] <= 0 || viewport[3] <= 0) return false;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    if (!layer.texture) glGenTextures(1, &layer.texture);
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    if (layer.size[0] != viewport[2] || layer.size[1] != viewport[3]) {
        allocatePictureTexture(layer.texture, viewport[2], viewport[3]);
        layer.size[0] = viewport[2];
        layer.size[1] = viewport[3];
    }
    glBindTexture(GL_TEXTURE_2D, (GLuint)texture);
    return true;
}

void ScreenPictureCache::keepWindow(uint64_t key) {
    KeptLayer& layer = m_window;
    const bool again = key && key == layer.lastKey;
    layer.lastKey = key;
    layer.valid = false;
    if (!again || !readyLayer(layer)) return;
    GLint viewport[4], texture = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, viewport[0], viewport[1], viewport[2], viewport[3]);
    glBindTexture(GL_TEXTURE_2D, (GLuint)texture);
    layer.key = key;
    layer.valid = true;
}

namespace {

// A quad costs a software renderer about as much as laying this many
// pixels (its setup and binning, measured with llvmpipe: about 1.3 us a
// quad against 6.4 ns a pixel), so spans closer than that many pixels are
// laid as one.
const long kQuadPixels = 200;
// The bands of rows are whole numbers of the finest bands, up to the
// tallest.
const int kFinestBand = 4;
const int kTallestBand = 64;

// The runs of drawn columns along one band of rows, joined across gaps
// that cost less to lay than another quad; appended to spans as (x0, y0,
// x1, y1), and their cost (pixels laid and quads at kQuadPixels) added.
void bandSpans(const unsigned char* drawn, int width, int y0, int y1, std::vector<int>* spans, long& cost) {
    const long rows = y1 - y0;
    int x = 0;
    while (x < width) {
        while (x < width && !drawn[x]) x++;
        if (x == width) break;
        const int first = x;
        int last = x;  // one past the run's last drawn column
        while (x < width) {
            while (x < width && drawn[x]) x++;
            last = x;
            int next = x;
            while (next < width && !drawn[next]) next++;
            if (next == width || (long)(next - last) * rows >= kQuadPixels) break;
            x = next;
        }
        x = last;
        cost += kQuadPixels + (long)(last - first) * rows;
        if (spans) {
            const int span[4] = {first, y0, last, y1};
            spans->insert(spans->end(), span, span + 4);
        }
    }
}

}  // namespace

void ScreenPictureCache::findSpans(KeptLayer& layer) {
    layer.spans.clear();
    layer.spansFound = false;
    const int width = layer.size[0], height = layer.size[1];
    if (width <= 0 || height <= 0) return;
    std::vector<unsigned char> alpha((size_t)width * height);
    GLint readFramebuffer = 0, packAlignment = 4, drawFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)drawFramebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)readFramebuffer);
    // Which columns hold a pixel drawn, band by band of the finest height.
    const int fine = (height + kFinestBand - 1) / kFinestBand;
    std::vector<unsigned char> columns((size_t)fine * width, 0);
    for (int y = 0; y < height; y++) {
        const unsigned char* row = alpha.data() + (size_t)y * width;
        unsigned char* drawn = columns.data() + (size_t)(y / kFinestBand) * width;
        for (int x = 0; x < width; x++) drawn[x] |= row[x];
    }
    // The bands whose spans cost least in all, found together: a band
    // that a line across the window runs through stays thin, one that only
    // lines along the columns cross grows tall (as one quad each).  least[b]
    // is the cost of the rows below finest band b, the last band of them
    // steps[b] finest bands tall.
    const int most = kTallestBand / kFinestBand;
    std::vector<long> least((size_t)fine + 1, -1);
    std::vector<int> steps((size_t)fine + 1, 0);
    least[0] = 0;
    std::vector<unsigned char> band((size_t)width);
    auto orBand = [&](int b) {
        const unsigned char* drawn = columns.data() + (size_t)b * width;
        for (int x = 0; x < width; x++) band[(size_t)x] |= drawn[x];
    };
    for (int b = 0; b < fine; b++) {
        std::fill(band.begin(), band.end(), 0);
        for (int k = 1; k <= most && b + k <= fine; k++) {
            orBand(b + k - 1);
            long cost = least[(size_t)b];
            bandSpans(band.data(), width, b * kFinestBand, std::min(height, (b + k) * kFinestBand),
                      nullptr, cost);
            long& end = least[(size_t)(b + k)];
            if (end < 0 || cost < end) end = cost, steps[(size_t)(b + k)] = k;
        }
    }
    // The bands chosen, bottom up: each ends where the one above starts.
    std::vector<int> ends;
    for (int e = fine; e > 0; e -= steps[(size_t)e]) ends.push_back(e);
    long cost = 0;
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        const int e = *end, b = e - steps[(size_t)e];
        std::fill(band.begin(), band.end(), 0);
        for (int k = b; k < e; k++) orBand(k);
        bandSpans(band.data(), width, b * kFinestBand, std::min(height, e * kFinestBand), &layer.spans,
                  cost);
    }
    layer.spansFound = true;
}

bool ScreenPictureCache::drawIntoLayer(KeptLayer& layer, uint64_t key,
                                       const std::function<void()>& draw, bool spans) {
    if (!GLEW_VERSION_3_0 && !GLEW_ARB_framebuffer_object) return false;
    GLint framebuffer = 0, viewport[4];
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (framebuffer != 0 || !readyLayer(layer)) return false;
    if (!layer.framebuffer) glGenFramebuffers(1, &layer.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer.framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, layer.texture, 0);
    if (glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        return false;
    }
    // The window's pixels moved to the layer's corner: a whole-pixel move,
    // so every line falls on the same pixels as on the window.
    glViewport(0, 0, viewport[2], viewport[3]);
    GLfloat clear[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    draw();
    if (spans)
        findSpans(layer);
    else
        layer.spansFound = false;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    layer.key = key;
    layer.valid = true;
    return true;
}

uint64_t ScreenPictureCache::outlineLayerKey(CHeeschBase* tile, const std::vector<TilePoint>& points,
                                             float width) const {
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    if (framebuffer != 0) return 0;
    uint64_t h = pointsChangeKey(points.data(), (int)points.size());
    auto add = [&h](const void* bytes, size_t count) { h = hashBytes(h, bytes, count); };
    add(&width, sizeof width);
    add(tile->m_borderColor, sizeof tile->m_borderColor);
    h = hashCopiesInView(h, tile);
    GLfloat P[16], M[16];
    GLint viewport[4];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean smooth[2] = {glIsEnabled(GL_LINE_SMOOTH), glIsEnabled(GL_POINT_SMOOTH)};
    add(P, sizeof P);
    add(M, sizeof M);
    add(viewport, sizeof viewport);
    add(smooth, sizeof smooth);
    return h ? h : 1;
}

void ScreenPictureCache::drawCopies(CHeeschBase* tile, float growth, const unsigned int textures[]) {
    if (!tile) return;
    const uint64_t key = windowKey(tile, growth, textures);
    if (layKeptLayer(m_window, key, false)) return;
    drawCopiesNow(tile, growth, textures);
    keepWindow(key);
}

void ScreenPictureCache::drawCopiesNow(CHeeschBase* tile, float growth, const unsigned int textures[]) {
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    if (!manyCopies(tile) || !isPlaneScaleAndShift(m)) {
        // Copy by copy, every outline drawn again over all fills (not while
        // the tessellation grows), through the points that show.
        const float scale = currentPixelsPerUnit();
        const float width = tile->m_borderThickness;
        // The fills alone where the outlines are laid again: each copy's
        // own outline over its fill would lie under those, and would cost
        // a software renderer as much again.
        if (growth == -1.0f && textures && !tile->m_bPencilTrace && scale > 0 && width != 0)
            drawTessellationFills(tile, growth, textures, true);
        else
            drawTessellation(tile, true, false, growth, textures, true, false, 0);
        if (growth != -1.0f) return;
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
    if (growth == -1.0f && textures && !tile->m_bPencilTrace && tile->m_borderThickness >= 0) {
        // Every outline is laid again over all fills, so the fills alone
        // are laid first, each pixel in the texel its copy's own fill shows
        // there: a stroke of the art narrower than a pixel shows on the
        // pixels it shows on in each copy, wherever the copy falls within a
        // pixel.
        const TilePoint* points = nullptr;
        const int count = prepareTileDrawingOutline(tile) ? getTileDrawingOutline(&points) : 0;
        if (count > 0) {
            TilePoint bounds[4];
            boundingCorners(points, count, bounds);
            // The fill list is compiled for the pixels on texel edges only
            // when the outline stands as it stood in the frame before: a
            // tile being dragged would be triangulated in every frame.
            const unsigned long generation = tileDrawingOutlineGeneration();
            const bool settled = generation == m_fillGeneration;
            m_fillGeneration = generation;
            FillWalk walk{m_figures.get(), bounds, &fillHull(tile, points, count), textures,
                          settled, {}};
            const bool laid = m_figures->begin(true);
            drawTessellationWithCallback(tile, growth, layFill, &walk);
            if (laid) m_figures->end();
            fillTexelEdges(tile, walk);
            glColor3f(0, 0, 0);
            layOutlinesAgain(tile);
            return;
        }
    }
    {
        const ModelViewInProjection folded(m);
        // Each copy's picture holds its outline over its fill, and a copy
        // laid later covers the earlier only where its own picture has
        // pixels, so the outlines shared by neighbours show as when every
        // outline is drawn again over all fills.
        drawTessellationFromPictures(tile, growth, textures, true, false, *m_copies);
    }
    if (growth == -1.0f) layOutlinesAgain(tile);
}

const std::vector<TilePoint>& ScreenPictureCache::fillHull(const CHeeschBase* tile,
                                                          const TilePoint* points, int count) {
    const unsigned long generation = tileDrawingOutlineGeneration();
    if (tile == m_fillHullTile && generation == m_fillHullGeneration) return m_fillHull;
    m_fillHullTile = tile;
    m_fillHullGeneration = generation;
    m_fillHull.clear();
    static const float kIdentityMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<std::array<double, 2>> hull;
    // The outline's own points (their floats, exactly) at the hull's corners.
    if (convexHull(points, count, kIdentityMatrix, hull))
        for (const std::array<double, 2>& corner : hull)
            m_fillHull.push_back(TilePoint{(float)corner[0], (float)corner[1]});
    return m_fillHull;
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
    // Half the line, its dots and the smoothing's extra pixel.
    const int margin = (int)std::ceil(std::fabs(width)) + 4;
    auto layEach = [&] {
        const bool laid = m_figures->begin(true);
        FigureRepeater copies(outline, *m_figures, laid, bounds, margin);
        // Not surveyed: lines at least a pixel wide, moved by at most a
        // quarter of a pixel, stay within a pixel of their place, and every
        // picture more of a detailed outline costs a drag frame dearly.
        copies.walk(tile, false);
        if (laid) m_figures->end();
    };
    // The outlines of every copy in view, as the frame before showed them
    // (the copies under them may have changed, as while a shape is drawn),
    // are laid from one picture of the window's size: the outlines laid in
    // it as on the window, on a clear ground, laid again in the spans that
    // hold their pixels (a tenth of the window, zoomed out), found once
    // when the picture is made.  The key: the outline, its width and
    // colour, the copies in view with their matrices, the view and the
    // line state.
    const uint64_t key = window_keeping ? outlineLayerKey(tile, points, width) : 0;
    if (layKeptLayer(m_outlineLayer, key, true)) return;
    const bool again = key && key == m_outlineLayer.lastKey;
    m_outlineLayer.lastKey = key;
    m_outlineLayer.valid = false;
    if (!again || !drawIntoLayer(m_outlineLayer, key, layEach, true)) {
        layEach();
    } else {
        layKeptLayer(m_outlineLayer, key, true);
    }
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

namespace {

// Markers kept in one picture.
const int kMarkerPartPoints = 64;

}  // namespace

void ScreenPictureCache::drawKeyTileMarkers(CHeeschBase* tile, float size) {
    if (!tile) return;
    refreshChangedTile(tile);
    const CTileGeometry& record = tile->m_masterTile;
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    if (!window_keeping || !isPlaneScaleAndShift(m)) {
        drawPointMarkers(record, tile, size, true);
        drawVertexMarkers(record, tile, size);
        return;
    }
    // The pictures want a model-view that only moves (as drawCopies).
    const ModelViewInProjection folded(m);
    // The view and the line state the parts' pictures are drawn in.
    GLfloat P[16], M[16];
    GLint vp[4];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    glGetIntegerv(GL_VIEWPORT, vp);
    const uint64_t view = hashDrawingView(14695981039346656037ull, P, M, vp);
    const bool sameView = view == m_lastMarkerView;
    m_lastMarkerView = view;
    m_markerFrame++;
    // The largest marker (an oval, a fixed point's ellipse) reaches two
    // sizes from its point.
    const float reach = 2.5f * std::fabs(size);
    const int edges = recordEdgeCount(record);
    m_markerParts.clear();
    for (int e = 0, first = 0; e < edges; first += recordPointCount(record, e), e++) {
        const int count = recordPointCount(record, e);
        float rgb[3];
        tile->getEdgeColor(e, rgb);
        const bool editable = tile->canEditEdge(e);
        // The vertex (point 0) is drawn with the vertex markers after all.
        for (int from = 1; from < count; from += kMarkerPartPoints) {
            const int to = std::min(count, from + kMarkerPartPoints);
            // What the part's markers show: their points and types, the
            // edge's colour, whether it may be edited and the next vertex (a
            // fixed point's marker points at it).
            uint64_t h = 14695981039346656037ull;
            auto add = [&h](const void* bytes, size_t n) { h = hashBytes(h, bytes, n); };
            add(&size, sizeof size);
            add(&e, sizeof e);
            add(&from, sizeof from);
            add(rgb, sizeof rgb);
            add(&editable, sizeof editable);
            add(&record.edges[(e + 1) % edges][0], sizeof(TilePoint));
            add(&record.edges[e][from], sizeof(TilePoint) * (size_t)(to - from));
            add(&record.pointType[e][from], sizeof record.pointType[e][0] * (size_t)(to - from));
            MarkerPart part{h, {record.edges[e][from].h, record.edges[e][from].v, record.edges[e][from].h,
                                record.edges[e][from].v},
                            first + from, first + to};
            for (int j = from; j < to; j++) growBox(part.box, record.edges[e][j].h, record.edges[e][j].v);
            m_markerParts.push_back(part);
        }
    }
    const int parts = (int)m_markerParts.size();
    m_markerShown.resize((size_t)parts, 0);
    auto showPart = [&](int i) {
        m_markerShown[(size_t)i] = m_markerFrame;
        const MarkerPart& p = m_markerParts[(size_t)i];
        const int a = p.from, b = p.to;
        m_markers->part(i).show(p.key, p.box[0] - reach, p.box[1] - reach, p.box[2] + reach, p.box[3] + reach, 8,
                                [&record, tile, size, a, b] { drawPointMarkerRange(record, tile, size, a, b); });
    };
    int run = 0;
    for (int i = 0; i < parts;) {
        // The parts from i on that show as in the frame before.
        int j = i;
        while (sameView && j < parts && j < (int)m_lastMarkerKeys.size() &&
               m_markerParts[(size_t)j].key == m_lastMarkerKeys[(size_t)j])
            j++;
        if (j - i < 2) {
            showPart(i++);
            continue;
        }
        uint64_t h = 14695981039346656037ull;
        h = hashBytes(h, &i, sizeof i);
        h = hashBytes(h, &j, sizeof j);
        float box[4];
        emptyBox(box);
        for (int k = i; k < j; k++) {
            const MarkerPart& p = m_markerParts[(size_t)k];
            h = hashBytes(h, &p.key, sizeof p.key);
            growBox(box, p.box[0], p.box[1]);
            growBox(box, p.box[2], p.box[3]);
        }
        // Until the run's picture is kept, its parts are laid from theirs.
        // Its picture is drawn from theirs too, pixel for pixel as they are
        // laid one after another on the window, where a part's picture was
        // shown in the frame before (for the same content and view, as the
        // run stayed the same), else from the part's markers.
        const std::function<void()> layParts = [&, i, j] {
            for (int k = i; k < j; k++) showPart(k);
        };
        const std::function<void()> drawRun = [&, i, j] {
            for (int k = i; k < j; k++) {
                const MarkerPart& p = m_markerParts[(size_t)k];
                if (m_markerShown[(size_t)k] + 1 != m_markerFrame || !m_markers->part(k).layKept())
                    drawPointMarkerRange(record, tile, size, p.from, p.to);
            }
        };
        KeptPicture& picture = m_markerRuns->part(run++);
        const unsigned long drawnBefore = picture.picturesDrawn(), directBefore = picture.drawnDirectly();
        picture.show(h, box[0] - reach, box[1] - reach, box[2] + reach, box[3] + reach, 8, drawRun, nullptr, 0,
                     &layParts);
        if (picture.drawnDirectly() == directBefore && picture.picturesDrawn() == drawnBefore) m_markerRunsLaid++;
        i = j;
    }
    m_lastMarkerKeys.resize((size_t)parts);
    for (int i = 0; i < parts; i++) m_lastMarkerKeys[(size_t)i] = m_markerParts[(size_t)i].key;
    drawVertexMarkers(record, tile, size);
}

void ScreenPictureCache::drawFigureInEveryCopy(CHeeschBase* tile, CTileRepeater& figure, const float box[4],
                                               const float (*parts)[4], int partCount) {
    if (!tile) return;
    refreshChangedTile(tile);
    TilePoint bounds[4] = {};
    if (box) {
        bounds[0] = TilePoint{box[0], box[1]}, bounds[1] = TilePoint{box[2], box[1]};
        bounds[2] = TilePoint{box[2], box[3]}, bounds[3] = TilePoint{box[0], box[3]};
    }
    const bool laid = box && !isEmptyBox(box) && manyCopies(tile) && m_figures->begin(true);
    // Room for the figure's widest line about its vertices.
    const int margin = 6;
    // The parts are laid with room for the lines a figure of parts draws
    // (its outlines, of the current width or 2 pixels, smoothed or not):
    // half the width, the smoothing's pixel and one of rounding.
    GLfloat lineWidth = 1;
    glGetFloatv(GL_LINE_WIDTH, &lineWidth);
    const int partMargin = std::min(margin, (int)std::ceil(std::max(lineWidth, 2.0f) / 2) + 2);
    FigureRepeater copies(figure, *m_figures, laid, bounds, margin, parts, partCount, partMargin);
    // Surveyed: a figure may hold strokes narrower than a pixel (a pencil's
    // tip), which only a picture drawn at the copy's own place shows on its
    // pixels.
    copies.walk(tile, true);
    if (laid) m_figures->end();
}

void ScreenPictureCache::invalidate() {
    m_copies->invalidate();
    m_fillHullTile = nullptr;
    m_outline.invalidate();
    m_window.valid = false;
    m_window.lastKey = 0;
    m_outlineLayer.valid = false;
    m_outlineLayer.lastKey = 0;
    m_markers->invalidate();
    m_markerRuns->invalidate();
    m_lastMarkerKeys.clear();
    m_markerShown.clear();
}

unsigned long ScreenPictureCache::fillPolygonsLaid() const { return m_figures->polygonsLaid(); }

unsigned long ScreenPictureCache::picturesDrawn() const {
    return m_copies->picturesDrawn() + m_figures->picturesDrawn();
}
