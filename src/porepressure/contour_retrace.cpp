#include "porepressure/contours.h"

#include "core/setup_progress.h"
#include "core/text_exception.h"
#include "graphics/graphics.h"
#include "graphics/label_areas.h"
#include "graphics/level_of_detail.h"
#include "graphics/line_drawing.h"
#include "porepressure/contour_trace.h"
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

namespace contour_trace {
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
}  // namespace contour_trace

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
    if (contour_trace::LinesExtent(lines_, before)) damage.push_back(before);
    damage.push_back(region);
    traced_ = false;
    if (!Prepare(vertices, triangles, useSecond)) return;
    s_WorldRect after;
    if (contour_trace::LinesExtent(lines_, after)) damage.push_back(after);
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
    contour_trace::LocalContourRetrace retrace(triangles, region, lines_, eps_);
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
