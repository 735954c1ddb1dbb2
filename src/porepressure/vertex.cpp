/*
 * Keeps points in linked lists of pool slots and derives one shared tolerance from the extents of
 * the registered lists. Appending a vertex either widens the extents at once or marks its list
 * changed and the cached tolerance invalid; the next query then walks the registry and measures
 * the changed lists. Edits of a list keep its links, count and removal counter in step and note an
 * edit of place, so that tables and pictures made from the vertices can tell they are out of date.
 * The registry, the extents and the cache belong together and are reset, set aside and put back as
 * one.
 */
#include "porepressure/vertex.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/text_exception.h"
#include "core/world_rect.h"
#include "platform/state_reset.h"
#include "porepressure/slot_pool.h"

namespace {

// The extents mean something only while computed is true; the zeros before that are no point of
// any list.
s_TriangulationTolerance g_tolerance;

void SetToleranceFromExtents() {
    // Half of width plus height is the mean side: a box of 300 by 100 gives 200 / 1000000 =
    // 0.0002. A single point gives 0.
    g_tolerance.tolerance =
        ((g_tolerance.xmax - g_tolerance.xmin) + (g_tolerance.ymax - g_tolerance.ymin)) * 0.5 /
        1000000.0;
    // The inline query reads the cache, so the copy must follow each change. The valid flag is
    // left alone: a cache that is out of date because of another list stays so.
    triangulation_detail::g_toleranceCache.tolerance = g_tolerance.tolerance;
}

// One point brought into the tolerance extents (already computed).
void ExtendToleranceExtents(double x, double y) {
    if (x < g_tolerance.xmin) g_tolerance.xmin = x;
    if (x > g_tolerance.xmax) g_tolerance.xmax = x;
    if (y < g_tolerance.ymin) g_tolerance.ymin = y;
    if (y > g_tolerance.ymax) g_tolerance.ymax = y;
    SetToleranceFromExtents();
}
Cpp_VertexList* g_registryFirst = nullptr;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Cpp_VERTEX

static_assert(sizeof(Cpp_VERTEX) == 48, "a vertex fills one slot of 48 bytes");

void* Cpp_VERTEX::operator new(std::size_t) { return SlotOf<Cpp_VERTEX>(); }

// Null from the pool makes the new expression yield null without running the constructor.
void* Cpp_VERTEX::operator new(std::size_t, const std::nothrow_t&) noexcept {
    return PoolOf<Cpp_VERTEX>().Get();
}

// Also frees the vertices that NewVertex constructs in a slot of a list's own store, so one plain
// delete serves for both kinds.
void Cpp_VERTEX::operator delete(void* p) noexcept { PoolOf<Cpp_VERTEX>().Put(p); }

namespace {
std::unordered_map<const Cpp_VERTEX*, Cpp_Triangle*>& TriangleLinks() {
    // Never destroyed, so a vertex that dies during program exit still finds a live map.
    static auto* links = new std::unordered_map<const Cpp_VERTEX*, Cpp_Triangle*>;
    return *links;
}
}  // namespace

Cpp_VERTEX::~Cpp_VERTEX() {
    // Entries are keyed by address. One left behind would be counted by CountTriangleLinks and
    // would share its key with a later vertex in the same slot.
    if (hasTriangleLink_) TriangleLinks().erase(this);
}

Cpp_Triangle* Cpp_VERTEX::TriangleLink() const {
    if (!hasTriangleLink_) return nullptr;
    const auto found = TriangleLinks().find(this);
    return found == TriangleLinks().end() ? nullptr : found->second;
}

void Cpp_VERTEX::SetTriangleLink(Cpp_Triangle* t) {
    // The flag and the map entry change together; the destructor and TriangleLink skip the map
    // when the flag is off.
    hasTriangleLink_ = t != nullptr;
    if (t)
        TriangleLinks()[this] = t;
    else
        TriangleLinks().erase(this);
}

std::size_t Cpp_VERTEX::CountTriangleLinks() { return TriangleLinks().size(); }

double Cpp_VERTEX::DistanceTo(double x, double y) const {
    return std::sqrt((x_ - x) * (x_ - x) + (y_ - y) * (y_ - y));
}

double Cpp_VERTEX::DistanceToSegment(const Cpp_VERTEX* a, const Cpp_VERTEX* b) const {
    const double dx = b->x_ - a->x_;
    const double dy = b->y_ - a->y_;
    const double len2 = dx * dx + dy * dy;
    // A zero length would make the division below meaningless.
    if (len2 == 0.0) return DistanceTo(a->x_, a->y_);
    // Position of the perpendicular foot as a fraction of the way from a to b. With a (0,0), b
    // (10,0) and this vertex at (13,4), t is 130 / 100 = 1.3, beyond b, so the distance is that to
    // b: 5.
    const double t = ((x_ - a->x_) * dx + (y_ - a->y_) * dy) / len2;
    if (t < 0.0) return DistanceTo(a->x_, a->y_);
    if (t > 1.0) return DistanceTo(b->x_, b->y_);
    return DistanceTo(a->x_ + t * dx, a->y_ + t * dy);
}

bool Cpp_VERTEX::IsAt(double x, double y) const {
    const double tol = GetTriangulationTolerance();
    // Tests a square around the vertex, not a circle, with its border included: an offset of the
    // full tolerance in both x and y still matches.
    return tol >= std::fabs(x_ - x) && tol >= std::fabs(y_ - y);
}

// ---------------------------------------------------------------------------------------------
// Cpp_VertexList

std::uint64_t Cpp_VertexList::FirstRemovalCount() {
    // 2^32 removals apart: no list removes that many.
    static std::uint64_t next = 0;
    // The first list starts at 4294967296 and the second at 8589934592.
    next += std::uint64_t{1} << 32;
    return next;
}

Cpp_VertexList::Cpp_VertexList(s_OwnStore) : store_(PoolOf<Cpp_VERTEX>().NewStore()) {}

Cpp_VertexList::~Cpp_VertexList() {
    // Unregister first, or the registry would keep a pointer to a dead list. The vertices must go
    // before their store is released.
    if (registered_) VertexListRegistry::Remove(this);
    DeleteAllVertices();
    PoolOf<Cpp_VERTEX>().Release(store_);
}

Cpp_VERTEX* Cpp_VertexList::NewVertex(int number, double x, double y, double value) const {
    void* slot = PoolOf<Cpp_VERTEX>().Get(store_);
    // The class's own operator new hides the placement form, hence the global one. Store 0 is the
    // shared store.
    return slot ? ::new (slot) Cpp_VERTEX(number, x, y, value) : nullptr;
}

Cpp_VERTEX* Cpp_VertexList::AddVertex(int number, double x, double y, double value) {
    Cpp_VERTEX* v = NewVertex(number, x, y, value);
    // Thrown before the list is touched, so a failed allocation leaves it as it was.
    if (!v) throw Exc_MemoryAllocationFailed();
    return Append(v);
}

Cpp_VERTEX* Cpp_VertexList::AddVertexWithValue(int number, double x, double y, double value) {
    Cpp_VERTEX* v = NewVertex(number, x, y, value);
    if (!v) throw Cpp_TextException("EXCEPTION: Cpp_VERTEX allocation failed");
    return Append(v);
}

// Once a vertex of another store has joined, the answer stays false until the list is emptied,
// even if that vertex has left again; the vertices are then freed one by one.
bool Cpp_VertexList::HoldsItsWholeStore() const {
    // Every vertex of the list is of its store, and there are as many as the store has in
    // use: they are the same vertices.
    return store_ != 0 && !otherStores_ && count_ > 0 &&
           PoolOf<Cpp_VERTEX>().Live(store_) == count_;
}

Cpp_VERTEX* Cpp_VertexList::Append(Cpp_VERTEX* v) {
    ++count_;
    v->LinkBack(last_);
    if (last_) {
        last_->LinkNext(v);
    } else {
        first_ = v;
        // Setting a back link notes no edit, and there is no earlier vertex whose next link would
        // do it.
        triangulation_edits::NotePlace();  // the first vertex of the list
    }
    last_ = v;
    // A registered list whose vertices are all in the tolerance extents brings in the new one
    // alone: the extents only grow, so the whole list would add nothing else.
    if (!changed_ && !extentsStale_ && registered_ && g_tolerance.computed) {
        // If the cache was valid it stays valid with the new tolerance, so adding points one by
        // one does not measure the whole list each time.
        ExtendToleranceExtents(v->x_, v->y_);
        return v;
    }
    // Also reached for an unregistered list: the mark stays on it, while the recomputation visits
    // registered lists only.
    changed_ = true;
    MarkToleranceDirty();
    return v;
}

void Cpp_VertexList::DeleteAllVertices() {
    if (HoldsItsWholeStore()) {
        // What a vertex undoes when it goes, for all of them: the links of the store's
        // vertices that have one.
        auto& links = TriangleLinks();
        // The map holds the links of vertices in other stores too, and those must survive.
        if (!links.empty())
            std::erase_if(links, [this](const auto& link) {
                return SlotPool<sizeof(Cpp_VERTEX)>::StoreOf(link.first) == store_;
            });
        PoolOf<Cpp_VERTEX>().FreeStore(store_);
    } else {
        Cpp_VERTEX* v = first_;
        // A list closed into a ring stops where it started.
        while (v) {
            // Read before the delete, as the link lives in the vertex. In a ring, first_ is by
            // then freed and serves only as an address to compare.
            Cpp_VERTEX* next = v->Next();
            delete v;
            v = (next == first_) ? nullptr : next;
        }
    }
    first_ = last_ = nullptr;
    Emptied();
    // One step however many vertices went: the counter tells that something was removed, not how
    // much.
    ++removals_;
    triangulation_edits::NotePlace();
}

// previous must be the true predecessor, null exactly when v is first. The vertex is not freed, so
// the caller can delete it or link it into another list.
void Cpp_VertexList::Unlink(Cpp_VERTEX* v, Cpp_VERTEX* previous) {
    ++removals_;
    --count_;
    Cpp_VERTEX* next = v->Next();
    if (previous)
        previous->LinkNext(next);
    else
        first_ = next;
    if (next) next->LinkBack(previous);
    if (last_ == v) last_ = previous;
    v->LinkNext(nullptr);
    v->LinkBack(nullptr);
    if (!first_) Emptied();
}

bool Cpp_VertexList::RemoveVertex(Cpp_VERTEX*& v) {
    // The back link, when it is right, finds the predecessor at once.
    if (v && (v == first_ ? v->Back() == nullptr : v->Back() && v->Back()->Next() == v)) {
        Unlink(v, v->Back());
        delete v;
        v = nullptr;
        return true;
    }
    // Reached when the back link does not fit or v is null. This walk needs only the forward links
    // and finds the predecessor itself; a null v matches nothing and gives false.
    Cpp_VERTEX* previous = nullptr;
    for (Cpp_VERTEX* p = first_; p; previous = p, p = p->Next()) {
        if (p == v) {
            Unlink(p, previous);
            delete p;
            v = nullptr;
            return true;
        }
    }
    return false;
}

bool Cpp_VertexList::RemoveDuplicateVertices(bool mergeEqual) {
    // The result is that of comparing every vertex with every later one in list order, found
    // here by sorting: within each group of equal coordinates the first member is compared with
    // the later ones; the scan stops at the earliest failing pair (by the position of its first
    // member), and only the groups before it, and the equal members before the failing one in
    // its own group, lose their later members.
    std::vector<Cpp_VERTEX*> order;
    for (Cpp_VERTEX* v = first_; v; v = v->Next()) order.push_back(v);
    const std::size_t n = order.size();
    if (n < 2) return true;
    std::vector<std::size_t> idx(n);
    for (std::size_t i = 0; i < n; ++i) idx[i] = i;
    // Equal points become neighbours, and the position as last key puts the earliest of them first
    // in its run.
    std::sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
        const Cpp_VERTEX* va = order[a];
        const Cpp_VERTEX* vb = order[b];
        if (va->x_ != vb->x_) return va->x_ < vb->x_;
        if (va->y_ != vb->y_) return va->y_ < vb->y_;
        return a < b;
    });
    struct Group {
        std::size_t firstPos;
        std::size_t begin, end;  // range in idx
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i + 1;
        while (j < n && order[idx[j]]->x_ == order[idx[i]]->x_ &&
               order[idx[j]]->y_ == order[idx[i]]->y_)
            ++j;
        // For points A B A C B the groups are A at positions 0 and 2 and B at 1 and 4; C stands
        // alone and makes none.
        if (j - i > 1) groups.push_back({idx[i], i, j});
        i = j;
    }
    if (groups.empty()) return true;
    // The groups come out in coordinate order, but the scan must meet them in list order to stop
    // at the right pair.
    std::sort(groups.begin(), groups.end(),
              [](const Group& a, const Group& b) { return a.firstPos < b.firstPos; });

    std::vector<char> drop(n, 0);
    bool ok = true;
    for (const Group& g : groups) {
        const Cpp_VERTEX* head = order[idx[g.begin]];
        // Each member is compared with the head, not with its neighbour. Values 5, 5, 7 at one
        // place: the second is marked for dropping, the third ends the scan with false.
        for (std::size_t k = g.begin + 1; k < g.end; ++k) {
            const Cpp_VERTEX* other = order[idx[k]];
            if (!mergeEqual || other->value_ != head->value_) {
                ok = false;
                break;
            }
            drop[idx[k]] = 1;
        }
        if (!ok) break;
    }
    Cpp_VERTEX* previous = nullptr;
    // The links are rebuilt from the array, also after a failed scan, so what was marked before
    // the failure still goes. A group's head is never dropped, so the list cannot become empty
    // here.
    first_ = last_ = nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        Cpp_VERTEX* v = order[i];
        if (drop[i]) {
            ++removals_;
            --count_;
            delete v;
            continue;
        }
        v->LinkBack(previous);
        v->LinkNext(nullptr);
        if (previous)
            previous->LinkNext(v);
        else
            first_ = v;
        previous = v;
    }
    last_ = previous;
    return ok;
}

void Cpp_VertexList::MoveVertexTo(Cpp_VERTEX*& v, Cpp_VertexList& dest) {
    Cpp_VERTEX* vertex = v;
    // The back link is taken as the predecessor without a check; after edits that leave back links
    // wrong, RebuildBackLinks has to run first.
    Unlink(vertex, vertex->Back());
    ++dest.count_;
    // dest can no longer be freed by giving back its store alone.
    if (SlotPool<sizeof(Cpp_VERTEX)>::StoreOf(vertex) != dest.store_) dest.otherStores_ = true;
    vertex->LinkNext(dest.first_);
    vertex->LinkBack(nullptr);
    if (dest.first_)
        dest.first_->LinkBack(vertex);
    else
        dest.last_ = vertex;
    dest.first_ = vertex;
}

void Cpp_VertexList::AppendList(Cpp_VertexList& other) {
    if (!other.first_) return;
    // Both counters move: one list gained vertices in bulk, the other lost its own, and positions
    // noted for either no longer hold.
    ++removals_;
    ++other.removals_;
    count_ += other.count_;
    if (other.otherStores_ || other.store_ != store_) otherStores_ = true;
    other.first_->LinkBack(last_);
    if (last_)
        last_->LinkNext(other.first_);
    else
        first_ = other.first_;
    triangulation_edits::NotePlace();  // the other list's vertices are in this one now
    last_ = other.last_;
    // Ownership has passed to this list; without this, both would free the same vertices.
    other.first_ = other.last_ = nullptr;
    other.Emptied();
}

void Cpp_VertexList::RebuildBackLinks() {
    Cpp_VERTEX* previous = nullptr;
    for (Cpp_VERTEX* v = first_; v; previous = v, v = v->Next()) {
        v->LinkBack(previous);
        // Stops after one round of a ring, which has no null end. The first vertex of a ring keeps
        // a null back link.
        if (v->Next() == first_) break;
    }
}

int Cpp_VertexList::CountRing() const {
    int count = 0;
    for (Cpp_VERTEX* v = first_; v; v = v->Next()) {
        ++count;
        if (v->Next() == first_) break;
    }
    return count;
}

Cpp_VERTEX* Cpp_VertexList::FindNearest(double x, double y) const {
    Cpp_VERTEX* best = nullptr;
    double bestDistance = 0.0;
    for (Cpp_VERTEX* v = first_; v; v = v->Next()) {
        const double d = v->DistanceTo(x, y);
        // The strict comparison keeps the earlier vertex on equal distances. An empty list gives
        // null.
        if (!best || d < bestDistance) {
            best = v;
            bestDistance = d;
        }
        if (v->Next() == first_) break;
    }
    return best;
}

void Cpp_VertexList::SelectValueComponent(bool useSecond) {
    // A vertex appended later starts with its first value, whatever was selected here.
    useSecond_ = useSecond;
    for (Cpp_VERTEX* v = first_; v; v = v->Next()) v->SetUseSecondValue(useSecond);
}

bool Cpp_VertexList::FindLowestAndHighest(Cpp_VERTEX*& highest, Cpp_VERTEX*& lowest) const {
    if (!first_) return false;
    highest = lowest = first_;
    for (Cpp_VERTEX* v = first_->Next(); v; v = v->Next()) {
        if (v->y_ < lowest->y_) lowest = v;
        if (v->y_ > highest->y_) highest = v;
    }
    return true;
}

bool Cpp_VertexList::GetExtents(double& xmin, double& ymin, double& xmax, double& ymax) const {
    Cpp_Extents extents;
    for (Cpp_VERTEX* v = first_; v; v = v->Next()) extents.Add(v->x_, v->y_);
    // Get returns both x bounds before the y bounds, unlike this method's own parameter order.
    return extents.Get(xmin, xmax, ymin, ymax);
}

bool Cpp_VertexList::GetValueRange(double& vmin, double& vmax, bool useSecond) const {
    if (!first_) return false;
    vmin = vmax = useSecond ? first_->value2_ : first_->value_;
    for (Cpp_VERTEX* v = first_->Next(); v; v = v->Next()) {
        const double value = useSecond ? v->value2_ : v->value_;
        // Both bounds start from the same value, so one below vmin can never be above vmax, and
        // the else is sound.
        if (value < vmin)
            vmin = value;
        else if (value > vmax)
            vmax = value;
    }
    return true;
}

bool Cpp_VertexList::AllCollinear() const {
    if (!first_ || !first_->Next() || !first_->Next()->Next()) return false;
    const Cpp_VERTEX* v1 = first_;
    const Cpp_VERTEX* v2 = first_->Next();
    // The ends of the line are sought along the axis on which the first two vertices differ more,
    // so that a steep line is not measured by its tiny spread in x.
    const bool alongX = std::fabs(v1->x_ - v2->x_) > std::fabs(v1->y_ - v2->y_);
    const Cpp_VERTEX* e1 = first_;
    const Cpp_VERTEX* e2 = first_;
    for (const Cpp_VERTEX* v = first_->Next(); v; v = v->Next()) {
        const double c = alongX ? v->x_ : v->y_;
        if (c < (alongX ? e1->x_ : e1->y_)) e1 = v;
        if (c > (alongX ? e2->x_ : e2->y_)) e2 = v;
    }
    const double length =
        std::sqrt((e2->x_ - e1->x_) * (e2->x_ - e1->x_) + (e2->y_ - e1->y_) * (e2->y_ - e1->y_));
    // Happens only when the first two vertices coincide and the rest share their y: a horizontal
    // line or a single point.
    if (length == 0.0) return true;
    // With the normal at unit length, the sum tested below is the distance from the line. For ends
    // (0,0) and (10,0) the normal is (0,1) and c is 0, so a vertex at (4,0.5) is 0.5 away.
    const double nx = -(e2->y_ - e1->y_) / length;
    const double ny = (e2->x_ - e1->x_) / length;
    const double c = -(nx * e1->x_ + ny * e1->y_);
    const double tol = GetTriangulationTolerance();
    for (const Cpp_VERTEX* v = first_; v; v = v->Next()) {
        if (v == e1 || v == e2) continue;
        if (std::fabs(nx * v->x_ + ny * v->y_ + c) > tol) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Registry and tolerance

void VertexListRegistry::Append(Cpp_VertexList* list) {
    list->registryNext_ = nullptr;
    if (!g_registryFirst) {
        g_registryFirst = list;
    } else {
        Cpp_VertexList* last = g_registryFirst;
        while (last->registryNext_) last = last->registryNext_;
        last->registryNext_ = list;
    }
    list->registered_ = true;
}

bool VertexListRegistry::Remove(Cpp_VertexList* list) {
    Cpp_VertexList* previous = nullptr;
    for (Cpp_VertexList* l = g_registryFirst; l; previous = l, l = l->registryNext_) {
        if (l == list) {
            if (previous)
                previous->registryNext_ = l->registryNext_;
            else
                g_registryFirst = l->registryNext_;
            list->registryNext_ = nullptr;
            list->registered_ = false;
            return true;
        }
    }
    return false;
}

void VertexListRegistry::Clear() { UnlinkChain(std::exchange(g_registryFirst, nullptr)); }

void VertexListRegistry::UnlinkChain(Cpp_VertexList* first) {
    for (Cpp_VertexList* l = first; l != nullptr;) {
        // Read before the link is cleared, or the rest of the chain would be lost.
        Cpp_VertexList* next = l->registryNext_;
        l->registryNext_ = nullptr;
        l->registered_ = false;
        l = next;
    }
}

void RegisterVertexList(Cpp_VertexList* list) {
    if (!list) return;
    // Appending a list that is still in the chain would clear its link and cut off those behind
    // it, or tie it to itself if it were last.
    if (list->IsRegistered()) VertexListRegistry::Remove(list);
    VertexListRegistry::Append(list);
    // A list registered with vertices brings its extents into the next tolerance query.
    if (!list->IsEmpty()) {
        list->SetChanged(true);
        MarkToleranceDirty();
    }
}

bool UnregisterVertexList(Cpp_VertexList* list) {
    return list ? VertexListRegistry::Remove(list) : false;
}

void Cpp_VertexList::NoteMovedVertex(const Cpp_VERTEX& v) {
    // Sets a flag only; the extents and the tolerance do not change here.
    if (!g_tolerance.computed || v.x_ < g_tolerance.xmin || v.x_ > g_tolerance.xmax ||
        v.y_ < g_tolerance.ymin || v.y_ > g_tolerance.ymax)
        extentsStale_ = true;
}

void UpdateToleranceExtents(Cpp_VertexList* list) {
    double xmin, ymin, xmax, ymax;
    // An empty list has no extents and must not bring the origin into the box.
    if (!list || !list->GetExtents(xmin, ymin, xmax, ymax)) return;
    list->extentsStale_ = false;
    // The first extents replace the initial zeros. Merged with them, points near x = 5000 would
    // give a box reaching back to 0 and far too large a tolerance.
    if (!g_tolerance.computed) {
        g_tolerance.xmin = xmin;
        g_tolerance.xmax = xmax;
        g_tolerance.ymin = ymin;
        g_tolerance.ymax = ymax;
        g_tolerance.computed = true;
    } else {
        if (xmin < g_tolerance.xmin) g_tolerance.xmin = xmin;
        if (xmax > g_tolerance.xmax) g_tolerance.xmax = xmax;
        if (ymin < g_tolerance.ymin) g_tolerance.ymin = ymin;
        if (ymax > g_tolerance.ymax) g_tolerance.ymax = ymax;
    }
    SetToleranceFromExtents();
}

namespace triangulation_detail {

ToleranceCache g_toleranceCache;

double RecomputeTolerance() {
    for (Cpp_VertexList* l = g_registryFirst; l; l = l->RegistryNext()) {
        if (l->IsChanged()) {
            UpdateToleranceExtents(l);
            l->SetChanged(false);
        }
    }
    g_toleranceCache.tolerance = g_tolerance.tolerance;
    // Until some list has had points the cache stays invalid: queries return 0 and walk the
    // registry again.
    g_toleranceCache.valid = g_tolerance.computed;
    return g_tolerance.tolerance;
}

}  // namespace triangulation_detail

void ResetTriangulationGlobals() {
    g_tolerance = s_TriangulationTolerance();
    triangulation_detail::g_toleranceCache = triangulation_detail::ToleranceCache();
    VertexListRegistry::Clear();
}
s_KeptTriangulationGlobals TakeTriangulationGlobals() {
    s_KeptTriangulationGlobals kept;
    // The head is taken before the reset, which would otherwise unregister the very lists to be
    // kept.
    kept.first = std::exchange(g_registryFirst, nullptr);
    kept.tolerance = g_tolerance;
    kept.cache = triangulation_detail::g_toleranceCache;
    ResetTriangulationGlobals();
    return kept;
}

void PutBackTriangulationGlobals(const s_KeptTriangulationGlobals& kept) {
    // Unregisters the lists that joined meanwhile; overwriting the head alone would leave them
    // marked as registered but in no chain.
    ResetTriangulationGlobals();
    g_registryFirst = kept.first;
    g_tolerance = kept.tolerance;
    triangulation_detail::g_toleranceCache = kept.cache;
    // Pictures kept for the triangulations read meanwhile are made again.
    triangulation_edits::NotePlace();
}

void DropKeptTriangulationGlobals(s_KeptTriangulationGlobals& kept) {
    // The kept head becomes null, so dropping the same record twice does nothing the second time.
    VertexListRegistry::UnlinkChain(std::exchange(kept.first, nullptr));
}

const platform::StateReset g_vertexReset(platform::ResetPhase::PorePressure,
                                         &ResetTriangulationGlobals);
