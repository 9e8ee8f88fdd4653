/*
 * Repeats work over every copy of a tile in its tessellation, and exports the tile as text.
 * visitTessellationCopies runs the tile's own walk through a small repeater, which hands each copy
 * to a visitor function together with an untyped userData pointer. The visitors add tile edges to
 * a list, write tool paths as SVG or add tool paths to a list, and the gather and write functions
 * set up their data and start the walks. findCopyAtPoint uses the same lattice vectors but
 * searches the blocks itself.
 */
#include "export/TessellationCopies.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "base/Assertion.h"
#include "base/CLocalePrintf.h"
#include "base/FileHelpers.h"
#include "export/FileChoosers.h"
#include "geometry/CEdgesList.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/PlatformDialogs.h"
#include "tile/CTileRepeater.h"
#include "tile/heesch_base.h"
#include "tools/CDrawTool.h"
#include "tools/CToolStack.h"
#include "tools/ToolFactory.h"

namespace {

const char* const kSource = "specialTileProjects";
// Blocks the copy search looks at: block 0 and five rings.
const int kSearchedBlocks = 121;

// The block's place in the lattice: i vect1 + j vect2.
void blockOffset(int block, const float v[4], float& x, float& y) {
    // With vect1 = (2, 0) and vect2 = (1, 3), a block at i = 1, j = -1 lies at (1, -3).
    int i = 0, j = 0;
    CHeeschBase::getBlockLatticePosition(block, i, j);
    x = i * v[0] + j * v[2];
    y = i * v[1] + j * v[3];
}

// Hands the tessellation walk's visits to a CopyVisitor.  The walk runs
// under the identity, so its matrix is the block translation times the copy
// transform, as the visitors expect.
class CVisitorRepeater : public CTileRepeater {
public:
    // The geometry and userData pointers are borrowed and must outlive the walk; the four vector
    // values are copied.
    CVisitorRepeater(const CTileGeometry* geometry, CopyVisitor visitor, void* userData,
                     const float vectors[4])
        : m_geometry(geometry), m_visitor(visitor), m_userData(userData) {
        std::copy(vectors, vectors + 4, m_vectors);
    }
    void repeatTile(const Matrix3x3 copyMatrix, int block, int copy, CHeeschBase* tile) override {
        float x = 0, y = 0;
        blockOffset(block, m_vectors, x, y);
        // The offset x, y is already part of copyMatrix and is passed only as extra information,
        // so a visitor that added it again would move the copy twice.
        m_visitor(tile, m_geometry, copyMatrix, block, copy, x, y, m_userData);
    }

private:
    const CTileGeometry* m_geometry;
    CopyVisitor m_visitor;
    void* m_userData;
    float m_vectors[4];
};

// The lattice vectors, each checked non-zero; false when either is zero.
bool checkedLatticeVectors(CHeeschBase* tile, float v[4]) {
    float vect1_h = 0, vect1_v = 0, vect2_h = 0, vect2_v = 0;
    tile->getTranslationVectors(vect1_h, vect1_v, vect2_h, vect2_v);
    TV_ASSERT(vect1_h != 0 || vect1_v != 0, kSource);
    TV_ASSERT(vect2_h != 0 || vect2_v != 0, kSource);
    // The values are filled in even when the answer is false, because findCopyAtPoint still uses
    // them for block 0.
    v[0] = vect1_h, v[1] = vect1_v, v[2] = vect2_h, v[3] = vect2_v;
    return (vect1_h != 0 || vect1_v != 0) && (vect2_h != 0 || vect2_v != 0);
}

void copyColourText(char out[16], const char* text) {
    // strncpy adds no terminator when the text has 15 characters or more, so the last byte is set
    // by hand. Longer text is cut to 15 characters, and a null pointer becomes "none".
    std::strncpy(out, text ? text : "none", 15);
    out[15] = '\0';
}

const CTileGeometry* geometryOrKeyTile(CHeeschBase* tile, const CTileGeometry* geometry) {
    return geometry ? geometry : &tile->m_masterTile;
}

int usedEdgeCount(const CTileGeometry& t) {
    return std::max(0, std::min((int)t.numberEdges, MAX_TILE_EDGES));
}

// An edge counts for at least one point, even when its record says 0, and for no more than its
// array holds.
int usedPointCount(const CTileGeometry& t, int edge) {
    return std::max(1, std::min((int)t.edgePointCount[edge], MAX_POINTS));
}

}  // namespace

bool visitTessellationCopies(CHeeschBase* tile, const CTileGeometry* tileGeometry,
                             CopyVisitor visitor, void* userData) {
    if (!tile || !visitor) return false;
    // The copy tables hold 18 copies; a walk past them would read beyond.
    TV_ASSERT(tile->m_numTilesNeeded <= 18, kSource);
    // Every refusal comes before the walk starts, so false means that the visitor was not called
    // at all. A null tileGeometry is not refused but passed on to the visitor as it is.
    if (tile->m_numTilesNeeded > kMaxTileCopies) return false;
    float v[4];
    if (!checkedLatticeVectors(tile, v)) return false;
    CVisitorRepeater repeater(tileGeometry, visitor, userData, v);
    const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    tile->tessellate(identity, repeater);
    return true;
}

void addCopyTileEdges(CHeeschBase*, const CTileGeometry* tileGeometry, const Matrix3x3 copyMatrix,
                      int block, int copy, float, float, void* userData) {
    // userData must be a CEdgeLists here; the cast cannot check it, so visitor and data have to be
    // paired correctly at the call.
    CEdgeLists* lists = static_cast<CEdgeLists*>(userData);
    if (lists && tileGeometry) lists->addTileEdges(*tileGeometry, copyMatrix, block, copy);
}

CEdgeLists* gatherTessellationEdges(CHeeschBase* tile, const CTileGeometry* tileGeometry) {
    // The caller owns the list and must delete it. It is never null: without a tile, or when the
    // walk is refused, it is just empty.
    CEdgeLists* lists = new CEdgeLists();
    if (tile)
        visitTessellationCopies(tile, geometryOrKeyTile(tile, tileGeometry), addCopyTileEdges,
                                lists);
    return lists;
}

void writeCopyToolPathsSvg(CHeeschBase*, const CTileGeometry*, const Matrix3x3 copyMatrix, int, int,
                           float, float, void* userData) {
    const ToolPathsData* d = static_cast<const ToolPathsData*>(userData);
    if (!d || !d->tools || !d->file) return;
    Matrix3x3 m;
    // The base matrix stands on the left, so a point is first placed in its copy and then mapped
    // to the page. addCopyToolPathEdges uses the opposite order, and swapping either one would
    // misplace the copies.
    multiplyMatrix(d->baseMatrix, copyMatrix, m);
    for (int i = 0; i < d->tools->getToolCount(); i++) {
        CDrawTool* t = d->tools->getTool(i);
        if (!t) continue;
        // Interior trace tools get a fixed alternate colour in place of the caller's.
        const char* alternate =
            t->getType() == kInteriorTraceToolType ? "#ff00ff" : d->alternateColour;
        t->writeSvg(d->file, m, d->colour, alternate, d->width);
    }
}

void writeToolPathsSvg(CHeeschBase* tile, const CTileGeometry* tileGeometry, CToolStack* tools,
                       const Matrix3x3 baseMatrix, FILE* file, const char* colour,
                       const char* alternateColour, float width, bool keyTileOnly) {
    if (!tools || !file) return;
    ToolPathsData d{};
    // Here copyMatrix is the function that copies a matrix; in the visitors the same name is a
    // parameter that hides it.
    copyMatrix(baseMatrix, d.baseMatrix);
    d.tools = tools;
    d.file = file;
    copyColourText(d.colour, colour);
    copyColourText(d.alternateColour, alternateColour);
    d.width = width;
    // The visitor is called once by hand with the identity, so only the base matrix applies. It
    // does not use its tile argument, which is why a null tile can take this path too.
    if (keyTileOnly || !tile) {
        const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        writeCopyToolPathsSvg(tile, tileGeometry, identity, 0, 0, 0, 0, &d);
        return;
    }
    visitTessellationCopies(tile, tileGeometry, writeCopyToolPathsSvg, &d);
}

void addCopyToolPathEdges(CHeeschBase*, const CTileGeometry*, const Matrix3x3 copyMatrix, int, int,
                          float, float, void* userData) {
    const ToolPathsData* d = static_cast<const ToolPathsData*>(userData);
    if (!d || !d->tools || !d->edges) return;
    Matrix3x3 m;
    // The base matrix acts inside the tile before the copy is placed, which lets a reflection
    // there be repeated in each copy.
    multiplyMatrix(copyMatrix, d->baseMatrix, m);
    const float red[3] = {1, 0, 0}, blue[3] = {0, 0, 1};
    for (int i = 0; i < d->tools->getToolCount(); i++) {
        CDrawTool* t = d->tools->getTool(i);
        if (t && t->isVectorTool()) t->addToEdgeLists(d->edges, m, red, blue);
    }
}

CEdgeLists* gatherLaserAnimationEdges(CHeeschBase* tile, const CTileGeometry* tileGeometry,
                                      CToolStack* tools) {
    CEdgeLists* lists = new CEdgeLists();
    if (!tile) return lists;
    ToolPathsData d{};
    // The braces above leave the matrix all zero, which would collapse each point to the origin,
    // so it must be set before the first walk.
    setIdentity(d.baseMatrix);
    d.tools = tools;
    d.edges = lists;
    lists->setCurrentColor(0.1f, 0.1f, 0.1f);
    lists->setCurrentLineWidth(1);
    // A tile that cannot be walked gives an empty list, not half of one.
    if (!visitTessellationCopies(tile, tileGeometry, addCopyToolPathEdges, &d)) return lists;
    // The blue must be exactly (0, 0, 1): writeEdgeListsSvg tests for that value to give shared
    // and exterior edges their own strokes.
    lists->setCurrentColor(0, 0, 1);
    lists->setCurrentLineWidth(2);
    visitTessellationCopies(tile, geometryOrKeyTile(tile, tileGeometry), addCopyTileEdges, lists);
    if (tile->getNumberMirrors() != 0) {
        TilePoint p0, p1, p2;
        tile->getMirrorLine(p0, p1, p2);
        // The reflection takes the place of the identity in the same data, so this third walk adds
        // the tools again, mirrored within each copy. It has to come after the first walk, which
        // needs the identity.
        makeReflection(d.baseMatrix, p0, p1);
        lists->setCurrentLineWidth(1);
        visitTessellationCopies(tile, tileGeometry, addCopyToolPathEdges, &d);
    }
    return lists;
}

bool findCopyAtPoint(CHeeschBase* tile, float x, float y, int* outBlock, int* outCopy) {
    if (!tile) return false;
    // The update comes first because the copy count and the vertices read below depend on the
    // current geometry.
    if (tile->m_bGeometryChanged) tile->updateTile();
    const int copies = std::max(0, std::min((int)tile->m_numTilesNeeded, kMaxTileCopies));
    TilePoint polygons[kMaxTileCopies][MAX_TILE_EDGES];
    int counts[kMaxTileCopies];
    // The vertices are fetched once, for block 0. The search then moves the point back by each
    // block's offset instead of moving the polygons: with a block at (3, 0), the point (3.5, 0.5)
    // is tested as (0.5, 0.5).
    for (int c = 0; c < copies; c++) counts[c] = tile->getCopyVertices(polygons[c], c);
    float v[4];
    // With a zero lattice vector every block lies on block 0: search that.
    const int blocks = checkedLatticeVectors(tile, v) ? kSearchedBlocks : 1;
    for (int b = 0; b < blocks; b++) {
        float dx = 0, dy = 0;
        blockOffset(b, v, dx, dy);
        for (int c = 0; c < copies; c++) {
            // The first hit wins, so a point on an edge shared by two copies goes to the lower
            // block, then to the lower copy. The outputs are left untouched when nothing is hit.
            if (pointInConvexPolygon(polygons[c], counts[c], x - dx, y - dy)) {
                if (outBlock) *outBlock = b;
                if (outCopy) *outCopy = c;
                return true;
            }
        }
    }
    return false;
}

// The polygon must be convex, in either direction of travel. In the triangle (0, 0), (4, 0), (0,
// 4) the point (3, 3) passes the box test, but its cross products are 12, 12 and -8, so the change
// of sign rejects it.
bool pointInConvexPolygon(const TilePoint* points, int count, float x, float y) {
    if (!points || count < 1) return false;
    float minX = points[0].h, maxX = minX, minY = points[0].v, maxY = minY;
    for (int i = 1; i < count; i++) {
        minX = std::min(minX, points[i].h), maxX = std::max(maxX, points[i].h);
        minY = std::min(minY, points[i].v), maxY = std::max(maxY, points[i].v);
    }
    // The box also covers polygons without area. When all points coincide, each cross product is 0
    // and the loop below would accept any point.
    if (x < minX || x > maxX || y < minY || y > maxY) return false;
    // Every edge must see the point on one side, or on the edge itself.  The
    // side is taken from the first edge that does not hold the point, so a
    // point on the closing edge of a clockwise polygon is not turned away.
    int side = 0;
    for (int i = 0; i < count; i++) {
        // The first edge tested is the closing one, from the last point to the first; adding count
        // keeps the index from going negative.
        const TilePoint& a = points[(i + count - 1) % count];
        const TilePoint& b = points[i];
        const double cross = (double)(b.h - a.h) * (y - a.v) - (double)(b.v - a.v) * (x - a.h);
        const int s = cross < 0 ? -1 : (cross > 0 ? 1 : 0);
        if (s == 0) continue;
        if (side == 0)
            side = s;
        else if (s != side)
            return false;
    }
    return true;
}

void writeTileOutlineText(FILE* file, CHeeschBase* tile) {
    if (!file || !tile) return;
    const CTileGeometry& t = tile->m_masterTile;
    const int edges = usedEdgeCount(t);
    int total = 0;
    for (int e = 0; e < edges; e++) total += usedPointCount(t, e);
    // The number leaves out the closing point, so a tile with four edges of one point each writes
    // 4 and then five coordinate lines.
    cPrintf(file, "%d\n", total);
    // Heights are written as 1 - v, which turns the vertical axis over: 0.25 becomes 0.75.
    for (int e = 0; e < edges; e++)
        for (int j = 0; j < usedPointCount(t, e); j++)
            cPrintf(file, " %8.5f  %8.5f\n", t.edges[e][j].h, 1 - t.edges[e][j].v);
    if (edges > 0) cPrintf(file, " %8.5f  %8.5f\n", t.edges[0][0].h, 1 - t.edges[0][0].v);
}

void writeCopyMatricesText(FILE* file, CHeeschBase* tile) {
    if (!file || !tile) return;
    const int copies = std::max(0, std::min((int)tile->m_numTilesNeeded, kMaxTileCopies));
    cPrintf(file, "\n%d\n", copies);
    // Maps y to 1 - y, the same turn the outline text uses, so that matrices and points in the
    // file agree.
    const Matrix3x3 flip = {1, 0, 0, 0, -1, 1, 0, 0, 1};
    for (int c = 0; c < copies; c++) {
        Matrix3x3 C, FC, FCF;
        tile->getCopyTransform(C, c);
        // The flip is its own inverse, so F C F is the copy transform expressed in the flipped
        // coordinates. A shift by (2, 3) becomes a shift by (2, -3).
        multiplyMatrix(flip, C, FC);
        multiplyMatrix(FC, flip, FCF);
        for (int r = 0; r < 3; r++) {
            for (int k = 0; k < 3; k++) {
                const float e = FCF[3 * r + k];
                // Rounding noise such as -0.00000003 is written as a plain zero, not as -0.00000.
                cPrintf(file, "%8.5f ", std::fabs(e) < 1e-6f ? 0.0f : e);
            }
            cPrintf(file, "\n");
        }
        cPrintf(file, "\n");
    }
}

// Answers 1 only when the file was written. A missing tile or a cancelled chooser gives 0 without
// a message from here, while a failed write gives 0 after showing the reason.
int exportTileOutlineText(CHeeschBase* tile) {
    if (!tile) return 0;
    std::string path;
    if (!chooseTxtSaveFile(path, nullptr, platform::FileKind::Text)) return 0;
    // An empty string means success; otherwise the text is the reason, which goes into the message
    // below.
    const std::string why = writeFileReplacing(path.c_str(), [tile](FILE* f) {
        writeTileOutlineText(f, tile);
        writeCopyMatricesText(f, tile);
        return true;
    });
    if (why.empty()) return 1;
    const std::string text = "The outline could not be written to\n" + path + "\n(" + why +
                             ").\nA file that was there is unchanged.";
    showMessage("Export Error", text.c_str());
    return 0;
}
