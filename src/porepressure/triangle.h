#pragma once
// Triangles of the interpolation triangulation, the edge list that outlines a hole, and the
// triangle list with point location.
//
// Indices are 1, 2, 3. Edge i runs from vertex i to vertex next(i); neighbour i is the triangle
// across edge i (null on the boundary); the vertex opposite edge i is vertex previous(i).
// Adjacency is symmetric and triangles run clockwise (ClockwiseArea positive).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "porepressure/exact_predicates.h"
#include "porepressure/vertex.h"

class Cpp_Triangle final {
public:
    class Exc_BadVertexIndex {};
    class Exc_AdjacentTriangleMissing {};
    class Exc_NullTriangleVertex {};
    class Exc_ErrorInCircumcircle {};

    Cpp_Triangle() = default;
    Cpp_Triangle(Cpp_VERTEX* v1, Cpp_VERTEX* v2, Cpp_VERTEX* v3)
        : v_{VertexSlot(v1), VertexSlot(v2), VertexSlot(v3)} {}
    Cpp_Triangle(Cpp_VERTEX* v1, Cpp_VERTEX* v2, Cpp_VERTEX* v3, Cpp_Triangle* n1, Cpp_Triangle* n2,
                 Cpp_Triangle* n3)
        : v_{VertexSlot(v1), VertexSlot(v2), VertexSlot(v3)}, n_{SlotNumber(n1), SlotNumber(n2),
                                                                 SlotNumber(n3)} {}
    // Copies the vertices and neighbours, not the list link.
    Cpp_Triangle(const Cpp_Triangle& other)
        : v_{other.v_[0], other.v_[1], other.v_[2]}, n_{other.n_[0], other.n_[1], other.n_[2]} {}
    Cpp_Triangle& operator=(const Cpp_Triangle&) = delete;

    // Triangles made with new come from a pool of triangle slots (slot_pool.h); such a triangle
    // has a 32-bit slot number (0 for null), which is what its neighbours and its list keep of
    // it. Vertices and neighbours are kept the same way, so only vertices and triangles made
    // with new may be linked to a triangle.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* p) noexcept;
    static Cpp_Triangle* FromSlot(std::uint32_t slot) {
        return slot ? static_cast<Cpp_Triangle*>(PoolOf<Cpp_Triangle>().At(slot)) : nullptr;
    }
    static std::uint32_t SlotNumber(const Cpp_Triangle* t) {
        return SlotPool<sizeof(Cpp_Triangle)>::NumberOf(t);
    }

    Cpp_VERTEX* Vertex(short i) const { return Cpp_VERTEX::FromSlot(v_[Slot(i)]); }
    void SetVertex(short i, Cpp_VERTEX* v) {
        v_[Slot(i)] = VertexSlot(v);
        triangulation_edits::Note();
    }
    Cpp_Triangle* GetNeighbour(int i) const {
        return (i >= 1 && i <= 3) ? FromSlot(n_[i - 1]) : nullptr;
    }
    void SetNeighbour(short i, Cpp_Triangle* t) {
        n_[Slot(i)] = SlotNumber(t);
        triangulation_edits::Note();
    }
    void SetNeighbours(Cpp_Triangle* n1, Cpp_Triangle* n2, Cpp_Triangle* n3) {
        n_[0] = SlotNumber(n1);
        n_[1] = SlotNumber(n2);
        n_[2] = SlotNumber(n3);
        triangulation_edits::Note();
    }

    // 1 -> 2 -> 3 -> 1 and 1 -> 3 -> 2 -> 1; an index outside 1..3 throws Exc_BadVertexIndex.
    static int NextIndex(int i);
    static int PreviousIndex(int i);
    // The index of v (1..3); throws Exc_BadVertexIndex when v is not a vertex of this triangle.
    int IndexOfVertex(const Cpp_VERTEX* v) const;
    // The index under which other names this triangle; throws Exc_AdjacentTriangleMissing.
    int IndexOfNeighbour(const Cpp_Triangle* other) const;

    double ClockwiseArea() const;
    void Centroid(double& x, double& y) const;
    // Centre and squared radius; failed (and nothing else written) for collinear vertices.
    void Circumcircle(double& cx, double& cy, double& r2, bool& failed) const;
    // The point lies on the side of the line i-j where vertex k lies, or on the line, within
    // the tolerance.
    bool IsOnInnerSide(short i, short j, short k, double x, double y) const;
    // All three side tests pass.
    bool Contains(double x, double y) const;
    Cpp_VERTEX* NearestVertex(double x, double y) const;
    // a x + b y + c z + d = 0 through the three vertices (z the value or the second value).
    void PlaneCoefficients(double& a, double& b, double& c, double& d, bool useSecond) const;
    // The Delaunay test of the edge shared by a and b; opposite is the index in b of b's
    // vertex across that edge. Co-circular rectangles keep the lower-left to upper-right
    // diagonal.
    static bool NeedsSwap(Cpp_Triangle* a, Cpp_Triangle* b, int opposite);

    Cpp_Triangle* Next() const { return FromSlot(next_); }
    // The slot numbers held, for code that walks a big mesh in place: of vertex k + 1 and of the
    // neighbour across edge k + 1 (k 0..2; 0 for none).
    std::uint32_t VertexSlotAt(int k) const { return v_[k]; }
    std::uint32_t NeighbourSlotAt(int k) const { return n_[k]; }
    // The same for code that builds a big mesh: the neighbour across edge k + 1 by slot number.
    void SetNeighbourSlotAt(int k, std::uint32_t slot) {
        n_[k] = slot;
        triangulation_edits::Note();
    }

private:
    friend class Cpp_TriangleList;
    static int Slot(int i) {
        if (i < 1 || i > 3) throw Exc_BadVertexIndex();
        return i - 1;
    }
    static std::uint32_t VertexSlot(const Cpp_VERTEX* v) { return Cpp_VERTEX::SlotNumber(v); }
    const Cpp_VERTEX* V(int k) const { return Cpp_VERTEX::FromSlot(v_[k]); }

    // Slot numbers (slot_pool.h): the next triangle of the list, the vertices, the neighbours.
    std::uint32_t next_ = 0;
    std::uint32_t v_[3] = {0, 0, 0};
    std::uint32_t n_[3] = {0, 0, 0};
};

// The circle test of Cpp_Triangle::NeedsSwap for explicit points: whether p lies inside the
// circle through t1, t2, t3 (in either turning order), r being the vertex of t1, t2, t3 opposite
// the edge shared with p's triangle, so that true asks for the diagonal p-r. The sign is exact.
// Four points on one circle (exactly, or a rectangle within the tolerance of its circle) get
// the diagonal through the first of them in the order of x + y, then y, then x: the lower left
// corner of a rectangle with sides parallel to the axes. Every decision is the same seen from
// either diagonal, so swaps never come back. A collinear t1, t2, t3 gives true.
bool PointInCircleOrTie(const Cpp_VERTEX* t1, const Cpp_VERTEX* t2, const Cpp_VERTEX* t3,
                        const Cpp_VERTEX* p, const Cpp_VERTEX* r, double tol);
// The same on coordinates; r is 1, 2 or 3 for t1, t2 or t3.
struct CirclePoint {
    double x, y;
};
bool PointInCircleOrTie(const CirclePoint& t1, const CirclePoint& t2, const CirclePoint& t3,
                        const CirclePoint& p, int r, double tol);
// The same for t1, t2, t3 whose turning order is known: orientation is the sign that
// exact::Orientation gives them.
bool PointInCircleOrTie(const CirclePoint& t1, const CirclePoint& t2, const CirclePoint& t3,
                        const CirclePoint& p, int r, double tol, int orientation);
// Its two steps, for callers that test many edges. First the rounded determinant in the given
// order, far from a tie (the usual case): 1 when p lies inside, -1 outside, 0 when it cannot tell
// and the careful test (PointInCircleNearTie, exact signs and the tie order) decides. The band
// of a co-circular rectangle is at most tol * |cross of t1, t2, t3| * (x spread + y spread), and
// the determinant in tie order differs from this one by less than the two error bounds, so the
// careful test would take the same sign.
inline int CircleTestFarFromTie(const CirclePoint& t1, const CirclePoint& t2, const CirclePoint& t3,
                                const CirclePoint& p, double tol, int orientation) {
    double bound = 0.0;
    const double det = exact::InCircleApprox(t1.x, t1.y, t2.x, t2.y, t3.x, t3.y, p.x, p.y, bound);
    const double spread = (std::max({t1.x, t2.x, t3.x, p.x}) - std::min({t1.x, t2.x, t3.x, p.x})) +
                          (std::max({t1.y, t2.y, t3.y, p.y}) - std::min({t1.y, t2.y, t3.y, p.y}));
    const double cross = (t2.x - t1.x) * (t3.y - t1.y) - (t2.y - t1.y) * (t3.x - t1.x);
    const double band = tol * std::fabs(cross) * spread;
    if (std::fabs(det) > (band * (1.0 + 1e-9) + 4.0 * bound))
        return (det > 0.0 ? 1 : -1) * orientation > 0 ? 1 : -1;
    return 0;
}
bool PointInCircleNearTie(const CirclePoint& t1, const CirclePoint& t2, const CirclePoint& t3,
                          const CirclePoint& p, int r, double tol, int orientation);

// The same side test as Cpp_Triangle::IsOnInnerSide for explicit vertices (line a-b,
// reference r).
bool PointOnInnerSide(const Cpp_VERTEX* a, const Cpp_VERTEX* b, const Cpp_VERTEX* r, double x,
                      double y);

class Cpp_Edge {
public:
    Cpp_Edge(Cpp_VERTEX* start, Cpp_VERTEX* end) : start_(start), end_(end) {}
    // The start vertex for 1, the end vertex for any other value.
    Cpp_VERTEX* Vertex(int end) const { return end == 1 ? start_ : end_; }
    Cpp_Edge* Next() const { return next_; }

private:
    friend class Cpp_EdgeList;
    Cpp_Edge* next_ = nullptr;
    Cpp_VERTEX* start_;
    Cpp_VERTEX* end_;
};

class Cpp_EdgeList {
public:
    Cpp_EdgeList() = default;
    ~Cpp_EdgeList() { Reset(); }
    Cpp_EdgeList(const Cpp_EdgeList&) = delete;
    Cpp_EdgeList& operator=(const Cpp_EdgeList&) = delete;

    bool AddEdge(Cpp_VERTEX* start, Cpp_VERTEX* end);
    void Reset();
    // Moves edges so that each edge's end is the next edge's start where possible.
    bool OrderAsChain();
    bool IsClosedChain() const;
    Cpp_Edge* First() const { return first_; }

private:
    Cpp_Edge* first_ = nullptr;
    Cpp_Edge* last_ = nullptr;
};

class Cpp_TriangleList {
public:
    class Exc_MemoryAllocationFailed {};

    Cpp_TriangleList() = default;
    // A list of a big triangulation: its triangles are made in a store of their own
    // (slot_pool.h), so that deleting them all, while they are all the store holds, gives the
    // store back at once instead of freeing them one by one.
    struct s_OwnStore {};
    explicit Cpp_TriangleList(s_OwnStore);
    // A list whose triangles are made in the store of `owner`, so that they may join it with
    // AppendTriangles and still go with it at once.
    struct s_StoreOf {
        const Cpp_TriangleList& owner;
    };
    explicit Cpp_TriangleList(s_StoreOf of);
    ~Cpp_TriangleList();
    Cpp_TriangleList(const Cpp_TriangleList&) = delete;
    Cpp_TriangleList& operator=(const Cpp_TriangleList&) = delete;

    Cpp_Triangle* First() const { return first_; }
    bool IsEmpty() const { return first_ == nullptr; }
    Cpp_Triangle* AddTriangle(Cpp_VERTEX* v1, Cpp_VERTEX* v2, Cpp_VERTEX* v3);
    // The same with the vertices' slot numbers (Cpp_VERTEX::SlotNumber).
    Cpp_Triangle* AddTriangleOfSlots(std::uint32_t v1, std::uint32_t v2, std::uint32_t v3);
    Cpp_Triangle* AddTriangleCopy(const Cpp_Triangle* t);
    Cpp_Triangle* AddTriangleWithNeighbours(Cpp_VERTEX* v1, Cpp_VERTEX* v2, Cpp_VERTEX* v3,
                                            Cpp_Triangle* n1, Cpp_Triangle* n2, Cpp_Triangle* n3);
    // other's triangles follow this list's last one; other becomes empty.
    void AppendTriangles(Cpp_TriangleList& other);
    // Clears the neighbours' slots naming any listed triangle, then frees them all.
    void DeleteTriangles(const std::vector<Cpp_Triangle*>& triangles);
    // The same for a few triangles, in time independent of the length of the list: a deleted
    // triangle's place in memory is taken by the triangle after it in the list, whose
    // neighbours then name it there. Only the last triangle of the list is found by a walk.
    // Pointers to other triangles than the neighbours' links are stale afterwards.
    void DeleteTrianglesLocally(std::vector<Cpp_Triangle*> triangles);
    // Every triangle freed; at once when the list has a store and holds every triangle in it.
    void DeleteAll();
    // Whether DeleteAll would give the store back at once.
    bool HoldsItsWholeStore() const;
    int CountTriangles() const { return count_; }
    Cpp_Triangle* GetLastTriangle() const { return last_; }

    // The triangle holding (x, y) by walking from start (null: the first triangle); null when
    // the list is empty, when the walk leaves the triangulation, or after as many steps as
    // there are triangles.
    Cpp_Triangle* LocateByWalking(Cpp_Triangle* start, double x, double y) const;
    // A triangle to walk to (x, y) from: of start (when given) and a few triangles spread over
    // the list (about the square root of their count, picked by one walk along it and kept
    // while they stay in the list), the one whose first corner is nearest the point. A walk
    // from there takes about as many steps as there are picked triangles, wherever the point.
    Cpp_Triangle* JumpStart(Cpp_Triangle* start, double x, double y) const;
    // Picks those triangles (again) now: once the list is made, while nothing waits on it, the
    // first query after an edit does not walk the whole list for them.
    void PickJumps() const;
    // The start triangle when it holds the point; otherwise the walk from a triangle near the
    // point (a jump start for the first few queries after a change, then a grid of start
    // triangles over the triangulation made for the many that follow), then for a point that
    // the walk did not find: null when it lies outside
    // the convex hull of the triangulation by more than the tolerance, else one scan of all
    // triangles.
    Cpp_Triangle* FindTriangleContaining(Cpp_Triangle* start, double x, double y) const;
    // The first triangle in list order that holds the point.
    Cpp_Triangle* FindByScan(double x, double y) const;
    // Forgets the cached hull and start grid of the triangulation (after vertices were moved
    // in place).
    void InvalidateBounds() const {
        hullValid_ = false;
        startsValid_ = false;
        queriesWithoutStarts_ = 0;
        triangulation_edits::Note();
    }

    // Puts triangles of the list, given by slot number, in the order of the list. The places
    // of the triangles along the list are made by one walk at the first call and then kept up
    // by appends and local deletions (4 bytes a triangle while they are kept), so that later
    // calls take time in the number of triangles given, not in the length of the list.
    void SortInListOrder(std::vector<int>& slots) const;
    // The walks along the list that made the places so far.
    int PlaceWalks() const { return placeWalks_; }
    // Lets go of the places; the next SortInListOrder walks again.
    void ForgetPlaces() const;
    // An empty list keeps its triangles' places from its first append on (a whole
    // triangulation making the list), so that no sort in list order has to walk it.
    void KeepPlacesFromEmpty() const;

private:
    Cpp_Triangle* Append(Cpp_Triangle* t);
    // A slot of the list's store for a new triangle (null when no memory can be had).
    void* NewSlot() const;
    // The list is empty: what it held in other stores is gone with it.
    void Emptied() { otherStores_ = false; }
    static void Free(Cpp_Triangle* t) { delete t; }
    // Frees a triangle of the list, which is no longer one to jump to.
    void Drop(Cpp_Triangle* t);
    // No triangle to jump to (the list went).
    void ForgetJumps() {
        jumps_.clear();
        jumpsPicked_ = 0;
    }
    void Changed() { InvalidateBounds(); }
    bool OutsideHull(double x, double y) const;
    // The walk of LocateByWalking; on leaving the triangulation (or after too many steps) it
    // returns null and gives the last triangle it was in.
    Cpp_Triangle* Walk(Cpp_Triangle* t, double x, double y, Cpp_Triangle*& last) const;
    void BuildStarts() const;
    Cpp_Triangle* StartNear(double x, double y) const;
    // The place of the triangle in slot `slot`, for places known; SetPlace is false when no
    // memory can be had for it.
    std::uint32_t PlaceAt(std::uint32_t slot) const {
        return places_[slot / kPlaceBlock][slot % kPlaceBlock];
    }
    bool SetPlace(std::uint32_t slot, std::uint32_t place) const;
    // A place after every place given, for a triangle appended; places forgotten when none
    // can be had.
    void PlaceAppended(const Cpp_Triangle* t);
    void MakePlaces() const;

    Cpp_Triangle* first_ = nullptr;
    Cpp_Triangle* last_ = nullptr;
    int count_ = 0;
    // The store the triangles are made in (0: the shared one), and whether triangles of other
    // stores may have joined the list.
    std::uint32_t store_ = 0;
    bool otherStores_ = false;
    mutable bool hullValid_ = false;
    mutable std::vector<double> hull_;  // per hull edge: unit normal x, y and offset
    mutable bool startsValid_ = false;
    // The queries since the last change: the grid of starts is made only for many of them (a
    // tooltip's query after each edit walks from a jump start instead).
    mutable int queriesWithoutStarts_ = 0;
    mutable std::vector<Cpp_Triangle*> starts_;  // row by row over the extents
    mutable int startColumns_ = 0, startRows_ = 0;
    mutable double startX0_ = 0.0, startY0_ = 0.0, startScaleX_ = 0.0, startScaleY_ = 0.0;
    // Places along the list by slot number, in blocks of slot numbers made as needed: growing
    // along the list, with gaps where triangles went. Known or forgotten as a whole.
    static constexpr std::uint32_t kPlaceBlock = 256;
    mutable std::vector<std::unique_ptr<std::uint32_t[]>> places_;
    mutable bool placesKnown_ = false;
    mutable std::uint32_t nextPlace_ = 0;
    mutable int placeWalks_ = 0;
    // The triangles JumpStart picks from, by slot number, with where their first corner was
    // when they were picked (a corner moved since makes a longer walk, not a wrong one), and
    // how many were picked.
    struct Jump {
        std::uint32_t slot;
        double x, y;
    };
    mutable std::vector<Jump> jumps_;
    mutable std::size_t jumpsPicked_ = 0;
};

// The vertex nearest (x, y): through the triangle found by walking from start (which becomes
// the caller's start when it was null), else over all vertices; null for no vertices.
Cpp_VERTEX* FindNearestVertex(double x, double y, Cpp_TriangleList& triangles,
                              Cpp_VertexList& vertices, Cpp_Triangle*& start);

// Within a catch: whether the exception handled says that the memory ran out while points,
// vertices or triangles were made (std::bad_alloc, a vertex or a triangle of a list that could not
// be allocated).
bool HandlingPointsOutOfMemory() noexcept;
