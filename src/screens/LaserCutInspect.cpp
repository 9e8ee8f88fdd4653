// The laser-cut screen's colour-letter labels and its inspection keys: the
// length of the tile's first edge, two vertices set from the layout scale
// (an edit of the tile, undone with Ctrl+Z like any other), and the next
// Hershey font for the engraved caption.
#include <GL/glew.h>

#include <cstdio>

#include "app/AppMain.h"
#include "app/CUndoStack.h"
#include "draw/HersheyFont.h"
#include "geometry/MatrixAndGeomUtilities.h"
#include "screens/CMuseumLaserCutScreen.h"
#include "screens/CMuseumScreenManager.h"
#include "tile/heesch_base.h"
#include "tools/CToolStack.h"
#include "tools/TextTool.h"

namespace {
// The program's control characters for Ctrl+Y and Ctrl+Z, and the Ctrl bit
// of the modifiers.
const int kCtrlY = 25, kCtrlZ = 26, kCtrlBit = 2;
// The tile's press kinds and answers (see CHeeschBase::tileMouseDown).
const int kTileClickMove = 0;
const uint8_t kTileGrabbedPoint = 4;

// One letter for each tile colour; every colour from the sixth on is "U".
const char* labelLetter(int colour) {
    static const char* const kLetters[] = {"F", "G", "J", "P", "R", "U"};
    return kLetters[colour < 5 ? colour : 5];
}

// Vertex `vertex` of the key tile dragged to `to` as a press, drag and
// release on the tile would: the type's rules move the other vertices, a
// shape the tile refuses stays as it was, and a move is one step of the
// tile's edit history.  False when the vertex did not move.
bool dragVertexTo(CHeeschBase& tile, int vertex, const TilePoint& to) {
    if (vertex >= tile.m_masterTile.numberEdges || !tile.canEditEdge(vertex)) return false;
    const TilePoint from = tile.m_masterTile.edges[vertex][0];
    const int undoBefore = tile.getEditUndoCount();
    uint8_t grabbed = 0;
    if (!tile.tileMouseDown(from.h, from.v, kTileClickMove, grabbed, false)) return false;
    if (grabbed == kTileGrabbedPoint && tile.m_selectedEdge == vertex && tile.m_selectedPoint == 0)
        tile.tileMouseDrag(to.h, to.v);
    tile.tileMouseUp();
    return tile.getEditUndoCount() != undoBefore;
}
}  // namespace

bool CMuseumLaserCutScreen::inspectKey(int key, int modifiers) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if ((key == kCtrlZ || key == kCtrlY) && (modifiers & kCtrlBit)) {
        stepDesignHistory(key == kCtrlY);
        postRedisplay();
        return true;
    }
    switch (key) {
        case 'L': toggleColourLabels(); break;
        case 'd':
            if (tile) {
                const TilePoint a = tile->m_masterTile.edges[0][0], b = tile->m_masterTile.edges[1][0];
                std::printf("length = %0.7f\n", distanceBetweenPoints(a, b));
            }
            // The base screen has the key as well.
            return false;
        case 'j': setInspectionVertices(); break;
        case '`':
            selectedHersheyFont = (selectedHersheyFont + 1) % kHersheyFontCount;
            std::puts(hersheyFontNames[selectedHersheyFont]);
            break;
        default: return false;
    }
    postRedisplay();
    return true;
}

bool CMuseumLaserCutScreen::setInspectionVertices() {
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile || tile->m_masterTile.numberEdges < 3) return false;
    // An undo or redo still running ends first: the moves go on top.
    tile->finishUndoAnimation();
    if (tile->m_bGeometryChanged) tile->updateTile();
    const float s = m_layoutScale;
    const TilePoint v0 = tile->m_masterTile.edges[0][0];
    const TilePoint v1{v0.h + s / 12, tile->m_masterTile.edges[1][0].v};
    const TilePoint v2{v0.h + s / 12, v0.v + s / 2.4f};
    const bool moved1 = dragVertexTo(*tile, 1, v1);
    const bool moved2 = dragVertexTo(*tile, 2, v2);
    if (!moved1 && !moved2) return false;
    markModified();
    m_bTileListDirty = true;
    return true;
}

bool CMuseumLaserCutScreen::stepDesignHistory(bool redo) {
    CHeeschBase* tile = m_manager->getCurrentTile();
    CToolStack* drawing = m_manager->getCurrentDrawing();
    // The step the order holds next; an order without one (nothing made
    // yet) leaves the tile's history to answer.
    const CUndoStack& order = m_manager->getUndoOrder();
    const int at = redo ? order.getTop() : order.getTop() - 1;
    const int kind = (redo ? order.canRedo() : at >= 0) ? order.kindAt(at) : CUndoOrder::kTileStep;
    bool done = false;
    // At once: this screen runs no undo animation.
    if (kind == CUndoOrder::kPaintStep)
        done = drawing && (redo ? drawing->redoTool(true) : drawing->undoTool(true));
    else if (kind == CUndoOrder::kToolChangeStep)
        done = drawing && (redo ? drawing->redoToolChange() : drawing->undoToolChange());
    else
        done = tile && (redo ? tile->redoEditTask(true) : tile->undoEditTask(true));
    if (!done) return false;
    if (redo)
        m_manager->recordRedo(kind);
    else
        m_manager->recordUndo(kind);
    if (kind == CUndoOrder::kTileStep) tile->updateTile();
    // Also a step the order does not hold (made with no order to record
    // it) changes the design.
    markModified();
    m_bTileListDirty = true;
    return true;
}

// ---- the colour-letter labels ---------------------------------------------------------------

void CMuseumLaserCutScreen::toggleColourLabels() {
    if (m_labelTools) {
        delete m_labelTools;
        m_labelTools = nullptr;
        m_bDraggingLabel = false;
        return;
    }
    m_labelTools = new CToolStack();
    CHeeschBase* tile = m_manager->getCurrentTile();
    if (!tile) return;
    TilePoint c{0, 0};
    tile->getTileCenter(c);
    const float black[3] = {0, 0, 0};
    for (int i = 0; i < tile->m_numberColors && i < CToolStack::kMaxTools; i++) {
        auto* label = new TextTool(c.h, c.v + 0.05f, black, 1.0f, false, false, labelLetter(i), 0.004f);
        label->setScale(0.002f);
        label->setP2(c.h + 0.05f, c.v);
        m_labelTools->pushTool(label);
        label->buildRenderPoints();
        // Its box, which takes the presses, around the letter.
        label->updateBoundingBox();
    }
}

bool CMuseumLaserCutScreen::labelMouseDown(float x, float y) {
    CDrawTool* first = m_labelTools ? m_labelTools->getTool(0) : nullptr;
    // The label moves as a whole: its box takes the press, not its points.
    if (!first || !first->CDrawTool::mouseDown(x, y, false, false)) return false;
    m_bDraggingLabel = true;
    return true;
}

bool CMuseumLaserCutScreen::labelMouseDrag(float x, float y) {
    CDrawTool* first = m_labelTools ? m_labelTools->getTool(0) : nullptr;
    if (!first || !m_bDraggingLabel || !first->CDrawTool::mouseDrag(x, y, false, false)) return false;
    postRedisplay();
    return true;
}

bool CMuseumLaserCutScreen::labelMouseUp(float x, float y) {
    CDrawTool* first = m_labelTools ? m_labelTools->getTool(0) : nullptr;
    if (!first || !m_bDraggingLabel) return false;
    first->mouseUp(x, y);
    m_bDraggingLabel = false;
    // The other labels follow the first.
    if (m_labelTools->getToolCount() >= 2) {
        CDrawTool* second = m_labelTools->getTool(1);
        const float dx = first->getX1() - second->getX1(), dy = first->getY1() - second->getY1();
        for (int i = 1; i < m_labelTools->getToolCount(); i++) {
            CDrawTool* label = m_labelTools->getTool(i);
            label->translate(dx, dy);
            if (auto* text = dynamic_cast<TextTool*>(label)) text->buildRenderPoints();
        }
    }
    postRedisplay();
    return true;
}

void CMuseumLaserCutScreen::drawColourLabels() {
    // Only the first is drawn (the others lie under it), and only on a box
    // side, where it stands in place of the engraved caption.
    CDrawTool* first = m_labelTools && !m_bAltMode && m_bBoxSide ? m_labelTools->getTool(0) : nullptr;
    if (first) first->draw(false);
}
