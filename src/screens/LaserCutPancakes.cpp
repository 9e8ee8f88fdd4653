// PancakeBot mode of the laser-cut screen: up to six copies of the tile,
// each placed by its own rotation tool on the griddle, written as G-code
// for the pancake printer.
#include <GL/glew.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/FileHelpers.h"
#include "app/TessellationFile.h"
#include "draw/CIsometryTool.h"
#include "draw/TileOutline.h"
#include "export/LaserSheets.h"
#include "export/PancakeGCode.h"
#include "export/SvgDocument.h"
#include "geometry/CMorphEdgeLists.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "platform/PlatformDialogs.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/CRectF.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "ui/CMyButton.h"

namespace {
// The copies outlive the screen's mode changes; only a new tile clears them.
CIsometryToolRotateSpecial* g_pancakeTools[CMuseumLaserCutScreen::kMaxPancakeTools] = {};
int g_numPancakeTools = 0;
bool g_bPancakeBotMode = false;
}  // namespace

int CMuseumLaserCutScreen::getPancakeCount() { return g_numPancakeTools; }
CIsometryToolRotateSpecial* CMuseumLaserCutScreen::getPancakeTool(int i) {
    return i >= 0 && i < g_numPancakeTools ? g_pancakeTools[i] : nullptr;
}
bool CMuseumLaserCutScreen::isPancakeBotMode() { return g_bPancakeBotMode; }
void CMuseumLaserCutScreen::leavePancakeBotModeFlag() { g_bPancakeBotMode = false; }
void CMuseumLaserCutScreen::setPancakeMatrix(int i, const Matrix3x3 m) {
    if (i >= 0 && i < kMaxPancakeTools) std::memcpy(m_pancakeMatrices[i], m, sizeof(Matrix3x3));
}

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
    if (g_numPancakeTools > kMaxPancakeCopies - 1 || g_pancakeTools[g_numPancakeTools]) return;
    TilePoint c{0, 0};
    if (CHeeschBase* tile = m_manager->getCurrentTile()) tile->getCopyCentroid(c, 0);
    auto* tool = new CIsometryToolRotateSpecial(c.h, c.v, 0, false);
    tool->setHandleVisible(1, true);
    g_pancakeTools[g_numPancakeTools++] = tool;
    // Every copy after the first starts a little beside the first one.
    if (g_numPancakeTools > 1) tool->moveHandles(0.1f, 0.1f);
    tool->setLabelNumber(g_numPancakeTools);
}

void CMuseumLaserCutScreen::removePancakeCopy() {
    if (g_numPancakeTools <= 1) return;
    g_numPancakeTools--;
    delete g_pancakeTools[g_numPancakeTools];
    g_pancakeTools[g_numPancakeTools] = nullptr;
}

void CMuseumLaserCutScreen::enterPancakeBotMode() {
    m_bAltMode = true;
    g_bPancakeBotMode = true;
    mp_paneButtons[kPancakePlus]->setVisible(true);
    mp_paneButtons[kPancakeMinus]->setVisible(true);
    mp_paneButtons[kExportButton]->setLabel("Export To G-Code..");
}

void CMuseumLaserCutScreen::leavePancakeBotMode() {
    m_bAltMode = false;
    g_bPancakeBotMode = false;
    mp_paneButtons[kPancakePlus]->setVisible(false);
    mp_paneButtons[kPancakeMinus]->setVisible(false);
    mp_paneButtons[kExportButton]->setLabel("Export To SVG...");
}

void CMuseumLaserCutScreen::drawPancakeCopies(const float rect[4], CHeeschBase* tile, CToolStack* drawing,
                                              const Matrix3x3 layout) {
    // The first copy comes from the command's own operation: the '+' key
    // means something else while a dovetail border is left from laser mode.
    if (g_numPancakeTools == 0) addPancakeCopy();
    Matrix3x3 mirror;
    GLMatrix4 gl;
    const bool mirrored = tile && tile->getNumberMirrors() != 0 && firstMirrorReflection(tile, mirror);
    if (mirrored) toGLMatrix(mirror, gl);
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
        std::memcpy(m_pancakeMatrices[i], M, sizeof M);
        if (!tile) continue;
        glLineWidth(2);
        drawOutlineTransformed(*tile->getDisplayTile(), M);
        glLineWidth(1);
        if (drawing) drawing->drawToolsTransformed(tile, true, M, mirrored ? 1 : 0, mirrored ? gl : nullptr, nullptr);
        if (g_pancakeTools[i]) g_pancakeTools[i]->draw(CRectF(rect[0], rect[1], rect[2], rect[3]), 1.0f, false);
    }
}

bool CMuseumLaserCutScreen::pancakesFitOnGriddle(CHeeschBase* tile) {
    if (!tile) return true;
    const CTileGeometry& d = *tile->getDisplayTile();
    const float* r = m_materialRect;
    for (int i = 0; i < g_numPancakeTools; i++) {
        const float* m = m_pancakeMatrices[i];
        for (int e = 0; e < d.numberEdges && e < MAX_TILE_EDGES; e++)
            for (int p = 0; p < d.edgePointCount[e] && p < MAX_POINTS; p++) {
                const float x = d.edges[e][p].h, y = d.edges[e][p].v;
                const float px = m[0] * x + m[1] * y + m[2], py = m[3] * x + m[4] * y + m[5];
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
    if (!pancakesFitOnGriddle(tile)) {
        sayBatterIsOff();
        return false;
    }
    std::string name;
    if (!chooseSvgSaveFile(name)) return false;
    return exportGCodeTo(setFileExtension(name, "GCODE"));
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
    if (!m_bAltMode && m_attributeTable) {
        std::unique_ptr<CMorphEdgeLists> lists(buildExportEdgeLists(tile, m_attributeTable));
        ok = writeTessellationGCode(tile, drawing, text, m_layoutMatrix, m_layoutScale, r[0], r[1], r[2], r[3],
                                    m_materialWidth, m_materialHeight, m_attributeTable, lists.get());
    } else {
        ok = writePancakeLayoutGCode(tile, drawing, text, m_pancakeMatrices, g_numPancakeTools, m_layoutScale, r[0],
                                     r[1], r[2], r[3], m_materialWidth, m_materialHeight);
    }
    if (!ok) {
        std::fclose(text);
        sayBatterIsOff();
        return false;
    }
    const bool written = writeSvgFile(name.c_str(), [text](FILE* out) {
        std::rewind(text);
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, text)) > 0)
            if (std::fwrite(buffer, 1, n, out) != n) return false;
        return !std::ferror(text);
    });
    std::fclose(text);
    return written;
}
