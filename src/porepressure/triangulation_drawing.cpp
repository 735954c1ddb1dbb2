#include "porepressure/triangulation_drawing.h"

#include "core/format_text.h"
#include "core/text_line_dialogs.h"
#include "graphics/graphic_string.h"
#include "graphics/graphics.h"
#include "graphics/level_of_detail.h"
#include "graphics/line_drawing.h"
#include "graphics/point_symbols.h"
#include "platform/dense_line.h"
#include "platform/state_reset.h"
#include "porepressure/contours.h"
#include "porepressure/triangle.h"
#include "porepressure/vertex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

namespace {

struct TriangleDrawingState {
    bool exists = false;
    int lineType = 0;
    platform::Pen pen;
    int widthPixels = 1;
    platform::ColorRef colour = 0;
};
TriangleDrawingState g_triangles;

struct VertexLabelState {
    bool pens = false;
    bool labels = false;
    platform::Font font;
    platform::ColorRef colour = 0;
    int gap = 5;
};
VertexLabelState g_vertices;

bool Drawable(const RenderContext& rc) { return rc.OnScreen() || rc.Printing(); }

std::vector<platform::DevicePoint> Outline(const RenderContext& rc, const Cpp_Triangle& t) {
    std::vector<platform::DevicePoint> p;
    for (short k : {1, 2, 3, 1}) p.push_back(rc.WorldToPixel(t.Vertex(k)->X(), t.Vertex(k)->Y()));
    return p;
}

bool Complete(const Cpp_Triangle& t) { return t.Vertex(1) && t.Vertex(2) && t.Vertex(3); }

// The triangle's box meets the clip box.
bool InView(const Cpp_Triangle& t, const Cpp_Graphics::WorldRect& box) {
    const double x1 = t.Vertex(1)->X(), x2 = t.Vertex(2)->X(), x3 = t.Vertex(3)->X();
    const double y1 = t.Vertex(1)->Y(), y2 = t.Vertex(2)->Y(), y3 = t.Vertex(3)->Y();
    return std::max({x1, x2, x3}) >= box.xmin && std::min({x1, x2, x3}) <= box.xmax &&
           std::max({y1, y2, y3}) >= box.ymin && std::min({y1, y2, y3}) <= box.ymax;
}

void StyledEdges(const RenderContext& rc, const Cpp_Triangle& t) {
    for (short i = 1; i <= 3; ++i) {
        const Cpp_VERTEX* a = t.Vertex(i);
        const Cpp_VERTEX* b = t.Vertex(static_cast<short>(Cpp_Triangle::NextIndex(i)));
        if (a->Number() > b->Number()) std::swap(a, b);
        DrawPolyline(rc, {a->X(), b->X()}, {a->Y(), b->Y()});
    }
}

// World to pixel as RenderContext::WorldToPixel computes it (the same arithmetic, so the same
// pixels), with the mapping read once for a whole mesh.
struct PixelMapping {
    PixelMapping() = default;
    explicit PixelMapping(const RenderContext& rc)
        : xScale(rc.XScale()), xOffset(rc.XOffset()), yScale(rc.YScale()), yOffset(rc.YOffset()) {}
    double xScale = 0, xOffset = 0;
    double yScale = 0, yOffset = 0;
    static int Clamp(double v) {
        if (!(v > -Cpp_Graphics::kPixelClamp)) return -Cpp_Graphics::kPixelClamp;  // also NaN
        if (v > Cpp_Graphics::kPixelClamp) return Cpp_Graphics::kPixelClamp;
        return static_cast<int>(v);
    }
    platform::DevicePoint operator()(double x, double y) const {
        return {Clamp(xScale * x + xOffset), Clamp(yScale * y + yOffset)};
    }
};

// The vertices of a list bucketed on a grid over their extent, in the list's order within each
// bucket, so that a drawing of a small part of the view (a strip a scroll uncovered) visits
// only the vertices near it. The grid keeps where each vertex is and its place in the list, each
// in an array of its own (the strips read these few bytes in a row, not the vertices spread over
// memory, and a walk reading the coordinates reads nothing else).
class VertexGrid {
public:
    // The place of a vertex that left the list.
    static constexpr std::uint32_t kGone = ~0u;
    // Past so many vertices kept apart the grid is made again.
    static constexpr std::size_t kMostApart = 4096;

    void Make(const Cpp_VertexList& list) {
        *this = {};
        std::size_t n = 0;
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        for (const Cpp_VERTEX* v = list.First(); v; v = v->Next(), ++n) {
            if (n > 0 && v == list.First()) break;  // a list closed into a ring
            xmin = n == 0 ? v->X() : std::min(xmin, v->X());
            xmax = n == 0 ? v->X() : std::max(xmax, v->X());
            ymin = n == 0 ? v->Y() : std::min(ymin, v->Y());
            ymax = n == 0 ? v->Y() : std::max(ymax, v->Y());
        }
        if (n == 0) return;
        // About 16 vertices a bucket, the buckets about as wide as they are tall (a view shows
        // them square, and a small rectangle meets few rows of them), no more than 1024 in a
        // row or a column.
        const double buckets = static_cast<double>(n) / 16.0;
        const double w = xmax - xmin, h = ymax - ymin;
        const double aspect = w > 0 && h > 0 ? std::clamp(w / h, 1.0 / 1024, 1024.0) : 1.0;
        columns_ = std::clamp(static_cast<int>(std::sqrt(buckets * aspect)), 1, 1024);
        rows_ = std::clamp(static_cast<int>(std::sqrt(buckets / aspect)), 1, 1024);
        x0_ = xmin;
        y0_ = ymin;
        width_ = w / columns_;
        height_ = h / rows_;
        std::vector<std::uint32_t> bucket(n);
        start_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
        std::size_t i = 0;
        for (const Cpp_VERTEX* v = list.First(); i < n; v = v->Next(), ++i) {
            bucket[i] = static_cast<std::uint32_t>(Column(v->X()) + Row(v->Y()) * columns_);
            ++start_[bucket[i] + 1];
        }
        for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
        // With room for the vertices kept apart: the first edit after the grid is made does not
        // copy the arrays to a larger place.
        xs_.reserve(n + kMostApart);
        ys_.reserve(n + kMostApart);
        places_.reserve(n + kMostApart);
        xs_.resize(n);
        ys_.resize(n);
        places_.resize(n);
        std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
        i = 0;
        for (const Cpp_VERTEX* v = list.First(); i < n; v = v->Next(), ++i) {
            const std::uint32_t k = fill[bucket[i]]++;
            xs_[k] = v->X();
            ys_[k] = v->Y();
            places_[k] = static_cast<std::uint32_t>(i);
        }
        bucketed_ = n;
        nextPlace_ = static_cast<std::uint32_t>(n);
    }

    // A vertex at (x, y) left the list: it is marked gone; its place comes out. False when no
    // vertex of the grid is there.
    bool Remove(double x, double y, std::uint32_t& place) {
        if (xs_.empty()) return false;
        const std::size_t b = static_cast<std::size_t>(Column(x)) + Row(y) * columns_;
        for (std::size_t k = start_[b]; k < start_[b + 1]; ++k)
            if (Take(k, x, y, place)) return true;
        for (std::size_t k = bucketed_; k < xs_.size(); ++k)
            if (Take(k, x, y, place)) return true;
        return false;
    }
    // A vertex at (x, y) with a place in the list, kept apart from the buckets (after them).
    void AddApart(double x, double y, std::uint32_t place) {
        xs_.push_back(x);
        ys_.push_back(y);
        places_.push_back(place);
        patched_ = true;
    }
    // The place of a vertex that joins the list at its end.
    std::uint32_t NewPlace() { return nextPlace_++; }
    // Vertices gone or kept apart: only the vertices' drawing reads such a grid.
    bool Patched() const { return patched_; }
    std::size_t Apart() const { return xs_.size() - bucketed_; }

    // Calls f(index) for the vertices of the buckets the rectangle meets (and those kept apart
    // that lie in them), gone ones left out.
    template <class F>
    void Visit(double xmin, double ymin, double xmax, double ymax, F&& f) const {
        VisitRuns(
            xmin, ymin, xmax, ymax,
            [&](std::uint32_t first, std::uint32_t end, const Cpp_Graphics::WorldRect&) {
                for (std::uint32_t k = first; k < end; ++k)
                    if (places_[k] != kGone) f(k);
            },
            f);
    }
    // Calls run(first, end, box) for each bucket the rectangle meets, with the indices of its
    // vertices (in the list's order, gone ones among them) and the world box every one of them
    // lies in; then apart(index) for the vertices kept apart that lie in those buckets.
    template <class R, class F>
    void VisitRuns(double xmin, double ymin, double xmax, double ymax, R&& run, F&& apart) const {
        if (xs_.empty() || !(xmax >= x0_) || !(ymax >= y0_)) return;
        const int c0 = Column(xmin), c1 = Column(xmax);
        const int r0 = Row(ymin), r1 = Row(ymax);
        // A bucket's box, widened for the rounding of the division that put a vertex in it.
        const double wx = width_ * 1e-9 + 1e-300, wy = height_ * 1e-9 + 1e-300;
        for (int r = r0; r <= r1; ++r) {
            const std::size_t row = static_cast<std::size_t>(r) * columns_;
            if (r < r1) {
                // The next row's vertices lie elsewhere in memory: asked for while this row is
                // read.
                const std::size_t next = start_[row + columns_ + c0];
                __builtin_prefetch(xs_.data() + next);
                __builtin_prefetch(ys_.data() + next);
                __builtin_prefetch(places_.data() + next);
            }
            const double ylo = y0_ + r * height_ - wy, yhi = y0_ + (r + 1) * height_ + wy;
            for (int c = c0; c <= c1; ++c)
                if (start_[row + c] < start_[row + c + 1])
                    run(start_[row + c], start_[row + c + 1],
                        Cpp_Graphics::WorldRect{x0_ + c * width_ - wx, x0_ + (c + 1) * width_ + wx,
                                                ylo, yhi});
        }
        for (std::size_t k = bucketed_; k < xs_.size(); ++k) {
            if (places_[k] == kGone) continue;
            const int c = Column(xs_[k]), r = Row(ys_[k]);
            if (c >= c0 && c <= c1 && r >= r0 && r <= r1) apart(static_cast<std::uint32_t>(k));
        }
    }

    // Calls f(first, end) for the runs of indices of the buckets of columns c0..c1 and rows
    // r0..r1 (clamped to the grid). Only an unpatched grid is read this way.
    template <class F>
    void VisitBuckets(int c0, int c1, int r0, int r1, F&& f) const {
        if (xs_.empty()) return;
        c0 = std::max(c0, 0), r0 = std::max(r0, 0);
        c1 = std::min(c1, columns_ - 1), r1 = std::min(r1, rows_ - 1);
        if (c0 > c1) return;
        for (int r = r0; r <= r1; ++r) {
            const std::size_t row = static_cast<std::size_t>(r) * columns_;
            f(start_[row + c0], start_[row + c1 + 1]);
        }
    }

    // The buckets a point lies in (clamped to the grid).
    int Column(double x) const { return Bucket(x - x0_, width_, columns_); }
    int Row(double y) const { return Bucket(y - y0_, height_, rows_); }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    std::size_t Size() const { return xs_.size(); }
    // The vertex at an index: where it is, and its place in the list.
    const double* Xs() const { return xs_.data(); }
    const double* Ys() const { return ys_.data(); }
    std::uint32_t Place(std::size_t k) const { return places_[k]; }
    // The world area the buckets cover.
    double Area() const { return width_ * height_ * columns_ * rows_; }

private:
    static int Bucket(double offset, double size, int count) {
        const double t = size > 0 ? offset / size : 0.0;
        if (!(t > 0)) return 0;
        return t >= count ? count - 1 : static_cast<int>(t);
    }
    bool Take(std::size_t k, double x, double y, std::uint32_t& place) {
        if (places_[k] == kGone || xs_[k] != x || ys_[k] != y) return false;
        place = places_[k];
        places_[k] = kGone;
        patched_ = true;
        return true;
    }
    double x0_ = 0, y0_ = 0, width_ = 0, height_ = 0;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> start_;  // of each bucket's vertices, row by row
    std::vector<double> xs_, ys_;       // bucket by bucket, then those kept apart
    std::vector<std::uint32_t> places_;
    std::size_t bucketed_ = 0;  // the vertices in buckets; after them, those kept apart
    std::uint32_t nextPlace_ = 0;
    bool patched_ = false;
};

// The grid of the vertex list last drawn in strips, made again when any triangulation (or
// vertex list) was edited since.
struct KeptVertexGrid {
    const Cpp_VertexList* list = nullptr;
    std::uint64_t edits = 0;
    VertexGrid grid;
};
KeptVertexGrid g_vertexGrid;
const platform::StateReset g_vertexGridReset(platform::ResetPhase::PorePressure,
                                             [] { g_vertexGrid = {}; });

// patched: the vertices' drawing, which reads a grid that followed point edits.
const VertexGrid& VertexGridOf(const Cpp_VertexList& vertices, bool patched = false) {
    if (g_vertexGrid.list != &vertices || g_vertexGrid.edits != triangulation_edits::Count() ||
        (!patched && g_vertexGrid.grid.Patched())) {
        g_vertexGrid.grid.Make(vertices);
        g_vertexGrid.list = &vertices;
        g_vertexGrid.edits = triangulation_edits::Count();
    }
    return g_vertexGrid.grid;
}

// The world rectangle of the page of the device context, widened by pad pixels.
Cpp_Graphics::WorldRect PageInWorld(const RenderContext& rc, const platform::DeviceRect& page,
                                    int pad) {
    const double xa = rc.PixelToX(page.left - pad);
    const double xb = rc.PixelToX(page.right + pad);
    const double ya = rc.PixelToY(page.top - pad);
    const double yb = rc.PixelToY(page.bottom + pad);
    return {std::min(xa, xb), std::max(xa, xb), std::min(ya, yb), std::max(ya, yb)};
}

// Where a vertex's pixel lies, packed in eight bytes for the walks over a mesh: the pixel
// (clamped to +-32000), its mark among the walk's pixel marks (the one past the page's for a
// pixel off it), whether it lies where the device sets dense lines itself, and on which sides
// of the clip box the vertex lies beyond.
struct PixelPlace {
    static constexpr std::uint32_t kCellBits = 27;
    static constexpr std::uint32_t kCell = (1u << kCellBits) - 1;
    static constexpr std::uint32_t kInLineArea = 1u << kCellBits;
    static constexpr int kSideShift = 28;  // one bit for each side of the clip box
    std::int16_t x = 0, y = 0;
    std::uint32_t key = 0;
    std::uint32_t Cell() const { return key & kCell; }
};

// The place of every vertex of a list, found from the vertex's address: the list's vertices lie
// in runs of consecutive records, so that a vertex's entry is its run's first entry plus its
// place in the run. A walk over the triangles then reads these few bytes per vertex, close
// together, instead of the vertex records spread over memory. A vertex outside the runs (not
// in the list) has no entry: the walk places it where it is met.
class VertexPixels {
public:
    // False when the list is not laid out in long runs (the walk then reads the vertices).
    // place(x, y) gives a vertex's entry.
    template <class Locate>
    bool Make(const Cpp_VertexList& vertices, Locate&& place) {
        runs_.clear();
        places_.clear();
        const Cpp_VERTEX* first = vertices.First();
        for (const Cpp_VERTEX* v = first; v; v = v->Next()) {
            if (!places_.empty() && v == first) break;  // a list closed into a ring
            const auto at = reinterpret_cast<std::uintptr_t>(v);
            if (runs_.empty() || at != runs_.back().end) {
                // Too many short runs: the addresses say nothing about the order.
                if (runs_.size() > 64 + places_.size() / 64) return false;
                runs_.push_back({at, at, places_.size()});
            }
            runs_.back().end = at + sizeof(Cpp_VERTEX);
            places_.push_back(place(v->X(), v->Y()));
        }
        std::sort(runs_.begin(), runs_.end(),
                  [](const Run& a, const Run& b) { return a.begin < b.begin; });
        for (std::size_t k = 1; k < runs_.size(); ++k)
            if (runs_[k].begin < runs_[k - 1].end) return false;  // a vertex listed twice
        // The run of each block of addresses over the runs' span, when the span is not much
        // larger than the records: a vertex's run is then one look-up away.
        blocks_.clear();
        if (!runs_.empty()) {
            base_ = runs_.front().begin;
            const std::uintptr_t span = runs_.back().end - base_;
            if (span / sizeof(Cpp_VERTEX) < 4 * places_.size() + 4096) {
                blocks_.assign((span >> kBlockShift) + 1, kNoRun);
                for (std::size_t k = 0; k < runs_.size(); ++k) {
                    const std::size_t b0 = (runs_[k].begin - base_) >> kBlockShift;
                    const std::size_t b1 = (runs_[k].end - 1 - base_) >> kBlockShift;
                    for (std::size_t b = b0; b <= b1; ++b)
                        blocks_[b] = blocks_[b] == kNoRun ? static_cast<std::uint32_t>(k) : kShared;
                }
            }
        }
        return true;
    }

    // The vertex's entry; null for a vertex outside the runs.
    const PixelPlace* Entry(const Cpp_VERTEX* v) const {
        const auto at = reinterpret_cast<std::uintptr_t>(v);
        if (runs_.empty()) return nullptr;
        const Run* r = nullptr;
        const std::uintptr_t block = (at - base_) >> kBlockShift;
        if (at >= base_ && block < blocks_.size() && blocks_[block] < kShared) {
            r = &runs_[blocks_[block]];
        } else {
            const auto next =
                std::upper_bound(runs_.begin(), runs_.end(), at,
                                 [](std::uintptr_t a, const Run& run) { return a < run.begin; });
            if (next == runs_.begin()) return nullptr;
            r = &*(next - 1);
        }
        if (at < r->begin || at >= r->end) return nullptr;
        const std::uintptr_t offset = at - r->begin;
        if (offset % sizeof(Cpp_VERTEX) != 0) return nullptr;
        return &places_[r->first + offset / sizeof(Cpp_VERTEX)];
    }

    // The vertex's place in the list; -1 for a vertex outside the runs.
    std::ptrdiff_t PlaceInList(const Cpp_VERTEX* v) const {
        const PixelPlace* entry = Entry(v);
        return entry ? entry - places_.data() : -1;
    }

private:
    struct Run {
        std::uintptr_t begin, end;
        std::size_t first;
    };

    static constexpr int kBlockShift = 12;
    static constexpr std::uint32_t kShared = 0xFFFFFFFEu, kNoRun = 0xFFFFFFFFu;
    std::vector<Run> runs_;
    std::vector<PixelPlace> places_;
    std::vector<std::uint32_t> blocks_;  // a run's index, or shared by two runs, or none
    std::uintptr_t base_ = 0;
};

// The triangles of a list on the buckets of their vertices' grid, each filed under the bucket of
// the lower left corner of its box, with the places of its vertices in the grid and the edges it
// draws, so that a drawing of part of the mesh (a strip a scroll uncovered, a view zoomed in)
// visits only the triangles near it, reading a few bytes each in a row, and their vertices close
// together. A triangle whose box reaches beyond the next bucket (the long thin ones along a hull)
// is in a list visited always, and so is one whose vertices lie too far apart in the grid's
// order to be told in the eight bytes of an entry.
class TriangleGrid {
public:
    struct Wide {
        std::uint32_t vertex[3];  // in the grid
        std::uint32_t owned;      // bit i: draws the edge from vertex i to the next
    };
    // The first vertex's place in the grid and the edges drawn (in the three high bits), and
    // the places of the other two from the first.
    struct Entry {
        static constexpr int kOwnedShift = 29;
        std::uint32_t first;
        std::int16_t second, third;
    };

    // False (and empty) when a vertex of a triangle is not one of the list's.
    bool Make(const Cpp_TriangleList& triangles, const Cpp_VertexList& vertices,
              const VertexGrid& grid) {
        *this = {};
        VertexPixels places;
        if (!places.Make(vertices, [](double, double) { return PixelPlace{}; })) return false;
        std::vector<std::uint32_t> inGrid(grid.Size());
        for (std::size_t k = 0; k < grid.Size(); ++k)
            inGrid[grid.Place(k)] = static_cast<std::uint32_t>(k);
        columns_ = grid.Columns();
        rows_ = grid.Rows();
        std::vector<Entry> all;
        std::vector<std::uint32_t> bucket;
        start_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
        for (const Cpp_Triangle* t = triangles.First(); t; t = t->Next()) {
            if (!Complete(*t)) continue;
            Wide e{};
            int c0 = columns_, c1 = 0, r0 = rows_, r1 = 0;
            for (short k = 0; k < 3; ++k) {
                const std::ptrdiff_t place =
                    places.PlaceInList(t->Vertex(static_cast<short>(k + 1)));
                if (place < 0 || static_cast<std::size_t>(place) >= inGrid.size()) {
                    *this = {};
                    return false;
                }
                e.vertex[k] = inGrid[static_cast<std::size_t>(place)];
                const int c = grid.Column(grid.Xs()[e.vertex[k]]);
                const int r = grid.Row(grid.Ys()[e.vertex[k]]);
                c0 = std::min(c0, c), c1 = std::max(c1, c), r0 = std::min(r0, r),
                r1 = std::max(r1, r);
                const auto across = reinterpret_cast<std::uintptr_t>(t->GetNeighbour(k + 1));
                if (across == 0 || across > reinterpret_cast<std::uintptr_t>(t)) e.owned |= 1u << k;
            }
            const auto fits = [&](std::uint32_t v) {
                const std::int64_t d = std::int64_t{v} - e.vertex[0];
                return d >= std::numeric_limits<std::int16_t>::min() &&
                       d <= std::numeric_limits<std::int16_t>::max();
            };
            if (c1 > c0 + 1 || r1 > r0 + 1 || e.vertex[0] >> Entry::kOwnedShift ||
                !fits(e.vertex[1]) || !fits(e.vertex[2])) {
                wide_.push_back(e);
                continue;
            }
            all.push_back({e.vertex[0] | e.owned << Entry::kOwnedShift,
                           static_cast<std::int16_t>(std::int64_t{e.vertex[1]} - e.vertex[0]),
                           static_cast<std::int16_t>(std::int64_t{e.vertex[2]} - e.vertex[0])});
            bucket.push_back(static_cast<std::uint32_t>(c0 + r0 * columns_));
            ++start_[bucket.back() + 1];
        }
        for (std::size_t k = 1; k < start_.size(); ++k) start_[k] += start_[k - 1];
        entries_.resize(all.size());
        std::vector<std::uint32_t> fill(start_.begin(), start_.end() - 1);
        for (std::size_t k = 0; k < all.size(); ++k) entries_[fill[bucket[k]]++] = all[k];
        return true;
    }

    // The buckets of columns c0..c1 and rows r0..r1.
    struct Area {
        int c0, c1, r0, r1;
    };
    // Calls wide(entry) for the triangles in the list visited always, then filed(entry) for
    // those whose box may meet any of the areas (and a few more), each once however many areas
    // it is near: those filed under the buckets of columns c0 - 1..c1 and rows r0 - 1..r1 of
    // each area. Their vertices lie in the buckets of columns c0 - 1..c1 + 1 and rows
    // r0 - 1..r1 + 1.
    template <class W, class F>
    void Visit(const std::vector<Area>& areas, W&& wide, F&& filed) const {
        for (const Wide& e : wide_) wide(e);
        if (entries_.empty() || areas.empty()) return;
        // A triangle reaches at most one bucket right of and above its own.
        int first = rows_, last = -1;
        for (const Area& a : areas) {
            first = std::min(first, std::max(0, a.r0 - 1));
            last = std::max(last, std::min(a.r1, rows_ - 1));
        }
        std::vector<std::pair<int, int>> spans;
        for (int r = first; r <= last; ++r) {
            // The columns of the areas on this row, joined where they meet.
            spans.clear();
            for (const Area& a : areas)
                if (r >= a.r0 - 1 && r <= a.r1)
                    spans.emplace_back(std::max(0, a.c0 - 1), std::min(a.c1, columns_ - 1));
            std::sort(spans.begin(), spans.end());
            const std::size_t row = static_cast<std::size_t>(r) * columns_;
            for (std::size_t i = 0; i < spans.size();) {
                const int from = spans[i].first;
                int to = spans[i].second;
                for (++i; i < spans.size() && spans[i].first <= to + 1; ++i)
                    to = std::max(to, spans[i].second);
                const Entry* e = entries_.data() + start_[row + from];
                for (const Entry* end = entries_.data() + start_[row + to + 1]; e != end; ++e)
                    filed(*e);
            }
        }
    }

private:
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> start_;  // of each bucket's entries, row by row
    std::vector<Entry> entries_;        // bucket by bucket
    std::vector<Wide> wide_;
};

// The grid of the triangle list last drawn with its vertices, made again when any triangulation
// was edited since.
struct KeptTriangleGrid {
    const Cpp_TriangleList* triangles = nullptr;
    const Cpp_VertexList* vertices = nullptr;
    std::uint64_t edits = 0;
    bool made = false;
    TriangleGrid grid;
};
KeptTriangleGrid g_triangleGrid;
const platform::StateReset g_triangleGridReset(platform::ResetPhase::PorePressure,
                                               [] { g_triangleGrid = {}; });

// The grid of the triangles, null when they cannot have one.
const TriangleGrid* TriangleGridOf(const Cpp_TriangleList& triangles,
                                   const Cpp_VertexList& vertices) {
    const VertexGrid& points = VertexGridOf(vertices);
    KeptTriangleGrid& kept = g_triangleGrid;
    if (kept.triangles != &triangles || kept.vertices != &vertices ||
        kept.edits != triangulation_edits::Count()) {
        kept.made = kept.grid.Make(triangles, vertices, points);
        kept.triangles = &triangles;
        kept.vertices = &vertices;
        kept.edits = triangulation_edits::Count();
    }
    return kept.made ? &kept.grid : nullptr;
}

}  // namespace

void MakeDrawingGrids(const Cpp_TriangleList& triangles, const Cpp_VertexList& vertices,
                      bool withTriangles) {
    if (withTriangles)
        TriangleGridOf(triangles, vertices);  // with the points' grid
    else
        VertexGridOf(vertices);
}

namespace {

// The triangle outlines in the view's picture, at the detail a pixel shows. An edge longer than
// a pixel is drawn once (of two triangles sharing it, the one first in memory draws it). An edge
// whose ends are one pixel or neighbouring pixels lights no pixel but its ends (which the exact
// line lights too, or the line from the next edge does): only those pixels are marked, and the
// marked pixels go to the device as runs along the rows, so that a mesh denser than the pixels
// costs the pixels, not the edges. A view with no two points within a pixel of each other has
// no such edge and gets every edge as before.
//
// What a mesh sent to the device is kept for the next drawing of the same mesh on the same
// mapping, page and pen (a repaint after a change of anything else, a palette toggle or a
// resize that keeps the mapping): while no triangulation was edited since, the same segments
// and runs are sent again without the walk over the triangles.
struct KeptMesh {
    const Cpp_TriangleList* triangles = nullptr;
    std::uint64_t edits = 0;
    Cpp_Graphics::ViewMapping mapping;
    platform::DeviceRect page;
    Cpp_Graphics::WorldRect box;
    platform::Pen pen;
    std::optional<platform::DeviceRect> lines;    // where the device sets dense lines itself
    std::vector<platform::DeviceRect> strips;     // the strips walked (none: the page)
    bool dense = false;                           // the lines left of a mesh of many
    std::vector<platform::DevicePoint> segments;  // longer than a pixel
    std::vector<platform::DevicePoint> runs;      // of marked pixels along the rows
    bool Matches(const RenderContext& rc, const Cpp_TriangleList& t, const platform::DeviceRect& p,
                 const Cpp_Graphics::WorldRect& b,
                 const std::optional<platform::DeviceRect>& l) const {
        return triangles == &t && edits == triangulation_edits::Count() &&
               mapping == rc.Mapping() && page == p && box == b && pen == g_triangles.pen &&
               lines == l && strips == UncoveredStripRects();
    }
};
// A few meshes (the sets of several kinds shown at once).
constexpr std::size_t kKeptMeshes = 4;
std::vector<KeptMesh> g_keptMeshes;
std::size_t g_nextKept = 0;
// The walks over a mesh so far.
std::uint64_t g_meshWalks = 0;
void ForgetKeptMeshes() {
    g_keptMeshes.clear();
    g_meshWalks = 0;
    g_nextKept = 0;
}
const platform::StateReset g_keptMeshesReset(platform::ResetPhase::PorePressure, &ForgetKeptMeshes);

}  // namespace

Cpp_CurrentDrawingGrids DrawingGridsCurrentFor(const Cpp_VertexList& vertices,
                                               const Cpp_TriangleList* triangles) {
    const std::uint64_t now = triangulation_edits::Count();
    Cpp_CurrentDrawingGrids current{g_vertexGrid.list == &vertices && g_vertexGrid.edits == now,
                                    g_triangleGrid.vertices == &vertices &&
                                        g_triangleGrid.edits == now};
    for (std::size_t k = 0; k < g_keptMeshes.size(); ++k)
        if (triangles && g_keptMeshes[k].triangles == triangles && g_keptMeshes[k].edits == now)
            current.meshes |= 1u << k;
    return current;
}

void MarkDrawingGridsCurrent(const Cpp_CurrentDrawingGrids& grids) {
    const std::uint64_t now = triangulation_edits::Count();
    if (grids.points) g_vertexGrid.edits = now;
    if (grids.triangles) g_triangleGrid.edits = now;
    for (std::size_t k = 0; k < g_keptMeshes.size(); ++k)
        if (grids.meshes >> k & 1u) g_keptMeshes[k].edits = now;
}

namespace {

// A mesh of many edges: each edge may be set a pixel across from the exact line.
constexpr std::size_t kDenseEdges = 20000;

// dense: the lines are those left of a mesh of many (some were marked and go with the runs).
void SendMesh(platform::DeviceContext& dc, const std::vector<platform::DevicePoint>& segments,
              const std::vector<platform::DevicePoint>& runs, bool dense) {
    if (segments.empty() && runs.empty()) return;
    const platform::Pen previous = dc.SetPen(g_triangles.pen);
    if (dense || segments.size() / 2 >= kDenseEdges) {
        dc.DenseSegments(segments);
    } else if (!segments.empty()) {
        dc.Segments(segments);
    }
    if (!runs.empty()) dc.DenseSegments(runs);
    dc.SetPen(previous);
}

// The buffers of the walks, kept between drawings: fresh memory of this size costs more in
// page faults than the drawing itself.
struct PixelWalkBuffers {
    // One bit a pixel, each row starting a word: the marks of a whole view stay in the cache.
    std::vector<std::uint64_t> dots;
    // The lines kept.
    std::vector<platform::DevicePoint> ends;
    VertexPixels pixels;
    // The places of the vertices a walk over the grid may visit.
    std::vector<PixelPlace> table;
};

// The longest line marked, along either axis.
constexpr int kMarkedLength = 3;
constexpr int kShortSide = 2 * kMarkedLength + 1;
// The entry of the line from (0, 0) to (dx, dy) in a table of the short lines.
constexpr std::size_t ShortLineIndex(int dx, int dy) {
    const int index = (dy + kMarkedLength) * kShortSide + dx + kMarkedLength;
    return static_cast<std::size_t>(index);
}

// The pixels platform::StepDenseLine sets for a line from (0, 0) to (dx, dy), for each line of
// at most kMarkedLength pixels along either axis (by (dy, dx), from -kMarkedLength): the same
// pixels moved by the line's first end are those it sets for the line from there.
struct ShortLinePixels {
    int count = 0;
    platform::DevicePoint pixel[kMarkedLength];
};
const std::array<ShortLinePixels, kShortSide * kShortSide>& ShortLines() {
    static const auto lines = [] {
        std::array<ShortLinePixels, kShortSide * kShortSide> all{};
        for (int dy = -kMarkedLength; dy <= kMarkedLength; ++dy)
            for (int dx = -kMarkedLength; dx <= kMarkedLength; ++dx) {
                if (dx == 0 && dy == 0) continue;
                ShortLinePixels& line = all[ShortLineIndex(dx, dy)];
                platform::StepDenseLine({0, 0}, {dx, dy}, [&](int x, int y) {
                    line.pixel[line.count++] = {x, y};
                });
            }
        return all;
    }();
    return lines;
}

// One walk over the edges of a mesh at pixel detail: an edge longer than a pixel is kept as a
// line; the pixels of a shorter one are marked, and sent as runs along the rows.
class PixelEdgeWalk {
public:
    // False for a page of more pixels than a place can number (the exact drawing serves it).
    static bool Fits(const platform::DeviceRect& page) {
        const auto w = static_cast<std::size_t>(std::max(0, page.Width()));
        const auto h = static_cast<std::size_t>(std::max(0, page.Height()));
        return (w + 63) / 64 * 64 * h < PixelPlace::kCell;
    }

    // Outside the box a triangle is out of view. lines: where the device sets the pixels of
    // dense lines itself (within the page), if it does.
    PixelEdgeWalk(const RenderContext& rc, PixelWalkBuffers& buffers,
                  const platform::DeviceRect& pageRect, const Cpp_Graphics::WorldRect& clipBox,
                  const std::optional<platform::DeviceRect>& lines)
        : b(buffers), page(pageRect), w(std::max(0, pageRect.Width())),
          h(std::max(0, pageRect.Height())), rowWords((static_cast<std::size_t>(w) + 63) / 64),
          rowBits(rowWords * 64), none(rowBits * static_cast<std::size_t>(h)), toPixel(rc),
          box(clipBox), lineArea(lines) {
        b.dots.assign(rowWords * h + 1, 0);
        // (Its room is kept: the size grows by doubling as the walk needs, so that a strip
        // does not fill the room a whole mesh took.)
        b.ends.resize(6 * 1024);
        const auto& pixels = ShortLines();
        for (std::size_t k = 0; k < pixels.size(); ++k) {
            for (int i = 0; i < pixels[k].count; ++i) shortLines[k].set[i] = 1;
            for (int i = 0; i < pixels[k].count; ++i)
                shortLines[k].offset[i] = static_cast<std::ptrdiff_t>(pixels[k].pixel[i].y) *
                                              static_cast<std::ptrdiff_t>(rowBits) +
                                          pixels[k].pixel[i].x;
        }
    }

    // The place of a vertex at (x, y).
    PixelPlace Locate(double x, double y) const {
        const platform::DevicePoint p = toPixel(x, y);
        const auto px = static_cast<unsigned>(p.x - page.left);
        const auto py = static_cast<unsigned>(p.y - page.top);
        std::uint32_t key = px < static_cast<unsigned>(w) && py < static_cast<unsigned>(h)
                                ? static_cast<std::uint32_t>(py * rowBits + px)
                                : static_cast<std::uint32_t>(none);
        if (lineArea && p.x >= lineArea->left && p.x < lineArea->right && p.y >= lineArea->top &&
            p.y < lineArea->bottom)
            key |= PixelPlace::kInLineArea;
        const std::uint32_t side = (x < box.xmin ? 1u : 0u) | (x > box.xmax ? 2u : 0u) |
                                   (y < box.ymin ? 4u : 0u) | (y > box.ymax ? 8u : 0u);
        return {static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y),
                key | side << PixelPlace::kSideShift};
    }

    // The triangles near the areas from their grid: their vertices' places are found where the
    // grid keeps the vertices, close together, and the triangles far from every area are not
    // visited.
    void WalkGrid(const TriangleGrid& grid, const Cpp_VertexList& vertices,
                  const std::vector<Cpp_Graphics::WorldRect>& near) {
        const VertexGrid& points = VertexGridOf(vertices);
        const double* xs = points.Xs();
        const double* ys = points.Ys();
        std::vector<TriangleGrid::Area> areas;
        for (const Cpp_Graphics::WorldRect& n : near)
            areas.push_back({points.Column(n.xmin), points.Column(n.xmax), points.Row(n.ymin),
                             points.Row(n.ymax)});
        // The places of the vertices the triangles visited may have: those of the buckets
        // around the areas (in the grid's order, so close together).
        std::vector<PixelPlace>& table = b.table;
        if (table.size() < points.Size()) table.resize(points.Size());
        PixelPlace* places = table.data();
        for (const TriangleGrid::Area& a : areas)
            points.VisitBuckets(a.c0 - 1, a.c1 + 1, a.r0 - 1, a.r1 + 1,
                                [&](std::uint32_t from, std::uint32_t to) {
                                    for (std::uint32_t k = from; k < to; ++k)
                                        places[k] = Locate(xs[k], ys[k]);
                                });
        grid.Visit(
            areas,
            [&](const TriangleGrid::Wide& e) {
                PixelPlace q[3];
                for (int k = 0; k < 3; ++k) q[k] = Locate(xs[e.vertex[k]], ys[e.vertex[k]]);
                Triangle(q, e.owned);
            },
            [&](const TriangleGrid::Entry& e) {
                const PixelPlace* first =
                    places + (e.first & ((1u << TriangleGrid::Entry::kOwnedShift) - 1));
                const PixelPlace q[3] = {first[0], first[e.second], first[e.third]};
                Triangle(q, e.first >> TriangleGrid::Entry::kOwnedShift);
            });
    }

    // Without a grid, the walk goes over the list.
    void WalkList(const Cpp_TriangleList& triangles, const Cpp_VertexList* vertices) {
        const bool tabled =
            vertices && b.pixels.Make(*vertices, [&](double x, double y) { return Locate(x, y); });
        // The vertices of a triangle lie anywhere in memory: those of a triangle some places
        // ahead in the list (or their table entries) are fetched while this one is drawn, so
        // that the walk does not wait for each.
        constexpr int kAhead = 12;
        const Cpp_Triangle* ahead = triangles.First();
        for (int k = 0; k < kAhead && ahead; ++k) ahead = ahead->Next();
        for (const Cpp_Triangle* t = triangles.First(); t; t = t->Next()) {
            if (ahead) {
                for (short k = 1; k <= 3; ++k) {
                    const PixelPlace* entry = tabled ? b.pixels.Entry(ahead->Vertex(k)) : nullptr;
                    __builtin_prefetch(entry ? static_cast<const void*>(entry) : ahead->Vertex(k));
                }
                ahead = ahead->Next();
            }
            if (!Complete(*t)) continue;
            PixelPlace q[3];
            for (short k = 1; k <= 3; ++k) {
                const Cpp_VERTEX* v = t->Vertex(k);
                const PixelPlace* entry = tabled ? b.pixels.Entry(v) : nullptr;
                q[k - 1] = entry ? *entry : Locate(v->X(), v->Y());
            }
            unsigned owned = 0;
            for (int i = 0; i < 3; ++i) {
                const auto across = reinterpret_cast<std::uintptr_t>(t->GetNeighbour(i + 1));
                if (across == 0 || across > reinterpret_cast<std::uintptr_t>(t)) owned |= 1u << i;
            }
            Triangle(q, owned);
        }
    }

    // The edges longer than a pixel, as the ends of lines (the buffer's room shrunk to them).
    std::vector<platform::DevicePoint>& Lines() {
        b.ends.resize(used);
        return b.ends;
    }

    // True once the walk met so many lines that the device sets them itself (those marked and
    // those left).
    bool Dense() const { return marking; }

    // Each run of marked pixels in a row is a line from its first pixel to the one after its
    // last (a line leaves out its last pixel).
    std::vector<platform::DevicePoint> Runs() const {
        std::vector<platform::DevicePoint> runs;
        if (!anyDot) return runs;
        // The first pixel at or after x whose mark is set (flip: unset), or the row's end.
        const auto next = [&](const std::uint64_t* row, std::size_t x, std::uint64_t flip) {
            std::size_t k = x >> 6;
            std::uint64_t word = (row[k] ^ flip) & (~std::uint64_t{0} << (x & 63));
            while (!word && ++k < rowWords) word = row[k] ^ flip;
            return word ? std::min<std::size_t>(k * 64 + std::countr_zero(word), w)
                        : static_cast<std::size_t>(w);
        };
        for (int y = 0; y < h; ++y) {
            const std::uint64_t* row = b.dots.data() + static_cast<std::size_t>(y) * rowWords;
            std::size_t x = 0;
            while (x < static_cast<std::size_t>(w)) {
                const std::size_t first = next(row, x, 0);
                if (first >= static_cast<std::size_t>(w)) break;
                x = next(row, first, ~std::uint64_t{0});
                runs.push_back({page.left + static_cast<int>(first), page.top + y});
                runs.push_back({page.left + static_cast<int>(x), page.top + y});
            }
        }
        return runs;
    }

private:
    // 1 when the two pixels are one or neighbours.
    static unsigned Within(const PixelPlace& a, const PixelPlace& e) {
        return static_cast<unsigned>(static_cast<unsigned>(a.x - e.x + 1) <= 2 &&
                                     static_cast<unsigned>(a.y - e.y + 1) <= 2);
    }
    // Marks the pixel when set is 1 (the mark past the page's takes those of pixels off it): the
    // walk decides by arithmetic, not by branches it would mispredict in a mesh part of whose
    // edges are within a pixel.
    void MarkIf(std::size_t cell, unsigned set) {
        b.dots[cell >> 6] |= std::uint64_t{set} << (cell & 63);
    }

    // A triangle of these places; bit i of owned: the triangle draws the edge from its vertex
    // i to the next as a line (of two triangles sharing an edge the one first in memory draws
    // it). An edge whose ends are one pixel or neighbouring pixels lights its two ends, from
    // whichever triangle: a vertex is marked once for the edges of a triangle that do.
    void Triangle(const PixelPlace (&q)[3], unsigned owned) {
        // All three beyond one side of the box: the triangle is out of view.
        if ((q[0].key & q[1].key & q[2].key) >> PixelPlace::kSideShift) return;
        const unsigned w0 = Within(q[0], q[1]), w1 = Within(q[1], q[2]), w2 = Within(q[2], q[0]);
        MarkIf(q[0].Cell(), w0 | w2);
        MarkIf(q[1].Cell(), w0 | w1);
        MarkIf(q[2].Cell(), w1 | w2);
        anyDot |= (w0 | w1 | w2) != 0;
        for (unsigned lines = owned & ~(w0 | w1 << 1 | w2 << 2) & 7u; lines; lines &= lines - 1) {
            const int i = std::countr_zero(lines);
            Line(q[i], q[i == 2 ? 0 : i + 1]);
        }
    }

    // The pixels of a line from a to e at most kMarkedLength pixels long along either axis
    // marked as the device would set them (platform::StepDenseLine), a's mark given; false (and
    // nothing marked) for a longer line.
    bool MarkShort(std::size_t cellOfA, int dx, int dy) {
        if (static_cast<unsigned>(dx + kMarkedLength) >= static_cast<unsigned>(kShortSide) ||
            static_cast<unsigned>(dy + kMarkedLength) >= static_cast<unsigned>(kShortSide))
            return false;
        const ShortLine& line = shortLines[ShortLineIndex(dx, dy)];
        for (int i = 0; i < kMarkedLength; ++i)
            MarkIf(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(cellOfA) + line.offset[i]),
                   line.set[i]);
        anyDot = true;
        return true;
    }

    // An edge longer than a pixel. A mesh of many lines on a device that sets their pixels
    // itself (as it does once there are so many): the short lines with both ends inside where
    // it does are marked and go out with the runs, those met before at once, the rest as they
    // come (a longer line costs less set by the device than as runs of its pixels).
    void Line(const PixelPlace& a, const PixelPlace& e) {
        if (marking && (a.key & e.key & PixelPlace::kInLineArea) &&
            MarkShort(a.Cell(), e.x - a.x, e.y - a.y))
            return;
        std::vector<platform::DevicePoint>& ends = b.ends;
        if (used + 2 > ends.size()) ends.resize(ends.size() * 2);
        ends[used] = {a.x, a.y};
        ends[used + 1] = {e.x, e.y};
        used += 2;
        if (!marking && lineArea && used / 2 >= kDenseEdges) {
            MarkLines();
            marking = true;
        }
    }

    // The short lines kept so far with both ends inside where the device sets dense lines
    // marked, and taken out of the lines.
    void MarkLines() {
        const platform::DeviceRect& area = *lineArea;
        std::vector<platform::DevicePoint>& ends = b.ends;
        const auto inside = [&](const platform::DevicePoint& p) {
            return p.x >= area.left && p.x < area.right && p.y >= area.top && p.y < area.bottom;
        };
        std::size_t kept = 0;
        for (std::size_t i = 0; i + 1 < used; i += 2) {
            const platform::DevicePoint a = ends[i], e = ends[i + 1];
            if (inside(a) && inside(e) &&
                MarkShort(static_cast<std::size_t>(a.y - page.top) * rowBits +
                              static_cast<std::size_t>(a.x - page.left),
                          e.x - a.x, e.y - a.y))
                continue;
            ends[kept++] = a;
            ends[kept++] = e;
        }
        used = kept;
    }

    struct ShortLine {
        std::ptrdiff_t offset[kMarkedLength] = {};  // from the first end's
        unsigned set[kMarkedLength] = {};           // 1 for the line's pixels
    };

    PixelWalkBuffers& b;
    const platform::DeviceRect page;
    const int w, h;
    const std::size_t rowWords, rowBits, none;
    const PixelMapping toPixel;
    const Cpp_Graphics::WorldRect box;
    const std::optional<platform::DeviceRect> lineArea;
    std::array<ShortLine, kShortSide * kShortSide> shortLines;
    std::size_t used = 0;
    bool anyDot = false;
    bool marking = false;  // the lines inside lineArea are marked
};

void DrawEdgesAtPixelDetail(const RenderContext& rc, const Cpp_TriangleList& triangles,
                            const Cpp_VertexList* vertices, const Cpp_Graphics::WorldRect& box) {
    platform::DeviceContext& dc = rc.Dc();
    const platform::DeviceRect page = dc.PageRect();
    // Strips drawn in one pass: the triangles near any of them, in one walk (kept for the
    // same strips only: the page holds more than they do).
    const std::vector<platform::DeviceRect>& strips = UncoveredStripRects();
    std::vector<Cpp_Graphics::WorldRect> near;
    for (const platform::DeviceRect& r : strips)
        near.push_back(PageInWorld(rc, r, Cpp_Graphics::kClipPadPixels));
    if (near.empty()) near.push_back(box);
    // Where the device sets the pixels of dense lines itself (with the triangle pen): a mesh of
    // many lines has those inside marked with the short edges' pixels and sent as runs.
    std::optional<platform::DeviceRect> lines;
    {
        const platform::Pen previous = dc.SetPen(g_triangles.pen);
        platform::DeviceRect area;
        if (dc.DenseLinesArea(area)) {
            area = {std::max(area.left, page.left), std::max(area.top, page.top),
                    std::min(area.right, page.right), std::min(area.bottom, page.bottom)};
            lines = area;
        }
        dc.SetPen(previous);
    }
    for (const KeptMesh& kept : g_keptMeshes)
        if (kept.Matches(rc, triangles, page, box, lines)) {
            SendMesh(dc, kept.segments, kept.runs, kept.dense);
            return;
        }
    static PixelWalkBuffers buffers;
    PixelEdgeWalk walk(rc, buffers, page, box, lines);
    ++g_meshWalks;
    const TriangleGrid* grid = vertices ? TriangleGridOf(triangles, *vertices) : nullptr;
    if (grid)
        walk.WalkGrid(*grid, *vertices, near);
    else
        walk.WalkList(triangles, vertices);
    std::vector<platform::DevicePoint>& ends = walk.Lines();
    std::vector<platform::DevicePoint> runs = walk.Runs();
    SendMesh(dc, ends, runs, walk.Dense());
    if (g_keptMeshes.size() < kKeptMeshes) g_keptMeshes.emplace_back();
    KeptMesh& kept = g_keptMeshes[g_nextKept++ % g_keptMeshes.size()];
    kept.triangles = &triangles;
    kept.edits = triangulation_edits::Count();
    kept.mapping = rc.Mapping();
    kept.page = page;
    kept.box = box;
    kept.pen = g_triangles.pen;
    kept.lines = lines;
    kept.strips = strips;
    kept.dense = walk.Dense();
    // The buffers change places: the kept one's room serves the next walk.
    std::swap(kept.segments, ends);
    kept.runs = std::move(runs);
}

}  // namespace

std::uint64_t TriangleMeshWalks() { return g_meshWalks; }

bool Cpp_TriangleDrawing::BeginDrawing(const RenderContext& rc, const TriangulationDrawOptions& a) {
    g_triangles = TriangleDrawingState();
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !Drawable(rc)) return false;
    g_triangles.colour = a.triangleColour.RGBColor();
    g_triangles.widthPixels = a.triangleWidth.DeviceWidth(*dc);
    g_triangles.lineType = a.triangleLineType;
    if (a.triangleLineType > 0) {
        s_LinePenType pen;
        pen.width = a.triangleWidth;
        pen.style = a.triangleLineType;
        pen.colour = a.triangleColour;
        pen.layerName = a.triangleLayer.name;
        CreateLinePen(rc, pen);
    }
    g_triangles.pen = {platform::PenStyle::Solid, g_triangles.widthPixels, g_triangles.colour};
    g_triangles.exists = true;
    return true;
}

void Cpp_TriangleDrawing::EndDrawing() {
    if (g_triangles.lineType > 0) DeletePenObject();
    g_triangles = TriangleDrawingState();
}

bool Cpp_TriangleDrawing::PenExists() { return g_triangles.exists; }

void Cpp_TriangleDrawing::Draw(const RenderContext& rc, const Cpp_Triangle& t) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !g_triangles.exists || !Complete(t)) return;
    if (g_triangles.lineType > 0) {
        StyledEdges(rc, t);
        return;
    }
    const platform::Pen previous = dc->SetPen(g_triangles.pen);
    dc->Polyline(Outline(rc, t));
    dc->SetPen(previous);
}

void Cpp_TriangleDrawing::DrawAll(const RenderContext& rc, const Cpp_TriangleList& triangles) {
    DrawAll(rc, triangles, nullptr);
}

void Cpp_TriangleDrawing::DrawAll(const RenderContext& rc, const Cpp_TriangleList& triangles,
                                  const Cpp_VertexList* vertices) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !g_triangles.exists) return;
    const Cpp_Graphics::WorldRect box = rc.ClipBox();
    if (g_triangles.lineType > 0) {
        for (const Cpp_Triangle* t = triangles.First(); t; t = t->Next())
            if (Complete(*t) && InView(*t, box)) StyledEdges(rc, *t);
        return;
    }
    if (DrawingAtPixelDetail() && PixelEdgeWalk::Fits(dc->PageRect())) {
        DrawEdgesAtPixelDetail(rc, triangles, vertices, box);
        return;
    }
    std::vector<std::vector<platform::DevicePoint>> outlines;
    for (const Cpp_Triangle* t = triangles.First(); t; t = t->Next())
        if (Complete(*t) && InView(*t, box)) outlines.push_back(Outline(rc, *t));
    if (outlines.empty()) return;
    const platform::Pen previous = dc->SetPen(g_triangles.pen);
    dc->PolyPolyline(outlines);
    dc->SetPen(previous);
}

void Cpp_TriangleDrawing::Erase(const RenderContext& rc, const Cpp_Triangle& t) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !Drawable(rc) || !Complete(t)) return;
    platform::ScopedDcState state(*dc);
    const platform::ColorRef bk = dc->GetBkColor();
    platform::Brush brush;
    brush.kind = platform::BrushKind::Solid;
    brush.color = bk;
    dc->SetBrush(brush);
    dc->SetPen({platform::PenStyle::Solid, 1, bk});
    std::vector<platform::DevicePoint> p = Outline(rc, t);
    p.pop_back();
    dc->Polygon(p);
}

void Cpp_TriangleDrawing::EraseEdge(const RenderContext& rc, const Cpp_Triangle& t, int width,
                                    short i, short j) {
    if (!Complete(t) || i < 1 || i > 3 || j < 1 || j > 3) return;
    EraseLine(rc, width, *t.Vertex(i), *t.Vertex(j));
}

void Cpp_TriangleDrawing::EraseLine(const RenderContext& rc, int width, const Cpp_VERTEX& a,
                                    const Cpp_VERTEX& b) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !Drawable(rc)) return;
    const platform::Pen previous =
        dc->SetPen({platform::PenStyle::Solid, std::max(1, width), dc->GetBkColor()});
    dc->Polyline({rc.WorldToPixel(a.X(), a.Y()), rc.WorldToPixel(b.X(), b.Y())});
    dc->SetPen(previous);
}

void Cpp_TriangleDrawing::DrawVertices(const RenderContext& rc, const Cpp_Triangle& t) {
    if (!Drawable(rc) || !Complete(t)) return;
    for (short k = 1; k <= 3; ++k) DrawVertexLabelled(rc, *t.Vertex(k));
}

void Cpp_TriangleDrawing::DrawHighlighted(const RenderContext& rc, const Cpp_Triangle& t,
                                          const platform::Brush& pattern) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !rc.OnScreen() || !Complete(t)) return;
    platform::ScopedDcState state(*dc);
    dc->SetBrush(pattern);
    std::vector<platform::DevicePoint> p = Outline(rc, t);
    p.pop_back();
    dc->FillPolygon(p);
}

bool SetupVertexPens(const RenderContext& rc, const TriangulationDrawOptions& options,
                     bool useExplicitFill) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return false;
    s_SymbolAttributesType a;
    a.markerSize = options.vertexMarkerSize;
    a.penWidth = options.vertexWidth;
    a.style = options.vertexSymbol;
    a.colour = options.vertexColour;
    a.backgroundFill = useExplicitFill ? options.vertexColour.RGBColor() : dc->GetBkColor();
    g_vertices.pens = SetupPointPens(rc, a);
    return g_vertices.pens;
}

void EndVertexDrawing() {
    g_vertices.pens = false;
    DeletePointPens();
}

bool VertexPensSet() { return g_vertices.pens; }

bool SetupVertexLabelText(const RenderContext& rc, const TriangulationDrawOptions& options,
                          int markerSizePixels, bool /*useExplicitBackground*/) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return false;
    g_vertices.font = options.labelFont.ForDevice(*dc);
    g_vertices.colour = options.labelColour.RGBColor();
    g_vertices.gap = static_cast<int>(markerSizePixels * 0.5 + 2);
    g_vertices.labels = true;
    return true;
}

void ReleaseVertexLabelText() { g_vertices.labels = false; }

namespace {

// The label right of and above the point, at the gap from it.
void DrawValueText(platform::DeviceContext& dc, const platform::DevicePoint& p, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%1.2f", value);
    dc.TextOut(p.x + g_vertices.gap, p.y - g_vertices.gap, text);
}

struct LabelTextScope {
    platform::DeviceContext& dc;
    explicit LabelTextScope(platform::DeviceContext& d) : dc(d) {
        dc.Save();
        dc.SetFont(g_vertices.font);
        dc.SetTextColor(g_vertices.colour);
        dc.SetBkMode(platform::BackgroundMode::Transparent);
        dc.SetTextAlign(platform::AlignLeft | platform::AlignBottom);
    }
    ~LabelTextScope() { dc.Restore(); }
};

}  // namespace

void DrawVertexLabelled(const RenderContext& rc, const Cpp_VERTEX& v) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!Drawable(rc)) return;
    if (g_vertices.pens) DrawSymbol(rc, v.X(), v.Y());
    if (g_vertices.labels) {
        LabelTextScope scope(*dc);
        DrawValueText(*dc, rc.WorldToPixel(v.X(), v.Y()), v.Value());
    }
}

namespace {

// Keys holding a place in their high half, in the order of the places (each place once). Many
// keys are sorted eleven bits of the place at a time; a few, by comparison.
void SortSymbolKeys(std::vector<std::uint64_t>& keys, std::uint32_t last) {
    if (keys.size() < 4096) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::vector<std::uint64_t> other(keys.size());
    std::vector<std::size_t> start(2049);
    for (int shift = 32; shift < 64 && (std::uint64_t{last} << 32) >> shift; shift += 11) {
        std::fill(start.begin(), start.end(), 0);
        for (const std::uint64_t key : keys) ++start[((key >> shift) & 2047) + 1];
        for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
        for (const std::uint64_t key : keys) other[start[(key >> shift) & 2047]++] = key;
        keys.swap(other);
    }
}

}  // namespace

namespace {

// Dense points in the view's picture: of the symbols whose centres fall in one cell (half a
// symbol square) the first in the list is drawn, and covers the others. The cells are laid from
// the world's origin, so that a picture moved by a scroll and the strips it uncovered show the
// same symbols as a whole drawing. A printed page and the clipboard picture get every point.
// Points off the page are not sent.
class SymbolCells {
public:
    SymbolCells(const RenderContext& rc, const platform::DeviceRect& page)
        : detail_(DrawingAtPixelDetail()),
          cell_(detail_ ? std::max(1, PointDrawingState().markerSize / 2) : 1),
          pad_(PointDrawingState().markerSize), toPixel_(rc) {
        // The cells are laid from the whole pixel at or left of (above) the world's origin and
        // counted from the first one the page (widened by pad) meets: a point's place from the
        // first cell's corner (x0, y0) is the same on any mapping moved by whole pixels.
        const double ox = std::floor(toPixel_.xOffset), oy = std::floor(toPixel_.yOffset);
        x0_ = std::floor((page.left - pad_ - ox) / cell_) * cell_ + ox;
        y0_ = std::floor((page.top - pad_ - oy) / cell_) * cell_ + oy;
        perCell_ = 1.0 / cell_;
        columns_ = std::max(1, static_cast<int>((page.right + pad_ - x0_) * perCell_) + 1);
        rows_ = std::max(1, static_cast<int>((page.bottom + pad_ - y0_) * perCell_) + 1);
        left_ = page.left - pad_, right_ = page.right + pad_;
        top_ = page.top - pad_, bottom_ = page.bottom + pad_;
    }

    // The column and row of the cell of a point on the page; false off the page.
    bool Of(double x, double y, int& column, int& row) const {
        const double px = toPixel_.xScale * x + toPixel_.xOffset;
        const double py = toPixel_.yScale * y + toPixel_.yOffset;
        if (!(px >= left_ && px < right_ + 1 && py >= top_ && py < bottom_ + 1)) return false;
        column = std::min(static_cast<int>((px - x0_) * perCell_), columns_ - 1);
        row = std::min(static_cast<int>((py - y0_) * perCell_), rows_ - 1);
        return true;
    }

    // The number of cells a world box meets; none known (0) for a box reaching off the page.
    int Met(const Cpp_Graphics::WorldRect& box) const {
        const double pxa = toPixel_.xScale * box.xmin + toPixel_.xOffset;
        const double pxb = toPixel_.xScale * box.xmax + toPixel_.xOffset;
        const double pya = toPixel_.yScale * box.ymin + toPixel_.yOffset;
        const double pyb = toPixel_.yScale * box.ymax + toPixel_.yOffset;
        const double pxl = std::min(pxa, pxb) - 1e-6, pxh = std::max(pxa, pxb) + 1e-6;
        const double pyl = std::min(pya, pyb) - 1e-6, pyh = std::max(pya, pyb) + 1e-6;
        if (!(pxl >= left_ && pxh < right_ + 1 && pyl >= top_ && pyh < bottom_ + 1)) return 0;
        const int ca = std::min(static_cast<int>((pxl - x0_) * perCell_), columns_ - 1);
        const int cb = std::min(static_cast<int>((pxh - x0_) * perCell_), columns_ - 1);
        const int ra = std::min(static_cast<int>((pyl - y0_) * perCell_), rows_ - 1);
        const int rb = std::min(static_cast<int>((pyh - y0_) * perCell_), rows_ - 1);
        return (cb - ca + 1) * (rb - ra + 1);
    }

    bool Detail() const { return detail_; }
    int Pad() const { return pad_; }
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    const PixelMapping& ToPixel() const { return toPixel_; }

private:
    bool detail_;
    int cell_, pad_;
    PixelMapping toPixel_;
    double x0_ = 0, y0_ = 0, perCell_ = 1;
    int columns_ = 1, rows_ = 1;
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
};

// The symbols of a strip, or of a page showing a small part of the points whose grid is made
// already (a view zoomed in, scrolled before): the vertices near it, met in the grid's order.
class GridSymbols {
public:
    GridSymbols(const SymbolCells& cells, const VertexGrid& grid)
        : cells_(cells), grid_(grid), gx_(grid.Xs()), gy_(grid.Ys()),
          strips_(UncoveredStripRects()), c0_(cells.Columns()), r0_(cells.Rows()) {
        // A whole page has its cells from the start; strips, once the points near them are met.
        if (strips_.empty()) {
            c0_ = r0_ = 0, c1_ = cells.Columns() - 1, r1_ = cells.Rows() - 1;
            spanColumns_ = cells.Columns();
            kept_.assign(static_cast<std::size_t>(cells.Columns()) * cells.Rows(), ~0u);
        }
    }

    // The symbols drawn, in the list's order.
    void Collect(const RenderContext& rc, const platform::DeviceRect& page, std::vector<double>& xs,
                 std::vector<double>& ys) {
        if (!Meet(rc, page)) return;
        Ordered(xs, ys);
    }

private:
    // The point of a cell first in the list (by its place): where the grid keeps it.
    void Keep(std::uint32_t k, int column, int row) {
        std::uint32_t& first =
            kept_[static_cast<std::size_t>(row - r0_) * spanColumns_ + (column - c0_)];
        if (first == ~0u || grid_.Place(k) < grid_.Place(first)) first = k;
    }
    void Meet(std::uint32_t k, int column, int row) {
        if (strips_.empty()) {
            Keep(k, column, row);
            return;
        }
        met_.push_back({k, column, row});
        c0_ = std::min(c0_, column), c1_ = std::max(c1_, column);
        r0_ = std::min(r0_, row), r1_ = std::max(r1_, row);
    }
    void VisitPoint(std::uint32_t k) {
        int column = 0, row = 0;
        if (cells_.Of(gx_[k], gy_[k], column, row)) Meet(k, column, row);
    }
    // A bucket's vertices come in the list's order: the first of them in a cell is the only one
    // of the bucket that can be the cell's first. A bucket smaller than a cell meets a few
    // cells: once each of those has its vertex the rest of the bucket is passed over.
    void VisitBucket(std::uint32_t from, std::uint32_t end, const Cpp_Graphics::WorldRect& box) {
        const int cells = cells_.Met(box);
        constexpr int kTracked = 8;
        std::array<std::pair<int, int>, kTracked> found;
        int count = 0;
        for (std::uint32_t k = from; k < end; ++k) {
            if (grid_.Place(k) == VertexGrid::kGone) continue;
            int column = 0, row = 0;
            if (!cells_.Of(gx_[k], gy_[k], column, row)) continue;
            if (cells == 0 || cells > kTracked) {
                Meet(k, column, row);
                continue;
            }
            const std::pair<int, int> at{column, row};
            if (std::find(found.begin(), found.begin() + count, at) != found.begin() + count)
                continue;
            Meet(k, column, row);
            found[count++] = at;
            if (count == cells) break;
        }
    }
    // The points near what is drawn, each with its cell, and the span of cells they take: only
    // those cells are laid out (a small rectangle's few, not the whole page's). Strips are drawn
    // in one pass: the points near any of them (a point near two is met twice, and kept once).
    // False when no point is near a strip.
    bool Meet(const RenderContext& rc, const platform::DeviceRect& page) {
        const auto point = [this](std::uint32_t k) { VisitPoint(k); };
        if (strips_.empty()) {
            const Cpp_Graphics::WorldRect near = PageInWorld(rc, page, cells_.Pad());
            // (Every point of the page is read: a bucket is seldom left early there.)
            grid_.Visit(near.xmin, near.ymin, near.xmax, near.ymax, point);
            return true;
        }
        for (const platform::DeviceRect& r : strips_) {
            const Cpp_Graphics::WorldRect n = PageInWorld(rc, r, cells_.Pad());
            grid_.VisitRuns(
                n.xmin, n.ymin, n.xmax, n.ymax,
                [this](std::uint32_t from, std::uint32_t end, const Cpp_Graphics::WorldRect& box) {
                    VisitBucket(from, end, box);
                },
                point);
        }
        if (met_.empty()) return false;
        spanColumns_ = c1_ - c0_ + 1;
        kept_.assign(static_cast<std::size_t>(spanColumns_) * (r1_ - r0_ + 1), ~0u);
        for (const MetVertex& m : met_) Keep(m.k, m.column, m.row);
        return true;
    }
    // A symbol that reaches none of the strips changes nothing drawn there.
    bool ReachesStrip(std::uint32_t k, int reach) const {
        if (strips_.empty()) return true;
        const platform::DevicePoint p = cells_.ToPixel()(gx_[k], gy_[k]);
        return std::any_of(strips_.begin(), strips_.end(), [&](const platform::DeviceRect& r) {
            return p.x >= r.left - reach && p.x <= r.right + reach && p.y >= r.top - reach &&
                   p.y <= r.bottom + reach;
        });
    }
    // Symbols overlap their neighbours: they are drawn in the list's order, as a whole drawing
    // draws them (keys of each one's place and index).
    void Ordered(std::vector<double>& xs, std::vector<double>& ys) const {
        std::vector<std::uint64_t> order;
        order.reserve(std::min(kept_.size(), met_.size()));
        std::uint32_t last = 0;
        for (const std::uint32_t k : kept_)
            if (k != ~0u) {
                order.push_back(std::uint64_t{grid_.Place(k)} << 32 | k);
                last = std::max(last, grid_.Place(k));
            }
        SortSymbolKeys(order, last);
        const int reach = PointDrawingState().markerSize / 2 + PointDrawingState().pen.width + 2;
        xs.reserve(order.size());
        ys.reserve(order.size());
        for (const std::uint64_t key : order) {
            const auto k = static_cast<std::uint32_t>(key);
            if (!ReachesStrip(k, reach)) continue;
            xs.push_back(gx_[k]);
            ys.push_back(gy_[k]);
        }
    }

    struct MetVertex {
        std::uint32_t k;
        int column, row;
    };
    const SymbolCells& cells_;
    const VertexGrid& grid_;
    const double* gx_;
    const double* gy_;
    const std::vector<platform::DeviceRect>& strips_;
    std::vector<MetVertex> met_;
    std::vector<std::uint32_t> kept_;  // the first point of each cell of the span (none: ~0)
    int c0_, c1_ = -1, r0_, r1_ = -1;  // the span of cells
    int spanColumns_ = 0;
};

// The symbols of the whole list: at pixel detail the first point of each cell, by its place in
// the list.
void ListSymbols(const SymbolCells& cells, const Cpp_VertexList& vertices, std::vector<double>& xs,
                 std::vector<double>& ys) {
    const bool detail = cells.Detail();
    const int columns = cells.Columns();
    std::vector<std::uint32_t> first(detail ? static_cast<size_t>(columns) * cells.Rows() : 0, ~0u);
    std::uint32_t ordinal = 0;
    for (const Cpp_VERTEX* v = vertices.First(); v; v = v->Next(), ++ordinal) {
        int column = 0, row = 0;
        if (!cells.Of(v->X(), v->Y(), column, row)) continue;
        if (detail) {
            std::uint32_t& f = first[static_cast<std::size_t>(row) * columns + column];
            if (f != ~0u) continue;
            f = ordinal;
        }
        xs.push_back(v->X());
        ys.push_back(v->Y());
    }
}

}  // namespace

void DrawAllVertices(const RenderContext& rc, const Cpp_VertexList& vertices) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !g_vertices.pens) return;
    const platform::DeviceRect page = dc->PageRect();
    const SymbolCells cells(rc, page);
    std::vector<double> xs, ys;
    const bool gridMade =
        g_vertexGrid.list == &vertices && g_vertexGrid.edits == triangulation_edits::Count();
    if (cells.Detail() && (DrawingUncoveredStrips() || gridMade))
        GridSymbols(cells, VertexGridOf(vertices, true)).Collect(rc, page, xs, ys);
    else
        ListSymbols(cells, vertices, xs, ys);
    // Thinned by the cells alone: the symbols of a strip are those a whole drawing draws there.
    if (cells.Detail())
        DrawEverySymbol(rc, xs.data(), ys.data(), static_cast<int>(xs.size()));
    else
        DrawSymbols(rc, xs.data(), ys.data(), static_cast<int>(xs.size()));
}

void DrawAllVertexValues(const RenderContext& rc, const Cpp_VertexList& vertices, bool useSecond) {
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc || !Drawable(rc) || !g_vertices.labels) return;
    const Cpp_Graphics::WorldRect box = rc.VisibleWindow();
    const bool haveBox = box.xmax > box.xmin && box.ymax > box.ymin;
    const Cpp_Graphics::WorldRect clip = haveBox ? box : rc.ClipBox();
    LabelTextScope scope(*dc);
    // Dense points: a label that would overlap one already drawn is left out (it could not be
    // read anyway). The page is divided into cells one text height square; a label takes the
    // cells its box covers.
    const platform::TextMetrics m = dc->GetTextMetrics();
    const int cell = std::max(4, m.height);
    const int charWidth = std::max(1, m.averageCharWidth);
    const platform::DeviceRect page = dc->PageRect();
    const int columns = std::max(1, page.Width() / cell + 1);
    const int rows = std::max(1, page.Height() / cell + 1);
    std::vector<unsigned char> taken(static_cast<size_t>(columns) * rows, 0);
    char text[64];
    for (const Cpp_VERTEX* v = vertices.First(); v; v = v->Next()) {
        if (v->X() < clip.xmin || v->X() > clip.xmax || v->Y() < clip.ymin || v->Y() > clip.ymax)
            continue;
        const platform::DevicePoint p = rc.WorldToPixel(v->X(), v->Y());
        const int length = std::snprintf(text, sizeof text, "%1.2f",
                                         useSecond ? v->SecondValue() : v->FirstValue());
        const int left = p.x + g_vertices.gap - page.left, bottom = p.y - g_vertices.gap - page.top;
        const int c0 = std::clamp(left / cell, 0, columns - 1);
        const int c1 = std::clamp((left + length * charWidth) / cell, 0, columns - 1);
        const int r0 = std::clamp((bottom - m.height) / cell, 0, rows - 1);
        const int r1 = std::clamp(bottom / cell, 0, rows - 1);
        bool free = true;
        for (int r = r0; r <= r1 && free; ++r)
            for (int c = c0; c <= c1 && free; ++c)
                free = !taken[static_cast<size_t>(r) * columns + c];
        if (!free) continue;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) taken[static_cast<size_t>(r) * columns + c] = 1;
        dc->TextOut(p.x + g_vertices.gap, p.y - g_vertices.gap, text);
    }
}

std::vector<std::string> TriangleCircumcircleAndCentroidLines(const Cpp_Triangle& t) {
    if (!Complete(t)) return {"Circumcircle has an infinite radius - cannot be computed."};
    double cx = 0, cy = 0, r2 = 0;
    bool failed = false;
    t.Circumcircle(cx, cy, r2, failed);
    if (failed) return {"Circumcircle has an infinite radius - cannot be computed."};
    double gx = 0, gy = 0;
    t.Centroid(gx, gy);
    return {FormatText("Centroid at X = %1.4f, Y = %1.4f", gx, gy),
            FormatText("Circumcircle center at - X = %1.4f, Y = %1.4f", cx, cy),
            FormatText("Circumcircle radius = %1.4f", std::sqrt(r2))};
}

void ShowCircumcircleAndCentroid(const Cpp_Triangle& triangle) {
    TextLineDialogsSlot().Get().ShowInformation(TriangleCircumcircleAndCentroidLines(triangle));
}

// ---------------------------------------------------------------- step-by-step redraw

void Cpp_TriangulationRedraw::BeforeSplitOnEdge(const RenderContext& rc,
                                                const TriangulationDrawOptions& o,
                                                const Cpp_Triangle& t,
                                                const Cpp_Triangle* neighbour, short i, short j) {
    if (!o.on) return;
    if (o.contours) {
        Cpp_TriangleDrawing::Erase(rc, t);
        if (neighbour) Cpp_TriangleDrawing::Erase(rc, *neighbour);
        return;
    }
    platform::DeviceContext* dc = &rc.Dc();
    if (!dc) return;
    Cpp_TriangleDrawing::EraseEdge(rc, t, o.triangleWidth.DeviceWidth(*dc), i, j);
}

void Cpp_TriangulationRedraw::BeforeSplitInside(const RenderContext& rc,
                                                const TriangulationDrawOptions& o,
                                                const Cpp_Triangle& t) {
    if (o.on && o.contours) Cpp_TriangleDrawing::Erase(rc, t);
}

void Cpp_TriangulationRedraw::BeforeSwap(const RenderContext& rc, const TriangulationDrawOptions& o,
                                         const Cpp_Triangle& t1, const Cpp_Triangle& t2,
                                         const Cpp_VERTEX& a, const Cpp_VERTEX& b) {
    if (!o.on) return;
    if (o.contours) {
        Cpp_TriangleDrawing::Erase(rc, t1);
        Cpp_TriangleDrawing::Erase(rc, t2);
        return;
    }
    platform::DeviceContext* dc = &rc.Dc();
    if (dc) Cpp_TriangleDrawing::EraseLine(rc, o.triangleWidth.DeviceWidth(*dc), a, b);
}

void Cpp_TriangulationRedraw::AfterChange(const RenderContext& rc,
                                          const TriangulationDrawOptions& o,
                                          const std::vector<const Cpp_Triangle*>& changed,
                                          const Cpp_VERTEX* newPoint,
                                          const Cpp_Contours* contours) {
    if (!o.on) return;
    if (o.triangles)
        for (const Cpp_Triangle* t : changed)
            if (t) Cpp_TriangleDrawing::Draw(rc, *t);
    if (o.vertices) {
        if (newPoint) DrawVertexLabelled(rc, *newPoint);
        for (const Cpp_Triangle* t : changed)
            if (t) Cpp_TriangleDrawing::DrawVertices(rc, *t);
    }
    if (o.contours && contours)
        for (const Cpp_Triangle* t : changed)
            if (t) contours->DrawTriangle(rc, *t);
}

void Cpp_TriangulationRedraw::BeforeDeleteVertex(const RenderContext& rc,
                                                 const TriangulationDrawOptions& /*options*/,
                                                 const std::vector<const Cpp_Triangle*>& around,
                                                 bool boundary) {
    for (int pass = 0; pass < (boundary ? 2 : 1); ++pass)
        for (const Cpp_Triangle* t : around)
            if (t) Cpp_TriangleDrawing::Erase(rc, *t);
}

// ---------------------------------------------------------------- the redraw as an observer

Cpp_TriangulationRedrawer::Cpp_TriangulationRedrawer(const RenderContext& rc,
                                                     const TriangulationDrawOptions& options,
                                                     const Cpp_Contours* contours)
    : rc_(rc), options_(options), contours_(contours) {
    platform::DeviceContext* dc = &rc_.Dc();
    if (!options_.on || !dc) return;
    if (options_.triangles) pen_ = Cpp_TriangleDrawing::BeginDrawing(rc_, options_);
    if (options_.vertices) vertexPens_ = SetupVertexPens(rc_, options_, false);
    margin_ = std::max(options_.vertexMarkerSize.DeviceSize(*dc),
                       options_.triangleWidth.DeviceWidth(*dc)) +
              2;
}

Cpp_TriangulationRedrawer::~Cpp_TriangulationRedrawer() {
    if (pen_) Cpp_TriangleDrawing::EndDrawing();
    if (vertexPens_) EndVertexDrawing();
}

void Cpp_TriangulationRedrawer::TouchPoint(const Cpp_VERTEX& v) {
    const platform::DevicePoint p = rc_.WorldToPixel(v.X(), v.Y());
    const platform::DeviceRect r{p.x - margin_, p.y - margin_, p.x + margin_ + 1,
                                 p.y + margin_ + 1};
    if (!any_) {
        touched_ = r;
        any_ = true;
        return;
    }
    touched_.left = std::min(touched_.left, r.left);
    touched_.top = std::min(touched_.top, r.top);
    touched_.right = std::max(touched_.right, r.right);
    touched_.bottom = std::max(touched_.bottom, r.bottom);
}

void Cpp_TriangulationRedrawer::Touch(const Cpp_Triangle* t) {
    if (!t || !Complete(*t)) return;
    for (short k = 1; k <= 3; ++k) TouchPoint(*t->Vertex(k));
}

void Cpp_TriangulationRedrawer::BeforeSplitOnEdge(const Cpp_Triangle& t,
                                                  const Cpp_Triangle* neighbour, short i, short j) {
    if (!options_.on) return;
    Touch(&t);
    if (options_.contours) Touch(neighbour);
    Cpp_TriangulationRedraw::BeforeSplitOnEdge(rc_, options_, t, neighbour, i, j);
}

void Cpp_TriangulationRedrawer::BeforeSplitInside(const Cpp_Triangle& t) {
    if (!options_.on) return;
    Touch(&t);
    Cpp_TriangulationRedraw::BeforeSplitInside(rc_, options_, t);
}

void Cpp_TriangulationRedrawer::AfterSplit(const std::vector<const Cpp_Triangle*>& changed,
                                           const Cpp_VERTEX& point) {
    if (!options_.on) return;
    for (const Cpp_Triangle* t : changed) Touch(t);
    Cpp_TriangulationRedraw::AfterChange(rc_, options_, changed, &point, contours_);
}

void Cpp_TriangulationRedrawer::BeforeSwap(const Cpp_Triangle& t1, const Cpp_Triangle& t2,
                                           const Cpp_VERTEX& a, const Cpp_VERTEX& b) {
    if (!options_.on) return;
    Touch(&t1);
    Touch(&t2);
    Cpp_TriangulationRedraw::BeforeSwap(rc_, options_, t1, t2, a, b);
}

void Cpp_TriangulationRedrawer::AfterSwap(const Cpp_Triangle& t1, const Cpp_Triangle& t2) {
    if (!options_.on) return;
    Cpp_TriangulationRedraw::AfterChange(rc_, options_, {&t1, &t2}, nullptr, contours_);
}

void Cpp_TriangulationRedrawer::TriangleAdded(const Cpp_Triangle& t) {
    if (!options_.on) return;
    Touch(&t);
    Cpp_TriangulationRedraw::AfterChange(rc_, options_, {&t}, nullptr, contours_);
}

void Cpp_TriangulationRedrawer::PocketTriangleAdded(const Cpp_Triangle& t) {
    if (!options_.on) return;
    Touch(&t);
    if (options_.triangles) Cpp_TriangleDrawing::Draw(rc_, t);
    if (options_.contours && contours_) contours_->DrawTriangle(rc_, t);
}

void Cpp_TriangulationRedrawer::RememberOuter(const std::vector<const Cpp_Triangle*>& around) {
    outer_.clear();
    for (const Cpp_Triangle* t : around)
        for (int i = 1; i <= 3; ++i) {
            const Cpp_Triangle* n = t->GetNeighbour(i);
            if (n && std::find(around.begin(), around.end(), n) == around.end() &&
                std::find(outer_.begin(), outer_.end(), n) == outer_.end())
                outer_.push_back(n);
        }
}

void Cpp_TriangulationRedrawer::DrawOuter() {
    if (options_.triangles)
        for (const Cpp_Triangle* t : outer_) Cpp_TriangleDrawing::Draw(rc_, *t);
}

void Cpp_TriangulationRedrawer::HoleFilled(const std::vector<const Cpp_Triangle*>& made) {
    if (!options_.on) return;
    // The edges the erase took from the triangles outside, then every vertex of the rim.
    DrawOuter();
    if (options_.vertices) {
        for (const Cpp_Triangle* t : outer_) Cpp_TriangleDrawing::DrawVertices(rc_, *t);
        for (const Cpp_Triangle* t : made) Cpp_TriangleDrawing::DrawVertices(rc_, *t);
    }
    outer_.clear();
}

// The square of a vertex's symbol in the background colour: the part of the symbol outside
// the triangles around the vertex is not erased with them.
void Cpp_TriangulationRedrawer::EraseSymbol(const Cpp_VERTEX& v) {
    platform::DeviceContext* dc = &rc_.Dc();
    if (!dc || !Drawable(rc_)) return;
    const platform::DevicePoint p = rc_.WorldToPixel(v.X(), v.Y());
    const int half =
        options_.vertexMarkerSize.DeviceSize(*dc) / 2 + options_.vertexWidth.DeviceWidth(*dc) + 1;
    dc->FillRect({p.x - half, p.y - half, p.x + half + 1, p.y + half + 1}, dc->GetBkColor());
}

void Cpp_TriangulationRedrawer::BeforeDeleteVertex(const Cpp_VERTEX& p,
                                                   const std::vector<const Cpp_Triangle*>& around,
                                                   bool boundary) {
    for (const Cpp_Triangle* t : around) Touch(t);
    TouchPoint(p);
    Cpp_TriangulationRedraw::BeforeDeleteVertex(rc_, options_, around, boundary);
    if (options_.on && options_.vertices) EraseSymbol(p);
    RememberOuter(around);
}

void Cpp_TriangulationRedrawer::BeforeMoveVertex(const Cpp_VERTEX& p,
                                                 const std::vector<const Cpp_Triangle*>& around) {
    if (!options_.on) return;
    for (const Cpp_Triangle* t : around) Touch(t);
    if (options_.triangles || options_.contours)
        for (const Cpp_Triangle* t : around) Cpp_TriangleDrawing::Erase(rc_, *t);
    if (options_.vertices) EraseSymbol(p);
    RememberOuter(around);
}

void Cpp_TriangulationRedrawer::AfterMoveVertex(const Cpp_VERTEX& p,
                                                const std::vector<const Cpp_Triangle*>& around) {
    if (!options_.on) return;
    for (const Cpp_Triangle* t : around) Touch(t);
    TouchPoint(p);
    DrawOuter();
    if (options_.triangles)
        for (const Cpp_Triangle* t : around) Cpp_TriangleDrawing::Draw(rc_, *t);
    if (options_.vertices) {
        for (const Cpp_Triangle* t : outer_) Cpp_TriangleDrawing::DrawVertices(rc_, *t);
        for (const Cpp_Triangle* t : around) Cpp_TriangleDrawing::DrawVertices(rc_, *t);
        DrawVertexLabelled(rc_, p);
    }
    if (options_.contours && contours_)
        for (const Cpp_Triangle* t : around) contours_->DrawTriangle(rc_, *t);
    outer_.clear();
}

void Cpp_TriangulationRedrawer::DrawVertex(const Cpp_VERTEX& v) {
    if (!options_.on || !options_.vertices) return;
    TouchPoint(v);
    DrawVertexLabelled(rc_, v);
}

void Cpp_TriangleDrawing::FollowPointEdit(const Cpp_VertexList& list, std::uint64_t editsBefore,
                                          const double* from, const double* to) {
    KeptVertexGrid& kept = g_vertexGrid;
    if (kept.list != &list || kept.edits != editsBefore) return;
    std::uint32_t place = 0;
    if ((from && !kept.grid.Remove(from[0], from[1], place)) ||
        kept.grid.Apart() >= VertexGrid::kMostApart) {
        kept = {};
        return;
    }
    if (to) kept.grid.AddApart(to[0], to[1], from ? place : kept.grid.NewPlace());
    kept.edits = triangulation_edits::Count();
}
