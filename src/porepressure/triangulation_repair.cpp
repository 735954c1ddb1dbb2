#include "porepressure/triangulation_repair.h"

#include "porepressure/delaunay.h"

#include <algorithm>

namespace {

bool HasVertex(const Cpp_Triangle* t, const Cpp_VERTEX* v) {
    return t && (t->Vertex(1) == v || t->Vertex(2) == v || t->Vertex(3) == v);
}

// A triangle with the vertex as a corner: by walking to it (from start or a triangle of the
// list nearer the vertex), else by looking at every triangle.
Cpp_Triangle* FindTriangleWithVertex(Cpp_TriangleList& triangles, Cpp_VERTEX* vertex,
                                     Cpp_Triangle* start) {
    if (triangles.IsEmpty()) return nullptr;
    if (HasVertex(start, vertex)) return start;
    const double x = vertex->X(), y = vertex->Y();
    Cpp_Triangle* t = triangles.LocateByWalking(triangles.JumpStart(start, x, y), x, y);
    if (HasVertex(t, vertex)) return t;
    // The walked-to triangle may hold the vertex on an edge of a neighbour.
    if (t)
        for (int i = 1; i <= 3; ++i)
            if (HasVertex(t->GetNeighbour(i), vertex)) return t->GetNeighbour(i);
    for (Cpp_Triangle* p = triangles.First(); p; p = p->Next())
        if (HasVertex(p, vertex)) return p;
    return nullptr;
}

// The slot of the outer triangle that names the edge from a to b (seen from the hole: the
// outer triangle runs it from b to a) now names t.
void LinkOuter(Cpp_Triangle* outer, const Cpp_VERTEX* a, const Cpp_VERTEX* b, Cpp_Triangle* t) {
    if (!outer) return;
    for (int j = 1; j <= 3; ++j)
        if (outer->Vertex(j) == b && outer->Vertex(Cpp_Triangle::NextIndex(j)) == a) {
            outer->SetNeighbour(j, t);
            return;
        }
}

// A vertex of a hole or pocket and the triangle outside beyond the edge that starts at it.
struct s_RimVertex {
    Cpp_VERTEX* vertex;
    Cpp_Triangle* outer;
};

// Ear cutting of a hole that runs clockwise. False when a whole pass around the ring finds no
// ear: the triangles made so far are left in made (the caller discards them).
bool TriangulateHole(std::vector<s_RimVertex> ring, Cpp_TriangleList& made,
                     TriangulationObserver* observer) {
    if (ring.size() < 3) return false;
    std::size_t cur = 0, sinceEar = 0;
    while (ring.size() >= 3) {
        const std::size_t n = ring.size();
        const std::size_t ib = (cur + 1) % n, ic = (cur + 2) % n;
        s_RimVertex& a = ring[cur];
        const s_RimVertex& b = ring[ib];
        const s_RimVertex& c = ring[ic];
        bool ear = !IsCounterClockwise(a.vertex, b.vertex, c.vertex);
        if (ear && n > 3) {
            for (std::size_t k = (ic + 1) % n; k != cur && ear; k = (k + 1) % n) {
                const Cpp_VERTEX* q = ring[k].vertex;
                if (PointOnInnerSide(a.vertex, b.vertex, c.vertex, q->X(), q->Y()) &&
                    PointOnInnerSide(b.vertex, c.vertex, a.vertex, q->X(), q->Y()) &&
                    PointOnInnerSide(c.vertex, a.vertex, b.vertex, q->X(), q->Y()))
                    ear = false;
            }
        }
        if (!ear) {
            cur = ib;
            if (++sinceEar > n) return false;
            continue;
        }
        sinceEar = 0;
        Cpp_Triangle* t = made.AddTriangleWithNeighbours(a.vertex, b.vertex, c.vertex, a.outer,
                                                         b.outer, n == 3 ? c.outer : nullptr);
        LinkOuter(a.outer, a.vertex, b.vertex, t);
        LinkOuter(b.outer, b.vertex, c.vertex, t);
        if (n == 3) LinkOuter(c.outer, c.vertex, a.vertex, t);
        a.outer = t;
        if (observer) observer->TriangleAdded(*t);
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ib));
        if (ib < cur) --cur;
    }
    return true;
}

// One pocket of a deleted boundary vertex: the rim runs clockwise and its last vertex has no
// outer triangle. Ears are cut where the rim turns inward, pass after pass.
void FillPocket(std::vector<s_RimVertex> pocket, Cpp_TriangleList& made,
                TriangulationObserver* observer) {
    bool cut = true;
    while (cut && pocket.size() > 2) {
        cut = false;
        std::size_t a = 0;
        while (a + 2 < pocket.size()) {
            s_RimVertex& va = pocket[a];
            const s_RimVertex& vb = pocket[a + 1];
            const s_RimVertex& vc = pocket[a + 2];
            if (IsCounterClockwise(va.vertex, vb.vertex, vc.vertex)) {
                ++a;
                continue;
            }
            Cpp_Triangle* t = made.AddTriangleWithNeighbours(va.vertex, vb.vertex, vc.vertex,
                                                             va.outer, vb.outer, nullptr);
            LinkOuter(va.outer, va.vertex, vb.vertex, t);
            LinkOuter(vb.outer, vb.vertex, vc.vertex, t);
            va.outer = t;
            if (observer) observer->PocketTriangleAdded(*t);
            pocket.erase(pocket.begin() + static_cast<std::ptrdiff_t>(a + 1));
            cut = true;
        }
    }
}

// The edges of the new triangles made Delaunay, then the triangles join the list.
void Settle(Cpp_TriangleList& triangles, Cpp_TriangleList& made, TriangulationObserver* observer) {
    std::vector<Cpp_Triangle*> added;
    for (Cpp_Triangle* t = made.First(); t; t = t->Next()) added.push_back(t);
    if (observer) observer->HoleFilled({added.begin(), added.end()});
    for (Cpp_Triangle* t : added)
        for (int edge = 1; edge <= 3; ++edge) {
            bool swapped = false;
            SwapEdgeIfNecessary(made, t, edge, swapped, observer);
        }
    triangles.AppendTriangles(made);
}

std::vector<Cpp_Triangle*> TrianglesOf(const std::vector<TriangleVertexPair>& pairs) {
    std::vector<Cpp_Triangle*> out;
    out.reserve(pairs.size());
    for (const TriangleVertexPair& p : pairs) out.push_back(p.first);
    return out;
}

// The set without the vertex, triangulated again.
void TriangulateWithout(Cpp_VertexList& vertices, Cpp_TriangleList& triangles, Cpp_VERTEX*& vertex,
                        TriangulationObserver* observer) {
    vertices.RemoveVertex(vertex);
    triangles.DeleteAll();
    TriangulatePoints(1, triangles, vertices, true);
    if (observer) observer->Rebuilt();
}

std::vector<const Cpp_Triangle*> FanTriangles(const std::vector<TriangleVertexPair>& fan) {
    std::vector<const Cpp_Triangle*> out;
    out.reserve(fan.size());
    for (const TriangleVertexPair& p : fan) out.push_back(p.first);
    return out;
}

// Takes the vertex of the fan out of the triangulation: its hole (or, on the boundary, its
// pockets) filled and made Delaunay, the fan's triangles deleted. The vertex stays in its list.
// False when that cannot be done here (no ear to cut, or a neighbour that would keep no
// triangle): the triangles around the hole are then left linked to triangles made for it, and
// the caller triangulates the set again. With `delaunay` every edge the hole or pockets changed
// is swapped until the triangulation is Delaunay again (as a new triangulation of the remaining
// vertices makes it); without, the new triangles' edges are swapped once each, as a delete does.
bool TakeOutOfTriangulation(Cpp_TriangleList& triangles, const std::vector<TriangleVertexPair>& fan,
                            TriangulationObserver* observer, bool delaunay = false) {
    const Cpp_Triangle* lastOfFan = fan.back().first;
    const int lastIndex = fan.back().second;
    const Cpp_VERTEX* vertex = lastOfFan->Vertex(static_cast<short>(lastIndex));
    const bool interior =
        lastOfFan->GetNeighbour(Cpp_Triangle::PreviousIndex(lastIndex)) == fan.front().first;
    if (observer) observer->BeforeDeleteVertex(*vertex, FanTriangles(fan), !interior);

    // The rim: each fan triangle's vertex after the deleted one, with the triangle beyond the
    // triangle's edge opposite it.
    std::vector<s_RimVertex> rim;
    rim.reserve(fan.size() + 1);
    for (const auto& [t, i] : fan) {
        const int j = Cpp_Triangle::NextIndex(i);
        rim.push_back({t->Vertex(static_cast<short>(j)), t->GetNeighbour(j)});
    }
    if (!interior)
        rim.push_back(
            {lastOfFan->Vertex(static_cast<short>(Cpp_Triangle::PreviousIndex(lastIndex))),
             nullptr});

    // The new triangles are made and linked to the outer ones first; the fan goes after, so
    // that the outer triangles keep their places while they are named.
    const std::vector<Cpp_Triangle*> doomed = TrianglesOf(fan);
    Cpp_TriangleList made{Cpp_TriangleList::s_StoreOf{triangles}};
    std::vector<Cpp_Triangle*> filledIn;
    if (interior) {
        if (!TriangulateHole(rim, made, observer)) {
            made.DeleteAll();
            return false;
        }
        if (observer) {
            std::vector<const Cpp_Triangle*> filled;
            for (const Cpp_Triangle* t = made.First(); t; t = t->Next()) filled.push_back(t);
            observer->HoleFilled(filled);
        }
        LegaliseAllEdges(made, observer);
        if (delaunay)
            for (Cpp_Triangle* t = made.First(); t; t = t->Next()) filledIn.push_back(t);
        triangles.AppendTriangles(made);
    } else {
        // A boundary vertex: the rim splits into pockets at the vertices whose edge lies on
        // the boundary; each is filled where it turns inward.
        std::vector<s_RimVertex> pocket;
        for (const s_RimVertex& r : rim) {
            if (pocket.empty() && !r.outer) continue;
            pocket.push_back(r);
            if (!r.outer) {
                FillPocket(pocket, made, observer);
                pocket.clear();
            }
        }
        // A rim vertex that kept no triangle (all of its triangles were the deleted vertex's
        // and no ear took it) would be lost from the triangulation.
        for (std::size_t k = 0; k < rim.size(); ++k) {
            Cpp_VERTEX* w = rim[k].vertex;
            bool kept = rim[k].outer || (k > 0 && rim[k - 1].outer);
            for (Cpp_Triangle* t = made.First(); t && !kept; t = t->Next()) kept = HasVertex(t, w);
            if (!kept) {
                made.DeleteAll();
                return false;
            }
        }
        if (delaunay)
            for (Cpp_Triangle* t = made.First(); t; t = t->Next()) filledIn.push_back(t);
        Settle(triangles, made, observer);
    }
    // The made triangles live on in the list (the fan's are not reached from them any more).
    if (delaunay) LegaliseEdgesOf(std::move(filledIn), observer);
    triangles.DeleteTrianglesLocally(doomed);
    return true;
}

// At least four vertices in the list.
bool HasFourVertices(const Cpp_VertexList& vertices) {
    int count = 0;
    for (const Cpp_VERTEX* v = vertices.First(); v && count < 4; v = v->Next()) ++count;
    return count >= 4;
}

// A vertex other than `except` of the triangle holding (x, y), or of its neighbours, lies
// exactly there (a vertex at a point is a corner of every triangle that holds the point).
bool VertexNear(Cpp_TriangleList& triangles, Cpp_Triangle* start, const Cpp_VERTEX* except,
                double x, double y) {
    const Cpp_Triangle* t = triangles.LocateByWalking(start, x, y);
    if (!t) return false;
    const auto at = [&](const Cpp_Triangle* u) {
        for (short i = 1; i <= 3; ++i) {
            const Cpp_VERTEX* w = u->Vertex(i);
            if (w != except && w->X() == x && w->Y() == y) return true;
        }
        return false;
    };
    if (at(t)) return true;
    for (int i = 1; i <= 3; ++i)
        if (const Cpp_Triangle* n = t->GetNeighbour(i); n && at(n)) return true;
    return false;
}

// The vertex of the fan `around` taken out of the triangulation as a delete does, then put in
// again at (x, y) as a new point is, the observer told of every step. False, with nothing
// changed, when the repair does not apply: the place is another vertex's (merged or refused
// by a new triangulation), too few vertices, a vertex without triangles. False too, with the
// triangulation left for a new one, when a step cannot be done here; then the vertex is
// already at (x, y).
bool MoveByRepair(double x, double y, Cpp_TriangleList& triangles, Cpp_VertexList& vertices,
                  Cpp_VERTEX* vertex, const std::vector<TriangleVertexPair>& around,
                  Cpp_Triangle** start, TriangulationObserver* observer) {
    if (around.empty() || !HasFourVertices(vertices) ||
        VertexNear(triangles, around.front().first, vertex, x, y))
        return false;
    if (!TakeOutOfTriangulation(triangles, around, observer, true)) {
        vertex->SetXY(x, y);
        vertices.NoteMovedVertex(*vertex);
        return false;
    }
    vertex->SetXY(x, y);
    vertices.NoteMovedVertex(*vertex);
    triangles.InvalidateBounds();
    // The last triangle of the list is one made in the hole (the deleted triangles' places are
    // taken by those after them): the walk starts there, next to the old place.
    Cpp_VERTEX* point = vertex;
    if (Cpp_Triangle* t = triangles.LocateByWalking(triangles.GetLastTriangle(), x, y))
        insert_point_and_swap_edges_if_necessary(vertices, triangles, point, t, observer);
    else
        InsertPointOutsideHull(vertices, triangles, point, observer);
    // Put in as a corner of triangles, or the set is made again.
    Cpp_Triangle* found = triangles.LocateByWalking(triangles.GetLastTriangle(), x, y);
    if (CollectTrianglesAroundVertex(triangles, vertex, &found).empty()) return false;
    if (start) *start = found;
    return true;
}

}  // namespace

std::vector<TriangleVertexPair> CollectTrianglesAroundVertex(Cpp_TriangleList& triangles,
                                                             Cpp_VERTEX* vertex,
                                                             Cpp_Triangle** start) {
    std::vector<TriangleVertexPair> fan;
    Cpp_Triangle* first = FindTriangleWithVertex(
        triangles, vertex, start && *start ? *start : triangles.GetLastTriangle());
    if (!first) return fan;
    if (start) *start = first;
    // Back across the edges that leave the vertex, to the end of the fan (or round to first).
    Cpp_Triangle* t = first;
    for (;;) {
        Cpp_Triangle* n = t->GetNeighbour(t->IndexOfVertex(vertex));
        if (!n || n == first) break;
        t = n;
    }
    // Forward across the edges that end at the vertex.
    Cpp_Triangle* begin = t;
    do {
        const int i = t->IndexOfVertex(vertex);
        fan.emplace_back(t, i);
        t = t->GetNeighbour(Cpp_Triangle::PreviousIndex(i));
    } while (t && t != begin && fan.size() <= static_cast<std::size_t>(triangles.CountTriangles()));
    // A fan all round the vertex starts at the triangle whose corner after the vertex lies
    // lowest in x (then in y), wherever the search came in: what fills the hole of a delete
    // follows neither where the last edit was nor where the triangles lie in memory.
    if (t == begin) {
        const auto corner = [](const TriangleVertexPair& p) {
            const Cpp_VERTEX* c =
                p.first->Vertex(static_cast<short>(Cpp_Triangle::NextIndex(p.second)));
            return std::pair(c->X(), c->Y());
        };
        const auto lowest =
            std::min_element(fan.begin(), fan.end(), [&corner](const auto& a, const auto& b) {
                return corner(a) < corner(b);
            });
        std::rotate(fan.begin(), lowest, fan.end());
    }
    return fan;
}

bool WouldInvert(const std::vector<TriangleVertexPair>& around, double x, double y) {
    const double tol = GetTriangulationTolerance();
    for (const auto& [t, i] : around) {
        const int j = Cpp_Triangle::NextIndex(i), k = Cpp_Triangle::NextIndex(j);
        const Cpp_VERTEX* vj = t->Vertex(static_cast<short>(j));
        const Cpp_VERTEX* vk = t->Vertex(static_cast<short>(k));
        const double area =
            -0.5 * ((x * vj->Y() - vj->X() * y) + (vj->X() * vk->Y() - vk->X() * vj->Y()) +
                    (vk->X() * y - x * vk->Y()));
        if (tol > area) return true;
    }
    return false;
}

bool DeleteVertexAndRetriangulate(Cpp_VertexList& vertices, Cpp_TriangleList& triangles,
                                  Cpp_VERTEX*& vertex, Cpp_Triangle** start,
                                  TriangulationObserver* observer) {
    const std::vector<TriangleVertexPair> fan =
        CollectTrianglesAroundVertex(triangles, vertex, start);
    if (start) *start = nullptr;
    if (fan.empty()) {
        if (observer) observer->BeforeDeleteVertex(*vertex, {}, false);
        vertices.RemoveVertex(vertex);
        return true;
    }
    // No ear to cut, or a neighbour that would keep no triangle: the set starts afresh.
    if (!TakeOutOfTriangulation(triangles, fan, observer))
        TriangulateWithout(vertices, triangles, vertex, observer);
    else
        vertices.RemoveVertex(vertex);
    return true;
}

bool CheckForInvertedTriangles(double x, double y, Cpp_TriangleList& triangles,
                               Cpp_VertexList& vertices, Cpp_VERTEX* vertex,
                               const std::function<bool()>& ask, Cpp_Triangle** start,
                               TriangulationObserver* observer) {
    const std::vector<TriangleVertexPair> around =
        CollectTrianglesAroundVertex(triangles, vertex, start);
    if (WouldInvert(around, x, y)) {
        if (!ask || !ask()) return true;
        if (start) *start = nullptr;
        if (MoveByRepair(x, y, triangles, vertices, vertex, around, start, observer)) return true;
        // What the repair cannot do: the whole set triangulated again with the vertex at its
        // new place.
        vertex->SetXY(x, y);
        vertices.NoteMovedVertex(*vertex);
        triangles.DeleteAll();
        const bool made = TriangulatePoints(1, triangles, vertices, true);
        if (observer) observer->Rebuilt();
        return made;
    }
    const std::vector<const Cpp_Triangle*> fan = FanTriangles(around);
    if (observer) observer->BeforeMoveVertex(*vertex, fan);
    vertex->SetXY(x, y);
    vertices.NoteMovedVertex(*vertex);
    triangles.InvalidateBounds();
    if (observer) observer->AfterMoveVertex(*vertex, fan);
    return true;
}
