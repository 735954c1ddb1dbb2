#include "porepressure/delaunay_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>

#include "core/setup_progress.h"
#include "porepressure/exact_predicates.h"

namespace {

// The vertex beyond the hull: every hull edge has a "ghost" triangle with it on the outside,
// so that a point outside the hull is inserted like one inside.
constexpr int kGhost = -1;

// Counterclockwise vertices; n[i] is the triangle across the edge opposite v[i].
struct Tri {
    int v[3];
    int n[3];
};

inline int Plus1(int i) { return i == 2 ? 0 : i + 1; }
inline int Plus2(int i) { return i == 0 ? 2 : i - 1; }

// Position along a Hilbert curve of 2^16 x 2^16 cells, two bits a level from the top. The
// state is the turn of the cell being entered: whether x and y are exchanged (bit 1) and whether
// both are mirrored (bit 0); the table gives, by state and the two bits of the level, the
// quarter taken and the state of that quarter.
std::uint32_t HilbertKey(std::uint32_t x, std::uint32_t y) {
    struct Step {
        unsigned char quarter, state;
    };
    static constexpr auto kSteps = [] {
        std::array<Step, 16> steps{};
        for (unsigned state = 0; state < 4; ++state)
            for (unsigned bits = 0; bits < 4; ++bits) {
                const unsigned swapped = state >> 1, mirrored = state & 1u;
                const unsigned bx = bits >> 1, by = bits & 1u;
                const unsigned rx = (swapped ? by : bx) ^ mirrored;
                const unsigned ry = (swapped ? bx : by) ^ mirrored;
                unsigned next = state;
                if (ry == 0) next = ((swapped ^ 1u) << 1) | (mirrored ^ rx);
                steps[state * 4 + bits] = {static_cast<unsigned char>((3u * rx) ^ ry),
                                           static_cast<unsigned char>(next)};
            }
        return steps;
    }();
    std::uint32_t d = 0;
    unsigned state = 0;
    for (int level = 15; level >= 0; --level) {
        const unsigned bits = (((x >> level) & 1u) << 1) | ((y >> level) & 1u);
        const Step step = kSteps[state * 4 + bits];
        d = (d << 2) | step.quarter;
        state = step.state;
    }
    return d;
}

// Memory of the big working arrays: an array of kOwnMappingFrom bytes or more is mapped by itself
// and asked for in huge pages where the system gives them, so that filling it takes a page fault
// every 2 MB instead of every 4 kB.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kOwnMappingFrom = 4 * kHugePage;

std::size_t MappedLength(std::size_t bytes) {
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

void* MapBig(std::size_t bytes) {
    const std::size_t length = MappedLength(bytes);
    // A huge page more, so that the array can start on a huge page.
    void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    char* start = static_cast<char*>(mapped);
    const std::size_t lead =
        (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
    if (lead > 0) munmap(start, lead);
    if (lead < kHugePage) munmap(start + lead + length, kHugePage - lead);
#if defined(MADV_HUGEPAGE)
    madvise(start + lead, length, MADV_HUGEPAGE);
#endif
    return start + lead;
}

template <class T>
struct BigAllocator {
    using value_type = T;
    BigAllocator() = default;
    template <class U>
    explicit BigAllocator(const BigAllocator<U>& /*other*/) {}
    T* allocate(std::size_t n) {
        if (n * sizeof(T) < kOwnMappingFrom) return std::allocator<T>().allocate(n);
        return static_cast<T*>(MapBig(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (n * sizeof(T) < kOwnMappingFrom)
            std::allocator<T>().deallocate(p, n);
        else
            munmap(p, MappedLength(n * sizeof(T)));
    }
    friend bool operator==(const BigAllocator& /*a*/, const BigAllocator& /*b*/) { return true; }
};

template <class T>
using WorkArray = std::vector<T, BigAllocator<T>>;

// Sorts keys by their upper 32 bits, keeping the order of equal ones (four passes of a byte),
// with room of the same size.
void SortByUpperHalf(WorkArray<std::uint64_t>& keys, WorkArray<std::uint64_t>& room) {
    room.resize(keys.size());
    for (int shift = 32; shift < 64; shift += 8) {
        std::size_t start[257] = {};
        for (const std::uint64_t k : keys) ++start[((k >> shift) & 0xFF) + 1];
        for (int i = 0; i < 256; ++i) start[i + 1] += start[i];
        for (const std::uint64_t k : keys) room[start[(k >> shift) & 0xFF]++] = k;
        keys.swap(room);
    }
}

// The low half of a point's key: its index in the list, and above it the round in which it is
// inserted (OrderByRounds).
constexpr int kIndexBits = 29;
constexpr std::uint32_t kIndexMask = (std::uint32_t{1} << kIndexBits) - 1;

// The round of a point in a biased randomised insertion, counted from the last (0): the last
// round takes about 7 of every 8 points, the one before it 7 of every 64, and so on; the first
// of the `rounds` takes the rest. The choice is a hash of the coordinates, so that points at one
// place share a round, and the first of them in the list is inserted first (the one that keeps
// its triangles).
unsigned RoundOf(double x, double y, unsigned rounds) {
    // +0.0 so that -0 and 0 hash alike.
    const double cx = x + 0.0, cy = y + 0.0;
    std::uint64_t bx = 0, by = 0;
    std::memcpy(&bx, &cx, sizeof bx);
    std::memcpy(&by, &cy, sizeof by);
    std::uint64_t h = (bx * 0x9E3779B97F4A7C15u) ^ (by + 0x632BE59BD9B4E019u);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9u;
    h ^= h >> 29;
    h *= 0x94D049BB133111EBu;
    h ^= h >> 32;
    unsigned round = 0;
    while (round + 1 < rounds && (h & 7u) == 0) {
        ++round;
        h >>= 3;
    }
    return round;
}

// The number of rounds for n points: the first round has a few dozen points at least.
unsigned RoundsFor(std::size_t n) {
    if (n > kIndexMask) return 1;  // no room for the round in the key
    unsigned rounds = 1;
    for (; n >= 256 && rounds < 8; n /= 8) ++rounds;
    return rounds;
}

// Puts keys sorted along the curve in the order of their rounds, keeping the curve order within
// each: every round is inserted into the triangulation of the rounds before it, which is
// already close to the final one, so that a point sees few triangles go (a whole set along the
// curve keeps cutting long thin triangles at the edge of what is done).
void OrderByRounds(WorkArray<std::uint64_t>& keys, WorkArray<std::uint64_t>& room) {
    std::size_t start[9] = {};
    for (const std::uint64_t k : keys) ++start[((k >> kIndexBits) & 7u) + 1];
    if (start[1] == keys.size()) return;
    for (int r = 0; r < 8; ++r) start[r + 1] += start[r];
    room.resize(keys.size());
    for (const std::uint64_t k : keys) room[start[(k >> kIndexBits) & 7u]++] = k;
    keys.swap(room);
}

// Working arrays. Up to kKeptBelow points they are kept from one triangulation to the next, so
// that triangulating again (after every edit) reuses memory that is already mapped. For more
// points each goes as soon as it has served, so that the triangles made at the end do not come
// on top of all of them.
constexpr std::size_t kKeptBelow = std::size_t{1} << 17;

struct Scratch {
    WorkArray<std::uint64_t> keys, room;  // Hilbert position << 32 | round and index
    WorkArray<std::uint32_t> points;      // slot numbers (Cpp_VERTEX::SlotNumber), as inserted
    WorkArray<CirclePoint> xy;
    WorkArray<Tri> tris;
    WorkArray<int> stack;
    bool keep = true;
};

Scratch& TheScratch() {
    static Scratch scratch;
    return scratch;
}

// Emptied; its memory kept or given back as the scratch says.
template <class T>
void Release(WorkArray<T>& v, const Scratch& scratch) {
    if (scratch.keep)
        v.clear();
    else
        WorkArray<T>().swap(v);
}

// Gives the whole pages of an array read from start to end back to the system as the reading
// passes them; what was given back reads as zeros afterwards (the array is then only freed).
class PageReleaser {
public:
    // Nothing is given back for a null start.
    explicit PageReleaser(const void* start) : done_(static_cast<const char*>(start)) {}
    void PassedTo(const void* position) {
        if (!done_) return;
#if defined(MADV_DONTNEED)
        // Whole huge pages (the array's memory may be in them; a part of one would split it).
        constexpr std::uintptr_t kPage = kHugePage;
        // Page bounds by pointer steps, so the pointers keep their origin.
        const char* from = done_ + (kPage - Address(done_) % kPage) % kPage;
        const char* at = static_cast<const char*>(position);
        const char* to = at - Address(at) % kPage;
        if (to > from) {
            madvise(const_cast<char*>(from), static_cast<std::size_t>(to - from), MADV_DONTNEED);
            done_ = to;
        }
#else
        (void)position;
#endif
    }

private:
    static std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }
    const char* done_;
};

class Builder {
public:
    Builder(Scratch& scratch, double tol)
        : tol_(tol), scratch_(scratch), p_(scratch.points), xy_(scratch.xy), tris_(scratch.tris),
          stack_(scratch.stack) {
        tris_.clear();
        stack_.clear();
        tris_.reserve(2 * p_.size() + 8);
    }

    bool Run() {
        const int n = static_cast<int>(p_.size());
        int a = 0, b = -1, c = -1;
        for (int i = 1; i < n && b < 0; ++i)
            if (xy_[i].x != xy_[a].x || xy_[i].y != xy_[a].y) b = i;
        if (b < 0) return false;
        for (int i = b + 1; i < n && c < 0; ++i)
            if (Orient(a, b, i) != 0) c = i;
        if (c < 0) return false;
        if (Orient(a, b, c) < 0) std::swap(b, c);
        // The first triangle and its three ghosts.
        tris_.push_back({{a, b, c}, {3, 2, 1}});
        tris_.push_back({{b, a, kGhost}, {2, 3, 0}});
        tris_.push_back({{a, c, kGhost}, {3, 1, 0}});
        tris_.push_back({{c, b, kGhost}, {1, 2, 0}});
        last_ = 0;
        for (int i = 0; i < n; ++i) {
            if ((i & (kStepEvery - 1)) == kStepEvery - 1) Cpp_SetUpProgress::Step(i);
            if (i == a || i == b || i == c) continue;
            Insert(i);
        }
        return true;
    }

    // Appends the finite triangles (clockwise, as the list keeps them) with their links, in
    // one pass over tris_, whose pages go back to the system as they are passed, so that the
    // triangles made do not come on top of the working triangles. Each triangle is linked to
    // its neighbours made before it, and they to it; only the slot numbers of the triangles
    // made are kept for that.
    void Export(Cpp_TriangleList& list) {
        // The coordinates and the insertion stack are no longer needed.
        Release(xy_, scratch_);
        Release(stack_, scratch_);
        const std::size_t count = tris_.size();
        WorkArray<std::uint32_t> made(count, 0);
        PageReleaser releaser(scratch_.keep ? nullptr : tris_.data());
        for (std::size_t i = 0; i < count; ++i) {
            const Tri& t = tris_[i];
            if (!IsGhost(t)) {
                // Clockwise (v0, v2, v1): edge 1 is v0-v2 (across from v1), edge 2 v2-v1
                // (across from v0), edge 3 v1-v0 (across from v2).
                const std::uint32_t v[3] = {p_[t.v[0]], p_[t.v[2]], p_[t.v[1]]};
                Cpp_Triangle* triangle = list.AddTriangleOfSlots(v[0], v[1], v[2]);
                const std::uint32_t self = Cpp_Triangle::SlotNumber(triangle);
                made[i] = self;
                const int across[3] = {t.n[1], t.n[0], t.n[2]};
                for (int edge = 0; edge < 3; ++edge) {
                    const int j = across[edge];
                    if (j < 0 || static_cast<std::size_t>(j) >= i) continue;
                    const std::uint32_t other = made[static_cast<std::size_t>(j)];
                    if (!other) continue;  // a ghost: the edge is on the hull
                    triangle->SetNeighbourSlotAt(edge, other);
                    // The shared edge runs the other way in the other triangle: it starts at
                    // the vertex where this triangle's edge ends.
                    const std::uint32_t end = v[edge == 2 ? 0 : edge + 1];
                    Cpp_Triangle* o = Cpp_Triangle::FromSlot(other);
                    const int k =
                        o->VertexSlotAt(0) == end ? 0 : (o->VertexSlotAt(1) == end ? 1 : 2);
                    o->SetNeighbourSlotAt(k, self);
                }
            }
            if ((i & 0xFFFF) == 0xFFFF) {
                releaser.PassedTo(tris_.data() + i + 1);
                // About two triangles a point: the second half of the phase.
                Cpp_SetUpProgress::Step(static_cast<std::int64_t>(p_.size() + i / 2));
            }
        }
    }

private:
    static constexpr int kStepEvery = 1 << 15;

    static bool IsGhost(const Tri& t) {
        return t.v[0] == kGhost || t.v[1] == kGhost || t.v[2] == kGhost;
    }

    // The sign of exact::Orientation: the rounded determinant where it is far enough from 0
    // (the bound of exact::Orientation's first test), else exact::Orientation itself.
    int Orient(int a, int b, int c) const {
        const CirclePoint& pa = xy_[a];
        const CirclePoint& pb = xy_[b];
        const CirclePoint& pc = xy_[c];
        const double left = (pa.x - pc.x) * (pb.y - pc.y);
        const double right = (pa.y - pc.y) * (pb.x - pc.x);
        const double det = left - right;
        const double bound = exact::kOrientBound * (std::fabs(left) + std::fabs(right));
        if (det > bound) return 1;
        if (-det > bound) return -1;
        return exact::Orientation(pa.x, pa.y, pb.x, pb.y, pc.x, pc.y);
    }

    // The triangle whose closed region (for a ghost: the open outer side of its hull edge)
    // holds point q, walking from the last triangle made; the edge q lies on in `edge` (the
    // index of the opposite vertex), -1 inside; -2 when q is a vertex already.
    int Locate(int q, int& edge) {
        int t = last_;
        if (IsGhost(tris_[t])) t = FiniteNeighbour(t);
        const std::size_t limit = tris_.size() + 16;
        for (std::size_t steps = 0; steps < limit; ++steps) {
            const Tri& tr = tris_[t];
            int across = -1, zero = -1, zeros = 0;
            const int first = static_cast<int>(steps % 3);
            for (int k = 0; k < 3; ++k) {
                const int i = (first + k) % 3;
                const int o = Orient(tr.v[Plus1(i)], tr.v[Plus2(i)], q);
                if (o < 0) {
                    across = i;
                    break;
                }
                if (o == 0) {
                    zero = i;
                    ++zeros;
                }
            }
            if (across < 0) {
                edge = zeros >= 2 ? -2 : (zeros == 1 ? zero : -1);
                return t;
            }
            const int next = tr.n[across];
            if (IsGhost(tris_[next])) {
                edge = -1;
                return next;
            }
            t = next;
        }
        // Not reached on a Delaunay triangulation; look at every triangle.
        for (int i = 0; i < static_cast<int>(tris_.size()); ++i) {
            const Tri& tr = tris_[i];
            if (IsGhost(tr)) continue;
            int zeros = 0, zero = -1;
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k) {
                const int o = Orient(tr.v[Plus1(k)], tr.v[Plus2(k)], q);
                if (o < 0) inside = false;
                if (o == 0) ++zeros, zero = k;
            }
            if (inside) {
                edge = zeros >= 2 ? -2 : (zeros == 1 ? zero : -1);
                return i;
            }
        }
        for (int i = 0; i < static_cast<int>(tris_.size()); ++i) {
            const Tri& tr = tris_[i];
            const int g = GhostIndex(tr);
            if (g < 0) continue;
            if (Orient(tr.v[Plus1(g)], tr.v[Plus2(g)], q) > 0) {
                edge = -1;
                return i;
            }
        }
        edge = -2;
        return 0;
    }

    static int GhostIndex(const Tri& t) {
        for (int k = 0; k < 3; ++k)
            if (t.v[k] == kGhost) return k;
        return -1;
    }

    int FiniteNeighbour(int t) const { return tris_[t].n[GhostIndex(tris_[t])]; }

    void Replace(int t, int from, int to) {
        if (t < 0) return;
        Tri& tr = tris_[t];
        for (int k = 0; k < 3; ++k)
            if (tr.n[k] == from) {
                tr.n[k] = to;
                return;
            }
    }

    void Insert(int q) {
        int edge = -1;
        const int t = Locate(q, edge);
        if (edge == -2) return;  // the same point again: it gets no triangle
        if (edge < 0)
            SplitTriangle(t, q);
        else
            SplitEdge(t, edge, q);
        Legalise(q);
    }

    // q inside t (or beyond the hull edge of ghost t): three triangles around q.
    void SplitTriangle(int t, int q) {
        const Tri old = tris_[t];
        const int a = old.v[0], b = old.v[1], c = old.v[2];
        const int t1 = static_cast<int>(tris_.size());
        const int t2 = t1 + 1;
        tris_[t] = {{q, a, b}, {old.n[2], t1, t2}};
        tris_.push_back({{q, b, c}, {old.n[0], t2, t}});
        tris_.push_back({{q, c, a}, {old.n[1], t, t1}});
        Replace(old.n[0], t, t1);
        Replace(old.n[1], t, t2);
        stack_.push_back(t);
        stack_.push_back(t1);
        stack_.push_back(t2);
        last_ = t;
    }

    // q on the edge of t opposite its vertex e: both triangles beside the edge are split.
    void SplitEdge(int t, int e, int q) {
        const Tri oldT = tris_[t];
        const int c = oldT.v[e], a = oldT.v[Plus1(e)], b = oldT.v[Plus2(e)];
        const int u = oldT.n[e];
        const Tri oldU = tris_[u];
        int j = 0;
        while (oldU.n[j] != t) ++j;
        const int d = oldU.v[j];
        // oldU = (d, b, a) from index j.
        const int na = oldT.n[Plus1(e)];  // across b-c (opposite a)
        const int nb = oldT.n[Plus2(e)];  // across c-a (opposite b)
        const int ub = oldU.n[Plus1(j)];  // across a-d (opposite b)
        const int ua = oldU.n[Plus2(j)];  // across d-b (opposite a)
        const int t1 = static_cast<int>(tris_.size());
        const int t3 = t1 + 1;
        tris_[t] = {{q, c, a}, {nb, u, t1}};
        tris_.push_back({{q, b, c}, {na, t, t3}});
        tris_[u] = {{q, a, d}, {ub, t3, t}};
        tris_.push_back({{q, d, b}, {ua, t1, u}});
        Replace(na, t, t1);
        Replace(ua, u, t3);
        stack_.push_back(t);
        stack_.push_back(t1);
        stack_.push_back(u);
        stack_.push_back(t3);
        last_ = t;
    }

    // Whether the edge of t (q at index 0) opposite q must become q-o.
    bool MustFlip(const Tri& tq, const Tri& to, int j) const {
        const int o = to.v[j];
        const int s1 = tq.v[1], s2 = tq.v[2];
        if (tq.v[1] == kGhost || tq.v[2] == kGhost) {
            // Both are ghosts: q lies beyond the hull; the neighbouring hull edge goes when q
            // sees it strictly from outside.
            const int g = GhostIndex(to);
            if (g < 0) return false;
            return Orient(to.v[Plus1(g)], to.v[Plus2(g)], tq.v[0]) > 0;
        }
        if (o == kGhost) return false;  // a hull edge seen from inside
        const int q = tq.v[0];
        // Every finite triangle made here turns counterclockwise (strictly: each is made of a
        // point and an edge that it sees from the left, with an exact sign).
        const CirclePoint& t1 = xy_[to.v[0]];
        const CirclePoint& t2 = xy_[to.v[1]];
        const CirclePoint& t3 = xy_[to.v[2]];
        const int far = CircleTestFarFromTie(t1, t2, t3, xy_[q], tol_, 1);
        if (far < 0 || (far == 0 && !PointInCircleNearTie(t1, t2, t3, xy_[q], j + 1, tol_, 1)))
            return false;
        // The new diagonal must cross the old edge.
        return Orient(q, s1, o) > 0 && Orient(q, o, s2) > 0;
    }

    void Legalise(int q) {
        while (!stack_.empty()) {
            const int t = stack_.back();
            stack_.pop_back();
            const Tri tq = tris_[t];
            if (tq.v[0] != q) continue;
            const int u = tq.n[0];
            const Tri to = tris_[u];
            int j = 0;
            while (to.n[j] != t) ++j;
            if (!MustFlip(tq, to, j)) continue;
            // tq = (q, a, b), to = (o, b, a) from j: becomes (q, a, o) and (q, o, b).
            const int a = tq.v[1], b = tq.v[2], o = to.v[j];
            // In to = (o, b, a): opposite b is edge a-o, opposite a is edge o-b.
            const int nao = to.n[Plus1(j)];
            const int nob = to.n[Plus2(j)];
            const int npa = tq.n[2];  // opposite b in tq: edge (q, a)
            const int nbp = tq.n[1];  // opposite a in tq: edge (b, q)
            tris_[t] = {{q, a, o}, {nao, u, npa}};
            tris_[u] = {{q, o, b}, {nob, nbp, t}};
            Replace(nao, u, t);
            Replace(nbp, t, u);
            stack_.push_back(t);
            stack_.push_back(u);
        }
    }

    double tol_;
    const Scratch& scratch_;
    const WorkArray<std::uint32_t>& p_;
    WorkArray<CirclePoint>& xy_;
    WorkArray<Tri>& tris_;
    WorkArray<int>& stack_;
    int last_ = 0;
};

}  // namespace

bool BuildDelaunayTriangles(std::vector<Cpp_VERTEX*> vertices, Cpp_TriangleList& triangles,
                            double tol) {
    if (vertices.size() < 3) return false;
    double xmin = vertices[0]->X(), xmax = xmin, ymin = vertices[0]->Y(), ymax = ymin;
    for (const Cpp_VERTEX* v : vertices) {
        xmin = std::min(xmin, v->X());
        xmax = std::max(xmax, v->X());
        ymin = std::min(ymin, v->Y());
        ymax = std::max(ymax, v->Y());
    }
    // Insertion along a Hilbert curve: each point lies next to the one before, so the walks
    // are short and the triangles touched stay in the cache.
    const double sx = xmax > xmin ? 65535.0 / (xmax - xmin) : 0.0;
    const double sy = ymax > ymin ? 65535.0 / (ymax - ymin) : 0.0;
    Scratch& scratch = TheScratch();
    scratch.keep = vertices.size() < kKeptBelow;
    auto& keys = scratch.keys;
    keys.clear();
    keys.reserve(vertices.size());
    const unsigned rounds = RoundsFor(vertices.size());
    const std::uint32_t indexMask = rounds > 1 ? kIndexMask : 0xFFFFFFFFu;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const double x = vertices[i]->X(), y = vertices[i]->Y();
        // Written so that a NaN lands at 0.
        const double fx = std::min((x - xmin) * sx > 0.0 ? (x - xmin) * sx : 0.0, 65535.0);
        const double fy = std::min((y - ymin) * sy > 0.0 ? (y - ymin) * sy : 0.0, 65535.0);
        const std::uint64_t round = rounds > 1 ? rounds - 1 - RoundOf(x, y, rounds) : 0;
        keys.push_back((std::uint64_t{HilbertKey(static_cast<std::uint32_t>(fx),
                                                 static_cast<std::uint32_t>(fy))}
                        << 32) |
                       (round << kIndexBits) | i);
    }
    // In the order of the rounds, of the curve, and of the list where two points share a cell.
    SortByUpperHalf(keys, scratch.room);
    if (rounds > 1) OrderByRounds(keys, scratch.room);
    Release(scratch.room, scratch);
    scratch.points.clear();
    scratch.points.reserve(vertices.size());
    scratch.xy.clear();
    scratch.xy.reserve(vertices.size());
    for (const std::uint64_t k : keys) {
        const Cpp_VERTEX* v = vertices[k & indexMask];
        scratch.points.push_back(Cpp_VERTEX::SlotNumber(v));
        scratch.xy.push_back({v->X(), v->Y()});
    }
    Release(keys, scratch);
    std::vector<Cpp_VERTEX*>().swap(vertices);
    // The phase of an open's progress (core/setup_progress.h): the insertions, then the
    // triangles made. A stop there leaves the triangles made so far, and every working array
    // goes.
    Cpp_SetUpProgress::Phase("Triangulating", 2 * static_cast<std::int64_t>(scratch.points.size()));
    bool built = false;
    try {
        Builder builder(scratch, tol);
        built = builder.Run();
        Cpp_SetUpProgress::Step(static_cast<std::int64_t>(scratch.points.size()));
        if (built) builder.Export(triangles);
    } catch (...) {
        scratch = Scratch();
        throw;
    }
    Release(scratch.points, scratch);
    Release(scratch.tris, scratch);
    return built;
}
