#include "export/KerfTestSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "export/LaserSheets.h"
#include "export/SvgDocument.h"
#include "export/SvgEdgeLists.h"
#include "draw/SvgElements.h"
#include "base/CLocalePrintf.h"
#include "geometry/CEdgesList.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "geometry/OffsetTile.h"
#include "tile/heesch_base.h"

namespace {

const float kUnitsPerInch = 500.0f;
const int kOutlineMax = 5000;
// The page's margin and the room between pieces: a quarter inch.
const float kPieceGap = 0.25f * kUnitsPerInch;
// The labels: a fifth of an inch high, under their pieces.
const float kLabelSize = 0.2f * kUnitsPerInch;
// A label's width per character, as a share of its size: Verdana's widest
// figures and signs, so that the estimate never falls short.
const float kLabelAdvance = 0.7f;
const float kRed[3] = {1, 0, 0};
const float kBlue[3] = {0, 0, 1};

struct Piece {
    std::vector<TilePoint> outline;
    Matrix3x3 placement;  // P: tile space to SVG units
    std::string label;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;  // the outline through the sheet matrix
    float left = 0, top = 0;                       // where its cell starts on the page
};

void extentThrough(const Matrix3x3 m, const std::vector<TilePoint>& points, Piece& p) {
    p.minX = p.minY = INFINITY, p.maxX = p.maxY = -INFINITY;
    for (const TilePoint& q : points) {
        const TilePoint r = mapSvgPoint(m, q.h, q.v);
        p.minX = std::min(p.minX, r.h), p.maxX = std::max(p.maxX, r.h);
        p.minY = std::min(p.minY, r.v), p.maxY = std::max(p.maxY, r.v);
    }
}

float labelWidth(const std::string& label) { return (float)label.size() * kLabelAdvance * kLabelSize; }

}  // namespace

bool writeKerfTestSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile, CToolStack* drawing,
                        const char* fileName, float layoutScale, float x0, float y0, float x1,
                        float y1, float materialWidth, float materialHeight, float strokeWidth,
                        const double* values, int count, float piecesInches[2]) {
    const float W = materialWidth, H = materialHeight;
    return writeSvgFile(fileName, [&](FILE* file) {
        LaserSheetLayout l;
        if (!tile || count < 0 || (count > 0 && !values) ||
            !computeLaserSheetLayout(layoutMatrix, x0, y0, x1, y1, W, H, layoutScale, l))
            return false;
        if (tile->m_bGeometryChanged) tile->updateTile();
        const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const float k = l.inchesPerTileUnit;
        float pageW = kUnitsPerInch * std::max(W, 8.0f), pageH = kUnitsPerInch * std::max(H, 4.0f);

        // Every piece at its size on the sheet, with its label under it,
        // laid in rows from the page's top left corner.
        // The display outline, offset at the finer of the two scales: a
        // kerf of a few thousandths of an inch must come out as asked on a
        // large tile too.
        std::vector<TilePoint> display(kOutlineMax);
        display.resize(tile->getDisplayOutline(true, display.data(), kOutlineMax));
        std::vector<Piece> pieces(count);
        float x = kPieceGap, y = kPieceGap, rowBottom = y, right = x, bottom = y;
        for (int i = 0; i < count; i++) {
            Piece& p = pieces[i];
            const float distance = (float)(values[i] / k);
            if (!std::isfinite(distance)) return false;
            p.outline = distance == 0 || display.size() < 3
                            ? display
                            : offSetPolyFromPoly(display.data(), (int)display.size(), distance);
            char label[64];
            std::snprintf(label, sizeof label, "%0.5f", values[i]);
            p.label = label;
            extentThrough(l.sheet, p.outline, p);
            if (p.outline.empty()) p.minX = p.maxX = p.minY = p.maxY = 0;
            const float cellW = std::max(p.maxX - p.minX, labelWidth(p.label));
            const float cellH = (p.maxY - p.minY) + 1.5f * kLabelSize;
            if (x > kPieceGap && x + cellW > pageW - kPieceGap) {
                x = kPieceGap;
                y = rowBottom + kPieceGap;
            }
            p.left = x, p.top = y;
            x += cellW + kPieceGap;
            rowBottom = std::max(rowBottom, y + cellH);
            right = std::max(right, x), bottom = std::max(bottom, rowBottom + kPieceGap);
        }
        // Pieces too large for the page make the page larger: a kerf test
        // drawn smaller would test another kerf.
        pageW = std::max(pageW, right), pageH = std::max(pageH, bottom);
        if (piecesInches) piecesInches[0] = right / kUnitsPerInch, piecesInches[1] = bottom / kUnitsPerInch;
        for (Piece& p : pieces) {
            const float cellW = std::max(p.maxX - p.minX, labelWidth(p.label));
            const float dx = p.left + (cellW - (p.maxX - p.minX)) / 2 - p.minX, dy = p.top - p.minY;
            const Matrix3x3 place = {1, 0, dx, 0, 1, dy, 0, 0, 1};
            multiplyMatrix(place, l.sheet, p.placement);
        }
        writeLaserSheetFrame(file, pageW / kUnitsPerInch, pageH / kUnitsPerInch, l.fitScale);

        std::unique_ptr<CEdgeLists> art(new CEdgeLists());
        gatherArtEdges(tile, drawing, identity, art.get(), kRed, kBlue);
        art->removeDuplicateEdges(0.005f / k);
        art->joinEdges(0.005f / k);

        for (const Piece& p : pieces) {
            const Matrix3x3& P = p.placement;
            cPrintf(file, "<g>\n<g>\n");
            writeSvgPolyline(file, p.outline.data(), (int)p.outline.size(), P, "#0000ff",
                             strokeWidth, true);
            cPrintf(file, "<g>\n");
            writeEdgeListsSvg(file, *art, P, "#ff0000", "#ff0000", "#ff0000", strokeWidth, false);
            cPrintf(file, "</g>\n</g>\n");
            // The label centred under its piece, clear of the outline.
            const float cellW = std::max(p.maxX - p.minX, labelWidth(p.label));
            const int lx = (int)std::lround(p.left + cellW / 2);
            const int ly = (int)std::lround(p.top + (p.maxY - p.minY) + 1.25f * kLabelSize);
            cPrintf(file,
                    "<text x=\"%d\" y=\"%d\" font-family=\"Verdana\" font-size=\"%d\" "
                    "text-anchor=\"middle\" fill=\"black\" > %s </text>\n",
                    lx, ly, (int)std::lround(kLabelSize), p.label.c_str());
            cPrintf(file, "</g>\n");
        }
        writeSvgFrameEnd(file);
        return true;
    });
}
