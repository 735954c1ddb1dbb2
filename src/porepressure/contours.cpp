#include "porepressure/contours.h"

#include "core/setup_progress.h"
#include "core/text_exception.h"
#include "graphics/graphics.h"
#include "graphics/label_areas.h"
#include "graphics/level_of_detail.h"
#include "graphics/line_drawing.h"
#include "porepressure/triangle.h"
#include "porepressure/vertex.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The drawing state of the contour code, filled before every drawing.
struct ContourDrawingState {
    bool set = false;
    s_ColorType colour;
    s_LineWidthType minorWidth = s_LineWidthType(static_cast<short>(1));
    s_LineWidthType majorWidth = s_LineWidthType(static_cast<short>(3));
    platform::Pen minorPen;
    platform::Pen majorPen;
    int decimals = 2;
    s_ColorType labelColour;
    bool fontSet = false;
    platform::Font font;
    platform::ColorRef background = 0xFFFFFF;
    std::string layerName;
};
ContourDrawingState g_state;

bool Drawable(const RenderContext& rc) { return rc.OnScreen() || rc.Printing(); }

// Label text extent " %s " with the label font, in pixels.
platform::TextSize LabelTextExtent(platform::DeviceContext& dc, const std::string& text) {
    const platform::Font previous = dc.SetFont(g_state.font);
    const platform::TextSize size = dc.GetTextExtent(" " + text + " ");
    dc.SetFont(previous);
    return size;
}

int LabelTextHeight(platform::DeviceContext& dc) {
    const platform::Font previous = dc.SetFont(g_state.font);
    const int h = dc.GetTextMetrics().height;
    dc.SetFont(previous);
    return h;
}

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

std::uint64_t Mix(std::uint64_t h, std::uint64_t x) {
    h ^= x + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}
std::uint64_t Bits(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

}  // namespace

// ---------------------------------------------------------------- labels

Cpp_ContourLabel::Cpp_ContourLabel(double x, double y, double angle, double value, int decimals)
    : x_(x), y_(y), value_(value), angle_(angle), text_(FormatValue(value, decimals)) {
    corners_.fill({x, y});
    gapEnds_.fill({x, y});
}

Cpp_ContourLabel::Cpp_ContourLabel(double x, double y, double angle, double value, std::string text)
    : x_(x), y_(y), value_(value), angle_(angle), text_(std::move(text)) {
    corners_.fill({x, y});
    gapEnds_.fill({x, y});
}

std::string Cpp_ContourLabel::FormatValue(double value, int decimals) {
    char text[400];
    const int n = std::clamp(decimals, 0, 18);
    const double fraction = value - std::trunc(value);
    const double scaled = std::floor(std::fabs(fraction) * std::pow(10.0, n) + 0.5);
    if (scaled >= 1.0 && n > 0)
        std::snprintf(text, sizeof text, "%1.*f", n, value);
    else
        std::snprintf(text, sizeof text, "%1.0f", value);
    std::string s = text;
    if (s.size() > 20) s.resize(20);
    return s;
}

void Cpp_ContourLabel::SetLabelRectangle(const RenderContext& rc) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!g_state.fontSet || !dc)
        throw Cpp_TextException("Cpp_ContourLabel::SetLabelRectangle - NULL Font");
    SetLabelRectangle(rc, LabelTextExtent(*dc, text_).cx, LabelTextHeight(*dc));
}

void Cpp_ContourLabel::SetLabelRectangle(const RenderContext& rc, int textWidth, int textHeight) {
    const double w = rc.PixelsToWorldLength(textWidth + 4);
    const double h = rc.PixelsToWorldLength(textHeight + 4);
    const double a = angle_ * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    corners_[0] = {x_ + c * w / 2 - s * h / 2, y_ + s * w / 2 + c * h / 2};
    corners_[1] = {x_ - c * w / 2 - s * h / 2, y_ - s * w / 2 + c * h / 2};
    corners_[2] = {x_ - c * w / 2 + s * h / 2, y_ - s * w / 2 - c * h / 2};
    corners_[3] = {x_ + c * w / 2 + s * h / 2, y_ + s * w / 2 - c * h / 2};
}

void Cpp_ContourLabel::Draw(const RenderContext& rc) const {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !Drawable(rc) || !g_state.set) return;
    if (!rc.IsVisible(x_, y_)) return;
    platform::ScopedDcState state(*dc);
    platform::Brush brush;
    brush.kind = platform::BrushKind::Solid;
    brush.color = dc->GetBkColor();
    dc->SetBrush(brush);
    dc->SetPen(g_state.minorPen);
    std::vector<platform::DevicePoint> box;
    for (const auto& p : corners_) box.push_back(rc.WorldToPixel(p.x, p.y));
    dc->Polygon(box);
    dc->SetTextColor(g_state.labelColour.RGBColor());
    dc->SetBkMode(platform::BackgroundMode::Transparent);
    dc->SetTextAlign(platform::AlignLeft | platform::AlignTop);
    const platform::DevicePoint centre = rc.WorldToPixel(x_, y_);
    platform::Font font = g_state.font;
    double a = angle_;
    if (a > 90.0) a -= 180.0;
    if (a < -90.0) a += 180.0;
    dc->SetFont(font);
    const platform::TextSize size = dc->GetTextExtent(text_);
    const int h = dc->GetTextMetrics().height;
    if (a != 0.0) {
        font.escapement = static_cast<int>(std::lround(10.0 * a));
        dc->SetFont(font);
        const double r = a * kPi / 180.0;
        const double x = centre.x - size.cx / 2.0 * std::cos(r) - h / 2.0 * std::sin(r);
        const double y = centre.y + size.cx / 2.0 * std::sin(r) - h / 2.0 * std::cos(r);
        dc->TextOut(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), text_);
    } else {
        dc->TextOut(centre.x - size.cx / 2, centre.y - h / 2, text_);
    }
}

// ---------------------------------------------------------------- values

bool Cpp_Contours::GetContourInterval(double max, double min, int n, double& interval) {
    const double range = max - min;
    if (n > 0 && range > 0.0 && std::isfinite(range)) {
        const double d = std::pow(10.0, std::trunc(std::log10(range / n)));
        static const double multipliers[] = {0.1, 0.2, 0.25, 0.5, 1, 2, 2.5, 5, 10};
        for (double m : multipliers) {
            const double e = m * d;
            const double k = std::trunc((range + 0.001 * e) / e);
            if (k <= n) {
                interval = e;
                return true;
            }
        }
    }
    throw Cpp_TextException("Cpp_Contours::GetContourInterval - Failed to get contour interval");
}

bool Cpp_Contours::SetUpContourValues(Cpp_VertexList& vertices, bool useSecond) {
    setUp_ = 0;
    vertices.SelectValueComponent(useSecond);
    // The range as GetValueRange takes it (a value that is not a number is passed over, but for
    // the first), with the count of vertices at each end for the local edits.
    const Cpp_VERTEX* first = vertices.First();
    if (!first) return false;
    const auto valueOf = [useSecond](const Cpp_VERTEX* v) {
        return useSecond ? v->SecondValue() : v->FirstValue();
    };
    double vmin = valueOf(first), vmax = vmin;
    std::int64_t atMin = 1, atMax = 1;
    for (const Cpp_VERTEX* v = first->Next(); v; v = v->Next()) {
        const double value = valueOf(v);
        if (value < vmin)
            vmin = value, atMin = 1;
        else if (value == vmin)
            ++atMin;
        if (value > vmax)
            vmax = value, atMax = 1;
        else if (value == vmax)
            ++atMax;
    }
    range_ = {vmin, vmax, atMin, atMax};
    // Every value the same (or not a number): nothing to contour.
    if (!(vmax - vmin > 0.0) || !std::isfinite(vmax - vmin)) return false;
    minimum_ = vmin;
    eps_ = (vmax - vmin) * 1e-8;
    GetContourInterval(vmax, vmin, numberOfContours_, interval_);
    base_ = 0.0;
    lastValue_ = vmax;
    labelInterval_ = labelEveryN_ * interval_;
    setUp_ = 1;
    return true;
}

namespace {
bool NearMultiple(double value, double base, double step, double eps) {
    if (!(step > 0)) return false;
    const double q = (value - base) / step;
    const double r = std::fabs((value - base) - std::round(q) * step);
    return r < eps;
}
}  // namespace

bool Cpp_Contours::FirstContourValue(double x, double& value, bool& label, bool& major) const {
    const double r = (x - base_) - std::trunc((x - base_) / interval_) * interval_;
    value = x;
    if (std::fabs(r) >= eps_) {
        value = x - r;
        if (r > 0) value += interval_;
    }
    label = labelsOn_ && NearMultiple(value, base_, labelInterval_, eps_);
    major = false;
    return !(value > lastValue_ + eps_);
}

bool Cpp_Contours::NextContourValue(double& value, bool& label, bool& major) const {
    value += interval_;
    label = labelsOn_ && NearMultiple(value, base_, labelInterval_, eps_);
    major = false;
    return !(value > lastValue_ + eps_);
}

// ---------------------------------------------------------------- tracing

void Cpp_Contours::DeleteContourLines() {
    for (auto& line : lines_) line->DeleteAllPoints();
    lines_.clear();
    traced_ = false;
}

void Cpp_Contours::DeleteAll() {
    labels_.clear();
    DeleteContourLines();
    setUp_ = 0;
}

bool Cpp_Contours::LabelledValue(double value, double lift) const {
    return labelsOn_ && NearMultiple(value - lift, base_, labelInterval_, eps_);
}

void Cpp_Contours::TracedValues(std::vector<double>& values, double& lift) const {
    // A contour at the very minimum would only touch the data: it is lifted by 2 eps. The lift
    // moves every following value off its multiple of the label interval, so the label flags
    // are taken from the values before the lift.
    double v = 0;
    bool label = false, major = false;
    bool more = FirstContourValue(minimum_, v, label, major);
    lift = 0.0;
    if (v == minimum_) {
        lift = 2 * eps_;
        v = minimum_ + lift;
    }
    for (int guard = 0; more && guard < 10000; ++guard) {
        values.push_back(v);
        more = NextContourValue(v, label, major);
    }
}

void Cpp_Contours::TraceContourLines(Cpp_TriangleList& triangles) {
    DeleteContourLines();
    labels_.clear();
    traced_ = true;
    ++traceCount_;
    if (triangles.IsEmpty() || !setUp_) return;
    std::vector<double> values;
    double lift = 0.0;
    TracedValues(values, lift);
    double v = 0;
    bool label = false;
    const bool major = false;
    // The progress of an open: the building of the mesh, then each value's two passes over it.
    const std::int64_t count = triangles.CountTriangles();
    Cpp_SetUpProgress::Phase("Contours",
                             (static_cast<std::int64_t>(values.size()) + 1) * 2 * count);
    Mesh mesh;
    mesh.Build(triangles);
    const Candidates candidates(mesh, triangles, values, eps_, count);
    std::vector<unsigned char> visited(mesh.Slots(), 0);
    std::int64_t done = 2 * count;
    Cpp_SetUpProgress::Step(done);
    for (std::size_t i = 0; i < values.size(); ++i) {
        v = values[i];
        label = LabelledValue(v, lift);
        std::fill(visited.begin(), visited.end(), 0);
        ByteMarks marks(visited);
        Tracer<Mesh, ByteMarks> tracer(mesh, marks, v, eps_);
        const auto newLine = [&]() -> Cpp_ContourControlPointList& {
            lines_.push_back(std::make_unique<Cpp_ContourControlPointList>(v, major, label));
            return *lines_.back();
        };
        candidates.ForEach(i, done, [&](int t) { tracer.OpenLineFrom(t, newLine); });
        candidates.ForEach(i, done, [&](int t) { tracer.ClosedLineFrom(t, newLine); });
        Cpp_SetUpProgress::Step(done);
    }
}

namespace {

bool RectsMeet(const s_WorldRect& a, const s_WorldRect& b) {
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}
bool RectHolds(const s_WorldRect& r, double x, double y) {
    return x >= r.xmin && x <= r.xmax && y >= r.ymin && y <= r.ymax;
}
s_WorldRect GrownRect(const s_WorldRect& r, double by) {
    return {r.xmin - by, r.xmax + by, r.ymin - by, r.ymax + by};
}
s_WorldRect TriangleBox(int t) {
    s_WorldRect box{};
    for (int k = 0; k < 3; ++k) {
        const Cpp_VERTEX* v = LocalMesh::Vertex(t, k);
        if (k == 0) {
            box = {v->X(), v->X(), v->Y(), v->Y()};
            continue;
        }
        box.xmin = std::min(box.xmin, v->X()), box.xmax = std::max(box.xmax, v->X());
        box.ymin = std::min(box.ymin, v->Y()), box.ymax = std::max(box.ymax, v->Y());
    }
    return box;
}
s_WorldRect LineBox(const Cpp_ContourControlPointList& line) {
    return {line.XMin(), line.XMax(), line.YMin(), line.YMax()};
}
// The rectangle around the points of the traced lines (the boxes they keep); false when there
// are none.
bool LinesExtent(const std::vector<std::unique_ptr<Cpp_ContourControlPointList>>& lines,
                 s_WorldRect& rect) {
    Cpp_Extents extents;
    for (const auto& line : lines)
        if (line->CountPoints() > 0) extents.Add(LineBox(*line));
    if (extents.IsEmpty()) return false;
    rect = extents.Rect();
    return true;
}
bool LineHasPointIn(const Cpp_ContourControlPointList& line, const s_WorldRect& r) {
    if (line.CountPoints() == 0 || !RectsMeet(LineBox(line), r)) return false;
    for (const Cpp_ContourControlPoint& p : line.Points())
        if (RectHolds(r, p.x, p.y)) return true;
    return false;
}

// What the lines that went and came draw differently: a segment by the bits of its ends (the
// lesser end first, so that a line traced the other way names it the same), or an end of a line
// (where a cap is drawn, not a join), with the count of lines before less those after that have
// it.
class PartCounts {
public:
    explicit PartCounts(std::size_t parts) {
        std::size_t size = 64;
        while (size < 2 * parts) size *= 2;
        table_.resize(size);
    }
    void Add(const Cpp_ContourControlPoint& p, const Cpp_ContourControlPoint& q, bool end, int by) {
        Entry& e = Find(Key(p, q, end));
        e.count += by;
    }
    bool Differs(const Cpp_ContourControlPoint& p, const Cpp_ContourControlPoint& q, bool end) {
        return Find(Key(p, q, end)).count != 0;
    }

private:
    struct Entry {
        std::array<std::uint64_t, 4> key{};
        unsigned char kind = 0;  // 0 free, 1 a segment, 2 an end
        int count = 0;
    };
    struct PartKey {
        std::array<std::uint64_t, 4> key;
        unsigned char kind;
    };
    static PartKey Key(const Cpp_ContourControlPoint& p, const Cpp_ContourControlPoint& q,
                       bool end) {
        std::array<std::uint64_t, 4> a{Bits(p.x), Bits(p.y), Bits(q.x), Bits(q.y)};
        if (std::pair(a[2], a[3]) < std::pair(a[0], a[1]))
            std::swap(a[0], a[2]), std::swap(a[1], a[3]);
        return {a, static_cast<unsigned char>(end ? 2 : 1)};
    }
    Entry& Find(const PartKey& k) {
        std::uint64_t h = k.kind;
        for (std::uint64_t w : k.key) h = Mix(h, w * 0x9E3779B97F4A7C15ull);
        const std::size_t mask = table_.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(h ^ (h >> 29)) & mask;; i = (i + 1) & mask) {
            Entry& e = table_[i];
            if (e.kind == 0) {
                e.key = k.key;
                e.kind = k.kind;
                return e;
            }
            if (e.kind == k.kind && e.key == k.key) return e;
        }
    }
    std::vector<Entry> table_;
};

// Adds to damage what differs in the picture between the lines that went and those that came:
// the lines' points are computed on the same edges with the same arithmetic, so a line traced
// again has the points of the one it replaces away from the edit, bit for bit. Each run of
// segments that is not drawn as often after as before is damaged with a segment more at each
// end (the joins on either side of it), and so is the segment at an end that is no longer, or
// now, a line's end. Lines of fewer than two points draw nothing.
void DamageChangedParts(const std::vector<const Cpp_ContourControlPointList*>& went,
                        const std::vector<const Cpp_ContourControlPointList*>& came,
                        std::vector<s_WorldRect>& damage) {
    std::size_t parts = 0;
    for (const auto* lines : {&went, &came})
        for (const Cpp_ContourControlPointList* line : *lines) parts += line->Points().size() + 1;
    PartCounts counts(parts);
    for (const auto* lines : {&went, &came}) {
        const int by = lines == &went ? 1 : -1;
        for (const Cpp_ContourControlPointList* line : *lines) {
            const auto& p = line->Points();
            if (p.size() < 2) continue;
            for (std::size_t i = 0; i + 1 < p.size(); ++i) counts.Add(p[i], p[i + 1], false, by);
            counts.Add(p.front(), p.front(), true, by);
            counts.Add(p.back(), p.back(), true, by);
        }
    }
    for (const auto* lines : {&went, &came})
        for (const Cpp_ContourControlPointList* line : *lines) {
            const auto& p = line->Points();
            const std::size_t n = p.size();
            if (n < 2) continue;
            const auto differs = [&](std::size_t i) {
                return counts.Differs(p[i], p[i + 1], false) ||
                       (i == 0 && counts.Differs(p[0], p[0], true)) ||
                       (i + 2 == n && counts.Differs(p[n - 1], p[n - 1], true));
            };
            // The runs of differing segments, each with a segment more at each end.
            ForEachPickedRun(n, differs, [&](std::size_t first, std::size_t last) {
                Cpp_Extents box;
                for (std::size_t i = first; i <= last; ++i) box.Add(p[i].x, p[i].y);
                damage.push_back(box.Rect());
            });
        }
}

// Where a line of value v crosses triangle t away from its vertices: the edges whose ends lie
// on the two sides of v.
bool Crossed(const LocalMesh& mesh, int t, int k, double v) {
    return (mesh.Value(t, k) < v) != (mesh.Value(t, (k + 1) % 3) < v);
}

// The edge of t other than `entry` (-1: any edge) that a line of value v crosses; -1 when none
// does.
int OtherCrossed(const LocalMesh& mesh, int t, int entry, double v) {
    for (int k = 0; k < 3; ++k)
        if (k != entry && Crossed(mesh, t, k, v)) return k;
    return -1;
}

bool SameBits(const Cpp_ContourControlPoint& a, const Cpp_ContourControlPoint& b) {
    return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y);
}

// A run of an old line traced again through an edit: its points first..last (whose ends the
// new points share, bit for bit) give way to `points`.
struct SplicedRun {
    std::size_t line = 0;
    std::size_t first = 0;
    std::size_t last = 0;
    std::vector<Cpp_ContourControlPoint> points;
};

// Whether segment p -> q lies within tol of a segment of the runs' points, either way round.
bool SegmentInRuns(const Cpp_ContourControlPoint& p, const Cpp_ContourControlPoint& q,
                   const std::vector<SplicedRun>& runs, double tol) {
    const auto close = [tol](const Cpp_ContourControlPoint& a, const Cpp_ContourControlPoint& b) {
        return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
    };
    for (const SplicedRun& run : runs) {
        const auto& w = run.points;
        for (std::size_t i = 0; i + 1 < w.size(); ++i)
            if ((close(p, w[i]) && close(q, w[i + 1])) || (close(p, w[i + 1]) && close(q, w[i])))
                return true;
    }
    return false;
}

// Whether the runs of the old lines lines[lo..hi) can give way to their new points, so that the
// lines come out as a whole trace gives them. Each old triangle a line crosses lies on one
// line; the triangles away from `reach` did not change, so the new points of a run must hold
// every old segment of the run that lies away from it, and no old segment kept outside the runs
// may come again among the new points. No point of a kept part may lie in `removal` (where the
// triangles that went were), and the runs of one line must not overlap. Sorts the runs.
bool RunsFit(const std::vector<std::unique_ptr<Cpp_ContourControlPointList>>& lines, std::size_t lo,
             std::size_t hi, std::vector<SplicedRun>& runs, const s_WorldRect& reach,
             const s_WorldRect& removal, double tol) {
    std::sort(runs.begin(), runs.end(), [](const SplicedRun& a, const SplicedRun& b) {
        return std::pair(a.line, a.first) < std::pair(b.line, b.first);
    });
    Cpp_Extents near;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const SplicedRun& run = runs[r];
        if (r > 0 && runs[r - 1].line == run.line && runs[r - 1].last >= run.first) return false;
        for (const Cpp_ContourControlPoint& p : run.points) near.Add(p.x, p.y);
        const auto& q = lines[run.line]->Points();
        for (std::size_t j = run.first; j < run.last; ++j)
            if (!RectHolds(reach, q[j].x, q[j].y) && !RectHolds(reach, q[j + 1].x, q[j + 1].y) &&
                !SegmentInRuns(q[j], q[j + 1], runs, tol))
                return false;
    }
    const s_WorldRect box = GrownRect(near.Rect(), tol);
    std::size_t r = 0;
    for (std::size_t i = lo; i < hi; ++i) {
        const Cpp_ContourControlPointList& line = *lines[i];
        const std::size_t firstRun = r;
        while (r < runs.size() && runs[r].line == i) ++r;
        const bool nearRemoval = RectsMeet(LineBox(line), removal);
        if (!nearRemoval && !RectsMeet(LineBox(line), box)) continue;
        const auto& q = line.Points();
        std::size_t k = firstRun;
        for (std::size_t j = 0; j < q.size(); ++j) {
            while (k < r && runs[k].last <= j) ++k;
            // Point j lies inside run k (its ends aside), or segment j begins one.
            const bool inside = k < r && runs[k].first < j;
            const bool segmentInside = k < r && runs[k].first <= j;
            if (inside) continue;
            if (nearRemoval && RectHolds(removal, q[j].x, q[j].y)) return false;
            if (!segmentInside && j + 1 < q.size() &&
                (RectHolds(box, q[j].x, q[j].y) || RectHolds(box, q[j + 1].x, q[j + 1].y)) &&
                SegmentInRuns(q[j], q[j + 1], runs, tol))
                return false;
        }
    }
    return true;
}

// The line of the runs spliced into `old`, which keeps the value, flags and first key; adds to
// damage each stretch of points that differs, with a segment more at each end.
std::unique_ptr<Cpp_ContourControlPointList> SplicedLine(const Cpp_ContourControlPointList& old,
                                                         std::span<const SplicedRun> runs,
                                                         std::vector<s_WorldRect>& damage) {
    auto line =
        std::make_unique<Cpp_ContourControlPointList>(old.Value(), old.IsMajor(), old.IsLabelled());
    line->SetFirstKey(old.FirstKey());
    const auto& q = old.Points();
    // The box of points a..b (those there are) of a line's points.
    const auto box = [](const std::vector<Cpp_ContourControlPoint>& p, std::size_t a,
                        std::size_t b) {
        Cpp_Extents e;
        for (std::size_t i = a; i <= b && i < p.size(); ++i) e.Add(p[i].x, p[i].y);
        return e.Rect();
    };
    std::vector<std::pair<std::size_t, std::size_t>> changed;  // in the new line's points
    std::size_t from = 0;
    for (const SplicedRun& run : runs) {
        for (std::size_t j = from; j < run.first; ++j) line->AddPoint(q[j].x, q[j].y);
        const std::size_t at = static_cast<std::size_t>(line->CountPoints());
        const auto& w = run.points;
        const std::size_t oldCount = run.last - run.first + 1;
        const std::size_t both = std::min(oldCount, w.size());
        std::size_t same = 0;  // alike at the start
        while (same < both && SameBits(w[same], q[run.first + same])) ++same;
        std::size_t tail = 0;  // alike at the end
        while (same + tail < both && SameBits(w[w.size() - 1 - tail], q[run.last - tail])) ++tail;
        if (same < oldCount || same < w.size()) {
            // The segments from the last point alike at the start to the first alike at the
            // end, and one more on either side.
            const std::size_t lead = same >= 2 ? same - 2 : 0;
            damage.push_back(box(q, run.first + lead, run.last - tail + 2));
            changed.emplace_back(at + lead, at + w.size() - 1 - tail + 2);
        }
        for (const Cpp_ContourControlPoint& p : w) line->AddPoint(p.x, p.y);
        from = run.last + 1;
    }
    for (std::size_t j = from; j < q.size(); ++j) line->AddPoint(q[j].x, q[j].y);
    for (const auto& [a, b] : changed) damage.push_back(box(line->Points(), a, b));
    return line;
}

// One retrace of the lines near a local edit (the local part of RetraceAfterLocalEdit): the
// triangles near the edit, the values they span, the lines of each value spliced or traced
// again, and last the lines that went replaced by those that came. The old lines stay as they
// are until ReplaceLines, so a retrace given up on leaves them untouched.
class LocalContourRetrace {
public:
    using Lines = std::vector<std::unique_ptr<Cpp_ContourControlPointList>>;

    // A line with a point in `removal` goes; every triangle meeting `reach` is looked at, so
    // that the lines through it are traced again. The margins stand for the rounding of the
    // points computed on the edges.
    LocalContourRetrace(Cpp_TriangleList& triangles, const s_WorldRect& region, Lines& lines,
                        double eps)
        : triangles_(triangles), region_(region), lines_(lines), eps_(eps),
          scale_(std::max({std::fabs(region.xmin), std::fabs(region.xmax), std::fabs(region.ymin),
                           std::fabs(region.ymax), region.xmax - region.xmin,
                           region.ymax - region.ymin})),
          removal_(GrownRect(region, 1e-9 * scale_)), reach_(GrownRect(region, 2e-9 * scale_)),
          tol_(1e-9 * scale_) {}

    // The triangles near the edit: one in the region, then every triangle met from it over
    // neighbours that meet the region. False when the walks find none in the region.
    bool FindNearTriangles() {
        const int seed = TriangleInRegion();
        if (seed < 0) return false;
        mesh_.count = triangles_.CountTriangles();
        SlotSet near;
        nearby_ = {seed};
        near.Set(seed);
        for (std::size_t i = 0; i < nearby_.size(); ++i)
            for (int k = 0; k < 3; ++k) {
                const int n = mesh_.Neighbour(nearby_[i], k);
                if (n < 0 || near.Test(n) || !LocalMesh::Valid(n) ||
                    !RectsMeet(TriangleBox(n), reach_))
                    continue;
                near.Set(n);
                nearby_.push_back(n);
            }
        visits_ = static_cast<std::int64_t>(nearby_.size());
        return true;
    }

    // The lines of each of the contour values (in order) that a nearby triangle spans, spliced
    // or traced again; false where every line is to be traced again. labelled(v) tells whether
    // the lines of value v carry a label.
    template <class Labelled>
    bool RetraceEachValue(const std::vector<double>& values, const Labelled& labelled) {
        FindSpans(values);
        for (std::size_t at = 0; at < spans_.size();) {
            const std::uint32_t index = spans_[at].first;
            std::size_t end = at;
            while (end < spans_.size() && spans_[end].first == index) ++end;
            const double v = values[index];
            const auto [lo, hi] = OldLinesOf(v);
            if (!RetraceValue({v, NearValue(v), labelled(v), at, end, lo, hi})) return false;
            at = end;
        }
        return true;
    }

    // The lines that went give way to those that came, in the order of the values as a whole
    // trace gives them; adds to `damage` the rectangles whose picture changed.
    void ReplaceLines(std::vector<s_WorldRect>& damage) {
        // Lines of values no nearby triangle spans may still have a point in the region (the
        // lines of a value passing through a removed vertex's place only): they go too.
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (!goes_[i] && LineHasPointIn(*lines_[i], removal_)) goes_[i] = 1;

        std::vector<const Cpp_ContourControlPointList*> went, came;
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (goes_[i] == 1) went.push_back(lines_[i].get());
        for (const auto& line : made_) came.push_back(line.get());
        DamageChangedParts(went, came, damage);
        MakeSplicedLines(damage);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (!goes_[i]) lines_[kept++] = std::move(lines_[i]);
        lines_.resize(kept);
        for (auto& line : made_) lines_.push_back(std::move(line));
        // In the order of the values, as a whole trace gives them.
        std::stable_sort(lines_.begin(), lines_.end(),
                         [](const auto& a, const auto& b) { return a->Value() < b->Value(); });
    }

    // The triangles met: those near the region and those of the lines traced.
    std::int64_t Visits() const { return visits_; }

private:
    enum class Outcome { Local, Whole, Broken };
    enum class Splice { Done, Whole, Doubt };
    // One value's part: the value, the nearby triangles that span it (spans_[at..end)) and its
    // old lines (lines_[lo..hi)).
    struct ValueSpan {
        double v;
        double near;  // a vertex nearer the value than this lies on it
        bool label;
        std::size_t at, end;
        std::size_t lo, hi;
    };
    // Where a window of a line is traced from.
    struct WindowStart {
        int triangle = -1;
        int edge = -1;
        std::size_t skip = 0;  // the first point, worked out in the triangle it enters
    };

    // A triangle in the region, by walks to points spread over it. The walks start at the
    // list's last triangle, which an edit that made triangles made (near the region), and go on
    // from where the last one ended; -1 when none is found.
    int TriangleInRegion() const {
        int seed = -1;
        Cpp_Triangle* from = triangles_.GetLastTriangle();
        for (int i = -1; i < 16 && seed < 0; ++i) {
            const int column = i % 4, row = i / 4;
            const double fx = i < 0 ? 0.5 : (column + 0.5) / 4.0;
            const double fy = i < 0 ? 0.5 : (row + 0.5) / 4.0;
            Cpp_Triangle* t =
                triangles_.LocateByWalking(from, region_.xmin + fx * (region_.xmax - region_.xmin),
                                           region_.ymin + fy * (region_.ymax - region_.ymin));
            if (t) from = t;
            if (t && RectsMeet(TriangleBox(static_cast<int>(Cpp_Triangle::SlotNumber(t))), reach_))
                seed = static_cast<int>(Cpp_Triangle::SlotNumber(t));
        }
        return seed;
    }

    // The values each nearby triangle spans, by value.
    void FindSpans(const std::vector<double>& values) {
        for (int t : nearby_) {
            const double low = mesh_.Min(t) - 2 * eps_, high = mesh_.Max(t) + 2 * eps_;
            const auto first = std::upper_bound(values.begin(), values.end(), low);
            for (auto it = first; it != values.end() && *it < high; ++it)
                spans_.emplace_back(static_cast<std::uint32_t>(it - values.begin()), t);
        }
        std::sort(spans_.begin(), spans_.end());
    }

    // Where a vertex lies on a value (or so near it that the way a line turns at the vertex is
    // in doubt), its lines are traced as a whole trace traces them: they may meet there in more
    // ways than one, and the trace takes the way its order over the triangles gives.
    double NearValue(double v) const {
        return 1.001 * eps_ + 16 * std::fabs(v) * std::numeric_limits<double>::epsilon();
    }
    bool OnValue(const ValueSpan& s, int t) const {
        for (int k = 0; k < 3; ++k)
            if (std::fabs(mesh_.Value(t, k) - s.v) < s.near) return true;
        return false;
    }
    bool Misses(int t) const { return !RectsMeet(TriangleBox(t), reach_); }

    // The old lines of the value: lo..hi - 1.
    std::pair<std::size_t, std::size_t> OldLinesOf(double v) const {
        const std::size_t lo = static_cast<std::size_t>(
            std::lower_bound(lines_.begin(), lines_.end(), v,
                             [](const auto& line, double x) { return line->Value() < x; }) -
            lines_.begin());
        const std::size_t hi = static_cast<std::size_t>(
            std::upper_bound(lines_.begin(), lines_.end(), v,
                             [](double x, const auto& line) { return x < line->Value(); }) -
            lines_.begin());
        return {lo, hi};
    }

    Cpp_ContourControlPointList& NewLine(const ValueSpan& s) {
        made_.push_back(std::make_unique<Cpp_ContourControlPointList>(s.v, false, s.label));
        return *made_.back();
    }

    // The lines of one value: spliced in windows where that is sure, else traced again near the
    // edit, else traced again as a whole trace traces them; false where every line is to be
    // traced again.
    bool RetraceValue(const ValueSpan& s) {
        const std::size_t madeBefore = made_.size();
        visited_.Clear();
        keys_.clear();
        const std::size_t addedBefore = visited_.Added();
        const Splice splice = SpliceNear(s);
        visits_ += static_cast<std::int64_t>(visited_.Added() - addedBefore);
        if (splice == Splice::Done) return true;
        visited_.Clear();
        const std::size_t addedBetween = visited_.Added();
        const Outcome outcome = splice == Splice::Whole ? Outcome::Whole : TraceNear(s);
        visits_ += static_cast<std::int64_t>(visited_.Added() - addedBetween);
        if (outcome == Outcome::Broken) return false;
        if (outcome == Outcome::Whole) {
            made_.resize(madeBefore);
            TraceWhole(s);
        } else {
            DropLinesTracedAgain(s);
        }
        return true;
    }

    // The lines through the nearby triangles, each followed back to where it starts (its end
    // on the hull, or the triangle again), then traced from there.
    Outcome TraceNear(const ValueSpan& s) {
        Tracer<LocalMesh, SlotSet> tracer(mesh_, visited_, s.v, eps_);
        tracer.Local(s.near, &keys_);
        for (std::size_t i = s.at; i < s.end; ++i) {
            const int t = spans_[i].second;
            if (OnValue(s, t)) return Outcome::Whole;
            if (visited_.Test(t)) continue;
            // The first edge the value crosses (none: it passes the triangle by).
            const int e = OtherCrossed(mesh_, t, -1, s.v);
            if (e < 0) continue;
            int from = t, exit = e, startTriangle = -1, startEdge = -1;
            for (int steps = 0; steps <= mesh_.count; ++steps) {
                const int n = mesh_.Neighbour(from, exit);
                if (n < 0) {
                    startTriangle = from, startEdge = exit;
                    break;
                }
                const int entry = mesh_.EntryIndex(n, from);
                if (entry < 0) return Outcome::Broken;
                if (n == t) {
                    startTriangle = t, startEdge = entry;
                    break;
                }
                ++visits_;
                if (OnValue(s, n)) return Outcome::Whole;
                int next = -1;
                for (int k = 0; k < 3; ++k)
                    if (k != entry && Crossed(mesh_, n, k, s.v)) next = k;
                if (next < 0) return Outcome::Broken;
                from = n, exit = next;
            }
            if (startTriangle < 0) return Outcome::Broken;
            tracer.Trace(NewLine(s), startTriangle, startEdge);
            if (tracer.MetVertexNear()) return Outcome::Whole;
            TraceTheWayItRan(s, tracer);
        }
        return Outcome::Local;
    }

    // An open line traced from the end the line it replaces ended at is traced again from the
    // other end: a point on an edge is worked out in the triangle the line leaves, so only a
    // line that runs the same way has the same points away from the edit, and only what
    // changed is damaged.
    void TraceTheWayItRan(const ValueSpan& s, const Tracer<LocalMesh, SlotSet>& t) {
        const Cpp_ContourControlPointList& line = *made_.back();
        const auto& p = line.Points();
        if (p.size() < 2 || t.LastTriangle() < 0) return;
        if (SameBits(p.front(), p.back())) return;
        const bool reversed = std::any_of(lines_.begin(), lines_.end(), [&](const auto& old) {
            const auto& q = old->Points();
            return old->Value() == s.v && q.size() >= 2 && SameBits(q.back(), p.front()) &&
                   SameBits(q.front(), p.back());
        });
        if (!reversed) return;
        SlotSet marks;
        Tracer<LocalMesh, SlotSet> back(mesh_, marks, s.v, eps_);
        back.Local(s.near, &keys_);
        auto again = std::make_unique<Cpp_ContourControlPointList>(s.v, false, s.label);
        back.Trace(*again, t.LastTriangle(), t.LastEdge());
        if (back.MetVertexNear() || again->CountPoints() != line.CountPoints()) return;
        made_.back() = std::move(again);
    }

    // The lines through the nearby triangles retraced in windows, each from the triangle past
    // where it comes into `reach` to the one where it leaves it, and spliced into the old line
    // that holds the window's ends bit for bit (a point on an edge is worked out in the
    // triangle the line leaves, so only a line run the same way has them: the window is traced
    // the other way when the first way finds none). The time follows the edit, not the length
    // of the lines. In doubt (a line closed near the edit, a window that meets another, ends
    // not found on one old line, lines that merge or split, ...) the lines of the value are
    // traced whole.
    Splice SpliceNear(const ValueSpan& s) {
        std::vector<SplicedRun> runs;
        for (std::size_t i = s.at; i < s.end; ++i) {
            const int t = spans_[i].second;
            if (OnValue(s, t)) return Splice::Whole;
            if (visited_.Test(t)) continue;
            // The first edge the value crosses (none: it passes the triangle by).
            const int e = OtherCrossed(mesh_, t, -1, s.v);
            if (e < 0) continue;
            WindowStart start;
            Splice found = WindowBefore(s, t, e, start);
            if (found != Splice::Done) return found;
            SplicedRun run;
            int lastTriangle = -1, lastEdge = -1;
            found = TraceWindow(s, visited_, start, t, run, lastTriangle, lastEdge);
            if (found != Splice::Done) return found;
            if (!FindRun(s, run)) {
                found = Beyond(s, lastTriangle, lastEdge, start);
                if (found != Splice::Done) return found;
                SlotSet marks;
                found = TraceWindow(s, marks, start, t, run, lastTriangle, lastEdge);
                visits_ += static_cast<std::int64_t>(marks.Added());
                if (found != Splice::Done) return found;
                if (!FindRun(s, run)) return Splice::Doubt;
            }
            runs.push_back(std::move(run));
        }
        if (!RunsFit(lines_, s.lo, s.hi, runs, reach_, removal_, tol_)) return Splice::Doubt;
        for (SplicedRun& run : runs) {
            goes_[run.line] = 2;
            spliced_.push_back(std::move(run));
        }
        return Splice::Done;
    }

    // Where the window through triangle t, whose line leaves it across edge e, starts: back
    // from t to the first triangle that misses reach, then beyond it.
    Splice WindowBefore(const ValueSpan& s, int t, int e, WindowStart& start) {
        for (int from = t, exit = e, steps = 0; steps <= mesh_.count; ++steps) {
            const int n = mesh_.Neighbour(from, exit);
            if (n < 0) return Beyond(s, from, exit, start);
            const int entry = mesh_.EntryIndex(n, from);
            if (n == t || entry < 0) break;  // closed near the edit
            ++visits_;
            if (OnValue(s, n)) return Splice::Whole;
            const int next = OtherCrossed(mesh_, n, entry, s.v);
            if (next < 0) break;
            if (Misses(n)) return Beyond(s, n, next, start);
            from = n, exit = next;
        }
        return Splice::Doubt;
    }

    // Where a window whose last triangle is `from`, left across edge `exit`, is traced from
    // the other way: the hull edge, or the triangle beyond (which must miss reach).
    Splice Beyond(const ValueSpan& s, int from, int exit, WindowStart& start) {
        const int n = mesh_.Neighbour(from, exit);
        if (n < 0) {
            start = {from, exit, 0};
            return Splice::Done;
        }
        const int entry = mesh_.EntryIndex(n, from);
        if (entry < 0) return Splice::Doubt;
        ++visits_;
        if (OnValue(s, n)) return Splice::Whole;
        const int next = OtherCrossed(mesh_, n, entry, s.v);
        if (next < 0 || !Misses(n)) return Splice::Doubt;
        start = {n, next, 1};
        return Splice::Done;
    }

    // The window from `start` through triangle `through` until it leaves reach (or the hull):
    // its points in `run`, where it ended in lastTriangle and lastEdge.
    Splice TraceWindow(const ValueSpan& s, SlotSet& marks, const WindowStart& start, int through,
                       SplicedRun& run, int& lastTriangle, int& lastEdge) const {
        Cpp_ContourControlPointList line(s.v, false, false);
        Tracer<LocalMesh, SlotSet> window(mesh_, marks, s.v, eps_);
        window.Local(s.near, nullptr);
        window.Window(&reach_, through);
        window.Trace(line, start.triangle, start.edge);
        if (window.MetVertexNear()) return Splice::Whole;
        lastTriangle = window.LastTriangle(), lastEdge = window.LastEdge();
        const bool atHull =
            window.Passed() && lastTriangle >= 0 && mesh_.Neighbour(lastTriangle, lastEdge) < 0;
        const auto& p = line.Points();
        if (!(window.Stopped() || atHull) || p.size() < start.skip + 2) return Splice::Doubt;
        run.points.assign(p.begin() + static_cast<std::ptrdiff_t>(start.skip), p.end());
        return Splice::Done;
    }

    // The old line of the value with the window's ends, the first before the last.
    bool FindRun(const ValueSpan& s, SplicedRun& run) const {
        const Cpp_ContourControlPoint& first = run.points.front();
        const Cpp_ContourControlPoint& last = run.points.back();
        for (std::size_t i = s.lo; i < s.hi; ++i) {
            if (!RectHolds(LineBox(*lines_[i]), first.x, first.y)) continue;
            const auto& q = lines_[i]->Points();
            std::size_t a = 0;
            while (a < q.size() && !SameBits(q[a], first)) ++a;
            if (a == q.size()) continue;
            std::size_t b = a + 1;
            while (b < q.size() && !SameBits(q[b], last)) ++b;
            if (b == q.size()) return false;
            run.line = i, run.first = a, run.last = b;
            return true;
        }
        return false;
    }

    // The lines of the value through the region traced again as a whole trace traces them: a
    // line moves from a triangle only to one across an edge that meets the value, so the
    // triangles that meet it, joined over edges to those near the edit, hold every line that
    // can have changed. Over them, in the order of the list, the two passes of a whole trace
    // give its lines; the lines elsewhere stay as they are.
    void TraceWhole(const ValueSpan& s) {
        keys_.clear();
        const std::vector<int> joined = TrianglesMeetingValue(s);
        // In the order of the list.
        std::vector<int> meet = joined;
        triangles_.SortInListOrder(meet);
        visited_.Clear();
        Tracer<LocalMesh, SlotSet> whole(mesh_, visited_, s.v, eps_);
        whole.Local(0.0, &keys_);
        const std::size_t added = visited_.Added();
        const auto newLine = [&]() -> Cpp_ContourControlPointList& { return NewLine(s); };
        for (int t : meet) whole.OpenLineFrom(t, newLine);
        for (int t : meet) whole.ClosedLineFrom(t, newLine);
        visits_ += static_cast<std::int64_t>(joined.size()) +
                   static_cast<std::int64_t>(visited_.Added() - added);
        // The lines of the value that went: those traced again (they start on an edge or at a
        // vertex that a line just traced meets); those with a point in the region go in
        // ReplaceLines.
        std::sort(keys_.begin(), keys_.end());
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i]->Value() == s.v &&
                std::binary_search(keys_.begin(), keys_.end(), lines_[i]->FirstKey()))
                goes_[i] = 1;
    }

    // The triangles that meet the value, joined over edges to the nearby ones that meet it, in
    // the order they are met.
    std::vector<int> TrianglesMeetingValue(const ValueSpan& s) const {
        const auto meets = [&](int t) {
            return LocalMesh::Valid(t) && mesh_.Max(t) >= s.v - eps_ && mesh_.Min(t) <= s.v + eps_;
        };
        SlotSet joined;
        std::vector<int> queue;
        for (std::size_t i = s.at; i < s.end; ++i)
            if (const int t = spans_[i].second; meets(t) && joined.Set(t)) queue.push_back(t);
        for (std::size_t i = 0; i < queue.size(); ++i)
            for (int k = 0; k < 3; ++k) {
                const int n = mesh_.Neighbour(queue[i], k);
                if (n >= 0 && !joined.Test(n) && meets(n)) {
                    joined.Set(n);
                    queue.push_back(n);
                }
            }
        return queue;
    }

    // The lines of the value that go after a trace near the edit: those with a point in the
    // region, and those traced again (they start on an edge that a line just traced crosses).
    void DropLinesTracedAgain(const ValueSpan& s) {
        std::sort(keys_.begin(), keys_.end());
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const Cpp_ContourControlPointList& line = *lines_[i];
            if (line.Value() != s.v) continue;
            if (LineHasPointIn(line, removal_) ||
                std::binary_search(keys_.begin(), keys_.end(), line.FirstKey()))
                goes_[i] = 1;
        }
    }

    // The spliced lines, in the order of the old ones, their runs in order, added to the lines
    // that came.
    void MakeSplicedLines(std::vector<s_WorldRect>& damage) {
        std::stable_sort(spliced_.begin(), spliced_.end(), [](const auto& a, const auto& b) {
            return std::pair(a.line, a.first) < std::pair(b.line, b.first);
        });
        for (std::size_t r = 0; r < spliced_.size();) {
            std::size_t next = r;
            while (next < spliced_.size() && spliced_[next].line == spliced_[r].line) ++next;
            made_.push_back(SplicedLine(*lines_[spliced_[r].line],
                                        std::span<const SplicedRun>(spliced_).subspan(r, next - r),
                                        damage));
            r = next;
        }
    }

    Cpp_TriangleList& triangles_;
    const s_WorldRect region_;
    Lines& lines_;  // the old lines, changed only by ReplaceLines
    const double eps_;
    const double scale_;
    const s_WorldRect removal_;
    const s_WorldRect reach_;
    const double tol_;
    LocalMesh mesh_;
    std::vector<int> nearby_;
    // (index of a value, a nearby triangle that spans it), in the order of the values.
    std::vector<std::pair<std::uint32_t, int>> spans_;
    std::int64_t visits_ = 0;
    Lines made_;  // the lines traced
    // By old line, 1: the line goes; 2: runs of it are spliced.
    std::vector<char> goes_ = std::vector<char>(lines_.size(), 0);
    std::vector<SplicedRun> spliced_;
    std::vector<std::uint64_t> keys_;
    SlotSet visited_;
};

}  // namespace

void Cpp_Contours::RetraceAfterLocalEdit(Cpp_VertexList& vertices, Cpp_TriangleList& triangles,
                                         bool useSecond, const s_WorldRect& region,
                                         std::span<const double> gone, std::span<const double> come,
                                         std::vector<s_WorldRect>& damage) {
    localVisits_ = 0;
    if (!traced_) return;
    const bool sameData = setUp_ && signedVertices_ == &vertices &&
                          signedTriangles_ == &triangles && vertices.UsesSecondValue() == useSecond;
    if (sameData && RetraceNear(triangles, region, gone, come, damage)) {
        signedEdits_ = triangulation_edits::Count();
        signatureKnown_ = false;
        return;
    }
    s_WorldRect before;
    if (LinesExtent(lines_, before)) damage.push_back(before);
    damage.push_back(region);
    traced_ = false;
    if (!Prepare(vertices, triangles, useSecond)) return;
    s_WorldRect after;
    if (LinesExtent(lines_, after)) damage.push_back(after);
}

bool Cpp_Contours::RetraceNear(Cpp_TriangleList& triangles, const s_WorldRect& region,
                               std::span<const double> gone, std::span<const double> come,
                               std::vector<s_WorldRect>& damage) {
    if (triangles.IsEmpty() || !(region.xmin <= region.xmax && region.ymin <= region.ymax))
        return false;
    // The contour values stay while both ends of the range keep a vertex and nothing passed them.
    s_ValueRange range = range_;
    for (double value : come) {
        if (!(value >= range.min && value <= range.max)) return false;
        if (value == range.min) ++range.atMin;
        if (value == range.max) ++range.atMax;
    }
    for (double value : gone) {
        if (!(value >= range.min && value <= range.max)) return false;
        if (value == range.min && --range.atMin == 0) return false;
        if (value == range.max && --range.atMax == 0) return false;
    }
    LocalContourRetrace retrace(triangles, region, lines_, eps_);
    if (!retrace.FindNearTriangles()) return false;
    std::vector<double> values;
    double lift = 0.0;
    TracedValues(values, lift);
    const auto labelled = [&](double v) { return LabelledValue(v, lift); };
    if (!retrace.RetraceEachValue(values, labelled)) return false;
    retrace.ReplaceLines(damage);
    range_ = range;
    localVisits_ = retrace.Visits();
    return true;
}

std::uint64_t Cpp_Contours::Signature(Cpp_VertexList& vertices, Cpp_TriangleList& triangles) {
    std::uint64_t h = 1469598103934665603ull;
    for (const Cpp_VERTEX* v = vertices.First(); v; v = v->Next()) {
        h = Mix(h, Bits(v->X()));
        h = Mix(h, Bits(v->Y()));
        h = Mix(h, Bits(v->Value()));
    }
    // The triangles change only with the vertices or by a new triangulation, which makes new
    // triangles: their count and the ends of their list stand for them.
    h = Mix(h, reinterpret_cast<std::uintptr_t>(triangles.First()));
    h = Mix(h, reinterpret_cast<std::uintptr_t>(triangles.GetLastTriangle()));
    return Mix(h, static_cast<std::uint64_t>(triangles.CountTriangles()));
}

// ---------------------------------------------------------------- drawing

bool Cpp_Contours::Draw(const RenderContext& rc, Cpp_VertexList& vertices,
                        Cpp_TriangleList& triangles, bool useSecond) {
    if (!Prepare(vertices, triangles, useSecond)) return false;
    labels_.clear();
    label_areas::RemoveOwner(this);
    if (setUp_) DrawContourLines(rc);
    Cpp_ContourControlPointList::ReleaseWorkingNodes();
    return true;
}

bool Cpp_Contours::TracedForDataNow() const {
    return traced_ && signedEdits_ == triangulation_edits::Count();
}

void Cpp_Contours::TracedAcrossOtherEdits() { signedEdits_ = triangulation_edits::Count(); }

bool Cpp_Contours::Prepare(Cpp_VertexList& vertices, Cpp_TriangleList& triangles, bool useSecond) {
    int count = 0;
    for (const Cpp_VERTEX* v = vertices.First(); v && count < 3; v = v->Next()) ++count;
    if (count < 3) return false;
    if (vertices.UsesSecondValue() != useSecond) vertices.SelectValueComponent(useSecond);
    // The strips a scroll uncovered join a picture drawn whole since the data last changed (a
    // change draws the whole picture again): their lines are the traced ones, not compared again.
    const bool strip = traced_ && DrawingUncoveredStrips();
    // No edit of any triangulation since the signature was taken: the data are the same.
    const bool unedited = traced_ && signedVertices_ == &vertices &&
                          signedTriangles_ == &triangles &&
                          signedEdits_ == triangulation_edits::Count();
    const std::uint64_t signature = strip || unedited ? signature_ : Signature(vertices, triangles);
    if (!strip) {
        signedVertices_ = &vertices;
        signedTriangles_ = &triangles;
        signedEdits_ = triangulation_edits::Count();
    }
    // After a local retrace the signature is that of older data: a later edit is not compared.
    const bool comparable = strip || unedited || signatureKnown_;
    if (!traced_ || signature != signature_ || !comparable) {
        // Values, interval and lines follow the data; every value the same: nothing to draw.
        if (SetUpContourValues(vertices, useSecond)) {
            try {
                TraceContourLines(triangles);
            } catch (...) {
                // Stopped half way: traced again next time.
                DeleteContourLines();
                traced_ = false;
                throw;
            }
        } else {
            DeleteContourLines();
            traced_ = true;
        }
        signature_ = signature;
        signatureKnown_ = true;
    }
    return true;
}

namespace {

// The working polyline of a line: its points first..last in order.
void BuildWorkingList(const Cpp_ContourControlPointList& line, size_t first, size_t last,
                      int valueKind, double eps) {
    Cpp_ContourControlPointList::InitWorkingList();
    const auto& points = line.Points();
    Cpp_ContourControlPointList::AppendWorkingPoint(points[first].x, points[first].y);
    for (size_t i = first + 1; i <= last; ++i)
        Cpp_ContourControlPointList::InterpolateControlPoints(points[i - 1], points[i], valueKind,
                                                              eps, 0.0);
}

struct ReachBox {
    double xmin, ymin, xmax, ymax;
};

// The world boxes around the parts of the page drawn alone, grown by reach pixels and a few
// more than the drawing of a polyline grows them: a segment that meets none of them is not in
// any run the drawing sends. Empty while the whole page is drawn.
std::vector<ReachBox> ReachBoxes(const RenderContext& rc, int reach) {
    std::vector<ReachBox> boxes;
    const int grow = reach + 3;
    for (const platform::DeviceRect& r : UncoveredStripRects()) {
        const platform::DeviceRect n = r.Normalized();
        const double x0 = rc.PixelToX(n.left - grow), x1 = rc.PixelToX(n.right + grow);
        const double y0 = rc.PixelToY(n.top - grow), y1 = rc.PixelToY(n.bottom + grow);
        boxes.push_back({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
    }
    return boxes;
}

// The segments of a line drawn: from `first` to `last` (segment i runs from point i to point
// i + 1), every segment near the parts of the page drawn alone among them, or all of them while
// the whole page is drawn. Empty when none is near.
struct SegmentSpan {
    size_t first = 1;
    size_t last = 0;
    bool Empty() const { return first > last; }
};

// Segments kSegmentsPerBox * k to kSegmentsPerBox * (k + 1) - 1 of a line share box k.
constexpr size_t kSegmentsPerBox = 32;

template <class Boxes>
SegmentSpan NearSegments(const std::vector<Cpp_ContourControlPoint>& w, const Boxes& runs,
                         const std::vector<ReachBox>& boxes) {
    if (w.size() < 2) return {};
    if (boxes.empty()) return {0, w.size() - 2};
    const auto meets = [&boxes](double x0, double y0, double x1, double y1) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const ReachBox& b) {
            return x0 <= b.xmax && b.xmin <= x1 && y0 <= b.ymax && b.ymin <= y1;
        });
    };
    SegmentSpan span;
    for (size_t k = 0; k < runs.size(); ++k) {
        if (!meets(runs[k].xmin, runs[k].ymin, runs[k].xmax, runs[k].ymax)) continue;
        const size_t end = std::min((k + 1) * kSegmentsPerBox, w.size() - 1);
        for (size_t i = k * kSegmentsPerBox; i < end; ++i) {
            const double x0 = std::min(w[i].x, w[i + 1].x), x1 = std::max(w[i].x, w[i + 1].x);
            const double y0 = std::min(w[i].y, w[i + 1].y), y1 = std::max(w[i].y, w[i + 1].y);
            if (!meets(x0, y0, x1, y1)) continue;
            if (span.Empty()) span.first = i;
            span.last = i;
        }
    }
    return span;
}

// The points of a polyline of `count` points that the drawing of its segments first..last
// needs: a segment more at each end than the runs it sends.
std::pair<size_t, size_t> PointsOf(const SegmentSpan& span, size_t count) {
    return {span.first > 0 ? span.first - 1 : 0, std::min(span.last + 2, count - 1)};
}

}  // namespace

void Cpp_Contours::DrawContourLines(const RenderContext& rc) {
    if (!g_state.set) return;
    const int height = MeasureLabels(rc.Dc());
    ++drawings_;
    for (const auto& line : lines_) {
        if (line->CountPoints() < 2) continue;
        // While parts of the page are drawn alone, a line far from all of them draws nothing;
        // its label is still placed, so that the labels after it are left out as a whole
        // drawing leaves them out.
        const platform::Pen& pen = line->IsMajor() ? g_state.majorPen : g_state.minorPen;
        const bool far = MissesEveryStrip(rc, line->XMin(), line->YMin(), line->XMax(),
                                          line->YMax(), pen.width + 2);
        if (line->IsLabelled()) {
            DrawLabelledLine(rc, *line, far, height);
        } else if (!far) {
            const SegmentSpan span = NearSegments(line->Points(), SegmentsBoxes(*line, Kept(*line)),
                                                  ReachBoxes(rc, pen.width + 2));
            if (!span.Empty()) {
                const auto [first, last] = PointsOf(span, line->Points().size());
                BuildWorkingList(*line, first, last, valueKind_, eps_);
                Cpp_ContourControlPointList::Draw(rc, line->IsMajor());
            }
        }
        Cpp_ContourControlPointList::ClearWorkingList();
    }
    // What was kept of lines retraced since goes once it outnumbers the lines.
    if (keptLines_.size() > lines_.size() + 16)
        std::erase_if(keptLines_,
                      [this](const auto& kept) { return kept.second.drawing != drawings_; });
}

int Cpp_Contours::MeasureLabels(platform::DeviceContext& dc) {
    const auto same = [&dc](const s_LabelMeasure& m) {
        return m.dc == &dc && m.dcType && *m.dcType == typeid(dc) &&
               m.ppiX == dc.PixelsPerInchX() && m.ppiY == dc.PixelsPerInchY() &&
               m.printing == dc.IsPrinting() && m.rop == dc.GetRop2() &&
               m.decimals == g_state.decimals && m.font == g_state.font;
    };
    const auto kept = std::find_if(measures_.begin(), measures_.end(), same);
    if (kept != measures_.end()) {
        measure_ = static_cast<std::size_t>(kept - measures_.begin());
        return kept->height;
    }
    // The view draws on more than one picture (one for each size it kept): each keeps its own.
    measure_ = (measure_ + 1) % measures_.size();
    s_LabelMeasure& m = measures_[measure_];
    m.dc = &dc;
    m.dcType = &typeid(dc);
    m.ppiX = dc.PixelsPerInchX();
    m.ppiY = dc.PixelsPerInchY();
    m.printing = dc.IsPrinting();
    m.rop = dc.GetRop2();
    m.decimals = g_state.decimals;
    m.font = g_state.font;
    m.height = LabelTextHeight(dc);
    m.texts.clear();
    return m.height;
}

const Cpp_Contours::s_LabelText& Cpp_Contours::LabelText(platform::DeviceContext& dc,
                                                         double value) {
    // The values change with the data only; a long run of edits does not pile them up.
    auto& texts = measures_[measure_].texts;
    if (texts.size() > 1024) texts.clear();
    auto [it, added] = texts.try_emplace(Bits(value));
    if (added) {
        it->second.text = Cpp_ContourLabel::FormatValue(value, g_state.decimals);
        it->second.width = LabelTextExtent(dc, it->second.text).cx;
    }
    return it->second;
}

Cpp_Contours::s_KeptLine& Cpp_Contours::Kept(const Cpp_ContourControlPointList& line) {
    s_KeptLine& kept = keptLines_[line.Revision()];
    kept.drawing = drawings_;
    return kept;
}

const std::vector<Cpp_Contours::s_SegmentsBox>&
Cpp_Contours::SegmentsBoxes(const Cpp_ContourControlPointList& line, s_KeptLine& kept) {
    std::vector<s_SegmentsBox>& boxes = kept.boxes;
    const auto& w = line.Points();
    if (!boxes.empty() || w.size() < 2) return boxes;
    for (size_t first = 0; first + 1 < w.size(); first += kSegmentsPerBox) {
        const size_t last = std::min(first + kSegmentsPerBox, w.size() - 1);
        s_SegmentsBox box{w[first].x, w[first].y, w[first].x, w[first].y};
        for (size_t i = first + 1; i <= last; ++i) {
            box.xmin = std::min(box.xmin, w[i].x), box.xmax = std::max(box.xmax, w[i].x);
            box.ymin = std::min(box.ymin, w[i].y), box.ymax = std::max(box.ymax, w[i].y);
        }
        boxes.push_back(box);
    }
    return boxes;
}

namespace {

// Where the segment p -> q (of parameter 0..1) is at distance r from c: the parameter of the
// crossing nearest to q (backward search) or to p (forward search), or -1.
double CircleCrossing(double px, double py, double qx, double qy, double cx, double cy, double r,
                      bool nearestToQ) {
    const double dx = qx - px, dy = qy - py;
    const double fx = px - cx, fy = py - cy;
    const double a = dx * dx + dy * dy;
    if (!(a > 0)) return -1;
    const double b = 2 * (fx * dx + fy * dy);
    const double c = fx * fx + fy * fy - r * r;
    const double disc = b * b - 4 * a * c;
    if (disc < 0) return -1;
    const double sq = std::sqrt(disc);
    const double t1 = (-b - sq) / (2 * a), t2 = (-b + sq) / (2 * a);
    double best = -1;
    for (double t : {t1, t2}) {
        if (t < 0 || t > 1) continue;
        if (best < 0 || (nearestToQ ? t > best : t < best)) best = t;
    }
    return best;
}

void DrawPiece(const RenderContext& rc, const std::vector<double>& xs,
               const std::vector<double>& ys, const platform::Pen& pen) {
    platform::DeviceContext& dc = rc.Dc();
    if (xs.size() < 2) return;
    const platform::Pen previous = dc.SetPen(pen);
    DrawPolylineNearStrips(rc, xs, ys, pen.width + 2);
    dc.SetPen(previous);
}

}  // namespace

void Cpp_Contours::FindLabelGap(const std::vector<Cpp_ContourControlPoint>& w, size_t segment,
                                double cx, double cy, double radius, s_LabelGap& gap) {
    const size_t n = w.size();
    gap = {};
    gap.radius = radius;
    const double r = gap.radius;
    auto inside = [&](size_t i) { return std::hypot(w[i].x - cx, w[i].y - cy) < r; };
    // Backward from the centre.
    gap.before = segment;  // the last node kept before the gap
    gap.entryX = w[0].x, gap.entryY = w[0].y;
    {
        size_t i = segment;
        double qx = cx, qy = cy;  // inside end of the segment searched
        for (;;) {
            if (!inside(i)) {
                const double t = CircleCrossing(w[i].x, w[i].y, qx, qy, cx, cy, r, false);
                const double tt = t < 0 ? 1.0 : t;
                gap.entryX = w[i].x + tt * (qx - w[i].x);
                gap.entryY = w[i].y + tt * (qy - w[i].y);
                gap.before = i;
                gap.entryFound = true;
                break;
            }
            if (i == 0) break;
            qx = w[i].x, qy = w[i].y;
            --i;
        }
    }
    gap.after = segment + 1;  // the first node kept after the gap
    gap.exitX = w[n - 1].x, gap.exitY = w[n - 1].y;
    {
        size_t i = segment + 1;
        double px = cx, py = cy;
        for (; i < n; ++i) {
            if (!inside(i)) {
                const double t = CircleCrossing(px, py, w[i].x, w[i].y, cx, cy, r, false);
                const double tt = t < 0 ? 0.0 : t;
                gap.exitX = px + tt * (w[i].x - px);
                gap.exitY = py + tt * (w[i].y - py);
                gap.after = i;
                gap.exitFound = true;
                break;
            }
            px = w[i].x, py = w[i].y;
        }
    }
    // The label follows the chord of the gap.
    const double gx = gap.exitX - gap.entryX, gy = gap.exitY - gap.entryY;
    gap.chordAngle = gx == 0.0 ? 0.0 : std::atan2(gy, gx) * 180.0 / kPi;
}

void Cpp_Contours::DrawLabelledLine(const RenderContext& rc,
                                    const Cpp_ContourControlPointList& line, bool far,
                                    int textHeight) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !Drawable(rc)) return;
    // The working polyline repeats the points, so the label is placed on the points, with the
    // numbers the line keeps.
    const auto& w = line.Points();
    const size_t n = w.size();
    const Cpp_ContourControlPointList::LabelPlacement& placement = line.Placement();
    const s_LabelText& text = LabelText(*dc, line.Value());
    s_KeptLine& kept = Kept(line);
    const double width = rc.PixelsToWorldLength(text.width + 4);
    if (!(width < 0.75 * placement.length && width < 0.75 * placement.extent))
        return;  // too short for its label

    // The label at the middle of the segment where half the length is reached.
    const size_t segment = placement.segment;
    const double cx = (w[segment].x + w[segment + 1].x) / 2;
    const double cy = (w[segment].y + w[segment + 1].y) / 2;
    if (!kept.angled) {
        const double sdx = w[segment + 1].x - w[segment].x, sdy = w[segment + 1].y - w[segment].y;
        kept.segmentAngle = sdx == 0.0 ? 90.0 : std::atan2(sdy, sdx) * 180.0 / kPi;
        kept.angled = true;
    }
    labels_.push_back(
        std::make_unique<Cpp_ContourLabel>(cx, cy, kept.segmentAngle, line.Value(), text.text));
    Cpp_ContourLabel& label = *labels_.back();
    label.SetLabelRectangle(rc, text.width, textHeight);
    // A label that would overlap one drawn before it (a contour value or a material number)
    // is left out, and its line is drawn whole.
    auto area = [&label, &rc] {
        platform::DeviceRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (const auto& c : label.Corners()) {
            const platform::DevicePoint p = rc.WorldToPixel(c.x, c.y);
            r.left = std::min(r.left, p.x), r.right = std::max(r.right, p.x);
            r.top = std::min(r.top, p.y), r.bottom = std::max(r.bottom, p.y);
        }
        return r;
    };
    const platform::Pen& pen = line.IsMajor() ? g_state.majorPen : g_state.minorPen;
    // Only the segments near the parts of the page drawn alone are copied and drawn.
    const SegmentSpan near =
        far ? SegmentSpan{}
            : NearSegments(w, SegmentsBoxes(line, kept), ReachBoxes(rc, pen.width + 2));
    if (label_areas::Overlaps(area())) {
        labels_.pop_back();
        if (!near.Empty()) {
            const auto [first, last] = PointsOf(near, n);
            BuildWorkingList(line, first, last, valueKind_, eps_);
            Cpp_ContourControlPointList::Draw(rc, line.IsMajor());
        }
        return;
    }

    // The gap: the run of the line inside the circle of radius width / 2 around the centre,
    // kept with the line for that width.
    s_LabelGap& gap = kept.gap;
    if (gap.radius != width / 2) FindLabelGap(w, segment, cx, cy, width / 2, gap);
    const size_t before = gap.before, after = gap.after;
    const double entryX = gap.entryX, entryY = gap.entryY, exitX = gap.exitX, exitY = gap.exitY;
    const bool entryFound = gap.entryFound, exitFound = gap.exitFound;
    if (!near.Empty()) {
        // The pieces on either side of the gap: the points 0..before and the entry, and the exit
        // and the points after..n - 1. The last segment of the first lies on segment `before` of
        // the line, the first of the second on segment after - 1, so a piece's segments near
        // the parts drawn are among the line's.
        const auto [first, last] = PointsOf(near, n);
        BuildWorkingList(line, first, last, valueKind_, eps_);
        auto& working = Cpp_ContourControlPointList::WorkingList();
        if (segment >= first && segment <= last) working[segment - first].label = &label;
        const auto point = [&working, first = first](size_t i) -> const Cpp_ContourWorkingPoint& {
            return working[i - first];
        };
        std::vector<double> xs, ys;
        if (entryFound && near.first <= before) {
            // Piece point k is line point k up to `before`, then the entry.
            const auto [from, to] = PointsOf({near.first, std::min(near.last, before)}, before + 2);
            xs.clear(), ys.clear();
            for (size_t k = from; k <= to; ++k) {
                if (k <= before)
                    xs.push_back(point(k).x), ys.push_back(point(k).y);
                else
                    xs.push_back(entryX), ys.push_back(entryY);
            }
            DrawPiece(rc, xs, ys, pen);
        }
        if (exitFound && near.last + 1 >= after) {
            // Piece point k is the exit for k = 0, then line point after - 1 + k; its segment j
            // lies on segment after - 1 + j of the line.
            const size_t shift = after - 1;
            const SegmentSpan span{std::max(near.first, shift) - shift, near.last - shift};
            const auto [from, to] = PointsOf(span, n - shift);
            xs.clear(), ys.clear();
            for (size_t k = from; k <= to; ++k) {
                if (k == 0)
                    xs.push_back(exitX), ys.push_back(exitY);
                else
                    xs.push_back(point(shift + k).x), ys.push_back(point(shift + k).y);
            }
            DrawPiece(rc, xs, ys, pen);
        }
    }
    label.SetGapEnds({w[before].x, w[before].y}, {w[after].x, w[after].y});
    label.SetAngle(gap.chordAngle);
    label.SetLabelRectangle(rc, text.width, textHeight);
    // Beside the label, the line is drawn in pieces on the segments the gap cuts: their pixels
    // are not those of the line drawn whole.
    platform::DeviceRect reach = area();
    for (size_t k = before; k <= after && k < n; ++k) {
        const platform::DevicePoint p = rc.WorldToPixel(w[k].x, w[k].y);
        reach.left = std::min(reach.left, p.x - pen.width - 2);
        reach.right = std::max(reach.right, p.x + pen.width + 2);
        reach.top = std::min(reach.top, p.y - pen.width - 2);
        reach.bottom = std::max(reach.bottom, p.y + pen.width + 2);
    }
    label_areas::Add(area(), this, reach);
}

void Cpp_Contours::DrawLabels(const RenderContext& rc) const {
    if (!g_state.set) return;
    // While parts of the page are drawn alone, a label far from all of them draws nothing
    // there: its text lies inside its frame.
    const bool parts = !UncoveredStripRects().empty();
    const int reach = g_state.minorPen.width + 8;
    for (const auto& label : labels_) {
        if (parts) {
            const auto& c = label->Corners();
            const auto [xmin, xmax] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
            const auto [ymin, ymax] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
            if (MissesEveryStrip(rc, xmin, ymin, xmax, ymax, reach)) continue;
        }
        label->Draw(rc);
    }
}

void Cpp_Contours::DrawTriangle(const RenderContext& rc, const Cpp_Triangle& triangle) const {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !Drawable(rc) || !setUp_ || !g_state.set) return;
    const Cpp_VERTEX* V[3] = {triangle.Vertex(1), triangle.Vertex(2), triangle.Vertex(3)};
    if (!V[0] || !V[1] || !V[2]) return;
    const double f1 = V[0]->Value(), f2 = V[1]->Value(), f3 = V[2]->Value();
    const double lo = std::min({f1, f2, f3}), hi = std::max({f1, f2, f3});
    if (!(hi - lo > eps_)) return;
    const double d = (f1 == f2 || f2 == f3 || f1 == f3) ? 1e-10 : 0.0;
    double v = 0;
    bool label = false, major = false;
    bool more = FirstContourValue(lo, v, label, major);
    if (v - hi >= eps_) return;
    auto at = [&](int i, int j, double t) -> s_tagTypePointXY {
        return {V[i]->X() + t * (V[j]->X() - V[i]->X()), V[i]->Y() + t * (V[j]->Y() - V[i]->Y())};
    };
    auto in = [](double t) { return t > 0.0 && t < 1.0; };
    auto segment = [&](s_tagTypePointXY a, s_tagTypePointXY b) {
        const platform::Pen previous = dc->SetPen(major ? g_state.majorPen : g_state.minorPen);
        const platform::DevicePoint p = rc.WorldToPixel(a.x, a.y);
        const platform::DevicePoint q = rc.WorldToPixel(b.x, b.y);
        dc->Polyline({p, q});
        dc->SetPen(previous);
    };
    auto point = [&](int i) -> s_tagTypePointXY { return {V[i]->X(), V[i]->Y()}; };
    for (int guard = 0; more && guard < 10000; ++guard) {
        const bool on1 = std::fabs(f1 - v) < eps_, on2 = std::fabs(f2 - v) < eps_,
                   on3 = std::fabs(f3 - v) < eps_;
        if (on1) {
            const double t = (v - f2) / (f3 - f2 + d);
            if (on2)
                segment(point(0), point(1));
            else if (on3)
                segment(point(0), point(2));
            else if (in(t))
                segment(point(0), at(1, 2, t));
            else
                segment(point(0), point(0));
        } else if (on2) {
            const double t = (v - f3) / (f1 - f3 + d);
            if (on3)
                segment(point(1), point(2));
            else if (in(t))
                segment(point(1), at(2, 0, t));
            else
                segment(point(1), point(1));
        } else if (on3) {
            const double t = (v - f1) / (f2 - f1 + d);
            if (in(t))
                segment(point(2), at(0, 1, t));
            else
                segment(point(2), point(2));
        } else {
            const double t12 = (v - f1) / (f2 - f1 + d);
            const double t13 = (v - f1) / (f3 - f1 + d);
            const double t23 = (v - f2) / (f3 - f2 + d);
            if (in(t12))
                segment(at(0, 1, t12), in(t13) ? at(0, 2, t13) : at(1, 2, t23));
            else if (in(t13))
                segment(at(0, 2, t13), at(1, 2, t23));
        }
        more = NextContourValue(v, label, major);
    }
}

// ---------------------------------------------------------------- drawing state

bool Cpp_Contours::SetDrawingAttributes(const RenderContext& rc, const s_FontType& labelFont,
                                        int labelDecimals, const s_ColorType& colour,
                                        const s_LineWidthType& minorWidth,
                                        const s_LineWidthType& majorWidth,
                                        const std::string& layerName) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return false;
    g_state.colour = colour;
    g_state.labelColour = colour;
    g_state.minorWidth = minorWidth;
    g_state.majorWidth = majorWidth;
    const platform::ColorRef rgb = colour.RGBColor();
    g_state.minorPen = {platform::PenStyle::Solid, minorWidth.DeviceWidth(*dc), rgb};
    g_state.majorPen = {platform::PenStyle::Solid, majorWidth.DeviceWidth(*dc), rgb};
    g_state.font = labelFont.ForDevice(*dc);
    g_state.fontSet = true;
    g_state.decimals = labelDecimals;
    g_state.background = dc->GetBkColor();
    g_state.layerName = layerName;
    g_state.set = true;
    return true;
}

void Cpp_Contours::ReleaseDrawingAttributes() {
    g_state.set = false;
    g_state.fontSet = false;
}

const platform::Pen& Cpp_Contours::MinorPen() { return g_state.minorPen; }
const platform::Pen& Cpp_Contours::MajorPen() { return g_state.majorPen; }
