/*
 * Writes bitmap text at world points and prints records to standard output. The plain labels walk
 * a record's edges or a tile's copies, format into a local buffer and hand it to drawString12.
 * Type names take a longer path: the name is drawn character by character, with OpenGL's raster
 * position as the cursor. That cursor is read back in world coordinates, so that indices and
 * raised signs can be shifted and the line then resumed.
 */
#include "draw/TileLabels.h"

#include <GL/glew.h>
// GLEW before any other OpenGL header.
#include <GL/freeglut.h>

#include <cctype>
#include <cstdio>

#include "base/ViewMapping.h"
#include "draw/TextHelpers.h"
#include "draw/TileRecordDrawing.h"
#include "tile/HeeschFactory.h"
#include "tile/heesch_base.h"

namespace {

// The current raster position in world coordinates.
TilePoint rasterPositionInWorld() {
    float raster[4] = {0, 0, 0, 0};
    // OpenGL keeps this position in window pixels, and glutBitmapCharacter advances it by the
    // glyph's width, so reading it back tells where the next character will stand.
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    TilePoint p;
    pixelToWorld((int)raster[0], (int)raster[1], &p.h, &p.v);
    return p;
}

int resolveFont(int font) { return font == 0 ? kFontTimesRoman24 : font; }

}  // namespace

void drawVertexCoordinates(const CTileGeometry& record) {
    glColor3f(0, 0, 0);
    char text[80];
    for (int e = 0; e < recordEdgeCount(record); e++) {
        const TilePoint p = record.edges[e][0];
        std::snprintf(text, sizeof text, " %d (%.2f,%.2f)", e, p.h, p.v);
        drawString12(text, p.h, p.v);
    }
}

void drawEdgePointCoordinates(const CTileGeometry& record) {
    glColor3f(0, 0, 0);
    char text[80];
    for (int e = 0; e < recordEdgeCount(record); e++)
        for (int j = 0; j < recordPointCount(record, e); j++) {
            const TilePoint p = record.edges[e][j];
            if (j == 0)
                std::snprintf(text, sizeof text, " %d (%.3f,%.3f)", e, p.h, p.v);
            else
                std::snprintf(text, sizeof text, "(%.3f,%.3f)", p.h, p.v);
            drawString12(text, p.h, p.v);
        }
}

void drawEditableEdgeNumbers(CHeeschBase* tile) {
    if (!tile) return;
    glColor3f(0, 0, 0);
    const CTileGeometry& key = tile->m_masterTile;
    char text[32];
    for (int e = 0; e < recordEdgeCount(key); e++) {
        if (!tile->canEditEdge(e)) continue;
        std::snprintf(text, sizeof text, " %d", tile->getEdgeNumber(e));
        drawString12(text, key.edges[e][0].h, key.edges[e][0].v);
    }
}

void drawCopyNumbers(CHeeschBase* tile, int block) {
    if (!tile) return;
    // The tile may need more copies than kMaxTileCopies; the surplus gets no number.
    const int copies =
        tile->m_numTilesNeeded < kMaxTileCopies ? tile->m_numTilesNeeded : kMaxTileCopies;
    char text[48];
    for (int c = 0; c < copies; c++) {
        glColor3f(0, 0, 0);
        TilePoint vertices[MAX_TILE_EDGES];
        const int n = tile->getCopyVertices(vertices, c);
        // Without vertices there is no centroid, and the division by n below would be by zero.
        if (n <= 0) continue;
        TilePoint centroid{0, 0};
        for (int i = 0; i < n; i++) {
            centroid.h += vertices[i].h;
            centroid.v += vertices[i].v;
        }
        centroid.h /= n;
        centroid.v /= n;
        std::snprintf(text, sizeof text, "%d #%d %d", block, c, tile->getSpiralOrder(block, c));
        drawString12(text, centroid.h, centroid.v);
    }
}

void drawHeeschTypeName(int typeCode, float x, float y, int font, const char* prefix) {
    char name[kHeeschTypeNameSize];
    getHeeschTypeName(typeCode, name);
    drawTypeNameLabel(name, x, y, font, nullptr, prefix);
}

void drawTypeNameLabel(const char* name, float x, float y, int font, TilePoint letterPositions[],
                       const char* prefix) {
    if (!name) return;
    const int fontNumber = resolveFont(font);
    void* glutFont = glutFontFromNumber(fontNumber);
    const float h = view_cm_scale / 2;
    glRasterPos2f(x, y);
    if (prefix && *prefix) {
        drawMultilineString(prefix, x, y, fontNumber, h);
        // The name continues where the prefix left the raster position, and its line height is
        // taken from there; x stays the left margin to which a newline returns.
        y = rasterPositionInWorld().v;
    }
    int recorded = 0;
    for (const char* c = name; *c; c++) {
        // isalpha is undefined for negative values, which a plain char above 127 can give.
        const unsigned char ch = (unsigned char)*c;
        if (ch == '\n') {
            y += h;
            glRasterPos2f(x, y);
        } else if (ch >= '1' && ch <= '6') {
            const TilePoint at = rasterPositionInWorld();
            // v grows downwards here, so adding lowers the digit: with view_cm_scale 40, h is 20
            // and the digit sits 10 lower. Afterwards only the height is restored, which keeps the
            // advance past the digit.
            glRasterPos2f(at.h, y + h / 2);
            glutBitmapCharacter(glutFont, ch);
            glRasterPos2f(rasterPositionInWorld().h, y);
        } else {
            const TilePoint at = rasterPositionInWorld();
            // Counting stops at seven so that letterPositions is not overrun. An M counts as one
            // letter, at the position of its T.
            if (std::isalpha(ch) && recorded < 7) {
                if (letterPositions) letterPositions[recorded] = at;
                recorded++;
            }
            if (ch == 'M') {
                glutBitmapCharacter(glutFont, 'T');
                // Saved before the star moves the raster position: the star starts 0.3 of the T's
                // width in and 0.6 of h up, and the next character must follow the T, not the
                // star.
                const float after = rasterPositionInWorld().h;
                const float width = pixelWidthToWorld(glutBitmapWidth(glutFont, 'T'));
                glRasterPos2f(at.h + 0.3f * width, y - 0.6f * h);
                glutBitmapCharacter(glutFont, '*');
                glRasterPos2f(after, y);
            } else {
                glutBitmapCharacter(glutFont, ch);
            }
        }
    }
}

void drawTileTypeName(float x, float y, CHeeschBase* tile) {
    if (!tile) return;
    const char* name = tile->getTypeName();
    glColor3f(0, 0, 0);
    drawString12(name ? name : "", x, y);
}

void printEdgePoints(const CTileGeometry& record) {
    for (int e = 0; e < recordEdgeCount(record); e++)
        for (int j = 0; j < recordPointCount(record, e); j++)
            std::printf("%9.4f, \t%9.4f, 1.0;\n", record.edges[e][j].h, record.edges[e][j].v);
}

void printEdgePointCounts(const CTileGeometry& record) {
    for (int e = 0; e < recordEdgeCount(record); e++)
        std::printf("Edge %d , %d points\n", e, record.edgePointCount[e]);
}

void printVertices(const CTileGeometry& record) {
    // All vertices go on one line, without a newline at the end.
    for (int e = 0; e < recordEdgeCount(record); e++)
        std::printf(" %d (%.9f,%.9f)", e, record.edges[e][0].h, record.edges[e][0].v);
}
