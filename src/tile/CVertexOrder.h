// The order in which the user last touched the vertices of the key tile,
// used by the vertex constraint solver.  Position 0 holds the vertex touched
// longest ago, the last position the one touched last.  The solver holds the
// recently touched vertices fixed and solves for the others.
#pragma once

class CVertexOrder {
public:
    enum { kMaxVertices = 6 };

    // count = n when 3 <= n <= 6, else 4; order = 0, 1, ..., count - 1.
    explicit CVertexOrder(int n);

    int count() const { return m_count; }
    // The vertex at a position; -1 (and an assertion) outside 0..count-1.
    int at(int position) const;
    int last() const;
    // Position of a vertex, -1 when it is not in the order.
    int positionOf(int vertex) const;
    // True when both vertices are in the order and b stands before a.
    bool isAfter(int a, int b) const;
    // Moves the vertex to the last position, keeping the relative order of
    // the others; a vertex not in the order changes nothing.
    void moveToEnd(int vertex);
    // Each entry as "%d\n" on standard output.
    void print() const;

    int m_count;
    int m_order[kMaxVertices];  // a permutation of 0..m_count-1
};
