// The laser-cut screen's fill paths: one continuous path over the inside of
// the key tile, for the PancakeBot's batter or a cutter's engraving.  The
// path goes on the current drawing as art of the key tile, so the layout,
// the pancakes, every sheet and the G-code carry it like any other stroke;
// an export also leaves the solver's problem and tour beside its file.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/CUndoStack.h"
#include "base/FileHelpers.h"
#include "base/FileNames.h"
#include "platform/PlatformDialogs.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "screens/LaserLayoutMath.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/FillPathTools.h"
#include "tools/ToolFactory.h"

namespace {

const char* const kCaption = "Fill path";
const float kBlack[3] = {0, 0, 0};
// Lines this far apart fill the tile: 0.1 inch of engraving on the
// material, or a batter line's width on the griddle.
const float kLaserSpacing = 0.1f;
const float kGriddleSpacing = 0.5f;
// Fewer lattice points than this make no path worth the name.
const int kFewestPathPoints = 2;

}  // namespace

float CMuseumLaserCutScreen::getFillPathSpacing() const {
    const double k = materialUnitsPerScreenUnit(m_materialWidth, m_materialRect[2] - m_materialRect[0]);
    const double perTileUnit = k * std::fabs(m_layoutScale);
    if (!(perTileUnit > 0) || !std::isfinite(perTileUnit)) return 0;
    return (float)((m_bAltMode ? kGriddleSpacing : kLaserSpacing) / perTileUnit);
}

CDrawTool* CMuseumLaserCutScreen::getFillPath() {
    // Found in the drawing rather than remembered: an undo takes the path
    // away and a redo gives it back, and the path follows the drawing.
    CToolStack* drawing = m_manager ? m_manager->getCurrentDrawing() : nullptr;
    if (!drawing) return nullptr;
    for (int i = drawing->getToolCount() - 1; i >= 0; i--)
        if (drawing->getTool(i) && drawing->getTool(i)->getType() == kFillPathToolType) return drawing->getTool(i);
    return nullptr;
}

int CMuseumLaserCutScreen::getFillPathKind() {
    CDrawTool* path = getFillPath();
    if (!path) return 0;
    return dynamic_cast<fillPathToolScanLines*>(path) ? 487 : 486;
}

void CMuseumLaserCutScreen::removeFillPath() {
    CToolStack* drawing = m_manager->getCurrentDrawing();
    CDrawTool* path = getFillPath();
    if (!path) return;
    for (int i = 0; i < drawing->getToolCount(); i++) {
        if (drawing->getTool(i) != path) continue;
        // It goes as though it had never been made, its paint step with
        // it; every other step of the design stays, the drawing's changes
        // moved to the places without it.
        delete m_manager->undoOrderForEdits().takeToolOutForGood(*drawing, i);
        m_manager->markDocumentModified();
        break;
    }
}

void CMuseumLaserCutScreen::setFillPath(int command) {
    if (command != 486 && command != 487) return;
    const int had = getFillPathKind();
    removeFillPath();
    if (had == command) return;
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    if (!m_manager->getCurrentDrawing()) m_manager->newDrawing();
    CToolStack* drawing = m_manager->getCurrentDrawing();
    if (!drawing || drawing->isFull()) {
        showMessage(kCaption, "No fill path was made: the drawing holds as many strokes as it can.");
        return;
    }
    const float spacing = getFillPathSpacing();
    if (!(spacing > 0) || !std::isfinite(spacing)) {
        showMessage(kCaption, "No fill path was made: the layout has no size yet.");
        return;
    }
    if (tile->m_bGeometryChanged) tile->updateTile();
    static const char* const kTooSmall =
        "No fill path was made: the tile is too small on the material for one. Zoom in and try again.";
    std::unique_ptr<polyLineTool> path;
    if (command == 486) {
        auto tour = std::make_unique<fillPathTool>(0.0f, 0.0f, kBlack, 1.0f, false, false);
        if (tour->fillSquareLattice(tile, spacing) < kFewestPathPoints) {
            showMessage(kCaption, kTooSmall);
            return;
        }
        // It says itself why, when the solver gives no tour.
        if (!tour->fillSquareLatticeTSP(tile, spacing)) return;
        path = std::move(tour);
    } else {
        auto scan = std::make_unique<fillPathToolScanLines>(0.0f, 0.0f, kBlack, 1.0f, false, false);
        if (!scan->buildScanLineFill(tile, spacing) || scan->getRenderPointCount() < kFewestPathPoints) {
            showMessage(kCaption, kTooSmall);
            return;
        }
        path = std::move(scan);
    }
    drawing->pushTool(path.release());
    m_manager->recordStep(CUndoOrder::kPaintStep);
}

bool CMuseumLaserCutScreen::writeFillPathFiles(const std::string& name) {
    auto* tour = dynamic_cast<fillPathTool*>(getFillPath());
    if (!tour || !tour->getTour()) return true;
    const struct {
        std::string path;
        const char* what;
        bool (fillPathTool::*write)(FILE*) const;
    } files[2] = {{setFileExtension(name, "tsp"), "fill path's lattice", &fillPathTool::writeTSPProblem},
                  {setFileExtension(name, "tour"), "fill path's tour", &fillPathTool::writeTour}};
    for (const auto& f : files) {
        const std::string why = writeFileReplacing(f.path.c_str(), [&](FILE* out) { return (tour->*f.write)(out); });
        if (why.empty()) continue;
        const std::string text = std::string("The ") + f.what + " could not be written to\n" + f.path + "\n(" + why +
                                 ").\nA file that was there is unchanged.";
        showMessage("Export Error", text.c_str());
        return false;
    }
    return true;
}
