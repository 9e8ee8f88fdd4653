#include "export/KerfTestSheet.h"

#include <algorithm>
#include <cmath>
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
// Between one piece's right edge and the next piece: a quarter inch.
const float kPieceGap = 0.25f * kUnitsPerInch;
// Each piece half an inch lower than the one before.
const float kPieceDrop = 0.5f * kUnitsPerInch;
const float kRed[3] = {1, 0, 0};
const float kBlue[3] = {0, 0, 1};

struct Piece {
    std::vector<TilePoint> outline;
    Matrix3x3 placement;  // P: tile space to SVG units
    std::string label;
};

void extentThrough(const Matrix3x3 m, const std::vector<TilePoint>& points, float& minX,
                   float& maxX, float& maxY) {
    minX = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const TilePoint& p : points) {
        const TilePoint q = mapSvgPoint(m, p.h, p.v);
        minX = std::min(minX, q.h), maxX = std::max(maxX, q.h), maxY = std::max(maxY, q.v);
    }
}

}  // namespace

bool writeKerfTestSheet(const Matrix3x3 layoutMatrix, CHeeschBase* tile, CToolStack* drawing,
                        const char* fileName, float layoutScale, float x0, float y0, float x1,
                        float y1, float materialWidth, float materialHeight, float strokeWidth,
                        const double* values, int count) {
    const float W = materialWidth, H = materialHeight;
    return writeSvgFile(fileName, [&](FILE* file) {
        LaserSheetLayout l;
        if (!tile || count < 0 || (count > 0 && !values) ||
            !computeLaserSheetLayout(layoutMatrix, x0, y0, x1, y1, W, H, layoutScale, l))
            return false;
        if (tile->m_bGeometryChanged) tile->updateTile();
        const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const float k = l.inchesPerTileUnit;

        // Place every piece first: the page must hold them all.
        std::vector<Piece> pieces(count);
        float pageRight = kUnitsPerInch * std::max(W, 8.0f);
        float pageBottom = kUnitsPerInch * std::max(H, 4.0f);
        float shiftX = 0;
        for (int i = 0; i < count; i++) {
            Piece& p = pieces[i];
            const float distance = (float)(values[i] / k);
            if (!std::isfinite(distance)) return false;
            p.outline.resize(kOutlineMax);
            p.outline.resize(
                offsetTileOutline(*tile->getDisplayTile(), distance, p.outline.data(), kOutlineMax));
            const Matrix3x3 step = {1, 0, shiftX, 0, 1, kPieceDrop * i, 0, 0, 1};
            multiplyMatrix(step, l.sheet, p.placement);
            char label[64];
            std::snprintf(label, sizeof label, "%0.5f", values[i]);
            p.label = label;
            float minX, maxX, maxY;
            extentThrough(p.placement, p.outline, minX, maxX, maxY);
            if (!p.outline.empty()) {
                shiftX += (maxX - minX) + kPieceGap;
                pageRight = std::max(pageRight, maxX + kPieceGap);
                pageBottom = std::max(pageBottom, maxY + kPieceGap);
            }
        }
        writeLaserSheetFrame(file, pageRight / kUnitsPerInch, pageBottom / kUnitsPerInch,
                             l.fitScale);

        std::unique_ptr<CEdgeLists> art(new CEdgeLists());
        gatherArtEdges(tile, drawing, identity, art.get(), kRed, kBlue);
        art->removeDuplicateEdges(0.005f / k);
        art->joinEdges(0.005f / k);

        TilePoint centre;
        tile->getTileCenter(centre);
        for (const Piece& p : pieces) {
            const Matrix3x3& P = p.placement;
            cPrintf(file, "<g>\n<g>\n");
            writeSvgPolyline(file, p.outline.data(), (int)p.outline.size(), P, "#0000ff",
                             strokeWidth, true);
            cPrintf(file, "<g>\n");
            writeEdgeListsSvg(file, *art, P, "#ff0000", "#ff0000", "#ff0000", strokeWidth, false);
            cPrintf(file, "</g>\n</g>\n");
            // The label at the piece's centre (the turn of P plays no part).
            const int x = (int)(P[0] * centre.h + P[2]);
            const int y = (int)(P[4] * centre.v + P[5]);
            cPrintf(file,
                    "<text x=\"%d\" y=\"%d\" font-family=\"Verdana\" font-size=\"250\" "
                    "fill=\"black\" > %s </text>\n",
                    x, y, p.label.c_str());
            cPrintf(file, "</g>\n");
        }
        writeSvgFrameEnd(file);
        return true;
    });
}
