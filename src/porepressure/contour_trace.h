#pragma once
// The walk of the contour values through the triangulation, shared by the trace of the whole data
// set and the retrace near a local edit: the two readings of the mesh, the marks of the triangles
// met, the tracer of one value and the triangles each value may meet.

#include "core/setup_progress.h"
#include "porepressure/contours.h"
#include "porepressure/triangle.h"
#include "porepressure/vertex.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace contour_trace {

// What both readings of the triangulation share, on the slot numbers of the triangles: a
// triangle's lowest and highest value, the index of the edge it shares with a neighbour, and
// the index of a vertex in it.
template <class Derived>
struct MeshQueries {
    static const Cpp_Triangle* Triangle(int t) {
        return Cpp_Triangle::FromSlot(static_cast<std::uint32_t>(t));
    }
    static Cpp_VERTEX* Vertex(int t, int k) {
        return Cpp_VERTEX::FromSlot(Triangle(t)->VertexSlotAt(k));
    }
    // What the tracer names a crossing by: the edge between vertices i and j of t (the smaller
    // slot number in the high half), or a vertex (both halves its slot).
    static std::uint64_t EdgeKey(int t, int i, int j) {
        const std::uint64_t a = Triangle(t)->VertexSlotAt(i);
        const std::uint64_t b = Triangle(t)->VertexSlotAt(j);
        return a < b ? (a << 32) | b : (b << 32) | a;
    }
    static std::uint64_t VertexKey(const Cpp_VERTEX* v) {
        const std::uint64_t a = Cpp_VERTEX::SlotNumber(v);
        return (a << 32) | a;
    }
    static bool Valid(int t) {
        const Cpp_Triangle* p = Triangle(t);
        return p->VertexSlotAt(0) && p->VertexSlotAt(1) && p->VertexSlotAt(2);
    }
    double Min(int t) const {
        const Derived& d = static_cast<const Derived&>(*this);
        return std::min({d.Value(t, 0), d.Value(t, 1), d.Value(t, 2)});
    }
    double Max(int t) const {
        const Derived& d = static_cast<const Derived&>(*this);
        return std::max({d.Value(t, 0), d.Value(t, 1), d.Value(t, 2)});
    }
    // The index in triangle n of the edge it shares with triangle t.
    int EntryIndex(int n, int t) const {
        const Derived& d = static_cast<const Derived&>(*this);
        for (int k = 0; k < 3; ++k)
            if (d.Neighbour(n, k) == t) return k;
        return -1;
    }
    static int IndexOfVertex(int t, const Cpp_VERTEX* v) {
        for (int k = 0; k < 3; ++k)
            if (Vertex(t, k) == v) return k;
        return -1;
    }
};

// The triangulation read where it lies: a triangle is known by its slot number, and its
// vertices and neighbours by the slot numbers it holds (vertex k + 1 at index k; edge k runs
// from vertex k to vertex k + 1 and neighbour k lies across it). Only the vertices' values and
// a mark of the list's triangles are copied, some bytes a point, so that tracing a big mesh
// does not hold a second copy of it.
struct Mesh : MeshQueries<Mesh> {
    std::vector<double> vertexValue;    // by vertex slot (0.0 for slot 0, no vertex)
    std::vector<unsigned char> member;  // by triangle slot: 1 for the list's triangles
    int count = 0;

    // Two walks along the list: the first finds the highest slots, the second marks the list's
    // triangles and copies their vertices' values.
    void Build(Cpp_TriangleList& triangles) {
        std::uint32_t lastTriangle = 0, lastVertex = 0;
        count = 0;
        for (const Cpp_Triangle* t = triangles.First(); t; t = t->Next()) {
            lastTriangle = std::max(lastTriangle, Cpp_Triangle::SlotNumber(t));
            for (int k = 0; k < 3; ++k) lastVertex = std::max(lastVertex, t->VertexSlotAt(k));
            ++count;
        }
        member.assign(lastTriangle + 1, 0);
        vertexValue.assign(lastVertex + 1, 0.0);
        for (const Cpp_Triangle* t = triangles.First(); t; t = t->Next()) {
            member[Cpp_Triangle::SlotNumber(t)] = 1;
            for (int k = 0; k < 3; ++k)
                if (const Cpp_VERTEX* v = t->Vertex(static_cast<short>(k + 1)))
                    vertexValue[t->VertexSlotAt(k)] = v->Value();
        }
    }
    // The number of triangle slots (the room the tracer's marks need).
    std::size_t Slots() const { return member.size(); }
    double Value(int t, int k) const { return vertexValue[Triangle(t)->VertexSlotAt(k)]; }
    // The neighbour across edge k, -1 on the hull (or outside the list).
    int Neighbour(int t, int k) const {
        const std::uint32_t n = Triangle(t)->NeighbourSlotAt(k);
        return n != 0 && n < member.size() && member[n] ? static_cast<int>(n) : -1;
    }
};

// The triangulation read in place with nothing copied, for the few triangles near an edit: the
// values from the vertices, every linked neighbour taken as one of the list's.
struct LocalMesh : MeshQueries<LocalMesh> {
    int count = 0;  // the triangles of the list (the bound of every walk)

    static double Value(int t, int k) { return Vertex(t, k)->Value(); }
    static int Neighbour(int t, int k) {
        const std::uint32_t n = Triangle(t)->NeighbourSlotAt(k);
        return n != 0 ? static_cast<int>(n) : -1;
    }
};

// The marks of the whole-set trace: a byte a triangle slot.
class ByteMarks {
public:
    explicit ByteMarks(std::vector<unsigned char>& marks) : marks_(marks) {}
    bool Test(int t) const { return marks_[static_cast<std::size_t>(t)] != 0; }
    void Set(int t) { marks_[static_cast<std::size_t>(t)] = 1; }

private:
    std::vector<unsigned char>& marks_;
};

// The marks of a local retrace: the slot numbers met, in an open-addressed table whose size
// follows what is met, never the size of the mesh.
class SlotSet {
public:
    bool Test(int t) const {
        if (table_.empty()) return false;
        const std::size_t mask = table_.size() - 1;
        for (std::size_t i = Hash(t) & mask;; i = (i + 1) & mask) {
            if (table_[i] == 0) return false;
            if (table_[i] == static_cast<std::uint32_t>(t)) return true;
        }
    }
    // True when t was not in the set.
    bool Set(int t) {
        if (2 * (size_ + 1) > table_.size()) Grow();
        const std::size_t mask = table_.size() - 1;
        for (std::size_t i = Hash(t) & mask;; i = (i + 1) & mask) {
            if (table_[i] == static_cast<std::uint32_t>(t)) return false;
            if (table_[i] == 0) {
                table_[i] = static_cast<std::uint32_t>(t);
                ++size_;
                ++added_;
                return true;
            }
        }
    }
    void Clear() {
        std::fill(table_.begin(), table_.end(), 0u);
        size_ = 0;
    }
    // Every slot set since the start, over the clears.
    std::size_t Added() const { return added_; }

private:
    static std::size_t Hash(int t) {
        const std::uint64_t u = static_cast<std::uint32_t>(t);
        return static_cast<std::size_t>((u * 0x9E3779B97F4A7C15ull) >> 32);
    }
    void Grow() {
        std::vector<std::uint32_t> old(std::max<std::size_t>(64, 2 * table_.size()), 0u);
        old.swap(table_);
        size_ = 0;
        const std::size_t added = added_;
        for (std::uint32_t t : old)
            if (t) Set(static_cast<int>(t));
        added_ = added;
    }
    std::vector<std::uint32_t> table_;
    std::size_t size_ = 0;
    std::size_t added_ = 0;
};

// Walks one contour value through the mesh.
template <class MeshT, class Marks>
class Tracer {
public:
    Tracer(const MeshT& mesh, Marks& visited, double v, double eps)
        : m_(mesh), visited_(visited), v_(v), eps_(eps) {}

    bool Flat(int t) const { return m_.Max(t) - m_.Min(t) < eps_; }
    // A local retrace stops at a triangle with a vertex nearer the value than `near` (where the
    // lines through vertices may go more ways than one) and sends the names of every point's
    // edge to keys.
    void Local(double near, std::vector<std::uint64_t>* keys) {
        near_ = near;
        keys_ = keys;
    }
    bool MetVertexNear() const { return metNear_; }
    // A window of a line: once the walk has been through triangle `through`, it stops after
    // leaving the first triangle whose box misses `reach` (Stopped tells that it did).
    void Window(const s_WorldRect* reach, int through) {
        reach_ = reach;
        through_ = through;
    }
    bool Stopped() const { return stopped_; }
    bool Passed() const { return passed_; }
    // Where the last line traced ended on an edge: its triangle and the edge's index (-1 when
    // it ended at a vertex).
    int LastTriangle() const { return lastEdge_ >= 0 ? lastTriangle_ : -1; }
    int LastEdge() const { return lastEdge_; }

    // The two passes of a whole trace of the value over the triangles: the open lines, each
    // from the first triangle met with an edge on the hull that the value crosses, then the
    // closed lines inside. newLine() gives the line to trace.
    template <class NewLine>
    void OpenLineFrom(int t, NewLine&& newLine) {
        if (visited_.Test(t) || !m_.Valid(t)) return;
        if (m_.Max(t) < v_ - eps_ || m_.Min(t) > v_ + eps_ || Flat(t)) return;
        for (int k = 0; k < 3; ++k) {
            if (N(t, k) >= 0) continue;
            const double a = F(t, k), b = F(t, (k + 1) % 3);
            if (std::max(a, b) >= v_ - eps_ && std::min(a, b) <= v_ + eps_) {
                Trace(newLine(), t, k);
                return;
            }
        }
    }
    template <class NewLine>
    void ClosedLineFrom(int t, NewLine&& newLine) {
        if (visited_.Test(t) || !m_.Valid(t)) return;
        if (m_.Max(t) < v_ - eps_ || m_.Min(t) > v_ - eps_ || Flat(t)) return;
        for (int k = 0; k < 3; ++k) {
            const double a = F(t, k), b = F(t, (k + 1) % 3);
            if ((a >= v_ - eps_ && b <= v_ - eps_) || (b >= v_ - eps_ && a <= v_ - eps_)) {
                Trace(newLine(), t, k);
                return;
            }
        }
    }

    void Trace(Cpp_ContourControlPointList& line, int t, int e) {
        line_ = &line;
        const int a = e, b = (e + 1) % 3;
        const double fa = F(t, a), fb = F(t, b);
        if (std::fabs(fa - v_) < eps_) {
            AddVertex(V(t, a));
            Walk(Mode::Vertex, t, -1, V(t, a));
        } else if (std::fabs(fb - v_) < eps_) {
            AddVertex(V(t, b));
            Walk(Mode::Vertex, t, -1, V(t, b));
        } else {
            const double s = (v_ - fa) / (fb - fa + eps_);
            AddOnEdge(t, a, b, s);
            Walk(Mode::Cross, t, e, nullptr);
        }
    }

private:
    enum class Mode { Cross, Vertex, Done };

    double F(int t, int k) const { return m_.Value(t, k); }
    Cpp_VERTEX* V(int t, int k) const { return m_.Vertex(t, k); }
    int N(int t, int k) const { return m_.Neighbour(t, k); }
    void Key(std::uint64_t key) {
        if (line_->CountPoints() == 1) line_->SetFirstKey(key);
        if (keys_) keys_->push_back(key);
    }
    void AddVertex(const Cpp_VERTEX* v) {
        line_->AddPoint(v->X(), v->Y());
        lastEdge_ = -1;
        Key(MeshT::VertexKey(v));
        if (near_ > 0.0) metNear_ = true;
    }
    void AddOnEdge(int t, int from, int to, double s) {
        const Cpp_VERTEX* p = V(t, from);
        const Cpp_VERTEX* q = V(t, to);
        line_->AddPoint(p->X() + s * (q->X() - p->X()), p->Y() + s * (q->Y() - p->Y()));
        lastTriangle_ = t, lastEdge_ = from;  // edge k runs from vertex k to vertex k + 1
        Key(MeshT::EdgeKey(t, from, to));
    }
    bool Near(int t) const {
        for (int k = 0; k < 3; ++k)
            if (std::fabs(F(t, k) - v_) < near_) return true;
        return false;
    }
    bool MissesReach(int t) const {
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        for (int k = 0; k < 3; ++k) {
            const Cpp_VERTEX* p = V(t, k);
            if (k == 0 || p->X() < xmin) xmin = p->X();
            if (k == 0 || p->X() > xmax) xmax = p->X();
            if (k == 0 || p->Y() < ymin) ymin = p->Y();
            if (k == 0 || p->Y() > ymax) ymax = p->Y();
        }
        return xmax < reach_->xmin || xmin > reach_->xmax || ymax < reach_->ymin ||
               ymin > reach_->ymax;
    }

    // The triangles around vertex v from triangle c: one way round, then (when the hull was
    // reached) the other way.
    void Fan(int c, const Cpp_VERTEX* v, std::vector<int>& fan) const {
        fan.clear();
        fan.push_back(c);
        bool closed = false;
        int t = c;
        for (int guard = 0; guard < m_.count; ++guard) {
            const int a = m_.IndexOfVertex(t, v);
            if (a < 0) break;
            const int n = N(t, a);
            if (n < 0) break;
            if (n == c) {
                closed = true;
                break;
            }
            fan.push_back(n);
            t = n;
        }
        if (closed) return;
        t = c;
        for (int guard = 0; guard < m_.count; ++guard) {
            const int a = m_.IndexOfVertex(t, v);
            if (a < 0) break;
            const int n = N(t, (a + 2) % 3);
            if (n < 0 || n == c) break;
            fan.push_back(n);
            t = n;
        }
    }

    bool FanVisited(const std::vector<int>& fan) const {
        for (int t : fan)
            if (visited_.Test(t)) return true;
        return false;
    }

    void Walk(Mode mode, int t, int entry, const Cpp_VERTEX* vertex) {
        const Cpp_VERTEX* start = vertex;
        bool atStart = vertex != nullptr;
        std::vector<int> fan;
        while (mode != Mode::Done) {
            if (metNear_) return;
            if (mode == Mode::Cross) {
                if (t < 0 || visited_.Test(t)) return;
                visited_.Set(t);
                if (near_ > 0.0 && Near(t)) {
                    metNear_ = true;
                    return;
                }
                if (t == through_) passed_ = true;
                const int i = entry, nx = (i + 1) % 3, pv = (i + 2) % 3;
                if (std::fabs(F(t, pv) - v_) < eps_) {
                    vertex = V(t, pv);
                    AddVertex(vertex);
                    mode = Mode::Vertex;
                    atStart = false;
                    continue;
                }
                int edge;
                double s = (v_ - F(t, nx)) / (F(t, pv) - F(t, nx) + eps_);
                if (s > 0.0 && s < 1.0) {
                    edge = nx;
                    AddOnEdge(t, nx, pv, s);
                } else {
                    edge = pv;
                    s = (v_ - F(t, pv)) / (F(t, i) - F(t, pv) + eps_);
                    AddOnEdge(t, pv, i, s);
                }
                if (reach_ && passed_ && MissesReach(t)) {
                    stopped_ = true;
                    return;
                }
                const int n = N(t, edge);
                if (n < 0) return;
                entry = m_.EntryIndex(n, t);
                if (entry < 0) return;
                t = n;
                continue;
            }
            // From a vertex.
            Fan(t, vertex, fan);
            bool moved = false;
            for (int f : fan) {  // (a) along an edge to a vertex on the level
                if (visited_.Test(f)) continue;
                const int a = m_.IndexOfVertex(f, vertex);
                if (a < 0) continue;
                for (int side = 0; side < 2 && !moved; ++side) {
                    const int w = side == 0 ? (a + 1) % 3 : (a + 2) % 3;
                    const int edge = side == 0 ? a : w;  // the edge joining vertex and w
                    if (std::fabs(F(f, w) - v_) >= eps_) continue;
                    const int other = N(f, edge);
                    if (Flat(f) && (other < 0 || Flat(other))) continue;
                    visited_.Set(f);
                    if (other >= 0) visited_.Set(other);
                    vertex = V(f, w);
                    AddVertex(vertex);
                    t = f;
                    moved = true;
                }
                if (moved) break;
            }
            if (moved) {
                atStart = false;
                continue;
            }
            for (int f : fan) {  // (b) across the edge opposite the vertex
                if (visited_.Test(f)) continue;
                const int a = m_.IndexOfVertex(f, vertex);
                if (a < 0) continue;
                const int p = (a + 1) % 3, q = (a + 2) % 3;
                const double s = (v_ - F(f, p)) / (F(f, q) - F(f, p) + eps_);
                if (!(s > 0.0 && s < 1.0)) continue;
                visited_.Set(f);
                AddOnEdge(f, p, q, s);
                const int n = N(f, p);
                entry = n >= 0 ? m_.EntryIndex(n, f) : -1;
                t = n;
                moved = true;
                break;
            }
            if (moved) {
                if (t < 0 || entry < 0) return;
                mode = Mode::Cross;
                atStart = false;
                continue;
            }
            // (c) the line ends here.
            if (atStart && vertex == start && !FanVisited(fan)) AddVertex(vertex);
            return;
        }
    }

    const MeshT& m_;
    Marks& visited_;
    double v_;
    double eps_;
    double near_ = 0.0;
    bool metNear_ = false;
    int lastTriangle_ = -1;
    int lastEdge_ = -1;
    const s_WorldRect* reach_ = nullptr;
    int through_ = -1;
    bool passed_ = false;
    bool stopped_ = false;
    std::vector<std::uint64_t>* keys_ = nullptr;
    Cpp_ContourControlPointList* line_ = nullptr;
};

// The triangles each contour value may meet, in the order of the list: those with three
// vertices, not flat, whose values span the value within eps. Held as one array by value when
// they are few (a smooth field, where a value meets a thin band of the mesh), so that a value
// does not walk the whole list twice; otherwise every value walks the list.
class Candidates {
public:
    Candidates(const Mesh& mesh, Cpp_TriangleList& triangles, const std::vector<double>& values,
               double eps, std::int64_t count)
        : triangles_(triangles), count_(count) {
        const std::size_t m = values.size();
        std::vector<double> lower(m), upper(m);
        for (std::size_t i = 0; i < m; ++i) {
            lower[i] = values[i] - eps;
            upper[i] = values[i] + eps;
        }
        // Value index and triangle slot, in the order of the list.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
        const std::size_t limit = static_cast<std::size_t>(count) / 4 + 1024;
        // Room for the most pairs at once: only the pages used are touched, and the pairs are
        // never copied, so never held twice, while they grow.
        pairs.reserve(limit);
        int n = 0;
        for (const Cpp_Triangle* p = triangles.First(); p && !whole_; p = p->Next(), ++n) {
            if ((n & (kStepEvery - 1)) == kStepEvery - 1) Cpp_SetUpProgress::Step(n);
            const int t = static_cast<int>(Cpp_Triangle::SlotNumber(p));
            if (!mesh.Valid(t)) continue;
            const double low = mesh.Min(t), high = mesh.Max(t);
            if (high - low < eps) continue;
            // The values with !(high < value - eps) and !(low > value + eps).
            const std::size_t first =
                std::isnan(low)
                    ? 0
                    : static_cast<std::size_t>(std::lower_bound(upper.begin(), upper.end(), low) -
                                               upper.begin());
            const std::size_t end =
                std::isnan(high)
                    ? m
                    : static_cast<std::size_t>(std::upper_bound(lower.begin(), lower.end(), high) -
                                               lower.begin());
            for (std::size_t i = first; i < end; ++i) {
                if (pairs.size() == limit) {
                    whole_ = true;
                    break;
                }
                pairs.emplace_back(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(t));
            }
        }
        if (whole_) return;
        offsets_.assign(m + 1, 0);
        for (const auto& p : pairs) ++offsets_[p.first + 1];
        for (std::size_t i = 0; i < m; ++i) offsets_[i + 1] += offsets_[i];
        slots_.resize(pairs.size());
        std::vector<std::size_t> at(offsets_.begin(), offsets_.end() - 1);
        for (const auto& p : pairs) slots_[at[p.first]++] = static_cast<int>(p.second);
    }

    // Calls f with the slot of each triangle value i may meet (a superset when the list is
    // walked); done counts the progress of the walks.
    template <class F>
    void ForEach(std::size_t i, std::int64_t& done, F&& f) const {
        if (!whole_) {
            for (std::size_t k = offsets_[i]; k < offsets_[i + 1]; ++k) f(slots_[k]);
            done += count_;
            return;
        }
        int n = 0;
        for (const Cpp_Triangle* p = triangles_.First(); p; p = p->Next(), ++n) {
            if ((n & (kStepEvery - 1)) == kStepEvery - 1) Cpp_SetUpProgress::Step(done + n);
            f(static_cast<int>(Cpp_Triangle::SlotNumber(p)));
        }
        done += n;
    }

private:
    static constexpr int kStepEvery = 1 << 16;
    Cpp_TriangleList& triangles_;
    std::int64_t count_;
    bool whole_ = false;
    std::vector<std::size_t> offsets_;
    std::vector<int> slots_;
};

inline std::uint64_t Mix(std::uint64_t h, std::uint64_t x) {
    h ^= x + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
inline std::uint64_t Bits(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

}  // namespace contour_trace
