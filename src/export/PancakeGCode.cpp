/*
 * Turns tile edges and art strokes into pump and move commands. The layout rectangle is fitted to
 * the material in millimetres, the material is stretched onto the printer frame, and edge lists
 * prepared in tile units are mapped by the combined matrix as they are written. Both writers build
 * their text in memory and pass it to the caller's file only after its drawing moves have been
 * read back and found inside the frame. That check starts at the marker ending the nozzle clear,
 * so the fixed start blocks must come first.
 */
#include "export/PancakeGCode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "export/ExportRepeaters.h"
#include "export/LaserSheets.h"
#include "base/CLocalePrintf.h"
#include "geometry/CEdgesList.h"
#include "geometry/ClipToOutline.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "geometry/OffsetTile.h"
#include "base/CRectF.h"
#include "base/CScopedCLocale.h"
#include "tile/heesch_base.h"
#include "tools/polyLineTool.h"

namespace {

const char* const kPumpOn = "M106;  Turn the extruder ON \n";
const char* const kPumpOff = "M107;  Turn the extruder OFF \n";
const char* const kStartDwell = "G4 P750; give it a chance to start extruding\n";
const char* const kNozzleClearEnd = ";end of nozzle clear\n";
const float kDotSize = 0.02f;
const float kJoinTolerance = 0.01f;
const float kShortSegmentMm = 2.0f;
const float kEarlyStopMm = 3.0f;
const float kInsetMm = 2.0f;
const float kThinMm = 0.15f;
const int kDisplayOutlineMax = 500;
// The inset outline, its closing point and the thinning all stay below
// the 5000 points the offset and the thinning accept.
const int kInsetMax = 4998;
const float kRed[3] = {1, 0, 0};
const float kBlue[3] = {0, 0, 1};
const Matrix3x3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

TilePoint mapped(const Matrix3x3 m, float x, float y) {
    return TilePoint{m[0] * x + m[1] * y + m[2], m[3] * x + m[4] * y + m[5]};
}

void writeMove(FILE* file, const TilePoint& p) { cPrintf(file, "G00 X%0.1f Y%0.1f\n", p.h, p.v); }

void writeEndLines(FILE* file) {
    cPrintf(file, "G28 X0 Y0;  Home all axes \n");
    cPrintf(file, "M84; Disable motors \n");
}

// The material in whole millimetres and the material rectangle with its
// corners in order; false when either leaves nothing to fit.
struct MaterialFrame {
    int W, H;
    float xmin, ymin, xmax, ymax;
};

bool materialFrame(float xmin, float ymin, float xmax, float ymax, float widthCm, float heightCm,
                   MaterialFrame& out) {
    // Sizes of 1e6 mm or more are refused before the conversion to int. The conversion truncates:
    // 21.07 cm becomes 210 mm, while 0.09 cm becomes 0 and is refused below.
    if (!std::isfinite(widthCm) || !std::isfinite(heightCm) || widthCm * 10 >= 1e6f ||
        heightCm * 10 >= 1e6f)
        return false;
    out.W = (int)(widthCm * 10);
    out.H = (int)(heightCm * 10);
    out.xmin = std::min(xmin, xmax), out.xmax = std::max(xmin, xmax);
    out.ymin = std::min(ymin, ymax), out.ymax = std::max(ymin, ymax);
    // A NaN corner leaves a NaN or zero difference, and corners far apart can overflow to
    // infinity. The tests refuse these, so the callers divide by positive numbers.
    const float dx = out.xmax - out.xmin, dy = out.ymax - out.ymin;
    return out.W > 0 && out.H > 0 && std::isfinite(dx) && std::isfinite(dy) && dx > 0 && dy > 0;
}

// M2: material millimetres onto the printer frame, top edge on Y = 0.
void materialToPrinter(const MaterialFrame& f, Matrix3x3 out) {
    // Y is turned over: material y = H lands on 0 and y = 0 on 210. For a 445 by 210 mm material,
    // (0, 0) goes to (40, 210) and (445, 210) to (485, 0). Only the bottom value appears, so this
    // relies on kGCodeFrameTop being 0.
    const Matrix3x3 m = {(kGCodeFrameRight - kGCodeFrameLeft) / f.W, 0, kGCodeFrameLeft,
                         0, -kGCodeFrameBottom / f.H, kGCodeFrameBottom,
                         0, 0, 1};
    copyMatrix(m, out);
}

bool finiteMatrix(const Matrix3x3 m) {
    for (int i = 0; i < 9; i++)
        if (!std::isfinite(m[i])) return false;
    return true;
}

bool usableScale(float v) { return std::isfinite(v) && v > 0; }

// The drawing moves after the nozzle clear, each inside the frame.  The
// text is the C-locale text this file wrote.
bool movesInsideFrame(const std::string& text) {
    // The nozzle clear runs at X 30, left of the frame, so the scan begins after its end marker.
    // Text without the marker is refused.
    size_t pos = text.find(kNozzleClearEnd);
    if (pos == std::string::npos) return false;
    CScopedCLocale cLocale;
    while ((pos = text.find("G00 X", pos)) != std::string::npos) {
        const char* s = text.c_str() + pos + 5;
        char* end = nullptr;
        const double x = std::strtod(s, &end);
        const char* yAt = std::strstr(end, " Y");
        // When no Y follows, y is NAN, and the negated comparison refuses NAN along with values
        // outside. The numbers tested are the printed ones, so 485.04 was written as 485.0 and
        // passes.
        const double y = yAt ? std::strtod(yAt + 2, nullptr) : NAN;
        if (!(x >= kGCodeFrameLeft && x <= kGCodeFrameRight && y >= kGCodeFrameTop &&
              y <= kGCodeFrameBottom))
            return false;
        pos += 5;
    }
    return true;
}

// Builds the whole text in memory and hands it on only when every drawing
// move keeps to the frame.
template <typename Body>
bool writeCheckedGCode(FILE* file, Body body) {
    if (!file) return false;
    char* buffer = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&buffer, &size);
    if (!memory) return false;
    const bool built = body(memory);
    // The stream must be closed before buffer and size are read, since open_memstream brings them
    // up to date only on a flush or close. The buffer then has to be freed here, even when body
    // failed.
    const bool closed = std::fclose(memory) == 0;
    std::string text = buffer ? std::string(buffer, size) : std::string();
    std::free(buffer);
    if (!built || !closed || !movesInsideFrame(text)) return false;
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// The art strokes of the drawing (again mirrored for a tile with mirror
// lines) in tile units.
std::unique_ptr<CEdgeLists> artEdges(CHeeschBase* tile, CToolStack* tools) {
    std::unique_ptr<CEdgeLists> art(new CEdgeLists());
    gatherArtEdges(tile, tools, kIdentity, art.get(), kRed, kBlue);
    return art;
}

}  // namespace

void writeGCodeHeader(FILE* file) {
    cPrintf(file, "G21; sets units to millimeters \n");
    cPrintf(file, "M107;  Turns extruder off \n");
    cPrintf(file, "G28;  Home all axes \n");
    cPrintf(file, "G1 F5600;  Sets the speed of Pancakebot \n");
    cPrintf(file, "M107; \n");
}

void writeNozzleClear(FILE* file) {
    cPrintf(file, ";Code to clear nozzle\n");
    cPrintf(file, "G00 X30 Y20;\n");
    cPrintf(file, "M106; PUMP ON\n");
    cPrintf(file, "G4 P750;\n");
    cPrintf(file, "G00 X30 Y90;\n");
    cPrintf(file, "G4 P250;\n");
    cPrintf(file, "M107; PUMP OFF\n");
    cPrintf(file, "G00 X30 Y100;\n");
    // movesInsideFrame searches for this exact line; without it both writers would refuse their
    // text.
    cPrintf(file, "%s", kNozzleClearEnd);
}

// Two pieces of state run through the loop. continuing means the nozzle already stands on this
// edge's first point with the pump running, so no start block is written. lastPathPump holds the
// last switch made by a path and decides whether a final stop is needed.
void writeEdgeListsGCode(FILE* file, const CEdgeLists& edges, const Matrix3x3 m) {
    enum { kNone, kOn, kOff } lastPathPump = kNone;
    bool continuing = false;
    int moves = 0;
    const int count = edges.getNumberOfEdges();
    for (int i = 0; i < count; i++) {
        const CEdgeRecord* e = edges.getEdgeRecord(i);
        const int n = e ? std::min(e->pointCount, MAX_EDGE_POINTS) : 0;
        if (n <= 0) continue;  // its bounds would read a missing point
        CRectF box;
        edges.getEdgeBounds(box, i);
        // The size is compared in the list's own units, before m is applied. A single point has an
        // empty box and ends here, so the path code below has at least two points. Dots are not
        // counted in moves.
        if (std::max(box.right - box.left, box.top - box.bottom) <= kDotSize) {
            const TilePoint c = mapped(m, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
            cPrintf(file, "G00 X%0.1f Y%0.1f ;special for a dot\n", c.h, c.v);
            cPrintf(file, "%s%s%s", kPumpOn, "G4 P750; give it a chance to start extruding\n",
                    kPumpOff);
            writeMove(file, c);
            cPrintf(file, "G4 P250; give it a chance to stop extruding\n");
            continuing = false;
            continue;
        }
        cPrintf(file, ";start of edge %d, %d points\n", i, n);
        if (!continuing) {
            writeMove(file, mapped(m, e->points[0].h, e->points[0].v));
            cPrintf(file, "%s%s", kPumpOn, kStartDwell);
            lastPathPump = kOn;
            moves++;
        }
        const CEdgeRecord* next = i + 1 < count ? edges.getEdgeRecord(i + 1) : nullptr;
        // The comparison is exact: ends that differ in the last bit get a pump stop and a new
        // start block. kJoinTolerance applies only in the joinEdges calls the writers make
        // beforehand.
        const bool continues = next && next->pointCount > 0 &&
                               next->points[0].h == e->points[n - 1].h &&
                               next->points[0].v == e->points[n - 1].v;
        auto stopEarly = [&]() {
            if (continues) return;
            cPrintf(file, "%s%s", kPumpOff, "G4 P200; give it a chance to stop extruding\n");
            lastPathPump = kOff;
        };
        // With two points the loop starts past j = n - 2 = 0, so the stop has to come before the
        // only move. With five points it follows the move to points[3], and the move to points[4]
        // runs with the pump off.
        if (n == 2) stopEarly();
        for (int j = 1; j < n; j++) {
            writeMove(file, mapped(m, e->points[j].h, e->points[j].v));
            moves++;
            if (j == n - 2) stopEarly();
        }
        continuing = continues;
    }
    // A path that ends without a continuation has already stopped the pump. This stop is for a
    // list with no path edges, or for a path that ran on into a final dot.
    if (lastPathPump != kOff) cPrintf(file, "%s", kPumpOff);
    cPrintf(file, ";number of points %d\n", moves);
}

bool writeTessellationGCode(CHeeschBase* tile, CToolStack* tools, FILE* file,
                            const Matrix3x3 layout, float scale, float xmin, float ymin, float xmax,
                            float ymax, float widthCm, float heightCm,
                            CTessAttributeTable* attributes, CEdgeLists* edges) {
    MaterialFrame f;
    if (!materialFrame(xmin, ymin, xmax, ymax, widthCm, heightCm, f)) return false;
    if (attributes && !tile) return false;
    // The smaller ratio keeps the whole rectangle on the material. For 20 by 10 units on 400 by
    // 300 mm, s = min(20, 30) = 20; the result is 200 mm high, and M1 centres it with 50 mm spare
    // above and below.
    const float s = std::min(f.W / (f.xmax - f.xmin), f.H / (f.ymax - f.ymin));
    const Matrix3x3 M1 = {s, 0, f.W / 2.0f - s * (f.xmin + f.xmax) / 2,
                          0, s, f.H / 2.0f - s * (f.ymin + f.ymax) / 2,
                          0, 0, 1};
    Matrix3x3 M2, M21, M;
    materialToPrinter(f, M2);
    multiplyMatrix(M2, M1, M21);
    multiplyMatrix(M21, layout, M);
    if (!finiteMatrix(M)) return false;
    // Printer millimetres per tile unit: the length of the x unit vector's
    // image, whatever turn or flip the layout holds.
    const float mmPerUnit = std::hypot(M[0], M[3]);
    const float k = f.W / (f.xmax - f.xmin) * scale;
    // Only the scale that serves as a divisor is tested. With neither table nor tools nothing is
    // divided, and the file holds just the start, nozzle clear and end blocks.
    if (attributes ? !usableScale(mmPerUnit) : (tools && !usableScale(k))) return false;

    return writeCheckedGCode(file, [&](FILE* out) {
        writeGCodeHeader(out);
        writeNozzleClear(out);
        if (attributes) {
            if (tile->m_bGeometryChanged) tile->updateTile();
            std::unique_ptr<CEdgeLists> own;
            CEdgeLists* source = edges;
            if (!source) {
                own.reset(new CEdgeLists());
                CTileGenEdgeListRepeater collect(own.get(), attributes, true);
                tile->tessellate(kIdentity, collect);
                source = own.get();
            }
            // The steps below change the lists, so they work on these separate ones and leave the
            // caller's edges as they were.
            std::unique_ptr<CEdgeLists> exterior = source->newExteriorEdgeLists();
            std::unique_ptr<CEdgeLists> interior = source->newInteriorEdgeLists();
            for (CEdgeLists* l : {exterior.get(), interior.get()}) {
                // At 50 mm per unit, the 2 mm and 3 mm sizes become 0.04 and 0.06 tile units. The
                // split follows the join so that it falls at the end of the joined edge, where
                // writeEdgeListsGCode stops the pump one point early.
                l->removeShortSegments(kShortSegmentMm / mmPerUnit);
                l->joinEdges(kJoinTolerance);
                l->splitLastSegment(kEarlyStopMm / mmPerUnit);
            }
            cPrintf(out, ";Start of exterior tiles edges %d\n", exterior->getNumberOfEdges());
            writeEdgeListsGCode(out, *exterior, M);
            cPrintf(out, ";Start of interior tiles edges %d\n", interior->getNumberOfEdges());
            writeEdgeListsGCode(out, *interior, M);
            cPrintf(out, ";\n;end of tiles edges\n;\n");

            std::unique_ptr<CEdgeLists> art = artEdges(tile, tools);
            art->joinEdges(kJoinTolerance);
            art->removeShortSegments(kShortSegmentMm / mmPerUnit);
            art->splitLastSegment(kEarlyStopMm / mmPerUnit);
            cPrintf(out, ";\n;start of art edges\n;\n");
            CAttributeArtRepeater writer(art.get(), attributes, 1, out, 0, nullptr, nullptr,
                                         nullptr, 0, nullptr);
            writer.setGCodeOutput(true);
            tile->tessellate(M, writer);
            cPrintf(out, ";\n;end of art edges\n;\n");
        } else if (tools) {
            std::unique_ptr<CEdgeLists> art = artEdges(tile, tools);
            art->joinEdges(kJoinTolerance);
            art->splitLastSegment(kEarlyStopMm / k);
            writeEdgeListsGCode(out, *art, M);
        }
        writeEndLines(out);
        return true;
    });
}

bool writePancakeLayoutGCode(CHeeschBase* tile, CToolStack* tools, FILE* file,
                             const Matrix3x3* copies, int count, float scale, float xmin,
                             float ymin, float xmax, float ymax, float widthCm, float heightCm) {
    MaterialFrame f;
    if (!materialFrame(xmin, ymin, xmax, ymax, widthCm, heightCm, f)) return false;
    if (count < 0 || (count > 0 && !copies)) return false;
    // Each axis gets its own scale here, so the rectangle fills the material: 20 by 10 units on
    // 400 by 300 mm gives sx = 20 and sy = 30.
    const float sx = f.W / (f.xmax - f.xmin), sy = f.H / (f.ymax - f.ymin);
    const Matrix3x3 M1 = {sx, 0, f.W / 2.0f - sx * (f.xmin + f.xmax) / 2,
                          0, sy, f.H / 2.0f - sy * (f.ymin + f.ymax) / 2,
                          0, 0, 1};
    Matrix3x3 M2, Q;
    materialToPrinter(f, M2);
    multiplyMatrix(M2, M1, Q);
    // Material millimetres per tile unit, measured along x. With sx = 20 and scale = 0.5, k is 10,
    // so the 2 mm inset becomes 0.2 tile units and the thinning distance 0.015.
    const float k = sx * scale;
    if (!usableScale(k) || !finiteMatrix(Q)) return false;
    const float inset = kInsetMm / k;

    // The inset outline as one open polyline; none when the inset leaves
    // nothing to draw.
    std::unique_ptr<polyLineTool> outline;
    std::vector<TilePoint> display;
    int n = 0;
    if (tile) {
        if (tile->m_bGeometryChanged) tile->updateTile();
        display.resize(kDisplayOutlineMax);
        n = tile->getDisplayOutline(true, display.data(), kDisplayOutlineMax);
        std::vector<TilePoint> shrunk(kInsetMax + 1);
        int m = n > 2 ? offSetPolyFromPoly(display.data(), n, -inset, shrunk.data(), kInsetMax) : 0;
        if (m > 2) {
            // The polyline is drawn open, so the first point is repeated to close the ring. m is
            // at most 4998, the last index of the 4999 slots.
            shrunk[m] = shrunk[0];
            m = removeClosePoints(shrunk.data(), m + 1, kThinMm / k);
        }
        if (m >= 2) {
            static const float kBlack[3] = {0, 0, 0};
            outline.reset(new polyLineTool(0, 0, kBlack, 1, false, false));
            if (!outline->setPoints(m, false, shrunk.data(), 0)) outline.reset();
            else outline->buildRenderPoints();
        }
    }
    std::unique_ptr<CEdgeLists> art;
    if (tools) {
        art = artEdges(tile, tools);
        // The batter of the art stays on its pancake, as the screen shows it.
        if (n > 2) art = clipEdgesToOutline(*art, display.data(), n);
        // These steps come after the clipping because it can cut strokes; joining, dropping short
        // segments and splitting then work on the ends that will be drawn.
        art->joinEdges(kJoinTolerance);
        art->removeShortSegments(kShortSegmentMm / k);
        art->splitLastSegment(kEarlyStopMm / k);
    }

    return writeCheckedGCode(file, [&](FILE* out) {
        writeGCodeHeader(out);
        writeNozzleClear(out);
        // The outline and art were prepared once in tile units, and each copy only changes the
        // matrix. A count of 0 leaves the start and end blocks alone.
        for (int r = 0; r < count; r++) {
            Matrix3x3 Mr;
            multiplyMatrix(Q, copies[r], Mr);
            // One unusable copy matrix refuses the whole file, including the copies already built
            // in memory.
            if (!finiteMatrix(Mr)) return false;
            if (outline) {
                cPrintf(out, ";Start of inset tile outline, nPts = %d\n", outline->getNumPoints());
                outline->writeGCode(out, Mr, inset);
                cPrintf(out, ";End of inset tile outline \n");
            }
            if (art) writeEdgeListsGCode(out, *art, Mr);
        }
        writeEndLines(out);
        return true;
    });
}
