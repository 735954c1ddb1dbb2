// Material regions of the profile: the sweep over all lines, region outlines and polygons, label
// placement, the line above a point, vertical intersections, the overburden stress and the usage
// text of a material.

#include "core/geometry.h"
#include "profile/profile_line.h"
#include "profile/profile_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Every sweep built takes the next number, so no two sweeps share a fingerprint.
std::uint64_t g_sweepsBuilt = 0;

// Gathers what identifies a line for the sweep: its address, the address and coordinates of its
// first point, its number and its material number. A line without points gets a null pointer and
// zeros, so adding a first point changes the key.
Cpp_ProfileLineList::Sweep::LineKey KeyOf(const Cpp_ProfileLine& line) {
    const Cpp_PointXY* first = line.FirstPoint();
    return {&line,
            first,
            first ? first->X() : 0.0,
            first ? first->Y() : 0.0,
            line.GetNumber(),
            line.GetMaterialNumber()};
}

// True while the sweep still matches the list. The edit counter and the line count are compared
// before the keys, and the count test also keeps the index into s.key in range.
bool BuiltFrom(const Cpp_ProfileLineList::Sweep& s, const Cpp_ProfileLineList& list) {
    if (!s.built || s.edits != Cpp_PointXY::Edits() ||
        s.key.size() != static_cast<size_t>(list.Count()))
        return false;
    // Key i is compared with line i, so reordering the lines makes the sweep stale just as adding
    // or renumbering one does.
    for (int i = 0; i < list.Count(); ++i)
        if (!(s.key[i] == KeyOf(*list.ProfileLineAt(i)))) return false;
    return true;
}

struct Pt {
    double x, y;
};

// Copies the linked points into an array so that the sweep can address a segment by its index.
std::vector<Pt> RegionPointsOf(const Cpp_Line& line) {
    std::vector<Pt> points;
    for (const Cpp_PointXY* p = line.FirstPoint(); p; p = p->Next())
        points.push_back({p->X(), p->Y()});
    return points;
}

// Index of the first interval whose midpoint is at or right of x (Intervals() when none).
int FirstIntervalFrom(const Cpp_ProfileLineList::Sweep& s, double x) {
    // Binary search, which relies on midpoints that rise with the index because s.x is sorted
    // without duplicates. With midpoints 1, 3, 6 and x = 3, hi falls to 1, then lo rises to 1, and
    // 1 is returned.
    int lo = 0, hi = s.Intervals();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (s.Midpoint(mid) >= x)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

// Index of the last interval whose midpoint is at or left of x (-1 when none).
int LastIntervalTo(const Cpp_ProfileLineList::Sweep& s, double x) {
    // Finds the first midpoint right of x and steps back one. With midpoints 1, 3, 6 and x = 3, lo
    // ends at 2 and the result is 1; with x = 0.5, lo stays 0 and the result is -1.
    int lo = 0, hi = s.Intervals();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (s.Midpoint(mid) <= x)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo - 1;
}

// What the placement did to a line's label: left it as it was (the line has no region), cleared
// it, or placed it.
constexpr char kLabelKept = 0, kLabelCleared = 1, kLabelPlaced = 2;

const int kColourTable[10] = {40, 32, 33, 34, 35, 36, 37, 38, 39, 31};
const int kPatternTable[12] = {21, 2, 22, 3, 23, 10, 4, 9, 5, 14, 24, 33};

}  // namespace

// Returns the kept sweep while BuiltFrom() accepts it, else rebuilds it in the same object. A
// reference held from an earlier call therefore sees its contents replaced when the lines have
// changed in between.
const Cpp_ProfileLineList::Sweep& Cpp_ProfileLineList::GetSweep() const {
    if (sweep_ && BuiltFrom(*sweep_, *this)) return *sweep_;
    if (!sweep_) sweep_ = std::make_unique<Sweep>();
    Sweep& s = *sweep_;
    // The new number invalidates the labels that PlaceMaterialLabels() kept under the previous
    // one.
    s.fingerprint = ++g_sweepsBuilt;
    s.built = true;
    s.edits = Cpp_PointXY::Edits();
    s.key.clear();
    for (int i = 0; i < Count(); ++i) s.key.push_back(KeyOf(*ProfileLineAt(i)));
    s.lowest = 0.0;
    bool firstLine = true;
    for (const auto& line : Lines()) {
        double low = 0.0;
        if (!line->LowestY(low)) low = 0.0;
        // The first line sets the value, since the starting 0.0 would otherwise win for a profile
        // that lies wholly above zero: lows of 12 and 8 give 8. A line for which LowestY() fails
        // counts as 0.
        s.lowest = firstLine ? low : std::min(s.lowest, low);
        firstLine = false;
    }
    s.x.clear();
    for (const auto& line : Lines())
        for (const Cpp_PointXY* p = line->FirstPoint(); p; p = p->Next()) s.x.push_back(p->X());
    // Sorting must come first, as std::unique removes only neighbouring equals. Point abscissas 0,
    // 10, 5, 10 become 0, 5, 10, which bound two intervals.
    std::sort(s.x.begin(), s.x.end());
    s.x.erase(std::unique(s.x.begin(), s.x.end()), s.x.end());

    const int count = Count();
    // Each line gets an entry, even one skipped below, so that an index into s.lines is also the
    // line's position in the list.
    s.lines.assign(count, {});
    for (int li = 0; li < count; ++li) {
        Sweep::LineCover& cover = s.lines[li];
        const std::vector<Pt> pts = RegionPointsOf(*LineAt(li));
        const int n = static_cast<int>(pts.size());
        if (n < 2 || s.Intervals() == 0) continue;
        double xmin = pts[0].x, xmax = pts[0].x;
        // Equal abscissas, as in a vertical segment, still count as monotone; only a step back to
        // the left clears the flag.
        bool monotone = true;
        for (int k = 1; k < n; ++k) {
            xmin = std::min(xmin, pts[k].x);
            xmax = std::max(xmax, pts[k].x);
            if (pts[k].x < pts[k - 1].x) monotone = false;
        }
        // Both extremes are themselves in s.x, so the searches land on them exactly. With s.x = 0,
        // 5, 10, 20 and a line from 5 to 20, first is 1 and end is 3: the line spans intervals 1
        // and 2.
        const int first =
            static_cast<int>(std::lower_bound(s.x.begin(), s.x.end(), xmin) - s.x.begin());
        const int end =
            static_cast<int>(std::lower_bound(s.x.begin(), s.x.end(), xmax) - s.x.begin());
        const int c = std::max(0, end - first);
        // The arrays hold only the intervals that the line spans, so interval i is stored at i -
        // first.
        cover.first = first;
        cover.covers.assign(c, 0);
        cover.left.assign(c, 0.0);
        cover.right.assign(c, 0.0);
        cover.middle.assign(c, 0.0);
        cover.below.assign(c, -1);
        // For a monotone line k is carried from one interval to the next: the midpoints only move
        // right, so a segment already passed cannot match again.
        int k = 0;
        for (int j = 0; j < c; ++j) {
            const int i = first + j;
            const double m = s.Midpoint(i);
            int seg = -1;
            if (monotone) {
                while (k < n - 1 && !(pts[k].x <= m && m <= pts[k + 1].x)) ++k;
                if (k < n - 1) seg = k;
            } else {
                // A line that turns back is searched from its start for each interval. The first
                // segment in point order that runs left to right over the midpoint wins; segments
                // running right to left never match.
                for (int q = 0; q < n - 1; ++q)
                    if (pts[q].x <= m && m <= pts[q + 1].x) {
                        seg = q;
                        break;
                    }
            }
            if (seg < 0) continue;
            const Pt& a = pts[seg];
            const Pt& b = pts[seg + 1];
            cover.covers[j] = 1;
            // The abscissa of every point is in s.x, so a segment has no bend inside an interval
            // and its two edge elevations describe it fully. The segment (0,0)-(10,5) gives 2.5
            // and 5 in the interval from 5 to 10.
            cover.left[j] = ElevationOnSegment(a.x, a.y, b.x, b.y, s.x[i]);
            cover.right[j] = ElevationOnSegment(a.x, a.y, b.x, b.y, s.x[i + 1]);
            cover.middle[j] = ElevationOnSegment(a.x, a.y, b.x, b.y, m);
        }
    }

    // The line next below each line in each interval: the highest midpoint elevation strictly
    // below the line's own, the first line in list order on equal elevations. The order of the
    // previous interval is kept, so the insertion sort has little to do.
    std::vector<int> order;
    std::vector<int> present;
    std::vector<char> seen(count, 0);
    std::vector<double> level(count, 0.0);
    for (int i = 0; i < s.Intervals(); ++i) {
        // Lines that continue from the previous interval come first, in their old order, then the
        // newly covering ones. The seen marks prevent a line from entering twice and are cleared
        // again before the next interval.
        present.clear();
        for (int li : order)
            if (s.lines[li].Covers(i)) present.push_back(li);
        for (int li : present) seen[li] = 1;
        for (int li = 0; li < count; ++li)
            if (!seen[li] && s.lines[li].Covers(i)) present.push_back(li);
        for (int li : present) seen[li] = 0;
        for (int li : present) level[li] = (s.lines[li].Left(i) + s.lines[li].Right(i)) * 0.5;
        // Higher lines come first and equal levels go by list position. No two lines tie
        // completely, so the order carried over affects the speed of the sort, not its result.
        auto before = [&](int a, int b) {
            return level[a] > level[b] || (level[a] == level[b] && a < b);
        };
        for (size_t q = 1; q < present.size(); ++q) {
            const int v = present[q];
            size_t r = q;
            while (r > 0 && before(v, present[r - 1])) {
                present[r] = present[r - 1];
                --r;
            }
            present[r] = v;
        }
        // A group of equal levels always takes its first line, so a level that equals nothing
        // (NaN from overflowing coordinates) still moves the scan on.
        for (size_t q = 0; q < present.size();) {
            // Lines at the same level form one group and share the line below, the first of the
            // next group. Levels 10, 7, 7, 3 for lines a, b, c, d give a the line b, both b and c
            // the line d, and d gets -1.
            size_t next = q + 1;
            while (next < present.size() && level[present[next]] == level[present[q]]) ++next;
            const int below = next < present.size() ? present[next] : -1;
            for (size_t r = q; r < next; ++r) {
                Sweep::LineCover& cover = s.lines[present[r]];
                cover.below[i - cover.first] = below;
            }
            q = next;
        }
        // Hands this interval's order to the next one; the old order that lands in present is
        // cleared at the start of the next round.
        order.swap(present);
    }
    return s;
}

// Lowers y to the lowest elevation of the sweep where that is deeper, so that no region's bottom
// ends up above its line: y = 5 with a lowest of -2 gives -2. An empty list needs no sweep.
double Cpp_ProfileLineList::RegionFloor(double y) const {
    if (IsEmpty()) return y;
    return std::min(y, GetSweep().lowest);
}

// Fetches the current sweep first, which checks the key of every line. A loop over many lines
// should fetch it once and call RegionOutlineOn(), as PlaceMaterialLabels() does.
int Cpp_ProfileLineList::RegionOutline(const Cpp_ProfileLine* line, double floor,
                                       s_RegionOutline& outline) const {
    return RegionOutlineOn(GetSweep(), line, floor, outline);
}

// Fills the top and bottom elevations at both edges of each interval between the line's first and
// last point. Returns 0 with an empty outline for a line that is not in the list, has no points or
// spans no interval.
int Cpp_ProfileLineList::RegionOutlineOn(const Sweep& s, const Cpp_ProfileLine* line, double floor,
                                         s_RegionOutline& outline) const {
    outline = {};
    const int li = IndexOf(line);
    if (li < 0 || !line->HasPoints()) return 0;
    const int i0 = FirstIntervalFrom(s, line->FirstPoint()->X());
    const int i1 = LastIntervalTo(s, line->LastPoint()->X());
    if (i1 < i0) return 0;
    const Sweep::LineCover& top = s.lines[li];
    for (int i = i0; i <= i1; ++i) {
        outline.x.push_back(s.x[i]);
        // All four elevations start at the floor, so an interval that the line does not cover
        // collapses to zero height, and a line with nothing below it reaches down to the floor.
        double tl = floor, tr = floor, bl = floor, br = floor;
        if (top.Covers(i)) {
            tl = top.Left(i);
            tr = top.Right(i);
            const int b = top.Below(i);
            if (b >= 0) {
                const Sweep::LineCover& low = s.lines[b];
                // The lower line bounds the region only if its middle lies above the floor;
                // otherwise the region is cut off at the floor.
                const double level = (low.Left(i) + low.Right(i)) * 0.5;
                if (level > floor) {
                    bl = low.Left(i);
                    br = low.Right(i);
                }
            }
        }
        outline.topLeft.push_back(tl);
        outline.topRight.push_back(tr);
        outline.bottomLeft.push_back(bl);
        outline.bottomRight.push_back(br);
    }
    // Closes the last interval, so x holds one value more than each of the four elevation arrays.
    outline.x.push_back(s.x[i1 + 1]);
    return outline.Count();
}

bool Cpp_ProfileLineList::RegionPolygon(const Cpp_ProfileLine* line, double floor,
                                        std::vector<s_tagTypePointXY>& polygon) const {
    return RegionPolygonOn(GetSweep(), line, floor, polygon);
}

// Walks the bottom from left to right, then the top from right to left, and returns to the start.
// One interval from 0 to 10 with bottom 0 and top 5 gives (0,0), (10,0), (10,5), (0,5), (0,0).
// False, with an empty polygon, when there is no outline.
bool Cpp_ProfileLineList::RegionPolygonOn(const Sweep& s, const Cpp_ProfileLine* line, double floor,
                                          std::vector<s_tagTypePointXY>& polygon) const {
    polygon.clear();
    s_RegionOutline o;
    const int n = RegionOutlineOn(s, line, floor, o);
    if (n < 2) return false;
    auto add = [&](double x, double y) { polygon.push_back({x, y}); };
    // Skips a point equal to the last one, as where neighbouring intervals join. Where the
    // elevation jumps, both points stay and form a vertical edge. The polygon must already hold a
    // point.
    auto addUnlessLast = [&](double x, double y) {
        if (polygon.back().x != x || polygon.back().y != y) add(x, y);
    };
    add(o.x[0], o.bottomLeft[0]);
    add(o.x[1], o.bottomRight[0]);
    for (int i = 1; i <= n - 2; ++i) {
        addUnlessLast(o.x[i], o.bottomLeft[i]);
        add(o.x[i + 1], o.bottomRight[i]);
    }
    addUnlessLast(o.x[n - 1], o.topRight[n - 2]);
    add(o.x[n - 2], o.topLeft[n - 2]);
    for (int i = n - 3; i >= 0; --i) {
        addUnlessLast(o.x[i + 1], o.topRight[i]);
        add(o.x[i], o.topLeft[i]);
    }
    addUnlessLast(polygon.front().x, polygon.front().y);
    return true;
}

// Puts each line's label at the candidate inside the window that lies farthest from the region's
// top and bottom. The results are kept with the sweep, so a repeated call with the same window and
// unchanged lines only sets them again.
void Cpp_ProfileLineList::PlaceMaterialLabels(double vxMin, double vxMax, double vyMin,
                                              double vyMax) {
    const double floor = RegionFloor(vyMin);
    // Called for its effect: it brings sweep_ up to date and makes sure it exists, even for an
    // empty list, where RegionFloor() returns without building it. The labels need the non-const
    // object.
    GetSweep();
    Sweep& sweep = *sweep_;
    const auto fits = [&](const Sweep::PlacedLabels& k) {
        return k.valid && k.fingerprint == sweep.fingerprint && k.floor == floor &&
               k.xMin == vxMin && k.xMax == vxMax && k.yMin == vyMin && k.yMax == vyMax &&
               static_cast<int>(k.placed.size()) == Count();
    };
    Sweep::PlacedLabels& kept = sweep.labels.Pick(fits);
    // The entry that Pick() hands out is tested again: a match is replayed, anything else is
    // overwritten below.
    if (fits(kept)) {
        for (int li = 0; li < Count(); ++li) {
            if (kept.placed[li] == kLabelPlaced)
                ProfileLineAt(li)->SetMaterialLabel(kept.x[li], kept.y[li]);
            else if (kept.placed[li] == kLabelCleared)
                ProfileLineAt(li)->ClearMaterialLabel();
        }
        return;
    }
    kept = {};
    kept.placed.assign(Count(), kLabelKept);
    kept.x.assign(Count(), 0.0);
    kept.y.assign(Count(), 0.0);
    for (int li = 0; li < Count(); ++li) {
        Cpp_ProfileLine* line = ProfileLineAt(li);
        s_RegionOutline o;
        const int n = RegionOutlineOn(sweep, line, floor, o);
        if (n == 0) continue;
        // Recorded as cleared in advance, so that the paths which find no place need no entry of
        // their own; only a successful placement changes it.
        kept.placed[li] = kLabelCleared;

        // Merge runs of intervals whose top and bottom keep their slopes.
        std::vector<char> keep(n, 1);
        int runStart = 0;
        for (int i = 1; i <= n - 2; ++i) {
            const double w1 = o.x[i] - o.x[i - 1];
            const double w2 = o.x[i + 1] - o.x[i];
            const double s1 = (o.topRight[i - 1] - o.topLeft[i - 1]) / w1;
            const double s2 = (o.topRight[i] - o.topLeft[i]) / w2;
            const double b1 = (o.bottomRight[i - 1] - o.bottomLeft[i - 1]) / w1;
            const double b2 = (o.bottomRight[i] - o.bottomLeft[i]) / w2;
            // The tolerance is 0.001 for slopes up to 100 and grows with steeper ones: a slope of
            // 500 allows 0.005.
            const double tol = std::max(0.001, 1e-5 * std::max({std::fabs(s1), std::fabs(s2),
                                                                std::fabs(b1), std::fabs(b2)}));
            // A merged interval drops its left boundary and passes its right elevations to the
            // start of the run. With x = 0, 5, 10, 20 and a top rising 0, 1, 2 and then level,
            // over a flat bottom, the first two intervals become one from 0 to 10.
            if (std::fabs(s1 - s2) < tol && std::fabs(b1 - b2) < tol) {
                keep[i] = 0;
                o.topRight[runStart] = o.topRight[i];
                o.bottomRight[runStart] = o.bottomRight[i];
            } else {
                runStart = i;
            }
        }
        struct Interval {
            double xa, xb, ta, tb, ba, bb;
        };
        std::vector<Interval> iv;
        int previous = -1;
        for (int i = 0; i < n; ++i) {
            if (!keep[i]) continue;
            if (previous >= 0)
                iv.push_back({o.x[previous], o.x[i], o.topLeft[previous], o.topRight[previous],
                              o.bottomLeft[previous], o.bottomRight[previous]});
            previous = i;
        }
        if (iv.empty()) {
            line->ClearMaterialLabel();
            continue;
        }

        // The smallest distance from a candidate to the tops and bottoms of all intervals,
        // searched outward from its own interval; gives up once it cannot beat the best.
        auto score = [&](double cx, double cy, int k, double best) {
            double d = HUGE_VAL;
            auto visit = [&](int j) {
                const Interval& v = iv[j];
                d = std::min(d, PointSegmentDistanceCoords(cx, cy, v.xa, v.ta, v.xb, v.tb));
                d = std::min(d, PointSegmentDistanceCoords(cx, cy, v.xa, v.ba, v.xb, v.bb));
            };
            for (int j = k; j >= 0; --j) {
                // The horizontal gap is a lower bound for the distance to this interval and to
                // those beyond it, so the search in this direction can stop. The candidate's own
                // interval is always visited, as d is still infinite.
                if (cx - iv[j].xb >= d) break;
                visit(j);
                if (d <= best) return d;
            }
            for (int j = k + 1; j < static_cast<int>(iv.size()); ++j) {
                if (iv[j].xa - cx >= d) break;
                visit(j);
                if (d <= best) return d;
            }
            return d;
        };
        auto visible = [&](double x, double y) {
            return x >= vxMin && x <= vxMax && y >= vyMin && y <= vyMax;
        };
        double best = 0.0;
        bool found = false;
        double bestX = 0.0, bestY = 0.0;
        auto consider = [&](double x, double y, int k) {
            if (!visible(x, y)) return;
            const double d = score(x, y, k, best);
            // The comparison is strict and best starts at 0, so a point touching the top or bottom
            // is never chosen, and a region without height gets no label. Among equal distances
            // the leftmost interval's candidate stays.
            if (d > best) {
                best = d;
                bestX = x;
                bestY = y;
                found = true;
            }
        };
        for (int k = 0; k < static_cast<int>(iv.size()); ++k) {
            // Only this copy is clipped to the window; score() keeps measuring against the full
            // intervals.
            Interval c = iv[k];
            bool leftClipped = false;
            if (vxMin > c.xa && vxMin < c.xb) {
                // Interpolates top and bottom at the window edge. An interval from 0 to 10 with a
                // top from 4 to 8 and vxMin = 5 gives f = 0.5 and a top of 6 at the new left edge.
                const double f = (vxMin - c.xa) / (c.xb - c.xa);
                c.ta += f * (c.tb - c.ta);
                c.ba += f * (c.bb - c.ba);
                c.xa = vxMin;
                leftClipped = true;
            }
            if (vxMax > c.xa && vxMax < c.xb) {
                // The fraction refers to the interval as already clipped on the left. Continuing
                // with 5 to 10, a top from 6 to 8 and vxMax = 7.5, f is 0.5 and the right top
                // becomes 7.
                const double f = (vxMax - c.xa) / (c.xb - c.xa);
                c.tb = c.ta + f * (c.tb - c.ta);
                c.bb = c.ba + f * (c.bb - c.ba);
                c.xb = vxMax;
            }
            // Tries the middle of the visible part, then the middle of the left edge unless that
            // edge was made by clipping. An inner right edge is tried as the left edge of the next
            // interval.
            consider((c.xa + c.xb) * 0.5, ((c.ta + c.tb) * 0.5 + (c.ba + c.bb) * 0.5) * 0.5, k);
            if (!leftClipped) consider(c.xa, (c.ta + c.ba) * 0.5, k);
        }
        if (found) {
            line->SetMaterialLabel(bestX, bestY);
            kept.placed[li] = kLabelPlaced;
            kept.x[li] = bestX;
            kept.y[li] = bestY;
        } else {
            line->ClearMaterialLabel();
        }
    }
    // The key is stored after all lines are done, with valid last, so the entry only matches once
    // it is complete.
    kept.fingerprint = sweep.fingerprint;
    kept.floor = floor;
    kept.xMin = vxMin;
    kept.xMax = vxMax;
    kept.yMin = vyMin;
    kept.yMax = vyMax;
    kept.valid = true;
}

// Takes the lowest line strictly above the point, the first in the list on equal elevations. The
// material is tested on that line alone: if its number is below 1 the result is null, even when a
// higher line has a material.
Cpp_ProfileLine* Cpp_ProfileLineList::FindLineAbovePoint(double x, double y) const {
    Cpp_ProfileLine* result = nullptr;
    double lowest = 0.0;
    for (int i = 0; i < Count(); ++i) {
        Cpp_ProfileLine* line = ProfileLineAt(i);
        bool outside = false;
        const double e = line->YLine(x, VERTICAL_MEAN, outside);
        // Written as a negated comparison so that an elevation that is NaN is skipped too.
        if (outside || !(e > y)) continue;
        if (!result || e < lowest) {
            result = line;
            lowest = e;
        }
    }
    if (result && result->GetMaterialNumber() < 1) return nullptr;
    return result;
}

// Collects the lines at or above y on the vertical through x, highest first, each with its slope
// there. Equal elevations keep list order because the sort is stable.
int Cpp_ProfileLineList::VerticalIntersections(double x, double y,
                                               std::vector<s_VerticalIntersection>& records) const {
    records.clear();
    for (int i = 0; i < Count(); ++i) {
        const Cpp_ProfileLine* line = ProfileLineAt(i);
        for (const Cpp_PointXY* p = line->FirstPoint(); p && p->Next(); p = p->Next()) {
            const Cpp_PointXY* q = p->Next();
            // Vertical segments are passed over, as the slope would divide by zero.
            if (p->X() == q->X() || !(p->X() <= x && x <= q->X())) continue;
            const double slope = (q->Y() - p->Y()) / (q->X() - p->X());
            const double e = p->Y() + slope * (x - p->X());
            if (e >= y) records.push_back({e, slope, line});
            // The first segment that spans x settles the line, even if it lies below y, so a line
            // gives at most one record.
            break;
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.elevation > b.elevation; });
    return static_cast<int>(records.size());
}

// Sums thickness times unit weight from the surface down to y, each line's material filling the
// space down to the next line. False, with a stress of 0, when no line lies at or above y or the
// surface is above the top line by more than the tolerance.
bool Cpp_ProfileLineList::OverburdenStress(double x, double y, double surface, int stage,
                                           double tolerance, const UnitWeightLookup& unitWeight,
                                           double& stress) const {
    stress = 0.0;
    std::vector<s_VerticalIntersection> r;
    const int n = VerticalIntersections(x, y, r);
    if (n == 0) return false;
    if (surface > tolerance + r[0].elevation) return false;
    // A material without a unit weight counts as weightless: its layer adds nothing and the result
    // is still true.
    auto weight = [&](int k) {
        double w = 0.0;
        if (unitWeight && unitWeight(r[k].line->GetMaterialNumber(), stage, x, w)) return w;
        return 0.0;
    };
    // The surface is at or below the lowest line found, so a single material fills the whole
    // height.
    if (surface <= tolerance + r[n - 1].elevation) {
        stress = (surface - y) * weight(n - 1);
        return true;
    }
    int j = 0;
    // j becomes the lowest line at or above the surface, or stays 0 when the surface exceeds the
    // top line within the tolerance. For a tolerance of 0 or more, the test above leaves j at n -
    // 2 or less, so r[j + 1] exists.
    for (int k = 0; k < n; ++k)
        if (r[k].elevation >= surface) j = k;
    // With lines at 20, 15 and 10, a surface at 18 and y = 5, j is 0 and the sum is 3 * weight(0)
    // + 5 * weight(1) + 5 * weight(2).
    stress += (surface - r[j + 1].elevation) * weight(j);
    for (int k = j + 1; k <= n - 2; ++k)
        stress += (r[k].elevation - r[k + 1].elevation) * weight(k);
    stress += (r[n - 1].elevation - y) * weight(n - 1);
    return true;
}

std::string Cpp_ProfileLineList::MaterialUsage(int materialNumber,
                                               const std::vector<std::pair<int, int>>& pairs,
                                               bool& moreThanTen) {
    moreThanTen = false;
    std::vector<int> lines;
    for (const auto& [line, material] : pairs) {
        if (material != materialNumber) continue;
        // Ten lines are still named one by one; the eleventh match sets the flag and ends the
        // search.
        if (lines.size() == 10) {
            moreThanTen = true;
            break;
        }
        lines.push_back(line);
    }
    char buffer[64];
    if (lines.empty()) return "Material is not used by current profile lines";
    if (moreThanTen) {
        std::snprintf(buffer, sizeof buffer, "Material used by more than %1d Profile Lines.", 10);
        return buffer;
    }
    if (lines.size() == 1) {
        std::snprintf(buffer, sizeof buffer, "Material used by profile line number %1d.", lines[0]);
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "Material used by profile line numbers: %1d", lines[0]);
    std::string text = buffer;
    for (size_t i = 1; i < lines.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, ", %1d", lines[i]);
        text += buffer;
    }
    return text + ".";
}

int Cpp_ProfileLineList::ColourTableIndex(int number) {
    // Numbers below 1 take the first entry, since the remainder for 0 would be -1 and index before
    // the table. Numbers above 10 start over: 11 gives the same entry as 1.
    if (number < 1) return kColourTable[0];
    return kColourTable[(number - 1) % 10];
}

int Cpp_ProfileLineList::PatternTableNumber(int number) {
    // Same rule with twelve entries: 13 gives the same pattern as 1. The two tables differ in
    // length, so materials 1 and 11 share a colour but not a pattern.
    if (number < 1) return kPatternTable[0];
    return kPatternTable[(number - 1) % 12];
}
