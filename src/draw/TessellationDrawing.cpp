#include "draw/TessellationDrawing.h"

#include <GL/glew.h>

#include "base/Assertion.h"
#include "base/ViewMapping.h"
#include "draw/CDrawnShape.h"
#include "draw/CopyPictures.h"
#include "draw/DrawSettings.h"
#include "draw/IsometrySymbols.h"
#include "draw/NFoldFigure.h"
#include "draw/OutlineDetail.h"
#include "draw/PencilTrace.h"
#include "draw/TileFill.h"
#include "draw/TileLabels.h"
#include "draw/TileMarkers.h"
#include "draw/TileMoveDrawing.h"
#include "draw/TileOutline.h"
#include "draw/TileRecordDrawing.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "tile/heesch_base.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const char* const kSource = "tile_drawOpenGL";

// The block walk shared by the tessellation drawings.  drawCopy(block, c)
// runs in the copy's frame for every copy that passes the growth test;
// endBlock(block) runs in the block's frame after its copies.  In block 0 a
// copy needs a tile number only when blockZeroNeedsNumber is set.  With
// `move`, the walk remembers the copies of orders floor(g) and floor(g) + 1
// (for -1 < g < 255) with the block offsets at which it met them.  With
// `blockOffset`, that holds the block's lattice translation while its
// copies are drawn.
template <typename DrawCopy, typename EndBlock>
void walkBlocks(CHeeschBase* pHeeschTile, float g, bool blockZeroNeedsNumber, DrawCopy drawCopy,
                EndBlock endBlock, GrowthMove* move = nullptr, TilePoint* blockOffset = nullptr) {
    TV_ASSERT(pHeeschTile->m_numTilesNeeded <= 18, kSource);
    refreshChangedTile(pHeeschTile);
    float vect1_h = 0, vect1_v = 0, vect2_h = 0, vect2_v = 0;
    pHeeschTile->getTranslationVectors(vect1_h, vect1_v, vect2_h, vect2_v);
    TV_ASSERT(vect1_h != 0 || vect1_v != 0, kSource);
    TV_ASSERT(vect2_h != 0 || vect2_v != 0, kSource);

    int copies = pHeeschTile->m_numTilesNeeded;
    if (copies > kMaxTileCopies) copies = kMaxTileCopies;
    if (copies < 0) copies = 0;
    const bool noLimit = g == -1;
    const bool findMove = move && g > -1 && g < 255;
    const int orderA = findMove ? (int)std::floor(g) : -2;
    if (move) *move = GrowthMove{};
    if (findMove) move->t = g - std::floor(g);
    if (g > -1) g += 0.0001f;

    int counted = 0;
    TilePoint offset{0, 0};
    auto visitBlock = [&](int block) {
        if (blockOffset) *blockOffset = offset;
        for (int c = 0; c < copies; c++) {
            const bool numbered = pHeeschTile->m_tileNumber[block][c] >= 0;
            if (numbered) counted++;
            const int order = pHeeschTile->getSpiralOrder(block, c);
            const bool grown = noLimit || order <= g;
            const bool walked = numbered || (block == 0 && !blockZeroNeedsNumber);
            if (findMove && walked && order == orderA && move->copyA < 0) {
                move->copyA = c;
                move->offsetA = offset;
            }
            if (findMove && walked && order == orderA + 1 && move->copyB < 0) {
                move->copyB = c;
                move->offsetB = offset;
            }
            const bool draw = grown && walked;
            if (!draw) continue;
            if (c > 0) {
                glPushMatrix();
                glMultMatrixf(pHeeschTile->m_copyMatrix[c]);
                drawCopy(block, c);
                glPopMatrix();
            } else {
                drawCopy(block, c);
            }
        }
        endBlock(block);
    };

    glPushMatrix();
    visitBlock(0);
    int block = 0;
    const float steps[4][2] = {
        {-vect1_h, -vect1_v}, {vect2_h, vect2_v}, {vect1_h, vect1_v}, {-vect2_h, -vect2_v}};
    for (int r = 0; r < kNumTileRings; r++) {
        if (counted > pHeeschTile->m_lastTileVisible) break;
        glTranslatef(vect1_h - vect2_h, vect1_v - vect2_v, 0);
        offset.h += vect1_h - vect2_h;
        offset.v += vect1_v - vect2_v;
        for (int side = 0; side < 4; side++)
            for (int k = 0; k < 2 * (r + 1); k++) {
                block++;
                glTranslatef(steps[side][0], steps[side][1], 0);
                offset.h += steps[side][0];
                offset.v += steps[side][1];
                visitBlock(block);
            }
    }
    glPopMatrix();
}

int textureIndex(const CHeeschBase* tile, int copy, bool useCopyColours) {
    if (!useCopyColours) return 0;
    const int k = tile->m_copyColor[copy];
    return (k >= 0 && k < kMaxArtTextures) ? k : 0;
}

// The copy's fill from the cached fill list in its colour's texture.
void fillCopyTextured(const CHeeschBase* tile, int copy, const unsigned int textures[],
                      bool useCopyColours) {
    glBindTexture(GL_TEXTURE_2D, textures[textureIndex(tile, copy, useCopyColours)]);
    glEnable(GL_TEXTURE_2D);
    glCallList(tileFillList);
    glDisable(GL_TEXTURE_2D);
}

// The key tile's edges in their colours and its point markers (the display
// copy's points when showSplinePoints is on).
void drawKeyTileMarkers(CHeeschBase* tile, bool pencilTrace) {
    if (!showSplinePoints) {
        if (!pencilTrace) drawColoredEdges(tile->m_displayTile, tile);
        drawPointMarkers(tile->m_masterTile, tile, hit_tolerance, false, false);
    } else {
        drawPointMarkers(tile->m_displayTile, tile, hit_tolerance, false, false);
    }
}

// The points of a record in outline order, parted for the marker pictures:
// a drag moves one point (and its partners), so it draws again the few parts
// that show them and lays the others.
const int kMarkerPartPoints = 64;

void growBox(float box[4], const TilePoint& p) {
    box[0] = std::min(box[0], p.h);
    box[1] = std::min(box[1], p.v);
    box[2] = std::max(box[2], p.h);
    box[3] = std::max(box[3], p.v);
}

// Everything the key tile's edges show, summed up: the display record's
// points and the edge colours.
uint64_t hashKeyTileEdges(CHeeschBase* tile) {
    uint64_t h = recordChangeKey(tile->m_displayTile);
    for (int e = 0; e < tile->m_displayTile.numberEdges && e < MAX_TILE_EDGES; e++) {
        float rgb[3];
        tile->getEdgeColor(e, rgb);
        h = hashBytes(h, rgb, sizeof rgb);
    }
    return h;
}

// The key tile's edges, then its markers part by part, each from its kept
// picture while it shows the same.
void showKeyTileMarkers(CHeeschBase* tile) {
    refreshChangedTile(tile);
    // The largest marker reaches 2 sizes from its point.
    const float reach = 2.5f * std::fabs(hit_tolerance);
    if (!showSplinePoints) {
        const CTileGeometry& display = tile->m_displayTile;
        float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
        for (int e = 0; e < recordEdgeCount(display); e++)
            for (int j = 0; j < recordPointCount(display, e); j++)
                growBox(box, display.edges[e][j]);
        if (box[0] <= box[2]) {
            const uint64_t key = recordChangeKey(display);
            sharedMarkerPicture().show(hashKeyTileEdges(tile), box[0], box[1], box[2], box[3],
                                       8, [tile, key] {
                                           drawColoredEdgesDetailed(tile->m_displayTile, tile,
                                                                    key);
                                       });
        }
    }
    const CTileGeometry& record = showSplinePoints ? tile->m_displayTile : tile->m_masterTile;
    const int edges = recordEdgeCount(record);
    int total = 0;
    for (int e = 0; e < edges; e++) total += recordPointCount(record, e);
    KeptPictureRun& parts = sharedMarkerPictures();
    // The places of a part's markers: a drag recomputes points it does not
    // move (the half of a C edge turned about the midpoint of its two
    // vertices, which moved) a rounding error away, and a part whose
    // markers stay on their pixels is laid as it was.
    static std::vector<TilePoint> places;
    int e = 0, j = 0;  // the first point of the part
    for (int from = 0, part = 0; from < total; from += kMarkerPartPoints, part++) {
        const int to = std::min(total, from + kMarkerPartPoints);
        // What the part's markers show: their places (apart, compared on
        // the screen) and types, of every edge they lie on its colour and
        // whether it may be edited, and for a fixed point its place and the
        // next vertex, exactly (its marker points from one to the other,
        // and turns by more than either moves when they lie close).
        places.clear();
        uint64_t h = 14695981039346656037ull;
        h = hashBytes(h, &hit_tolerance, sizeof hit_tolerance);
        h = hashBytes(h, &showSplinePoints, sizeof showSplinePoints);
        h = hashBytes(h, &from, sizeof from);
        float box[4] = {1e30f, 1e30f, -1e30f, -1e30f};
        int lastEdge = -1;
        for (int k = from; k < to; k++) {
            while (j >= recordPointCount(record, e)) {
                e++;
                j = 0;
            }
            if (e != lastEdge) {
                lastEdge = e;
                float rgb[3];
                tile->getEdgeColor(e, rgb);
                const bool editable = tile->canEditEdge(e);
                h = hashBytes(h, &e, sizeof e);
                h = hashBytes(h, rgb, sizeof rgb);
                h = hashBytes(h, &editable, sizeof editable);
            }
            places.push_back(record.edges[e][j]);
            h = hashBytes(h, &record.pointType[e][j], 1);
            // Only a fixed point's marker looks at the next vertex: a drag
            // of a vertex leaves the parts of the edge before it as they
            // are unless they hold one.
            if (j > 0 && record.pointType[e][j] == kFixedPoint) {
                h = hashBytes(h, &record.edges[e][j], sizeof(TilePoint));
                h = hashBytes(h, &record.edges[(e + 1) % edges][0], sizeof(TilePoint));
            }
            growBox(box, record.edges[e][j]);
            j++;
        }
        parts.part(part).show(h, box[0] - reach, box[1] - reach, box[2] + reach, box[3] + reach,
                              8, [&record, tile, from, to] {
                                  drawPointMarkerRange(record, tile, hit_tolerance, from, to);
                              },
                              places.data(), places.size());
    }
}

// The copy moving into place while the tessellation grows.
void drawGrowthMove(CHeeschBase* tile, const GrowthMove& move, bool textured,
                    const unsigned int textures[], int pencilStyle) {
    if (move.copyA < 0 || move.copyB < 0 || move.t <= 0.05f) return;
    // The copy pictures leave the fill list to be compiled when first asked
    // for: the moving copy asks for it here.
    const unsigned int list = textured && textures ? prepareTileFillList(tile) : 0;
    drawIsometryMovedTile(tile, move.copyA, move.copyB, move.offsetA, move.offsetB, move.t, list,
                          list ? textures : nullptr, true, pencilStyle);
}

// The grid of vertex polygons' lines: unsmoothed, dashed 2 or solid 3
// pixels wide, for as long as it lives; then the usual lines again.
class GridLineStyle {
public:
    explicit GridLineStyle(bool dashed) : m_smoothing(glIsEnabled(GL_LINE_SMOOTH) == GL_TRUE) {
        if (m_smoothing) glDisable(GL_LINE_SMOOTH);
        if (dashed) {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, 0xCCCC);
            glLineWidth(2);
        } else {
            glLineWidth(3);
        }
    }
    ~GridLineStyle() {
        glDisable(GL_LINE_STIPPLE);
        glLineWidth(1);
        if (m_smoothing) glEnable(GL_LINE_SMOOTH);
    }
    GridLineStyle(const GridLineStyle&) = delete;
    GridLineStyle& operator=(const GridLineStyle&) = delete;

private:
    const bool m_smoothing;
};

}  // namespace

void drawTessellation(CHeeschBase* tile, bool textured, bool wireframe, float growth,
                      const unsigned int textures[], bool useCopyColours, bool drawMarkers,
                      int pencilStyle) {
    if (!tile) return;
    const int numTextures = tile->m_numberColors;
    TV_ASSERT(numTextures <= 6, kSource);

    prepareTileFillList(tile);
    const bool pencilTrace = tile->m_bPencilTrace != 0;
    const int passes = pencilTrace ? 2 : 1;
    const float thickness = tile->m_borderThickness;

    for (int pass = 0; pass < passes; pass++) {
        auto drawCopy = [&](int block, int c) {
            if (textured && !pencilTrace && textures && tileFillList)
                fillCopyTextured(tile, c, textures, useCopyColours);
            if (wireframe && tileFillList) {
                glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
                glCallList(tileFillList);
                glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            }
            // Every copy is outlined through the drawing outline the fill was
            // built from (the display outline within a quarter pixel), from
            // one display list.  In pencil-trace state the trace takes the
            // place of the outline: its edges in the first pass, the hands
            // over every copy's edges in the second.
            if (pencilTrace) {
                PencilTraceOptions o;
                o.edgeColours = pencilStyle != 0;
                o.onPartner = false;
                o.measure = c == 0 && block == 0;
                o.drawEdges = pass == 0;
                o.drawHand = pass == 1;
                o.drawIndicator = true;
                drawPencilTrace(tile, thickness, tile->m_borderColor, o);
            } else if (block == 0 ? thickness != 0 : thickness > 0) {
                drawTileDrawingOutline(thickness, tile->m_borderColor);
            }
        };
        auto endBlock = [&](int block) {
            if (!textured) drawCopyNumbers(tile, block);
        };
        GrowthMove move;
        walkBlocks(tile, growth, true, drawCopy, endBlock, &move);

        if (pass == 0 && drawMarkers) drawKeyTileMarkers(tile, pencilTrace);
        drawGrowthMove(tile, move, textured, textures, pencilStyle);
    }
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void drawTessellationFills(CHeeschBase* tile, float growth, const unsigned int textures[],
                           bool useCopyColours) {
    if (!tile || !textures || !prepareTileFillList(tile)) return;
    walkBlocks(
        tile, growth, true, [&](int, int c) { fillCopyTextured(tile, c, textures, useCopyColours); },
        [](int) {});
}

void drawTessellationFromPictures(CHeeschBase* tile, float growth, const unsigned int textures[],
                                  bool useCopyColours, bool drawMarkers) {
    drawTessellationFromPictures(tile, growth, textures, useCopyColours, drawMarkers,
                                 sharedCopyPictures());
}

void drawTessellationFromPictures(CHeeschBase* tile, float growth, const unsigned int textures[],
                                  bool useCopyColours, bool drawMarkers, CopyPictures& pictures) {
    if (!tile) return;
    // The pictures fill the drawing outline themselves: its fill list is
    // compiled only where something else asks for it.
    prepareTileDrawingOutline(tile);
    const float thickness = tile->m_borderThickness;
    int copyTexture[kMaxTileCopies];
    for (int c = 0; c < kMaxTileCopies; c++) copyTexture[c] = textureIndex(tile, c, useCopyColours);
    // A negative thickness outlines block 0 only: two pictures would be
    // needed, so such a tile (like the pencil trace) is drawn copy by copy.
    if (tile->m_bPencilTrace || thickness < 0 ||
        !pictures.prepare(tile, textures, copyTexture, thickness > 0)) {
        drawTessellation(tile, true, false, growth, textures, useCopyColours, drawMarkers, 0);
        return;
    }
    GrowthMove move;
    TilePoint blockOffset{0, 0};
    walkBlocks(
        tile, growth, true, [&](int, int c) { pictures.lay(c, blockOffset); }, [](int) {}, &move,
        &blockOffset);
    pictures.finish();
    if (drawMarkers) showKeyTileMarkers(tile);
    drawGrowthMove(tile, move, true, textures, 0);
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void drawTessellationWithCallback(CHeeschBase* tile, float growth, TessellationCopyFunction f,
                                  void* userData) {
    if (!tile || !f) return;
    walkBlocks(
        tile, growth, false, [&](int block, int c) { f(tile, block, c, userData); }, [](int) {});
}

void drawToolInAllCopies(CHeeschBase* tile, float growth, CDrawnShape* tool) {
    if (!tile || !tool) return;
    walkBlocks(
        tile, growth, false, [&](int, int) { tool->draw(false); }, [](int) {});
}

void drawTessellationColoredEdges(CHeeschBase* tile, float growth) {
    if (!tile) return;
    walkBlocks(
        tile, growth, false, [&](int, int) { drawColoredEdges(tile->m_displayTile, tile); },
        [](int) {});
    glLineWidth(1);
}

void drawTessellationPencilTrace(CHeeschBase* tile, float growth, int pencilStyle, bool extraPass,
                                 bool twoColours) {
    if (!tile) return;
    // Edges first in every copy, then (with the extra pass) the isometry
    // indicators, then the hands over everything; only the very first copy
    // drawn measures the pencil's position.
    PencilTraceOptions o;
    o.edgeColours = pencilStyle != 0;
    o.onPartner = true;
    o.measure = true;
    o.drawEdges = true;
    o.drawHand = false;
    o.drawIndicator = false;
    auto trace = [&] {
        if (twoColours)
            drawPencilTraceTwoColor(tile, tile->m_borderThickness, tile->m_borderColor, o);
        else
            drawPencilTrace(tile, tile->m_borderThickness, tile->m_borderColor, o);
        o.measure = false;
    };
    auto walk = [&] { walkBlocks(tile, growth, false, [&](int, int) { trace(); }, [](int) {}); };
    // The edges, the same in every copy, from one picture for each turn of
    // the copies.
    PencilTracePictures pictures;
    pictures.begin(tile, std::max(3.0f, tile->m_borderThickness));
    for (bool planning : {true, false}) {
        if (planning && !pictures.laying()) continue;
        pictures.setPlanning(planning);
        walkBlocks(tile, growth, false, [&](int, int) { pictures.copy(trace); }, [](int) {});
    }
    pictures.end();
    o.drawEdges = false;
    if (extraPass) {
        o.drawIndicator = true;
        walk();
        o.drawIndicator = false;
    }
    o.drawHand = true;
    walk();
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

void drawTessellationPolyGrid(CHeeschBase* tile, float growth, bool edgeColours, bool dashed,
                              float t) {
    if (!tile) return;
    const GridLineStyle style(dashed);
    refreshChangedTile(tile);
    walkBlocks(
        tile, growth, false, [&](int, int) { drawVertexPolygonFraction(tile, edgeColours, t); },
        [](int) {});
}

void drawTessellationPolyGridFromPictures(CHeeschBase* tile, float growth, bool edgeColours,
                                          bool dashed, float t) {
    if (!tile) return;
    refreshChangedTile(tile);
    // Every copy's vertex polygon mapped here and drawn as one run of
    // lines: a few segments a copy, where a picture laid for each copy
    // would fill its whole box.
    const CTileGeometry& key = tile->m_masterTile;
    const int n = recordEdgeCount(key);
    struct Vertex {
        float x, y, r, g, b;
    };
    static std::vector<Vertex> lines;  // the GL thread's
    lines.clear();
    float rgb[MAX_TILE_EDGES][3] = {};
    for (int e = 0; e < n; e++)
        if (edgeColours) tile->getEdgeColor(e, rgb[e]);
    // The view's mapping to pixels, as the copy pictures take it.
    GLfloat P[16], M[16];
    GLint vp[4];
    glGetFloatv(GL_PROJECTION_MATRIX, P);
    glGetFloatv(GL_MODELVIEW_MATRIX, M);
    glGetIntegerv(GL_VIEWPORT, vp);
    float mapping[4];
    orthographicPixelMapping(P, vp, mapping);
    const float translation[2] = {M[12], M[13]};
    TilePoint blockOffset{0, 0};
    walkBlocks(
        tile, growth, false,
        [&](int, int c) {
            static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            const float* m = c > 0 ? tile->m_copyMatrix[c] : identity;
            // The grid moves with its copy's picture, so that the copy
            // covers it as drawing both does.
            const TilePoint moved = alignedCopyTranslation(
                m, TilePoint{m[12] + blockOffset.h, m[13] + blockOffset.v}, mapping, translation);
            const float dx = moved.h, dy = moved.v;
            auto mapped = [&](const TilePoint& p, int e) {
                return Vertex{m[0] * p.h + m[4] * p.v + dx, m[1] * p.h + m[5] * p.v + dy,
                              rgb[e][0], rgb[e][1], rgb[e][2]};
            };
            for (int e = 0; e < n; e++) {
                const TilePoint a = key.edges[e][0];
                const TilePoint b = key.edges[(e + 1) % n][0];
                const TilePoint end =
                    t >= 1 ? b : TilePoint{a.h + t * (b.h - a.h), a.v + t * (b.v - a.v)};
                lines.push_back(mapped(a, e));
                lines.push_back(mapped(end, e));
            }
        },
        [](int) {}, nullptr, &blockOffset);
    const GridLineStyle style(dashed);
    if (!lines.empty()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &lines[0].x);
        glColorPointer(3, GL_FLOAT, sizeof(Vertex), &lines[0].r);
        glDrawArrays(GL_LINES, 0, (GLsizei)lines.size());
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    glColor3f(0, 0, 0);
}

int findFarthestVertex(const TilePoint& c, CHeeschBase* tile, int copy, const TilePoint& offset) {
    if (!tile) return 0;
    TilePoint vertices[MAX_TILE_EDGES];
    const int n = tile->getCopyVertices(vertices, copy);
    int best = 0;
    float bestDistance = -1;
    for (int i = 0; i < n; i++) {
        const float dh = vertices[i].h + offset.h - c.h, dv = vertices[i].v + offset.v - c.v;
        const float d = dh * dh + dv * dv;
        if (d > bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

bool findGrowthMove(CHeeschBase* tile, float growth, GrowthMove& out) {
    out = GrowthMove{};
    if (!tile) return false;
    walkBlocks(
        tile, growth, true, [](int, int) {}, [](int) {}, &out);
    return out.copyA >= 0 && out.copyB >= 0;
}

namespace {

void offsetPoint(TilePoint& p, const TilePoint& offset) {
    p.h += offset.h;
    p.v += offset.v;
}

}  // namespace

void drawIsometryMovedTile(CHeeschBase* tile, int a, int b, const TilePoint& offsetA,
                           const TilePoint& offsetB, float t, unsigned int fillList,
                           const unsigned int textures[], bool useCopyColours, int pencilStyle) {
    if (!tile) return;
    const int copies = tile->m_numTilesNeeded < kMaxTileCopies ? tile->m_numTilesNeeded
                                                               : kMaxTileCopies;
    if (a < 0 || b < 0 || a >= copies || b >= copies) return;
    TilePoint S[MAX_TILE_EDGES], T[MAX_TILE_EDGES];
    const int n = tile->getCopyVertices(S, a);
    if (tile->getCopyVertices(T, b) != n || n < 3) return;
    for (int i = 0; i < n; i++) {
        offsetPoint(S[i], offsetA);
        offsetPoint(T[i], offsetB);
    }
    TilePoint source[3] = {S[0], S[1], S[2]}, target[3] = {T[0], T[1], T[2]};
    for (int next = 3; next < n && areNearlyCollinear(source[0], source[1], source[2]); next++) {
        source[2] = S[next];
        target[2] = T[next];
    }
    TilePoint C{0, 0}, D{0, 0};
    int angle = 0;
    const int kind = classifyIsometry(source, target, 3, C, D, angle);
    if (angle < -179 || angle >= 180) angle = 180;
    if (kind < kIsometryTranslation || kind > kIsometryRotation) return;

    glPushMatrix();
    // The move as multiplyPartialIsometry takes it: the translation's
    // vector, the mirror line's or glide axis's point and direction.
    const TilePoint along = kind == kIsometryTranslation ? D : TilePoint{D.h - C.h, D.v - C.v};
    Matrix3x3 partial;
    multiplyPartialIsometry(kind, C, along, angle, t, partial);
    glTranslatef(offsetA.h, offsetA.v, 0);
    glMultMatrixf(tile->m_copyMatrix[a]);
    if (!tile->m_bPencilTrace && fillList && textures) {
        const bool target = (kind == kIsometryGlide && t >= 0.5f) || t >= 1;
        glBindTexture(GL_TEXTURE_2D, textures[textureIndex(tile, target ? b : a, useCopyColours)]);
        glEnable(GL_TEXTURE_2D);
        glCallList(fillList);
        glDisable(GL_TEXTURE_2D);
    }
    glLineWidth(1);
    // In the pencil-trace state the moving copy shows the whole trace.
    if (tile->m_bPencilTrace) {
        PencilTraceOptions o;
        o.edgeColours = pencilStyle != 0;
        o.onPartner = true;
        o.measure = false;
        o.drawIndicator = true;
        drawPencilTrace(tile, tile->m_borderThickness, tile->m_borderColor, o);
    } else if (tile->m_borderThickness > 0) {
        drawTileOutline(tile->m_borderThickness, false, tile->m_borderColor, tile, false);
    }
    glPopMatrix();

    if (showMoveSymbols) {
        TilePoint P;
        tile->getCopyCentroid(P, a);
        offsetPoint(P, offsetA);
        switch (kind) {
        case kIsometryTranslation:
            drawTranslationSymbol(P, D, 0.05f, t);
            break;
        case kIsometryReflection:
        case kIsometryGlide:
            drawGlideSymbol(C, D, P, 0.1f, t, nullptr);
            break;
        default: {
            if (std::hypot(P.h - C.h, P.v - C.v) < 0.15f) {
                P = S[findFarthestVertex(C, tile, a, offsetA)];
            }
            drawRotationSymbol(C, P, 0.05f, std::abs(angle), angle >= 0, t);
            if (showRotationFigure) {
                const float light[3] = {0.9f, 0.9f, 1.0f}, blue[3] = {0, 0, 1};
                drawNFoldRotationMark(C.h, C.v, angle, t, light, blue);
            }
            break;
        }
        }
    }
    glColor3f(0, 0, 0);
    glLineWidth(1);
}

namespace {

// The rotation mark grows in as t starts and shrinks away after 0.9.
float rotationMarkScale(float t) { return t < 0.2f ? 0.9999f : t > 0.9f ? (1 - t) * 3.333f : 1.0f; }

// The figure's folds: none for a turn of 0 or of more than a whole turn.
int foldsOfTurn(int n) {
    const int turn = std::abs(n);
    return turn == 0 || turn > 360 ? 0 : 360 / turn;
}

}  // namespace

void drawNFoldRotationMark(float x, float y, int n, float t, const float colour1[3],
                           const float colour2[3]) {
    const int folds = foldsOfTurn(n);
    if (folds == 0) return;
    const float s = rotationMarkScale(t);
    drawNFoldFigure(x, y, 0.01f * s, 0.06f * s, 12, folds, colour1, colour2, (int)(n * t),
                    n < 0 ? 1 : 0);
}

float nFoldRotationMarkReach(int n, float t) {
    if (foldsOfTurn(n) == 0) return 0;
    const float s = rotationMarkScale(t);
    return nFoldFigureReach(0.01f * s, 0.06f * s, 12);
}

void drawNFoldRotationMarkSized(float x, float y, int n, float t, const float colour1[3],
                                const float colour2[3], float w, float h) {
    const int folds = foldsOfTurn(n);
    if (folds == 0) return;
    const float s = t < 0.2f ? 0.9999f : 1.0f;
    drawNFoldFigure(x, y, w * s, h * s, 12, folds, colour1, colour2, (int)(t * n), n < 0 ? 1 : 0);
}
