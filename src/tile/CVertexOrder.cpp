/*
 * Keeps the vertex numbers in an array from least to most recently touched. The entries are only
 * ever swapped, so the first m_count stay a permutation and a search by value finds each vertex at
 * one position.
 */
#include "tile/CVertexOrder.h"

#include <cstdio>

#include "base/Assertion.h"

CVertexOrder::CVertexOrder(int n) {
    m_count = (n >= 3 && n <= kMaxVertices) ? n : 4;
    // All six slots are filled, even those past m_count, so none is left uninitialised.
    for (int i = 0; i < kMaxVertices; i++) m_order[i] = i;
}

int CVertexOrder::at(int position) const {
    TV_ASSERT(position >= 0 && position < m_count, "tile source/heesch_base");
    if (position < 0 || position >= m_count) return -1;
    return m_order[position];
}

int CVertexOrder::last() const { return m_order[m_count - 1]; }

int CVertexOrder::positionOf(int vertex) const {
    for (int i = 0; i < m_count; i++)
        if (m_order[i] == vertex) return i;
    return -1;
}

bool CVertexOrder::isAfter(int a, int b) const {
    int pa = positionOf(a);
    int pb = positionOf(b);
    return pa >= 0 && pb >= 0 && pb < pa;
}

// With the order 0 1 2 3, vertex 1 starts at p = 1 and is swapped twice, giving 0 2 3 1.
void CVertexOrder::moveToEnd(int vertex) {
    int p = positionOf(vertex);
    if (p < 0) return;
    for (; p < m_count - 1; p++) {
        int t = m_order[p];
        m_order[p] = m_order[p + 1];
        m_order[p + 1] = t;
    }
}

void CVertexOrder::print() const {
    for (int i = 0; i < m_count; i++) std::printf("%d\n", m_order[i]);
}
