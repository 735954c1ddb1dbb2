#pragma once
// Vertices of the triangulation of interpolation points, the singly linked vertex lists that
// hold them, and the program-wide tolerance of every geometric test of the triangulation.
//
// The tolerance is one millionth of the mean side of the bounding box of all registered vertex
// lists. It only grows (deleting or moving vertices never shrinks it) until
// ResetTriangulationGlobals starts afresh for a new document or a file read.

#include <cstddef>
#include <cstdint>
#include <new>

#include "porepressure/slot_pool.h"

// A count of the edits of every triangulation in the program: a vertex moved or linked into a
// list, a triangle's corners or neighbours set, a triangle list changed. A picture made from a
// triangulation is up to date while the count is the one it was made at.
// Of those, the edits that move a vertex or link one into or out of a list are counted apart
// too: a table of where the vertices are is up to date while that count is the one it was made
// at, whatever values, flags or triangles were set since. The moves and the first values set are
// counted apart as well.
namespace triangulation_edits {
inline std::uint64_t g_count = 0;
inline std::uint64_t g_placeCount = 0;
inline std::uint64_t g_dataCount = 0;
inline void Note() { ++g_count; }
inline void NotePlace() {
    ++g_count;
    ++g_placeCount;
}
// A vertex moved or given its first value: an edit of the data it stands for.
inline void NoteData() { ++g_dataCount; }
inline std::uint64_t Count() { return g_count; }
inline std::uint64_t PlaceCount() { return g_placeCount; }
// The vertices moved or given a first value (the value stored): with a list's size and removal
// count, what the points of a triangulated set are made from is unchanged while it is.
inline std::uint64_t DataCount() { return g_dataCount; }
}  // namespace triangulation_edits

class Cpp_Triangle;

class Cpp_VERTEX final {
public:
    Cpp_VERTEX(int number, double x, double y, double value)
        : x_(x), y_(y), value_(value), number_(number) {}
    Cpp_VERTEX(const Cpp_VERTEX&) = delete;
    Cpp_VERTEX& operator=(const Cpp_VERTEX&) = delete;

    // Vertices made with new come from a pool of vertex slots (slot_pool.h); such a vertex
    // has a 32-bit slot number (0 for null), which is what the triangles and the vertex lists
    // keep of it. Only these vertices may go into a list or a triangle.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* p) noexcept;
    static Cpp_VERTEX* FromSlot(std::uint32_t slot) {
        return slot ? static_cast<Cpp_VERTEX*>(PoolOf<Cpp_VERTEX>().At(slot)) : nullptr;
    }
    static std::uint32_t SlotNumber(const Cpp_VERTEX* v) {
        return SlotPool<sizeof(Cpp_VERTEX)>::NumberOf(v);
    }

    // The value every consumer uses: the second value when selected, else the first.
    double Value() const { return (flags_ & 1u) ? value2_ : value_; }
    // Only a change of the choice is an edit: selecting the same value again changes no picture.
    void SetUseSecondValue(bool on) {
        if (on == UsesSecondValue()) return;
        flags_ = on ? (flags_ | 1u) : (flags_ & ~1u);
        triangulation_edits::Note();
    }
    bool UsesSecondValue() const { return (flags_ & 1u) != 0; }

    double X() const { return x_; }
    double Y() const { return y_; }
    void SetXY(double x, double y) {
        x_ = x;
        y_ = y;
        triangulation_edits::NotePlace();
        triangulation_edits::NoteData();
    }
    double FirstValue() const { return value_; }
    double SecondValue() const { return value2_; }
    void SetFirstValue(double v) {
        value_ = v;
        triangulation_edits::Note();
        triangulation_edits::NoteData();
    }
    // The second value (a pressure's total head) is shown and interpolated, never stored: it
    // counts as an edit of the triangulation, not of the data.
    void SetSecondValue(double v) {
        value2_ = v;
        triangulation_edits::Note();
    }
    int Number() const { return number_; }
    void SetNumber(int n) { number_ = n; }

    double DistanceTo(double x, double y) const;
    // Distance from the segment a-b: to the perpendicular foot when it lies on the segment,
    // else to the nearer end; a zero-length segment measures to its start.
    double DistanceToSegment(const Cpp_VERTEX* a, const Cpp_VERTEX* b) const;
    // Within the triangulation tolerance of (x, y) in both coordinates.
    bool IsAt(double x, double y) const;
    bool IsAtPoint(const Cpp_VERTEX& p) const { return IsAt(p.x_, p.y_); }

    Cpp_VERTEX* Next() const { return FromSlot(next_); }
    Cpp_VERTEX* Back() const { return FromSlot(back_); }
    // Set only while a hole of the triangulation is filled again: the triangle outside the
    // hole beyond the hole edge that starts at this vertex. Few vertices ever have one, so it
    // is kept beside the vertices, not in each.
    Cpp_Triangle* TriangleLink() const;
    void SetTriangleLink(Cpp_Triangle* t);
    // The vertices that have such a link now, in all lists.
    static std::size_t CountTriangleLinks();
    ~Cpp_VERTEX();

private:
    friend class Cpp_VertexList;
    void LinkNext(const Cpp_VERTEX* v) {
        next_ = SlotNumber(v);
        triangulation_edits::NotePlace();
    }
    void LinkBack(const Cpp_VERTEX* v) { back_ = SlotNumber(v); }

    double x_;
    double y_;
    double value_;
    double value2_ = 0.0;
    int number_;
    std::uint32_t next_ = 0;  // slot numbers of the neighbours in the list
    std::uint32_t back_ = 0;
    std::uint8_t flags_ = 0;
    bool hasTriangleLink_ = false;
};

class Cpp_VertexList {
public:
    class Exc_MemoryAllocationFailed {};

    Cpp_VertexList() = default;
    // A list of a big set of points: its vertices are made in a store of their own
    // (slot_pool.h), so that deleting them all, while they are all the store holds, gives the
    // store back at once instead of freeing them one by one.
    struct s_OwnStore {};
    explicit Cpp_VertexList(s_OwnStore);
    ~Cpp_VertexList();
    Cpp_VertexList(const Cpp_VertexList&) = delete;
    Cpp_VertexList& operator=(const Cpp_VertexList&) = delete;

    Cpp_VERTEX* First() const { return first_; }
    // The number of vertices, kept (a list closed into a ring: CountRing).
    std::size_t Size() const { return count_; }
    Cpp_VERTEX* Last() const { return last_; }
    bool IsEmpty() const { return first_ == nullptr; }

    // Appends a new vertex; marks the list changed and the tolerance dirty.
    Cpp_VERTEX* AddVertex(int number, double x, double y, double value);
    // The same, for points entered with the tool.
    Cpp_VERTEX* AddVertexWithValue(int number, double x, double y, double value);
    // Every vertex freed; at once when the list has a store and holds every vertex in it.
    void DeleteAllVertices();
    // Whether DeleteAllVertices would give the store back at once.
    bool HoldsItsWholeStore() const;
    // Unlinks and frees v and nulls the caller's pointer; false when v is not in the list.
    bool RemoveVertex(Cpp_VERTEX*& v);
    // Vertices at exactly equal x and y: the later one of an equal-valued pair is dropped when
    // mergeEqual; a pair with different values (or any pair without mergeEqual) stops the scan
    // with false, keeping what was removed before it in scan order.
    bool RemoveDuplicateVertices(bool mergeEqual);
    // Moves v to the head of dest in constant time (needs valid back links here).
    void MoveVertexTo(Cpp_VERTEX*& v, Cpp_VertexList& dest);
    // other's vertices follow this list's last one; other becomes empty.
    void AppendList(Cpp_VertexList& other);
    void RebuildBackLinks();
    // Number of vertices; also right for a list closed into a ring.
    int CountRing() const;
    Cpp_VERTEX* FindNearest(double x, double y) const;
    void SelectValueComponent(bool useSecond);
    bool UsesSecondValue() const { return useSecond_; }
    // The vertices with the largest and the smallest y (the earlier one on ties).
    bool FindLowestAndHighest(Cpp_VERTEX*& highest, Cpp_VERTEX*& lowest) const;
    bool GetExtents(double& xmin, double& ymin, double& xmax, double& ymax) const;
    bool GetValueRange(double& vmin, double& vmax, bool useSecond) const;
    // True when three or more vertices lie on one line within the tolerance.
    bool AllCollinear() const;
    bool IsChanged() const { return changed_; }
    void SetChanged(bool on) { changed_ = on; }
    // A vertex of the list moved: where it may lie outside the tolerance extents, the next
    // vertex appended brings in the whole list again.
    void NoteMovedVertex(const Cpp_VERTEX& v);
    bool IsRegistered() const { return registered_; }
    Cpp_VertexList* RegistryNext() const { return registryNext_; }
    // Counts the vertices taken out of the list in any way (removed, merged, moved, all
    // deleted) and the lists appended to it: an owner that numbers the vertices learns from it
    // whether an edit changed more than the vertex it meant to. Each list counts from a start
    // of its own, so that the count of one list is never that of another (a record of a vertex
    // that keeps the count it saw knows the vertex is still in its list while the count is
    // unchanged, even when the list was since replaced by another at the same address).
    std::uint64_t RemovalCount() const { return removals_; }

private:
    friend struct VertexListRegistry;
    friend void UpdateToleranceExtents(Cpp_VertexList* list);
    // Links a new vertex after the last one and marks the list changed.
    Cpp_VERTEX* Append(Cpp_VERTEX* v);
    // A new vertex in the list's store; null when no memory can be had.
    Cpp_VERTEX* NewVertex(int number, double x, double y, double value) const;
    void Unlink(Cpp_VERTEX* v, Cpp_VERTEX* previous);
    // The list is empty: what it held of other stores is gone with it.
    void Emptied() {
        count_ = 0;
        otherStores_ = false;
    }

    Cpp_VertexList* registryNext_ = nullptr;
    bool registered_ = false;
    Cpp_VERTEX* first_ = nullptr;
    Cpp_VERTEX* last_ = nullptr;
    bool changed_ = false;
    bool extentsStale_ = false;  // a vertex moved maybe outside the tolerance extents
    bool useSecond_ = false;
    std::uint64_t removals_ = FirstRemovalCount();
    static std::uint64_t FirstRemovalCount();
    // The vertices linked, the store they are made in (0: the shared one), and whether
    // vertices of other stores may have joined the list.
    std::size_t count_ = 0;
    std::uint32_t store_ = 0;
    bool otherStores_ = false;
};

// The registry of the vertex lists whose extents make the tolerance (it does not own them).
struct VertexListRegistry {
    static void Append(Cpp_VertexList* list);
    static bool Remove(Cpp_VertexList* list);
    static void Clear();
    // Unregisters every list of the chain that starts there.
    static void UnlinkChain(Cpp_VertexList* first);
};

void RegisterVertexList(Cpp_VertexList* list);
bool UnregisterVertexList(Cpp_VertexList* list);
// Widens the tolerance extents with the list's extents and recomputes the tolerance.
void UpdateToleranceExtents(Cpp_VertexList* list);

namespace triangulation_detail {
// The tolerance as last computed; valid while no vertex was added since.
struct ToleranceCache {
    bool valid = false;
    double tolerance = 0.0;
};
extern ToleranceCache g_toleranceCache;
double RecomputeTolerance();
}  // namespace triangulation_detail

inline void MarkToleranceDirty() { triangulation_detail::g_toleranceCache.valid = false; }
// Every geometric test asks for it, so the usual case is one flag test.
inline double GetTriangulationTolerance() {
    const auto& cache = triangulation_detail::g_toleranceCache;
    return cache.valid ? cache.tolerance : triangulation_detail::RecomputeTolerance();
}
void ResetTriangulationGlobals();

// The registry and the tolerance of the problem open now, taken aside while another file is
// read: the program starts afresh as after ResetTriangulationGlobals, and the kept lists stay
// registered with one another. Put back (the registry there now is cleared first) when that
// read fails; dropped (the kept lists unregistered) before their data sets are deleted.
// The tolerance the triangulations share: made from the extents of the points read.
struct s_TriangulationTolerance {
    bool computed = false;
    double tolerance = 0.0;
    double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
};
struct s_KeptTriangulationGlobals {
    Cpp_VertexList* first = nullptr;
    s_TriangulationTolerance tolerance;
    triangulation_detail::ToleranceCache cache;
};
s_KeptTriangulationGlobals TakeTriangulationGlobals();
void PutBackTriangulationGlobals(const s_KeptTriangulationGlobals& kept);
void DropKeptTriangulationGlobals(s_KeptTriangulationGlobals& kept);
