// The one translation unit that instantiates CGAL's constrained Delaunay
// triangulation; everything else sees only CDT.h, so builds stay quick.
#include "draw/CDT.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cmath>
#include <deque>
#include <utility>

namespace tri {

namespace {

// Nesting level of a face: -1 not yet visited, 0 outside (reached from the
// infinite face without crossing a side), and one more for every side
// crossed after that.  Odd levels lie inside the polygon.
struct FaceInfo {
    int nestingLevel = -1;
    bool inDomain() const { return nestingLevel % 2 == 1; }
};

typedef CGAL::Exact_predicates_inexact_constructions_kernel K;
typedef CGAL::Triangulation_vertex_base_with_info_2<int, K> Vb;
typedef CGAL::Constrained_triangulation_face_base_2<K> Cfb;
typedef CGAL::Triangulation_face_base_with_info_2<FaceInfo, K, Cfb> Fb;
typedef CGAL::Triangulation_data_structure_2<Vb, Fb> Tds;
typedef CGAL::Constrained_Delaunay_triangulation_2<K, Tds, CGAL::Exact_predicates_tag> Cdt;

// Floods the faces reachable from `start` without crossing a constrained
// edge with `level`; the constrained edges met on the way are queued so that
// the faces behind them get the next level.
void floodLevel(Cdt& cdt, Cdt::Face_handle start, int level, std::deque<Cdt::Edge>& border) {
    if (start->info().nestingLevel != -1) return;
    std::deque<Cdt::Face_handle> queue;
    queue.push_back(start);
    while (!queue.empty()) {
        Cdt::Face_handle fh = queue.front();
        queue.pop_front();
        if (fh->info().nestingLevel != -1) continue;
        fh->info().nestingLevel = level;
        for (int i = 0; i < 3; i++) {
            Cdt::Edge e(fh, i);
            Cdt::Face_handle n = fh->neighbor(i);
            if (n->info().nestingLevel != -1) continue;
            if (cdt.is_constrained(e))
                border.push_back(e);
            else
                queue.push_back(n);
        }
    }
}

void markDomain(Cdt& cdt) {
    for (Cdt::All_faces_iterator it = cdt.all_faces_begin(); it != cdt.all_faces_end(); ++it)
        it->info().nestingLevel = -1;
    std::deque<Cdt::Edge> border;
    floodLevel(cdt, cdt.infinite_face(), 0, border);
    while (!border.empty()) {
        Cdt::Edge e = border.front();
        border.pop_front();
        Cdt::Face_handle n = e.first->neighbor(e.second);
        if (n->info().nestingLevel == -1)
            floodLevel(cdt, n, e.first->info().nestingLevel + 1, border);
    }
}

}  // namespace

CDT::CDT(const std::vector<Point*>& polyline) : m_polyline(polyline) {}

CDT::~CDT() = default;

void CDT::Triangulate() { Triangulate({}); }

void CDT::Triangulate(const std::vector<Point*>& interior) {
    m_triangles.clear();
    const int n = (int)m_polyline.size();
    if (n < 3) throw TriangulationError("a polygon needs at least three points");

    // The outline's points first (index i < n), then the interior ones.
    std::vector<Point*> corners(m_polyline);
    corners.insert(corners.end(), interior.begin(), interior.end());
    const int total = (int)corners.size();
    std::vector<std::pair<K::Point_2, int>> points;
    points.reserve(total);
    for (int i = 0; i < total; i++) {
        const Point* p = corners[i];
        if (!p) throw TriangulationError("missing point in the polygon");
        if (!std::isfinite(p->x) || !std::isfinite(p->y))
            throw TriangulationError("non-finite point in the polygon");
        points.emplace_back(K::Point_2(p->x, p->y), i);
    }

    std::vector<Triangle> result;
    try {
        Cdt cdt;
        cdt.insert(points.begin(), points.end());
        if ((int)cdt.number_of_vertices() != total)
            throw TriangulationError("repeated points are not supported");
        if (cdt.dimension() < 2) throw TriangulationError("collinear points are not supported");

        std::vector<Cdt::Vertex_handle> handle(total);
        for (Cdt::Finite_vertices_iterator v = cdt.finite_vertices_begin();
             v != cdt.finite_vertices_end(); ++v)
            handle[v->info()] = v;

        for (int i = 0; i < n; i++) cdt.insert_constraint(handle[i], handle[(i + 1) % n]);
        // Crossing sides make new vertices where they cross.
        if ((int)cdt.number_of_vertices() != total)
            throw TriangulationError("crossing edges are not supported");
        // A side that passes through another point (or overlaps another
        // side) is split there and is no longer one edge.
        for (int i = 0; i < n; i++)
            if (!cdt.is_edge(handle[i], handle[(i + 1) % n]))
                throw TriangulationError("collinear points are not supported");

        markDomain(cdt);
        for (Cdt::Finite_faces_iterator f = cdt.finite_faces_begin(); f != cdt.finite_faces_end();
             ++f) {
            if (!f->info().inDomain()) continue;
            result.emplace_back(corners[f->vertex(0)->info()], corners[f->vertex(1)->info()],
                                corners[f->vertex(2)->info()]);
        }
    } catch (const TriangulationError&) {
        throw;
    } catch (const std::exception& e) {
        throw TriangulationError(e.what());
    }
    m_triangles.swap(result);
}

std::vector<Triangle*> CDT::GetTriangles() {
    std::vector<Triangle*> out;
    out.reserve(m_triangles.size());
    for (Triangle& t : m_triangles) out.push_back(&t);
    return out;
}

}  // namespace tri
