// The laser-cut screen's export: the border around the layout, the edge
// lists the morphing sheets are cut from, and "Export To SVG..." choosing
// the sheet writer by the export mode.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>

#include <polyclipping/clipper.hpp>
#include <memory>
#include <string>

#include "app/TessellationFile.h"
#include "platform/PlatformDialogs.h"
#include "export/ExportRepeaters.h"
#include <vector>

#include "export/AnchoredLaserSheet.h"
#include "export/AttributeLaserSheets.h"
#include "export/BorderedLaserSheet.h"
#include "export/KerfTestSheet.h"
#include "export/LaserSheets.h"
#include "draw/CAnimationTimer.h"
#include "draw/TileOutline.h"
#include "draw/TileRepeats.h"
#include "tile/CMorphEdgeLists.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/CTessAttributeTable.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ClosedShapeTools.h"
#include "tools/OvalTools.h"
#include "tools/ShapeTools.h"
#include "tools/polyLineTool.h"
#include "export/SvgEdgeLists.h"

namespace {
const float kBorderBlue[3] = {0, 0, 1};
// A larger outline is refused as a whole, not shortened, and then there is no border.
const int kMaxOffsetPoints = 5000;
// Clipper works on integers: screen units times this.
const double kClipScale = 100000.0;
// The largest sag of the offset's round corners, in screen units.
const double kOffsetArcTolerance = 0.0005;

// Rounds to the nearest step of 0.00001: 1.234567 becomes 123457. The result of llround is
// unspecified for a value that isn't finite, so the caller tests for that first.
ClipperLib::IntPoint clipPoint(const TilePoint& p) {
    return ClipperLib::IntPoint((ClipperLib::cInt)std::llround(p.h * kClipScale),
                                (ClipperLib::cInt)std::llround(p.v * kClipScale));
}

// The layout's outside outline grown by `distance` and cut to the material
// rectangle `rect`: each chain of outside edges closed on itself and filled
// (a chain never runs on into the next, which would leave a spur where two
// groups of copies meet), their union grown with round corners, then kept
// to the material.  The largest piece, as a closed list of points ending on
// its first; empty when nothing is left.
std::vector<TilePoint> offsetOutlineInRect(const std::vector<TilePoint>& outline, const std::vector<int>& chainEnds,
                                           float distance, const float rect[4]) {
    using namespace ClipperLib;
    std::vector<TilePoint> out;
    Paths chains;
    int from = 0;
    // Each entry is the index one past its chain's last point: ends of 4 and 9 give the points 0
    // to 3 and 4 to 8.
    for (int end : chainEnds) {
        Path chain;
        for (int i = from; i < end && i < (int)outline.size(); i++) {
            // One bad point gives up the whole outline. The limit of 1e4 keeps scaled coordinates
            // within 1e9.
            if (!std::isfinite(outline[i].h) || !std::isfinite(outline[i].v) ||
                std::fabs(outline[i].h) > 1e4f || std::fabs(outline[i].v) > 1e4f)
                return out;
            chain.push_back(clipPoint(outline[i]));
        }
        from = end;
        // Fewer than three points enclose no area. The chain is dropped only after `from` has
        // moved on, so the next one still starts in the right place.
        if (chain.size() < 3) continue;
        // The chains must wind the same way. Under the non-zero rule two overlapping chains of
        // opposite direction would add up to 0 and leave a hole where they meet.
        if (Area(chain) < 0) ReversePath(chain);
        chains.push_back(chain);
    }
    if (chains.empty()) return out;
    try {
        Paths merged, grown, kept;
        Clipper join;
        join.AddPaths(chains, ptSubject, true);
        join.Execute(ctUnion, merged, pftNonZero, pftNonZero);
        // The arc tolerance is in Clipper's units too: 0.0005 * 100000 = 50. The first argument is
        // the miter limit, which round joins don't use.
        ClipperOffset offset(2.0, kOffsetArcTolerance * kClipScale);
        offset.AddPaths(merged, jtRound, etClosedPolygon);
        offset.Execute(grown, distance * kClipScale);
        // The material's rectangle, its corners rounded inwards.
        const cInt x0 = (cInt)std::ceil(std::fmin(rect[0], rect[2]) * kClipScale);
        // The minimum is rounded up and the maximum down, so the cut can't reach past the
        // material. fmin and fmax accept the rectangle's corners in either order.
        const cInt x1 = (cInt)std::floor(std::fmax(rect[0], rect[2]) * kClipScale);
        const cInt y0 = (cInt)std::ceil(std::fmin(rect[1], rect[3]) * kClipScale);
        const cInt y1 = (cInt)std::floor(std::fmax(rect[1], rect[3]) * kClipScale);
        const Path material = {IntPoint(x0, y0), IntPoint(x1, y0), IntPoint(x1, y1), IntPoint(x0, y1)};
        Clipper cut;
        cut.AddPaths(grown, ptSubject, true);
        cut.AddPath(material, ptClip, true);
        cut.Execute(ctIntersection, kept, pftNonZero, pftNonZero);
        // Cleaning removes points that lie nearly on a line or on each other and can leave a path
        // with too few of them, hence the size test below.
        CleanPolygons(kept);
        // Clipper gives holes a negative area, so the sizes are compared without their sign.
        const Path* largest = nullptr;
        for (const Path& p : kept)
            if (p.size() >= 3 && (!largest || std::fabs(Area(p)) > std::fabs(Area(*largest)))) largest = &p;
        if (!largest || (int)largest->size() > kMaxOffsetPoints) return out;
        for (const IntPoint& q : *largest) out.push_back(TilePoint{(float)(q.X / kClipScale), (float)(q.Y / kClipScale)});
        // Repeats the first point to close the list, so a four-cornered piece gives five points.
        out.push_back(out.front());
    } catch (const std::exception&) {
        // A failure may come after some points were stored; the caller must get a whole outline or
        // an empty one.
        out.clear();
    }
    return out;
}
}  // namespace

// Builds the border from the edges that will be exported: the morphed ones when both anchor sets
// have members, otherwise the plain tessellation. The caller owns the tool. The answer is null
// without a tile, a table, an outline or any area left on the material.
polyLineTool* makeOffsetBorder(CMuseumLaserCutScreen& screen, const Matrix3x3 layoutMatrix, CHeeschBase* tile,
                               CTessAttributeTable* table, float distance) {
    if (!tile || !table) return nullptr;
    std::unique_ptr<CEdgeLists> lists;
    bool morphed = false;
    if (screen.getAnchorCount(0) > 0 && screen.getAnchorCount(1) > 0) {
        std::unique_ptr<CMorphEdgeLists> m(screen.buildExportEdgeLists(tile, table));
        if (m) {
            // The morph is computed before the move to the screen, because the attractors were
            // recorded in the tile's space. The plain lists below get the layout matrix while they
            // are filled instead.
            m->computeMorphedEdges();
            m->transformAllEdges(layoutMatrix);
            lists = std::move(m);
            morphed = true;
        }
    }
    if (!lists) {
        lists.reset(new CEdgeLists());
        CTileGenEdgeListRepeater fill(lists.get(), table, true);
        tile->tessellate(layoutMatrix, fill);
    }
    std::vector<TilePoint> outline;
    std::vector<int> chainEnds;
    // The chain ends are needed along with the points, so that separate groups of copies are
    // offset as separate shapes.
    const int n = orderOutsideEdges(*lists, outline, false, morphed, nullptr, &chainEnds);
    if (n <= 0) return nullptr;
    const std::vector<TilePoint> offset = offsetOutlineInRect(outline, chainEnds, distance, screen.getMaterialRect());
    // An offset that left no points makes no border.
    if (offset.size() < 4) return nullptr;
    const float black[3] = {0, 0, 0};
    auto* tool = new polyLineTool(offset[0].h, offset[0].v, black, 1.0f, false, false);
    // The tool isn't handed to anyone yet, so a refusal has to delete it here.
    if (!tool->setPoints((int)offset.size(), false, offset.data(), 0)) {
        delete tool;
        return nullptr;
    }
    return tool;
}

void CMuseumLaserCutScreen::removeBorder() {
    delete m_borderTools;
    m_borderTools = nullptr;
    // 494 stands for no border, and is also the command that removes one. The kind and the pointer
    // are reset together.
    m_borderKind = 494;
}

void CMuseumLaserCutScreen::setBorder(int command) {
    if (command == 494) return removeBorder();
    if (m_borderTools) {
        // Read before removeBorder() resets the kind. Giving the same command twice switches the
        // border off, while 490 followed by 491 replaces the first shape by the second.
        const bool same = m_borderKind == command;
        removeBorder();
        if (same) return;
    }
    const float* r = m_materialRect;
    CDrawTool* tool = nullptr;
    switch (command) {
        case 490: tool = new wireRectTool(r[0], r[1], kBorderBlue, 1.0f, false, false); break;
        case 491: tool = new wireCircleTool(r[0], r[1], kBorderBlue, 1.0f, false, false); break;
        case 489: {
            auto* d = new strokeDoveTailRectTool(r[0], r[1], true, false, kBorderBlue, kBorderBlue, 1.0f,
                                                 false, false);
            const float longer = m_materialWidth > m_materialHeight ? m_materialWidth : m_materialHeight;
            // The fraction is the longer side divided by the dovetail size: material 12 by 8 with
            // a size of 0.5 gives 24.
            d->setFraction(longer / m_dovetailSize);
            tool = d;
            break;
        }
        case 492: tool = new OvalSpecialPolyTool(r[0], r[1], kBorderBlue, 1.0f, false, false, 36); break;
        // Starts at the middle of the side at r[1], unlike the other shapes, which start at a
        // corner; setP2() below gives the opposite corner to both sorts.
        case 493: tool = new MirrorSpecialPolyTool((r[0] + r[2]) / 2, r[1], kBorderBlue, 1.0f, false, false); break;
        case 495: break;
        default: return;
    }
    // The offset border already has its points, so it takes no second corner.
    if (command == 495) {
        tool = makeOffsetBorder(*this, m_layoutMatrix, m_manager->getCurrentTile(), m_attributeTable,
                                m_offsetDistance);
        if (!tool) return;  // no table or no outline: no border
    } else {
        tool->setP2(r[2], r[3]);
    }
    // Its box and handles where it lies: the mouse finds it by them, and
    // by its outline; a press elsewhere goes to the copies and the pan.
    tool->updateBoundingBox();
    tool->setGrabbedByOutline(true);
    // Kind and stack are set only once a tool exists, so a failed offset leaves no half-made
    // border.
    m_borderKind = command;
    m_borderTools = new CToolStack();
    m_borderTools->pushTool(tool);
}

// Brings the edges of both tiles to one point count, which lets them be morphed point by point:
// edges of 5, 9 and 7 points all become 9 long. It changes the tiles' display records in place.
// Without a morph tile, the first tile's edges are still made equal.
void padMorphEdgePairs(CHeeschBase& tile, CHeeschBase* morphTile) {
    CTileGeometry* records[2] = {tile.getDisplayTile(), morphTile ? morphTile->getDisplayTile() : nullptr};
    // Keeps a stored count within the edge array's bounds, and a negative one at 0.
    auto edgeCount = [](const CTileGeometry& g) { return std::max(0, std::min((int)g.numberEdges, MAX_TILE_EDGES)); };
    int longest = 0;
    for (CTileGeometry* g : records)
        for (int e = 0; g && e < edgeCount(*g); e++)
            longest = std::max(longest, std::min((int)g->edgePointCount[e], MAX_POINTS));
    for (CTileGeometry* g : records)
        for (int e = 0; g && e < edgeCount(*g); e++) padEdgePoints(*g, e, longest);
}

namespace {

// The chord midpoints of the tile's edges in each anchored copy, as the
// lists' attractors: a copy of set 0 pulls the edges near it to the
// morphed shape, one of set 1 holds them as they are.  `toTile` takes the
// recorded (screen) matrices back into the lists' space.
void addAnchorAttractors(CMorphEdgeLists& lists, CHeeschBase& tile, const CInverseRepeater& record,
                         const Matrix3x3 toTile, const int* anchors, int count, bool setA) {
    // Two anchored copies of a tile with four edges give up to eight attractors.
    for (int a = 0; a < count; a++) {
        const int c = anchors[a];
        // An anchor index outside the recorded copies is skipped, not treated as an error.
        if (c < 0 || c >= record.getCount()) continue;
        Matrix3x3 copy, t;
        record.getCopyMatrix(c, copy);
        // The copy's matrix applies first and then toTile, which takes the layout's part out again
        // and leaves the point in the space of the lists.
        multiplyMatrix(toTile, copy, t);
        for (int e = 0; e < tile.m_masterTile.numberEdges && e < MAX_TILE_EDGES; e++) {
            TilePoint p;
            if (!tile.getEdgeChordMidpoint(p, e)) continue;
            transformPoint(t, p);
            if (setA)
                lists.addAttractorA(p.h, p.v);
            else
                lists.addAttractorB(p.h, p.v);
        }
    }
}

}  // namespace

// Gives the caller a new object to own, or null when the table, the record of copies or either
// anchor set is missing. It is filled in the tile's space, and callers apply the layout matrix
// themselves.
CMorphEdgeLists* CMuseumLaserCutScreen::buildExportEdgeLists(CHeeschBase* tile, CTessAttributeTable* table) {
    if (!tile) return nullptr;
    // Comes before the test below, so the padding of the two tiles happens even when null is
    // returned.
    if (m_morphTile) padMorphEdgePairs(*tile, m_morphTile);
    if (!table || m_numAnchors0 <= 0 || m_numAnchors1 <= 0 || !m_copyRecord) return nullptr;
    auto* lists = new CMorphEdgeLists();
    if (m_morphQ != 0.5f) {
        // Maps 0.25 to 0 and 0.5 to 1: a value of 0.375 gives m = 0.5 and the coefficients 0.5,
        // 0.5, 0. At exactly 0.5 the call is skipped and the lists keep the coefficients they were
        // made with.
        const float m = (m_morphQ - 0.25f) / 0.25f;
        lists->setMorphCoefficients(1 - m, m, 0);
    }
    if (m_morphTimer) lists->setMinMorphWeight(m_morphTimer->getValue());
    lists->setMorphMode(m_morphAlgorithm);
    const Matrix3x3 identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    CTileGenEdgeListRepeater fill(lists, table, true);
    tile->tessellate(identity, fill);
    Matrix3x3 toTile;
    // The recorded copies are in screen space while the edges were just filled with the identity,
    // so the anchors have to come back through the inverse of the layout.
    invertMatrix(m_layoutMatrix, toTile);
    addAnchorAttractors(*lists, *tile, *m_copyRecord, toTile, m_anchors0, m_numAnchors0, true);
    addAnchorAttractors(*lists, *tile, *m_copyRecord, toTile, m_anchors1, m_numAnchors1, false);
    // This case and the next exclude each other: here the morph tile has no first-set anchors and
    // serves as the target shape, there it brings both sets and its own copies.
    if (m_morphTile && m_numMorphAnchors0 == 0) {
        // The edges morph towards the morph tile's edges of the same copies.
        std::unique_ptr<CMorphEdgeLists> second(new CMorphEdgeLists());
        CTileGenEdgeListRepeater fillSecond(second.get(), table, true);
        m_morphTile->tessellate(identity, fillSecond);
        // The lists take ownership of the second set here.
        lists->setTile2EdgeList(std::move(second));
    }
    if (m_morphTile && m_morphAttributeTable && m_morphCopyRecord && m_numMorphAnchors0 > 0 &&
        m_numMorphAnchors1 > 0) {
        // The morph tile's own marked copies join the same lists, pulled and
        // held by its own anchors.
        CTileGenEdgeListRepeater fillMorph(lists, m_morphAttributeTable, true);
        m_morphTile->tessellate(m_morphMatrix, fillMorph);
        addAnchorAttractors(*lists, *m_morphTile, *m_morphCopyRecord, toTile, m_morphAnchors0, m_numMorphAnchors0,
                            true);
        addAnchorAttractors(*lists, *m_morphTile, *m_morphCopyRecord, toTile, m_morphAnchors1, m_numMorphAnchors1,
                            false);
    }
    // Runs last because it works on the edges and attractors gathered above.
    if (m_morphPaths && m_bUseMorphPaths) lists->computeMorphedEdgesAlongPaths(m_morphPaths, *tile);
    return lists;
}

// Answers true when the key was used, even where a limit or the kind of border kept it from
// changing anything.
bool CMuseumLaserCutScreen::borderKey(int key) {
    CDrawTool* border = m_borderTools ? m_borderTools->getTool(0) : nullptr;
    switch (key) {
        case 'B': setBorder(492); return true;
        case '}': case '{': {
            auto* oval = m_borderKind == 492 ? dynamic_cast<OvalSpecialPolyTool*>(border) : nullptr;
            if (!oval) {
                // On any other border, or with none, the two brace keys switch the handles
                // instead.
                m_bBorderHandles = !m_bBorderHandles;
                return true;
            }
            const int n = oval->getNumEdgePts() + (key == '}' ? 2 : -2);
            // From 36 points '}' reaches 38 and is refused at 40; '{' goes down to 6 and is
            // refused at 4. Steps of two keep an even count even.
            if (key == '}' ? n <= 39 : n > 4) oval->setNumEdgePts(n);
            return true;
        }
        case '9': case '8': {
            if (!m_borderTools) return false;
            const float sign = key == '9' ? 1.0f : -1.0f;
            // Saved because removeBorder() below resets m_borderKind, and setBorder() needs the
            // old value.
            const int kind = m_borderKind;
            if (kind == 495)
                m_offsetDistance += sign * 0.005f;
            else if (kind == 489)
                m_dovetailSize += sign * 0.05f;
            else
                return true;
            // The border has to go first: setBorder() with the kind still in place would take it
            // as a second press and only remove it.
            removeBorder();
            setBorder(kind);
            return true;
        }
        default: return false;
    }
}

CDrawTool* CMuseumLaserCutScreen::makeCentreMark(float diameter) {
    // Inches of material per screen unit. A width of 12 over 1.5 units gives 8, so at a zoom of 1
    // a diameter of 0.621 has a radius of 0.621 / 8 / 2, about 0.039.
    const float k = m_materialWidth / (m_materialRect[2] - m_materialRect[0]);
    const float r = diameter / k / 2 / m_zoom;
    // The mark stays at the origin when there is no tile or its outline has no points.
    TilePoint c{0, 0};
    if (CHeeschBase* tile = m_manager->getCurrentTile()) {
        // Every point of the key tile's display outline, edge after edge.
        const CTileGeometry& d = *tile->getDisplayTile();
        std::vector<TilePoint> outline;
        for (int e = 0; e < d.numberEdges && e < MAX_TILE_EDGES; e++)
            for (int p = 0; p < d.edgePointCount[e] && p < MAX_POINTS; p++) outline.push_back(d.edges[e][p]);
        if (!outline.empty()) polygonCentroid(outline.data(), (int)outline.size(), c);
    }
    const float green[3] = {0, 1, 0}, yellow[3] = {1, 1, 0};
    // The two corners lie r on either side of the centroid, which makes the oval a circle around
    // it. The caller owns the mark.
    auto* mark = new OvalFillStrokePolyTool(c.h - r, c.v - r, true, true, green, yellow, 1.0f, false, false);
    mark->setP2(c.h + r, c.v + r);
    return mark;
}

// In the pancake mode the G-code export takes over before a file name is asked for here.
// Cancelling the file choice answers false, like a failed export.
bool CMuseumLaserCutScreen::exportLaserFile() {
    if (isPancakeBotMode()) return exportGCode();
    std::string name;
    if (!chooseLaserSheetSaveFile(name)) return false;
    return exportLaserFileTo(name);
}

bool CMuseumLaserCutScreen::exportLaserFileTo(const std::string& name) {
    // The fill path files are written only after the sheet itself succeeded.
    return writeSheetOfMode(name) && writeFillPathFiles(name);
}

// Chooses the writer by m_exportMode: 497 the anchored sheet, 498 the attribute sheet, 499 the
// kerf test. Any other mode writes the bordered sheet when there is a border and the simple one
// when there is none. Answers false without a tile.
bool CMuseumLaserCutScreen::writeSheetOfMode(const std::string& name) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return false;
    CToolStack* drawing = m_manager->getCurrentDrawing();
    const char* file = name.c_str();
    const float* r = m_materialRect;
    const float W = m_materialWidth, H = m_materialHeight;
    std::unique_ptr<CMorphEdgeLists> lists;
    switch (m_exportMode) {
        case 497: {
            // The lists are null when an anchor set is empty, and are handed on like that.
            lists.reset(buildExportEdgeLists(tile, m_attributeTable));
            return writeAnchoredLaserSheet(m_layoutMatrix, tile, drawing, file, m_layoutScale, r[0], r[1], r[2],
                                           r[3], W, H, 0.4f, m_borderTools, m_caption, m_attributeTable,
                                           lists.get(), m_morphTile, m_morphDrawing, m_morphAttributeTable,
                                           m_morphMatrix);
        }
        case 498:
            if (m_attributeTable) {
                lists.reset(buildExportEdgeLists(tile, m_attributeTable));
                // Having lists means both anchor sets are in use. Without them the per-tile writer
                // runs, with the centre mark added.
                if (lists)
                    return writeAttributeLaserSheet(m_layoutMatrix, tile, drawing, file, m_layoutScale, r[0], r[1],
                                                    r[2], r[3], W, H, 1.0f, m_borderTools, m_attributeTable,
                                                    m_bRemoveDuplicateEdges, lists.get(), m_copyRecord, m_morphTile,
                                                    m_morphDrawing, m_morphAttributeTable);
                // Held here because the writer is given only a plain pointer, which must stay
                // valid until it returns.
                std::unique_ptr<CDrawTool> mark(makeCentreMark(0.621f));
                return writeTileAttributeLaserSheet(m_layoutMatrix, tile, drawing, file, m_layoutScale, r[0], r[1],
                                                    r[2], r[3], W, H, 1.0f, m_borderTools, m_attributeTable,
                                                    m_bRemoveDuplicateEdges, mark.get());
            }
            // No table: nothing to pick copies by, so the kerf test.
            [[fallthrough]];
        case 499: {
            static const double kOffsets[3] = {0, -0.004, -0.007};
            // Filled by the writer with the width and height that the pieces take, for the
            // comparison with the material below.
            float pieces[2] = {0, 0};
            if (!writeKerfTestSheet(m_layoutMatrix, tile, drawing, file, m_layoutScale, r[0], r[1], r[2], r[3], W,
                                    H, 1.0f, kOffsets, 3, pieces))
                return false;
            // The pieces keep their true size: material too small for them
            // is said, not met by drawing them smaller.
            if (pieces[0] > W + 0.005f || pieces[1] > H + 0.005f) {
                // The slack of 0.005 goes with the two decimals of the message: 12.004 on material
                // of 12 would print as 12.00 by 12.00, so it isn't reported.
                char text[400];
                std::snprintf(text, sizeof text,
                          "The kerf test pieces, at the size the layout gives them, take %.2f by %.2f inches: more "
                          "than the %.2f by %.2f inch material. The sheet was written at their true size; cut it "
                          "from larger material, or make the tile smaller on the material and export again.",
                          pieces[0], pieces[1], W, H);
                showMessage("Kerf Test Sheet", text);
            }
            // Pieces that are too large still count as success, since the sheet was written.
            return true;
        }
        default: break;
    }
    if (!m_borderTools)
        return writeSimpleLaserSheet(m_layoutMatrix, tile, drawing, file, r[0], r[1], r[2], r[3], W, H, 0.4f,
                                     m_caption, m_attributeTable, m_layoutScale);
    // The bordered sheet: the material's top corners in tile space.
    Matrix3x3 toTile;
    invertMatrix(m_layoutMatrix, toTile);
    TilePoint border[2] = {{r[0], r[1]}, {r[2], r[1]}};
    transformPoint(toTile, border[0]);
    transformPoint(toTile, border[1]);
    // Built once and used by both writers below; it may be null, which means a sheet without
    // morphing.
    lists.reset(buildExportEdgeLists(tile, m_attributeTable));
    if (!writeBorderedLaserSheet(m_layoutMatrix, tile, drawing, file, m_layoutScale, r[0], r[1], r[2], r[3], W, H,
                                 0.4f, m_borderTools, m_caption, m_attributeTable, border, 2, lists.get()))
        return false;
    // Beside every bordered sheet, also without anchors (no morph values
    // then): the copies and the border as the screen shows them.
    return writeMorphLabelSheet(m_layoutMatrix, morphLabelSheetName(name).c_str(), r[0], r[1], r[2], r[3], W, H,
                                0.4f, lists.get(), tile, drawing, m_attributeTable, m_borderTools);
}
