/*
 * Holds scattered values of pressure, strength and similar quantities, one data set per kind and
 * material, and interpolates linearly over a triangulation of each set. Points are first appended
 * to a list and tested for duplicates, then copied to vertices, triangulated and given a hull;
 * ValueAt needs the triangles from those steps. Once a vertex is moved or deleted the vertices
 * lead instead: the point list is marked as following and is remade from them when next needed.
 * The displayed numbers and the hash table of coordinates are kept up the same lazy way, with the
 * vertex list's removal count showing when a short update is not enough. Default display flags and
 * pick filters are kept per stage at file level, shared by all objects.
 */
#include "porepressure/interpolation_data.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>

#include "core/data_error_output.h"
#include "core/echo_writer.h"
#include "core/kliven4_messages.h"
#include "core/output_settings.h"
#include "core/output_table.h"
#include "core/preferences.h"
#include "core/setup_progress.h"
#include "core/text_exception.h"
#include "core/world_rect.h"
#include "platform/state_reset.h"
#include "porepressure/delaunay.h"
#include "porepressure/point_file_memory.h"
#include "porepressure/porepressure_messages.h"
#include "porepressure/triangulation_repair.h"

namespace {

// First index is the stage less one, second the kind less one. Kind 6 has no flag here.
bool g_defaultFlags[2][5] = {{true, true, true, true, true}, {true, true, true, true, true}};

void ResetInterpolationDisplayDefaults() {
    for (auto& stage : g_defaultFlags)
        for (bool& flag : stage) flag = true;
}
// Registered during static initialisation, so a reset of the PorePressure phase restores the
// defaults without anything here being called by name.
const platform::StateReset g_interpolationDataReset(platform::ResetPhase::PorePressure,
                                                    &ResetInterpolationDisplayDefaults);

}  // namespace

// A kind outside 1 to 6 gets the texts of kind 1, so the index stays within the table and the
// reference returned is valid for the whole run.
const s_InterpolationKindText& InterpolationKindText(int kind) {
    static const s_InterpolationKindText texts[] = {
        {" Pore Pressure  ", "Pore Pressure", "Pressure values"},
        {" R-sub-U        ", "Pore Pressure Coefficient (R-sub-U)", "R-sub-u values-"},
        {" Shear Strength ", "Shear Strength", "Strength values"},
        {"  Anisotropic Shear Strength  ", "Anisotropic Shear Strength",
         "Anisotropic strength values"},
        {"  C/P ratio              ", "C/P ratio", "C/P values"},
        {"  Unit Weight            ", "Unit Weight", "Unit weight values"},
    };
    return texts[(kind >= 1 && kind <= 6) ? kind - 1 : 0];
}

// Kinds 1, 3 and 4 share the stress decimals, and so does an unknown kind.
int InterpolationKindDecimals(int kind) {
    const s_OutputSettings s = CurrentOutputSettings();
    switch (kind) {
    case 2: return s.rSubUDecimals;
    case 5: return s.cpRatioDecimals;
    case 6: return s.unitWeightDecimals;
    default: return s.stressDecimals;
    }
}

// ---------------------------------------------------------------------------------------------
// Cpp_InterpolationDataSet

Cpp_InterpolationDataSet::~Cpp_InterpolationDataSet() { Clear(); }

namespace {

// The coordinates as the hash sees them: equal doubles give equal keys (0.0 and -0.0 too).
std::uint64_t CoordinateKey(double v) {
    // This is not idle: -0.0 compares equal to 0.0 but has another sign bit, so it is replaced
    // here to make the two hash alike.
    if (v == 0.0) v = 0.0;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The callers mask off only the low bits of the result. Coordinates with few significant digits
// differ mainly in their high bits, so the right shifts bring those down; without them many points
// would share a slot and the probes would grow long.
std::uint64_t MixKeys(std::uint64_t x, std::uint64_t y) {
    std::uint64_t h = x * 0x9E3779B97F4A7C15ULL ^ (y + 0x632BE59BD9B4E019ULL + (x << 6) + (x >> 2));
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    return h;
}

// For each point, the first point (in list order) with the same coordinates: itself when no
// earlier point has them. Linear in the number of points.
std::vector<std::uint32_t>
FirstOfEqualCoordinates(const std::vector<Cpp_InterpolationPoint>& points) {
    const std::size_t n = points.size();
    std::vector<std::uint32_t> heads(n);
    // A power of two lets a mask replace the remainder, and at least twice n keeps half the slots
    // free, so each probe meets an empty one. For 100 points the size is 256.
    std::size_t size = 16;
    while (size < 2 * n) size <<= 1;
    const std::uint32_t kEmpty = 0xFFFFFFFFu;
    std::vector<std::uint32_t> table(size, kEmpty);
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = points[i].X(), y = points[i].Y();
        std::size_t slot = MixKeys(CoordinateKey(x), CoordinateKey(y)) & mask;
        for (;;) {
            const std::uint32_t held = table[slot];
            if (held == kEmpty) {
                table[slot] = static_cast<std::uint32_t>(i);
                heads[i] = static_cast<std::uint32_t>(i);
                break;
            }
            // Equal hashes prove nothing, so the coordinates themselves are compared. Only the
            // first point of a group is ever stored, which makes the head the lowest index.
            if (points[held].X() == x && points[held].Y() == y) {
                heads[i] = held;
                break;
            }
            slot = (slot + 1) & mask;
        }
    }
    return heads;
}

// The tables of places made over all vertices, counted for the tests of their upkeep.
std::uint64_t g_placesMade = 0;

}  // namespace

Cpp_InterpolationPoint& Cpp_InterpolationDataSet::AppendPoint(int number, double x, double y,
                                                              double value, double value2,
                                                              double value3) {
    // The list may be out of date after vertex edits; appending before it is remade would lose the
    // new point when the list is next cleared and refilled.
    SettlePoints();
    // Number 0 asks for the next number in sequence. The reference returned holds only until the
    // list grows again.
    if (number == 0) number = CountPoints() + 1;
    points_.emplace_back(number, x, y, value, value2, value3);
    interpolation_edits::Note();
    return points_.back();
}

// Adds a point to a set that is already triangulated, updating the vertex list, the triangles and
// the coordinate table in place instead of building them again.
bool Cpp_InterpolationDataSet::AddPoint(double x, double y, double value,
                                        TriangulationObserver* observer) {
    // Both are read before anything changes: whether the coordinate table was up to date, and the
    // removal count that later tells if the insertion took vertices out.
    const bool placed = PlacesCurrent();
    const std::uint64_t removals = vertices_.RemovalCount();
    const int number = CountPoints() + 1;
    interpolation_edits::Note();
    // While the list follows the vertices only the count is kept, as the point itself will come
    // from the new vertex. Otherwise the list is still the full record and must receive the point
    // as well.
    if (pointsFollow_)
        ++followCount_;
    else
        points_.emplace_back(number, x, y, value, 0.0, 0.0);
    // Stored above the numbers deleted since the last numbering, so that it shows `number`.
    Cpp_VERTEX* v = vertices_.AddVertexWithValue(number + static_cast<int>(deletedNumbers_.size()),
                                                 x, y, value);
    // Pressures carry a matching head as their second value, so both ways of showing them agree
    // from the start.
    if (kind_ == 1) v->SetSecondValue(Cpp_InterpolationData::HeadFromPressure(value, y));
    v->SetUseSecondValue(vertices_.UsesSecondValue());
    // A list whose vertices are all in the tolerance extents took the new one in already.
    if (vertices_.IsChanged() || !vertices_.IsRegistered()) UpdateToleranceExtents(&vertices_);
    Cpp_Triangle* t = triangles_.LocateByWalking(nullptr, x, y);
    if (t)
        insert_point_and_swap_edges_if_necessary(vertices_, triangles_, v, t, observer);
    else
        InsertPointOutsideHull(vertices_, triangles_, v, observer);
    // If the insertion removed vertices, the table may still name them. It is then left as it is,
    // behind the edit count, to be made again at the next lookup.
    if (placed && vertices_.RemovalCount() == removals) {
        PlaceVertex(v);
        PlacesFollowed(true);
    }
    return true;
}

// Exact comparison, with no tolerance: a point at a tiny distance counts as a different place.
bool Cpp_InterpolationDataSet::HasNoPointAt(double x, double y) const {
    if (!PlacesCurrent()) MakePlaces();
    // A point list not made from the vertices (points appended, the vertices not made yet)
    // is searched itself.
    if (!pointsFollow_ && points_.size() != places_.count) {
        for (const auto& p : points_)
            if (p.X() == x && p.Y() == y) return false;
        return true;
    }
    return !HasOtherVertexAt(x, y, nullptr);
}

// The exception lets a vertex be tested against the others without finding itself. Vertices with
// equal coordinates each have their own entry, so a second one at the same place is still found.
bool Cpp_InterpolationDataSet::HasOtherVertexAt(double x, double y,
                                                const Cpp_VERTEX* except) const {
    if (!PlacesCurrent()) MakePlaces();
    if (places_.table.empty()) return false;
    const std::size_t mask = places_.table.size() - 1;
    for (std::size_t i = MixKeys(CoordinateKey(x), CoordinateKey(y)) & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = places_.table[i];
        // Entries are placed at the first free slot from their home, so an empty slot proves that
        // nothing further along belongs to this search. UnplaceVertex keeps that true by closing
        // gaps.
        if (slot == 0) return false;
        const Cpp_VERTEX* v = Cpp_VERTEX::FromSlot(slot);
        if (v != except && v->X() == x && v->Y() == y) return true;
    }
}

void Cpp_InterpolationDataSet::MakePlaces() const {
    places_.table.clear();
    places_.count = 0;
    // Counted first so that the table gets its final size at once and PlaceVertex never has to
    // enlarge it during the fill. For 7 vertices the size is 16, for 8 it is 32.
    std::size_t n = 0;
    for (const Cpp_VERTEX* v = vertices_.First(); v; v = v->Next()) ++n;
    std::size_t size = 16;
    while (size < 2 * n + 2) size <<= 1;
    places_.table.assign(size, 0);
    for (const Cpp_VERTEX* v = vertices_.First(); v; v = v->Next()) PlaceVertex(v);
    places_.made = true;
    // Stamps the table with the current edit count, so later edits that do not update it leave it
    // recognisably out of date.
    places_.edits = triangulation_edits::PlaceCount();
    ++g_placesMade;
}

std::uint64_t Cpp_InterpolationDataSet::PlacesMadeCount() { return g_placesMade; }

void Cpp_InterpolationDataSet::PlaceVertex(const Cpp_VERTEX* v) const {
    std::vector<std::uint32_t>& table = places_.table;
    // Keeps at least half the slots free. A table of 16 takes 8 entries; the ninth gives 18 > 16
    // and doubles it to 32. An empty table starts at 16.
    if (2 * (places_.count + 1) > table.size()) {
        // Twice the room: the entries placed again.
        std::vector<std::uint32_t> old(std::max<std::size_t>(16, 2 * table.size()), 0);
        old.swap(table);
        // The calls below count each entry again, so the count starts from zero. They cannot
        // enlarge the table further, as the old entries fill at most a quarter of it.
        places_.count = 0;
        for (const std::uint32_t slot : old)
            if (slot) PlaceVertex(Cpp_VERTEX::FromSlot(slot));
    }
    // Taken after any enlargement, since the home slot depends on the size of the table.
    const std::size_t mask = table.size() - 1;
    std::size_t i = MixKeys(CoordinateKey(v->X()), CoordinateKey(v->Y())) & mask;
    while (table[i] != 0) i = (i + 1) & mask;
    table[i] = Cpp_VERTEX::SlotNumber(v);
    ++places_.count;
}

// Must run while the vertex still has the coordinates it was placed with, because the search
// starts from the slot they hash to. Callers therefore do this before a move or a delete.
void Cpp_InterpolationDataSet::UnplaceVertex(const Cpp_VERTEX* v) const {
    std::vector<std::uint32_t>& table = places_.table;
    if (table.empty()) return;
    const std::size_t mask = table.size() - 1;
    // The search is for this very vertex and not for its coordinates, so another vertex at the
    // same place is left alone.
    const std::uint32_t wanted = Cpp_VERTEX::SlotNumber(v);
    std::size_t i = MixKeys(CoordinateKey(v->X()), CoordinateKey(v->Y())) & mask;
    for (; table[i] != wanted; i = (i + 1) & mask)
        if (table[i] == 0) {
            places_.made = false;  // not where it should be: made again when next asked
            return;
        }
    // The entries after it in its run move back into the gap when their home allows.
    table[i] = 0;
    --places_.count;
    // Simply emptying the slot would cut the run in two, and lookups would stop at the gap before
    // reaching entries stored beyond it.
    for (std::size_t j = (i + 1) & mask; table[j] != 0; j = (j + 1) & mask) {
        const Cpp_VERTEX* w = Cpp_VERTEX::FromSlot(table[j]);
        // Example with 16 slots, gap at 14 and entry at 1: a home of 15 lies after the gap, so the
        // entry stays; a home of 13 means its search passes through 14, so it moves there and slot
        // 1 becomes the new gap.
        const std::size_t home = MixKeys(CoordinateKey(w->X()), CoordinateKey(w->Y())) & mask;
        // Whether home lies cyclically in (i, j]: then the entry stays.
        const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (stays) continue;
        table[i] = table[j];
        table[j] = 0;
        i = j;
    }
}

// Brings the stamp up to the edits just made when the caller has updated the table along with
// them. A table that UnplaceVertex gave up on is not revived, as its made flag is off.
void Cpp_InterpolationDataSet::PlacesFollowed(bool current) const {
    if (current && places_.made) places_.edits = triangulation_edits::PlaceCount();
}

// Compares points with exactly equal coordinates. With deleteEqual, a later point of the same
// value is dropped; any other pair is reported and makes the set inconsistent. The result and the
// flags are kept, so Triangulate does not need to test again.
bool Cpp_InterpolationDataSet::DeleteDuplicatePoints(short stage, std::FILE* echo,
                                                     bool deleteEqual) {
    SettlePoints();
    tested_ = true;
    consistent_ = true;
    pointsDeleted_ = false;
    const std::size_t n = points_.size();
    if (n < 2) return true;
    // Every point compared with every later one, found through a hash of the coordinates:
    // pairs only arise within a group of equal coordinates, and the messages keep the order of
    // that comparison (the events are sorted below).
    const std::vector<std::uint32_t> heads = FirstOfEqualCoordinates(points_);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> members;  // (group head, later point)
    for (std::size_t i = 0; i < n; ++i)
        if (heads[i] != i) members.emplace_back(heads[i], static_cast<std::uint32_t>(i));
    struct Event {
        std::size_t first, second;
        bool deleted;
    };
    std::vector<Event> events;
    std::vector<char> gone(n, 0);
    // Brings each group together, with its later points in list order, so the earliest point of
    // equal value is the one kept.
    std::sort(members.begin(), members.end());
    std::vector<std::size_t> group;
    for (std::size_t i = 0; i < members.size();) {
        // The head is not among the members, so it is put in front. Three points at one place with
        // values 5, 7 and 5 give a conflict between the first two and a deletion of the third; the
        // second is then not compared with the third, which is gone.
        group.assign(1, members[i].first);
        std::size_t j = i;
        for (; j < members.size() && members[j].first == members[i].first; ++j)
            group.push_back(members[j].second);
        for (std::size_t a = 0; a < group.size(); ++a) {
            const std::size_t pa = group[a];
            if (gone[pa]) continue;
            for (std::size_t b = a + 1; b < group.size(); ++b) {
                const std::size_t pb = group[b];
                if (gone[pb]) continue;
                const bool equal = points_[pa].Value() == points_[pb].Value();
                if (equal && deleteEqual) {
                    gone[pb] = 1;
                    events.push_back({pa, pb, true});
                } else {
                    events.push_back({pa, pb, false});
                }
            }
        }
        i = j;
    }
    if (events.empty()) return true;
    // The groups were handled one after another, so their events are put back in order of first
    // point, then second.
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.first, a.second) < std::tie(b.first, b.second);
    });
    // Without an echo file the messages go wherever the error output is already set to go.
    if (echo) Cpp_DataErrorOutput::SetErrorFile(echo);
    for (const Event& e : events) {
        const auto& p1 = points_[e.first];
        const auto& p2 = points_[e.second];
        Cpp_PorePressureMessages::Message4860(kind_, e.deleted, stage, material_, p1.Number(),
                                              p1.X(), p1.Y(), p1.Value(), p2.Number(), p2.X(),
                                              p2.Y(), p2.Value());
        if (e.deleted)
            pointsDeleted_ = true;
        else
            consistent_ = false;
    }
    // Done after the messages, because the events hold indexes into the uncompacted list. The
    // points kept retain their numbers, gaps included.
    if (pointsDeleted_) {
        std::vector<Cpp_InterpolationPoint> kept;
        kept.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            if (!gone[i]) kept.push_back(points_[i]);
        points_.swap(kept);
        interpolation_edits::Note();
    }
    return consistent_;
}

// Tests for duplicates only if that was not done before. Two values at one place leave the surface
// undefined there, so an inconsistent set is refused without trying.
bool Cpp_InterpolationDataSet::Triangulate(short stage, std::FILE* echo) {
    if (!tested_) DeleteDuplicatePoints(stage, echo, true);
    if (!consistent_) return false;
    if (!TriangulatePoints(1, triangles_, vertices_, false)) {
        Cpp_PorePressureMessages::Message4980(kind_, material_);
        return false;
    }
    return true;
}

// Interpolates on the plane through the three corner values of the triangle around the point.
// Outside the triangles, or when the plane cannot be solved, the value is 0 and the result false,
// so callers must look at the result.
bool Cpp_InterpolationDataSet::ValueAt(double x, double y, double& value, Cpp_Triangle*& start,
                                       bool useSecondValue) const {
    Cpp_Triangle* t = triangles_.FindTriangleContaining(start, x, y);
    if (!t) {
        value = 0.0;
        return false;
    }
    // Handed back so that the next query, often close by, can start its search here.
    start = t;
    double a, b, c, d;
    t->PlaneCoefficients(a, b, c, d, useSecondValue);
    // A plane with no value term stands upright and has no single value at a point; the division
    // below would fail.
    if (c == 0.0) {
        value = 0.0;
        return false;
    }
    // Solves a*x + b*y + c*value + d = 0. With a = 1, b = 0, c = -1 and d = 2, x = 3 gives -(3 +
    // 2) / -1 = 5.
    value = -(a * x + b * y + d) / c;
    return true;
}

void Cpp_InterpolationDataSet::ComputeBoundary() {
    BuildConvexHullList(vertices_, hull_);
    // What the first edit of a point looks up is made with the rest of the set, not when the
    // user first edits: the triangles walks jump to, and the places of the vertices.
    triangles_.PickJumps();
    if (!PlacesCurrent()) MakePlaces();
}

bool Cpp_InterpolationDataSet::GetExtents(double& xmin, double& xmax, double& ymin,
                                          double& ymax) const {
    SettlePoints();
    Cpp_Extents extents;
    for (const auto& p : points_) extents.Add(p.X(), p.Y());
    return extents.Get(xmin, xmax, ymin, ymax);
}

// The number of decimals follows the kind. Unit weight has no parameter of its own and is taken
// from the current settings.
void Cpp_InterpolationDataSet::PrintPoints(std::FILE* echo, int coordinateDecimals,
                                           int stressDecimals, int rSubUDecimals,
                                           int cpDecimals) const {
    SettlePoints();
    SetOutputFileOnly(echo);
    int decimals = stressDecimals;
    if (kind_ == 2) decimals = rSubUDecimals;
    if (kind_ == 5) decimals = cpDecimals;
    if (kind_ == 6) decimals = CurrentOutputSettings().unitWeightDecimals;
    PrintNewLine();
    PrintText("Point                                                  Material", true);
    PrintText("  No.      X          Y          Variable               Type", true);
    PrintNewLine();
    for (const auto& p : points_) {
        PrintIndent();
        PrintInteger(p.Number(), 4);
        PrintDouble(p.X(), 11, coordinateDecimals);
        PrintDouble(p.Y(), 11, coordinateDecimals);
        PrintDouble(p.Value(), 12, decimals);
        PrintText(InterpolationKindText(kind_).column);
        PrintInteger(material_, 5, true);
    }
}

void Cpp_InterpolationDataSet::SetOptionFlag(bool head) {
    // Setting the mode already in force must change nothing: heads that were edited would
    // otherwise be computed again from their rounded pressures.
    if (head == headMode_) return;
    // The heads are taken from the pressures; going back, the pressures are there already (the
    // edits of heads kept them), and no head is turned into a pressure that was not changed.
    if (head)
        for (Cpp_VERTEX* v = vertices_.First(); v; v = v->Next())
            v->SetSecondValue(Cpp_InterpolationData::HeadFromPressure(v->FirstValue(), v->Y()));
    headMode_ = head;
}

// Makes the vertices afresh from the point list, numbered 1, 2, 3 in list order whatever numbers
// the points carry. The triangles are dropped, so the set has to be triangulated again afterwards.
void Cpp_InterpolationDataSet::RebuildVertices(std::int64_t progressDone) {
    // Comes first, as the latest points may exist only in the vertices that are deleted below.
    SettlePoints();
    deletedNumbers_.clear();
    // The list leaves the tolerance register while it is emptied and filled, and returns once
    // complete.
    UnregisterVertexList(&vertices_);
    triangles_.DeleteAll();
    vertices_.DeleteAllVertices();
    const double gammaW = Cpp_InterpolationData::UnitWeightOfWater();
    int number = 0;
    for (const auto& p : points_) {
        // Reports every 65536 points, the first time after 65535, so that progress costs little in
        // large sets.
        if ((number & 0xFFFF) == 0xFFFF) Cpp_SetUpProgress::Step(progressDone + number);
        Cpp_VERTEX* v = vertices_.AddVertex(++number, p.X(), p.Y(), p.Value());
        if (kind_ == 1 && gammaW != 0.0) v->SetSecondValue(p.Y() + p.Value() / gammaW);
    }
    vertices_.RebuildBackLinks();
    RegisterVertexList(&vertices_);
    // The new numbering has no gaps, so the current removal count becomes the base against which
    // DeleteVertex checks.
    removalsKnown_ = vertices_.RemovalCount();
}

// Marks the list as following first, which forces SettlePoints to copy even if the list was
// thought current.
void Cpp_InterpolationDataSet::RebuildPoints() {
    PointsFollowVertices();
    SettlePoints();
}

// Remakes the point list from the vertices if it is out of date, and otherwise costs nothing. The
// points are new objects: their second and third values are zero.
void Cpp_InterpolationDataSet::SettlePoints() const {
    if (!pointsFollow_) return;
    points_.clear();
    points_.reserve(static_cast<std::size_t>(followCount_));
    // Stored numbers increase along the list while deleted numbers are kept, so
    // the count of deleted numbers below each is found in one pass.
    std::size_t below = 0;
    // With 3 and 5 deleted, the vertex stored as 4 has one deleted number below it and shows as 3;
    // the one stored as 6 has two and shows as 4.
    const std::size_t deleted = deletedNumbers_.size();
    for (Cpp_VERTEX* v = vertices_.First(); v; v = v->Next()) {
        while (below < deleted && deletedNumbers_[below] < v->Number()) ++below;
        points_.emplace_back(v->Number() - static_cast<int>(below), v->X(), v->Y(), v->FirstValue(),
                             0.0, 0.0);
    }
    // The list whole: a write in another thread may read it now (ForEachHeldPoint).
    pointsFollow_.store(false, std::memory_order_release);
}

// Called before a vertex edit. The count is taken from the list only at the switch, while the two
// still match; later calls leave it alone because the edits have been adjusting it.
void Cpp_InterpolationDataSet::PointsFollowVertices() {
    if (!pointsFollow_) followCount_ = static_cast<int>(points_.size());
    pointsFollow_ = true;
    interpolation_edits::Note();
}

// Returns whether any point was included, so a set holding only skipped points can be told from
// one with something to write.
bool Cpp_InterpolationDataSet::AddWrittenPointsTo(Cpp_Digest& digest, bool skipImported) const {
    std::uint64_t count = 0;
    ForEachHeldPoint([&](double x, double y, double value, bool imported) {
        if (skipImported && imported) return true;
        digest.AddDouble(x);
        digest.AddDouble(y);
        digest.AddDouble(value);
        ++count;
        return true;
    });
    // The number of points goes in last, since it is known only after the skipped ones are left
    // out.
    digest.AddWord(count);
    return count > 0;
}

// A cheap mark of change made of counts and addresses, without reading the points. Because of the
// addresses it has meaning only within one run and must not be stored.
void Cpp_InterpolationDataSet::AddShapeTo(Cpp_Digest& digest) const {
    digest.AddWord(static_cast<std::uint64_t>(kind_));
    digest.AddWord(static_cast<std::uint64_t>(material_));
    digest.AddWord(static_cast<std::uint64_t>(CountPoints()));
    digest.AddWord(pointsFollow_ ? 1 : 0);
    digest.AddWord(reinterpret_cast<std::uintptr_t>(points_.data()));
    // The vertex list's make-up: a vertex added or taken out in any way changes its size or its
    // removal count (its moves and values are counted by the triangulations).
    digest.AddWord(vertices_.Size());
    digest.AddWord(vertices_.RemovalCount());
    digest.AddWord(reinterpret_cast<std::uintptr_t>(vertices_.First()));
    digest.AddWord(reinterpret_cast<std::uintptr_t>(vertices_.Last()));
}

// Gives the number shown to the user: the stored one less the deleted numbers below it, found by
// binary search in the sorted list. With 3 and 5 deleted, stored 6 shows as 4, the same as
// SettlePoints gives.
int Cpp_InterpolationDataSet::NumberOf(const Cpp_VERTEX& v) const {
    const int stored = v.Number();
    if (deletedNumbers_.empty()) return stored;
    const auto below = std::lower_bound(deletedNumbers_.begin(), deletedNumbers_.end(), stored) -
                       deletedNumbers_.begin();
    return stored - static_cast<int>(below);
}

int Cpp_InterpolationDataSet::CountVertices() const {
    int count = 0;
    for (const Cpp_VERTEX* v = vertices_.First(); v; v = v->Next()) ++count;
    return count;
}

// Closes every gap, so the kept deleted numbers no longer apply and the removal count starts from
// a new base.
void Cpp_InterpolationDataSet::RenumberVertices() {
    int number = 0;
    for (Cpp_VERTEX* v = vertices_.First(); v; v = v->Next()) v->SetNumber(++number);
    deletedNumbers_.clear();
    removalsKnown_ = vertices_.RemovalCount();
}

// Writes the shown numbers into the vertices but, unlike RenumberVertices, keeps gaps that came
// from elsewhere: 1, 2, 4, 9 with 3 deleted becomes 1, 2, 3, 8. The known removal count is not
// updated, so after a merge the next delete sees the difference and numbers all again.
void Cpp_InterpolationDataSet::ApplyDeletedNumbers() {
    if (deletedNumbers_.empty()) return;
    std::size_t below = 0;
    for (Cpp_VERTEX* v = vertices_.First(); v; v = v->Next()) {
        while (below < deletedNumbers_.size() && deletedNumbers_[below] < v->Number()) ++below;
        v->SetNumber(v->Number() - static_cast<int>(below));
    }
    deletedNumbers_.clear();
}

bool Cpp_InterpolationDataSet::MoveVertex(Cpp_VERTEX* v, double x, double y,
                                          const std::function<bool()>& ask,
                                          TriangulationObserver* observer) {
    const std::uint64_t before = vertices_.RemovalCount();
    const bool placed = PlacesCurrent();
    // The entry is found through the old coordinates, so it has to go before the vertex moves.
    if (placed) UnplaceVertex(v);
    PointsFollowVertices();
    const double fromY = v->Y();
    const bool ok =
        CheckForInvertedTriangles(x, y, triangles_, vertices_, v, ask, nullptr, observer);
    // Up or down, the value that is shown stays; the other one follows.
    if (kind_ == 1 && v->Y() != fromY) {
        if (headMode_)
            v->SetFirstValue(Cpp_InterpolationData::PressureFromHead(v->SecondValue(), v->Y()));
        else
            v->SetSecondValue(Cpp_InterpolationData::HeadFromPressure(v->FirstValue(), v->Y()));
    }
    // Placed by whatever coordinates the vertex now has, whether or not the move went through.
    if (placed && vertices_.RemovalCount() == before) {
        PlaceVertex(v);
        PlacesFollowed(true);
    }
    if (vertices_.RemovalCount() != before) {
        // Triangulated again with duplicates merged: the vertices left keep the numbers they
        // show, gaps and all, until a delete numbers them all again.
        ApplyDeletedNumbers();
        followCount_ = CountVertices();
    }
    return ok;
}

// Most deletes only record the number that fell out instead of renumbering every vertex, so a
// series of them stays cheap in a large set.
void Cpp_InterpolationDataSet::DeleteVertex(Cpp_VERTEX*& v, TriangulationObserver* observer) {
    if (!v) return;
    // Asked before the delete, which itself changes the removal count.
    const bool ordinal = NumbersOrdinal();
    const bool placed = PlacesCurrent();
    const std::uint64_t before = vertices_.RemovalCount();
    if (placed) UnplaceVertex(v);
    PointsFollowVertices();
    // Read now, as the vertex no longer exists after the next call.
    const int stored = v->Number();
    DeleteVertexAndRetriangulate(vertices_, triangles_, v, nullptr, observer);
    // The table is right only if exactly this one vertex went; further removals would leave
    // entries for vertices that are gone.
    PlacesFollowed(placed && vertices_.RemovalCount() == before + 1);
    if (!ordinal || vertices_.RemovalCount() != removalsKnown_ + 1) {
        // The numbers had gaps, or the set was triangulated again with duplicates merged: all
        // are numbered again at once.
        RenumberVertices();
        followCount_ = CountVertices();
        return;
    }
    --followCount_;
    removalsKnown_ = vertices_.RemovalCount();
    // Inserted in order, because NumberOf, SettlePoints and ApplyDeletedNumbers all rely on
    // increasing numbers.
    deletedNumbers_.insert(std::upper_bound(deletedNumbers_.begin(), deletedNumbers_.end(), stored),
                           stored);
    // Numbered again when the deleted numbers outgrow a small share of the points: the walk
    // over all vertices comes once in that many deletes.
    const std::size_t most =
        std::max<std::size_t>(256, static_cast<std::size_t>(followCount_) / 64);
    // With 64000 points left up to 1000 numbers are kept and the next delete renumbers; below
    // 16384 points the limit is 256. This also bounds the cost of inserting into the sorted list.
    if (deletedNumbers_.size() > most) RenumberVertices();
}

// Triangles go before the vertices they connect, and both lists leave the tolerance register
// before they are emptied. The kind and material remain, so the set can be filled again.
void Cpp_InterpolationDataSet::Clear() {
    interpolation_edits::Note();
    places_ = {};
    pointsFollow_ = false;
    deletedNumbers_.clear();
    points_.clear();
    triangles_.DeleteAll();
    UnregisterVertexList(&vertices_);
    UnregisterVertexList(&hull_);
    vertices_.DeleteAllVertices();
    hull_.DeleteAllVertices();
    removalsKnown_ = vertices_.RemovalCount();
}

// ---------------------------------------------------------------------------------------------
// Cpp_InterpolationData

int Cpp_InterpolationData::RecordOfKind(int kind) {
    switch (kind) {
    case 1: return kPressure;
    case 2: return kRSubU;
    case 3:
    case 4: return kStrength;
    case 5: return kCOverP;
    default: return kUnitWeight;
    }
}

void Cpp_InterpolationData::SetStage(short stage) {
    // Checked before anything is stored, so a bad stage leaves the object unchanged.
    if (stage != 1 && stage != 2) throw Exc_BadStage();
    stage_ = stage;
    // Display flags set earlier on this object are replaced by the defaults of the new stage.
    ApplyDefaultDisplayFlags();
}

void Cpp_InterpolationData::ApplyDefaultDisplayFlags() {
    if (stage_ != 1 && stage_ != 2) return;
    std::copy(g_defaultFlags[stage_ - 1], g_defaultFlags[stage_ - 1] + 5, displayFlags_);
}

// Any stage other than 2 is treated as the first one, which keeps the index in range.
void Cpp_InterpolationData::GetDefaultDisplayFlags(int stage, bool flags[5]) {
    std::copy(g_defaultFlags[stage == 2 ? 1 : 0], g_defaultFlags[stage == 2 ? 1 : 0] + 5, flags);
}

void Cpp_InterpolationData::SetDefaultDisplayFlags(int stage, const bool flags[5]) {
    std::copy(flags, flags + 5, g_defaultFlags[stage == 2 ? 1 : 0]);
}

// Kinds without a flag, 6 among them, read as off, and setting them is ignored.
bool Cpp_InterpolationData::GetDisplayFlagByKind(int kind) const {
    return kind >= 1 && kind <= 5 ? displayFlags_[kind - 1] : false;
}

void Cpp_InterpolationData::SetDisplayFlagByKind(int kind, bool on) {
    if (kind >= 1 && kind <= 5) displayFlags_[kind - 1] = on;
}

Cpp_InterpolationPoint*
Cpp_InterpolationData::AddPointToDataSet(int kind, int material, double x, double y, double value,
                                         double value2, double value3,
                                         Cpp_InterpolationDataSet*& receiving) {
    Cpp_InterpolationDataSet* set = nullptr;
    // Points usually arrive in runs for the same set, so the set that took the last one is tried
    // before the search. The caller passes the same variable each time and starts it at null.
    if (receiving && receiving->Kind() == kind && receiving->Material() == material) {
        set = receiving;
    } else {
        for (const auto& s : sets_)
            if (s->Kind() == kind && s->Material() == material) {
                set = s.get();
                break;
            }
    }
    if (!set) set = CreateDataSet(kind, material);
    receiving = set;
    // The pointer leads into the set's list and holds only until another point is added to that
    // set.
    return &set->AppendPoint(0, x, y, value, value2, value3);
}

// Does not look for an existing set of the same kind and material; the caller does that. Sets are
// held by pointer, so the address returned stays valid while others are added.
Cpp_InterpolationDataSet* Cpp_InterpolationData::CreateDataSet(int kind, int material) {
    sets_.push_back(std::make_unique<Cpp_InterpolationDataSet>(kind, material));
    return sets_.back().get();
}

// Prefers the exact material but falls back to the first set of the kind, so the caller must check
// the material if it matters. Null means there is no set of that kind.
Cpp_InterpolationDataSet* Cpp_InterpolationData::FindDataSet(int kind, int material) const {
    Cpp_InterpolationDataSet* first = nullptr;
    for (const auto& s : sets_) {
        if (s->Kind() != kind) continue;
        if (s->Material() == material) return s.get();
        if (!first) first = s.get();
    }
    return first;
}

int Cpp_InterpolationData::CountPoints(int kind) const {
    int count = 0;
    for (const auto& s : sets_)
        if (s->Kind() == kind) count += s->CountPoints();
    return count;
}

int Cpp_InterpolationData::CountAllPoints() const {
    int count = 0;
    for (const auto& s : sets_) count += s->CountPoints();
    return count;
}

bool Cpp_InterpolationData::HasDataOfKind(int kind) const {
    for (const auto& s : sets_)
        if (s->Kind() == kind) return true;
    return false;
}

void Cpp_InterpolationData::DeleteAllDataSets() {
    while (!sets_.empty()) sets_.pop_back();
}

// Also forgets where the data came from and the number of decimals. The stage and the display
// flags stay.
void Cpp_InterpolationData::ClearAll() {
    DeleteAllDataSets();
    for (auto& record : sources_) record = s_SourceRecord();
    maxDecimals_ = 0;
}

// Destroys the sets, so pointers to them from FindDataSet or AddPointToDataSet must not be used
// afterwards.
void Cpp_InterpolationData::DeleteDataSetsOfKind(int kind) {
    sets_.erase(std::remove_if(sets_.begin(), sets_.end(),
                               [kind](const auto& s) { return s->Kind() == kind; }),
                sets_.end());
}

// Tests every set and shows one message at the end for all deletions together, however many points
// were involved.
bool Cpp_InterpolationData::ReportDuplicatePoints(std::FILE* echo) {
    bool consistent = true;
    bool deleted = false;
    Cpp_SetUpProgress::Phase("Checking points", CountAllPoints());
    std::int64_t done = 0;
    // Each data set's phases of an import name the point file its points came from.
    for (const auto& s : sets_) {
        const bool setConsistent = NamingPointFile(s->PointFile(), [&] {
            Cpp_SetUpProgress::Step(done);
            // Counted before the duplicates are deleted, so that the steps add up to the total
            // announced to the phase.
            done += static_cast<std::int64_t>(s->Points().size());
            return s->DeleteDuplicatePoints(stage_, echo, true);
        });
        if (!setConsistent) {
            consistent = false;
            // A message status of 0 ends the loop; the sets after this one are then not tested
            // here.
            if (Cpp_KLIVEN4Messages::GetStatus() == 0) break;
        }
        deleted = deleted || s->PointsDeleted();
    }
    if (deleted)
        ShowMessageByKind("Error",
                          "Duplicate interpolation points were found and deleted.  See output "
                          "file.  (This error should never happen in files created by Dravonet, "
                          "but the error may occur with files created externally by other "
                          "programs)",
                          4);
    return consistent;
}

// Repeats the duplicate test for the given stage and prints again only those sets that lost points
// in this pass, so the output holds the data actually used.
bool Cpp_InterpolationData::Check(int stage, std::FILE* echo) {
    if (stage != 1 && stage != 2)
        throw Cpp_TextException("EXCEPTION: Cpp_InterpolationData::Check");
    bool consistent = true;
    for (const auto& s : sets_) {
        if (!s->DeleteDuplicatePoints(static_cast<short>(stage), echo, true)) {
            consistent = false;
            if (Cpp_KLIVEN4Messages::GetStatus() == 0) break;
        }
    }
    // The tables have nowhere to go without a file; the test itself has been done by then.
    if (!echo) return consistent;
    bool tableStarted = false;
    const s_OutputSettings d = CurrentOutputSettings();
    for (const auto& s : sets_) {
        if (!s->PointsDeleted()) continue;
        // The heading is written at the first revised set, so no empty table appears when nothing
        // was deleted.
        if (!tableStarted) {
            Cpp_OutputTable table(echo);
            table.SetTitleLine(
                1, stage == 2 ? "INTERPOLATION DATA - SECOND/THIRD-STAGE COMPUTATIONS"
                              : "INTERPOLATION DATA - CONVENTIONAL/FIRST-STAGE COMPUTATIONS");
            table.SetTitleLine(2, "(Revised Data Sets with Points Deleted)");
            if (stage == 2)
                table.StartTable(21, 2, '2', true);
            else
                table.StartTable(20, 1, '*', true);
            tableStarted = true;
        }
        s->PrintPoints(echo, d.coordinateDecimals, d.stressDecimals, d.rSubUDecimals,
                       d.cpRatioDecimals);
    }
    return consistent;
}

bool Cpp_InterpolationData::RebuildAllBackLinks() {
    Cpp_SetUpProgress::Phase("Building points", CountAllPoints());
    std::int64_t done = 0;
    for (const auto& s : sets_)
        NamingPointFile(s->PointFile(), [&] {
            Cpp_SetUpProgress::Step(done);
            // The points of the sets before this one are passed as an offset, so progress runs on
            // across sets instead of starting again.
            s->RebuildVertices(done);
            done += static_cast<std::int64_t>(s->Points().size());
        });
    return true;
}

// Stops at the first set that fails, leaving those after it without triangles.
bool Cpp_InterpolationData::TriangulateAll(std::FILE* echo) {
    for (const auto& s : sets_)
        if (!NamingPointFile(s->PointFile(), [&] { return s->Triangulate(stage_, echo); }))
            return false;
    return true;
}

bool Cpp_InterpolationData::ComputeAllBoundaries() {
    Cpp_SetUpProgress::Phase("Boundaries", CountAllPoints());
    std::int64_t done = 0;
    for (const auto& s : sets_)
        NamingPointFile(s->PointFile(), [&] {
            Cpp_SetUpProgress::Step(done);
            s->ComputeBoundary();
            done += static_cast<std::int64_t>(s->Points().size());
        });
    return true;
}

bool Cpp_InterpolationData::GetExtents(double& xmin, double& xmax, double& ymin,
                                       double& ymax) const {
    Cpp_Extents extents;
    for (const auto& s : sets_) {
        // These are filled by the call below and are used only when it reports that the set has
        // extents.
        double a, b, c, d;
        if (s->GetExtents(a, b, c, d)) extents.Add(a, b, c, d);
    }
    return extents.Get(xmin, xmax, ymin, ymax);
}

// Rounded to 12 significant digits to remove the noise of the multiplication: 580.3199999999999
// becomes 580.32. Zero, infinite and undefined results are returned as they are.
double Cpp_InterpolationData::PressureFromHead(double head, double y) {
    const double pressure = UnitWeightOfWater() * (head - y);
    if (!std::isfinite(pressure) || pressure == 0.0) return pressure;
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", pressure);
    return std::strtod(text, nullptr);
}

double Cpp_InterpolationData::HeadFromPressure(double pressure, double y) {
    const double gammaW = UnitWeightOfWater();
    // A pressure of 624 with water at 62.4 and y = 5 gives a head of 15. With a unit weight of
    // zero there is no pressure height, so the head is y itself.
    return gammaW != 0.0 ? y + pressure / gammaW : y;
}

double Cpp_InterpolationData::UnitWeightOfWater() {
    return Cpp_KlivenSettings::UnitWeightOfWater();
}

// Kind 1 accepts three source codes and the others only code 1. Kinds 3 and 4 give the same
// answer, as they share a record.
bool Cpp_InterpolationData::KindFromFile(int kind) const {
    const int source = sources_[RecordOfKind(kind)].source;
    return kind == 1 ? (source >= 1 && source <= 3) : source == 1;
}

void Cpp_InterpolationData::MarkAllPointsOld() {
    for (const auto& s : sets_)
        for (auto& p : s->EditablePoints()) p.SetNew(false);
}

// Relies on the new flag, so it has to run before MarkAllPointsOld, after which no point would
// qualify.
void Cpp_InterpolationData::MarkNewPointsImported() {
    for (const auto& s : sets_)
        for (auto& p : s->EditablePoints())
            if (p.IsNew()) p.SetImported(true);
}

void Cpp_InterpolationData::PrintSummary() const {
    long fresh = 0, old = 0;
    // The conditional picks which of the two counters is increased.
    for (const auto& s : sets_)
        for (const auto& p : s->Points()) (p.IsNew() ? fresh : old)++;
    PrintNewLine();
    PrintIntegerWithText(fresh, "Number of new interpolation points read: ", "\n", 1);
    PrintIntegerWithText(old, "Number of old interpolation points retained: ",
                         old >= 1 ? " (See earlier output tables).\n" : "\n", 1);
}

namespace {

// Per stage: points then triangles of pressures, r-sub-u, strengths, the remaining kinds.
bool g_pickPoints[2][4] = {{true, true, true, true}, {true, true, true, true}};
bool g_pickTriangles[2][4] = {{true, true, true, true}, {true, true, true, true}};

// Kinds 5 and 6 share the last group, as does any unknown kind, so the result is always a valid
// index from 0 to 3.
int PickGroup(int kind) {
    switch (kind) {
    case 1: return 0;
    case 2: return 1;
    case 3:
    case 4: return 2;
    default: return 3;
    }
}

}  // namespace

void Cpp_InterpolationData::SetPickFilter(int stage, bool pressurePoints, bool pressureTriangles,
                                          bool rSubUPoints, bool rSubUTriangles,
                                          bool strengthPoints, bool strengthTriangles) {
    if (stage != 1 && stage != 2) return;
    bool* points = g_pickPoints[stage - 1];
    bool* triangles = g_pickTriangles[stage - 1];
    points[0] = pressurePoints;
    triangles[0] = pressureTriangles;
    points[1] = rSubUPoints;
    triangles[1] = rSubUTriangles;
    points[2] = strengthPoints;
    triangles[2] = strengthTriangles;
    // The last group has no parameter and is switched off, so kinds 5 and 6 cannot be picked at
    // this stage until ResetPickFilter is called.
    points[3] = triangles[3] = false;
}

bool Cpp_InterpolationData::GetPickPoints(int stage, int kind) {
    // The stage is tested first, so a bad one answers false without reaching the array.
    return (stage == 1 || stage == 2) && g_pickPoints[stage - 1][PickGroup(kind)];
}

bool Cpp_InterpolationData::GetPickTriangles(int stage, int kind) {
    return (stage == 1 || stage == 2) && g_pickTriangles[stage - 1][PickGroup(kind)];
}

void Cpp_InterpolationData::ResetPickFilter() {
    for (int s = 0; s < 2; ++s)
        for (int g = 0; g < 4; ++g) g_pickPoints[s][g] = g_pickTriangles[s][g] = true;
}
// Ties the filter to the same reset phase as the display defaults, so both return to all on
// together.
const platform::StateReset g_pickFilterReset(platform::ResetPhase::PorePressure,
                                             &Cpp_InterpolationData::ResetPickFilter);
