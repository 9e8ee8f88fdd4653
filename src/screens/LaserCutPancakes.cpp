// PancakeBot mode of the laser-cut screen: up to six copies of the tile,
// each placed by its own rotation tool on the griddle, written as G-code
// for the pancake printer.
#include <GL/glew.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/AppMain.h"
#include "base/FileHelpers.h"
#include "app/TessellationFile.h"
#include "base/ViewMapping.h"
#include "draw/CIsometryTool.h"
#include "draw/CopyTransformScope.h"
#include "draw/FillStencilClip.h"
#include "draw/TileFill.h"
#include "draw/TextHelpers.h"
#include "draw/TileOutline.h"
#include "export/LaserSheets.h"
#include "export/PancakeGCode.h"
#include "export/SvgDocument.h"
#include "tile/CMorphEdgeLists.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/PlatformDialogs.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "base/CRectF.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/ClosedShapeTools.h"
#include "tools/ToolFactory.h"
#include "ui/CMyButton.h"

namespace {
// The copies outlive the screen's mode changes; only a new tile clears them.
CIsometryToolRotateSpecial* g_pancakeTools[CMuseumLaserCutScreen::kMaxPancakeTools] = {};
// The live tools fill slots 0 to g_numPancakeTools - 1 without gaps and the slots after them are
// null: a copy is added at the end and removed from the end.
int g_numPancakeTools = 0;
bool g_bPancakeBotMode = false;
// The tool the last PancakeBot press grabbed, -1 for none.
int g_grabbedPancakeTool = -1;

// The griddle, in centimetres, and the tile area a pancake starts with.
const float kGriddleWidth = 44.5f, kGriddleHeight = 21.0f;
const double kPancakeTileArea = 80, kLaserTileArea = 3;
}  // namespace

int CMuseumLaserCutScreen::getGrabbedPancakeTool() { return g_grabbedPancakeTool; }

int CMuseumLaserCutScreen::getPancakeCount() { return g_numPancakeTools; }
// The pointer is lent, not handed over: clearPancakeTools and removePancakeCopy delete the tool
// behind it. An index outside the current count gives null.
CIsometryToolRotateSpecial* CMuseumLaserCutScreen::getPancakeTool(int i) {
    return i >= 0 && i < g_numPancakeTools ? g_pancakeTools[i] : nullptr;
}
bool CMuseumLaserCutScreen::isPancakeBotMode() { return g_bPancakeBotMode; }
// Clears the file-wide flag alone. m_bAltMode, the material size and the buttons keep their state,
// which leavePancakeBotMode would restore as well.
void CMuseumLaserCutScreen::leavePancakeBotModeFlag() { g_bPancakeBotMode = false; }
void CMuseumLaserCutScreen::setPancakeMatrix(int i, const Matrix3x3 m) {
    // The index is held to the array's size, not to the number of copies. The size is taken from
    // the type because the parameter m is only a pointer here. A matrix set for an existing copy
    // lasts until drawPancakeCopies computes it afresh.
    if (i >= 0 && i < kMaxPancakeTools) std::memcpy(m_pancakeMatrices[i], m, sizeof(Matrix3x3));
}

// Walks all slots rather than the count, as deleting a null slot does no harm, and returns how
// many copies there were before.
int CMuseumLaserCutScreen::clearPancakeTools() {
    const int n = g_numPancakeTools;
    for (int i = 0; i < kMaxPancakeTools; i++) {
        delete g_pancakeTools[i];
        g_pancakeTools[i] = nullptr;
    }
    g_numPancakeTools = 0;
    return n;
}

void CMuseumLaserCutScreen::addPancakeCopy() {
    // The second test keeps an occupied slot from being overwritten, which would lose the tool it
    // owns.
    if (g_numPancakeTools > kMaxPancakeCopies - 1 || g_pancakeTools[g_numPancakeTools]) return;
    TilePoint c{0, 0};
    // Without a tile the tool is centred on the origin.
    if (CHeeschBase* tile = m_manager->getCurrentTile()) tile->getCopyCentroid(c, 0);
    auto* tool = new CIsometryToolRotateSpecial(c.h, c.v, 0, false);
    tool->setHandleVisible(1, true);
    g_pancakeTools[g_numPancakeTools++] = tool;
    // Every copy after the first starts a little beside the first one.
    if (g_numPancakeTools > 1) tool->moveHandles(0.1f, 0.1f);
    // The count has already gone up, so labels start at 1: the tool in slot 0 is number 1.
    tool->setLabelNumber(g_numPancakeTools);
}

void CMuseumLaserCutScreen::removePancakeCopy() {
    // The first copy can't be removed this way; only clearPancakeTools empties the list.
    if (g_numPancakeTools <= 1) return;
    g_numPancakeTools--;
    delete g_pancakeTools[g_numPancakeTools];
    g_pancakeTools[g_numPancakeTools] = nullptr;
}

namespace {
// The widgets of laser mode only: the material size, the morph and the
// options; "Save to File..." stays hidden in both modes.
const int kLaserOnlyWidgets[] = {CMuseumLaserCutScreen::kWidthMinus,   CMuseumLaserCutScreen::kWidthPlus,
                                 CMuseumLaserCutScreen::kHeightMinus,  CMuseumLaserCutScreen::kHeightPlus,
                                 CMuseumLaserCutScreen::kCancelMorphButton, CMuseumLaserCutScreen::kOptionsButton,
                                 CMuseumLaserCutScreen::kCenterButton};
}  // namespace

void CMuseumLaserCutScreen::enterPancakeBotMode() {
    // Entered again (a new tile in this mode) the laser size saved the
    // first time stays.
    if (!m_bAltMode) {
        m_savedMaterialWidth = m_materialWidth;
        m_savedMaterialHeight = m_materialHeight;
    }
    m_bAltMode = true;
    // Two flags change together: m_bAltMode belongs to this screen object, while the file-wide one
    // is what isPancakeBotMode reports.
    g_bPancakeBotMode = true;
    m_bShowPancakeHints = true;
    if (m_toolGrid) {
        m_toolGrid->setSelection(0, 0);
        m_toolGrid->setNumberColumns(1);
    }
    m_materialWidth = kGriddleWidth;
    m_materialHeight = kGriddleHeight;
    mp_paneButtons[kSaveButton]->setVisible(false);
    for (int i : kLaserOnlyWidgets) mp_paneButtons[i]->setVisible(false);
    mp_paneButtons[kPancakePlus]->setVisible(true);
    mp_paneButtons[kPancakeMinus]->setVisible(true);
    mp_paneButtons[kExportButton]->setLabel("Export To G-Code...");
    mp_paneButtons[kPancakeBotButton]->setLabel("Laser SVG");
    setPendingTileArea(kPancakeTileArea);
    // The shift is dropped on a repeated entry too, so a new tile starts from an unshifted layout.
    m_originShift[0] = m_originShift[1] = 0;
}

void CMuseumLaserCutScreen::leavePancakeBotMode() {
    // The saved size is valid only after enterPancakeBotMode has stored it. Called outside the
    // mode, this leaves the current material size alone and just sets the widgets and the tile
    // area for laser mode.
    if (m_bAltMode) {
        m_materialWidth = m_savedMaterialWidth;
        m_materialHeight = m_savedMaterialHeight;
    }
    m_bAltMode = false;
    g_bPancakeBotMode = false;
    if (m_toolGrid) {
        m_toolGrid->setSelection(0, 0);
        m_toolGrid->setNumberColumns(CLaserToolGrid::kColumns);
    }
    mp_paneButtons[kSaveButton]->setVisible(false);
    for (int i : kLaserOnlyWidgets) mp_paneButtons[i]->setVisible(true);
    mp_paneButtons[kPancakePlus]->setVisible(false);
    mp_paneButtons[kPancakeMinus]->setVisible(false);
    mp_paneButtons[kExportButton]->setLabel("Export To SVG...");
    mp_paneButtons[kPancakeBotButton]->setLabel("PancakeBot");
    setPendingTileArea(kLaserTileArea);
}

// Besides drawing, this computes m_pancakeMatrices, which the press test, the griddle check and
// the G-code export read later. They therefore work with the placement of the last draw, and a
// moved copy needs a redraw before its matrix follows.
void CMuseumLaserCutScreen::drawPancakeCopies(const float rect[4], CHeeschBase* tile, CToolStack* drawing,
                                              const Matrix3x3 layout) {
    // The first copy comes from the command's own operation: the '+' key
    // means something else while a dovetail border is left from laser mode.
    if (g_numPancakeTools == 0) addPancakeCopy();
    // The geometry has to be current before the fill list and the outlines below are made from it.
    if (tile && tile->m_bGeometryChanged) tile->updateTile();
    Matrix3x3 mirror;
    GLMatrix4 gl;
    // The matrix is filled and used only when a mirror reflection was found; otherwise drawTools
    // gets a null mirror and a count of 0.
    const bool mirrored = tile && tile->getNumberMirrors() != 0 && firstMirrorReflection(tile, mirror);
    if (mirrored) toGLMatrix(mirror, gl);
    const unsigned int fillList = tile ? prepareTileFillList(tile) : 0;
    if (fillList) clearFillClipStencil();
    for (int i = 0; i < g_numPancakeTools; i++) {
        glColor3f(0, 0, 0);
        Matrix3x3 I = {1, 0, 0, 0, 1, 0, 0, 0, 1}, S = {1, 0, 0, 0, 1, 0, 0, 0, 1}, LI, M;
        if (g_pancakeTools[i]) {
            g_pancakeTools[i]->getMatrix(I);
            TilePoint d;
            g_pancakeTools[i]->getCenterOffset(d);
            S[2] = d.h, S[5] = d.v;
        }
        multiplyMatrix(layout, I, LI);
        multiplyMatrix(S, LI, M);
        // Stored ahead of the tile test, so the matrices follow the tools even when there is no
        // tile to draw.
        std::memcpy(m_pancakeMatrices[i], M, sizeof M);
        if (!tile) continue;
        glLineWidth(2);
        drawOutlineTransformed(*tile->getDisplayTile(), M);
        glLineWidth(1);
        if (drawing) {
            // The art ends at the pancake's outline, as the G-code pours it.
            CopyTransformScope place(M);
            FillStencilClip inside(fillList);
            drawing->drawTools(tile, true, mirrored ? 1 : 0, mirrored ? gl : nullptr, nullptr);
        }
        // The tool is drawn after its copy's art and outside the transform scope, so its handles
        // lie on top of that art and are not transformed a second time.
        if (g_pancakeTools[i]) g_pancakeTools[i]->draw(CRectF(rect[0], rect[1], rect[2], rect[3]), 1.0f, false);
    }
    if (m_bShowPancakeHints) drawPancakeHints(tile, rect);
}

void CMuseumLaserCutScreen::drawPancakeHints(CHeeschBase*, const float*) {
    CIsometryToolRotateSpecial* first = g_pancakeTools[0];
    // The bubbles point at the handles of the first copy, so without that tool there is nothing to
    // attach them to.
    if (!first) return;
    const float s = view_cm_scale;
    TilePoint flip, turn, centre;
    first->getHandlePoint(2, flip);
    first->getHandlePoint(1, turn);
    first->getHandlePoint(0, centre);
    // The general hint is moved away from handle 0 by 5 and 3 times the view scale, so the
    // distance follows the zoom.
    centre.h -= 5 * s;
    centre.v -= 3 * s;
    float box[4];
    drawWrappedTextBubble("Click here to flip the tile.", kFontHelvetica18, 0.6f * s, 0.5f, flip, box, 0);
    drawWrappedTextBubble("Click and drag this circle to rotate the tile.", kFontHelvetica18, 0.6f * s, 0.5f, turn,
                          box, 2);
    drawWrappedTextBubble("Use this screen to arrange your tile pancakes for the PancakeBot griddle. Click and drag "
                          "to position the tile. Use the zoom buttons below to change the size.",
                          kFontHelvetica18, 0.6f * s, 0.5f, centre, box, 3);
}

// ---- the press, drags and release -----------------------------------------------------------

bool CMuseumLaserCutScreen::pancakeMouseDown(float x, float y, int modifiers) {
    // Reset at every press, so that a press which hits no copy can't leave an earlier index for
    // pancakeMouseDrag to move.
    g_grabbedPancakeTool = -1;
    if (insideContent(x, y)) {
        // A press anywhere in the content area dismisses the hints, whether or not it hits a copy.
        m_bShowPancakeHints = false;
        postRedisplay();
        // The last copy lies on top: its handles and then its outline are
        // offered the press first.
        for (int i = g_numPancakeTools - 1; i >= 0; i--) {
            if (!g_pancakeTools[i] || !g_pancakeTools[i]->pickHandle(x, y)) continue;
            g_grabbedPancakeTool = i;
            return true;
        }
        CHeeschBase* tile = m_manager->getCurrentTile();
        // Reached only when no handle took the press, so a handle of a lower copy wins over the
        // outline of a copy above it. Without a tile there is no outline to test and the loop
        // doesn't run.
        for (int i = g_numPancakeTools - 1; tile && i >= 0; i--) {
            Matrix3x3 toTile;
            if (!g_pancakeTools[i]) continue;
            // The press is carried back through the copy's drawn matrix, so one test against the
            // key tile serves all copies. For a copy shifted by 10, 5, a press at 12, 6 is tested
            // at 2, 1.
            invertMatrix(m_pancakeMatrices[i], toTile);
            TilePoint p{x, y};
            transformPoint(toTile, p);
            if (!tile->isPointInKeyTile(p.h, p.v)) continue;
            // The tool gets the press in screen content coordinates, not the point mapped back to
            // the tile, because dragHandle later receives its points in the same form.
            g_pancakeTools[i]->startMoveAt(x, y);
            g_grabbedPancakeTool = i;
            return true;
        }
    }
    return CMuseumScreens::mouseDown(x, y, modifiers) != 0;
}

bool CMuseumLaserCutScreen::pancakeMouseDrag(float x, float y) {
    const int i = g_grabbedPancakeTool;
    // The index is checked again because copies can be removed between the press and the drag. A
    // drag the tool doesn't accept goes to the base class.
    if (i >= 0 && i < g_numPancakeTools && g_pancakeTools[i] && g_pancakeTools[i]->dragHandle(x, y, m_contentRect)) {
        postRedisplay();
        return true;
    }
    return CMuseumScreens::mouseDrag(x, y) != 0;
}

// The grabbed index outlives the release, so getGrabbedPancakeTool still answers until the next
// press.
bool CMuseumLaserCutScreen::pancakeMouseUp(float x, float y) { return CMuseumScreens::mouseUp(x, y) != 0; }

// ---- keys -----------------------------------------------------------------------------------

bool CMuseumLaserCutScreen::pancakeKey(int key) {
    if (key == 'i') {
        // Makes the first copy directly, centred by getTileCenter and without a label number. When
        // a copy exists the key changes nothing, yet it counts as handled and redraws.
        if (!g_pancakeTools[0]) {
            TilePoint c{0, 0};
            if (CHeeschBase* tile = m_manager->getCurrentTile()) tile->getTileCenter(c);
            g_pancakeTools[0] = new CIsometryToolRotateSpecial(c.h, c.v, 0, false);
            g_pancakeTools[0]->setHandleVisible(1, true);
            g_numPancakeTools = 1;
        }
    } else if (key == '+' || (key == '-' && m_bAltMode)) {
        // A dovetail border takes the two keys for its number of steps.
        CDrawTool* border = m_borderTools ? m_borderTools->getTool(0) : nullptr;
        // The type is checked before the cast; with another border tool, or none, the pointer is
        // null and the key runs the command instead.
        if (auto* dovetail = border && border->getType() == kStrokeDoveTailRectToolType
                                 ? dynamic_cast<strokeDoveTailRectTool*>(border)
                                 : nullptr)
            dovetail->addSteps(key == '+' ? 1 : -1);
        else
            doCommand(key == '+' ? 425 : 420, nullptr);
    } else {
        // This includes '-' outside PancakeBot mode, whereas '+' is handled in both modes.
        return false;
    }
    postRedisplay();
    return true;
}

// Maps the outline points of each copy through its stored matrix and stops at the first one
// outside the material rectangle. Without a tile or without copies the answer is true.
bool CMuseumLaserCutScreen::pancakesFitOnGriddle(CHeeschBase* tile) {
    if (!tile) return true;
    const CTileGeometry& d = *tile->getDisplayTile();
    const float* r = m_materialRect;
    for (int i = 0; i < g_numPancakeTools; i++) {
        const float* m = m_pancakeMatrices[i];
        // Both loops are bounded by the tile's own counts and by the array sizes, so a count that
        // is too large can't read past the arrays.
        for (int e = 0; e < d.numberEdges && e < MAX_TILE_EDGES; e++)
            for (int p = 0; p < d.edgePointCount[e] && p < MAX_POINTS; p++) {
                const float x = d.edges[e][p].h, y = d.edges[e][p].v;
                const float px = m[0] * x + m[1] * y + m[2], py = m[3] * x + m[4] * y + m[5];
                // Points on the border still fit: with r = {0, 0, 40, 20}, the point 40, 20 passes
                // and 40.1, 20 fails.
                if (px < r[0] || px > r[2] || py < r[1] || py > r[3]) return false;
            }
    }
    return true;
}

namespace {
void sayBatterIsOff() {
    showMessage("Batter is off the griddle!", "Please arrange the tile pancakes so that they fit on the griddle");
}
}  // namespace

bool CMuseumLaserCutScreen::exportGCode() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return false;
    for (int i = 0; i < g_numPancakeTools; i++) {
        std::printf("i = %d\n", i);
        printMatrix(m_pancakeMatrices[i]);
    }
    // Checked before the file dialog, so nobody is asked for a name for a layout that will be
    // refused.
    if (!pancakesFitOnGriddle(tile)) {
        sayBatterIsOff();
        return false;
    }
    std::string name;
    // With no file chosen the export ends without a message.
    if (!chooseGCodeSaveFile(name)) return false;
    return exportGCodeTo(name);
}

bool CMuseumLaserCutScreen::exportGCodeTo(const std::string& name) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return false;
    CToolStack* drawing = m_manager->getCurrentDrawing();
    const float* r = m_materialRect;
    // The text is made in memory first: a layout the writer refuses (art or
    // copies beyond the frame) leaves no file, and the file itself is
    // written whole or not at all.
    FILE* text = std::tmpfile();
    if (!text) {
        showMessage("Export Error", ("Could not write " + name).c_str());
        return false;
    }
    bool ok = false;
    // The whole tessellation is written only in laser mode with an attribute table; all other
    // cases write the separate copies from their matrices.
    if (!m_bAltMode && m_attributeTable) {
        // The edge lists belong to this block and are freed at its end, after the writer has used
        // them.
        std::unique_ptr<CMorphEdgeLists> lists(buildExportEdgeLists(tile, m_attributeTable));
        ok = writeTessellationGCode(tile, drawing, text, m_layoutMatrix, m_layoutScale, r[0], r[1], r[2], r[3],
                                    m_materialWidth, m_materialHeight, m_attributeTable, lists.get());
    } else {
        ok = writePancakeLayoutGCode(tile, drawing, text, m_pancakeMatrices, g_numPancakeTools, m_layoutScale, r[0],
                                     r[1], r[2], r[3], m_materialWidth, m_materialHeight);
    }
    if (!ok) {
        // A file from tmpfile is deleted when it is closed, so a refused layout leaves nothing
        // behind.
        std::fclose(text);
        sayBatterIsOff();
        return false;
    }
    const bool written = writeSvgFile(name.c_str(), [text](FILE* out) {
        // After writing, the stream stands at its end, and C requires a repositioning before a
        // stream is read after being written.
        std::rewind(text);
        char buffer[4096];
        size_t n = 0;
        // Copies in blocks: 10000 bytes go out as 4096, 4096 and 1808. A short write gives up at
        // once.
        while ((n = std::fread(buffer, 1, sizeof buffer, text)) > 0)
            if (std::fwrite(buffer, 1, n, out) != n) return false;
        // fread returns 0 both at the end and on an error, so the error flag tells a complete copy
        // from a broken one.
        return !std::ferror(text);
    });
    // The callback above reads from this stream, so it may be closed only once writeSvgFile has
    // returned.
    std::fclose(text);
    // The fill path files are attempted only after the main file was written, and both must
    // succeed for the export to count as done.
    return written && writeFillPathFiles(name);
}
