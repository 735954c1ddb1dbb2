#pragma once
// What the drawing files of the triangulation share: the triangle pen, the world-to-pixel
// mapping read once for a mesh, the grids of the vertices and triangles kept for the drawings of
// strips, and the meshes kept as they were sent to the device.

#include "graphics/graphics.h"
#include "graphics/level_of_detail.h"
#include "platform/device_context.h"
#include "porepressure/triangle.h"
#include "porepressure/triangulation_drawing.h"
#include "porepressure/vertex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace triangulation_drawing {

struct TriangleDrawingState {
    bool exists = false;
    int lineType = 0;
    platform::Pen pen;
    int widthPixels = 1;
    platform::ColorRef colour = 0;
};
extern TriangleDrawingState g_triangles;

inline bool Drawable(const RenderContext& rc) { return rc.OnScreen() || rc.Printing(); }

inline bool Complete(const Cpp_Triangle& t) { return t.Vertex(1) && t.Vertex(2) && t.Vertex(3); }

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
extern KeptVertexGrid g_vertexGrid;

// patched: the vertices' drawing, which reads a grid that followed point edits.
const VertexGrid& VertexGridOf(const Cpp_VertexList& vertices, bool patched = false);

// The world rectangle of the page of the device context, widened by pad pixels.
Cpp_Graphics::WorldRect PageInWorld(const RenderContext& rc, const platform::DeviceRect& page,
                                    int pad);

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
extern KeptTriangleGrid g_triangleGrid;

// The grid of the triangles, null when they cannot have one.
const TriangleGrid* TriangleGridOf(const Cpp_TriangleList& triangles,
                                   const Cpp_VertexList& vertices);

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
inline constexpr std::size_t kKeptMeshes = 4;
extern std::vector<KeptMesh> g_keptMeshes;
extern std::size_t g_nextKept;
// The walks over a mesh so far.
extern std::uint64_t g_meshWalks;

// The triangle outlines in the view's picture at the detail a pixel shows, from the meshes kept
// where one matches.
// Whether the walk of the pixel detail has room for the page.
bool PixelEdgeWalkFits(const platform::DeviceRect& page);
void DrawEdgesAtPixelDetail(const RenderContext& rc, const Cpp_TriangleList& triangles,
                            const Cpp_VertexList* vertices, const Cpp_Graphics::WorldRect& box);

}  // namespace triangulation_drawing
