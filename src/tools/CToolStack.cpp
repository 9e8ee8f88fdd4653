#include "tools/CToolStack.h"

#include <GL/glew.h>

#include "tools/CDrawTool.h"

CToolStack::CToolStack() : m_toolStack{}, m_count(0), m_total(0) {}

CToolStack::~CToolStack() { clearTools(); }

void CToolStack::pushTool(CDrawTool* tool) {
    if (!tool) return;
    // A push drops whatever lay above the live tools.
    for (int i = m_count; i < m_total; i++) {
        delete m_toolStack[i];
        m_toolStack[i] = nullptr;
    }
    m_total = m_count;
    if (m_count >= kMaxTools) {
        delete tool;
        return;
    }
    m_toolStack[m_count++] = tool;
    m_total = m_count;
}

void CToolStack::clearTools() {
    for (int i = 0; i < m_total; i++) {
        delete m_toolStack[i];
        m_toolStack[i] = nullptr;
    }
    m_count = m_total = 0;
}

CDrawTool* CToolStack::getTool(int i) const {
    if (i < 0 || i >= m_count) return nullptr;
    return m_toolStack[i];
}

namespace {

void drawUnder(CDrawTool* tool, const float* first, const float* second) {
    glPushMatrix();
    if (first) glMultMatrixf(first);
    if (second) glMultMatrixf(second);
    tool->draw(false);
    glPopMatrix();
}

}  // namespace

void CToolStack::drawTools(CHeeschBase* tile, bool skipRaster, int mirrorCount, const float* m1,
                           const float* m2) {
    (void)tile;
    for (int i = 0; i < m_count; i++) {
        CDrawTool* tool = m_toolStack[i];
        tool->draw(skipRaster);
        if (mirrorCount <= 0 || !m1) continue;
        drawUnder(tool, m1, nullptr);
        if (mirrorCount >= 2 && m2) {
            drawUnder(tool, m1, m2);
            drawUnder(tool, m2, nullptr);
        }
    }
}

void CToolStack::clipToolsToTile(CHeeschBase* tile) {
    for (int i = 0; i < m_count; i++) m_toolStack[i]->clipToTile(tile);
}
