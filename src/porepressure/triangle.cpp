#include "porepressure/triangle.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <sys/mman.h>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "porepressure/exact_predicates.h"
#include "porepressure/slot_pool.h"

// ---------------------------------------------------------------------------------------------
// Cpp_Triangle

int Cpp_Triangle::NextIndex(int i) {
    const int r = i % 3 + 1;
    if (r < 1 || r > 3) throw Exc_BadVertexIndex();
    return r;
}

int Cpp_Triangle::PreviousIndex(int i) {
    const int r = (i + 1) % 3 + 1;
    if (r < 1 || r > 3) throw Exc_BadVertexIndex();
    return r;
}

int Cpp_Triangle::IndexOfVertex(const Cpp_VERTEX* v) const {
    for (int i = 0; i < 3; ++i)
        if (V(i) == v) return i + 1;
    throw Exc_BadVertexIndex();
}

int Cpp_Triangle::IndexOfNeighbour(const Cpp_Triangle* other) const {
    if (other) {
        for (int i = 0; i < 3; ++i)
            if (FromSlot(other->n_[i]) == this) return i + 1;
    }
    throw Exc_AdjacentTriangleMissing();
}

double Cpp_Triangle::ClockwiseArea() const {
    const double x1 = V(0)->X(), y1 = V(0)->Y();
    const double x2 = V(1)->X(), y2 = V(1)->Y();
    const double x3 = V(2)->X(), y3 = V(2)->Y();
    return -0.5 * ((x1 * y2 - x2 * y1) + (x2 * y3 - x3 * y2) + (x3 * y1 - x1 * y3));
}

void Cpp_Triangle::Centroid(double& x, double& y) const {
    x = (V(0)->X() + V(1)->X() + V(2)->X()) / 3.0;
    y = (V(0)->Y() + V(1)->Y() + V(2)->Y()) / 3.0;
}

void Cpp_Triangle::Circumcircle(double& cx, double& cy, double& r2, bool& failed) const {
    const double x1 = V(0)->X(), y1 = V(0)->Y();
    const double x2 = V(1)->X(), y2 = V(1)->Y();
    const double x3 = V(2)->X(), y3 = V(2)->Y();
    const double d = (y3 - y1) * (x2 - x1) - (x3 - x1) * (y2 - y1);
    if (d == 0.0) {
        failed = true;
        return;
    }
    const double p = ((x1 + x2) * (x2 - x1) + (y1 + y2) * (y2 - y1)) / 2.0;
    const double q = ((x3 + x1) * (x3 - x1) + (y3 + y1) * (y3 - y1)) / 2.0;
    cx = ((y3 - y1) * p - (y2 - y1) * q) / d;
    cy = ((x2 - x1) * q - (x3 - x1) * p) / d;
    r2 = (x1 - cx) * (x1 - cx) + (y1 - cy) * (y1 - cy);
    failed = false;
}

namespace {

// The side test as specified: signed distances from the edge line through its unit normal.
bool SideTestExact(const Cpp_VERTEX* a, const Cpp_VERTEX* b, const Cpp_VERTEX* r, double x,
                   double y, double tol) {
    const double ex = b->X() - a->X();
    const double ey = b->Y() - a->Y();
    const double length = std::sqrt(ex * ex + ey * ey);
    if (length <= tol) return a->IsAt(x, y);
    const double nx = -ey / length;
    const double ny = ex / length;
    const double c = -(nx * a->X() + ny * a->Y());
    const double dp = nx * x + ny * y + c;
    if (std::fabs(dp) <= tol) return true;
    const double dk = nx * r->X() + ny * r->Y() + c;
    return (dp < 0.0 && dk < 0.0) || (dp > 0.0 && dk > 0.0);
}

// The same answer without square roots wherever the point and the reference vertex are clear
// of the tolerance band by more than any rounding; the exact form decides the rest.
inline bool SideTest(const Cpp_VERTEX* a, const Cpp_VERTEX* b, const Cpp_VERTEX* r, double x,
                     double y, double tol) {
    const double ax = a->X(), ay = a->Y();
    const double ex = b->X() - ax;
    const double ey = b->Y() - ay;
    const double l2 = ex * ex + ey * ey;
    const double scale = std::fabs(ax) + std::fabs(ay) + std::fabs(x) + std::fabs(y) +
                         std::fabs(r->X()) + std::fabs(r->Y()) + std::fabs(b->X()) +
                         std::fabs(b->Y());
    const double margin = 1e-6 * tol + 1e-12 * scale;
    const double band = tol + margin;
    const double crossP = ex * (y - ay) - ey * (x - ax);
    const double crossK = ex * (r->Y() - ay) - ey * (r->X() - ax);
    if (l2 > band * band && crossP * crossP > l2 * band * band &&
        crossK * crossK > l2 * margin * margin)
        return (crossP < 0.0 && crossK < 0.0) || (crossP > 0.0 && crossK > 0.0);
    return SideTestExact(a, b, r, x, y, tol);
}

}  // namespace

bool PointOnInnerSide(const Cpp_VERTEX* a, const Cpp_VERTEX* b, const Cpp_VERTEX* r, double x,
                      double y) {
    return SideTest(a, b, r, x, y, GetTriangulationTolerance());
}

bool Cpp_Triangle::IsOnInnerSide(short i, short j, short k, double x, double y) const {
    return SideTest(V(Slot(i)), V(Slot(j)), V(Slot(k)), x, y, GetTriangulationTolerance());
}

bool Cpp_Triangle::Contains(double x, double y) const {
    const double tol = GetTriangulationTolerance();
    const Cpp_VERTEX* a = V(0);
    const Cpp_VERTEX* b = V(1);
    const Cpp_VERTEX* c = V(2);
    return SideTest(a, b, c, x, y, tol) && SideTest(b, c, a, x, y, tol) &&
           SideTest(c, a, b, x, y, tol);
}

Cpp_VERTEX* Cpp_Triangle::NearestVertex(double x, double y) const {
    Cpp_VERTEX* best = Cpp_VERTEX::FromSlot(v_[0]);
    double bestDistance = best->DistanceTo(x, y);
    for (int i = 1; i < 3; ++i) {
        Cpp_VERTEX* v = Cpp_VERTEX::FromSlot(v_[i]);
        const double d = v->DistanceTo(x, y);
        if (d < bestDistance) {
            best = v;
            bestDistance = d;
        }
    }
    return best;
}

void Cpp_Triangle::PlaneCoefficients(double& a, double& b, double& c, double& d,
                                     bool useSecond) const {
    const double x1 = V(0)->X(), y1 = V(0)->Y();
    const double x2 = V(1)->X(), y2 = V(1)->Y();
    const double x3 = V(2)->X(), y3 = V(2)->Y();
    const double z1 = useSecond ? V(0)->SecondValue() : V(0)->FirstValue();
    const double z2 = useSecond ? V(1)->SecondValue() : V(1)->FirstValue();
    const double z3 = useSecond ? V(2)->SecondValue() : V(2)->FirstValue();
    a = -((z3 - z1) * y2 + (z2 - z3) * y1 + (z1 - z2) * y3);
    b = -((x2 - x3) * z1 + (x3 - x1) * z2 + (x1 - x2) * z3);
    c = -((y2 - y3) * x1 + (y3 - y1) * x2 + (y1 - y2) * x3);
    d = -a * x1 - b * y1 - c * z1;
}

namespace {

// The order that settles exact ties of the circle test: by x + y, then y, then x. Giving the
// first point of four co-circular ones the diagonal through it is the same as lowering every
// point by an infinitesimal amount that shrinks along this order, so every tie of every
// quadrilateral is decided as one consistent perturbation would decide it: no sequence of swaps
// comes back to a triangulation it has left, and the result does not depend on the order of
// insertion. For a rectangle with sides parallel to the axes the first point is the lower left
// corner, so the diagonal from lower left to upper right is kept.
inline bool TieOrderBefore(const CirclePoint& a, const CirclePoint& b) {
    const double sa = a.x + a.y, sb = b.x + b.y;
    if (sa != sb) return sa < sb;
    if (a.y != b.y) return a.y < b.y;
    return a.x < b.x;
}

inline double Cross(const CirclePoint& a, const CirclePoint& b, const CirclePoint& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

inline double Length(const CirclePoint& a, const CirclePoint& b) {
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

// Four points q (in tie order) of which q[d1], q[d2] are one diagonal's ends and the other two
// the other diagonal's: within the tolerance of one circle seen from each of the four triangles
// (|det| is twice the triangle's area times r^2 - d^2, with the largest distance of the four in
// place of r + d), and a rectangle within ten tolerances (equal diagonals with one midpoint).
// Computed in tie order, so that both diagonals of one quadrilateral see the same numbers.
bool IsCoCircularRectangle(const CirclePoint q[4], int d1, int d2, double det, double tol) {
    const double area =
        std::min({std::fabs(Cross(q[0], q[1], q[2])), std::fabs(Cross(q[0], q[1], q[3])),
                  std::fabs(Cross(q[0], q[2], q[3])), std::fabs(Cross(q[1], q[2], q[3]))});
    double d2max = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const double dx = q[i].x - q[j].x, dy = q[i].y - q[j].y;
            d2max = std::max(d2max, dx * dx + dy * dy);
        }
    if (std::fabs(det) > tol * area * std::sqrt(d2max)) return false;
    if (d1 > d2) std::swap(d1, d2);
    int o1 = -1, o2 = -1;
    for (int i = 0; i < 4; ++i)
        if (i != d1 && i != d2) (o1 < 0 ? o1 : o2) = i;
    // The diagonal through q[0] first.
    if (d1 != 0) {
        std::swap(d1, o1);
        std::swap(d2, o2);
    }
    const double e = 10.0 * tol;
    const double mx = (q[d1].x + q[d2].x) - (q[o1].x + q[o2].x);
    const double my = (q[d1].y + q[d2].y) - (q[o1].y + q[o2].y);
    return std::fabs(Length(q[d1], q[d2]) - Length(q[o1], q[o2])) < e &&
           std::sqrt(mx * mx + my * my) < 2.0 * e;
}

}  // namespace

bool PointInCircleOrTie(const CirclePoint& t1, const CirclePoint& t2, const CirclePoint& t3,
                        const CirclePoint& p, int r, double tol) {
    return PointInCircleOrTie(t1, t2, t3, p, r, tol,
                              exact::Orientation(t1.x, t1.y, t2.x, t2.y, t3.x, t3.y));
}

bool PointInCircleOrTie(const CirclePoint& t1, const CirclePoint& t2, const CirclePoint& t3,
                        const CirclePoint& p, int r, double tol, int orientation) {
    if (orientation == 0) return true;
    const int far = CircleTestFarFromTie(t1, t2, t3, p, tol, orientation);
    return far != 0 ? far > 0 : PointInCircleNearTie(t1, t2, t3, p, r, tol, orientation);
}

bool PointInCircleNearTie(const CirclePoint& t1, const CirclePoint& t2, const CirclePoint& t3,
                          const CirclePoint& p, int r, double tol, int orientation) {
    if (orientation == 0) return true;
    // The four points in tie order (index 3 is p), with the parity of the permutation.
    CirclePoint q[4] = {t1, t2, t3, p};
    int index[4] = {0, 1, 2, 3};
    int parity = 1;
    for (int i = 1; i < 4; ++i)
        for (int j = i; j > 0 && TieOrderBefore(q[j], q[j - 1]); --j) {
            std::swap(q[j], q[j - 1]);
            std::swap(index[j], index[j - 1]);
            parity = -parity;
        }
    const bool firstOnNewDiagonal = index[0] == 3 || index[0] == r - 1;
    // The corners of a rectangle with sides parallel to the axes (a cell of a grid) lie on one
    // circle exactly, whatever the tolerance: lower left, the two others, upper right.
    if (q[0].x != q[3].x && q[0].y != q[3].y &&
        ((q[1].x == q[3].x && q[1].y == q[0].y && q[2].x == q[0].x && q[2].y == q[3].y) ||
         (q[1].x == q[0].x && q[1].y == q[3].y && q[2].x == q[3].x && q[2].y == q[0].y)))
        return firstOnNewDiagonal;
    double bound = 0.0;
    const double det = exact::InCircleApprox(q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y, q[3].x,
                                             q[3].y, bound);
    const int sign = std::fabs(det) > bound ? (det > 0.0 ? 1 : -1)
                                            : exact::InCircle(q[0].x, q[0].y, q[1].x, q[1].y,
                                                              q[2].x, q[2].y, q[3].x, q[3].y);
    // On one circle exactly, or a rectangle within the tolerance of its circle.
    if (sign == 0) return firstOnNewDiagonal;
    if (tol > 0.0) {
        int d1 = 0, d2 = 0;
        for (int i = 0; i < 4; ++i) {
            if (index[i] == 3) d1 = i;
            if (index[i] == r - 1) d2 = i;
        }
        if (IsCoCircularRectangle(q, d1, d2, det, tol)) return firstOnNewDiagonal;
    }
    return sign * parity * orientation > 0;
}

bool PointInCircleOrTie(const Cpp_VERTEX* t1, const Cpp_VERTEX* t2, const Cpp_VERTEX* t3,
                        const Cpp_VERTEX* p, const Cpp_VERTEX* r, double tol) {
    const int which = r == t1 ? 1 : (r == t2 ? 2 : 3);
    return PointInCircleOrTie({t1->X(), t1->Y()}, {t2->X(), t2->Y()}, {t3->X(), t3->Y()},
                              {p->X(), p->Y()}, which, tol);
}

bool Cpp_Triangle::NeedsSwap(Cpp_Triangle* a, Cpp_Triangle* b, int opposite) {
    const Cpp_VERTEX* p = b->Vertex(static_cast<short>(opposite));
    const int iA = b->IndexOfNeighbour(a);
    const Cpp_VERTEX* r = a->Vertex(static_cast<short>(PreviousIndex(iA)));
    return PointInCircleOrTie(a->V(0), a->V(1), a->V(2), p, r, GetTriangulationTolerance());
}

// ---------------------------------------------------------------------------------------------
// Cpp_EdgeList

bool Cpp_EdgeList::AddEdge(Cpp_VERTEX* start, Cpp_VERTEX* end) {
    Cpp_Edge* e = new (std::nothrow) Cpp_Edge(start, end);
    if (!e) return false;
    if (last_)
        last_->next_ = e;
    else
        first_ = e;
    last_ = e;
    return true;
}

void Cpp_EdgeList::Reset() {
    Cpp_Edge* e = first_;
    while (e) {
        Cpp_Edge* next = e->next_;
        delete e;
        e = next;
    }
    first_ = last_ = nullptr;
}

bool Cpp_EdgeList::OrderAsChain() {
    for (Cpp_Edge* e = first_; e && e->next_; e = e->next_) {
        Cpp_Edge* previous = e;
        Cpp_Edge* found = nullptr;
        for (Cpp_Edge* f = e->next_; f; previous = f, f = f->next_) {
            if (f->start_ == e->end_) {
                found = f;
                break;
            }
        }
        if (!found || found == e->next_) continue;
        // Unlink found (previous is its predecessor) and put it after e.
        previous->next_ = found->next_;
        if (last_ == found) last_ = previous;
        found->next_ = e->next_;
        e->next_ = found;
    }
    return true;
}

bool Cpp_EdgeList::IsClosedChain() const {
    if (!first_ || !first_->next_) return false;
    for (const Cpp_Edge* e = first_; e; e = e->next_) {
        const Cpp_Edge* following = e->next_ ? e->next_ : first_;
        if (e->end_ != following->start_) return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Cpp_TriangleList

static_assert(sizeof(Cpp_Triangle) == 28, "a triangle is seven 32-bit links");

void* Cpp_Triangle::operator new(std::size_t) { return SlotOf<Cpp_Triangle>(); }

void* Cpp_Triangle::operator new(std::size_t, const std::nothrow_t&) noexcept {
    return PoolOf<Cpp_Triangle>().Get();
}

void Cpp_Triangle::operator delete(void* p) noexcept { PoolOf<Cpp_Triangle>().Put(p); }

namespace {

// The triangle after t in its list.
inline Cpp_Triangle* After(const Cpp_Triangle* t) { return t->Next(); }

}  // namespace

Cpp_TriangleList::Cpp_TriangleList(s_OwnStore) : store_(PoolOf<Cpp_Triangle>().NewStore()) {}

Cpp_TriangleList::Cpp_TriangleList(s_StoreOf of) : store_(of.owner.store_) {
    PoolOf<Cpp_Triangle>().Hold(store_);
}

Cpp_TriangleList::~Cpp_TriangleList() {
    DeleteAll();
    PoolOf<Cpp_Triangle>().Release(store_);
}

void* Cpp_TriangleList::NewSlot() const { return PoolOf<Cpp_Triangle>().Get(store_); }

bool Cpp_TriangleList::HoldsItsWholeStore() const {
    // Every triangle of the list is of its store, and there are as many as the store has in
    // use: they are the same triangles.
    return store_ != 0 && !otherStores_ && count_ > 0 &&
           PoolOf<Cpp_Triangle>().Live(store_) == static_cast<std::size_t>(count_);
}

Cpp_Triangle* Cpp_TriangleList::Append(Cpp_Triangle* t) {
    if (!t) throw Exc_MemoryAllocationFailed();
    t->next_ = 0;
    if (last_)
        last_->next_ = Cpp_Triangle::SlotNumber(t);
    else
        first_ = t;
    last_ = t;
    ++count_;
    PlaceAppended(t);
    Changed();
    return t;
}

Cpp_Triangle* Cpp_TriangleList::AddTriangle(Cpp_VERTEX* v1, Cpp_VERTEX* v2, Cpp_VERTEX* v3) {
    void* slot = NewSlot();
    return Append(slot ? ::new (slot) Cpp_Triangle(v1, v2, v3) : nullptr);
}

Cpp_Triangle* Cpp_TriangleList::AddTriangleOfSlots(std::uint32_t v1, std::uint32_t v2,
                                                   std::uint32_t v3) {
    void* slot = NewSlot();
    if (!slot) return Append(nullptr);
    auto* t = ::new (slot) Cpp_Triangle();
    t->v_[0] = v1;
    t->v_[1] = v2;
    t->v_[2] = v3;
    return Append(t);
}

Cpp_Triangle* Cpp_TriangleList::AddTriangleCopy(const Cpp_Triangle* t) {
    void* slot = NewSlot();
    return Append(slot ? ::new (slot) Cpp_Triangle(*t) : nullptr);
}

Cpp_Triangle* Cpp_TriangleList::AddTriangleWithNeighbours(Cpp_VERTEX* v1, Cpp_VERTEX* v2,
                                                          Cpp_VERTEX* v3, Cpp_Triangle* n1,
                                                          Cpp_Triangle* n2, Cpp_Triangle* n3) {
    void* slot = NewSlot();
    return Append(slot ? ::new (slot) Cpp_Triangle(v1, v2, v3, n1, n2, n3) : nullptr);
}

void Cpp_TriangleList::AppendTriangles(Cpp_TriangleList& other) {
    if (!other.first_) return;
    if (other.otherStores_ || other.store_ != store_) otherStores_ = true;
    other.Emptied();
    other.ForgetPlaces();
    for (const Cpp_Triangle* t = other.first_; t && placesKnown_; t = After(t)) PlaceAppended(t);
    if (last_)
        last_->next_ = Cpp_Triangle::SlotNumber(other.first_);
    else
        first_ = other.first_;
    last_ = other.last_;
    count_ += other.count_;
    other.first_ = other.last_ = nullptr;
    other.count_ = 0;
    other.ForgetJumps();
    other.Changed();
    Changed();
}

// The places of the triangles left keep their order.
void Cpp_TriangleList::DeleteTriangles(const std::vector<Cpp_Triangle*>& triangles) {
    for (Cpp_Triangle* t : triangles) {
        const std::uint32_t self = Cpp_Triangle::SlotNumber(t);
        for (const std::uint32_t n : t->n_) {
            if (!n) continue;
            for (auto& slot : Cpp_Triangle::FromSlot(n)->n_)
                if (slot == self) slot = 0;
        }
    }
    std::unordered_set<Cpp_Triangle*> doomed(triangles.begin(), triangles.end());
    Cpp_Triangle* previous = nullptr;
    Cpp_Triangle* p = first_;
    while (p) {
        Cpp_Triangle* next = After(p);
        if (doomed.count(p)) {
            if (previous)
                previous->next_ = Cpp_Triangle::SlotNumber(next);
            else
                first_ = next;
            if (last_ == p) last_ = previous;
            --count_;
            Drop(p);
        } else {
            previous = p;
        }
        p = next;
    }
    if (!first_) Emptied();
    Changed();
}

void Cpp_TriangleList::DeleteTrianglesLocally(std::vector<Cpp_Triangle*> doomed) {
    // The doomed triangles' own links go too: a doomed triangle that moves below would
    // otherwise carry links to triangles that no longer name it, and that may be gone by then.
    for (Cpp_Triangle* t : doomed) {
        const std::uint32_t self = Cpp_Triangle::SlotNumber(t);
        for (std::uint32_t& n : t->n_) {
            if (!n) continue;
            for (auto& slot : Cpp_Triangle::FromSlot(n)->n_)
                if (slot == self) slot = 0;
            n = 0;
        }
    }
    while (!doomed.empty()) {
        Cpp_Triangle* t = doomed.back();
        doomed.pop_back();
        Cpp_Triangle* n = After(t);
        if (!n) {
            // The last triangle: its predecessor is found by walking.
            Cpp_Triangle* previous = nullptr;
            for (Cpp_Triangle* p = first_; p && p != t; p = After(p)) previous = p;
            if (previous)
                previous->next_ = 0;
            else
                first_ = nullptr;
            last_ = previous;
            --count_;
            Drop(t);
            continue;
        }
        // The next triangle moves into t's place; n's memory goes. The place of t's slot,
        // between those of t's predecessor and n's successor, is right for it there.
        const std::uint32_t from = Cpp_Triangle::SlotNumber(n);
        const std::uint32_t to = Cpp_Triangle::SlotNumber(t);
        for (int i = 0; i < 3; ++i) {
            t->v_[i] = n->v_[i];
            t->n_[i] = n->n_[i];
            if (Cpp_Triangle* m = Cpp_Triangle::FromSlot(n->n_[i]))
                for (auto& slot : m->n_)
                    if (slot == from) slot = to;
        }
        t->next_ = n->next_;
        if (last_ == n) last_ = t;
        --count_;
        // A doomed triangle that moved is now at t.
        const auto moved = std::find(doomed.begin(), doomed.end(), n);
        if (moved != doomed.end()) *moved = t;
        Drop(n);
    }
    if (!first_) Emptied();
    Changed();
}

void Cpp_TriangleList::DeleteAll() {
    if (HoldsItsWholeStore()) {
        // Triangles have nothing to undo when they go.
        static_assert(std::is_trivially_destructible_v<Cpp_Triangle>);
        PoolOf<Cpp_Triangle>().FreeStore(store_);
    } else {
        Cpp_Triangle* t = first_;
        while (t) {
            Cpp_Triangle* next = After(t);
            Free(t);
            t = next;
        }
    }
    first_ = last_ = nullptr;
    count_ = 0;
    Emptied();
    ForgetPlaces();
    ForgetJumps();
    Changed();
}

bool Cpp_TriangleList::SetPlace(std::uint32_t slot, std::uint32_t place) const {
    const std::size_t block = slot / kPlaceBlock;
    if (block >= places_.size()) {
        try {
            places_.resize(block + 1);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    if (!places_[block]) {
        places_[block].reset(new (std::nothrow) std::uint32_t[kPlaceBlock]);
        if (!places_[block]) return false;
    }
    places_[block][slot % kPlaceBlock] = place;
    return true;
}

void Cpp_TriangleList::PlaceAppended(const Cpp_Triangle* t) {
    if (!placesKnown_) return;
    if (nextPlace_ == UINT32_MAX || !SetPlace(Cpp_Triangle::SlotNumber(t), nextPlace_++))
        ForgetPlaces();
}

void Cpp_TriangleList::ForgetPlaces() const {
    placesKnown_ = false;
    nextPlace_ = 0;
    places_.clear();
    places_.shrink_to_fit();
}

void Cpp_TriangleList::KeepPlacesFromEmpty() const {
    if (first_) return;
    ForgetPlaces();
    placesKnown_ = true;
}

void Cpp_TriangleList::MakePlaces() const {
    ForgetPlaces();
    ++placeWalks_;
    std::uint32_t place = 0;
    for (const Cpp_Triangle* t = first_; t; t = After(t))
        if (!SetPlace(Cpp_Triangle::SlotNumber(t), place++)) {
            ForgetPlaces();
            return;
        }
    placesKnown_ = true;
    nextPlace_ = place;
}

void Cpp_TriangleList::SortInListOrder(std::vector<int>& slots) const {
    if (slots.size() < 2) return;
    if (!placesKnown_) MakePlaces();
    if (!placesKnown_) {
        // No memory for the places: one walk along the list that stops at the last of them,
        // a bit a slot up to the highest of theirs telling them on the way.
        const auto highest =
            static_cast<std::uint32_t>(*std::max_element(slots.begin(), slots.end()));
        std::vector<std::uint64_t> bits(highest / 64 + 1, 0);
        for (int t : slots) bits[static_cast<std::uint32_t>(t) / 64] |= 1ull << (t % 64);
        const std::size_t wanted = slots.size();
        slots.clear();
        for (const Cpp_Triangle* p = first_; p && slots.size() < wanted; p = After(p)) {
            const std::uint32_t t = Cpp_Triangle::SlotNumber(p);
            if (t <= highest && (bits[t / 64] >> (t % 64)) & 1u)
                slots.push_back(static_cast<int>(t));
        }
        return;
    }
    std::vector<std::pair<std::uint32_t, int>> placed;
    placed.reserve(slots.size());
    for (int t : slots) placed.emplace_back(PlaceAt(static_cast<std::uint32_t>(t)), t);
    std::sort(placed.begin(), placed.end());
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i] = placed[i].second;
}

Cpp_Triangle* Cpp_TriangleList::Walk(Cpp_Triangle* t, double x, double y,
                                     Cpp_Triangle*& last) const {
    const double tol = GetTriangulationTolerance();
    // On a Delaunay triangulation the walk always ends; the bound keeps a damaged or
    // non-Delaunay one from cycling.
    for (int steps = 0; steps <= count_; ++steps) {
        last = t;
        const Cpp_VERTEX* v1 = t->V(0);
        const Cpp_VERTEX* v2 = t->V(1);
        const Cpp_VERTEX* v3 = t->V(2);
        int across;
        if (!SideTest(v1, v2, v3, x, y, tol))
            across = 0;
        else if (!SideTest(v2, v3, v1, x, y, tol))
            across = 1;
        else if (!SideTest(v3, v1, v2, x, y, tol))
            across = 2;
        else
            return t;
        const std::uint32_t next = t->n_[across];
        if (!next) return nullptr;
        t = Cpp_Triangle::FromSlot(next);
    }
    return nullptr;
}

Cpp_Triangle* Cpp_TriangleList::LocateByWalking(Cpp_Triangle* start, double x, double y) const {
    if (!first_) return nullptr;
    Cpp_Triangle* last = nullptr;
    return Walk(start ? start : first_, x, y, last);
}

void Cpp_TriangleList::Drop(Cpp_Triangle* t) {
    if (!jumps_.empty()) {
        const std::uint32_t slot = Cpp_Triangle::SlotNumber(t);
        const auto at = std::lower_bound(jumps_.begin(), jumps_.end(), slot,
                                         [](const Jump& j, std::uint32_t s) { return j.slot < s; });
        if (at != jumps_.end() && at->slot == slot) jumps_.erase(at);
    }
    Free(t);
}

void Cpp_TriangleList::PickJumps() const {
    jumps_.clear();
    const std::size_t wanted = static_cast<std::size_t>(std::sqrt(static_cast<double>(count_)));
    const int every = std::max(1, count_ / static_cast<int>(std::max<std::size_t>(wanted, 1)));
    int k = 0;
    for (const Cpp_Triangle* t = first_; t; t = After(t), ++k)
        if (k % every == 0)
            jumps_.push_back({Cpp_Triangle::SlotNumber(t), t->V(0)->X(), t->V(0)->Y()});
    std::sort(jumps_.begin(), jumps_.end(),
              [](const Jump& a, const Jump& b) { return a.slot < b.slot; });
    jumpsPicked_ = jumps_.size();
}

Cpp_Triangle* Cpp_TriangleList::JumpStart(Cpp_Triangle* start, double x, double y) const {
    if (!first_) return nullptr;
    Cpp_Triangle* best = start ? start : first_;
    // A short list is walked from the start given.
    constexpr int kFewest = 256;
    if (count_ < kFewest) return best;
    // Picked again when many of those picked went, or the list grew past four times the size
    // they were picked for.
    const std::size_t wanted = static_cast<std::size_t>(std::sqrt(static_cast<double>(count_)));
    if (jumps_.empty() || 2 * jumps_.size() < jumpsPicked_ || 2 * jumpsPicked_ < wanted)
        PickJumps();
    const auto distance = [x, y](double u, double v) {
        return (u - x) * (u - x) + (v - y) * (v - y);
    };
    double nearest = distance(best->V(0)->X(), best->V(0)->Y());
    std::uint32_t slot = 0;
    for (const Jump& j : jumps_)
        if (const double d = distance(j.x, j.y); d < nearest) {
            nearest = d;
            slot = j.slot;
        }
    return slot ? Cpp_Triangle::FromSlot(slot) : best;
}

void Cpp_TriangleList::BuildStarts() const {
    startsValid_ = true;
    starts_.clear();
    startColumns_ = startRows_ = 0;
    if (!first_) return;
    double xmin = first_->V(0)->X(), xmax = xmin, ymin = first_->V(0)->Y(), ymax = ymin;
    for (const Cpp_Triangle* t = first_; t; t = After(t))
        for (int k = 0; k < 3; ++k) {
            const Cpp_VERTEX* v = t->V(k);
            xmin = std::min(xmin, v->X());
            xmax = std::max(xmax, v->X());
            ymin = std::min(ymin, v->Y());
            ymax = std::max(ymax, v->Y());
        }
    const double w = xmax - xmin, h = ymax - ymin;
    if (!(w > 0.0) || !(h > 0.0) || !std::isfinite(w) || !std::isfinite(h)) return;
    // About one cell for every two triangles, shaped like the extents.
    const double cells = std::max(1.0, std::min(count_ / 2.0, 4.0e6));
    const double columns = std::clamp(std::sqrt(cells * w / h), 1.0, cells);
    startColumns_ = static_cast<int>(std::ceil(columns));
    startRows_ = static_cast<int>(std::ceil(cells / columns));
    startX0_ = xmin;
    startY0_ = ymin;
    startScaleX_ = startColumns_ / w;
    startScaleY_ = startRows_ / h;
    starts_.assign(static_cast<std::size_t>(startColumns_) * startRows_, nullptr);
    // Row by row, back and forth, each walk starting where the previous one ended.
    Cpp_Triangle* from = first_;
    for (int row = 0; row < startRows_; ++row) {
        const double y = ymin + (row + 0.5) / startScaleY_;
        for (int k = 0; k < startColumns_; ++k) {
            const int column = (row % 2 == 0) ? k : startColumns_ - 1 - k;
            const double x = xmin + (column + 0.5) / startScaleX_;
            Cpp_Triangle* last = from;
            Cpp_Triangle* found = Walk(from, x, y, last);
            from = found ? found : last;
            starts_[static_cast<std::size_t>(row) * startColumns_ + column] = from;
        }
    }
}

Cpp_Triangle* Cpp_TriangleList::StartNear(double x, double y) const {
    // A few queries after a change (the value under the cursor after an edit) walk from a jump
    // start; the grid of starts, which walks to every cell of it, is made for many.
    constexpr int kQueriesForStarts = 64;
    if (!startsValid_ && ++queriesWithoutStarts_ <= kQueriesForStarts)
        return JumpStart(nullptr, x, y);
    if (!startsValid_) BuildStarts();
    if (starts_.empty()) return first_;
    const double cx = (x - startX0_) * startScaleX_;
    const double cy = (y - startY0_) * startScaleY_;
    // Comparisons written so that a NaN lands in the first cell.
    const int column =
        cx > 0.0 ? (cx < startColumns_ ? static_cast<int>(cx) : startColumns_ - 1) : 0;
    const int row = cy > 0.0 ? (cy < startRows_ ? static_cast<int>(cy) : startRows_ - 1) : 0;
    return starts_[static_cast<std::size_t>(row) * startColumns_ + column];
}

Cpp_Triangle* Cpp_TriangleList::FindByScan(double x, double y) const {
    for (Cpp_Triangle* t = first_; t; t = After(t))
        if (t->Contains(x, y)) return t;
    return nullptr;
}

namespace {

double Cross(double ox, double oy, double ax, double ay, double bx, double by) {
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}

}  // namespace

bool Cpp_TriangleList::OutsideHull(double x, double y) const {
    if (!hullValid_) {
        std::unordered_set<const Cpp_VERTEX*> seen;
        std::vector<std::pair<double, double>> points;
        for (const Cpp_Triangle* t = first_; t; t = After(t))
            for (int k = 0; k < 3; ++k)
                if (const Cpp_VERTEX* v = t->V(k); v && seen.insert(v).second)
                    points.emplace_back(v->X(), v->Y());
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        std::vector<std::pair<double, double>> hull;
        if (points.size() >= 3) {
            hull.resize(2 * points.size());
            std::size_t k = 0;
            for (const auto& p : points) {
                while (k >= 2 && Cross(hull[k - 2].first, hull[k - 2].second, hull[k - 1].first,
                                       hull[k - 1].second, p.first, p.second) <= 0)
                    --k;
                hull[k++] = p;
            }
            for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
                const auto& p = points[i];
                while (k >= lower && Cross(hull[k - 2].first, hull[k - 2].second, hull[k - 1].first,
                                           hull[k - 1].second, p.first, p.second) <= 0)
                    --k;
                hull[k++] = p;
            }
            hull.resize(k - 1);
        }
        // Per edge of the counterclockwise hull, the outward unit normal and offset: a point
        // right of an edge by more than the tolerance is out.
        hull_.clear();
        const std::size_t n = hull.size();
        if (n >= 3) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t j = (i + 1) % n;
                const double ax = hull[i].first, ay = hull[i].second;
                const double bx = hull[j].first, by = hull[j].second;
                const double length = std::hypot(bx - ax, by - ay);
                if (length == 0.0) continue;
                const double nx = (by - ay) / length, ny = -(bx - ax) / length;
                hull_.push_back(nx);
                hull_.push_back(ny);
                hull_.push_back(-(nx * ax + ny * ay));
            }
        }
        hullValid_ = true;
    }
    if (hull_.size() < 9) return false;
    const double tol = GetTriangulationTolerance();
    for (std::size_t i = 0; i < hull_.size(); i += 3)
        if (hull_[i] * x + hull_[i + 1] * y + hull_[i + 2] > tol) return true;
    return false;
}

Cpp_Triangle* Cpp_TriangleList::FindTriangleContaining(Cpp_Triangle* start, double x,
                                                       double y) const {
    if (!first_) return nullptr;
    if (start && start->Contains(x, y)) return start;
    if (Cpp_Triangle* t = LocateByWalking(StartNear(x, y), x, y)) return t;
    if (OutsideHull(x, y)) return nullptr;
    return FindByScan(x, y);
}

Cpp_VERTEX* FindNearestVertex(double x, double y, Cpp_TriangleList& triangles,
                              Cpp_VertexList& vertices, Cpp_Triangle*& start) {
    if (vertices.IsEmpty()) return nullptr;
    if (!triangles.IsEmpty()) {
        if (!start) start = triangles.First();
        if (Cpp_Triangle* t = triangles.LocateByWalking(start, x, y)) return t->NearestVertex(x, y);
    }
    return vertices.FindNearest(x, y);
}

bool HandlingPointsOutOfMemory() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return true;
    } catch (const Cpp_VertexList::Exc_MemoryAllocationFailed&) {
        return true;
    } catch (const Cpp_TriangleList::Exc_MemoryAllocationFailed&) {
        return true;
    } catch (...) {
        return false;
    }
}
